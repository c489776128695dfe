// The desktop's key events as SDL queues them.
#include <gtest/gtest.h>

#include "platform/win/xkeyevent.h"

// Xlib's headers last: their short macro names must not reach the others.
#include <SDL_syswm.h>


namespace xkeyevent_test {

// The event only borrows msg and carries its address, so the caller must keep msg alive for as
// long as the event is used. The tests therefore declare both in the same scope.
SDL_Event DesktopEventOf(SDL_SysWMmsg* msg, int type) {
  *msg = SDL_SysWMmsg{};
  SDL_VERSION(&msg->version);
  msg->subsystem = SDL_SYSWM_X11;
  msg->msg.x11.event.type = type;
  SDL_Event e{};
  e.type = SDL_SYSWMEVENT;
  e.syswm.msg = msg;
  return e;
}

TEST(XKeyEvent, OnlyTheDesktopsKeyPressesAndReleasesAreKeyEvents) {
  const struct {
    int type;
    bool key;
  } cases[] = {{KeyPress, true}, {KeyRelease, true}, {FocusIn, false}, {KeymapNotify, false}, {Expose, false}};
  for (const auto& c : cases) {
    SDL_SysWMmsg msg;
    EXPECT_EQ(win::IsXKeyEvent(DesktopEventOf(&msg, c.type)), c.key) << c.type;
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(win::IsXKeyEvent(key)) << "SDL's own key event";
  SDL_Event empty{};
  empty.type = SDL_SYSWMEVENT;
  EXPECT_FALSE(win::IsXKeyEvent(empty)) << "a desktop event without its message";
}

TEST(XKeyEvent, TheDesktopsButtonEventsGiveTheServersStamp) {
  const struct {
    int type;
    bool button;
  } cases[] = {{ButtonPress, true}, {ButtonRelease, true}, {MotionNotify, false}, {KeyPress, false}};
  for (const auto& c : cases) {
    SDL_SysWMmsg msg;
    const SDL_Event e = DesktopEventOf(&msg, c.type);
    // The stamp can be written after the event is built because e.syswm.msg points at this same
    // msg. It goes in for the other types too, so a function that ignored the type would return
    // it.
    msg.msg.x11.event.xbutton.time = 123456;
    unsigned long time = 0;
    EXPECT_EQ(win::XButtonEventTime(e, &time), c.button) << c.type;
    // A refused event must leave the output as it was: MotionNotify carries 123456 here, yet time
    // keeps its initial 0.
    EXPECT_EQ(time, c.button ? 123456ul : 0ul) << c.type;
  }
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  unsigned long time = 0;
  EXPECT_FALSE(win::XButtonEventTime(button, &time)) << "SDL's own button event";
}

}  // namespace xkeyevent_test
