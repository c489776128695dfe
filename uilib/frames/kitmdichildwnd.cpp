#include "uilib/frames/kitmdichildwnd.h"

#include "platform/app/afxids.h"
#include "platform/app/doc.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/frames/kitmdiframewnd.h"

IMPLEMENT_DYNCREATE(CKitMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CKitMDIChildWnd, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_STYLECHANGED()
ON_WM_MDIACTIVATE()
ON_MESSAGE(WM_SETTEXT, &CKitMDIChildWnd::OnSetText)
ON_MESSAGE(WM_SETICON, &CKitMDIChildWnd::OnSetIcon)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKitMDIChildWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CKitMDIChildWnd::CKitMDIChildWnd() : m_Impl(this) {}
CKitMDIChildWnd::~CKitMDIChildWnd() = default;

// ---- Docking ----

void CKitMDIChildWnd::DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  if (pBar == nullptr) return;
  // Bars inside a document window never float.
  if (pBar->CanFloat()) pBar->SetLibraryStyle(pBar->GetLibraryStyle() & ~KIT_CBRS_FLOAT);
  if (pBar->CanBeResized() || pBar->CanFloat()) {
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
  } else {
    m_dockManager.AddControlBar(pBar, TRUE);
  }
}

BOOL CKitMDIChildWnd::AddControlBar(CKitBaseControlBar* pBar, BOOL bTail) {
  return m_dockManager.AddControlBar(pBar, bTail);
}

BOOL CKitMDIChildWnd::InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CKitMDIChildWnd::RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                      BOOL bAutoHide, CKitBaseControlBar* pBarReplacement) {
  m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

// ---- Layout ----

void CKitMDIChildWnd::AdjustDockingLayout(HDWP hdwp) {
  if (m_dockManager.m_bLockUpdate) return;
  m_dockManager.AdjustDockingLayout(hdwp);
  AdjustClientArea();
}

BOOL CKitMDIChildWnd::OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }

void CKitMDIChildWnd::AdjustClientArea() {
  CWnd* pChild = nullptr;
  if (CKitDockingControlBar* pBar = GetTabbedControlBar();
      pBar != nullptr && pBar->IsTabbedDocument() && pBar->GetParent() == this)
    pChild = pBar;
  else
    pChild = GetDlgItem(AFX_IDW_PANE_FIRST);
  if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr) return;
  pChild->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  CRect rect = m_dockManager.GetClientAreaBounds();
  rect.left += m_rectBorder.left;
  rect.top += m_rectBorder.top;
  rect.right -= m_rectBorder.right;
  rect.bottom -= m_rectBorder.bottom;
  pChild->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void CKitMDIChildWnd::RecalcLayout(BOOL bNotify) {
  // A print preview's dialog bar and view are the class library's to lay out.
  if (IsInPreview()) {
    CMDIChildWnd::RecalcLayout(bNotify);
    return;
  }
  if (m_bInRecalcLayout || m_bIsMinimized) return;
  m_bInRecalcLayout = TRUE;
  m_dockManager.RecalcLayout();
  AdjustClientArea();
  m_bInRecalcLayout = FALSE;
}

void CKitMDIChildWnd::FillMDIClient() {
  HWND hClient = ::GetParent(m_hWnd);
  if (hClient == nullptr) return;
  CRect rectClient;
  ::GetClientRect(hClient, &rectClient);
  // The window rectangle grows by the difference between the two client rectangles.
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  CRect rectOwnClient;
  GetClientRect(&rectOwnClient);
  ClientToScreen(&rectOwnClient);
  CRect rectNew(rectClient.left - (rectOwnClient.left - rectWindow.left),
                rectClient.top - (rectOwnClient.top - rectWindow.top),
                rectClient.right + (rectWindow.right - rectOwnClient.right),
                rectClient.bottom + (rectWindow.bottom - rectOwnClient.bottom));
  SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKitMDIChildWnd::MainFrameHasTabGroups() const {
  return m_pMDIFrame != nullptr && m_pMDIFrame->GetClientAreaWnd().IsMDITabbedGroup();
}

// ---- A docking pane as the child's document ----

void CKitMDIChildWnd::AddTabbedControlBar(CKitDockingControlBar* pBar) {
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr) return;
  m_pTabbedControlBar = pBar;
  m_hTabbedControlBar = pBar->GetSafeHwnd();
  pBar->UndockControlBar(TRUE);
  pBar->SetTabbedDocument(TRUE);
  pBar->SetParent(this);
  pBar->UpdateCaptionHeight(FALSE);
  pBar->ShowWindow(SW_SHOWNOACTIVATE);
  if (m_pMDIFrame != nullptr) {
    m_pMDIFrame->GetDockManager()->RemoveHiddenMDITabbedBar(pBar);
    m_pMDIFrame->AdjustDockingLayout();
  }
  AdjustClientArea();
}

CKitDockingControlBar* CKitMDIChildWnd::GetTabbedControlBar() const {
  if (m_pTabbedControlBar == nullptr || !::IsWindow(m_hTabbedControlBar) ||
      CWnd::FromHandlePermanent(m_hTabbedControlBar) != m_pTabbedControlBar)
    return nullptr;
  return m_pTabbedControlBar;
}

CKitDockingControlBar* CKitMDIChildWnd::ReleaseTabbedControlBar() {
  CKitDockingControlBar* pBar = GetTabbedControlBar();
  m_pTabbedControlBar = nullptr;
  m_hTabbedControlBar = nullptr;
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return nullptr;
  pBar->ShowWindow(SW_HIDE);
  pBar->SetTabbedDocument(FALSE);
  if (CFrameWnd* pSite = pBar->GetDockSiteFrameWnd()) pBar->SetParent(pSite);
  pBar->UpdateCaptionHeight(TRUE);
  return pBar;
}

// ---- Tabs and the Windows dialog ----

CString CKitMDIChildWnd::GetFrameText() const {
  CString strText;
  GetWindowText(strText);
  return strText;
}

HICON CKitMDIChildWnd::GetFrameIcon() const {
  auto hIcon = (HICON)::SendMessage(m_hWnd, WM_GETICON, ICON_SMALL, 0);
  if (hIcon == nullptr) hIcon = (HICON)::GetClassLongPtr(m_hWnd, GCLP_HICONSM);
  return hIcon;
}

LPCSTR CKitMDIChildWnd::GetDocumentName(CObject** ppObj) {
  if (ppObj != nullptr) *ppObj = nullptr;
  CDocument* pDoc = const_cast<CKitMDIChildWnd*>(this)->GetActiveDocument();
  if (pDoc == nullptr) return nullptr;
  return pDoc->GetPathName();
}

// ---- Creation ----

BOOL CKitMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  m_dockManager.Create(this);
  return CMDIChildWnd::PreCreateWindow(cs);
}

int CKitMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  CWnd* pParentFrame = GetMDIFrame();
  m_pMDIFrame = pParentFrame != nullptr && pParentFrame->IsKindOf(RUNTIME_CLASS(CKitMDIFrameWnd))
                    ? static_cast<CKitMDIFrameWnd*>(pParentFrame)
                    : nullptr;
  m_Impl.m_bHasBorder = (lpCreateStruct->style & WS_BORDER) != 0;

  if ((GetStyle() & WS_SYSMENU) == 0) {
    HWND hClient = ::GetParent(m_hWnd);
    if (hClient != nullptr) ::SendMessage(hClient, WM_SETREDRAW, FALSE, 0);
    // A default placement is no rectangle to go back to.
    if (lpCreateStruct->x != CW_USEDEFAULT && lpCreateStruct->cx != CW_USEDEFAULT && lpCreateStruct->cx > 0 &&
        lpCreateStruct->cy > 0)
      m_rectOriginal =
          CRect(CPoint(lpCreateStruct->x, lpCreateStruct->y), CSize(lpCreateStruct->cx, lpCreateStruct->cy));
    // In tab groups the client area places the child on its group's document area.
    if (!MainFrameHasTabGroups()) FillMDIClient();
    if (hClient != nullptr) ::SendMessage(hClient, WM_SETREDRAW, TRUE, 0);
  }

  if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;

  // A document opened during print preview ends the preview first.
  if (m_pMDIFrame != nullptr && m_pMDIFrame->GetFrameImpl().IsPrintPreviewActive()) m_pMDIFrame->SendMessage(WM_CLOSE);

  CKitFrameImpl::AddFrame(this);
  return 0;
}

void CKitMDIChildWnd::ActivateFrame(int nCmdShow) {
  // A child without the system menu always shows maximised.
  if ((GetStyle() & WS_SYSMENU) == 0) nCmdShow = SW_SHOWMAXIMIZED;
  // A document of a tab group fills its group, never the whole client.
  if (MainFrameHasTabGroups()) nCmdShow = SW_SHOWNORMAL;
  CMDIChildWnd::ActivateFrame(nCmdShow);
  // The frame's title follows the activation; the document tabs follow the frame's title.
  UpdateMDITabs(TRUE);
}

void CKitMDIChildWnd::OnDestroy() {
  if (m_pMDIFrame != nullptr && m_pMDIFrame->GetFrameImpl().IsPrintPreviewActive()) m_pMDIFrame->SendMessage(WM_CLOSE);
  // A pane shown as this document goes back to its frame hidden, ready to be shown again;
  // while the application closes it stays with the child.
  if (CKitDockingControlBar* pTabbed = GetTabbedControlBar();
      pTabbed != nullptr && pTabbed->GetParent() == this && m_pMDIFrame != nullptr && !m_pMDIFrame->IsClosing()) {
    if (CKitDockingControlBar* pBar = ReleaseTabbedControlBar())
      m_pMDIFrame->GetDockManager()->AddHiddenMDITabbedBar(pBar);
  }
  m_pTabbedControlBar = nullptr;
  m_hTabbedControlBar = nullptr;
  CKitFrameImpl::RemoveFrame(this);
  m_pRelatedTabGroup = nullptr;
  // The menu bar lets go of this child's system menu and window buttons.
  if (m_pMDIFrame != nullptr && m_pMDIFrame->MDIGetActive() == this) m_pMDIFrame->OnActiveChildMaximized(this, FALSE);
  const CObList& miniFrames = m_dockManager.GetMiniFrames();
  CList<HWND, HWND> floating;
  for (POSITION pos = miniFrames.GetHeadPosition(); pos != nullptr;)
    floating.AddTail(static_cast<CWnd*>(miniFrames.GetNext(pos))->GetSafeHwnd());
  for (POSITION pos = floating.GetHeadPosition(); pos != nullptr;) {
    HWND h = floating.GetNext(pos);
    if (::IsWindow(h)) ::DestroyWindow(h);
  }
  CMDIChildWnd::OnDestroy();
}

void CKitMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
  // A child on its way out no longer lays itself out.
  if (m_bToBeDestroyed) return;
  m_bIsMinimized = nType == SIZE_MINIMIZED;
  // The frame's menu bar carries the active child's window buttons while it is maximised.
  if (nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED || nType == SIZE_MINIMIZED) {
    auto* pFrame = dynamic_cast<CKitMDIFrameWnd*>(GetMDIFrame());
    if (pFrame != nullptr && pFrame->MDIGetActive() == this)
      pFrame->OnActiveChildMaximized(this, nType == SIZE_MAXIMIZED);
  }
  if (m_bIsMinimized || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
    CMDIChildWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized)) RecalcLayout();
    m_bWasMaximized = nType == SIZE_MAXIMIZED;
    return;
  }
  // The child's own bars are laid out after the frame has sized.
  m_dockManager.m_bSizeFrame = TRUE;
  CMDIChildWnd::OnSize(nType, cx, cy);
  AdjustDockingLayout();
  m_dockManager.m_bSizeFrame = FALSE;
}

void CKitMDIChildWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct) {
  CMDIChildWnd::OnStyleChanged(nStyleType, lpStyleStruct);
  BOOL bOld = (lpStyleStruct->styleOld & WS_SYSMENU) != 0;
  BOOL bNew = (lpStyleStruct->styleNew & WS_SYSMENU) != 0;
  if (bOld == bNew) return;
  HWND hClient = ::GetParent(m_hWnd);
  if (hClient == nullptr) return;
  if (!bNew) {
    if (!m_bIsMinimized && !m_bWasMaximized) {
      GetWindowRect(&m_rectOriginal);
      ::ScreenToClient(hClient, (LPPOINT)&m_rectOriginal.left);
      ::ScreenToClient(hClient, (LPPOINT)&m_rectOriginal.right);
    }
    ::SetWindowLongPtr(hClient, GWL_EXSTYLE, ::GetWindowLongPtr(hClient, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
    ::SetWindowPos(hClient, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // A document of a tab group keeps the place its group gives it.
    if (!MainFrameHasTabGroups()) FillMDIClient();
  } else {
    if (!MainFrameHasTabGroups()) {
      ::SetWindowLongPtr(hClient, GWL_EXSTYLE, ::GetWindowLongPtr(hClient, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
      ::SetWindowPos(hClient, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    if (!m_rectOriginal.IsRectEmpty())
      SetWindowPos(nullptr, m_rectOriginal.left, m_rectOriginal.top, m_rectOriginal.Width(), m_rectOriginal.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

LRESULT CKitMDIChildWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  CMDIChildWnd::OnIdleUpdateCmdUI(wParam, lParam);
  m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI, wParam, lParam);
  return 0;
}

// ---- The main frame's document tabs ----

void CKitMDIChildWnd::UpdateMDITabs(BOOL bSetActiveTabVisible) {
  if (m_pMDIFrame != nullptr && m_pMDIFrame->GetClientAreaWnd().GetSafeHwnd() != nullptr)
    m_pMDIFrame->GetClientAreaWnd().UpdateMDITabs(bSetActiveTabVisible);
}

void CKitMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
  UpdateMDITabs(FALSE);
}

LRESULT CKitMDIChildWnd::OnSetText(WPARAM, LPARAM) {
  const LRESULT lResult = Default();
  UpdateMDITabs(TRUE);
  return lResult;
}

LRESULT CKitMDIChildWnd::OnSetIcon(WPARAM, LPARAM) {
  const LRESULT lResult = Default();
  UpdateMDITabs(FALSE);
  return lResult;
}

void CKitMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  m_dockManager.OnActivateFrame(bActivate);
  // Selecting the tab may activate the child again; the tab follows only the first call.
  static BOOL s_bInMDIActivate = FALSE;
  if (s_bInMDIActivate) return;
  s_bInMDIActivate = TRUE;
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  if (bActivate && m_pMDIFrame != nullptr && m_pMDIFrame->GetClientAreaWnd().GetSafeHwnd() != nullptr &&
      m_pMDIFrame->GetClientAreaWnd().SetActiveTab(m_hWnd) < 0 && (GetStyle() & WS_VISIBLE) != 0)
    UpdateMDITabs(TRUE);  // shown without a tab yet: it gets one, which becomes the active tab
  s_bInMDIActivate = FALSE;
}

void CKitMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  // A preview ended while the main frame is being destroyed has no bars left to show again.
  CKitDockManager* pManager = m_pMDIFrame != nullptr ? m_pMDIFrame->GetDockManager() : nullptr;
  const BOOL bFrameAlive = pManager != nullptr && pManager->m_bEnableAdjustLayout;
  if (bFrameAlive) pManager->SetPrintPreviewMode(bPreview, pState);
  CMDIChildWnd::OnSetPreviewMode(bPreview, pState);
  if (bFrameAlive) m_pMDIFrame->RecalcLayout();
}
