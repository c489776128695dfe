// CKitToolsPage and CToolsList: the user tools list and the edits of the selected tool.
#include "uilib/toolbars/customize/kittoolspage.h"

#include "platform/app/ddx.h"
#include "platform/app/menu.h"
#include "platform/controls/commdlg.h"
#include "platform/core/module.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"

namespace {

constexpr UINT kToolsPageDialog = 16928;
constexpr int kToolsIdList = 16921;
constexpr int kIdCommand = 16922;
constexpr int kIdBrowse = 16923;
constexpr int kIdArguments = 16924;
constexpr int kIdInitialDir = 16925;
constexpr int kIdArgumentsMenu = 16989;
constexpr int kIdInitialDirMenu = 16997;
constexpr UINT kStrToolsLimit = 16024;

}  // namespace

// ---- CToolsList ----

void CToolsList::OnEntrySelected() { m_pParent->OnSelectTool(); }

BOOL CToolsList::CanDeleteEntry(int iIndex) {
  // Each row's data is the CKitUserTool it stands for, and the tool is deleted along with its row.
  // A row without a tool, as OnEntryAdded leaves when the limit is reached, is just removed.
  auto* pTool = reinterpret_cast<CKitUserTool*>(GetEntryData(iIndex));
  if (pTool != nullptr && g_pUserToolsManager != nullptr) g_pUserToolsManager->DeleteTool(pTool);
  // The page must forget the tool here, or the next OnSelectTool would pass a deleted one to
  // OnBeforeChangeTool.
  m_pParent->m_pSelTool = nullptr;
  return TRUE;
}

void CToolsList::OnEntryAdded(int iIndex) {
  CKitUserTool* pTool = m_pParent->CreateNewTool();
  if (pTool == nullptr) {
    // The list has already added the row, so it is taken back when no tool could be made for it.
    DeleteEntry(iIndex);
    return;
  }
  pTool->m_strLabel = GetEntryText(iIndex);
  SetEntryData(iIndex, (DWORD_PTR)pTool);
  // OnSelectTool finds the tool through the row's data, so it can run only after SetEntryData.
  m_pParent->OnSelectTool();
}

void CToolsList::OnEntryRenamed(int iIndex) {
  if (auto* pTool = reinterpret_cast<CKitUserTool*>(GetEntryData(iIndex))) pTool->m_strLabel = GetEntryText(iIndex);
}

void CToolsList::OnEntryMovedUp(int iIndex) {
  auto* pTool = reinterpret_cast<CKitUserTool*>(GetEntryData(iIndex));
  // The manager's list is kept in the order of the rows, since OnInitDialog fills the rows from
  // it.
  if (pTool != nullptr && g_pUserToolsManager != nullptr) g_pUserToolsManager->MoveToolEarlier(pTool);
}

void CToolsList::OnEntryMovedDown(int iIndex) {
  auto* pTool = reinterpret_cast<CKitUserTool*>(GetEntryData(iIndex));
  if (pTool != nullptr && g_pUserToolsManager != nullptr) g_pUserToolsManager->MoveToolLater(pTool);
}

// ---- CKitToolsPage ----

CKitToolsPage::CKitToolsPage() : CPropertyPage(kToolsPageDialog), m_wndToolsList(this) {}

CKitToolsPage::~CKitToolsPage() {
  // The page owns the loaded menus. The buttons hold only their first submenus, which are
  // destroyed with them.
  if (m_hArgumentsMenu != nullptr) ::DestroyMenu(m_hArgumentsMenu);
  if (m_hInitialDirMenu != nullptr) ::DestroyMenu(m_hInitialDirMenu);
}

void CKitToolsPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kToolsIdList, m_wndToolsList);
  DDX_Control(pDX, kIdArgumentsMenu, m_wndArgumentsMenuButton);
  DDX_Control(pDX, kIdInitialDirMenu, m_wndInitialDirMenuButton);
  DDX_Text(pDX, kIdCommand, m_strCommand);
  DDX_Text(pDX, kIdArguments, m_strArguments);
  DDX_Text(pDX, kIdInitialDir, m_strInitialDirectory);
}

BOOL CKitToolsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_pSheet = dynamic_cast<CKitToolbarCustomize*>(GetSheet());
  m_wndToolsList.AddStandardButtons(15);
  if (g_pUserToolsManager != nullptr) {
    const CObList& tools = g_pUserToolsManager->GetUserTools();
    for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
      auto* pTool = static_cast<CKitUserTool*>(tools.GetNext(pos));
      m_wndToolsList.InsertEntry(pTool->m_strLabel, (DWORD_PTR)pTool);
    }
    auto attachMenu = [](UINT uiMenuId, HMENU& hMenu, CKitMenuButton& button) {
      // An id of 0 means that no menu is set. The handle then stays null, and the button is
      // neither shown nor given a menu.
      if (uiMenuId == 0) return;
      hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiMenuId));
      if (hMenu == nullptr) return;
      button.ShowWindow(SW_SHOW);
      button.m_hMenu = ::GetSubMenu(hMenu, 0);
      button.m_bRightArrow = TRUE;
    };
    attachMenu(g_pUserToolsManager->GetInitialDirMenuID(), m_hInitialDirMenu, m_wndInitialDirMenuButton);
    attachMenu(g_pUserToolsManager->GetArgumentsMenuID(), m_hArgumentsMenu, m_wndArgumentsMenuButton);
  }
  // The sheet's hook runs once the tools are listed and the menus attached, so an override finds
  // the page filled.
  if (m_pSheet != nullptr) m_pSheet->OnInitToolsPage();
  EnableControls();
  return TRUE;
}

CKitUserTool* CKitToolsPage::CreateNewTool() {
  if (g_pUserToolsManager == nullptr) return nullptr;
  const int nMax = g_pUserToolsManager->GetMaxTools();
  // With a limit of 10, the tenth tool is still made while nine exist, and the eleventh is refused
  // with a message. The null result makes OnEntryAdded remove the row.
  if (g_pUserToolsManager->GetUserTools().GetCount() >= nMax) {
    CString strFormat, strMessage;
    strFormat.LoadString(kStrToolsLimit);
    strMessage.Format(strFormat, nMax);
    AfxMessageBox(strMessage, MB_OK);
    return nullptr;
  }
  return g_pUserToolsManager->AddNewTool();
}

void CKitToolsPage::EnableControls() {
  const BOOL bEnable = m_wndToolsList.GetSelectedEntry() >= 0;
  for (int nID : {kIdCommand, kIdArguments, kIdInitialDir, kIdBrowse, kIdArgumentsMenu, kIdInitialDirMenu})
    if (CWnd* pWnd = GetDlgItem(nID)) pWnd->EnableWindow(bEnable);
}

void CKitToolsPage::OnSelectTool() {
  const int iSel = m_wndToolsList.GetSelectedEntry();
  CKitUserTool* pTool = iSel >= 0 ? reinterpret_cast<CKitUserTool*>(m_wndToolsList.GetEntryData(iSel)) : nullptr;
  if (pTool != nullptr) {
    m_strCommand = pTool->GetCommand();
    m_strArguments = pTool->m_strArguments;
    m_strInitialDirectory = pTool->m_strInitialDirectory;
  } else {
    m_strCommand.Empty();
    m_strArguments.Empty();
    m_strInitialDirectory.Empty();
  }
  // The hook gets the tool being left, so it must run before m_pSelTool changes. The edit fields
  // still show that tool's values, while the page's strings already hold the new ones.
  if (m_pSheet != nullptr) m_pSheet->OnBeforeChangeTool(m_pSelTool);
  m_pSelTool = pTool;
  UpdateData(FALSE);
  EnableControls();
  if (m_pSheet != nullptr) m_pSheet->OnAfterChangeTool(m_pSelTool);
}

void CKitToolsPage::OnUpdateTool() {
  UpdateData();
  const int iSel = m_wndToolsList.GetSelectedEntry();
  CKitUserTool* pTool = iSel >= 0 ? reinterpret_cast<CKitUserTool*>(m_wndToolsList.GetEntryData(iSel)) : nullptr;
  if (pTool != nullptr) {
    // ChangeCommand is called only for a different command, because this method runs at every edit
    // of any of the three fields.
    if (pTool->GetCommand() != m_strCommand) pTool->ChangeCommand(m_strCommand);
    pTool->m_strArguments = m_strArguments;
    pTool->m_strInitialDirectory = m_strInitialDirectory;
  } else {
    // With no tool selected there is nowhere to store the text, so the fields are emptied again.
    m_strCommand.Empty();
    m_strArguments.Empty();
    m_strInitialDirectory.Empty();
    UpdateData(FALSE);
  }
  EnableControls();
}

BOOL CKitToolsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  if ((nID == kIdCommand || nID == kIdArguments || nID == kIdInitialDir) && nCode == EN_UPDATE) {
    OnUpdateTool();
    return TRUE;
  }
  if (nCode == BN_CLICKED) {
    switch (nID) {
      case kIdBrowse: OnBrowseCommand(); return TRUE;
      case kIdArgumentsMenu: OnMenuButton(m_wndArgumentsMenuButton, kIdArguments); return TRUE;
      case kIdInitialDirMenu: OnMenuButton(m_wndInitialDirMenuButton, kIdInitialDir); return TRUE;
      default: break;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitToolsPage::OnBrowseCommand() {
  if (g_pUserToolsManager == nullptr) return;
  CFileDialog dlg(TRUE, g_pUserToolsManager->GetDefExt(), nullptr, 0, g_pUserToolsManager->GetFilter(), this);
  if (dlg.DoModal() != IDOK) return;
  m_strCommand = dlg.GetPathName();
  // OnUpdateTool reads the fields back first, so the chosen path has to be in the edit before the
  // call or it would be overwritten by the old text.
  UpdateData(FALSE);
  OnUpdateTool();
}

void CKitToolsPage::OnMenuButton(CKitMenuButton& button, int nEditID) {
  // A result of 0 means that nothing was picked from the menu.
  if (button.m_nMenuResult == 0) return;
  CString str;
  // The menu item's id is also the id of the string it inserts; an item without such a string does
  // nothing.
  if (!str.LoadString((UINT)button.m_nMenuResult)) return;
  CWnd* pEdit = GetDlgItem(nEditID);
  if (pEdit == nullptr) return;
  // Typing the text as characters puts it at the caret, in place of any selection, and raises
  // EN_UPDATE so that OnUpdateTool stores it. The cast to BYTE stops sign extension: a char of
  // 0xE9 is sent as 0xE9 and not as 0xFFFFFFE9.
  for (int i = 0; i < str.GetLength(); ++i) pEdit->SendMessage(WM_CHAR, (WPARAM)(BYTE)str[i]);
}

BOOL CKitToolsPage::OnKillActive() {
  // Returning FALSE keeps this page active, so an override of CheckToolsValidity can hold the user
  // here until the tools are accepted.
  if (m_pSheet != nullptr && g_pUserToolsManager != nullptr &&
      !m_pSheet->CheckToolsValidity(g_pUserToolsManager->GetUserTools()))
    return FALSE;
  return CPropertyPage::OnKillActive();
}

void CKitToolsPage::OnOK() {
  // The fields are stored once more before the page closes, so the selected tool holds what they
  // show.
  OnUpdateTool();
  CPropertyPage::OnOK();
}
