/*
 * Checks the Windows-style locale calls: settings, date, time and number text, string order, and
 * the run-time library's locale names. Small helpers turn a call's buffer and return value into
 * one string, "<failed>" standing for a zero return, so that checks can be rows of input and
 * wanted text. Chinese text is compared as GBK bytes. The user locale, the fixed clock and the
 * run-time locale belong to the whole process, so a test that changes one puts it back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/core/cstring.h"
#include "platform/core/locale.h"
#include "platform/core/time.h"

namespace locale_test {

namespace {

// Leaves wDayOfWeek at 0, so a right weekday name in a result must have been computed from the
// date. Values are not checked, which lets tests build 30 February or hour 24.
SYSTEMTIME DateOf(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  SYSTEMTIME st = {};
  st.wYear = (WORD)y;
  st.wMonth = (WORD)mo;
  st.wDay = (WORD)d;
  st.wHour = (WORD)h;
  st.wMinute = (WORD)mi;
  st.wSecond = (WORD)s;
  return st;
}

std::string Info(LCTYPE type, LCID lcid = LOCALE_USER_DEFAULT) {
  char buf[100] = {};
  return GetLocaleInfoA(lcid, type, buf, sizeof buf) ? buf : "<failed>";
}

// The buffer starts uninitialised and is read only after a non-zero return.
std::string DateText(const SYSTEMTIME& st, LPCSTR pic, DWORD flags = 0) {
  char buf[260];
  return GetDateFormatA(LOCALE_USER_DEFAULT, flags, &st, pic, buf, sizeof buf) ? buf : "<failed>";
}

std::string TimeText(const SYSTEMTIME& st, LPCSTR pic, DWORD flags = 0) {
  char buf[260];
  return GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &st, pic, buf, sizeof buf) ? buf : "<failed>";
}

// A null fmt asks for the locale's own number format.
std::string NumberText(LPCSTR value, const NUMBERFMTA* fmt = nullptr) {
  char buf[100];
  return GetNumberFormatA(LOCALE_USER_DEFAULT, 0, value, fmt, buf, sizeof buf) ? buf : "<failed>";
}

}  // namespace

TEST(LocaleInfoTest, ChineseTableForTheDefaultLocales) {
  struct {
    LCTYPE type;
    const char* want;
  } cases[] = {
      {LOCALE_ITIME, "1"},
      {LOCALE_ITLZERO, "0"},
      {LOCALE_STIME, ":"},
      {LOCALE_S1159, "上午"},
      {LOCALE_S2359, "下午"},
      {LOCALE_ITIMEMARKPOSN, "1"},
      {LOCALE_SSHORTDATE, "yyyy/M/d"},
      {LOCALE_SLONGDATE, "yyyy'年'M'月'd'日'"},
      {LOCALE_SDATE, "/"},
      {LOCALE_IFIRSTDAYOFWEEK, "0"},
      {LOCALE_SDAYNAME1, "星期一"},
      {LOCALE_SDAYNAME7, "星期日"},
      {LOCALE_SABBREVDAYNAME3, "三"},
      {LOCALE_SMONTHNAME1, "一月"},
      {LOCALE_SMONTHNAME12, "十二月"},
      {LOCALE_SABBREVMONTHNAME11, "11月"},
      {LOCALE_SDECIMAL, "."},
      {LOCALE_STHOUSAND, ","},
      {LOCALE_IMEASURE, "0"},
      {LOCALE_SENGLANGUAGE, "Chinese"},
      {LOCALE_SENGCOUNTRY, "People's Republic of China"},
      {LOCALE_IDEFAULTANSICODEPAGE, "936"},
  };
  // One row must hold for the user default, for the system default without user overrides and for
  // the explicit Chinese id, since all three name the same table here.
  for (auto& c : cases) {
    EXPECT_EQ(Info(c.type), c.want) << std::hex << c.type;
    EXPECT_EQ(Info(c.type | LOCALE_NOUSEROVERRIDE, LOCALE_SYSTEM_DEFAULT), c.want) << std::hex << c.type;
    EXPECT_EQ(Info(c.type, 0x0804), c.want) << std::hex << c.type;
  }
  EXPECT_EQ(GetUserDefaultLCID(), 0x0804u);
  EXPECT_EQ(GetSystemDefaultLangID(), 0x0804);
}

// The English locale a test can make the user's: a 12-hour clock with the marker after the
// time and weeks from Sunday; the system default stays Chinese.
TEST(LocaleInfoTest, EnglishUserLocale) {
  // A refused id must leave the current user locale as it was.
  EXPECT_FALSE(AfxSetUserDefaultLocale(0x0407));
  EXPECT_EQ(GetUserDefaultLCID(), 0x0804u);
  ASSERT_TRUE(AfxSetUserDefaultLocale(0x0409));
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  EXPECT_EQ(GetUserDefaultLangID(), 0x0409);
  struct {
    LCTYPE type;
    const char* english;
    const char* chinese;
  } cases[] = {
      {LOCALE_ITIME, "0", "1"},           {LOCALE_ITIMEMARKPOSN, "0", "1"}, {LOCALE_S1159, "AM", "上午"},
      {LOCALE_S2359, "PM", "下午"},       {LOCALE_IFIRSTDAYOFWEEK, "6", "0"}, {LOCALE_SDAYNAME7, "Sunday", "星期日"},
      {LOCALE_SSHORTDATE, "M/d/yyyy", "yyyy/M/d"},
  };
  // After the switch, the user default, id 0 and 0x0409 answer in English, while the system
  // default and 0x0804 still answer in Chinese.
  for (auto& c : cases) {
    EXPECT_EQ(Info(c.type), c.english) << std::hex << c.type;
    EXPECT_EQ(Info(c.type, 0), c.english) << std::hex << c.type;
    EXPECT_EQ(Info(c.type, 0x0409), c.english) << std::hex << c.type;
    EXPECT_EQ(Info(c.type, LOCALE_SYSTEM_DEFAULT), c.chinese) << std::hex << c.type;
    EXPECT_EQ(Info(c.type, 0x0804), c.chinese) << std::hex << c.type;
  }
  // Hour 14 becomes 2 PM on the 12-hour clock, the minute and second keep their leading zeros, and
  // an explicit 0x0804 still gives 14:07:09.
  const SYSTEMTIME afternoon = DateOf(2024, 3, 5, 14, 7, 9);
  char buf[64];
  ASSERT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &afternoon, nullptr, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "2:07:09 PM");
  ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &afternoon, nullptr, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "Tuesday, March 5, 2024");
  ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &afternoon, nullptr, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "3/5/2024");
  ASSERT_GT(GetTimeFormatA(0x0804, 0, &afternoon, nullptr, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "14:07:09");
  // Later tests in this process expect the Chinese user locale.
  ASSERT_TRUE(AfxSetUserDefaultLocale(0x0804));
  EXPECT_EQ(Info(LOCALE_S1159), "上午");
}

TEST(LocaleInfoTest, BufferRulesAndFailures) {
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S1159, nullptr, 0), 5);  // two GBK characters + NUL
  char small[3];
  // Cleared first, so that the error read below can only come from the failing call; three bytes
  // cannot hold the five that were just reported.
  SetLastError(0);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S1159, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  char buf[16];
  EXPECT_EQ(GetLocaleInfoA(0x0407, LOCALE_S1159, buf, sizeof buf), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x7777, buf, sizeof buf), 0);
  DWORD n = 0;
  // With LOCALE_RETURN_NUMBER the setting arrives as a binary DWORD instead of the text "936", and
  // the result is its size in bytes.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER, (LPSTR)&n,
                           sizeof n),
            4);
  EXPECT_EQ(n, 936u);
}

TEST(DateFormatTest, PicturesOfTheChineseLocale) {
  // Single-digit days and months tell d from dd and M from MM; 2009 tells y (9) from yy (09).
  SYSTEMTIME tue = DateOf(2024, 3, 5), fri = DateOf(2009, 1, 9);
  struct {
    const SYSTEMTIME* st;
    const char* pic;
    const char* want;
  } cases[] = {
      {&tue, "d dd ddd dddd", "5 05 二 星期二"},
      {&tue, "M MM MMM MMMM", "3 03 3月 三月"},
      {&fri, "y yy yyyy", "9 09 2009"},
      {&fri, "gg yyyy", "公元 2009"},
      {&tue, "yyyy'年'M'月'd'日'", "2024年3月5日"},
      {&tue, "'It''s' d'' MMMM", "It's 5' 三月"},
      {&tue, "d MMMM yyyy", "5 三月 2024"},
      {&tue, "dddd d MMM", "星期二 5 3月"},
      {&fri, "hh:mm 'unterminated", "hh:mm unterminated"},
  };
  // Inside quotes a doubled quote is one apostrophe, so 'It''s' gives It's, and outside them ''
  // gives one too. A quote left open runs to the end of the picture, and hh:mm is copied as it
  // stands because a date picture has no time fields.
  for (auto& c : cases) EXPECT_EQ(DateText(*c.st, c.pic), c.want) << c.pic;
  EXPECT_EQ(DateText(tue, nullptr), "2024/3/5");
  EXPECT_EQ(DateText(tue, nullptr, DATE_SHORTDATE), "2024/3/5");
  EXPECT_EQ(DateText(tue, nullptr, DATE_LONGDATE), "2024年3月5日");
  EXPECT_EQ(DateText(tue, nullptr, DATE_YEARMONTH), "2024年3月");
  SYSTEMTIME wrongWeekday = tue;
  wrongWeekday.wDayOfWeek = 6;
  EXPECT_EQ(DateText(wrongWeekday, "dddd"), "星期二");  // computed, not taken from the record
}

TEST(DateFormatTest, FailuresAndToday) {
  char buf[64];
  // The whole date is validated, although the picture asks for the day alone.
  SYSTEMTIME feb30 = DateOf(2024, 2, 30);
  SetLastError(0);
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &feb30, "d", buf, sizeof buf), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  SYSTEMTIME ok = DateOf(2024, 3, 5);
  // A format flag cannot be combined with a picture of the caller's own.
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &ok, "d", buf, sizeof buf), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_FLAGS);
  // Four digits and the NUL need five bytes, which is what the size query below returns.
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &ok, "yyyy", buf, 4), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &ok, "yyyy", nullptr, 0), 5);

  // A null date means now, so the clock is pinned. Noon UTC is still 1 June in China (20:00). The
  // result 9 counts the eight characters of 2030-6-1 and the NUL.
  SYSTEMTIME utc = DateOf(2030, 6, 1, 12);
  AfxSetFixedTimeForTesting(&utc);
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "yyyy-M-d", buf, sizeof buf), 9);
  EXPECT_STREQ(buf, "2030-6-1");
  AfxSetFixedTimeForTesting(nullptr);
}

TEST(TimeFormatTest, PicturesAndFlags) {
  SYSTEMTIME pm = DateOf(2024, 3, 5, 14, 7, 9), midnight = DateOf(2024, 3, 5, 0, 5, 3);
  struct {
    const SYSTEMTIME* st;
    const char* pic;
    DWORD flags;
    const char* want;
  } cases[] = {
      {&pm, "H:mm:ss", 0, "14:07:09"},
      {&pm, "HH':'mm", 0, "14:07"},
      {&pm, "tt h:mm", 0, "下午 2:07"},
      {&pm, "h:mm t", 0, "2:07 下"},
      {&midnight, "hh:mm:ss tt", 0, "12:05:03 上午"},
      {&midnight, "H:m:s", 0, "0:5:3"},
      {&pm, "H':'mm':'ss", TIME_NOSECONDS, "14:07"},
      {&pm, "H':'mm':'ss", TIME_NOMINUTESORSECONDS, "14"},
      {&pm, "tt h:mm", TIME_FORCE24HOURFORMAT, "14:07"},
      {&pm, "tt h:mm", TIME_NOTIMEMARKER, "2:07"},
      {&pm, "h:mm tt", TIME_NOTIMEMARKER, "2:07"},
      {&pm, nullptr, 0, "14:07:09"},
      {&pm, nullptr, TIME_NOSECONDS, "14:07"},
  };
  // Dropping a field also drops the separator next to it: H':'mm':'ss without seconds is 14:07,
  // with no colon left over. Forcing 24 hours turns h into H and removes the marker with its
  // blank. A single t takes the marker's first character, which is two bytes here. Midnight is 12
  // under h and 0 under H.
  for (auto& c : cases) EXPECT_EQ(TimeText(*c.st, c.pic, c.flags), c.want) << (c.pic ? c.pic : "(locale)");

  // Only the time fields count: an all-zero record is midnight.
  SYSTEMTIME zero = {};
  EXPECT_EQ(TimeText(zero, "H:mm"), "0:00");
  // Hours end at 23, so 24 fails although the date is valid.
  SYSTEMTIME bad = DateOf(2024, 3, 5, 24);
  EXPECT_EQ(TimeText(bad, "H"), "<failed>");
}

// The planner builds its time picture from the locale's settings and lower-cases the text.
TEST(TimeFormatTest, PlannerStyleTimePicture) {
  // Separator and marker are quoted so that their letters cannot be read as picture fields. With
  // the Chinese settings (24-hour clock, no leading zero) and no seconds the result is H':'mm; the
  // marker is added only for a 12-hour picture, before or after the time as the locale says.
  auto picture = [](DWORD flags, int hour) {
    std::string letter = (flags & TIME_FORCE24HOURFORMAT) || Info(LOCALE_ITIME) == "1" ? "H" : "h";
    if (Info(LOCALE_ITLZERO) == "1") letter += letter;
    std::string sep = "'" + Info(LOCALE_STIME) + "'";
    std::string pic = letter + sep + "mm";
    if (!(flags & TIME_NOSECONDS)) pic += sep + "ss";
    if (letter[0] == 'h') {
      std::string marker = "'" + Info(hour < 12 ? LOCALE_S1159 : LOCALE_S2359) + "'";
      pic = Info(LOCALE_ITIMEMARKPOSN) == "1" ? marker + pic : pic + marker;
    }
    return pic;
  };
  SYSTEMTIME t = DateOf(2024, 3, 5, 9, 30, 0);
  std::string pic = picture(TIME_NOSECONDS, t.wHour);
  EXPECT_EQ(pic, "H':'mm");
  CString text(TimeText(t, pic.c_str(), TIME_NOSECONDS).c_str());
  EXPECT_EQ(text.MakeLower(), "9:30");
}

TEST(NumberFormatTest, LocaleAndExplicitFormats) {
  struct {
    const char* value;
    const char* want;
  } cases[] = {
      {"1234", "1,234.00"}, {"-1234.567", "-1,234.57"}, {"0.5", "0.50"},     {"999.995", "1,000.00"},
      {"1234567", "1,234,567.00"}, {".25", "0.25"},     {"-0.001", "0.00"}, {"12", "12.00"},
  };
  // Two decimals are rounded, not cut: 999.995 carries into a new group as 1,000.00. A negative
  // value that rounds to zero loses its sign, as -0.001 shows.
  for (auto& c : cases) EXPECT_EQ(NumberText(c.value), c.want) << c.value;

  char dec[] = ".", thou[] = ",";
  // Grouping 32 means three digits at the right and then groups of two, hence 12,34,567.
  NUMBERFMTA indian = {0, 1, 32, dec, thou, 1};
  EXPECT_EQ(NumberText("1234567", &indian), "12,34,567");
  // One decimal, no leading zero, no grouping and negatives in brackets: -0.26 rounds to .3 and
  // prints as (.3).
  NUMBERFMTA plain = {1, 0, 0, dec, thou, 0};
  EXPECT_EQ(NumberText("-0.26", &plain), "(.3)");

  // Letters, exponents, blanks, a second point and text without digits are refused as a whole, not
  // read up to the bad character.
  for (const char* bad : {"12a", "1e5", "", "-", "1.2.3", " 1"}) EXPECT_EQ(NumberText(bad), "<failed>") << bad;

  // The shell list's size column: the number cut at the locale's decimal separator.
  std::string kb = NumberText("2");
  // "2" is formatted as 2.00; cutting at the last separator leaves 2.
  EXPECT_EQ(kb.substr(0, kb.rfind(Info(LOCALE_SDECIMAL))), "2");
}

TEST(CompareStringTest, LinguisticOrder) {
  struct {
    const char* a;
    const char* b;
    DWORD flags;
    int want;
  } cases[] = {
      {"abc", "ABC", NORM_IGNORECASE, CSTR_EQUAL},
      {"abc", "ABC", 0, CSTR_LESS_THAN},  // lower case first at equal letters
      {"a", "B", 0, CSTR_LESS_THAN},      // alphabetical, not by byte value
      {"abc", "ab", 0, CSTR_GREATER_THAN},
      {"1", "a", 0, CSTR_LESS_THAN},
      {"中文", "中文", 0, CSTR_EQUAL},
      {"啊", "吧", 0, CSTR_LESS_THAN},  // pinyin a before ba
      {"a-b", "ab", NORM_IGNORESYMBOLS, CSTR_EQUAL},
      {"Zeta", "alpha", NORM_IGNORECASE, CSTR_GREATER_THAN},
  };
  // Length -1 means NUL-terminated. By byte value Z (0x5A) would sort before a (0x61); the wanted
  // order puts Zeta after alpha.
  for (auto& c : cases) EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, c.flags, c.a, -1, c.b, -1), c.want) << c.a << " " << c.b;
  // The lengths stop both strings before the characters that differ.
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, "abcX", 3, "abcY", 3), CSTR_EQUAL);
  SetLastError(0);
  EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, 0, nullptr, -1, "a", -1), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(CrtLocaleTest, WindowsNamesSwitchTheTimeNames) {
  // Copied into a string because later calls may overwrite the text the returned pointer refers
  // to; the last step restores it.
  std::string saved = _tsetlocale(LC_ALL, nullptr);
  ASSERT_NE(_tsetlocale(LC_ALL, "C"), nullptr);
  EXPECT_STREQ(_tsetlocale(LC_ALL, nullptr), "C");
  EXPECT_FALSE(AfxCrtTimeLocaleIsUser());

  // The planner's calendar scope: English language and country names of the user locale.
  std::string name = Info(LOCALE_SENGLANGUAGE) + "_" + Info(LOCALE_SENGCOUNTRY);
  // The name is given without a code page, and the answer has .936 added.
  const char* set = _tsetlocale(LC_ALL, name.c_str());
  ASSERT_NE(set, nullptr);
  EXPECT_STREQ(set, "Chinese_People's Republic of China.936");
  EXPECT_TRUE(AfxCrtTimeLocaleIsUser());
  for (const char* other : {"", "chs", "zh-CN", ".936", "Chinese (Simplified)_China.936"})
    EXPECT_STREQ(_tsetlocale(LC_ALL, other), "Chinese_People's Republic of China.936") << other;

  EXPECT_STREQ(_tsetlocale(LC_ALL, "English_United States"), "English_United States.1252");
  EXPECT_EQ(AfxCrtTimeLocaleId(), (LCID)AFX_LCID_EN_US);
  // A code page that does not belong to the language is refused, so the locale stays English.
  EXPECT_EQ(_tsetlocale(LC_ALL, "English_United States.936"), nullptr);
  ASSERT_STREQ(_tsetlocale(LC_ALL, "chs"), "Chinese_People's Republic of China.936");
  EXPECT_EQ(AfxCrtTimeLocaleId(), (LCID)AFX_LCID_ZH_CN);

  EXPECT_EQ(_tsetlocale(LC_ALL, "Klingon_Qo'noS"), nullptr);
  EXPECT_TRUE(AfxCrtTimeLocaleIsUser());  // unchanged

  ASSERT_NE(_tsetlocale(LC_ALL, "C"), nullptr);
  ASSERT_NE(_tsetlocale(LC_TIME, "chs"), nullptr);
  // With only LC_TIME changed, the query for all categories lists them by name. That text is
  // saved, everything is reset to "C", and setting the text again must bring back Chinese time
  // names while LC_NUMERIC stays "C".
  std::string mixed = _tsetlocale(LC_ALL, nullptr);
  EXPECT_NE(mixed.find("LC_TIME=Chinese_People's Republic of China.936"), std::string::npos) << mixed;
  ASSERT_NE(_tsetlocale(LC_ALL, "C"), nullptr);
  ASSERT_NE(_tsetlocale(LC_ALL, mixed.c_str()), nullptr);  // a saved mixed name restores
  EXPECT_TRUE(AfxCrtTimeLocaleIsUser());
  EXPECT_STREQ(_tsetlocale(LC_NUMERIC, nullptr), "C");

  ASSERT_NE(_tsetlocale(LC_ALL, saved.c_str()), nullptr);
}

}  // namespace locale_test
