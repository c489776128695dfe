// CImageEditorPaletteBar: the tool bar of the button image editor (pencil, fill, pick colour,
// line, rectangle, ellipse; copy, paste, clear). A locked bar inside the dialog whose rows are
// exactly one button high; it keeps the place and size the dialog gave it.
#pragma once

#include "uilib/toolbars/toolbar/kittoolbar.h"

class CImageEditorPaletteBar : public CKitToolBar {
 public:
  CImageEditorPaletteBar() = default;
  int GetRowHeight() const override { return GetButtonSize().cy; }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
    if (GetSafeHwnd() == nullptr) return CKitToolBar::CalcFixedLayout(bStretch, bHorz);
    CRect rect;
    GetWindowRect(rect);
    return rect.Size();
  }
};
