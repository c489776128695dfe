/*
 * Exercises the storage that files appointments by day and answers queries over a range of dates.
 * While auto-delete is on, the storage owns what is added, so most tests hand it heap objects and
 * never delete them. A query returns stored appointments together with occurrences created for it
 * from the recurrence masters, and those occurrences are the caller's. Found hides that difference
 * by reducing a query to descriptions, while DayList looks at the filing of one day without a
 * query. The last test follows changed, removed and added occurrences back into their series.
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

namespace kitappointmentstorage_test {

using plannertest::Day;
using plannertest::NewAppointment;

// The descriptions of what a query of [date1, date2] finds, in its order; occurrences are
// deleted.
std::vector<std::string> Found(CKitAppointmentStorage& storage, const COleDateTime& date1, const COleDateTime& date2) {
  // Stored appointments stay the storage's: deleting them here would free them a second time
  // later. The text is copied before an occurrence is deleted.
  CArray<CKitAppointment*, CKitAppointment*> found;
  storage.Query(found, date1, date2);
  std::vector<std::string> texts;
  for (int i = 0; i < found.GetSize(); i++) {
    texts.push_back(found[i]->GetDescription().GetString());
    if (found[i]->IsRecurrenceClone()) delete found[i];
  }
  return texts;
}

// Gives the descriptions in filing order. A day with nothing filed has no list, which yields an
// empty vector.
std::vector<std::string> DayList(const CKitAppointmentStorage& storage, const COleDateTime& date) {
  std::vector<std::string> texts;
  if (const auto* list = storage.GetDayList(date))
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
      texts.push_back(list->GetNext(pos)->GetDescription().GetString());
  return texts;
}

// Makes a daily series from Monday 4 March 2024, 9:00 to 10:00. An id of 0 asks the storage to
// assign one. The rule is a local that dies on return, so the recurrence must not depend on it
// afterwards.
CKitAppointment* NewMaster(DWORD id, const char* description) {
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(Day(2024, 3, 4));
  rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto* master = new CKitAppointment;
  master->SetDescription(description);
  master->SetRecurrence(recurrence);
  master->SetRecurrenceID(id);
  return master;
}

// A day is ordered by start, then by finish, and equal times keep the order of adding. So "second
// 9-10" comes before "9-11" although it was added later, and after "first 9-10".
TEST(AppointmentStorage, FilingOrderOfADay) {
  CKitAppointmentStorage storage;
  storage.Add(NewAppointment(Day(2024, 3, 4, 9), Day(2024, 3, 4, 10), "first 9-10"));
  storage.Add(NewAppointment(Day(2024, 3, 4, 8), Day(2024, 3, 4, 8, 30), "8-8:30"));
  storage.Add(NewAppointment(Day(2024, 3, 4, 9), Day(2024, 3, 4, 11), "9-11"));
  storage.Add(NewAppointment(Day(2024, 3, 4, 9), Day(2024, 3, 4, 10), "second 9-10"));
  storage.Add(NewAppointment(Day(2024, 3, 4, 7, 59), Day(2024, 3, 4, 9), "7:59"));
  const std::vector<std::string> expected = {"7:59", "8-8:30", "first 9-10", "second 9-10", "9-11"};
  EXPECT_EQ(DayList(storage, Day(2024, 3, 4)), expected);
  EXPECT_TRUE(storage.GetLongAppointments().IsEmpty());
}

// A timed finish is exclusive: one ending at 5 March 0:00 does not touch the 5th. With all-day
// set, the same finish includes that day. The last case shows that the range's end counts as a
// whole day: date2 is 5 March 0:00, yet an appointment at 9:00 that day is found.
TEST(AppointmentStorage, QueriesFindAppointmentsRunningIntoTheirDays) {
  struct Case {
    const char* what;
    COleDateTime start, finish;
    bool allDay;
    COleDateTime date1, date2;
    bool found;
  } cases[] = {
      {"overnight, from its second day", Day(2024, 3, 4, 22), Day(2024, 3, 5, 2), false, Day(2024, 3, 5),
       Day(2024, 3, 5, 23, 59), true},
      {"overnight, from its first day", Day(2024, 3, 4, 22), Day(2024, 3, 5, 2), false, Day(2024, 3, 4),
       Day(2024, 3, 4, 23, 59), true},
      {"ending at midnight, from the next day", Day(2024, 3, 4, 9), Day(2024, 3, 5), false, Day(2024, 3, 5),
       Day(2024, 3, 5, 23, 59), false},
      {"all-day over two days, from the second", Day(2024, 3, 4), Day(2024, 3, 5), true, Day(2024, 3, 5),
       Day(2024, 3, 5, 23, 59), true},
      {"over three days, from the middle", Day(2024, 3, 4, 9), Day(2024, 3, 6, 9), false, Day(2024, 3, 5),
       Day(2024, 3, 5, 23, 59), true},
      {"ended the day before", Day(2024, 3, 3, 9), Day(2024, 3, 4, 9), false, Day(2024, 3, 5), Day(2024, 3, 5, 23, 59),
       false},
      {"after the range", Day(2024, 3, 6, 9), Day(2024, 3, 7, 9), false, Day(2024, 3, 5), Day(2024, 3, 5, 23, 59),
       false},
      {"over a year end, from the new year", Day(2024, 12, 31, 20), Day(2025, 1, 1, 1), false, Day(2025, 1, 1),
       Day(2025, 1, 1, 23, 59), true},
      {"on the range's second day", Day(2024, 3, 5, 9), Day(2024, 3, 5, 10), false, Day(2024, 3, 4), Day(2024, 3, 5),
       true},
  };
  for (const Case& c : cases) {
    CKitAppointmentStorage storage;
    CKitAppointment* appointment = NewAppointment(c.start, c.finish, "it");
    appointment->SetAllDay(c.allDay);
    storage.Add(appointment);
    const std::vector<std::string> found = Found(storage, c.date1, c.date2);
    // Checking the size, not just whether something was found, also catches an appointment
    // reported twice.
    EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.what;
  }
}

// The range starts at 12:00, three hours into the appointment, which also runs into the range's
// second day. Both days lead to it, but it may appear only once.
TEST(AppointmentStorage, AnAppointmentIsFoundOnceWhenTheRangeBeginsAfterItsStart) {
  CKitAppointmentStorage storage;
  storage.Add(NewAppointment(Day(2024, 3, 4, 9), Day(2024, 3, 5, 10), "long"));
  EXPECT_EQ(Found(storage, Day(2024, 3, 4, 12), Day(2024, 3, 5, 23, 59)), std::vector<std::string>{"long"});
}

// The order is by start across all sources: "long" began the evening before, then come 8:00, the
// series' occurrence at 9:00, and 11:00.
TEST(AppointmentStorage, QueryResultIsSorted) {
  CKitAppointmentStorage storage;
  storage.Add(NewAppointment(Day(2024, 3, 5, 11), Day(2024, 3, 5, 12), "b"));
  storage.Add(NewAppointment(Day(2024, 3, 4, 20), Day(2024, 3, 6, 8), "long"));
  storage.Add(NewAppointment(Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), "a"));
  storage.Add(NewMaster(0, "master"));
  const std::vector<std::string> expected = {"long", "a", "master", "b"};
  EXPECT_EQ(Found(storage, Day(2024, 3, 5), Day(2024, 3, 5, 23, 59)), expected);
  CArray<CKitAppointment*, CKitAppointment*> all;
  storage.QueryAll(all);
  // QueryAll expands no series: it gives the three plain appointments and the master itself, so
  // there is nothing to delete here.
  EXPECT_EQ(all.GetSize(), 4);
}

// The appointment already carries its new dates when Update is called, so the storage has to find
// its old place by the old start passed in.
TEST(AppointmentStorage, UpdateNeedsTheOldStart) {
  CKitAppointmentStorage storage;
  CKitAppointment* appointment = NewAppointment(Day(2024, 3, 4, 9), Day(2024, 3, 4, 10), "moved");
  storage.Add(appointment);
  appointment->SetInterval(Day(2024, 3, 6, 9), Day(2024, 3, 6, 10));
  // A wrong old start: nothing is found, the appointment keeps its new dates and stays alive.
  EXPECT_FALSE(storage.Update(appointment, Day(2024, 3, 5, 9), FALSE));
  EXPECT_EQ(appointment->GetStart(), Day(2024, 3, 6, 9));
  // After the failed update it is still filed under 4 March, although its own dates say 6 March.
  EXPECT_EQ(DayList(storage, Day(2024, 3, 4)), std::vector<std::string>{"moved"});
  // A failed update must leave auto-delete on; otherwise the storage would no longer delete what
  // it owns.
  EXPECT_TRUE(storage.IsAutoDelete());

  EXPECT_TRUE(storage.Update(appointment, Day(2024, 3, 4, 9), FALSE));
  EXPECT_TRUE(DayList(storage, Day(2024, 3, 4)).empty());
  EXPECT_EQ(DayList(storage, Day(2024, 3, 6)), std::vector<std::string>{"moved"});
  EXPECT_EQ(appointment->GetFinish(), Day(2024, 3, 6, 10));

  // Forced: filed again even when it was not found.
  CKitAppointment stray;
  stray.SetInterval(Day(2024, 3, 8, 9), Day(2024, 3, 8, 10));
  // The stray lives on the stack, so auto-delete stays off from before it is filed until it has
  // been removed. Otherwise the storage could delete an object that did not come from new.
  storage.SetAutoDelete(FALSE);
  EXPECT_TRUE(storage.Update(&stray, Day(2024, 3, 1), TRUE));
  EXPECT_EQ(storage.GetDayList(Day(2024, 3, 8))->GetHead(), &stray);
  EXPECT_TRUE(storage.Remove(&stray));
  storage.SetAutoDelete(TRUE);
}

TEST(AppointmentStorage, RemoveDropsEmptyDaysAndDeletesOnlyWhenOwning) {
  CKitAppointmentStorage storage;
  CKitAppointment kept;
  // It crosses midnight, so it also counts as a long appointment, and Remove has to clear it from
  // both places.
  kept.SetInterval(Day(2024, 3, 4, 22), Day(2024, 3, 5, 2));
  storage.SetAutoDelete(FALSE);
  storage.Add(&kept);
  EXPECT_EQ(storage.GetLongAppointments().GetSize(), 1);
  EXPECT_TRUE(storage.Remove(&kept));
  // A second Remove finds nothing and reports FALSE.
  EXPECT_FALSE(storage.Remove(&kept));
  EXPECT_TRUE(storage.IsEmpty());
  EXPECT_EQ(storage.GetDayList(Day(2024, 3, 4)), nullptr);
  EXPECT_TRUE(storage.GetLongAppointments().IsEmpty());
  EXPECT_EQ(kept.GetDescription(), "");  // still alive
  storage.SetAutoDelete(TRUE);
  storage.Add(NewAppointment(Day(2024, 3, 4, 9), Day(2024, 3, 4, 10), "owned"));
  EXPECT_FALSE(storage.Remove(nullptr));
  EXPECT_FALSE(storage.Add(nullptr));
  // Deleted by the storage's destructor.
}

// An id of 0 becomes the last id plus one; an id given by the caller is kept and can only raise
// the last one. Here 0 becomes 1, 7 raises the last id to 7, 3 leaves it at 7, and the next 0
// becomes 8.
TEST(AppointmentStorage, RecurrenceIdsAreGivenAndRaised) {
  CKitAppointmentStorage storage;
  CKitAppointment* first = NewMaster(0, "first");
  storage.Add(first);
  EXPECT_EQ(first->GetRecurrenceID(), 1u);
  storage.Add(NewMaster(7, "seventh"));
  EXPECT_EQ(storage.GetLastRecurrenceID(), 7u);
  storage.Add(NewMaster(3, "third"));
  EXPECT_EQ(storage.GetLastRecurrenceID(), 7u);
  ASSERT_NE(storage.GetRecurrence(3), nullptr);
  EXPECT_EQ(storage.GetRecurrence(3)->GetDescription(), "third");
  CKitAppointment* next = NewMaster(0, "next");
  storage.Add(next);
  EXPECT_EQ(next->GetRecurrenceID(), 8u);
  EXPECT_TRUE(storage.IsEmpty());  // masters do not count
  storage.Add(NewAppointment(Day(2024, 3, 4, 9), Day(2024, 3, 4, 10), "plain"));
  EXPECT_FALSE(storage.IsEmpty());
}

// Adding a master under an id in use replaces the stored one and deletes it, so pointers to the
// old master must not be used afterwards.
TEST(AppointmentStorage, AReplacedMasterIsDeleted) {
  CKitAppointmentStorage storage;
  storage.Add(NewMaster(5, "old"));
  storage.Add(NewMaster(5, "new"));
  EXPECT_EQ(storage.GetRecurrence(5)->GetDescription(), "new");
  // Adding the stored master again keeps it.
  storage.Add(storage.GetRecurrence(5));
  // If adding the stored master again treated it as a replacement, this would read a deleted
  // object.
  EXPECT_EQ(storage.GetRecurrence(5)->GetDescription(), "new");
  // LeakSanitizer reports the old master when it is dropped without being deleted.
}

TEST(AppointmentStorage, OccurrencesGivenBackBecomeExceptions) {
  CKitAppointmentStorage storage;
  CKitAppointment* master = NewMaster(0, "daily");
  storage.Add(master);
  CArray<CKitAppointment*, CKitAppointment*> found;
  storage.Query(found, Day(2024, 3, 5), Day(2024, 3, 6, 23, 59));
  ASSERT_EQ(found.GetSize(), 2);
  CKitAppointment* tuesday = found[0];
  CKitAppointment* wednesday = found[1];

  tuesday->SetDescription("changed");
  // An occurrence is not filed under a day, so the empty old start does no harm. The change is
  // recorded in its series, and the object still has to be deleted here.
  EXPECT_TRUE(storage.Update(tuesday, COleDateTime(), FALSE));  // the occurrence stays the caller's
  EXPECT_EQ(tuesday->GetDescription(), "changed");
  delete tuesday;
  EXPECT_TRUE(storage.Remove(wednesday));  // deletes the occurrence

  // The 4th is untouched, the 5th shows the change, the 6th was removed and the 7th is untouched,
  // which makes three entries for four days.
  EXPECT_EQ(Found(storage, Day(2024, 3, 4), Day(2024, 3, 7, 23, 59)),
            (std::vector<std::string>{"daily", "changed", "daily"}));

  // Added back: recorded and deleted; without its master it is filed as it is.
  CKitAppointment* thursday = master->GetRecurrence()->CreateClone(Day(2024, 3, 7));
  thursday->SetDescription("added");
  EXPECT_TRUE(storage.Add(thursday));
  // The added occurrence takes the place of the regular one on the 7th instead of standing beside
  // it.
  EXPECT_EQ(Found(storage, Day(2024, 3, 7), Day(2024, 3, 7, 23, 59)), std::vector<std::string>{"added"});
  // Created while the master is still in the storage; after RemoveRecurrences the master pointer
  // is no longer used.
  CKitAppointment* orphan = master->GetRecurrence()->CreateClone(Day(2024, 3, 8));
  storage.RemoveRecurrences();
  EXPECT_TRUE(storage.Add(orphan));
  EXPECT_EQ(DayList(storage, Day(2024, 3, 8)), std::vector<std::string>{"daily"});
  // Filed as an appointment of its own, which a query's caller does not delete.
  EXPECT_FALSE(orphan->IsRecurrenceClone());
  // Filing clears the marks of a series. If the clone mark stayed, Found would delete an
  // appointment that the storage owns.
  EXPECT_FALSE(orphan->IsRecurrence());
  EXPECT_EQ(Found(storage, Day(2024, 3, 8), Day(2024, 3, 8, 23, 59)), std::vector<std::string>{"daily"});
}

}  // namespace kitappointmentstorage_test
