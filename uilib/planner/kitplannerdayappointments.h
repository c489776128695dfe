// The appointments of a day view in its geometry: timed appointments become boxes in their day
// column, side by side where they overlap (each keeps the first column whose latest kept box it
// does not overlap, and ends 3 pixels before the nearest later column holding an overlapping
// box); all-day and multi-day appointments become bars in the all-day band, stacked where they
// meet. It also decides which pieces are visible, scrolls an appointment into view and draws the
// appointments of one band, the selected ones last. The dragged copies take part while a drag
// has moved away from its origin or copies.
#pragma once

#include <vector>

#include "platform/core/oledate.h"
#include "platform/gdi/afxgdi.h"

class CKitAppointment;
class CKitPlannerViewDay;

class CKitPlannerDayAppointments {
 public:
  explicit CKitPlannerDayAppointments(CKitPlannerViewDay& view) : m_view(view) {}

  // The largest number of long appointments on one shown day.
  int CountLongAppointmentRows() const;
  void Adjust();
  void CheckVisible(const COleDateTime& date, const CRect& rect, BOOL fullyVisible);
  BOOL EnsureVisible(CKitAppointment* appointment, BOOL partial);
  // Bit 1: a timed appointment of the date is hidden above the rectangle; bit 2: below.
  BYTE Draw(CDC* dc, const CRect& rect, const COleDateTime& date);

 private:
  using List = std::vector<CKitAppointment*>;
  // The control's query, then the dragged copies when they take part in the layout.
  std::vector<List> LayoutLists() const;
  void LayOutTimedDay(const List& day, const COleDateTime& date, const CRect& column);
  void LayOutLong(const List& longs);

  CKitPlannerViewDay& m_view;
};
