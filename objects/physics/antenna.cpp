/*
 * Draws a mast with two slanted arms computed from the mast's two end points, and leaves what it
 * does not override to the earth symbol it derives from.
 */
#include "objects/physics/antenna.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/physicscoord.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Antenna, CDrawObject_Physics_Electrics_Earth)

CDrawObject_Physics_Electrics_Antenna::CDrawObject_Physics_Electrics_Antenna()
    : CDrawObject_Physics_Electrics_Earth(POINT{400, 800}, POINT{400, 0}) {}

int CDrawObject_Physics_Electrics_Antenna::GetObjectType() const { return ObjectTypeId::Physics_Electrics_Antenna; }

void CDrawObject_Physics_Electrics_Antenna::GetHitTolerance(int* pTolX, int* pTolY) const {
  const int t = StemTolerance(4);
  if (pTolX != nullptr) *pTolX = t;
  if (pTolY != nullptr) *pTolY = t;
}

void CDrawObject_Physics_Electrics_Antenna::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  g->DrawLine(pen.Get(), d[0].x, d[0].y, d[1].x, d[1].y);
  // The slant's tangent is 0.25 / 0.4 = 0.625, and sqrt(0.4 * 0.4 + 0.25 * 0.25) equals sqrt(89) /
  // 20, the arm's length per unit of mast. A mast from (400, 800) to (400, 0) gets arms from (400,
  // 400) to about (200, 80) and (600, 80).
  const double a = AngleOfLine(d[0].x, d[0].y, d[1].x, d[1].y), f = std::atan(0.625);
  const double s = std::sqrt(89.0) * Distance(d[0].x, d[0].y, d[1].x, d[1].y) / 20;
  const POINT M{(LONG)(((long long)d[0].x + d[1].x) / 2), (LONG)(((long long)d[0].y + d[1].y) / 2)};
  for (double b : {a + f, a - f}) {
    const POINT e = PhysicsPoint((double)M.x + std::trunc(std::cos(b) * s), (double)M.y - std::trunc(std::sin(b) * s));
    g->DrawLine(pen.Get(), M.x, M.y, e.x, e.y);
  }
}
