// CKitAppBarSlide: the path of an auto-hiding application bar's slide into its strip along the
// edge and out of it again, without the window. A slide takes the window from where it is to a
// target rectangle by the clock over a fixed time; the bar runs the slide's timer, asks at each
// tick where the window's top-left corner is now, and at the end gives the window the target
// rectangle.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitAppBarSlide {
 public:
  explicit CKitAppBarSlide(UINT nDuration) : m_nDuration(nDuration) {}

  // Where the window is put before a slide to the target: a target larger than the window
  // (sliding out) is taken at its size, moved back by the slide's move; otherwise the window
  // stays where it is.
  static CRect StartRect(const CRect& rectNow, const CRect& rectTarget);
  // Begins a slide of the window, which was at rectNow when the slide was asked for and is now
  // at rectFrom, to the target, at the time (milliseconds).
  void Begin(const CRect& rectNow, const CRect& rectFrom, const CRect& rectTarget, ULONGLONG ullNow);
  // The window's top-left corner at the time; FALSE when the slide's time is over.
  BOOL TopLeftAt(ULONGLONG ullNow, CPoint& ptTopLeft) const;
  const CRect& GetTarget() const { return m_rectTo; }

 private:
  // The move from the window's rectangle to the target's: the difference of their edges' sums.
  static CSize MoveOf(const CRect& rectNow, const CRect& rectTarget);

  UINT m_nDuration;
  CRect m_rectFrom;
  CRect m_rectTo;
  CSize m_sizeMove;
  ULONGLONG m_ullStart = 0;
};
