// Pushes onto SDL's queue the X desktop's own key press or release, as SDL queues it before
// the key event it makes of it: the SDL tests push each of their key events after one.
#pragma once

#include <SDL.h>

void PushXKeyEvent(bool press);
// The same event, not queued: for tests that hand events to the backend's parts themselves.
SDL_Event MakeXKeyEvent(bool press);
