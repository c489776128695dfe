/*
 * Keeps context menus loaded from resources, shows them as library popups and stores their
 * customisation in the registry. Two maps, by resource id and by name, share each menu handle;
 * what appears on screen is the handle's first submenu. Showing and tracking meet in one function
 * that creates the popup; tracking then runs its own message loop until the popup's window is gone
 * and returns the chosen command. Customised contents sit in the global menu hash under the
 * submenu's handle, with the original items kept here per id. Saving and loading walk the
 * registered menus, so menus must be added before their state is loaded.
 */
#include "uilib/toolbars/menu/kitcontextmenumanager.h"

#include "platform/app/afxids.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd.h"
#include "platform/core/module.h"
#include "platform/win/menu.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/controls/kitdialog.h"
#include "uilib/controls/kitpropertypage.h"
#include "uilib/controls/kitmenubutton.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

namespace {

constexpr const char* kRegSection = "ZADContextMenuManager";
// The temporary item bar that reads and writes one menu's state.
constexpr DWORD kStateBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

// The companion of a library dialog or property page, which takes the context menus of its
// controls itself, or null.
CKitDlgImpl* AsLibraryDialog(CWnd* pWnd) {
  if (pWnd == nullptr) return nullptr;
  if (auto* pDlg = dynamic_cast<CKitDialog*>(pWnd)) return &pDlg->GetImpl();
  if (auto* pPage = dynamic_cast<CKitPropertyPage*>(pWnd)) return &pPage->GetImpl();
  return nullptr;
}

// The docking bars, the menu buttons and the tab windows track their menus through the manager.
UINT TrackForWindow(HMENU hMenu, int x, int y, CWnd* pOwner) {
  // Without a manager no menu appears, and the caller gets 0, the same as when nothing was chosen.
  return g_pContextMenuManager != nullptr ? g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pOwner) : 0;
}
UINT TrackForTabWnd(HMENU hMenu, int x, int y, CWnd* pOwner, BOOL bRightAlign) {
  return g_pContextMenuManager != nullptr ? g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pOwner, bRightAlign) : 0;
}

// A copy of each button, made by its own class.
void CopyButtons(const CObList& from, CObList& to) {
  for (POSITION pos = from.GetHeadPosition(); pos != nullptr;) {
    auto* pSrc = static_cast<CKitToolbarButton*>(from.GetNext(pos));
    // Creating through the runtime class keeps the derived type, so a colour menu button is copied
    // with its palette. A class that cannot be created this way is skipped, so the copy may be
    // shorter. The caller owns the new buttons.
    auto* pCopy = static_cast<CKitToolbarButton*>(pSrc->GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr) continue;
    pCopy->CopyFrom(*pSrc);
    to.AddTail(pCopy);
  }
}

void DeleteButtons(CObList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// The workspace's entries for the manager: it makes the manager on request, deletes it and
// saves and loads it with the whole UI state; installed once when the menu library is linked.
const bool g_bServicesInstalled = [] {
  // The lambdas capture nothing and so convert to plain function pointers, through which the
  // command library reaches the manager without depending on this code.
  KitToolbarServices& s = g_KitToolbarServices;
  s.pfnCreateContextMenuManager = []() { return new CKitContextMenuManager; };
  s.pfnDeleteContextMenuManager = [](CKitContextMenuManager* p) { delete p; };
  s.pfnLoadContextMenus = [](CKitContextMenuManager* p, LPCSTR lpszPath) { return p->LoadState(lpszPath); };
  s.pfnSaveContextMenus = [](CKitContextMenuManager* p, LPCSTR lpszPath) { return p->SaveState(lpszPath); };
  s.pfnShowPopupMenu = [](CKitContextMenuManager* p, UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                          BOOL bRightAlign) {
    return p->ShowPopupMenu(uiMenuResId, x, y, pWndOwner, bOwnMessage, bRightAlign);
  };
  s.pfnTrackPopupMenu = [](CKitContextMenuManager* p, HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) {
    return p->TrackPopupMenu(hMenu, x, y, pWndOwner, bRightAlign);
  };
  return true;
}();

}  // namespace

CKitContextMenuManager::CKitContextMenuManager() {
  (void)g_bServicesInstalled;
  // The manager constructed last becomes the current one. The trackers go through this global
  // pointer rather than a stored object, so they follow whichever manager is current.
  g_pContextMenuManager = this;
  CKitControlBar::SetContextMenuTracker(&TrackForWindow);
  CKitMenuButton::SetContextMenuTracker(&TrackForWindow);
  g_KitTabWndHooks.pfnTrackPopupMenu = &TrackForTabWnd;
}

CKitContextMenuManager::~CKitContextMenuManager() {
  // The name map holds the same handles, so menus are destroyed through this map alone. The hash
  // entry goes first, because the submenu can be looked up only while its parent menu exists.
  for (auto& entry : m_Menus) {
    // A later menu may get the handle of one destroyed here: its customisation goes too.
    if (HMENU hShown = ShownMenu(entry.second)) g_menuHash.ForgetMenu(hShown);
    ::DestroyMenu(entry.second);
  }
  m_Menus.clear();
  m_MenuNames.clear();
  DeleteOriginalItems();
  // If a newer manager has taken over, the global pointer and the hooks are its own and stay in
  // place.
  if (g_pContextMenuManager == this) {
    g_pContextMenuManager = nullptr;
    CKitControlBar::SetContextMenuTracker(nullptr);
    CKitMenuButton::SetContextMenuTracker(nullptr);
    if (g_KitTabWndHooks.pfnTrackPopupMenu == &TrackForTabWnd) g_KitTabWndHooks.pfnTrackPopupMenu = nullptr;
  }
}

// A menu resource loads as a menu bar, and its first popup holds the items to show. The result is
// null when the first item has no submenu.
HMENU CKitContextMenuManager::ShownMenu(HMENU hMenu) { return hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr; }

// The map owns both the lists and the buttons in them; a CObList frees only its nodes, so the
// buttons are deleted first.
void CKitContextMenuManager::DeleteOriginalItems() {
  for (auto& entry : m_MenuOriginalItems) {
    DeleteButtons(*entry.second);
    delete entry.second;
  }
  m_MenuOriginalItems.clear();
}

// ---- Registering and finding menus ------------------------------------------------------------

BOOL CKitContextMenuManager::AddMenu(LPCSTR lpszName, UINT uiMenuResId) {
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(uiMenuResId));
  if (hMenu == nullptr) return FALSE;
  // A second registration of an id is refused and the handle just loaded is released, so the first
  // menu and its customisation stay valid.
  if (lpszName == nullptr || m_Menus.count(uiMenuResId) != 0) {
    ::DestroyMenu(hMenu);
    return FALSE;
  }
  if (g_pTearOffMenuManager != nullptr) g_pTearOffMenuManager->SetupTearOffMenus(hMenu);
  m_Menus[uiMenuResId] = hMenu;
  // A name already in use now leads to the new menu; the earlier one stays reachable by its id.
  m_MenuNames[CString(lpszName)] = hMenu;
  return TRUE;
}

// Returns the whole loaded menu, not the submenu that is shown. The id output is 0 when the name
// is unknown.
HMENU CKitContextMenuManager::GetMenuByName(LPCSTR lpszName, UINT* puiOrigResID) const {
  if (puiOrigResID != nullptr) *puiOrigResID = 0;
  if (lpszName == nullptr) return nullptr;
  const auto it = m_MenuNames.find(CString(lpszName));
  if (it == m_MenuNames.end()) return nullptr;
  if (puiOrigResID != nullptr)
    for (const auto& entry : m_Menus)
      if (entry.second == it->second) {
        *puiOrigResID = entry.first;
        break;
      }
  return it->second;
}

void CKitContextMenuManager::GetMenuNames(CStringList& listOfNames) const {
  listOfNames.RemoveAll();
  for (const auto& entry : m_MenuNames) listOfNames.AddTail(entry.first);
}

// ---- Showing ------------------------------------------------------------------------------------

CKitPopupMenu* CKitContextMenuManager::ShowPopupMenuFromMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                                             BOOL bOwnMessage, BOOL /*bKeepMenu*/, BOOL bRightAlign) {
  // A library dialog or property page routes the commands of its controls' menus itself.
  if (AsLibraryDialog(pWndOwner) != nullptr && !bOwnMessage) return nullptr;
  if (g_pTearOffMenuManager != nullptr) g_pTearOffMenuManager->SetupTearOffMenus(hmenuPopup);

  // Tracking keeps the owner as passed; otherwise a view inside a frame, for example, gives way to
  // the frame. The dialog test above has already used the caller's bOwnMessage, so TrackPopupMenu,
  // which passes FALSE, gets null when the owner itself is a library dialog.
  if (m_bTrackMode) {
    bOwnMessage = TRUE;
  } else if (!bOwnMessage) {
    // The commands go to the top-level window.
    while (pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr && (pWndOwner->GetStyle() & WS_CHILD))
      pWndOwner = pWndOwner->GetParent();
  }

  auto* pPopupMenu = new CKitPopupMenu;
  // The manager and the callers keep their menus.
  pPopupMenu->SetAutoDestroy(FALSE);
  pPopupMenu->m_bTrackMode = m_bTrackMode;
  pPopupMenu->SetRightAlign(bRightAlign);

  // The close message is sent, not posted, so the open menu has handled it before the new popup is
  // created.
  if (!m_bDontCloseActiveMenu)
    if (CKitPopupMenu* pActive = CKitPopupMenu::GetActiveMenu())
      if (pActive->GetSafeHwnd() != nullptr) pActive->SendMessage(WM_CLOSE);

  // A failed creation deletes the popup.
  if (!pPopupMenu->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage)) return nullptr;
  return pPopupMenu;
}

BOOL CKitContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                           BOOL bRightAlign) {
  const auto it = m_Menus.find(uiMenuResId);
  if (it == m_Menus.end()) return FALSE;
  // Windows reports -1, -1 when a context menu is asked for from the keyboard. The menu then opens
  // just inside the owner: a client origin at screen (200, 120) gives (205, 125).
  if (x == -1 && y == -1 && pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr) {
    CPoint pt(0, 0);
    pWndOwner->ClientToScreen(&pt);
    x = pt.x + 5;
    y = pt.y + 5;
  }
  HMENU hSub = ShownMenu(it->second);
  if (hSub == nullptr) return FALSE;
  return ShowPopupMenuFromMenu(hSub, x, y, pWndOwner, bOwnMessage, TRUE, bRightAlign) != nullptr;
}

UINT CKitContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) {
  // Both values are cleared so that a command from an earlier tracking cannot be returned for this
  // one.
  m_nLastCommandID = 0;
  CKitPopupMenu::s_uiLastTrackCommand = 0;
  CWinApp* pThread = AfxGetThread();
  if (pThread == nullptr) return 0;

  // The flag is raised only around the creation, so a menu shown later through ShowPopupMenu is
  // not in track mode.
  m_bTrackMode = TRUE;
  CKitPopupMenu* pPopupMenu = ShowPopupMenuFromMenu(hmenuPopup, x, y, pWndOwner, FALSE, TRUE, bRightAlign);
  m_bTrackMode = FALSE;
  if (pPopupMenu == nullptr) return 0;
  // The loop watches the handle rather than the object, and calls the popup only after IsWindow
  // has confirmed that its window still exists.
  const HWND hPopup = pPopupMenu->GetSafeHwnd();
  {
    CRect rectWnd;
    pPopupMenu->GetWindowRect(&rectWnd);
    pPopupMenu->UpdateShadow(&rectWnd);
  }

  // A library dialog around the owner keeps the menu in mind while it is open.
  CKitDlgImpl* pParentDlg = nullptr;
  HWND hParentDlg = nullptr;
  if (pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr) {
    pParentDlg = AsLibraryDialog(pWndOwner->GetParent());
    if (pParentDlg != nullptr) hParentDlg = pWndOwner->GetParent()->GetSafeHwnd();
  }
  if (pParentDlg != nullptr) pParentDlg->SetActiveMenu(pPopupMenu);

  CKitWorkspace* pWorkspace = TheWorkspace();
  // When the workspace answers TRUE the loop below is skipped, so the dialog must forget the menu
  // here.
  if (pWorkspace != nullptr && pWorkspace->OnShowPopupMenu(pPopupMenu)) {
    if (pParentDlg != nullptr) pParentDlg->SetActiveMenu(nullptr);
    return m_nLastCommandID;
  }

  BOOL bAborted = FALSE;
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  while (::IsWindow(hPopup)) {
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // OnIdle is called with 0, 1, 2 and so on while the queue is empty, until it returns FALSE;
      // after that the loop sleeps in WaitMessage instead of spinning.
      if (bIdle && pPopupMenu->IsIdle()) {
        if (!pThread->OnIdle(lIdleCount++)) bIdle = FALSE;
        continue;
      }
      // The queue cannot wait any longer (nothing will come): the menu goes.
      if (!::WaitMessage()) {
        if (::IsWindow(hPopup)) pPopupMenu->CloseMenu();
        bAborted = TRUE;
        break;
      }
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The application's loop still ends.
      ::PostQuitMessage((int)msg.wParam);
      if (::IsWindow(hPopup)) pPopupMenu->CloseMenu();
      bAborted = TRUE;
      break;
    }
    // PeekMessage has already removed the click from the queue, so it must be posted again to
    // reach its window.
    if (msg.message == WM_NCLBUTTONDOWN) {
      // The click closes the menu and then does what it does in its window.
      if (::IsWindow(hPopup)) pPopupMenu->CloseMenu();
      ::PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
      bAborted = TRUE;
      break;
    }
    if (!pThread->PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    // Only messages that count as activity restart idle work from 0; otherwise idle processing
    // could keep triggering itself.
    if (pThread->IsIdleMessage(&msg)) {
      bIdle = TRUE;
      lIdleCount = 0;
    }
  }

  // The dialog may have been destroyed while the loop ran, so its saved handle is tested before
  // the companion object inside it is touched.
  if (pParentDlg != nullptr && ::IsWindow(hParentDlg)) pParentDlg->SetActiveMenu(nullptr);
  // An aborted menu gives 0 whatever the popup may have recorded.
  m_nLastCommandID = bAborted ? 0 : CKitPopupMenu::s_uiLastTrackCommand;
  return m_nLastCommandID;
}

// ---- Registry state -----------------------------------------------------------------------------

BOOL CKitContextMenuManager::SaveState(LPCSTR lpszProfileName) {
  const CString strPath = BuildRegistryPath(kRegSection, lpszProfileName);
  for (const auto& entry : m_Menus) {
    const UINT uiResId = entry.first;
    HMENU hShown = ShownMenu(entry.second);
    CKitPopupMenuBar bar;
    if (!bar.Create(CWnd::GetDesktopWindow(), kStateBarStyle, AFX_IDW_TOOLBAR)) return FALSE;
    BOOL bSaved = TRUE;
    if (hShown != nullptr && g_menuHash.HasContents(hShown) && g_menuHash.RestoreMenuContents(hShown, &bar)) {
      CObList lstOrig;
      const auto itOrig = m_MenuOriginalItems.find(uiResId);
      // The bar gets copies, so the buttons in m_MenuOriginalItems remain the manager's.
      if (itOrig != m_MenuOriginalItems.end()) CopyButtons(*itOrig->second, lstOrig);
      if (!lstOrig.IsEmpty())
        bar.SetOriginalItems(lstOrig);
      else
        bar.LoadOriginalItems(uiResId);  // never loaded: the resource as it is now
      // All menus share one registry path; the resource id tells their states apart.
      bSaved = bar.SaveState(strPath, -1, uiResId);
    } else {
      // No customisation (or one that was reset): nothing stays stored to come back later.
      bar.RemoveStateFromRegistry(strPath, -1, uiResId);
    }
    bar.DestroyWindow();
    // The first failure ends the save: menus already handled keep their new state and the rest are
    // not written.
    if (!bSaved) return FALSE;
  }
  return TRUE;
}

BOOL CKitContextMenuManager::LoadState(LPCSTR lpszProfileName) {
  const CString strPath = BuildRegistryPath(kRegSection, lpszProfileName);
  CWinApp* pApp = AfxGetApp();
  CWnd* pParent = pApp != nullptr ? pApp->GetMainWnd() : nullptr;
  // Before the main window exists, the desktop serves as parent for the temporary bar.
  if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr) pParent = CWnd::GetDesktopWindow();
  for (const auto& entry : m_Menus) {
    const UINT uiResId = entry.first;
    HMENU hShown = ShownMenu(entry.second);
    CKitPopupMenuBar bar;
    if (!bar.Create(pParent, kStateBarStyle, AFX_IDW_TOOLBAR)) return FALSE;
    // The bar starts from the menu's own items, and a saved state is then read over them. A menu
    // without saved state is no error; the loop simply goes on.
    if (!bar.ImportFromMenu(hShown, TRUE)) {
      bar.DestroyWindow();
      return FALSE;
    }
    bar.LoadOriginalItems(uiResId);
    // A menu whose resource changed since its state was saved shows the resource's items.
    if (bar.LoadState(strPath, -1, uiResId) && !bar.IsResourceChanged()) g_menuHash.StoreMenuContents(hShown, &bar);

    // The old list is dropped even if the bar brings no new one, so items from an earlier load do
    // not linger.
    const auto itOrig = m_MenuOriginalItems.find(uiResId);
    if (itOrig != m_MenuOriginalItems.end()) {
      DeleteButtons(*itOrig->second);
      delete itOrig->second;
      m_MenuOriginalItems.erase(itOrig);
    }
    if (!bar.GetOrigButtons().IsEmpty()) {
      auto* pList = new CObList;
      // The bar and its buttons last only for this pass of the loop, so the manager keeps copies.
      CopyButtons(bar.GetOrigButtons(), *pList);
      m_MenuOriginalItems[uiResId] = pList;
    }
    bar.DestroyWindow();
  }
  return TRUE;
}

// Clears only what is in memory. The registry keeps its state until the next SaveState, which
// finds no contents for these menus and removes it.
BOOL CKitContextMenuManager::ResetState() {
  for (const auto& entry : m_Menus)
    if (HMENU hShown = ShownMenu(entry.second)) g_menuHash.ForgetMenu(hShown);
  DeleteOriginalItems();
  return TRUE;
}
