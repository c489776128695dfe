/*
 * Places a regular polygon with the mouse and replaces it with bonds. InitAfterInsert lays the
 * vertices out in m_pPoints and copies them to m_pWorkPoints, which MoveHandle then reshapes
 * during the drag. SnapDuringPlacement keeps the bond under the mouse in m_pAttached, and while
 * that is set MoveHandle lays the ring on that bond. Materialize runs MakeBonds, which finds or
 * creates a bond per edge and joins neighbours, and then LeaveDocument, which frees the ring and
 * so has to come last. Points have y growing downwards while angles are measured with y upwards,
 * hence the negated y terms throughout.
 */
#include "objects/chemistry/ring.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/paraarea.h"
#include "objects/chemistry/bond.h"
#include "objects/chemistry/ringellipse.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

// Runtime type information alone: MFC cannot create this base from its runtime class, while the
// concrete rings at the end of the ring code use IMPLEMENT_DYNCREATE and can be.
IMPLEMENT_DYNAMIC(CDrawObject_Chemistry_Ring, CDrawObject_Basic_Polygon)

namespace {

// Colour of the line that marks the bond a ring is placed onto (drawn in XOR).
constexpr COLORREF kRingSnapColor = RGB(255, 255, 0);
// Measure 1 (the second line's spacing, percent) of the bonds a ring makes.
constexpr WORD kRingBondSpacing = 200;

// Centres are kept in floating point so that rounding happens once, when a vertex is written back,
// and not in the angles and radii taken from them.
struct tagRingPoint {
  double x, y;
};

// An object's m_pPoints are offsets within its rectangle, so the rectangle's corner is added to
// get a document position. Index i must be below the object's point count; the bonds passed here
// came through ForEachBond, which skips those with fewer than two points.
CPoint RingAbsolutePoint(const CGeometryObject* p, int i) {
  CRect rc;
  p->GetRect(rc);
  return CPoint(p->m_pPoints[i].x + rc.left, p->m_pPoints[i].y + rc.top);
}

// The bond an edge of the ring takes, and which way it runs along the edge.
struct tagRingEdge {
  // Not owned: it is either a bond already in the area or one handed to the area by MakeBonds.
  // After the edge loop it is set for each edge.
  CDrawObject_Chemistry_Bond* pBond = nullptr;
  // Made by this ring. Such a bond is the one that performs a join, so an existing bond is not
  // asked to join anything itself.
  bool bNew = false;
  bool bReversed = false;  // its start lies at the edge's second vertex
  // The bond's point index at the edge's first and second vertex.
  int AtFirst() const { return bReversed ? 1 : 0; }
  // The end MakeBonds joins to the following edge. For a reversed bond that is its point 0, since
  // its start then lies at the edge's second vertex.
  int AtSecond() const { return bReversed ? 0 : 1; }
};

// The centre of the rectangle of the points.
tagRingPoint RingCentre(const POINT* p, int n) {
  // Needs at least one point. This is the middle of the extent and not the circumcentre: a new
  // triangle is 519 high, so its middle lies about 259 below the top vertex while the circumcentre
  // lies about 346 below it. The sums are taken in double so that two large coordinates cannot
  // overflow a LONG.
  LONG l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
  for (int i = 1; i < n; ++i) {
    l = std::min(l, p[i].x);
    r = std::max(r, p[i].x);
    t = std::min(t, p[i].y);
    b = std::max(b, p[i].y);
  }
  return tagRingPoint{(l + (double)r) / 2.0, (t + (double)b) / 2.0};
}

}  // namespace

CDrawObject_Chemistry_Ring::CDrawObject_Chemistry_Ring() = default;

// A kind of -1 with a count of 0 tells the caller that there is no point; pDest is left unwritten.
int CDrawObject_Chemistry_Ring::GetPoints(POINT*, int, int* pKind, const POINT*) {
  if (pKind != nullptr) *pKind = -1;
  return 0;
}

// Reads the caller's points when given and the stored ones otherwise, and returns the number of
// points delivered, 0 or 1. Both output pointers may be null.
int CDrawObject_Chemistry_Ring::GetAnchorPoint(POINT* pDest, int, int* pKind, const POINT* pSource) {
  const POINT* p = pSource != nullptr ? pSource : m_pPoints;
  if (p == nullptr || m_nPointCount < 1) return 0;
  if (pDest != nullptr) *pDest = p[0];
  if (pKind != nullptr) *pKind = 0;
  return 1;
}

BOOL CDrawObject_Chemistry_Ring::InitAfterInsert(const int*) {
  const int n = GetVertexCount();
  // A negative count is the cancelled side-count question. Both refusals return before
  // SetPointCount, so the point arrays are not touched.
  if (n < 0) return FALSE;
  if (n < 3) {
    // Too few vertices for a ring: nothing to place.
    return FALSE;
  }
  SetPointCount(n);
  const double d = 2.0 * kPi / n;
  // Half an edge is R times the sine of half the step angle. For a hexagon that is 300 / sin(30
  // degrees), a radius of about 600; for a square 300 / sin(45 degrees), about 424.
  const double R = ((double)RING_EDGE_LENGTH / 2.0) / std::sin(d / 2.0);
  // Vertex 0 on top, the others clockwise on screen; the frame starts at the leftmost vertex.
  std::vector<POINT> v((size_t)n);
  // Starting at 0 matches vertex 0, which lies at (0, 0). No smallest y is tracked because R - cos
  // * R does not go below 0.
  LONG xMin = 0, xMax = 0, yMax = 0;
  for (int i = 0; i < n; ++i) {
    v[(size_t)i] = POINT{(LONG)std::trunc(std::sin(i * d) * R), (LONG)std::trunc(R - std::cos(i * d) * R)};
    xMin = std::min(xMin, v[(size_t)i].x);
    xMax = std::max(xMax, v[(size_t)i].x);
    yMax = std::max(yMax, v[(size_t)i].y);
  }
  // Shifting by xMin makes the offsets start at 0, as points within a frame must. A hexagon
  // reaches from -519 to 519, so vertex 0 moves to x = 519 and the frame becomes 1038 wide and
  // 1200 high.
  for (int i = 0; i < n; ++i) m_pPoints[i] = POINT{v[(size_t)i].x - xMin, v[(size_t)i].y};
  m_nWidth = xMax - xMin;
  m_nHeight = yMax;
  std::copy(m_pPoints, m_pPoints + n, m_pWorkPoints);
  return TRUE;
}

int CDrawObject_Chemistry_Ring::GetResizeHandle() const { return 0; }
BOOL CDrawObject_Chemistry_Ring::IsClosedShape() const { return FALSE; }
int CDrawObject_Chemistry_Ring::GetPlacementPointIndex() const { return 0; }
BOOL CDrawObject_Chemistry_Ring::AllowsHotJoin() const { return FALSE; }
// Deliberately empty, in line with AllowsHotJoin; ppMerged is not written, so a caller must not
// read a result from it.
void CDrawObject_Chemistry_Ring::HotJoinWith(CGeometryObject*, int, int, CGeometryObject**) {}
BYTE CDrawObject_Chemistry_Ring::GetEdgeBondStyle(int) const { return 0; }

// Dragging a single vertex shifts the whole ring, which keeps the polygon regular.
void CDrawObject_Chemistry_Ring::MoveVertex(CDragState&, int dx, int dy) { OffsetPoints(dx, dy); }

// Rewrites vertices 1 to n - 1 around a centre lying dRadius straight below working vertex 0,
// which itself stays put. The result is unturned, so MoveHandle applies the drag's direction
// afterwards. Sums are made in 64 bits and clamped before they are stored.
void CDrawObject_Chemistry_Ring::BuildFromVertex0(double dRadius) {
  const int n = m_nPointCount;
  if (n < 1 || m_pWorkPoints == nullptr) return;
  const double d = 2.0 * kPi / n;
  const POINT v0 = m_pWorkPoints[0];
  for (int i = 1; i < n; ++i)
    m_pWorkPoints[i] =
        POINT{ClampGeometryCoord((long long)v0.x + (long long)std::trunc(std::sin(i * d) * dRadius)),
              ClampGeometryCoord((long long)v0.y + (long long)std::trunc(dRadius - std::cos(i * d) * dRadius))};
}

// Recomputes the working points from the bond and the mouse without using their former values, so
// it can be repeated during the drag and once more in MakeBonds. Vertices 0 and 1 become the
// bond's points 0 and 1. A bond of no length gives no direction, and the ring then keeps its
// points.
void CDrawObject_Chemistry_Ring::PlaceOnAttachedBond(const CDragState& drag) {
  const int n = m_nPointCount;
  if (m_pAttached == nullptr || n < 3 || m_pWorkPoints == nullptr) return;
  const CPoint a = RingAbsolutePoint(m_pAttached, 0), b = RingAbsolutePoint(m_pAttached, 1);
  const double L = std::hypot((double)b.x - a.x, (double)b.y - a.y);
  if (L <= 0) return;
  // The mouse in document units, through the canvas position of vertex 0.
  const CPoint c0 = DocToCanvasPoint(a.x, a.y);
  // Just the pixel distance from the bond's first point is converted, so the canvas origin cancels
  // out.
  const double mx = a.x + ToHimetric(drag.m_ptLast.x - c0.x), my = a.y + ToHimetric(drag.m_ptLast.y - c0.y);
  // The two centres of a regular ring on the edge a-b; the one nearer the mouse.
  const double phi = AngleOfLine(a.x, a.y, b.x, b.y);
  // The angle between an edge and the line from its end to the centre, half the interior angle.
  // For a hexagon it is 60 degrees, so a bond 600 long gives R = 300 / cos(60 degrees) = 600.
  const double beta = kPi / 2.0 - kPi / n;
  const double R = (L / 2.0) / std::cos(beta);
  tagRingPoint centres[2];
  for (int k = 0; k < 2; ++k) {
    const double t = k == 0 ? phi + beta : phi - beta;
    centres[k] = tagRingPoint{a.x + R * std::cos(t), a.y - R * std::sin(t)};
  }
  const double d0 = std::hypot(centres[0].x - mx, centres[0].y - my);
  const double d1 = std::hypot(centres[1].x - mx, centres[1].y - my);
  // With the mouse exactly on the bond's line both distances can be equal, and the first centre is
  // taken.
  const tagRingPoint c = d1 < d0 ? centres[1] : centres[0];
  // Vertex i is vertex 0 turned about the centre by i steps from vertex 0 to vertex 1.
  const double a0 = std::atan2(-(a.y - c.y), a.x - c.x);
  // The signed step from vertex 0 to vertex 1 carries the direction of travel, so the remaining
  // vertices continue on the same side of the bond. Because i is whole, a full turn more or less
  // in s would not move a vertex.
  const double s = NormalizeAngle(std::atan2(-(b.y - c.y), b.x - c.x) - a0, 0);
  const double r = std::hypot(a.x - c.x, a.y - c.y);
  m_pWorkPoints[0] = a;
  m_pWorkPoints[1] = b;
  for (int i = 2; i < n; ++i) {
    const double t = a0 + i * s;
    m_pWorkPoints[i] = POINT{ClampGeometryCoord(std::llround(c.x + r * std::cos(t))),
                             ClampGeometryCoord(std::llround(c.y - r * std::sin(t)))};
  }
}

// Attachment takes precedence over the drag distance. An object that is no longer pending, or a
// drag without a handle, is a plain move by dx and dy.
void CDrawObject_Chemistry_Ring::MoveHandle(CDragState& drag, int dx, int dy) {
  const int n = m_nPointCount;
  if (n < 1 || m_pWorkPoints == nullptr) return;
  if (m_pAttached != nullptr) {
    PlaceOnAttachedBond(drag);
    return;
  }
  if (!IsPendingObject() || drag.m_nHandle < 0) {
    OffsetPoints(dx, dy);
    return;
  }
  // Placed free: turned about vertex 0 towards the drag; with Shift an edge as long as the drag.
  if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
    // Inverts edge = 2 * R * sin(pi / n): a drag of 600 on a hexagon gives R = 600 and an edge of
    // 600. The lower limit keeps a tiny drag from collapsing the ring, and std::max(n, 3) keeps
    // the sine away from zero for a single point.
    const double dRadius = std::max<double>(RING_MIN_FREE_RADIUS,
                                            std::hypot((double)dx, (double)dy) / 2.0 / std::sin(kPi / std::max(n, 3)));
    BuildFromVertex0(dRadius);
  }
  // No movement has no direction, so the ring is left unturned; a Shift resize above has already
  // taken effect.
  if (dx == 0 && dy == 0) return;
  const double a = AngleOfVector(dx, -dy);
  const POINT v0 = m_pWorkPoints[0];
  for (int i = 1; i < n; ++i) m_pWorkPoints[i] = RotatePoint(m_pWorkPoints[i].x, m_pWorkPoints[i].y, v0.x, v0.y, a);
}

template <class F>
void CDrawObject_Chemistry_Ring::ForEachBond(F f) const {
  // Visits the bonds until f returns true, which ends the walk. Does nothing when the parent area
  // is not a CParaPaibanArea. MakeBonds adds its new bonds after the walk has ended, not from
  // inside f.
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(GetParentArea());
  if (pPara == nullptr) return;
  int nCursor = 0;
  while (CDrawObject* p = pPara->NextFloatingObject(nCursor)) {
    auto* pBond = dynamic_cast<CDrawObject_Chemistry_Bond*>(p);
    if (pBond != nullptr && pBond->m_nPointCount >= 2 && f(pBond)) return;
  }
}

void CDrawObject_Chemistry_Ring::MarkBond(const CDrawObject_Chemistry_Bond* pBond) const {
  CDrawEngineServices* pServices = GetEngineServices();
  if (pServices == nullptr || pServices->GetOwnerWindow() == nullptr) return;
  const CPoint a = RingAbsolutePoint(pBond, 0), b = RingAbsolutePoint(pBond, 1);
  const CPoint ca = DocToCanvasPoint(a.x, a.y), cb = DocToCanvasPoint(b.x, b.y);
  CDocumentDC context(GetEngineObject());
  CDC* pDC = context.GetDC();
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  // The saved state puts the former pen and drawing mode back before the local pen is destroyed;
  // GDI must not have a pen deleted while it is selected.
  const int nSaved = pDC->SaveDC();
  CPen pen(PS_SOLID, RING_SNAP_PEN_WIDTH, kRingSnapColor);
  pDC->SelectObject(&pen);
  // XOR makes drawing the same line twice restore the pixels, which is how SnapDuringPlacement
  // takes a mark away.
  pDC->SetROP2(R2_XORPEN);
  pDC->MoveTo(ca.x, ca.y);
  pDC->LineTo(cb.x, cb.y);
  pDC->RestoreDC(nSaved);
}

// A call with nFlag set has to come between two calls with it clear, or the earlier mark stays on
// screen. The removing call looks the bond up again at pPoint, so it needs a position on the same
// bond, and it leaves m_pAttached null until the next clear call finds a bond.
void CDrawObject_Chemistry_Ring::SnapDuringPlacement(POINT* pPoint, int nFlag, int) {
  if (pPoint == nullptr) return;
  if (nFlag != 0 && m_pAttached == nullptr) return;
  m_pAttached = nullptr;
  CDrawObject_Chemistry_Bond* pFound = nullptr;
  ForEachBond([&](CDrawObject_Chemistry_Bond* pBond) {
    if (!pBond->HitTest(pPoint->x, pPoint->y)) return false;
    pFound = pBond;
    return true;
  });
  if (pFound == nullptr) return;
  MarkBond(pFound);
  if (nFlag == 0) m_pAttached = pFound;
}

// Works in three steps: settle the vertices, give each edge a bond, then join the bonds at the
// vertices. Returns null with nothing made when there are fewer than three vertices, no suitable
// area or no working points. The ring itself stays in the document; the Materialize methods remove
// it.
CGeometryObject* CDrawObject_Chemistry_Ring::MakeBonds() {
  const int n = m_nPointCount;
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(GetParentArea());
  if (n < 3 || pPara == nullptr || m_pWorkPoints == nullptr) return nullptr;
  // The engine's drag: the mouse placed the ring, and the joins read the handle.
  CDragState own;
  CDragState* pEngineDrag = GetEngineDragState(FindHostEngine());
  CDragState& drag = pEngineDrag != nullptr ? *pEngineDrag : own;
  PlaceOnAttachedBond(drag);
  const std::vector<POINT> v(m_pWorkPoints, m_pWorkPoints + n);
  // Which way round the vertices run, seen from the centre of the ring's rectangle: the second
  // line of a double bond goes inside.
  const tagRingPoint C = RingCentre(v.data(), n);
  // In a new hexagon vertex 0 lies at 90 degrees and vertex 1 at 30, so t is 60 degrees and style
  // 2 stays. Run the other way round the difference is -60, which counts as 300 and turns style 2
  // into 3.
  const double t =
      NormalizeAngle(std::atan2(-(v[0].y - C.y), v[0].x - C.x) - std::atan2(-(v[1].y - C.y), v[1].x - C.x), 1);

  std::vector<tagRingEdge> edges((size_t)n);
  for (int i = 0; i < n; ++i) {
    // The modulo closes the ring: the last edge runs from vertex n - 1 back to vertex 0.
    const POINT p = v[(size_t)i], q = v[(size_t)((i + 1) % n)];
    tagRingEdge& e = edges[(size_t)i];
    auto near = [](const CPoint& a, const POINT& b) {
      // Tested separately for x and y and strictly: an end 99 units off on both axes still
      // matches, one 100 off on either does not.
      return std::abs(a.x - b.x) < RING_REUSE_TOLERANCE && std::abs(a.y - b.y) < RING_REUSE_TOLERANCE;
    };
    ForEachBond([&](CDrawObject_Chemistry_Bond* pBond) {
      const CPoint s = RingAbsolutePoint(pBond, 0), f = RingAbsolutePoint(pBond, 1);
      if (!((near(s, p) && near(f, q)) || (near(s, q) && near(f, p)))) return false;
      e.pBond = pBond;
      // A bond may match in either direction, so the end nearer the edge's first vertex decides
      // which of its points the joins use.
      const double ds = std::hypot((double)s.x - p.x, (double)s.y - p.y);
      const double df = std::hypot((double)f.x - p.x, (double)f.y - p.y);
      e.bReversed = ds > df;
      return true;
    });
    // A reused bond keeps its own style, position and size; what follows applies to new bonds.
    if (e.pBond != nullptr) continue;
    auto* pBond = new CDrawObject_Chemistry_Bond;
    BYTE nStyle = GetEdgeBondStyle(i);
    if (nStyle == 2 && t >= kPi) nStyle = 3;
    pBond->m_nStyle = nStyle;
    pBond->m_nMeasure1 = kRingBondSpacing;
    pBond->m_pParent = m_pParent;
    pBond->m_nAnchorLine = m_nAnchorLine;
    pBond->SetLayoutMode(GetLayoutMode());
    // The bond's points are stored relative to its box and the box is anchored at (l, top). An
    // edge from (100, 50) to (40, 90) gives a corner at (40, 50), a size of 60 by 40 and the
    // points (60, 0) and (0, 40).
    const LONG l = std::min(p.x, q.x), top = std::min(p.y, q.y);
    pBond->m_nWidth = std::abs(q.x - p.x);
    pBond->m_nHeight = std::abs(q.y - p.y);
    pBond->m_pPoints[0] = POINT{p.x - l, p.y - top};
    pBond->m_pPoints[1] = POINT{q.x - l, q.y - top};
    pPara->AddFloatingObject(pBond);
    pPara->AnchorObjectAt(l, top, pBond);
    pBond->MakeAbsolutePoints();
    e.pBond = pBond;
    e.bNew = true;
  }

  // The bonds meeting at each vertex are joined there; two reused bonds are left as they are.
  CGeometryEngineServices* pServices = GetGeometryServices();
  drag.m_nHandle = 0;
  // Step k handles the vertex shared by edge k - 1 and edge k; k = n pairs the last edge with edge
  // 0.
  for (int k = 1; k <= n; ++k) {
    const tagRingEdge& before = edges[(size_t)(k - 1)];
    const tagRingEdge& after = edges[(size_t)(k % n)];
    // Neighbouring edges can share one bond when the ring's edges are shorter than the reuse
    // tolerance, and a bond is not joined to itself.
    if (before.pBond == after.pBond) continue;
    if (before.bNew) {
      // The bond that performs the join is made the selected object first. HotJoinWith takes the
      // other bond's point index before its own.
      if (pServices != nullptr) pServices->SetSelectedObject(before.pBond);
      before.pBond->HotJoinWith(after.pBond, after.AtFirst(), before.AtSecond());
    } else if (after.bNew) {
      if (pServices != nullptr) pServices->SetSelectedObject(after.pBond);
      after.pBond->HotJoinWith(before.pBond, before.AtSecond(), after.AtFirst());
    }
  }
  // The handle was set for the joins alone; the drag state may be the engine's, so it must not
  // keep a handle after them.
  drag.m_nHandle = DRAG_HANDLE_NONE;
  if (pServices != nullptr) pServices->SetSelectedObject(this);
  return edges[0].pBond->GetComboObject();
}

// Both callers check GetGeometryServices beforehand, as it is used here without a test. The
// services pointer is held in a local variable because it is needed again once the ring is gone.
void CDrawObject_Chemistry_Ring::LeaveDocument(CGeometryObject* pFigure) {
  CGeometryEngineServices* pServices = GetGeometryServices();
  pServices->SetSelectedObject(this);
  pServices->DeleteUnrecorded(this);  // frees the ring: nothing of it is touched after this
  pServices->SetSelectedObject(pFigure);
}

void CDrawObject_Chemistry_Ring::Materialize() {
  if (GetGeometryServices() == nullptr || dynamic_cast<CParaPaibanArea*>(GetParentArea()) == nullptr) return;
  LeaveDocument(MakeBonds());
}

// ---- The classes ----

#define RING_IMPLEMENT(Name, Base)                        \
  IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_##Name, Base) \
  int CDrawObject_Chemistry_##Name::GetObjectType() const { return ObjectTypeId::Chemistry_##Name; }
// Each line supplies the runtime class and GetObjectType. The base named here has to match the one
// in the class declaration, and ObjectTypeId needs a Chemistry_ entry of the same name.
RING_IMPLEMENT(Ring3, CDrawObject_Chemistry_Ring)
RING_IMPLEMENT(Ring4, CDrawObject_Chemistry_Ring)
RING_IMPLEMENT(Ring5, CDrawObject_Chemistry_Ring)
RING_IMPLEMENT(Ring6, CDrawObject_Chemistry_Ring)
RING_IMPLEMENT(RingN, CDrawObject_Chemistry_Ring)
RING_IMPLEMENT(Benzene, CDrawObject_Chemistry_Ring6)
RING_IMPLEMENT(Benzene2, CDrawObject_Chemistry_Ring6)
#undef RING_IMPLEMENT

BYTE CDrawObject_Chemistry_Benzene::GetEdgeBondStyle(int nEdge) const { return nEdge % 2 == 0 ? 2 : 0; }

// The outline comes from the base; the circle is added from the points passed in, so it follows a
// turned or scaled hexagon. Six points are required because vertices 0 and 3 are used as opposite
// corners.
void CDrawObject_Chemistry_Benzene2::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  CDrawObject_Chemistry_Ring6::Draw(pGraphics, pPoints);
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 6) return;
  CStylePen pen(m_LineStyle, GetEngineObject());
  if (pen.Get() == nullptr) return;
  const double cx = (pPoints[0].x + pPoints[3].x) / 2.0, cy = (pPoints[0].y + pPoints[3].y) / 2.0;
  // The distance is twice the circumradius, and times sqrt(3) / 8 that is half the inscribed
  // radius: 1200 gives 259.
  const int r = (int)std::trunc(std::hypot((double)pPoints[0].x - pPoints[3].x, (double)pPoints[0].y - pPoints[3].y) *
                                std::sqrt(3.0) * 0.125);
  pGraphics->DrawEllipse(pen.Get(), (int)std::trunc(cx) - r, (int)std::trunc(cy) - r, 2 * r, 2 * r);
}

// MakeBonds has to run before the centre is read, as it may lay the working points onto the
// attached bond again. The circle copies parent, anchor line and layout mode from the ring, so it
// must be finished before LeaveDocument frees the ring.
void CDrawObject_Chemistry_Benzene2::Materialize() {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(GetParentArea());
  if (GetGeometryServices() == nullptr || pPara == nullptr || m_nPointCount < 3) return;
  CGeometryObject* pFigure = MakeBonds();
  // The inner circle: half the inscribed radius, centred on the ring, built on the bonds' figure.
  const tagRingPoint centre = RingCentre(m_pWorkPoints, m_nPointCount);
  CRect rc;
  GetOutlineBounds(rc);
  // This is a diameter: bounds of 1038 by 1200 give 519. The minimum of 1 keeps the ellipse
  // constructor from falling back to its default size.
  const int c = std::max(1, (int)std::min(rc.Width(), rc.Height()) / 2);
  auto* pCircle = new CDrawObject_Chemistry_Ellipse(c);
  pCircle->m_pParent = m_pParent;
  pCircle->m_nAnchorLine = m_nAnchorLine;
  pCircle->SetLayoutMode(GetLayoutMode());
  pPara->AddFloatingObject(pCircle);
  pPara->AnchorObjectAt((int)std::lround(centre.x) - c / 2, (int)std::lround(centre.y) - c / 2, pCircle);
  pCircle->MakeAbsolutePoints();
  if (pFigure != nullptr) {
    // The link is made in both directions, and the group's bounds are updated afterwards so that
    // they take in the circle.
    pCircle->AppendParent(pFigure);
    pFigure->AppendDependent(pCircle);
    if (CFigureGroupServices* pGroup = GetFigureServices(pFigure)) pGroup->UpdateBounds();
  }
  LeaveDocument(pFigure);
}
