// The keys of an open popup menu without a menu: what each key does by where the menu hangs,
// in a right-to-left menu, with Ctrl, with a scroll bar and while the toolbars are customized.
#include "uilib/toolbars/menu/kitpopupmenukeys.h"

#include <gtest/gtest.h>

#include "platform/win/winuser.h"

namespace kitpopupmenukeys_test {
namespace {

using Keys = CKitPopupMenuKeys;

// Sets the parent alone and leaves every other field at the default State gives it, so a case
// spells out just what differs from an ordinary open menu.
Keys::State Hanging(int nParent) {
  Keys::State state;
  state.nParent = nParent;
  return state;
}

TEST(KitPopupMenuKeys, EachKeyDoesWhatTheMenuItHangsFromAllows) {
  Keys::State ctrl = Hanging(Keys::PARENT_POPUP);
  ctrl.bCtrl = TRUE;
  // Copied after bCtrl is set, so the two states differ in bAllCommandsShown alone. Setting bCtrl
  // later would leave this copy without Ctrl, and Ctrl+Down would no longer be tested with hidden
  // commands.
  Keys::State ctrlHidden = ctrl;
  ctrlHidden.bAllCommandsShown = FALSE;
  Keys::State customizing = Hanging(Keys::PARENT_MENU_BAR);
  customizing.bCustomizing = TRUE;
  Keys::State scrollBar = Hanging(Keys::PARENT_POPUP);
  scrollBar.bScrollBar = TRUE;
  struct Case {
    const char* what;
    UINT nChar;
    Keys::State state;
    Keys::Action action;
  };
  // Left is tried under all four parents because its answer changes with them. Other rows work in
  // pairs that change one thing: with commands hidden, Ctrl+Down gives ACTION_SHOW_ALL but Ctrl+Up
  // still gives ACTION_MOVE.
  const Case cases[] = {
      {"Escape", VK_ESCAPE, Hanging(Keys::PARENT_POPUP), Keys::ACTION_CLOSE},
      {"left in a title's menu", VK_LEFT, Hanging(Keys::PARENT_MENU_BAR), Keys::ACTION_PREV_TITLE},
      {"left in a toolbar's menu", VK_LEFT, Hanging(Keys::PARENT_TOOLBAR), Keys::ACTION_NONE},
      {"left in a sub-menu", VK_LEFT, Hanging(Keys::PARENT_POPUP), Keys::ACTION_BACK},
      {"left in a context menu", VK_LEFT, Hanging(Keys::PARENT_NONE), Keys::ACTION_BACK},
      {"right", VK_RIGHT, Hanging(Keys::PARENT_TOOLBAR), Keys::ACTION_OPEN},
      {"down", VK_DOWN, Hanging(Keys::PARENT_POPUP), Keys::ACTION_MOVE},
      {"Ctrl+Down, all shown", VK_DOWN, ctrl, Keys::ACTION_MOVE},
      {"Ctrl+Down, some hidden", VK_DOWN, ctrlHidden, Keys::ACTION_SHOW_ALL},
      {"Ctrl+Up, some hidden", VK_UP, ctrlHidden, Keys::ACTION_MOVE},
      {"End", VK_END, Hanging(Keys::PARENT_POPUP), Keys::ACTION_MOVE},
      {"down while customizing", VK_DOWN, customizing, Keys::ACTION_SCROLL},
      {"Home while customizing", VK_HOME, customizing, Keys::ACTION_SCROLL},
      {"Page Down without a scroll bar", VK_NEXT, Hanging(Keys::PARENT_POPUP), Keys::ACTION_TO_BAR},
      {"Page Up with a scroll bar", VK_PRIOR, scrollBar, Keys::ACTION_MOVE},
      {"Enter", VK_RETURN, Hanging(Keys::PARENT_POPUP), Keys::ACTION_CHOOSE},
      {"Enter while customizing", VK_RETURN, customizing, Keys::ACTION_NONE},
      {"an access key", 'F', Hanging(Keys::PARENT_MENU_BAR), Keys::ACTION_TO_BAR},
  };
  for (const Case& c : cases) {
    // The trace adds the row's name to a failure message. EXPECT_EQ doesn't end the test, so one
    // wrong row still lets the later ones run.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Keys::ForKey(c.nChar, c.state), c.action);
  }
}

TEST(KitPopupMenuKeys, LeftAndRightSwapInARightToLeftMenuAndRightGoesOnByWhereItHangs) {
  EXPECT_EQ(Keys::Mirrored(VK_LEFT, TRUE), (UINT)VK_RIGHT);
  EXPECT_EQ(Keys::Mirrored(VK_RIGHT, TRUE), (UINT)VK_LEFT);
  // Mirroring touches the horizontal arrows alone, and the next check shows that without
  // right-to-left even those pass through unchanged.
  EXPECT_EQ(Keys::Mirrored(VK_DOWN, TRUE), (UINT)VK_DOWN);
  EXPECT_EQ(Keys::Mirrored(VK_LEFT, FALSE), (UINT)VK_LEFT);
  // In a right-to-left title's menu the left arrow goes to the next part: it opens.
  EXPECT_EQ(Keys::ForKey(Keys::Mirrored(VK_LEFT, TRUE), Hanging(Keys::PARENT_MENU_BAR)), Keys::ACTION_OPEN);

  // These answers depend on the parent alone and match Left's in the table above: next title
  // against previous title, nothing under a toolbar, and ACTION_TO_PARENT where Left gives
  // ACTION_BACK.
  EXPECT_EQ(Keys::OnRightGoesOn(Keys::PARENT_MENU_BAR), Keys::ACTION_NEXT_TITLE);
  EXPECT_EQ(Keys::OnRightGoesOn(Keys::PARENT_TOOLBAR), Keys::ACTION_NONE);
  EXPECT_EQ(Keys::OnRightGoesOn(Keys::PARENT_POPUP), Keys::ACTION_TO_PARENT);
  EXPECT_EQ(Keys::OnRightGoesOn(Keys::PARENT_NONE), Keys::ACTION_TO_PARENT);
}

}  // namespace
}  // namespace kitpopupmenukeys_test
