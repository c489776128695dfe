/*
 * Draws three weights of mechanics diagrams inside a rectangle frame and lets their styles be
 * edited, copied and stored. Each Draw reads the caller's points into a WeightFrame, places the
 * parts at fixed fractions of the frame's width and height, and paints the body first and the
 * shading last. The two-hook class holds the second line style, its chunk and the property pages;
 * the other two classes inherit these and replace the picture and the type id.
 */
#include "objects/physics/weights.h"

#include <algorithm>
#include <cstdlib>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/mechanics.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Heavy, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Heavy2, CDrawObject_Physics_Mechanics_Heavy)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_Weight, CDrawObject_Physics_Mechanics_Heavy)

namespace {

// The values are positions in the tables of GetPropertyPages. Outline and shading share the page
// class CPropertyLine, so the index alone tells them apart; change the order here and there
// together.
enum : int { HEAVY_PAGE_OUTLINE, HEAVY_PAGE_SHADING, HEAVY_PAGE_FILL, HEAVY_PAGE_ROTATE };

// The measures of a weight's picture: left, top, right, bottom, x of point 2, |W| and |H|.
struct WeightFrame {
  // Reads points 0 to 3, which is why the Draw methods turn back below four points before building
  // a frame.
  explicit WeightFrame(const POINT* d)
      : L(d[0].x), T(d[0].y), R(d[1].x), B(d[3].y), X2(d[2].x), W(std::abs(R - L)), H(std::abs(B - T)) {}
  // Members are initialised in this order, whatever the constructor's list says, so W and H must
  // stay behind the edges they are computed from.
  int L, T, R, B, X2, W, H;
};

// The body rectangle from (L, top) to (x2, bottom), filled and outlined.
void WeightBody(Gdiplus::Graphics* g, Gdiplus::Pen* pen, Gdiplus::Brush* brush, const WeightFrame& f, int nTop,
                int nBottom) {
  const POINT body[4] = {{f.L, nTop}, {f.X2, nTop}, {f.X2, nBottom}, {f.L, nBottom}};
  MechanicsFillOutline(g, pen, brush, body, 4);
}

void VLine(Gdiplus::Graphics* g, Gdiplus::Pen* pen, int x, int y1, int y2) {
  if (pen != nullptr) g->DrawLine(pen, x, y1, x, y2);
}

// The four shading lines; nLowEnd1 and nLowEnd2 are the distances of their lower ends from B.
void WeightShading(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const WeightFrame& f, int nLowEnd1, int nLowEnd2) {
  // With H = 1000 and the two-hook weight's distances 400 and 450, the longer lines run from T +
  // 333 to T + 600 and the shorter from T + 400 to T + 550, inside a body that spans T + 300 to T
  // + 700.
  const int W = f.W, H = f.H;
  VLine(g, pen, f.L + W / 16, f.T + H / 3, f.B - nLowEnd1);
  VLine(g, pen, f.L + W / 8, f.T + 2 * H / 5, f.B - nLowEnd2);
  VLine(g, pen, f.R - W / 8, f.T + H / 3, f.B - nLowEnd1);
  VLine(g, pen, f.R - W / 5, f.T + 2 * H / 5, f.B - nLowEnd2);
}

// The upper neck and hook of both hung weights.
void UpperHook(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const WeightFrame& f) {
  if (pen == nullptr) return;
  const int W = f.W, H = f.H, x = (f.L + f.R) / 2;
  g->DrawLine(pen, x, f.T + 3 * H / 10, x, f.T + H / 6);
  // GDI+ counts angles clockwise from the right, so the arc starts at the left end of its box,
  // passes the top and the right and stops at the bottom centre, where the neck ends. The lower
  // left quarter stays open as the hook's mouth.
  g->DrawArc(pen, f.L + W / 3, f.T, W / 3, H / 6, 180.0f, 270.0f);
}

}  // namespace

// ---- The weight with two hooks: the family's pages and chunk ----

CDrawObject_Physics_Mechanics_Heavy::CDrawObject_Physics_Mechanics_Heavy()
    : CDrawObject_Physics_Mechanics_Heavy(1000, 1000) {}

CDrawObject_Physics_Mechanics_Heavy::CDrawObject_Physics_Mechanics_Heavy(int w, int h)
    : CDrawObject_Basic_RectShapeObject(4, w, h) {}

int CDrawObject_Physics_Mechanics_Heavy::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Heavy; }

void CDrawObject_Physics_Mechanics_Heavy::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  // The cast also accepts the derived weights, so the shading carries over between the kinds; a
  // source of another family leaves it as it was.
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_Heavy*>(pSource)) m_SecondLine = p->m_SecondLine;
}

int CDrawObject_Physics_Mechanics_Heavy::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyLine", "CPropertyFill", "CPropertyRotate"};
  static const UINT kIds[] = {IDS_MECHANICS_PAGE_OUTLINE, IDS_MECHANICS_PAGE_SHADING, IDS_MECHANICS_PAGE_BACKGROUND,
                              IDS_PROPERTY_PAGE_ROTATE};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 4);
}

int CDrawObject_Physics_Mechanics_Heavy::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  return MechanicsLoadSecondLine(pFile, nTag, &m_SecondLine);
}

void CDrawObject_Physics_Mechanics_Heavy::SaveProperties(CFile* pFile) const {
  MechanicsSaveSecondLine(pFile, m_SecondLine);
}

void CDrawObject_Physics_Mechanics_Heavy::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case HEAVY_PAGE_OUTLINE: MechanicsLineToPage(m_LineStyle, pPage); break;
    case HEAVY_PAGE_SHADING: MechanicsLineToPage(m_SecondLine, pPage); break;
    case HEAVY_PAGE_FILL: MechanicsFillToPage(m_FillStyle, pPage); break;
    // The rotate page is handled by the base class, which knows it by its own id and not by this
    // sheet's index.
    case HEAVY_PAGE_ROTATE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

// Answers 1 for an unknown index too, though nothing is changed then.
int CDrawObject_Physics_Mechanics_Heavy::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case HEAVY_PAGE_OUTLINE: MechanicsLineFromPage(&m_LineStyle, pPage); break;
    case HEAVY_PAGE_SHADING: MechanicsLineFromPage(&m_SecondLine, pPage); break;
    case HEAVY_PAGE_FILL: MechanicsFillFromPage(&m_FillStyle, pPage); break;
    case HEAVY_PAGE_ROTATE: CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
  return 1;
}

void CDrawObject_Physics_Mechanics_Heavy::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  const WeightFrame f(d);
  // k is the room for neck and hook at each end: with H = 1000 the body keeps the middle 400, from
  // T + 300 to B - 300, and each neck runs on to 166 from the frame's edge.
  const int W = f.W, H = f.H, k = 3 * H / 10, x = (f.L + f.R) / 2;
  CStylePen pen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  WeightBody(g, pen.Get(), brush.Get(), f, f.T + k, f.B - k);
  if (pen.Get() != nullptr) {
    g->DrawLine(pen.Get(), x, f.T + k, x, f.T + H / 6);
    g->DrawLine(pen.Get(), x, f.B - k, x, f.B - H / 6);
    g->DrawArc(pen.Get(), f.L + W / 3, f.T, W / 3, H / 6, 180.0f, 270.0f);
    // The lower hook starts at the right and passes the bottom and the left to the top centre of
    // its box, where the lower neck ends.
    g->DrawArc(pen.Get(), f.L + W / 3, f.B - H / 6, W / 3, H / 6, 0.0f, 270.0f);
  }
  // Shading comes after the fill, which would cover it otherwise.
  CStylePen shading(m_SecondLine, FindHostEngine());
  WeightShading(g, shading.Get(), f, 2 * H / 5, 9 * H / 20);
}

// ---- The weight with one hook ----

int CDrawObject_Physics_Mechanics_Heavy2::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Heavy2; }

void CDrawObject_Physics_Mechanics_Heavy2::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  const WeightFrame f(d);
  CStylePen pen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  // Without a lower hook the body reaches down to B, so the shading below can end nearer to it: at
  // H / 20 and H / 10.
  WeightBody(g, pen.Get(), brush.Get(), f, f.T + 3 * f.H / 10, f.B);
  UpperHook(g, pen.Get(), f);
  CStylePen shading(m_SecondLine, FindHostEngine());
  WeightShading(g, shading.Get(), f, f.H / 20, f.H / 10);
}

// ---- The slotted weight ----

CDrawObject_Physics_Mechanics_Weight::CDrawObject_Physics_Mechanics_Weight()
    : CDrawObject_Physics_Mechanics_Heavy(800, 1200) {}

int CDrawObject_Physics_Mechanics_Weight::GetObjectType() const { return ObjectTypeId::Physics_Mechanics_Weight; }

void CDrawObject_Physics_Mechanics_Weight::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  using Gdiplus::Point;
  const WeightFrame f(d);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W, H = f.H;
  CStylePen pen(m_LineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  // Runs from the knob's left underside down the neck, round the body and up to the knob's right
  // underside. At 800 x 1200 the knob's underside lies at T + 150 and the shoulders at T + 360.
  const Point outline[10] = {Point(L + 3 * W / 10, T + H / 8),
                             Point(L + 2 * W / 5, T + H / 8),
                             Point(L + 3 * W / 10, T + 3 * H / 10),
                             Point(L, T + 3 * H / 10),
                             Point(L, B),
                             Point(f.X2, B),
                             Point(f.X2, T + 3 * H / 10),
                             Point(R - 3 * W / 10, T + 3 * H / 10),
                             Point(R - 2 * W / 5, T + H / 8),
                             Point(R - 3 * W / 10, T + H / 8)};
  Gdiplus::GraphicsPath path;
  path.AddLines(outline, 10);
  // The three arcs go counterclockwise and each starts where the last piece ended: a small corner,
  // the knob's top, the other corner. At 800 x 1200 the last one ends at (L + 240, T + 150), the
  // outline's first point, so the figure meets itself without being closed.
  path.AddArc(R - 7 * W / 20, T + 3 * H / 40, W / 10, H / 20, 90.0f, -90.0f);
  path.AddArc(L + W / 4, T, W / 2, H / 5, 0.0f, -180.0f);
  path.AddArc(L + W / 4, T + 3 * H / 40, W / 10, H / 20, 180.0f, -90.0f);
  if (brush.Get() != nullptr) g->FillPath(brush.Get(), &path);
  if (pen.Get() != nullptr) {
    g->DrawPath(pen.Get(), &path);
    // These two lines, under the knob and across the shoulders, lie inside the figure, so they are
    // drawn apart from the path.
    g->DrawLine(pen.Get(), L + 2 * W / 5, T + H / 8, R - 2 * W / 5, T + H / 8);
    g->DrawLine(pen.Get(), L + 3 * W / 10, T + 3 * H / 10, R - 3 * W / 10, T + 3 * H / 10);
  }
  CStylePen shading(m_SecondLine, FindHostEngine());
  VLine(g, shading.Get(), R - 3 * W / 20, T + 2 * H / 5, B - 3 * H / 20);
  VLine(g, shading.Get(), R - 3 * W / 10, T + H / 2, B - H / 5);
}
