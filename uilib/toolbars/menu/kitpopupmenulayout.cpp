// The popup menu's layout without a window: placing against the work area, the inside shared
// out between the caption, the scroll buttons, the resize bar and the items, hit tests and the
// resize drag.
#include "uilib/toolbars/menu/kitpopupmenulayout.h"

#include <algorithm>

#include "platform/win/winuser.h"

// Works out a popup menu's window first and its inside second, in state that carries over from
// call to call. Place fixes the size, whether the menu scrolls and the side of the resize bar.
// Arrange and PlaceResizeBar then cut up the client rectangle by those answers, and the hit tests
// read the caption and resize bar strips kept by then. DragResize stores a user size that the next
// Place starts from in place of the items' size.
void CKitPopupMenuLayout::EnableResize(CSize sizeMinResize) {
  m_bIsResizable = sizeMinResize.cx != 0 || sizeMinResize.cy != 0;
  // The width has to be stored before GetResizeBarHeight is called, which picks 12 or 9 by it: a
  // minimum of 100 x 50 is kept as 100 x 62, one of 0 x 50 as 0 x 59.
  m_sizeMinResize = sizeMinResize;
  // The minimum height keeps room for the resize bar.
  m_sizeMinResize.cy += GetResizeBarHeight();
}

// Each step works on the x, y and size the one before left, so their order matters. The drop
// direction is not reset at the start: an earlier value stands until a case below changes it.
CKitPopupMenuLayout::Placement CKitPopupMenuLayout::Place(const Placing& placing) {
  const CRect& rectScreen = placing.rectWorkArea;
  const int nBorder = placing.nBorder;
  const BOOL bRTL = placing.bRTL;
  const int nRowHeight = std::max(1, placing.nRowHeight);
  const CRect& rectParent = placing.rectParentButton;
  const BOOL bParentArea = placing.bHasParentArea;
  const BOOL bParentPopup = placing.bHasParentPopup;
  Placement placement;

  m_bShowTearOffCaption = placing.bTearOffCaption;
  int x = placing.ptLocation.x, y = placing.ptLocation.y;
  x = std::max<int>((int)rectScreen.left, std::min<int>(x, (int)rectScreen.right - 1));
  // With a parent button y stays as asked, so a place above the work area still reaches the last
  // overflow branch, which can put the menu at the button's bottom edge.
  if (!placing.bHasParentButton)
    y = std::max<int>((int)rectScreen.top, std::min<int>(y, (int)rectScreen.bottom - 1));

  // The size.
  CSize size;
  if (m_bWasResized) {
    size = m_sizeCurrent;
  } else {
    size = placing.sizeItems;
    size.cx += 2 * nBorder;
    size.cy += 2 * nBorder;
  }
  if (m_bShowTearOffCaption) {
    m_rectTearOffCaption = CRect(nBorder, nBorder, size.cx - nBorder, nBorder + kTearOffCaptionHeight);
    size.cy += kTearOffCaptionHeight;
  } else {
    m_rectTearOffCaption.SetRectEmpty();
  }
  m_bScrollable = FALSE;
  if (m_nMaxHeight > 0 && size.cy > m_nMaxHeight) {
    // Cuts the inside to whole rows: with a maximum of 300, a border of 3 and rows of 20, 294 % 20
    // = 14 goes and the height is 288.
    size.cy = m_nMaxHeight - (m_nMaxHeight - 2 * nBorder) % nRowHeight + 2;
    m_bScrollable = TRUE;
  }
  // Added after the cut, so the bar's height comes on top of the maximum and takes no room from
  // the rows.
  if (m_bIsResizable) size.cy += GetResizeBarHeight();
  // The place asked for is the right edge here; from this line on x is the left edge in both
  // layouts.
  if (bRTL) x -= size.cx;

  // The parent button's side.
  if (bParentArea) {
    switch (placing.nFloatDirection) {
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
  // Read before the overflow steps, which may clear the direction: a menu dropped to the right and
  // then pushed back in still counts as sideways.
  const BOOL bSideways = m_DropDirection == DROP_DIRECTION_LEFT || m_DropDirection == DROP_DIRECTION_RIGHT;

  // Horizontal overflow.
  placement.bOverflowX = bRTL ? x < rectScreen.left : (!placing.bRightAlign && x + size.cx > rectScreen.right);
  if (placement.bOverflowX) {
    if (bParentPopup && placing.bParentPopupHasWindow) {
      if (bRTL) {
        x = placing.rectParentPopup.right;
        m_DropDirection = DROP_DIRECTION_RIGHT;
      } else {
        x = placing.rectParentPopup.left - size.cx;
        m_DropDirection = DROP_DIRECTION_LEFT;
      }
    } else if (placing.bHasParentButton) {
      x = bRTL ? rectScreen.left + 1 : rectScreen.right - size.cx - 1;
      m_DropDirection = DROP_DIRECTION_NONE;
    }
    // Catches a sub-menu whose flip to the other side leaves the work area too. The left edge wins
    // when the menu is wider than the work area.
    const int xClamped = std::max<int>((int)rectScreen.left, std::min<int>(x, (int)rectScreen.right - size.cx));
    if (xClamped != x) {
      x = xClamped;
      m_DropDirection = DROP_DIRECTION_NONE;
    }
  }

  // Vertical overflow.
  m_bIsResizeBarOnTop = FALSE;
  if (y + size.cy > rectScreen.bottom) {
    placement.bOverflowY = TRUE;
    m_bIsResizeBarOnTop = m_bIsResizable;
    // A menu below its button goes wholly above it when it fits there, else it takes the larger
    // side and scrolls. In a work area from 0 to 1000, with the button from 600 to 630 and a
    // height of 700, the room is 600 above and 370 below, so it opens at 0, 600 high.
    if (bParentArea && !bParentPopup && !bSideways) {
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
      // The sub-menu's bottom ends one row and two borders below the place asked for: y 900,
      // height 300, border 3 and row 20 give a top of 626 and a bottom of 926.
      if (bParentPopup) y += 2 * nBorder + nRowHeight;
    }
    // The top is settled before the height is cut, so a menu too tall for the work area starts at
    // its top and scrolls.
    if (y < rectScreen.top) {
      y = rectScreen.top;
      m_DropDirection = DROP_DIRECTION_NONE;
    }
    if (y + size.cy > rectScreen.bottom) {
      size.cy = rectScreen.bottom - y;
      m_bScrollable = TRUE;
    }
  } else if (y < rectScreen.top) {
    if (bParentArea && !bParentPopup) {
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
  if (m_bScrollable) size.cx += placing.cxScrollBar;

  m_FinalSize = size;
  placement.ptWindow = CPoint(x, y);
  placement.ptLocation = CPoint(bRTL ? x + size.cx : x, y);
  return placement;
}

CKitPopupMenuLayout::Arrangement CKitPopupMenuLayout::Arrange(const Arranging& arranging) {
  const int nBorder = arranging.nBorder;
  Arrangement arrangement;
  CRect rectItems = arranging.rectClient;
  rectItems.right -= arranging.nShadow;
  rectItems.bottom -= arranging.nShadow;
  rectItems.DeflateRect(nBorder, nBorder);
  if (m_bShowTearOffCaption) rectItems.top += kTearOffCaptionHeight;
  if (m_bIsResizable) {
    const int nBar = GetResizeBarHeight();
    if (m_bIsResizeBarOnTop)
      rectItems.top += nBar;
    else
      rectItems.bottom -= nBar;
  }

  arrangement.rectScrollUpOld = m_rectScrollUp;
  arrangement.rectScrollDnOld = m_rectScrollDn;
  m_rectScrollUp.SetRectEmpty();
  m_rectScrollDn.SetRectEmpty();
  if (m_bScrollable) {
    if (arranging.cxScrollBar > 0) {
      rectItems.right -= arranging.cxScrollBar;
    } else {
      // Which buttons show depends on the offset and on the area left for the items.
      m_nMaxItemHeight = rectItems.Height();
      if (arranging.bScrolled) {
        m_rectScrollUp = CRect(rectItems.left, rectItems.top + nBorder, rectItems.right,
                               rectItems.top + nBorder + m_nScrollBtnHeight);
        rectItems.top = m_rectScrollUp.bottom;
      }
      // Measured again because the scroll-up button has taken room and IsScrollDownAvailable
      // compares against this member. With 200 for the items, a border of 3 and a button of 12,
      // 185 remain, so a last item ending at 195 now needs the scroll-down button.
      m_nMaxItemHeight = rectItems.Height();
      if (arranging.bHasItems && IsScrollDownAvailable(arranging.nLastItemBottom)) {
        m_rectScrollDn = CRect(rectItems.left, rectItems.bottom - m_nScrollBtnHeight, rectItems.right,
                               rectItems.bottom);
        rectItems.bottom = m_rectScrollDn.top - nBorder;
      }
    }
  }

  arrangement.bScrollButtonsChanged =
      arrangement.rectScrollUpOld != m_rectScrollUp || arrangement.rectScrollDnOld != m_rectScrollDn;
  arrangement.bMoveItems =
      arrangement.bScrollButtonsChanged || arranging.bForce || arranging.rectItemsNow != rectItems;
  if (arrangement.bMoveItems) m_nMaxItemHeight = rectItems.Height();
  arrangement.rectItems = rectItems;
  return arrangement;
}

// The strip is kept for ResizeHitTest, so it has to be placed again once the inside or the bar's
// side changes.
const CRect& CKitPopupMenuLayout::PlaceResizeBar(const CRect& rectInside) {
  CRect rectResize = rectInside;
  const int nBar = GetResizeBarHeight();
  if (m_bIsResizeBarOnTop)
    rectResize.bottom = rectResize.top + nBar;
  else
    rectResize.top = rectResize.bottom - nBar;
  m_rectResize = rectResize;
  return m_rectResize;
}

CKitPopupMenuLayout::MENUAREA_TYPE CKitPopupMenuLayout::HitTest(CPoint pt, const CRect& rectClient,
                                                                int nShadow) const {
  if (m_bShowTearOffCaption && m_rectTearOffCaption.PtInRect(pt)) return TEAROFF_CAPTION;
  if (nShadow > 0) {
    // Tested before the bottom, so the corner where both shadows meet counts as the right one.
    if (pt.x >= rectClient.right - nShadow) return SHADOW_RIGHT;
    if (pt.y >= rectClient.bottom - nShadow) return SHADOW_BOTTOM;
  }
  return MENU;
}

LRESULT CKitPopupMenuLayout::ResizeHitTest(CPoint pt, BOOL bRTL) const {
  if (!m_bIsResizable || m_rectResize.IsRectEmpty()) return HTNOWHERE;
  if (!m_rectResize.PtInRect(pt)) return HTNOWHERE;
  if (m_sizeMinResize.cx <= 0) return m_bIsResizeBarOnTop ? HTTOP : HTBOTTOM;
  // The corner square at the bar's right end (left in right-to-left layout) sizes both ways.
  const int nSide = m_rectResize.Height();
  // The square is as wide as the bar is high: a bar 12 high ending at 200 sizes from x 188.
  const BOOL bCorner = bRTL ? pt.x < m_rectResize.left + nSide : pt.x >= m_rectResize.right - nSide;
  if (!bCorner) return HTNOWHERE;
  if (bRTL) return m_bIsResizeBarOnTop ? HTTOPLEFT : HTBOTTOMLEFT;
  return m_bIsResizeBarOnTop ? HTTOPRIGHT : HTBOTTOMRIGHT;
}

BOOL CKitPopupMenuLayout::DragResize(CPoint pt, const CRect& rectStart, int nShadow, int nBorder, BOOL bRTL,
                                     int* pyTop) {
  int cx = rectStart.Width() - nShadow;
  if (m_sizeMinResize.cx > 0) {
    cx = (bRTL ? rectStart.right - pt.x : pt.x - rectStart.left) + 2 * nBorder + nShadow;
    cx = std::max<int>(cx, m_sizeMinResize.cx);
  }
  int cy = m_bIsResizeBarOnTop ? rectStart.bottom - nShadow - pt.y : pt.y - rectStart.top;
  cy = std::max<int>(cy, m_sizeMinResize.cy);
  // The user size leaves the resize bar out; the layout adds it.
  const CSize sizeUser(cx, cy - GetResizeBarHeight());
  if (m_bWasResized && sizeUser == m_sizeCurrent) return FALSE;
  m_sizeCurrent = sizeUser;
  m_bWasResized = TRUE;
  // Uses the height after the minimum was applied, so the bottom edge stays put: bottom 500,
  // shadow 4, cursor at 480 and minimum 59 give a top of 437, not 480.
  if (m_bIsResizeBarOnTop && pyTop != nullptr) *pyTop = rectStart.bottom - nShadow - cy;
  return TRUE;
}
