// Shared fixture of the control tests: a headless screen, a top-level parent window that
// records what its controls tell it (WM_COMMAND notifications, owner-draw messages, scroll
// messages, colour messages), and helpers to create controls and drive input.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/core/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/parent_fixture_util.h"

namespace ctltest {

// The parent window's procedure turns each notification it handles from a control into an Event in
// one process-wide ParentLog, and takes its replies (item height, colour brush, default button)
// from the same log. A test presets those replies, drives the controls through the fixture and
// then reads the events. SetUp replaces the whole log before it creates the parent, so nothing
// carries over between tests.
struct Event {
  UINT msg;
  int id;
  int code;     // notification code (WM_COMMAND), itemID (owner-draw), scroll code
  HWND from;
  UINT extra;   // itemAction (WM_DRAWITEM), position (scroll)
};

struct ParentLog {
  std::vector<Event> events;
  // Owner-draw answers.
  UINT measureHeight = 20;
  // When set, it takes precedence over measureHeight and can choose a height per item.
  std::function<UINT(const MEASUREITEMSTRUCT*)> measure;
  // Item data from WM_DELETEITEM in order of arrival.
  std::vector<ULONG_PTR> deleted;
  // Returned only for the message equal to ctlColorMsg, so both must be set. The log never deletes
  // the brush; the test keeps ownership.
  HBRUSH ctlColorBrush = nullptr;
  UINT ctlColorMsg = 0;
  int defId = 0;

  std::vector<int> Codes(int id) const {
    std::vector<int> out;
    for (const Event& e : events)
      if (e.msg == WM_COMMAND && e.id == id) out.push_back(e.code);
    return out;
  }
  int Count(UINT msg) const {
    int n = 0;
    for (const Event& e : events) n += e.msg == msg ? 1 : 0;
    return n;
  }
  // Empties the events only; the preset answers and the deleted list stay.
  void Clear() { events.clear(); }
};

// ParentProc is a plain callback with no fixture pointer, so it reaches the log through this
// static.
inline ParentLog& Log() {
  static ParentLog log;
  return log;
}

inline LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  ParentLog& log = Log();
  switch (m) {
    case WM_COMMAND:
      log.events.push_back({m, LOWORD(wp), HIWORD(wp), (HWND)lp, 0});
      return 0;
    case WM_DRAWITEM: {
      auto* d = (DRAWITEMSTRUCT*)lp;
      // The cast makes an itemID of 0xFFFFFFFF, meaning no item, a code of -1.
      log.events.push_back({m, (int)d->CtlID, (int)d->itemID, d->hwndItem, d->itemAction});
      // Draws something visible: a frame, and the item data as a number.
      FillRect(d->hDC, &d->rcItem, GetSysColorBrush((d->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      // The longest text, "#-2147483648", takes 13 bytes with its terminator.
      char buf[32];
      snprintf(buf, sizeof(buf), "#%d", (int)d->itemData);
      SetBkMode(d->hDC, TRANSPARENT);
      TextOutA(d->hDC, d->rcItem.left + 2, d->rcItem.top + 1, buf, (int)strlen(buf));
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* mi = (MEASUREITEMSTRUCT*)lp;
      // MEASUREITEMSTRUCT carries no window handle, so from stays null and the control is known by
      // its id alone.
      log.events.push_back({m, (int)mi->CtlID, (int)mi->itemID, nullptr, 0});
      mi->itemHeight = log.measure ? log.measure(mi) : log.measureHeight;
      return TRUE;
    }
    case WM_COMPAREITEM: {
      auto* c = (COMPAREITEMSTRUCT*)lp;
      log.events.push_back({m, (int)c->CtlID, (int)c->itemID1, c->hwndItem, 0});
      // Orders by item data as unsigned numbers: 3 against 7 gives -1, and equal values give 0.
      return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    case WM_DELETEITEM: {
      auto* d = (DELETEITEMSTRUCT*)lp;
      log.events.push_back({m, (int)d->CtlID, (int)d->itemID, d->hwndItem, 0});
      log.deleted.push_back(d->itemData);
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // HIWORD is an unsigned 16-bit value, so a position of -1 is logged as 65535.
      log.events.push_back({m, GetDlgCtrlID((HWND)lp), LOWORD(wp), (HWND)lp, HIWORD(wp)});
      return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      log.events.push_back({m, GetDlgCtrlID((HWND)lp), 0, (HWND)lp, 0});
      if (log.ctlColorBrush && log.ctlColorMsg == m) return (LRESULT)log.ctlColorBrush;
      return DefWindowProcA(h, m, wp, lp);
    case DM_GETDEFID:
      // Lets IsDialogMessage find a default button although the parent is no real dialog; 0 says
      // there is none.
      return log.defId ? MAKELONG(log.defId, DC_HASDEFID) : 0;
    default: return DefWindowProcA(h, m, wp, lp);
  }
}

class ControlTest : public ctlfixture::ParentTest {
 protected:
  void SetUp() override {
    // Must come before CreateParent, which already sends messages to ParentProc.
    Log() = ParentLog();
    CreateParent({"/tmp/taverix_controls_test_xdg", "CtlTestParent", ParentProc, "controls", 400, 300, false});
  }
  void TearDown() override {
    DestroyParent();
  }

  HWND Make(LPCSTR cls, LPCSTR text, DWORD style, int id, int x, int y, int w, int h, DWORD ex = 0) {
    return MakeChild(cls, text, style, id, x, y, w, h, ex);
  }

  // Runs the queue the way a dialog's loop does (IsDialogMessage first).
  void DialogRun() {
    MSG m;
    // The limit of 1000 messages ends the loop even if handling messages keeps producing new ones.
    for (int guard = 0; guard < 1000 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); guard++) {
      // A message that IsDialogMessageA has handled must not be dispatched a second time.
      if (!IsDialogMessageA(parent, &m)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
    }
  }
  void DialogKey(UINT vk) {
    // Only queues the key; DialogRun then offers it to IsDialogMessageA, so Tab or Enter can act
    // as dialog navigation.
    HeadlessKeyPress(vk);
    DialogRun();
  }

  static std::pair<int, int> Sel(HWND edit) {
    DWORD a = 0, b = 0;
    // The pointers receive full 32-bit positions, while the packed return value has just 16 bits
    // for each. Equal values mean a caret without a selection.
    SendMessageA(edit, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    return {(int)a, (int)b};
  }
};

}  // namespace ctltest
