/*
 * Works out where the day view's appointments lie, which of them can be seen and in what order
 * they are painted. Adjust turns times into pixel rectangles, timed ones in the day columns and
 * long ones as bars under the header, and stores them in the appointments. CheckVisible,
 * EnsureVisible and Draw read those rectangles back, so they depend on an earlier Adjust. Dragged
 * copies form a list of their own beside the queried appointments. The appointments and the view's
 * measures are borrowed, not owned.
 */
#include "uilib/planner/kitplannerdayappointments.h"

#include <algorithm>

#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentdrawstruct.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerviewday.h"

namespace {

// Decides between the two areas: long appointments go to the band above the grid, the others into
// the day columns.
BOOL DayLayoutIsLong(const CKitAppointment* appointment) {
  return appointment->IsAllDay() || appointment->IsMultiDay();
}

int DayLayoutMinutes(const COleDateTime& time) { return time.GetHour() * 60 + time.GetMinute(); }

// The first piece's rectangle, or the single rectangle of an appointment without pieces.
CRect& DayLayoutFirstRect(CKitAppointment* appointment, CRect& single) {
  // With pieces, the result refers to the stored rectangle and writing to it moves the piece.
  // Without them it refers to the caller's single, which must outlive the result and has to be
  // stored again after a change.
  const CKitAppointmentDSExMap& map = appointment->GetDrawMap();
  if (map.GetCount() > 0) return map.GetInterval(0).drawStruct->m_rect;
  single = appointment->GetRectDraw(COleDateTime());
  return single;
}

}  // namespace

// The first list exists even when the query is empty. Copies stay in a second list so that they
// are laid out among themselves and do not push the originals aside.
std::vector<CKitPlannerDayAppointments::List> CKitPlannerDayAppointments::LayoutLists() const {
  std::vector<List> lists(1);
  const CArray<CKitAppointment*, CKitAppointment*>& query = m_view.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr) lists[0].push_back(query[i]);
  const CArray<CKitAppointment*, CKitAppointment*>& copies = m_view.m_dragAppointments;
  // While a move is still at its origin, the copies would lie on the originals, so they are left
  // out. A copying drag keeps them.
  const BOOL movedAtOrigin =
      m_view.IsDragDrop() && !(m_view.GetDragEffect() & DROPEFFECT_COPY) && m_view.IsDragAtOrigin();
  if (!copies.IsEmpty() && !movedAtOrigin) {
    lists.emplace_back();
    for (int i = 0; i < (int)copies.GetSize(); i++)
      if (copies[i] != nullptr) lists[1].push_back(copies[i]);
  }
  return lists;
}

// Counts the long appointments of each day from dates alone, so no layout is needed first, and
// returns the highest count.
int CKitPlannerDayAppointments::CountLongAppointmentRows() const {
  const int days = m_view.GetViewDuration();
  // Also keeps max_element below from an empty vector, whose end must not be read.
  if (days <= 0) return 0;
  std::vector<int> counts((size_t)days, 0);
  const COleDateTimeSpan oneDay(1, 0, 0, 0);
  for (const List& list : LayoutLists()) {
    for (CKitAppointment* appointment : list) {
      if (!DayLayoutIsLong(appointment)) continue;
      if (days < 2) {
        counts[0]++;
        continue;
      }
      COleDateTime first = PlannerDateOnly(appointment->GetStart());
      const COleDateTime& finish = appointment->GetFinish();
      COleDateTime end;
      // end is the first day no longer covered. An all-day finish names the last day itself.
      // Otherwise Monday 22:00 to Wednesday 00:00 covers two days, and to Wednesday 09:00 three.
      if (appointment->IsAllDay())
        end = finish + oneDay;
      else if (finish.GetHour() == 0 && finish.GetMinute() == 0)
        end = finish;
      else
        end = PlannerDateOnly(finish) + oneDay;
      // The part before the view is cut off first, so the length counts from the first visible
      // day. In a view from Monday, Saturday to Tuesday 10:00 gives from = 0 and to = 2.
      if (first < m_view.m_dateStart) first = m_view.m_dateStart;
      const int from = (first - m_view.m_dateStart).GetDays();
      const int to = std::min(days, from + (end - first).GetDays());
      for (int j = std::max(0, from); j < to; j++) counts[(size_t)j]++;
    }
  }
  return *std::max_element(counts.begin(), counts.end());
}

// Timed boxes are placed day by day, while long ones are gathered across the days and placed once
// at the end. Visibility is worked out last, as it needs the final rectangles.
void CKitPlannerDayAppointments::Adjust() {
  const int days = m_view.GetViewDuration();
  const std::vector<List> lists = LayoutLists();
  BOOL any = FALSE;
  for (const List& list : lists) any = any || !list.empty();
  // dayRects is indexed by day below, so its size must match the view's duration.
  if (!any || days != (int)m_view.m_dayRects.GetSize()) {
    m_view.ClearUpDownIcons();
    return;
  }
  for (const List& list : lists)
    for (CKitAppointment* appointment : list) appointment->ResetDraw();

  const int row = m_view.m_captionHeight;
  const int scale = m_view.GetTimeScaleMinutesPerRow();
  // Rectangles are stored with the scrolling already taken off, so they are out of date once the
  // scroll offset changes, until Adjust runs again.
  const int scrolled = m_view.m_scrollOffset * row;
  const DWORD flags = m_view.m_planner != nullptr ? m_view.m_planner->GetDrawFlags() : 0;
  List longs;
  for (int i = 0; i < days; i++) {
    const COleDateTime date = m_view.m_dateStart + COleDateTimeSpan(i, 0, 0, 0);
    for (const List& list : lists) {
      CRect column = m_view.m_dayRects[i];
      column.OffsetRect(0, -scrolled);
      if ((flags & PlannerDrawNoBusyStrip) && i > 0) column.left += 1;
      List day;
      for (CKitAppointment* appointment : list) {
        if (!IsAppointmentOnDate(appointment, date)) continue;
        if (DayLayoutIsLong(appointment)) {
          // A long appointment turns up on each of its days but must be stacked once. The order of
          // first appearance decides which bar stays higher.
          if (std::find(longs.begin(), longs.end(), appointment) == longs.end()) longs.push_back(appointment);
          continue;
        }
        const COleDateTime& start = appointment->GetStart();
        const COleDateTime& finish = appointment->GetFinish();
        // Rows covered from the row of the start to the row holding the end's last minute.
        auto bottomOf = [&](int minutes) { return column.top + (minutes + scale - 1) / scale * row - 1; };
        // With 30-minute rows 20 high, 9:10 to 9:50 starts in row 18 and ends with row 19: top 359
        // and bottom 399 below the column's top. The - 1 lays the box over the line above its row,
        // and the 6 pixels at the right stay free.
        CRect box(column.left, column.top + DayLayoutMinutes(start) / scale * row - 1, column.right - 6, 0);
        if (start == finish)
          box.bottom = box.top + row;
        else if (IsSameDay(start, finish))
          box.bottom = bottomOf(DayLayoutMinutes(finish));
        else if (IsSameDay(date, start))
          box.bottom = bottomOf(1440);
        else {
          // The finish day of an appointment across midnight: the piece begins at the column's
          // top, with the same - 1.
          box.top = column.top - 1;
          box.bottom = bottomOf(DayLayoutMinutes(finish));
        }
        appointment->SetRectDraw(box, date);
        day.push_back(appointment);
      }
      // A box that is alone in its list on that day keeps the full width.
      if (day.size() > 1) LayOutTimedDay(day, date, column);
    }
  }
  LayOutLong(longs);
  for (int i = 0; i < days; i++)
    m_view.CheckVisibleAppointments(m_view.m_dateStart + COleDateTimeSpan(i, 0, 0, 0), m_view.m_rectView, FALSE);
  m_view.CheckUpDownIcons(FALSE);
  m_view.m_updateToolTips = TRUE;
}

// Splits overlapping boxes into side-by-side columns. 9 to 11, 10 to 12 and 11 to 13 give two: the
// second overlaps the first and moves on, the third overlaps neither and stays. Comparing with the
// latest pivot alone relies on the boxes coming in order of their start.
void CKitPlannerDayAppointments::LayOutTimedDay(const List& day, const COleDateTime& date, const CRect& column) {
  auto overlaps = [&date](CKitAppointment* a, CKitAppointment* b) {
    CRect both;
    // IntersectRect leaves out right and bottom edges, so a box that ends where the next begins
    // does not overlap it.
    return both.IntersectRect(&a->GetRectDraw(date), &b->GetRectDraw(date)) != FALSE;
  };
  // Each walk keeps a pivot; what overlaps it moves on to the next column.
  std::vector<List> columns(1, day);
  // The first box of a column is always kept, so what moves on shrinks and the loop ends. Columns
  // are reached by index because push_back may move the vector's contents.
  for (size_t c = 0; c < columns.size(); c++) {
    List kept, moved;
    CKitAppointment* pivot = nullptr;
    for (CKitAppointment* appointment : columns[c]) {
      if (pivot != nullptr && overlaps(appointment, pivot)) {
        moved.push_back(appointment);
      } else {
        kept.push_back(appointment);
        pivot = appointment;
      }
    }
    columns[c] = kept;
    if (moved.empty()) break;
    columns.push_back(moved);
  }
  const int count = (int)columns.size();
  if (count < 2) return;
  const int width = column.Width() / count;
  const int gap = m_view.IsShadowEnabled() ? 3 : 0;
  for (int c = 0; c < count; c++) {
    for (CKitAppointment* appointment : columns[(size_t)c]) {
      CRect box = appointment->GetRectDraw(date);
      // Just the left side is set here; the right side still reaches the column's edge, which the
      // overlap test in the next loop needs.
      box.left = column.left + c * width;
      appointment->SetRectDraw(box, date);
    }
  }
  for (int c = 0; c < count; c++) {
    for (CKitAppointment* appointment : columns[(size_t)c]) {
      CRect box = appointment->GetRectDraw(date);
      // A box widens to the first later column that holds something it overlaps. At a width of
      // 100, a box in column 0 that meets only column 2 ends at 200, or at 197 when shadows need
      // their gap. Without such a column it keeps its right edge.
      for (int later = c + 1; later < count; later++) {
        const List& other = columns[(size_t)later];
        if (std::any_of(other.begin(), other.end(), [&](CKitAppointment* b) { return overlaps(appointment, b); })) {
          box.right = column.left + later * width - gap;
          appointment->SetRectDraw(box, date);
          break;
        }
      }
    }
  }
}

// All bars start in the same row under the header, and the second loop then stacks those that
// collide.
void CKitPlannerDayAppointments::LayOutLong(const List& longs) {
  const int row = m_view.m_captionHeight;
  const int top = m_view.m_headerHeight + 1;
  const int days = m_view.GetViewDuration();
  for (CKitAppointment* appointment : longs) {
    for (int i = 0; i < days; i++) {
      const COleDateTime date = m_view.m_dateStart + COleDateTimeSpan(i, 0, 0, 0);
      if (!IsAppointmentOnDate(appointment, date)) continue;
      const CRect& day = m_view.m_dayRects[i];
      appointment->SetRectDraw(CRect(day.left, top, day.right, top + row), date);
    }
  }
  // A bar that meets an earlier one moves below it, and the search starts again.
  for (size_t k = 1; k < longs.size(); k++) {
    CKitAppointment* appointment = longs[k];
    CRect single;
    // own refers to the stored rectangle when there are pieces, so the moves below take effect at
    // once and later bars see them.
    CRect& own = DayLayoutFirstRect(appointment, single);
    for (size_t j = 0; j < k; j++) {
      CRect otherSingle;
      const CRect other = DayLayoutFirstRect(longs[j], otherSingle);
      CRect both;
      if (!both.IntersectRect(&own, &other)) continue;
      // Bars end up 2 pixels apart: with a row of 20 their tops differ by 22. A colliding bar can
      // only move down, so the repeated search ends.
      own.top = other.top + row + 2;
      own.bottom = other.bottom + row + 2;
      // The unsigned value wraps, and the loop's j++ brings it to 0.
      j = (size_t)-1;  // compare with every earlier bar again
    }
    if (appointment->GetDrawMap().GetCount() == 0) appointment->SetRectDraw(own, COleDateTime());
  }
}

// A null date tests all appointments. rect is the grid, and long ones are tested against the band
// of the all-day height right above it.
void CKitPlannerDayAppointments::CheckVisible(const COleDateTime& date, const CRect& rect, BOOL fullyVisible) {
  const BOOL nullDate = IsNullPlannerDate(date);
  const CRect band(rect.left, rect.top - m_view.m_allDayHeight, rect.right, rect.top);
  for (const List& list : LayoutLists()) {
    for (CKitAppointment* appointment : list) {
      if (!nullDate && !IsAppointmentOnDate(appointment, date)) continue;
      const CRect& area = DayLayoutIsLong(appointment) ? band : rect;
      const CRect& piece = appointment->GetRectDraw(date);
      CRect shown;
      shown.IntersectRect(&piece, &area);
      // Full visibility needs the whole height and a bottom above the area's. Otherwise more than
      // one pixel must show, because a box starts a pixel above its row and would touch the grid
      // from the row just below it.
      const BOOL visible =
          fullyVisible ? shown.Height() == piece.Height() && shown.bottom < area.bottom : shown.Height() > 1;
      appointment->SetVisibleDraw(visible, date);
    }
  }
}

// TRUE when nothing has to be scrolled, else the result of the scrolling; FALSE also when there is
// no rectangle or the offset would not change. Long appointments lie outside the scrolled grid.
BOOL CKitPlannerDayAppointments::EnsureVisible(CKitAppointment* appointment, BOOL partial) {
  if (appointment == nullptr) return FALSE;
  if (DayLayoutIsLong(appointment)) return TRUE;
  const CKitAppointmentDSExMap& map = appointment->GetDrawMap();
  CRect box;
  BOOL visible;
  if (map.GetCount() > 0) {
    box = map.GetInterval(0).drawStruct->m_rect;
    visible = map.GetInterval(0).drawStruct->m_visible;
    // For partial visibility, one visible piece of several is enough.
    if (partial && !visible) {
      for (int i = 1; i < map.GetCount(); i++)
        if (map.GetInterval(i).drawStruct->m_visible) return TRUE;
    }
  } else {
    box = appointment->GetRectDraw(COleDateTime());
    visible = appointment->IsVisibleDraw(COleDateTime());
  }
  if (box.IsRectEmpty() || m_view.m_dayRects.IsEmpty()) return FALSE;
  // Takes back the pixel the layout put above the row, so that the divisions by the row height
  // come out even.
  box.OffsetRect(0, 1);
  const CRect& grid = m_view.m_dayRects[0];
  if (visible && (partial || (box.top >= grid.top && box.bottom <= grid.bottom))) return TRUE;
  const int row = std::max(1, m_view.m_captionHeight);
  int rows;
  // A box above the grid or taller than it is aligned by its top, others by their bottom. A bottom
  // 500 below the grid's top, with rows of 20 and a page of 20 rows, scrolls by 25 - 20 = 5.
  if (box.top < grid.top || box.Height() > grid.Height())
    rows = (box.top - grid.top) / row;
  else
    rows = (box.bottom - grid.top) / row - m_view.m_scrollPage;
  const int total = 1440 / m_view.GetTimeScaleMinutesPerRow();
  // 30-minute rows make 48 in all, so a page of 20 allows offsets from 0 to 28. The outer max
  // gives 0 when the page is longer than the day.
  const int offset = std::max(0, std::min(m_view.m_scrollOffset + rows, total - m_view.m_scrollPage));
  if (offset == m_view.m_scrollOffset) return FALSE;
  m_view.m_scrollOffset = offset;
  // The qualified name calls the base class's handler directly and passes over any override.
  return m_view.CKitPlannerView::OnVScroll(SB_THUMBPOSITION, (UINT)offset);
}

// Paints the timed appointments when rect meets the grid, else the long ones. The result tells
// which timed ones are out of sight: bit 1 for above, bit 2 for below.
BYTE CKitPlannerDayAppointments::Draw(CDC* dc, const CRect& rect, const COleDateTime& date) {
  const CArray<CKitAppointment*, CKitAppointment*>& query = m_view.GetQueryAppointments();
  const CArray<CKitAppointment*, CKitAppointment*>& copies = m_view.m_dragAppointments;
  if (query.IsEmpty() && copies.IsEmpty()) return 0;
  const BOOL nullDate = IsNullPlannerDate(date);
  const DROPEFFECT effect = m_view.GetDragEffect();
  const BOOL dragging = m_view.IsDragDrop() && effect != DROPEFFECT_NONE;
  CRect inGrid;
  const BOOL grid = inGrid.IntersectRect(&rect, &m_view.m_rectView);
  BYTE result = 0;
  List selected;
  auto pass = [&](CKitAppointment* appointment, BOOL fromQuery) {
    if (appointment == nullptr || (!nullDate && !IsAppointmentOnDate(appointment, date))) return;
    const BOOL isLong = DayLayoutIsLong(appointment);
    if (grid ? isLong : !isLong) return;
    // Selected ones wait for the second pass. During a drag the selected originals are not among
    // them, as the copies take their place.
    if (appointment->IsSelected() && (!fromQuery || !dragging)) selected.push_back(appointment);
    if (nullDate || appointment->IsVisibleDraw(date)) {
      if (!appointment->IsSelected()) {
        // While copying, or with the drag still at its origin, the original is drawn as if
        // unselected and then marked again. In a move elsewhere it is not drawn at all.
        appointment->OnDraw(dc, &m_view, date);
      } else if (dragging && fromQuery && ((effect & DROPEFFECT_COPY) || m_view.IsDragAtOrigin())) {
        appointment->SetSelected(FALSE);
        appointment->OnDraw(dc, &m_view, date);
        appointment->SetSelected(TRUE);
      }
    } else if (!isLong) {
      const CRect& piece = appointment->GetRectDraw(date);
      result |= (rect.IsRectNull() || piece.bottom <= rect.top) ? 1 : 2;
    }
  };
  for (int i = 0; i < (int)query.GetSize(); i++) pass(query[i], TRUE);
  if (m_view.IsDragDrop())
    for (int i = 0; i < (int)copies.GetSize(); i++) pass(copies[i], FALSE);
  // The selected ones lie on top of the others.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    // Walking backwards leaves the first selected appointment on top.
    CKitAppointment* appointment = *it;
    if (!nullDate) {
      if (DayLayoutIsLong(appointment)) {
        if (!appointment->IsVisibleDraw(date)) continue;
      } else {
        CRect grown = appointment->GetRectDraw(date);
        // The selection bars reach 5 pixels beyond the box, so a box just outside rect may still
        // have a bar to paint in it. That is why rectangles are tested here and not the visible
        // flag.
        grown.InflateRect(0, 5);
        CRect both;
        if (!appointment->IsSelected() || !both.IntersectRect(&grown, &rect)) continue;
      }
    }
    appointment->OnDraw(dc, &m_view, date);
  }
  return result;
}
