/*
 * Does the work a frame window hands over: it places the window from the saved placement, loads
 * and saves dock state, user-defined and torn-off toolbars, filters messages before they are
 * translated, and runs the caption buttons when the look draws the caption. The workspace calls in
 * through a service table filled at startup, while toolbars, popups, ribbon, help and preview are
 * reached through hook tables whose entries may be null. The two toolbar lists own their bars. A
 * key goes to an open popup first, then to accelerators, then to the menu bar.
 */
#include "uilib/frames/kitframeimpl.h"

#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitframeservices.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitframecaptionbuttons.h"
#include "uilib/frames/kitframeribbonhooks.h"
#include "uilib/frames/kitmdiframewnd.h"

// An entry of these two tables is tested for null before it is called, so a program without
// preview or help support simply skips those steps.
KitPrintPreviewHooks g_KitPrintPreviewHooks;
KitFrameHelpHooks g_KitFrameHelpHooks;
CKitFrameMenuLink* CKitFrameImpl::s_pPopupMenuLink = nullptr;

namespace {

// Style of user-defined and torn-off toolbars: a visible child docked at the top with a
// gripper, hidden around in-place activation.
constexpr DWORD kUserToolbarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
// Added to their bar style: dynamic size, tooltips and fly-by help.
constexpr DWORD kUserToolbarBarStyle = CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY;
constexpr DWORD kDockAnySide = CBRS_ALIGN_ANY;
// The text with this id is a format that takes one int: CreateNewToolBar passes the number of ids
// in the range, so ids 100 to 109 give 10.
constexpr UINT kStringTooManyToolbars = 16243;

// Without the hook the answer is FALSE. Keyboard and mouse routing ask this so that they step
// aside while toolbars are being customized.
BOOL IsCustomizing() {
  return g_KitUserToolbarHooks.pfnIsCustomizeMode != nullptr && g_KitUserToolbarHooks.pfnIsCustomizeMode();
}

// The workspace's layout key, or the empty string without a workspace.
CString LayoutPath() {
  CKitWorkspace* pWorkspace = TheWorkspace();
  return pWorkspace != nullptr ? pWorkspace->GetRegSectionPath() : CString();
}

// Number 2 gives the tear-off path followed by "-2". Saving, loading and deleting all build the
// key here, so they agree on where a bar is stored.
CString TearOffKey(int n) {
  CString strKey;
  strKey.Format("%s-%d", (LPCSTR)CKitFrameImpl::TearOffPath(), n);
  return strKey;
}

CRect WorkAreaNear(CPoint pt) {
  CRect rectWork;
  MONITORINFO mi{};
  // GetMonitorInfo fails unless cbSize holds the structure's size. On failure the work area of the
  // primary monitor is used instead.
  mi.cbSize = sizeof(mi);
  if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi)) {
    rectWork = mi.rcWork;
  } else {
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
  }
  return rectWork;
}

// The workspace calls back into the frame's implementation object through these entries.
const bool g_bServicesInstalled = [] {
  // The lambda runs while static objects are initialised; the bool exists only to make that
  // happen. The entries use the pointer without testing it, so the caller must pass a live object.
  KitFrameServices& s = g_KitFrameServices;
  s.pfnGetFrame = [](CKitFrameImpl* p) { return p->GetFrame(); };
  s.pfnLoadUserToolbars = [](CKitFrameImpl* p) { p->LoadUserToolbars(); };
  s.pfnLoadTearOffBars = [](CKitFrameImpl* p) { p->LoadTearOffBars(); };
  s.pfnSaveUserToolbars = [](CKitFrameImpl* p, BOOL bOnly) { p->SaveUserToolbars(bOnly); };
  s.pfnSaveTearOffBars = [](CKitFrameImpl* p, BOOL bOnly) { p->SaveTearOffBars(bOnly); };
  s.pfnLoadDockState = [](CKitFrameImpl* p, LPCSTR lpszPath) { p->LoadDockState(lpszPath); };
  s.pfnSaveDockState = [](CKitFrameImpl* p, LPCSTR lpszPath) { p->SaveDockState(lpszPath); };
  s.pfnSetDockState = [](CKitFrameImpl* p, CDockState& state) { p->SetDockState(state); };
  s.pfnStoreWindowPlacement = [](CKitFrameImpl* p) { p->StoreWindowPlacement(); };
  return true;
}();

// Each pointer leaves the list before its object is deleted. A bar may stand only once in the
// lists, or it would be deleted twice.
void DeleteBars(CObList& list) {
  while (!list.IsEmpty()) delete static_cast<CKitControlBar*>(list.RemoveHead());
}

// Takes only the pointer off the list; the object lives on and is the caller's to delete. The
// pointer is compared and never followed, so one that is not listed just gives FALSE.
BOOL RemoveFromList(CObList& list, CObject* p) {
  POSITION pos = list.Find(p);
  if (pos == nullptr) return FALSE;
  list.RemoveAt(pos);
  return TRUE;
}

}  // namespace

CKitFrameImpl::CKitFrameImpl(CFrameWnd* pFrame) : m_pFrame(pFrame) {
  // The flag later keeps OnChangeVisualManager from changing the border of an MDI child frame.
  m_bIsMDIChildFrame = pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
}

CKitFrameImpl::~CKitFrameImpl() {
  // The windows went with the frame's; only the objects are left.
  DeleteBars(m_listUserDefinedToolbars);
  DeleteBars(m_listTearOffToolbars);
}

// ---- Window placement ----

void CKitFrameImpl::RestorePosition(CREATESTRUCT& cs) {
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr || cs.hInstance == nullptr) return;

  // A window left to the system's default place has no rectangle of its own yet.
  const bool bDefaultPlace = cs.x == CW_USEDEFAULT || cs.cx == CW_USEDEFAULT;
  CRect rect = bDefaultPlace ? CRect(0, 0, 0, 0) : CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
  int nFlags = 0;
  int nShowCmd = SW_SHOWNORMAL;
  if (!pWorkspace->LoadWindowPlacement(rect, nFlags, nShowCmd)) return;
  // Only the maximised state is carried over. A window that was saved minimised opens at its
  // normal size.
  if (nShowCmd != SW_SHOWMAXIMIZED) nShowCmd = SW_SHOWNORMAL;

  // A start asked to be minimised or maximised keeps that request.
  if (CWinApp* pApp = AfxGetApp()) {
    int nAppShow = pApp->m_nCmdShow;
    if (nAppShow != SW_SHOWMINIMIZED && nAppShow != SW_SHOWMAXIMIZED && nAppShow != SW_MINIMIZE &&
        nAppShow != SW_SHOWMINNOACTIVE)
      pApp->m_nCmdShow = nShowCmd;
  }

  // The saved top left corner picks the monitor, so a window that spans two monitors is fitted to
  // the one holding that corner.
  CRect rectWork = WorkAreaNear(rect.TopLeft());
  // A maximised window takes the whole work area, and its saved rectangle serves only to choose
  // the monitor. This is why the branch comes before the tests of the rectangle.
  if (nShowCmd == SW_SHOWMAXIMIZED) {
    cs.x = rectWork.left;
    cs.y = rectWork.top;
    cs.cx = rectWork.Width();
    cs.cy = rectWork.Height();
    return;
  }
  // A damaged rectangle (empty or inverted) places nothing, like one off every monitor.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  CRect rectShown;
  // With one monitor whose work area is 1920 by 1040, a window saved at x 2000 on a second monitor
  // that is now gone does not intersect it. cs then keeps the place the caller asked for.
  if (!rectShown.IntersectRect(rect, rectWork)) return;
  // Cut to the work area and moved into it: a damaged store may hold any size.
  const CRect rectPlaced = CKitWorkspace::ClampToWorkArea(rect, rectWork);
  cs.x = rectPlaced.left;
  cs.y = rectPlaced.top;
  cs.cx = rectPlaced.Width();
  cs.cy = rectPlaced.Height();
}

void CKitFrameImpl::StoreWindowPlacement() {
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr || m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr) return;
  pWorkspace->StoreFramePlacement(m_pFrame);
}

// ---- Around LoadFrame and close ----

BOOL CKitFrameImpl::OnBeforeLoadFrame() {
  // The answer is also FALSE when there is no workspace or no hook to read the stored state.
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr || g_KitUserToolbarHooks.pfnLoadLargeIconsState == nullptr) return FALSE;
  return g_KitUserToolbarHooks.pfnLoadLargeIconsState(pWorkspace->GetRegSectionPath());
}

void CKitFrameImpl::OnLoadFrame() {
  // Passing this object lets the workspace reach the frame's toolbars and dock state through the
  // service entries.
  if (CKitWorkspace* pWorkspace = TheWorkspace()) pWorkspace->LoadState(nullptr, this);
  if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
    KitGlobalData().isRTL = (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

void CKitFrameImpl::OnCloseFrame() {
  // Has to run while the window still exists, because StoreWindowPlacement does nothing without
  // one. With no workspace, full-screen mode is not left either, as there is nothing to save.
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr) return;
  // Full-screen mode is left first, so that the normal layout is saved.
  if (m_FullScreenMgr.IsFullScreen()) m_FullScreenMgr.RestoreState(m_pFrame);
  pWorkspace->SaveState(nullptr, this);
  StoreWindowPlacement();
}

// ---- Dock state ----

// The dock manager saves under the frame's resource id, so that frames of one program keep
// their layouts apart; the class library's own dock state is not used.
void CKitFrameImpl::SaveDockState(LPCSTR lpszSectionName) {
  if (m_pDockManager != nullptr) m_pDockManager->SaveState(lpszSectionName, m_nIDDefaultResource);
}

void CKitFrameImpl::LoadDockState(LPCSTR lpszSectionName) {
  // m_bLoadDockState holds back loading only. SaveDockState does not look at it, so a frame that
  // skips its stored layout still writes one.
  if (m_pDockManager != nullptr && m_bLoadDockState) m_pDockManager->LoadState(lpszSectionName, m_nIDDefaultResource);
}

void CKitFrameImpl::SetDockState(CDockState& /*state*/) {
  if (m_pDockManager != nullptr && m_bLoadDockState) m_pDockManager->SetDockState();
}

BOOL CKitFrameImpl::IsPrintPreviewActive() const {
  // TRUE implies that there is a dock manager, which is why OnMenuChar then uses m_pDockManager
  // without a test.
  return m_pDockManager != nullptr && m_pDockManager->IsPrintPreviewValid();
}

// ---- Frame list ----

void CKitFrameImpl::AddFrame(CFrameWnd* pFrame) { CKitVisualManager::AddFrame(pFrame); }
void CKitFrameImpl::RemoveFrame(CFrameWnd* pFrame) { CKitVisualManager::RemoveFrame(pFrame); }

// ---- User-defined toolbars ----

void CKitFrameImpl::SetUserToolbarIdRange(LPCSTR lpszRegEntry, UINT uiFirstId, UINT uiLastId) {
  // (UINT)-1 marks an unset range, so a call with it at either end changes nothing. A null entry
  // selects the workspace's layout key, while an empty string is kept as given.
  if (uiFirstId == (UINT)-1 || uiLastId == (UINT)-1) return;
  m_uiUserToolbarFirst = uiFirstId;
  m_uiUserToolbarLast = uiLastId;
  m_strControlBarRegEntry = lpszRegEntry != nullptr ? CString(lpszRegEntry) : LayoutPath();
}

// Judges by the control id and not by the list: a bar with a window counts when its id lies in the
// range, both ends included.
BOOL CKitFrameImpl::IsUserDefinedToolbar(const CKitControlBar* pBar) const {
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return FALSE;
  UINT nID = (UINT)pBar->GetDlgCtrlID();
  return nID >= m_uiUserToolbarFirst && nID <= m_uiUserToolbarLast;
}

// Tries the ids in rising order and returns the first that no listed toolbar has: with 100 to 102
// reserved and bars 100 and 102 alive, it returns 101. Zero means that none is free, so the range
// must not contain 0.
UINT CKitFrameImpl::GetFreeUserToolbarId() const {
  if (m_uiUserToolbarFirst == (UINT)-1 || m_uiUserToolbarLast == (UINT)-1) return 0;
  for (UINT nID = m_uiUserToolbarFirst; nID <= m_uiUserToolbarLast; ++nID) {
    BOOL bUsed = FALSE;
    for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos != nullptr && !bUsed;) {
      auto* pBar = static_cast<CKitControlBar*>(m_listUserDefinedToolbars.GetNext(pos));
      bUsed = pBar->GetSafeHwnd() != nullptr && (UINT)pBar->GetDlgCtrlID() == nID;
    }
    if (!bUsed) return nID;
    if (nID == (UINT)-2) break;
  }
  return 0;
}

// Makes the object without its window and hands it to the caller to own. The class comes from a
// hook, so it is checked before the cast. A non-null result also proves that pfnCreateWindow is
// set, and the callers rely on that.
CKitControlBar* CKitFrameImpl::NewToolbarObject() const {
  CRuntimeClass* pClass = g_KitUserToolbarHooks.pToolbarClass;
  if (pClass == nullptr || g_KitUserToolbarHooks.pfnCreateWindow == nullptr) return nullptr;
  CObject* pObject = pClass->CreateObject();
  if (pObject == nullptr) return nullptr;
  if (!pObject->IsKindOf(RUNTIME_CLASS(CKitControlBar))) {
    delete pObject;
    return nullptr;
  }
  return static_cast<CKitControlBar*>(pObject);
}

CKitControlBar* CKitFrameImpl::CreateNewToolBar(LPCSTR lpszName) {
  UINT nID = GetFreeUserToolbarId();
  if (nID == 0) {
    CString strFormat;
    strFormat.LoadString(kStringTooManyToolbars);
    CString strText;
    strText.Format(strFormat, (int)(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1));
    AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
    return nullptr;
  }
  CKitControlBar* pBar = NewToolbarObject();
  if (pBar == nullptr) return nullptr;
  // The bar has no owner until it enters the list at the end, so a failure here must delete it.
  if (!g_KitUserToolbarHooks.pfnCreateWindow(pBar, m_pFrame, kUserToolbarStyle, nID)) {
    delete pBar;
    return nullptr;
  }
  pBar->SetWindowText(lpszName != nullptr ? lpszName : "");
  pBar->SetBarStyle(pBar->GetBarStyle() | kUserToolbarBarStyle);
  pBar->EnableDocking(kDockAnySide);

  CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
  // The top left corner, not the centre, goes to the middle of the screen: a full-screen client
  // area of 1920 by 1040 puts the bar at (960, 520).
  CRect rectFloat(CPoint(::GetSystemMetrics(SM_CXFULLSCREEN) / 2, ::GetSystemMetrics(SM_CYFULLSCREEN) / 2), size);
  pBar->FloatControlBar(rectFloat, KIT_DM_UNKNOWN, true);
  pBar->SetMRUWidth(32767);
  if (m_pFrame != nullptr) m_pFrame->RecalcLayout();
  m_listUserDefinedToolbars.AddTail(pBar);
  return pBar;
}

BOOL CKitFrameImpl::DeleteToolBar(CKitControlBar* pBar) {
  // A bar that is not in the user-defined list is left alone. The stored state is removed before
  // DestroyBar because the hook is given the bar, which is gone afterwards.
  if (!RemoveFromList(m_listUserDefinedToolbars, pBar)) return FALSE;
  if (g_KitUserToolbarHooks.pfnRemoveState != nullptr)
    g_KitUserToolbarHooks.pfnRemoveState(pBar, m_strControlBarRegEntry);
  DestroyBar(pBar);
  if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) m_pFrame->RecalcLayout();
  return TRUE;
}

// Takes the bar away from the dock bar or mini frame that holds it and from the dock manager
// before the window and the object go, so that none of them is left with a dangling pointer. The
// toolbar lists are not touched: the caller must take the bar off its list first, as DeleteToolBar
// and LoadTearOffBars do.
void CKitFrameImpl::DestroyBar(CKitControlBar* pBar) {
  if (CKitDockBar* pDockBar = pBar->GetParentDockBar()) {
    pDockBar->RemoveControlBar(pBar);
  } else if (CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE)) {
    pMiniFrame->RemoveControlBar(pBar, FALSE, FALSE);
  }
  if (m_pDockManager != nullptr) m_pDockManager->RemoveControlBar(pBar);
  if (pBar->GetSafeHwnd() != nullptr) pBar->DestroyWindow();
  delete pBar;
}

// The index counts in list order, which is the order of loading and creation, and is not tied to
// the control id. An index past the end gives null.
CKitControlBar* CKitFrameImpl::GetUserToolbarByIndex(int iIndex) const {
  if (iIndex < 0) return nullptr;
  POSITION pos = m_listUserDefinedToolbars.FindIndex(iIndex);
  return pos != nullptr ? static_cast<CKitControlBar*>(m_listUserDefinedToolbars.GetAt(pos)) : nullptr;
}

// Turns placeholder items into toolbar names: the item with id uiFirstId + 2 gets the window text
// of the third listed toolbar, and an item with no toolbar behind it is removed. The result counts
// the whole menu, not just the toolbar items.
int CKitFrameImpl::UpdateToolbarsMenu(HMENU hMenu, UINT uiFirstId, UINT uiLastId) const {
  if (hMenu == nullptr || !::IsMenu(hMenu)) return 0;
  for (int i = 0; i < ::GetMenuItemCount(hMenu);) {
    UINT nID = ::GetMenuItemID(hMenu, i);
    // GetMenuItemID gives (UINT)-1 for an item that opens a submenu, so that value is passed over
    // whatever the range is.
    if (nID < uiFirstId || nID > uiLastId || nID == (UINT)-1) {
      ++i;
      continue;
    }
    CKitControlBar* pBar = GetUserToolbarByIndex((int)(nID - uiFirstId));
    // Deleting by position moves the later items up by one, so i stays where it is; advancing it
    // would skip an item.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
      ::DeleteMenu(hMenu, (UINT)i, MF_BYPOSITION);
      continue;
    }
    CString strName;
    pBar->GetWindowText(strName);
    ::ModifyMenuA(hMenu, (UINT)i, MF_BYPOSITION | MF_STRING, nID, strName);
    ++i;
  }
  return ::GetMenuItemCount(hMenu);
}

void CKitFrameImpl::LoadUserToolbars() {
  if (m_uiUserToolbarFirst == (UINT)-1 || m_uiUserToolbarLast == (UINT)-1 ||
      m_uiUserToolbarLast < m_uiUserToolbarFirst)
    return;
  // Probes the whole range: each id gets a toolbar window, which is kept only if saved state loads
  // for it. No separate list of existing toolbars is needed, but every unused id costs a window
  // made and destroyed.
  for (UINT nID = m_uiUserToolbarFirst; nID <= m_uiUserToolbarLast; ++nID) {
    CKitControlBar* pBar = NewToolbarObject();
    // A null object means that the class or a hook is missing or unsuitable, which would be the
    // same for the next id, so the loop ends. A window that cannot be created loses only its own
    // id.
    if (pBar == nullptr) return;
    if (!g_KitUserToolbarHooks.pfnCreateWindow(pBar, m_pFrame, kUserToolbarStyle, nID)) {
      delete pBar;
      continue;
    }
    // An id without saved state leaves nothing behind.
    if (!pBar->LoadState(m_strControlBarRegEntry, -1, (UINT)-1)) {
      pBar->DestroyWindow();
      delete pBar;
      continue;
    }
    pBar->SetBarStyle(pBar->GetBarStyle() | kUserToolbarBarStyle);
    pBar->EnableDocking(kDockAnySide);
    // Docking comes after the state is loaded and docking is enabled. LoadTearOffBars keeps the
    // same order.
    if (m_pDockManager != nullptr) m_pDockManager->DockControlBar(pBar);
    m_listUserDefinedToolbars.AddTail(pBar);
    if (nID == (UINT)-2) break;
  }
}

void CKitFrameImpl::SaveUserToolbars(BOOL bFrameBarsOnly) {
  for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitControlBar*>(m_listUserDefinedToolbars.GetNext(pos));
    // With bFrameBarsOnly, a bar that now stands under another top level frame is left out.
    if (bFrameBarsOnly && pBar->GetTopLevelFrame() != m_pFrame) continue;
    pBar->SaveState(m_strControlBarRegEntry, -1, (UINT)-1);
  }
}

// ---- Torn-off toolbars ----

CString CKitFrameImpl::TearOffPath() { return LayoutPath() + "ControlBars-TearOff"; }

void CKitFrameImpl::AddTearOffToolbar(CKitControlBar* pBar) {
  // Null and duplicates are refused. A bar listed twice would be deleted twice by the destructor.
  if (pBar != nullptr && m_listTearOffToolbars.Find(pBar) == nullptr) m_listTearOffToolbars.AddTail(pBar);
}

BOOL CKitFrameImpl::RemoveTearOffToolbar(CKitControlBar* pBar) { return RemoveFromList(m_listTearOffToolbars, pBar); }

void CKitFrameImpl::SaveTearOffBars(BOOL bFrameBarsOnly) {
  // Rewrites the whole set. The old keys are deleted from number 0 up to the first one missing;
  // otherwise, after a save of three bars and then one of a single bar, numbers 1 and 2 would come
  // back at the next load.
  CString strPath = TearOffPath();
  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    for (int n = 0; registry.DeleteKey(TearOffKey(n)); ++n) {
    }
  }
  int n = 0;
  for (POSITION pos = m_listTearOffToolbars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitControlBar*>(m_listTearOffToolbars.GetNext(pos));
    if (bFrameBarsOnly && pBar->GetTopLevelFrame() != m_pFrame) continue;
    // A bar the user closed is not stored; the frame's own visibility does not matter.
    if (pBar->GetSafeHwnd() == nullptr || (pBar->GetStyle() & WS_VISIBLE) == 0) continue;
    {
      CKitRegistryPtr reg;
      CKitRegistry& registry = reg.Create(FALSE, FALSE);
      // When the key cannot be created the bar is skipped without raising n, so the next bar tries
      // the same number and the numbering gets no gap.
      if (!registry.CreateKey(TearOffKey(n))) continue;
      CString strName;
      pBar->GetWindowText(strName);
      registry.WriteInt("ID", pBar->GetDlgCtrlID());
      registry.WriteString("Name", strName);
      registry.WriteObjectPtr("State", pBar);
    }
    // The bar's own state is stored with the same n as its key, which is how LoadTearOffBars pairs
    // the two.
    pBar->SaveState(strPath, n, (UINT)-1);
    ++n;
  }
}

// Destroys the torn-off bars on the list first, so that a reload replaces them instead of doubling
// them. It then reads keys 0, 1, 2 and so on until one is missing, relying on SaveTearOffBars to
// number without gaps.
void CKitFrameImpl::LoadTearOffBars() {
  while (!m_listTearOffToolbars.IsEmpty()) DestroyBar(static_cast<CKitControlBar*>(m_listTearOffToolbars.RemoveHead()));

  CRuntimeClass* pClass = g_KitUserToolbarHooks.pToolbarClass;
  if (pClass == nullptr || g_KitUserToolbarHooks.pfnCreateWindow == nullptr) return;
  CString strPath = TearOffPath();
  for (int n = 0;; ++n) {
    int nID = 0;
    CString strName;
    CObject* pObject = nullptr;
    {
      CKitRegistryPtr reg;
      CKitRegistry& registry = reg.Create(FALSE, TRUE);
      if (!registry.Open(TearOffKey(n))) return;
      // The id and the name are read before the object, so a failure of either leaves no object
      // behind to delete.
      if (!registry.Read("ID", nID) || !registry.ReadString("Name", strName)) return;
      // Only a toolbar may be recreated from the stored value: any other class, or damaged
      // data, ends the loading like a missing value.
      if (!registry.ReadObjectOfClass("State", pObject, pClass)) return;
    }
    auto* pBar = static_cast<CKitControlBar*>(pObject);
    // This method owns the bar until it is on the list. Unlike in LoadUserToolbars, a window that
    // cannot be created ends the loading, and the later keys are not read.
    if (!g_KitUserToolbarHooks.pfnCreateWindow(pBar, m_pFrame, kUserToolbarStyle, (UINT)nID)) {
      delete pBar;
      return;
    }
    pBar->SetWindowText(strName);
    pBar->SetBarStyle(pBar->GetBarStyle() | kUserToolbarBarStyle);
    pBar->EnableDocking(kDockAnySide);
    m_listTearOffToolbars.AddTail(pBar);
    // The result is not tested: a bar without state of its own stays, with the id and name from
    // its key.
    pBar->LoadState(strPath, n, (UINT)-1);
    if (m_pDockManager != nullptr) m_pDockManager->DockControlBar(pBar);
  }
}

// ---- Key and mouse routing ----

BOOL CKitFrameImpl::PreTranslateKeyDown(const MSG* pMsg) {
  // Recognises a fresh press of F1 alone. PreTranslateFrameMessage keeps such a press away from
  // ProcessKeyboard and lets it pass on.
  if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_F1) return FALSE;
  // Bit 30 of lParam is set when the key was already down, so the repeats of a held F1 do not
  // count.
  if ((pMsg->lParam & (1 << 30)) != 0) return FALSE;
  // GetKeyState is negative while a key is down, so all three modifiers must be up.
  return ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}

// Sorts a message before it is translated. kTaken means that it is used up, kNoAccelerator that
// the key must not be tried as an accelerator, and kPass that normal handling goes on.
int CKitFrameImpl::PreTranslateFrameMessage(MSG* pMsg, BOOL bKeysForControls) {
  // The casts keep the sign. On a monitor left of the primary one x can be -100, which arrives as
  // the word 65436 and would otherwise be read as a point far to the right.
  auto pointOf = [](LPARAM lParam) { return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)); };
  switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
      // Non-client mouse messages already carry screen coordinates. The client messages further
      // down need ClientToScreen first.
      if (ProcessMouseClick(pMsg->message, pointOf(pMsg->lParam), pMsg->hwnd)) return kTaken;
      break;
    case WM_KEYDOWN: {
      // Ctrl+F1 shows or hides a ribbon's panels.
      if (pMsg->wParam == VK_F1 && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_SHIFT) >= 0 &&
          ::GetKeyState(VK_MENU) >= 0 && g_KitFrameRibbonHooks.pfnToggleMinimizeState != nullptr &&
          g_KitFrameRibbonHooks.pfnToggleMinimizeState(m_pFrame))
        return kTaken;
      BOOL bProcessAccel = TRUE;
      if (!PreTranslateKeyDown(pMsg)) {
        // Without bKeysForControls a null pointer is passed and bProcessAccel stays TRUE, so
        // kNoAccelerator cannot result.
        if (ProcessKeyboard((int)pMsg->wParam, bKeysForControls ? &bProcessAccel : nullptr)) return kTaken;
        // A key for a toolbar's edit or combo box is no accelerator of the frame.
        if (!bProcessAccel) return kNoAccelerator;
      }
      if (pMsg->wParam == VK_ESCAPE) {
        // Esc ends a splitter drag.
        static CRuntimeClass* const pSliderClass = CRuntimeClass::FromName("CKitSlider");
        // FromHandlePermanent makes no temporary object: a capture window without a lasting CWnd
        // gives null and is left alone.
        CWnd* pCapture = CWnd::FromHandlePermanent(::GetCapture());
        if (pSliderClass != nullptr && pCapture != nullptr && pCapture->IsKindOf(pSliderClass)) {
          pCapture->SendMessage(WM_CANCELMODE);
          return kTaken;
        }
      }
      break;
    }
    case WM_SYSKEYDOWN:
      if (g_KitFrameRibbonHooks.pfnOnSysKeyDown != nullptr &&
          g_KitFrameRibbonHooks.pfnOnSysKeyDown(m_pFrame, pMsg->wParam, pMsg->lParam))
        return kTaken;
      [[fallthrough]];
    case WM_CONTEXTMENU:
      // Alt pressed while a popup is open closes it and is used up here. Further on,
      // ProcessKeyboard would send the key to the popup instead.
      if (GetMenuLink() != nullptr && GetMenuLink()->IsPopupOpen() && pMsg->wParam == VK_MENU) {
        GetMenuLink()->ClosePopup();
        return kTaken;
      }
      if (ProcessKeyboard((int)pMsg->wParam)) return kTaken;
      break;
    case WM_SYSKEYUP: {
      if (g_KitFrameRibbonHooks.pfnOnSysKeyUp != nullptr &&
          g_KitFrameRibbonHooks.pfnOnSysKeyUp(m_pFrame, pMsg->wParam, pMsg->lParam))
        return kTaken;
      CKitFrameMenuLink* pLink = GetMenuLink();
      CWnd* pMenuBar = pLink != nullptr ? pLink->GetMenuBarWnd() : nullptr;
      // Letting go of Alt or of plain F10 moves the focus to the menu bar, and doing it again
      // gives the focus back to the frame. F10 with Ctrl or Shift does not count.
      const BOOL bF10 = pMsg->wParam == VK_F10 && ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0;
      if (pMenuBar != nullptr && (pMsg->wParam == VK_MENU || bF10)) {
        // Bit 29 of lParam is set while Alt is held; the focus then does not go to the menu bar.
        // The message is taken all the same.
        if (::GetFocus() == pMenuBar->GetSafeHwnd()) {
          if (m_pFrame != nullptr) m_pFrame->SetFocus();
        } else if ((pMsg->lParam & (1 << 29)) == 0) {
          pMenuBar->SetFocus();
        }
        return kTaken;
      }
      if (pLink != nullptr && pLink->IsPopupOpen()) return kTaken;
      break;
    }
    case WM_MOUSEMOVE: {
      CPoint pt = pointOf(pMsg->lParam);
      ::ClientToScreen(pMsg->hwnd, &pt);
      if (ProcessMouseMove(pt)) return kTaken;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      CPoint pt = pointOf(pMsg->lParam);
      ::ClientToScreen(pMsg->hwnd, &pt);
      if (ProcessMouseClick(pMsg->message, pt, pMsg->hwnd)) return kTaken;
      // Closing a popup can destroy the window the click was meant for. The message then counts as
      // taken, since there is no window left to deliver it to.
      if (!::IsWindow(pMsg->hwnd)) return kTaken;
      break;
    }
    case WM_MOUSEWHEEL:
      if (ProcessMouseWheel(pMsg->wParam, pMsg->lParam)) return kTaken;
      break;
    default:
      break;
  }
  return kPass;
}

// TRUE means that the key is used up. The order of the tests decides who gets it: an open popup, a
// minimised frame, customizing, Esc in full-screen mode, accelerators, and last a menu letter with
// Alt.
BOOL CKitFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessAccel) {
  if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr || !m_pFrame->IsWindowEnabled()) return FALSE;
  if (pbProcessAccel != nullptr) *pbProcessAccel = TRUE;

  if (GetMenuLink() != nullptr && GetMenuLink()->IsPopupOpen()) {
    // A key typed into a window inside the popup (an edit box) stays there; any other key
    // goes to the popup and nowhere else.
    CWnd* pPopup = GetMenuLink()->GetPopupWnd();
    HWND hFocus = ::GetFocus();
    if (pPopup != nullptr && hFocus != nullptr && ::IsChild(pPopup->GetSafeHwnd(), hFocus)) return FALSE;
    if (pPopup != nullptr) pPopup->SendMessage(WM_KEYDOWN, (WPARAM)nKey, 0);
    return TRUE;
  }

  // A minimised frame uses up the key, so no menu or accelerator runs from it.
  if (m_pFrame->IsIconic()) return TRUE;
  if (IsCustomizing()) return FALSE;
  if (nKey == VK_ESCAPE && m_FullScreenMgr.IsFullScreen()) {
    m_FullScreenMgr.RestoreState(m_pFrame);
    return TRUE;
  }

  const BOOL bButtonFocused = IsToolbarButtonFocused();
  // The modifiers as they were when the key was pressed: a busy program comes to a queued
  // Alt+key when Alt may long have been let go, and the key must still open its menu.
  const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
  const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
  const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
  if (!bButtonFocused) {
    // A key that is an accelerator of the frame, or of its active frame, runs as one (Alt+key
    // included: it does not open a menu of the same mnemonic).
    const BYTE fVirt = (BYTE)(FVIRTKEY | (bCtrl ? FCONTROL : 0) | (bAlt ? FALT : 0) | (bShift ? FSHIFT : 0));
    // FALSE leaves the key to accelerator translation, and *pbProcessAccel is still TRUE here.
    // While a toolbar button has the focus neither test is made, so its keys are not taken for
    // accelerators.
    if (CKitKeyboardManager::IsAcceleratorKey((UINT)nKey, fVirt, m_pFrame, TRUE)) return FALSE;
    if (CKitKeyboardManager::IsAcceleratorKey((UINT)nKey, fVirt, m_pFrame->GetActiveFrame(), FALSE)) return FALSE;
  }
  // Alt must be held alone. AltGr reports Ctrl and Alt together, so a character typed with it does
  // not open a menu.
  if (bAlt && !bCtrl && !bShift && OnMenuChar((UINT)nKey)) return TRUE;
  // Keys typed into a toolbar's edit or combo box (Ctrl+C copies its text) are no accelerators.
  if (pbProcessAccel != nullptr && bButtonFocused) *pbProcessAccel = FALSE;
  return FALSE;
}

// Asks the buttons of the toolbars that the service lists, one by one, until one has the focus.
// With a missing service or no keyboard focus in this thread the answer is FALSE at once.
BOOL CKitFrameImpl::IsToolbarButtonFocused() {
  const KitToolbarServices& bars = g_KitToolbarServices;
  if (bars.pfnGetAllToolbars == nullptr || bars.pfnGetBarButtons == nullptr || ::GetFocus() == nullptr) return FALSE;
  CPtrList toolbars;
  bars.pfnGetAllToolbars(toolbars);
  for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CWnd*>(toolbars.GetNext(pos));
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) continue;
    CObList buttons;
    if (!bars.pfnGetBarButtons(pBar, buttons, nullptr)) continue;
    for (POSITION posButton = buttons.GetHeadPosition(); posButton != nullptr;) {
      auto* pButton = static_cast<CKitToolbarButton*>(buttons.GetNext(posButton));
      if (pButton != nullptr && pButton->HasFocus()) return TRUE;
    }
  }
  return FALSE;
}

BOOL CKitFrameImpl::ProcessMouseClick(UINT uiMsg, CPoint pt, HWND /*hwnd*/) {
  if (IsCustomizing() || GetMenuLink() == nullptr || !GetMenuLink()->IsPopupOpen()) return FALSE;

  // The point is in screen coordinates. Codes 0, 3 and 5 leave the popup open and let the click
  // through; a code not listed here goes on to the test of the button that opened the popup.
  switch (GetMenuLink()->PopupHitTest(pt)) {
    case 1:
    case 2:
      // The popup's shadow: the popup closes and the frame takes the focus.
      GetMenuLink()->ClosePopup();
      m_pFrame->SetFocus();
      return TRUE;
    case 0:
    case 3:
    case 5:
      return FALSE;
    default:
      break;
  }

  CRect rectParent;
  BOOL bOnPopupBar = FALSE;
  if (GetMenuLink()->GetPopupParentButtonRect(rectParent, bOnPopupBar) && rectParent.PtInRect(pt)) {
    // A click on the button that opened the popup closes it and goes no further.
    if (!bOnPopupBar && !GetMenuLink()->IsPopupInCommand()) GetMenuLink()->ClosePopup();
    // For a button on an ordinary bar the result is TRUE for either kind of message. For a button
    // on a popup bar a left click is stopped too, but WM_RBUTTONDOWN and WM_RBUTTONUP give FALSE
    // and pass.
    return uiMsg != WM_RBUTTONDOWN && uiMsg != WM_RBUTTONUP ? TRUE : !bOnPopupBar;
  }
  // A click anywhere else closes the popup and still reaches the window under the cursor. The
  // popup stays open while it reports that it is in a command.
  if (!GetMenuLink()->IsPopupInCommand()) GetMenuLink()->ClosePopup();
  return FALSE;
}

BOOL CKitFrameImpl::ProcessMouseMove(CPoint pt) {
  // FALSE lets the move through, which is the answer whenever no popup is open. The point must be
  // in screen coordinates, like the window rectangles it is compared with.
  if (IsCustomizing() || GetMenuLink() == nullptr || !GetMenuLink()->IsPopupOpen()) return FALSE;
  CWnd* pPopup = GetMenuLink()->GetPopupWnd();
  if (pPopup != nullptr) {
    CRect rect;
    pPopup->GetWindowRect(&rect);
    if (rect.PtInRect(pt)) return FALSE;
  }
  // Over the items of a menu the open popup was opened from, that menu takes the move.
  if (GetMenuLink()->PopupHitTest(pt) == 0) return FALSE;
  // Over the bar whose button opened the menus, the bar takes it: another of its menu buttons
  // opens its menu instead.
  if (CWnd* pBar = GetMenuLink()->GetPopupTopBar()) {
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (rectBar.PtInRect(pt)) return FALSE;
  }
  CRect rectParent;
  BOOL bOnPopupBar = FALSE;
  if (GetMenuLink()->GetPopupParentButtonRect(rectParent, bOnPopupBar) && bOnPopupBar && rectParent.PtInRect(pt))
    return FALSE;
  // Everything else under the open popup (the document) does not see the mouse move.
  return TRUE;
}

BOOL CKitFrameImpl::ProcessMouseWheel(WPARAM wParam, LPARAM lParam) {
  if (GetMenuLink() == nullptr || !GetMenuLink()->IsPopupOpen()) return FALSE;
  // The popup gets the wheel wherever the cursor is. The message is used up in any case, so the
  // document does not scroll under an open menu.
  if (CWnd* pPopup = GetMenuLink()->GetPopupWnd()) pPopup->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
  return TRUE;
}

BOOL CKitFrameImpl::OnMenuChar(UINT nChar) {
  if (IsPrintPreviewActive()) {
    // Only the preview's toolbars are shown.
    if (g_KitPrintPreviewHooks.pfnTranslateChar == nullptr) return FALSE;
    const CObList& bars = m_pDockManager->GetBarList();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
      auto* pBar = static_cast<CKitBaseControlBar*>(bars.GetNext(pos));
      if (g_KitPrintPreviewHooks.pfnTranslateChar(pBar, nChar)) return TRUE;
    }
    return FALSE;
  }
  if (GetMenuLink() != nullptr) {
    CWnd* pMenuBar = GetMenuLink()->GetMenuBarWnd();
    // A hidden menu bar is not asked, so Alt with a letter cannot open a menu from it.
    if (pMenuBar != nullptr && pMenuBar->IsWindowVisible() && GetMenuLink()->MenuBarTranslateChar(nChar)) return TRUE;
  }
  return FALSE;
}

void CKitFrameImpl::DeactivateMenu() {
  if (IsCustomizing() || GetMenuLink() == nullptr) return;
  if (GetMenuLink()->IsPopupOpen() && GetMenuLink()->GetMenuBarWnd() != nullptr) GetMenuLink()->MenuBarDeactivate();
}

void CKitFrameImpl::SetMenuBar(CKitFrameMenuLink* pLink) {
  // The link is kept even when the frame has no window yet; only taking over the window's menu
  // needs one.
  m_pMenuLink = pLink;
  if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr || pLink == nullptr) return;
  // The menu on the window is the frame's default menu; a frame that has none on the window
  // keeps the one it was given.
  if (HMENU hMenu = ::GetMenu(m_pFrame->GetSafeHwnd())) m_hDefaultMenu = hMenu;
  ::SetMenu(m_pFrame->GetSafeHwnd(), nullptr);
  // SetMenu takes a menu off the window without destroying it, so the handle in m_hDefaultMenu can
  // still be used to build the menu bar.
  pLink->MenuBarCreateFromMenu(m_hDefaultMenu, m_nIDDefaultResource);
}

void CKitFrameImpl::RemoveMenuBar(CKitFrameMenuLink* pLink) {
  // Only the current link is cleared. If a new menu bar has already taken over, removing the old
  // one leaves the new one in place.
  if (m_pMenuLink == pLink) m_pMenuLink = nullptr;
}

// ---- Popup menus ----

BOOL CKitFrameImpl::OnShowPopupMenu(CKitPopupMenu* pMenu) {
  const KitFramePopupHooks& hooks = g_KitFramePopupHooks;
  // The hook is called for a null menu as well, so this must stand before the test that returns.
  if (hooks.pfnSetActivePopup != nullptr) hooks.pfnSetActivePopup(pMenu);
  if (pMenu == nullptr) return TRUE;
  if (IsAddRemoveButtonsMenu(pMenu)) FillAddRemoveButtonsMenu(pMenu);
  if (IsCustomizing() || hooks.pfnGetTopParentBar == nullptr) return TRUE;

  // A docked bar whose button opened the chain takes the focus, so that the keys reach it once
  // the menu closes.
  BOOL bPopupBar = FALSE;
  CKitControlBar* pBar = hooks.pfnGetTopParentBar(pMenu, &bPopupBar);
  if (pBar != nullptr && !bPopupBar && pBar->GetSafeHwnd() != nullptr && pBar->IsDocked() &&
      ::GetFocus() != pBar->GetSafeHwnd())
    pBar->SetFocus();
  return TRUE;
}

BOOL CKitFrameImpl::IsAddRemoveButtonsMenu(CKitPopupMenu* pMenu) {
  return pMenu != nullptr && g_KitFramePopupHooks.pfnIsAddRemoveButtonsMenu != nullptr &&
         g_KitFramePopupHooks.pfnIsAddRemoveButtonsMenu(pMenu);
}

void CKitFrameImpl::FillAddRemoveButtonsMenu(CKitPopupMenu* pMenu) {
  const KitFramePopupHooks& hooks = g_KitFramePopupHooks;
  if (pMenu == nullptr || hooks.pfnFillAddRemoveButtonsMenu == nullptr) return;
  // A negative number ends the work. Any other is passed on as the toolbar id, and the end hook
  // runs only after the items have been filled in.
  const int nResID = hooks.pfnFillAddRemoveButtonsMenu(pMenu);
  if (nResID < 0) return;
  OnShowCustomizePane(pMenu, (UINT)nResID);
  if (hooks.pfnEndAddRemoveButtonsMenu != nullptr) hooks.pfnEndAddRemoveButtonsMenu(pMenu);
}

BOOL CKitFrameImpl::OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID) {
  // An MDI frame answers through its own OnShowCustomizePane. For another frame the menu is filled
  // here and the result is TRUE.
  if (auto* pMDIFrame = dynamic_cast<CKitMDIFrameWnd*>(m_pFrame))
    return pMDIFrame->OnShowCustomizePane(pMenu, uiToolbarID);
  FillCustomizePaneMenu(pMenu, uiToolbarID);
  return TRUE;
}

void CKitFrameImpl::FillCustomizePaneMenu(CKitPopupMenu* pMenu, UINT uiToolbarID) {
  if (pMenu != nullptr && g_KitFramePopupHooks.pfnFillCustomizePaneMenu != nullptr)
    g_KitFramePopupHooks.pfnFillCustomizePaneMenu(pMenu, uiToolbarID);
}

BOOL CKitFrameImpl::ToggleBar(UINT nID) {
  CKitBaseControlBar* pBar = m_pDockManager != nullptr ? m_pDockManager->FindBarByID(nID, TRUE) : nullptr;
  if (pBar == nullptr) return FALSE;
  // Reads the bar's own WS_VISIBLE style; IsWindowVisible would also need the parents to be shown,
  // so a bar in a hidden frame would look closed. UpdateBarMenu uses the same test, so the check
  // mark and the toggle agree.
  pBar->ShowControlBar((pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
  return TRUE;
}

void CKitFrameImpl::UpdateBarMenu(CCmdUI* pCmdUI) {
  CKitBaseControlBar* pBar = m_pDockManager != nullptr ? m_pDockManager->FindBarByID(pCmdUI->m_nID, TRUE) : nullptr;
  if (pBar == nullptr) {
    // The id belongs to no bar, so the next handler in the route gets to update the item.
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

// ---- The caption drawn by the look ----
// When the look says it draws captions, a main frame loses WS_BORDER (and with it the system
// caption), the look shapes the window region and paints the non-client area, and the minimise,
// maximise/restore and close buttons become caption button objects that the frame lays out,
// hit-tests, tracks and turns into system commands. Every look of this system leaves the caption
// to the system, so only the "off" branches run in the programs: the style is left alone and no
// region is set.

namespace {

BOOL IsLiveCaptionWnd(CWnd* pWnd) { return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr; }

CKitVisualManager* Look() { return CKitVisualManager::GetInstance(); }

CRect ScreenWindowRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

}  // namespace

CWnd* CKitFrameImpl::GetLookWnd() { return m_pFrame; }

BOOL CKitFrameImpl::IsOwnerDrawCaption() const {
  // The frame's own switch wins over the look, and a missing look counts as a system caption. A
  // method that has passed this test can use Look() without testing it for null.
  return !m_bDisableOwnerDrawCaption && Look() != nullptr && Look()->IsOwnerDrawCaption();
}

// ---- Style and region ----

void CKitFrameImpl::OnContextHelp(BOOL& bContextHelpActive) {
  // The handle is copied first because the frame may be destroyed during the call below. After it,
  // m_pFrame may be followed only if IsWindow still knows the handle.
  const HWND hFrame = m_pFrame->GetSafeHwnd();
  BOOL (*pfnSetHelpMode)(BOOL) = g_KitFrameHelpHooks.pfnSetHelpMode;
  bContextHelpActive = TRUE;
  if (!m_pFrame->m_bHelpMode && m_pFrame->CanEnterHelpMode() && pfnSetHelpMode != nullptr) pfnSetHelpMode(TRUE);
  // The qualified name calls the class library's handler directly and not an override in the
  // frame.
  m_pFrame->CFrameWnd::OnContextHelp();
  // The frame (and with it the flag) may be gone: the toolbars still leave help mode.
  const BOOL bAlive = ::IsWindow(hFrame);
  if ((!bAlive || !m_pFrame->m_bHelpMode) && pfnSetHelpMode != nullptr) pfnSetHelpMode(FALSE);
  if (bAlive) bContextHelpActive = FALSE;
}

BOOL CKitFrameImpl::OnHelpRequest(DWORD_PTR dwData, BOOL& bContextHelpActive) {
  // Only a request without data during active context help is taken. FALSE leaves other requests
  // to the caller.
  if (dwData != 0 || !bContextHelpActive) return FALSE;
  OnContextHelp(bContextHelpActive);
  return TRUE;
}

void CKitFrameImpl::OnChangeVisualManager() {
  if (!IsLiveCaptionWnd(m_pFrame)) return;
  // Both branches obey this: an MDI child frame, or a frame without m_bHasBorder, keeps its style
  // whichever way the caption is drawn.
  const BOOL bMayChangeBorder = m_bHasBorder && !m_bIsMDIChildFrame;
  BOOL bBorderChanged = FALSE;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);

  if (IsOwnerDrawCaption()) {
    if ((m_pFrame->GetStyle() & WS_BORDER) != 0 && bMayChangeBorder) {
      // The style change makes the system send position messages at once. The flag makes
      // UpdateFrameRegion ignore them, and the region is set once below, when the style is
      // settled.
      m_bInStyleChange = TRUE;
      m_pFrame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
      m_bInStyleChange = FALSE;
      bBorderChanged = TRUE;
    }
    m_bWindowRegion = Look()->OnSetWindowRegion(this, rectWindow.Size());
    // A maximised window is not resized by the loss of its border, so it is placed on the work
    // area again. OnGetMinMaxInfo fills mmi only for a window without WS_BORDER, so it has to be
    // called after the style change.
    if (bBorderChanged && m_pFrame->IsZoomed()) {
      MINMAXINFO mmi{};
      OnGetMinMaxInfo(&mmi);
      m_pFrame->SetWindowPos(nullptr, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
  } else {
    if ((m_pFrame->GetStyle() & WS_BORDER) == 0 && bMayChangeBorder) {
      m_bInStyleChange = TRUE;
      m_pFrame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
      m_bInStyleChange = FALSE;
      bBorderChanged = TRUE;
    }
    // The region is the look's; without owner drawing the window has none.
    ::SetWindowRgn(m_pFrame->GetSafeHwnd(), nullptr, TRUE);
    m_bWindowRegion = FALSE;
    if (bBorderChanged && m_pFrame->IsZoomed()) {
      // Works back from the client area to a window rectangle for the new style. With a frame of 8
      // and a caption of 23, CalcWindowRect turns a client top of 0 into -31.
      CRect rect;
      m_pFrame->GetClientRect(&rect);
      m_pFrame->ClientToScreen(&rect);
      m_pFrame->CalcWindowRect(&rect);
      // Adding the caption height brings that -31 to -8. WS_CAPTION is made of two bits, WS_BORDER
      // and WS_DLGFRAME, so the test compares both instead of asking for a non-zero result.
      if ((m_pFrame->GetStyle() & WS_CAPTION) == WS_CAPTION) rect.top += ::GetSystemMetrics(SM_CYCAPTION);
      m_pFrame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      // One pixel larger and back: the system computes the non-client area again.
      const UINT nFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
      m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1, nFlags);
      m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(), nFlags);
    }
  }
  UpdateCaptionButtons();
}

void CKitFrameImpl::UpdateFrameRegion(const WINDOWPOS* lpwndpos) {
  if (m_bInStyleChange || lpwndpos == nullptr || !IsLiveCaptionWnd(m_pFrame)) return;
  // A mere move or change of order keeps the region. It is made anew only when the size may have
  // changed or the frame was recalculated.
  if ((lpwndpos->flags & SWP_NOSIZE) != 0 && (lpwndpos->flags & SWP_FRAMECHANGED) == 0) return;
  if (!IsOwnerDrawCaption()) return;
  CSize size(lpwndpos->cx, lpwndpos->cy);
  // With SWP_NOSIZE the cx and cy of the structure are not meant to be used, so the window itself
  // is measured.
  if ((lpwndpos->flags & SWP_NOSIZE) != 0) size = ScreenWindowRect(m_pFrame).Size();
  // Setting a region makes the system send position messages again; the flag stops them from
  // leading back into this method.
  m_bInStyleChange = TRUE;
  // The old value is put back afterwards instead of FALSE, so a layout restore already under way
  // stays marked as such.
  const BOOL bOldLoading = CKitDockManager::m_bRestoringLayout;
  CKitDockManager::m_bRestoringLayout = TRUE;
  m_bWindowRegion = Look()->OnSetWindowRegion(this, size);
  CKitDockManager::m_bRestoringLayout = bOldLoading;
  m_bInStyleChange = FALSE;
}

// ---- Caption buttons ----

CRect CKitFrameImpl::GetCaptionRect() {
  if (!IsLiveCaptionWnd(m_pFrame)) return CRect();
  const BOOL bIconic = m_pFrame->IsIconic();
  const BOOL bZoomed = m_pFrame->IsZoomed();
  CSize sizeBorder(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
  // A maximised or minimised window is reckoned without borders, so its caption starts at the
  // window's edge.
  if (bIconic || bZoomed) sizeBorder = CSize(0, 0);
  const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
  const CSize sizeWindow = ScreenWindowRect(m_pFrame).Size();
  // In window coordinates: a window 800 wide with a frame of 8 and a caption of 23 gives (8, 8,
  // 792, 31), and a maximised one of 1920 gives (0, 0, 1920, 23).
  CRect rect(sizeBorder.cx, sizeBorder.cy, sizeWindow.cx - sizeBorder.cx, sizeBorder.cy + nCaption);
  if (bIconic) {
    rect.top += ::GetSystemMetrics(SM_CYFRAME);
    rect.bottom += ::GetSystemMetrics(SM_CYFRAME);
    rect.right -= ::GetSystemMetrics(SM_CXFRAME);
  }
  m_rectCaption = rect;
  return rect;
}

void CKitFrameImpl::UpdateCaptionButtons() {
  if (!IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return;
  const DWORD dwStyle = m_pFrame->GetStyle();
  // Create acts only on an empty list, so a later call just lays the existing buttons out again.
  // The style and the system menu must both be there for any button to be made.
  m_captionButtons.Create(dwStyle, (dwStyle & WS_SYSMENU) != 0 &&
                                       ::GetSystemMenu(m_pFrame->GetSafeHwnd(), FALSE) != nullptr);
  m_captionButtons.Layout(GetCaptionRect(), Look()->GetNcBtnSize(FALSE), m_pFrame->IsIconic());
  m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

void CKitFrameImpl::RedrawCaptionButton(CKitFrameCaptionButton* pButton) {
  if (pButton == nullptr || !IsLiveCaptionWnd(m_pFrame)) return;
  // The button's rectangle is in window coordinates; the frame repaints its non-client area.
  m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

void CKitFrameImpl::OnTrackCaptionButtons(CPoint ptScreen) {
  if (!IsLiveCaptionWnd(m_pFrame) || (GetMenuLink() != nullptr && GetMenuLink()->IsPopupOpen())) return;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);
  // The buttons' rectangles are in window coordinates, so the window's corner is taken off the
  // screen point.
  const CPoint ptWindow = ptScreen - rectWindow.TopLeft();
  const UINT nHot = m_captionButtons.HitTest(ptWindow, TRUE);
  CKitFrameCaptionButton* pOld = nullptr;
  CKitFrameCaptionButton* pNew = nullptr;
  // SetHot is FALSE while the cursor stays on the same button, which avoids a repaint at each
  // mouse move.
  if (!m_captionButtons.SetHot(nHot, pOld, pNew)) return;
  RedrawCaptionButton(pOld);
  RedrawCaptionButton(pNew);
  // The capture brings the frame the moves that happen after the cursor has left the button, so
  // the hot state can be cleared. It is given up off the buttons, but not while one is pressed,
  // because the release must still arrive here.
  if (nHot != 0) {
    if (::GetCapture() != m_pFrame->GetSafeHwnd()) m_pFrame->SetCapture();
  } else if (m_captionButtons.GetPressed() == 0 && ::GetCapture() == m_pFrame->GetSafeHwnd()) {
    ::ReleaseCapture();
  }
}

void CKitFrameImpl::StopCaptionButtonsTracking() {
  // Releases the capture only if the frame holds it, so another window's capture is not broken.
  if (IsLiveCaptionWnd(m_pFrame) && ::GetCapture() == m_pFrame->GetSafeHwnd()) ::ReleaseCapture();
  m_captionButtons.Release();
  if (IsLiveCaptionWnd(m_pFrame))
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

// ---- Message handlers ----

BOOL CKitFrameImpl::OnNcPaint() {
  if (!IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return FALSE;
  return Look()->OnNcPaint(m_pFrame, m_captionButtons.GetList(), GetCaptionRect());
}

BOOL CKitFrameImpl::OnNcActivate(BOOL bActive) {
  // The ribbon hook comes before the window tests, so it also hears of a hidden frame being
  // deactivated.
  if (!bActive && g_KitFrameRibbonHooks.pfnOnNcDeactivate != nullptr) g_KitFrameRibbonHooks.pfnOnNcDeactivate(m_pFrame);
  if (!IsLiveCaptionWnd(m_pFrame) || !m_pFrame->IsWindowVisible()) return FALSE;
  const BOOL bHandled = Look()->OnNcActivate(m_pFrame, bActive);
  if (bHandled && IsOwnerDrawCaption())
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  // With desktop composition on the result is FALSE even if the look handled the change.
  return bHandled && !KitGlobalData().IsDwmCompositionEnabled();
}

BOOL CKitFrameImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
  if (!IsOwnerDrawCaption() || lpncsp == nullptr || !IsLiveCaptionWnd(m_pFrame)) return FALSE;
  // Without WS_BORDER the system leaves no room for a caption. Moving the top of the proposed
  // rectangle down by the caption height, say from 100 to 123, keeps that strip out of the client
  // area.
  lpncsp->rgrc[0].top += ::GetSystemMetrics(SM_CYCAPTION);
  // TRUE comes back only for a maximised window, whose rectangle is then complete; otherwise FALSE
  // leaves the borders still to be taken off.
  return m_pFrame->IsZoomed();
}

UINT CKitFrameImpl::OnNcHitTest(CPoint point) {
  if (!IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return 0;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);
  const CPoint ptWindow = point - rectWindow.TopLeft();
  // The buttons lie inside the caption, so they are tested before it. Disabled ones count here
  // too, or a press on one would start dragging the window; 0 means no answer from this code.
  if (const UINT nHit = m_captionButtons.HitTest(ptWindow, FALSE)) return nHit;
  const CRect rectCaption = GetCaptionRect();
  if (!rectCaption.PtInRect(ptWindow)) return 0;
  // The icon's zone is as wide as the caption is high plus two frame widths: 23 + 2 * 8 = 39, so
  // with the caption starting at 8 an x below 47 is the system menu.
  const int nIcon = rectCaption.Height() + 2 * ::GetSystemMetrics(SM_CXFRAME);
  return ptWindow.x < rectCaption.left + nIcon ? HTSYSMENU : HTCAPTION;
}

void CKitFrameImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint point) {
  if (IsOwnerDrawCaption()) OnTrackCaptionButtons(point);
}

BOOL CKitFrameImpl::OnMouseMove(CPoint point) {
  if (!IsOwnerDrawCaption() || !IsLiveCaptionWnd(m_pFrame)) return FALSE;
  // While the frame holds the capture, moves arrive as client messages even over the caption. They
  // are converted to screen coordinates to use the same tracking as the non-client ones.
  CPoint ptScreen = point;
  m_pFrame->ClientToScreen(&ptScreen);
  OnTrackCaptionButtons(ptScreen);
  return m_captionButtons.GetHot() != 0 || m_captionButtons.GetPressed() != 0;
}

BOOL CKitFrameImpl::OnLButtonDown(CPoint /*point*/) {
  // Only a press over a hot button is taken. The hot state comes from the last mouse move, so the
  // point is not needed.
  if (m_captionButtons.GetHot() == 0) return FALSE;
  if (CKitFrameCaptionButton* pButton = m_captionButtons.PressHot()) RedrawCaptionButton(pButton);
  return TRUE;
}

BOOL CKitFrameImpl::OnLButtonUp(CPoint /*point*/) {
  const UINT nHit = m_captionButtons.GetPressed();
  // SysCommandOf serves as a test here: it gives 0 when nothing is pressed, whatever the two state
  // arguments are.
  if (CKitFrameCaptionButtons::SysCommandOf(nHit, FALSE, FALSE) == 0) return FALSE;
  // Must be read before StopCaptionButtonsTracking, which clears both the hot and the pressed
  // code.
  const BOOL bOverPressed = m_captionButtons.GetHot() == nHit;
  StopCaptionButtonsTracking();
  // Letting go away from the pressed button cancels the click, but the message is still used up.
  if (!bOverPressed || !IsLiveCaptionWnd(m_pFrame)) return TRUE;
  // The command is posted and not sent, so this handler returns before the frame is closed or
  // resized. The frame's state now decides between restoring and maximising or minimising.
  m_pFrame->PostMessage(WM_SYSCOMMAND, CKitFrameCaptionButtons::SysCommandOf(nHit, m_pFrame->IsZoomed(), m_pFrame->IsIconic()));
  return TRUE;
}

BOOL CKitFrameImpl::OnSetText(LPCSTR /*lpszText*/) {
  // Only a ribbon that replaces the caption repaints here; this system has none.
  return FALSE;
}

void CKitFrameImpl::OnActivateApp(BOOL bActive) {
  if (!bActive && g_KitFrameRibbonHooks.pfnOnDeactivateApp != nullptr) g_KitFrameRibbonHooks.pfnOnDeactivateApp(m_pFrame);
  if (Look() != nullptr && IsLiveCaptionWnd(m_pFrame)) Look()->OnActivateApp(m_pFrame, bActive);
}

BOOL CKitFrameImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  // With WS_BORDER present FALSE is returned and lpMMI is left as it came.
  if (lpMMI == nullptr || !IsLiveCaptionWnd(m_pFrame) || (m_pFrame->GetStyle() & WS_BORDER) != 0) return FALSE;
  const CRect rectWindow = ScreenWindowRect(m_pFrame);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  CRect rectWork;
  // The window's centre picks the monitor, so a window lying across two goes to the one that holds
  // its middle.
  if (::GetMonitorInfo(::MonitorFromPoint(rectWindow.CenterPoint(), MONITOR_DEFAULTTONEAREST), &mi)) {
    rectWork = mi.rcWork;
  } else {
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
  }
  // The maximised size is the work area and not the whole monitor: on a 1920 by 1080 screen with a
  // task bar of 40 at the bottom, the window gets 1920 by 1040 and the bar stays visible.
  lpMMI->ptMaxPosition.x = rectWork.left;
  lpMMI->ptMaxPosition.y = rectWork.top;
  lpMMI->ptMaxSize.x = rectWork.Width();
  lpMMI->ptMaxSize.y = rectWork.Height();
  return TRUE;
}
