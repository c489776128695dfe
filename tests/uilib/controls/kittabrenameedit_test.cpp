// Where the messages go while a tab is renamed in place: Enter renames, Escape cancels, other
// keys reach the box, the mouse over the box goes to it and a click elsewhere closes it.
#include "uilib/controls/kittabrenameedit.h"

#include <gtest/gtest.h>

#include "platform/win/winuser.h"

namespace kittabrenameedit_test {
namespace {

using Edit = CKitTabRenameEdit;

TEST(KitTabRenameEdit, MessagesWhileTheBoxIsOpenGoWhereTheirRouteSays) {
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    BOOL bOverBox;
    Edit::Route route;
  };
  const Case cases[] = {
      {"Enter", WM_KEYDOWN, VK_RETURN, FALSE, Edit::ROUTE_RENAME},
      {"Escape", WM_KEYDOWN, VK_ESCAPE, TRUE, Edit::ROUTE_CANCEL},
      {"a letter", WM_KEYDOWN, 'A', FALSE, Edit::ROUTE_KEY},
      {"the letter typed", WM_CHAR, 'a', FALSE, Edit::ROUTE_KEY},
      {"Enter released", WM_KEYUP, VK_RETURN, FALSE, Edit::ROUTE_KEY},
      {"Escape as a character", WM_CHAR, VK_ESCAPE, FALSE, Edit::ROUTE_KEY},
      {"a click on the box", WM_LBUTTONDOWN, 0, TRUE, Edit::ROUTE_TO_EDIT},
      {"a move over the box", WM_MOUSEMOVE, 0, TRUE, Edit::ROUTE_TO_EDIT},
      {"a click elsewhere", WM_LBUTTONDOWN, 0, FALSE, Edit::ROUTE_CLOSE},
      {"a right click elsewhere", WM_RBUTTONDOWN, 0, FALSE, Edit::ROUTE_CLOSE},
      {"a release elsewhere", WM_LBUTTONUP, 0, FALSE, Edit::ROUTE_CLOSE},
      {"a move elsewhere", WM_MOUSEMOVE, 0, FALSE, Edit::ROUTE_SWALLOW},
      {"a paint", WM_PAINT, 0, TRUE, Edit::ROUTE_NONE},
      {"a timer", WM_TIMER, 1, FALSE, Edit::ROUTE_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Edit::RouteMessage(c.message, c.wParam, c.bOverBox), c.route);
  }
}

TEST(KitTabRenameEdit, AClosedBoxRenamesNoTab) {
  Edit edit;
  EXPECT_FALSE(edit.IsOpen());
  EXPECT_EQ(edit.GetEdit(), nullptr);
  EXPECT_EQ(edit.GetTab(), -1);
  EXPECT_TRUE(edit.GetText().IsEmpty());
  edit.Close();
  EXPECT_FALSE(edit.IsOpen());
}

}  // namespace
}  // namespace kittabrenameedit_test
