/*
 * Measures, places and draws the two root templates. InitAfterInsert creates the slots and a first
 * size; after that Remeasure derives the size from the slots, and LayoutChildren places them from
 * the resulting m_nHeight, so it relies on a height that is up to date. Both go through
 * RadicalSignWidth, as Draw does, which keeps the strokes in the space left for them. The square
 * root inherits drawing and baseline, since these use only the radicand, and overrides whatever
 * would touch the index.
 */
#include "objects/formula/radical.h"

#include "model/paibanarea.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_Genshi, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_Genshi2, CDrawObject_Formula_Genshi)

int RadicalSignWidth(int h) {
  // The three branches meet without a jump: 300 gives 210, 500 gives 303, and the middle formula
  // reaches 375 at 800. Changing one constant means adjusting its neighbours.
  if (h <= 300) return h * 7 / 10;
  if (h < 800) return static_cast<int>((0.7 - (h - 300) * 0.0004625) * h);
  return 375;
}

namespace {
int RadicalSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }
}  // namespace

// ---- Root with an index ----

int CDrawObject_Formula_Genshi::GetObjectType() const { return 1100; }

BOOL CDrawObject_Formula_Genshi::InitAfterInsert(const int* pFontSize) {
  const int nSize = RadicalSizeOf(pFontSize);
  CPaibanArea* pRadicand = AddSlot(TRUE, nSize);
  CPaibanArea* pIndex = AddSlot(TRUE, nSize * 3 / 5);
  m_nHeight = pRadicand->m_nHeight + RADICAL_TOP_SPACE;
  // Half the sign's width goes under the index and half beside it. A radicand 240 high makes the
  // template 320 high, the sign 221 wide and b 110, so the radicand starts at 220.
  const int b = RadicalSignWidth(m_nHeight) / 2;
  pIndex->m_nWidth = b;
  pIndex->m_nHeight = pRadicand->m_nHeight / 2;
  m_nWidth = pRadicand->m_nWidth + 2 * b + RADICAL_RIGHT_SPACE;
  PlaceSlot(pIndex, 0, 0);
  PlaceSlot(pRadicand, 2 * b, RADICAL_TOP_SPACE);
  return TRUE;
}

int CDrawObject_Formula_Genshi::Remeasure() {
  CPaibanArea* pRadicand = GetRadicand();
  CPaibanArea* pIndex = GetIndex();
  if (pRadicand == nullptr || pIndex == nullptr) return 0;
  const LONG nHeight = pRadicand->m_nHeight + RADICAL_TOP_SPACE;
  RaiseMinimumWidth(pRadicand, 2);
  // The floor is written into the slot itself, so the width below includes it. At a context font
  // height of 400 the index is at least 100 wide. Its height does not enter the template's height.
  const int nMin = pRadicand->GetContextFontHeight() / 4;
  if (pIndex->m_nWidth < nMin) pIndex->m_nWidth = nMin;
  const LONG nWidth = RadicalSignWidth(nHeight) / 2 + pIndex->m_nWidth + pRadicand->m_nWidth + RADICAL_RIGHT_SPACE;
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Genshi::LayoutChildren() {
  CPaibanArea* pRadicand = GetRadicand();
  CPaibanArea* pIndex = GetIndex();
  if (pRadicand == nullptr || pIndex == nullptr) return;
  // The same floors as in Remeasure, so that the radicand's offset agrees with the measured width.
  RaiseMinimumWidth(pRadicand, 2);
  const int nMin = pRadicand->GetContextFontHeight() / 4;
  if (pIndex->m_nWidth < nMin) pIndex->m_nWidth = nMin;
  PlaceSlot(pIndex, 0, 0);
  PlaceSlot(pRadicand, RadicalSignWidth(m_nHeight) / 2 + pIndex->m_nWidth, RADICAL_TOP_SPACE);
}

int CDrawObject_Formula_Genshi::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 3;
  const CPaibanArea* pRadicand = GetRadicand();
  return (pRadicand != nullptr ? pRadicand->GetLineAscent(0) : 0) + RADICAL_TOP_SPACE;
}

BOOL CDrawObject_Formula_Genshi::HasValidSlots() const {
  return GetSlotCount() == 2 && IsCharSlot(0) && IsCharSlot(1);
}

void CDrawObject_Formula_Genshi::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  const CPaibanArea* pRadicand = GetRadicand();
  if (pRadicand == nullptr) return;
  CRect rc;
  GetRect(rc);
  const int h = rc.bottom - rc.top;
  const int w = RadicalSignWidth(h);
  // Measured back from the right edge, so x0 is the radicand's left edge with or without an index.
  const int x0 = rc.right - RADICAL_RIGHT_SPACE - pRadicand->m_nWidth;
  // The hook's height is two fifths of the template, held at 280 from 700 on, where both formulas
  // agree.
  const int u = h >= 700 ? 280 : h * 2 / 5;
  // The three parts take 8/15, 4/15 and 3/15 of w and so fill it: 200, 100 and 75 for a sign 375
  // wide.
  const int x1 = x0 - w * 8 / 15;
  const int x2 = x1 - w * 4 / 15;
  Gdiplus::Pen pen(Gdiplus::Color{m_crColor}, static_cast<Gdiplus::REAL>(GlyphPenWidth(30)));
  auto stroke = [&](int xa, int ya, int xb, int yb) {
    const CPoint a = DocToCanvas(xa, ya);
    const CPoint b = DocToCanvas(xb, yb);
    pGraphics->DrawLine(&pen, a.x, a.y, b.x, b.y);
  };
  stroke(x0, rc.top, rc.right - RADICAL_RIGHT_SPACE, rc.top);
  stroke(x0, rc.top, x1, rc.bottom);
  stroke(x2, rc.bottom - u, x1, rc.bottom);
  stroke(x2, rc.bottom - u, x2 - w / 5, rc.bottom - u + u * 2 / 5);
}

// ---- Square root ----

int CDrawObject_Formula_Genshi2::GetObjectType() const { return 1101; }

BOOL CDrawObject_Formula_Genshi2::InitAfterInsert(const int* pFontSize) {
  CPaibanArea* pRadicand = AddSlot(TRUE, RadicalSizeOf(pFontSize));
  m_nHeight = pRadicand->m_nHeight + RADICAL_TOP_SPACE;
  const int w = RadicalSignWidth(m_nHeight);
  m_nWidth = pRadicand->m_nWidth + w + RADICAL_RIGHT_SPACE;
  PlaceSlot(pRadicand, w, RADICAL_TOP_SPACE);
  return TRUE;
}

int CDrawObject_Formula_Genshi2::Remeasure() {
  CPaibanArea* pRadicand = GetRadicand();
  if (pRadicand == nullptr) return 0;
  const LONG nHeight = pRadicand->m_nHeight + RADICAL_TOP_SPACE;
  RaiseMinimumWidth(pRadicand, 2);
  const LONG nWidth = RadicalSignWidth(nHeight) + pRadicand->m_nWidth + RADICAL_RIGHT_SPACE;
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_Genshi2::LayoutChildren() {
  CPaibanArea* pRadicand = GetRadicand();
  if (pRadicand == nullptr) return;
  RaiseMinimumWidth(pRadicand, 2);
  PlaceSlot(pRadicand, RadicalSignWidth(m_nHeight), RADICAL_TOP_SPACE);
}

// Needed because the inherited check asks for two slots.
BOOL CDrawObject_Formula_Genshi2::HasValidSlots() const { return GetSlotCount() == 1 && IsCharSlot(0); }
