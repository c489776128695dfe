/*
 * Edits the order and visibility of a page window's pages in a check list that serves as the
 * working copy. An item's position is the page's place, its data the tab index and its check mark
 * the visibility. OnInitDialog fills the list, the button and double-click handlers change it, and
 * only OnOK applies it to the page window, so cancelling leaves the pages as they were.
 */
#include "uilib/outlook/kitoutlookoptionsdlg.h"

#include <vector>

#include "platform/app/app.h"
#include "platform/app/ddx.h"
#include "platform/win/winuser.h"
#include "uilib/outlook/kitoutlookbar.h"
#include "uilib/outlook/kitoutlookwnd.h"

namespace {
constexpr int kIdList = 16923;
constexpr int kIdMoveUp = 17025;
constexpr int kIdMoveDown = 17026;
constexpr int kIdReset = 16613;
}  // namespace

CKitOutlookOptionsDlg::CKitOutlookOptionsDlg(CKitOutlookWnd& parentBar)
    : CKitDialog(IDD, &parentBar), m_parentBar(parentBar) {
  m_bIsLocal = TRUE;
}

void CKitOutlookOptionsDlg::DoDataExchange(CDataExchange* pDX) {
  CKitDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdMoveUp, m_wndMoveUp);
  DDX_Control(pDX, kIdMoveDown, m_wndMoveDown);
  DDX_Control(pDX, kIdList, m_wndList);
  DDX_Control(pDX, kIdReset, m_wndReset);
}

BOOL CKitOutlookOptionsDlg::OnInitDialog() {
  CKitDialog::OnInitDialog();
  CWnd* pMain = AfxGetMainWnd();
  if (pMain != nullptr && pMain->GetSafeHwnd() != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
    ModifyStyleEx(0, WS_EX_LAYOUTRTL);

  for (int i = 0; i < m_parentBar.GetTabsNum(); ++i) AddPage(i, m_parentBar.IsTabVisible(i));
  // Selecting from code sends no LBN_SELCHANGE, so the move buttons have to be updated by hand
  // here and wherever else the selection is set.
  m_wndList.SetCurSel(0);
  UpdateButtons();

  // Only an Outlook bar keeps a default order to go back to.
  if (dynamic_cast<CKitOutlookBar*>(m_parentBar.GetParent()) == nullptr) {
    m_wndReset.EnableWindow(FALSE);
    m_wndReset.ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CKitOutlookOptionsDlg::AddPage(int iTab, BOOL bVisible) {
  CString strLabel;
  m_parentBar.GetTabLabel(iTab, strLabel);
  const int nIndex = m_wndList.AddString(strLabel);
  // The tab index travels with the item, as its position stops matching the tab once items are
  // moved.
  m_wndList.SetItemData(nIndex, (DWORD_PTR)iTab);
  m_wndList.SetCheck(nIndex, bVisible ? 1 : 0);
}

BOOL CKitOutlookOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  // List notifications still go on to the base class after being handled, while clicks on the
  // three buttons end here. Other commands, OK among them, are left to the base class.
  if (nID == kIdList) {
    if (nCode == LBN_SELCHANGE) OnSelchange();
    if (nCode == LBN_DBLCLK) OnDblclkList();
    return CKitDialog::OnCommand(wParam, lParam);
  }
  if (nCode == BN_CLICKED) {
    switch (nID) {
      case kIdMoveUp: OnUp(); return TRUE;
      case kIdMoveDown: OnDown(); return TRUE;
      case kIdReset: OnReset(); return TRUE;
      default: break;
    }
  }
  return CKitDialog::OnCommand(wParam, lParam);
}

void CKitOutlookOptionsDlg::OnSelchange() { UpdateButtons(); }

void CKitOutlookOptionsDlg::OnDblclkList() {
  const int nSel = m_wndList.GetCurSel();
  if (nSel < 0) return;
  m_wndList.SetCheck(nSel, m_wndList.GetCheck(nSel) ? 0 : 1);
}

void CKitOutlookOptionsDlg::UpdateButtons() {
  const int nSel = m_wndList.GetCurSel();
  m_wndMoveUp.EnableWindow(nSel > 0);
  // Without a selection nSel is -1 and both buttons are disabled; in a list of three, index 2
  // allows only moving up.
  m_wndMoveDown.EnableWindow(nSel >= 0 && nSel < m_wndList.GetCount() - 1);
}

void CKitOutlookOptionsDlg::OnUp() { MoveItem(-1); }

void CKitOutlookOptionsDlg::OnDown() { MoveItem(1); }

// Takes the item out and puts it back, so its label, data and check mark must be read before the
// deletion. The target index holds for both directions: moving B down in A, B, C deletes it,
// leaving A, C, and inserts it at 2, giving A, C, B.
void CKitOutlookOptionsDlg::MoveItem(int nDelta) {
  const int nSel = m_wndList.GetCurSel();
  const int nTo = nSel + nDelta;
  if (nSel < 0 || nTo < 0 || nTo >= m_wndList.GetCount()) return;
  CString strLabel;
  m_wndList.GetText(nSel, strLabel);
  const DWORD_PTR dwData = m_wndList.GetItemData(nSel);
  const int nCheck = m_wndList.GetCheck(nSel);
  m_wndList.DeleteString(nSel);
  m_wndList.InsertString(nTo, strLabel);
  m_wndList.SetItemData(nTo, dwData);
  m_wndList.SetCheck(nTo, nCheck);
  m_wndList.SetCurSel(nTo);
  UpdateButtons();
}

void CKitOutlookOptionsDlg::OnReset() {
  auto* pBar = dynamic_cast<CKitOutlookBar*>(m_parentBar.GetParent());
  if (pBar == nullptr) return;
  CArray<int, int>& arDefault = pBar->GetDefaultTabsOrder();
  // With no default order yet, the page window's present order becomes the default. It is stored
  // in the bar itself and so outlasts the dialog, even a cancelled one.
  if (arDefault.GetSize() == 0) {
    for (int i = 0; i < m_parentBar.GetTabsNum(); ++i) {
      const CKitTabInfo* pInfo = m_parentBar.GetTabInfo(i);
      arDefault.Add(pInfo != nullptr ? pInfo->m_iTabID : -1);
    }
  }
  // The default order must still name every page, each once: after a page was removed or
  // added it no longer does, and nothing is changed.
  if ((int)arDefault.GetSize() != m_parentBar.GetTabsNum()) return;
  // The tabs are gathered first and the list is emptied only when every id has matched. With ids
  // 7, 9, 9 for three pages, the second 9 finds its tab already used and the list stays untouched.
  std::vector<int> arTabs;
  std::vector<bool> used(m_parentBar.GetTabsNum(), false);
  for (int i = 0; i < (int)arDefault.GetSize(); ++i) {
    const int iTab = m_parentBar.GetTabByID(arDefault[i]);
    if (iTab < 0 || used[iTab]) return;
    used[iTab] = true;
    arTabs.push_back(iTab);
  }
  m_wndList.ResetContent();
  // Every page comes back checked, including those that were hidden.
  for (int iTab : arTabs) AddPage(iTab, TRUE);
  m_wndList.SetCurSel(0);
  UpdateButtons();
}

// The item data are tab indices in the window's order from before the dialog's changes, so
// visibility is applied while they still hold and the reordering comes last. A list reading 2, 0,
// 1 puts the former tab 2 first. Only pages whose visibility differs are switched.
void CKitOutlookOptionsDlg::OnOK() {
  std::vector<int> arOrder;
  for (int i = 0; i < m_wndList.GetCount(); ++i) {
    const int iTab = (int)m_wndList.GetItemData(i);
    const BOOL bVisible = m_wndList.GetCheck(i) != 0;
    if (bVisible != m_parentBar.IsTabVisible(iTab)) m_parentBar.ShowTab(iTab, bVisible, FALSE, FALSE);
    arOrder.push_back(iTab);
  }
  m_parentBar.ReorderTabs(arOrder);
  CKitDialog::OnOK();
}
