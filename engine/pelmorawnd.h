// CPelmoraWnd: a plain child window that shows an engine inside a dialog (previews, the find
// pattern, the object-group chooser). It forwards its window messages to the engine it is
// given; without an engine every message gets only the default handling.
#pragma once

#include "platform/app/wnd.h"

class CPelmora;

class CPelmoraWnd : public CWnd {
  DECLARE_DYNAMIC(CPelmoraWnd)
 public:
  CPelmoraWnd() = default;
  ~CPelmoraWnd() override = default;

  // The engine the window shows (not owned; null for none).
  CPelmora* GetEngine() const { return m_pEngine; }
  void SetEngine(CPelmora* pEngine) { m_pEngine = pEngine; }
  // Keys and mouse are not passed on while input is off.
  void SetInputOff(BYTE bOff) { m_bInputOff = bOff; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  // The dialog manager takes the window for an edit: focus given from the keyboard (the dialog's
  // opening, Tab) selects the engine's whole text, so that typing replaces it.
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CPelmora* m_pEngine = nullptr;
  BYTE m_bInputOff = 0;
};
