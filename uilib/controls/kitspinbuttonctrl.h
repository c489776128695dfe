// CKitSpinButtonCtrl: an up-down control whose two halves are painted by the look, with hot and
// pressed states; spinning, buddy and position stay those of the system's up-down control.
#pragma once

#include "platform/controls/cmnwrap.h"

class CDC;

class CKitSpinButtonCtrl : public CSpinButtonCtrl {
  DECLARE_DYNAMIC(CKitSpinButtonCtrl)
 public:
  CKitSpinButtonCtrl() = default;

  // The look's state flags: 1 up pressed, 2 down pressed, 4 up hot, 8 down hot, 16 disabled.
  int GetDrawState() const;
  BOOL IsUpPressed() const { return m_bIsButtonPressedUp; }
  BOOL IsDownPressed() const { return m_bIsButtonPressedDown; }
  BOOL IsUpHot() const { return m_bIsButtonHighligtedUp; }
  BOOL IsDownHot() const { return m_bIsButtonHighligtedDown; }

 protected:
  virtual void OnDraw(CDC* pDC);
  // Which half a client point lies in.
  BOOL IsInUpperHalf(CPoint point) const;

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

  BOOL m_bIsButtonPressedUp = FALSE;
  BOOL m_bIsButtonPressedDown = FALSE;
  BOOL m_bIsButtonHighligtedUp = FALSE;
  BOOL m_bIsButtonHighligtedDown = FALSE;
  BOOL m_bTracked = FALSE;
};
