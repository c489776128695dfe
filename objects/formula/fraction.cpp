/*
 * Builds, measures, places and draws fractions of an upper and a lower slot, either stacked around
 * a bar, set diagonally, or side by side with a slash. The stacked kind asks small virtual queries
 * for slot presence, size, pads and gap, so the other kinds override those answers and reuse its
 * slot creation and its Draw, which ends in the DrawBar hook. The gap is not stored: measuring,
 * placing and drawing each ask GetBarGap again, so they agree only while the state it reads is the
 * same.
 */
#include "objects/formula/fraction.h"

#include <algorithm>

#include "model/paibanarea.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Small, CDrawObject_Formula_Fenshi)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Xie, CDrawObject_Formula_Fenshi)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Xie_Small, CDrawObject_Formula_Fenshi_Xie)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Fenshi_Xie2, CDrawObject_Formula_Fenshi_Xie)

namespace {

// Twips: without a given size the slots start at 240, which is 12 points.
int FractionSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }
// A missing slot counts as 0 here and in Width, so the size formulas need no separate case for it.
int Height(const CPaibanArea* p) { return p != nullptr ? p->m_nHeight : 0; }
int Width(const CPaibanArea* p) { return p != nullptr ? p->m_nWidth : 0; }

}  // namespace

// ---- Stacked fraction ----

int CDrawObject_Formula_Fenshi::GetObjectType() const { return 1001; }
// Set-up, lookup and validation all ask these two, so a kind that answers FALSE for one loses that
// slot consistently in all three.
BOOL CDrawObject_Formula_Fenshi::HasUpperSlot() const { return TRUE; }
BOOL CDrawObject_Formula_Fenshi::HasLowerSlot() const { return TRUE; }
BOOL CDrawObject_Formula_Fenshi::IsUpperSmall() const { return FALSE; }
BOOL CDrawObject_Formula_Fenshi::IsLowerSmall() const { return FALSE; }
BOOL CDrawObject_Formula_Fenshi::IsUpperOneLine() const { return TRUE; }
BOOL CDrawObject_Formula_Fenshi::IsLowerOneLine() const { return TRUE; }
// Gap and pads are in 0.01 mm: 1.5 mm between the slots and 1.4 mm on either side.
int CDrawObject_Formula_Fenshi::GetBarGap() const { return 150; }
int CDrawObject_Formula_Fenshi::GetLeftPad() const { return 140; }
int CDrawObject_Formula_Fenshi::GetRightPad() const { return 140; }

CPaibanArea* CDrawObject_Formula_Fenshi::GetUpperSlot() const { return HasUpperSlot() ? GetSlot(0) : nullptr; }
// Without an upper slot the lower one is the first in the array, so its index is 0 instead of 1.
CPaibanArea* CDrawObject_Formula_Fenshi::GetLowerSlot() const {
  return HasLowerSlot() ? GetSlot(HasUpperSlot() ? 1 : 0) : nullptr;
}

// Checks the slots in the order InitStacked appends them. nExpected is both the index to look at
// next and the number accepted so far, so the final comparison also refuses surplus slots.
BOOL CDrawObject_Formula_Fenshi::HasValidSlots() const {
  int nExpected = 0;
  if (HasUpperSlot()) {
    if (IsUpperOneLine() ? !IsCharSlot(nExpected) : !IsLineSlot(nExpected)) return FALSE;
    ++nExpected;
  }
  if (HasLowerSlot()) {
    if (IsLowerOneLine() ? !IsCharSlot(nExpected) : !IsLineSlot(nExpected)) return FALSE;
    ++nExpected;
  }
  return GetSlotCount() == nExpected;
}

void CDrawObject_Formula_Fenshi::InitStacked(int nSize) {
  m_nWidth = 0;
  m_nHeight = 0;
  if (HasUpperSlot()) {
    // A small slot gets three fifths of the size, 144 twips for 240. The upper slot has to be
    // appended before the lower one because GetUpperSlot and GetLowerSlot find them by position.
    CPaibanArea* p = AddSlot(IsUpperOneLine(), IsUpperSmall() ? nSize * 3 / 5 : nSize);
    m_nWidth += p->m_nWidth;
    m_nHeight += p->m_nHeight;
  }
  if (HasLowerSlot()) {
    CPaibanArea* p = AddSlot(IsLowerOneLine(), IsLowerSmall() ? nSize * 3 / 5 : nSize);
    m_nWidth = std::max<LONG>(m_nWidth, p->m_nWidth);
    m_nHeight += p->m_nHeight;
  }
  m_nWidth += GetLeftPad() + GetRightPad();
  m_nHeight += GetBarGap();
}

BOOL CDrawObject_Formula_Fenshi::InitAfterInsert(const int* pFontSize) {
  InitStacked(FractionSizeOf(pFontSize));
  return TRUE;
}

int CDrawObject_Formula_Fenshi::Remeasure() {
  const CPaibanArea* pUpper = GetUpperSlot();
  const CPaibanArea* pLower = GetLowerSlot();
  const LONG nWidth = std::max(Width(pUpper), Width(pLower)) + GetLeftPad() + GetRightPad();
  const LONG nHeight = GetBarGap() + Height(pUpper) + Height(pLower);
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Fenshi::LayoutChildren() {
  CPaibanArea* pUpper = GetUpperSlot();
  CPaibanArea* pLower = GetLowerSlot();
  // Centres the slots between the pads rather than in the whole width. Equal pads give 0; pads of
  // 200 and 100 move both slots right by 50.
  const int nShift = (GetLeftPad() - GetRightPad()) / 2;
  if (pUpper != nullptr) {
    // The width is raised before placing because the centring offset is computed from it.
    RaiseMinimumWidth(pUpper, 2);
    PlaceSlot(pUpper, nShift + (m_nWidth - pUpper->m_nWidth) / 2, 0);
  }
  if (pLower != nullptr) {
    RaiseMinimumWidth(pLower, 2);
    PlaceSlot(pLower, nShift + (m_nWidth - pLower->m_nWidth) / 2, Height(pUpper) + GetBarGap());
  }
}

// The middle of the gap, which is also where Draw puts the bar: an upper slot 500 high gives 500 +
// 75 = 575.
int CDrawObject_Formula_Fenshi::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 1;
  return Height(GetUpperSlot()) + GetBarGap() / 2;
}

void CDrawObject_Formula_Fenshi::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  CRect rc;
  GetRect(rc);
  const int y = rc.top + GetBaseline(nullptr);
  // The bar runs into the pads: with pads of 140 it starts 35 inside each edge and so reaches 105
  // past the widest slot.
  const CPoint a = DocToCanvas(rc.left + GetLeftPad() / 4, y);
  const CPoint b = DocToCanvas(rc.right - GetRightPad() / 4, y);
  Gdiplus::Pen pen(Gdiplus::Color{m_crColor}, static_cast<Gdiplus::REAL>(GlyphPenWidth(25)));
  Gdiplus::SolidBrush brush{Gdiplus::Color(m_crColor)};
  DrawBar(pGraphics, &pen, &brush, a.x, b.x, a.y);
}

void CDrawObject_Formula_Fenshi::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush*,
                                         int nLeft, int nRight, int y) {
  pGraphics->DrawLine(pPen, nLeft, y, nRight, y);
}

// ---- Small stacked fraction ----

int CDrawObject_Formula_Fenshi_Small::GetObjectType() const { return 1002; }
BOOL CDrawObject_Formula_Fenshi_Small::IsUpperSmall() const { return TRUE; }
BOOL CDrawObject_Formula_Fenshi_Small::IsLowerSmall() const { return TRUE; }

// ---- Diagonal fraction ----

int CDrawObject_Formula_Fenshi_Xie::GetObjectType() const { return 1003; }
int CDrawObject_Formula_Fenshi_Xie::GetLeftPad() const { return 0; }
int CDrawObject_Formula_Fenshi_Xie::GetRightPad() const { return 0; }

BOOL CDrawObject_Formula_Fenshi_Xie::InitAfterInsert(const int* pFontSize) {
  InitStacked(FractionSizeOf(pFontSize));
  // InitStacked leaves the stacked size, with the wider slot as width. Remeasure replaces it with
  // the diagonal one and also places the slots.
  Remeasure();
  return TRUE;
}

int CDrawObject_Formula_Fenshi_Xie::Remeasure() {
  const CPaibanArea* pUpper = GetUpperSlot();
  const CPaibanArea* pLower = GetLowerSlot();
  const int g = GetBarGap();
  // Both directions add up. Slots of 400 x 500 and 300 x 500 with a gap of 150 give 850 x 1150,
  // and the lower slot, placed at (550, 650), ends exactly at that corner.
  const LONG nWidth = g + Width(pUpper) + Width(pLower) + GetLeftPad() + GetRightPad();
  const LONG nHeight = g + Height(pUpper) + Height(pLower);
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Fenshi_Xie::LayoutChildren() {
  CPaibanArea* pUpper = GetUpperSlot();
  CPaibanArea* pLower = GetLowerSlot();
  if (pUpper == nullptr || pLower == nullptr) return;
  RaiseMinimumWidth(pUpper, 2);
  RaiseMinimumWidth(pLower, 2);
  const int g = GetBarGap();
  PlaceSlot(pUpper, GetLeftPad(), 0);
  PlaceSlot(pLower, GetLeftPad() + pUpper->m_nWidth + g, pUpper->m_nHeight + g);
}

void CDrawObject_Formula_Fenshi_Xie::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush*,
                                             int, int, int) {
  const CPaibanArea* pUpper = GetUpperSlot();
  if (pUpper == nullptr) return;
  CRect rcUpper;
  CRect rc;
  pUpper->GetRect(rcUpper);
  GetRect(rc);
  const int g = GetBarGap();
  // The centre of the gap square between the upper slot's bottom right corner and the lower slot's
  // top left corner; the slash passes through it.
  const CPoint k = DocToCanvas(rcUpper.right + g / 2, rcUpper.bottom + g / 2);
  const int nTop = DocToCanvas(rc.left, rc.top).y;
  const int nBottom = DocToCanvas(rc.left, rc.bottom).y;
  // Two pixels down for each pixel across, over the full template height. With k at (48, 57), top
  // 0 and bottom 115, the line runs from (19, 115) to (76, 0).
  pGraphics->DrawLine(pPen, k.x - (nBottom - k.y) / 2, nBottom, k.x + (k.y - nTop) / 2, nTop);
}

int CDrawObject_Formula_Fenshi_Xie_Small::GetObjectType() const { return 1004; }
BOOL CDrawObject_Formula_Fenshi_Xie_Small::IsUpperSmall() const { return TRUE; }
BOOL CDrawObject_Formula_Fenshi_Xie_Small::IsLowerSmall() const { return TRUE; }

// ---- Inline fraction ----

int CDrawObject_Formula_Fenshi_Xie2::GetObjectType() const { return 1005; }

// Unlike the fixed gap of the other kinds, this one depends on the current m_nHeight, so the
// height must be set before the gap is asked for. A font height of 423 and a template height of
// 600 give max(141, 200) = 200.
int CDrawObject_Formula_Fenshi_Xie2::GetBarGap() const {
  const CPaibanArea* pUpper = GetUpperSlot();
  const int nFont = pUpper != nullptr ? pUpper->GetContextFontHeight() : 0;
  return std::max(nFont / 3, static_cast<int>(m_nHeight / 3));
}

BOOL CDrawObject_Formula_Fenshi_Xie2::InitAfterInsert(const int* pFontSize) {
  // The stacked set-up leaves the height of both slots and a gap, from which the gap of the
  // side-by-side layout is taken.
  m_nHeight = 0;
  InitStacked(FractionSizeOf(pFontSize));
  // Read while the stacked height still stands. Two slots 500 high make 1000, plus a gap of 333,
  // so g is 1333 / 3 = 444 unless a third of the font height is larger.
  const int g = GetBarGap();
  m_nWidth = g + Width(GetUpperSlot()) + Width(GetLowerSlot()) + GetLeftPad() + GetRightPad();
  // Both slots were just made with the same kind and size, so the upper one's height serves for
  // the pair.
  m_nHeight = Height(GetUpperSlot());
  return TRUE;
}

int CDrawObject_Formula_Fenshi_Xie2::Remeasure() {
  const CPaibanArea* pUpper = GetUpperSlot();
  const CPaibanArea* pLower = GetLowerSlot();
  // The members are overwritten before the comparison, because the gap needs the new height, so
  // the old size is kept here.
  const LONG nOldWidth = m_nWidth;
  const LONG nOldHeight = m_nHeight;
  // The gap follows the new height, as the placing of the slots takes it: a gap taken from
  // the old height would leave the lower slot sticking out of the template.
  m_nHeight = std::max(Height(pUpper), Height(pLower));
  const int g = GetBarGap();
  m_nWidth = g + Width(pUpper) + Width(pLower) + GetLeftPad() + GetRightPad();
  const BOOL bChanged = m_nWidth != nOldWidth || m_nHeight != nOldHeight;
  // A slot that changed moves its neighbours even when the template keeps its size and
  // place (and so is not moved by the relayout of its line).
  LayoutChildren();
  return bChanged ? 1 : 0;
}

void CDrawObject_Formula_Fenshi_Xie2::LayoutChildren() {
  CPaibanArea* pUpper = GetUpperSlot();
  CPaibanArea* pLower = GetLowerSlot();
  if (pUpper == nullptr || pLower == nullptr) return;
  RaiseMinimumWidth(pUpper, 2);
  RaiseMinimumWidth(pLower, 2);
  const int g = GetBarGap();
  // The lower of the two slots in height is centred against the taller: 500 in a template of 800
  // starts at 150.
  PlaceSlot(pUpper, GetLeftPad(), (m_nHeight - pUpper->m_nHeight) / 2);
  PlaceSlot(pLower, GetLeftPad() + pUpper->m_nWidth + g, (m_nHeight - pLower->m_nHeight) / 2);
}

int CDrawObject_Formula_Fenshi_Xie2::GetBaseline(int* pKind) const {
  const CPaibanArea* pUpper = GetUpperSlot();
  const CPaibanArea* pLower = GetLowerSlot();
  // The shared text baseline is used only when both slots exist and have a single line; otherwise
  // the template hangs at half its height, as in the base.
  if (pUpper == nullptr || pLower == nullptr || pUpper->GetLineCount() > 1 || pLower->GetLineCount() > 1) {
    if (pKind != nullptr) *pKind = 1;
    return m_nHeight / 2;
  }
  if (pKind != nullptr) *pKind = 3;
  return std::max(pUpper->GetLineAscent(0), pLower->GetLineAscent(0));
}

void CDrawObject_Formula_Fenshi_Xie2::DrawBar(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, Gdiplus::Brush*,
                                              int, int, int) {
  const CPaibanArea* pUpper = GetUpperSlot();
  const CPaibanArea* pLower = GetLowerSlot();
  if (pUpper == nullptr || pLower == nullptr) return;
  CRect rcUpper;
  CRect rcLower;
  CRect rc;
  pUpper->GetRect(rcUpper);
  pLower->GetRect(rcLower);
  GetRect(rc);
  // The slash crosses the gap corner to corner: with an upper slot 400 wide and a gap of 200 it
  // goes from x 600 at the top to x 400 at the bottom.
  const CPoint a = DocToCanvas(rcLower.left, rc.top);
  const CPoint b = DocToCanvas(rcUpper.right, rc.bottom);
  pGraphics->DrawLine(pPen, a.x, a.y, b.x, b.y);
}
