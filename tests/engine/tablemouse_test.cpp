// Tables under the mouse and the keys, through the engine's message entry points: the cursor
// of every zone of a cell, the boundary, height and table-move drags (each one undoable), the
// inverted feedback that its erasing takes away again, a text selection dragged out of its
// cell and back, Shift with the arrow keys selecting cell by cell, the arrow keys between
// cells and out of the table, and Enter at the start of a table on the first line. Each test
// ends with the model's rules and a save and load of the body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pelmoratables.h"
#include "engine/undo.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/area_body_util.h"

namespace tablemouse_test {
namespace {

class TableMouseTest : public mousetest::MouseTest {
 protected:
  void TearDown() override {
    if (m_engine) ExpectRoundTrip();
    MouseTest::TearDown();
  }

  std::vector<BYTE> Body() { return areatest::SaveBody(E()); }
  std::string Text() { return std::string(E().m_strText.str()); }
  CTable* Row(int r) { return AsTable(E().GetTableRow(r)); }

  // A table of nColumns x nRows after "ab" (or on the very first line), laid out.
  void MakeTable(int nColumns, int nRows, bool bAtStart = false) {
    if (bAtStart) {
      SetText("\r");
      ASSERT_NE(nullptr, E().InsertTableRows(0, nColumns, nRows, FALSE));
      E().LayoutLines(-1000000, 0);
      return;
    }
    SetText("ab\r");
    E().m_nCaret = 2;
    m_dialogs.insertTable = [=](int& c, int& r) {
      c = nColumns;
      r = nRows;
      return TRUE;
    };
    E().OnInsertTable();
    ASSERT_NE(nullptr, Row(nRows - 1));
    E().LayoutLines(-1000000, 0);
    E().ClearTableSelection();
  }
  // Canvas rectangle of a row or cell.
  CRect Canvas(const CDrawObject* p) {
    CRect rc;
    p->GetRect(rc);
    E().DocRectToCanvas(rc);
    return rc;
  }
  // Canvas x of row r's boundary k.
  int BoundaryX(int r, int k) {
    CRect rc;
    Row(r)->GetRect(rc);
    return E().DocToCanvasX(rc.left + Row(r)->m_pBoundaries[k]);
  }
  HCURSOR CursorAt(CPoint c) {
    const CPoint client = ClientOfCanvas(c);
    HeadlessMouseMove(client.x, client.y);
    EXPECT_TRUE(E().UpdateCursor());
    return ::GetCursor();
  }
  static HCURSOR Program(UINT id) { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }
  // A drag between canvas points as the window delivers it.
  void DragCanvas(CPoint from, CPoint to) { Drag(ClientOfCanvas(from), ClientOfCanvas(to), 3); }
  std::vector<LONG> Bounds(int r) {
    return std::vector<LONG>(Row(r)->m_pBoundaries, Row(r)->m_pBoundaries + Row(r)->m_nCellCount + 1);
  }
  // Undo gives back the bytes before, redo the bytes after.
  void ExpectUndoRedo(const std::vector<BYTE>& before) {
    const std::vector<BYTE> after = Body();
    EXPECT_NE(before, after);
    E().UndoLastGroup();
    EXPECT_EQ(before, Body()) << "undo";
    EXPECT_MODEL_VALID(E());
    E().RedoNextGroup();
    EXPECT_EQ(after, Body()) << "redo";
  }
  void KeyDown(UINT nKey, bool bShift = false) {
    ReleaseKeys();
    if (bShift) HoldKey(VK_SHIFT);
    E().OnKeyDown(nKey, 1, 0);
    ReleaseKeys();
  }
  // The selected columns of every row, "first+count" per row.
  std::vector<std::string> Selection() {
    std::vector<std::string> s;
    for (int r = 0; Row(r) != nullptr; ++r)
      s.push_back(std::to_string(Row(r)->m_nSelFirst) + "+" + std::to_string(Row(r)->m_nSelCount));
    return s;
  }

  void ExpectRoundTrip() {
    E().ClearTableSelection();
    const std::vector<BYTE> saved = Body();
    enginetest::CCountingEngine other(nullptr, kWidth, kHeight);
    auto* pFont = new CFontDescr;
    pFont->m_lf.lfCharSet = 134;
    pFont->m_nSize = 210;
    other.GetStyles().Fonts().Add(pFont);
    other.GetStyles().Paras().Add(new CParaDescr);
    other.InitAfterInsert(nullptr);
    CMemFile f;
    f.Write(saved.data(), (UINT)saved.size());
    f.SeekToBegin();
    other.Load(&f);
    EXPECT_EQ(Text(), std::string(other.m_strText.str()));
    for (int r = 0; E().GetTableRow(r) != nullptr; ++r) {
      ASSERT_NE(nullptr, other.GetTableRow(r));
      EXPECT_EQ(areatest::SaveBody(*E().GetTableRow(r)), areatest::SaveBody(*other.GetTableRow(r))) << r;
    }
    EXPECT_MODEL_VALID(other);
  }

  enginetest::ScriptedDialogs m_dialogs;
};

// ---- Cursors ----

TEST_F(TableMouseTest, EveryZoneOfACellShowsItsCursorAndSetsItsDrag) {
  MakeTable(3, 2);
  const CRect r0 = Canvas(Row(0));
  const CRect r1 = Canvas(Row(1));
  const int b1 = BoundaryX(0, 1);
  const int xMid = (BoundaryX(0, 1) + BoundaryX(0, 2)) / 2;
  const struct {
    const char* what;
    CPoint at;
    UINT nCursor;  // 0: the text's I-beam
    int nMode;
  } cases[] = {
      {"bottom edge of the first row", {xMid, r0.bottom - 1}, 1150, TABLE_DRAG_ROW_HEIGHT},
      {"top strip of the second row", {xMid, r1.top + 1}, 1150, TABLE_DRAG_ROW_HEIGHT},
      {"top strip of the first row", {xMid, r0.top + 1}, 1010, TABLE_DRAG_SELECT_COLUMNS},
      {"top strip left of the table", {r0.left - 2, r0.top + 1}, 20220, TABLE_DRAG_MOVE_TABLE},
      {"left of the first row", {r0.left - 5, (r0.top + r0.bottom) / 2}, 1460, TABLE_DRAG_SELECT_ROWS},
      {"just left of a boundary", {b1 - 1, (r0.top + r0.bottom) / 2}, 1151, TABLE_DRAG_BOUNDARY},
      {"just right of a boundary", {b1 + 2, (r0.top + r0.bottom) / 2}, 5903, TABLE_DRAG_SELECT_CELLS},
      {"inside a cell", {xMid, (r0.top + r0.bottom) / 2}, 0, TABLE_DRAG_TEXT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    E().GetSelection().GetDragState().m_nHandle = 99;
    const HCURSOR h = CursorAt(c.at);
    EXPECT_EQ(c.nMode, E().GetSelection().GetDragState().m_nHandle);
    EXPECT_EQ(c.nCursor != 0 ? Program(c.nCursor) : ::LoadCursorA(nullptr, IDC_IBEAM), h);
  }
}

// ---- Drags ----

TEST_F(TableMouseTest, ABoundaryDragMovesTheBoundaryInEveryRowThatHasItThereAndInNoOtherAndUndoes) {
  MakeTable(3, 3);
  // The third row has its first inner boundary 10 mm further right.
  CTable* pOdd = Row(2);
  CRect rcOdd;
  pOdd->GetRect(rcOdd);
  pOdd->MoveColumnBoundary(pOdd->m_pBoundaries[1], rcOdd.left + Row(0)->m_pBoundaries[1] + 1000);
  E().LayoutLines(-1000000, 0);
  const std::vector<LONG> odd = Bounds(2);
  const LONG nOld = Row(0)->m_pBoundaries[1];
  ASSERT_NE(nOld, odd[1]);
  const std::vector<BYTE> before = Body();
  const CRect r0 = Canvas(Row(0));
  const int y = (r0.top + r0.bottom) / 2;
  DragCanvas(CPoint(BoundaryX(0, 1) - 1, y), CPoint(BoundaryX(0, 1) + 40, y));
  EXPECT_EQ(nullptr, E().GetTables().GetDragRow());
  const LONG nNew = Row(0)->m_pBoundaries[1];
  EXPECT_GT(nNew, nOld + E().PixelsToHimetric(30));
  EXPECT_EQ(nNew, Row(1)->m_pBoundaries[1]) << "the row with a boundary at the same place";
  EXPECT_EQ(odd, Bounds(2)) << "the row without one keeps its boundaries";
  ExpectUndoRedo(before);
}

TEST_F(TableMouseTest, AHeightDragSetsTheRowsHeightAndMinimumAndUndoes) {
  MakeTable(2, 2);
  const LONG nOld = Row(0)->m_nHeight;
  const std::vector<BYTE> before = Body();
  const CRect r0 = Canvas(Row(0));
  const int x = (BoundaryX(0, 0) + BoundaryX(0, 1)) / 2;
  DragCanvas(CPoint(x, r0.bottom - 1), CPoint(x, r0.bottom + 60));
  EXPECT_GT(Row(0)->m_nHeight, nOld + E().PixelsToHimetric(50));
  EXPECT_EQ(Row(0)->m_nHeight, Row(0)->m_nMinHeight);
  CRect rcLine;
  E().GetLineRect(Row(1)->m_nAnchorLine, rcLine);
  CRect rcRow0;
  Row(0)->GetRect(rcRow0);
  EXPECT_NEAR(rcRow0.top + Row(0)->m_nHeight, rcLine.top, 2) << "the next row follows the taller row";
  ExpectUndoRedo(before);
}

// A boundary pressed a little left of it lands where the mouse is released, not that little
// left of it; a row's bottom can be dragged up into the row above, leaving the row as high
// as its text.
TEST_F(TableMouseTest, ABoundaryLandsAtTheReleasePointAndARowsBottomReachesIntoTheRowAbove) {
  MakeTable(3, 2);
  const CRect r0 = Canvas(Row(0));
  const int y = (r0.top + r0.bottom) / 2;
  const int xRelease = BoundaryX(0, 1) + 40;
  DragCanvas(CPoint(BoundaryX(0, 1) - 2, y), CPoint(xRelease, y));
  CRect rc;
  Row(0)->GetRect(rc);
  const LONG nAt = E().CanvasToDocX(xRelease) - rc.left;
  EXPECT_EQ(nAt, Row(0)->m_pBoundaries[1]) << "at the release point";
  EXPECT_EQ(nAt, Row(1)->m_pBoundaries[1]);
  EXPECT_MODEL_VALID(E());

  // The second row's bottom dragged up into the first row: the line follows the mouse there
  // (5 mm below the first row's top at the highest), and the row keeps its text's height.
  CRect rcRow0;
  Row(0)->GetRect(rcRow0);
  const CRect r1 = Canvas(Row(1));
  const int yTarget = E().DocToCanvasY(rcRow0.top + 500) + 4;
  ASSERT_LT(yTarget, r1.top - 2) << "in the row above";
  HWND hwnd = m_wnd->GetSafeHwnd();
  const auto line = [&](int cy) {
    std::vector<COLORREF> v;
    for (int xx = 0; xx < kWidth; xx += 3) v.push_back(HeadlessWindowPixel(hwnd, xx, ClientOfCanvas(CPoint(0, cy)).y));
    return v;
  };
  const std::vector<COLORREF> before = line(yTarget);
  const int x = (BoundaryX(1, 0) + BoundaryX(1, 1)) / 2;
  E().OnLButtonDown(MK_LBUTTON, ClientOfCanvas(CPoint(x, r1.bottom - 1)));
  ASSERT_NE(nullptr, E().GetTables().GetDragRow());
  E().OnMouseMove(MK_LBUTTON, ClientOfCanvas(CPoint(x, yTarget)));
  EXPECT_NE(before, line(yTarget)) << "the dotted line stands in the row above";
  E().OnLButtonUp(0, ClientOfCanvas(CPoint(x, yTarget)));
  EXPECT_EQ(before, line(yTarget)) << "and is gone with the release";
  const LONG nText = Row(1)->CalcRowHeight(FALSE);
  EXPECT_EQ(nText, Row(1)->m_nHeight);
  EXPECT_EQ(nText, Row(1)->m_nMinHeight);
  EXPECT_MODEL_VALID(E());
}

TEST_F(TableMouseTest, ATableMoveShiftsEveryRowsBoundariesAndCellsAndUndoes) {
  MakeTable(3, 2);
  const std::vector<LONG> b0 = Bounds(0);
  const LONG nCellX = Row(1)->GetCell(2)->m_x;
  const std::vector<BYTE> before = Body();
  const CRect r0 = Canvas(Row(0));
  DragCanvas(CPoint(r0.left - 2, r0.top + 1), CPoint(r0.left + 38, r0.top + 1));
  const LONG d = Row(0)->m_pBoundaries[0] - b0[0];
  EXPECT_EQ(E().PixelsToHimetric(40), d);
  for (int r = 0; r < 2; ++r) {
    for (size_t k = 0; k < b0.size(); ++k) EXPECT_EQ(b0[k] + d, Bounds(r)[k]) << r << " " << k;
    EXPECT_EQ(Row(r)->m_pBoundaries[3], Row(r)->m_nWidth);
  }
  EXPECT_EQ(nCellX + d, Row(1)->GetCell(2)->m_x);
  ExpectUndoRedo(before);
}

TEST_F(TableMouseTest, TheFeedbackIsGoneOnceErasedAndAPressWithoutAMoveChangesNothing) {
  MakeTable(3, 2);
  const CRect r0 = Canvas(Row(0));
  const int y = (r0.top + r0.bottom) / 2;
  const int x = BoundaryX(0, 1) - 1;
  HWND hwnd = m_wnd->GetSafeHwnd();
  const auto column = [&](int cx) {
    std::vector<COLORREF> v;
    for (int yy = 0; yy < kHeight; yy += 3) v.push_back(HeadlessWindowPixel(hwnd, ClientOfCanvas(CPoint(cx, 0)).x, yy));
    return v;
  };
  const std::vector<COLORREF> at = column(x);
  const std::vector<COLORREF> right = column(x + 30);
  const std::vector<BYTE> before = Body();
  const int nUndo = E().GetUndo().GetCount();
  E().OnLButtonDown(MK_LBUTTON, ClientOfCanvas(CPoint(x, y)));
  ASSERT_NE(nullptr, E().GetTables().GetDragRow());
  EXPECT_NE(at, column(x)) << "the dotted line stands at the press";
  E().OnMouseMove(MK_LBUTTON, ClientOfCanvas(CPoint(x + 30, y)));
  EXPECT_EQ(at, column(x)) << "erased where it stood";
  EXPECT_NE(right, column(x + 30));
  E().OnMouseMove(MK_LBUTTON, ClientOfCanvas(CPoint(x, y)));
  EXPECT_EQ(right, column(x + 30));
  E().OnLButtonUp(0, ClientOfCanvas(CPoint(x, y)));
  EXPECT_EQ(before, Body()) << "released where it started";
  EXPECT_EQ(nUndo, E().GetUndo().GetCount()) << "nothing to undo";
}

// ---- Selections ----

TEST_F(TableMouseTest, ATextSelectionDraggedOutOfItsCellSelectsCellsAndBackInsideIsTextAgain) {
  MakeTable(3, 2);
  CTablePaibanArea* pCell = Row(0)->GetCell(0);
  E().SetCurrentArea(pCell);
  for (char c : std::string("abcd")) E().OnChar((BYTE)c, 1, 0);
  const CRect rc0 = Canvas(pCell);
  const CRect rc2 = Canvas(Row(1)->GetCell(2));
  const CPoint inside(rc0.left + 2, (rc0.top + rc0.bottom) / 2);
  E().OnLButtonDown(MK_LBUTTON, ClientOfCanvas(inside));
  E().OnMouseMove(MK_LBUTTON, ClientOfCanvas(CPoint(rc0.right - 3, inside.y)));
  ASSERT_GE(E().GetTyping().GetEditAnchor(), 0) << "a text selection in the cell";
  E().OnMouseMove(MK_LBUTTON, ClientOfCanvas(rc2.CenterPoint()));
  EXPECT_EQ(TABLE_DRAG_SELECT_FROM_TEXT, E().GetSelection().GetDragState().m_nHandle);
  E().OnMouseMove(MK_LBUTTON, ClientOfCanvas(CPoint(rc2.CenterPoint().x, rc2.CenterPoint().y + 1)));
  ASSERT_NE(nullptr, E().GetTables().GetSelectedTableRow());
  EXPECT_EQ((std::vector<std::string>{"0+3", "0+3"}), Selection());
  // Back into the cell: a text selection again.
  E().OnMouseMove(MK_LBUTTON, ClientOfCanvas(CPoint(rc0.right - 3, inside.y)));
  EXPECT_EQ(nullptr, E().GetTables().GetSelectedTableRow());
  EXPECT_EQ(nullptr, E().GetTables().GetDragRow());
  EXPECT_GE(E().GetTyping().GetEditAnchor(), 0);
  E().OnLButtonUp(0, ClientOfCanvas(CPoint(rc0.right - 3, inside.y)));
  EXPECT_EQ(pCell, E().GetCaret().GetCurArea());
  EXPECT_NE(E().GetTyping().GetEditAnchor(), pCell->m_nCaret) << "the text stays selected";
}

TEST_F(TableMouseTest, ShiftWithRightSelectsCellByCellAndRightLeavesTheSelection) {
  MakeTable(4, 2);
  E().SetCurrentArea(Row(0)->GetCell(1));
  KeyDown(VK_RIGHT, true);
  EXPECT_EQ((std::vector<std::string>{"1+1", "0+0"}), Selection());
  KeyDown(VK_RIGHT, true);
  EXPECT_EQ((std::vector<std::string>{"1+2", "0+0"}), Selection());
  KeyDown(VK_RIGHT, true);
  EXPECT_EQ((std::vector<std::string>{"1+3", "0+0"}), Selection());
  KeyDown(VK_DOWN, true);
  EXPECT_EQ((std::vector<std::string>{"1+3", "1+3"}), Selection());
  KeyDown(VK_RIGHT);
  EXPECT_EQ(nullptr, E().GetTables().GetSelectedTableRow()) << "a key without Shift drops the cell selection";
}

TEST_F(TableMouseTest, ArrowKeysGoFromCellToCellAndOutOfTheTable) {
  MakeTable(2, 2);
  // The first cell holds two lines: Down goes by lines inside it, then to the cell below.
  CTablePaibanArea* pFirst = Row(0)->GetCell(0);
  E().SetCurrentArea(pFirst);
  for (char c : std::string("x\ry")) E().OnChar((BYTE)c, 1, 0);
  ASSERT_EQ(2, pFirst->GetLineCount());
  pFirst->m_nCaret = 0;
  E().UpdateCaret();
  KeyDown(VK_DOWN);
  EXPECT_EQ(pFirst, E().GetCaret().GetCurArea()) << "the second line of the cell";
  KeyDown(VK_DOWN);
  EXPECT_EQ(Row(1)->GetCell(0), E().GetCaret().GetCurArea()) << "the cell below";
  KeyDown(VK_RIGHT);
  EXPECT_EQ(Row(1)->GetCell(1), E().GetCaret().GetCurArea()) << "an empty cell: Right goes to the next";
  KeyDown(VK_LEFT);
  EXPECT_EQ(Row(1)->GetCell(0), E().GetCaret().GetCurArea());
  KeyDown(VK_UP);
  EXPECT_EQ(pFirst, E().GetCaret().GetCurArea());
  // Right from the last cell of the last row leaves the table onto the line after it.
  E().SetCurrentArea(Row(1)->GetCell(1));
  KeyDown(VK_RIGHT);
  EXPECT_EQ(static_cast<CPaibanArea*>(&E()), E().GetCaret().GetCurArea());
  EXPECT_EQ(Row(1)->m_nAnchorLine + 1, E().LineFromPosition(E().m_nCaret));
}

// ---- Typing ----

TEST_F(TableMouseTest, EnterAtTheStartOfATableOnTheFirstLineOpensALineAboveIt) {
  MakeTable(2, 2, true);
  ASSERT_EQ(0, Row(0)->m_nAnchorLine);
  E().SetCurrentArea(Row(0)->GetCell(0));
  const std::string before = Text();
  E().OnChar(CHAR_ENTER, 1, 0);
  EXPECT_EQ("\r" + before, Text());
  EXPECT_EQ(1, Row(0)->m_nAnchorLine);
  EXPECT_EQ(static_cast<CPaibanArea*>(&E()), E().GetCaret().GetCurArea());
  EXPECT_EQ(0, E().m_nCaret) << "the caret on the new empty line";
  // Enter elsewhere in a cell is a paragraph of the cell.
  E().SetCurrentArea(Row(0)->GetCell(1));
  E().OnChar(CHAR_ENTER, 1, 0);
  EXPECT_EQ(2, Row(0)->GetCell(1)->GetLineCount());
}

TEST_F(TableMouseTest, ACellWithABiasHeadTakesNoTyping) {
  MakeTable(2, 2);
  CTablePaibanArea* pCell = Row(0)->GetCell(0);
  pCell->m_pBiasHead = new tagBiasHead;
  E().SetCurrentArea(pCell);
  const std::string before = std::string(pCell->m_strText.str());
  E().OnChar('a', 1, 0);
  EXPECT_EQ(before, std::string(pCell->m_strText.str()));
}

}  // namespace
}  // namespace tablemouse_test
