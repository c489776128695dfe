#include "uilib/planner/kitplannerdragdrop.h"

#include <memory>

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/win/winuser.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerctrl.h"
#include "uilib/planner/kitplannerview.h"

namespace {

constexpr DROPEFFECT kCopyOrMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;

BOOL IsLong(const CKitAppointment* appointment) { return appointment->IsAllDay() || appointment->IsMultiDay(); }

// The span from one date to another with its direction, as MoveAppointments takes it.
void MoveBy(const CArray<CKitAppointment*, CKitAppointment*>& appointments, const COleDateTime& from,
            const COleDateTime& to) {
  if (IsNullPlannerDate(from) || IsNullPlannerDate(to) || from == to) return;
  const BOOL forward = to >= from;
  MoveAppointments(appointments, forward ? to - from : from - to, forward);
}

}  // namespace

// What a drop added: how many, how many were refused (and deleted), and the interval of the
// last one added.
struct CKitPlannerDragDrop::Placed {
  int added = 0;
  int refused = 0;
  COleDateTime start;
  COleDateTime finish;
};

CKitPlannerDragDrop::CKitPlannerDragDrop(CKitPlannerManagerCtrl& planner) : m_planner(planner) {}

CKitPlannerView* CKitPlannerDragDrop::View() const { return m_planner.GetCurrentView(); }

BOOL CKitPlannerDragDrop::IsDayType() const {
  return m_planner.GetType() == PlannerTypeDay || m_planner.GetType() == PlannerTypeWorkWeek;
}

// ---- The control's own drag ------------------------------------------------------------------------

void CKitPlannerDragDrop::StartDragDrop() {
  if (!m_planner.IsDragStartAllowed() || !m_planner.NotifyChangeOperation(PlannerChangeDrag)) return;
  m_dropRefused = FALSE;
  // The selection as the planner's archive, in a block the data source owns.
  COleDataSource* source = nullptr;
  try {
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    if (m_planner.WriteSelectedAppointments(&file)) {
      HGLOBAL block = file.Detach();
      if (block != nullptr) {
        source = new COleDataSource;
        source->CacheGlobalData((CLIPFORMAT)KitPlannerClipboardFormat(), block);
      }
    }
  } catch (CException* e) {
    e->Delete();
    if (source != nullptr) source->InternalRelease();
    source = nullptr;
  }
  m_dragDrop = source != nullptr;
  DROPEFFECT effect = DROPEFFECT_NONE;
  if (m_dragDrop) {
    // The view's capture starts again at the drag's origin, the press.
    const CPoint origin = m_planner.GetCapturePoint();
    m_planner.StopCapture();
    if (CKitPlannerView* view = View()) view->StartCapture(origin);
    m_dragEffect = DROPEFFECT_NONE;
    m_dropSource.Reset();
    const DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_SCROLL | (m_planner.IsReadOnly() ? 0 : DROPEFFECT_MOVE);
    // The control waited for the pointer to leave the drag rectangle already.
    const CRect noWait(0, 0, 0, 0);
    effect = source->DoDragDrop(allowed, &noWait, &m_dropSource) & kCopyOrMove;
    source->InternalRelease();
    // The loop may have dropped onto this control: only what the control holds now is used.
    CKitPlannerView* view = View();
    if (view != nullptr) view->StopCapture();
    EndDragDrop();
    if (effect == DROPEFFECT_MOVE && m_planner.GetSelectedAppointmentsCount() > 0) {
      // Moved elsewhere: what stayed behind goes.
      m_planner.RemoveSelectedAppointments(FALSE, FALSE);
      m_planner.ClearAppointmentSelection(FALSE);
      m_planner.QueryAppointments();
      m_planner.AdjustLayout(TRUE);
      m_planner.UpdateCalendarsState();
    } else if (m_dropRefused && effect == DROPEFFECT_NONE) {
      m_dropRefused = FALSE;
      m_planner.AdjustLayout(TRUE);
    }
    if (view != nullptr && (view->GetDragUpdated() != 0 || !view->GetDragAppointments().IsEmpty())) {
      view->ClearDragAppointments();
      m_planner.AdjustLayout(TRUE);
    } else if (view != nullptr) {
      view->ClearDragAppointments();
    }
    if (effect != DROPEFFECT_NONE) m_planner.NotifyParent(KitPlannerMessageIds().dragAppointments, (WPARAM)effect, 0);
  }
  m_planner.NotifyChangeOperation(PlannerChangeNone, effect != DROPEFFECT_NONE);
}

void CKitPlannerDragDrop::EndDragDrop() {
  if (!m_dragDrop) return;
  m_dropSource.Reset();
  m_dragDrop = FALSE;
  m_dragEffect = DROPEFFECT_NONE;
}

// ---- Drags over the control ---------------------------------------------------------------------------

DROPEFFECT CKitPlannerDragDrop::OnDragOver(COleDataObject* dataObject, DWORD keyState, CPoint point) {
  CKitPlannerView* view = View();
  if (m_planner.IsReadOnly() || view == nullptr) return DROPEFFECT_NONE;
  const DROPEFFECT effect = view->OnDragOver(dataObject, keyState, point);
  const int updated = view->GetDragUpdated();
  if (m_dragDrop && updated == 0) return m_dragEffect;
  m_dragEffect = effect;
  // 1: the copies moved; otherwise the whole view (the day views' all-day band may change).
  if (updated == 1)
    view->AdjustAppointments();
  else
    view->AdjustLayout(FALSE);
  if (m_planner.GetSafeHwnd() != nullptr) m_planner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return effect;
}

void CKitPlannerDragDrop::OnDragLeave() {
  m_dragEffect = DROPEFFECT_NONE;
  CKitPlannerView* view = View();
  if (view == nullptr || view->GetDragAppointments().IsEmpty()) {
    if (view != nullptr) view->ClearDragAppointments();
    return;
  }
  view->ClearDragAppointments();
  view->AdjustLayout(FALSE);
  if (m_planner.GetSafeHwnd() != nullptr) m_planner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Drops ------------------------------------------------------------------------------------------------

BOOL CKitPlannerDragDrop::BeginDrop(BOOL ownDrag) {
  // The control's own drag runs its change operation already: the parent is asked directly.
  if (ownDrag) return m_planner.NotifyParent(KitPlannerMessageIds().beginChangeOperation, PlannerChangeDrop, 0) == 0;
  return m_planner.NotifyChangeOperation(PlannerChangeDrop);
}

void CKitPlannerDragDrop::EndDrop(BOOL ownDrag, BOOL result) {
  if (ownDrag)
    m_planner.NotifyParent(KitPlannerMessageIds().endChangeOperation, PlannerChangeDrop, result);
  else
    m_planner.NotifyChangeOperation(PlannerChangeNone, result);
  m_dropDate = COleDateTime();
  // The drag over the control ended here: the next one lays its copies out afresh.
  m_dragEffect = DROPEFFECT_NONE;
}

void CKitPlannerDragDrop::Read(COleDataObject* dataObject, Appointments& read, int type,
                               const COleDateTime& anchor) const {
  if (!CKitPlannerManagerCtrl::IsClipboardFormatInData(dataObject)) return;
  try {
    std::unique_ptr<CFile> file(dataObject->GetFileData((CLIPFORMAT)KitPlannerClipboardFormat()));
    if (file != nullptr) ReadAppointmentsFromFile(file.get(), read, type, anchor);
  } catch (CException* e) {
    e->Delete();
    for (int i = 0; i < (int)read.GetSize(); i++) delete read[i];
    read.RemoveAll();
  }
}

CKitPlannerDragDrop::Placed CKitPlannerDragDrop::AddDropped(Appointments& read, BOOL ownDrag, BOOL move, BOOL convert,
                                                            BOOL onBand) {
  Placed placed;
  const KitPlannerMessages& ids = KitPlannerMessageIds();
  CKitPlannerManagerCtrl& p = m_planner;
  // A move within the control is an update to the parent: its own notifications stay off and
  // the updates are told by hand.
  const BOOL byHand = move && p.m_notifyParent;
  if (byHand) p.m_notifyParent = FALSE;
  auto tell = [&](UINT message, LPARAM lParam) -> LRESULT {
    CWnd* parent = p.GetSafeHwnd() != nullptr ? p.GetParent() : nullptr;
    return parent != nullptr && parent->GetSafeHwnd() != nullptr ? parent->SendMessage(message, 0, lParam) : 0;
  };
  if (ownDrag) {
    // Generated occurrences stay in their series; a moved one becomes a changed occurrence.
    for (POSITION pos = p.m_selectedAppointments.GetHeadPosition(); pos != nullptr;) {
      const POSITION at = pos;
      if (p.m_selectedAppointments.GetNext(pos)->IsRecurrenceClone()) p.m_selectedAppointments.RemoveAt(at);
    }
    if (move) p.RemoveSelectedAppointments(FALSE, FALSE);
  }
  for (int i = 0; i < (int)read.GetSize(); i++) {
    CKitAppointment* appointment = read[i];
    read[i] = nullptr;
    if (!move && appointment->IsRecurrenceClone()) appointment->ClearRecurrence();
    if (convert) {
      // The all-day band takes all-day appointments, the grid timed ones, at the drop's date.
      const BOOL isLong = IsLong(appointment);
      if (isLong != onBand) {
        appointment->SetAllDay(onBand);
        appointment->SetInterval(m_dropDate, m_dropDate);
      }
    }
    const BOOL occurrence = appointment->IsRecurrenceClone();
    // Adding an occurrence files it with its series and deletes the object: nothing of it is
    // used after the storage took it.
    const COleDateTime start = appointment->GetStart();
    const COleDateTime finish = appointment->GetFinish();
    if (byHand && tell(ids.beforeUpdateAppointment, (LPARAM)appointment) != 0) {
      // Refused: an occurrence stays where its series puts it; any other keeps its new place.
      if (occurrence) {
        delete appointment;
        continue;
      }
      if (!p.AddAppointment(appointment, FALSE, FALSE)) {
        delete appointment;
        placed.refused++;
        continue;
      }
      placed.added++;
      placed.start = start;
      placed.finish = finish;
      continue;
    }
    if (!p.AddAppointment(appointment, FALSE, FALSE)) {
      delete appointment;
      placed.refused++;
      continue;
    }
    placed.added++;
    placed.start = start;
    placed.finish = finish;
    if (byHand) tell(ids.updateAppointment, occurrence ? 0 : (LPARAM)appointment);
  }
  read.RemoveAll();
  return placed;
}

void CKitPlannerDragDrop::SelectDroppedInterval(const Placed& placed) {
  CKitPlannerView* view = View();
  if (view == nullptr || placed.added == 0) return;
  COleDateTime start = placed.start;
  COleDateTime end = placed.finish;
  if (IsDayType()) {
    if (end == start) end += view->GetMinimumSpan();
    end -= COleDateTimeSpan(0, 0, 0, 1);
  } else {
    start = PlannerDateOnly(start);
    end = PlannerDateOnly(end);
  }
  view->SetSelection(start, end, FALSE);
}

BOOL CKitPlannerDragDrop::OnDrop(COleDataObject* dataObject, DROPEFFECT effect, CPoint point) {
  CKitPlannerView* view = View();
  const DROPEFFECT kind = effect & kCopyOrMove;
  if ((kind != DROPEFFECT_COPY && kind != DROPEFFECT_MOVE) || m_planner.IsReadOnly() || view == nullptr) {
    // Nothing is dropped: the copies shown while dragging go as after a leave.
    if (!m_dragDrop) OnDragLeave();
    return FALSE;
  }
  const BOOL ownDrag = m_dragDrop;
  m_dropDate = view->GetCaptureCurrent();
  if (IsNullPlannerDate(m_dropDate)) m_dropDate = view->GetDateFromPoint(point);
  if (!BeginDrop(ownDrag)) {
    m_dropDate = COleDateTime();
    if (ownDrag) {
      m_dropRefused = TRUE;
    } else {
      OnDragLeave();
      m_planner.AdjustLayout(TRUE);
    }
    return FALSE;
  }
  view->ClearDragAppointments();
  Appointments read;
  if (ownDrag) {
    // The control's own appointments keep their times and move by the distance dragged.
    Read(dataObject, read, m_planner.GetType(), COleDateTime());
    MoveBy(read, view->GetCaptureStart(), m_dropDate);
  } else {
    Read(dataObject, read, m_planner.GetType(), view->GetDateFromPoint(point));
  }
  if (read.IsEmpty()) {
    m_planner.AdjustLayout(TRUE);
    EndDrop(ownDrag, FALSE);
    return FALSE;
  }
  const int area = m_planner.HitTestArea(point);
  const BOOL onBand = IsDayType() && (area == PlannerHitHeader || area == PlannerHitAllDay);
  const BOOL notify = m_planner.m_notifyParent;
  const Placed placed = AddDropped(read, ownDrag, ownDrag && kind == DROPEFFECT_MOVE, IsDayType(), onBand);
  SelectDroppedInterval(placed);
  m_planner.ClearAppointmentSelection(FALSE);
  m_planner.QueryAppointments();
  m_planner.AdjustLayout(TRUE);
  m_planner.UpdateCalendarsState();
  m_planner.m_notifyParent = notify;
  m_planner.NotifyParent(KitPlannerMessageIds().dropAppointments, 0, 0);
  // A drop that lost an appointment is no move: the source keeps its originals.
  const BOOL result = placed.added > 0 && placed.refused == 0;
  EndDrop(ownDrag, result);
  return result;
}

BOOL CKitPlannerDragDrop::OnDropToDate(COleDataObject* dataObject, DROPEFFECT effect, const COleDateTime& date) {
  CKitPlannerView* view = View();
  const DROPEFFECT kind = effect & kCopyOrMove;
  if ((kind != DROPEFFECT_COPY && kind != DROPEFFECT_MOVE) || m_planner.IsReadOnly() || view == nullptr ||
      IsNullPlannerDate(date))
    return FALSE;
  const BOOL ownDrag = m_dragDrop;
  m_dropDate = PlannerDateOnly(date);
  if (!BeginDrop(ownDrag)) {
    m_dropDate = COleDateTime();
    if (ownDrag) m_dropRefused = TRUE;
    return FALSE;
  }
  view->ClearDragAppointments();
  // The group lands on the day, each appointment keeping its time of day, as the week view
  // puts a group.
  Appointments read;
  Read(dataObject, read, PlannerTypeWeek, m_dropDate);
  if (read.IsEmpty()) {
    EndDrop(ownDrag, FALSE);
    return FALSE;
  }
  const BOOL notify = m_planner.m_notifyParent;
  const Placed placed = AddDropped(read, ownDrag, ownDrag && kind == DROPEFFECT_MOVE, FALSE, FALSE);
  m_planner.ClearAppointmentSelection(FALSE);
  m_planner.QueryAppointments();
  // The parent hears of the day the planner moves to.
  m_planner.m_notifyParent = notify;
  m_planner.SetDate(m_dropDate, FALSE);
  view = View();
  if (view != nullptr) view->AdjustLayout(TRUE);
  m_planner.UpdateCalendarsState();
  m_planner.NotifyParent(KitPlannerMessageIds().dropAppointments, 0, 0);
  const BOOL result = placed.added > 0 && placed.refused == 0;
  EndDrop(ownDrag, result);
  return result;
}
