/*
 * Exercises a planner appointment through its public calls: interval and all-day flag, time texts,
 * tool tip, sort order, property lists and recurrence. Most cases set an interval first, because
 * the texts, the duration and the order all follow from it, and then change one thing and read the
 * results back. The recurrence cases run in two directions: a master hands its times of day to the
 * occurrences cloned from it, and a rule hands its times to the master. Expected texts are on a
 * 24-hour clock unless a case switches the user locale to US English.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "platform/core/locale.h"
#include "tests/uilib/planner/plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitappointment_test {

using plannertest::Day;
using plannertest::NewAppointment;

// The duration of an all-day appointment is finish minus start plus one day, since its finish
// names the last day and not the end of it. Here 10:30 to 12:00 on 5 March becomes 5 March to 5
// March, a difference of 0, and so a duration of 1.
TEST(Appointment, AllDayCutsToDatesAndCountsOneDayMore) {
  CKitAppointment appointment;
  appointment.SetInterval(Day(2024, 3, 5, 10, 30), Day(2024, 3, 5, 12, 0));
  EXPECT_EQ(appointment.GetStartText(), "10:30");
  appointment.SetAllDay(TRUE);
  EXPECT_EQ(appointment.GetStart(), Day(2024, 3, 5));
  EXPECT_EQ(appointment.GetFinish(), Day(2024, 3, 5));
  EXPECT_EQ(appointment.GetDuration(), COleDateTimeSpan(1.0));
  EXPECT_EQ(appointment.GetStartText(), "0:00");
  // Turning the flag off does not bring 10:30 and 12:00 back. The cut dates stay as ordinary
  // times, both midnight, and without the extra day the duration falls to 0.
  appointment.SetAllDay(FALSE);
  EXPECT_EQ(appointment.GetStart(), Day(2024, 3, 5));
  EXPECT_EQ(appointment.GetFinish(), Day(2024, 3, 5));
  EXPECT_EQ(appointment.GetDuration(), COleDateTimeSpan(0.0));
  // While all-day, new times are cut as well.
  appointment.SetAllDay(TRUE);
  appointment.SetInterval(Day(2024, 3, 6, 8, 0), Day(2024, 3, 7, 9, 15));
  EXPECT_EQ(appointment.GetFinish(), Day(2024, 3, 7));
}

// Length decides, not the number of dates touched. 22:00 to 2:00 crosses midnight but lasts 4
// hours, so it is not multi-day, while 9:00 to 9:00 the next day is exactly 24 hours and is.
TEST(Appointment, MultiDayMeansAtLeastOneWholeDay) {
  struct Case {
    COleDateTime start, finish;
    bool multiDay;
  } cases[] = {
      {Day(2024, 3, 5, 9, 0), Day(2024, 3, 6, 9, 0), true},
      {Day(2024, 3, 5, 0, 0), Day(2024, 3, 5, 23, 59), false},
      {Day(2024, 3, 5, 22, 0), Day(2024, 3, 6, 2, 0), false},
      {Day(2024, 3, 5), Day(2024, 3, 9), true},
  };
  for (const Case& c : cases) {
    CKitAppointment appointment;
    appointment.SetInterval(c.start, c.finish);
    EXPECT_EQ(appointment.IsMultiDay() != FALSE, c.multiDay) << c.start.m_dt << " " << c.finish.m_dt;
  }
  CKitAppointment invalid;
  // SetStatus leaves the date value alone, so by value this interval still spans four days. Only a
  // look at the status gives the expected answer of not multi-day.
  COleDateTime bad = Day(2024, 3, 9);
  bad.SetStatus(COleDateTime::invalid);
  invalid.SetInterval(Day(2024, 3, 5), bad);
  EXPECT_FALSE(invalid.IsMultiDay());
}

// The appointment's own texts leave the seconds out, while FormatTime with no flags shows them.
// The hour has no leading zero in either.
TEST(Appointment, TimeTextsAreTheLocaleTimesInLowerCase) {
  CKitAppointment appointment;
  appointment.SetInterval(Day(2024, 3, 5, 9, 5), Day(2024, 3, 5, 14, 30));
  EXPECT_EQ(appointment.GetStartText(), "9:05");
  EXPECT_EQ(appointment.GetFinishText(), "14:30");
  EXPECT_EQ(CKitAppointment::FormatTime(Day(2024, 3, 5, 9, 5), 0, FALSE), "9:05:00");
  EXPECT_EQ(CKitAppointment::FormatTime(Day(2024, 3, 5, 9, 5), TIME_NOMINUTESORSECONDS, FALSE), "9");
}

TEST(Appointment, TimeTextsOfTheTwelveHourClock) {
  ASSERT_TRUE(AfxSetUserDefaultLocale(AFX_LCID_EN_US));
  struct Case {
    int hour, minute;
    const char* text;
  } cases[] = {{0, 0, "12:00am"}, {9, 5, "9:05am"}, {12, 0, "12:00pm"}, {23, 59, "11:59pm"}};
  for (const Case& c : cases) {
    CKitAppointment appointment;
    appointment.SetInterval(Day(2024, 3, 5, c.hour, c.minute), Day(2024, 3, 5, 23, 59));
    EXPECT_EQ(appointment.GetStartText(), c.text);
  }
  // The flag wins over the twelve-hour locale set above, and the text then carries no am or pm
  // marker.
  EXPECT_EQ(CKitAppointment::FormatTime(Day(2024, 3, 5, 14, 30), TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, FALSE),
            "14:30");
  // With TRUE as the last argument the marker stays in capitals with a space before it; the start
  // text of an appointment has it in small letters and joined to the minutes.
  EXPECT_EQ(CKitAppointment::FormatTime(Day(2024, 3, 5, 14, 30), 0, TRUE), "2:30:00 PM");
}

// The texts are kept from the last change of the interval, not made at each read. The locale
// switch makes this visible: 14:30 survives setting an equal interval and gives way to 2:30pm only
// once the interval differs.
TEST(Appointment, SettingTheSameIntervalKeepsTheTimeTexts) {
  CKitAppointment appointment;
  appointment.SetInterval(Day(2024, 3, 5, 14, 30), Day(2024, 3, 5, 15, 0));
  ASSERT_TRUE(AfxSetUserDefaultLocale(AFX_LCID_EN_US));
  appointment.SetInterval(Day(2024, 3, 5, 14, 30), Day(2024, 3, 5, 15, 0));
  EXPECT_EQ(appointment.GetStartText(), "14:30");
  EXPECT_EQ(appointment.GetFinishText(), "15:00");
  // Only the finish moves, by half an hour, yet the start text is made anew as well.
  appointment.SetInterval(Day(2024, 3, 5, 14, 30), Day(2024, 3, 5, 15, 30));
  EXPECT_EQ(appointment.GetStartText(), "2:30pm");
  EXPECT_EQ(appointment.GetFinishText(), "3:30pm");
}

// The tip is a line of times and then the description. Equal start and finish show one time,
// all-day shows none, and with no description there is no line break after the times. The
// description is cut to 256 bytes without splitting a double-byte character.
TEST(Appointment, ToolTipShowsTimesThatMatterAndACutDescription) {
  CKitAppointment appointment;
  appointment.SetInterval(Day(2024, 3, 5, 9, 0), Day(2024, 3, 5, 10, 0));
  EXPECT_EQ(appointment.GetToolTipText(), "9:00-10:00");
  appointment.SetDescription("课程");
  EXPECT_EQ(appointment.GetToolTipText(), "9:00-10:00\r\n课程");
  appointment.SetInterval(Day(2024, 3, 5, 9, 0), Day(2024, 3, 5, 9, 0));
  EXPECT_EQ(appointment.GetToolTipText(), "9:00\r\n课程");
  appointment.SetAllDay(TRUE);
  EXPECT_EQ(appointment.GetToolTipText(), "课程");

  struct Case {
    std::string description, shown;
  } cases[] = {
      {std::string(300, 'x'), std::string(256, 'x')},
      {std::string(256, 'x'), std::string(256, 'x')},
      // 129 double-byte characters: 128 of them fit.
      {[] {
         std::string s;
         for (int i = 0; i < 129; i++) s += "中";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 128; i++) s += "中";
         return s;
       }()},
      // One byte first: the pair that would end at byte 257 is left out whole.
      {[] {
         // 1 + 128 * 2 = 257 bytes, one too many. Cutting at byte 256 would leave half a
         // character, so 127 pairs remain and the text shown is 255 bytes long.
         std::string s = "a";
         for (int i = 0; i < 128; i++) s += "中";
         return s;
       }(),
       [] {
         std::string s = "a";
         for (int i = 0; i < 127; i++) s += "中";
         return s;
       }()},
  };
  // The appointment is still all-day from the step above, so the tip is the description alone and
  // the lengths compared hold no line of times.
  for (const Case& c : cases) {
    appointment.SetDescription(c.description.c_str());
    EXPECT_EQ(std::string(appointment.GetToolTipText().GetString()), c.shown) << c.description.size();
  }
}

// The rules apply in turn. On one start day a multi-day or all-day appointment goes before a
// shorter one; then the earlier start wins, then the longer duration, then the description.
// Descriptions compare by letter first and by case only when the letters are alike, capitals
// first.
TEST(Appointment, OrderOfTheSortedLists) {
  struct Side {
    COleDateTime start, finish;
    bool allDay;
    const char* description;
  };
  struct Case {
    const char* what;
    Side a, b;
    // The exact result expected for a against b. The sign alone is not enough: the comparison has
    // to return -1, 0 or 1.
    int order;
  } cases[] = {
      {"all-day before a timed one on its day",
       {Day(2024, 3, 5), Day(2024, 3, 5), true, "z"},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "a"},
       -1},
      {"multi-day before a shorter one that starts earlier that day",
       {Day(2024, 3, 5, 10), Day(2024, 3, 7, 9), false, ""},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, ""},
       -1},
      {"earlier start first",
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "b"},
       {Day(2024, 3, 5, 9), Day(2024, 3, 5, 10), false, "a"},
       -1},
      {"on other days the earlier start wins over length",
       {Day(2024, 3, 6), Day(2024, 3, 6), true, ""},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, ""},
       1},
      {"equal starts: the longer first",
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "a"},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 11), false, "b"},
       1},
      {"equal starts and lengths: small a before capital B",
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "apple"},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "Banana"},
       -1},
      {"first letters alike but for case: case decides",
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "apple"},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "Apple"},
       1},
      {"an empty description first",
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, ""},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "a"},
       -1},
      {"equal in all",
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "会议"},
       {Day(2024, 3, 5, 8), Day(2024, 3, 5, 9), false, "会议"},
       0},
  };
  for (const Case& c : cases) {
    CKitAppointment a, b;
    a.SetInterval(c.a.start, c.a.finish);
    a.SetAllDay(c.a.allDay);
    a.SetDescription(c.a.description);
    b.SetInterval(c.b.start, c.b.finish);
    b.SetAllDay(c.b.allDay);
    b.SetDescription(c.b.description);
    EXPECT_EQ(CKitAppointment::CompareAppointments(&a, &b), c.order) << c.what;
    // The swapped call must give the opposite sign and an appointment must equal itself; a sort
    // cannot rely on a comparison that breaks either.
    EXPECT_EQ(CKitAppointment::CompareAppointments(&b, &a), -c.order) << c.what;
    EXPECT_EQ(CKitAppointment::CompareAppointments(&a, &a), 0) << c.what;
  }
}

TEST(Appointment, SortOrdersManyAppointmentsWithRepeats) {
  std::mt19937 random(7);
  // Owns the appointments while the array holds bare pointers, so sorting and swapping move
  // pointers and no appointment is copied or freed.
  std::vector<std::unique_ptr<CKitAppointment>> owned;
  CArray<CKitAppointment*, CKitAppointment*> array;
  for (int i = 0; i < 5000; i++) {
    // Quarter-hour starts over five days, with lengths from 0 to 1.75 days in steps of a quarter,
    // mix multi-day and shorter appointments and make equal starts common, so the later rules of
    // the order come into play too.
    const COleDateTime start = Day(2024, 3, 1 + (int)(random() % 5), (int)(random() % 24), (int)(random() % 4) * 15);
    owned.push_back(std::unique_ptr<CKitAppointment>(
        NewAppointment(start, start + COleDateTimeSpan((double)(random() % 8) / 4), random() % 2 ? "a" : "B")));
    array.Add(owned.back().get());
  }
  // Already sorted and reversed inputs take the same road.
  for (int pass = 0; pass < 3; pass++) {
    // Pass 0 sorts the random order, pass 1 the result of pass 0, and pass 2 the mirror image of
    // that result.
    if (pass == 2)
      for (int i = 0; i < array.GetSize() / 2; i++) std::swap(array[i], array[array.GetSize() - 1 - i]);
    CKitAppointment::SortAppointments(array, array.GetSize());
    // Neighbours may compare equal, as the repeats do, so the check allows 0 and asks for no order
    // among them.
    for (int i = 1; i < array.GetSize(); i++)
      ASSERT_LE(CKitAppointment::CompareAppointments(array[i - 1], array[i]), 0) << "pass " << pass << " at " << i;
  }
  // Only the first entries when asked: the smallest, put last, stays there.
  const int n = array.GetSize();
  CKitAppointment* smallest = array[0];
  // The swap also brings the former last entry to the front, so the first n - 1 entries are out of
  // order and the call has work to do.
  std::swap(array[0], array[n - 1]);
  CKitAppointment::SortAppointments(array, n - 1);
  EXPECT_EQ(array[n - 1], smallest);
  for (int i = 1; i < n - 1; i++) ASSERT_LE(CKitAppointment::CompareAppointments(array[i - 1], array[i]), 0);
}

// The properties go from source to list to target and into a second list, and the two lists must
// be equal. The count of 8 has to follow when GetProperties gives out more or fewer.
TEST(Appointment, PropertiesCarryEveryField) {
  CKitAppointment source;
  source.SetInterval(Day(2024, 3, 5, 9), Day(2024, 3, 5, 10));
  source.SetDescription("讲座");
  source.SetBackgroundColor(0x00112233);
  source.SetDurationColor(0x00445566);
  source.SetForegroundColor(0x00778899);
  CList<int, int> images;
  images.AddTail(3);
  images.AddTail(1);
  source.SetImages(images);
  CKitAppointmentPropertyList list;
  source.GetProperties(list);
  EXPECT_EQ(list.GetCount(), 8);

  CKitAppointment target;
  target.SetProperties(list);
  CKitAppointmentPropertyList back;
  target.GetProperties(back);
  EXPECT_TRUE(back.IsEqual(&list));
  EXPECT_EQ(target.GetStartText(), "9:00");
  // Taking properties marks only an occurrence as an exception; this plain appointment stays as it
  // was.
  EXPECT_FALSE(target.IsRecurrenceException());

  // Only the description: the rest stays.
  CKitAppointmentPropertyList only;
  only.Add(CKitAppointment::PropertyDescription, new CKitAppointmentProperty(CString("新")));
  target.SetProperties(only);
  EXPECT_EQ(target.GetDescription(), "新");
  EXPECT_EQ(target.GetBackgroundColor(), 0x00112233u);
}

// A clone needs a master that is not null, has a recurrence id other than 0 and is not a clone
// itself; otherwise the result is null. The clone takes its day from the date passed and its times
// of day from the master, so 9:00 to 10:30 on 4 March becomes the same hours on 6 March. The
// caller owns it.
TEST(Appointment, OccurrencesComeOnlyFromAStoredMaster) {
  CKitAppointment master;
  master.SetInterval(Day(2024, 3, 4, 9), Day(2024, 3, 4, 10, 30));
  master.SetDescription("晨会");
  EXPECT_EQ(CKitAppointment::CreateRecurrenceClone(nullptr, Day(2024, 3, 6)), nullptr);
  EXPECT_EQ(CKitAppointment::CreateRecurrenceClone(&master, Day(2024, 3, 6)), nullptr);  // id 0
  master.SetRecurrenceID(4);
  std::unique_ptr<CKitAppointment> clone(CKitAppointment::CreateRecurrenceClone(&master, Day(2024, 3, 6)));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetStart(), Day(2024, 3, 6, 9));
  EXPECT_EQ(clone->GetFinish(), Day(2024, 3, 6, 10, 30));
  EXPECT_EQ(clone->GetDescription(), "晨会");
  EXPECT_TRUE(clone->IsRecurrenceClone());
  EXPECT_TRUE(clone->IsRecurrence());
  EXPECT_EQ(clone->GetRecurrenceID(), 4u);
  EXPECT_EQ(clone->GetRecurrenceDate(), Day(2024, 3, 6));
  EXPECT_FALSE(clone->IsRecurrenceException());
  // The clone carries id 4 like its master, so the id does not rule it out: being a clone does.
  EXPECT_EQ(CKitAppointment::CreateRecurrenceClone(clone.get(), Day(2024, 3, 7)), nullptr);
  // A changed occurrence is an exception.
  CKitAppointmentPropertyList change;
  change.Add(CKitAppointment::PropertyDescription, new CKitAppointmentProperty(CString("改")));
  clone->SetProperties(change);
  EXPECT_TRUE(clone->IsRecurrenceException());
}

TEST(Appointment, MasterTakesItsRuleTimes) {
  CKitRecurrenceRuleDaily rule;
  rule.SetType(1);
  rule.SetDateStart(Day(2024, 3, 2));  // a Saturday
  rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  CKitAppointment master;
  // Set beforehand to show that the recurrence clears it. Left on, it would cut the rule's 9:00
  // and 10:00 to bare dates.
  master.SetAllDay(TRUE);
  master.SetRecurrence(recurrence);
  EXPECT_EQ(recurrence->GetAppointment(), &master);
  EXPECT_FALSE(master.IsAllDay());
  // The rule starts on Saturday 2 March, but the master stands on the first day the rule yields,
  // Monday 4 March, with the rule's times of day.
  EXPECT_EQ(master.GetStart(), Day(2024, 3, 4, 9));
  EXPECT_EQ(master.GetFinish(), Day(2024, 3, 4, 10));
  master.ClearRecurrence();
  EXPECT_EQ(master.GetRecurrence(), nullptr);
  EXPECT_FALSE(master.IsRecurrence());
}

}  // namespace kitappointment_test
