/*
 * Draws, edits and stores five pieces of laboratory holding gear: an iron stand, an iron clamp, a
 * ring with gauze built on that clamp, a test-tube clamp and a rubber-tube clamp. Points 0 to 3 of
 * a shape are its frame corners, clockwise from the top left, and later points are extra handles
 * that set inner proportions. A constructor places the points, MoveHandle changes the work points
 * during a drag, and Draw works out the picture afresh from the points it is handed. Styles travel
 * by two other routes: numbered property pages for editing and tagged chunks for the file, where
 * the read order must equal the write order.
 */
#include "objects/chemistry/ironstand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

// MFC's CreateObject builds these classes through a constructor without arguments, so the classes
// with a sized constructor also have a default one that passes on the starting size.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Hob_Desk, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Iron_Clamp, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Iron_Ring_Asbestine_Net, CDrawObject_Chemistry_Iron_Clamp)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Test_Tube_Clamp, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Rubber_Tube_Clamp, CDrawObject_Chemistry_Test_Tube_Clamp)

namespace {

// The values are positions in the list that GetPropertyPages fills, so the two orders must change
// together.
enum : int { HOB_PAGE_OUTLINE, HOB_PAGE_ROD, HOB_PAGE_BASE };
// One numbering runs through the clamp and the ring derived from it: 0 to 3 belong to the clamp, 4
// and 5 to the ring. A page added to the clamp shifts the ring's numbers too.
enum : int {
  CLAMP_PAGE_OUTLINE,
  CLAMP_PAGE_BACKGROUND,
  CLAMP_PAGE_ROTATE,
  CLAMP_PAGE_FILL,
  RING_PAGE_GAUZE,
  RING_PAGE_MESH
};

}  // namespace

// ---- Iron stand ----

CDrawObject_Chemistry_Hob_Desk::CDrawObject_Chemistry_Hob_Desk()
    : CDrawObject_Basic_RectShapeObject(8, 3000, 4000),
      m_RodFill(ApparatusSolidFill(0xFFFFFFFF)),
      m_BaseFill(ApparatusSolidFill(0xFFFFFFFF)) {
  // For the 3000 by 4000 frame the base begins at y = 3600, the rod's axis is at x = 600 and its
  // edge handle at 660, which makes the rod 120 wide. The rod is 3600 long, so points 6 and 7 sit
  // at y = 1200 and 1800.
  const int w = 3000, h = 4000;
  m_pPoints[4] = POINT{w / 2, h - h / 10};
  m_pPoints[5] = POINT{w / 5, 0};
  const int L = std::abs(m_pPoints[4].y - m_pPoints[5].y);
  m_pPoints[6] = POINT{w / 5 + w / 50, m_pPoints[5].y + L / 3};
  m_pPoints[7] = POINT{w / 5, m_pPoints[5].y + L / 2};
  // MoveHandle works on the work points, so the extra handles must start out equal in both arrays.
  for (int i = 4; i < 8; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Chemistry_Hob_Desk::GetObjectType() const { return ObjectTypeId::Chemistry_Hob_Desk; }

// The rod and the base use the same page class; only the page number tells GetPropertyData and
// SetPropertyData which fill is meant.
int CDrawObject_Chemistry_Hob_Desk::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(ppPages, pCaptionIds, 0, {"CPropertyLine", "CPropertyFill", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_ROD, IDS_APPARATUS_PAGE_BASE});
}

void CDrawObject_Chemistry_Hob_Desk::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    // The outline page's own number is swapped for PROPERTY_PAGE_LINE, the number under which the
    // base class knows the line page.
    case HOB_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case HOB_PAGE_ROD: ApparatusFillToPage(m_RodFill, pPage); break;
    case HOB_PAGE_BASE: ApparatusFillToPage(m_BaseFill, pPage); break;
    default: break;
  }
}

// The outline page returns the base class's result. The other numbers, unknown ones included, give
// 1.
int CDrawObject_Chemistry_Hob_Desk::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case HOB_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case HOB_PAGE_ROD: ApparatusFillFromPage(m_RodFill, pPage); break;
    case HOB_PAGE_BASE: ApparatusFillFromPage(m_BaseFill, pPage); break;
    default: break;
  }
  return 1;
}

int CDrawObject_Chemistry_Hob_Desk::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // A foreign tag returns 0 before anything is read, which leaves the file position where it was.
  if (nTag != HOB_DESK_CHUNK) return 0;
  m_LineStyle.Read(pFile);
  m_RodFill.Read(pFile);
  m_BaseFill.Read(pFile);
  return 1;
}

// Line style, rod fill and base fill share one chunk without field tags, so their order is the
// format and must match LoadProperty.
void CDrawObject_Chemistry_Hob_Desk::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, HOB_DESK_CHUNK, 0);
  m_LineStyle.Write(pFile);
  m_RodFill.Write(pFile);
  m_BaseFill.Write(pFile);
  chunk.EndChunk();
}

// Handle 4 sets the height of the base, 5 the top of the rod and frame, 6 the rod's thickness and
// 7 the rod's place across. Handles 0 to 3 resize the frame and carry the other points along.
void CDrawObject_Chemistry_Hob_Desk::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 8) return;
  POINT* p = m_pWorkPoints;
  switch (h) {
    case 4:
      // The sum is formed in 64 bits and then clamped, so a large drag cannot overflow the
      // coordinate.
      p[4].y = ClampGeometryCoord((long long)p[4].y + dy);
      // The base's top stays between the middle of the frame and its bottom edge, so the base
      // takes up at most half the height.
      p[4].y = std::min(std::max(p[4].y, (p[0].y + p[3].y) / 2), p[3].y);
      return;
    case 5:
      p[5].y = ClampGeometryCoord((long long)p[5].y + dy);
      // This is the half-height rule of handle 4 seen from the other side. With the bottom at 4000
      // and the base's top at 3600, the rod's top can come down to 3200, where the base is exactly
      // half of the remaining 800.
      p[5].y = std::min(p[5].y, ClampGeometryCoord(2LL * p[4].y - p[3].y));
      // The rod ends at the frame's top edge, so both upper corners follow it.
      p[0].y = p[1].y = p[5].y;
      p[6].y = (p[3].y + p[0].y) / 2;
      p[7].y = (LONG)(((long long)p[3].y + 2LL * p[0].y) / 3);
      return;
    // Draw takes the distance between points 5 and 6 as half the rod's width, so moving point 6
    // alone changes the thickness.
    case 6: p[6].x = ClampGeometryCoord((long long)p[6].x + dx); return;
    case 7:
      // The three rod points shift by the same amount, which keeps the distance from 5 to 6 and
      // with it the thickness.
      for (int i : {5, 6, 7}) p[i].x = ClampGeometryCoord((long long)p[i].x + dx);
      return;
    default: break;
  }
  if (h < 0 || h > 3) return;
  // The base height, frame size and rod offsets must be taken before the base class moves the
  // corners, since the scaling below needs the old values.
  const long long e = std::abs((long long)p[3].y - p[4].y), nHeight = (long long)p[3].y - p[1].y;
  const long long nWidth = (long long)p[1].x - p[0].x;
  const long long off[3] = {(long long)p[5].x - p[0].x, (long long)p[6].x - p[0].x, (long long)p[7].x - p[0].x};
  const POINT before = p[h];
  CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
  // What the frame really moved by (its minimum size may have stopped the drag).
  const long long mx = (long long)p[h].x - before.x, my = (long long)p[h].y - before.y;
  // Moving one side by mx moves the middle of the frame by half of that.
  p[4].x = ClampGeometryCoord((long long)p[4].x + mx / 2);
  // The base height scales with the frame's height.
  const long long dh = nHeight != 0 ? my * e / nHeight : 0;
  // The sign of dh depends on the edge dragged, because moving down makes the frame taller at the
  // bottom but shorter at the top. With height 4000 and base 400, pulling the bottom down by 1000
  // gives dh = 100 and a base of 500, while pushing the top down by 1000 leaves a base of 300.
  p[4].y = ClampGeometryCoord(h >= 2 ? (long long)p[3].y - dh - e : (long long)p[3].y + dh - e);
  // The rod's top on the new top edge, its handles at a third and a half of its length.
  p[5].y = p[0].y;
  const long long L = std::abs((long long)p[4].y - p[5].y);
  p[6].y = ClampGeometryCoord(p[5].y + L / 3);
  p[7].y = ClampGeometryCoord(p[5].y + L / 2);
  // The rod keeps its relative place in the frame and its thickness.
  const long long k = nWidth != 0 ? mx * off[0] / nWidth : 0;
  // The same shift, worked out from point 5, goes to all three points, so the rod's width is not
  // scaled. In a frame 3000 wide with the rod at 600, pulling the right side out by 1500 gives k =
  // 300 and the rod stands at 900, still a fifth of the way across. For a left corner mx is
  // negative when the frame widens, hence the minus.
  for (int i = 0; i < 3; ++i) p[5 + i].x = ClampGeometryCoord((long long)p[0].x + off[i] + (h == 1 || h == 2 ? k : -k));
}

void CDrawObject_Chemistry_Hob_Desk::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 8) return;
  const POINT* p = pPoints;
  const ApparatusFrame f(p);
  // The rod of width 2d from its top down to g, standing in a socket 3d wide; the outline
  // runs back along y = g so that the joint shows as a line.
  const int c = p[5].x, d = std::abs(p[6].x - p[5].x), a = p[5].y, b = p[4].y;
  // The joint is measured along the rod, so the depth of the socket grows with the rod and not
  // with the base.
  const int g = a + ApparatusPart(std::abs((long long)b - a), 59, 60);
  const std::vector<POINT> rod = {{c - d, a},         {c + d, a},         {c + d, g},
                                  {c + d + d / 2, g}, {c + d + d / 2, b}, {c - d - d / 2, b},
                                  {c - d - d / 2, g}, {c + d, g},         {c - d, g}};
  // The base: a bevel over a slab with an arched notch underneath.
  const int o = std::abs(p[4].y - p[3].y), m = f.W / 27, t = f.W / 36, q = f.W / 4;
  const int u = ApparatusPart(o, 4, 19), v = ApparatusPart(o, 27, 76);
  // F works out as the base's top plus its whole height o, which puts the slab's foot on the
  // frame's lower edge whatever u was rounded to.
  const int E = p[4].y + u, F = E + (o - u), x0 = f.L, W = f.W;
  const std::vector<POINT> bevel = {{x0 + m + t, p[4].y}, {x0 + W - m - t, p[4].y}, {x0 + W - m, E}, {x0 + m, E}};
  const std::vector<POINT> slab = {
      {x0, E},     {x0 + W, E}, {x0 + W, F}, {x0 + W - q, F}, {x0 + W - q - t, F - v}, {x0 + q + t, F - v},
      {x0 + q, F}, {x0, F}};
  // Fills come first and outlines after them, since a later fill would cover part of a line
  // already drawn, for example where the base meets the rod.
  CStyleBrush rodFill(m_RodFill), baseFill(m_BaseFill);
  ApparatusFillPolygon(pGraphics, rodFill, rod);
  ApparatusFillPolygon(pGraphics, baseFill, bevel);
  ApparatusFillPolygon(pGraphics, baseFill, slab);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Polygon(rod);
  pen.Polygon(bevel);
  pen.Polygon(slab);
}

// ---- Iron clamp ----

CDrawObject_Chemistry_Iron_Clamp::CDrawObject_Chemistry_Iron_Clamp() : CDrawObject_Chemistry_Iron_Clamp(1000, 300, 0) {}

// The ring passes its own size and height for point 4. For the plain 1000 by 300 clamp, point 4
// starts at x = 667 and the jaw's centre at (333, 150).
CDrawObject_Chemistry_Iron_Clamp::CDrawObject_Chemistry_Iron_Clamp(int nWidth, int nHeight, int nArmY)
    : CDrawObject_Basic_RectShapeObject(6, nWidth, nHeight), m_ClampFill(ApparatusSolidFill(0xFF808080)) {
  m_pPoints[4] = POINT{nWidth - nWidth / 3, nArmY};
  m_pPoints[5] = POINT{nWidth / 3, nHeight / 2};
  m_pWorkPoints[4] = m_pPoints[4];
  m_pWorkPoints[5] = m_pPoints[5];
}

int CDrawObject_Chemistry_Iron_Clamp::GetObjectType() const { return ObjectTypeId::Chemistry_Iron_Clamp; }

int CDrawObject_Chemistry_Iron_Clamp::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The common pages come first and their count n is where the clamp's page is appended, which is
  // why CLAMP_PAGE_FILL follows the three common numbers.
  const int n = ApparatusPlainPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyFill"}, {IDS_APPARATUS_PAGE_CLAMP});
}

// Numbers below the fill page go unchanged to the base class; higher ones are ignored here, and
// the ring deals with its own before calling this.
void CDrawObject_Chemistry_Iron_Clamp::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == CLAMP_PAGE_FILL)
    ApparatusFillToPage(m_ClampFill, pPage);
  else if (nPageType < CLAMP_PAGE_FILL)
    CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Chemistry_Iron_Clamp::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == CLAMP_PAGE_FILL)
    ApparatusFillFromPage(m_ClampFill, pPage);
  else if (nPageType < CLAMP_PAGE_FILL)
    return CGeometryObject::SetPropertyData(nPageType, pPage);
  return 1;
}

int CDrawObject_Chemistry_Iron_Clamp::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  // Returning 0 without reading leaves a foreign chunk's data untouched.
  if (nTag != CLAMP_CHUNK) return 0;
  m_ClampFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Iron_Clamp::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CLAMP_CHUNK, 0);
  m_ClampFill.Write(pFile);
  chunk.EndChunk();
}

// Points 4 and 5 slide only sideways. A corner goes through ResizeClampFrame, and any other handle
// number does nothing.
void CDrawObject_Chemistry_Iron_Clamp::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 6) return;
  POINT* p = m_pWorkPoints;
  if (h == 4) {
    // Each step may shorten the arm by at most half of what is left of it, so the arm's end
    // never passes the jaw's centre, and it stays 80 inside the boss side of the frame.
    const long long old = p[4].x;
    long long x = old + dx;
    // The comparison tells which way round the frame lies; the other branch applies the same two
    // limits mirrored. With the jaw at 333 and the arm's end at 667, a drag of -500 asks for 167
    // but stops at 500, and the next step can go no further than 416.
    if (p[0].x < p[1].x) {
      x = std::min<long long>(x, (long long)p[1].x - 80);
      x = std::max<long long>(x, p[5].x + (old - p[5].x) / 2);
    } else {
      x = std::max<long long>(x, (long long)p[1].x + 80);
      x = std::min<long long>(x, p[5].x - (p[5].x - old) / 2);
    }
    p[4].x = ClampGeometryCoord(x);
  } else if (h == 5) {
    p[5].x = ClampGeometryCoord((long long)p[5].x + dx);
  } else if (h >= 0 && h <= 3) {
    ResizeClampFrame(drag, dx, dy);
  }
}

// Keeps points 4 and 5 at their relative places across while the frame is resized. It expects a
// handle from 0 to 3, which MoveHandle has checked.
void CDrawObject_Chemistry_Iron_Clamp::ResizeClampFrame(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  POINT* p = m_pWorkPoints;
  const long long nWidth = (long long)p[1].x - p[0].x;
  const long long off4 = (long long)p[4].x - p[0].x, off5 = (long long)p[5].x - p[0].x;
  const POINT before = p[h];
  CDrawObject_Basic_RectShapeObject::MoveHandle(drag, dx, dy);
  // The shift is measured from the corner itself, because the base class may move it by less than
  // dx and dy.
  const long long mx = (long long)p[h].x - before.x, my = (long long)p[h].y - before.y;
  const bool bRight = h == 1 || h == 2;
  // Must run after the frame has moved, since it adds the old offset to the new left side. With
  // width 1000 and offset 667, pulling the right side out by 500 gives k = 333 and a new offset of
  // 1000, again two thirds across.
  auto place = [&](long long off) {
    const long long k = nWidth != 0 ? mx * off / nWidth : 0;
    return ClampGeometryCoord((long long)p[0].x + off + (bRight ? k : -k));
  };
  p[4].x = place(off4);
  p[5].x = place(off5);
  // The jaw's handle keeps to the middle of the height, so it takes half of the vertical move,
  // whichever edge was dragged.
  p[5].y = ClampGeometryCoord((long long)p[5].y + my / 2);
  // Point 4 hangs from the top edge and therefore moves only when an upper corner does.
  if (h <= 1) p[4].y = ClampGeometryCoord((long long)p[4].y + my);
}

// Here s is the height left above and below the ring's opening and hi the opening's diameter. Only
// the x of point 5 is used; the heights come from the frame, so the jaw stays on the bar even if
// the handle's y is off.
void CDrawObject_Chemistry_Iron_Clamp::DrawJaw(Gdiplus::Graphics* pGraphics, const POINT* pPoints, int s, int hi) {
  const POINT* p = pPoints;
  const int y1 = p[1].y, y3 = p[3].y;
  // The ring's band is a tenth of the opening thick: hi = 100 gives l = 10, an outer circle J =
  // 120 across and v = 60 to its centre.
  const int l = hi / 10, J = hi + 2 * l, v = J / 2;
  CStyleBrush fill(m_ClampFill);
  // Only the outer disc is filled; the opening is just outlined further down, so the clamp's
  // colour also shows inside it.
  ApparatusFillEllipse(pGraphics, fill, p[5].x - v, y1 + s - l, J, J);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // Two claws over the ring, the lower one the upper mirrored about the ring's centre line.
  const int t = hi + l, X = p[5].x - v + l / 2, t3 = t / 3, t23 = 2 * t / 3, t6 = t / 6;
  const int s3 = s / 3, s23 = 2 * s / 3;
  Gdiplus::GraphicsPath claws;
  ApparatusAddBeziers(claws, {{X, y1 + s},
                              {X, y1 + s - s3},
                              {X + t6, y1 + s - s23},
                              {X + t3, y1 + s - s23},
                              {X + t3, y1},
                              {X + t23, y1},
                              {X + t23, y1 + s - s23},
                              {X + t23 + t6, y1 + s - s23},
                              {X + t, y1 + s - s3},
                              {X + t, y1 + s}});
  // Without a new figure GDI+ would join the end of the upper claw to the start of the lower one
  // with a line.
  claws.StartFigure();
  ApparatusAddBeziers(claws, {{X, y3 - s},
                              {X, y3 - s + s3},
                              {X + t6, y3 - s + s23},
                              {X + t3, y3 - s + s23},
                              {X + t3, y3},
                              {X + t23, y3},
                              {X + t23, y3 - s + s23},
                              {X + t23 + t6, y3 - s + s23},
                              {X + t, y3 - s + s3},
                              {X + t, y3 - s}});
  pen.Path(claws);
  pen.Ellipse(p[5].x - v, y1 + s - l, J, J);
  pen.Ellipse(p[5].x - v + l, y1 + s, hi, hi);
}

void CDrawObject_Chemistry_Iron_Clamp::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 6) return;
  const POINT* p = pPoints;
  const ApparatusFrame f(p);
  // Only the x of point 4 counts in the drawing; its y matters to the handle alone.
  const int x0 = f.L, x1 = p[1].x, y1 = p[1].y, H = f.H, s = H / 3, x4 = p[4].x;
  // The boss block from point 4 to the right side over the full height, the arm over the
  // middle third to the left side.
  CStyleBrush brush(m_FillStyle);
  CStylePen pen(m_LineStyle, GetEngineObject());
  ApparatusPolygon(
      pGraphics, brush, pen,
      {{x1, y1}, {x1, y1 + H}, {x4, y1 + H}, {x4, y1 + H - s}, {x0, y1 + H - s}, {x0, y1 + s}, {x4, y1 + s}, {x4, y1}});
  // The jaw goes on top of the arm, so it is drawn last. Passing H - 2 * s instead of s gives the
  // middle band what rounding leaves over: H = 301 makes s = 100 and an opening of 101.
  DrawJaw(pGraphics, pPoints, s, H - 2 * s);
}

// ---- Iron ring with gauze ----

CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::CDrawObject_Chemistry_Iron_Ring_Asbestine_Net()
    : CDrawObject_Chemistry_Iron_Clamp(2000, 300, 300 / 3) {}

int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::GetObjectType() const {
  return ObjectTypeId::Chemistry_Iron_Ring_Asbestine_Net;
}

int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The clamp's pages must be added first, so that the gauze and mesh pages land at 4 and 5.
  const int n = CDrawObject_Chemistry_Iron_Clamp::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyLine", "CPropertyAsbestineNet"},
                           {IDS_APPARATUS_PAGE_GAUZE, IDS_APPARATUS_PAGE_CUSTOM});
}

void CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == RING_PAGE_GAUZE)
    ApparatusLineToPage(m_GauzeLine, pPage);
  else if (nPageType == RING_PAGE_MESH) {
    if (auto* p = PropertyPageRecord<CAsbestineNetPageRecord>(pPage)) p->m_dSize = m_dMeshWidth;
  } else
    CDrawObject_Chemistry_Iron_Clamp::GetPropertyData(nPageType, pPage);
}

// Pages 4 and 5 are handled here; the rest, and the result returned for them, come from the clamp.
int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == RING_PAGE_GAUZE)
    ApparatusLineFromPage(m_GauzeLine, pPage);
  else if (nPageType == RING_PAGE_MESH) {
    if (auto* p = PropertyPageRecord<CAsbestineNetPageRecord>(pPage)) m_dMeshWidth = p->m_dSize;
  } else
    return CDrawObject_Chemistry_Iron_Clamp::SetPropertyData(nPageType, pPage);
  return 1;
}

int CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // The ring is stored as two chunks, so the clamp's chunk arrives here as well and must be handed
  // on.
  if (nTag != GAUZE_CHUNK) return CDrawObject_Chemistry_Iron_Clamp::LoadProperty(pFile, nTag, nLength);
  m_GauzeLine.Read(pFile);
  m_dMeshWidth = CChunkReader::ReadF64(pFile);
  return 1;
}

void CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::MoveHandle(CDragState& drag, int dx, int dy) {
  // In the ring, point 4 marks how far the gauze reaches and not the end of an arm, so it moves
  // without the clamp's limits. The frame corners and the jaw behave as in the clamp.
  if (drag.m_nHandle == 4 && m_pWorkPoints != nullptr && m_nPointCount >= 6)
    m_pWorkPoints[4].x = ClampGeometryCoord((long long)m_pWorkPoints[4].x + dx);
  else
    CDrawObject_Chemistry_Iron_Clamp::MoveHandle(drag, dx, dy);
}

void CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 6) return;
  const POINT* p = pPoints;
  const ApparatusFrame fr(p);
  // The bar fills the middle third, and f takes up the rounding: H = 301 gives thirds of 100, 101
  // and 100.
  const int x0 = fr.L, x1 = p[1].x, y1 = p[1].y, H = fr.H, f = H - 2 * H / 3, yb = y1 + H / 3;
  CStyleBrush brush(m_FillStyle);
  CStylePen pen(m_LineStyle, GetEngineObject());
  ApparatusPolygon(pGraphics, brush, pen, {{x1, yb}, {x1, yb + f}, {x0, yb + f}, {x0, yb}});
  DrawJaw(pGraphics, pPoints, H / 3, f);
  // The gauze: arches a mesh width wide standing on the bar from its right end toward point 4.
  // A mesh width that is not positive or under a device pixel draws none (the page takes any
  // number), and no more arches are drawn than a page could ever show.
  CStylePen gauze(m_GauzeLine, GetEngineObject());
  // The test is written as a negation so that a NaN width is refused too. The upper limit keeps
  // the product with 100 inside the coordinate range before it becomes an int.
  if (gauze.Get() == nullptr || !(m_dMeshWidth > 0) || m_dMeshWidth > OBJECT_COORD_LIMIT / 100.0) return;
  const int O = ToPixels((int)(m_dMeshWidth * 100));
  if (O < 1) return;
  // k counts the whole mesh widths in the span, and k - 1 arches are drawn with half a mesh free
  // at the right. A span of 1000 with O = 100 gives nine arches, from 50 to 950 short of the right
  // end.
  const long long k = std::abs((long long)p[4].x - x1) / O;
  if (k < 2) return;
  constexpr long long kMaxArches = 20000;
  // A Bezier with both controls at one height rises three quarters of the way to them, so controls
  // at two thirds of O give an arch about half a mesh high.
  const int Q = yb - 2 * O / 3;
  Gdiplus::GraphicsPath arches;
  for (long long j = 0; j < std::min(k - 1, kMaxArches); ++j) {
    const int M = (int)(x1 - O / 2 - j * O);
    // A new figure for each arch keeps the pen from drawing along the bar between one arch's end
    // and the next one's start.
    arches.StartFigure();
    ApparatusAddBezier(arches, {M, yb}, {M, Q}, {M - O, Q}, {M - O, yb});
  }
  CApparatusPen(pGraphics, gauze).Path(arches);
}

CRect& CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::GetDrawBounds(CRect& rc) const {
  CDrawObject_Chemistry_Iron_Clamp::GetDrawBounds(rc);
  if (m_dMeshWidth > 0 && m_dMeshWidth <= OBJECT_COORD_LIMIT / 100.0) {
    // The arches can rise above the frame, so the bounds grow by their height, half a mesh, plus
    // half the gauze line's width rounded up. The width test is the one Draw uses, so a mesh that
    // it refuses adds nothing.
    const int n = (int)(m_dMeshWidth * 100) / 2 + (m_GauzeLine.m_nWidth + 1) / 2;
    rc.InflateRect(n, n);
  }
  return rc;
}

void CDrawObject_Chemistry_Iron_Ring_Asbestine_Net::SaveProperties(CFile* pFile) const {
  // The clamp writes its own chunk first; the gauze data follows in a separate one that
  // LoadProperty recognises by its tag.
  CDrawObject_Chemistry_Iron_Clamp::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, GAUZE_CHUNK, 0);
  m_GauzeLine.Write(pFile);
  CChunkWriter::WriteF64(pFile, m_dMeshWidth);
  chunk.EndChunk();
}

// ---- Test-tube and rubber-tube clamps ----

CDrawObject_Chemistry_Test_Tube_Clamp::CDrawObject_Chemistry_Test_Tube_Clamp()
    : CDrawObject_Chemistry_Test_Tube_Clamp(1500, 1000) {}

CDrawObject_Chemistry_Test_Tube_Clamp::CDrawObject_Chemistry_Test_Tube_Clamp(int nWidth, int nHeight)
    : CApparatusShadedFrame(4, nWidth, nHeight) {}

int CDrawObject_Chemistry_Test_Tube_Clamp::GetObjectType() const { return ObjectTypeId::Chemistry_Test_Tube_Clamp; }

void CDrawObject_Chemistry_Test_Tube_Clamp::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const ApparatusFrame fr(pPoints);
  const int x0 = fr.L, y0 = fr.T, W = fr.W, H = fr.H, y3 = pPoints[3].y;
  // Heights: the grip's top g, the body from b to f, the notches at n, the jaws' top t.
  const int e = 3 * H / 10, g = y3 - e, f = g - H / 10, b = f - e, n = b - 2 * e / 9, t = b - e;
  // Stations across: the jaws at a fifth and two fifths from either side.
  const int w5 = W / 5, w35 = 3 * W / 5;
  // For W = 1500 the stations fall at 300, 600, 900 and 1200.
  const int x20 = x0 + w5, x40 = x0 + w35 / 3 + w5, x60 = x0 + 2 * w35 / 3 + w5, x80 = x0 + W - w5;
  Gdiplus::GraphicsPath body;
  body.AddLine(x0, f, x0 + W, f);
  body.AddLine(x0 + W, f, x0 + W, b);
  body.AddLine(x0 + W, b, x80, b);
  ApparatusAddBezier(body, {x80, b}, {x0 + W, t}, {x60, t}, {x60, n});
  body.AddLine(x60, n, x40, n);
  ApparatusAddBezier(body, {x40, n}, {x40, t}, {x0, t}, {x20, b});
  body.AddLine(x20, b, x0, b);
  body.CloseFigure();
  const std::vector<POINT> grip = {{x0, y0 + H}, {x0 + W, y0 + H}, {x0 + W, g}, {x0, g}};
  Gdiplus::GraphicsPath all;
  all.AddPolygon(std::vector<Gdiplus::Point>{{x0, y0 + H}, {x0 + W, y0 + H}, {x0 + W, g}, {x0, g}}.data(), 4);
  // The body is added as a separate figure, not joined to the grip. The gap between them means
  // they do not overlap, so the path's default alternate fill mode leaves no holes.
  all.AddPath(&body, FALSE);
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPath(pGraphics, brush, all);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Polygon(grip);
  pen.Path(body);
  // The spring from one jaw's notch round below the body to the other's, and the grip's line;
  // a drag outline leaves them out.
  if (g_bDragFeedback) return;
  CStylePen shading(m_ShadingStyle, GetEngineObject());
  const CApparatusPen spring(pGraphics, shading);
  if (!spring.IsValid()) return;
  // For H = 1000 the spring's lowest run lies 120 below the top of the body, and its bends are
  // steered from 80 below.
  const int y42 = b + 2 * e / 5, y38 = b + 2 * (2 * e / 5) / 3;
  const int x12 = x0 + 3 * w5 / 5, x88 = x0 + W - 3 * w5 / 5, x267 = x0 + w5 + w35 / 9;
  Gdiplus::GraphicsPath path;
  // The repeated point ends one curve and starts the next with no control arm of its own, so the
  // spring can turn sharply where the jaw meets the body.
  ApparatusAddBeziers(
      path, {{x0 + W - 2 * W / 5, n}, {x0 + W - 2 * W / 8, n}, {x80, b}, {x80, b}, {x80, b}, {x88, y38}, {x88, y42}});
  path.AddLine(x88, y42, x12, y42);
  ApparatusAddBeziers(path, {{x12, y42}, {x12, y38}, {x20, b}, {x20, b}, {x20, b}, {x267, n}, {x40, n}});
  spring.Path(path);
  spring.Line(x0 + W / 10, y0 + H - e / 8, x0 + W / 10 + 8 * W / 10, y0 + H - e / 8);
}

CDrawObject_Chemistry_Rubber_Tube_Clamp::CDrawObject_Chemistry_Rubber_Tube_Clamp()
    : CDrawObject_Chemistry_Test_Tube_Clamp(500, 1000) {}

int CDrawObject_Chemistry_Rubber_Tube_Clamp::GetObjectType() const { return ObjectTypeId::Chemistry_Rubber_Tube_Clamp; }

void CDrawObject_Chemistry_Rubber_Tube_Clamp::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const POINT* p = pPoints;
  const ApparatusFrame fr(p);
  const int x0 = fr.L, y0 = fr.T, W = fr.W, H = fr.H, w3 = W / 3, h3 = H / 3;
  // The loop at the top, four fifths of a third of the width wide, and a foot in each lower
  // corner.
  const int e = 4 * w3 / 5;
  CStyleBrush brush(m_FillStyle);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // The loop is centred at the top and the feet sit in the lower corners. With W = 500 and H =
  // 1000 the feet are 166 by 333 and the loop is 132 wide.
  const int boxes[3][2] = {{x0 + (W - e) / 2, y0}, {x0, p[3].y - h3}, {p[2].x - w3, p[2].y - h3}};
  for (int i = 0; i < 3; ++i) {
    const int w = i == 0 ? e : w3;
    ApparatusFillEllipse(pGraphics, brush, boxes[i][0], boxes[i][1], w, h3);
    pen.Ellipse(boxes[i][0], boxes[i][1], w, h3);
  }
  // The wire: up from each foot round a corner of radius r to the bar, and up the middle to
  // the loop.
  const int c = w3 / 2, r = (H - 2 * h3) / 6, yf = p[3].y - h3, yb = yf - r, xm = x0 + W / 2;
  Gdiplus::GraphicsPath wire;
  ApparatusAddBezier(wire, {x0 + c, yf}, {x0 + c, yf - r / 2}, {x0 + c + r / 2, yb}, {x0 + c + r, yb});
  wire.AddLine(x0 + c + r, yb, xm, yb);
  wire.AddLine(xm, yb, xm, y0 + h3);
  // The path runs back down the line it has just drawn, so the wire stays one figure. Without this
  // step GDI+ would connect the loop to the right half with a slanting line.
  wire.AddLine(xm, y0 + h3, xm, yb);
  wire.AddLine(xm, yb, x0 + W - c - r, yb);
  ApparatusAddBezier(wire, {x0 + W - c - r, yb}, {x0 + W - c - r / 2, yb}, {x0 + W - c, yf - r / 2}, {x0 + W - c, yf});
  pen.Path(wire);
}
