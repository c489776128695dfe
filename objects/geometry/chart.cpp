/*
 * Holds, edits, stores and paints a chart (bars, stacked bars, lines or a pie) inside a rectangle
 * shape. A series is kept as a name and a text of numbers and cell names in two parallel arrays;
 * the text is turned into numbers anew whenever values are needed. Draw lets the base class paint
 * the box, then takes strips off a shrinking rectangle for title, legend, axis numbers, captions
 * and labels, and what is left becomes the plot area. The property pages and the file chunks move
 * the same fields in and out, so a new field has to be added to copying, loading and saving alike.
 */
#include "objects/geometry/chart.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/cellname.h"
#include "model/chartpagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/paraarea.h"
#include "model/propertypagerecords.h"
#include "model/shortstring.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"

// Registers the class for creation at run time, which needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Chart, CDrawObject_Basic_RectShapeObject)

const DWORD g_ChartPalette[CHART_PALETTE_SIZE] = {
    0xFF7D9EC0, 0xFFEA8066, 0xFF8B8B00, 0xFF33CCCC, 0xFF3CB371, 0xFFFF6820,
    0xFF009300, 0xFF388E8E, 0xFF7B7BC0, 0xFFFFD700, 0xFF00CCFF, 0xFFFFAD5B,
};

namespace {

// Caption string ids of the chart's pages.
enum : UINT {
  IDS_CHART_PAGE_DATA = 9844,
  IDS_CHART_PAGE_AXIS = 9845,
  IDS_CHART_PAGE_TYPE = 9846,
  IDS_CHART_PAGE_FRAME = 9847,
  IDS_CHART_PAGE_X_MAJOR = 9848,
  IDS_CHART_PAGE_X_MINOR = 9849,
  IDS_CHART_PAGE_Y_MAJOR = 9850,
  IDS_CHART_PAGE_Y_MINOR = 9851,
  IDS_CHART_PAGE_PLOT_FRAME = 9852,
  IDS_CHART_PAGE_PLOT_FILL = 9853,
  IDS_CHART_PAGE_BACKGROUND = 9808,
};
enum : DWORD { CHART_MINOR_DASH = 0x32000000 };

struct tagChartPage {
  const char* pszClass;
  UINT nCaption;
};
// A row's position is the page number that GetPropertyData, SetPropertyData, ChartLineOfPage and
// ChartFillOfPage test, so the rows cannot be reordered without changing those too.
const tagChartPage kChartPages[CHART_PAGE_COUNT] = {
    {"CPropertyChartType", IDS_CHART_PAGE_TYPE},  {"CPropertyChartData", IDS_CHART_PAGE_DATA},
    {"CPropertyChartAxis", IDS_CHART_PAGE_AXIS},  {"CPropertyFill", IDS_CHART_PAGE_BACKGROUND},
    {"CPropertyLine", IDS_CHART_PAGE_FRAME},      {"CPropertyFill", IDS_CHART_PAGE_PLOT_FILL},
    {"CPropertyLine", IDS_CHART_PAGE_PLOT_FRAME}, {"CPropertyLine", IDS_CHART_PAGE_X_MAJOR},
    {"CPropertyLine", IDS_CHART_PAGE_X_MINOR},    {"CPropertyLine", IDS_CHART_PAGE_Y_MAJOR},
    {"CPropertyLine", IDS_CHART_PAGE_Y_MINOR},
};

// The cast matters where char is signed: bytes above 127 would be negative there. Zero is no
// separator, so a loop skipping separators stops at the end of the string.
bool IsChartSeparator(char c) { return (BYTE)c >= 1 && (BYTE)c <= 32; }

// A cell's number: numbers and formula values count, anything else 0.
double ChartCellValue(const CParaPaibanArea* pArea, int nRow, int nColumn) {
  // A chart that does not stand in such an area has no cells to read, and its cell names count 0.
  if (pArea == nullptr) return 0;
  double d = 0;
  CString* pText = nullptr;
  const int nKind = pArea->GetTableCellValue(&d, nRow, nColumn, &pText);
  // The text that comes with some cells is not used, but it belongs to the caller and has to be
  // freed; deleting null does nothing.
  delete pText;
  return nKind == 0 || nKind == 2 ? d : 0;
}

// Appends the values one token stands for: a number, a cell or a range of cells row by row.
// A value that is no finite number counts 0; a series stops at CHART_MAX_VALUES values.
void AppendTokenValues(const std::string& token, const CParaPaibanArea* pArea, std::vector<double>& out) {
  auto add = [&](double d) {
    if (out.size() < CHART_MAX_VALUES) out.push_back(std::isfinite(d) ? d : 0.0);
  };
  int r1 = 0, c1 = 0;
  // The name is tried on the whole token first, so a range yields its first corner here and the
  // second is parsed from behind the colon. If that second name is no cell, the first cell alone
  // counts.
  if (ParseCellName(token.c_str(), &r1, &c1)) {
    const size_t nColon = token.find(':');
    int r2 = 0, c2 = 0;
    if (nColon != std::string::npos && ParseCellName(token.c_str() + nColon + 1, &r2, &c2)) {
      // The corners may come in either order: rows 3 to 1 and columns 2 to 1 become rows 1 to 3
      // and columns 1 to 2, six values in all.
      if (r2 < r1) std::swap(r1, r2);
      if (c2 < c1) std::swap(c1, c2);
      for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2 && out.size() < CHART_MAX_VALUES; ++c) add(ChartCellValue(pArea, r, c));
    } else {
      add(ChartCellValue(pArea, r1, c1));
    }
    return;
  }
  // atof takes the leading number and gives 0 when there is none: "12abc" counts 12 and "abc"
  // counts 0, so a bad token still holds its place in the series.
  add(std::atof(token.c_str()));
}

// Splits at single blanks: two blanks in a row give an empty label.
std::vector<CString> SplitChartLabels(const CString& str) {
  std::vector<CString> labels;
  if (str.IsEmpty()) return labels;
  const char* p = str;
  const char* start = p;
  // The terminator closes a label as a blank does, so "a b " gives three labels with the last one
  // empty. A label's position is the value index it is drawn under, so empty ones must be kept.
  for (;; ++p) {
    if (*p == ' ' || *p == '\0') {
      labels.emplace_back(CString(start, (int)(p - start)));
      if (*p == '\0') break;
      start = p + 1;
    }
  }
  return labels;
}

// %g keeps six significant digits and drops trailing zeros: 2.50 becomes 2.5 and 1234567 becomes
// 1.23457e+06.
CString FormatChartNumber(double d) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "%g", d);
  return CString(sz);
}

}  // namespace

// A new chart has one unnamed series with the default values, so both arrays start at the same
// length. HasStyleEdits builds a chart through here to learn the default styles.
CDrawObject_Geometry_Chart::CDrawObject_Geometry_Chart()
    : CDrawObject_Basic_RectShapeObject(4, CHART_NEW_WIDTH, CHART_NEW_HEIGHT),
      m_nKind(CHART_KIND_BAR),
      m_arrNames(1),
      m_arrValues(1, CString(kChartDefaultValues)),
      m_bShowValues(0),
      m_bShowLegend(0),
      m_nLegendPos(0),
      m_bShowXAxis(1),
      m_bShowYAxis(1),
      m_bXMajorGrid(0),
      m_bXMinorGrid(0),
      m_bYMajorGrid(1),
      m_bYMinorGrid(0),
      m_nGroupGap(1) {
  m_FillStyle.m_nKind = FILL_KIND_SOLID;
  m_FillStyle.m_crColor = 0xFFFFFFFF;
  ResetStyles();
}

CDrawObject_Geometry_Chart::~CDrawObject_Geometry_Chart() = default;

// Resets just what the style chunk stores. The object's own m_FillStyle and m_LineStyle stay as
// they are.
void CDrawObject_Geometry_Chart::ResetStyles() {
  m_PlotFill = tagFillStyle();
  m_PlotFill.m_nKind = FILL_KIND_SOLID;
  m_PlotFill.m_crColor = 0xFFC0C0C0;
  m_PlotFrame = tagLineStyle();
  m_PlotFrame.m_crColor = 0xFF808080;
  // The order is X major, X minor, Y major, Y minor, the same as in the page table and in Draw; 1
  // and 3 are therefore the minor ones.
  for (tagLineStyle& s : m_GridStyles) s = tagLineStyle();
  m_GridStyles[1].m_nDash = CHART_MINOR_DASH;
  m_GridStyles[3].m_nDash = CHART_MINOR_DASH;
  for (int i = 0; i < CHART_TEXT_STYLES; ++i) {
    m_TextStyles[i] = CFontDescr();
    // Sizes are in twips: 240 is 12 points for style 0, 180 is 9 points for the others.
    m_TextStyles[i].m_nSize = i == 0 ? 240 : 180;
  }
  m_nGroupGap = 1;
}

// Compares with a newly built chart, so a default changed in ResetStyles is followed here by
// itself. A style field left out of this comparison would be lost on saving whenever it is the
// only one edited, because SaveProperties writes the style chunk on this answer.
BOOL CDrawObject_Geometry_Chart::HasStyleEdits() const {
  const CDrawObject_Geometry_Chart fresh;
  if (!m_PlotFill.IsEqual(fresh.m_PlotFill) || !m_PlotFrame.IsEqual(fresh.m_PlotFrame)) return TRUE;
  for (int i = 0; i < 4; ++i)
    if (!m_GridStyles[i].IsEqual(fresh.m_GridStyles[i])) return TRUE;
  for (int i = 0; i < CHART_TEXT_STYLES; ++i)
    if (!m_TextStyles[i].IsEqual(fresh.m_TextStyles[i])) return TRUE;
  return m_nGroupGap != fresh.m_nGroupGap;
}

int CDrawObject_Geometry_Chart::GetObjectType() const { return CHART_TYPE_ID; }

void CDrawObject_Geometry_Chart::CopyFrom(const CDrawObject* pSource) {
  if (pSource == nullptr || pSource == this) return;
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Chart*>(pSource);
  // A source of another class gives only what the base class took from it; the chart's own fields
  // keep their values.
  if (p == nullptr) return;
  m_nKind = p->m_nKind;
  m_arrNames = p->m_arrNames;
  m_arrValues = p->m_arrValues;
  m_strLabels = p->m_strLabels;
  m_bShowValues = p->m_bShowValues;
  m_bShowLegend = p->m_bShowLegend;
  m_nLegendPos = p->m_nLegendPos;
  m_strTitle = p->m_strTitle;
  m_strXCaption = p->m_strXCaption;
  m_strYCaption = p->m_strYCaption;
  m_bShowXAxis = p->m_bShowXAxis;
  m_bShowYAxis = p->m_bShowYAxis;
  m_bXMajorGrid = p->m_bXMajorGrid;
  m_bXMinorGrid = p->m_bXMinorGrid;
  m_bYMajorGrid = p->m_bYMajorGrid;
  m_bYMinorGrid = p->m_bYMinorGrid;
  m_PlotFill = p->m_PlotFill;
  m_PlotFrame = p->m_PlotFrame;
  for (int i = 0; i < 4; ++i) m_GridStyles[i] = p->m_GridStyles[i];
  for (int i = 0; i < CHART_TEXT_STYLES; ++i) m_TextStyles[i] = p->m_TextStyles[i];
  m_nGroupGap = p->m_nGroupGap;
}

// Either array may be null, so a call with two nulls just gives the count. An array that is passed
// needs room for CHART_PAGE_COUNT entries.
int CDrawObject_Geometry_Chart::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  for (int i = 0; i < CHART_PAGE_COUNT; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kChartPages[i].pszClass);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kChartPages[i].nCaption;
  }
  return CHART_PAGE_COUNT;
}

namespace {
// The style a fill or line page at that index edits; null for the other pages.
tagLineStyle* ChartLineOfPage(CDrawObject_Geometry_Chart& c, int nPage) {
  if (nPage == 4) return &c.m_LineStyle;
  if (nPage == 6) return &c.m_PlotFrame;
  // Pages 7 to 10 stand in the order of m_GridStyles, so page 9 edits style 2, the Y major grid.
  if (nPage >= 7 && nPage <= 10) return &c.m_GridStyles[nPage - 7];
  return nullptr;
}
tagFillStyle* ChartFillOfPage(CDrawObject_Geometry_Chart& c, int nPage) {
  if (nPage == 3) return &c.m_FillStyle;
  if (nPage == 5) return &c.m_PlotFill;
  return nullptr;
}
}  // namespace

// Pages 0 to 2 have records of their own; the rest are resolved to a line or fill style by the two
// helpers, which SetPropertyData uses as well, so both directions reach the same member. An
// unknown page or a null record copies nothing.
void CDrawObject_Geometry_Chart::GetPropertyData(int nPage, void* pPage) {
  if (nPage == 0) {
    if (auto* r = PropertyPageRecord<CChartTypePageRecord>(pPage)) r->m_nTypeCode = m_nKind;
  } else if (nPage == 1) {
    if (auto* r = PropertyPageRecord<CChartDataPageRecord>(pPage)) {
      ChartSeriesToPage(m_arrNames, m_arrValues, *r);
      r->m_strXLabels = m_strLabels;
      r->m_bShowData = m_bShowValues;
      r->m_bShowLegend = m_bShowLegend;
      r->m_nLegendPos = m_nLegendPos;
    }
  } else if (nPage == 2) {
    if (auto* r = PropertyPageRecord<CChartAxisPageRecord>(pPage)) {
      r->m_strTitle = m_strTitle;
      r->m_strXCaption = m_strXCaption;
      r->m_strYCaption = m_strYCaption;
      // SetPropertyData takes the flags back by index, so this order and the one there must stay
      // the same.
      const BYTE flags[CHART_AXIS_FLAGS] = {m_bShowXAxis,  m_bShowYAxis,  m_bXMajorGrid,
                                            m_bXMinorGrid, m_bYMajorGrid, m_bYMinorGrid};
      ChartAxisFlagsToPage(flags, *r);
    }
  } else if (tagLineStyle* pLine = ChartLineOfPage(*this, nPage)) {
    if (auto* r = PropertyPageRecord<CLinePageRecord>(pPage)) r->m_LineStyle = *pLine;
  } else if (tagFillStyle* pFill = ChartFillOfPage(*this, nPage)) {
    if (auto* r = PropertyPageRecord<CFillPageRecord>(pPage)) r->m_FillStyle = *pFill;
  }
}

int CDrawObject_Geometry_Chart::SetPropertyData(int nPage, void* pPage) {
  if (nPage == 0) {
    if (auto* r = PropertyPageRecord<CChartTypePageRecord>(pPage)) m_nKind = (WORD)ChartTypeCodeFromPage(*r);
  } else if (nPage == 1) {
    if (auto* r = PropertyPageRecord<CChartDataPageRecord>(pPage)) {
      ChartSeriesFromPage(*r, m_arrNames, m_arrValues);
      m_strLabels = r->m_strXLabels;
      // Reduced to 0 or 1, since the flag is kept and saved as a single byte.
      m_bShowValues = (BYTE)(r->m_bShowData != 0);
      m_bShowLegend = (BYTE)(r->m_bShowLegend != 0);
      // Twelve places: four sides with three alignments each, taken apart again in Draw.
      m_nLegendPos = (BYTE)std::clamp(r->m_nLegendPos, 0, 11);
    }
  } else if (nPage == 2) {
    if (auto* r = PropertyPageRecord<CChartAxisPageRecord>(pPage)) {
      m_strTitle = r->m_strTitle;
      m_strXCaption = r->m_strXCaption;
      m_strYCaption = r->m_strYCaption;
      BYTE flags[CHART_AXIS_FLAGS] = {};
      ChartAxisFlagsFromPage(*r, flags);
      m_bShowXAxis = flags[0];
      m_bShowYAxis = flags[1];
      m_bXMajorGrid = flags[2];
      m_bXMinorGrid = flags[3];
      m_bYMajorGrid = flags[4];
      m_bYMinorGrid = flags[5];
    }
  } else if (tagLineStyle* pLine = ChartLineOfPage(*this, nPage)) {
    if (auto* r = PropertyPageRecord<CLinePageRecord>(pPage)) *pLine = r->m_LineStyle;
  } else if (tagFillStyle* pFill = ChartFillOfPage(*this, nPage)) {
    if (auto* r = PropertyPageRecord<CFillPageRecord>(pPage)) *pFill = r->m_FillStyle;
  }
  // The answer is 1 for an unknown page too, so it does not tell whether anything was stored.
  return 1;
}

// Returns 1 for a chunk read here and 0 for a tag it does not know, leaving that one unread. The
// fields have no marks of their own, so they must be read in exactly the order SaveProperties
// writes them.
int CDrawObject_Geometry_Chart::LoadProperty(CFile* pFile, WORD nTag, DWORD) {
  if (nTag == CHART_CHUNK_RECORD) {
    m_nKind = CChunkReader::ReadU16(pFile);
    ReadShortString(m_strTitle, pFile);
    // The count is tested before the arrays are sized by it. A series has two strings, a name and
    // its values, so 100 series need at least 200 more bytes in the chunk.
    const WORD n = CChunkReader::ReadU16(pFile);
    // Each string takes a byte at least: a count the chunk cannot hold is damage.
    if ((ULONGLONG)n * 2 > CChunkReader::GetRemaining(pFile)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    m_arrNames.assign(n, CString());
    m_arrValues.assign(n, CString());
    for (CString& s : m_arrNames) ReadShortString(s, pFile);
    for (CString& s : m_arrValues) ReadShortString(s, pFile);
    ReadShortString(m_strLabels, pFile);
    ReadShortString(m_strXCaption, pFile);
    ReadShortString(m_strYCaption, pFile);
    m_bShowValues = CChunkReader::ReadU8(pFile);
    m_bShowLegend = CChunkReader::ReadU8(pFile);
    m_nLegendPos = CChunkReader::ReadU8(pFile);
    m_bShowXAxis = CChunkReader::ReadU8(pFile);
    m_bShowYAxis = CChunkReader::ReadU8(pFile);
    m_bXMajorGrid = CChunkReader::ReadU8(pFile);
    m_bXMinorGrid = CChunkReader::ReadU8(pFile);
    m_bYMajorGrid = CChunkReader::ReadU8(pFile);
    m_bYMinorGrid = CChunkReader::ReadU8(pFile);
    return 1;
  }
  // This chunk is written only for edited styles. Without it the chart keeps the defaults its
  // constructor set.
  if (nTag == CHART_CHUNK_STYLES) {
    m_PlotFill.Read(pFile);
    m_PlotFrame.Read(pFile);
    for (tagLineStyle& s : m_GridStyles) s.Read(pFile);
    for (CFontDescr& f : m_TextStyles) f.Read(pFile);
    m_nGroupGap = CChunkReader::ReadU8(pFile);
    return 1;
  }
  return 0;
}

void CDrawObject_Geometry_Chart::SaveProperties(CFile* pFile) const {
  // The shorter array decides, so the file holds a name and a values string for each series it
  // counts.
  const WORD n = (WORD)std::min(m_arrNames.size(), m_arrValues.size());
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CHART_CHUNK_RECORD, 0);
  CChunkWriter::WriteU16(pFile, m_nKind);
  WriteShortString(m_strTitle, pFile);
  CChunkWriter::WriteU16(pFile, n);
  for (WORD i = 0; i < n; ++i) WriteShortString(m_arrNames[i], pFile);
  for (WORD i = 0; i < n; ++i) WriteShortString(m_arrValues[i], pFile);
  WriteShortString(m_strLabels, pFile);
  WriteShortString(m_strXCaption, pFile);
  WriteShortString(m_strYCaption, pFile);
  // The same order as the nine single-byte reads in LoadProperty.
  const BYTE bytes[9] = {m_bShowValues, m_bShowLegend, m_nLegendPos,  m_bShowXAxis, m_bShowYAxis,
                         m_bXMajorGrid, m_bXMinorGrid, m_bYMajorGrid, m_bYMinorGrid};
  CChunkWriter::WriteBytes(pFile, bytes, sizeof bytes);
  chunk.EndChunk();
  if (!HasStyleEdits()) return;
  CChunkWriter styles;
  styles.BeginChunk(pFile, CHART_CHUNK_STYLES, 0);
  m_PlotFill.Write(pFile);
  m_PlotFrame.Write(pFile);
  for (const tagLineStyle& s : m_GridStyles) s.Write(pFile);
  for (const CFontDescr& f : m_TextStyles) f.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_nGroupGap);
  styles.EndChunk();
}

// ---- Values ----

CParaPaibanArea* CDrawObject_Geometry_Chart::GetCellArea() const {
  // Null when the parent is not such an area; ChartCellValue then gives 0 for cells.
  return dynamic_cast<CParaPaibanArea*>(GetParentArea());
}

// Parses the series text on each call. An index outside the array gives an empty list, as does a
// text of separators only.
std::vector<double> CDrawObject_Geometry_Chart::GetSeriesValues(int nSeries) const {
  std::vector<double> values;
  if (nSeries < 0 || (size_t)nSeries >= m_arrValues.size()) return values;
  const CParaPaibanArea* pArea = GetCellArea();
  const char* p = m_arrValues[(size_t)nSeries];
  while (*p != '\0') {
    while (IsChartSeparator(*p)) ++p;
    const char* start = p;
    while (*p != '\0' && !IsChartSeparator(*p)) ++p;
    // Separators at the end of the text leave an empty token in front of the terminator, which
    // must not count as a value 0.
    if (p > start) AppendTokenValues(std::string(start, p), pArea, values);
  }
  return values;
}

// Builds the whole series for one number, so loops over many values do better with
// GetSeriesValues. An index past the end gives 0, in line with how shorter series are filled up.
double CDrawObject_Geometry_Chart::GetValue(int nSeries, int nIndex) const {
  const std::vector<double> values = GetSeriesValues(nSeries);
  return nIndex >= 0 && (size_t)nIndex < values.size() ? values[(size_t)nIndex] : 0.0;
}

// Returns the length of the longest series, but at least 1, because Draw divides the plot width by
// it. Either pointer may be null.
int CDrawObject_Geometry_Chart::GetValueRange(double* pMin, double* pMax) const {
  // One series at a time: a value missing from a shorter series counts 0.
  size_t nCount = 1;
  double dMin = DBL_MAX, dMax = -DBL_MAX;
  // Positive and negative values are summed apart: 3, -2 and 4 at one index reach up to 7 and down
  // to -2, as the boxes do when drawn.
  std::vector<double> pos, neg;  // running sums of the stacked chart by value index
  for (size_t i = 0; i < m_arrValues.size(); ++i) {
    const std::vector<double> values = GetSeriesValues((int)i);
    if (values.size() > nCount) {
      // Earlier series had zeros at the new indexes.
      if (i > 0) dMin = std::min(dMin, 0.0), dMax = std::max(dMax, 0.0);
      nCount = values.size();
    }
    // With series 5 7 and 3, the second lacks a value and so brings in a 0: the range is 0 to 7,
    // not 3 to 7. An empty series likewise counts as a single 0.
    if (values.size() < nCount) dMin = std::min(dMin, 0.0), dMax = std::max(dMax, 0.0);
    // Resizing keeps the sums gathered so far and gives new indexes a sum of 0.
    pos.resize(nCount, 0.0);
    neg.resize(nCount, 0.0);
    for (size_t j = 0; j < values.size(); ++j) {
      const double v = values[j];
      if (m_nKind != CHART_KIND_STACKED) {
        dMin = std::min(dMin, v);
        dMax = std::max(dMax, v);
      } else if (v >= 0) {
        pos[j] += v;
      } else {
        neg[j] += v;
      }
    }
  }
  if (m_nKind == CHART_KIND_STACKED) {
    // Stacks start at the zero line, so 0 belongs to the range even if all the values have one
    // sign.
    dMin = 0;
    dMax = 0;
    for (size_t j = 0; j < pos.size(); ++j) {
      dMax = std::max(dMax, pos[j]);
      dMin = std::min(dMin, neg[j]);
    }
  } else if (m_arrValues.empty()) {
    // Without a series the limits would still be the extreme start values.
    dMin = dMax = 0;
  }
  if (pMin != nullptr) *pMin = dMin;
  if (pMax != nullptr) *pMax = dMax;
  return (int)nCount;
}

// Widens the range to take in 0, rounds both ends outwards to multiples of a step and returns the
// step. For -12 to 37 the power of ten is 10, and 37 / 10 = 3.7 halves it to 5; the ends become
// -15 and 40. An end already on a step moves one further, so 40 becomes 45. Both pointers must be
// valid.
double CDrawObject_Geometry_Chart::NiceAxisRange(double* pMin, double* pMax) {
  double& dMin = *pMin;
  double& dMax = *pMax;
  // The single values are finite, but the sums of a stacked chart can still overflow to infinity.
  // Such a range becomes the plain axis from 0 to 1.
  if (!std::isfinite(dMin) || !std::isfinite(dMax)) dMin = dMax = 0;
  if (dMin > 0) dMin = 0;
  if (dMax < 0) dMax = 0;
  if (dMin == 0 && dMax == 0) {
    dMax = 1;
    return 1;
  }
  const double m = std::max(std::fabs(dMin), std::fabs(dMax));
  // The cast cuts towards zero, so below 1 the power may exceed the value: 0.03 gives e = -1 and a
  // step of 0.1, which the next test turns into 0.02, and the end becomes 0.04.
  const int e = (int)std::log10(m);
  double dStep = e >= 0 ? std::pow(10.0, e) : 1.0 / std::pow(10.0, -e);
  if (m / dStep <= 2)
    dStep /= 5;
  else if (m / dStep <= 5)
    dStep *= 0.5;
  // An end that is 0 stays there, so a chart without negative values keeps its zero line at the
  // bottom.
  if (dMax != 0) dMax = std::copysign(dStep * ((double)(long long)(std::fabs(dMax) / dStep) + 1), dMax);
  if (dMin != 0) dMin = std::copysign(dStep * ((double)(long long)(std::fabs(dMin) / dStep) + 1), dMin);
  return dStep;
}

// ---- Drawing ----

namespace {

// The numbers equal those of Gdiplus::StringAlignment (near, center, far), as Text casts them
// straight over.
enum : int { CHART_ALIGN_NEAR = 0, CHART_ALIGN_CENTER = 1, CHART_ALIGN_FAR = 2 };

// One paint's tools: the engine for the zoom, and text drawn in one of the chart's styles.
struct tagChartPainter {
  Gdiplus::Graphics* g;
  CDrawObject* pEngine;
  CFontDescr* pStyles;

  // Twips in whole pixels at the zoom the fonts are made at.
  int Px(int nTwips) const { return (int)DrawTwipsToPixelsF(pEngine, nTwips); }
  int Height(int nStyle) const { return Px(pStyles[nStyle].m_nSize); }
  // Text in style nStyle with (x, y) at its horizontal and vertical alignment point.
  void Text(int nStyle, const CString& str, int x, int y, int nHorz, int nVert) const {
    if (str.IsEmpty()) return;
    CDescrFont font(&pStyles[nStyle], pEngine);
    if (font.GetFont() == nullptr) return;
    Gdiplus::StringFormat format;
    format.SetAlignment((Gdiplus::StringAlignment)nHorz);
    format.SetLineAlignment((Gdiplus::StringAlignment)nVert);
    font.DrawString(g, str, -1, (float)x, (float)y, &format);
  }
  CSize Measure(int nStyle, const CString& str) const {
    CDescrFont font(&pStyles[nStyle], pEngine);
    if (font.GetFont() == nullptr || str.IsEmpty()) return CSize(0, 0);
    const CTextExtent e = font.MeasureString(g, str, nullptr);
    return CSize((int)e.cx, (int)e.cy);
  }
  void FillBox(DWORD crColor, int x, int y, int w, int h) const {
    Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayColor(crColor))};
    g->FillRectangle(&brush, x, y, w, h);
  }
};

// Whether the middle angle lies in the sector up to the bound (degrees, compared in radians).
bool ChartAngleUpTo(double a, double dDegrees) { return a <= dDegrees * kPi / 180.0; }

// Makes the rectangle square about its centre; FALSE when nothing is left.
bool SquareChartBox(int& left, int& top, int& right, int& bottom) {
  // Half the surplus goes off each end of the longer side: 100 by 60 gives d = 20 and a square of
  // 60. For 60 by 100 d is -20, and the same arithmetic trims top and bottom.
  const int d = ((right - left) - (bottom - top)) / 2;
  if (d > 0) {
    left += d;
    right -= d;
  } else {
    top -= d;
    bottom += d;
  }
  return left < right && top < bottom;
}

// A pie of the first series: slices from 15 degrees clockwise, values' texts outside the rim.
template <class PlotArea>
void DrawPieChart(const tagChartPainter& paint, int left, int top, int right, int bottom,
                  const std::vector<double>& values, int nCount, BYTE bShowValues, const PlotArea& drawPlotArea) {
  if (!SquareChartBox(left, top, right, bottom)) return;
  auto at = [&](int j) { return (size_t)j < values.size() ? values[(size_t)j] : 0.0; };
  double dTotal = 0;
  // Slices go by absolute value, so a negative number takes room in the circle too while its text
  // keeps the sign.
  for (int j = 0; j < nCount; ++j) dTotal += std::fabs(at(j));
  // Each slice's middle angle in radians (below 2 pi), clockwise with y downwards.
  auto middle = [&](int j, double dStart) {
    // Half of the slice's share of 360 degrees is added to its start. Values 1 and 3 give slices
    // from 15 to 105 and from 105 to 375, with their middles at 60 and 240. A middle stays within
    // 375 degrees, so taking off one full turn is enough. The total must not be 0 here.
    double a = (dStart + std::fabs(at(j)) / dTotal * 180.0) * kPi / 180.0;
    if (a >= 2 * kPi) a -= 2 * kPi;
    return a;
  };
  if (bShowValues && dTotal > 0) {
    // Room for the texts: the square shrinks by what they stick out of it.
    const int cx = (left + right) / 2, cy = (top + bottom) / 2, r = (right - left) / 2;
    // Starts as the square itself and grows to the box around the square and all the texts.
    CRect u(left, top, right, bottom);
    double dStart = 15;
    for (int j = 0; j < nCount; ++j) {
      const CSize e = paint.Measure(CHART_TEXT_VALUES, FormatChartNumber(at(j)));
      const int w = e.cx, h = e.cy;
      // Upwards in this pass: the angle is taken counter-clockwise.
      const double a = middle(j, dStart);
      dStart += std::fabs(at(j)) / dTotal * 360.0;
      const int x = cx + (int)(r * std::cos(a)), y = cy - (int)(r * std::sin(a));
      CRect t;
      if (ChartAngleUpTo(a, 15) || !ChartAngleUpTo(a, 345))
        t = CRect(right, y - h / 2, right + w, y + h / 2);
      else if (ChartAngleUpTo(a, 75))
        t = CRect(x, y - h, x + w, y);
      else if (ChartAngleUpTo(a, 105))
        t = CRect(cx - w / 2, top - h, cx + w / 2, top);
      else if (ChartAngleUpTo(a, 165))
        t = CRect(x - w, y - h / 2, x, y);
      else if (ChartAngleUpTo(a, 195))
        t = CRect(left - w, y - h / 2, left, y + h / 2);
      else if (ChartAngleUpTo(a, 255))
        t = CRect(x - w, y, x, y + h);
      else if (ChartAngleUpTo(a, 285))
        t = CRect(cx - w / 2, y, cx + w / 2, y + h);
      else
        t = CRect(x, y, x + w, y + h);
      u.left = std::min(u.left, t.left);
      u.top = std::min(u.top, t.top);
      u.right = std::max(u.right, t.right);
      u.bottom = std::max(u.bottom, t.bottom);
    }
    // Each side moves inwards by as much as the texts stuck out there: left 100 with texts from 70
    // gives 130, right 300 with texts up to 340 gives 260.
    const int l = 2 * left - u.left, tp = 2 * top - u.top, rt = 2 * right - u.right, b = 2 * bottom - u.bottom;
    left = l;
    top = tp;
    right = rt;
    bottom = b;
    // The sides may have moved by different amounts, so the box is made square again, and long
    // texts can leave nothing of it.
    if (!SquareChartBox(left, top, right, bottom)) return;
  }
  drawPlotArea(left, top, right, bottom);
  // The plot area has been painted over the whole square; the pie itself is set in by about an
  // eighth on each side.
  left += (right - left) / 8;
  right -= (right - left) / 8;
  top += (bottom - top) / 8;
  bottom -= (bottom - top) / 8;
  // Values summing to 0 have no share of the circle: no slices, nothing divided by zero.
  if (!(dTotal > 0) || !std::isfinite(dTotal)) return;
  const int hv = paint.Height(CHART_TEXT_VALUES);
  const int cx = (left + right) / 2, cy = (top + bottom) / 2, r = (right - left) / 2;
  double dStart = 15;
  for (int j = 0; j < nCount; ++j) {
    const double dSweep = std::fabs(at(j)) / dTotal * 360.0;
    // The legend picks its colors by the same index and the same modulo, which is what ties a
    // swatch to its slice.
    Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayColor(g_ChartPalette[j % CHART_PALETTE_SIZE]))};
    if (dSweep > 0)
      paint.g->FillPie(&brush, (float)left, (float)top, (float)(right - left), (float)(bottom - top), (float)dStart,
                       (float)dSweep);
    // Must be taken before dStart moves on to the next slice.
    const double a = middle(j, dStart);
    dStart += dSweep;
    if (!bShowValues) continue;
    // The sine is added because y grows downwards. The sector around 90 degrees is therefore below
    // the pie and the one around 270 above it, and the alignments let a text extend away from the
    // pie.
    const int x = cx + (int)(r * std::cos(a)), y = cy + (int)(r * std::sin(a));
    const CString str = FormatChartNumber(at(j));
    if (ChartAngleUpTo(a, 15) || !ChartAngleUpTo(a, 345))
      paint.Text(CHART_TEXT_VALUES, str, right, cy + (int)(r * std::sin(a)) - hv / 2, CHART_ALIGN_NEAR,
                 CHART_ALIGN_NEAR);
    else if (ChartAngleUpTo(a, 75))
      paint.Text(CHART_TEXT_VALUES, str, x, y, CHART_ALIGN_NEAR, CHART_ALIGN_NEAR);
    else if (ChartAngleUpTo(a, 105))
      paint.Text(CHART_TEXT_VALUES, str, x, bottom, CHART_ALIGN_CENTER, CHART_ALIGN_NEAR);
    else if (ChartAngleUpTo(a, 165))
      paint.Text(CHART_TEXT_VALUES, str, x, y, CHART_ALIGN_FAR, CHART_ALIGN_NEAR);
    else if (ChartAngleUpTo(a, 195))
      paint.Text(CHART_TEXT_VALUES, str, left, cy + (int)(r * std::sin(a)) - hv / 2, CHART_ALIGN_FAR, CHART_ALIGN_NEAR);
    else if (ChartAngleUpTo(a, 255))
      paint.Text(CHART_TEXT_VALUES, str, x, y, CHART_ALIGN_FAR, CHART_ALIGN_FAR);
    else if (ChartAngleUpTo(a, 285))
      paint.Text(CHART_TEXT_VALUES, str, x, top, CHART_ALIGN_CENTER, CHART_ALIGN_FAR);
    else
      paint.Text(CHART_TEXT_VALUES, str, x, y, CHART_ALIGN_NEAR, CHART_ALIGN_FAR);
  }
}

}  // namespace

void CDrawObject_Geometry_Chart::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  // Corner 0 gives left and top, corner 1 the right side and corner 2 the bottom.
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CDrawObject_Basic_RectShapeObject::Draw(pGraphics, pPoints);
  const size_t nSeries = std::min(m_arrNames.size(), m_arrValues.size());
  // While an object is being dragged only the base shape is painted, which spares reading the
  // cells and laying out the chart.
  if (g_bDragFeedback || nSeries == 0) return;
  const tagChartPainter paint{pGraphics, FindHostEngine(), m_TextStyles};
  // A margin of 180 twips, an eighth of an inch, on each side.
  int left = pPoints[0].x + paint.Px(180), top = pPoints[0].y + paint.Px(180);
  int right = pPoints[1].x - paint.Px(180), bottom = pPoints[2].y - paint.Px(180);

  if (!m_strTitle.IsEmpty()) {
    const int h = paint.Height(CHART_TEXT_TITLE);
    paint.Text(CHART_TEXT_TITLE, m_strTitle, (left + right) / 2, top + h / 2, CHART_ALIGN_CENTER, CHART_ALIGN_NEAR);
    // The title takes two text heights: half a height above it, the text, and half a height below.
    // The axis captions use the same scheme.
    top += 2 * h;
  }
  if (top >= bottom) return;

  double dMin = 0, dMax = 0;
  const int nCount = GetValueRange(&dMin, &dMax);
  // The values of a series, read again from its cells at each paint.
  auto seriesValues = [&](size_t i) {
    std::vector<double> v = GetSeriesValues((int)i);
    // Filled up with zeros to the common length, so the drawing loops can index up to nCount
    // without a test.
    v.resize((size_t)nCount, 0.0);
    return v;
  };
  const std::vector<CString> labels = SplitChartLabels(m_strLabels);

  // The legend: a swatch and a name per series (per slice for a pie), on the chosen side.
  if (m_bShowLegend) {
    std::vector<CString> names;
    std::vector<DWORD> colors;
    // A pie colors by value index, so its legend has one entry per value with the labels as names;
    // a missing label leaves a swatch without text.
    const size_t nEntries = m_nKind == CHART_KIND_PIE ? (size_t)nCount : nSeries;
    for (size_t i = 0; i < nEntries; ++i) {
      names.push_back(m_nKind == CHART_KIND_PIE ? (i < labels.size() ? labels[i] : CString()) : m_arrNames[i]);
      colors.push_back(g_ChartPalette[i % CHART_PALETTE_SIZE]);
    }
    // At least 1, so that swatches and rows keep some height at very small zooms.
    const int h = std::max(paint.Height(CHART_TEXT_CATEGORY), 1);
    const int gap = h / 2;
    std::vector<int> widths;
    int nRowWidth = 0, nColumnWidth = 0;
    for (const CString& s : names) {
      widths.push_back(h + gap / 2 + paint.Measure(CHART_TEXT_CATEGORY, s).cx);
      // The gap is added between entries only, so the width of the row is exact for centring and
      // right alignment.
      nRowWidth += widths.back() + (nRowWidth > 0 ? gap : 0);
      nColumnWidth = std::max(nColumnWidth, widths.back());
    }
    // A position read from a file is not limited on loading, so it is brought into 0 to 11 here.
    // Position 7 gives side 2 and alignment 1: on the right, at the top.
    const int pos = m_nLegendPos % 12;
    const int nSide = pos / 3;   // 0 bottom, 1 top, 2 right, 3 left
    const int nAlign = pos % 3;  // bottom and top: centre, right, left; sides: centre, top, bottom
    int x = 0, y = 0;
    if (nSide < 2) {
      x = nAlign == 0 ? (left + right - nRowWidth) / 2 : nAlign == 1 ? right - nRowWidth : left;
      if (nSide == 0) {
        // The strip is cut off the chart's rectangle first and the legend placed inside it, so all
        // that follows is laid out clear of the legend.
        bottom -= h + gap;
        y = bottom + gap;
      } else {
        y = top;
        top += h + gap;
      }
    } else {
      const int nHeight = (int)names.size() * (h + gap / 2);
      y = nAlign == 0 ? (top + bottom - nHeight) / 2 : nAlign == 1 ? top : bottom - nHeight;
      if (nSide == 2) {
        right -= nColumnWidth + gap;
        x = right + gap;
      } else {
        x = left;
        left += nColumnWidth + gap;
      }
    }
    for (size_t i = 0; i < names.size(); ++i) {
      // The swatch is two thirds of the text height, set down by a sixth to stand in the middle of
      // the row.
      paint.FillBox(colors[i], x, y + h / 6, h * 2 / 3, h * 2 / 3);
      paint.Text(CHART_TEXT_CATEGORY, names[i], x + h * 2 / 3 + gap / 2, y, CHART_ALIGN_NEAR, CHART_ALIGN_NEAR);
      if (nSide < 2)
        x += widths[i] + gap;
      else
        y += h + gap / 2;
    }
    if (top >= bottom || left >= right) return;
  }

  // The plot area, filled and framed each only when its style yields a brush or pen.
  auto drawPlotArea = [&](int l, int t, int r, int b) {
    CStyleBrush brush(m_PlotFill);
    if (brush.Get() != nullptr) pGraphics->FillRectangle(brush, l, t, r - l, b - t);
    CStylePen pen(m_PlotFrame, paint.pEngine);
    if (pen.Get() != nullptr) pGraphics->DrawRectangle(pen, l, t, r - l, b - t);
  };

  // A pie shows the first series alone and has no axes, grids or captions, so it leaves before
  // those are laid out.
  if (m_nKind == CHART_KIND_PIE) {
    DrawPieChart(paint, left, top, right, bottom, seriesValues(0), nCount, m_bShowValues, drawPlotArea);
    return;
  }

  const double dStep = NiceAxisRange(&dMin, &dMax);
  // Both ends are multiples of the step, so this counts the intervals: -15 to 40 in steps of 5
  // gives 11. At least 1, as the plot height is divided by it.
  const int n = std::max(1, (int)((dMax - dMin) / dStep));
  if (m_bShowYAxis) {
    const int w = std::max(paint.Measure(CHART_TEXT_CATEGORY, FormatChartNumber(dMax)).cx,
                           paint.Measure(CHART_TEXT_CATEGORY, FormatChartNumber(dMin)).cx);
    left += w + paint.Px(480);
  }
  // The Y caption ends at the left edge of the plot area, over the axis numbers, and the X caption
  // ends at the right edge, beneath it.
  if (!m_strYCaption.IsEmpty()) {
    const int h = paint.Height(CHART_TEXT_Y_CAPTION);
    paint.Text(CHART_TEXT_Y_CAPTION, m_strYCaption, left, top + h / 2, CHART_ALIGN_FAR, CHART_ALIGN_NEAR);
    top += 2 * h;
  }
  if (!m_strXCaption.IsEmpty()) {
    const int h = paint.Height(CHART_TEXT_X_CAPTION);
    bottom -= 2 * h;
    paint.Text(CHART_TEXT_X_CAPTION, m_strXCaption, right, bottom + h / 2, CHART_ALIGN_FAR, CHART_ALIGN_NEAR);
  }
  const int h4 = paint.Height(CHART_TEXT_CATEGORY);
  // Taken off after the X caption, so the row of labels lies between the plot area and that
  // caption.
  if (!labels.empty() && m_bShowXAxis) bottom -= 2 * h4;
  if (top >= bottom || left >= right) return;
  drawPlotArea(left, top, right, bottom);

  // The division is done in integers on purpose of even spacing: 205 pixels over 10 steps give 20
  // each, and the 5 left over stay free at the top. Bars, lines and grid all use this same height,
  // so they agree.
  const double dy = (double)((bottom - top) / n);
  const int h1 = paint.Height(CHART_TEXT_TITLE);
  CStylePen penYMajor(m_GridStyles[2], paint.pEngine), penYMinor(m_GridStyles[3], paint.pEngine);
  CStylePen penXMajor(m_GridStyles[0], paint.pEngine), penXMinor(m_GridStyles[1], paint.pEngine);
  // Numbers stand at both ends as well, hence k up to n; grid lines are drawn only between the
  // ends.
  for (int k = 0; k <= n; ++k) {
    const int y = bottom - (int)(k * dy);
    if (m_bShowYAxis)
      paint.Text(CHART_TEXT_TITLE, FormatChartNumber(k * dStep + dMin), left - paint.Px(240), y - h1 / 2,
                 CHART_ALIGN_CENTER, CHART_ALIGN_NEAR);
    if (m_bYMajorGrid && penYMajor.Get() != nullptr && k > 0 && k < n)
      pGraphics->DrawLine(penYMajor, left, y, right, y);
  }
  if (m_bYMinorGrid && penYMinor.Get() != nullptr)
    for (int k = 0; k < n; ++k)
      for (int m = 1; m <= 4; ++m) {
        // Four lines cut each step into five parts: with dy = 20 they lie 4, 8, 12 and 16 pixels
        // above the step's lower end.
        const int y = bottom - (int)(k * dy) - (int)(m * dy / 5);
        pGraphics->DrawLine(penYMinor, left, y, right, y);
      }
  // Whole pixels per value index; nCount is at least 1.
  const double dx = (double)((right - left) / nCount);
  if (m_bShowXAxis)
    for (int j = 0; j < nCount && (size_t)j < labels.size(); ++j)
      paint.Text(CHART_TEXT_CATEGORY, labels[(size_t)j], left + (int)(j * dx + dx * 0.5), bottom + h4 / 2,
                 CHART_ALIGN_CENTER, CHART_ALIGN_NEAR);
  // Major lines run between neighbouring value indexes, while the minor ones below run through the
  // middle of each, where the points of a line chart lie.
  if (m_bXMajorGrid && penXMajor.Get() != nullptr)
    for (int k = 1; k < nCount; ++k)
      pGraphics->DrawLine(penXMajor, left + (int)(k * dx), top, left + (int)(k * dx), bottom);
  if (m_bXMinorGrid && penXMinor.Get() != nullptr)
    for (int k = 0; k < nCount; ++k) {
      const int x = left + (int)(k * dx) - (int)(dx * -0.5);
      pGraphics->DrawLine(penXMinor, x, top, x, bottom);
    }

  // The zero line. With dMin = -15, a step of 5 and dy = 20 it lies 60 pixels above the bottom;
  // without negative values it is the bottom itself.
  const int y0 = dMin < 0 ? bottom + (int)(dMin * dy / dStep) : bottom;
  // Pixels per unit of value, 4 in that example.
  const double s = dy / dStep;
  const int hv = paint.Height(CHART_TEXT_VALUES);
  // A value's text centred at x, its bottom at y for values >= 0, its top for negative ones.
  auto valueText = [&](double v, int x, int y) {
    if (m_bShowValues)
      paint.Text(CHART_TEXT_VALUES, FormatChartNumber(v), x, y, CHART_ALIGN_CENTER,
                 v >= 0 ? CHART_ALIGN_FAR : CHART_ALIGN_NEAR);
  };
  if (m_nKind == CHART_KIND_LINE) {
    // 1440 twips are an inch at this zoom and 25 / 2540 of an inch is a quarter of a millimetre;
    // the line never gets thinner than one pixel.
    const float fWidth = (float)std::max(1.0, DrawTwipsToPixelsF(paint.pEngine, 1440) * 25 / 2540.0);
    for (size_t i = 0; i < nSeries; ++i) {
      const std::vector<double> v = seriesValues(i);
      Gdiplus::Pen pen(Gdiplus::Color(GetDisplayColor(g_ChartPalette[i % CHART_PALETTE_SIZE])), fWidth);
      POINT prev{};
      for (int j = 0; j < nCount; ++j) {
        const POINT pt{left + (int)(j * dx) - (int)(dx * -0.5), y0 - (int)(v[(size_t)j] * s)};
        // The first point has nothing to be joined to, so a series of one value draws no line.
        if (j > 0) pGraphics->DrawLine(&pen, (int)prev.x, (int)prev.y, (int)pt.x, (int)pt.y);
        prev = pt;
      }
    }
    // The texts over all lines.
    for (size_t i = 0; i < nSeries && m_bShowValues; ++i) {
      const std::vector<double> v = seriesValues(i);
      for (int j = 0; j < nCount; ++j)
        valueText(v[(size_t)j], left + (int)(j * dx) - (int)(dx * -0.5), y0 - (int)(v[(size_t)j] * s));
    }
  } else if (m_nKind == CHART_KIND_STACKED) {
    // The width per index is split into one part for the stack and m_nGroupGap parts of space,
    // half of it on each side: dx = 60 and a gap of 1 give a box 30 wide, starting 15 in.
    const double w = dx / (m_nGroupGap + 1);
    std::vector<double> pos((size_t)nCount, 0.0), neg((size_t)nCount, 0.0);
    for (size_t i = 0; i < nSeries; ++i) {
      const std::vector<double> values = seriesValues(i);
      for (int j = 0; j < nCount; ++j) {
        const double v = values[(size_t)j];
        // A zero adds no height, so it gets neither a box nor a text.
        if (v == 0) continue;
        const int x = left + (int)(dx * j + w * m_nGroupGap * 0.5);
        double& sum = v > 0 ? pos[(size_t)j] : neg[(size_t)j];
        // Both edges are worked out from the running sum, before and after the value is added. The
        // next box thus starts at exactly the pixel where this one ended, with no gap from
        // rounding.
        const int yA = y0 - (int)(sum * s);
        sum += v;
        const int yB = y0 - (int)(sum * s);
        paint.FillBox(g_ChartPalette[i % CHART_PALETTE_SIZE], x, std::min(yA, yB), (int)w, std::abs(yB - yA));
        // The text is centred in its box: for edges 200 and 160 and a height of 12 its bottom is
        // at (360 + 12) / 2 = 186, six below the middle at 180.
        if (m_bShowValues)
          paint.Text(CHART_TEXT_VALUES, FormatChartNumber(v), x + (int)w / 2, (yA + yB + (v > 0 ? hv : -hv)) / 2,
                     CHART_ALIGN_CENTER, v > 0 ? CHART_ALIGN_FAR : CHART_ALIGN_NEAR);
      }
    }
  } else {
    // The series stand side by side and share the width with the gap: dx = 60, two series and a
    // gap of 1 give bars 20 wide, starting 10 and 30 in, with 10 left free at the right.
    const double w = dx / ((double)nSeries + m_nGroupGap);
    for (size_t i = 0; i < nSeries; ++i) {
      const std::vector<double> values = seriesValues(i);
      for (int j = 0; j < nCount; ++j) {
        const double v = values[(size_t)j];
        const int x = left + (int)(dx * j) + (int)(w * (double)i) - (int)(w * m_nGroupGap * -0.5);
        const int yTop = y0 - (int)(v * s);
        // A negative value has yTop below the zero line, so the smaller y and the absolute
        // difference give a proper box either way.
        paint.FillBox(g_ChartPalette[i % CHART_PALETTE_SIZE], x, std::min(y0, yTop), (int)w, std::abs(y0 - yTop));
        valueText(v, x + (int)w / 2, yTop);
      }
    }
  }
}
