// CKitSlider: the splitter between docked panes. The editor creates no docking pane and so no
// slider; the bars' code asks for its run-time class and its alignment.
#pragma once

#include "uilib/frames/kitbasecontrolbar.h"

class CKitSlider : public CKitBaseControlBar {
  DECLARE_DYNCREATE(CKitSlider)
 public:
  CKitSlider() = default;
};
