// CKitSpinButtonCtrl: the look's spin buttons over the system's up-down control.
#include "uilib/controls/kitspinbuttonctrl.h"

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"

IMPLEMENT_DYNAMIC(CKitSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CKitSpinButtonCtrl, CSpinButtonCtrl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

int CKitSpinButtonCtrl::GetDrawState() const {
  // Disabled hides the other flags; otherwise they add up, so a pressed upper half under the mouse
  // gives 1 + 4 = 5.
  if (GetSafeHwnd() && !IsWindowEnabled()) return 16;
  int nState = 0;
  if (m_bIsButtonPressedUp) nState |= 1;
  if (m_bIsButtonPressedDown) nState |= 2;
  if (m_bIsButtonHighligtedUp) nState |= 4;
  if (m_bIsButtonHighligtedDown) nState |= 8;
  return nState;
}

BOOL CKitSpinButtonCtrl::IsInUpperHalf(CPoint point) const {
  CRect rect;
  GetClientRect(rect);
  // An odd middle row goes to the lower half: at height 15 the rows 0 to 6 are upper and 7 to 14
  // lower.
  return point.y < rect.top + rect.Height() / 2;
}

void CKitSpinButtonCtrl::OnPaint() {
  CPaintDC dcPaint(this);
  CKitMemDC memDC(dcPaint, this);
  OnDraw(&memDC.GetDC());
}

// OnDraw fills the whole client area itself, so a separate erase would only add flicker.
BOOL CKitSpinButtonCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitSpinButtonCtrl::OnDraw(CDC* pDC) {
  CRect rectClient;
  GetClientRect(rectClient);
  pDC->FillRect(rectClient, &g_KitGlobalData.brushWindow);
  CKitVisualManager::GetInstance()->OnDrawSpinButtons(pDC, rectClient, GetDrawState(), FALSE, this);
}

void CKitSpinButtonCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CRect rect;
  GetClientRect(rect);
  const BOOL bInside = rect.PtInRect(point);
  // The flags are set before the base class handles the click, so that a repaint during its
  // handling already shows the pressed half. A point outside the client area presses neither.
  m_bIsButtonPressedUp = bInside && IsInUpperHalf(point);
  m_bIsButtonPressedDown = bInside && !IsInUpperHalf(point);
  CSpinButtonCtrl::OnLButtonDown(nFlags, point);
  RedrawWindow();
}

void CKitSpinButtonCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
  // The hot flags go too, although the mouse may still be over the control; the next mouse move
  // sets them again.
  m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
  CSpinButtonCtrl::OnLButtonUp(nFlags, point);
  RedrawWindow();
}

void CKitSpinButtonCtrl::OnCancelMode() {
  // The base class ends its own spinning first, then both halves are drawn at rest.
  CSpinButtonCtrl::OnCancelMode();
  m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
  m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
  RedrawWindow();
}

void CKitSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  // The old hot state is kept to repaint only when the mouse has changed halves or crossed the
  // edge, not on every move.
  const BOOL bWasUp = m_bIsButtonHighligtedUp, bWasDown = m_bIsButtonHighligtedDown;
  CRect rect;
  GetClientRect(rect);
  const BOOL bInside = rect.PtInRect(point);
  m_bIsButtonHighligtedUp = bInside && IsInUpperHalf(point);
  m_bIsButtonHighligtedDown = bInside && !IsInUpperHalf(point);
  // While the left button is held, the pressed look follows the mouse from one half to the other
  // and goes out when the point leaves the client area.
  if (nFlags & MK_LBUTTON) {
    m_bIsButtonPressedUp = m_bIsButtonHighligtedUp;
    m_bIsButtonPressedDown = m_bIsButtonHighligtedDown;
  }
  CSpinButtonCtrl::OnMouseMove(nFlags, point);
  if (bWasUp != m_bIsButtonHighligtedUp || bWasDown != m_bIsButtonHighligtedDown)
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  // A leave request is good for one WM_MOUSELEAVE, so it is made once per visit; OnMouseLeave
  // clears the flag to let the next move ask again.
  if (!m_bTracked) {
    m_bTracked = TRUE;
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseLeave(&tme);
  }
}

void CKitSpinButtonCtrl::OnMouseLeave() {
  m_bTracked = FALSE;
  if (m_bIsButtonPressedUp || m_bIsButtonPressedDown || m_bIsButtonHighligtedUp || m_bIsButtonHighligtedDown) {
    m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}
