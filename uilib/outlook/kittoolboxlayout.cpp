/*
 * Works out, from the mode, the image size and the text height alone, where tools stand and how
 * tall rows and pages are. The row height gives the list cell, the cell size drives the placement,
 * and the required height repeats the same measures, so a change to one has to reach the others.
 */
#include "uilib/outlook/kittoolboxlayout.h"

#include <algorithm>

int CKitToolBoxLayout::GetRowHeight() const {
  if (m_nMode == kIcons) return m_sizeImage.cy + kIconMargin;
  return std::max<int>(m_sizeImage.cy, m_nTextHeight) + 4;
}

CSize CKitToolBoxLayout::GetCellSize(int nClientWidth) const {
  if (m_nMode == kIcons) return CSize(m_sizeImage.cx + kIconMargin, m_sizeImage.cy + kIconMargin);
  return CSize(nClientWidth, GetRowHeight());
}

int CKitToolBoxLayout::Layout(const CRect& rectClient, int nTools, int nScrollRows, std::vector<CRect>& rects) const {
  rects.assign(std::max(nTools, 0), CRect());
  const CSize sizeCell = GetCellSize(rectClient.Width());
  int nRowsBelow = 0;
  int x = rectClient.left;
  // Each scrolled row lifts the start by one cell: with cells 20 high and two rows scrolled, the
  // first tool starts 36 above the page and keeps its empty rectangle.
  int y = rectClient.top - sizeCell.cy * nScrollRows + kTopMargin;
  for (int i = 0; i < nTools; ++i) {
    // A cell that would pass the right edge starts the next row; a row always takes one cell,
    // however narrow the page.
    if (x > rectClient.left && x + sizeCell.cx > rectClient.right) {
      x = rectClient.left;
      y += sizeCell.cy;
      if (y >= rectClient.bottom) ++nRowsBelow;
    }
    const CRect rectCell(CPoint(x, y), sizeCell);
    if (rectCell.top >= rectClient.top && rectCell.bottom <= rectClient.bottom) rects[i] = rectCell;
    x += sizeCell.cx;
  }
  return nRowsBelow;
}

int CKitToolBoxLayout::GetRequiredHeight(int nClientWidth, int nTools) const {
  if (m_nMode != kIcons) return nTools * GetRowHeight() + 2 * kTopMargin;
  const int nColumns = nClientWidth / (m_sizeImage.cx + kIconMargin);
  int nRows = 0;
  if (nColumns >= 1) {
    nRows = nTools / nColumns;
    if (nColumns * nRows < nTools) ++nRows;
  }
  return nRows * (m_sizeImage.cy + kIconMargin) + 2 * kTopMargin;
}

int CKitToolBoxLayout::RowsForPixels(int nPixels) const {
  const int nRow = GetRowHeight();
  if (nRow <= 0 || nPixels <= 0) return 0;
  // Rounds up: 25 pixels over rows of 20 give (25 + 19) / 20 = 2 rows.
  return (nPixels + nRow - 1) / nRow;
}
