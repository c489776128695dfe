/*
 * Opens and draws the button of a collapsed panel. The ways of activating it meet in
 * OnShowPopupMenu, which has the panel show its own popup. OnDraw leaves the work to the visual
 * manager, while DrawDefault places the image and the label itself. A copy shares the source's
 * panel but has no icon of its own and draws through its original.
 */
#include "uilib/ribbon/kitribbondefaultpanelbutton.h"

#include "platform/gdi/text.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonpanel.h"

IMPLEMENT_DYNCREATE(CKitRibbonDefaultPanelButton, CKitRibbonButton)

// The panel's name, while the button stands for a collapsed panel.
CString CKitRibbonDefaultPanelButton::GetToolTipText() const { return m_rect.IsRectEmpty() ? CString() : m_strText; }

// The size asked for is ignored, so small and large images are alike. A scale of 1.25 gives 20
// pixels.
CSize CKitRibbonDefaultPanelButton::GetImageSize(BOOL /*bSmall*/) const {
  const double dScale = g_KitGlobalData.imageScale;
  if (g_KitGlobalData.scaleImages && dScale != 1.0) {
    const int nSize = (int)(dScale * 16 + 0.5);
    return CSize(nSize, nSize);
  }
  return CSize(16, 16);
}

// The panel's icon centred in the rectangle, or the look's stand-in image without one.
void CKitRibbonDefaultPanelButton::DrawImage(CDC* pDC, BOOL bSmall, CRect rectImage) {
  // CopyFrom does not take over the icon handle, so a copy would otherwise show the look's default
  // image.
  if (auto* pOriginal = dynamic_cast<CKitRibbonDefaultPanelButton*>(m_pOriginal)) {
    pOriginal->DrawImage(pDC, bSmall, rectImage);
    return;
  }
  if (m_hPanelIcon == nullptr) {
    CKitVisualManager::GetInstance()->OnDrawRibbonDefaultImage(pDC, rectImage, FALSE);
    return;
  }
  const CSize size = GetImageSize(bSmall);
  const int x = (rectImage.left + rectImage.right) / 2 - size.cx / 2;
  const int y = (rectImage.top + rectImage.bottom) / 2 - size.cy / 2;
  CWnd* pWnd = GetParentWnd();
  const BOOL bRTL = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL);
  const BOOL bScaled = g_KitGlobalData.scaleImages && g_KitGlobalData.imageScale != 1.0;
  // DrawState paints the icon at its own size, so it serves only the unscaled case. DrawIconEx
  // stretches it to the wanted size, and DI_NOMIRROR keeps it from being flipped in a
  // right-to-left window.
  if (!bScaled && !bRTL) {
    pDC->DrawState(CPoint(x, y), size, m_hPanelIcon, DST_ICON | DSS_NORMAL, (HBRUSH) nullptr);
    return;
  }
  ::DrawIconEx(pDC->GetSafeHdc(), x, y, m_hPanelIcon, size.cx, size.cy, 0, nullptr,
               DI_NORMAL | (bRTL ? DI_NOMIRROR : 0));
}

// The frame hears of the drop-down, then the panel drops down under the button.
void CKitRibbonDefaultPanelButton::OnShowPopupMenu() {
  CKitBaseRibbonElement::OnShowPopupMenu();
  if (auto* pPanel = dynamic_cast<CKitRibbonPanel*>(m_pPanel)) pPanel->ShowPopup(this);
}

void CKitRibbonDefaultPanelButton::CopyFrom(const CKitBaseRibbonElement& src) {
  CKitRibbonButton::CopyFrom(src);
  if (auto* pSrc = dynamic_cast<const CKitRibbonDefaultPanelButton*>(&src)) {
    // The panel is shared, not copied, so a copy drops down the same panel as its source.
    m_pPanel = pSrc->m_pPanel;
    m_pParent = pSrc->m_pParent;
  }
}

void CKitRibbonDefaultPanelButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect,
                                                BOOL /*bIsSelected*/, BOOL /*bHighlighted*/) {
  const BOOL bDisabled = m_bIsDisabled;
  // The text is drawn as for an enabled button. The real state is back before the visual manager
  // is called, since that receives the button itself.
  m_bIsDisabled = FALSE;
  CRect rectText = rect;
  rectText.left += nTextOffset;
  rectText.DeflateRect(3, 0);
  pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  m_bIsDisabled = bDisabled;
  CKitVisualManager::GetInstance()->OnDrawRibbonDefaultPaneButton(pDC, this, rect);
}

void CKitRibbonDefaultPanelButton::OnDraw(CDC* pDC) {
  CKitVisualManager::GetInstance()->OnDrawRibbonLaunchButton(pDC, this, m_pPanel);
}

void CKitRibbonDefaultPanelButton::DrawDefault(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  const CSize size = GetImageSize(TRUE);
  const int x = m_rect.CenterPoint().x - size.cx / 2;
  DrawImage(pDC, TRUE, CRect(CPoint(x, m_rect.top + 10), size));
  DrawBottomText(pDC, FALSE);
}

// A disabled button ignores its key tip, and the answer is FALSE in both cases.
BOOL CKitRibbonDefaultPanelButton::OnKey(BOOL /*bIsMenuKey*/) {
  if (!m_bIsDisabled) OnShowPopupMenu();
  return FALSE;
}

void CKitRibbonDefaultPanelButton::OnLButtonDown(CPoint point) {
  CKitBaseRibbonElement::OnLButtonDown(point);
  OnShowPopupMenu();
}
