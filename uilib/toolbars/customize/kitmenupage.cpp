// CKitMenuPage: choosing, editing and resetting the frame's menus and the context menus, and the
// menu animation and shadow options.
#include "uilib/toolbars/customize/kitmenupage.h"

#include "platform/app/app.h"
#include "platform/app/ddx.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/menuhash.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// Edits menus in place: the chosen frame menu is shown in the live menu bar, a chosen context menu
// in a floating popup, and the edited items are stored in g_menuHash under the menu's handle.
// m_hmenuSelected is the key for what the bar shows now, while m_hmenuCurr is the menu the bar
// gets back when the page is destroyed. A switch therefore stores the bar under the old handle
// first, then rebuilds it and moves m_hmenuSelected along. A reset loads a fresh menu from
// resources, hands its handle to the holders of the old one and destroys the old one last. The
// animation and shadow options are copied from CKitToolBar's statics on construction and written
// back on destruction.
CPoint CKitMenuPage::s_ptContextMenuPos(100, 100);

namespace {

constexpr UINT kMenuPageDialog = 16138;
constexpr int kIdMenuList = 16621;
constexpr int kIdContextMenuList = 16622;
constexpr int kIdResetContextMenu = 16623;
constexpr int kIdResetMenu = 16624;
constexpr int kIdAnimation = 16625;
constexpr int kIdShadows = 16626;
constexpr int kIdMenuIcon = 16507;
constexpr int kIdMenuDescription = 16506;
constexpr int kIdContextLabel = 16508;
constexpr int kIdContextHint = 16519;
constexpr int kIdContextGroup = 16520;
constexpr int kIdAnimationLabel = 16543;
constexpr UINT kStrCantCustomize = 16007;
constexpr UINT kStrDefaultMenu = 16106;
constexpr UINT kStrDefaultMenuDescr = 16107;
constexpr UINT kStrSeparatorLine = 16108;
constexpr UINT kStrResetMenu = 16113;

// The context popup the page edits: a floating window captioned with the context menu's name,
// which tells the page when it goes, while its menu bar can still be saved. The menu handle stays
// the context-menu manager's.
class CContextMenuPopup : public CKitPopupMenu {
 public:
  CContextMenuPopup(CKitMenuPage* pPage, LPCSTR lpszCaption) : m_pPage(pPage) {
    SetAutoDestroy(FALSE);
    m_strCaption = lpszCaption;
  }

 protected:
  // The page is told before the base class handles WM_DESTROY, and m_pPage is cleared before the
  // call, so one popup reports its closing at most once.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY && m_pPage != nullptr) {
      CKitMenuPage* pPage = m_pPage;
      m_pPage = nullptr;
      pPage->OnContextPopupClosed();
    }
    return CKitPopupMenu::WindowProc(message, wParam, lParam);
  }

 private:
  CKitMenuPage* m_pPage;
};

// The library menu bar attached to a live window, first in the list of toolbars.
CKitMenuBar* FindMenuBar() {
  const CObList& bars = CKitToolBar::GetAllToolbars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = dynamic_cast<CKitMenuBar*>(static_cast<CObject*>(bars.GetNext(pos)));
    // A bar without a window has a null handle, which is not in the permanent map, so it is passed
    // over and the search goes on.
    if (pBar != nullptr && CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != nullptr) return pBar;
  }
  return nullptr;
}

// An ID of 0 gives the same null result as a failed load. Each successful call makes a new menu
// handle, which the caller has to hand on or destroy.
HMENU LoadMenuFromResources(UINT uiResId) {
  return uiResId != 0 ? ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiResId)) : nullptr;
}

}  // namespace

CKitMenuPage::CKitMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(kMenuPageDialog), m_bAutoSet(bAutoSet), m_pParentFrame(pParentFrame) {
  m_iMenuAnimationType = CKitToolBar::s_nMenuAnimation;
  m_bMenuShadows = CKitToolBar::s_bMenuShadows;
}

void CKitMenuPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, kIdMenuDescription, m_strMenuDescr);
  DDX_CBString(pDX, kIdContextMenuList, m_strContextMenuName);
  DDX_CBString(pDX, kIdMenuList, m_strMenuName);
  // The animation travels as a combo index. Every index but the last is used as the animation type
  // itself; the last one is translated to and from the system default by OnInitDialog and
  // OnDestroyPage.
  DDX_CBIndex(pDX, kIdAnimation, m_iMenuAnimationType);
  DDX_Check(pDX, kIdShadows, m_bMenuShadows);
}

BOOL CKitMenuPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  auto* pMenus = static_cast<CComboBox*>(GetDlgItem(kIdMenuList));
  auto* pContextMenus = static_cast<CComboBox*>(GetDlgItem(kIdContextMenuList));
  auto* pAnimation = static_cast<CComboBox*>(GetDlgItem(kIdAnimation));

  // The system default is the combo's last entry.
  m_nAnimationEntries = pAnimation != nullptr ? pAnimation->GetCount() : 0;
  // The base OnInitDialog has already put the untranslated constant into the controls, so the
  // index is worked out and exchanged again. With 5 entries the member becomes 4, and
  // OnDestroyPage turns 4 back into the constant.
  if (m_iMenuAnimationType == CKitPopupMenu::SYSTEM_DEFAULT_ANIMATION && pAnimation != nullptr) {
    m_iMenuAnimationType = m_nAnimationEntries - 1;
    UpdateData(FALSE);
  }

  m_pMenuBar = FindMenuBar();
  if (m_pMenuBar != nullptr && pMenus != nullptr) {
    m_pMenuBar->SetMenuPage(this);
    m_hmenuCurr = m_pMenuBar->GetHMenu();
    m_pMenuBar->SetHotButton(-1);
    // Keeps the bar as it was when the page opened, before the list starts to swap other menus
    // into it.
    if (m_hmenuCurr != nullptr) g_menuHash.StoreMenuContents(m_hmenuCurr, m_pMenuBar);

    int iCurrMenu = -1;
    CWinApp* pApp = AfxGetApp();
    // Without m_bAutoSet the templates are not listed and the list holds only the default menu.
    if (m_bAutoSet && pApp != nullptr && pApp->m_pDocManager != nullptr) {
      for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
        auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pApp->GetNextDocTemplate(pos));
        if (pTemplate == nullptr || pTemplate->m_hMenuShared == nullptr) continue;
        // Templates sharing a resource share one entry.
        BOOL bListed = FALSE;
        for (int i = 0; i < pMenus->GetCount() && !bListed; ++i) {
          auto* pListed = reinterpret_cast<CMultiDocTemplate*>(pMenus->GetItemData(i));
          bListed = pListed != nullptr && pListed->m_nIDResource == pTemplate->m_nIDResource;
        }
        if (bListed) continue;
        CString strName;
        pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
        const int iIndex = pMenus->AddString(strName);
        // The template pointer is the item data, and 0 marks the default menu. The selection and
        // reset methods tell the two kinds of entry apart by this value alone.
        pMenus->SetItemData(iIndex, (DWORD_PTR)pTemplate);
        if (pTemplate->m_hMenuShared == m_hmenuCurr) iCurrMenu = iIndex;
      }
    }
    CString strDefault;
    strDefault.LoadString(kStrDefaultMenu);
    const int iDefault = pMenus->AddString(strDefault);
    pMenus->SetItemData(iDefault, 0);
    // No listed template owns the menu in the bar, so it is taken to be the default one.
    // OnResetMenu needs the flag to know that m_hmenuCurr must follow when the default menu is
    // reloaded.
    if (iCurrMenu < 0) {
      m_bIsDefaultMDIMenu = TRUE;
      iCurrMenu = iDefault;
    }
    // Must be set before OnSelchangeMenuList runs, because that stores the bar's present items
    // under this handle before it rebuilds the bar.
    m_hmenuSelected = m_hmenuCurr;
    pMenus->SetCurSel(iCurrMenu);
    // UpdateData(FALSE) selects the combo entry by this string, so it has to hold the current name
    // before the exchange; otherwise the selection just made would not be kept.
    pMenus->GetLBText(iCurrMenu, m_strMenuName);
    UpdateData(FALSE);
    OnSelchangeMenuList();
  } else {
    if (pMenus != nullptr) pMenus->EnableWindow(FALSE);
    if (CWnd* pReset = GetDlgItem(kIdResetMenu)) pReset->EnableWindow(FALSE);
    m_strMenuDescr.LoadString(kStrCantCustomize);
    UpdateData(FALSE);
  }

  if (pContextMenus != nullptr) {
    // The line is the entry for "no context menu open". It has to stay at index 0:
    // OnSelchangeContextMenuList opens nothing for that index, and OnContextPopupClosed goes back
    // to it.
    CString strLine;
    strLine.LoadString(kStrSeparatorLine);
    pContextMenus->AddString(strLine);
    pContextMenus->SetCurSel(0);
    if (g_pContextMenuManager != nullptr) {
      CStringList names;
      g_pContextMenuManager->GetMenuNames(names);
      for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) pContextMenus->AddString(names.GetNext(pos));
      // The combo sorts: the line sorts first, and stays selected.
      pContextMenus->SetCurSel(pContextMenus->FindStringExact(-1, strLine));
      // The line itself counts as one entry: with no context menus the count is 1 and the list is
      // disabled, with a single one it is 2 and the list is enabled.
      const BOOL bAny = pContextMenus->GetCount() > 1;
      if (CWnd* pLabel = GetDlgItem(kIdContextLabel)) pLabel->EnableWindow(bAny);
      pContextMenus->EnableWindow(bAny);
    } else {
      for (int nID : {kIdContextLabel, kIdContextMenuList, kIdContextHint, kIdContextGroup, kIdResetContextMenu})
        if (CWnd* pWnd = GetDlgItem(nID)) pWnd->ShowWindow(SW_HIDE);
    }
  }

  auto* pSheet = dynamic_cast<CKitToolbarCustomize*>(GetSheet());
  // A sheet of another type counts as having no flags, which hides both options. Their members
  // still hold the values read at construction, so OnDestroyPage writes them back unchanged.
  const UINT uiFlags = pSheet != nullptr ? pSheet->GetFlags() : 0;
  if (!(uiFlags & KIT_CUSTOMIZE_MENU_SHADOWS))
    if (CWnd* pWnd = GetDlgItem(kIdShadows)) pWnd->ShowWindow(SW_HIDE);
  if (!(uiFlags & KIT_CUSTOMIZE_MENU_ANIMATIONS)) {
    for (int nID : {kIdAnimationLabel, kIdAnimation})
      if (CWnd* pWnd = GetDlgItem(nID)) pWnd->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

BOOL CKitMenuPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  // A list that is closed without a choice sends CBN_SELENDCANCEL instead, so the menu being
  // edited is not swapped then.
  if (nID == kIdMenuList && nCode == CBN_SELENDOK) {
    OnSelchangeMenuList();
    return TRUE;
  }
  if (nID == kIdContextMenuList && nCode == CBN_SELENDOK) {
    OnSelchangeContextMenuList();
    return TRUE;
  }
  if ((nID == kIdAnimation && (nCode == CBN_SELCHANGE || nCode == CBN_SELENDOK)) ||
      (nID == kIdShadows && nCode == BN_CLICKED)) {
    UpdateData();
    return TRUE;
  }
  if (nCode == BN_CLICKED && nID == kIdResetMenu) {
    OnResetMenu();
    return TRUE;
  }
  if (nCode == BN_CLICKED && nID == kIdResetContextMenu) {
    OnResetContextMenu();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CKitMenuPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The page's own cleanup comes before the base class handling, while the page is still attached
  // to its window.
  if (message == WM_DESTROY) OnDestroyPage();
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CKitMenuPage::SetMenuIcon(HICON hIcon) {
  if (auto* pIcon = static_cast<CStatic*>(GetDlgItem(kIdMenuIcon))) pIcon->SetIcon(hIcon);
}

void CKitMenuPage::OnSelchangeMenuList() {
  UpdateData();
  if (m_pMenuBar == nullptr) return;
  // A null handle means there is nothing to store the bar under: either no entry was selected last
  // time, or SelectFrameMenu dropped a handle that is gone.
  if (m_hmenuSelected != nullptr) {
    m_pMenuBar->SetHotButton(-1);
    g_menuHash.StoreMenuContents(m_hmenuSelected, m_pMenuBar);
  }
  auto* pMenus = static_cast<CComboBox*>(GetDlgItem(kIdMenuList));
  const int iIndex = pMenus != nullptr ? pMenus->GetCurSel() : CB_ERR;
  // The previous menu has just been stored and the bar is not rebuilt. With the handle cleared,
  // later switches and OnDestroyPage do not store the bar again.
  if (iIndex == CB_ERR) {
    m_strMenuDescr.Empty();
    SetMenuIcon(nullptr);
    UpdateData(FALSE);
    m_hmenuSelected = nullptr;
    return;
  }

  HICON hIcon = nullptr;
  HMENU hMenu = nullptr;
  if (auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(pMenus->GetItemData(iIndex))) {
    pTemplate->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
    hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(pTemplate->m_nIDResource));
    if (hIcon == nullptr) hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    hMenu = pTemplate->m_hMenuShared;
  } else {
    m_strMenuDescr.LoadString(kStrDefaultMenuDescr);
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
      hIcon = (HICON)::GetClassLongPtrA(pMain->GetSafeHwnd(), GCL_HICON);
    hMenu = m_pMenuBar->GetDefaultMenu();
  }
  m_pMenuBar->CreateFromMenu(hMenu, FALSE);
  SetMenuIcon(hIcon);
  // Has to change together with the bar's contents, as the next store uses it as the key.
  m_hmenuSelected = hMenu;
  UpdateData(FALSE);
}

// Returns whether the template is in the list; a null pTemplate matches the default entry, whose
// item data is 0. If it is not listed the selection stays, but m_hmenuCurr is still taken from the
// bar.
BOOL CKitMenuPage::SelectFrameMenu(CDocTemplate* pTemplate, BOOL bSaveEdited) {
  // After the bar reloaded its menus the old handles are gone: neither the edited nor the
  // opening menu may be one of them, whether or not the template is listed.
  if (!bSaveEdited) m_hmenuSelected = nullptr;
  BOOL bFound = FALSE;
  if (auto* pMenus = static_cast<CComboBox*>(GetDlgItem(kIdMenuList))) {
    for (int i = 0; i < pMenus->GetCount() && !bFound; ++i) {
      if (reinterpret_cast<CDocTemplate*>(pMenus->GetItemData(i)) != pTemplate) continue;
      // SetCurSel sends no notification to the page, so the switch has to be made by a direct
      // call.
      pMenus->SetCurSel(i);
      OnSelchangeMenuList();
      bFound = TRUE;
    }
  }
  if (m_pMenuBar != nullptr) m_hmenuCurr = m_pMenuBar->GetHMenu();
  return bFound;
}

// Replaces the selected menu by a fresh load of its resource, after asking the user. The old
// handle lives until the template or frame, the bar and the page's own members have moved to the
// new one.
void CKitMenuPage::OnResetMenu() {
  UpdateData();
  if (m_pMenuBar == nullptr) return;
  auto* pMenus = static_cast<CComboBox*>(GetDlgItem(kIdMenuList));
  const int iIndex = pMenus != nullptr ? pMenus->GetCurSel() : CB_ERR;
  if (iIndex == CB_ERR) return;

  CString strName;
  pMenus->GetLBText(iIndex, strName);
  CString strPrompt;
  strPrompt.Format(kStrResetMenu, (LPCSTR)strName);
  if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  HMENU hOldMenu = nullptr;
  HMENU hNewMenu = nullptr;
  if (auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(pMenus->GetItemData(iIndex))) {
    // A resource that cannot be loaded again leaves the menu as it is.
    hNewMenu = LoadMenuFromResources(pTemplate->m_nIDResource);
    if (hNewMenu == nullptr) {
      ::MessageBeep((UINT)-1);
      return;
    }
    hOldMenu = pTemplate->m_hMenuShared;
    pTemplate->m_hMenuShared = hNewMenu;
    m_pMenuBar->CreateFromMenu(hNewMenu, FALSE, TRUE);
    CKitMenuBar::UpdateMDIChildrenMenus(pTemplate);
    if (m_pParentFrame != nullptr &&
        m_pParentFrame->SendMessage(CKitMenuBar::GetResetMenuMessage(), pTemplate->m_nIDResource) != 0)
      m_pMenuBar->AdjustLayout();
    // Stored after the frame has answered the reset message, so that changes its handler makes to
    // the bar are saved too.
    g_menuHash.StoreMenuContents(hNewMenu, m_pMenuBar);
    // If the bar had this menu when the page opened, the handle to put back must move as well: the
    // old one is destroyed below, and OnDestroyPage would otherwise build the bar from it.
    if (hOldMenu == m_hmenuCurr) m_hmenuCurr = hNewMenu;
  } else {
    const UINT uiResId = m_pMenuBar->GetDefaultMenuResId();
    // A default menu without a resource ID has nothing to be reloaded from, so it is left alone.
    if (uiResId == 0) return;
    hNewMenu = LoadMenuFromResources(uiResId);
    if (hNewMenu == nullptr) {
      ::MessageBeep((UINT)-1);
      return;
    }
    hOldMenu = m_pMenuBar->GetDefaultMenu();
    m_pMenuBar->OnDefaultMenuLoaded(hNewMenu);
    m_pMenuBar->CreateFromMenu(hNewMenu, TRUE, TRUE);
    if (m_pParentFrame != nullptr) {
      if (m_pParentFrame->SendMessage(CKitMenuBar::GetResetMenuMessage(), uiResId) != 0) m_pMenuBar->AdjustLayout();
      // The frame and, for an MDI frame, its implementation object each keep their own copy of the
      // default handle. Both must be replaced before the old menu is destroyed.
      m_pParentFrame->m_hMenuDefault = hNewMenu;
      if (auto* pMDI = dynamic_cast<CKitMDIFrameWnd*>(m_pParentFrame)) pMDI->GetFrameImpl().m_hDefaultMenu = hNewMenu;
    }
    g_menuHash.StoreMenuContents(hNewMenu, m_pMenuBar);
    if (m_bIsDefaultMDIMenu) m_hmenuCurr = hNewMenu;
  }
  m_hmenuSelected = hNewMenu;
  if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr)
    m_pParentFrame->OnUpdateFrameMenu(m_hmenuCurr);
  // The frame puts its own menu into the bar; the page goes on editing the reloaded one, so the
  // bar shows that again (else the next switch would save one menu's items under the other).
  if (m_pMenuBar->GetHMenu() != m_hmenuSelected) m_pMenuBar->CreateFromMenu(m_hmenuSelected, FALSE);
  if (hOldMenu != nullptr && hOldMenu != hNewMenu) {
    // The stored contents are keyed by handle, and Windows may give the same handle value to a
    // later menu, which would then find the items of the destroyed one.
    g_menuHash.ForgetMenu(hOldMenu);
    ::DestroyMenu(hOldMenu);
  }
  if (m_pMenuBar->GetSafeHwnd() != nullptr) m_pMenuBar->RedrawWindow();
}

// Needs the popup's window to exist, for both its position and its menu bar, so callers save
// before they close it. The position is static: the next popup opens where the last one stood,
// even from another page object.
void CKitMenuPage::SaveMenu() {
  if (m_pContextMenu == nullptr || m_pContextMenu->GetSafeHwnd() == nullptr) return;
  CRect rect;
  m_pContextMenu->GetWindowRect(&rect);
  s_ptContextMenuPos = rect.TopLeft();
  g_menuHash.StoreMenuContents(m_hContextMenu, m_pContextMenu->GetMenuBar());
}

void CKitMenuPage::OnSelchangeContextMenuList() {
  // Disabled first so that each early return below leaves it so; it is enabled again only once a
  // popup is open.
  if (CWnd* pReset = GetDlgItem(kIdResetContextMenu)) pReset->EnableWindow(FALSE);
  if (g_pContextMenuManager == nullptr) return;
  m_uiContextMenuResId = 0;
  if (m_pContextMenu != nullptr) {
    SaveMenu();
    CKitPopupMenu* pMenu = m_pContextMenu;
    // Cleared before WM_CLOSE: when the popup's destruction calls OnContextPopupClosed, that finds
    // no popup, and so neither saves a second time nor moves the list back to the line, which
    // would lose the new choice.
    m_pContextMenu = nullptr;
    pMenu->SendMessage(WM_CLOSE);
  }

  auto* pContextMenus = static_cast<CComboBox*>(GetDlgItem(kIdContextMenuList));
  const int iIndex = pContextMenus != nullptr ? pContextMenus->GetCurSel() : CB_ERR;
  // Covers both the line at index 0 and CB_ERR, which is -1: the old popup is closed and no new
  // one opens.
  if (iIndex <= 0) return;
  UpdateData();
  HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName, &m_uiContextMenuResId);
  if (hMenu == nullptr) {
    ::MessageBeep((UINT)-1);
    return;
  }
  // The first submenu is what is edited. Its handle, not that of the menu around it, becomes
  // m_hContextMenu, the key SaveMenu stores under.
  HMENU hPopup = ::GetSubMenu(hMenu, 0);
  if (hPopup == nullptr) return;

  auto* pPopup = new CContextMenuPopup(this, m_strContextMenuName);
  CWnd* pParent = m_pParentFrame != nullptr ? static_cast<CWnd*>(m_pParentFrame) : GetTopLevelFrame();
  if (!pPopup->Create(pParent, s_ptContextMenuPos.x, s_ptContextMenuPos.y, hPopup, FALSE, FALSE)) {
    delete pPopup;
    AfxMessageBox("Can't create context menu!");
    return;
  }
  // Set only after Create has succeeded. Should a failing Create destroy a window,
  // OnContextPopupClosed finds a null member and saves nothing.
  m_pContextMenu = pPopup;
  m_hContextMenu = hPopup;
  if (CWnd* pReset = GetDlgItem(kIdResetContextMenu)) pReset->EnableWindow(TRUE);
}

// When the user closes the popup the member is still set, so the edits are saved and the list
// returns to the line. When the page closes it, the member is already null and only the resource
// ID is cleared.
void CKitMenuPage::OnContextPopupClosed() {
  if (m_pContextMenu != nullptr) {
    SaveMenu();
    m_pContextMenu = nullptr;
    if (auto* pContextMenus = static_cast<CComboBox*>(GetDlgItem(kIdContextMenuList))) pContextMenus->SetCurSel(0);
    if (CWnd* pReset = GetDlgItem(kIdResetContextMenu)) pReset->EnableWindow(FALSE);
  }
  m_uiContextMenuResId = 0;
}

void CKitMenuPage::OnResetContextMenu() {
  if (g_pContextMenuManager == nullptr || m_pContextMenu == nullptr) return;
  CString strPrompt;
  strPrompt.Format(kStrResetMenu, (LPCSTR)m_strContextMenuName);
  if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  UINT uiId = 0;
  HMENU hMenu = g_pContextMenuManager->GetMenuByName(m_strContextMenuName, &uiId);
  if (hMenu == nullptr) {
    ::MessageBeep((UINT)-1);
    return;
  }
  // Only the popup's own bar gets the items of the manager's menu here; they reach g_menuHash
  // through the SaveMenu call in OnSelchangeContextMenuList below.
  m_pContextMenu->GetMenuBar()->ImportFromMenu(::GetSubMenu(hMenu, 0));
  if (m_pParentFrame != nullptr) {
    static const UINT uiResetContextMenu = ::RegisterWindowMessageA("KITTOOLBAR_RESETCONTEXTMENU");
    m_pParentFrame->SendMessage(uiResetContextMenu, uiId, (LPARAM)m_pContextMenu);
  }
  // The list still has the same entry selected, so this saves the reset items, closes the popup
  // and opens a new one for the same menu. m_pContextMenu is tested again afterwards because the
  // reopening can fail.
  OnSelchangeContextMenuList();
  if (m_pContextMenu != nullptr) {
    m_pContextMenu->RecalcLayout();
    m_pContextMenu->GetMenuBar()->RedrawWindow();
  }
}

void CKitMenuPage::OnDestroyPage() {
  // The controls may be gone already when the page hears of its destruction: the options were
  // read whenever they changed.
  CKitToolBar::s_nMenuAnimation = m_nAnimationEntries > 0 && m_iMenuAnimationType == m_nAnimationEntries - 1
                                      ? (int)CKitPopupMenu::SYSTEM_DEFAULT_ANIMATION
                                      : m_iMenuAnimationType;
  CKitPopupMenu::SetAnimationType((CKitPopupMenu::ANIMATION_TYPE)CKitToolBar::s_nMenuAnimation);

  if (m_pMenuBar != nullptr) {
    // Unhooks the page from the bar, which may outlive it.
    m_pMenuBar->SetMenuPage(nullptr);
    if (m_hmenuSelected != nullptr) {
      m_pMenuBar->SetHotButton(-1);
      g_menuHash.StoreMenuContents(m_hmenuSelected, m_pMenuBar);
    }
    // Comes after the store, since it replaces the bar's items with those of the menu the frame is
    // to go on with.
    if (m_hmenuCurr != nullptr) m_pMenuBar->CreateFromMenu(m_hmenuCurr, FALSE);
  }
  if (m_pContextMenu != nullptr) {
    SaveMenu();
    CKitPopupMenu* pMenu = m_pContextMenu;
    m_pContextMenu = nullptr;
    pMenu->SendMessage(WM_CLOSE);
  }
  CKitToolBar::s_bMenuShadows = m_bMenuShadows;
}
