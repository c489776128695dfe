// The week view: six cells in two columns placed by the first day of the week, one-line bars
// stacked per day (a long appointment gets a bar in every cell), the down icon of a full cell,
// keys that move across the columns and scroll by weeks, options that lay out only when they
// change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/locale.h"
#include "platform/core/localetesting.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerviewweek.h"

namespace kitplannerviewweek_test {

using plannertest::Day;
using plannertest::DayText;
using plannertest::NewAppointment;

// A planner that counts its paintings.
class CountingPlanner : public CKitPlannerManagerCtrl {
 public:
  // Grows with each OnDraw and is not reset, so a test compares the values before and after an
  // action.
  int paints = 0;
  void OnDraw(CDC* dc) override {
    ++paints;
    CKitPlannerManagerCtrl::OnDraw(dc);
  }
};

class WeekView : public plannertest::PlannerFixture {
 protected:
  // The base fixture goes first because the control becomes a child of its host. If the window
  // cannot be made, ASSERT_TRUE ends the setup with a fatal failure and the test body does not
  // run.
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 450), &host, 1));
    ctrl.SetType(PlannerTypeWeek, FALSE);
    HeadlessRunUntilIdle();
    host.Take();
  }
  // The control is destroyed before the fixture that holds its parent. The first day of the week
  // is static state shared by planners, so it is passed back as nullptr lest one test's choice
  // reach the next.
  void TearDown() override {
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    SetFirstDay(nullptr);
    PlannerFixture::TearDown();
  }
  // The override has to be in place before UpdateFirstDayOfWeek, which takes no argument and so
  // must fetch the value itself.
  static void SetFirstDay(const char* mondayBased) {
    AfxOverrideUserLocaleInfoForTesting(LOCALE_IFIRSTDAYOFWEEK, mondayBased);
    CKitPlannerManagerCtrl::UpdateFirstDayOfWeek();
  }
  CKitPlannerView& View() { return *ctrl.GetView(PlannerTypeWeek); }
  void Key(UINT vk) { ctrl.SendMessage(WM_KEYDOWN, vk, 1); }
  // The order counts: the query depends on the date, and the layout places what the query found.
  // Tests that read draw rectangles call this after adding their appointments.
  void Show(const COleDateTime& date) {
    ctrl.SetDate(date);
    ctrl.QueryAppointments();
    ctrl.AdjustLayout(FALSE);
  }
  // Searches the current query result, not what was added. Null slots are skipped, the first match
  // wins, and nullptr means that nothing queried has this description.
  CKitAppointment* Shown(const char* description) {
    const auto& query = ctrl.GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++)
      if (query[i] != nullptr && query[i]->GetDescription() == description) return query[i];
    return nullptr;
  }
  // Where a day's cell lies: column L or R, row 0..2, and u or l for a weekend half.
  std::string Place(const CRect& cell) {
    const CRect& v = View().GetRectView();
    // Rows are a third of the view high with one pixel between them, so they repeat every row + 1
    // pixels. In a view from 0 to 450, row is 150 and the rows start at 0, 151 and 302.
    const int row = (v.bottom - v.top) / 3;
    // The division also puts a lower half into its own row: with those numbers a top of 377 gives
    // 377 / 151 = 2.
    const int r = (cell.top - v.top) / (row + 1);
    const int rowTop = v.top + r * (row + 1);
    // The last row takes what is left: it ends at 450 and is 148 high instead of 150.
    const int rowBottom = r == 2 ? v.bottom : rowTop + row;
    std::string place = std::string(cell.left == v.left ? "L" : "R") + std::to_string(r);
    // A cell that fills its row gets no suffix. One that starts with the row but ends early is an
    // upper half; one that starts further down is a lower half.
    if (cell.top != rowTop || cell.bottom != rowBottom) place += cell.top == rowTop ? "u" : "l";
    return place;
  }
  CountingPlanner ctrl;
};

// With Sunday first the week still starts on Monday the 13th, which keeps Saturday and Sunday side
// by side in one shared cell. A Tuesday start moves that shared cell up to R1 and leaves R2 to
// Monday.
TEST_F(WeekView, CellsFollowTheFirstDayOfTheWeek) {
  struct Case {
    const char* firstDay;  // the locale's, 0 Monday .. 6 Sunday
    const char* weekStart;
    std::vector<std::string> places;  // from the week's first day on
  } cases[] = {
      {"0", "2024-05-13", {"L0", "L1", "L2", "R0", "R1", "R2u", "R2l"}},
      {"6", "2024-05-13", {"L0", "L1", "L2", "R0", "R1", "R2u", "R2l"}},
      {"1", "2024-05-14", {"L0", "L1", "L2", "R0", "R1u", "R1l", "R2"}},  // Tuesday .. Monday
  };
  for (const Case& c : cases) {
    SetFirstDay(c.firstDay);
    View().SetDate(Day(2024, 5, 15));
    EXPECT_EQ(DayText(ctrl.GetDateStart()), c.weekStart) << c.firstDay;
    const auto& cells = View().GetDayRects();
    // Six cells still give seven rectangles, one per day, because the weekend halves are counted
    // separately.
    ASSERT_EQ(cells.GetSize(), 7);
    std::vector<std::string> places;
    for (int i = 0; i < 7; i++) places.push_back(Place(cells[i]));
    EXPECT_EQ(places, c.places) << c.firstDay;
    // The lower half starts one pixel below the upper one.
    int saturday = 0;
    while (saturday < 5 && places[saturday].back() != 'u') saturday++;
    // The search stops at index 5 at the latest, so saturday + 1 stays within the seven
    // rectangles. Saturday is 5 in a Monday week and 4 in a Tuesday week.
    EXPECT_EQ(cells[saturday + 1].top, cells[saturday].bottom + 1) << c.firstDay;
  }
}

TEST_F(WeekView, LongAppointmentGetsABarInEveryCell) {
  auto* week = NewAppointment(Day(2024, 5, 15), Day(2024, 5, 17), "wed-fri");
  // The end is midnight at the start of the 17th, yet for an all-day appointment that day counts
  // in full, hence three pieces in the draw map.
  week->SetAllDay(TRUE);
  ctrl.AddAppointment(week, FALSE, FALSE);
  ctrl.AddAppointment(NewAppointment(Day(2024, 5, 16, 9), Day(2024, 5, 16, 10), "thu"), FALSE, FALSE);
  Show(Day(2024, 5, 15));
  CKitAppointment* bar = Shown("wed-fri");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetDrawMap().GetCount(), 3);
  const int line = View().GetCaptionHeight();
  for (int day = 15; day <= 17; day++) {
    // The week starts on the 13th, so day - 13 is the index of the cell: 2 for Wednesday the 15th.
    const CRect& cell = View().GetDayRects()[day - 13];
    // The first caption-high line of the cell is left free for its date, and the bar takes the
    // next one, inset by a pixel at both sides.
    EXPECT_EQ(bar->GetRectDraw(Day(2024, 5, day)),
              CRect(cell.left + 1, cell.top + line + 1, cell.right - 1, cell.top + 2 * line + 1))
        << day;
  }
  // Thursday's own appointment stacks under the bar.
  const CRect& thursday = View().GetDayRects()[3];
  // The long bar ends at 2 * line + 1 below the cell's top and this one starts at 2 * line + 3, a
  // gap of two pixels.
  EXPECT_EQ(Shown("thu")->GetRectDraw(Day(2024, 5, 16)).top, thursday.top + line + 1 + line + 2);
}

// The views paint all their appointments at once; those drawn in pieces (long ones, one over
// midnight) used to be left out, their one-piece visibility never being set.
TEST_F(WeekView, PiecesOfLongAppointmentsArePainted) {
  auto* week = NewAppointment(Day(2024, 5, 15), Day(2024, 5, 17), "");
  week->SetAllDay(TRUE);
  week->SetBackgroundColor(RGB(255, 235, 200));
  ctrl.AddAppointment(week, FALSE, FALSE);
  auto* night = NewAppointment(Day(2024, 5, 13, 23), Day(2024, 5, 14, 1), "");
  night->SetBackgroundColor(RGB(200, 230, 255));
  ctrl.AddAppointment(night, FALSE, FALSE);
  ctrl.SetDrawFlags(0);
  // Both views share the dates, but the rectangles differ, so Show lays out again after the change
  // of type.
  for (int type : {PlannerTypeWeek, PlannerTypeMonth}) {
    ctrl.SetType(type, FALSE);
    Show(Day(2024, 5, 15));
    CRect client;
    ctrl.GetClientRect(client);
    CClientDC screen(&ctrl);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome one and
    // would give a bitmap without colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    CFont* oldFont = ctrl.GetCurrentView()->SelectFont(&memory);
    ctrl.OnDraw(&memory);
    // Samples the first and last piece of the long appointment and the piece after midnight of the
    // night one.
    for (const auto& [appointment, day, colour] :
         {std::tuple{week, Day(2024, 5, 15), RGB(255, 235, 200)}, std::tuple{week, Day(2024, 5, 17), RGB(255, 235, 200)},
          std::tuple{night, Day(2024, 5, 14), RGB(200, 230, 255)}}) {
      const CRect box = appointment->GetRectDraw(day);
      ASSERT_TRUE(appointment->IsVisibleDraw(day)) << type << " " << DayText(day);
      // Six pixels in from the right edge, at half height, the point lies on the bar's background
      // and clear of its border.
      EXPECT_EQ(memory.GetPixel(box.right - 6, box.CenterPoint().y), colour) << type << " " << DayText(day);
    }
    // The old objects go back before the locals are destroyed: bitmap is declared after memory and
    // so dies first, and GDI does not delete a bitmap that is still selected.
    memory.SelectObject(oldFont);
    memory.SelectObject(old);
  }
}

TEST_F(WeekView, FullCellHidesTheBarsBelowAndShowsTheDownIcon) {
  for (int i = 0; i < 10; i++)
    ctrl.AddAppointment(NewAppointment(Day(2024, 5, 14, 8 + i), Day(2024, 5, 14, 9 + i), "lesson"), FALSE, FALSE);
  Show(Day(2024, 5, 15));
  const CRect& tuesday = View().GetDayRects()[1];
  int visible = 0;
  const auto& query = ctrl.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++) {
    const CRect& box = query[i]->GetRectDraw(Day(2024, 5, 14));
    // A hidden bar still has a rectangle. One whose bottom just touches the cell's bottom already
    // counts as hidden.
    EXPECT_EQ(query[i]->IsVisibleDraw(Day(2024, 5, 14)), box.bottom < tuesday.bottom) << i;
    visible += query[i]->IsVisibleDraw(Day(2024, 5, 14)) ? 1 : 0;
  }
  // The number that fits depends on the line height, so the test asks for some bars but not all
  // ten.
  EXPECT_GT(visible, 0);
  EXPECT_LT(visible, 10);
  ASSERT_EQ(View().GetDownIconRects().GetSize(), 1);
  EXPECT_EQ(View().GetDownIconRects()[0].BottomRight(), tuesday.BottomRight());
}

TEST_F(WeekView, KeysMoveAcrossTheCellsAndScrollByWeeks) {
  Show(Day(2024, 5, 15));
  struct Step {
    UINT key;
    const char* selected;
    const char* weekStart;
  } steps[] = {
      {VK_RIGHT, "2024-05-18", "2024-05-13"},  // Wednesday to Saturday, the row beside it
      {VK_RIGHT, "2024-05-22", "2024-05-20"},  // on to the next week's Wednesday
      {VK_LEFT, "2024-05-18", "2024-05-13"},  {VK_LEFT, "2024-05-15", "2024-05-13"},
      {VK_DOWN, "2024-05-16", "2024-05-13"},  {VK_UP, "2024-05-15", "2024-05-13"},
      {VK_END, "2024-05-19", "2024-05-13"},   {VK_LEFT, "2024-05-15", "2024-05-13"},  // Sunday counts as Saturday
      {VK_HOME, "2024-05-13", "2024-05-13"},  {VK_UP, "2024-05-12", "2024-05-06"},
      {VK_NEXT, "2024-05-19", "2024-05-13"},  {VK_PRIOR, "2024-05-12", "2024-05-06"},
  };
  // The steps form one chain, each starting from the day the last one selected. Page keys keep the
  // weekday: Sunday the 12th goes to the 19th and back.
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(DayText(ctrl.GetSelectionStart()), s.selected) << s.key;
    EXPECT_EQ(DayText(ctrl.GetSelectionEnd()), s.selected) << s.key;
    EXPECT_EQ(DayText(ctrl.GetDate()), s.selected) << s.key;
    EXPECT_EQ(DayText(ctrl.GetDateStart()), s.weekStart) << s.key;
  }
  // The chain ends in the week of 6 May, one before the week it began in, and 24 is one less than
  // half of the maximum.
  EXPECT_EQ(View().GetScrollOffset(), 24);
  EXPECT_EQ(View().GetScrollMax(), 50);
}

TEST_F(WeekView, OnlyTheSideEdgesOfAnAppointmentMayBeDragged) {
  struct Case {
    int type;
    BOOL readOnly;
    std::vector<int> allowed;
  } cases[] = {
      {PlannerTypeWeek, FALSE, {PlannerHitAppointmentLeft, PlannerHitAppointmentRight}},
      {PlannerTypeMonth, FALSE, {PlannerHitAppointmentLeft, PlannerHitAppointmentRight}},
      {PlannerTypeWeek, TRUE, {}},
      {PlannerTypeMonth, TRUE, {}},
  };
  for (const Case& c : cases) {
    ctrl.SetType(c.type, FALSE);
    ctrl.SetReadOnly(c.readOnly);
    std::vector<int> allowed;
    // Hit codes are tried in rising order, so the expected lists must be in that order too.
    for (int hit = PlannerHitNowhere; hit <= PlannerHitAppointmentRight; hit++)
      if (ctrl.GetCurrentView()->CanCaptureAppointment(hit)) allowed.push_back(hit);
    EXPECT_EQ(allowed, c.allowed) << c.type << " " << c.readOnly;
  }
}

TEST_F(WeekView, OptionsLayOutOnlyWhenTheyChange) {
  Show(Day(2024, 5, 15));
  struct Case {
    const char* what;
    std::function<void()> set;
    bool paints;
  } cases[] = {
      {"end time as it is", [&] { View().SetShowEndTime(TRUE); }, false},
      {"clock icons as they are", [&] { View().SetTimeAsClockIcons(FALSE); }, false},
      {"end time off", [&] { View().SetShowEndTime(FALSE); }, true},
      {"end time off again", [&] { View().SetShowEndTime(FALSE); }, false},
      {"clock icons on", [&] { View().SetTimeAsClockIcons(TRUE); }, true},
  };
  // The cases share one view and build on each other: the second "end time off" is no change
  // because the one before it has already been applied.
  for (const Case& c : cases) {
    const int before = ctrl.paints;
    c.set();
    // No messages are run between the call and this check, so a real change has to paint before
    // the setter returns.
    EXPECT_EQ(ctrl.paints > before, c.paints) << c.what;
  }
  EXPECT_FALSE(View().IsShowEndTime());
  EXPECT_TRUE(View().IsTimeAsClockIcons());
}

}  // namespace kitplannerviewweek_test
