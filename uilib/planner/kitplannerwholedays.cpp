/*
 * Carries out the shared whole-day behaviour directly on the fields of the view it is given and
 * keeps no state of its own. Scrolling turns a change of the counter into weeks, shifts the dates,
 * and only then queries the appointments, so that the query meets the new range.
 */
#include "uilib/planner/kitplannerwholedays.h"

#include "platform/win/winuser.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerview.h"

BOOL CKitPlannerWholeDays::OnVScroll(UINT code, UINT pos) {
  CKitPlannerView& v = m_view;
  if (code > SB_BOTTOM) return FALSE;
  const int old = v.m_scrollOffset;
  int offset = old;
  switch (code) {
    case SB_LINEUP: offset = old - 1; break;
    case SB_LINEDOWN: offset = old + 1; break;
    case SB_PAGEUP: offset = old - v.m_scrollPage; break;
    case SB_PAGEDOWN: offset = old + v.m_scrollPage; break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = v.m_scrollMax; break;
    default: offset = (int)pos; break;
  }
  if (offset == old) return FALSE;
  // Taken from the offset before it is put back in range: 25 to 28 moves 21 days, and 50 to 51
  // still moves 7 although the counter returns to 25.
  const COleDateTimeSpan span = PlannerDays((offset - old) * 7);
  v.m_scrollOffset = offset < 0 || offset > v.m_scrollMax ? v.m_scrollMax / 2 : offset;
  v.m_date += span;
  v.m_dateStart += span;
  v.m_dateEnd += span;
  v.SetSelection(v.m_selectionStart + span, v.m_selectionEnd + span, TRUE);
  v.QueryAppointments();
  return v.CKitPlannerView::OnVScroll(code, pos);
}

int CKitPlannerWholeDays::HitTestArea(const CPoint& point, int baseHit) const {
  if (baseHit != PlannerHitClient) return baseHit;
  const CKitPlannerView& v = m_view;
  for (int i = 0; i < (int)v.m_dayRects.GetSize(); i++) {
    const CRect& day = v.m_dayRects[i];
    // PtInRect leaves out the right and bottom edges, so one more pixel makes the grid line belong
    // to the cell before it.
    CRect widened = day;
    widened.right++;
    widened.bottom++;
    if (!widened.PtInRect(point)) continue;
    const int strip = std::min(day.Height() + 1, v.m_captionHeight);
    return point.y < day.top + strip ? PlannerHitDayCaption : PlannerHitClient;
  }
  return PlannerHitClient;
}

BOOL CKitPlannerWholeDays::CanCaptureAppointment(int hit) const {
  return !m_view.IsReadOnly() && (hit == PlannerHitAppointmentLeft || hit == PlannerHitAppointmentRight);
}

void CKitPlannerWholeDays::AddUpDownIcon(int flags, const CRect& day) {
  if (flags == 0 || m_view.m_planner == nullptr) return;
  const CSize size = m_view.m_planner->GetUpDownIconSize();
  m_view.m_downIconRects.Add(CRect(day.right - size.cx, day.bottom - size.cy, day.right, day.bottom));
}
