// CKitPopupMenuTearOff: a menu torn off as a floating toolbar.
#include "uilib/toolbars/menu/kitpopupmenutearoff.h"

#include <algorithm>

#include "platform/win/menu.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

// Gives up with FALSE before anything is created unless the parent button names a bar id, the menu
// has a top-level frame and the tear-off hook is set. After that it takes one of two ways: a bar
// the frame already has under that id is shown and moved, otherwise a new one is made, listed,
// offered to the hook and floated.
BOOL CKitPopupMenuTearOff::TearOff(CKitPopupMenu* pMenu, CPoint point) {
  CKitToolbarMenuButton* pParentBtn = pMenu->GetParentButton();
  if (pParentBtn == nullptr || pParentBtn->GetTearOffBarID() == 0) return FALSE;
  CFrameWnd* pFrame = pMenu->GetTopLevelFrame();
  // Tested here because the call further down uses pfnOnTearOffMenu without another check;
  // pfnGetControlBar is optional, and without it the menu is treated as having no bar yet.
  if (pFrame == nullptr || g_KitPopupMenuFrameHooks.pfnOnTearOffMenu == nullptr) return FALSE;
  const UINT uiID = pParentBtn->GetTearOffBarID();
  CKitControlBar* pBar = g_KitPopupMenuFrameHooks.pfnGetControlBar != nullptr
                             ? g_KitPopupMenuFrameHooks.pfnGetControlBar(pFrame, uiID)
                             : nullptr;
  if (pBar != nullptr) {
    // Shown again where the cursor is, with the floating frame it lives in.
    pBar->ShowControlBar(TRUE, FALSE, TRUE);
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->IsFloating()) {
      if (CKitMiniFrameWnd* pMini = pBar->GetParentMiniFrame(TRUE))
        pMini->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      // A docked bar keeps the window size it has just been measured with; a bar that floats
      // already has only its mini frame moved, so SWP_NOSIZE makes the two zeros meaningless.
      pBar->FloatControlBar(CRect(point, rectBar.Size()), KIT_DM_SHOW);
    }
    return TRUE;
  }
  pBar = pMenu->CreateTearOffBar(pFrame, uiID, CKitToolbarButton::StripMnemonics(pParentBtn->m_strText));
  if (pBar == nullptr) return FALSE;
  // The frame's list of torn-off bars owns the new bar: the frame deletes it when it goes, and
  // saves and restores it with the layout.
  CKitFrameDocking* pDocking = dynamic_cast<CKitFrameDocking*>(pFrame);
  // A frame that is not a CKitFrameDocking cannot list the bar, so bListed stays FALSE and the bar
  // is discarded below.
  const BOOL bListed = pDocking != nullptr && pDocking->AddTearOffToolbar(pBar);
  if (!bListed || !g_KitPopupMenuFrameHooks.pfnOnTearOffMenu(pFrame, pMenu, pBar)) {
    // The bar leaves the frame's list before it is destroyed, so the list never holds a pointer to
    // a deleted bar.
    if (bListed) pDocking->RemoveTearOffToolbar(pBar);
    pBar->DestroyWindow();
    delete pBar;
    return FALSE;
  }
  const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
  pBar->FloatControlBar(CRect(point, size), KIT_DM_SHOW);
  pBar->AdjustLayout();
  pFrame->RecalcLayout();
  CKitMiniFrameWnd* pMini = pBar->GetParentMiniFrame(TRUE);
  if (pMini == nullptr) return FALSE;
  return pMini->MoveTearOffFrame(pMenu);
}

CKitControlBar* CKitPopupMenuTearOff::MakeBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName, HMENU hMenuGiven,
                                              CKitToolbarMenuButton* pParentBtn) {
  if (hMenuGiven == nullptr && pParentBtn == nullptr) return nullptr;
  HMENU hMenu = hMenuGiven;
  BOOL bOwnMenu = FALSE;
  if (hMenu == nullptr || !::IsMenu(hMenu)) {
    hMenu = pParentBtn->CreateMenu();
    // Marks a menu made here, which must be destroyed on the way out; a menu passed in stays the
    // caller's.
    bOwnMenu = TRUE;
  }
  if (hMenu == nullptr) return nullptr;
  auto* pBar = new CKitToolBar;
  if (!pBar->Create(pWndMain,
                    WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE,
                    uiID)) {
    delete pBar;
    if (bOwnMenu) ::DestroyMenu(hMenu);
    return nullptr;
  }
  pBar->SetWindowText(lpszName);
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    const UINT uiCmd = ::GetMenuItemID(hMenu, i);
    char sz[1025] = {0};
    ::GetMenuStringA(hMenu, (UINT)i, sz, (int)sizeof(sz) - 1, MF_BYPOSITION);
    CString strText = sz;
    const UINT uiState = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION);
    // Sub-menus are tested before separators because GetMenuState puts a sub-menu's item count in
    // the high byte: with 8 items that gives 0x0800, the same bit as MF_SEPARATOR.
    if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
      // Parsed from the full text, before the part after the tab is cut off.
      const UINT uiTearOff = g_pTearOffMenuManager != nullptr ? CKitTearOffBarManager::ParseTearOffText(strText) : 0;
      const int nTab = strText.Find('\t');
      if (nTab >= 0) strText = strText.Left(nTab);
      CKitToolbarMenuButton button((UINT)-1, hSub, -1, strText);
      button.SetTearOff(uiTearOff);
      button.m_bText = TRUE;
      pBar->InsertButton(button);
    } else if (uiState & MF_SEPARATOR) {
      if (i != nCount - 1) pBar->InsertSeparator();
    } else if (!CKitToolbarButton::IsStandardCommand(uiCmd)) {
      CKitToolbarButton button(uiCmd, GetCmdImage(uiCmd, FALSE), strText);
      // Without an image the button would show nothing, so it shows its text.
      if (button.GetImage() < 0) button.m_bText = TRUE;
      pBar->InsertButton(button);
    }
  }
  pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  if (pParentBtn != nullptr && pParentBtn->IsMenuPaletteMode()) {
    const int nRows = std::max(1, pParentBtn->GetPaletteRows());
    // With 10 buttons, 3 rows and a column width of 24 this is 24 * (10 / 3 + 1) = 96, room for 4
    // columns, so the bar wraps as 4, 4 and 2.
    const int nWidth = pBar->GetColumnWidth() * (pBar->GetCount() / nRows + 1);
    pBar->WrapToolBar(nWidth);
    // Floating, the bar keeps the palette's rows.
    pBar->SetMRUWidth(nWidth);
  }
  // By now the buttons hold their own ids, texts and copies of the sub-menu items, so nothing on
  // the bar needs the handle.
  if (bOwnMenu) ::DestroyMenu(hMenu);
  return pBar;
}
