// CKitOleDocIPFrameWnd: the library's in-place frame of a document server. It is the twin of
// the in-place frame of a server and differs in two points: deactivation leaves the menus of
// the frame even while the toolbars are being customised, and a layout pass leaves the bars'
// layout to the dock manager alone.
#pragma once

#include "uilib/frames/kitoleipframewnd.h"

class CKitOleDocIPFrameWnd : public CKitOleIPFrameWnd {
  DECLARE_DYNCREATE(CKitOleDocIPFrameWnd)
 public:
  CKitOleDocIPFrameWnd() = default;

 protected:
  BOOL KeepsMenuWhileCustomizing() const override { return FALSE; }
  void RecalcDockingLayout(BOOL bNotify) override { m_dockManager.RecalcLayout(bNotify); }
};
