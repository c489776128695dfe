// CKitMousePage: the views in name order with their icons, the two radio buttons and the
// commands list, each change written to the mouse manager.
#include "uilib/toolbars/customize/kitmousepage.h"

#include <algorithm>
#include <cstring>

#include "platform/app/ddx.h"
#include "platform/app/frame.h"
#include "platform/core/module.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"

namespace {

constexpr UINT kMousePageDialog = 16135;
constexpr int kIdViews = 16631;
constexpr int kIdNoDoubleClick = 16632;
constexpr int kIdAssociate = 16633;
constexpr int kMouseIdCommands = 16634;
constexpr int kMouseIdDescription = 16514;

}  // namespace

CKitMousePage::CKitMousePage() : CPropertyPage(kMousePageDialog) {}

// The DDX_Control calls attach the two list members to the dialog's controls during the first
// exchange, so nothing may use those members before CPropertyPage::OnInitDialog has run.
void CKitMousePage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kIdViews, m_wndListOfViews);
  DDX_Control(pDX, kMouseIdCommands, m_wndListOfCommands);
  DDX_Text(pDX, kMouseIdDescription, m_strCommandDescription);
}

BOOL CKitMousePage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Without a mouse manager the page opens with empty lists. The handlers make the same test,
  // because the page can exist without the manager.
  if (g_pMouseManager == nullptr) return TRUE;
  CStringList names;
  g_pMouseManager->ListViewNames(names);
  const CSize sizeIcon = KitGlobalData().smallIconSize;
  m_ViewsImages.Create(sizeIcon.cx, sizeIcon.cy, ILC_COLOR32 | ILC_MASK, (int)names.GetCount(), 1);
  m_wndListOfViews.SetImageList(&m_ViewsImages, LVSIL_SMALL);
  CRect rectClient;
  m_wndListOfViews.GetClientRect(&rectClient);
  m_wndListOfViews.InsertColumn(0, "", LVCFMT_LEFT, rectClient.Width() - 1);

  int nWidest = 0;
  for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
    const CString& strName = names.GetNext(pos);
    const int iViewId = g_pMouseManager->FindViewId(strName);
    int iImage = -1;
    if (const UINT uiIcon = g_pMouseManager->FindViewIcon(iViewId)) {
      if (HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiIcon))) {
        iImage = m_ViewsImages.Add(hIcon);
        ::DestroyIcon(hIcon);
      }
    }
    // In ascending order of the names, whatever the manager's order.
    int iItem = m_wndListOfViews.GetItemCount();
    // A linear search for the first row whose name is greater. With "Chart" and "Text" listed,
    // "Log" stops at "Text" and goes in at index 1. strcmp compares bytes, so upper-case letters
    // sort before lower-case ones, and a name equal to a listed one lands after it.
    for (int i = 0; i < m_wndListOfViews.GetItemCount(); ++i) {
      if (strcmp(m_wndListOfViews.GetItemText(i, 0), strName) > 0) {
        iItem = i;
        break;
      }
    }
    iItem = m_wndListOfViews.InsertItem(iItem, strName, iImage);
    // Rows are in name order, so a row index says nothing about the view. The id travels as item
    // data, set at the index InsertItem returned, and OnSelectView reads it back from there.
    m_wndListOfViews.SetItemData(iItem, (DWORD_PTR)iViewId);
    nWidest = std::max(nWidest, m_wndListOfViews.GetStringWidth(strName));
  }
  // The column fits the widest name plus its icon and 10 pixels of room: 80 pixels of text with a
  // 16-pixel icon give 106.
  m_wndListOfViews.SetColumnWidth(0, nWidest + sizeIcon.cx + 10);

  // The commands must be listed before the first view is selected below, because OnSelectView
  // searches this list for the view's command. In a sheet of another class the list stays empty.
  if (auto* pSheet = dynamic_cast<CKitToolbarCustomize*>(GetSheet())) pSheet->FillAllCommandsList(m_wndListOfCommands);
  if (m_wndListOfViews.GetItemCount() > 0) {
    m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_wndListOfViews.EnsureVisible(0, FALSE);
    // Called directly so that the first view's state does not depend on a notification arriving.
    // It only reads the manager, so a second run through OnNotify changes no binding.
    OnSelectView();
  }
  return TRUE;
}

BOOL CKitMousePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
  if (pNMH != nullptr && pNMH->idFrom == (UINT_PTR)kIdViews && pNMH->code == LVN_ITEMCHANGED) {
    // A state change also covers focus moves and the deselection of the old row; OnSelectView
    // sorts these out by asking which row is selected now.
    if (reinterpret_cast<NMLISTVIEW*>(lParam)->uChanged == LVIF_STATE) OnSelectView();
    *pResult = 0;
    return TRUE;
  }
  return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CKitMousePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  if (nID == kIdNoDoubleClick && nCode == BN_CLICKED) {
    OnNoDoubleClick();
    return TRUE;
  }
  if (nID == kIdAssociate && nCode == BN_CLICKED) {
    OnAssociateDoubleClick();
    return TRUE;
  }
  if (nID == kMouseIdCommands && nCode == LBN_SELCHANGE) {
    OnSelchangeCommand();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitMousePage::OnSelectView() {
  const int iItem = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
  // While the selection moves from one row to another there can be a moment with none. The current
  // view id is then kept until the next row reports itself.
  if (iItem < 0 || g_pMouseManager == nullptr) return;
  m_iCurrViewId = (int)m_wndListOfViews.GetItemData(iItem);
  // Command 0 means that the view has no double-click command. This one value decides which radio
  // button is checked and whether the command list is enabled.
  const UINT uiCmd = g_pMouseManager->FindDoubleClickCommand(m_iCurrViewId);
  CheckDlgButton(kIdAssociate, uiCmd != 0);
  CheckDlgButton(kIdNoDoubleClick, uiCmd == 0);
  EnableCommandControls(uiCmd != 0);
  // For 0 nothing more is needed: EnableCommandControls(FALSE) has already cleared the selection
  // and the description.
  if (uiCmd != 0) SelectCommand(uiCmd);
}

CString CKitMousePage::CommandPrompt(UINT uiCmd) {
  CString str;
  auto* pSheet = dynamic_cast<CKitToolbarCustomize*>(GetSheet());
  CFrameWnd* pFrame = pSheet != nullptr ? pSheet->GetFrame() : nullptr;
  // The prompt comes from the frame's own message lookup. Without a sheet of this library or a
  // live frame window the description stays empty.
  if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) pFrame->GetMessageString(uiCmd, str);
  return str;
}

void CKitMousePage::SelectCommand(UINT uiCmd) {
  m_strCommandDescription = CommandPrompt(uiCmd);
  UpdateData(FALSE);
  // The selection is cleared first, so a command that is not in the list leaves no row selected
  // instead of the previous view's. Setting the selection from code sends no LBN_SELCHANGE, so
  // OnSelchangeCommand does not write the binding back.
  m_wndListOfCommands.SetCurSel(-1);
  for (int i = 0; i < m_wndListOfCommands.GetCount(); ++i) {
    if ((UINT)m_wndListOfCommands.GetItemData(i) == uiCmd) {
      m_wndListOfCommands.SetCurSel(i);
      m_wndListOfCommands.SetTopIndex(i);
      break;
    }
  }
}

void CKitMousePage::EnableCommandControls(BOOL bEnable) {
  m_wndListOfCommands.EnableWindow(bEnable);
  if (CWnd* pDescription = GetDlgItem(kMouseIdDescription)) pDescription->EnableWindow(bEnable);
  // Disabling also wipes the choice, so no command of another view stays on display. Enabling
  // restores nothing; SelectCommand or the user fills it in.
  if (!bEnable) {
    m_wndListOfCommands.SetCurSel(-1);
    m_strCommandDescription.Empty();
    UpdateData(FALSE);
  }
}

void CKitMousePage::OnNoDoubleClick() {
  // Storing command 0 removes the binding. An id below 0 means that no view has been selected yet.
  if (m_iCurrViewId >= 0 && g_pMouseManager != nullptr) g_pMouseManager->SetDoubleClickCommand(m_iCurrViewId, 0);
  EnableCommandControls(FALSE);
}

void CKitMousePage::OnAssociateDoubleClick() {
  EnableCommandControls(TRUE);
  if (m_iCurrViewId < 0 || g_pMouseManager == nullptr) {
    ::MessageBeep((UINT)-1);
    return;
  }
  // No command until one is chosen.
  g_pMouseManager->SetDoubleClickCommand(m_iCurrViewId, 0);
}

void CKitMousePage::OnSelchangeCommand() {
  if (m_iCurrViewId < 0 || g_pMouseManager == nullptr) {
    ::MessageBeep((UINT)-1);
    return;
  }
  const int iSel = m_wndListOfCommands.GetCurSel();
  // GetCurSel gives a negative value when no row is selected, and there is then no command to
  // bind.
  if (iSel < 0) return;
  const UINT uiCmd = (UINT)m_wndListOfCommands.GetItemData(iSel);
  m_strCommandDescription = CommandPrompt(uiCmd);
  g_pMouseManager->SetDoubleClickCommand(m_iCurrViewId, uiCmd);
  UpdateData(FALSE);
}
