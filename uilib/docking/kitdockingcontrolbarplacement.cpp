// Where a docking pane goes: docked to a side of its frame with a slider of its own, beside
// another pane in that pane's group, back to its recent place, where a floating pane is
// dropped, or onto another pane as a tab; and out of its group again.
#include <algorithm>

#include "platform/app/frame.h"
#include "platform/win/winuser.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"

BOOL CKitDockingControlBar::DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect, DWORD /*dwDockFlags*/,
                                              CKitBaseControlBar* /*pRelativeBar*/, int /*nRelativeIndex*/,
                                              BOOL bOuterEdge) {
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  if (pSite == nullptr || pDockManager == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  dwAlignment &= CBRS_ALIGN_ANY;
  UndockControlBar(TRUE);
  if (GetParent() != pSite) SetParent(pSite);
  CRect rect;
  if (lpRect != nullptr)
    rect = *lpRect;
  else
    GetWindowRect(&rect);
  pSite->ScreenToClient(&rect);
  // At least the pane's smallest size, and no more of the frame than a side may take.
  CSize sizeMin(0, 0);
  GetMinSize(sizeMin);
  rect.right = std::max(rect.right, rect.left + (int)sizeMin.cx);
  rect.bottom = std::max(rect.bottom, rect.top + (int)sizeMin.cy);
  if (!pDockManager->GetClientAreaBounds().IsRectEmpty()) pDockManager->AdjustRectToClientArea(rect, dwAlignment);
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  SetBarAlignment(dwAlignment);

  // The slider stands on the group's inner edge.
  const BOOL bSideBySide = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  auto* pSlider = static_cast<CKitSlider*>(m_pSliderRTC->CreateObject());
  if (pSlider == nullptr) {
    ShowWindow(SW_SHOWNOACTIVATE);
    return FALSE;
  }
  pSlider->Init(TRUE, pSite);
  pSlider->SetBarAlignment(dwAlignment);
  const CRect rectSlider = bSideBySide ? CRect(rect.right, rect.top, rect.right + m_nSliderWidth, rect.bottom)
                                       : CRect(rect.left, rect.bottom, rect.right, rect.bottom + m_nSliderWidth);
  if (!pSlider->CreateEx(0, (bSideBySide ? CKitSlider::SS_VERT : CKitSlider::SS_HORZ) | WS_VISIBLE, rectSlider, pSite,
                         (UINT)CKitBarContainerManager::GetNextSliderID())) {
    delete pSlider;
    ShowWindow(SW_SHOWNOACTIVATE);
    return FALSE;
  }
  CKitBarContainerManager::SetNextSliderID(CKitBarContainerManager::GetNextSliderID() + 1);
  if (bOuterEdge) {
    // Laid out first on its side: outside the groups already there.
    pDockManager->RemoveControlBar(this);
    pDockManager->AddControlBar(this, FALSE);
    pDockManager->AddControlBar(pSlider, FALSE);
  } else {
    pDockManager->AddControlBar(pSlider, TRUE);
    if (pDockManager->GetBarList().Find(this) == nullptr) pDockManager->AddControlBar(this);
  }
  pSlider->AddControlBar(this);
  m_hDefaultSlider = pSlider->GetSafeHwnd();
  m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
  UpdateCaptionHeight(TRUE);
  ShowWindow(SW_SHOWNOACTIVATE);
  pSlider->CheckVisibility();
  AdjustDockingLayout();
  return TRUE;
}

void CKitDockingControlBar::UndockControlBar(BOOL bDelay) {
  if (GetSafeHwnd() == nullptr) return;
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    m_recentDockInfo.m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
    pMiniFrame->GetWindowRect(&m_recentDockInfo.m_rectRecentFloatingRect);
    pMiniFrame->RemoveControlBar(this);
    return;
  }
  if (GetDefaultSlider() == nullptr) {
    CKitControlBar::UndockControlBar(bDelay);
    return;
  }
  LeaveDefaultSlider();
  if (!bDelay) AdjustDockingLayout();
}

void CKitDockingControlBar::RemoveFromDockBar() {
  // A pane about to float leaves its group first; the frame closes up the place.
  if (GetDefaultSlider() == nullptr) {
    CKitControlBar::RemoveFromDockBar();
    return;
  }
  LeaveDefaultSlider();
  AdjustDockingLayout();
}

void CKitDockingControlBar::LeaveDefaultSlider() {
  CKitSlider* pSlider = GetDefaultSlider();
  if (pSlider == nullptr) return;
  // The node the pane leaves is kept for its return.
  pSlider->StoreRecentDockInfo(this);
  m_recentDockInfo.m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
  m_recentDockInfo.m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
  StoreRecentDockedRect();
  m_hDefaultSlider = nullptr;
  pSlider->RemoveControlBar(this);
}

void CKitDockingControlBar::StoreRecentDockInfo() {
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    auto* pMulti = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pMiniFrame);
    if (pMulti != nullptr && pMulti->GetContainerManager().HasBar(this))
      pMulti->GetContainerManager().StoreRecentDockInfo(this);
    else
      m_recentDockInfo.StoreDockInfo(nullptr);
    return;
  }
  if (CKitSlider* pSlider = GetDefaultSlider()) pSlider->StoreRecentDockInfo(this);
}

void CKitDockingControlBar::FitIntoSliderArea(CKitSlider* pSlider) {
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  if (pSlider == nullptr || pSite == nullptr || GetSafeHwnd() == nullptr) return;
  CRect rectArea = pSlider->GetContainerRect();
  if (rectArea.IsRectEmpty()) return;
  CRect rectPane;
  GetWindowRect(&rectPane);
  pSite->ScreenToClient(&rectArea);
  pSite->ScreenToClient(&rectPane);
  CRect rectCut;
  if (rectCut.IntersectRect(&rectPane, &rectArea) && rectCut == rectPane) return;
  SetWindowPos(nullptr, rectArea.left, rectArea.top, std::min(rectPane.Width(), rectArea.Width()),
               std::min(rectPane.Height(), rectArea.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKitDockingControlBar::DockToWindow(CKitDockingControlBar* pTarget, DWORD dwAlignment, LPCRECT /*lpRect*/) {
  CKitSlider* pSlider = pTarget != nullptr ? pTarget->GetDefaultSlider() : nullptr;
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  if (pSlider == nullptr || pSite == nullptr || GetSafeHwnd() == nullptr) {
    if (GetSafeHwnd() != nullptr) ShowWindow(SW_SHOWNOACTIVATE);
    return FALSE;
  }
  if (GetDefaultSlider() != nullptr || GetParentMiniFrame(TRUE) != nullptr) UndockControlBar(TRUE);
  if (GetParent() != pSite) SetParent(pSite);
  if (!pSlider->InsertControlBar(this, pTarget, dwAlignment & CBRS_ALIGN_ANY)) return FALSE;
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  if (pDockManager != nullptr && pDockManager->GetBarList().Find(this) == nullptr &&
      !pDockManager->InsertControlBar(this, pTarget, TRUE))
    pDockManager->AddControlBar(this);
  m_hDefaultSlider = pSlider->GetSafeHwnd();
  SetBarAlignment(pSlider->GetCurrentAlignment());
  m_recentDockInfo.m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
  UpdateCaptionHeight(TRUE);
  SetWindowPos(nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                   SWP_SHOWWINDOW);
  pSlider->CheckVisibility();
  AdjustDockingLayout();
  return TRUE;
}

BOOL CKitDockingControlBar::DockToRecentPos() {
  CKitSlider* pSlider = m_recentDockInfo.GetRecentDefaultSlider();
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  if (pSite == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  if (pSlider == nullptr || pSlider->GetContainerManager() == nullptr || pSlider->GetParent() != pSite) {
    CRect rect = m_recentDockInfo.GetRecentDockedRect(TRUE);
    pSite->ClientToScreen(&rect);
    return DockToFrameWindow(m_recentDockInfo.m_dwRecentAlignmentToFrame, &rect);
  }
  if (GetParentMiniFrame(TRUE) != nullptr) UndockControlBar(TRUE);
  ShowWindow(SW_HIDE);
  if (GetParent() != pSite) SetParent(pSite);
  SetBarAlignment(pSlider->GetCurrentAlignment());
  m_hDefaultSlider = pSlider->GetSafeHwnd();
  UpdateCaptionHeight(TRUE);
  FitIntoSliderArea(pSlider);
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  if (pDockManager != nullptr && pDockManager->GetBarList().Find(this) == nullptr &&
      !pDockManager->InsertControlBar(this, pSlider, TRUE))
    pDockManager->AddControlBar(this);
  ShowWindow(SW_SHOWNOACTIVATE);

  // Back into the node the pane left, at its share there.
  const HWND hWnd = m_hWnd;
  if (CKitDockingControlBar* pPlaced = pSlider->AddRecentControlBar(this)) {
    if (pPlaced != this) {
      // The pane became a tab of the bar that took its side.
      if (::IsWindow(hWnd)) m_hDefaultSlider = nullptr;
      pPlaced->SetDefaultSlider(pSlider->GetSafeHwnd());
      pPlaced->AdjustDockingLayout();
      return FALSE;
    }
    pSlider->CheckVisibility();
    AdjustDockingLayout();
    return TRUE;
  }

  // The node is gone: the pane joins its recent group beside the panes there, at the size it
  // had in it.
  const CRect rectRecent = m_recentDockInfo.GetRecentDockedRect(TRUE);
  if (!rectRecent.IsRectEmpty())
    SetWindowPos(nullptr, rectRecent.left, rectRecent.top, rectRecent.Width(), rectRecent.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  CKitDockingControlBar* pFirst = pSlider->GetFirstBar();
  const BOOL bStacked = (pSlider->GetCurrentAlignment() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  const BOOL bAdded = pFirst == nullptr
                          ? pSlider->AddControlBar(this)
                          : pSlider->InsertControlBar(this, pFirst, bStacked ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT);
  if (!bAdded) {
    m_hDefaultSlider = nullptr;
    return FALSE;
  }
  pSlider->CheckVisibility();
  AdjustDockingLayout();
  return TRUE;
}
