// When a desktop event happened, on the program's clock. SDL stamps an event with the moment it
// read it from the desktop; a busy program reads a click long after it happened, and the second
// click of a double click read a second after the first would be two single clicks. The X
// server stamps each event with its own clock (milliseconds since it started): the spacing of
// its stamps is the spacing of the user's presses. The clock finds how far the server's clock
// stands from the program's by the event read soonest after it happened (the smallest
// difference seen) and gives every stamped event the program's time it happened at.
#pragma once

#include "platform/core/types.h"

namespace win {

class SdlEventClock {
 public:
  // The program's time (milliseconds of the backend's clock) of an event the desktop stamped
  // `serverTime` and the program read at `readAt`. Never later than `readAt`, and never earlier
  // than the event before it (their order is the order they happened in); both clocks wrap
  // around after 2^32 milliseconds.
  DWORD TimeOf(DWORD serverTime, DWORD readAt);

 private:
  bool synced_ = false;
  DWORD offset_ = 0;  // readAt - serverTime of the event read soonest
  DWORD last_ = 0;
};

}  // namespace win
