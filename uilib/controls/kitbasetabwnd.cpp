// CKitBaseTabWnd: the tab list, the active tab's successor rules, labels, images, colours,
// tooltips, the archive form of the tab set, window messages, mouse clicks on the strip,
// renaming in place and detaching.
#include "uilib/controls/kitbasetabwnd.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/frame.h"
#include "platform/core/exceptions.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"

IMPLEMENT_DYNAMIC(CKitBaseTabWnd, CWnd)

KitTabWndHooks g_KitTabWndHooks;

namespace {

// Automatic tab colours for displays of more than 8 bits per pixel, and for 8 bits or fewer.
const COLORREF kAutoColors[] = {0xF2D4C5, 0x78DCFF, 0xA1CEBE, 0xA1A0F0, 0xE1A8BC, 0xB6C19C, 0x86B8F7, 0xC2ADD9,
                                0xD7C2A5, 0xBEA6B3, 0xA3D6EA, 0x7DFAF6, 0x9DE9B5, 0xCFC35F, 0x8383C1, 0xD5CACA};
const COLORREF kAutoColorsLow[] = {0x00FF00, 0xFFFF00, 0xFF00FF, 0xC0C0C0, 0x00FFFF};

// The first call registers the name and keeps the number in the caller's static variable. The
// system gives the same number for the same name, so other windows can register it too. A failed
// registration yields 0, which makes the next call try again.
UINT Registered(UINT& id, LPCSTR name) {
  if (id == 0) id = ::RegisterWindowMessageA(name);
  return id;
}

// Compares the exact window class name, so a list view registered under another class name does
// not match.
BOOL IsListViewWnd(CWnd* pWnd) {
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return FALSE;
  char szClass[256] = {0};
  ::GetClassNameA(pWnd->GetSafeHwnd(), szClass, 255);
  return strcmp(szClass, "SysListView32") == 0;
}

}  // namespace

// Each of these six getters has its own static number and registers its message on first use. The
// numbers are known only at run time, so a handler has to compare with the getter's result and
// cannot use a case label.
UINT CKitBaseTabWnd::MsgChangingActiveTab() {
  static UINT id = 0;
  return Registered(id, "KITM_ON_CHANGING_ACTIVE_TAB");
}
UINT CKitBaseTabWnd::MsgChangeActiveTab() {
  static UINT id = 0;
  return Registered(id, "KITM_ONCHANGE_ACTIVE_TAB");
}
UINT CKitBaseTabWnd::MsgMoveTab() {
  static UINT id = 0;
  return Registered(id, "KITM_ON_MOVE_TAB");
}
UINT CKitBaseTabWnd::MsgRenameTab() {
  static UINT id = 0;
  return Registered(id, "KITM_ON_RENAME_TAB");
}
UINT CKitBaseTabWnd::MsgGetTabToolTip() {
  static UINT id = 0;
  return Registered(id, "KITM_ON_GET_TAB_TOOLTIP");
}
UINT CKitBaseTabWnd::MsgUpdateToolTips() {
  static UINT id = 0;
  return Registered(id, "KITM_UPDATETOOLTIPS");
}

CKitTabToolTipInfo& CKitBaseTabWnd::GetToolTipInfo() {
  // One process-wide record, made on first use and kept to the end.
  static CKitTabToolTipInfo* pInfo = new CKitTabToolTipInfo;
  return *pInfo;
}

// ---- CKitTabInfo ----------------------------------------------------------------------------------

CKitTabInfo::CKitTabInfo(const CString& strText, int iImage, CWnd* pWnd, int iTabID, BOOL bDetachable)
    : m_strText(strText), m_uiIcon(iImage), m_pWnd(pWnd), m_iTabID(iTabID), m_bIsDetachable(bDetachable) {
  // Decided once, from the window given here; pointing m_pWnd at another window later would leave
  // the flag as it was.
  m_bIsListView = IsListViewWnd(pWnd);
}

CKitTabInfo::~CKitTabInfo() {
  // The record owns this icon: SetTabHicon stores a copy, so the caller's icon is not affected.
  if (m_hIcon) ::DestroyIcon(m_hIcon);
}

// ---- Construction -------------------------------------------------------------------------------

CKitBaseTabWnd::CKitBaseTabWnd() = default;

// Frees the records and tooltip objects still held, without destroying the tabs' windows. After
// CleanUp the list is empty and both pointers are null, so nothing is deleted twice.
CKitBaseTabWnd::~CKitBaseTabWnd() {
  for (CKitTabInfo* pTab : m_arTabs) delete pTab;
  m_arTabs.clear();
  delete m_pToolTip;
  delete m_pToolTipClose;
}

// ---- Images -------------------------------------------------------------------------------------

BOOL CKitBaseTabWnd::SetImageList(HIMAGELIST hImageList) {
  if (hImageList == nullptr) return FALSE;
  // GetImageList prefers the window's own list, so that one must go for the new handle to take
  // effect. The handle is stored without a copy; the caller keeps the list alive while the tabs
  // use it.
  m_Images.DeleteImageList();
  m_hImageList = hImageList;
  int cx = 0, cy = 0;
  ::ImageList_GetIconSize(hImageList, &cx, &cy);
  m_sizeImage = CSize(cx, cy);
  RecalcTabsHeight();
  return TRUE;
}

BOOL CKitBaseTabWnd::SetImageListFromBitmap(UINT uiID, int cx, COLORREF clrTransp) {
  CBitmap bmp;
  if (!bmp.LoadBitmap(uiID)) return FALSE;
  BITMAP bm = {};
  bmp.GetBitmap(&bm);
  UINT nFlags = clrTransp == (COLORREF)-1 ? 0 : ILC_MASK;
  // The list takes the bitmap's colour depth; a depth not named here, such as 1 or 4 bits, gives a
  // 4-bit list.
  switch (bm.bmBitsPixel) {
    case 8: nFlags |= ILC_COLOR8; break;
    case 16: nFlags |= ILC_COLOR16; break;
    case 24: nFlags |= ILC_COLOR24; break;
    case 32: nFlags |= ILC_COLOR32; break;
    default: nFlags |= ILC_COLOR4; break;
  }
  m_Images.DeleteImageList();
  m_Images.Create(cx, bm.bmHeight, nFlags, 0, 0);
  // One image is cx wide and as high as the bitmap: a 64 by 16 strip with cx 16 adds four images.
  m_Images.Add(&bmp, clrTransp);
  m_hImageList = nullptr;
  m_sizeImage = CSize(cx, bm.bmHeight);
  RecalcTabsHeight();
  return TRUE;
}

void CKitBaseTabWnd::ClearImageList() {
  m_Images.DeleteImageList();
  m_sizeImage = CSize(0, 0);
  RecalcTabsHeight();
}

void CKitBaseTabWnd::DropImageLists() {
  m_Images.DeleteImageList();
  m_hImageList = nullptr;
}

// The height is the larger of text height plus 5 and image height plus 7. With 13-pixel text and
// 16-pixel images that is max(18, 23) = 23; without images it is 18.
void CKitBaseTabWnd::RecalcTabsHeight() {
  m_nTabsHeight = g_KitGlobalData.textHeightHorz + 5;
  if (m_sizeImage.cy > 0) m_nTabsHeight = std::max(m_nTabsHeight, (int)m_sizeImage.cy + 7);
}

CImageList* CKitBaseTabWnd::GetImageList() const {
  // The window's own list wins over a handle given to SetImageList.
  if (m_Images.GetSafeHandle()) return const_cast<CImageList*>(&m_Images);
  if (m_hImageList) return CImageList::FromHandle(m_hImageList);
  return nullptr;
}

BOOL CKitBaseTabWnd::HasImage(int iTab) const {
  if (!IsValidTab(iTab)) return FALSE;
  const CKitTabInfo* pTab = m_arTabs[iTab];
  // An own icon needs no image list; an index counts only when a list exists and the index is not
  // -1.
  return pTab->m_hIcon != nullptr || (GetImageList() != nullptr && pTab->m_uiIcon != -1);
}

// ---- Inserting and removing ---------------------------------------------------------------------

int CKitBaseTabWnd::AddTabFromResource(CWnd* pWnd, UINT uiResTabLabel, UINT uiImageId, BOOL bDetachable) {
  CString strLabel;
  strLabel.LoadString(uiResTabLabel);
  return AddTab(pWnd, strLabel, uiImageId, bDetachable);
}

// Appends the window and returns its position, or -1 for a null window or a control ID of -1. The
// ID matters later: Serialize stores it and FindTabByBarID matches it when a saved set is applied.
int CKitBaseTabWnd::AddTab(CWnd* pWnd, LPCSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable) {
  if (pWnd == nullptr || pWnd->GetDlgCtrlID() == -1) return -1;
  CWnd* pTabWnd = CreateWrapper(pWnd, lpszTabLabel, bDetachable);
  InsertTab(pTabWnd, lpszTabLabel, -1, uiImageId, bDetachable);
  return m_iTabsNum - 1;
}

void CKitBaseTabWnd::InsertTabFromResource(CWnd* pWnd, UINT uiResTabLabel, int nInsertAt, UINT uiImageId,
                                           BOOL bDetachable) {
  if (pWnd == nullptr || pWnd->GetDlgCtrlID() == -1) return;
  CString strLabel;
  strLabel.LoadString(uiResTabLabel);
  InsertTab(pWnd, strLabel, nInsertAt, uiImageId, bDetachable);
}

void CKitBaseTabWnd::InsertTab(CWnd* pWnd, LPCSTR lpszTabLabel, int nInsertAt, UINT uiImageId, BOOL bDetachable) {
  if (pWnd == nullptr) return;
  pWnd = CreateWrapper(pWnd, lpszTabLabel, bDetachable);
  if (GetSafeHwnd() && !IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
  // A position outside 0 to the tab count means the end, which is how AddTab appends with -1.
  if (nInsertAt < 0 || nInsertAt > m_iTabsNum) nInsertAt = m_iTabsNum;

  // Read before the insertion, because afterwards the active index may name the new tab.
  CWnd* pActiveWnd = GetActiveWnd();
  const BOOL bDockingBar = g_KitTabWndHooks.pfnIsDockingControlBar && g_KitTabWndHooks.pfnIsDockingControlBar(pWnd);
  // The tab ID also numbers the tooltip tool and stays with the record when positions shift. The
  // detachable wish is kept only for a docking bar; for another window it is recorded as FALSE.
  auto* pTab = new CKitTabInfo(lpszTabLabel ? lpszTabLabel : "", (int)uiImageId, pWnd, m_nNextTabID,
                               bDockingBar ? bDetachable : FALSE);
  m_arTabs.insert(m_arTabs.begin() + nInsertAt, pTab);
  m_iTabsNum++;
  ResetToolTipTool(pTab);
  m_nNextTabID++;
  OnTabsChanged();
  RecalcLayout();

  if (m_iTabsNum == 1) {
    SetActiveTab(0);
  } else {
    m_iPrevActiveTab = m_iActiveTab;
    if (nInsertAt == m_iActiveTab) {
      // The new tab takes the active position: it is shown, the old one moves right.
      m_iPrevActiveTab = m_iActiveTab + 1;
      if (m_bHideInactiveWnd && pActiveWnd && pActiveWnd->GetSafeHwnd()) pActiveWnd->ShowWindow(SW_HIDE);
      if (pWnd->GetSafeHwnd()) pWnd->ShowWindow(SW_SHOW);
    } else {
      // An insertion further left shifts the active tab: with tab 2 active, inserting at 0 makes
      // it tab 3, and the same window stays active.
      if (nInsertAt < m_iActiveTab) m_iActiveTab++;
      if (m_bHideInactiveWnd && pWnd->GetSafeHwnd()) pWnd->ShowWindow(SW_HIDE);
    }
  }
  if (!m_bHideInactiveWnd && pActiveWnd && pActiveWnd->GetSafeHwnd())
    pActiveWnd->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

CWnd* CKitBaseTabWnd::CreateWrapper(CWnd* pWndToWrap, LPCSTR lpszTabLabel, BOOL bDetachable) {
  // Wrapping needs a detachable tab and a dock site. Without them, without the hook, or when the
  // hook returns null, the window itself becomes the tab, so the result is null only for a null
  // input.
  if (pWndToWrap == nullptr || !bDetachable || m_pDockSite == nullptr) return pWndToWrap;
  // A docking bar comes back as it is, so when AddTab has already wrapped a window in a bar, the
  // second request from InsertTab adds no further layer.
  if (g_KitTabWndHooks.pfnIsDockingControlBar && g_KitTabWndHooks.pfnIsDockingControlBar(pWndToWrap)) return pWndToWrap;
  if (g_KitTabWndHooks.pfnCreateWrapper == nullptr) return pWndToWrap;
  CWnd* pWrapper =
      g_KitTabWndHooks.pfnCreateWrapper(this, pWndToWrap, lpszTabLabel ? lpszTabLabel : "", m_pDockingBarWrapperRTC);
  return pWrapper ? pWrapper : pWndToWrap;
}

// Removes a tab and, when it stood at or before the active one, picks a successor. The only
// remaining tab goes through RemoveAllTabs. With bRecalcLayout FALSE the call ends without layout,
// activation or notice and may leave the active index at -1 for the caller to set.
BOOL CKitBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout) {
  if (!IsValidTab(iTab)) return FALSE;
  if (m_iTabsNum == 1) {
    RemoveAllTabs();
    return TRUE;
  }
  CKitTabInfo* pTab = m_arTabs[iTab];
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DelTool(this, pTab->m_iTabID);
  // The record leaves the list before its window is destroyed, so code that runs during
  // DestroyWindow no longer finds this tab.
  m_arTabs.erase(m_arTabs.begin() + iTab);
  m_iTabsNum--;
  if (m_bAutoDestroyWindow && pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd()) pTab->m_pWnd->DestroyWindow();
  delete pTab;

  int iCandidate = -1;
  if (iTab <= m_iActiveTab) {
    if (m_bActivateLastVisibleTab) {
      GetLastVisibleTab(iCandidate);
    } else {
      // The first visible tab at or after the removed position, else the nearest before it.
      iCandidate = m_iActiveTab;
      // Removing the active C from A B C D leaves A B D: D at 2 is visible, and at 1 the loop
      // stops, so D follows. With D hidden the search goes on and takes B.
      for (int i = m_iTabsNum - 1; i >= 0; i--) {
        if (i < iTab && IsValidTab(iCandidate) && m_arTabs[iCandidate]->m_bVisible) break;
        if (m_arTabs[i]->m_bVisible) iCandidate = i;
      }
      if (!IsValidTab(iCandidate) || !m_arTabs[iCandidate]->m_bVisible) iCandidate = -1;
    }
    // The old index now names a different tab or none, so it is cleared until SetActiveTab sets it
    // again.
    m_iActiveTab = -1;
  }
  OnTabsChanged();
  if (!bRecalcLayout) return TRUE;
  RecalcLayout();
  // The candidate is -1 when the removed tab stood after the active one or when no visible tab is
  // left; neither case sends a notice.
  if (iCandidate == -1) return TRUE;
  int iNew = -1;
  FindVisibleTabFrom(iCandidate, iNew);
  if (iNew != -1) SetActiveTab(iNew);
  NotifyActiveTabChanged(m_iActiveTab);
  return TRUE;
}

void CKitBaseTabWnd::RemoveAllTabs() {
  // Cleared first, so that GetActiveWnd answers null while the windows are being destroyed.
  m_iActiveTab = -1;
  // Numbering can start again because no tab or tooltip tool of the old set survives the loop
  // below.
  m_nNextTabID = 1;
  for (int i = m_iTabsNum - 1; i >= 0; i--) {
    CKitTabInfo* pTab = m_arTabs[i];
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DelTool(this, pTab->m_iTabID);
    if (m_bAutoDestroyWindow && pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd()) pTab->m_pWnd->DestroyWindow();
    delete pTab;
  }
  m_arTabs.clear();
  m_iTabsNum = 0;
  OnTabsChanged();
  RecalcLayout();
  NotifyActiveTabChanged(-1);
}

// Used when the window itself goes: unlike RemoveAllTabs it does no layout and sends no notice,
// and it ends both tooltip windows as well.
void CKitBaseTabWnd::CleanUp() {
  for (CKitTabInfo* pTab : m_arTabs) {
    // A window that is already gone is not touched; the record is ours in every case.
    const BOOL bAlive = pTab->m_pWnd && pTab->m_pWnd->m_hWnd && ::IsWindow(pTab->m_pWnd->m_hWnd);
    if (m_bAutoDestroyWindow && bAlive) pTab->m_pWnd->DestroyWindow();
    delete pTab;
  }
  if (m_pToolTip) {
    if (m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
    delete m_pToolTip;
    m_pToolTip = nullptr;
  }
  if (m_pToolTipClose) {
    if (m_pToolTipClose->GetSafeHwnd()) m_pToolTipClose->DestroyWindow();
    delete m_pToolTipClose;
    m_pToolTipClose = nullptr;
  }
  m_arTabs.clear();
  m_iTabsNum = 0;
  m_iActiveTab = -1;
}

// ---- Showing, hiding and moving -----------------------------------------------------------------

int CKitBaseTabWnd::GetVisibleTabsNum() const {
  int n = 0;
  for (const CKitTabInfo* pTab : m_arTabs) n += pTab->m_bVisible ? 1 : 0;
  return n;
}

// Shows or hides a tab while keeping its record. The first tab to become visible is activated.
// When the active tab is hidden, the nearest visible tab to the right follows, else the nearest to
// the left: hiding 2 of tabs 0 to 4 with 3 already hidden gives 4.
BOOL CKitBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate) {
  if (!IsValidTab(iTab)) return FALSE;
  CKitTabInfo* pTab = m_arTabs[iTab];
  // Any non-zero BOOL means true, so both sides are negated to compare them as truth values.
  if (!pTab->m_bVisible == !bShow) return TRUE;
  // Counted before the change, because 0 here is the sign that the tab being shown has no visible
  // neighbour and must become active.
  const int nVisibleBefore = GetVisibleTabsNum();
  pTab->m_bVisible = bShow;
  int iCandidate;
  if (bShow) {
    iCandidate = nVisibleBefore == 0 ? iTab : m_iActiveTab;
  } else {
    if (m_bHideInactiveWnd && pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd()) pTab->m_pWnd->ShowWindow(SW_HIDE);
    iCandidate = -1;
    if (iTab == m_iActiveTab) {
      for (int i = iTab + 1; i < m_iTabsNum && iCandidate == -1; i++)
        if (m_arTabs[i]->m_bVisible) iCandidate = i;
      for (int i = iTab - 1; i >= 0 && iCandidate == -1; i--)
        if (m_arTabs[i]->m_bVisible) iCandidate = i;
      // A hidden tab must not stay active. The -1 is also what the test below uses to see that a
      // successor is needed.
      m_iActiveTab = -1;
    }
  }
  if (bRecalcLayout) RecalcLayout();
  if ((IsValidTab(iCandidate) && !bShow && m_iActiveTab == -1) || bActivate || nVisibleBefore == 0) {
    SetActiveTab(iCandidate);
    NotifyActiveTabChanged(m_iActiveTab);
  }
  return TRUE;
}

void CKitBaseTabWnd::SwapTabs(int nFisrtTabID, int nSecondTabID) {
  // Both arguments are used as positions, not as tab IDs. The active index and the layout do not
  // follow the swap, so the caller has to correct them, as ApplyRestoredTabInfo does.
  if (!IsValidTab(nFisrtTabID) || !IsValidTab(nSecondTabID)) return;
  std::swap(m_arTabs[nFisrtTabID], m_arTabs[nSecondTabID]);
}

void CKitBaseTabWnd::MoveTab(int nSource, int nDest) {
  if (nSource == nDest || !IsValidTab(nSource)) return;
  // Without an active tab there is nothing to follow: only the order changes.
  CKitTabInfo* pActive = IsValidTab(m_iActiveTab) ? m_arTabs[m_iActiveTab] : nullptr;
  CKitTabInfo* pTab = m_arTabs[nSource];
  m_arTabs.erase(m_arTabs.begin() + nSource);
  // nDest counts positions after the tab has been taken out: moving 0 to 2 in A B C D gives B C A
  // D. A negative or too large target means the end.
  if (nDest < 0 || nDest > (int)m_arTabs.size()) nDest = (int)m_arTabs.size();
  m_arTabs.insert(m_arTabs.begin() + nDest, pTab);
  if (pActive) {
    const int iNew = (int)(std::find(m_arTabs.begin(), m_arTabs.end(), pActive) - m_arTabs.begin());
    if (iNew != m_iActiveTab) {
      // The same window stays active: its index moves without asking the parent.
      m_iActiveTab = iNew;
      NotifyActiveTabChanged(m_iActiveTab);
    }
  }
  RecalcLayout();
}

// order[j] is the old position of the tab that goes to position j. Each old position must occur
// exactly once, or nothing changes. With {2, 0, 1} and tab 0 active, the active index becomes 1.
// No layout or notice follows.
BOOL CKitBaseTabWnd::ReorderTabs(const std::vector<int>& order) {
  if ((int)order.size() != m_iTabsNum) return FALSE;
  std::vector<bool> used(m_iTabsNum, false);
  for (int i : order) {
    if (i < 0 || i >= m_iTabsNum || used[i]) return FALSE;
    used[i] = true;
  }
  std::vector<CKitTabInfo*> arNew;
  int iNewActive = -1;
  for (int j = 0; j < m_iTabsNum; j++) {
    arNew.push_back(m_arTabs[order[j]]);
    if (order[j] == m_iActiveTab && iNewActive == -1) iNewActive = j;
  }
  m_arTabs = arNew;
  m_iActiveTab = iNewActive;
  return TRUE;
}

// Searches right from iStart, then once more from the beginning: with only tab 1 of 4 visible, a
// start at 3 finds 1. The second call starts at 0 and so cannot repeat itself. With no visible
// tab, iTab is -1 and the result null.
CWnd* CKitBaseTabWnd::FindVisibleTabFrom(int iStart, int& iTab) const {
  iTab = -1;
  for (int i = std::max(0, iStart); i < m_iTabsNum; i++) {
    if (m_arTabs[i]->m_bVisible) {
      iTab = i;
      return m_arTabs[i]->m_pWnd;
    }
  }
  if (iStart > 0) return FindVisibleTabFrom(0, iTab);
  return nullptr;
}

CWnd* CKitBaseTabWnd::GetLastVisibleTab(int& iTab) const {
  // iTab is the loop variable itself, so a hit leaves the found position in the caller's variable.
  for (iTab = m_iTabsNum - 1; iTab >= 0; iTab--)
    if (m_arTabs[iTab]->m_bVisible) return m_arTabs[iTab]->m_pWnd;
  iTab = -1;
  return nullptr;
}

// ---- Per-tab access -----------------------------------------------------------------------------

CWnd* CKitBaseTabWnd::GetTabWnd(int iTab) const { return IsValidTab(iTab) ? m_arTabs[iTab]->m_pWnd : nullptr; }

CWnd* CKitBaseTabWnd::GetTabWndNoWrapper(int iTab) const {
  CWnd* pWnd = GetTabWnd(iTab);
  if (pWnd && g_KitTabWndHooks.pfnGetWrappedWnd) {
    // Callers get the window inside the wrapper when the hook names one, else the tab's own
    // window.
    if (CWnd* pWrapped = g_KitTabWndHooks.pfnGetWrappedWnd(pWnd)) return pWrapped;
  }
  return pWnd;
}

BOOL CKitBaseTabWnd::GetTabRect(int iTab, CRect& rect) const {
  rect.SetRectEmpty();
  // A hidden tab gives an empty rectangle, whatever its record holds.
  if (!IsValidTab(iTab) || !m_arTabs[iTab]->m_bVisible) return FALSE;
  rect = m_arTabs[iTab]->m_rect;
  return TRUE;
}

BOOL CKitBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const {
  if (!IsValidTab(iTab)) return FALSE;
  // An icon-only tab reports an empty label together with TRUE; its text stays in the record,
  // where ResetToolTipTool still reads it.
  strLabel = m_arTabs[iTab]->m_bIconOnly ? CString() : m_arTabs[iTab]->m_strText;
  return TRUE;
}

// Carries the new text to the record, the tooltip tool, the window title and the layout. The
// record must change first, because ResetToolTipTool reads the text from it. An empty label is
// refused.
BOOL CKitBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel) {
  if (!IsValidTab(iTab) || strLabel.IsEmpty()) return FALSE;
  CKitTabInfo* pTab = m_arTabs[iTab];
  pTab->m_strText = strLabel;
  ResetToolTipTool(pTab);
  if (pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd()) pTab->m_pWnd->SetWindowText(strLabel);
  RecalcLayout();
  if (iTab == m_iActiveTab && g_KitTabWndHooks.pfnActiveTabChanged) g_KitTabWndHooks.pfnActiveTabChanged(this);
  return TRUE;
}

UINT CKitBaseTabWnd::GetTabIcon(int iTab) const { return IsValidTab(iTab) ? (UINT)m_arTabs[iTab]->m_uiIcon : (UINT)-1; }

BOOL CKitBaseTabWnd::SetTabIcon(int iTab, UINT uiIcon) {
  if (!IsValidTab(iTab)) return FALSE;
  CKitTabInfo* pTab = m_arTabs[iTab];
  // The tab's own icon has to go, since DrawTabImage would draw it in preference to the list image
  // chosen here.
  if (pTab->m_hIcon) ::DestroyIcon(pTab->m_hIcon);
  pTab->m_hIcon = nullptr;
  pTab->m_uiIcon = (int)uiIcon;
  return TRUE;
}

BOOL CKitBaseTabWnd::IsTabIconOnly(int iTab) const { return IsValidTab(iTab) && m_arTabs[iTab]->m_bIconOnly; }

BOOL CKitBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bAlwaysShowToolTip) {
  if (!IsValidTab(iTab)) return FALSE;
  m_arTabs[iTab]->m_bIconOnly = bIconOnly;
  m_arTabs[iTab]->m_bAlwaysShowToolTip = bAlwaysShowToolTip;
  RecalcLayout();
  return TRUE;
}

BOOL CKitBaseTabWnd::SetTabHicon(int iTab, HICON hIcon) {
  if (!IsValidTab(iTab)) return FALSE;
  CKitTabInfo* pTab = m_arTabs[iTab];
  if (pTab->m_hIcon) ::DestroyIcon(pTab->m_hIcon);
  // A copy is stored, so the caller keeps ownership of the icon passed in. Null leaves the tab
  // without an icon of its own.
  pTab->m_hIcon = hIcon ? ::CopyIcon(hIcon) : nullptr;
  pTab->m_uiIcon = -1;
  // Makes room for the icon even without an image list. The size only grows here, so larger list
  // images still fit.
  m_sizeImage.cx = std::max(m_sizeImage.cx, g_KitGlobalData.smallIconSize.cx);
  m_sizeImage.cy = std::max(m_sizeImage.cy, g_KitGlobalData.smallIconSize.cy);
  RecalcTabsHeight();
  return TRUE;
}

HICON CKitBaseTabWnd::GetTabHicon(int iTab) const { return IsValidTab(iTab) ? m_arTabs[iTab]->m_hIcon : nullptr; }

COLORREF CKitBaseTabWnd::GetTabBkColor(int iTab) const {
  if (!IsValidTab(iTab)) return (COLORREF)-1;
  CKitTabInfo* pTab = m_arTabs[iTab];
  // A colour already in the record comes first. Otherwise the position picks one from the list,
  // wrapping round: with 16 colours tab 17 takes entry 1. Once kept, the colour travels with the
  // tab when the order changes.
  if (pTab->m_clrBack != (COLORREF)-1 || !m_bIsAutoColor || m_arAutoColors.empty()) return pTab->m_clrBack;
  // The automatic colour is remembered in the record.
  pTab->m_clrBack = m_arAutoColors[iTab % m_arAutoColors.size()];
  return pTab->m_clrBack;
}

BOOL CKitBaseTabWnd::SetTabBkColor(int iTab, COLORREF color) {
  if (!IsValidTab(iTab)) return FALSE;
  // A value of -1 lets GetTabBkColor choose an automatic colour again, if these are switched on.
  m_arTabs[iTab]->m_clrBack = color;
  return TRUE;
}

COLORREF CKitBaseTabWnd::GetTabTextColor(int iTab) const {
  return IsValidTab(iTab) ? m_arTabs[iTab]->m_clrText : (COLORREF)-1;
}

BOOL CKitBaseTabWnd::SetTabTextColor(int iTab, COLORREF color) {
  if (!IsValidTab(iTab)) return FALSE;
  m_arTabs[iTab]->m_clrText = color;
  return TRUE;
}

int CKitBaseTabWnd::GetTabNaturalWidth(int iTab) const { return IsValidTab(iTab) ? m_arTabs[iTab]->m_nFullWidth : 0; }

BOOL CKitBaseTabWnd::IsTabDetachable(int iTab) const { return IsValidTab(iTab) && m_arTabs[iTab]->m_bIsDetachable; }

BOOL CKitBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable) {
  if (!IsValidTab(iTab)) return FALSE;
  m_arTabs[iTab]->m_bIsDetachable = bEnable;
  return TRUE;
}

BOOL CKitBaseTabWnd::IsTabVisible(int iTab) const { return IsValidTab(iTab) && m_arTabs[iTab]->m_bVisible; }

CWnd* CKitBaseTabWnd::GetActiveWnd() const { return GetTabWnd(m_iActiveTab); }

// Hidden tabs are skipped, so a rectangle left in their record cannot catch a click. Where
// rectangles overlap, the lower position wins.
int CKitBaseTabWnd::GetTabFromPoint(CPoint& pt) const {
  for (int i = 0; i < m_iTabsNum; i++)
    if (m_arTabs[i]->m_bVisible && m_arTabs[i]->m_rect.PtInRect(pt)) return i;
  return -1;
}

// Accepts the handle of the tab's window as well as that of the window inside its wrapper.
int CKitBaseTabWnd::GetTabFromHwnd(HWND hwnd) const {
  for (int i = 0; i < m_iTabsNum; i++) {
    CWnd* pWnd = m_arTabs[i]->m_pWnd;
    if (pWnd == nullptr) continue;
    if (pWnd->GetSafeHwnd() == hwnd) return i;
    if (g_KitTabWndHooks.pfnGetWrappedWnd) {
      CWnd* pWrapped = g_KitTabWndHooks.pfnGetWrappedWnd(pWnd);
      if (pWrapped && pWrapped->GetSafeHwnd() == hwnd) return i;
    }
  }
  return -1;
}

int CKitBaseTabWnd::GetTabByID(int id) const {
  for (int i = 0; i < m_iTabsNum; i++)
    if (m_arTabs[i]->m_iTabID == id) return i;
  return -1;
}

int CKitBaseTabWnd::FindTabByBarID(int nBarID, CKitTabInfo*& pTab) const {
  for (int i = 0; i < m_iTabsNum; i++) {
    CWnd* pWnd = m_arTabs[i]->m_pWnd;
    if (pWnd && pWnd->GetSafeHwnd() && pWnd->GetDlgCtrlID() == nBarID) {
      pTab = m_arTabs[i];
      return i;
    }
  }
  // A miss returns 0, which is also the first position. Callers must therefore test pTab for null
  // and not the result.
  pTab = nullptr;
  return 0;
}

void CKitBaseTabWnd::GetMaxWndSize(CSize& size) const {
  size = CSize(0, 0);
  for (const CKitTabInfo* pTab : m_arTabs) {
    CWnd* pWnd = pTab->m_pWnd;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) continue;
    CSize sizeWnd;
    // A fixed size from the hook takes precedence over the size the window has now.
    if (!(g_KitTabWndHooks.pfnGetBarFixedSize && g_KitTabWndHooks.pfnGetBarFixedSize(pWnd, &sizeWnd))) {
      CRect rect;
      pWnd->GetWindowRect(rect);
      sizeWnd = rect.Size();
    }
    // Width and height are taken separately and may come from different windows: 100 by 50 and 80
    // by 90 give 100 by 90.
    size.cx = std::max(size.cx, sizeWnd.cx);
    size.cy = std::max(size.cy, sizeWnd.cy);
  }
}

// ---- Colours ------------------------------------------------------------------------------------

void CKitBaseTabWnd::SetActiveTabColor(COLORREF clr) {
  m_clrActiveTabBk = clr;
  // The old brush is deleted so that the object can take a new one. The new brush uses the
  // resolved colour, so -1 gives a brush in the window colour.
  m_brActiveTab.DeleteObject();
  m_brActiveTab.CreateSolidBrush(GetActiveTabColor());
}

void CKitBaseTabWnd::SetActiveTabTextColor(COLORREF clr) { m_clrActiveTabFg = clr; }

COLORREF CKitBaseTabWnd::GetActiveTabColor() const {
  return m_clrActiveTabBk == (COLORREF)-1 ? g_KitGlobalData.colorWindow : m_clrActiveTabBk;
}

COLORREF CKitBaseTabWnd::GetActiveTabTextColor() const {
  return m_clrActiveTabFg == (COLORREF)-1 ? g_KitGlobalData.colorWindowText : m_clrActiveTabFg;
}

BOOL CKitBaseTabWnd::IsColored() const {
  for (int i = 0; i < m_iTabsNum; i++)
    if (GetTabBkColor(i) != (COLORREF)-1) return TRUE;
  return FALSE;
}

// Refills the list to suit the display's colour depth, but leaves alone a list given to
// SetAutoColorList. It runs again at a system colour change.
void CKitBaseTabWnd::InitAutoColors() {
  if (!m_bIsDefaultAutoColor) return;
  m_arAutoColors.clear();
  if (g_KitGlobalData.bitsPerPixel > 8)
    m_arAutoColors.assign(std::begin(kAutoColors), std::end(kAutoColors));
  else
    m_arAutoColors.assign(std::begin(kAutoColorsLow), std::end(kAutoColorsLow));
}

// Switching off also clears colours set with SetTabBkColor, because a record does not tell them
// from automatic ones.
void CKitBaseTabWnd::EnableAutoColor(BOOL bEnable) {
  if (m_bIsAutoColor && !bEnable)
    for (CKitTabInfo* pTab : m_arTabs) pTab->m_clrBack = (COLORREF)-1;
  m_bIsAutoColor = bEnable;
  InitAutoColors();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKitBaseTabWnd::SetAutoColorList(const std::vector<COLORREF>& colours) {
  // A colour kept in a record would hide the new list, so the records are reset first.
  for (CKitTabInfo* pTab : m_arTabs) pTab->m_clrBack = (COLORREF)-1;
  m_arAutoColors.clear();
  if (!colours.empty()) {
    m_arAutoColors = colours;
    m_bIsDefaultAutoColor = FALSE;
  } else {
    m_bIsDefaultAutoColor = TRUE;
    InitAutoColors();
  }
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Settings -----------------------------------------------------------------------------------

void CKitBaseTabWnd::SetBorderWidth(int nBorderWidth, BOOL bRepaint) {
  // -1 asks for the standard width of 2.
  if (nBorderWidth == -1) nBorderWidth = 2;
  if (nBorderWidth == m_nTabBorderSize) return;
  m_nTabBorderSize = nBorderWidth;
  // Before the window exists the value is only stored.
  if (!GetSafeHwnd()) return;
  RecalcLayout();
  if (bRepaint) {
    Invalidate();
    UpdateWindow();
  }
}

void CKitBaseTabWnd::SetStripLocation(int nLocation) {
  // A value other than LOCATION_TOP counts as bottom.
  m_location = nLocation == LOCATION_TOP ? LOCATION_TOP : LOCATION_BOTTOM;
  if (!GetSafeHwnd()) return;
  RecalcLayout();
  if (CWnd* pParent = GetParent())
    pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKitBaseTabWnd::SetHideSingleTab(BOOL bHide) {
  if (!m_bHideSingleTab == !bHide) return;
  m_bHideSingleTab = bHide;
  if (GetSafeHwnd()) RecalcLayout();
}

void CKitBaseTabWnd::SetLabelNoPrefix(BOOL bNoPrefix, BOOL bRepaint) {
  m_bLabelNoPrefix = bNoPrefix;
  if (bRepaint && GetSafeHwnd()) {
    Invalidate();
    UpdateWindow();
  }
}

void CKitBaseTabWnd::InvalidateTab(int iTab) {
  // Nothing happens for an invalid position, so callers may pass -1.
  if (!IsValidTab(iTab) || !m_arTabs[iTab]->m_bVisible || !GetSafeHwnd()) return;
  InvalidateRect(m_arTabs[iTab]->m_rect);
  UpdateWindow();
}

// ---- Notifications ------------------------------------------------------------------------------

CWnd* CKitBaseTabWnd::GetTopFrame() const {
  if (!GetSafeHwnd()) return nullptr;
  return GetTopLevelFrame();
}

// Sends to the parent first and then to the top-level frame, unless both are the same window,
// which would otherwise be told twice. A non-zero answer from the parent is the result, and with
// bStopAtNonZero it also keeps the message from the frame. After a 0 from the parent the frame's
// answer is returned.
LRESULT CKitBaseTabWnd::SendToParentAndFrame(UINT message, WPARAM wParam, LPARAM lParam, BOOL bStopAtNonZero) {
  CWnd* pParent = GetSafeHwnd() ? GetParent() : nullptr;
  LRESULT lResult = 0;
  if (pParent) lResult = pParent->SendMessage(message, wParam, lParam);
  if (lResult != 0 && bStopAtNonZero) return lResult;
  CWnd* pFrame = GetTopFrame();
  if (pFrame && pFrame != pParent && pFrame->GetSafeHwnd()) {
    LRESULT lFrame = pFrame->SendMessage(message, wParam, lParam);
    if (lResult == 0) lResult = lFrame;
  }
  return lResult;
}

void CKitBaseTabWnd::NotifyActiveTabChanged(int iIndex) {
  SendToParentAndFrame(MsgChangeActiveTab(), (WPARAM)iIndex, (LPARAM)this, FALSE);
  // The click handlers clear this flag before SetActiveTab and send the notice themselves only if
  // it is still clear afterwards, so a change is not reported twice.
  m_bSetActiveTabFired = TRUE;
}

LRESULT CKitBaseTabWnd::NotifyActiveTabChanging(int iIndex) {
  return SendToParentAndFrame(MsgChangingActiveTab(), (WPARAM)iIndex, (LPARAM)this, TRUE);
}

// ---- Tooltips -----------------------------------------------------------------------------------

void CKitBaseTabWnd::ResetToolTipTool(CKitTabInfo* pTab) {
  if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr) return;
  // The tool is removed and added again so that a changed text takes effect. With custom tooltips
  // it gets the callback marker instead of a text; the control then asks with TTN_NEEDTEXT, which
  // OnNeedToolTipText answers.
  m_pToolTip->DelTool(this, pTab->m_iTabID);
  CRect rect = pTab->m_rectToolTip;
  m_pToolTip->AddTool(this, m_bCustomToolTips ? LPSTR_TEXTCALLBACKA : (LPCSTR)pTab->m_strText, rect, pTab->m_iTabID);
}

BOOL CKitBaseTabWnd::EnableCustomToolTips(BOOL bEnable) {
  if (!m_bCustomToolTips == !bEnable) return TRUE;
  m_bCustomToolTips = bEnable;
  // The existing tools still carry the text or marker of the former mode, so each is made again.
  for (CKitTabInfo* pTab : m_arTabs) ResetToolTipTool(pTab);
  if (GetSafeHwnd()) RecalcLayout();
  return TRUE;
}

BOOL CKitBaseTabWnd::OnNeedToolTipText(NMHDR* pNMH) {
  auto* pTTT = reinterpret_cast<NMTTDISPINFOA*>(pNMH);
  // Static because the tooltip control reads the text through lpszText after this function has
  // returned; a local string would be gone by then.
  static CString strTip;
  if (m_pToolTipClose && pNMH->hwndFrom == m_pToolTipClose->GetSafeHwnd()) {
    strTip.LoadString(16032);
    pTTT->lpszText = const_cast<LPSTR>((LPCSTR)strTip);
    return TRUE;
  }
  if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd()) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  if (m_rectCloseButton.PtInRect(point)) return FALSE;
  CKitTabToolTipInfo& info = GetToolTipInfo();
  info.m_pTabWnd = this;
  info.m_nTabIndex = GetTabFromPoint(point);
  // The record is shared by the tab windows of the process, so an earlier answer is cleared first.
  // If the text is still empty after the messages, neither window supplied one.
  info.m_strText.Empty();
  SendToParentAndFrame(MsgGetTabToolTip(), 0, (LPARAM)&info, FALSE);
  if (info.m_strText.IsEmpty()) return FALSE;
  strTip = info.m_strText;
  pTTT->lpszText = const_cast<LPSTR>((LPCSTR)strTip);
  return TRUE;
}

// ---- Archive ------------------------------------------------------------------------------------

void CKitBaseTabWnd::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The fields have a fixed order: the count, then for each tab the text, visibility, control
    // ID, detachable flag and two colours, and last the active index and the strip location. The
    // loading part reads the same order, so a change on one side needs the same change on the
    // other.
    ar << (int)m_iTabsNum;
    for (const CKitTabInfo* pTab : m_arTabs) {
      // A tab without a window is stored with ID 0.
      const int nID = pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd() ? pTab->m_pWnd->GetDlgCtrlID() : 0;
      ar << pTab->m_strText;
      ar << (int)pTab->m_bVisible << nID << (int)pTab->m_bIsDetachable << (int)pTab->m_clrText << (int)pTab->m_clrBack;
    }
    ar << (int)m_iActiveTab << (int)m_location;
    return;
  }
  // Loading: nothing is applied here. A damaged set leaves the restored list empty, so that
  // a later ApplyRestoredTabInfo applies nothing of it; the records are read one by one and a
  // count beyond what the data holds ends at the end of the data without being allocated.
  m_lstRestoredTabInfo.clear();
  std::vector<CKitRestoredTabInfo> list;
  try {
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int i = 0; i < nCount; i++) {
      CKitRestoredTabInfo info;
      ar >> info.m_strText;
      ar >> info.m_bVisible >> info.m_nControlBarID >> info.m_bDetachable >> info.m_clrText >> info.m_clrBack;
      list.push_back(info);
    }
    int nActive = 0, nLocation = 0;
    ar >> nActive >> nLocation;
    // Reached only after the last value was read, so a partly read set stays in the local list and
    // is dropped.
    m_lstRestoredTabInfo.swap(list);
    m_nRestoredActiveTabID = nActive;
    m_nRestoredLocation = nLocation;
  } catch (CException*) {
    m_lstRestoredTabInfo.clear();
    // The same exception goes on to the caller, which is why it is not deleted here.
    throw;
  }
}

// Applies the set that Serialize read, in two passes. The first lets the hook bring in bars that
// have no tab yet; the second finds each tab by control ID and copies its state and, with
// bUseTabIndexes, its place. The active tab is chosen last, when visibility is final. A record
// whose bar is still missing is skipped.
void CKitBaseTabWnd::ApplyRestoredTabInfo(BOOL bUseTabIndexes) {
  CKitTabInfo* pTab = nullptr;
  for (const CKitRestoredTabInfo& info : m_lstRestoredTabInfo) {
    if (FindTabByBarID(info.m_nControlBarID, pTab), pTab == nullptr) {
      if (g_KitTabWndHooks.pfnAttachRestoredBar) g_KitTabWndHooks.pfnAttachRestoredBar(this, info.m_nControlBarID);
    }
  }
  BOOL bAnyVisible = FALSE;
  // Reordering moves records under the active index; the active tab is followed by its record
  // so that a hidden tab never ends up at the active position.
  const CKitTabInfo* pActiveRec = IsValidTab(m_iActiveTab) ? m_arTabs[m_iActiveTab] : nullptr;
  for (int j = 0; j < (int)m_lstRestoredTabInfo.size(); j++) {
    const CKitRestoredTabInfo& info = m_lstRestoredTabInfo[j];
    int iTab = FindTabByBarID(info.m_nControlBarID, pTab);
    if (pTab == nullptr) continue;
    pTab->m_strText = info.m_strText;
    pTab->m_clrText = (COLORREF)info.m_clrText;
    pTab->m_clrBack = (COLORREF)info.m_clrBack;
    pTab->m_bIsDetachable = info.m_bDetachable != 0;
    // Layout waits until the end. Hiding the active tab can make another one active, so the record
    // to follow is read again right after.
    ShowTab(iTab, info.m_bVisible != 0, FALSE, FALSE);
    pActiveRec = IsValidTab(m_iActiveTab) ? m_arTabs[m_iActiveTab] : nullptr;
    if (info.m_bVisible) bAnyVisible = TRUE;
    if (bUseTabIndexes) {
      // A set may hold more records than there are tabs, so j has to be checked as a position.
      if (iTab != j && IsValidTab(j)) {
        // With tabs A B and the stored order B A, record 0 finds B at 1 and swaps it to 0; record
        // 1 then finds A already at 1. SwapTabs leaves the active index alone, so it is looked up
        // again by record.
        SwapTabs(iTab, j);
        iTab = j;
        if (pActiveRec) {
          for (int i = 0; i < m_iTabsNum; i++)
            if (m_arTabs[i] == pActiveRec) m_iActiveTab = i;
        }
      }
      if (j == m_nRestoredActiveTabID && pTab->m_pWnd && pTab->m_pWnd->GetSafeHwnd()) pTab->m_pWnd->ShowWindow(SW_SHOW);
    }
  }
  if (m_lstRestoredTabInfo.empty()) return;
  if (bAnyVisible) {
    // A stored active index that names no visible tab (a set saved by another version, or a
    // damaged one) falls back to the first visible tab rather than showing a hidden one.
    int iActive = m_nRestoredActiveTabID;
    if (!IsValidTab(iActive) || !m_arTabs[iActive]->m_bVisible) FindVisibleTabFrom(0, iActive);
    if (!SetActiveTab(iActive)) {
      // SetActiveTab can refuse the choice; the first visible tab is then tried instead.
      int iFirst = -1;
      FindVisibleTabFrom(0, iFirst);
      SetActiveTab(iFirst);
    }
  } else if (g_KitTabWndHooks.pfnHideTabbedBar) {
    // None of the matched tabs is to be visible, so there is nothing to activate and the hook
    // deals with the bar as a whole.
    g_KitTabWndHooks.pfnHideTabbedBar(this);
  }
  RecalcLayout();
}

// ---- Look answers -------------------------------------------------------------------------------

CRect CKitBaseTabWnd::GetTabRect(int iTab) {
  CRect rect;
  const_cast<const CKitBaseTabWnd*>(this)->GetTabRect(iTab, rect);
  return rect;
}

CRect CKitBaseTabWnd::GetTabsArea() {
  CRect rect;
  GetTabsRect(rect);
  return rect;
}

CString CKitBaseTabWnd::GetTabLabel(int iTab) {
  CString str;
  const_cast<const CKitBaseTabWnd*>(this)->GetTabLabel(iTab, str);
  return str;
}

CSize CKitBaseTabWnd::GetTabImageSize(int iTab) {
  if (!IsValidTab(iTab)) return CSize(0, 0);
  // Follows the same precedence as DrawTabImage, own icon before list image, so the space matches
  // what is drawn.
  if (m_arTabs[iTab]->m_hIcon) return g_KitGlobalData.smallIconSize;
  if (HasImage(iTab)) return m_sizeImage;
  return CSize(0, 0);
}

void CKitBaseTabWnd::DrawTabImage(CDC* pDC, int iTab, CPoint ptTopLeft) {
  if (!IsValidTab(iTab)) return;
  const CKitTabInfo* pTab = m_arTabs[iTab];
  if (pTab->m_hIcon) {
    ::DrawIconEx(pDC->GetSafeHdc(), ptTopLeft.x, ptTopLeft.y, pTab->m_hIcon, g_KitGlobalData.smallIconSize.cx,
                 g_KitGlobalData.smallIconSize.cy, 0, nullptr, DI_NORMAL);
  } else if (CImageList* pImages = GetImageList(); pImages && pTab->m_uiIcon != -1) {
    pImages->Draw(pDC, pTab->m_uiIcon, ptTopLeft, ILD_TRANSPARENT);
  }
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT CKitBaseTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep negative coordinates, which occur when a captured mouse is left of or
  // above the window: 0xFFFB becomes -5. The value has a meaning for mouse messages only.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  switch (message) {
    case WM_CREATE: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      // When the base class refuses creation, OnCreate must not register a drop target for the
      // window.
      if (lResult == -1) return -1;
      return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    // Our clean-up runs first, while the window still exists; the break then passes the message to
    // the base class.
    case WM_DESTROY: OnDestroy(); break;
    case WM_SYSCOLORCHANGE: OnSysColorChange(); return 0;
    // The mouse handlers and OnCancelMode call the base class themselves; going on to the call at
    // the end would process the message twice.
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown((UINT)wParam, point); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk((UINT)wParam, point); return 0;
    case WM_CANCELMODE: OnCancelMode(); return 0;
    case WM_WINDOWPOSCHANGED: {
      LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
      // OnLButtonDown clears this flag and reads it again to learn whether activating a tab
      // changed the window's placement.
      m_bWindowPosChanged = TRUE;
      return lResult;
    }
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      if (pNMH && pNMH->code == TTN_NEEDTEXT) {
        OnNeedToolTipText(pNMH);
        return 0;
      }
      break;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

int CKitBaseTabWnd::OnCreate(LPCREATESTRUCT) {
  // Without a parent frame there is no dock site, and CreateWrapper then leaves windows unwrapped.
  if (FindParentFrame(this) == nullptr) m_pDockSite = nullptr;
  m_DropTarget.Register(this);
  return 0;
}

void CKitBaseTabWnd::OnDestroy() {
  // The edit is closed while the tab it was opened for still exists; CleanUp comes last because it
  // frees the records.
  CloseInPlaceEdit();
  m_DropTarget.Revoke();
  CleanUp();
}

void CKitBaseTabWnd::OnSysColorChange() { InitAutoColors(); }

// ---- Clicks -------------------------------------------------------------------------------------

BOOL CKitBaseTabWnd::ActivateByClick(int iTab) {
  // Activates a tab for a left click. m_bUserSelectedTab is raised only around SetActiveTab, so
  // code called from there can tell a user's choice from a program's call. The notice is sent here
  // only if SetActiveTab did not already cause one.
  m_iPrevActiveTab = m_iActiveTab;
  m_bSetActiveTabFired = FALSE;
  m_bUserSelectedTab = TRUE;
  const BOOL bDone = SetActiveTab(iTab);
  m_bUserSelectedTab = FALSE;
  if (!bDone) {
    m_bSetActiveTabFired = TRUE;
    return FALSE;
  }
  if (!m_bSetActiveTabFired) NotifyActiveTabChanged(m_iActiveTab);
  return TRUE;
}

// Handles a press on the close button or on a tab. With m_bActivateOnBtnUp the tab is only
// remembered for OnLButtonUp; otherwise it is activated now and a possible drag begins.
void CKitBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bWindowPosChanged = FALSE;
  CWnd::WindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  if (!m_rectCloseButton.IsRectEmpty() && m_rectCloseButton.PtInRect(point)) {
    m_bTabCloseButtonPressed = TRUE;
    InvalidateRect(m_rectCloseButton);
    UpdateWindow();
    return;
  }
  m_iPressed = GetTabFromPoint(point);
  if (m_iPressed != -1) {
    const int iTabBefore = m_iPressed;
    if (m_bActivateOnBtnUp) {
      m_iTabToActivate = m_iPressed;
    } else {
      if (m_iPressed != m_iActiveTab) {
        if (!ActivateByClick(m_iPressed)) {
          m_bWindowPosChanged = FALSE;
          return;
        }
      } else if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) {
        pWnd->SetFocus();
      }
      // Activation may have changed the layout. Tracking starts only if the same position is still
      // under the mouse and the window stayed in place, or the drag would move a tab the user did
      // not press.
      const int iNow = GetTabFromPoint(point);
      m_iPressed = -1;
      if (CWnd::GetCapture() == this) ReleaseCapture();
      if (iNow == iTabBefore && !m_bWindowPosChanged && IsValidTab(m_iActiveTab)) {
        m_bTrackSelectedTab = TRUE;
        SetCapture();
        ::GetCursorPos(&m_ptStartDrag);
        // OnLButtonUp compares this with the active index to find out whether the tab was moved.
        m_iTabBeforeDrag = m_iActiveTab;
        CRect rectTab = m_arTabs[m_iActiveTab]->m_rect;
        ClientToScreen(rectTab);
        // Distance from the tab's left edge to the cursor: a cursor at 130 on a tab that starts at
        // 100 gives 30.
        m_nTabMouseOffset = m_ptStartDrag.x - rectTab.left;
      }
    }
    // Immediate activation has set m_iPressed back to -1, so this repaint serves the button-up
    // mode only.
    if (m_iPressed != -1 && m_iPressed != m_iActiveTab) InvalidateTab(m_iPressed);
  }
  m_bWindowPosChanged = FALSE;
}

void CKitBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bTabCloseButtonPressed) {
    m_bTabCloseButtonPressed = FALSE;
    m_bTabCloseButtonHighlighted = FALSE;
    InvalidateRect(m_rectCloseButton);
    UpdateWindow();
    if (m_rectCloseButton.PtInRect(point)) {
      if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) pWnd->SendMessage(WM_CLOSE);
      // Closing the window may have changed or removed the tabs, so the click ends here.
      return;
    }
  }
  // A drag started with the active position stored in m_iTabBeforeDrag. If the active index
  // differs now, the tab was moved, and from 1 to 3 is reported as wParam 1 and lParam 3. A plain
  // click leaves both equal and reports nothing.
  if (m_iTabBeforeDrag != -1 && m_iTabBeforeDrag != m_iActiveTab) {
    CWnd* pParent = GetParent();
    if (pParent) {
      pParent->SendMessage(MsgMoveTab(), (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
      const auto asks = [pParent](BOOL (*pfnIs)(CWnd*)) { return pfnIs != nullptr && pfnIs(pParent); };
      // When the parent is a tabbed bar or an MDI client area, the frame around it is told as
      // well.
      if (asks(g_KitTabWndHooks.pfnIsTabbedBar) || asks(g_KitTabWndHooks.pfnIsMDIClientArea)) {
        if (CWnd* pFrame = pParent->GetParentFrame())
          pFrame->SendMessage(MsgMoveTab(), (WPARAM)m_iTabBeforeDrag, (LPARAM)m_iActiveTab);
      }
    }
  }
  m_iTabBeforeDrag = -1;
  if (m_bTrackSelectedTab) {
    m_bTrackSelectedTab = FALSE;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    if (!m_bActivateOnBtnUp) {
      m_iPressed = -1;
      m_iTabToActivate = -1;
    }
  }
  if (m_bActivateOnBtnUp) {
    // Copied because both members are reset before the repaints that need them.
    const int iPressed = m_iPressed, iRemembered = m_iTabToActivate;
    // Activation needs the tab remembered at the press to be the pressed one still.
    if (iPressed == iRemembered && IsValidTab(iPressed) && iPressed != m_iActiveTab) {
      m_iPrevActiveTab = m_iActiveTab;
      m_bUserSelectedTab = FALSE;
      if (!SetActiveTab(iPressed)) {
        m_iTabToActivate = -1;
        if (!HasOneNoteTabs()) m_iPressed = -1;
        if (CWnd::GetCapture() == this) ReleaseCapture();
        return;
      }
      NotifyActiveTabChanged(m_iActiveTab);
    }
    m_iTabToActivate = -1;
    if (!HasOneNoteTabs()) m_iPressed = -1;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    if (iPressed != m_iActiveTab) {
      InvalidateTab(iPressed);
      InvalidateTab(iRemembered);
    }
  }
  if (HasOneNoteTabs()) {
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    InvalidateRect(rectTop, FALSE);
    InvalidateRect(rectBottom, FALSE);
    UpdateWindow();
  }
  CWnd::WindowProc(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
}

void CKitBaseTabWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  CWnd::WindowProc(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  if (!m_bActivateTabOnRightClick) return;
  const int iTab = GetTabFromPoint(point);
  if (iTab == -1) return;
  if (iTab != m_iActiveTab) {
    // Unlike ActivateByClick, a right click does not raise m_bUserSelectedTab.
    m_iPrevActiveTab = m_iActiveTab;
    m_bSetActiveTabFired = FALSE;
    if (SetActiveTab(iTab) && !m_bSetActiveTabFired) NotifyActiveTabChanged(m_iActiveTab);
  } else if (CWnd* pWnd = GetActiveWnd(); pWnd && pWnd->GetSafeHwnd()) {
    pWnd->SetFocus();
  }
}

void CKitBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::WindowProc(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
  // With renaming in place switched on, a double click never detaches; it opens the edit, and only
  // on the active tab.
  if (m_bIsInPlaceEdit) {
    const int iTab = GetTabFromPoint(point);
    if (iTab != -1 && iTab == m_iActiveTab) StartRenameTab(iTab);
    return;
  }
  // Method 2 is not the dragging method, so DetachTab skips its distance test.
  if (FindTargetWnd(point) == nullptr) DetachTab(2, -1, FALSE);
}

// Ends the pending mouse actions: a close button press, a pressed tab, the rename edit and drag
// tracking. The capture is released only if this window holds it, since it may have passed to
// another one.
void CKitBaseTabWnd::OnCancelMode() {
  CWnd::WindowProc(WM_CANCELMODE, 0, 0);
  if (m_bTabCloseButtonPressed || m_bTabCloseButtonHighlighted) {
    m_bTabCloseButtonPressed = m_bTabCloseButtonHighlighted = FALSE;
    InvalidateRect(m_rectCloseButton);
  }
  if (m_iPressed != -1) {
    const int iTab = m_iPressed;
    // Reset before ReleaseCapture, which sends WM_CAPTURECHANGED at once; code handling that
    // already finds the press ended.
    m_iPressed = -1;
    m_iTabToActivate = -1;
    if (CWnd::GetCapture() == this) ReleaseCapture();
    InvalidateTab(iTab);
  }
  CloseInPlaceEdit();
  if (m_bTrackSelectedTab) {
    m_bTrackSelectedTab = FALSE;
    if (CWnd::GetCapture() == this) ReleaseCapture();
  }
}

// ---- Detaching ----------------------------------------------------------------------------------

BOOL CKitBaseTabWnd::DetachTab(int nDockMethod, int nTabNum, BOOL bHide) {
  const int iTab = ResolveTabIndex(nTabNum);
  if (!IsValidTab(iTab) || !m_arTabs[iTab]->m_bIsDetachable) return FALSE;
  if (nDockMethod == 1) {
    static const int cxDrag = ::GetSystemMetrics(SM_CXDRAG), cyDrag = ::GetSystemMetrics(SM_CYDRAG);
    CPoint pt;
    ::GetCursorPos(&pt);
    // Method 1 goes on only when the mouse has moved far enough in at least one direction. With
    // limits of 4 by 4, a move of 3 and 3 is ignored, while 5 and 0 reaches the hook.
    if (abs(pt.x - m_ptStartDrag.x) < cxDrag && abs(pt.y - m_ptStartDrag.y) < cyDrag) return FALSE;
  }
  if (g_KitTabWndHooks.pfnDetachTab == nullptr) return FALSE;
  // The tabbed bar may go with its last tab, and this window with it.
  const HWND hWnd = m_hWnd;
  const BOOL bDone = g_KitTabWndHooks.pfnDetachTab(this, nDockMethod, iTab, bHide);
  // A refused detach leaves the flag set, so tracking can go on.
  if (bDone && ::IsWindow(hWnd)) m_bTrackSelectedTab = FALSE;
  return bDone;
}

// ---- Renaming in place --------------------------------------------------------------------------

BOOL CKitBaseTabWnd::StartRenameTab(int iTab) {
  if (!m_bIsInPlaceEdit || !IsValidTab(iTab) || m_arTabs[iTab]->m_rect.IsRectEmpty()) return FALSE;
  // CloseInPlaceEdit does not call RenameTab, so text typed into an edit that is still open is
  // dropped.
  CloseInPlaceEdit();
  CRect rectEdit = m_arTabs[iTab]->m_rect;
  AdjustTabTextRect(rectEdit);
  if (!m_renameEdit.Open(this, rectEdit, m_arTabs[iTab]->m_strText, &g_KitGlobalData.fontRegular, iTab)) return FALSE;
  // The capture brings mouse messages from elsewhere to this window, where PreTranslateMessage
  // decides what they do to the edit.
  SetCapture();
  return TRUE;
}

void CKitBaseTabWnd::CloseInPlaceEdit() {
  // Without an open edit nothing happens, so OnDestroy and OnCancelMode may call this at any time,
  // and a capture taken for a drag is left alone.
  if (!m_renameEdit.IsOpen()) return;
  m_renameEdit.Close();
  if (CWnd::GetCapture() == this) ReleaseCapture();
}

// A name must be non-empty, then pass OnRenameTab, then the parent, whose non-zero answer refuses
// it; only then does the label change. The edit stays open here, and PreTranslateMessage closes it
// after success.
BOOL CKitBaseTabWnd::RenameTab() {
  const int iTab = m_renameEdit.GetTab();
  if (!m_renameEdit.IsOpen() || !IsValidTab(iTab)) return FALSE;
  CString strName = m_renameEdit.GetText();
  if (strName.IsEmpty() || !OnRenameTab(iTab, strName)) return FALSE;
  if (CWnd* pParent = GetParent()) {
    // lParam points to a local string, so a receiver that wants to keep the name must copy it
    // before returning.
    if (pParent->SendMessage(MsgRenameTab(), (WPARAM)iTab, (LPARAM)(LPCSTR)strName) != 0) return FALSE;
  }
  return SetTabLabel(iTab, strName);
}

BOOL CKitBaseTabWnd::PreTranslateMessage(MSG* pMsg) {
  CEdit* pEdit = m_renameEdit.GetEdit();
  if (pEdit == nullptr || pEdit->GetSafeHwnd() == nullptr) return CWnd::PreTranslateMessage(pMsg);
  CPoint pt;
  CRect rectEdit;
  const BOOL bMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
  if (bMouse) {
    ::GetCursorPos(&pt);
    pEdit->GetWindowRect(rectEdit);
  }
  // RouteMessage turns the message, the key and the mouse position into one decision. TRUE from
  // this function ends the message here; FALSE lets it be dispatched as usual.
  switch (CKitTabRenameEdit::RouteMessage(pMsg->message, pMsg->wParam, bMouse && rectEdit.PtInRect(pt))) {
    case CKitTabRenameEdit::ROUTE_RENAME:
      // A refused name gives a beep and leaves the edit open for another try.
      if (!RenameTab())
        ::MessageBeep((UINT)-1);
      else
        CloseInPlaceEdit();
      return TRUE;
    case CKitTabRenameEdit::ROUTE_CANCEL:
    case CKitTabRenameEdit::ROUTE_CLOSE: CloseInPlaceEdit(); return TRUE;
    // Returning FALSE without the base call lets the key travel on while the base class gets no
    // chance to take it first.
    case CKitTabRenameEdit::ROUTE_KEY: return FALSE;
    case CKitTabRenameEdit::ROUTE_TO_EDIT:
      // The mouse message may be addressed to the tab window because of the capture, so it is sent
      // to the edit directly, with the cursor position in the edit's own coordinates.
      pEdit->ScreenToClient(&pt);
      pEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
      return TRUE;
    case CKitTabRenameEdit::ROUTE_SWALLOW: return TRUE;
    case CKitTabRenameEdit::ROUTE_NONE: break;
  }
  return CWnd::PreTranslateMessage(pMsg);
}
