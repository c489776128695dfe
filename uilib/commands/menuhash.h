// CMenuHash: the customised contents of every menu, by menu handle, so that a menu bar or a
// popup menu can be rebuilt from them whenever that menu shows again. A menu's contents are
// the archive image of a toolbar holding its buttons (the toolbar's own serialisation); they
// are kept in memory, one image per menu, until the menu is forgotten, saved again, or the
// library's clean-up empties the hash.
#pragma once

#include <map>
#include <vector>

#include "platform/core/types.h"

class CKitToolBar;

class CMenuHash {
 public:
  CMenuHash();
  ~CMenuHash() = default;
  CMenuHash(const CMenuHash&) = delete;
  CMenuHash& operator=(const CMenuHash&) = delete;

  // The toolbar's buttons become the menu's contents. FALSE (and the older contents kept)
  // for a toolbar without buttons; a failure while writing leaves the menu without contents.
  BOOL StoreMenuContents(HMENU hMenu, CKitToolBar* pToolBar);
  // Reads the menu's contents into the toolbar; FALSE when the menu has none or they cannot
  // be read. The contents stay for later loads.
  BOOL RestoreMenuContents(HMENU hMenu, CKitToolBar* pToolBar);
  // Forgets the menu's contents; FALSE when it has none.
  BOOL ForgetMenu(HMENU hMenu);
  BOOL HasContents(HMENU hMenu) const { return m_contents.count(hMenu) != 0; }
  // Forgets every menu (the library's clean-up at exit).
  void CloseAll();

  // True while a toolbar is written to or read from the hash: toolbar buttons ask it to know
  // where they are being serialised.
  BOOL IsInUse() const { return m_bInUse; }

 private:
  std::map<HMENU, std::vector<BYTE>> m_contents;
  BOOL m_bInUse = FALSE;
};

// The one menu hash of the process. It is never destroyed: the application object, a static
// object too, deletes the menu bars and the context-menu manager that forget their menus here,
// and a program that ends from inside the display connection (the X server went away) does so
// among the static objects at exit, possibly after a hash of its own would have gone.
extern CMenuHash& g_menuHash;
