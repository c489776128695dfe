#include "uilib/docking/kitbasecontrolbar.h"

#include "uilib/docking/kitminiframewnd.h"

#include "platform/app/dialog.h"
#include "platform/app/frame.h"
#include "platform/controls/commctrl.h"
#include "platform/core/archive.h"
#include "platform/core/resource.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdockingcbwrapper.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"

// The wide tooltip text request (the platform names only the ANSI one).
#define KIT_TTN_NEEDTEXTW (TTN_FIRST - 10)

IMPLEMENT_DYNAMIC(CKitBaseControlBar, CWnd)

BEGIN_MESSAGE_MAP(CKitBaseControlBar, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_SETTINGCHANGE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CKitBaseControlBar::OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_HELPHITTEST, &CKitBaseControlBar::OnHelpHitTest)
  ON_MESSAGE(WM_INITDIALOG, &CKitBaseControlBar::OnInitDialog)
  ON_MESSAGE(WM_SETICON, &CKitBaseControlBar::OnSetIcon)
END_MESSAGE_MAP()

namespace {

constexpr const char* kRegSection = "KitBaseControlBars";
constexpr const char* kRegEntryFmt = "%sKitBaseControlBar-%d";
constexpr const char* kRegEntryFmtId = "%sKitBaseControlBar-%d%x";
constexpr const char* kRegVisible = "IsVisible";

BOOL IsDialogWnd(CWnd* pWnd) { return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CDialog)); }

// A tab window sizes itself to the bars it holds by their fixed horizontal size, not by their
// windows (which it sizes itself).
const bool g_bTabHooksInstalled = [] {
  g_KitTabWndHooks.pfnGetBarFixedSize = [](CWnd* pWnd, CSize* pSize) -> BOOL {
    auto* pBar = DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd);
    if (pBar == nullptr || pSize == nullptr) return FALSE;
    *pSize = pBar->CalcFixedLayout(FALSE, TRUE);
    return TRUE;
  };
  return true;
}();

}  // namespace

CKitBaseControlBar::CKitBaseControlBar() = default;

CKitBaseControlBar::~CKitBaseControlBar() = default;

UINT CKitBaseControlBar::CheckEmptyMiniFrameMessage() {
  static const UINT msg = ::RegisterWindowMessageA("KITMSG_CHECKEMPTYMINIFRAME");
  return msg;
}

UINT CKitBaseControlBar::PopupMenuMessage() {
  static const UINT msg = ::RegisterWindowMessageA("KITTOOLBAR_POPUPMENU");
  return msg;
}

// ---- State ----

BOOL CKitBaseControlBar::IsHorizontal() { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

BOOL CKitBaseControlBar::IsDocked() {
  // Floating means being in a mini frame that holds this one bar (a frame of several panes holds
  // them as docked, and a tab floats with its tabbed bar).
  CKitMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
  return pMiniFrame == nullptr || pMiniFrame->GetControlBarCount() != 1;
}

BOOL CKitBaseControlBar::IsTabbed() {
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitBaseTabWnd));
}

BOOL CKitBaseControlBar::IsVisible() {
  HWND hWndTab = nullptr;
  CKitBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
  if (pTabWnd == nullptr) {
    if (g_bKitRestoringDockState) return m_bRecentVisibleState;
    return m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
  }
  // A tab is visible while its tab window is and its tab is shown.
  return pTabWnd->IsWindowVisible() && pTabWnd->IsTabVisible(pTabWnd->GetTabFromHwnd(hWndTab));
}

CKitBaseTabWnd* CKitBaseControlBar::GetParentTabWnd(HWND& hWndTab) const {
  hWndTab = nullptr;
  CWnd* pTab = const_cast<CKitBaseControlBar*>(this);
  CWnd* pParent = m_hWnd ? GetParent() : nullptr;
  if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitDockingCBWrapper))) {
    pTab = pParent;
    pParent = pParent->GetParent();
  }
  if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitBaseTabbedBar)))
    pParent = static_cast<CKitBaseTabbedBar*>(pParent)->GetUnderlyingTabWnd();
  auto* pTabWnd = pParent != nullptr ? DYNAMIC_DOWNCAST(CKitBaseTabWnd, pParent) : nullptr;
  // A child of a tab window that none of its tabs shows (a bar of the window's own, a bar whose
  // tab went) is on no tab.
  if (pTabWnd == nullptr || pTabWnd->GetTabFromHwnd(pTab->GetSafeHwnd()) < 0) return nullptr;
  hWndTab = pTab->GetSafeHwnd();
  return pTabWnd;
}

CKitBaseTabbedBar* CKitBaseControlBar::GetParentTabbedBar() const {
  HWND hWndTab = nullptr;
  CKitBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
  CWnd* pOwner = pTabWnd != nullptr ? pTabWnd->GetParent() : nullptr;
  auto* pTabbed = pOwner != nullptr ? DYNAMIC_DOWNCAST(CKitBaseTabbedBar, pOwner) : nullptr;
  return pTabbed != nullptr && pTabbed->GetUnderlyingTabWnd() == pTabWnd ? pTabbed : nullptr;
}

CFrameWnd* CKitBaseControlBar::GetDockSiteFrameWnd() {
  if (!m_pDockSite && m_hWnd) {
    // A bar in a dialog or in a desktop application bar lives outside any frame.
    static CRuntimeClass* const pAppBarClass = CRuntimeClass::FromName("CKitAppBarWnd");
    CWnd* pParent = GetParent();
    if (IsDialogWnd(pParent) || (pParent && pAppBarClass && pParent->IsKindOf(pAppBarClass)))
      g_KitGlobalUtils.m_bDialogApp = TRUE;
  }
  return m_pDockSite;
}

int CKitBaseControlBar::GetDockMode() { return m_nDockMode != KIT_DT_UNDEFINED ? m_nDockMode : g_nKitDefaultDockMode; }

HICON CKitBaseControlBar::GetBarIcon(BOOL bBigIcon) {
  return m_hWnd ? (HICON)SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL) : nullptr;
}

BOOL CKitBaseControlBar::CanFloat() {
  if ((m_dwLibraryStyle & KIT_CBRS_FLOAT) == 0) return FALSE;
  // A tab floats only when its tab window lets it leave.
  HWND hWndTab = nullptr;
  CKitBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
  return pTabWnd == nullptr || pTabWnd->IsTabDetachable(pTabWnd->GetTabFromHwnd(hWndTab));
}

void CKitBaseControlBar::SetBarAlignment(DWORD dwAlignment) {
  m_dwStyle = (m_dwStyle & ~(DWORD)CBRS_ALIGN_ANY) | (dwAlignment & CBRS_ALIGN_ANY);
}

// The nearest mini frame above the bar (a tab's is its tabbed bar's); the search ends at the
// first window that is no child.
CKitMiniFrameWnd* CKitBaseControlBar::GetParentMiniFrame(BOOL /*bNoAssert*/) {
  for (CWnd* pParent = m_hWnd ? GetParent() : nullptr; pParent != nullptr; pParent = pParent->GetParent()) {
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pParent)) return pMiniFrame;
    if ((pParent->GetStyle() & WS_CHILD) == 0) break;
  }
  return nullptr;
}

void CKitBaseControlBar::CopyState(CKitBaseControlBar* pOrgBar) {
  if (!pOrgBar) return;
  m_dwEnabledAlignment = pOrgBar->m_dwEnabledAlignment;
  m_bRecentVisibleState = pOrgBar->m_bRecentVisibleState;
  m_bIsRestoredFromRegistry = pOrgBar->m_bIsRestoredFromRegistry;
  m_pDockSite = pOrgBar->m_pDockSite;
  m_rectSaved = pOrgBar->m_rectSaved;
  m_bIsDlgControl = pOrgBar->m_bIsDlgControl;
  m_dwStyle = pOrgBar->m_dwStyle;
  m_dwLibraryStyle = pOrgBar->m_dwLibraryStyle;
}

CSize CKitBaseControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (!bStretch) return CSize(0, 0);
  return bHorz ? CSize(32767, 0) : CSize(0, 32767);
}

CRect CKitBaseControlBar::GetLookClientRect() {
  CRect rect;
  if (m_hWnd) GetClientRect(&rect);
  return rect;
}

// ---- Creation ----

BOOL CKitBaseControlBar::CreateEx(DWORD dwStyleEx, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                                  const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwLibraryStyle,
                                  CCreateContext* pContext) {
  m_bIsDlgControl = IsDialogWnd(pParentWnd);
  m_dwStyle |= dwStyle;
  SetLibraryStyle(dwLibraryStyle);

  if (m_lpszBarTemplateName) {
    HRSRC hRes = ::FindResourceA(nullptr, m_lpszBarTemplateName, RT_DIALOG);
    const void* pTemplate = hRes ? ::LockResource(::LoadResource(nullptr, hRes)) : nullptr;
    if (!pTemplate || !pParentWnd) return FALSE;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)pTemplate, pParentWnd->GetSafeHwnd(),
                                             nullptr, 0);
    if (!AfxUnhookWindowCreate() || !hWnd) return FALSE;
    DWORD style = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    style = (style & ~(DWORD)(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD;
    ::SetWindowLongA(hWnd, GWL_STYLE, (LONG)style);
    ::SetClassLongPtrA(hWnd, GCLP_HBRBACKGROUND, (LONG_PTR)::GetSysColorBrush(COLOR_BTNFACE));
    ::SetWindowLongA(hWnd, GWL_ID, (LONG)nID);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    m_sizeDialog = rectWnd.Size();
  } else if (!CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) {
    return FALSE;
  }

  if (pParentWnd && pParentWnd->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
  } else {
    // The first frame above the parent; a floating mini frame leads on to its owner frame.
    m_pDockSite = FindParentFrame(pParentWnd);
  }
  m_bIsDlgControl = IsDialogWnd(pParentWnd);
  return TRUE;
}

// ---- Showing, moving, layout ----

void CKitBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (!m_hWnd) return;
  HWND hWndTab = nullptr;
  CKitBaseTabWnd* pTabWnd = IsTabbed() ? GetParentTabWnd(hWndTab) : nullptr;
  if (pTabWnd == nullptr) {
    // A floating bar goes and comes back with its mini frame: hidden alone it would leave an
    // empty frame on the screen, and shown alone it would stay inside a frame the user closed.
    // The frame checks afterwards whether anything visible is left in it.
    CKitMiniFrameWnd* pMiniFrame = IsFloating() ? GetParentMiniFrame(TRUE) : nullptr;
    if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr) {
      ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
      pMiniFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
      pMiniFrame->PostMessage(CheckEmptyMiniFrameMessage(), 0, 0);
      return;
    }
    // Docked bars are shown through their dock bar; a bar in none is shown directly and the
    // frame lays its bars out again.
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!bDelay) AdjustDockingLayout();
    return;
  }
  // A tab is shown and hidden with its tab; its tabbed bar shows while a tab is visible.
  if (CKitBaseTabbedBar* pTabbed = GetParentTabbedBar()) {
    const BOOL bTabbedHidden = !pTabbed->IsVisible();
    pTabbed->ShowTab(this, bShow, bDelay, bActivate);
    if (bTabbedHidden && bShow && pTabbed->GetTabsNum() > 1) return;
    if (::IsWindow(pTabbed->GetSafeHwnd()) && pTabWnd->GetVisibleTabsNum() == 0)
      pTabbed->ShowControlBar(bShow, bDelay, bActivate);
    return;
  }
  pTabWnd->ShowTab(pTabWnd->GetTabFromHwnd(hWndTab), bShow, !bDelay, bActivate);
}

void CKitBaseControlBar::AdjustDockingLayout(HDWP hdwp) {
  if (CKitFrameDocking* pFrame = HostFrame(FALSE)) pFrame->AdjustDockingLayout(hdwp);
}

CRect CKitBaseControlBar::GetWindowRectInParent() {
  CRect rect;
  if (!m_hWnd) return rect;
  GetWindowRect(&rect);
  // A bar in a dock bar lies in the dock bar's coordinates (its parent), whatever its dock site.
  CWnd* pRef = m_pParentDockBar ? nullptr : m_pDockSite;
  if (!pRef || !pRef->GetSafeHwnd()) pRef = GetParent();
  if (pRef) pRef->ScreenToClient(&rect);
  return rect;
}

HDWP CKitBaseControlBar::SetWindowRectInParent(CRect rect, BOOL bRepaint, HDWP hdwp) {
  if (!m_hWnd) return hdwp;
  if (GetWindowRectInParent() == rect) return hdwp;
  if (hdwp) {
    return SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE,
                        hdwp);
  }
  MoveWindow(rect, bRepaint);
  return nullptr;
}

HDWP CKitBaseControlBar::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                                      HDWP hdwp) {
  if (!hdwp) {
    CWnd::SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
    return nullptr;
  }
  HWND hAfter = pWndInsertAfter ? pWndInsertAfter->GetSafeHwnd() : nullptr;
  HDWP hdwpNew = ::DeferWindowPos(hdwp, m_hWnd, hAfter, x, y, cx, cy, nFlags);
  if (!hdwpNew) {
    CWnd::SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
    return hdwp;
  }
  return hdwpNew;
}

// ---- Archive and registry ----

void CKitBaseControlBar::Serialize(CArchive& ar) {
  CWnd::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (DWORD)(m_dwStyle & CBRS_ALIGN_ANY);
    ar << (DWORD)IsVisible();
  } else {
    DWORD dwAlign = 0, dwVisible = 0;
    ar >> dwAlign;
    ar >> dwVisible;
    m_dwStyle |= dwAlign;
    m_bRecentVisibleState = (BOOL)dwVisible;
  }
}

namespace {

CString BaseBarKey(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  CString strPath = BuildRegistryPath(kRegSection, lpszProfileName);
  CString strKey;
  if (uiID == (UINT)-1) strKey.Format(kRegEntryFmt, (LPCSTR)strPath, nIndex);
  else strKey.Format(kRegEntryFmtId, (LPCSTR)strPath, nIndex, uiID);
  return strKey;
}

}  // namespace

BOOL CKitBaseControlBar::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  if (nIndex == -1) nIndex = m_hWnd ? GetDlgCtrlID() : 0;
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (registry.CreateKey(BaseBarKey(lpszProfileName, nIndex, uiID))) registry.WriteInt(kRegVisible, IsVisible());
  return TRUE;
}

BOOL CKitBaseControlBar::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  if (nIndex == -1) nIndex = m_hWnd ? GetDlgCtrlID() : 0;
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(BaseBarKey(lpszProfileName, nIndex, uiID))) return FALSE;
  int nVisible = m_bRecentVisibleState;
  if (registry.Read(kRegVisible, nVisible)) m_bRecentVisibleState = nVisible != 0;
  m_bIsRestoredFromRegistry = TRUE;
  return TRUE;
}

BOOL CKitBaseControlBar::RequestBarMenu(CWnd* pTarget, int x, int y) {
  if (!pTarget || !pTarget->GetSafeHwnd()) return FALSE;
  // A target that shows a menu of its own answers 0; otherwise the dock manager of the bar's
  // frame shows its menu of bars at the point.
  if (pTarget->SendMessage(PopupMenuMessage(), (WPARAM)m_hWnd, MAKELPARAM(x, y)) == 0) return FALSE;
  CKitFrameDocking* pFrame = m_hWnd ? FrameDocking(FindParentFrame(this)) : nullptr;
  if (CKitDockManager* pDockManager = pFrame ? pFrame->GetDockManager() : nullptr)
    pDockManager->OnShowBarsContextMenu(CPoint(x, y));
  return TRUE;
}

// ---- Frame dispatch ----

CKitFrameDocking* CKitBaseControlBar::FrameDocking(CWnd* pFrame) { return dynamic_cast<CKitFrameDocking*>(pFrame); }

CKitFrameDocking* CKitBaseControlBar::HostFrame(BOOL bSearchUp) {
  CFrameWnd* pFrame = GetDockSiteFrameWnd();
  if (!pFrame) {
    if (g_KitGlobalUtils.m_bDialogApp || !bSearchUp) return nullptr;
    pFrame = m_hWnd ? FindParentFrame(this) : nullptr;
  }
  return FrameDocking(pFrame);
}

BOOL CKitBaseControlBar::AddToFrameDockManager(CKitBaseControlBar* pBar) {
  CKitFrameDocking* pFrame = HostFrame(TRUE);
  return pFrame ? pFrame->AddToFrameDockManager(pBar) : FALSE;
}

void CKitBaseControlBar::RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                    BOOL bAutoHide, CKitBaseControlBar* pBarReplacement) {
  if (CKitFrameDocking* pFrame = HostFrame(TRUE)) {
    pFrame->RemoveFromFrameDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
  }
}

BOOL CKitBaseControlBar::IsPointNearFrameDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
  CKitFrameDocking* pFrame = HostFrame(FALSE);
  if (!pFrame) return g_KitGlobalUtils.m_bDialogApp && !m_pDockSite;
  return pFrame->IsPointNearFrameDockBar(point, dwBarAlignment, bOuterEdge);
}

CKitBaseControlBar* CKitBaseControlBar::FrameControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                                 CRuntimeClass* pRTCBarType) {
  CKitFrameDocking* pFrame = HostFrame(FALSE);
  return pFrame ? pFrame->FrameControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType) : nullptr;
}

BOOL CKitBaseControlBar::InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget,
                                                    BOOL bAfter) {
  CKitFrameDocking* pFrame = HostFrame(FALSE);
  return pFrame ? pFrame->InsertIntoFrameDockManager(pBar, pTarget, bAfter) : FALSE;
}

void CKitBaseControlBar::DockToFrame(BOOL bUseDockSite) {
  if (!GetDockSiteFrameWnd() && g_KitGlobalUtils.m_bDialogApp) return;
  CWnd* pFrameWnd = bUseDockSite ? m_pDockSite : (m_hWnd ? FindParentFrame(this) : nullptr);
  if (CKitFrameDocking* pFrame = FrameDocking(pFrameWnd)) pFrame->DockToFrame(this);
}

// ---- Painting and messages ----

void CKitBaseControlBar::DoPaint(CDC* pDC) {
  CRect rectClip;
  pDC->GetClipBox(&rectClip);
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
}

void CKitBaseControlBar::OnPaint() {
  CPaintDC dc(this);
  if (IsVisible()) DoPaint(&dc);
}

void CKitBaseControlBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The dock row is told of the bar's new size (the row has nothing to do with it yet).
}

void CKitBaseControlBar::OnSettingChange(UINT uFlags, LPCSTR lpszSection) {
  CWnd::OnSettingChange(uFlags, lpszSection);
  g_KitGlobalData.UpdateWorkArea();
}

LRESULT CKitBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // A bar whose dock bar is hidden shows nothing to update either.
  if (!IsVisible() || (m_pParentDockBar && !m_pParentDockBar->IsVisible())) return 0;
  CWnd* pOwner = GetOwner();
  CFrameWnd* pTarget = pOwner && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : FindParentFrame(this);
  if (pTarget) OnUpdateCmdUI(pTarget, (BOOL)wParam);
  return 0;
}

LRESULT CKitBaseControlBar::OnHelpHitTest(WPARAM, LPARAM lParam) {
  CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  INT_PTR nHit = OnToolHitTest(point, nullptr);
  if (nHit != -1) return 0x10000 + nHit;
  int nID = GetDlgCtrlID();
  return nID != 0 ? 0x50000 + nID : 0;
}

LRESULT CKitBaseControlBar::OnInitDialog(WPARAM, LPARAM) {
  if (!m_lpszBarTemplateName) return Default();
  if (!ExecuteDlgInit(m_lpszBarTemplateName)) return FALSE;
  UpdateData(FALSE);
  return TRUE;
}

// A tab shows its bar's icon: a new icon of the bar goes to its tab too.
LRESULT CKitBaseControlBar::OnSetIcon(WPARAM, LPARAM) {
  const LRESULT lResult = Default();
  HWND hWndTab = nullptr;
  if (CKitBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab))
    pTabWnd->SetTabHicon(pTabWnd->GetTabFromHwnd(hWndTab), GetBarIcon(FALSE));
  return lResult;
}

LRESULT CKitBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_NOTIFY:
    case WM_COMMAND: {
      LRESULT lResult = 0;
      if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
      if (message == WM_NOTIFY && lParam) {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        if (pNMHDR->code == TTN_NEEDTEXTA || pNMHDR->code == KIT_TTN_NEEDTEXTW) {
          // A tooltip text request the owner leaves without text or resource gets the
          // default processing.
          CWnd* pOwner = GetOwner();
          lResult = pOwner ? pOwner->SendMessage(message, wParam, lParam) : 0;
          const NMTTDISPINFOA* pTTT = reinterpret_cast<const NMTTDISPINFOA*>(lParam);
          if ((pTTT->lpszText && *pTTT->lpszText) || pTTT->szText[0] || pTTT->hinst) return lResult;
          break;
        }
      }
      CWnd* pOwner = GetOwner();
      return pOwner ? pOwner->SendMessage(message, wParam, lParam) : 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CKitBaseControlBar::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  CFrameWnd* pTop = GetTopLevelFrame();
  if (!pTop || !pTop->m_bHelpMode) {
    for (CWnd* pOwner = GetOwner(); pOwner; pOwner = pOwner->GetParentFrame()) {
      if (pOwner->PreTranslateMessage(pMsg)) return TRUE;
    }
  }
  return m_hWnd && ::IsDialogMessageA(m_hWnd, pMsg);
}
