/*
 * Paints a day view onto one device context from geometry the view has already worked out: the day
 * rectangles, the row height in m_captionHeight and the scroll offset counted in rows. Grid and
 * DurationBars share the strip at the left of each column, and Grid has to come first because it
 * fills that strip with the window colour. TimeColumn uses the same rows and scroll offset, so its
 * labels line up with the grid. Pens and fonts selected here are taken out again before they are
 * destroyed.
 */
#include "uilib/planner/kitplannerdaypainter.h"

#include <algorithm>

#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerdayappointmentbox.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerviewday.h"

namespace {

// GetDayOfWeek counts from 1 for Sunday to 7 for Saturday.
BOOL DayPaintIsWeekend(const COleDateTime& day) {
  const int weekday = day.GetDayOfWeek();
  return weekday == 1 || weekday == 7;
}

BOOL DayPaintIsLong(const CKitAppointment* appointment) { return appointment->IsAllDay() || appointment->IsMultiDay(); }

void DayPaintLine(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

}  // namespace

void CKitPlannerDayPainter::Grid(const CRect& grid) {
  CKitPlannerViewDay& v = m_view;
  // Indexed first by whether the row is in working hours, then by whether its lower line closes a
  // full hour.
  CPen pens[2][2];
  for (int working = 0; working < 2; working++)
    for (int hour = 0; hour < 2; hour++) pens[working][hour].CreatePen(PS_SOLID, 0, v.GetHourLineColor(working, hour));
  // The whole grid gets the non-working look first; working and selected cells are then painted
  // over it.
  v.OnDrawTimeBar(m_dc, grid, FALSE);
  CKitVisualManager* look = CKitVisualManager::GetInstance();
  const COLORREF selection = look->GetPlannerSeparatorColor(&v);
  CPen separator(PS_SOLID, 0, look->GetPlannerTextColor(&v));

  // A whole-day selection shows in the all-day band, not in the cells.
  auto isDayStart = [](const COleDateTime& t) { return t.GetHour() == 0 && t.GetMinute() == 0 && t.GetSecond() == 0; };
  auto isDayEnd = [](const COleDateTime& t) { return t.GetHour() == 23 && t.GetMinute() == 59 && t.GetSecond() == 59; };
  const COleDateTime& s = v.m_selectionStart;
  const COleDateTime& e = v.m_selectionEnd;
  // Both orders are tested because the selection's start may lie after its end.
  const BOOL wholeDays = (isDayStart(s) && isDayEnd(e)) || (isDayStart(e) && isDayEnd(s));

  const int scale = v.GetTimeScaleMinutesPerRow();
  // The scale has to be 1 to 60 minutes, or perHour becomes 0 and the modulo below divides by it.
  // At 30 minutes, working hours from 9:30 start at row 2 * 9 + 30 / 30 = 19.
  const int perHour = 60 / scale;
  const int firstWorking = perHour * v.GetFirstWorkingHour() + v.GetFirstWorkingMinute() / scale;
  const int lastWorking = perHour * v.GetLastWorkingHour() + v.GetLastWorkingMinute() / scale;
  const int row = std::max(1, v.m_captionHeight);
  const DWORD flags = v.m_planner != nullptr ? v.m_planner->GetDrawFlags() : 0;
  // Six pixels of strip and one for the line that closes it.
  const int strip = (flags & PlannerDrawNoBusyStrip) ? 0 : 7;
  // Only whole rows are counted, and none past midnight: offset 16, height 410 and rows of 20 end
  // at row 36, while at 30 minutes a row the cap is 48.
  const int lastRow = std::min(v.m_scrollOffset + grid.Height() / row, 24 * perHour);
  CPen* oldPen = m_dc->GetCurrentPen();
  for (int i = 0; i < (int)v.m_dayRects.GetSize(); i++) {
    const CRect& day = v.m_dayRects[i];
    const COleDateTime date = v.m_dateStart + COleDateTimeSpan(i, 0, 0, 0);
    const BOOL weekend = DayPaintIsWeekend(date);
    // The cell stops one pixel short of the row, which leaves that pixel for the line drawn at
    // cell.bottom.
    CRect cell(day.left + strip, day.top, day.right, day.top + row - 1);
    for (int r = v.m_scrollOffset; r < lastRow; r++) {
      const BOOL working = !weekend && firstWorking <= r && r < lastWorking;
      // A row counts as selected by its starting time, and selection wins over the working shade.
      if (!wholeDays && v.IsDateInSelection(date + COleDateTimeSpan(0, 0, r * scale, 0)))
        m_dc->FillSolidRect(cell, selection);
      else if (working)
        v.OnDrawTimeBar(m_dc, cell, TRUE);
      // With two rows an hour, row 1 (0:30 to 1:00) gives (1 + 1) % 2 == 0 and so takes the hour
      // line's colour.
      m_dc->SelectObject(&pens[working][(r + 1) % perHour == 0]);
      DayPaintLine(m_dc, cell.left, cell.bottom, cell.right, cell.bottom);
      cell.OffsetRect(0, row);
    }
  }
  // Strips and separators come after all cells, so no cell fill covers them.
  m_dc->SelectObject(&separator);
  for (int i = 0; i < (int)v.m_dayRects.GetSize(); i++) {
    const CRect& day = v.m_dayRects[i];
    if (strip != 0)
      m_dc->FillSolidRect(CRect(day.left, day.top, day.left + 6, day.bottom), g_KitGlobalData.colorWindow);
    if (i > 0) DayPaintLine(m_dc, day.left, day.top, day.left, day.bottom);
    if (strip != 0) DayPaintLine(m_dc, day.left + 6, day.top, day.left + 6, day.bottom);
  }
  m_dc->SelectObject(oldPen);
}

void CKitPlannerDayPainter::DurationBars() {
  CKitPlannerViewDay& v = m_view;
  if (v.m_planner != nullptr && (v.m_planner->GetDrawFlags() & PlannerDrawNoBusyStrip)) return;
  const CArray<CKitAppointment*, CKitAppointment*>& query = v.GetQueryAppointments();
  const CArray<CKitAppointment*, CKitAppointment*>& copies = v.m_dragAppointments;
  const BOOL withCopies = v.IsDragDrop() && !copies.IsEmpty();
  if (query.IsEmpty() && !withCopies) return;
  const DROPEFFECT effect = v.GetDragEffect();
  // Once a move has left its origin, the selected originals are skipped and the dragged copies
  // stand for them. While copying, both are shown.
  const BOOL movedAway =
      v.IsDragDrop() && effect != DROPEFFECT_NONE && !(effect & DROPEFFECT_COPY) && !v.IsDragAtOrigin();
  const int scale = v.GetTimeScaleMinutesPerRow();
  const int rows = 1440 / scale;
  const int row = v.m_captionHeight;
  const int days = std::min(v.GetViewDuration(), (int)v.m_dayRects.GetSize());
  auto mark = [&](CKitAppointment* appointment, BOOL fromQuery) {
    if (appointment == nullptr || !DayPaintIsLong(appointment)) return;
    if (appointment->GetDurationColor() == CKitAppointment::kDefaultColor) return;
    if (fromQuery && appointment->IsSelected() && movedAway) return;
    COleDateTime first = PlannerDateOnly(appointment->GetStart());
    COleDateTime last = PlannerDateOnly(appointment->GetFinish());
    // The interval is cut to the shown days, and the flags remember which ends are not real. For
    // Monday 22:00 to Wednesday 6:00 in a view starting on Tuesday, from is 0 and to is 2:
    // Tuesday's bar is full and Wednesday's ends at 6:00.
    const BOOL startCut = first < v.m_dateStart;
    const BOOL finishCut = last > v.m_dateEnd;
    if (startCut) first = v.m_dateStart;
    if (finishCut) last = v.m_dateEnd;
    const int from = (first - v.m_dateStart).GetDays();
    const int to = std::min(days, from + (PlannerDateOnly(last) - first).GetDays() + 1);
    for (int k = std::max(0, from); k < to; k++) {
      const CRect& day = v.m_dayRects[k];
      // After the deflate, the bar covers 6 pixels in the first column and 5 in the others, whose
      // first pixel holds the separator line. Its height is that of a full day of rows.
      CRect strip(day.left - (k == 0 ? 1 : 0), day.top - 1, day.left + 7, day.top - 1 + row * rows);
      strip.DeflateRect(1, 0);
      // Bars of timed appointments scroll with the rows and are cut to the column; an all-day bar
      // ignores the scroll offset.
      if (!appointment->IsAllDay()) {
        strip.OffsetRect(0, -v.m_scrollOffset * row);
        const int stripTop = strip.top;
        // A finish at 6:00 with 30-minute rows of 20 pixels puts the bottom 240 pixels below the
        // day's start. A finish at midnight leaves the strip empty, and nothing is filled on that
        // last day.
        if (k == to - 1 && !finishCut) {
          const COleDateTime& finish = appointment->GetFinish();
          strip.bottom = stripTop + RoundToInt((finish.GetHour() * 60 + finish.GetMinute()) / (double)scale * row);
        }
        if (k == from && !startCut) {
          const COleDateTime& start = appointment->GetStart();
          strip.top += RoundToInt((start.GetHour() * 60 + start.GetMinute()) / (double)scale * row);
        }
        strip.IntersectRect(&strip, &day);
      }
      if (!strip.IsRectEmpty()) m_dc->FillSolidRect(strip, appointment->GetDurationColor());
    }
  };
  for (int i = 0; i < (int)query.GetSize(); i++) mark(query[i], TRUE);
  if (withCopies)
    for (int i = 0; i < (int)copies.GetSize(); i++) mark(copies[i], FALSE);
}

void CKitPlannerDayPainter::AllDayArea(const CRect& band) {
  CKitPlannerViewDay& v = m_view;
  CKitVisualManager* look = CKitVisualManager::GetInstance();
  look->OnDrawPlannerTimeLine(m_dc, &v, band);
  const int days = (int)v.m_dayRects.GetSize();
  if (days > 1) {
    CPen pen(PS_SOLID, 0, look->GetPlannerTextColor(&v));
    CPen* oldPen = m_dc->SelectObject(&pen);
    for (int i = 1; i < days; i++)
      DayPaintLine(m_dc, v.m_dayRects[i].left, band.top, v.m_dayRects[i].left, band.bottom - 1);
    m_dc->SelectObject(oldPen);
  }
  for (int i = 0; i < days; i++) {
    // m_daySelected may hold fewer entries than there are columns; days past its end count as not
    // selected.
    const BOOL selected = i < (int)v.m_daySelected.GetSize() && v.m_daySelected[i];
    look->OnDrawPlannerAllDayArea(
        m_dc, &v, CRect(v.m_dayRects[i].left, band.top, v.m_dayRects[i].right, band.bottom - 1), selected);
  }
}

void CKitPlannerDayPainter::DayCaptions(const CRect& band) {
  CKitPlannerViewDay& v = m_view;
  if (v.m_dayRects.IsEmpty()) return;
  v.OnDrawHeader(m_dc, band, v.m_dayRects[0].Width());
  const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
  for (int i = 0; i < (int)v.m_dayRects.GetSize(); i++) {
    const COleDateTime date = v.m_dateStart + COleDateTimeSpan(i, 0, 0, 0);
    const CRect caption(v.m_dayRects[i].left, band.top, v.m_dayRects[i].right, band.bottom);
    CKitVisualManager::GetInstance()->SetPlannerPrintMode(TRUE);
    const COLORREF text = v.OnFillCaption(m_dc, caption, date == today, FALSE, FALSE);
    v.OnDrawCaptionDate(m_dc, caption, date, text, 1, FALSE);
  }
}

void CKitPlannerDayPainter::TimeColumn(const CRect& column, BOOL showCurrentTime) {
  CKitPlannerViewDay& v = m_view;
  CKitVisualManager* look = CKitVisualManager::GetInstance();
  COLORREF lineColor = g_KitGlobalData.colorBtnShadow;
  const COLORREF textColor = look->OnDrawPlannerDayCaption(m_dc, &v, column, FALSE, lineColor);
  const COLORREF oldText = m_dc->SetTextColor(textColor);
  const int oldMode = m_dc->SetBkMode(TRANSPARENT);
  CPen pen(PS_SOLID, 0, lineColor);
  CPen* oldPen = m_dc->SelectObject(&pen);

  const int row = v.m_captionHeight;
  const int limit = v.m_headerHeight + v.m_allDayHeight;
  const int perHour = 60 / v.GetTimeScaleMinutesPerRow();
  // The y of midnight, usually above the visible part. With a top of 0, limit 60, rows of 20 and
  // offset 16 it is -261, and at two rows an hour 8:00 falls on 59, just above the limit.
  const int y0 = column.top - v.m_scrollOffset * row + limit - 1;

  CFont* oldFont = v.SelectFont(m_dc);
  // The view's font is selected by now, so the large font is that font at twice the height.
  CFont* normal = m_dc->GetCurrentFont();
  LOGFONTA lf = {};
  if (normal != nullptr) normal->GetLogFont(&lf);
  lf.lfHeight *= 2;
  CFont large;
  large.CreateFontIndirect(&lf);

  if (showCurrentTime) {
    const COleDateTime& now = v.m_timeLineTime;
    // At 10:30 with two rows of 20 an hour, the marker's lower edge is 10.5 * 2 * 20 = 420 pixels
    // below midnight.
    const int y = y0 + RoundToInt((now.GetMinute() / 60.0 + now.GetHour()) * perHour * row);
    v.OnDrawTimeLine(m_dc, CRect(column.left + 5, y - (perHour == 1 ? row / 4 : row / 2), column.right, y));
  }
  BOOL anyShown = FALSE;
  int y = y0;
  for (int hour = 0; hour < 24; hour++, y += perHour * row) {
    const CRect block(column.left + 5, y, column.right - 5, y + perHour * row);
    if (block.bottom < limit) continue;
    // Short ticks mark the rows inside an hour only from three rows an hour up; half-hour rows get
    // none.
    if (perHour > 2) {
      for (int k = 1; k < perHour; k++) {
        const int tick = y + k * row;
        if (tick >= limit) DayPaintLine(m_dc, column.right - 5 - 18, tick, column.right - 5, tick);
      }
    }
    if (block.bottom >= limit) DayPaintLine(m_dc, block.left, block.bottom, block.right, block.bottom);
    // A block that ends exactly on the limit has its closing line drawn but gets no label.
    if (!(block.top >= limit || block.bottom > limit)) continue;
    const KitPlannerHourLabel label = GetPlannerHourLabel(hour, perHour, !anyShown);
    // An hour partly hidden under the corner does not count as shown, so the next one is still
    // passed to GetPlannerHourLabel as the first.
    if (block.top >= limit - 1) anyShown = TRUE;
    if (perHour == 1) {
      CRect text = block;
      m_dc->DrawText(label.text, text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    } else {
      // The small text sits beside the first row in the last 18 pixels, and the large hour text
      // ends where it begins.
      CRect small(column.right - 23, y, column.right - 5, y + row);
      m_dc->DrawText(label.small, small, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      CFont* previous = m_dc->SelectObject(&large);
      CRect text(block.left, block.top, block.right - 18, block.bottom);
      m_dc->DrawText(label.text, text, DT_SINGLELINE | DT_RIGHT);
      m_dc->SelectObject(previous);
    }
  }
  // The corner above the labels, over any label that ran into it.
  look->OnDrawPlannerDayCaption(m_dc, &v, CRect(column.left, column.top, column.right, column.top + limit), FALSE,
                                lineColor);
  DayPaintLine(m_dc, column.left, column.top + limit - 1, column.right - 5, column.top + limit - 1);
  DayPaintLine(m_dc, column.right - 1, column.top, column.right - 1, column.bottom);
  // Drawn after the corner, which would otherwise paint over icons lying there.
  v.OnDrawUpDownIcons(m_dc);
  m_dc->SelectObject(oldFont);
  m_dc->SelectObject(oldPen);
  m_dc->SetBkMode(oldMode);
  m_dc->SetTextColor(oldText);
}

// The box is built afresh for each appointment, with the planner's current draw flags, or 0 when
// the view has no planner.
void CKitPlannerDayPainter::Appointment(CKitAppointment* appointment, CKitAppointmentDrawStruct* drawStruct) {
  CKitPlannerDayAppointmentBox box(m_view, m_view.m_planner != nullptr ? m_view.m_planner->GetDrawFlags() : 0);
  box.Draw(m_dc, appointment, drawStruct);
}
