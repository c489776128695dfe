// What every recurrence rule shares: the first date, the times of each occurrence, the limit
// (none, a number of occurrences or a last date) and the rule's kind; and how occurrences are
// enumerated from the rule's answer to "which occurrence follows this one".
#pragma once

#include "platform/core/oledate.h"
#include "uilib/planner/kitappointmentpropertylist.h"

class CKitRecurrenceBaseRule : public CObject {
  DECLARE_SERIAL(CKitRecurrenceBaseRule)

 public:
  enum {
    PropertyRuleStart = 100,
    PropertyRuleTimeStart = 101,
    PropertyRuleTimeFinish = 102,
    PropertyRuleLimitType = 103,
    PropertyRuleLimitCount = 104,
    PropertyRuleLimitDate = 105,
    PropertyRuleFirstOwn = 106,
  };
  enum { LimitNone = 0, LimitCount = 1, LimitDate = 2 };
  enum { RuleDaily = 1, RuleWeekly = 2, RuleMonthly = 3, RuleYearly = 4 };

  CKitRecurrenceBaseRule() = default;
  ~CKitRecurrenceBaseRule() override = default;

  void Serialize(CArchive& ar) override;

  virtual void GetProperties(CKitAppointmentPropertyList& list) const;
  virtual void SetProperties(const CKitAppointmentPropertyList& list);
  virtual void CorrectStart() {}
  // The first occurrence on or after the date, or the null date.
  virtual COleDateTime GetOccurrenceFrom(const COleDateTime& date) const;
  // The occurrence after the given one, or the null date when the pattern is exhausted.
  virtual COleDateTime GetNextOccurrence(const COleDateTime& date) const;
  virtual COleDateTime GetPrevOccurrence(const COleDateTime& date) const;
  virtual BOOL IsEqual(const CKitRecurrenceBaseRule* other) const;
  virtual BOOL IsNotEqual(const CKitRecurrenceBaseRule* other) const { return !IsEqual(other); }

  DWORD GetID() const { return m_id; }
  void SetID(DWORD id) { m_id = id; }
  // Keeps the date part only.
  void SetDateStart(const COleDateTime& date);
  const COleDateTime& GetDateStart() const { return m_dateStart; }
  const COleDateTimeSpan& GetTimeStart() const { return m_timeStart; }
  const COleDateTimeSpan& GetTimeFinish() const { return m_timeFinish; }
  void SetTimeInterval(const COleDateTimeSpan& start, const COleDateTimeSpan& finish) {
    m_timeStart = start;
    m_timeFinish = finish;
  }
  int GetLimitType() const { return m_limitType; }
  void SetLimitType(int type) { m_limitType = type; }
  int GetLimitCount() const { return m_limitCount; }
  void SetLimitCount(int count) { m_limitCount = count; }
  const COleDateTime& GetDateLimit() const { return m_dateLimit; }
  void SetDateLimit(const COleDateTime& date) { m_dateLimit = date; }

  // A new rule of this rule's class with its properties and id; the caller owns it.
  CKitRecurrenceBaseRule* CreateCopy() const;

 protected:
  // The candidate, or the null date when the last-date limit refuses it.
  COleDateTime ApplyDateLimit(const COleDateTime& candidate) const;

  COleDateTime m_dateStart;
  COleDateTimeSpan m_timeStart;
  COleDateTimeSpan m_timeFinish;
  int m_limitType = LimitNone;
  COleDateTime m_dateLimit;
  int m_limitCount = 10;
  DWORD m_id = 0;
};
