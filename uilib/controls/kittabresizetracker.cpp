/*
 * Slides a rectangle along one axis after the cursor and turns its last position into a new window
 * edge. Begin sets the axis and the limits that MoveTo works with. DroppedWindowRect has to be
 * asked before End, which empties the tracker.
 */
#include "uilib/controls/kittabresizetracker.h"

#include <algorithm>

void CKitTabResizeTracker::Begin(BOOL bRightEdge, const CRect& rectEdge, const CRect& rectBounds) {
  m_bTracking = TRUE;
  m_bRightEdge = bRightEdge;
  m_rectTracker = rectEdge;
  m_rectBounds = rectBounds;
}

CRect CKitTabResizeTracker::MoveTo(CPoint ptScreen) {
  const CRect rectOld = m_rectTracker;
  CRect rectNew = m_rectTracker;
  // Centred on the cursor; bounds narrower than the tracker keep it at their near side.
  if (m_bRightEdge) {
    const int w = rectNew.Width();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. For a tracker 5 wide, bounds 100 to 300 and the cursor at 299, 297 is cut to 295.
    rectNew.left = std::clamp((int)(ptScreen.x - w / 2), (int)m_rectBounds.left,
                              std::max((int)m_rectBounds.left, (int)m_rectBounds.right - w));
    rectNew.right = rectNew.left + w;
  } else {
    const int h = rectNew.Height();
    rectNew.top = std::clamp((int)(ptScreen.y - h / 2), (int)m_rectBounds.top,
                             std::max((int)m_rectBounds.top, (int)m_rectBounds.bottom - h));
    rectNew.bottom = rectNew.top + h;
  }
  m_rectTracker = rectNew;
  return rectOld;
}

CRect CKitTabResizeTracker::DroppedWindowRect(CRect rectWnd) const {
  if (m_bRightEdge)
    rectWnd.right = m_rectTracker.right;
  else
    rectWnd.bottom = m_rectTracker.bottom;
  return rectWnd;
}

void CKitTabResizeTracker::End() {
  m_bTracking = FALSE;
  m_rectTracker.SetRectEmpty();
  m_rectBounds.SetRectEmpty();
}
