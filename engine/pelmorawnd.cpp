// CPelmoraWnd: painting, scrolling and the wheel go to the engine; characters, keys, the
// left button, mouse moves and the cursor go to the engine's keyboard and mouse handlers
// unless input is off. Each message then gets the default handling.
#include "engine/pelmorawnd.h"

#include "engine/pelmora.h"
#include "platform/controls/controls.h"

IMPLEMENT_DYNAMIC(CPelmoraWnd, CWnd)

BEGIN_MESSAGE_MAP(CPelmoraWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_VSCROLL()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEWHEEL()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(EM_SETSEL, &CPelmoraWnd::OnSetSel)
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

void CPelmoraWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pEngine != nullptr && !m_bInputOff) m_pEngine->OnChar(nChar, nRepCnt, nFlags);
  CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CPelmoraWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pEngine != nullptr && !m_bInputOff) m_pEngine->OnKeyDown(nChar, nRepCnt, nFlags);
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPelmoraWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_pEngine != nullptr) {
    SetFocus();
    if (!m_bInputOff) m_pEngine->OnLButtonDown(nFlags, point);
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CPelmoraWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pEngine != nullptr) {
    SetFocus();
    if (!m_bInputOff) m_pEngine->OnLButtonDblClk(nFlags, point);
  }
  CWnd::OnLButtonDblClk(nFlags, point);
}

void CPelmoraWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_pEngine != nullptr && !m_bInputOff) m_pEngine->OnLButtonUp(nFlags, point);
  CWnd::OnLButtonUp(nFlags, point);
}

void CPelmoraWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pEngine != nullptr && !m_bInputOff) m_pEngine->OnMouseMove(nFlags, point);
  CWnd::OnMouseMove(nFlags, point);
}

BOOL CPelmoraWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // A cursor the engine chose stays; the default handling would put the class cursor back.
  if (m_pEngine != nullptr && !m_bInputOff && m_pEngine->UpdateCursor()) return TRUE;
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CPelmoraWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (m_pEngine != nullptr) m_pEngine->OnMouseWheel(zDelta, pt.x, pt.y);
  return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

UINT CPelmoraWnd::OnGetDlgCode() {
  const UINT nCode = CWnd::OnGetDlgCode();
  return m_pEngine != nullptr && !m_bInputOff ? nCode | DLGC_HASSETSEL : nCode;
}

LRESULT CPelmoraWnd::OnSetSel(WPARAM wParam, LPARAM lParam) {
  // Only the whole text is selected this way (start 0, end -1).
  if (m_pEngine != nullptr && !m_bInputOff && wParam == 0 && lParam == -1) m_pEngine->SelectAll();
  return 0;
}
