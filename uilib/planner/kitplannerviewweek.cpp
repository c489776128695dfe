/*
 * Shows one week as a grid of two columns by three rows and moves through it by keys and
 * scrolling. AdjustRects produces one rectangle per day in date order, and AdjustAppointments and
 * OnDrawClient walk these rectangles together with dates counted from m_dateStart, so index and
 * date must stay in step. Scrolling, caption hits, edge capture and the down icon go through
 * CKitPlannerWholeDays, which changes this view's own fields.
 */
#include "uilib/planner/kitplannerviewweek.h"

#include <algorithm>

#include "platform/win/winuser.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerwholedays.h"

IMPLEMENT_DYNCREATE(CKitPlannerViewWeek, CKitPlannerView)

CKitPlannerViewWeek::CKitPlannerViewWeek() { m_dateEnd = m_dateStart + PlannerDays(6) + PlannerLastSecond(); }

COleDateTime CKitPlannerViewWeek::CalculateDateStart(const COleDateTime& date) const {
  // The manager counts the weekday from 0 for Sunday, GetWeekStart from 1. A Sunday start becomes
  // Monday so that Saturday and Sunday stay neighbours in the range; AdjustRects makes the same
  // replacement, and the two must agree.
  int first = CKitPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
  if (first == 1) first = 2;
  return GetWeekStart(PlannerDateOnly(date), first);
}

void CKitPlannerViewWeek::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
  COleDateTime first, last;
  // Dragging back from 14 to 12 May passes on 14 May 23:59:59 as the start and 12 May 00:00 as the
  // end, so the end stays the side that moves.
  PlannerWholeDays(start, end, first, last);
  CKitPlannerView::SetSelection(first, last, redraw);
}

void CKitPlannerViewWeek::SetDate(const COleDateTime& date) {
  const COleDateTime day = PlannerDateOnly(date);
  m_dateStart = CalculateDateStart(day);
  m_dateEnd = m_dateStart + PlannerDays(6) + PlannerLastSecond();
  CKitPlannerView::SetDate(day);
}

void CKitPlannerViewWeek::OnActivate(CKitPlannerManagerCtrl* planner, const CKitPlannerView* previous) {
  if (m_active) return;
  if (previous != nullptr) m_date = previous->GetDate();
  m_dateStart = CalculateDateStart(PlannerDateOnly(m_date));
  m_dateEnd = m_dateStart + PlannerDays(6) + PlannerLastSecond();
  // The previous selection may be a few hours; SetSelection widens it to whole days. Without a
  // previous view the view's own date is selected.
  if (previous != nullptr)
    SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), FALSE);
  else
    SetSelection(m_date, m_date, FALSE);
  CKitPlannerView::OnActivate(planner, nullptr);
}

void CKitPlannerViewWeek::SetShowEndTime(BOOL show) {
  if (show == m_showEndTime) return;
  m_showEndTime = show;
  AdjustLayout(TRUE);
}

void CKitPlannerViewWeek::SetTimeAsClockIcons(BOOL clock) {
  if (clock == m_timeAsClockIcons) return;
  m_timeAsClockIcons = clock;
  AdjustLayout(TRUE);
}

void CKitPlannerViewWeek::GetCaptionFormatStrings(CStringArray& formats) {
  formats.RemoveAll();
  formats.Add("dddd d MMMM");
  formats.Add("dddd d MMM");
  formats.Add("ddd d MMM");
  formats.Add("ddd d");
}

// ---- Layout ------------------------------------------------------------------------------------------

void CKitPlannerViewWeek::AdjustScrollSizes() {
  // True only until the counter is set up, so later layouts keep the position that scrolling has
  // reached instead of returning it to 25.
  if (m_scrollPage != 1 && m_scrollMax != 50) {
    m_scrollPage = 1;
    m_scrollMax = 50;
    m_scrollOffset = 25;
  }
  CKitPlannerView::AdjustScrollSizes();
}

void CKitPlannerViewWeek::CalculateLayout(CDC* /*dc*/, const CRect& /*client*/) { AdjustScrollSizes(); }

void CKitPlannerViewWeek::AdjustRects() {
  const CRect& v = m_rectView;
  // One pixel is kept free between the columns and between the rows for the grid lines. In a view
  // 201 wide and 302 high the columns are 0 to 100 and 101 to 201, and the rows start at 0, 101
  // and 202; the last row runs to the view's edge and takes up the rounding.
  const int half = (v.right - v.left) / 2;
  const int row = (v.bottom - v.top) / 3;
  int first = CKitPlannerManagerCtrl::GetFirstDayOfWeek();
  if (first == 0) first = 1;
  // Cells fill the left column downwards, then the right. Saturday falls in cell 6 - first: the
  // sixth cell for a Monday start, the fourth for a Wednesday start (first is 3). Splitting that
  // cell makes seven rectangles, still in date order.
  for (int i = 0; i < 6; i++) {
    const int column = i / 3, line = i % 3;
    const int top = v.top + line * (row + 1);
    const CRect cell(column == 0 ? v.left : v.left + half + 1, top, column == 0 ? v.left + half : v.right,
                     line == 2 ? v.bottom : top + row);
    // The weekend's cell: Saturday above, Sunday below.
    if (i + first == 6) {
      const int middle = cell.top + (cell.bottom - cell.top) / 2;
      m_dayRects.Add(CRect(cell.left, cell.top, cell.right, middle));
      m_dayRects.Add(CRect(cell.left, middle + 1, cell.right, cell.bottom));
    } else {
      m_dayRects.Add(cell);
    }
  }
}

void CKitPlannerViewWeek::AdjustAppointments() {
  const CArray<CKitAppointment*, CKitAppointment*>& query = GetQueryAppointments();
  const int days = GetViewDuration();
  // Placing needs exactly one rectangle per shown day, as m_dayRects is indexed by day below.
  if ((query.IsEmpty() && m_dragAppointments.IsEmpty()) || (int)m_dayRects.GetSize() != days) {
    ClearUpDownIcons();
    return;
  }
  // Dragged appointments are placed too, except while a drag without the copy effect is still at
  // its origin.
  const BOOL withDragged =
      !m_dragAppointments.IsEmpty() && !(IsDragDrop() && !(GetDragEffect() & DROPEFFECT_COPY) && IsDragAtOrigin());
  // Reset once before the day loop, not inside it: an appointment over three days gets a
  // SetRectDraw call for each of them.
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr) query[i]->ResetDraw();
  if (withDragged)
    for (int i = 0; i < (int)m_dragAppointments.GetSize(); i++)
      if (m_dragAppointments[i] != nullptr) m_dragAppointments[i]->ResetDraw();

  const int line = m_captionHeight;
  COleDateTime date = m_dateStart;
  for (int i = 0; i < days; i++, date += PlannerDays(1)) {
    CRect area = m_dayRects[i];
    // The bars start one pixel below the caption strip.
    area.top += line + 1;
    area.DeflateRect(1, 0);
    int k = 0;
    auto place = [&](CKitAppointment* appointment) {
      if (appointment == nullptr || !IsAppointmentOnDate(appointment, date)) return;
      // k counts only the appointments of this date, so others leave no gap. With a caption height
      // of 18 and a cell top of 100 the bars start at 119, 139 and 159. Nothing here stops at the
      // cell's bottom.
      const int top = area.top + k * (line + 2);
      appointment->SetRectDraw(CRect(area.left, top, area.right, top + line), date);
      k++;
    };
    // The dragged appointments go first and so take the top lines of the cell.
    if (withDragged)
      for (int n = 0; n < (int)m_dragAppointments.GetSize(); n++) place(m_dragAppointments[n]);
    for (int n = 0; n < (int)query.GetSize(); n++) place(query[n]);
    // Runs after all bars of the day have their places, since it has to judge them against the
    // cell's area.
    CheckVisibleAppointments(date, area, TRUE);
  }
  CheckUpDownIcons(TRUE);
  m_updateToolTips = TRUE;
}

int CKitPlannerViewWeek::HitTestArea(const CPoint& point) const {
  // The helper takes a changeable view because its scrolling needs one; the hit test itself only
  // reads.
  return CKitPlannerWholeDays(const_cast<CKitPlannerViewWeek&>(*this))
      .HitTestArea(point, CKitPlannerView::HitTestArea(point));
}

BOOL CKitPlannerViewWeek::CanCaptureAppointment(int hit) const {
  return CKitPlannerWholeDays(const_cast<CKitPlannerViewWeek&>(*this)).CanCaptureAppointment(hit);
}

void CKitPlannerViewWeek::AddUpDownIcon(int flags, const CRect& dayRect) {
  CKitPlannerWholeDays(*this).AddUpDownIcon(flags, dayRect);
}

// ---- Painting --------------------------------------------------------------------------------------

void CKitPlannerViewWeek::OnPaint(CDC* dc, const CRect& rect) {
  OnDrawClient(dc, rect);
  OnDrawAppointments(dc, CRect(), COleDateTime());
  OnDrawUpDownIcons(dc);
  UpdateToolTipsIfNeeded();
}

void CKitPlannerViewWeek::OnDrawClient(CDC* dc, const CRect& rect) {
  // The smaller count keeps the loops inside m_dayRects when the layout does not match the range
  // yet.
  const int days = std::min(GetViewDuration(), (int)m_dayRects.GetSize());
  if (dc == nullptr || days == 0) return;
  CKitVisualManager* look = CKitVisualManager::GetInstance();
  CPen pen(PS_SOLID, 0, look->GetPlannerTextColor(this));
  CPen* oldPen = dc->SelectObject(&pen);
  dc->MoveTo(m_dayRects[0].right, rect.top);
  dc->LineTo(m_dayRects[0].right, rect.bottom);
  for (int i = 1; i < days; i++) {
    const CRect& day = m_dayRects[i];
    // Cells at the view's top need no line above them. For the others top - 1 is the free pixel
    // row, which for Sunday is the line between the weekend's halves.
    if (day.top == m_rectView.top) continue;
    dc->MoveTo(day.left, day.top - 1);
    dc->LineTo(day.right, day.top - 1);
  }
  // The pen must be out of the device context before its destructor deletes it.
  dc->SelectObject(oldPen);

  const COleDateTime today = PlannerDateOnly(COleDateTime::GetCurrentTime());
  COleDateTime date = m_dateStart;
  for (int i = 0; i < days; i++, date += PlannerDays(1)) {
    const CRect& day = m_dayRects[i];
    const BOOL isToday = date == today;
    const BOOL selected = IsDateInSelection(date);
    look->OnPlannerPrepare(this);
    OnDrawTimeBar(dc, day, TRUE);
    // A weekend half can be lower than a caption, so the strip is cut to the day's height.
    const CRect strip(day.left, day.top, day.right, day.top + std::min(day.Height(), m_captionHeight));
    look->SetPlannerPrintMode(FALSE);
    const COLORREF color = OnFillCaption(dc, strip, isToday, selected, FALSE);
    OnDrawCaptionDate(dc, strip, date, color, 2, isToday && selected);
  }
}

// ---- Input -----------------------------------------------------------------------------------------

BOOL CKitPlannerViewWeek::OnVScroll(UINT code, UINT pos) {
  return CKitPlannerWholeDays(*this).OnVScroll(code, pos);
}

BOOL CKitPlannerViewWeek::OnKeyDown(UINT key) {
  // While an appointment is being resized, any key only cancels that and is used up.
  if (m_resize.GetAppointment() != nullptr) {
    if (CWnd* wnd = GetPlannerWindow()) wnd->SendMessage(WM_CANCELMODE);
    return TRUE;
  }
  const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
  const COleDateTimeSpan oneDay = PlannerDays(1);
  const COleDateTime lastDay = m_dateStart + PlannerDays(6);
  COleDateTime t;
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
      OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
      SetSelection(m_date, m_date, TRUE);
      return TRUE;
    case VK_HOME:
    case VK_END:
      // In the week of 6 to 12 May with 8 May as date and selection end, Shift+Home selects 6 to 8
      // May and makes 6 May the date, while Shift+End selects 8 to 12 May. Without Shift the first
      // or last day alone is selected.
      t = CalculateDateStart(m_date);
      if (key == VK_END) t += PlannerDays(6);
      if (!shift) {
        m_date = t;
      } else if (key == VK_HOME) {
        std::swap(m_date, t);
      } else {
        m_date = PlannerDateOnly(m_selectionEnd);
      }
      SetSelection(m_date, t, TRUE);
      return TRUE;
    case VK_UP: t = m_selectionEnd - oneDay; break;
    case VK_DOWN: t = m_selectionEnd + oneDay; break;
    case VK_LEFT:
    case VK_RIGHT:
      // Across the columns: three days on or back, the weekend's two days counting as one
      // cell.
      t = PlannerDateOnly(m_selectionEnd);
      // In a week from Monday, Sunday counts as Saturday, so Left leads from either to Wednesday.
      if (t == lastDay) t -= oneDay;
      t += PlannerDays(key == VK_LEFT ? -3 : 3);
      // Leaving the week crosses a weekend cell, which holds two days, so one more day is needed:
      // Left from Monday the 6th gives the 3rd, then Thursday the 2nd.
      if (t < m_dateStart)
        t -= oneDay;
      else if (t > lastDay)
        t += oneDay;
      break;
    default: return FALSE;
  }
  BOOL scrolled = FALSE;
  // Scrolling moves the range, m_date and the selection by a week, but t is a fixed date and now
  // lies inside the new range.
  if (t < m_dateStart) {
    OnVScroll(SB_LINEUP, 0);
    scrolled = TRUE;
  } else if (t >= m_dateStart + PlannerDays(GetViewDuration())) {
    OnVScroll(SB_LINEDOWN, 0);
    scrolled = TRUE;
  }
  // Shift extends the selection only within the shown week; after a scroll the target day alone is
  // selected. While extending, m_date follows t only backwards, to the earliest day reached.
  if (shift && !scrolled) {
    SetSelection(m_selectionStart, t, TRUE);
    if (PlannerDateOnly(t) <= m_date) m_date = PlannerDateOnly(t);
  } else {
    m_date = PlannerDateOnly(t);
    SetSelection(m_date, m_date, TRUE);
  }
  return TRUE;
}
