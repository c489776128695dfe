/*
 * Draws a cart: a rectangular body on points 0 to 3 and two equal wheels hanging from its bottom
 * edge. Points 4 and 5 mark the wheels' lowest spots, and each wheel fills the gap between its
 * point and an anchor a fifth of the way in along the bottom edge. Centres and radius are not
 * stored but derived anew by Wheels for drawing and for the bounds, so a drag only has to keep
 * points 4 and 5 in step with the anchors. The body uses the object's line and fill; the wheels
 * have their own, saved in a separate chunk.
 */
#include "objects/physics/dolly.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "objects/physics/physicscoord.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Dolly, CDrawObject_Basic_RectShapeObject)

namespace {

// These indexes follow the order of the tables in GetPropertyPages. Line and fill pages each occur
// twice with the same class, so a changed order would send the wheels' style to the body.
enum : int {
  DOLLY_PAGE_BODY_LINE,
  DOLLY_PAGE_WHEEL_LINE,
  DOLLY_PAGE_BODY_FILL,
  DOLLY_PAGE_WHEEL_FILL,
  DOLLY_PAGE_ROTATE
};

// Gives the point four fifths of the way from a to b. From the bottom right corner (1200, 800) to
// the bottom left (0, 800) that is x = 1200 / 5 = 240, the left wheel's anchor; swapping the
// arguments gives the right one at 960.
POINT DollyAnchor(const POINT& a, const POINT& b) {
  return POINT{PhysicsCoord(((double)a.x + 4.0 * b.x) / 5), PhysicsCoord(((double)a.y + 4.0 * b.y) / 5)};
}

POINT DollyMid(const POINT& a, const POINT& b) {
  return POINT{PhysicsCoord(((double)a.x + b.x) / 2), PhysicsCoord(((double)a.y + b.y) / 2)};
}

}  // namespace

CDrawObject_Physics_Mechanics_Dolly::CDrawObject_Physics_Mechanics_Dolly()
    : CDrawObject_Basic_RectShapeObject(6, 1200, 800) {
  // The points lie a quarter of the body's height below it: (240, 1000) and (960, 1000) under a
  // bottom edge at 800. That makes wheels of radius 100 centred at y = 900. The working points get
  // the same values, so a drag or a bounds query can start from them at once.
  m_pPoints[4] = POINT{1200 / 5, 5 * 800 / 4};
  m_pPoints[5] = POINT{4 * 1200 / 5, 5 * 800 / 4};
  m_pWorkPoints[4] = m_pPoints[4];
  m_pWorkPoints[5] = m_pPoints[5];
}

int CDrawObject_Physics_Mechanics_Dolly::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Dolly; }

void CDrawObject_Physics_Mechanics_Dolly::Wheels(const POINT* p, POINT* pLeft, POINT* pRight, int* pRadius) {
  // Works on whatever array is passed, because Draw hands in device points and GetOutlineBounds
  // the working points. The radius is measured at the left wheel alone and serves both, so point 5
  // has to stay as deep below its anchor as point 4.
  const POINT A = DollyAnchor(p[2], p[3]), B = DollyAnchor(p[3], p[2]);
  *pRadius = PhysicsCoord(Distance(p[4].x, p[4].y, A.x, A.y)) / 2;
  *pLeft = DollyMid(A, p[4]);
  *pRight = DollyMid(B, p[5]);
}

int CDrawObject_Physics_Mechanics_Dolly::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyLine", "CPropertyFill", "CPropertyFill",
                                       "CPropertyRotate"};
  static const UINT kIds[] = {IDS_MECHANICS_PAGE_BODY_LINE, IDS_MECHANICS_PAGE_WHEEL_LINE, IDS_MECHANICS_PAGE_BODY_FILL,
                              IDS_MECHANICS_PAGE_WHEEL_FILL, IDS_PROPERTY_PAGE_ROTATE};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 5);
}

// The spare line is not used in drawing, but it stands first in the chunk; leaving out its read
// would make the wheel line take its bytes.
int CDrawObject_Physics_Mechanics_Dolly::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != MECHANICS_CHUNK_SECOND_LINE) return 0;
  m_SpareLine.Read(pFile);
  m_WheelLine.Read(pFile);
  m_WheelFill.Read(pFile);
  return 1;
}

void CDrawObject_Physics_Mechanics_Dolly::SaveProperties(CFile* pFile) const {
  const tagLineStyle line;
  // A cart whose three styles are all default writes no chunk, and on loading a new object simply
  // keeps its defaults. The spare line counts in the test too, so a stored value that differs is
  // written back.
  if (m_SpareLine.IsEqual(line) && m_WheelLine.IsEqual(line) && m_WheelFill.IsEqual(tagFillStyle())) return;
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MECHANICS_CHUNK_SECOND_LINE, 0);
  m_SpareLine.Write(pFile);
  m_WheelLine.Write(pFile);
  m_WheelFill.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Physics_Mechanics_Dolly::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_Dolly*>(pSource)) {
    m_SpareLine = p->m_SpareLine;
    m_WheelLine = p->m_WheelLine;
    m_WheelFill = p->m_WheelFill;
  }
}

void CDrawObject_Physics_Mechanics_Dolly::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 6) return;
  CDrawObject* pEngine = FindHostEngine();
  {
    CStylePen pen(m_LineStyle, pEngine);
    CStyleBrush brush(m_FillStyle);
    MechanicsFillOutline(g, pen.Get(), brush.Get(), d, 4);
    if (brush.Get() != nullptr) {
      // The width or height is negative when the corners have crossed, while FillRectangle wants
      // the upper left corner and a positive size. With corners at x = 300 and 100, w is -200 and
      // the fill starts at 100 with width 200.
      const int w = d[1].x - d[0].x, h = d[3].y - d[0].y;
      g->FillRectangle(brush.Get(), std::min(d[0].x, d[0].x + w), std::min(d[0].y, d[0].y + h), std::abs(w),
                       std::abs(h));
    }
  }
  POINT left, right;
  int r = 0;
  // The wheels are drawn after the body and so lie over it where they meet the bottom edge.
  Wheels(d, &left, &right, &r);
  CStylePen pen(m_WheelLine, pEngine);
  CStyleBrush brush(m_WheelFill);
  for (const POINT& c : {left, right}) {
    if (brush.Get() != nullptr) g->FillEllipse(brush.Get(), c.x - r, c.y - r, 2 * r, 2 * r);
    if (pen.Get() != nullptr) g->DrawEllipse(pen.Get(), c.x - r, c.y - r, 2 * r, 2 * r);
  }
}

void CDrawObject_Physics_Mechanics_Dolly::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case DOLLY_PAGE_BODY_LINE: MechanicsLineToPage(m_LineStyle, pPage); break;
    case DOLLY_PAGE_WHEEL_LINE: MechanicsLineToPage(m_WheelLine, pPage); break;
    case DOLLY_PAGE_BODY_FILL: MechanicsFillToPage(m_FillStyle, pPage); break;
    case DOLLY_PAGE_WHEEL_FILL: MechanicsFillToPage(m_WheelFill, pPage); break;
    case DOLLY_PAGE_ROTATE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

int CDrawObject_Physics_Mechanics_Dolly::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case DOLLY_PAGE_BODY_LINE: MechanicsLineFromPage(&m_LineStyle, pPage); break;
    case DOLLY_PAGE_WHEEL_LINE: MechanicsLineFromPage(&m_WheelLine, pPage); break;
    case DOLLY_PAGE_BODY_FILL: MechanicsFillFromPage(&m_FillStyle, pPage); break;
    case DOLLY_PAGE_WHEEL_FILL: MechanicsFillFromPage(&m_WheelFill, pPage); break;
    case DOLLY_PAGE_ROTATE: CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
  return 1;
}

CRect& CDrawObject_Physics_Mechanics_Dolly::GetOutlineBounds(CRect& rc) const {
  CDrawObject_Basic_RectShapeObject::GetOutlineBounds(rc);
  if (m_pWorkPoints == nullptr || m_nPointCount < 6) return rc;
  POINT left, right;
  int r = 0;
  // The wheels reach below the frame, which alone would give too small a box: a new cart's frame
  // ends at 800, its wheels at 900 + 100 = 1000. Using the working points makes the box follow a
  // drag.
  Wheels(m_pWorkPoints, &left, &right, &r);
  for (const POINT& c : {left, right}) {
    rc.left = std::min<LONG>(rc.left, c.x - r);
    rc.right = std::max<LONG>(rc.right, c.x + r);
    rc.bottom = std::max<LONG>(rc.bottom, c.y + r);
  }
  return rc;
}

void CDrawObject_Physics_Mechanics_Dolly::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 6) return;
  POINT* p = m_pWorkPoints;
  const int h = drag.m_nHandle;
  if (h == 4 || h == 5) {
    // The depth below the bottom edge of the dragged point where the drag takes it.
    const POINT q{p[h].x + dx, p[h].y + dy};
    // Only the distance from the bottom edge counts, so sideways movement of a wheel point is
    // dropped. On a new cart, dragging point 4 by (50, 60) gives D = 260 and puts it at (240,
    // 1060), still under its anchor.
    const double D = DistanceToLine(q.x, q.y, p[3].x, p[3].y, p[2].x, p[2].y);
    // The y difference is reversed because y grows downwards here. For a level edge o is 0, and
    // (sin, cos) = (0, 1) points straight down; for a tilted one it stays at right angles to the
    // edge.
    const double o = AngleOfVector((double)p[2].x - p[3].x, (double)p[3].y - p[2].y);
    const POINT A = DollyAnchor(p[2], p[3]);
    const POINT p4{PhysicsCoord(A.x + std::trunc(std::sin(o) * D)), PhysicsCoord(A.y + std::trunc(std::cos(o) * D))};
    // Point 5 takes the same shift as point 4, whichever of the two is dragged, which keeps the
    // wheels equal. This has to happen before point 4 is overwritten, as the shift is measured
    // from its old place.
    p[5].x = PhysicsCoord((double)p[5].x + p4.x - p[4].x);
    p[5].y = PhysicsCoord((double)p[5].y + p4.y - p[4].y);
    p[4] = p4;
    return;
  }
  // The anchors are taken before the base class moves the corners, so the difference shows how far
  // each one travelled. Dragging the bottom right corner from x = 1200 to 1700 moves the left
  // anchor from 240 to 340 and the right one from 960 to 1360; the wheel points shift by 100 and
  // 400, and their depth and the radius stay as they were.
  const POINT A0 = DollyAnchor(p[2], p[3]), B0 = DollyAnchor(p[3], p[2]);
  CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
  const POINT A1 = DollyAnchor(p[2], p[3]), B1 = DollyAnchor(p[3], p[2]);
  p[4] = POINT{PhysicsCoord((double)p[4].x + A1.x - A0.x), PhysicsCoord((double)p[4].y + A1.y - A0.y)};
  p[5] = POINT{PhysicsCoord((double)p[5].x + B1.x - B0.x), PhysicsCoord((double)p[5].y + B1.y - B0.y)};
}
