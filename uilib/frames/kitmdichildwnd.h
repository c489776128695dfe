// The library's MDI child frame: so far its run-time class and the docking operations that bars hand to their
// frame (see CKitBaseControlBar). The frame keeps its bars in a dock manager; until the frame
// has one, registration and docking requests are accepted and change nothing.
#pragma once

#include "platform/app/frame.h"
#include "uilib/frames/kitframedocking.h"

class CKitMDIChildWnd : public CMDIChildWnd, public CKitFrameDocking {
  DECLARE_DYNCREATE(CKitMDIChildWnd)
 public:
  CKitMDIChildWnd() = default;
};
