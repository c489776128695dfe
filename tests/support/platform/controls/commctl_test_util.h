// Shared fixture of the common-control tests: a headless screen and a top-level parent that
// records the WM_NOTIFY notifications and scroll messages its controls send, with answers a
// test can give per notification code.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/parent_fixture_util.h"

namespace cctest {

struct Note {
  UINT msg;     // WM_NOTIFY, WM_COMMAND (from controls), WM_HSCROLL, WM_VSCROLL
  UINT code;    // notification code, or scroll code
  int id;       // control id
  HWND from;
  int a = 0;    // per-notification detail (item, position, ...)
  int b = 0;
  LPARAM param = 0;
  std::string text{};
};

struct Recorder {
  std::vector<Note> notes;
  // Answers by notification code; may also change the record.
  std::map<UINT, std::function<LRESULT(NMHDR*)>> answer;

  std::vector<UINT> Codes(UINT msg = WM_NOTIFY) const {
    std::vector<UINT> out;
    for (const Note& n : notes)
      if (n.msg == msg) out.push_back(n.code);
    return out;
  }
  int CommandCount(HWND from, UINT code) const {
    int n = 0;
    for (const Note& x : notes) n += x.msg == WM_COMMAND && x.from == from && x.code == code;
    return n;
  }
  std::vector<Note> Of(UINT code) const {
    std::vector<Note> out;
    for (const Note& n : notes)
      if (n.msg == WM_NOTIFY && n.code == code) out.push_back(n);
    return out;
  }
  void Clear() { notes.clear(); }
};

inline Recorder& Rec() {
  static Recorder r;
  return r;
}

inline LRESULT CALLBACK RecordingParent(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Recorder& r = Rec();
  switch (m) {
    case WM_NOTIFY: {
      auto* hdr = (NMHDR*)lp;
      r.notes.push_back(Note{m, hdr->code, (int)hdr->idFrom, hdr->hwndFrom});
      auto it = r.answer.find(hdr->code);
      return it != r.answer.end() ? it->second(hdr) : 0;
    }
    case WM_COMMAND:
      if (lp) r.notes.push_back(Note{m, HIWORD(wp), (int)LOWORD(wp), (HWND)lp});
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      r.notes.push_back(Note{m, LOWORD(wp), GetDlgCtrlID((HWND)lp), (HWND)lp, (int)(short)HIWORD(wp)});
      return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// A 32-bit top-down DIB section of cx x cy pixels; *bits receives its pixels.
inline HBITMAP MakeDib32(int cx, int cy, DWORD** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = cx;
  bi.bmiHeader.biHeight = -cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* p = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  *bits = static_cast<DWORD*>(p);
  return b;
}

class CommctlTest : public ctlfixture::ParentTest {
 protected:
  void SetUp() override {
    Rec() = Recorder();
    CreateParent({"/tmp/taverix_commctl_test_xdg", "CommctlTestParent", RecordingParent, "common controls", 480, 360,
                  true});
  }
  void TearDown() override {
    DestroyParent();
  }

  HWND Make(LPCSTR cls, DWORD style, int id, int x, int y, int w, int h, LPCSTR text = "", DWORD ex = 0) {
    return MakeChild(cls, text, style, id, x, y, w, h, ex);
  }

  static void WithKey(UINT mod, UINT vk) {
    HeadlessKeyDown(mod);
    HeadlessKeyPress(vk);
    HeadlessKeyUp(mod);
    HeadlessRunUntilIdle();
  }
  // Saves a window's picture into the output folder.
  static void SavePng(HWND h, const char* name) {
    HeadlessRunUntilIdle();
    std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + name;
    EXPECT_TRUE(HeadlessSaveWindowPng(h, path.c_str())) << path;
  }
};

}  // namespace cctest
