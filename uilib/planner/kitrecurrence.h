// The pattern of a recurring master appointment: its rule and the exceptions that delete or
// change single occurrences; it makes the occurrences that a range of days shows.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/coll_map.h"
#include "platform/core/oledate.h"
#include "uilib/planner/kitappointmentpropertylist.h"

class CKitAppointment;
class CKitRecurrenceBaseRule;

class CKitRecurrence : public CObject {
  DECLARE_SERIAL(CKitRecurrence)

 public:
  // How one occurrence, keyed by its pattern date, differs from the pattern.
  struct XKitRecurrenceException {
    BOOL deleted = FALSE;
    COleDateTime start;
    COleDateTime finish;
    CKitAppointmentPropertyList properties;  // only what differs from the master
  };

  CKitRecurrence();
  ~CKitRecurrence() override;

  void Serialize(CArchive& ar) override;

  // The occurrences touching [date1, date2], newly created for the caller (not sorted).
  virtual void Query(CArray<CKitAppointment*, CKitAppointment*>& ar, const COleDateTime& date1,
                     const COleDateTime& date2) const;
  // A new occurrence for the pattern date, or null (no master, or the occurrence is deleted).
  virtual CKitAppointment* CreateClone(const COleDateTime& date) const;

  void SetAppointment(CKitAppointment* appointment) { m_appointment = appointment; }
  CKitAppointment* GetAppointment() const { return m_appointment; }
  CKitRecurrenceBaseRule* GetRule() const { return m_rule; }
  // Keeps a copy of the rule and drops every exception; null changes nothing.
  void SetRule(const CKitRecurrenceBaseRule* rule);

  void RemoveExceptions();
  BOOL ExceptionExists(const COleDateTime& date) const { return GetException(date) != nullptr; }
  XKitRecurrenceException* GetException(const COleDateTime& date) const;
  int GetExceptionCount() const { return m_exceptions.GetCount(); }
  // Records that the occurrence of the date now has these properties, or is deleted.
  void DoException(const COleDateTime& date, const CKitAppointmentPropertyList& properties, BOOL bDelete);

 private:
  CKitAppointment* m_appointment = nullptr;
  CKitRecurrenceBaseRule* m_rule = nullptr;
  CMap<COleDateTime, const COleDateTime&, XKitRecurrenceException*, XKitRecurrenceException*> m_exceptions;
};
