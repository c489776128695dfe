// Table rows and cells in a laid-out document: navigation between rows and tables, row
// heights, boundary moves, merged cells, the stored form with its checks, copies, cell
// formulas, column splits and rows shaped like another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/measure.h"
#include "objects/table/exprcode.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/transexpr.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/text.h"
#include "tests/support/model/area_body_util.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/model/layout_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/seedcorpus.h"

namespace table_test {
namespace {

using layout_testing::CTestDoc;

// The test document on a canvas: document units to pixels at its zoom, from the page's top
// left corner.
class CCanvasDoc : public CTestDoc {
 public:
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(HimetricToPixels(rc.left), HimetricToPixels(rc.top), HimetricToPixels(rc.right),
               HimetricToPixels(rc.bottom));
    return rc;
  }
};

// Laid out from the first line to the last.
void LayoutAll(CPaibanArea& area) { area.LayoutLines(-1000000, -1); }

// nRows rows of nColumns cells inserted before the paragraph at nPos, as the insert-table
// command makes them: the placeholder lines, a layout that anchors them, the rows' set-up and
// a layout with their heights.
std::vector<CTable*> InsertRows(CTestDoc& doc, int nPos, int nColumns, int nRows) {
  std::vector<CTable*> rows;
  for (int i = 0; i < nRows; ++i) {
    CTable* pRow = new CTable;
    pRow->m_nCellCount = (WORD)nColumns;
    doc.InsertTableRowAt(nPos + 2 * i, pRow);
    rows.push_back(pRow);
  }
  LayoutAll(doc);
  for (CTable* pRow : rows) pRow->InitAfterInsert(nullptr);
  LayoutAll(doc);
  return rows;
}

// Where two byte strings first differ (for failure messages).
size_t FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

std::string Text(const CTablePaibanArea* pCell) { return std::string(pCell->m_strText.str()); }

std::vector<BYTE> SaveRow(const CTable& row) { return areatest::SaveBody(row); }

// A row loaded from bytes into the document's area; null (and the row dropped) when the
// loader raises the damaged-file error.
CTable* LoadRow(CTestDoc& doc, const std::vector<BYTE>& bytes, int* pCause = nullptr) {
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  f.SeekToBegin();
  CTable* pRow = new CTable;
  pRow->m_pParent = &doc;
  try {
    pRow->Load(&f);
  } catch (CFileException* e) {
    if (pCause != nullptr) *pCause = e->m_cause;
    e->Delete();
    delete pRow;
    return nullptr;
  }
  return pRow;
}

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override { doc.SetText("a\rb\rc\r"); }
  void TearDown() override { EXPECT_MODEL_VALID(doc); }

  // Compiles the formula for the cell and evaluates it.
  int SetFormula(CTablePaibanArea* pCell, const char* pszFormula) {
    BYTE code[EXPR_CODE_BUFFER];
    CTransExpr trans(pszFormula, code);
    trans.m_nRow = (WORD)pCell->GetRowNumber();
    trans.m_nColumn = (WORD)pCell->GetColumnIndex();
    const WORD n = trans.Translate();
    EXPECT_GT(n, 0) << pszFormula;
    pCell->SetFormula(pszFormula, code, n);
    return EvaluateCellFormula(pCell);
  }

  CCanvasDoc doc;
};

TEST_F(TableTest, NewRowsDivideTheLineAndStandOnTheirOwnLines) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 2);
  CRect rcLine;
  doc.GetLineRect(1, rcLine);
  const LONG w = rcLine.Width();
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(1 + r, rows[(size_t)r]->m_nAnchorLine);
    EXPECT_EQ(rows[(size_t)r], doc.GetTableAtLine(1 + r));
    EXPECT_EQ(0, rows[(size_t)r]->GetColumnX(0));
    EXPECT_EQ(w / 3, rows[(size_t)r]->GetColumnX(1));
    EXPECT_EQ(w / 3 * 2, rows[(size_t)r]->GetColumnX(2));
    EXPECT_EQ(w, rows[(size_t)r]->GetColumnX(3));
  }
  // An empty row: one empty line of its cells and twice the margin, on its line.
  const CTablePaibanArea* pCell = rows[0]->GetCell(0);
  EXPECT_GT(pCell->m_nHeight, 0);
  EXPECT_EQ(pCell->MeasureLine(0) + pCell->GetLineSpacing(0, nullptr, nullptr, nullptr), pCell->m_nHeight);
  EXPECT_EQ(pCell->m_nHeight + 100, rows[0]->m_nHeight);
  // The layout rounds the row's height to whole pixels.
  EXPECT_NEAR(rows[0]->m_nHeight, doc.GetLineHeight(1), 27);
  EXPECT_EQ(rows[0]->CalcRowHeight(TRUE), rows[0]->m_nHeight);
}

TEST_F(TableTest, ACellOfAnotherRowHasNoIndexInThisOne) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 2);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(k, rows[0]->IndexOfCell(rows[0]->GetCell(k)));
    EXPECT_EQ(rows[0]->GetCell(k), rows[0]->FindCell(rows[0]->GetCell(k)));
  }
  // Not the first cell in its place: callers would change that one.
  CTablePaibanArea* pForeign = rows[1]->GetCell(2);
  EXPECT_EQ(-1, rows[0]->IndexOfCell(pForeign));
  EXPECT_EQ(nullptr, rows[0]->FindCell(pForeign));
  EXPECT_EQ(-1, rows[0]->IndexOfCell(nullptr));
  LayoutAll(doc);
  EXPECT_MODEL_VALID(doc);
  const std::vector<BYTE> saved = areatest::SaveBody(doc);
  CTestDoc again;
  CMemFile f;
  f.Write(saved.data(), (UINT)saved.size());
  f.SeekToBegin();
  again.Load(&f);
  EXPECT_TRUE(saved == areatest::SaveBody(again));
  EXPECT_MODEL_VALID(again);
}

TEST_F(TableTest, InsertTableRowsPutsEachRowOnItsOwnLine) {
  CDrawObject* pFirst = doc.InsertTableRows(2, 5, 2, TRUE);
  ASSERT_NE(nullptr, pFirst);
  // "a\r" then the leading paragraph end, two row lines and "b\r".
  EXPECT_EQ(std::string("a\r\r \r \rb\rc\r"), std::string(doc.m_strText.str()));
  CTable* pRow0 = AsTable(doc.GetTableAtLine(2));
  CTable* pRow1 = AsTable(doc.GetTableAtLine(3));
  ASSERT_NE(nullptr, pRow0);
  ASSERT_NE(nullptr, pRow1);
  EXPECT_EQ(pFirst, pRow0);
  EXPECT_EQ(nullptr, doc.GetTableAtLine(1));
  EXPECT_EQ(nullptr, doc.GetTableAtLine(4));
  for (CTable* pRow : {pRow0, pRow1}) {
    EXPECT_EQ(5, pRow->GetCellCount());
    EXPECT_EQ(pRow->m_nHeight, pRow->GetCell(0)->m_nHeight + 100);
  }
  EXPECT_EQ(pRow0, pRow1->GetFirstTableRow());
  // A caret on a row's placeholder stands at the top of the row's line.
  CPoint pt;
  int nLine = -1;
  doc.PositionToPoint(pt, doc.GetLineStart(3), &nLine, TRUE);
  EXPECT_EQ(3, nLine);
  EXPECT_EQ(doc.GetLineTop(3), pt.y);
}

TEST_F(TableTest, NavigationKeepsTwoTablesApartButNumbersRowsThroughout) {
  // Lines: 0 "a", 1-2 the first table, 3 "b", 4-6 the second table, 7 "c".
  std::vector<CTable*> first = InsertRows(doc, 2, 2, 2);
  std::vector<CTable*> second = InsertRows(doc, doc.GetLineStart(4), 3, 3);
  ASSERT_EQ(4, second[0]->m_nAnchorLine);
  struct Case {
    CTable* row;
    CTable* first;
    CTable* last;
    int number;
    std::vector<CTable*> others;  // in NextRowOfTable order
  } cases[] = {
      {first[0], first[0], first[1], 0, {first[1]}},
      {first[1], first[0], first[1], 1, {first[0]}},
      {second[0], second[0], second[2], 2, {second[1], second[2]}},
      {second[1], second[0], second[2], 3, {second[0], second[2]}},
      {second[2], second[0], second[2], 4, {second[1], second[0]}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.first, c.row->GetFirstTableRow()) << c.number;
    EXPECT_EQ(c.last, c.row->GetLastRow()) << c.number;
    EXPECT_EQ(c.number, c.row->CountRowsAbove());
    std::vector<CTable*> visited;
    int nCursor = c.row->m_nAnchorLine;
    for (CTable* p = c.row->NextRowOfTable(nCursor); p != nullptr; p = c.row->NextRowOfTable(nCursor))
      visited.push_back(p);
    EXPECT_EQ(c.others, visited) << c.number;
  }
  EXPECT_EQ(nullptr, first[0]->GetRowAbove());
  EXPECT_EQ(nullptr, first[1]->GetRowBelow());
  // x outside the row maps to the first or the last column; one column answers 0.
  CRect rc;
  second[0]->GetRect(rc);
  const struct {
    int x;
    int column;
  } xs[] = {{(int)rc.left - 500, 0}, {(int)rc.left, 0}, {(int)rc.left + (int)second[0]->GetColumnX(1), 1},
            {(int)rc.right - 1, 2}, {(int)rc.right + 5000, 2}};
  for (const auto& x : xs) EXPECT_EQ(x.column, second[0]->ColumnAtX(x.x, FALSE)) << x.x;
}

TEST_F(TableTest, BoundaryDragsKeepFiveMillimetresAndStopAtTheLeftEdge) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 1);
  CTable* pRow = rows[0];
  CRect rc;
  pRow->GetRect(rc);
  const LONG b1 = pRow->GetColumnX(1);
  const LONG b2 = pRow->GetColumnX(2);
  // To within 2 mm of its left neighbour: it stops 5 mm from it.
  pRow->MoveColumnBoundary(b2, rc.left + b1 + 200);
  EXPECT_EQ(b1 + 500, pRow->GetColumnX(2));
  EXPECT_EQ(pRow->GetColumnX(2) - b1 - 100, pRow->GetCell(1)->m_nWidth);
  EXPECT_EQ(50 + pRow->GetColumnX(2), pRow->GetCell(2)->m_x);
  // The left outer boundary dragged left of the row stops at 0; nothing moves for a
  // position that is no boundary.
  pRow->MoveColumnBoundary(0, rc.left - 3000);
  EXPECT_EQ(0, pRow->GetColumnX(0));
  pRow->MoveColumnBoundary(0, rc.left + 300);
  EXPECT_EQ(300, pRow->GetColumnX(0));
  pRow->MoveColumnBoundary(12345, rc.left);
  EXPECT_EQ(300, pRow->GetColumnX(0));
  pRow->MoveColumnBoundary(300, rc.left - 1);
  EXPECT_EQ(0, pRow->GetColumnX(0));
  for (int i = 0; i < pRow->GetCellCount(); ++i) EXPECT_LT(pRow->GetColumnX(i), pRow->GetColumnX(i + 1));
}

TEST_F(TableTest, ACellMergedOverThreeRowsGrowsOnlyTheThird) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 3);
  const int nPlain = rows[0]->m_nHeight;
  rows[0]->SetCellRowSpan(0, 2);
  rows[1]->SetCellRowSpan(0, CELL_SPAN_COVERED);
  rows[2]->SetCellRowSpan(0, CELL_SPAN_COVERED_LAST);
  CTablePaibanArea* pCell = rows[0]->GetCell(0);
  std::string text;
  for (int i = 0; i < 8; ++i) text += "line\r";
  pCell->SetCellText(text.substr(0, text.size() - 1).c_str());
  rows[0]->RelayoutCell(0);
  ASSERT_GT(pCell->GetLineCount(), 4);
  EXPECT_EQ(nPlain, rows[0]->m_nHeight);
  EXPECT_EQ(nPlain, rows[1]->m_nHeight);
  // The third row takes what the merged text needs beyond the first two rows.
  const int nExpected = pCell->m_nHeight - doc.GetLineHeight(1) - doc.GetLineHeight(2) + 100;
  EXPECT_EQ(nExpected, rows[2]->m_nHeight);
  EXPECT_EQ(nExpected, doc.GetLineHeight(3));
  LayoutAll(doc);
  EXPECT_NEAR(nExpected, doc.GetLineHeight(3), 27);
  EXPECT_NEAR(nPlain, doc.GetLineHeight(1), 27);
}

TEST_F(TableTest, ConsecutiveRowsTouchWhileTheLinesAroundTheTableKeepTheirSpacing) {
  // Paragraphs with line spacing and space before and after, as the body style has them.
  doc.m_paras[layout_testing::PARA_NORMAL].m_nSpaceBefore = 120;
  doc.m_paras[layout_testing::PARA_NORMAL].m_nSpaceAfter = 80;
  doc.SetText("a\rb\rc\r", layout_testing::FONT_SONG, {layout_testing::PARA_NORMAL});
  // Lines: 0 "a", 1-3 the rows, 4 "b", 5 "c"; the middle row is three text lines high.
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 3);
  rows[1]->GetCell(1)->SetCellText("x\ry\rz");
  rows[1]->RelayoutCell(1);
  LayoutAll(doc);
  ASSERT_GT(rows[1]->m_nHeight, rows[0]->m_nHeight);
  const int nParaGap = 150 + 80 + 150 + 120;  // half spacing and space after, half and space before
  auto bottom = [&](int n) { return doc.GetLineTop(n) + doc.GetLineHeight(n); };
  struct Case {
    int nLine;
    int nTop;  // where the line stands
  };
  const Case cases[] = {
      {1, bottom(0) + nParaGap},  // the first row keeps the gap to the paragraph above
      {2, bottom(1)},             // rows touch
      {3, bottom(2)},
      {4, bottom(3) + nParaGap},  // the paragraph below the table keeps its gap
  };
  for (const Case& c : cases) EXPECT_EQ(c.nTop, doc.GetLineTop(c.nLine)) << "line " << c.nLine;
  // The spacing the lines report: nothing between two rows on either side.
  for (int nLine = 1; nLine <= 3; ++nLine) {
    int nAbove = -1, nPrevBelow = -1, nBelow = -1;
    const int nSpacing = doc.GetLineSpacing(nLine, &nAbove, &nPrevBelow, &nBelow);
    EXPECT_EQ(nLine == 1 ? 150 + 120 : 0, nAbove) << nLine;
    EXPECT_EQ(nLine == 1 ? 150 + 80 : 0, nPrevBelow) << nLine;
    EXPECT_EQ(nLine == 3 ? 150 + 80 : 0, nBelow) << nLine;
    EXPECT_EQ(nAbove + nBelow, nSpacing) << nLine;
  }
  // Each row's line is as high as the row (to whole pixels), so its frame meets the next one.
  for (CTable* pRow : rows) EXPECT_NEAR(pRow->m_nHeight, doc.GetLineHeight(pRow->m_nAnchorLine), 27);

  // Saved and loaded, the lines stand where they stood and every row stores what it stored.
  const std::vector<BYTE> body = areatest::SaveBody(doc);
  CTestDoc other;
  {
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    f.SeekToBegin();
    other.Load(&f);
  }
  EXPECT_EQ(std::string(doc.m_strText.str()), std::string(other.m_strText.str()));
  ASSERT_EQ(doc.GetLineCount(), other.GetLineCount());
  for (int n = 0; n < doc.GetLineCount(); ++n) {
    EXPECT_EQ(doc.GetLineTop(n), other.GetLineTop(n)) << n;
    EXPECT_EQ(doc.GetLineHeight(n), other.GetLineHeight(n)) << n;
  }
  for (CTable* pRow : rows) {
    CTable* pOther = AsTable(other.GetTableAtLine(pRow->m_nAnchorLine));
    ASSERT_NE(nullptr, pOther);
    EXPECT_EQ(SaveRow(*pRow), SaveRow(*pOther)) << pRow->m_nAnchorLine;
  }
  EXPECT_MODEL_VALID(other);
}

// A row with every kind of cell content: merged cells, border styles, a fill, a bias head
// and a formula.
void Decorate(CTable* pRow) {
  CTablePaibanArea* a = pRow->GetCell(0);
  CTablePaibanArea* b = pRow->GetCell(1);
  a->m_border[CTablePaibanArea::BORDER_LEFT].m_nDash = LINE_DASH_DOT;
  a->m_border[CTablePaibanArea::BORDER_TOP].m_crColor = 0xFF0000FF;
  a->m_border[CTablePaibanArea::BORDER_BOTTOM].m_nWidth = 70;
  a->m_fill.m_nKind = FILL_KIND_SOLID;
  a->m_fill.m_crColor = 0xFFFFFF00;
  b->m_pBiasHead = new tagBiasHead;
  b->m_pBiasHead->m_nKind = 2;
  b->m_pBiasHead->m_strText[0] = "科目";
  b->m_pBiasHead->m_strText[2] = "x";
  b->m_pBiasHead->m_line.m_nWidth = 30;
  a->SetCellText("12");
}

TEST_F(TableTest, RowsRoundTripByteForByteAloneAndInADocument) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 2);
  Decorate(rows[0]);
  rows[0]->SetCellRowSpan(2, 1);
  rows[1]->SetCellRowSpan(2, CELL_SPAN_COVERED_LAST);
  SetFormula(rows[1]->GetCell(0), "A1*2+1");
  EXPECT_EQ("25\r", Text(rows[1]->GetCell(0)));
  LayoutAll(doc);
  for (CTable* pRow : rows) {
    const std::vector<BYTE> bytes = SaveRow(*pRow);
    testsupport::KeepFuzzSeed("fuzz_table_seeds", "row-" + std::to_string(pRow->m_nAnchorLine) + ".bin", bytes);
    CTable* pLoaded = LoadRow(doc, bytes);
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(bytes, SaveRow(*pLoaded));
    delete pLoaded;
  }
  // The document with its tables.
  const std::vector<BYTE> body = areatest::SaveBody(doc);
  CTestDoc other;
  {
    CMemFile f;
    f.Write(body.data(), (UINT)body.size());
    f.SeekToBegin();
    other.Load(&f);
  }
  // Every row of the loaded document stores what the row it was saved from stores.
  for (CTable* pRow : rows) {
    CTable* pOther = AsTable(other.GetTableAtLine(pRow->m_nAnchorLine));
    ASSERT_NE(nullptr, pOther);
    const std::vector<BYTE> a = SaveRow(*pRow), b = SaveRow(*pOther);
    EXPECT_EQ(a, b) << FirstDifference(a, b) << " of " << a.size() << "/" << b.size();
  }
  CTable* pLoaded = AsTable(other.GetTableAtLine(2));
  ASSERT_NE(nullptr, pLoaded);
  EXPECT_EQ(CELL_RESULT_NUMBER, pLoaded->GetCell(0)->m_nResultState);
  EXPECT_EQ(25.0, pLoaded->GetCell(0)->m_dValue);
  EXPECT_STREQ("A1*2+1", pLoaded->GetCell(0)->m_pszFormula);
  EXPECT_MODEL_VALID(other);
}

TEST_F(TableTest, LoadedMergesAreCutToTheRowsRead) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 2);
  // A merge of five rows in a table of two, and a covered cell with no merge above it.
  rows[0]->SetCellRowSpan(0, 5);
  rows[1]->SetCellRowSpan(0, CELL_SPAN_COVERED);
  rows[0]->SetCellRowSpan(1, CELL_SPAN_COVERED_LAST);
  const std::vector<BYTE> body = areatest::SaveBody(doc);
  CCanvasDoc other;
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  other.Load(&f);
  CTable* pFirst = AsTable(other.GetTableAtLine(1));
  CTable* pSecond = AsTable(other.GetTableAtLine(2));
  ASSERT_NE(nullptr, pFirst);
  ASSERT_NE(nullptr, pSecond);
  EXPECT_EQ(1, pFirst->GetCellRowSpan(0));
  EXPECT_EQ(CELL_SPAN_COVERED_LAST, pSecond->GetCellRowSpan(0));
  EXPECT_EQ(0, pFirst->GetCellRowSpan(1));
  EXPECT_MODEL_VALID(other);
}

TEST_F(TableTest, ACellOfTextAloneWritesNoCellChunk) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 1);
  CTablePaibanArea* pCell = rows[0]->GetCell(0);
  pCell->SetCellText("text only");
  CMemFile area;
  pCell->CPaibanArea::Save(&area);
  std::vector<BYTE> expected = areatest::Bytes(area);
  expected.push_back(0);
  expected.push_back(0);
  EXPECT_EQ(expected, areatest::SaveBody(*pCell));
}

TEST_F(TableTest, BorderColoursOfOlderFilesAreConverted) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 1);
  rows[0]->GetCell(1)->m_border[CTablePaibanArea::BORDER_RIGHT].m_crColor = 0x000000FF;
  const std::vector<BYTE> bytes = SaveRow(*rows[0]);
  const LONG nSaved = g_nFileVersion;
  const struct {
    LONG version;
    DWORD colour;
  } cases[] = {{5000000, 0x000000FF}, {5000001, 0xFFFF0000}, {5040999, 0xFFFF0000}, {5041000, 0x000000FF}};
  for (const auto& c : cases) {
    g_nFileVersion = c.version;
    CTable* pLoaded = LoadRow(doc, bytes);
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(c.colour, pLoaded->GetCell(1)->m_border[CTablePaibanArea::BORDER_RIGHT].m_crColor) << c.version;
    EXPECT_EQ(0xFF000000u, pLoaded->GetCell(1)->m_border[CTablePaibanArea::BORDER_LEFT].m_crColor);
    delete pLoaded;
  }
  g_nFileVersion = nSaved;
}

TEST_F(TableTest, DamagedRowsAreRefusedBeforeTheyAreUsed) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 1);
  SetFormula(rows[0]->GetCell(1), "3+4");
  const std::vector<BYTE> good = SaveRow(*rows[0]);
  // Chunk 3000 follows the 48 bytes of the drawing-object record: count at 54, boundaries
  // from 64.
  ASSERT_EQ(TABLE_CHUNK_ROW, good[48] | good[49] << 8);
  auto patched = [&](size_t nAt, std::vector<BYTE> bytes) {
    std::vector<BYTE> b = good;
    for (size_t i = 0; i < bytes.size(); ++i) b[nAt + i] = bytes[i];
    return b;
  };
  // The formula's text "3+4" and its NUL, and its code (the byte after the length).
  const std::string text("3+4");
  const size_t nText = std::string(good.begin(), good.end()).find(text + std::string(1, '\0'));
  ASSERT_NE(std::string::npos, nText);
  const size_t nCode = nText - 2 - rows[0]->GetCell(1)->m_nCodeLength;
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"no cell", patched(54, {0, 0})},
      {"more boundaries than the chunk holds", patched(54, {0x60, 0xEA})},
      {"boundaries not increasing", patched(68, {0, 0, 0, 0})},
      {"formula text without its NUL", patched(nText + 3, {'x'})},
      {"code that fails the check", patched(nCode, {0xFF})},
      {"cut short", std::vector<BYTE>(good.begin(), good.begin() + (long)good.size() - 9)},
  };
  for (const auto& c : cases) {
    int nCause = 0;
    EXPECT_EQ(nullptr, LoadRow(doc, c.bytes, &nCause)) << c.what;
    EXPECT_EQ(FILE_ERROR_DAMAGED, nCause) << c.what;
  }
  CTable* pLoaded = LoadRow(doc, good);
  ASSERT_NE(nullptr, pLoaded);
  delete pLoaded;
}

TEST_F(TableTest, LoadedCellsStandWhereTheBoundariesPutThemAndHeightsStayInBounds) {
  // A cell stored at another x than its boundary loads at its boundary, so that the loaded row
  // and a copy of it store the same.
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 1);
  rows[0]->GetCell(1)->m_x = 12345;
  // A minimum height beyond what an object may measure is cut to that.
  rows[0]->m_nMinHeight = 1869676940;
  CTable* pLoaded = LoadRow(doc, SaveRow(*rows[0]));
  rows[0]->m_nMinHeight = 0;
  ASSERT_NE(nullptr, pLoaded);
  EXPECT_EQ(50 + pLoaded->GetColumnX(1), pLoaded->GetCell(1)->m_x);
  EXPECT_EQ(OBJECT_COORD_LIMIT, pLoaded->m_nMinHeight);
  CTable copy;
  copy.CopyFrom(pLoaded);
  EXPECT_EQ(SaveRow(*pLoaded), SaveRow(copy));
  delete pLoaded;
  rows[0]->GetCell(1)->m_x = 50 + rows[0]->GetColumnX(1);
}

TEST_F(TableTest, CopiedRowsHaveIndependentBiasHeads) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 1);
  Decorate(rows[0]);
  CTable copy;
  copy.CopyFrom(rows[0]);
  // The copy stores exactly what its source stores.
  const std::vector<BYTE> a = SaveRow(*rows[0]), b = SaveRow(copy);
  EXPECT_EQ(a, b) << FirstDifference(a, b) << " of " << a.size() << "/" << b.size();
  ASSERT_NE(nullptr, copy.GetCell(1)->m_pBiasHead);
  EXPECT_NE(rows[0]->GetCell(1)->m_pBiasHead, copy.GetCell(1)->m_pBiasHead);
  copy.GetCell(1)->m_pBiasHead->m_strText[0] = "changed";
  EXPECT_STREQ("科目", rows[0]->GetCell(1)->m_pBiasHead->m_strText[0]);
  EXPECT_EQ(&copy, copy.GetCell(0)->m_pParent);
  EXPECT_EQ("12\r", Text(copy.GetCell(0)));
  EXPECT_TRUE(copy.GetCell(0)->m_fill.IsEqual(rows[0]->GetCell(0)->m_fill));
  EXPECT_EQ(rows[0]->GetColumnX(3), copy.GetColumnX(3));
}

TEST_F(TableTest, ARowNeverSetUpStoresOneEmptyCellThatLoads) {
  // A row made but never set up (no boundaries, no cells) is stored as a row the loader
  // takes: one empty cell over its width.
  LayoutAll(doc);
  CTable row;
  row.m_nWidth = 3000;
  const std::vector<BYTE> bytes = SaveRow(row);
  CTable* pLoaded = LoadRow(doc, bytes);
  ASSERT_NE(nullptr, pLoaded);
  EXPECT_EQ(1, pLoaded->GetCellCount());
  EXPECT_EQ(0, pLoaded->GetColumnX(0));
  EXPECT_EQ(3000, pLoaded->GetColumnX(1));
  EXPECT_EQ("\r", Text(pLoaded->GetCell(0)));
  EXPECT_EQ(bytes, SaveRow(*pLoaded));
  delete pLoaded;
  // A copy of it is stored the same way.
  CTable copy;
  copy.CopyFrom(&row);
  EXPECT_EQ(bytes, SaveRow(copy));
}

TEST_F(TableTest, FormulaResults) {
  // A 3 x 3 table on lines 1-3 and a second table of one row on line 5.
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 3);
  std::vector<CTable*> later = InsertRows(doc, doc.GetLineStart(5), 2, 1);
  rows[0]->GetCell(0)->SetCellText("1");
  rows[1]->GetCell(0)->SetCellText("2");
  rows[2]->GetCell(0)->SetCellText("4");
  later[0]->GetCell(0)->SetCellText("10");
  const struct {
    int row, column;  // 3 = the later table
    const char* formula;
    const char* text;
    BYTE state;
  } cases[] = {
      {0, 1, "2+3*4", "14\r", CELL_RESULT_NUMBER},
      {0, 2, "'abc'", "abc\r", CELL_RESULT_TEXT},
      {1, 1, "0.1+0.2", "0.3\r", CELL_RESULT_NUMBER},
      {1, 2, "sum(A1:A3)", "7\r", CELL_RESULT_NUMBER},
      {2, 1, "sum(A1:A5)", "#Ref!\r", CELL_RESULT_BAD_REFERENCE},
      {2, 2, "C3+1", "#Cyc!\r", CELL_RESULT_CIRCULAR},
      {3, 1, "A4*2", "20\r", CELL_RESULT_NUMBER},
      {3, 0, "1>0", "1\r", CELL_RESULT_LOGICAL},
  };
  for (const auto& c : cases) {
    CTable* pRow = c.row < 3 ? rows[(size_t)c.row] : later[0];
    CTablePaibanArea* pCell = pRow->GetCell(c.column);
    EXPECT_EQ(1, SetFormula(pCell, c.formula)) << c.formula;
    EXPECT_EQ(c.text, Text(pCell)) << c.formula;
    EXPECT_EQ(c.state, pCell->m_nResultState) << c.formula;
    EXPECT_EQ(0, EvaluateCellFormula(pCell)) << c.formula << ": evaluated again without a change";
    EXPECT_EQ((int)pCell->m_strText.GetLength(), pCell->m_arrAttr.GetSize());
  }
  LayoutAll(doc);
}

TEST_F(TableTest, CellsNamingEachOtherEndCircularAndAThirdCellChangesNeither) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 1);
  CTablePaibanArea* a = rows[0]->GetCell(0);
  CTablePaibanArea* b = rows[0]->GetCell(1);
  CTablePaibanArea* c = rows[0]->GetCell(2);
  c->SetCellText("5");
  SetFormula(a, "B1+C1");
  SetFormula(b, "A1+C1");
  EXPECT_EQ(1, EvaluateCellFormula(a));
  EXPECT_EQ("#Cyc!\r", Text(a));
  EXPECT_EQ("#Cyc!\r", Text(b));
  c->SetCellText("6");
  EXPECT_TRUE(c->IsReferencedByFormula());
  EXPECT_FALSE(RecalcDependentFormulas(c));
  EXPECT_EQ("#Cyc!\r", Text(a));
  EXPECT_EQ("#Cyc!\r", Text(b));
}

TEST_F(TableTest, DependentsFollowAChangedCellWaveByWave) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 2);
  CTablePaibanArea* a1 = rows[0]->GetCell(0);
  a1->SetCellText("5");
  SetFormula(rows[0]->GetCell(1), "A1*2");
  SetFormula(rows[1]->GetCell(1), "B1+1");
  SetFormula(rows[1]->GetCell(2), "sum(A1:B2)");
  EXPECT_EQ("10\r", Text(rows[0]->GetCell(1)));
  EXPECT_EQ("11\r", Text(rows[1]->GetCell(1)));
  EXPECT_EQ("26\r", Text(rows[1]->GetCell(2)));
  EXPECT_TRUE(a1->IsReferencedByFormula());
  EXPECT_FALSE(rows[0]->GetCell(2)->IsReferencedByFormula());
  EXPECT_TRUE(rows[1]->GetCell(2)->RefersToCell(1, 1));
  EXPECT_FALSE(rows[1]->GetCell(2)->RefersToCell(0, 2));
  a1->SetCellText("7");
  EXPECT_TRUE(RecalcDependentFormulas(a1));
  EXPECT_EQ("14\r", Text(rows[0]->GetCell(1)));
  EXPECT_EQ("15\r", Text(rows[1]->GetCell(1)));
  EXPECT_EQ("36\r", Text(rows[1]->GetCell(2)));
  EXPECT_FALSE(RecalcDependentFormulas(a1));
}

TEST_F(TableTest, RangesOverFormulaCellsAreCheckedOnce) {
  // Each row sums every formula cell of the rows above it: without remembering the cells
  // already found free of circles, the check of the last row walks 2^40 paths.
  const int nRows = 40;
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, nRows);
  rows[0]->GetCell(1)->SetCellText("1");
  for (int r = 1; r < nRows; ++r) {
    char szFormula[64];
    std::snprintf(szFormula, sizeof(szFormula), "sum(B1:B%d)", r);
    SetFormula(rows[(size_t)r]->GetCell(1), szFormula);
  }
  EXPECT_EQ(1.0 * (1LL << 38), rows[(size_t)nRows - 1]->GetCell(1)->m_dValue);
}

TEST_F(TableTest, SplittingANarrowColumnWidensTheRow) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 1);
  CTable* pRow = rows[0];
  CRect rc;
  pRow->GetRect(rc);
  pRow->MoveColumnBoundary(pRow->GetColumnX(1), rc.left + 1200);
  pRow->MoveColumnBoundary(pRow->GetColumnX(2), rc.left + 4000);
  pRow->GetCell(0)->SetCellText("keep");
  const LONG nWidth = pRow->m_nWidth;
  const int nHeight = pRow->SplitColumn(0, 3);
  EXPECT_EQ(4, pRow->GetCellCount());
  const std::vector<LONG> expected = {0, 500, 1000, 1500, 4300};
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(expected[(size_t)i], pRow->GetColumnX(i)) << i;
  EXPECT_EQ(nWidth + 300, pRow->m_nWidth);
  EXPECT_EQ(50 + 1500, pRow->GetCell(3)->m_x);
  EXPECT_EQ(2800 - 100, pRow->GetCell(3)->m_nWidth);
  EXPECT_EQ("keep\r", Text(pRow->GetCell(0)));
  EXPECT_EQ("\r", Text(pRow->GetCell(1)));
  EXPECT_EQ(0, pRow->m_nSelFirst);
  EXPECT_EQ(3, pRow->m_nSelCount);
  EXPECT_EQ(pRow->CalcRowHeight(FALSE), nHeight);
  // A wide column is split evenly; the last part takes the remainder.
  pRow->SplitColumn(3, 4);
  EXPECT_EQ(1500 + 700, pRow->GetColumnX(4));
  EXPECT_EQ(4300, pRow->GetColumnX(7));
  pRow->m_nHeight = nHeight;
  pRow->UpdateLineHeight();
  LayoutAll(doc);
}

TEST_F(TableTest, RowsShapedLikeARowWithMergedCells) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 2);
  Decorate(rows[0]);
  rows[0]->SetCellRowSpan(2, 1);
  rows[1]->SetCellRowSpan(2, CELL_SPAN_COVERED_LAST);
  CTable shaped;
  shaped.m_pParent = &doc;
  shaped.CopyLayoutFrom(rows[0]);
  ASSERT_EQ(3, shaped.GetCellCount());
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(rows[0]->GetColumnX(i), shaped.GetColumnX(i));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[0]->GetCellRowSpan(i), shaped.GetCellRowSpan(i));
    EXPECT_EQ("\r", Text(shaped.GetCell(i)));
    EXPECT_EQ(nullptr, shaped.GetCell(i)->m_pBiasHead);
    EXPECT_TRUE(shaped.GetCell(i)->m_border[0].IsEqual(rows[0]->GetCell(i)->m_border[0]));
  }
  EXPECT_TRUE(shaped.GetCell(0)->m_fill.IsEqual(rows[0]->GetCell(0)->m_fill));
  EXPECT_EQ(rows[1]->m_nHeight, shaped.m_nHeight);
}

// The cell names over a table, as the formula dialog shows them: "A1" and on in red 8 pt
// Times New Roman at the top left of each cell (recorded as a metafile, whose font records
// name the face).
TEST_F(TableTest, CellNamesAreDrawnInRedTimesNewRoman) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 2);
  LayoutAll(doc);
  RECT frame{0, 0, 20000, 10000};
  HDC mdc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  ASSERT_NE(nullptr, mdc);
  {
    Gdiplus::Graphics g(mdc);
    rows[0]->DrawCellNames(&g);
  }
  HENHMETAFILE emf = CloseEnhMetaFile(mdc);
  ASSERT_NE(nullptr, emf);
  std::vector<BYTE> data(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, (UINT)data.size(), data.data());
  DeleteEnhMetaFile(emf);
  auto holds = [&](const std::u16string& face) {
    const BYTE* p = reinterpret_cast<const BYTE*>(face.data());
    return std::search(data.begin(), data.end(), p, p + face.size() * 2) != data.end();
  };
  EXPECT_TRUE(holds(u"Times New Roman"));
  EXPECT_FALSE(holds(u"\u5B8B\u4F53")) << "no Song face";
  for (const char16_t* pszName : {u"A1", u"B1", u"C1", u"A2", u"C2"}) EXPECT_TRUE(holds(pszName));
}

TEST_F(TableTest, DrawsMergedCellsFormulasAndASelectedMergedCellInvertedOnce) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 3);
  rows[0]->SetCellRowSpan(1, 1);
  rows[1]->SetCellRowSpan(1, CELL_SPAN_COVERED_LAST);
  rows[0]->GetCell(0)->SetCellText("12");
  rows[1]->GetCell(0)->SetCellText("30");
  rows[0]->GetCell(2)->m_fill.m_nKind = FILL_KIND_SOLID;
  rows[0]->GetCell(2)->m_fill.m_crColor = 0xFFC0E0FF;
  rows[2]->GetCell(2)->m_border[CTablePaibanArea::BORDER_TOP].m_nWidth = 80;
  SetFormula(rows[2]->GetCell(0), "sum(A1:A2)");
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rows[(size_t)r]->RelayoutCell(c);
  rows[0]->m_nSelFirst = 1;
  rows[0]->m_nSelCount = 1;
  rows[1]->m_nSelFirst = 1;
  rows[1]->m_nSelCount = 1;
  LayoutAll(doc);
  uitest::KitCanvas canvas(600, 240, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    doc.Draw(&g, 0);
  }
  canvas.Save("table-merged-selected.png", 2);
  // The selected merged cell is inverted over both of its rows, once: white turns black in
  // the upper and the lower row.
  CRect rc0, rc1;
  rows[0]->GetCellRect(rc0, 1);
  rows[1]->GetCellRect(rc1, 1);
  doc.DocRectToCanvas(rc0);
  doc.DocRectToCanvas(rc1);
  EXPECT_EQ(RGB(0, 0, 0), canvas.At(rc0.CenterPoint().x, rc0.top + 3))
      << rc0.left << "," << rc0.top << " " << rc1.left << "," << rc1.top << "," << rc1.bottom;
  EXPECT_EQ(RGB(0, 0, 0), canvas.At(rc1.CenterPoint().x, rc1.CenterPoint().y));
  // No line between the merged rows inside the merged cell.
  EXPECT_EQ(RGB(0, 0, 0), canvas.At(rc1.CenterPoint().x, rc1.top));
  EXPECT_EQ("42\r", Text(rows[2]->GetCell(0)));
}

TEST_F(TableTest, ANarrowerRowBelowGetsThePartOfTheUpperBottomLineThatSticksOut) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 2, 2);
  CRect rc;
  rows[1]->GetRect(rc);
  // The lower row ends 30 mm left of the upper one.
  const LONG nRight = rows[1]->GetColumnX(2);
  rows[1]->MoveColumnBoundary(nRight, rc.left + nRight - 3000);
  ASSERT_EQ(nRight - 3000, rows[1]->GetColumnX(2));
  LayoutAll(doc);
  uitest::KitCanvas canvas(600, 160, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    doc.Draw(&g, 0);
  }
  canvas.Save("table-narrower-row-below.png", 2);
  // Under the part of the upper row that sticks out, its bottom line: dark pixels on the
  // line between the rows, right of the lower row's end and left of the upper row's.
  CRect rcUpper, rcLower;
  rows[0]->GetCellRect(rcUpper, 1);
  rows[1]->GetCellRect(rcLower, 1);
  doc.DocRectToCanvas(rcUpper);
  doc.DocRectToCanvas(rcLower);
  const int x = (rcLower.right + rcUpper.right) / 2;
  int nDark = 0;
  for (int y = rcUpper.bottom - 2; y <= rcUpper.bottom + 2; ++y)
    if (GetRValue(canvas.At(x, y)) < 128) ++nDark;
  EXPECT_GT(nDark, 0) << x << "," << rcUpper.bottom;
  // Below it, beside the lower row, nothing.
  EXPECT_EQ(RGB(255, 255, 255), canvas.At(x, (rcLower.top + rcLower.bottom) / 2));
}

}  // namespace
}  // namespace table_test
