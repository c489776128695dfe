// The window that answers for a window held by modal windows: modal dialogs and message boxes
// are given to it, and a click on a held window brings it forward.
#pragma once

#include "platform/win/winuser.h"

// The window a modal window opened for hWnd (null: none) belongs to: hWnd's top-level window,
// or, while a modal window of that one holds it disabled, the enabled window at the end of
// that chain of modal windows (the one the user answers).
HWND AfxGetModalOwner(HWND hWnd);
