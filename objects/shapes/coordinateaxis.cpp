#include "objects/shapes/coordinateaxis.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "model/axispagerecords.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/measure.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Coordinate_Axis, CDrawObject_Basic_ArrowLine)

namespace {

constexpr UINT kAxisUserDefineCaption = 9880;  // "自定义"
// The gap between an upright label and the ticks of an axis pointing up or down, 0.01 mm.
constexpr int kVerticalLabelGap = 50;
// Ticks closer together than this many pixels are not drawn: they would only fill a band.
constexpr double kMinTickSpacing = 0.5;

// The whole part of a value that a label or a pixel position can hold; 0 for NaN.
long long WholeOf(double d) {
  if (std::isnan(d)) return 0;
  return (long long)std::trunc(std::clamp(d, -1.0e15, 1.0e15));
}

// Saves the world transform and prepends a frame at (x, y) turned by the angle (degrees,
// counter-clockwise on the screen); puts the saved transform back when it goes.
class CLabelFrame {
 public:
  CLabelFrame(Gdiplus::Graphics* g, double x, double y, double dDegrees) : m_pGraphics(g) {
    g->GetTransform(&m_Saved);
    g->TranslateTransform((Gdiplus::REAL)x, (Gdiplus::REAL)y);
    g->RotateTransform((Gdiplus::REAL)-dDegrees);
  }
  ~CLabelFrame() { m_pGraphics->SetTransform(&m_Saved); }
  CLabelFrame(const CLabelFrame&) = delete;
  CLabelFrame& operator=(const CLabelFrame&) = delete;

 private:
  Gdiplus::Graphics* m_pGraphics;
  Gdiplus::Matrix m_Saved;
};

}  // namespace

CDrawObject_Basic_Coordinate_Axis::CDrawObject_Basic_Coordinate_Axis() : CDrawObject_Basic_ArrowLine(3, 4000, 0) {
  m_pPoints[2] = MidPoint(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y);
  m_pWorkPoints[2] = m_pPoints[2];
}

int CDrawObject_Basic_Coordinate_Axis::GetObjectType() const { return SHAPE_TYPE_COORDINATE_AXIS; }

int CDrawObject_Basic_Coordinate_Axis::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  const POINT* pFrom = pSource != nullptr ? pSource : m_pPoints;
  if (pFrom == nullptr || m_nPointCount < 3) return 0;
  if (nIndex < 0) {
    for (int i = 0; i < 3; ++i) {
      if (pDest != nullptr) pDest[i] = pFrom[i];
      if (pKind != nullptr) pKind[i] = i < 2 ? i : -1;
    }
    return 3;
  }
  if (nIndex > 2) return 0;
  if (pDest != nullptr) *pDest = pFrom[nIndex];
  if (pKind != nullptr) *pKind = nIndex < 2 ? nIndex : -1;
  return 3;
}

int CDrawObject_Basic_Coordinate_Axis::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = std::min<int>(m_nPointCount, m_bOriginAtStart != 0 ? 2 : 3);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

CRect& CDrawObject_Basic_Coordinate_Axis::GetDrawBounds(CRect& rc) const {
  CDrawObject_Basic_ArrowLine::GetDrawBounds(rc);
  // Ticks on one side, labels (a few em wide beside an upright axis) on either.
  const int nEm = m_nLabelSize * 2540 / 72;
  const int nReach = std::abs((int)m_nTickHeight) + kVerticalLabelGap + (m_nLabelMode != 0 ? 5 * nEm : 0);
  rc.InflateRect(nReach, nReach);
  return rc;
}

int CDrawObject_Basic_Coordinate_Axis::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kPages[4] = {"CPropertyBasicCoordinateAxis", "CPropertyLine", "CPropertyLineArrow",
                                        "CPropertyUserDefineLine"};
  static const UINT kCaptions[4] = {IDS_PROPERTY_PAGE_AXIS, IDS_PROPERTY_PAGE_AXIS_LINE, IDS_PROPERTY_PAGE_ARROW,
                                    kAxisUserDefineCaption};
  // As for a line: the length of an axis held at an end is not the axis's to change.
  const int n = IsComboMember() || IsHotJoinLocked(0) || IsHotJoinLocked(1) ? 3 : 4;
  for (int i = 0; i < n; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return n;
}

void CDrawObject_Basic_Coordinate_Axis::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case AXIS_PAGE_AXIS:
      if (auto* p = PropertyPageRecord<CBasicCoordinateAxisPageRecord>(pPage)) {
        p->m_bOriginAtStart = m_bOriginAtStart != 0;
        p->m_bShowOriginLabel = m_bShowOriginLabel != 0;
        p->m_dOriginValue = m_dOriginValue;
        p->m_dInterval = m_nTickInterval / 100.0;
        p->m_dTickHeight = m_nTickHeight / 100.0;
        p->m_dIncrement = m_dValueStep;
        p->m_nMinorCount = m_nSubdivisions;
        p->m_nLabelMode = m_nLabelMode;
        p->m_nLabelPosition = m_nLabelPosition;
        p->m_nLabelSize = m_nLabelSize;
        p->m_nDecimals = m_nDecimals;
      }
      break;
    case AXIS_PAGE_LINE: CDrawObject_Basic_PureLine::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case AXIS_PAGE_ARROWS: CDrawObject_Basic_Line::GetPropertyData(LINE_PAGE_ARROWS, pPage); break;
    case AXIS_PAGE_LENGTH: CDrawObject_Basic_Line::GetPropertyData(LINE_PAGE_LENGTH, pPage); break;
    default: break;
  }
}

int CDrawObject_Basic_Coordinate_Axis::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case AXIS_PAGE_AXIS: {
      auto* p = PropertyPageRecord<CBasicCoordinateAxisPageRecord>(pPage);
      if (p == nullptr) return 1;
      // Lengths in 0.01 mm, the fraction cut off; none that the 16-bit fields cannot hold.
      const long long nInterval = HundredthsCut(p->m_dInterval), nHeight = HundredthsCut(p->m_dTickHeight);
      if (nInterval < -0x8000 || nInterval > 0x7FFF || nHeight < -0x8000 || nHeight > 0x7FFF) return 0;
      m_nTickInterval = (SHORT)nInterval;
      m_nTickHeight = (SHORT)nHeight;
      m_nSubdivisions = p->m_nMinorCount;
      m_dValueStep = p->m_dIncrement;
      m_dOriginValue = p->m_dOriginValue;
      // A list without a selection (a value of the file's that it does not offer) keeps it.
      if (p->m_nLabelMode >= 0) m_nLabelMode = (BYTE)p->m_nLabelMode;
      if (p->m_nLabelPosition >= 0) m_nLabelPosition = (BYTE)p->m_nLabelPosition;
      m_nLabelSize = (BYTE)std::clamp(p->m_nLabelSize, 0, 255);
      m_nDecimals = (BYTE)std::clamp(p->m_nDecimals, 0, 255);
      m_bShowOriginLabel = p->m_bShowOriginLabel != 0;
      m_bOriginAtStart = p->m_bOriginAtStart != 0;
      if (m_bOriginAtStart != 0 && m_pPoints != nullptr && m_nPointCount >= 3 &&
          (m_pPoints[2].x != m_pPoints[0].x || m_pPoints[2].y != m_pPoints[0].y)) {
        MakeAbsolutePoints();
        m_pWorkPoints[2] = m_pWorkPoints[0];
        ApplyAbsolutePoints();
      }
      return 1;
    }
    case AXIS_PAGE_LINE: return CDrawObject_Basic_PureLine::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case AXIS_PAGE_ARROWS: return CDrawObject_Basic_Line::SetPropertyData(LINE_PAGE_ARROWS, pPage);
    case AXIS_PAGE_LENGTH: {
      CLineSizePageRecord* p = PropertyPageRecord<CLineSizePageRecord>(pPage);
      if (p == nullptr || m_pPoints == nullptr || m_nPointCount < 3 || !HasDefinedPoints()) return 1;
      const POINT* s = m_pPoints;
      const double dOldLength = Distance(s[0].x, s[0].y, s[1].x, s[1].y) / 100.0;
      const double dOldDirection = AngleOfLine(s[0].x, s[0].y, s[1].x, s[1].y) * 180.0 / kPi;
      if (p->m_dLength == dOldLength && p->m_dDirection == dOldDirection) return 1;
      const long long L = HundredthsCut(p->m_dLength);
      if (L <= 0 || L > OBJECT_COORD_LIMIT || !std::isfinite(p->m_dDirection)) return 0;
      const double r = dOldLength > 0 ? Distance(s[0].x, s[0].y, s[2].x, s[2].y) / 100.0 / dOldLength : 0.5;
      const double d = p->m_dDirection * kPi / 180.0;
      MakeAbsolutePoints();
      POINT* w = m_pWorkPoints;
      w[1].x = w[0].x + (LONG)std::trunc((double)L * std::cos(d));
      w[1].y = w[0].y + (LONG)std::trunc(-(double)L * std::sin(d));
      PlaceOrigin(r);
      ApplyAbsolutePoints();
      UpdateDependentsAfterEdit();
      return 1;
    }
    default: return 1;
  }
}

void CDrawObject_Basic_Coordinate_Axis::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_ArrowLine::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, AXIS_CHUNK, 28);
  CChunkWriter::WriteI16(pFile, m_nTickInterval);
  CChunkWriter::WriteI16(pFile, m_nSubdivisions);
  CChunkWriter::WriteF64(pFile, m_dValueStep);
  CChunkWriter::WriteI16(pFile, m_nTickHeight);
  CChunkWriter::WriteU8(pFile, m_nLabelMode);
  CChunkWriter::WriteU8(pFile, m_nLabelPosition);
  CChunkWriter::WriteU8(pFile, m_nLabelSize);
  CChunkWriter::WriteU8(pFile, m_nDecimals);
  CChunkWriter::WriteF64(pFile, m_dOriginValue);
  CChunkWriter::WriteU8(pFile, m_bOriginAtStart);
  CChunkWriter::WriteU8(pFile, m_bShowOriginLabel);
}

int CDrawObject_Basic_Coordinate_Axis::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != AXIS_CHUNK) return CDrawObject_Basic_ArrowLine::LoadProperty(pFile, nTag, nLength);
  m_nTickInterval = CChunkReader::ReadI16(pFile);
  m_nSubdivisions = CChunkReader::ReadI16(pFile);
  m_dValueStep = CChunkReader::ReadF64(pFile);
  m_nTickHeight = CChunkReader::ReadI16(pFile);
  m_nLabelMode = CChunkReader::ReadU8(pFile);
  m_nLabelPosition = CChunkReader::ReadU8(pFile);
  m_nLabelSize = CChunkReader::ReadU8(pFile);
  m_nDecimals = CChunkReader::ReadU8(pFile);
  m_dOriginValue = CChunkReader::ReadF64(pFile);
  m_bOriginAtStart = CChunkReader::ReadU8(pFile);
  m_bShowOriginLabel = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Basic_Coordinate_Axis::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_ArrowLine::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Basic_Coordinate_Axis*>(pSource);
  if (p == nullptr) return;
  m_nTickInterval = p->m_nTickInterval;
  m_nSubdivisions = p->m_nSubdivisions;
  m_dValueStep = p->m_dValueStep;
  m_nTickHeight = p->m_nTickHeight;
  m_nLabelMode = p->m_nLabelMode;
  m_nLabelPosition = p->m_nLabelPosition;
  m_nLabelSize = p->m_nLabelSize;
  m_nDecimals = p->m_nDecimals;
  m_dOriginValue = p->m_dOriginValue;
  m_bOriginAtStart = p->m_bOriginAtStart;
  m_bShowOriginLabel = p->m_bShowOriginLabel;
}

double CDrawObject_Basic_Coordinate_Axis::OriginFraction() const {
  const POINT* w = m_pWorkPoints;
  const double L = Distance(w[0].x, w[0].y, w[1].x, w[1].y);
  // Ends on one spot (a line being placed) give the origin no place of its own: the middle.
  return L > 0 ? Distance(w[0].x, w[0].y, w[2].x, w[2].y) / L : 0.5;
}

void CDrawObject_Basic_Coordinate_Axis::PlaceOrigin(double r) {
  POINT* w = m_pWorkPoints;
  w[2].x = w[0].x + (LONG)std::trunc(((double)w[1].x - w[0].x) * r);
  w[2].y = w[0].y + (LONG)std::trunc(((double)w[1].y - w[0].y) * r);
}

void CDrawObject_Basic_Coordinate_Axis::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr) return;
  if (m_nPointCount < 3) return CDrawObject_Basic_ArrowLine::MoveHandle(drag, dx, dy);
  POINT* w = m_pWorkPoints;
  if (drag.m_nHandle != 2) {
    const double r = m_bOriginAtStart != 0 ? 0.0 : OriginFraction();
    CDrawObject_Basic_ArrowLine::MoveHandle(drag, dx, dy);
    PlaceOrigin(r);
    return;
  }
  if (m_bOriginAtStart != 0) return;
  POINT foot;
  FootOfPerpendicular(&foot, w[2].x + dx, w[2].y + dy, w[0].x, w[0].y, w[1].x, w[1].y);
  // Clamped between the ends along the axis's main direction; past an end it takes the end.
  const bool bByY = std::abs((long long)w[0].x - w[1].x) < std::abs((long long)w[0].y - w[1].y);
  const LONG v = bByY ? foot.y : foot.x, v0 = bByY ? w[0].y : w[0].x, v1 = bByY ? w[1].y : w[1].x;
  if (v < std::min(v0, v1)) {
    foot = v0 < v1 ? w[0] : w[1];
  } else if (v > std::max(v0, v1)) {
    foot = v0 > v1 ? w[0] : w[1];
  }
  w[2] = foot;
}

CString CDrawObject_Basic_Coordinate_Axis::FormatLabel(int k) const {
  char sz[400];
  if (m_nLabelMode == AXIS_LABEL_TICK_COUNTS) {
    std::snprintf(sz, sizeof sz, "%lld", k + WholeOf(m_dOriginValue));
  } else if (m_nDecimals == 0) {
    std::snprintf(sz, sizeof sz, "%lld", WholeOf(k * m_dValueStep + m_dOriginValue));
  } else {
    // Values far out of range print in full, within the buffer.
    const int n = std::min<int>(m_nDecimals, AXIS_MAX_DECIMALS);
    std::snprintf(sz, sizeof sz, "%.*f", n, m_dOriginValue + k * m_dValueStep);
  }
  return CString(sz);
}

void CDrawObject_Basic_Coordinate_Axis::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  // A body of two points (from a file) has no origin: the line alone.
  CDrawObject_Basic_ArrowLine::Draw(pGraphics, pPoints);
  if (m_nPointCount < 3 || g_bDragFeedback || (m_nTickHeight == 0 && m_nLabelMode == AXIS_LABEL_NONE)) return;
  DrawScale(pGraphics, pPoints);
}

void CDrawObject_Basic_Coordinate_Axis::DrawScale(Gdiplus::Graphics* g, const POINT* p) {
  // An interval of 0 or less (only from a file) has no ticks to place.
  if (m_nTickInterval <= 0 || m_pPoints == nullptr) return;
  CDrawObject* pEngine = FindHostEngine();
  const double dPixelsPerHimetric = DrawTwipsToPixelsF(pEngine, 1440) / 2540.0;
  const double D = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
  const double O = Distance(p[0].x, p[0].y, p[2].x, p[2].y);
  const double A = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y) * 180.0 / kPi;
  int t = DrawHimetricToPixels(pEngine, m_nTickHeight);
  // Axes pointing left or down carry their ticks on the same screen side as one pointing right.
  if (A > 120 && A <= 300) t = -t;

  // A count below 1 draws as 1; the stored count stays as the file has it.
  const int nSub = std::max<int>(m_nSubdivisions, 1);
  const double dSpacing = m_nTickInterval / (double)nSub;
  const POINT* s = m_pPoints;
  const double nPos = std::trunc(Distance(s[1].x, s[1].y, s[2].x, s[2].y) / dSpacing);
  const double nNeg = std::trunc(Distance(s[2].x, s[2].y, s[0].x, s[0].y) / dSpacing);
  const double dSpacingPx = dSpacing * dPixelsPerHimetric;
  // Minor ticks closer than half a pixel are left out, and with them majors as close.
  const int nStep = dSpacingPx >= kMinTickSpacing ? 1 : nSub;
  if (dSpacingPx * nStep < kMinTickSpacing) return;

  // Only the ticks whose place lies in the visible part of the canvas are visited: an axis
  // far longer than the window (a length from a file) would otherwise cost one per tick.
  const double dFontPx = m_nLabelSize * 20 * dPixelsPerHimetric * 2540.0 / 1440.0;
  double iLo = -nNeg, iHi = nPos;
  {
    CLabelFrame frame(g, p[0].x, p[0].y, A);
    Gdiplus::RectF vb;
    if (g->GetVisibleClipBounds(&vb) == Gdiplus::Ok) {
      const double m = std::abs(t) + 10 * dFontPx + 4;
      iLo = std::max(iLo, std::floor((vb.X - m - O) / dSpacingPx));
      iHi = std::min(iHi, std::ceil((vb.X + vb.Width + m - O) / dSpacingPx));
    }
  }
  if (iLo > iHi) return;
  // Start on a multiple of the step (not before the axis's start) so that visited ticks stay
  // on the majors.
  const long long i0 = (long long)std::ceil(iLo / nStep) * nStep, i1 = (long long)iHi;
  auto along = [&](long long i) { return (double)i * dSpacing * dPixelsPerHimetric; };

  CStylePen pen(m_LineStyle, pEngine);
  if (m_nTickHeight > 0 && pen.Get() != nullptr) {
    CLabelFrame frame(g, p[0].x, p[0].y, A);
    for (long long i = i0; i <= i1; i += nStep) {
      const float x = (float)WholeOf(along(i) + O + 0.5);
      const bool bMajor = i % nSub == 0;
      g->DrawLine(pen.Get(), x, 0.0f, x, (float)(bMajor ? -t : -(t / 2)));
    }
  }

  if (m_nLabelMode != AXIS_LABEL_VALUES && m_nLabelMode != AXIS_LABEL_TICK_COUNTS) return;
  CFontDescr font;
  SetFontTimesNewRoman(font.m_lf);
  font.m_nSize = (WORD)(m_nLabelSize * 20);
  font.m_crColor = GetDisplayColor(m_LineStyle.m_crColor);
  CDescrFont descrFont(&font, pEngine);
  if (m_nLabelSize == 0 || descrFont.GetFont() == nullptr) return;

  // The label frame keeps the text upright: its origin and turn by the axis's direction.
  const bool bAbove = m_nLabelPosition == AXIS_LABEL_ABOVE;
  const bool bFromEnd = A > 60 && A < 240;  // the frame starts at the tip
  bool bVertical;
  double dTurn;
  if (A <= 60 || A >= 300) {
    bVertical = false;
    dTurn = A;
  } else if (A < 120) {
    bVertical = true;
    dTurn = A - 90;
  } else if (A <= 240) {
    bVertical = false;
    dTurn = A - 180;
  } else {
    bVertical = true;
    dTurn = A - 270;
  }
  // Labels above stand beyond the ticks, which are on that side whichever way the axis
  // points: their offset is the tick height as drawn on the screen, never turned round.
  const int tUp = std::abs(t);
  Gdiplus::StringFormat format;
  float d;
  if (!bVertical) {
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(bAbove ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
    d = bAbove ? (float)-tUp : 0.0f;
  } else {
    const int nGap = DrawHimetricToPixels(pEngine, kVerticalLabelGap);
    format.SetAlignment(bAbove ? Gdiplus::StringAlignmentFar : Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    d = bAbove ? (float)-(nGap + tUp) : (float)nGap;
  }
  const POINT& origin = bFromEnd ? p[1] : p[0];
  CLabelFrame frame(g, origin.x, origin.y, dTurn);
  // Labels stand on the majors only.
  const long long iFirst = (long long)std::ceil((double)i0 / nSub) * nSub;
  for (long long i = iFirst; i <= i1; i += nSub) {
    if (i == 0 && m_bShowOriginLabel == 0) continue;
    const double dAlong = bFromEnd ? (D - O) - along(i) : along(i) + O;
    const float sPos = (float)WholeOf(dAlong + 0.5);
    const CString str = FormatLabel((int)std::clamp<long long>(i / nSub, INT_MIN, INT_MAX));
    if (bVertical) {
      descrFont.DrawAndMeasure(g, str, d, sPos, &format);
    } else {
      descrFont.DrawAndMeasure(g, str, sPos, d, &format);
    }
  }
}
