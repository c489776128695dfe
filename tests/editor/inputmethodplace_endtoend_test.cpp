// Where the input method composes, in the running editor, headless: the window manager is told
// the caret's rectangle wherever the caret stands (the body, a header box, a table cell), and
// again when the keyboard comes back to the document from the size box of the format toolbar.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "objects/table/table.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/platform/app/harness.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

namespace inputmethodplace_endtoend_test {

namespace {

using editortest::AppTest;

constexpr UINT ID_INSERT_HEADER_FOOTER = 40905;

class InputMethodPlaceTest : public AppTest {
 protected:
  // The view's client point where a document point shows.
  CPoint ClientOf(int x, int y) {
    const CPoint c = Engine()->DocToCanvas(CPoint(x, y));
    return CPoint(c.x - Engine()->GetView().GetHScroll(), c.y - Engine()->GetView().GetVScroll());
  }
  void Click(CPoint pt) {
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    apptest::RunIdle();
  }
  // A document rectangle on the screen.
  CRect ScreenOf(const CRect& rcDoc) {
    CRect rc(ClientOf(rcDoc.left, rcDoc.top), ClientOf(rcDoc.right, rcDoc.bottom));
    View()->ClientToScreen(&rc);
    rc.NormalizeRect();
    return rc;
  }
  // Every message goes through the application's pre-translation first, as in the program's
  // message loop (a toolbar box takes its Enter there).
  static void Pump() {
    for (int n = 0; n < 4; ++n) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        if (AfxGetApp()->PreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      apptest::RunIdle();
    }
  }
  // The caret rectangle the input method was last told of.
  static CRect ToldCaret() { return CRect(HeadlessCaretRect()); }
};

// Typing into a header box or a table cell: the input method is told a caret rectangle there, not
// the body's line the caret left (nor nothing at all).
TEST_F(InputMethodPlaceTest, TheInputMethodIsToldWhereTheCaretStandsInEveryArea) {
  ASSERT_TRUE(Start());
  View()->SetFocus();
  Type("ab");
  const CRect rcBody = ToldCaret();
  ASSERT_FALSE(rcBody.IsRectEmpty());

  {
    SCOPED_TRACE("a header box in the top margin of page 1");
    Command(ID_INSERT_HEADER_FOOTER);
    Click(ClientOf(9000, 300));
    Type("页眉");
    const CRect rcTold = ToldCaret();
    EXPECT_FALSE(rcTold.IsRectEmpty());
    // The top margin of page 1 (2540 high), with room for the line's height below it.
    const CRect rcMargin = ScreenOf(CRect(0, 0, 21000, 2540 + 1000));
    EXPECT_TRUE(rcMargin.PtInRect(rcTold.CenterPoint()))
        << rcTold.left << "," << rcTold.top << " not in " << rcMargin.left << "," << rcMargin.top << "-"
        << rcMargin.right << "," << rcMargin.bottom;
    EXPECT_LT(rcTold.bottom, rcBody.top) << "above the body's line";
  }
  {
    SCOPED_TRACE("a table cell");
    Engine()->GetSelection().SetSelected(nullptr);
    Engine()->SetCurrentCell(nullptr, 0);
    ASSERT_NE(Engine()->InsertTableRows(0, 2, 2, TRUE), nullptr);
    Engine()->SetCurrentCell(Engine()->GetTableRow(1), 1);
    Type("x");
    CRect rcCell;
    AsTable(Engine()->GetTableRow(1))->GetCellRect(rcCell, 1);
    const CRect rcCellScreen = ScreenOf(rcCell);
    const CRect rcTold = ToldCaret();
    EXPECT_FALSE(rcTold.IsRectEmpty());
    EXPECT_TRUE(rcCellScreen.PtInRect(rcTold.CenterPoint()))
        << rcTold.left << "," << rcTold.top << " not in " << rcCellScreen.left << "," << rcCellScreen.top << "-"
        << rcCellScreen.right << "," << rcCellScreen.bottom;
  }
  ExpectRoundTrip(Engine(), "ime_place_areas.svf");
}

// A size chosen in the format toolbar's size box with Enter gives the keyboard back to the
// document; the input method is told the document's caret again, not the box's.
TEST_F(InputMethodPlaceTest, TheInputMethodFollowsTheKeyboardBackFromTheSizeBox) {
  ASSERT_TRUE(Start());
  View()->SetFocus();
  Type("ab");
  const CRect rcBody = ToldCaret();
  ASSERT_FALSE(rcBody.IsRectEmpty());
  CObList buttons;
  CKitToolbarComboBoxButton::GetAllByCmd(ID_FONT_SIZE_COMBO, buttons);
  ASSERT_FALSE(buttons.IsEmpty());
  auto* pSize = static_cast<CKitToolbarComboBoxButton*>(buttons.GetHead());
  CWnd* pEdit = pSize->GetEditCtrl();
  ASSERT_NE(pEdit, nullptr);
  CRect rcBox;
  pEdit->GetWindowRect(&rcBox);
  HeadlessClick(rcBox.CenterPoint().x, rcBox.CenterPoint().y);
  Pump();
  ASSERT_EQ(::GetFocus(), pEdit->GetSafeHwnd());
  ASSERT_TRUE(rcBox.PtInRect(ToldCaret().TopLeft())) << "the box's own caret";
  ASSERT_TRUE(pSize->SelectItemText("四号"));
  HeadlessKeyPress(VK_RETURN);
  Pump();
  ASSERT_EQ(::GetFocus(), View()->GetSafeHwnd());
  const CRect rcTold = ToldCaret();
  EXPECT_FALSE(rcTold.IsRectEmpty());
  EXPECT_FALSE(rcBox.PtInRect(rcTold.TopLeft())) << "not over the size box";
  EXPECT_EQ(rcTold.left, rcBody.left) << "at the document's caret";
  Type("c");
  EXPECT_EQ(Engine()->GetFontDescr(Engine()->m_arrAttr[2])->m_nSize, 14 * 20);
  ExpectRoundTrip(Engine(), "ime_place_size_box.svf");
}

}  // namespace
}  // namespace inputmethodplace_endtoend_test
