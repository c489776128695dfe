/*
 * Stores only a pointer to the registered array, so the array must stay alive and unchanged while
 * lookups run, and finds texts in it by binary search.
 */
#include "platform/core/strings_table.h"

#include <algorithm>

namespace {
const StringTableEntry* g_pTable = nullptr;
size_t g_nTable = 0;
}  // namespace

const StringTableEntry* AfxGetStringTable(size_t* pnCount) {
  if (pnCount) *pnCount = g_nTable;
  return g_pTable;
}

void AfxSetStringTable(const StringTableEntry* pEntries, size_t nCount) {
  g_pTable = pEntries;
  g_nTable = pEntries ? nCount : 0;
}

LPCSTR AfxLookupString(UINT nID) {
  const StringTableEntry* end = g_pTable + g_nTable;
  // Gives the first entry whose id is not below nID, which may be a larger id.
  const StringTableEntry* it =
      std::lower_bound(g_pTable, end, nID, [](const StringTableEntry& e, UINT id) { return e.nID < id; });
  return (it != end && it->nID == nID) ? it->pszText : nullptr;
}
