/*
 * Keeps the document tabs of an MDI frame in step with the children of its client window, either
 * as one strip beside the client or as several tab groups inside it. UpdateMDITabs compares the
 * children with the strip, SetActiveTab follows activation, and OnMDIDestroy removes a tab before
 * its child goes. CalcWindowRect gives the strip its place and the client what remains, so changes
 * that affect the strip's size end in the frame's RecalcLayout. m_bIsMDITabbedGroup selects the
 * arrangement, and while m_state is restoring, updating, activating and layout return at once.
 */
#include "uilib/frames/kitmainclientareawnd.h"

#include <algorithm>

#include "platform/app/afxids.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

// Provides the run-time class that the hooks below test parents against.
IMPLEMENT_DYNAMIC(CKitMainClientAreaWnd, CWnd)

namespace {

// The tab windows ask which MDI client area they serve: a group's parent is the client area
// itself; the strip of MDI tabs lies in the frame beside the MDI client. A tab window in the
// client area tells its tab moves to the frame too.
const bool g_bClientTabHooksInstalled = [] {
  // The assignments run while the constant is being initialised, so the hooks are in place without
  // an explicit call.
  g_KitTabWndHooks.pfnIsMDIClientArea = [](CWnd* pParent) -> BOOL {
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitMainClientAreaWnd));
  };
  g_KitTabWndHooks.pfnGetMDIClientArea = [](const CKitBaseTabWnd* pTabWnd) -> CWnd* {
    HWND hParent =
        pTabWnd != nullptr && pTabWnd->GetSafeHwnd() != nullptr ? ::GetParent(pTabWnd->GetSafeHwnd()) : nullptr;
    // Returns only an object already attached to the handle, so a parent window unknown to the
    // class library gives null.
    CWnd* pParent = hParent != nullptr ? CWnd::FromHandlePermanent(hParent) : nullptr;
    if (pParent == nullptr) return nullptr;
    if (pParent->IsKindOf(RUNTIME_CLASS(CKitMainClientAreaWnd))) return pParent;
    if (pParent->IsKindOf(RUNTIME_CLASS(CKitMDIFrameWnd))) {
      CKitMainClientAreaWnd& client = static_cast<CKitMDIFrameWnd*>(pParent)->GetClientAreaWnd();
      // Only the client's own strip qualifies. Another tab window that is a child of the frame
      // falls through to null.
      if (client.GetSafeHwnd() != nullptr && &client.GetMDITabs() == pTabWnd) return &client;
    }
    return nullptr;
  };
  return true;
}();

// The window's small icon: the frame's own answer for a library child, else the window's.
HICON SmallIconOf(CWnd* pWnd) {
  if (auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pWnd)) return pChild->GetFrameIcon();
  // A window that has no icon of its own answers null, and then the icon of its window class is
  // used.
  auto hIcon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0);
  if (hIcon == nullptr) hIcon = (HICON)::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICONSM);
  return hIcon;
}

CString LabelOf(CWnd* pWnd) {
  if (auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pWnd)) return pChild->GetFrameText();
  CString strText;
  pWnd->GetWindowText(strText);
  return strText;
}

// Deletes the old list first, so it can be called again on a list in use. Every image index handed
// out before is invalid afterwards.
void CreateTabImageList(CImageList& images) {
  images.DeleteImageList();
  const CSize size = g_KitGlobalData.smallIconSize;
  images.Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 0, 1);
}

}  // namespace

// Without a visual manager the border size keeps its initial value.
MDITabsParams::MDITabsParams() {
  if (CKitVisualManager* pLook = CKitVisualManager::GetInstance()) m_nTabBorderSize = pLook->GetMDITabsBordersSize();
}

CKitMainClientAreaWnd::CKitMainClientAreaWnd() = default;

// The groups go with their member, which destroys their windows.
CKitMainClientAreaWnd::~CKitMainClientAreaWnd() = default;

// Null before the window exists and when the parent is not a library MDI frame, so callers test
// the result.
CKitMDIFrameWnd* CKitMainClientAreaWnd::GetKitFrame() const {
  if (m_hWnd == nullptr) return nullptr;
  CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitMDIFrameWnd))
             ? static_cast<CKitMDIFrameWnd*>(pParent)
             : nullptr;
}

// ---- Creating and setting up the strips ----

void CKitMainClientAreaWnd::PreSubclassWindow() {
  // This runs when the object is attached to its window, so the strip is created as soon as the
  // client has a handle.
  CWnd::PreSubclassWindow();
  CreateTabGroup(&m_wndTab);
}

// With null it allocates a new tab window, which it deletes again if creation fails and otherwise
// hands to the caller. A strip passed in is never deleted here. Null is returned on failure in
// both cases.
CKitTabWnd* CKitMainClientAreaWnd::CreateTabGroup(CKitTabWnd* pWndTab) {
  const BOOL bOwned = pWndTab == nullptr;
  if (bOwned) pWndTab = new CKitTabWnd;
  if (m_mdiTabParams.m_bTabCustomTooltips) pWndTab->EnableCustomToolTips(TRUE);
  // Groups live inside the client area, whereas the single strip is its sibling in the frame.
  CWnd* pParent = m_bIsMDITabbedGroup ? static_cast<CWnd*>(this) : GetParent();
  if (pParent == nullptr || !pWndTab->Create(m_mdiTabParams.m_style, CRect(0, 0, 0, 0), pParent, (UINT)-1,
                                             m_mdiTabParams.m_tabLocation, m_mdiTabParams.m_bTabCloseButton)) {
    if (bOwned) delete pWndTab;
    return nullptr;
  }
  ApplyTabOptions(pWndTab);
  if (!m_bTabIsVisible) pWndTab->ShowWindow(SW_HIDE);

  if (m_bIsMDITabbedGroup) {
    // Each group gets an image list of its own, since it shows only its own documents.
    CreateTabImageList(m_groups.MakeImages(pWndTab));
  } else {
    CreateTabImageList(m_TabIcons);
    // The map holds indexes into the list that was just recreated, so keeping it would point tabs
    // at images that no longer exist.
    m_mapIcons.clear();
  }
  return pWndTab;
}

// Applies the stored parameters to one strip, both right after its creation and when the options
// change. Without a window it does nothing.
void CKitMainClientAreaWnd::ApplyTabOptions(CKitTabWnd* pTabWnd) {
  if (pTabWnd == nullptr || pTabWnd->GetSafeHwnd() == nullptr) return;
  const MDITabsParams& p = m_mdiTabParams;
  pTabWnd->ModifyTabStyle(p.m_style);
  pTabWnd->SetStripLocation(p.m_tabLocation);
  // The close button is the strip's from its creation; its layout shows it at the end of the
  // strip or leaves it to the active tab.
  pTabWnd->SetActiveTabCloseButton(p.m_bActiveTabCloseButton);
  pTabWnd->EnableTabDocumentsMenu(p.m_bDocumentMenu);
  pTabWnd->EnableAutoColor(p.m_bAutoColor);
  pTabWnd->SetBorderWidth(p.m_nTabBorderSize, TRUE);
  pTabWnd->EnableCustomToolTips(p.m_bTabCustomTooltips);
  // The strip of a document window: the MDI client manages the children, so they are neither
  // hidden, sized nor destroyed by the strip.
  pTabWnd->SetHideInactiveWindows(FALSE);
  pTabWnd->SetResizeWindows(FALSE);
  pTabWnd->SetAutoDestroyWindows(FALSE);
  pTabWnd->SetDrawNoErase(TRUE);
  pTabWnd->SetHideEmptyStrip(TRUE);
  pTabWnd->SetBoldActiveTab(TRUE);
  pTabWnd->EnableActivateOnRightClick(TRUE);
  pTabWnd->SetActivateLastVisibleTab(TRUE);
  pTabWnd->SetLabelNoPrefix(TRUE, FALSE);
  pTabWnd->SetMDIFrameLine(TRUE);
  pTabWnd->SetFlatFrame(TRUE);
  pTabWnd->SetFrameDrawing(p.m_bFlatFrame);
  // Laid out once, after all the options are set.
  pTabWnd->RecalcLayout();
  pTabWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

void CKitMainClientAreaWnd::SetMDITabsOptions(BOOL bEnable, const MDITabsParams& params) {
  // The single strip and the groups exclude each other, so the groups are dissolved before the
  // strip takes over.
  if (m_bIsMDITabbedGroup) EnableMDITabGroups(FALSE, params);
  // Both flags must be set before UpdateMDITabs is called, because it returns early while the
  // strip counts as invisible.
  m_bTabIsEnabled = m_bTabIsVisible = bEnable;
  m_mdiTabParams = params;
  ApplyTabOptions(&m_wndTab);
  if (bEnable) {
    UpdateMDITabs(FALSE);
    if (!IsClientEdgeAllowed()) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  }
  if (m_wndTab.GetSafeHwnd() != nullptr) m_wndTab.ShowWindow(SW_SHOWNA);
  BringWindowToTop();
  if (CKitMDIFrameWnd* pFrame = GetKitFrame()) pFrame->RecalcLayout();
  const UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
  if (m_wndTab.GetSafeHwnd() != nullptr) m_wndTab.RedrawWindow(nullptr, nullptr, nFlags);
  RedrawWindow(nullptr, nullptr, nFlags);
}

// The sunken edge is allowed only without groups and with an active document that has a system
// menu. With no document active the answer is FALSE.
BOOL CKitMainClientAreaWnd::IsClientEdgeAllowed() {
  if (m_bIsMDITabbedGroup) return FALSE;
  auto hActive = (HWND)SendMessage(WM_MDIGETACTIVE, 0, 0);
  return hActive != nullptr && (::GetWindowLong(hActive, GWL_STYLE) & WS_SYSMENU) != 0;
}

// ---- Following the children ----

int CKitMainClientAreaWnd::TabImageOf(CWnd* pWnd, CKitTabWnd* pTabWnd, CImageList& images,
                                      std::map<HICON, int>& iconMap) {
  // Finds or adds the child's icon and returns its image index, with -1 standing for no image,
  // whether the icon is missing or could not be added.
  HICON hIcon = SmallIconOf(pWnd);
  if (hIcon == nullptr) return -1;
  // Documents that share an icon handle share one image: ten documents with the same icon add a
  // single entry.
  auto it = iconMap.find(hIcon);
  if (it != iconMap.end()) return it->second;
  if (images.GetSafeHandle() == nullptr) CreateTabImageList(images);
  const int iImage = images.Add(hIcon);
  if (iImage < 0) return -1;
  iconMap[hIcon] = iImage;
  // The list is attached to the strip when it receives its first image, so a strip without icons
  // has none attached.
  if (images.GetImageCount() == 1) pTabWnd->SetImageList(images.GetSafeHandle());
  return iImage;
}

// Brings the strip in line with the child windows: it drops stale tabs, refreshes those that
// remain and adds tabs for new visible documents. Layout and repainting wait until the end and
// depend on what changed.
void CKitMainClientAreaWnd::UpdateMDITabs(BOOL bSetActiveTabVisible) {
  if (m_state.IsRestoring()) return;
  if (m_bIsMDITabbedGroup) {
    UpdateMDITabGroups(bSetActiveTabVisible);
    return;
  }
  if (m_wndTab.GetSafeHwnd() == nullptr || !m_bTabIsVisible) return;

  CKitTabWnd& tabs = m_wndTab;
  const BOOL bWasEmpty = tabs.GetTabsNum() == 0;
  BOOL bChanged = FALSE;

  // When icons have been switched off, the strip's lists, the map and the images are emptied
  // together, since the map's indexes are meaningless without the images.
  if (!m_mdiTabParams.m_bTabIcons && (m_mapIcons.size() > 0 || tabs.GetImageList() != nullptr)) {
    tabs.DropImageLists();
    tabs.ClearImageList();
    m_mapIcons.clear();
    // The index -1 removes all images but keeps the list itself.
    if (m_TabIcons.GetSafeHandle() != nullptr) m_TabIcons.Remove(-1);
    bChanged = TRUE;
  }

  // A tab whose window went without the client seeing it (destroyed directly) goes too.
  for (int i = tabs.GetTabsNum() - 1; i >= 0; i--) {
    // Counting down keeps the indexes still to be visited valid when RemoveTab closes the gap.
    CWnd* pWnd = tabs.GetTabWnd(i);
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || ::GetParent(pWnd->GetSafeHwnd()) != m_hWnd) {
      tabs.RemoveTab(i, TRUE);
      bChanged = TRUE;
    }
  }

  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
    if (pWnd == nullptr) pWnd = CWnd::FromHandle(hChild);
    // These defaults hold for a child of a foreign class, which therefore gets a tab whenever it
    // is visible.
    BOOL bTakesPart = TRUE;
    BOOL bToBeDestroyed = FALSE;
    if (auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pWnd)) {
      bTakesPart = pChild->CanShowOnMDITabs();
      bToBeDestroyed = pChild->IsToBeDestroyed();
    } else if (pWnd->IsKindOf(RUNTIME_CLASS(CKitTabWnd))) {
      // A tab window in the client area is a group, not a document.
      continue;
    }

    const int iImage = m_mdiTabParams.m_bTabIcons ? TabImageOf(pWnd, &tabs, m_TabIcons, m_mapIcons) : -1;
    const CString strLabel = LabelOf(pWnd);
    const int iTab = tabs.GetTabFromHwnd(hChild);
    // The child's own visibility: documents opened while the frame is still hidden have tabs.
    const BOOL bShown = (pWnd->GetStyle() & WS_VISIBLE) != 0;
    // For a child that has a tab only its visibility counts. Whether it may show on tabs or is
    // about to be destroyed is asked only before a new tab is added.
    if (iTab >= 0) {
      if (bShown) {
        CString strOld;
        tabs.GetTabLabel(iTab, strOld);
        // Comparing first keeps bChanged FALSE when nothing differs, which spares the frame a new
        // layout on each update.
        if (strOld != strLabel) {
          tabs.SetTabLabel(iTab, strLabel);
          bChanged = TRUE;
        }
        if ((int)tabs.GetTabIcon(iTab) != iImage) {
          tabs.SetTabIcon(iTab, (UINT)iImage);
          bChanged = TRUE;
        }
      } else {
        tabs.RemoveTab(iTab, TRUE);
        bChanged = TRUE;
      }
    } else if (!bToBeDestroyed && bTakesPart && bShown) {
      tabs.AddTab(pWnd, strLabel, (UINT)iImage, TRUE);
      // The new tab was appended, so its index is the count less one: with five tabs it is 4.
      tabs.SetActiveTab(tabs.GetTabsNum() - 1);
      bChanged = TRUE;
    }
  }

  CKitMDIFrameWnd* pFrame = GetKitFrame();
  if (bChanged && pFrame != nullptr) pFrame->RecalcLayout();
  if (bSetActiveTabVisible) tabs.EnsureVisible(tabs.GetActiveTab());
  const BOOL bIsEmpty = tabs.GetTabsNum() == 0;
  // The strip takes or gives back room when it gains its first tab or has none left. Going from 0
  // to 2 tabs or having 0 lays the frame out again here, while going from 2 to 3 does not.
  if ((bWasEmpty && !bIsEmpty) || bIsEmpty) {
    if (pFrame != nullptr) pFrame->RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
  }
  if (bChanged) tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// Selects the tab of a document and returns its index, or a negative value if there is none or
// tabs are not in use. It sends no WM_MDIACTIVATE itself, so OnMDINext does that separately.
int CKitMainClientAreaWnd::SetActiveTab(HWND hwnd) {
  if (m_state.IsRestoring()) return -1;
  if (m_bIsMDITabbedGroup) {
    auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(hwnd));
    CKitTabWnd* pGroup = pChild != nullptr ? pChild->GetRelatedTabGroup() : nullptr;
    if (pGroup == nullptr || pGroup->GetSafeHwnd() == nullptr) return -1;
    const int iTab = pGroup->GetTabFromHwnd(hwnd);
    if (iTab < 0) return iTab;
    CRect rectGroup;
    pGroup->GetClientRect(&rectGroup);
    // A group with an empty rectangle has no room for the document yet, so the frame is laid out
    // before the tab is activated.
    if (rectGroup.IsRectEmpty())
      if (CKitMDIFrameWnd* pFrame = GetKitFrame()) pFrame->RecalcLayout();
    SetActiveGroup(pGroup);
    if (pGroup->GetActiveTab() != iTab) pGroup->SetActiveTab(iTab);
    pGroup->InvalidateTab(iTab);
    return iTab;
  }
  if (!m_bTabIsVisible || m_wndTab.GetSafeHwnd() == nullptr) return -1;
  const int iTab = m_wndTab.GetTabFromHwnd(hwnd);
  if (iTab < 0) return iTab;
  if (m_wndTab.GetActiveTab() != iTab) m_wndTab.SetActiveTab(iTab);
  return iTab;
}

// With a tab window it closes only that window's documents, and with null every MDI child of the
// client. A document may refuse WM_CLOSE, in which case the loop simply goes on.
void CKitMainClientAreaWnd::CloseAllWindows(CKitTabWnd* pTabWnd) {
  if (pTabWnd != nullptr) {
    // Closing a document can remove its tab, so the walk goes from the last tab to the first.
    for (int i = pTabWnd->GetTabsNum() - 1; i >= 0; i--)
      if (CWnd* pWnd = pTabWnd->GetTabWnd(i); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->SendMessage(WM_CLOSE);
    return;
  }
  // The handles are collected first because closing a child breaks the chain of siblings. Each one
  // is checked again before its turn, as an earlier close may have destroyed it.
  std::vector<HWND> children;
  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) children.push_back(hChild);
  }
  for (HWND hChild : children)
    if (::IsWindow(hChild)) ::SendMessage(hChild, WM_CLOSE, 0, 0);
}

DWORD CKitMainClientAreaWnd::GetTabGroupMenuItems() const {
  // Only the groups offer the tab menu; the strip of MDI tabs is none of them.
  if (!m_bIsMDITabbedGroup) return 0;
  auto hActive = (HWND) const_cast<CKitMainClientAreaWnd*>(this)->SendMessage(WM_MDIGETACTIVE, 0, 0);
  const std::vector<CKitTabWnd*>& groups = m_groups.GetGroups();
  CKitTabWnd* pGroup = nullptr;
  size_t iGroup = 0;
  for (size_t i = 0; i < groups.size(); i++)
    if (groups[i]->GetTabFromHwnd(hActive) >= 0) {
      pGroup = groups[i];
      iGroup = i;
    }
  if (pGroup == nullptr) return 0;
  // A group with two or more tabs gives 3 while it is the only group, and otherwise 1 or 2 by the
  // present alignment. 4 means that a group precedes it, 8 that one follows. With two groups side
  // by side and the active document in the first, which has three tabs, the result is 1 | 8 = 9.
  DWORD dwFlags = 0;
  if (pGroup->GetTabsNum() >= 2)
    dwFlags = groups.size() < 2 ? 3 : (m_groups.GetAlignment() == CKitMDITabGroups::kSideBySide ? 1 : 2);
  if (iGroup > 0) dwFlags |= 4;
  if (iGroup + 1 < groups.size()) dwFlags |= 8;
  // A document that shows a docking pane offers to turn back into the pane.
  auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(hActive));
  if (pChild != nullptr && pChild->GetTabbedControlBar() != nullptr) dwFlags |= 0x10;
  return dwFlags;
}

// ---- Layout ----

void CKitMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  if (m_state.IsRestoring() || lpClientRect == nullptr) return;
  if (m_bIsMDITabbedGroup) {
    CRect rect = *lpClientRect;
    // Works on a copy, so the base class below still receives the caller's rectangle.
    AdjustTabGroups(rect);
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
    return;
  }
  CRect rect = *lpClientRect;
  if (m_wndTab.GetSafeHwnd() != nullptr) {
    if (m_bTabIsVisible) {
      // The strip first gets the whole area so that it can work out its own layout, and the client
      // then takes the strip's inner area. For an area of (0,30)-(800,630) and an inner area of
      // (2,24)-(798,598) in a strip of 800 by 600, the client gets (2,54)-(798,628).
      m_wndTab.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      CRect rectTabClient;
      m_wndTab.GetClientRect(&rectTabClient);
      CRect rectWndArea;
      m_wndTab.GetWndArea(rectWndArea);
      rect.left += rectWndArea.left - rectTabClient.left;
      rect.top += rectWndArea.top - rectTabClient.top;
      rect.right -= rectTabClient.right - rectWndArea.right;
      rect.bottom -= rectTabClient.bottom - rectWndArea.bottom;
      m_wndTab.ShowWindow(SW_SHOWNA);
    } else {
      m_wndTab.ShowWindow(SW_HIDE);
    }
  }

  CRect rectOldClient;
  GetClientRect(&rectOldClient);
  CRect rectOld;
  GetWindowRect(&rectOld);
  // The old rectangle is in screen coordinates and the new one in the parent's, so it is converted
  // before both go to the frame.
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rectOld);
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (CKitMDIFrameWnd* pFrame = GetKitFrame()) pFrame->OnSizeMDIClient(rectOld, rect);
  CRect rectNewClient;
  GetClientRect(&rectNewClient);

  // Without tabs, minimised documents stay at the bottom of the client.
  if (!m_bTabIsVisible && rectNewClient.Height() != rectOldClient.Height()) {
    // Icons move by the change in height: when the client shrinks from 600 to 550, one at 570 goes
    // to 520. The result is never less than 0, which keeps icons from leaving through the top.
    const int dy = rectNewClient.Height() - rectOldClient.Height();
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
      if (::IsZoomed(hChild)) break;
      if (!::IsIconic(hChild)) continue;
      CRect rectIcon;
      ::GetWindowRect(hChild, &rectIcon);
      ScreenToClient(&rectIcon);
      const int y = std::max(0, (int)rectIcon.top + dy);
      ::SetWindowPos(hChild, nullptr, rectIcon.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  CWnd::CalcWindowRect(lpClientRect, nAdjustType);

  // Documents without the system menu fill the client exactly: the client rectangle grown by
  // each window's own non-client margins.
  if (m_wndTab.GetSafeHwnd() == nullptr) return;
  const int iActive = m_wndTab.GetActiveTab();
  for (int i = 0; i < m_wndTab.GetTabsNum(); i++) {
    CWnd* pWnd = m_wndTab.GetTabWnd(i);
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || (pWnd->GetStyle() & WS_SYSMENU) != 0) continue;
    // A minimised window has to be restored first, or its margins would be measured on the icon.
    if (pWnd->IsIconic()) pWnd->ShowWindow(SW_RESTORE);
    CRect rectWindow;
    pWnd->GetWindowRect(&rectWindow);
    CRect rectOwnClient;
    pWnd->GetClientRect(&rectOwnClient);
    pWnd->ClientToScreen(&rectOwnClient);
    // With a client of 800 by 600 and a document whose borders are 4 wide and whose caption adds
    // 20 at the top, the target is (-4,-24)-(804,604), so only the document's own client area is
    // visible.
    CRect rectTarget(rectNewClient.left - (rectOwnClient.left - rectWindow.left),
                     rectNewClient.top - (rectOwnClient.top - rectWindow.top),
                     rectNewClient.right + (rectWindow.right - rectOwnClient.right),
                     rectNewClient.bottom + (rectWindow.bottom - rectOwnClient.bottom));
    // The active document is raised above the others. The rest keep their order and are moved
    // without repainting, since the active one covers them.
    if (i == iActive)
      pWnd->SetWindowPos(&CWnd::wndTop, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                         SWP_NOACTIVATE);
    else
      pWnd->SetWindowPos(nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
}

// ---- Messages ----

LRESULT CKitMainClientAreaWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // If neither the frame nor the visual manager paints the background, the message goes on to
      // the base class.
      if (OnEraseBkgnd(CDC::FromHandle((HDC)wParam))) return TRUE;
      break;
    case WM_MDISETMENU: return OnSetMenu(wParam, lParam);
    case WM_MDIREFRESHMENU: return OnRefreshMenu(wParam, lParam);
    case WM_MDINEXT: return OnMDINext(wParam, lParam);
    case WM_MDIDESTROY: return OnMDIDestroy(wParam, lParam);
    // Breaks instead of returning, so the adjusted style still passes through the default
    // handling.
    case WM_STYLECHANGING: OnStyleChanging((int)wParam, reinterpret_cast<LPSTYLESTRUCT>(lParam)); break;
    case kUpdateTabsMessage: UpdateMDITabs(FALSE); return 0;
    // The ids of the tab windows' messages come from function calls and are compared one by one
    // after the switch.
    default: break;
  }
  // The tab windows' drag messages concern the groups only.
  if (message == CKitTabWnd::MsgTabGroupMouseMove()) return m_bIsMDITabbedGroup ? m_drag.OnMouseMove(lParam) : 0;
  if (message == CKitTabWnd::MsgMoveTabComplete()) return m_bIsMDITabbedGroup ? m_drag.OnDrop(wParam, lParam) : 0;
  if (message == CKitTabWnd::MsgCancelTabMove()) {
    if (m_bIsMDITabbedGroup) m_drag.Cancel();
    return 0;
  }
  if (message == CKitTabWnd::MsgGetDragBounds()) return OnGetDragBounds(wParam, lParam);
  if (message == CKitTabWnd::MsgDragComplete()) return OnDragComplete(wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

// Asks the frame first and the visual manager second. FALSE means that nobody painted.
BOOL CKitMainClientAreaWnd::OnEraseBkgnd(CDC* pDC) {
  if (pDC == nullptr) return FALSE;
  if (CKitMDIFrameWnd* pFrame = GetKitFrame(); pFrame != nullptr && pFrame->OnEraseMDIClientBackground(pDC))
    return TRUE;
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  return pLook != nullptr && pLook->OnEraseMDIClientArea(pDC, rectClient);
}

LRESULT CKitMainClientAreaWnd::OnSetMenu(WPARAM wParam, LPARAM lParam) {
  // A frame whose menu bar shows the menu keeps the window's own menu empty.
  CKitMDIFrameWnd* pFrame = GetKitFrame();
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || pFrame->OnSetMenu((HMENU)wParam)) wParam = 0;
  return DefWindowProc(WM_MDISETMENU, wParam, lParam);
}

LRESULT CKitMainClientAreaWnd::OnRefreshMenu(WPARAM wParam, LPARAM lParam) {
  // The default refresh comes first, and the frame looks at the menu bar's menu only afterwards.
  const LRESULT lResult = DefWindowProc(WM_MDIREFRESHMENU, wParam, lParam);
  CKitMDIFrameWnd* pFrame = GetKitFrame();
  CKitFrameMenuLink* pLink = pFrame != nullptr ? pFrame->GetFrameImpl().GetMenuLink() : nullptr;
  if (pLink != nullptr && pLink->GetMenuBarWnd() != nullptr && pLink->GetMenuBarMenu() != nullptr)
    pFrame->GetWindowMenuPopup(pLink->GetMenuBarMenu());
  return lResult;
}

// Replaces the system's walk through the z-order with a walk in tab order, so that the next
// document is the neighbouring tab. A non-zero lParam goes backwards.
LRESULT CKitMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam) {
  if (!m_bTabIsEnabled && !m_bIsMDITabbedGroup) return DefWindowProc(WM_MDINEXT, wParam, lParam);
  if (m_bIsMDITabbedGroup) {
    // The walk goes on into the next (or previous) group, round the list of groups.
    CKitTabWnd* pGroup = FindActiveTabGroup();
    if (pGroup == nullptr) return 0;
    // With groups of three and two tabs, going forward from index 2 of the first gives 3, which
    // becomes tab 0 of the second. Going back from index 0 gives -1, which becomes the last tab of
    // the previous group.
    int i = pGroup->GetActiveTab() + (lParam != 0 ? -1 : 1);
    if (i < 0) {
      pGroup = m_groups.GetRound(pGroup, TRUE);
      i = pGroup->GetTabsNum() - 1;
    } else if (i >= pGroup->GetTabsNum()) {
      pGroup = m_groups.GetRound(pGroup, FALSE);
      i = 0;
    }
    CWnd* pWnd = pGroup->GetTabWnd(i);
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != (HWND)wParam) {
      SetActiveTab(pWnd->GetSafeHwnd());
      SendMessage(WM_MDIACTIVATE, (WPARAM)pWnd->GetSafeHwnd(), 0);
    }
    return 0;
  }
  CKitTabWnd& tabs = m_wndTab;
  const int nTabs = tabs.GetTabsNum();
  if (nTabs == 0) return 0;
  // The single strip wraps round at both ends: with four tabs, 3 is followed by 0, and going back
  // from 0 leads to 3.
  int i = tabs.GetActiveTab() + (lParam != 0 ? -1 : 1);
  if (i < 0) i = nTabs - 1;
  if (i >= nTabs) i = 0;
  CWnd* pWnd = tabs.GetTabWnd(i);
  if (pWnd != nullptr && pWnd->GetSafeHwnd() != (HWND)wParam) {
    SetActiveTab(pWnd->GetSafeHwnd());
    // The tab's document becomes the active one as a click on the tab makes it.
    SendMessage(WM_MDIACTIVATE, (WPARAM)pWnd->GetSafeHwnd(), 0);
  }
  return 0;
}

// Removes the child's tab from its group or from the strip while the window still exists, and only
// then lets the default handling destroy it. Layout and the choice of a new active tab follow
// after that.
LRESULT CKitMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM lParam) {
  auto hChild = (HWND)wParam;
  CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
  BOOL bHeightChanged = FALSE;
  HWND hToActivate = nullptr;
  auto* pGroupChild = dynamic_cast<CKitMDIChildWnd*>(pWnd);
  CKitTabWnd* pGroup = pGroupChild != nullptr ? pGroupChild->GetRelatedTabGroup() : nullptr;
  if (m_bIsMDITabbedGroup && pGroup != nullptr) {
    // The link is cut first, because the group itself may be removed below.
    pGroupChild->SetRelatedTabGroup(nullptr);
    const int iTab = pGroup->GetTabFromHwnd(hChild);
    if (iTab >= 0) {
      // Until the default handling runs the child is still a visible window of the client. The
      // mark keeps UpdateMDITabs from giving it a new tab in the meantime.
      pGroupChild->m_bToBeDestroyed = TRUE;
      const int nOldHeight = pGroup->GetTabsHeight();
      pGroup->RemoveTab(iTab, TRUE);
      if (pGroup->GetTabsNum() > 0) {
        bHeightChanged = pGroup->GetTabsHeight() != nOldHeight;
      } else {
        // The emptied group goes; when it held the active document the next group's active
        // document becomes the active one.
        if (pGroup->IsActiveInMDITabGroup() && m_groups.GetCount() > 1 && m_groups.Contains(pGroup)) {
          // The neighbour is looked up while the emptied group is still in the list, since the
          // search starts from it.
          CKitTabWnd* pNext = m_groups.GetRound(pGroup, FALSE);
          // A group without an active tab reports a negative index, and its first tab is taken
          // instead.
          const int iActive = pNext->GetActiveTab() >= 0 ? pNext->GetActiveTab() : 0;
          if (CWnd* pNextWnd = pNext->GetTabWnd(iActive)) hToActivate = pNextWnd->GetSafeHwnd();
        }
        RemoveTabGroup(pGroup);
      }
    }
  }
  if (m_wndTab.GetSafeHwnd() != nullptr) {
    const int iTab = m_wndTab.GetTabFromHwnd(hChild);
    if (iTab >= 0) {
      if (auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pWnd)) pChild->m_bToBeDestroyed = TRUE;
      const int nOldHeight = m_wndTab.GetTabsHeight();
      m_wndTab.RemoveTab(iTab, TRUE);
      // Losing the last tab always asks for a layout, even at an unchanged height, because the
      // client then takes over the strip's room.
      bHeightChanged = m_wndTab.GetTabsHeight() != nOldHeight || m_wndTab.GetTabsNum() == 0;
    }
  }
  const LRESULT lResult = DefWindowProc(WM_MDIDESTROY, wParam, lParam);
  CKitMDIFrameWnd* pFrame = GetKitFrame();
  if (bHeightChanged && pFrame != nullptr) pFrame->RecalcLayout();
  // While the frame is closing no other document is brought forward.
  if (pFrame != nullptr && pFrame->IsClosing()) return lResult;
  // Destroying the child may have taken the chosen window along, so its handle is tested again.
  if (hToActivate != nullptr && ::IsWindow(hToActivate)) SetActiveTab(hToActivate);
  return lResult;
}

void CKitMainClientAreaWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
  if (nStyleType != GWL_EXSTYLE || lpStyleStruct == nullptr) return;
  // The new style is built from the old one, so while the edge is not allowed any other change of
  // the extended style in the same request is dropped too.
  if (!IsClientEdgeAllowed()) lpStyleStruct->styleNew = lpStyleStruct->styleOld & ~WS_EX_CLIENTEDGE;
}
