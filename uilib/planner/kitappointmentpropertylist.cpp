/*
 * Holds properties in a hash map that owns them, and keeps their iteration order stable through
 * copying and archiving. CopyFrom and the reading half of Serialize both empty the list, gather
 * the new properties in a vector and hand them to SetInIterationOrder, which fills the map. While
 * an archive is being read, the new objects stay outside the map, so a failure part way leaves the
 * list empty and frees what was read. Comparing goes by id and does not depend on the order.
 */
#include "uilib/planner/kitappointmentpropertylist.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "uilib/planner/kitplannerarchive.h"

IMPLEMENT_SERIAL(CKitAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

CKitAppointmentPropertyList::CKitAppointmentPropertyList() : m_properties(10) { m_properties.InitHashTable(17, FALSE); }

CKitAppointmentPropertyList::~CKitAppointmentPropertyList() { RemoveAll(); }

BOOL CKitAppointmentPropertyList::Add(DWORD id, CKitAppointmentBaseProperty* property) {
  // The map would overwrite the pointer under a taken id and leak the property it owned, so the id
  // is checked first.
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
  // The downcast gives null for a null pointer too, which covers a missing id.
  return DYNAMIC_DOWNCAST(CKitAppointmentProperty, GetProperty(id));
}

void CKitAppointmentPropertyList::RemoveAll() {
  for (POSITION pos = m_properties.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointmentBaseProperty* property;
    m_properties.GetNextAssoc(pos, id, property);
    // The map still holds the deleted pointers until the RemoveAll below; the loop reads the next
    // association without touching the objects.
    delete property;
  }
  m_properties.RemoveAll();
}

void CKitAppointmentPropertyList::CopyFrom(const CKitAppointmentPropertyList& other) {
  // Copying a list onto itself would otherwise delete the source.
  if (&other == this) return;
  RemoveAll();
  std::vector<std::pair<DWORD, CKitAppointmentBaseProperty*>> copies;
  for (POSITION pos = other.m_properties.GetStartPosition(); pos != nullptr;) {
    DWORD id;
    CKitAppointmentBaseProperty* property;
    other.m_properties.GetNextAssoc(pos, id, property);
    // The copy is created from the runtime class of the source property, so an image list stays an
    // image list although the map knows just the base type.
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
    // Since the walk runs backwards, the first entry met for an id is the last one given. From (1,
    // A), (2, B), (1, C) the map takes C, then B, and A is deleted.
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
  // With equal counts and unique ids, finding each id of this list in the other one proves that
  // both hold the same ids; no second pass is needed.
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
    // The layout is the count, then an id and an object for each property; the reading loop below
    // must follow the same order.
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
  struct Entry {
    // The whole read result is kept, not just the object, because DeleteReadPlannerObject needs it
    // together with the archive.
    DWORD id;
    PlannerReadObject read;
  };
  std::vector<Entry> read;
  std::unordered_map<DWORD, size_t> latest;  // the entry that holds each id
  try {
    for (int n = ReadPlannerCount(ar); n > 0; n--) {
      DWORD id = 0;
      ar >> id;
      PlannerReadObject property = ReadOwnedPlannerObject(ar, RUNTIME_CLASS(CKitAppointmentBaseProperty));
      if (property.object == nullptr) continue;
      // A repeated id keeps its last entry.
      auto found = latest.find(id);
      if (found != latest.end()) {
        DeleteReadPlannerObject(ar, read[found->second].read);
        // The slot is cleared, not erased, so the indices in the lookup table stay right. For ids
        // 5, 7, 5 the third entry clears slot 0 and moves id 5 to slot 2; the list ends up with 7,
        // then 5.
        read[found->second].read.object = nullptr;
      }
      latest[id] = read.size();
      read.push_back({id, property});
    }
  } catch (...) {
    // Cleared slots were deleted when their id came again, so they are passed over here.
    for (Entry& entry : read)
      if (entry.read.object != nullptr) DeleteReadPlannerObject(ar, entry.read);
    throw;
  }
  std::vector<std::pair<DWORD, CKitAppointmentBaseProperty*>> entries;
  for (const Entry& entry : read)
    if (entry.read.object != nullptr)
      entries.emplace_back(entry.id, static_cast<CKitAppointmentBaseProperty*>(entry.read.object));
  SetInIterationOrder(entries);
}
