// The table menu's commands on small tables in an editor engine, dialogs scripted: inserting a
// table (nested in a cell too), rows and columns, deleting them, merging and splitting cells,
// the diagonal head and the table's properties. Every change is undone and redone back to the
// same stored bytes; each test ends with the model's rules and a save and load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/itemdescr.h"
#include "engine/pelmoratables.h"
#include "engine/undo.h"
#include "model/numberingcounter.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/tablepagerecords.h"
#include "platform/core/msgbox.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/area_body_util.h"

namespace tablecommands_test {
namespace {

class TableCommandsTest : public mousetest::MouseTest {
 protected:
  void TearDown() override {
    if (m_engine) ExpectRoundTrip();
    MouseTest::TearDown();
  }

  std::vector<BYTE> Body() { return areatest::SaveBody(E()); }
  std::string Text() { return std::string(E().m_strText.str()); }
  CTable* Row(int r) { return AsTable(E().GetTableRow(r)); }
  int RowCount() {
    int n = 0;
    while (E().GetTableRow(n) != nullptr) ++n;
    return n;
  }
  std::vector<LONG> Widths(const CTable* pRow) {
    std::vector<LONG> w;
    for (int i = 0; i < pRow->m_nCellCount; ++i) w.push_back(pRow->m_pBoundaries[i + 1] - pRow->m_pBoundaries[i]);
    return w;
  }
  // Gives the first nRows rows of a three-column table columns of 10, 30 and 20 mm, laid out.
  void MakeColumns10_30_20(int nRows) {
    for (int r = 0; r < nRows; ++r) {
      CTable* p = Row(r);
      const LONG x = Left(p);
      p->MoveColumnBoundary(p->m_pBoundaries[1], x + 1000);
      p->MoveColumnBoundary(p->m_pBoundaries[2], x + 4000);
      p->MoveColumnBoundary(p->m_pBoundaries[3], x + 6000);
    }
    E().LayoutLines(-1000000, 0);
  }
  std::vector<int> Spans(const CTable* pRow) {
    std::vector<int> s;
    for (int i = 0; i < pRow->m_nCellCount; ++i) s.push_back(pRow->GetCellRowSpan(i));
    return s;
  }

  // A table of nColumns x nRows after "ab" through the insert command, laid out.
  void MakeTable(int nColumns, int nRows) {
    SetText("ab\r");
    E().m_nCaret = 2;
    m_dialogs.insertTable = [=](int& c, int& r) {
      c = nColumns;
      r = nRows;
      return TRUE;
    };
    E().OnInsertTable();
    ASSERT_EQ(nRows, RowCount());
    E().LayoutLines(-1000000, 0);
  }
  // Columns nFirst .. nFirst + nCount - 1 selected in rows r1 .. r2; the selected table is r1.
  void Select(int r1, int r2, int nFirst, int nCount) {
    for (int r = r1; r <= r2; ++r) {
      Row(r)->m_nSelFirst = (BYTE)nFirst;
      Row(r)->m_nSelCount = (BYTE)nCount;
    }
    E().GetTables().SetSelectedTableRow(Row(r1));
  }
  void CaretIn(int r, int c) {
    E().ClearTableSelection();
    E().SetCurrentArea(Row(r)->GetCell(c));
  }
  // The offset of the first byte that differs, -1 when the two are equal.
  static long FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i]) return (long)i;
    return a.size() == b.size() ? -1 : (long)std::min(a.size(), b.size());
  }
  // Undo gives back the bytes before, redo the bytes after.
  void ExpectUndoRedo(const std::vector<BYTE>& before) {
    const std::vector<BYTE> after = Body();
    EXPECT_NE(before, after);
    E().UndoLastGroup();
    EXPECT_EQ(-1, FirstDifference(before, Body())) << "undo";
    EXPECT_MODEL_VALID(E());
    E().RedoNextGroup();
    EXPECT_EQ(-1, FirstDifference(after, Body())) << "redo";
  }
  // The row's left edge in the document.
  static LONG Left(const CTable* p) {
    CRect rc;
    p->GetRect(rc);
    return rc.left;
  }

  // The body saved, loaded into a new engine and saved again gives the same bytes.
  void ExpectRoundTrip() {
    E().ClearTableSelection();
    const std::vector<BYTE> saved = Body();
    enginetest::CCountingEngine other(nullptr, kWidth, kHeight);
    auto* pFont = new CFontDescr;
    pFont->m_lf.lfCharSet = 134;
    pFont->m_nSize = 210;
    other.GetStyles().Fonts().Add(pFont);
    other.GetStyles().Paras().Add(new CParaDescr);
    // The body's format words point into the style tables: the other engine has the same.
    for (int i = 1; i < E().GetStyles().Paras().GetSize(); ++i)
      other.GetStyles().Paras().Add(new CParaDescr(*E().GetStyles().Paras()[i]));
    for (int i = 0; i < E().GetStyles().Items().GetSize(); ++i)
      other.GetStyles().Items().Add(new CItemDescr(*E().GetStyles().Items()[i]));
    other.InitAfterInsert(nullptr);
    CMemFile f;
    f.Write(saved.data(), (UINT)saved.size());
    f.SeekToBegin();
    other.Load(&f);
    // The text and every table row store what they stored.
    EXPECT_EQ(Text(), std::string(other.m_strText.str()));
    for (int r = 0; E().GetTableRow(r) != nullptr; ++r) {
      ASSERT_NE(nullptr, other.GetTableRow(r));
      EXPECT_EQ(-1, FirstDifference(areatest::SaveBody(*E().GetTableRow(r)), areatest::SaveBody(*other.GetTableRow(r))))
          << r;
    }
    EXPECT_MODEL_VALID(other);
  }

  enginetest::ScriptedDialogs m_dialogs;
  CMessageBoxRecorder m_boxes;
};

// ---- Inserting a table ----

TEST_F(TableCommandsTest, A2x5TableGoesInAtTheCaretWithTheCaretInItsFirstCellAndOneUndoTakesItOut) {
  SetText("ab\r");
  E().m_nCaret = 1;
  const std::vector<BYTE> before = Body();
  int nShownColumns = 0;
  int nShownRows = 0;
  m_dialogs.insertTable = [&](int& c, int& r) {
    nShownColumns = c;
    nShownRows = r;
    return TRUE;  // the dialog's defaults: 5 columns, 2 rows
  };
  E().OnInsertTable();
  EXPECT_EQ(5, nShownColumns);
  EXPECT_EQ(2, nShownRows);
  EXPECT_EQ("a\r \r \rb\r", Text());
  ASSERT_EQ(2, RowCount());
  EXPECT_EQ(5, Row(0)->m_nCellCount);
  EXPECT_EQ(5, Row(1)->m_nCellCount);
  EXPECT_EQ(Row(0)->GetCell(0), E().GetCaret().GetCurArea());
  ExpectUndoRedo(before);
  E().UndoLastGroup();
  EXPECT_EQ("ab\r", Text());
  EXPECT_EQ(0, RowCount());
}

TEST_F(TableCommandsTest, ATableInsertedInACellNestsAndACancelledOrTooSmallTableInsertsNothing) {
  MakeTable(2, 2);
  CaretIn(0, 1);
  CTablePaibanArea* pCell = Row(0)->GetCell(1);
  m_dialogs.insertTable = [](int& c, int& r) {
    c = 2;
    r = 3;
    return TRUE;
  };
  E().OnInsertTable();
  ASSERT_NE(nullptr, AsTable(pCell->GetTableRow(2)));
  EXPECT_EQ(nullptr, pCell->GetTableRow(3));
  EXPECT_EQ(AsTable(pCell->GetTableRow(0))->GetCell(0), E().GetCaret().GetCurArea());
  EXPECT_EQ(2, RowCount()) << "the outer table keeps its rows";

  const std::vector<BYTE> before = Body();
  m_dialogs.insertTable = [](int&, int&) { return FALSE; };
  E().OnInsertTable();
  m_dialogs.insertTable = [](int& c, int& r) {
    c = 1;
    r = 1;
    return TRUE;
  };
  E().OnInsertTable();
  EXPECT_EQ(before, Body());
}

// The body's lines as "text=label|" ("text|" without a label). The label is the one the
// drawing builds, and the one the layout's running counter builds going down the lines, and the
// one counted back without the counter: the test fails where they differ.
std::string NumberedLines(CPelmora& e) {
  std::string s;
  CNumberingCounter counter(e);
  for (int l = 0; l < e.GetLineCount(); ++l) {
    int nStart = 0, nEnd = 0;
    e.GetLineTextRange(l, nStart, nEnd);
    s += std::string(e.m_strText.str()).substr((size_t)nStart, (size_t)(nEnd - nStart));
    CString drawn, running, back;
    int nOffset = 0;
    CSize size;
    const BOOL bDrawn = e.BuildNumberingLabel(l, drawn, nOffset, size);
    EXPECT_EQ(bDrawn, e.BuildNumberingLabel(l, running, nOffset, size, &counter)) << "line " << l;
    EXPECT_EQ(bDrawn, e.BuildNumberingLabel(l, back, nOffset, size, nullptr)) << "line " << l;
    EXPECT_EQ(drawn.str(), running.str()) << "line " << l;
    EXPECT_EQ(drawn.str(), back.str()) << "line " << l;
    if (bDrawn) s += "=" + std::string(drawn.str());
    s += "|";
  }
  return s;
}

// A numbered list of five items with a table of four rows inserted after its third: the
// table's rows are no items, and the items after the table go on at 4.
TEST_F(TableCommandsTest, ANumberedListGoesOnAfterATableInsertedInIt) {
  SetText("a\rb\rc\rd\re\r");
  CItemDescr item;
  item.m_nKind = ITEM_KIND_NUMBER;
  item.m_strText = "%0%.";
  E().GetStyles().Items().Add(new CItemDescr(item));
  E().m_arrRunFormat[0] = PARA_FORMAT_ITEM_BASE;
  E().LayoutLines(-1000000, 0);
  // Each label is the number and the full-width space that follows it.
  ASSERT_EQ("a=1.　|b=2.　|c=3.　|d=4.　|e=5.　|", NumberedLines(E()));
  E().m_nCaret = 5;  // after "c"
  m_dialogs.insertTable = [](int& c, int& r) {
    c = 3;
    r = 4;
    return TRUE;
  };
  E().OnInsertTable();
  ASSERT_EQ(4, RowCount());
  E().LayoutLines(-1000000, 0);
  EXPECT_EQ("a=1.　|b=2.　|c=3.　| | | | |=4.　|d=5.　|e=6.　|", NumberedLines(E()));
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "numbered_list_table");
}

// ---- Rows ----

TEST_F(TableCommandsTest, ARowInsertedBelowWithoutASelectionCopiesTheCurrentRowsLayoutAndIsSelected) {
  MakeTable(3, 2);
  // Row 0 gets its own column widths: its first boundary moves right by 10 mm.
  Row(0)->MoveColumnBoundary(Row(0)->m_pBoundaries[1], Left(Row(0)) + Row(0)->m_pBoundaries[1] + 1000);
  E().LayoutLines(-1000000, 0);
  CaretIn(0, 1);
  const std::vector<BYTE> before = Body();
  const std::vector<LONG> widths = Widths(Row(0));
  E().InsertTableRows(FALSE);
  ASSERT_EQ(3, RowCount());
  EXPECT_EQ(widths, Widths(Row(1)));
  EXPECT_NE(widths, Widths(Row(2)));
  EXPECT_EQ(Row(1), E().GetTables().GetSelectedTableRow());
  EXPECT_EQ(0, Row(1)->m_nSelFirst);
  EXPECT_EQ(3, Row(1)->m_nSelCount);
  EXPECT_EQ(Row(1)->GetCell(0), E().GetCaret().GetCurArea());
  ExpectUndoRedo(before);
  E().UndoLastGroup();
  EXPECT_EQ(Row(0)->GetCell(1), E().GetCaret().GetCurArea()) << "undo puts the caret back into its cell";
}

TEST_F(TableCommandsTest, RowsInsertedAboveASelectionAreAsManyAsItsRowsAndDeletingRowsTakesTheSelectedOnes) {
  MakeTable(2, 3);
  CaretIn(1, 0);
  Select(1, 2, 0, 1);
  const std::vector<BYTE> before = Body();
  E().InsertTableRows(TRUE);
  ASSERT_EQ(5, RowCount());
  EXPECT_EQ(Row(1), E().GetTables().GetSelectedTableRow());
  EXPECT_EQ(2, Row(1)->m_nSelCount);
  EXPECT_EQ(2, Row(2)->m_nSelCount);
  EXPECT_EQ(0, Row(3)->m_nSelCount) << "the rows selected before lose their selection";
  ExpectUndoRedo(before);

  // The two new rows are selected: deleting rows takes them out again.
  const std::vector<BYTE> withNewRows = Body();
  CaretIn(1, 0);
  Select(1, 2, 0, 2);
  E().DeleteTableRows();
  EXPECT_EQ(3, RowCount());
  EXPECT_EQ(nullptr, E().GetTables().GetSelectedTableRow());
  EXPECT_EQ(before, Body());
  E().UndoLastGroup();
  EXPECT_EQ(5, RowCount());
  EXPECT_EQ(Row(1)->GetCell(0), E().GetCaret().GetCurArea());
}

// ---- Columns ----

TEST_F(TableCommandsTest, TwoColumnsInsertedLeftOfTwoSelectedColumnsTakeTheirAverageWidth) {
  MakeTable(3, 2);
  // A table narrower than its area, with columns of 10, 30 and 20 mm.
  MakeColumns10_30_20(2);
  ASSERT_EQ((std::vector<LONG>{1000, 3000, 2000}), Widths(Row(0)));
  CaretIn(0, 0);
  Select(0, 1, 0, 2);
  const std::vector<BYTE> before = Body();
  E().InsertTableColumn(TRUE);
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ((std::vector<LONG>{2000, 2000, 1000, 3000, 2000}), Widths(Row(r))) << r;
    EXPECT_EQ(0, Row(r)->m_nSelFirst);
    EXPECT_EQ(2, Row(r)->m_nSelCount) << "the selection names the new columns";
  }
  EXPECT_EQ(Row(0)->GetCell(0), E().GetCaret().GetCurArea());
  ExpectUndoRedo(before);
}

// A row inserted below is the cell selection; a column inserted then goes in after the selected
// cells in every row, so the columns of all rows still line up.
TEST_F(TableCommandsTest, AColumnInsertedAfterARowWasInsertedGoesInAtTheSamePlaceInEveryRow) {
  MakeTable(3, 2);
  // Columns of 10, 30 and 20 mm, so that a column put in at different places shows.
  MakeColumns10_30_20(2);
  CaretIn(0, 1);
  E().InsertTableRows(FALSE);
  ASSERT_EQ(3, RowCount());
  ASSERT_EQ(Row(1), E().GetTables().GetSelectedTableRow());
  const std::vector<LONG> widths = Widths(Row(0));
  E().InsertTableColumn(FALSE);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Widths(Row(0)), Widths(Row(r))) << r;
    EXPECT_EQ(Row(0)->m_nSelFirst, Row(r)->m_nSelFirst) << r;
    EXPECT_EQ(Row(0)->m_nSelCount, Row(r)->m_nSelCount) << r;
  }
  // The three selected columns are followed by three new ones of their average width.
  EXPECT_EQ(6, Row(0)->m_nCellCount);
  EXPECT_EQ(3, Row(0)->m_nSelFirst);
  EXPECT_EQ(3, Row(0)->m_nSelCount);
  EXPECT_MODEL_VALID(E());
  // Undo gives every row its three columns back (the rows' objects may be listed in another
  // order than before, so the stored bytes are not compared).
  const std::vector<LONG> wider = Widths(Row(0));
  E().UndoLastGroup();
  for (int r = 0; r < 3; ++r) EXPECT_EQ(widths, Widths(Row(r))) << r;
  EXPECT_MODEL_VALID(E());
  E().RedoNextGroup();
  for (int r = 0; r < 3; ++r) EXPECT_EQ(wider, Widths(Row(r))) << r;
}

TEST_F(TableCommandsTest, InATableAsWideAsItsAreaTheColumnsShrinkProportionallyNoneBelow5mm) {
  MakeTable(16, 2);
  CRect rcLine;
  E().GetLineRect(Row(0)->m_nAnchorLine, rcLine);
  const LONG nAreaWidth = rcLine.Width();
  ASSERT_EQ(nAreaWidth, Row(0)->m_nWidth) << "a new table fills its line";
  CaretIn(0, 0);
  Select(0, 1, 0, 16);
  const std::vector<BYTE> before = Body();
  E().InsertTableColumn(FALSE);
  const LONG nMax = nAreaWidth / 500;
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(std::min<LONG>(32, nMax), Row(r)->m_nCellCount);
    for (LONG w : Widths(Row(r))) EXPECT_GE(w, 500);
    EXPECT_LE(Row(r)->m_nWidth, std::max<LONG>(nAreaWidth, 500 * Row(r)->m_nCellCount));
  }
  ExpectUndoRedo(before);
}

TEST_F(TableCommandsTest, DeletingEveryColumnOfARowKeepsOneAndNarrowsTheRow) {
  MakeTable(4, 2);
  CaretIn(0, 2);
  Select(0, 0, 0, 4);
  const std::vector<BYTE> before = Body();
  const LONG nLastWidth = Widths(Row(0)).back();
  E().DeleteTableColumns();
  for (int r = 0; r < 2; ++r) {
    ASSERT_EQ(1, Row(r)->m_nCellCount) << r;
    EXPECT_EQ(nLastWidth, Row(r)->m_nWidth);
    EXPECT_EQ(0, Row(r)->m_pBoundaries[0]);
  }
  EXPECT_EQ(Row(0)->GetCell(0), E().GetCaret().GetCurArea());
  EXPECT_EQ(nullptr, E().GetTables().GetSelectedTableRow());
  ExpectUndoRedo(before);
}

TEST_F(TableCommandsTest, DeletingAColumnFromALowerRowIsUndoneInTheRowsAboveToo) {
  MakeTable(3, 3);
  Row(0)->GetCell(1)->SetCellText("above");
  CaretIn(2, 1);
  const std::vector<BYTE> before = Body();
  E().DeleteTableColumns();
  for (int r = 0; r < 3; ++r) EXPECT_EQ(2, Row(r)->m_nCellCount) << r;
  EXPECT_EQ(Row(2)->GetCell(1), E().GetCaret().GetCurArea());
  ExpectUndoRedo(before);
  E().UndoLastGroup();
  EXPECT_EQ("above\r", std::string(Row(0)->GetCell(1)->m_strText.str()));
}

// A column deleted beside a merged cell that reaches over it narrows that cell by the column's
// width: the merged cell and its text stay, and the rows keep lining up.
TEST_F(TableCommandsTest, DeletingAColumnThatAMergedCellSpansNarrowsTheMergedCellAndKeepsItsText) {
  MakeTable(3, 2);
  CaretIn(0, 0);
  Select(0, 0, 0, 2);
  E().MergeCells();
  ASSERT_EQ(2, Row(0)->m_nCellCount);
  Row(0)->GetCell(0)->SetCellText("merged");
  const std::vector<LONG> widths = Widths(Row(1));
  CaretIn(1, 1);
  const std::vector<BYTE> before = Body();
  E().DeleteTableColumns();
  ASSERT_EQ(2, Row(1)->m_nCellCount);
  ASSERT_EQ(2, Row(0)->m_nCellCount);
  EXPECT_EQ((std::vector<LONG>{widths[0], widths[2]}), Widths(Row(1)));
  EXPECT_EQ(Widths(Row(1)), Widths(Row(0)));
  EXPECT_EQ(Row(1)->m_nWidth, Row(0)->m_nWidth);
  EXPECT_EQ("merged\r", std::string(Row(0)->GetCell(0)->m_strText.str()));
  EXPECT_MODEL_VALID(E());
  ExpectUndoRedo(before);
}

// ---- Merging ----

TEST_F(TableCommandsTest, MergingCellsOfDifferentRangesOrASingleCellShowsWhyAndChangesNothing) {
  struct Case {
    const char* name;
    int r2;
    int nFirst2;  // selection of the second row
    int nCount2;
    int nCount1;  // selection count of the first row (from column 0)
    const char* message;
  };
  const Case cases[] = {
      {"different ranges", 1, 1, 1, 1, "所选单元格不能合并！"},
      {"one cell", 0, 0, 0, 1, "请选择两个以上表元进行合并！"},
  };
  MakeTable(3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaretIn(0, 0);
    Select(0, 0, 0, c.nCount1);
    if (c.r2 > 0) {
      Row(1)->m_nSelFirst = (BYTE)c.nFirst2;
      Row(1)->m_nSelCount = (BYTE)c.nCount2;
    }
    int nFirst = -1;
    int nLast = -1;
    EXPECT_FALSE(E().CheckMergeCells(nFirst, nLast, FALSE));
    EXPECT_EQ(0u, m_boxes.Count()) << "the update handler's check shows nothing";
    const std::vector<BYTE> before = Body();
    const int nRecords = (int)E().GetUndo().GetCount();
    E().MergeCells();
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(c.message, m_boxes.Last().text);
    EXPECT_EQ(before, Body());
    EXPECT_EQ(nRecords, (int)E().GetUndo().GetCount());
    m_boxes.Clear();
  }
}

TEST_F(TableCommandsTest, ThreeFullySelectedRowsCollapseIntoOneRowOfTheSummedHeight) {
  MakeTable(3, 3);
  Row(1)->GetCell(1)->SetCellText("x");
  Row(1)->RelayoutCell(1);
  E().LayoutLines(-1000000, 0);
  int nSum = 0;
  for (int r = 0; r < 3; ++r) nSum += E().GetLineHeight(Row(r)->m_nAnchorLine);
  CaretIn(0, 0);
  Select(0, 2, 0, 3);
  int nFirst = -1;
  int nLast = -1;
  ASSERT_TRUE(E().CheckMergeCells(nFirst, nLast, FALSE));
  EXPECT_EQ(Row(0)->m_nAnchorLine, nFirst);
  EXPECT_EQ(Row(2)->m_nAnchorLine, nLast);
  const std::vector<BYTE> before = Body();
  E().MergeCells();
  ASSERT_EQ(1, RowCount());
  EXPECT_EQ(1, Row(0)->m_nCellCount);
  EXPECT_EQ(0, Row(0)->GetCellRowSpan(0));
  EXPECT_EQ(nSum, Row(0)->m_nHeight);
  EXPECT_EQ("ab\r \r\r", Text());
  EXPECT_EQ(Row(0)->GetCell(0), E().GetCaret().GetCurArea());
  ExpectUndoRedo(before);
}

TEST_F(TableCommandsTest, CellsOfTwoRowsMergeIntoOneCellSpanningBothRows) {
  MakeTable(3, 2);
  Row(1)->GetCell(2)->SetCellText("gone");
  CaretIn(0, 1);
  Select(0, 1, 1, 2);
  const std::vector<BYTE> before = Body();
  E().MergeCells();
  ASSERT_EQ(2, RowCount());
  EXPECT_EQ((std::vector<int>{0, 1}), Spans(Row(0)));
  EXPECT_EQ((std::vector<int>{0, -2}), Spans(Row(1)));
  EXPECT_EQ("\r", std::string(Row(1)->GetCell(1)->m_strText.str())) << "covered cells lose their text";
  EXPECT_EQ(Row(0)->m_pBoundaries[2], Row(0)->m_pBoundaries[Row(0)->m_nCellCount]);
  ExpectUndoRedo(before);
}

// ---- Splitting ----

TEST_F(TableCommandsTest, ACellSplitInto2RowsAnd3ColumnsInsertsARowThatTheOtherColumnsSpan) {
  MakeTable(3, 2);
  CaretIn(0, 1);
  EXPECT_TRUE(E().CanSplitCells()) << "the caret in a cell without a selection";
  const std::vector<BYTE> before = Body();
  int nToldRows = 0;
  m_dialogs.splitCell = [&](int nSpan, int& c, int& r) {
    nToldRows = nSpan;
    c = 3;
    r = 2;
    return TRUE;
  };
  E().SplitCells();
  EXPECT_EQ(1, nToldRows);
  ASSERT_EQ(3, RowCount());
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 1}), Spans(Row(0)));
  EXPECT_EQ((std::vector<int>{-2, 0, 0, 0, -2}), Spans(Row(1)));
  EXPECT_EQ((std::vector<int>{0, 0, 0}), Spans(Row(2)));
  EXPECT_EQ(Widths(Row(0)), Widths(Row(1)));
  EXPECT_EQ(Row(0), E().GetTables().GetSelectedTableRow());
  EXPECT_EQ(1, Row(0)->m_nSelFirst);
  EXPECT_EQ(3, Row(0)->m_nSelCount);
  ExpectUndoRedo(before);
}

TEST_F(TableCommandsTest, ASpanningCellSplitsOnlyIntoADivisorOfItsRows) {
  MakeTable(2, 3);
  CaretIn(0, 0);
  Select(0, 2, 0, 1);
  E().MergeCells();
  ASSERT_EQ((std::vector<int>{2, 0}), Spans(Row(0)));
  const std::vector<BYTE> merged = Body();
  const int nRecords = (int)E().GetUndo().GetCount();
  // Three rows cannot become two: nothing changes and nothing is recorded.
  m_dialogs.splitCell = [](int nSpan, int& c, int& r) {
    EXPECT_EQ(3, nSpan);
    c = 1;
    r = 2;
    return TRUE;
  };
  E().SplitCells();
  EXPECT_EQ(merged, Body());
  EXPECT_EQ(nRecords, (int)E().GetUndo().GetCount());
  // Three rows into three: each row has its own cell again.
  m_dialogs.splitCell = [](int, int& c, int& r) {
    c = 1;
    r = 3;
    return TRUE;
  };
  E().SplitCells();
  for (int r = 0; r < 3; ++r) EXPECT_EQ((std::vector<int>{0, 0}), Spans(Row(r))) << r;
  ExpectUndoRedo(merged);
}

TEST_F(TableCommandsTest, TheQueriesFollowTheCaretAndTheSelection) {
  MakeTable(3, 3);
  E().SetCurrentArea(&E());
  E().GetCaret().MoveCaretOffTable();
  EXPECT_FALSE(E().CanSplitCells()) << "the caret in the body";
  EXPECT_FALSE(E().IsInTableCell());
  EXPECT_EQ(nullptr, E().GetSingleSelectedCell());
  CaretIn(1, 2);
  EXPECT_TRUE(E().IsInTableCell());
  EXPECT_EQ(Row(1), E().GetCurrentTable());
  EXPECT_EQ(Row(1)->GetCell(2), E().GetSingleSelectedCell());
  int nFirst = 0;
  int nLast = 0;
  EXPECT_FALSE(E().GetSelectedRowRange(nFirst, nLast));
  EXPECT_EQ(-1, nFirst);
  Select(1, 2, 1, 1);
  EXPECT_EQ(Row(0), E().GetCurrentTable()) << "the first row of the selected table";
  EXPECT_EQ(nullptr, E().GetSingleSelectedCell()) << "a cell of two rows";
  ASSERT_TRUE(E().GetSelectedRowRange(nFirst, nLast));
  EXPECT_EQ(Row(1)->m_nAnchorLine, nFirst);
  EXPECT_EQ(Row(2)->m_nAnchorLine, nLast);
  EXPECT_FALSE(E().CanSplitCells()) << "two rows of uncovered cells";
  E().DropTableSelection();
  EXPECT_EQ(nullptr, E().GetTables().GetSelectedTableRow());
  EXPECT_EQ(0, Row(2)->m_nSelCount);
}

// ---- Diagonal head and properties ----

TEST_F(TableCommandsTest, TheDiagonalHeadAndThePropertiesAreUndoable) {
  MakeTable(2, 2);
  Row(0)->GetCell(0)->SetCellText("text");
  CaretIn(0, 0);
  const std::vector<BYTE> before = Body();
  m_dialogs.biasHead = [](BOOL& bOn, tagBiasHead& head) {
    EXPECT_FALSE(bOn);
    bOn = TRUE;
    head.m_nKind = 1;
    head.m_strText[0] = "a";
    return TRUE;
  };
  E().OnBiasHead();
  ASSERT_NE(nullptr, Row(0)->GetCell(0)->m_pBiasHead);
  EXPECT_EQ("\r", std::string(Row(0)->GetCell(0)->m_strText.str())) << "the head replaces the text";
  ExpectUndoRedo(before);
  E().UndoLastGroup();
  EXPECT_EQ("text\r", std::string(Row(0)->GetCell(0)->m_strText.str()));
  EXPECT_EQ(nullptr, Row(0)->GetCell(0)->m_pBiasHead);

  CaretIn(0, 0);
  m_dialogs.propertySheet = [](CDrawObject* pObject, CWnd*, CWnd** ppSheet) {
    *ppSheet = nullptr;
    AsTable(pObject)->GetCell(1)->m_fill.m_crColor = 0xFF00FF00;
    return (int)IDOK;
  };
  const std::vector<BYTE> plain = Body();
  E().OnTableProperties();
  ExpectUndoRedo(plain);
}

// ---- The property pages' exchange with the rows ----

// Pages as the sheet hands them to the row: windows that carry the page's record.
struct CFramePage : CObject, CTableFramePageRecord {};
struct CAlignPage : CObject, CTableAlignPageRecord {};

TEST_F(TableCommandsTest, ADottedOuterFrameOnABlockSetsTheNeighbourRowsLinesWhereTheEdgesLineUp) {
  MakeTable(4, 4);
  // The last row's columns do not line up with the block: its second boundary moved by 5 mm.
  Row(3)->MoveColumnBoundary(Row(3)->m_pBoundaries[1], Left(Row(3)) + Row(3)->m_pBoundaries[1] + 500);
  E().LayoutLines(-1000000, 0);
  Select(1, 2, 1, 2);
  CFramePage page;
  Row(1)->GetPropertyData(0, static_cast<CObject*>(&page));
  EXPECT_TRUE(page.m_bInnerHorz);
  EXPECT_TRUE(page.m_bInnerVert);
  tagCellBorder dotted;
  dotted.m_nDash = 2;
  for (int k = CTableFramePageRecord::LEFT; k <= CTableFramePageRecord::BOTTOM; ++k) page.m_border[k] = dotted;
  const tagCellBorder plain;
  ASSERT_TRUE(Row(1)->SetPropertyData(0, static_cast<CObject*>(&page)));
  const auto bottom = [&](int r, int c) { return Row(r)->GetCell(c)->m_border[CTablePaibanArea::BORDER_BOTTOM].m_nDash; };
  const auto top = [&](int r, int c) { return Row(r)->GetCell(c)->m_border[CTablePaibanArea::BORDER_TOP].m_nDash; };
  const auto left = [&](int r, int c) { return Row(r)->GetCell(c)->m_border[CTablePaibanArea::BORDER_LEFT].m_nDash; };
  const auto right = [&](int r, int c) { return Row(r)->GetCell(c)->m_border[CTablePaibanArea::BORDER_RIGHT].m_nDash; };
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(2u, top(1, c)) << c;
    EXPECT_EQ(2u, bottom(2, c)) << c;
    EXPECT_EQ(2u, bottom(0, c)) << "the row above lines up: its bottom line under the block " << c;
    EXPECT_EQ(0u, top(3, c)) << "the row below does not line up " << c;
    EXPECT_EQ(0u, bottom(1, c)) << "inside the block the inner line stays " << c;
  }
  EXPECT_EQ(0u, bottom(0, 0));
  EXPECT_EQ(0u, bottom(0, 3));
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(2u, left(r, 1)) << r;
    EXPECT_EQ(2u, right(r, 0)) << "the neighbour shares the left edge " << r;
    EXPECT_EQ(2u, right(r, 2)) << r;
    EXPECT_EQ(2u, left(r, 3)) << r;
    EXPECT_EQ(0u, right(r, 1)) << r;
  }
  // Read back, the page shows the frame.
  CFramePage again;
  Row(1)->GetPropertyData(0, static_cast<CObject*>(&again));
  EXPECT_TRUE(again.m_border[CTableFramePageRecord::LEFT].IsEqual(dotted));
  EXPECT_TRUE(again.m_border[CTableFramePageRecord::BOTTOM].IsEqual(dotted));
  EXPECT_TRUE(again.m_border[CTableFramePageRecord::INNER_HORZ].IsEqual(plain));
}

TEST_F(TableCommandsTest, OneCellsFrameReachesItsNeighboursAndTheRowsAroundIt) {
  MakeTable(3, 3);
  CaretIn(1, 1);
  CFramePage page;
  Row(1)->GetPropertyData(0, static_cast<CObject*>(&page));
  EXPECT_FALSE(page.m_bInnerHorz);
  EXPECT_FALSE(page.m_bInnerVert);
  tagCellBorder thick;
  thick.m_nWidth = 100;
  for (int k = CTableFramePageRecord::LEFT; k <= CTableFramePageRecord::BOTTOM; ++k) page.m_border[k] = thick;
  Row(1)->SetPropertyData(0, static_cast<CObject*>(&page));
  EXPECT_EQ(100u, Row(1)->GetCell(1)->m_border[CTablePaibanArea::BORDER_TOP].m_nWidth);
  EXPECT_EQ(100u, Row(0)->GetCell(1)->m_border[CTablePaibanArea::BORDER_BOTTOM].m_nWidth);
  EXPECT_EQ(100u, Row(2)->GetCell(1)->m_border[CTablePaibanArea::BORDER_TOP].m_nWidth);
  EXPECT_EQ(100u, Row(1)->GetCell(0)->m_border[CTablePaibanArea::BORDER_RIGHT].m_nWidth);
  EXPECT_EQ(100u, Row(1)->GetCell(2)->m_border[CTablePaibanArea::BORDER_LEFT].m_nWidth);
  EXPECT_EQ(25u, Row(0)->GetCell(0)->m_border[CTablePaibanArea::BORDER_BOTTOM].m_nWidth);
}

TEST_F(TableCommandsTest, AlignmentKeepsEveryParagraphOfTheCellAndANumberedCellOnlyTakesTheVertical) {
  MakeTable(2, 1);
  CaretIn(0, 0);
  for (char c : std::string("a\rb\rc")) E().OnChar((BYTE)c, 1, 0);
  CTablePaibanArea* pCell = Row(0)->GetCell(0);
  ASSERT_EQ("a\rb\rc\r", std::string(pCell->m_strText.str()));
  // Three paragraphs of three formats: indents of 0, 5 and 10 mm.
  pCell->m_arrRunFormat.RemoveAll();
  pCell->m_arrRunEnd.RemoveAll();
  for (int i = 0; i < 3; ++i) {
    CParaDescr para;
    para.m_nLeftIndent = (SHORT)(500 * i);
    pCell->m_arrRunFormat.Add((WORD)E().FindOrAddParaDescr(para));
    pCell->m_arrRunEnd.Add((LONG)(2 * i + 2));
  }
  const auto format = [&](int nPos) { return E().GetParaDescr(pCell->GetParaFormatWord(pCell->ParagraphFromPosition(nPos))); };
  CAlignPage page;
  Row(0)->GetPropertyData(2, static_cast<CObject*>(&page));
  EXPECT_NE(1, page.m_nHorz);
  page.m_nHorz = 1;  // 居中
  page.m_nVert = 2;  // 靠下
  Row(0)->SetPropertyData(2, static_cast<CObject*>(&page));
  for (int i = 0; i < 3; ++i) {
    CParaDescr* pPara = format(2 * i);
    ASSERT_NE(nullptr, pPara) << i;
    EXPECT_EQ(1, pPara->m_nAlign) << i;
    EXPECT_EQ(500 * i, pPara->m_nLeftIndent) << "each paragraph keeps its own format " << i;
  }
  EXPECT_EQ(2, pCell->m_nCellVAlign);
  EXPECT_EQ("a\rb\rc\r", std::string(pCell->m_strText.str()));
  CAlignPage back;
  Row(0)->GetPropertyData(2, static_cast<CObject*>(&back));
  EXPECT_EQ(1, back.m_nHorz);
  EXPECT_EQ(2, back.m_nVert);

  // A cell whose first paragraph is numbered keeps its paragraph formats.
  CTablePaibanArea* pOther = Row(0)->GetCell(1);
  auto* pItem = new CItemDescr;
  E().GetStyles().Items().Add(pItem);
  pOther->m_arrRunFormat.SetAt(0, (WORD)(30000 + E().GetStyles().Items().GetSize() - 1));
  const WORD nWord = pOther->GetParaFormatWord(0);
  E().SetCurrentArea(pOther);
  page.m_nHorz = 2;
  page.m_nVert = 1;
  Row(0)->SetPropertyData(2, static_cast<CObject*>(&page));
  EXPECT_EQ(nWord, pOther->GetParaFormatWord(0));
  EXPECT_EQ(1, pOther->m_nCellVAlign);
}

TEST_F(TableCommandsTest, TheFontCommandOnACellWithABiasHeadSetsTheHeadsFontAndUndoes) {
  MakeTable(2, 2);
  CaretIn(0, 0);
  Row(0)->GetCell(0)->m_pBiasHead = new tagBiasHead;
  Row(0)->GetCell(0)->m_pBiasHead->m_font.m_nSize = 180;
  const std::vector<BYTE> before = Body();
  const std::string text = Text();
  WORD nShown = 0;
  m_dialogs.font = [&](CFontDescr& f) {
    nShown = f.m_nSize;
    f.m_nSize = 320;
    return TRUE;
  };
  E().OnFontDialog();
  EXPECT_EQ(180, nShown) << "the dialog starts from the head's font";
  EXPECT_EQ(320, Row(0)->GetCell(0)->m_pBiasHead->m_font.m_nSize);
  EXPECT_EQ(text, Text()) << "the text keeps its fonts";
  ExpectUndoRedo(before);
}

}  // namespace
// Undoing the table's insertion frees its cells, and redoing it makes new ones: the typing
// recorded in a cell finds its cell again, so everything is redone as it was done.
TEST_F(TableCommandsTest, TypingInACellIsRedoneAfterTheTablesInsertionWasUndone) {
  MakeTable(3, 2);
  CaretIn(0, 1);
  E().GetCaret().GetCurArea()->OnChar('q');
  E().InsertTableRows(FALSE);
  CaretIn(2, 2);
  E().GetCaret().GetCurArea()->OnChar('r');
  const std::vector<BYTE> done = Body();
  const int nRecords = E().GetUndo().GetCount();
  for (int i = 0; i < nRecords; ++i) E().UndoLastGroup();
  EXPECT_EQ("ab\r", Text());
  for (int i = 0; i < nRecords; ++i) E().RedoNextGroup();
  EXPECT_EQ(nRecords, E().GetUndo().GetCount()) << "nothing was given up";
  EXPECT_EQ(-1, FirstDifference(done, Body()));
  EXPECT_EQ("q", std::string(Row(0)->GetCell(1)->m_strText.str()).substr(0, 1));
  EXPECT_MODEL_VALID(E());
  ExpectRoundTrip();
}

}  // namespace tablecommands_test
