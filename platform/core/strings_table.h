// The string table that LoadString reads. The resource build step registers the program's
// table at start; until then (and in tests that register none) every lookup finds nothing.
#pragma once

#include "platform/core/types.h"

struct StringTableEntry {
  UINT nID;
  LPCSTR pszText;  // GBK
};

// Registers a table sorted by id; a later table replaces an earlier one.
void AfxSetStringTable(const StringTableEntry* pEntries, size_t nCount);
// The table registered last (null when none) and its length.
const StringTableEntry* AfxGetStringTable(size_t* pnCount);
// The text of string nID, or nullptr when the table has no such string.
LPCSTR AfxLookupString(UINT nID);
