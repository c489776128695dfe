// Paints the parts of a day view: the time grid with the working hours shaded and the hour
// lines, the busy strip of long appointments at the left of every day column, the all-day
// band, the day captions and the time column with its hour labels and the present-time marker.
// The appointment boxes are CKitPlannerDayAppointmentBox's.
#pragma once

#include "platform/gdi/afxgdi.h"

class CKitAppointment;
class CKitAppointmentDrawStruct;
class CKitPlannerViewDay;

class CKitPlannerDayPainter {
 public:
  CKitPlannerDayPainter(CKitPlannerViewDay& view, CDC* dc) : m_view(view), m_dc(dc) {}

  void Grid(const CRect& grid);
  void DurationBars();
  void AllDayArea(const CRect& band);
  void DayCaptions(const CRect& band);
  void TimeColumn(const CRect& column, BOOL showCurrentTime);
  void Appointment(CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct);

 private:
  CKitPlannerViewDay& m_view;
  CDC* m_dc;
};
