/*
 * Lays out and draws the planner's day view on paper: a time column on the left, one column per
 * day cut into equal time rows, a band for long appointments above them and, for several days, a
 * row of captions on top. The layout runs first and in order: the page is divided, the day columns
 * are cut, the appointments get their print rectangles, and these are marked visible or not.
 * Drawing then reads the shared row height, band heights and day rectangles without changing them.
 * The band ends where m_rectClient begins, so its place is derived from m_allDayHeight in layout
 * and drawing alike.
 */
#include "uilib/planner/kitplannerprintday.h"

#include <cmath>

#include "platform/gdi/printer.h"
#include "uilib/base/kitglobal.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentdrawstruct.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerview.h"

IMPLEMENT_DYNCREATE(CKitPlannerPrintDay, CKitPlannerPrint)

namespace {

const COleDateTimeSpan kDayPrintDay(1, 0, 0, 0);

// Seconds are dropped, so the result runs from 0 to 1439 and a finish at 00:00:30 counts as
// midnight.
int PrintMinuteOfDay(const COleDateTime& date) { return date.GetHour() * 60 + date.GetMinute(); }

// Decides between the band and the time rows. An appointment that crosses midnight without
// counting as multi-day stays in the rows, as one piece on each of the two days.
BOOL IsLongForPrint(const CKitAppointment* appointment) { return appointment->IsAllDay() || appointment->IsMultiDay(); }

// LineTo leaves out its end point, so a line stops one unit short of (x2, y2).
void PrintLine(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

}  // namespace

// On the 12-hour clock both 0 and 12 give 12, and 13 gives 1; the caller has to add am or pm.
int CKitPlannerPrintDay::HourNumber(int hour, BOOL clock24) {
  if (clock24) return hour;
  if (hour == 0 || hour == 12) return 12;
  return hour > 12 ? hour - 12 : hour;
}

// The half of the day is named at the two twelves alone: on the 12-hour clock hour 0 gives "12 "
// plus the am text, hour 13 gives " 1:00". On the 24-hour clock hour 12 is a plain "12:00".
CString CKitPlannerPrintDay::HourLabel(int hour, BOOL clock24, const CString& am, const CString& pm) {
  const int n = HourNumber(hour, clock24);
  CString text;
  if (!clock24 && n == 12)
    text.Format("12 %s", (LPCSTR)(hour < 12 ? am : pm));
  else
    text.Format("%2d:00", n);
  return text;
}

// A scale of 30 minutes gives 48 rows. The division drops a remainder, so the scale should divide
// 1440 evenly.
int CKitPlannerPrintDay::GetRowsPerDay() const { return 1440 / GetTimeScaleMinutes(m_timeScale); }

// The end stays one second short of the next midnight, so that cutting it to its date still yields
// the printed day and not the day after.
void CKitPlannerPrintDay::CalculateDates(const COleDateTime& date) {
  m_dateStart = PlannerDateOnly(date);
  m_dateEnd = m_dateStart + COleDateTimeSpan(0, 23, 59, 59);
}

// The order matters: the first format that fits is taken, so the longest has to stand first. The
// list is emptied beforehand, or leftovers would be tried ahead of these.
void CKitPlannerPrintDay::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd d MMMM");
  formats.Add("dddd d MMM");
  formats.Add("ddd d MMM");
  formats.Add("d.M");
}

// Cuts the time column, the captions and the all-day band off the client rectangle and leaves the
// time rows in it. The row height is stretched to fill the page but does not drop below the text
// row that came in; if the day is then too tall, its last rows are missing. Example: height 1000,
// text row 10, pixel 1, 48 rows, one day: the estimate is 1000 / 49 = 20, the band 22, and 978 /
// 48 gives 20 again. The rows take 960 and the band grows to 40.
void CKitPlannerPrintDay::CalculateLayout(CDC* /*dc*/, CRect& client) {
  const int days = GetDayCount();
  const int rowsPerDay = GetRowsPerDay();
  const int headerRows = days > 1 ? 1 : 0;
  int allDayRows = 1;
  // Kept because m_rowHeight is overwritten by the first estimate below, while the final height
  // must be compared with the height of the text.
  const int textRow = m_rowHeight;

  m_rectTimeBar = client;
  // Uses the row height before it is stretched, so the column's width follows the font and not the
  // page's height.
  m_rectTimeBar.right = client.left + 5 * m_onePixel.cx + 3 * m_rowHeight;
  client.left = m_rectTimeBar.right;

  // The most long appointments on any printed day.
  CArray<int, int> counts;
  counts.SetSize(days);
  for (int d = 0; d < days; d++) counts[d] = 0;
  const COleDateTime first = PlannerDateOnly(m_dateStart);
  for (int i = 0; i < m_appointments.GetSize(); i++) {
    const CKitAppointment* appointment = m_appointments[i];
    if (appointment == nullptr || !IsLongForPrint(appointment)) continue;
    // With a single day the long appointments are counted without a look at their dates.
    if (days == 1) {
      counts[0]++;
      continue;
    }
    COleDateTime from = PlannerDateOnly(appointment->GetStart());
    if (from < first) from = first;
    COleDateTime to = PlannerDateOnly(appointment->GetFinish());
    const COleDateTime& finish = appointment->GetFinish();
    // Makes the range half-open. A finish on Wednesday 09:00 counts Wednesday, a finish on
    // Wednesday 00:00 ends with Tuesday; an all-day appointment counts its finish day whatever the
    // time.
    if (appointment->IsAllDay() || finish.GetHour() != 0 || finish.GetMinute() != 0) to += kDayPrintDay;
    for (COleDateTime day = from; day < to; day += kDayPrintDay) {
      const int index = (day - first).GetDays();
      // The start was clipped to the first printed day but the end was not, so days past the range
      // are dropped here.
      if (index >= 0 && index < days) counts[index]++;
    }
  }
  int most = 0;
  for (int d = 0; d < days; d++) most = counts[d] > most ? counts[d] : most;
  // Without long appointments the band still keeps one row.
  if (most > 0) allDayRows = most;

  const int h = client.Height();
  // First estimate, which treats captions, band and time rows as equally high. The caption height
  // is fixed from it, and the row height is refined afterwards from what is left.
  m_rowHeight = std::max(m_rowHeight, h / (allDayRows + headerRows + rowsPerDay));
  m_headerHeight = headerRows * m_rowHeight;
  client.top += m_headerHeight;
  // The two extra pixels per row match the step by which AdjustAppointments stacks the bars;
  // change both together.
  m_allDayHeight = allDayRows * (m_rowHeight + 2 * m_onePixel.cy);
  const int t = (client.Height() - m_allDayHeight) / rowsPerDay;
  if (t > textRow) m_rowHeight = t;
  const int remaining = client.Height() - m_allDayHeight;
  // The band alone is taller than the page: it takes the whole height and no time rows remain.
  if (remaining < 0) {
    m_allDayHeight = client.Height();
  } else {
    // The units that do not make up a full row go to the band, so the time rows end exactly at the
    // client's bottom. With a row of 30 and 968 units left, 32 rows fit and the band gains 8.
    const int n = remaining / m_rowHeight;
    if (n >= rowsPerDay)
      m_allDayHeight = client.Height() - m_rowHeight * rowsPerDay;
    else
      m_allDayHeight += remaining - n * m_rowHeight;
  }
  client.top += m_allDayHeight;
}

// Appends to m_dayRects, so the list has to be empty beforehand; a count that differs from the
// number of days makes AdjustAppointments give up.
void CKitPlannerPrintDay::AdjustRects() {
  const int days = GetDayCount();
  if (days <= 0) return;
  const int w = RoundToInt((double)m_rectClient.Width() / days);
  for (int i = 0; i < days; i++) {
    CRect day(m_rectClient.left + i * w, m_rectClient.top, m_rectClient.left + (i + 1) * w, m_rectClient.bottom);
    // The last column absorbs the rounding: a width of 1000 for three days gives 333, 333 and 334.
    if (i == days - 1) day.right = m_rectClient.right;
    m_dayRects.Add(day);
  }
}

// Works in two parts. Short appointments get a box per day from their times, and boxes that
// overlap are spread side by side. Long ones are collected over all days and placed afterwards as
// bars in the band. Nothing is laid out when there are no appointments or the day rectangles do
// not match the day count.
void CKitPlannerPrintDay::AdjustAppointments() {
  const int days = GetDayCount();
  if (m_appointments.GetSize() == 0 || m_dayRects.GetSize() != days) return;
  // The steps below read the number of pieces and the first piece, so pieces of an earlier layout
  // must not linger.
  for (int i = 0; i < m_appointments.GetSize(); i++) m_appointments[i]->ResetPrint();
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const int gap = 3 * cx;
  const int minutes = GetTimeScaleMinutes(m_timeScale);
  CArray<CKitAppointment*, CKitAppointment*> longOnes;

  COleDateTime date = PlannerDateOnly(m_dateStart);
  for (int d = 0; d < days; d++, date += kDayPrintDay) {
    const CRect c = m_dayRects[d];
    CArray<CKitAppointment*, CKitAppointment*> boxes;
    for (int i = 0; i < m_appointments.GetSize(); i++) {
      CKitAppointment* appointment = m_appointments[i];
      if (!IsAppointmentOnDate(appointment, date)) continue;
      if (IsLongForPrint(appointment)) {
        BOOL known = FALSE;
        // A long appointment turns up on several dates but may enter the list once, or it would
        // later be stacked below itself.
        for (int k = 0; k < longOnes.GetSize() && !known; k++) known = longOnes[k] == appointment;
        if (!known) longOnes.Add(appointment);
        continue;
      }
      const COleDateTime& start = appointment->GetStart();
      const COleDateTime& finish = appointment->GetFinish();
      CRect box = c;
      // Rounds the start down to its row: 09:40 at 30 minutes is 580 / 30 = row 19, which begins
      // at 09:30. The pixel upwards puts the box's top edge on the grid line.
      box.top = (PrintMinuteOfDay(start) / minutes) * m_rowHeight + c.top - cy;
      box.right -= 2 * gap;
      // A start equal to the finish gets one full row; on a row boundary the rounding below would
      // give it no height, as with 09:00 to 09:00.
      if (start == finish) {
        box.bottom = box.top + m_rowHeight;
      } else {
        int endMinute = PrintMinuteOfDay(finish);
        if (!IsSameDay(start, finish)) {
          // On the start day the piece runs to the end of the day; on the finish day it begins at
          // the column's top.
          if (IsSameDay(start, date)) {
            endMinute = 1440;
          } else {
            box.top = c.top - cy;
            // A finish in the first minute of the day fills no row of it: the piece of the day
            // before stands for this day too.
            if (PrintMinuteOfDay(finish) == 0 && appointment->GetPrintMap().GetCount() == 1) {
              appointment->ExtendPrintPiece(date);
              continue;
            }
          }
        }
        // Rounds the finish up to the end of its row: 10:10 at 30 minutes is (610 + 29) / 30 = 21,
        // the line at 10:30.
        box.bottom = ((endMinute + minutes - 1) / minutes) * m_rowHeight + c.top - cy;
      }
      appointment->SetRectPrint(box, date);
      boxes.Add(appointment);
    }
    if (boxes.GetSize() < 2) continue;

    // Layers of boxes that do not overlap the one kept before them.
    CArray<CArray<CKitAppointment*, CKitAppointment*>*, CArray<CKitAppointment*, CKitAppointment*>*> layers;
    // The layers are held by pointer, so the reference to the current one stays valid while
    // further layers are added to the list. They are deleted at the end of the day's pass.
    auto* firstLayer = new CArray<CKitAppointment*, CKitAppointment*>;
    firstLayer->Copy(boxes);
    layers.Add(firstLayer);
    // The list grows while it is walked. The first box of a layer is kept in any case, so fewer
    // boxes move on each time and the loop ends. Boxes 9-11, 10-12 and 11-13 give two layers: the
    // first and third, then the second.
    for (int l = 0; l < layers.GetSize(); l++) {
      CArray<CKitAppointment*, CKitAppointment*>& layer = *layers[l];
      CArray<CKitAppointment*, CKitAppointment*> kept;
      CArray<CKitAppointment*, CKitAppointment*> moved;
      for (int k = 0; k < layer.GetSize(); k++) {
        if (kept.GetSize() > 0) {
          CRect inter;
          // Only the box kept last is tested, which covers the earlier ones as long as the
          // appointments come in order of their start. Boxes that merely touch do not intersect.
          if (inter.IntersectRect(layer[k]->GetRectPrint(date), kept[kept.GetSize() - 1]->GetRectPrint(date))) {
            moved.Add(layer[k]);
            continue;
          }
        }
        kept.Add(layer[k]);
      }
      layer.Copy(kept);
      if (moved.GetSize() > 0) {
        auto* next = new CArray<CKitAppointment*, CKitAppointment*>;
        next->Copy(moved);
        layers.Add(next);
      }
    }
    const int n = (int)layers.GetSize();
    if (n > 1) {
      // Layer l starts at l column widths. The right edges stay at the day's full width for now
      // and are trimmed in the next pass.
      const int w = (c.right - c.left) / n;
      for (int l = 0; l < n; l++) {
        for (int k = 0; k < layers[l]->GetSize(); k++) {
          CKitAppointment* appointment = (*layers[l])[k];
          CRect box = appointment->GetRectPrint(date);
          box.left = c.left + l * w;
          appointment->SetRectPrint(box, date);
        }
      }
      // A second pass, because the left edges of the later layers must be final before a box can
      // look for its neighbour on the right.
      for (int l = 0; l < n; l++) {
        for (int k = 0; k < layers[l]->GetSize(); k++) {
          CKitAppointment* appointment = (*layers[l])[k];
          CRect box = appointment->GetRectPrint(date);
          BOOL stopped = FALSE;
          for (int later = l + 1; later < n && !stopped; later++) {
            for (int m = 0; m < layers[later]->GetSize() && !stopped; m++) {
              CRect inter;
              if (inter.IntersectRect(box, (*layers[later])[m]->GetRectPrint(date))) {
                // The box stops before the nearest later layer it meets. With three layers of 200
                // units, a box of the first that meets nothing in the second but something in the
                // third reaches to 400 less the gap.
                box.right = c.left + later * w - gap;
                stopped = TRUE;
              }
            }
          }
          appointment->SetRectPrint(box, date);
        }
      }
    }
    for (int l = 0; l < layers.GetSize(); l++) delete layers[l];
  }

  // Long appointments as bars in the all-day band, stacked where they meet.
  const int bandTop = m_rectClient.top - m_allDayHeight;
  // Every bar starts in the band's top row; the stacking below moves it down where needed.
  for (int k = 0; k < longOnes.GetSize(); k++) {
    CKitAppointment* appointment = longOnes[k];
    COleDateTime day = PlannerDateOnly(m_dateStart);
    for (int d = 0; d < days; d++, day += kDayPrintDay) {
      if (!IsAppointmentOnDate(appointment, day)) continue;
      CRect bar(m_dayRects[d].left, bandTop + cy, m_dayRects[d].right, bandTop + cy + m_rowHeight);
      appointment->SetRectPrint(bar, day);
    }
  }
  // The rectangle that stands for the whole bar when rows are compared. Its pieces share one top
  // and bottom, so the first is enough.
  auto firstPiece = [](CKitAppointment* appointment) -> CRect {
    const CKitAppointmentDSMap& map = appointment->GetPrintMap();
    if (map.GetCount() > 0) return map.GetInterval(0).drawStruct->m_rect;
    return appointment->GetRectPrint(COleDateTime());
  };
  // Each bar is moved below the earlier bars it meets. With a row of 20 and a pixel of 1 the step
  // is 22, so the tops lie 1, 23 and 45 units below the band's top.
  for (int k = 1; k < longOnes.GetSize(); k++) {
    for (int other = 0; other < k; other++) {
      CRect bar = firstPiece(longOnes[k]);
      const CRect otherBar = firstPiece(longOnes[other]);
      CRect inter;
      if (!inter.IntersectRect(bar, otherBar)) continue;
      bar.top = otherBar.top + m_rowHeight + 2 * cy;
      bar.bottom = otherBar.bottom + m_rowHeight + 2 * cy;
      const CKitAppointmentDSMap& map = longOnes[k]->GetPrintMap();
      if (map.GetCount() > 0) {
        // Every piece of the bar keeps its own columns and moves down with the first.
        for (int p = 0; p < map.GetCount(); p++) {
          CRect& r = map.GetInterval(p).drawStruct->m_rect;
          r.top = bar.top;
          r.bottom = bar.bottom;
        }
      } else {
        longOnes[k]->SetRectPrint(bar, COleDateTime());
      }
      // The new row may hold an earlier bar that was already passed, so the comparison starts
      // again from the first one. Each move goes downwards, so this ends.
      other = -1;
    }
  }

  // Comes last because visibility is judged by the final rectangles.
  date = PlannerDateOnly(m_dateStart);
  for (int d = 0; d < days; d++, date += kDayPrintDay) CheckVisibleAppointments(date, m_rectClient, FALSE);
}

// A null date takes in the appointments of all dates. The rectangle has to be that of the time
// rows, since the band for long appointments is taken to lie directly above it.
void CKitPlannerPrintDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL fullyVisible) {
  for (int i = 0; i < m_appointments.GetSize(); i++) {
    CKitAppointment* appointment = m_appointments[i];
    if (appointment == nullptr || (!IsNullPlannerDate(date) && !IsAppointmentOnDate(appointment, date))) continue;
    CRect area = rect;
    if (IsLongForPrint(appointment)) {
      area.top = rect.top - m_allDayHeight;
      area.bottom = rect.top;
    }
    const CRect r = appointment->GetRectPrint(date);
    CRect inter;
    inter.IntersectRect(r, area);
    // Full visibility also asks for room below: a box ending at 120 in an area ending at 120
    // fails. Otherwise more than one unit of height is enough.
    const BOOL visible =
        fullyVisible ? (inter.Height() == r.Height() && inter.bottom < area.bottom) : inter.Height() > 1;
    appointment->SetVisiblePrint(visible, date);
  }
}

// The base call has to come first, as it produces the layout read here. Backgrounds go before the
// appointments, which they would otherwise paint over, and the outer frame goes last.
void CKitPlannerPrintDay::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc == nullptr || info == nullptr) return;
  CKitPlannerPrint::OnPrint(dc, info);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = dc->SelectObject(&m_font);
  // Grows with the areas drawn below until it encloses the band, the time column and the captions
  // for the outer frame.
  CRect r = m_rectClient;
  OnDrawClient(dc);
  OnDrawDurationBars(dc);
  if (m_allDayHeight != 0) {
    OnDrawAllDayArea(dc,
                     CRect(m_rectClient.left, m_rectClient.top - m_allDayHeight, m_rectClient.right, m_rectClient.top));
    r.top -= m_allDayHeight;
  }
  OnDrawAppointments(dc, m_rectClient, COleDateTime());
  if (!m_rectTimeBar.IsRectEmpty()) {
    OnDrawTimeColumn(dc, m_rectTimeBar);
    r.left = m_rectTimeBar.left;
  }
  if (m_headerHeight != 0) {
    const int bandBottom = m_rectClient.top - m_allDayHeight;
    OnDrawDayCaptions(dc, CRect(m_rectClient.left, bandBottom - m_headerHeight, m_rectClient.right, bandBottom));
    r.top -= m_headerHeight;
  }
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  r.InflateRect(m_onePixel.cx, m_onePixel.cy);
  CPen* oldPen = dc->SelectObject(&m_pen);
  // Without the empty brush the rectangle would fill the page and wipe out what was drawn.
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(r);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CKitPlannerPrintDay::OnDrawClient(CDC* dc) {
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const int minutes = GetTimeScaleMinutes(m_timeScale);
  CPen* oldPen = dc->SelectObject(&m_pen);
  // Stops at the end of the day even if more rows would fit; a row height of zero gives no lines
  // and avoids the division.
  const int lines = m_rowHeight > 0 ? std::min(m_rectClient.Height() / m_rowHeight, (60 / minutes) * 24) : 0;
  for (int d = 0; d < m_dayRects.GetSize(); d++) {
    const CRect& c = m_dayRects[d];
    // The lines lie one pixel above the row's end, where the boxes have their top edges, and begin
    // to the right of the strip for the duration bars.
    for (int k = 1; k <= lines; k++)
      PrintLine(dc, c.left + 7 * cx, c.top + k * m_rowHeight - cy, c.right, c.top + k * m_rowHeight - cy);
  }
  for (int d = 0; d < m_dayRects.GetSize(); d++) {
    const CRect& c = m_dayRects[d];
    const CRect strip(c.left, c.top, c.left + 6 * cx, c.bottom);
    ::FillRect(dc->GetSafeHdc(), strip, KitGlobalData().sysBrushWindow);
    if (d > 0) PrintLine(dc, c.left, c.top, c.left, c.bottom);
    PrintLine(dc, strip.right, strip.top, strip.right, strip.bottom);
  }
  dc->SelectObject(oldPen);
}

// Shows in the narrow strip at the left of the day columns which hours a multi-day appointment
// really covers, as its bar in the band shows days alone. The days between the first and the last
// are filled from top to bottom.
void CKitPlannerPrintDay::OnDrawDurationBars(CDC* dc) {
  const int days = GetDayCount();
  if (m_dayRects.GetSize() != days) return;
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const int minutes = GetTimeScaleMinutes(m_timeScale);
  const COleDateTime first = PlannerDateOnly(m_dateStart);
  const COleDateTime last = PlannerDateOnly(m_dateEnd);
  for (int i = 0; i < m_appointments.GetSize(); i++) {
    const CKitAppointment* appointment = m_appointments[i];
    if (!appointment->IsMultiDay() || appointment->IsAllDay()) continue;
    COleDateTime from = PlannerDateOnly(appointment->GetStart());
    COleDateTime to = PlannerDateOnly(appointment->GetFinish());
    // Remember whether the real start or finish lies outside the printed days. A clipped end has
    // no time of its own on the page, so its day is filled to the edge.
    const BOOL clippedStart = from < first;
    const BOOL clippedEnd = to > last;
    if (clippedStart) from = first;
    if (clippedEnd) to = last;
    const int startIndex = (from - first).GetDays();
    if (startIndex < 0 || startIndex >= days) continue;
    // One past the last day: a range from the second to the fourth printed day gives the indexes 1
    // up to, but not including, 4.
    const int endIndex = std::min(startIndex + (to - from).GetDays() + 1, days);
    const COLORREF color = appointment->GetDurationColor() != CKitAppointment::kDefaultColor
                               ? appointment->GetDurationColor()
                               : m_clrFrame;
    for (int d = startIndex; d < endIndex; d++) {
      const CRect& c = m_dayRects[d];
      CRect bar(d == startIndex ? c.left : c.left + cx, c.top - cy, c.left + 6 * cx,
                c.top + m_rowHeight * GetRowsPerDay() - cy);
      // The bottom is computed before the top is moved, since it counts from the day's beginning.
      // Unlike the boxes it is not rounded to rows: 10:15 at 30 minutes and a row of 20 is 20.5
      // rows, 410 units.
      if (d == endIndex - 1 && !clippedEnd)
        bar.bottom = bar.top + RoundToInt((double)PrintMinuteOfDay(appointment->GetFinish()) / minutes * m_rowHeight);
      if (d == startIndex && !clippedStart)
        bar.top += RoundToInt((double)PrintMinuteOfDay(appointment->GetStart()) / minutes * m_rowHeight);
      // Cuts off the pixel above the column and whatever lies below the rows that fit the page.
      bar.IntersectRect(bar, c);
      if (!bar.IsRectEmpty()) dc->FillSolidRect(bar, color);
    }
  }
}

// The fill comes before the lines, and both before the appointments, whose bars lie on this band.
void CKitPlannerPrintDay::OnDrawAllDayArea(CDC* dc, const CRect& band) {
  dc->FillRect(band, &m_brushCaption);
  CPen* oldPen = dc->SelectObject(&m_pen);
  for (int d = 1; d < m_dayRects.GetSize(); d++)
    PrintLine(dc, m_dayRects[d].left, band.top, m_dayRects[d].left, band.bottom - m_onePixel.cy);
  PrintLine(dc, band.left, band.bottom - m_onePixel.cy, band.right, band.bottom - m_onePixel.cy);
  dc->SelectObject(oldPen);
}

void CKitPlannerPrintDay::OnDrawDayCaptions(CDC* dc, const CRect& band) {
  if (m_dayRects.GetSize() == 0) return;
  // The step is the first column's width; the last column can differ from it by the rounding.
  OnDrawHeader(dc, band, m_dayRects[0].Width());
  COleDateTime date = PlannerDateOnly(m_dateStart);
  for (int d = 0; d < m_dayRects.GetSize(); d++, date += kDayPrintDay) {
    const CRect caption(m_dayRects[d].left, band.top, m_dayRects[d].right, band.bottom);
    OnDrawCaptionDate(dc, caption, date, TRUE, TRUE, &m_brushCaption);
  }
}

// Labels 24 hours downwards from the lower edge of the bands. With one row per hour the label is a
// single text; with more, a number in a font of double height stands beside the minutes of the
// first row.
void CKitPlannerPrintDay::OnDrawTimeColumn(CDC* dc, const CRect& column) {
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  const BOOL clock24 = Is24HourClock();
  CString am;
  CString pm;
  if (!clock24) {
    am = GetAmPmString(TRUE);
    am.MakeLower();
    pm = GetAmPmString(FALSE);
    pm.MakeLower();
  }
  dc->FillRect(column, &m_brushCaption);
  CPen* oldPen = dc->SelectObject(&m_pen);
  const int bands = m_headerHeight + m_allDayHeight;
  const int minutes = GetTimeScaleMinutes(m_timeScale);
  const int rowsPerHour = 60 / minutes;
  LOGFONTA lf = {};
  m_font.GetLogFont(&lf);
  lf.lfHeight *= 2;
  CFont bigFont;
  bigFont.CreateFontIndirect(&lf);

  // Starts with the same pixel offset as the grid lines, so that the hour lines continue them.
  int y = column.top + bands - cy;
  // The right inset is five vertical units, as the screen's column has it.
  const int right = column.right - 5 * cy;
  for (int i = 0; i < 24; i++) {
    const CRect hour(column.left + 5 * cx, y, right, y + m_rowHeight * rowsPerHour);
    // Short marks for the inner rows appear from three rows per hour on: 15 minutes gives three
    // marks, 30 minutes none.
    if (rowsPerHour > 2) {
      for (int k = 1; k < rowsPerHour; k++)
        PrintLine(dc, right - 18 * cx, hour.top + k * m_rowHeight, hour.right, hour.top + k * m_rowHeight);
    }
    PrintLine(dc, hour.left, hour.bottom, hour.right, hour.bottom);
    y = hour.bottom;
    const int n = HourNumber(i, clock24);
    CRect box = hour;
    if (rowsPerHour == 1) {
      dc->DrawText(HourLabel(i, clock24, am, pm), box, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    } else {
      // At twelve on the 12-hour clock the am or pm text takes the place of the zeros.
      const CString part = (!clock24 && n == 12) ? (i < 12 ? am : pm) : CString("00");
      CRect minutesBox(hour.right - 18 * cx, hour.top, hour.right, hour.top + m_rowHeight);
      dc->DrawText(part, minutesBox, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      CString number;
      number.Format("%d", n);
      CRect rest(hour.left, hour.top, hour.right - 18 * cx, hour.bottom);
      CFont* oldFont = dc->SelectObject(&bigFont);
      dc->DrawText(number, rest, DT_SINGLELINE | DT_RIGHT);
      // bigFont is local and must not stay selected when it is destroyed; the next hour's minutes
      // also need the normal font.
      dc->SelectObject(&m_font);
      (void)oldFont;
    }
  }
  // The first hour begins one pixel inside this area, so the area is filled again, and the line
  // along its lower edge has to follow the fill.
  dc->FillRect(CRect(column.left, column.top, column.right, column.top + bands), &m_brushCaption);
  PrintLine(dc, column.left, column.top + bands - cy, column.right - 5 * cx, column.top + bands - cy);
  PrintLine(dc, column.right - cx, column.top, column.right - cx, column.bottom);
  dc->SelectObject(oldPen);
}

void CKitPlannerPrintDay::OnDrawPageHeader(CDC* dc) {
  if (m_rectHeader.IsRectEmpty()) return;
  CBrush* oldBrush = dc->SelectObject(&m_brushCaption);
  CPen* oldPen = dc->SelectObject(&m_pen);
  dc->Rectangle(m_rectHeader);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
  CRect box = m_rectHeader;
  box.DeflateRect(4 * m_onePixel.cx, m_onePixel.cy);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = dc->SelectObject(&m_fontHeader);
  dc->DrawText(FormatDate(m_date, "d MMMM yyyy"), box, 0);
  // Measured while the header font is still selected, so the weekday lands below the date's line.
  box.top += TextHeight(dc);
  LOGFONTA lf = {};
  m_fontHeader.GetLogFont(&lf);
  // Two thirds of the date's size: a height of 60 becomes 40, and the sign is kept.
  lf.lfHeight = lf.lfHeight * 2 / 3;
  lf.lfWeight = FW_NORMAL;
  CFont dayFont;
  dayFont.CreateFontIndirect(&lf);
  dc->SelectObject(&dayFont);
  dc->DrawText(FormatDate(m_date, "dddd"), box, 0);
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}

// A long appointment becomes an inset bar with its description. Others get a strip at the left
// showing the exact time covered, since their box is rounded to rows, and the text to the right of
// it.
void CKitPlannerPrintDay::DrawAppointment(CDC* dc, CKitAppointment* appointment, CKitAppointmentDrawStruct* piece) {
  if (dc == nullptr || dc->GetSafeHdc() == nullptr || appointment == nullptr || piece == nullptr) return;
  const int cx = m_onePixel.cx;
  const int cy = m_onePixel.cy;
  CRect r = piece->m_rect;
  CString startText = appointment->GetStartText();
  CString finishText = appointment->GetFinishText();
  const COleDateTime& start = appointment->GetStart();
  const COleDateTime& finish = appointment->GetFinish();
  const BOOL isLong = IsLongForPrint(appointment);
  const BOOL point = !isLong && start == finish;
  const int edges = piece->m_edges;
  BOOL showTimes = FALSE;

  if (isLong) {
    r.DeflateRect(4 * cx, 0);
  } else {
    CRect strip(r.left, r.top, r.left + 6 * cx, r.bottom);
    dc->FillSolidRect(strip, RGB(255, 255, 255));
    const BOOL crosses = !IsSameDay(start, finish);
    // Across midnight the first piece ends at the finish day's midnight, the last begins there.
    const BOOL lastPiece = crosses && edges == CKitAppointmentDrawStruct::EdgeEnd;
    // A double, so that the divisions below keep the fraction of a row.
    const double minutes = GetTimeScaleMinutes(m_timeScale);
    const double s = (lastPiece ? 0 : PrintMinuteOfDay(start)) / minutes;
    const double e = (crosses && !lastPiece ? 1440 : PrintMinuteOfDay(finish)) / minutes;
    const int topRow = (int)s;
    const int bottomRow = (int)std::ceil(e);
    const COLORREF color = appointment->GetDurationColor() != CKitAppointment::kDefaultColor
                               ? appointment->GetDurationColor()
                               : m_clrFrame;
    if (point) {
      const POINT corners[3] = {
          {strip.left, strip.top}, {strip.right, strip.top}, {strip.right, strip.top + strip.Width()}};
      CRgn region;
      region.CreatePolygonRgn(corners, 3, WINDING);
      CBrush brush(color);
      dc->FillRgn(&region, &brush);
    } else if (bottomRow > topRow) {
      // Units per row of this piece; the test above keeps the divisor from being zero. For 09:10
      // to 10:15 at 30 minutes, s is 18.33 and e 20.5, so rows 18 to 21 share the strip. At a
      // height of 60 the colour starts 6 units below the top and ends 10 above the bottom.
      const double k = (double)strip.Height() / (bottomRow - topRow);
      CRect covered(strip.left, strip.top + (int)(k * (s - topRow)), strip.right,
                    strip.bottom - (int)(k * (bottomRow - e)));
      dc->FillSolidRect(covered, color);
    }
    // The times are shown when the appointment's own start or end falls inside a row.
    showTimes = PrintMinuteOfDay(start) % (int)minutes != 0 || PrintMinuteOfDay(finish) % (int)minutes != 0;
    CPen pen(PS_SOLID, 0, m_clrFrame);
    CPen* oldPen = dc->SelectObject(&pen);
    PrintLine(dc, strip.right, strip.top, strip.right, strip.bottom);
    dc->SelectObject(oldPen);
    r.left = strip.right + cx;
  }

  const COLORREF background = appointment->GetBackgroundColor();
  dc->FillSolidRect(r, background != CKitAppointment::kDefaultColor ? background : RGB(255, 255, 255));
  const COLORREF foreground = appointment->GetForegroundColor();
  const COLORREF oldColor = dc->SetTextColor(foreground != CKitAppointment::kDefaultColor ? foreground : m_clrText);

  CString times;
  if (showTimes) {
    times = startText;
    if (!finishText.IsEmpty() && !point) times += "-" + finishText;
    if (!times.IsEmpty()) {
      CRect box(r.left + 4 * cx, r.top + cy, r.right - cx, r.bottom);
      dc->DrawText(times, box, DT_NOPREFIX);
      // Moves the description behind the times; the background is already filled, so it keeps its
      // full width.
      r.left += TextWidth(dc, times) + TextWidth(dc, " ");
    }
  }

  const CString& description = appointment->GetDescription();
  if (!description.IsEmpty()) {
    const CSize extent = dc->GetTextExtent(description);
    int x = r.left;
    int y = r.top;
    if (isLong && extent.cx < r.Width()) x = r.left + (r.Width() - extent.cx) / 2;
    // If the description does not fit beside the times and the box is more than two lines high, it
    // goes below them and starts right after the strip.
    if (!times.IsEmpty() && r.Width() < extent.cx + 4 * cx && r.Height() > 2 * extent.cy) {
      x = piece->m_rect.left + 7 * cx;
      y = r.top + extent.cy;
    }
    CRect box(x + 4 * cx, y + cy, r.right - cx, r.bottom);
    dc->DrawText(description, box, DT_NOPREFIX);
  }

  // The left edge was moved past the strip and perhaps the times; the frame has to enclose the
  // whole piece again.
  if (!isLong) r.left = piece->m_rect.left;
  CPen pen(PS_SOLID, 0, m_clrFrame);
  CPen* oldPen = dc->SelectObject(&pen);
  const int both = CKitAppointmentDrawStruct::EdgeBegin | CKitAppointmentDrawStruct::EdgeEnd;
  // A bar that lacks its begin or end here is left open on that side, which shows that it goes on
  // beyond this piece.
  if (isLong && (edges & both) != both) {
    PrintLine(dc, r.left, r.top, r.right, r.top);
    PrintLine(dc, r.left, r.bottom - cy, r.right, r.bottom - cy);
    if (edges & CKitAppointmentDrawStruct::EdgeBegin) PrintLine(dc, r.left, r.top, r.left, r.bottom);
    if (edges & CKitAppointmentDrawStruct::EdgeEnd) PrintLine(dc, r.right - cx, r.top, r.right - cx, r.bottom);
  } else {
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(r);
    dc->SelectObject(oldBrush);
  }
  // The local pen has to be out of the device context before it is destroyed.
  dc->SelectObject(oldPen);
  dc->SetTextColor(oldColor);
}
