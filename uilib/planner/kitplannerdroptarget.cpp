/*
 * Links OLE drag events to the control a target serves, a planner or a month calendar, and gives a
 * planner's own drags their cursors. Enter, over, drop and leave first test that the data offers
 * the planner's format, then go to the planner if there is one, else to the calendar. Drag
 * scrolling is for a planner alone: the view is asked first, then the direction and tick kept from
 * the last call decide whether the edge band scrolls now.
 */
#include "uilib/planner/kitplannerdroptarget.h"

#include "platform/win/winuser.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitplannermanagerctrl.h"

namespace {

// The planner's clipboard format is among the data's formats.
bool OffersPlannerData(COleDataObject* dataObject) {
  // The format is registered by the first planner constructed; until then it is 0 and no data is
  // accepted.
  const UINT format = KitPlannerClipboardFormat();
  return dataObject != nullptr && format != 0 && dataObject->IsDataAvailable((CLIPFORMAT)format);
}

// The scroll code's byte for one direction: SB_LINEUP before the inner band, SB_LINEDOWN at or
// after it, 0xFF inside it.
UINT DragScrollByte(int at, int innerFirst, int innerEnd) {
  if (at < innerFirst) return SB_LINEUP;
  if (at >= innerEnd) return SB_LINEDOWN;
  return 0xFF;
}

// Equals MAKEWORD(0xFF, 0xFF), the code of a point with no scroll direction on either axis, so it
// cannot collide with a real direction.
constexpr UINT kNoDragScroll = 0xFFFF;

}  // namespace

BOOL CKitPlannerDropTarget::Register(CKitPlannerManagerCtrl* planner) {
  m_planner = planner;
  return planner != nullptr && COleDropTarget::Register(planner);
}

BOOL CKitPlannerDropTarget::Register(CKitCalendar* calendar) {
  m_calendar = calendar;
  return calendar != nullptr && COleDropTarget::Register(calendar);
}

DROPEFFECT CKitPlannerDropTarget::OnDragEnter(CWnd* /*wnd*/, COleDataObject* dataObject, DWORD keyState, CPoint point) {
  if (!OffersPlannerData(dataObject)) return DROPEFFECT_NONE;
  if (m_planner != nullptr) return m_planner->OnDragEnter(dataObject, keyState, point);
  return m_calendar != nullptr ? m_calendar->OnDragEnter(dataObject, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CKitPlannerDropTarget::OnDragOver(CWnd* /*wnd*/, COleDataObject* dataObject, DWORD keyState, CPoint point) {
  if (!OffersPlannerData(dataObject)) return DROPEFFECT_NONE;
  if (m_planner != nullptr) return m_planner->OnDragOver(dataObject, keyState, point);
  return m_calendar != nullptr ? m_calendar->OnDragOver(dataObject, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CKitPlannerDropTarget::OnDropEx(CWnd* /*wnd*/, COleDataObject* dataObject, DROPEFFECT dropDefault,
                                           DROPEFFECT /*dropList*/, CPoint point) {
  if (!OffersPlannerData(dataObject)) return DROPEFFECT_NONE;
  BOOL dropped = FALSE;
  if (m_planner != nullptr)
    dropped = m_planner->OnDrop(dataObject, dropDefault, point);
  else if (m_calendar != nullptr)
    dropped = m_calendar->OnDrop(dataObject, dropDefault, point);
  // A refused drop answers none, so the drag's source does not take it for a finished move.
  return dropped ? dropDefault : DROPEFFECT_NONE;
}

void CKitPlannerDropTarget::OnDragLeave(CWnd* /*wnd*/) {
  COleDataObject dataObject;
  // FALSE keeps this temporary object from releasing the interface that the base class still
  // holds.
  if (m_lpDataObject != nullptr) dataObject.Attach(m_lpDataObject, FALSE);
  if (!OffersPlannerData(&dataObject)) return;
  if (m_planner != nullptr)
    m_planner->OnDragLeave();
  else if (m_calendar != nullptr)
    m_calendar->OnDragLeave();
}

DROPEFFECT CKitPlannerDropTarget::OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) {
  // Asked before every enter and over, whose answer a scroll replaces: data that is not the
  // planner's neither scrolls nor shows an effect.
  COleDataObject dragged;
  if (m_lpDataObject != nullptr) dragged.Attach(m_lpDataObject, FALSE);
  if (m_planner == nullptr || !OffersPlannerData(&dragged)) return DROPEFFECT_NONE;
  const DROPEFFECT answer = m_planner->OnDragScroll(keyState, point);
  if (answer != DROPEFFECT_SCROLL) return answer;

  // The band along the edges of the appointments' area scrolls toward its edge.
  const CRect area = m_planner->GetAppointmentsRect();
  CRect inner = area;
  inner.DeflateRect(nScrollInset, nScrollInset);
  UINT code = kNoDragScroll;
  if (area.PtInRect(point) && !inner.PtInRect(point)) {
    // The horizontal direction is the low byte and the vertical one the high byte: a point left of
    // the inner rectangle but level with it gives 0xFF00, one to the right 0xFF01.
    code = MAKEWORD(DragScrollByte(point.x, inner.left, inner.right), DragScrollByte(point.y, inner.top, inner.bottom));
    // The call with FALSE only asks whether the view can scroll that way; nothing moves yet.
    if (!m_planner->OnScroll(code, 0, FALSE)) code = kNoDragScroll;
  }

  if (m_nTimerID == kNoDragScroll && code != kNoDragScroll) OnDragEnter(wnd, &dragged, keyState, point);
  if (code == kNoDragScroll) {
    m_nTimerID = kNoDragScroll;
    return DROPEFFECT_NONE;
  }

  // A new direction waits the scroll delay; then the view scrolls at every interval.
  const DWORD now = ::GetTickCount();
  if (code != m_nTimerID) {
    m_dwLastTick = now;
    m_nScrollDelay = nScrollDelay;
  }
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFFB to 5 it is 10.
  if (now - m_dwLastTick > m_nScrollDelay) {
    m_planner->OnScroll(code, 0, TRUE);
    m_dwLastTick = now;
    m_nScrollDelay = nScrollInterval;
  }
  m_nTimerID = code;
  return DROPEFFECT_SCROLL | ((keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

SCODE CKitPlannerDropSource::GiveFeedback(DROPEFFECT dropEffect) {
  HCURSOR cursor = nullptr;
  if (dropEffect == DROPEFFECT_COPY)
    cursor = m_copyCursor;
  else if (dropEffect == DROPEFFECT_MOVE)
    cursor = m_moveCursor;
  if (cursor == nullptr) return COleDropSource::GiveFeedback(dropEffect);
  ::SetCursor(cursor);
  return S_OK;
}

void CKitPlannerDropSource::Reset() {
  if (m_moveCursor != nullptr) ::DestroyCursor(m_moveCursor);
  if (m_copyCursor != nullptr) ::DestroyCursor(m_copyCursor);
  // The handles are nulled so that a later call, such as the destructor's, does not destroy them
  // again.
  m_moveCursor = nullptr;
  m_copyCursor = nullptr;
}
