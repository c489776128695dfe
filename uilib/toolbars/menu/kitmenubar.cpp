// CKitMenuBar: creation, the menus it shows, the maximised child's buttons, layout, the frame
// link, keys while a title is selected, focus, hot tracking with the show-all timer, the double
// click on a shortened menu's title, the drop directions of a floating bar and the menus' saved
// state.
#include "uilib/toolbars/menu/kitmenubar.h"

#include <algorithm>
#include <memory>

#include "platform/app/afxids.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kithelpcomboboxbutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/menu/kittoolbarsystemmenubutton.h"

IMPLEMENT_SERIAL(CKitMenuBar, CKitToolBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CKitMenuBar, CKitToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_SETTINGCHANGE()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// Covers both kinds of button a maximised child puts on the bar: the system-menu button at the
// front and the window buttons at the end.
BOOL IsSystemButton(const CKitToolbarButton* p) {
  return dynamic_cast<const CKitToolbarSystemMenuButton*>(p) != nullptr ||
         dynamic_cast<const CKitToolbarMenuButtonsButton*>(p) != nullptr;
}

}  // namespace

CKitMenuBar::CKitMenuBar() : m_pMenuButtonRTC(RUNTIME_CLASS(CKitToolbarMenuButton)) {
  m_bExclusiveRow = TRUE;
  CalcSysButtonSize();
}

CKitMenuBar::~CKitMenuBar() {
  // The menus belong to the frame and its document templates, which destroy them; the bar only
  // forgets what the hash keeps for its menu.
  if (m_bClearHashOnClose && m_hMenu != nullptr) g_menuHash.ForgetMenu(m_hMenu);
}

// ---- Creation ----

BOOL CKitMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // Set before the base class creates the window, because OnCreate runs during that creation and
  // reaches the frame through this pointer. A parent that is not a frame leaves it null, and the
  // frame-related steps are then skipped.
  m_pParentFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
  return CKitToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CKitMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  m_pParentFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
  return CKitToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CKitMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  SetWindowText("Menu Bar");
  m_dwStyle |= CBRS_HIDE_INPLACE;
  CalcSysButtonSize();
  // The frame hands the bar its menu from now on and keeps none in its non-client area.
  if (CKitFrameImpl* pImpl = GetFrameImpl()) pImpl->SetMenuBar(&m_link);
  return 0;
}

void CKitMenuBar::OnDestroy() {
  // Timer 1 is the show-all timer that SetHotButton starts.
  KillTimer(1);
  if (CKitFrameImpl* pImpl = GetFrameImpl()) pImpl->RemoveMenuBar(&m_link);
  // The maximised child's system menu is the child's: the button must not outlive the bar's window
  // pointing at it.
  m_hSysMenu = nullptr;
  CKitToolBar::OnDestroy();
}

void CKitMenuBar::OnSettingChange(UINT uFlags, LPCSTR lpszSection) {
  CKitToolBar::OnSettingChange(uFlags, lpszSection);
  CalcSysButtonSize();
  Invalidate();
  UpdateWindow();
}

// Null for a frame that is not a CKitMDIFrameWnd. OnCreate and OnDestroy then register and remove
// no link, so such a frame does not drive the bar through m_link.
CKitFrameImpl* CKitMenuBar::GetFrameImpl() const {
  if (auto* pMDI = dynamic_cast<CKitMDIFrameWnd*>(m_pParentFrame)) return &pMDI->GetFrameImpl();
  return nullptr;
}

CWnd* CKitMenuBar::GetActiveMDIChild(BOOL* pbMaximized) const {
  // The flag is cleared first so that a caller reads FALSE, not an unset value, when there is no
  // MDI frame or its window does not exist.
  if (pbMaximized != nullptr) *pbMaximized = FALSE;
  auto* pMDI = dynamic_cast<CMDIFrameWnd*>(m_pParentFrame);
  if (pMDI == nullptr || pMDI->GetSafeHwnd() == nullptr) return nullptr;
  return pMDI->MDIGetActive(pbMaximized);
}

// Starts from a square of the system's menu button width and lets DrawFrameControl shrink it to
// what a caption button really covers. Without a device context the square itself is used, and an
// empty result keeps the former size.
void CKitMenuBar::CalcSysButtonSize() {
  const int n = ::GetSystemMetrics(SM_CXMENUSIZE);
  CRect rect(0, 0, n, n);
  CDC dc;
  if (dc.CreateCompatibleDC(nullptr)) dc.DrawFrameControl(&rect, DFC_CAPTION, DFCS_ADJUSTRECT);
  if (rect.Width() > 0 && rect.Height() > 0) m_szSystemButton = rect.Size();
}

CFont& CKitMenuBar::GetMenuFont(BOOL bHorz) { return bHorz ? KitGlobalData().fontRegular : KitGlobalData().fontVert; }

// The flag is a static of CKitPopupMenu, so switching it here affects the popups of the whole
// process and not just those this bar opens.
void CKitMenuBar::SetShowAllCommands(BOOL bShowAllCommands) { CKitPopupMenu::s_bShowAllCommands = bShowAllCommands; }
BOOL CKitMenuBar::IsShowAllCommands() { return CKitPopupMenu::s_bShowAllCommands; }

// ---- The menus shown ----

CKitToolbarButton* CKitMenuBar::NewItemButton(HMENU hMenu, int iItem) const {
  char szText[256] = "";
  ::GetMenuStringA(hMenu, (UINT)iItem, szText, (int)sizeof(szText), MF_BYPOSITION);
  CString strText = szText;
  const UINT uiState = ::GetMenuState(hMenu, (UINT)iItem, MF_BYPOSITION);
  if (HMENU hSub = ::GetSubMenu(hMenu, iItem)) {
    UINT uiTearOff = 0;
    if (g_pTearOffMenuManager != nullptr) uiTearOff = CKitTearOffBarManager::ParseTearOffText(strText);
    auto* pTitle = DYNAMIC_DOWNCAST(CKitToolbarMenuButton,
                                    m_pMenuButtonRTC != nullptr ? m_pMenuButtonRTC->CreateObject() : nullptr);
    // Without a runtime class, or when it creates nothing, a plain menu button serves as the
    // title.
    if (pTitle == nullptr) pTitle = new CKitToolbarMenuButton;
    // A title has no command of its own. FindMenuItemText refuses id 0, so no menu item's text is
    // looked up for it.
    pTitle->m_nID = 0;
    pTitle->CreateFromMenu(hSub);
    pTitle->m_strText = strText;
    pTitle->m_bText = TRUE;
    pTitle->m_bImage = FALSE;
    if (uiTearOff != 0) pTitle->SetTearOff(uiTearOff);
    return pTitle;
  }
  // This test must come after the submenu branch. For an item with a submenu GetMenuState returns
  // the number of subitems in the high byte, so a submenu of eight items gives 0x0800 there, which
  // is the MF_SEPARATOR bit, and the title would turn into a separator.
  if (uiState & MF_SEPARATOR) {
    auto* pSep = new CKitToolbarButton;
    pSep->m_nStyle = KIT_TBBS_SEPARATOR;
    return pSep;
  }
  const UINT uiID = ::GetMenuItemID(hMenu, iItem);
  auto* pButton = new CKitToolbarButton(uiID, -1, strText);
  pButton->m_bText = TRUE;
  pButton->m_bImage = FALSE;
  return pButton;
}

void CKitMenuBar::BuildFromMenu(HMENU hMenu) {
  // Runs before the buttons are made, since NewItemButton reads the tear-off ids from the item
  // texts.
  if (g_pTearOffMenuManager != nullptr) g_pTearOffMenuManager->SetupTearOffMenus(hMenu);
  RemoveAllButtons();
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i)
    if (CKitToolbarButton* p = NewItemButton(hMenu, i)) InsertButtonObject(p);
  // The help box is no item of the menu, so each rebuild adds it again behind the titles unless a
  // button with its command is already there.
  if (m_uiHelpComboCmd != 0 && CommandToIndex(m_uiHelpComboCmd) < 0)
    InsertButtonObject(new CHelpComboBoxButton(m_uiHelpComboCmd, m_nHelpComboWidth, m_strHelpComboPrompt));
}

// Makes the bar show another menu. The buttons of the menu shown so far go into g_menuHash, and
// those of the new one come from there if it was shown before, which keeps the user's changes, or
// else from the menu itself. With bForceUpdate the stored buttons are ignored. A maximised child's
// buttons belong to no menu, so they leave the bar before the exchange and return after it.
void CKitMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefault, BOOL bForceUpdate) {
  if (GetSafeHwnd() != nullptr && GetFocus() == this && m_pParentFrame != nullptr) m_pParentFrame->SetFocus();

  if (hMenu != nullptr && hMenu == m_hMenu && !g_bKitToolbarCustomizeMode && !bForceUpdate) {
    // The same menu again: the buttons stay. A child that is still maximised keeps its window
    // buttons on the bar, so the bar takes them off and puts them back for the active child at once.
    if (m_bMaximizeMode) {
      // The mode has to go off first: SetMaximizeMode returns at once when the mode does not
      // change, so a direct call with TRUE would leave the former child's buttons in place.
      SetMaximizeMode(FALSE, nullptr, FALSE);
      BOOL bMax = FALSE;
      CWnd* pChild = GetActiveMDIChild(&bMax);
      SetMaximizeMode(bMax && pChild != nullptr, pChild, TRUE);
    }
    if (GetSafeHwnd() != nullptr) {
      InvalidateButton(0);
      InvalidateButton(GetCount() - 1);
      UpdateWindow();
    }
    return;
  }

  if (m_hMenu != nullptr && g_pTearOffMenuManager != nullptr) g_pTearOffMenuManager->ResetMenuIds(m_hMenu);
  // Remembered here because the next call clears the flag. The child's buttons must be gone before
  // StoreMenuContents, or they would be stored as part of the menu and come back with it later,
  // pointing at a child that may no longer exist.
  const BOOL bMaximize = m_bMaximizeMode;
  SetMaximizeMode(FALSE, nullptr, FALSE);
  // The old menu may have been destroyed in the meantime, so it is stored only while its handle is
  // still a menu.
  if (m_hMenu != nullptr && ::IsMenu(m_hMenu)) g_menuHash.StoreMenuContents(m_hMenu, this);
  // An invalid menu shows nothing: the bar stays as it is.
  if (hMenu == nullptr || !::IsMenu(hMenu)) {
    if (bMaximize) RestoreMaximizeMode(TRUE);
    return;
  }
  m_hMenu = hMenu;
  if (bDefault) m_hDefaultMenu = hMenu;

  if (!bForceUpdate && g_menuHash.RestoreMenuContents(hMenu, this)) {
    // Buttons taken from the hash have to be told which bar they now sit on.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
      static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnChangeParentWnd(this);
  } else {
    BuildFromMenu(hMenu);
  }

  if (bMaximize) {
    // The active child is asked again rather than taken from before, since a change of menu often
    // goes with a change of child. If the new one is not maximised, the bar stays without window
    // buttons.
    BOOL bMax = FALSE;
    CWnd* pChild = GetActiveMDIChild(&bMax);
    SetMaximizeMode(bMax && pChild != nullptr, pChild, FALSE);
  }
  if (GetSafeHwnd() != nullptr) {
    AdjustLayout();
    UpdateAccelKeys();
    Invalidate();
  }
  if (!m_bExclusiveRow && GetParentDockBar() != nullptr) ResetSize(TRUE);
}

// ---- The maximised child's buttons ----

CKitToolbarSystemMenuButton* CKitMenuBar::GetSystemMenuButton() const {
  // The system-menu button is looked for at index 0 only, where AddSystemButtons inserts it.
  if (!m_bMaximizeMode) return nullptr;
  return dynamic_cast<CKitToolbarSystemMenuButton*>(GetButton(0));
}

// Puts the child's system-menu button at the front and its window buttons at the end. FALSE means
// that the child has no usable system menu and nothing was inserted, so the caller must leave the
// maximised mode off.
BOOL CKitMenuBar::AddSystemButtons(CWnd* pChild) {
  HMENU hSysMenu = nullptr;
  const DWORD dwStyle = pChild->GetStyle();
  if (dwStyle & WS_SYSMENU) {
    CMenu* pMenu = pChild->GetSystemMenu(FALSE);
    if (pMenu != nullptr && ::IsMenu(pMenu->GetSafeHmenu())) hSysMenu = pMenu->GetSafeHmenu();
  }
  m_hSysMenu = hSysMenu;
  if (hSysMenu == nullptr) return FALSE;
  HICON hIcon = (HICON)pChild->SendMessage(WM_GETICON, ICON_SMALL);
  // A child without a small icon of its own shows the one of its window class. That may be null as
  // well, and the button then gets no icon.
  if (hIcon == nullptr) hIcon = (HICON)::GetClassLongPtrA(pChild->GetSafeHwnd(), GCLP_HICONSM);
  m_hSysIcon = hIcon;
  InsertButtonObject(new CKitToolbarSystemMenuButton(hSysMenu, hIcon), 0);

  // The window buttons go before the chevron, which stays last.
  int iAt = m_pCustomizeBtn != nullptr ? GetCount() - 1 : -1;
  int nAdded = 0;
  auto add = [&](UINT uiCmd, BOOL bDisabled) {
    auto* p = new CKitToolbarMenuButtonsButton(uiCmd);
    if (bDisabled) p->m_nStyle |= KIT_TBBS_DISABLED;
    InsertButtonObject(p, iAt);
    if (iAt >= 0) ++iAt;
    ++nAdded;
  };
  if (dwStyle & WS_MINIMIZEBOX) add(SC_MINIMIZE, FALSE);
  if (dwStyle & WS_MAXIMIZEBOX) add(SC_RESTORE, FALSE);
  const UINT uiClose = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
  // GetMenuState returns -1 when the system menu has no close item. That counts as disabled too,
  // so the close button is there but cannot be used.
  add(SC_CLOSE, uiClose == (UINT)-1 || (uiClose & (MF_GRAYED | MF_DISABLED)) != 0);
  // Counts the window buttons only, one to three of them, and not the system-menu button at the
  // front. SetMaximizeMode and AdjustLocations rely on this number to find them at the end of the
  // bar.
  m_nSystemButtonsNum = nAdded;
  return TRUE;
}

void CKitMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout) {
  // A call that does not change the mode does nothing, even for a different child. Whoever wants
  // to exchange one child's buttons for another's has to switch the mode off first.
  if (bMax == m_bMaximizeMode) return;
  if (!bMax) {
    m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
    if (m_hSysMenu != nullptr && dynamic_cast<CKitToolbarSystemMenuButton*>(GetButton(0)) != nullptr) RemoveButton(0);
    // The window buttons are the last ones, before the chevron.
    for (int n = 0; n < m_nSystemButtonsNum; ++n) {
      // Each removal shortens the bar, so the index is worked out afresh: the last button, or the
      // one before it when the chevron is there. The loop ends early at a button of another kind,
      // so that no title is removed if the count does not match the bar.
      int i = GetCount() - 1;
      if (m_pCustomizeBtn != nullptr) --i;
      if (dynamic_cast<CKitToolbarMenuButtonsButton*>(GetButton(i)) == nullptr) break;
      RemoveButton(i);
    }
    m_nSystemButtonsNum = 0;
    m_bMaximizeMode = FALSE;
  } else if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
    // The mode follows what was really added: a child without a system menu leaves it off, and a
    // later call with TRUE tries again.
    m_bMaximizeMode = AddSystemButtons(pWnd);
  }
  if (bRecalcLayout && GetSafeHwnd() != nullptr) {
    AdjustLayout();
    if (!m_bExclusiveRow && GetParentDockBar() != nullptr) ResetSize(TRUE);
    RecalcParentLayout();
    Invalidate();
  }
}

// Puts the child's buttons back after a step that took them off, finding the active child itself.
// It does nothing if the mode is already on or if no child is maximised any more, so callers may
// use it without checking the child.
void CKitMenuBar::RestoreMaximizeMode(BOOL bRecalcLayout) {
  if (m_bMaximizeMode) return;
  BOOL bMax = FALSE;
  CWnd* pChild = GetActiveMDIChild(&bMax);
  if (pChild == nullptr || !bMax) return;
  if (!AddSystemButtons(pChild)) return;
  m_bMaximizeMode = TRUE;
  if (bRecalcLayout && GetSafeHwnd() != nullptr) {
    AdjustLayout();
    RecalcParentLayout();
    Invalidate();
  }
}

void CKitMenuBar::RecalcParentLayout() {
  if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr) m_pParentFrame->RecalcLayout();
}

// TRUE means the click is dealt with here and the button sends no ordinary command. That holds for
// a disabled window button and for a missing child too; only buttons of other kinds return FALSE.
BOOL CKitMenuBar::OnSendCommand(const CKitToolbarButton* pButton) {
  auto* pWindowButton = dynamic_cast<const CKitToolbarMenuButtonsButton*>(pButton);
  if (pWindowButton == nullptr) return FALSE;
  if (pWindowButton->m_nStyle & KIT_TBBS_DISABLED) return TRUE;
  CWnd* pChild = GetActiveMDIChild();
  if (pChild == nullptr) {
    ::MessageBeep((UINT)-1);
    return TRUE;
  }
  // The child may be gone when this returns, since the command can be SC_CLOSE. Neither the child
  // nor the button is touched after it.
  pChild->SendMessage(WM_SYSCOMMAND, pWindowButton->GetSystemCommand());
  return TRUE;
}

// ---- Help combo box ----

void CKitMenuBar::EnableHelpCombobox(UINT uiID, LPCSTR lpszPrompt, int nComboBoxWidth) {
  // Only the settings are kept here. The box appears when BuildFromMenu next runs, so a menu
  // already on the bar has to be rebuilt to get it. A command id of 0 means no help box.
  m_uiHelpComboCmd = uiID;
  m_nHelpComboWidth = nComboBoxWidth;
  m_strHelpComboPrompt = lpszPrompt != nullptr ? lpszPrompt : "";
}

CHelpComboBoxButton* CKitMenuBar::GetHelpCombobox() const {
  if (m_uiHelpComboCmd == 0) return nullptr;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
    if (auto* p = dynamic_cast<CHelpComboBoxButton*>(static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos)))) return p;
  return nullptr;
}

// ---- Layout ----

int CKitMenuBar::GetRowHeight() const {
  // Takes the larger of the button height and the text height with 6 pixels added. With a menu
  // button height of 22 and a text height of 16 the first gives 20 and the second 22, so the row
  // is 22 high. It reads m_bHaveButtons, so CalcMaxButtonHeight has to have run for the present
  // buttons.
  int nHeight;
  if (m_bHaveButtons) {
    nHeight = GetButtonSize().cy;
  } else {
    const CSize sizeMenu = GetMenuButtonSize();
    nHeight = (sizeMenu.cy > 0 ? sizeMenu.cy : GetButtonSize().cy) - 2;
  }
  const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0;
  const int nText = (bHorz ? KitGlobalData().textHeightHorz : KitGlobalData().textHeightVert) + 6;
  return std::max(nHeight, nText);
}

int CKitMenuBar::GetColumnWidth() const {
  if (m_bHaveButtons) return GetButtonSize().cx;
  const CSize sizeMenu = GetMenuButtonSize();
  return (sizeMenu.cx > 0 ? sizeMenu.cx : GetButtonSize().cx) - 2;
}

int CKitMenuBar::CalcMaxButtonHeight() {
  m_bHaveButtons = FALSE;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    // The buttons of a maximised child are left out, or maximising a child would by itself switch
    // the bar from the menu sizes to the larger set for buttons with images.
    if (IsSystemButton(p)) continue;
    if (p->m_bImage && p->GetImage() >= 0) {
      m_bHaveButtons = TRUE;
      break;
    }
  }
  return GetRowHeight();
}

CSize CKitMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (m_Buttons.IsEmpty()) return GetButtonSize();
  return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

CSize CKitMenuBar::CalcLayout(DWORD dwMode, int nLength) {
  // The layout moves the buttons, so the hot index from before is dropped.
  m_Tracker.SetHotIndex(-1);
  // Called for its side effect: it sets m_bHaveButtons, which the row height and column width used
  // further on depend on.
  CalcMaxButtonHeight();
  if (IsFloating() || !m_bExclusiveRow) return CKitToolBar::CalcLayout(dwMode, nLength);

  // A docked bar spans its whole dock row.
  CRect rectRow;
  CKitDockBar* pDockBar = GetParentDockBar();
  if (pDockBar != nullptr && pDockBar->GetSafeHwnd() != nullptr) {
    pDockBar->GetClientRect(&rectRow);
  } else if (CWnd* pParent = GetParent()) {
    pParent->GetClientRect(&rectRow);
  } else {
    rectRow.SetRect(0, 0, 640, 480);
  }
  CRect rectInside(0, 0, 0, 0);
  // The bar lies upright when asked for explicitly or when the mode simply lacks LM_HORZ.
  const BOOL bVert = (dwMode & LM_VERTDOCK) != 0 || (dwMode & LM_HORZ) == 0;
  // The inside rectangle starts empty, so what the borders take away makes its sides negative.
  // That is why the code adds its width to the row's to get the space for buttons and subtracts
  // its sides from the buttons' size to get the bar's.
  CalcInsideRect(rectInside, !bVert);
  CSize size;
  if (bVert) {
    SizeToLength(0, FALSE);
    const CSize sizeBar = CalcSize(TRUE);
    size = CSize(sizeBar.cx - rectInside.Width(), rectRow.Height());
  } else {
    // With a row of 800 pixels and borders of 2 on each side the inside width is -4, so the titles
    // wrap at 795. The bar itself is still 800 wide, and its height is that of the wrapped rows
    // plus the borders above and below.
    const int nWidth = rectRow.Width() + rectInside.Width() - 1;
    WrapToolBar(std::max(nWidth, 0));
    const CSize sizeBar = CalcSize(FALSE);
    size = CSize(rectRow.Width(), sizeBar.cy - rectInside.Height());
  }
  UpdateAccelKeys();
  return size;
}

int CKitMenuBar::GetAvailableGrowLength() { return m_bExclusiveRow ? 65535 : CKitToolBar::GetAvailableGrowLength(); }

// Lets the base class place the titles and then puts the window buttons and the help box at the
// far edge. The help box is invisible meanwhile, so that it is not laid out like a title.
void CKitMenuBar::AdjustLocations() {
  CHelpComboBoxButton* pHelp = GetHelpCombobox();
  if (pHelp != nullptr) pHelp->SetVisible(FALSE);
  CKitToolBar::AdjustLocations();
  if (GetSafeHwnd() == nullptr) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  const BOOL bHorz = IsHorizontal();
  // The free edge moves inwards as buttons are placed. In a client area 800 wide with buttons of
  // 18, the last window button takes 782 to 800, the next 763 to 781 and the third 744 to 762. The
  // edge is then 743, and a help box of 150 covers 593 to 743.
  int nEdge = bHorz ? rectClient.right : rectClient.bottom;
  if (m_bMaximizeMode && m_nSystemButtonsNum > 0) {
    // The window buttons are placed from the inner bottom-right corner, the last one at the corner.
    int i = GetCount() - 1;
    if (m_pCustomizeBtn != nullptr) --i;
    for (int n = 0; n < m_nSystemButtonsNum && i >= 0; ++n, --i) {
      CKitToolbarButton* p = GetButton(i);
      if (dynamic_cast<CKitToolbarMenuButtonsButton*>(p) == nullptr) break;
      CRect rect;
      if (bHorz) {
        rect.SetRect(nEdge - m_szSystemButton.cx, rectClient.bottom - m_szSystemButton.cy, nEdge, rectClient.bottom);
        nEdge = rect.left - 1;
      } else {
        rect.SetRect(rectClient.right - m_szSystemButton.cx, nEdge - m_szSystemButton.cy, rectClient.right, nEdge);
        nEdge = rect.top - 1;
      }
      p->SetHidden(FALSE);
      p->SetRect(rect);
    }
  }
  if (pHelp != nullptr) {
    pHelp->SetVisible(TRUE);
    if (bHorz) {
      CRect rect = pHelp->Rect();
      const int nHeight = rect.Height() > 0 ? rect.Height() : GetRowHeight();
      rect.SetRect(nEdge - m_nHelpComboWidth, rectClient.top + 1, nEdge, rectClient.top + 1 + nHeight);
      pHelp->SetRect(rect);
    } else {
      // An upright bar has no room for the box; an empty rectangle keeps it from being drawn or
      // hit.
      pHelp->SetRect(CRect(0, 0, 0, 0));
    }
  }
}

BOOL CKitMenuBar::IsPureMenuButton(CKitToolbarButton* pButton) const {
  return m_bMenuMode || dynamic_cast<CKitToolbarMenuButton*>(pButton) != nullptr;
}

INT_PTR CKitMenuBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  // Menu titles show no tooltips; the window buttons and the help box keep theirs.
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p->Rect().PtInRect(point) && dynamic_cast<CKitToolbarMenuButton*>(p) != nullptr) return -1;
  }
  return CKitToolBar::OnToolHitTest(point, pTI);
}

BOOL CKitMenuBar::OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const {
  // Nor does the bar's own tooltip show one for them: an empty text shows nothing.
  if (dynamic_cast<CKitToolbarMenuButton*>(pButton) != nullptr) {
    strTTText.Empty();
    return TRUE;
  }
  return CKitToolBar::OnUserToolTip(pButton, strTTText);
}

BOOL CKitMenuBar::OnSetDefaultButtonText(CKitToolbarButton* pButton) {
  // The text comes from the menu shown at present. Commands that are not in it, and null buttons,
  // are left to the base class.
  if (pButton != nullptr && m_hMenu != nullptr && FindMenuItemText(m_hMenu, pButton->m_nID, pButton->m_strText))
    return TRUE;
  return CKitToolBar::OnSetDefaultButtonText(pButton);
}

// Searches the menu depth first and copies the text of the first item with the command. Ids 0 and
// -1 are refused at the start because GetMenuItemID returns them for separators and for items with
// a submenu.
BOOL CKitMenuBar::FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText) {
  if (hMenu == nullptr || nItemID == 0 || nItemID == (UINT)-1) return FALSE;
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
      if (FindMenuItemText(hSub, nItemID, strOutText)) return TRUE;
      continue;
    }
    if (::GetMenuItemID(hMenu, i) != nItemID) continue;
    char szText[256] = "";
    ::GetMenuStringA(hMenu, (UINT)i, szText, (int)sizeof(szText), MF_BYPOSITION);
    strOutText = szText;
    return TRUE;
  }
  return FALSE;
}

void CKitMenuBar::GetMenuTemplates(CPtrList& templates) const {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return;
  for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
    // Only templates of multiple-document type with a menu of their own count. The list holds
    // borrowed pointers: the application keeps the templates, and the caller must not delete them.
    auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
    if (pTemplate != nullptr && pTemplate->m_hMenuShared != nullptr) templates.AddTail(pTemplate);
  }
}

void CKitMenuBar::UpdateMDIChildrenMenus(CMultiDocTemplate* pTemplate) {
  if (pTemplate == nullptr) return;
  for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;) {
    CDocument* pDoc = pTemplate->GetNextDoc(pos);
    for (POSITION posView = pDoc->GetFirstViewPosition(); posView != nullptr;) {
      CView* pView = pDoc->GetNextView(posView);
      auto* pChild = pView != nullptr ? DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame()) : nullptr;
      if (pChild == nullptr) continue;
      // Every child frame has its own copy of the template's handles. After the template gets a
      // new menu the copies must follow before the old menu is destroyed, as RestoreOriginalState
      // does, or the frames would keep a dead handle. A frame with several views is simply set
      // more than once.
      pChild->m_hMenuShared = pTemplate->m_hMenuShared;
      pChild->m_hAccelTable = pTemplate->m_hAccelTable;
    }
  }
}

// ---- The frame link ----

CKitFrameMenuLink* CKitMenuBar::CFrameLink::Popups() const { return CKitFrameImpl::GetPopupMenuLink(); }

CWnd* CKitMenuBar::CFrameLink::GetMenuBarWnd() { return m_pBar->GetSafeHwnd() != nullptr ? m_pBar : nullptr; }

BOOL CKitMenuBar::CFrameLink::MenuBarTranslateChar(UINT nChar) { return m_pBar->TranslateChar(nChar); }

void CKitMenuBar::CFrameLink::MenuBarCreateFromMenu(HMENU hMenu, UINT nIDResource) {
  // The bar hears of the default menu before its buttons are made from it, the same order as in
  // RestoreOriginalState.
  m_pBar->OnDefaultMenuLoaded(hMenu);
  m_pBar->CreateFromMenu(hMenu, TRUE);
  m_pBar->SetDefaultMenuResId(nIDResource);
}

void CKitMenuBar::CFrameLink::MenuBarShowMenu(HMENU hMenu) {
  // A null menu stands for the default one, so the frame can ask for it without knowing the
  // handle.
  if (hMenu == nullptr) hMenu = m_pBar->m_hDefaultMenu;
  m_pBar->CreateFromMenu(hMenu, hMenu == m_pBar->m_hDefaultMenu);
}

void CKitMenuBar::CFrameLink::MenuBarSetMaximizeMode(BOOL bMax, CWnd* pChild) {
  if (bMax && m_pBar->m_bMaximizeMode && pChild != nullptr) {
    // Another child is maximised now: its buttons replace the old child's.
    CKitToolbarSystemMenuButton* pSys = m_pBar->GetSystemMenuButton();
    CMenu* pMenu = pChild->GetSystemMenu(FALSE);
    // Two children are told apart by their system menus. The old buttons come off without a
    // layout, since the call below adds the new ones and lays out the bar once; with the mode
    // still on that call would do nothing.
    if (pSys != nullptr && pMenu != nullptr && pSys->GetSysMenu() != pMenu->GetSafeHmenu())
      m_pBar->SetMaximizeMode(FALSE, nullptr, FALSE);
  }
  m_pBar->SetMaximizeMode(bMax, pChild);
}

void CKitMenuBar::CFrameLink::MenuBarDeactivate() { m_pBar->Deactivate(); }

// This and the following questions about popups are passed on to the link that
// CKitFrameMenuHooks::Install gives to CKitFrameImpl. It is fetched anew on each call, and while
// none is set the answers are those for no open popup.
BOOL CKitMenuBar::CFrameLink::IsPopupOpen() { return Popups() != nullptr && Popups()->IsPopupOpen(); }

CWnd* CKitMenuBar::CFrameLink::GetPopupWnd() { return Popups() != nullptr ? Popups()->GetPopupWnd() : nullptr; }

int CKitMenuBar::CFrameLink::PopupHitTest(CPoint ptScreen) {
  return Popups() != nullptr ? Popups()->PopupHitTest(ptScreen) : 4;
}

BOOL CKitMenuBar::CFrameLink::GetPopupParentButtonRect(CRect& rectScreen, BOOL& bOnPopupBar) {
  return Popups() != nullptr && Popups()->GetPopupParentButtonRect(rectScreen, bOnPopupBar);
}

CWnd* CKitMenuBar::CFrameLink::GetPopupTopBar() { return Popups() != nullptr ? Popups()->GetPopupTopBar() : nullptr; }

BOOL CKitMenuBar::CFrameLink::IsPopupInCommand() { return Popups() != nullptr && Popups()->IsPopupInCommand(); }

void CKitMenuBar::CFrameLink::ClosePopup() {
  if (Popups() != nullptr) Popups()->ClosePopup();
}

namespace {

constexpr UINT_PTR kShowAllTimer = 1;
constexpr UINT kShowAllDelay = 5000;

}  // namespace

BOOL CKitMenuBar::IsTitleIndex(int i) const {
  // Titles are what the arrow keys can stop at. Besides the maximised child's buttons, separators,
  // hidden or invisible buttons and the chevron are passed over, and an index without a button
  // gives FALSE.
  CKitToolbarButton* p = GetButton(i);
  if (p == nullptr || (p->m_nStyle & KIT_TBBS_SEPARATOR) || p->IsHidden() || !p->IsVisible()) return FALSE;
  // The maximised child's system-menu and window buttons are not titles.
  return dynamic_cast<CKitToolbarMenuButtonsButton*>(p) == nullptr &&
         dynamic_cast<CKitToolbarSystemMenuButton*>(p) == nullptr && p != m_pCustomizeBtn;
}

int CKitMenuBar::NextTitle(int iFrom, int nStep) const {
  const int nCount = GetCount();
  if (nCount == 0) return -1;
  // Walks round the bar from iFrom in steps of nStep. Adding nCount before the second remainder
  // keeps the index positive: from 0 with step -1 on a bar of five, -1 becomes 4. The last round
  // comes back to iFrom, so a sole title finds itself, and -1 means there is none.
  for (int n = 1; n <= nCount; ++n) {
    const int i = ((iFrom + nStep * n) % nCount + nCount) % nCount;
    if (IsTitleIndex(i)) return i;
  }
  return -1;
}

BOOL CKitMenuBar::PreTranslateMessage(MSG* pMsg) {
  // The keys are handled here only while a title is selected and no menu is open; with a menu
  // dropped down they go on to the base class.
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == GetSafeHwnd() && m_Tracker.HighlightedIndex() >= 0 &&
      GetDroppedDownMenu() == nullptr && !g_bKitToolbarCustomizeMode) {
    UINT nKey = (UINT)pMsg->wParam;
    if (nKey == VK_TAB) nKey = ::GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
    // On a mirrored bar the title with the next higher index lies to the left, so the arrows trade
    // places before they are turned into a step.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) && (nKey == VK_LEFT || nKey == VK_RIGHT))
      nKey = nKey == VK_LEFT ? VK_RIGHT : VK_LEFT;
    CKitToolbarButton* pSelected = GetButton(m_Tracker.HighlightedIndex());
    switch (nKey) {
      case VK_RETURN:
        // A button without a menu to drop, such as a plain command on the bar, runs its command
        // instead.
        if (!DropDownMenu(pSelected)) ProcessCommand(pSelected);
        return TRUE;
      case VK_DOWN: DropDownMenu(pSelected); return TRUE;
      case VK_ESCAPE:
        Deactivate();
        RestoreFocus();
        SetShowAllCommands(FALSE);
        return CKitToolBar::PreTranslateMessage(pMsg);
      case VK_LEFT:
      case VK_RIGHT: {
        const int iNew = NextTitle(m_Tracker.HighlightedIndex(), nKey == VK_LEFT ? -1 : +1);
        if (iNew >= 0 && iNew != m_Tracker.HighlightedIndex()) {
          const int iOld = m_Tracker.HighlightedIndex();
          m_Tracker.SetHighlightedIndex(iNew);
          m_Tracker.SetHotIndex(iNew);
          InvalidateButton(iOld);
          InvalidateButton(iNew);
          UpdateWindow();
        }
        return TRUE;
      }
      default:
        // Other keys are tried as the letter of a title; what matches none goes on to the base
        // class.
        if (TranslateChar(nKey)) return TRUE;
        break;
    }
  }
  return CKitToolBar::PreTranslateMessage(pMsg);
}

// Selects the title again after its menu has closed, so that the arrow keys go on from there. This
// applies only while the bar still has the focus, since PreTranslateMessage handles keys for the
// bar's own window alone.
void CKitMenuBar::KeepKeysAfterMenu(CKitToolbarButton* pTitle) {
  if (GetSafeHwnd() == nullptr || ::GetFocus() != GetSafeHwnd()) return;
  const int i = ButtonToIndex(pTitle);
  if (!IsTitleIndex(i)) return;
  const int iOld = m_Tracker.HighlightedIndex();
  m_Tracker.SetHighlightedIndex(i);
  m_Tracker.SetHotIndex(i);
  InvalidateButton(iOld);
  InvalidateButton(i);
  UpdateWindow();
}

void CKitMenuBar::OnSetFocus(CWnd* pOldWnd) {
  CKitToolBar::OnSetFocus(pOldWnd);
  // With a menu open its title is already in use, so neither the prompt nor the selection is
  // touched.
  if (GetDroppedDownMenu() != nullptr) return;
  // The status bar shows the idle prompt while the bar is active.
  if (CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent())
    pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  if (m_Tracker.HighlightedIndex() < 0) {
    // Index 0 is the system-menu button while a child is maximised, so the search starts at 1
    // then. If a separator or hidden button is there, the next title is taken, and a bar without
    // titles selects nothing.
    int iFirst = GetSystemMenuButton() != nullptr ? 1 : 0;
    if (!IsTitleIndex(iFirst)) iFirst = NextTitle(iFirst, +1);
    if (iFirst >= 0) {
      m_Tracker.SetHighlightedIndex(iFirst);
      m_Tracker.SetHotIndex(iFirst);
      InvalidateButton(iFirst);
      UpdateWindow();
    }
  }
}

int CKitMenuBar::SetHotButton(int iHot) {
  const int iOld = CKitToolBar::SetHotButton(iHot);
  if (GetSafeHwnd() == nullptr) return iOld;
  // Each change of the hot button starts the delay again, so the 5 seconds count from the last
  // change. Without an open menu the timer stays off and the show-all mode ends, so the next menu
  // opens shortened again.
  KillTimer(kShowAllTimer);
  if (GetDroppedDownMenu() != nullptr)
    SetTimer(kShowAllTimer, kShowAllDelay, nullptr);
  else
    SetShowAllCommands(FALSE);
  return iOld;
}

void CKitMenuBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kShowAllTimer) {
    CKitToolBar::OnTimer(nIDEvent);
    return;
  }
  // The timer is used once per start. SetHotButton sets it again if needed.
  KillTimer(kShowAllTimer);
  int iOpen = -1;
  auto* pOpen = dynamic_cast<CKitToolbarMenuButton*>(GetDroppedDownMenu(&iOpen));
  if (pOpen == nullptr || pOpen->GetPopupMenu() == nullptr) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // The menu expands only if the mouse still rests on the title it hangs from. A user who has
  // moved on into the menu does not have it change under the mouse.
  if (pOpen->Rect().PtInRect(pt) && !pOpen->GetPopupMenu()->GetMenuBar()->AreAllCommandsShown())
    pOpen->GetPopupMenu()->ShowAllCommands();
}

void CKitMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const int iHit = HitTest(point);
  auto* pTitle = dynamic_cast<CKitToolbarMenuButton*>(GetButton(iHit));
  // A double click on the system-menu button closes the child (the button's own handling).
  if (pTitle == nullptr || dynamic_cast<CKitToolbarSystemMenuButton*>(pTitle) != nullptr) {
    CKitToolBar::OnLButtonDblClk(nFlags, point);
    return;
  }
  // There is nothing to expand when all commands are shown anyway, when shortened menus are off,
  // when too little usage has been counted to shorten them, or while the toolbars are being
  // customised.
  if (IsShowAllCommands() || !CKitToolBar::s_bRecentlyUsedMenus || !g_CmdUsageCount.HasEnoughStatistics() ||
      g_bKitToolbarCustomizeMode) {
    CKitToolBar::OnLButtonDblClk(nFlags, point);
    return;
  }
  // The shortened menu opens again with all its commands.
  SetShowAllCommands(TRUE);
  // The open popup was made while the shortened mode was on, so it is closed and the title clicked
  // afresh. The flag is already set at this point, and the new popup is created under it.
  pTitle->OnCancelMode();
  if (!(pTitle->m_nStyle & KIT_TBBS_DISABLED)) {
    pTitle->OnClick(this, FALSE);
    SetHotButtonByPointer(pTitle);
  }
}

int CKitMenuBar::GetFloatPopupDirection(CKitToolbarMenuButton* pButton) {
  // Returns -1 unless the bar floats and its buttons take more than one row.
  if (pButton == nullptr || !IsFloating()) return -1;
  BOOL bWrapped = FALSE;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr && !bWrapped;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    // A wrap mark on the last button starts no further row and does not count.
    if (pos != nullptr && p->m_bWrap) bWrapped = TRUE;
  }
  if (!bWrapped) return -1;
  BOOL bFirstRow = TRUE;
  BOOL bRowStart = TRUE;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p == pButton) {
      // The order of the tests decides. For buttons A to E with the wrap after C, A gives 4, B 2,
      // C 3, D 4 and E 1. A button that is alone in its row and wraps is both first and last
      // there, and gets 3.
      if (p->m_bWrap) return 3;
      if (bRowStart) return 4;
      return bFirstRow ? 2 : 1;
    }
    bRowStart = FALSE;
    if (p->m_bWrap) {
      bFirstRow = FALSE;
      bRowStart = TRUE;
    }
  }
  return -1;
}

// ---- Saved state ----
// The menus in the registry under "ZADMenuBar" (one toolbar state per document template's menu
// with the menu's resource id as bar id, and the default menu with bar id 0), the rebuild of a
// menu whose state is missing, damaged or older than its resource, the reset to the resources and
// the reset of the titles' images.

namespace {

constexpr const char* kMenuBarSection = "ZADMenuBar";
// The class library's help hit-test message, sent to a frame whose default menu has no resource.
constexpr UINT kHelpHitTest = 0x0366;

HMENU LoadMenuResource(UINT uiResId) {
  // The caller owns the loaded menu and has to destroy it or hand it on. Id 0 and a missing
  // resource both give null.
  if (uiResId == 0) return nullptr;
  return ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiResId));
}

// The template whose document the MDI frame's active child shows.
CDocTemplate* ActiveTemplate(CFrameWnd* pFrame) {
  auto* pMDI = dynamic_cast<CMDIFrameWnd*>(pFrame);
  if (pMDI == nullptr || pMDI->GetSafeHwnd() == nullptr) return nullptr;
  CMDIChildWnd* pChild = pMDI->MDIGetActive();
  CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
  return pDoc != nullptr ? pDoc->GetDocTemplate() : nullptr;
}

}  // namespace

UINT CKitMenuBar::GetResetMenuMessage() {
  // Windows returns the same id for the same string, so a handler that registers this string gets
  // the same message. The static keeps the id after the first call.
  static const UINT msg = ::RegisterWindowMessageA("KITTOOLBAR_RESETMENU");
  return msg;
}

void CKitMenuBar::SendResetMenuMessage(UINT uiResId) {
  if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr)
    m_pParentFrame->SendMessage(GetResetMenuMessage(), uiResId);
}

// Gives the base class the buttons as the resource has them, for comparing with a saved state. The
// empty list goes in first, so that the items of the menu handled before do not remain when this
// one returns early: without a workspace, with resource updates switched off, or without a
// resource.
BOOL CKitMenuBar::BuildOriginalItems(UINT uiMenuResID) {
  CObList lstOrig;
  SetOriginalItems(lstOrig);  // empties the list
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr || !pWorkspace->IsResourceSmartUpdate()) return FALSE;
  HMENU hMenu = LoadMenuResource(uiMenuResID);
  if (hMenu == nullptr) return FALSE;
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i)
    if (CKitToolbarButton* p = NewItemButton(hMenu, i)) lstOrig.AddTail(p);
  ::DestroyMenu(hMenu);
  SetOriginalItems(lstOrig);
  return TRUE;
}

// Reads one menu's saved buttons into the bar and files them in g_menuHash. It returns null if the
// saved state was good, and hMenu if the buttons had to be rebuilt from that menu. The bar serves
// as a work area here: its own buttons are overwritten, and LoadState puts the shown menu back at
// the end.
HMENU CKitMenuBar::LoadMenuState(LPCSTR lpszPath, HMENU hMenu, UINT uiResId, UINT uiBarId, BOOL bDefault) {
  BuildOriginalItems(uiResId);
  // Both marks describe the load that follows, so what an earlier menu left in them is cleared
  // first.
  m_State.SetResourceChanged(FALSE);
  m_bStateDamaged = FALSE;
  // While this is set, RestoreOriginalState only notes the damage and returns. Otherwise one
  // unreadable state would reset all menus in the middle of the loop over them.
  m_bLoadingState = TRUE;
  const BOOL bLoaded = CKitToolBar::LoadState(lpszPath, -1, uiBarId);
  m_bLoadingState = FALSE;
  if (bLoaded && !m_bStateDamaged && !IsResourceChanged() && GetCount() > 0) {
    g_menuHash.StoreMenuContents(hMenu, this);
    return nullptr;
  }
  // Missing, damaged or older than the resource: the menu as its resource has it.
  if (bDefault && m_uiDefMenuResId == 0 && m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr)
    m_pParentFrame->SendMessage(kHelpHitTest);
  // With no current menu CreateFromMenu stores nothing on its way. Otherwise the damaged or
  // outdated buttons now on the bar would go into the hash as those of the menu shown before.
  m_hMenu = nullptr;
  CreateFromMenu(hMenu, bDefault, TRUE);
  // The frame gets its message while the bar holds the rebuilt buttons and before they are stored,
  // so changes its handler makes to the bar are stored with them.
  SendResetMenuMessage(uiResId);
  g_menuHash.StoreMenuContents(hMenu, this);
  return hMenu;
}

BOOL CKitMenuBar::LoadState(LPCSTR lpszProfileName, int /*nIndex*/, UINT /*uiID*/) {
  const CString strPath = BuildRegistryPath(kMenuBarSection, lpszProfileName);
  // The child's buttons come off before the states are read, and the flag is remembered for
  // putting them back at the end.
  const BOOL bMaximize = m_bMaximizeMode;
  SetMaximizeMode(FALSE, nullptr, FALSE);
  // The bar shows the same menu afterwards, whatever menus were rebuilt on the way.
  const HMENU hMenuShown = m_hMenu;
  if (m_bActualize) {
    CPtrList templates;
    GetMenuTemplates(templates);
    for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;) {
      auto* pTemplate = static_cast<CMultiDocTemplate*>(templates.GetNext(pos));
      // A template's state is kept under its resource id, and the default menu's under 0.
      // SaveState writes with the same ids, and the two must stay in step.
      LoadMenuState(strPath, pTemplate->m_hMenuShared, pTemplate->m_nIDResource, pTemplate->m_nIDResource, FALSE);
    }
  }
  if (m_hDefaultMenu != nullptr) LoadMenuState(strPath, m_hDefaultMenu, m_uiDefMenuResId, 0, TRUE);
  // A rebuild on the way sets m_hMenu to the menu being rebuilt, so the handle is put back before
  // its buttons are fetched from the hash.
  if (hMenuShown != nullptr) m_hMenu = hMenuShown;
  const BOOL bRestored = m_hMenu != nullptr && g_menuHash.RestoreMenuContents(m_hMenu, this);
  if (bRestored) {
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
      static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnChangeParentWnd(this);
    RecalcParentLayout();
    if (GetSafeHwnd() != nullptr) Invalidate();
  }
  if (bMaximize) RestoreMaximizeMode(!bRestored);
  if (GetSafeHwnd() != nullptr) AdjustLayout();
  UpdateAccelKeys();
  return TRUE;
}

BOOL CKitMenuBar::SaveMenuState(LPCSTR lpszPath, HMENU hMenu, UINT uiResId) {
  // The base class saves the buttons that are on the bar, so the menu's own are brought there
  // first. A menu the hash does not know has no buttons to write, and its saved state is left
  // untouched.
  if (hMenu == nullptr || !g_menuHash.RestoreMenuContents(hMenu, this)) return FALSE;
  BuildOriginalItems(uiResId);
  return CKitToolBar::SaveState(lpszPath, -1, uiResId);
}

BOOL CKitMenuBar::SaveState(LPCSTR lpszProfileName, int /*nIndex*/, UINT /*uiID*/) {
  const CString strPath = BuildRegistryPath(kMenuBarSection, lpszProfileName);
  const BOOL bMaximize = m_bMaximizeMode;
  SetMaximizeMode(FALSE, nullptr, FALSE);
  // What the user changed on the shown menu exists only on the bar so far. It must be stored
  // before the loop replaces the buttons, and after the child's buttons have come off.
  if (m_hMenu != nullptr) g_menuHash.StoreMenuContents(m_hMenu, this);
  if (m_bActualize) {
    CPtrList templates;
    GetMenuTemplates(templates);
    for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;) {
      auto* pTemplate = static_cast<CMultiDocTemplate*>(templates.GetNext(pos));
      SaveMenuState(strPath, pTemplate->m_hMenuShared, pTemplate->m_nIDResource);
    }
  }
  if (m_hDefaultMenu != nullptr) {
    // SaveMenuState would write under the resource id, but LoadState looks for the default menu
    // under bar id 0.
    if (g_menuHash.RestoreMenuContents(m_hDefaultMenu, this)) {
      BuildOriginalItems(m_uiDefMenuResId);
      CKitToolBar::SaveState(strPath, -1, 0);
    }
  }
  // The bar now holds the buttons of the menu saved last, so those of the shown one return.
  if (m_hMenu != nullptr) g_menuHash.RestoreMenuContents(m_hMenu, this);
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnChangeParentWnd(this);
  if (bMaximize) RestoreMaximizeMode(FALSE);
  if (GetParentDockBar() != nullptr) ResetSize(TRUE);
  RecalcParentLayout();
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

BOOL CKitMenuBar::RestoreOriginalState() {
  // A stored state that cannot be read asks for the resource's buttons while it loads: the
  // loading rebuilds that one menu itself.
  if (m_bLoadingState) {
    m_bStateDamaged = TRUE;
    return FALSE;
  }
  if (m_hMenu != nullptr) g_menuHash.StoreMenuContents(m_hMenu, this);
  // The rebuilds below can remove the chevron, so a copy is taken beforehand. It is put in at the
  // end if the bar has none by then; otherwise the smart pointer deletes it.
  std::unique_ptr<CKitToolbarButton> customize(m_pCustomizeBtn != nullptr ? CopyButton(*m_pCustomizeBtn) : nullptr);
  if (g_pTearOffMenuManager != nullptr) g_pTearOffMenuManager->ResetMenuIds();
  const BOOL bMaximize = m_bMaximizeMode;
  SetMaximizeMode(FALSE, nullptr, TRUE);

  HMENU hMenuToShow = nullptr;
  CDocTemplate* pActive = ActiveTemplate(m_pParentFrame);
  CPtrList templates;
  GetMenuTemplates(templates);
  for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;) {
    auto* pTemplate = static_cast<CMultiDocTemplate*>(templates.GetNext(pos));
    HMENU hNew = LoadMenuResource(pTemplate->m_nIDResource);
    // A template whose resource cannot be loaded keeps its present menu and buttons.
    if (hNew == nullptr) continue;
    const HMENU hOld = pTemplate->m_hMenuShared;
    // The new menu is built with force so that its buttons come from the resource. Then the
    // template and its child frames get the new handle, and only after that is the old menu
    // forgotten and destroyed, so that neither the hash nor a frame is left with a dead handle.
    CreateFromMenu(hNew, FALSE, TRUE);
    g_menuHash.StoreMenuContents(hNew, this);
    if (pTemplate == pActive) hMenuToShow = hNew;
    pTemplate->m_hMenuShared = hNew;
    UpdateMDIChildrenMenus(pTemplate);
    if (hOld != nullptr && hOld != hNew) {
      g_menuHash.ForgetMenu(hOld);
      ::DestroyMenu(hOld);
    }
  }
  if (m_uiDefMenuResId != 0) {
    if (HMENU hNew = LoadMenuResource(m_uiDefMenuResId)) {
      OnDefaultMenuLoaded(hNew);
      const HMENU hOld = m_hDefaultMenu;
      CreateFromMenu(hNew, TRUE, TRUE);
      g_menuHash.StoreMenuContents(hNew, this);
      // The active document's menu goes first; the default menu is shown only if no template
      // supplied one.
      if (hMenuToShow == nullptr) hMenuToShow = hNew;
      // The library frame and the base frame each keep the default menu's handle, and both must
      // change before the old menu is destroyed below.
      if (auto* pMDI = dynamic_cast<CKitMDIFrameWnd*>(m_pParentFrame)) pMDI->GetFrameImpl().m_hDefaultMenu = hNew;
      if (m_pParentFrame != nullptr) m_pParentFrame->m_hMenuDefault = hNew;
      if (hOld != nullptr && hOld != hNew) {
        g_menuHash.ForgetMenu(hOld);
        ::DestroyMenu(hOld);
      }
    }
  }
  if (hMenuToShow == nullptr) hMenuToShow = m_hMenu;
  if (hMenuToShow != nullptr && g_menuHash.RestoreMenuContents(hMenuToShow, this)) {
    m_hMenu = hMenuToShow;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
      static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnChangeParentWnd(this);
  }
  if (!bMaximize) {
    RecalcParentLayout();
    if (GetSafeHwnd() != nullptr) Invalidate();
  }
  if (auto* pMDI = dynamic_cast<CMDIFrameWnd*>(m_pParentFrame))
    if (pMDI->GetSafeHwnd() != nullptr) pMDI->OnUpdateFrameMenu(nullptr);
  if (bMaximize) RestoreMaximizeMode(TRUE);
  if (m_pMenuPage != nullptr) m_pMenuPage->SelectFrameMenu(pActive, FALSE);
  // The chevron goes to the end of the list, where AddSystemButtons and AdjustLocations expect it
  // when they count back from the last button.
  if (customize != nullptr && m_pCustomizeBtn == nullptr) {
    m_pCustomizeBtn = customize.release();
    m_Buttons.AddTail(m_pCustomizeBtn);
    m_pCustomizeBtn->OnChangeParentWnd(this);
  }
  if (GetSafeHwnd() != nullptr) AdjustLayout();
  if (GetParentDockBar() != nullptr) ResetSize(TRUE);
  return TRUE;
}

void CKitMenuBar::ResetAllImages() {
  if (m_hMenu != nullptr) g_menuHash.StoreMenuContents(m_hMenu, this);
  // Each menu is brought onto the bar, reset there by the base class and stored again. Menus the
  // hash does not know are passed over. The shown menu was stored beforehand and is fetched again
  // at the end, so it gets its images reset in the same way as the others.
  auto reset = [this](HMENU hMenu) {
    if (hMenu == nullptr || !g_menuHash.RestoreMenuContents(hMenu, this)) return;
    CKitToolBar::ResetAllImages();
    g_menuHash.StoreMenuContents(hMenu, this);
  };
  CPtrList templates;
  GetMenuTemplates(templates);
  for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;)
    reset(static_cast<CMultiDocTemplate*>(templates.GetNext(pos))->m_hMenuShared);
  reset(m_hDefaultMenu);
  if (m_hMenu != nullptr && g_menuHash.RestoreMenuContents(m_hMenu, this)) {
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
      static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnChangeParentWnd(this);
  }
  RecalcParentLayout();
}
