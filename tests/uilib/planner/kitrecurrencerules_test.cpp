/*
 * Checks the planner's calendar helpers and the rules that generate recurring dates. Daily,
 * Weekly, Monthly and Yearly each build a configured rule behind a base class pointer, with
 * Limited adding a count if asked, so that tests can treat the kinds alike. Sequences are walked
 * by feeding each result of GetNextOccurrence back in until a null date ends the series. They
 * begin on a start that already fits the pattern; CorrectStart, which moves other starts onto it,
 * has its own test. Further tests cover lookups from a given date, copying and comparing, and the
 * registry of rule classes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/uilib/planner/plannertesthelpers.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitrecurrenceruleregistrator.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitrecurrencerules_test {

using plannertest::Day;

// 1900 and 2100 divide by 100 but not by 400 and have a 28-day February, while 2000 has 29 days. A
// month outside 1 to 12 gives 0.
TEST(PlannerDates, DaysInMonthFollowTheGregorianCalendar) {
  struct Case {
    int month, year, days;
  } cases[] = {
      {1, 2023, 31},  {2, 2023, 28},  {2, 2024, 29}, {2, 1900, 28}, {2, 2000, 29},
      {2, 2100, 28},  {3, 2024, 31},  {4, 2024, 30}, {6, 2024, 30}, {9, 2024, 30},
      {11, 2024, 30}, {12, 2024, 31}, {0, 2024, 0},  {13, 2024, 0}, {-1, 2024, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetDaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(PlannerDates, SameDayComparesYearAndDayOfYear) {
  EXPECT_TRUE(IsSameDay(Day(2024, 3, 4, 0, 0), Day(2024, 3, 4, 23, 59)));
  EXPECT_FALSE(IsSameDay(Day(2024, 3, 4, 23, 59), Day(2024, 3, 5, 0, 0)));
  // The same day of the year in another year.
  EXPECT_FALSE(IsSameDay(Day(2023, 3, 4), Day(2024, 3, 3)));
  // Twelve hours apart and still different days: the calendar day decides, not the distance.
  EXPECT_FALSE(IsSameDay(Day(2024, 12, 31, 12), Day(2025, 1, 1)));
  // Before 1899-12-30 the time of day still runs forward from midnight.
  EXPECT_TRUE(IsSameDay(Day(1899, 12, 29, 6), Day(1899, 12, 29, 20)));
  // Before day zero the fraction still counts forward from midnight: 29 December 1899 is -1.25 at
  // 06:00 and about -1.83 at 20:00. Day zero at 01:00 is about 0.04.
  EXPECT_FALSE(IsSameDay(Day(1899, 12, 29, 20), Day(1899, 12, 30, 1)));
  EXPECT_FALSE(IsSameDay(Day(1850, 1, 1, 20), Day(1849, 12, 31, 1)));
  // Half a second before midnight counts as the next day, as the date's fields say.
  EXPECT_TRUE(IsSameDay(COleDateTime(45357.0 - 0.4 / 86400), Day(2024, 3, 6, 8)));
  // Dates without a day are alike.
  COleDateTime invalidA = Day(2024, 3, 4), invalidB = Day(2020, 1, 1);
  // SetStatus leaves the stored number alone, so the two still hold days in 2024 and 2020. They
  // compare as alike by status, not by value.
  invalidA.SetStatus(COleDateTime::invalid);
  invalidB.SetStatus(COleDateTime::invalid);
  EXPECT_TRUE(IsSameDay(invalidA, invalidB));
  // The invalid date still holds 4 March 2024, but an invalid date never matches a valid one here.
  EXPECT_FALSE(IsSameDay(invalidA, Day(2024, 3, 4)));
}

// ---- Rule sequences ----------------------------------------------------------------------------

// The rule limited to `count` occurrences (0: no limit).
std::unique_ptr<CKitRecurrenceBaseRule> Limited(std::unique_ptr<CKitRecurrenceBaseRule> rule, int count) {
  // The count includes the start. A limit of 3 on weekdays from Friday 1 March leaves the 4th and
  // the 5th, and then the series is over.
  if (count > 0) {
    rule->SetLimitType(CKitRecurrenceBaseRule::LimitCount);
    rule->SetLimitCount(count);
  }
  return rule;
}

// With type 0 the rule repeats every `span` days; with type 1 it takes Monday to Friday.
std::unique_ptr<CKitRecurrenceBaseRule> Daily(int type, int span, const COleDateTime& start, int count = 0) {
  auto rule = std::make_unique<CKitRecurrenceRuleDaily>();
  rule->SetType(type);
  rule->SetSpan(span);
  rule->SetDateStart(start);
  return Limited(std::move(rule), count);
}

// `days` is a bit set from 1 for Monday, doubling up to 64 for Sunday: 1 | 4 | 16 is Monday,
// Wednesday and Friday. `span` counts weeks.
std::unique_ptr<CKitRecurrenceBaseRule> Weekly(int days, int span, const COleDateTime& start, int count = 0) {
  auto rule = std::make_unique<CKitRecurrenceRuleWeekly>();
  rule->SetWeekDays(days);
  rule->SetSpan(span);
  rule->SetDateStart(start);
  return Limited(std::move(rule), count);
}

// type 0: day `a` every `span` months; type 1: week `a`, kind `b` every `span` months.
std::unique_ptr<CKitRecurrenceBaseRule> Monthly(int type, int a, int b, int span, const COleDateTime& start,
                                                int count = 0) {
  auto rule = std::make_unique<CKitRecurrenceRuleMonthly>();
  rule->SetType(type);
  // The two patterns keep their spans in separate fields, so each branch sets its own. For type 0,
  // `b` is not used.
  if (type == 0) {
    rule->SetDay(a);
    rule->SetSpanDay(span);
  } else {
    // Weeks 0 to 3 are the first to the fourth and 4 is the last. Kind 0 is any day, 1 a weekday,
    // 2 a weekend day, and single days follow from 3 for Monday, so (3, 6) is the fourth Thursday.
    rule->SetDayTypeWeek(a);
    rule->SetDayType(b);
    rule->SetSpanDayType(span);
  }
  rule->SetDateStart(start);
  return Limited(std::move(rule), count);
}

// type 0: day `a` of `month`; type 1: week `a`, kind `b` of `month`.
std::unique_ptr<CKitRecurrenceBaseRule> Yearly(int type, int month, int a, int b, const COleDateTime& start,
                                               int count = 0) {
  auto rule = std::make_unique<CKitRecurrenceRuleYearly>();
  rule->SetType(type);
  // The month too has one field per pattern, and setting the other one would leave the chosen
  // pattern without it. For type 0, `b` is not used.
  if (type == 0) {
    rule->SetMonth(month);
    rule->SetDay(a);
  } else {
    rule->SetDayTypeMonth(month);
    rule->SetDayTypeWeek(a);
    rule->SetDayType(b);
  }
  rule->SetDateStart(start);
  return Limited(std::move(rule), count);
}

// The null date is tested before the status, so the end of a series reads as "null" whatever
// status that date carries.
std::string Text(const COleDateTime& date) {
  if (IsNullPlannerDate(date)) return "null";
  if (date.GetStatus() != COleDateTime::valid) return "invalid";
  char buffer[32];
  snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return buffer;
}

// Day 31 falls back to the last day of a short month but returns afterwards: 29 February is
// followed by 31 March. The rule must therefore start from its own day number, not from the
// previous date. In the same way 29 February becomes the 28th in common years and the 29th again
// in 2028.
TEST(RecurrenceRules, SequencesFollowTheirPatterns) {
  struct Case {
    const char* what;
    // A function rather than a finished rule, so that the table can be copied from an initializer
    // list, which a unique_ptr does not allow.
    std::function<std::unique_ptr<CKitRecurrenceBaseRule>()> make;
    std::vector<std::string> expected;  // the occurrences after the start; "null" ends a limited series
  } cases[] = {
      {"weekdays from a Friday, three occurrences",
       [] { return Daily(1, 1, Day(2024, 3, 1), 3); },
       {"2024-03-04", "2024-03-05", "null"}},
      {"weekdays without a limit over a weekend",
       [] { return Daily(1, 1, Day(2024, 3, 7)); },
       {"2024-03-08", "2024-03-11", "2024-03-12"}},
      {"every three days, two occurrences", [] { return Daily(0, 3, Day(2024, 1, 1), 2); }, {"2024-01-04", "null"}},
      {"every day over the end of a common February",
       [] { return Daily(0, 1, Day(2023, 2, 27)); },
       {"2023-02-28", "2023-03-01"}},
      {"every day over the end of a leap February",
       [] { return Daily(0, 1, Day(2024, 2, 28)); },
       {"2024-02-29", "2024-03-01"}},
      {"every day over the end of a year", [] { return Daily(0, 1, Day(2024, 12, 30)); }, {"2024-12-31", "2025-01-01"}},
      {"Monday, Wednesday and Friday every two weeks, five occurrences",
       [] { return Weekly(1 | 4 | 16, 2, Day(2024, 1, 1), 5); },
       {"2024-01-03", "2024-01-05", "2024-01-15", "2024-01-17", "null"}},
      {"Fridays over the end of a year", [] { return Weekly(16, 1, Day(2024, 12, 27)); }, {"2025-01-03", "2025-01-10"}},
      {"Saturday and Sunday every week",
       [] { return Weekly(32 | 64, 1, Day(2024, 3, 2)); },
       {"2024-03-03", "2024-03-09", "2024-03-10"}},
      {"day 31 across short months",
       [] { return Monthly(0, 31, 0, 1, Day(2024, 1, 31)); },
       {"2024-02-29", "2024-03-31", "2024-04-30", "2024-05-31"}},
      {"day 30 every month over the end of a year",
       [] { return Monthly(0, 30, 0, 1, Day(2024, 11, 30)); },
       {"2024-12-30", "2025-01-30", "2025-02-28", "2025-03-30"}},
      {"day 15 every five months over the end of a year",
       [] { return Monthly(0, 15, 0, 5, Day(2024, 10, 15)); },
       {"2025-03-15", "2025-08-15", "2026-01-15"}},
      {"day 10 every month, three occurrences",
       [] { return Monthly(0, 10, 0, 1, Day(2024, 11, 10), 3); },
       {"2024-12-10", "2025-01-10", "null"}},
      // March 2024 ends on a Sunday, June 2024 starts on a Saturday.
      {"last weekday", [] { return Monthly(1, 4, 1, 1, Day(2024, 2, 29)); }, {"2024-03-29", "2024-04-30"}},
      {"first weekday", [] { return Monthly(1, 0, 1, 1, Day(2024, 5, 1)); }, {"2024-06-03", "2024-07-01"}},
      // September 2024 starts on a Sunday, October on a Tuesday.
      {"second weekend day", [] { return Monthly(1, 1, 2, 1, Day(2024, 8, 4)); }, {"2024-09-07", "2024-10-06"}},
      {"last weekend day", [] { return Monthly(1, 4, 2, 1, Day(2024, 8, 31)); }, {"2024-09-29", "2024-10-27"}},
      // August 2024 starts on a Thursday.
      {"fourth Thursday", [] { return Monthly(1, 3, 6, 1, Day(2024, 7, 25)); }, {"2024-08-22", "2024-09-26"}},
      {"last Tuesday", [] { return Monthly(1, 4, 4, 1, Day(2024, 1, 30)); }, {"2024-02-27", "2024-03-26"}},
      {"last day", [] { return Monthly(1, 4, 0, 1, Day(2023, 12, 31)); }, {"2024-01-31", "2024-02-29"}},
      {"fourth Thursday, three occurrences",
       [] { return Monthly(1, 3, 6, 1, Day(2024, 7, 25), 3); },
       {"2024-08-22", "2024-09-26", "null"}},
      {"first Monday every two months, two occurrences",
       [] { return Monthly(1, 0, 3, 2, Day(2024, 11, 4), 2); },
       {"2025-01-06", "null"}},
      {"29 February in later years",
       [] { return Yearly(0, 2, 29, 0, Day(2024, 2, 29)); },
       {"2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
      {"31 December, two occurrences",
       [] { return Yearly(0, 12, 31, 0, Day(2024, 12, 31), 2); },
       {"2025-12-31", "null"}},
      {"last Monday of May, two occurrences",
       [] { return Yearly(1, 5, 4, 3, Day(2024, 5, 27), 2); },
       {"2025-05-26", "null"}},
  };
  // With a span of two weeks and a limit of five, the start on Monday 1 January is the first; the
  // 3rd and the 5th follow, the week of the 8th is skipped, and the 15th and the 17th complete the
  // five.
  for (const Case& c : cases) {
    std::unique_ptr<CKitRecurrenceBaseRule> rule = c.make();
    std::vector<std::string> got;
    COleDateTime date = rule->GetDateStart();
    // The length of the expected list bounds the walk, since a series without a limit would go on.
    for (size_t i = 0; i < c.expected.size(); i++) {
      // Each step starts from the date just returned, so the rule must accept its own results as
      // input, including days that were shortened to the month's end.
      date = rule->GetNextOccurrence(date);
      got.push_back(Text(date));
      // The null has been recorded by now, so a series that ends too early shows up as a
      // difference in the list.
      if (IsNullPlannerDate(date)) break;
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(RecurrenceRules, LimitDateEndsEverySeries) {
  // The starts lie on or shortly before 31 January, and the limit falls on that day. The daily
  // rule can still give the 31st, and so can the weekly one, from Monday the 29th to Wednesday.
  std::unique_ptr<CKitRecurrenceBaseRule> rules[] = {
      Daily(0, 1, Day(2024, 1, 30)), Weekly(1 | 4, 1, Day(2024, 1, 29)), Monthly(0, 31, 0, 1, Day(2024, 1, 31)),
      Monthly(1, 3, 6, 1, Day(2024, 1, 25)), Yearly(0, 1, 31, 0, Day(2024, 1, 31))};
  for (auto& rule : rules) {
    rule->SetLimitType(CKitRecurrenceBaseRule::LimitDate);
    rule->SetDateLimit(Day(2024, 1, 31));
    COleDateTime date = rule->GetDateStart();
    int count = 0;
    // The next date is fetched and tested first. The cap of ten keeps a rule that ignores its
    // limit from looping for ever, and the check after the loop reports it.
    while (!IsNullPlannerDate(date = rule->GetNextOccurrence(date)) && count < 10) {
      // The limit day itself still belongs to the series.
      EXPECT_LE(date, Day(2024, 1, 31)) << rule->GetRuntimeClass()->m_lpszClassName;
      count++;
    }
    EXPECT_LT(count, 10) << rule->GetRuntimeClass()->m_lpszClassName;
  }
}

// A date ahead of the start does not lead to the first occurrence; the result is null. A caller
// who wants the first one has to read GetDateStart.
TEST(RecurrenceRules, NoOccurrenceFollowsADateBeforeTheStart) {
  std::unique_ptr<CKitRecurrenceBaseRule> rules[] = {Daily(0, 1, Day(2024, 3, 1)), Weekly(1, 1, Day(2024, 3, 4)),
                                                     Monthly(0, 1, 0, 1, Day(2024, 3, 1)),
                                                     Yearly(0, 3, 1, 0, Day(2024, 3, 1))};
  for (auto& rule : rules)
    EXPECT_TRUE(IsNullPlannerDate(rule->GetNextOccurrence(Day(2024, 2, 1))))
        << rule->GetRuntimeClass()->m_lpszClassName;
}

// A start that fits stays as it is, and others move forward. The 20th with day 15 goes to the next
// month, and 1 March seen from May goes to the next year. Day 31 from 10 February stops at the
// 29th, because the short month's last day stands in for it.
TEST(RecurrenceRules, CorrectStartMovesOntoThePattern) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CKitRecurrenceBaseRule>()> make;
    const char* expected;
  } cases[] = {
      {"weekdays from a Saturday", [] { return Daily(1, 1, Day(2024, 3, 2)); }, "2024-03-04"},
      {"weekdays from a Sunday", [] { return Daily(1, 1, Day(2024, 3, 3)); }, "2024-03-04"},
      {"weekdays from a Wednesday", [] { return Daily(1, 1, Day(2024, 3, 6)); }, "2024-03-06"},
      {"every two days from a Saturday", [] { return Daily(0, 2, Day(2024, 3, 2)); }, "2024-03-02"},
      // The first selected day of the set, even though Friday comes sooner.
      {"Monday, Wednesday, Friday from a Thursday", [] { return Weekly(1 | 4 | 16, 1, Day(2024, 1, 4)); },
       "2024-01-08"},
      {"Monday, Wednesday, Friday from a Wednesday", [] { return Weekly(1 | 4 | 16, 1, Day(2024, 1, 3)); },
       "2024-01-08"},
      {"Sundays from a Sunday", [] { return Weekly(64, 1, Day(2024, 3, 3)); }, "2024-03-03"},
      {"Sundays over the end of a year", [] { return Weekly(64, 1, Day(2024, 12, 31)); }, "2025-01-05"},
      {"day 15 from the 20th", [] { return Monthly(0, 15, 0, 1, Day(2024, 1, 20)); }, "2024-02-15"},
      {"day 31 in a leap February", [] { return Monthly(0, 31, 0, 1, Day(2024, 2, 10)); }, "2024-02-29"},
      {"day 5 from the end of a year", [] { return Monthly(0, 5, 0, 1, Day(2024, 12, 20)); }, "2025-01-05"},
      {"fourth Thursday from the 1st", [] { return Monthly(1, 3, 6, 1, Day(2024, 8, 1)); }, "2024-08-22"},
      {"1 March from May", [] { return Yearly(0, 3, 1, 0, Day(2024, 5, 1)); }, "2025-03-01"},
      {"1 March from January", [] { return Yearly(0, 3, 1, 0, Day(2024, 1, 10)); }, "2024-03-01"},
      {"last Monday of May from June", [] { return Yearly(1, 5, 4, 3, Day(2024, 6, 1)); }, "2025-05-26"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CKitRecurrenceBaseRule> rule = c.make();
    // Changes the rule's own start date, which is why the result is read back with GetDateStart.
    rule->CorrectStart();
    EXPECT_EQ(Text(rule->GetDateStart()), c.expected) << c.what;
  }
  // A start that is no date is left alone, however often the rule is corrected.
  COleDateTime invalid = Day(2024, 1, 3);
  // The number for Wednesday 3 January 2024 stays in the date and only the status changes.
  invalid.SetStatus(COleDateTime::invalid);
  std::unique_ptr<CKitRecurrenceBaseRule> rules[] = {Daily(1, 1, invalid), Weekly(1 | 4 | 16, 1, invalid),
                                                     Monthly(0, 15, 0, 1, invalid), Yearly(0, 3, 1, 0, invalid)};
  for (auto& rule : rules) {
    rule->CorrectStart();
    EXPECT_EQ(rule->GetDateStart().GetStatus(), COleDateTime::invalid) << rule->GetRuntimeClass()->m_lpszClassName;
    // Taken as a real date, 3 January would move: to the 8th under the weekly rule, to the 15th
    // under the monthly one and to 1 March under the yearly one. The unchanged number shows that
    // no such step was made.
    EXPECT_EQ(rule->GetDateStart().m_dt, invalid.m_dt) << rule->GetRuntimeClass()->m_lpszClassName;
  }
}

TEST(RecurrenceRules, OccurrenceFromADate) {
  std::unique_ptr<CKitRecurrenceBaseRule> base = std::make_unique<CKitRecurrenceBaseRule>();
  base->SetDateStart(Day(2024, 3, 10));
  // Before the start the answer is null, not the start itself.
  EXPECT_TRUE(IsNullPlannerDate(base->GetOccurrenceFrom(Day(2024, 3, 1))));
  EXPECT_EQ(base->GetOccurrenceFrom(Day(2024, 3, 10)), Day(2024, 3, 10));
  // The base rule has no second occurrence.
  EXPECT_TRUE(IsNullPlannerDate(base->GetOccurrenceFrom(Day(2024, 3, 11))));

  // The five occurrences are 1, 3, 5, 15 and 17 January, because the week of the 8th is skipped.
  auto weekly = Weekly(1 | 4 | 16, 2, Day(2024, 1, 1), 5);
  // Saturday the 6th is not in the series, so the search goes on to the 15th.
  EXPECT_EQ(weekly->GetOccurrenceFrom(Day(2024, 1, 6)), Day(2024, 1, 15));
  // A date that is itself an occurrence is returned, unlike with GetNextOccurrence, which steps
  // past it.
  EXPECT_EQ(weekly->GetOccurrenceFrom(Day(2024, 1, 17)), Day(2024, 1, 17));
  // The 17th was the fifth and last, so nothing is left from the 18th on.
  EXPECT_TRUE(IsNullPlannerDate(weekly->GetOccurrenceFrom(Day(2024, 1, 18))));
}

TEST(RecurrenceRules, CopiesCompareByKindAndProperties) {
  auto weekly = Weekly(1 | 4, 3, Day(2024, 1, 1), 7);
  // CreateCopy returns a new object that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<CKitRecurrenceBaseRule> copy(weekly->CreateCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CKitRecurrenceRuleWeekly)));
  EXPECT_EQ(copy->GetID(), 2u);
  EXPECT_TRUE(copy->IsEqual(weekly.get()));
  // The cast relies on the kind checked above. The weekday set belongs to the weekly class, so
  // this shows that the copy carries more than the shared fields.
  EXPECT_EQ(static_cast<CKitRecurrenceRuleWeekly*>(copy.get())->GetWeekDays(), 1 | 4);
  // One differing value is enough: the original still has a limit of 7, which also shows that the
  // two do not share state.
  copy->SetLimitCount(8);
  EXPECT_FALSE(copy->IsEqual(weekly.get()));

  // The same shared fields under another kind.
  auto daily = Daily(0, 1, Day(2024, 1, 1));
  // Start, span and the absence of a limit match the daily rule, so the class alone has to make
  // them unequal.
  auto weeklyPlain = Weekly(1, 1, Day(2024, 1, 1));
  EXPECT_FALSE(daily->IsEqual(weeklyPlain.get()));
  EXPECT_TRUE(daily->IsNotEqual(weeklyPlain.get()));
}

TEST(RecurrenceRules, RegistryTakesRuleClassesOnly) {
  // A separate registry that starts out empty, so the counts below do not depend on what the
  // shared one from Get holds.
  CKitRecurrenceRuleRegistrator registrator;
  EXPECT_EQ(registrator.Register(nullptr), 0);
  // The appointment has runtime class information but is no rule. Like null it is refused with 0,
  // and the count stays at 0.
  EXPECT_EQ(registrator.Register(RUNTIME_CLASS(CKitAppointment)), 0);
  EXPECT_EQ(registrator.GetCount(), 0);
  EXPECT_NE(registrator.Register(RUNTIME_CLASS(CKitRecurrenceRuleDaily)), 0);
  // Registering a class again is accepted and adds a second entry; duplicates are not merged, so
  // the count is 2.
  EXPECT_NE(registrator.Register(RUNTIME_CLASS(CKitRecurrenceRuleDaily)), 0);
  ASSERT_EQ(registrator.GetCount(), 2);
  // Indexes start at 0, so 1 is the second entry.
  EXPECT_EQ(registrator.GetRuleClass(1), RUNTIME_CLASS(CKitRecurrenceRuleDaily));
  // Get returns the same object on both calls, so what is registered through one is there for the
  // other.
  EXPECT_EQ(&CKitRecurrenceRuleRegistrator::Get(), &CKitRecurrenceRuleRegistrator::Get());
}

}  // namespace kitrecurrencerules_test
