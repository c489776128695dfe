#include "platform/win/xkeyevent.h"

#include <SDL_syswm.h>

namespace win {

bool IsXKeyEvent(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const int type = e.syswm.msg->msg.x11.event.type;
  return type == KeyPress || type == KeyRelease;
#else
  return false;
#endif
}

bool IsXKeyPress(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  return e.syswm.msg->msg.x11.event.type == KeyPress;
#else
  return false;
#endif
}

bool XButtonEventTime(const SDL_Event& e, unsigned long* serverTime) {
  if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type != ButtonPress && x.type != ButtonRelease) return false;
  *serverTime = x.xbutton.time;
  return true;
#else
  (void)serverTime;
  return false;
#endif
}

}  // namespace win
