// The standard and format toolbars of the main frame. Both are loaded from their toolbar
// resources like the other toolbars; their reset, which runs whenever their buttons are set
// from the resource, puts their special buttons in place of the placeholders: the zoom box on
// the standard toolbar; the paragraph-style, font and size boxes and the text colour button on
// the format toolbar.
#pragma once

#include "uilib/toolbars/toolbar/kittoolbar.h"

class CStandardBar : public CKitToolBar {
  DECLARE_SERIAL(CStandardBar)
 public:
  void OnReset() override;
};

class CFormatBar : public CKitToolBar {
  DECLARE_SERIAL(CFormatBar)
 public:
  void OnReset() override;
};

// Commands of the special buttons.
enum : UINT {
  ID_TEXT_COLOR_BUTTON = 20132,
};
