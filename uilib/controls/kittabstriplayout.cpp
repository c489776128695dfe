// CKitTabStripLayout: the tab window's areas, buttons, tabs and scrolling, without the window.
#include "uilib/controls/kittabstriplayout.h"

#include <algorithm>

// ---- Areas --------------------------------------------------------------------------------------

CKitTabStripLayout::Areas CKitTabStripLayout::Arrange(const Options& opt, const CRect& rectClientIn, BOOL bHidden,
                                                      int nButtonFace, int nButtons, int cxVScroll) {
  // The areas are cut in order, each from what the step before left: the resize edge from the
  // client, the strip from the rest, then the window area from the strip's outer edge.
  Areas a;
  const int H = opt.nTabsHeight;
  const int B = opt.nBorder;
  const BOOL bFlat = opt.IsFlat();
  CRect rectClient = rectClientIn;
  // The edge is 5 wide and one more pixel is kept free: a client ending at 200 gets its edge at
  // 195 to 200 and goes on as if it ended at 194.
  if (opt.nResizeMode == RESIZE_VERT) {
    a.rectResize = rectClient;
    a.rectResize.left = a.rectResize.right - kResizeEdge;
    rectClient.right -= kResizeEdge + 1;
  } else if (opt.nResizeMode == RESIZE_HORIZ) {
    a.rectResize = rectClient;
    a.rectResize.top = a.rectResize.bottom - kResizeEdge;
    rectClient.bottom -= kResizeEdge + 1;
  }

  CRect& rectTabs = a.rectTabs;
  rectTabs = rectClient;
  rectTabs.DeflateRect(2, 0);

  int nButtonSize = 0, nButtonsWidth = 0;
  if (opt.bScroll) {
    nButtonSize = nButtonFace;
    if (!bFlat) nButtonSize = std::min(nButtonSize + 2, H - 4);
    // Takes off the buttons that PlaceButtons will skip, so that the width reserved here matches
    // what is placed there. Three buttons less the close button, 14 wide, reserve 2 * (14 + 3) =
    // 34.
    if (!opt.bCloseButton || opt.bActiveTabCloseButton) nButtons--;
    if (opt.bDocumentsMenu) nButtons--;
    nButtonsWidth = bHidden ? 0 : std::max(0, nButtons) * (nButtonSize + kButtonSpacing);
  }
  a.nButtonSize = nButtonSize;

  if (bFlat) {
    if (opt.bTop) {
      if (B > 1) rectTabs.OffsetRect(0, B - 1);
      rectTabs.bottom = rectTabs.top + H;
    } else {
      if (B > 1) rectTabs.OffsetRect(0, -(B - 1));
      rectTabs.top = rectTabs.bottom - H;
    }
    rectTabs.right--;
    rectTabs.left += nButtonsWidth + 1;
    // When the buttons use up the whole strip, it falls back to the client's width inside the
    // border.
    if (rectTabs.right <= rectTabs.left) {
      rectTabs.left = rectClient.left + (B > 0 ? B + 1 : 0);
      rectTabs.right = rectClient.right - (B > 0 ? B + 1 : 0);
    }
    // A client too low for strip and border gets a strip of no width, which also makes
    // PlaceButtons hide the buttons.
    if (rectClient.Height() < H + B) rectTabs.right = rectTabs.left;
  } else {
    if (opt.bTop)
      rectTabs.bottom = rectTabs.top + H;
    else
      rectTabs.top = rectTabs.bottom - H;
    if (opt.bScroll) {
      rectTabs.right -= nButtonsWidth;
      // Room on the left for the first button, which PlaceButtons puts before the tabs in the
      // slanted styles.
      if (opt.IsSlanted() && !opt.bDocumentsMenu) rectTabs.left += nButtonSize;
    }
  }
  // A hidden strip collapses onto its outer edge. With a shared scroll bar it keeps its height,
  // because the bar then fills the whole strip.
  if (bHidden && !opt.bSharedScroll) {
    if (opt.bTop)
      rectTabs.bottom = rectTabs.top;
    else
      rectTabs.top = rectTabs.bottom;
  }
  a.nScrollBarRight = rectTabs.right - cxVScroll;

  CRect& rectWnd = a.rectWnd;
  rectWnd = rectClient;
  if (B > 0) {
    rectWnd.DeflateRect(B + 1, B + 1);
    // Undoes the border on the resize side, so that the window area reaches the edge: with a
    // border of 2 and a client cut from 200 to 194, the right goes to 191 and back to 195, where
    // the edge starts.
    if (opt.nResizeMode == RESIZE_VERT) rectWnd.right += B + 2;
    if (opt.nResizeMode == RESIZE_HORIZ) rectWnd.bottom += B + 2;
  }
  // Window areas are measured from the strip's outer edge, which stays put when the strip
  // collapses, so the height has to be zeroed separately here.
  const int nStripHeight = bHidden && !opt.bSharedScroll ? 0 : H;
  if (bFlat) {
    if (opt.bTop) {
      rectWnd.top = rectTabs.top + nStripHeight + B;
      if (B == 0) rectWnd.top++;
    } else {
      rectWnd.bottom = rectTabs.bottom - nStripHeight;
      if (B == 0) rectWnd.top++;
    }
    if (B == 0) rectWnd.left++;
  } else {
    if (opt.bTop)
      rectWnd.top = rectTabs.top + nStripHeight + B;
    else
      rectWnd.bottom = rectTabs.bottom - nStripHeight - B;
  }
  return a;
}

std::vector<CKitTabStripLayout::ButtonPlace> CKitTabStripLayout::PlaceButtons(const Options& opt, const Areas& areas,
                                                                              const CRect& rectClient,
                                                                              BOOL bStripHidden,
                                                                              const std::vector<int>& kinds) {
  const CRect& rectTabs = areas.rectTabs;
  const int nButtonSize = areas.nButtonSize;
  const BOOL bHidden = bStripHidden || rectTabs.Width() <= 0;
  int x, y;
  if (opt.IsFlat()) {
    x = rectClient.left + opt.nBorder + 1;
    y = std::max(0, (int)(rectTabs.top + (rectTabs.Height() - nButtonSize) / 2));
  } else {
    x = rectTabs.right + 1;
    y = rectTabs.CenterPoint().y - nButtonSize / 2;
  }
  std::vector<ButtonPlace> places(kinds.size());
  BOOL bFirst = TRUE;
  for (size_t i = 0; i < kinds.size(); i++) {
    const BOOL bClose = kinds[i] == BUTTON_CLOSE;
    const BOOL bLeft = kinds[i] == BUTTON_LEFT;
    // A skipped button keeps its empty place in the vector, so the places match the kinds index by
    // index.
    if (bHidden || (bClose && (!opt.bCloseButton || opt.bActiveTabCloseButton)) || (bLeft && opt.bDocumentsMenu))
      continue;
    const int cy = rectTabs.Width() > 0 ? nButtonSize : 0;
    places[i].bShown = TRUE;
    // The first button shown goes left of the tabs and does not advance x, so the others still
    // start at the strip's right end.
    if (opt.IsSlanted() && bFirst) {
      const int xFirst = rectTabs.left - nButtonSize - 1;
      places[i].rect = CRect(xFirst, y, xFirst + nButtonSize, y + cy);
    } else {
      places[i].rect = CRect(x, y, x + nButtonSize, y + cy);
      x += nButtonSize + kButtonSpacing;
    }
    bFirst = FALSE;
  }
  return places;
}

CRect CKitTabStripLayout::PlaceSharedScrollBar(CRect& rectTabs, int nScrollBarRight, BOOL bStripHidden, int nBarWidth,
                                               int nMinWidth, CRect& rectSplitter) {
  rectSplitter.SetRectEmpty();
  CRect rect = rectTabs;
  rect.top += 1;
  rect.bottom -= 2;
  rect.right = nScrollBarRight > 0 ? nScrollBarRight : rect.right;
  if (bStripHidden) {
    // With the tabs hidden the bar takes the whole strip, and the splitter stays empty.
    rect = rectTabs;
  } else if (nBarWidth < nMinWidth) {
    rect.SetRectEmpty();
  } else {
    // With the right end at 300 and a bar 100 wide, the bar takes 200 to 300, the splitter 195 to
    // 200, and the strip now ends at 195.
    rect.left = rect.right - nBarWidth;
    rectSplitter = CRect(rect.left - kSplitterWidth, rectTabs.top + 1, rect.left, rectTabs.bottom - 2);
    rectTabs.right = rectSplitter.left;
  }
  return rect;
}

int CKitTabStripLayout::SharedScrollBarWidth(int nAvailable, int nMinWidth) {
  // With a minimum of 34, 100 available gives 50, 60 gives all 60 because 30 is too narrow, and 30
  // gives 0.
  return nAvailable / 2 > nMinWidth ? nAvailable / 2 : (nAvailable > nMinWidth ? nAvailable : 0);
}

int CKitTabStripLayout::SplitterDragWidth(int x, int nScrollBarRight, int nStripLeft, int nMinWidth) {
  // The first term keeps the splitter inside the strip: with the bar ending at 300 and the strip
  // starting at 20, dragging to 10 gives 275, not 290. The minimum is applied last, so it wins in
  // a strip too short for both.
  const int nWidth = std::min(nScrollBarRight - nStripLeft - kSplitterWidth, nScrollBarRight - x);
  return std::max(nWidth, nMinWidth);
}

CRect CKitTabStripLayout::ActiveTabCloseButton(const CRect& rectTab, int nHorzMargin, BOOL bTop) {
  // A square as high as the tab, shrunk by 2 on each side and moved in by the margin: a tab ending
  // at 180, 20 high, with a margin of 4 gets a button from 158 to 174.
  const int nSide = rectTab.Height();
  CRect rect(rectTab.right - nSide, rectTab.top, rectTab.right, rectTab.bottom);
  rect.DeflateRect(2, 2);
  rect.OffsetRect(-nHorzMargin, bTop ? 1 : -1);
  return rect;
}

// ---- Tabs ---------------------------------------------------------------------------------------

void CKitTabStripLayout::PlaceTabs(const Options& opt, const CRect& rectTabs, const std::vector<TabSize>& tabs,
                                   int iActiveTab, int cxStripImage, std::vector<TabPlace>& places) {
  // Works in up to two passes. The first gives each visible tab its full width, starting left of
  // the strip by the scroll offset; it stands when there are scroll buttons or the tabs fit.
  // Otherwise the second pass lays them out again from the strip's left end with shared widths.
  const int H = opt.nTabsHeight;
  const BOOL bRounded = opt.nShape == SHAPE_ROUNDED;
  const int nTabs = (int)tabs.size();
  places.assign(tabs.size(), TabPlace());
  const int nVisible = (int)std::count_if(tabs.begin(), tabs.end(), [](const TabSize& t) { return t.bVisible; });
  const int nStripRight = rectTabs.right;
  int x = rectTabs.left - m_nOffset;
  m_nTotalWidth = 0;
  BOOL bFirstShown = TRUE;
  for (int i = 0; i < nTabs; i++) {
    const TabSize& tab = tabs[i];
    TabPlace& place = places[i];
    if (!tab.bVisible) continue;
    // F is the full width and O the part that overlaps the neighbour. A label of 50 with an image
    // of 16 gives 50 + 8 + 4 + 16 = 78; in SHAPE_ONENOTE with a height of 20, F becomes 106 and O
    // is 15, so the next tab starts 92 further on.
    int F = tab.nLabelWidth + 2 * kTextMargin + kImageMargin + (tab.bHasImage ? tab.nImageWidth : 0);
    int O = 0;
    if (bRounded) {
      F += H / 2;
      O = H / 2;
    } else if (opt.nShape == SHAPE_ONENOTE) {
      F += H + 2 * kImageMargin;
      O = H - kImageMargin - 1;
    } else if (opt.nShape == SHAPE_VS2005) {
      F += H - kImageMargin;
      O = H - kImageMargin - 1;
    }
    // H - 2 is the height of the tab's rectangle, and so the side of the square
    // ActiveTabCloseButton starts from.
    if (opt.bActiveTabCloseButton && i == iActiveTab) F += H - 2;
    place.nFullWidth = F;
    CRect rect(x, rectTabs.top, x + F, rectTabs.bottom - 2);
    if (opt.bTop) rect.OffsetRect(0, 2);
    if (opt.bDocumentsMenu && rect.right > nStripRight) {
      // A first tab that is active is cut short rather than dropped, provided its overlap and two
      // text margins still fit. Other tabs that run over are emptied and flagged; the flag is not
      // cleared here, so the caller resets it through SetHiddenDocuments.
      if (i == iActiveTab && i == 0 && nStripRight - rect.left >= O + 2 * kTextMargin) {
        rect.right = nStripRight;
      } else {
        rect.SetRectEmpty();
        place.nFullWidth = 0;
        m_bHiddenDocuments = TRUE;
      }
    }
    place.rect = rect;
    const BOOL bOutside = rect.left < rectTabs.left || rect.right > nStripRight;
    place.rectToolTip = (tab.bAlwaysShowToolTip || opt.bCustomToolTips || bOutside) ? rect : CRect();
    // A dropped tab does not advance x, so a narrower tab after it can still take the room.
    if (rect.IsRectEmpty()) continue;
    x += rect.Width() - O + 1;
    m_nTotalWidth += rect.Width() + 1 - (bFirstShown ? 0 : O);
    bFirstShown = FALSE;
    // Widened after the tooltip area and x are settled, so a flat tab reaches over its neighbour
    // without moving it.
    if (opt.IsFlat()) place.rect.right += H / 2;
  }

  if (opt.bScroll || x < nStripRight) {
    m_nTotalWidth += H / 2;
    return;
  }
  // Squeezed: every tab gets an equal share; short tabs give what they do not need.
  const int nStripWidth = rectTabs.Width();
  // For a strip of 200 and four tabs of 30, 30, 80 and 80, not rounded, the share is 50 - 1 = 49.
  // The two short tabs give back 19 each, and the 38 split between the other two raises the share
  // to 68.
  int nShare = (nStripWidth - (bRounded ? H / 3 : 0)) / nVisible;
  if (bRounded) nShare = std::max(nShare, cxStripImage + H / 2);
  if (!bRounded) nShare -= 1;
  int nPool = 0, nCount = nVisible;
  for (int i = 0; i < nTabs; i++) {
    if (tabs[i].bVisible && places[i].nFullWidth < nShare) {
      nPool += nShare - places[i].nFullWidth;
      nCount--;
    }
  }
  // Each tab is narrower than its share, so the places from the first pass stand, and the division
  // below is never by zero.
  if (nCount <= 0) return;
  nShare += nPool / nCount;
  x = rectTabs.left;
  for (int i = 0; i < nTabs; i++) {
    const TabSize& tab = tabs[i];
    TabPlace& place = places[i];
    if (!tab.bVisible) continue;
    const int nImage = tab.bHasImage ? cxStripImage : 0;
    int nWidth;
    // When a share cannot hold even the image and its margin, the strip is divided evenly,
    // whatever the tabs need.
    if (nShare < nImage + kImageMargin)
      nWidth = (nStripWidth + 2 * opt.nBorder) / nVisible;
    else if (tab.bTextless)
      nWidth = nImage + 2 * kTextMargin;
    else
      nWidth = std::min(nShare, place.nFullWidth);
    // Rounded tabs are widened here, and x steps back by H / 2 below, so neighbours overlap.
    if (bRounded) nWidth += H / 2 - 1;
    CRect rect(x, rectTabs.top, x + nWidth, rectTabs.bottom - 2);
    if (opt.bTop && !opt.IsFlat()) rect.OffsetRect(0, 2);
    place.rect = rect;
    const BOOL bShort = nShare < place.nFullWidth;
    place.rectToolTip = (bShort || tab.bAlwaysShowToolTip || opt.bCustomToolTips) ? rect : CRect();
    x += nWidth - (bRounded ? H / 2 : 0) + (nPool > 0 ? 1 : 0);
  }
}

// ---- Scrolling ----------------------------------------------------------------------------------

void CKitTabStripLayout::ClampOffset(const Options& opt) {
  m_nOffset = std::max(0, m_nOffset);
  if (!opt.IsSlanted()) m_nOffset = std::min(m_nOffset, m_nOffsetMax);
}

BOOL CKitTabStripLayout::Adjust(const Options& opt, const CRect& rectTabs, int nTabs) {
  if (nTabs == 0) {
    m_nOffsetMax = 0;
    return FALSE;
  }
  // Relies on the total width PlaceTabs has just summed. A strip from 10 to 210 with 260 of tabs
  // can scroll by 60; an offset of 80 is cut to 60 and TRUE is returned.
  m_nOffsetMax = std::max(0, (int)(rectTabs.left + m_nTotalWidth - rectTabs.right));
  const int nOld = m_nOffset;
  ClampOffset(opt);
  return nOld != m_nOffset;
}

void CKitTabStripLayout::ScrollButtonsEnabled(const Options& opt, const CRect& rectTabs, int nTabs,
                                              const CRect& rectLastTab, BOOL& bLeft, BOOL& bRight) const {
  if (nTabs == 0) {
    bLeft = bRight = FALSE;
  } else if (opt.IsSlanted()) {
    // The slanted styles have no maximum offset to compare with, so the first shown tab and the
    // last tab's actual place decide. The documents menu keeps the right button enabled, as it
    // opens the menu.
    bLeft = m_nFirstVisibleTab > 0;
    bRight = opt.bDocumentsMenu || (rectLastTab.right > rectTabs.right && m_nFirstVisibleTab < nTabs - 1);
  } else {
    bLeft = m_nOffset > 0;
    bRight = opt.bDocumentsMenu || m_nOffset < m_nOffsetMax;
  }
}

BOOL CKitTabStripLayout::Scroll(const Options& opt, int nButton, const std::vector<TabPlace>& places) {
  const int H = opt.nTabsHeight;
  const int nTabs = (int)places.size();
  const int nOld = m_nOffset;
  switch (nButton) {
    case BUTTON_LEFT:
      if (opt.IsSlanted()) {
        if (m_nFirstVisibleTab > 0) {
          // Stepped back before its width is read, while the right button reads first and steps
          // after, so both measure the tab that crosses the strip's left end. It also keeps the
          // index valid when the first shown tab has reached nTabs.
          m_nFirstVisibleTab--;
          m_nOffset -= places[m_nFirstVisibleTab].rect.Width() - H + kImageMargin + 2;
        }
      } else {
        m_nOffset -= kScrollStep;
      }
      break;
    case BUTTON_RIGHT:
      if (opt.IsSlanted()) {
        if (m_nFirstVisibleTab < nTabs) {
          m_nOffset += places[m_nFirstVisibleTab].rect.Width() - H + kImageMargin + 1;
          m_nFirstVisibleTab++;
        }
      } else {
        m_nOffset += kScrollStep;
      }
      break;
    case BUTTON_FIRST: m_nOffset = 0; break;
    case BUTTON_LAST: m_nOffset = m_nOffsetMax; break;
    default: break;
  }
  ClampOffset(opt);
  // Compared after clamping, so a press at either limit answers FALSE.
  return nOld != m_nOffset;
}

BOOL CKitTabStripLayout::EnsureVisible(const Options& opt, const CRect& rectTabs, const std::vector<TabPlace>& places,
                                       int iTab) {
  // iTab has to be a valid index, and the places must come from the latest PlaceTabs, since their
  // positions include the current offset.
  const CRect& rect = places[iTab].rect;
  if (opt.IsSlanted()) {
    if (rect.left >= rectTabs.left && rect.right <= rectTabs.right) return FALSE;
    const int D = opt.nTabsHeight - kImageMargin - 1;
    int nSum = 0;
    for (int i = 0; i <= iTab; i++) nSum += places[i].nFullWidth - D;
    int nOffset = 0, j = 0;
    // Drops tabs from the front until iTab's end fits or iTab itself comes first. With tabs of
    // 106, an overlap of 15 and a strip of 200, tab 3 needs 4 * 91 = 364; dropping two leaves 182,
    // so j is 2 and the offset 182.
    while (j < iTab && nSum > rectTabs.Width()) {
      nSum -= places[j].nFullWidth - D;
      nOffset += places[j].nFullWidth - D;
      j++;
    }
    const BOOL bChanged = j != m_nFirstVisibleTab || nOffset != m_nOffset;
    m_nFirstVisibleTab = j;
    m_nOffset = nOffset;
    return bChanged;
  }
  if (rect.left < rectTabs.left) {
    m_nOffset -= rectTabs.left - rect.left;
    return TRUE;
  }
  // A tab wider than the strip is left alone, because bringing in its right end would push its
  // left end out.
  if (rect.right > rectTabs.right && rect.Width() <= rectTabs.Width()) {
    m_nOffset += rect.right - rectTabs.right;
    return TRUE;
  }
  return FALSE;
}
