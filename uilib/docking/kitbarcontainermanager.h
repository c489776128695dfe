// CKitBarContainerManager: the container tree of the docking panes of one dock site or mini
// frame. The editor creates no docking pane: the manager holds no bar, finds no bar under a
// point and has no expected rectangle for a dragged pane.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CKitBarContainer;
class CKitBaseControlBar;
class CKitDockingControlBar;

class CKitBarContainerManager : public CObject {
  DECLARE_DYNAMIC(CKitBarContainerManager)
 public:
  // The bar whose tab area holds the screen point.
  virtual CKitBaseControlBar* FindTabbedBar(CPoint /*point*/) { return nullptr; }
  // The bar under the screen point (within the sensitivity unless bExactBar), and whether the
  // point is on its tab area or caption.
  virtual CKitBaseControlBar* ControlBarFromPoint(CPoint /*point*/, int /*nSensitivity*/, BOOL /*bExactBar*/,
                                                  BOOL& bIsTabArea, BOOL& bCaption) {
    bIsTabArea = bCaption = FALSE;
    return nullptr;
  }
  // The rectangle a dragged pane would take beside the target rectangle at a side.
  virtual BOOL CalcExpectedDockedRect(CRect /*rectTarget*/, CRect /*rectDragged*/, DWORD /*dwAlignment*/,
                                      CRect& rectExpected) {
    rectExpected.SetRectEmpty();
    return FALSE;
  }
  // A container without references is removed from the tree.
  virtual void OnContainerReleased(CKitBarContainer* pContainer);
  int m_nReleasedContainers = 0;
};
