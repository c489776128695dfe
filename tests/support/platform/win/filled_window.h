// What the desktop tests show and look at: windows filled with one colour, and the colour the
// X server shows at a point of the screen.
#pragma once

#include "platform/win/winuser.h"

// Xlib's display, declared as Xlib declares it: its header's short macro names stay out of here.
typedef struct _XDisplay Display;

namespace testsupport {

// The window class of the filled windows, registered by the first MakeFilledWindow.
inline constexpr const char* kFilledWindowClass = "TestFilledWindow";
// The colour a colour-keyed filled window paints where it is to be seen through.
inline constexpr COLORREF kFilledWindowKey = RGB(255, 0, 255);

// A window of the styles, owner and screen rectangle, filled with the colour. A colour-keyed one
// (WS_EX_LAYERED) paints the key colour with a cross of the colour over it: the middle third of
// its width from top to bottom and of its height from side to side.
HWND MakeFilledWindow(DWORD exStyle, DWORD style, const RECT& r, COLORREF colour, HWND owner);

// How many times a window of the filled windows' class became active since the process began.
int FilledWindowActivations();

// The colour the X server shows at a point of the screen; CLR_INVALID when it cannot be read.
COLORREF ScreenPixel(Display* display, int x, int y);

}  // namespace testsupport
