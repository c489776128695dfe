// The day view: one or more consecutive days as columns of a vertical time grid. Left to right
// and top to bottom: the time column with the hour labels, then for every day a caption, the
// all-day band (all-day and multi-day appointments as bars) and the grid proper, one row per
// step of the control's time scale, scrolled by whole rows. Timed appointments are boxes in
// their day column, side by side where they overlap. A one-minute timer moves the marker of the
// present time while the shown days hold it.
#pragma once

#include "uilib/planner/kitplannerview.h"

// The id of the present-time marker's timer on the control's window.
constexpr UINT_PTR kPlannerTimeLineTimerId = 1974;

class CKitPlannerViewDay : public CKitPlannerView {
  DECLARE_DYNCREATE(CKitPlannerViewDay)

 public:
  CKitPlannerViewDay();
  ~CKitPlannerViewDay() override;

  // ---- Range ----
  // The view's date moved one day past the shown range shifts it by one day.
  COleDateTime CalculateDateStart(const COleDateTime& date) const override;
  // Keeps the number of shown days.
  void SetDate(const COleDateTime& date) override;
  // Shows the days from start through the day count of end - start.
  void SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;
  void GetCaptionFormatStrings(CStringArray& formats) override;
  BOOL IsShadowEnabled() const override { return TRUE; }
  COleDateTimeSpan GetMinimumSpan() const override;
  virtual COleDateTime GetNextDate() const;
  virtual COleDateTime GetPrevDate() const;

  // ---- Selection ----
  // A selection of one row is in selection at that row's time, whatever the seconds.
  BOOL IsDateInSelection(const COleDateTime& date) const override;
  // Snaps both ends to whole rows and marks the days the selection covers wholly.
  void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;

  // ---- Layout and geometry ----
  void CalculateLayout(CDC* dc, const CRect& client) override;
  void AdjustRects() override;
  void AdjustScrollSizes() override;
  void AdjustAppointments() override;
  void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible) override;
  BOOL EnsureVisible(CKitAppointment* appointment, BOOL partial) override;
  void AddUpDownIcon(int flags, const CRect& dayRect) override;
  int HitTest(const CPoint& point) override;
  int HitTestArea(const CPoint& point) const override;
  // The day under the point at the time of the row under it, snapped to the row's start.
  COleDateTime GetDateFromPoint(const CPoint& point) const override;
  CRect GetAppointmentsRect() const override;
  BOOL OnVScroll(UINT code, UINT pos) override;
  DROPEFFECT OnDragScroll(DWORD keyState, const CPoint& point) override;
  // Rebuilds the dragged copies at the place under the point: on the all-day band a timed one
  // becomes all-day, on the grid a long one becomes a timed one of no length.
  DROPEFFECT OnDragOver(COleDataObject* dataObject, DWORD keyState, const CPoint& point) override;

  // ---- Painting ----
  void OnPaint(CDC* dc, const CRect& rect) override;
  void OnDrawClient(CDC* dc, const CRect& rect) override;
  BYTE OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) override;
  void DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct) override;
  virtual void OnDrawDayCaptions(CDC* dc, const CRect& rect);
  virtual void OnDrawAllDayArea(CDC* dc, const CRect& rect);
  virtual void OnDrawTimeLine(CDC* dc, const CRect& rect);
  virtual void OnDrawTimeColumn(CDC* dc, const CRect& rect, BOOL showCurrentTime);
  virtual void OnDrawDurationBars(CDC* dc);

  // ---- Input ----
  // Presses on the caption and all-day bands select whole days (Shift extends).
  BOOL OnLButtonDown(UINT flags, const CPoint& point) override;
  BOOL OnMouseMove(UINT flags, const CPoint& point) override;
  BOOL OnKeyDown(UINT key) override;
  BOOL OnTimer(UINT_PTR id) override;
  // Selects the first working row of the previous view's date, one day shown.
  void OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) override;
  void OnDeactivate(CKitPlannerManagerCtrl* planner) override;
  // Long appointments edit in the all-day band above the grid.
  void EditAppointment(CKitAppointment* appointment) override;

  // ---- The look's questions ----
  BOOL IsDayView() override { return TRUE; }
  int GetDayColumns() override { return GetViewDuration(); }

  // ---- State ----
  int GetTimeScale() const;
  // Minutes per row.
  int GetTimeScaleMinutesPerRow() const { return GetTimeScaleMinutes(GetTimeScale()); }
  int GetFirstWorkingHour() const;
  int GetFirstWorkingMinute() const;
  int GetLastWorkingHour() const;
  int GetLastWorkingMinute() const;
  BOOL IsCurrentTimeInView() const;
  void StartTimeLineTimer(BOOL paintNow);
  void StopTimeLineTimer(BOOL paintNow);
  BOOL IsTimeLineTimerRunning() const { return m_timeLineTimer != 0; }
  const COleDateTime& GetTimeLineTime() const { return m_timeLineTime; }
  const CRect& GetRectTimeBar() const { return m_rectTimeBar; }
  int GetHeaderHeight() const { return m_headerHeight; }
  int GetAllDayHeight() const { return m_allDayHeight; }
  int GetScrollOffset() const { return m_scrollOffset; }
  int GetScrollPage() const { return m_scrollPage; }
  int GetScrollMax() const { return m_scrollMax; }
  const CArray<int, int>& GetDaySelected() const { return m_daySelected; }

 protected:
  friend class CKitPlannerDayAppointments;
  friend class CKitPlannerDayPainter;

  // Shifts the shown range so that it holds the view's date, keeping the day count.
  void ShiftRangeToDate();
  // The first working row of the day: (first working hour, its minutes rounded down to a row).
  COleDateTime FirstWorkingRow(const COleDateTime& day) const;
  // Runs the base operation's selection of the first working row of the view's date.
  void SelectFirstWorkingRow(CKitPlannerManagerCtrl* planner);

  CRect m_rectTimeBar;
  int m_headerHeight = 0;
  int m_allDayHeight = 0;
  COleDateTime m_timeLineTime;
  UINT_PTR m_timeLineTimer = 0;
  CArray<int, int> m_daySelected;
};

// The labels of one hour of the time column in the user's locale: the large text and, with
// more than one row an hour, the small text in the first row ("00", or on a 12-hour clock the
// lower-case day-half designator at noon, midnight and on the first label shown).
struct KitPlannerHourLabel {
  CString text;
  CString small;
};
KitPlannerHourLabel GetPlannerHourLabel(int hour, int rowsPerHour, BOOL firstShown);
