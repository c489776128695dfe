// Where a docking pane goes: docked to a side of its frame with a slider of its own, beside
// another pane in that pane's group, back to its recent place, where a floating pane is
// dropped, or onto another pane as a tab; and out of its group again.
#include <algorithm>

#include "platform/app/frame.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbarcontainer.h"
#include "uilib/docking/kitbarcontainermanager.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/docking/kitsmartdockingmanager.h"
#include "uilib/docking/kittabbedcontrolbar.h"

namespace {

// The central group's middle marker: the dragged pane joins the pane under it as a tab.
constexpr int kPlacementCentreMarker = 8;

}  // namespace

// Moves a pane between the places it can take: a side of the frame, a docked group, a floating
// frame or a tabbed pane. A docked pane belongs to a slider that holds its group, and
// m_hDefaultSlider, a window handle, leads back to that slider; the dock manager's list decides
// the order in which groups get room. A move usually leaves the old place first, notes it in
// m_recentDockInfo, enters the new one, sets the handle and lays the frame out at the end.
// DockControlBar and DockByMouse choose the destination, while DockToWindow, DockToRecentPos and
// AttachToTabWnd carry the move out.
BOOL CKitDockingControlBar::DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect, DWORD /*dwDockFlags*/,
                                              CKitBaseControlBar* /*pRelativeBar*/, int /*nRelativeIndex*/,
                                              BOOL bOuterEdge) {
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  if (pSite == nullptr || pDockManager == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  dwAlignment &= CBRS_ALIGN_ANY;
  // Leaving a group with TRUE holds the layout back, so the frame is laid out once, at the end,
  // and not first with a gap where the pane stood.
  UndockControlBar(TRUE);
  if (GetParent() != pSite) SetParent(pSite);
  CRect rect;
  // Both sources are in screen coordinates; the conversion to the frame's client area follows for
  // either.
  if (lpRect != nullptr)
    rect = *lpRect;
  else
    GetWindowRect(&rect);
  pSite->ScreenToClient(&rect);
  // At least the pane's smallest size, and no more of the frame than a side may take.
  CSize sizeMin(0, 0);
  GetMinSize(sizeMin);
  // Only the right and bottom edges give way. With a smallest width of 100, a rectangle from 10 to
  // 60 becomes 10 to 110.
  rect.right = std::max(rect.right, rect.left + (int)sizeMin.cx);
  rect.bottom = std::max(rect.bottom, rect.top + (int)sizeMin.cy);
  // With an empty client area the permitted share would work out at 0 and the pane would be cut to
  // nothing, so the limit is applied only once a layout has produced bounds.
  if (!pDockManager->GetClientAreaBounds().IsRectEmpty()) pDockManager->AdjustRectToClientArea(rect, dwAlignment);
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  SetBarAlignment(dwAlignment);

  // The slider stands on the group's inner edge.
  CKitSlider* pSlider = CreateDefaultSlider(dwAlignment, pSite);
  // The pane has already given up its old place here, so it is at least made visible before the
  // failure is reported.
  if (pSlider == nullptr) {
    ShowWindow(SW_SHOWNOACTIVATE);
    return FALSE;
  }
  // Left and right docking needs an upright slider beside the pane, top and bottom docking one
  // lying below it. A pane from 0 to 200 across gets a slider from 200 to 200 + m_nSliderWidth.
  const BOOL bSideBySide = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  const CRect rectSlider = bSideBySide ? CRect(rect.right, rect.top, rect.right + m_nSliderWidth, rect.bottom)
                                       : CRect(rect.left, rect.bottom, rect.right, rect.bottom + m_nSliderWidth);
  pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
  if (bOuterEdge) {
    // Laid out first on its side: outside the groups already there.
    pDockManager->RemoveControlBar(this);
    // AddControlBar refuses a bar that is already listed, so the pane had to come out before it
    // could be entered again. The manager hands out room from the head of its list, so an earlier
    // entry lies further out.
    pDockManager->AddControlBar(this, FALSE);
    pDockManager->AddControlBar(pSlider, FALSE);
  } else {
    // At the tail the slider gets its room after the bars already listed, which puts the new group
    // inside them.
    pDockManager->AddControlBar(pSlider, TRUE);
    if (pDockManager->GetBarList().Find(this) == nullptr) pDockManager->AddControlBar(this);
  }
  pSlider->AddControlBar(this);
  // From here on AdjustDockingLayout in the manager passes this pane over and leaves its rectangle
  // to the slider. Without the handle the pane would take a strip of the frame for itself as well.
  m_hDefaultSlider = pSlider->GetSafeHwnd();
  // DockToRecentPos falls back on this side when the slider no longer exists.
  m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
  UpdateCaptionHeight(TRUE);
  ShowWindow(SW_SHOWNOACTIVATE);
  pSlider->CheckVisibility();
  AdjustDockingLayout();
  return TRUE;
}

// Takes the pane out of its floating frame, else out of its docked group, else leaves the work to
// the base class. The floating case asks for no frame layout here, since the pane held none of the
// frame's room.
void CKitDockingControlBar::UndockControlBar(BOOL bDelay) {
  if (GetSafeHwnd() == nullptr) return;
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    // Handle and rectangle are read while the pane is still hosted. OnCaptionDoubleClick later
    // uses the handle to find the frame again, and checks first that the window still exists.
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
  // A caller that passes TRUE has to lay the frame out itself once the pane has its new place.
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

// The common way out of a docked group for UndockControlBar and RemoveFromDockBar. It records
// where the pane was but does no layout, so each caller decides when the gap closes.
void CKitDockingControlBar::LeaveDefaultSlider() {
  CKitSlider* pSlider = GetDefaultSlider();
  if (pSlider == nullptr) return;
  // The node the pane leaves is kept for its return.
  pSlider->StoreRecentDockInfo(this);
  // What is wanted from the slider is read before the pane is removed from it. DockToRecentPos
  // needs the handle to find the group and the side in case the group is gone.
  m_recentDockInfo.m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
  m_recentDockInfo.m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
  StoreRecentDockedRect();
  // Cleared before the slider is told, so code that runs during the removal already finds the pane
  // without a group.
  m_hDefaultSlider = nullptr;
  pSlider->RemoveControlBar(this);
}

// Notes the present place without leaving it. The floating frame is asked about before the tabbed
// pane and the docked group, and the first that applies does the recording; a pane in none of them
// keeps what it had noted.
void CKitDockingControlBar::StoreRecentDockInfo() {
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    auto* pMulti = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pMiniFrame);
    if (pMulti != nullptr && pMulti->GetContainerManager().HasBar(this))
      pMulti->GetContainerManager().StoreRecentDockInfo(this);
    else
      m_recentDockInfo.StoreDockInfo(nullptr);
    return;
  }
  if (GetParentTabbedBar() != nullptr) {
    StoreRecentTabRelatedInfo();
    return;
  }
  if (CKitSlider* pSlider = GetDefaultSlider()) pSlider->StoreRecentDockInfo(this);
}

void CKitDockingControlBar::StoreRecentTabRelatedInfo() {
  CKitBaseTabbedBar* pTabbed = GetParentTabbedBar();
  if (pTabbed == nullptr) return;
  // The tab's place is its tabbed pane's node, in the floating frame or in the docked group.
  if (CKitMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE)) {
    auto* pMulti = DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pMiniFrame);
    BOOL bFirst = FALSE;
    // Only a frame of several panes has a container tree. In another mini frame the container
    // stays null, and the frame's handle and rectangle are what is left to return to.
    CKitBarContainer* pContainer =
        pMulti != nullptr ? pMulti->GetContainerManager().FindContainer(pTabbed, bFirst) : nullptr;
    m_recentDockInfo.m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
    m_recentDockInfo.m_recentMiniFrameInfo.StoreDockInfo(pContainer, this, pTabbed);
    pMiniFrame->GetWindowRect(&m_recentDockInfo.m_rectRecentFloatingRect);
    return;
  }
  CKitSlider* pSlider = pTabbed->GetDefaultSlider();
  CKitBarContainerManager* pManager = pSlider != nullptr ? pSlider->GetContainerManager() : nullptr;
  // Without a slider or its container manager there is no node to name, so the place noted earlier
  // is left as it was. The same holds when the manager does not find the tabbed pane.
  if (pManager == nullptr) return;
  BOOL bFirst = FALSE;
  if (CKitBarContainer* pContainer = pManager->FindContainer(pTabbed, bFirst))
    m_recentDockInfo.StoreDockInfo(pContainer, pTabbed);
}

// Brings the pane within the group's area. A pane already wholly inside is left alone; another
// goes to the area's top left corner and is trimmed but not enlarged. In an area of 200 by 600, a
// pane of 300 by 400 ends up 200 by 400.
void CKitDockingControlBar::FitIntoSliderArea(CKitSlider* pSlider) {
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  if (pSlider == nullptr || pSite == nullptr || GetSafeHwnd() == nullptr) return;
  CRect rectArea = pSlider->GetContainerRect();
  // Trimming to an empty area would leave the pane with no width or height.
  if (rectArea.IsRectEmpty()) return;
  CRect rectPane;
  GetWindowRect(&rectPane);
  pSite->ScreenToClient(&rectArea);
  pSite->ScreenToClient(&rectPane);
  CRect rectCut;
  // The intersection equals the pane's own rectangle exactly when no part of the pane sticks out.
  if (rectCut.IntersectRect(&rectPane, &rectArea) && rectCut == rectPane) return;
  SetWindowPos(nullptr, rectArea.left, rectArea.top, std::min(rectPane.Width(), rectArea.Width()),
               std::min(rectPane.Height(), rectArea.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts the pane beside pTarget in the target's group; dwAlignment says on which side of the
// target. The target must be docked, because its slider is what takes the new pane in.
BOOL CKitDockingControlBar::DockToWindow(CKitDockingControlBar* pTarget, DWORD dwAlignment, LPCRECT /*lpRect*/) {
  CKitSlider* pSlider = pTarget != nullptr ? pTarget->GetDefaultSlider() : nullptr;
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  if (pSlider == nullptr || pSite == nullptr || GetSafeHwnd() == nullptr) {
    // A pane hidden during a move becomes visible again even when it cannot dock.
    if (GetSafeHwnd() != nullptr) ShowWindow(SW_SHOWNOACTIVATE);
    return FALSE;
  }
  if (GetDefaultSlider() != nullptr || GetParentMiniFrame(TRUE) != nullptr) UndockControlBar(TRUE);
  // A pane coming from a floating frame still has another parent. The slider's group lives in the
  // docking frame, and the pane's coordinates must be relative to that same window.
  if (GetParent() != pSite) SetParent(pSite);
  if (!pSlider->InsertControlBar(this, pTarget, dwAlignment & CBRS_ALIGN_ANY)) return FALSE;
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  // The pane is listed right behind its target. InsertControlBar refuses when the target is not in
  // the list, as a tab may not be, and then the pane is added on its own.
  if (pDockManager != nullptr && pDockManager->GetBarList().Find(this) == nullptr &&
      !pDockManager->InsertControlBar(this, pTarget, TRUE))
    pDockManager->AddControlBar(this);
  m_hDefaultSlider = pSlider->GetSafeHwnd();
  // The pane takes the side of the group, not the side of the target it was dropped on. Dropped
  // below a pane docked on the left, it is inserted with bottom but its own alignment is left.
  SetBarAlignment(pSlider->GetCurrentAlignment());
  m_recentDockInfo.m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
  UpdateCaptionHeight(TRUE);
  // Position and size stay as they are. SWP_FRAMECHANGED makes Windows work out the non-client
  // area again, which the new caption height needs.
  SetWindowPos(nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                   SWP_SHOWWINDOW);
  pSlider->CheckVisibility();
  AdjustDockingLayout();
  return TRUE;
}

// Tries the tabbed pane the pane left, then the node in its old slider, then a place beside that
// slider's first pane; if the slider is gone, a new one is made on the same side. FALSE does not
// prove that nothing moved: it is also returned when the pane came back as a tab of another bar.
BOOL CKitDockingControlBar::DockToRecentPos() {
  CKitSlider* pSlider = m_recentDockInfo.GetRecentDefaultSlider();
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  if (pSite == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  m_bPrepareToFloat = FALSE;

  // A tab goes back into the tabbed pane it left while that still holds its node.
  CKitBarContainer* pTabNode = m_recentDockInfo.GetRecentTabContainer(TRUE);
  // The remembered node is a bare pointer that can outlive its node, so IsLive is asked before it
  // is followed. IsNodeOfTree then makes sure that it belongs to this slider's tree and not to
  // another group.
  if (pSlider != nullptr && pTabNode != nullptr && CKitBarContainer::IsLive(pTabNode) &&
      pSlider->GetContainerManager() != nullptr && pSlider->GetContainerManager()->IsNodeOfTree(pTabNode)) {
    CKitDockingControlBar* pTarget =
        m_recentDockInfo.IsRecentLeftBar(TRUE) ? pTabNode->m_pBarLeftTop : pTabNode->m_pBarRightBottom;
    if (pTarget != nullptr && pTarget != this && pTarget->GetSafeHwnd() != nullptr) {
      ShowWindow(SW_HIDE);
      LeaveCurrentPlace();
      // Joining a tabbed pane can end with this window destroyed. The handle is copied beforehand,
      // so the test below reads a local and not a member of a pane that may be gone.
      const HWND hWnd = m_hWnd;
      const BOOL bAttached = AttachToTabWnd(pTarget, KIT_DM_DBL_CLICK, TRUE) != nullptr;
      if (!::IsWindow(hWnd)) return bAttached;
      if (bAttached) ShowWindow(SW_SHOWNOACTIVATE);
      // LeaveCurrentPlace held the layout back, so it is made up for here, also when attaching
      // failed and the routes below are tried next.
      AdjustDockingLayout();
      if (bAttached) return TRUE;
    }
  }
  // The old slider cannot be used if it is gone, has no tree or now belongs to another frame. The
  // recent docked rectangle is in client coordinates while DockToFrameWindow expects screen
  // coordinates, hence the conversion of a copy.
  if (pSlider == nullptr || pSlider->GetContainerManager() == nullptr || pSlider->GetParent() != pSite) {
    CRect rect = m_recentDockInfo.GetRecentDockedRect(TRUE);
    pSite->ClientToScreen(&rect);
    return DockToFrameWindow(m_recentDockInfo.m_dwRecentAlignmentToFrame, &rect);
  }
  if (GetParentMiniFrame(TRUE) != nullptr) UndockControlBar(TRUE);
  // Hidden until it has its parent, side and size, so the steps between do not show on the screen.
  ShowWindow(SW_HIDE);
  if (GetParent() != pSite) SetParent(pSite);
  SetBarAlignment(pSlider->GetCurrentAlignment());
  // Set before the pane enters the tree, so a layout started during the insertion already treats
  // it as part of the group. The routes below that do not end with the pane in the group clear it
  // again.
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
  // The result is the bar that now stands in the node: this pane, another bar that took it in as a
  // tab, or null when the node no longer exists.
  if (CKitDockingControlBar* pPlaced = pSlider->AddRecentControlBar(this)) {
    if (pPlaced != this) {
      // The pane became a tab of the bar that took its side.
      if (::IsWindow(hWnd)) m_hDefaultSlider = nullptr;
      // The bar holding the tab is now the group's member, so the slider handle and the layout go
      // through it. FALSE tells the caller that this pane does not stand in the group itself.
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
  // Used without conversion here: the pane is already a child of the frame, and the rectangle is
  // in that frame's client coordinates.
  if (!rectRecent.IsRectEmpty())
    SetWindowPos(nullptr, rectRecent.left, rectRecent.top, rectRecent.Width(), rectRecent.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  CKitDockingControlBar* pFirst = pSlider->GetFirstBar();
  // Groups on the left or right stack their panes, so the pane goes below the first one; in a
  // group at the top or bottom it goes to the right of it. An empty group takes it as its first
  // pane.
  const BOOL bStacked = (pSlider->GetCurrentAlignment() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  const BOOL bAdded = pFirst == nullptr
                          ? pSlider->AddControlBar(this)
                          : pSlider->InsertControlBar(this, pFirst, bStacked ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT);
  if (!bAdded) {
    // Undoes the link set earlier; otherwise the frame's layout would leave the pane to a slider
    // that does not hold it.
    m_hDefaultSlider = nullptr;
    return FALSE;
  }
  pSlider->CheckVisibility();
  AdjustDockingLayout();
  return TRUE;
}

// ---- Sliders, tabs and the places in between ----

CKitSlider* CKitDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite, CKitSlider* pSlider) {
  if (pDockSite == nullptr || pDockSite->GetSafeHwnd() == nullptr) return nullptr;
  if (pSlider == nullptr) {
    // The class comes from m_pSliderRTC, so a pane can be given a slider class of its own. An
    // object of an unrelated class makes the cast null, and it is deleted because pObject is the
    // last pointer to it.
    CObject* pObject = m_pSliderRTC != nullptr ? m_pSliderRTC->CreateObject() : nullptr;
    pSlider = pObject != nullptr ? DYNAMIC_DOWNCAST(CKitSlider, pObject) : nullptr;
    if (pSlider == nullptr) {
      delete pObject;
      return nullptr;
    }
  }
  pSlider->Init(TRUE, pDockSite);
  const BOOL bVert = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  const CRect rect(0, 0, m_nSliderWidth, m_nSliderWidth);
  // Each group's slider has an id of its own, which the saved layout refers to.
  if (!pSlider->CreateEx(0, (bVert ? CKitSlider::SS_VERT : CKitSlider::SS_HORZ) | WS_VISIBLE, rect, pDockSite,
                         (UINT)CKitBarContainerManager::GetNextSliderID())) {
    // This also deletes a slider that the caller handed in, so after a null result the caller must
    // not touch the pointer it passed.
    delete pSlider;
    return nullptr;
  }
  // The number moves on only once the window exists, so a failed creation uses up no id.
  CKitBarContainerManager::SetNextSliderID(CKitBarContainerManager::GetNextSliderID() + 1);
  pSlider->SetBarAlignment(dwAlignment & CBRS_ALIGN_ANY);
  return pSlider;
}

// Frees the pane for AttachToTabWnd or DockToRecentPos. The tabbed pane is tested first because it
// may itself float: its tab must leave the tabbed pane, and the frame around that stays untouched.
// Only the docked case, through UndockControlBar, records the place being left.
void CKitDockingControlBar::LeaveCurrentPlace() {
  if (GetSafeHwnd() == nullptr) return;
  if (CKitBaseTabbedBar* pTabbed = GetParentTabbedBar()) {
    CFrameWnd* pSite = GetDockSiteFrameWnd();
    pTabbed->RemoveControlBar(this);
    if (pSite != nullptr && GetParent() != pSite) SetParent(pSite);
    return;
  }
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    // The check for an empty frame is posted and not sent, so it runs after the present call has
    // returned and the frame cannot vanish in the middle of it.
    pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    // The frame goes once nothing is left in it.
    pMiniFrame->PostMessage(CKitMiniFrameWnd::CheckEmptyMessage(), 0, 0);
    CFrameWnd* pSite = GetDockSiteFrameWnd();
    if (pSite != nullptr && GetParent() != pSite) SetParent(pSite);
    return;
  }
  // TRUE because the callers still have the pane to place and lay out afterwards.
  if (GetDefaultSlider() != nullptr) UndockControlBar(TRUE);
}

// Moves the whole tree of another manager into this pane's group, on the given side of this pane,
// and then makes each of its panes a docked one. This pane must be docked already, since its
// slider takes the tree in.
BOOL CKitDockingControlBar::DockContainer(CKitBarContainerManager& manager, DWORD dwAlignment,
                                          KitDockMethod /*method*/) {
  CKitSlider* pSlider = GetDefaultSlider();
  CFrameWnd* pSite = GetDockSiteFrameWnd();
  if (pSlider == nullptr || pSite == nullptr || manager.IsEmpty()) return FALSE;
  // The bars are copied out first, so the loop does not depend on what the manager still lists
  // once AddContainer has taken its tree.
  CObList lstBars;
  lstBars.AddTail(const_cast<CObList*>(&manager.GetBars()));
  if (!pSlider->AddContainer(manager, this, dwAlignment & CBRS_ALIGN_ANY)) return FALSE;
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  // Moves along with each bar, which keeps the order: bars A, B and C end up as this, A, B, C.
  // Inserting each directly behind this pane would give this, C, B, A.
  CKitBaseControlBar* pAfter = this;
  for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = DYNAMIC_DOWNCAST(CKitDockingControlBar, lstBars.GetNext(pos));
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) continue;
    // These bars came from a floating frame and must no longer be found as floating.
    CKitMiniFrameWnd::UpdateFloatingBarMap(pBar, FALSE);
    if (pDockManager != nullptr && pDockManager->GetBarList().Find(pBar) == nullptr &&
        !pDockManager->InsertControlBar(pBar, pAfter, TRUE))
      pDockManager->AddControlBar(pBar);
    pAfter = pBar;
    pBar->m_hDefaultSlider = pSlider->GetSafeHwnd();
    pBar->SetBarAlignment(GetCurrentAlignment());
    pBar->m_recentDockInfo.m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
    pBar->UpdateCaptionHeight(TRUE);
  }
  pSlider->CheckVisibility();
  AdjustDockingLayout();
  return TRUE;
}

// Chooses the route from the method: a double click or showing goes to the recent place, a
// rectangle needs a target as well, and mouse or standard docking follows the cursor. Other
// methods dock nothing. The target must accept this pane whatever the method.
BOOL CKitDockingControlBar::DockControlBar(CKitDockingControlBar* pTarget, LPCRECT lpRect, KitDockMethod method) {
  if (GetSafeHwnd() == nullptr) return FALSE;
  if (pTarget != nullptr && pTarget != this && !pTarget->CanAcceptBar(this)) return FALSE;
  if (method == KIT_DM_RECT && lpRect == nullptr) return FALSE;
  m_bPrepareToFloat = FALSE;
  if (method == KIT_DM_DBL_CLICK || method == KIT_DM_SHOW) return DockToRecentPos();

  CFrameWnd* pSite = GetDockSiteFrameWnd();
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(pSite);
  if (pDockManager == nullptr) return FALSE;
  if (method == KIT_DM_RECT) return pTarget != nullptr && DockToWindow(pTarget, 0, lpRect);
  if (method != KIT_DM_MOUSE && method != KIT_DM_STANDARD) return FALSE;

  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  // While the markers show, a frame side marker docks at the frame's side whatever lies under it.
  if (pDockManager->IsSmartDockingActive()) {
    const int nMarker = pDockManager->GetSmartDockingManagerPermanent()->GetHighlightedMarkerNo();
    if (nMarker >= 0 && nMarker <= 3) pTarget = nullptr;
  }
  BOOL bDocked = FALSE;
  // Without another pane as target the frame's own sides are tried. The cursor has to be near one,
  // and that side must be among those enabled for this pane.
  if (pTarget == nullptr || pTarget == this) {
    DWORD dwAlignment = 0;
    BOOL bOuterEdge = FALSE;
    if (!pDockManager->IsPointNearDockSite(ptCursor, dwAlignment, bOuterEdge) ||
        (dwAlignment & GetEnabledAlignment()) == 0)
      return FALSE;
    bDocked = DockToFrameWindow(dwAlignment, nullptr, 1, nullptr, -1, bOuterEdge);
  } else {
    DWORD dwAlignment = 0;
    // Works out from the cursor which side of the target is meant. Away from the target's edges no
    // side comes back, and the pane stays where it is.
    if (!g_KitGlobalUtils.CheckAlignment(ptCursor, pTarget, CKitDockManager::m_nDockSensitivity, pDockManager, FALSE,
                                         dwAlignment, CBRS_ALIGN_ANY))
      return FALSE;
    bDocked = DockToWindow(pTarget, dwAlignment);
  }
  if (bDocked) OnAfterDocking(this, nullptr, method);
  return bDocked;
}

// Makes an empty tabbed pane with this pane's parent, rectangle and side. It neither adds this
// pane as a tab nor enters the new one in a group; AttachToTabWnd does both. The caller gets null
// if the window could not be made.
CKitBaseTabbedBar* CKitDockingControlBar::CreateTabbedControlBar() {
  CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
  if (pParent == nullptr) return nullptr;
  CRuntimeClass* pClass = m_pTabbedControlBarRTC != nullptr ? m_pTabbedControlBarRTC : RUNTIME_CLASS(CKitTabbedControlBar);
  CObject* pObject = pClass->CreateObject();
  auto* pTabbed = pObject != nullptr ? DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pObject) : nullptr;
  if (pTabbed == nullptr) {
    delete pObject;
    return nullptr;
  }
  pTabbed->SetAutoDestroy(TRUE);
  CRect rect;
  GetWindowRect(&rect);
  pParent->ScreenToClient(&rect);
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_FLOAT_MULTI |
                        (GetBarStyle() & CBRS_ALIGN_ANY);
  if (!pTabbed->CreateInRect("", pParent, rect, TRUE, (UINT)-1, dwStyle, 0x20, 0x0F)) {
    // A window that never came is deleted here; one that came and went deleted itself.
    if (pTabbed->GetSafeHwnd() == nullptr) delete pTabbed;
    return nullptr;
  }
  pTabbed->SetBarStyle(pTabbed->GetBarStyle() | CBRS_FLOAT_MULTI);
  // The new pane inherits the floating and both docked rectangles, so it can later float or dock
  // where this pane would have gone.
  CKitRecentDockInfo& info = pTabbed->GetRecentDockInfo();
  info.m_rectRecentFloatingRect = m_recentDockInfo.m_rectRecentFloatingRect;
  info.GetRecentDockedRect(TRUE) = m_recentDockInfo.GetRecentDockedRect(TRUE);
  info.GetRecentDockedRect(FALSE) = m_recentDockInfo.GetRecentDockedRect(FALSE);
  return pTabbed;
}

// Gives pNewBar this pane's node in its floating frame or docked group, so the neighbours keep
// their places. FALSE means that this pane was in neither, or that the slider refused the swap.
BOOL CKitDockingControlBar::ReplaceControlBar(CKitDockingControlBar* pNewBar, KitDockMethod /*method*/,
                                              BOOL bRegisterWithFrame) {
  if (pNewBar == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  if (CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
    pMiniFrame->ReplaceControlBar(this, pNewBar);
    return TRUE;
  }
  CKitSlider* pSlider = GetDefaultSlider();
  if (pSlider == nullptr) return FALSE;
  // The new bar has its slider before the swap, in case the swap lays the group out, and loses it
  // again if the slider refuses.
  pNewBar->m_hDefaultSlider = pSlider->GetSafeHwnd();
  if (!pSlider->ReplaceControlBar(this, pNewBar)) {
    pNewBar->m_hDefaultSlider = nullptr;
    return FALSE;
  }
  m_hDefaultSlider = nullptr;
  // With bRegisterWithFrame the new bar gets this pane's position in the frame's list. Without it
  // this pane is merely taken off, and the caller must have listed the new bar already, as
  // AttachToTabWnd does.
  if (CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd()))
    pDockManager->RemoveControlBar(this, FALSE, FALSE, FALSE, bRegisterWithFrame ? pNewBar : nullptr);
  return TRUE;
}

// Joins this pane to pTarget as a tab. The result is this pane when it was added, the tabbed pane
// when adding it failed, and null when no tabbed pane is left to speak of; ppTabbedBar receives
// the tabbed pane separately.
CKitDockingControlBar* CKitDockingControlBar::AttachToTabWnd(CKitDockingControlBar* pTarget, KitDockMethod method,
                                                             BOOL bActivate, CKitBaseTabbedBar** ppTabbedBar) {
  if (ppTabbedBar != nullptr) *ppTabbedBar = nullptr;
  if (pTarget == nullptr || pTarget == this || GetSafeHwnd() == nullptr || pTarget->GetSafeHwnd() == nullptr ||
      !pTarget->CanBeAttached() || !CanBeAttached())
    return nullptr;
  // The target can be a tabbed pane, one of its tabs or a plain pane. The first two lead to an
  // existing tabbed pane, and only a plain one needs a new one. A tabbed pane cannot become a tab
  // of itself.
  CKitBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pTarget);
  if (pTabbed == nullptr) pTabbed = pTarget->GetParentTabbedBar();
  if (pTabbed == this) return nullptr;

  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd());
  CRect rectTargetOld;
  const BOOL bCreated = pTabbed == nullptr;
  if (bCreated) {
    // A new tabbed pane takes the target's place and rectangle, with the target as its first tab.
    pTarget->StoreRecentDockInfo();
    // Kept in the parent's coordinates, because replacing the target and adding tabs can change
    // sizes. The new tabbed pane gets it back at the end.
    pTarget->GetWindowRect(&rectTargetOld);
    pTarget->GetParent()->ScreenToClient(&rectTargetOld);
    pTabbed = pTarget->CreateTabbedControlBar();
    if (pTabbed == nullptr) return nullptr;
    const BOOL bTargetDocked = pTarget->GetParentMiniFrame(TRUE) == nullptr;
    // The frame's list lays out docked bars, so a tabbed pane for a floating target is not
    // entered. It goes in while the target is still listed, since the target marks the position.
    if (pDockManager != nullptr && bTargetDocked) pDockManager->InsertControlBar(pTabbed, pTarget, TRUE);
    if (!pTarget->ReplaceControlBar(pTabbed, method, FALSE)) {
      // Undoes the steps so far: the new pane leaves the list before its window goes, and the
      // target keeps its place.
      if (pDockManager != nullptr) pDockManager->RemoveControlBar(pTabbed);
      pTabbed->DestroyWindow();
      return nullptr;
    }
    pTabbed->EnableDocking(pTarget->GetEnabledAlignment());
    pTabbed->SetBarAlignment(pTarget->GetCurrentAlignment());
    pTabbed->m_recentDockInfo.m_dwRecentAlignmentToFrame = pTarget->m_recentDockInfo.m_dwRecentAlignmentToFrame;
    pTabbed->UpdateCaptionHeight(TRUE);
    if (pDockManager != nullptr) pDockManager->RemoveControlBar(pTarget, FALSE, FALSE, FALSE, nullptr);
    // The target becomes a tab only after the tabbed pane has its side and place, so the tab joins
    // a pane that is already settled.
    pTabbed->AddTab(pTarget, TRUE, bActivate, TRUE);
    pTarget->UpdateCaptionHeight(FALSE);
  }
  if (ppTabbedBar != nullptr) *ppTabbedBar = pTabbed;

  // The pane leaves where it is and joins as the next tab; the frame no longer lays it out.
  UpdateCaptionHeight(FALSE);
  LeaveCurrentPlace();
  if (pDockManager != nullptr) pDockManager->RemoveControlBar(this, FALSE, FALSE, FALSE, nullptr);
  CWnd* pOldParent = GetParent();
  // Adding a tab can end with the tabbed pane destroyed, and then neither it nor the layout below
  // may be touched.
  const HWND hTabbed = pTabbed->GetSafeHwnd();
  const BOOL bAdded = pTabbed->AddTab(this, TRUE, bActivate, TRUE);
  if (!::IsWindow(hTabbed)) return nullptr;
  if (bAdded) {
    OnAfterChangeParent(pOldParent);
    OnAfterDocking(pTabbed, nullptr, method);
  }
  if (bCreated) {
    pTabbed->SetWindowPos(nullptr, rectTargetOld.left, rectTargetOld.top, rectTargetOld.Width(),
                          rectTargetOld.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // A floating tabbed pane is laid out by its mini frame, a docked one by the docking frame.
    if (CKitMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE))
      pMiniFrame->RecalcLayout();
    else if (bAdded)
      pTabbed->AdjustDockingLayout();
  }
  pTabbed->RecalcLayout();
  return bAdded ? this : pTabbed;
}

// ---- Docking by the mouse ----

int CKitDockingControlBar::GetDockTargetKind(CPoint point, int nSensitivity) {
  // The answers are 3 for joining as a tab, 2 for docking beside the pane and 0 for neither. The
  // marker number stays at -1 unless smart docking is running with its markers on show.
  int nMarker = -1;
  if (GetDockMode() & KIT_DT_SMART) {
    CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd());
    CKitSmartDockingManager* pSDManager =
        pDockManager != nullptr ? pDockManager->GetSmartDockingManagerPermanent() : nullptr;
    if (pSDManager != nullptr && pSDManager->IsStarted() && pSDManager->AreMarkersShown())
      nMarker = pSDManager->GetHighlightedMarkerNo();
  }
  CRect rectTop, rectBottom;
  GetTabArea(rectTop, rectBottom);
  if (HitTest(point, TRUE) == HTCAPTION || rectTop.PtInRect(point) || rectBottom.PtInRect(point) ||
      nMarker == kPlacementCentreMarker)
    return 3;
  CRect rect;
  GetWindowRect(&rect);
  // What is left is the body between caption and tabs. A pane from 0 to 300 with a caption of 20
  // and bottom tabs of 25 has a body from 20 to 275.
  rect.top += GetCaptionHeight() + rectTop.Height();
  rect.bottom -= rectBottom.Height();
  // Smart docking passes -1, and then the whole body counts, as the markers decide the side.
  if (nSensitivity == -1) return rect.PtInRect(point) ? 2 : 0;
  // Near an edge: within the sensitivity inside the pane's edges.
  CRect rectInner = rect;
  // With a sensitivity of 10 and a body from 20 to 275, the inner part runs from 30 to 265: a
  // point at 25 gives 2, one at 100 and well away from the sides gives 0.
  rectInner.DeflateRect(nSensitivity, nSensitivity);
  return !rectInner.PtInRect(point) ? 2 : 0;
}

// Docks the pane at the cursor when a drag allows it. The returned bar and bDocked are separate
// answers, and null means that the pane was not docked here.
CKitBaseControlBar* CKitDockingControlBar::DockByMouse(BOOL& bDocked) {
  bDocked = FALSE;
  if (GetSafeHwnd() == nullptr) return nullptr;
  const int nSensitivity = (GetDockMode() & KIT_DT_SMART) ? -1 : CKitDockManager::m_nDockSensitivity;
  CKitDockManager* pDockManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetDockSiteFrameWnd());
  if (pDockManager == nullptr) return nullptr;
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  CKitBaseControlBar* pTargetBar = nullptr;
  const int nStatus =
      pDockManager->CalcDockTarget(ptCursor, nSensitivity, GetEnabledAlignment(), pTargetBar, this, this);
  // Holding the Control key while dragging keeps the pane from docking; GetKeyState is negative
  // while the key is down.
  if (pTargetBar == this || ::GetKeyState(VK_CONTROL) < 0) return nullptr;
  auto* pTarget = DYNAMIC_DOWNCAST(CKitDockingControlBar, pTargetBar);
  if (nStatus == 2) {
    CKitMiniFrameWnd* pTargetFrame = pTarget != nullptr ? pTarget->GetParentMiniFrame(TRUE) : nullptr;
    if (auto* pMulti = pTargetFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pTargetFrame) : nullptr) {
      // Only a pane that may share a floating frame with others can join one.
      if ((GetBarStyle() & CBRS_FLOAT_MULTI) == 0) return nullptr;
      bDocked = !pMulti->DockBar(this);
      return this;
    }
    // The target may be null here, and DockControlBar then looks for a side of the frame.
    bDocked = DockControlBar(pTarget, nullptr, KIT_DM_STANDARD);
    return bDocked ? this : nullptr;
  }
  // Both must agree: the target has to accept this pane, and this pane has to be allowed to become
  // a tab.
  if (nStatus == 3 && pTarget != nullptr && pTarget->CanAcceptBar(this) && CanBeAttached()) {
    CKitBaseTabbedBar* pTabbed = nullptr;
    CKitDockingControlBar* pResult = AttachToTabWnd(pTarget, KIT_DM_STANDARD, TRUE, &pTabbed);
    bDocked = pResult != nullptr;
    return pResult;
  }
  return nullptr;
}

BOOL CKitDockingControlBar::CanDockMiniFrameHere(CKitMiniFrameWnd* pMiniFrame) {
  return pMiniFrame != nullptr && pMiniFrame->CanDockHostedBarTo(this);
}

void CKitDockingControlBar::OnAfterDocking(CKitBaseControlBar* /*pBar*/, LPCRECT /*lpRect*/,
                                           KitDockMethod /*method*/) {
  if (GetSafeHwnd() == nullptr) return;
  // While a saved layout is being restored, pane after pane would otherwise pull the focus to
  // itself.
  if (!g_bKitRestoringDockState) SetFocus();
  if (GetDockMode() & KIT_DT_STANDARD) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    SetClientHotSpot(pt);
  }
  // A docked pane is taken off the register of floating bars. The id -1, which tabbed panes made
  // in CreateTabbedControlBar carry, is passed over.
  if (GetDlgCtrlID() != -1 && GetParentMiniFrame(TRUE) == nullptr) CKitMiniFrameWnd::UpdateFloatingBarMap(this, FALSE);
}

void CKitDockingControlBar::OnAfterChangeParent(CWnd* pWndOldParent) {
  CKitControlBar::OnAfterChangeParent(pWndOldParent);
  // The counterpart of the removal in OnAfterDocking: a pane whose new parent is in a floating
  // frame is registered as floating.
  if (GetParentMiniFrame(TRUE) != nullptr) CKitMiniFrameWnd::UpdateFloatingBarMap(this, TRUE);
}

void CKitDockingControlBar::RemoveFromDockBar(CWnd* pNewParent, BOOL bDelay) {
  if (pNewParent != nullptr) {
    // Going into a document window, the pane's place is noted first so that it can return.
    // Document windows, mini frames and tab windows make the pane leave its group; for other
    // parents only the base class acts.
    const BOOL bDocument = pNewParent->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
    if (bDocument) StoreRecentDockInfo();
    if (bDocument || pNewParent->IsKindOf(RUNTIME_CLASS(CKitMiniFrameWnd)) ||
        pNewParent->IsKindOf(RUNTIME_CLASS(CKitBaseTabWnd)))
      UndockControlBar(bDelay);
  }
  CKitControlBar::RemoveFromDockBar();
}

// ---- The caption's double click ----

void CKitDockingControlBar::OnCaptionDoubleClick(CPoint ptScreen) {
  if (GetSafeHwnd() == nullptr || IsInAutoHideMode()) return;
  const int nHit = HitTest(ptScreen, TRUE);
  // A double click on a caption button belongs to the button and must not move the pane.
  if (FindButtonByHit((UINT)nHit) != nullptr) return;
  // A docked pane answers on its caption; in a frame of several panes the frame shows it.
  if (nHit != HTCAPTION && !IsInMultiBarMiniFrame()) return;
  CKitDockingControlBar* pBar = this;
  // A tab does not move alone: its whole tabbed pane does.
  if (CKitBaseTabbedBar* pTabbed = GetParentTabbedBar()) pBar = pTabbed;

  CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
  if (auto* pMulti = pMiniFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pMiniFrame) : nullptr) {
    pBar->MarkRecentDockInfo();
    pMulti->DockRecentControlBarToMainFrame(pBar);
    return;
  }
  if (pBar->GetDefaultSlider() != nullptr) {
    // The frame may have been destroyed since the handle was noted, so it is tested before it is
    // turned into an object.
    const HWND hRecent = pBar->m_recentDockInfo.m_hRecentMiniFrame;
    CWnd* pRecent = hRecent != nullptr && ::IsWindow(hRecent) ? CWnd::FromHandlePermanent(hRecent) : nullptr;
    auto* pRecentMulti = pRecent != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pRecent) : nullptr;
    // FALSE asks for the place in the floating frame; the docked place is the one under TRUE, as
    // in DockToRecentPos.
    CKitBarContainer* pContainer = pBar->m_recentDockInfo.GetRecentContainer(FALSE);
    CKitBarContainer* pTabContainer = pBar->m_recentDockInfo.GetRecentTabContainer(FALSE);
    // Docked without a floating frame of several panes to go back to: nothing.
    if (pRecentMulti == nullptr || (pContainer == nullptr && pTabContainer == nullptr)) return;
    const BOOL bFocus = pBar->CanFocus();
    const HWND hBar = pBar->GetSafeHwnd();
    pBar->MarkRecentDockInfo();
    // FALSE lays the frame out at once, which closes the gap before the pane appears in its
    // floating frame.
    pBar->UndockControlBar(FALSE);
    pRecentMulti->AddRecentControlBar(pBar);
    if (::IsWindow(hBar)) pBar->RestoreFloatingSize();
    if (bFocus && ::IsWindow(pRecentMulti->GetSafeHwnd())) pRecentMulti->SetFocus();
    return;
  }
  if (pMiniFrame == nullptr) pBar->MarkRecentDockInfo();
}
