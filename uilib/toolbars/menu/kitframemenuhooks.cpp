#include "uilib/toolbars/menu/kitframemenuhooks.h"

#include <cstdlib>
#include <set>

#include "platform/app/doctempl.h"
#include "platform/app/winapp.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitcustomizebutton.h"
#include "uilib/toolbars/menu/kitcustomizemenubutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kStringResetToolbar = 16300;
constexpr UINT kStringAddOrRemoveButtons = 17018;
// The id of an item that stands for a button without a command of its own.
constexpr UINT kNoCommandItem = (UINT)-20;

// The command ids listed by the last "Add or Remove Buttons" list, and whether it listed any.
std::set<UINT> g_listedCommands;
BOOL g_bListedButtons = FALSE;

CKitMDIFrameWnd* MDIFrame(CFrameWnd* pFrame) { return dynamic_cast<CKitMDIFrameWnd*>(pFrame); }

BOOL IsHookSeparator(const CKitToolbarButton* p) { return p != nullptr && (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0; }

// The item that stands for a toolbar button in the list: its text (the command's tooltip text
// when empty, which the item finds itself), its id and its image.
CKitCustomizeMenuButton* NewItemFor(const CKitToolbarButton& button) {
  const UINT nID = button.m_nID == 0 || button.m_nID == (UINT)-1 ? kNoCommandItem : button.m_nID;
  return new CKitCustomizeMenuButton(nID, nullptr, button.GetImage(), button.m_strText, button.m_bUserButton);
}

// A palette menu button that lists its own command is reached through its palette.
BOOL IsPaletteOfItself(const CKitToolbarButton* pButton) {
  const auto* pMenuButton = dynamic_cast<const CKitToolbarMenuButton*>(pButton);
  if (pMenuButton == nullptr || !pMenuButton->IsMenuPaletteMode()) return FALSE;
  const CObList& commands = pMenuButton->GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos != nullptr;)
    if (static_cast<const CKitToolbarButton*>(commands.GetNext(pos))->m_nID == pButton->m_nID) return TRUE;
  return FALSE;
}

// ---- What a popup asks of its frame ----

BOOL ShowPopupMenu(CFrameWnd* pFrame, CKitPopupMenu* pMenu) {
  if (CKitMDIFrameWnd* pMDIFrame = MDIFrame(pFrame)) return pMDIFrame->ShowPopupMenu(pMenu);
  // A frame of the class library keeps no state of its own: the chain remembers its popup.
  CKitPopupMenu::SetActiveMenu(pMenu);
  return TRUE;
}

void OnClosePopupMenu(CFrameWnd* pFrame, CKitPopupMenu* pMenu) {
  if (CKitPopupMenu::GetActiveMenu() == pMenu) CKitPopupMenu::SetActiveMenu(nullptr);
  if (CKitMDIFrameWnd* pMDIFrame = MDIFrame(pFrame)) pMDIFrame->OnClosePopupMenu(pMenu);
}

BOOL OnDrawMenuImage(CFrameWnd* pFrame, CDC* pDC, const CKitToolbarButton* pButton, const CRect& rectImage) {
  CKitMDIFrameWnd* pMDIFrame = MDIFrame(pFrame);
  return pMDIFrame != nullptr && pMDIFrame->OnDrawMenuImage(pDC, pButton, rectImage);
}

BOOL OnTearOffMenu(CFrameWnd* pFrame, CKitPopupMenu* pMenu, CKitControlBar* pBar) {
  CKitMDIFrameWnd* pMDIFrame = MDIFrame(pFrame);
  return pMDIFrame != nullptr && pMDIFrame->OnTearOffMenu(pMenu, pBar);
}

CKitControlBar* GetControlBar(CFrameWnd* pFrame, UINT nID) {
  CKitMDIFrameWnd* pMDIFrame = MDIFrame(pFrame);
  return pMDIFrame != nullptr ? dynamic_cast<CKitControlBar*>(pMDIFrame->GetControlBar(nID)) : nullptr;
}

BOOL GetRecentFile(int j, CString& strDisplayName) {
  CWinApp* pApp = AfxGetApp();
  CRecentFileList* pList = pApp != nullptr ? pApp->m_pRecentFileList : nullptr;
  if (pList == nullptr || j >= pList->GetSize()) return FALSE;
  strDisplayName.Empty();
  if (!(*pList)[j].IsEmpty()) pList->GetDisplayName(strDisplayName, j, nullptr, 0, TRUE);
  return TRUE;
}

// ---- What the frame asks about popups ----

CKitControlBar* GetTopParentBar(CKitPopupMenu* pMenu, BOOL* pbPopupBar) {
  CKitPopupMenu* pTop = pMenu;
  while (CKitPopupMenu* pParent = pTop->GetParentPopupMenu()) pTop = pParent;
  CKitToolbarMenuButton* pButton = pTop->GetParentButton();
  CWnd* pBar = pButton != nullptr ? pButton->GetParentWnd() : nullptr;
  if (pbPopupBar != nullptr) *pbPopupBar = dynamic_cast<CKitPopupMenuBar*>(pBar) != nullptr;
  return dynamic_cast<CKitControlBar*>(pBar);
}

BOOL IsAddRemoveButtonsMenu(CKitPopupMenu* pMenu) {
  CKitPopupMenu* pParent = pMenu->GetParentPopupMenu();
  if (pParent == nullptr || pParent->GetParentButton() == nullptr) return FALSE;
  CString strAddRemove;
  strAddRemove.LoadString(kStringAddOrRemoveButtons);
  if (strAddRemove.IsEmpty() || pParent->GetParentButton()->m_strText.Find(strAddRemove) < 0) return FALSE;
  CKitPopupMenu* pOptions = pParent->GetParentPopupMenu();
  return pOptions != nullptr && pOptions->IsQuickCustomize();
}

// The toolbar a per-toolbar submenu stands for: the one its first item names by control id
// among the toolbars that keep a reset list, else the toolbar of the chevron that opened the
// options menu; for a floating toolbar's options menu, the toolbar its mini frame hosts.
CKitToolBar* FindCustomizedToolbar(CKitPopupMenu* pMenu, CKitPopupMenu* pOptions) {
  if (CKitToolbarMenuButton* pButton = pOptions->GetParentButton()) {
    if (!pButton->IsCustomizeButton()) return nullptr;
    if (CKitToolbarButton* pFirst = pMenu->GetMenuBar()->GetButton(0)) {
      const UINT nID = (UINT)std::strtoul(pFirst->m_strText, nullptr, 10);
      const CObList& toolbars = CKitToolBar::GetAllToolbars();
      for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = dynamic_cast<CKitToolBar*>(toolbars.GetNext(pos));
        if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr && (UINT)pToolBar->GetDlgCtrlID() == nID &&
            pToolBar->IsQuickCustomize())
          return pToolBar;
      }
    }
    return dynamic_cast<CKitToolBar*>(pButton->GetParentWnd());
  }
  auto* pMiniFrame = dynamic_cast<CKitMiniFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(pOptions->GetSafeHwnd())));
  return pMiniFrame != nullptr ? dynamic_cast<CKitToolBar*>(pMiniFrame->GetControlBar()) : nullptr;
}

int FillAddRemoveButtonsMenu(CKitPopupMenu* pMenu) {
  g_bListedButtons = FALSE;
  CKitPopupMenu* pParent = pMenu->GetParentPopupMenu();
  CKitPopupMenu* pOptions = pParent != nullptr ? pParent->GetParentPopupMenu() : nullptr;
  if (pOptions == nullptr) return -1;
  CKitToolBar* pToolBar = FindCustomizedToolbar(pMenu, pOptions);
  if (pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr) return -1;

  pMenu->RemoveAllItems();
  CKitCustomizeMenuButton::SetCustomizedToolbar(pToolBar);
  g_listedCommands.clear();
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  CKitToolbarButton* pCustomize = pToolBar->GetCustomizeButton();
  for (int i = 0; i < pToolBar->GetCount(); ++i) {
    CKitToolbarButton* pButton = pToolBar->GetButton(i);
    if (pButton == nullptr || IsHookSeparator(pButton) || pButton == pCustomize || pButton->IsCustomizeButton())
      continue;
    g_listedCommands.insert(pButton->m_nID);
    CKitCustomizeMenuButton* pItem = NewItemFor(*pButton);
    pItem->SetItemIndex((UINT)i);
    if (pItems->InsertButtonObject(pItem, -1) < 0) {
      delete pItem;
      continue;
    }
    g_bListedButtons = TRUE;
  }
  pMenu->SetQuickCustomizeType(FALSE);
  return (int)pToolBar->GetResourceID();
}

void EndAddRemoveButtonsMenu(CKitPopupMenu* pMenu) {
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  if (g_bListedButtons) pItems->InsertSeparator(-1);
  CString strReset;
  strReset.LoadString(kStringResetToolbar);
  auto* pReset = new CKitCustomizeMenuButton(kNoCommandItem, nullptr, -1, strReset);
  pReset->SetItemIndex(CKitCustomizeMenuButton::kResetItemIndex);
  if (pItems->InsertButtonObject(pReset, -1) < 0) delete pReset;
}

void FillCustomizePaneMenu(CKitPopupMenu* pMenu, UINT /*uiToolbarID*/) {
  CKitToolBar* pToolBar = CKitCustomizeMenuButton::GetCustomizedToolbar();
  if (pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr) return;
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  int i = 0;
  const CObList& resetList = pToolBar->GetOrigResetButtons();
  for (POSITION pos = resetList.GetHeadPosition(); pos != nullptr; ++i) {
    const auto* pButton = static_cast<const CKitToolbarButton*>(resetList.GetNext(pos));
    if (IsHookSeparator(pButton) || const_cast<CKitToolbarButton*>(pButton)->IsCustomizeButton() ||
        g_listedCommands.count(pButton->m_nID) != 0 || IsPaletteOfItself(pButton))
      continue;
    CKitCustomizeMenuButton* pItem = NewItemFor(*pButton);
    pItem->SetItemIndex((UINT)i, FALSE);
    if (pItems->InsertButtonObject(pItem, i) < 0 && pItems->InsertButtonObject(pItem, -1) < 0) delete pItem;
  }
}

BOOL HasCommandInRange(CKitPopupMenu* pMenu, UINT uiFirst, UINT uiLast) {
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  for (int i = 0; i < pItems->GetCount(); ++i) {
    const UINT nID = pItems->GetButton(i)->m_nID;
    if (nID >= uiFirst && nID <= uiLast) return TRUE;
  }
  return FALSE;
}

void AppendItem(CKitPopupMenu* pMenu, UINT nID, LPCSTR lpszText, BOOL bChecked) {
  CKitPopupMenuBar* pItems = pMenu->GetMenuBar();
  if (nID == 0) {
    pItems->InsertSeparator(-1);
    return;
  }
  auto* pItem = new CKitToolbarMenuButton(nID, nullptr, -1, lpszText);
  if (bChecked) pItem->m_nStyle |= KIT_TBBS_CHECKED;
  if (pItems->InsertButtonObject(pItem, -1) < 0) delete pItem;
}

BOOL IsShadowReady(CKitPopupMenu* pMenu) { return pMenu->IsShadowReady(); }

BOOL ShowMenu(CFrameWnd* pFrame, HMENU hMenu, CPoint ptScreen) {
  auto* pPopup = new CKitPopupMenu;
  // A failed creation deletes the popup; the menu stays the caller's.
  pPopup->SetAutoDestroy(FALSE);
  if (!pPopup->Create(pFrame, ptScreen.x, ptScreen.y, hMenu, FALSE, TRUE)) return FALSE;
  pPopup->SetAutoDestroy(TRUE);
  return TRUE;
}

// What a frame's key and mouse routing asks about the open popup while the frame has no menu
// bar: the answers come from the active popup of the chain.
class PopupMenuLink : public CKitFrameMenuLink {
 public:
  BOOL IsPopupOpen() override { return Active() != nullptr; }
  CWnd* GetPopupWnd() override { return Active(); }
  // The active popup and the menus it was opened from: the mouse over any of them is the
  // menus' own (another item of a parent menu is hovered or clicked while a submenu is open).
  int PopupHitTest(CPoint ptScreen) override {
    for (CKitPopupMenu* pMenu = Active(); pMenu != nullptr; pMenu = pMenu->GetParentPopupMenu()) {
      if (pMenu->GetSafeHwnd() == nullptr) continue;
      const int nHit = pMenu->HitTest(ptScreen);
      if (nHit != CKitPopupMenu::OUTSIDE) return nHit;
    }
    return CKitPopupMenu::OUTSIDE;
  }
  BOOL GetPopupParentButtonRect(CRect& rectScreen, BOOL& bOnPopupBar) override {
    CKitPopupMenu* pMenu = Active();
    CRect rect;
    CWnd* pArea = pMenu != nullptr ? pMenu->GetParentArea(rect) : nullptr;
    if (pArea == nullptr || pArea->GetSafeHwnd() == nullptr) return FALSE;
    pArea->ClientToScreen(&rect);
    rectScreen = rect;
    bOnPopupBar = dynamic_cast<CKitPopupMenuBar*>(pArea) != nullptr;
    return TRUE;
  }
  CWnd* GetPopupTopBar() override {
    CKitPopupMenu* pMenu = Active();
    BOOL bPopupBar = FALSE;
    CKitControlBar* pBar = pMenu != nullptr ? GetTopParentBar(pMenu, &bPopupBar) : nullptr;
    return pBar != nullptr && !bPopupBar && pBar->GetSafeHwnd() != nullptr ? pBar : nullptr;
  }
  BOOL IsPopupInCommand() override {
    CKitPopupMenu* pMenu = Active();
    return pMenu != nullptr && pMenu->IsInCommand();
  }
  void ClosePopup() override {
    if (CKitPopupMenu* pMenu = Active()) pMenu->SendMessage(WM_CLOSE);
  }

 private:
  static CKitPopupMenu* Active() {
    CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu();
    return pMenu != nullptr && pMenu->GetSafeHwnd() != nullptr ? pMenu : nullptr;
  }
};

PopupMenuLink g_popupMenuLink;

// Whether the main frame counts the control id among its user-defined toolbars.
BOOL IsUserToolbarId(UINT nID) {
  CKitMDIFrameWnd* pFrame = dynamic_cast<CKitMDIFrameWnd*>(AfxGetMainWnd());
  return pFrame != nullptr && pFrame->GetFrameImpl().IsUserToolbarId(nID);
}

const bool g_bInstalled = [] {
  CKitFrameMenuHooks::Install();
  return true;
}();

}  // namespace

void CKitFrameMenuHooks::Install() {
  (void)g_bInstalled;
  KitPopupMenuFrameHooks& popup = g_KitPopupMenuFrameHooks;
  popup.pfnShowPopupMenu = &ShowPopupMenu;
  popup.pfnOnClosePopupMenu = &OnClosePopupMenu;
  popup.pfnOnDrawMenuImage = &OnDrawMenuImage;
  popup.pfnOnTearOffMenu = &OnTearOffMenu;
  popup.pfnGetControlBar = &GetControlBar;
  popup.pfnGetRecentFile = &GetRecentFile;

  KitFramePopupHooks& frame = g_KitFramePopupHooks;
  frame.pfnSetActivePopup = [](CKitPopupMenu* pMenu) { CKitPopupMenu::SetActiveMenu(pMenu); };
  frame.pfnGetTopParentBar = &GetTopParentBar;
  frame.pfnIsAddRemoveButtonsMenu = &IsAddRemoveButtonsMenu;
  frame.pfnFillAddRemoveButtonsMenu = &FillAddRemoveButtonsMenu;
  frame.pfnEndAddRemoveButtonsMenu = &EndAddRemoveButtonsMenu;
  frame.pfnFillCustomizePaneMenu = &FillCustomizePaneMenu;
  frame.pfnHasCommandInRange = &HasCommandInRange;
  frame.pfnAppendItem = &AppendItem;
  frame.pfnIsShadowReady = &IsShadowReady;
  frame.pfnShowMenu = &ShowMenu;

  // The windows below the menus (dock bars, floating frames, docking panes, dialogs) ask
  // whether a popup menu of the library is open.
  g_KitDialogMenuServices.pfnGetActiveMenu = []() -> CWnd* { return CKitPopupMenu::GetActiveMenu(); };

  CKitCustomizeMenuButton::s_pfnIsUserToolbarId = &IsUserToolbarId;
  CKitFrameImpl::SetPopupMenuLink(&g_popupMenuLink);
}

CKitToolBar* CKitFrameMenuHooks::GetQuickCustomizeToolbar() { return CKitCustomizeMenuButton::GetCustomizedToolbar(); }

BOOL CKitFrameMenuHooks::IsListedCommand(UINT nID) { return g_listedCommands.count(nID) != 0; }
