// Dragging appointments with the mouse through the OLE drag loop: within a planner and to a
// second one, moving without a key and copying with Ctrl; the day view's all-day band making
// dropped appointments all-day and its grid making them timed; a read-only planner that only
// copies out and takes nothing in; data that is not the planner's, or is damaged, refused at
// every step; the parents' refusals (nothing kept that was refused, nothing lost at the
// source); the edge band of a day view scrolling with the dragged copies following; a drop on
// a month calendar's day; the copies laid out while dragging over the week and month views.
// Each test ends with the stored appointments written and read back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerview.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitplannerdragdrop_test {

using plannertest::Day;
using plannertest::NewAppointment;
using plannertest::Notification;

std::string TimeText(const COleDateTime& d) {
  char buf[40];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(),
           d.GetMinute());
  return buf;
}

// "description start-finish", " all day" added for an all-day one.
std::string Describe(const CKitAppointment* a) {
  return std::string((LPCSTR)a->GetDescription()) + " " + TimeText(a->GetStart()) + "-" + TimeText(a->GetFinish()) +
         (a->IsAllDay() ? " all day" : "");
}

// What the control stores, sorted.
std::vector<std::string> Stored(CKitPlannerManagerCtrl& planner) {
  CArray<CKitAppointment*, CKitAppointment*> all;
  planner.GetStorage()->QueryAll(all);
  std::vector<std::string> out;
  for (int i = 0; i < (int)all.GetSize(); i++) out.push_back(Describe(all[i]));
  std::sort(out.begin(), out.end());
  return out;
}

// The stored appointments written as the clipboard writes them and read back: the same again.
void ExpectRoundTrip(CKitPlannerManagerCtrl& planner) {
  CArray<CKitAppointment*, CKitAppointment*> all;
  planner.GetStorage()->QueryAll(all);
  if (all.IsEmpty()) return;
  CMemFile file;
  ASSERT_TRUE(WriteAppointmentsToFile(&file, all));
  file.SeekToBegin();
  CArray<CKitAppointment*, CKitAppointment*> back;
  ASSERT_TRUE(ReadAppointmentsFromFile(&file, back, PlannerTypeWeek, COleDateTime()));
  std::vector<std::string> read;
  for (int i = 0; i < (int)back.GetSize(); i++) {
    read.push_back(Describe(back[i]));
    delete back[i];
  }
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, Stored(planner));
}

// A parent that refuses one change operation (1 cut .. 4 drop) when asked to.
class DropHost : public plannertest::PlannerHost {
 public:
  WPARAM refusedOperation = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT answer = PlannerHost::WindowProc(message, wParam, lParam);
    if (message == KitPlannerMessageIds().beginChangeOperation && wParam == refusedOperation) return 1;
    return answer;
  }
  // The notifications' names, with the operation or effect of the change and drag ones.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const Notification& n : Take()) {
      std::string name = n.name;
      if (name == "BEGIN_CHANGE" || name == "DRAG") name += " " + std::to_string(n.wParam);
      if (name == "END_CHANGE") name += " " + std::to_string(n.wParam) + "," + std::to_string(n.lParam);
      out.push_back(name);
    }
    return out;
  }
};

using Names = std::vector<std::string>;

class PlannerDragDrop : public plannertest::PlannerFixture {
 protected:
  void SetUp() override {
    PlannerFixture::SetUp();
    host.ShowWindow(SW_HIDE);  // the two planners' parents stand in its place
    ASSERT_TRUE(mineHost.CreateEx(0, AfxRegisterWndClass(0), "mine", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 500, 500), nullptr, 0));
    ASSERT_TRUE(otherHost.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(510, 0, 1010, 500), nullptr, 0));
    ASSERT_TRUE(mine.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 330), &mineHost, 1));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 330), &otherHost, 1));
    for (CKitPlannerManagerCtrl* planner : {&mine, &other}) {
      planner->SetType(PlannerTypeWeek, FALSE);
      planner->SetDate(Day(2024, 5, 15), FALSE);
      planner->AdjustLayout(FALSE);
    }
    HeadlessRunUntilIdle();
    mineHost.Take();
    otherHost.Take();
  }
  void TearDown() override {
    ExpectRoundTrip(mine);
    ExpectRoundTrip(other);
    for (CWnd* wnd : std::initializer_list<CWnd*>{&calendar, &mine, &other, &mineHost, &otherHost})
      if (wnd->GetSafeHwnd() != nullptr) wnd->DestroyWindow();
    PlannerFixture::TearDown();
  }

  // Empty planners showing the week of Wednesday 15 May; the parents have heard nothing yet.
  void Reset() {
    for (CKitPlannerManagerCtrl* planner : {&mine, &other}) {
      planner->RemoveAllAppointments(FALSE);
      planner->SetDate(Day(2024, 5, 15), FALSE);
    }
    HeadlessRunUntilIdle();
    mineHost.Take();
    otherHost.Take();
  }
  CKitAppointment* Add(CKitPlannerManagerCtrl& planner, const COleDateTime& start, const COleDateTime& finish,
                       const char* text, BOOL allDay = FALSE) {
    CKitAppointment* appointment = NewAppointment(start, finish, text);
    appointment->SetAllDay(allDay);
    EXPECT_TRUE(planner.AddAppointment(appointment));
    HeadlessRunUntilIdle();
    mineHost.Take();
    otherHost.Take();
    return Shown(planner, text);
  }
  static CKitAppointment* Shown(CKitPlannerManagerCtrl& planner, const char* text) {
    const auto& query = planner.GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++)
      if (query[i] != nullptr && query[i]->GetDescription() == text) return query[i];
    return nullptr;
  }
  static CPoint ToScreen(CWnd& wnd, CPoint point) {
    wnd.ClientToScreen(&point);
    return point;
  }
  // On the screen: the body of the appointment's piece of the day.
  CPoint Body(CKitPlannerManagerCtrl& planner, CKitAppointment* appointment, const COleDateTime& day) {
    const CRect box = appointment->GetRectDraw(day);
    const CPoint at = box.CenterPoint();
    const int hit = planner.HitTest(at);
    EXPECT_TRUE(hit == PlannerHitAppointment || hit == PlannerHitAppointmentMove) << hit;
    return ToScreen(planner, at);
  }
  // On the screen: a point of the week or month view's cell of the day, below its bars.
  CPoint Cell(CKitPlannerManagerCtrl& planner, const COleDateTime& day) {
    CKitPlannerView* view = planner.GetCurrentView();
    for (int i = 0; i < (int)view->GetDayRects().GetSize(); i++) {
      const CRect& cell = view->GetDayRects()[i];
      const CPoint at(cell.CenterPoint().x, cell.bottom - 4);
      if (PlannerDateOnly(view->GetDateFromPoint(at)) == day) return ToScreen(planner, at);
    }
    ADD_FAILURE() << "no cell for " << TimeText(day);
    return CPoint();
  }
  // On the screen: a point of the day view's grid whose row starts at the time.
  CPoint Row(CKitPlannerManagerCtrl& planner, const COleDateTime& time) {
    CKitPlannerView* view = planner.GetCurrentView();
    const CRect& v = view->GetRectView();
    const int x = (v.left + v.right) / 2 + 20;
    for (int y = v.top; y < v.bottom; y++)
      if (view->HitTestArea(CPoint(x, y)) == PlannerHitClient && view->GetDateFromPoint(CPoint(x, y)) == time)
        return ToScreen(planner, CPoint(x, y + 2));
    ADD_FAILURE() << "no row for " << TimeText(time);
    return CPoint();
  }
  // On the screen: a point of the day view's all-day band.
  CPoint Band(CKitPlannerManagerCtrl& planner) {
    CKitPlannerView* view = planner.GetCurrentView();
    const CRect& v = view->GetRectView();
    const int x = (v.left + v.right) / 2 + 20;
    for (int y = 0; y < v.top; y++)
      if (view->HitTestArea(CPoint(x, y)) == PlannerHitAllDay) return ToScreen(planner, CPoint(x, y + 1));
    ADD_FAILURE() << "no all-day band";
    return CPoint();
  }

  // A person's drag: a press at the first point, a move out of the drag rectangle (the drag
  // starts), Ctrl held from then on when asked, the other points, the release at the last one.
  // The steps of `atEnd` come one after the other while the pointer is at the last point (the
  // drag loop handles the input of each before the next), then the release.
  void DragAlong(const std::vector<CPoint>& path, bool ctrl = false,
                 const std::vector<std::function<void()>>& atEnd = {}) {
    std::vector<std::function<void()>> steps;
    const CPoint first = path.front(), last = path.back();
    steps.push_back([first] {
      HeadlessAdvanceClock(::GetDoubleClickTime() + 1);
      HeadlessMouseMove(first.x, first.y);
      HeadlessMouseDown(first.x, first.y);
    });
    steps.push_back([first] { HeadlessMouseMove(first.x + 12, first.y + 2); });
    if (ctrl) steps.push_back([] { HeadlessKeyDown(VK_CONTROL); });
    for (size_t i = 1; i < path.size(); i++) {
      const CPoint p = path[i];
      steps.push_back([p] { HeadlessMouseMove(p.x, p.y); });
    }
    for (const auto& step : atEnd) steps.push_back(step);
    steps.push_back([last] { HeadlessMouseUp(last.x, last.y); });
    if (ctrl) steps.push_back([] { HeadlessKeyUp(VK_CONTROL); });
    HeadlessRunSteps(steps);
    HeadlessRunUntilIdle();
  }

  DropHost mineHost, otherHost;
  CKitPlannerManagerCtrl mine, other;
  CKitCalendar calendar;
};

// What the planner shows on the day: "start-finish kind" with kind occurrence, changed (an
// occurrence changed on its own) or single.
std::vector<std::string> ShownOn(CKitPlannerManagerCtrl& planner, const COleDateTime& day) {
  std::vector<std::string> out;
  const auto& query = planner.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++) {
    const CKitAppointment* a = query[i];
    if (a == nullptr || PlannerDateOnly(a->GetStart()) != day) continue;
    const char* kind = a->IsRecurrenceException() ? "changed" : a->IsRecurrenceClone() ? "occurrence" : "single";
    out.push_back(TimeText(a->GetStart()).substr(11) + "-" + TimeText(a->GetFinish()).substr(11) + " " + kind);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Within the week view and to the other planner's week view, Monday's lesson dragged to
// Thursday: without a key it moves, with Ctrl it is copied. The parents hear a move within one
// planner as an update, between planners as an add there and a removal here.
TEST_F(PlannerDragDrop, NoKeyMovesAndCtrlCopiesWithinAndBetweenPlanners) {
  struct Case {
    const char* name;
    bool toOther;
    bool ctrl;
    std::vector<std::string> mineStored, otherStored;
    Names mineHeard, otherHeard;
  } cases[] = {
      {"within, no key",
       false,
       false,
       {"lesson 2024-05-16 09:00-2024-05-16 10:00"},
       {},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "BEGIN_CHANGE 4", "BEFORE_UPDATE", "UPDATE",
        "DROP", "END_CHANGE 4,1", "DRAG 2", "END_CHANGE 3,1"},
       {}},
      {"within, Ctrl",
       false,
       true,
       {"lesson 2024-05-13 09:00-2024-05-13 10:00", "lesson 2024-05-16 09:00-2024-05-16 10:00"},
       {},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "BEGIN_CHANGE 4", "ADD", "SELECT", "DROP",
        "END_CHANGE 4,1", "DRAG 1", "END_CHANGE 3,1"},
       {}},
      {"to the other, no key",
       true,
       false,
       {},
       {"lesson 2024-05-16 09:00-2024-05-16 10:00"},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "REMOVE", "DRAG 2", "END_CHANGE 3,1"},
       {"BEGIN_CHANGE 4", "ADD", "DROP", "END_CHANGE 4,1"}},
      {"to the other, Ctrl",
       true,
       true,
       {"lesson 2024-05-13 09:00-2024-05-13 10:00"},
       {"lesson 2024-05-16 09:00-2024-05-16 10:00"},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "DRAG 1", "END_CHANGE 3,1"},
       {"BEGIN_CHANGE 4", "ADD", "DROP", "END_CHANGE 4,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CKitAppointment* lesson = Add(mine, Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), "lesson");
    ASSERT_NE(lesson, nullptr);
    const CPoint from = Body(mine, lesson, Day(2024, 5, 13));
    const CPoint to = Cell(c.toOther ? other : mine, Day(2024, 5, 16));
    DragAlong({from, to}, c.ctrl);
    EXPECT_FALSE(mine.IsDragDrop());
    EXPECT_FALSE(mine.IsCaptured());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Stored(mine), c.mineStored);
    EXPECT_EQ(Stored(other), c.otherStored);
    EXPECT_EQ(mineHost.Names(), c.mineHeard);
    EXPECT_EQ(otherHost.Names(), c.otherHeard);
    // No copies are left over either view, and nothing stays selected after the drop.
    EXPECT_TRUE(mine.GetCurrentView()->GetDragAppointments().IsEmpty());
    EXPECT_TRUE(other.GetCurrentView()->GetDragAppointments().IsEmpty());
    EXPECT_EQ((c.toOther ? other : mine).GetSelectedAppointmentsCount(), 0);
    // The selected days are the dropped appointment's.
    EXPECT_EQ(TimeText((c.toOther ? other : mine).GetSelectionStart()), "2024-05-16 00:00");
    EXPECT_EQ(mine.GetChangeOperation(), PlannerChangeNone);
    EXPECT_EQ(other.GetChangeOperation(), PlannerChangeNone);
  }
}

// After a drop on the other planner's Thursday, the next drag over that day shows its copy
// there again.
TEST_F(PlannerDragDrop, TheNextDragOverTheDroppedDayShowsItsCopy) {
  Reset();
  for (const char* text : {"first", "second"}) {
    SCOPED_TRACE(text);
    CKitAppointment* dragged = Add(mine, Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), text);
    ASSERT_NE(dragged, nullptr);
    const CPoint to = Cell(other, Day(2024, 5, 16));
    std::vector<int> shown;
    DragAlong({Body(mine, dragged, Day(2024, 5, 13)), to}, false,
              {[&] { shown.push_back((int)other.GetCurrentView()->GetDragAppointments().GetSize()); }});
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_NE(Shown(other, text), nullptr);
  }
}

// An occurrence of a daily series dragged from Wednesday to Thursday: moved within the planner
// it becomes a changed occurrence there (the parent hears the update without a pointer, the
// occurrence object being gone); copied, or moved to the other planner, it arrives as a single
// appointment, and a move leaves Wednesday without the series' occurrence.
TEST_F(PlannerDragDrop, AnOccurrenceMovesInItsSeriesAndLeavesAsASingleAppointment) {
  struct Case {
    const char* name;
    bool toOther;
    bool ctrl;
    std::vector<std::string> wednesday, thursday, otherThursday;
  } cases[] = {
      {"within, no key", false, false, {}, {"09:00-10:00 changed", "09:00-10:00 occurrence"}, {}},
      {"within, Ctrl", false, true, {"09:00-10:00 occurrence"}, {"09:00-10:00 occurrence", "09:00-10:00 single"}, {}},
      {"to the other, no key", true, false, {}, {"09:00-10:00 occurrence"}, {"09:00-10:00 single"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CKitRecurrenceRuleDaily rule;
    rule.SetDateStart(Day(2024, 5, 13));
    rule.SetTimeInterval(COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 10, 0, 0));
    auto* recurrence = new CKitRecurrence;
    recurrence->SetRule(&rule);
    auto* master = new CKitAppointment;
    master->SetDescription("daily");
    master->SetRecurrence(recurrence);
    ASSERT_TRUE(mine.AddAppointment(master));
    mineHost.Take();
    CKitAppointment* wednesday = nullptr;
    const auto& query = mine.GetQueryAppointments();
    for (int i = 0; i < (int)query.GetSize(); i++)
      if (PlannerDateOnly(query[i]->GetStart()) == Day(2024, 5, 15)) wednesday = query[i];
    ASSERT_NE(wednesday, nullptr);
    DragAlong({Body(mine, wednesday, Day(2024, 5, 15)), Cell(c.toOther ? other : mine, Day(2024, 5, 16))}, c.ctrl);
    EXPECT_EQ(ShownOn(mine, Day(2024, 5, 15)), c.wednesday);
    EXPECT_EQ(ShownOn(mine, Day(2024, 5, 16)), c.thursday);
    EXPECT_EQ(ShownOn(other, Day(2024, 5, 16)), c.otherThursday);
    if (!c.toOther && !c.ctrl) {
      // The update of an occurrence is told without a pointer.
      bool told = false;
      for (const Notification& n : mineHost.Take()) told = told || (n.name == "UPDATE" && n.lParam == 0);
      EXPECT_TRUE(told);
    }
  }
}

// The day view's all-day band takes the dropped appointment as an all-day one on the day, and
// its grid a long one as a timed one of no length at the row: from the other planner and within
// the day view itself.
TEST_F(PlannerDragDrop, TheDayViewsBandMakesAllDayAndItsGridTimed) {
  struct Case {
    const char* name;
    bool own;
    bool allDay;  // the dragged appointment
    bool toBand;
    std::string stored;
  } cases[] = {
      {"timed from the other onto the band", false, false, true, "lesson 2024-05-15 00:00-2024-05-15 00:00 all day"},
      {"all-day from the other onto the grid", false, true, false, "trip 2024-05-15 14:00-2024-05-15 14:00"},
      {"timed within onto the band", true, false, true, "lesson 2024-05-15 00:00-2024-05-15 00:00 all day"},
      {"all-day within onto the grid", true, true, false, "trip 2024-05-15 14:00-2024-05-15 14:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CKitPlannerManagerCtrl& target = c.own ? mine : other;
    CKitPlannerManagerCtrl& source = mine;
    source.SetType(c.own ? PlannerTypeDay : PlannerTypeWeek, FALSE);
    target.SetType(PlannerTypeDay, FALSE);
    target.SetDate(Day(2024, 5, 15), FALSE);
    target.AdjustLayout(TRUE);
    const COleDateTime day = c.own ? Day(2024, 5, 15) : Day(2024, 5, 14);
    CKitAppointment* dragged =
        c.allDay ? Add(source, day, day, "trip", TRUE)
                 : Add(source, day + COleDateTimeSpan(0, 9, 0, 0), day + COleDateTimeSpan(0, 10, 0, 0), "lesson");
    ASSERT_NE(dragged, nullptr);
    source.AdjustLayout(TRUE);
    const CPoint from = Body(source, dragged, day);
    const CPoint to = c.toBand ? Band(target) : Row(target, Day(2024, 5, 15, 14));
    DragAlong({from, to});
    EXPECT_EQ(Stored(target), std::vector<std::string>{c.stored});
    if (!c.own) {
      EXPECT_EQ(Stored(source), std::vector<std::string>{});
    }
    mine.SetType(PlannerTypeWeek, FALSE);
    other.SetType(PlannerTypeWeek, FALSE);
    mineHost.Take();
    otherHost.Take();
  }
}

// A read-only planner lets its appointments be copied out, without Ctrl too, and takes no drop.
TEST_F(PlannerDragDrop, AReadOnlyPlannerOnlyCopiesOutAndTakesNothingIn) {
  struct Case {
    const char* name;
    BOOL mineReadOnly, otherReadOnly;
    size_t mineCount, otherCount;
    Names mineHeard;
  } cases[] = {
      {"read-only source",
       TRUE,
       FALSE,
       1,
       1,
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "DRAG 1", "END_CHANGE 3,1"}},
      {"read-only target",
       FALSE,
       TRUE,
       1,
       0,
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "END_CHANGE 3,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CKitAppointment* lesson = Add(mine, Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), "lesson");
    mine.SetReadOnly(c.mineReadOnly);
    other.SetReadOnly(c.otherReadOnly);
    DragAlong({Body(mine, lesson, Day(2024, 5, 13)), Cell(other, Day(2024, 5, 16))});
    EXPECT_EQ(Stored(mine).size(), c.mineCount);
    EXPECT_EQ(Stored(other).size(), c.otherCount);
    EXPECT_EQ(mineHost.Names(), c.mineHeard);
    if (c.otherReadOnly) {
      EXPECT_EQ(otherHost.Names(), Names{});
    }
    EXPECT_TRUE(other.GetCurrentView()->GetDragAppointments().IsEmpty());
  }
  mine.SetReadOnly(FALSE);
  other.SetReadOnly(FALSE);
}

// Data that is not the planner's, and damaged data in the planner's format, dragged from another
// window over the planner and dropped: no effect on enter, over or drop, no copies, no
// notification and nothing stored.
TEST_F(PlannerDragDrop, DataThatIsNotThePlannersIsRefusedAtEveryStep) {
  struct Case {
    const char* name;
    UINT format;
    std::string bytes;
  } cases[] = {
      {"text", CF_TEXT, "lesson"},
      {"damaged archive", KitPlannerClipboardFormat(), std::string("\x03\x00\x00\x00\xff\xff\x7f", 7)},
      {"count without records", KitPlannerClipboardFormat(), std::string("\x05\x00\x00\x00", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPoint from = ToScreen(mineHost, CPoint(250, 450));  // below the planner
    const CPoint to = Cell(other, Day(2024, 5, 16));
    DROPEFFECT result = 0xFF;
    std::vector<DROPEFFECT> shown;
    HeadlessRunSteps({[from] {
                        HeadlessMouseMove(from.x, from.y);
                        HeadlessMouseDown(from.x, from.y);
                      },
                      [&] {
                        auto* source = new COleDataSource;
                        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, c.bytes.size());
                        memcpy(::GlobalLock(block), c.bytes.data(), c.bytes.size());
                        ::GlobalUnlock(block);
                        source->CacheGlobalData((CLIPFORMAT)c.format, block);
                        const CRect noWait(0, 0, 0, 0);
                        result = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &noWait);
                        source->InternalRelease();
                      },
                      [to] { HeadlessMouseMove(to.x, to.y); }, [to] { HeadlessMouseMove(to.x + 5, to.y); },
                      [&] { shown.push_back(other.GetDragEffect()); }, [to] { HeadlessMouseUp(to.x + 5, to.y); }});
    HeadlessRunUntilIdle();
    EXPECT_EQ(result, DROPEFFECT_NONE);
    EXPECT_EQ(shown, std::vector<DROPEFFECT>{DROPEFFECT_NONE});
    EXPECT_TRUE(other.GetCurrentView()->GetDragAppointments().IsEmpty());
    EXPECT_EQ(Stored(other), std::vector<std::string>{});
    EXPECT_EQ(otherHost.Names(), Names{});
    EXPECT_EQ(other.GetChangeOperation(), PlannerChangeNone);
  }
}

// The parents' refusals: a refused add keeps nothing in the other planner and loses nothing
// here (no move happened); a refused drop changes nothing; within the planner a refused drop
// leaves the appointment in place, while a refused update of a move still moves it.
TEST_F(PlannerDragDrop, RefusalsKeepNothingRefusedAndLoseNothing) {
  struct Case {
    const char* name;
    bool toOther;
    std::function<void()> refuse;
    std::vector<std::string> mineStored, otherStored;
    Names mineHeard, otherHeard;
  } cases[] = {
      {"the other refuses the add",
       true,
       [&] { otherHost.answers["ADD"] = -1; },
       {"lesson 2024-05-13 09:00-2024-05-13 10:00"},
       {},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "END_CHANGE 3,0"},
       {"BEGIN_CHANGE 4", "ADD", "DROP", "END_CHANGE 4,0"}},
      {"the other refuses the drop",
       true,
       [&] { otherHost.refusedOperation = PlannerChangeDrop; },
       {"lesson 2024-05-13 09:00-2024-05-13 10:00"},
       {},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "END_CHANGE 3,0"},
       {"BEGIN_CHANGE 4"}},
      {"the drop within is refused",
       false,
       [&] { mineHost.refusedOperation = PlannerChangeDrop; },
       {"lesson 2024-05-13 09:00-2024-05-13 10:00"},
       {},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "BEGIN_CHANGE 4", "END_CHANGE 3,0"},
       {}},
      {"the update of a move within is refused",
       false,
       [&] { mineHost.answers["BEFORE_UPDATE"] = 1; },
       {"lesson 2024-05-16 09:00-2024-05-16 10:00"},
       {},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "BEGIN_CHANGE 4", "BEFORE_UPDATE", "DROP",
        "END_CHANGE 4,1", "DRAG 2", "END_CHANGE 3,1"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CKitAppointment* lesson = Add(mine, Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), "lesson");
    c.refuse();
    DragAlong({Body(mine, lesson, Day(2024, 5, 13)), Cell(c.toOther ? other : mine, Day(2024, 5, 16))});
    EXPECT_EQ(Stored(mine), c.mineStored);
    EXPECT_EQ(Stored(other), c.otherStored);
    EXPECT_EQ(mineHost.Names(), c.mineHeard);
    EXPECT_EQ(otherHost.Names(), c.otherHeard);
    EXPECT_TRUE(mine.GetCurrentView()->GetDragAppointments().IsEmpty());
    EXPECT_TRUE(other.GetCurrentView()->GetDragAppointments().IsEmpty());
    EXPECT_EQ(other.GetChangeOperation(), PlannerChangeNone);
    for (DropHost* h : {&mineHost, &otherHost}) {
      h->answers.clear();
      h->refusedOperation = 0;
    }
  }
}

// Near the bottom of a day view's grid the view scrolls a row after the platform's delay and
// then at its interval; the dragged copy follows the row under the pointer and lands there.
// The week view, which does not scroll while dragged over, keeps its days.
TEST_F(PlannerDragDrop, TheDayViewsEdgeScrollsAndTheCopyFollows) {
  mine.SetType(PlannerTypeDay, FALSE);
  mine.SetTimeScale(PlannerTimeScale30);
  mine.AdjustLayout(TRUE);
  CKitPlannerView& view = *mine.GetCurrentView();
  view.OnVScroll(SB_THUMBPOSITION, 16);  // 8:00 at the top
  CKitAppointment* lesson = Add(mine, Day(2024, 5, 15, 9), Day(2024, 5, 15, 10), "lesson");
  ASSERT_NE(lesson, nullptr);
  const int before = view.GetScrollOffset();
  ASSERT_GT(view.GetScrollMax(), before);
  const CPoint from = Body(mine, lesson, Day(2024, 5, 15));
  const CRect area = mine.GetAppointmentsRect();
  const CPoint edge = ToScreen(mine, CPoint(area.CenterPoint().x, area.bottom - 3));
  std::vector<int> offsets;
  std::vector<std::string> copies;
  auto look = [&] {
    offsets.push_back(view.GetScrollOffset());
    const auto& dragged = view.GetDragAppointments();
    copies.push_back(dragged.GetSize() == 1 ? TimeText(dragged[0]->GetStart()) : "none");
  };
  // In the band at the grid's bottom: a row after the delay, another after the interval.
  DragAlong({from, edge, CPoint(edge.x + 2, edge.y)}, false,
            {look, [] { HeadlessAdvanceClock(COleDropTarget::nScrollDelay + 10); },
             [edge] { HeadlessMouseMove(edge.x + 3, edge.y); }, look,
             [] { HeadlessAdvanceClock(COleDropTarget::nScrollInterval + 10); },
             [edge] { HeadlessMouseMove(edge.x + 4, edge.y); }, look});
  ASSERT_EQ(offsets.size(), 3u);
  EXPECT_EQ(offsets[1], offsets[0] + 1) << "a row after the delay";
  EXPECT_EQ(offsets[2], offsets[1] + 1) << "another after the interval";
  // Each scroll moved the copy by one row of 30 minutes.
  ASSERT_EQ(copies.size(), 3u);
  const COleDateTime first =
      COleDateTime(2024, 5, 15, std::stoi(copies[0].substr(11, 2)), std::stoi(copies[0].substr(14, 2)), 0);
  EXPECT_EQ(copies[1], TimeText(first + COleDateTimeSpan(0, 0, 30, 0)));
  EXPECT_EQ(copies[2], TimeText(first + COleDateTimeSpan(0, 1, 0, 0)));
  // Dropped where the copy was shown.
  EXPECT_EQ(Stored(mine),
            std::vector<std::string>{"lesson " + copies[2] + "-" + TimeText(first + COleDateTimeSpan(0, 2, 0, 0))});

  // The week view does not scroll at its edge.
  mine.SetType(PlannerTypeWeek, FALSE);
  mine.AdjustLayout(TRUE);
  lesson = Shown(mine, "lesson");
  ASSERT_NE(lesson, nullptr);
  const COleDateTime start = mine.GetDateStart();
  const CRect weekArea = mine.GetAppointmentsRect();
  const CPoint weekEdge = ToScreen(mine, CPoint(weekArea.CenterPoint().x, weekArea.bottom - 3));
  DragAlong({Body(mine, lesson, Day(2024, 5, 15)), weekEdge}, false,
            {[] { HeadlessAdvanceClock(COleDropTarget::nScrollDelay + 10); },
             [weekEdge] { HeadlessMouseMove(weekEdge.x + 2, weekEdge.y); },
             [] { HeadlessAdvanceClock(COleDropTarget::nScrollInterval + 10); },
             [weekEdge] { HeadlessMouseMove(weekEdge.x + 3, weekEdge.y); }});
  EXPECT_EQ(mine.GetDateStart(), start);
}

// Appointments dropped on a day of a month calendar land on that day in its planner, keeping
// their time of day, and the planner shows the day; from the other planner and from the
// calendar's own planner.
TEST_F(PlannerDragDrop, ADropOnACalendarDayLandsOnThatDay) {
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 335, 260, 495), &otherHost, 2));
  calendar.SetFirstMonth(2024, 5);
  calendar.SetPlanner(&other);
  other.SetCalendar(&calendar);
  HeadlessRunUntilIdle();
  struct Case {
    const char* name;
    CKitPlannerManagerCtrl* source;
    std::vector<std::string> mineStored, otherStored;
    Names otherHeard;
  } cases[] = {
      {"from the other planner",
       &mine,
       {},
       {"lesson 2024-05-22 09:00-2024-05-22 10:00"},
       {"BEGIN_CHANGE 4", "ADD", "DATE_CHANGED", "DROP", "END_CHANGE 4,1"}},
      {"from its own planner",
       &other,
       {},
       {"lesson 2024-05-22 09:00-2024-05-22 10:00"},
       {"BEFORE_SELECT", "SELECT", "DATE_CHANGED", "BEGIN_CHANGE 3", "BEGIN_CHANGE 4", "BEFORE_UPDATE", "UPDATE",
        "DATE_CHANGED", "DROP", "END_CHANGE 4,1", "DRAG 2", "END_CHANGE 3,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    calendar.SetFirstMonth(2024, 5);
    otherHost.Take();
    CKitAppointment* lesson = Add(*c.source, Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), "lesson");
    ASSERT_NE(lesson, nullptr);
    CRect cell;
    ASSERT_TRUE(calendar.GetDayRect(2024, 5, 22, cell));
    DragAlong({Body(*c.source, lesson, Day(2024, 5, 13)), ToScreen(calendar, cell.CenterPoint())});
    EXPECT_EQ(Stored(mine), c.mineStored);
    EXPECT_EQ(Stored(other), c.otherStored);
    EXPECT_EQ(otherHost.Names(), c.otherHeard);
    EXPECT_EQ(TimeText(other.GetDate()), "2024-05-22 00:00");
    EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty());
    mineHost.Take();
  }
  other.SetCalendar(nullptr);
  calendar.SetPlanner(nullptr);
}

// Over the week and month views the copies are laid out on the day under the pointer; only a
// change of day (or of effect) builds them again (the control then lays out the appointments
// alone), and nothing is shown where no drop can land, or after the drag leaves.
TEST_F(PlannerDragDrop, CopiesFollowTheDayOverTheWeekAndMonthViews) {
  CKitAppointment* lesson = Add(mine, Day(2024, 5, 13, 9), Day(2024, 5, 13, 10), "lesson");
  ASSERT_NE(lesson, nullptr);
  mine.SelectAppointment(lesson, TRUE, FALSE);
  CSharedFile file(GMEM_MOVEABLE, 4096);
  ASSERT_TRUE(mine.WriteSelectedAppointments(&file));
  auto* data = new COleDataSource;
  data->CacheGlobalData((CLIPFORMAT)KitPlannerClipboardFormat(), file.Detach());
  class TargetOf : public CKitPlannerManagerCtrl {
   public:
    static IDropTarget* Of(CKitPlannerManagerCtrl& planner) {
      return static_cast<TargetOf&>(planner).m_dropTarget.GetDropTarget();
    }
  };
  for (int type : {PlannerTypeWeek, PlannerTypeMonth}) {
    SCOPED_TRACE(type);
    other.SetType(type, FALSE);
    other.AdjustLayout(TRUE);
    otherHost.Take();
    IDropTarget* target = TargetOf::Of(other);
    CKitPlannerView& view = *other.GetCurrentView();
    auto at = [](const CPoint& p) { return POINTL{p.x, p.y}; };
    struct Step {
      const char* name;
      CPoint point;
      DWORD keys;
      DWORD effect;
      int updated;
      const char* copy;  // start of the copy, or null for none
    } steps[] = {
        {"Thursday", Cell(other, Day(2024, 5, 16)), 0, DROPEFFECT_MOVE, 1, "2024-05-16 09:00"},
        {"Thursday again", Cell(other, Day(2024, 5, 16)) + CPoint(3, 0), 0, DROPEFFECT_MOVE, 0, "2024-05-16 09:00"},
        {"Ctrl", Cell(other, Day(2024, 5, 16)) + CPoint(3, 0), MK_CONTROL, DROPEFFECT_COPY, 1, "2024-05-16 09:00"},
        {"Friday", Cell(other, Day(2024, 5, 17)), MK_CONTROL, DROPEFFECT_COPY, 1, "2024-05-17 09:00"},
        {"off the days", ToScreen(other, CPoint(2, 330 - 2)), 0, DROPEFFECT_NONE, 1, nullptr},
    };
    bool entered = false;
    for (const Step& s : steps) {
      SCOPED_TRACE(s.name);
      // The off-the-days point lies outside every cell only where the view leaves room.
      if (s.copy == nullptr && view.HitTestArea(CPoint(2, 330 - 2)) != PlannerHitNowhere) continue;
      DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
      if (!entered)
        target->DragEnter(data->GetDataObject(), s.keys, at(s.point), &effect);
      else
        target->DragOver(s.keys, at(s.point), &effect);
      entered = true;
      EXPECT_EQ(effect, s.effect);
      EXPECT_EQ(view.GetDragUpdated(), s.updated);
      const auto& copies = view.GetDragAppointments();
      if (s.copy == nullptr) {
        EXPECT_EQ(copies.GetSize(), 0);
      } else {
        ASSERT_EQ(copies.GetSize(), 1);
        EXPECT_EQ(TimeText(copies[0]->GetStart()), s.copy);
        EXPECT_TRUE(copies[0]->IsSelected());
      }
    }
    target->DragLeave();
    EXPECT_EQ(view.GetDragAppointments().GetSize(), 0);
    EXPECT_EQ(other.GetDragEffect(), DROPEFFECT_NONE);
    EXPECT_EQ(Stored(other), std::vector<std::string>{});
    EXPECT_EQ(otherHost.Names(), Names{});
  }
  data->InternalRelease();
}

}  // namespace kitplannerdragdrop_test
