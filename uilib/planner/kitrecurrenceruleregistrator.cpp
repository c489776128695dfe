/*
 * Keeps the runtime classes of recurrence rules in order of registration; Register answers a
 * one-based position, leaving 0 for a refusal, while GetRuleClass takes a zero-based index.
 */
#include "uilib/planner/kitrecurrenceruleregistrator.h"

#include "uilib/planner/kitrecurrencebaserule.h"

IMPLEMENT_DYNCREATE(CKitRecurrenceRuleRegistrator, CObject)

int CKitRecurrenceRuleRegistrator::Register(CRuntimeClass* ruleClass) {
  if (ruleClass == nullptr || !ruleClass->IsDerivedFrom(RUNTIME_CLASS(CKitRecurrenceBaseRule))) return 0;
  return m_ruleClasses.Add(ruleClass) + 1;
}

CKitRecurrenceRuleRegistrator& CKitRecurrenceRuleRegistrator::Get() {
  static CKitRecurrenceRuleRegistrator registrator;
  return registrator;
}
