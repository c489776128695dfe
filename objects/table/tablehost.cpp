/*
 * Finds an object's table host by passing the engine above it to one shared, replaceable finder;
 * until a finder is installed, every lookup answers null.
 */
#include "objects/table/tablehost.h"

#include "model/drawobject.h"

namespace {
PFN_FIND_TABLE_HOST g_pfnFindTableHost = nullptr;
}  // namespace

PFN_FIND_TABLE_HOST SetTableHostFinder(PFN_FIND_TABLE_HOST pfn) {
  PFN_FIND_TABLE_HOST pfnOld = g_pfnFindTableHost;
  g_pfnFindTableHost = pfn;
  return pfnOld;
}

CTableHost* GetTableHost(const CDrawObject* pObject) {
  if (pObject == nullptr || g_pfnFindTableHost == nullptr) return nullptr;
  CDrawObject* pEngine = pObject->FindHostEngine();
  return pEngine != nullptr ? g_pfnFindTableHost(pEngine) : nullptr;
}
