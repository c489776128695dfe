// CKitPopupMenuScroll: the scrolling of a popup menu taller than the screen, without the window.
// It keeps the scroll button the cursor is scrolling by: resting on a button that can scroll
// starts it, each tick of the menu's scroll timer scrolls a row while the cursor stays there, and
// the cursor leaving the button stops it. It also answers which row comes first when the menu is
// scrolled by rows or to bring the item the keys selected into view. The menu keeps the timer,
// the item bar's offset and the drawing of the buttons.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitPopupMenuScroll {
 public:
  // What a tick of the scroll timer does.
  enum Tick { TICK_WAIT = 0, TICK_UP = 1, TICK_DOWN = 2, TICK_STOP = 3 };

  // -1: scrolling up, 1: scrolling down, 0: not scrolling.
  int GetMode() const { return m_nMode; }
  BOOL IsScrolling() const { return m_nMode != 0; }
  // The cursor at pt (client): a button under it that can scroll starts scrolling by it when
  // none is. Answers the direction started (0: none).
  int Hover(CPoint pt, const CRect& rectUp, const CRect& rectDown, BOOL bCanUp, BOOL bCanDown);
  // A tick with the cursor at pt: a row up or down while the cursor stays on the button that
  // scrolls (a wait when that way is at its end), else the scrolling stops.
  Tick OnTick(CPoint pt, const CRect& rectUp, const CRect& rectDown, BOOL bCanUp, BOOL bCanDown);
  void Stop() { m_nMode = 0; }

  // The first row after scrolling by nRows (negative: up); never above the first row, and no
  // further down when the last row is shown.
  static int OffsetBy(int nOffset, int nRows, BOOL bCanDown);
  // The first row that brings the item (rectItem, in the item bar's area rectArea) into view:
  // rows enough to pass its overflow and one more, kept between the first row and the last
  // that still fills a client nClientHeight high, less two rows for the scroll buttons.
  static int OffsetToShow(const CRect& rectItem, const CRect& rectArea, int nOffset, int nRowHeight, int nItems,
                          int nClientHeight);

 private:
  int m_nMode = 0;
};
