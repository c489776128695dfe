// CImageEditorPaletteBar: the tool bar of the button image editor (pencil, fill, pick colour,
// line, rectangle, ellipse; copy, paste, clear). A locked bar inside the dialog whose rows are
// exactly one button high.
#pragma once

#include "uilib/toolbars/toolbar/kittoolbar.h"

class CImageEditorPaletteBar : public CKitToolBar {
 public:
  CImageEditorPaletteBar() = default;
  int GetRowHeight() const override { return GetButtonSize().cy; }
};
