// CKitToolBoxLayout: where the tools of a toolbox page stand, without a window. In list mode
// every tool has a row of its own as wide as the page (image and label); in icon mode the tools
// stand in a grid of image-sized cells with a margin, as many to a row as fit. The page scrolls
// by whole rows: a tool whose cell is not wholly inside the page from top to bottom gets an
// empty rectangle and cannot be hit.
#pragma once

#include <vector>

#include "platform/core/geometry.h"

class CKitToolBoxLayout {
 public:
  enum Mode { kList = 0, kIcons = 1 };

  // The margin round an image in icon mode, and the space above the first row and below the
  // last one.
  static constexpr int kIconMargin = 12;
  static constexpr int kTopMargin = 4;

  CKitToolBoxLayout(int nMode, CSize sizeImage, int nTextHeight)
      : m_nMode(nMode), m_sizeImage(sizeImage), m_nTextHeight(nTextHeight) {}

  // The height of one row: in list mode the taller of image and text and 4 more, in icon mode
  // the image height and the margin.
  int GetRowHeight() const;
  // The cell of one tool on a page of that width.
  CSize GetCellSize(int nClientWidth) const;

  // The rectangles of nTools tools on a page with that client rectangle, scrolled down by
  // nScrollRows rows. Answers the number of rows that start at or below the page's bottom.
  int Layout(const CRect& rectClient, int nTools, int nScrollRows, std::vector<CRect>& rects) const;

  // The height a page of that width needs to show nTools tools unscrolled.
  int GetRequiredHeight(int nClientWidth, int nTools) const;

  // How many rows a page must scroll to hide nPixels at its top (a row partly hidden counts).
  int RowsForPixels(int nPixels) const;

 private:
  int m_nMode;
  CSize m_sizeImage;
  int m_nTextHeight;
};
