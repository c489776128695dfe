// The ribbon status bar: a class record only, built by nothing in the library.
#pragma once

#include "uilib/ribbon/kitribbonbar.h"

class CKitRibbonStatusBar : public CKitRibbonBar {
  DECLARE_DYNAMIC(CKitRibbonStatusBar)
};
