// CKitToolBarPainter: a toolbar's paint pass over its clip box.
#include "uilib/toolbars/toolbar/kittoolbarpainter.h"

#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// Draws in layers: the background, then the separators and buttons that touch the clip box, then
// the customization marks on top of them. A strip prepared for one button stays in m_ds for the
// next ones and is ended after the loop, before the marks are drawn.
void CKitToolBarPainter::Paint(CDC* pDCPaint) {
  CRect rectClip;
  pDCPaint->GetClipBox(&rectClip);
  CKitMemDC memDC(*pDCPaint, &m_bar);
  CDC* pDC = &memDC.GetDC();
  CRect rectClient;
  m_bar.GetClientRect(&rectClient);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pLook->OnFillBarBackground(pDC, &m_bar, rectClient, rectClip, FALSE);
  m_bar.OnFillBackground(pDC);
  pDC->SetTextColor(KitGlobalData().colorBtnText);
  pDC->SetBkMode(TRANSPARENT);

  const BOOL bHorz = m_bar.IsHorizontal();
  CFont* pOldFont = pDC->SelectObject(bHorz ? &KitGlobalData().fontRegular : &KitGlobalData().fontVert);
  // Cold images show their colours only under the mouse: no fading on top of that.
  m_bFade = pLook->m_bFadeInactiveImage;
  m_sizeImage = m_bar.m_bMenuMode ? CKitToolBar::MenuImageSize() : m_bar.GetImageSize();

  int i = 0;
  const CObList& buttons = m_bar.GetAllButtons();
  // The index counts separators too, because the loop's ++i also runs after a continue;
  // IsButtonHighlighted is asked by position in the whole list.
  for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(buttons.GetNext(pos));
    if (p->m_nStyle & KIT_TBBS_SEPARATOR) {
      CRect rect;
      m_bar.GetSeparatorRect(p, &rect, bHorz);
      CRect rectInter;
      // A separator that ends a row is drawn with the flag of a vertical bar, whatever the bar's
      // own orientation.
      if (!p->IsHidden() && rectInter.IntersectRect(rect, rectClip))
        m_bar.DrawSeparator(pDC, rect, p->m_bWrap ? FALSE : bHorz);
      continue;
    }
    CRect rectInter;
    // An empty rectangle intersects nothing, so buttons the layout moved into the chevron's list
    // drop out here without a test of their own.
    if (!rectInter.IntersectRect(p->Rect(), rectClip)) continue;
    const BOOL bHighlighted = m_bar.IsButtonHighlighted(i);
    // While the bars are customized a disabled button is drawn as an enabled one.
    const BOOL bDisabled = !g_bKitToolbarCustomizeMode && (p->m_nStyle & KIT_TBBS_DISABLED) != 0;
    const BOOL bHot = bHighlighted || (p->m_nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)) != 0;
    CKitToolBarImages* pImages = m_bar.GetImagesFor(p, bHot, bDisabled);
    const BOOL bDisabledStrip = bDisabled && pImages != nullptr && !p->m_bUserButton && IsDisabledStrip(pImages);
    // A button without images leaves the current strip prepared, so the next button with images
    // can go on using it.
    if (pImages != nullptr) UseStrip(pImages);
    m_bar.DrawButton(pDC, p, m_pCurrent, bHighlighted, bDisabledStrip);
  }
  if (m_pCurrent != nullptr) m_pCurrent->EndDrawImages(m_ds);
  m_pCurrent = nullptr;
  // The selection is kept as an index, which can lie past the end once buttons have been removed.
  if (m_bar.m_iSelected >= m_bar.GetCount()) m_bar.m_iSelected = -1;
  // The customization selection: two one-pixel frames, the second inside the first.
  if (g_bKitToolbarCustomizeMode && CKitToolBarCustomizer::GetSelectionHolder() == &m_bar && !m_bar.m_bLocked) {
    CKitToolbarButton* pSel = m_bar.GetButton(m_bar.m_iSelected);
    if (pSel != nullptr && pSel->CanBeStored() && !pSel->IsHidden()) {
      CRect rect = pSel->Rect();
      const COLORREF clr = KitGlobalData().colorBtnText;
      pDC->Draw3dRect(rect, clr, clr);
      rect.DeflateRect(1, 1);
      pDC->Draw3dRect(rect, clr, clr);
    }
  }
  if (g_bKitToolbarCustomizeMode && !m_bar.m_bLocked && m_bar.GetDropIndex() >= 0) m_bar.DrawDragMarker(pDC);
  pDC->SelectObject(pOldFont);
  // Puts back the value read before the first strip was prepared, so that a change made while
  // drawing does not outlast the pass.
  pLook->m_bFadeInactiveImage = m_bFade;
}

// m_pCurrent is set only once the preparation has succeeded. After a failure the button is drawn
// without a strip, and the next button that needs the same strip tries again.
void CKitToolBarPainter::UseStrip(CKitToolBarImages* pImages) {
  if (pImages == m_pCurrent) return;
  // m_ds holds the state of one strip at a time, so the old strip is ended before the new one is
  // prepared into it.
  if (m_pCurrent != nullptr) m_pCurrent->EndDrawImages(m_ds);
  m_pCurrent = nullptr;
  if (pImages == nullptr || pImages->GetCount() == 0) return;
  pImages->SetTransparentColor(KitGlobalData().colorBtnFace);
  if (pImages->PrepareDrawImages(m_ds, m_sizeImage, m_bFade)) m_pCurrent = pImages;
}

BOOL CKitToolBarPainter::IsDisabledStrip(const CKitToolBarImages* pImages) const {
  // Compares addresses, not contents: a strip counts only if it is one of these very objects.
  return pImages == CKitToolBar::GetDisabledImages() || pImages == CKitToolBar::GetLargeDisabledImages() ||
         pImages == &m_bar.m_DisabledImagesLocked || pImages == &m_bar.m_LargeDisabledImagesLocked ||
         pImages == CKitToolBar::GetDisabledMenuImages() || pImages == &m_bar.m_DisabledMenuImagesLocked;
}
