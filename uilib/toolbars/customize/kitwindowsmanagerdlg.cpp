// CKitWindowsManagerDlg: the list of the frame's document windows and what its buttons do to
// them.
#include "uilib/toolbars/customize/kitwindowsmanagerdlg.h"

#include <algorithm>

#include "platform/app/afxmsg.h"
#include "platform/app/cmdtarget.h"
#include "platform/app/ddx.h"
#include "platform/app/doc.h"
#include "platform/app/winapp.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

// These numbers must match the dialog template's ids: GetDlgItem, DDX_Control and the switch in
// OnCommand find the controls by them.
constexpr UINT kWindowsDialog = 16927;
constexpr int kIdActivate = 16920;
constexpr int kIdSave = 16921;
constexpr int kIdClose = 16922;
constexpr int kIdWindowList = 16923;
constexpr int kIdTileHorz = 16924;
constexpr int kIdMinimize = 16925;
constexpr int kIdCascade = 16926;
constexpr int kIdTileVert = 16928;
constexpr int kIdHelp = 57670;
// GetWindowTextA counts the terminating null in its limit, so with 256 a longer title is cut at
// 255 characters.
constexpr int kMaxTitle = 256;

// The frame's windows dialog command shows this dialog.
const bool g_bHookInstalled = [] {
  // Installed while the program's globals are initialised. The lambda captures nothing: the frame
  // and the help flag arrive with the call, and DoModal returns only when the dialog has ended, so
  // the dialog can live on the stack.
  g_KitWindowsDialogHook.pfnShowWindowsDialog = [](CKitMDIFrameWnd* pFrame, BOOL bShowHelpButton) {
    CKitWindowsManagerDlg dlg(pFrame, bShowHelpButton);
    dlg.DoModal();
  };
  return true;
}();

}  // namespace

// The frame is both the dialog's parent and the source of the list. With a null frame the list
// stays empty and the action buttons are disabled; OnClose and Arrange need a real one.
CKitWindowsManagerDlg::CKitWindowsManagerDlg(CKitMDIFrameWnd* pMDIFrame, BOOL bHelpButton)
    : CDialog(kWindowsDialog, pMDIFrame), m_pMDIFrame(pMDIFrame), m_bHelpButton(bHelpButton) {}

// Windows gives the same number to everyone who registers this string, so a main window can
// register it too to recognise the message.
UINT CKitWindowsManagerDlg::GetWindowHelpMessage() {
  static const UINT msg = ::RegisterWindowMessageA("WINDOW_HELP");
  return msg;
}

BOOL CKitWindowsManagerDlg::Contains(const std::vector<HWND>& list, HWND hWnd) {
  return std::find(list.begin(), list.end(), hWnd) != list.end();
}

void CKitWindowsManagerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdWindowList, m_wndList);
}

// The base call comes first because it runs the data exchange that attaches m_wndList.
// FillWindowList must run before the arranging buttons are dealt with, as it works out
// m_bArrangeAllowed. The buttons are hidden only here; later refills change just their enabled
// state.
BOOL CKitWindowsManagerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* pMain = AfxGetMainWnd();
  if (pMain != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL)) ModifyStyleEx(0, WS_EX_LAYOUTRTL);

  FillWindowList();
  if (!m_bArrangeAllowed) {
    for (int nID : {kIdTileHorz, kIdTileVert, kIdCascade, kIdMinimize})
      if (CWnd* pButton = GetDlgItem(nID)) pButton->ShowWindow(SW_HIDE);
  }
  SelectActive();
  UpdateButtons();
  if (CWnd* pHelp = GetDlgItem(kIdHelp)) pHelp->ShowWindow(m_bHelpButton ? SW_SHOW : SW_HIDE);
  return TRUE;
}

// Rebuilds the list and both refusal lists from the MDI client's children. The selection is lost,
// so callers follow it with SelectActive and UpdateButtons.
void CKitWindowsManagerDlg::FillWindowList() {
  m_wndList.SetRedraw(FALSE);
  m_wndList.ResetContent();
  m_bArrangeAllowed = TRUE;
  m_CloseRefusing.clear();
  m_SaveRefusing.clear();

  CClientDC dc(&m_wndList);
  CFont* pOldFont = dc.SelectObject(GetFont());
  int cxWidest = 0;
  HWND hClient = m_pMDIFrame != nullptr ? m_pMDIFrame->m_hWndMDIClient : nullptr;
  for (HWND hChild = hClient != nullptr ? ::GetWindow(hClient, GW_CHILD) : nullptr; hChild != nullptr;
       hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    // FromHandlePermanent finds only windows that already have a C++ object, so other children of
    // the client give null and are skipped.
    auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(hChild));
    if (pChild == nullptr || !pChild->CanShowOnWindowsList()) continue;
    char szTitle[kMaxTitle + 1] = "";
    ::GetWindowTextA(hChild, szTitle, kMaxTitle);
    // The list is sorted, so a new title may land above older ones; the handle has to go to the
    // index that AddString returns.
    const int nIndex = m_wndList.AddString(szTitle);
    m_wndList.SetItemData(nIndex, (DWORD_PTR)hChild);
    cxWidest = std::max(cxWidest, (int)dc.GetTextExtent(szTitle, (int)strlen(szTitle)).cx);
    if (pChild->IsReadOnly()) m_SaveRefusing.push_back(hChild);
    // One window without a system menu turns arranging off for the whole list. Otherwise the Close
    // item decides: if it is missing (-1), greyed or disabled, the window is noted as refusing to
    // close.
    if (pChild->GetStyle() & WS_SYSMENU) {
      HMENU hSysMenu = ::GetSystemMenu(hChild, FALSE);
      if (hSysMenu == nullptr) {
        m_bArrangeAllowed = FALSE;
      } else {
        const UINT nState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
        if (nState == (UINT)-1 || (nState & (MF_GRAYED | MF_DISABLED)) != 0) m_CloseRefusing.push_back(hChild);
      }
    } else {
      m_bArrangeAllowed = FALSE;
    }
  }
  // The text starts to the right of the icon, so the extent exceeds the widest title: 200 pixels
  // with a 17 pixel scroll bar width give 200 + 17 + 30 = 247.
  m_wndList.SetHorizontalExtent(cxWidest + ::GetSystemMetrics(SM_CXHSCROLL) + 30);
  dc.SelectObject(pOldFont);
  m_wndList.SetRedraw(TRUE);
  m_wndList.Invalidate();
}

// An active window that is not listed leaves nothing selected. Selecting from code sends no
// LBN_SELCHANGE, so callers must run UpdateButtons themselves.
void CKitWindowsManagerDlg::SelectActive() {
  if (m_wndList.GetCount() == 0) return;
  m_wndList.SetSel(-1, FALSE);
  HWND hActive = m_pMDIFrame != nullptr && m_pMDIFrame->m_hWndMDIClient != nullptr
                     ? (HWND)::SendMessageA(m_pMDIFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)
                     : nullptr;
  for (int i = 0; i < m_wndList.GetCount(); ++i) {
    if (WindowOf(i) == hActive) {
      m_wndList.SetSel(i, TRUE);
      break;
    }
  }
}

// Closing needs every selected window to allow it, saving needs just one. With A refusing to close
// and B read-only both selected, Close is disabled, Save is enabled because of A, and Activate is
// disabled because two are selected.
void CKitWindowsManagerDlg::UpdateButtons() {
  const int nSelected = m_wndList.GetSelCount();
  BOOL bCanClose = nSelected > 0;
  BOOL bCanSave = FALSE;
  // Every selected window counts for saving: one that refuses closing must not hide the
  // others that can be saved.
  for (int i = 0; i < m_wndList.GetCount(); ++i) {
    if (m_wndList.GetSel(i) <= 0) continue;
    const HWND hWnd = WindowOf(i);
    if (Contains(m_CloseRefusing, hWnd)) bCanClose = FALSE;
    if (!Contains(m_SaveRefusing, hWnd)) bCanSave = TRUE;
  }
  auto enable = [this](int nID, BOOL bEnable) {
    if (CWnd* pButton = GetDlgItem(nID)) pButton->EnableWindow(bEnable);
  };
  enable(kIdClose, bCanClose);
  enable(kIdSave, bCanSave);
  enable(kIdTileHorz, m_bArrangeAllowed && nSelected > 1);
  enable(kIdTileVert, m_bArrangeAllowed && nSelected > 1);
  enable(kIdCascade, m_bArrangeAllowed && nSelected > 1);
  enable(kIdMinimize, m_bArrangeAllowed && nSelected > 0);
  enable(kIdActivate, nSelected == 1);
}

// Reached by the button and by a double click, hence its own check for exactly one selected entry.
// Only a successful activation ends the dialog; the other actions leave it open.
void CKitWindowsManagerDlg::OnActivate() {
  if (m_wndList.GetSelCount() != 1) return;
  int nIndex = -1;
  m_wndList.GetSelItems(1, &nIndex);
  const HWND hWnd = WindowOf(nIndex);
  if (hWnd == nullptr || !::IsWindow(hWnd)) return;
  if (::IsIconic(hWnd)) ::ShowWindow(hWnd, SW_RESTORE);
  ::SendMessageA(m_pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
  EndDialog(IDOK);
}

// Read-only windows and those without a document are passed over. The refill picks up titles
// changed by saving and leaves only the active window selected.
void CKitWindowsManagerDlg::OnSave() {
  for (int i = 0; i < m_wndList.GetCount(); ++i) {
    if (m_wndList.GetSel(i) <= 0) continue;
    const HWND hWnd = WindowOf(i);
    if (Contains(m_SaveRefusing, hWnd)) continue;
    auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
    if (pFrame == nullptr) continue;
    if (CDocument* pDoc = pFrame->GetActiveDocument()) pDoc->DoFileSave();
  }
  FillWindowList();
  SelectActive();
  UpdateButtons();
}

void CKitWindowsManagerDlg::OnClose() {
  const HWND hClient = m_pMDIFrame->m_hWndMDIClient;
  // From the last entry up; a window that stays (it refused, or its save prompt was cancelled)
  // stops the rest.
  for (int i = m_wndList.GetCount() - 1; i >= 0; --i) {
    if (m_wndList.GetSel(i) <= 0) continue;
    const HWND hWnd = WindowOf(i);
    ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
    // WM_CLOSE is sent, not posted, so the outcome is known here. A window counts as having stayed
    // only if it is still a child of the MDI client. The list is not refilled inside the loop,
    // which keeps the indices valid.
    if (::IsWindow(hWnd) && ::GetParent(hWnd) == hClient) break;
  }
  FillWindowList();
  SelectActive();
  UpdateButtons();
}

void CKitWindowsManagerDlg::OnMinimize() {
  m_wndList.SetRedraw(FALSE);
  for (int i = m_wndList.GetCount() - 1; i >= 0; --i)
    if (m_wndList.GetSel(i) > 0) ::ShowWindow(WindowOf(i), SW_MINIMIZE);
  m_wndList.SetRedraw(TRUE);
  FillWindowList();
  SelectActive();
  UpdateButtons();
}

// Cascading and tiling leave minimised windows out, which is why the unselected ones are minimised
// first: with two of three selected, the two share the client area. The client is locked so the
// steps in between don't show, and must be unlocked at the end. The list is not refilled, so the
// selection stays for another arrangement.
void CKitWindowsManagerDlg::Arrange(UINT message, WPARAM wParam) {
  CWaitCursor wait;
  const HWND hClient = m_pMDIFrame->m_hWndMDIClient;
  ::LockWindowUpdate(hClient);
  for (int i = m_wndList.GetCount() - 1; i >= 0; --i)
    ::ShowWindow(WindowOf(i), m_wndList.GetSel(i) > 0 ? SW_RESTORE : SW_MINIMIZE);
  ::SendMessageA(hClient, message, wParam, 0);
  ::LockWindowUpdate(nullptr);
}

// The message is sent, so the dialog pointer in lParam is valid while the main window handles it.
void CKitWindowsManagerDlg::SendHelp() {
  if (CWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(GetWindowHelpMessage(), 0, (LPARAM)this);
}

BOOL CKitWindowsManagerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nID == kIdWindowList) {
    if (nCode == LBN_SELCHANGE) UpdateButtons();
    if (nCode == LBN_DBLCLK) OnActivate();
    return TRUE;
  }
  // BN_CLICKED is 0, the same code a menu command carries; a non-null lParam, the control's
  // handle, tells a real button click apart.
  if (nCode == BN_CLICKED && lParam != 0) {
    switch (nID) {
      case kIdActivate: OnActivate(); return TRUE;
      case kIdSave: OnSave(); return TRUE;
      case kIdClose: OnClose(); return TRUE;
      case kIdMinimize: OnMinimize(); return TRUE;
      case kIdCascade: OnCascade(); return TRUE;
      case kIdTileHorz: OnTileHorizontally(); return TRUE;
      case kIdTileVert: OnTileVertically(); return TRUE;
      case kIdHelp: SendHelp(); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CKitWindowsManagerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && (int)wParam == kIdWindowList) {
    DrawEntry((LPDRAWITEMSTRUCT)lParam);
    return TRUE;
  }
  if (message == WM_HELP) {
    SendHelp();
    return TRUE;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CKitWindowsManagerDlg::DrawEntry(LPDRAWITEMSTRUCT lpDIS) {
  // An item id of -1 comes from an empty list that has the focus; there is no entry to draw.
  if (lpDIS == nullptr || lpDIS->itemID == (UINT)-1) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rect(lpDIS->rcItem);
  const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  // Neither brush is created here, so neither may be deleted.
  const HBRUSH hBrush =
      bSelected ? (HBRUSH)g_KitGlobalData.brushHighlight.GetSafeHandle() : ::GetSysColorBrush(COLOR_WINDOW);
  const COLORREF clrText = bSelected ? g_KitGlobalData.colorHighlightText : ::GetSysColor(COLOR_WINDOWTEXT);
  if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) ::FillRect(lpDIS->hDC, &rect, hBrush);

  const HWND hWnd = (HWND)lpDIS->itemData;
  CString strTitle;
  m_wndList.GetText((int)lpDIS->itemID, strTitle);
  CRect rectText = rect;
  // Room for the square icon: at a height of 16 the text starts 20 pixels in, while the icon
  // covers pixels 2 to 18.
  rectText.left += rect.Height() + 4;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  pDC->DrawText(strTitle, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(clrOld);
  pDC->SetBkMode(nOldMode);

  // The class's small icon; a class registered with one icon size only shows that one shrunk.
  HICON hIcon = hWnd != nullptr ? (HICON)::GetClassLongPtr(hWnd, GCLP_HICONSM) : nullptr;
  if (hIcon == nullptr && hWnd != nullptr) hIcon = (HICON)::GetClassLongPtr(hWnd, GCLP_HICON);
  if (hIcon != nullptr) {
    // The icon in the square at the entry's left, two pixels in from its edge.
    ::DrawIconEx(lpDIS->hDC, rect.left + 2, rect.top, hIcon, rect.Height(), rect.Height(), 0, nullptr, DI_NORMAL);
  }
  // DrawFocusRect inverts, so a second call removes the rectangle. A focus change therefore draws
  // it whether the focus came or went, while a full redraw draws it only on the focused entry.
  if ((lpDIS->itemAction & ODA_FOCUS) || ((lpDIS->itemAction & ODA_DRAWENTIRE) && (lpDIS->itemState & ODS_FOCUS)))
    pDC->DrawFocusRect(rect);
}
