// The demo's wall clock: "now" fixed at a chosen local date and time in the scenes' time zone
// (China Standard Time), moving on with the headless virtual clock, so that
// COleDateTime::GetCurrentTime, the local time and GetTickCount agree from run to run.
#pragma once

#include <cstdlib>
#include <ctime>

#include "platform/core/time.h"
#include "platform/win/headless.h"

namespace demo_clock {
// Local time of the start, as 100-nanosecond units since 1601 (UTC).
inline ULONGLONG& StartFileTime() {
  static ULONGLONG start = 0;
  return start;
}
// The virtual clock's milliseconds when the start was set.
inline ULONGLONG& StartTick() {
  static ULONGLONG tick = 0;
  return tick;
}
inline ULONGLONG Clock() { return StartFileTime() + (HeadlessNow() - StartTick()) * 10000ull; }
// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
inline long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = (unsigned)(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + (long long)doe - 719468;
}
}  // namespace demo_clock

// Fixes "now" at the local date and time given (China Standard Time, UTC+8); null-like year 0
// restores the system clock.
inline void DemoSetClock(int year, int month, int day, int hour = 9, int minute = 0) {
  if (year == 0) {
    AfxSetClockForTesting(nullptr);
    return;
  }
  ::setenv("TZ", "CST-8", 1);
  ::tzset();
  const long long seconds =
      demo_clock::DaysFromCivil(year, month, day) * 86400ll + hour * 3600ll + minute * 60ll - 8 * 3600ll;
  demo_clock::StartFileTime() = AFX_FILETIME_UNIX_EPOCH + (ULONGLONG)seconds * AFX_FILETIME_PER_SECOND;
  demo_clock::StartTick() = HeadlessNow();
  AfxSetClockForTesting(&demo_clock::Clock);
}
