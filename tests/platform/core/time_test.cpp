/*
 * Exercises clock access, the conversions between SYSTEMTIME, FILETIME, CTime and COleDateTime,
 * and the formatting, parsing and archiving of dates. Results depend on two process-wide settings,
 * the time zone and the clock, so the fixture sets both before a test body runs and puts them back
 * afterwards. Tests that need another zone open their own TzScope, and the locale test switches
 * the run-time locale and restores it by hand. Expected values are fixed moments, above all
 * 2024-03-05 14:07:09 in China time, reached by different routes that must agree.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/locale.h"
#include "platform/core/oledate.h"
#include "platform/core/time.h"

namespace time_test {

namespace {

// Runs a test in a known time zone and puts the process's zone back afterwards.
class TzScope {
 public:
  // Whether TZ was set is kept apart from its value, because an unset TZ and an empty one are
  // different states to return to.
  explicit TzScope(const char* tz) {
    const char* old = std::getenv("TZ");
    m_had = old != nullptr;
    if (old) m_old = old;
    setenv("TZ", tz, 1);
    // The C library keeps the zone it last read, so tzset must follow each change of the variable.
    tzset();
  }
  // Scopes must end in the reverse order of their creation, since each puts back the value it
  // found.
  ~TzScope() {
    if (m_had) setenv("TZ", m_old.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool m_had;
  std::string m_old;
};

// Does no range check, so tests can build impossible dates with it. The weekday stays 0, and the
// conversions have to work it out themselves.
SYSTEMTIME MakeSt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME st = {};
  st.wYear = (WORD)y;
  st.wMonth = (WORD)mo;
  st.wDay = (WORD)d;
  st.wHour = (WORD)h;
  st.wMinute = (WORD)mi;
  st.wSecond = (WORD)s;
  st.wMilliseconds = (WORD)ms;
  return st;
}

// China time (UTC+8, no daylight saving) and a frozen clock at 2024-03-05 06:07:09.250 UTC,
// which is 14:07:09 local, a Tuesday.
class ChinaClockTest : public ::testing::Test {
 protected:
  // In a TZ text the offset counts westwards, so "CST-8" lies eight hours east of UTC. The zone is
  // set before the clock, which is given in UTC.
  ChinaClockTest() : m_tz("CST-8") {
    SYSTEMTIME utc = MakeSt(2024, 3, 5, 6, 7, 9, 250);
    AfxSetFixedTimeForTesting(&utc);
  }
  // The real clock returns first; the zone follows when m_tz is destroyed after this body.
  ~ChinaClockTest() override { AfxSetFixedTimeForTesting(nullptr); }
  TzScope m_tz;
};

const time_t kFixedUnix = 1709618829;  // 2024-03-05 06:07:09 UTC
// The whole part counts days from 1899-12-30 and the fraction is the part of the day: 14*3600 +
// 7*60 + 9 = 50829 seconds of 86400.
const double kFixedOle = 45356.0 + 50829.0 / 86400.0;  // 2024-03-05 14:07:09

// The high half is widened before the shift, since shifting a 32-bit value by 32 bits is
// undefined.
ULONGLONG Ticks(const FILETIME& ft) { return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime; }

}  // namespace

// ---- Clock and system time calls ------------------------------------------------------------

TEST_F(ChinaClockTest, EveryNowReadsTheInjectedClock) {
  SYSTEMTIME st;
  GetSystemTime(&st);
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wHour, 6);
  EXPECT_EQ(st.wMilliseconds, 250);
  // Weekdays in a SYSTEMTIME count from Sunday = 0, so Tuesday is 2.
  EXPECT_EQ(st.wDayOfWeek, 2);
  GetLocalTime(&st);
  EXPECT_EQ(st.wHour, 14);
  EXPECT_EQ(st.wMinute, 7);
  EXPECT_EQ(st.wSecond, 9);
  EXPECT_EQ(st.wMilliseconds, 250);

  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  // A FILETIME counts steps of 100 ns, so the 250 ms of the frozen clock add 2500000.
  EXPECT_EQ(Ticks(ft), AFX_FILETIME_UNIX_EPOCH + (ULONGLONG)kFixedUnix * AFX_FILETIME_PER_SECOND + 2500000);
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), kFixedUnix);
  COleDateTime now = COleDateTime::GetCurrentTime();
  EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
  // The quarter second is dropped from the OLE value: it would be about 2.9e-6 of a day, far more
  // than the tolerance allows.
  EXPECT_NEAR(now.m_dt, kFixedOle, 1e-9);
}

TEST(ClockTest, ClockFunctionIsUsedAndCanBeRemoved) {
  // The lambda captures nothing, so it can be passed as a plain function pointer. It reports 42
  // seconds after the Unix epoch.
  AfxSetClockForTesting([]() -> ULONGLONG { return AFX_FILETIME_UNIX_EPOCH + 42 * AFX_FILETIME_PER_SECOND; });
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 42);
  AfxSetClockForTesting(nullptr);
  // A moment after September 2020 can't come from the removed function, which would give 42.
  EXPECT_GT(CTime::GetCurrentTime().GetTime(), 1600000000);  // the real clock again
}

// The good rows include both ends of the range, 1601-01-01 and the last day of 30827. The bad rows
// include the day before the first of these.
TEST(SystemTimeTest, FileTimeRoundTripsAndRejectsImpossibleFields) {
  struct {
    SYSTEMTIME st;
    WORD dayOfWeek;
  } good[] = {
      {MakeSt(1601, 1, 1), 1},        {MakeSt(2000, 2, 29, 23, 59, 59, 999), 2}, {MakeSt(1970, 1, 1), 4},
      {MakeSt(2024, 3, 5, 14, 7, 9), 2}, {MakeSt(30827, 12, 31, 23, 59, 59, 999), 5},
  };
  for (auto& c : good) {
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft)) << c.st.wYear;
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    // The conversion back fills in the weekday, which MakeSt left at 0, so the expected record
    // needs it before the bytes are compared.
    c.st.wDayOfWeek = c.dayOfWeek;
    // SYSTEMTIME is eight WORDs without padding, so comparing its bytes compares exactly its
    // fields.
    EXPECT_EQ(std::memcmp(&back, &c.st, sizeof back), 0) << c.st.wYear << "-" << c.st.wMonth;
  }
  FILETIME ft;
  SYSTEMTIME epoch = MakeSt(1970, 1, 1);
  ASSERT_TRUE(SystemTimeToFileTime(&epoch, &ft));
  EXPECT_EQ(Ticks(ft), AFX_FILETIME_UNIX_EPOCH);

  SYSTEMTIME bad[] = {MakeSt(2023, 2, 29), MakeSt(2024, 13, 1), MakeSt(2024, 4, 31), MakeSt(2024, 1, 1, 24),
                      MakeSt(1600, 12, 31), MakeSt(2024, 1, 0), MakeSt(2024, 1, 1, 0, 60)};
  for (const SYSTEMTIME& st : bad) {
    // Reset for each row, so the error code must come from this very call.
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  }
  // All bits set lies beyond the largest time that can be turned into fields, so the call has to
  // refuse it.
  FILETIME huge = {0xFFFFFFFFu, 0xFFFFFFFFu};
  SYSTEMTIME st;
  EXPECT_FALSE(FileTimeToSystemTime(&huge, &st));
}

TEST(SystemTimeTest, LocalFileTimeFollowsDaylightSavingOfThatMoment) {
  // Five hours west of UTC in winter and four in summer, changing on the second Sunday in March
  // and the first Sunday in November.
  TzScope tz("EST5EDT,M3.2.0,M11.1.0");
  struct {
    SYSTEMTIME utc;
    int localHour;
  } cases[] = {{MakeSt(2024, 7, 1, 12), 8}, {MakeSt(2024, 1, 15, 12), 7}};
  // The offset has to be that of the converted date, not of today: 12:00 UTC is 8:00 in July and
  // 7:00 in January. Converting back must undo the same offset.
  for (auto& c : cases) {
    FILETIME ft, lft, back;
    ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &ft));
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &lft));
    SYSTEMTIME local;
    ASSERT_TRUE(FileTimeToSystemTime(&lft, &local));
    EXPECT_EQ(local.wHour, c.localHour);
    ASSERT_TRUE(LocalFileTimeToFileTime(&lft, &back));
    EXPECT_EQ(CompareFileTime(&back, &ft), 0);
  }
  // The fields are local time. 8:00 in summer is 12:00 UTC, so ignoring daylight saving would give
  // a value one hour too large.
  CTime summer(2024, 7, 1, 8, 0, 0);
  EXPECT_EQ(summer.GetTime(), (time_t)1719835200);  // 12:00 UTC
  EXPECT_EQ(summer.FormatGmt("%H:%M"), "12:00");
}

// ---- CTime / CTimeSpan ------------------------------------------------------------------------

TEST_F(ChinaClockTest, CTimeFromFieldsAndItsParts) {
  CTime t(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(t.GetTime(), kFixedUnix);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 5);
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetMinute(), 7);
  EXPECT_EQ(t.GetSecond(), 9);
  // CTime counts weekdays from 1, whereas the SYSTEMTIME filled at the end of this test has 2 for
  // the same Tuesday.
  EXPECT_EQ(t.GetDayOfWeek(), 3);  // Tuesday, counted from Sunday = 1

  EXPECT_EQ(CTime(MakeSt(2024, 3, 5, 14, 7, 9)), t);
  FILETIME ft;
  // A FILETIME holds UTC, so hour 6 is used here to reach the same moment as 14:07:09 local.
  SYSTEMTIME utc = MakeSt(2024, 3, 5, 6, 7, 9);
  SystemTimeToFileTime(&utc, &ft);
  EXPECT_EQ(CTime(ft), t);
  // The date packs (2024-1980)*512 + 3*32 + 5 = 22629, the time 14*2048 + 7*32 + 4 = 28900.
  // Seconds are stored halved, so the odd 9 can't be held and 8 is expected.
  EXPECT_EQ(CTime((WORD)22629, (WORD)28900), CTime(2024, 3, 5, 14, 7, 8));  // DOS date and time

  SYSTEMTIME st;
  ASSERT_TRUE(t.GetAsSystemTime(st));
  EXPECT_EQ(st.wHour, 14);
  EXPECT_EQ(st.wDayOfWeek, 2);
}

// Each row breaks one field only: month 13 and 0, year 1899, day 32, hour 24, second 60.
TEST(CTimeTest, FieldsOutOfRangeThrowInvalidArgument) {
  int bad[][6] = {{2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {1899, 1, 1, 0, 0, 0},
                  {2024, 1, 32, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 0, 60}};
  for (auto& b : bad) {
    try {
      CTime t(b[0], b[1], b[2], b[3], b[4], b[5]);
      // Reached only if the constructor did not throw; the loop then goes on to the other rows.
      ADD_FAILURE() << "no exception for " << b[0] << "-" << b[1] << "-" << b[2];
    } catch (CException* e) {
      EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
      e->Delete();
    }
  }
}

TEST_F(ChinaClockTest, CTimeArithmeticAndSpans) {
  CTime a(2024, 3, 5, 14, 7, 9);
  CTimeSpan s(3, 4, 5, 6);
  EXPECT_EQ(s.GetDays(), 3);
  // The total counts the days in, 3*24 + 4 = 76, while GetHours gives only the 4 left over after
  // whole days.
  EXPECT_EQ(s.GetTotalHours(), 76);
  EXPECT_EQ(s.GetHours(), 4);
  EXPECT_EQ(s.GetMinutes(), 5);
  EXPECT_EQ(s.GetSeconds(), 6);
  EXPECT_EQ(s.Format("%D天 %H:%M:%S %%"), "3天 04:05:06 %");
  CTime b = a + s;
  // 5 March 14:07:09 plus 3 days and 4:05:06 is 8 March 18:12:15. Taking either operand away again
  // must give back the other exactly.
  EXPECT_EQ(b.Format("%Y-%m-%d %H:%M:%S"), "2024-03-08 18:12:15");
  EXPECT_EQ(b - a, s);
  EXPECT_EQ(b - s, a);
  EXPECT_LT(a, b);
  b -= s;
  EXPECT_EQ(b, a);
}

TEST_F(ChinaClockTest, FormatCodesInTheCLocale) {
  CTime t(2024, 3, 5, 14, 7, 9);
  // A '#' drops leading zeros from numbers and selects the long form of %x and %c. 5 March is day
  // 31+29+5 = 65. It falls in week 9 counted from Sundays and week 10 from Mondays, because 2024
  // began on a Monday. An unknown code and a lone '%' at the end are copied unchanged.
  struct {
    const char* fmt;
    const char* want;
  } cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2024-03-05 14:07:09"},
      {"%#d/%#m/%y", "5/3/24"},
      {"%a %A %b %B", "Tue Tuesday Mar March"},
      {"%j %#j %w %U %W", "065 65 2 09 10"},
      {"%I %p", "02 PM"},
      {"%c", "03/05/24 14:07:09"},
      {"%x|%X", "03/05/24|14:07:09"},
      {"%#x", "Tuesday, March 5, 2024"},
      {"%#c", "Tuesday, March 5, 2024 14:07:09"},
      {"%Y年%#m月%#d日", "2024年3月5日"},
      {"100%% %q 50%", "100% %q 50%"},
      {"", ""},
  };
  for (auto& c : cases) EXPECT_EQ(t.Format(c.fmt), c.want) << c.fmt;
  EXPECT_EQ(t.FormatGmt("%H:%M"), "06:07");
}

TEST_F(ChinaClockTest, FormatNamesFollowTheRunTimeLocaleSwitch) {
  CTime t(2024, 3, 5, 14, 7, 9);
  // Calling with a null name only asks for the current locale. The answer is copied because a
  // later call may overwrite the returned text.
  std::string saved = _tsetlocale(LC_ALL, nullptr);
  ASSERT_NE(_tsetlocale(LC_ALL, "Chinese_People's Republic of China"), nullptr);
  struct {
    const char* fmt;
    const char* want;
  } cases[] = {
      {"%B %Y", "三月 2024"}, {"%b", "3月"},           {"%a|%A", "二|星期二"}, {"%p", "下午"},
      {"%x", "2024/3/5"},     {"%#x", "2024年3月5日"}, {"%X", "14:07:09"},     {"%c", "2024/3/5 14:07:09"},
  };
  for (auto& c : cases) EXPECT_EQ(t.Format(c.fmt), c.want) << c.fmt;
  // COleDateTime has to take its names from the same run-time locale as CTime.
  EXPECT_EQ(COleDateTime(2024, 1, 1, 9, 0, 0).Format("%B %p"), "一月 上午");
  // The English run-time locale names days and months from the English tables, whatever the
  // user's locale is.
  ASSERT_NE(_tsetlocale(LC_ALL, "English_United States"), nullptr);
  EXPECT_EQ(t.Format("%a|%B %Y"), "Tue|March 2024");
  EXPECT_EQ(t.Format("%x"), "3/5/2024");
  // The locale belongs to the whole process, so it is put back here; the C names returning proves
  // that it took effect.
  ASSERT_NE(_tsetlocale(LC_ALL, saved.c_str()), nullptr);
  EXPECT_EQ(t.Format("%B"), "March");
}

// ---- COleDateTime -----------------------------------------------------------------------------

TEST(OleDateTest, FieldsRoundTripThroughTheDateValue) {
  // Before the epoch the whole part is negative but the fraction still counts forward from
  // midnight: 06:00 on 29 December is -1.25 and 18:00 is -1.75. Years 100 and 9999 are the ends of
  // the valid range. 1600 was a leap year, so its 29 February must be accepted.
  struct {
    int y, mo, d, h, mi, s;
    double dt;  // NAN: value not checked
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1899, 12, 29, 6, 0, 0, -1.25},
      {1899, 12, 29, 18, 0, 0, -1.75},
      {1899, 12, 30, 12, 0, 0, 0.5},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {1970, 1, 1, 0, 0, 0, 25569.0},
      {2024, 3, 5, 14, 7, 9, kFixedOle},
      {100, 1, 1, 0, 0, 0, -657434.0},
      {100, 1, 1, 12, 0, 0, -657434.5},
      {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0},
      {1800, 2, 28, 23, 59, 59, NAN},
      {1600, 2, 29, 1, 2, 3, NAN},
  };
  for (auto& c : cases) {
    COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(t.GetStatus(), COleDateTime::valid) << c.y;
    // The NAN rows skip only the check of the number; the trip back to fields is still checked.
    if (!std::isnan(c.dt)) {
      EXPECT_NEAR(t.m_dt, c.dt, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
    }
    COleDateTime back(t.m_dt);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
    EXPECT_EQ(back.GetMinute(), c.mi);
    EXPECT_EQ(back.GetSecond(), c.s) << c.y << "-" << c.mo << "-" << c.d;
  }
  // Saturday is 7 because days count from Sunday = 1, and -1.25 is the Friday before it.
  EXPECT_EQ(COleDateTime(0.0).GetDayOfWeek(), 7);  // the epoch was a Saturday
  EXPECT_EQ(COleDateTime(-1.25).GetDayOfWeek(), 6);
  EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
  EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
}

TEST(OleDateTest, PartsRoundToTheNearestSecond) {
  // 0.4 seconds short of midnight rounds up, and the carry must reach the day: 45356 is 5 March,
  // but the parts say the 6th at 0:00.
  COleDateTime late(45356.0 + (86400.0 - 0.4) / 86400.0);  // 23:59:59.6
  EXPECT_EQ(late.GetDay(), 6);
  EXPECT_EQ(late.GetHour(), 0);
  // Here the carry crosses from day -1 to day 0, where the sign of the encoding changes, so the
  // result is 30 December at 0:00.
  COleDateTime beforeEpoch(-1.0 - (86400.0 - 0.4) / 86400.0);  // 1899-12-29 23:59:59.6
  EXPECT_EQ(beforeEpoch.GetYear(), 1899);
  EXPECT_EQ(beforeEpoch.GetDay(), 30);
  EXPECT_EQ(beforeEpoch.GetSecond(), 0);
}

TEST(OleDateTest, ArithmeticAndOrderAcrossTheEpoch) {
  // The encoding runs backwards in whole days but forwards within a day.
  EXPECT_DOUBLE_EQ((COleDateTime(-1.25) + COleDateTimeSpan(0.5)).m_dt, -1.75);
  // -1.75 is 18:00 on the 29th, and six hours later is midnight, 0.0. Plain addition would give
  // -1.5, which is noon of the 29th.
  EXPECT_DOUBLE_EQ((COleDateTime(-1.75) + COleDateTimeSpan(0.25)).m_dt, 0.0);
  EXPECT_DOUBLE_EQ((COleDateTime(0.5) - COleDateTimeSpan(1.0)).m_dt, -1.5);
  // Both are 06:00 on neighbouring days, so the span is 1.0, where plain subtraction would give
  // 1.5.
  EXPECT_DOUBLE_EQ((COleDateTime(0.25) - COleDateTime(-1.25)).m_span, 1.0);
  EXPECT_DOUBLE_EQ((COleDateTime(-1.75) - COleDateTime(-1.25)).m_span, 0.5);
  // The earlier time has the larger number here, so comparing the stored doubles directly would
  // give the wrong order.
  EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.75));  // 06:00 before 18:00 on the same day
  EXPECT_LT(COleDateTime(-2.5), COleDateTime(-1.25));
  EXPECT_GT(COleDateTime(0.0), COleDateTime(-1.75));

  COleDateTime t(2024, 2, 28, 12, 0, 0);
  // 36 hours from noon on 28 February pass through the whole of the 29th, so 1 March is reached
  // only if the leap day is counted.
  t += COleDateTimeSpan(1, 12, 0, 0);
  EXPECT_EQ(t.Format("%Y-%m-%d %H:%M"), "2024-03-01 00:00");
  // A sum past the end of 9999 is not clamped or wrapped; it comes back with the status invalid.
  COleDateTime tooLate = COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(2.0);
  EXPECT_EQ(tooLate.GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTest, StatusRulesOfInvalidAndNullDates) {
  COleDateTime bad;
  EXPECT_EQ(bad.SetDateTime(2023, 2, 29, 0, 0, 0), COleDateTime::invalid);
  EXPECT_EQ(bad.GetYear(), AFX_OLE_DATETIME_ERROR);
  EXPECT_EQ(bad.Format("%Y"), "Invalid DateTime");
  EXPECT_EQ(bad.Format(), "Invalid DateTime");
  // Years are valid from 100 to 9999, so 99 and 10000 lie just outside.
  for (auto f : {COleDateTime(2024, 1, 1, 24, 0, 0), COleDateTime(99, 1, 1, 0, 0, 0), COleDateTime(10000, 1, 1, 0, 0, 0),
                 COleDateTime(2024, 4, 31, 0, 0, 0)})
    EXPECT_EQ(f.GetStatus(), COleDateTime::invalid);

  COleDateTime null;
  null.SetStatus(COleDateTime::null);
  EXPECT_EQ(null.Format(), "");
  // The status of the date passes through arithmetic: null stays null and invalid stays invalid,
  // whatever the span.
  EXPECT_EQ((null + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
  EXPECT_EQ((bad + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((COleDateTime(1.0) - bad).GetStatus(), COleDateTimeSpan::invalid);

  // Equality: same status and, for valid dates, the same moment.
  COleDateTime bad2(5.0);
  bad2.SetStatus(COleDateTime::invalid);
  // The two hold different numbers, but for dates that are not valid only the status is compared.
  EXPECT_TRUE(bad == bad2);
  // A null date must not equal the valid epoch date, even though a default date holds the value
  // 0.0.
  EXPECT_FALSE(null == COleDateTime(0.0));
  EXPECT_TRUE(COleDateTime(0.0) == COleDateTime());
  EXPECT_FALSE(COleDateTime(1.0) == COleDateTime(1.5));
}

TEST(OleDateTest, SpansCountWholeUnitsRoundedToTheSecond) {
  // 0.4 seconds short of a day rounds to a full day with no hours left over. By contrast 0.9999 is
  // 8.64 seconds short and so still counts 0 days.
  COleDateTimeSpan almost(1.0 - 0.4 / 86400.0);
  EXPECT_EQ(almost.GetDays(), 1);
  EXPECT_EQ(almost.GetHours(), 0);
  EXPECT_DOUBLE_EQ(almost.GetTotalHours(), 24.0);
  EXPECT_EQ(COleDateTimeSpan(-(1.0 - 0.4 / 86400.0)).GetDays(), -1);
  EXPECT_EQ(COleDateTimeSpan(0.9999).GetDays(), 0);

  COleDateTimeSpan s(2, 3, 4, 5);
  EXPECT_EQ(s.GetDays(), 2);
  EXPECT_EQ(s.GetHours(), 3);
  EXPECT_EQ(s.GetMinutes(), 4);
  EXPECT_EQ(s.GetSeconds(), 5);
  EXPECT_DOUBLE_EQ(s.GetTotalMinutes(), 2 * 1440 + 3 * 60 + 4);
  EXPECT_EQ(s.Format("%D %H:%M:%S"), "2 03:04:05");
  // The parts of a negative span carry its sign.
  EXPECT_EQ((-s).GetHours(), -3);

  // A span may be about as long as the whole range of dates: 3615897 days pass, and one day more
  // in the negative direction does not.
  EXPECT_EQ(COleDateTimeSpan(3615897.0).GetStatus(), COleDateTimeSpan::valid);
  EXPECT_EQ(COleDateTimeSpan(4000000.0).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ(COleDateTimeSpan(-3615898.0).GetStatus(), COleDateTimeSpan::invalid);
}

TEST_F(ChinaClockTest, OleDateFromSystemTypes) {
  // The cast selects the time_t constructor; a plain 0 could match several others. The epoch shows
  // as 08:00 because the fields are local time.
  COleDateTime fromUnix((time_t)0);
  EXPECT_EQ(fromUnix.Format("%Y-%m-%d %H:%M:%S"), "1970-01-01 08:00:00");
  FILETIME ft;
  SYSTEMTIME utc = MakeSt(2024, 3, 5, 6, 7, 9, 900);
  SystemTimeToFileTime(&utc, &ft);
  // The 900 ms of the FILETIME are cut off, not rounded, or the seconds would read 10.
  EXPECT_EQ(COleDateTime(ft).Format("%H:%M:%S"), "14:07:09");
  COleDateTime fromSt(MakeSt(2024, 3, 5, 14, 7, 9));
  EXPECT_NEAR(fromSt.m_dt, kFixedOle, 1e-9);
  SYSTEMTIME st;
  ASSERT_TRUE(fromSt.GetAsSystemTime(st));
  EXPECT_EQ(st.wDayOfWeek, 2);
  EXPECT_EQ(st.wHour, 14);
}

TEST(OleDateTest, SystemTimeAndUdateConversions) {
  SYSTEMTIME st;
  ASSERT_TRUE(VariantTimeToSystemTime(-1.25, &st));
  EXPECT_EQ(st.wYear, 1899);
  EXPECT_EQ(st.wMonth, 12);
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wHour, 6);
  // Friday is 5 here, counted from Sunday = 0, but 6 from GetDayOfWeek for the same value.
  EXPECT_EQ(st.wDayOfWeek, 5);
  double back = 0;
  ASSERT_TRUE(SystemTimeToVariantTime(&st, &back));
  EXPECT_DOUBLE_EQ(back, -1.25);
  // A value past the year 9999 and one that is not a number are both refused.
  EXPECT_FALSE(VariantTimeToSystemTime(1e7, &st));
  EXPECT_FALSE(VariantTimeToSystemTime(NAN, &st));
  SYSTEMTIME feb30 = MakeSt(2024, 2, 30);
  EXPECT_FALSE(SystemTimeToVariantTime(&feb30, &back));

  UDATE ud;
  ASSERT_EQ(VarUdateFromDate(45356.5, 0, &ud), S_OK);
  EXPECT_EQ(ud.wDayOfYear, 65);
  EXPECT_EQ(ud.st.wHour, 12);
  // The failed call must leave ud alone, because the conversion below still expects noon on 5
  // March from it.
  EXPECT_EQ(VarUdateFromDate(-700000.0, 0, &ud), E_INVALIDARG);
  DATE d = 0;
  ASSERT_EQ(VarDateFromUdate(&ud, 0, &d), S_OK);
  EXPECT_DOUBLE_EQ(d, 45356.5);
}

TEST(OleDateTest, LocaleFormatOfDatesAndTimes) {
  // Without flags the value picks the form: a whole number shows the date alone, day 0 shows the
  // time alone, and others show both. 0.0 is both at once and shows as the time 0:00:00. A flag
  // forces one part even where it is zero.
  struct {
    double dt;
    DWORD flags;
    const char* want;
  } cases[] = {
      {kFixedOle, 0, "2024/3/5 14:07:09"},
      {45356.0, 0, "2024/3/5"},
      {0.5, 0, "12:00:00"},
      {0.0, 0, "0:00:00"},
      {-1.25, 0, "1899/12/29 6:00:00"},
      {kFixedOle, VAR_DATEVALUEONLY, "2024/3/5"},
      {kFixedOle, VAR_TIMEVALUEONLY, "14:07:09"},
      {45356.0, VAR_TIMEVALUEONLY, "0:00:00"},
  };
  for (auto& c : cases) EXPECT_EQ(COleDateTime(c.dt).Format(c.flags), c.want) << c.dt;
  EXPECT_EQ(COleDateTime(-1.25).Format("%A, %B %#d, %Y %H:%M"), "Friday, December 29, 1899 06:00");
}

TEST_F(ChinaClockTest, ParseDateTimeReadsTheLocaleForms) {
  // A time without a date lands on day 0, 1899-12-30. "3/5" takes its year from the clock, so it
  // gives 2024 only because the fixture froze it.
  struct {
    const char* text;
    int y, mo, d, h, mi, s;
  } good[] = {
      {"2024/3/5", 2024, 3, 5, 0, 0, 0},
      {"  2024-03-05 14:07:09 ", 2024, 3, 5, 14, 7, 9},
      {"2024年3月5日 14:07", 2024, 3, 5, 14, 7, 0},
      {"2024-03-05T14:07:09", 2024, 3, 5, 14, 7, 9},
      {"14:07:09", 1899, 12, 30, 14, 7, 9},
      {"下午 2:07", 1899, 12, 30, 14, 7, 0},
      {"2:07 PM", 1899, 12, 30, 14, 7, 0},
      {"12:30 AM", 1899, 12, 30, 0, 30, 0},
      {"3/5", 2024, 3, 5, 0, 0, 0},
      {"3/5/2024", 2024, 3, 5, 0, 0, 0},
      {"1899/12/29 6:00", 1899, 12, 29, 6, 0, 0},
  };
  for (auto& c : good) {
    COleDateTime t;
    ASSERT_TRUE(t.ParseDateTime(c.text)) << c.text;
    EXPECT_EQ(t, COleDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.text;
  }
  const char* bad[] = {"", "abc", "2024/13/5", "2024/2/30", "25:00", "2024/3/5 14:07 xyz", "14:07 PM", "5", "2024/3/", nullptr};
  for (const char* text : bad) {
    // Starts out valid, so the invalid status below must have been set by the failed parse.
    COleDateTime t(1.0);
    EXPECT_FALSE(t.ParseDateTime(text)) << (text ? text : "(null)");
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
  }
  COleDateTime dateOnly;
  // The flag drops the time even though the text contains one, which leaves the whole number
  // 45356.
  ASSERT_TRUE(dateOnly.ParseDateTime("2024/3/5 14:07", VAR_DATEVALUEONLY));
  EXPECT_DOUBLE_EQ(dateOnly.m_dt, 45356.0);
}

TEST(OleDateTest, FormatThenParseGivesTheSameDate) {
  // The values cover each text form: 0.5 is written as a time alone and must land on day 0 again,
  // while 1.0 and -657434.0 are written as dates alone.
  for (double dt : {kFixedOle, -1.25, 0.5, 2958465.5, -657434.0, 1.0}) {
    COleDateTime t(dt), back;
    ASSERT_TRUE(back.ParseDateTime(t.Format())) << t.Format().GetString();
    EXPECT_EQ(back, t) << t.Format().GetString();
  }
}

TEST(OleDateTest, ArchiveFormIsStatusThenDouble) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // Too long to be valid, so the record must keep both the invalid status and the number itself.
    COleDateTimeSpan badSpan(4000000.0);
    ar << COleDateTime(-1.25) << null << badSpan;
    // Close flushes the archive's buffer, so the length and bytes can be checked afterwards.
    ar.Close();
  }
  // Each value takes 4 bytes of status and 8 of double, so three make 36 and the records start at
  // 0, 12 and 24.
  ASSERT_EQ(file.GetLength(), 36u);
  const BYTE* p = file.GetData();
  EXPECT_EQ(p[0], 0);  // valid
  double d;
  std::memcpy(&d, p + 4, 8);
  EXPECT_EQ(d, -1.25);
  EXPECT_EQ(p[12], 2);  // null
  EXPECT_EQ(p[24], 1);  // invalid span
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  COleDateTime a, b;
  COleDateTimeSpan s;
  ar >> a >> b >> s;
  EXPECT_EQ(a.m_dt, -1.25);
  EXPECT_EQ(a.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(b.GetStatus(), COleDateTime::null);
  EXPECT_EQ(s.GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ(s.m_span, 4000000.0);
}

}  // namespace time_test
