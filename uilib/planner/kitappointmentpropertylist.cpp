#include "uilib/planner/kitappointmentpropertylist.h"

#include <utility>
#include <vector>

#include "uilib/planner/kitplannerarchive.h"

IMPLEMENT_SERIAL(CKitAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

CKitAppointmentPropertyList::CKitAppointmentPropertyList() : m_properties(10) { m_properties.InitHashTable(17, FALSE); }

CKitAppointmentPropertyList::~CKitAppointmentPropertyList() { RemoveAll(); }

BOOL CKitAppointmentPropertyList::Add(DWORD id, CKitAppointmentBaseProperty* property) {
  if (property == nullptr || PropertyExists(id)) return FALSE;
  m_properties.SetAt(id, property);
  return TRUE;
}

BOOL CKitAppointmentPropertyList::PropertyExists(DWORD id) const {
  CKitAppointmentBaseProperty* property = nullptr;
  return m_properties.Lookup(id, property);
}

CKitAppointmentBaseProperty* CKitAppointmentPropertyList::GetProperty(DWORD id) const {
  CKitAppointmentBaseProperty* property = nullptr;
  m_properties.Lookup(id, property);
  return property;
}

CKitAppointmentProperty* CKitAppointmentPropertyList::GetValueProperty(DWORD id) const {
  return DYNAMIC_DOWNCAST(CKitAppointmentProperty, GetProperty(id));
}

void CKitAppointmentPropertyList::RemoveAll() {
  for (POSITION pos = m_properties.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointmentBaseProperty* property;
    m_properties.GetNextAssoc(pos, id, property);
    delete property;
  }
  m_properties.RemoveAll();
}

void CKitAppointmentPropertyList::CopyFrom(const CKitAppointmentPropertyList& other) {
  if (&other == this) return;
  RemoveAll();
  std::vector<std::pair<DWORD, CKitAppointmentBaseProperty*>> copies;
  for (POSITION pos = other.m_properties.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointmentBaseProperty* property;
    other.m_properties.GetNextAssoc(pos, id, property);
    CObject* created = property->GetRuntimeClass()->CreateObject();
    auto* copy = DYNAMIC_DOWNCAST(CKitAppointmentBaseProperty, created);
    if (copy == nullptr) {
      delete created;
      continue;
    }
    copy->CopyFrom(*property);
    copies.emplace_back(id, copy);
  }
  SetInIterationOrder(copies);
}

void CKitAppointmentPropertyList::SetInIterationOrder(
    const std::vector<std::pair<DWORD, CKitAppointmentBaseProperty*>>& entries) {
  // The map puts a new key at the head of its bucket: entered last to first, the entries come
  // back in their given order, so that a list copied or read back is written as it was.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    CKitAppointmentBaseProperty* previous = nullptr;
    if (m_properties.Lookup(it->first, previous)) {
      delete it->second;  // a repeated id keeps its last entry
      continue;
    }
    m_properties.SetAt(it->first, it->second);
  }
}

BOOL CKitAppointmentPropertyList::IsEqual(const CKitAppointmentPropertyList* other) const {
  if (other == this) return TRUE;
  if (other == nullptr || other->GetCount() != GetCount()) return FALSE;
  for (POSITION pos = m_properties.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointmentBaseProperty* property;
    m_properties.GetNextAssoc(pos, id, property);
    CKitAppointmentBaseProperty* theirs = other->GetProperty(id);
    if (theirs == nullptr || property->IsNotEqual(theirs)) return FALSE;
  }
  return TRUE;
}

void CKitAppointmentPropertyList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (int)m_properties.GetCount();
    for (POSITION pos = m_properties.GetStartPosition(); pos != nullptr;) {
      DWORD id;
      CKitAppointmentBaseProperty* property;
      m_properties.GetNextAssoc(pos, id, property);
      ar << id;
      ar << static_cast<const CObject*>(property);
    }
    return;
  }
  RemoveAll();
  // Entry by entry: a count larger than the data ends with the archive's end-of-file exception.
  std::vector<std::pair<DWORD, CKitAppointmentBaseProperty*>> entries;
  try {
    for (int n = ReadPlannerCount(ar); n > 0; n--) {
      DWORD id = 0;
      ar >> id;
      CObject* read = ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitAppointmentBaseProperty));
      if (read == nullptr) continue;
      // A repeated id keeps its last entry.
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->first == id) {
          DeleteReadPlannerObject(ar, it->second);
          entries.erase(it);
          break;
        }
      entries.emplace_back(id, static_cast<CKitAppointmentBaseProperty*>(read));
    }
  } catch (...) {
    for (auto& entry : entries) DeleteReadPlannerObject(ar, entry.second);
    throw;
  }
  SetInIterationOrder(entries);
}
