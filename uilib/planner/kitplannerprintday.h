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

 protected:
  CRect m_rectTimeBar;
  int m_headerHeight = 0;
  int m_allDayHeight = 0;
  int m_timeScale = 0;
};
