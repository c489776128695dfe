/*
 * Paints a button through the current visual manager, passing on its hot and pushed state so that
 * it matches the page buttons.
 */
#include "uilib/outlook/kitoutlooksrcrollbutton.h"

#include "uilib/base/kitvisualmanager.h"

IMPLEMENT_DYNAMIC(CKitOutlookSrcrollButton, CKitButton)

CKitOutlookSrcrollButton::CKitOutlookSrcrollButton() {
  m_nFlatStyle = BUTTONSTYLE_SEMIFLAT;
  m_bDrawFocus = FALSE;
}

void CKitOutlookSrcrollButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
  // The call needs a text colour to write to; the value is not used afterwards.
  COLORREF clrText = 0;
  CKitVisualManager::GetInstance()->OnFillOutlookPageButton(pDC, rectClient, IsHighlighted(), IsPushed(), clrText);
}

void CKitOutlookSrcrollButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT /*uiState*/) {
  CKitVisualManager::GetInstance()->OnDrawOutlookPageButtonBorder(pDC, rectClient, IsHighlighted(), IsPushed());
}
