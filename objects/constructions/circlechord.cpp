// The chord of a circle.
#include "objects/constructions/circlechord.h"

#include <cmath>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"

// Keeps both ends of a line on the circle it was built on. Recompute sets the starting position,
// and MoveHandle corrects the working points during a drag, depending on which object is being
// dragged.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Circle_Hypothenuse, CDrawObject_Basic_Line_NoHotActor)

namespace {

// The point put back on the circle in its direction from the centre.
POINT OntoChordCircle(POINT pt, POINT o, LONG r) {
  // The distance from the centre is dropped and the direction kept: with the centre at (0, 0) and
  // r = 1000, (250, 0) becomes (1000, 0).
  const double a = AngleOfVector((double)pt.x - o.x, (double)pt.y - o.y);
  return POINT{o.x + TruncGeometryCoord(r * std::cos(a)), o.y + TruncGeometryCoord(r * std::sin(a))};
}

}  // namespace

CDrawObject_Geometry_Circle_Hypothenuse::CDrawObject_Geometry_Circle_Hypothenuse()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

int CDrawObject_Geometry_Circle_Hypothenuse::GetObjectType() const { return ObjectTypeId::Geometry_Circle_Hypothenuse; }

void CDrawObject_Geometry_Circle_Hypothenuse::Recompute() {
  tagCircleSource c;
  if (!ReadCircleSource(this, 0, &c) || m_nPointCount < 2) return;
  const LONG s = c.m_nDiameter / 2;
  const LONG h = TruncGeometryCoord(s * 0.7071067811865476);
  m_pPoints[0] = POINT{0, 0};
  m_pPoints[1] = POINT{TruncGeometryCoord(s * 1.4142135623730951), 0};
  m_nWidth = m_pPoints[1].x;
  m_nHeight = 0;
  // For a diameter of 2000, s is 1000 and h is 707. The chord is 1414 long and starts at (293,
  // 1707) from the circle's corner, which centres it below the middle.
  PlaceInSourceFrame(this, c.m_pCircle, c.m_rc.left + s - h, c.m_rc.top + s + h);
  MakeAbsolutePoints();
}

void CDrawObject_Geometry_Circle_Hypothenuse::MoveHandle(CDragState& drag, int dx, int dy) {
  tagCircleSource c;
  if (m_pWorkPoints == nullptr || m_nPointCount < 2 || !ReadCircleSource(this, 0, &c)) return;
  POINT* w = m_pWorkPoints;
  const CDrawObject* pSubject = GetDragSubject();
  if (pSubject == this) {
    const int h = drag.m_nHandle;
    if (h != 0 && h != 1) return;
    w[h] = OntoChordCircle(POINT{w[h].x + dx, w[h].y + dy}, c.m_ptWorkCentre, c.m_nWorkRadius);
    return;
  }
  if (pSubject == c.m_pCircle && drag.m_nHandle == 0) {
    // Moving the circle shifts both ends by the same amount, so the chord is not rounded anew.
    // Other changes to the circle go through the projection below.
    OffsetPoints(dx, dy);
    return;
  }
  for (int k = 0; k < 2; ++k) w[k] = OntoChordCircle(w[k], c.m_ptWorkCentre, c.m_nWorkRadius);
}
