// CKitToolBarSizer: a toolbar's measuring and sizing. It measures the bar's buttons with the
// bar's font into the bar's layout (CKitToolBarLayout), which wraps and places them, and sizes
// the bar and its frame to the result: the wraps for a width or a length, the size the bar
// asks of its dock bar or frame, the buttons' rectangles with what does not fit moved into the
// chevron, and the tall row of text labels below the images. The bar's own layout operations
// (CKitToolBar::CalcSize, CalcLayout, AdjustLocations, ...) hand their work to it; what it asks
// back of the bar (the cell size, the tall row's height, the tooltips, a subclass's own sizes)
// it asks through the bar's operations, so that a bar's overrides take part.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "uilib/toolbars/toolbar/kittoolbarlayout.h"

class CDC;
class CClientDC;
class CFont;
class CKitToolBar;
class CKitToolbarButton;

class CKitToolBarSizer {
 public:
  explicit CKitToolBarSizer(CKitToolBar& bar) : m_bar(bar) {}
  CKitToolBarSizer(const CKitToolBarSizer&) = delete;
  CKitToolBarSizer& operator=(const CKitToolBarSizer&) = delete;

  // A device context for measuring with the bar's font: the bar's own client DC when it has a
  // window, else a screen DC. ReleaseMeasureDC puts the font back and frees the DC.
  CDC* PrepareMeasureDC(CClientDC*& pOwned, CFont*& pOldFont);
  static void ReleaseMeasureDC(CClientDC* pOwned, CDC* pDC, CFont* pOldFont);

  // The height of the tallest button with its text label below the image (0 without labels
  // or in a vertical bar); sets the bar's tall-row flag when that is taller than a button.
  int CalcMaxButtonHeight();
  // Wraps the buttons to the width (a docked bar starts no row at or below nHeight); the
  // number of rows. A null DC measures with one of the bar's; negative cells are the bar's.
  int Wrap(int nWidth, int nHeight, CDC* pDC, int nColumnWidth, int nRowHeight);
  // Wraps to a length (a width, or a height when bLengthIsHeight).
  void SizeToLength(int nLength, BOOL bLengthIsHeight);
  // The size the buttons take as they wrap, docked vertically or not.
  CSize CalcSize(BOOL bVertDock);
  // The bar's size for a layout mode (LM_*) and length, less its inside borders.
  CSize CalcLayout(DWORD dwMode, int nLength);
  // The bar's size wrapped to a length; an undocked bar keeps it as its most recent width.
  void CalcSizeForLength(CSize& size, int nLength, BOOL bLengthIsHeight);
  // Places the buttons in the client rectangle, the ones that do not fit into the chevron.
  void PlaceButtons();
  // Labels below the images in a horizontal bar, then the window fitted and the buttons placed.
  void AdjustLayout();
  // The bar's window takes its size, and its dock row, mini frame or frame follow.
  void FitToParent();

 private:
  // Fills the layout with the buttons measured at the cell size (horizontally, vertically or
  // both), the chevron apart; returns the buttons in the layout's order.
  std::vector<CKitToolbarButton*> MeasureLayout(CDC* pDC, const CSize& sizeDefault, BOOL bHorzSizes, BOOL bVertSizes);
  // The layout's wrap points back into the buttons.
  void ApplyLayoutWraps(const std::vector<CKitToolbarButton*>& buttons);

  CKitToolBar& m_bar;
  // Where the buttons go, worked out from their sizes.
  CKitToolBarLayout m_Layout;
};
