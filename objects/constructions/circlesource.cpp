// Reading the circle of a construction on one circle.
#include "objects/constructions/circlesource.h"

#include "objects/constructions/construction.h"
#include "objects/shapes/purecircle.h"

// Reads the circle a construction is built on and steps from a point in a given direction. A
// source counts only if it casts to the pure circle class and has two defined points; on false the
// output struct is left untouched.
bool ReadCircleSource(const CGeometryObject* pObject, int nSource, tagCircleSource* pCircle) {
  CGeometryObject* p = CGeometryConstruction::SourceOf(pObject, nSource);
  if (dynamic_cast<CDrawObject_Basic_PureCircle*>(p) == nullptr || p->GetPointCount() < 2 || !p->HasDefinedPoints())
    return false;
  pCircle->m_pCircle = p;
  p->GetRect(pCircle->m_rc);
  const CRect& rc = pCircle->m_rc;
  pCircle->m_ptCentre = POINT{rc.left + p->m_pPoints[0].x, rc.top + p->m_pPoints[0].y};
  pCircle->m_nRadius = p->m_pPoints[1].x - p->m_pPoints[0].x;
  pCircle->m_ptRectCentre =
      POINT{(LONG)(((long long)rc.left + rc.right) / 2), (LONG)(((long long)rc.top + rc.bottom) / 2)};
  pCircle->m_nDiameter = rc.Width();
  const POINT* w = p->m_pWorkPoints != nullptr ? p->m_pWorkPoints : nullptr;
  // Without working points the work fields repeat the document values, so callers can use them
  // untested.
  if (w != nullptr) {
    pCircle->m_ptWorkCentre = w[0];
    pCircle->m_nWorkRadius = w[1].x - w[0].x;
  } else {
    pCircle->m_ptWorkCentre = pCircle->m_ptCentre;
    pCircle->m_nWorkRadius = pCircle->m_nRadius;
  }
  return true;
}

POINT StepInDirection(POINT o, double d, double a) {
  // Y grows downward, hence the minus: d = 100 at a quarter turn ends 100 above o.
  return POINT{o.x + TruncGeometryCoord(d * std::cos(a)), o.y - TruncGeometryCoord(d * std::sin(a))};
}
