// CKitMenuBar: the menus in the registry under "ZADMenuBar" (one toolbar state per document
// template's menu with the menu's resource id as bar id, and the default menu with bar id 0), the
// rebuild of a menu whose state is missing, damaged or older than its resource, the reset to the
// resources and the reset of the titles' images.
#include <memory>

#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/win/menu.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

namespace {

// Loads, saves and resets several menus through a single bar: each menu in turn is brought into
// m_Buttons, worked on and parked in g_menuHash under its menu handle. LoadState, SaveState,
// RestoreOriginalState and ResetAllImages therefore end by bringing the menu to show back from the
// hash and telling its buttons their parent again. The first three take the maximised child's
// buttons off before and put them back afterwards, so these never enter a stored menu. A missing,
// damaged or outdated state is rebuilt from the menu, and the frame is told by a registered
// message.
constexpr const char* kMenuBarSection = "ZADMenuBar";
// The class library's help hit-test message, sent to a frame whose default menu has no resource.
constexpr UINT kHelpHitTest = 0x0366;

HMENU LoadMenuResource(UINT uiResId) {
  if (uiResId == 0) return nullptr;
  return ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiResId));
}

// The template whose document the MDI frame's active child shows.
CDocTemplate* ActiveTemplate(CFrameWnd* pFrame) {
  // Null for a frame that is no MDI frame, has no window, no active child, or a child without a
  // document; RestoreOriginalState then shows the default menu if that could be reloaded.
  auto* pMDI = dynamic_cast<CMDIFrameWnd*>(pFrame);
  if (pMDI == nullptr || pMDI->GetSafeHwnd() == nullptr) return nullptr;
  CMDIChildWnd* pChild = pMDI->MDIGetActive();
  CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
  return pDoc != nullptr ? pDoc->GetDocTemplate() : nullptr;
}

}  // namespace

UINT CKitMenuBar::GetResetMenuMessage() {
  static const UINT msg = ::RegisterWindowMessageA("KITTOOLBAR_RESETMENU");
  return msg;
}

void CKitMenuBar::SendResetMenuMessage(UINT uiResId) {
  if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr)
    m_pParentFrame->SendMessage(GetResetMenuMessage(), uiResId);
}

// Loads a private copy of the menu, makes buttons of its items and destroys the copy again. On
// FALSE the list stays empty, as it was emptied before the first test.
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

HMENU CKitMenuBar::LoadMenuState(LPCSTR lpszPath, HMENU hMenu, UINT uiResId, UINT uiBarId, BOOL bDefault) {
  BuildOriginalItems(uiResId);
  // Several menus pass through this one bar, so the flags of the menu before are cleared;
  // otherwise one damaged state would make the next menu be rebuilt too.
  m_bResourceWasChanged = FALSE;
  m_bStateDamaged = FALSE;
  // While this is set, RestoreOriginalState only notes the damage and returns, so a load that asks
  // for a reset does not reload all the menus from inside the loading of one.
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
  // Without a current menu CreateFromMenu has nothing to file away; otherwise the half-loaded
  // buttons would go into the hash under the old menu.
  m_hMenu = nullptr;
  CreateFromMenu(hMenu, bDefault, TRUE);
  SendResetMenuMessage(uiResId);
  g_menuHash.StoreMenuContents(hMenu, this);
  return hMenu;
}

BOOL CKitMenuBar::LoadState(LPCSTR lpszProfileName, int /*nIndex*/, UINT /*uiID*/) {
  const CString strPath = BuildRegistryPath(kMenuBarSection, lpszProfileName);
  const BOOL bMaximize = m_bMaximizeMode;
  SetMaximizeMode(FALSE, nullptr, FALSE);
  // The bar shows the same menu afterwards, whatever menus were rebuilt on the way.
  const HMENU hMenuShown = m_hMenu;
  if (m_bActualize) {
    CPtrList templates;
    GetMenuTemplates(templates);
    for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;) {
      auto* pTemplate = static_cast<CMultiDocTemplate*>(templates.GetNext(pos));
      LoadMenuState(strPath, pTemplate->m_hMenuShared, pTemplate->m_nIDResource, pTemplate->m_nIDResource, FALSE);
    }
  }
  if (m_hDefaultMenu != nullptr) LoadMenuState(strPath, m_hDefaultMenu, m_uiDefMenuResId, 0, TRUE);
  if (hMenuShown != nullptr) m_hMenu = hMenuShown;
  const BOOL bRestored = m_hMenu != nullptr && g_menuHash.RestoreMenuContents(m_hMenu, this);
  if (bRestored) {
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
      static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnChangeParentWnd(this);
    RecalcParentLayout();
    if (GetSafeHwnd() != nullptr) Invalidate();
  }
  // A restored menu has already had its layout recalculated above, so the window buttons ask for
  // it only when nothing was restored.
  if (bMaximize) RestoreMaximizeMode(!bRestored);
  if (GetSafeHwnd() != nullptr) AdjustLayout();
  UpdateAccelKeys();
  return TRUE;
}

BOOL CKitMenuBar::SaveMenuState(LPCSTR lpszPath, HMENU hMenu, UINT uiResId) {
  // The base class saves what is in the bar, so the menu is first brought back from the hash; for
  // a menu the hash does not hold, nothing is written.
  if (hMenu == nullptr || !g_menuHash.RestoreMenuContents(hMenu, this)) return FALSE;
  BuildOriginalItems(uiResId);
  return CKitToolBar::SaveState(lpszPath, -1, uiResId);
}

BOOL CKitMenuBar::SaveState(LPCSTR lpszProfileName, int /*nIndex*/, UINT /*uiID*/) {
  const CString strPath = BuildRegistryPath(kMenuBarSection, lpszProfileName);
  const BOOL bMaximize = m_bMaximizeMode;
  SetMaximizeMode(FALSE, nullptr, FALSE);
  // The bar serves as workspace from here on, so the shown menu's present buttons are parked
  // first, or changes since the last switch would be lost.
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
    if (g_menuHash.RestoreMenuContents(m_hDefaultMenu, this)) {
      BuildOriginalItems(m_uiDefMenuResId);
      // The default menu cannot go through SaveMenuState, which uses the resource id as bar id: a
      // template with resource 129 is saved under 129, a default menu with resource 128 under 0.
      CKitToolBar::SaveState(strPath, -1, 0);
    }
  }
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
  // The customise button is copied before the rebuild, which may drop it; the copy goes back at
  // the end only if the bar has none by then, and the unique_ptr frees it otherwise.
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
    // A resource that does not load leaves this template with its old menu and buttons.
    if (hNew == nullptr) continue;
    const HMENU hOld = pTemplate->m_hMenuShared;
    CreateFromMenu(hNew, FALSE, TRUE);
    g_menuHash.StoreMenuContents(hNew, this);
    if (pTemplate == pActive) hMenuToShow = hNew;
    // The template and its child frames must hold the new handle before the old menu is destroyed,
    // or a window would keep a dead menu.
    pTemplate->m_hMenuShared = hNew;
    UpdateMDIChildrenMenus(pTemplate);
    if (hOld != nullptr && hOld != hNew) {
      // The hash is keyed by handle, so the entry goes with the menu; Windows may give the same
      // handle value to a later menu.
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
      if (hMenuToShow == nullptr) hMenuToShow = hNew;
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
  // Resets one menu in the bar and files it again; a null menu or one the hash does not hold is
  // left as it is.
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
