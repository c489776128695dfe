/*
 * Holds the state that recurrence rules share and walks a pattern by asking GetNextOccurrence
 * again and again; derived rules override that method. Copying and comparing both go through the
 * virtual GetProperties, so a derived field left out of that list is neither copied nor compared.
 * The id is not in the list and is handled separately.
 */
#include "uilib/planner/kitrecurrencebaserule.h"

#include <memory>

#include "uilib/planner/kitplannerdates.h"

IMPLEMENT_SERIAL(CKitRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 2)

void CKitRecurrenceBaseRule::GetProperties(CKitAppointmentPropertyList& list) const {
  // The list is emptied here, so a derived rule has to call this version before it adds its own
  // entries.
  list.RemoveAll();
  list.Add(PropertyRuleStart, new CKitAppointmentProperty(m_dateStart));
  list.Add(PropertyRuleTimeStart, new CKitAppointmentProperty(m_timeStart));
  list.Add(PropertyRuleTimeFinish, new CKitAppointmentProperty(m_timeFinish));
  list.Add(PropertyRuleLimitType, new CKitAppointmentProperty(m_limitType));
  list.Add(PropertyRuleLimitCount, new CKitAppointmentProperty(m_limitCount));
  list.Add(PropertyRuleLimitDate, new CKitAppointmentProperty(m_dateLimit));
}

void CKitRecurrenceBaseRule::SetProperties(const CKitAppointmentPropertyList& list) {
  if (list.GetCount() == 0) return;
  // An entry that is absent from the list leaves its field as it is, so a partial list changes
  // just what it names.
  if (auto* p = list.GetValueProperty(PropertyRuleStart)) m_dateStart = p->GetDateTime();
  if (auto* p = list.GetValueProperty(PropertyRuleTimeStart)) m_timeStart = p->GetDateTimeSpan();
  if (auto* p = list.GetValueProperty(PropertyRuleTimeFinish)) m_timeFinish = p->GetDateTimeSpan();
  if (auto* p = list.GetValueProperty(PropertyRuleLimitType)) m_limitType = p->GetInt();
  if (auto* p = list.GetValueProperty(PropertyRuleLimitCount)) m_limitCount = p->GetInt();
  if (auto* p = list.GetValueProperty(PropertyRuleLimitDate)) m_dateLimit = p->GetDateTime();
}

COleDateTime CKitRecurrenceBaseRule::GetOccurrenceFrom(const COleDateTime& date) const {
  // A date before the start gives the null date, not the start itself. CKitRecurrence::Query
  // therefore asks only when the rule starts on or before the date.
  if (m_dateStart > date) return COleDateTime();
  if (m_dateStart == date) return m_dateStart;
  // Steps from the start each time: a pattern of every 3 days from the 1st, asked for the 6th,
  // passes the 1st and the 4th and returns the 7th.
  COleDateTime occurrence = m_dateStart;
  while (!IsNullPlannerDate(occurrence) && occurrence < date) {
    COleDateTime next = GetNextOccurrence(occurrence);
    // A pattern that stands still or leaves the calendar has no later occurrence.
    if (next.GetStatus() != COleDateTime::valid || (!IsNullPlannerDate(next) && next <= occurrence))
      return COleDateTime();
    occurrence = next;
  }
  return occurrence;
}

COleDateTime CKitRecurrenceBaseRule::GetNextOccurrence(const COleDateTime&) const { return COleDateTime(); }

COleDateTime CKitRecurrenceBaseRule::GetPrevOccurrence(const COleDateTime&) const { return COleDateTime(); }

BOOL CKitRecurrenceBaseRule::IsEqual(const CKitRecurrenceBaseRule* other) const {
  if (other == nullptr || other->m_id != m_id) return FALSE;
  CKitAppointmentPropertyList mine, theirs;
  GetProperties(mine);
  other->GetProperties(theirs);
  return mine.IsEqual(&theirs);
}

void CKitRecurrenceBaseRule::SetDateStart(const COleDateTime& date) { m_dateStart = PlannerDateOnly(date); }

CKitRecurrenceBaseRule* CKitRecurrenceBaseRule::CreateCopy() const {
  // The runtime class makes an object of the derived rule's type, and the virtual property calls
  // below carry its own fields too.
  std::unique_ptr<CObject> created(GetRuntimeClass()->CreateObject());
  auto* copy = DYNAMIC_DOWNCAST(CKitRecurrenceBaseRule, created.get());
  if (copy == nullptr) return nullptr;
  CKitAppointmentPropertyList properties;
  GetProperties(properties);
  copy->SetProperties(properties);
  copy->SetID(m_id);
  created.release();
  return copy;
}

COleDateTime CKitRecurrenceBaseRule::ApplyDateLimit(const COleDateTime& candidate) const {
  // The last date itself is still allowed: with a limit on the 10th, a candidate on the 10th
  // passes and one on the 11th becomes null.
  if (m_limitType == LimitDate && m_dateLimit < candidate) return COleDateTime();
  return candidate;
}

void CKitRecurrenceBaseRule::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dateStart << m_timeStart << m_timeFinish;
    ar << m_limitType;
    ar << m_dateLimit;
    ar << m_limitCount;
    ar << m_id;
    return;
  }
  // Asked once and before the fields, because CArchive resets the schema number when it is read;
  // -1 stands for an unknown schema.
  const UINT schema = ar.GetObjectSchema();
  ar >> m_dateStart >> m_timeStart >> m_timeFinish;
  ar >> m_limitType;
  ar >> m_dateLimit;
  ar >> m_limitCount;
  // Data of schema 1 has no id. The 0 left here tells the derived Serialize to fill in its own
  // kind.
  m_id = 0;
  if (schema >= 2 && schema != (UINT)-1) ar >> m_id;
}
