/*
 * Expands a recurring master appointment into single occurrences and keeps the changes made to
 * some of them. Exceptions sit in a map keyed by pattern date; Query walks that map first and the
 * rule second, and both passes build occurrences through CreateClone, which lays an exception's
 * properties over a clone of the master. DoException fills the map with what differs from the
 * master, and Serialize stores the rule followed by the exceptions. The dates of the map only have
 * meaning under the current rule, so SetRule empties it.
 */
#include "uilib/planner/kitrecurrence.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/archive.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerarchive.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitrecurrencebaserule.h"

IMPLEMENT_SERIAL(CKitRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

CKitRecurrence::CKitRecurrence() : m_exceptions(10) { m_exceptions.InitHashTable(17, FALSE); }

CKitRecurrence::~CKitRecurrence() {
  // The rule and the exception records belong to this object; the master appointment is only
  // pointed to and is not deleted here.
  RemoveExceptions();
  delete m_rule;
}

void CKitRecurrence::SetRule(const CKitRecurrenceBaseRule* rule) {
  if (rule == nullptr) return;
  // The copy is made before the old rule is deleted, so passing the object's own GetRule() result
  // works, and a throw while copying leaves the old state whole.
  CKitRecurrenceBaseRule* copy = rule->CreateCopy();
  delete m_rule;
  RemoveExceptions();
  m_rule = copy;
}

void CKitRecurrence::RemoveExceptions() {
  for (POSITION pos = m_exceptions.GetStartPosition(); pos != nullptr;) {
    COleDateTime date;
    XKitRecurrenceException* exception;
    m_exceptions.GetNextAssoc(pos, date, exception);
    // GetNextAssoc has already moved pos on, and the map holds plain pointers, so the record can
    // be deleted here; RemoveAll then drops the dangling pointers.
    delete exception;
  }
  m_exceptions.RemoveAll();
}

CKitRecurrence::XKitRecurrenceException* CKitRecurrence::GetException(const COleDateTime& date) const {
  XKitRecurrenceException* exception = nullptr;
  // A failed Lookup leaves the variable alone, so its null start value is the answer for a date
  // without an exception.
  m_exceptions.Lookup(date, exception);
  return exception;
}

CKitAppointment* CKitRecurrence::CreateClone(const COleDateTime& date) const {
  if (m_appointment == nullptr) return nullptr;
  const XKitRecurrenceException* exception = GetException(date);
  if (exception != nullptr && exception->deleted) return nullptr;
  CKitAppointment* clone = CKitAppointment::CreateRecurrenceClone(m_appointment, date);
  // Applied after cloning, so that the recorded values win over those taken from the master.
  if (clone != nullptr && exception != nullptr) clone->SetProperties(exception->properties);
  return clone;
}

void CKitRecurrence::Query(CArray<CKitAppointment*, CKitAppointment*>& ar, const COleDateTime& date1,
                           const COleDateTime& date2) const {
  // This empties the array without deleting the appointments it points to, so a caller that reuses
  // an array must have dealt with the earlier ones.
  ar.RemoveAll();
  std::set<double> done;
  for (POSITION pos = m_exceptions.GetStartPosition(); pos != nullptr;) {
    COleDateTime date;
    XKitRecurrenceException* exception;
    m_exceptions.GetNextAssoc(pos, date, exception);
    if (exception->deleted) continue;
    // The exception's own times are tested, not its pattern date: an occurrence of the 3rd moved
    // to the 20th is found by a query for the 18th to the 22nd. Start inside, finish inside, or
    // the range lying wholly within the occurrence each count as touching.
    const BOOL startIn = date1 <= exception->start && exception->start <= date2;
    const BOOL finishIn = date1 <= exception->finish && exception->finish <= date2;
    const BOOL spans = exception->start < date1 && date2 < exception->finish;
    if (!startIn && !finishIn && !spans) continue;
    if (CKitAppointment* clone = CreateClone(date)) {
      ar.Add(clone);
      done.insert(date.m_dt);
    }
  }

  if (m_rule == nullptr || m_appointment == nullptr) return;
  COleDateTime d = m_rule->GetDateStart();
  if (!IsSameDay(m_appointment->GetStart(), m_appointment->GetFinish()) && d < date1) {
    // A master running over several days: occurrences that began before the range may still
    // run into it.
    const double days = (double)(long long)((double)m_appointment->GetDuration() + 0.5);
    // The duration is rounded to whole days: with 2.6 days, giving 3, a range from the 10th is
    // searched from the 7th. When that is not past the rule's first date, the walk simply begins
    // at the first date.
    const COleDateTime from = date1 - COleDateTimeSpan(days);
    if (from > d) d = m_rule->GetOccurrenceFrom(from);
  } else if (d <= date2 && d <= date1) {
    // Skips the occurrences before the range. If the pattern ends earlier, the null date comes
    // back and the loop below does not run.
    d = m_rule->GetOccurrenceFrom(date1);
  }
  while (d.GetStatus() == COleDateTime::valid && !IsNullPlannerDate(d) && d <= date2) {
    // The first pass has settled every date that has an exception, also one that is deleted or
    // moved out of the range. Without this test an occurrence moved from the 10th to the 12th
    // would show on the 10th again.
    if (done.count(d.m_dt) == 0 && !ExceptionExists(d)) {
      if (CKitAppointment* clone = CreateClone(d)) {
        // An occurrence that ends exactly where the range begins is not in it.
        if (clone->GetFinish() == date1 && clone->GetStart() != clone->GetFinish())
          delete clone;
        else
          ar.Add(clone);
      }
    }
    // For example, a daily rule without a limit and with a span of 0 returns the very date it is
    // given, which would keep this loop on one day forever.
    const COleDateTime next = m_rule->GetNextOccurrence(d);
    // A pattern that does not move forward has no more occurrences.
    if (!IsNullPlannerDate(next) && next <= d) break;
    d = next;
  }
}

void CKitRecurrence::DoException(const COleDateTime& date, const CKitAppointmentPropertyList& properties,
                                 BOOL bDelete) {
  // Without a master there is nothing to compare the new properties with, so nothing is recorded.
  if (m_appointment == nullptr) return;
  XKitRecurrenceException* existing = GetException(date);
  // Holds a new record until it is complete; it enters the map at the end, so an early return or a
  // throw on the way leaves neither a leak nor a half-filled exception.
  std::unique_ptr<XKitRecurrenceException> created;
  if (bDelete) {
    XKitRecurrenceException* exception = existing;
    if (exception == nullptr) {
      created = std::make_unique<XKitRecurrenceException>();
      exception = created.get();
    }
    exception->deleted = TRUE;
    // CreateClone refuses a deleted occurrence before it looks at the properties, so they need not
    // be kept.
    exception->properties.RemoveAll();
    if (created) m_exceptions.SetAt(date, created.release());
    return;
  }

  // The master's properties serve twice: as the values to compare with and as the list of ids
  // considered. A property that the master lacks is not recorded.
  CKitAppointmentPropertyList base;
  m_appointment->GetProperties(base);
  COleDateTime newStart, newFinish;
  if (auto* p = properties.GetValueProperty(CKitAppointment::PropertyStart)) newStart = p->GetDateTime();
  if (auto* p = properties.GetValueProperty(CKitAppointment::PropertyFinish)) newFinish = p->GetDateTime();
  BOOL timesChanged = FALSE;
  // Times are measured against the pattern, because the master's own start lies on another day.
  // With a rule of 9:00 to 10:00, an occurrence now running 9:00 to 11:00 counts as changed, and
  // both its start and its finish are collected.
  if (m_rule != nullptr)
    timesChanged = newStart != date + m_rule->GetTimeStart() || newFinish != date + m_rule->GetTimeFinish();
  // Once a time has been recorded it must be collected again, even if the new times match the
  // pattern; otherwise the old recorded time would stay in force.
  if (existing != nullptr && (existing->properties.PropertyExists(CKitAppointment::PropertyStart) ||
                              existing->properties.PropertyExists(CKitAppointment::PropertyFinish)))
    timesChanged = TRUE;
  if (existing != nullptr) {
    // The occurrence as last recorded is what the new properties are compared with.
    for (POSITION pos = existing->properties.GetStartPosition(); pos != nullptr;) {
      DWORD id;
      CKitAppointmentBaseProperty* property;
      existing->properties.GetNextProperty(pos, id, property);
      if (id == CKitAppointment::PropertyStart || id == CKitAppointment::PropertyFinish) continue;
      // This lets a value return to the master's. If the master says A and the exception B, a new
      // A differs from B and is recorded; compared with the master alone it would be skipped and B
      // would remain.
      if (CKitAppointmentBaseProperty* target = base.GetProperty(id)) target->CopyFrom(*property);
    }
  }

  CKitAppointmentPropertyList collected;
  for (POSITION pos = base.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointmentBaseProperty* property;
    base.GetNextProperty(pos, id, property);
    const BOOL isTime = id == CKitAppointment::PropertyStart || id == CKitAppointment::PropertyFinish;
    if (isTime && !timesChanged) continue;
    const CKitAppointmentBaseProperty* wanted = properties.GetProperty(id);
    if (wanted == nullptr) continue;
    if (!isTime && property->IsEqual(wanted)) continue;
    // Created through the runtime class so that the copy has the same concrete property class as
    // the original.
    CObject* created = wanted->GetRuntimeClass()->CreateObject();
    auto* copy = DYNAMIC_DOWNCAST(CKitAppointmentBaseProperty, created);
    if (copy == nullptr) {
      delete created;
      continue;
    }
    copy->CopyFrom(*wanted);
    collected.Add(id, copy);
  }
  // Nothing differs, so no record is created and an existing one stays as it was.
  if (collected.GetCount() == 0) return;

  XKitRecurrenceException* exception = existing;
  if (exception == nullptr) {
    created = std::make_unique<XKitRecurrenceException>();
    exception = created.get();
  }
  // Set even when only other properties changed, because Query tests these two fields against the
  // range.
  exception->start = newStart;
  exception->finish = newFinish;
  for (POSITION pos = collected.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointmentBaseProperty* property;
    collected.GetNextProperty(pos, id, property);
    // Merges into the record: ids recorded earlier that are not collected now keep their values.
    if (CKitAppointmentBaseProperty* target = exception->properties.GetProperty(id)) {
      target->CopyFrom(*property);
    } else {
      CObject* copyObject = property->GetRuntimeClass()->CreateObject();
      auto* copy = DYNAMIC_DOWNCAST(CKitAppointmentBaseProperty, copyObject);
      if (copy == nullptr) {
        delete copyObject;
        continue;
      }
      copy->CopyFrom(*property);
      exception->properties.Add(id, copy);
    }
  }
  if (created) m_exceptions.SetAt(date, created.release());
}

// The stream holds the rule, the number of exceptions, and for each one its date, start, finish
// and deleted flag, with a property list only if it is not deleted. Reading must follow the same
// order and the same condition.
void CKitRecurrence::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<const CObject*>(m_rule);
    ar << (int)m_exceptions.GetCount();
    for (POSITION pos = m_exceptions.GetStartPosition(); pos != nullptr;) {
      COleDateTime date;
      XKitRecurrenceException* exception;
      m_exceptions.GetNextAssoc(pos, date, exception);
      ar << date << exception->start << exception->finish << (int)exception->deleted;
      if (!exception->deleted) ar << static_cast<const CObject*>(&exception->properties);
    }
    return;
  }

  // Cleared here as well, since SetRule, which also does it, is not reached when the stream holds
  // no rule.
  RemoveExceptions();
  // The recurrence keeps a copy of the rule read, and of each exception's property list.
  const PlannerReadObject rule = ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitRecurrenceBaseRule));
  if (rule.object != nullptr) {
    try {
      SetRule(static_cast<CKitRecurrenceBaseRule*>(rule.object));
    } catch (...) {
      DeleteReadPlannerObject(ar, rule);
      throw;
    }
    DeleteReadPlannerObject(ar, rule);
  }
  // Record by record: a count larger than the data ends with the archive's end-of-file exception.
  std::vector<std::pair<COleDateTime, XKitRecurrenceException*>> records;
  try {
    for (int n = ReadPlannerCount(ar); n > 0; n--) {
      auto exception = std::make_unique<XKitRecurrenceException>();
      COleDateTime date;
      int deleted = 0;
      ar >> date >> exception->start >> exception->finish >> deleted;
      exception->deleted = deleted != 0;
      if (!exception->deleted) {
        const PlannerReadObject list = ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitAppointmentPropertyList));
        if (list.object != nullptr) {
          try {
            exception->properties.CopyFrom(*static_cast<CKitAppointmentPropertyList*>(list.object));
          } catch (...) {
            DeleteReadPlannerObject(ar, list);
            throw;
          }
          DeleteReadPlannerObject(ar, list);
        }
      }
      // The unique_ptr lets go only after the vector has the pointer; if emplace_back throws, the
      // record is still freed.
      records.emplace_back(date, exception.get());
      exception.release();
    }
  } catch (...) {
    for (auto& record : records) delete record.second;
    throw;
  }
  // The map puts a new key at the head of its bucket: entered last to first, the records come
  // back in the order they were written, so that a recurrence read back is written as it was.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    // With records for the 5th, the 7th and the 5th again, the walk from the end enters the second
    // 5th, then the 7th, and deletes the first 5th.
    if (ExceptionExists(it->first)) {
      delete it->second;  // a repeated date keeps its last record
      continue;
    }
    m_exceptions.SetAt(it->first, it->second);
  }
}
