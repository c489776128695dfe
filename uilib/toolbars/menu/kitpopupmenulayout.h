// CKitPopupMenuLayout: where a popup menu's window goes and how its inside is shared out,
// worked out without a window. The popup hands it the work area, the place asked for, the
// size of its items and what it knows of the button and the menu it opens from; the layout
// answers the window's place and size, the direction the menu dropped in, whether it scrolls
// and on which side the resize bar lies. Given the window's client rectangle it answers the
// tear-off caption, the scroll buttons, the resize bar and the rectangle left for the items,
// which part of the window a point hits, and the size a drag of the resize bar asks for.
//
// Rectangles of the inside are in the window's client coordinates; placing works in screen
// coordinates.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitPopupMenuLayout {
 public:
  enum DROP_DIRECTION { DROP_DIRECTION_NONE, DROP_DIRECTION_BOTTOM, DROP_DIRECTION_TOP, DROP_DIRECTION_RIGHT,
                        DROP_DIRECTION_LEFT };
  enum MENUAREA_TYPE { MENU, SHADOW_RIGHT, SHADOW_BOTTOM, LOGO, OUTSIDE, TEAROFF_CAPTION };

  // The tear-off caption's height above the items.
  static constexpr int kTearOffCaptionHeight = 10;

  // What placing needs beyond the layout's own settings (screen coordinates).
  struct Placing {
    CRect rectWorkArea;  // the work area of the monitor at the place asked for
    CPoint ptLocation;   // the place asked for: the window's top-left (top-right right to left)
    CSize sizeItems;     // the size the items ask for
    int nBorder = 0;
    int nRowHeight = 1;  // an item row's height (at least 1)
    int cxScrollBar = 0;  // the width of a scroll bar beside the items (0: scroll buttons instead)
    BOOL bRTL = FALSE;
    BOOL bRightAlign = FALSE;  // the place asked for is the right edge (the menu is not pushed left)
    BOOL bTearOffCaption = FALSE;
    // The menu opens from a button; with bHasParentArea the button sits in a window at
    // rectParentButton.
    BOOL bHasParentButton = FALSE;
    BOOL bHasParentArea = FALSE;
    CRect rectParentButton;
    // The menu is a sub-menu; when its parent menu has a window, that window is at
    // rectParentPopup.
    BOOL bHasParentPopup = FALSE;
    BOOL bParentPopupHasWindow = FALSE;
    CRect rectParentPopup;
    // A title of a floating menu bar wrapped into rows opens its menu below (1), above (2), to the
    // right (3) or to the left (4) of it; -1: the usual way.
    int nFloatDirection = -1;
  };

  // Where placing put the window.
  struct Placement {
    CPoint ptWindow;    // the window's top-left
    CPoint ptLocation;  // the place to ask for next time: the top-left (top-right right to left)
    // The menu did not fit to the right (left, right to left) or below the place asked for.
    BOOL bOverflowX = FALSE;
    BOOL bOverflowY = FALSE;
  };

  // What sharing out the inside needs (client coordinates of the window).
  struct Arranging {
    CRect rectClient;     // the window's client rectangle, the shadow included
    int nShadow = 0;      // the shadow's depth at the right and bottom (0 while customizing)
    int nBorder = 0;
    int cxScrollBar = 0;  // as in Placing
    BOOL bScrolled = FALSE;  // the first rows are scrolled out of view
    // The bottom of the last item, in the items' own coordinates; none without items.
    BOOL bHasItems = FALSE;
    int nLastItemBottom = 0;
    // Where the items' window is now, and whether it is to be placed again anyway.
    CRect rectItemsNow;
    BOOL bForce = FALSE;
  };

  // What sharing out the inside gave.
  struct Arrangement {
    CRect rectItems;
    // The items' window goes to rectItems (it is elsewhere, the scroll buttons changed or it
    // was forced).
    BOOL bMoveItems = FALSE;
    // The scroll buttons changed; the old ones are to be repainted too.
    BOOL bScrollButtonsChanged = FALSE;
    CRect rectScrollUpOld;
    CRect rectScrollDnOld;
  };

  // ---- Settings ----
  // A menu taller than this scrolls (-1: as tall as the screen allows).
  void SetMaxHeight(int nMaxHeight) { m_nMaxHeight = nMaxHeight; }
  // The scroll buttons' height.
  void SetScrollButtonHeight(int nHeight) { m_nScrollBtnHeight = nHeight; }
  // A resize bar with a minimum size (cx 0: the height only); the minimum height gets room for
  // the bar. A zero size takes the bar away.
  void EnableResize(CSize sizeMinResize);
  BOOL IsResizable() const { return m_bIsResizable; }
  CSize GetMinResizeSize() const { return m_sizeMinResize; }
  // The resize bar's height: taller when it sizes both ways (it then has a corner grip).
  int GetResizeBarHeight() const { return m_sizeMinResize.cx > 0 ? 12 : 9; }
  // The menu may scroll (placing decides again).
  void SetScrollable(BOOL bScrollable) { m_bScrollable = bScrollable; }
  void SetDropDirection(DROP_DIRECTION d) { m_DropDirection = d; }

  // ---- Placing ----
  // Places the window: its size from the items (or the size the user dragged to), the caption,
  // the resize bar and the maximum height; then where it goes against the parent button, the
  // parent menu and the work area. Sets the final size, the drop direction, whether the menu
  // scrolls and the side of the resize bar.
  Placement Place(const Placing& placing);
  // The window's size without the shadow, as placed.
  CSize GetFinalSize() const { return m_FinalSize; }
  DROP_DIRECTION GetDropDirection() const { return m_DropDirection; }
  BOOL IsScrollable() const { return m_bScrollable; }
  BOOL IsResizeBarOnTop() const { return m_bIsResizeBarOnTop; }
  BOOL IsTearOffCaptionShown() const { return m_bShowTearOffCaption; }
  const CRect& GetTearOffCaptionRect() const { return m_rectTearOffCaption; }

  // ---- The inside ----
  // Shares out the client rectangle: the caption and the resize bar take their strips, and a
  // menu that scrolls gets a scroll-up button when it is scrolled and a scroll-down button when
  // its last item does not fit.
  Arrangement Arrange(const Arranging& arranging);
  const CRect& GetScrollUpRect() const { return m_rectScrollUp; }
  const CRect& GetScrollDownRect() const { return m_rectScrollDn; }
  // The height the items have between the scroll buttons; the last item's bottom beyond it
  // means the menu can scroll down.
  int GetMaxItemHeight() const { return m_nMaxItemHeight; }
  BOOL IsScrollDownAvailable(int nLastItemBottom) const { return nLastItemBottom > m_nMaxItemHeight; }
  // Puts the resize bar at the top or bottom of the inside (the client rectangle less the shadow
  // and the border) and returns it.
  const CRect& PlaceResizeBar(const CRect& rectInside);
  const CRect& GetResizeBarRect() const { return m_rectResize; }

  // ---- Points ----
  // The part of the window under a client point: the tear-off caption, the shadow (nShadow
  // deep; 0 when none) or the menu.
  MENUAREA_TYPE HitTest(CPoint pt, const CRect& rectClient, int nShadow) const;
  // The resize bar's hit-test code under a client point; HTNOWHERE off the bar. A bar that
  // sizes both ways sizes at its corner square only (at the right end; the left right to left).
  LRESULT ResizeHitTest(CPoint pt, BOOL bRTL) const;
  // The drag of the resize bar: the cursor at pt (screen), the window at rectStart with a shadow
  // nShadow deep when the drag began. FALSE when the size the drag asks for is the size kept;
  // otherwise the layout keeps it as the user's size (placing uses it from now on) and, with the
  // bar on top, *pyTop gets the window's new top.
  BOOL DragResize(CPoint pt, const CRect& rectStart, int nShadow, int nBorder, BOOL bRTL, int* pyTop);
  BOOL WasResized() const { return m_bWasResized; }
  CSize GetUserSize() const { return m_sizeCurrent; }

 private:
  // Settings.
  int m_nMaxHeight = -1;
  int m_nScrollBtnHeight = 0;
  BOOL m_bIsResizable = FALSE;
  CSize m_sizeMinResize{0, 0};
  // The size the user dragged to (the resize bar left out).
  BOOL m_bWasResized = FALSE;
  CSize m_sizeCurrent{0, 0};
  // Placing.
  CSize m_FinalSize{0, 0};
  DROP_DIRECTION m_DropDirection = DROP_DIRECTION_NONE;
  BOOL m_bScrollable = FALSE;
  BOOL m_bIsResizeBarOnTop = FALSE;
  BOOL m_bShowTearOffCaption = FALSE;
  CRect m_rectTearOffCaption;
  // The inside.
  CRect m_rectScrollUp;
  CRect m_rectScrollDn;
  int m_nMaxItemHeight = 0;
  CRect m_rectResize;
};
