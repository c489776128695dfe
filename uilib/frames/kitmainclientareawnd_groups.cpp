// CKitMainClientAreaWnd: the tab-groups mode. Several tab windows (groups) share the MDI client,
// side by side (orientation 1) or one above the other (2); each holds the tabs of some
// documents, which lose caption, sizing frame and system menu and fill their group's document
// area. A tab dragged out of its strip into the strip along a group's right or bottom edge opens
// a new group there; dropped on another group's tab strip it moves its document into that
// group. The boundary between two neighbouring groups is a splitter the user drags.
#include <algorithm>
#include <cstdlib>

#include "uilib/base/kitglobal.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

// The same set is taken off in UpdateMDITabGroups and given back in EnableMDITabGroups, so a style
// added here is both stripped and restored. WS_MAXIMIZE is stripped separately and is not given
// back.
constexpr DWORD kChildFrameStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;

// Gives the window's rectangle in the parent's client coordinates, the form SetWindowPos expects
// when it places a child window.
CRect WindowRectIn(CWnd* pWnd, CWnd* pParent) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  pParent->ScreenToClient(&rect);
  return rect;
}

}  // namespace

// Registered on the first call and cached. A failed registration leaves the id at 0, so the next
// call tries again.
UINT CKitMainClientAreaWnd::MsgMoveToTabGroup() {
  static UINT id = 0;
  if (id == 0) id = ::RegisterWindowMessageA("KITM_ON_MOVETOTABGROUP");
  return id;
}

// ---- Switching the mode ----

void CKitMainClientAreaWnd::EnableMDITabGroups(BOOL bEnable, const MDITabsParams& params) {
  // The plain tabs and the groups exclude each other, so the plain mode is switched off and its
  // strip hidden before the groups are touched.
  if (m_bTabIsEnabled) SetMDITabsOptions(FALSE, params);
  if (m_wndTab.GetSafeHwnd() != nullptr) m_wndTab.ShowWindow(SW_HIDE);
  // Read before the groups are refreshed: UpdateMDITabGroups activates the last document that
  // joined a group, and this handle lets the document that was active come back to the front
  // afterwards.
  const auto hActive = (HWND)SendMessage(WM_MDIGETACTIVE, 0, 0);

  if (m_bIsMDITabbedGroup != bEnable) {
    m_bIsMDITabbedGroup = bEnable;
    if (!bEnable) {
      // The groups are only hidden, and they keep their tabs and their place in m_groups, so
      // enabling the mode again shows the same arrangement. The documents get their frame styles
      // back here, and SWP_FRAMECHANGED makes Windows recalculate the non-client area for them.
      for (CKitTabWnd* pGroup : m_groups.GetGroups()) {
        pGroup->ShowWindow(SW_HIDE);
        for (int i = 0; i < pGroup->GetTabsNum(); i++) {
          CWnd* pWnd = pGroup->GetTabWnd(i);
          if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) continue;
          pWnd->ModifyStyle(0, kChildFrameStyles,
                            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
      }
    }
  }
  m_bTabIsVisible = bEnable;

  if (bEnable) {
    m_mdiTabParams = params;
    if (!IsClientEdgeAllowed()) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    // Groups left from an earlier use of the mode are shown before the refresh, because
    // AdjustGroupChildren skips a group that is not visible and its documents would keep their old
    // places.
    for (CKitTabWnd* pGroup : m_groups.GetGroups()) {
      pGroup->ShowWindow(SW_SHOWNA);
      ApplyTabOptions(pGroup);
    }
    UpdateMDITabGroups(TRUE);
    for (CKitTabWnd* pGroup : m_groups.GetGroups()) pGroup->RecalcLayout();
    if (hActive != nullptr) SetActiveTab(hActive);
    if (CKitMDIFrameWnd* pFrame = GetKitFrame()) pFrame->RecalcLayout();
    return;
  }

  if (g_KitGlobalData.isVistaOrLater) {
    // Each document redraws the caption it got back.
    std::vector<HWND> children;
    // The handles are collected first and the frames changed afterwards, so that messages sent by
    // the changes cannot disturb the walk through the sibling windows.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
      auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(h));
      if (pChild != nullptr && pChild->CanShowOnMDITabs()) children.push_back(h);
    }
    // While this flag is set UpdateMDITabGroups returns at once. It is lowered again before the
    // final refresh below.
    m_state.SetRestoring(TRUE);
    for (HWND h : children)
      ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    m_state.SetRestoring(FALSE);
  }
  UpdateMDITabs(FALSE);
}

// ---- Following the children ----

void CKitMainClientAreaWnd::UpdateMDITabGroups(BOOL bSetActiveTabVisible) {
  // During a restore the tabs and groups are being rebuilt by the state object, and a refresh
  // halfway would put documents into groups of its own choice.
  if (m_state.IsRestoring()) return;
  BOOL bChanged = FALSE;
  // Activation waits until the loop is over, since activating a document can change the z-order
  // that GW_HWNDNEXT is following. When several documents join in one pass, the last one met is
  // activated.
  CKitMDIChildWnd* pToActivate = nullptr;

  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(hChild));
    if (pChild == nullptr) continue;
    const DWORD dwRemove = kChildFrameStyles | WS_MAXIMIZE;
    // The test spares documents already stripped a needless frame change on every refresh.
    if ((pChild->GetStyle() & dwRemove) != 0)
      pChild->ModifyStyle(dwRemove, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CString strLabel = pChild->GetFrameText();
    const BOOL bShown = (pChild->GetStyle() & WS_VISIBLE) != 0;

    // Three cases follow. A child with a tab is relabelled or, when hidden, taken out; a visible
    // child without a group joins one; a child that names a group which does not hold its tab
    // (iTab is -1) matches neither branch and gets no tab.
    CKitTabWnd* pGroup = pChild->GetRelatedTabGroup();
    int iTab = pGroup != nullptr ? pGroup->GetTabFromHwnd(hChild) : -1;
    BOOL bTabRemoved = FALSE;
    if (pGroup != nullptr && iTab >= 0) {
      if (bShown) {
        CString strOld;
        pGroup->GetTabLabel(iTab, strOld);
        if (strOld != strLabel) {
          pGroup->SetTabLabel(iTab, strLabel);
          bChanged = TRUE;
        }
      } else {
        // A hidden document leaves its group; shown again it joins one anew.
        pGroup->RemoveTab(iTab, TRUE);
        pChild->SetRelatedTabGroup(nullptr);
        bTabRemoved = TRUE;
        bChanged = TRUE;
        // An emptied group is removed at once, and the null pointer makes the icon step below skip
        // this child.
        if (pGroup->GetTabsNum() == 0) {
          RemoveTabGroup(pGroup);
          pGroup = nullptr;
        }
      }
    } else if (pGroup == nullptr && !pChild->IsToBeDestroyed() && pChild->CanShowOnMDITabs() && bShown) {
      // A new document goes to the active group, else to the first, else to a group made for it.
      // If that cannot be made, the child stays without a tab and the next refresh tries again.
      pGroup = FindActiveTabGroup();
      if (pGroup == nullptr) pGroup = m_groups.GetFirst();
      if (pGroup == nullptr) {
        pGroup = CreateTabGroup(nullptr);
        if (pGroup == nullptr) continue;
        m_groups.Add(pGroup);
      }
      pChild->SetRelatedTabGroup(pGroup);
      // The tab starts without an image; the icon step below sets it in the same pass.
      iTab = pGroup->AddTab(pChild, strLabel, (UINT)-1, TRUE);
      if ((pGroup->GetStyle() & WS_VISIBLE) == 0) pGroup->ShowWindow(SW_SHOWNA);
      pToActivate = pChild;
      bChanged = TRUE;
    }

    // The group's icons.
    CImageList* pImages = pGroup != nullptr ? m_groups.FindImages(pGroup) : nullptr;
    if (pImages == nullptr) continue;
    CImageList& images = *pImages;
    std::map<HICON, int>& iconMap = pGroup->GetMDIGroupIconMap();
    if (m_mdiTabParams.m_bTabIcons) {
      // Images are shared by icon handle: three documents of which the first two have the same
      // icon get the indices 0, 0 and 1. The index stays -1 when there is no icon or the image
      // list refuses it.
      int iImage = -1;
      if (HICON hIcon = pChild->GetFrameIcon()) {
        auto it = iconMap.find(hIcon);
        if (it != iconMap.end()) {
          iImage = it->second;
        } else if ((iImage = images.Add(hIcon)) >= 0) {
          iconMap[hIcon] = iImage;
        }
      }
      CImageList* pShown = pGroup->GetImageList();
      if (images.GetImageCount() > 0 && (pShown == nullptr || pShown->GetSafeHandle() != images.GetSafeHandle()))
        pGroup->SetImageList(images.GetSafeHandle());
      // The index is looked up again because tabs may have been added or removed above. The cast
      // to int lets a tab without an image, stored as (UINT)-1, compare equal to -1.
      iTab = pGroup->GetTabFromHwnd(hChild);
      if (!bTabRemoved && iTab >= 0 && (int)pGroup->GetTabIcon(iTab) != iImage) {
        pGroup->SetTabIcon(iTab, (UINT)iImage);
        bChanged = TRUE;
      }
    } else if (!iconMap.empty() || pGroup->GetImageList() != nullptr) {
      // The map and the images are emptied together, since indices left in the map would point at
      // images that are gone. Remove(-1) deletes every image in the list.
      pGroup->ClearImageList();
      iconMap.clear();
      images.Remove(-1);
      bChanged = TRUE;
    }
  }

  // The strip is laid out before its documents are placed, because the document area is read from
  // the group. The documents are placed even when no tab changed.
  for (CKitTabWnd* pGroup : m_groups.GetGroups()) {
    // New labels and icons change the tabs' widths.
    if (bChanged) pGroup->RecalcLayout();
    AdjustGroupChildren(pGroup);
  }
  if (bChanged)
    if (CKitMDIFrameWnd* pFrame = GetKitFrame()) pFrame->RecalcLayout();
  if (pToActivate != nullptr && pToActivate->GetSafeHwnd() != nullptr) SetActiveTab(pToActivate->GetSafeHwnd());
  if (bSetActiveTabVisible)
    if (CKitTabWnd* pActive = FindActiveTabGroup()) pActive->EnsureVisible(pActive->GetActiveTab());
}

// ---- Layout ----

void CKitMainClientAreaWnd::AdjustTabGroups(CRect& rect) {
  // The rectangle is in the frame's coordinates and serves only to place the client itself; from
  // here on the groups are laid out in the client's own coordinates, starting at 0.
  SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
  if (m_groups.IsEmpty()) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  // A single group fills the client whatever the alignment. It is shown first, as
  // AdjustGroupChildren ignores a hidden group.
  if (m_groups.GetCount() == 1) {
    CKitTabWnd* pGroup = m_groups.GetFirst();
    pGroup->ShowWindow(SW_SHOWNA);
    pGroup->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    AdjustGroupChildren(pGroup);
    return;
  }

  const BOOL bSideBySide = m_groups.GetAlignment() == CKitMDITabGroups::kSideBySide;
  const int nExtent = bSideBySide ? rectClient.Width() : rectClient.Height();
  // All current extents are read before any group moves, so the shares are worked out from one
  // consistent layout. Offsets and sizes are then applied by position in the group list.
  std::vector<int> extents;
  for (CKitTabWnd* pGroup : m_groups.GetGroups()) {
    CRect rectGroup;
    pGroup->GetWindowRect(&rectGroup);
    extents.push_back(bSideBySide ? rectGroup.Width() : rectGroup.Height());
  }
  std::vector<int> offsets, sizes;
  m_groups.ShareExtent(extents, nExtent, offsets, sizes);
  for (size_t i = 0; i < sizes.size(); i++) {
    CKitTabWnd* pGroup = m_groups.GetGroups()[i];
    if (bSideBySide)
      pGroup->SetWindowPos(nullptr, offsets[i], 0, sizes[i], rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    else
      pGroup->SetWindowPos(nullptr, 0, offsets[i], rectClient.Width(), sizes[i], SWP_NOZORDER | SWP_NOACTIVATE);
    AdjustGroupChildren(pGroup);
  }
}

// Documents are children of the MDI client, not of the group, so the group's document area is
// mapped to client coordinates: with the group's client area starting at (300, 0), an area from
// (2, 24) to (298, 398) becomes (302, 24) to (598, 398). Every document gets this same rectangle;
// the active one is raised over the others, which are moved without a redraw.
void CKitMainClientAreaWnd::AdjustGroupChildren(CKitTabWnd* pGroup) {
  if (pGroup == nullptr || pGroup->GetSafeHwnd() == nullptr || !pGroup->IsWindowVisible()) return;
  CRect rectArea;
  pGroup->GetWndArea(rectArea);
  pGroup->MapWindowPoints(this, &rectArea);
  const int iActive = pGroup->GetActiveTab();
  for (int i = 0; i < pGroup->GetTabsNum(); i++) {
    CWnd* pWnd = pGroup->GetTabWnd(i);
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) continue;
    if (pWnd->IsIconic()) pWnd->ShowWindow(SW_RESTORE);
    if (i == iActive)
      pWnd->SetWindowPos(&CWnd::wndTop, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                         SWP_NOACTIVATE);
    else
      pWnd->SetWindowPos(nullptr, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
}

// ---- Making, removing and joining groups ----

CKitTabWnd* CKitMainClientAreaWnd::CreateNewTabGroup(CKitTabWnd* pTarget, CRect rectGroup, BOOL bVertical) {
  if (!m_groups.Contains(pTarget)) return nullptr;
  // A group whose window cannot be made is no group: the caller's document stays where it is.
  CKitTabWnd* pNew = CreateTabGroup(nullptr);
  if (pNew == nullptr || pNew->GetSafeHwnd() == nullptr) return nullptr;
  // The group enters the list only once its window exists, and the list records the direction of
  // the split.
  m_groups.InsertAfter(pTarget, pNew, bVertical);

  CRect rectTarget = WindowRectIn(pTarget, this);
  ScreenToClient(&rectGroup);
  CRect rectNew;
  // The target gives up the width of the new rectangle and the new group takes the target's
  // height. With a target from 0 to 600 and a new rectangle from 300 to 600, the target shrinks to
  // 0 to 300. The new rectangle must therefore lie along the target's right edge, or its bottom
  // edge in the other direction, or the two would overlap or leave a gap.
  if (bVertical) {
    rectTarget.right -= rectGroup.Width();
    rectNew.SetRect(rectGroup.left, rectTarget.top, rectGroup.right, rectTarget.bottom);
  } else {
    rectTarget.bottom -= rectGroup.Height();
    rectNew.SetRect(rectTarget.left, rectGroup.top, rectTarget.right, rectGroup.bottom);
  }
  pTarget->SetWindowPos(nullptr, 0, 0, rectTarget.Width(), rectTarget.Height(),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pNew->SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
  AdjustGroupChildren(pTarget);
  return pNew;
}

void CKitMainClientAreaWnd::RemoveTabGroup(CKitTabWnd* pGroup) {
  if (!m_groups.Contains(pGroup)) return;
  // Measured while the group still has its place; the heir takes over this space below.
  const CRect rectGone = WindowRectIn(pGroup, this);
  // The group is kept, hidden, until the client goes: its window may still be in a message.
  CKitTabWnd* pHeir = m_groups.Remove(pGroup);
  pGroup->ShowWindow(SW_HIDE);

  if (pHeir != nullptr) {
    CRect rectHeir;
    // The union closes the gap: an heir from 0 to 300 beside a removed group from 300 to 600 ends
    // at 0 to 600. Without an heir there is nothing to enlarge.
    rectHeir.UnionRect(WindowRectIn(pHeir, this), rectGone);
    pHeir->SetWindowPos(nullptr, rectHeir.left, rectHeir.top, rectHeir.Width(), rectHeir.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    AdjustGroupChildren(pHeir);
  }
}

BOOL CKitMainClientAreaWnd::MoveChildToTabGroup(CKitTabWnd* pSource, CKitTabWnd* pTarget, int iTab) {
  if (pSource == nullptr || pTarget == nullptr || pSource == pTarget) return FALSE;
  // An index of -1 stands for the active tab; if the source has no active tab the index stays
  // negative and nothing moves.
  if (iTab == -1) iTab = pSource->GetActiveTab();
  if (iTab < 0) return FALSE;
  auto* pChild = dynamic_cast<CKitMDIChildWnd*>(pSource->GetTabWnd(iTab));
  if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr) return FALSE;

  // The child and its label are fetched before RemoveTab, after which iTab no longer refers to
  // this document. The related group must change along with the tab, or UpdateMDITabGroups would
  // look for the tab in the wrong strip.
  const CString strLabel = pChild->GetFrameText();
  pSource->RemoveTab(iTab, TRUE);
  pChild->SetRelatedTabGroup(pTarget);
  pTarget->AddTab(pChild, strLabel, (UINT)-1, TRUE);

  if (pSource->GetTabsNum() > 0) {
    AdjustGroupChildren(pSource);
    // The moved tab shows its document's icon in the target group's image list.
    if (m_mdiTabParams.m_bTabIcons) UpdateMDITabGroups(FALSE);
  } else {
    // The source has lost its last tab, so its space goes to an heir, which may change the
    // target's size. The target's documents are therefore placed after this.
    RemoveTabGroup(pSource);
    UpdateMDITabGroups(TRUE);
    pTarget->RecalcLayout();
  }
  AdjustGroupChildren(pTarget);
  SetActiveTab(pChild->GetSafeHwnd());
  // The moved document is the active one, so that the active group and the active document
  // agree.
  SendMessage(WM_MDIACTIVATE, (WPARAM)pChild->GetSafeHwnd(), 0);
  // Sent last, when tabs, layout and activation are settled. The source handle can still be passed
  // when the group was just removed, because removal only hides the window.
  if (CKitMDIFrameWnd* pFrame = GetKitFrame())
    pFrame->SendMessage(MsgMoveToTabGroup(), (WPARAM)pSource->GetSafeHwnd(), (LPARAM)pTarget->GetSafeHwnd());
  return TRUE;
}

// ---- Finding groups ----

CKitTabWnd* CKitMainClientAreaWnd::TabGroupFromPoint(CPoint ptScreen) const {
  // PtInRect leaves out the right and bottom edges, so a point on a shared boundary belongs to the
  // later group: with groups from 0 to 300 and 300 to 600, x = 300 finds the second.
  for (CKitTabWnd* pGroup : m_groups.GetGroups()) {
    CRect rect;
    pGroup->GetWindowRect(&rect);
    if (rect.PtInRect(ptScreen)) return pGroup;
  }
  return nullptr;
}

CKitTabWnd* CKitMainClientAreaWnd::GetNextTabGroup(const CWnd* pGroup) const { return m_groups.GetNext(pGroup); }

CKitTabWnd* CKitMainClientAreaWnd::FindActiveTabGroup() const { return m_groups.FindActive(); }

CKitTabWnd* CKitMainClientAreaWnd::FindTabGroupOfActiveChild() const {
  // The cast is needed because SendMessage is not a const member; the query itself changes
  // nothing.
  auto hActive = (HWND) const_cast<CKitMainClientAreaWnd*>(this)->SendMessage(WM_MDIGETACTIVE, 0, 0);
  if (hActive == nullptr) return nullptr;
  for (CKitTabWnd* pGroup : m_groups.GetGroups())
    if (pGroup->GetTabFromHwnd(hActive) >= 0) return pGroup;
  return nullptr;
}

// The mode is tested too, because hidden groups stay in the list after the mode is switched off.
BOOL CKitMainClientAreaWnd::IsTabGroup(const CWnd* pWnd) const {
  return m_bIsMDITabbedGroup && m_groups.Contains(pWnd);
}

CRect CKitMainClientAreaWnd::GroupDocumentArea(CKitTabWnd* pGroup) {
  CRect rect;
  pGroup->GetWndArea(rect);
  pGroup->ClientToScreen(&rect);
  return rect;
}

void CKitMainClientAreaWnd::SetActiveGroup(CKitTabWnd* pGroup) { m_groups.SetActive(pGroup); }

// Fills the rectangle at lParam with the limits for dragging the boundary after the group in
// wParam. A result of 0 means there is no splitter to drag, as for a group with none after it.
LRESULT CKitMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam) {
  auto* pGroup = reinterpret_cast<CWnd*>(wParam);
  auto* pRect = reinterpret_cast<LPRECT>(lParam);
  if (!m_bIsMDITabbedGroup || m_groups.IsEmpty() || pGroup == nullptr || pRect == nullptr) return 0;
  CKitTabWnd* pNext = GetNextTabGroup(pGroup);
  if (pNext == nullptr) return 0;
  CRect rectGroup, rectNext;
  pGroup->GetWindowRect(&rectGroup);
  pNext->GetWindowRect(&rectNext);
  *pRect = m_groups.SplitterBounds(rectGroup, rectNext);
  return 1;
}

LRESULT CKitMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam) {
  auto* pGroup = reinterpret_cast<CWnd*>(wParam);
  auto* pRect = reinterpret_cast<LPCRECT>(lParam);
  if (!m_bIsMDITabbedGroup || m_groups.IsEmpty() || pGroup == nullptr || pRect == nullptr) return 0;
  CKitTabWnd* pNext = GetNextTabGroup(pGroup);
  if (pNext == nullptr) return 0;
  // The dropped rectangle is in screen coordinates and only its size is used; the group's top left
  // corner stays put.
  auto* pTabGroup = static_cast<CKitTabWnd*>(pGroup);
  CRect rectGroup = *pRect;
  ScreenToClient(&rectGroup);
  pTabGroup->SetWindowPos(nullptr, 0, 0, rectGroup.Width(), rectGroup.Height(),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Read back after the resize, so that the neighbour starts exactly where the group now ends. Its
  // far edge stays: with groups from 0 to 300 and 300 to 600, a drop at width 200 gives 0 to 200
  // and 200 to 600, and the other groups are not touched.
  const CRect rectNow = WindowRectIn(pTabGroup, this);
  CRect rectNext = WindowRectIn(pNext, this);
  if (m_groups.GetAlignment() == CKitMDITabGroups::kSideBySide)
    rectNext.left = rectNow.right;
  else
    rectNext.top = rectNow.bottom;
  pNext->SetWindowPos(nullptr, rectNext.left, rectNext.top, rectNext.Width(), rectNext.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
  AdjustGroupChildren(pTabGroup);
  AdjustGroupChildren(pNext);
  return 1;
}
