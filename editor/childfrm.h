// CChildFrame: the frame of one document window inside the main frame. It is always shown
// maximised and has no system menu: the document tabs and the main frame's menu bar carry the
// window commands.
#pragma once

#include "uilib/frames/kitmdichildwnd.h"

class CChildFrame : public CKitMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  CChildFrame();
  ~CChildFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Activates maximised, whatever show command it is given.
  void ActivateFrame(int nCmdShow = -1) override;

 protected:
  DECLARE_MESSAGE_MAP()
};
