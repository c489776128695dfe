/*
 * Applies an edge drag straight to the live appointment, with the old interval held aside. Begin
 * takes the snapshot, each MoveTo rewrites the appointment's interval, and Restore and
 * IsIntervalChanged work from the snapshot. End clears everything, so a wanted Restore must come
 * before it. With no appointment held, the moving and restoring methods do nothing.
 */
#include "uilib/planner/kitplannerappointmentresize.h"

#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentproperty.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerview.h"

namespace {

COleDateTime WithoutSeconds(const COleDateTime& date) {
  return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), 0);
}

}  // namespace

void CKitPlannerAppointmentResize::Begin(CKitAppointment* appointment, int hit) {
  // Clears an earlier drag first, so its snapshot and modified flag cannot carry over into this
  // one.
  End();
  if (appointment == nullptr) return;
  m_appointment = appointment;
  m_hit = hit;
  m_saved.Add(CKitAppointment::PropertyStart, new CKitAppointmentProperty(appointment->GetStart()));
  m_saved.Add(CKitAppointment::PropertyFinish, new CKitAppointmentProperty(appointment->GetFinish()));
  m_oldStart = appointment->GetStart();
}

BOOL CKitPlannerAppointmentResize::MoveTo(const COleDateTime& date, const COleDateTimeSpan& rowSpan) {
  if (m_appointment == nullptr || IsNullPlannerDate(date)) return FALSE;
  const BOOL sideways = m_hit == PlannerHitAppointmentLeft || m_hit == PlannerHitAppointmentRight;
  // The side edges move by whole days, so the pointer's time of day is dropped.
  const COleDateTime d = sideways ? PlannerDateOnly(date) : date;
  COleDateTime start = m_appointment->GetStart();
  COleDateTime finish = m_appointment->GetFinish();
  BOOL changed = FALSE;
  if (m_hit == PlannerHitAppointmentTop || m_hit == PlannerHitAppointmentLeft) {
    if (d != start) {
      start = WithoutSeconds(d);
      // Dragging the top to 11:30 when the finish is 11:00 gives a start of 11:00, an empty
      // interval rather than a reversed one.
      if (finish < start) start = finish;
      changed = start != m_appointment->GetStart();
    }
  } else if (m_hit == PlannerHitAppointmentBottom || m_hit == PlannerHitAppointmentRight) {
    // A row at 10:00 with a span of 30 minutes puts the bottom edge at 10:30.
    COleDateTime end = d + rowSpan;
    if (m_hit == PlannerHitAppointmentRight) end = m_appointment->IsAllDay() ? d : d + COleDateTimeSpan(1, 0, 0, 0);
    if (end != finish) {
      finish = WithoutSeconds(end);
      if (finish < start) finish = start;
      // Compared again after the seconds are cut and the limit applied, since either can bring
      // back the value the appointment already has.
      changed = finish != m_appointment->GetFinish();
    }
  }
  if (!changed) return FALSE;
  // Stays TRUE even if the edge is later dragged back to where it began; IsIntervalChanged tells
  // that case apart.
  m_modified = TRUE;
  m_appointment->SetInterval(start, finish);
  return TRUE;
}

void CKitPlannerAppointmentResize::Restore() {
  if (m_appointment == nullptr) return;
  const CKitAppointmentProperty* start = m_saved.GetValueProperty(CKitAppointment::PropertyStart);
  const CKitAppointmentProperty* finish = m_saved.GetValueProperty(CKitAppointment::PropertyFinish);
  if (start != nullptr && finish != nullptr) m_appointment->SetInterval(start->GetDateTime(), finish->GetDateTime());
}

BOOL CKitPlannerAppointmentResize::IsIntervalChanged() const {
  if (m_appointment == nullptr) return FALSE;
  const CKitAppointmentProperty* start = m_saved.GetValueProperty(CKitAppointment::PropertyStart);
  const CKitAppointmentProperty* finish = m_saved.GetValueProperty(CKitAppointment::PropertyFinish);
  if (start == nullptr || finish == nullptr) return FALSE;
  return m_appointment->GetStart() != start->GetDateTime() || m_appointment->GetFinish() != finish->GetDateTime();
}

void CKitPlannerAppointmentResize::End() {
  m_saved.RemoveAll();
  m_appointment = nullptr;
  m_hit = 0;
  m_oldStart = COleDateTime();
  m_modified = FALSE;
}
