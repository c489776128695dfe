// The appointment that a view resizes while the mouse drags one of its edges: the edge, the
// interval it had when the drag began (to give it back on Esc or when the storage refuses the
// change) and whether the drag changed it.
#pragma once

#include "platform/core/oledate.h"
#include "uilib/planner/kitappointmentpropertylist.h"

class CKitAppointment;

class CKitPlannerAppointmentResize {
 public:
  CKitPlannerAppointmentResize() = default;
  CKitPlannerAppointmentResize(const CKitPlannerAppointmentResize&) = delete;
  CKitPlannerAppointmentResize& operator=(const CKitPlannerAppointmentResize&) = delete;

  // Takes the appointment under the pointer and the edge (a view hit code, top, bottom, left
  // or right edge) and saves its start and finish.
  void Begin(CKitAppointment* appointment, int hit);
  // Moves the dragged edge to the date under the pointer (a view date: the time of a row in the
  // day-type views, a day in the others). The top or left edge becomes the start, the bottom
  // edge the end of the row (rowSpan later), the right edge the end of the day (the next
  // midnight for a timed appointment, the day itself for an all-day one); an edge never passes
  // the other one. FALSE when the interval stays as it is.
  BOOL MoveTo(const COleDateTime& date, const COleDateTimeSpan& rowSpan);
  // Gives the appointment the interval saved by Begin.
  void Restore();
  // Whether the appointment's interval differs from the saved one.
  BOOL IsIntervalChanged() const;
  // Forgets the appointment; the saved interval is dropped.
  void End();

  CKitAppointment* GetAppointment() const { return m_appointment; }
  int GetHit() const { return m_hit; }
  const COleDateTime& GetOldStart() const { return m_oldStart; }
  // Some move changed the interval since Begin.
  BOOL IsModified() const { return m_modified; }

 private:
  CKitAppointment* m_appointment = nullptr;
  int m_hit = 0;
  COleDateTime m_oldStart;
  BOOL m_modified = FALSE;
  CKitAppointmentPropertyList m_saved;
};
