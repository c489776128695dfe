/*
 * Registers the class's run-time type information under the ribbon bar's.
 */
#include "uilib/ribbon/kitribbonstatusbar.h"

IMPLEMENT_DYNAMIC(CKitRibbonStatusBar, CKitRibbonBar)
