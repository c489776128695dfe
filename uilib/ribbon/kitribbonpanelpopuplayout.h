// The two layouts a ribbon panel takes in a popup: a vertical menu list (one element a row,
// scrolled by whole rows) and a gallery popup (menu rows above and below a grid of gallery
// cells and group captions, scrolled by pixels beside a vertical scroll bar), with the
// gallery popup's drawing and minimum size. Both set the panel's margins to 0 for good.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"

class CDC;
class CKitRibbonPanel;

class CKitRibbonPanelPopupLayout {
 public:
  explicit CKitRibbonPanelPopupLayout(CKitRibbonPanel& panel) : m_panel(panel) {}

  // An empty rect asks for the natural size: the rows keep their widths, then all take the
  // widest; otherwise every row takes the rect's width. Rows before the scroll offset get
  // (-1, -1, -1, -1).
  void Menu(CDC* pDC, const CRect& rect);
  // A rect whose bottom is below 1 has an unbounded height; a rect of four zeros changes nothing.
  void Palette(CDC* pDC, const CRect& rect);
  // Moves the gallery's cells and captions (not the menu rows) by the change of the offset.
  void Scroll(int nScrollOffset);
  // The gallery popup's smallest size; (-1, -1) for a panel that frames no gallery.
  CSize MinimumSize();
  void Draw(CDC* pDC);

 private:
  CKitRibbonPanel& m_panel;
};
