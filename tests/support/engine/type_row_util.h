// Test objects that the type-id table can create: a test class claims a row of the table
// whose class is not part of the program and registers a class record under that row's name,
// so that saving and loading through the table reach the test class.
#pragma once

#include <gtest/gtest.h>

#include "model/typetable.h"
#include "platform/core/object.h"

namespace enginetest {

// Claims the last free row below the area ids for a class made by pfnCreate; returns the
// row's type id and the new class record.
inline LONG ClaimRow(CObject* (*pfnCreate)(), CRuntimeClass* pBase, CRuntimeClass** ppRecord) {
  for (int i = OBJECT_TYPE_COUNT - 1; i >= 0; --i) {
    const ObjectTypeEntry& e = g_ObjectTypeTable[i];
    if (e.m_nTypeId >= 9700 || CRuntimeClass::FromName(e.m_lpszClassName) != nullptr) continue;
    auto* p = new CRuntimeClass{e.m_lpszClassName, 0, 0xFFFF, pfnCreate, pBase, nullptr};
    AFX_CLASSINIT init(p);
    *ppRecord = p;
    return e.m_nTypeId;
  }
  ADD_FAILURE() << "no free row in the type-id table";
  return -1;
}

// Base of a test class on a row of its own: the first use claims the row for Derived (made
// with its default constructor) and answers the row's type id and class record from then on.
template <class Derived, class Base>
class CRowClass : public Base {
 public:
  using Base::Base;
  static LONG TypeId() {
    static LONG id = ClaimRow(&Create, RUNTIME_CLASS(Base), &s_pRecord);
    return id;
  }
  static CObject* Create() { return new Derived; }
  int GetObjectType() const override { return TypeId(); }
  CRuntimeClass* GetRuntimeClass() const override {
    TypeId();
    return s_pRecord;
  }
  static inline CRuntimeClass* s_pRecord = nullptr;
};

}  // namespace enginetest
