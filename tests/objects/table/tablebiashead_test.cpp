// Bias heads: how labels split into units, where the units of a label go along its line (one
// in the middle, two spread, too many from end to end), and the five kinds drawn in a table
// with short, two-unit and over-long labels, on a cell merged over two rows, above a narrower
// column and above a row with fewer cells (reference pictures).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/styles.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/text.h"
#include "tests/support/model/layout_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace tablebiashead_test {
namespace {

using layout_testing::CTestDoc;

// The test document on a canvas: document units to pixels at its zoom.
class CCanvasDoc : public CTestDoc {
 public:
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(HimetricToPixels(rc.left), HimetricToPixels(rc.top), HimetricToPixels(rc.right),
               HimetricToPixels(rc.bottom));
    return rc;
  }
};

void LayoutAll(CPaibanArea& area) { area.LayoutLines(-1000000, -1); }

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

bool IsInk(COLORREF c) { return GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160; }

// The columns of the canvas that hold ink between the rows y1 and y2.
std::vector<int> InkColumns(const uitest::KitCanvas& canvas, int y1, int y2) {
  std::vector<int> xs;
  for (int x = 0; x < canvas.cx; ++x)
    for (int y = std::max(0, y1); y < std::min(canvas.cy, y2); ++y)
      if (IsInk(canvas.At(x, y))) {
        xs.push_back(x);
        break;
      }
  return xs;
}

bool HasInkIn(const uitest::KitCanvas& canvas, const CRect& rc) {
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (IsInk(canvas.At(x, y))) return true;
  return false;
}

TEST(LabelUnitTest, CharactersBlanksAndLatinRunsMakeTheUnits) {
  const struct {
    const char* pszText;
    int nUnits;
    int nFirstLength;
  } cases[] = {
      {"", 0, 0},
      {"中", 1, 2},
      {"中 文", 2, 2},          // the blank after a character belongs to no unit
      {"中\x01\x02\x20文", 2, 2},  // nor do control bytes
      {"abc", 1, 3},
      {"a b", 1, 3},            // a Latin run keeps its blanks
      {"ab中cd", 3, 2},
      {" 中", 2, 1},
      {"\x81" " a", 2, 1},      // a lead byte that starts no character is a unit of its own
      {"\xA1", 1, 1},           // also at the end of the text
      {"中\x81", 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.nUnits, CountLabelUnits(c.pszText)) << testing::PrintToString(std::string(c.pszText));
    EXPECT_EQ(c.nFirstLength, LabelUnitLength(c.pszText)) << testing::PrintToString(std::string(c.pszText));
  }
}

TEST(LabelUnitTest, UnitsStandAtTheMiddleSpreadOrFromEndToEnd) {
  // A 20-pixel font, units drawn onto a white canvas along a horizontal line at y = 20.
  const struct {
    const char* pszText;
    double x1, x2;
    std::vector<int> starts;  // left edges of the units' ink, within a few pixels
  } cases[] = {
      {"中", 0, 200, {100}},                 // one unit: at the middle
      {"中 文", 0, 300, {100, 200}},          // two units: at the thirds
      {"田田田田", 0, 78, {0, 26, 52, 78}},   // too wide: from the start to the end
  };
  for (const auto& c : cases) {
    uitest::KitCanvas canvas(400, 80, RGB(255, 255, 255));
    LOGFONTA lf = {};
    lf.lfHeight = -20;
    lf.lfCharSet = 134;
    strcpy(lf.lfFaceName, "宋体");
    HFONT hFont = CreateFontIndirectA(&lf);
    HDC hdc = canvas.dc.GetSafeHdc();
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_TOP | TA_LEFT);
    CTable::DrawLabelUnits(hdc, c.x1, 20, c.x2, 20, c.pszText, 20, CountLabelUnits(c.pszText));
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    const std::vector<int> xs = InkColumns(canvas, 0, 80);
    ASSERT_FALSE(xs.empty()) << c.pszText;
    // The ink's runs, separated by gaps of 3 or more columns.
    std::vector<int> starts = {xs[0]};
    for (size_t i = 1; i < xs.size(); ++i)
      if (xs[i] - xs[i - 1] > 3 && starts.size() < c.starts.size()) starts.push_back(xs[i]);
    ASSERT_EQ(c.starts.size(), starts.size()) << c.pszText;
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(c.starts[i], starts[i], 4) << c.pszText << " " << i;
  }
  // A line without units or a region without room draws nothing and does not fail.
  uitest::KitCanvas canvas(100, 100, RGB(255, 255, 255));
  HDC hdc = canvas.dc.GetSafeHdc();
  CTable::DrawLabelUnits(hdc, 0, 0, 0, 0, "中文", 20, 0);
  CTable::DrawLabelAboveDiagonal(hdc, 10, 10, 10, 50, "中", 20);
  CTable::DrawLabelBelowDiagonal(hdc, 10, 10, 50, 10, "中", 20);
  CTable::DrawLabelUnderRightLine(hdc, 10, 10, 50, 50, "中", 20, 40);
  CTable::DrawLabelBesideBottomLine(hdc, 10, 10, 50, 50, "中", 20, 40);
  EXPECT_TRUE(canvas.AllBack());
}

class BiasHeadPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetText("a\rb\r");
    LayoutAll(doc);
  }
  void TearDown() override { EXPECT_MODEL_VALID(doc); }

  static void GiveHead(CTable* pRow, int nCell, BYTE nKind, std::vector<const char*> labels) {
    CTablePaibanArea* pCell = pRow->GetCell(nCell);
    delete pCell->m_pBiasHead;
    pCell->m_pBiasHead = new tagBiasHead;
    pCell->m_pBiasHead->m_nKind = nKind;
    pCell->m_pBiasHead->m_font.m_nSize = 180;
    strcpy(pCell->m_pBiasHead->m_font.m_lf.lfFaceName, "宋体");
    pCell->m_pBiasHead->m_font.m_lf.lfCharSet = 134;
    for (size_t i = 0; i < labels.size() && i < 4; ++i) pCell->m_pBiasHead->m_strText[i] = labels[i];
  }
  static void MakeTall(CTable* pRow, LONG nHeight) {
    pRow->m_nMinHeight = nHeight;
    pRow->m_nHeight = pRow->CalcRowHeight(TRUE);
    pRow->UpdateLineHeight();
  }
  static CRect CellOnCanvas(CCanvasDoc& d, CTable* pRow, int nCell) {
    CRect rc;
    pRow->GetCellRect(rc, nCell);
    d.DocRectToCanvas(rc);
    return rc;
  }
  CRect CellOnCanvas(CTable* pRow, int nCell) { return CellOnCanvas(doc, pRow, nCell); }
  static void Draw(CCanvasDoc& d, uitest::KitCanvas& canvas) {
    LayoutAll(d);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    d.Draw(&g, 0);
  }
  void Draw(uitest::KitCanvas& canvas) { Draw(doc, canvas); }

  CCanvasDoc doc;
};

TEST_F(BiasHeadPictureTest, TheFiveKindsWithShortTwoUnitAndOverLongLabels) {
  const struct {
    const char* pszPicture;
    std::vector<const char*> labels;
  } variants[] = {
      {"table-biashead-one-unit.png", {"甲", "乙", "丙", "丁"}},
      {"table-biashead-two-units.png", {"科 目", "姓 名", "成 绩", "日 期"}},
      {"table-biashead-over-long.png", {"语文数学英语物理", "第一学期第二学期", "平均分数统计", "总分排名"}},
  };
  for (const auto& v : variants) {
    SCOPED_TRACE(v.pszPicture);
    CCanvasDoc d;
    d.SetText("a\rb\r");
    std::vector<CTable*> rows = InsertRows(d, 2, 5, 2);
    for (int k = 0; k < 5; ++k) GiveHead(rows[0], k, (BYTE)k, v.labels);
    MakeTall(rows[0], 2400);
    uitest::KitCanvas canvas(600, 220, RGB(255, 255, 255));
    Draw(d, canvas);
    canvas.Save(v.pszPicture, 2);
    EXPECT_MODEL_VALID(d);
    for (int k = 0; k < 5; ++k) {
      const CRect rc = CellOnCanvas(d, rows[0], k);
      // Every kind draws its diagonal or its two lines from the bottom-right corner: ink near
      // the bottom-right corner, inside the cell.
      EXPECT_TRUE(HasInkIn(canvas, CRect(rc.right - 8, rc.bottom - 8, rc.right - 2, rc.bottom - 2))) << k;
      // And labels: ink in the cell's upper right quarter (label 1 of every kind).
      EXPECT_TRUE(HasInkIn(canvas, CRect((rc.left + rc.right) / 2, rc.top + 2, rc.right - 2, (rc.top + rc.bottom) / 2)))
          << k;
    }
  }
}

TEST_F(BiasHeadPictureTest, OnAMergedCellAboveANarrowerColumnAndAboveAShorterRow) {
  std::vector<CTable*> rows = InsertRows(doc, 2, 3, 3);
  MakeTall(rows[0], 1500);
  MakeTall(rows[1], 1500);
  // Cell 0 spans the first two rows with a head of kind 2: its second line ends at the depth
  // of the first row.
  rows[0]->SetCellRowSpan(0, 1);
  rows[1]->SetCellRowSpan(0, CELL_SPAN_COVERED_LAST);
  GiveHead(rows[0], 0, 2, {"行一", "行二", "列"});
  // Cell 1 of the second row with a head of kind 3 over the third row, whose cell under it
  // is narrower: its second line ends at that cell's right edge.
  CRect rcRow;
  rows[2]->GetRect(rcRow);
  const LONG nBoundary = rows[2]->m_pBoundaries[2];
  rows[2]->MoveColumnBoundary(nBoundary, rcRow.left + nBoundary - 1500);
  GiveHead(rows[1], 1, 3, {"行", "列一", "列二"});
  // Cell 2 of the first row with a head of kind 4 over a row with fewer cells than its index
  // needs (the second row keeps only its first two cells' boundaries under it).
  GiveHead(rows[0], 2, 4, {"一", "二", "三", "四"});
  uitest::KitCanvas canvas(600, 260, RGB(255, 255, 255));
  Draw(canvas);
  canvas.Save("table-biashead-merged-narrow.png", 2);

  CRect rcMerged = CellOnCanvas(rows[0], 0);
  CRect rcFirstRow;
  rows[0]->GetRect(rcFirstRow);
  doc.DocRectToCanvas(rcFirstRow);
  CRect rcSecondRow;
  rows[1]->GetRect(rcSecondRow);
  doc.DocRectToCanvas(rcSecondRow);
  // Kind 2 on the merged cell: its line reaches the right side at the first row's bottom.
  EXPECT_TRUE(HasInkIn(canvas, CRect(rcMerged.right - 6, rcFirstRow.bottom - 4, rcMerged.right - 1,
                                     rcFirstRow.bottom + 2)));
  // Kind 3 above the narrower cell: its line meets the bottom at that cell's right edge.
  CRect rcNarrow;
  rows[2]->GetCellRect(rcNarrow, 1);
  doc.DocRectToCanvas(rcNarrow);
  const CRect rcHead = CellOnCanvas(rows[1], 1);
  EXPECT_LT(rcNarrow.right, rcHead.right - 10);
  EXPECT_TRUE(HasInkIn(canvas, CRect(rcNarrow.right - 5, rcSecondRow.bottom - 6, rcNarrow.right + 1,
                                     rcSecondRow.bottom - 1)));
}

}  // namespace
}  // namespace tablebiashead_test
