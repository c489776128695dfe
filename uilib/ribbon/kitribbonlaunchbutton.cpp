/*
 * Acts as an ordinary button until m_pParentPanel is set. From then on its regular size is 0 x 0,
 * PlaceInCaption alone gives it a rectangle here, and drawing and the key tip work from that
 * rectangle and the panel.
 */
#include "uilib/ribbon/kitribbonlaunchbutton.h"

#include "uilib/ribbon/kitribbonpanel.h"

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitvisualmanager.h"

IMPLEMENT_DYNCREATE(CKitRibbonLaunchButton, CKitRibbonButton)

CSize CKitRibbonLaunchButton::GetRegularSize(CDC* pDC) {
  return m_pParentPanel != nullptr ? CSize(0, 0) : CKitRibbonButton::GetRegularSize(pDC);
}

// In a panel's caption the look draws the button: fill, launch mark and border.
void CKitRibbonLaunchButton::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  if (m_pParentPanel == nullptr) {
    CKitRibbonButton::OnDraw(pDC);
    return;
  }
  CKitVisualManager::GetInstance()->OnDrawRibbonPanelCaption(pDC, m_pParentPanel, m_rect);
}

// In a caption the key tip hangs below the button, right-aligned with the panel.
CRect CKitRibbonLaunchButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu) {
  if (m_pParentPanel == nullptr) return CKitRibbonButton::GetKeyTipRect(pDC, bIsMenu);
  const CSize size = GetKeyTipSize(pDC);
  if (size == CSize(0, 0) || m_rect.IsRectEmpty()) return CRect(0, 0, 0, 0);
  auto* pPanel = dynamic_cast<CKitRibbonPanel*>(m_pParentPanel);
  if (pPanel == nullptr) return CRect(0, 0, 0, 0);
  const int nRight = pPanel->GetRect().right;
  return CRect(nRight - size.cx, m_rect.bottom, nRight, m_rect.bottom + size.cy);
}

// Inside a popup menu the base class handles the click; elsewhere the command is sent at once.
void CKitRibbonLaunchButton::OnClick(CPoint point) {
  if (m_pParentMenu != nullptr) {
    CKitRibbonButton::OnClick(point);
    return;
  }
  NotifyCommand(FALSE);
}

void CKitRibbonLaunchButton::PlaceInCaption(const CRect& rectPanel, int nCaptionHeight) {
  // An id of 0 means no command. The empty rectangle then makes OnDraw and GetKeyTipRect leave
  // early.
  if (m_nID == 0) {
    m_rect.SetRectEmpty();
    return;
  }
  // For a panel whose bottom-right corner is (200, 100) and a caption 16 high, the button spans
  // 183 to 198 across and 84 to 98 down.
  m_rect.SetRect(rectPanel.right - 1 - nCaptionHeight, rectPanel.bottom - nCaptionHeight, rectPanel.right - 2,
                 rectPanel.bottom - 2);
}
