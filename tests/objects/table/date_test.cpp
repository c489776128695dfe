// Dates: the calendar of 1901 to 2099, day numbers, carries and the Chinese letters.
#include <gtest/gtest.h>

#include "objects/table/date.h"

namespace date_test {

namespace {

// The sweep walks the calendar in order with two running counters, nExpected and nWeekday, so a
// date is checked against its predecessor and not against a second conversion formula. ASSERT ends
// the test at the first wrong day, because one gap would shift the rest of the sweep as well.
TEST(ExprDate, EveryDayRoundTripsAndAdvancesTheWeekday) {
  const int aDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  long nExpected = 0;
  int nWeekday = 2;  // 1901-01-01 is a Tuesday
  for (int y = 1901; y <= 2099; ++y) {
    for (int m = 1; m <= 12; ++m) {
      // The plain y % 4 rule is enough here: 2000 is a leap year, and 1900 and 2100 lie outside
      // the loop.
      const int nLast = aDays[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
      for (int d = 1; d <= nLast; ++d) {
        const DWORD date = (DWORD)(y * 10000 + m * 100 + d);
        ASSERT_TRUE(CDate(date).IsValid()) << date;
        const long n = DateToDayNumber(date);
        ASSERT_EQ(n, nExpected) << date;
        ASSERT_EQ(DayNumberToDate(n), date) << n;
        // Weekdays run from 1 for Monday to 7 for Sunday, so remainder 0 becomes 7: day number 5
        // gives 7 % 7 = 0, the Sunday 1901-01-06.
        long w = (n + 2) % 7;
        if (w == 0) w = 7;
        ASSERT_EQ(w, nWeekday) << date;
        nWeekday = nWeekday % 7 + 1;
        ++nExpected;
      }
      EXPECT_FALSE(CDate((DWORD)(y * 10000 + m * 100 + nLast + 1)).IsValid());
    }
  }
  // 199 years of 365 days plus 49 leap days make 72684 days, numbered from 0 to 72683.
  EXPECT_EQ(nExpected - 1, EXPR_DAY_NUMBER_LAST);
}

TEST(ExprDate, ValidityAndDayNumbers) {
  struct {
    DWORD date;
    bool valid;
  } cases[] = {{20080229, true},  {20070229, false}, {21000101, false}, {19001231, false}, {20081300, false},
               {20080431, false}, {20080430, true},  {20080100, false}, {19010101, true},  {20991231, true}};
  for (const auto& c : cases) EXPECT_EQ(CDate(c.date).IsValid(), c.valid) << c.date;
  EXPECT_EQ(DateToDayNumber(19010101), 0);
  EXPECT_EQ(DateToDayNumber(20991231), 72683);
  EXPECT_EQ(DateToDayNumber(20081231), 39446);
  // The result is the first date minus the second, negative when the first is the earlier one.
  EXPECT_EQ(DaysBetween(20090101, 20081231), 1);
  EXPECT_EQ(DaysBetween(19010101, 20991231), -72683);
}

// Months carry into years and days into months: month 0 of 2008 is December 2007, month -12 is
// December 2006, and day 367 of the leap year 2008 is the next New Year. The last two rows fall
// outside the calendar and keep their plain digits, 21000101 and 19010100.
TEST(ExprDate, CarriesAndDayArithmetic) {
  struct {
    int y, m, d;
    DWORD date;
  } carries[] = {{2008, 13, 1, 20090101}, {2008, 0, 1, 20071201},   {2008, 3, 0, 20080229},
                 {2008, 1, 32, 20080201}, {2008, 25, 1, 20100101},  {2008, -12, 1, 20061201},
                 {2008, 1, 367, 20090101}, {2100, 1, 1, 21000101},  {1901, 1, 0, 19010100}};
  for (const auto& c : carries) EXPECT_EQ(CDate(c.y, c.m, c.d).m_nDate, c.date) << c.y << "-" << c.m << "-" << c.d;

  struct {
    DWORD date;
    long n;
    DWORD plus, minus;
  } days[] = {{20991231, 1, 20991231, 20991230},       {19010101, 1, 19010102, 19010101},
              {20081231, 74001, 20991231, 19010101},   {20081231, -1, 20081230, 20090101},
              {19010105, -10, 19010101, 19010115},     {20991225, -10, 20991215, 20991231},
              {20081231, -100000, 19010101, 20991231}, {20080228, 1, 20080229, 20080227}};
  // Both directions stop at the ends of the calendar, and a negative count turns the direction
  // round: 19010105 plus -10 stays at 19010101, while minus -10 gives 19010115.
  for (const auto& c : days) {
    EXPECT_EQ(CDate(c.date).AddDays(c.n), c.plus) << c.date << " + " << c.n;
    EXPECT_EQ(CDate(c.date).SubtractDays(c.n), c.minus) << c.date << " - " << c.n;
  }
}

TEST(ExprDate, TimesAndChineseLetters) {
  struct {
    DWORD time;
    bool valid;
  } times[] = {{0, true}, {235959, true}, {235960, false}, {236000, false}, {240000, false}, {96000, false}, {95959, true}};
  for (const auto& t : times) EXPECT_EQ(IsValidTime(t.time), t.valid) << t.time;

  struct {
    DWORD value;
    const char* format;
    const char* text;
    bool time;
  } letters[] = {
      {20081230, "YY", "二○○八", false}, {20081230, "M", "十二", false},   {20081230, "D", "三十", false},
      {20081230, "yy", "2008", false},    {20081230, "m", "12", false},     {20081230, "d", "30", false},
      {20080101, "y", "8", false},        {20081111, "M", "十一", false},   {20081010, "MD", "十十", false},
      {20080515, "D", "十五", false},     {20080521, "D", "二十一", false}, {20080531, "D", "三十一", false},
      {20080509, "D", "九", false},       {20080509, "", "", false},        {93005, "H", "九", true},
      {93005, "M", "三十", true},         {93005, "S", "五", true},         {93005, "h", "9", true},
      {93005, "m", "30", true},           {93005, "s", "5", true},          {234500, "HM", "二十三四十五", true},
      {100, "HMS", "○一○", true},
  };
  char out[256];
  for (const auto& l : letters) {
    // M means month in a date and minute in a time, so the row's flag has to choose the formatter.
    if (l.time) FormatChineseTime(l.value, out, l.format);
    else FormatChineseDate(l.value, out, l.format);
    EXPECT_STREQ(out, l.text) << l.value << " " << l.format;
  }
}

}  // namespace

}  // namespace date_test
