// The editable list's caption buttons with the key helper present: each standard button's
// tooltip names its shortcut as menus write it.
#include <gtest/gtest.h>

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "platform/controls/commctrl.h"
#include "platform/win/headless.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kiteditlistbox.h"

namespace kiteditlisttooltips_test {
namespace {

// Creates a popup parent with an editable list inside it, adds the list's standard buttons, and
// compares each button's tooltip with a fixed text made of a label and the shortcut in brackets.
// The parent window is destroyed at the end while both C++ objects are still alive.
TEST(KitEditListTooltips, StandardButtonsNameTheirShortcuts) {
  ::HeadlessInit();
  InitCommonControls();
  CWnd parent;
  ASSERT_TRUE(
      parent.CreateEx(0, AfxRegisterWndClass(0), "列表", WS_POPUP | WS_VISIBLE, 100, 100, 300, 260, nullptr, nullptr));
  CKitEditListBox list;
  ASSERT_TRUE(list.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 200), &parent, 1000));
  ASSERT_TRUE(list.AddStandardButtons());
  const char* expected[] = {"New (Insert)", "Delete (Delete)", "Move Item Up (Alt+Up)", "Move Item Down (Alt+Down)"};
  // The count is asserted first because the loop uses indexes 0 to 3 for both the buttons and the
  // expected texts.
  ASSERT_EQ(list.GetCaptionButtonCount(), 4);
  for (int i = 0; i < 4; ++i) {
    CKitButton* pButton = list.GetCaptionButton(i);
    ASSERT_NE(pButton->GetToolTipCtrl(), nullptr) << i;
    CString text;
    pButton->GetToolTipCtrl()->GetText(text, pButton);
    EXPECT_STREQ(text, expected[i]) << i;
  }
  parent.DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace
}  // namespace kiteditlisttooltips_test
