// The planner's appointment archive: how appointments leave and enter a planner (clipboard,
// drags and drops). A 32-bit count, then each copyable appointment as an archived object.
// Reading can put the group's earliest start on an anchor date, keeping the spacing.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/oledate.h"

class CArchive;
class CFile;
class CKitAppointment;

// The count and the copyable appointments; TRUE when at least one was written.
BOOL WriteAppointments(CArchive& ar, const CArray<CKitAppointment*, CKitAppointment*>& appointments);
// Appointments the caller owns from then on. With an anchor (not the null date) the group
// moves so that its earliest start, cut to the hour (day and work-week types) or to the day,
// lands on it. Damaged data leaves the array empty. TRUE when something was read.
BOOL ReadAppointments(CArchive& ar, CArray<CKitAppointment*, CKitAppointment*>& appointments, int type,
                      const COleDateTime& anchor);
BOOL WriteAppointmentsToFile(CFile* file, const CArray<CKitAppointment*, CKitAppointment*>& appointments);
BOOL ReadAppointmentsFromFile(CFile* file, CArray<CKitAppointment*, CKitAppointment*>& appointments, int type,
                              const COleDateTime& anchor);
// Moves every appointment's start and finish by the span, forward or back.
void MoveAppointments(const CArray<CKitAppointment*, CKitAppointment*>& appointments, const COleDateTimeSpan& span,
                      BOOL forward);
