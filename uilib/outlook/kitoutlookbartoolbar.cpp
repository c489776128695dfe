/*
 * Keeps a row of icon buttons, each tied by its command id to a page index of the page window,
 * with the customize button, if there is one, at the end. The row is rebuilt by ClearPages
 * followed by one AddPage per icon. A click travels back through PageOf to the page window's
 * SetActiveTab. AdjustLocations shares out the width and passes the icons without room to the
 * chevron's list.
 */
#include "uilib/outlook/kitoutlookbartoolbar.h"

#include <algorithm>
#include <vector>

#include "platform/app/frame.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/outlook/koutlookcustomizebutton.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

IMPLEMENT_DYNAMIC(CKitOutlookBarToolBar, CKitToolBar)

void CKitOutlookBarToolBar::UseOutlookCustomizeButton() {
  if (m_pCustomizeBtn == nullptr || m_pCustomizeBtn->IsKindOf(RUNTIME_CLASS(COutlookCustomizeButton))) return;
  POSITION pos = m_Buttons.Find(m_pCustomizeBtn);
  if (pos == nullptr) return;
  auto* pOutlook = new COutlookCustomizeButton;
  pOutlook->CopyFrom(*m_pCustomizeBtn);
  pOutlook->SetOutlookWnd(m_pParentWnd);
  pOutlook->OnChangeParentWnd(this);
  // The copy is finished by now, so the old button can go. The list entry and m_pCustomizeBtn must
  // both move to the new button, because the other methods tell the customize button from page
  // icons by comparing pointers.
  delete m_pCustomizeBtn;
  m_Buttons.SetAt(pos, pOutlook);
  m_pCustomizeBtn = pOutlook;
}

// Goes backwards so that a removal does not shift the indices still to be visited. Emptying the
// map also restarts the numbering in AddPage at 0.
void CKitOutlookBarToolBar::ClearPages() {
  // The customize button stays: it is the row's last button.
  for (int i = GetCount() - 1; i >= 0; --i)
    if (GetButton(i) != m_pCustomizeBtn) RemoveButton(i);
  m_PageOfButton.clear();
}

BOOL CKitOutlookBarToolBar::AddPage(int iPage, int iImage, LPCSTR lpszLabel) {
  const int n = (int)m_PageOfButton.size();
  CKitToolbarButton button(ID_KIT_OUTLOOK_PAGE_FIRST + n, iImage, lpszLabel);
  button.m_bUserButton = FALSE;
  // The new icon goes in just before the customize button: with three icons and that button the
  // count is 4, so it is inserted at 3. The map entry is made only once the insertion has worked.
  const int iAt = InsertButton(button, m_pCustomizeBtn != nullptr ? GetCount() - 1 : -1);
  if (iAt < 0) return FALSE;
  m_PageOfButton[n] = iPage;
  return TRUE;
}

int CKitOutlookBarToolBar::PageOf(int iButton) const {
  const CKitToolbarButton* p = GetButton(iButton);
  if (p == nullptr || p == m_pCustomizeBtn) return -1;
  // Undoes the numbering of AddPage: id 61957 gives key 2, the third icon added, and the map names
  // its page.
  const auto it = m_PageOfButton.find((int)p->m_nID - ID_KIT_OUTLOOK_PAGE_FIRST);
  return it == m_PageOfButton.end() ? -1 : it->second;
}

void CKitOutlookBarToolBar::UpdatePageChecks(int iActivePage) {
  for (int i = 0; i < GetCount(); ++i) {
    CKitToolbarButton* p = GetButton(i);
    if (p == nullptr || p == m_pCustomizeBtn) continue;
    UINT nStyle = (p->m_nStyle & ~(KIT_TBBS_CHECKED | KIT_TBBS_INDETERMINATE)) | KIT_TBBS_CHECKBOX;
    // An icon without a page answers -1, so the second test keeps it from being checked when no
    // page is active.
    if (PageOf(i) == iActivePage && iActivePage >= 0) nStyle |= KIT_TBBS_CHECKED;
    p->m_nStyle = nStyle;
  }
  if (GetSafeHwnd() != nullptr) Invalidate();
}

BOOL CKitOutlookBarToolBar::OnSendCommand(const CKitToolbarButton* pButton) {
  // The customize button and icons without a page are not handled here. For a page icon the answer
  // is TRUE even if the switch fails, but the frame is told only of a switch that worked.
  const int iPage = PageOf(ButtonToIndex(pButton));
  if (iPage < 0 || m_pParentWnd == nullptr) return FALSE;
  if (m_pParentWnd->SetActiveTab(iPage)) {
    if (CFrameWnd* pFrame = m_pParentWnd->GetParentFrame())
      pFrame->SendMessage(CKitBaseTabWnd::MsgChangeActiveTab(), (WPARAM)iPage);
  }
  return TRUE;
}

BOOL CKitOutlookBarToolBar::OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const {
  if (pButton == nullptr || pButton == m_pCustomizeBtn) return FALSE;
  strTTText = pButton->m_strText;
  return TRUE;
}

void CKitOutlookBarToolBar::AdjustLocations() {
  if (GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  CSize sizeImage = m_sizeCurImageLocked;
  if (sizeImage.cx == 0 || sizeImage.cy == 0) sizeImage = CSize(16, 16);
  const CSize sizeButton(sizeImage.cx + 10, sizeImage.cy + 14);
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  const int nCustomizeWidth = std::max((int)sizeImage.cx, (int)sizeGlyph.cx) + 10;

  std::vector<CKitToolbarButton*> pages;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p != m_pCustomizeBtn) pages.push_back(p);
  }
  CKitToolbarChevron* pChevron = GetChevron();
  // Emptied before each layout, or icons hidden last time would be listed twice.
  if (pChevron != nullptr) pChevron->GetInvisibleButtons().RemoveAll();
  if (m_pCustomizeBtn != nullptr) {
    m_pCustomizeBtn->SetRect(CRect(rectClient.right - nCustomizeWidth, rectClient.top - 1, rectClient.right,
                                   rectClient.top - 1 + sizeButton.cy));
    m_pCustomizeBtn->SetHidden(FALSE);
  }
  const int nStep = sizeImage.cx + 8;
  // With 16-pixel images and a glyph no wider, the customize button takes 26 pixels and a step is
  // 24. A width of 200 then fits (200 - 26 + 2) / 24 = 7 icons, and of nine pages the first two
  // are hidden.
  const int nFit = std::max(0, (rectClient.Width() - nCustomizeWidth + 2) / nStep);
  const int nHidden = std::max(0, (int)pages.size() - nFit);
  int x = rectClient.right - nCustomizeWidth + 2;
  for (int i = 0; i < (int)pages.size(); ++i) {
    CKitToolbarButton* p = pages[i];
    if (i < nHidden) {
      p->SetRect(CRect(0, 0, 0, 0));
      p->SetHidden(TRUE);
      if (pChevron != nullptr) pChevron->GetInvisibleButtons().AddTail(p);
      continue;
    }
    // The first icon that fits stands rightmost and later ones go left. Icons are 2 pixels wider
    // than a step, so neighbours overlap by that much.
    x -= nStep;
    p->SetHidden(FALSE);
    p->SetRect(CRect(CPoint(x, rectClient.top - 1), sizeButton));
  }
  UpdateTooltips();
}
