// CMainFrame: the editor's main window, an MDI frame around the document windows. For now it
// is the framework's MDI frame with the main menu and nothing else: its toolbars, palettes,
// status bar and docking come with the frame's own code.
#pragma once

#include "platform/app/frame.h"

class CMainFrame : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;

 protected:
  DECLARE_MESSAGE_MAP()
};
