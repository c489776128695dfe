/*
 * Supplies the separators for the stacked formula signs. Each class only answers questions about
 * its slots, heads, pads and gap, and its DrawBar turns a left edge, a right edge and a height y
 * into pen strokes. The single-shaft arrows share the DrawBar of the _LR_Up class, which asks the
 * virtual head methods what to draw, so a variant changes answers and not drawing code. The
 * two-shaft arrows pass fixed heads instead, and the braces derive straight from the fraction with
 * a polyline of their own. Arrow heads are sized from the text in front of the sign, looked up
 * again at each drawing.
 */
#include "objects/formula/stackedsigns.h"

#include <algorithm>

#include "model/descriptors.h"
#include "model/paibanarea.h"
#include "platform/gdi/gdiplus.h"

// The second argument must name the same base as the class declaration in the header: it links the
// runtime class chain that IsKindOf walks.
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Equal_UpDn, CDrawObject_Formula_Fenshi)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_Up, CDrawObject_Formula_Fenshi_Equal_UpDn)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_R_Up, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_R_Dn, CDrawObject_Formula_Fenshi_Arrow_R_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_R_UpDn, CDrawObject_Formula_Fenshi_Arrow_R_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_L_Up, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_L_Dn, CDrawObject_Formula_Fenshi_Arrow_L_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_L_UpDn, CDrawObject_Formula_Fenshi_Arrow_L_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_Dn, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_UpDn, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1, CDrawObject_Formula_Fenshi_Arrow_LR_Up)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Arrow_LR_UpDn2, CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_ShangHuaKuoHao, CDrawObject_Formula_Fenshi)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_XiaHuaKuoHao, CDrawObject_Formula_Fenshi)

namespace {

void Triangle(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int x0, int y0, int x1, int y1, int x2, int y2) {
  // DrawLines leaves a polyline open, so the first point is repeated to close the outline. The
  // inside is not filled.
  const Gdiplus::Point pts[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x0, y0}};
  pGraphics->DrawLines(pPen, pts, 4);
}

}  // namespace

// ---- Equals ----

int CDrawObject_Formula_Fenshi_Equal_UpDn::GetObjectType() const { return 1090; }
// The arrow classes inherit both small slots and the 423 pads from here; the braces do not derive
// from this class and give their own.
BOOL CDrawObject_Formula_Fenshi_Equal_UpDn::IsUpperSmall() const { return TRUE; }
BOOL CDrawObject_Formula_Fenshi_Equal_UpDn::IsLowerSmall() const { return TRUE; }
int CDrawObject_Formula_Fenshi_Equal_UpDn::GetLeftPad() const { return 423; }
int CDrawObject_Formula_Fenshi_Equal_UpDn::GetRightPad() const { return 423; }

void CDrawObject_Formula_Fenshi_Equal_UpDn::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen,
                                                    Gdiplus::Brush*, int nLeft, int nRight, int y) {
  const int e = std::max(1, ToPixels(GetBarGap()) / 6);
  pGraphics->DrawLine(pPen, nLeft, y - e, nRight, y - e);
  pGraphics->DrawLine(pPen, nLeft, y + e, nRight, y + e);
}

int CDrawObject_Formula_Fenshi_Equal_UpDn::GetTextFontHeight() const {
  const CDrawObject* pArea = GetParentArea();
  int nFont = DEFAULT_CONTEXT_FONT_HEIGHT;
  // Without a parent area, or with one of another type, the default height stands.
  if (const CPaibanArea* p = dynamic_cast<const CPaibanArea*>(pArea)) {
    // With a position of 0 or less there is no text in front, the loop does not run and the
    // default stands.
    const int nPos = p->FindObjectPosition(this);
    // The font of the text before the placeholder.
    for (int i = nPos - 1; i >= 0; --i) {
      const WORD w = p->GetCharAttribute(i);
      // Values from ATTR_TRAIL_BYTE upwards are not font indexes, so the search moves on to the
      // character before.
      if (w >= ATTR_TRAIL_BYTE) continue;
      const CDrawObject* pEngine = FindHostEngine();
      const CFontDescr* pFont = pEngine != nullptr ? pEngine->GetFontDescr(w) : nullptr;
      // The size is in twips: 240 (12 pt) becomes about 423. The nearest usable character settles
      // the result, because the loop ends here even when no engine or font was found, and then the
      // default is returned.
      if (pFont != nullptr) nFont = TwipsToHimetric(pFont->m_nSize);
      break;
    }
  }
  return nFont;
}

// The barb flags apply to both heads of the shaft; signs whose heads differ call this once per
// shaft. All values are pixels with y growing downwards, so y - h is the upper side.
void CDrawObject_Formula_Fenshi_Equal_UpDn::DrawArrowLine(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int nLeft,
                                                          int nRight, int y, BOOL bLeftHead, BOOL bRightHead,
                                                          BOOL bUpperBarb, BOOL bLowerBarb, int f) const {
  pGraphics->DrawLine(pPen, nLeft, y, nRight, y);
  // The base point on the shaft lies closer to the tip than the outer corner does, which sweeps
  // the back edge of the head. With f = 12, g is 8 and h is 6, so an upper left barb joins (nLeft,
  // y), (nLeft + 8, y) and (nLeft + 12, y - 6).
  const int g = f * 2 / 3;
  const int h = f / 2;
  if (bLeftHead) {
    if (bUpperBarb) Triangle(pGraphics, pPen, nLeft, y, nLeft + g, y, nLeft + f, y - h);
    if (bLowerBarb) Triangle(pGraphics, pPen, nLeft, y, nLeft + g, y, nLeft + f, y + h);
  }
  // Mirror image of the left head: the tip is at nRight and the offsets run back along the shaft.
  if (bRightHead) {
    if (bUpperBarb) Triangle(pGraphics, pPen, nRight, y, nRight - g, y, nRight - f, y - h);
    if (bLowerBarb) Triangle(pGraphics, pPen, nRight, y, nRight - g, y, nRight - f, y + h);
  }
}

// ---- Arrows ----

int CDrawObject_Formula_Fenshi_Arrow_LR_Up::GetObjectType() const { return 1087; }
// Only the lower slot is switched off here; the upper one is left to the base class. Descendants
// with text below must switch it on again.
BOOL CDrawObject_Formula_Fenshi_Arrow_LR_Up::HasLowerSlot() const { return FALSE; }
BOOL CDrawObject_Formula_Fenshi_Arrow_LR_Up::HasLeftHead() const { return TRUE; }
BOOL CDrawObject_Formula_Fenshi_Arrow_LR_Up::HasRightHead() const { return TRUE; }

int CDrawObject_Formula_Fenshi_Arrow_LR_Up::GetArrowHeadLength() const {
  // With the default font height of 423 the head is 141 units long. The value is not yet in
  // pixels; each DrawBar converts it.
  return GetTextFontHeight() / 3;
}

void CDrawObject_Formula_Fenshi_Arrow_LR_Up::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen,
                                                     Gdiplus::Brush*, int nLeft, int nRight, int y) {
  // The heads come from virtual calls, so the variants made by FORMULA_ARROW_IMPL need no DrawBar.
  // Both barbs are requested, giving full heads.
  DrawArrowLine(pGraphics, pPen, nLeft, nRight, y, HasLeftHead(), HasRightHead(), TRUE, TRUE, ToPixels(GetArrowHeadLength()));
}

// Each variant states all four answers, since inherited ones may be wrong for it: _R_Dn derives
// from _R_Up, which has an upper slot and no lower one.
#define FORMULA_ARROW_IMPL(Name, Id, Upper, Lower, Left, Right)      \
  int Name::GetObjectType() const { return Id; }                    \
  BOOL Name::HasUpperSlot() const { return Upper; }                 \
  BOOL Name::HasLowerSlot() const { return Lower; }                 \
  BOOL Name::HasLeftHead() const { return Left; }                   \
  BOOL Name::HasRightHead() const { return Right; }

// The flags are, in order, upper slot, lower slot, left head, right head. This entry therefore has
// text above only and a head at the right end.
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_R_Up, 1081, TRUE, FALSE, FALSE, TRUE)
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_R_Dn, 1082, FALSE, TRUE, FALSE, TRUE)
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_R_UpDn, 1083, TRUE, TRUE, FALSE, TRUE)
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_L_Up, 1084, TRUE, FALSE, TRUE, FALSE)
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_L_Dn, 1085, FALSE, TRUE, TRUE, FALSE)
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_L_UpDn, 1086, TRUE, TRUE, TRUE, FALSE)
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_LR_Dn, 1088, FALSE, TRUE, TRUE, TRUE)
FORMULA_ARROW_IMPL(CDrawObject_Formula_Fenshi_Arrow_LR_UpDn, 1089, TRUE, TRUE, TRUE, TRUE)
#undef FORMULA_ARROW_IMPL

int CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1::GetObjectType() const { return 1091; }
// Switches the lower slot back on after _LR_Up turned it off; _UpDn2 inherits this.
BOOL CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1::HasLowerSlot() const { return TRUE; }

void CDrawObject_Formula_Fenshi_Arrow_LR_UpDn1::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen,
                                                        Gdiplus::Brush*, int nLeft, int nRight, int y) {
  // Uses a fixed 150 instead of GetBarGap(). If that is 18 pixels, e is 3 and the shafts lie 6
  // pixels apart.
  const int e = std::max(1, ToPixels(150) / 6);
  // The upper shaft has only its upper barb and the lower shaft only its lower one, so the space
  // between them stays free.
  DrawArrowLine(pGraphics, pPen, nLeft, nRight, y - e, FALSE, TRUE, TRUE, FALSE, ToPixels(GetArrowHeadLength()));
  DrawArrowLine(pGraphics, pPen, nLeft, nRight, y + e, TRUE, FALSE, FALSE, TRUE, ToPixels(GetArrowHeadLength()));
}

int CDrawObject_Formula_Fenshi_Arrow_LR_UpDn2::GetObjectType() const { return 1092; }

void CDrawObject_Formula_Fenshi_Arrow_LR_UpDn2::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen,
                                                        Gdiplus::Brush*, int nLeft, int nRight, int y) {
  // The minimum is 2 here, not 1, which leaves at least 4 pixels between shafts that also have
  // barbs on their inner sides.
  const int e = std::max(2, ToPixels(150) / 6);
  // The inner barbs enter the gap at opposite ends, this one at the right and the next at the
  // left, so they stay clear of each other unless the shafts are short.
  DrawArrowLine(pGraphics, pPen, nLeft, nRight, y - e, FALSE, TRUE, TRUE, TRUE, ToPixels(GetArrowHeadLength()));
  DrawArrowLine(pGraphics, pPen, nLeft, nRight, y + e, TRUE, FALSE, TRUE, TRUE, ToPixels(GetArrowHeadLength()));
}

// ---- Braces ----

namespace {

// Seven points: ends turned away from the tip, the tip (nTip -1 up, +1 down) in the middle.
void DrawBrace(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, int e, int nLeft, int nRight, int y, int nTip) {
  // The points run from left to right only if the width is at least 4e. For 0 to 100 with y = 50,
  // e = 5 and nTip = -1 they are (0,55), (5,50), (45,50), (50,45), (55,50), (95,50), (100,55).
  const int m = (nLeft + nRight) / 2;
  const Gdiplus::Point pts[7] = {{nLeft, y - nTip * e}, {nLeft + e, y},     {m - e, y},          {m, y + nTip * e},
                                 {m + e, y},            {nRight - e, y},    {nRight, y - nTip * e}};
  pGraphics->DrawLines(pPen, pts, 7);
}

}  // namespace

// The baseline is the upper slot's height plus half the gap: 400 gives 550, and a missing upper
// slot counts as 0 and gives 150. pKind may be null. DrawBar passes a third of the gap as e, and
// as the brace reaches e to either side of y, it covers about 200 of the 300 units.
#define FORMULA_BRACE_IMPL(Name, Id, UpperSmall, LowerSmall, Tip)                                                   \
  int Name::GetObjectType() const { return Id; }                                                                    \
  BOOL Name::IsUpperSmall() const { return UpperSmall; }                                                            \
  BOOL Name::IsLowerSmall() const { return LowerSmall; }                                                            \
  BOOL Name::IsUpperOneLine() const { return FALSE; }                                                               \
  BOOL Name::IsLowerOneLine() const { return FALSE; }                                                               \
  int Name::GetBarGap() const { return 300; }                                                                       \
  int Name::GetLeftPad() const { return 211; }                                                                      \
  int Name::GetRightPad() const { return 211; }                                                                     \
  int Name::GetBaseline(int* pKind) const {                                                                         \
    if (pKind != nullptr) *pKind = 3;                                                                               \
    const CPaibanArea* pUpper = GetUpperSlot();                                                                     \
    return (pUpper != nullptr ? pUpper->m_nHeight : 0) + GetBarGap() / 2;                                           \
  }                                                                                                                 \
  void Name::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush*, int nLeft, int nRight, int y) { \
    DrawBrace(pGraphics, pPen, ToPixels(GetBarGap() / 3), nLeft, nRight, y, Tip);                                   \
  }

// The small slot and the tip sign belong together: the tip points at the small label, so changing
// one means changing the other.
FORMULA_BRACE_IMPL(CDrawObject_Formula_ShangHuaKuoHao, 1098, TRUE, FALSE, -1)
FORMULA_BRACE_IMPL(CDrawObject_Formula_XiaHuaKuoHao, 1099, FALSE, TRUE, 1)
#undef FORMULA_BRACE_IMPL
