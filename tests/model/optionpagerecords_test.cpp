// The objects' side of the chart, chemistry, physics and apparatus pages: how a stored value
// becomes what a page shows and back, including the choices a page can leave empty (a radio
// group with no button checked), which keep the stored value rather than corrupt it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/apparatuspagerecords.h"
#include "model/chartpagerecords.h"
#include "model/chemistrypagerecords.h"
#include "model/physicspagerecords.h"

namespace optionpagerecords_test {

namespace {

// Literal stored values go through free conversion functions, and the resulting record field or
// number is compared; where a way back exists, the result is converted again and has to equal the
// original. A default-constructed record stands for a page with nothing chosen, and the old stored
// value is then passed in as a fallback or as the buffer to keep. The tests share no fixture or
// state, so their order does not matter.
TEST(OptionPageRecords, CircuitPartKindByte) {
  struct Case {
    signed char nKind;
    int nPart, nCells;
  };
  // A positive kind n selects part n - 1 with the cell count at 2, so 11 gives part 10. Zero and
  // negative kinds select part 11 with the count negated: -3 is three cells, 0 is none.
  const Case kCases[] = {{1, 0, 2}, {11, 10, 2}, {0, 11, 0}, {-3, 11, 3}, {-10, 11, 10}};
  for (const Case& c : kCases) {
    SCOPED_TRACE((int)c.nKind);
    CElectricsSourcePageRecord page;
    ElectricsSourceToPage(c.nKind, page);
    EXPECT_EQ(page.m_nPart, c.nPart);
    EXPECT_EQ(page.m_nCells, c.nCells);
    // 99 is not one of the kinds above, so a wrong use of the fallback shows up.
    EXPECT_EQ(ElectricsSourceFromPage(page, 99), c.nKind);
  }
  CElectricsSourcePageRecord none;
  EXPECT_EQ(ElectricsSourceFromPage(none, 5), 5);  // no part chosen
  none.m_nPart = SOURCE_PART_BATTERY;
  EXPECT_EQ(ElectricsSourceFromPage(none, 5), 5);  // a battery without a cell count
}

TEST(OptionPageRecords, MeterSymbols) {
  struct Case {
    const char stored[2];
    int nKind;
    const char* pszText;
  };
  // Kinds 0 to 4 are fixed symbols and leave the text empty; any other pair, even two zero bytes,
  // is kind 5 with its letters as text.
  const Case kCases[] = {{{'A', 0}, 0, ""}, {{'m', 'A'}, 1, ""},   {{'u', 'A'}, 2, ""}, {{'V', 0}, 3, ""},
                         {{'M', 0}, 4, ""}, {{'A', 'B'}, 5, "AB"}, {{0, 0}, 5, ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nKind);
    CElectricsMeterPageRecord page;
    ElectricsMeterToPage(c.stored, page);
    EXPECT_EQ(page.m_nKind, c.nKind);
    EXPECT_EQ(std::string(page.m_strSymbol), c.pszText);
    // Filled with 'x' so that a one-letter symbol passes only if its zero second byte is written
    // too.
    char back[2] = {'x', 'x'};
    ElectricsMeterFromPage(page, back);
    EXPECT_EQ(0, std::memcmp(back, c.stored, 2));
  }
  CElectricsMeterPageRecord none;
  char kept[2] = {'m', 'A'};
  ElectricsMeterFromPage(none, kept);
  EXPECT_EQ(0, std::memcmp(kept, "mA", 2));
}

TEST(OptionPageRecords, TubePointCountsAndTangents) {
  // A section adds two points: 8 points are one section and 10 are two; with the other base, 7 are
  // none and 11 are two.
  EXPECT_EQ(TubeSectionsOfPointCount(8, TUBE_BASE_POINTS), 1);
  EXPECT_EQ(TubePointCountOfSections(2, TUBE_BASE_POINTS, 8), 10);
  EXPECT_EQ(TubeSectionsOfPointCount(11, UTUBE_BASE_POINTS), 2);
  EXPECT_EQ(TubePointCountOfSections(0, UTUBE_BASE_POINTS, 11), 7);
  // No sections chosen: the tube keeps its points.
  EXPECT_EQ(TubePointCountOfSections(-1, TUBE_BASE_POINTS, 8), 8);
  EXPECT_EQ(CircleTangentToPage(3), 2);
  EXPECT_EQ(CircleTangentFromPage(0, 3), 1);
  EXPECT_EQ(CircleTangentFromPage(-1, 2), 2);
}

TEST(OptionPageRecords, BondAndSideArmMeasures) {
  // The low bit holds the direction and the rest the kind: 13 * 2 + 1 = 27.
  EXPECT_EQ(BondKindByte(13, 1), 27);
  EXPECT_EQ(BondKindOfByte(27), 13);
  EXPECT_EQ(BondReversedOfByte(27), 1);
  // 0.29 * 100 falls just below 29 in a double, so truncating would give 28.
  EXPECT_EQ(BondLengthFromPage(0.29), 29u);
  EXPECT_EQ(BondLengthFromPage(4.1), 410u);
  EXPECT_EQ(BondLengthFromPage(-0.5), 0u);
  EXPECT_EQ(SideJawsRatioFromPage(0.333), 33);
  EXPECT_EQ(SideJawsRatioFromPage(2.5), 250);
  EXPECT_EQ(SideJawsRatioFromPage(0.005), 1);  // rounded half up
  EXPECT_EQ(SideJawsRatioFromPage(std::nan("")), 0);
  EXPECT_EQ(SideJawsRatioFromPage(1e300), 255);
  EXPECT_DOUBLE_EQ(SideJawsRatioToPage(250), 2.5);
  EXPECT_EQ(ElementShellCountFromPage(9), 7);
  EXPECT_EQ(ElementOccupationFromPage(40000), 32767);
}

TEST(OptionPageRecords, ChartSeriesAndFlags) {
  CChartDataPageRecord page;
  ChartSeriesToPage({}, {}, page);
  ASSERT_EQ(page.m_arrNames.size(), 1u);
  EXPECT_EQ(std::string(page.m_arrValues[0]), "30 10 40 20 50");
  // The first row is empty in both fields and is dropped; a row with only a name or only values
  // stays.
  page.m_arrNames = {"", "乙", ""};
  page.m_arrValues = {"", "", "  1 2 "};
  std::vector<CString> names, values;
  ChartSeriesFromPage(page, names, values);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(std::string(names[0]), "乙");
  EXPECT_EQ(std::string(values[1]), "1 2");
  CChartTypePageRecord type;
  type.m_nTypeCode = 2;
  type.m_nTypeIndex = 3;
  EXPECT_EQ(ChartTypeCodeFromPage(type), 3);
  type.m_nTypeIndex = -1;
  EXPECT_EQ(ChartTypeCodeFromPage(type), 2);
  const BYTE flags[CHART_AXIS_FLAGS] = {1, 0, 0, 1, 1, 0};
  CChartAxisPageRecord axis;
  ChartAxisFlagsToPage(flags, axis);
  EXPECT_EQ(axis.m_bXMinorGrid, 1);
  BYTE back[CHART_AXIS_FLAGS] = {};
  ChartAxisFlagsFromPage(axis, back);
  EXPECT_EQ(0, std::memcmp(back, flags, sizeof flags));
}

}  // namespace

}  // namespace optionpagerecords_test
