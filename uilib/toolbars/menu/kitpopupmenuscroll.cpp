// CKitPopupMenuScroll: the popup menu's scroll buttons and rows, without the window.
#include "uilib/toolbars/menu/kitpopupmenuscroll.h"

#include <algorithm>

// Runs a popup menu's timed scrolling as a small state machine and works out its first row. Hover
// sets the direction and OnTick keeps or clears it, so the other button cannot take over before a
// tick off the button or Stop. The offset functions are static and leave that state alone.
int CKitPopupMenuScroll::Hover(CPoint pt, const CRect& rectUp, const CRect& rectDown, BOOL bCanUp, BOOL bCanDown) {
  if (m_nMode != 0) return 0;
  if (rectUp.PtInRect(pt) && bCanUp)
    m_nMode = -1;
  else if (rectDown.PtInRect(pt) && bCanDown)
    m_nMode = 1;
  return m_nMode;
}

CKitPopupMenuScroll::Tick CKitPopupMenuScroll::OnTick(CPoint pt, const CRect& rectUp, const CRect& rectDown,
                                                      BOOL bCanUp, BOOL bCanDown) {
  const BOOL bOnButton = (m_nMode < 0 && rectUp.PtInRect(pt)) || (m_nMode > 0 && rectDown.PtInRect(pt));
  if (bOnButton) {
    if (m_nMode < 0 && bCanUp) return TICK_UP;
    if (m_nMode > 0 && bCanDown) return TICK_DOWN;
    // The mode is kept, so scrolling resumes if that way opens up while the cursor rests.
    return TICK_WAIT;
  }
  m_nMode = 0;
  return TICK_STOP;
}

int CKitPopupMenuScroll::OffsetBy(int nOffset, int nRows, BOOL bCanDown) {
  if (nRows > 0 && !bCanDown) return nOffset;
  return std::max(0, nOffset + nRows);
}

int CKitPopupMenuScroll::OffsetToShow(const CRect& rectItem, const CRect& rectArea, int nOffset, int nRowHeight,
                                      int nItems, int nClientHeight) {
  const int nRow = std::max(1, nRowHeight);
  if (rectItem.top < rectArea.top)
    nOffset -= (rectArea.top - rectItem.top) / nRow + 1;
  else if (rectItem.bottom > rectArea.bottom)
    nOffset += (rectItem.bottom - rectArea.bottom) / nRow + 1;
  // With 30 items, rows of 20 and a client 200 high, 10 - 2 = 8 rows show and the limit is 21.
  const int nMax = std::max(0, nItems - (nClientHeight / nRow - 2) - 1);
  return std::max(0, std::min(nOffset, nMax));
}
