/*
 * Places the elements of a popup panel by writing their m_rect, and paints the gallery form. Menu
 * and Palette measure the elements with the DC, derive positions from the sizes and set the
 * panel's own rectangle to match. Palette also records the bands of menu rows above and below the
 * grid, which Draw uses for backgrounds, clipping and separator lines, so a Palette pass has to
 * come before Draw. Scroll shifts what Palette placed, while MinimumSize measures and positions
 * nothing. They share the panel's m_nScrollOffset, which Menu counts in rows and Scroll in pixels.
 */
#include "uilib/ribbon/kitribbonpanelpopuplayout.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribbonlabel.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonseparator.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {
// A gallery popup without a height bound lays out down to this far below its top.
constexpr int kGalleryUnboundedHeight = 32676;

// A null pointer is not a cell, since a dynamic_cast of null gives null; the result of a hit test
// can be passed in unchecked.
bool IsGalleryCell(CKitBaseRibbonElement* p) { return dynamic_cast<CKitRibbonPaletteIcon*>(p) != nullptr; }
bool IsGalleryCaption(CKitBaseRibbonElement* p) { return dynamic_cast<CKitRibbonLabel*>(p) != nullptr; }
// Whatever is neither a cell nor a caption counts as a menu row, so a new element class put into a
// gallery panel lands in the bands above or below the grid.
bool IsGalleryMenuRow(CKitBaseRibbonElement* p) { return !IsGalleryCell(p) && !IsGalleryCaption(p); }

// A menu row of a gallery popup: small image beside the text, large image kept when it has one.
int PrepareGalleryMenuRow(CDC* pDC, CKitBaseRibbonElement* pElem) {
  // The text is measured first and GetSize read last, once the compact and text-beside-image modes
  // are settled. Compact mode is taken back when GetImageSize(FALSE) reports no image.
  pElem->OnCalcTextSize(pDC);
  pElem->SetCompactMode(TRUE);
  if (pElem->GetImageSize(FALSE) == CSize(0, 0)) pElem->SetCompactMode(FALSE);
  pElem->SetTextBesideImage(TRUE);
  return pElem->GetSize(pDC).cy;
}
// Menu rows of a gallery popup without a fixed size, each nRowHeight high and nWidth wide from y
// down, their text after the image column; rows of no size get no rectangle. Returns the bottom.
int StackGalleryMenuRows(CDC* pDC, const std::vector<CKitBaseRibbonElement*>& rows, int x, int nWidth, int y,
                         int nRowHeight, int nImageColumn) {
  for (CKitBaseRibbonElement* pElem : rows) {
    // A row without a size takes no height, so the next one closes the gap. With y at 100, a row
    // height of 22 and the second of three rows empty, the others get 100 to 122 and 122 to 144,
    // and 144 is returned.
    if (pElem->GetSize(pDC) == CSize(0, 0)) {
      pElem->m_rect.SetRectEmpty();
      continue;
    }
    pElem->m_rect.SetRect(x, y, x + nWidth, y + nRowHeight);
    pElem->m_nTextOffset = nImageColumn;
    y += nRowHeight;
  }
  return y;
}
}  // namespace

// Stacks the rows from rect.top in one pass. For an empty rect a second pass widens them, as the
// widest is known only after the first. Without the menu item look, two rows of 80 by 22 and 120
// by 22 both end up 120 wide in a panel of 120 by 44.
void CKitRibbonPanelPopupLayout::Menu(CDC* pDC, const CRect& rect) {
  CKitRibbonPanel& p = m_panel;
  p.m_bScrollNeeded = FALSE;
  p.m_nXMargin = 0;
  p.m_nYMargin = 0;
  const BOOL bNatural = rect.IsRectEmpty();
  int y = 0, nWidest = 0;
  const int nLargeImageWidth = p.m_pParentCategory != nullptr ? p.m_pParentCategory->GetImageSize(TRUE).cx : 0;
  for (int i = 0; i < p.GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = p.m_arElements[i];
    // Scrolled-off rows add nothing to y, so the first visible row starts at rect.top. Their
    // rectangle has no area, which makes the widening loop below skip them.
    if (i < p.m_nScrollOffset) {
      pElem->m_rect.SetRect(-1, -1, -1, -1);
      continue;
    }
    pElem->OnCalcTextSize(pDC);
    pElem->SetCompactMode(FALSE);
    pElem->SetTextBesideImage(TRUE);
    const CSize size = pElem->GetSize(pDC);
    if (size == CSize(0, 0)) {
      pElem->m_rect.SetRectEmpty();
      continue;
    }
    int nRowWidth = size.cx;
    if (!bNatural) {
      nRowWidth = rect.Width();
      // The text offset is set when a real rect is given; a natural-size pass leaves m_nTextOffset
      // as it was.
      if (p.m_bMenuItemLook) pElem->m_nTextOffset = CKitToolBar::MenuImageSize().cx;
    }
    pElem->m_rect = CRect(CPoint(rect.left, rect.top + y), CSize(nRowWidth, size.cy));
    nWidest = std::max(nWidest, nRowWidth);
    y += size.cy;
    // A row ending exactly on rect.bottom still fits. In a rect from 0 to 66, three rows of 22
    // leave the flag off and a fourth, ending at 88, turns it on. Rows past the edge still get
    // rectangles.
    if (!bNatural && rect.top + y > rect.bottom) p.m_bScrollNeeded = TRUE;
  }
  if (p.m_bMenuItemLook)
    nWidest += 2 * CKitVisualManager::GetInstance()->GetMenuImageMargin() + CKitToolBar::MenuImageSize().cx;
  p.m_nContentWidth = nWidest;
  if (bNatural) {
    for (int i = 0; i < p.GetCount(); ++i) {
      CKitBaseRibbonElement* pElem = p.m_arElements[i];
      if (pElem->m_rect.IsRectEmpty()) continue;
      pElem->m_rect.right = pElem->m_rect.left + nWidest;
      // A separator begins after the image column.
      if (dynamic_cast<CKitRibbonSeparator*>(pElem) != nullptr) pElem->m_rect.left += nLargeImageWidth;
    }
    // This waits until the widths are final, so that no element derives anything from a rectangle
    // the loop above is about to change.
    for (int i = 0; i < p.GetCount(); ++i) p.m_arElements[i]->OnAfterChangeRect(pDC);
  }
  p.m_rect.SetRect(rect.left, rect.top, rect.left + nWidest, rect.top + y);
}

void CKitRibbonPanelPopupLayout::Palette(CDC* pDC, const CRect& rect) {
  CKitRibbonPanel& p = m_panel;
  CKitRibbonPaletteButton* pPalette = p.m_pPaletteButton;
  if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) return;
  // The cells are laid out below at their unscrolled places, so the offset goes back to 0 with
  // them. Scroll works from the difference to this field and would misplace them otherwise; a
  // caller that wants the old position has to call Scroll again.
  p.m_nScrollOffset = 0;
  const BOOL bBounded = rect.bottom >= 1;
  const int nBottom = bBounded ? rect.bottom : rect.top + kGalleryUnboundedHeight;
  p.m_nXMargin = 0;
  p.m_nYMargin = 0;
  const BOOL bResizable = pPalette != nullptr && pPalette->m_bMenuResizable;
  const int nScrollWidth = bBounded || bResizable ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
  p.m_rect.SetRect(rect.left, rect.top, rect.right, nBottom);
  int nWorkRight = p.m_rect.right;
  // A fixed popup takes the scroll bar out of its width, another one grows by it. With a rect from
  // 0 to 200 and a bar of 17, cells wrap at 183 in a fixed panel of 200, but at 200 in a panel
  // that is 217 wide.
  if (p.m_bFixedPopupSize)
    nWorkRight -= nScrollWidth;
  else
    p.m_rect.right += nScrollWidth;

  std::vector<CKitBaseRibbonElement*> above, below;
  for (int i = 0; i < p.GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = p.m_arElements[i];
    if (IsGalleryMenuRow(pElem)) (pElem->m_bIsOnPaletteTop ? above : below).push_back(pElem);
  }
  const int nPanelWidth = p.m_rect.Width();
  int nGridTop = p.m_rect.top;
  int nGridBottom = nBottom;
  int nRowHeight = 0, nImageColumn = 0;

  if (p.m_bFixedPopupSize) {
    // Both bands start as the whole panel and are then cut to their rows. A band that has no rows
    // is emptied near the end of the layout, and later code tests for that.
    p.m_rectTopMenu = p.m_rect;
    p.m_rectBottomMenu = p.m_rect;
    int y = p.m_rect.top;
    for (CKitBaseRibbonElement* pElem : above) {
      const int h = PrepareGalleryMenuRow(pDC, pElem);
      pElem->m_rect.SetRect(p.m_rect.left, y, p.m_rect.left + nPanelWidth, y + h);
      y += h;
    }
    if (!above.empty()) {
      p.m_rectTopMenu.bottom = y;
      // The 4 pixels between a band and the grid leave room for the separator line that Draw puts
      // at the band's edge.
      nGridTop = y + 4;
    }
    // These rows are stacked upwards from the bottom edge, so the first of them in panel order is
    // the lowest. Each keeps its own height, unlike the rows of a popup without a fixed size.
    y = nBottom;
    for (CKitBaseRibbonElement* pElem : below) {
      const int h = PrepareGalleryMenuRow(pDC, pElem);
      pElem->m_rect.SetRect(p.m_rect.left, y - h, p.m_rect.left + nPanelWidth, y);
      y -= h;
    }
    if (!below.empty()) {
      p.m_rectBottomMenu.top = y;
      nGridBottom = y - 4;
    }
  } else {
    // The rows share one height and one image column here, so both bands are measured before a row
    // is placed. The rows below the grid are placed later, when the grid's bottom is known.
    int nSmallImageWidth = 0;
    for (CKitBaseRibbonElement* pElem : above) nRowHeight = std::max(nRowHeight, PrepareGalleryMenuRow(pDC, pElem));
    for (CKitBaseRibbonElement* pElem : below) nRowHeight = std::max(nRowHeight, PrepareGalleryMenuRow(pDC, pElem));
    for (CKitBaseRibbonElement* pElem : above)
      nSmallImageWidth = std::max(nSmallImageWidth, (int)pElem->GetImageSize(TRUE).cx);
    for (CKitBaseRibbonElement* pElem : below)
      nSmallImageWidth = std::max(nSmallImageWidth, (int)pElem->GetImageSize(TRUE).cx);
    nImageColumn = nSmallImageWidth;
    // Without an image in the rows, the column falls back to the menu image size with its margins,
    // or to 0 for an undo list. A parent category's image width replaces either value.
    if (nImageColumn == 0) {
      if (pPalette == nullptr || !pPalette->IsUndoList())
        nImageColumn = 2 * CKitVisualManager::GetInstance()->GetMenuImageMargin() + CKitToolBar::MenuImageSize().cx;
      if (p.m_pParentCategory != nullptr) nImageColumn = p.m_pParentCategory->GetImageSize(FALSE).cx;
    }
    const int y = StackGalleryMenuRows(pDC, above, p.m_rect.left, nPanelWidth, p.m_rect.top, nRowHeight, nImageColumn);
    if (!above.empty()) {
      p.m_rectTopMenu = CRect(p.m_rect.left, p.m_rect.top, p.m_rect.right, y);
      nGridTop = y + 4;
    }
  }

  // The grid: cells left to right in rows, captions on lines of their own.
  const int nLeft = p.m_rect.left;
  int x = nLeft, top = nGridTop, nCellHeight = 0;
  BOOL bFirst = TRUE, bSomethingBefore = FALSE;
  for (int i = 0; i < p.GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = p.m_arElements[i];
    if (IsGalleryCell(pElem)) {
      pElem->SetCompactMode(FALSE);
      const CSize size = pElem->GetSize(pDC);
      // The test for x keeps a cell wider than the grid on the current line instead of leaving an
      // empty row before it. With a left edge of 0, a limit of 183 and cells of 48, three cells
      // fill 0 to 144 and the fourth would reach 192, so it wraps.
      if (x + size.cx > nWorkRight && x != nLeft) {
        top += nCellHeight;
        x = nLeft;
      }
      pElem->m_rect = CRect(CPoint(x, top), size);
      x += size.cx;
      // A row advances by the height of its last cell, so the cells of a row are expected to be
      // equally high.
      nCellHeight = size.cy;
      bFirst = FALSE;
      bSomethingBefore = TRUE;
    } else if (IsGalleryCaption(pElem)) {
      // A caption ends an unfinished row of cells, so the next group starts at the left edge.
      if (x != nLeft) {
        top += nCellHeight;
        x = nLeft;
      }
      if (!bFirst) top += 1;
      bFirst = FALSE;
      const int nOffset = pPalette != nullptr ? pPalette->GetGroupOffset() : 0;
      // A caption without text is a plain group break: it gets no rectangle and adds the group
      // offset once something was placed before it. One with text that is 16 high, at top 0 with
      // an offset of 5, covers 0 to 16, and its cells start at 21.
      if (!pElem->m_strText.IsEmpty()) {
        pElem->OnCalcTextSize(pDC);
        const int h = pElem->GetSize(pDC).cy;
        pElem->m_rect.SetRect(nLeft, top, nWorkRight, top + h);
        top += h + nOffset;
        bSomethingBefore = TRUE;
      } else {
        pElem->m_rect.SetRectEmpty();
        if (bSomethingBefore) top += nOffset;
      }
    }
  }
  // The last row has not been added to top yet when cells stand in it. A row that is exactly full
  // counts too, as x returns to the left edge only when a further element arrives.
  const int nContentBottom = x != nLeft ? top + nCellHeight : top;
  if (!p.m_bFixedPopupSize) p.m_rect.bottom = std::min(nContentBottom, nBottom);
  p.m_nContentWidth = p.m_rect.Width();

  if (below.empty()) {
    p.m_rectBottomMenu.SetRectEmpty();
  } else if (!p.m_bFixedPopupSize) {
    const int B = p.m_rect.bottom;
    // The rows go under the final grid bottom and extend the panel. With the grid ending at 100
    // and two rows of 22, they cover 104 to 148 and the panel's bottom becomes 148.
    const int y = StackGalleryMenuRows(pDC, below, p.m_rect.left, nPanelWidth, B + 4, nRowHeight, nImageColumn);
    p.m_rect.bottom = y;
    p.m_rectBottomMenu.SetRect(p.m_rect.left, B + 4, p.m_rect.right, y);
    nGridBottom = B;
  } else {
    nGridBottom = std::min(nGridBottom, (int)p.m_rect.bottom);
  }
  if (above.empty()) p.m_rectTopMenu.SetRectEmpty();
  if (!p.m_bFixedPopupSize && below.empty()) nGridBottom = p.m_rect.bottom;

  // The cells on the edges of the grid.
  for (int i = 0; i < p.GetCount(); ++i) {
    // The neighbours are found by hit testing, so this needs a loop of its own after the cells
    // have their rectangles. Cells with an empty rectangle keep the four flags cleared.
    auto* pCell = dynamic_cast<CKitRibbonPaletteIcon*>(p.m_arElements[i]);
    if (pCell == nullptr) continue;
    pCell->m_bIsFirstInRow = pCell->m_bIsLastInRow = pCell->m_bIsFirstRow = pCell->m_bIsLastRow = FALSE;
    const CRect r = pCell->m_rect;
    if (r.IsRectEmpty()) continue;
    // Probes lie 2 pixels outside the middle of a side. A miss, a caption or a menu row there
    // marks the cell as being on that edge of the grid.
    auto noCellAt = [&](CPoint pt) { return !IsGalleryCell(p.HitTest(pt, FALSE)); };
    pCell->m_bIsFirstInRow = noCellAt(CPoint(r.left - 2, r.CenterPoint().y));
    pCell->m_bIsLastInRow = noCellAt(CPoint(r.right + 2, r.CenterPoint().y));
    pCell->m_bIsFirstRow = noCellAt(CPoint(r.CenterPoint().x, r.top - 2));
    pCell->m_bIsLastRow = noCellAt(CPoint(r.CenterPoint().x, r.bottom + 2));
  }

  // The scroll bar beside the grid.
  if ((bBounded || bResizable) && p.m_pScrollBar != nullptr && p.m_pScrollBar->GetSafeHwnd() != nullptr) {
    // The bar spans the space between the bands and stays 1 pixel clear of them, where Draw puts
    // the separator lines.
    const int nTop = p.m_rectTopMenu.IsRectEmpty() ? rect.top : p.m_rectTopMenu.bottom + 1;
    const int nBarBottom = p.m_rectBottomMenu.IsRectEmpty() ? p.m_rect.bottom : p.m_rectBottomMenu.top - 1;
    p.m_pScrollBar->SetWindowPos(nullptr, p.m_rect.right - nScrollWidth, nTop, nScrollWidth, nBarBottom - nTop,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Page and total are in pixels from the top of the grid, the same unit Scroll takes. A grid
    // 100 high with 300 of content gives a page of 100 and a range of 0 to 300.
    const int nPage = nGridBottom - nGridTop;
    const int nTotal = nContentBottom - nGridTop;
    const HWND hBar = p.m_pScrollBar->GetSafeHwnd();
    if (nPage < nTotal) {
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_RANGE | SIF_PAGE;
      si.nMin = 0;
      si.nMax = nTotal;
      si.nPage = (UINT)nPage;
      ::SetScrollInfo(hBar, SB_CTL, &si, TRUE);
      ::EnableScrollBar(hBar, SB_CTL, ESB_ENABLE_BOTH);
      p.m_pScrollBar->EnableWindow(TRUE);
    } else if (bBounded) {
      ::EnableScrollBar(hBar, SB_CTL, ESB_DISABLE_BOTH);
    }
  }
}

// Moves by the difference to the stored offset, so calls can follow one another: 0 to 40 lifts the
// cells by 40, then 40 to 10 lowers them by 30. The offset is not clamped here and nothing is
// redrawn; both are up to the caller.
void CKitRibbonPanelPopupLayout::Scroll(int nScrollOffset) {
  CKitRibbonPanel& p = m_panel;
  if (nScrollOffset == p.m_nScrollOffset) return;
  const int nDelta = nScrollOffset - p.m_nScrollOffset;
  for (int i = 0; i < p.GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = p.m_arElements[i];
    // An empty caption rectangle stays empty when shifted, so Draw still skips it.
    if (IsGalleryCell(pElem) || IsGalleryCaption(pElem)) pElem->m_rect.OffsetRect(0, -nDelta);
  }
  p.m_nScrollOffset = nScrollOffset;
}

// Adds up the least that must show: the menu rows, one caption line and one cell beside the scroll
// bar. Rows of an undo list are left out of the sum.
CSize CKitRibbonPanelPopupLayout::MinimumSize() {
  CKitRibbonPanel& p = m_panel;
  CKitRibbonPaletteButton* pPalette = p.m_pPaletteButton;
  if (pPalette == nullptr) return CSize(-1, -1);
  CWnd* pWnd = pPalette->GetParentWnd();
  // Without a live window the text is measured on the screen DC with the library's regular font.
  // The old font goes back in before the DC is released.
  CClientDC dc(pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd : nullptr);
  CFont* pFont = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetFont() : nullptr;
  CFont* pOldFont = dc.SelectObject(pFont != nullptr ? pFont : &g_KitGlobalData.fontRegular);
  int nWidestRow = 0, nRowsHeight = 0, nWidestCaption = 0, nCaptionHeight = 0;
  const int nMenuExtra =
      CKitToolBar::MenuImageSize().cx + 2 * CKitVisualManager::GetInstance()->GetMenuImageMargin() + 12;
  for (int i = 0; i < p.GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = p.m_arElements[i];
    pElem->SetInitialMode(FALSE);
    pElem->OnCalcTextSize(&dc);
    CSize size = pElem->GetSize(&dc);
    if (IsGalleryCell(pElem)) continue;
    if (IsGalleryCaption(pElem)) {
      nWidestCaption = std::max(nWidestCaption, (int)size.cx);
      nCaptionHeight = std::max(nCaptionHeight, pPalette->GetGroupOffset() + (int)size.cy);
    } else if (!pPalette->IsUndoList()) {
      size.cx += nMenuExtra;
      nWidestRow = std::max(nWidestRow, (int)size.cx);
      nRowsHeight += size.cy;
    }
  }
  dc.SelectObject(pOldFont);
  const CSize sizeItem = pPalette->GetIconSize();
  // With a widest row of 150, a scroll bar of 17, a widest caption of 90 and icons of 48 by 40,
  // the width is the larger of 150 and 107. A caption height of 20 and rows of 44 give a height of
  // 104.
  return CSize(std::max(nWidestRow, ::GetSystemMetrics(SM_CXVSCROLL) + std::max(nWidestCaption, (int)sizeItem.cx)),
               nCaptionHeight + nRowsHeight + sizeItem.cy);
}

void CKitRibbonPanelPopupLayout::Draw(CDC* pDC) {
  CKitRibbonPanel& p = m_panel;
  CKitRibbonPaletteButton* pPalette = p.m_pPaletteButton;
  if (pPalette == nullptr) return;
  CKitVisualManager* pVM = CKitVisualManager::GetInstance();
  // With images, one background fill covers the whole panel further down; otherwise just the bands
  // of menu rows are filled here.
  const BOOL bWithImages = !pPalette->IsUndoList() && pPalette->m_Images.GetImageSize().cy != 0;
  CKitLookBar* pBar = p.m_pParentMenuBar;
  CRect rectClip = p.m_rect, rectLineBottom, rectLineTop;
  if (!p.m_rectBottomMenu.IsRectEmpty()) {
    if (pBar != nullptr && !bWithImages) pVM->OnFillBarBackground(pDC, pBar, p.m_rectBottomMenu, p.m_rectBottomMenu);
    rectLineBottom.SetRect(p.m_rectBottomMenu.left, p.m_rectBottomMenu.top - 1, p.m_rectBottomMenu.right,
                           p.m_rectBottomMenu.top);
    // The clip ends above the separator line, so neither the line nor the menu rows can be
    // overpainted by cells scrolled partly out of the grid.
    rectClip.bottom = p.m_rectBottomMenu.top - 1;
  }
  if (!p.m_rectTopMenu.IsRectEmpty()) {
    if (pBar != nullptr && !bWithImages) pVM->OnFillBarBackground(pDC, pBar, p.m_rectTopMenu, p.m_rectTopMenu);
    rectLineTop.SetRect(p.m_rectTopMenu.left, p.m_rectTopMenu.bottom, p.m_rectTopMenu.right,
                        p.m_rectTopMenu.bottom + 1);
    rectClip.top = p.m_rectTopMenu.bottom + 1;
  }
  if (pBar != nullptr && bWithImages) pVM->OnFillBarBackground(pDC, pBar, p.m_rect, p.m_rect);

  CRgn rgnClip;
  rgnClip.CreateRectRgnIndirect(&rectClip);
  pDC->SelectClipRgn(&rgnClip);
  CKitDrawState ds;
  // Has to be paired with EndDrawImages on the same state; there is no return between the two.
  pPalette->m_Images.PrepareDrawImages(ds, pPalette->GetIconSize());
  for (int i = 0; i < p.GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = p.m_arElements[i];
    if ((IsGalleryCell(pElem) || IsGalleryCaption(pElem)) && !pElem->m_rect.IsRectEmpty()) pElem->OnDraw(pDC);
  }
  // The menu rows lie outside the grid's clip, so it has to go before they are drawn. Selecting
  // null removes clipping altogether rather than bringing back an earlier region.
  pDC->SelectClipRgn(nullptr);
  for (int i = 0; i < p.GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = p.m_arElements[i];
    if (!IsGalleryMenuRow(pElem) || pElem->m_rect.IsRectEmpty()) continue;
    pElem->SetDefaultMenuLook(TRUE);
    pElem->OnDraw(pDC);
  }
  // The lines run across the popup, as between the items of a vertical bar.
  if (!rectLineBottom.IsRectEmpty()) pVM->OnDrawSeparator(pDC, pBar, rectLineBottom, FALSE);
  if (!rectLineTop.IsRectEmpty()) pVM->OnDrawSeparator(pDC, pBar, rectLineTop, FALSE);
  pPalette->m_Images.EndDrawImages(ds);
}
