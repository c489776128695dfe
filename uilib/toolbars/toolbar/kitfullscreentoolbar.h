// CKitFullScreenToolbar: the small floating toolbar of full-screen mode, with one button that
// leaves the mode. It cannot be closed (the mode is left by its button, Esc or the command).
#pragma once

#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitFullScreenToolbar : public CKitToolBar {
  DECLARE_DYNCREATE(CKitFullScreenToolbar)
 public:
  CKitFullScreenToolbar() = default;
  BOOL CanBeClosed() override { return FALSE; }

  // Creates the toolbar as a child of the frame with the id, gives it a locked button of the
  // command with the text "Close Full Screen" and floats it at (100, 100) shown. Null when its
  // window cannot be made. The frame's full-screen object owns the bar.
  static CKitControlBar* CreateFor(CFrameWnd* pFrame, UINT uiCmd, UINT nID);
};
