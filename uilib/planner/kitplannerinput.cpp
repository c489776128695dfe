/*
 * Turns the planner's mouse and key messages into view calls and keeps the state of a pressed
 * button between them. A press the view accepts starts a capture; moves update its current point
 * until the pointer leaves the drag rectangle, when the planner's OLE drag may begin. Release,
 * cancel mode, Esc or loss of the mouse all lead to StopCapture, which gives the mouse back and
 * then ends the view's part.
 */
#include "uilib/planner/kitplannerinput.h"

#include <cstdlib>
#include <vector>

#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerview.h"

CPoint CKitPlannerInput::CursorInClient() const {
  CPoint point;
  ::GetCursorPos(&point);
  m_planner.ScreenToClient(&point);
  return point;
}

void CKitPlannerInput::EndCaptureBefore(UINT message, WPARAM wParam) {
  if (!m_captured) return;
  const BOOL escape = message == WM_KEYDOWN && (wParam == VK_CANCEL || wParam == VK_ESCAPE);
  // A double click, the right and middle buttons and the wheel.
  const BOOL otherMouse = message >= WM_LBUTTONDBLCLK && message <= WM_MOUSEWHEEL;
  if (!escape && !otherMouse) return;
  // The view gives its change up first, because OnCancelMode goes on to the view's StopCapture,
  // which may commit what is still pending.
  if (escape && !m_planner.IsDragDrop())
    if (CKitPlannerView* view = m_planner.GetCurrentView()) view->CancelCapture();
  OnCancelMode();
}

void CKitPlannerInput::OnCancelMode() {
  m_planner.EndDragDrop();
  StopCapture();
}

void CKitPlannerInput::OnCaptureChanged(HWND newCapture) {
  if (m_captured && newCapture != m_planner.GetSafeHwnd()) OnCancelMode();
}

void CKitPlannerInput::StartCapture(const CPoint& point) {
  if (m_captured) return;
  CKitPlannerView* view = m_planner.GetCurrentView();
  if (view == nullptr) return;
  m_capturePoint = m_capturePointCurrent = point;
  view->StartCapture(point);
  const HWND previous = ::SetCapture(m_planner.GetSafeHwnd());
  // The control's own window is not remembered, or StopCapture would hand the mouse straight back
  // to it.
  m_previousCapture = previous != m_planner.GetSafeHwnd() ? previous : nullptr;
  m_captured = TRUE;
}

void CKitPlannerInput::StopCapture() {
  if (!m_captured) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: OnCaptureChanged then
  // finds no capture and does not come back in here.
  m_captured = FALSE;
  const HWND previous = m_previousCapture;
  m_previousCapture = nullptr;
  if (::GetCapture() == m_planner.GetSafeHwnd()) ::ReleaseCapture();
  if (previous != nullptr && ::IsWindow(previous)) ::SetCapture(previous);
  if (CKitPlannerView* view = m_planner.GetCurrentView()) view->StopCapture();
  m_capturePoint = m_capturePointCurrent = CPoint(0, 0);
}

BOOL CKitPlannerInput::IsDragStartAllowed() const {
  CKitPlannerView* view = m_planner.GetCurrentView();
  if (m_planner.IsDragDrop() || view == nullptr || !view->CanStartDragDrop()) return FALSE;
  if (m_planner.GetSelectedAppointmentsCount() == 0) return FALSE;
  const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
  // The rectangle is centred on the press. With a drag width of 4 and a press at x = 100 it spans
  // 98 to 102, and as PtInRect leaves out the right edge, 98 to 101 count as still and 102 starts
  // a drag.
  const CRect still(m_capturePoint.x - cx / 2, m_capturePoint.y - cy / 2, m_capturePoint.x - cx / 2 + cx,
                    m_capturePoint.y - cy / 2 + cy);
  return !still.PtInRect(m_capturePointCurrent);
}

BOOL CKitPlannerInput::OnMouseMove(UINT flags, const CPoint& point) {
  if (m_captured) {
    m_capturePointCurrent = point;
    // The OLE drag loop runs inside this call, so the view is fetched only afterwards.
    if ((flags & MK_LBUTTON) && IsDragStartAllowed()) m_planner.StartDragDrop();
  }
  CKitPlannerView* view = m_planner.GetCurrentView();
  return view != nullptr && view->OnMouseMove(flags, point);
}

void CKitPlannerInput::ShowDayUnder(const CPoint& point) {
  CKitPlannerView* view = m_planner.GetCurrentView();
  // Read before SetType, while the point still refers to the week or month view. A null date
  // switches the type but leaves the date alone.
  const COleDateTime day = PlannerDateOnly(view->GetDateFromPoint(point));
  m_planner.SendMessage(WM_SETREDRAW, FALSE);
  m_planner.SetType(PlannerTypeDay, FALSE);
  if (!IsNullPlannerDate(day) && day != m_planner.GetDate()) m_planner.SetDate(day, TRUE);
  m_planner.SendMessage(WM_SETREDRAW, TRUE);
  m_planner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CKitPlannerInput::OnLButtonDown(UINT flags, const CPoint& point) {
  m_planner.SetFocus();
  CKitPlannerView* view = m_planner.GetCurrentView();
  if (view == nullptr) return FALSE;
  const COleDateTime oldDate = view->GetDate();
  const int hit = view->HitTest(point);
  if (hit == PlannerHitUpIcon || hit == PlannerHitDownIcon) {
    // A nonzero answer means the parent dealt with the click itself.
    if (m_planner.NotifyParent(KitPlannerMessageIds().iconUpDownClick, (WPARAM)hit, 0) != 0) return TRUE;
    const int type = m_planner.GetType();
    if (hit == PlannerHitDownIcon && (type == PlannerTypeWeek || type == PlannerTypeMonth)) {
      ShowDayUnder(point);
      return TRUE;
    }
  }
  BOOL handled = FALSE;
  if (view->OnLButtonDown(flags, point)) {
    StartCapture(point);
    handled = TRUE;
  }
  // The press may have replaced the view; comparing the pointers first keeps a view that is gone
  // from being asked for its date.
  if (m_planner.GetCurrentView() == view && view->GetDate() != oldDate) m_planner.OnDateChanged();
  return handled;
}

BOOL CKitPlannerInput::OnLButtonUp(UINT flags, const CPoint& point) {
  CKitPlannerView* view = m_planner.GetCurrentView();
  if (view == nullptr) return FALSE;
  const BOOL wasCaptured = m_captured;
  // The interval is read before StopCapture ends the view's capture.
  const COleDateTime start = view->GetCaptureStart();
  const COleDateTime current = view->GetCaptureCurrent();
  m_planner.EndDragDrop();
  StopCapture();
  const BOOL handled = view->OnLButtonUp(flags, point);
  if (wasCaptured && start != current && m_planner.GetSelectedAppointmentsCount() == 0) {
    COleDateTime first = start < current ? start : current;
    COleDateTime last = start < current ? current : start;
    const int type = m_planner.GetType();
    // In the day types the later end is the start of a time slot, so the slot's length is added:
    // with a 30-minute span, dragging from 9:00 to 10:30 selects 9:00 to 11:00.
    if (type == PlannerTypeDay || type == PlannerTypeWorkWeek) last += view->GetMinimumSpan();
    m_planner.OnSelectTimeInterval(first, last);
  }
  return handled;
}

BOOL CKitPlannerInput::OnRButtonDown(UINT flags, const CPoint& point) {
  m_planner.SetFocus();
  CKitPlannerView* view = m_planner.GetCurrentView();
  return view != nullptr && view->OnRButtonDown(flags, point);
}

BOOL CKitPlannerInput::OnSetCursor() {
  CKitPlannerView* view = m_planner.GetCurrentView();
  return view != nullptr && view->OnSetCursor(CursorInClient());
}

BOOL CKitPlannerInput::OnKeyDown(UINT key) {
  CKitPlannerView* view = m_planner.GetCurrentView();
  if (view == nullptr) return FALSE;
  if (view->OnKeyDown(key)) return TRUE;
  if (key != VK_TAB) return FALSE;
  return SelectNextAppointment();
}

BOOL CKitPlannerInput::SelectNextAppointment() {
  const CArray<CKitAppointment*, CKitAppointment*>& query = m_planner.GetQueryAppointments();
  std::vector<CKitAppointment*> shown;
  // Entries can be null after RemoveSelectedAppointments has removed what they pointed to.
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i] != nullptr) shown.push_back(query[i]);
  if (shown.empty()) return FALSE;
  const CList<CKitAppointment*, CKitAppointment*>& selected = m_planner.GetSelectedAppointments();
  const int count = (int)selected.GetCount();
  if (count >= 2) {
    // The last one selected stays, alone.
    CKitAppointment* last = selected.GetTail();
    // Collected first, because SelectAppointment takes entries out of the list being walked.
    std::vector<CKitAppointment*> others;
    for (POSITION pos = selected.GetHeadPosition(); pos != nullptr;) {
      CKitAppointment* appointment = selected.GetNext(pos);
      if (appointment != last) others.push_back(appointment);
    }
    for (CKitAppointment* appointment : others) m_planner.SelectAppointment(appointment, FALSE, FALSE);
    m_planner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  } else if (count == 1) {
    CKitAppointment* current = selected.GetHead();
    // An appointment not among the shown ones leaves 0, so the first is next. After the last one
    // nothing is selected and the following Tab starts over: with A, B and C the order is A, B, C,
    // none, A.
    size_t next = 0;
    for (size_t i = 0; i < shown.size(); i++)
      if (shown[i] == current) next = i + 1;
    m_planner.SelectAppointment(current, FALSE, TRUE);
    if (next < shown.size()) m_planner.SelectAppointment(shown[next], TRUE, TRUE);
  } else {
    m_planner.SelectAppointment(shown.front(), TRUE, TRUE);
  }
  return TRUE;
}
