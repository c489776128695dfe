// A map from property id to property that owns its properties: how appointments and rules are
// copied, compared and how an occurrence's changes are recorded.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/coll_map.h"
#include "uilib/planner/kitappointmentproperty.h"

class CKitAppointmentPropertyList : public CObject {
  DECLARE_SERIAL(CKitAppointmentPropertyList)

 public:
  CKitAppointmentPropertyList();
  ~CKitAppointmentPropertyList() override;

  void Serialize(CArchive& ar) override;

  // FALSE, with the list unchanged, when the id is taken; otherwise the list owns the property.
  // A property that is refused stays the caller's.
  BOOL Add(DWORD id, CKitAppointmentBaseProperty* property);
  BOOL PropertyExists(DWORD id) const;
  CKitAppointmentBaseProperty* GetProperty(DWORD id) const;
  // The property as an automation value, or null when it is missing or of another kind.
  CKitAppointmentProperty* GetValueProperty(DWORD id) const;
  int GetCount() const { return m_properties.GetCount(); }
  void RemoveAll();
  // Independent copies of the other list's properties under the same ids.
  void CopyFrom(const CKitAppointmentPropertyList& other);

  virtual BOOL IsEqual(const CKitAppointmentPropertyList* other) const;
  virtual BOOL IsNotEqual(const CKitAppointmentPropertyList* other) const { return !IsEqual(other); }

  POSITION GetStartPosition() const { return m_properties.GetStartPosition(); }
  void GetNextProperty(POSITION& pos, DWORD& id, CKitAppointmentBaseProperty*& property) const {
    m_properties.GetNextAssoc(pos, id, property);
  }

 private:
  // Takes the properties into the (empty) list so that it iterates them in the given order.
  void SetInIterationOrder(const std::vector<std::pair<DWORD, CKitAppointmentBaseProperty*>>& entries);

  CMap<DWORD, DWORD, CKitAppointmentBaseProperty*, CKitAppointmentBaseProperty*> m_properties;
};
