// Prints one day as the day view shows it: a time column with the hours, a band of all-day and
// multi-day appointments, and the timed appointments as boxes snapped to the grid rows, side by
// side where they overlap.
#pragma once

#include "uilib/planner/kitplannerprint.h"

class CKitPlannerPrintDay : public CKitPlannerPrint {
  DECLARE_DYNCREATE(CKitPlannerPrintDay)

 public:
  CKitPlannerPrintDay() = default;

  void OnPrint(CDC* dc, CPrintInfo* info) override;
  // The date's whole day.
  void CalculateDates(const COleDateTime& date) override;
  void GetCaptionFormatStrings(CStringArray& formats) override;
  // Takes the time column and the bands off the client; the rows fill the rest.
  void CalculateLayout(CDC* dc, CRect& client) override;
  void AdjustRects() override;
  void AdjustAppointments() override;
  // Long appointments are tested against the all-day band above the grid.
  void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible) override;
  void OnDrawPageHeader(CDC* dc) override;
  void OnDrawClient(CDC* dc) override;
  void DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* piece) override;

  virtual void OnDrawDayCaptions(CDC* dc, const CRect& band);
  virtual void OnDrawAllDayArea(CDC* dc, const CRect& band);
  virtual void OnDrawTimeColumn(CDC* dc, const CRect& column);
  virtual void OnDrawDurationBars(CDC* dc);

  int GetTimeScale() const { return m_timeScale; }
  const CRect& GetTimeBarRect() const { return m_rectTimeBar; }
  int GetAllDayHeight() const { return m_allDayHeight; }
  int GetHeaderHeight() const { return m_headerHeight; }
  int GetRowsPerDay() const;

  // The number an hour shows: 12 for 0 and 12, hours after noon less 12 on a 12-hour clock.
  static int HourNumber(int hour, BOOL clock24);
  // The label of an hour on a grid of one row an hour: "%2d:00", or on a 12-hour clock "12 am"
  // and "12 pm" for the hours shown as 12.
  static CString HourLabel(int hour, BOOL clock24, const CString& am, const CString& pm);

 protected:
  CRect m_rectTimeBar;
  int m_headerHeight = 0;
  int m_allDayHeight = 0;
  int m_timeScale = 0;
};
