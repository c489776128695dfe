// CKitTabResizeTracker: the drag of a tab window's resize edge, without the window. The tracker
// starts as the edge's rectangle on the screen; while the drag lasts it follows the cursor across
// the edge (left and right for a right edge, up and down for a bottom edge), centred on it and
// kept inside the bounds the tab window's parent allows. When the button is released the tab
// window's rectangle gets its edge where the tracker is. The tab window holds the capture, draws
// the tracker and tells its parent where the edge was dropped.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitTabResizeTracker {
 public:
  // Starts a drag of the right edge (else the bottom edge) at its screen rectangle, confined to
  // the bounds (screen).
  void Begin(BOOL bRightEdge, const CRect& rectEdge, const CRect& rectBounds);
  BOOL IsTracking() const { return m_bTracking; }
  const CRect& GetTrackerRect() const { return m_rectTracker; }
  const CRect& GetBounds() const { return m_rectBounds; }
  // Moves the tracker to the cursor (screen); answers the rectangle it left.
  CRect MoveTo(CPoint ptScreen);
  // The window rectangle (screen) with its dragged edge where the tracker is.
  CRect DroppedWindowRect(CRect rectWnd) const;
  // Ends the drag: no tracker and no bounds.
  void End();

 private:
  BOOL m_bTracking = FALSE;
  BOOL m_bRightEdge = TRUE;
  CRect m_rectTracker;
  CRect m_rectBounds;
};
