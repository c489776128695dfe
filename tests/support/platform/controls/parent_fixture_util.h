// What the control tests' fixtures share: a headless screen started once, a fresh top-level
// parent window for every test (whose class and procedure the fixture names), and helpers
// to create children and drive the mouse and keyboard.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace ctlfixture {

// How a fixture's parent window looks.
struct ParentSpec {
  const char* configDir;  // XDG_CONFIG_HOME of the test program
  const char* cls;        // class of the parent
  WNDPROC proc;           // its procedure (records what the controls send)
  const char* title;
  int cx, cy;             // size of the parent
  bool commonControls;    // also registers the common-control classes
};

class ParentTest : public ::testing::Test {
 protected:
  HWND parent = nullptr;

  // Starts the headless screen, registers the classes and the parent's class on the first
  // call of each fixture; then creates the parent, activates it and runs until idle.
  void CreateParent(const ParentSpec& spec) {
    static std::set<std::string> started;
    if (started.insert(spec.cls).second) {
      setenv("XDG_CONFIG_HOME", spec.configDir, 1);
      HeadlessInit();
      ControlsEnsureRegistered();
      if (spec.commonControls) InitCommonControls();
      WNDCLASSA wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = spec.proc;
      wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
      wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
      wc.lpszClassName = spec.cls;
      RegisterClassA(&wc);
    }
    parent = CreateWindowExA(0, spec.cls, spec.title, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, spec.cx,
                             spec.cy, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    SetActiveWindow(parent);
    HeadlessRunUntilIdle();
  }
  // Releases any capture, destroys the parent and empties the queue.
  void DestroyParent() {
    if (GetCapture()) ReleaseCapture();
    DestroyWindow(parent);
    HeadlessRunUntilIdle();
    HeadlessClearQueue();
  }

  // A visible child of the parent; a failure is reported with the class name.
  HWND MakeChild(LPCSTR cls, LPCSTR text, DWORD style, int id, int x, int y, int w, int h, DWORD ex) {
    HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, (HMENU)(INT_PTR)id,
                             nullptr, nullptr);
    EXPECT_NE(c, nullptr) << cls;
    return c;
  }

  // Screen point of a client point of a window.
  static POINT Screen(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  static void Click(HWND h, int x, int y, int button = 0) {
    POINT p = Screen(h, x, y);
    HeadlessClick(p.x, p.y, button);
    HeadlessRunUntilIdle();
  }
  static void Key(UINT vk) {
    HeadlessKeyPress(vk);
    HeadlessRunUntilIdle();
  }
  static std::string Text(HWND h) {
    char buf[4096] = {};
    GetWindowTextA(h, buf, (int)sizeof(buf));
    return buf;
  }
};

}  // namespace ctlfixture
