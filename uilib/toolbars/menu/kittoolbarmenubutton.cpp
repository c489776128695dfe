#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

#include <algorithm>
#include <vector>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/win/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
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

constexpr UINT kMenuButtonBreakStyle = 0x20000000;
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
  if (nVersion <= 0x6051F) return FALSE;
  return !(bLoading && nVersion == 0x70000);
}

CString MenuButtonItemText(HMENU hMenu, int nPos) {
  char sz[1025] = {0};
  ::GetMenuStringA(hMenu, (UINT)nPos, sz, (int)sizeof(sz) - 1, MF_BYPOSITION);
  return CString(sz);
}

// What the toolbar asks of its menu buttons; set once the first menu button exists, since a bar
// without menu buttons never needs them.
void InstallToolbarMenuHooks() {
  KitToolbarMenuHooks& hooks = CKitToolBar::s_MenuHooks;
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
  if (m_pPopupMenu != nullptr) m_pPopupMenu->m_pParentBtn = nullptr;
  DeleteSubItems();
  if (g_pTearOffMenuManager != nullptr && m_uiTearOffBarID != 0)
    g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
}

void CKitToolbarMenuButton::DeleteSubItems() {
  while (!m_listCommands.IsEmpty()) delete m_listCommands.RemoveHead();
}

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
  m_nPaletteRows = std::max(1, nPaletteRows);
}

// ---- Menus ----------------------------------------------------------------------------------------

void CKitToolbarMenuButton::CreateFromMenu(HMENU hMenu) {
  DeleteSubItems();
  if (hMenu == nullptr || !::IsMenu(hMenu)) return;
  const UINT uiDefaultCmd = ::GetMenuDefaultItem(hMenu, FALSE, 0x1 /*GMDI_USEDISABLED*/);
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    auto* pItem = static_cast<CKitToolbarMenuButton*>(GetRuntimeClass()->CreateObject());
    if (pItem == nullptr) continue;
    pItem->m_nID = ::GetMenuItemID(hMenu, i);
    pItem->m_strText = MenuButtonItemText(hMenu, i);
    const UINT uiState = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION);
    if (pItem->m_nID == (UINT)-1) {
      if (g_pTearOffMenuManager != nullptr)
        pItem->SetTearOff(CKitTearOffBarManager::ParseTearOffText(pItem->m_strText));
      pItem->CreateFromMenu(::GetSubMenu(hMenu, i));
    } else if (uiState & MF_SEPARATOR) {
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
      if (hSub == nullptr) hSub = ::CreatePopupMenu();
      CString strText = pItem->m_strText;
      if (pMenuItem != nullptr && pMenuItem->m_uiTearOffBarID != 0 && g_pTearOffMenuManager != nullptr)
        CKitTearOffBarManager::BuildTearOffText(pMenuItem->m_uiTearOffBarID, strText);
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSub, strText);
      if (!bOk) ::DestroyMenu(hSub);
    } else {
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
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
  if (pPopup->GetMenuItemCount() > 0 && hMenu != nullptr) {
    ::DestroyMenu(hMenu);
    hMenu = nullptr;
  }

  // The point and the direction.
  CPoint point;
  CKitPopupMenu::DROP_DIRECTION dir = CKitPopupMenu::DROP_DIRECTION_BOTTOM;
  CKitPopupMenuBar* pParentMenuBar = dynamic_cast<CKitPopupMenuBar*>(pWnd);
  if (pParentMenuBar != nullptr) {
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
    if (m_bShowAtRightSide)
      point = CPoint(m_rect.right - 1, m_rect.top);
    else if (m_bRightAlignPopup)
      point = CPoint(m_rect.right - 1, m_rect.bottom - 1);
    else
      point = CPoint(m_rect.left, m_rect.bottom - 1);
    if (pWnd != nullptr) pWnd->ClientToScreen(&point);
  }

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

BOOL CKitToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  m_bClickedOnMenu = FALSE;
  const BOOL bRealCommand = m_nID != 0 && m_nID != (UINT)-1;
  if (m_bDrawDownArrow && !bDelay && !m_bMenuMode) {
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
    if (m_rectButton.PtInRect(ptCursor)) return FALSE;
  }
  if (bRealCommand && !m_bClickedOnMenu && !m_bDrawDownArrow && !m_bMenuOnly) return FALSE;

  if (m_pPopupMenu != nullptr) {
    CKitPopupMenu* pPopup = m_pPopupMenu;
    pPopup->m_bAutoDestroyParent = FALSE;
    m_pPopupMenu = nullptr;
    if (pPopup->GetSafeHwnd() != nullptr) pPopup->DestroyWindow();
  } else {
    CKitPopupMenuBar* pParentMenuBar = dynamic_cast<CKitPopupMenuBar*>(m_pWndParent);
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
      if (pMenuBar != nullptr && m_pPopupMenu != nullptr) pMenuBar->SetHotButton(pMenuBar->ButtonToIndex(this));
    }
  }
  if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
    CRect rect = m_rect;
    const int nShadow = MenuButtonLook()->m_nMenuShadowDepth;
    rect.InflateRect(nShadow, nShadow);
    m_pWndParent->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  return TRUE;
}

void CKitToolbarMenuButton::OnCancelMode() {
  if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
    if (m_pPopupMenu->IsInCommand()) return;
    CKitPopupMenuBar* pBar = m_pPopupMenu->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); ++i) pBar->GetButton(i)->OnCancelMode();
    m_pPopupMenu->SaveItemsToParentButton();
    m_pPopupMenu->m_bAutoDestroyParent = FALSE;
    m_pPopupMenu->CloseMenu(FALSE);
  }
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
    m_pPopupMenu->SendMessage(WM_CLOSE);
  }
  return TRUE;
}

void CKitToolbarMenuButton::OnAfterAltDrop() {
  CKitPopupMenuBar* pBar = GetParentMenuBar();
  if (pBar == nullptr) return;
  CKitPopupMenu* pPopup = pBar->GetParentPopup();
  while (pPopup != nullptr && pPopup->GetParentPopupMenu() != nullptr) pPopup = pPopup->GetParentPopupMenu();
  if (pPopup != nullptr) pPopup->SaveItemsToParentButton();
}

CRect CKitToolbarMenuButton::GetOpenMenuRect() {
  if (m_pPopupMenu == nullptr || m_pPopupMenu->GetSafeHwnd() == nullptr || m_pWndParent == nullptr) return CRect();
  CRect rect;
  m_pPopupMenu->GetWindowRect(&rect);
  m_pWndParent->ScreenToClient(&rect);
  return rect;
}

// ---- Copy, compare, archive -----------------------------------------------------------------

void CKitToolbarMenuButton::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitToolbarMenuButton*>(&s);
  if (pSrc == nullptr) return;
  m_bDefault = pSrc->m_bDefault;
  m_bMenuOnly = pSrc->m_bMenuOnly;
  m_bIsRadio = pSrc->m_bIsRadio;
  m_pWndMessage = pSrc->m_pWndMessage;
  m_bMenuPaletteMode = pSrc->m_bMenuPaletteMode;
  m_nPaletteRows = pSrc->m_nPaletteRows;
  m_bQuickCustomMode = pSrc->m_bQuickCustomMode;
  m_bShowAtRightSide = pSrc->m_bShowAtRightSide;
  SetTearOff(pSrc->m_uiTearOffBarID);
  DeleteSubItems();
  for (POSITION pos = pSrc->m_listCommands.GetHeadPosition(); pos != nullptr;) {
    auto* pSrcItem = static_cast<CKitToolbarButton*>(pSrc->m_listCommands.GetNext(pos));
    auto* pItem = static_cast<CKitToolbarButton*>(pSrcItem->GetRuntimeClass()->CreateObject());
    if (pItem == nullptr) continue;
    pItem->CopyFrom(*pSrcItem);
    m_listCommands.AddTail(pItem);
  }
}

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
    CRect rectImage;
    GetImageRect(rectImage);
    m_pWndParent->InvalidateRect(&rectImage);
    m_pWndParent->UpdateWindow();
  }
}

void CKitToolbarMenuButton::Serialize(CArchive& ar) {
  CKitToolbarButton::Serialize(ar);
  if (ar.IsLoading()) {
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
  if (s_loading.size() >= (size_t)kMaxMenuDepth) AfxThrowArchiveException(CArchiveException::badSchema);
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
      const DWORD nLoaded = ar.GetLoadedCount();
      ar >> pObject;
      if (pObject == nullptr || ar.GetLoadedCount() == nLoaded) continue;
      if (!pObject->IsKindOf(RUNTIME_CLASS(CKitToolbarButton)))
        s_notButtons.push_back(pObject);
      else
        m_listCommands.AddTail(pObject);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}
