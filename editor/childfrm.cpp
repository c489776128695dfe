#include "editor/childfrm.h"

#include "platform/app/afxids.h"

IMPLEMENT_DYNCREATE(CChildFrame, CKitMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CKitMDIChildWnd)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CKitMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // A caption with the document's title, a sizing border and the minimise and maximise boxes,
  // but no system menu.
  cs.style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | FWS_ADDTOTITLE;
  return TRUE;
}

void CChildFrame::ActivateFrame(int) { CKitMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }
