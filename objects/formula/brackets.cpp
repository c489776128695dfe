/*
 * Draws the formula templates that enclose one slot in delimiters or a frame, and the bra-ket of
 * two slots. The shared Draw lets the base class draw first, then turns the side margins into
 * pixel boxes and hands them to the virtual DrawBrackets. The brackets go on to DrawBracketShape
 * with the shapes that GetLeftSide and GetRightSide answer, while the frames stroke their edges
 * directly. Since the boxes come from the virtual margins, a class that changes a margin also
 * changes the width of its delimiter. The bra-ket draws through the fraction's DrawBar instead.
 */
#include "objects/formula/brackets.h"

#include <algorithm>

#include "model/paibanarea.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_Blanket_Null, CDrawObject_Formula_OneArea)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Blanket_Yuan, CDrawObject_Formula_Blanket_Null)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Blanket_Shu, CDrawObject_Formula_Blanket_Yuan)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Blanket_ZheShuZhe, CDrawObject_Formula_Fenshi_Xie2)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Frame, CDrawObject_Formula_Blanket_Null)

// ---- Delimiter shapes ----

void DrawBracketShape(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const tagBracketSide& side, int l, int t,
                      int r, int b) {
  // The middle height, where the tip of a curly brace or of an angle lies.
  const int m = (t + b) / 2;
  const bool L = side.bLeftForm;
  // Strokes an open polyline: the points are joined in the order given and the last is not joined
  // back to the first.
  auto lines = [&](std::initializer_list<Gdiplus::Point> pts) {
    pGraphics->DrawLines(pPen, pts.begin(), static_cast<INT>(pts.size()));
  };
  switch (side.nShape) {
    case EBracketShape::None:
      break;
    case EBracketShape::Paren: {
      // Quarter arcs joined by a straight stroke; the radius never exceeds half the height.
      const int h = b - t;
      int rad = r - l;
      // A box wider than half its height shrinks from its outer side, so the ends of the arcs stay
      // next to the slot. With l 0, r 40 and a height of 60, rad drops from 40 to 30 and the left
      // form moves l to 10.
      if (rad > h / 2) {
        rad = h / 2;
        if (L)
          l = r - rad;
        else
          r = l + rad;
      }
      // A box without width, or less than two pixels high, leaves no radius for the arcs, so a
      // plain vertical stroke on the outer side stands in for them.
      if (rad <= 0) {
        lines({{L ? l : r, t}, {L ? l : r, b}});
        break;
      }
      // GDI+ angles run clockwise from the positive x axis: 180 with a sweep of 90 is the upper
      // left quarter, 90 with a sweep of 90 the lower left one.
      if (L) {
        pGraphics->DrawArc(pPen, l, t, 2 * rad, 2 * rad, 180.0f, 90.0f);
        // The stroke runs one pixel past the start of the lower arc, so that the two overlap.
        pGraphics->DrawLine(pPen, l, t + rad, l, b - rad + 1);
        pGraphics->DrawArc(pPen, l, b - 2 * rad, 2 * rad, 2 * rad, 90.0f, 90.0f);
      } else {
        // Only the right half of the circle is wanted, so its box starts rad to the left of l.
        // Whether or not the radius was cut, r equals l + rad here, which puts the arc's right
        // edge on the stroke.
        pGraphics->DrawArc(pPen, l - rad, b - 2 * rad, 2 * rad, 2 * rad, 0.0f, 90.0f);
        pGraphics->DrawLine(pPen, r, b - rad + 1, r, t + rad);
        pGraphics->DrawArc(pPen, l - rad, t, 2 * rad, 2 * rad, 270.0f, 90.0f);
      }
      break;
    }
    case EBracketShape::Square:
      if (L)
        lines({{r, t}, {l, t}, {l, b}, {r, b}});
      else
        lines({{l, t}, {r, t}, {r, b}, {l, b}});
      break;
    case EBracketShape::Curly: {
      // The brace is a spine at cx with slanted ends and a tip, all e pixels deep. The left form
      // in a box from (0, 0) to (20, 100) has e 10 and runs (20,0), (10,10), (10,40), (0,50),
      // (10,60), (10,90), (20,100).
      const int e = (r - l) / 2;
      const int cx = (l + r) / 2;
      const int o = L ? e : -e;  // the ends turn towards the slot
      lines({{cx + o, t}, {cx, t + e}, {cx, m - e}, {cx - o, m}, {cx, m + e}, {cx, b - e}, {cx + o, b}});
      break;
    }
    case EBracketShape::Angle:
      if (L)
        lines({{r, t}, {l, m}, {r, b}});
      else
        lines({{l, t}, {r, m}, {l, b}});
      break;
    case EBracketShape::Bar: {
      const int cx = (l + r) / 2;
      pGraphics->DrawLine(pPen, cx, t, cx, b);
      break;
    }
    case EBracketShape::DoubleBar: {
      // The bars stand at one and three quarters of the box: for l 100 and r 140 at 75 + 35 = 110
      // and 25 + 105 = 130.
      const int x1 = l * 3 / 4 + r / 4;
      const int x2 = l / 4 + r * 3 / 4;
      pGraphics->DrawLine(pPen, x1, t, x1, b);
      pGraphics->DrawLine(pPen, x2, t, x2, b);
      break;
    }
    case EBracketShape::Floor:
      if (L)
        lines({{l, t}, {l, b}, {r, b}});
      else
        lines({{r, t}, {r, b}, {l, b}});
      break;
    case EBracketShape::Ceiling:
      if (L)
        lines({{r, t}, {l, t}, {l, b}});
      else
        lines({{l, t}, {r, t}, {r, b}});
      break;
  }
}

// ---- No delimiter ----

int CDrawObject_Formula_Blanket_Null::GetObjectType() const { return 1201; }
BOOL CDrawObject_Formula_Blanket_Null::UsesCharSlot() const { return FALSE; }
int CDrawObject_Formula_Blanket_Null::GetLeftMargin() const { return 60; }
int CDrawObject_Formula_Blanket_Null::GetRightMargin() const { return 60; }
int CDrawObject_Formula_Blanket_Null::GetTopMargin() const { return 60; }
int CDrawObject_Formula_Blanket_Null::GetBottomMargin() const { return 60; }

// The box of each side is as wide as its margin, less two pixels at either end so that the stroke
// keeps off the slot and the template's edge. A margin of 0 therefore gives a box whose left lies
// beyond its right, which an override of DrawBrackets has to skip.
void CDrawObject_Formula_Blanket_Null::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  CRect rc;
  GetRect(rc);
  Gdiplus::Pen pen(Gdiplus::Color{m_crColor}, static_cast<Gdiplus::REAL>(GlyphPenWidth(25)));
  const CPoint a = DocToCanvas(rc.left, rc.top);
  const CPoint b = DocToCanvas(rc.left + GetLeftMargin(), rc.bottom);
  const CPoint c = DocToCanvas(rc.right - GetRightMargin(), rc.top);
  const CPoint d = DocToCanvas(rc.right, rc.bottom);
  DrawBrackets(pGraphics, &pen, a.y + 1, b.y, a.x + 2, b.x - 2, c.x + 2, d.x - 2);
}

void CDrawObject_Formula_Blanket_Null::DrawBrackets(Gdiplus::Graphics*, Gdiplus::Pen*, int, int, int, int, int, int) {}

// ---- Brackets ----

int CDrawObject_Formula_Blanket_Yuan::GetObjectType() const { return 1202; }

// A font height of 600 gives 300, one of 400 gives 200 and is raised to 211. Without a slot the
// height counts as 0, so the minimum applies.
int CDrawObject_Formula_Blanket_Yuan::WideMargin() const {
  const CPaibanArea* pSlot = GetSlot(0);
  const int nFont = pSlot != nullptr ? pSlot->GetContextFontHeight() : 0;
  return std::max(211, nFont / 2);
}

// The margin follows from the shape, so a subclass that names None for a side gives up the room
// there without overriding the margin as well.
int CDrawObject_Formula_Blanket_Yuan::GetLeftMargin() const {
  return GetLeftSide().nShape == EBracketShape::None ? 0 : WideMargin();
}

int CDrawObject_Formula_Blanket_Yuan::GetRightMargin() const {
  return GetRightSide().nShape == EBracketShape::None ? 0 : WideMargin();
}

tagBracketSide CDrawObject_Formula_Blanket_Yuan::GetLeftSide() const { return {EBracketShape::Paren, true}; }
tagBracketSide CDrawObject_Formula_Blanket_Yuan::GetRightSide() const { return {EBracketShape::Paren, false}; }

// The margins serve as the test for a delimiter: a side of margin 0 has an inverted box and must
// not reach DrawBracketShape.
void CDrawObject_Formula_Blanket_Yuan::DrawBrackets(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int nTop,
                                                    int nBottom, int nLeftL, int nLeftR, int nRightL, int nRightR) {
  if (GetLeftMargin() > 0) DrawBracketShape(pGraphics, pPen, GetLeftSide(), nLeftL, nTop, nLeftR, nBottom);
  if (GetRightMargin() > 0) DrawBracketShape(pGraphics, pPen, GetRightSide(), nRightL, nTop, nRightR, nBottom);
}

// Defines the members that FORMULA_BRACKET_CLASS declares in the header; a new bracket needs an
// entry in both lists. Margins and drawing are inherited from the parentheses and follow from the
// two sides named here.
#define FORMULA_BRACKET_IMPL(Name, Id, LeftShape, LeftForm, RightShape, RightForm)                       \
  IMPLEMENT_DYNCREATE(Name, CDrawObject_Formula_Blanket_Yuan)                                             \
  int Name::GetObjectType() const { return Id; }                                                          \
  tagBracketSide Name::GetLeftSide() const { return {EBracketShape::LeftShape, LeftForm}; }               \
  tagBracketSide Name::GetRightSide() const { return {EBracketShape::RightShape, RightForm}; }

// The form flag is independent of the side it stands on: 1210 puts the closing square bracket on
// the left and the opening one on the right, and 1227 uses the opening one twice. Beside None the
// flag has no effect.
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_Fang, 1203, Square, true, Square, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_Hua, 1204, Curly, true, Curly, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_Zhe, 1205, Angle, true, Angle, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_Shu2, 1207, DoubleBar, true, DoubleBar, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangXia, 1208, Floor, true, Floor, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangShang, 1209, Ceiling, true, Ceiling, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangFan, 1210, Square, false, Square, true)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangYuan, 1211, Square, true, Paren, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_YuanFang, 1212, Paren, true, Square, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_YuanLeft, 1213, Paren, true, None, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_YuanRight, 1214, None, true, Paren, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangLeft, 1215, Square, true, None, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangRight, 1216, None, true, Square, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_HuaLeft, 1217, Curly, true, None, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_HuaRight, 1218, None, true, Curly, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_ZheLeft, 1219, Angle, true, None, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_ZheRight, 1220, None, true, Angle, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_ShuLeft, 1221, Bar, true, None, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_ShuRight, 1222, None, true, Bar, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_Shu2Left, 1223, DoubleBar, true, None, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_Shu2Right, 1224, None, true, DoubleBar, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_ShuZhe, 1225, Bar, true, Angle, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_ZheShu, 1226, Angle, true, Bar, false)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangLeft2, 1227, Square, true, Square, true)
FORMULA_BRACKET_IMPL(CDrawObject_Formula_Blanket_FangRight2, 1228, Square, false, Square, false)
#undef FORMULA_BRACKET_IMPL

int CDrawObject_Formula_Blanket_Shu::GetObjectType() const { return 1206; }
tagBracketSide CDrawObject_Formula_Blanket_Shu::GetLeftSide() const { return {EBracketShape::Bar, true}; }
tagBracketSide CDrawObject_Formula_Blanket_Shu::GetRightSide() const { return {EBracketShape::Bar, false}; }

// Does not ask for the shape, so both sides keep their room: a font height of 500 gives 125, one
// of 400 or less gives 105.
int CDrawObject_Formula_Blanket_Shu::GetLeftMargin() const {
  const CPaibanArea* pSlot = GetSlot(0);
  return std::max(105, (pSlot != nullptr ? pSlot->GetContextFontHeight() : 0) / 4);
}

int CDrawObject_Formula_Blanket_Shu::GetRightMargin() const { return GetLeftMargin(); }

// ---- Bra-ket ----

int CDrawObject_Formula_Blanket_ZheShuZhe::GetObjectType() const { return 1229; }
BOOL CDrawObject_Formula_Blanket_ZheShuZhe::IsUpperOneLine() const { return FALSE; }
BOOL CDrawObject_Formula_Blanket_ZheShuZhe::IsLowerOneLine() const { return FALSE; }

// The cap of 211 is an upper limit here, unlike the minimum in WideMargin, and the smaller slot
// decides: font heights of 300 and 500 give 150. Both pads answer the same value, so the angle
// brackets get as much room as the bar.
int CDrawObject_Formula_Blanket_ZheShuZhe::GetBarGap() const {
  int m = 211;
  for (int i = 0; i < 2; ++i)
    if (const CPaibanArea* p = GetSlot(i)) m = std::min(m, p->GetContextFontHeight() / 2);
  return m;
}

int CDrawObject_Formula_Blanket_ZheShuZhe::GetLeftPad() const { return GetBarGap(); }
int CDrawObject_Formula_Blanket_ZheShuZhe::GetRightPad() const { return GetBarGap(); }

// Takes its positions from the slots and the template's rectangle, so the brush and the
// coordinates passed in go unused. Each angle bracket is as high as its own slot, while the bar
// spans the whole template.
void CDrawObject_Formula_Blanket_ZheShuZhe::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen,
                                                    Gdiplus::Brush*, int, int, int) {
  const CPaibanArea* p0 = GetSlot(0);
  const CPaibanArea* p1 = GetSlot(1);
  if (p0 == nullptr || p1 == nullptr) return;
  CRect rc;
  CRect r0;
  CRect r1;
  GetRect(rc);
  p0->GetRect(r0);
  p1->GetRect(r1);
  const CPoint R0 = DocToCanvas(rc.left, rc.top);
  const CPoint R1 = DocToCanvas(rc.right, rc.bottom);
  const CPoint a0 = DocToCanvas(r0.left, r0.top);
  const CPoint a1 = DocToCanvas(r0.right, r0.bottom);
  const CPoint b0 = DocToCanvas(r1.left, r1.top);
  const CPoint b1 = DocToCanvas(r1.right, r1.bottom);
  // The tip lies a third of the way from the template's edge to the slot: with the edge at 90 and
  // the slot at 120 it is at 60 + 40 = 100. Its height is the middle of that slot, so slots of
  // unequal height have tips at different levels.
  const Gdiplus::Point left[3] = {{a0.x, a0.y}, {(2 * R0.x) / 3 + a0.x / 3, (a0.y + a1.y) / 2}, {a0.x, a1.y}};
  const Gdiplus::Point right[3] = {{b1.x, b0.y}, {(2 * R1.x) / 3 + b1.x / 3, (b0.y + b1.y) / 2}, {b1.x, b1.y}};
  pGraphics->DrawLines(pPen, left, 3);
  pGraphics->DrawLines(pPen, right, 3);
  const int xBar = (a1.x + b0.x) / 2;
  pGraphics->DrawLine(pPen, xBar, R0.y, xBar, R1.y);
}

// ---- Frames ----

int CDrawObject_Formula_Frame::GetObjectType() const { return 1250; }
int CDrawObject_Formula_Frame::GetLeftMargin() const { return 100; }
int CDrawObject_Formula_Frame::GetRightMargin() const { return 100; }
int CDrawObject_Formula_Frame::GetTopMargin() const { return 100; }
int CDrawObject_Formula_Frame::GetBottomMargin() const { return 100; }
BOOL CDrawObject_Formula_Frame::HasLeftEdge() const { return TRUE; }
BOOL CDrawObject_Formula_Frame::HasTopEdge() const { return TRUE; }
BOOL CDrawObject_Formula_Frame::HasRightEdge() const { return TRUE; }
BOOL CDrawObject_Formula_Frame::HasBottomEdge() const { return TRUE; }

// Uses only the outermost x of the two boxes, so the lines run near the template's edge and the
// margins remain as space around the slot. Top and bottom lines span both boxes and the slot
// between them.
void CDrawObject_Formula_Frame::DrawBrackets(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int nTop, int nBottom,
                                             int nLeftL, int, int, int nRightR) {
  if (HasLeftEdge()) pGraphics->DrawLine(pPen, nLeftL, nTop, nLeftL, nBottom);
  if (HasRightEdge()) pGraphics->DrawLine(pPen, nRightR, nTop, nRightR, nBottom);
  if (HasTopEdge()) pGraphics->DrawLine(pPen, nLeftL, nTop, nRightR, nTop);
  if (HasBottomEdge()) pGraphics->DrawLine(pPen, nLeftL, nBottom, nRightR, nBottom);
}

// The edge arguments go clockwise from the left: left, top, right, bottom. The class itself is
// declared by FORMULA_FRAME_CLASS in the header.
#define FORMULA_FRAME_IMPL(Name, Id, Left, Top, Right, Bottom) \
  IMPLEMENT_DYNCREATE(Name, CDrawObject_Formula_Frame)         \
  int Name::GetObjectType() const { return Id; }               \
  BOOL Name::HasLeftEdge() const { return Left; }              \
  BOOL Name::HasTopEdge() const { return Top; }                \
  BOOL Name::HasRightEdge() const { return Right; }            \
  BOOL Name::HasBottomEdge() const { return Bottom; }

FORMULA_FRAME_IMPL(CDrawObject_Formula_Frame_LT, 1251, TRUE, TRUE, FALSE, FALSE)
FORMULA_FRAME_IMPL(CDrawObject_Formula_Frame_RT, 1252, FALSE, TRUE, TRUE, FALSE)
FORMULA_FRAME_IMPL(CDrawObject_Formula_Frame_LB, 1253, TRUE, FALSE, FALSE, TRUE)
FORMULA_FRAME_IMPL(CDrawObject_Formula_Frame_RB, 1254, FALSE, FALSE, TRUE, TRUE)
#undef FORMULA_FRAME_IMPL
