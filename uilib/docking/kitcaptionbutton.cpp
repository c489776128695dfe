#include "uilib/docking/kitcaptionbutton.h"

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitmenuglyphs.h"

CSize GetCaptionButtonSize() {
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  const CSize sizeExtra = CKitVisualManager::GetInstance()->GetCaptionButtonExtraBorder();
  return CSize(sizeExtra.cx + 2 * 3 + sizeGlyph.cx, sizeExtra.cy + 2 * 4 + sizeGlyph.cy);
}

CRect CKitCaptionButton::GetRect() {
  if (m_bHidden) return CRect(m_ptOrg, CSize(0, 0));
  return CRect(m_ptOrg, GetCaptionButtonSize());
}

int CKitCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) {
  switch (m_nHit) {
    case KIT_HT_PIN2:
      if (bHorz) return bMaximized ? CKitMenuGlyphs::IdArowLeft : CKitMenuGlyphs::IdArowRight;
      return bMaximized ? CKitMenuGlyphs::IdArowDownLarge : CKitMenuGlyphs::IdArowUp;
    case KIT_HT_PIN:
      return bMaximized ? CKitMenuGlyphs::IdPinHorz : CKitMenuGlyphs::IdPinVert;
    case 19:
    case KIT_HT_CLOSE:
      return CKitMenuGlyphs::IdClose;
    case 23:
      return CKitMenuGlyphs::IdArowBack;
    case 24:
      return CKitMenuGlyphs::IdArowForward;
    case KIT_HT_MENU:
      return CKitMenuGlyphs::IdArowDownLarge;
    default:
      return -1;
  }
}

void CKitCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL /*bHorz*/, BOOL bMaximized, BOOL bDisabled) {
  if (m_bHidden) return;
  CKitVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                        bDisabled || !m_bEnabled, -1);
}

void CKitCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled) {
  if (m_bHidden) return;
  CKitVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, bHorz, bMaximized,
                                                        bDisabled || !m_bEnabled, -1);
}
