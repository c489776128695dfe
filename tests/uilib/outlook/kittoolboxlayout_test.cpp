// Where the tools of a toolbox page stand: rows of the page's width in list mode, a grid of
// icon cells in icon mode, scrolled by whole rows, tools out of sight without a rectangle; and
// the height a page asks for to show all its tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../frames/bar_fixture.h"
#include "uilib/outlook/kittoolboxlayout.h"

namespace kittoolboxlayout_test {

namespace {

struct Page {
  const char* name;
  int nMode;
  CSize sizeImage;
  int nTextHeight;
  int nRowHeight;  // the row height the mode gives these sizes
  int nColumns;    // cells to a row on a page 60 wide
};

// Lists: the taller of image and text, and 4; icons: the image and a margin of 12.
const Page kPages[] = {
    {"list, text taller", CKitToolBoxLayout::kList, CSize(16, 16), 18, 22, 1},
    {"list, image taller", CKitToolBoxLayout::kList, CSize(16, 24), 14, 28, 1},
    {"icons", CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 28, 2},
};

}  // namespace

TEST(KitToolBoxLayout, AScrollMovesEveryCellUpOneRowAndACellCutByAnEdgeHasNoRectangle) {
  const CRect rectClient(0, 0, 60, 100);
  const int nTools = 12;
  for (const Page& p : kPages) {
    SCOPED_TRACE(p.name);
    const CKitToolBoxLayout layout(p.nMode, p.sizeImage, p.nTextHeight);
    ASSERT_EQ(layout.GetRowHeight(), p.nRowHeight);
    const int nCellWidth = p.nMode == CKitToolBoxLayout::kIcons ? p.sizeImage.cx + 12 : rectClient.Width();
    for (int nScroll = 0; nScroll <= 2; ++nScroll) {
      SCOPED_TRACE("scrolled by " + std::to_string(nScroll));
      std::vector<CRect> rects;
      const int nRowsBelow = layout.Layout(rectClient, nTools, nScroll, rects);
      ASSERT_EQ(rects.size(), (size_t)nTools);
      int nCut = 0, nShown = 0;
      for (int i = 0; i < nTools; ++i) {
        SCOPED_TRACE(i);
        const int nRow = i / p.nColumns, nColumn = i % p.nColumns;
        // The first row 4 below the top, every scroll one row higher.
        const CRect cell(nColumn * nCellWidth, 4 + (nRow - nScroll) * p.nRowHeight, (nColumn + 1) * nCellWidth,
                         4 + (nRow - nScroll + 1) * p.nRowHeight);
        if (cell.top >= rectClient.top && cell.bottom <= rectClient.bottom) {
          EXPECT_EQ(rects[i], cell);
          ++nShown;
        } else {
          EXPECT_TRUE(rects[i].IsRectEmpty()) << "out of sight";
          if (cell.bottom > rectClient.top && cell.top < rectClient.bottom) ++nCut;
        }
      }
      EXPECT_GT(nShown, 0);
      EXPECT_GT(nCut, 0) << "the case must hold a cell cut by an edge";
      // The rows below are those whose top lies at or past the bottom.
      const int nRows = (nTools + p.nColumns - 1) / p.nColumns;
      int nBelow = 0;
      for (int r = 1; r < nRows; ++r)
        if (4 + (r - nScroll) * p.nRowHeight >= rectClient.bottom) ++nBelow;
      EXPECT_EQ(nRowsBelow, nBelow);
    }
  }
}

TEST(KitToolBoxLayout, ThePageAsksForItsRowsAndAMarginAboveAndBelow) {
  struct Case {
    int nMode;
    CSize sizeImage;
    int nTextHeight;
    int nTools;
    int nWidth;
    int nHeight;
  } cases[] = {
      // Icons: as many 28-pixel cells to a row as the width takes; a part row counts.
      {CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 10, 60, 5 * 28 + 8},
      {CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 6, 84, 2 * 28 + 8},
      {CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 7, 84, 3 * 28 + 8},
      {CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 7, 111, 3 * 28 + 8},
      {CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 7, 112, 2 * 28 + 8},
      {CKitToolBoxLayout::kIcons, CSize(24, 20), 18, 3, 36, 3 * 32 + 8},
      // Narrower than one cell: no row.
      {CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 5, 27, 8},
      {CKitToolBoxLayout::kIcons, CSize(16, 16), 18, 0, 60, 8},
      // Lists: one row a tool, whatever the width.
      {CKitToolBoxLayout::kList, CSize(16, 16), 18, 5, 60, 5 * 22 + 8},
      {CKitToolBoxLayout::kList, CSize(16, 16), 18, 5, 300, 5 * 22 + 8},
      {CKitToolBoxLayout::kList, CSize(16, 24), 14, 3, 10, 3 * 28 + 8},
      {CKitToolBoxLayout::kList, CSize(16, 16), 18, 0, 60, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nMode) + ": " + std::to_string(c.nTools) + " tools, " + std::to_string(c.nWidth) +
                 " wide");
    EXPECT_EQ(CKitToolBoxLayout(c.nMode, c.sizeImage, c.nTextHeight).GetRequiredHeight(c.nWidth, c.nTools), c.nHeight);
  }
}

TEST(KitToolBoxLayout, HiddenPixelsScrollByTheRowsOfTheMode) {
  struct Case {
    int nMode;
    int nPixels;
    int nRows;
  } cases[] = {
      // List rows of 22 pixels; a row partly hidden counts.
      {CKitToolBoxLayout::kList, 0, 0},
      {CKitToolBoxLayout::kList, 1, 1},
      {CKitToolBoxLayout::kList, 22, 1},
      {CKitToolBoxLayout::kList, 23, 2},
      // Icon rows of 28 pixels.
      {CKitToolBoxLayout::kIcons, 22, 1},
      {CKitToolBoxLayout::kIcons, 28, 1},
      {CKitToolBoxLayout::kIcons, 56, 2},
      {CKitToolBoxLayout::kIcons, 57, 3},
      {CKitToolBoxLayout::kIcons, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nMode) + ": " + std::to_string(c.nPixels));
    EXPECT_EQ(CKitToolBoxLayout(c.nMode, CSize(16, 16), 18).RowsForPixels(c.nPixels), c.nRows);
  }
}

}  // namespace kittoolboxlayout_test
