// A document window inside the MDI main frame.
#include "platform/app/frame.h"

#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd_internal.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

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
  // The MDI client destroys its children itself (WM_MDIDESTROY), so that a client that keeps
  // something per child (a subclassed client with document tabs) sees every child go. The
  // object may be gone afterwards.
  HWND hWnd = m_hWnd;
  HWND hClient = ::GetParent(hWnd);
  if (hClient != nullptr) {
    const bool bPermanent = FromHandlePermanent(hWnd) == this;
    ::SendMessageA(hClient, WM_MDIDESTROY, (WPARAM)hWnd, 0);
    if (!::IsWindow(hWnd)) {
      // A permanent object has been detached (and maybe deleted) as the window went.
      if (!bPermanent) m_hWnd = nullptr;
      return TRUE;
    }
  }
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
