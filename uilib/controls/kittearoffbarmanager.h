// CKitTearOffBarManager: hands out the control ids of the floating toolbars that torn-off popup
// menus become, and marks the popup items that may be torn off. Such an item's text starts with
// character 1, the decimal id and character 1 again, then the visible label. The library keeps
// at most one manager, published in g_pTearOffMenuManager while it lives; menus and menu
// buttons consult it only when it exists.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CKitTearOffBarManager {
 public:
  CKitTearOffBarManager();
  ~CKitTearOffBarManager();
  CKitTearOffBarManager(const CKitTearOffBarManager&) = delete;
  CKitTearOffBarManager& operator=(const CKitTearOffBarManager&) = delete;

  // Sets the inclusive id range (every id free); FALSE for an empty or reversed range.
  BOOL Initialize(UINT uiFirstID, UINT uiLastID);
  UINT GetFirstID() const { return m_uiFirstID; }
  UINT GetLastID() const { return m_uiLastID; }

  // The first id whose use count is 0, now counted once; 0 when there is no range or none free.
  UINT TakeFreeTearOffId();
  // Adds or removes one use of an id of the range; a count never falls below 0.
  void SetInUse(UINT uiID, BOOL bUse);
  // The use count of an id of the range (0 outside it).
  int GetUseCount(UINT uiID) const;

  // The id a tear-off text starts with, and the text reduced to its label; 0 and the text
  // unchanged when it does not start with character 1.
  static UINT ParseTearOffText(CString& str);
  // The text becomes character 1, the id, character 1 and the old text.
  static void BuildTearOffText(UINT uiID, CString& str);

  // With a menu: the ids that the menu's texts (and its sub-menus', at any depth) carry are freed.
  // Without one: every id is freed.
  void ResetMenuIds(HMENU hMenu = nullptr);
  // Gives every popup item marked with the menu-bar-break flag whose text has no id yet a free
  // id, at every depth; a level stops when no id is left.
  void SetupTearOffMenus(HMENU hMenu);

 protected:
  BOOL InRange(UINT uiID) const { return m_uiFirstID != 0 && uiID >= m_uiFirstID && uiID <= m_uiLastID; }

  UINT m_uiFirstID = 0;
  UINT m_uiLastID = 0;
  std::vector<int> m_arUseCount;
};

extern CKitTearOffBarManager* g_pTearOffMenuManager;
