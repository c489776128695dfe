/*
 * Keeps one use count for each id of a range and stores the ids given out inside the menu texts
 * themselves. Initialize has to set a range first; until then no id is handed out or counted.
 * SetupTearOffMenus takes free ids and writes them into item texts, and ResetMenuIds reads them
 * back from there to free them.
 */
#include "uilib/controls/kittearoffbarmanager.h"

#include <climits>

#include "platform/win/menu.h"

CKitTearOffBarManager* g_pTearOffMenuManager = nullptr;

namespace {

constexpr char kMark = '\x01';

// A failed call leaves the zeroed buffer, so the result is empty; text longer than the buffer is
// cut.
CString MenuText(HMENU hMenu, int nPos) {
  char sz[1025] = {0};
  ::GetMenuStringA(hMenu, (UINT)nPos, sz, (int)sizeof(sz) - 1, MF_BYPOSITION);
  return CString(sz);
}

}  // namespace

CKitTearOffBarManager::CKitTearOffBarManager() {
  // The first manager alive is published; a later one neither replaces it nor clears the pointer
  // when it dies.
  if (g_pTearOffMenuManager == nullptr) g_pTearOffMenuManager = this;
}

CKitTearOffBarManager::~CKitTearOffBarManager() {
  if (g_pTearOffMenuManager == this) g_pTearOffMenuManager = nullptr;
}

BOOL CKitTearOffBarManager::Initialize(UINT uiFirstID, UINT uiLastID) {
  // The old counts go even if the new range is refused.
  m_arUseCount.clear();
  m_uiFirstID = m_uiLastID = 0;
  // Ids are 16-bit control ids; a range past them or reversed sets nothing.
  if (uiFirstID == 0 || uiLastID < uiFirstID || uiLastID > 0xFFFF) return FALSE;
  m_uiFirstID = uiFirstID;
  m_uiLastID = uiLastID;
  // Index 0 stands for the first id, so 100 to 103 gives four counts.
  m_arUseCount.assign(uiLastID - uiFirstID + 1, 0);
  return TRUE;
}

UINT CKitTearOffBarManager::TakeFreeTearOffId() {
  if (m_uiFirstID == 0) return 0;
  for (size_t i = 0; i < m_arUseCount.size(); ++i) {
    if (m_arUseCount[i] == 0) {
      m_arUseCount[i] = 1;
      return m_uiFirstID + (UINT)i;
    }
  }
  return 0;
}

void CKitTearOffBarManager::SetInUse(UINT uiID, BOOL bUse) {
  if (!InRange(uiID)) return;
  int& n = m_arUseCount[uiID - m_uiFirstID];
  if (bUse) {
    if (n < INT_MAX) ++n;
  } else if (n > 0) {
    --n;
  }
}

int CKitTearOffBarManager::GetUseCount(UINT uiID) const {
  return InRange(uiID) ? m_arUseCount[uiID - m_uiFirstID] : 0;
}

UINT CKitTearOffBarManager::ParseTearOffText(CString& str) {
  if (str.IsEmpty() || str[0] != kMark) return 0;
  // The digits after the first mark; a number past the id range counts as none.
  unsigned long long ull = 0;
  for (int i = 1; i < str.GetLength() && str[i] >= '0' && str[i] <= '9'; ++i) {
    ull = ull * 10 + (unsigned)(str[i] - '0');
    // Checked after each digit, so the wide type cannot overflow: 4294967296 yields 0.
    if (ull > UINT_MAX) {
      ull = 0;
      break;
    }
  }
  const int nLast = str.ReverseFind(kMark);
  str = str.Mid(nLast + 1);
  return (UINT)ull;
}

void CKitTearOffBarManager::BuildTearOffText(UINT uiID, CString& str) {
  CString strNew;
  strNew.Format("%c%u%c%s", kMark, uiID, kMark, (LPCSTR)str);
  str = strNew;
}

void CKitTearOffBarManager::ResetMenuIds(HMENU hMenu) {
  if (hMenu == nullptr) {
    for (int& n : m_arUseCount) n = 0;
    return;
  }
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    CString str = MenuText(hMenu, i);
    const UINT uiID = ParseTearOffText(str);
    // Frees the id however many uses were counted.
    if (InRange(uiID)) m_arUseCount[uiID - m_uiFirstID] = 0;
    // The null test matters, since a null menu would free every id.
    if (HMENU hSub = ::GetSubMenu(hMenu, i)) ResetMenuIds(hSub);
  }
}

void CKitTearOffBarManager::SetupTearOffMenus(HMENU hMenu) {
  if (hMenu == nullptr) return;
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    HMENU hSub = ::GetSubMenu(hMenu, i);
    if (hSub == nullptr) continue;
    const UINT uiState = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION);
    CString str = MenuText(hMenu, i);
    // Text that already starts with the mark keeps its id, so a second run takes no new one.
    if ((uiState & MF_MENUBARBREAK) && (str.IsEmpty() || str[0] != kMark)) {
      const UINT uiID = TakeFreeTearOffId();
      if (uiID == 0) break;
      BuildTearOffText(uiID, str);
      MENUITEMINFOA mii{};
      mii.cbSize = sizeof(mii);
      // Only the text is replaced; the sub-menu and the break flag stay.
      mii.fMask = MIIM_STRING;
      mii.dwTypeData = const_cast<LPSTR>((LPCSTR)str);
      ::SetMenuItemInfoA(hMenu, (UINT)i, TRUE, &mii);
    }
  }
  // A separate pass, so this level gets its ids before deeper ones.
  for (int i = 0; i < nCount; ++i)
    if (HMENU hSub = ::GetSubMenu(hMenu, i)) SetupTearOffMenus(hSub);
}
