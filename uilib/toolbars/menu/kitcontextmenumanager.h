// CKitContextMenuManager: the application's context menus by name and menu resource id, shown
// as the library's popup menus so that they look like every other menu of the library, can be
// customised and keep their customisation in the registry. It also shows any menu handle as a
// library popup, and tracks one in a modal loop of its own that answers the chosen command.
//
// There is at most one manager a process: it publishes itself in g_pContextMenuManager while
// it lives (the workspace makes it on request). While it lives, the docking bars' and the tab
// windows' context menus and the menu buttons' menus are tracked through it.
//
// Its registry state: under "ZADContextMenuManager" (or the profile key given), the items of
// each customised menu in the toolbar state layout, under the menu's resource id.
#pragma once

#include <map>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CKitPopupMenu;
class CWnd;

class CKitContextMenuManager : public CObject {
 public:
  CKitContextMenuManager();
  ~CKitContextMenuManager() override;
  CKitContextMenuManager(const CKitContextMenuManager&) = delete;
  CKitContextMenuManager& operator=(const CKitContextMenuManager&) = delete;

  // Loads the menu resource and keeps it under the name and the id. FALSE when the resource
  // cannot be loaded or the id is registered already (the first registration stays).
  BOOL AddMenu(LPCSTR lpszName, UINT uiMenuResId);
  // The menu registered under the name, or null; *puiOrigResID gets its resource id (0 none).
  HMENU GetMenuByName(LPCSTR lpszName, UINT* puiOrigResID = nullptr) const;
  // Empties the list and fills it with every registered name.
  void GetMenuNames(CStringList& listOfNames) const;

  // Shows the menu as a library popup at the screen point for the owner. A library dialog as
  // owner shows nothing unless it takes the commands itself (bOwnMessage): it routes menu
  // commands on its own. Without bOwnMessage the commands go to the owner's top-level
  // window. The manager keeps its menus: the popup never destroys the handle. Null when no
  // popup was made.
  virtual CKitPopupMenu* ShowPopupMenuFromMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                               BOOL bOwnMessage = FALSE, BOOL bKeepMenu = TRUE,
                                               BOOL bRightAlign = FALSE);
  // Shows the first sub-menu of the registered menu; (-1, -1) opens it 5 pixels inside the
  // owner's client top-left corner. FALSE for an id not registered or no popup made.
  virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                             BOOL bRightAlign = FALSE);
  // Shows the menu and runs its own message loop until the popup is gone: the command chosen
  // in it, or 0. A click in any window's non-client area closes the menu, reaches its window
  // and answers 0; WM_QUIT ends the loop and stays queued for the application's loop.
  virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);

  virtual BOOL LoadState(LPCSTR lpszProfileName = nullptr);
  virtual BOOL SaveState(LPCSTR lpszProfileName = nullptr);
  // Drops every customisation of the context menus.
  virtual BOOL ResetState();

  // The command chosen in the last tracked menu (0 none).
  UINT GetLastCommand() const { return m_nLastCommandID; }
  BOOL IsTracking() const { return m_bTrackMode; }
  // Showing a context menu first closes the library popup that is open, unless this is set.
  void SetDontCloseActiveMenu(BOOL bSet = TRUE) { m_bDontCloseActiveMenu = bSet; }
  // A ribbon floaty shown with a context menu is open; the floaty clears it when it goes.
  BOOL m_bFloatyActive = FALSE;

 protected:
  std::map<UINT, HMENU> m_Menus;
  std::map<CString, HMENU> m_MenuNames;
  // The items of each menu as they were when its customisation was last loaded (owned lists of
  // owned buttons), to notice later changes of the menu resource.
  std::map<UINT, CObList*> m_MenuOriginalItems;
  UINT m_nLastCommandID = 0;
  BOOL m_bTrackMode = FALSE;
  BOOL m_bDontCloseActiveMenu = FALSE;

 private:
  // The registered menu's first sub-menu: the handle its popups show and the menu hash keeps.
  static HMENU ShownMenu(HMENU hMenu);
  void DeleteOriginalItems();
};
