// Whether an event SDL queued is the X desktop's own key press or release: SDL queues the
// desktop's event just before the key event it makes of it, while the key events it makes up
// itself (bringing its key state up to date when a window gains the keyboard) come alone. And
// when the desktop's button press or release happened, by the X server's clock.
#pragma once

#include <SDL.h>

namespace win {

// True for a desktop event (SDL_SYSWMEVENT) that is an X key press or release.
bool IsXKeyEvent(const SDL_Event& e);
// Only a press: SDL hands it to the input method first, and one the input method takes makes
// no key event at all.
bool IsXKeyPress(const SDL_Event& e);

// For a desktop event that is an X button press or release (SDL queues it just before the button
// event it makes of it): true, and the X server's stamp of it in `serverTime`.
bool XButtonEventTime(const SDL_Event& e, unsigned long* serverTime);

}  // namespace win
