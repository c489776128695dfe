/*
 * Draws a two-axis coordinate system with ticks, labels and grids, converts values to places on
 * it, and moves its settings between memory, file chunks and property page records. Its geometry
 * is one point array: 0 to 3 are the rectangle's corners, 4 the origin, 5 and 6 the left and right
 * limits of the x range, 7 and 8 the upper and lower limits of the y range. Mapping, dragging,
 * edge search and drawing index it by these numbers. Draw paints background and axes, then calls
 * DrawTicks and DrawNames, except during drag feedback.
 */
#include "objects/analytic/analyticcoordinate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/axispagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/measure.h"
#include "model/propertypagerecords.h"
#include "model/shortstring.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Coordinate, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Coordinate_Preview, CDrawObject_Geometry_Analytic_Coordinate)

namespace {

// Entries pair by index with kCoordinatePages, and GetPropertyPages walks both tables with a fixed
// count of 8, so a new page needs an entry in each table and a new count.
constexpr UINT kCoordinateCaptions[8] = {9860, 9866, 9861, 9862, 9863, 9864, 9865, 9808};
constexpr const char* kCoordinatePages[8] = {"CPropertyCoordinateAxis", "CPropertyLine", "CPropertyFont",
                                             "CPropertyLine",           "CPropertyLine", "CPropertyLine",
                                             "CPropertyLine",           "CPropertyFill"};
// Length of the axes' arrow tips, 0.01 mm.
constexpr int kAxisArrowTip = 125;
// Gap between the y axis and its labels, 0.01 mm.
constexpr int kYLabelGap = 50;
// Ticks closer than this many pixels are not drawn one by one.
constexpr double kMinTickPixels = 0.5;
// The most decimals a label is written with.
constexpr int kMaxLabelDecimals = 6;

// A value's object coordinate offset, truncated toward zero and held in the working range;
// NaN gives no place.
bool TruncatedOffset(double d, LONG* pOut) {
  // Infinite or huge offsets are not refused: they end at the limit of the range. The clamp to
  // 4.0e18 comes before the cast because converting a double outside the range of long long is
  // undefined.
  if (std::isnan(d)) return false;
  *pOut = ClampGeometryCoord((long long)std::trunc(std::clamp(d, -4.0e18, 4.0e18)));
  return true;
}

// The drawn offset of a name from its axis: the magnitude on the positive side, minus it on
// the negative one.
int NameOffset(SHORT v) { return v >= 0 ? v : v + 1; }

// The axis's fields in the page record's form.
tagAnalyticAxisScale AxisScale(BYTE bShow, SHORT nSub, BYTE nMode, signed char nPos, signed char nSize,
                               signed char nDecimals, const CString& strName, SHORT nUnit, SHORT nTick, double dValue,
                               SHORT nOffset) {
  // The record's size, decimals, unit and tick fields are unsigned, so negative settings are
  // raised to 0; a size of -1 cast straight to BYTE would read as 255. The position is reduced to
  // one of two sides, which is why SetPropertyData is careful about writing it back.
  tagAnalyticAxisScale a;
  a.bShow = bShow;
  a.nMinorCount = nSub;
  a.nLabelMode = nMode;
  a.nLabelPosition = nPos > 0 ? AXIS_LABEL_ABOVE : AXIS_LABEL_BELOW;
  a.nLabelSize = (BYTE)std::max<int>(nSize, 0);
  a.nDecimals = (BYTE)std::max<int>(nDecimals, 0);
  a.strCaption = strName;
  a.nInterval = (WORD)std::max<int>(nUnit, 0);
  a.nTickHeight = (WORD)std::max<int>(nTick, 0);
  a.dIncrement = dValue;
  a.nCaption = nOffset;
  return a;
}

}  // namespace

// A new system is 7000 by 5000 with its origin in the middle, at (3500, 2500). The ranges stop 300
// short of the edges, so x runs from 300 to 6700 and y from 300 to 4700.
CDrawObject_Geometry_Analytic_Coordinate::CDrawObject_Geometry_Analytic_Coordinate()
    : CDrawObject_Basic_RectShapeObject(ANALYTIC_COORDINATE_POINT_COUNT, 7000, 5000) {
  const LONG w = 7000, h = 5000;
  const POINT extra[5] = {{w / 2, h / 2}, {300, h / 2}, {w - 300, h / 2}, {w / 2, 300}, {w / 2, h - 300}};
  // Both arrays get the same start values, since mapping and handles read m_pPoints while
  // MoveHandle edits m_pWorkPoints.
  for (int i = 0; i < 5; ++i) m_pPoints[4 + i] = m_pWorkPoints[4 + i] = extra[i];
  m_NameFont.m_nSize = 200;
  // All four grids start switched off; DrawTicks draws no lines for a style with this dash.
  for (tagLineStyle* p : {&m_MajorGridX, &m_MajorGridY, &m_MinorGridX, &m_MinorGridY}) p->m_nDash = LINE_DASH_NONE;
}

int CDrawObject_Geometry_Analytic_Coordinate::GetObjectType() const { return ANALYTIC_TYPE_COORDINATE; }
BOOL CDrawObject_Geometry_Analytic_Coordinate::HasProperties() const { return TRUE; }
BOOL CDrawObject_Geometry_Analytic_Coordinate::IsClosedShape() const { return TRUE; }
BOOL CDrawObject_Geometry_Analytic_Coordinate::AllowsHotJoin() const { return TRUE; }

// The base part is copied from whatever source is given, the axis settings only when the source is
// a coordinate system too (the preview class counts as one). A setting added to the class has to
// be added here as well as to SaveProperties and LoadProperty.
void CDrawObject_Geometry_Analytic_Coordinate::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Analytic_Coordinate*>(pSource);
  if (p == nullptr) return;
  m_bShowX = p->m_bShowX;
  m_bShowY = p->m_bShowY;
  m_nUnitX = p->m_nUnitX;
  m_nUnitY = p->m_nUnitY;
  m_nSubdivisionsX = p->m_nSubdivisionsX;
  m_nSubdivisionsY = p->m_nSubdivisionsY;
  m_dValuePerUnitX = p->m_dValuePerUnitX;
  m_dValuePerUnitY = p->m_dValuePerUnitY;
  m_nTickX = p->m_nTickX;
  m_nTickY = p->m_nTickY;
  m_nLabelModeX = p->m_nLabelModeX;
  m_nLabelModeY = p->m_nLabelModeY;
  m_nLabelPositionX = p->m_nLabelPositionX;
  m_nLabelPositionY = p->m_nLabelPositionY;
  m_nLabelSizeX = p->m_nLabelSizeX;
  m_nLabelSizeY = p->m_nLabelSizeY;
  m_nDecimalsX = p->m_nDecimalsX;
  m_nDecimalsY = p->m_nDecimalsY;
  m_nNameOffsetX = p->m_nNameOffsetX;
  m_nNameOffsetY = p->m_nNameOffsetY;
  m_strNameX = p->m_strNameX;
  m_strNameY = p->m_strNameY;
  m_NameFont.CopyFrom(p->m_NameFont);
  m_MajorGridX = p->m_MajorGridX;
  m_MajorGridY = p->m_MajorGridY;
  m_MinorGridX = p->m_MinorGridX;
  m_MinorGridY = p->m_MinorGridY;
}

// Either array may be null, so a caller can pass two nulls just to learn the count. Arrays that
// are given need room for 8 entries.
int CDrawObject_Geometry_Analytic_Coordinate::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  for (int i = 0; i < 8; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kCoordinatePages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCoordinateCaptions[i];
  }
  return 8;
}

// ---- Persistence ----

void CDrawObject_Geometry_Analytic_Coordinate::SaveProperties(CFile* pFile) const {
  // The fields have no tags of their own: LoadProperty reads them back by position, so order and
  // widths here must match it exactly.
  CDrawObject_Basic_RectShapeObject::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, ANALYTIC_COORDINATE_CHUNK, 0);
  CChunkWriter::WriteI16(pFile, m_nUnitX);
  CChunkWriter::WriteI16(pFile, m_nUnitY);
  CChunkWriter::WriteI16(pFile, m_nSubdivisionsX);
  CChunkWriter::WriteI16(pFile, m_nSubdivisionsY);
  CChunkWriter::WriteF64(pFile, m_dValuePerUnitX);
  CChunkWriter::WriteF64(pFile, m_dValuePerUnitY);
  CChunkWriter::WriteI16(pFile, m_nTickX);
  CChunkWriter::WriteI16(pFile, m_nTickY);
  CChunkWriter::WriteU8(pFile, m_nLabelModeX);
  CChunkWriter::WriteU8(pFile, m_nLabelModeY);
  // Signed bytes travel as their bit pattern: -1 is written as 255 and the cast to signed char on
  // loading makes it -1 again.
  CChunkWriter::WriteU8(pFile, (BYTE)m_nLabelPositionX);
  CChunkWriter::WriteU8(pFile, (BYTE)m_nLabelPositionY);
  CChunkWriter::WriteU8(pFile, (BYTE)m_nLabelSizeX);
  CChunkWriter::WriteU8(pFile, (BYTE)m_nLabelSizeY);
  CChunkWriter::WriteU8(pFile, (BYTE)m_nDecimalsX);
  CChunkWriter::WriteU8(pFile, (BYTE)m_nDecimalsY);
  CChunkWriter::WriteI16(pFile, m_nNameOffsetX);
  CChunkWriter::WriteI16(pFile, m_nNameOffsetY);
  WriteShortString(m_strNameX, pFile);
  WriteShortString(m_strNameY, pFile);
  m_NameFont.Write(pFile);
  m_MajorGridX.Write(pFile);
  m_MajorGridY.Write(pFile);
  m_MinorGridX.Write(pFile);
  m_MinorGridY.Write(pFile);
  chunk.EndChunk();
  // A hidden axis stays hidden after reopening; systems showing both axes write nothing more.
  if (m_bShowX == 0 || m_bShowY == 0) {
    // This chunk has to follow the main one, because loading the main chunk sets both flags back
    // to 1.
    chunk.BeginChunk(pFile, ANALYTIC_COORDINATE_SHOW_CHUNK, 2);
    CChunkWriter::WriteU8(pFile, m_bShowX != 0 ? 1 : 0);
    CChunkWriter::WriteU8(pFile, m_bShowY != 0 ? 1 : 0);
  }
}

int CDrawObject_Geometry_Analytic_Coordinate::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag == ANALYTIC_COORDINATE_SHOW_CHUNK) {
    m_bShowX = CChunkReader::ReadU8(pFile) != 0 ? 1 : 0;
    m_bShowY = CChunkReader::ReadU8(pFile) != 0 ? 1 : 0;
    return 1;
  }
  // Tags that are not this class's own go to the base class, which also decides the result for
  // them.
  if (nTag != ANALYTIC_COORDINATE_CHUNK) return CDrawObject_Basic_RectShapeObject::LoadProperty(pFile, nTag, nLength);
  // The flags come after this chunk when an axis is hidden.
  m_bShowX = m_bShowY = 1;
  // From here on the reads mirror the writes in SaveProperties one for one; a skipped or reordered
  // read would shift every later field.
  m_nUnitX = CChunkReader::ReadI16(pFile);
  m_nUnitY = CChunkReader::ReadI16(pFile);
  m_nSubdivisionsX = CChunkReader::ReadI16(pFile);
  m_nSubdivisionsY = CChunkReader::ReadI16(pFile);
  m_dValuePerUnitX = CChunkReader::ReadF64(pFile);
  m_dValuePerUnitY = CChunkReader::ReadF64(pFile);
  m_nTickX = CChunkReader::ReadI16(pFile);
  m_nTickY = CChunkReader::ReadI16(pFile);
  m_nLabelModeX = CChunkReader::ReadU8(pFile);
  m_nLabelModeY = CChunkReader::ReadU8(pFile);
  m_nLabelPositionX = (signed char)CChunkReader::ReadU8(pFile);
  m_nLabelPositionY = (signed char)CChunkReader::ReadU8(pFile);
  m_nLabelSizeX = (signed char)CChunkReader::ReadU8(pFile);
  m_nLabelSizeY = (signed char)CChunkReader::ReadU8(pFile);
  m_nDecimalsX = (signed char)CChunkReader::ReadU8(pFile);
  m_nDecimalsY = (signed char)CChunkReader::ReadU8(pFile);
  m_nNameOffsetX = CChunkReader::ReadI16(pFile);
  m_nNameOffsetY = CChunkReader::ReadI16(pFile);
  ReadShortString(m_strNameX, pFile);
  ReadShortString(m_strNameY, pFile);
  m_NameFont.Read(pFile);
  m_MajorGridX.Read(pFile);
  m_MajorGridY.Read(pFile);
  m_MinorGridX.Read(pFile);
  m_MinorGridY.Read(pFile);
  return 1;
}

// ---- Pages ----

void CDrawObject_Geometry_Analytic_Coordinate::GetPropertyData(int nPageType, void* pPage) {
  // Axis line and background are the base class's own line and fill styles, so those two pages are
  // passed on under the general page numbers. The other pages are filled from fields of this
  // class.
  switch (nPageType) {
    case ANALYTIC_PAGE_AXES:
      if (auto* r = PropertyPageRecord<CCoordinateAxisPageRecord>(pPage)) {
        r->FillFromAxis(0, AxisScale(m_bShowX, m_nSubdivisionsX, m_nLabelModeX, m_nLabelPositionX, m_nLabelSizeX,
                                     m_nDecimalsX, m_strNameX, m_nUnitX, m_nTickX, m_dValuePerUnitX, m_nNameOffsetX));
        r->FillFromAxis(1, AxisScale(m_bShowY, m_nSubdivisionsY, m_nLabelModeY, m_nLabelPositionY, m_nLabelSizeY,
                                     m_nDecimalsY, m_strNameY, m_nUnitY, m_nTickY, m_dValuePerUnitY, m_nNameOffsetY));
      }
      break;
    case ANALYTIC_PAGE_AXIS_LINE: CDrawObject_Basic_RectShapeObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case ANALYTIC_PAGE_NAME_FONT:
      if (auto* r = PropertyPageRecord<CFontPageRecord>(pPage)) r->m_Font.CopyFrom(m_NameFont);
      break;
    case ANALYTIC_PAGE_X_MAJOR_GRID:
    case ANALYTIC_PAGE_Y_MAJOR_GRID:
    case ANALYTIC_PAGE_X_MINOR_GRID:
    case ANALYTIC_PAGE_Y_MINOR_GRID: {
      // The page number minus ANALYTIC_PAGE_X_MAJOR_GRID is the index, so the four grid page
      // constants must be consecutive and in the order of this array. SetPropertyData relies on
      // the same order.
      const tagLineStyle* grids[4] = {&m_MajorGridX, &m_MajorGridY, &m_MinorGridX, &m_MinorGridY};
      if (auto* r = PropertyPageRecord<CLinePageRecord>(pPage)) {
        r->m_LineStyle = *grids[nPageType - ANALYTIC_PAGE_X_MAJOR_GRID];
      }
      break;
    }
    case ANALYTIC_PAGE_BACKGROUND: CDrawObject_Basic_RectShapeObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

int CDrawObject_Geometry_Analytic_Coordinate::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case ANALYTIC_PAGE_AXES: {
      auto* r = PropertyPageRecord<CCoordinateAxisPageRecord>(pPage);
      if (r == nullptr) return 1;
      // Both axes are read and checked into temporaries before either is stored, so a refused y
      // axis leaves the x axis unchanged too.
      tagAnalyticAxisScale axes[2];
      for (int i = 0; i < 2; ++i) {
        if (!r->TakeToAxis(i, axes[i])) return 0;
        // No unit that maps nothing, no length beyond the signed 16-bit fields.
        if (axes[i].nInterval == 0 || axes[i].nInterval > 0x7FFF || axes[i].nTickHeight > 0x7FFF) return 0;
        // Mapping divides by this value, so zero, infinity and NaN are refused. Negative values
        // pass and make the axis count the other way.
        if (axes[i].dIncrement == 0 || !std::isfinite(axes[i].dIncrement)) return 0;
      }
      // One routine stores either axis; the references bind it to the x or the y fields. It runs
      // only after the checks above, which is what makes the casts of unit and tick to SHORT
      // lossless.
      auto take = [](const tagAnalyticAxisScale& a, BYTE& bShow, SHORT& nSub, BYTE& nMode, signed char& nPos,
                     signed char& nSize, signed char& nDecimals, CString& strName, SHORT& nUnit, SHORT& nTick,
                     double& dValue, SHORT& nOffset) {
        bShow = a.bShow != 0 ? 1 : 0;
        // A count below 1 is kept as 1.
        nSub = std::max<SHORT>(a.nMinorCount, 1);
        nMode = a.nLabelMode;
        // A position on the side shown keeps its stored value.
        if ((nPos > 0) != (a.nLabelPosition == AXIS_LABEL_ABOVE)) nPos = a.nLabelPosition == AXIS_LABEL_ABOVE ? 1 : 0;
        // The page holds an unsigned byte and the field a signed one: 200 is kept as 127, where a
        // plain cast would give -56.
        nSize = (signed char)std::min<int>(a.nLabelSize, 127);
        nDecimals = (signed char)std::min<int>(a.nDecimals, 127);
        strName = a.strCaption;
        nUnit = (SHORT)a.nInterval;
        nTick = (SHORT)a.nTickHeight;
        dValue = a.dIncrement;
        nOffset = a.nCaption;
      };
      take(axes[0], m_bShowX, m_nSubdivisionsX, m_nLabelModeX, m_nLabelPositionX, m_nLabelSizeX, m_nDecimalsX,
           m_strNameX, m_nUnitX, m_nTickX, m_dValuePerUnitX, m_nNameOffsetX);
      take(axes[1], m_bShowY, m_nSubdivisionsY, m_nLabelModeY, m_nLabelPositionY, m_nLabelSizeY, m_nDecimalsY,
           m_strNameY, m_nUnitY, m_nTickY, m_dValuePerUnitY, m_nNameOffsetY);
      return 1;
    }
    case ANALYTIC_PAGE_AXIS_LINE: return CDrawObject_Basic_RectShapeObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case ANALYTIC_PAGE_NAME_FONT:
      if (auto* r = PropertyPageRecord<CFontPageRecord>(pPage)) m_NameFont.CopyFrom(r->m_Font);
      return 1;
    case ANALYTIC_PAGE_X_MAJOR_GRID:
    case ANALYTIC_PAGE_Y_MAJOR_GRID:
    case ANALYTIC_PAGE_X_MINOR_GRID:
    case ANALYTIC_PAGE_Y_MINOR_GRID: {
      tagLineStyle* grids[4] = {&m_MajorGridX, &m_MajorGridY, &m_MinorGridX, &m_MinorGridY};
      if (auto* r = PropertyPageRecord<CLinePageRecord>(pPage)) {
        *grids[nPageType - ANALYTIC_PAGE_X_MAJOR_GRID] = r->m_LineStyle;
      }
      return 1;
    }
    case ANALYTIC_PAGE_BACKGROUND: return CDrawObject_Basic_RectShapeObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: return 1;
  }
}

// ---- Mapping ----

BOOL CDrawObject_Geometry_Analytic_Coordinate::MapsValues() const {
  // The conditions the mapping methods need: positive units, finite values per unit other than
  // zero to divide by, and enough points for indexes 4 to 8 to exist.
  return m_nUnitX > 0 && m_nUnitY > 0 && m_dValuePerUnitX != 0 && m_dValuePerUnitY != 0 &&
         std::isfinite(m_dValuePerUnitX) && std::isfinite(m_dValuePerUnitY) && m_pPoints != nullptr &&
         m_nPointCount >= ANALYTIC_COORDINATE_POINT_COUNT;
}

// Offset from the origin is unit length times value divided by value per unit: with a unit of 500
// worth 2, x = 3 gives 500 * 3 / 2 = 750. The result tells whether the point lies within the axis
// ranges, limits included. A point outside them is still written, but when the mapping is unusable
// or an offset is NaN, pPoint is left untouched.
BOOL CDrawObject_Geometry_Analytic_Coordinate::ValueToPoint(POINT* pPoint, double x, double y) const {
  if (!MapsValues()) return FALSE;
  const POINT* p = m_pPoints;
  LONG dx = 0, dy = 0;
  if (!TruncatedOffset(m_nUnitX * x / m_dValuePerUnitX, &dx) || !TruncatedOffset(m_nUnitY * y / m_dValuePerUnitY, &dy))
    return FALSE;
  pPoint->x = ClampGeometryCoord((long long)dx + p[4].x);
  // Values grow upwards while coordinates grow downwards, so the y offset is subtracted.
  pPoint->y = ClampGeometryCoord((long long)p[4].y - dy);
  return pPoint->x >= p[5].x && pPoint->x <= p[6].x && pPoint->y >= p[7].y && pPoint->y <= p[8].y;
}

BOOL CDrawObject_Geometry_Analytic_Coordinate::ValueToCanvasPoint(POINT* pPoint, double x, double y) const {
  // ValueToPoint may return without writing, so the point starts at zero; the result is then the
  // rectangle's top left corner together with FALSE.
  POINT p{0, 0};
  const BOOL bInside = ValueToPoint(&p, x, y);
  CRect rc;
  GetRect(rc);
  *pPoint = DocToCanvasPoint(ClampGeometryCoord((long long)p.x + rc.left), ClampGeometryCoord((long long)p.y + rc.top));
  return bInside;
}

// The inverse of the mapping, applied to the two range limits. With the origin at 3500, the left
// limit at 300 and a unit of 500 worth 1, low is (300 - 3500) * 1 / 500 = -6.4. When nothing can
// be mapped the range is 1 to 0, which is empty because low is above high.
BOOL CDrawObject_Geometry_Analytic_Coordinate::GetXValueRange(double* pLow, double* pHigh) const {
  if (!MapsValues()) {
    *pLow = 1;
    *pHigh = 0;
    return FALSE;
  }
  const POINT* p = m_pPoints;
  *pLow = ((double)p[5].x - p[4].x) * m_dValuePerUnitX / m_nUnitX;
  *pHigh = ((double)p[6].x - p[4].x) * m_dValuePerUnitX / m_nUnitX;
  return TRUE;
}

BOOL CDrawObject_Geometry_Analytic_Coordinate::GetYValueRange(double* pLow, double* pHigh) const {
  if (!MapsValues()) {
    *pLow = 1;
    *pHigh = 0;
    return FALSE;
  }
  // Low comes from point 8, the lower limit, because y coordinates grow downwards; the subtraction
  // is turned round for the same reason.
  const POINT* p = m_pPoints;
  *pLow = ((double)p[4].y - p[8].y) * m_dValuePerUnitY / m_nUnitY;
  *pHigh = ((double)p[4].y - p[7].y) * m_dValuePerUnitY / m_nUnitY;
  return TRUE;
}

// The preview is placed in pixels by m_x and m_y rather than by the object's rectangle in the
// document. As in the base version, a point that cannot be mapped lands on the offset itself.
BOOL CDrawObject_Geometry_Analytic_Coordinate_Preview::ValueToCanvasPoint(POINT* pPoint, double x, double y) const {
  POINT p{0, 0};
  const BOOL bInside = ValueToPoint(&p, x, y);
  pPoint->x = HimetricToPixels(p.x) + m_x;
  pPoint->y = HimetricToPixels(p.y) + m_y;
  return bInside;
}

// ---- Handles and outline ----

int CDrawObject_Geometry_Analytic_Coordinate::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  // Handle numbers equal point indexes, which MoveHandle depends on when it tells corners from
  // origin and range limits.
  const int n = std::min<int>(m_nPointCount, ANALYTIC_COORDINATE_POINT_COUNT);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

// Corners 0 to 3 resize the whole system, 4 moves the origin, and 5 to 8 move one range limit.
// Other handle numbers change nothing. Whichever is dragged, the closing steps put the limits back
// on the axes and keep them apart from the origin.
void CDrawObject_Geometry_Analytic_Coordinate::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < ANALYTIC_COORDINATE_POINT_COUNT) return;
  POINT* w = m_pWorkPoints;
  const int h = drag.m_nHandle;
  const int m = ANALYTIC_ORIGIN_MARGIN;
  if (h >= 0 && h <= 3) {
    POINT old[ANALYTIC_COORDINATE_POINT_COUNT];
    // The old layout is saved first because the base call moves the corners, and the proportions
    // below need both states.
    std::copy(w, w + ANALYTIC_COORDINATE_POINT_COUNT, old);
    CDrawObject_Basic_PureRect::MoveHandle(drag, dx, dy);
    const long long ow = (long long)old[1].x - old[0].x, oh = (long long)old[3].y - old[0].y;
    const long long nw = (long long)w[1].x - w[0].x, nh = (long long)w[3].y - w[0].y;
    // The origin keeps its relative place: at 3500 of a width of 7000, a new width of 10000 puts
    // it at 10000 * 3500 / 7000 = 5000. An old width of zero has no proportion, so the origin goes
    // to the middle. The product is taken in long long to avoid overflow.
    w[4].x = ow != 0 ? (LONG)(nw * (old[4].x - old[0].x) / ow) + w[0].x : w[0].x + (LONG)(nw / 2);
    w[4].y = oh != 0 ? (LONG)(nh * (old[4].y - old[0].y) / oh) + w[0].y : w[0].y + (LONG)(nh / 2);
    // The range limits are not scaled: each keeps its distance from its own edge, so a gap of 300
    // stays 300 after resizing.
    w[5].x = w[0].x + (old[5].x - old[0].x);
    w[6].x = w[1].x - (old[1].x - old[6].x);
    w[7].y = w[0].y + (old[7].y - old[0].y);
    w[8].y = w[3].y - (old[3].y - old[8].y);
  } else if (h >= 4 && h <= 8) {
    w[h].x += dx;
    w[h].y += dy;
    if (h == 4) {
      // The origin stays at least the margin away from each edge, which leaves room for the limits
      // that are pushed out from it below. In a rectangle narrower than two margins the left edge
      // wins, since the max is applied last.
      w[4].x = std::max<LONG>(std::min<LONG>(w[4].x, w[1].x - m), w[0].x + m);
      w[4].y = std::max<LONG>(std::min<LONG>(w[4].y, w[3].y - m), w[0].y + m);
    } else {
      // A dragged range limit may reach the rectangle's edge but not pass it.
      w[5].x = std::max(w[5].x, w[0].x);
      w[6].x = std::min(w[6].x, w[1].x);
      w[7].y = std::max(w[7].y, w[0].y);
      w[8].y = std::min(w[8].y, w[3].y);
    }
    w[5].x = std::min(w[5].x, w[4].x);
    w[6].x = std::max(w[6].x, w[4].x);
    w[7].y = std::min(w[7].y, w[4].y);
    w[8].y = std::max(w[8].y, w[4].y);
  } else {
    return;
  }
  // Limits slide only along their axis: the drag moved both coordinates, and the one across the
  // axis is set back to the origin's here.
  w[5].y = w[6].y = w[4].y;
  w[7].x = w[8].x = w[4].x;
  // Each limit keeps at least the margin from the origin, so neither side of a range can shrink to
  // nothing or cross over.
  w[5].x = std::min(w[5].x, w[4].x - m);
  w[6].x = std::max(w[6].x, w[4].x + m);
  w[7].y = std::min(w[7].y, w[4].y - m);
  w[8].y = std::max(w[8].y, w[4].y + m);
}

BOOL CDrawObject_Geometry_Analytic_Coordinate::FindNearestEdge(int x, int y, int* pIndexes) {
  if (pIndexes == nullptr) return FALSE;
  // The edges offered are the two axis ranges, point 5 to 6 and 7 to 8, not the sides of the
  // rectangle.
  static const int kFirsts[2] = {5, 7}, kSeconds[2] = {6, 8};
  return FindNearestEdgeInList(x, y, &pIndexes[0], &pIndexes[1], kFirsts, kSeconds, 2);
}

void CDrawObject_Geometry_Analytic_Coordinate::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  // Only the four corners form the outline; the origin and range limits behind them in the array
  // are left out.
  pRgn->CreatePolygonRgn(pPoints, 4, WINDING);
}

// ---- Drawing ----

void CDrawObject_Geometry_Analytic_Coordinate::Draw(Gdiplus::Graphics* g, const POINT* p) {
  // The points in p are the drawn ones, in pixels, with the same indexes as m_pPoints.
  if (g == nullptr || p == nullptr || m_nPointCount < ANALYTIC_COORDINATE_POINT_COUNT) return;
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  // While a handle is dragged, a frame shows the area covered by the two ranges. Minimum and
  // maximum are sorted out first because GDI+ draws no rectangle with a negative width or height.
  if (g_bDragFeedback && GetDrawnDragState(pEngine).m_nHandle >= 0 && pen.Get() != nullptr) {
    const int l = std::min(p[5].x, p[6].x), r = std::max(p[5].x, p[6].x);
    const int t = std::min(p[7].y, p[8].y), b = std::max(p[7].y, p[8].y);
    g->DrawRectangle(pen.Get(), l, t, r - l, b - t);
  }
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) {
    const int l = std::min(p[0].x, p[2].x), r = std::max(p[0].x, p[2].x);
    const int t = std::min(p[0].y, p[2].y), b = std::max(p[0].y, p[2].y);
    g->FillRectangle(brush.Get(), l, t, r - l, b - t);
  }
  if (pen.Get() != nullptr) {
    if (m_bShowX != 0) {
      // The axis line crosses the whole rectangle, beyond the range limits at points 5 and 6 where
      // ticks and grid stop.
      g->DrawLine(pen.Get(), (INT)p[0].x, (INT)p[4].y, (INT)p[1].x, (INT)p[4].y);
      DrawArrowTip(g, p[1].x, p[4].y, 4, kAxisArrowTip);
    }
    if (m_bShowY != 0) {
      g->DrawLine(pen.Get(), (INT)p[4].x, (INT)p[0].y, (INT)p[4].x, (INT)p[3].y);
      DrawArrowTip(g, p[4].x, p[0].y, 1, kAxisArrowTip);
    }
  }
  // Ticks, labels and names are left out of drag feedback, which shows only the shapes above.
  if (g_bDragFeedback) return;
  DrawTicks(g, p);
  DrawNames(g, p);
}

namespace {

// A value in multiples of π as a teacher writes it: π, -2π, π/2, 3π/4 (a fraction of a small
// denominator), else the number before π as the axis writes its numbers.
CString PiLabel(double v, signed char nDecimals) {
  char sz[512];
  // Above 1.0e9 fractions are not tried, which also keeps the llround below well within long long.
  // A value that is not finite is written as 0π.
  if (!std::isfinite(v) || std::fabs(v) > 1.0e9) {
    std::snprintf(sz, sizeof sz, "%gπ", std::isfinite(v) ? v : 0.0);
    return CString(sz);
  }
  // Denominators are tried from the smallest, so the fraction comes out reduced: 0.5 matches at 2
  // as π/2 and never reaches 4. For 0.75 the products 0.75, 1.5 and 2.25 fail and 0.75 * 4 = 3
  // gives 3π/4.
  for (int q : {1, 2, 3, 4, 6}) {
    const double pq = v * q;
    const long long p = std::llround(pq);
    // The tolerance absorbs rounding from multiplying the tick number by the value per unit, as
    // with a step entered as a decimal.
    if (std::fabs(pq - (double)p) > 1.0e-9) continue;
    if (p == 0) return CString("0");
    // A numerator of 1 is not written.
    std::string text = p < 0 ? "-" : "";
    if (p != 1 && p != -1) text += std::to_string(p < 0 ? -p : p);
    text += "π";
    if (q != 1) {
      text += '/';
      text += std::to_string(q);
    }
    return CString(text.c_str());
  }
  // At least one decimal is written even if the axis asks for none: 0.3 fits no fraction and
  // becomes 0.3π, not 0π.
  std::snprintf(sz, sizeof sz, "%.*fπ", std::clamp<int>(nDecimals, 1, kMaxLabelDecimals), v);
  return CString(sz);
}

// The label text of the major tick n units from the origin; with bPi its value is a multiple
// of π (unit numbers stay numbers).
CString CoordinateLabel(int n, BYTE nMode, signed char nDecimals, double dValuePerUnit, BOOL bPi) {
  // Mode 2 numbers the units themselves, whatever they are worth; other modes write the value at
  // the tick.
  char sz[512];
  if (nMode == 2) {
    std::snprintf(sz, sizeof sz, "%d", n);
  } else if (bPi) {
    return PiLabel(n * dValuePerUnit, nDecimals);
  } else if (nDecimals <= 0) {
    // Without decimals the value is cut, not rounded: 2.5 gives 2 and -2.5 gives -2. It is clamped
    // before the cast to stay within long long.
    const double v = std::trunc(n * dValuePerUnit);
    std::snprintf(sz, sizeof sz, "%lld", std::isfinite(v) ? (long long)std::clamp(v, -9.0e18, 9.0e18) : 0LL);
  } else {
    std::snprintf(sz, sizeof sz, "%.*f", std::min<int>(nDecimals, kMaxLabelDecimals), n * dValuePerUnit);
  }
  return CString(sz);
}

// The first and last tick index (from -nBelow to nAbove) whose place origin + i · step lies
// within [lo, hi] (pixels), widened by the margin.
void VisibleTicks(double dOrigin, double dStep, double lo, double hi, double dMargin, long long nBelow,
                  long long nAbove, long long* pFirst, long long* pLast) {
  *pFirst = -nBelow;
  *pLast = nAbove;
  // Without a positive step there is nothing to divide by, and the full range stands. Otherwise
  // the range is cut to the view: origin 100, step 10, view 0 to 200 and margin 200 give
  // floor(-300 / 10) = -30 and ceil(300 / 10) = 30, unless the axis ends sooner.
  if (dStep <= 0) return;
  *pFirst = std::max<long long>(*pFirst, (long long)std::floor((lo - dMargin - dOrigin) / dStep));
  *pLast = std::min<long long>(*pLast, (long long)std::ceil((hi + dMargin - dOrigin) / dStep));
}

}  // namespace

// Looks through the curves that depend on this system. The axis reads in π only if at least one
// curve has its angles on it and every such curve uses π; a single one that does not settles it as
// FALSE. Curves of other kinds have no say.
BOOL CDrawObject_Geometry_Analytic_Coordinate::AxisReadsInPi(int nAxis) const {
  bool bPi = false;
  for (int i = 0; i < GetDependentCount(); ++i) {
    const auto* pCurve = dynamic_cast<const CDrawObject_Geometry_Analytic_Define*>(GetDependent(i));
    if (pCurve == nullptr || pCurve->m_pArgu == nullptr) continue;
    const CAnalyticGeometryArgu* a = pCurve->m_pArgu;
    int nAngleAxis = -1;  // the axis the curve's angles lie on
    BYTE bCurvePi = 0;
    if (const auto* r = dynamic_cast<const CAnalyticGeometryArgu_SinCos*>(a)) {
      nAngleAxis = 0;
      bCurvePi = r->m_bPi;
    } else if (const auto* r = dynamic_cast<const CAnalyticGeometryArgu_ArcsinArccos*>(a)) {
      nAngleAxis = 1;
      bCurvePi = r->m_bPi;
    } else if (const auto* r = dynamic_cast<const CAnalyticGeometryArgu_TgCtgArctgArcctg*>(a)) {
      // Kinds 0 and 1 have their angles on the x axis, the higher ones on the y axis, like the
      // inverse functions in the branch above.
      nAngleAxis = r->m_nKind <= 1 ? 0 : 1;
      bCurvePi = r->m_bPi;
    }
    if (nAngleAxis != nAxis) continue;
    if (bCurvePi == 0) return FALSE;
    bPi = true;
  }
  return bPi;
}

// Tick numbers count minor steps from the origin, negative to the left and below; multiples of the
// subdivision count are the major ticks. Counts and steps are worked out in object coordinates
// from m_pPoints, and places are then converted to pixels relative to the drawn origin in p.
void CDrawObject_Geometry_Analytic_Coordinate::DrawTicks(Gdiplus::Graphics* g, const POINT* p) {
  if (m_nUnitX <= 0 || m_nUnitY <= 0) return;
  CDrawObject* pEngine = FindHostEngine();
  const POINT* s = m_pPoints;
  // Counts below 1 draw as 1; the object keeps what it has.
  const int nSubX = std::max<int>(m_nSubdivisionsX, 1), nSubY = std::max<int>(m_nSubdivisionsY, 1);
  const double dStepX = (double)m_nUnitX / nSubX, dStepY = (double)m_nUnitY / nSubY;
  // Only whole steps that fit are counted: 3200 to the right with a unit of 500 in 2 parts gives
  // 3200 / 250 = 12.8, so 12 ticks.
  const long long nRight = (long long)(((double)s[6].x - s[4].x) / dStepX);
  const long long nLeft = (long long)(((double)s[4].x - s[5].x) / dStepX);
  const long long nUp = (long long)(((double)s[4].y - s[7].y) / dStepY);
  const long long nDown = (long long)(((double)s[8].y - s[4].y) / dStepY);
  const int T = ToPixels(m_nTickX), U = ToPixels(m_nTickY);
  // Grid lines end at the last tick of the other axis, not at the range limit, so the grid closes
  // with a line on every side where that axis has one.
  const int nGridTop = p[4].y - ToPixels((int)std::trunc(nUp * dStepY));
  const int nGridBottom = p[4].y + ToPixels((int)std::trunc(nDown * dStepY));
  const int nGridLeft = p[4].x - ToPixels((int)std::trunc(nLeft * dStepX));
  const int nGridRight = p[4].x + ToPixels((int)std::trunc(nRight * dStepX));

  CStylePen axisPen(m_LineStyle, pEngine);
  CStylePen majorXPen(m_MajorGridX, pEngine), minorXPen(m_MinorGridX, pEngine);
  CStylePen majorYPen(m_MajorGridY, pEngine), minorYPen(m_MinorGridY, pEngine);
  // A grid without a line is not drawn, also while the system is drawn selected (when a style
  // without a line strokes solid to show an object's outline: the grids are no outline).
  auto grid = [](const tagLineStyle& style, CStylePen& pen) {
    return style.m_nDash == LINE_DASH_NONE ? nullptr : pen.Get();
  };
  Gdiplus::Pen* pMajorX = grid(m_MajorGridX, majorXPen);
  Gdiplus::Pen* pMinorX = grid(m_MinorGridX, minorXPen);
  Gdiplus::Pen* pMajorY = grid(m_MajorGridY, majorYPen);
  Gdiplus::Pen* pMinorY = grid(m_MinorGridY, minorYPen);
  // The huge rectangle counts as the view if the call below does not fill in its own.
  Gdiplus::RectF vb(-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f);
  g->GetVisibleClipBounds(&vb);
  // Ticks somewhat outside the view are visited too, because their labels can reach into it.
  const double dMargin = 200;

  auto makeFont = [&](signed char nSize, CFontDescr& font) {
    SetFontTimesNewRoman(font.m_lf);
    // A label size of 10 becomes 200, the scale on which the constructor sets the name font.
    font.m_nSize = (WORD)(std::max<int>(nSize, 0) * 20);
    font.m_crColor = GetDisplayColor(m_LineStyle.m_crColor);
  };

  // A grid is drawn even when its axis is hidden; ticks and labels need the axis to be shown.
  const bool bXTicks =
      (m_bShowX != 0 && (m_nTickX > 0 || m_nLabelModeX != 0)) || pMajorX != nullptr || pMinorX != nullptr;
  if (bXTicks) {
    const double dPixels = ToPixelsF(dStepX);
    // Steps under half a pixel are visited at the whole units only.
    const int nVisit = dPixels >= kMinTickPixels ? 1 : nSubX;
    long long i0, i1;
    VisibleTicks(p[4].x, dPixels, vb.X, vb.X + vb.Width, dMargin, nLeft, nRight, &i0, &i1);
    const BOOL bPiX = m_nLabelModeX == 1 && AxisReadsInPi(0);
    CFontDescr font;
    makeFont(m_nLabelSizeX, font);
    CDescrFont labelFont(&font, pEngine);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(m_nLabelPositionX > 0 ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
    // If even whole units fall closer than half a pixel, nothing is drawn for this axis, which
    // also bounds the length of the loop.
    if (dPixels * nVisit >= kMinTickPixels) {
      // The start is rounded up to a multiple of nVisit so that a coarse walk meets the major
      // ticks: from -7 with 5 parts it begins at ceil(-1.4) * 5 = -5.
      for (long long i = (long long)std::ceil((double)i0 / nVisit) * nVisit; i <= i1; i += nVisit) {
        // Each place is computed from the origin afresh, so truncation does not add up from tick
        // to tick.
        const int x = ToPixels((int)std::trunc(i * dStepX)) + p[4].x;
        const bool bMajor = i % nSubX == 0;
        // A major tick falls back to the minor grid's pen when there is no major grid, so a minor
        // grid alone has no gaps at the whole units.
        Gdiplus::Pen* pGrid = bMajor && pMajorX != nullptr ? pMajorX : pMinorX;
        if (pGrid != nullptr) g->DrawLine(pGrid, x, nGridTop, x, nGridBottom);
        if (m_bShowX != 0 && m_nTickX > 0 && axisPen.Get() != nullptr) {
          // Ticks point up from the x axis, the minor ones at half length.
          g->DrawLine(axisPen.Get(), x, (INT)p[4].y, x, (INT)p[4].y - (bMajor ? T : T / 2));
        }
        // The origin gets no label while both axes are shown, since it would sit on the crossing
        // line; with the other axis hidden it is written.
        if (m_bShowX != 0 && m_nLabelModeX != 0 && bMajor && (i != 0 || m_bShowY == 0) && labelFont.GetFont()) {
          const CString str = CoordinateLabel((int)(i / nSubX), m_nLabelModeX, m_nDecimalsX, m_dValuePerUnitX, bPiX);
          // Above the axis the text ends at the top of the major ticks, so they do not run through
          // it; below, it starts at the axis itself.
          const float y = m_nLabelPositionX > 0 ? (float)(p[4].y - T) : (float)p[4].y;
          labelFont.DrawAndMeasure(g, str, (float)x, y, &format);
        }
      }
    }
  }

  const bool bYTicks =
      (m_bShowY != 0 && (m_nTickY > 0 || m_nLabelModeY != 0)) || pMajorY != nullptr || pMinorY != nullptr;
  if (bYTicks) {
    const double dPixels = ToPixelsF(dStepY);
    const int nVisit = dPixels >= kMinTickPixels ? 1 : nSubY;
    long long j0, j1;
    // Upwards on the screen is downwards in pixels: the visible band seen from the origin.
    VisibleTicks(-p[4].y, dPixels, -(vb.Y + vb.Height), -vb.Y, dMargin, nDown, nUp, &j0, &j1);
    const BOOL bPiY = m_nLabelModeY == 1 && AxisReadsInPi(1);
    CFontDescr font;
    makeFont(m_nLabelSizeY, font);
    CDescrFont labelFont(&font, pEngine);
    Gdiplus::StringFormat format;
    format.SetAlignment(m_nLabelPositionY > 0 ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const int nGap = ToPixels(kYLabelGap);
    // On the left the text is right-aligned and clears the tick length as well as the gap; on the
    // right there are no ticks, so the gap is enough.
    const float xLabel = m_nLabelPositionY > 0 ? (float)(p[4].x - (nGap + U)) : (float)(p[4].x + nGap);
    if (dPixels * nVisit >= kMinTickPixels) {
      for (long long j = (long long)std::ceil((double)j0 / nVisit) * nVisit; j <= j1; j += nVisit) {
        const int y = p[4].y - ToPixels((int)std::trunc(j * dStepY));
        const bool bMajor = j % nSubY == 0;
        Gdiplus::Pen* pGrid = bMajor && pMajorY != nullptr ? pMajorY : pMinorY;
        if (pGrid != nullptr) g->DrawLine(pGrid, nGridLeft, y, nGridRight, y);
        if (m_bShowY != 0 && m_nTickY > 0 && axisPen.Get() != nullptr) {
          // Ticks of the y axis point left, the side that the label position above has to clear.
          g->DrawLine(axisPen.Get(), (INT)p[4].x, y, (INT)p[4].x - (bMajor ? U : U / 2), y);
        }
        if (m_bShowY != 0 && m_nLabelModeY != 0 && bMajor && (j != 0 || m_bShowX == 0) && labelFont.GetFont()) {
          const CString str = CoordinateLabel((int)(j / nSubY), m_nLabelModeY, m_nDecimalsY, m_dValuePerUnitY, bPiY);
          labelFont.DrawAndMeasure(g, str, xLabel, (float)y, &format);
        }
      }
    }
  }
}

// A name appears only with its axis, and no font is created when neither axis has one to write.
void CDrawObject_Geometry_Analytic_Coordinate::DrawNames(Gdiplus::Graphics* g, const POINT* p) {
  const bool bX = m_bShowX != 0 && !m_strNameX.IsEmpty(), bY = m_bShowY != 0 && !m_strNameY.IsEmpty();
  if (!bX && !bY) return;
  CFontDescr font(m_NameFont);
  CDescrFont nameFont(&font, FindHostEngine());
  if (nameFont.GetFont() == nullptr) return;
  if (bX) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentFar);
    // The sign of the offset picks the side and the alignment turns the text away from the axis: 0
    // or more puts the x name below, a negative one above. NameOffset maps -1 to 0, so a name can
    // touch the axis from either side, and -100 becomes -99.
    format.SetLineAlignment(m_nNameOffsetX >= 0 ? Gdiplus::StringAlignmentNear : Gdiplus::StringAlignmentFar);
    nameFont.DrawAndMeasure(g, m_strNameX, (float)p[1].x, (float)(p[4].y + ToPixels(NameOffset(m_nNameOffsetX))),
                            &format);
  }
  if (bY) {
    Gdiplus::StringFormat format;
    // For the y axis a value of 0 or more puts the name to the right of the axis and a negative
    // one to the left, level with the rectangle's top edge where the arrow is.
    format.SetAlignment(m_nNameOffsetY >= 0 ? Gdiplus::StringAlignmentNear : Gdiplus::StringAlignmentFar);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    nameFont.DrawAndMeasure(g, m_strNameY, (float)(p[4].x + ToPixels(NameOffset(m_nNameOffsetY))), (float)p[1].y,
                            &format);
  }
}
