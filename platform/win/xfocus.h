// The keyboard focus between programs on an X desktop. Without a desktop window manager nothing
// gives the keyboard back to another program's window when the window that had it goes: a
// program whose last window closes hands it back itself to the window it came from, as the
// original platform activates the next window when the active one goes.
#pragma once

#include <SDL.h>

namespace win {

// The X window that has the keyboard focus now, asked through the connection of the SDL window
// (X11 only); 0 when no window has it, the focus follows the pointer, or the window is the SDL
// window itself.
unsigned long XKeyboardFocusOutside(SDL_Window* window);
// Gives the keyboard focus to the X window through the connection of the SDL window, when that
// window is still on the screen; false when it is not (it closed, or was unmapped).
bool XGiveKeyboardFocus(SDL_Window* window, unsigned long xwindow);

}  // namespace win
