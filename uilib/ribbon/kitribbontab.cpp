/*
 * Draws a category's tab and turns mouse and key tip input into calls on the ribbon bar. The name
 * and the active state are read from the parent category at each use, so the tab keeps no copy
 * that could go stale. OnDraw and GetKeyTipRect share TextRect, which keeps the key tip centred
 * under the written name. A tab without a parent category draws nothing and ignores input.
 */
#include "uilib/ribbon/kitribbontab.h"

#include "platform/app/frame.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribboncategory.h"

CString CKitRibbonTab::GetToolTipText() const {
  if (!m_bShowToolTip || m_pParent == nullptr) return CString();
  CString strName = m_pParent->GetName();
  strName.Remove('&');
  return strName;
}

void CKitRibbonTab::CopyFrom(const CKitBaseRibbonElement& src) {
  CKitBaseRibbonElement::CopyFrom(src);
  if (auto* pSrc = dynamic_cast<const CKitRibbonTab*>(&src)) {
    m_nTabValue1 = pSrc->m_nTabValue1;
    m_nTabValue2 = pSrc->m_nTabValue2;
  }
}

CRect CKitRibbonTab::TextRect(CDC* pDC) const {
  CString strName = m_pParent != nullptr ? m_pParent->GetName() : CString();
  CRect rectText(0, 0, 0, 0);
  pDC->DrawText(strName, &rectText, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT | DT_NOPREFIX);
  // The spare width is split evenly, but at least 4 pixels stay free on each side. A 60-pixel tab
  // with a 30-pixel name is inset by 15; with a 30-pixel tab and a 28-pixel name d is 1, so 4 is
  // used and the name gets only 22 pixels.
  const int d = (m_rect.Width() - rectText.Width()) / 2;
  CRect rect = m_rect;
  rect.DeflateRect(d > 3 ? d : 4, 0);
  rect.top += 3;
  return rect;
}

void CKitRibbonTab::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty() || m_pParent == nullptr) return;
  const BOOL bActive = m_pParent->IsActive() || IsDroppedDown();
  const COLORREF clrText =
      CKitVisualManager::GetInstance()->OnDrawRibbonCategoryTab(pDC, m_pParent, m_rect, bActive, m_bIsHighlighted, 0);
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CRect rectText = TextRect(pDC);
  CString strName = m_pParent->GetName();
  pDC->DrawText(strName, &rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrOld);
}

CRect CKitRibbonTab::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/) {
  const CSize size = GetKeyTipSize(pDC);
  if (size == CSize(0, 0) || m_rect.IsRectEmpty()) return CRect(0, 0, 0, 0);
  const CRect rectText = TextRect(pDC);
  const int x = rectText.CenterPoint().x - size.cx / 2;
  // The tip starts 2 pixels above the tab's bottom edge, so it overlaps the tab a little and hangs
  // below it.
  return CRect(x, m_rect.bottom - 2, x + size.cx, m_rect.bottom - 2 + size.cy);
}

BOOL CKitRibbonTab::OnKey(BOOL /*bIsMenuKey*/) {
  if (m_bIsDisabled || m_pParent == nullptr) return FALSE;
  CKitRibbonBar* pBar = m_pParent->GetParentRibbonBar();
  if (pBar == nullptr) return FALSE;
  pBar->SetActiveCategory(m_pParent, FALSE);
  // A ribbon that is not minimised has the category's elements in view, so the key tips move on to
  // them.
  if (!(pBar->GetState() & CKitRibbonBar::kStateMinimized)) pBar->ShowKeyTips(m_pParent, TRUE);
  return FALSE;
}

void CKitRibbonTab::OnLButtonDown(CPoint /*point*/) {
  if (m_pParent == nullptr) return;
  if (CKitRibbonBar* pBar = m_pParent->GetParentRibbonBar()) pBar->SetActiveCategory(m_pParent, FALSE);
}

void CKitRibbonTab::OnLButtonDblClk(CPoint /*point*/) {
  // The first press of a double click has already gone through OnLButtonDown and asked for this
  // category to be activated.
  if (m_pParent == nullptr || !m_pParent->IsActive()) return;
  CKitRibbonBar* pBar = m_pParent->GetParentRibbonBar();
  if (pBar == nullptr) return;
  if (pBar->GetState() & CKitRibbonBar::kStateMinimized) {
    // A list dropped down from the minimised tab is closed before the elements return to the
    // ribbon itself.
    if (m_bIsDroppedDown) ClosePopupMenu();
    m_pParent->ShowElements(TRUE);
  } else {
    m_pParent->ShowElements(FALSE);
  }
  pBar->RecalcLayout();
  pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL CKitRibbonTab::IsKeyboardNavigationActive() const {
  if (m_pParent == nullptr || !m_pParent->IsActive()) return FALSE;
  CKitRibbonBar* pBar = m_pParent->GetParentRibbonBar();
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || ::GetFocus() != pBar->GetSafeHwnd()) return FALSE;
  return pBar->GetKeyTipLevel() != -1 && pBar->GetDroppedDown() == nullptr;
}
