// CKitOptionsPage: the option check boxes and what each one switches.
#include "uilib/toolbars/customize/kitoptionspage.h"

#include "platform/app/app.h"
#include "platform/app/ddx.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

constexpr UINT kOptionsPageDialog = 16137;
constexpr int kIdTooltips = 16651;
constexpr int kIdShortcutKeys = 16652;
constexpr int kIdLargeIcons = 16653;
constexpr int kIdLook2000 = 16654;
constexpr int kIdRecentlyUsed = 16655;
constexpr int kIdFullMenus = 16656;
constexpr int kIdResetUsage = 16657;
constexpr int kIdPersonalizedLabel = 16538;
constexpr int kIdPersonalizedLine = 16539;
constexpr int kIdVisualizations = 17001;
constexpr UINT kStrResetUsage = 16244;

}  // namespace

// The page starts from the options in force when the sheet is constructed, before any window
// exists. The first data exchange then carries these members to the check boxes.
CKitOptionsPage::CKitOptionsPage(BOOL bIsMenuBarExist)
    : CPropertyPage(kOptionsPageDialog), m_bIsMenuBarExist(bIsMenuBarExist) {
  m_bShowTooltips = CKitToolBar::s_bShowTooltips;
  m_bShowShortcutKeys = CKitToolBar::s_bShowShortcutKeys;
  m_bLargeIcons = CKitToolBar::IsLargeIcons();
  m_bLook2000 = CKitVisualManager::GetInstance()->IsLook2000();
  m_bRecentlyUsedMenus = CKitToolBar::s_bRecentlyUsedMenus;
  m_bShowAllMenusAfterDelay = CKitToolBar::s_bShowAllMenusAfterDelay;
}

void CKitOptionsPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, kIdTooltips, m_bShowTooltips);
  DDX_Check(pDX, kIdShortcutKeys, m_bShowShortcutKeys);
  DDX_Check(pDX, kIdLargeIcons, m_bLargeIcons);
  DDX_Check(pDX, kIdLook2000, m_bLook2000);
  DDX_Check(pDX, kIdRecentlyUsed, m_bRecentlyUsedMenus);
  DDX_Check(pDX, kIdFullMenus, m_bShowAllMenusAfterDelay);
}

// Hiding goes together with disabling so that a hidden control cannot be reached by its keyboard
// mnemonic. Showing a control therefore also enables it, whatever its state was before.
void CKitOptionsPage::ShowControl(int nID, BOOL bShow) {
  if (CWnd* pWnd = GetDlgItem(nID)) {
    pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    pWnd->EnableWindow(bShow);
  }
}

void CKitOptionsPage::EnableControl(int nID, BOOL bEnable) {
  if (CWnd* pWnd = GetDlgItem(nID)) pWnd->EnableWindow(bEnable);
}

BOOL CKitOptionsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Two boxes depend on another one: shortcut keys need tooltips, and full menus after a delay
  // need recently used menus. OnCommand keeps both pairs in step after each click.
  EnableControl(kIdShortcutKeys, m_bShowTooltips);
  EnableControl(kIdFullMenus, m_bRecentlyUsedMenus);
  // Personalised menus need a list of basic commands and a menu bar.
  if (!CKitToolBar::HasBasicCommands() || !m_bIsMenuBarExist) {
    for (int nID : {kIdRecentlyUsed, kIdResetUsage, kIdPersonalizedLabel, kIdPersonalizedLine, kIdFullMenus})
      ShowControl(nID, FALSE);
  }
  auto* pSheet = dynamic_cast<CKitToolbarCustomize*>(GetSheet());
  // In a sheet of another class the flags count as 0, which hides the 2000 look box and leaves the
  // large icons box visible.
  const UINT uiFlags = pSheet != nullptr ? pSheet->GetFlags() : 0;
  // The sheet's constructor removes this flag when the visual manager does not allow the look, so
  // the box is hidden in that case too.
  if (!(uiFlags & KIT_CUSTOMIZE_LOOK_2000)) ShowControl(kIdLook2000, FALSE);
  if (uiFlags & KIT_CUSTOMIZE_NO_LARGE_ICONS) {
    ShowControl(kIdLargeIcons, FALSE);
    // This clears the page's own value alone. The toolbars' setting changes only through
    // SetLargeIcons, which runs when the box is clicked.
    m_bLargeIcons = 0;
  }
  ShowControl(kIdVisualizations, FALSE);
  // The base class has already filled the boxes from the members, so a member changed since then
  // needs this second transfer.
  UpdateData(FALSE);
  return TRUE;
}

BOOL CKitOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only clicks are handled here. Other notifications, and clicks on ids the switch does not know,
  // go on to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CPropertyPage::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kIdTooltips:
      // UpdateData reads all six boxes into the members, but each case applies just the option
      // that was clicked. It has to come first, since the member still holds the state from before
      // the click.
      UpdateData();
      CKitToolBar::s_bShowTooltips = m_bShowTooltips;
      EnableControl(kIdShortcutKeys, m_bShowTooltips);
      return TRUE;
    case kIdShortcutKeys:
      UpdateData();
      CKitToolBar::s_bShowShortcutKeys = m_bShowShortcutKeys;
      return TRUE;
    case kIdLargeIcons:
      UpdateData();
      CKitToolBar::SetLargeIcons(m_bLargeIcons);
      return TRUE;
    case kIdLook2000:
      UpdateData();
      CKitVisualManager::GetInstance()->SetLook2000(m_bLook2000);
      // The look affects more than the toolbars, so the main window, its frame area and all its
      // children are invalidated. Painting follows with the normal paint messages.
      if (CWnd* pMain = AfxGetMainWnd()) pMain->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      return TRUE;
    case kIdRecentlyUsed:
      UpdateData();
      // The dependent box is only enabled or disabled; its check mark and the option behind it
      // keep their values for when recently used menus are turned on again.
      EnableControl(kIdFullMenus, m_bRecentlyUsedMenus);
      CKitToolBar::s_bRecentlyUsedMenus = m_bRecentlyUsedMenus;
      return TRUE;
    case kIdFullMenus:
      UpdateData();
      CKitToolBar::s_bShowAllMenusAfterDelay = m_bShowAllMenusAfterDelay;
      return TRUE;
    case kIdResetUsage:
      OnResetUsageData();
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

void CKitOptionsPage::OnResetUsageData() {
  CString strPrompt;
  strPrompt.LoadString(kStrResetUsage);
  // The counts go only on an explicit Yes, and at once; closing the sheet does not bring them
  // back.
  if (AfxMessageBox(strPrompt, MB_YESNO) == IDYES) g_CmdUsageCount.Reset();
}
