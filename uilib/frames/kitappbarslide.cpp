/*
 * Moves a window from one rectangle to another by the clock, without touching the window itself.
 * StartRect gives the place before the slide, Begin records it, and TopLeftAt then interpolates
 * between start and move.
 */
#include "uilib/frames/kitappbarslide.h"

CSize CKitAppBarSlide::MoveOf(const CRect& rectNow, const CRect& rectTarget) {
  const int dx = (rectTarget.left + rectTarget.right) - (rectNow.left + rectNow.right);
  const int dy = (rectTarget.top + rectTarget.bottom) - (rectNow.top + rectNow.bottom);
  return CSize(dx, dy);
}

CRect CKitAppBarSlide::StartRect(const CRect& rectNow, const CRect& rectTarget) {
  // Sliding out from 2 wide to 100 at the left gives a move of 98, so the window starts at left
  // -98.
  if (rectTarget.Height() <= rectNow.Height() && rectTarget.Width() <= rectNow.Width()) return rectNow;
  const CSize sizeMove = MoveOf(rectNow, rectTarget);
  CRect rectStart = rectTarget;
  rectStart.OffsetRect(-sizeMove.cx, -sizeMove.cy);
  return rectStart;
}

void CKitAppBarSlide::Begin(const CRect& rectNow, const CRect& rectFrom, const CRect& rectTarget, ULONGLONG ullNow) {
  m_rectFrom = rectFrom;
  m_sizeMove = MoveOf(rectNow, rectTarget);
  m_rectTo = rectTarget;
  m_ullStart = ullNow;
}

BOOL CKitAppBarSlide::TopLeftAt(ULONGLONG ullNow, CPoint& ptTopLeft) const {
  const ULONGLONG t = ullNow - m_ullStart;
  // Also keeps a zero duration away from the divisions below.
  if (t >= m_nDuration) return FALSE;
  const long long step = (long long)t;
  ptTopLeft = CPoint(m_rectFrom.left + (int)(step * m_sizeMove.cx / (long long)m_nDuration),
                     m_rectFrom.top + (int)(step * m_sizeMove.cy / (long long)m_nDuration));
  return TRUE;
}
