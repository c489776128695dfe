/*
 * Keeps an appointment's drawn pieces in an array of date intervals, each pointing to a heap
 * record. Add relies on dates arriving in order, since it tries to merge a new date with the last
 * interval alone. Get finds a piece by date, while the hit tests go by rectangle and pass over
 * records not marked visible, a mark that Add itself does not set.
 */
#include "uilib/planner/kitappointmentdsmap.h"

CKitAppointmentDSMap::~CKitAppointmentDSMap() { RemoveAll(); }

void CKitAppointmentDSMap::Add(const COleDateTime& date, const RECT& rect) {
  CKitAppointmentDrawStruct* record = nullptr;
  if (!m_intervals.IsEmpty()) {
    if (CKitAppointmentDrawStruct* existing = Get(date)) {
      existing->SetRect(rect);
      return;
    }
    XDateInterval& last = m_intervals[m_intervals.GetSize() - 1];
    CKitAppointmentDrawStruct* lastRecord = last.drawStruct;
    // With equal top and bottom, a piece of 4 May joins an interval ending on 3 May; one of 5 May
    // is 2 days off and starts its own.
    if (last.finish < date && (date - last.finish).GetDays() <= 1 && lastRecord->m_rect.top == rect.top &&
        lastRecord->m_rect.bottom == rect.bottom) {
      CRect merged;
      merged.UnionRect(&lastRecord->m_rect, &rect);
      lastRecord->SetRect(merged);
      lastRecord->m_edges |= CKitAppointmentDrawStruct::EdgeEnd;
      last.finish = date;
      return;
    }
    // The end mark moves on from the record that was last to the new one.
    lastRecord->m_edges &= ~CKitAppointmentDrawStruct::EdgeEnd;
    record = CreateDrawStruct();
    record->SetEdges(CKitAppointmentDrawStruct::EdgeEnd);
  } else {
    record = CreateDrawStruct();
    record->SetEdges(CKitAppointmentDrawStruct::EdgeBegin);
  }
  XDateInterval interval;
  interval.start = date;
  interval.finish = date;
  interval.drawStruct = record;
  m_intervals.Add(interval);
  record->SetRect(rect);
}

CKitAppointmentDrawStruct* CKitAppointmentDSMap::Get(const COleDateTime& date) const {
  for (INT_PTR i = 0; i < m_intervals.GetSize(); i++) {
    const XDateInterval& interval = m_intervals[i];
    if (interval.start <= date && date <= interval.finish) return interval.drawStruct;
  }
  return nullptr;
}

CKitAppointmentDrawStruct* CKitAppointmentDSMap::HitTest(const POINT& point) const {
  for (INT_PTR i = 0; i < m_intervals.GetSize(); i++) {
    CKitAppointmentDrawStruct* record = m_intervals[i].drawStruct;
    if (record->m_visible && record->m_rect.PtInRect(point)) return record;
  }
  return nullptr;
}

BOOL CKitAppointmentDSMap::PtInRectToolTip(const POINT& point) const {
  for (INT_PTR i = 0; i < m_intervals.GetSize(); i++) {
    auto* record = dynamic_cast<CKitAppointmentDrawStructEx*>(m_intervals[i].drawStruct);
    if (record != nullptr && record->m_visible && record->m_rectToolTip.PtInRect(point)) return TRUE;
  }
  return FALSE;
}

void CKitAppointmentDSMap::ExtendInterval(int index, const COleDateTime& finish) {
  if (index < 0 || index >= GetCount()) return;
  XDateInterval& interval = m_intervals[index];
  if (!(interval.finish < finish)) return;
  // If the next interval starts on 6 May, 5 May is taken and 6 May refused, so no date falls into
  // both.
  if (index + 1 < GetCount() && !(finish < m_intervals[index + 1].start)) return;
  interval.finish = finish;
}

void CKitAppointmentDSMap::RemoveAll() {
  // Pointers obtained earlier from Get or HitTest dangle after this.
  for (INT_PTR i = 0; i < m_intervals.GetSize(); i++) delete m_intervals[i].drawStruct;
  m_intervals.RemoveAll();
}
