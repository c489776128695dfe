// One cell of a gallery: an item (index 0 and up) or a navigation cell (-1 scroll up, -2 scroll
// down, -3 drop-down). The gallery popup's layout marks the cells on the edges of the grid.
#pragma once

#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonPaletteButton;

class CKitRibbonPaletteIcon : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonPaletteIcon)

 public:
  // The cell takes the gallery's category.
  explicit CKitRibbonPaletteIcon(CKitRibbonPaletteButton* pOwner = nullptr, int nIndex = 0);

  int m_nIndex = 0;
  CKitRibbonPaletteButton* m_pOwner = nullptr;
  BOOL m_bIsFirstInRow = FALSE;
  BOOL m_bIsLastInRow = FALSE;
  BOOL m_bIsFirstRow = FALSE;
  BOOL m_bIsLastRow = FALSE;
};
