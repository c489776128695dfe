/*
 * Gives the container's frame window a second dock manager, in which bars of the in-place frame
 * can dock. Bar calls go to that manager, and docking or removing a bar then ends in
 * AdjustDockingLayout, which lays out the in-place frame. RecalcLayout works from the outside in:
 * the bars here, then a preview view, then the in-place frame. The in-place frame is held by a
 * pointer that is not deleted here, and it must still have a window before it is asked to lay
 * itself out.
 */
#include "uilib/frames/kitolecntrframewnd.h"

#include "platform/app/view.h"
#include "uilib/docking/kitbasecontrolbar.h"
#include "uilib/docking/kitminiframewnd.h"

IMPLEMENT_DYNCREATE(CKitOleCntrFrameWnd, COleCntrFrameWnd)

CKitOleCntrFrameWnd::CKitOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame) {
  // A wrapper attached to an existing window does not pass through PreCreateWindow, so the manager
  // is bound to its frame here already.
  m_dockManager.Create(this);
}

CKitOleCntrFrameWnd::~CKitOleCntrFrameWnd() {
  // The floating frames of the wrapper's bars go with it.
  CList<HWND, HWND> floating;
  // The handles are copied first, so the walk over the manager's list is over before any frame is
  // destroyed.
  const CObList& miniFrames = m_dockManager.GetMiniFrames();
  for (POSITION pos = miniFrames.GetHeadPosition(); pos != nullptr;)
    floating.AddTail(static_cast<CWnd*>(miniFrames.GetNext(pos))->GetSafeHwnd());
  for (POSITION pos = floating.GetHeadPosition(); pos != nullptr;) {
    HWND h = floating.GetNext(pos);
    // Destroying a window also destroys the windows it owns, so a handle further down the list may
    // be dead by the time it is reached.
    if (::IsWindow(h)) ::DestroyWindow(h);
  }
}

BOOL CKitOleCntrFrameWnd::AddControlBar(CKitBaseControlBar* pBar, BOOL bTail) {
  return m_dockManager.AddControlBar(pBar, bTail);
}

BOOL CKitOleCntrFrameWnd::InsertControlBar(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter) {
  return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CKitOleCntrFrameWnd::RemoveControlBarFromDockManager(CKitBaseControlBar* pBar, BOOL bDestroy,
                                                          BOOL bAdjustLayout, BOOL bAutoHide,
                                                          CKitBaseControlBar* pBarReplacement) {
  m_dockManager.RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
  AdjustDockingLayout();
}

void CKitOleCntrFrameWnd::DockControlBar(CKitBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
  AdjustDockingLayout();
}

CKitBaseControlBar* CKitOleCntrFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                             CRuntimeClass* pRTCBarType) {
  return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CKitOleCntrFrameWnd::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
  return m_dockManager.IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

BOOL CKitOleCntrFrameWnd::OnShowControlBars(BOOL bShow) {
  BOOL bResult = m_dockManager.OnShowControlBars(bShow);
  RecalcLayout(FALSE);
  return bResult;
}

// Without documents embedded from other programs there is no server border to renegotiate:
// the in-place frame lays itself out again instead.
void CKitOleCntrFrameWnd::AdjustDockingLayout(HDWP /*hdwp*/) {
  if (m_pInPlaceFrame != nullptr && m_pInPlaceFrame->GetSafeHwnd() != nullptr) m_pInPlaceFrame->RecalcLayout(TRUE);
}

BOOL CKitOleCntrFrameWnd::OnMoveMiniFrame(CWnd* pFrame) { return m_dockManager.OnMoveMiniFrame(pFrame); }

void CKitOleCntrFrameWnd::UpdateBarsCmdUI(WPARAM wParam, LPARAM lParam) {
  m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
  const CObList& bars = m_dockManager.GetBarList();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CWnd*>(bars.GetNext(pos));
    // The message goes to the windows inside the bar, not to the bar itself. The two TRUE values
    // ask for every level of children and for windows with a permanent C++ object only.
    if (pBar->GetSafeHwnd() != nullptr) pBar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
  }
}

BOOL CKitOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  m_dockManager.Create(this);
  return COleCntrFrameWnd::PreCreateWindow(cs);
}

void CKitOleCntrFrameWnd::RecalcLayout(BOOL bNotify) {
  // Without a window, neither the bars nor the in-place frame is laid out.
  if (m_hWnd == nullptr) return;
  // The bars must be laid out before the client bounds are read below, because a preview gets the
  // area they leave.
  m_dockManager.AdjustDockingLayout();
  m_dockManager.RecalcLayout(bNotify);
  CView* pView = GetActiveView();
  if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
    const CRect rect = m_dockManager.GetClientAreaBounds();
    // With an empty rectangle the preview keeps its last position instead of shrinking to nothing.
    if (!rect.IsRectEmpty())
      pView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (m_pInPlaceFrame != nullptr && m_pInPlaceFrame->GetSafeHwnd() != nullptr) m_pInPlaceFrame->RecalcLayout(bNotify);
}
