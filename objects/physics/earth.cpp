/*
 * Draws and edits a two-point symbol whose bars are worked out from the stem on each call, so no
 * bar is stored. Draw uses the pixel points handed to it, MoveHandle and GetOutlineBounds the
 * working points, and GetHitTolerance the stored ones through StemTolerance. A drag therefore
 * changes the working copy alone.
 */
#include "objects/physics/earth.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/framesymbol.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Earth, CDrawObject_Basic_PureLine)

CDrawObject_Physics_Electrics_Earth::CDrawObject_Physics_Electrics_Earth()
    : CDrawObject_Physics_Electrics_Earth(POINT{400, 0}, POINT{400, 800}) {}

CDrawObject_Physics_Electrics_Earth::CDrawObject_Physics_Electrics_Earth(const POINT& p0, const POINT& p1)
    : CDrawObject_Basic_PureLine(2, 800, 800) {
  m_pPoints[0] = m_pWorkPoints[0] = p0;
  m_pPoints[1] = m_pWorkPoints[1] = p1;
}

int CDrawObject_Physics_Electrics_Earth::GetObjectType() const { return ObjectTypeId::Physics_Electrics_Earth; }

int CDrawObject_Physics_Electrics_Earth::GetAnchorPoint(POINT* pDest, int /*nFlag*/, int* pKind, const POINT* pSource) {
  // The kind is cleared even when 0 is returned. pSource, when given, stands in for the stored
  // points.
  if (pKind != nullptr) *pKind = 0;
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (m_nPointCount < 1 || p == nullptr) return 0;
  if (pDest != nullptr) *pDest = p[0];
  return 1;
}

int CDrawObject_Physics_Electrics_Earth::GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) {
  return GetAnchorPoint(pDest, nIndex, pKind, pSource);
}

void CDrawObject_Physics_Electrics_Earth::Load(CFile* pFile) {
  CDrawObject_Basic_PureLine::Load(pFile);
  RequireStoredPoints(*this, 2);
}

BOOL CDrawObject_Physics_Electrics_Earth::CanRotate() const { return FALSE; }

void CDrawObject_Physics_Electrics_Earth::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const POINT S{(LONG)(((long long)d[0].x + 2LL * d[1].x) / 3), (LONG)(((long long)d[0].y + 2LL * d[1].y) / 3)};
  const double a = AngleOfLine(d[0].x, d[0].y, d[1].x, d[1].y);
  const double l = Distance(d[0].x, d[0].y, d[1].x, d[1].y) * 0.5;
  // With a counted y up, the stem runs along (cos a, -sin a), so (h, gg), half the length times
  // (sin a, cos a), is square to it. For a stem from (400, 0) to (400, 800), S is (400, 533), h is
  // -400 and gg is 0: the bars are 800, 400 and 200 long, at y 533, 666 and 800.
  const int gg = (int)std::trunc(std::cos(a) * l), h = (int)std::trunc(std::sin(a) * l);
  const int g2 = gg / 2;
  const POINT S2{(LONG)(((long long)S.x + d[1].x) / 2), (LONG)(((long long)S.y + d[1].y) / 2)};
  g->DrawLine(pen.Get(), d[0].x, d[0].y, S.x, S.y);
  g->DrawLine(pen.Get(), S.x - h, S.y - gg, S.x + h, S.y + gg);
  g->DrawLine(pen.Get(), S2.x - h / 2, S2.y - g2, S2.x + h / 2, S2.y + g2);
  g->DrawLine(pen.Get(), d[1].x - h / 4, d[1].y - g2 / 2, d[1].x + h / 4, d[1].y + g2 / 2);
}

CRect& CDrawObject_Physics_Electrics_Earth::GetOutlineBounds(CRect& rc) const {
  CGeometryObject::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < 2) return rc;
  const POINT* w = m_pWorkPoints;
  const int cx = (int)(((long long)w[0].x + w[1].x) / 2), cy = (int)(((long long)w[0].y + w[1].y) / 2);
  for (int i = 0; i < 2; ++i) {
    // Quarter turns of the ends about the stem's middle give the square's other two corners. For
    // (400, 0) and (400, 800) they are (0, 400) and (800, 400), so the box becomes 0 to 800 both
    // ways.
    for (double a : {kPi / 2, -kPi / 2}) {
      const POINT q = RotatePoint(w[i].x, w[i].y, cx, cy, a);
      rc.left = std::min(rc.left, q.x);
      rc.top = std::min(rc.top, q.y);
      rc.right = std::max(rc.right, q.x);
      rc.bottom = std::max(rc.bottom, q.y);
    }
  }
  return rc;
}

int CDrawObject_Physics_Electrics_Earth::StemTolerance(int nParts) const {
  if (m_nPointCount < 2 || m_pPoints == nullptr) return 0;
  const double dLength = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y);
  return ToPixels(PhysicsCoord(dLength)) / nParts;
}

void CDrawObject_Physics_Electrics_Earth::GetHitTolerance(int* pTolX, int* pTolY) const {
  const int t = StemTolerance(2);
  if (pTolX != nullptr) *pTolX = t;
  if (pTolY != nullptr) *pTolY = t;
}

void CDrawObject_Physics_Electrics_Earth::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 2) return;
  if (drag.m_nHandle == 1) {
    // The sum is formed in double so that a large offset cannot overflow before PhysicsCoord
    // converts it.
    m_pWorkPoints[1].x = PhysicsCoord((double)m_pWorkPoints[1].x + dx);
    m_pWorkPoints[1].y = PhysicsCoord((double)m_pWorkPoints[1].y + dy);
    return;
  }
  OffsetPoints(dx, dy);
}
