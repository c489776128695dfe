/*
 * Keeps a menu as a list of button objects that the button owns, and converts it from and to a
 * Windows menu handle. A click runs through OnClick into OpenPopupMenu, which builds a fresh
 * handle from the list and links button and popup by a pointer in each direction; whichever side
 * goes first has to have its pointer cleared. Drawing also records the arrow and button rectangles
 * that OnClick tests, so hit testing relies on an earlier draw. The parent window decides whether
 * the button behaves as a toolbar button or as a menu row. Copying, comparing and archiving
 * recurse through the list.
 */
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

#include <algorithm>
#include <vector>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CKitToolbarMenuButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

CKitVisualManager* MenuButtonLook() { return CKitVisualManager::GetInstance(); }

// Carries MF_MENUBREAK inside m_nStyle: CreateFromMenu sets it and CreateMenu turns it back into
// the menu flag, so column breaks survive the round trip.
constexpr UINT kMenuButtonBreakStyle = 0x20000000;
// The limit Serialize puts on menus nested inside one another while loading.
constexpr int kMaxMenuDepth = 32;

// The palette fields are stored while the menu hash is in use, and otherwise only for workspace
// data above version 0x6051F; data of version 0x70000 never had them.
BOOL PaletteFieldsStored(BOOL bLoading) {
  if (g_menuHash.IsInUse()) return TRUE;
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr) return FALSE;
  const int nVersion = pWorkspace->GetDataVersion();
  // A workspace that has read nothing yet stores the current form.
  if (nVersion == -1) return TRUE;
  // The test for -1 has to come first, since -1 would also pass this comparison and give the
  // opposite answer.
  if (nVersion <= 0x6051F) return FALSE;
  // Loading, 0x60520 gives TRUE and 0x70000 gives FALSE; storing, 0x70000 gives TRUE. Serialize
  // asks this in both directions, and a wrong answer would shift everything read after the
  // tear-off id.
  return !(bLoading && nVersion == 0x70000);
}

CString MenuButtonItemText(HMENU hMenu, int nPos) {
  // Zeroed so that an item without text, such as a separator, yields an empty string; longer texts
  // are cut to the buffer.
  char sz[1025] = {0};
  ::GetMenuStringA(hMenu, (UINT)nPos, sz, (int)sizeof(sz) - 1, MF_BYPOSITION);
  return CString(sz);
}

// What the toolbar asks of its menu buttons; set once the first menu button exists, since a bar
// without menu buttons never needs them.
void InstallToolbarMenuHooks() {
  KitToolbarMenuHooks& hooks = CKitToolBar::s_MenuHooks;
  // The hooks are static members of CKitToolBar and are filled in together, so one that is set
  // stands for all four. Both constructors come through here.
  if (hooks.pfnIsMenuButton != nullptr) return;
  hooks.pfnIsMenuButton = [](CKitToolbarButton* p) -> BOOL { return p != nullptr && p->IsKindOf(RUNTIME_CLASS(CKitToolbarMenuButton)); };
  hooks.pfnGetOpenMenu = [](CKitToolbarButton* p) -> CWnd* {
    auto* pMenuButton = dynamic_cast<CKitToolbarMenuButton*>(p);
    return pMenuButton != nullptr ? pMenuButton->GetPopupMenu() : nullptr;
  };
  hooks.pfnIsExclusive = [](CKitToolbarButton* p) -> BOOL {
    auto* pMenuButton = dynamic_cast<CKitToolbarMenuButton*>(p);
    return pMenuButton != nullptr && pMenuButton->IsExclusive();
  };
  hooks.pfnSetSubMenu = [](CKitToolbarButton* p, HMENU hMenu) {
    // CreateFromMenu copies the items, so the handle remains the caller's to destroy.
    if (auto* pMenuButton = dynamic_cast<CKitToolbarMenuButton*>(p)) pMenuButton->CreateFromMenu(hMenu);
  };
}

}  // namespace

CKitToolbarMenuButton::CKitToolbarMenuButton() { InstallToolbarMenuHooks(); }

CKitToolbarMenuButton::CKitToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText,
                                             BOOL bUserButton) {
  InstallToolbarMenuHooks();
  Initialize(uiID, hMenu, iImage, lpszText, bUserButton);
}

CKitToolbarMenuButton::~CKitToolbarMenuButton() {
  // An open popup can outlive its button, so its pointer back to the button is cleared before the
  // button is gone.
  if (m_pPopupMenu != nullptr) m_pPopupMenu->m_pParentBtn = nullptr;
  DeleteSubItems();
  if (g_pTearOffMenuManager != nullptr && m_uiTearOffBarID != 0)
    g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
}

void CKitToolbarMenuButton::DeleteSubItems() {
  while (!m_listCommands.IsEmpty()) delete m_listCommands.RemoveHead();
}

// Resets the button's state and replaces its items with those of hMenu; a null handle leaves it
// without items. It sets neither the tear-off id nor the pointer to an open popup.
void CKitToolbarMenuButton::Initialize(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText, BOOL bUserButton) {
  m_bDrawDownArrow = FALSE;
  m_bMenuMode = FALSE;
  m_bDefault = FALSE;
  m_bClickedOnMenu = FALSE;
  m_bToBeClosed = FALSE;
  m_bMenuOnly = FALSE;
  m_bIsRadio = FALSE;
  m_pWndMessage = nullptr;
  m_bMenuPaletteMode = FALSE;
  m_nPaletteRows = 1;
  m_bQuickCustomMode = FALSE;
  m_bShowAtRightSide = FALSE;
  m_nID = uiID;
  m_bUserButton = bUserButton;
  SetImage(iImage);
  m_strText = lpszText != nullptr ? lpszText : "";
  CreateFromMenu(hMenu);
}

// The manager keeps track of which bar ids are in use, so the old id is released and the new one
// claimed here instead of assigning the field directly. Id 0 means no tear-off bar and is never
// reported. Without a manager the id is still remembered.
void CKitToolbarMenuButton::SetTearOff(UINT uiBarID) {
  if (m_uiTearOffBarID == uiBarID) return;
  if (g_pTearOffMenuManager != nullptr) {
    if (m_uiTearOffBarID != 0) g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
    if (uiBarID != 0) g_pTearOffMenuManager->SetInUse(uiBarID, TRUE);
  }
  m_uiTearOffBarID = uiBarID;
}

void CKitToolbarMenuButton::SetMenuPaletteMode(BOOL bMenuPaletteMode, int nPaletteRows) {
  m_bMenuPaletteMode = bMenuPaletteMode;
  // At least one row, because the count is used as a divisor.
  m_nPaletteRows = std::max(1, nPaletteRows);
}

// ---- Menus ----------------------------------------------------------------------------------------

void CKitToolbarMenuButton::CreateFromMenu(HMENU hMenu) {
  // The old items go first, so a null or dead handle leaves the button empty instead of keeping
  // its former menu.
  DeleteSubItems();
  if (hMenu == nullptr || !::IsMenu(hMenu)) return;
  // Asks for the default item by command id and accepts a disabled one. Without a default the
  // result is -1, which also is the id of sub-menus, but those take an earlier branch below and so
  // are never marked.
  const UINT uiDefaultCmd = ::GetMenuDefaultItem(hMenu, FALSE, 0x1 /*GMDI_USEDISABLED*/);
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    // Created through the runtime class, so a derived button fills its menu with items of its own
    // class.
    auto* pItem = static_cast<CKitToolbarMenuButton*>(GetRuntimeClass()->CreateObject());
    if (pItem == nullptr) continue;
    pItem->m_nID = ::GetMenuItemID(hMenu, i);
    pItem->m_strText = MenuButtonItemText(hMenu, i);
    const UINT uiState = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION);
    // GetMenuItemID returns -1 for an item that opens a sub-menu. This has to be asked before the
    // separator test: for a sub-menu the high byte of uiState is its item count, and 8 items would
    // read as 0x0800, which is MF_SEPARATOR. The flags tested after the branches lie in the low
    // byte and hold for both kinds.
    if (pItem->m_nID == (UINT)-1) {
      if (g_pTearOffMenuManager != nullptr)
        pItem->SetTearOff(CKitTearOffBarManager::ParseTearOffText(pItem->m_strText));
      pItem->CreateFromMenu(::GetSubMenu(hMenu, i));
    } else if (uiState & MF_SEPARATOR) {
      // Id 0 is how the list marks a separator; CreateMenu turns it back into one.
      pItem->m_nID = 0;
    } else if (pItem->m_nID == uiDefaultCmd) {
      pItem->m_bDefault = TRUE;
    }
    if (uiState & MF_MENUBREAK) pItem->m_nStyle |= kMenuButtonBreakStyle;
    if (uiState & (MF_GRAYED | MF_DISABLED)) pItem->m_nStyle |= KIT_TBBS_DISABLED;
    if (uiState & MF_CHECKED) pItem->m_nStyle |= KIT_TBBS_CHECKED;
    m_listCommands.AddTail(pItem);
  }
}

// Builds a new popup menu from the list, sub-menus included, and hands it to the caller, who must
// destroy it or pass it on. A plain command without items has no menu and gives nullptr, but id 0,
// id -1 or m_bMenuOnly gives an empty menu. nullptr also reports a failure, after the half-built
// menu has been destroyed.
HMENU CKitToolbarMenuButton::CreateMenu() const {
  if (m_listCommands.IsEmpty() && m_nID != 0 && m_nID != (UINT)-1 && !m_bMenuOnly) return nullptr;
  HMENU hMenu = ::CreatePopupMenu();
  if (hMenu == nullptr) return nullptr;
  UINT uiDefaultCmd = (UINT)-1;
  for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
    auto* pItem = static_cast<const CKitToolbarButton*>(m_listCommands.GetNext(pos));
    auto* pMenuItem = dynamic_cast<const CKitToolbarMenuButton*>(pItem);
    UINT uiFlags = 0;
    if (pItem->m_nStyle & kMenuButtonBreakStyle) uiFlags |= MF_MENUBREAK;
    if (pItem->m_nStyle & KIT_TBBS_DISABLED) uiFlags |= MF_DISABLED | MF_GRAYED;
    if (pItem->m_nStyle & KIT_TBBS_CHECKED) uiFlags |= MF_CHECKED;
    if (pMenuItem != nullptr && pMenuItem->IsTearOffMenu()) uiFlags |= MF_MENUBARBREAK;
    BOOL bOk = TRUE;
    if (pItem->m_nID == 0) {
      bOk = ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    } else if (pItem->m_nID == (UINT)-1) {
      HMENU hSub = pMenuItem != nullptr ? pMenuItem->CreateMenu() : nullptr;
      // An item with id -1 must have some sub-menu handle to be appended as a popup, so an empty
      // one stands in when none could be built.
      if (hSub == nullptr) hSub = ::CreatePopupMenu();
      CString strText = pItem->m_strText;
      if (pMenuItem != nullptr && pMenuItem->m_uiTearOffBarID != 0 && g_pTearOffMenuManager != nullptr)
        CKitTearOffBarManager::BuildTearOffText(pMenuItem->m_uiTearOffBarID, strText);
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSub, strText);
      // The parent menu takes over hSub only when the append succeeds. After a failure it is still
      // loose and has to be destroyed here, while sub-menus already attached go together with
      // hMenu.
      if (!bOk) ::DestroyMenu(hSub);
    } else {
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
      // The first item marked as default wins; a menu can have just one.
      if (pMenuItem != nullptr && pMenuItem->m_bDefault && uiDefaultCmd == (UINT)-1) uiDefaultCmd = pItem->m_nID;
    }
    if (!bOk) {
      ::DestroyMenu(hMenu);
      return nullptr;
    }
  }
  if (uiDefaultCmd != (UINT)-1) ::SetMenuDefaultItem(hMenu, uiDefaultCmd, FALSE);
  return hMenu;
}

CKitPopupMenu* CKitToolbarMenuButton::CreatePopupMenu() { return new CKitPopupMenu; }

CKitPopupMenuBar* CKitToolbarMenuButton::GetParentMenuBar() const {
  return dynamic_cast<CKitPopupMenuBar*>(m_pWndParent);
}

// Creates the popup, works out where it drops, links it with this button and shows it. FALSE means
// that no menu was opened by this call, also because one is open already. TRUE does not promise
// that the menu is still open, so callers look at m_pPopupMenu again, as OnClick does.
BOOL CKitToolbarMenuButton::OpenPopupMenu(CWnd* pWnd) {
  if (m_pPopupMenu != nullptr) return FALSE;
  if (pWnd == nullptr) pWnd = m_pWndParent;

  HMENU hMenu = CreateMenu();
  if (hMenu == nullptr && !IsEmptyMenuAllowed()) return FALSE;
  CKitPopupMenu* pPopup = CreatePopupMenu();
  if (pPopup == nullptr) {
    if (hMenu != nullptr) ::DestroyMenu(hMenu);
    return FALSE;
  }
  // A popup from CreatePopupMenu may come with items of its own; these take precedence, and the
  // handle built from the list is dropped.
  if (pPopup->GetMenuItemCount() > 0 && hMenu != nullptr) {
    ::DestroyMenu(hMenu);
    hMenu = nullptr;
  }

  // The point and the direction.
  CPoint point;
  CKitPopupMenu::DROP_DIRECTION dir = CKitPopupMenu::DROP_DIRECTION_BOTTOM;
  CKitPopupMenuBar* pParentMenuBar = dynamic_cast<CKitPopupMenuBar*>(pWnd);
  if (pParentMenuBar != nullptr) {
    // Opened from a row of a popup menu, the new menu takes its height from the row but its x from
    // the edge of the bar's window. With the bar ending at x = 300 and an offset of 2 it opens at
    // 302; in a right-to-left layout it starts from the left edge, less the offset.
    point = CPoint(0, m_rect.top - 2);
    pWnd->ClientToScreen(&point);
    CRect rectWnd;
    pParentMenuBar->GetWindowRect(&rectWnd);
    if (pParentMenuBar->GetExStyle() & WS_EX_LAYOUTRTL) {
      point.x = rectWnd.left - MenuButtonLook()->GetSubMenuOffset();
      dir = CKitPopupMenu::DROP_DIRECTION_LEFT;
    } else {
      point.x = rectWnd.right + MenuButtonLook()->GetSubMenuOffset();
      dir = CKitPopupMenu::DROP_DIRECTION_RIGHT;
    }
  } else if (dynamic_cast<CKitMenuBar*>(pWnd) != nullptr && !static_cast<CKitMenuBar*>(pWnd)->IsHorizontal()) {
    // A title of a vertical menu bar opens its menu to its right.
    point = CPoint(m_rect.right, m_rect.top);
    pWnd->ClientToScreen(&point);
    dir = CKitPopupMenu::DROP_DIRECTION_RIGHT;
  } else {
    // m_bShowAtRightSide takes precedence over right alignment. The -1 makes the popup overlap the
    // button's edge by one pixel.
    if (m_bShowAtRightSide)
      point = CPoint(m_rect.right - 1, m_rect.top);
    else if (m_bRightAlignPopup)
      point = CPoint(m_rect.right - 1, m_rect.bottom - 1);
    else
      point = CPoint(m_rect.left, m_rect.bottom - 1);
    if (pWnd != nullptr) pWnd->ClientToScreen(&point);
  }

  // Both links are in place before Create, so code that runs while the window is being made can
  // get from the popup to its button and back.
  m_pPopupMenu = pPopup;
  pPopup->m_pParentBtn = this;
  pPopup->SetDropDirection(dir);
  pPopup->m_bRightAlign = m_bRightAlignPopup && pParentMenuBar == nullptr;
  // Known before the window is made: the items' first update asks the window their commands go to.
  if (m_pWndMessage != nullptr) pPopup->m_pMessageWnd = m_pWndMessage;
  if (!pPopup->Create(pWnd, point.x, point.y, hMenu, FALSE, FALSE)) {
    // The popup deleted itself with its failed window.
    m_pPopupMenu = nullptr;
    return FALSE;
  }
  OnAfterCreatePopupMenu();
  if (m_pPopupMenu == nullptr) return TRUE;  // closed again at once (the frame refused it)
  // Without a message window of its own, a nested menu takes over its parent popup's, so commands
  // from every level opened this way reach the same window.
  if (m_pWndMessage != nullptr) {
    m_pPopupMenu->m_pMessageWnd = m_pWndMessage;
  } else if (pParentMenuBar != nullptr) {
    if (CKitPopupMenu* pParentPopup = pParentMenuBar->GetParentPopup())
      m_pPopupMenu->m_pMessageWnd = pParentPopup->GetMessageWnd();
  }
  return TRUE;
}

// ---- Parent, clicks, cancelling --------------------------------------------------------------

void CKitToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  // The starting point for any parent: an arrow for a button with items or with id 0. The branches
  // below refine it for a menu bar and for a popup menu bar; any other parent, such as a toolbar,
  // keeps it and leaves menu mode.
  m_bDrawDownArrow = (m_nID == 0 || !m_listCommands.IsEmpty());
  if (auto* pMenuBar = dynamic_cast<CKitMenuBar*>(pWndParent)) {
    // A menu title shows its label only, and an arrow only when the bar asks for one.
    m_bDrawDownArrow = (m_nID != 0 && !m_listCommands.IsEmpty()) || pMenuBar->m_bForceDownArrows;
    m_bText = TRUE;
    m_bImage = FALSE;
    m_bMenuMode = FALSE;
  } else if (dynamic_cast<CKitPopupMenuBar*>(pWndParent) != nullptr) {
    m_bMenuMode = TRUE;
    m_bText = TRUE;
    m_bImage = FALSE;
    m_bDrawDownArrow = (m_nID == 0 || !m_listCommands.IsEmpty() || HasButton());
  } else {
    m_bMenuMode = FALSE;
  }
}

// FALSE means the button did not treat the click as one on its menu, or could not open it, which
// leaves the command part to the caller. With bDelay set the call asks for a delayed opening, so
// the cursor tests for the arrow and the button part are skipped.
BOOL CKitToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  m_bClickedOnMenu = FALSE;
  const BOOL bRealCommand = m_nID != 0 && m_nID != (UINT)-1;
  if (m_bDrawDownArrow && !bDelay && !m_bMenuMode) {
    // A button with a real command id is split: only a click inside m_rectArrow, as the last
    // OnDraw left it, opens the menu, and one on the face returns FALSE. Ids 0 and -1 have no
    // command to run, so the whole button opens the menu.
    if (bRealCommand) {
      CPoint ptCursor;
      ::GetCursorPos(&ptCursor);
      if (pWnd != nullptr) pWnd->ScreenToClient(&ptCursor);
      m_bClickedOnMenu = m_rectArrow.PtInRect(ptCursor);
      if (!m_bClickedOnMenu) return FALSE;
    } else {
      m_bClickedOnMenu = TRUE;
    }
  }
  if (HasButton() && !bDelay) {
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if (pWnd != nullptr) pWnd->ScreenToClient(&ptCursor);
    // m_rectButton is the part DrawMenuItem sets apart in a menu row; a click there is not one on
    // the sub-menu.
    if (m_rectButton.PtInRect(ptCursor)) return FALSE;
  }
  if (bRealCommand && !m_bClickedOnMenu && !m_bDrawDownArrow && !m_bMenuOnly) return FALSE;

  if (m_pPopupMenu != nullptr) {
    CKitPopupMenu* pPopup = m_pPopupMenu;
    // A click while the menu is open closes it. m_pPopupMenu is cleared before DestroyWindow, so
    // code running during the teardown finds no open menu on this button.
    pPopup->m_bAutoDestroyParent = FALSE;
    m_pPopupMenu = nullptr;
    if (pPopup->GetSafeHwnd() != nullptr) pPopup->DestroyWindow();
  } else {
    CKitPopupMenuBar* pParentMenuBar = dynamic_cast<CKitPopupMenuBar*>(m_pWndParent);
    // In a popup menu a delayed click only schedules the opening through the bar. In customize
    // mode, or with any other parent, the menu opens right away.
    if (bDelay && pParentMenuBar != nullptr && !g_bKitToolbarCustomizeMode) {
      pParentMenuBar->ScheduleSubmenuOpen(this);
    } else {
      // A title of the menu bar closes the bar's other dropped menu and becomes the bar's hot
      // button (which starts the bar's show-all timer).
      auto* pMenuBar = dynamic_cast<CKitMenuBar*>(m_pWndParent);
      if (pMenuBar != nullptr) {
        CKitToolbarButton* pOther = pMenuBar->GetDroppedDownMenu();
        if (pOther != nullptr && pOther != this) pOther->OnCancelMode();
      }
      if (!OpenPopupMenu(pWnd)) return FALSE;
      // Done only if the popup is still there, since OpenPopupMenu also returns TRUE for a menu
      // that closed again at once.
      if (pMenuBar != nullptr && m_pPopupMenu != nullptr) pMenuBar->SetHotButton(pMenuBar->ButtonToIndex(this));
    }
  }
  if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
    CRect rect = m_rect;
    const int nShadow = MenuButtonLook()->m_nMenuShadowDepth;
    // The area is widened by the look's shadow depth, so a shadow painted outside the button is
    // refreshed too.
    rect.InflateRect(nShadow, nShadow);
    m_pWndParent->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  return TRUE;
}

void CKitToolbarMenuButton::OnCancelMode() {
  if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
    // A popup busy with a command is left open and stays linked; the command's own path has to
    // finish with it.
    if (m_pPopupMenu->IsInCommand()) return;
    CKitPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
    // Nested menus are cancelled first, from the inside out, and the items are saved to the button
    // while the popup's bar still exists. Only then is the popup closed.
    for (int i = 0; i < pBar->GetCount(); ++i) pBar->GetButton(i)->OnCancelMode();
    m_pPopupMenu->SaveItemsToParentButton();
    m_pPopupMenu->m_bAutoDestroyParent = FALSE;
    m_pPopupMenu->CloseMenu(FALSE);
  }
  // Also reached when the popup's window had already gone, so that no stale pointer stays behind.
  m_pPopupMenu = nullptr;
  if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd())) {
    CRect rect = m_rect;
    const int nShadow = MenuButtonLook()->m_nMenuShadowDepth;
    rect.InflateRect(nShadow, nShadow);
    m_pWndParent->InvalidateRect(&rect);
    m_pWndParent->UpdateWindow();
  }
  m_bToBeClosed = FALSE;
}

BOOL CKitToolbarMenuButton::OnBeforeDrag() const {
  if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
    CKitPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); ++i) pBar->GetButton(i)->OnCancelMode();
    // Sent, not posted, so the popup has handled the close before the drag goes on. The result is
    // TRUE whether or not a menu was open.
    m_pPopupMenu->SendMessage(WM_CLOSE);
  }
  return TRUE;
}

void CKitToolbarMenuButton::OnAfterAltDrop() {
  CKitPopupMenuBar* pBar = GetParentMenuBar();
  if (pBar == nullptr) return;
  // After a drop the change has to reach the button that owns the outermost menu, so the loop
  // climbs to the topmost popup and saves from there.
  CKitPopupMenu* pPopup = pBar->GetParentPopup();
  while (pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr) pPopup = pPopup->GetParentPopupMenu();
  if (pPopup != nullptr) pPopup->SaveItemsToParentButton();
}

CRect CKitToolbarMenuButton::GetOpenMenuRect() {
  if (m_pPopupMenu == nullptr || m_pPopupMenu->GetSafeHwnd() == nullptr || m_pWndParent == nullptr) return CRect();
  CRect rect;
  m_pPopupMenu->GetWindowRect(&rect);
  // The rectangle is returned in the parent window's client coordinates; it is empty while no menu
  // is open.
  m_pWndParent->ScreenToClient(&rect);
  return rect;
}

// ---- Copy, compare, archive -----------------------------------------------------------------

void CKitToolbarMenuButton::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitToolbarMenuButton*>(&s);
  // Copied from a plain button, only the base part changes, and this button keeps its own items
  // and menu settings.
  if (pSrc == nullptr) return;
  m_bDefault = pSrc->m_bDefault;
  m_bMenuOnly = pSrc->m_bMenuOnly;
  m_bIsRadio = pSrc->m_bIsRadio;
  m_pWndMessage = pSrc->m_pWndMessage;
  m_bMenuPaletteMode = pSrc->m_bMenuPaletteMode;
  m_nPaletteRows = pSrc->m_nPaletteRows;
  m_bQuickCustomMode = pSrc->m_bQuickCustomMode;
  m_bShowAtRightSide = pSrc->m_bShowAtRightSide;
  // Goes through SetTearOff so that the manager learns of the id change; assigning the field would
  // leave its record of used ids wrong.
  SetTearOff(pSrc->m_uiTearOffBarID);
  DeleteSubItems();
  for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos != nullptr;) {
    auto* pSrcItem = static_cast<CKitToolbarButton*>(pSrc->m_listCommands.GetNext(pos));
    // A deep copy: each item is made anew from its own runtime class and copies its own sub-items,
    // so the two buttons share no items. An item whose class cannot create an object is left out.
    auto* pItem = static_cast<CKitToolbarButton*>(pSrcItem->GetRuntimeClass()->CreateObject());
    if (pItem == nullptr) continue;
    pItem->CopyFrom(*pSrcItem);
    m_listCommands.AddTail(pItem);
  }
}

// Compares ids and the shape of the menu, item by item in order and down through sub-menus. Texts,
// images and styles are not looked at in this class. A plain button with the same id counts as
// equal as long as this one has no items.
BOOL CKitToolbarMenuButton::CompareWith(const CKitToolbarButton& other) const {
  if (m_nID != other.m_nID) return FALSE;
  const auto* pOther = dynamic_cast<const CKitToolbarMenuButton*>(&other);
  if (pOther == nullptr) return m_listCommands.IsEmpty();
  if (m_listCommands.GetCount() != pOther->m_listCommands.GetCount()) return FALSE;
  POSITION p1 = m_listCommands.GetHeadPosition();
  POSITION p2 = pOther->m_listCommands.GetHeadPosition();
  while (p1 != nullptr && p2 != nullptr) {
    auto* a = static_cast<CKitToolbarButton*>(m_listCommands.GetNext(p1));
    auto* b = static_cast<CKitToolbarButton*>(pOther->m_listCommands.GetNext(p2));
    if (!a->CompareWith(*b)) return FALSE;
  }
  return TRUE;
}

void CKitToolbarMenuButton::ResetImageToDefault() {
  CKitToolbarButton::ResetImageToDefault();
  for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitToolbarButton*>(m_listCommands.GetNext(pos))->ResetImageToDefault();
}

void CKitToolbarMenuButton::SetRadio() {
  m_bIsRadio = TRUE;
  if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
    // The radio mark is drawn in the image column, so only that part of the row is repainted.
    CRect rectImage;
    GetImageRect(rectImage);
    m_pWndParent->InvalidateRect(&rectImage);
    m_pWndParent->UpdateWindow();
  }
}

// The order in the archive is the base button, the tear-off id, the palette fields where they are
// stored, and then the items. Loading has to read in the same order. The items are stored by the
// list itself but read one by one below, from the same count and objects, so that each can be
// checked before it joins the menu.
void CKitToolbarMenuButton::Serialize(CArchive& ar) {
  CKitToolbarButton::Serialize(ar);
  if (ar.IsLoading()) {
    // Loading replaces the menu, so a button that already has items does not end up with both
    // sets.
    DeleteSubItems();
    UINT uiTearOffBarID = 0;
    ar >> uiTearOffBarID;
    SetTearOff(uiTearOffBarID);
    if (PaletteFieldsStored(TRUE)) {
      int nRows = 1;
      ar >> m_bMenuPaletteMode;
      ar >> nRows;
      // A stored row count below 1 would divide the palette by zero.
      m_nPaletteRows = std::max(1, nRows);
    }
  } else {
    ar << m_uiTearOffBarID;
    if (PaletteFieldsStored(FALSE)) {
      ar << m_bMenuPaletteMode;
      ar << m_nPaletteRows;
    }
  }
  if (ar.IsStoring()) {
    m_listCommands.Serialize(ar);
    return;
  }
  // The menus being read (outermost first) and what was read that is no button. Damaged data
  // could nest menus without end: deeper than any real menu is refused. An archive may name an
  // object it read before again (an item named twice, a menu naming itself or a menu around it,
  // a button of the toolbar or an item of a menu read before): that object stays only where it
  // was read first, so that every button has one owner (also when the archive deletes a menu
  // whose reading failed).
  static std::vector<CObject*> s_loading;
  static std::vector<CObject*> s_notButtons;
  // Tested before this menu is pushed: 32 nested menus load, and the 33rd finds 32 entries and
  // throws. Nothing has been pushed at this level yet, so only the outer levels have to clean up.
  if (s_loading.size() >= (size_t)kMaxMenuDepth) AfxThrowArchiveException(CArchiveException::badSchema);
  // Reading an item can call Serialize again for a sub-menu, which is why the two vectors are
  // static and shared. Only the outermost call finds s_loading empty, and only it deletes the
  // objects that are not buttons.
  const bool bOutermost = s_loading.empty();
  s_loading.push_back(this);
  auto finish = [bOutermost] {
    s_loading.pop_back();
    if (!bOutermost) return;
    // Only buttons may stand in a menu: anything else read from damaged data goes, once the
    // archive can no longer name it.
    for (CObject* p : s_notButtons) delete p;
    s_notButtons.clear();
  };
  try {
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
      CObject* pObject = nullptr;
      // The count tells a new object from a repeated one. If it is 7 before and still 7 after the
      // read, the archive named an object it had already loaded, which is skipped; a new one
      // raises the count, and a sub-menu with items raises it by more than one.
      const DWORD nLoaded = ar.GetLoadedCount();
      ar >> pObject;
      if (pObject == nullptr || ar.GetLoadedCount() == nLoaded) continue;
      if (!pObject->IsKindOf(RUNTIME_CLASS(CKitToolbarButton)))
        s_notButtons.push_back(pObject);
      else
        m_listCommands.AddTail(pObject);
    }
  } catch (...) {
    // The stack has to be popped on failure too, or later loads would start with a false depth.
    // Items read so far stay in the list and go with this button.
    finish();
    throw;
  }
  finish();
}

// ---- Measuring and drawing --------------------------------------------------------------------
// As a drop-down or split button on a toolbar, and as a menu item inside a popup menu's item bar.

namespace {

CKitVisualManager* MenuButtonDrawLook() { return CKitVisualManager::GetInstance(); }

CSize MenuGlyphSize() {
  CSize size;
  GetMenuGlyphSize(size);
  // Glyphs are drawn at twice the size with large icons, so the room reserved for them doubles as
  // well.
  if (CKitToolBar::IsLargeIcons()) size = CSize(size.cx * 2, size.cy * 2);
  return size;
}

// The frame whose accelerators a menu item shows: the parent's top-level frame, else the
// application's main frame.
CFrameWnd* OwnerFrame(CWnd* pWndParent) {
  CFrameWnd* pFrame = nullptr;
  if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
    CKitPopupMenuBar* pBar = dynamic_cast<CKitPopupMenuBar*>(pWndParent);
    CKitPopupMenu* pPopup = pBar != nullptr ? pBar->GetParentPopup() : nullptr;
    // The popup is asked first and the parent window only if that gives no frame. The result can
    // still be null, so callers have to check it.
    if (pPopup != nullptr) pFrame = pPopup->GetTopLevelFrame();
    if (pFrame == nullptr) pFrame = pWndParent->GetTopLevelFrame();
  }
  if (pFrame == nullptr) pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return pFrame;
}

}  // namespace

void CKitToolbarMenuButton::GetImageRect(CRect& rectImage) const {
  rectImage = m_rect;
  // With m_rect.left 10, a margin of 2 and images 16 wide, the column runs from 12 to 30: the
  // margin is added once before the image and once after it.
  rectImage.left += MenuButtonDrawLook()->GetMenuImageMargin();
  rectImage.right = rectImage.left + CKitToolBar::MenuImageSize().cx + MenuButtonDrawLook()->GetMenuImageMargin();
}

void CKitToolbarMenuButton::GetTextHorzOffset(int& xOffset, int& cxTextOffset) {
  xOffset = CKitToolBar::MenuImageSize().cx / 2 + 3;
  CSize size;
  GetMenuGlyphSize(size);
  cxTextOffset = size.cx;
}

void CKitToolbarMenuButton::DrawCommandIcon(CDC* pDC, const CRect& rect, HICON hIcon) {
  if (pDC == nullptr || hIcon == nullptr) return;
  int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
  // An icon that fits keeps the system's small size and is centred, so a 16 by 16 icon in a 24 by
  // 24 area starts 4 pixels in. If either side is too short, the icon is drawn to the size of the
  // area.
  if (rect.Width() < cx || rect.Height() < cy) {
    cx = rect.Width();
    cy = rect.Height();
  }
  ::DrawIconEx(pDC->GetSafeHdc(), rect.left + (rect.Width() - cx) / 2, rect.top + (rect.Height() - cy) / 2, hIcon, cx,
               cy, 0, nullptr, DI_NORMAL);
}

// Starts from the base button's size and adds room for the arrow and the margins. In menu mode it
// also rewrites m_strText with the current shortcut, so measuring changes the button and has to
// come before drawing for the row to show it.
SIZE CKitToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  m_bHorz = bHorz;
  if (!IsVisible()) return CSize(0, 0);

  // The arrow's room.
  int nArrow = 0;
  if (m_bDrawDownArrow || m_bMenuMode) {
    if (m_bMenuMode) {
      // Stays zero without a device context, which leaves an arrow room of 0 once the margin of 2
      // and the 2 taken off below cancel out. With a height of 13 and a widest character of 20, a
      // horizontal row gets 20 + 2 - 2 = 20.
      TEXTMETRIC tm{};
      if (pDC != nullptr) {
        CFont* pOld = pDC->SelectObject(&KitGlobalData().fontRegular);
        pDC->GetTextMetrics(&tm);
        pDC->SelectObject(pOld);
      }
      const int nMargin = tm.tmHeight < 15 ? 2 : 5;
      nArrow = (bHorz ? tm.tmMaxCharWidth : tm.tmHeight) + nMargin;
    } else {
      const CSize sizeGlyph = MenuGlyphSize();
      nArrow = bHorz ? sizeGlyph.cx : sizeGlyph.cy;
    }
    nArrow -= 2;
  }

  // The shortcut the keyboard manager holds replaces the one the label brings.
  if (m_bMenuMode && g_pKeyboardManager != nullptr && !KitIsSystemCommand(m_nID) && m_nID != 0 &&
      m_nID != (UINT)-1) {
    // The old shortcut is cut off first, otherwise every measuring would append another one. If
    // neither frame knows a shortcut for the command, the label is left without any.
    const int nTab = m_strText.Find('\t');
    if (nTab >= 0) m_strText = m_strText.Left(nTab);
    CFrameWnd* pFrame = OwnerFrame(m_pWndParent);
    CString strAccel;
    BOOL bFound = pFrame != nullptr && CKitKeyboardManager::FindDefaultAccelerator(m_nID, strAccel, pFrame, TRUE);
    if (!bFound && pFrame != nullptr) {
      // The second try covers a frame whose active child frame has accelerators of its own.
      CFrameWnd* pActive = pFrame->GetActiveFrame();
      if (pActive != nullptr && pActive != pFrame)
        bFound = CKitKeyboardManager::FindDefaultAccelerator(m_nID, strAccel, pActive, FALSE);
    }
    if (bFound) m_strText += "\t" + strAccel;
  }

  CFont* pOldFont = nullptr;
  // A label item is drawn in bold by DrawMenuItem, so it is measured in bold; with the regular
  // font the text could come out wider than its room.
  if (m_nID == (UINT)-2 && pDC != nullptr) pOldFont = pDC->SelectObject(&KitGlobalData().fontBold);
  CSize size = CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);

  CKitPopupMenuBar* pParentMenu = GetParentMenuBar();
  if (pParentMenu != nullptr && m_bMenuMode) {
    // All rows of a popup take the bar's common row height. The extra width leaves room for the
    // arrow, the default width passed in and 6 pixels.
    size.cy = pParentMenu->GetRowHeight();
    size.cx += nArrow + sizeDefault.cx + 6;
    return size;
  }
  if (bHorz)
    size.cx += nArrow;
  else
    size.cy += nArrow;
  if (bHorz)
    size.cx += 2 * MenuButtonDrawLook()->GetMenuImageMargin();
  else
    size.cy += 2 * MenuButtonDrawLook()->GetMenuImageMargin();
  return size;
}

void CKitToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                   BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                   BOOL bGrayDisabledButtons) {
  if (pDC == nullptr) return;
  // Both hit rectangles are rebuilt on each draw and start out empty, so OnClick cannot match a
  // part that is no longer shown.
  m_rectArrow.SetRectEmpty();
  m_rectButton.SetRectEmpty();
  if (m_bMenuMode) {
    DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
    return;
  }
  CKitVisualManager* pLook = MenuButtonDrawLook();
  const UINT nStyleSaved = m_nStyle;
  // A palette button is drawn without its checked state. The style was saved just before and is
  // put back after the arrow, as m_nStyle is changed only for the base class and the look.
  if (m_bMenuPaletteMode) m_nStyle &= ~KIT_TBBS_CHECKED;
  FillInterior(pDC, rect, bHighlight || IsDroppedDown());

  const CSize sizeGlyph = MenuGlyphSize();
  CRect rectParent = rect;
  if (m_bExtraSize) {
    const CSize sizeExtra = pLook->GetButtonExtraBorder();
    rectParent.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
  }
  m_rectArrow = rectParent;
  CRect rectFace = rectParent;
  const int nMargin = pLook->GetMenuImageMargin();
  if (bHorz)
    rectFace.DeflateRect(nMargin, 0);
  else
    rectFace.DeflateRect(0, nMargin);

  if (m_bDrawDownArrow) {
    if (bHorz) {
      rectFace.right -= sizeGlyph.cx;
      // With the rectangle from 0 to 60, a margin of 2 and a glyph 9 wide, the face ends at 49 and
      // the arrow part covers 50 to 60. Without an arrow m_rectArrow stays the whole rectangle.
      m_rectArrow.left = rectFace.right + 1;
    } else {
      rectFace.bottom -= sizeGlyph.cy + 1;
      m_rectArrow.top = rectFace.bottom;
    }
  }

  const BOOL bSplit = m_nID != 0 && m_nID != (UINT)-1 && !m_bMenuOnly;
  const BOOL bFlat = pLook->m_bMenuFlatLook;
  UINT nStyleDraw = m_nStyle;
  // Picks how the face looks while the menu is open: flat looks show neither checked nor pressed,
  // a split button opened by its arrow keeps its face up, and otherwise an open menu makes the
  // button look pressed.
  if (bFlat) {
    nStyleDraw &= ~(KIT_TBBS_CHECKED | KIT_TBBS_PRESSED);
  } else if (bSplit && m_bClickedOnMenu) {
    nStyleDraw &= ~KIT_TBBS_PRESSED;
  } else if (m_pPopupMenu != nullptr) {
    nStyleDraw |= KIT_TBBS_PRESSED;
  }
  m_nStyle = nStyleDraw;
  // The background is already filled over the whole rectangle, so the base class must not fill its
  // smaller face again. It also gets FALSE for the border, since the borders are chosen below.
  m_bDisableFill = TRUE;
  CKitToolbarButton::OnDraw(pDC, rectFace, pImages, bHorz, bCustomizeMode, bHighlight, FALSE, bGrayDisabledButtons);
  m_bDisableFill = FALSE;

  // Taken while the drawing style is still in m_nStyle, so an open menu counts as pushed here even
  // if the button itself was not pressed.
  const BOOL bPushed = (m_nStyle & KIT_TBBS_PRESSED) != 0;
  CRect rectArrow = m_rectArrow;
  if (bPushed && !bFlat) rectArrow.OffsetRect(1, 1);
  if (bSplit && (bHighlight || bPushed || m_pPopupMenu != nullptr) && !m_bClickedOnMenu && m_bDrawDownArrow) {
    CRect rectSplit = rectArrow;
    if (bHorz)
      rectSplit.right = rectSplit.left + 2;
    else
      rectSplit.bottom = rectSplit.top + 2;
    pLook->OnDrawMenuButtonBorder(pDC, this, rectSplit, 0);
  }
  if (m_bDrawDownArrow) {
    const int nGlyph = (bHorz && !(m_bMenuOnly && !bHorz)) ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowRight;
    const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & KIT_TBBS_DISABLED) != 0;
    CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectArrow,
                                 bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
  }
  m_nStyle = nStyleSaved;

  if (!bCustomizeMode && bDrawBorder) {
    // A split button opened by its arrow gets two borders: state 2 around the face and state 1
    // around the arrow. In the other cases one border encloses the whole button.
    if ((bPushed || m_pPopupMenu != nullptr) && bSplit && m_bClickedOnMenu && !bFlat) {
      CRect rectFaceBorder = rectParent;
      rectFaceBorder.right = m_rectArrow.left + 1;
      pLook->OnDrawButtonBorder(pDC, this, rectFaceBorder, 2);
      pLook->OnDrawButtonBorder(pDC, this, m_rectArrow, 1);
    } else if (bPushed || m_pPopupMenu != nullptr) {
      pLook->OnDrawButtonBorder(pDC, this, rect, 1);
    } else if (bHighlight && !(m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_DISABLED | KIT_TBBS_INDETERMINATE))) {
      pLook->OnDrawButtonBorder(pDC, this, rect, 2);
    }
  }
}

// Draws one row of a popup menu in layers: highlight, image column, check mark, label and
// shortcut, then the sub-menu arrow. The order matters, because later steps depend on whether an
// image was drawn and paint over the highlight. With bContentOnly the row highlight is not
// painted, but the text still takes a highlighted colour. Font, text colour and background mode
// are put back at the end.
void CKitToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages,
                                         BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons,
                                         BOOL bContentOnly) {
  if (pDC == nullptr) return;
  CKitVisualManager* pLook = MenuButtonDrawLook();
  m_bHighlightedForLook = bHighlight;

  // A label item.
  if (m_nID == (UINT)-2) {
    const COLORREF clrText = pLook->OnDrawMenuLabel(pDC, rect);
    CFont* pOld = pDC->SelectObject(&KitGlobalData().fontBold);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = rect;
    rectText.DeflateRect(3, 0, 3, 2);
    pDC->DrawText(m_strText, &rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOld);
    return;
  }

  const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & KIT_TBBS_DISABLED) != 0;
  // The row whose sub-menu is open stays highlighted while the mouse is elsewhere, until the menu
  // is marked to be closed.
  if (m_pPopupMenu != nullptr && !m_bToBeClosed) bHighlight = TRUE;
  m_bHighlightedForLook = bHighlight;
  COLORREF clrText = pLook->GetMenuItemTextColor(this, bHighlight, bDisabled);
  const BOOL bWholeHighlight = pLook->IsHighlightWholeMenuItem();
  BOOL bColumnHighlight = !bWholeHighlight;
  if (bWholeHighlight && bHighlight && !bContentOnly) pLook->OnHighlightMenuItem(pDC, this, rect, clrText);
  const BOOL bChecked = (m_nStyle & KIT_TBBS_CHECKED) != 0;
  if (bChecked && !pLook->IsOwnerDrawMenuCheck()) bColumnHighlight = TRUE;

  CKitPopupMenuBar* pParentBar = GetParentMenuBar();
  CFont* pOldFont = nullptr;
  // The menu's default command is shown in bold. The font stays selected until the end, so the
  // width test for shortening the label measures the same font that is drawn.
  if (pParentBar != nullptr && m_nID != 0 && m_nID == pParentBar->GetDefaultMenuId() && !m_bMenuOnly)
    pOldFont = pDC->SelectObject(&KitGlobalData().fontBold);

  CRect rectImage;
  GetImageRect(rectImage);
  rectImage.top = rect.top;
  rectImage.bottom = rect.bottom;
  rectImage.left = rect.left + pLook->GetMenuImageMargin();
  rectImage.right = rectImage.left + CKitToolBar::MenuImageSize().cx + pLook->GetMenuImageMargin();
  CRect rectFrame = rectImage;
  if (bWholeHighlight)
    rectFrame = CRect(rect.left + 2, rect.top + 1, rectImage.right, rect.bottom - 2);
  else
    rectFrame.InflateRect(1, -1);

  // The image: the user image, then the standard one.
  BOOL bImageDrawn = FALSE;
  int iImage = GetImage();
  CKitToolBarImages* pStrip = pImages;
  // The image is looked for in four places: GetImage, then m_iImage, then the user image of the
  // command and last its standard image. An index belongs to one strip, so pStrip changes together
  // with iImage when the user image is taken.
  if (iImage < 0 && m_iImage >= 0) iImage = m_iImage;
  if (iImage < 0 && m_nID != 0 && m_nID != (UINT)-1 && !GetCommandManager()->IsMenuItemWithoutImage(m_nID)) {
    // A menu item shows its command's image whatever its own flags say: the user image first.
    const int iUser = GetCmdImage(m_nID, TRUE);
    if (iUser >= 0 && CKitToolBar::GetUserImages() != nullptr) {
      iImage = iUser;
      pStrip = CKitToolBar::GetUserImages();
    } else {
      iImage = GetCmdImage(m_nID, FALSE);
    }
  }
  if (m_nID == 17020 || m_nID == 17021) iImage = -1;
  // An index outside the strip, or a missing strip, counts as having no image, which lets the
  // frame hook or a glyph fill the column.
  if (iImage >= 0 && pStrip != nullptr && iImage < pStrip->GetCount()) {
    const CSize sizeImage = pStrip->GetImageSize();
    const int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
    const int y = rectImage.top + (rectImage.Height() - sizeImage.cy) / 2;
    CKitDrawState ds;
    if (pStrip->PrepareDrawImages(ds, CSize(0, 0), !bHighlight && pLook->m_bFadeInactiveImage)) {
      const BOOL bShadow = bHighlight && !bCustomizeMode && !(m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_DISABLED)) &&
                           pLook->m_bShadowHighlightedImage && !KitGlobalData().IsHighContrastMode();
      // The raised look of a highlighted item comes from two passes: for an image at 10, 10 the
      // shadow goes to 11, 11 and the image to 9, 9 on top of it.
      if (bShadow) {
        pStrip->DrawImage(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
        pStrip->DrawImage(pDC, x - 1, y - 1, iImage, FALSE, FALSE);
      } else {
        pStrip->DrawImage(pDC, x, y, iImage, FALSE,
                          bDisabled && !(m_nStyle & KIT_TBBS_PRESSED) && !bCustomizeMode && bGrayDisabledButtons,
                          FALSE, FALSE, !bHighlight && pLook->m_bFadeInactiveImage);
      }
      pStrip->EndDrawImages(ds);
      bImageDrawn = TRUE;
    }
  }
  // The frame gets its chance only when no strip image was drawn. Its answer counts as an image
  // from here on and so suppresses the check mark and the system glyph.
  if (!bImageDrawn && g_KitPopupMenuFrameHooks.pfnOnDrawMenuImage != nullptr) {
    CFrameWnd* pFrame = OwnerFrame(m_pWndParent);
    if (pFrame != nullptr) bImageDrawn = g_KitPopupMenuFrameHooks.pfnOnDrawMenuImage(pFrame, pDC, this, rectImage);
  }

  // The check mark or radio dot.
  if (bChecked) {
    if (bColumnHighlight) {
      UINT nStyleSaved = m_nStyle;
      pLook->OnDrawButtonBorder(pDC, this, rectFrame, 1);
      m_nStyle = nStyleSaved;
    }
    // An image takes the place of the mark; such a checked item shows its state through the frame
    // around the image, where the look uses one.
    if (!bImageDrawn) pLook->OnDrawMenuCheck(pDC, this, rectFrame, bHighlight, m_bIsRadio);
  } else if (bHighlight && bImageDrawn && bColumnHighlight && !bContentOnly) {
    pLook->OnDrawButtonBorder(pDC, this, rectFrame, 2);
  }

  // System commands without an image draw their glyph.
  BOOL bSystemGlyph = FALSE;
  if (!bImageDrawn) {
    int nGlyph = -1;
    switch (m_nID) {
      case 0xF020: nGlyph = CKitMenuGlyphs::IdMinimize; break;
      case 0xF030: nGlyph = CKitMenuGlyphs::IdMaximize; break;
      case 0xF060: nGlyph = CKitMenuGlyphs::IdClose; break;
      case 0xF120: nGlyph = CKitMenuGlyphs::IdRestore; break;
      default: break;
    }
    if (nGlyph >= 0) {
      CRect rectGlyph = rectImage;
      rectGlyph.DeflateRect(pLook->GetMenuImageMargin(), pLook->GetMenuImageMargin());
      CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectGlyph,
                                   bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
      bSystemGlyph = TRUE;
    }
  }

  CRect rectText = rect;
  // With rect.left 0, a margin of 2 and images 16 wide, the image column ends at 20. The text then
  // starts at 27 when the whole row is highlighted, or at 28 when the frame was widened by one.
  rectText.left = rectFrame.right + pLook->GetMenuImageMargin() + 5;

  // The row highlight of the looks that leave the image column alone.
  if (bHighlight && !bWholeHighlight) {
    if (bContentOnly) {
      clrText = pLook->GetHighlightedMenuItemTextColor(this);
    } else {
      CRect rectHighlight(rectFrame.left, rectFrame.top, rect.right - 1, rectFrame.bottom);
      // The highlight starts behind the image column when something is drawn there, so that it
      // does not cover it; an empty column is highlighted along with the text.
      if (bImageDrawn || bChecked || bSystemGlyph) rectHighlight.left = rectText.left - 1;
      pLook->OnHighlightMenuItem(pDC, this, rectHighlight, clrText);
    }
  }

  // The label and the shortcut.
  CString strLabel = m_strText, strShortcut;
  const int nTab = strLabel.Find('\t');
  // "Save\tCtrl+S" becomes the label "Save" and the shortcut "Ctrl+S", which are drawn separately.
  if (nTab >= 0) {
    strShortcut = strLabel.Mid(nTab + 1);
    strLabel = strLabel.Left(nTab);
  }
  if (!m_bWholeText) {
    const int nMax = rectText.Width();
    // Widths are taken without the mnemonic marks, which are not drawn as characters. The label
    // then loses characters from its end until it fits together with the dots, or until nothing
    // but the dots is left.
    if (pDC->GetTextExtent(StripMnemonics(strLabel)).cx > nMax) {
      while (!strLabel.IsEmpty() && pDC->GetTextExtent(StripMnemonics(strLabel) + "...").cx > nMax)
        strLabel = strLabel.Left(strLabel.GetLength() - 1);
      strLabel += "...";
    }
  }
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  // The light copy goes one pixel down and to the right and has to be drawn first, so that the
  // label lies on top of it.
  if (bDisabled && !bHighlight && pLook->IsEmbossDisabledImage()) {
    CRect rectShadow = rectText;
    rectShadow.OffsetRect(1, 1);
    pDC->SetTextColor(KitGlobalData().GetColor(COLOR_3DHILIGHT));
    pDC->DrawText(strLabel, &rectShadow, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrText);
  }
  pDC->DrawText(strLabel, &rectText, DT_SINGLELINE | DT_VCENTER);
  if (!strShortcut.IsEmpty()) {
    CSize sizeGlyph;
    GetMenuGlyphSize(sizeGlyph);
    CRect rectShortcut = rectText;
    // Room for the arrow is kept free on every row, so shortcuts line up whether or not their row
    // opens a sub-menu.
    rectShortcut.right -= sizeGlyph.cx + 3;
    pDC->DrawText(strShortcut, &rectShortcut, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }

  // The sub-menu arrow.
  if (m_nID == (UINT)-1 || m_bDrawDownArrow || m_bMenuOnly) {
    CFont* pOld = pDC->SelectObject(&KitGlobalData().fontMarlett);
    const BOOL bRTL = m_pWndParent != nullptr && (m_pWndParent->GetExStyle() & WS_EX_LAYOUTRTL);
    // In the Marlett font these characters are arrows: 6 points down, 3 left and 4 right.
    const char* pszArrow = m_bQuickCustomMode ? "6" : (bRTL ? "3" : "4");
    CRect rectArrow = rect;
    pDC->DrawText(pszArrow, &rectArrow, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    pDC->SelectObject(pOld);
    if (HasButton()) {
      CSize sizeArrow = pDC->GetTextExtent(pszArrow);
      // Remembered for OnClick, which returns FALSE for a click inside this part.
      m_rectButton = rect;
      m_rectButton.left = rect.right - sizeArrow.cx;
      pLook->OnDrawMenuSplitLine(pDC, this, m_rectButton, FALSE);
    }
  }
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}

int CKitToolbarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  const int nResult = CKitToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
  // The same test that gives a menu row its arrow in OnChangeParentWnd, so the customize list
  // marks the same buttons. The full width of the row is returned, whatever the base class
  // measured.
  if (m_nID == 0 || !m_listCommands.IsEmpty() || HasButton())
    MenuButtonDrawLook()->OnDrawMenuArrowOnCustomizeList(pDC, rect, bSelected);
  (void)nResult;
  return rect.Width();
}
