/*
 * Turns property page sizes and corner drags into corner positions for the rectangle, square and
 * tilted rectangle. Pages work in millimetres and points in 0.01 mm; sizes are checked here, then
 * RebuildFromCorner changes the corners. The three kinds differ mainly in dragging: the rectangle
 * uses the base's axis-parallel drag, the square forces one step on both axes, and the tilted one
 * goes through MoveRightAngledCorner, which keeps right angles at any tilt.
 */
#include "objects/shapes/rect.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"

// These classes can be created from their runtime class, which needs a default constructor; the
// ones below supply the starting sizes, 4000 by 2000 being 40 x 20 mm.
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Rect, CDrawObject_Basic_PureRect)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Square, CDrawObject_Basic_Rect)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_BiasRect, CDrawObject_Basic_Rect)

namespace {

// Millimetres to 0.01 mm, to the nearest unit (see HundredthsOf); 0 for nothing sensible.
long long SizeFromPage(double dMillimetres) {
  // A result of 0 means refused, and the callers test for it; 12.5 mm becomes 1250.
  const long long n = HundredthsOf(dMillimetres);
  return n > 0 && n <= OBJECT_COORD_LIMIT ? n : 0;
}

LONG RectRoundToLong(double d) { return (LONG)std::lround(d); }

}  // namespace

// ---- Rectangle ----

CDrawObject_Basic_Rect::CDrawObject_Basic_Rect() : CDrawObject_Basic_Rect(4, 4000, 2000) {}

CDrawObject_Basic_Rect::CDrawObject_Basic_Rect(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureRect(nPointCount, nWidth, nHeight) {}

int CDrawObject_Basic_Rect::GetObjectType() const { return SHAPE_TYPE_RECT; }

BOOL CDrawObject_Basic_Rect::NoMinimumWidth() const { return TRUE; }

BOOL CDrawObject_Basic_Rect::NoMinimumHeight() const { return TRUE; }

LPCSTR CDrawObject_Basic_Rect::GetSizePageName() const { return "CPropertyUserDefineRectangle"; }

int CDrawObject_Basic_Rect::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // Not static, unlike the captions, because the size page name is virtual and differs by class.
  // The rotate page stays last so that an object that cannot rotate drops it without shifting the
  // others.
  const char* const kPages[4] = {"CPropertyLine", "CPropertyFill", GetSizePageName(), "CPropertyRotate"};
  static const UINT kCaptions[4] = {IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_FILL, IDS_PROPERTY_PAGE_USER_DEFINE,
                                    IDS_PROPERTY_PAGE_ROTATE};
  const int n = CanRotate() ? 4 : 3;
  for (int i = 0; i < n; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return n;
}

void CDrawObject_Basic_Rect::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case RECT_PAGE_SIZE:
      if (CRectSizePageRecord* p = PropertyPageRecord<CRectSizePageRecord>(pPage)) {
        if (m_pPoints == nullptr || m_nPointCount < 4) break;
        p->m_dLength = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) / 100.0;
        p->m_dHeight = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[3].x, m_pPoints[3].y) / 100.0;
      }
      break;
    // This object's own page number is translated to the number the base knows; SetPropertyData
    // must do the same.
    case RECT_PAGE_ROTATE: CDrawObject_Basic_PureRect::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: CDrawObject_Basic_PureRect::GetPropertyData(nPageType, pPage); break;
  }
}

int CDrawObject_Basic_Rect::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case RECT_PAGE_SIZE: {
      CRectSizePageRecord* p = PropertyPageRecord<CRectSizePageRecord>(pPage);
      if (p == nullptr) return 1;
      const long long nLength = SizeFromPage(p->m_dLength), nHeight = SizeFromPage(p->m_dHeight);
      // One bad side refuses both, before any corner has moved.
      if (nLength == 0 || nHeight == 0) return 0;
      RebuildFromCorner(nLength, nHeight);
      return 1;
    }
    case RECT_PAGE_ROTATE: return CDrawObject_Basic_PureRect::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    default: return CDrawObject_Basic_PureRect::SetPropertyData(nPageType, pPage);
  }
}

// ---- Square ----

CDrawObject_Basic_Square::CDrawObject_Basic_Square() : CDrawObject_Basic_Square(4, 3000, 3000) {}

CDrawObject_Basic_Square::CDrawObject_Basic_Square(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Rect(nPointCount, nWidth, nHeight) {}

int CDrawObject_Basic_Square::GetObjectType() const { return SHAPE_TYPE_SQUARE; }

BOOL CDrawObject_Basic_Square::KeepsProportions() const { return TRUE; }

LPCSTR CDrawObject_Basic_Square::GetSizePageName() const { return "CPropertyUserDefineSquare"; }

void CDrawObject_Basic_Square::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h > 3 || m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  POINT* p = m_pWorkPoints;
  int m = 0;
  switch (h) {
    case 0:
      // Each case takes the more outward of the two movements, with the sign of dy turned where
      // the corner's outward directions differ. Dragging corner 0 by (30, -50) gives -50, so it
      // moves 50 left and 50 up; corner 1 by (20, -35) gives 35, so it moves 35 right and 35 up.
      m = std::min(dx, dy);
      p[0].x += m;
      p[0].y += m;
      p[3].x = p[0].x;
      p[1].y = p[0].y;
      break;
    case 1:
      m = std::max(dx, -dy);
      p[1].x += m;
      p[1].y -= m;
      p[2].x = p[1].x;
      p[0].y = p[1].y;
      break;
    case 2:
      m = std::max(dx, dy);
      p[2].x += m;
      p[2].y += m;
      p[1].x = p[2].x;
      p[3].y = p[2].y;
      break;
    default:
      m = std::min(dx, -dy);
      p[3].x += m;
      p[3].y -= m;
      p[0].x = p[3].x;
      p[2].y = p[3].y;
      break;
  }
}

void CDrawObject_Basic_Square::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == RECT_PAGE_SIZE) {
    CSquareSizePageRecord* p = PropertyPageRecord<CSquareSizePageRecord>(pPage);
    if (p != nullptr && m_pPoints != nullptr && m_nPointCount >= 4)
      p->m_dSide = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) / 100.0;
    // Returns even when nothing was filled in, since the rectangle's code would treat the same
    // page data as a length and height record.
    return;
  }
  CDrawObject_Basic_Rect::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Basic_Square::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == RECT_PAGE_SIZE) {
    CSquareSizePageRecord* p = PropertyPageRecord<CSquareSizePageRecord>(pPage);
    if (p == nullptr) return 1;
    const long long nSide = SizeFromPage(p->m_dSide);
    if (nSide == 0) return 0;
    RebuildFromCorner(nSide, nSide);
    return 1;
  }
  return CDrawObject_Basic_Rect::SetPropertyData(nPageType, pPage);
}

// ---- Tilted rectangle ----

CDrawObject_Basic_BiasRect::CDrawObject_Basic_BiasRect() : CDrawObject_Basic_BiasRect(4, 3000, 2000) {}

CDrawObject_Basic_BiasRect::CDrawObject_Basic_BiasRect(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Rect(nPointCount, nWidth, nHeight) {}

int CDrawObject_Basic_BiasRect::GetObjectType() const { return SHAPE_TYPE_BIASRECT; }

BOOL CDrawObject_Basic_BiasRect::CanRotate() const { return FALSE; }

double CDrawObject_Basic_BiasRect::GetRotationCentre(POINT* pCentre) const {
  // Only the centre is taken from the base; the tilt held in the corners is reported as angle 0.
  CDrawObject_Basic_Rect::GetRotationCentre(pCentre);
  return 0.0;
}

void CDrawObject_Basic_BiasRect::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  MoveRightAngledCorner(m_pWorkPoints, drag.m_nHandle, dx, dy);
}

void MoveRightAngledCorner(POINT* p, int h, int dx, int dy) {
  if (h < 0 || h > 3) return;
  if (h == 0 || h == 2) {
    // The rectangle turns and scales with its diagonal 0-2, keeping its proportions.
    const double D = Distance(p[0].x, p[0].y, p[2].x, p[2].y);
    const double S = Distance(p[0].x, p[0].y, p[1].x, p[1].y);
    // The angle between side 0-1 and the diagonal, like D and S, must be taken before the corner
    // moves, as it describes the shape to be kept.
    const double beta = AngleOfLine(p[0].x, p[0].y, p[1].x, p[1].y) - AngleOfLine(p[0].x, p[0].y, p[2].x, p[2].y);
    p[h].x += dx;
    p[h].y += dy;
    const double D2 = Distance(p[0].x, p[0].y, p[2].x, p[2].y);
    if (D <= 0 || D2 <= 0) {
      // No diagonal to follow: the corner moved alone, its neighbours stay a rectangle's.
      p[1] = p[0];
      p[3] = p[2];
      return;
    }
    const double a = AngleOfLine(p[0].x, p[0].y, p[2].x, p[2].y) + beta;
    // The side grows in step with the diagonal. For corners (0, 0) and (400, 300), D is 500 and S
    // 400; moving corner 2 to (800, 600) makes D2 1000 and S2 800, so corner 1 lands on (800, 0)
    // and corner 3 on (0, 600).
    const double S2 = S * D2 / D;
    p[1].x = p[0].x + RectRoundToLong(S2 * std::cos(a));
    p[1].y = p[0].y - RectRoundToLong(S2 * std::sin(a));
    p[3].x = p[2].x + p[0].x - p[1].x;
    p[3].y = p[2].y + p[0].y - p[1].y;
    return;
  }
  // Corners 1 and 3 slide on the circle whose diameter is the diagonal 0-2 (Thales): the
  // diagonal stays and every corner stays a right angle.
  const double mx = ((double)p[0].x + p[2].x) / 2.0, my = ((double)p[0].y + p[2].y) / 2.0;
  const double r = Distance(p[0].x, p[0].y, p[2].x, p[2].y) / 2.0;
  const double tx = (double)p[h].x + dx, ty = (double)p[h].y + dy;
  // Only the direction of the pull from the centre counts, not its distance. With the diagonal
  // from (0, 0) to (400, 300) the centre is (200, 150) and r is 250; pulling corner 1 to (200,
  // -200) puts it at (200, -100) and corner 3 at (200, 400).
  const double theta = AngleOfLineF(mx, my, tx, ty);
  p[h].x = RectRoundToLong(mx + r * std::cos(theta));
  p[h].y = RectRoundToLong(my - r * std::sin(theta));
  const int o = (h + 2) % 4;
  // The other corner is mirrored from the rounded one through the centre, so both diagonals keep
  // the same midpoint.
  p[o].x = RectRoundToLong(2.0 * mx - p[h].x);
  p[o].y = RectRoundToLong(2.0 * my - p[h].y);
}
