#include "platform/app/frame.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/core/strings_table.h"
#include "platform/app/ctrlbar.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/win/oledrag.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {
std::set<const CFrameWnd*>& LiveFrames() {
  static std::set<const CFrameWnd*> frames;
  return frames;
}
}  // namespace

bool AfxIsFrameAlive(const CFrameWnd* pFrame) { return LiveFrames().count(pFrame) != 0; }

// ---- CFrameWnd ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_ERASEBKGND()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_WM_ENTERIDLE()
  ON_WM_QUERYENDSESSION()
  ON_WM_DROPFILES()
  ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
  ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CFrameWnd::OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_REBAR, &CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CFrameWnd::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() { LiveFrames().insert(this); }

CFrameWnd::~CFrameWnd() {
  LiveFrames().erase(this);
  delete[] m_phWndDisable;
  // Bars whose objects outlive the frame must not point at it.
  POSITION pos = m_listControlBars.GetHeadPosition();
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (pBar->m_pDockSite == this) pBar->m_pDockSite = nullptr;
  }
}

void CFrameWnd::PostNcDestroy() { delete this; }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
    cs.lpszClass = AFX_WNDFRAMEORVIEW;
  }
  // Single-document frames put the document first: "文档1 - TAVERIX".
  if ((cs.style & FWS_ADDTOTITLE) && !(cs.style & WS_CHILD)) cs.style |= FWS_PREFIXTITLE;
  return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU hMenu = nullptr;
  if (lpszMenuName) {
    hMenu = ::LoadMenuA(nullptr, lpszMenuName);
    if (!hMenu) return FALSE;
  }
  m_strTitle = lpszWindowName;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
  if (rect.left != CW_USEDEFAULT) {
    x = rect.left;
    y = rect.top;
    cx = rect.right - rect.left;
    cy = rect.bottom - rect.top;
  }
  // The object may be gone after a failed creation (frames delete themselves).
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, (LPVOID)pContext)) {
    if (hMenu && ::IsMenu(hMenu)) ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

namespace {

// A frame's title: the first line of the string resource of its id (empty when there is none).
CString FrameTitle(UINT nIDResource) {
  CString title;
  if (LPCSTR s = AfxLookupString(nIDResource)) {
    title = s;
    int nl = title.Find('\n');
    if (nl >= 0) title = title.Left(nl);
  }
  return title;
}

}  // namespace

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString title = FrameTitle(nIDResource);
  // A class with the program's icon of this id (the standard frame class otherwise).
  LPCSTR lpszClass = nullptr;
  HICON hIcon = ::LoadIconA(nullptr, MAKEINTRESOURCE(nIDResource));
  if (hIcon) {
    lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1),
                                    hIcon);
  }
  HMENU hMenu = ::LoadMenuA(nullptr, MAKEINTRESOURCE(nIDResource));
  m_strTitle = title;
  if (!CreateEx(0, lpszClass, title, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, (LPVOID)pContext)) {
    if (hMenu && ::IsMenu(hMenu)) ::DestroyMenu(hMenu);
    return FALSE;
  }
  m_hMenuDefault = ::GetMenu(m_hWnd);
  if (!m_hAccelTable) {
    m_hAccelTable = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(nIDResource));
    m_bOwnAccelTable = m_hAccelTable != nullptr;
  }
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (!OnCreateClient(lpcs, pContext)) return -1;
  m_nIdleFlags |= idleTitle;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  (void)lpcs;
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  CWnd* pView = pObject && pObject->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(pObject) : nullptr;
  if (!pView) {
    delete pObject;
    return nullptr;
  }
  // A failed Create deletes the view itself (PostNcDestroy).
  if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  return pView;
}

void CFrameWnd::OnDestroy() {
  // The views go with the window; forget the active one first.
  if (m_pViewActive) {
    CView* pView = m_pViewActive;
    m_pViewActive = nullptr;
    (void)pView;
  }
  if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault && ::IsMenu(m_hMenuDefault)) {
    // The default menu is the frame's own and not on the window: destroy it with the frame.
    ::DestroyMenu(m_hMenuDefault);
  }
  m_hMenuDefault = nullptr;
  if (m_bOwnAccelTable && m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
  if (m_bOwnAccelTable) m_hAccelTable = nullptr;
  m_bOwnAccelTable = FALSE;
  CWnd::OnDestroy();
}

// ---- Views and documents --------------------------------------------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  m_pViewActive = nullptr;
  if (pViewOld && bNotify) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  if (m_pViewActive) return;  // the old view made another one active meanwhile
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* pView = nullptr;
  if (!GetActiveView()) {
    CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
      pView = static_cast<CView*>(pWnd);
      SetActiveView(pView, FALSE);
    }
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (pView) pView->OnActivateFrame(WA_INACTIVE, this);
    ActivateFrame(-1);
    if (pView && ::IsWindow(pView->m_hWnd)) pView->OnActivateView(TRUE, pView, pView);
  }
  if (pDoc) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) {
    ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD)) ::SetForegroundWindow(m_hWnd);
    BringWindowToTop();
  }
}

// ---- Title and menu ----------------------------------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* pDoc = GetActiveDocument();
  if (bAddToTitle && pDoc)
    UpdateFrameTitleForDocument(pDoc->GetTitle());
  else
    UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
  CString title;
  if (GetStyle() & FWS_ADDTOTITLE) {
    CString doc;
    if (lpszDocName && *lpszDocName) {
      doc = lpszDocName;
      if (m_nWindow > 0) {
        CString n;
        n.Format(":%d", m_nWindow);
        doc += n;
      }
    }
    if (doc.IsEmpty())
      title = m_strTitle;
    else if (m_strTitle.IsEmpty())
      title = doc;
    else if (GetStyle() & FWS_PREFIXTITLE)
      title = doc + " - " + m_strTitle;
    else
      title = m_strTitle + " - " + doc;
  } else {
    title = m_strTitle;
  }
  UpdateFrameTitleFromTitle(title);
}

void CFrameWnd::UpdateFrameTitleFromTitle(LPCSTR lpszTitle) {
  CString old;
  GetWindowText(old);
  if (old != lpszTitle) SetWindowText(lpszTitle);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (!hMenuAlt) {
    if (CDocument* pDoc = GetActiveDocument()) {
      if (CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pDoc->GetDocTemplate()))
        hMenuAlt = pTemplate->m_hMenuShared;
    }
  }
  if (!hMenuAlt) hMenuAlt = m_hMenuDefault;
  if (hMenuAlt && ::GetMenu(m_hWnd) != hMenuAlt && !(GetStyle() & WS_CHILD)) ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
  m_hMenuAlt = hMenuAlt;
  m_nIdleFlags |= idleMenu;
}

HACCEL CFrameWnd::GetDefaultAccelerator() {
  HACCEL hAccel = m_hAccelTable;
  if (!hAccel) {
    if (CDocument* pDoc = GetActiveDocument()) {
      if (CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pDoc->GetDocTemplate()))
        hAccel = pTemplate->m_hAccelTable;
    }
  }
  return hAccel;
}

// ---- Layout and control bars ---------------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL bNotify) {
  (void)bNotify;
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  // Bars with a delayed show or hide take their new state now.
  POSITION pos = m_listControlBars.GetHeadPosition();
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (pBar->m_nStateFlags & (CControlBar::delayHide | CControlBar::delayShow)) pBar->RecalcDelayShow(nullptr);
  }
  RECT border = m_rectBorder;
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &border);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
  CRect border, request;
  switch (nBorderCmd) {
    case borderGet: {
      CRect rect;
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect);
      *lpRectBorder = rect;
      return TRUE;
    }
    case borderRequest: {
      if (!lpRectBorder) return TRUE;
      CRect rect;
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect);
      // The requested widths must leave room.
      return lpRectBorder->left + lpRectBorder->right <= rect.Width() &&
             lpRectBorder->top + lpRectBorder->bottom <= rect.Height();
    }
    case borderSet:
      if (lpRectBorder)
        m_rectBorder = *lpRectBorder;
      else
        m_rectBorder.SetRectEmpty();
      RecalcLayout(FALSE);
      return TRUE;
    default: return FALSE;
  }
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  if (pBar && !m_listControlBars.Find(pBar)) m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  if (POSITION pos = m_listControlBars.Find(pBar)) m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  if (nID == 0) return nullptr;
  POSITION pos = m_listControlBars.GetHeadPosition();
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (pBar->m_hWnd && (UINT)::GetDlgCtrlID(pBar->m_hWnd) == nID) return pBar;
  }
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar) return;
  if (bDelay) {
    pBar->DelayShow(bShow);
    DelayRecalcLayout();
  } else {
    pBar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
  }
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  (void)lpRect;
  if (!pBar) return;
  DWORD align = 0;
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: align = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: align = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: align = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: align = CBRS_ALIGN_RIGHT; break;
    default: {
      // The first edge both the bar and the frame allow: top, bottom, left, right.
      DWORD allowed = pBar->m_dwDockStyle & (m_dwDockStyle ? m_dwDockStyle : CBRS_ALIGN_ANY);
      static const DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
      for (DWORD a : order)
        if (allowed & a) {
          align = a;
          break;
        }
      if (!align) align = pBar->m_dwStyle & CBRS_ALIGN_ANY;
    }
  }
  if (!align) return;
  pBar->SetBarStyle((pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | align);
  if (pBar->GetParent() != this) pBar->SetParent(this);
  pBar->m_pDockSite = this;
  AddControlBar(pBar);
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  // Floating is kept simple: the bar stays in the frame and takes the given edge.
  (void)point;
  DockControlBar(pBar, (dwStyle & CBRS_ALIGN_BOTTOM)  ? AFX_IDW_DOCKBAR_BOTTOM
                       : (dwStyle & CBRS_ALIGN_LEFT)  ? AFX_IDW_DOCKBAR_LEFT
                       : (dwStyle & CBRS_ALIGN_RIGHT) ? AFX_IDW_DOCKBAR_RIGHT
                                                      : AFX_IDW_DOCKBAR_TOP);
}

void CFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  POSITION pos = m_listControlBars.GetHeadPosition();
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(const_cast<CPtrList&>(m_listControlBars).GetNext(pos));
    if (!pBar->m_hWnd || pBar->IsDockBar()) continue;
    UINT nID = (UINT)::GetDlgCtrlID(pBar->m_hWnd);
    if (nID == 0) continue;  // bars without an id cannot be found again
    CControlBarInfo* pInfo = new CControlBarInfo;
    pInfo->m_nBarID = nID;
    pInfo->m_bVisible = pBar->IsVisible();
    pInfo->m_bFloating = pBar->IsFloating();
    pInfo->m_bHorz = (pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    pInfo->m_uMRUDockID = (pBar->m_dwStyle & CBRS_ALIGN_TOP)      ? AFX_IDW_DOCKBAR_TOP
                          : (pBar->m_dwStyle & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
                          : (pBar->m_dwStyle & CBRS_ALIGN_LEFT)   ? AFX_IDW_DOCKBAR_LEFT
                          : (pBar->m_dwStyle & CBRS_ALIGN_RIGHT)  ? AFX_IDW_DOCKBAR_RIGHT
                                                                  : 0;
    CRect rect;
    pBar->GetWindowRect(&rect);
    const_cast<CFrameWnd*>(this)->ScreenToClient(&rect);
    pInfo->m_pointPos = rect.TopLeft();
    pInfo->m_rectMRUDockPos = rect;
    pInfo->m_dwMRUFloatStyle = pBar->m_dwStyle;
    state.m_arrBarInfo.Add(pInfo);
  }
}

void CFrameWnd::SetDockState(const CDockState& state) {
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
    CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
    CControlBar* pBar = GetControlBar(pInfo->m_nBarID);
    pInfo->m_pBar = pBar;
    if (!pBar) continue;  // bars saved then but not made now are skipped
    if (pInfo->m_uMRUDockID) DockControlBar(pBar, pInfo->m_uMRUDockID);
    pBar->ShowWindow(pInfo->m_bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
  CDockState state;
  state.LoadState(lpszProfileName);
  SetDockState(state);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* pBar = GetControlBar(nID);
  if (!pBar) return FALSE;
  ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
  if (pBar) {
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
    return;
  }
  pCmdUI->ContinueRouting();
}

void CFrameWnd::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pRecentFileList) {
    pCmdUI->Enable(FALSE);
    return;
  }
  app->m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  UINT vk = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
  pCmdUI->Enable(::GetKeyState((int)vk) & 1);
}

// ---- Status text --------------------------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() {
  if (CWnd* pBar = GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE)) return pBar;
  CFrameWnd* pTop = GetTopLevelFrame();
  if (pTop && pTop != this) return pTop->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
  return nullptr;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  rMessage.Empty();
  LPCSTR s = AfxLookupString(nID);
  if (!s) return;
  rMessage = s;
  int nl = rMessage.Find('\n');
  if (nl >= 0) rMessage = rMessage.Left(nl);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID, 0); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  UINT nIDLast = m_nIDLastMessage;
  CWnd* pBar = GetMessageBar();
  if (pBar) {
    CString message;
    LPCSTR lpsz = nullptr;
    if (lParam) {
      lpsz = (LPCSTR)lParam;
    } else if (wParam) {
      GetMessageString((UINT)wParam, message);
      lpsz = message;
    }
    pBar->SetWindowText(lpsz ? lpsz : "");
    if (CFrameWnd* pOwner = pBar->GetParentFrame()) {
      pOwner->m_nIDLastMessage = (UINT)wParam;
      pOwner->m_nIDTracking = (UINT)wParam;
    }
  }
  m_nIDLastMessage = (UINT)wParam;
  m_nIDTracking = (UINT)wParam;
  return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
  if (m_nFlags & WF_NOPOPMSG) return 0;
  return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  (void)hSysMenu;
  if (nFlags == 0xFFFF) {
    // The menu closed: back to the idle prompt.
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return;
  }
  if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK)))
    m_nIDTracking = 0;
  else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
    m_nIDTracking = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);
  else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
    m_nIDTracking = AFX_IDS_MDICHILD;
  else
    m_nIDTracking = nItemID;
  if (m_nIDTracking != m_nIDLastMessage) SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho) {
  (void)pWho;
  if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage) return;
  SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  (void)lParam;
  UINT flags = m_nIdleFlags;
  m_nIdleFlags = 0;
  if (flags & idleMenu) OnUpdateFrameMenu(m_hMenuAlt);
  if (flags & idleTitle) OnUpdateFrameTitle(TRUE);
  if (flags & idleLayout) RecalcLayout((flags & idleNotify) != 0);
  // The active document's idle time.
  if (CDocument* pDoc = GetActiveDocument()) pDoc->OnIdle();
  return 0;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu) {
  (void)nIndex;
  if (bSysMenu || !pMenu) return;
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_nIndexMax = pMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
    if (state.m_nID == 0) continue;  // separator
    if (state.m_nID == (UINT)-1) {
      // A popup item takes the state of its submenu's first command (never auto-disabled).
      state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
      if (!state.m_pSubMenu) continue;
      state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == (UINT)-1) continue;
      state.DoUpdate(this, FALSE);
    } else {
      state.m_pSubMenu = nullptr;
      state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
    // Handlers may have added or removed items (the recent-file list does).
    UINT nCount = pMenu->GetMenuItemCount();
    if (nCount < state.m_nIndexMax) {
      state.m_nIndex -= (state.m_nIndexMax - nCount);
      while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID) state.m_nIndex++;
    }
    state.m_nIndexMax = nCount;
  }
}

// ---- Activation, focus, painting -------------------------------------------------------------------------------

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  (void)pOldWnd;
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  CView* pView = GetActiveView();
  if (!pView) {
    if (CFrameWnd* pActive = GetActiveFrame(); pActive && pActive != this) pView = pActive->GetActiveView();
  }
  if (pView) {
    CFrameWnd* pFrame = pView->GetParentFrame();
    pView->OnActivateFrame(nState, pFrame ? pFrame : this);
    if (nState != WA_INACTIVE && !bMinimized) pView->OnActivateView(TRUE, pView, pView);
  }
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // A view covering the client area paints it; erasing first would only flicker.
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd) && m_pViewActive->IsWindowVisible()) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

BOOL CFrameWnd::OnQueryEndSession() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) return app->SaveAllModified();
  return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding) {
  CWinApp* app = AfxGetApp();
  if (bEnding && app && app->m_pMainWnd == this) app->CloseAllDocuments(TRUE);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
  // Files dropped on the frame are opened; the drop handle is freed by the default step.
  UINT n = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
  CWinApp* app = AfxGetApp();
  for (UINT i = 0; i < n && app; i++) {
    char path[MAX_PATH] = {};
    if (::DragQueryFileA(hDropInfo, i, path, MAX_PATH)) app->OpenDocumentFile(path);
  }
  ::DragFinish(hDropInfo);
}

// ---- Closing -------------------------------------------------------------------------------------------------

void CFrameWnd::OnClose() {
  if (m_lpfnCloseProc) {
    // A print preview in this frame: closing ends the preview only.
    m_lpfnCloseProc(this);
    return;
  }
  CDocument* pDoc = GetActiveDocument();
  if (pDoc && !pDoc->CanCloseFrame(this)) return;
  CWinApp* app = AfxGetApp();
  HWND hWnd = m_hWnd;
  if (app && app->m_pMainWnd == this) {
    if (!pDoc && !app->SaveAllModified()) return;
    app->CloseAllDocuments(FALSE);
    // Closing the documents of a single-document program may have closed this frame too.
    if (!::IsWindow(hWnd) || app->m_pMainWnd == nullptr) return;
  }
  if (pDoc && pDoc->m_bAutoDelete) {
    BOOL bOtherFrame = FALSE;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
      CView* pView = pDoc->GetNextView(pos);
      if (pView->GetParentFrame() != this) {
        bOtherFrame = TRUE;
        break;
      }
    }
    if (!bOtherFrame) {
      pDoc->OnCloseDocument();  // destroys this frame
      return;
    }
    pDoc->PreCloseFrame(this);
  }
  if (::IsWindow(hWnd)) DestroyWindow();
}

// ---- Modal state -------------------------------------------------------------------------------------------------

namespace {
struct EnumDisableData {
  HWND self;
  std::vector<HWND> disabled;
};
BOOL CALLBACK DisableOthers(HWND hWnd, LPARAM lParam) {
  auto* d = reinterpret_cast<EnumDisableData*>(lParam);
  if (hWnd != d->self && ::IsWindowEnabled(hWnd) && ::IsWindowVisible(hWnd) &&
      ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetWindowThreadProcessId(d->self, nullptr)) {
    ::EnableWindow(hWnd, FALSE);
    d->disabled.push_back(hWnd);
  }
  return TRUE;
}
}  // namespace

void CFrameWnd::BeginModalState() {
  if (m_cModalStack++ > 0) return;
  EnumDisableData data{m_hWnd, {}};
  ::EnumWindows(DisableOthers, (LPARAM)&data);
  delete[] m_phWndDisable;
  m_phWndDisable = new HWND[data.disabled.size() + 1];
  for (size_t i = 0; i < data.disabled.size(); i++) m_phWndDisable[i] = data.disabled[i];
  m_phWndDisable[data.disabled.size()] = nullptr;
}

void CFrameWnd::EndModalState() {
  if (m_cModalStack == 0 || --m_cModalStack > 0) return;
  if (m_phWndDisable) {
    for (HWND* p = m_phWndDisable; *p; p++)
      if (::IsWindow(*p)) ::EnableWindow(*p, TRUE);
    delete[] m_phWndDisable;
    m_phWndDisable = nullptr;
  }
}

// ---- Print preview -----------------------------------------------------------------------------------------------

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  if (!pState) return;
  if (bPreview) {
    m_bInPreview = TRUE;
    // Hide the bars (remembering which were shown) and the menu.
    pState->dwStates = 0;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
      CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
      UINT nID = pBar->m_hWnd ? (UINT)::GetDlgCtrlID(pBar->m_hWnd) : 0;
      if (nID < AFX_IDW_CONTROLBAR_FIRST || nID > AFX_IDW_CONTROLBAR_FIRST + 31 || nID == AFX_IDW_PREVIEW_BAR) continue;
      if (pBar->IsVisible()) {
        pState->dwStates |= AFX_CONTROLBAR_MASK(nID);
        pBar->ShowWindow(SW_HIDE);
      }
    }
    if (!(GetStyle() & WS_CHILD)) {
      pState->hMenu = ::GetMenu(m_hWnd);
      if (pState->hMenu) ::SetMenu(m_hWnd, nullptr);
    }
    pState->hAccelTable = m_hAccelTable;
    m_hAccelTable = nullptr;
    // The main pane steps aside for the preview view.
    if (CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)) {
      pState->nIDMainPane = AFX_IDW_PANE_FIRST;
      pPane->ShowWindow(SW_HIDE);
      pPane->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
    }
    m_lpfnCloseProc = pState->lpfnCloseProc;
  } else {
    m_bInPreview = FALSE;
    m_lpfnCloseProc = nullptr;
    if (CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_SAVE, TRUE)) {
      pPane->SetDlgCtrlID((int)pState->nIDMainPane);
      pPane->ShowWindow(SW_SHOW);
    }
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
      CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
      UINT nID = pBar->m_hWnd ? (UINT)::GetDlgCtrlID(pBar->m_hWnd) : 0;
      if (nID >= AFX_IDW_CONTROLBAR_FIRST && nID <= AFX_IDW_CONTROLBAR_FIRST + 31 &&
          (pState->dwStates & AFX_CONTROLBAR_MASK(nID)))
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (pState->hMenu && !(GetStyle() & WS_CHILD)) ::SetMenu(m_hWnd, pState->hMenu);
    m_hAccelTable = pState->hAccelTable;
  }
  RecalcLayout();
}

// ---- Routing -----------------------------------------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CView* pView = GetActiveView();
  if (pView && ::IsWindow(pView->m_hWnd) && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // A frame inside another frame (an MDI child) leaves the rest to the outer frame, which
  // asked it first; the outermost frame ends with the application.
  if (GetParentFrame() == nullptr) {
    CWinApp* app = AfxGetApp();
    if (app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A command from a menu or accelerator ends help mode and clears the tracked prompt.
  if (lParam == 0 && HIWORD(wParam) <= 1) m_nIDTracking = 0;
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::TranslateFrameAccelerator(MSG* pMsg) {
  HACCEL hAccel = GetDefaultAccelerator();
  return hAccel && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // Accelerators belong to the top-level frame (an MDI child's go through its MDI frame).
    if (!(GetStyle() & WS_CHILD) && TranslateFrameAccelerator(pMsg)) return TRUE;
  }
  return FALSE;
}

// ===================================================================================================================
// The MDI client window
// ===================================================================================================================

namespace {

struct MdiClient {
  HWND hwnd = nullptr;
  HWND frame = nullptr;
  HMENU hWindowMenu = nullptr;
  UINT idFirstChild = AFX_IDM_FIRST_MDICHILD;
  std::vector<HWND> children;  // creation order: the Window menu numbers them in this order
  HWND active = nullptr;
  bool maximized = false;   // the active child is maximised
  HMENU hMergedMenu = nullptr;  // the frame menu holding the maximised child's buttons
  HMENU hListMenu = nullptr;    // the menu holding the child list
  bool listSeparator = false;   // a separator was added in front of the list
  std::string frameTitle;       // the frame's own title while a child is maximised
};

std::map<HWND, MdiClient*>& Clients() {
  static std::map<HWND, MdiClient*> m;
  return m;
}

MdiClient* ClientOf(HWND hClient) {
  auto it = Clients().find(hClient);
  return it == Clients().end() ? nullptr : it->second;
}

MdiClient* ClientOfChild(HWND hChild) { return ClientOf(::GetParent(hChild)); }

std::string WindowTextOf(HWND h) {
  int n = ::GetWindowTextLengthA(h);
  std::string s((size_t)n + 1, '\0');
  ::GetWindowTextA(h, s.data(), n + 1);
  s.resize((size_t)n);
  return s;
}

void RemoveChildList(MdiClient* c) {
  HMENU m = c->hListMenu;
  c->hListMenu = nullptr;
  if (!m || !::IsMenu(m)) return;
  for (UINT i = 0; i <= MDI_MAXLISTEDCHILDREN; i++) ::DeleteMenu(m, c->idFirstChild + i, MF_BYCOMMAND);
  if (c->listSeparator) {
    int n = ::GetMenuItemCount(m);
    if (n > 0 && (::GetMenuState(m, (UINT)(n - 1), MF_BYPOSITION) & MF_SEPARATOR)) ::DeleteMenu(m, (UINT)(n - 1), MF_BYPOSITION);
  }
  c->listSeparator = false;
}

// The child list at the end of the Window menu: "&1 title" ..., the active child checked.
void RefreshChildList(MdiClient* c) {
  RemoveChildList(c);
  HMENU m = c->hWindowMenu;
  if (!m || !::IsMenu(m)) return;
  std::vector<HWND> shown;
  for (HWND h : c->children)
    if (::IsWindow(h) && (::GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE)) shown.push_back(h);
  if (shown.empty()) return;
  if (::GetMenuItemCount(m) > 0) {
    ::AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    c->listSeparator = true;
  }
  c->hListMenu = m;
  size_t n = std::min(shown.size(), (size_t)MDI_MAXLISTEDCHILDREN);
  // The active child is always listed: it takes the last place when it is beyond it.
  auto act = std::find(shown.begin(), shown.end(), c->active);
  if (act != shown.end() && (size_t)(act - shown.begin()) >= n) std::iter_swap(shown.begin() + (long)n - 1, act);
  for (size_t i = 0; i < n; i++) {
    std::string text = "&" + std::to_string(i + 1) + " " + WindowTextOf(shown[i]);
    UINT flags = MF_STRING | (shown[i] == c->active ? MF_CHECKED : MF_UNCHECKED);
    ::AppendMenuA(m, flags, c->idFirstChild + (UINT)i, text.c_str());
    ::SetWindowLongA(shown[i], GWL_ID, (LONG)(c->idFirstChild + i));
  }
  if (shown.size() > MDI_MAXLISTEDCHILDREN) {
    ::AppendMenuA(m, MF_STRING, c->idFirstChild + MDI_MAXLISTEDCHILDREN, "更多窗口(&M)...");
  }
}

// The maximised child's system menu at the left of the frame's menu bar and its window
// buttons at the right.
void RemoveMergedButtons(MdiClient* c) {
  HMENU m = c->hMergedMenu;
  c->hMergedMenu = nullptr;
  if (!m || !::IsMenu(m)) return;
  int n = ::GetMenuItemCount(m);
  for (int i = n - 1; i >= 0; i--) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID | MIIM_SUBMENU;
    if (!::GetMenuItemInfoA(m, (UINT)i, TRUE, &mi)) continue;
    UINT_PTR bmp = (UINT_PTR)mi.hbmpItem;
    if ((mi.fType & MFT_BITMAP) || (bmp >= 1 && bmp <= 11)) {
      if (bmp == (UINT_PTR)HBMMENU_SYSTEM || bmp == (UINT_PTR)HBMMENU_MBAR_MINIMIZE ||
          bmp == (UINT_PTR)HBMMENU_MBAR_RESTORE || bmp == (UINT_PTR)HBMMENU_MBAR_CLOSE)
        ::RemoveMenu(m, (UINT)i, MF_BYPOSITION);  // keeps the child's system menu alive
    }
  }
}

void AddMergedButtons(MdiClient* c, HWND child) {
  RemoveMergedButtons(c);
  HMENU m = ::GetMenu(c->frame);
  if (!m) return;
  HMENU sys = ::GetSystemMenu(child, FALSE);
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_DATA | MIIM_ID | (sys ? MIIM_SUBMENU : 0);
  mi.fType = MFT_BITMAP;
  mi.hbmpItem = HBMMENU_SYSTEM;
  mi.dwItemData = (ULONG_PTR)child;
  mi.hSubMenu = sys;
  mi.wID = sys ? (UINT)(UINT_PTR)sys : SC_CLOSE;
  ::InsertMenuItemA(m, 0, TRUE, &mi);
  DWORD style = (DWORD)::GetWindowLongA(child, GWL_STYLE);
  struct Button {
    HBITMAP bmp;
    UINT cmd;
    bool show;
  } buttons[] = {{HBMMENU_MBAR_MINIMIZE, SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0},
                 {HBMMENU_MBAR_RESTORE, SC_RESTORE, true},
                 {HBMMENU_MBAR_CLOSE, SC_CLOSE, true}};
  bool first = true;
  for (const Button& b : buttons) {
    if (!b.show) continue;
    MENUITEMINFOA bi{};
    bi.cbSize = sizeof bi;
    bi.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID | MIIM_DATA;
    bi.fType = MFT_BITMAP | (first ? MFT_RIGHTJUSTIFY : 0);
    bi.hbmpItem = b.bmp;
    bi.wID = b.cmd;
    bi.dwItemData = (ULONG_PTR)child;
    ::InsertMenuItemA(m, (UINT)::GetMenuItemCount(m), TRUE, &bi);
    first = false;
  }
  c->hMergedMenu = m;
  ::DrawMenuBar(c->frame);
}

// The frame's caption while a child is maximised: "<frame title> - [<child title>]".
void UpdateMergedTitle(MdiClient* c) {
  if (!::IsWindow(c->frame)) return;
  std::string title = c->frameTitle;
  if (c->maximized && c->active && ::IsWindow(c->active)) {
    std::string child = WindowTextOf(c->active);
    title = title.empty() ? "[" + child + "]" : title + " - [" + child + "]";
  }
  // DefFrameProc's WM_SETTEXT would store this as the frame's own title: go around it.
  ::DefWindowProcA(c->frame, WM_SETTEXT, 0, (LPARAM)title.c_str());
}

void CascadePosition(MdiClient* c, int* x, int* y, int* cx, int* cy) {
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
  int n = 0;
  for (HWND h : c->children)
    if (::IsWindow(h) && !::IsIconic(h)) n++;
  int w = (rc.right - rc.left) * 3 / 4, hgt = (rc.bottom - rc.top) * 3 / 4;
  int maxSteps = std::max(1, std::min((rc.right - rc.left - w) / std::max(step, 1), (rc.bottom - rc.top - hgt) / std::max(step, 1)) + 1);
  int k = n % maxSteps;
  *x = k * step;
  *y = k * step;
  *cx = std::max(w, 100);
  *cy = std::max(hgt, 60);
}

void ActivateChild(MdiClient* c, HWND child);

void Maximize(MdiClient* c, HWND child) {
  if (!child || !::IsWindow(child)) return;
  if (c->active != child) ActivateChild(c, child);
  c->maximized = true;
  if (!::IsZoomed(child)) ::ShowWindow(child, SW_SHOWMAXIMIZED);
  AddMergedButtons(c, child);
  UpdateMergedTitle(c);
}

void Restore(MdiClient* c, HWND child) {
  if (!child || !::IsWindow(child)) return;
  if (::IsZoomed(child) || ::IsIconic(child)) ::ShowWindow(child, SW_RESTORE);
  if (child == c->active) {
    c->maximized = false;
    RemoveMergedButtons(c);
    ::DrawMenuBar(c->frame);
    UpdateMergedTitle(c);
  }
}

void ActivateChild(MdiClient* c, HWND child) {
  if (child && (!::IsWindow(child) || ::GetParent(child) != c->hwnd)) return;
  HWND old = c->active;
  if (child == old) {
    if (child && ::GetActiveWindow() == c->frame && !::IsChild(child, ::GetFocus())) ::SetFocus(child);
    return;
  }
  bool wasMax = c->maximized && old && ::IsWindow(old) && ::IsZoomed(old);
  if (wasMax) {
    RemoveMergedButtons(c);
    // The maximised state passes to the new child; the old one steps back unseen.
    ::ShowWindow(old, SW_RESTORE);
  }
  c->active = child;
  if (old && ::IsWindow(old)) {
    ::SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    ::SendMessageA(old, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
  }
  if (child) {
    ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
    ::SendMessageA(child, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
    if (wasMax) {
      ::ShowWindow(child, SW_SHOWMAXIMIZED);
      AddMergedButtons(c, child);
    }
    if (::GetActiveWindow() == c->frame && !::IsChild(child, ::GetFocus())) ::SetFocus(child);
  } else {
    c->maximized = false;
  }
  c->maximized = child && ::IsZoomed(child);
  RefreshChildList(c);
  UpdateMergedTitle(c);
}

// The next (or previous) child in z-order after the active one.
HWND NextChild(MdiClient* c, bool previous) {
  std::vector<HWND> order;
  for (HWND h = ::GetTopWindow(c->hwnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (std::find(c->children.begin(), c->children.end(), h) != c->children.end() && ::IsWindowVisible(h) &&
        ::IsWindowEnabled(h))
      order.push_back(h);
  if (order.size() < 2) return nullptr;
  // z-order: active first; next = the bottom-most, which is then put on top; previous = second.
  return previous ? order[1] : order.back();
}

void Tile(MdiClient* c, UINT how) {
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  std::vector<HWND> list;
  for (HWND h : c->children)
    if (::IsWindowVisible(h) && !::IsIconic(h) && (!(how & MDITILE_SKIPDISABLED) || ::IsWindowEnabled(h)))
      list.push_back(h);
  if (list.empty()) return;
  if (c->maximized && c->active) Restore(c, c->active);
  int n = (int)list.size();
  // Rows and columns as square as possible; vertical tiling puts them side by side.
  int cols = 1;
  while (cols * cols < n) cols++;
  int rows = (n + cols - 1) / cols;
  if (how & MDITILE_HORIZONTAL) std::swap(rows, cols);
  int W = rc.right - rc.left, H = rc.bottom - rc.top;
  int i = 0;
  for (int col = 0; col < cols && i < n; col++) {
    int inCol = std::min(rows, n - i);
    // The last column takes what is left.
    if (col == cols - 1) inCol = n - i;
    for (int r = 0; r < inCol; r++, i++) {
      int x = col * W / cols, w = (col + 1) * W / cols - x;
      int y = r * H / inCol, h = (r + 1) * H / inCol - y;
      ::SetWindowPos(list[(size_t)i], nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void Cascade(MdiClient* c, UINT how) {
  if (c->maximized && c->active) Restore(c, c->active);
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
  int w = (rc.right - rc.left) * 3 / 4, h = (rc.bottom - rc.top) * 3 / 4;
  // Bottom of the z-order first, so the active child ends on top at the last place.
  std::vector<HWND> order;
  for (HWND hw = ::GetTopWindow(c->hwnd); hw; hw = ::GetWindow(hw, GW_HWNDNEXT))
    if (std::find(c->children.begin(), c->children.end(), hw) != c->children.end() && ::IsWindowVisible(hw) &&
        !::IsIconic(hw) && (!(how & MDITILE_SKIPDISABLED) || ::IsWindowEnabled(hw)))
      order.push_back(hw);
  int k = 0;
  for (auto it = order.rbegin(); it != order.rend(); ++it, ++k)
    ::SetWindowPos(*it, nullptr, k * step, k * step, std::max(w, 100), std::max(h, 60), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ArrangeIcons(MdiClient* c) {
  RECT rc;
  ::GetClientRect(c->hwnd, &rc);
  int w = ::GetSystemMetrics(SM_CXMINIMIZED), h = ::GetSystemMetrics(SM_CYMINIMIZED);
  if (w <= 0) w = 160;
  if (h <= 0) h = 24;
  int x = 0, y = rc.bottom - h;
  for (HWND hw : c->children) {
    if (!::IsIconic(hw)) continue;
    ::SetWindowPos(hw, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    x += w;
    if (x + w > rc.right) {
      x = 0;
      y -= h;
    }
  }
}

LRESULT CALLBACK MdiClientProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientOf(hWnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
      auto* mc = new MdiClient;
      mc->hwnd = hWnd;
      mc->frame = cs->hwndParent;
      if (auto* ccs = static_cast<LPCLIENTCREATESTRUCT>(cs->lpCreateParams)) {
        mc->hWindowMenu = (HMENU)ccs->hWindowMenu;
        mc->idFirstChild = ccs->idFirstChild ? ccs->idFirstChild : AFX_IDM_FIRST_MDICHILD;
      }
      mc->frameTitle = WindowTextOf(mc->frame);
      Clients()[hWnd] = mc;
      break;
    }
    case WM_NCDESTROY: {
      LRESULT r = ::DefWindowProcA(hWnd, msg, wParam, lParam);
      if (c) {
        RemoveChildList(c);
        Clients().erase(hWnd);
        delete c;
      }
      return r;
    }
    default: break;
  }
  if (!c) return ::DefWindowProcA(hWnd, msg, wParam, lParam);
  switch (msg) {
    case WM_MDICREATE: {
      auto* mcs = reinterpret_cast<LPMDICREATESTRUCT>(lParam);
      if (!mcs) return 0;
      DWORD style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS;
      bool visible = (style & WS_VISIBLE) != 0;
      bool maximize = (style & WS_MAXIMIZE) != 0 || (c->maximized && c->active);
      style &= ~(DWORD)(WS_MAXIMIZE | WS_VISIBLE);
      int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
      if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
        int dx, dy, dcx, dcy;
        CascadePosition(c, &dx, &dy, &dcx, &dcy);
        if (x == CW_USEDEFAULT) x = dx, y = dy;
        if (cx == CW_USEDEFAULT) cx = dcx, cy = dcy;
      }
      UINT id = c->idFirstChild + (UINT)std::min(c->children.size(), (size_t)MDI_MAXLISTEDCHILDREN);
      HWND child = ::CreateWindowExA(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, hWnd,
                                     (HMENU)(UINT_PTR)id, (HINSTANCE)mcs->hOwner, (LPVOID)mcs);
      if (!child) return 0;
      c->children.push_back(child);
      if (visible) {
        ::ShowWindow(child, maximize ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ActivateChild(c, child);
        if (maximize) Maximize(c, child);
      }
      return (LRESULT)child;
    }
    case WM_MDIDESTROY: {
      HWND child = (HWND)wParam;
      if (::IsWindow(child) && ::GetParent(child) == hWnd) ::DestroyWindow(child);
      return 0;
    }
    case WM_MDIACTIVATE: ActivateChild(c, (HWND)wParam); return 0;
    case WM_MDIGETACTIVE:
      if (lParam) *(BOOL*)lParam = c->maximized && c->active != nullptr;
      return (LRESULT)c->active;
    case WM_MDINEXT: {
      HWND from = wParam ? (HWND)wParam : c->active;
      (void)from;
      HWND next = NextChild(c, lParam != 0);
      if (next) {
        HWND old = c->active;
        ActivateChild(c, next);
        // Going forward sends the old child to the bottom.
        if (!lParam && old && ::IsWindow(old))
          ::SetWindowPos(old, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_MDIMAXIMIZE: Maximize(c, (HWND)wParam); return 0;
    case WM_MDIRESTORE: Restore(c, (HWND)wParam); return 0;
    case WM_MDITILE: Tile(c, (UINT)wParam); return TRUE;
    case WM_MDICASCADE: Cascade(c, (UINT)wParam); return TRUE;
    case WM_MDIICONARRANGE: ArrangeIcons(c); return 0;
    case WM_MDISETMENU: {
      HMENU hFrame = (HMENU)wParam, hWindow = (HMENU)lParam;
      HMENU old = ::GetMenu(c->frame);
      if (hFrame && hFrame != old) {
        RemoveMergedButtons(c);
        RemoveChildList(c);
        ::SetMenu(c->frame, hFrame);
        if (c->maximized && c->active) AddMergedButtons(c, c->active);
      }
      if (hWindow && hWindow != c->hWindowMenu) {
        RemoveChildList(c);
        c->hWindowMenu = hWindow;
      } else if (hFrame && !hWindow) {
        c->hWindowMenu = nullptr;
      }
      RefreshChildList(c);
      return (LRESULT)old;
    }
    case WM_MDIREFRESHMENU: RefreshChildList(c); return (LRESULT)::GetMenu(c->frame);
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY) {
        // A child goes: forget it and activate the next one.
        HWND gone = (HWND)lParam;
        auto it = std::find(c->children.begin(), c->children.end(), gone);
        if (it != c->children.end()) {
          c->children.erase(it);
          if (c->active == gone) {
            bool wasMax = c->maximized;
            RemoveMergedButtons(c);
            c->active = nullptr;
            c->maximized = false;
            HWND next = nullptr;
            for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
              if (h != gone && std::find(c->children.begin(), c->children.end(), h) != c->children.end() &&
                  ::IsWindowVisible(h)) {
                next = h;
                break;
              }
            if (next) {
              ActivateChild(c, next);
              if (wasMax) Maximize(c, next);
            } else {
              ::DrawMenuBar(c->frame);
              // No child left: the frame takes the focus back.
              if (::GetActiveWindow() == c->frame) ::SetFocus(c->frame);
            }
          }
          RefreshChildList(c);
          UpdateMergedTitle(c);
        }
      }
      return 0;
    case WM_SIZE: {
      LRESULT r = ::DefWindowProcA(hWnd, msg, wParam, lParam);
      if (c->maximized && c->active && ::IsZoomed(c->active)) {
        // Keep the maximised child filling the client area.
        ::ShowWindow(c->active, SW_RESTORE);
        ::ShowWindow(c->active, SW_SHOWMAXIMIZED);
      }
      return r;
    }
    case WM_ERASEBKGND: {
      RECT rc;
      ::GetClientRect(hWnd, &rc);
      ::FillRect((HDC)wParam, &rc, ::GetSysColorBrush(COLOR_APPWORKSPACE));
      return TRUE;
    }
    default: break;
  }
  return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

void AfxRegisterMDIClientClass() {
  WNDCLASSA wc{};
  if (::GetClassInfoA(nullptr, "MDICLIENT", &wc)) return;
  wc.style = 0;
  wc.lpfnWndProc = MdiClientProc;
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(UINT_PTR)(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "MDICLIENT";
  ::RegisterClassA(&wc);
}

LRESULT CALLBACK DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = hWndMDIClient ? ClientOf(hWndMDIClient) : nullptr;
  if (c) {
    switch (uMsg) {
      case WM_COMMAND: {
        UINT id = LOWORD(wParam);
        if (id >= c->idFirstChild && id < c->idFirstChild + MDI_MAXLISTEDCHILDREN) {
          // An item of the child list.
          for (HWND h : c->children)
            if ((UINT)::GetWindowLongA(h, GWL_ID) == id) {
              if (::IsIconic(h)) ::ShowWindow(h, SW_RESTORE);
              ActivateChild(c, h);
              return 0;
            }
          return 0;
        }
        if (id == c->idFirstChild + MDI_MAXLISTEDCHILDREN) {
          // "More windows": without a list dialog, the next child comes forward.
          ::SendMessageA(hWndMDIClient, WM_MDINEXT, 0, 0);
          return 0;
        }
        if (id >= 0xF000 && c->active && c->maximized) {
          // The maximised child's buttons on the menu bar.
          ::SendMessageA(c->active, WM_SYSCOMMAND, id, lParam);
          return 0;
        }
        break;
      }
      case WM_SETTEXT: {
        c->frameTitle = lParam ? (LPCSTR)lParam : "";
        UpdateMergedTitle(c);
        return TRUE;
      }
      case WM_SETFOCUS:
        if (c->active && ::IsWindow(c->active) && !::IsIconic(c->active)) {
          ::SetFocus(c->active);
          return 0;
        }
        ::SetFocus(hWndMDIClient);
        return 0;
      case WM_SIZE: {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        ::MoveWindow(hWndMDIClient, 0, 0, rc.right, rc.bottom, TRUE);
        return 0;
      }
      case WM_NEXTMENU: break;
      default: break;
    }
  }
  return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  MdiClient* c = ClientOfChild(hWnd);
  if (c) {
    switch (uMsg) {
      case WM_CHILDACTIVATE:
        ActivateChild(c, hWnd);
        return 0;
      case WM_MOUSEACTIVATE: {
        LRESULT r = ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
        if (c->active != hWnd) ActivateChild(c, hWnd);
        return r;
      }
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_NCMBUTTONDOWN:
        // A click on the frame of an inactive child activates it (also when the window
        // system sends no WM_MOUSEACTIVATE because the top-level window is active).
        if (c->active != hWnd) ActivateChild(c, hWnd);
        break;
      case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN || LOWORD(wParam) == WM_MBUTTONDOWN) {
          if (c->active != hWnd) ActivateChild(c, hWnd);
        }
        break;
      case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
          case SC_MAXIMIZE: Maximize(c, hWnd); return 0;
          case SC_RESTORE:
            if (::IsIconic(hWnd)) {
              ::ShowWindow(hWnd, SW_RESTORE);
              ActivateChild(c, hWnd);
            } else {
              Restore(c, hWnd);
            }
            return 0;
          case SC_MINIMIZE:
            if (hWnd == c->active && c->maximized) Restore(c, hWnd);
            ::ShowWindow(hWnd, SW_MINIMIZE);
            return 0;
          case SC_NEXTWINDOW: ::SendMessageA(c->hwnd, WM_MDINEXT, (WPARAM)hWnd, 0); return 0;
          case SC_PREVWINDOW: ::SendMessageA(c->hwnd, WM_MDINEXT, (WPARAM)hWnd, 1); return 0;
          default: break;
        }
        break;
      case WM_SETTEXT: {
        LRESULT r = ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
        RefreshChildList(c);
        if (hWnd == c->active && c->maximized) UpdateMergedTitle(c);
        return r;
      }
      case WM_SIZE:
        if (wParam == SIZE_MAXIMIZED && hWnd != c->active) ActivateChild(c, hWnd);
        if (hWnd == c->active) {
          bool nowMax = wParam == SIZE_MAXIMIZED;
          if (nowMax != c->maximized) {
            c->maximized = nowMax;
            if (nowMax)
              AddMergedButtons(c, hWnd);
            else {
              RemoveMergedButtons(c);
              ::DrawMenuBar(c->frame);
            }
            UpdateMergedTitle(c);
          }
        }
        break;
      case WM_SHOWWINDOW:
        if (!wParam && hWnd == c->active) {
          // A hidden child gives the activation away (as a destroyed one does).
        }
        break;
      default: break;
    }
  }
  return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// ===================================================================================================================
// CMDIFrameWnd
// ===================================================================================================================

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMDIFrameWnd::OnIdleUpdateCmdUI)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
  ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  (void)pContext;
  CMenu* pMenu = nullptr;
  if (m_hMenuDefault == nullptr) m_hMenuDefault = ::GetMenu(m_hWnd);
  if (HMENU hMenu = ::GetMenu(m_hWnd)) {
    HMENU hWindow = GetWindowMenuPopup(hMenu);
    if (hWindow) pMenu = CMenu::FromHandle(hWindow);
  }
  return CreateClient(lpcs, pMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu) {
  (void)lpcs;
  AfxRegisterMDIClientClass();
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = pWindowMenu ? (HANDLE)pWindowMenu->GetSafeHmenu() : nullptr;
  ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
  m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, style, 0, 0, 0, 0, m_hWnd,
                                      (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
  if (!m_hWndMDIClient) return FALSE;
  if (MdiClient* c = ClientOf(m_hWndMDIClient)) c->frameTitle = m_strTitle.IsEmpty() ? WindowTextOf(m_hWnd) : std::string((LPCSTR)m_strTitle);
  ::BringWindowToTop(m_hWndMDIClient);
  return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  if (!hMenuBar) return nullptr;
  int n = ::GetMenuItemCount(hMenuBar);
  HMENU last = nullptr;
  for (int i = n - 1; i >= 0; i--) {
    HMENU sub = ::GetSubMenu(hMenuBar, i);
    if (!sub) continue;
    if (!last) last = sub;
    int m = ::GetMenuItemCount(sub);
    for (int j = 0; j < m; j++) {
      UINT id = ::GetMenuItemID(sub, j);
      if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST) return sub;
    }
  }
  return nullptr;
}

void CMDIFrameWnd::OnDestroy() {
  // The children go first, so they can still reach their frame.
  CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  // The frame's menu is the one shown while no document is active.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  if (!m_hWndMDIClient) {
    if (pbMaximized) *pbMaximized = FALSE;
    return nullptr;
  }
  BOOL bMax = FALSE;
  HWND h = (HWND)::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMax);
  if (pbMaximized) *pbMaximized = bMax;
  CWnd* pWnd = h ? CWnd::FromHandlePermanent(h) : nullptr;
  return pWnd ? DYNAMIC_DOWNCAST(CMDIChildWnd, pWnd) : nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)(pWndActivate ? pWndActivate->m_hWnd : nullptr), 0);
}
void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)(pWnd ? pWnd->m_hWnd : nullptr), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)(pWnd ? pWnd->m_hWnd : nullptr), 0);
}
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  HMENU old = (HMENU)::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                                    (LPARAM)(pWindowMenu ? pWindowMenu->m_hMenu : nullptr));
  return old ? CMenu::FromHandle(old) : nullptr;
}
void CMDIFrameWnd::MDITile() { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0); }

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel) {
  CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
  CMDIChildWnd* pFrame = pObject ? DYNAMIC_DOWNCAST(CMDIChildWnd, pObject) : nullptr;
  if (!pFrame) {
    delete pObject;
    return nullptr;
  }
  pFrame->m_hMenuShared = hMenu;
  pFrame->m_hAccelTable = hAccel;
  CCreateContext context;
  context.m_pCurrentFrame = this;
  if (!pFrame->LoadFrame(nResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    if (AfxIsFrameAlive(pFrame) && !pFrame->m_hWnd) delete pFrame;
    return nullptr;
  }
  pFrame->ShowWindow(SW_SHOW);
  pFrame->UpdateWindow();
  pFrame->MDIActivate();
  return pFrame;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* pActive = MDIGetActive();
  return pActive ? static_cast<CFrameWnd*>(pActive) : this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  BOOL bMax = FALSE;
  CMDIChildWnd* pActive = MDIGetActive(&bMax);
  CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
  // A maximised child shows its title in brackets after the frame's own.
  if (bAddToTitle && pActive && !bMax && pDoc) {
    CString doc = pDoc->GetTitle();
    if (pActive->m_nWindow > 0) {
      CString n;
      n.Format(":%d", pActive->m_nWindow);
      doc += n;
    }
    UpdateFrameTitleFromTitle(m_strTitle.IsEmpty() ? doc : m_strTitle + " - " + doc);
  } else {
    UpdateFrameTitleFromTitle(m_strTitle);
  }
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  CMDIChildWnd* pActive = MDIGetActive();
  if (pActive) {
    pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
  } else {
    HMENU hMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (hMenu) {
      HMENU hWindow = GetWindowMenuPopup(hMenu);
      ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenu, (LPARAM)hWindow);
      ::DrawMenuBar(m_hWnd);
    }
  }
}

void CMDIFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
  OnUpdateFrameMenu(hMenuAlt);
  m_nIdleFlags |= idleMenu;
}

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  if (m_nIdleFlags & idleMenu) {
    m_nIdleFlags &= ~(UINT)idleMenu;
    OnUpdateFrameMenu(m_hMenuAlt);
  }
  return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child (its view, document, template and itself) first.
  CMDIChildWnd* pActive = MDIGetActive();
  if (pActive && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  // The child list and the maximised child's buttons are the MDI client's business.
  if (lParam == 0 && (nID >= AFX_IDM_FIRST_MDICHILD || nID >= 0xF000)) {
    if (MdiClient* c = ClientOf(m_hWndMDIClient)) {
      bool isChildItem = nID >= c->idFirstChild && nID <= c->idFirstChild + MDI_MAXLISTEDCHILDREN;
      if (isChildItem || nID >= 0xF000) {
        ::DefFrameProcA(m_hWnd, m_hWndMDIClient, WM_COMMAND, wParam, lParam);
        return TRUE;
      }
    }
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // Ctrl+F4 / Ctrl+F6 work the MDI children.
    if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) && !(::GetKeyState(VK_MENU) & 0x8000)) {
      CMDIChildWnd* pActive = MDIGetActive();
      if (pMsg->wParam == VK_F4 && pActive) {
        pActive->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
      }
      if (pMsg->wParam == VK_F6 && pActive) {
        if (::GetKeyState(VK_SHIFT) & 0x8000)
          MDIPrev();
        else
          MDINext();
        return TRUE;
      }
    }
    // The active document's accelerators, then the frame's own.
    if (CMDIChildWnd* pActive = MDIGetActive()) {
      HACCEL hAccel = pActive->GetDefaultAccelerator();
      if (hAccel && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg)) return TRUE;
    }
    if (m_hAccelTable && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
  }
  return FALSE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    default: return FALSE;
  }
}

void CMDIFrameWnd::OnWindowNew() {
  CMDIChildWnd* pActive = MDIGetActive();
  CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
  if (!pDoc || !pDoc->GetDocTemplate()) return;
  CDocTemplate* pTemplate = pDoc->GetDocTemplate();
  CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
  if (!pFrame) return;
  pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

// ===================================================================================================================
// CMDIChildWnd
// ===================================================================================================================

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
  ON_WM_SIZE()
  ON_WM_MOUSEACTIVATE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_NCACTIVATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed window keeps its own procedure; the framework's classes (registered with
  // the plain default procedure) get the MDI child's default processing.
  WNDPROC pfn = *GetSuperWndProcAddr();
  if (pfn && pfn != AfxGetAfxWndProc() && pfn != (WNDPROC)::DefWindowProcA) return ::CallWindowProcA(pfn, m_hWnd, message, wParam, lParam);
  return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) {
    CWinApp* app = AfxGetApp();
    pParentWnd = app ? DYNAMIC_DOWNCAST(CMDIFrameWnd, app->m_pMainWnd) : nullptr;
  }
  if (!pParentWnd || !pParentWnd->m_hWndMDIClient) return FALSE;
  m_strTitle = lpszWindowName;
  CREATESTRUCT cs{};
  cs.style = (LONG)(dwStyle | WS_CHILD);
  cs.dwExStyle = WS_EX_MDICHILD;
  cs.hwndParent = pParentWnd->m_hWnd;
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  if (rect.left != CW_USEDEFAULT) {
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
  }
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = (LPVOID)pContext;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  MDICREATESTRUCT mcs{};
  mcs.szClass = cs.lpszClass;
  mcs.szTitle = cs.lpszName;
  mcs.hOwner = cs.hInstance;
  mcs.x = cs.x;
  mcs.y = cs.y;
  mcs.cx = cs.cx;
  mcs.cy = cs.cy;
  // Shown (and activated) by ActivateFrame once the view is ready.
  mcs.style = (DWORD)cs.style & ~(DWORD)(WS_MAXIMIZE | WS_VISIBLE);
  mcs.lParam = (LPARAM)cs.lpCreateParams;
  HWND hClient = pParentWnd->m_hWndMDIClient;
  AfxHookWindowCreate(this);
  HWND hWnd = (HWND)::SendMessageA(hClient, WM_MDICREATE, 0, (LPARAM)&mcs);
  if (!AfxUnhookWindowCreate()) PostNcDestroy();  // the window never came
  if (!hWnd) return FALSE;
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString title = FrameTitle(nIDResource);
  LPCSTR lpszClass = nullptr;
  if (HICON hIcon = ::LoadIconA(nullptr, MAKEINTRESOURCE(nIDResource)))
    lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1),
                                    hIcon);
  CMDIFrameWnd* pParent = pParentWnd ? DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd) : nullptr;
  HACCEL hAccel = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(nIDResource));
  if (!Create(lpszClass, title, dwDefaultStyle | WS_CHILD, rectDefault, pParent, pContext)) {
    if (hAccel) ::DestroyAcceleratorTable(hAccel);
    return FALSE;
  }
  // The child's own accelerators of that id (the template's are used otherwise).
  if (!m_hAccelTable) {
    m_hAccelTable = hAccel;
    m_bOwnAccelTable = hAccel != nullptr;
  } else if (hAccel) {
    ::DestroyAcceleratorTable(hAccel);
  }
  return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
  // Created by the MDI client: the context travels in the MDI creation record.
  auto* mcs = static_cast<LPMDICREATESTRUCT>(lpcs->lpCreateParams);
  CCreateContext* pContext = mcs ? reinterpret_cast<CCreateContext*>(mcs->lParam) : nullptr;
  return OnCreateHelper(lpcs, pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND hClient = ::GetParent(m_hWnd);
  HWND hFrame = hClient ? ::GetParent(hClient) : nullptr;
  CWnd* pWnd = hFrame ? CWnd::FromHandlePermanent(hFrame) : nullptr;
  return pWnd ? DYNAMIC_DOWNCAST(CMDIFrameWnd, pWnd) : nullptr;
}

void CMDIChildWnd::MDIDestroy() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIActivate() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0); }

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // The MDI client forgets the child as it goes (WM_PARENTNOTIFY); destroying it directly
  // is what WM_MDIDESTROY does too.
  return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  BOOL bMax = FALSE;
  CMDIFrameWnd* pFrame = GetMDIFrame();
  CMDIChildWnd* pActive = pFrame ? pFrame->MDIGetActive(&bMax) : nullptr;
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = (bMax && pActive != this) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) {
    if (nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE) {
      ShowWindow(SW_SHOWNORMAL);
      MDIActivate();
      MDIMaximize();
    } else {
      ShowWindow(nCmdShow);
      MDIActivate();
    }
  } else if (pActive != this) {
    MDIActivate();
  }
  if (pFrame) {
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    pFrame->OnUpdateFrameTitle(TRUE);
  }
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (!pFrame) return;
  HMENU hMenu = nullptr;
  if (bActivate && pActivateWnd == this) {
    hMenu = hMenuAlt;
    if (!hMenu) {
      if (CDocument* pDoc = GetActiveDocument())
        if (CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pDoc->GetDocTemplate()))
          hMenu = pTemplate->m_hMenuShared;
    }
    if (!hMenu) hMenu = m_hMenuShared;
  }
  if (!hMenu) hMenu = pFrame->m_hMenuDefault;
  if (!hMenu) return;
  HMENU hWindow = pFrame->GetWindowMenuPopup(hMenu);
  ::SendMessageA(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenu, (LPARAM)hWindow);
  ::DrawMenuBar(pFrame->m_hWnd);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  (void)pDeactivateWnd;
  CMDIFrameWnd* pFrame = GetMDIFrame();
  // The view follows the frame's activation.
  CView* pView = GetActiveView();
  if (pView) {
    if (bActivate)
      pView->OnActivateView(TRUE, pView, pView);
    else
      pView->OnActivateView(FALSE, pView, pView);
  }
  // The menu of the now active document (the frame's default when none is).
  if (bActivate || (pActivateWnd == nullptr)) OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
  if (pFrame) pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
  // Maximising or restoring changes how the frame shows the document's name.
  if (CMDIFrameWnd* pFrame = GetMDIFrame(); pFrame && pFrame->MDIGetActive() == this) pFrame->OnUpdateFrameTitle(TRUE);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  int r = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  if (r == MA_NOACTIVATE || r == MA_NOACTIVATEANDEAT) return r;
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) {
    if (pFrame->MDIGetActive() != this) MDIActivate();
  }
  return r;
}

void CMDIChildWnd::OnWindowPosChanging(WINDOWPOS* lpWndPos) { CWnd::OnWindowPosChanging(lpWndPos); }

BOOL CMDIChildWnd::OnNcActivate(BOOL bActive) {
  // The caption follows the MDI activation, not the window activation.
  CMDIFrameWnd* pFrame = GetMDIFrame();
  if (pFrame) bActive = pFrame->MDIGetActive() == this;
  return (BOOL)DefWindowProc(WM_NCACTIVATE, (WPARAM)bActive, 0);
}

void CMDIChildWnd::OnDestroy() {
  CMDIFrameWnd* pFrame = GetMDIFrame();
  CFrameWnd::OnDestroy();
  if (pFrame && ::IsWindow(pFrame->m_hWnd)) {
    // The MDI client has already let this child go: with no child left the frame's own menu
    // and title come back.
    if (!pFrame->MDIGetActive()) pFrame->OnUpdateFrameMenu(nullptr);
    pFrame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  // Keys are left to the MDI frame, which applies the accelerators.
  return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* pDoc = GetActiveDocument();
  CString title;
  if (bAddToTitle && pDoc) {
    title = pDoc->GetTitle();
    if (m_nWindow > 0) {
      CString n;
      n.Format(":%d", m_nWindow);
      title += n;
    }
  } else {
    title = m_strTitle;
  }
  UpdateFrameTitleFromTitle(title);
  if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->OnUpdateFrameTitle(bAddToTitle);
}

// ===================================================================================================================
// CMiniFrameWnd
// ===================================================================================================================

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
  ON_MESSAGE(WM_FLOATSTATUS, &CMiniFrameWnd::OnFloatStatus)
  ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
  // Named through a member pointer: the framework's eight-argument CreateEx with its default
  // parameter would make a plain call ambiguous.
  BOOL (CMiniFrameWnd::*pfnCreateEx)(DWORD, LPCSTR, LPCSTR, DWORD, const RECT&, CWnd*, UINT) = &CMiniFrameWnd::CreateEx;
  return (this->*pfnCreateEx)(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID) {
  m_strTitle = lpWindowName;
  // A small caption; the MFS_ bits are the frame's own and not window styles.
  DWORD style = dwStyle & ~(DWORD)(MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME | MFS_BLOCKSYSMENU);
  if (dwStyle & MFS_THICKFRAME) style |= WS_THICKFRAME;
  DWORD exStyle = dwExStyle | ((style & WS_CAPTION) ? WS_EX_TOOLWINDOW : 0);
  if (!lpClassName) {
    AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
    lpClassName = AFX_WNDFRAMEORVIEW;
  }
  m_dwMiniStyle = dwStyle;
  HMENU hMenuOrId = (style & WS_CHILD) ? (HMENU)(UINT_PTR)nID : nullptr;
  return CWnd::CreateEx(exStyle, lpClassName, lpWindowName, style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenuOrId, nullptr);
}

void CMiniFrameWnd::RecalcLayout(BOOL bNotify) { CFrameWnd::RecalcLayout(bNotify); }

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  // Synchronised activation: the caption follows the owner's.
  if ((m_dwMiniStyle & MFS_SYNCACTIVE) && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)))
    SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) ? TRUE : FALSE, 0);
  if (wParam & FS_SYNCACTIVE) return (m_dwMiniStyle & MFS_SYNCACTIVE) ? 1 : 0;
  return 0;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive) { return (BOOL)DefWindowProc(WM_NCACTIVATE, (WPARAM)bActive, 0); }
