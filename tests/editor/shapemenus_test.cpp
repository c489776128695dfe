// The menus a selected drawing offers, as the running editor shows them: the order submenu of
// the view's context menu follows the selected shape, and its commands reach the view.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/platform/app/harness.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

namespace shapemenus_test {

namespace {

using editortest::AppTest;

constexpr UINT ID_INSERT_RECTANGLE = 40012;
constexpr UINT ID_ORDER_TOP = 20121;

class ShapeMenusTest : public AppTest {
 protected:
  // The canvas position less the current scroll offsets: a canvas point of (500, 900) under a
  // scroll of (0, 200) gives (500, 700). The result holds only until the view scrolls again, so
  // points are converted just before use.
  CPoint ClientOf(int x, int y) {
    const CPoint c = Engine()->DocToCanvas(CPoint(x, y));
    return CPoint(c.x - Engine()->GetView().GetHScroll(), c.y - Engine()->GetView().GetVScroll());
  }
  // Both points are client coordinates. The press and release have two moves between them, the
  // first at the midpoint, so a drag from (100, 100) to (300, 200) passes (200, 150). Idle work
  // runs last, so callers see the settled selection.
  void Drag(CPoint from, CPoint to) {
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
    View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    apptest::RunIdle();
  }
  // Whether the item of that command in the popup's items is enabled; fails when it is missing.
  static bool ItemEnabled(CKitPopupMenuBar* pItems, UINT nID) {
    for (int i = 0; i < pItems->GetCount(); ++i)
      if (pItems->GetItemID(i) == nID) return (pItems->GetButton(i)->m_nStyle & KIT_TBBS_DISABLED) == 0;
    // A missing item must be recorded as a failure here, because the false returned below would by
    // itself satisfy an EXPECT_FALSE on the item.
    ADD_FAILURE() << "no item " << nID;
    return false;
  }
};

TEST_F(ShapeMenusTest, TheOrderSubmenuOfTheContextMenuFollowsTheSelectedShape) {
  ASSERT_TRUE(Start());
  Engine()->GetView().SetVScroll(0);
  Command(ID_INSERT_RECTANGLE);
  Drag(ClientOf(3000, 4000), ClientOf(6000, 6000));
  ASSERT_NE(Engine()->GetSelection().GetSelected(), nullptr);
  // The starting state that the later checks rest on: a shape already in front of the text has
  // that command disabled and the opposite one enabled.
  ASSERT_TRUE(Engine()->GetSelection().GetSelected()->IsInFrontOfText());

  // The middle of the rectangle dragged above, (3000 + 6000) / 2 and (4000 + 6000) / 2, so the
  // right click lands on the shape.
  const CPoint pt = ClientOf(4500, 5000);
  View()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
  View()->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  apptest::RunIdle();
  CKitPopupMenu* pPopup = CKitPopupMenu::GetActiveMenu();
  ASSERT_NE(pPopup, nullptr);
  CKitPopupMenuBar* pItems = pPopup->GetMenuBar();
  CKitToolbarMenuButton* pOrder = nullptr;
  for (int i = 0; i < pItems->GetCount(); ++i) {
    auto* pItem = dynamic_cast<CKitToolbarMenuButton*>(pItems->GetButton(i));
    // Only the start of the label is compared, so text following the name does not matter; items
    // that are not menu buttons were dropped by the cast.
    if (pItem != nullptr && std::string(pItem->m_strText).rfind("叠放次序", 0) == 0) pOrder = pItem;
  }
  ASSERT_NE(pOrder, nullptr);
  ASSERT_TRUE(pOrder->OpenPopupMenu(pItems));
  apptest::RunIdle();
  ASSERT_NE(pOrder->GetPopupMenu(), nullptr);
  CKitPopupMenuBar* pOrderItems = pOrder->GetPopupMenu()->GetMenuBar();
  EXPECT_TRUE(ItemEnabled(pOrderItems, ID_ORDER_TOP));
  EXPECT_TRUE(ItemEnabled(pOrderItems, ID_BEHIND_TEXT));
  EXPECT_FALSE(ItemEnabled(pOrderItems, ID_IN_FRONT_OF_TEXT));

  // Chosen with the mouse, the command reaches the view after every menu has closed.
  int nBehind = -1;
  for (int i = 0; i < pOrderItems->GetCount(); ++i)
    if (pOrderItems->GetItemID(i) == ID_BEHIND_TEXT) nBehind = i;
  ASSERT_GE(nBehind, 0);
  // The button's rectangle is relative to its bar, while the headless mouse is given screen
  // positions, hence the conversion before its centre is used.
  CRect rect = pOrderItems->GetButton(nBehind)->Rect();
  pOrderItems->ClientToScreen(&rect);
  HeadlessMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
  apptest::RunIdle();
  HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
  apptest::RunIdle();
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
  // The selection is read afresh: the shape must still be selected once the menus have closed.
  ASSERT_NE(Engine()->GetSelection().GetSelected(), nullptr);
  EXPECT_TRUE(Engine()->GetSelection().GetSelected()->IsBehindText());
}

}  // namespace

}  // namespace shapemenus_test
