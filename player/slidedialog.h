// CSlideDialog: the slide window, a borderless, captionless popup maximised over the screen
// that holds the slide view. It gets the document's path from the command line (or the open
// dialog), opens it, fits the page to the screen and advances timed pages once a second.
// Esc and the system close command end the show.
#pragma once

#include "player/slideview.h"
#include "uilib/controls/kitdialog.h"

class CSlidePelmora;

class CSlideDialog : public CKitDialog {
 public:
  CSlideDialog();
  ~CSlideDialog() override;

  // The path the command line names: one leading double quote and one trailing double quote
  // are dropped, nothing else is parsed (blanks stay part of the path).
  static CString PathFromCommandLine(LPCSTR lpszCmdLine);
  // The zoom at which the whole page fits a client area of nWidth x nHeight pixels: bound by
  // the height when the client is relatively no taller than the page, else by the width.
  double FitZoom(int nWidth, int nHeight) const;

  CSlideView m_wndView;
  CSlidePelmora* m_pDocument;  // owned
  UINT_PTR m_nTimer = 0;
  HICON m_hIcon;

 protected:
  BOOL OnInitDialog() override;
  // Enter is the view's next-page key.
  void OnOK() override;

  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()
};
