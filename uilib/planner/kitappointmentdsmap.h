// The pieces of one appointment keyed by the dates they cover. Views add a piece per day in
// date order; consecutive days whose pieces lie in the same row merge into one piece spanning
// them, a gap or a change of row starts a new one. The screen's map holds extended records.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/oledate.h"
#include "uilib/planner/kitappointmentdrawstruct.h"

class CKitAppointmentDSMap {
 public:
  struct XDateInterval {
    COleDateTime start;
    COleDateTime finish;
    CKitAppointmentDrawStruct* drawStruct = nullptr;  // owned by the map
  };

  CKitAppointmentDSMap() = default;
  CKitAppointmentDSMap(const CKitAppointmentDSMap&) = delete;
  CKitAppointmentDSMap& operator=(const CKitAppointmentDSMap&) = delete;
  virtual ~CKitAppointmentDSMap();

  // Records the piece of the date (see the merge rule above); an existing piece of the date
  // takes the new rectangle.
  virtual void Add(const COleDateTime& date, const RECT& rect);
  // A new, reset record of the map's kind.
  virtual CKitAppointmentDrawStruct* CreateDrawStruct() const { return new CKitAppointmentDrawStruct; }

  // The record of the first interval holding the date, or null.
  CKitAppointmentDrawStruct* Get(const COleDateTime& date) const;
  // The first visible record whose rectangle holds the point, or null.
  CKitAppointmentDrawStruct* HitTest(const POINT& point) const;
  BOOL PtInRect(const POINT& point) const { return HitTest(point) != nullptr; }
  // Some visible extended record's tooltip rectangle holds the point.
  BOOL PtInRectToolTip(const POINT& point) const;
  // The interval at the index ends on the date from now on; only a later date that leaves the
  // intervals apart is taken.
  void ExtendInterval(int index, const COleDateTime& finish);
  void RemoveAll();
  int GetCount() const { return (int)m_intervals.GetSize(); }
  const XDateInterval& GetInterval(int index) const { return m_intervals[index]; }

 private:
  CArray<XDateInterval, const XDateInterval&> m_intervals;
};

class CKitAppointmentDSExMap : public CKitAppointmentDSMap {
 public:
  CKitAppointmentDrawStruct* CreateDrawStruct() const override { return new CKitAppointmentDrawStructEx; }
};
