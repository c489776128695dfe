// CPelmoraWnd: painting, scrolling, focus and the wheel go to the engine. Characters, keys,
// the other mouse messages and the cursor reach the engine's keyboard and mouse handlers,
// which come with the keyboard and mouse code; until then they get the default handling.
#include "engine/pelmorawnd.h"

#include "engine/pelmora.h"

IMPLEMENT_DYNAMIC(CPelmoraWnd, CWnd)

BEGIN_MESSAGE_MAP(CPelmoraWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_VSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CPelmoraWnd::OnPaint() {
  if (m_pEngine == nullptr) {
    CWnd::OnPaint();
    return;
  }
  m_pEngine->OnPaint();
}

void CPelmoraWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_pEngine != nullptr) m_pEngine->OnVScroll((int)nSBCode, (int)nPos);
  CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CPelmoraWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_pEngine != nullptr) SetFocus();
  CWnd::OnLButtonDown(nFlags, point);
}

void CPelmoraWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pEngine != nullptr) SetFocus();
  CWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CPelmoraWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (m_pEngine != nullptr) m_pEngine->OnMouseWheel(zDelta, pt.x, pt.y);
  return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}
