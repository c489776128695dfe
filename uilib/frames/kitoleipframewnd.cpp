/*
 * Runs an in-place frame whose bars, popups and menus belong to the library. Bar calls and layout
 * go to the dock manager, while keys, clicks, toolbar requests and help go to m_Impl first and
 * reach the base class if it does not take them. OnCreateControlBars replaces the container's
 * frame object with a wrapper that has its own dock manager, and the idle update reaches that
 * wrapper too. The frames share CurrentInPlaceFrame: activation registers this frame and remembers
 * the one before it, and deactivation or destruction hands the place back.
 */
#include "uilib/frames/kitoleipframewnd.h"

#include "platform/app/afxids.h"
#include "platform/app/view.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/frames/kitolecntrframewnd.h"

IMPLEMENT_DYNCREATE(CKitOleIPFrameWnd, COleIPFrameWnd)

namespace {

// Registering the same text gives the same message number everywhere in the session, so a sender
// needs only the text. The message map refers to these variables, which is why they are not
// constants.
UINT g_nIPCreateToolbarMsg = ::RegisterWindowMessage("KITTOOLBAR_CREATE");
UINT g_nIPDeleteToolbarMsg = ::RegisterWindowMessage("KITTOOLBAR_DELETE");
UINT g_nToolbarContextMenuMsg = ::RegisterWindowMessage("KITTOOLBAR_POPUPMENU");

// The halves are cast to short because coordinates can be negative on a monitor left of or above
// the primary one: a low word of 0xFFF6 must become -10, not 65526.
CPoint PointOf(LPARAM lParam) { return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)); }

BOOL IsIPCustomizing() {
  // An unset hook counts as not customizing.
  return g_KitUserToolbarHooks.pfnIsCustomizeMode != nullptr && g_KitUserToolbarHooks.pfnIsCustomizeMode();
}

}  // namespace

// The three bar commands share one toggle handler and one update handler, which tell the bars
// apart by the command ID. An ON_COMMAND_EX handler that returns FALSE lets the command travel on
// to other handlers.
BEGIN_MESSAGE_MAP(CKitOleIPFrameWnd, COleIPFrameWnd)
ON_WM_MENUCHAR()
ON_WM_ACTIVATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKitOleIPFrameWnd::OnIdleUpdateCmdUI)
ON_COMMAND(ID_CONTEXT_HELP, &CKitOleIPFrameWnd::OnContextHelp)
ON_REGISTERED_MESSAGE(g_nIPCreateToolbarMsg, &CKitOleIPFrameWnd::OnToolbarCreateNew)
ON_REGISTERED_MESSAGE(g_nIPDeleteToolbarMsg, &CKitOleIPFrameWnd::OnToolbarDelete)
ON_REGISTERED_MESSAGE(g_nToolbarContextMenuMsg, &CKitOleIPFrameWnd::OnToolbarContextMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CKitOleIPFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CKitOleIPFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_REBAR, &CKitOleIPFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CKitOleIPFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CKitOleIPFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CKitOleIPFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CKitOleIPFrameWnd::CKitOleIPFrameWnd() : m_Impl(this) {}

CKitOleIPFrameWnd::~CKitOleIPFrameWnd() {
  // A last guard against a dangling pointer if the object goes while still registered. Unlike
  // HandBackRegistration, it does not bring back the earlier frame.
  if (CurrentInPlaceFrame == this) CurrentInPlaceFrame = nullptr;
}

// ---- Bars ----

BOOL CKitOleIPFrameWnd::AddControlBar(CKitBaseControlBar* pBar, BOOL bTail) {
  return m_dockManager.AddControlBar(pBar, bTail);
}

BOOL CKitOleIPFrameWnd::InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CKitOleIPFrameWnd::RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                        BOOL bAutoHide, CKitBaseControlBar* pBarReplacement) {
  m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

void CKitOleIPFrameWnd::DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

CKitBaseControlBar* CKitOleIPFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                           CRuntimeClass* pRTCBarType) {
  return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CKitOleIPFrameWnd::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
  return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

CKitBaseControlBar* CKitOleIPFrameWnd::GetControlBar(UINT nID) { return m_dockManager.FindBarByID(nID, TRUE); }

void CKitOleIPFrameWnd::ShowControlBar(CKitBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (pBar != nullptr) pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CKitOleIPFrameWnd::OnShowControlBars(BOOL bShow) {
  BOOL bResult = m_dockManager.OnShowControlBars(bShow);
  AdjustDockingLayout();
  return bResult;
}

void CKitOleIPFrameWnd::AdjustDockingLayout(HDWP hdwp) { m_dockManager.AdjustDockingLayout(hdwp); }

BOOL CKitOleIPFrameWnd::OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }

// ---- Popup menus ----

BOOL CKitOleIPFrameWnd::ShowPopupMenu(CKitPopupMenu* pMenu) {
  // m_Impl can refuse the popup, and then neither the hook nor OnShowPopupMenu is asked. If the
  // hook answers yes, the result is TRUE without a call to OnShowPopupMenu.
  if (!m_Impl.OnShowPopupMenu(pMenu)) return FALSE;
  const KitFramePopupHooks& hooks = g_KitFramePopupHooks;
  if (pMenu != nullptr && hooks.pfnIsShadowReady != nullptr && hooks.pfnIsShadowReady(pMenu)) return TRUE;
  return OnShowPopupMenu(pMenu);
}

BOOL CKitOleIPFrameWnd::OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID) {
  m_Impl.FillCustomizePaneMenu(pMenu, uiToolbarID);
  return TRUE;
}

// The popup library has already let go of the closing popup as the active one.
void CKitOleIPFrameWnd::OnClosePopupMenu(CKitPopupMenu* /*pMenu*/) { m_dockManager.OnClosePopupMenu(); }

// ---- Creation, layout and the container ----

BOOL CKitOleIPFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // m_Impl gets the manager before the window exists, so messages sent during creation already
  // find it.
  m_Impl.SetDockManager(&m_dockManager);
  return COleIPFrameWnd::PreCreateWindow(cs);
}

BOOL CKitOleIPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                  CCreateContext* pContext) {
  // The resource ID and the preparation must come before the base call, which creates the window.
  m_Impl.m_nIDDefaultResource = nIDResource;
  m_Impl.OnBeforeLoadFrame();
  return COleIPFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

void CKitOleIPFrameWnd::RecalcDockingLayout(BOOL bNotify) {
  // This pass adjusts the bars and then recalculates. It is a virtual step so that a derived frame
  // can leave out the adjustment.
  AdjustDockingLayout();
  m_dockManager.RecalcLayout(bNotify);
}

void CKitOleIPFrameWnd::RecalcLayout(BOOL bNotify) {
  COleIPFrameWnd::RecalcLayout(bNotify);
  // Laying out the bars can ask for a layout again. Such a nested call runs the base layout above
  // and stops here, which keeps the two from calling each other without end.
  if (m_bInRecalcLayout) return;
  m_bInRecalcLayout = TRUE;
  RecalcDockingLayout(bNotify);
  // A print preview fills what the bars leave.
  CView* pView = GetActiveView();
  if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
    const CRect rect = m_dockManager.GetClientAreaBounds();
    // If the bars leave no room, the preview keeps its old place.
    if (!rect.IsRectEmpty())
      pView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_bInRecalcLayout = FALSE;
}

void CKitOleIPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  // The dock manager goes first. The states are read after its call and written back after the
  // base call, so only what the base class changes in them is undone. A null state skips both
  // steps.
  m_dockManager.SetPrintPreviewMode(bPreview, pState);
  // The dock manager keeps the bars' visibility itself; the class library's record of it is
  // left as it was.
  const DWORD dwStates = pState != nullptr ? pState->dwStates : 0;
  COleIPFrameWnd::OnSetPreviewMode(bPreview, pState);
  if (pState != nullptr) pState->dwStates = dwStates;
  RecalcLayout(TRUE);
}

BOOL CKitOleIPFrameWnd::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* /*pWndDoc*/) {
  // A frame that is already a wrapper is kept, so a second call does not wrap it again.
  if (pWndFrame == nullptr || pWndFrame->IsKindOf(RUNTIME_CLASS(CKitOleCntrFrameWnd))) return TRUE;
  // The container's main frame gets a wrapper of the library, with a dock manager for the
  // bars this frame places there.
  auto* pWrapper = new CKitOleCntrFrameWnd(this);
  // Detaching first keeps the window alive: deleting a frame object that still holds its handle
  // would destroy the container's window. The object passed in is gone when this method returns,
  // so it must come from the heap, and m_pMainFrame is what stands for the window afterwards.
  const HWND hWndFrame = pWndFrame->Detach();
  // Cleared before the delete, so that the member does not point to a dead object in between.
  if (m_pMainFrame == pWndFrame) m_pMainFrame = nullptr;
  delete pWndFrame;
  m_pMainFrame = pWrapper;
  pWrapper->Attach(hWndFrame);
  // The constructor called Create when the wrapper had no window yet; this call repeats it with
  // the handle attached.
  pWrapper->GetDockManager()->Create(pWrapper);
  return TRUE;
}

// ---- Activation and destruction ----

void CKitOleIPFrameWnd::HandBackRegistration() {
  // If another frame has registered itself since, its registration must stay as it is.
  if (CurrentInPlaceFrame != this) return;
  // The frame registered before this one is the current one again, if it still exists.
  CWnd* pLast = m_hwndLastTopLevelFrame != nullptr ? CWnd::FromHandlePermanent(m_hwndLastTopLevelFrame) : nullptr;
  // The earlier frame is kept as a handle, not a pointer, so it can be checked here. If A is
  // current when B becomes active, B stores A's handle; when B is deactivated, A is current again,
  // or nothing is if A's window has gone.
  const BOOL bFrame = pLast != nullptr && ::IsWindow(m_hwndLastTopLevelFrame) && pLast->IsKindOf(RUNTIME_CLASS(CFrameWnd));
  CurrentInPlaceFrame = bFrame ? static_cast<CFrameWnd*>(pLast) : nullptr;
}

void CKitOleIPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  COleIPFrameWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState != WA_INACTIVE) {
    if (nState == WA_CLICKACTIVE) UpdateWindow();
    // A repeated activation must not store anything, or the frame would remember itself as its own
    // predecessor.
    if (CurrentInPlaceFrame != this) {
      m_hwndLastTopLevelFrame = CurrentInPlaceFrame != nullptr ? CurrentInPlaceFrame->GetSafeHwnd() : nullptr;
      CurrentInPlaceFrame = this;
    }
    return;
  }
  // While toolbars are being customized the menu may stay active, if KeepsMenuWhileCustomizing
  // allows it. An open popup is closed below in either case.
  if (!(KeepsMenuWhileCustomizing() && IsIPCustomizing())) m_Impl.DeactivateMenu();
  CKitFrameMenuLink* pLink = m_Impl.GetMenuLink();
  if (pLink != nullptr && pLink->IsPopupOpen()) pLink->ClosePopup();
  HandBackRegistration();
}

void CKitOleIPFrameWnd::OnDestroy() {
  CKitFrameMenuLink* pLink = m_Impl.GetMenuLink();
  // The popup is closed while this frame's window and menus still exist.
  if (pLink != nullptr && pLink->IsPopupOpen()) pLink->ClosePopup();
  HandBackRegistration();
  m_Impl.DeactivateMenu();
  if (m_hAccelTable != nullptr) {
    ::DestroyAcceleratorTable(m_hAccelTable);
    // Cleared so that later cleanup cannot free the same table again.
    m_hAccelTable = nullptr;
    m_bOwnAccelTable = FALSE;
  }
  // Switched off before the children go, so that their destruction does not set off layouts of a
  // half-empty frame.
  m_dockManager.m_bEnableAdjustLayout = FALSE;
  // The handles are collected first because GW_HWNDNEXT cannot continue from a destroyed window.
  // Each is checked again before use, since destroying one child may take another with it or move
  // it to a different parent.
  CList<HWND, HWND> children;
  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    children.AddTail(hChild);
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
    HWND hChild = children.GetNext(pos);
    if (::IsWindow(hChild) && ::GetParent(hChild) == m_hWnd) ::DestroyWindow(hChild);
  }
  COleIPFrameWnd::OnDestroy();
}

void CKitOleIPFrameWnd::OnClose() {
  // m_Impl is told first, because the base call may destroy the window.
  m_Impl.OnCloseFrame();
  COleIPFrameWnd::OnClose();
}

LRESULT CKitOleIPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  COleIPFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
  m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
  // Only a wrapper has bars to update; a plain container frame is left alone.
  if (m_pMainFrame != nullptr && m_pMainFrame->IsKindOf(RUNTIME_CLASS(CKitOleCntrFrameWnd)))
    static_cast<CKitOleCntrFrameWnd*>(m_pMainFrame)->UpdateBarsCmdUI(wParam, lParam);
  return 0;
}

// ---- User-defined toolbars, the bars menu and bar toggles ----

LRESULT CKitOleIPFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam) {
  // The parameter is a pointer to text, so the request works only from within the same process,
  // although the message number is known to the whole session.
  return (LRESULT)m_Impl.CreateNewToolBar(reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CKitOleIPFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam) {
  return m_Impl.DeleteToolBar(reinterpret_cast<CKitControlBar*>(lParam));
}

// A right click on a bar of an in-place frame shows no menu of bars: the request is taken and
// answered with "nothing to show".
LRESULT CKitOleIPFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM) { return 0; }

BOOL CKitOleIPFrameWnd::OnBarCheck(UINT nID) { return m_Impl.ToggleBar(nID); }

void CKitOleIPFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) { m_Impl.UpdateBarMenu(pCmdUI); }

// ---- Keys, mouse and commands ----

BOOL CKitOleIPFrameWnd::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    // Non-client mouse messages already carry screen coordinates, so the point is passed on as it
    // is. The client messages further down have to be converted.
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
      if (m_Impl.ProcessMouseClick(pMsg->message, PointOf(pMsg->lParam), pMsg->hwnd)) return TRUE;
      break;
    case WM_KEYDOWN:
      // A key taken by PreTranslateKeyDown is not offered to ProcessKeyboard, but it still goes on
      // to the base class.
      if (!CKitFrameImpl::PreTranslateKeyDown(pMsg) && m_Impl.ProcessKeyboard((int)pMsg->wParam)) return TRUE;
      break;
    case WM_MOUSEMOVE: {
      CPoint pt = PointOf(pMsg->lParam);
      ::ClientToScreen(pMsg->hwnd, &pt);
      if (m_Impl.ProcessMouseMove(pt)) return TRUE;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
      CPoint pt = PointOf(pMsg->lParam);
      // A click at (5, 5) in a window whose client area starts at (100, 200) on the screen becomes
      // (105, 205).
      if (::IsWindow(pMsg->hwnd)) ::ClientToScreen(pMsg->hwnd, &pt);
      if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd)) return TRUE;
      // Handling the click may have destroyed the window it was meant for, for example a popup.
      // The message is then swallowed, as it has no receiver left.
      if (!::IsWindow(pMsg->hwnd)) return TRUE;
      break;
    }
    default:
      break;
  }
  return COleIPFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CKitOleIPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An accelerator has 1 in the high word and a menu choice has 0. With wParam 0x00018003 the
  // command is 0x8003. Its use is counted even if the key then does no more than close a popup.
  if (HIWORD(wParam) == 1) {
    const UINT nCmd = LOWORD(wParam);
    g_CmdUsageCount.CountUse(nCmd);
    // An accelerator pressed while a popup is open only closes it.
    if (m_Impl.ProcessKeyboard(VK_ESCAPE)) return TRUE;
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nCmd)) return TRUE;
  }
  // While customizing, commands do not reach the base class. User tools started by an accelerator
  // have been dealt with above and still run.
  if (IsIPCustomizing()) return FALSE;
  return COleIPFrameWnd::OnCommand(wParam, lParam);
}

BOOL CKitOleIPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (COleIPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The bars menu gets what normal routing left over. A non-null pHandlerInfo only asks who would
  // handle the command, so nothing may be carried out for it.
  return pHandlerInfo == nullptr && m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CKitOleIPFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu) {
  if (m_Impl.OnMenuChar(nChar)) return (LRESULT)0xFFFF0002u;  // executed: low word 2, high word 0xFFFF
  return COleIPFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

// ---- Help ----

void CKitOleIPFrameWnd::OnContextHelp() { m_Impl.OnContextHelp(m_bContextHelp); }

void CKitOleIPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  // The base class opens help only if m_Impl has not taken the request; HtmlHelp below follows the
  // same rule.
  if (!m_Impl.OnHelpRequest(dwData, m_bContextHelp)) COleIPFrameWnd::WinHelp(dwData, nCmd);
}

void CKitOleIPFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
  if (!m_Impl.OnHelpRequest(dwData, m_bContextHelp)) COleIPFrameWnd::HtmlHelp(dwData, nCmd);
}
