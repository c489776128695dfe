/*
 * Works out which date follows a given one in daily, weekly, monthly and yearly patterns. Each
 * GetNextOccurrence refuses a date before the start, steps to a candidate and then applies the
 * last-date or count limit. No running count is kept: the candidate's place in the series is
 * computed from its distance to m_dateStart, so the start must lie on the pattern, and
 * CorrectStart moves it forward to get there. The yearly rule borrows the monthly rule's
 * GetPatternDay for patterns such as the last Friday of a month.
 */
#include "uilib/planner/kitrecurrencerules.h"

#include <algorithm>

#include "uilib/planner/kitplannerdates.h"

IMPLEMENT_SERIAL(CKitRecurrenceRuleDaily, CKitRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CKitRecurrenceRuleWeekly, CKitRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CKitRecurrenceRuleMonthly, CKitRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CKitRecurrenceRuleYearly, CKitRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace {

COleDateTime AddRuleDays(const COleDateTime& date, double days) { return date + COleDateTimeSpan(days); }

// The Monday of the date's week.
COleDateTime MondayOfWeek(const COleDateTime& date) { return AddRuleDays(date, -(PlannerMondayBasedDay(date) - 1)); }

// Day `day` of the month, cut to the month's length (an impossible month or day gives an
// invalid date).
COleDateTime RuleDayOfMonth(long long year, long long month, int day) {
  COleDateTime date;
  // Checked while the year is still a long long, so that the cast to int below cannot turn a
  // far-off year into a plausible one.
  if (year < 100 || year > 9999) {
    date.SetStatus(COleDateTime::invalid);
    return date;
  }
  // Day 31 becomes the 30th in April and the 28th or 29th in February. GetPatternDay relies on
  // this cut when it answers 32 for the last day of a month.
  date.SetDate((int)year, (int)month, std::min(day, GetDaysInMonth((int)month, (int)year)));
  return date;
}

void SetIntProperty(const CKitAppointmentPropertyList& list, DWORD id, int& field) {
  if (auto* p = list.GetValueProperty(id)) field = p->GetInt();
}

}  // namespace

// ---- Daily ---------------------------------------------------------------------------------

void CKitRecurrenceRuleDaily::GetProperties(CKitAppointmentPropertyList& list) const {
  // The base version empties the list, so it has to run before the entries are added.
  CKitRecurrenceBaseRule::GetProperties(list);
  list.Add(PropertyType, new CKitAppointmentProperty(m_type));
  list.Add(PropertySpan, new CKitAppointmentProperty(m_span));
}

void CKitRecurrenceRuleDaily::SetProperties(const CKitAppointmentPropertyList& list) {
  if (list.GetCount() == 0) return;
  CKitRecurrenceBaseRule::SetProperties(list);
  SetIntProperty(list, PropertyType, m_type);
  SetIntProperty(list, PropertySpan, m_span);
}

void CKitRecurrenceRuleDaily::Serialize(CArchive& ar) {
  CKitRecurrenceBaseRule::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_type << m_span;
  } else {
    ar >> m_type >> m_span;
    // The base leaves the id at 0 for data written before ids were stored; the class itself tells
    // the kind.
    if (m_id == 0) m_id = RuleDaily;
  }
}

void CKitRecurrenceRuleDaily::CorrectStart() {
  // Type 1 recurs on Monday to Friday, so only there can a start fall on a day outside the
  // pattern.
  if (m_type != 1) return;
  // GetDayOfWeek counts from Sunday as 1: a Sunday start moves one day and a Saturday start two,
  // both to Monday.
  const int day = m_dateStart.GetDayOfWeek();
  if (day == 1)
    SetDateStart(AddRuleDays(m_dateStart, 1));
  else if (day == 7)
    SetDateStart(AddRuleDays(m_dateStart, 2));
}

COleDateTime CKitRecurrenceRuleDaily::GetNextOccurrence(const COleDateTime& date) const {
  if (date < m_dateStart) return COleDateTime();
  COleDateTime candidate;
  if (m_type == 1) {
    // From a Friday this gives Saturday, which the steps below turn into Monday.
    candidate = AddRuleDays(date, 1);
    const int day = candidate.GetDayOfWeek();
    if (day == 1)
      candidate = AddRuleDays(candidate, 1);
    else if (day == 7)
      candidate = AddRuleDays(candidate, 2);
  } else {
    candidate = AddRuleDays(date, m_span);
  }
  if (m_limitType == LimitDate) return ApplyDateLimit(candidate);
  if (m_limitType == LimitCount) {
    if (m_type == 1) {
      // Weekdays only: two days less for every whole week since the start's Monday.
      const double fromStart = (candidate - m_dateStart).GetTotalDays();
      const double fromMonday = (candidate - MondayOfWeek(m_dateStart)).GetTotalDays();
      // Example: the start is Wednesday the 3rd and the candidate Monday the 8th. It lies 5 days
      // after the start and 7 after the start's Monday, so its place is 5 + 1 - 2 = 4, after
      // Wednesday, Thursday and Friday.
      const long long ordinal = (long long)fromStart + 1 - 2 * ((long long)fromMonday / 7);
      if (ordinal > m_limitCount) return COleDateTime();
    } else if (AddRuleDays(m_dateStart, (double)m_span * m_limitCount) <= candidate) {
      // With a span of 3 and a count of 4 from the 1st, the 1st, 4th, 7th and 10th pass; the 13th,
      // which is 1 + 3 * 4, is refused.
      return COleDateTime();
    }
  }
  return candidate;
}

// ---- Weekly --------------------------------------------------------------------------------

int CKitRecurrenceRuleWeekly::DayOfWeekFromBit(int bit) {
  // Translates the rule's day bits, which run from Monday to Sunday, into COleDateTime's numbers,
  // where Sunday is 1. Anything but one single day's bit gives 0.
  switch (bit) {
    case Monday: return 2;
    case Tuesday: return 3;
    case Wednesday: return 4;
    case Thursday: return 5;
    case Friday: return 6;
    case Saturday: return 7;
    case Sunday: return 1;
    default: return 0;
  }
}

int CKitRecurrenceRuleWeekly::BitFromDayOfWeek(int dayOfWeek) {
  // The reverse translation; Monday is also the answer for a number that is no day of the week.
  switch (dayOfWeek) {
    case 1: return Sunday;
    case 3: return Tuesday;
    case 4: return Wednesday;
    case 5: return Thursday;
    case 6: return Friday;
    case 7: return Saturday;
    default: return Monday;
  }
}

void CKitRecurrenceRuleWeekly::SetWeekDays(int days) {
  // An empty selection is ignored, as it has no first or last day. The first day, last day and day
  // count are derived from m_weekDays, so the selection must be changed through here to keep them
  // in step.
  if (days == 0 || days == m_weekDays) return;
  m_weekDays = days;
  m_firstDay = 1;
  for (int bit = Monday; bit <= Sunday; bit <<= 1)
    if (days & bit) {
      m_firstDay = bit;
      break;
    }
  m_lastDay = m_firstDay;
  m_dayCount = 0;
  // For Tuesday, Thursday and Saturday this leaves Tuesday as the first day, Saturday as the last
  // and a count of 3.
  for (int bit = Monday; bit <= Sunday; bit <<= 1)
    if (days & bit) {
      m_dayCount++;
      if (bit >= m_firstDay) m_lastDay = bit;
    }
}

int CKitRecurrenceRuleWeekly::NextWeekDay(int bit) const {
  // Looks only at later days of the same week. GetNextOccurrence handles the last selected day
  // itself, because the step from there depends on the span.
  for (int next = bit << 1; next <= Sunday; next <<= 1)
    if (m_weekDays & next) return next;
  return Monday;
}

void CKitRecurrenceRuleWeekly::GetProperties(CKitAppointmentPropertyList& list) const {
  CKitRecurrenceBaseRule::GetProperties(list);
  list.Add(PropertySpan, new CKitAppointmentProperty(m_span));
  list.Add(PropertyWeekDays, new CKitAppointmentProperty(m_weekDays));
}

void CKitRecurrenceRuleWeekly::SetProperties(const CKitAppointmentPropertyList& list) {
  if (list.GetCount() == 0) return;
  CKitRecurrenceBaseRule::SetProperties(list);
  SetIntProperty(list, PropertySpan, m_span);
  // Goes through SetWeekDays so that the derived day fields follow the new selection.
  if (auto* p = list.GetValueProperty(PropertyWeekDays)) SetWeekDays(p->GetInt());
}

void CKitRecurrenceRuleWeekly::Serialize(CArchive& ar) {
  CKitRecurrenceBaseRule::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_span << m_weekDays;
  } else {
    // Only the selection is stored; reading it into a local and passing it to SetWeekDays rebuilds
    // the derived fields.
    int days = 0;
    ar >> m_span >> days;
    SetWeekDays(days);
    if (m_id == 0) m_id = RuleWeekly;
  }
}

void CKitRecurrenceRuleWeekly::CorrectStart() {
  // Aligns the start with the first selected day, not just with any selected one, because the
  // count limit in GetNextOccurrence counts from the first selected day of the start's week.
  const int firstDay = DayOfWeekFromBit(m_firstDay);
  const int day = m_dateStart.GetDayOfWeek();
  // A start that is no date stays as it is.
  if (day < 1 || day == firstDay) return;
  int shift = (firstDay == 1 ? 7 : firstDay - 1) - PlannerMondayBasedDay(m_dateStart);
  // The start only moves forward: from a Thursday to a first day of Tuesday the difference is 2 -
  // 4 = -2, which becomes 5 days on.
  if (shift < 0) shift += 7;
  SetDateStart(AddRuleDays(m_dateStart, shift));
}

COleDateTime CKitRecurrenceRuleWeekly::GetNextOccurrence(const COleDateTime& date) const {
  if (date < m_dateStart) return COleDateTime();
  const int bit = BitFromDayOfWeek(date.GetDayOfWeek());
  COleDateTime candidate;
  // The week's selected days are used up, so the next occurrence is the first selected day m_span
  // weeks on. With Monday and Wednesday every 2 weeks, Wednesday the 10th goes back to Monday the
  // 8th and on by 14 days to the 22nd.
  if (bit == m_lastDay) {
    const int first = DayOfWeekFromBit(m_firstDay);
    const int firstMondayBased = first == 1 ? 7 : first - 1;
    candidate = AddRuleDays(MondayOfWeek(date), 7.0 * m_span + firstMondayBased - 1);
  } else {
    const int next = DayOfWeekFromBit(NextWeekDay(bit));
    int shift = (next == 1 ? 7 : next - 1) - PlannerMondayBasedDay(date);
    // A target earlier in the week than the date means the one in the following week.
    if (shift < 0) shift += 7;
    candidate = AddRuleDays(date, shift);
  }
  if (m_limitType == LimitDate) return ApplyDateLimit(candidate);
  if (m_limitType == LimitCount && m_dayCount > 0) {
    // Days from the start's Monday that the allowed occurrences cover: whole cycles of weeks,
    // then the days of the week up to the last allowed selected day.
    const long long cycles = m_limitCount / m_dayCount;
    // Example: Monday and Wednesday, every 2 weeks, 5 occurrences. Two cycles cover 28 days and
    // the one left over adds a day, 29 in all. The occurrences lie 0, 2, 14, 16 and 28 days from
    // the start's Monday; the next, at 30, is refused.
    const int rest = m_limitCount % m_dayCount;
    double covered = (double)cycles * m_span * 7;
    if (rest > 0) {
      int seen = 0, steps = 0;
      for (int b = Monday; b <= Sunday && seen < rest; b <<= 1) {
        steps++;
        if (m_weekDays & b) seen++;
      }
      covered += steps;
    }
    if (covered <= (double)(candidate - MondayOfWeek(m_dateStart))) return COleDateTime();
  }
  return candidate;
}

// ---- Monthly -------------------------------------------------------------------------------

int CKitRecurrenceRuleMonthly::GetPatternDay(int week, int kind, int month, int year) {
  // Weeks 0 to 3 mean the first to the fourth match and 4 the last. Kind 0 is any day, 1 a working
  // day, 2 a weekend day, and 3 to 9 are Monday to Sunday. A result of 0 means there is no such
  // day, which RuleDayOfMonth turns into an invalid date.
  const int days = GetDaysInMonth(month, year);
  if (days == 0) return 0;
  // 32 is beyond every month, so RuleDayOfMonth cuts it to the last day, and CorrectStart never
  // takes it for a day already past.
  if (kind == 0) return week == 4 ? 32 : week + 1;
  // The last match is sought backwards from the month's end, the others forwards from the 1st.
  int base = week == 4 ? days : 1;
  COleDateTime baseDate(year, month, base, 0, 0, 0);
  if (baseDate.GetStatus() != COleDateTime::valid) return 0;
  int w = PlannerMondayBasedDay(baseDate);
  if (kind == 1) {
    // A month ending on Sunday the 31st goes back 7 - 5 = 2 days to Friday the 29th.
    if (week == 4) return w <= 5 ? base : base - (w - 5);
    // A month that begins on a weekend has its first working day on the Monday after: the 3rd if
    // the 1st is a Saturday, the 2nd if it is a Sunday.
    if (w >= 6) {
      base += 8 - w;
      w = 1;
    }
    // Past Friday the weekend has to be jumped. If the 1st is a Thursday (4), the fourth working
    // day is 1 + 3 + (3 + 4 - 5) = 6, a Tuesday.
    return week + w > 5 ? base + (7 - w) + (week + w - 5) : base + week;
  }
  if (kind == 2) {
    // Unless the month ends on a weekend, going back w days lands on its last Sunday: from
    // Wednesday the 31st to the 28th.
    if (week == 4) return w >= 6 ? base : base - w;
    if (w < 6) {
      base += 6 - w;
      w = 6;
    }
    // Day offsets of the first four weekend days, counted from the first one. They differ because
    // a Saturday is followed by its Sunday at once, while after a Sunday the next weekend day is 6
    // days away.
    static const int kFromSaturday[4] = {0, 1, 7, 8};
    static const int kFromSunday[4] = {0, 6, 7, 13};
    if (week < 0 || week > 3) return 0;
    return base + (w == 6 ? kFromSaturday[week] : kFromSunday[week]);
  }
  if (kind >= 3 && kind <= 9) {
    const int t = kind - 2;
    // If the month ends on Wednesday the 30th, the last Friday is 30 - 7 + (5 - 3) = 25; a Monday
    // to Wednesday lies in the final week itself.
    if (week == 4) return t <= w ? base + (t - w) : base - 7 + (t - w);
    if (week < 0 || week > 3) return 0;
    // If the 1st is a Friday, the second Tuesday is 1 + 7 + (2 - 5) + 7 = 12; the last 7 is added
    // because the first week holds no Tuesday after the 1st.
    return base + 7 * week + (t - w) + (t < w ? 7 : 0);
  }
  return 0;
}

int CKitRecurrenceRuleMonthly::GetDay(int month, int year) const {
  // The fixed day of type 0 may exceed the month's length; RuleDayOfMonth cuts it when the date is
  // built.
  return m_type == 0 ? m_day : GetPatternDay(m_dayTypeWeek, m_dayType, month, year);
}

void CKitRecurrenceRuleMonthly::GetProperties(CKitAppointmentPropertyList& list) const {
  CKitRecurrenceBaseRule::GetProperties(list);
  list.Add(PropertyType, new CKitAppointmentProperty(m_type));
  list.Add(PropertyDay, new CKitAppointmentProperty(m_day));
  list.Add(PropertySpanDay, new CKitAppointmentProperty(m_spanDay));
  list.Add(PropertyDayTypeWeek, new CKitAppointmentProperty(m_dayTypeWeek));
  list.Add(PropertyDayType, new CKitAppointmentProperty(m_dayType));
  list.Add(PropertySpanDayType, new CKitAppointmentProperty(m_spanDayType));
}

void CKitRecurrenceRuleMonthly::SetProperties(const CKitAppointmentPropertyList& list) {
  if (list.GetCount() == 0) return;
  CKitRecurrenceBaseRule::SetProperties(list);
  SetIntProperty(list, PropertyType, m_type);
  SetIntProperty(list, PropertyDay, m_day);
  SetIntProperty(list, PropertySpanDay, m_spanDay);
  SetIntProperty(list, PropertyDayTypeWeek, m_dayTypeWeek);
  SetIntProperty(list, PropertyDayType, m_dayType);
  SetIntProperty(list, PropertySpanDayType, m_spanDayType);
}

void CKitRecurrenceRuleMonthly::Serialize(CArchive& ar) {
  CKitRecurrenceBaseRule::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_type << m_day << m_spanDay << m_dayTypeWeek << m_dayType << m_spanDayType;
  } else {
    ar >> m_type >> m_day >> m_spanDay >> m_dayTypeWeek >> m_dayType >> m_spanDayType;
    if (m_id == 0) m_id = RuleMonthly;
  }
}

void CKitRecurrenceRuleMonthly::CorrectStart() {
  int year = m_dateStart.GetYear();
  int month = m_dateStart.GetMonth();
  // An invalid date reports a negative year, and such a start is left alone.
  if (year < 0) return;
  int day = GetDay(month, year);
  // This month's pattern day has already passed, so the start moves to the next month: with day
  // 15, a start on the 20th becomes the 15th of the following month.
  if (day < m_dateStart.GetDay()) {
    if (++month > 12) {
      month = 1;
      year++;
    }
    day = GetDay(month, year);
  }
  const COleDateTime start = RuleDayOfMonth(year, month, day);
  if (start.GetStatus() == COleDateTime::valid && start != m_dateStart) SetDateStart(start);
}

COleDateTime CKitRecurrenceRuleMonthly::GetNextOccurrence(const COleDateTime& date) const {
  if (date < m_dateStart) return COleDateTime();
  const long long span = m_type == 0 ? m_spanDay : m_spanDayType;
  // Months are counted from 0 here so that division carries the year: November with a span of 3
  // gives 13, which is one year on and February. The two lines below also correct the negative
  // remainder that a negative span can produce.
  const long long months = (long long)date.GetMonth() - 1 + span;
  const long long year = date.GetYear() + months / 12 - (months % 12 < 0 ? 1 : 0);
  const long long month = (months % 12 + 12) % 12 + 1;
  // The day is worked out afresh from the rule, not from the given date. Monthly on day 31 thus
  // goes from 31 January to the end of February and back to 31 March.
  const COleDateTime candidate =
      RuleDayOfMonth(year, month, year >= 100 && year <= 9999 ? GetDay((int)month, (int)year) : 0);
  if (m_limitType == LimitDate) return ApplyDateLimit(candidate);
  // A span of 0 is left out because the place in the series is found by dividing by the span.
  if (m_limitType == LimitCount && span != 0) {
    // Both kinds count their occurrences by the months between the start and the candidate.
    const long long ordinal = ((year - m_dateStart.GetYear()) * 12 + month - m_dateStart.GetMonth() + span) / span;
    // With a start in January and a span of 3, July gives (6 + 3) / 3 = 3 and October 4, so a
    // count of 3 ends the series after July.
    if (ordinal > m_limitCount) return COleDateTime();
  }
  return candidate;
}

// ---- Yearly --------------------------------------------------------------------------------

int CKitRecurrenceRuleYearly::GetDay(int year) const {
  // Type 0 names a fixed day; the other types look for a day by week and kind in m_dayTypeMonth of
  // the given year.
  return m_type == 0 ? m_day : CKitRecurrenceRuleMonthly::GetPatternDay(m_dayTypeWeek, m_dayType, m_dayTypeMonth, year);
}

COleDateTime CKitRecurrenceRuleYearly::PatternDate(int year) const {
  // Built anew for each year, so a rule for 29 February gives the 28th in common years and returns
  // to the 29th in leap years.
  return RuleDayOfMonth(year, m_type == 0 ? m_month : m_dayTypeMonth, GetDay(year));
}

void CKitRecurrenceRuleYearly::GetProperties(CKitAppointmentPropertyList& list) const {
  CKitRecurrenceBaseRule::GetProperties(list);
  list.Add(PropertyType, new CKitAppointmentProperty(m_type));
  list.Add(PropertyMonth, new CKitAppointmentProperty(m_month));
  list.Add(PropertyDay, new CKitAppointmentProperty(m_day));
  list.Add(PropertyDayTypeWeek, new CKitAppointmentProperty(m_dayTypeWeek));
  list.Add(PropertyDayType, new CKitAppointmentProperty(m_dayType));
  list.Add(PropertyDayTypeMonth, new CKitAppointmentProperty(m_dayTypeMonth));
}

void CKitRecurrenceRuleYearly::SetProperties(const CKitAppointmentPropertyList& list) {
  if (list.GetCount() == 0) return;
  CKitRecurrenceBaseRule::SetProperties(list);
  SetIntProperty(list, PropertyType, m_type);
  SetIntProperty(list, PropertyMonth, m_month);
  SetIntProperty(list, PropertyDay, m_day);
  SetIntProperty(list, PropertyDayTypeWeek, m_dayTypeWeek);
  SetIntProperty(list, PropertyDayType, m_dayType);
  SetIntProperty(list, PropertyDayTypeMonth, m_dayTypeMonth);
}

void CKitRecurrenceRuleYearly::Serialize(CArchive& ar) {
  CKitRecurrenceBaseRule::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_type << m_month << m_day << m_dayTypeWeek << m_dayType << m_dayTypeMonth;
  } else {
    ar >> m_type >> m_month >> m_day >> m_dayTypeWeek >> m_dayType >> m_dayTypeMonth;
    if (m_id == 0) m_id = RuleYearly;
  }
}

void CKitRecurrenceRuleYearly::CorrectStart() {
  const int year = m_dateStart.GetYear();
  if (year < 0) return;
  COleDateTime start = PatternDate(year);
  // The pattern day of the start's own year is already past: a rule for 10 March with a start on 5
  // June 2024 begins on 10 March 2025.
  if (start.GetStatus() == COleDateTime::valid && start < m_dateStart) start = PatternDate(year + 1);
  if (start.GetStatus() == COleDateTime::valid && start != m_dateStart) SetDateStart(start);
}

COleDateTime CKitRecurrenceRuleYearly::GetNextOccurrence(const COleDateTime& date) const {
  if (date < m_dateStart) return COleDateTime();
  // Beyond the year 9999 this is an invalid date, and the loops in Query and GetOccurrenceFrom
  // stop on it.
  const COleDateTime candidate = PatternDate(date.GetYear() + 1);
  if (m_limitType == LimitDate) return ApplyDateLimit(candidate);
  // One occurrence falls in each year, so the place is the difference in years plus one: from 2020
  // with a count of 3, 2022 is the third and 2023 is refused.
  if (m_limitType == LimitCount && m_limitCount < candidate.GetYear() - m_dateStart.GetYear() + 1)
    return COleDateTime();
  return candidate;
}
