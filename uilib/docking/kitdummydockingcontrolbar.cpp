/*
 * Overrides painting and background erasing with handlers that draw nothing, so the preview pane
 * leaves the screen alone.
 */
#include "uilib/docking/kitdummydockingcontrolbar.h"

IMPLEMENT_DYNCREATE(CKitDummyDockingControlBar, CKitDockingControlBar)

BEGIN_MESSAGE_MAP(CKitDummyDockingControlBar, CKitDockingControlBar)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CKitDummyDockingControlBar::~CKitDummyDockingControlBar() = default;

void CKitDummyDockingControlBar::DoPaint(CDC* /*pDC*/) {}

BOOL CKitDummyDockingControlBar::OnEraseBkgnd(CDC* /*pDC*/) { return FALSE; }
