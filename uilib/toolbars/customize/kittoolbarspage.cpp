// CKitToolbarsPage, CKitExCheckList and CToolbarNameDlg: the toolbar list and what its buttons
// do to the live toolbars.
#include "uilib/toolbars/customize/kittoolbarspage.h"

#include "platform/app/app.h"
#include "platform/app/ddx.h"
#include "platform/app/frame.h"
#include "platform/core/msgbox.h"
#include "platform/win/winuser.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

// These ids tie the code to its dialog templates, controls and strings, so a change here needs the
// same change in the resources.
constexpr UINT kToolbarsPageDialog = 16105;
constexpr UINT kNameDialog = 16130;
constexpr int kIdList = 16611;
constexpr int kIdTextLabels = 16612;
constexpr int kIdReset = 16613;
constexpr int kToolbarsIdResetAll = 16614;
constexpr int kToolbarsIdNew = 16615;
constexpr int kIdRename = 16616;
constexpr int kIdDelete = 16617;
constexpr int kIdName = 16516;
constexpr UINT kStrUntitled = 16104;
constexpr UINT kStrDeletePrompt = 16109;
constexpr UINT kStrResetPrompt = 16111;
constexpr UINT kStrResetAllPrompt = 16112;

// The string resource is used as a printf-style format, so it may hold one placeholder at most,
// and that one must take a string.
CString Formatted(UINT nFormat, LPCSTR lpszArg) {
  CString strFormat, str;
  strFormat.LoadString(nFormat);
  str.Format(strFormat, lpszArg);
  return str;
}

CString WindowText(CWnd* pWnd) {
  CString str;
  pWnd->GetWindowText(str);
  return str;
}

}  // namespace

// ---- CKitExCheckList ----

void CKitExCheckList::EnableCheck(int nIndex, BOOL bEnable) {
  // An index outside the flags is ignored, so a failed insertion's negative index does no harm
  // here.
  if (nIndex >= 0 && nIndex < (int)m_arCheckData.size()) m_arCheckData[(size_t)nIndex] = bEnable;
}

// An item without a flag counts as enabled, which also covers the caret index -1 of a list with no
// caret item.
BOOL CKitExCheckList::IsCheckEnabled(int nIndex) const {
  return nIndex >= 0 && nIndex < (int)m_arCheckData.size() ? m_arCheckData[(size_t)nIndex] : TRUE;
}

void CKitExCheckList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CCheckListBox::DrawItem(lpDrawItemStruct);
  // The base class has already drawn the whole item, so only the box of a locked item is painted
  // over in its disabled look. Windows can ask an empty list to draw item -1 for the focus, and
  // the range test drops that.
  const int iItem = (int)lpDrawItemStruct->itemID;
  if (iItem >= 0 && iItem < GetCount() && !IsCheckEnabled(iItem))
    DrawCheckBox(lpDrawItemStruct->hDC, lpDrawItemStruct->rcItem, GetCheck(iItem), FALSE);
}

int CKitExCheckList::CheckBoxAt(CPoint point) const {
  // ItemFromPoint gives the nearest item even for a point below the last one, so bOutside has to
  // be tested as well as the index.
  BOOL bOutside = TRUE;
  const int iItem = (int)ItemFromPoint(point, bOutside);
  if (bOutside || iItem < 0 || iItem >= GetCount()) return -1;
  CRect rectItem;
  GetItemRect(iItem, &rectItem);
  // The check column starts at the item's left edge. With left 0 and a width of 16, x = 15 hits
  // the box and x = 16 hits the text, which gives -1.
  return point.x < rectItem.left + CheckAreaWidth() ? iItem : -1;
}

LRESULT CKitExCheckList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep negative coordinates negative. The point has a meaning for the mouse
  // messages only; for the LB_ messages lParam is something else and the point is not used.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Focus is taken here because a click on a locked box returns before the base class sees it.
      // For the same reason such a click does not select the row.
      SetFocus();
      const int iItem = CheckBoxAt(point);
      if (iItem >= 0 && !IsCheckEnabled(iItem)) {
        ::MessageBeep((UINT)-1);
        return 0;
      }
      break;
    }
    case WM_LBUTTONDBLCLK: {
      const int iItem = CheckBoxAt(point);
      if (iItem >= 0 && !IsCheckEnabled(iItem)) {
        ::MessageBeep((UINT)-1);
        return 0;
      }
      // The base class runs first, so the check has its final value when the parent hears
      // CLBN_CHKCHANGE. The page answers that code with OnCheckChanged, which shows or hides the
      // toolbar to match.
      const LRESULT lResult = CCheckListBox::WindowProc(message, wParam, lParam);
      if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
      return lResult;
    }
    case WM_KEYDOWN:
      // Space toggles the caret item's check, so it is swallowed when that check is locked; other
      // keys pass through.
      if (wParam == VK_SPACE && !IsCheckEnabled(GetCaretIndex())) {
        ::MessageBeep((UINT)-1);
        return 0;
      }
      break;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // The flag can only be added after the base call, because a sorted list picks the position
      // itself and returns it. With flags {1, 0, 1}, a string landing at 1 gives {1, 1, 0, 1}, so
      // the locked item keeps its lock at index 2. A negative result means nothing was inserted,
      // and no flag is added.
      const LRESULT lResult = CCheckListBox::WindowProc(message, wParam, lParam);
      if (lResult >= 0 && lResult <= (LRESULT)m_arCheckData.size())
        m_arCheckData.insert(m_arCheckData.begin() + lResult, TRUE);
      return lResult;
    }
    case LB_DELETESTRING: {
      // The flag goes only when the string really went; otherwise the flags of the items behind it
      // would shift by one against the list.
      const LRESULT lResult = CCheckListBox::WindowProc(message, wParam, lParam);
      if (lResult != LB_ERR && wParam < m_arCheckData.size()) m_arCheckData.erase(m_arCheckData.begin() + (long)wParam);
      return lResult;
    }
    case LB_RESETCONTENT:
      m_arCheckData.clear();
      break;
    default:
      break;
  }
  return CCheckListBox::WindowProc(message, wParam, lParam);
}

// ---- CToolbarNameDlg ----

CToolbarNameDlg::CToolbarNameDlg(CWnd* pParent) : CDialog(kNameDialog, pParent) {}

void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kIdName, m_strToolbarName);
}

BOOL CToolbarNameDlg::OnInitDialog() {
  // The base call moves m_strToolbarName into the edit, so a caller can preset the name, as
  // OnRenameToolbar does. UpdateOK then starts OK enabled for a preset name and disabled for an
  // empty one.
  CDialog::OnInitDialog();
  CWnd* pMain = AfxGetMainWnd();
  if (pMain != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL)) ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  UpdateOK();
  return TRUE;
}

BOOL CToolbarNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kIdName && HIWORD(wParam) == EN_UPDATE) {
    // The member has to be refreshed from the edit first, since UpdateOK tests m_strToolbarName
    // and not the control.
    UpdateData();
    UpdateOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CToolbarNameDlg::UpdateOK() {
  if (CWnd* pOK = GetDlgItem(IDOK)) pOK->EnableWindow(!m_strToolbarName.IsEmpty());
}

// ---- CKitToolbarsPage ----

CKitToolbarsPage::CKitToolbarsPage(CFrameWnd* pParentFrame)
    : CPropertyPage(kToolbarsPageDialog), m_pParentFrame(pParentFrame) {}

UINT CKitToolbarsPage::CustomizeFlags() const {
  auto* pSheet = dynamic_cast<CKitToolbarCustomize*>(GetSheet());
  // In a sheet of another class the flags read as 0, which hides the text labels check box.
  return pSheet != nullptr ? pSheet->GetFlags() : 0;
}

void CKitToolbarsPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kIdList, m_wndToolbarList);
  DDX_Control(pDX, kIdReset, m_bntResetToolbar);
  DDX_Control(pDX, kToolbarsIdNew, m_btnNew);
  DDX_Control(pDX, kIdRename, m_btnRename);
  DDX_Control(pDX, kIdDelete, m_btnDelete);
  DDX_Control(pDX, kIdTextLabels, m_wndTextLabels);
  DDX_Check(pDX, kIdTextLabels, m_bTextLabels);
}

int CKitToolbarsPage::AddToolbar(CKitToolBar* pBar, const CString& strName) {
  // The index returned is where the sorted list put the name, so the data, check and lock below
  // must use it and not the item count.
  const int i = m_wndToolbarList.AddString(strName);
  if (i < 0) return i;
  m_wndToolbarList.SetItemData(i, (DWORD_PTR)pBar);
  // The bar's own WS_VISIBLE style is read, so a bar counts as shown even while its parent window
  // is hidden.
  m_wndToolbarList.SetCheck(i, (pBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
  // This has to follow AddString, because the list creates the item's flag, set to enabled, while
  // it handles the insertion.
  m_wndToolbarList.EnableCheck(i, pBar->CanBeClosed());
  return i;
}

BOOL CKitToolbarsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The flag is read only here, so EnableUserDefinedToolbars has to be called before the page's
  // dialog is created.
  if (!m_bUserDefinedToolbars) {
    m_btnNew.EnableWindow(FALSE);
    m_btnNew.ShowWindow(SW_HIDE);
    m_btnRename.ShowWindow(SW_HIDE);
    m_btnDelete.ShowWindow(SW_HIDE);
  }
  const CObList& bars = CKitToolBar::GetAllToolbars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitToolBar*>(bars.GetNext(pos));
    // Bars without a live window, or whose handle is not mapped to this very object, are left out.
    if (CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar) continue;
    if (pBar->IsKindOf(RUNTIME_CLASS(CKitDropDownToolBar))) continue;
    // With no parent frame set, the toolbars of every frame are listed.
    if (m_pParentFrame != nullptr && pBar->GetTopLevelFrame() != m_pParentFrame) continue;
    if (!pBar->AllowShowOnList() || pBar->m_bHideFromList) continue;
    CString strName = WindowText(pBar);
    if (strName.IsEmpty()) strName.LoadString(kStrUntitled);
    AddToolbar(pBar, strName);
  }
  if (!(CustomizeFlags() & KIT_CUSTOMIZE_TEXT_LABELS)) m_wndTextLabels.ShowWindow(SW_HIDE);
  if (m_wndToolbarList.GetCount() > 0) {
    // SetCurSel sends no LBN_SELCHANGE, so the selection handler is called directly. For an empty
    // list the same handler disables the buttons that need a toolbar.
    m_wndToolbarList.SetCurSel(0);
    OnSelchangeToolbarList();
  } else {
    OnSelchangeToolbarList();
  }
  return TRUE;
}

BOOL CKitToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  if (nID == kIdList) {
    if (nCode == LBN_SELCHANGE) OnSelchangeToolbarList();
    if (nCode == LBN_DBLCLK) OnDblclkToolbarList();
    if (nCode == CLBN_CHKCHANGE) OnCheckChanged();
    // The list's notifications still go on to the base class, unlike the button clicks below,
    // which end here.
    return CPropertyPage::OnCommand(wParam, lParam);
  }
  if (nCode == BN_CLICKED) {
    switch (nID) {
      case kIdTextLabels: OnShowTextLabels(); return TRUE;
      case kIdReset: OnResetToolbar(); return TRUE;
      case kToolbarsIdResetAll: OnResetAllToolbars(); return TRUE;
      case kToolbarsIdNew: OnNewToolbar(); return TRUE;
      case kIdRename: OnRenameToolbar(); return TRUE;
      case kIdDelete: OnDeleteToolbar(); return TRUE;
      default: break;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitToolbarsPage::OnSelchangeToolbarList() {
  const int iSel = m_wndToolbarList.GetCurSel();
  if (iSel < 0) {
    // The cached pointer is cleared together with the buttons, so the handlers that use it find
    // null when no row is selected.
    m_pSelectedToolbar = nullptr;
    for (CWnd* p : {(CWnd*)&m_bntResetToolbar, (CWnd*)&m_btnDelete, (CWnd*)&m_btnRename, (CWnd*)&m_wndTextLabels})
      p->EnableWindow(FALSE);
    return;
  }
  m_pSelectedToolbar = reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemData(iSel));
  m_bntResetToolbar.EnableWindow(m_pSelectedToolbar->CanBeRestored());
  const BOOL bUser = m_pSelectedToolbar->IsUserDefinedToolbar();
  m_btnDelete.EnableWindow(bUser);
  m_btnRename.EnableWindow(bUser);
  m_wndTextLabels.EnableWindow(m_pSelectedToolbar->AllowChangeTextLabels());
  // The member is set first, because UpdateData(FALSE) copies it into the check box.
  m_bTextLabels = m_pSelectedToolbar->AreTextLabels();
  UpdateData(FALSE);
}

void CKitToolbarsPage::OnCheckChanged() {
  const int iSel = m_wndToolbarList.GetCurSel();
  if (iSel < 0) return;
  auto* pBar = reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemData(iSel));
  const int nCheck = m_wndToolbarList.GetCheck(iSel);
  // The check is already changed when this runs. A toolbar that may be closed follows it; for one
  // that may not, a cleared check is put back.
  if (pBar->CanBeClosed()) {
    pBar->ShowControlBar(nCheck != 0, FALSE, TRUE);
  } else if (nCheck == 0) {
    m_wndToolbarList.SetCheck(iSel, 1);
    ::MessageBeep((UINT)-1);
  }
}

void CKitToolbarsPage::OnDblclkToolbarList() {
  const int iSel = m_wndToolbarList.GetCurSel();
  if (iSel >= 0) {
    auto* pBar = reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemData(iSel));
    if (pBar->CanBeClosed())
      m_wndToolbarList.SetCheck(iSel, !m_wndToolbarList.GetCheck(iSel));
    else
      ::MessageBeep((UINT)-1);
  }
  OnSelchangeToolbarList();
}

void CKitToolbarsPage::SetToolbarChecked(CKitToolBar* pToolBar, BOOL bCheck) {
  // The sheet can report a toolbar before this page has been opened; OnInitDialog reads the
  // visibility itself later.
  if (m_wndToolbarList.GetSafeHwnd() == nullptr) return;
  for (int i = 0; i < m_wndToolbarList.GetCount(); ++i) {
    // Rows are matched by pointer, since two toolbars may have the same name.
    if (reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemData(i)) == pToolBar) {
      m_wndToolbarList.SetCheck(i, bCheck ? 1 : 0);
      return;
    }
  }
}

void CKitToolbarsPage::OnShowTextLabels() {
  // The click has changed only the control, so its state is fetched into m_bTextLabels before it
  // is applied.
  UpdateData();
  if (m_pSelectedToolbar != nullptr && !m_pSelectedToolbar->IsLocked())
    m_pSelectedToolbar->EnableTextLabels(m_bTextLabels);
}

void CKitToolbarsPage::OnResetToolbar() {
  if (m_pSelectedToolbar == nullptr) return;
  if (AfxMessageBox(Formatted(kStrResetPrompt, WindowText(m_pSelectedToolbar)), MB_YESNO | MB_ICONQUESTION) == IDYES)
    m_pSelectedToolbar->RestoreOriginalState();
}

void CKitToolbarsPage::OnResetAllToolbars() {
  CString strPrompt;
  strPrompt.LoadString(kStrResetAllPrompt);
  if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CKitCommandManager* pCommands = GetCommandManager();
  // Command images belong to the command manager, not to one toolbar, so only the reset of all
  // touches them. They are cleared and set to the defaults before the toolbars are restored.
  pCommands->ClearAllCmdImages();
  for (const auto& [uiCmd, iImage] : CKitToolBar::GetDefaultImages()) pCommands->SetCmdImage(uiCmd, iImage, FALSE);
  // Only the listed toolbars are restored; those OnInitDialog left out stay as they are.
  for (int i = 0; i < m_wndToolbarList.GetCount(); ++i) {
    auto* pBar = reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemData(i));
    if (pBar->CanBeRestored()) pBar->RestoreOriginalState();
  }
}

void CKitToolbarsPage::OnNewToolbar() {
  CToolbarNameDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  if (m_pParentFrame == nullptr) {
    ::MessageBeep(MB_ICONASTERISK);
    return;
  }
  // The frame makes the toolbar and returns its pointer as the message result, 0 meaning none. The
  // name is passed as a pointer into the dialog object, so the message must be sent and not
  // posted.
  static const UINT msgCreate = ::RegisterWindowMessageA("KITTOOLBAR_CREATE");
  auto* pBar = reinterpret_cast<CKitToolBar*>(
      m_pParentFrame->SendMessage(msgCreate, 0, (LPARAM)(LPCSTR)dlg.m_strToolbarName));
  if (pBar == nullptr) return;
  const int i = AddToolbar(pBar, dlg.m_strToolbarName);
  // AddToolbar took the check from the window style; a new toolbar is shown as checked whatever
  // that style is at this moment.
  m_wndToolbarList.SetCheck(i, 1);
  m_wndToolbarList.SetCurSel(i);
  m_wndToolbarList.SetTopIndex(i);
  OnSelchangeToolbarList();
}

void CKitToolbarsPage::OnRenameToolbar() {
  CKitToolBar* pBar = m_pSelectedToolbar;
  if (pBar == nullptr) return;
  CToolbarNameDlg dlg(this);
  dlg.m_strToolbarName = WindowText(pBar);
  if (dlg.DoModal() != IDOK) return;
  pBar->SetWindowText(dlg.m_strToolbarName);
  // A floating toolbar's caption belongs to its mini frame, so that window needs the new name and
  // a repaint of its frame too.
  if (pBar->IsFloating()) {
    if (CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame()) {
      pMiniFrame->SetWindowText(dlg.m_strToolbarName);
      pMiniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
  }
  // A list box cannot change an item's text in place, and the new name may sort elsewhere: "Alpha"
  // renamed to "Zeta" moves down. The row is therefore removed and added again, with its data,
  // check and lock set anew.
  m_wndToolbarList.DeleteString((UINT)m_wndToolbarList.GetCurSel());
  const int i = AddToolbar(pBar, dlg.m_strToolbarName);
  m_wndToolbarList.SetCurSel(i);
  m_wndToolbarList.SetTopIndex(i);
  OnSelchangeToolbarList();
}

void CKitToolbarsPage::OnDeleteToolbar() {
  CKitToolBar* pBar = m_pSelectedToolbar;
  if (pBar == nullptr) return;
  if (m_pParentFrame == nullptr) {
    ::MessageBeep(MB_ICONASTERISK);
    return;
  }
  if (AfxMessageBox(Formatted(kStrDeletePrompt, WindowText(pBar)), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  static const UINT msgDelete = ::RegisterWindowMessageA("KITTOOLBAR_DELETE");
  const int iSel = m_wndToolbarList.GetCurSel();
  // After a nonzero answer the toolbar may be gone, so pBar must not be used below; a 0 keeps the
  // row and the selection.
  if (m_pParentFrame->SendMessage(msgDelete, 0, (LPARAM)pBar) == 0) {
    ::MessageBeep(MB_ICONASTERISK);
    return;
  }
  m_wndToolbarList.DeleteString((UINT)iSel);
  // Selecting again replaces m_pSelectedToolbar, which still points to the deleted toolbar. If
  // that was the last row, SetCurSel(0) fails and the handler sets the pointer to null.
  m_wndToolbarList.SetCurSel(0);
  OnSelchangeToolbarList();
}
