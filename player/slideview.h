// CSlideView: the one child window of the slide window. It paints the current page through
// the document's back buffer, turns keys, the wheel and clicks into page changes, and hands
// clicks to the document engine so that objects can be picked and text links followed.
#pragma once

#include "platform/app/wnd.h"

class CSlidePelmora;

class CSlideView : public CWnd {
 public:
  CSlideView();
  ~CSlideView() override;

  // Shows page n: the auto-advance count starts again, the document scrolls to the page and
  // the window is repainted at once.
  void ShowPage(int nPage);
  // Shows the page when it differs from the current one and exists (no wrap-around).
  void GoToPage(int nPage);

  afx_msg void OnPaint();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

  // The document shown; not owned (the slide window deletes it).
  CSlidePelmora* m_pDocument = nullptr;
  // Timer ticks since the last page change.
  int m_nElapsedSeconds = 0;

 protected:
  DECLARE_MESSAGE_MAP()
};
