// CKitToolBarDropPlace: where a button dropped on a toolbar goes among the bar's buttons, worked
// out from the buttons' rectangles alone. In a horizontal bar the point's row is found from the
// row height and the gap between the first two rows, and the drop goes before the first button
// of that row whose left half (or the space left of it) holds the point, or after the row's
// last button; in a vertical bar before or after the first button not above the point. The
// chevron stays last. The marker is 6 pixels across, centred on the edge it marks and kept
// inside the client rectangle.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitToolBarDropPlace {
 public:
  // A button of the bar as it is placed.
  struct tagButton {
    CRect rect;
    BOOL bHidden;
  };

  // The bar: its buttons in order (with the chevron last when bChevron), its client rectangle,
  // whether it lies horizontally, and the height of its rows.
  CKitToolBarDropPlace(std::vector<tagButton> buttons, BOOL bChevron, const CRect& rectClient, BOOL bHorz,
                       int nRowHeight);

  // The index a button dropped at the point goes in at, with the marker's rectangle; -1 (and an
  // empty marker) when the point lies in no row of the bar.
  int Find(CPoint point, CRect& rectDrag) const;

 private:
  std::vector<tagButton> m_Buttons;
  BOOL m_bChevron;
  CRect m_rectClient;
  BOOL m_bHorz;
  int m_nRowHeight;
};
