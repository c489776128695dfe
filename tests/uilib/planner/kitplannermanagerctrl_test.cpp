// The planner control: the notifications a parent sees and its refusals, the change-operation
// bracket, removing series, SetType and SetDate, the link to a month calendar and the first day
// of the week.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/locale.h"
#include "platform/core/localetesting.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrenceruleregistrator.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitplannermanagerctrl_test {

using plannertest::Day;
using plannertest::DayText;
using plannertest::NewAppointment;
using plannertest::Notification;

// Seconds are left out, so 09:39:59 and 09:39:00 give the same text and comparisons made with it
// are exact to the minute only.
std::string TimeText(const COleDateTime& d) {
  char buf[40];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(),
           d.GetMinute());
  return buf;
}

// Builds a series that repeats daily from 09:00 to 10:00, beginning on the given day. The rule is
// a local that ends with this call, while the recurrence and the master live on the heap and go to
// the caller inside one pointer. A test hands that pointer to AddAppointment and does not delete
// it.
CKitAppointment* NewDailyMaster(const COleDateTime& first, const char* description) {
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(first);
  rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto* master = new CKitAppointment;
  master->SetDescription(description);
  master->SetRecurrence(recurrence);
  return master;
}

class PlannerCtrl : public plannertest::PlannerFixture {
 protected:
  // Creating the control can leave messages waiting. The idle run delivers them and Take then
  // discards them, so the first Take in a test sees only what the test itself caused.
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1));
    HeadlessRunUntilIdle();
    host.Take();
  }
  void TearDown() override {
    // The handle check covers a window that was not created or is already gone. The control goes
    // before the base fixture tears down, because the parent it notifies is the fixture's host.
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  // Asks the storage and not the view's query, so a refused add or removal is checked against what
  // is kept and not against what happens to be on display.
  int StoredCount() {
    CArray<CKitAppointment*, CKitAppointment*> all;
    ctrl.GetStorage()->QueryAll(all);
    return (int)all.GetSize();
  }
  // Searches only what the current view has queried and returns the first match, or null when the
  // description is not on show. Descriptions therefore have to be unique within a test.
  CKitAppointment* Shown(const char* description) {
    const auto& query = ctrl.GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++)
      if (query[i] != nullptr && query[i]->GetDescription() == description) return query[i];
    return nullptr;
  }
  CKitPlannerManagerCtrl ctrl;
};

TEST_F(PlannerCtrl, StartsOnTodayAtTheFirstWorkingHour) {
  EXPECT_EQ(ctrl.GetType(), PlannerTypeDay);
  // The literal date holds only while the clock reads 15 May 2024. The body does not set the
  // clock, so it depends on the test environment for that.
  EXPECT_EQ(DayText(ctrl.GetDate()), "2024-05-15");
  EXPECT_EQ(TimeText(ctrl.GetSelectionStart()), "2024-05-15 09:00");
  EXPECT_EQ(ctrl.GetViewDuration(), 1);
}

TEST_F(PlannerCtrl, RuleKindsAreRegisteredOncePerProcess) {
  // The count is taken while the fixture's control already exists, so the rule kinds are
  // registered by now and a second control must not add them again.
  const int before = CKitRecurrenceRuleRegistrator::Get().GetCount();
  EXPECT_GE(before, 4);
  { CKitPlannerManagerCtrl another; }
  EXPECT_EQ(CKitRecurrenceRuleRegistrator::Get().GetCount(), before);
}

TEST_F(PlannerCtrl, AddSelectRemoveNotifyInOrderAndRefusalsChangeNothing) {
  CKitAppointment* a = NewAppointment(Day(2024, 5, 15, 10), Day(2024, 5, 15, 11), "a");
  ASSERT_TRUE(ctrl.AddAppointment(a));
  // Notifications carry the appointment's address as a number. It is saved here because the
  // variable is pointed at a fresh lookup further down.
  const LPARAM pa = (LPARAM)a;
  EXPECT_EQ(host.Take(), (std::vector<Notification>{{"ADD", 0, pa}}));
  ASSERT_EQ(ctrl.GetQueryAppointments().GetSize(), 1);

  // Refused add: the storage keeps what it had.
  host.answers["ADD"] = -1;
  // A refused add leaves the appointment with the caller, so a smart pointer frees it. The
  // accepted one above is not deleted here, since the storage has taken it.
  std::unique_ptr<CKitAppointment> refused(NewAppointment(Day(2024, 5, 15, 12), Day(2024, 5, 15, 13), "b"));
  EXPECT_FALSE(ctrl.AddAppointment(refused.get()));
  EXPECT_EQ(StoredCount(), 1);
  // Removing the prepared answer lets later requests through again, and the Take drops the
  // messages of the refused attempt so they cannot mix with the next comparison.
  host.answers.clear();
  host.Take();

  // Refused selection, then an allowed one.
  host.answers["BEFORE_SELECT"] = 1;
  ctrl.SelectAppointment(a, TRUE);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(ctrl.GetSelectedAppointmentsCount(), 0);
  host.answers.clear();
  host.Take();
  ctrl.SelectAppointment(a, TRUE);
  // The question comes before the report: BEFORE_SELECT can still stop the change, SELECT tells
  // that it has happened. The refused attempt above must leave both the flag and the count
  // untouched.
  EXPECT_EQ(host.Take(), (std::vector<Notification>{{"BEFORE_SELECT", 1, pa}, {"SELECT", 1, pa}}));
  ctrl.SelectAppointment(a, TRUE);  // no change, no message
  EXPECT_TRUE(host.Take().empty());

  // Refused update and refused removal.
  host.answers["BEFORE_UPDATE"] = -1;
  // The second argument is the start the appointment had before the edit. Nothing was moved here,
  // so its present start serves.
  EXPECT_FALSE(ctrl.UpdateAppointment(a, a->GetStart()));
  host.answers["REMOVE"] = -1;
  // The appointment is still selected from the step above, so there is something to remove and the
  // host's -1 is what keeps it stored.
  ctrl.RemoveSelectedAppointments();
  EXPECT_EQ(StoredCount(), 1);
  host.answers.clear();
  host.Take();

  // Looks the appointment up again instead of trusting the old pointer, since the update attempt
  // may have left a different object in the query.
  a = Shown("a");
  ASSERT_NE(a, nullptr);
  ctrl.SelectAppointment(a, TRUE);
  host.Take();
  ctrl.RemoveSelectedAppointments();
  EXPECT_EQ(StoredCount(), 0);
  // Only the first message is compared, as others may follow the removal. The pointer is used as a
  // number and not followed, because the appointment has left the storage by now.
  EXPECT_EQ(host.Take().front(), (Notification{"REMOVE", 0, (LPARAM)a}));
}

TEST_F(PlannerCtrl, ChangeOperationBracket) {
  // An operation opens with its own kind and closes with PlannerChangeNone. The opening message is
  // sent at once, so it can be read without an idle run, unlike the closing one.
  EXPECT_TRUE(ctrl.NotifyChangeOperation(PlannerChangeCut));
  EXPECT_EQ(host.Take(), (std::vector<Notification>{{"BEGIN_CHANGE", 1, 0}}));
  EXPECT_FALSE(ctrl.NotifyChangeOperation(PlannerChangePaste));  // one at a time
  EXPECT_TRUE(host.Take().empty());
  // The extra argument travels with the end: the 1 passed here comes back as the last value of
  // END_CHANGE.
  EXPECT_TRUE(ctrl.NotifyChangeOperation(PlannerChangeNone, 1));
  HeadlessRunUntilIdle();  // the end is posted
  EXPECT_EQ(host.Take(), (std::vector<Notification>{{"END_CHANGE", 1, 1}}));
  // The bracket is already closed, so there is nothing to end and the call reports failure.
  EXPECT_FALSE(ctrl.NotifyChangeOperation(PlannerChangeNone));

  // A nonzero answer to the opening question refuses the operation, and the control must stay free
  // for the next one instead of remaining half open.
  host.answers["BEGIN_CHANGE"] = 1;
  EXPECT_FALSE(ctrl.NotifyChangeOperation(PlannerChangePaste));
  EXPECT_EQ(ctrl.GetChangeOperation(), PlannerChangeNone);

  // Nobody to ask: the operation goes ahead and ends without a message.
  host.answers.clear();
  host.Take();
  ctrl.SetNotifyParent(FALSE);
  EXPECT_TRUE(ctrl.NotifyChangeOperation(PlannerChangeDrag));
  EXPECT_TRUE(ctrl.NotifyChangeOperation(PlannerChangeNone));
  // The end of an operation is posted, so without this idle run the check for silence would pass
  // even if a message were still waiting.
  HeadlessRunUntilIdle();
  EXPECT_TRUE(host.Take().empty());
}

TEST_F(PlannerCtrl, RemovingAnOccurrenceAnsweredOneRemovesItsSeries) {
  // The week view shows 13 to 19 May, which gives the daily series seven occurrences on display.
  ctrl.SetType(PlannerTypeWeek);
  ASSERT_TRUE(ctrl.AddAppointment(NewDailyMaster(Day(2024, 5, 13), "daily")));
  ASSERT_TRUE(ctrl.AddAppointment(NewAppointment(Day(2024, 5, 14, 14), Day(2024, 5, 14, 15), "single")));
  const auto& query = ctrl.GetQueryAppointments();
  ASSERT_EQ(query.GetSize(), 8);  // seven occurrences and the single one
  // The single appointment also lies on the 14th, so the day alone would not tell it from
  // Tuesday's occurrence. The clone test does that.
  CKitAppointment* monday = nullptr;
  CKitAppointment* tuesday = nullptr;
  for (int i = 0; i < (int)query.GetSize(); i++) {
    if (query[i]->IsRecurrenceClone() && DayText(query[i]->GetStart()) == "2024-05-13") monday = query[i];
    if (query[i]->IsRecurrenceClone() && DayText(query[i]->GetStart()) == "2024-05-14") tuesday = query[i];
  }
  ASSERT_NE(monday, nullptr);
  ASSERT_NE(tuesday, nullptr);
  // Two occurrences of one series are selected, so a removal that handled them one by one would
  // ask the host twice.
  ctrl.SelectAppointment(monday, TRUE, FALSE);
  ctrl.SelectAppointment(tuesday, TRUE, FALSE);
  host.Take();
  // The answer 1 widens the removal from the selected occurrences to the whole series, which is
  // why the five unselected days must vanish too.
  host.answers["REMOVE"] = 1;
  ctrl.RemoveSelectedAppointments();
  // Asked once for the series.
  int asked = 0;
  // Adds 1 for each REMOVE and 0 for other messages, so unrelated notifications do not disturb the
  // count.
  for (const Notification& n : host.Take()) asked += n.name == "REMOVE";
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(ctrl.GetQueryAppointments().GetSize(), 1);
  EXPECT_EQ(ctrl.GetQueryAppointments()[0]->GetDescription(), "single");
  EXPECT_EQ(StoredCount(), 1);
}

TEST_F(PlannerCtrl, UpdatingAnOccurrenceThatTheQueryReplacesReportsNoPointer) {
  ctrl.AddAppointment(NewDailyMaster(Day(2024, 5, 15), "daily"));
  CKitAppointment* occurrence = ctrl.GetQueryAppointments()[0];
  ASSERT_TRUE(occurrence->IsRecurrenceClone());
  host.Take();
  // Taken before the update because UpdateAppointment wants the start from before the edit. Only
  // the description changes here, so old and new start are equal.
  const COleDateTime oldStart = occurrence->GetStart();
  occurrence->SetDescription("moved");
  ASSERT_TRUE(ctrl.UpdateAppointment(occurrence, oldStart));
  // The question still names the occurrence, but by the time of the report the query has replaced
  // that object, so UPDATE carries 0 instead of a stale address. The local pointer must not be
  // followed from here on.
  EXPECT_EQ(host.Take(), (std::vector<Notification>{{"BEFORE_UPDATE", 0, (LPARAM)occurrence}, {"UPDATE", 0, 0}}));
  ASSERT_EQ(ctrl.GetQueryAppointments().GetSize(), 1);
  EXPECT_EQ(ctrl.GetQueryAppointments()[0]->GetDescription(), "moved");
  // An edited occurrence turns into an exception of its series and is found again through a fresh
  // query.
  EXPECT_TRUE(ctrl.GetQueryAppointments()[0]->IsRecurrenceException());
}

TEST_F(PlannerCtrl, EmptyingAnEmptyStorageSendsNothing) {
  // With nothing stored the call succeeds but stays silent. One stored appointment is enough to
  // produce the single REMOVE_ALL below.
  EXPECT_TRUE(ctrl.RemoveAllAppointments());
  EXPECT_TRUE(host.Take().empty());
  ctrl.AddAppointment(NewAppointment(Day(2024, 5, 15, 10), Day(2024, 5, 15, 11), "a"));
  host.Take();
  EXPECT_TRUE(ctrl.RemoveAllAppointments());
  EXPECT_EQ(host.Take(), (std::vector<Notification>{{"REMOVE_ALL", 0, 0}}));
}

TEST_F(PlannerCtrl, SetDateRules) {
  // Only the day counts: 17:00 on the day already shown is no change, so no message goes out.
  ctrl.SetDate(Day(2024, 5, 15, 17));  // the current date
  EXPECT_TRUE(host.Take().empty());

  ctrl.SetType(PlannerTypeWorkWeek);
  host.Take();
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-13");
  EXPECT_EQ(DayText(ctrl.GetDateEnd()), "2024-05-17");
  // Saturday is outside the shown Monday to Friday but inside the same week. The date change is
  // reported, yet the view still starts on the 13th.
  ctrl.SetDate(Day(2024, 5, 18));  // Saturday of the shown week
  EXPECT_EQ(host.Take(), (std::vector<Notification>{{"DATE_CHANGED", 0, 0}}));
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-13");

  // A Wednesday of the next week moves the view to that week's Monday, the 20th, while the date
  // and the selection stay on the 22nd, at the first working hour.
  ctrl.SetDate(Day(2024, 5, 22));
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-20");
  EXPECT_EQ(DayText(ctrl.GetDate()), "2024-05-22");
  EXPECT_EQ(TimeText(ctrl.GetSelectionStart()), "2024-05-22 09:00");
}

TEST_F(PlannerCtrl, SetTypeFromMonthToDayPutsTheSelectionOnTheFirstWorkingRow) {
  // 9.3 hours is 09:18, which falls inside the 09:00 row of a 20-minute scale. The first working
  // row is therefore expected at 09:20, and it ends one second before 09:40.
  ctrl.SetWorkingHourInterval(9.3, 18.0);
  ctrl.SetTimeScale(PlannerTimeScale20);
  ctrl.SetType(PlannerTypeMonth);
  // The old type comes first and the new one second. Only the last message is compared, since
  // others may precede it.
  EXPECT_EQ(host.Take().back(), (Notification{"TYPE_CHANGED", PlannerTypeDay, PlannerTypeMonth}));
  ctrl.SetType(PlannerTypeDay);
  EXPECT_EQ(TimeText(ctrl.GetSelectionStart()), TimeText(ctrl.GetDateStart() + COleDateTimeSpan(0, 9, 20, 0)));
  // The day view selects the whole row.
  EXPECT_EQ(TimeText(ctrl.GetSelectionEnd()), TimeText(ctrl.GetDateStart() + COleDateTimeSpan(0, 9, 39, 59)));
}

TEST_F(PlannerCtrl, LinkedCalendarShowsTheDaysAndMarksTimedAppointmentsOnly) {
  CKitCalendar calendar;
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 410, 300, 490), &host, 2));
  // The five days of the work week have to be selected together, so multiple selection is turned
  // on before the calendar is linked.
  calendar.EnableMultipleSelection(TRUE);
  calendar.SetFirstMonth(2024, 5);
  ctrl.SetType(PlannerTypeWorkWeek);
  ctrl.SetCalendar(&calendar);
  CList<COleDateTime, const COleDateTime&> selected;
  calendar.GetSelectedDates(selected);
  ASSERT_EQ(selected.GetCount(), 5);
  EXPECT_EQ(DayText(selected.GetHead()), "2024-05-13");
  EXPECT_EQ(DayText(selected.GetTail()), "2024-05-17");

  // Runs from 22:00 on the 14th to 00:00 on the 16th. It ends at the first instant of the 16th, so
  // only the 14th and 15th are marked.
  ctrl.AddAppointment(NewAppointment(Day(2024, 5, 14, 22), Day(2024, 5, 16, 0), "over midnight"));
  auto* allDay = NewAppointment(Day(2024, 5, 20), Day(2024, 5, 20), "all day");
  allDay->SetAllDay(TRUE);
  ctrl.AddAppointment(allDay);
  std::vector<std::string> marked;
  for (int day = 1; day <= 31; day++)
    if (calendar.IsDateMarked(2024, 5, day)) marked.push_back(DayText(Day(2024, 5, day)));
  EXPECT_EQ(marked, (std::vector<std::string>{"2024-05-14", "2024-05-15"}));
  // Unlinks while both still exist, because the local calendar is gone before the fixture's
  // control is.
  ctrl.SetCalendar(nullptr);
  calendar.DestroyWindow();
}

// The planner and its calendar each may go first: the one left behind forgets the other and
// goes on working alone (under the address checker a kept pointer shows as a use after free).
TEST_F(PlannerCtrl, PlannerAndCalendarOutliveEachOther) {
  {
    // Held on the heap inside a block so that the calendar ends at the closing brace while the
    // control lives on.
    auto calendar = std::make_unique<CKitCalendar>();
    ASSERT_TRUE(calendar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 410, 300, 490), &host, 2));
    calendar->SetFirstMonth(2024, 5);
    ctrl.SetCalendar(calendar.get());
    // Each side is given its pointer to the other, so both directions have to be cleared when one
    // of them goes.
    calendar->SetPlanner(&ctrl);
    EXPECT_EQ(ctrl.GetCalendar(), calendar.get());
    EXPECT_EQ(calendar->GetPlanner(), &ctrl);
    calendar->DestroyWindow();
  }
  EXPECT_EQ(ctrl.GetCalendar(), nullptr);
  // Changing type and date and adding an appointment are steps that concern a linked calendar, so
  // they would reach a pointer left behind.
  ctrl.SetType(PlannerTypeWeek);
  ctrl.SetDate(Day(2024, 6, 3));
  EXPECT_TRUE(ctrl.AddAppointment(NewAppointment(Day(2024, 6, 4, 9), Day(2024, 6, 4, 10), "alone")));
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-06-03");

  CKitCalendar calendar;
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 410, 300, 490), &host, 2));
  {
    // The same in reverse: here the planner ends first and the calendar has to forget it.
    auto planner = std::make_unique<CKitPlannerManagerCtrl>();
    ASSERT_TRUE(planner->Create(WS_CHILD | WS_VISIBLE, CRect(310, 410, 600, 490), &host, 3));
    planner->SetCalendar(&calendar);
    calendar.SetPlanner(planner.get());
    planner->DestroyWindow();
  }
  EXPECT_EQ(calendar.GetPlanner(), nullptr);
  calendar.SetFocus();
  HeadlessKeyPress(VK_RIGHT);  // no planner left to take the key
  HeadlessRunUntilIdle();
  calendar.DestroyWindow();
}

TEST_F(PlannerCtrl, FirstDayOfWeekComesFromTheLocalesFirstDaySetting) {
  // The user's locale keeps Monday.
  CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
  // The control counts from Sunday as 0, so 1 is Monday.
  EXPECT_EQ(CKitPlannerManagerCtrl::GetFirstDayOfWeek(), 1);
  // A 24-hour clock whose weeks start on Sunday, and a 12-hour clock whose weeks start on
  // Wednesday: the weeks follow the first-day setting, not the clock.
  struct Case {
    const char* clock;
    const char* firstDay;  // 0 Monday .. 6 Sunday
    // Shifts the locale's count by one day, modulo seven: "6" gives (6 + 1) % 7 = 0, "2" gives 3
    // and "0" gives 1.
    int expected;          // 0 Sunday .. 6 Saturday
  } cases[] = {{"1", "6", 0}, {"0", "2", 3}, {"0", "0", 1}};
  for (const Case& c : cases) {
    AfxOverrideUserLocaleInfoForTesting(LOCALE_ITIME, c.clock);
    AfxOverrideUserLocaleInfoForTesting(LOCALE_IFIRSTDAYOFWEEK, c.firstDay);
    // The control keeps the first day in a static value, so a changed locale setting shows only
    // after this call.
    CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
    EXPECT_EQ(CKitPlannerManagerCtrl::GetFirstDayOfWeek(), c.expected) << c.clock << " " << c.firstDay;
  }
  // The week view then starts its weeks there (Sunday: Monday, the weekend sharing a cell).
  AfxOverrideUserLocaleInfoForTesting(LOCALE_IFIRSTDAYOFWEEK, "2");
  CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
  ctrl.SetType(PlannerTypeWeek);
  // 15 May 2024 is itself a Wednesday, so a week that starts on Wednesday begins on the current
  // date.
  EXPECT_EQ(DayText(ctrl.GetDateStart()), "2024-05-15");
  // The overrides and the first day outlast this test. Both settings are dropped first and the
  // value is read again last, or later tests would keep weeks that start on Wednesday.
  AfxOverrideUserLocaleInfoForTesting(LOCALE_ITIME, nullptr);
  AfxOverrideUserLocaleInfoForTesting(LOCALE_IFIRSTDAYOFWEEK, nullptr);
  CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
}

}  // namespace kitplannermanagerctrl_test
