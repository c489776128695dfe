/*
 * Runs a floating popup window that hosts at most one docking bar and draws its own border,
 * caption and caption buttons in the non-client area. The hosted bar is held as a window handle
 * and looked up afresh when needed; the caption height and border widths feed sizing, hit testing
 * and painting alike. Adding a bar sets the frame's text, icons, buttons and roll-up timer, while
 * removing it destroys the frame at once or posts a message that lets OnCheckEmpty decide later. A
 * static map shared by the frames finds floating bars by control ID. A frame deletes itself with
 * its window, so it must not be touched after DestroyWindow.
 */
#include "uilib/docking/kitminiframewnd.h"

#include <algorithm>

#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/controls/cmnwrap.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"

IMPLEMENT_SERIAL(CKitMiniFrameWnd, CWnd, 1)

CList<HWND, HWND> CKitMiniFrameWnd::s_lstFrames;
// Control ID to bar window. Handles are stored instead of object pointers so that a lookup can
// test with IsWindow whether the bar still exists. An ID has one slot, so a later bar with the
// same ID takes it over.
std::map<UINT, HWND> CKitMiniFrameWnd::s_mapFloatingBars;
CWnd* CKitMiniFrameWnd::m_pWndRecentParent = nullptr;

namespace {

// Pixels between neighbouring caption buttons, used by ArrangeCaptionButtons.
constexpr int kCaptionButtonGap = 4;
// Milliseconds between two ticks of the roll-up timer.
constexpr UINT kRollUpPeriod = 250;
// The two timer IDs must differ because both timers run on the same window.
constexpr UINT_PTR kDockTimer = 4;
constexpr UINT_PTR kRollUpTimer = 5;
// Bit of a bar's library style that enables rolling up. SetRollUpTimer starts nothing without it,
// and KillRollUpTimer refuses to stop while the hosted bar has it.
constexpr DWORD kLibraryStyleRollUp = 0x10;

// String resources of the caption buttons and the caption menu.
constexpr UINT kIdsUntitled = 16104;
constexpr UINT kIdsAddOrRemoveButtons = 17018;

// Shared by the whole process. While it is null, ShowCaptionMenu falls back to a plain
// TrackPopupMenu.
UINT (*g_pfnShowCaptionMenu)(CMenu*, CPoint, CKitMiniFrameWnd*) = nullptr;

// Whether a bar is of a library class that lives above these frames (known by name).
BOOL IsKindOfNamed(CObject* pObject, LPCSTR lpszClassName) {
  // The class is looked up by name at run time, so this code needs no header of the higher-level
  // classes. An unregistered class or a null object gives FALSE.
  CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
  return pObject && pClass && pObject->IsKindOf(pClass);
}

BOOL IsToolBar(CKitBaseControlBar* pBar) { return IsKindOfNamed(pBar, "CKitToolBar"); }

// FindParentFrame goes on from a mini frame to the frame that owns it.
CWnd* MiniFrameOwner(CWnd* pWnd) {
  auto* pFrame = pWnd ? DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pWnd) : nullptr;
  if (!pFrame) return nullptr;
  // The owner is kept as a handle, so it is checked before use; a destroyed owner ends the parent
  // search with null.
  HWND hOwner = pFrame->GetOwnerFrameHwnd();
  return hOwner && ::IsWindow(hOwner) ? CWnd::FromHandle(hOwner) : nullptr;
}

// The initializer exists for its side effect: it installs the hook during static initialization,
// before a frame is created at run time. The constructor refers to the flag.
const bool g_bMiniFrameHooksInstalled = [] {
  g_KitLibraryHooks.pfnMiniFrameOwner = &MiniFrameOwner;
  return true;
}();

CString LoadLibraryString(UINT nID) {
  CString str;
  str.LoadString(nID);
  return str;
}

}  // namespace

// Passing null brings back the built-in menu.
void CKitMiniFrameWnd::SetCaptionMenuShower(UINT (*pfnShow)(CMenu*, CPoint, CKitMiniFrameWnd*)) {
  g_pfnShowCaptionMenu = pfnShow;
}

// The number comes from the bar class, so a bar and its frame agree on the same message.
UINT CKitMiniFrameWnd::CheckEmptyMessage() { return CKitBaseControlBar::CheckEmptyMiniFrameMessage(); }

CKitMiniFrameWnd::CKitMiniFrameWnd() : m_pDragFrame(std::make_unique<CKitDragFrameImpl>()) {
  (void)g_bMiniFrameHooksInstalled;
  // Windows asks for the non-client size while the window is still being created, and that
  // calculation reads m_nCaptionHeight, so the height has to be known before CreateEx.
  CalcCaptionHeight();
}

// The button list holds raw pointers that this object owns; they are deleted here.
CKitMiniFrameWnd::~CKitMiniFrameWnd() { RemoveAllCaptionButtons(); }

// ---- Creation ----

BOOL CKitMiniFrameWnd::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                              CCreateContext* pContext) {
  return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, pContext);
}

// Creates the popup and registers it with the parent's dock manager. A parent, when given, must be
// a CFrameWnd that has a dock manager, or the result is FALSE. Without a parent the registration
// is skipped.
BOOL CKitMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                CWnd* pParentWnd, CCreateContext* pContext) {
  // WS_CHILD and WS_POPUP exclude each other. As a popup the frame takes screen coordinates and
  // can be moved outside its parent.
  dwStyle = (dwStyle & ~(DWORD)WS_CHILD) | WS_POPUP;
  // A mirrored parent gets a mirrored frame; CaptionButtonFromPoint flips the point back for that
  // case.
  if (pParentWnd && pParentWnd->GetSafeHwnd() && (pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL)) {
    dwStyleEx |= WS_EX_LAYOUTRTL;
  }
  // Stored before the window is created because GetDockManager, called below, finds the manager
  // through this handle.
  m_hParentWnd = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
  CString strClass = g_KitGlobalData.RegisterWindowClass("KitMiniFrame");
  if (!CWnd::CreateEx(dwStyleEx, strClass, lpszWindowName ? lpszWindowName : "", dwStyle | kSyncActiveStyle, rect,
                      pParentWnd, 0, pContext)) {
    return FALSE;
  }
  if (pParentWnd) {
    if (!pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return FALSE;
    CKitDockManager* pDockManager = GetDockManager();
    if (!pDockManager) return FALSE;
    pDockManager->AddMiniFrame(this);
  }
  m_pDragFrame->Init(this);
  return TRUE;
}

// The last message of the window frees the object, so frames must be allocated with new and not
// owned elsewhere.
void CKitMiniFrameWnd::PostNcDestroy() { delete this; }

CKitDockManager* CKitMiniFrameWnd::GetDockManager() {
  // A manager set directly wins. Otherwise it is searched through the parent on each call and not
  // cached, and the result is null once the parent window is gone.
  if (m_pDockManager) return m_pDockManager;
  CWnd* pOwner = m_hParentWnd && ::IsWindow(m_hParentWnd) ? CWnd::FromHandle(m_hParentWnd) : nullptr;
  return pOwner ? g_KitGlobalUtils.GetDockManagerOfWindow(pOwner) : nullptr;
}

void CKitMiniFrameWnd::CalcCaptionHeight() {
  // With a small caption of 20 and an extra border of 2 the height is 22, and the smallest
  // tracking size becomes 37 by 37.
  m_nCaptionHeight =
      ::GetSystemMetrics(SM_CYSMCAPTION) + (int)CKitVisualManager::GetInstance()->GetCaptionButtonExtraBorder().cy;
  m_sizeMinTrack = CSize(m_nCaptionHeight + 15, m_nCaptionHeight + 15);
}

// ---- The hosted bar ----

CKitBaseControlBar* CKitMiniFrameWnd::GetControlBar() {
  // The handle may outlive the bar's window, so it is tested on each call, and callers have to
  // expect null.
  if (!m_hEmbeddedBar || !::IsWindow(m_hEmbeddedBar)) return nullptr;
  // The permanent lookup returns just the object attached to the window. A temporary wrapper would
  // not have the bar's class, and the downcast would be useless.
  CWnd* pWnd = CWnd::FromHandlePermanent(m_hEmbeddedBar);
  return pWnd ? DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd) : nullptr;
}

int CKitMiniFrameWnd::GetControlBarCount() { return GetControlBar() ? 1 : 0; }

int CKitMiniFrameWnd::GetVisibleBarCount() {
  // This reads the bar's own style bit, unlike IsWindowVisible, so a bar marked visible inside a
  // hidden frame still counts.
  return m_hEmbeddedBar && ::IsWindow(m_hEmbeddedBar) && (::GetWindowLongA(m_hEmbeddedBar, GWL_STYLE) & WS_VISIBLE)
             ? 1
             : 0;
}

CKitBaseControlBar* CKitMiniFrameWnd::GetFirstVisibleBar() {
  return GetVisibleBarCount() == 1 ? GetControlBar() : nullptr;
}

BOOL CKitMiniFrameWnd::IsToolBarHosted() {
  CKitBaseControlBar* pBar = GetControlBar();
  // Without a live bar the answer falls back to the kind last added. The border width depends on
  // it, so the geometry stays the same while the bar is leaving.
  return pBar ? IsToolBar(pBar) : m_bHostsToolbar;
}

BOOL CKitMiniFrameWnd::HostsToolBar() { return IsToolBarHosted(); }

BOOL CKitMiniFrameWnd::CanDockHostedBarTo(CKitBaseControlBar* pBar) {
  CKitBaseControlBar* pHosted = GetControlBar();
  // The target bar is asked whether it accepts the hosted one; the hosted bar itself has no say
  // here.
  return pBar && pHosted && pBar->CanAcceptBar(pHosted);
}

BOOL CKitMiniFrameWnd::CanBeTabbed() {
  CKitBaseControlBar* pBar = GetControlBar();
  return pBar && pBar->CanBeTabbed();
}

int CKitMiniFrameWnd::GetDockMode() {
  CKitBaseControlBar* pBar = GetControlBar();
  // An empty frame answers with the library-wide mode.
  return pBar ? pBar->GetDockMode() : CKitDockManager::GetDockMode();
}

CString CKitMiniFrameWnd::GetCaptionText() {
  CString str;
  if (CKitBaseControlBar* pBar = GetControlBar()) pBar->GetWindowText(str);
  return str;
}

CKitBaseControlBar* CKitMiniFrameWnd::ControlBarFromPoint(CPoint point, int /*nSensitivity*/,
                                                          BOOL bCheckVisibility) {
  CKitBaseControlBar* pBar = GetControlBar();
  if (!pBar) return nullptr;
  // Screen coordinates of the bar itself: a point on the frame's caption or border is a miss, and
  // the sensitivity argument plays no part.
  CRect rect;
  pBar->GetWindowRect(&rect);
  if (!rect.PtInRect(point)) return nullptr;
  if (bCheckVisibility && !(pBar->GetStyle() & WS_VISIBLE)) return nullptr;
  return pBar;
}

// Makes a bar the hosted one. Adding the bar that is already hosted refreshes the toolbar flag and
// leaves the rest as it is.
void CKitMiniFrameWnd::AddControlBar(CKitBaseControlBar* pBar) {
  if (!pBar) return;
  m_bHostsToolbar = IsToolBar(pBar);
  if (pBar->GetSafeHwnd() && pBar->GetSafeHwnd() == m_hEmbeddedBar) return;
  // Set before the caption buttons are built, because SetCaptionButtons asks GetControlBar whether
  // a close button is allowed.
  m_hEmbeddedBar = pBar->GetSafeHwnd();
  if (m_hWnd && m_hEmbeddedBar) {
    CString strText;
    pBar->GetWindowText(strText);
    SetWindowText(strText);
    // The frame shows the bar's own icon handles, not copies, so the icons must live as long as
    // the frame uses them.
    SendMessage(WM_SETICON, ICON_SMALL, pBar->SendMessage(WM_GETICON, ICON_SMALL, 0));
    SendMessage(WM_SETICON, ICON_BIG, pBar->SendMessage(WM_GETICON, ICON_BIG, 0));
  }
  UpdateFloatingBarMap(pBar, TRUE);
  UINT nCustomizeCmd = 0;
  CString strCustomize;
  const BOOL bCustomize = pBar->GetEnabledCustomizeButton(nCustomizeCmd, strCustomize);
  if (pBar->CanBeClosed()) {
    // A closable toolbar with an enabled customize command gets close and menu; other closable
    // bars get close alone.
    SetCaptionButtons(m_bHostsToolbar && bCustomize ? (KIT_SCB_CLOSE | KIT_SCB_MENU) : KIT_SCB_CLOSE);
  }
  // SetCaptionButtons replaces the previous set, so a customizable menu bar ends up with the menu
  // button and loses the close button added just above.
  if (IsKindOfNamed(pBar, "CKitMenuBar") && bCustomize) SetCaptionButtons(KIT_SCB_MENU);
  // Comes last because it adds the pin to the current set; a later SetCaptionButtons call would
  // drop the pin again.
  SetRollUpTimer();
}

// Detaches a bar and disposes of the frame if nothing is hosted any more. With bDestroyIfEmpty the
// frame object may be gone on return.
void CKitMiniFrameWnd::RemoveControlBar(CKitBaseControlBar* pBar, BOOL bDestroyIfEmpty, BOOL bHideWhenEmpty) {
  // Remembered for OnCheckEmpty, which runs later from the posted message and has no arguments.
  m_bHideWhenEmpty = bHideWhenEmpty;
  if (pBar) UpdateFloatingBarMap(pBar, FALSE);
  // GetControlBar gives null when the window no longer maps to a bar object, so the handle is
  // compared as well.
  if (pBar && (pBar == GetControlBar() || (pBar->GetSafeHwnd() && pBar->GetSafeHwnd() == m_hEmbeddedBar))) {
    m_hEmbeddedBar = nullptr;
  }
  // Has to follow the clearing of the handle: KillRollUpTimer leaves the timer running while a bar
  // with the roll-up style is still hosted.
  KillRollUpTimer();
  if (GetControlBarCount() != 0 || !m_hWnd) return;
  // This ends in PostNcDestroy and deletes the object, so no member may be used afterwards. The
  // other branch posts instead, which gives the caller time to add a new bar before the check.
  if (bDestroyIfEmpty) DestroyWindow();
  else PostMessage(CheckEmptyMessage(), 0, 0);
}

void CKitMiniFrameWnd::OnCheckEmpty() {
  // A bar added since the message was posted keeps the frame alive.
  if (GetControlBarCount() != 0) return;
  if (m_bHideWhenEmpty) ShowWindow(SW_HIDE);
  else DestroyWindow();
}

// Swaps the hosted handle and the map entries without resizing the frame. A null replacement
// leaves the frame empty but does not destroy it.
void CKitMiniFrameWnd::ReplaceControlBar(CKitBaseControlBar* pBarOrg, CKitBaseControlBar* pBarReplaceWith) {
  if (pBarOrg) UpdateFloatingBarMap(pBarOrg, FALSE);
  if (pBarOrg && pBarOrg->GetSafeHwnd() == m_hEmbeddedBar) {
    m_hEmbeddedBar = pBarReplaceWith ? pBarReplaceWith->GetSafeHwnd() : nullptr;
  }
  if (pBarReplaceWith) UpdateFloatingBarMap(pBarReplaceWith, TRUE);
  SetRollUpTimer();
}

void CKitMiniFrameWnd::ReleaseHostedBarIfGone() {
  // A bar is kept while its window exists and has a control ID other than -1, the same value that
  // UpdateFloatingBarMap rejects.
  if (m_hEmbeddedBar && ::IsWindow(m_hEmbeddedBar) && ::GetDlgCtrlID(m_hEmbeddedBar) != -1) return;
  m_hEmbeddedBar = nullptr;
}

// ---- The floating-bar map and the list of frames ----

BOOL CKitMiniFrameWnd::UpdateFloatingBarMap(CKitBaseControlBar* pBar, BOOL bAdd) {
  if (!pBar || !pBar->GetSafeHwnd()) return FALSE;
  const UINT nID = (UINT)pBar->GetDlgCtrlID();
  // Bars without an ID of their own would share the key -1 and overwrite one another, so they are
  // not recorded.
  if (nID == (UINT)-1) return FALSE;
  if (bAdd) {
    s_mapFloatingBars[nID] = pBar->GetSafeHwnd();
  } else {
    auto it = s_mapFloatingBars.find(nID);
    // The slot is erased just for its current holder. If bars A and B both have ID 5 and B was
    // added later, removing A leaves B's entry in place.
    if (it != s_mapFloatingBars.end() && it->second == pBar->GetSafeHwnd()) s_mapFloatingBars.erase(it);
  }
  return TRUE;
}

CKitBaseControlBar* CKitMiniFrameWnd::FindFloatingBarById(UINT nID) {
  auto it = s_mapFloatingBars.find(nID);
  // Entries of destroyed windows may remain in the map; lookups skip them without erasing them.
  if (it == s_mapFloatingBars.end() || !::IsWindow(it->second)) return nullptr;
  CWnd* pWnd = CWnd::FromHandlePermanent(it->second);
  return pWnd ? DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd) : nullptr;
}

// Appends to the caller's list without clearing it first.
void CKitMiniFrameWnd::GetFloatingBars(CObList& lstBars, CRuntimeClass* pRTC, BOOL /*bIncludeTabs*/) {
  for (const auto& entry : s_mapFloatingBars) {
    CWnd* pWnd = ::IsWindow(entry.second) ? CWnd::FromHandlePermanent(entry.second) : nullptr;
    auto* pBar = pWnd ? DYNAMIC_DOWNCAST(CKitBaseControlBar, pWnd) : nullptr;
    // The class must match exactly: with pRTC set, a bar of a derived class is left out.
    if (!pBar || (pRTC && pBar->GetRuntimeClass() != pRTC)) continue;
    lstBars.AddTail(pBar);
  }
}

void CKitMiniFrameWnd::RedrawAll() {
  for (POSITION pos = s_lstFrames.GetHeadPosition(); pos;) {
    HWND hWnd = s_lstFrames.GetNext(pos);
    CWnd* pWnd = ::IsWindow(hWnd) ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    if (pWnd) {
      // RDW_FRAME is needed because border and caption lie in the non-client area, and
      // RDW_UPDATENOW paints before the call returns.
      pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
  }
}

// ---- Non-client geometry ----

void CKitMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) {
  const int n = IsToolBarHosted() ? 3 : 4;
  // The four members hold the border widths of the sides, not the corners of a rectangle.
  rectBorderSize.SetRect(n, n, n, n);
}

// The result is relative to the window's top-left corner, not to the screen. For a window 200 wide
// with a border of 4 and a caption of 22 it is (4, 4, 196, 26).
void CKitMiniFrameWnd::GetCaptionRect(CRect& rectCaption) {
  CRect rectBorder;
  CalcBorderSize(rectBorder);
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  rectCaption.SetRect(rectBorder.left, rectBorder.top, rectWnd.Width() - rectBorder.right,
                      rectBorder.top + m_nCaptionHeight);
}

LRESULT CKitMiniFrameWnd::OnNcCalcSize(BOOL bCalcValidRects, LPARAM lParam) {
  // lParam points to NCCALCSIZE_PARAMS when valid rectangles are wanted, and its first rectangle
  // is the proposed window; otherwise lParam is that rectangle itself.
  RECT* pRect = bCalcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                : reinterpret_cast<RECT*>(lParam);
  if (!pRect) return 0;
  CRect rectBorder;
  CalcBorderSize(rectBorder);
  // The window rectangle is shrunk in place to the client area: 200 by 100 with a border of 4 and
  // a caption of 22 leaves 192 by 70.
  pRect->left += rectBorder.left;
  pRect->right -= rectBorder.right;
  pRect->top += rectBorder.top + m_nCaptionHeight;
  pRect->bottom -= rectBorder.bottom;
  // A frame smaller than its border and caption has an empty client area, never an inverted one.
  if (pRect->right < pRect->left) pRect->right = pRect->left;
  if (pRect->bottom < pRect->top) pRect->bottom = pRect->top;
  return 0;
}

// Takes a screen point. With bDetectCaption the whole caption answers HTCAPTION; without it a
// button gives its own code and the bare caption gives HTCLIENT.
UINT CKitMiniFrameWnd::HitTest(CPoint point, BOOL bDetectCaption) {
  // While toolbars are being customized, frames that host other bars do not react to the mouse.
  if (g_bKitToolbarCustomizeMode && !IsToolBarHosted()) return HTNOWHERE;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  if (!rectWnd.PtInRect(point)) return HTNOWHERE;
  CRect rectClient;
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  if (rectClient.PtInRect(point)) return HTCLIENT;

  CRect rectBorder;
  CalcBorderSize(rectBorder);
  CRect rectCaption(rectWnd.left + rectBorder.left, rectWnd.top + rectBorder.top, rectWnd.right - rectBorder.right,
                    rectWnd.top + rectBorder.top + m_nCaptionHeight);
  if (rectCaption.PtInRect(point)) {
    if (bDetectCaption) return HTCAPTION;
    if (CKitCaptionButton* pButton = CaptionButtonFromPoint(point)) return pButton->GetHitCode();
    return HTCLIENT;
  }

  const int x = point.x, y = point.y;
  if (IsToolBarHosted()) {
    // Toolbar frames have no corner codes, because OnSizing wraps the bar along one dimension at a
    // time. A corner point goes to the first match, so the top-left corner is HTTOP.
    if (y < rectWnd.top + rectBorder.top) return HTTOP;
    if (x < rectWnd.left + rectBorder.left) return HTLEFT;
    if (y >= rectWnd.bottom - rectBorder.bottom) return HTBOTTOM;
    if (x >= rectWnd.right - rectBorder.right) return HTRIGHT;
    return (UINT)DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(x, y));
  }
  // Corners extend half a cursor along each edge to be easier to grab. With a 32-pixel cursor, a
  // point on the top border 10 pixels from the left is HTTOPLEFT, and one 20 pixels away in a wide
  // frame is HTTOP.
  const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2;
  const int cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
  const BOOL bTop = y < rectWnd.top + rectBorder.top;
  const BOOL bBottom = y >= rectWnd.bottom - rectBorder.bottom;
  const BOOL bLeft = x < rectWnd.left + rectBorder.left;
  const BOOL bRight = x >= rectWnd.right - rectBorder.right;
  const BOOL bNearLeft = x < rectWnd.left + cx;
  const BOOL bNearRight = x >= rectWnd.right - cx;
  const BOOL bNearTop = y < rectWnd.top + cy;
  const BOOL bNearBottom = y >= rectWnd.bottom - cy;
  // The order matters: a side test relies on the corner tests before it having taken their points,
  // and the plain left test can therefore stand last without conditions.
  if ((bTop && bNearLeft) || (bLeft && bNearTop)) return HTTOPLEFT;
  if (bTop && !bNearRight) return HTTOP;
  if ((bTop && bNearRight) || (bRight && bNearTop)) return HTTOPRIGHT;
  if (bRight && !bNearBottom) return HTRIGHT;
  if ((bBottom && bNearRight) || (bRight && bNearBottom)) return HTBOTTOMRIGHT;
  if (bBottom && !bNearLeft) return HTBOTTOM;
  if ((bBottom && bNearLeft) || (bLeft && bNearBottom)) return HTBOTTOMLEFT;
  if (bLeft) return HTLEFT;
  return (UINT)DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

// ---- Painting ----

void CKitMiniFrameWnd::OnNcPaint() {
  CKitDockManager* pDockManager = GetDockManager();
  // Nothing is drawn without a dock manager or while it holds updates back.
  if (!pDockManager || pDockManager->m_bLockUpdate) return;
  CWindowDC dc(this);
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  // A window DC has its origin at the window's corner, so the screen rectangles are shifted by
  // this point.
  const CPoint ptOrigin = rectWindow.TopLeft();
  rectWindow.OffsetRect(-ptOrigin.x, -ptOrigin.y);
  CRect rectClient;
  GetClientRect(&rectClient);
  ClientToScreen(&rectClient);
  rectClient.OffsetRect(-ptOrigin.x, -ptOrigin.y);

  CDC dcMem;
  CBitmap bmp;
  CDC* pDC = &dc;
  CBitmap* pOldBitmap = nullptr;
  // The caption is composed off screen to avoid flicker. If the bitmap cannot be made, pDC stays
  // on the window and the drawing goes there directly.
  if (dcMem.CreateCompatibleDC(&dc) && bmp.CreateCompatibleBitmap(&dc, rectWindow.Width(), rectWindow.Height())) {
    pOldBitmap = dcMem.SelectObject(&bmp);
    pDC = &dcMem;
  }
  // Keeps the final copy from painting over the hosted bar.
  dc.ExcludeClipRect(&rectClient);
  // RedrawCaptionButton sets this rectangle to limit the screen update to one button. The
  // off-screen picture is still drawn in full.
  if (!m_rectCaptionRedraw.IsRectEmpty()) dc.IntersectClipRect(&m_rectCaptionRedraw);
  if (pDC != &dc) pDC->ExcludeClipRect(&rectClient);

  DrawBorder(pDC);

  CRect rectCaption;
  GetCaptionRect(rectCaption);
  // The visual manager both fills the caption and returns the colour that suits text and buttons
  // on it.
  const COLORREF clrText = CKitVisualManager::GetInstance()->OnFillMiniFrameCaption(pDC, rectCaption, this, m_bActive);
  CRect rectText = rectCaption;
  BOOL bRight = FALSE, bLeft = FALSE;
  int nRightButtonsLeft = rectCaption.right, nLeftButtonsRight = rectCaption.left;
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    auto* pButton = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
    pButton->m_clrForeground = clrText;
    // Hidden buttons take no room from the text.
    if (pButton->m_bHidden) continue;
    CRect rect = pButton->GetRect();
    if (pButton->m_bLeftAlign) {
      bLeft = TRUE;
      nLeftButtonsRight = std::max<int>(nLeftButtonsRight, rect.right);
    } else {
      bRight = TRUE;
      nRightButtonsLeft = std::min<int>(nRightButtonsLeft, rect.left);
    }
  }
  // With the caption spanning 4 to 196 and one right button from 178 to 196, the text runs from 6
  // to 176 after the deflation.
  if (bRight) rectText.right = nRightButtonsLeft;
  if (bLeft) rectText.left = nLeftButtonsRight + 2;
  rectText.DeflateRect(2, 0);
  CString strText = GetCaptionText();
  if (!strText.IsEmpty() && rectText.Width() > 0) {
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // Floating-frame captions are written in the library's bold font; a name longer than the
    // room left of the buttons ends in an ellipsis (the frame keeps the width of its bar).
    CFont* pOldFont = pDC->SelectObject(&g_KitGlobalData.fontBold);
    pDC->DrawText(strText, &rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
  }
  DrawCaptionButtons(pDC);

  if (pDC != &dc) {
    dc.BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap object is destroyed before the memory DC, being declared after it, so it must be
    // deselected first.
    dcMem.SelectObject(pOldBitmap);
  }
}

void CKitMiniFrameWnd::DrawBorder(CDC* pDC) {
  CKitDockManager* pDockManager = GetDockManager();
  if (!pDC || !pDockManager || pDockManager->m_bLockUpdate) return;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  // Moved to the origin because the DC passed in works in window coordinates.
  rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
  CRect rectBorder;
  CalcBorderSize(rectBorder);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  CKitBaseControlBar* pBar = GetControlBar();
  // A toolbar frame is first filled with the button face colour and then gets the toolbar border;
  // other frames leave the whole border to the visual manager.
  if (pBar && IsToolBar(pBar)) {
    pDC->FillRect(&rectWindow, &g_KitGlobalData.brushBtnFace);
    pLook->OnDrawFloatingToolbarBorder(pDC, pBar, rectWindow, rectBorder);
  } else {
    pLook->OnDrawMiniFrameBorder(pDC, this, rectWindow, rectBorder);
  }
}

void CKitMiniFrameWnd::DrawCaptionButtons(CDC* pDC) {
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    auto* pButton = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
    // FALSE is passed for the pin button alone, and then just while the frame is pinned, so that
    // its image can show the state.
    const BOOL bMaximized = !(pButton->GetHitCode() == KIT_HT_PIN && m_bPinned);
    pButton->OnDraw(pDC, m_bActive, TRUE, bMaximized, FALSE);
    // The colour set by OnNcPaint holds for one paint; -1 marks it as unset again.
    pButton->m_clrForeground = (COLORREF)-1;
  }
}

// ---- Sizing and position ----

void CKitMiniFrameWnd::SizeToContent() {
  CKitBaseControlBar* pBar = GetControlBar();
  if (!pBar || !m_hWnd) return;
  // The bar's unstretched horizontal size decides. A toolbar of 120 by 26 with borders of 3 and a
  // caption of 22 gives a frame of 126 by 54.
  const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
  CRect rectBorder;
  CalcBorderSize(rectBorder);
  SetWindowPos(nullptr, 0, 0, size.cx + rectBorder.left + rectBorder.right,
               size.cy + rectBorder.top + rectBorder.bottom + m_nCaptionHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitMiniFrameWnd::RecalcLayout() {
  CKitBaseControlBar* pBar = GetControlBar();
  if (!pBar || !m_hWnd) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  // The bar is a child of the frame, so client coordinates are right here and the bar fills the
  // client area.
  pBar->SetWindowPos(nullptr, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, nullptr);
  pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKitMiniFrameWnd::AdjustLayout() {
  CKitBaseControlBar* pBar = GetControlBar();
  if (!pBar) return;
  // SizeToContent measures the bar, so the bar must have updated its own layout first.
  pBar->RecalcLayout();
  SizeToContent();
}

void CKitMiniFrameWnd::GetMinMaxSize(CSize sizeMin, tagMINMAXINFO* pInfo) {
  if (!pInfo) return;
  CRect rectBorder;
  CalcBorderSize(rectBorder);
  // The width must hold the bar's minimum or the buttons, whichever is wider. With a minimum of
  // 10, buttons of 32 in total and borders of 4 the result is 40, above the floor of 37 for a
  // caption of 22.
  pInfo->ptMinTrackSize.x = std::max<int>(std::max<int>(sizeMin.cx, GetCaptionButtonsWidth()) + rectBorder.left +
                                              rectBorder.right,
                                          m_nCaptionHeight + 15);
  pInfo->ptMinTrackSize.y = std::max<int>(rectBorder.top + m_nCaptionHeight + sizeMin.cy + rectBorder.bottom,
                                          m_nCaptionHeight + 15);
}

void CKitMiniFrameWnd::OnSize() {
  RecalcLayout();
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  CRect rectKept = rectWnd;
  g_KitGlobalUtils.AdjustRectToWorkArea(rectKept);
  // Moved just when the work area demands it. The call keeps the size, so it does not cause
  // another size message.
  if (rectKept.TopLeft() != rectWnd.TopLeft()) {
    SetWindowPos(nullptr, rectKept.left, rectKept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Right-aligned buttons hang on the right edge and have to follow the new width.
  ArrangeCaptionButtons();
  // The caption is non-client area, which the bar's redraw does not cover, so it is painted
  // explicitly.
  if (GetStyle() & WS_VISIBLE) SendMessage(WM_NCPAINT, 1, 0);
}

// Corrects a proposed position before Windows applies it.
void CKitMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* pPos) {
  if (!pPos) return;
  // Moving or sizing the frame must not take activation from the main window.
  pPos->flags |= SWP_NOACTIVATE;
  if (pPos->flags & SWP_NOMOVE) return;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  CRect rect(pPos->x, pPos->y, pPos->x + rectWnd.Width(), pPos->y + rectWnd.Height());
  // cx and cy are meaningful just when SWP_NOSIZE is absent; otherwise the current size set above
  // is used.
  if (!(pPos->flags & SWP_NOSIZE)) rect.SetRect(pPos->x, pPos->y, pPos->x + pPos->cx, pPos->y + pPos->cy);
  // At least a caption height of the frame stays on the work area on every side.
  CRect rectDelta(m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight);
  g_KitGlobalUtils.AdjustRectToWorkArea(rect, &rectDelta);
  // Only the position is written back; the proposed size stays as it was.
  pPos->x = rect.left;
  pPos->y = rect.top;
}

// Snaps the sizing rectangle of a toolbar frame to sizes that the buttons can wrap to. Bars that
// are not toolbars keep the rectangle proposed by Windows.
void CKitMiniFrameWnd::OnSizing(UINT nSide, LPRECT lpRect) {
  if (m_bRolledUp || !lpRect) return;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  CKitBaseControlBar* pBase = GetControlBar();
  // A tabbed toolbar does not resize by dragging: its rectangle is set back to the current one.
  if (pBase && IsKindOfNamed(pBase, "CKitTabbedToolbar")) {
    *lpRect = rectWnd;
    return;
  }
  // Corner drags count as vertical sizing, because just the two pure side codes are tested.
  const BOOL bHorzSizing = nSide == WMSZ_LEFT || nSide == WMSZ_RIGHT;
  CRect rect = *lpRect;
  if (bHorzSizing ? rect.Width() == rectWnd.Width() : rect.Height() == rectWnd.Height()) return;
  auto* pBar = pBase && IsToolBar(pBase) ? DYNAMIC_DOWNCAST(CKitControlBar, pBase) : nullptr;
  if (!pBar) return;

  CRect rectBorder;
  CalcBorderSize(rectBorder);
  const CSize sizeCur = pBar->CalcSize(FALSE);
  CSize sizeNew;
  if (bHorzSizing) {
    // The last argument tells whether the length is a height. Borders, and the caption for a
    // height, are taken off first because the bar sees just the client area.
    pBar->CalcSizeForLength(sizeNew, rect.Width() - rectBorder.left - rectBorder.right, FALSE);
  } else {
    pBar->CalcSizeForLength(sizeNew, rect.Height() - m_nCaptionHeight - rectBorder.top - rectBorder.bottom, TRUE);
  }
  const BOOL bBaseToolBar = IsKindOfNamed(pBar, "CKitBaseToolBar");
  if (sizeNew == sizeCur && bBaseToolBar) {
    // The same wrapping: the window keeps its rectangle.
    *lpRect = rectWnd;
    return;
  }
  // The window changes by the same amount as the bar. Dragging the right edge of a window 206 wide
  // while the bar goes from 200 to 150 puts the right edge at left + 156.
  if (sizeNew.cx == sizeCur.cx) {
    if (nSide == WMSZ_RIGHT) rect.right = rectWnd.right;
    else rect.left = rectWnd.left;
  } else if (nSide == WMSZ_RIGHT) {
    rect.right = rect.left + rectWnd.Width() + (sizeNew.cx - sizeCur.cx);
  } else {
    // For the other sides the right edge is the fixed one.
    rect.left = rect.right - (rectWnd.Width() + (sizeNew.cx - sizeCur.cx));
  }
  // The height follows from the new wrapping even when a side edge is dragged, with the top edge
  // fixed. For the remaining sides the bottom edge stays.
  if (sizeNew.cy == sizeCur.cy) {
    if (nSide == WMSZ_BOTTOM) rect.bottom = rectWnd.bottom;
    else rect.top = rectWnd.top;
  } else if (nSide == WMSZ_LEFT || nSide == WMSZ_RIGHT || nSide == WMSZ_BOTTOM) {
    rect.bottom = rect.top + rectWnd.Height() + (sizeNew.cy - sizeCur.cy);
  } else {
    rect.top = rect.bottom - (rectWnd.Height() + (sizeNew.cy - sizeCur.cy));
  }
  *lpRect = rect;
  pBar->RecalcLayout();
  // Starts as TRUE so that a failed query counts as full-window dragging.
  BOOL bFullDrag = TRUE;
  ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
  // With outline dragging Windows does not resize the window until the button is released, so the
  // new wrapping is applied here at once.
  if (!bFullDrag && bBaseToolBar) {
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Shifts the frame by an offset in pixels, keeps its size and repaints it together with its bar.
void CKitMiniFrameWnd::MoveFrameBy(BOOL /*bReserved*/, int dx, int dy) {
  CRect rect;
  GetWindowRect(&rect);
  SetWindowPos(nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CKitMiniFrameWnd::StoreRecentWindowRect() {
  if (!m_hWnd) return;
  GetWindowRect(&m_rectRecentFloatingRect);
  if (auto* pBar = DYNAMIC_DOWNCAST(CKitControlBar, GetControlBar())) {
    // The bar gets its own copy of the rectangle, which outlives this frame.
    pBar->GetRecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
    CPoint pt;
    ::GetCursorPos(&pt);
    pBar->ScreenToClient(&pt);
    // The cursor position relative to the bar is kept as the bar's hot spot.
    pBar->SetClientHotSpot(pt);
  }
}

CKitFrameDocking* CKitMiniFrameWnd::GetBarsFrame() {
  // Climbs from the parent to the top-level window, since the parent itself need not be the root.
  HWND hOwner = m_hParentWnd && ::IsWindow(m_hParentWnd) ? ::GetAncestor(m_hParentWnd, GA_ROOT) : nullptr;
  return hOwner ? CKitBaseControlBar::FrameDocking(CWnd::FromHandle(hOwner)) : nullptr;
}

BOOL CKitMiniFrameWnd::CanClose() {
  CKitFrameDocking* pFrame = GetBarsFrame();
  // The frame's answer acts as a veto on closing; without such a frame closing is allowed.
  return pFrame ? pFrame->CanShowMiniFrame(this) : TRUE;
}

void CKitMiniFrameWnd::HideFrame() {
  ShowWindow(SW_HIDE);
  // The bar is hidden too because GetVisibleBarCount reads the bar's own visible style, not that
  // of the frame.
  if (CKitBaseControlBar* pBar = GetControlBar()) pBar->ShowWindow(SW_HIDE);
}

// ---- Timers ----

void CKitMiniFrameWnd::SetDockTimer(UINT nElapse) {
  // A running timer is stopped first, so a repeated call restarts the wait with the new period.
  KillDockTimer();
  if (m_hWnd) m_nDockTimerID = SetTimer(kDockTimer, nElapse, nullptr);
}

void CKitMiniFrameWnd::KillDockTimer() {
  if (m_nDockTimerID && m_hWnd) KillTimer(kDockTimer);
  // Cleared even if the window is gone, so the ID does not pass for a running timer.
  m_nDockTimerID = 0;
}

void CKitMiniFrameWnd::SetRollUpTimer() {
  CKitBaseControlBar* pBar = GetControlBar();
  // A running timer is left alone, which makes repeated calls harmless to its period.
  if (!pBar || !(pBar->GetLibraryStyle() & kLibraryStyleRollUp) || m_nRollTimerID || !m_hWnd) return;
  m_nRollTimerID = SetTimer(kRollUpTimer, kRollUpPeriod, nullptr);
  // The pin is added to the existing buttons, since a frame that rolls up needs a way to stay
  // open.
  SetCaptionButtons(m_dwCaptionButtons | KIT_SCB_PIN);
}

void CKitMiniFrameWnd::KillRollUpTimer() {
  CKitBaseControlBar* pBar = GetControlBar();
  // The bar must already be detached or replaced by one without the style; otherwise the timer
  // goes on.
  if (pBar && (pBar->GetLibraryStyle() & kLibraryStyleRollUp)) return;
  if (!m_nRollTimerID) return;
  if (m_hWnd) KillTimer(kRollUpTimer);
  m_nRollTimerID = 0;
  SetCaptionButtons(m_dwCaptionButtons & ~(DWORD)KIT_SCB_PIN);
}

BOOL CKitMiniFrameWnd::IsCursorOverFrame() {
  CPoint pt;
  ::GetCursorPos(&pt);
  CRect rect;
  GetWindowRect(&rect);
  // The window under the cursor must be this frame itself: a window covering it, or the hosted bar
  // as a child, does not count.
  return rect.PtInRect(pt) && ::WindowFromPoint(pt) == m_hWnd;
}

BOOL CKitMiniFrameWnd::ShouldRollUp() {
  CPoint pt;
  ::GetCursorPos(&pt);
  CRect rect;
  GetWindowRect(&rect);
  // Unlike IsCursorOverFrame, this tests the bare rectangle, so a cursor on the hosted bar keeps
  // the frame open, as does the pin.
  return !rect.PtInRect(pt) && !m_bPinned;
}

void CKitMiniFrameWnd::CheckRollState() {
  CKitDockManager* pDockManager = GetDockManager();
  if (!pDockManager || pDockManager->m_bLockUpdate) return;
  CRect rectWnd, rectClient;
  GetWindowRect(&rectWnd);
  GetClientRect(&rectClient);
  if (m_bRolledUp && IsCursorOverFrame()) {
    // Gives back the height saved when rolling up; the position and width are the current ones.
    SetWindowPos(nullptr, rectWnd.left, rectWnd.top, rectWnd.Width(), m_nHeightBeforeRollUp,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_bRolledUp = FALSE;
    OnRollDown();
    return;
  }
  if (!m_bRolledUp && ShouldRollUp()) {
    // Saved before shrinking, as it cannot be derived from the rolled-up window.
    m_nHeightBeforeRollUp = rectWnd.Height();
    // Removes exactly the client height: 200 with a client of 170 leaves 30, which is a caption of
    // 22 and two borders of 4.
    SetWindowPos(nullptr, rectWnd.left, rectWnd.top, rectWnd.Width(), rectWnd.Height() - rectClient.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_bRolledUp = TRUE;
  }
}

// ---- Caption buttons ----

void CKitMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) {
  // The whole set is rebuilt, so button pointers obtained earlier are no longer valid after this
  // call.
  RemoveAllCaptionButtons();
  CKitBaseControlBar* pBar = GetControlBar();
  // The request alone is not enough: the hosted bar must also allow closing.
  if ((dwButtons & KIT_SCB_CLOSE) && pBar && pBar->CanBeClosed()) AddCaptionButton(KIT_HT_CLOSE);
  if (dwButtons & KIT_SCB_PIN) AddCaptionButton(KIT_HT_PIN);
  if (dwButtons & KIT_SCB_PIN2) AddCaptionButton(KIT_HT_PIN2);
  if (dwButtons & KIT_SCB_MENU) AddCaptionButton(KIT_HT_MENU);
  // Written after the removal above, which resets it to zero.
  m_dwCaptionButtons = dwButtons;
  UpdateTooltips();
  if (!m_hWnd) return;
  ArrangeCaptionButtons();
  if (GetStyle() & WS_VISIBLE) SendMessage(WM_NCPAINT, 1, 0);
}

CKitCaptionButton* CKitMiniFrameWnd::AddCaptionButton(UINT nHit) {
  // A button per hit code: a second request returns the existing one.
  if (CKitCaptionButton* pButton = FindCaptionButton(nHit)) return pButton;
  CKitCaptionButton* pButton = nHit == KIT_HT_MENU ? new CKitCaptionMenuButton : new CKitCaptionButton(nHit);
  pButton->m_bIsMiniFrameButton = TRUE;
  // Added at the head, and ArrangeCaptionButtons starts there at the right edge. Among
  // right-aligned buttons the last one added therefore sits outermost.
  m_lstCaptionButtons.AddHead(pButton);
  return pButton;
}

CKitCaptionButton* CKitMiniFrameWnd::FindCaptionButton(UINT nHit) const {
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    auto* pButton = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
    if (pButton->GetHitCode() == nHit) return pButton;
  }
  return nullptr;
}

CKitCaptionButton* CKitMiniFrameWnd::CaptionButtonFromPoint(CPoint point) const {
  if (!m_hWnd) return nullptr;
  CRect rectWnd;
  ::GetWindowRect(m_hWnd, &rectWnd);
  // Button rectangles are kept unmirrored, so in a right-to-left frame the point is reflected. For
  // a window from 100 to 300, x = 290 becomes 110.
  if (::GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) point.x = rectWnd.left + rectWnd.right - point.x;
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    auto* pButton = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
    CRect rect = pButton->GetRect();
    rect.OffsetRect(rectWnd.TopLeft());
    if (rect.PtInRect(point)) return pButton;
  }
  return nullptr;
}

void CKitMiniFrameWnd::RemoveAllCaptionButtons() {
  while (!m_lstCaptionButtons.IsEmpty()) delete static_cast<CKitCaptionButton*>(m_lstCaptionButtons.RemoveHead());
  m_dwCaptionButtons = 0;
  // Hot and pressed state are hit codes of buttons that no longer exist, so they are dropped too.
  m_nHot = 0;
  m_nPressed = 0;
}

void CKitMiniFrameWnd::ArrangeCaptionButtons() {
  if (!m_hWnd) return;
  CRect rectCaption;
  GetCaptionRect(rectCaption);
  const CSize size = GetCaptionButtonSize();
  // Centres the buttons vertically in the caption.
  const int y = rectCaption.top + (rectCaption.Height() - (int)size.cy) / 2;
  int nLeft = rectCaption.left, nRight = rectCaption.right;
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    auto* pButton = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos));
    if (pButton->m_bHidden) continue;
    if (pButton->m_bLeftAlign) {
      pButton->Move(CPoint(nLeft, y));
      nLeft += size.cx + kCaptionButtonGap;
    } else {
      int x = nRight - (int)size.cx;
      // In a very narrow frame the buttons overlap at the left edge instead of leaving the
      // caption. Normally, with a right edge of 196 and a width of 16, they land at 180 and 160.
      if (x <= rectCaption.left) x = rectCaption.left;
      pButton->Move(CPoint(x, y));
      nRight = x - kCaptionButtonGap;
    }
  }
  UpdateTooltipRects();
}

int CKitMiniFrameWnd::GetCaptionButtonsWidth() const {
  int n = 0;
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    n += static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos))->GetRect().Width();
  }
  return n;
}

void CKitMiniFrameWnd::RedrawCaptionButton(CKitCaptionButton* pButton) {
  if (!pButton || !m_hWnd || !(GetStyle() & WS_VISIBLE)) return;
  // OnNcPaint clips to this rectangle. SendMessage returns after painting, so it can be emptied
  // right away and later paints cover the whole caption again.
  m_rectCaptionRedraw = pButton->GetRect();
  SendMessage(WM_NCPAINT, 1, 0);
  m_rectCaptionRedraw.SetRectEmpty();
  UpdateWindow();
}

void CKitMiniFrameWnd::UpdateTooltips() {
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd()) return;
  const int nButtons = (int)m_lstCaptionButtons.GetCount();
  const int nTools = m_pToolTip->GetToolCount();
  // Tools are numbered by list position and ask for their text when shown, so an equal count needs
  // no rebuild.
  if (nTools == nButtons) return;
  for (int i = 1; i <= nTools; ++i) m_pToolTip->DelTool(this, (UINT_PTR)i);
  CRect rectEmpty(0, 0, 0, 0);
  // The rectangles start empty; UpdateTooltipRects fills them in once the buttons are placed.
  for (int i = 1; i <= nButtons; ++i) m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKA, &rectEmpty, (UINT_PTR)i);
}

void CKitMiniFrameWnd::UpdateTooltipRects() {
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd() || !m_hWnd) return;
  CRect rectWnd;
  GetWindowRect(&rectWnd);
  CPoint ptClient(0, 0);
  ClientToScreen(&ptClient);
  // Button rectangles are relative to the window, tool rectangles to the client area. With a
  // border of 4 and a caption of 22 the offset is (-4, -26), so the tools have negative y values.
  const CSize offset = rectWnd.TopLeft() - ptClient;
  const int nTools = m_pToolTip->GetToolCount();
  int n = 1;
  // The numbering follows the list in the same order as UpdateTooltips, starting at 1.
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos && n <= nTools; ++n) {
    CRect rect = static_cast<CKitCaptionButton*>(m_lstCaptionButtons.GetNext(pos))->GetRect();
    rect.OffsetRect(offset);
    m_pToolTip->SetToolRect(this, (UINT_PTR)n, &rect);
  }
}

void CKitMiniFrameWnd::TrackCaptionButtons(CPoint point) {
  // An open popup menu of the library keeps the buttons as they are.
  if (g_KitDialogMenuServices.pfnGetActiveMenu && g_KitDialogMenuServices.pfnGetActiveMenu()) return;
  CKitCaptionButton* pButton = CaptionButtonFromPoint(point);
  const UINT nOldHot = m_nHot;
  if (pButton && pButton->m_bEnabled) {
    m_nHot = pButton->GetHitCode();
    pButton->m_bFocused = TRUE;
  } else {
    m_nHot = 0;
  }
  if (m_nHot != nOldHot) {
    // Redrawn just when the hot button changes, which avoids repainting on each mouse move.
    if (m_nHot) RedrawCaptionButton(pButton);
    if (CKitCaptionButton* pOld = nOldHot ? FindCaptionButton(nOldHot) : nullptr) {
      pOld->m_bFocused = FALSE;
      RedrawCaptionButton(pOld);
    }
  }
  // While a button is pressed, the capture belongs to the press and must not change with the hover
  // state.
  if (m_nPressed) return;
  if (nOldHot && !m_nHot) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  } else if (!nOldHot && m_nHot) {
    // Capture is needed to notice the cursor leaving the frame, because a window without it gets
    // no mouse moves from outside.
    SetCapture();
  }
}

void CKitMiniFrameWnd::StopCaptionButtonsTracking() {
  if (m_nPressed) {
    CKitCaptionButton* pButton = FindCaptionButton(m_nPressed);
    // Cleared before the capture is released, because ReleaseCapture notifies the window at once
    // and a handler must not still see a pressed button.
    m_nPressed = 0;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (pButton) {
      pButton->m_bPushed = FALSE;
      RedrawCaptionButton(pButton);
    }
  }
  if (m_nHot) {
    CKitCaptionButton* pButton = FindCaptionButton(m_nHot);
    m_nHot = 0;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (pButton) {
      pButton->m_bFocused = FALSE;
      RedrawCaptionButton(pButton);
    }
  }
}

void CKitMiniFrameWnd::ShowCaptionMenu(UINT nHit) {
  // The other caption buttons have no menu, and none is shown while toolbars are being customized.
  if (nHit != KIT_HT_MENU || g_bKitToolbarCustomizeMode) return;
  CKitBaseControlBar* pBar = GetControlBar();
  UINT nCustomizeCmd = 0;
  CString strCustomize;
  if (!pBar || !IsToolBar(pBar) || !pBar->GetEnabledCustomizeButton(nCustomizeCmd, strCustomize)) return;
  CKitCaptionButton* pButton = FindCaptionButton(KIT_HT_MENU);
  if (!pButton) return;
  pButton->m_bPushed = TRUE;
  RedrawCaptionButton(pButton);

  CString strName;
  pBar->GetWindowText(strName);
  strName.Trim();
  if (strName.IsEmpty()) strName = LoadLibraryString(kIdsUntitled);
  CMenu menu, menuButtons, menuBar;
  if (menu.CreatePopupMenu() && menuButtons.CreatePopupMenu() && menuBar.CreatePopupMenu()) {
    // A placeholder with command 1 that keeps the submenu from being empty; command 1 is ignored
    // when the menu returns.
    menuBar.AppendMenu(MF_STRING, 1, "DUMMY");
    // Detach hands the submenu over to its parent menu, so destroying the outer menu frees the
    // nested ones as well.
    menuButtons.AppendMenu(MF_POPUP, (UINT_PTR)menuBar.Detach(), strName);
    menuButtons.AppendMenu(MF_STRING, nCustomizeCmd, strCustomize);
    menu.AppendMenu(MF_POPUP, (UINT_PTR)menuButtons.Detach(), LoadLibraryString(kIdsAddOrRemoveButtons));
    CPoint pt = pButton->GetRect().TopLeft();
    ClientToScreen(&pt);
    pt.Offset(-2, -9);
    // The menu runs its own message loop, in which the frame may be destroyed and this object
    // deleted. The local copy allows a check without reading a member.
    HWND hWnd = m_hWnd;
    UINT nCmd = 0;
    if (g_pfnShowCaptionMenu) {
      nCmd = g_pfnShowCaptionMenu(&menu, pt, this);
    } else {
      nCmd = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y, this);
    }
    menu.DestroyMenu();
    if (!::IsWindow(hWnd)) return;
    if (nCmd && nCmd != 1 && m_hParentWnd && ::IsWindow(m_hParentWnd)) {
      ::PostMessageA(m_hParentWnd, WM_COMMAND, nCmd, 0);
    }
  }
  // Looked up again because the buttons may have been rebuilt while the menu was open, which would
  // leave the old pointer dangling.
  if ((pButton = FindCaptionButton(KIT_HT_MENU)) != nullptr) {
    pButton->m_bPushed = FALSE;
    RedrawCaptionButton(pButton);
  }
}
