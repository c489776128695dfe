// The chart object: axis ranges, values typed as numbers or as table cells of the chart's area
// (ranges expanded row by row, text cells counting 0, the table followed at every reading),
// stacked sums, the stored record and the style chunk written only when a style was edited,
// copies carrying every field, pages handed back untouched changing nothing, and drawings of
// the four kinds with legends, written as PNG sheets under the test output folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/chartpagerecords.h"
#include "model/drawcontext.h"
#include "model/paraarea.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/geometry/chart.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace chart_test {

namespace {

using Chart = CDrawObject_Geometry_Chart;
using testsupport::PropertyTags;
using testsupport::Reloaded;
using testsupport::SavedBody;
// Test canvases are filled with this colour, and the axis-strip scan takes a differing pixel as
// ink, so both uses must share one value.
constexpr COLORREF WHITE = RGB(255, 255, 255);

// NiceAxisRange first pulls 0 into the range, picks a step, then moves each non-zero end to a
// multiple of the step beyond the data. For 10 .. 30 the low end becomes 0, the step is 5, and 30,
// although already a multiple, goes on to 35.
TEST(ChartAxisTest, NiceRangesIncludeZeroAndEndAStepBeyondTheData) {
  struct Case {
    double min, max;
    double step, niceMin, niceMax;
  } cases[] = {
      {0, 50, 5, 0, 55},      // the new chart: 50 lies on a step and still gets one more
      {10, 30, 5, 0, 35},     // all positive: the range starts at 0
      {-20, -5, 2, -22, 0},   // all negative: the range ends at 0
      {-3, 7, 1, -4, 8},      // mixed
      {0, 0, 1, 0, 1},        // all zero: one interval
      {0, 0.5, 0.2, 0, 0.6},  // below 1
      {-100, 100, 20, -120, 120},
  };
  for (const Case& c : cases) {
    // The call overwrites both arguments, so it works on copies and the case keeps its input for
    // the failure messages.
    double lo = c.min, hi = c.max;
    const double step = Chart::NiceAxisRange(&lo, &hi);
    EXPECT_DOUBLE_EQ(c.step, step) << c.min << " .. " << c.max;
    EXPECT_DOUBLE_EQ(c.niceMin, lo) << c.min << " .. " << c.max;
    EXPECT_DOUBLE_EQ(c.niceMax, hi) << c.min << " .. " << c.max;
  }
}

// A chart standing in a text area whose lines are table rows of the given cell texts.
class ChartCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_area = std::make_unique<CParaPaibanArea>(&m_engine);
    m_area->m_nAnchorLine = -1;
    m_area->m_nWidth = 10000;
    m_area->InitAfterInsert(nullptr);
    // The chart finds table cells through its parent, so this link is what makes references such
    // as A1 readable; a chart without an area counts each cell as 0.
    m_chart.m_pParent = m_area.get();
  }
  // The chart is a fixture member that was only pointed at the area, not added to its object list,
  // so the link is cut before either is destroyed.
  void TearDown() override { m_chart.m_pParent = nullptr; }
  // Fills the area's parallel arrays by hand, one line per table row, without running a layout.
  // Call it once per test: the area's object list and m_rows are appended to, not emptied, and
  // SetCell counts rows from the start of m_rows.
  void Build(const std::vector<std::vector<const char*>>& rows) {
    CParaPaibanArea& a = *m_area;
    a.m_arrAttr.RemoveAll();
    a.m_arrLineEnd.RemoveAll();
    a.m_arrLineTop.RemoveAll();
    a.m_arrLineHeight.RemoveAll();
    a.m_arrLineAscent.RemoveAll();
    a.m_arrRunFormat.RemoveAll();
    a.m_arrRunEnd.RemoveAll();
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
      auto* pRow = new CTable;
      pRow->m_pParent = &a;
      pRow->m_nAnchorLine = (LONG)i;
      // Each line is two characters, a blank standing for the table and a return. The blank's
      // attribute is ATTR_OBJECT plus the index that Add returned, which ties that position to
      // this row; the 0 added next belongs to the return, so attributes and text stay equally
      // long.
      a.m_arrAttr.Add((WORD)(ATTR_OBJECT + a.m_arrObjects.Add(pRow)));
      a.m_arrAttr.Add(0);
      text += " \r";
      // Line ends are offsets just past the return: two rows give 2 and 4.
      a.m_arrLineEnd.Add((LONG)text.size());
      a.m_arrLineTop.Add(700 * (LONG)i);
      a.m_arrLineHeight.Add(600);
      a.m_arrLineAscent.Add(400);
      pRow->m_nCellCount = (WORD)rows[i].size();
      // A row of n cells needs n + 1 boundaries, since neighbours share an edge: three cells give
      // 0, 1000, 2000 and 3000.
      pRow->m_pBoundaries = new LONG[rows[i].size() + 1];
      for (size_t c = 0; c <= rows[i].size(); ++c) pRow->m_pBoundaries[c] = 1000 * (LONG)c;
      pRow->m_ppCells = new CTablePaibanArea*[rows[i].size()];
      for (size_t c = 0; c < rows[i].size(); ++c) {
        auto* pCell = new CTablePaibanArea(pRow);
        pCell->m_strText = rows[i][c];
        // Cell attributes run parallel to the cell's text, its return included, so "1\r" needs two
        // of them.
        pCell->m_arrAttr.SetSize(pCell->m_strText.GetLength());
        pRow->m_ppCells[c] = pCell;
      }
      m_rows.push_back(pRow);
    }
    a.m_strText = CString(text.c_str());
    // A single format run covers the whole text; its end must equal the text length, which is why
    // it is added after the loop.
    a.m_arrRunFormat.Add(1);
    a.m_arrRunEnd.Add((LONG)text.size());
    a.m_arrWrapSegment.SetSize((int)rows.size());
  }
  // Edits a cell behind the chart's back: nothing tells the chart, so a value it had kept from an
  // earlier reading would show up as stale. The row and column must exist in the table made by
  // Build.
  void SetCell(int nRow, int nColumn, const char* pszText) {
    CTablePaibanArea* pCell = m_rows[(size_t)nRow]->GetCell(nColumn);
    pCell->m_strText = pszText;
    pCell->m_arrAttr.SetSize(pCell->m_strText.GetLength());
  }
  // The area is built with a pointer to the engine, so the engine is declared first and destroyed
  // after it.
  geomtest::CGeomTestEngine m_engine;
  std::unique_ptr<CParaPaibanArea> m_area;
  std::vector<CTable*> m_rows;
  Chart m_chart;
};

// Letters name the column and digits the row. A1:B2 is read as A1, B1, A2, B2, giving 1, 2, 4 and
// 0 for the text cell. Repeated blanks between tokens add no value, while a reference outside the
// table still takes a place as 0.
TEST_F(ChartCellsTest, ReferencesAndRangesReadTheCellsRowByRow) {
  Build({{"1\r", "2\r", "3\r"}, {"4\r", "text\r", "6\r"}});
  struct Case {
    const char* values;
    std::vector<double> expected;
  } cases[] = {
      {"A1:B2", {1, 2, 4, 0}},            // row by row; the text cell counts 0
      {"B2:A1", {1, 2, 4, 0}},            // corners in any order
      {"c1 7.5\tA2", {3, 7.5, 4}},        // letters in either case, numbers beside cells
      {"A1:C1  A3 Z9", {1, 2, 3, 0, 0}},  // cells past the table count 0
      {"  2e1x  ", {20}},                 // a number is read from the token's start
  };
  for (const Case& c : cases) {
    m_chart.m_arrValues[0] = c.values;
    EXPECT_EQ(c.expected, m_chart.GetSeriesValues(0)) << c.values;
  }
}

// The second series expands to 1, -2, 5, 3, 9, so the count is 5, that of the longest series, not
// the number of tokens. After the edits it reads 1, -40, 0, 3, 9.
TEST_F(ChartCellsTest, TheRangeGrowsWithTheCellsAndFollowsTheTable) {
  Build({{"1\r", "-2\r"}, {"5\r", "3\r"}});
  m_chart.m_arrNames = {"a", "b"};
  m_chart.m_arrValues = {"A1:B1", "A1:B2 9"};
  double lo = 0, hi = 0;
  EXPECT_EQ(5, m_chart.GetValueRange(&lo, &hi)) << "a range counts its cells";
  EXPECT_DOUBLE_EQ(-2, lo);
  EXPECT_DOUBLE_EQ(9, hi);
  SetCell(0, 1, "-40\r");
  SetCell(1, 0, "abc\r");
  EXPECT_EQ(5, m_chart.GetValueRange(&lo, &hi));
  EXPECT_DOUBLE_EQ(-40, lo) << "the next reading sees the edited cell";
  EXPECT_DOUBLE_EQ(-40, m_chart.GetValue(1, 1));
  EXPECT_DOUBLE_EQ(0, m_chart.GetValue(1, 2)) << "a cell turned to text counts 0";
  EXPECT_DOUBLE_EQ(0, m_chart.GetValue(0, 4)) << "past a series' end";
}

// 1e999 overflows a double and nan is not a number; both become 0 but keep their places, so 4
// stays the fourth value. The limit applies to the values after ranges are expanded, and
// GetValueRange reports the same limited count.
TEST(ChartValuesTest, NumbersBeyondRangeCountZeroAndASeriesHasAtMostTheLimit) {
  Chart chart;
  chart.m_arrValues[0] = "1e999 -1e999 nan 4";
  EXPECT_EQ((std::vector<double>{0, 0, 0, 4}), chart.GetSeriesValues(0));
  // Ranges naming far more cells than any chart shows (no area: every cell counts 0).
  chart.m_arrValues[0] = "A1:ZZ99 A1:ZZ99 A1:ZZ99 7";
  EXPECT_EQ((size_t)CHART_MAX_VALUES, chart.GetSeriesValues(0).size());
  double lo = 0, hi = 0;
  EXPECT_EQ(CHART_MAX_VALUES, chart.GetValueRange(&lo, &hi));
}

// Stacking adds the series position by position: 5 then 5 + 3 = 8 at the first, -2 then -2 + 4 = 2
// at the second, so the range is -2 .. 8, while bars of the same data give -2 .. 5. With "-1 -2
// -3" and "-4" the first position reaches -5.
TEST(ChartValuesTest, StackedChartsRangeOverRunningSums) {
  struct Case {
    WORD kind;
    std::vector<CString> values;
    int count;
    double lo, hi;
  } cases[] = {
      {CHART_KIND_STACKED, {"5 -2", "3 4"}, 2, -2, 8},
      {CHART_KIND_BAR, {"5 -2", "3 4"}, 2, -2, 5},
      {CHART_KIND_LINE, {"5 -2", "3 4"}, 2, -2, 5},
      {CHART_KIND_STACKED, {"-1 -2 -3", "-4"}, 3, -5, 0},  // all negative: the top stays at 0
      {CHART_KIND_BAR, {"1 2 3", "4"}, 3, 0, 4},           // the shorter series has zeros after its end
      {CHART_KIND_BAR, {"-3", "-1 -2"}, 2, -3, 0},
  };
  for (const Case& c : cases) {
    Chart chart;
    chart.m_nKind = c.kind;
    chart.m_arrValues = c.values;
    // Names and values are parallel lists, so replacing the values calls for one name per series,
    // empty here.
    chart.m_arrNames.assign(c.values.size(), CString());
    double lo = 0, hi = 0;
    EXPECT_EQ(c.count, chart.GetValueRange(&lo, &hi)) << c.kind << " " << c.values[0].GetString();
    EXPECT_DOUBLE_EQ(c.lo, lo) << c.kind << " " << c.values[0].GetString();
    EXPECT_DOUBLE_EQ(c.hi, hi) << c.kind << " " << c.values[0].GetString();
  }
}

// A chart with every field away from a new chart's.
void EditEverything(Chart& c) {
  // Sets record fields only. A style edit added here would bring the style chunk and break the
  // test that expects the record alone.
  c.m_nKind = CHART_KIND_STACKED;
  c.m_arrNames = {"一月", "", "三"};
  c.m_arrValues = {"1 2", "A1:B2", "-3"};
  c.m_strLabels = "x  y";
  c.m_bShowValues = 1;
  c.m_bShowLegend = 1;
  c.m_nLegendPos = 7;
  c.m_strTitle = "标题";
  c.m_strXCaption = "月份";
  c.m_strYCaption = "件";
  c.m_bShowXAxis = 0;
  c.m_bShowYAxis = 0;
  c.m_bXMajorGrid = 1;
  c.m_bXMinorGrid = 1;
  c.m_bYMajorGrid = 0;
  c.m_bYMinorGrid = 1;
}

TEST(ChartStoreTest, ANewChartWritesItsRecordAloneAndEditsRoundTrip) {
  Chart fresh;
  EXPECT_EQ(std::vector<WORD>{CHART_CHUNK_RECORD}, PropertyTags(fresh));
  Chart chart;
  EditEverything(chart);
  EXPECT_EQ(std::vector<WORD>{CHART_CHUNK_RECORD}, PropertyTags(chart)) << "record fields only: no style chunk";
  auto back = Reloaded(chart);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(chart.m_arrValues, back->m_arrValues);
  EXPECT_EQ(chart.m_arrNames, back->m_arrNames);
  EXPECT_EQ(7, back->m_nLegendPos);
  EXPECT_FALSE(back->HasStyleEdits());

  // Each style edit alone brings the style chunk, and it comes back.
  for (int i = 0; i < 5; ++i) {
    // A new chart for each pass leaves exactly one edit in place, so HasStyleEdits has to notice
    // each kind of style by itself.
    Chart styled;
    if (i == 0) styled.m_PlotFill.m_crColor = 0xFF102030;
    if (i == 1) styled.m_PlotFrame.m_nWidth = 80;
    if (i == 2) styled.m_GridStyles[3].m_crColor = 0xFFFF0000;
    if (i == 3) styled.m_TextStyles[6].m_nSize = 300;
    if (i == 4) styled.m_nGroupGap = 3;
    ASSERT_TRUE(styled.HasStyleEdits()) << i;
    EXPECT_EQ((std::vector<WORD>{CHART_CHUNK_RECORD, CHART_CHUNK_STYLES}), PropertyTags(styled)) << i;
    auto again = Reloaded(styled);
    ASSERT_NE(nullptr, again);
    // Equal bytes show that saving again loses nothing; the field checks below also catch an edit
    // that was never written, which would be missing from both bodies.
    EXPECT_EQ(SavedBody(styled), SavedBody(*again)) << i;
    EXPECT_TRUE(again->m_PlotFill.IsEqual(styled.m_PlotFill)) << i;
    EXPECT_TRUE(again->m_PlotFrame.IsEqual(styled.m_PlotFrame)) << i;
    EXPECT_TRUE(again->m_GridStyles[3].IsEqual(styled.m_GridStyles[3])) << i;
    EXPECT_EQ(styled.m_TextStyles[6].m_nSize, again->m_TextStyles[6].m_nSize) << i;
    EXPECT_EQ(styled.m_nGroupGap, again->m_nGroupGap) << i;
  }
}

// Numbers of two bytes are stored low byte first. A string is a length byte that counts the
// closing NUL, then the text: "T" is 2, 'T', 0, and the 14 characters of the values give 15. An
// empty string is the single byte 0.
TEST(ChartStoreTest, TheRecordHasTheDocumentedLayout) {
  Chart chart;
  chart.m_strTitle = "T";
  CMemFile f;
  chart.SaveProperties(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  f.Read(b.data(), (UINT)b.size());
  // kind 1, title "T", one series: empty name, "30 10 40 20 50", three empty strings, 9 flags.
  std::vector<BYTE> body = {1, 0, 2, 'T', 0, 1, 0, 0, 15};
  for (char ch : std::string("30 10 40 20 50")) body.push_back((BYTE)ch);
  body.push_back(0);
  for (BYTE x : {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}) body.push_back(x);
  // Only the tail is compared, as the record is the last thing a chart without style edits writes.
  // The size check keeps the subtraction below from stepping before the start of the buffer.
  ASSERT_GE(b.size(), body.size());
  EXPECT_EQ(body, std::vector<BYTE>(b.end() - (long)body.size(), b.end()));
}

// The copy starts with a new chart's defaults, so a stored field that CopyFrom skipped would
// differ in the saved bytes. The style edits put the style chunk into the comparison too.
TEST(ChartStoreTest, CopiesCarryEveryField) {
  Chart chart;
  EditEverything(chart);
  chart.m_PlotFill.m_crColor = 0xFF112233;
  chart.m_GridStyles[0].m_nWidth = 70;
  chart.m_TextStyles[2].m_nSize = 400;
  chart.m_nGroupGap = 2;
  Chart copy;
  copy.CopyFrom(&chart);
  EXPECT_EQ(SavedBody(chart), SavedBody(copy));
}

// The pages as the sheet hands them over: a window object carrying the record.
template <class R>
class CPage : public CObject, public R {};

TEST(ChartPagesTest, PagesHandedBackUntouchedChangeNothing) {
  Chart chart;
  EditEverything(chart);
  // Without a style edit the saved body would hold no style chunk, and a style page that altered
  // nothing visible in the record could go unnoticed.
  chart.m_GridStyles[1].m_crColor = 0xFF445566;
  CRuntimeClass* classes[CHART_PAGE_COUNT] = {};
  UINT captions[CHART_PAGE_COUNT] = {};
  ASSERT_EQ(CHART_PAGE_COUNT, chart.GetPropertyPages(classes, captions));
  EXPECT_EQ(9846u, captions[0]);
  EXPECT_EQ(9851u, captions[10]);
  const std::vector<BYTE> before = SavedBody(chart);
  for (int n = 0; n < CHART_PAGE_COUNT; ++n) {
    std::unique_ptr<CObject> page;
    if (n == 0)
      page = std::make_unique<CPage<CChartTypePageRecord>>();
    else if (n == 1)
      page = std::make_unique<CPage<CChartDataPageRecord>>();
    else if (n == 2)
      page = std::make_unique<CPage<CChartAxisPageRecord>>();
    else if (n == 3 || n == 5)
      page = std::make_unique<CPage<CFillPageRecord>>();
    else
      page = std::make_unique<CPage<CLinePageRecord>>();
    // The record must be of the kind that belongs to the page number: 3 and 5 take a fill, 4 and
    // those from 6 on a line.
    chart.GetPropertyData(n, page.get());
    if (n == 0) {
      // The type page shows the list entry of the chart's kind.
      auto* r = dynamic_cast<CChartTypePageRecord*>(page.get());
      for (int i = 0; i < CHART_TYPE_COUNT; ++i)
        if (g_ChartTypes[i].nCode == r->m_nTypeCode) r->m_nTypeIndex = i;
    }
    chart.SetPropertyData(n, page.get());
    // The bytes are compared with those taken before the first page, so changes cannot add up
    // unseen from page to page.
    EXPECT_EQ(before, SavedBody(chart)) << "page " << n;
  }
  // Each style page reaches its own style.
  CPage<CLinePageRecord> line;
  line.m_LineStyle.m_crColor = 0xFF00FF00;
  // Page 8 must replace the colour set earlier on grid style 1 and leave its neighbour 0 black;
  // likewise page 5 fills the plot area and not the chart's own background.
  chart.SetPropertyData(8, &line);
  EXPECT_EQ(0xFF00FF00u, chart.m_GridStyles[1].m_crColor);
  EXPECT_EQ(0xFF000000u, chart.m_GridStyles[0].m_crColor);
  CPage<CFillPageRecord> fill;
  fill.m_FillStyle.m_crColor = 0xFF0000FF;
  chart.SetPropertyData(5, &fill);
  EXPECT_EQ(0xFF0000FFu, chart.m_PlotFill.m_crColor);
  EXPECT_EQ(0xFFFFFFFFu, chart.m_FillStyle.m_crColor);
}

// ---- Drawing ----

class ChartDrawTest : public ::testing::Test {
 protected:
  // The chart is placed on the engine before it draws, and the Graphics object ends with this
  // method, before the caller reads pixels.
  void Render(Chart& chart, uitest::KitCanvas& canvas) {
    m_engine.Place(&chart, 500, 500);
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    chart.Render(&g);
  }
  // Palette entries hold red in bits 16 to 23, whereas a COLORREF holds it in the lowest byte, so
  // the channels are taken apart and rebuilt: 0xFF102030 becomes RGB(0x10, 0x20, 0x30). Only exact
  // matches count, which leaves out blended edge pixels.
  static int CountPalette(const uitest::KitCanvas& canvas, int nEntry) {
    const DWORD c = g_ChartPalette[nEntry];
    const COLORREF rgb = RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    return canvas.Count(CRect(0, 0, canvas.cx, canvas.cy), rgb);
  }
  geomtest::CGeomTestEngine m_engine{0.08, 0, 0};
};

TEST_F(ChartDrawTest, TheFourKindsWithLegends) {
  struct Case {
    WORD kind;
    BYTE legendPos;
    const char* sheet;
  } cases[] = {
      {CHART_KIND_LINE, 0, "chart_line.png"},
      {CHART_KIND_BAR, 6, "chart_bar.png"},
      {CHART_KIND_STACKED, 10, "chart_stacked.png"},
      {CHART_KIND_PIE, 3, "chart_pie.png"},
  };
  for (const Case& c : cases) {
    Chart chart;
    chart.m_nKind = c.kind;
    chart.m_strTitle = "Sales";
    chart.m_arrNames = {"North", "South"};
    chart.m_arrValues = {"30 10 40 20 50", "-5 15 25 10 20"};
    chart.m_strLabels = "Jan Feb Mar Apr May";
    chart.m_bShowValues = 1;
    chart.m_bShowLegend = 1;
    chart.m_nLegendPos = c.legendPos;
    uitest::KitCanvas canvas(560, 400, WHITE);
    Render(chart, canvas);
    canvas.Save(c.sheet);
    EXPECT_GT(CountPalette(canvas, 0), 20) << c.sheet;
    EXPECT_GT(CountPalette(canvas, 1), 20) << c.sheet;
    // Lines and bars are coloured by series, here entries 0 and 1, but a pie colours by value, so
    // five values reach entry 4.
    if (c.kind == CHART_KIND_PIE) {
      EXPECT_GT(CountPalette(canvas, 4), 200) << "the fifth slice";
    }
  }
}

TEST_F(ChartDrawTest, APieOfZeroesDrawsNoSlices) {
  Chart chart;
  chart.m_nKind = CHART_KIND_PIE;
  chart.m_arrValues[0] = "0 0 0";
  chart.m_bShowValues = 1;
  uitest::KitCanvas canvas(560, 400, WHITE);
  Render(chart, canvas);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0, CountPalette(canvas, i)) << i;
  // Guards the zero counts above: a canvas on which nothing was drawn would pass them as well.
  EXPECT_GT(canvas.Count(CRect(0, 0, 560, 400), RGB(0xC0, 0xC0, 0xC0)), 1000) << "the plot area is drawn";
}

TEST_F(ChartDrawTest, AHiddenValueAxisDrawsNoLabels) {
  // Between the chart's frame and its plot area stand the value-axis labels; a hidden axis
  // leaves that strip blank.
  Chart shown, hidden;
  hidden.m_bShowYAxis = 0;
  uitest::KitCanvas a(560, 400, WHITE), b(560, 400, WHITE);
  Render(shown, a);
  Render(hidden, b);
  b.Save("chart_hidden_axis.png");
  // Walks the pixel row y = 200 from the left: the first pixel that is not white is the chart's
  // frame, the next one of grey 0x80 the plot area's edge. The margins keep both lines out of the
  // strip: a frame at 10 and an edge at 60 give 12 .. 59. If no edge is found, the width is
  // negative.
  auto strip = [](const uitest::KitCanvas& c) {
    int frame = -1, plot = -1;
    for (int x = 0; x < 560 && plot < 0; ++x) {
      const COLORREF px = c.At(x, 200);
      if (frame < 0 && px != WHITE)
        frame = x;
      else if (frame >= 0 && px == RGB(0x80, 0x80, 0x80))
        plot = x;
    }
    return CRect(frame + 2, 60, plot - 1, 340);
  };
  const CRect sa = strip(a), sb = strip(b);
  ASSERT_GT(sa.Width(), 0);
  EXPECT_LT(sa.Width() * sa.Height() - a.Count(sa, WHITE), sa.Width() * sa.Height()) << "the strip is not all ink";
  // Ink is the strip's area less its white pixels.
  EXPECT_GT(sa.Width() * sa.Height() - a.Count(sa, WHITE), 20) << "labels drawn";
  EXPECT_LT(sb.Width(), sa.Width()) << "no room kept for labels";
  // With no labels the plot area may start so near the frame that the strip is empty; the width is
  // tested first so that an empty rectangle passes without being scanned.
  EXPECT_TRUE(sb.Width() <= 0 || b.All(sb, WHITE)) << "no labels drawn";
}

}  // namespace

}  // namespace chart_test
