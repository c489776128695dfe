// A row of the type-id table for a class of the tests or benchmarks, so that saving and loading
// through the table reach the class: the last free row below the area ids (a row whose class
// is not part of the program), else a row added to the table under an id it does not list.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "model/typetable.h"
#include "platform/core/object.h"

namespace enginetest {

// The row's type id, with the new class record in *ppRecord (when given); -1 when no id is left.
inline LONG TakeTypeRow(CObject* (*pfnCreate)(), CRuntimeClass* pBase, CRuntimeClass** ppRecord = nullptr) {
  static std::set<LONG> claimed;
  auto take = [&](LONG nId, LPCSTR lpszName) {
    auto* p = new CRuntimeClass{lpszName, 0, 0xFFFF, pfnCreate, pBase, nullptr};
    AFX_CLASSINIT init(p);
    if (ppRecord != nullptr) *ppRecord = p;
    claimed.insert(nId);
    return nId;
  };
  for (int i = OBJECT_TYPE_COUNT - 1; i >= 0; --i) {
    const ObjectTypeEntry& e = g_ObjectTypeTable[i];
    if (e.m_nTypeId >= 9700 || claimed.count(e.m_nTypeId) != 0 || CRuntimeClass::FromName(e.m_lpszClassName) != nullptr)
      continue;
    return take(e.m_nTypeId, e.m_lpszClassName);
  }
  // Every row has its class in this program: an id of the tests' own below the area ids.
  for (LONG nId = 9699; nId > 0; --nId) {
    char name[32];
    std::snprintf(name, sizeof name, "CTestRowClass%ld", (long)nId);
    if (claimed.count(nId) != 0 || CRuntimeClass::FromName(name) != nullptr) continue;
    LPCSTR lpszName = strdup(name);
    if (!AddObjectTypeRow(nId, lpszName)) {
      free(const_cast<char*>(lpszName));
      continue;
    }
    return take(nId, lpszName);
  }
  return -1;
}

}  // namespace enginetest
