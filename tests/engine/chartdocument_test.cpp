// A chart in a document beside a table: its values name the table's cells, it follows the
// table when a cell changes, and the document with both is saved, opened and saved again to
// the same bytes (a seed of the document harness).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "objects/geometry/chart.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/seedcorpus.h"

namespace chartdocument_test {

namespace {

std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ChartDocumentTest, AChartFollowsItsTableAndTravelsWithTheDocument) {
  auto doc = painttest::MakeDocument(nullptr, 800, 600, {});
  CTable* pFirst = AsTable(doc->InsertTableRows(0, 2, 2, TRUE));
  ASSERT_NE(nullptr, pFirst);
  const char* texts[2][2] = {{"10", "20"}, {"abc", "-5"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) AsTable(doc->GetTableRow(r))->GetCell(c)->SetCellText(texts[r][c]);
  auto* pChart = new CDrawObject_Geometry_Chart;
  pChart->m_arrNames = {"甲", "乙"};
  pChart->m_arrValues = {"A1:B2", "B1 7"};
  pChart->m_strTitle = "成绩";
  pChart->m_bShowLegend = 1;
  pChart->m_PlotFill.m_crColor = 0xFFE0E0FF;  // a style edit: the document holds the style chunk too
  pChart->m_pParent = doc.get();
  doc->m_nCaret = doc->GetTextLength() - 1;
  ASSERT_TRUE(doc->InsertObjectAtCaret(pChart));
  doc->LayoutLines(-1000000, 0);

  EXPECT_EQ((std::vector<double>{10, 20, 0, -5}), pChart->GetSeriesValues(0)) << "row by row, text counts 0";
  double lo = 0, hi = 0;
  EXPECT_EQ(4, pChart->GetValueRange(&lo, &hi));
  EXPECT_DOUBLE_EQ(20, hi);
  // The next paint reads the table again.
  AsTable(doc->GetTableRow(0))->GetCell(1)->SetCellText("80");
  EXPECT_DOUBLE_EQ(80, pChart->GetValue(1, 0));
  pChart->GetValueRange(&lo, &hi);
  EXPECT_DOUBLE_EQ(80, hi);

  char dir[] = "/tmp/chartdocument_test_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string first = std::string(dir) + "/chart.svf", second = std::string(dir) + "/again.svf";
  ASSERT_TRUE(SaveDocumentFile(*doc, first.c_str()));
  CTolvex reread;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reread, first.c_str(), strError)) << strError.GetString();
  ASSERT_TRUE(SaveDocumentFile(reread, second.c_str()));
  EXPECT_EQ(ReadFile(first), ReadFile(second));
  CDrawObject_Geometry_Chart* pBack = nullptr;
  for (int i = 0; i < reread.m_arrObjects.GetSize() && pBack == nullptr; ++i)
    pBack = dynamic_cast<CDrawObject_Geometry_Chart*>(reread.m_arrObjects[i]);
  ASSERT_NE(nullptr, pBack);
  EXPECT_EQ(pChart->m_arrValues, pBack->m_arrValues);
  EXPECT_EQ(0xFFE0E0FFu, pBack->m_PlotFill.m_crColor);
  EXPECT_DOUBLE_EQ(80, pBack->GetValue(1, 0)) << "the reopened chart reads the reopened table";
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "chart-on-table.svf", ReadFile(first));
  std::remove(first.c_str());
  std::remove(second.c_str());
  rmdir(dir);
}

}  // namespace

}  // namespace chartdocument_test
