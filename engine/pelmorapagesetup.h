// The page set-up of a document engine.
#pragma once

#include "model/pagearea.h"
#include "platform/core/types.h"

// Paper codes of the page setup (the printer interface's paper numbers).
enum : BYTE {
  PAPER_USER_SIZE = 0,
  PAPER_A4 = 9,
  PAPER_SLIDE = 255,
};

// A page setup: page size and margins in 0.01 mm, the mirror-margins and landscape bytes
// and the paper code. A new record holds the engine's defaults.
struct tagPageSetup {
  LONG nPageWidth = PAGE_DEFAULT_WIDTH;
  LONG nPageHeight = PAGE_DEFAULT_HEIGHT;
  LONG nLeftMargin = PAGE_DEFAULT_SIDE_MARGIN;
  LONG nRightMargin = PAGE_DEFAULT_SIDE_MARGIN;
  LONG nTopMargin = PAGE_DEFAULT_TOP_MARGIN;
  LONG nBottomMargin = PAGE_DEFAULT_BOTTOM_MARGIN;
  BYTE bMirrorMargins = 0;
  BYTE bLandscape = 0;
  BYTE nPaperCode = PAPER_A4;
};
