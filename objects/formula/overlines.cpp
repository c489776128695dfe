/*
 * Draws bars, arcs and arrows above or below a single slot. One Draw serves all the classes: it
 * cuts a band off the template's top and bottom, as high as the virtual margins say, converts both
 * to canvas coordinates and hands them to the virtual DrawTopMark and DrawBottomMark. A class
 * therefore needs only a margin and a drawing method that agree on the side; the side it leaves
 * alone has a margin of 0 and an empty method.
 */
#include "objects/formula/overlines.h"

#include <cmath>

#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_Line_Null, CDrawObject_Formula_OneArea)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Line_Top, CDrawObject_Formula_Line_Null)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Line_Top2, CDrawObject_Formula_Line_Top)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Line_Bottom, CDrawObject_Formula_Line_Null)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Line_Bottom2, CDrawObject_Formula_Line_Bottom)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Line_Arc, CDrawObject_Formula_Line_Top)

CRect ShrinkMarkBox(const CRect& rc) {
  CRect r = rc;
  // The test keeps the box from turning over at small scales: a height of 26 still leaves 2, while
  // 25 or less stays whole. A height of 100 becomes 76.
  if (r.Height() > 25) {
    r.top += 12;
    r.bottom -= 12;
  }
  return r;
}

// ---- No mark ----

int CDrawObject_Formula_Line_Null::GetObjectType() const { return 1600; }
// The base reserves no room on any side; a derived class overrides the margin of the side it
// marks.
int CDrawObject_Formula_Line_Null::GetLeftMargin() const { return 0; }
int CDrawObject_Formula_Line_Null::GetRightMargin() const { return 0; }
int CDrawObject_Formula_Line_Null::GetTopMargin() const { return 0; }
int CDrawObject_Formula_Line_Null::GetBottomMargin() const { return 0; }

void CDrawObject_Formula_Line_Null::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  CRect rc;
  GetRect(rc);
  const CPoint a = DocToCanvas(rc.left, rc.top);
  // The margin is applied in document units before the conversion, so the band scales with the
  // view. The 12 units ShrinkMarkBox takes off afterwards are canvas units and do not.
  const CPoint b = DocToCanvas(rc.right, rc.top + GetTopMargin());
  const CPoint c = DocToCanvas(rc.left, rc.bottom - GetBottomMargin());
  const CPoint d = DocToCanvas(rc.right, rc.bottom);
  const CRect rcTop = ShrinkMarkBox(CRect(a.x, a.y, b.x, b.y));
  const CRect rcBottom = ShrinkMarkBox(CRect(c.x, c.y, d.x, d.y));
  Gdiplus::Pen pen(Gdiplus::Color{m_crColor}, static_cast<Gdiplus::REAL>(GlyphPenWidth(25)));
  Gdiplus::SolidBrush brush{Gdiplus::Color(m_crColor)};
  // Both methods are called for every class; the one for the unmarked side is the empty base
  // version.
  DrawTopMark(pGraphics, &pen, &brush, rcTop.left, rcTop.top, rcTop.right, rcTop.bottom);
  DrawBottomMark(pGraphics, &pen, &brush, rcBottom.left, rcBottom.top, rcBottom.right, rcBottom.bottom);
}

void CDrawObject_Formula_Line_Null::DrawTopMark(Gdiplus::Graphics*, Gdiplus::Pen*, Gdiplus::Brush*, int, int, int,
                                                int) {}
void CDrawObject_Formula_Line_Null::DrawBottomMark(Gdiplus::Graphics*, Gdiplus::Pen*, Gdiplus::Brush*, int, int, int,
                                                   int) {}

// ---- Bars ----

int CDrawObject_Formula_Line_Top::GetObjectType() const { return 1601; }
int CDrawObject_Formula_Line_Top::GetTopMargin() const { return 100; }

void CDrawObject_Formula_Line_Top::DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush*,
                                               int l, int, int r, int b) {
  // Uses the band's lower edge, the one nearest the middle of the template; the bottom bar uses
  // its band's upper edge for the same reason.
  pGraphics->DrawLine(pPen, l, b, r, b);
}

int CDrawObject_Formula_Line_Top2::GetObjectType() const { return 1602; }

void CDrawObject_Formula_Line_Top2::DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush*,
                                                int l, int t, int r, int b) {
  // Two bars on the two edges of the box, so their distance is the inherited margin of 100 less
  // what ShrinkMarkBox takes off.
  pGraphics->DrawLine(pPen, l, t, r, t);
  pGraphics->DrawLine(pPen, l, b, r, b);
}

int CDrawObject_Formula_Line_Bottom::GetObjectType() const { return 1603; }
int CDrawObject_Formula_Line_Bottom::GetBottomMargin() const { return 100; }

void CDrawObject_Formula_Line_Bottom::DrawBottomMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen,
                                                     Gdiplus::Brush*, int l, int t, int r, int) {
  pGraphics->DrawLine(pPen, l, t, r, t);
}

int CDrawObject_Formula_Line_Bottom2::GetObjectType() const { return 1604; }

void CDrawObject_Formula_Line_Bottom2::DrawBottomMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen,
                                                      Gdiplus::Brush*, int l, int t, int r, int b) {
  pGraphics->DrawLine(pPen, l, t, r, t);
  pGraphics->DrawLine(pPen, l, b, r, b);
}

// ---- Arc ----

int CDrawObject_Formula_Line_Arc::GetObjectType() const { return 1610; }
int CDrawObject_Formula_Line_Arc::GetTopMargin() const { return 106; }

BOOL ComputeMarkArc(int l, int t, int r, int b, tagMarkArc& arc) {
  const double e = (r - l) * 0.5;  // half the chord
  const double s = b - t;          // the arc's height
  // Stops a division by zero in R for a flat box; arc is left unset, so callers must test the
  // result.
  if (s <= 0 || e <= 0) return FALSE;
  // The radius of the circle through both lower corners and the middle of the top edge. A box 80
  // wide and 20 high has e = 40 and s = 20, so R = 2000 / 40 = 50.
  const double R = (e * e + s * s) / (2 * s);
  // The angle at the circle's centre between the horizontal and an end of the arc: asin(30 / 50)
  // is about 36.87 degrees. It turns negative when the arc is higher than half its chord, and the
  // sweep then passes 180.
  const double theta = std::asin((R - s) / R) * 180.0 / 3.14159265358979323846;
  // DrawArc takes the square around the whole circle, so the corner may lie outside the box: for 0
  // to 80 it is 40 − 50 = −10.
  arc.x = (l + r) / 2 - R;
  arc.y = t;
  arc.side = 2 * R;
  // GDI+ counts angles clockwise from the right, so the arc starts at the left end, 216.87
  // degrees, and sweeps 106.26 over the top to the right end.
  arc.start = 180 + theta;
  arc.sweep = 180 - 2 * theta;
  return TRUE;
}

void CDrawObject_Formula_Line_Arc::DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush*,
                                               int l, int t, int r, int b) {
  tagMarkArc arc;
  if (!ComputeMarkArc(l, t, r, b, arc)) return;
  pGraphics->DrawArc(pPen, static_cast<Gdiplus::REAL>(arc.x), static_cast<Gdiplus::REAL>(arc.y),
                     static_cast<Gdiplus::REAL>(arc.side), static_cast<Gdiplus::REAL>(arc.side),
                     static_cast<Gdiplus::REAL>(arc.start), static_cast<Gdiplus::REAL>(arc.sweep));
}

// ---- Arrows ----

void DrawMarkArrow(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int l, int t, int r,
                   int b, BOOL bLeftHead, BOOL bRightHead) {
  // The shaft runs the full width, under the heads as well, so it looks the same whether an end
  // has a head or not.
  const int m = (t + b) / 2;
  pGraphics->DrawLine(pPen, l, m, r, m);
  const int e = (b - t) / 2;
  // Each head is as high as the box and two thirds as long as that: a box 24 high gives e = 12 and
  // f = 16. Multiplying first keeps the fraction from being cut to 1.
  const int f = e * 4 / 3;
  if (bLeftHead) {
    // The tip touches the box's edge and the base lies f further in, so heads point outwards and
    // stay within the box's width if that is at least f.
    const Gdiplus::Point head[3] = {{l, m}, {l + f, m - e}, {l + f, m + e}};
    pGraphics->FillPolygon(pBrush, head, 3, Gdiplus::FillModeAlternate);
  }
  if (bRightHead) {
    const Gdiplus::Point head[3] = {{r, m}, {r - f, m - e}, {r - f, m + e}};
    pGraphics->FillPolygon(pBrush, head, 3, Gdiplus::FillModeAlternate);
  }
}

// The margin grows from the bar's 100 to 150 to give the heads height, since DrawMarkArrow sizes
// them by the box.
#define FORMULA_TOP_ARROW_IMPL(Name, Id, Left, Right)                                                       \
  IMPLEMENT_DYNCREATE(Name, CDrawObject_Formula_Line_Top)                                                   \
  int Name::GetObjectType() const { return Id; }                                                            \
  int Name::GetTopMargin() const { return 150; }                                                            \
  void Name::DrawTopMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int l, int t, \
                         int r, int b) {                                                                    \
    DrawMarkArrow(pGraphics, pPen, pBrush, l, t, r, b, Left, Right);                                        \
  }

// The mirror of the top macro: it overrides the bottom margin and DrawBottomMark, so the top band
// stays empty.
#define FORMULA_BOTTOM_ARROW_IMPL(Name, Id, Left, Right)                                                       \
  IMPLEMENT_DYNCREATE(Name, CDrawObject_Formula_Line_Bottom)                                                   \
  int Name::GetObjectType() const { return Id; }                                                               \
  int Name::GetBottomMargin() const { return 150; }                                                            \
  void Name::DrawBottomMark(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush* pBrush, int l, int t, \
                            int r, int b) {                                                                    \
    DrawMarkArrow(pGraphics, pPen, pBrush, l, t, r, b, Left, Right);                                           \
  }

FORMULA_TOP_ARROW_IMPL(CDrawObject_Formula_Line_TopArrowL, 1621, TRUE, FALSE)
FORMULA_TOP_ARROW_IMPL(CDrawObject_Formula_Line_TopArrowR, 1622, FALSE, TRUE)
FORMULA_TOP_ARROW_IMPL(CDrawObject_Formula_Line_TopArrowLR, 1623, TRUE, TRUE)
FORMULA_BOTTOM_ARROW_IMPL(CDrawObject_Formula_Line_BottomArrowL, 1631, TRUE, FALSE)
FORMULA_BOTTOM_ARROW_IMPL(CDrawObject_Formula_Line_BottomArrowR, 1632, FALSE, TRUE)
FORMULA_BOTTOM_ARROW_IMPL(CDrawObject_Formula_Line_BottomArrowLR, 1633, TRUE, TRUE)
#undef FORMULA_TOP_ARROW_IMPL
#undef FORMULA_BOTTOM_ARROW_IMPL
