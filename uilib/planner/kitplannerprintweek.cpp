/*
 * Lays out and prints seven days in six boxes. AdjustRects fills m_dayRects in date order,
 * AdjustAppointments gives each appointment one line in the box of each day it falls on, and
 * OnPrint draws captions, dividing lines, appointments and, last, the outer frame.
 * AdjustAppointments and OnDrawClient rely on one rectangle per day and return early otherwise, so
 * the rectangles must be set first.
 */
#include "uilib/planner/kitplannerprintweek.h"

#include "platform/gdi/printer.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerview.h"

IMPLEMENT_DYNCREATE(CKitPlannerPrintWeek, CKitPlannerPrint)

namespace {
const COleDateTimeSpan kWeekPrintDay(1, 0, 0, 0);
}  // namespace

void CKitPlannerPrintWeek::CalculateDates(const COleDateTime& date) {
  int first = CKitPlannerManagerCtrl::GetFirstDayOfWeek();
  if (first == 0) first = 1;
  m_dateStart = PlannerDateOnly(GetWeekStart(date, first + 1));
  m_dateEnd = m_dateStart + COleDateTimeSpan(6, 23, 59, 59);
}

void CKitPlannerPrintWeek::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd d MMMM");
  formats.Add("dddd d MMM");
  formats.Add("ddd d MMM");
  formats.Add("ddd d");
}

CString CKitPlannerPrintWeek::GetPageHeaderText() const {
  const LPCSTR format = m_dateStart.GetYear() == m_dateEnd.GetYear() ? "d MMMM" : "d MMMM yyyy";
  return FormatDate(m_dateStart, format) + " -\r" + FormatDate(m_dateEnd, format);
}

void CKitPlannerPrintWeek::AdjustRects() {
  const int half = m_rectClient.Width() / 2;
  const int third = m_rectClient.Height() / 3;
  CRect box(m_rectClient.left, m_rectClient.top, m_rectClient.left + half, m_rectClient.top + third);
  int first = CKitPlannerManagerCtrl::GetFirstDayOfWeek();
  if (first == 0) first = 1;
  for (int i = 0; i < 6; i++) {
    // The thirds are rounded down and the line gaps come on top, so this box is fitted to the
    // client's bottom: for a height of 300 and a pixel of 1 it starts at 202 and ends at 300
    // instead of 302.
    if (i == 2) box.bottom = m_rectClient.bottom;
    if (i == 3)
      box.SetRect(m_rectClient.left + m_onePixel.cx + half, m_rectClient.top, m_rectClient.right,
                  m_rectClient.top + third);
    // Days count from Sunday as 0, so this is Saturday's box. With a first day of 1 to 6 exactly
    // one i from 0 to 5 matches, which makes seven rectangles out of six boxes.
    if (i + first == 6) {
      const CRect saturday(box.left, box.top, box.right, box.top + box.Height() / 2);
      m_dayRects.Add(saturday);
      m_dayRects.Add(CRect(box.left, saturday.bottom + m_onePixel.cy, box.right, box.bottom));
    } else {
      m_dayRects.Add(box);
    }
    box.OffsetRect(0, third + m_onePixel.cy);
  }
}

void CKitPlannerPrintWeek::AdjustAppointments() {
  const int days = GetDayCount();
  if (m_appointments.GetSize() == 0 || m_dayRects.GetSize() != days) return;
  for (int i = 0; i < m_appointments.GetSize(); i++) m_appointments[i]->ResetPrint();
  const int lineStep = m_rowHeight + 2 * m_onePixel.cy;
  COleDateTime date = PlannerDateOnly(m_dateStart);
  for (int d = 0; d < days; d++, date += kWeekPrintDay) {
    CRect area = m_dayRects[d];
    area.top += lineStep;
    area.DeflateRect(m_onePixel.cx, 0);
    int k = 0;
    for (int i = 0; i < m_appointments.GetSize(); i++) {
      CKitAppointment* appointment = m_appointments[i];
      if (!IsAppointmentOnDate(appointment, date)) continue;
      // Only this day's appointments advance k. With a row height of 20 and a pixel of 1 the lines
      // start 0, 22 and 44 below the top of the area. Nothing here stops them at the bottom of the
      // box; the check against the box comes after the loop.
      const CRect line(area.left, area.top + k * lineStep, area.right, area.top + k * lineStep + m_rowHeight);
      appointment->SetRectPrint(line, date);
      k++;
    }
    CheckVisibleAppointments(date, area, TRUE);
  }
}

void CKitPlannerPrintWeek::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc == nullptr || info == nullptr) return;
  CKitPlannerPrint::OnPrint(dc, info);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = dc->SelectObject(&m_font);
  OnDrawClient(dc);
  OnDrawAppointments(dc, CRect(0, 0, 0, 0), COleDateTime());
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  CRect frame = m_rectClient;
  frame.InflateRect(m_onePixel.cx, m_onePixel.cy);
  CPen* oldPen = dc->SelectObject(&m_pen);
  // The null brush keeps Rectangle from filling the frame and covering the week.
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(frame);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CKitPlannerPrintWeek::OnDrawClient(CDC* dc) {
  const int days = GetDayCount();
  if (m_dayRects.GetSize() != days) return;
  COleDateTime date = PlannerDateOnly(m_dateStart);
  for (int d = 0; d < days; d++, date += kWeekPrintDay) {
    CRect caption = m_dayRects[d];
    caption.bottom = caption.top + m_rowHeight;
    OnDrawCaptionDate(dc, caption, date, FALSE, TRUE, &m_brushCaption);
  }
  CPen* oldPen = dc->SelectObject(&m_pen);
  dc->MoveTo(m_dayRects[0].right, m_rectClient.top);
  dc->LineTo(m_dayRects[0].right, m_rectClient.bottom);
  for (int d = 1; d < days; d++) {
    const CRect& r = m_dayRects[d];
    // Boxes at the top of the client get no line above them; the others, Sunday's under Saturday's
    // included, get one in the pixel gap over the box.
    if (r.top == m_rectClient.top) continue;
    dc->MoveTo(r.left, r.top - m_onePixel.cy);
    dc->LineTo(r.right, r.top - m_onePixel.cy);
  }
  dc->SelectObject(oldPen);
}
