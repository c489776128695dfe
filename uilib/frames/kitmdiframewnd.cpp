/*
 * Runs an MDI main window by dividing its messages between three helpers: a frame implementation
 * object for caption, menus, keys and placement, a dock manager for the bars, and a client-area
 * window for the document tabs and the MDI client. Many handlers ask the implementation object
 * first and fall back to CMDIFrameWnd when it declines. Layout runs one way: the dock manager
 * places the bars, then AdjustClientArea fits the MDI client into the rectangle they leave. The
 * dock manager is linked before the window exists, created in OnCreate and stopped first in
 * OnDestroy. Ribbon, popup and customising code is reached through hook pointers that are tested
 * for null, so the frame also runs without them.
 */
#include "uilib/frames/kitmdiframewnd.h"

#include "uilib/frames/kitframeribbonhooks.h"

#include "platform/app/afxids.h"
#include "platform/app/doc.h"
#include "platform/app/view.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/menu.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/frames/kitframewnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitoleipframewnd.h"

// The run-time class made here is what the IsKindOf and DYNAMIC_DOWNCAST tests below compare
// against.
IMPLEMENT_DYNCREATE(CKitMDIFrameWnd, CMDIFrameWnd)

KitWindowsDialogHook g_KitWindowsDialogHook;

namespace {

// Windows gives the same number to everyone who registers the same string, so a sender needs only
// the text. The numbers are known only at run time, which is why the message map takes them
// through ON_REGISTERED_MESSAGE.
UINT g_nMdiCreateToolbarMsg = ::RegisterWindowMessage("KITTOOLBAR_CREATE");
UINT g_nMdiDeleteToolbarMsg = ::RegisterWindowMessage("KITTOOLBAR_DELETE");
UINT g_nMdiChangeVisualManagerMsg = ::RegisterWindowMessage("KITM_CHANGEVISUALMANAGER");

// The class library's item for "more windows" at the end of its list of documents.
constexpr UINT kMoreWindowsId = AFX_IDM_FIRST_MDICHILD + MDI_MAXLISTEDCHILDREN;

// A frame of the library (MDI or single-document) answers the resource id it was loaded with (the keyboard manager
// keeps each frame's accelerators under it).
const bool g_bMdiServicesInstalled = [] {
  // Installed during static initialisation, as a side effect of setting g_bMdiServicesInstalled.
  g_KitToolbarServices.pfnGetLibraryFrameResourceId = [](CFrameWnd* pFrame, UINT* pnIDResource) -> BOOL {
    CKitFrameImpl* pImpl = nullptr;
    // The static casts are valid because IsKindOf has just proved the type. The two frame classes
    // are tested separately, as each has its own GetFrameImpl.
    if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CKitMDIFrameWnd)))
      pImpl = &static_cast<CKitMDIFrameWnd*>(pFrame)->GetFrameImpl();
    else if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CKitFrameWnd)))
      pImpl = &static_cast<CKitFrameWnd*>(pFrame)->GetFrameImpl();
    // FALSE means that the frame is null or not one of these two classes; the caller's variable is
    // then left as it was.
    if (pImpl == nullptr) return FALSE;
    // A caller may pass null to ask only whether the frame belongs to the library. The id is the
    // one LoadFrame stored.
    if (pnIDResource != nullptr) *pnIDResource = pImpl->m_nIDDefaultResource;
    return TRUE;
  };
  // A button's tooltip is first offered to the frame: the in-place frame active now, else the
  // top-level frame of the button's window (the main window without one).
  g_KitToolbarServices.pfnGetButtonToolTip = [](CWnd* pWnd, CKitToolbarButton* pButton, tagTOOLINFOA* pTI) -> BOOL {
    CWnd* pFrame = CKitFrameDocking::CurrentInPlaceFrame;
    if (pFrame == nullptr) pFrame = pWnd != nullptr ? pWnd->GetTopLevelFrame() : AfxGetMainWnd();
    // DYNAMIC_DOWNCAST yields null for a null frame as well as for a foreign class, so a button
    // without any frame falls through to the final FALSE.
    if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CKitMDIFrameWnd, pFrame))
      return pMDIFrame->OnGetButtonToolTipHook(pButton, pTI);
    if (auto* pSDIFrame = DYNAMIC_DOWNCAST(CKitFrameWnd, pFrame))
      return pSDIFrame->OnGetButtonToolTipHook(pButton, pTI);
    if (auto* pIPFrame = DYNAMIC_DOWNCAST(CKitOleIPFrameWnd, pFrame))
      return pIPFrame->OnGetButtonToolTipHook(pButton, pTI);
    return FALSE;
  };
  // The value only gives the constant an initialiser; the work is the two assignments above.
  return true;
}();

}  // namespace

// ON_COMMAND_EX passes the command id to its handler and goes on routing when that returns FALSE,
// so OnBarCheck can serve three ids and still decline one. The non-client and mouse entries are
// here so that the look can take them before the default handling.
BEGIN_MESSAGE_MAP(CKitMDIFrameWnd, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ACTIVATE()
ON_WM_MENUCHAR()
ON_WM_CONTEXTMENU()
ON_WM_EXITSIZEMOVE()
ON_WM_GETMINMAXINFO()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_NCMOUSEMOVE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_WINDOWPOSCHANGED()
ON_WM_ACTIVATEAPP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKitMDIFrameWnd::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, &CKitMDIFrameWnd::OnDWMCompositionChanged)
ON_COMMAND(ID_CONTEXT_HELP, &CKitMDIFrameWnd::OnContextHelp)
ON_REGISTERED_MESSAGE(g_nMdiCreateToolbarMsg, &CKitMDIFrameWnd::OnToolbarCreateNew)
ON_REGISTERED_MESSAGE(g_nMdiDeleteToolbarMsg, &CKitMDIFrameWnd::OnToolbarDelete)
ON_REGISTERED_MESSAGE(g_nMdiChangeVisualManagerMsg, &CKitMDIFrameWnd::OnChangeVisualManager)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CKitMDIFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CKitMDIFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_REBAR, &CKitMDIFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CKitMDIFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CKitMDIFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CKitMDIFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

UINT CKitMDIFrameWnd::CreateToolbarMessage() { return g_nMdiCreateToolbarMsg; }
UINT CKitMDIFrameWnd::DeleteToolbarMessage() { return g_nMdiDeleteToolbarMsg; }

// The implementation object gets the frame's address while the frame is still being built, so it
// may only keep it at this point. Members are destroyed in reverse order: the dock manager goes
// before m_Impl.
CKitMDIFrameWnd::CKitMDIFrameWnd() : m_Impl(this) {}
CKitMDIFrameWnd::~CKitMDIFrameWnd() = default;

// ---- Docking ----

BOOL CKitMDIFrameWnd::EnableDocking(DWORD dwDockStyle) { return m_dockManager.EnableDocking(dwDockStyle); }

void CKitMDIFrameWnd::DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

BOOL CKitMDIFrameWnd::DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf) {
  return m_dockManager.DockControlBarLeftOf(pBar, pLeftOf);
}

BOOL CKitMDIFrameWnd::AddControlBar(CKitBaseControlBar* pBar, BOOL bTail) {
  return m_dockManager.AddControlBar(pBar, bTail);
}

BOOL CKitMDIFrameWnd::InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CKitMDIFrameWnd::RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                      BOOL bAutoHide, CKitBaseControlBar* pBarReplacement) {
  m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

CKitBaseControlBar* CKitMDIFrameWnd::GetControlBar(UINT nID) { return m_dockManager.FindBarByID(nID, TRUE); }

void CKitMDIFrameWnd::ShowControlBar(CKitBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  // Visibility is the bar's own affair, so the call goes to the bar and not through the dock
  // manager. A null bar is ignored.
  if (pBar != nullptr) pBar->ShowControlBar(bShow, bDelay, bActivate);
}

void CKitMDIFrameWnd::EnableMDITabs(BOOL bEnable, BOOL bIcons, int nTabLocation, BOOL bTabCloseButton, int nStyle,
                                    BOOL bTabCustomTooltips, BOOL bActiveTabCloseButton) {
  // The options travel as one structure, in a single call together with the on/off switch. A field
  // not set here keeps the structure's own default.
  MDITabsParams params;
  params.m_bTabIcons = bIcons;
  params.m_tabLocation = nTabLocation;
  params.m_bTabCloseButton = bTabCloseButton;
  params.m_style = nStyle;
  params.m_bTabCustomTooltips = bTabCustomTooltips;
  params.m_bActiveTabCloseButton = bActiveTabCloseButton;
  m_wndClientArea.SetMDITabsOptions(bEnable, params);
}

BOOL CKitMDIFrameWnd::LoadMDITabsState(LPCSTR lpszProfileName) {
  // Loading and saving must use the same index to meet the same stored entry; a derived frame that
  // changes m_nMDITabsStateIndex has to do so before either call.
  return m_wndClientArea.LoadState(lpszProfileName, m_nMDITabsStateIndex);
}

BOOL CKitMDIFrameWnd::SaveMDITabsState(LPCSTR lpszProfileName) {
  return m_wndClientArea.SaveState(lpszProfileName, m_nMDITabsStateIndex);
}

// With tabs or tab groups the name is not used and the active document gets another window.
// Otherwise the named document is opened and the frame of its first view is the answer.
CMDIChildWnd* CKitMDIFrameWnd::CreateNewWindow(LPCSTR lpszDocName, CObject* /*pObj*/) {
  if (m_wndClientArea.AreMDITabs() || m_wndClientArea.IsMDITabbedGroup()) {
    // A further window of the active document.
    SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    // SendMessage returns after the command has run, so the answer is whichever child is active by
    // then.
    return MDIGetActive();
  }
  // Each step may come up empty (no application, no name, a failed open, a document without
  // views), and each of these ends in null.
  CWinApp* pApp = AfxGetApp();
  CDocument* pDoc = pApp != nullptr && lpszDocName != nullptr ? pApp->OpenDocumentFile(lpszDocName) : nullptr;
  if (pDoc == nullptr) return nullptr;
  POSITION pos = pDoc->GetFirstViewPosition();
  CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
  // The cast gives null when the view sits in a frame that is not an MDI child.
  return pView != nullptr ? dynamic_cast<CMDIChildWnd*>(pView->GetParentFrame()) : nullptr;
}

BOOL CKitMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext)) return FALSE;
  // The base call above has to come first, since it creates the MDI client and sets
  // m_hWndMDIClient. With m_bDoSubclass off, m_wndClientArea stays without a window and
  // AdjustClientArea moves the bare MDI client itself.
  if (m_bDoSubclass) m_wndClientArea.SubclassWindow(m_hWndMDIClient);
  return TRUE;
}

// This override and its neighbours below answer the CKitFrameDocking interface, through which
// docking code can address a frame without knowing its class. They forward to the methods above or
// straight to the dock manager.
BOOL CKitMDIFrameWnd::AddToFrameDockManager(CKitBaseControlBar* pBar) { return AddControlBar(pBar, TRUE); }

void CKitMDIFrameWnd::RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                 BOOL bAutoHide, CKitBaseControlBar* pBarReplacement) {
  RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

BOOL CKitMDIFrameWnd::IsPointNearFrameDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
  return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

CKitBaseControlBar* CKitMDIFrameWnd::FrameControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                              CRuntimeClass* pRTCBarType) {
  return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CKitMDIFrameWnd::InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget,
                                                 BOOL bAfter) {
  return InsertControlBar(pBar, pTarget, bAfter);
}

void CKitMDIFrameWnd::DockToFrame(CKitBaseControlBar* pBar) { DockControlBar(pBar); }

// ---- Layout ----

void CKitMDIFrameWnd::AdjustDockingLayout(HDWP hdwp) {
  // While updates are locked the whole pass is dropped, not postponed: whoever lifts the lock has
  // to ask for a layout again.
  if (m_dockManager.m_bLockUpdate) return;
  // The bars come first because the client area is computed from what they leave. The
  // deferred-position handle serves only the bars; the MDI client is moved by a call of its own.
  m_dockManager.AdjustDockingLayout(hdwp);
  AdjustClientArea();
}

void CKitMDIFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  // In full-screen mode the frame may grow beyond the monitor by its caption and borders.
  if (m_Impl.IsFullScreen()) m_Impl.GetFullScreen().OnGetMinMaxInfo(lpMMI);
  else if (!m_Impl.OnGetMinMaxInfo(lpMMI)) CMDIFrameWnd::OnGetMinMaxInfo(lpMMI);
}

// ---- The caption drawn by the look (the frame's implementation object decides) ----

void CKitMDIFrameWnd::OnNcPaint() {
  if (!m_Impl.OnNcPaint()) CMDIFrameWnd::OnNcPaint();
}

BOOL CKitMDIFrameWnd::OnNcActivate(BOOL bActive) {
  // For WM_NCACTIVATE the answer TRUE lets the change of activation go ahead, while FALSE on
  // deactivation would hold it back. So a caption already drawn by the look still answers TRUE.
  if (m_Impl.OnNcActivate(bActive)) return TRUE;
  return CMDIFrameWnd::OnNcActivate(bActive);
}

void CKitMDIFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp)) CMDIFrameWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

LRESULT CKitMDIFrameWnd::OnNcHitTest(CPoint point) {
  // Zero is the implementation object's "no opinion" and hands the point to the default hit test;
  // any other value is the final hit code.
  const UINT nHit = m_Impl.OnNcHitTest(point);
  return nHit != 0 ? (LRESULT)nHit : CMDIFrameWnd::OnNcHitTest(point);
}

void CKitMDIFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point) {
  // Both sides see this message, as the implementation object returns no verdict here. The
  // client-area mouse handlers below differ: the base runs only when the object did not take the
  // event.
  m_Impl.OnNcMouseMove(nHitTest, point);
  CMDIFrameWnd::OnNcMouseMove(nHitTest, point);
}

void CKitMDIFrameWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_Impl.OnMouseMove(point)) CMDIFrameWnd::OnMouseMove(nFlags, point);
}

void CKitMDIFrameWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_Impl.OnLButtonDown(point)) CMDIFrameWnd::OnLButtonDown(nFlags, point);
}

void CKitMDIFrameWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_Impl.OnLButtonUp(point)) CMDIFrameWnd::OnLButtonUp(nFlags, point);
}

void CKitMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  CMDIFrameWnd::OnWindowPosChanged(lpwndpos);
  // A new size or frame may need a new window region from the look; a maximised document
  // puts its window buttons on the menu bar.
  m_Impl.UpdateFrameRegion(lpwndpos);
  // Runs on each change of position, size or z-order, after the base has processed it, so the menu
  // bar is told the state that now holds.
  UpdateMenuBarMaximizeMode();
}

void CKitMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  CMDIFrameWnd::OnActivateApp(bActive, dwThreadID);
  m_Impl.OnActivateApp(bActive);
}

BOOL CKitMDIFrameWnd::OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }

BOOL CKitMDIFrameWnd::OnShowControlBars(BOOL bShow) {
  // The result is kept before the layout pass, which then gives the client area the space the bars
  // freed or takes back what they need.
  BOOL bResult = m_dockManager.OnShowControlBars(bShow);
  AdjustDockingLayout();
  return bResult;
}

void CKitMDIFrameWnd::AdjustClientArea() {
  // Before OnCreateClient has run there is no MDI client to place.
  if (m_hWndMDIClient == nullptr) return;
  CRect rect = m_dockManager.GetClientAreaBounds();
  // m_rectBorder is the space granted through NegotiateBorderSpace and holds widths, not
  // coordinates, so right and bottom are subtracted. Bounds of (0, 50, 800, 600) with borders 10,
  // 20, 10, 0 give (10, 70, 790, 600).
  rect.left += m_rectBorder.left;
  rect.top += m_rectBorder.top;
  rect.right -= m_rectBorder.right;
  rect.bottom -= m_rectBorder.bottom;
  // The handle is set only when OnCreateClient subclassed the MDI client. On this path
  // OnSizeMDIClient is not called from here.
  if (m_wndClientArea.GetSafeHwnd() != nullptr) {
    // The client area places the document tabs and the MDI client in the rectangle.
    m_wndClientArea.CalcWindowRect(&rect, 0);
    return;
  }
  CRect rectOld;
  ::GetWindowRect(m_hWndMDIClient, &rectOld);
  // GetWindowRect answers in screen coordinates, while the new rectangle is in the frame's client
  // coordinates; without the conversion the comparison below would mix the two.
  ScreenToClient(&rectOld);
  // An unchanged rectangle ends here, which saves a needless move and keeps OnSizeMDIClient for
  // real changes.
  if (rectOld.EqualRect(&rect)) return;
  ::SetWindowPos(m_hWndMDIClient, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  OnSizeMDIClient(rectOld, rect);
}

void CKitMDIFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
  // Moving windows sends size messages that can lead back into this method. The flag makes such a
  // nested call return at once instead of starting a second pass inside the first.
  if (m_bInRecalcLayout) return;
  m_bInRecalcLayout = TRUE;
  // A minimised frame has no useful client area, so its bars keep their last layout until it is
  // restored.
  if (!IsIconic()) {
    m_dockManager.RecalcLayout();
    AdjustClientArea();
  }
  m_bInRecalcLayout = FALSE;
}

BOOL CKitMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
  // A query places the bars and reports the rectangle they leave, overwriting the base's answer.
  // It calls the dock manager directly, not the frame's AdjustDockingLayout, so that asking does
  // not move the MDI client.
  if (nBorderCmd == borderGet) {
    CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    m_dockManager.AdjustDockingLayout();
    if (lpRectBorder != nullptr) *lpRectBorder = m_dockManager.GetClientAreaBounds();
    return TRUE;
  }
  // Setting goes to the base, which stores the border in m_rectBorder for AdjustClientArea. Any
  // other request is granted without consulting it.
  if (nBorderCmd == borderSet) CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
  return TRUE;
}

HMENU CKitMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  // Remembers the Window popup the class library found in this menu bar, because
  // GetWindowMenuItems copies the document list from it later. It may be null when the menu has
  // none.
  m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
  return m_hmenuWindow;
}

// ---- Windows dialog and Window menu ----

void CKitMDIFrameWnd::EnableWindowsDialog(UINT uiMenuId, LPCSTR lpszMenuText, BOOL bShowAllways,
                                          BOOL bShowHelpButton) {
  // The command id doubles as the switch: with 0 no Windows dialog item is offered. A null text is
  // stored as an empty string.
  m_uiWindowsDlgMenuId = uiMenuId;
  m_strWindowsDlgMenuText = lpszMenuText != nullptr ? lpszMenuText : "";
  m_bShowWindowsDlgAlways = bShowAllways;
  m_bShowWindowsDlgHelpButton = bShowHelpButton;
}

void CKitMDIFrameWnd::EnableWindowsDialog(UINT uiMenuId, UINT uiMenuTextResId, BOOL bShowAllways,
                                          BOOL bShowHelpButton) {
  CString strText;
  // If the string cannot be loaded the text stays empty, and the item is still enabled under its
  // command id.
  strText.LoadString(uiMenuTextResId);
  EnableWindowsDialog(uiMenuId, strText, bShowAllways, bShowHelpButton);
}

void CKitMDIFrameWnd::ShowWindowsDialog() {
  if (g_KitWindowsDialogHook.pfnShowWindowsDialog != nullptr)
    g_KitWindowsDialogHook.pfnShowWindowsDialog(this, m_bShowWindowsDlgHelpButton);
}

void CKitMDIFrameWnd::GetWindowMenuItems(CArray<WindowMenuItem, const WindowMenuItem&>& items) {
  // Cleared before any test, so a caller without a Window menu gets an empty list and not
  // leftovers.
  items.RemoveAll();
  // The handle belongs to a menu that may have been destroyed since it was remembered, hence the
  // IsMenu test.
  if (m_hmenuWindow == nullptr || !::IsMenu(m_hmenuWindow)) return;
  BOOL bMoreWindows = FALSE;
  BOOL bSeparator = FALSE;
  // The class library's list is brought up to date before it is copied.
  if (m_hWndMDIClient != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  for (int i = 0; i < ::GetMenuItemCount(m_hmenuWindow); ++i) {
    UINT nID = ::GetMenuItemID(m_hmenuWindow, i);
    // Keeps only entries from the document range. GetMenuItemID answers -1 for a submenu, which as
    // an unsigned value would pass the lower bound and so is excluded by name.
    if (nID < AFX_IDM_FIRST_MDICHILD || nID == (UINT)-1 || ::GetSubMenu(m_hmenuWindow, i) != nullptr) continue;
    // With a Windows dialog set, the library's own "more windows" entry is dropped and only noted,
    // as the dialog item takes its place at the end. Without one it is copied like a document.
    if (nID == kMoreWindowsId && m_uiWindowsDlgMenuId != 0) {
      bMoreWindows = TRUE;
      continue;
    }
    // The separator waits for the first document entry, so a menu without documents does not gain
    // a stray line.
    if (!bSeparator) {
      items.Add(WindowMenuItem{});
      bSeparator = TRUE;
    }
    WindowMenuItem item;
    item.nID = nID;
    // Room for 255 characters and the terminator; GetMenuStringA cuts a longer title to fit.
    char szText[256] = "";
    ::GetMenuStringA(m_hmenuWindow, (UINT)i, szText, (int)sizeof(szText), MF_BYPOSITION);
    item.strText = szText;
    item.bChecked = (::GetMenuState(m_hmenuWindow, (UINT)i, MF_BYPOSITION) & MF_CHECKED) != 0;
    items.Add(item);
  }
  // Three open documents give a separator and three entries, or five items in all when the dialog
  // item is always shown. With ten documents Windows lists nine and adds "more windows", so the
  // result is a separator, nine entries and the dialog item: eleven.
  if (m_uiWindowsDlgMenuId != 0 && (bMoreWindows || m_bShowWindowsDlgAlways)) {
    // Menus that hide rarely used commands always show this one.
    const KitToolbarServices& bars = g_KitToolbarServices;
    if (bars.pfnHasBasicCommands != nullptr && bars.pfnAddBasicCommand != nullptr && bars.pfnHasBasicCommands())
      bars.pfnAddBasicCommand(m_uiWindowsDlgMenuId);
    WindowMenuItem item;
    item.nID = m_uiWindowsDlgMenuId;
    item.strText = m_strWindowsDlgMenuText;
    items.Add(item);
  }
}

// ---- Creation ----

BOOL CKitMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Runs before the window exists. The stored placement has to be written into cs ahead of the
  // base call, because the window is then created from these values.
  m_Impl.SetDockManager(&m_dockManager);
  m_Impl.RestorePosition(cs);
  return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CKitMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Set before the base call, which creates the window and so runs OnCreate, where the id may
  // already be wanted. It is also the id handed out by pfnGetLibraryFrameResourceId.
  m_Impl.m_nIDDefaultResource = nIDResource;
  m_Impl.OnBeforeLoadFrame();
  if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // This step needs the finished window and its menu, so it runs only after the base has
  // succeeded.
  m_Impl.OnLoadFrame();
  // When a menu bar window shows the menu, the frame has no menu of its own. The class library
  // falls back to m_hMenuDefault when no document is active, so it is given the handle the
  // implementation object kept.
  if (m_Impl.GetMenuLink() != nullptr && m_Impl.GetMenuLink()->GetMenuBarWnd() != nullptr)
    m_hMenuDefault = m_Impl.m_hDefaultMenu;
  return TRUE;
}

int CKitMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 makes Windows abandon the creation. Nothing has been registered yet, so there is
  // nothing to undo.
  if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The dock manager needs the frame's window and therefore cannot be created earlier than this.
  m_dockManager.Create(this);
  m_Impl.SetDockManager(&m_dockManager);
  m_Impl.m_bHasBorder = (lpCreateStruct->style & WS_BORDER) != 0;
  // Paired with RemoveFrame in OnDestroy; the frame must not stay in that list after its window is
  // gone.
  CKitFrameImpl::AddFrame(this);
  // Comes last, so that the look is applied to a frame whose dock manager and border flag are
  // already set.
  m_Impl.OnChangeVisualManager();
  return 0;
}

void CKitMDIFrameWnd::OnClose() {
  if (m_Impl.IsPrintPreviewActive()) {
    // Closing during a preview only ends the preview, which the document frame showing it
    // does on its close.
    if (CMDIChildWnd* pChild = MDIGetActive()) pChild->SendMessage(WM_CLOSE);
    return;
  }
  // From here on OnSize only calls the base, so no layout is computed for a window that is going
  // away; IsClosing reports the same flag.
  m_bClosing = TRUE;
  // Must precede the base call, which may destroy the window together with the bars whose state is
  // to be saved.
  m_Impl.OnCloseFrame();
  CMDIFrameWnd::OnClose();
}

void CKitMDIFrameWnd::OnDestroy() {
  // Switched off first, otherwise each bar destroyed below could start a new layout of the
  // remaining ones.
  m_dockManager.m_bEnableAdjustLayout = FALSE;
  // Bars and floating frames go before the frame, the MDI client with it.
  CList<HWND, HWND> children;
  // The handles are collected before anything is destroyed, because destroying a window breaks the
  // sibling chain that GW_HWNDNEXT follows.
  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    if (hChild != m_hWndMDIClient) children.AddTail(hChild);
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
    HWND hChild = children.GetNext(pos);
    // Destroying one child can take others with it or move them to another parent, so each handle
    // is tested again just before use.
    if (::IsWindow(hChild) && ::GetParent(hChild) == m_hWnd) ::DestroyWindow(hChild);
  }
  // Floating frames are owned windows, not children.
  const CObList& miniFrames = m_dockManager.GetMiniFrames();
  // Copied for the same reason as the children: a floating frame that is destroyed may leave the
  // dock manager's list while it is being walked. A null handle simply fails the IsWindow test.
  CList<HWND, HWND> floating;
  for (POSITION pos = miniFrames.GetHeadPosition(); pos != nullptr;)
    floating.AddTail(static_cast<CWnd*>(miniFrames.GetNext(pos))->GetSafeHwnd());
  for (POSITION pos = floating.GetHeadPosition(); pos != nullptr;) {
    HWND h = floating.GetNext(pos);
    if (::IsWindow(h)) ::DestroyWindow(h);
  }
  CKitFrameImpl::RemoveFrame(this);
  CMDIFrameWnd::OnDestroy();
}

void CKitMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
  if (m_bClosing) {
    CMDIFrameWnd::OnSize(nType, cx, cy);
    return;
  }
  m_bIsMinimized = nType == SIZE_MINIMIZED;
  m_dockManager.OnActivateFrame(!m_bIsMinimized);
  // Minimising, maximising and the first size message after a maximised state take this path;
  // ordinary resizing goes on below.
  if (m_bIsMinimized || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
    CMDIFrameWnd::OnSize(nType, cx, cy);
    // Maximising lays the frame out at once.
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized)) RecalcLayout();
    // Maximising sets the flag. The following restore finds it set, lays the frame out and clears
    // it, so the next drag of the border takes the ordinary path.
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
    return;
  }
  // The flag is up for both the docking pass and the base call, and tells the dock manager that
  // the frame itself is being resized. It must be cleared again afterwards.
  m_dockManager.m_bSizeFrame = TRUE;
  AdjustDockingLayout();
  CMDIFrameWnd::OnSize(nType, cx, cy);
  m_dockManager.m_bSizeFrame = FALSE;
  // Without window contents shown while dragging, the frame is sized once at the end.
  BOOL bDragFullWindows = TRUE;
  ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bDragFullWindows, 0);
  // The variable starts as TRUE, so a failed system query counts as full dragging and adds no
  // extra pass.
  if (!bDragFullWindows) RecalcLayout();
}

// WM_EXITSIZEMOVE arrives once, when the user ends a move or size drag, so the dock bars are
// recalculated a single time then.
void CKitMDIFrameWnd::OnExitSizeMove() { m_dockManager.RecalcDockBars(); }

void CKitMDIFrameWnd::UpdateMenuBarMaximizeMode() {
  // Ribbon and menu bar are informed independently, as a frame may have either. MDIGetActive is
  // asked only once an MDI client exists.
  if (g_KitFrameRibbonHooks.pfnSetMaximizeMode != nullptr && m_hWndMDIClient != nullptr) {
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
    g_KitFrameRibbonHooks.pfnSetMaximizeMode(this, bMaximized && pChild != nullptr, pChild);
  }
  CKitFrameMenuLink* pLink = m_Impl.GetMenuBarLink();
  if (pLink == nullptr || pLink->GetMenuBarWnd() == nullptr || m_hWndMDIClient == nullptr) return;
  BOOL bMaximized = FALSE;
  CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
  // The maximised flag counts only together with an active child; without one the bar is told
  // FALSE and null.
  pLink->MenuBarSetMaximizeMode(bMaximized && pChild != nullptr, pChild);
}

// Takes the state from the caller instead of asking MDIGetActive. A child that is not maximised is
// passed on as null, so the menu bar is not handed a window that may be about to go.
void CKitMDIFrameWnd::OnActiveChildMaximized(CWnd* pChild, BOOL bMaximized) {
  if (g_KitFrameRibbonHooks.pfnSetMaximizeMode != nullptr)
    g_KitFrameRibbonHooks.pfnSetMaximizeMode(this, bMaximized, bMaximized ? pChild : nullptr);
  CKitFrameMenuLink* pLink = m_Impl.GetMenuBarLink();
  if (pLink == nullptr || pLink->GetMenuBarWnd() == nullptr) return;
  pLink->MenuBarSetMaximizeMode(bMaximized, bMaximized ? pChild : nullptr);
}

// TRUE means the menu has been dealt with here; FALSE leaves it to the class library's own
// handling.
BOOL CKitMDIFrameWnd::OnSetMenu(HMENU hMenu) {
  // An in-place active item shows the menus its server merged into the frame's.
  if (GetInPlaceActiveItem() != nullptr) return FALSE;
  // A ribbon replaces the classic menu; its caption buttons follow the active child.
  if (g_KitFrameRibbonHooks.pfnSetActiveMDIChild != nullptr &&
      g_KitFrameRibbonHooks.pfnSetActiveMDIChild(this, m_hWndMDIClient != nullptr ? MDIGetActive() : nullptr)) {
    if (::GetMenu(m_hWnd) != nullptr) ::SetMenu(m_hWnd, nullptr);
    return TRUE;
  }
  CKitFrameMenuLink* pLink = m_Impl.GetMenuBarLink();
  if (pLink == nullptr || pLink->GetMenuBarWnd() == nullptr) return FALSE;
  // The native menu is detached before the bar shows the new one, or the frame would display two.
  // SetMenu does not destroy the menu it removes, so the handle stays usable.
  if (::GetMenu(m_hWnd) != nullptr) ::SetMenu(m_hWnd, nullptr);
  pLink->MenuBarShowMenu(hMenu);
  return TRUE;
}

void CKitMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) m_Impl.DeactivateMenu();
  // Paints pending areas at once when the frame is activated by a click, ahead of what the click
  // itself sets off.
  if (nState == WA_CLICKACTIVE) UpdateWindow();
}

LRESULT CKitMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  CMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
  // Floating frames are not children of this window, so the base's idle update does not reach
  // their buttons and the message is passed on to them.
  m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
  return 0;
}

LRESULT CKitMDIFrameWnd::OnChangeVisualManager(WPARAM, LPARAM) {
  m_Impl.OnChangeVisualManager();
  return 0;
}

LRESULT CKitMDIFrameWnd::OnDWMCompositionChanged(WPARAM, LPARAM) {
  m_Impl.OnDWMCompositionChanged();
  return 0;
}

// ---- Help ----

void CKitMDIFrameWnd::OnContextHelp() { m_Impl.OnContextHelp(m_bContextHelp); }

void CKitMDIFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  if (!m_Impl.OnHelpRequest(dwData, m_bContextHelp)) CMDIFrameWnd::WinHelp(dwData, nCmd);
}

void CKitMDIFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
  if (!m_Impl.OnHelpRequest(dwData, m_bContextHelp)) CMDIFrameWnd::HtmlHelp(dwData, nCmd);
}

// ---- User-defined toolbars and bar toggles ----

LRESULT CKitMDIFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam) {
  // lParam is a pointer to text, so the message has to be sent, not posted, and from within the
  // same process. The result is the answer of CreateNewToolBar cast to LRESULT.
  return (LRESULT)m_Impl.CreateNewToolBar(reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CKitMDIFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam) {
  // The cast adjusts nothing: the sender must pass an address that was a CKitControlBar pointer,
  // not one of a different base type.
  auto* pBar = reinterpret_cast<CKitControlBar*>(lParam);
  return m_Impl.DeleteToolBar(pBar);
}

BOOL CKitMDIFrameWnd::OnBarCheck(UINT nID) { return m_Impl.ToggleBar(nID); }

void CKitMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) { m_Impl.UpdateBarMenu(pCmdUI); }

// ---- Keys, mouse and menus ----

BOOL CKitMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // The three outcomes are: message consumed, message to be dispatched without any accelerator
  // translation (FALSE, skipping the base), or the normal route through the base.
  switch (m_Impl.PreTranslateFrameMessage(pMsg, FALSE)) {
    case CKitFrameImpl::kTaken: return TRUE;
    case CKitFrameImpl::kNoAccelerator: return FALSE;
    default: break;
  }
  return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CKitMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A high word of 1 marks an accelerator; a menu choice has 0 there. A wParam of 0x0001E100 is
  // thus the accelerator for command 0xE100.
  if (HIWORD(wParam) == 1) {
    const UINT nCmd = LOWORD(wParam);
    // Counted before the tests below, so a key press that only closes a popup is counted as well.
    g_CmdUsageCount.CountUse(nCmd);
    // An accelerator pressed while a popup is open only closes it, and does nothing while the
    // frame is minimised.
    if (m_Impl.ProcessKeyboard(VK_ESCAPE)) return TRUE;
    // User-defined tools come ahead of the normal command route; a command id that belongs to none
    // of them goes on.
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nCmd)) return TRUE;
  }
  // While toolbars are being customised, commands stop here and are reported as not handled,
  // whether they came from a key, a menu or a button.
  if (g_KitUserToolbarHooks.pfnIsCustomizeMode != nullptr && g_KitUserToolbarHooks.pfnIsCustomizeMode()) return FALSE;
  return CMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CKitMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The class library's route (view, document, frame, application) has priority; the menu of bars
  // only gets what that leaves.
  if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // A non-null pHandlerInfo asks who would handle the command without running it. The bars are
  // left out then, since their method acts on the command.
  return pHandlerInfo == nullptr && m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CKitMDIFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu) {
  if (m_Impl.OnMenuChar(nChar)) return (LRESULT)0xFFFF0002u;  // executed: low word 2, high word 0xFFFF
  return CMDIFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

void CKitMDIFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point) {
  CKitFrameMenuLink* pLink = m_Impl.GetMenuLink();
  if (pLink != nullptr && pLink->IsPopupOpen()) return;
  // The high bit says the left button is down at this moment, so a right click in the middle of a
  // drag opens nothing.
  if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) return;
  if (pWnd != nullptr && pWnd == &m_wndClientArea.GetMDITabs()) {
    // A right click on a document tab only activates its document: the tab menu belongs to
    // the tab groups.
    CKitTabWnd& tabs = m_wndClientArea.GetMDITabs();
    // WM_CONTEXTMENU gives screen coordinates, while the tab hit test wants those of the tab
    // window. The copy leaves the original point intact.
    CPoint ptClient = point;
    tabs.ScreenToClient(&ptClient);
    const int iTab = tabs.GetTabFromPoint(ptClient);
    // A negative index means the point is on no tab; nothing is activated then, but the click
    // still counts as dealt with.
    CWnd* pChild = iTab >= 0 ? tabs.GetTabWnd(iTab) : nullptr;
    if (pChild != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pChild->GetSafeHwnd(), 0);
    return;
  }
  if (pWnd != nullptr && m_wndClientArea.IsTabGroup(pWnd)) {
    // A right click on a group's tab activates its document and asks for the tab menu.
    auto* pGroup = static_cast<CKitTabWnd*>(pWnd);
    CPoint ptClient = point;
    pGroup->ScreenToClient(&ptClient);
    const int iTab = pGroup->GetTabFromPoint(ptClient);
    CWnd* pChild = iTab >= 0 ? pGroup->GetTabWnd(iTab) : nullptr;
    // Off the tabs there is no document to act on, so no menu is shown.
    if (pChild == nullptr) return;
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pChild->GetSafeHwnd(), 0);
    // Must follow the activation above: ShowTabbedDocumentMenu is not told which document was
    // clicked and works on the active one.
    ShowTabbedDocumentMenu(point, m_wndClientArea.GetTabGroupMenuItems());
    return;
  }
  // Clicks on other windows are not answered here; only the bare MDI client goes on to the toolbar
  // menu.
  if (pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWndMDIClient) return;
  // A right click on the empty MDI client asks the frame for its toolbar menu; a frame that
  // leaves it to the library gets the menu of its bars.
  if (SendMessage(CKitBaseControlBar::PopupMenuMessage(), (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y)) != 0)
    m_dockManager.OnShowBarsContextMenu(point);
}

namespace {

// String resource id of the menu text; ShowTabbedDocumentMenu has an English fallback in case it
// cannot be loaded.
constexpr UINT kTabbedDocumentMenuText = 17088;
// As an unsigned value this is 0xFFFFFF96. It is compared with the UINT that the menu returns, so
// both sides have to stay unsigned.
constexpr UINT kTabbedDocumentCommand = (UINT)-106;
// The tab menu's flag for a document that shows a docking pane.
constexpr DWORD kTabMenuHostsPane = 0x10;

}  // namespace

// TRUE means that the menu was put up, even if the user dismissed it. Flags of 0x13 contain the
// 0x10 bit and show it; flags of 0x03 do not and give FALSE.
BOOL CKitMDIFrameWnd::ShowTabbedDocumentMenu(CPoint point, DWORD dwFlags) {
  // The menu's one item, checked, turns the document back into the pane it shows.
  if ((dwFlags & kTabMenuHostsPane) == 0) return FALSE;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return FALSE;
  CString strText;
  if (!strText.LoadString(kTabbedDocumentMenuText)) strText = "&Tabbed Document";
  menu.AppendMenu(MF_STRING | MF_CHECKED, kTabbedDocumentCommand, strText);
  // The menu runs its own message loop, during which this frame can be destroyed. The handle is
  // kept in a local so that the test after it does not touch a member of a deleted object.
  const HWND hWnd = m_hWnd;
  const UINT nCmd = CKitControlBar::TrackContextMenu(menu.GetSafeHmenu(), point, this);
  menu.DestroyMenu();
  if (!::IsWindow(hWnd) || nCmd != kTabbedDocumentCommand) return TRUE;
  if (auto* pChild = dynamic_cast<CKitMDIChildWnd*>(MDIGetActive())) ReturnBarFromTabbedDocument(pChild);
  return TRUE;
}

CKitMDIChildWnd* CKitMDIFrameWnd::CreateTabbedDocumentFromBar(CKitDockingControlBar* pBar) {
  // The pane must already have a window, because its title and icon are read from that window
  // below.
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return nullptr;
  CString strText;
  pBar->GetWindowText(strText);
  auto hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_SMALL, 0);
  // The window class is registered with the pane's icon, which may be null. COLOR_BTNFACE + 1 is
  // the Win32 way of naming a system colour as a background brush.
  const LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, (HBRUSH)(COLOR_BTNFACE + 1), hIcon);
  // Must come from the heap and is not deleted here: the class library deletes a child frame when
  // its window is destroyed.
  auto* pChild = new CKitMDIChildWnd;
  if (!pChild->Create(lpszClass, strText, 0x50CF8000, rectDefault, this)) {
    // The class library deletes a child whose window was not made.
    return nullptr;
  }
  // SetTitle stores the text the class library builds the caption from later; SetWindowText shows
  // it right away.
  pChild->SetTitle(strText);
  pChild->SetWindowText(strText);
  if (hIcon != nullptr) pChild->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
  // The child's window has to exist by now, as it becomes the pane's new host.
  pChild->AddTabbedControlBar(pBar);
  // The new document is the one the user works in.
  pChild->ActivateFrame();
  return pChild;
}

BOOL CKitMDIFrameWnd::CreateTabbedDocumentFromPane(CKitBaseControlBar* pBar) {
  // The cast filters out null and bars that cannot dock as panes; both give FALSE without creating
  // a window.
  auto* pPane = dynamic_cast<CKitDockingControlBar*>(pBar);
  return pPane != nullptr && CreateTabbedDocumentFromBar(pPane) != nullptr;
}

BOOL CKitMDIFrameWnd::ReturnPaneFromTabbedDocument(CWnd* pChild) {
  auto* pDocument = dynamic_cast<CKitMDIChildWnd*>(pChild);
  // The parent test keeps this frame from closing a document that belongs to another main frame.
  return pDocument != nullptr && pDocument->GetParentFrame() == this && ReturnBarFromTabbedDocument(pDocument);
}

BOOL CKitMDIFrameWnd::ReturnBarFromTabbedDocument(CKitMDIChildWnd* pChild) {
  if (pChild == nullptr) return FALSE;
  // The pane is released and docked before the document gets WM_CLOSE, because a window that is
  // destroyed takes its children with it. Closing first would destroy the pane too.
  CKitDockingControlBar* pBar = pChild->ReleaseTabbedControlBar();
  // A document without a pane is left open and untouched.
  if (pBar == nullptr) return FALSE;
  pBar->DockToRecentPos();
  pChild->SendMessage(WM_CLOSE);
  return TRUE;
}

BOOL CKitMDIFrameWnd::AddTearOffToolbar(CKitBaseControlBar* pBar) {
  auto* pControlBar = dynamic_cast<CKitControlBar*>(pBar);
  // Only a CKitControlBar can join the list of torn-off bars. For another type nothing is stored
  // and the caller still has its bar.
  if (pControlBar == nullptr) return FALSE;
  m_Impl.AddTearOffToolbar(pControlBar);
  return TRUE;
}

BOOL CKitMDIFrameWnd::RemoveTearOffToolbar(CKitBaseControlBar* pBar) {
  auto* pControlBar = dynamic_cast<CKitControlBar*>(pBar);
  return pControlBar != nullptr && m_Impl.RemoveTearOffToolbar(pControlBar);
}

// ---- Popup menus ----

BOOL CKitMDIFrameWnd::ShowPopupMenu(CKitPopupMenu* pMenu) {
  // The implementation object can refuse the popup before anything has been added to it.
  if (!m_Impl.OnShowPopupMenu(pMenu)) return FALSE;
  const KitFramePopupHooks& hooks = g_KitFramePopupHooks;
  const BOOL bCustomizing =
      g_KitUserToolbarHooks.pfnIsCustomizeMode != nullptr && g_KitUserToolbarHooks.pfnIsCustomizeMode();
  // The Window menu gets the class library's list of documents and the Windows dialog item.
  if (pMenu != nullptr && !bCustomizing && m_hmenuWindow != nullptr && hooks.pfnHasCommandInRange != nullptr &&
      hooks.pfnAppendItem != nullptr && hooks.pfnHasCommandInRange(pMenu, ID_WINDOW_NEW, ID_WINDOW_NEW + 15)) {
    // A popup is taken for the Window menu when it has a command in the range from ID_WINDOW_NEW
    // to ID_WINDOW_NEW + 15. While toolbars are being customised the document list is left out.
    CArray<WindowMenuItem, const WindowMenuItem&> items;
    GetWindowMenuItems(items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
      hooks.pfnAppendItem(pMenu, items[i].nID, items[i].strText, items[i].bChecked);
  }
  // A popup whose shadow is ready is accepted here without asking OnShowPopupMenu, so an override
  // of that hook does not see it on this path.
  if (pMenu != nullptr && hooks.pfnIsShadowReady != nullptr && hooks.pfnIsShadowReady(pMenu)) return TRUE;
  return OnShowPopupMenu(pMenu);
}

BOOL CKitMDIFrameWnd::OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID) {
  // The answer is TRUE whether or not any button was added to the menu.
  m_Impl.FillCustomizePaneMenu(pMenu, uiToolbarID);
  return TRUE;
}

// The popup library has already let go of the closing popup as the active one.
void CKitMDIFrameWnd::OnClosePopupMenu(CKitPopupMenu* /*pMenu*/) { m_dockManager.OnClosePopupMenu(); }
