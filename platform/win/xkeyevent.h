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

// What an input method is told of a desktop key event: the key's symbol with the modifiers
// applied (a shifted letter is the capital), the desktop's key code, the modifier state before
// the event, press or release, and the X server's time.
struct XKeyFields {
  unsigned long keysym = 0;
  unsigned keycode = 0;
  unsigned state = 0;
  bool release = false;
  unsigned long time = 0;
};
// For a desktop event that is an X key press or release: true, and its fields.
bool ReadXKeyEvent(const SDL_Event& e, XKeyFields* fields);

}  // namespace win
