// The program's registry of recurrence rule classes; every planner control adds the four
// rules when it is created.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/object.h"

class CKitRecurrenceRuleRegistrator : public CObject {
  DECLARE_DYNCREATE(CKitRecurrenceRuleRegistrator)

 public:
  CKitRecurrenceRuleRegistrator() = default;
  ~CKitRecurrenceRuleRegistrator() override = default;

  // 0 for a null class or one that is not a recurrence rule; otherwise the class is appended
  // (duplicates included) and the result is its number of entries.
  int Register(CRuntimeClass* ruleClass);
  int GetCount() const { return m_ruleClasses.GetSize(); }
  CRuntimeClass* GetRuleClass(int index) const { return m_ruleClasses[index]; }

  // The one registry of the program.
  static CKitRecurrenceRuleRegistrator& Get();

 private:
  CArray<CRuntimeClass*, CRuntimeClass*> m_ruleClasses;
};
