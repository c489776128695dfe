// The ribbon's gallery: a set of item cells in rows and columns, shown on the ribbon or dropped
// down in a gallery popup. What is here is what the gallery popup's layout reads: the item
// pictures (whose size is the item size), whether the drop-down can be resized, the extra
// space before a group whose caption is empty, and whether the gallery is an undo list.
#pragma once

#include "uilib/base/kittoolbarimages.h"
#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonPaletteButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonPaletteButton)

 public:
  CKitRibbonPaletteButton() = default;

  // The item size: the pictures' size, grown by half the image scale's excess when scaling is on.
  virtual CSize GetIconSize() const;
  virtual int GetGroupOffset() const { return 0; }
  virtual BOOL IsUndoList() const { return FALSE; }

  CKitToolBarImages m_Images;
  BOOL m_bMenuResizable = FALSE;
};
