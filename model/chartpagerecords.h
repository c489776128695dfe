// The records of a statistical chart's three pages (type, data, titles and axes) and the
// chart's side of their exchange: its type table, the series it gives a page and takes back.
// The pages carry these records; the chart fills and reads them through PropertyPageRecord
// (model/propertypagerecords.h).
#pragma once

#include <vector>

#include "model/propertypagerecords.h"
#include "platform/core/cstring.h"

// The chart types in list order: name, type code and the 80 x 80 preview bitmap.
struct tagChartType {
  const char* pszName;
  int nCode;
  UINT nBitmap;
};
enum : int { CHART_TYPE_COUNT = 4 };
extern const tagChartType g_ChartTypes[CHART_TYPE_COUNT];

// The type page: the list index, and the chart's type code (set before the page is shown).
class CChartTypePageRecord {
 public:
  virtual ~CChartTypePageRecord() = default;
  int m_nTypeIndex = 0;
  int m_nTypeCode = 0;
};
// The code the chart takes back: the code of the entry at the page's index (the chart's own
// code when the index is none of the table's).
int ChartTypeCodeFromPage(const CChartTypePageRecord& page);

enum : int { CHART_MAX_SERIES = 6 };

// The data page: up to six series (a name and a text of values each), the X-axis labels, the
// legend position (list index), whether data and legend are shown, and the series whose
// values the next set-up of the page takes from the document's selection (-1 none).
class CChartDataPageRecord {
 public:
  virtual ~CChartDataPageRecord() = default;
  std::vector<CString> m_arrNames;
  std::vector<CString> m_arrValues;
  CString m_strXLabels;
  int m_nLegendPos = -1;
  int m_bShowData = 0;
  int m_bShowLegend = 0;
  int m_nPickIndex = -1;
};

// The values a chart without series shows in the one series it gives the page.
extern const char kChartDefaultValues[];
// The chart's series into the page: one unnamed series of the default values when it has none.
void ChartSeriesToPage(const std::vector<CString>& names, const std::vector<CString>& values,
                       CChartDataPageRecord& page);
// The page's series back: series whose name and values are both empty are dropped, and each
// values text loses its blanks at both ends.
void ChartSeriesFromPage(const CChartDataPageRecord& page, std::vector<CString>& names, std::vector<CString>& values);

// The titles and axes page: title and the axis captions; the six flags show X, show Y, X major
// and minor grid, Y major and minor grid (0 or 1).
class CChartAxisPageRecord {
 public:
  virtual ~CChartAxisPageRecord() = default;
  CString m_strXCaption;
  CString m_strYCaption;
  CString m_strTitle;
  int m_bShowX = 0;
  int m_bShowY = 0;
  int m_bXMajorGrid = 0;
  int m_bXMinorGrid = 0;
  int m_bYMajorGrid = 0;
  int m_bYMinorGrid = 0;
};

// The chart keeps the six flags as bytes in that order.
enum : int { CHART_AXIS_FLAGS = 6 };
void ChartAxisFlagsToPage(const BYTE (&flags)[CHART_AXIS_FLAGS], CChartAxisPageRecord& page);
void ChartAxisFlagsFromPage(const CChartAxisPageRecord& page, BYTE (&flags)[CHART_AXIS_FLAGS]);
