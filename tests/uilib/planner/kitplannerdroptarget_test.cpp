// The planner's drop target and drop source: only data in the planner's format reaches the
// control or the calendar it serves (a calendar frames a day of its own month and hands a drop
// there to its planner); a target that serves nobody refuses everything; the edge band of a view that scrolls
// while dragged over scrolls after the platform's delay and then at its interval (on the
// virtual tick count), a new direction starting the delay again; the week and month views do
// not scroll; the source shows its own cursors and forgets them on Reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "platform/win/winuser.h"
#include "plannerhost.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitplannerdroptarget.h"

namespace kitplannerdroptarget_test {

// A control that records what its drop target hands it. Its appointments' area is fixed; it
// scrolls while dragged over as the day views do when `scrolls` is set.
class RecordingPlanner : public CKitPlannerManagerCtrl {
 public:
  std::vector<std::string> calls;
  bool scrolls = true;
  DROPEFFECT overAnswer = DROPEFFECT_MOVE;
  BOOL dropAnswer = TRUE;

  IDropTarget* Target() { return m_dropTarget.GetDropTarget(); }
  CRect GetAppointmentsRect() const override { return CRect(0, 0, 400, 300); }
  DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override {
    calls.push_back("enter");
    return overAnswer;
  }
  DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override {
    calls.push_back("over");
    return overAnswer;
  }
  void OnDragLeave() override { calls.push_back("leave"); }
  BOOL OnDrop(COleDataObject*, DROPEFFECT effect, CPoint) override {
    calls.push_back("drop " + std::to_string(effect));
    return dropAnswer;
  }
  DROPEFFECT OnDragScroll(DWORD keyState, CPoint point) override {
    return scrolls ? DROPEFFECT_SCROLL : CKitPlannerManagerCtrl::OnDragScroll(keyState, point);
  }
  BOOL OnScroll(UINT code, UINT pos, BOOL doScroll) override {
    if (doScroll) calls.push_back("scroll " + std::to_string(code));
    return scrolls ? TRUE : CKitPlannerManagerCtrl::OnScroll(code, pos, doScroll);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
};

// A data source offering a few bytes in the format.
COleDataSource* NewData(UINT format) {
  auto* source = new COleDataSource;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 4);
  source->CacheGlobalData((CLIPFORMAT)format, block);
  return source;
}

using Calls = std::vector<std::string>;

class PlannerDropTarget : public plannertest::PlannerFixture {
 protected:
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1));
    HeadlessRunUntilIdle();
    planner.Take();
    ours = NewData(KitPlannerClipboardFormat());
    foreign = NewData(CF_TEXT);
  }
  void TearDown() override {
    ours->InternalRelease();
    foreign->InternalRelease();
    if (planner.GetSafeHwnd() != nullptr) planner.DestroyWindow();
    PlannerFixture::TearDown();
  }
  // Screen coordinates of a point of the control.
  POINTL At(int x, int y) {
    CPoint point(x, y);
    planner.ClientToScreen(&point);
    return POINTL{point.x, point.y};
  }
  DWORD Enter(COleDataSource* data, int x, int y, DWORD keys = MK_LBUTTON) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    planner.Target()->DragEnter(data->GetDataObject(), keys, At(x, y), &effect);
    return effect;
  }
  DWORD Over(int x, int y, DWORD keys = MK_LBUTTON) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    planner.Target()->DragOver(keys, At(x, y), &effect);
    return effect;
  }
  DWORD Drop(COleDataSource* data, int x, int y) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    planner.Target()->Drop(data->GetDataObject(), 0, At(x, y), &effect);
    return effect;
  }
  RecordingPlanner planner;
  COleDataSource* ours = nullptr;
  COleDataSource* foreign = nullptr;
};

TEST_F(PlannerDropTarget, OnlyThePlannersFormatReachesTheControl) {
  planner.scrolls = false;
  struct Case {
    bool planners;
    DWORD enter, over, drop;
    Calls calls;
  } cases[] = {
      {false, DROPEFFECT_NONE, DROPEFFECT_NONE, DROPEFFECT_NONE, {}},
      {true, DROPEFFECT_MOVE, DROPEFFECT_MOVE, DROPEFFECT_MOVE, {"enter", "over", "over", "drop 2"}},
  };
  for (const Case& c : cases) {
    COleDataSource* data = c.planners ? ours : foreign;
    EXPECT_EQ(Enter(data, 200, 150), c.enter) << c.planners;
    EXPECT_EQ(Over(200, 160), c.over) << c.planners;
    EXPECT_EQ(Drop(data, 200, 160), c.drop) << c.planners;
    EXPECT_EQ(planner.Take(), c.calls) << c.planners;
  }
  // A refused drop has no effect; leaving forwards the leave.
  planner.dropAnswer = FALSE;
  Enter(ours, 200, 150);
  EXPECT_EQ(Drop(ours, 200, 160), DROPEFFECT_NONE);
  Enter(ours, 200, 150);
  planner.Target()->DragLeave();
  EXPECT_EQ(planner.Take(), (Calls{"enter", "over", "drop 2", "enter", "leave"}));
  Enter(foreign, 200, 150);
  planner.Target()->DragLeave();
  EXPECT_TRUE(planner.Take().empty());
}

TEST_F(PlannerDropTarget, TargetServingNobodyRefusesEverything) {
  CWnd window;
  ASSERT_TRUE(
      window.CreateEx(0, AfxRegisterWndClass(0), "target", WS_CHILD | WS_VISIBLE, CRect(0, 410, 200, 480), &host, 2));
  CKitPlannerDropTarget target;
  ASSERT_TRUE(target.COleDropTarget::Register(&window));
  CPoint point(20, 430);
  host.ClientToScreen(&point);
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
  target.GetDropTarget()->DragEnter(ours->GetDataObject(), 0, POINTL{point.x, point.y}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target.GetDropTarget()->DragOver(0, POINTL{point.x, point.y}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target.GetDropTarget()->Drop(ours->GetDataObject(), 0, POINTL{point.x, point.y}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  target.Revoke();
  window.DestroyWindow();
}

TEST_F(PlannerDropTarget, EdgeBandScrollsAfterTheDelayThenAtTheInterval) {
  const UINT delay = COleDropTarget::nScrollDelay, interval = COleDropTarget::nScrollInterval;
  const std::string up = "scroll " + std::to_string(MAKEWORD(0xFF, SB_LINEUP));
  const std::string down = "scroll " + std::to_string(MAKEWORD(0xFF, SB_LINEDOWN));
  // Entering the top band: the over answer is the scroll's, and the enter is simulated.
  EXPECT_EQ(Enter(ours, 200, 3), DROPEFFECT_SCROLL | DROPEFFECT_MOVE);
  EXPECT_EQ(planner.Take(), (Calls{"enter"}));
  HeadlessAdvanceClock(delay);  // not more than the delay yet
  Over(200, 4);
  EXPECT_TRUE(planner.Take().empty());
  HeadlessAdvanceClock(1);
  Over(200, 4);
  EXPECT_EQ(planner.Take(), (Calls{up}));
  HeadlessAdvanceClock(interval);
  Over(200, 4);
  EXPECT_TRUE(planner.Take().empty());
  HeadlessAdvanceClock(1);
  EXPECT_EQ(Over(200, 4, MK_LBUTTON | MK_CONTROL), DROPEFFECT_SCROLL | DROPEFFECT_COPY);
  EXPECT_EQ(planner.Take(), (Calls{up}));
  // The bottom band is another direction: the delay starts again.
  HeadlessAdvanceClock(interval + 1);
  Over(200, 296);
  EXPECT_TRUE(planner.Take().empty());
  HeadlessAdvanceClock(delay + 1);
  Over(200, 296);
  EXPECT_EQ(planner.Take(), (Calls{down}));
  // Inside, the control answers; coming back to a band simulates the enter again.
  EXPECT_EQ(Over(200, 150), DROPEFFECT_MOVE);
  EXPECT_EQ(planner.Take(), (Calls{"over"}));
  Over(200, 3);
  EXPECT_EQ(planner.Take(), (Calls{"enter"}));
  planner.Target()->DragLeave();
  planner.Take();
  // Data that is not the planner's does not scroll.
  EXPECT_EQ(Enter(foreign, 200, 3), DROPEFFECT_NONE);
  HeadlessAdvanceClock(delay + 1);
  EXPECT_EQ(Over(200, 3), DROPEFFECT_NONE);
  EXPECT_TRUE(planner.Take().empty());
  planner.Target()->DragLeave();
}

TEST_F(PlannerDropTarget, WeekAndMonthViewsDoNotScroll) {
  planner.scrolls = false;
  for (int type : {PlannerTypeWeek, PlannerTypeMonth}) {
    planner.SetType(type, FALSE);
    EXPECT_EQ(Enter(ours, 200, 3), DROPEFFECT_MOVE) << type;
    HeadlessAdvanceClock(COleDropTarget::nScrollDelay + 1);
    EXPECT_EQ(Over(200, 3), DROPEFFECT_MOVE) << type;
    EXPECT_EQ(planner.Take(), (Calls{"enter", "over"})) << type;
    planner.Target()->DragLeave();
    planner.Take();
  }
}

// A planner that records the days dropped on through a calendar.
class DayDropPlanner : public CKitPlannerManagerCtrl {
 public:
  std::vector<COleDateTime> days;
  BOOL OnDropToDate(COleDataObject*, DROPEFFECT, const COleDateTime& date) override {
    days.push_back(date);
    return TRUE;
  }
};

class TargetCalendar : public CKitCalendar {
 public:
  IDropTarget* Target() { return m_dropTarget.GetDropTarget(); }
};

TEST_F(PlannerDropTarget, CalendarTakesDragsOnItsOwnMonthsDaysForItsPlanner) {
  DayDropPlanner dayPlanner;
  ASSERT_TRUE(dayPlanner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 410, 200, 480), &host, 3));
  TargetCalendar calendar;
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(300, 300, 600, 480), &host, 2));
  calendar.SetFirstMonth(2024, 5);
  CRect cells[42];
  int firstColumn = 0, previousDays = 0;
  calendar.GetDayRects(0, cells, firstColumn, previousDays);
  ASSERT_GT(firstColumn, 0);  // May 2024 starts mid-week: the first cells are April's
  const CRect may15 = cells[15 - 1 + firstColumn], april = cells[0];
  auto screen = [&](const CRect& cell) {
    CPoint point = cell.CenterPoint();
    calendar.ClientToScreen(&point);
    return POINTL{point.x, point.y};
  };
  auto over = [&](COleDataSource* data, const CRect& cell, DWORD keys) {
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    calendar.Target()->DragEnter(data->GetDataObject(), keys, screen(cell), &effect);
    return effect;
  };
  struct Case {
    CWnd* planner;
    BOOL readOnly;
    COleDataSource* data;
    CRect cell;
    DWORD keys;
    DWORD effect;
  } cases[] = {
      {&dayPlanner, FALSE, ours, may15, 0, DROPEFFECT_MOVE},
      {&dayPlanner, FALSE, ours, may15, MK_CONTROL, DROPEFFECT_COPY},
      {&dayPlanner, FALSE, ours, april, 0, DROPEFFECT_NONE},
      {&dayPlanner, FALSE, foreign, may15, 0, DROPEFFECT_NONE},
      {&dayPlanner, TRUE, ours, may15, 0, DROPEFFECT_NONE},
      {nullptr, FALSE, ours, may15, 0, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    calendar.SetPlanner(c.planner);
    dayPlanner.SetReadOnly(c.readOnly);
    EXPECT_EQ(over(c.data, c.cell, c.keys), c.effect) << c.keys << " " << c.readOnly;
    EXPECT_EQ(calendar.GetDragFeedbackRect(), c.effect != DROPEFFECT_NONE ? c.cell : CRect()) << c.keys;
    calendar.Target()->DragLeave();
    EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty());
  }
  // A drop on a day goes to the planner with that day.
  calendar.SetPlanner(&dayPlanner);
  dayPlanner.SetReadOnly(FALSE);
  over(ours, may15, 0);
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  calendar.Target()->Drop(ours->GetDataObject(), MK_CONTROL, screen(may15), &effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  ASSERT_EQ(dayPlanner.days.size(), 1u);
  EXPECT_EQ(dayPlanner.days[0], COleDateTime(2024, 5, 15, 0, 0, 0));
  EXPECT_TRUE(calendar.GetDragFeedbackRect().IsRectEmpty());
  calendar.SetPlanner(nullptr);
  calendar.DestroyWindow();
  dayPlanner.DestroyWindow();
}

// A source with cursors of its own.
class CursorSource : public CKitPlannerDropSource {
 public:
  void SetCursors() {
    static const BYTE andPlane[4 * 32] = {}, xorPlane[4 * 32] = {};
    m_moveCursor = ::CreateCursor(nullptr, 0, 0, 32, 32, andPlane, xorPlane);
    m_copyCursor = ::CreateCursor(nullptr, 0, 0, 32, 32, andPlane, xorPlane);
  }
  HCURSOR MoveCursor() const { return m_moveCursor; }
  HCURSOR CopyCursor() const { return m_copyCursor; }
};

TEST(PlannerDropSource, ShowsItsCursorsUntilReset) {
  CursorSource source;
  source.SetCursors();
  ASSERT_NE(source.CopyCursor(), nullptr);
  EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), S_OK);
  EXPECT_EQ(::GetCursor(), source.CopyCursor());
  EXPECT_EQ(source.GiveFeedback(DROPEFFECT_MOVE), S_OK);
  EXPECT_EQ(::GetCursor(), source.MoveCursor());
  // Other effects, and every effect after Reset, take the platform's feedback.
  COleDropSource plain;
  EXPECT_EQ(source.GiveFeedback(DROPEFFECT_NONE), plain.GiveFeedback(DROPEFFECT_NONE));
  source.Reset();
  EXPECT_EQ(source.MoveCursor(), nullptr);
  EXPECT_EQ(source.CopyCursor(), nullptr);
  EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), plain.GiveFeedback(DROPEFFECT_COPY));
}

}  // namespace kitplannerdroptarget_test
