#include "tests/support/platform/win/xkeyevent_push.h"

#include <SDL.h>
#include <SDL_syswm.h>

SDL_Event MakeXKeyEvent(bool press) {
  // SDL hands the message over by pointer: it must outlive its time in the queue.
  static SDL_SysWMmsg msgs[64];
  static int next = 0;
  SDL_SysWMmsg* msg = &msgs[next++ % 64];
  *msg = SDL_SysWMmsg{};
  SDL_VERSION(&msg->version);
  msg->subsystem = SDL_SYSWM_X11;
  msg->msg.x11.event.type = press ? KeyPress : KeyRelease;
  SDL_Event e{};
  e.type = SDL_SYSWMEVENT;
  e.syswm.msg = msg;
  return e;
}

void PushXKeyEvent(bool press) {
  SDL_Event e = MakeXKeyEvent(press);
  SDL_PushEvent(&e);
}
