#include "platform/win/sdl_eventclock.h"

namespace win {

DWORD SdlEventClock::TimeOf(DWORD serverTime, DWORD readAt) {
  const DWORD offset = readAt - serverTime;
  // Read sooner after it happened than any event before: the clocks stand closer than thought.
  if (!synced_ || (int)(offset - offset_) < 0) offset_ = offset;
  DWORD time = serverTime + offset_;
  if (synced_ && (int)(time - last_) < 0) time = last_;
  synced_ = true;
  last_ = time;
  return time;
}

}  // namespace win
