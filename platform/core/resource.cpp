/*
 * Keeps a short list of resource tables and answers lookups by scanning them from the newest
 * registration to the oldest. A find call turns its type and name arguments into keys and returns
 * the address of the matching entry as the handle, which the load and size calls cast back to read
 * the data pointer and byte count. Nothing is copied, so tables and their data must stay in place
 * while handles are in use. String loading takes a separate path through AfxLookupString and does
 * not search these tables here. The table list is shared state without a lock.
 */
#include "platform/core/resource.h"

#include <cstring>
#include <set>
#include <string>

#include "platform/core/strings_table.h"

namespace {

struct ResourceTable {
  const ResourceEntry* entries;
  size_t count;
};

// Plain data, so registration from static initialisers never depends on construction order.
constexpr size_t kMaxTables = 16;
ResourceTable g_tables[kMaxTables];
size_t g_nTables = 0;

bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = (*a >= 'a' && *a <= 'z') ? char(*a - 32) : *a;
    char y = (*b >= 'a' && *b <= 'z') ? char(*b - 32) : *b;
    if (x != y) return false;
  }
  // Equal only if both strings ended together; a mere prefix leaves one side non-zero.
  return *a == *b;
}

// A type or name argument: an integer id, "#123", or a name.
struct Key {
  bool isId;
  WORD id;
  LPCSTR name;
};

// "#123" becomes id 123. A lone "#", a non-digit as in "#12a", or a value above 65535 such as
// "#70000" falls through and is looked up as a literal name.
Key MakeKey(LPCSTR p) {
  if (IS_INTRESOURCE(p)) return {true, WORD((ULONG_PTR)p), nullptr};
  if (p[0] == '#') {
    unsigned long v = 0;
    const char* s = p + 1;
    bool digits = *s != 0;
    for (; *s; ++s) {
      // Testing v before the multiplication keeps it at or below 655359, so a long digit string
      // cannot wrap round to a valid id.
      if (*s < '0' || *s > '9' || v > 0xFFFF) {
        digits = false;
        break;
      }
      v = v * 10 + unsigned(*s - '0');
    }
    if (digits && v <= 0xFFFF) return {true, WORD(v), nullptr};
  }
  return {false, 0, p};
}

// Ids and names never match each other: a null name pointer is what marks an entry as numbered.
bool Matches(const Key& k, WORD id, LPCSTR name) {
  if (k.isId) return name == nullptr && id == k.id;
  return name != nullptr && EqualNoCase(name, k.name);
}

}  // namespace

void AfxRegisterResources(const ResourceEntry* pEntries, size_t nCount) {
  if (!pEntries) return;
  // The array's address is a table's identity, both here and when unregistering.
  for (size_t i = 0; i < g_nTables; ++i)
    if (g_tables[i].entries == pEntries) return;
  if (g_nTables == kMaxTables) return;
  g_tables[g_nTables++] = {pEntries, nCount};
}

void AfxUnregisterResources(const ResourceEntry* pEntries) {
  for (size_t i = 0; i < g_nTables; ++i) {
    if (g_tables[i].entries != pEntries) continue;
    // Closes the gap by shifting rather than swapping in the last table, because position decides
    // search priority.
    for (size_t j = i + 1; j < g_nTables; ++j) g_tables[j - 1] = g_tables[j];
    --g_nTables;
    return;
  }
}

size_t AfxGetRegisteredResources(const ResourceEntry** ppEntries, size_t* pCounts, size_t nMax) {
  for (size_t i = 0; i < g_nTables && i < nMax; ++i) {
    ppEntries[i] = g_tables[i].entries;
    pCounts[i] = g_tables[i].count;
  }
  // The full total, even when nMax cut the copy short, so a caller can ask with 0 first to size
  // its arrays.
  return g_nTables;
}

HRSRC FindResourceA(HMODULE, LPCSTR lpName, LPCSTR lpType) {
  if (!lpName || !lpType) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const Key type = MakeKey(lpType), name = MakeKey(lpName);
  // Remembers a type match in any table, to tell a missing name from a missing type.
  bool typeSeen = false;
  for (size_t t = g_nTables; t-- > 0;) {
    const ResourceTable& tab = g_tables[t];
    for (size_t i = 0; i < tab.count; ++i) {
      const ResourceEntry& e = tab.entries[i];
      if (!Matches(type, e.wTypeId, e.pszType)) continue;
      typeSeen = true;
      if (Matches(name, e.wNameId, e.pszName)) return (HRSRC)const_cast<ResourceEntry*>(&e);
    }
  }
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HRSRC FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD) {
  return FindResourceA(hModule, lpName, lpType);
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
  if (!hResInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return const_cast<void*>(reinterpret_cast<const ResourceEntry*>(hResInfo)->pData);
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
  if (!hResInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return reinterpret_cast<const ResourceEntry*>(hResInfo)->cbData;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam) {
  if (!lpType || !lpEnumFunc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const Key type = MakeKey(lpType);
  // A name found in a later table hides the same name in earlier ones.
  std::set<WORD> ids;
  std::set<std::string> names;
  bool any = false;
  for (size_t t = g_nTables; t-- > 0;) {
    const ResourceTable& tab = g_tables[t];
    for (size_t i = 0; i < tab.count; ++i) {
      const ResourceEntry& e = tab.entries[i];
      if (!Matches(type, e.wTypeId, e.pszType)) continue;
      any = true;
      // insert reports false for a name or id already met in a newer table, or earlier in this
      // one, and the entry is skipped.
      if (e.pszName ? !names.insert(e.pszName).second : !ids.insert(e.wNameId).second) continue;
      LPSTR name = e.pszName ? const_cast<LPSTR>(e.pszName) : MAKEINTRESOURCE(e.wNameId);
      // Stopping early on the callback's request still counts as success.
      if (!lpEnumFunc(hModule, lpType, name, lParam)) return TRUE;
    }
  }
  if (!any) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

int LoadStringA(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  LPCSTR text = AfxLookupString(uID);
  if (cchBufferMax == 0) {
    *reinterpret_cast<LPCSTR*>(lpBuffer) = text;
    if (!text) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return text ? int(strlen(text)) : 0;
  }
  if (cchBufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!text) {
    lpBuffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // One byte is reserved for the terminator. With cchBufferMax 4, room is 3: of two double-byte
  // characters the first fits (n = 2), the second would need 4, so 2 is returned.
  const size_t room = size_t(cchBufferMax) - 1;
  size_t n = 0;
  const size_t len = strlen(text);
  while (n < len) {
    // A GBK lead byte (0x81-0xFE) starts a two-byte character, copied whole or not at all.
    size_t step = ((unsigned char)text[n] >= 0x81 && (unsigned char)text[n] <= 0xFE && n + 1 < len) ? 2 : 1;
    if (n + step > room) break;
    n += step;
  }
  memcpy(lpBuffer, text, n);
  lpBuffer[n] = 0;
  return int(n);
}
