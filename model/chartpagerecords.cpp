/*
 * Converts chart settings to and from the page records: the type by table index, the series as two
 * parallel string lists, the axis flags as bytes. The page gets at least one series row to edit,
 * and rows with neither name nor values drop out on the way back.
 */
#include "model/chartpagerecords.h"

const tagChartType g_ChartTypes[CHART_TYPE_COUNT] = {
    {"折线图", 0, 210},
    {"直方图", 1, 360},
    {"累直图", 2, 363},
    {"饼图", 3, 361},
};

const char kChartDefaultValues[] = "30 10 40 20 50";

int ChartTypeCodeFromPage(const CChartTypePageRecord& page) {
  // An index outside the table, such as -1, keeps the code the page already holds.
  if (page.m_nTypeIndex < 0 || page.m_nTypeIndex >= CHART_TYPE_COUNT) return page.m_nTypeCode;
  return g_ChartTypes[page.m_nTypeIndex].nCode;
}

void ChartSeriesToPage(const std::vector<CString>& names, const std::vector<CString>& values,
                       CChartDataPageRecord& page) {
  page.m_arrNames = names;
  page.m_arrValues = values;
  // Pairs the lists by length: missing values become empty strings, and values beyond the last
  // name are dropped.
  page.m_arrValues.resize(page.m_arrNames.size());
  if (page.m_arrNames.empty()) {
    page.m_arrNames.push_back(CString());
    page.m_arrValues.push_back(CString(kChartDefaultValues));
  }
}

void ChartSeriesFromPage(const CChartDataPageRecord& page, std::vector<CString>& names, std::vector<CString>& values) {
  names.clear();
  values.clear();
  for (size_t i = 0; i < page.m_arrNames.size(); ++i) {
    CString strValues = i < page.m_arrValues.size() ? page.m_arrValues[i] : CString();
    if (page.m_arrNames[i].IsEmpty() && strValues.IsEmpty()) continue;
    strValues.Trim();
    names.push_back(page.m_arrNames[i]);
    values.push_back(strValues);
  }
}

void ChartAxisFlagsToPage(const BYTE (&flags)[CHART_AXIS_FLAGS], CChartAxisPageRecord& page) {
  // The same field order stands in ChartAxisFlagsFromPage; changing one alone would swap flags on
  // a round trip.
  int* const p[CHART_AXIS_FLAGS] = {&page.m_bShowX,      &page.m_bShowY,      &page.m_bXMajorGrid,
                                    &page.m_bXMinorGrid, &page.m_bYMajorGrid, &page.m_bYMinorGrid};
  for (int i = 0; i < CHART_AXIS_FLAGS; ++i) *p[i] = flags[i];
}

void ChartAxisFlagsFromPage(const CChartAxisPageRecord& page, BYTE (&flags)[CHART_AXIS_FLAGS]) {
  const int v[CHART_AXIS_FLAGS] = {page.m_bShowX,      page.m_bShowY,      page.m_bXMajorGrid,
                                   page.m_bXMinorGrid, page.m_bYMajorGrid, page.m_bYMinorGrid};
  // A nonzero value becomes 1; a bare cast would turn 256 into 0.
  for (int i = 0; i < CHART_AXIS_FLAGS; ++i) flags[i] = (BYTE)(v[i] != 0 ? 1 : 0);
}
