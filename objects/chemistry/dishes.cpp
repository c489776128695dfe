/*
 * Draws six pieces of apparatus, each from a four-corner frame whose default size its constructor
 * sets. Each Draw checks its input, takes the corner and size from the points, fills a closed path
 * and strokes the lines over it. Curves are given as point lists: one start point, then three
 * points per Bézier, so a list holds 3n + 1 points and an edit must keep that count. The drop and
 * the trough add shading lines at the end and skip them during drag feedback.
 */
#include "objects/chemistry/dishes.h"

#include <vector>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/chemistry/apparatusdraw.h"

// The runtime base named here is the rectangle shape, though the C++ base is CApparatusShadedFrame
// or CApparatusPlainFrame. Creation through the runtime class needs a constructor without
// arguments, so each class must keep one.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Water_Drop, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Flume, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Burning_Spoon, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Drug_Spoon, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Evaporation_Dish, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Surface_Dish, CDrawObject_Basic_RectShapeObject)

CDrawObject_Chemistry_Water_Drop::CDrawObject_Chemistry_Water_Drop() : CApparatusShadedFrame(4, 600, 600) {
  m_LineStyle.m_crColor = 0xFF0000FF;
  m_ShadingStyle.m_crColor = 0xFF0000FF;
}

int CDrawObject_Chemistry_Water_Drop::GetObjectType() const { return ObjectTypeId::Chemistry_Water_Drop; }

CDrawObject_Chemistry_Flume::CDrawObject_Chemistry_Flume() : CApparatusShadedFrame(4, 3000, 2000) {}

int CDrawObject_Chemistry_Flume::GetObjectType() const { return ObjectTypeId::Chemistry_Flume; }

CDrawObject_Chemistry_Burning_Spoon::CDrawObject_Chemistry_Burning_Spoon() : CApparatusPlainFrame(4, 600, 3000) {}

int CDrawObject_Chemistry_Burning_Spoon::GetObjectType() const { return ObjectTypeId::Chemistry_Burning_Spoon; }

CDrawObject_Chemistry_Drug_Spoon::CDrawObject_Chemistry_Drug_Spoon() : CApparatusPlainFrame(4, 2500, 3000) {}

int CDrawObject_Chemistry_Drug_Spoon::GetObjectType() const { return ObjectTypeId::Chemistry_Drug_Spoon; }

CDrawObject_Chemistry_Evaporation_Dish::CDrawObject_Chemistry_Evaporation_Dish()
    : CApparatusPlainFrame(4, 2500, 1000) {}

int CDrawObject_Chemistry_Evaporation_Dish::GetObjectType() const { return ObjectTypeId::Chemistry_Evaporation_Dish; }

CDrawObject_Chemistry_Surface_Dish::CDrawObject_Chemistry_Surface_Dish() : CApparatusPlainFrame(4, 3000, 1000) {}

int CDrawObject_Chemistry_Surface_Dish::GetObjectType() const { return ObjectTypeId::Chemistry_Surface_Dish; }

// ---- Pictures ----

namespace {

// The frame's corner and size, for fractions of the frame.
struct DishFrame {
  explicit DishFrame(const POINT* p) : f(p) {}
  // Offsets count from the frame's top left corner and may be negative or larger than the frame,
  // as many control points are.
  POINT At(int x, int y) const { return POINT{f.L + x, f.T + y}; }
  ApparatusFrame f;
};

}  // namespace

void CDrawObject_Chemistry_Water_Drop::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const DishFrame d(pPoints);
  const int W = d.f.W, H = d.f.H;
  // Slightly asymmetric: the left control at 10/24 of the width, the right one at 12/24.
  Gdiplus::GraphicsPath drop;
  // At 600 x 600 the outer controls lie at x = -100 and x = 700, but they only pull the curve: the
  // drop itself spans about x = 110 to 478 and stays inside the frame.
  ApparatusAddBeziers(drop, {d.At(W / 2, 0), d.At(10 * W / 24, 0), d.At(-(W / 6), H), d.At(W / 2, H),
                             d.At(W + W / 6, H), d.At(W - 12 * W / 24, 0), d.At(W / 2, 0)});
  drop.CloseFigure();
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPath(pGraphics, brush, drop);
  CStylePen style(m_LineStyle, GetEngineObject());
  CApparatusPen(pGraphics, style).Path(drop);
  if (g_bDragFeedback) return;
  CStylePen shading(m_ShadingStyle, GetEngineObject());
  const int w2 = W / 2;
  // At 600 x 600 this runs from (150, 450) to (250, 534), inside the drop's lower left flank.
  CApparatusPen(pGraphics, shading)
      .Bezier(d.At(W / 4, H - H / 4), d.At(3 * w2 / 7, H - H / 6), d.At(4 * w2 / 5, H - H / 9),
              d.At(5 * w2 / 6, H - H / 9));
}

void CDrawObject_Chemistry_Flume::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const ApparatusFrame fr(pPoints);
  const int x0 = fr.L, y0 = fr.T, x1 = fr.R, y3 = fr.B, W = fr.W, H = fr.H;
  // The rim ellipses are 3/8 of the height, the walls H/40 thick.
  const int d = 3 * H / 16, e = 3 * H / 8, f = H / 40, g = W - 2 * f, h = e - 2 * f;
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) {
    Gdiplus::GraphicsPath inside;
    // The inside is traced clockwise: the back half of the inner rim, down the right wall, the
    // front half of the inner bottom, up the left wall. Each line starts where the arc before it
    // ended, so the order and the sweep angles belong together.
    ApparatusAddArc(inside, x0 + f, y0 + f, g, h, 180, 180);
    inside.AddLine(x1 - f, y0 + d, x1 - f, y3 - d);
    ApparatusAddArc(inside, x0 + f, y3 - e + f, g, h, 0, 180);
    inside.AddLine(x0 + f, y3 - d, x0 + f, y0 + d);
    inside.CloseFigure();
    ApparatusFillPath(pGraphics, brush, inside);
  }
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Ellipse(x0, y0, W, e);
  pen.Ellipse(x0 + f, y0 + f, g, h);
  // The inner bottom ellipse is drawn whole, but the outer one only along its front half, since
  // 180 degrees clockwise from 0 is the lower half.
  pen.Ellipse(x0 + f, y3 - e + f, g, h);
  pen.Arc(x0, y3 - e, W, e, 0, 180);
  for (int x : {x0, x1, x0 + f, x1 - f}) pen.Line(x, y0 + d, x, y3 - d);
  if (g_bDragFeedback) return;
  CStylePen shading(m_ShadingStyle, GetEngineObject());
  const CApparatusPen lines(pGraphics, shading);
  // The lines are staggered in height. At 3000 x 2000 the left one runs from y = 775 to 1625, the
  // right ones from 775 to 1559, 875 to 1625 and 1041 to 1658.
  lines.Line(x0 + W / 20, y0 + d + H / 5, x0 + W / 20, y3 - d);
  lines.Line(x1 - W / 20, y0 + d + H / 5, x1 - W / 20, y3 - H / 30 - d);
  lines.Line(x1 - W / 12, y0 + d + H / 4, x1 - W / 12, y3 - d);
  lines.Line(x1 - W / 8, y0 + d + H / 3, x1 - W / 8, y3 - d + H / 60);
}

void CDrawObject_Chemistry_Burning_Spoon::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const DishFrame d(pPoints);
  const int W = d.f.W, H = d.f.H, a = H / 14;
  const POINT left = d.At(0, H - a), right = d.At(W, H - a);
  Gdiplus::GraphicsPath bowl;
  // The bowl is two curves between the side tips. At H = 3000, a = 214 puts the tips at y = 2786,
  // with the lower controls at 3000 and the upper ones at 2626.
  ApparatusAddBeziers(bowl, {left, d.At(W / 10, H), d.At(W - W / 10, H), right, d.At(W - W / 4, H - 7 * a / 4),
                             d.At(W / 4, H - 7 * a / 4), left});
  bowl.CloseFigure();
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPath(pGraphics, brush, bowl);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // The handle ends at B - a, exactly on the bowl's right tip.
  pen.Line(d.f.R, d.f.T, d.f.R, d.f.B - a);
  // The bowl's two curves and its front rim across.
  Gdiplus::GraphicsPath rim;
  // Both controls of the last curve sit on this point, so the front rim sags slightly towards the
  // left. It is kept out of the filled path, where it would change the area.
  const POINT front = d.At(W / 4, H - 3 * a / 4);
  ApparatusAddBeziers(rim, {left, d.At(W / 10, H), d.At(W - W / 10, H), right, d.At(W - W / 4, H - 7 * a / 4),
                            d.At(W / 4, H - 7 * a / 4), left, front, front, right});
  pen.Path(rim);
}

CRect& CDrawObject_Chemistry_Burning_Spoon::GetDrawBounds(CRect& rc) const {
  CApparatusPlainFrame::GetDrawBounds(rc);
  // Four times half the pen width, rounded up: a width of 3 gives 4 * 2 = 8 on every side.
  const int n = 4 * ((m_LineStyle.m_nWidth + 1) / 2);
  rc.InflateRect(n, n);
  return rc;
}

void CDrawObject_Chemistry_Drug_Spoon::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const DishFrame d(pPoints);
  // At 2500 x 3000 the handle's end is at x9 = 2250, the scoop's back at y8 = 2400, its underside
  // at y1415 = 2800, and the underside turns up into the handle at y58 = 1875.
  const int W = d.f.W, H = d.f.H, x9 = W - W / 10, y8 = 4 * H / 5, y1415 = H - H / 15, y58 = 15 * H / 24;
  Gdiplus::GraphicsPath spoon;
  ApparatusAddBeziers(
      spoon, {d.At(x9, 0), d.At(3 * W / 4, 0), d.At(W / 2, y8), d.At(W / 7, y8), d.At(0, y8), d.At(0, H - H / 20),
              d.At(W / 5, y1415), d.At(W / 3, y1415), d.At(W / 2, y58), d.At(W / 2, y58), d.At(W / 2, y58),
              d.At(3 * W / 4, H / 6), d.At(x9, H / 16), d.At(W, H / 24), d.At(W, 0), d.At(x9, 0)});
  spoon.CloseFigure();
  CStyleBrush brush(m_FillStyle);
  ApparatusFillPath(pGraphics, brush, spoon);
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Path(spoon);
  Gdiplus::GraphicsPath hollow;
  // Two curves that end on their start point, stroked but not filled, so the hollow shows the
  // spoon's own fill.
  ApparatusAddBeziers(
      hollow, {d.At(W / 6, 5 * H / 6), d.At(W / 20, 5 * H / 6 - H / 60), d.At(W / 20, H - H / 14),
               d.At(W / 4, H - H / 7), d.At(W / 4, H - H / 7), d.At(2 * W / 5, 3 * H / 4), d.At(W / 6, 5 * H / 6)});
  pen.Path(hollow);
}

void CDrawObject_Chemistry_Evaporation_Dish::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const DishFrame d(pPoints);
  const int W = d.f.W, H = d.f.H, i = H / 40;
  // At H = 1000 these are 400, 550, 600, 642, 700 and 750, with i = 25. s04 is the level where the
  // rim is widest and the body's two halves meet.
  const int s04 = H / 2 - H / 10, s055 = H / 2 + H / 20, s06 = H / 2 + H / 10, s914 = H / 2 + H / 7;
  const int s07 = H / 2 + H / 5, s075 = H / 2 + H / 4;
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) {
    Gdiplus::GraphicsPath body;
    ApparatusAddBeziers(body,
                        {d.At(0, s04), d.At(0, 0), d.At(W, 0), d.At(W, s04), d.At(W, H), d.At(0, H), d.At(0, s04)});
    body.CloseFigure();
    ApparatusFillPath(pGraphics, brush, body);
  }
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  // The fill is already done; without a usable pen the rims need not be built.
  if (!pen.IsValid()) return;
  // The outer rim with the spout on the front left, then the same moved inward by i.
  Gdiplus::GraphicsPath rims;
  // The second pass moves the left side right, the right side left, the back down and the front up
  // by i, while the widest points stay at s04. Below a height of 40, i is 0 and both rims
  // coincide. StartFigure keeps a line from joining them.
  for (int k : {0, i}) {
    rims.StartFigure();
    ApparatusAddBeziers(
        rims, {d.At(W / 6 + k, s06 - k), d.At(W / 8 + k, s06 - k), d.At(k, s055 - k), d.At(k, s04), d.At(k, k),
               d.At(W - k, k), d.At(W - k, s04), d.At(W - k, s06 - k), d.At(4 * W / 7, s07 - k), d.At(W / 3, s914 - k),
               d.At(W / 6, s075 - k), d.At(W / 6, s075 - k), d.At(W / 6 + k, s06 - k)});
  }
  pen.Path(rims);
  // Repeats the lower curve of the filled body, so fill and outline end on the same edge.
  pen.Bezier(d.At(0, s04), d.At(0, H), d.At(W, H), d.At(W, s04));
}

void CDrawObject_Chemistry_Surface_Dish::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const DishFrame d(pPoints);
  // At H = 1000, e = 400 and t = 200. The lower controls lie at 1200, below the frame, but the
  // curve's deepest point is 400 / 4 + 3 * 1200 / 4 = 1000, the frame's bottom.
  const int W = d.f.W, H = d.f.H, e = H / 2 - H / 10, t = 2 * (H / 10);
  CStyleBrush brush(m_FillStyle);
  if (brush.Get() != nullptr) {
    Gdiplus::GraphicsPath body;
    ApparatusAddBeziers(body,
                        {d.At(0, e), d.At(0, 0), d.At(W, 0), d.At(W, e), d.At(W, H + t), d.At(0, H + t), d.At(0, e)});
    body.CloseFigure();
    ApparatusFillPath(pGraphics, brush, body);
  }
  // The rim arch, the inner face back, and the outer face bulging below the frame.
  CStylePen style(m_LineStyle, GetEngineObject());
  Gdiplus::GraphicsPath glass;
  // One unbroken stroke: left to right over the arch, back along the inner face, left to right
  // along the outer face. At H = 1000 the inner face reaches y = 100 + 600 = 700, which leaves the
  // glass 300 thick in the middle.
  ApparatusAddBeziers(glass, {d.At(0, e), d.At(0, 0), d.At(W, 0), d.At(W, e), d.At(W, 2 * e), d.At(0, 2 * e),
                              d.At(0, e), d.At(0, H + t), d.At(W, H + t), d.At(W, e)});
  CApparatusPen(pGraphics, style).Path(glass);
}

CRect& CDrawObject_Chemistry_Surface_Dish::GetDrawBounds(CRect& rc) const {
  // The base call comes first because it supplies the rectangle that is then grown.
  CApparatusPlainFrame::GetDrawBounds(rc);
  return ApparatusGrowBounds(*this, rc, 1, 5);
}
