/*
 * Builds the outlines of grooved tracks and desks and keeps the tracks' extra points in place
 * while handles are dragged. The tracks supply AddOutlineToPath, which turns the points into lines
 * and arcs, and MoveHandle, which edits m_pWorkPoints. The desks supply GetOutlinePolygon, whose
 * corner numbers their Draw methods rely on to pick out single edges. When a corner moves, a track
 * takes the fractions of its adjust points first, moves the frame, and then puts the points back
 * at those fractions, so that order must stay.
 */
#include "objects/physics/tracks.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/physicscoord.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Ellipse_Flute, CDrawObject_Abstract_PathRect)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Quarter_Flute_Extra, CDrawObject_Abstract_PathRect)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Quarter_Flute, CDrawObject_Physics_Mechanics_Quarter_Flute_Extra)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Desk, CDrawObject_Abstract_LinePathRect)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_HalfDesk, CDrawObject_Abstract_LinePathRect)

namespace {

// The adjust handles keep 1.5 mm from the frame's edges.
constexpr LONG kTrackMargin = 150;

// v held between lo and hi; hi wins when the two cross (a frame too small for both margins).
LONG Between(long long v, long long lo, long long hi) { return ClampGeometryCoord(std::min(std::max(v, lo), hi)); }

// The fraction of v between a and b, and the point at a fraction: a frame of no extent has no
// fraction (-1), and a point at no fraction keeps its place.
double FractionOf(LONG v, LONG a, LONG b) { return a != b ? ((double)v - a) / ((double)b - a) : -1; }
LONG AtFraction(LONG keep, double f, LONG a, LONG b) { return f < 0 ? keep : PhysicsCoord(a + f * ((double)b - a)); }

// The curve's end (point 2) held 1.5 mm inside the frame's top and bottom; the limits swap on a
// track turned upside down (point 5 above point 0).
LONG CurveEndY(const POINT* p, long long y) {
  // Screen y grows downwards, so on an upright track the bottom corner, point 4, gives the upper
  // limit. The default frame of 0 to 2000 allows 150 to 1850.
  const bool bUpsideDown = p[5].y < p[0].y;
  const long long lo = bUpsideDown ? (long long)p[4].y + kTrackMargin : (long long)p[0].y + kTrackMargin;
  const long long hi = bUpsideDown ? (long long)p[0].y - kTrackMargin : (long long)p[4].y - kTrackMargin;
  return Between(y, lo, hi);
}

// GDI+ joins each added piece to the end of the one before it in the same figure. The outlines
// below depend on this for edges they do not add themselves.
void AddLine(Gdiplus::GraphicsPath* path, LONG x1, LONG y1, LONG x2, LONG y2) {
  path->AddLine((float)x1, (float)y1, (float)x2, (float)y2);
}

}  // namespace

// ---- The block with an elliptic groove ----

CDrawObject_Physics_Mechanics_Ellipse_Flute::CDrawObject_Physics_Mechanics_Ellipse_Flute()
    : CDrawObject_Abstract_PathRect(6, 3000, 2000) {
  // Both arrays get the same points, so drawing and dragging start from one shape: a groove from
  // 750 to 2250 on the top edge, 1000 deep.
  m_pPoints[4] = m_pWorkPoints[4] = POINT{750, 0};
  m_pPoints[5] = m_pWorkPoints[5] = POINT{1500, 1000};
}

int CDrawObject_Physics_Mechanics_Ellipse_Flute::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_Ellipse_Flute;
}

void CDrawObject_Physics_Mechanics_Ellipse_Flute::OutlinePoints(const POINT* p, POINT* q) {
  q[0] = p[0];
  q[1] = p[4];
  q[2] = p[5];
  // The right rim mirrors the left one about the frame's middle: 0 + 3000 - 750 = 2250.
  q[3] = POINT{ClampGeometryCoord((long long)p[0].x + p[1].x - p[4].x), p[0].y};
  q[4] = p[1];
  q[5] = p[2];
  q[6] = p[3];
  q[7] = p[0];
}

void CDrawObject_Physics_Mechanics_Ellipse_Flute::AddOutlineToPath(Gdiplus::GraphicsPath* path, const POINT* p) const {
  if (path == nullptr || p == nullptr || m_nPointCount < 6) return;
  POINT q[8];
  OutlinePoints(p, q);
  AddLine(path, q[0].x, q[0].y, q[1].x, q[1].y);
  // Half an ellipse hanging from the top edge, from the rim down to the groove's bottom.
  const double k = 2.0 * ((double)p[5].x - p[4].x), top = 2.0 * p[4].y - p[5].y, h = 2.0 * ((double)p[5].y - p[4].y);
  // The arc's box is twice the groove's depth, with its centre on the top edge: by default x 750,
  // y -1000, width 1500, height 2000. GDI+ angles run clockwise on screen, so starting at 180 and
  // sweeping -180 passes through the bottom. On a mirrored frame k is negative; the box then
  // starts at the other rim with a positive width, and the arc starts at 0 to begin at point 4
  // again.
  if (k >= 0)
    path->AddArc((float)p[4].x, (float)top, (float)k, (float)h, 180.0f, -180.0f);
  else
    path->AddArc((float)(p[4].x + k), (float)top, (float)-k, (float)h, 0.0f, 180.0f);
  AddLine(path, q[3].x, q[3].y, q[4].x, q[4].y);
  AddLine(path, q[4].x, q[4].y, q[5].x, q[5].y);
  // The bottom edge has no call of its own: GDI+ draws it as the join from q[5] to q[6].
  AddLine(path, q[6].x, q[6].y, q[7].x, q[7].y);
}

void CDrawObject_Physics_Mechanics_Ellipse_Flute::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 6) return;
  POINT* p = m_pWorkPoints;
  if (drag.m_nHandle == 4) {
    // Point 5 stays where it is, so moving the rim widens or narrows the groove about a fixed
    // centre.
    p[4].x = Between((long long)p[4].x + dx, (long long)p[0].x + kTrackMargin, ((long long)p[0].x + p[1].x) / 2);
    return;
  }
  if (drag.m_nHandle == 5) {
    p[5].y = Between((long long)p[5].y + dy, (long long)p[0].y + kTrackMargin, (long long)p[3].y - kTrackMargin);
    return;
  }
  // The fractions must be read before the base class moves the corners. By default they are 750 /
  // 3000 = 0.25, 1500 / 3000 = 0.5 and 1000 / 2000 = 0.5; in a frame widened to 4000 the rim goes
  // to 1000 and the centre to 2000.
  const double fx = FractionOf(p[4].x, p[0].x, p[1].x), fx5 = FractionOf(p[5].x, p[0].x, p[1].x);
  const double fy = FractionOf(p[5].y, p[0].y, p[3].y);
  CDrawObject_Abstract_PathRect::MoveHandle(drag, dx, dy);
  // The rim's y is taken from point 0 and not from a fraction, which holds it exactly on the top
  // edge.
  p[4] = POINT{AtFraction(p[4].x, fx, p[0].x, p[1].x), p[0].y};
  p[5] = POINT{AtFraction(p[5].x, fx5, p[0].x, p[1].x), AtFraction(p[5].y, fy, p[0].y, p[3].y)};
}

// ---- The quarter-round track with a run-out ----

CDrawObject_Physics_Mechanics_Quarter_Flute_Extra::CDrawObject_Physics_Mechanics_Quarter_Flute_Extra()
    : CDrawObject_Abstract_PathRect(6, 3000, 2000) {
  // Point 3 lies halfway between the curve's end and the bottom: (2000 + 1333) / 2, cut to 1666,
  // the same sum MoveHandle uses.
  const POINT q[6] = {{0, 0}, {500, 0}, {1500, 1333}, {3000, 1666}, {3000, 2000}, {0, 2000}};
  for (int i = 0; i < 6; ++i) m_pPoints[i] = m_pWorkPoints[i] = q[i];
}

int CDrawObject_Physics_Mechanics_Quarter_Flute_Extra::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_Quarter_Flute_Extra;
}

void CDrawObject_Physics_Mechanics_Quarter_Flute_Extra::AddOutlineToPath(Gdiplus::GraphicsPath* path,
                                                                         const POINT* p) const {
  if (path == nullptr || p == nullptr || m_nPointCount < 6) return;
  AddLine(path, p[0].x, p[0].y, p[1].x, p[1].y);
  // A quarter of the ellipse centred at (x2, y1), from point 1 on its horizontal axis to point 2
  // on its vertical one, whichever way the track is mirrored.
  const double rx = std::fabs((double)p[2].x - p[1].x), ry = std::fabs((double)p[2].y - p[1].y);
  // Point 1 is at the left (180) or right (0) of the ellipse, and point 2 at its bottom (90) or
  // top (270).
  const float start = p[1].x <= p[2].x ? 180.0f : 0.0f, end = p[2].y >= p[1].y ? 90.0f : 270.0f;
  float sweep = end - start;
  // The sweep has to be the short way round. Upright it is 90 - 180 = -90; mirrored both ways it
  // is 270 - 0 = 270, which becomes -90 instead of three quarters of the ellipse.
  if (sweep > 180.0f) sweep -= 360.0f;
  if (sweep < -180.0f) sweep += 360.0f;
  path->AddArc((float)(p[2].x - rx), (float)(p[1].y - ry), (float)(2 * rx), (float)(2 * ry), start, sweep);
  // The run-out is level with the curve's end. It takes its y from point 2, because point 3's own
  // y is only where the handle sits.
  AddLine(path, p[2].x, p[2].y, p[3].x, p[2].y);
  // The join from the run-out's end to this line's start forms the right edge.
  AddLine(path, p[3].x, p[4].y, p[4].x, p[4].y);
  AddLine(path, p[4].x, p[4].y, p[5].x, p[5].y);
  AddLine(path, p[5].x, p[5].y, p[0].x, p[0].y);
}

void CDrawObject_Physics_Mechanics_Quarter_Flute_Extra::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 6) return;
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  // Points 1 and 2 at their fractions between point 0 and point 4, for the corner handles.
  const double f1x = FractionOf(p[1].x, p[0].x, p[4].x), f2x = FractionOf(p[2].x, p[0].x, p[4].x);
  const double f1y = FractionOf(p[1].y, p[0].y, p[4].y), f2y = FractionOf(p[2].y, p[0].y, p[4].y);
  // Call this after the corners have moved: the lambda sees the new points but uses the fractions
  // taken above. If corner 4 goes from x 3000 to 6000, point 1 goes from 500 to 1000 and point 2
  // from 1500 to 3000. Point 1's y fraction is 0 on the top edge, so it follows that edge.
  auto keepFractions = [&] {
    p[1] = POINT{AtFraction(p[1].x, f1x, p[0].x, p[4].x), AtFraction(p[1].y, f1y, p[0].y, p[4].y)};
    p[2] = POINT{AtFraction(p[2].x, f2x, p[0].x, p[4].x), AtFraction(p[2].y, f2y, p[0].y, p[4].y)};
  };
  switch (h) {
    case 0:
      p[0] = POINT{ClampGeometryCoord((long long)p[0].x + dx), ClampGeometryCoord((long long)p[0].y + dy)};
      // A corner takes its neighbours along on the coordinates they share, which keeps the left,
      // right and bottom edges straight.
      p[5].x = ClampGeometryCoord((long long)p[5].x + dx);
      keepFractions();
      break;
    case 1:
      // The default points allow 150 to 1350, so the curve keeps some width.
      p[1].x = Between((long long)p[1].x + dx, (long long)p[0].x + kTrackMargin, (long long)p[2].x - kTrackMargin);
      break;
    case 2:
      // The curve's end may reach the right edge, where the run-out shrinks to nothing, but not
      // pass it.
      p[2].x = Between((long long)p[2].x + dx, (long long)p[1].x + kTrackMargin, p[3].x);
      p[2].y = CurveEndY(p, (long long)p[2].y + dy);
      break;
    case 3:
      // The right edge stops at the curve's end. The vertical movement is ignored, as point 3's y
      // is worked out after the switch.
      p[3].x = ClampGeometryCoord(std::max<long long>((long long)p[3].x + dx, p[2].x));
      p[4].x = p[3].x;
      break;
    case 4:
      p[4] = POINT{ClampGeometryCoord((long long)p[4].x + dx), ClampGeometryCoord((long long)p[4].y + dy)};
      p[3].x = ClampGeometryCoord((long long)p[3].x + dx);
      p[5].y = ClampGeometryCoord((long long)p[5].y + dy);
      keepFractions();
      break;
    case 5:
      p[5] = POINT{ClampGeometryCoord((long long)p[5].x + dx), ClampGeometryCoord((long long)p[5].y + dy)};
      p[0].x = ClampGeometryCoord((long long)p[0].x + dx);
      p[4].y = ClampGeometryCoord((long long)p[4].y + dy);
      keepFractions();
      break;
    // Other handle numbers change nothing, not even point 3.
    default: return;
  }
  // The handle stays midway between the curve's end and the bottom edge, whichever point moved.
  p[3].y = ClampGeometryCoord(((long long)p[4].y + p[2].y) / 2);
}

// ---- The quarter-round track ending on its right edge ----

CDrawObject_Physics_Mechanics_Quarter_Flute::CDrawObject_Physics_Mechanics_Quarter_Flute() {
  // The base constructor has already placed the other points; moving this one to x 3000 puts the
  // curve's end on the right edge and leaves a run-out of no length.
  m_pPoints[2] = m_pWorkPoints[2] = POINT{3000, 1333};
}

int CDrawObject_Physics_Mechanics_Quarter_Flute::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_Quarter_Flute;
}

void CDrawObject_Physics_Mechanics_Quarter_Flute::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 6) return;
  POINT* p = m_pWorkPoints;
  if (drag.m_nHandle == 2) {
    // Here the curve's end pushes the right edge along, so there is only a lower limit, 150 beyond
    // the curve's start.
    p[2].x = ClampGeometryCoord(std::max<long long>((long long)p[2].x + dx, (long long)p[1].x + kTrackMargin));
    p[2].y = CurveEndY(p, (long long)p[2].y + dy);
    p[3].x = p[4].x = p[2].x;
  } else if (drag.m_nHandle == 3) {
    p[3].x = ClampGeometryCoord((long long)p[3].x + dx);
    p[2].x = p[4].x = p[3].x;
  } else {
    CDrawObject_Physics_Mechanics_Quarter_Flute_Extra::MoveHandle(drag, dx, dy);
    // A corner's fractions may round the curve's end off the edge: it stays on it.
    p[2].x = p[3].x = p[4].x;
  }
  p[3].y = ClampGeometryCoord(((long long)p[4].y + p[2].y) / 2);
}

// ---- Desks ----

CDrawObject_Physics_Mechanics_Desk::CDrawObject_Physics_Mechanics_Desk()
    : CDrawObject_Abstract_LinePathRect(4, 2000, 1000) {}

int CDrawObject_Physics_Mechanics_Desk::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Desk; }

int CDrawObject_Physics_Mechanics_Desk::GetOutlinePolygon(const POINT* p, POINT* q) const {
  if (p == nullptr || q == nullptr || m_nPointCount < 4) return 0;
  const LONG x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, x2 = p[2].x, y2 = p[2].y;
  // For 2000 x 1000 at the origin: board underside c = 125, right leg from e = 1500 to d = 1666,
  // apron's lower edge f = 375. The left leg mirrors this at 334 to 500. Multiplying before
  // dividing keeps the precision of the integer fractions.
  const LONG W = x2 - x0, H = y2 - y0, c = y0 + H / 8, d = x0 + 5 * W / 6, e = d - W / 12, f = y0 + 3 * H / 8;
  const POINT o[13] = {
      {x0, y0},         {x1, y1},          {x1, c},           {d, c},           {d, y2}, {e, y2}, {e, f},
      {x0 + x1 - e, f}, {x0 + x1 - e, y2}, {x0 + x2 - d, y2}, {x0 + x2 - d, c}, {x0, c}, {x0, y0}};
  // The caller's buffer must hold 13 points, as the first corner is repeated to close the outline.
  std::copy(o, o + 13, q);
  return 13;
}

void CDrawObject_Physics_Mechanics_Desk::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CDrawObject_Abstract_LinePathRect::Draw(g, d);
  POINT o[13];
  GetOutlinePolygon(d, o);
  CStylePen pen(m_LineStyle, FindHostEngine());
  // Corners 3 and 10 are where the legs' outer sides meet the board. The line between them is not
  // part of the outline, so it is stroked separately; changing the corner order would move it.
  if (pen.Get() != nullptr) g->DrawLine(pen.Get(), o[3].x, o[3].y, o[10].x, o[10].y);
}

CDrawObject_Physics_Mechanics_HalfDesk::CDrawObject_Physics_Mechanics_HalfDesk()
    : CDrawObject_Abstract_LinePathRect(4, 2000, 1000) {}

int CDrawObject_Physics_Mechanics_HalfDesk::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_HalfDesk; }

int CDrawObject_Physics_Mechanics_HalfDesk::GetOutlinePolygon(const POINT* p, POINT* q) const {
  if (p == nullptr || q == nullptr || m_nPointCount < 4) return 0;
  const LONG x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[1].y, y2 = p[2].y, x3 = p[3].x;
  // For 2000 x 1000 at the origin: c = 111, e = 222, and a leg from 1800 - 142 = 1658 to 1800.
  const LONG W = p[2].x - x0, H = y2 - y0, c = y0 + H / 9, d = x0 + 9 * W / 10, e = y0 + 2 * H / 9;
  const POINT o[9] = {{x0, y0},         {x1, y1},        {x1, c}, {d, c},  {d, y2},
                      {d - W / 14, y2}, {d - W / 14, e}, {x3, e}, {x0, y0}};
  std::copy(o, o + 9, q);
  return 9;
}

void CDrawObject_Physics_Mechanics_HalfDesk::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  POINT o[9];
  // The fill uses the closed outline, while the strokes pick their edges from these corners.
  GetOutlinePolygon(d, o);
  {
    Gdiplus::GraphicsPath path;
    AddOutlineToPath(&path, d);
    CStyleBrush brush(m_FillStyle);
    if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  }
  CStylePen pen(m_LineStyle, FindHostEngine());
  Gdiplus::Pen* p = pen.Get();
  if (p == nullptr) return;
  // The wall side (x0 from the top to the apron) and the leg's foot stay open.
  Gdiplus::Point top[5];
  for (int i = 0; i < 5; ++i) top[i] = Gdiplus::Point(o[i].x, o[i].y);
  // One stroke runs along the top, down the board's right end, back under it and down the leg's
  // outer side.
  g->DrawLines(p, top, 5);
  g->DrawLine(p, o[6].x, o[6].y, o[7].x, o[7].y);
  // The leg's inner side runs past the apron's lower edge up to the board's underside, separating
  // the leg from the apron.
  g->DrawLine(p, o[5].x, o[5].y, o[6].x, o[3].y);
  g->DrawLine(p, o[0].x, o[2].y, o[3].x, o[3].y);
}
