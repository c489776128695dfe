// Pushes onto SDL's queue the X desktop's own key press or release, as SDL queues it before
// the key event it makes of it: the SDL tests push each of their key events after one.
#pragma once

void PushXKeyEvent(bool press);
