/*
 * Checks how a recurrence turns its rule into occurrences and how exceptions change single ones.
 * DailyMaster builds an appointment that carries the recurrence. Tests then take one day's
 * occurrence from it with Occurrence, may alter it, hand it back through Record, and read the
 * outcome with Occurrences or GetException. Exceptions are filed under the day the rule gave, not
 * the day an occurrence was moved to. The later tests cover the edges of a query range, the
 * replacement of a rule and a series limited by count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/uilib/planner/plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitrecurrence_test {

using plannertest::Day;

// A master of a daily rule from Monday 2024-03-04, 09:00-10:00 (or `days` long), with id 1.
std::unique_ptr<CKitAppointment> DailyMaster(double days = 0) {
  // The rule can be a local because SetRule keeps a copy, as SetRuleDropsTheExceptions shows.
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(Day(2024, 3, 4));
  // Both times count from midnight of the day an occurrence starts. With days = 2 the end is two
  // days and ten hours later, so one from 4 March ends on the 6th at 10:00.
  rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(days, 10, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto master = std::make_unique<CKitAppointment>();
  master->SetDescription("晨会");
  master->SetRecurrence(recurrence);
  master->SetRecurrenceID(1);
  return master;
}

// The occurrences of [date1, date2] as "MM-DD HH:MM" in start order; they are deleted.
std::vector<std::string> Occurrences(const CKitRecurrence& recurrence, const COleDateTime& date1,
                                     const COleDateTime& date2) {
  CArray<CKitAppointment*, CKitAppointment*> found;
  recurrence.Query(found, date1, date2);
  // Sorting makes the result independent of the order in which Query delivers regular and moved
  // occurrences.
  CKitAppointment::SortAppointments(found, found.GetSize());
  std::vector<std::string> texts;
  for (int i = 0; i < found.GetSize(); i++) {
    char buffer[32];
    const COleDateTime& start = found[i]->GetStart();
    // The year is left out, so these texts cannot tell the same day in two years apart.
    snprintf(buffer, sizeof(buffer), "%02d-%02d %02d:%02d", start.GetMonth(), start.GetDay(), start.GetHour(),
             start.GetMinute());
    texts.push_back(buffer);
    delete found[i];
  }
  return texts;
}

// The caller owns the clone. It is null when the day's occurrence has been deleted, so a result
// for such a day must not be passed on to Record.
std::unique_ptr<CKitAppointment> Occurrence(const CKitAppointment& master, const COleDateTime& date) {
  return std::unique_ptr<CKitAppointment>(master.GetRecurrence()->CreateClone(date));
}

// Hands over the full property list; DoException keeps just the values that differ from the
// series. GetRecurrenceDate supplies the key and still names the original day after the occurrence
// was moved.
void Record(CKitAppointment& master, const CKitAppointment& occurrence, BOOL deleted) {
  CKitAppointmentPropertyList properties;
  occurrence.GetProperties(properties);
  master.GetRecurrence()->DoException(occurrence.GetRecurrenceDate(), properties, deleted);
}

TEST(Recurrence, ADeletedOccurrenceLeavesTheOthers) {
  auto master = DailyMaster();
  Record(*master, *Occurrence(*master, Day(2024, 3, 6)), TRUE);
  const std::vector<std::string> expected = {"03-04 09:00", "03-05 09:00", "03-07 09:00",
                                             "03-08 09:00", "03-09 09:00", "03-10 09:00"};
  // The range ends at 23:59 so that the occurrence of the 10th is still inside; only the 6th is
  // absent.
  EXPECT_EQ(Occurrences(*master->GetRecurrence(), Day(2024, 3, 4), Day(2024, 3, 10, 23, 59)), expected);
  EXPECT_EQ(Occurrence(*master, Day(2024, 3, 6)), nullptr);
}

TEST(Recurrence, AMovedOccurrenceLeavesItsDay) {
  auto master = DailyMaster();
  auto moved = Occurrence(*master, Day(2024, 3, 6));
  // The new interval lies on Thursday, while the occurrence still belongs to Wednesday the 6th in
  // the series.
  moved->SetInterval(Day(2024, 3, 7, 15), Day(2024, 3, 7, 16));
  Record(*master, *moved, FALSE);
  CKitRecurrence& recurrence = *master->GetRecurrence();
  EXPECT_TRUE(Occurrences(recurrence, Day(2024, 3, 6), Day(2024, 3, 6, 23, 59)).empty());
  // Thursday keeps its own 09:00 occurrence and gains the moved one.
  const std::vector<std::string> thursday = {"03-07 09:00", "03-07 15:00"};
  EXPECT_EQ(Occurrences(recurrence, Day(2024, 3, 7), Day(2024, 3, 7, 23, 59)), thursday);
  // The lookup uses the old day even though the exception now starts on the 7th.
  const CKitRecurrence::XKitRecurrenceException* exception = recurrence.GetException(Day(2024, 3, 6));
  ASSERT_NE(exception, nullptr);
  EXPECT_EQ(exception->start, Day(2024, 3, 7, 15));
  EXPECT_TRUE(exception->properties.PropertyExists(CKitAppointment::PropertyStart));
  EXPECT_FALSE(exception->properties.PropertyExists(CKitAppointment::PropertyDescription));
}

TEST(Recurrence, ChangingOnlyTheDescriptionRecordsOnlyTheDescription) {
  auto master = DailyMaster();
  auto changed = Occurrence(*master, Day(2024, 3, 5));
  changed->SetDescription("改期");
  Record(*master, *changed, FALSE);
  const CKitRecurrence::XKitRecurrenceException* exception = master->GetRecurrence()->GetException(Day(2024, 3, 5));
  ASSERT_NE(exception, nullptr);
  // One entry means that the unchanged times were not recorded, though Record passed them along.
  EXPECT_EQ(exception->properties.GetCount(), 1);
  EXPECT_EQ(exception->properties.GetValueProperty(CKitAppointment::PropertyDescription)->GetString(), "改期");
  // Start and finish are filled in all the same, from the rule's 09:00 to 10:00.
  EXPECT_EQ(exception->start, Day(2024, 3, 5, 9));
  EXPECT_EQ(exception->finish, Day(2024, 3, 5, 10));
  EXPECT_FALSE(exception->deleted);
  auto again = Occurrence(*master, Day(2024, 3, 5));
  EXPECT_EQ(again->GetDescription(), "改期");
  EXPECT_TRUE(again->IsRecurrenceException());

  // Recording an unchanged occurrence makes no exception; an unchanged one on a day with an
  // exception leaves it as it was.
  Record(*master, *Occurrence(*master, Day(2024, 3, 8)), FALSE);
  EXPECT_FALSE(master->GetRecurrence()->ExceptionExists(Day(2024, 3, 8)));
  // The clone already carries the changed description, so it matches the exception and nothing is
  // added or removed.
  Record(*master, *again, FALSE);
  EXPECT_EQ(master->GetRecurrence()->GetException(Day(2024, 3, 5))->properties.GetCount(), 1);
}

TEST(Recurrence, MultiDayOccurrencesThatBeganBeforeTheRangeAreFound) {
  auto master = DailyMaster(2);  // each runs from 09:00 to 10:00 two days later
  master->GetRecurrence()->GetRule()->SetLimitType(CKitRecurrenceBaseRule::LimitNone);
  CKitRecurrenceRuleDaily everyFiveDays;
  // With a span of five the starts are 4, 9 and 14 March. The first one is over on the 6th, so a
  // single occurrence reaches into the range.
  everyFiveDays.SetSpan(5);
  everyFiveDays.SetDateStart(Day(2024, 3, 4));
  // The interval is set again because this rule replaces the master's whole rule, times included.
  everyFiveDays.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(2, 10, 0, 0));
  master->GetRecurrence()->SetRule(&everyFiveDays);
  // 03-09 09:00 to 03-11 10:00 began the day before the range.
  const std::vector<std::string> found = {"03-09 09:00"};
  EXPECT_EQ(Occurrences(*master->GetRecurrence(), Day(2024, 3, 10), Day(2024, 3, 10, 23, 59)), found);
}

TEST(Recurrence, AnOccurrenceEndingAtTheRangeStartIsNotInIt) {
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(Day(2024, 3, 4));
  rule.SetTimeInterval(COleDateTimeSpan(0, 22, 0, 0), COleDateTimeSpan(1, 0, 0, 0));  // 22:00 to midnight
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  CKitAppointment master;
  master.SetRecurrence(recurrence);
  master.SetRecurrenceID(1);
  // The occurrence of the 5th ends at 00:00 on the 6th, exactly where the range starts. Touching
  // is not overlapping, so it is left out.
  const std::vector<std::string> found = {"03-06 22:00"};
  EXPECT_EQ(Occurrences(*recurrence, Day(2024, 3, 6), Day(2024, 3, 6, 23, 59)), found);
}

TEST(Recurrence, SetRuleDropsTheExceptions) {
  auto master = DailyMaster();
  Record(*master, *Occurrence(*master, Day(2024, 3, 6)), TRUE);
  ASSERT_EQ(master->GetRecurrence()->GetExceptionCount(), 1);
  // A null rule is ignored: it removes neither the current rule nor its exceptions.
  master->GetRecurrence()->SetRule(nullptr);  // nothing changes
  EXPECT_EQ(master->GetRecurrence()->GetExceptionCount(), 1);
  CKitRecurrenceRuleWeekly weekly;
  master->GetRecurrence()->SetRule(&weekly);
  EXPECT_EQ(master->GetRecurrence()->GetExceptionCount(), 0);
  // The stored rule is another object with equal values, so the caller keeps its own and may let
  // it go.
  EXPECT_NE(master->GetRecurrence()->GetRule(), &weekly);
  EXPECT_TRUE(master->GetRecurrence()->GetRule()->IsEqual(&weekly));
}

TEST(Recurrence, ALimitedSeriesEndsInsideTheRange) {
  CKitRecurrenceRuleMonthly rule;
  rule.SetType(1);
  // Weeks count from 0, so 3 is the fourth.
  rule.SetDayTypeWeek(3);
  rule.SetDayType(6);  // the fourth Thursday
  rule.SetDateStart(Day(2024, 7, 25));
  rule.SetLimitType(CKitRecurrenceBaseRule::LimitCount);
  // The start counts towards the limit: July, August and September make three, although the range
  // runs to the end of 2025.
  rule.SetLimitCount(3);
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  CKitAppointment master;
  master.SetRecurrence(recurrence);
  master.SetRecurrenceID(2);
  const std::vector<std::string> found = {"07-25 00:00", "08-22 00:00", "09-26 00:00"};
  EXPECT_EQ(Occurrences(*recurrence, Day(2024, 1, 1), Day(2025, 12, 31)), found);
}

}  // namespace kitrecurrence_test
