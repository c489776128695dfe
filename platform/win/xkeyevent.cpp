/*
 * Picks X11 key and button events out of SDL's system window messages and copies out their raw
 * fields. The SDL event type, message pointer and subsystem are checked before the X11 data is
 * read, and a build without SDL's X11 driver answers false throughout.
 */
#include "platform/win/xkeyevent.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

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

// On false `*serverTime` is left unwritten. Wheel notches pass as well, since X reports them as
// button presses.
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

bool ReadXKeyEvent(const SDL_Event& e, XKeyFields* fields) {
  if (!IsXKeyEvent(e)) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  // A copy, because XLookupString takes a non-const pointer and the SDL event is const.
  XKeyEvent key = e.syswm.msg->msg.x11.event.xkey;
  char text[32];
  KeySym keysym = NoSymbol;
  // The keysym follows the modifiers in `state`: Shift with the A key gives `A`, not `a`. With a
  // null display it stays NoSymbol, yet the other fields are filled and the result is true.
  if (key.display) XLookupString(&key, text, sizeof text, &keysym, nullptr);
  fields->keysym = keysym;
  fields->keycode = key.keycode;
  fields->state = key.state;
  fields->release = key.type == KeyRelease;
  fields->time = key.time;
  return true;
#else
  (void)fields;
  return false;
#endif
}

}  // namespace win
