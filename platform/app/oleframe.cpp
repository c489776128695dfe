/*
 * Lets an in-place frame borrow the container's main frame window through a wrapper object that it
 * owns. SetContainerFrame creates the wrapper, attaches the window and then asks for the control
 * bars. OnDestroy or the destructor gives the wrapper up, and the handle is detached on the way,
 * so the container's window survives.
 */
#include "platform/app/oleframe.h"

IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)

COleCntrFrameWnd::COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}

COleCntrFrameWnd::~COleCntrFrameWnd() {
  // The container's window is not ours to destroy.
  if (m_hWnd != nullptr) Detach();
}

BEGIN_MESSAGE_MAP(COleIPFrameWnd, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd() {
  delete m_pMainFrame;
  m_pMainFrame = nullptr;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd* /*pWndFrame*/, CFrameWnd* /*pWndDoc*/) { return TRUE; }

BOOL COleIPFrameWnd::SetContainerFrame(HWND hWndContainerFrame) {
  if (hWndContainerFrame == nullptr || !::IsWindow(hWndContainerFrame)) return FALSE;
  // A repeated call with the same window keeps the wrapper and just asks for the bars again.
  if (m_pMainFrame == nullptr || m_pMainFrame->GetSafeHwnd() != hWndContainerFrame) {
    if (m_pMainFrame != nullptr) {
      if (m_pMainFrame->GetSafeHwnd() != nullptr) m_pMainFrame->Detach();
      delete m_pMainFrame;
    }
    m_pMainFrame = new COleCntrFrameWnd(this);
    if (!m_pMainFrame->Attach(hWndContainerFrame)) {
      delete m_pMainFrame;
      // Back to null, so that OnDestroy and the destructor do not delete it again.
      m_pMainFrame = nullptr;
      return FALSE;
    }
  }
  return OnCreateControlBars(m_pMainFrame, m_pDocFrame);
}

void COleIPFrameWnd::OnDestroy() {
  // The wrapper lets go of the container's window; the container frame lives on.
  if (m_pMainFrame != nullptr) {
    if (m_pMainFrame->GetSafeHwnd() != nullptr) m_pMainFrame->Detach();
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
  }
  CFrameWnd::OnDestroy();
}
