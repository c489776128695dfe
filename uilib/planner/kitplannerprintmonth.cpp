/*
 * Lays out and prints whole weeks as a grid of day cells. CalculateDates fixes the range,
 * CalculateLayout cuts the weekday band off the client, AdjustRects fills m_dayRects with one cell
 * a day in date order, and AdjustAppointments stores a bar in each appointment for each day it
 * falls on; OnPrint then draws from these. AdjustAppointments and OnDrawClient return early when
 * the number of cells is not the number of days, so the cells must be set first. With the weekend
 * merged, a week has six columns but still seven cells.
 */
#include "uilib/planner/kitplannerprintmonth.h"

#include "platform/gdi/printer.h"
#include "uilib/base/kitglobal.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerview.h"

IMPLEMENT_DYNCREATE(CKitPlannerPrintMonth, CKitPlannerPrint)

namespace {
const COleDateTimeSpan kMonthPrintDay(1, 0, 0, 0);
const COleDateTimeSpan kMonthPrintWeek(7, 0, 0, 0);
}  // namespace

COleDateTime CKitPlannerPrintMonth::GetViewWeekStart(const COleDateTime& date, int firstDay) const {
  // Sunday is 1 here. A merged weekend needs Sunday right after Saturday in the same week, so a
  // week that would start on Sunday begins on Monday instead.
  if (firstDay == 1 && IsMergeWeekend()) firstDay = 2;
  return GetWeekStart(date, firstDay);
}

void CKitPlannerPrintMonth::CalculateDates(const COleDateTime& date) {
  // A valid range of 14 days or more that is already set is kept, whatever date is passed in.
  if (!IsNullPlannerDate(m_dateStart) && !IsNullPlannerDate(m_dateEnd) &&
      m_dateStart.GetStatus() == COleDateTime::valid && m_dateEnd.GetStatus() == COleDateTime::valid &&
      GetDayCount() >= 14)
    return;
  const COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
  m_dateStart = PlannerDateOnly(GetViewWeekStart(first, CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1));
  m_dateEnd = m_dateStart + COleDateTimeSpan(34, 23, 59, 59);
}

void CKitPlannerPrintMonth::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd");
  formats.Add("ddd");
}

CString CKitPlannerPrintMonth::GetPageHeaderText() const {
  COleDateTime s = m_dateStart;
  COleDateTime e = m_dateEnd;
  // Take a range from 29 July to 1 September: a week after the start is 5 August and a week before
  // the end is 25 August, so both ends move into August and a single month is printed.
  if ((s + kMonthPrintWeek).GetMonth() != s.GetMonth()) s += kMonthPrintWeek;
  if ((e - kMonthPrintWeek).GetMonth() != e.GetMonth()) e -= kMonthPrintWeek;
  CString text = FormatDate(s, "MMMM yyyy");
  if (s.GetMonth() != e.GetMonth() || s.GetYear() != e.GetYear()) text += " -\r" + FormatDate(e, "MMMM yyyy");
  return text;
}

void CKitPlannerPrintMonth::CalculateLayout(CDC* /*dc*/, CRect& client) {
  m_headerHeight = m_rowHeight;
  client.top += m_rowHeight;
}

void CKitPlannerPrintMonth::AdjustRects() {
  const int days = GetDayCount();
  const int weeks = days / 7;
  if (weeks <= 0) return;
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const BOOL merge = IsMergeWeekend();
  const int columns = merge ? 6 : 7;
  // Each column gives up one pixel for its grid line. For a width of 1000, seven columns and a
  // pixel of 1, cells are 142 wide at a step of 143, and the last one, starting at 858, is
  // stretched to the right edge to absorb the rounding.
  const int cellWidth = RoundToInt((double)m_rectClient.Width() / columns) - cx;
  const int cellHeight = RoundToInt((double)m_rectClient.Height() / weeks) - cy;
  const int firstDay = CKitPlannerManagerCtrl::GetFirstDayOfWeek();
  const int first = (merge && firstDay == 0) ? 1 : firstDay;
  for (int w = 0; w < weeks; w++) {
    const int top = m_rectClient.top + w * (cellHeight + cy);
    const int bottom = w == weeks - 1 ? m_rectClient.bottom : top + cellHeight;
    CRect cell(m_rectClient.left, top, m_rectClient.left + cellWidth, bottom);
    CRect saturday;
    for (int j = 0; j < 7; j++) {
      // Counts weekdays so that Saturday is -1 and Sunday is 0: with a Monday start (first is 1)
      // these are j = 5 and j = 6.
      const int m = first + j - 7;
      CRect r = cell;
      if (merge && m == -1) {
        if (j == 5) r.right = m_rectClient.right;
        r.bottom = top + cellHeight / 2;
        saturday = r;
        m_dayRects.Add(r);
        // Skipping the offset at the end of the loop leaves the cell in place, so Sunday lands in
        // Saturday's column.
        continue;
      }
      if (merge && m == 0) {
        r = saturday;
        r.top = saturday.bottom + cy;
        r.bottom = bottom;
      } else if (!merge && j == 6) {
        r.right = m_rectClient.right;
      }
      m_dayRects.Add(r);
      cell.OffsetRect(cellWidth + cx, 0);
    }
  }
}

void CKitPlannerPrintMonth::AdjustAppointments() {
  const int days = GetDayCount();
  if (m_appointments.GetSize() == 0 || m_dayRects.GetSize() != days) return;
  for (int i = 0; i < m_appointments.GetSize(); i++) m_appointments[i]->ResetPrint();
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const int rowStep = m_rowHeight + 2 * cy;
  COleDateTime date = PlannerDateOnly(m_dateStart);
  for (int d = 0; d < days; d++, date += kMonthPrintDay) {
    const CRect& cell = m_dayRects[d];
    CRect area = cell;
    area.top += rowStep;
    area.DeflateRect(cx, 0);
    // Equal tops mean the day stands beside the previous one in the same week; the top differs at
    // the start of a new week and for a Sunday under its Saturday.
    const BOOL sameTop = d == 0 || cell.top == m_dayRects[d - 1].top;
    const BOOL sameBottom = d == 0 || cell.bottom == m_dayRects[d - 1].bottom;
    CArray<int, int> used;
    for (int i = 0; i < m_appointments.GetSize(); i++) {
      CKitAppointment* appointment = m_appointments[i];
      if (!IsAppointmentOnDate(appointment, date)) continue;
      int row = 0;
      // Finds the lowest row that no bar of this day uses: with rows 0 and 2 in use it tries 0,
      // moves on and stops at 1.
      for (BOOL taken = TRUE; taken; row += taken ? 1 : 0) {
        taken = FALSE;
        for (int u = 0; u < used.GetSize() && !taken; u++) taken = used[u] == row;
      }
      CRect bar(area.left, area.top + row * rowStep, area.right, area.top + row * rowStep + m_rowHeight);
      const BOOL isLong = appointment->IsAllDay() || appointment->IsMultiDay();
      const BOOL hasPieces =
          appointment->GetPrintMap().GetCount() > 0 || !appointment->GetRectPrint(COleDateTime()).IsRectEmpty();
      // A long appointment keeps the height it had in the neighbouring cell, so its bar runs level
      // across the week even when a higher row is free today.
      if (d > 0 && sameTop && isLong && hasPieces) {
        const CRect previous = appointment->GetRectPrint(date - kMonthPrintDay);
        if (!previous.IsRectEmpty() && previous.top != bar.top) {
          bar.top = previous.top;
          bar.bottom = previous.bottom;
        }
      }
      const BOOL shortCrossing = !isLong && !IsSameDay(appointment->GetStart(), appointment->GetFinish());
      CRect inside;
      inside.IntersectRect(bar, cell);
      if (((sameTop && !sameBottom) || shortCrossing) && hasPieces &&
          (inside != bar || bar.bottom >= cell.bottom || !isLong)) {
        CRect lower = bar;
        lower.OffsetRect(0, cy);
        appointment->SetRectPrint(lower, date);
      }
      appointment->SetRectPrint(bar, date);
      // The row is worked out from the bar's final top, since the bar may have been moved off the
      // row found above.
      used.Add((bar.top - area.top) / rowStep);
    }
    CheckVisibleAppointments(date, area, TRUE);
  }
}

void CKitPlannerPrintMonth::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc == nullptr || info == nullptr) return;
  CKitPlannerPrint::OnPrint(dc, info);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = dc->SelectObject(&m_font);
  OnDrawClient(dc);
  if (m_headerHeight != 0)
    OnDrawWeekdayCaptions(
        dc, CRect(m_rectClient.left, m_rectClient.top - m_headerHeight, m_rectClient.right, m_rectClient.top));
  OnDrawAppointments(dc, CRect(0, 0, 0, 0), COleDateTime());
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  CRect frame = m_rectClient;
  frame.top -= m_headerHeight;
  frame.InflateRect(m_onePixel.cx, m_onePixel.cy);
  CPen* oldPen = dc->SelectObject(&m_pen);
  // Rectangle fills its inside with the current brush, so without the null brush the frame would
  // paint over the grid just drawn.
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(frame);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

CString CKitPlannerPrintMonth::GetCellCaption(CDC* dc, int index) const {
  if (index < 0 || index >= m_dayRects.GetSize()) return CString();
  const CRect& cell = m_dayRects[index];
  if (cell.Height() + 2 * m_onePixel.cy < m_rowHeight) return CString();
  const COleDateTime date = PlannerDateOnly(m_dateStart) + COleDateTimeSpan(index, 0, 0, 0);
  const BOOL newYear = date.GetMonth() == 1 && date.GetDay() == 1;
  const BOOL withMonth = index == 0 || date.GetDay() == 1;
  CString format = withMonth ? "d MMMM" : "d";
  if (newYear) format += " yyyy";
  CString text = FormatDate(date, format);
  // Only captions with a month can fall back to a short form: the first day of 2025 shrinks from
  // "1 January 2025" to "1 Jan 25".
  if (withMonth && TextWidth(dc, text) > cell.Width() - 4 * m_onePixel.cx) {
    format = newYear ? "d MMM yy" : "d MMM";
    text = FormatDate(date, format);
  }
  return text;
}

CBrush* CKitPlannerPrintMonth::GetCaptionBrush(int index) {
  const COleDateTime date = PlannerDateOnly(m_dateStart) + COleDateTimeSpan(index, 0, 0, 0);
  return date.GetMonth() != m_date.GetMonth() ? &m_brushOtherMonth : &m_brushCaption;
}

void CKitPlannerPrintMonth::OnDrawClient(CDC* dc) {
  const int days = GetDayCount();
  if (m_dayRects.GetSize() != days || days < 7) return;
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const int weeks = days / 7;
  CPen pen(PS_SOLID, 0, KitGlobalData().colorBtnText);
  CPen* oldPen = dc->SelectObject(&pen);
  int saturday = 0;
  for (int i = 1; i <= 6; i++) {
    // Two days in a row with the same right edge are the merged weekend. This finds Saturday's
    // index in the first week; adding 7 for each further week gives the others.
    if (m_dayRects[i].right == m_dayRects[i - 1].right) {
      saturday = i - 1;
      break;
    }
  }
  for (int k = 1; k <= 6; k++) {
    dc->MoveTo(m_dayRects[k].left - cx, m_rectClient.top);
    dc->LineTo(m_dayRects[k].left - cx, m_rectClient.bottom);
  }
  for (int w = 0; w < weeks; w++) {
    const int bottom = m_dayRects[6 + 7 * w].bottom;
    dc->MoveTo(m_rectClient.left, bottom);
    dc->LineTo(m_rectClient.right, bottom);
    if (IsMergeWeekend()) {
      const CRect& sat = m_dayRects[saturday + 7 * w];
      dc->MoveTo(sat.left, sat.bottom);
      dc->LineTo(sat.right, sat.bottom);
    }
  }
  // The local pen must be out of the device context before it is destroyed at the end of the
  // method.
  dc->SelectObject(oldPen);

  for (int i = 0; i < days; i++) {
    const CRect& cell = m_dayRects[i];
    if (cell.Height() + 2 * cy < m_rowHeight) continue;
    const CRect caption(cell.left, cell.top, cell.right, cell.top + m_rowHeight + cy);
    OnDrawCaption(dc, caption, GetCellCaption(dc, i), FALSE, TRUE, GetCaptionBrush(i));
  }
}

void CKitPlannerPrintMonth::OnDrawWeekdayCaptions(CDC* dc, const CRect& band) {
  if (m_dayRects.GetSize() == 0) return;
  const int step = m_dayRects[0].Width();
  OnDrawHeader(dc, band, step);
  CRect rect(band.left, band.top, band.left + step, band.bottom);
  const int count = IsMergeWeekend() ? 6 : 7;
  COleDateTime date = GetViewWeekStart(m_date, CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
  for (int i = 0; i < count; i++) {
    CString name;
    // GetDayOfWeek counts Sunday as 1, so 7 is Saturday; the shared column takes both names and
    // the date skips past Sunday.
    if (IsMergeWeekend() && date.GetDayOfWeek() == 7) {
      name = FormatDate(date, "ddd") + "/" + FormatDate(date + kMonthPrintDay, "ddd");
      date += COleDateTimeSpan(2, 0, 0, 0);
    } else {
      name = FormatDate(date, m_captionFormat);
      date += kMonthPrintDay;
    }
    OnDrawCaption(dc, rect, name, TRUE, TRUE, &m_brushCaption);
    rect.OffsetRect(step + m_onePixel.cx, 0);
  }
}
