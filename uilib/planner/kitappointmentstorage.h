// Where the planner keeps its appointments: the interface the planner control talks to, and
// the ready-made storage in memory that files appointments by the day they start, keeps those
// running over several days in a sorted list, and recurring masters by their id.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/coll_map.h"
#include "platform/core/oledate.h"

class CKitAppointment;

class CKitAppointmentBaseStorage : public CObject {
  DECLARE_DYNAMIC(CKitAppointmentBaseStorage)

 public:
  ~CKitAppointmentBaseStorage() override = default;

  virtual BOOL Add(CKitAppointment* appointment) = 0;
  // dtOld: the appointment's start before its dates changed (a null date when unknown).
  virtual BOOL Update(CKitAppointment* appointment, const COleDateTime& dtOld, BOOL bForceAdd) = 0;
  virtual BOOL Remove(CKitAppointment* appointment) = 0;
  virtual BOOL RemoveAll() = 0;
  // The appointments touching [date1, date2], sorted; occurrences in it are new objects that the
  // caller deletes.
  virtual void Query(CArray<CKitAppointment*, CKitAppointment*>& ar, const COleDateTime& date1,
                     const COleDateTime& date2) = 0;
  // Appends every stored appointment and master, unsorted, without occurrences.
  virtual void QueryAll(CArray<CKitAppointment*, CKitAppointment*>& ar) = 0;
  virtual BOOL IsEmpty() const = 0;
  virtual CKitAppointment* GetRecurrence(DWORD id) const = 0;

 protected:
  CKitAppointmentBaseStorage() = default;
};

class CKitAppointmentStorage : public CKitAppointmentBaseStorage {
  DECLARE_DYNCREATE(CKitAppointmentStorage)

 public:
  CKitAppointmentStorage();
  ~CKitAppointmentStorage() override;

  BOOL Add(CKitAppointment* appointment) override;
  BOOL Update(CKitAppointment* appointment, const COleDateTime& dtOld, BOOL bForceAdd) override;
  BOOL Remove(CKitAppointment* appointment) override;
  BOOL RemoveAll() override;
  void Query(CArray<CKitAppointment*, CKitAppointment*>& ar, const COleDateTime& date1,
             const COleDateTime& date2) override;
  void QueryAll(CArray<CKitAppointment*, CKitAppointment*>& ar) override;
  BOOL IsEmpty() const override { return m_years.IsEmpty(); }
  CKitAppointment* GetRecurrence(DWORD id) const override;

  // An occurrence becomes an exception of its master (and is deleted); a master is filed by
  // its recurrence id, given one when it has none.
  virtual BOOL AddRecurrence(CKitAppointment* appointment);
  virtual BOOL UpdateRecurrence(CKitAppointment* appointment, const COleDateTime& dtOld);
  virtual BOOL RemoveRecurrence(CKitAppointment* appointment);
  virtual BOOL RemoveRecurrences();

  void SetAutoDelete(BOOL autoDelete) { m_autoDelete = autoDelete; }
  BOOL IsAutoDelete() const { return m_autoDelete; }
  DWORD GetLastRecurrenceID() const { return m_lastRecurrenceID; }
  // The appointments filed under the day of the date, in their filing order (null when none).
  const CList<CKitAppointment*, CKitAppointment*>* GetDayList(const COleDateTime& date) const;
  const CArray<CKitAppointment*, CKitAppointment*>& GetLongAppointments() const { return m_longAppointments; }

 private:
  typedef CList<CKitAppointment*, CKitAppointment*> DayList;
  typedef CMap<int, int, DayList*, DayList*> DayMap;

  void File(CKitAppointment* appointment);
  // Records the occurrence's properties, or its deletion, as an exception of its master;
  // FALSE when the master is not stored.
  BOOL RecordOccurrence(const CKitAppointment* occurrence, BOOL bDelete);
  // Calls f with every day list, years and days in their map order.
  template <class F>
  void ForEachDayList(F f) const {
    for (POSITION yearPos = m_years.GetStartPosition(); yearPos != nullptr;) {
      int year;
      DayMap* days;
      m_years.GetNextAssoc(yearPos, year, days);
      for (POSITION dayPos = days->GetStartPosition(); dayPos != nullptr;) {
        int day;
        DayList* list;
        days->GetNextAssoc(dayPos, day, list);
        f(list);
      }
    }
  }

  BOOL m_autoDelete = TRUE;
  CMap<int, int, DayMap*, DayMap*> m_years;
  CArray<CKitAppointment*, CKitAppointment*> m_longAppointments;
  DWORD m_lastRecurrenceID = 0;
  CMap<DWORD, DWORD, CKitAppointment*, CKitAppointment*> m_recurrences;
};
