/*
 * Measures and draws a text that has the same size in all three size modes. GetIntermediateSize
 * first picks the margin and then calls OnCalcTextSize, which stores the text's extent in
 * m_sizeTextRight. OnDraw reads both values, so measuring has to come before drawing.
 */
#include "uilib/ribbon/kitribbonlabel.h"

#include "platform/gdi/text.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribboncategory.h"

IMPLEMENT_DYNCREATE(CKitRibbonLabel, CKitRibbonButton)

CKitRibbonLabel::CKitRibbonLabel(LPCSTR lpszText, BOOL bIsMultiLine) {
  SetText(lpszText);
  m_bIsAlwaysLarge = bIsMultiLine;
}

CSize CKitRibbonLabel::GetIntermediateSize(CDC* pDC) {
  m_szMargin = GetOwnerBarState() ? CSize(3, 3) : CSize(2, 4);
  OnCalcTextSize(pDC);
  return CSize(m_sizeTextRight.cx + 2 * m_szMargin.cx, m_sizeTextRight.cy + 2 * m_szMargin.cy);
}

// A multi-line label takes the narrowest width, in steps of 10 pixels, whose wrapped text is at
// most two large images high and at least as wide as it is high.
void CKitRibbonLabel::OnCalcTextSize(CDC* pDC) {
  if (GetOwnerBarState() || !IsMultiLine()) {
    // The row is drawn bold in OnDraw, so it has to be measured bold too, or the width would not
    // fit the text.
    CFont* pOldFont = GetOwnerBarState() ? pDC->SelectObject(&g_KitGlobalData.fontBold) : nullptr;
    CKitRibbonButton::OnCalcTextSize(pDC);
    if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
    return;
  }
  if (m_pParent == nullptr) return;
  const CSize sizeLarge = m_pParent->GetImageSize(TRUE);
  // Without a large image height there is no limit to wrap against, so m_sizeTextRight keeps its
  // earlier value.
  if (sizeLarge == CSize(0, 0)) return;
  const int nMaxHeight = 2 * sizeLarge.cy;
  CRect rectText;
  // With large images 32 high the limit is 64: a text wrapped to 50 x 80 is too high, one of 70 x
  // 60 is taken. If no width passes, the result of the last try, 190, is used.
  for (int nWidth = 10; nWidth < 200; nWidth += 10) {
    rectText.SetRect(0, 0, nWidth, 10000);
    pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
    if (rectText.Height() <= nMaxHeight && rectText.Width() >= rectText.Height()) break;
  }
  m_sizeTextRight = CSize(rectText.Width(), rectText.Height());
}

void CKitRibbonLabel::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  CRect rectText = m_rect;
  rectText.DeflateRect(m_szMargin.cx, 0);
  CFont* pOldFont = nullptr;
  // The value -1 means that no colour was replaced, so nothing is restored at the end.
  COLORREF clrOld = (COLORREF)-1;
  UINT uiFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (GetOwnerBarState()) {
    rectText.bottom -= 2;
    const COLORREF clrText = CKitVisualManager::GetInstance()->OnDrawMenuLabel(pDC, m_rect);
    if (clrText != (COLORREF)-1) clrOld = pDC->SetTextColor(clrText);
    pOldFont = pDC->SelectObject(&g_KitGlobalData.fontBold);
  } else {
    CKitVisualManager::GetInstance()->OnDrawRibbonLabel(pDC, this, m_rect);
    if (IsMultiLine()) {
      uiFlags = DT_WORDBREAK | DT_NOPREFIX;
      // DT_VCENTER works for single lines only, so wrapped text is centred by hand: 40 high in a
      // space of 66, it gets 13 pixels above and below.
      const int nSpace = (rectText.Height() - (int)m_sizeTextRight.cy) / 2;
      if (nSpace > 0) rectText.DeflateRect(0, nSpace);
    }
  }
  DoDrawText(pDC, m_strText, rectText, uiFlags);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
  if (clrOld != (COLORREF)-1) pDC->SetTextColor(clrOld);
}
