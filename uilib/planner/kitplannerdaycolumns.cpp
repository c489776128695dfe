/*
 * Lays out and paints a planner view as equal day columns, working directly on the view's own
 * members. AdjustRects fills m_dayRects from the view rectangle, AdjustAppointments places the
 * queried appointments inside those rectangles, and Paint reads the same rectangles again, so they
 * have to run in that order. Nothing is kept here between calls: both layout and painting take the
 * day at index d as m_dateStart plus d days.
 */
#include "uilib/planner/kitplannerdaycolumns.h"

#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannerview.h"

void CKitPlannerDayColumns::CalculateLayout() {
  // The caption band of the days is part of each column; nothing is cut off the view.
}

// Columns are appended to m_dayRects, not replaced, so the array has to be empty on entry. The
// last column takes the pixels the division drops: a width of 100 over 3 days gives 33, 33 and 34.
void CKitPlannerDayColumns::AdjustRects() {
  const int days = m_view.GetViewDuration();
  if (days <= 0) return;
  const CRect& area = m_view.m_rectView;
  const int width = area.Width() / days;
  for (int i = 0; i < days; i++) {
    CRect day(area.left + i * width, area.top, i == days - 1 ? area.right : area.left + (i + 1) * width, area.bottom);
    m_view.m_dayRects.Add(day);
  }
}

void CKitPlannerDayColumns::AdjustAppointments() {
  // The reset runs once, ahead of the day loop, because an appointment over several days is given
  // a rectangle in each of its days' passes.
  const CArray<CKitAppointment*, CKitAppointment*>& query = m_view.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr) query[i]->ResetDraw();
  const int lineHeight = m_view.m_captionHeight;
  const int days = m_view.GetViewDuration();
  for (int d = 0; d < days && d < (int)m_view.m_dayRects.GetSize(); d++) {
    const COleDateTime date = m_view.m_dateStart + COleDateTimeSpan(d, 0, 0, 0);
    const CRect& cell = m_view.m_dayRects[d];
    int row = 0;
    for (int i = 0; i < (int)query.GetSize(); i++) {
      CKitAppointment* appointment = query[i];
      if (appointment == nullptr || !IsAppointmentOnDate(appointment, date)) continue;
      // With a line height of 20 in a cell at 0, row 0 spans 21 to 41 and row 1 starts at 43.
      const int top = cell.top + lineHeight + 1 + row * (lineHeight + 2);
      // Bars of one appointment keep their line across days when it runs on.
      appointment->SetRectDraw(CRect(cell.left + 1, top, cell.right - 1, top + lineHeight), date);
      row++;
    }
    CRect below = cell;
    below.top += lineHeight + 1;
    m_view.CheckVisibleAppointments(date, below, TRUE);
  }
  m_view.CheckUpDownIcons(FALSE);
}

void CKitPlannerDayColumns::Paint(CDC* dc) {
  const COLORREF own = m_view.GetBackgroundColor();
  dc->FillSolidRect(m_view.m_rectView, own != KIT_PLANNER_NO_COLOR ? own : g_KitGlobalData.colorWindow);
  const int days = m_view.GetViewDuration();
  const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
  for (int d = 0; d < days && d < (int)m_view.m_dayRects.GetSize(); d++) {
    const COleDateTime date = m_view.m_dateStart + COleDateTimeSpan(d, 0, 0, 0);
    const CRect& cell = m_view.m_dayRects[d];
    const BOOL isToday = date == today;
    const BOOL selected =
        m_view.IsDateInSelection(date) || m_view.IsDateInSelection(date + COleDateTimeSpan(0, 23, 59, 0));
    CRect caption(cell.left, cell.top, cell.right, cell.top + m_view.m_captionHeight);
    const COLORREF text = m_view.OnFillCaption(dc, caption, isToday, selected, FALSE);
    m_view.OnDrawCaptionDate(dc, caption, date, text, 2, FALSE);
    CPen pen(PS_SOLID, 1, g_KitGlobalData.colorBtnShadow);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(cell.right - 1, cell.top);
    dc->LineTo(cell.right - 1, cell.bottom);
    // The old pen goes back before the local pen is destroyed at the end of the pass.
    dc->SelectObject(oldPen);
  }
  // Day by day, after every column's background: a bar over several days is drawn whole from
  // each day it covers, never painted over by the next column.
  for (int d = 0; d < days && d < (int)m_view.m_dayRects.GetSize(); d++)
    m_view.OnDrawAppointments(dc, m_view.m_dayRects[d], m_view.m_dateStart + COleDateTimeSpan(d, 0, 0, 0));
  m_view.OnDrawUpDownIcons(dc);
}
