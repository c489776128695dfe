// The popup menu window: keys, scrolling, showing all commands, tear-off, resizing and the
// accessibility messages.
#include <algorithm>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/menusound.h"
#include "uilib/controls/kittearoffbarmanager.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

// ---- Keys -----------------------------------------------------------------------------------------

void CKitPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // In a right-to-left layout the arrows swap here, so the cases below can read VK_RIGHT as deeper
  // or onward and VK_LEFT as back in either direction.
  if (IsRTL()) {
    if (nChar == VK_LEFT)
      nChar = VK_RIGHT;
    else if (nChar == VK_RIGHT)
      nChar = VK_LEFT;
  }
  CKitToolBar* pParentBar = GetParentToolBar();
  switch (nChar) {
    case VK_ESCAPE:
      // The flag goes up before CloseMenu, so code that runs during the close can already see it.
      m_bIsClosedByEscape = TRUE;
      CloseMenu(TRUE);
      return;
    case VK_LEFT: {
      if (pParentBar != nullptr && dynamic_cast<CKitPopupMenuBar*>(pParentBar) == nullptr) {
        // A menu of a toolbar or the menu bar: the menu bar moves to its previous menu (nothing
        // on a toolbar without menu titles). This menu is closed when it returns.
        if (dynamic_cast<CKitMenuBar*>(pParentBar) != nullptr) pParentBar->PrevMenu();
        return;
      }
      // A menu without a parent button, or whose button does not report it as dropped down,
      // ignores this arrow.
      if (m_pParentBtn != nullptr && m_pParentBtn->IsDroppedDown()) CloseMenu(FALSE);
      return;
    }
    case VK_RIGHT: {
      // The animation type is static, so every popup shares it. It is switched off for the menus
      // this key opens and must be put back on both ways out of the case.
      const ANIMATION_TYPE saved = s_AnimationType;
      s_AnimationType = NO_ANIMATION;
      CKitToolbarMenuButton* pSelected = GetSelectedMenuButton();
      // An item can open a submenu when its ID is -1 or 0, when it allows an empty menu, or when
      // it already holds commands. If it is disabled, already open or fails to open, the key moves
      // on to the next title or the parent menu.
      if (pSelected != nullptr && (pSelected->m_nID == (UINT)-1 || pSelected->m_nID == 0 ||
                                   pSelected->IsEmptyMenuAllowed() || !pSelected->GetCommands().IsEmpty()) &&
          !(pSelected->m_nStyle & KIT_TBBS_DISABLED)) {
        if (pSelected->GetPopupMenu() == nullptr && pSelected->OpenPopupMenu(&m_wndMenuBar)) {
          // Home makes the new submenu highlight its first selectable item, so the next arrow key
          // has a place to start from.
          if (CKitPopupMenu* pSub = pSelected->GetPopupMenu()) pSub->SendMessage(WM_KEYDOWN, VK_HOME);
          s_AnimationType = saved;
          return;
        }
      }
      if (pParentBar != nullptr && dynamic_cast<CKitPopupMenuBar*>(pParentBar) == nullptr) {
        // The menu bar's next title (this menu is closed when it returns); a toolbar has none.
        if (dynamic_cast<CKitMenuBar*>(pParentBar) != nullptr) pParentBar->NextMenu();
      } else if (CKitPopupMenu* pParentPopup = GetParentPopupMenu()) {
        // The parent runs this same handler and swaps the arrows itself, so it needs the physical
        // key: in a right-to-left layout that is VK_LEFT, which its own swap turns back into
        // VK_RIGHT.
        pParentPopup->SendMessage(WM_KEYDOWN, IsRTL() ? VK_LEFT : VK_RIGHT);
      }
      s_AnimationType = saved;
      return;
    }
    case VK_DOWN:
      // Ctrl+Down reveals the hidden commands; once all are shown it falls through and acts as a
      // plain Down.
      if (::GetKeyState(VK_CONTROL) < 0 && !m_wndMenuBar.AreAllCommandsShown()) {
        ShowAllCommands();
        return;
      }
      [[fallthrough]];
    case VK_UP:
    case VK_HOME:
    case VK_END:
      // KeyboardScroll has to follow OnKey, because it scrolls to the item that OnKey has just
      // highlighted.
      if (!g_bKitToolbarCustomizeMode) m_wndMenuBar.OnKey(nChar);
      KeyboardScroll();
      return;
    case VK_PRIOR:
    case VK_NEXT:
      // Without a scroll bar the page keys leave the switch and reach the common OnKey call at the
      // end; if the bar refuses them they go to the base window.
      if (m_bShowScrollBar) {
        m_wndMenuBar.OnKey(nChar);
        KeyboardScroll();
        return;
      }
      break;
    case VK_RETURN:
      if (!g_bKitToolbarCustomizeMode) m_wndMenuBar.OnKey(nChar);
      return;
    default:
      break;
  }
  if (!m_wndMenuBar.OnKey(nChar)) CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Brings the highlighted item into view by changing the bar's offset, which counts rows, not
// pixels. In drop-down list mode the highlight is also reported through OnChangeHot, even when
// nothing had to scroll.
void CKitPopupMenu::KeyboardScroll() {
  if (GetSafeHwnd() == nullptr || m_wndMenuBar.GetSafeHwnd() == nullptr) return;
  const int iSelected = m_wndMenuBar.GetHighlighted();
  if (m_layout.IsScrollable() && iSelected >= 0) {
    const int nRow = std::max(1, m_wndMenuBar.GetRowHeight());
    const CRect rectItem = m_wndMenuBar.GetButton(iSelected)->Rect();
    CRect rectArea;
    m_wndMenuBar.GetClientRect(&rectArea);
    int iOffset = m_wndMenuBar.GetOffset();
    // One row is added after the integer division so that a partly hidden item comes fully into
    // view. With 20-pixel rows, an item top at -19 gives 19 / 20 + 1 = 1 row back.
    if (rectItem.top < rectArea.top)
      iOffset -= (rectArea.top - rectItem.top) / nRow + 1;
    else if (rectItem.bottom > rectArea.bottom)
      iOffset += (rectItem.bottom - rectArea.bottom) / nRow + 1;
    CRect rectClient;
    GetClientRect(&rectClient);
    // This limits the offset near the end of the list: 30 items, 20-pixel rows and a 200-pixel
    // window give 30 - (10 - 2) - 1 = 21. The outer max covers short menus, where the result would
    // be negative.
    const int nMax = std::max(0, m_wndMenuBar.GetCount() - (rectClient.Height() / nRow - 2) - 1);
    iOffset = std::max(0, std::min(iOffset, nMax));
    if (iOffset != m_wndMenuBar.GetOffset()) {
      m_wndMenuBar.SetOffset(iOffset);
      UpdateScrollButtons();
      m_wndMenuBar.Invalidate();
    }
  }
  if (m_wndMenuBar.m_bDropDownListMode) OnChangeHot(iSelected);
}

// ---- Scrolling ----------------------------------------------------------------------------------

void CKitPopupMenu::ScrollBy(int nRows) {
  // Only the upper end is clamped here; the lower end relies on IsScrollDownAvailable, asked
  // before the offset changes.
  const int iOffset = std::max(0, m_wndMenuBar.GetOffset() + nRows);
  if (nRows > 0 && !IsScrollDownAvailable()) return;
  if (iOffset == m_wndMenuBar.GetOffset()) return;
  m_wndMenuBar.SetOffset(iOffset);
  UpdateScrollButtons();
  m_wndMenuBar.Invalidate();
  m_wndMenuBar.UpdateWindow();
}

void CKitPopupMenu::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bTearOffTracking) {
    // Leaving the held caption is what starts the tear-off. The capture and both flags are cleared
    // first, so later moves do not start it a second time.
    if (!m_layout.GetTearOffCaptionRect().PtInRect(point)) {
      ReleaseCapture();
      m_bTearOffTracking = FALSE;
      m_bIsTearOffCaptionActive = FALSE;
      TearOff(point);
    }
    return;
  }
  // m_iScrollMode is -1 for up, 1 for down and 0 for idle. Scrolling starts only from idle, so
  // moving about on a button does not restart the timer; OnScrollTimer sets it back to idle.
  if (m_layout.IsScrollable() && m_iScrollMode == 0) {
    if (m_layout.GetScrollUpRect().PtInRect(point) && IsScrollUpAvailable()) {
      m_iScrollMode = -1;
      InvalidateRect(&m_layout.GetScrollUpRect());
      SetTimer(kTimerScroll, kScrollPeriod, nullptr);
    } else if (m_layout.GetScrollDownRect().PtInRect(point) && IsScrollDownAvailable()) {
      m_iScrollMode = 1;
      InvalidateRect(&m_layout.GetScrollDownRect());
      SetTimer(kTimerScroll, kScrollPeriod, nullptr);
    }
  }
  CMiniFrameWnd::OnMouseMove(nFlags, point);
}

void CKitPopupMenu::OnScrollTimer() {
  // An open submenu is cancelled first, because its item is about to move away from beside it.
  if (CKitToolbarMenuButton* pSelected = GetSelectedMenuButton())
    if (pSelected->GetPopupMenu() != nullptr) pSelected->OnCancelMode();
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  // The cursor is read afresh on each tick, as it can leave the window without another mouse move
  // arriving here.
  const BOOL bOnButton = (m_iScrollMode < 0 && m_layout.GetScrollUpRect().PtInRect(pt)) ||
                         (m_iScrollMode > 0 && m_layout.GetScrollDownRect().PtInRect(pt));
  if (bOnButton) {
    // At the end of the list the timer keeps ticking without scrolling; only leaving the button
    // stops it.
    if (m_iScrollMode < 0 && IsScrollUpAvailable())
      ScrollBy(-1);
    else if (m_iScrollMode > 0 && IsScrollDownAvailable())
      ScrollBy(1);
    return;
  }
  KillTimer(kTimerScroll);
  m_iScrollMode = 0;
  InvalidateRect(&m_layout.GetScrollUpRect());
  InvalidateRect(&m_layout.GetScrollDownRect());
  UpdateWindow();
}

BOOL CKitPopupMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  if (s_pActivePopupMenu != this || !m_layout.IsScrollable()) return TRUE;
  // One wheel notch is 120 units: a delta of 240 scrolls up two rows and -120 scrolls down one.
  const int nSteps = std::abs((int)zDelta) / 120;
  for (int i = 0; i < nSteps; ++i) ScrollBy(zDelta > 0 ? -1 : 1);
  return TRUE;
}

void CKitPopupMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CMiniFrameWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---- Showing all commands -----------------------------------------------------------------------

BOOL CKitPopupMenu::ShowAllCommands() {
  // Refills the menu in place with its rarely used commands included: the window is hidden,
  // rebuilt from its first location and shown again. A parent button and an existing window are
  // required.
  if (m_pParentBtn == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  m_wndMenuBar.SetHotButton(-1);
  // CKitPopupMenuBar::ImportFromMenu hides no commands while this static flag is set, so it must
  // be up before InitMenuBar runs.
  s_bShowAllCommands = TRUE;
  PlayMenuSound(2);
  ShowWindow(SW_HIDE);
  // The shadow pictures were made for the old window size, which the added commands can change.
  m_bmpShadowRight.DeleteObject();
  m_bmpShadowBottom.DeleteObject();
  m_bShadowIsReady = FALSE;
  m_ptLocation = m_ptLocationInitial;
  if (!InitMenuBar()) return FALSE;
  if (m_layout.IsScrollable()) UpdateScrollButtons(TRUE);
  if (CFrameWnd* pTop = GetTopLevelFrame())
    if (pTop->GetSafeHwnd() != nullptr) pTop->UpdateWindow();
  ShowWindow(SW_SHOWNOACTIVATE);
  if (CWnd* pBar = m_pParentBtn->GetParentWnd()) {
    CRect rect = m_pParentBtn->Rect();
    pBar->InvalidateRect(&rect);
    pBar->UpdateWindow();
  }
  return TRUE;
}

// ---- Tear-off -----------------------------------------------------------------------------------

BOOL CKitPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_layout.IsTearOffCaptionShown()) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (m_layout.GetTearOffCaptionRect().PtInRect(pt)) {
      // Loading with a null instance gives a shared system cursor, so one load is enough and
      // nothing has to destroy it.
      static HCURSOR s_hSizeAll = ::LoadCursorA(nullptr, IDC_SIZEALL);
      ::SetCursor(s_hSizeAll);
      return TRUE;
    }
  }
  return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CKitPopupMenu::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_layout.IsTearOffCaptionShown() && m_layout.GetTearOffCaptionRect().PtInRect(point) && !g_bKitToolbarCustomizeMode) {
    m_bIsTearOffCaptionActive = TRUE;
    InvalidateRect(&m_layout.GetTearOffCaptionRect());
    UpdateWindow();
    // The capture keeps mouse moves coming here after the cursor leaves the window; OnMouseMove
    // needs them to notice that the caption was left.
    m_bTearOffTracking = TRUE;
    SetCapture();
    return;
  }
  CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CKitPopupMenu::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bTearOffTracking) {
    // Letting go inside the caption ends the drag without tearing anything off. The flag is
    // cleared before ReleaseCapture, whose notification then finds the drag already over.
    m_bTearOffTracking = FALSE;
    ReleaseCapture();
    m_bIsTearOffCaptionActive = FALSE;
    InvalidateRect(&m_layout.GetTearOffCaptionRect());
    return;
  }
  CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

// Puts the menu's commands in a floating toolbar at the cursor. A bar that the frame already has
// under the tear-off ID is shown again and moved; otherwise a new one is created, listed with the
// frame and floated. Without a tear-off ID or the frame's hook nothing happens.
BOOL CKitPopupMenu::TearOff(CPoint point) {
  if (m_pParentBtn == nullptr || m_pParentBtn->GetTearOffBarID() == 0) return FALSE;
  ClientToScreen(&point);
  CFrameWnd* pFrame = GetTopLevelFrame();
  if (pFrame == nullptr || g_KitPopupMenuFrameHooks.pfnOnTearOffMenu == nullptr) return FALSE;
  const UINT uiID = m_pParentBtn->GetTearOffBarID();
  CKitControlBar* pBar = g_KitPopupMenuFrameHooks.pfnGetControlBar != nullptr
                             ? g_KitPopupMenuFrameHooks.pfnGetControlBar(pFrame, uiID)
                             : nullptr;
  if (pBar != nullptr) {
    // Shown again where the cursor is.
    pBar->ShowWindow(SW_SHOW);
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->IsFloating()) {
      if (CKitMiniFrameWnd* pMini = pBar->GetParentMiniFrame(TRUE))
        pMini->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      pBar->FloatControlBar(CRect(point, rectBar.Size()), KIT_DM_SHOW);
    }
    return TRUE;
  }
  pBar = CreateTearOffBar(pFrame, uiID, CKitToolbarButton::StripMnemonics(m_pParentBtn->m_strText));
  if (pBar == nullptr) return FALSE;
  // The frame's list of torn-off bars owns the new bar: the frame deletes it when it goes, and
  // saves and restores it with the layout.
  CKitFrameDocking* pDocking = dynamic_cast<CKitFrameDocking*>(pFrame);
  const BOOL bListed = pDocking != nullptr && pDocking->AddTearOffToolbar(pBar);
  // The hook is asked only about a listed bar. If either step fails, the bar leaves the list
  // before it is deleted, so the frame keeps no pointer to a dead object.
  if (!bListed || !g_KitPopupMenuFrameHooks.pfnOnTearOffMenu(pFrame, this, pBar)) {
    if (bListed) pDocking->RemoveTearOffToolbar(pBar);
    pBar->DestroyWindow();
    delete pBar;
    return FALSE;
  }
  const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
  pBar->FloatControlBar(CRect(point, size), KIT_DM_SHOW);
  pBar->AdjustLayout();
  pFrame->RecalcLayout();
  CKitMiniFrameWnd* pMini = pBar->GetParentMiniFrame(TRUE);
  if (pMini == nullptr) return FALSE;
  return pMini->MoveTearOffFrame(this);
}

// Makes toolbar buttons from the popup's own menu handle or, when that is not valid, from a menu
// the parent button creates. The caller owns the returned bar.
CKitControlBar* CKitPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) {
  if (m_hMenu == nullptr && m_pParentBtn == nullptr) return nullptr;
  HMENU hMenu = m_hMenu;
  BOOL bOwnMenu = FALSE;
  if (hMenu == nullptr || !::IsMenu(hMenu)) {
    hMenu = m_pParentBtn->CreateMenu();
    // A menu created here must be destroyed on the later exits, including a failed Create; m_hMenu
    // itself is left alone.
    bOwnMenu = TRUE;
  }
  if (hMenu == nullptr) return nullptr;
  auto* pBar = new CKitToolBar;
  if (!pBar->Create(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                                  CBRS_HIDE_INPLACE,
                    uiID)) {
    delete pBar;
    if (bOwnMenu) ::DestroyMenu(hMenu);
    return nullptr;
  }
  pBar->SetWindowText(lpszName);
  const int nCount = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    const UINT uiCmd = ::GetMenuItemID(hMenu, i);
    char sz[1025] = {0};
    ::GetMenuStringA(hMenu, (UINT)i, sz, (int)sizeof(sz) - 1, MF_BYPOSITION);
    CString strText = sz;
    const UINT uiState = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION);
    if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
      // The tear-off ID is parsed from the full text, before the part after the tab is cut off.
      const UINT uiTearOff = g_pTearOffMenuManager != nullptr ? CKitTearOffBarManager::ParseTearOffText(strText) : 0;
      const int nTab = strText.Find('\t');
      if (nTab >= 0) strText = strText.Left(nTab);
      CKitToolbarMenuButton button((UINT)-1, hSub, -1, strText);
      button.SetTearOff(uiTearOff);
      button.m_bText = TRUE;
      pBar->InsertButton(button);
    } else if (uiState & MF_SEPARATOR) {
      if (i != nCount - 1) pBar->InsertSeparator();
    } else if (!CKitToolbarButton::IsStandardCommand(uiCmd)) {
      CKitToolbarButton button(uiCmd, GetCmdImage(uiCmd, FALSE), strText);
      if (button.GetImage() < 0) button.m_bText = TRUE;
      pBar->InsertButton(button);
    }
  }
  pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  if (m_pParentBtn != nullptr && m_pParentBtn->IsMenuPaletteMode()) {
    // The width allows one column more than the division gives: 12 buttons in 3 rows with 23-pixel
    // columns make 23 * (12 / 3 + 1) = 115. The spare column leaves room when the count does not
    // divide evenly.
    const int nRows = std::max(1, m_pParentBtn->GetPaletteRows());
    const int nWidth = pBar->GetColumnWidth() * (pBar->GetCount() / nRows + 1);
    pBar->WrapToolBar(nWidth);
    // Floating, the bar keeps the palette's rows.
    pBar->SetMRUWidth(nWidth);
  }
  if (bOwnMenu) ::DestroyMenu(hMenu);
  return pBar;
}

void CKitPopupMenu::EnableResize(CSize sizeMinResize) { m_layout.EnableResize(sizeMinResize); }

void CKitPopupMenu::EnableVertResize(int nMinHeight) { EnableResize(CSize(0, nMinHeight)); }

LRESULT CKitPopupMenu::ResizeHitTest(CPoint ptScreen) const {
  if (GetSafeHwnd() == nullptr) return HTNOWHERE;
  CPoint pt = ptScreen;
  ScreenToClient(&pt);
  return m_layout.ResizeHitTest(pt, IsRTL());
}

LRESULT CKitPopupMenu::OnNcHitTest(CPoint point) {
  // The resize edges are tested before the base class, because Windows passes the code returned
  // here to OnNcLButtonDown, which starts TrackResize for it.
  const LRESULT nHit = ResizeHitTest(point);
  return nHit != HTNOWHERE ? nHit : CMiniFrameWnd::OnNcHitTest(point);
}

void CKitPopupMenu::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  switch (nHitTest) {
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT: TrackResize(); return;
    default: break;
  }
  CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

// The size drag of the resize bar: a modal loop that follows the cursor until the button is
// released or the capture goes elsewhere.
BOOL CKitPopupMenu::TrackResize() {
  MSG msg;
  // Waiting paints are dispatched before the drag begins. The limit of 1000 ends the loop even if
  // some window keeps asking for paint without validating itself.
  for (int i = 0; i < 1000 && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
    // WM_QUIT is posted again so that the application's outer message loop still receives it.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      return FALSE;
    }
    ::DispatchMessageA(&msg);
  }
  if (::GetCapture() != nullptr || GetSafeHwnd() == nullptr) return FALSE;
  const HWND hWnd = GetSafeHwnd();
  SetCapture();
  CRect rectStart;
  GetWindowRect(&rectStart);
  m_bResizeTracking = TRUE;
  // The shadow is off during the drag. Its saved size still goes to DragResize, because rectStart
  // was measured while the shadow was in force.
  const int nSavedShadow = m_iShadowSize;
  m_iShadowSize = 0;
  const int nBorder = GetBorderSize();
  const BOOL bRTL = IsRTL();
  BOOL bChanged = FALSE, bReleased = FALSE;

  while (::GetCapture() == hWnd) {
    const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT, which is posted again for the outer loop, and -1 for an
    // error; both end the drag.
    if (bGot <= 0) {
      if (bGot == 0) ::PostQuitMessage((int)msg.wParam);
      break;
    }
    // Sent messages can run while GetMessage waits and move the capture elsewhere, so it is
    // checked again here.
    if (::GetCapture() != hWnd) break;
    if (msg.message == WM_LBUTTONUP) {
      bReleased = TRUE;
      break;
    }
    if (msg.message != WM_MOUSEMOVE) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
      continue;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    int yTop = m_ptLocation.y;
    // The top edge is passed by address so that the layout can move it. A FALSE result leaves the
    // location and the layout as they are.
    if (!m_layout.DragResize(pt, rectStart, nSavedShadow, nBorder, bRTL, &yTop)) continue;
    m_ptLocation.y = yTop;
    bChanged = TRUE;
    RecalcLayout();
    m_wndMenuBar.AdjustLocations();
    UpdateScrollBar();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // Dispatched messages may have destroyed the window, so the members are touched only if the
  // saved handle is still valid.
  if (::IsWindow(hWnd)) {
    m_iShadowSize = nSavedShadow;
    if (bChanged) {
      m_bmpShadowRight.DeleteObject();
      m_bmpShadowBottom.DeleteObject();
      // Hidden for a moment, so that the layout keeps what the screen shows under the new
      // shadow.
      ShowWindow(SW_HIDE);
      RecalcLayout();
      ShowWindow(SW_SHOWNOACTIVATE);
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    if (::GetCapture() == hWnd) ::ReleaseCapture();
    m_bResizeTracking = FALSE;
  }
  return bReleased;
}

// ---- Accessibility ------------------------------------------------------------------------------

LRESULT CKitPopupMenu::OnGetObject(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // The accessibility callback of the global data is absent here: no accessible object.
  return 0;
}

LRESULT CKitPopupMenu::OnAccHitTest(WPARAM /*wParam*/, LPARAM lParam) {
  // Screen coordinates are signed: left of the primary monitor x can be -10, which an unsigned
  // word would turn into 65526.
  CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
  m_wndMenuBar.ScreenToClient(&pt);
  return m_wndMenuBar.HitTest(pt);
}

LRESULT CKitPopupMenu::OnAccGetState(WPARAM wParam, LPARAM /*lParam*/) {
  const int iIndex = (int)wParam;
  if (iIndex < 0 || iIndex >= m_wndMenuBar.GetCount()) return -1;
  return (LRESULT)m_wndMenuBar.GetButton(iIndex)->m_nStyle;
}

// Mirrors the bar's items in a menu handle. Any earlier handle is destroyed first and the new one
// is stored only when complete, so a failure leaves none.
BOOL CKitPopupMenu::CreateAccessibleMenu() {
  DestroyAccessibleMenu();
  HMENU hMenu = ::CreatePopupMenu();
  if (hMenu == nullptr) return FALSE;
  for (int i = 0; i < m_wndMenuBar.GetCount(); ++i) {
    CKitToolbarButton* pItem = m_wndMenuBar.GetButton(i);
    auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem);
    UINT uiFlags = 0;
    if (pItem->m_nStyle & 0x20000000) uiFlags |= MF_MENUBREAK;
    if (pMenuItem != nullptr && pMenuItem->IsTearOffMenu()) uiFlags |= MF_MENUBARBREAK;
    BOOL bOk;
    if (pItem->m_nID == 0 || (pItem->m_nStyle & KIT_TBBS_SEPARATOR)) {
      bOk = ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    } else if (pMenuItem != nullptr && pItem->m_nID == (UINT)-1) {
      HMENU hSub = pMenuItem->CreateMenu();
      if (hSub == nullptr) hSub = ::CreatePopupMenu();
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSub, pItem->m_strText);
      // An appended submenu is destroyed together with hMenu; one that could not be appended has
      // no owner and must be destroyed by itself.
      if (!bOk) ::DestroyMenu(hSub);
    } else {
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
    }
    if (!bOk) {
      ::DestroyMenu(hMenu);
      return FALSE;
    }
  }
  m_hAccessibleMenu = hMenu;
  return TRUE;
}

BOOL CKitPopupMenu::DestroyAccessibleMenu() {
  if (m_hAccessibleMenu == nullptr) return FALSE;
  ::DestroyMenu(m_hAccessibleMenu);
  m_hAccessibleMenu = nullptr;
  return TRUE;
}

BOOL CKitPopupMenu::PreTranslateMessage(MSG* pMsg) {
  // Moves over the scroll buttons may be addressed to another window, such as the bar inside. They
  // are mapped to this window's coordinates and handed to OnMouseMove, which starts the scrolling.
  if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd != GetSafeHwnd() && m_layout.IsScrollable()) {
    CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    ::MapWindowPoints(pMsg->hwnd, GetSafeHwnd(), &pt, 1);
    if (m_layout.GetScrollUpRect().PtInRect(pt) || m_layout.GetScrollDownRect().PtInRect(pt)) {
      OnMouseMove((UINT)pMsg->wParam, pt);
      return TRUE;
    }
  }
  return CMiniFrameWnd::PreTranslateMessage(pMsg);
}
