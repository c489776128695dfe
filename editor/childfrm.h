// CChildFrame: the frame of one document window inside the main frame. For now it is the
// framework's MDI child frame as it is; the format bars it carries come with the frame's own
// code.
#pragma once

#include "platform/app/frame.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  CChildFrame();
  ~CChildFrame() override;

 protected:
  DECLARE_MESSAGE_MAP()
};
