// Tables and page numbers in the running editor, headless, as a teacher uses them: cells
// selected by dragging a text selection out of a cell, "表格属性(&P)..." giving the block an
// outer frame and a fill, a column boundary dragged, each step undone and done again; a page
// number put into a header box; the document saved and reopened (a screenshot of the table).
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "editor/dialogs/expressionpagenodialog.h"
#include "editor/dialogs/tabledialogs.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertyfill.h"
#include "editor/properties/propertytable.h"
#include "engine/pelmoratables.h"
#include "objects/geometry/headerfooterbox.h"
#include "objects/table/expressionobject.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/app/afxids.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace table_endtoend_test {
namespace {

using editortest::AppTest;

constexpr UINT ID_INSERT_HEADER_FOOTER = 40905;

// Drives the running editor from outside: commands go to the frame, mouse messages to the view,
// and positions pass from document units through canvas pixels to client pixels. Tables are read
// through the engine's row objects, and two states are compared by the bytes their rows save.
class TableEndToEndTest : public AppTest {
 protected:
  // SendMessage returns only when the command has been handled, dialogs included; the idle run
  // then lets deferred work finish before a test looks at the result.
  void Command(UINT nID) {
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    apptest::RunIdle();
  }
  // Gives null past the last row, which is what ends the loop in Rows().
  CTable* Row(int r) { return AsTable(Engine()->GetTableRow(r)); }
  // Canvas pixels don't move with scrolling, client pixels do: canvas x 300 with the view scrolled
  // by 100 is client x 200.
  CPoint ClientOfCanvas(CPoint c) {
    return CPoint(c.x - Engine()->GetView().GetHScroll(), c.y - Engine()->GetView().GetVScroll());
  }
  CPoint ClientOf(int x, int y) { return ClientOfCanvas(Engine()->DocToCanvas(CPoint(x, y))); }
  // The cell's rectangle arrives in document units and is converted in place. The result still
  // ignores scrolling, so its points go through ClientOfCanvas before they are used for the mouse.
  CRect CellCanvas(int r, int c) {
    CRect rc;
    Row(r)->GetCellRect(rc, c);
    Engine()->DocRectToCanvas(rc);
    return rc;
  }
  void Press(CPoint pt) { View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  // MK_LBUTTON tells the view that the button is still down, so the move counts as part of a drag.
  void Move(CPoint pt) { View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  void Release(CPoint pt) {
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    apptest::RunIdle();
  }
  // The rows' stored bytes, to compare states before and after undo.
  std::string Rows() {
    std::string s;
    for (int r = 0; Row(r) != nullptr; ++r) {
      CMemFile f;
      Row(r)->Save(&f);
      // The buffer is sized from what Save wrote, and the seek is needed because writing leaves
      // the file position at the end.
      std::string bytes((size_t)f.GetLength(), '\0');
      f.SeekToBegin();
      f.Read(bytes.data(), (UINT)bytes.size());
      s += bytes;
    }
    return s;
  }
  // Undo takes the state back to before, redo to after.
  void ExpectUndoRedo(const std::string& before, const char* what) {
    // A step that changed nothing would make the undo and redo comparisons say nothing about it,
    // hence the check that the bytes differ. The redo comes last, so the caller goes on with the
    // step in effect.
    const std::string after = Rows();
    EXPECT_NE(before, after) << what;
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(before, Rows()) << what << ": undo";
    Command(ID_EDIT_REDO);
    EXPECT_EQ(after, Rows()) << what << ": redo";
  }
};

TEST_F(TableEndToEndTest, CellsSelectedFramedFilledAndAColumnDraggedThenAPageNumberSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("成绩表\r");
  // The script is queued before the command is sent: the modal dialog holds the command until it
  // ends, so nothing after the command could fill it in.
  dlgtest::Script({[](HWND d) {
    SetDlgItemInt(d, IDC_TABLE_COLUMNS, 3, FALSE);
    SetDlgItemInt(d, IDC_TABLE_ROWS, 3, FALSE);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Command(ID_INSERT_TABLE);
  dlgtest::DrainIdleSteps();
  ASSERT_NE(Row(2), nullptr);
  // The caret has to be in the first cell, or the text typed next would land elsewhere.
  ASSERT_EQ(Engine()->GetCaret().GetCurArea(), Row(0)->GetCell(0));
  Type("语文");

  // 1. A text selection dragged from the first cell to the middle cell selects the block.
  const CRect rc00 = CellCanvas(0, 0);
  // Two pixels inside the cell, so that the press starts a text selection; a press on a column
  // boundary would drag the column, as step 3 does.
  const CPoint start = ClientOfCanvas(CPoint(rc00.left + 2, rc00.CenterPoint().y));
  Press(start);
  // A short move within the cell begins the selection as text before the pointer crosses into the
  // middle cell.
  Move(CPoint(start.x + 6, start.y));
  Move(ClientOfCanvas(CellCanvas(1, 1).CenterPoint()));
  Move(ClientOfCanvas(CellCanvas(1, 1).CenterPoint() + CPoint(1, 1)));
  Release(ClientOfCanvas(CellCanvas(1, 1).CenterPoint() + CPoint(1, 1)));
  ASSERT_NE(Engine()->GetTables().GetSelectedTableRow(), nullptr);
  // First column 0 with a count of 2 means columns 0 and 1. Each row keeps its own selection, so
  // the third row, which the drag never reached, has a count of 0.
  EXPECT_EQ(Row(0)->m_nSelFirst, 0);
  EXPECT_EQ(Row(0)->m_nSelCount, 2);
  EXPECT_EQ(Row(1)->m_nSelCount, 2);
  EXPECT_EQ(Row(2)->m_nSelCount, 0);

  // 2. "表格属性(&P)...": a dotted outer frame on the borders page, a hatch on the shading page.
  std::string before = Rows();
  // Each function is a step of its own, so that a page or tab switched to in one step is in place
  // when the next step uses its controls.
  dlgtest::Script({[](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     ASSERT_NE(pSheet, nullptr);
                     auto* pFrame = static_cast<CPropertyTableFrame*>(pSheet->GetPage(0));
                     // The line style is picked before the outer frame button is clicked, because
                     // the click applies the style chosen at that moment. List entry 1 is stored
                     // in the cells as m_nDash 2.
                     pFrame->m_lbStyle.SetCurSel(1);
                     SendMessageA(pFrame->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CPropertyTableFrame::IDC_OUTER, BN_CLICKED),
                                  (LPARAM)GetDlgItem(pFrame->GetSafeHwnd(), CPropertyTableFrame::IDC_OUTER));
                     pSheet->SetActivePage(1);
                   },
                   [](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     auto* pFill = static_cast<CPropertyFill*>(pSheet->GetPage(1));
                     pFill->m_tabs.SetActiveTab(CPropertyFill::TAB_PATTERN);
                   },
                   [](HWND d) {
                     auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                     auto* pFill = static_cast<CPropertyFill*>(pSheet->GetPage(1));
                     // The grid cell's rectangle is in the hatch control's client coordinates,
                     // while HeadlessClick takes screen coordinates, so its centre is converted
                     // first.
                     const CRect rc = CPropertyFillHatchDialog::CellRect(pFill->m_hatch.m_rcGrid, 9);
                     POINT pt{rc.CenterPoint().x, rc.CenterPoint().y};
                     ClientToScreen(pFill->m_hatch.GetSafeHwnd(), &pt);
                     HeadlessClick(pt.x, pt.y);
                   },
                   [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
  Command(ID_TABLE_PROPERTIES);
  dlgtest::DrainIdleSteps();
  // The cell at row 1, column 1 is the block's bottom right corner, so both its right and bottom
  // edges lie on the outer frame. Its bottom edge is also the top edge of the cell below, and the
  // two stored borders must agree.
  const CTablePaibanArea* pCell = Row(1)->GetCell(1);
  EXPECT_EQ(pCell->m_border[CTablePaibanArea::BORDER_RIGHT].m_nDash, 2u);
  EXPECT_EQ(pCell->m_border[CTablePaibanArea::BORDER_BOTTOM].m_nDash, 2u);
  EXPECT_EQ(Row(2)->GetCell(1)->m_border[CTablePaibanArea::BORDER_TOP].m_nDash, 2u) << "the row below lines up";
  EXPECT_NE(pCell->m_fill.m_nKind, FILL_KIND_NONE);
  EXPECT_EQ(Row(2)->GetCell(1)->m_fill.m_nKind, FILL_KIND_NONE) << "outside the block";
  ExpectUndoRedo(before, "the properties");

  // 3. The boundary between the first two columns dragged 10 mm right.
  Engine()->ClearTableSelection();
  // Taken again because the frame and fill now belong to the starting state: undoing the drag must
  // leave them alone.
  before = Rows();
  // Boundaries are offsets from the row's left edge, so the edge is added below to get a document
  // position. Index 1 is the line between columns 0 and 1.
  const LONG nOld = Row(0)->m_pBoundaries[1];
  const CRect rc01 = CellCanvas(0, 1);
  CRect rcRow;
  Row(0)->GetRect(rcRow);
  const int xBoundary = Engine()->DocToCanvasX(rcRow.left + nOld);
  const CPoint from = ClientOfCanvas(CPoint(xBoundary - 1, rc01.CenterPoint().y));
  // Document units are hundredths of a millimetre, so 1000 is 10 mm, turned into pixels at the
  // current zoom for the mouse.
  const CPoint to(from.x + Engine()->HimetricToPixels(1000), from.y);
  Press(from);
  Move(CPoint((from.x + to.x) / 2, from.y));
  Move(to);
  Release(to);
  // The mouse moves in whole pixels, so the boundary is allowed to be 40 units, or 0.4 mm, off the
  // exact 1000.
  EXPECT_NEAR(Row(0)->m_pBoundaries[1], nOld + 1000, 40);
  EXPECT_EQ(Row(1)->m_pBoundaries[1], Row(0)->m_pBoundaries[1]) << "every row with the boundary";
  ExpectUndoRedo(before, "the boundary drag");
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_table_frame.png").c_str());

  // 4. A page number in a header box of the first page, centred.
  Command(ID_INSERT_HEADER_FOOTER);
  // Press and release at one point place the box without dragging out a size. The caret ends up in
  // it, which is why the page number command that follows puts its field there.
  const CPoint boxAt = ClientOf(9000, 300);
  Press(boxAt);
  Release(boxAt);
  dlgtest::Script({[](HWND d) {
    // Entry 1 of the alignment list is the centred one, checked below as FIELD_ALIGN_CENTRE.
    SendDlgItemMessageA(d, IDC_PAGENO_ALIGN, CB_SETCURSEL, 1, 0);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Command(ID_INSERT_PAGE_NUMBER);
  dlgtest::DrainIdleSteps();
  CPaibanArea* pHeaderArea = Engine()->GetCaret().GetCurArea();
  ASSERT_NE(pHeaderArea, nullptr);
  ASSERT_EQ(pHeaderArea->m_arrObjects.GetSize(), 1) << "the field in the header box";
  auto* pField = dynamic_cast<CPagenoInterfacialExpressionObject*>(pHeaderArea->m_arrObjects[0]);
  ASSERT_NE(pField, nullptr);
  EXPECT_EQ(pField->m_nAlign, FIELD_ALIGN_CENTRE);
  CString strShown;
  pField->GetValueText(strShown);
  EXPECT_EQ(std::string(strShown.str()), "1");

  // 5. Saved and reopened: the table's frame, fill and columns and the field are there.
  const LONG nBoundary = Row(0)->m_pBoundaries[1];
  const std::string path = dir + "/table-frame.svf";
  ASSERT_EQ(Documents().size(), 1u);
  ASSERT_TRUE(Documents()[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  ASSERT_NE(Row(1), nullptr);
  EXPECT_EQ(Row(0)->m_pBoundaries[1], nBoundary);
  EXPECT_EQ(Row(1)->GetCell(1)->m_border[CTablePaibanArea::BORDER_RIGHT].m_nDash, 2u);
  EXPECT_NE(Row(1)->GetCell(1)->m_fill.m_nKind, FILL_KIND_NONE);
  CDrawObject_Geometry_HeaderFooterBox* pBox = nullptr;
  // The cast gives null for other kinds of front object, so the loop runs on until it meets the
  // first header box.
  for (int i = 0; i < Engine()->m_arrFrontObjects.GetSize() && pBox == nullptr; ++i)
    pBox = dynamic_cast<CDrawObject_Geometry_HeaderFooterBox*>(Engine()->m_arrFrontObjects[i]);
  ASSERT_NE(pBox, nullptr);
  ASSERT_EQ(pBox->GetArea()->m_arrObjects.GetSize(), 1);
  EXPECT_NE(dynamic_cast<CPagenoInterfacialExpressionObject*>(pBox->GetArea()->m_arrObjects[0]), nullptr);
  ExpectRoundTrip(Engine(), "table-frame-again.svf");
}

}  // namespace
}  // namespace table_endtoend_test
