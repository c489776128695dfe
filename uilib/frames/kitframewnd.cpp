/*
 * A frame window that joins the class library's frame to a dock manager, which places the bars,
 * and to m_Impl, which handles the caption, menus, help and user toolbars. Many messages are
 * offered to m_Impl first and go to CFrameWnd when it declines. Layout runs in a fixed order: the
 * dock manager places the bars, then the pane or preview view gets the space they leave.
 * PreCreateWindow binds the dock manager, OnCreate registers the frame, and OnDestroy stops layout
 * before it takes the windows down.
 */
#include "uilib/frames/kitframewnd.h"

#include "platform/app/afxids.h"
#include "platform/app/view.h"
#include "platform/win/menu.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/frames/kitoleipframewnd.h"

// The run-time class made here is what OnSetPreviewMode tests with IsKindOf before it casts the
// top-level frame.
IMPLEMENT_DYNCREATE(CKitFrameWnd, CFrameWnd)

namespace {

// The system gives the same number to everyone who registers the same text, so senders need only
// the string. The number is known only at run time, which is why the message map uses
// ON_REGISTERED_MESSAGE with these variables.
UINT g_nCreateToolbarMsg = ::RegisterWindowMessage("KITTOOLBAR_CREATE");
UINT g_nDeleteToolbarMsg = ::RegisterWindowMessage("KITTOOLBAR_DELETE");
UINT g_nChangeVisualManagerMsg = ::RegisterWindowMessage("KITM_CHANGEVISUALMANAGER");

BOOL IsPreviewView(CView* pView) { return pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CPreviewView)); }

}  // namespace

// The handlers under ON_COMMAND_EX return a BOOL: FALSE lets the command travel on to other
// handlers. The three bar ids share one handler, which receives the id.
BEGIN_MESSAGE_MAP(CKitFrameWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_ACTIVATE()
ON_WM_MENUCHAR()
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
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKitFrameWnd::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, &CKitFrameWnd::OnDWMCompositionChanged)
ON_COMMAND(ID_CONTEXT_HELP, &CKitFrameWnd::OnContextHelp)
ON_REGISTERED_MESSAGE(g_nCreateToolbarMsg, &CKitFrameWnd::OnToolbarCreateNew)
ON_REGISTERED_MESSAGE(g_nDeleteToolbarMsg, &CKitFrameWnd::OnToolbarDelete)
ON_REGISTERED_MESSAGE(g_nChangeVisualManagerMsg, &CKitFrameWnd::OnChangeVisualManager)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CKitFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CKitFrameWnd::OnBarCheck)
ON_COMMAND_EX(ID_VIEW_REBAR, &CKitFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CKitFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CKitFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CKitFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CKitFrameWnd::CKitFrameWnd() : m_Impl(this) {}
CKitFrameWnd::~CKitFrameWnd() = default;

// ---- Docking ----

BOOL CKitFrameWnd::EnableDocking(DWORD dwDockStyle) { return m_dockManager.EnableDocking(dwDockStyle); }

void CKitFrameWnd::DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

BOOL CKitFrameWnd::DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf) {
  return m_dockManager.DockControlBarLeftOf(pBar, pLeftOf);
}

BOOL CKitFrameWnd::AddControlBar(CKitBaseControlBar* pBar, BOOL bTail) {
  return m_dockManager.AddControlBar(pBar, bTail);
}

BOOL CKitFrameWnd::InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CKitFrameWnd::RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                   BOOL bAutoHide, CKitBaseControlBar* pBarReplacement) {
  m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

// The search is left to the dock manager, so a bar it does not know is not looked for elsewhere in
// the frame.
CKitBaseControlBar* CKitFrameWnd::GetControlBar(UINT nID) { return m_dockManager.FindBarByID(nID, TRUE); }

CKitBaseControlBar* CKitFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                      CRuntimeClass* pRTCBarType) {
  return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CKitFrameWnd::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
  return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

// The bar shows itself; the dock manager is not called from here. A null bar is ignored.
void CKitFrameWnd::ShowControlBar(CKitBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (pBar != nullptr) pBar->ShowControlBar(bShow, bDelay, bActivate);
}

// The methods from here to DockToFrame wrap the frame's own docking methods above, so a change to
// one of those changes both ways in.
BOOL CKitFrameWnd::AddToFrameDockManager(CKitBaseControlBar* pBar) { return AddControlBar(pBar, TRUE); }

void CKitFrameWnd::RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                              BOOL bAutoHide, CKitBaseControlBar* pBarReplacement) {
  RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

BOOL CKitFrameWnd::IsPointNearFrameDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
  return IsPointNearDockBar(point, dwBarAlignment, bOuterEdge);
}

CKitBaseControlBar* CKitFrameWnd::FrameControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                           CRuntimeClass* pRTCBarType) {
  return ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CKitFrameWnd::InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  return InsertControlBar(pBar, pTarget, bAfter);
}

void CKitFrameWnd::DockToFrame(CKitBaseControlBar* pBar) { DockControlBar(pBar); }

// Only a CKitControlBar can be torn off. The cast gives null for another kind of bar and for a
// null argument, so both are answered FALSE.
BOOL CKitFrameWnd::AddTearOffToolbar(CKitBaseControlBar* pBar) {
  auto* pControlBar = dynamic_cast<CKitControlBar*>(pBar);
  if (pControlBar == nullptr) return FALSE;
  m_Impl.AddTearOffToolbar(pControlBar);
  return TRUE;
}

BOOL CKitFrameWnd::RemoveTearOffToolbar(CKitBaseControlBar* pBar) {
  auto* pControlBar = dynamic_cast<CKitControlBar*>(pBar);
  return pControlBar != nullptr && m_Impl.RemoveTearOffToolbar(pControlBar);
}

// ---- Layout ----

void CKitFrameWnd::AdjustDockingLayout(HDWP hdwp) {
  // While updates are locked neither the bars nor the pane move, which keeps the two in step;
  // whoever lifts the lock has to ask for a layout again.
  if (m_dockManager.m_bLockUpdate) return;
  // The bars go first, because AdjustClientArea reads the bounds that this call leaves for the
  // pane.
  m_dockManager.AdjustDockingLayout(hdwp);
  AdjustClientArea();
}

void CKitFrameWnd::AdjustClientArea() {
  CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
  if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr) return;
  // Bounds of (0, 50, 800, 600) with a border of 2 on each side give the pane (2, 52, 798, 598),
  // in the frame's client coordinates.
  CRect rect = m_dockManager.GetClientAreaBounds();
  rect.left += m_rectBorder.left;
  rect.top += m_rectBorder.top;
  rect.right -= m_rectBorder.right;
  rect.bottom -= m_rectBorder.bottom;
  // The pane may take room of its own (a splitter's border) before it is placed.
  pPane->CalcWindowRect(&rect, 0);
  // Bars and borders can need more room than a small frame has. A left edge of 300 with a right
  // edge of 250 becomes a width of 0 instead of -50.
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
  CRect rectOld;
  pPane->GetWindowRect(&rectOld);
  // GetWindowRect answers in screen coordinates; both rectangles must be in client coordinates for
  // the comparison below to mean anything.
  ScreenToClient(&rectOld);
  // The pane lies under the bars and does not draw over them.
  pPane->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  // An unmoved pane is not placed again, which spares a repaint. The style change stands before
  // this test so that it also reaches a pane that already has the right place.
  if (rectOld.EqualRect(&rect)) return;
  pPane->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void CKitFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
  // Placing windows can lead back here through their size messages, so a nested call returns at
  // once. A minimised frame has no client area to share out and is laid out when it is restored.
  if (m_bInRecalcLayout || IsIconic()) return;
  m_bInRecalcLayout = TRUE;
  if (IsPreviewView(GetActiveView())) {
    // The preview fills what the preview's own bars leave.
    m_dockManager.RecalcLayout();
    CView* pView = GetActiveView();
    // Read after the dock manager's layout, so the bounds already leave out the bars that stay
    // visible during the preview.
    const CRect rect = m_dockManager.GetClientAreaBounds();
    pView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    m_dockManager.RecalcLayout();
    AdjustClientArea();
  }
  m_bInRecalcLayout = FALSE;
}

BOOL CKitFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
  // The base class answers first, then its rectangle is replaced by the space left inside the
  // docked bars, which are laid out beforehand so that the answer is current.
  if (nBorderCmd == borderGet) {
    CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    m_dockManager.AdjustDockingLayout();
    if (lpRectBorder != nullptr) *lpRectBorder = m_dockManager.GetClientAreaBounds();
    return TRUE;
  }
  // borderSet lets the base class store the border that AdjustClientArea later takes off the pane.
  // Other commands, such as borderRequest, are granted without a change.
  if (nBorderCmd == borderSet) CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
  return TRUE;
}

BOOL CKitFrameWnd::OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }

BOOL CKitFrameWnd::OnShowControlBars(BOOL bShow) {
  BOOL bResult = m_dockManager.OnShowControlBars(bShow);
  // Showing or hiding the bars changes the room left for the pane, so the layout follows before
  // the result is returned.
  AdjustDockingLayout();
  return bResult;
}

// Documents here hold no embedded items of other programs, so no item is ever active in place.
CWnd* CKitFrameWnd::GetInPlaceActiveItem() { return nullptr; }

void CKitFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  // In full-screen mode the frame may grow beyond the monitor by its caption and borders.
  if (m_Impl.IsFullScreen()) m_Impl.GetFullScreen().OnGetMinMaxInfo(lpMMI);
  else if (!m_Impl.OnGetMinMaxInfo(lpMMI)) CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

// ---- The caption drawn by the look (the frame's implementation object decides) ----

void CKitFrameWnd::OnNcPaint() {
  if (!m_Impl.OnNcPaint()) CFrameWnd::OnNcPaint();
}

BOOL CKitFrameWnd::OnNcActivate(BOOL bActive) {
  // TRUE lets the change of activation go ahead; FALSE in answer to a deactivation would hold it
  // back, so a handled message must not return FALSE.
  if (m_Impl.OnNcActivate(bActive)) return TRUE;
  return CFrameWnd::OnNcActivate(bActive);
}

void CKitFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  if (!m_Impl.OnNcCalcSize(bCalcValidRects, lpncsp)) CFrameWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

LRESULT CKitFrameWnd::OnNcHitTest(CPoint point) {
  const UINT nHit = m_Impl.OnNcHitTest(point);
  // Zero from m_Impl means that it has no answer, and the system's own hit test then finds
  // borders, client area and the rest.
  return nHit != 0 ? (LRESULT)nHit : CFrameWnd::OnNcHitTest(point);
}

void CKitFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point) {
  // Tracking only watches the move; the base class gets the message in either case.
  m_Impl.OnNcMouseMove(nHitTest, point);
  CFrameWnd::OnNcMouseMove(nHitTest, point);
}

void CKitFrameWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // While a caption button is hot or pressed the move belongs to it, and the base class does not
  // see it.
  if (!m_Impl.OnMouseMove(point)) CFrameWnd::OnMouseMove(nFlags, point);
}

void CKitFrameWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_Impl.OnLButtonDown(point)) CFrameWnd::OnLButtonDown(nFlags, point);
}

void CKitFrameWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_Impl.OnLButtonUp(point)) CFrameWnd::OnLButtonUp(nFlags, point);
}

void CKitFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  // The base class goes first, since its default handling sends the size and move messages; the
  // region is then shaped for a frame that has its new place.
  CFrameWnd::OnWindowPosChanged(lpwndpos);
  m_Impl.UpdateFrameRegion(lpwndpos);
}

void CKitFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  CFrameWnd::OnActivateApp(bActive, dwThreadID);
  m_Impl.OnActivateApp(bActive);
}

// ---- Creation and closing ----

BOOL CKitFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The dock manager is bound before the stored placement is applied, which may ask it.
  m_dockManager.Create(this);
  m_Impl.SetDockManager(&m_dockManager);
  // The stored placement is applied to cs before the base class sees it, so the base class works
  // with the restored values.
  m_Impl.RestorePosition(cs);
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CKitFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Stored before the two calls below, so that m_Impl already has the id while the window is being
  // created.
  m_Impl.m_nIDDefaultResource = nIDResource;
  m_Impl.OnBeforeLoadFrame();
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // Reached only when the window exists; a failed load leaves the second half of the setup undone.
  m_Impl.OnLoadFrame();
  return TRUE;
}

int CKitFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Must be noted before OnChangeVisualManager, which may remove WS_BORDER. Without this record a
  // later look could not tell whether the border has to come back.
  m_Impl.m_bHasBorder = (lpCreateStruct->style & WS_BORDER) != 0;
  CKitFrameImpl::AddFrame(this);
  m_Impl.OnChangeVisualManager();
  return 0;
}

void CKitFrameWnd::OnClose() {
  if (m_pPrintPreviewFrame != nullptr) {
    // Another frame shows print preview on behalf of this one: closing ends that preview only.
    CFrameWnd* pPreviewFrame = m_pPrintPreviewFrame;
    // Cleared before the message is sent, because SendMessage runs the whole close at once and may
    // come back to this frame.
    m_pPrintPreviewFrame = nullptr;
    // The preview frame may have been destroyed in the meantime; then the stale pointer is simply
    // dropped and this close request ends here.
    if (::IsWindow(pPreviewFrame->GetSafeHwnd())) pPreviewFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    return;
  }
  // m_Impl goes first: CFrameWnd::OnClose may destroy the window, and the frame object with it.
  m_Impl.OnCloseFrame();
  CFrameWnd::OnClose();
}

void CKitFrameWnd::OnDestroy() {
  // Keeps bars from being laid out again while they are taken down one by one. OnSetPreviewMode
  // reads the same flag to tell that the frame is going away.
  m_dockManager.m_bEnableAdjustLayout = FALSE;
  // Every child window goes before the frame: bars, the view and floating frames.
  CList<HWND, HWND> children;
  // The handles are collected first, because destroying a window breaks the sibling chain that
  // GetWindow follows.
  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    children.AddTail(hChild);
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
    HWND hChild = children.GetNext(pos);
    // Destroying one child may have destroyed or moved another on the list, so each handle is
    // checked again.
    if (::IsWindow(hChild) && ::GetParent(hChild) == m_hWnd) ::DestroyWindow(hChild);
  }
  // Floating frames are owned windows, not children.
  const CObList& miniFrames = m_dockManager.GetMiniFrames();
  // Copied for the same reason as the children: the dock manager's own list may change as its
  // floating frames go.
  CList<HWND, HWND> floating;
  for (POSITION pos = miniFrames.GetHeadPosition(); pos != nullptr;)
    floating.AddTail(static_cast<CWnd*>(miniFrames.GetNext(pos))->GetSafeHwnd());
  for (POSITION pos = floating.GetHeadPosition(); pos != nullptr;) {
    HWND h = floating.GetNext(pos);
    if (::IsWindow(h)) ::DestroyWindow(h);
  }
  // Undoes the AddFrame call in OnCreate while the window handle is still valid.
  CKitFrameImpl::RemoveFrame(this);
  CFrameWnd::OnDestroy();
}

void CKitFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  // The top-level frame (the current in-place frame while one is active) hears which frame
  // shows the preview for it, so that closing it ends the preview instead of the program.
  CFrameWnd* pTop =
      CKitOleIPFrameWnd::CurrentInPlaceFrame != nullptr ? CKitOleIPFrameWnd::CurrentInPlaceFrame : GetTopLevelFrame();
  // For a frame that is itself top-level, pTop is this frame. The type test is needed because the
  // cast below is unchecked.
  if (pTop != nullptr && pTop->IsKindOf(RUNTIME_CLASS(CKitFrameWnd)))
    static_cast<CKitFrameWnd*>(pTop)->m_pPrintPreviewFrame = bPreview ? this : nullptr;
  // A preview ended while the frame is being destroyed has no bars left to show again.
  const BOOL bAlive = m_dockManager.m_bEnableAdjustLayout;
  // The dock manager switches the bars before the base class changes mode, and the layout comes
  // last, when GetActiveView already tells which of the two views is in front.
  if (bAlive) m_dockManager.SetPrintPreviewMode(bPreview, pState);
  CFrameWnd::OnSetPreviewMode(bPreview, pState);
  if (bAlive) RecalcLayout();
}

void CKitFrameWnd::OnSize(UINT nType, int cx, int cy) {
  m_bIsMinimized = nType == SIZE_MINIMIZED;
  m_dockManager.OnActivateFrame(!m_bIsMinimized);
  // Minimising, maximising and leaving the maximised state take this path; plain resizing takes
  // the one below.
  if (m_bIsMinimized || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximising and restoring from maximised lay the frame out at once.
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized)) RecalcLayout();
    // Maximising sets this to TRUE. The next SIZE_RESTORED therefore still comes through here, is
    // laid out by RecalcLayout and sets it to FALSE, so the resize after that takes the lower
    // path.
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
    return;
  }
  // The class library's layout is held back; the dock manager lays the frame out after it.
  m_dockManager.m_bSizeFrame = TRUE;
  CFrameWnd::OnSize(nType, cx, cy);
  m_dockManager.m_bSizeFrame = FALSE;
  AdjustDockingLayout();
}

void CKitFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
  CFrameWnd::OnSizing(fwSide, pRect);
  // Laying out on every step of the drag keeps the bars and the pane moving with the border.
  AdjustDockingLayout();
}

void CKitFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) m_Impl.DeactivateMenu();
  // A frame activated by a click paints now rather than waiting for its queued paint message, so
  // it is up to date before the click is handled.
  if (nState == WA_CLICKACTIVE) UpdateWindow();
}

LRESULT CKitFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
  // Floating frames are owned windows, which a walk over the frame's children does not reach, so
  // the dock manager passes the update on to them.
  m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
  return 0;
}

LRESULT CKitFrameWnd::OnChangeVisualManager(WPARAM, LPARAM) {
  // The same routine runs at creation, so a look chosen later brings the style, region and buttons
  // to the same state.
  m_Impl.OnChangeVisualManager();
  return 0;
}

LRESULT CKitFrameWnd::OnDWMCompositionChanged(WPARAM, LPARAM) {
  m_Impl.OnDWMCompositionChanged();
  return 0;
}

void CKitFrameWnd::OnContextHelp() { m_Impl.OnContextHelp(m_bContextHelp); }

void CKitFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  // A TRUE answer means the request was dealt with and no help file is opened; HtmlHelp below
  // follows the same rule.
  if (!m_Impl.OnHelpRequest(dwData, m_bContextHelp)) CFrameWnd::WinHelp(dwData, nCmd);
}

void CKitFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd) {
  if (!m_Impl.OnHelpRequest(dwData, m_bContextHelp)) CFrameWnd::HtmlHelp(dwData, nCmd);
}

// ---- User-defined toolbars and bar toggles ----

LRESULT CKitFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam) {
  // lParam carries a pointer, so the sender must be in this process and keep the text alive until
  // the call returns. The result of CreateNewToolBar goes back as the message result.
  return (LRESULT)m_Impl.CreateNewToolBar(reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CKitFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam) {
  return m_Impl.DeleteToolBar(reinterpret_cast<CKitControlBar*>(lParam));
}

BOOL CKitFrameWnd::OnBarCheck(UINT nID) { return m_Impl.ToggleBar(nID); }

void CKitFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) { m_Impl.UpdateBarMenu(pCmdUI); }

// ---- Keys, mouse and menus ----

BOOL CKitFrameWnd::PreTranslateMessage(MSG* pMsg) {
  switch (m_Impl.PreTranslateFrameMessage(pMsg, TRUE)) {
    case CKitFrameImpl::kTaken: return TRUE;
    // FALSE without asking the base class keeps the message away from its accelerator table, yet
    // the message is still dispatched to its window.
    case CKitFrameImpl::kNoAccelerator: return FALSE;
    default: break;
  }
  return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CKitFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A high word of 1 marks a command that came from an accelerator; menu commands carry 0 there
  // and controls carry their notification code.
  if (HIWORD(wParam) == 1) {
    const UINT nCmd = LOWORD(wParam);
    // Counted before the test for an open popup, so a key press that merely closes one is counted
    // as well.
    g_CmdUsageCount.CountUse(nCmd);
    // An accelerator pressed while a popup is open only closes it, and does nothing while the
    // frame is minimised.
    if (m_Impl.ProcessKeyboard(VK_ESCAPE)) return TRUE;
    // User tools are tried before normal routing, so a tool's command id does not need a handler
    // in the message map.
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nCmd)) return TRUE;
  }
  // While the toolbars are being customised, a click on a command must not run it. A missing hook
  // counts as not customising.
  if (g_KitUserToolbarHooks.pfnIsCustomizeMode != nullptr && g_KitUserToolbarHooks.pfnIsCustomizeMode()) return FALSE;
  return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CKitFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The bars are asked after the normal route has declined. A non-null pHandlerInfo means the
  // caller is only looking for a handler, and the bars are left out of that search.
  return pHandlerInfo == nullptr && m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CKitFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu) {
  if (m_Impl.OnMenuChar(nChar)) return (LRESULT)0xFFFF0002u;  // executed: low word 2, high word 0xFFFF
  return CFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

// ---- Popup menus ----

BOOL CKitFrameWnd::ShowPopupMenu(CKitPopupMenu* pMenu) {
  // m_Impl can refuse the popup, and then neither the hook nor OnShowPopupMenu hears of it.
  if (!m_Impl.OnShowPopupMenu(pMenu)) return FALSE;
  const KitFramePopupHooks& hooks = g_KitFramePopupHooks;
  // A popup whose shadow is ready is accepted here without another call to OnShowPopupMenu.
  if (pMenu != nullptr && hooks.pfnIsShadowReady != nullptr && hooks.pfnIsShadowReady(pMenu)) return TRUE;
  return OnShowPopupMenu(pMenu);
}

BOOL CKitFrameWnd::OnShowCustomizePane(CKitPopupMenu* pMenu, UINT uiToolbarID) {
  m_Impl.FillCustomizePaneMenu(pMenu, uiToolbarID);
  return TRUE;
}

// The popup library has already let go of the closing popup as the active one.
void CKitFrameWnd::OnClosePopupMenu(CKitPopupMenu* /*pMenu*/) { m_dockManager.OnClosePopupMenu(); }
