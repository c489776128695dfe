// CKitToolBarDropPlace: where a button dropped on a toolbar goes among the bar's buttons, and
// the marker that shows it.
#include "uilib/toolbars/toolbar/kittoolbardropplace.h"

#include <algorithm>
#include <utility>

// The button list is taken by value and moved in, so the object keeps its own snapshot and Find
// needs no window.
CKitToolBarDropPlace::CKitToolBarDropPlace(std::vector<tagButton> buttons, BOOL bChevron, const CRect& rectClient,
                                           BOOL bHorz, int nRowHeight)
    : m_Buttons(std::move(buttons)),
      m_bChevron(bChevron),
      m_rectClient(rectClient),
      m_bHorz(bHorz),
      m_nRowHeight(nRowHeight) {}

int CKitToolBarDropPlace::Find(CPoint point, CRect& rectDrag) const {
  const CRect& rectClient = m_rectClient;
  const BOOL bHorz = m_bHorz;
  const int nCount = (int)m_Buttons.size();
  // A point above the bar counts as the first row; at a pitch of 28, a y of -40 would otherwise
  // give row -1 and match nothing.
  if (point.y < 0) point.y = 0;
  rectDrag.SetRectEmpty();
  int iIndex = -1;

  auto visible = [](const tagButton& b) { return !b.bHidden; };
  // With no button to measure against, the marker starts at the client area's leading edge and the
  // drop goes in at 0, ahead of a lone chevron.
  if (nCount == 0 || (nCount == 1 && m_bChevron)) {
    iIndex = 0;
    rectDrag = rectClient;
    if (bHorz)
      rectDrag.right = rectDrag.left;
    else
      rectDrag.bottom = rectDrag.top;
  } else if (bHorz) {
    const int nRow = m_nRowHeight;
    // The pitch between rows: the row height and the gap between the first two rows.
    int nGap = nRow;
    const tagButton* pPrev = nullptr;
    for (const tagButton& b : m_Buttons) {
      if (!visible(b)) continue;
      if (pPrev != nullptr && b.rect.top >= pPrev->rect.bottom) {
        nGap = b.rect.top - pPrev->rect.bottom;
        break;
      }
      pPrev = &b;
    }
    // With rows 22 high and the second starting at 28, the gap is 6 and the pitch 28: y 24 still
    // belongs to row 0 and y 30 to row 1. The lower bound of 1 keeps the division below from
    // dividing by zero.
    const int nPitch = std::max(1, nRow + nGap);
    const int nTargetRow = point.y / nPitch;
    int nRowNow = 0;
    pPrev = nullptr;
    int i = 0;
    BOOL bDone = FALSE;
    // The index counts hidden buttons too, because the result is a position in the full list;
    // hidden ones are only left out of the row and edge tests.
    for (auto it = m_Buttons.begin(); it != m_Buttons.end() && !bDone; ++it, ++i) {
      const tagButton& b = *it;
      if (!visible(b)) continue;
      if (pPrev != nullptr && b.rect.top >= pPrev->rect.bottom) {
        if (nRowNow == nTargetRow) {
          // The point lies past the last button of its row: the button goes after it, where
          // the marker stands (before the next row's first button).
          iIndex = i;
          rectDrag = pPrev->rect;
          rectDrag.left = rectDrag.right;
          bDone = TRUE;
          break;
        }
        ++nRowNow;
      }
      if (nRowNow == nTargetRow) {
        const CRect& r = b.rect;
        if (point.x < r.left) {
          iIndex = i;
          rectDrag = r;
          rectDrag.right = rectDrag.left;
          bDone = TRUE;
        } else if (point.x < r.right) {
          // A button from 20 to 44 has its centre at 32, so x 32 drops before it and x 33 after
          // it.
          if (point.x <= r.CenterPoint().x) {
            iIndex = i;
            rectDrag = r;
            rectDrag.right = rectDrag.left;
          } else {
            iIndex = i + 1;
            rectDrag = r;
            rectDrag.left = rectDrag.right;
          }
          bDone = TRUE;
        }
      }
      pPrev = &b;
    }
    // The last row has no following button to close it, so a point past its end is settled here. A
    // point below the last row, or a bar with only hidden buttons, gives -1.
    if (!bDone) {
      if (nRowNow == nTargetRow && pPrev != nullptr) {
        iIndex = nCount;
        rectDrag = pPrev->rect;
        rectDrag.left = rectDrag.right;
      } else {
        iIndex = -1;
      }
    }
  } else {
    int i = 0;
    for (auto it = m_Buttons.begin(); it != m_Buttons.end(); ++it, ++i) {
      const CRect& r = it->rect;
      if (r.bottom < point.y) continue;
      if (point.y < r.top) {
        iIndex = i;
        rectDrag = r;
        rectDrag.bottom = rectDrag.top;
      } else if (point.y <= r.CenterPoint().y) {
        iIndex = i;
        rectDrag = r;
        rectDrag.bottom = rectDrag.top;
      } else {
        iIndex = i + 1;
        rectDrag = r;
        rectDrag.top = rectDrag.bottom;
      }
      break;
    }
  }

  // With five entries including the chevron, an index of 5 becomes 4 and the marker moves to the
  // chevron's leading edge.
  if (m_bChevron && iIndex == nCount) {
    iIndex = std::max(0, nCount - 1);
    if (iIndex < nCount) {
      rectDrag = m_Buttons[(size_t)iIndex].rect;
      if (bHorz)
        rectDrag.right = rectDrag.left;
      else
        rectDrag.bottom = rectDrag.top;
    }
  }
  if (iIndex < 0) {
    rectDrag.SetRectEmpty();
    return -1;
  }
  // A marker 6 pixels across, centred on the edge and inside the client area.
  if (bHorz) {
    // The rectangle has no width yet: an edge at 40 gives 37 to 43, and one at 0 is shifted from
    // -3..3 to 0..6.
    rectDrag.left -= 3;
    rectDrag.right = rectDrag.left + 6;
    if (rectDrag.left < rectClient.left) rectDrag.OffsetRect(rectClient.left - rectDrag.left, 0);
    if (rectDrag.right > rectClient.right) rectDrag.OffsetRect(rectClient.right - rectDrag.right, 0);
  } else {
    rectDrag.top -= 3;
    rectDrag.bottom = rectDrag.top + 6;
    if (rectDrag.top < rectClient.top) rectDrag.OffsetRect(0, rectClient.top - rectDrag.top);
    if (rectDrag.bottom > rectClient.bottom) rectDrag.OffsetRect(0, rectClient.bottom - rectDrag.bottom);
  }
  return iIndex;
}
