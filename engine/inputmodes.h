// The process-wide modes of the document window's mouse input: the mouse mode, the
// multi-selection mode of clicks, continuous drawing and Ctrl-click object picking.
#pragma once

#include "platform/core/types.h"

// Mouse modes: 0 normal, 1 rubber-band selection, 100 screenshot rectangle.
enum : int { MOUSE_MODE_NORMAL = 0, MOUSE_MODE_RUBBER_BAND = 1, MOUSE_MODE_SCREENSHOT = 100 };
extern int g_nMouseMode;
// Multi-selection mode of clicks: MULTI_SELECT_NONE, _ADD or _REMOVE (model/areaedit.h).
extern int g_nMultiSelectMode;

// Placing a new object immediately starts another of the same kind (command 31003); off at
// start.
extern BOOL g_bContinuousDraw;
// Ctrl-click picks objects even while the text is being edited (command 51169); off at start.
extern BOOL g_bCtrlObjectPick;
