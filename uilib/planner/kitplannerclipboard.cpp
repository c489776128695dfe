/*
 * Stores a group of appointments as a count followed by objects, and reads it back into an array
 * the caller owns. The file versions wrap a CFile in an archive and pass the work to the archive
 * versions. Exceptions end here and come out as FALSE. After a successful read the whole group may
 * be shifted to an anchor date through MoveAppointments.
 */
#include "uilib/planner/kitplannerclipboard.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerarchive.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"

namespace {
constexpr UINT kPlannerArchiveBuffer = 4096;
}  // namespace

BOOL WriteAppointments(CArchive& ar, const CArray<CKitAppointment*, CKitAppointment*>& appointments) {
  if (appointments.IsEmpty()) return FALSE;
  try {
    // The counting loop and the writing loop must use the same test, because the reader expects
    // exactly as many objects as the count says.
    DWORD count = 0;
    for (int i = 0; i < (int)appointments.GetSize(); i++)
      if (appointments[i] != nullptr && appointments[i]->CanBeCopied()) count++;
    ar << count;
    for (int i = 0; i < (int)appointments.GetSize(); i++)
      if (appointments[i] != nullptr && appointments[i]->CanBeCopied())
        ar << static_cast<const CObject*>(appointments[i]);
    return count > 0;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL ReadAppointments(CArchive& ar, CArray<CKitAppointment*, CKitAppointment*>& appointments, int type,
                      const COleDateTime& anchor) {
  try {
    DWORD count = 0;
    ar >> count;
    if (count == 0) return FALSE;
    appointments.RemoveAll();
    for (; count > 0; count--) {
      auto* appointment =
          static_cast<CKitAppointment*>(ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitAppointment)).object);
      // A null reference uses up one of the count but is not added, so the code below can use the
      // entries without a null check.
      if (appointment != nullptr) appointments.Add(appointment);
    }
  } catch (CException* e) {
    e->Delete();
    // Objects read before the failure have no other owner yet, so they are deleted here.
    for (int i = 0; i < (int)appointments.GetSize(); i++) delete appointments[i];
    appointments.RemoveAll();
    return FALSE;
  }
  if (!appointments.IsEmpty() && !IsNullPlannerDate(anchor)) {
    COleDateTime earliest = appointments[0]->GetStart();
    for (int i = 1; i < (int)appointments.GetSize(); i++)
      if (appointments[i]->GetStart() < earliest) earliest = appointments[i]->GetStart();
    // With an earliest start of 9:40 and an anchor of 14:00, the day type cuts to 9:00 and shifts
    // by five hours, so the appointment lands on 14:40. In the other types a 9:40 start keeps its
    // time and only the day changes, given an anchor at midnight.
    if (type == PlannerTypeDay || type == PlannerTypeWorkWeek)
      earliest = COleDateTime(earliest.GetYear(), earliest.GetMonth(), earliest.GetDay(), earliest.GetHour(), 0, 0);
    else
      earliest = PlannerDateOnly(earliest);
    // The smaller date is subtracted from the larger, so the span is not negative and the flag
    // carries the direction.
    if (earliest < anchor)
      MoveAppointments(appointments, anchor - earliest, TRUE);
    else
      MoveAppointments(appointments, earliest - anchor, FALSE);
  }
  return !appointments.IsEmpty();
}

BOOL WriteAppointmentsToFile(CFile* file, const CArray<CKitAppointment*, CKitAppointment*>& appointments) {
  if (file == nullptr) return FALSE;
  try {
    CArchive ar(file, CArchive::store, (int)kPlannerArchiveBuffer);
    const BOOL written = WriteAppointments(ar, appointments);
    // Closing writes out what is still buffered, so it stays inside the try and before the return:
    // a failure there must give FALSE.
    ar.Close();
    return written;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL ReadAppointmentsFromFile(CFile* file, CArray<CKitAppointment*, CKitAppointment*>& appointments, int type,
                              const COleDateTime& anchor) {
  if (file == nullptr) return FALSE;
  try {
    CArchive ar(file, CArchive::load, (int)kPlannerArchiveBuffer);
    const BOOL read = ReadAppointments(ar, appointments, type, anchor);
    ar.Close();
    return read;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

void MoveAppointments(const CArray<CKitAppointment*, CKitAppointment*>& appointments, const COleDateTimeSpan& span,
                      BOOL forward) {
  // Start and finish shift by the same span, which keeps each length; an invalid span moves
  // nothing.
  if (appointments.IsEmpty() || span.GetStatus() != COleDateTimeSpan::valid) return;
  for (int i = 0; i < (int)appointments.GetSize(); i++) {
    CKitAppointment* appointment = appointments[i];
    if (appointment == nullptr) continue;
    if (forward)
      appointment->SetInterval(appointment->GetStart() + span, appointment->GetFinish() + span);
    else
      appointment->SetInterval(appointment->GetStart() - span, appointment->GetFinish() - span);
  }
}
