/*
 * Files appointments by the day they start, in a map of years that holds maps of days of the year,
 * each with an ordered list. Those that finish on another day are also kept in a sorted array,
 * from which Query finds the ones that run into its range from before. Recurrence masters live
 * apart, by id; an edited or deleted occurrence is not filed but recorded as an exception of its
 * master. m_autoDelete decides whether removing a stored appointment or master also deletes it,
 * and Update switches it off while it moves one.
 */
#include "uilib/planner/kitappointmentstorage.h"

#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitrecurrence.h"

IMPLEMENT_DYNAMIC(CKitAppointmentBaseStorage, CObject)
IMPLEMENT_DYNCREATE(CKitAppointmentStorage, CKitAppointmentBaseStorage)

namespace {

// Time of day as the filing order compares it: hour, then minute.
int FilingMinutes(const COleDateTime& date) { return date.GetHour() * 60 + date.GetMinute(); }

}  // namespace

CKitAppointmentStorage::CKitAppointmentStorage() : m_years(10), m_recurrences(10) {}

CKitAppointmentStorage::~CKitAppointmentStorage() { RemoveAll(); }

const CKitAppointmentStorage::DayList* CKitAppointmentStorage::GetDayList(const COleDateTime& date) const {
  DayMap* days = nullptr;
  DayList* list = nullptr;
  // The day lookup may run only after the year was found, as days is null otherwise. Nothing is
  // created for a day without appointments.
  if (!m_years.Lookup(date.GetYear(), days) || !days->Lookup(date.GetDayOfYear(), list)) return nullptr;
  return list;
}

// An appointment is filed under its start day alone, even if it lasts several days. The start must
// not change while it is filed, or Remove will look under the wrong day; Update takes the old date
// for this reason.
void CKitAppointmentStorage::File(CKitAppointment* appointment) {
  const COleDateTime& start = appointment->GetStart();
  const COleDateTime& finish = appointment->GetFinish();
  DayMap* days = nullptr;
  if (!m_years.Lookup(start.GetYear(), days)) {
    days = new DayMap(10);
    m_years.SetAt(start.GetYear(), days);
  }
  DayList* list = nullptr;
  if (!days->Lookup(start.GetDayOfYear(), list)) {
    list = new DayList(10);
    days->SetAt(start.GetDayOfYear(), list);
  }

  // After the last entry with the same start and finish time of day; otherwise before the
  // first entry that starts later in the day.
  const int startMinutes = FilingMinutes(start);
  const int finishMinutes = FilingMinutes(finish);
  bool filed = false;
  // Take a list of 9:00-10:00, 9:00-11:00 and 11:00-12:00. A new 9:00-10:00 goes right after the
  // first entry; a new 9:00-10:30 has no match and goes before 11:00-12:00. Seconds play no part.
  for (POSITION pos = list->GetTailPosition(); pos != nullptr && !filed;) {
    const POSITION here = pos;
    const CKitAppointment* entry = list->GetPrev(pos);
    if (FilingMinutes(entry->GetStart()) == startMinutes && FilingMinutes(entry->GetFinish()) == finishMinutes) {
      list->InsertAfter(here, appointment);
      filed = true;
    }
  }
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr && !filed;) {
    const POSITION here = pos;
    const CKitAppointment* entry = list->GetNext(pos);
    if (FilingMinutes(entry->GetStart()) > startMinutes) {
      list->InsertBefore(here, appointment);
      filed = true;
    }
  }
  if (!filed) list->AddTail(appointment);

  if (!IsSameDay(start, finish)) {
    // Query stops at the first entry that starts at or after its range, so it depends on this
    // array being sorted again after an insertion.
    m_longAppointments.Add(appointment);
    CKitAppointment::SortAppointments(m_longAppointments, m_longAppointments.GetSize());
  }
}

// After TRUE the pointer may no longer be valid: an occurrence whose master is stored here is
// recorded there and then deleted.
BOOL CKitAppointmentStorage::Add(CKitAppointment* appointment) {
  if (appointment == nullptr) return FALSE;
  if (appointment->IsRecurrence()) {
    if (AddRecurrence(appointment)) return TRUE;
    // An occurrence whose master is not here is kept as an appointment of its own: callers
    // delete the occurrences a query returns, and must not delete a stored appointment.
    appointment->ClearRecurrence();
  }
  File(appointment);
  return TRUE;
}

BOOL CKitAppointmentStorage::Update(CKitAppointment* appointment, const COleDateTime& dtOld, BOOL bForceAdd) {
  if (appointment == nullptr) return FALSE;
  if (appointment->IsRecurrence()) return UpdateRecurrence(appointment, dtOld);
  const COleDateTime start = appointment->m_start;
  const COleDateTime finish = appointment->m_finish;
  const BOOL autoDelete = m_autoDelete;
  // Remove would otherwise delete the very appointment that is to be filed again.
  m_autoDelete = FALSE;
  // Found again under the day it was filed under.
  if (!IsNullPlannerDate(dtOld)) {
    // Remove searches by the current start, so the appointment briefly takes its old date. Moved
    // from 3 May to 5 May, it is found under 3 May, gets its real dates back and is filed under 5
    // May. With a null old date the present start is used for the search.
    appointment->m_start = dtOld;
    appointment->m_finish = dtOld;
  }
  const BOOL removed = Remove(appointment);
  appointment->m_start = start;
  appointment->m_finish = finish;
  // Not found and not forced: the dates are already restored, so the appointment leaves as it
  // came.
  if (!removed && !bForceAdd) {
    m_autoDelete = autoDelete;
    return FALSE;
  }
  Add(appointment);
  m_autoDelete = autoDelete;
  return TRUE;
}

BOOL CKitAppointmentStorage::Remove(CKitAppointment* appointment) {
  if (appointment == nullptr) return FALSE;
  if (appointment->IsRecurrence()) {
    RemoveRecurrence(appointment);
    return TRUE;
  }
  const COleDateTime& start = appointment->GetStart();
  DayMap* days = nullptr;
  DayList* list = nullptr;
  if (!m_years.Lookup(start.GetYear(), days) || !days->Lookup(start.GetDayOfYear(), list)) return FALSE;
  const POSITION pos = list->Find(appointment);
  if (pos == nullptr) return FALSE;
  list->RemoveAt(pos);
  // Emptied lists and day maps are dropped at once, the counterpart of File creating them on
  // demand.
  if (list->IsEmpty()) {
    delete list;
    days->RemoveKey(start.GetDayOfYear());
    if (days->IsEmpty()) {
      delete days;
      m_years.RemoveKey(start.GetYear());
    }
  }
  // File enters an appointment here once per filing, so the search can end at the first match.
  for (int i = 0; i < m_longAppointments.GetSize(); i++)
    if (m_longAppointments[i] == appointment) {
      m_longAppointments.RemoveAt(i);
      break;
    }
  // With auto-delete off the object lives on and belongs to the caller, which is what Update
  // counts on.
  if (m_autoDelete) delete appointment;
  return TRUE;
}

BOOL CKitAppointmentStorage::RemoveAll() {
  RemoveRecurrences();
  ForEachDayList([this](DayList* list) {
    // Without auto-delete the appointments survive, but the lists and maps, which belong to the
    // storage, are freed all the same.
    if (m_autoDelete)
      for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) delete list->GetNext(pos);
    delete list;
  });
  for (POSITION yearPos = m_years.GetStartPosition(); yearPos != nullptr;) {
    int year;
    DayMap* days;
    m_years.GetNextAssoc(yearPos, year, days);
    // The day maps still hold pointers to the lists freed above; they are deleted without reading
    // them.
    delete days;
  }
  m_years.RemoveAll();
  m_longAppointments.RemoveAll();
  return TRUE;
}

// The result mixes two kinds of pointers: occurrences supplied by the masters, which the caller
// deletes, and stored appointments, which it must leave alone.
void CKitAppointmentStorage::Query(CArray<CKitAppointment*, CKitAppointment*>& ar, const COleDateTime& date1,
                                   const COleDateTime& date2) {
  ar.RemoveAll();
  for (POSITION pos = m_recurrences.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointment* master;
    m_recurrences.GetNextAssoc(pos, id, master);
    if (master->GetRecurrence() == nullptr) continue;
    CArray<CKitAppointment*, CKitAppointment*> occurrences;
    master->GetRecurrence()->Query(occurrences, date1, date2);
    ar.Append(occurrences);
  }

  // Both end days count: from midnight on 4 May to midnight on 6 May is 2 + 1 = 3, so the lists of
  // 4, 5 and 6 May are read. A day's list is taken whole, whatever its times of day.
  const double dayCount = (date2 - date1).GetTotalDays() + 1;
  for (double i = 0; i < dayCount; i++) {
    if (const DayList* list = GetDayList(date1 + COleDateTimeSpan(i)))
      for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) ar.Add(list->GetNext(pos));
  }

  // Appointments that began before the range and run into it; those that began on its first
  // day were found in that day's list already.
  const COleDateTime firstDay = PlannerDateOnly(date1);
  for (int i = 0; i < m_longAppointments.GetSize(); i++) {
    CKitAppointment* appointment = m_longAppointments[i];
    // The array is sorted by start, so nothing after this entry can begin before the range.
    if (!(appointment->GetStart() < date1)) break;
    if (dayCount >= 1 && appointment->GetStart() >= firstDay) continue;
    if (appointment->GetFinish() >= date1 || appointment->GetFinish() > date2) {
      // Finishing at midnight means not reaching into that day: 3 May 22:00 to 4 May 0:00 is left
      // out of a query for 4 May. An all-day appointment with that finish is kept.
      if (appointment->GetFinish() == firstDay && !appointment->IsAllDay()) continue;
      ar.Add(appointment);
    }
  }
  if (ar.GetSize() > 0) CKitAppointment::SortAppointments(ar, ar.GetSize());
}

// Unlike Query, this adds to what the array already holds and gives the masters themselves in
// place of their occurrences.
void CKitAppointmentStorage::QueryAll(CArray<CKitAppointment*, CKitAppointment*>& ar) {
  ForEachDayList([&ar](const DayList* list) {
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) ar.Add(list->GetNext(pos));
  });
  for (POSITION pos = m_recurrences.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointment* master;
    m_recurrences.GetNextAssoc(pos, id, master);
    ar.Add(master);
  }
}

// Turns the occurrence into a property list and passes it to the master's recurrence as an
// exception for the occurrence's date. The occurrence itself is not stored, so the callers that
// own it can delete it afterwards. FALSE means that its master, or the master's recurrence, is
// missing.
BOOL CKitAppointmentStorage::RecordOccurrence(const CKitAppointment* occurrence, BOOL bDelete) {
  CKitAppointment* master = GetRecurrence(occurrence->GetRecurrenceID());
  if (master == nullptr || master->GetRecurrence() == nullptr) return FALSE;
  CKitAppointmentPropertyList properties;
  occurrence->GetProperties(properties);
  master->GetRecurrence()->DoException(occurrence->GetRecurrenceDate(), properties, bDelete);
  return TRUE;
}

CKitAppointment* CKitAppointmentStorage::GetRecurrence(DWORD id) const {
  CKitAppointment* master = nullptr;
  m_recurrences.Lookup(id, master);
  return master;
}

BOOL CKitAppointmentStorage::AddRecurrence(CKitAppointment* appointment) {
  if (appointment == nullptr) return FALSE;
  if (appointment->IsRecurrenceClone()) {
    if (!RecordOccurrence(appointment, FALSE)) return FALSE;
    delete appointment;
    return TRUE;
  }
  // An id of 0 gets the next free number. A master that brings its own id raises the counter, so
  // later ones do not collide: after 4, a master with 9 sets it to 9 and the next new one gets 10.
  if (appointment->GetRecurrenceID() == 0)
    appointment->SetRecurrenceID(++m_lastRecurrenceID);
  else if (appointment->GetRecurrenceID() > m_lastRecurrenceID)
    m_lastRecurrenceID = appointment->GetRecurrenceID();
  // A master stored under the same id gives way; the storage owned it.
  CKitAppointment* replaced = GetRecurrence(appointment->GetRecurrenceID());
  // Adding the same master again must not delete it, hence the pointer comparison.
  if (replaced != nullptr && replaced != appointment && m_autoDelete) delete replaced;
  m_recurrences.SetAt(appointment->GetRecurrenceID(), appointment);
  return TRUE;
}

BOOL CKitAppointmentStorage::UpdateRecurrence(CKitAppointment* appointment, const COleDateTime&) {
  // A master needs no work here, as the map holds its pointer and not a copy. Unlike
  // AddRecurrence, this leaves the occurrence alive.
  if (appointment != nullptr && appointment->IsRecurrenceClone()) RecordOccurrence(appointment, FALSE);
  return TRUE;
}

BOOL CKitAppointmentStorage::RemoveRecurrence(CKitAppointment* appointment) {
  if (appointment == nullptr) return TRUE;
  if (appointment->IsRecurrenceClone()) {
    RecordOccurrence(appointment, TRUE);
    // Goes regardless of m_autoDelete, which governs stored objects; an occurrence is not one of
    // them.
    delete appointment;
    return TRUE;
  }
  CKitAppointment* stored = GetRecurrence(appointment->GetRecurrenceID());
  if (stored != nullptr) {
    m_recurrences.RemoveKey(appointment->GetRecurrenceID());
    if (m_autoDelete) delete stored;
  }
  return TRUE;
}

BOOL CKitAppointmentStorage::RemoveRecurrences() {
  if (m_autoDelete)
    for (POSITION pos = m_recurrences.GetStartPosition(); pos != nullptr;) {
      DWORD id;
      CKitAppointment* master;
      m_recurrences.GetNextAssoc(pos, id, master);
      delete master;
    }
  m_recurrences.RemoveAll();
  return TRUE;
}
