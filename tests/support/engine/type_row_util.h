// Test objects that the type-id table can create: a test class claims a row of the table
// whose class is not part of the program and registers a class record under that row's name,
// so that saving and loading through the table reach the test class.
#pragma once

#include <gtest/gtest.h>

#include "model/typetable.h"
#include "platform/core/object.h"
#include "tests/support/engine/type_row_claim.h"

namespace enginetest {

// Claims a row (TakeTypeRow's) for a class made by pfnCreate; returns the row's type id and
// the new class record.
inline LONG ClaimRow(CObject* (*pfnCreate)(), CRuntimeClass* pBase, CRuntimeClass** ppRecord) {
  const LONG nId = TakeTypeRow(pfnCreate, pBase, ppRecord);
  if (nId < 0) ADD_FAILURE() << "no row left in the type-id table";
  return nId;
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
