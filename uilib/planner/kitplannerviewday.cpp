/*
 * Shows one or more consecutive days as columns of equal time rows, with a time bar on the left,
 * day captions on top and a band for all-day and multi-day appointments between the captions and
 * the grid. A layout pass splits the control's client area into these parts and sets the row
 * height, and scrolling, hit tests and point-to-date conversion all calculate with the results.
 * Mouse and keyboard input becomes a pair of dates that SetSelection widens to whole rows; the
 * pair may run backwards, its start being the anchor. Changing the shown range requires a new
 * query and then a new layout. Arranging and drawing the appointments, and painting the grid, are
 * delegated to short-lived helper objects built on the view. A one-minute timer keeps the
 * present-time marker current while the present time lies in the range.
 */
#include "uilib/planner/kitplannerviewday.h"

#include <algorithm>

#include "platform/win/winuser.h"
#include "platform/core/file.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdayappointments.h"
#include "uilib/planner/kitplannerdaypainter.h"
#include "uilib/planner/kitplannermanagerctrl.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewDay, CKitPlannerView)

namespace {

// Added to midnight this gives 23:59:59, so a range or selection ends inside its last day. Second
// 59 also marks the closing end of a row throughout this view.
const COleDateTimeSpan kDayViewLastSecond(0, 23, 59, 59);

COleDateTimeSpan DayViewDays(int days) { return COleDateTimeSpan(days, 0, 0, 0); }

// The day at the hour, minute and second, any of them allowed beyond its usual range.
COleDateTime DayViewTime(const COleDateTime& day, int hour, int minute, int second) {
  // The span carries values outside the usual range into the next unit: hour 23 with minute 60 -
  // 30 gives 23:30, and hour 17 with minute 60 gives 18:00. The key handling and SetSelection
  // count on this.
  return PlannerDateOnly(day) + COleDateTimeSpan(0, hour, minute, second);
}

COleDateTimeSpan DayViewTimeOfDay(const COleDateTime& time) { return time - PlannerDateOnly(time); }

BOOL DayViewIsLong(const CKitAppointment* appointment) { return appointment->IsAllDay() || appointment->IsMultiDay(); }

}  // namespace

// ---- Construction ---------------------------------------------------------------------------------------

CKitPlannerViewDay::CKitPlannerViewDay() { m_dateEnd = m_dateStart + kDayViewLastSecond; }

// No painting is asked for here: with TRUE the stop would go on to OnTimer and draw from a view
// that is being destroyed.
CKitPlannerViewDay::~CKitPlannerViewDay() { StopTimeLineTimer(FALSE); }

// ---- Settings of the control ------------------------------------------------------------------------------

int CKitPlannerViewDay::GetTimeScale() const {
  // Without a control the view counts in rows of 60 minutes, so the row arithmetic has a valid
  // divisor before activation.
  return m_planner != nullptr ? m_planner->GetTimeScale() : PlannerTimeScale60;
}

namespace {
// Working hours are kept as hours.minutes: 9.3 is 9:30.
int DayViewHourOf(double value) { return (int)value; }
// The small addition makes up for binary fractions before the cast cuts off the rest: 8.2 is
// stored slightly below 8.2, so its minutes come out as 19.99... and would become 19 instead of
// 20.
int DayViewMinuteOf(double value) { return (int)((value - (int)value) * 100 + 0.05); }
}  // namespace

// Until a control is attached the working day runs from 9:00 to 18:00; the three methods below use
// the same fallback values.
int CKitPlannerViewDay::GetFirstWorkingHour() const {
  return DayViewHourOf(m_planner != nullptr ? m_planner->GetFirstWorkingHour() : 9.0);
}
int CKitPlannerViewDay::GetFirstWorkingMinute() const {
  return DayViewMinuteOf(m_planner != nullptr ? m_planner->GetFirstWorkingHour() : 9.0);
}
int CKitPlannerViewDay::GetLastWorkingHour() const {
  return DayViewHourOf(m_planner != nullptr ? m_planner->GetLastWorkingHour() : 18.0);
}
int CKitPlannerViewDay::GetLastWorkingMinute() const {
  return DayViewMinuteOf(m_planner != nullptr ? m_planner->GetLastWorkingHour() : 18.0);
}

// One row is the smallest span here, in place of the base's whole day, so it follows the control's
// time scale.
COleDateTimeSpan CKitPlannerViewDay::GetMinimumSpan() const {
  return COleDateTimeSpan(0, 0, GetTimeScaleMinutesPerRow(), 0);
}

COleDateTime CKitPlannerViewDay::GetNextDate() const { return m_dateStart + DayViewDays(1); }
COleDateTime CKitPlannerViewDay::GetPrevDate() const { return m_dateStart - DayViewDays(1); }

// Rounds the start of work down to the row that contains it: 9:20 gives 9:00 with 30-minute rows
// and 9:20 with 20-minute rows.
COleDateTime CKitPlannerViewDay::FirstWorkingRow(const COleDateTime& day) const {
  const int scale = GetTimeScaleMinutesPerRow();
  return DayViewTime(day, GetFirstWorkingHour(), scale * (GetFirstWorkingMinute() / scale), 0);
}

// ---- Range --------------------------------------------------------------------------------------------------

COleDateTime CKitPlannerViewDay::CalculateDateStart(const COleDateTime& /*date*/) const {
  // The argument is ignored; m_date decides. A date outside the range moves the start by a single
  // day towards it, however far away it is, so the caller sets m_date first.
  if (m_date < m_dateStart) return m_dateStart - DayViewDays(1);
  if (m_date > m_dateEnd) return m_dateStart + DayViewDays(1);
  return m_dateStart;
}

void CKitPlannerViewDay::SetDate(const COleDateTime& date) {
  // Whole days between the ends, one less than the number of columns: a three-day range spans 2
  // days 23:59:59 and gives 2. It has to be read before m_dateStart changes, and it keeps the
  // number of days when the view moves to another date.
  const int shown = (m_dateEnd - m_dateStart).GetDays();
  m_dateStart = PlannerDateOnly(date);
  m_dateEnd = m_dateStart + DayViewDays(shown) + kDayViewLastSecond;
  CKitPlannerView::SetDate(m_dateStart);
}

void CKitPlannerViewDay::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  // Both ends are stored first because SetDate takes the number of days from them. It then moves
  // the start to midnight and the end to the last second of its day.
  m_dateStart = start;
  m_dateEnd = end;
  SetDate(start);
}

// Moves the dates alone. The caller still has to query the appointments and lay the view out, as
// OnKeyDown does.
void CKitPlannerViewDay::ShiftRangeToDate() {
  // Taken before the start moves, so that the old length is carried over to the new range.
  const int days = GetViewDuration();
  m_dateStart = CalculateDateStart(m_date);
  m_dateEnd = m_dateStart + DayViewDays(days - 1) + kDayViewLastSecond;
}

void CKitPlannerViewDay::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd d MMMM");
  formats.Add("dddd d MMM");
  formats.Add("ddd d MMM");
  formats.Add("d.M");
}

// ---- Selection -------------------------------------------------------------------------------------------------

BOOL CKitPlannerViewDay::IsDateInSelection(const COleDateTime& date) const {
  // A selection dragged upwards or to the left has its start after its end, so the two are put in
  // order before comparing.
  const COleDateTime& low = m_selectionStart < m_selectionEnd ? m_selectionStart : m_selectionEnd;
  const COleDateTime& high = m_selectionStart < m_selectionEnd ? m_selectionEnd : m_selectionStart;
  // Dates are floating-point days, and a row time reached by adding spans can differ from the
  // stored one in its last bits. Comparing hour, minute and second still recognises the first
  // selected row.
  if (IsSameDay(low, date) && IsSameDay(high, date) && low.GetHour() == date.GetHour() &&
      low.GetMinute() == date.GetMinute() && low.GetSecond() == date.GetSecond())
    return TRUE;
  return CKitPlannerView::IsDateInSelection(date);
}

void CKitPlannerViewDay::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  // An inactive view ignores selections, which is why SelectFirstWorkingRow runs the base's
  // activation before it selects.
  if (!m_active) return;
  const int scale = GetTimeScaleMinutesPerRow();
  COleDateTime s = start, e = end;
  // Each end to its row: the last second of the row for an end at a row's last second, else
  // the row's first second.
  auto snap = [scale](const COleDateTime& t) {
    // With 30-minute rows 9:10:59 becomes 9:29:59, while 9:40:00 becomes 9:30:00. Ends that are
    // already on row limits come back unchanged, so a stored selection can be passed in again.
    if (t.GetSecond() == 59) return DayViewTime(t, t.GetHour(), scale * (t.GetMinute() / scale + 1) - 1, 59);
    return DayViewTime(t, t.GetHour(), scale * (t.GetMinute() / scale), 0);
  };
  // Equal ends skip the snapping and are widened below into a single row: 9:00 twice becomes
  // 9:00:00 to 9:29:59 with 30-minute rows.
  const BOOL same = s == e;
  if (!same) {
    s = snap(s);
    e = snap(e);
  }
  // The selection covers whole rows, the row of each end included.
  if (s <= e) {
    // With 30-minute rows 9:00 to 10:00 becomes 9:00:00 to 10:29:59. The backward branch mirrors
    // this: 10:00 to 9:00 becomes 10:29:59 down to 9:00:00, so the anchor's row stays covered and
    // the direction is kept.
    const int minute = same ? s.GetMinute() : e.GetMinute();
    if (s.GetSecond() == 59) s = DayViewTime(s, s.GetHour(), s.GetMinute() - scale + 1, 0);
    if (e.GetSecond() == 0) e = DayViewTime(e, e.GetHour(), minute + scale - 1, 59);
  } else {
    if (e.GetSecond() == 59) e = DayViewTime(e, e.GetHour(), e.GetMinute() - scale + 1, 0);
    if (s.GetSecond() == 0) s = DayViewTime(s, s.GetHour(), s.GetMinute() + scale - 1, 59);
  }
  const int days = GetViewDuration();
  // AdjustRects gives the array its size. During a layout this method can run before that, with
  // the size of the previous range, and the marks are then left for AdjustRects to set.
  if ((int)m_daySelected.GetSize() == days) {
    const COleDateTime& low = s < e ? s : e;
    const COleDateTime& high = s < e ? e : s;
    for (int i = 0; i < days; i++) {
      const COleDateTime day = m_dateStart + DayViewDays(i);
      // A day counts as selected when the selection reaches from its first to its last second; a
      // part of the day leaves it unmarked.
      m_daySelected[i] = low <= day && day + kDayViewLastSecond <= high;
    }
  }
  CKitPlannerView::SetSelection(s, e, redraw);
}

// ---- Layout ---------------------------------------------------------------------------------------------------

void CKitPlannerViewDay::CalculateLayout(CDC* /*dc*/, const CRect& client) {
  // The timer follows the range at each layout. FALSE keeps it from painting, since the rectangles
  // are still being worked out here.
  if (IsCurrentTimeInView())
    StartTimeLineTimer(FALSE);
  else
    StopTimeLineTimer(FALSE);
  const int rows = 1440 / GetTimeScaleMinutesPerRow();
  // On entry m_captionHeight is the smallest row height allowed, and on return it holds the grid's
  // actual row height. It must be set afresh before each layout, or rows could grow but not shrink
  // again.
  const int fontRow = m_captionHeight;
  int row = fontRow;

  m_rectTimeBar = client;
  // The time bar is three rows wide when an hour is split into several rows, whose labels carry a
  // second small text, and two rows wide with hourly rows.
  m_rectTimeBar.right = client.left + (rows != 24 ? 3 : 2) * row + 5;
  m_rectView.left = m_rectTimeBar.right;

  // The band holds as many bars as the busiest shown day has long appointments.
  int bandRows = std::max(1, CKitPlannerDayAppointments(*this).CountLongAppointmentRows());

  // The height is shared among the bars of the band, the captions and the rows. A height of 1100
  // with one bar and 48 rows gives 1100 / 50 = 22, which is used if it exceeds the font's row.
  const int fill = client.Height() / (bandRows + 1 + rows);
  if (fill > row) row = fill;
  m_headerHeight = row;
  // Assumes m_rectView covers the whole client area on entry. Its top moves down here past the
  // captions and further below past the band, leaving the grid alone.
  m_rectView.top += row;
  m_allDayHeight = bandRows * (row + 2);
  // The row is worked out again from what the captions and band leave. In the example above, 1078
  // - 24 = 1054 pixels give rows of 21; all 48 fit in 1008 pixels, and the band grows to 70.
  const int grid = (m_rectView.Height() - m_allDayHeight) / rows;
  if (grid > fontRow) row = grid;
  const int rest = m_rectView.Height() - m_allDayHeight;
  // The captions and bars already need more than the height there is, so the band takes all of it
  // and the grid is left without height.
  if (rest < 0) {
    m_allDayHeight = m_rectView.Height();
  } else if (rest / row >= rows) {
    // Every row is shown; the band takes the pixels left over.
    m_allDayHeight = m_rectView.Height() - rows * row;
  } else {
    // A whole number of rows is shown.
    m_allDayHeight += rest - rest / row * row;
  }
  m_rectView.top += m_allDayHeight;
  m_captionHeight = row;

  AdjustScrollSizes();
  // Snaps the stored selection to the current rows: after a change from 30 to 60 minutes, 9:00:00
  // to 9:29:59 becomes 9:00:00 to 9:59:59. The redraw is left to the layout's caller.
  SetSelection(m_selectionStart, m_selectionEnd, FALSE);
}

void CKitPlannerViewDay::AdjustRects() {
  const int days = GetViewDuration();
  // The rounded width seldom fills the view exactly, so the last column runs to the right edge:
  // 100 pixels over 7 days give six columns of 14 and a last one of 16.
  const int width = RoundToInt((double)m_rectView.Width() / days);
  m_daySelected.RemoveAll();
  m_dayRects.SetSize(days);
  m_daySelected.SetSize(days);
  const COleDateTime& low = m_selectionStart < m_selectionEnd ? m_selectionStart : m_selectionEnd;
  const COleDateTime& high = m_selectionStart < m_selectionEnd ? m_selectionEnd : m_selectionStart;
  for (int i = 0; i < days; i++) {
    const int left = m_rectView.left + i * width;
    m_dayRects[i] = CRect(left, m_rectView.top, i == days - 1 ? m_rectView.right : left + width, m_rectView.bottom);
    // A whole-day selection stays marked across layouts (scrolling, resizing).
    const COleDateTime day = m_dateStart + DayViewDays(i);
    m_daySelected[i] = low <= day && day + kDayViewLastSecond <= high;
  }
}

void CKitPlannerViewDay::AdjustScrollSizes() {
  const int rows = 1440 / GetTimeScaleMinutesPerRow();
  m_scrollPage = m_captionHeight > 0 ? m_rectView.Height() / m_captionHeight : 0;
  m_scrollMax = rows - 1;
  // The highest offset leaves a full page in view: 48 rows with 25 visible allow 0 to 23. When the
  // window grows the offset is pulled back, and it is 0 once the whole day fits. The row height
  // must be known by now.
  m_scrollOffset = std::max(0, std::min(m_scrollOffset, rows - m_scrollPage));
  CKitPlannerView::AdjustScrollSizes();
}

void CKitPlannerViewDay::AdjustAppointments() { CKitPlannerDayAppointments(*this).Adjust(); }

void CKitPlannerViewDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible) {
  CKitPlannerDayAppointments(*this).CheckVisible(date, rect, fullyVisible);
}

BOOL CKitPlannerViewDay::EnsureVisible(CKitAppointment* appointment, BOOL partial) {
  return CKitPlannerDayAppointments(*this).EnsureVisible(appointment, partial);
}

void CKitPlannerViewDay::AddUpDownIcon(int flags, const CRect& /*dayRect*/) {
  if (m_planner == nullptr) return;
  const CSize size = m_planner->GetUpDownIconSize();
  // The icons sit in the time bar and serve all days together, so a second day with hidden
  // appointments adds none. HitTestArea expects at most one rectangle in each list.
  if ((flags & 1) && m_upIconRects.IsEmpty()) {
    const int top = m_rectTimeBar.top + m_headerHeight + m_allDayHeight + 1;
    m_upIconRects.Add(CRect(m_rectTimeBar.right - size.cx, top, m_rectTimeBar.right, top + size.cy));
  }
  if ((flags & 2) && m_downIconRects.IsEmpty())
    m_downIconRects.Add(CRect(m_rectTimeBar.right - size.cx, m_rectTimeBar.bottom - size.cy - 1, m_rectTimeBar.right,
                              m_rectTimeBar.bottom - 1));
}

BOOL CKitPlannerViewDay::OnVScroll(UINT code, UINT pos) {
  const int rows = 1440 / GetTimeScaleMinutesPerRow();
  int offset = m_scrollOffset;
  switch (code) {
    case SB_LINEUP: offset--; break;
    case SB_LINEDOWN: offset++; break;
    case SB_PAGEUP: offset -= m_scrollPage; break;
    case SB_PAGEDOWN: offset += m_scrollPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = (int)pos; break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = m_scrollMax; break;
    default: return FALSE;
  }
  // Brings each request into the valid range, so SB_BOTTOM may ask for the last row and a page
  // step may overshoot.
  offset = std::max(0, std::min(offset, rows - m_scrollPage));
  // FALSE means that nothing moved and no new layout took place. OnKeyDown compares the offset
  // before and after to find out the same.
  if (offset == m_scrollOffset) return FALSE;
  m_scrollOffset = offset;
  return CKitPlannerView::OnVScroll(code, pos);
}

DROPEFFECT CKitPlannerViewDay::OnDragScroll(DWORD /*keyState*/, const CPoint& /*point*/) { return DROPEFFECT_SCROLL; }

DROPEFFECT CKitPlannerViewDay::OnDragOver(COleDataObject* dataObject, DWORD keyState, const CPoint& point) {
  const DROPEFFECT effect = GetDropEffect(keyState, point);
  // The old effect, origin state and area are read before the capture fields change; the choice of
  // what to lay out again at the end depends on the comparison.
  const BOOL effectChanged = effect != GetDragEffect();
  const BOOL wasAtOrigin = IsDragAtOrigin();
  const int previousArea = m_captureCurrentArea;
  m_dragUpdated = 0;
  BOOL dateChanged = FALSE, areaChanged = FALSE;
  if (effect != DROPEFFECT_NONE) {
    const COleDateTime date = GetDateFromPoint(point);
    if (!IsNullPlannerDate(date) && date != m_captureCurrent) {
      m_captureCurrent = date;
      dateChanged = TRUE;
    }
    int area = HitTestArea(point);
    // From the band up onto the captions still counts as the band.
    if (area == PlannerHitHeader && previousArea == PlannerHitAllDay) area = PlannerHitAllDay;
    areaChanged = area != previousArea;
    m_captureCurrentArea = area;
  }
  // The pointer is still on the same row and area with the same effect, so the copies already
  // shown stay valid and the data is not read again.
  if (!effectChanged && !dateChanged && !areaChanged) {
    m_dragUpdated = wasAtOrigin != IsDragAtOrigin() ? 1 : 0;
    return effect;
  }
  // Drops the previous copies and makes sure that m_dragStorage exists, which the Add calls below
  // rely on.
  EmptyDragAppointments();
  if (effect == DROPEFFECT_NONE) {
    // Leaving the band calls for a full layout because the band's height depends on its bars, and
    // the grid's height depends on the band. Elsewhere moving the copies is enough.
    m_dragUpdated = GetDragEffect() != DROPEFFECT_NONE && previousArea == PlannerHitAllDay ? 2 : 1;
    return DROPEFFECT_NONE;
  }
  const UINT format = KitPlannerClipboardFormat();
  if (dataObject == nullptr || format == 0 || !dataObject->IsDataAvailable((CLIPFORMAT)format)) return DROPEFFECT_NONE;
  CArray<CKitAppointment*, CKitAppointment*> read;
  if (CFile* file = dataObject->GetFileData((CLIPFORMAT)format)) {
    // During the control's own drag the appointments are read with a default date and then shifted
    // by MoveAppointments. Data from elsewhere gets the date under the pointer instead.
    ReadAppointmentsFromFile(file, read, m_planner != nullptr ? m_planner->GetType() : PlannerTypeDay,
                             IsDragDrop() ? COleDateTime() : m_captureCurrent);
    // GetFileData hands over a file object that the caller owns.
    delete file;
  }
  if (read.IsEmpty()) return DROPEFFECT_NONE;
  if (IsDragDrop()) {
    // The distance is passed as a positive span with the direction beside it. It is measured from
    // the drag's origin, not from the previous position, because the copies are read anew for each
    // move.
    const BOOL forward = m_captureCurrent >= m_captureStart;
    MoveAppointments(read, forward ? m_captureCurrent - m_captureStart : m_captureStart - m_captureCurrent, forward);
  }
  const BOOL onBand = m_captureCurrentArea == PlannerHitAllDay;
  for (int i = 0; i < (int)read.GetSize(); i++) {
    CKitAppointment* appointment = read[i];
    appointment->SetSelected(TRUE);
    // An appointment that changes between band and grid changes its kind and gives up its old
    // interval: a timed one becomes all-day on the pointed day, and a long one becomes timed at
    // the pointed row. One that stays on its side keeps its length.
    if (onBand && !DayViewIsLong(appointment)) {
      appointment->SetAllDay(TRUE);
      appointment->SetInterval(m_captureCurrent, m_captureCurrent);
    } else if (!onBand && DayViewIsLong(appointment)) {
      appointment->SetAllDay(FALSE);
      appointment->SetInterval(m_captureCurrent, m_captureCurrent);
    }
    m_dragStorage->Add(appointment);
  }
  // The storage holds all the copies; the query picks those that fall in the shown range for
  // display.
  m_dragStorage->Query(m_dragAppointments, m_dateStart, m_dateEnd);
  if (areaChanged && (onBand || previousArea == PlannerHitAllDay))
    m_dragUpdated = 2;
  else if ((effectChanged && m_captureStartArea == PlannerHitAllDay && onBand) ||
           (GetDragEffect() == DROPEFFECT_NONE && onBand) || (dateChanged && onBand))
    m_dragUpdated = 2;
  else
    m_dragUpdated = 1;
  return effect;
}

// ---- Hit tests and points -----------------------------------------------------------------------------------------

int CKitPlannerViewDay::HitTestArea(const CPoint& point) const {
  if (m_rectTimeBar.PtInRect(point)) {
    // The corner beside the captions and the band belongs to no area. The icons are tested next
    // because they lie inside the time bar and would otherwise be reported as part of it.
    if (point.y <= m_rectTimeBar.top + m_headerHeight + m_allDayHeight) return PlannerHitNowhere;
    if (m_upIconRects.GetSize() == 1 && m_upIconRects[0].PtInRect(point)) return PlannerHitUpIcon;
    if (m_downIconRects.GetSize() == 1 && m_downIconRects[0].PtInRect(point)) return PlannerHitDownIcon;
    return PlannerHitTimeBar;
  }
  if (point.x < m_rectView.left || point.x > m_rectView.right) return PlannerHitNowhere;
  // The captions and the band are measured from y 0 of the client area, since m_rectView covers
  // just the grid once the layout is done.
  if (point.y >= 0 && point.y < m_headerHeight) return PlannerHitHeader;
  if (point.y >= m_headerHeight && point.y < m_headerHeight + m_allDayHeight) return PlannerHitAllDay;
  return m_rectView.PtInRect(point) ? PlannerHitClient : PlannerHitNowhere;
}

int CKitPlannerViewDay::HitTest(const CPoint& point) {
  const int area = HitTestArea(point);
  if (area == PlannerHitClient || area == PlannerHitAllDay) {
    // An appointment takes precedence over the area beneath it. The captions and the time bar hold
    // none, so the search is skipped there.
    const int hit = HitTestAppointment(point);
    if (hit != PlannerHitNowhere) return hit;
  }
  return area;
}

CRect CKitPlannerViewDay::GetAppointmentsRect() const {
  CRect rect = m_rectView;
  rect.left = m_rectTimeBar.left;
  return rect;
}

COleDateTime CKitPlannerViewDay::GetDateFromPoint(const CPoint& point) const {
  const int left = !m_rectTimeBar.IsRectEmpty() ? m_rectTimeBar.right : m_rectView.left;
  const int days = GetViewDuration();
  COleDateTime day = m_date;
  if (days > 1) {
    // A control narrower than half a pixel a day has columns of no width: its points belong to
    // the first day.
    const int width = RoundToInt((double)(m_rectView.right - left) / days);
    // Points beyond the left or right edge count as the first or last day, so a drag that leaves
    // the grid still yields a date in the range.
    const int index = width > 0 ? std::max(0, std::min((point.x - left) / width, days - 1)) : 0;
    day = m_dateStart + DayViewDays(index);
  }
  day = PlannerDateOnly(day);
  COleDateTime result;
  // Above an unscrolled grid the result is midnight. Once the grid is scrolled, such a point still
  // gets a time from the offset, so callers that want the day strip the time.
  if (point.y <= m_rectView.top && m_scrollOffset == 0) {
    result = day;
  } else {
    // Counts rows from midnight: with rows of 21 pixels, offset 16 and a point 50 pixels below the
    // grid's top, (336 + 50) / 21 gives row 18, which is 9:00 at 30 minutes a row.
    const int row =
        m_captionHeight > 0 ? (m_scrollOffset * m_captionHeight + point.y - m_rectView.top) / m_captionHeight : 0;
    result = day + COleDateTimeSpan(0, 0, row * GetTimeScaleMinutesPerRow(), 0);
  }
  // A point in the time bar lies under no column, so its time is joined to the view's current date
  // rather than to the first day.
  if (!m_rectTimeBar.IsRectEmpty() && m_rectTimeBar.PtInRect(point))
    result = PlannerDateOnly(m_date) + DayViewTimeOfDay(result);
  return result;
}

// ---- Input -----------------------------------------------------------------------------------------------------

BOOL CKitPlannerViewDay::OnLButtonDown(UINT flags, const CPoint& point) {
  const int hit = HitTest(point);
  // A press on an appointment in the band has an appointment's hit code and goes to the base, like
  // a press in the grid. The rest handles the empty band and the captions.
  if (hit != PlannerHitHeader && hit != PlannerHitAllDay) return CKitPlannerView::OnLButtonDown(flags, point);
  BOOL cleared = FALSE;
  if (!GetSelectedAppointments().IsEmpty()) {
    // Cleared without a redraw, so that the new selection below repaints once. The paths that set
    // no selection redraw explicitly when something was cleared.
    ClearAppointmentSelection(FALSE);
    cleared = TRUE;
  }
  // The bands stand for whole days: the day alone counts, even with the grid scrolled.
  const COleDateTime day = PlannerDateOnly(GetDateFromPoint(point));
  CWnd* wnd = GetPlannerWindow();
  if (IsNullPlannerDate(day)) {
    if (cleared && wnd != nullptr) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
  }
  if (day != m_date || day != m_selectionStart || day != m_selectionEnd) {
    m_date = day;
    if (!(flags & MK_SHIFT)) {
      SetSelection(day, day + kDayViewLastSecond, TRUE);
    } else {
      // With Shift the start's day remains the anchor. Going back, the anchor is put at its last
      // second so that its day is covered whole: from Wednesday to Monday the selection runs from
      // Wednesday 23:59:59 to Monday 0:00:00.
      const COleDateTime anchor = PlannerDateOnly(m_selectionStart);
      if (m_selectionStart >= day)
        SetSelection(anchor + kDayViewLastSecond, day, TRUE);
      else
        SetSelection(anchor, day + kDayViewLastSecond, TRUE);
    }
  } else if (cleared && wnd != nullptr) {
    wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return TRUE;
}

BOOL CKitPlannerViewDay::OnMouseMove(UINT flags, const CPoint& point) {
  // Whole-day selection applies to a plain interval drag. Resizing an appointment and dragging
  // appointments stay with the base, as does movement over the grid.
  if (!IsCaptured() || IsDragDrop() || m_resize.GetAppointment() != nullptr)
    return CKitPlannerView::OnMouseMove(flags, point);
  const int area = HitTestArea(point);
  if (area != PlannerHitHeader && area != PlannerHitAllDay) return CKitPlannerView::OnMouseMove(flags, point);
  const COleDateTime day = PlannerDateOnly(GetDateFromPoint(point));
  // Acts when the day or area changes, so moving within one caption does not repaint. SetSelection
  // keeps the start's day, which lets the anchor be read from m_selectionStart on each move.
  if (!IsNullPlannerDate(day) && (day != m_captureCurrent || area != m_captureCurrentArea)) {
    m_captureCurrent = day;
    m_captureCurrentArea = area;
    const COleDateTime anchor = PlannerDateOnly(m_selectionStart);
    if (anchor >= day)
      SetSelection(anchor + kDayViewLastSecond, day, TRUE);
    else
      SetSelection(anchor, day + kDayViewLastSecond, TRUE);
  }
  return TRUE;
}

BOOL CKitPlannerViewDay::OnKeyDown(UINT key) {
  if (m_resize.GetAppointment() != nullptr) {
    // A key pressed during a resize ends it through the window's cancel-mode message, and the key
    // has no further effect.
    if (CWnd* wnd = GetPlannerWindow()) wnd->SendMessage(WM_CANCELMODE);
    return TRUE;
  }
  if (key != VK_PRIOR && key != VK_NEXT && key != VK_HOME && key != VK_END && key != VK_LEFT && key != VK_RIGHT &&
      key != VK_UP && key != VK_DOWN)
    return FALSE;
  const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
  const int scale = GetTimeScaleMinutesPerRow();
  const COleDateTimeSpan row(0, 0, scale, 0);
  const int days = GetViewDuration();
  // Turns a closing end into the start of its row, 9:29:59 into 9:00:00, so that adding rows or
  // days lands on row starts. SetSelection widens the ends again afterwards.
  auto rowStart = [scale](const COleDateTime& t) {
    return t.GetSecond() == 59 ? DayViewTime(t, t.GetHour(), t.GetMinute() - scale + 1, 0) : t;
  };
  // These are copies: the scrolling below lays the view out, which sets the stored selection
  // again, and the new ends must not be affected by that.
  COleDateTime s = rowStart(m_selectionStart);
  COleDateTime e = rowStart(m_selectionEnd);
  const COleDateTime lastRow = DayViewTime(m_date, 23, 60 - scale, 0);

  if (key == VK_PRIOR || key == VK_NEXT) {
    const int old = m_scrollOffset;
    OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
    // When there is nothing left to scroll, the selection jumps to the day's first or last row
    // instead of moving by a page.
    if (m_scrollOffset == old)
      e = key == VK_PRIOR ? PlannerDateOnly(m_date) : lastRow;
    else
      e += COleDateTimeSpan(0, 0, (key == VK_PRIOR ? -1 : 1) * m_scrollPage * scale, 0);
    if (!shift) s = e;
    SetSelection(s, e, TRUE);
    return TRUE;
  }

  if (key == VK_HOME || key == VK_END) {
    if (key == VK_HOME) {
      e = FirstWorkingRow(m_date);
    } else {
      int hour = GetLastWorkingHour();
      int minute = scale * (GetLastWorkingMinute() / scale);
      // The last working row is the one that ends at the closing time. With 30-minute rows 18:00
      // borrows an hour and gives 17:30, while 18:30 gives 18:00.
      if (minute < scale) {
        if (hour != 0) hour--;
        minute = 60;
      }
      e = DayViewTime(m_date, hour, minute - scale, 0);
    }
    if (!shift) s = e;
    const int eRow = (e.GetHour() * 60 + e.GetMinute()) / scale;
    // Scrolls if the target row is out of view: Home puts it at the top, End at the bottom. Row 35
    // with 25 visible rows gives offset 11, which shows rows 11 to 35.
    if (eRow < m_scrollOffset || eRow >= m_scrollOffset + m_scrollPage)
      OnVScroll(SB_THUMBPOSITION, (UINT)std::max(0, key == VK_HOME ? eRow : eRow + 1 - m_scrollPage));
    SetSelection(s, e, TRUE);
    return TRUE;
  }

  BOOL shifted = FALSE;
  if (key == VK_LEFT || key == VK_RIGHT) {
    const BOOL left = key == VK_LEFT;
    const COleDateTime& low = s < e ? s : e;
    const COleDateTime& high = s < e ? e : s;
    // With Shift the moving end decides whether the edge of the range is reached; without it, the
    // outer end in the direction of the key does. The test and the step are settled before s and e
    // change, because low and high refer to them.
    const COleDateTime& edgeEnd = shift ? e : (left ? low : high);
    const BOOL atEdge = left ? IsSameDay(edgeEnd, m_dateStart) : IsSameDay(edgeEnd, m_dateEnd);
    const COleDateTimeSpan step =
        atEdge ? (left ? m_dateStart - GetPrevDate() : GetNextDate() - m_dateStart) : DayViewDays(1);
    if (left) {
      // Inside the range Shift moves the end alone and so extends the selection. At the edge both
      // ends move, and the selection travels along with the range.
      if (!shift || atEdge) s -= step;
      e -= step;
    } else {
      if (!shift || atEdge) s += step;
      e += step;
    }
  } else {
    const COleDateTime moved = key == VK_UP ? e - row : e + row;
    BOOL rangeStep = FALSE;
    if (key == VK_UP) {
      // In a view of several days, stepping up from the very first row goes to the previous range
      // at the same time of day. In other cases the move stops at the first row of the current day
      // and does not enter the neighbouring column; Down mirrors this.
      if (moved < m_dateStart && days > 1) {
        e -= m_dateStart - GetPrevDate();
        rangeStep = TRUE;
      } else {
        e = moved < PlannerDateOnly(m_date) ? PlannerDateOnly(m_date) : moved;
      }
    } else if (moved > m_dateEnd && days > 1) {
      e += GetNextDate() - m_dateStart;
      rangeStep = TRUE;
    } else {
      e = moved > lastRow ? lastRow : moved;
    }
    // A step to another range collapses the selection to one row even with Shift held.
    if (!shift || rangeStep) s = e;
  }

  if (!IsSameDay(e, m_date)) {
    m_date = PlannerDateOnly(e);
    if (m_date < m_dateStart || m_date > m_dateEnd) {
      ShiftRangeToDate();
      shifted = TRUE;
    }
  }
  // No redraw yet when the range has moved, as the appointments still belong to the old one. The
  // query has to come before the layout that places its results.
  SetSelection(s, e, !shifted);
  if (shifted) {
    QueryAppointments();
    AdjustLayout(TRUE);
  } else if (m_scrollMax != 0) {
    const COleDateTimeSpan top = DayViewTimeOfDay(GetDateFromPoint(m_rectView.TopLeft()));
    // The bottom edge belongs to the first row below the view, so reaching its time means the row
    // is hidden. At the end of the day this time wraps to 0:00 and the test succeeds for any row,
    // but OnVScroll then finds the offset at its limit and does nothing.
    const COleDateTimeSpan bottom = DayViewTimeOfDay(GetDateFromPoint(m_rectView.BottomRight()));
    const COleDateTimeSpan at = DayViewTimeOfDay(e);
    if (key == VK_UP) {
      if (at < top) OnVScroll(SB_LINEUP, 0);
    } else if (at >= bottom) {
      OnVScroll(SB_LINEDOWN, 0);
    }
  }
  return TRUE;
}

// ---- Activation and editing ---------------------------------------------------------------------------------------

void CKitPlannerViewDay::SelectFirstWorkingRow(CKitPlannerManagerCtrl* planner) {
  // The base is given no previous view because OnActivate has already taken over the date and set
  // the range.
  CKitPlannerView::OnActivate(planner, nullptr);
  const COleDateTime first = FirstWorkingRow(m_dateStart);
  SetSelection(first, first + COleDateTimeSpan(0, 0, GetTimeScaleMinutesPerRow() - 1, 59), TRUE);
}

void CKitPlannerViewDay::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  // A repeated activation would otherwise throw away the range and the selection. A first one
  // starts with a single day, the previous view's date if there is one.
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dateStart = PlannerDateOnly(m_date);
  m_dateEnd = m_dateStart + kDayViewLastSecond;
  SelectFirstWorkingRow(planner);
}

void CKitPlannerViewDay::OnDeactivate(CKitPlannerManagerCtrl* planner) {
  // Stopped before the base's part, while m_planner can still be relied on: the timer belongs to
  // the control's window and is killed through it.
  StopTimeLineTimer(FALSE);
  CKitPlannerView::OnDeactivate(planner);
}

void CKitPlannerViewDay::EditAppointment(CKitAppointment* appointment) {
  CWnd* wnd = GetPlannerWindow();
  if (appointment == nullptr || wnd == nullptr) return;
  // A timed appointment whose text starts above the grid is scrolled partly out of view and is not
  // edited. Long ones lie in the band above the grid, so the test does not apply to them.
  if (appointment->GetRectEdit(COleDateTime()).top >= m_rectView.top || DayViewIsLong(appointment))
    appointment->BeginEdit(m_planner);
}

// ---- The present-time marker -----------------------------------------------------------------------------------

BOOL CKitPlannerViewDay::IsCurrentTimeInView() const {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  return m_dateStart <= now && now <= m_dateEnd;
}

void CKitPlannerViewDay::StartTimeLineTimer(BOOL paintNow) {
  CWnd* wnd = m_planner != nullptr && m_planner->GetSafeHwnd() != nullptr ? m_planner : nullptr;
  // A running timer is left alone, so each layout may call this. It fires every 60000 ms, once a
  // minute.
  if (wnd == nullptr || m_timeLineTimer != 0) return;
  m_timeLineTime = COleDateTime::GetCurrentTime();
  m_timeLineTimer = wnd->SetTimer(kPlannerTimeLineTimerId, 60000, nullptr);
  if (paintNow) OnTimer(kPlannerTimeLineTimerId);
}

void CKitPlannerViewDay::StopTimeLineTimer(BOOL paintNow) {
  if (!paintNow && m_timeLineTimer == 0) return;
  if (m_planner != nullptr && m_planner->GetSafeHwnd() != nullptr) {
    if (m_timeLineTimer != 0) m_planner->KillTimer(kPlannerTimeLineTimerId);
    // Reset before OnTimer, which may call this method again when the present time is out of
    // range; that call then returns at once.
    m_timeLineTimer = 0;
    if (paintNow) OnTimer(kPlannerTimeLineTimerId);
  } else {
    m_timeLineTimer = 0;
  }
}

BOOL CKitPlannerViewDay::OnTimer(UINT_PTR id) {
  if (m_planner == nullptr || m_planner->GetSafeHwnd() == nullptr) return FALSE;
  if (id != kPlannerTimeLineTimerId) return CKitPlannerView::OnTimer(id);
  const BOOL inView = IsCurrentTimeInView();
  // Even when the timer stops here, the time column is painted once more below, without the
  // marker, so that no old marker stays on screen.
  if (!inView) StopTimeLineTimer(FALSE);
  m_timeLineTime = COleDateTime::GetCurrentTime();
  if (m_active && !m_rectTimeBar.IsRectEmpty()) {
    // Paints straight into the window rather than invalidating it, so the minute tick redraws the
    // time column alone. The old font goes back before the context is released.
    CClientDC dc(m_planner);
    dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = SelectFont(&dc);
    OnDrawTimeColumn(&dc, m_rectTimeBar, inView);
    dc.SelectObject(oldFont);
  }
  return TRUE;
}

// ---- Painting ---------------------------------------------------------------------------------------------------

void CKitPlannerViewDay::OnPaint(CDC* dc, const CRect& rect) {
  // The order matters: the backgrounds come first, the appointments go over them, and the time
  // column and captions follow last.
  OnDrawClient(dc, m_rectView);
  OnDrawDurationBars(dc);
  if (m_allDayHeight != 0) {
    const CRect band(m_rectView.left, m_rectView.top - m_allDayHeight, m_rectView.right, m_rectView.top);
    OnDrawAllDayArea(dc, band);
    CRgn clip;
    clip.CreateRectRgnIndirect(band);
    // The clip keeps bars from spilling out of the band. The context works with its own copy of
    // the region, and the null region afterwards lifts the limit for the parts drawn next.
    dc->SelectClipRgn(&clip);
    OnDrawAppointments(dc, band, COleDateTime());
    dc->SelectClipRgn(nullptr);
  }
  CRgn clip;
  clip.CreateRectRgnIndirect(m_rectView);
  // Appointments scrolled partly out of view extend beyond the grid; without the clip they would
  // paint over the band.
  dc->SelectClipRgn(&clip);
  OnDrawAppointments(dc, m_rectView, COleDateTime());
  dc->SelectClipRgn(nullptr);
  if (!m_rectTimeBar.IsRectEmpty()) OnDrawTimeColumn(dc, m_rectTimeBar, IsCurrentTimeInView());
  if (m_headerHeight != 0)
    OnDrawDayCaptions(dc, CRect(m_rectView.left, rect.top, rect.right, rect.top + m_headerHeight));
  UpdateToolTipsIfNeeded();
}

void CKitPlannerViewDay::OnDrawClient(CDC* dc, const CRect& rect) { CKitPlannerDayPainter(*this, dc).Grid(rect); }
void CKitPlannerViewDay::OnDrawDurationBars(CDC* dc) { CKitPlannerDayPainter(*this, dc).DurationBars(); }
void CKitPlannerViewDay::OnDrawAllDayArea(CDC* dc, const CRect& rect) {
  CKitPlannerDayPainter(*this, dc).AllDayArea(rect);
}
void CKitPlannerViewDay::OnDrawDayCaptions(CDC* dc, const CRect& rect) {
  CKitPlannerDayPainter(*this, dc).DayCaptions(rect);
}
void CKitPlannerViewDay::OnDrawTimeColumn(CDC* dc, const CRect& rect, BOOL showCurrentTime) {
  CKitPlannerDayPainter(*this, dc).TimeColumn(rect, showCurrentTime);
}
void CKitPlannerViewDay::OnDrawTimeLine(CDC* dc, const CRect& rect) {
  CKitVisualManager::GetInstance()->OnFillPlannerWorkingHours(dc, this, rect);
}

BYTE CKitPlannerViewDay::OnDrawAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) {
  return CKitPlannerDayAppointments(*this).Draw(dc, rect, date);
}

void CKitPlannerViewDay::DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || appointment == nullptr || drawStruct == nullptr) return;
  CKitPlannerDayPainter(*this, dc).Appointment(appointment, drawStruct);
}

// ---- Hour labels -------------------------------------------------------------------------------------------------

KitPlannerHourLabel GetPlannerHourLabel(int hour, int rowsPerHour, BOOL firstShown) {
  const BOOL clock24 = Is24HourClock();
  CString am, pm;
  if (!clock24) {
    am = GetAmPmString(TRUE);
    pm = GetAmPmString(FALSE);
    am.MakeLower();
    pm.MakeLower();
  }
  KitPlannerHourLabel label;
  int number = hour;
  // On a 12-hour clock hours 0 and 12 both read 12 and 13 to 23 read 1 to 11.
  if (!clock24) number = (hour == 0 || hour == 12) ? 12 : (hour > 12 ? hour - 12 : hour);
  if (rowsPerHour == 1) {
    // With hourly rows the whole label is one text and the small part stays empty: hour 0 gives 12
    // with the am string, while 14 gives 2:00 on a 12-hour clock and 14:00 on a 24-hour one.
    if (!clock24 && number == 12)
      label.text.Format("12 %s", (LPCSTR)(hour < 12 ? am : pm));
    else
      label.text.Format("%2d:00", number);
    return label;
  }
  // The small text normally reads 00. On a 12-hour clock, midnight, noon and the first hour shown
  // carry am or pm instead, so a scrolled view still tells which half of the day it starts in.
  label.small = (!clock24 && (number == 12 || firstShown)) ? (hour < 12 ? am : pm) : CString("00");
  label.text.Format("%d", number);
  return label;
}
