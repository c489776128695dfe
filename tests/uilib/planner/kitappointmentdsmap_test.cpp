// An appointment's pieces: the date-keyed map that merges consecutive days of one row, and the
// appointment's own piece placing (with the midnight-finish rule), lookups and hit testing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentdsmap.h"

namespace kitappointmentdsmap_test {

using plannertest::Day;
// Edge flags, joined with |, tell which ends of the whole appointment a piece holds. A middle
// piece or one cut off by the view lacks one or both.
constexpr int kBegin = CKitAppointmentDrawStruct::EdgeBegin;
constexpr int kEnd = CKitAppointmentDrawStruct::EdgeEnd;

// Monday 2024-05-13 and the days after it.
COleDateTime Monday(int plus = 0, int hour = 0, int minute = 0) { return Day(2024, 5, 13 + plus, hour, minute); }

// The second rectangle replaces the first and is not united with it, which would give 0, 0, 20,
// 20. A map with one date has only the begin edge; the end edge comes with a later date.
TEST(AppointmentDSMap, SameDateTwiceKeepsOneIntervalWithTheNewRectangle) {
  CKitAppointmentDSMap map;
  map.Add(Monday(), CRect(0, 0, 10, 10));
  map.Add(Monday(), CRect(5, 5, 20, 20));
  ASSERT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.Get(Monday())->m_rect, CRect(5, 5, 20, 20));
  EXPECT_EQ(map.Get(Monday())->m_edges, kBegin);
}

// A date joins the piece before it when it is the next day and its rectangle has the same top and
// bottom. The rectangles 0-50, 50-100 and 100-150 become one, 0-150. The finish of an interval is
// its last date, included, so the middle day finds the piece and the day after the finish finds
// none.
TEST(AppointmentDSMap, ConsecutiveDaysOfOneRowMergeWithBothEdges) {
  CKitAppointmentDSMap map;
  map.Add(Monday(0), CRect(0, 10, 50, 30));
  map.Add(Monday(1), CRect(50, 10, 100, 30));
  map.Add(Monday(2), CRect(100, 10, 150, 30));
  ASSERT_EQ(map.GetCount(), 1);
  const CKitAppointmentDrawStruct* piece = map.Get(Monday(1));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->m_rect, CRect(0, 10, 150, 30));
  EXPECT_EQ(piece->m_edges, kBegin | kEnd);
  EXPECT_EQ(map.GetInterval(0).start, Monday(0));
  EXPECT_EQ(map.GetInterval(0).finish, Monday(2));
  EXPECT_EQ(map.Get(Monday(3)), nullptr);
}

// Each case breaks one condition of the merge, the last by a single pixel at the bottom (31
// against 30). With two pieces the edges part: begin stays on the first and end goes to the last.
TEST(AppointmentDSMap, AGapOrAnotherRowStartsANewPiece) {
  struct Case {
    const char* name;
    int secondDay;
    CRect second;
  } cases[] = {
      {"gap of two days", 2, CRect(100, 10, 150, 30)},
      {"next day, other top", 1, CRect(50, 40, 100, 60)},
      {"next day, other bottom", 1, CRect(50, 10, 100, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitAppointmentDSMap map;
    map.Add(Monday(0), CRect(0, 10, 50, 30));
    map.Add(Monday(c.secondDay), c.second);
    ASSERT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.Get(Monday(0))->m_edges, kBegin);
    EXPECT_EQ(map.Get(Monday(c.secondDay))->m_edges, kEnd);
    EXPECT_EQ(map.Get(Monday(c.secondDay))->m_rect, c.second);
  }
}

// A finish that is not allowed is refused, not cut back: asked for day 3, where the next piece
// starts, the first interval stays at day 0 and does not grow to day 2. An index past the last
// interval changes nothing.
TEST(AppointmentDSMap, AnIntervalExtendsOnlyToALaterDateBeforeTheNextPiece) {
  struct Case {
    const char* name;
    int index;
    int finishDay;
    int firstFinish;  // the first interval's finish afterwards, in days from Monday
  } cases[] = {
      {"to the day before the next piece", 0, 2, 2},
      {"onto the next piece's first day", 0, 3, 0},
      {"back to an earlier day", 0, -1, 0},
      {"no such interval", 5, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitAppointmentDSMap map;
    map.Add(Monday(0), CRect(0, 10, 50, 30));
    map.Add(Monday(3), CRect(0, 40, 50, 60));
    map.ExtendInterval(c.index, Monday(c.finishDay));
    ASSERT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.GetInterval(0).finish, Monday(c.firstFinish));
    EXPECT_EQ(map.GetInterval(1).start, Monday(3));
    // Every date between finds the first piece; the next piece's first day still finds it.
    for (int day = 0; day <= c.firstFinish; day++) EXPECT_EQ(map.Get(Monday(day))->m_rect.top, 10) << day;
    EXPECT_EQ(map.Get(Monday(3))->m_rect.top, 40);
  }
}

TEST(AppointmentDSMap, HitTestSkipsInvisiblePiecesAndExtendedMapMakesExtendedRecords) {
  CKitAppointmentDSExMap map;
  map.Add(Monday(0), CRect(0, 0, 50, 20));
  // Three days on, so that it stays a piece of its own; the next day with this top and bottom
  // would merge with the first.
  map.Add(Monday(0 + 3), CRect(0, 0, 50, 20));
  auto* first = dynamic_cast<CKitAppointmentDrawStructEx*>(map.Get(Monday(0)));
  auto* second = dynamic_cast<CKitAppointmentDrawStructEx*>(map.Get(Monday(3)));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(map.HitTest(CPoint(10, 10)), nullptr);  // both still hidden
  second->SetVisible(TRUE);
  EXPECT_EQ(map.HitTest(CPoint(10, 10)), second);
  first->SetVisible(TRUE);
  // Both pieces are visible and cover the point now, and the one with the earlier date is found.
  EXPECT_EQ(map.HitTest(CPoint(10, 10)), first);
  first->SetRectToolTip(CRect(20, 0, 50, 20));
  EXPECT_TRUE(map.PtInRectToolTip(CPoint(25, 5)));
  // The point lies in the piece, but left of 20, where its tool tip rectangle begins.
  EXPECT_FALSE(map.PtInRectToolTip(CPoint(5, 5)));
  map.RemoveAll();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_FALSE(map.PtInRect(CPoint(10, 10)));
}

// ---- The appointment's pieces ----

std::unique_ptr<CKitAppointment> Make(const COleDateTime& start, const COleDateTime& finish, BOOL allDay = FALSE) {
  // With allDay set, the times passed in are cut to their dates here. The caller owns the result.
  std::unique_ptr<CKitAppointment> a(plannertest::NewAppointment(start, finish, "x"));
  a->SetAllDay(allDay);
  return a;
}

// Tuesday and Wednesday have the same top and bottom, so a plain merge would give one piece from
// 50 to 150. As the appointment ends at 0:00 on Wednesday, only the date range of Tuesday's piece
// grows: a lookup by Wednesday finds it, but its rectangle stays 50 to 100. Monday stays apart
// because its top is 220 and not 0.
TEST(AppointmentPieces, MidnightFinishJoinsThePreviousDayInTheDayView) {
  // Monday 22:00 to Wednesday 00:00 laid out in three day columns.
  auto a = Make(Monday(0, 22), Monday(2, 0));
  a->ResetDraw();
  a->SetRectDraw(CRect(0, 220, 50, 240), Monday(0));
  a->SetRectDraw(CRect(50, 0, 100, 240), Monday(1));
  a->SetRectDraw(CRect(100, 0, 150, 240), Monday(2));
  const CKitAppointmentDSExMap& map = a->GetDrawMap();
  ASSERT_EQ(map.GetCount(), 2);
  EXPECT_EQ(map.GetInterval(0).drawStruct->m_edges, kBegin);
  const CKitAppointmentDrawStruct* tuesday = map.GetInterval(1).drawStruct;
  EXPECT_EQ(tuesday->m_edges, kEnd);
  EXPECT_EQ(tuesday->m_rect, CRect(50, 0, 100, 240));  // Wednesday's column is not part of it
  EXPECT_EQ(map.Get(Monday(2)), tuesday);
  EXPECT_EQ(a->GetRectDraw(Monday(2)), CRect(50, 0, 100, 240));
}

// The map alone would give this merged piece both edges. The appointment takes the begin edge
// away, since it starts on Sunday, before the first day placed, and keeps the end edge because
// Tuesday is its last day.
TEST(AppointmentPieces, WeekRowMergesAndEdgesFollowTheShownDays) {
  // Sunday to Tuesday, a week row starting on Monday: the first piece does not begin it.
  auto a = Make(Day(2024, 5, 12, 10), Monday(1, 12));
  a->SetRectDraw(CRect(0, 10, 50, 30), Monday(0));
  a->SetRectDraw(CRect(50, 10, 100, 30), Monday(1));
  const CKitAppointmentDSExMap& map = a->GetDrawMap();
  ASSERT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.GetInterval(0).drawStruct->m_edges, kEnd);
  EXPECT_EQ(a->GetRectDraw(Monday(1)), CRect(0, 10, 100, 30));
}

// An appointment within one day leaves the map empty and keeps its piece beside it. A null date
// reaches that same piece, so what is set for Monday is read back through COleDateTime().
TEST(AppointmentPieces, OneDayAppointmentAndNullDateUseTheSinglePiece) {
  auto a = Make(Monday(0, 9), Monday(0, 10));
  a->SetRectDraw(CRect(0, 90, 50, 100), Monday(0));
  EXPECT_EQ(a->GetDrawMap().GetCount(), 0);
  EXPECT_EQ(a->GetRectDraw(COleDateTime()), CRect(0, 90, 50, 100));
  a->SetVisibleDraw(FALSE, Monday(0));
  EXPECT_FALSE(a->IsVisibleDraw(COleDateTime()));
  // The point is inside the rectangle, but a hidden piece is not hit.
  EXPECT_FALSE(a->PtInRectDraw(CPoint(10, 95)));
}

// The top band is the first pixels of the piece: with the top at 100, y 104 is still in it and 105
// is not. At the other end, y 196 is in the bottom band of a piece that ends at 200.
TEST(AppointmentPieces, HitTestBands) {
  auto a = Make(Monday(0, 9), Monday(0, 11));
  a->SetRectDraw(CRect(10, 100, 60, 200), COleDateTime());
  a->SetVisibleDraw(TRUE, COleDateTime());
  // The single piece, not drawn yet: no text rectangles, so no move strip.
  CKitAppointment& ref = *a;
  struct Case {
    CPoint point;
    int hit;
  } cases[] = {
      {CPoint(30, 104), CKitAppointment::HitTop},    {CPoint(30, 105), CKitAppointment::HitClient},
      {CPoint(30, 196), CKitAppointment::HitBottom}, {CPoint(12, 150), CKitAppointment::HitClient},
      {CPoint(30, 150), CKitAppointment::HitClient}, {CPoint(9, 150), CKitAppointment::HitNowhere},
  };
  for (const Case& c : cases) EXPECT_EQ(ref.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;

  // A piece of a longer appointment that began on an earlier day has no top band.
  auto b = Make(Monday(0, 22), Monday(1, 10));
  b->SetRectDraw(CRect(0, 220, 50, 240), Monday(0));
  b->SetRectDraw(CRect(50, 0, 100, 100), Monday(1));
  // The map is handed out as const, so the cast lets the test set the visibility and the text
  // rectangles itself, without drawing.
  auto* tuesday = const_cast<CKitAppointmentDrawStruct*>(b->GetDrawMap().Get(Monday(1)));
  auto* tuesdayEx = static_cast<CKitAppointmentDrawStructEx*>(tuesday);
  tuesday->SetVisible(TRUE);
  tuesdayEx->SetRectEdit(CRect(50, 0, 100, 100));
  // The move strip lies between the left edges of the edit and tool tip rectangles, here from 50
  // to 58. So x 52 hits it and x 70 does not.
  tuesdayEx->SetRectToolTip(CRect(58, 0, 100, 100));
  EXPECT_EQ(b->HitTest(CPoint(70, 2)), CKitAppointment::HitClient);
  EXPECT_EQ(b->HitTest(CPoint(70, 98)), CKitAppointment::HitBottom);
  EXPECT_EQ(b->HitTest(CPoint(52, 50)), CKitAppointment::HitMove);
}

// The three days merge into one bar from 0 to 150 that holds both edges, so x 2 hits the left band
// and x 147 the right one. The midnight finish does not drop the last day here, as an all-day
// finish names a day that belongs to the appointment.
TEST(AppointmentPieces, AllDayBarsHaveSideBandsAndToolTipRectsKeepOffThem) {
  auto a = Make(Monday(0), Monday(2), TRUE);
  a->SetRectDraw(CRect(0, 10, 50, 30), Monday(0));
  a->SetRectDraw(CRect(50, 10, 100, 30), Monday(1));
  a->SetRectDraw(CRect(100, 10, 150, 30), Monday(2));
  auto* piece = const_cast<CKitAppointmentDrawStruct*>(a->GetDrawMap().Get(Monday(0)));
  piece->SetVisible(TRUE);
  static_cast<CKitAppointmentDrawStructEx*>(piece)->SetRectToolTip(CRect(0, 11, 150, 29));
  EXPECT_EQ(a->HitTest(CPoint(2, 20)), CKitAppointment::HitLeft);
  EXPECT_EQ(a->HitTest(CPoint(147, 20)), CKitAppointment::HitRight);
  EXPECT_EQ(a->HitTest(CPoint(75, 20)), CKitAppointment::HitClient);
  CRect tip(0, 10, 150, 30);
  // The rectangle gives up 4 pixels at each end where the bands lie: left and right for an all-day
  // bar, so 0-150 becomes 4-146.
  a->AdjustToolTipRect(tip, TRUE);
  EXPECT_EQ(tip, CRect(4, 10, 146, 30));
  auto b = Make(Monday(0, 9), Monday(0, 10));
  CRect timed(0, 10, 50, 30);
  b->AdjustToolTipRect(timed, FALSE);
  EXPECT_EQ(timed, CRect(0, 10, 50, 30));
  // A timed piece has its bands above and below, so 10-30 becomes 14-26 and the width stays. With
  // FALSE, as in the call before, the rectangle is left as it is.
  b->AdjustToolTipRect(timed, TRUE);
  EXPECT_EQ(timed, CRect(0, 14, 50, 26));
}

}  // namespace kitappointmentdsmap_test
