/*
 * Draws and edits small marks (dot, square, diamond, cross, plus and arrow heads) that all rest on
 * two points, the centre and a direction point whose distance from it is half the width. m_nKind
 * decides which handles a mark offers, how a drag acts on it and which figure Draw makes. The kind
 * page converts between these points and a size in millimetres with an angle in degrees. Edits on
 * that page change the stored points, while drags change only the working points.
 */
#include "objects/shapes/point.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Point, CDrawObject_Basic_PurePoint)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Arrow, CDrawObject_Basic_Point)

namespace {

// The direction handle of an arrow form stands at least this far (0.01 mm) from the centre.
constexpr double kMinDirectionHandle = 300.0;

// Page indexes of the point's list.
enum : int { POINT_PAGE_KIND = 0, POINT_PAGE_LINE = 1, POINT_PAGE_FILL = 2 };

}  // namespace

// ---- Point ----

CDrawObject_Basic_Point::CDrawObject_Basic_Point() : CDrawObject_Basic_Point(2, 50) {}

CDrawObject_Basic_Point::CDrawObject_Basic_Point(int nPointCount, int nSize)
    : CDrawObject_Basic_PurePoint(nPointCount, nSize) {}

int CDrawObject_Basic_Point::GetObjectType() const { return SHAPE_TYPE_POINT; }

// SaveProperties uses this to decide whether a missing chunk would read back correctly, so a class
// whose constructor sets another kind must override it to match.
BYTE CDrawObject_Basic_Point::GetDefaultKind() const { return POINT_KIND_ROUND; }

void CDrawObject_Basic_Point::CopyFrom(const CDrawObject* pSource) {
  // A round dot carries no chunk, so the copy starts from what the absence of one means.
  if (pSource != this) {
    // Skipped when the source is the object itself, because the reset would wipe the kind and
    // height that should be kept.
    m_nKind = POINT_KIND_ROUND;
    m_nArrowHeight = 100;
  }
  CDrawObject_Basic_PurePoint::CopyFrom(pSource);
}

int CDrawObject_Basic_Point::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The order must match the POINT_PAGE_ indexes, which GetPropertyData and SetPropertyData switch
  // on and translate to the base class's own page numbers. The classes are looked up by name at
  // run time, so the compiler does not catch a misspelt one.
  static const char* const kPages[3] = {"CPropertyUserDefinePoint", "CPropertyLine", "CPropertyFill"};
  static const UINT kCaptions[3] = {IDS_PROPERTY_PAGE_KIND, IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_FILL};
  for (int i = 0; i < 3; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 3;
}

void CDrawObject_Basic_Point::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case POINT_PAGE_KIND:
      if (CPointSizePageRecord* p = PropertyPageRecord<CPointSizePageRecord>(pPage)) {
        if (m_pPoints == nullptr || m_nPointCount < 2) break;
        // The exact measures: the page shows them rounded and hands an untouched field back
        // as it was given.
        p->m_nKind = m_nKind;
        // Stored units are 0.01 mm and percent: a half size of 50 becomes 1.0 mm, a height of 100
        // becomes 1.0.
        p->m_dSize = 2.0 * GetHalfSize(FALSE) / 100.0;
        p->m_dHeight = m_nArrowHeight / 100.0;
        p->m_dDirection = AngleOfLine(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) * 180.0 / kPi;
      }
      break;
    case POINT_PAGE_LINE: CDrawObject_Basic_PurePoint::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case POINT_PAGE_FILL: CDrawObject_Basic_PurePoint::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    default: break;
  }
}

int CDrawObject_Basic_Point::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case POINT_PAGE_KIND: {
      CPointSizePageRecord* p = PropertyPageRecord<CPointSizePageRecord>(pPage);
      if (p == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return 1;
      if (p->m_nKind >= 0 && p->m_nKind <= 255) m_nKind = (BYTE)p->m_nKind;
      // Rounds to whole percent and clamps before the cast to a byte: 0.8 gives 80, 3.0 gives 255.
      // A height that is not finite leaves the old one.
      if (std::isfinite(p->m_dHeight)) m_nArrowHeight = (BYTE)std::clamp(std::trunc(p->m_dHeight * 100 + 0.5), 0.0, 255.0);
      // These two values must be computed exactly as in GetPropertyData. The test below compares
      // with ==, so a different order of operations could make an untouched field look edited and
      // rebuild the points.
      const double dOldSize = 2.0 * GetHalfSize(FALSE) / 100.0;
      const double dOldDirection =
          AngleOfLine(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) * 180.0 / kPi;
      // Size and direction as the page was given them leave the mark's points alone.
      if (p->m_dSize == dOldSize && p->m_dDirection == dOldDirection) return 1;
      // Refused before any geometry changes. The finite test is needed because comparisons with
      // NaN are false and would let it pass.
      if (!std::isfinite(p->m_dSize) || !std::isfinite(p->m_dDirection) || p->m_dSize <= 0 ||
          p->m_dSize * 100 > OBJECT_COORD_LIMIT)
        return 0;
      // Half the width: the size in 0.01 mm with the fraction cut off (4.1 mm is 410 wide).
      const double c = (double)HundredthsCut(p->m_dSize) / 2.0;
      const double d = p->m_dDirection * kPi / 180.0;
      const int nOldWidth = m_nWidth;
      const LONG tc = (LONG)std::trunc(c);
      // Only the width keeps an odd hundredth: 4.11 mm gives c = 205.5, a width of 411 and the
      // centre at 205. At 90 degrees point 1 is then (205, 0), above the centre, since y grows
      // downwards.
      m_nWidth = m_nHeight = (int)std::trunc(2.0 * c);
      m_pPoints[0] = POINT{tc, tc};
      m_pPoints[1] = POINT{tc + (LONG)std::trunc(c * std::cos(d)), tc + (LONG)std::trunc(-c * std::sin(d))};
      // The centre stays where it was.
      const int nShift = nOldWidth / 2 - tc;
      // Growing from width 100 to 410 gives 50 - 205 = -155: the box starts 155 further left and
      // the centre, now 205 inside it, has not moved.
      m_x += nShift;
      m_y += nShift;
      MakeAbsolutePoints();
      UpdateDependentsAfterEdit();
      return 1;
    }
    case POINT_PAGE_LINE: return CDrawObject_Basic_PurePoint::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case POINT_PAGE_FILL: return CDrawObject_Basic_PurePoint::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    default: return 1;
  }
}

void CDrawObject_Basic_Point::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PurePoint::SaveProperties(pFile);
  // A round dot needs no chunk: a missing one reads back as a round dot. The arrow mark, new
  // as an arrow form, stores even its round dot, which would otherwise come back as an arrow.
  if (m_nKind == POINT_KIND_ROUND && GetDefaultKind() == POINT_KIND_ROUND) return;
  CChunkWriter chunk;
  // Two bytes, kind then height, in the order LoadProperty reads them.
  chunk.BeginChunk(pFile, POINT_CHUNK_KIND, 2);
  CChunkWriter::WriteU8(pFile, m_nKind);
  CChunkWriter::WriteU8(pFile, m_nArrowHeight);
}

int CDrawObject_Basic_Point::LoadProperty(CFile* pFile, WORD nTag, DWORD) {
  // The reset also happens for a tag that is not the kind's, so a chunk passed here after 1900
  // would undo the kind. SaveProperties writes 1900 after the base class's chunks.
  m_nKind = POINT_KIND_ROUND;
  if (nTag != POINT_CHUNK_KIND) return 0;
  m_nKind = CChunkReader::ReadU8(pFile);
  m_nArrowHeight = CChunkReader::ReadU8(pFile);
  return 1;
}

int CDrawObject_Basic_Point::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (m_pPoints == nullptr || m_nPointCount < 2) return CDrawObject_Basic_PurePoint::GetHandlePoints(pHandles);
  const POINT p0 = m_pPoints[0];
  if (!IsArrowKind(m_nKind)) {
    if (pHandles != nullptr) {
      pHandles->SetSize(1);
      (*pHandles)[0] = CPoint(p0);
    }
    return 1;
  }
  const double a = AngleOfLine(p0.x, p0.y, m_pPoints[1].x, m_pPoints[1].y);
  // The handle may stand farther out than point 1: a half size of 150 puts it at 300, while one of
  // 500 leaves it at 500. This keeps it apart from the centre handle on small marks.
  const double r = std::max(GetHalfSize(FALSE), kMinDirectionHandle);
  if (pHandles != nullptr) {
    pHandles->SetSize(2);
    (*pHandles)[0] = CPoint(p0);
    (*pHandles)[1] = CPoint(p0.x + (LONG)std::trunc(r * std::cos(a)), p0.y + (LONG)std::trunc(-r * std::sin(a)));
  }
  return 2;
}

void CDrawObject_Basic_Point::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return;
  // Handle 1 is the direction handle, the second entry GetHandlePoints gives for arrow forms.
  if (drag.m_nHandle != 1 || !IsArrowKind(m_nKind)) {
    CDrawObject_Basic_PurePoint::MoveHandle(drag, dx, dy);
    return;
  }
  // The direction follows the handle; the size stays.
  POINT* w = m_pWorkPoints;
  w[1].x += dx;
  w[1].y += dy;
  // Only the angle of the dragged point is used; its distance is set back to the half size. With
  // the centre at (0, 0), point 1 at (150, 0) and a drag of (0, -150), the angle is 45 degrees and
  // point 1 becomes (106, -106).
  const double a = AngleOfLine(w[0].x, w[0].y, w[1].x, w[1].y);
  const double r = GetHalfSize(FALSE);
  w[1].x = w[0].x + (LONG)std::trunc(r * std::cos(a));
  w[1].y = w[0].y + (LONG)std::trunc(-r * std::sin(a));
}

void CDrawObject_Basic_Point::SyncAuxiliaryPoints(int, int, int, int, int, int, int) {
  if (m_pWorkPoints == nullptr || m_pPoints == nullptr || m_nPointCount < 2) return;
  // Working point 0 must already be in place. Taking the offset from the stored points keeps size
  // and direction, and rounding cannot build up over repeated calls.
  m_pWorkPoints[1].x = m_pWorkPoints[0].x + (m_pPoints[1].x - m_pPoints[0].x);
  m_pWorkPoints[1].y = m_pWorkPoints[0].y + (m_pPoints[1].y - m_pPoints[0].y);
}

void CDrawObject_Basic_Point::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  // When it is shown, the virtual kind has no case of its own in the switch and appears as a round
  // dot.
  if (m_nKind == POINT_KIND_VIRTUAL && !g_bDragFeedback) return;
  const POINT p0 = pPoints[0], p1 = pPoints[1];
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  if (IsArrowKind(m_nKind)) {
    const double a = AngleOfLine(p0.x, p0.y, p1.x, p1.y);
    if (g_bDragFeedback) {
      // Turning the head shows its direction only.
      const int nDragHandle = GetDrawnDragState(pEngine).m_nHandle;
      if (nDragHandle == 1 && IsSelectedObject() && pen.Get() != nullptr)
        pGraphics->DrawLine(pen.Get(), p0.x, p0.y, p0.x + (int)std::trunc(50 * std::cos(a)),
                            p0.y + (int)std::trunc(-50 * std::sin(a)));
      // Returns even when there was no pen for the line. In any other drag an arrow form goes on
      // to the switch, whose default case shows a circle in place of the head.
      if (nDragHandle == 1 && IsSelectedObject()) return;
    } else {
      const int nWidth = (int)std::trunc(2.0 * GetHalfSize(FALSE));
      tagArrowStyle head;
      // Maps kinds 6 to 8 to head shapes 1 to 3.
      head.m_nShape = (BYTE)(m_nKind - 5);
      head.m_nLength = (WORD)std::clamp(nWidth, 0, 65535);
      // The height is a percentage of the width: 50 with a width of 300 gives 150. The clamp keeps
      // the result within a WORD.
      head.m_nWidth = (WORD)std::clamp((int)std::trunc((double)m_nArrowHeight * nWidth / 100.0), 0, 65535);
      head.m_crColor = GetDisplayLineColor();
      head.m_nDash = m_LineStyle.m_nDash;
      // The head is placed at point 1, and a + kPi is the direction from there back to the centre.
      head.Draw(pGraphics, p1.x, p1.y, a + kPi, m_LineStyle.m_nWidth, GetDisplayLineColor(), pEngine);
      return;
    }
  }
  // The radius comes from the points passed in, so the figure follows them during a drag: (10, 10)
  // and (13, 14) give 5 and a box from 5 to 15.
  const int r = (int)std::lround(std::hypot((double)p1.x - p0.x, (double)p1.y - p0.y));
  const int L = p0.x - r, T = p0.y - r, R = p0.x + r, B = p0.y + r;
  std::unique_ptr<Gdiplus::Brush> selected;
  CStyleBrush styleBrush(m_FillStyle);
  // pBrush only borrows: styleBrush or selected owns the brush, so both must live until the switch
  // is done.
  Gdiplus::Brush* pBrush = styleBrush.Get();
  // A selected mark gets a solid brush even where its fill style gives none.
  if (g_bDrawingSelected) {
    selected = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(GetDisplayLineColor()));
    pBrush = selected.get();
  }
  switch (m_nKind) {
    case POINT_KIND_SQUARE:
      if (pBrush != nullptr) pGraphics->FillRectangle(pBrush, L, T, R - L, B - T);
      if (pen.Get() != nullptr) pGraphics->DrawRectangle(pen.Get(), L, T, R - L, B - T);
      break;
    case POINT_KIND_DIAMOND: {
      const Gdiplus::Point pts[4] = {Gdiplus::Point((L + R) / 2, T), Gdiplus::Point(R, (T + B) / 2),
                                     Gdiplus::Point((L + R) / 2, B), Gdiplus::Point(L, (T + B) / 2)};
      if (pBrush != nullptr) pGraphics->FillPolygon(pBrush, pts, 4);
      if (pen.Get() != nullptr) pGraphics->DrawPolygon(pen.Get(), pts, 4);
      break;
    }
    // Cross and plus have no area to fill, so without a pen nothing appears.
    case POINT_KIND_CROSS:
      if (pen.Get() != nullptr) {
        pGraphics->DrawLine(pen.Get(), L, T, R, B);
        pGraphics->DrawLine(pen.Get(), L, B, R, T);
      }
      break;
    case POINT_KIND_PLUS:
      if (pen.Get() != nullptr) {
        pGraphics->DrawLine(pen.Get(), (L + R) / 2, T, (L + R) / 2, B);
        pGraphics->DrawLine(pen.Get(), L, (T + B) / 2, R, (T + B) / 2);
      }
      break;
    // Also takes each kind without a case above, since the kind page and LoadProperty accept any
    // byte value.
    default:
      if (pBrush != nullptr) pGraphics->FillEllipse(pBrush, L, T, R - L, B - T);
      if (pen.Get() != nullptr) pGraphics->DrawEllipse(pen.Get(), L, T, R - L, B - T);
      break;
  }
}

// ---- Arrow mark ----

CDrawObject_Basic_Arrow::CDrawObject_Basic_Arrow() : CDrawObject_Basic_Point(2, 150) { m_nKind = POINT_KIND_ARROW1; }

int CDrawObject_Basic_Arrow::GetObjectType() const { return SHAPE_TYPE_ARROW; }

// Must agree with the kind the constructor sets; not being round, it makes SaveProperties write
// the chunk for each kind of arrow mark.
BYTE CDrawObject_Basic_Arrow::GetDefaultKind() const { return POINT_KIND_ARROW1; }
