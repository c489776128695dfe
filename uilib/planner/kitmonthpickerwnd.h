// CKitMonthPickerWnd: the list of seven months that drops over a calendar's month caption while
// the mouse button is held on it. The pressed month sits in the middle row; moving over a row
// makes it hot, holding the cursor above or below the list scrolls it (faster the farther the
// cursor is), and releasing on a row shows that month in the pressed block. Esc, a lost capture
// and a release with no hot row choose nothing. The window deletes itself when it closes.
#pragma once

#include "platform/app/frame.h"
#include "platform/core/cstring.h"

class CKitCalendar;

class CKitMonthPickerWnd : public CMiniFrameWnd {
 public:
  // For the calendar and the block whose caption was pressed.
  CKitMonthPickerWnd(CKitCalendar* pCalendar, int nMonthIndex);
  ~CKitMonthPickerWnd() override;

  // Creates the window centred on the screen point.
  virtual BOOL Create(int x, int y);
  void PrevMonth();
  void NextMonth();

  int GetMonth() const { return m_nMonth; }
  int GetYear() const { return m_nYear; }
  int GetHotRow() const { return m_nHotRow; }
  int GetRowHeight() const { return m_nRowHeight; }
  static constexpr UINT kScrollTimer = 1;
  static constexpr int kScrollDelay = 200;
  static constexpr int kFastestScroll = 50;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCancelMode();
  DECLARE_MESSAGE_MAP()

  // Stops scrolling and the capture and closes the window without a choice.
  void Cancel();

  CKitCalendar* m_pCalendar;
  int m_nMonth = 1;
  int m_nYear = 2000;
  int m_nRowHeight = 0;
  int m_nHotRow = 3;
  int m_nMonthIndex = 0;
  CString m_strMonthNames[12];
};
