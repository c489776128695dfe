/*
 * Defines the shared hook table, whose entries start out null.
 */
#include "uilib/frames/kitframeribbonhooks.h"

KitFrameRibbonHooks g_KitFrameRibbonHooks;
