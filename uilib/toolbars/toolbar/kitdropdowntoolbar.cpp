/*
 * Lets one toolbar button stand for a whole source toolbar: a short click leaves the current
 * command to the holder, and a press held until the timer fires opens a popup frame with the
 * source's buttons. The frame's bar borrows those button pointers, tracks the mouse under capture,
 * and on a choice makes it the button's current command, posts it and destroys the frame. Button
 * and frame point at each other, so whichever goes first must clear the other's pointer. The frame
 * deletes itself, and the borrowed buttons must leave its bar before that.
 */
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"

#include <algorithm>

#include "platform/app/menu.h"
#include "platform/controls/commctrl.h"
#include "platform/core/archive.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/menusound.h"

IMPLEMENT_SERIAL(CKitDropDownToolBar, CKitToolBar, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CKitDropDownFrame, CMiniFrameWnd)
IMPLEMENT_SERIAL(CKitDropDownToolbarButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

CKitDropDownToolbarButton* CKitDropDownToolbarButton::s_pPendingButton = nullptr;

namespace {

BOOL IsSeparator(const CKitToolbarButton* p) { return p != nullptr && (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0; }

// The prompt of a command: its string after the first line break.
CString CommandPrompt(UINT nID) {
  CString str;
  if (!str.LoadString(nID)) return CString();
  // "Opens a file\nOpen" gives "Open"; a string without a line break gives an empty result, not
  // the whole string.
  const int iNewLine = str.Find('\n');
  return iNewLine >= 0 ? str.Mid(iNewLine + 1) : CString();
}

}  // namespace

// ---- The bar (the source toolbar's class and the frame's bar) ----

BEGIN_MESSAGE_MAP(CKitDropDownToolBar, CKitToolBar)
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CKitDropDownToolBar::CKitDropDownToolBar() { m_bLocked = TRUE; }

void CKitDropDownToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The bar's own command target, when it is a frame, takes precedence over the frame that runs
  // the update.
  CFrameWnd* pOwnTarget = DYNAMIC_DOWNCAST(CFrameWnd, GetCommandTarget());
  CKitToolBar::OnUpdateCmdUI(pOwnTarget != nullptr ? pOwnTarget : pTarget, bDisableIfNoHndler);
}

BOOL CKitDropDownToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                     UINT uiDisabledResID, UINT uiMenuDisabledResID) {
  // The caller's locked flag is ignored and TRUE passed on, because the button draws from the
  // locked strips and the popup frame copies them.
  return CKitToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID);
}

BOOL CKitDropDownToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                      UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID) {
  // Locked for the same reason as in LoadBitmap.
  return CKitToolBar::LoadToolBar(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID,
                                  uiHotResID);
}

// Adds the source's own button objects, not copies. They then sit in two lists, so ForgetButtons
// has to run before this bar is destroyed.
void CKitDropDownToolBar::ShowButtonsOf(const CKitToolBar& source) {
  for (POSITION pos = source.GetAllButtons().GetHeadPosition(); pos != nullptr;)
    m_Buttons.AddTail(source.GetAllButtons().GetNext(pos));
}

void CKitDropDownToolBar::ForgetButtons() {
  // The pressed look was set on the shared objects and would otherwise show up in the source
  // toolbar.
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->m_nStyle &= ~KIT_TBBS_PRESSED;
  m_Buttons.RemoveAll();
  // The three indices pointed into the list just emptied.
  m_Tracker.SetPressedIndex(-1);
  m_Tracker.SetHighlightedIndex(-1);
  m_Tracker.SetHotIndex(-1);
}

// Returns FALSE for a button that cannot run a command, and the frame then stays open. Otherwise
// the drop-down button takes over the command first, so that it already shows the choice when the
// command runs.
BOOL CKitDropDownToolBar::OnSendCommand(const CKitToolbarButton* pButton) {
  if (pButton == nullptr || (pButton->m_nStyle & KIT_TBBS_DISABLED) || pButton->m_nID == 0 ||
      pButton->m_nID == (UINT)-1)
    return FALSE;
  const UINT nID = pButton->m_nID;
  auto* pFrame = DYNAMIC_DOWNCAST(CKitDropDownFrame, GetParent());
  if (pFrame != nullptr && pFrame->m_pParentBtn != nullptr) pFrame->m_pParentBtn->SelectCommand(nID);
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  // Posted because the frame is destroyed on the next line; the command runs once that has
  // unwound.
  if (pOwner != nullptr) pOwner->PostMessage(WM_COMMAND, nID);
  // This ends in PostNcDestroy, which deletes the frame and with it this bar, its member. No
  // member may be touched afterwards.
  if (pFrame != nullptr) pFrame->DestroyWindow();
  return TRUE;
}

void CKitDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (g_bKitToolbarCustomizeMode) {
    CKitToolBar::OnLButtonUp(nFlags, point);
    return;
  }
  CRect rectClient;
  GetClientRect(&rectClient);
  CWnd* pFrame = GetParent();
  // The mouse is captured, so releases outside the bar arrive here too: they close the frame
  // without a command.
  if (!rectClient.PtInRect(point)) {
    if (pFrame != nullptr) pFrame->DestroyWindow();
    return;
  }
  // The press that opened the frame was made on another bar, so the button under the mouse is
  // entered as the pressed one before the base class handles the release.
  if (CKitToolbarButton* pHighlighted = GetButton(m_Tracker.HighlightedIndex())) {
    m_Tracker.SetPressedIndex(m_Tracker.HighlightedIndex());
    pHighlighted->m_nStyle &= ~KIT_TBBS_PRESSED;
  }
  // Kept in a local because the base call can lead to OnSendCommand and the deletion of this
  // object; the test afterwards uses the handle and no member.
  const HWND hwnd = m_hWnd;
  CKitToolBar::OnLButtonUp(nFlags, point);
  // A refused choice (a disabled button) keeps the frame open and listening.
  if (::IsWindow(hwnd) && ::GetCapture() != hwnd) ::SetCapture(hwnd);
}

void CKitDropDownToolBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (g_bKitToolbarCustomizeMode) {
    CKitToolBar::OnMouseMove(nFlags, point);
    return;
  }
  // A repeated message for the same point changes nothing and is dropped.
  if (point == m_Tracker.LastMouse()) return;
  m_Tracker.SetLastMouse(point);
  const int iPrev = m_Tracker.HighlightedIndex();
  m_Tracker.SetHighlightedIndex(HitTest(point));
  CKitToolbarButton* pHighlighted = GetButton(m_Tracker.HighlightedIndex());
  // A separator counts as no button, and so does a disabled button unless disabled items may be
  // highlighted.
  if (pHighlighted != nullptr &&
      (IsSeparator(pHighlighted) || ((pHighlighted->m_nStyle & KIT_TBBS_DISABLED) && !HighlightDisabledItems()))) {
    m_Tracker.SetHighlightedIndex(-1);
    pHighlighted = nullptr;
  }
  if (!m_Tracker.IsTracked()) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    m_Tracker.SetTracked(TrackMouseLeave(&tme));
  }
  // The pressed look follows the mouse: going from button 2 to button 5 clears the flag on 2 and
  // sets it on 5, and going off the buttons (-1) just clears the old one.
  if (m_Tracker.HighlightedIndex() != iPrev) {
    m_Tracker.SetPressedIndex(m_Tracker.HighlightedIndex());
    if (CKitToolbarButton* pOld = GetButton(iPrev)) {
      pOld->m_nStyle &= ~KIT_TBBS_PRESSED;
      InvalidateButton(iPrev);
    }
    if (pHighlighted != nullptr) {
      pHighlighted->m_nStyle |= KIT_TBBS_PRESSED;
      InvalidateButton(m_Tracker.HighlightedIndex());
    }
    UpdateWindow();
    if (pHighlighted != nullptr)
      ShowCommandMessageString(pHighlighted->m_nID);
    else if (!CKitToolBarTracker::IsHelpMode())
      SendIdlePrompt();
  }
  SetHotButton(m_Tracker.HighlightedIndex());
}

// ---- The frame ----

BEGIN_MESSAGE_MAP(CKitDropDownFrame, CMiniFrameWnd)
ON_WM_MOUSEACTIVATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_ACTIVATEAPP()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
END_MESSAGE_MAP()

CKitDropDownFrame::CKitDropDownFrame() = default;

CKitDropDownFrame::~CKitDropDownFrame() {
  // Never delete the source toolbar's buttons with the bar.
  m_wndToolBar.ForgetButtons();
}

// Null once the button has been unlinked, or when its parent window is not a toolbar; callers have
// to cope with both.
CKitToolBar* CKitDropDownFrame::HolderBar() const {
  return m_pParentBtn != nullptr ? DYNAMIC_DOWNCAST(CKitToolBar, m_pParentBtn->GetParentWnd()) : nullptr;
}

// The popup runs across its holder: vertical under a horizontal bar, horizontal beside a vertical
// one, and vertical when there is no holder.
BOOL CKitDropDownFrame::IsVerticalBar() const {
  CKitToolBar* pHolder = HolderBar();
  return pHolder == nullptr || pHolder->IsHorizontal();
}

BOOL CKitDropDownFrame::Create(CWnd* pWndParent, int x, int y, CKitToolBar* pWndOriginToolbar) {
  PlayMenuSound(2);
  static CString s_strClass;
  if (s_strClass.IsEmpty())
    s_strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
  // The pair -1, -1 means no position was given. The frame then goes 5 pixels inside the parent's
  // client area: an origin at 100, 200 on the screen gives 105, 205.
  if (x == -1 && y == -1) {
    x = y = 0;
    if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
      CRect rect;
      pWndParent->GetClientRect(&rect);
      pWndParent->ClientToScreen(&rect);
      x = rect.left + 5;
      y = rect.top + 5;
    }
  }
  m_x = x;
  m_y = y;
  // Set, like the position, before CreateEx: OnCreate runs inside that call, needs the source
  // toolbar and gives up without one.
  m_pWndOriginToolbar = pWndOriginToolbar;
  CWnd* pOwner = nullptr;
  if (pWndParent != nullptr) pOwner = pWndParent->GetOwner() != nullptr ? pWndParent->GetOwner() : pWndParent->GetParent();
  // Created with no size at all; RecalcLayout, called from OnCreate, gives the window its real
  // size and place.
  if (!CWnd::CreateEx(0, s_strClass, m_strCaption, WS_POPUP, CRect(x, y, x, y), pOwner, 0)) return FALSE;
  // Shown without activation, so the application's main window stays the active one.
  ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

int CKitDropDownFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_pWndOriginToolbar == nullptr) return -1;
  CKitToolBar& source = *m_pWndOriginToolbar;
  const DWORD dwAlign = IsVerticalBar() ? (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT) : CBRS_ALIGN_TOP;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | dwAlign, CRect(1, 1, 1, 1), kToolBarID))
    return -1;
  // The source toolbar's own strips and sizes.
  source.m_ImagesLocked.CopyTo(m_wndToolBar.m_ImagesLocked);
  source.m_ColdImagesLocked.CopyTo(m_wndToolBar.m_ColdImagesLocked);
  source.m_DisabledImagesLocked.CopyTo(m_wndToolBar.m_DisabledImagesLocked);
  m_wndToolBar.m_sizeButtonLocked = source.m_sizeButtonLocked;
  m_wndToolBar.m_sizeImageLocked = source.m_sizeImageLocked;
  m_wndToolBar.m_sizeCurButtonLocked = source.m_sizeCurButtonLocked;
  m_wndToolBar.m_sizeCurImageLocked = source.m_sizeCurImageLocked;
  m_wndToolBar.m_bLargeIconsAreEnbaled = source.m_bLargeIconsAreEnbaled;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
  // Commands chosen in the popup are posted to the owner, so they reach the same window as from
  // the source toolbar.
  m_wndToolBar.SetOwner(source.GetOwner() != nullptr ? source.GetOwner() : source.GetParent());
  // The strips and button sizes are already in place here, because RecalcLayout measures the bar
  // with them next.
  m_wndToolBar.ShowButtonsOf(source);
  RecalcLayout();
  // Capture lets the bar follow a mouse button still held down from the opening press, and notice
  // a release outside the frame.
  m_wndToolBar.SetCapture();
  return 0;
}

void CKitDropDownFrame::RecalcLayout(BOOL /*bNotify*/) {
  if (GetSafeHwnd() == nullptr || m_wndToolBar.GetSafeHwnd() == nullptr) return;
  CSize size = m_wndToolBar.CalcSize(IsVerticalBar());
  // Room for the border and a little slack: a bar of 23 by 100 gives a frame of 29 by 106, and for
  // a client area of that size OnSize makes the bar 25 by 102.
  size.cx += 6;
  size.cy += 6;
  CRect rectWork;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  // The work area is that of the monitor nearest the requested point, or the primary one if the
  // query fails.
  if (::GetMonitorInfoA(::MonitorFromPoint(CPoint(m_x, m_y), MONITOR_DEFAULTTONEAREST), &mi))
    rectWork = mi.rcWork;
  else
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rectWork, 0);
  int x = m_x, y = m_y;
  // On overflow at the right the frame flips to the left side of a vertical holder, or else is
  // pushed back: with a right edge of 1920, x 1900 and width 29 it moves to 1920 - 29 - 1 = 1890.
  if (x + size.cx > rectWork.right) {
    CKitToolBar* pHolder = HolderBar();
    if (pHolder != nullptr && pHolder->GetSafeHwnd() != nullptr && !pHolder->IsHorizontal()) {
      CRect rectHolder;
      pHolder->GetWindowRect(&rectHolder);
      x = rectHolder.left - size.cx;
    } else {
      x = rectWork.right - size.cx - 1;
    }
  }
  // Under a horizontal bar y is the button's bottom edge. With y 1030, a frame height of 106 and a
  // button height of 22, y becomes 1030 - 132 = 898; the frame ends at 1004, 4 pixels above the
  // button's top at 1008.
  if (y + size.cy > rectWork.bottom) {
    if (m_pParentBtn != nullptr)
      y -= size.cy + m_pParentBtn->Rect().Height() + 4;  // above the button
    else
      y = std::max(0, y - (int)size.cy);
  }
  SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitDropDownFrame::OnSize(UINT nType, int cx, int cy) {
  CMiniFrameWnd::OnSize(nType, cx, cy);
  if (m_wndToolBar.GetSafeHwnd() != nullptr)
    m_wndToolBar.SetWindowPos(nullptr, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitDropDownFrame::OnPaint() {
  CPaintDC dc(this);
  const CKitGlobalData& g = KitGlobalData();
  CRect rect;
  GetClientRect(&rect);
  dc.FillSolidRect(rect, g.colorBtnFace);
  // Two nested one-pixel borders, which is why OnSize starts the bar at 2, 2.
  dc.Draw3dRect(rect, g.colorBtnLight, g.colorBtnDkShadow);
  rect.DeflateRect(1, 1);
  dc.Draw3dRect(rect, g.colorBtnHighlight, g.colorBtnShadow);
}

// OnPaint fills the whole client area itself, so erasing first would just add flicker.
BOOL CKitDropDownFrame::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

int CKitDropDownFrame::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/) {
  // The click is still delivered, but the frame does not take activation from the main window.
  return MA_NOACTIVATE;
}

void CKitDropDownFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
  // Switching to another application closes the popup, except during customization.
  if (!bActive && !g_bKitToolbarCustomizeMode) DestroyWindow();
}

void CKitDropDownFrame::OnDestroy() {
  // The shared buttons leave the bar first, before its window can go and before the source toolbar
  // is laid out again.
  m_wndToolBar.ForgetButtons();
  if (m_bAutoDestroyParent && m_wndToolBar.GetSafeHwnd() != nullptr) m_wndToolBar.DestroyWindow();
  // The source toolbar's buttons were laid out in this bar: the source lays them out again.
  if (m_pWndOriginToolbar != nullptr && m_pWndOriginToolbar->GetSafeHwnd() != nullptr &&
      m_pWndOriginToolbar->IsWindowVisible())
    m_pWndOriginToolbar->AdjustLayout();
  CMiniFrameWnd::OnDestroy();
  if (m_pParentBtn == nullptr) return;
  // Cleared before the release is sent to the holder below: an OnClickUp reached from there finds
  // no frame and does not destroy this one a second time.
  m_pParentBtn->m_pPopupMenu = nullptr;
  m_pParentBtn->m_nStyle &= ~KIT_TBBS_PRESSED;
  // The holder bar ends the press that opened the frame.
  if (CKitToolBar* pHolder = HolderBar(); pHolder != nullptr && pHolder->GetSafeHwnd() != nullptr) {
    CPoint pt;
    ::GetCursorPos(&pt);
    // The cursor is in screen coordinates, while WM_LBUTTONUP carries client ones.
    pHolder->ScreenToClient(&pt);
    pHolder->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
}

void CKitDropDownFrame::PostNcDestroy() {
  // If the button still exists, its hold timer is stopped and it is repainted without the pressed
  // look that OnDestroy removed.
  if (m_pParentBtn != nullptr) m_pParentBtn->OnCancelMode();
  // The frame is made with new and frees itself here, so pointers to it are dead once its window
  // has been destroyed.
  delete this;
}

// ---- The button ----

CKitDropDownToolbarButton::CKitDropDownToolbarButton() { m_bLocked = TRUE; }

CKitDropDownToolbarButton::CKitDropDownToolbarButton(LPCSTR lpszName, CKitDropDownToolBar* pToolBar)
    : m_pToolBar(pToolBar), m_strName(lpszName != nullptr ? lpszName : "") {
  m_bLocked = TRUE;
  m_bText = FALSE;
  if (m_pToolBar != nullptr) {
    // The first button that is not a separator gives the initial command. If the toolbar is still
    // empty, OnCalculateSize tries again later.
    for (POSITION pos = m_pToolBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(m_pToolBar->GetAllButtons().GetNext(pos));
      if (!IsSeparator(p)) {
        SelectCommand(p->m_nID);
        break;
      }
    }
  }
}

CKitDropDownToolbarButton::~CKitDropDownToolbarButton() {
  // The timer callback goes through the static pointer, so it must not outlive the button.
  if (s_pPendingButton == this) StopTimer();
  if (m_pPopupMenu != nullptr) {
    // Unlinked before the window is destroyed; otherwise the frame's OnDestroy and PostNcDestroy
    // would call back into a half-destroyed button.
    m_pPopupMenu->m_pParentBtn = nullptr;
    if (m_pPopupMenu->GetSafeHwnd() != nullptr) m_pPopupMenu->DestroyWindow();
    m_pPopupMenu = nullptr;
  }
}

// Works on whichever button is pending, not on a given one: a single static pointer means at most
// one hold is being timed. The timer id and window are reset so that it is not killed twice.
void CKitDropDownToolbarButton::StopTimer() {
  CKitDropDownToolbarButton* p = s_pPendingButton;
  s_pPendingButton = nullptr;
  if (p == nullptr) return;
  if (p->m_uiTimer != 0 && p->m_hwndTimer != nullptr) ::KillTimer(p->m_hwndTimer, p->m_uiTimer);
  p->m_uiTimer = 0;
  p->m_hwndTimer = nullptr;
}

void CALLBACK CKitDropDownToolbarButton::OnPressAndHold(HWND hwnd, UINT /*uMsg*/, UINT_PTR /*idEvent*/,
                                                        DWORD /*dwTime*/) {
  // The pending pointer is still set at this point, and that is how OnClick knows the hold is over
  // and opens the frame instead of starting a new timer.
  if (s_pPendingButton != nullptr) s_pPendingButton->OnClick(CWnd::FromHandle(hwnd), FALSE);
}

void CKitDropDownToolbarButton::Repaint() {
  CWnd* pParent = GetParentWnd();
  if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr) return;
  pParent->InvalidateRect(&m_rect, TRUE);
  pParent->UpdateWindow();
}

void CKitDropDownToolbarButton::SelectCommand(UINT uiCmdID) {
  m_nID = uiCmdID;
  m_iSelectedImage = 0;
  m_bLocalUserButton = FALSE;
  // The button has no text of its own: a label under its image is the one the holder gave the
  // command, so the new command takes the holder's label for it (none when labels are off).
  if (!m_strText.IsEmpty()) {
    m_strText.Empty();
    auto* pHolder = DYNAMIC_DOWNCAST(CKitToolBar, GetParentWnd());
    if (pHolder != nullptr && pHolder->AreTextLabels()) pHolder->OnSetDefaultButtonText(this);
  }
  if (m_pToolBar == nullptr) return;
  // Counts buttons without separators, as separators have no image in the strip: in New,
  // separator, Open, the command Open gets image 1. A user button brings its own index into the
  // user images instead. If no button matches, image 0 stays.
  int i = 0;
  for (POSITION pos = m_pToolBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_pToolBar->GetAllButtons().GetNext(pos));
    if (IsSeparator(p)) continue;
    if (p->m_nID == uiCmdID) {
      m_bLocalUserButton = p->m_bUserButton;
      m_iSelectedImage = p->m_bUserButton ? p->GetImage() : i;
      return;
    }
    ++i;
  }
}

BOOL CKitDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  CWnd* pHolder = GetParentWnd();
  // The first call just starts the hold timer; the next one, from the timer or from another click,
  // does the work below. FALSE comes back in both cases.
  if (s_pPendingButton == nullptr) {
    if (pHolder == nullptr || pHolder->GetSafeHwnd() == nullptr) return FALSE;
    m_hwndTimer = pHolder->GetSafeHwnd();
    m_uiTimer = ::SetTimer(m_hwndTimer, 1, kPressAndHoldDelay, &CKitDropDownToolbarButton::OnPressAndHold);
    // If no timer could be made, no button is left pending.
    if (m_uiTimer != 0) s_pPendingButton = this;
    return FALSE;
  }
  // The hold is over (or a second click came).
  StopTimer();
  if (m_pPopupMenu != nullptr) {
    CKitDropDownFrame* pFrame = m_pPopupMenu;
    // The pointer is dropped first, because destroying the window also deletes the frame.
    m_pPopupMenu = nullptr;
    pFrame->DestroyWindow();
  } else {
    auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, pHolder);
    const BOOL bPopupMenuBar = pBar != nullptr && pBar->m_bMenuMode;
    // A delayed click on a bar in menu mode does not open the frame, except during customization.
    if (!(bDelay && bPopupMenuBar && !g_bKitToolbarCustomizeMode)) OpenDropDownFrame(pWnd);
  }
  Repaint();
  return FALSE;
}

BOOL CKitDropDownToolbarButton::OnClickUp() {
  // Still pending means the timer has not fired yet. FALSE leaves the click to the holder, while
  // TRUE below says it has been used up by the frame.
  if (s_pPendingButton != nullptr) {
    // A short click: the holder runs the current command.
    StopTimer();
    return FALSE;
  }
  if (m_pPopupMenu == nullptr) return TRUE;
  CKitDropDownFrame* pFrame = m_pPopupMenu;
  m_pPopupMenu = nullptr;
  pFrame->DestroyWindow();
  return TRUE;
}

BOOL CKitDropDownToolbarButton::OpenDropDownFrame(CWnd* pWnd) {
  // Needs a source toolbar, and refuses a second frame while one is open.
  if (m_pToolBar == nullptr || m_pPopupMenu != nullptr) return FALSE;
  CWnd* pHolder = GetParentWnd();
  auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, pHolder);
  CPoint pt;
  // The frame drops below the button on a horizontal bar and opens to its right on a vertical one.
  // The point is in client coordinates until ClientToScreen below.
  if (pBar == nullptr || pBar->IsHorizontal())
    pt = CPoint(m_rect.left - 1, m_rect.bottom);
  else
    pt = CPoint(m_rect.right + 1, m_rect.top);
  if (CWnd* pFrom = pWnd != nullptr ? pWnd : pHolder; pFrom != nullptr && pFrom->GetSafeHwnd() != nullptr)
    pFrom->ClientToScreen(&pt);
  auto* pFrame = new CKitDropDownFrame;
  // Both links are made before Create, since the layout done during creation asks the button for
  // its holder's direction and its height.
  pFrame->m_pParentBtn = this;
  m_pPopupMenu = pFrame;
  if (!pFrame->Create(pHolder, pt.x, pt.y, m_pToolBar)) {
    // A window that was never made deletes nothing by itself.
    m_pPopupMenu = nullptr;
    if (pFrame->GetSafeHwnd() == nullptr) {
      pFrame->m_pParentBtn = nullptr;
    }
    return FALSE;
  }
  return TRUE;
}

void CKitDropDownToolbarButton::OnCancelMode() {
  // Stops a hold of this button only, and leaves an open frame alone.
  if (s_pPendingButton == this) StopTimer();
  Repaint();
}

// ---- Drawing and size ----

void CKitDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* /*pImages*/, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons) {
  if (pDC == nullptr) return;
  FillInterior(pDC, rect, bHighlight);
  const BOOL bLarge = CKitToolBar::IsLargeIcons();
  if (m_pToolBar != nullptr) {
    // The image of the current command, drawn by the plain button drawing for this call only.
    const int iImageSaved = m_iImage, iUserImageSaved = m_iUserImage;
    const BOOL bImageSaved = m_bImage, bUserSaved = m_bUserButton;
    m_bImage = TRUE;
    // While this is set IsExtraSize answers FALSE, so the base class draws the image as on an
    // ordinary button.
    m_bInternalDraw = TRUE;
    CRect rectImage = rect;
    // Keeps a strip at the right free for the triangle; OnCalculateSize adds the width for it.
    rectImage.right -= bLarge ? 8 : 4;
    CKitToolBarImages* pStrip = nullptr;
    // The image index counts in a different strip for each kind of command: the shared user images
    // for a user button, the source toolbar's locked images otherwise.
    if (m_bLocalUserButton) {
      pStrip = CKitToolBar::GetUserImages();
      m_bUserButton = TRUE;
      m_iUserImage = m_iSelectedImage;
    } else {
      pStrip = m_pToolBar->GetLockedImages();
      m_bUserButton = FALSE;
      m_iImage = m_iSelectedImage;
    }
    if (pStrip != nullptr && pStrip->GetCount() > 0) {
      CKitDrawState ds;
      pStrip->SetTransparentColor(KitGlobalData().colorBtnFace);
      if (pStrip->PrepareDrawImages(ds, m_pToolBar->GetImageSize())) {
        CKitToolbarButton::OnDraw(pDC, rectImage, pStrip, bHorz, bCustomizeMode, bHighlight, FALSE,
                                  bGrayDisabledButtons);
        // Must follow a successful PrepareDrawImages with the same state object.
        pStrip->EndDrawImages(ds);
      }
    }
    // Put back because the fields were just borrowed for the base class's drawing; the button's
    // own image settings must not change by being painted.
    m_iImage = iImageSaved;
    m_iUserImage = iUserImageSaved;
    m_bImage = bImageSaved;
    m_bUserButton = bUserSaved;
    m_bInternalDraw = FALSE;
  }

  // The triangle in the corner.
  const int s = bLarge ? 14 : 7;
  const int t = bLarge ? 7 : 4;
  // A pressed button shifts its triangle by one pixel right and down.
  const int p = (m_nStyle & KIT_TBBS_PRESSED) ? 1 : 0;
  // The right angle sits at the lower right. For small icons, an unpressed button and a rectangle
  // ending at 30, 22, the points are (22, 19), (27, 19) and (27, 14).
  const POINT triangle[3] = {{rect.right + p - s - 1, rect.bottom + p - t + 1},
                             {rect.right + p - t + 1, rect.bottom + p - t + 1},
                             {rect.right + p - t + 1, rect.bottom + p - s - 1}};
  CBrush brush(KitGlobalData().colorBtnDkShadow);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  // With no pen the polygon is filled without an outline.
  CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
  pDC->Polygon(triangle, 3);
  // Pen and brush are both restored before the local brush is destroyed, as it must not be
  // selected in a device context then.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);

  if (bCustomizeMode || !bDrawBorder || !HaveHotBorder()) return;
  const BOOL bRealCommand = m_nID != 0 && m_nID != (UINT)-1;
  int nState = -1;
  // An open frame counts as pressed. A button without a real command gets the highlighted border
  // instead, and -1 means no border at all.
  if (m_pPopupMenu != nullptr || (m_nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)))
    nState = bRealCommand ? 1 : 2;  // pressed, highlighted
  else if (bHighlight && !(m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_DISABLED | KIT_TBBS_INDETERMINATE)))
    nState = 2;
  if (nState >= 0) CKitVisualManager::GetInstance()->OnDrawButtonBorder(pDC, this, rect, nState);
}

SIZE CKitDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  // Covers a source toolbar that got its buttons after this button was constructed.
  if (m_nID == 0 && m_pToolBar != nullptr) {
    for (POSITION pos = m_pToolBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(m_pToolBar->GetAllButtons().GetNext(pos));
      if (!IsSeparator(p)) {
        SelectCommand(p->m_nID);
        break;
      }
    }
  }
  const int iImageSaved = m_iImage;
  const BOOL bImageSaved = m_bImage;
  // The base class measures with the current command's image; the button's own values are restored
  // right after.
  m_iImage = m_iSelectedImage;
  m_bImage = TRUE;
  CSize size = CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
  m_iImage = iImageSaved;
  m_bImage = bImageSaved;
  size.cx += CKitToolBar::IsLargeIcons() ? 9 : 4;
  return size;
}

BOOL CKitDropDownToolbarButton::IsExtraSize() const { return m_bExtraSize && !m_bInternalDraw; }

// ---- Customization ----

void CKitDropDownToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  // Done after the base call, so nothing it sets for a new parent survives: the button shows an
  // image without text.
  m_bText = FALSE;
  m_strText.Empty();
  m_bUserButton = FALSE;
}

BOOL CKitDropDownToolbarButton::OnCustomizeMenu(CMenu* pMenu) {
  if (pMenu == nullptr) return FALSE;
  // The entries are grayed, not removed, so the menu keeps its layout.
  for (UINT nID : {16911u, 16913u, 16914u, 16915u, 16916u}) pMenu->EnableMenuItem(nID, MF_BYCOMMAND | MF_GRAYED);
  return TRUE;
}

int CKitDropDownToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  const CString strSaved = m_strText;
  // The list shows the button's name, which is borrowed as its text for this one drawing.
  m_strText = m_strName;
  const int nResult = CKitToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
  m_strText = strSaved;
  return nResult;
}

BOOL CKitDropDownToolbarButton::ExportToMenuButton(CKitToolbarButton& menuButton) const {
  if (m_pToolBar == nullptr || !CKitToolbarButton::ExportToMenuButton(menuButton)) return FALSE;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return FALSE;
  for (POSITION pos = m_pToolBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_pToolBar->GetAllButtons().GetNext(pos));
    if (IsSeparator(p)) {
      menu.AppendMenu(MF_SEPARATOR);
    } else if (p->m_nID != 0 && p->m_nID != (UINT)-1) {
      // A button without a label is listed under its command's prompt. Buttons with the id 0 or
      // (UINT)-1 are left out.
      const CString strText = p->m_strText.IsEmpty() ? CommandPrompt(p->m_nID) : p->m_strText;
      menu.AppendMenu(MF_STRING, p->m_nID, strText);
    }
  }
  // The menu button gets no command and no image of its own: it is there to open the submenu. The
  // local menu is destroyed when this method returns, so the hook has to take what it needs during
  // the call.
  menuButton.m_nID = 0;
  menuButton.m_strText = m_strName;
  menuButton.SetImage(-1);
  menuButton.m_bImage = FALSE;
  // The menu library gives the menu button its submenu.
  if (CKitToolBar::s_MenuHooks.pfnSetSubMenu != nullptr) CKitToolBar::s_MenuHooks.pfnSetSubMenu(&menuButton, menu);
  return TRUE;
}

// ---- Copies and archive ----

void CKitDropDownToolbarButton::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitDropDownToolbarButton*>(&s);
  if (pSrc == nullptr) return;
  // The copy refers to the same source toolbar and does not own it. An open popup frame is not
  // passed on.
  m_pToolBar = pSrc->m_pToolBar;
  m_strName = pSrc->m_strName;
  m_iSelectedImage = pSrc->m_iSelectedImage;
  m_bLocalUserButton = pSrc->m_bLocalUserButton;
}

void CKitDropDownToolbarButton::Serialize(CArchive& ar) {
  CKitToolbarButton::Serialize(ar);
  if (ar.IsLoading()) {
    UINT uiResID = 0;
    CString strName;
    int iImage = 0;
    // Resource id, name and image must be read in the order in which they are written below.
    ar >> uiResID;
    ar >> strName;
    ar >> iImage;
    m_strName = strName;
    m_iSelectedImage = iImage;
    m_pToolBar = nullptr;
    // The source toolbar is found again by its resource.
    const CObList& bars = CKitToolBar::GetAllToolbars();
    // An id of 0 was written for a missing source and is not searched for. Otherwise the source
    // toolbar must already have a window when the button is loaded, or the button stays without
    // one.
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr && uiResID != 0;) {
      auto* pBar = DYNAMIC_DOWNCAST(CKitDropDownToolBar, bars.GetNext(pos));
      if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetResourceID() == uiResID) {
        m_pToolBar = pBar;
        break;
      }
    }
    // Works the image out again from the command, since the source's buttons may have changed;
    // this replaces the index just read.
    SelectCommand(m_nID);
  } else {
    // The pointer itself means nothing in another run, so the toolbar's resource id stands for it.
    ar << (UINT)(m_pToolBar != nullptr ? m_pToolBar->GetResourceID() : 0);
    ar << m_strName;
    ar << m_iSelectedImage;
  }
}
