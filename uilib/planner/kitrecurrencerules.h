// The four recurrence rules: every n days or every weekday, on chosen days of every n weeks,
// on a day (or the n-th day of a kind) of every n months, and on a day of a month every year.
#pragma once

#include "uilib/planner/kitrecurrencebaserule.h"

class CKitRecurrenceRuleDaily : public CKitRecurrenceBaseRule {
  DECLARE_SERIAL(CKitRecurrenceRuleDaily)

 public:
  enum { PropertyType = 106, PropertySpan = 107 };

  CKitRecurrenceRuleDaily() { m_id = RuleDaily; }
  void Serialize(CArchive& ar) override;
  void GetProperties(CKitAppointmentPropertyList& list) const override;
  void SetProperties(const CKitAppointmentPropertyList& list) override;
  void CorrectStart() override;
  COleDateTime GetNextOccurrence(const COleDateTime& date) const override;

  int GetType() const { return m_type; }
  void SetType(int type) { m_type = type; }  // 0 every span days, 1 every weekday
  int GetSpan() const { return m_span; }
  void SetSpan(int span) { m_span = span; }

 private:
  int m_type = 0;
  int m_span = 1;
};

class CKitRecurrenceRuleWeekly : public CKitRecurrenceBaseRule {
  DECLARE_SERIAL(CKitRecurrenceRuleWeekly)

 public:
  enum { PropertySpan = 106, PropertyWeekDays = 107 };
  // Bits of the day set.
  enum { Monday = 1, Tuesday = 2, Wednesday = 4, Thursday = 8, Friday = 16, Saturday = 32, Sunday = 64 };

  CKitRecurrenceRuleWeekly() { m_id = RuleWeekly; }
  void Serialize(CArchive& ar) override;
  void GetProperties(CKitAppointmentPropertyList& list) const override;
  void SetProperties(const CKitAppointmentPropertyList& list) override;
  void CorrectStart() override;
  COleDateTime GetNextOccurrence(const COleDateTime& date) const override;

  int GetSpan() const { return m_span; }
  void SetSpan(int span) { m_span = span; }
  int GetWeekDays() const { return m_weekDays; }
  // 0 and an unchanged set are ignored.
  void SetWeekDays(int days);

  // Day of the week (1 Sunday ... 7 Saturday) of a day bit, 0 for anything else; and back
  // (Monday for anything that is no day).
  static int DayOfWeekFromBit(int bit);
  static int BitFromDayOfWeek(int dayOfWeek);

 private:
  int NextWeekDay(int bit) const;

  int m_span = 1;
  int m_weekDays = Monday;
  int m_firstDay = Monday;
  int m_lastDay = Monday;
  int m_dayCount = 1;
};

class CKitRecurrenceRuleMonthly : public CKitRecurrenceBaseRule {
  DECLARE_SERIAL(CKitRecurrenceRuleMonthly)

 public:
  enum {
    PropertyType = 106,
    PropertyDay = 107,
    PropertySpanDay = 108,
    PropertyDayTypeWeek = 109,
    PropertyDayType = 110,
    PropertySpanDayType = 111,
  };

  CKitRecurrenceRuleMonthly() { m_id = RuleMonthly; }
  void Serialize(CArchive& ar) override;
  void GetProperties(CKitAppointmentPropertyList& list) const override;
  void SetProperties(const CKitAppointmentPropertyList& list) override;
  void CorrectStart() override;
  COleDateTime GetNextOccurrence(const COleDateTime& date) const override;

  // The rule's day of the month, before it is cut to the month's length.
  int GetDay(int month, int year) const;

  // The day of the month of the week-and-kind pattern: week 0-3 first to fourth, 4 last; kind
  // 0 day, 1 weekday, 2 weekend day, 3-9 Monday to Sunday. Not cut to the month's length.
  static int GetPatternDay(int week, int kind, int month, int year);

  void SetType(int type) { m_type = type; }
  void SetDay(int day) { m_day = day; }
  void SetSpanDay(int span) { m_spanDay = span; }
  void SetDayTypeWeek(int week) { m_dayTypeWeek = week; }
  void SetDayType(int kind) { m_dayType = kind; }
  void SetSpanDayType(int span) { m_spanDayType = span; }

 private:
  int m_type = 0;
  int m_day = 1;
  int m_spanDay = 1;
  int m_dayTypeWeek = 0;
  int m_dayType = 0;
  int m_spanDayType = 1;
};

class CKitRecurrenceRuleYearly : public CKitRecurrenceBaseRule {
  DECLARE_SERIAL(CKitRecurrenceRuleYearly)

 public:
  enum {
    PropertyType = 106,
    PropertyMonth = 107,
    PropertyDay = 108,
    PropertyDayTypeWeek = 109,
    PropertyDayType = 110,
    PropertyDayTypeMonth = 111,
  };

  CKitRecurrenceRuleYearly() { m_id = RuleYearly; }
  void Serialize(CArchive& ar) override;
  void GetProperties(CKitAppointmentPropertyList& list) const override;
  void SetProperties(const CKitAppointmentPropertyList& list) override;
  void CorrectStart() override;
  COleDateTime GetNextOccurrence(const COleDateTime& date) const override;

  // The rule's day of its month in a year, before it is cut to the month's length.
  int GetDay(int year) const;

  void SetType(int type) { m_type = type; }
  void SetMonth(int month) { m_month = month; }
  void SetDay(int day) { m_day = day; }
  void SetDayTypeWeek(int week) { m_dayTypeWeek = week; }
  void SetDayType(int kind) { m_dayType = kind; }
  void SetDayTypeMonth(int month) { m_dayTypeMonth = month; }

 private:
  // The pattern's date in a year (invalid when the month or day is impossible).
  COleDateTime PatternDate(int year) const;

  int m_type = 0;
  int m_month = 1;
  int m_day = 1;
  int m_dayTypeWeek = 0;
  int m_dayType = 0;
  int m_dayTypeMonth = 1;
};
