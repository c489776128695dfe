/*
 * Flows button sizes along rows or down one column and keeps the results in the buttons
 * themselves. Wrap marks the row ends in bWrap, CalcSize adds up the room those marks give, and
 * Place reads the same marks to set the rectangles. WrapToLength drives the first two in a search,
 * trying widths until the size suits. The buttons, the chevron and the orientation therefore have
 * to be set first, and the cell size before CalcSize, WrapToLength or Place.
 */
#include "uilib/toolbars/toolbar/kittoolbarlayout.h"

#include <algorithm>

void CKitToolBarLayout::SetCellSize(int nColumnWidth, int nRowHeight) {
  m_nColumnWidth = nColumnWidth;
  m_nRowHeight = nRowHeight;
}

// Keeps a copy, so the caller may pass a local button. Null also resets the copy, so that no
// rectangle or hidden flag of an earlier chevron remains.
void CKitToolBarLayout::SetChevron(const Button* pChevron) {
  m_bHasChevron = pChevron != nullptr;
  m_chevron = pChevron != nullptr ? *pChevron : Button();
}

const CSize& CKitToolBarLayout::SizeOf(const Button& button, BOOL bHorz) const {
  // Static because the function returns a reference, which has to outlive the call.
  static const CSize s_none(0, 0);
  if (!button.bVisible) return s_none;
  return bHorz ? button.sizeHorz : button.sizeVert;
}

int CKitToolBarLayout::Wrap(int nWidth, int nHeight) {
  if (m_bHorz && !m_bFloating && m_bHasChevron) nWidth -= SizeOf(m_chevron, TRUE).cx;
  const int nLimit = m_bFloating ? kStretched : nHeight;
  int nRows = 1, x = 0, y = 0;
  Button* pPrev = nullptr;
  for (Button& button : m_buttons) {
    button.bWrap = FALSE;
    if (!button.bVisible) continue;
    CSize size = SizeOf(button, m_bHorz);
    if (x == 0 && button.bSeparator) size = CSize(0, 0);
    // The mark goes on the last visible button before this one, so the first button stays in the
    // first row however wide it is. With a width of 50 and three buttons of 20, x reaches 40, the
    // third would end at 60, and the second gets bWrap: two rows. A separator that overruns the
    // width stays at the end of its row.
    if (x + size.cx > nWidth && !button.bSeparator && y + size.cy < nLimit && pPrev != nullptr) {
      pPrev->bWrap = TRUE;
      ++nRows;
      y += size.cy + kRowGap;
      x = 0;
    }
    x += size.cx;
    pPrev = &button;
  }
  return nRows;
}

void CKitToolBarLayout::WrapToLength(int nLength, BOOL bLengthIsHeight, int nStep) {
  int nWidth;
  if (bLengthIsHeight) {
    Wrap(kStretched, kStretched);
    CSize size = CalcSize(FALSE);
    nWidth = size.cx;
    if (size.cy < nLength) {
      // A step of 0 would not widen nTry, and the loop below might not end.
      nStep = std::max(1, nStep);
      for (int nTry = nStep;; nTry += nStep) {
        Wrap(nTry, kStretched);
        size = CalcSize(FALSE);
        if (size.cy <= nLength || nTry > nWidth + nStep) break;
      }
      nWidth = size.cx;
    }
  } else {
    // The fewest rows the length allows, at the narrowest width that keeps them.
    const int nRowsAtZero = Wrap(0, kStretched);
    const int nRows = Wrap(nLength, kStretched);
    if (nRowsAtZero != nRows) {
      // Bisects between nLow, which needs more rows, and nHigh, which keeps nRows. For three
      // buttons of 20, no chevron and a length of 50, width 0 gives three rows and 50 gives two;
      // the search closes in on 39 and 40, and 40 is kept.
      int nLow = 0, nHigh = nLength;
      while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        if (Wrap(nMid, kStretched) == nRows) {
          nHigh = nMid;
        } else if (nLow == nMid) {
          // The last probe ran at nMid with too many rows, and CalcSize below reads the marks, so
          // they are set again for nHigh.
          Wrap(nHigh, kStretched);
          break;
        } else {
          nLow = nMid;
        }
      }
    }
    nWidth = CalcSize(FALSE).cx;
  }
  Wrap(nWidth, kStretched);
}

CSize CKitToolBarLayout::CalcSize(BOOL bVertical) const {
  CSize sizeResult(m_nColumnWidth, m_nRowHeight);
  // The flow starts after the one-pixel lead, so 1 also means that nothing has taken room in this
  // row yet.
  int nFlow = 1, nRowTop = 0;
  const size_t nCount = m_buttons.size() + (m_bHasChevron && !m_bFloating ? 1 : 0);
  for (size_t i = 0; i < nCount; ++i) {
    const Button& button = i < m_buttons.size() ? m_buttons[i] : m_chevron;
    CSize size = SizeOf(button, !bVertical);
    if (m_nLabelHeight > 0) size.cy = m_nLabelHeight;
    if (bVertical) {
      sizeResult.cx = std::max<LONG>(sizeResult.cx, size.cx);
      sizeResult.cy = std::max<LONG>(sizeResult.cy, nFlow + size.cy);
      nFlow += size.cy;
    } else {
      if (button.bSeparator && (nFlow == 1 || button.bWrap)) size = CSize(0, 0);
      nFlow += size.cx;
      sizeResult.cx = std::max<LONG>(sizeResult.cx, nFlow);
      sizeResult.cy = std::max<LONG>(sizeResult.cy, nRowTop + size.cy);
      if (button.bWrap) {
        // Place moves down by the same amount; if the two differed, rows would fall outside the
        // size given here. With a row height of 22 the second row starts at 27, and buttons 22
        // high end at 49.
        nRowTop += m_nRowHeight + kRowGap;
        nFlow = 1;
      }
    }
  }
  return sizeResult;
}

int CKitToolBarLayout::Place(const Placing& placing) {
  const CRect& rectClient = placing.rectClient;
  const int nStart = m_bHorz ? rectClient.left + 1 : rectClient.top + 1;
  int nFlow = nStart, nRowTop = rectClient.top;
  int nHidden = 0;
  const CSize sizeChevron = placing.bOverflow ? placing.sizeChevron : CSize(0, 0);

  BOOL bPrevSeparator = TRUE;  // the flow's start counts as a separator
  size_t nRowStart = 0;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    Button& button = m_buttons[i];
    CSize size = SizeOf(button, m_bHorz);
    if (button.bSeparator && (nFlow == nStart || bPrevSeparator)) size = CSize(0, 0);
    // A button without room leaves the flag alone, so two separators with an invisible button
    // between them still count as neighbours.
    if (button.bVisible && size != CSize(0, 0)) bPrevSeparator = button.bSeparator;

    BOOL bHide = FALSE;
    if (placing.bOverflow) {
      // A chevron without command and with nothing hidden yet takes no room for the last
      // button.
      CSize sizeRoom = sizeChevron;
      if (!placing.bChevronHasCommand && nHidden == 0 && i + 1 == m_buttons.size()) sizeRoom = CSize(0, 0);
      // With a right edge of 100, a chevron of 12 and a last button of 20 at 75, the end at 95
      // fits only when the chevron's room is given up. A hidden button does not move nFlow, so a
      // narrower one after it can still be placed.
      if (m_bHorz ? nFlow + size.cx > rectClient.right - sizeRoom.cx
                  : nFlow + size.cy > rectClient.bottom - sizeRoom.cy)
        bHide = TRUE;
    }
    if (bHide) {
      ++nHidden;
      button.rect.SetRectEmpty();
    } else if (m_bHorz) {
      button.rect.SetRect(nFlow, nRowTop, nFlow + size.cx, nRowTop + size.cy);
      nFlow += size.cx;
    } else {
      button.rect.SetRect(rectClient.left, nFlow, rectClient.left + size.cx, nFlow + size.cy);
      nFlow += size.cy;
    }
    button.bHidden = bHide;

    const BOOL bLast = i + 1 == m_buttons.size();
    if (m_bHorz && (button.bWrap || bLast)) {
      if (placing.bCenterRows) {
        // Half of the room left over: a right edge of 200, a start of 1 and a flow that ended at
        // 101 give (200 - 100 - 1) / 2 = 49. A row wider than the client rectangle is not moved.
        const int nShift = (rectClient.right - (nFlow - nStart) - nStart) / 2;
        if (nShift > 0)
          for (size_t j = nRowStart; j <= i; ++j) m_buttons[j].rect.OffsetRect(nShift, 0);
      }
      nRowTop += m_nRowHeight + kRowGap;
      nFlow = nStart;
      bPrevSeparator = TRUE;
      nRowStart = i + 1;
    }
  }

  if (m_bHasChevron) {
    m_chevron.bHidden = (!placing.bChevronHasCommand && nHidden == 0) || placing.bNoChevron;
    if (m_chevron.bHidden) {
      m_chevron.rect.SetRectEmpty();
    } else if (m_bHorz) {
      m_chevron.rect.SetRect(rectClient.right - sizeChevron.cx, rectClient.top, rectClient.right - 1,
                             rectClient.bottom);
    } else {
      m_chevron.rect.SetRect(rectClient.left, rectClient.bottom - 1 - sizeChevron.cy, rectClient.right,
                             rectClient.bottom - 1);
    }
  }
  return nHidden;
}
