// Rectangles, points and lengths read from a stored layout (the docking layout and its
// floating and auto-hide records, toolbars, tabs, the main window's placement), which the user
// can damage or edit by hand. Each value is brought into the range of the screen as it is read:
// a coordinate lies on the virtual screen or within one screen's extent beside it (a place in a
// frame's client area, a window partly off the screen), a length is no longer than three screens.
// Whatever a record holds, the sums the layout code takes of such values stay far inside an int.
#pragma once

#include "platform/core/types.h"

int ClampStoredX(long long x);
int ClampStoredY(long long y);
// Each edge brought into the range, the edges' order kept (an empty or inverted rectangle, which
// some records use to say "no place", stays so).
RECT ClampStoredRect(const RECT& rect);
POINT ClampStoredPoint(const POINT& point);
// A width, height or thickness: 0 up to three times the larger side of the virtual screen.
int ClampStoredLength(long long length);
