// What the property sheet tests share: the headless set-up, message boxes recorded, steps run
// on the sheet while it is up, and typing into a page's controls as the user would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editor/properties/dlgproperty.h"
#include "editor/properties/objectperpertysheet.h"
#include "platform/controls/commctrl.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace proptest {

class SheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessInit();
    InitCommonControls();
  }
  void SetUp() override { boxes = std::make_unique<CMessageBoxRecorder>(); }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    boxes.reset();
  }
  std::unique_ptr<CMessageBoxRecorder> boxes;
};

// Steps run one per idle wait while a sheet (a window with an OK button) is up.
inline void Steps(std::vector<std::function<void()>> steps) {
  std::vector<std::function<void(HWND)>> script;
  for (auto& f : steps) script.push_back([f](HWND) { f(); });
  dlgtest::Script(std::move(script));
}

inline HWND Item(CWnd* pPage, int nId) { return GetDlgItem(pPage->GetSafeHwnd(), nId); }

// Text typed into an edit (or a combo box's edit): the control's text and its change
// notification, as typing gives them.
inline void TypeText(CWnd* pParent, int nId, const char* pszText) { SetWindowTextA(Item(pParent, nId), pszText); }

// A list choice made by the user: the selection and the control's selection notification.
inline void ChooseItem(CWnd* pParent, int nId, int nItem) {
  HWND h = Item(pParent, nId);
  SendMessageA(h, CB_SETCURSEL, (WPARAM)nItem, 0);
  SendMessageA(pParent->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)h);
}

inline void ClickOk(CPropertySheet& sheet) { dlgtest::ClickButton(sheet.GetSafeHwnd(), IDOK); }
inline void ClickCancel(CPropertySheet& sheet) { dlgtest::ClickButton(sheet.GetSafeHwnd(), IDCANCEL); }

// A click at a point of a window's client area.
inline void ClickAt(HWND hWnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hWnd, &pt);
  HeadlessClick(pt.x, pt.y);
}

}  // namespace proptest
