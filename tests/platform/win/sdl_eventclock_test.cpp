// When desktop events happened, on the program's clock, from the X server's stamps.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/sdl_eventclock.h"

namespace sdl_eventclock_test {

struct Event {
  DWORD serverTime, readAt, time;
};
struct Case {
  const char* what;
  std::vector<Event> events;
};

TEST(SdlEventClock, EventsKeepTheSpacingTheDesktopStampedThemWith) {
  const Case cases[] = {
      {"a double click whose second click a busy program reads 900 ms after the first",
       {{1000, 5000, 5000}, {1010, 5010, 5010}, {1080, 5900, 5080}, {1090, 5901, 5090}}},
      {"an event read sooner after it happened than the first sets the clocks closer",
       {{1000, 5300, 5300}, {1100, 5310, 5310}, {1200, 5900, 5410}}},
      {"the server's clock wrapping around", {{0xFFFFFFF0u, 5000, 5000}, {0x40, 5600, 5080}}},
      {"the program's clock wrapping around", {{1000, 0xFFFFFFF0u, 0xFFFFFFF0u}, {1080, 0x200, 0x40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win::SdlEventClock clock;
    int i = 0;
    for (const Event& e : c.events) {
      SCOPED_TRACE(i++);
      EXPECT_EQ(clock.TimeOf(e.serverTime, e.readAt), e.time);
    }
  }
}

// The same time twice, or an earlier one, never comes after a later: a double click's second
// press is not taken for one before the first.
TEST(SdlEventClock, NoEventComesBeforeTheOneBeforeIt) {
  win::SdlEventClock clock;
  EXPECT_EQ(clock.TimeOf(1000, 5500), 5500u);
  // Stamped earlier than the first (another desktop's clock, a server restarted): not earlier.
  EXPECT_EQ(clock.TimeOf(900, 5600), 5500u);
  EXPECT_EQ(clock.TimeOf(1100, 5600), 5600u);
}

}  // namespace sdl_eventclock_test
