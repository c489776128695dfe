/*
 * Answers locale questions from two built-in tables, zh-CN and en-US, and formats dates, times and
 * numbers and compares strings without asking the host system. A locale id goes through TableOf to
 * a table, Lookup or Item fetches an entry, a formatter builds a std::string, and Output copies it
 * out under the shared buffer rules. The user's locale is the pointer g_pUserLocale, which
 * AfxSetUserDefaultLocale switches. The C run-time locale kept by _tsetlocale is separate state:
 * one name per category, guarded by g_crtLock, which does not follow g_pUserLocale.
 */
#include "platform/core/locale.h"
#include "platform/core/localetesting.h"

#include <map>
#include <string>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/time.h"

namespace {

// ---- The zh-CN table -------------------------------------------------------------------------
struct LocaleItem {
  // Stored without the modifier flags, because Lookup strips those from the request and then
  // compares for equality.
  LCTYPE type;
  const char* value;  // GBK
};

// Lookup searches by type, so the order of entries is free. Numbers are kept as text;
// GetLocaleInfoA parses them when LOCALE_RETURN_NUMBER asks for a value.
const LocaleItem kZhCn[] = {
    {LOCALE_ILANGUAGE, "0804"},
    {LOCALE_SLANGUAGE, "中文(简体，中国)"},
    {LOCALE_SABBREVLANGNAME, "CHS"},
    {LOCALE_SNATIVELANGNAME, "中文(简体)"},
    {LOCALE_ICOUNTRY, "86"},
    {LOCALE_SCOUNTRY, "中华人民共和国"},
    {LOCALE_SABBREVCTRYNAME, "CHN"},
    {LOCALE_SNATIVECTRYNAME, "中华人民共和国"},
    {LOCALE_IDEFAULTLANGUAGE, "0804"},
    {LOCALE_IDEFAULTCOUNTRY, "86"},
    {LOCALE_IDEFAULTCODEPAGE, "936"},
    {LOCALE_IDEFAULTANSICODEPAGE, "936"},
    {LOCALE_SLIST, ","},
    {LOCALE_IMEASURE, "0"},
    {LOCALE_SDECIMAL, "."},
    {LOCALE_STHOUSAND, ","},
    {LOCALE_SGROUPING, "3;0"},
    {LOCALE_IDIGITS, "2"},
    {LOCALE_ILZERO, "1"},
    {LOCALE_INEGNUMBER, "1"},
    {LOCALE_SNATIVEDIGITS, "0123456789"},
    {LOCALE_SCURRENCY, "￥"},
    {LOCALE_SINTLSYMBOL, "CNY"},
    {LOCALE_SMONDECIMALSEP, "."},
    {LOCALE_SMONTHOUSANDSEP, ","},
    {LOCALE_SMONGROUPING, "3;0"},
    {LOCALE_ICURRDIGITS, "2"},
    {LOCALE_IINTLCURRDIGITS, "2"},
    {LOCALE_ICURRENCY, "0"},
    {LOCALE_INEGCURR, "2"},
    {LOCALE_SDATE, "/"},
    {LOCALE_STIME, ":"},
    {LOCALE_SSHORTDATE, "yyyy/M/d"},
    {LOCALE_SLONGDATE, "yyyy'年'M'月'd'日'"},
    {LOCALE_SYEARMONTH, "yyyy'年'M'月'"},
    {LOCALE_STIMEFORMAT, "H:mm:ss"},
    {LOCALE_IDATE, "2"},
    {LOCALE_ILDATE, "2"},
    {LOCALE_ITIME, "1"},
    {LOCALE_ITIMEMARKPOSN, "1"},
    {LOCALE_ICENTURY, "1"},
    {LOCALE_ITLZERO, "0"},
    {LOCALE_IDAYLZERO, "0"},
    {LOCALE_IMONLZERO, "0"},
    {LOCALE_S1159, "上午"},
    {LOCALE_S2359, "下午"},
    {LOCALE_ICALENDARTYPE, "1"},
    {LOCALE_IFIRSTDAYOFWEEK, "0"},
    {LOCALE_IFIRSTWEEKOFYEAR, "0"},
    {LOCALE_SDAYNAME1, "星期一"},
    {LOCALE_SDAYNAME2, "星期二"},
    {LOCALE_SDAYNAME3, "星期三"},
    {LOCALE_SDAYNAME4, "星期四"},
    {LOCALE_SDAYNAME5, "星期五"},
    {LOCALE_SDAYNAME6, "星期六"},
    {LOCALE_SDAYNAME7, "星期日"},
    {LOCALE_SABBREVDAYNAME1, "一"},
    {LOCALE_SABBREVDAYNAME2, "二"},
    {LOCALE_SABBREVDAYNAME3, "三"},
    {LOCALE_SABBREVDAYNAME4, "四"},
    {LOCALE_SABBREVDAYNAME5, "五"},
    {LOCALE_SABBREVDAYNAME6, "六"},
    {LOCALE_SABBREVDAYNAME7, "日"},
    {LOCALE_SMONTHNAME1, "一月"},
    {LOCALE_SMONTHNAME2, "二月"},
    {LOCALE_SMONTHNAME3, "三月"},
    {LOCALE_SMONTHNAME4, "四月"},
    {LOCALE_SMONTHNAME5, "五月"},
    {LOCALE_SMONTHNAME6, "六月"},
    {LOCALE_SMONTHNAME7, "七月"},
    {LOCALE_SMONTHNAME8, "八月"},
    {LOCALE_SMONTHNAME9, "九月"},
    {LOCALE_SMONTHNAME10, "十月"},
    {LOCALE_SMONTHNAME11, "十一月"},
    {LOCALE_SMONTHNAME12, "十二月"},
    {LOCALE_SABBREVMONTHNAME1, "1月"},
    {LOCALE_SABBREVMONTHNAME2, "2月"},
    {LOCALE_SABBREVMONTHNAME3, "3月"},
    {LOCALE_SABBREVMONTHNAME4, "4月"},
    {LOCALE_SABBREVMONTHNAME5, "5月"},
    {LOCALE_SABBREVMONTHNAME6, "6月"},
    {LOCALE_SABBREVMONTHNAME7, "7月"},
    {LOCALE_SABBREVMONTHNAME8, "8月"},
    {LOCALE_SABBREVMONTHNAME9, "9月"},
    {LOCALE_SABBREVMONTHNAME10, "10月"},
    {LOCALE_SABBREVMONTHNAME11, "11月"},
    {LOCALE_SABBREVMONTHNAME12, "12月"},
    {LOCALE_SPOSITIVESIGN, ""},
    {LOCALE_SNEGATIVESIGN, "-"},
    {LOCALE_SISO639LANGNAME, "zh"},
    {LOCALE_SISO3166CTRYNAME, "CN"},
    {LOCALE_SENGLANGUAGE, "Chinese"},
    {LOCALE_SENGCOUNTRY, "People's Republic of China"},
};

// ---- The en-US table: a 12-hour clock, weeks from Sunday ------------------------------------
const LocaleItem kEnUs[] = {
    {LOCALE_ILANGUAGE, "0409"},
    {LOCALE_SLANGUAGE, "English (United States)"},
    {LOCALE_SABBREVLANGNAME, "ENU"},
    {LOCALE_SNATIVELANGNAME, "English"},
    {LOCALE_ICOUNTRY, "1"},
    {LOCALE_SCOUNTRY, "United States"},
    {LOCALE_SABBREVCTRYNAME, "USA"},
    {LOCALE_SNATIVECTRYNAME, "United States"},
    {LOCALE_IDEFAULTLANGUAGE, "0409"},
    {LOCALE_IDEFAULTCOUNTRY, "1"},
    {LOCALE_IDEFAULTCODEPAGE, "437"},
    {LOCALE_IDEFAULTANSICODEPAGE, "1252"},
    {LOCALE_SLIST, ","},
    {LOCALE_IMEASURE, "1"},
    {LOCALE_SDECIMAL, "."},
    {LOCALE_STHOUSAND, ","},
    {LOCALE_SGROUPING, "3;0"},
    {LOCALE_IDIGITS, "2"},
    {LOCALE_ILZERO, "1"},
    {LOCALE_INEGNUMBER, "1"},
    {LOCALE_SNATIVEDIGITS, "0123456789"},
    {LOCALE_SCURRENCY, "$"},
    {LOCALE_SINTLSYMBOL, "USD"},
    {LOCALE_SMONDECIMALSEP, "."},
    {LOCALE_SMONTHOUSANDSEP, ","},
    {LOCALE_SMONGROUPING, "3;0"},
    {LOCALE_ICURRDIGITS, "2"},
    {LOCALE_IINTLCURRDIGITS, "2"},
    {LOCALE_ICURRENCY, "0"},
    {LOCALE_INEGCURR, "0"},
    {LOCALE_SDATE, "/"},
    {LOCALE_STIME, ":"},
    {LOCALE_SSHORTDATE, "M/d/yyyy"},
    {LOCALE_SLONGDATE, "dddd, MMMM d, yyyy"},
    {LOCALE_SYEARMONTH, "MMMM yyyy"},
    {LOCALE_STIMEFORMAT, "h:mm:ss tt"},
    {LOCALE_IDATE, "0"},
    {LOCALE_ILDATE, "0"},
    {LOCALE_ITIME, "0"},
    {LOCALE_ITIMEMARKPOSN, "0"},
    {LOCALE_ICENTURY, "1"},
    {LOCALE_ITLZERO, "0"},
    {LOCALE_IDAYLZERO, "0"},
    {LOCALE_IMONLZERO, "0"},
    {LOCALE_S1159, "AM"},
    {LOCALE_S2359, "PM"},
    {LOCALE_ICALENDARTYPE, "1"},
    {LOCALE_IFIRSTDAYOFWEEK, "6"},
    {LOCALE_IFIRSTWEEKOFYEAR, "0"},
    {LOCALE_SDAYNAME1, "Monday"},
    {LOCALE_SDAYNAME2, "Tuesday"},
    {LOCALE_SDAYNAME3, "Wednesday"},
    {LOCALE_SDAYNAME4, "Thursday"},
    {LOCALE_SDAYNAME5, "Friday"},
    {LOCALE_SDAYNAME6, "Saturday"},
    {LOCALE_SDAYNAME7, "Sunday"},
    {LOCALE_SABBREVDAYNAME1, "Mon"},
    {LOCALE_SABBREVDAYNAME2, "Tue"},
    {LOCALE_SABBREVDAYNAME3, "Wed"},
    {LOCALE_SABBREVDAYNAME4, "Thu"},
    {LOCALE_SABBREVDAYNAME5, "Fri"},
    {LOCALE_SABBREVDAYNAME6, "Sat"},
    {LOCALE_SABBREVDAYNAME7, "Sun"},
    {LOCALE_SMONTHNAME1, "January"},
    {LOCALE_SMONTHNAME2, "February"},
    {LOCALE_SMONTHNAME3, "March"},
    {LOCALE_SMONTHNAME4, "April"},
    {LOCALE_SMONTHNAME5, "May"},
    {LOCALE_SMONTHNAME6, "June"},
    {LOCALE_SMONTHNAME7, "July"},
    {LOCALE_SMONTHNAME8, "August"},
    {LOCALE_SMONTHNAME9, "September"},
    {LOCALE_SMONTHNAME10, "October"},
    {LOCALE_SMONTHNAME11, "November"},
    {LOCALE_SMONTHNAME12, "December"},
    {LOCALE_SABBREVMONTHNAME1, "Jan"},
    {LOCALE_SABBREVMONTHNAME2, "Feb"},
    {LOCALE_SABBREVMONTHNAME3, "Mar"},
    {LOCALE_SABBREVMONTHNAME4, "Apr"},
    {LOCALE_SABBREVMONTHNAME5, "May"},
    {LOCALE_SABBREVMONTHNAME6, "Jun"},
    {LOCALE_SABBREVMONTHNAME7, "Jul"},
    {LOCALE_SABBREVMONTHNAME8, "Aug"},
    {LOCALE_SABBREVMONTHNAME9, "Sep"},
    {LOCALE_SABBREVMONTHNAME10, "Oct"},
    {LOCALE_SABBREVMONTHNAME11, "Nov"},
    {LOCALE_SABBREVMONTHNAME12, "Dec"},
    {LOCALE_SPOSITIVESIGN, ""},
    {LOCALE_SNEGATIVESIGN, "-"},
    {LOCALE_SISO639LANGNAME, "en"},
    {LOCALE_SISO3166CTRYNAME, "US"},
    {LOCALE_SENGLANGUAGE, "English"},
    {LOCALE_SENGCOUNTRY, "United States"},
};

// Ties an id to its entries. The count is taken from the array's size, so adding a line to a table
// needs no other change.
struct LocaleTable {
  LCID lcid;
  const LocaleItem* items;
  size_t count;
};
const LocaleTable kZhCnTable = {AFX_LCID_ZH_CN, kZhCn, sizeof(kZhCn) / sizeof(kZhCn[0])};
const LocaleTable kEnUsTable = {AFX_LCID_EN_US, kEnUs, sizeof(kEnUs) / sizeof(kEnUs[0])};

// The locale the user's default ids name (zh-CN unless a test chose en-US).
const LocaleTable* g_pUserLocale = &kZhCnTable;

// The table a locale id names, null for a locale the system does not have. The system
// default is always zh-CN; the user default is the user's locale.
const LocaleTable* TableOf(LCID lcid) {
  // Only the language part of the id decides, so differing sort bits still reach the same table.
  LANGID lang = LANGIDFROMLCID(lcid);
  if (lang == AFX_LCID_ZH_CN || lang == LANG_SYSTEM_DEFAULT) return &kZhCnTable;
  if (lang == AFX_LCID_EN_US) return &kEnUsTable;
  // A language of 0 is treated as the user default and follows g_pUserLocale, unlike the system
  // default above.
  if (lang == LANG_USER_DEFAULT || lang == 0) return g_pUserLocale;
  return nullptr;
}

bool KnownLocale(LCID lcid) { return TableOf(lcid) != nullptr; }

const char* Lookup(const LocaleTable& table, LCTYPE type) {
  // These flags change how an item is delivered, not which item is meant; left in, they would make
  // every comparison below fail.
  type &= ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
  for (size_t i = 0; i < table.count; i++)
    if (table.items[i].type == type) return table.items[i].value;
  return nullptr;
}

// A missing item becomes empty text, so the formatters go on and write nothing for it, while
// GetLocaleInfoA uses Lookup directly to tell a missing item from an empty one.
std::string Item(const LocaleTable& table, LCTYPE type) {
  const char* v = Lookup(table, type);
  return v ? v : "";
}

// Copies a result into the caller's buffer with the calls' common conventions.
int Output(const std::string& s, LPSTR buf, int cch) {
  // The size includes the terminating null: for "2024/5/1" it is 9. A caller may pass cch 0 to
  // learn it, then call again with a buffer; a buffer that is too small is left untouched.
  int need = (int)s.size() + 1;
  if (cch == 0) return need;
  if (cch < 0 || !buf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (cch < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buf, s.c_str(), need);
  return need;
}

// Pads with zeros to at least minDigits and never cuts: 5 with 2 digits is "05", 2024 with 1 digit
// is "2024".
void AppendNumber(std::string& out, long long v, int minDigits) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", minDigits, v);
  out += b;
}

// The first character of a GBK text (one or two bytes).
std::string FirstChar(const std::string& s) {
  // The length comes from the first character, so a two-byte one is not split: "上午" gives "上" and
  // "PM" gives "P".
  if (s.empty()) return s;
  return s.substr(0, MbcsCharLen(s.c_str()));
}

// Day of the week of a date, 0 = Sunday.
int WeekDay(int y, int m, int d) {
  // Day 0 plus 4 is Thursday. The second modulo keeps earlier dates in 0 to 6: 1969-12-27 is day
  // -5, where -1 % 7 is -1 and becomes 6, Saturday.
  LONGLONG days = AfxDaysFromCivil(y, m, d);  // 1970-01-01 was a Thursday
  return (int)(((days + 4) % 7 + 7) % 7);
}

// Reads a quoted literal starting at pic[i] == '\''; '' inside a quote or on its own is a
// quote character. An unterminated quote runs to the end.
std::string ReadQuoted(const std::string& pic, size_t& i) {
  // Moves i past everything it reads, closing quote included, so the caller goes on from the new
  // i. Starting at the first quote of 'o''clock' it returns o'clock.
  std::string lit;
  if (i + 1 < pic.size() && pic[i + 1] == '\'') {
    i += 2;
    return "'";
  }
  ++i;
  while (i < pic.size()) {
    if (pic[i] == '\'') {
      if (i + 1 < pic.size() && pic[i + 1] == '\'') {
        lit += '\'';
        i += 2;
        continue;
      }
      ++i;
      return lit;
    }
    // Copies whole characters, so a trail byte is not examined as if it were a character of its
    // own.
    size_t n = MbcsCharLen(pic.c_str() + i);
    lit.append(pic, i, n);
    i += n;
  }
  return lit;
}

// Needs i inside the text; the result is at least 1, so callers that add it to i always move on.
size_t RunLength(const std::string& pic, size_t i) {
  size_t n = 1;
  while (i + n < pic.size() && pic[i + n] == pic[i]) ++n;
  return n;
}

}  // namespace

// ---- Ids ------------------------------------------------------------------------------------
LCID GetUserDefaultLCID() { return g_pUserLocale->lcid; }
LCID GetSystemDefaultLCID() { return AFX_LCID_ZH_CN; }
// Fixed at zh-CN; like the system and UI ids below, it does not follow AfxSetUserDefaultLocale.
LCID GetThreadLocale() { return AFX_LCID_ZH_CN; }
LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(g_pUserLocale->lcid); }
LANGID GetSystemDefaultLangID() { return AFX_LCID_ZH_CN; }
LANGID GetUserDefaultUILanguage() { return AFX_LCID_ZH_CN; }
BOOL IsValidLocale(LCID lcid, DWORD) { return KnownLocale(lcid) ? TRUE : FALSE; }

// Takes the two table languages only. The default ids are refused, although TableOf knows them,
// and a refusal leaves the present locale in place.
BOOL AfxSetUserDefaultLocale(LCID lcid) {
  const LANGID lang = LANGIDFROMLCID(lcid);
  if (lang != AFX_LCID_ZH_CN && lang != AFX_LCID_EN_US) return FALSE;
  g_pUserLocale = TableOf(lang);
  return TRUE;
}

namespace {
// A static inside the function is built at first use, so it is ready whenever another static's
// constructor asks for it.
std::map<LCTYPE, std::string>& UserLocaleOverrides() {
  static std::map<LCTYPE, std::string> overrides;
  return overrides;
}
}  // namespace

// Replaces one item until a null value removes the replacement. The type must come without
// modifier flags, as GetLocaleInfoA strips them before searching. The formatters read the tables
// through Item and do not see these values.
void AfxOverrideUserLocaleInfoForTesting(LCTYPE type, const char* value) {
  if (value == nullptr)
    UserLocaleOverrides().erase(type);
  else
    UserLocaleOverrides()[type] = value;
}

int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData) {
  const LocaleTable* table = TableOf(Locale);
  const char* v = table ? Lookup(*table, LCType) : nullptr;
  // An override applies only to the user's own table and only to an item that table has. While the
  // user's locale is zh-CN, a query for the system default meets the same table and so gets the
  // override as well.
  if (v != nullptr && table == g_pUserLocale && !UserLocaleOverrides().empty()) {
    auto it = UserLocaleOverrides().find(LCType & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER));
    if (it != UserLocaleOverrides().end()) v = it->second.c_str();
  }
  if (!v) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // In this form the buffer receives a binary DWORD, not text, and the result is its size in
  // bytes.
  if (LCType & LOCALE_RETURN_NUMBER) {
    char* end = nullptr;
    unsigned long n = std::strtoul(v, &end, 10);
    // The whole text must be a number: "3;0" stops at the semicolon and fails. Empty text needs
    // its own test, because strtoul then leaves end at the terminating null and *end alone looks
    // like success.
    if (!*v || *end) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    if (cchData == 0) return (int)sizeof(DWORD);
    if (!lpLCData || cchData < (int)sizeof(DWORD)) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    DWORD d = (DWORD)n;
    // Copied byte by byte because a char buffer need not be aligned for a DWORD.
    std::memcpy(lpLCData, &d, sizeof d);
    return (int)sizeof(DWORD);
  }
  return Output(v, lpLCData, cchData);
}

// ---- Date pictures --------------------------------------------------------------------------
namespace {

// Walks the picture once; runs of d, M, y or g become fields, and quoted or other text is copied.
// The caller must have checked the date, since month and day go into table lookups unchecked. The
// weekday is computed from the date, so st.wDayOfWeek does not matter.
std::string FormatDatePicture(const LocaleTable& table, const std::string& pic, const SYSTEMTIME& st) {
  std::string out;
  int wday = WeekDay(st.wYear, st.wMonth, st.wDay);
  size_t i = 0;
  while (i < pic.size()) {
    char c = pic[i];
    if (c == '\'') {
      out += ReadQuoted(pic, i);
      continue;
    }
    if (c == 'd' || c == 'M' || c == 'y' || c == 'g') {
      size_t n = RunLength(pic, i);
      i += n;
      switch (c) {
        case 'd':
          // One or two letters give the number, three the short name, four or more the full name.
          // The names start at Monday while wday starts at Sunday, so (wday + 6) % 7 turns
          // Sunday's 0 into 6 and Monday's 1 into 0. The item ids must be consecutive.
          if (n <= 2) AppendNumber(out, st.wDay, (int)n);
          else out += Item(table, (n == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + (wday + 6) % 7);
          break;
        case 'M':
          // The same rule by run length: in May, M is "5", MM "05", and longer runs pick a name,
          // with wMonth - 1 as the offset from January.
          if (n <= 2) AppendNumber(out, st.wMonth, (int)n);
          else out += Item(table, (n == 3 ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + st.wMonth - 1);
          break;
        case 'y':
          // For 2005, y gives "5", yy "05", and three or more letters the whole year.
          if (n <= 2) AppendNumber(out, st.wYear % 100, (int)n);
          else AppendNumber(out, st.wYear, 1);
          break;
        default:
          out += "公元";
          break;
      }
      continue;
    }
    // Stepping by characters matters here: the second byte of a GBK character may equal an ASCII
    // letter such as d or M and would be read as a field if the loop went byte by byte.
    size_t n = MbcsCharLen(pic.c_str() + i);
    out.append(pic, i, n);
    i += n;
  }
  return out;
}

enum TimeField { kLiteral, kHour12, kHour24, kMinute, kSecond, kMarker };
// A field carries its run length in count and leaves text empty; a literal has count 0 and its
// characters in text.
struct TimeElem {
  TimeField field;
  size_t count;
  std::string text;
};

// Works in three steps: split the picture into elements, drop the fields that the flags exclude
// together with their separators, then write what is left. Dropping needs the neighbours, which is
// why the text is not written while parsing.
std::string FormatTimePicture(const LocaleTable& table, const std::string& pic, DWORD flags, const SYSTEMTIME& st) {
  std::vector<TimeElem> el;
  size_t i = 0;
  // Joins neighbouring literals into one element, so two literals are never side by side and drop
  // can remove a whole separator by taking a single element.
  auto addLiteral = [&](const std::string& s) {
    if (!el.empty() && el.back().field == kLiteral) el.back().text += s;
    else el.push_back({kLiteral, 0, s});
  };
  while (i < pic.size()) {
    char c = pic[i];
    if (c == '\'') {
      addLiteral(ReadQuoted(pic, i));
      continue;
    }
    TimeField f = kLiteral;
    switch (c) {
      case 'h': f = kHour12; break;
      case 'H': f = kHour24; break;
      case 'm': f = kMinute; break;
      case 's': f = kSecond; break;
      case 't': f = kMarker; break;
    }
    if (f != kLiteral) {
      size_t n = RunLength(pic, i);
      i += n;
      el.push_back({f, n, ""});
      continue;
    }
    size_t n = MbcsCharLen(pic.c_str() + i);
    addLiteral(pic.substr(i, n));
    i += n;
  }
  // Drops field k and the separator text before it (after it, for a leading field).
  auto drop = [&](size_t k) {
    // Without seconds, "H:mm:ss" loses ss and the colon before it, leaving "H:mm". In "tt h:mm"
    // the marker comes first, so the blank after it goes instead.
    size_t from = k, to = k + 1;
    if (k > 0 && el[k - 1].field == kLiteral) from = k - 1;
    else if (k + 1 < el.size() && el[k + 1].field == kLiteral) to = k + 2;
    el.erase(el.begin() + from, el.begin() + to);
  };
  // Removing elements shifts the positions, so the scan restarts at 0. "h:mm:ss tt" without
  // minutes and seconds first loses \":mm\", then \":ss\", and \"h tt\" remains.
  for (size_t k = 0; k < el.size();) {
    TimeField f = el[k].field;
    bool remove = (f == kSecond && (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS))) ||
                  (f == kMinute && (flags & TIME_NOMINUTESORSECONDS)) ||
                  (f == kMarker && (flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT)));
    if (remove) {
      drop(k);
      k = 0;
      continue;
    }
    ++k;
  }
  // Hours 0 to 11 take the first marker, 12 to 23 the second, so midnight is AM and noon is PM.
  std::string marker = Item(table, st.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359);
  std::string out;
  for (const TimeElem& e : el) {
    // Longer runs count as two letters: HHH is padded just like HH.
    int width = e.count >= 2 ? 2 : 1;
    switch (e.field) {
      case kLiteral: out += e.text; break;
      case kHour12:
        // On the 12-hour clock 0 and 12 both show as 12, and 13 as 1. When the 24-hour clock is
        // forced, h falls through and is written as H would be.
        if (!(flags & TIME_FORCE24HOURFORMAT)) {
          AppendNumber(out, st.wHour % 12 == 0 ? 12 : st.wHour % 12, width);
          break;
        }
        [[fallthrough]];
      case kHour24: AppendNumber(out, st.wHour, width); break;
      case kMinute: AppendNumber(out, st.wMinute, width); break;
      case kSecond: AppendNumber(out, st.wSecond, width); break;
      // A single t writes one character of the marker, "A" or "上"; a longer run writes all of it.
      case kMarker: out += e.count == 1 ? FirstChar(marker) : marker; break;
    }
  }
  return out;
}

}  // namespace

int GetDateFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCSTR lpFormat, LPSTR lpDateStr,
                   int cchDate) {
  if (!KnownLocale(Locale) || (cchDate != 0 && !lpDateStr) || cchDate < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // kinds & (kinds - 1) clears the lowest set bit, so anything left means that two kinds were
  // asked for at once. A caller's own picture excludes all of them.
  DWORD kinds = dwFlags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
  if ((lpFormat && kinds) || (kinds & (kinds - 1))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  SYSTEMTIME st;
  if (lpDate) st = *lpDate;
  else GetLocalTime(&st);
  // The month is checked before the day, because || stops there and AfxDaysInMonth is called only
  // with a month from 1 to 12.
  if (st.wYear < 1 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > AfxDaysInMonth(st.wYear, st.wMonth)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With neither a picture nor a kind flag, the short date is used.
  std::string pic;
  if (lpFormat) pic = lpFormat;
  else pic = Item(*TableOf(Locale), kinds == DATE_LONGDATE ? LOCALE_SLONGDATE : kinds == DATE_YEARMONTH ? LOCALE_SYEARMONTH
                                                                                       : LOCALE_SSHORTDATE);
  return Output(FormatDatePicture(*TableOf(Locale), pic, st), lpDateStr, cchDate);
}

int GetTimeFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCSTR lpFormat, LPSTR lpTimeStr,
                   int cchTime) {
  if (!KnownLocale(Locale) || (cchTime != 0 && !lpTimeStr) || cchTime < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SYSTEMTIME st;
  if (lpTime) st = *lpTime;
  else GetLocalTime(&st);
  // Only the time fields are checked; the date part of lpTime may hold anything, as the picture
  // never uses it.
  if (st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const LocaleTable& table = *TableOf(Locale);
  std::string pic = lpFormat ? lpFormat : Item(table, LOCALE_STIMEFORMAT);
  return Output(FormatTimePicture(table, pic, dwFlags, st), lpTimeStr, cchTime);
}

// ---- Numbers --------------------------------------------------------------------------------
int GetNumberFormatA(LCID Locale, DWORD, LPCSTR lpValue, const NUMBERFMTA* lpFormat, LPSTR lpNumberStr,
                     int cchNumber) {
  // The value stays decimal text throughout, so there is no binary rounding and no limit on the
  // number of digits.
  if (!KnownLocale(Locale) || !lpValue || (cchNumber != 0 && !lpNumberStr) || cchNumber < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Parse: optional '-', digits, optional '.' digits; at least one digit.
  const char* p = lpValue;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  std::string intPart, fracPart;
  while (std::isdigit((unsigned char)*p)) intPart += *p++;
  if (*p == '.') {
    ++p;
    while (std::isdigit((unsigned char)*p)) fracPart += *p++;
  }
  // The whole text must be used up: "5." and ".5" pass, while "-", "1e3" and a leading blank or
  // plus sign fail.
  if (*p || (intPart.empty() && fracPart.empty())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }

  // Used when lpFormat is null; then only the separators come from the locale's table. A given
  // format replaces all six values.
  UINT digits = 2, leadingZero = 1, grouping = 3, negOrder = 1;
  std::string decSep = Item(*TableOf(Locale), LOCALE_SDECIMAL), thouSep = Item(*TableOf(Locale), LOCALE_STHOUSAND);
  if (lpFormat) {
    if (lpFormat->NumDigits > 9 || lpFormat->NegativeOrder > 4 || !lpFormat->lpDecimalSep ||
        !lpFormat->lpThousandSep) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    digits = lpFormat->NumDigits;
    leadingZero = lpFormat->LeadingZero;
    grouping = lpFormat->Grouping;
    decSep = lpFormat->lpDecimalSep;
    thouSep = lpFormat->lpThousandSep;
    negOrder = lpFormat->NegativeOrder;
  }

  // Round half up at the wanted number of fraction digits, on the decimal text.
  std::string all = intPart + fracPart;
  size_t intLen = intPart.size();
  // Decides by the first digit dropped. "9.995" at two digits: the digits 9995 are cut to 999, the
  // 5 rounds up, every 9 turns to 0 and a 1 goes in front, giving 1000. intLen grows to 2, so the
  // result is 10.00.
  if (fracPart.size() > digits) {
    bool up = fracPart[digits] >= '5';
    all.resize(intLen + digits);
    if (up) {
      // k may start at -1: ".5" at no fraction digits leaves no digit at all, and the insertion
      // then makes it 1.
      int k = (int)all.size() - 1;
      while (k >= 0 && all[k] == '9') all[k--] = '0';
      if (k >= 0) all[k]++;
      else {
        all.insert(all.begin(), '1');
        ++intLen;
      }
    }
  } else {
    all.append(digits - fracPart.size(), '0');
  }
  std::string ip = all.substr(0, intLen), fp = all.substr(intLen);
  // Leading zeros of the input go here, so "007" groups as 7; a single zero returns below if the
  // format wants one.
  size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? "" : ip.substr(nz);
  // Tested after rounding, so "-0.001" at two digits is written "0.00" without a minus sign.
  bool zero = ip.empty() && fp.find_first_not_of('0') == std::string::npos;
  if (ip.empty() && leadingZero) ip.assign(1, '0');

  // Group the integer digits from the right: the first size, then the second repeatedly.
  std::vector<int> groups;
  // Splits the setting into its decimal digits, leftmost first: 32 becomes 3, 2, and 123456789 is
  // then grouped as 12,34,56,789. A setting of 0 gives no groups, and the digits stay together.
  for (UINT g = grouping; g; g /= 10) groups.insert(groups.begin(), (int)(g % 10));
  std::string grouped;
  if (!groups.empty() && groups[0] > 0) {
    int gi = 0, inGroup = 0;
    for (int k = (int)ip.size() - 1; k >= 0; --k) {
      grouped.insert(grouped.begin(), ip[k]);
      // The test k > 0 prevents a separator in front of the first digit: 123456 becomes 123,456
      // and not ,123,456.
      if (++inGroup == groups[gi] && k > 0) {
        grouped.insert(0, thouSep);
        inGroup = 0;
        if (gi + 1 < (int)groups.size() && groups[gi + 1] > 0) ++gi;
      }
    }
  } else {
    grouped = ip;
  }
  std::string num = grouped;
  if (digits > 0) num += decSep + fp;
  if (negative && !zero) {
    switch (negOrder) {
      case 0: num = "(" + num + ")"; break;
      case 1: num = "-" + num; break;
      case 2: num = "- " + num; break;
      case 3: num += "-"; break;
      default: num += " -"; break;
    }
  }
  return Output(num, lpNumberStr, cchNumber);
}

// ---- Comparison -----------------------------------------------------------------------------
namespace {

// What CompareStringA weighs for one character: primary decides first over the whole string, and
// caseWeight counts only when the primaries are all equal.
struct SortChar {
  int primary;
  int caseWeight;  // 0 lower case or no case, 1 capital
};

bool IsSymbolChar(const unsigned char* p, int len) {
  if (len == 1) return !std::isalnum(*p) && *p < 0x80;
  return p[0] == 0xA1 || p[0] == 0xA3;  // full-width punctuation and blanks
}

// Builds one entry per character, not per byte, and leaves symbols out entirely under
// NORM_IGNORESYMBOLS, so "co-op" and "coop" then get equal keys. A negative cch means that the
// text runs to its null.
std::vector<SortChar> SortKey(LPCSTR s, int cch, DWORD flags) {
  std::vector<SortChar> key;
  const unsigned char* p = (const unsigned char*)s;
  size_t n = cch < 0 ? std::strlen(s) : (size_t)cch;
  size_t i = 0;
  while (i < n) {
    // A lead byte makes a pair only if a nonzero byte follows within the count; otherwise it
    // stands alone, so a text cut in the middle of a character is not read past its end.
    int len = (IsDBCSLeadByte(p[i]) && i + 1 < n && p[i + 1] != 0) ? 2 : 1;
    if (!((flags & NORM_IGNORESYMBOLS) && IsSymbolChar(p + i, len))) {
      SortChar c{0, 0};
      unsigned char b = p[i];
      // The offsets keep the groups apart: other single bytes from 0x100, digits from 0x200,
      // letters from 0x300, two-byte characters above 0x10000. So "_" sorts before "9", "9" before
      // "a", and "a" before any Chinese character. Pairs order by their code: B0A1 gives 0x1B0A1.
      if (len == 2) c.primary = 0x10000 + (b << 8) + p[i + 1];
      else if (std::isdigit(b)) c.primary = 0x200 + b;
      else if (std::isalpha(b)) {
        // Both cases share one primary, 0x361 for "a" and "A"; the case goes into the second
        // weight.
        c.primary = 0x300 + std::tolower(b);
        c.caseWeight = std::isupper(b) ? 1 : 0;
      } else c.primary = 0x100 + b;
      key.push_back(c);
    }
    i += len;
  }
  return key;
}

}  // namespace

// The locale id is ignored: the order is the same for each. As 0 means failure, equality is
// CSTR_EQUAL and callers must not test the result as a plain truth value.
int CompareStringA(LCID, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1, LPCSTR lpString2, int cchCount2) {
  if (!lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<SortChar> a = SortKey(lpString1, cchCount1, dwCmpFlags);
  std::vector<SortChar> b = SortKey(lpString2, cchCount2, dwCmpFlags);
  size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k)
    if (a[k].primary != b[k].primary) return a[k].primary < b[k].primary ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
  // Length comes before case: "A" sorts before "ab", since its primaries are a prefix of the
  // other's.
  if (a.size() != b.size()) return a.size() < b.size() ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
  // Both keys have the same length by now, so n covers them fully. "a" sorts before "A" here, and
  // NORM_IGNORECASE makes them equal.
  if (!(dwCmpFlags & NORM_IGNORECASE))
    for (size_t k = 0; k < n; ++k)
      if (a[k].caseWeight != b[k].caseWeight)
        return a[k].caseWeight < b[k].caseWeight ? CSTR_LESS_THAN : CSTR_GREATER_THAN;
  return CSTR_EQUAL;
}

// ---- C run-time locale ----------------------------------------------------------------------
namespace {

// This exact text is what gets stored, returned and compared. CanonicalLocale must accept it too,
// because callers save the result of _tsetlocale and pass it back later.
const char kUserLocaleName[] = "Chinese_People's Republic of China.936";
// The second locale of the system, English (United States), for tests of the other language.
const char kEnglishLocaleName[] = "English_United States.1252";
// kCategories, kCategoryNames and g_crtNames share one index, so an entry added to one needs its
// partner at the same place in the others and a new kCategoryCount.
const int kCategories[] = {LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME};
const char* const kCategoryNames[] = {"LC_COLLATE", "LC_CTYPE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME"};
constexpr int kCategoryCount = 5;

std::mutex g_crtLock;
// A C program starts in the "C" locale in every category; read and write these names only under
// g_crtLock.
std::string g_crtNames[kCategoryCount] = {"C", "C", "C", "C", "C"};
// Holds the text whose pointer _tsetlocale returns. With one per thread, a call on another thread
// cannot change it; the next call on the same thread does.
thread_local std::string t_crtResult;

std::string Lower(std::string s) {
  for (char& c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

// The canonical name of a locale name, or "" when the name is not known.
std::string CanonicalLocale(const std::string& name) {
  if (name.empty()) return kUserLocaleName;
  // Compared before lower-casing, so these two names must be written in capitals.
  if (name == "C" || name == "POSIX") return "C";
  std::string s = Lower(name), codePage;
  // Splits off the code page: "Chinese_China.936" leaves "chinese_china" and "936". A page outside
  // these four makes the whole name unknown.
  size_t dot = s.find('.');
  if (dot != std::string::npos) {
    codePage = s.substr(dot + 1);
    s.resize(dot);
    if (codePage != "936" && codePage != "1252" && codePage != "acp" && codePage != "ocp") return "";
  }
  if (s.empty()) return codePage.empty() ? "" : kUserLocaleName;
  std::string lang = s, country;
  size_t sep = s.find_first_of("_-");
  // Separates language and country, so "zh-CN" becomes "zh" and "cn". Names beginning "chinese-"
  // are kept whole, or "chinese-simplified" would be taken for a country called "simplified".
  if (sep != std::string::npos && s.compare(0, 8, "chinese-") != 0) {
    lang = s.substr(0, sep);
    country = s.substr(sep + 1);
  }
  static const char* const kLangs[] = {"chinese", "chinese (simplified)", "chinese-simplified", "chs", "zh", "zhi",
                                       "chinese_simplified"};
  static const char* const kCountries[] = {"", "china", "people's republic of china", "prc", "cn", "chn"};
  bool langOk = false, countryOk = false;
  for (const char* l : kLangs) langOk |= lang == l;
  for (const char* c : kCountries) countryOk |= country == c;
  // A code page of the other language contradicts the name, so "chs.1252" is refused, as "enu.936"
  // is below; "acp" and "ocp" go with either.
  if (langOk && countryOk) return codePage == "1252" ? "" : kUserLocaleName;
  static const char* const kEnglishLangs[] = {"english", "enu", "en", "american"};
  static const char* const kEnglishCountries[] = {"", "united states", "usa", "us", "america"};
  bool englishOk = false, usOk = false;
  for (const char* l : kEnglishLangs) englishOk |= lang == l;
  for (const char* c : kEnglishCountries) usOk |= country == c;
  return englishOk && usOk && codePage != "936" ? kEnglishLocaleName : "";
}

// Gives -1 for LC_ALL as well as for an unknown value, so the caller must test for LC_ALL
// separately.
int CategoryIndex(int category) {
  for (int k = 0; k < kCategoryCount; ++k)
    if (kCategories[k] == category) return k;
  return -1;
}

}  // namespace

// With a null locale this only queries. Otherwise it sets and then returns the resulting name; an
// unknown name or category returns null and changes nothing. The lock is held throughout, so the
// answer matches the state just set.
char* _tsetlocale(int category, const char* locale) {
  std::lock_guard<std::mutex> g(g_crtLock);
  int index = CategoryIndex(category);
  if (category != LC_ALL && index < 0) return nullptr;
  if (locale) {
    if (category == LC_ALL && std::strchr(locale, '=')) {
      // A combined name as the LC_ALL query returns it: "LC_COLLATE=...;LC_CTYPE=...".
      std::string names[kCategoryCount];
      // Works on a copy, so a bad part later in the text cannot leave some categories changed and
      // others not. Categories that the text does not mention keep their present names.
      for (int k = 0; k < kCategoryCount; ++k) names[k] = g_crtNames[k];
      std::string all = locale;
      size_t pos = 0;
      while (pos < all.size()) {
        size_t end = all.find(';', pos);
        if (end == std::string::npos) end = all.size();
        std::string part = all.substr(pos, end - pos);
        size_t eq = part.find('=');
        int k = -1;
        // Without an equals sign the loop does not run and k stays -1, so the part is refused
        // below.
        for (int c = 0; c < kCategoryCount && eq != std::string::npos; ++c)
          if (part.compare(0, eq, kCategoryNames[c]) == 0) k = c;
        std::string canon = eq == std::string::npos ? "" : CanonicalLocale(part.substr(eq + 1));
        if (k < 0 || canon.empty()) return nullptr;
        names[k] = canon;
        pos = end + 1;
      }
      for (int k = 0; k < kCategoryCount; ++k) g_crtNames[k] = names[k];
    } else {
      std::string canon = CanonicalLocale(locale);
      if (canon.empty()) return nullptr;
      if (category == LC_ALL)
        for (std::string& n : g_crtNames) n = canon;
      else
        g_crtNames[index] = canon;
    }
  }
  if (category != LC_ALL) {
    t_crtResult = g_crtNames[index];
  } else {
    // One name is enough when all categories agree; otherwise the answer is the combined form that
    // the branch above can read back.
    bool same = true;
    for (int k = 1; k < kCategoryCount; ++k) same &= g_crtNames[k] == g_crtNames[0];
    if (same) {
      t_crtResult = g_crtNames[0];
    } else {
      t_crtResult.clear();
      for (int k = 0; k < kCategoryCount; ++k) {
        if (k) t_crtResult += ';';
        t_crtResult += std::string(kCategoryNames[k]) + "=" + g_crtNames[k];
      }
    }
  }
  return t_crtResult.data();
}

// True for any locale other than "C", the English one included. Takes g_crtLock itself, which is
// not recursive, so it must not be called while that lock is held.
BOOL AfxCrtTimeLocaleIsUser() {
  std::lock_guard<std::mutex> g(g_crtLock);
  return g_crtNames[CategoryIndex(LC_TIME)] != "C";
}

// Returns 0 for the "C" locale, so a caller must treat 0 as no locale chosen before passing it on:
// TableOf would read it as the user default.
LCID AfxCrtTimeLocaleId() {
  std::lock_guard<std::mutex> g(g_crtLock);
  const std::string& name = g_crtNames[CategoryIndex(LC_TIME)];
  if (name == kEnglishLocaleName) return AFX_LCID_EN_US;
  return name == "C" ? 0 : AFX_LCID_ZH_CN;
}
