// CKitCalendar: the library's month calendar. It shows one or more whole months in blocks laid
// out in rows and columns, each with a caption (month and year, the outer blocks with previous
// and next arrows), one-letter day names and a six-row grid of days, optionally with a column
// of week numbers on its left and a Today button below the blocks. Days are selected singly, as
// ranges or as whole weeks by mouse; holding an arrow scrolls the months, pressing a caption
// opens a month picker. Selection changes are reported to the owner with the registered message
// KitCalendarSelChangedMessage() (wParam 0, lParam the calendar's window), or to the calendar
// bar holding the calendar. Created with WS_POPUP it is the drop-down of a date field: it places
// itself under the field, closes on Esc, on focus loss and on a chosen day, and deletes itself.
#pragma once

#include <map>

#include "platform/app/wnd.h"
#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/oledate.h"
#include "platform/controls/ctlwrap.h"
#include "uilib/planner/kitplannerdroptarget.h"

class CKitDateTimeCtrl;

// The five colours of the calendar that the looks fill.
struct CKitCalendarColors {
  COLORREF captionColor = 0;
  COLORREF captionTextColor = 0;
  COLORREF selectedColor = 0;
  COLORREF selectedTextColor = 0;
  COLORREF todayBorderColor = 0;
};

// The registered message a calendar sends its owner when its selection changed.
UINT KitCalendarSelChangedMessage();

// Days of the month of a date; 0 for a date that is not valid.
int GetDaysInDateMonth(const COleDateTime& date);
// Cuts a date to 00:00:00 of its day.
void MakeDateOnly(COleDateTime& date);
// The earliest and the latest date of a list; FALSE for an empty list.
BOOL GetDateListRange(const CList<COleDateTime, const COleDateTime&>& dates, COleDateTime& first, COleDateTime& last);

class CKitCalendar : public CWnd {
  DECLARE_DYNAMIC(CKitCalendar)
  friend class CKitMonthPickerWnd;

 public:
  CKitCalendar();
  ~CKitCalendar() override;

  // A style with WS_POPUP makes a self-deleting drop-down (of the date field when the parent is
  // one); any other style an ordinary child window.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Draws one month block (the painting of the window calls it for every block in the clip box).
  virtual void DrawMonth(CDC* pDC, CRect rect, int nIndex);
  // Reports a changed selection to the calendar bar holding the calendar, else to the owner.
  virtual void NotifySelectionChanged();

  // ---- Layout ----
  void RecalcLayout(BOOL bRedraw = TRUE);
  void EnableWeekNumbers(BOOL bShow = TRUE);
  BOOL IsWeekNumbersEnabled() const { return m_bShowWeekNumbers; }
  void EnableGradientFillCaption(BOOL bOn = TRUE);
  void EnableTodayButton(BOOL bShow = TRUE);
  BOOL IsTodayButtonEnabled() const { return m_bShowTodayButton; }
  // Stretches one month over the whole client area.
  void SetFillWindow(BOOL bFill) { m_bFillWindow = bFill; }
  // The grid's first column: 0 Sunday, 1 Monday ... 6 Saturday.
  void SetFirstDayOfWeek(int nDay);
  int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
  // Shows the month first (in block 0).
  void SetFirstMonth(int nYear, int nMonth, BOOL bRedraw = TRUE);
  int GetFirstMonth() const { return m_nFirstMonth; }
  int GetFirstYear() const { return m_nFirstYear; }
  int GetMonthCount() const { return m_nMonthCount; }
  int GetMonthColumns() const { return m_nMonthColumns; }
  CSize GetMonthSize() const { return CSize(m_nMonthWidth, m_nMonthHeight); }
  CSize GetCellSize() const { return CSize(m_nCellWidth, m_nRowHeight); }
  int GetWeekColumnWidth() const { return m_nWeekColumnWidth; }
  const CString& GetDayName(int nColumn) const { return m_arDayNames[nColumn]; }
  const CRect& GetPrevRect() const { return m_rectPrev; }
  const CRect& GetNextRect() const { return m_rectNext; }
  const CRect& GetMonthsArea() const { return m_rectMonths; }
  COleDateTime GetFirstVisibleDate() const { return m_dateFirst; }
  COleDateTime GetLastVisibleDate() const { return m_dateLast; }
  // The week number of block nIndex's first row as it is drawn (a computed 54 shows as 1); 0
  // without week numbers.
  int GetShownWeekNumber(int nIndex, int nRow) const;
  void SetMargins(int nX, int nY) {
    m_nMarginX = nX;
    m_nMarginY = nY;
  }
  CSize GetMargins() const { return CSize(m_nMarginX, m_nMarginY); }
  CButton& GetTodayButton() { return m_wndTodayButton; }

  // ---- Marked and coloured days ----
  void SetMarkedDates(const CArray<COleDateTime, const COleDateTime&>& dates, BOOL bRedraw = TRUE);
  BOOL IsDateMarked(int nYear, int nMonth, int nDay) const;
  void SetDateColor(const COleDateTime& date, COLORREF color, BOOL bRedraw = TRUE);
  void ClearDateColors(BOOL bRedraw = TRUE);
  COLORREF GetDateColor(const COleDateTime& date) const;

  // ---- Geometry ----
  BOOL GetMonthRect(int nIndex, CRect& rect) const;
  int GetMonthIndex(int nYear, int nMonth) const;
  int FindMonthRect(int nYear, int nMonth, CRect& rect) const;
  COleDateTime GetMonthFirstDate(int nIndex) const;
  void GetDayRects(int nIndex, CRect rects[42], int& nFirstColumn, int& nPrevMonthDays) const;
  BOOL GetDayRect(int nYear, int nMonth, int nDay, CRect& rect) const;
  BOOL GetDateRect(const COleDateTime& date, CRect& rect) const;
  void InvalidateDate(const COleDateTime& date);
  // The first day of the date's week (weekdays counted 0 = Sunday from the grid's first column).
  COleDateTime GetWeekStart(const COleDateTime& date) const;
  // The day under a point: the null date on no cell; nDelta -1, 0 or +1 for a day of the month
  // before, of the block's month or of the month after.
  COleDateTime HitTestDay(CPoint point, int& nDelta, CRect* pCell = nullptr) const;
  // The day under a point in the block's own month, else the null date.
  COleDateTime HitTestDayInMonth(CPoint point) const;
  // The first day of the week row under a point (only its week-number column with bNumbersOnly).
  COleDateTime HitTestWeekRow(CPoint point, BOOL bNumbersOnly) const;
  // The index of the block whose caption (between the arrows) holds the point, else -1.
  int HitTestCaption(CPoint point, CRect* pCaption = nullptr) const;

  // ---- Selection ----
  void SelectDate(const COleDateTime& date, BOOL bAdd = FALSE, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
  void SetDate(const COleDateTime& date) { SelectDate(date, FALSE, TRUE, TRUE); }
  void UnselectDate(const COleDateTime& date, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
  void ClearSelection(BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
  void SetSelectedDates(const CList<COleDateTime, const COleDateTime&>& dates, BOOL bNotify = TRUE,
                        BOOL bRedraw = TRUE);
  void GetSelectedDates(CList<COleDateTime, const COleDateTime&>& dates) const;
  COleDateTime GetFirstSelectedDate() const;
  BOOL IsDateSelected(const COleDateTime& date) const;
  int GetSelectedCount() const { return (int)m_selected.size(); }
  void ShiftSelection(const COleDateTimeSpan& span);
  void EnableMultipleSelection(BOOL bEnable = TRUE, BOOL bWeekMode = FALSE);
  BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
  BOOL IsWeekSelection() const { return m_bWeekSelection; }
  void ScrollPrevMonth();
  void ScrollNextMonth();

  // ---- Partners ----
  // A planner window that gets the keys pressed in the calendar (not owned). It is held by its
  // window: once that is gone the calendar has no planner.
  void SetPlanner(CWnd* pPlanner) { m_hPlanner = pPlanner != nullptr ? pPlanner->GetSafeHwnd() : nullptr; }
  CWnd* GetPlanner() const;
  CKitDateTimeCtrl* GetDateField() const { return m_pDateField; }
  BOOL IsMonthPickerOpen() const { return m_bMonthPickerOpen; }
  BOOL IsDropDown() const { return m_bAutoDelete; }

  // ---- Appointments dragged onto a day (from the calendar's drop target; the data is the
  // planner's) ----
  // Over a day of a block's own month, with a planner that may change, the day's cell is framed
  // and the effect is a copy with Ctrl, else a move; elsewhere nothing.
  virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave();
  // A copy or a move onto a day of a block's own month goes to the planner, which decides.
  virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  // The framed day cell; empty when none.
  const CRect& GetDragFeedbackRect() const { return m_rectDragFeedback; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The arrow repeat timer and its intervals.
  static constexpr UINT kArrowTimer = 1;
  static constexpr UINT kArrowFirstDelay = 300;
  static constexpr UINT kArrowFastDelay = 100;
  static constexpr UINT kTodayButtonId = 101;

 protected:
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCancelMode();
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnToday();
  DECLARE_MESSAGE_MAP()

  // Esc for the month picker or the date field, other keys for the planner; TRUE when the key
  // was taken (the calendar may be gone then).
  BOOL HandleKeyDown(const MSG& msg);
  // Sizes and places a drop-down window (under its date field, inside the work area).
  void PlaceDropDown();
  // Moves the selection into the shown months after they changed.
  void FollowScroll();
  void RepaintMonths();
  void StopArrowRepeat();
  // The extra height of the Today button strip.
  int TodayStripHeight();

  std::map<double, int> m_selected;  // days at 00:00:00, by their date value
  std::map<double, int> m_marked;
  std::map<double, COLORREF> m_colors;
  BOOL m_bFillWindow = FALSE;
  BOOL m_bShowWeekNumbers = FALSE;
  BOOL m_bGradientCaption = FALSE;
  int m_nMonthWidth = 0;
  int m_nMonthHeight = 0;
  int m_nMonthCount = 0;
  int m_nMonthColumns = 0;
  int m_nCellWidth = 0;
  int m_nRowHeight = 0;
  int m_nFirstMonth = 1;
  int m_nFirstYear = 2000;
  int m_nFirstDayOfWeek = 0;
  CString m_arDayNames[7];
  CRect m_rectPrev;
  CRect m_rectNext;
  BOOL m_bRepeatSlow = FALSE;
  int m_nRepeatCount = 0;
  BOOL m_bRepeatForward = FALSE;
  CRect m_rectPressed;
  BOOL m_bShowTodayButton = FALSE;
  CButton m_wndTodayButton;
  COleDateTime m_dateFirst;
  COleDateTime m_dateLast;
  BOOL m_bMultipleSelection = FALSE;
  BOOL m_bWeekSelection = FALSE;
  HWND m_hPlanner = nullptr;
  CKitCalendarColors m_colorsLook;
  COleDateTime m_dateDragCurrent;
  COleDateTime m_dateDragAnchor;
  BOOL m_bWeekDrag = FALSE;
  BOOL m_bSelectionChanged = FALSE;
  int m_nMarginY = 2;
  int m_nMarginX = 2;
  int m_nWeekColumnWidth = 0;
  int m_nRightMargin = 0;
  CArray<int, int> m_arFirstWeekNumbers;
  CKitDateTimeCtrl* m_pDateField = nullptr;
  CRect m_rectMonths;
  BOOL m_bMonthPickerOpen = FALSE;
  CWnd* m_pMonthPicker = nullptr;  // the open month picker (it clears this when it goes)
  BOOL m_bScrolling = FALSE;
  BOOL m_bAutoDelete = FALSE;
  CKitPlannerDropTarget m_dropTarget;
  CRect m_rectDragFeedback;

  // The window's own creation stays reachable for classes built on this one.
  using CWnd::Create;
};
