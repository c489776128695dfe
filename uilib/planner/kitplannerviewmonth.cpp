/*
 * Shows a run of whole weeks as a grid with one cell per day, in seven columns, or in six when
 * Saturday and Sunday share one. The date methods keep m_dateStart on a week start and m_dateEnd
 * on the last second of the last shown day. AdjustRects appends the cells in date order, so cell i
 * belongs to m_dateStart plus i days, and placement and painting both index by that rule. The
 * layout steps therefore have to run before appointments are placed or the grid is drawn. Keyboard
 * handling scrolls the range first and then sets the selection from the resulting date.
 */
#include "uilib/planner/kitplannerviewmonth.h"

#include <algorithm>
#include <vector>

#include "platform/core/locale.h"
#include "platform/win/winuser.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerwholedays.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewMonth, CKitPlannerView)

namespace {

// The whole days of a span: half a second toward its sign, then truncated.
int MonthViewWholeDays(const COleDateTimeSpan& span) {
  const double days = (double)span;
  // A day count is stored as a double, so 35 days may arrive as 34.9999999 and would truncate to
  // 34 without the half second. A span of 34 days 23:59:59 still gives 34.
  return (int)(days + (days < 0 ? -AFX_OLE_DATETIME_HALFSECOND : AFX_OLE_DATETIME_HALFSECOND));
}

// Gives the date in the user's locale by a GetDateFormat picture, or an empty string when the date
// is invalid or the conversion fails, so callers can join or draw the result unchecked.
CString FormatMonthViewDate(const COleDateTime& date, const char* format) {
  SYSTEMTIME st = {};
  if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(st)) return CString();
  char buffer[261] = {};
  if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, format, buffer, 260) == 0) return CString();
  return CString(buffer);
}

// The control counts weekdays from 0 for Sunday, while the week-start functions count from 1 for
// Sunday, as COleDateTime::GetDayOfWeek does.
int MonthViewFirstDay() { return CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1; }

}  // namespace

CKitPlannerViewMonth::CKitPlannerViewMonth() { m_dateEnd = m_dateStart + PlannerDays(34) + PlannerLastSecond(); }

// With a merged weekend a week that would start on Sunday starts on Monday instead. Otherwise
// Sunday would be the first day of the row and Saturday the last, and the two could not share a
// column. AdjustRects makes the same substitution, and the two have to agree or dates land in the
// wrong cells.
COleDateTime CKitPlannerViewMonth::GetViewWeekStart(const COleDateTime& date, int firstDay) const {
  if (IsMergeWeekend() && firstDay == 1) firstDay = 2;
  return GetWeekStart(date, firstDay);
}

// Starts at the week that holds the first of the month, so days of the month before may lead. For
// March 2024, whose first is a Friday, a Sunday week start gives 25 February, and the merged
// weekend gives Monday 26 February.
COleDateTime CKitPlannerViewMonth::CalculateDateStart(const COleDateTime& date) const {
  const COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
  return GetViewWeekStart(first, MonthViewFirstDay());
}

// Widens both ends to whole days before the base class stores them, since a cell has no finer unit
// than a day.
void CKitPlannerViewMonth::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  COleDateTime first, last;
  PlannerWholeDays(start, end, first, last);
  CKitPlannerView::SetSelection(first, last, redraw);
}

// A date inside the shown range leaves the range alone. One outside moves it to begin with that
// date's own week, not with the first week of its month, and keeps the number of days. The time of
// day is dropped first.
void CKitPlannerViewMonth::SetDate(const COleDateTime& date) {
  COleDateTime day = PlannerDateOnly(date);
  if (day > m_dateEnd || day < m_dateStart) {
    m_dateStart = GetViewWeekStart(day, MonthViewFirstDay());
    m_dateEnd = m_dateStart + PlannerDays(m_dayCount - 1) + PlannerLastSecond();
  }
  if (day > m_dateEnd || day < m_dateStart) day = m_dateStart;
  CKitPlannerView::SetDate(day);
}

void CKitPlannerViewMonth::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  const int n = MonthViewWholeDays(end - start);
  // Rounds up to whole weeks and keeps between two and six of them: 30 days give 36 / 7 * 7 = 35,
  // 36 days give 42, and 3 days are raised to 14.
  m_dayCount = std::min(42, std::max(14, (n + 6) / 7 * 7));
  COleDateTime from = start;
  // A Sunday start would otherwise fall back to the Monday six days before it, because the merged
  // week begins on Monday. One day more makes it the Monday right after.
  if (m_mergeWeekend && CKitPlannerManagerCtrl::GetFirstDayOfWeek() == 0) from += PlannerDays(1);
  m_dateStart = GetViewWeekStart(PlannerDateOnly(from), MonthViewFirstDay());
  m_dateEnd = m_dateStart + PlannerDays(m_dayCount - 1) + PlannerLastSecond();
  // Brings the date into the new range first, so that SetDate does not move the range again.
  if (m_date < m_dateStart || m_date > m_dateEnd) m_date = m_dateStart;
  SetDate(m_date);
}

void CKitPlannerViewMonth::SetMergeWeekend(BOOL merge) {
  if (merge == m_mergeWeekend) return;
  // The flag has to change before the week start is computed below, because GetViewWeekStart
  // depends on it.
  m_mergeWeekend = merge;
  // A week that starts on Monday has the same start merged or not, so a new layout is enough.
  if (CKitPlannerManagerCtrl::GetFirstDayOfWeek() == 1) {
    AdjustLayout(TRUE);
    return;
  }
  m_dateStart = GetViewWeekStart(m_dateStart, MonthViewFirstDay());
  m_dateEnd = m_dateStart + PlannerDays(m_dayCount - 1) + PlannerLastSecond();
  SetDate(m_date);
}

void CKitPlannerViewMonth::SetShowEndTime(BOOL show) {
  if (show == m_showEndTime) return;
  m_showEndTime = show;
  AdjustLayout(TRUE);
}

void CKitPlannerViewMonth::SetTimeAsClockIcons(BOOL clock) {
  if (clock == m_timeAsClockIcons) return;
  m_timeAsClockIcons = clock;
  AdjustLayout(TRUE);
}

void CKitPlannerViewMonth::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd");
  formats.Add("ddd");
}

// Does nothing when the view is already active. Otherwise it resets the range to five weeks from
// the month's first week and takes date and selection over from the previous view. The base class
// then gets nullptr, since that takeover is done here.
void CKitPlannerViewMonth::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dayCount = 35;
  m_dateStart = CalculateDateStart(PlannerDateOnly(m_date));
  m_dateEnd = m_dateStart + PlannerDays(34) + PlannerLastSecond();
  // Five weeks do not hold every month to its end. With weeks from Sunday, March 2025 starts the
  // range on 23 February and ends it on 29 March, so a date of 30 March becomes 23 February.
  if (m_date < m_dateStart || m_date > m_dateEnd) m_date = m_dateStart;
  if (previous != nullptr)
    SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), FALSE);
  else
    SetSelection(m_date, m_date, FALSE);
  CKitPlannerView::OnActivate(planner, nullptr);
}

// ---- Layout ------------------------------------------------------------------------------------------

void CKitPlannerViewMonth::AdjustScrollSizes() {
  // The scroll range is fixed, with the offset starting halfway so that there is room in both
  // directions. Once the sizes are set, later layouts skip this block and the offset is kept.
  if (m_scrollPage != 5 && m_scrollMax != 250) {
    m_scrollPage = 5;
    m_scrollMax = 250;
    m_scrollOffset = 125;
  }
  CKitPlannerView::AdjustScrollSizes();
}

// Expects m_rectView to still include the weekday header and cuts it off the top. AdjustRects then
// divides only what is left among the weeks.
void CKitPlannerViewMonth::CalculateLayout(CDC* /*dc*/, const CRect& /*client*/) {
  m_headerHeight = m_captionHeight;
  AdjustScrollSizes();
  m_rectView.top += m_headerHeight;
}

// Appends seven cells for each week, so m_dayRects must be empty on entry for cell indexes to
// match days. Cells are one pixel narrower and lower than their pitch, which leaves room for the
// grid lines: a width of 700 in seven columns gives cells of 99 at a pitch of 100.
void CKitPlannerViewMonth::AdjustRects() {
  const int days = GetViewDuration();
  const int weeks = days / 7;
  if (weeks <= 0) return;
  const int columns = m_mergeWeekend ? 6 : 7;
  const int cellWidth = RoundToInt((double)m_rectView.Width() / columns) - 1;
  const int cellHeight = RoundToInt((double)m_rectView.Height() / weeks) - 1;
  const int firstDay = CKitPlannerManagerCtrl::GetFirstDayOfWeek();
  // The weekday of the row's first cell, 0 Sunday .. 6 Saturday.
  const int first = m_mergeWeekend && firstDay == 0 ? 1 : firstDay;
  for (int w = 0; w < weeks; w++) {
    const int top = m_rectView.top + w * (cellHeight + 1);
    const int bottom = w == weeks - 1 ? m_rectView.bottom : top + cellHeight;
    CRect running(m_rectView.left, top, m_rectView.left + cellWidth, bottom);
    int column = 0;
    int saturdayBottom = top;
    for (int k = 0; k < 7; k++) {
      CRect cell = running;
      // Counted from the row's first weekday, 6 is Saturday and 7 is Sunday. Saturday takes the
      // upper half and does not advance the running rectangle, so Sunday lands below it in the
      // same column. With a cell height of 100, Saturday ends at top + 50 and Sunday starts at top
      // + 51.
      const BOOL mergedSaturday = m_mergeWeekend && first + k == 6;
      if (mergedSaturday) {
        cell.bottom = top + cellHeight / 2;
        saturdayBottom = cell.bottom;
      } else if (m_mergeWeekend && first + k == 7) {
        cell.top = saturdayBottom + 1;
      }
      m_dayRects.Add(cell);
      if (mergedSaturday) continue;
      running.OffsetRect(cellWidth + 1, 0);
      // The last column takes what rounding left over.
      if (++column == columns - 1) running.right = m_rectView.right;
    }
  }
}

// Gives each appointment one bar per shown day, stacked in rows below the day caption. Days are
// handled in date order because a long bar looks up its place on the day before. If the cells do
// not match the day count, nothing is placed and the scroll icons are cleared.
void CKitPlannerViewMonth::AdjustAppointments() {
  const CArray<CKitAppointment*, CKitAppointment*>& query = GetQueryAppointments();
  const int days = GetViewDuration();
  if ((query.IsEmpty() && m_dragAppointments.IsEmpty()) || (int)m_dayRects.GetSize() != days) {
    ClearUpDownIcons();
    return;
  }
  // Dragged copies take part in the layout, except while a drag that moves rather than copies is
  // still at its origin.
  const BOOL withDragged =
      !m_dragAppointments.IsEmpty() && !(IsDragDrop() && !(GetDragEffect() & DROPEFFECT_COPY) && IsDragAtOrigin());
  auto isLong = [](const CKitAppointment* a) { return a->IsAllDay() || a->IsMultiDay(); };

  CArray<CKitAppointment*, CKitAppointment*> longOnes;
  for (int i = 0; i < (int)query.GetSize(); i++) {
    if (query[i] == nullptr) continue;
    // Old pieces have to go before the day loop, which reads the draw map to learn what this pass
    // has already placed.
    query[i]->ResetDraw();
    if (isLong(query[i])) longOnes.Add(query[i]);
  }
  if (withDragged) {
    for (int i = 0; i < (int)m_dragAppointments.GetSize(); i++) {
      if (m_dragAppointments[i] == nullptr) continue;
      m_dragAppointments[i]->ResetDraw();
      if (isLong(m_dragAppointments[i])) longOnes.Add(m_dragAppointments[i]);
    }
  }
  CKitAppointment::SortAppointments(longOnes, (int)longOnes.GetSize());

  // A bar is as high as a caption, with two pixels between rows: a caption height of 18 puts the
  // rows at 0, 20 and 40.
  const int rowStep = m_captionHeight + 2;
  const COleDateTimeSpan oneDay = PlannerDays(1);
  COleDateTime date = m_dateStart;
  std::vector<int> usedRows;
  for (int i = 0; i < days; i++, date += oneDay) {
    const CRect& cell = m_dayRects[i];
    CRect area = cell;
    area.top = cell.top + m_captionHeight + 1;
    area.DeflateRect(1, 0);
    // Both flags are false at the start of a new week row and on the Sunday half. On a Saturday
    // half after a Friday the top matches and the bottom does not.
    const BOOL sameTop = i == 0 || cell.top == m_dayRects[i - 1].top;
    const BOOL sameBottom = i == 0 || cell.bottom == m_dayRects[i - 1].bottom;
    usedRows.clear();

    auto place = [&](CKitAppointment* appointment) {
      if (appointment == nullptr || !IsAppointmentOnDate(appointment, date)) return;
      // Takes the lowest row not yet used on this day, so a gap left by a bar that kept its line
      // is filled by a later one.
      int row = 0;
      while (std::find(usedRows.begin(), usedRows.end(), row) != usedRows.end()) row++;
      CRect bar(area.left, area.top + row * rowStep, area.right, area.top + row * rowStep + m_captionHeight);
      const BOOL longOne = isLong(appointment);
      const BOOL hasPieces = appointment->GetDrawMap().GetCount() > 0;
      // A bar keeps the line it had on the day before in the same week row.
      if (i > 0 && sameTop && longOne && hasPieces) {
        const CRect& before = appointment->GetRectDraw(date - oneDay);
        if (!before.IsRectEmpty() && before.top != bar.top) {
          bar.top = before.top;
          bar.bottom = before.bottom;
        }
      }
      // A day that must not extend the day before's bar (a lower weekend half, the second day
      // of a short appointment over midnight) gets a piece of its own: first placed a pixel
      // lower, which starts a new piece, then moved to its place.
      if (((sameTop && !sameBottom) || (!longOne && !IsSameDay(appointment->GetStart(), appointment->GetFinish()))) &&
          hasPieces) {
        // A long bar that fits inside the cell stays joined to the day before. A short appointment
        // over midnight is split in any case, through the last test.
        CRect inside;
        inside.IntersectRect(&cell, &bar);
        if (inside != bar || bar.bottom >= cell.bottom || !longOne) {
          CRect lower = bar;
          lower.OffsetRect(0, 1);
          appointment->SetRectDraw(lower, date);
        }
      }
      appointment->SetRectDraw(bar, date);
      // The row is worked out from the final position, because the bar may have been moved to its
      // line of the day before: 40 pixels down at a step of 20 marks row 2 as used.
      usedRows.push_back((bar.top - area.top) / rowStep);
    };

    // Rows go to whoever comes first, so long bars get the upper lines, then the dragged short
    // appointments, then the other short ones.
    for (int k = 0; k < (int)longOnes.GetSize(); k++) place(longOnes[k]);
    if (withDragged)
      for (int k = 0; k < (int)m_dragAppointments.GetSize(); k++)
        if (m_dragAppointments[k] != nullptr && !isLong(m_dragAppointments[k])) place(m_dragAppointments[k]);
    for (int k = 0; k < (int)query.GetSize(); k++)
      if (query[k] != nullptr && !isLong(query[k])) place(query[k]);
    CheckVisibleAppointments(date, area, TRUE);
  }
  CheckUpDownIcons(TRUE);
  m_updateToolTips = TRUE;
}

// ---- Hit tests -------------------------------------------------------------------------------------

int CKitPlannerViewMonth::HitTestArea(const CPoint& point) const {
  const int hit = CKitPlannerView::HitTestArea(point);
  // The header lies above m_rectView once the layout has cut it off, so the base class reports
  // nowhere for it and it has to be recognised here.
  if (hit == PlannerHitNowhere) {
    if (point.x >= m_rectView.left && point.x <= m_rectView.right && point.y >= 0 && point.y < m_headerHeight)
      return PlannerHitHeader;
    return hit;
  }
  return CKitPlannerWholeDays(const_cast<CKitPlannerViewMonth&>(*this)).HitTestArea(point, hit);
}

// Refuses drops on the weekday header and outside the view. Elsewhere Ctrl copies and its absence
// moves.
DROPEFFECT CKitPlannerViewMonth::GetDropEffect(DWORD keyState, const CPoint& point) const {
  const int hit = HitTestArea(point);
  if (hit == PlannerHitNowhere || hit == PlannerHitHeader) return DROPEFFECT_NONE;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CKitPlannerViewMonth::CanCaptureAppointment(int hit) const {
  return CKitPlannerWholeDays(const_cast<CKitPlannerViewMonth&>(*this)).CanCaptureAppointment(hit);
}

void CKitPlannerViewMonth::AddUpDownIcon(int flags, const CRect& dayRect) {
  CKitPlannerWholeDays(*this).AddUpDownIcon(flags, dayRect);
}

// ---- Painting --------------------------------------------------------------------------------------

CString CKitPlannerViewMonth::GetDayCaption(CDC* dc, const COleDateTime& date, BOOL firstCell, int cellWidth) const {
  // The month name appears on the first shown cell and on each first of a month, other days show
  // the bare number. On 1 January the year is added.
  const BOOL withMonth = firstCell || date.GetDay() == 1;
  const BOOL newYear = date.GetMonth() == 1 && date.GetDay() == 1;
  if (!withMonth) return FormatMonthViewDate(date, "d");
  CString text = FormatMonthViewDate(date, newYear ? "d MMMM yyyy" : "d MMMM");
  // Falls back to the short month name when the text does not fit with four pixels to spare.
  // Without a device context there is nothing to measure with, and the long form stays.
  if (dc != nullptr && dc->GetTextExtent(text).cx > cellWidth - 4)
    text = FormatMonthViewDate(date, newYear ? "d MMM yy" : "d MMM");
  return text;
}

// Cells are painted first and the appointments and scroll icons over them. The weekday band starts
// at rect.top, because m_rectView begins below it.
void CKitPlannerViewMonth::OnPaint(CDC* dc, const CRect& rect) {
  OnDrawClient(dc, m_rectView);
  if (m_headerHeight != 0)
    OnDrawWeekdayCaptions(dc, CRect(m_rectView.left, rect.top, rect.right, rect.top + m_headerHeight));
  OnDrawAppointments(dc, CRect(), COleDateTime());
  OnDrawUpDownIcons(dc);
  UpdateToolTipsIfNeeded();
}

void CKitPlannerViewMonth::OnDrawClient(CDC* dc, const CRect& rect) {
  // Limits the loops to cells that exist, since the range may have changed before a new layout.
  // Below one full week there is nothing to draw, and the line code reads the first seven cells
  // without further checks.
  const int days = std::min(GetViewDuration(), (int)m_dayRects.GetSize());
  if (dc == nullptr || days < 7) return;
  const int weeks = days / 7;
  const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
  CKitVisualManager* look = CKitVisualManager::GetInstance();

  CPen pen(PS_SOLID, 0, look->GetPlannerTextColor(this));
  CPen* oldPen = dc->SelectObject(&pen);
  // Saturday and Sunday are the only neighbours with the same right edge when merged. With weeks
  // from Monday, cells 5 and 6 match and the index is 5. Unmerged it stays 0 and is not used.
  int saturday = 0;
  for (int i = 1; i < 7; i++) {
    if (m_dayRects[i].right == m_dayRects[i - 1].right) {
      saturday = i - 1;
      break;
    }
  }
  for (int k = 1; k < 7; k++) {
    const int x = m_dayRects[k].left - 1;
    dc->MoveTo(x, rect.top);
    dc->LineTo(x, rect.bottom);
  }
  for (int w = 0; w < weeks; w++) {
    // The seventh cell reaches the bottom of its row in both modes, because a merged row never
    // ends on the Saturday half.
    const int y = m_dayRects[6 + 7 * w].bottom;
    dc->MoveTo(rect.left, y);
    dc->LineTo(rect.right, y);
    if (m_mergeWeekend) {
      const CRect& upper = m_dayRects[saturday + 7 * w];
      dc->MoveTo(upper.left, upper.bottom);
      dc->LineTo(upper.right, upper.bottom);
    }
  }
  // The pen must be out of the device context before it is destroyed at the end of the function.
  dc->SelectObject(oldPen);

  COleDateTime date = m_dateStart;
  for (int i = 0; i < days; i++, date += PlannerDays(1)) {
    const CRect& cell = m_dayRects[i];
    const BOOL isToday = date == today;
    const BOOL selected = IsDateInSelection(date);
    // Skips cells too low for a caption, which halved weekend cells reach first: with a caption
    // height of 18, a cell below 16 pixels stays without background and text.
    if (cell.Height() + 2 < m_captionHeight) continue;
    look->OnPlannerPrepare(this);
    // The parity of the month gives adjoining months different values, 0 for December and 1 for
    // January, so the look can tell them apart.
    OnDrawTimeBar(dc, cell, date.GetMonth() % 2);
    CRect caption(cell.left, cell.top, cell.right, cell.top + m_captionHeight + 1);
    if (isToday) caption.bottom--;
    const CString text = GetDayCaption(dc, date, i == 0, cell.Width());
    look->SetPlannerPrintMode(0);
    const COLORREF color = OnFillCaption(dc, caption, isToday, selected, TRUE);
    OnDrawCaption(dc, caption, text, color, 2, isToday && selected);
  }
}

// Draws the band and, unless step is negative, a marker between columns. The loop stops four
// pixels before the right edge so that none follows the last column: a width of 700 with step 99
// puts them at 98, 198 and so on to 598.
void CKitPlannerViewMonth::OnDrawHeader(CDC* dc, const CRect& rect, int step) {
  CKitVisualManager* look = CKitVisualManager::GetInstance();
  look->OnDrawPlannerMonthDayCaption(dc, this, rect);
  if (step < 0) return;
  CRect column(rect.left + 1, rect.top, rect.left + step - 1, rect.bottom);
  while (column.right < rect.right - 4) {
    look->OnDrawPlannerMonthDayMarker(dc, this, CRect(column.right, rect.top + 2, column.right + 2, rect.bottom - 2));
    column.OffsetRect(step + 1, 0);
  }
}

void CKitPlannerViewMonth::OnDrawWeekdayCaptions(CDC* dc, const CRect& band) {
  if (m_dayRects.IsEmpty()) return;
  // Uses the width of the first cell and the same pitch of width plus one as AdjustRects, which
  // keeps the names above their columns.
  const int step = m_dayRects[0].Width();
  OnDrawHeader(dc, band, step);
  CRect rect(band.left, band.top, band.left + step, band.bottom);
  const int count = m_mergeWeekend ? 6 : 7;
  // Only weekday names are shown, so the week of the current date serves as well as the first
  // shown one.
  COleDateTime day = GetViewWeekStart(m_date, MonthViewFirstDay());
  for (int c = 0; c < count; c++) {
    CString text;
    if (m_mergeWeekend && day.GetDayOfWeek() == 7) {
      // The shared column names both days in short form, such as "Sat/Sun", and the date moves on
      // by two so that the columns after it keep the right names.
      text = FormatMonthViewDate(day, "ddd") + "/" + FormatMonthViewDate(day + PlannerDays(1), "ddd");
      day += PlannerDays(2);
    } else {
      text = FormatMonthViewDate(day, m_captionFormat);
      day += PlannerDays(1);
    }
    CKitVisualManager::GetInstance()->SetPlannerPrintMode(1);
    const COLORREF color = OnFillCaption(dc, rect, FALSE, FALSE, FALSE);
    OnDrawCaption(dc, rect, text, color, 1, FALSE);
    rect.OffsetRect(step + 1, 0);
  }
}

// ---- Input -----------------------------------------------------------------------------------------

BOOL CKitPlannerViewMonth::OnVScroll(UINT code, UINT pos) {
  return CKitPlannerWholeDays(*this).OnVScroll(code, pos);
}

BOOL CKitPlannerViewMonth::OnKeyDown(UINT key) {
  // While an appointment is being resized, any key cancels that and is used up, so the range
  // cannot scroll under the drag.
  if (m_resize.GetAppointment() != nullptr) {
    if (CWnd* wnd = GetPlannerWindow()) wnd->SendMessage(WM_CANCELMODE);
    return TRUE;
  }
  const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
      // Scrolling comes first, so the selection is set from the date as it stands afterwards.
      OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
      SetSelection(m_date, m_date, TRUE);
      return TRUE;
    case VK_HOME:
    case VK_END: {
      COleDateTime d = GetViewWeekStart(m_date, MonthViewFirstDay());
      if (key == VK_END) d += PlannerDays(6);
      if (!shift) {
        m_date = d;
        SetSelection(d, d, TRUE);
      } else if (key == VK_END) {
        const COleDateTime old = m_date;
        m_date = d;
        SetSelection(d, old, TRUE);
      } else {
        const COleDateTime end = m_selectionEnd;
        m_date = PlannerDateOnly(end);
        SetSelection(end, d, TRUE);
      }
      return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      const int step = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : key == VK_UP ? -7 : 7;
      // Arrows step from the end of the selection and not from m_date, so repeated Shift presses
      // keep extending the same selection.
      const COleDateTime d = m_selectionEnd + COleDateTimeSpan(step, 0, 0, 0);
      BOOL scrolled = FALSE;
      if (d < m_dateStart) {
        OnVScroll(SB_LINEUP, 0);
        scrolled = TRUE;
      } else if (d >= m_dateStart + PlannerDays(GetViewDuration())) {
        OnVScroll(SB_LINEDOWN, 0);
        scrolled = TRUE;
      }
      // A step that had to scroll starts a new one-day selection even with Shift held. With 35
      // days shown, Down from the last row goes past the range, scrolls one line and selects just
      // the day reached.
      if (!shift || scrolled) {
        m_date = PlannerDateOnly(d);
        SetSelection(d, d, TRUE);
      } else {
        SetSelection(m_selectionStart, d, TRUE);
        // When extending, the view's date follows only to the same or an earlier day. Extending
        // forward leaves it where it was.
        if (PlannerDateOnly(d) <= m_date) m_date = PlannerDateOnly(d);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}
