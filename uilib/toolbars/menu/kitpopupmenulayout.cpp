// The popup menu window: placement against the work area, scroll buttons, painting of the
// frame, the shadow and the animation.
#include <algorithm>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

namespace {

constexpr int kTearOffCaptionHeight = 10;

}  // namespace

CRect CKitPopupMenu::WorkAreaAt(CPoint pt) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
  if (hMonitor != nullptr && ::GetMonitorInfoA(hMonitor, &mi)) return CRect(mi.rcWork);
  CRect rect;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0);
  return rect;
}

void CKitPopupMenu::RecalcLayout(BOOL /*bNotify*/) {
  if (GetSafeHwnd() == nullptr || m_wndMenuBar.GetSafeHwnd() == nullptr || m_bInShadowUpdate) return;

  m_bShowTearOffCaption = m_pParentBtn != nullptr && m_pParentBtn->IsTearOffMenu() && !g_bKitToolbarCustomizeMode;
  const CRect rectScreen = WorkAreaAt(m_ptLocation);
  const int nBorder = GetBorderSize();
  const BOOL bRTL = IsRTL();
  const int nRowHeight = std::max(1, m_wndMenuBar.GetRowHeight());

  int x = m_ptLocation.x, y = m_ptLocation.y;
  x = std::max<int>((int)rectScreen.left, std::min<int>(x, (int)rectScreen.right - 1));
  if (m_pParentBtn == nullptr) y = std::max<int>((int)rectScreen.top, std::min<int>(y, (int)rectScreen.bottom - 1));

  // The size.
  CSize size;
  if (m_bWasResized) {
    size = m_sizeCurrent;
  } else {
    size = m_wndMenuBar.CalcSize(FALSE);
    size.cx += 2 * nBorder;
    size.cy += 2 * nBorder;
    if (m_nLogoLocation <= 1)
      size.cx += m_iLogoWidth;
    else
      size.cy += m_iLogoWidth;
  }
  if (m_bShowTearOffCaption) {
    m_rectTearOffCaption = CRect(nBorder, nBorder, size.cx - nBorder, nBorder + kTearOffCaptionHeight);
    size.cy += kTearOffCaptionHeight;
  } else {
    m_rectTearOffCaption.SetRectEmpty();
  }
  m_bScrollable = FALSE;
  if (m_nMaxHeight > 0 && size.cy > m_nMaxHeight) {
    size.cy = m_nMaxHeight - (m_nMaxHeight - 2 * nBorder) % nRowHeight + 2;
    m_bScrollable = TRUE;
  }
  if (m_bIsResizable) size.cy += m_sizeMinResize.cx > 0 ? 12 : 9;
  if (bRTL) x -= size.cx;

  // The parent button's side.
  CRect rectParent;
  CWnd* pParentArea = GetParentArea(rectParent);
  if (pParentArea != nullptr) pParentArea->ClientToScreen(&rectParent);
  CKitPopupMenu* pParentPopup = GetParentPopupMenu();
  // A title of a floating menu bar wrapped into rows opens its menu above, beside or below it.
  auto* pMenuBar = m_pParentBtn != nullptr ? dynamic_cast<CKitMenuBar*>(m_pParentBtn->GetParentWnd()) : nullptr;
  if (pMenuBar != nullptr && pParentArea != nullptr) {
    switch (pMenuBar->GetFloatPopupDirection(m_pParentBtn)) {
      case 2:
        y = rectParent.top - size.cy;
        m_DropDirection = DROP_DIRECTION_TOP;
        break;
      case 3:
        x = rectParent.right;
        y = rectParent.top;
        m_DropDirection = DROP_DIRECTION_RIGHT;
        break;
      case 4:
        x = rectParent.left - size.cx;
        y = rectParent.top;
        m_DropDirection = DROP_DIRECTION_LEFT;
        if (x < rectScreen.left) {
          x = rectScreen.left;
          m_DropDirection = DROP_DIRECTION_NONE;
        }
        break;
      default: break;
    }
  }
  const BOOL bSideways = m_DropDirection == DROP_DIRECTION_LEFT || m_DropDirection == DROP_DIRECTION_RIGHT;

  // Horizontal overflow.
  const BOOL bOverflowX = bRTL ? x < rectScreen.left : (!m_bRightAlign && x + size.cx > rectScreen.right);
  if (bOverflowX) {
    if (pParentPopup != nullptr && pParentPopup->GetSafeHwnd() != nullptr) {
      CRect rectParentPopup;
      pParentPopup->GetWindowRect(&rectParentPopup);
      if (bRTL) {
        x = rectParentPopup.right;
        m_DropDirection = DROP_DIRECTION_RIGHT;
      } else {
        x = rectParentPopup.left - size.cx;
        m_DropDirection = DROP_DIRECTION_LEFT;
      }
    } else if (m_pParentBtn != nullptr) {
      x = bRTL ? rectScreen.left + 1 : rectScreen.right - size.cx - 1;
      m_DropDirection = DROP_DIRECTION_NONE;
    }
    const int xClamped = std::max<int>((int)rectScreen.left, std::min<int>(x, (int)rectScreen.right - size.cx));
    if (xClamped != x) {
      x = xClamped;
      m_DropDirection = DROP_DIRECTION_NONE;
    }
    if (!m_bDisableAnimation) {
      if (GetAnimationType() == UNFOLD) m_bAnimateRight = FALSE;
      if (GetAnimationType() == FADE) m_bAnimateRight = m_bAnimateDown = FALSE;
    }
  }

  // Vertical overflow.
  m_bIsResizeBarOnTop = FALSE;
  if (y + size.cy > rectScreen.bottom) {
    m_bIsResizeBarOnTop = m_bIsResizable;
    if (!m_bDisableAnimation) m_bAnimateDown = FALSE;
    if (pParentArea != nullptr && pParentPopup == nullptr && !bSideways) {
      const int yAbove = rectParent.top - size.cy;
      if (yAbove < rectScreen.top) {
        const int nRoomAbove = rectParent.top - rectScreen.top;
        const int nRoomBelow = rectScreen.bottom - y;
        if (nRoomAbove > nRoomBelow) {
          y = rectScreen.top;
          size.cy = nRoomAbove;
          m_DropDirection = DROP_DIRECTION_TOP;
        } else {
          size.cy = nRoomBelow;
          m_bIsResizeBarOnTop = FALSE;
        }
        m_bScrollable = TRUE;
      } else {
        y = yAbove;
        m_DropDirection = DROP_DIRECTION_NONE;
      }
    } else {
      y -= size.cy;
      if (pParentPopup != nullptr) y += 2 * nBorder + nRowHeight;
    }
    if (y < rectScreen.top) {
      y = rectScreen.top;
      m_DropDirection = DROP_DIRECTION_NONE;
    }
    if (y + size.cy > rectScreen.bottom) {
      size.cy = rectScreen.bottom - y;
      m_bScrollable = TRUE;
    }
  } else if (y < rectScreen.top) {
    if (pParentArea != nullptr && pParentPopup == nullptr) {
      y = rectParent.bottom;
      m_DropDirection = DROP_DIRECTION_NONE;
    } else {
      y = rectScreen.top;
    }
    if (y + size.cy > rectScreen.bottom) {
      y = rectScreen.top;
      size.cy = rectScreen.Height();
      m_bScrollable = TRUE;
    }
  }
  if (m_bShowScrollBar && m_bScrollable) size.cx += ::GetSystemMetrics(SM_CXVSCROLL);

  m_FinalSize = size;
  m_ptLocation = CPoint(bRTL ? x + size.cx : x, y);
  CSize sizeWindow = size;
  if (!g_bKitToolbarCustomizeMode) sizeWindow += CSize(m_iShadowSize, m_iShadowSize);
  SetWindowPos(nullptr, x, y, sizeWindow.cx, sizeWindow.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  CaptureScreenUnder();
  UpdateScrollButtons(TRUE);
  if (g_bKitToolbarCustomizeMode) m_wndMenuBar.AdjustLocations();
}

BOOL CKitPopupMenu::IsScrollUpAvailable() { return m_wndMenuBar.GetOffset() > 0; }

BOOL CKitPopupMenu::IsScrollDownAvailable() {
  const int nCount = m_wndMenuBar.GetCount();
  if (nCount == 0) return FALSE;
  const CRect rectLast = m_wndMenuBar.GetButton(nCount - 1)->Rect();
  // The last row is not wholly in view.
  return rectLast.bottom > m_iMaxItemHeight;
}

BOOL CKitPopupMenu::UpdateScrollButtons(BOOL bForce) {
  if (GetSafeHwnd() == nullptr || m_wndMenuBar.GetSafeHwnd() == nullptr) return FALSE;
  const int nBorder = GetBorderSize();
  m_wndMenuBar.AdjustLocations();
  CRect rectItems;
  GetClientRect(&rectItems);
  if (!g_bKitToolbarCustomizeMode) {
    rectItems.right -= m_iShadowSize;
    rectItems.bottom -= m_iShadowSize;
  }
  rectItems.DeflateRect(nBorder, nBorder);
  if (m_iLogoWidth > 0) {
    switch (m_nLogoLocation) {
      case 0: rectItems.left += m_iLogoWidth; break;
      case 1: rectItems.right -= m_iLogoWidth; break;
      case 2: rectItems.top += m_iLogoWidth; break;
      default: rectItems.bottom -= m_iLogoWidth; break;
    }
  }
  if (m_bShowTearOffCaption) rectItems.top += kTearOffCaptionHeight;
  if (m_bIsResizable) {
    const int nBar = m_sizeMinResize.cx > 0 ? 12 : 9;
    if (m_bIsResizeBarOnTop)
      rectItems.top += nBar;
    else
      rectItems.bottom -= nBar;
  }

  const CRect rectUpOld = m_rectScrollUp, rectDnOld = m_rectScrollDn;
  m_rectScrollUp.SetRectEmpty();
  m_rectScrollDn.SetRectEmpty();
  if (m_bScrollable) {
    if (m_bShowScrollBar) {
      rectItems.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    } else {
      // Which buttons show depends on the offset and on the area left for the items.
      m_iMaxItemHeight = rectItems.Height();
      if (IsScrollUpAvailable()) {
        m_rectScrollUp = CRect(rectItems.left, rectItems.top + nBorder, rectItems.right,
                               rectItems.top + nBorder + m_iScrollBtnHeight);
        rectItems.top = m_rectScrollUp.bottom;
      }
      m_iMaxItemHeight = rectItems.Height();
      if (IsScrollDownAvailable()) {
        m_rectScrollDn = CRect(rectItems.left, rectItems.bottom - m_iScrollBtnHeight, rectItems.right,
                               rectItems.bottom);
        rectItems.bottom = m_rectScrollDn.top - nBorder;
      }
    }
  } else if (!m_bAnimationIsDone) {
    KillTimer(kTimerScroll);
    m_iScrollMode = 0;
  }

  const BOOL bChanged = rectUpOld != m_rectScrollUp || rectDnOld != m_rectScrollDn;
  CRect rectBarOld;
  m_wndMenuBar.GetWindowRect(&rectBarOld);
  ScreenToClient(&rectBarOld);
  if (!bChanged && !bForce && rectBarOld == rectItems) {
    m_wndMenuBar.AdjustLocations();
  } else {
    m_wndMenuBar.SetWindowPos(nullptr, rectItems.left, rectItems.top, rectItems.Width(), rectItems.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_iMaxItemHeight = rectItems.Height();
    m_wndMenuBar.AdjustLocations();
  }
  if (bChanged) {
    InvalidateRect(&rectUpOld);
    InvalidateRect(&rectDnOld);
    InvalidateRect(&m_rectScrollUp);
    InvalidateRect(&m_rectScrollDn);
    UpdateWindow();
  }
  return bChanged;
}

void CKitPopupMenu::UpdateScrollBar() {}

int CKitPopupMenu::HitTest(CPoint ptScreen) {
  if (GetSafeHwnd() == nullptr) return OUTSIDE;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  if (!rectWindow.PtInRect(ptScreen)) return OUTSIDE;
  CPoint pt = ptScreen;
  ScreenToClient(&pt);
  if (m_bShowTearOffCaption && m_rectTearOffCaption.PtInRect(pt)) return TEAROFF_CAPTION;
  CRect rectClient;
  GetClientRect(&rectClient);
  if (m_iShadowSize > 0 && !g_bKitToolbarCustomizeMode) {
    if (pt.x >= rectClient.right - m_iShadowSize) return SHADOW_RIGHT;
    if (pt.y >= rectClient.bottom - m_iShadowSize) return SHADOW_BOTTOM;
  }
  if (m_iLogoWidth > 0) {
    const int nBorder = GetBorderSize();
    CRect rectLogo = rectClient;
    rectLogo.right -= m_iShadowSize;
    rectLogo.bottom -= m_iShadowSize;
    rectLogo.DeflateRect(nBorder, nBorder);
    switch (m_nLogoLocation) {
      case 0: rectLogo.right = rectLogo.left + m_iLogoWidth; break;
      case 1: rectLogo.left = rectLogo.right - m_iLogoWidth; break;
      case 2: rectLogo.bottom = rectLogo.top + m_iLogoWidth; break;
      default: rectLogo.top = rectLogo.bottom - m_iLogoWidth; break;
    }
    if (rectLogo.PtInRect(pt)) return LOGO;
  }
  return MENU;
}
