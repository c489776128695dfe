// CDrawObject_Geometry_Chart: a business chart inside a document (type id 995): a line, bar,
// stacked bar or pie chart of one or more series whose values are numbers or references to
// cells of a table in the chart's own text area, so the chart follows its table at every paint.
//
// Property chunk 2100 (the chart's whole property record; strings are short strings):
//   kind u16, title, series count n u16, n names, n value lists, category labels, X-axis
//   caption, Y-axis caption, show values, show legend, legend position (3 x u8), show X axis,
//   show Y axis, X major, X minor, Y major, Y minor gridlines (6 x u8).
// Chunk 2101 keeps what 2100 has no room for: the plot-area fill and frame, the four gridline
// pens, the seven text styles and the group gap. It is written only when one of them differs
// from its default, so a chart left at its defaults writes chunk 2100 alone.
#pragma once

#include <vector>

#include "model/descriptors.h"
#include "model/objecttypeid.h"
#include "model/styles.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CParaPaibanArea;

enum : WORD { CHART_CHUNK_RECORD = 2100, CHART_CHUNK_STYLES = 2101 };
enum : int {
  CHART_TYPE_ID = ObjectTypeId::Geometry_Chart,
  CHART_NEW_WIDTH = 6000,  // 60 mm: the frame of a new chart
  CHART_NEW_HEIGHT = 4000,
  CHART_PAGE_COUNT = 11,
  CHART_TEXT_STYLES = 7,
  CHART_PALETTE_SIZE = 12,
  CHART_MAX_VALUES = 10000,  // a series' values past these are ignored (a range may name 69,498 cells)
};
// The kinds of chart.
enum : WORD { CHART_KIND_LINE = 0, CHART_KIND_BAR = 1, CHART_KIND_STACKED = 2, CHART_KIND_PIE = 3 };
// The text styles by use.
enum : int {
  CHART_TEXT_TITLE = 0,  // title and value-axis labels
  CHART_TEXT_X_CAPTION = 1,
  CHART_TEXT_Y_CAPTION = 2,
  CHART_TEXT_CATEGORY = 3,  // category labels, the legend, and the width of value-axis labels
  CHART_TEXT_VALUES = 6,
};

// Series colour i is entry i mod 12 (ARGB, opaque).
extern const DWORD g_ChartPalette[CHART_PALETTE_SIZE];

class CDrawObject_Geometry_Chart : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Chart)
 public:
  // A new bar chart of one unnamed series "30 10 40 20 50" on a white 60 x 40 mm frame.
  CDrawObject_Geometry_Chart();
  ~CDrawObject_Geometry_Chart() override;

  int GetObjectType() const override;
  // The geometry copy, then every field of the chart, styles included.
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Page index 0 .. 10 in the order of GetPropertyPages.
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_RectShapeObject::Draw;

  // ---- Values ----

  // The values of series nSeries: numbers as typed, cell references and ranges through the
  // table cells of the area that holds the chart (text, errors, missing cells and values that
  // are no finite number count 0), at most CHART_MAX_VALUES of them.
  std::vector<double> GetSeriesValues(int nSeries) const;
  // Value nIndex of series nSeries; 0 past the end of its values or for a series it lacks.
  double GetValue(int nSeries, int nIndex) const;
  // The largest value count of any series (at least 1), with the smallest and largest values
  // (for a stacked chart the lowest negative and highest positive running sums).
  int GetValueRange(double* pMin, double* pMax) const;
  // Widens [min, max] to whole steps that include 0 and lie a step beyond the data; the step.
  static double NiceAxisRange(double* pMin, double* pMax);
  // Whether any style, text style or the group gap differs from a new chart's.
  BOOL HasStyleEdits() const;

  // ---- Fields ----

  WORD m_nKind;
  std::vector<CString> m_arrNames;
  std::vector<CString> m_arrValues;
  CString m_strLabels;
  BYTE m_bShowValues;
  BYTE m_bShowLegend;
  BYTE m_nLegendPos;
  CString m_strTitle;
  CString m_strXCaption;
  CString m_strYCaption;
  BYTE m_bShowXAxis;
  BYTE m_bShowYAxis;
  BYTE m_bXMajorGrid;
  BYTE m_bXMinorGrid;
  BYTE m_bYMajorGrid;
  BYTE m_bYMinorGrid;
  tagFillStyle m_PlotFill;
  tagLineStyle m_PlotFrame;
  tagLineStyle m_GridStyles[4];  // X major, X minor, Y major, Y minor
  CFontDescr m_TextStyles[CHART_TEXT_STYLES];
  BYTE m_nGroupGap;

 private:
  // The area whose table cells the references name, null when the chart stands in none.
  CParaPaibanArea* GetCellArea() const;
  void ResetStyles();
};
