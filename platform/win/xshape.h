// The shape of a top-level window on an X desktop: the part of its rectangle that shows and
// takes the mouse, as the X shape extension sets it. A window region and a layered window's
// colour key give a window its shape on the desktop as they do on the virtual screen.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/core/types.h"

namespace win {

// Has SDL make its desktop windows with the screen's default visual (X11 only; call before the
// first window). SDL otherwise prefers a DirectColor visual where the server offers one, for gamma
// ramps nothing here uses, and that visual needs a colour map of the window's own, which a shaped
// window does without (see SetXWindowShape).
void UseDefaultXVisual();

// Sets the shape of the SDL window (X11 only) to the rectangles, in window coordinates; null
// gives the window back its whole rectangle. False when the desktop has no shapes.
bool SetXWindowShape(SDL_Window* window, const std::vector<RECT>* rects);

// The rectangles of the pixels of a 32-bit image (0x00RRGGBB words, rows `stride` bytes apart)
// that are not the key colour, row by row; rows of equal runs are merged.
std::vector<RECT> OpaqueRuns(const unsigned char* data, int width, int height, int stride, COLORREF key);

// The rectangles shared by both lists.
std::vector<RECT> IntersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b);

}  // namespace win
