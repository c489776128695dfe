// Whether an event SDL queued is the X desktop's own key press or release: SDL queues the
// desktop's event just before the key event it makes of it, while the key events it makes up
// itself (bringing its key state up to date when a window gains the keyboard) come alone.
#pragma once

#include <SDL.h>

namespace win {

// True for a desktop event (SDL_SYSWMEVENT) that is an X key press or release.
bool IsXKeyEvent(const SDL_Event& e);

}  // namespace win
