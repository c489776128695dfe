/*
 * Converts between calendar dates, file times (100 ns ticks since 1601) and time_t, and formats
 * dates in the manner of strftime. Readings of the current time go through NowFileTime, which
 * prefers a fixed time, then an installed clock, then the system clock. The SYSTEMTIME conversions
 * count days with AfxDaysFromCivil and AfxCivilFromDays, two inverse functions whose day 0 is
 * 1970-01-01. Offsets for local time come from the C library's zone rules. CTime holds whole
 * seconds and derives its local fields anew on each request, and both its Format methods end in
 * AfxFormatTm.
 */
#include "platform/core/time.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/locale.h"

// ---- Calendar arithmetic --------------------------------------------------------------------
// Eras of 400 years (146097 days) starting on 1 March, so that the leap day ends a year.
LONGLONG AfxDaysFromCivil(LONGLONG y, int m, int d) {
  // January and February count as the last months of the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are moved down first: year -1 gives era -1
  // and year 399 of that era, keeping yoe within 0 to 399.
  LONGLONG era = (y >= 0 ? y : y - 399) / 400;
  LONGLONG yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
  // April, 61 for May, 306 for January.
  LONGLONG doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  // The extra leap day of the 400th year is the last day of the era, so no day after it needs a
  // term here.
  LONGLONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 1 March of year 0 to 1970-01-01. For that date era is 4, yoe 369,
  // doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

void AfxCivilFromDays(LONGLONG z, LONGLONG& y, int& m, int& d) {
  z += 719468;
  LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
  LONGLONG doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters only on the final day of
  // an era: 146096 - 100 + 4 - 1 is 145999, which gives year 399, where leaving it out would give
  // 400.
  LONGLONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  LONGLONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula: day 30 gives month 0 (31 March), day 31 gives month 1 (1 April).
  LONGLONG mp = (5 * doy + 2) / 153;
  d = (int)(doy - (153 * mp + 2) / 5 + 1);
  m = (int)(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the following calendar year, undoing the first step of
  // AfxDaysFromCivil.
  y = yoe + era * 400 + (m <= 2);
}

// So 2000 is a leap year and 1900 is not.
BOOL AfxIsLeapYear(LONGLONG y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int AfxDaysInMonth(LONGLONG y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A length of 0 means that no day number is valid for such a month.
  if (m < 1 || m > 12) return 0;
  return m == 2 && AfxIsLeapYear(y) ? 29 : kDays[m - 1];
}

// ---- Clock ----------------------------------------------------------------------------------
namespace {

std::atomic<AFX_CLOCK_FUNC> g_clock{nullptr};
std::atomic<bool> g_fixed{false};
std::atomic<ULONGLONG> g_fixedTime{0};

ULONGLONG SystemClock() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return AFX_FILETIME_UNIX_EPOCH + (ULONGLONG)ts.tv_sec * AFX_FILETIME_PER_SECOND + (ULONGLONG)ts.tv_nsec / 100;
}

ULONGLONG NowFileTime() {
  // The fixed time wins over an installed clock.
  if (g_fixed) return g_fixedTime;
  // One read into a local, so the pointer tested is the pointer called.
  AFX_CLOCK_FUNC f = g_clock;
  return f ? f() : SystemClock();
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
ULONGLONG ToTicks(const FILETIME* ft) { return ((ULONGLONG)ft->dwHighDateTime << 32) | ft->dwLowDateTime; }
void FromTicks(ULONGLONG t, FILETIME* ft) {
  ft->dwLowDateTime = (DWORD)t;
  ft->dwHighDateTime = (DWORD)(t >> 32);
}

// Whole seconds since 1970 of a file time (rounded down).
time_t TicksToUnix(ULONGLONG t) {
  // The subtraction is done in signed time_t, so moments before 1970 come out negative; file time
  // 0 becomes -11644473600.
  return (time_t)(t / AFX_FILETIME_PER_SECOND) - (time_t)(AFX_FILETIME_UNIX_EPOCH / AFX_FILETIME_PER_SECOND);
}

// Offset of local time from UTC, in seconds, at a UTC moment.
long LocalOffsetAt(time_t utc) {
  struct tm lt;
  if (!localtime_r(&utc, &lt)) return 0;
  // Positive east of Greenwich, and it includes daylight saving time when that is in force at the
  // given moment.
  return lt.tm_gmtoff;
}

}  // namespace

void AfxSetClockForTesting(AFX_CLOCK_FUNC pfnClock) {
  // Ends a fixed time too, which would otherwise hide the new clock. A null function brings back
  // the system clock.
  g_fixed = false;
  g_clock = pfnClock;
}

void AfxSetFixedTimeForTesting(const SYSTEMTIME* pUtc) {
  FILETIME ft;
  // A null pointer or an invalid date switches the fixed time off and lets the clock run again.
  if (pUtc && SystemTimeToFileTime(pUtc, &ft)) {
    // Stored before the flag is raised, so a thread that sees the flag does not read an older
    // time.
    g_fixedTime = ToTicks(&ft);
    g_fixed = true;
  } else {
    g_fixed = false;
  }
}

// ---- System time calls ----------------------------------------------------------------------
void GetSystemTimeAsFileTime(LPFILETIME lpFileTime) {
  if (lpFileTime) FromTicks(NowFileTime(), lpFileTime);
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  if (!lpSystemTime) return;
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  FileTimeToSystemTime(&ft, lpSystemTime);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (!lpSystemTime) return;
  FILETIME ft, lft;
  GetSystemTimeAsFileTime(&ft);
  // A clock set before the earliest local time that can be written keeps universal time.
  if (!FileTimeToLocalFileTime(&ft, &lft)) lft = ft;
  FileTimeToSystemTime(&lft, lpSystemTime);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft) {
  // The month is tested before it is used to find the length of the month. wDayOfWeek is neither
  // checked nor used.
  if (!st || !ft || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
      st->wDay > AfxDaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
      st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Not negative, because years before 1601 were refused above; the cast to unsigned below relies
  // on this.
  LONGLONG days = AfxDaysFromCivil(st->wYear, st->wMonth, st->wDay) - AfxDaysFromCivil(1601, 1, 1);
  ULONGLONG secs = (ULONGLONG)days * 86400 + st->wHour * 3600u + st->wMinute * 60u + st->wSecond;
  FromTicks(secs * AFX_FILETIME_PER_SECOND + st->wMilliseconds * 10000ull, ft);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st) {
  if (!ft || !st) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ULONGLONG t = ToTicks(ft);
  // File times with the top bit set are refused, so the values handled below also fit a signed
  // 64-bit number.
  if (t >= 0x8000000000000000ull) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ULONGLONG secs = t / AFX_FILETIME_PER_SECOND;
  LONGLONG days = (LONGLONG)(secs / 86400);
  ULONGLONG sod = secs % 86400;
  LONGLONG y;
  int m, d;
  AfxCivilFromDays(days + AfxDaysFromCivil(1601, 1, 1), y, m, d);
  // Still needed after the range test, as 2^63 ticks reach into the year 30828. It keeps every
  // result within the years SystemTimeToFileTime accepts.
  if (y > 30827) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  st->wYear = (WORD)y;
  st->wMonth = (WORD)m;
  st->wDay = (WORD)d;
  st->wDayOfWeek = (WORD)((days + 1) % 7);  // 1601-01-01 was a Monday
  st->wHour = (WORD)(sod / 3600);
  st->wMinute = (WORD)(sod / 60 % 60);
  st->wSecond = (WORD)(sod % 60);
  st->wMilliseconds = (WORD)(t % AFX_FILETIME_PER_SECOND / 10000);
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME lft) {
  if (!ft || !lft) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ULONGLONG t = ToTicks(ft);
  // The offset is looked up for the moment being converted, not for today, so a summer date gets
  // summer time even when converted in winter.
  LONGLONG shift = (LONGLONG)LocalOffsetAt(TicksToUnix(t)) * (LONGLONG)AFX_FILETIME_PER_SECOND;
  // West of Greenwich the first hours of 1601 would fall below zero and wrap to a huge unsigned
  // value.
  if ((shift < 0 && t < (ULONGLONG)-shift)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FromTicks(t + shift, lft);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lft, LPFILETIME ft) {
  if (!ft || !lft) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ULONGLONG t = ToTicks(lft);
  // The local ticks are read as if they were universal time, so gmtime_r splits them into clock
  // fields without applying a zone.
  time_t local = TicksToUnix(t);
  struct tm parts;
  if (!gmtime_r(&local, &parts)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Asks mktime to work out for itself whether daylight saving time applies on that date.
  parts.tm_isdst = -1;
  time_t utc = mktime(&parts);
  // For a zone 8 hours ahead, 08:00 local is 00:00 universal, so the shift is 28800 seconds.
  // Moving the original ticks by it keeps the fraction of a second that time_t cannot hold.
  LONGLONG shift = (LONGLONG)(local - utc) * (LONGLONG)AFX_FILETIME_PER_SECOND;
  if (shift > 0 && t < (ULONGLONG)shift) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FromTicks(t - shift, ft);
  return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  ULONGLONG x = ToTicks(a), y = ToTicks(b);
  // Compares instead of subtracting, because a 64-bit difference would not fit the LONG result.
  return x < y ? -1 : x > y ? 1 : 0;
}

// ---- CTimeSpan ------------------------------------------------------------------------------
CString CTimeSpan::Format(LPCSTR pszFormat) const {
  CString out;
  if (!pszFormat) return out;
  for (const char* p = pszFormat; *p;) {
    if (*p != '%') {
      // A double-byte character is copied in one piece, so its second byte is not examined as a
      // character of its own.
      int n = MbcsCharLen(p);
      out.Append(p, n);
      p += n;
      continue;
    }
    char c = p[1];
    char buf[32];
    switch (c) {
      case 'D': std::snprintf(buf, sizeof buf, "%lld", (long long)GetDays()); break;
      case 'H': std::snprintf(buf, sizeof buf, "%02d", (int)GetHours()); break;
      case 'M': std::snprintf(buf, sizeof buf, "%02d", (int)GetMinutes()); break;
      case 'S': std::snprintf(buf, sizeof buf, "%02d", (int)GetSeconds()); break;
      case '%': std::snprintf(buf, sizeof buf, "%%"); break;
      // A lone percent sign at the end is copied and the loop left here, since advancing by 2
      // would step past the terminator.
      case '\0':
        out += '%';
        return out;
      // An unknown letter is kept together with its percent sign.
      default: std::snprintf(buf, sizeof buf, "%%%c", c); break;
    }
    out += buf;
    p += 2;
  }
  return out;
}

// ---- CTime ----------------------------------------------------------------------------------
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  ENSURE(nYear >= 1900 && nYear <= 30000);
  ENSURE(nMonth >= 1 && nMonth <= 12);
  // The day is checked against 31 for all months; mktime normalizes the excess, so 31 April
  // becomes 1 May.
  ENSURE(nDay >= 1 && nDay <= 31);
  ENSURE(nHour >= 0 && nHour <= 23);
  ENSURE(nMin >= 0 && nMin <= 59);
  ENSURE(nSec >= 0 && nSec <= 59);
  struct tm t = {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  m_time = mktime(&t);
  // mktime returns -1 on failure but also for the second before 1970 began in universal time, so a
  // result dated 31 December 1969 is let through.
  if (m_time == (time_t)-1 && !(t.tm_year == 69 && t.tm_mon == 11 && t.tm_mday == 31)) AfxThrowInvalidArgException();
}

// The date word packs 7 bits of years since 1980, 4 of month and 5 of day: 0x5A21 gives 45, 1 and
// 1, or 2025-01-01. The time word has 5, 6 and 5 bits, with seconds stored in steps of two. A zero
// date has month 0 and fails the range check.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11, (wDosTime >> 5) & 0x3F,
            (wDosTime & 0x1F) * 2, nDST) {}

// Taken as local time under the same range checks; milliseconds are dropped.
CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime((int)st.wYear, (int)st.wMonth, (int)st.wDay, (int)st.wHour, (int)st.wMinute, (int)st.wSecond, nDST) {}

// The daylight saving argument is ignored because a file time is universal.
CTime::CTime(const FILETIME& ft, int) : m_time(TicksToUnix(ToTicks(&ft))) {}

CTime CTime::GetCurrentTime() { return CTime(TicksToUnix(NowFileTime())); }

BOOL CTime::IsValidFILETIME(const FILETIME& ft) {
  SYSTEMTIME st;
  return FileTimeToSystemTime(&ft, &st);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  if (!ptm) return nullptr;
  time_t t = m_time;
  return localtime_r(&t, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (!ptm) return nullptr;
  time_t t = m_time;
  return gmtime_r(&t, ptm);
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t;
  // st is left untouched when the year does not fit.
  if (!GetLocalTm(&t) || t.tm_year + 1900 > 30827 || t.tm_year + 1900 < 1601) return FALSE;
  st.wYear = (WORD)(t.tm_year + 1900);
  st.wMonth = (WORD)(t.tm_mon + 1);
  st.wDayOfWeek = (WORD)t.tm_wday;
  st.wDay = (WORD)t.tm_mday;
  st.wHour = (WORD)t.tm_hour;
  st.wMinute = (WORD)t.tm_min;
  st.wSecond = (WORD)t.tm_sec;
  st.wMilliseconds = 0;
  return TRUE;
}

namespace {
struct tm LocalParts(time_t t) {
  // If the conversion fails the fields stay zero, so the getters report year 1900, month 1 and day
  // 0.
  struct tm parts = {};
  localtime_r(&t, &parts);
  return parts;
}
}  // namespace

int CTime::GetYear() const { return LocalParts(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalParts(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalParts(m_time).tm_mday; }
int CTime::GetHour() const { return LocalParts(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalParts(m_time).tm_min; }
int CTime::GetSecond() const { return LocalParts(m_time).tm_sec; }
// Counts from 1 for Sunday to 7 for Saturday, while tm_wday starts at 0.
int CTime::GetDayOfWeek() const { return LocalParts(m_time).tm_wday + 1; }

CString CTime::Format(LPCSTR pszFormat) const {
  struct tm t;
  if (!GetLocalTm(&t)) return CString();
  return AfxFormatTm(pszFormat, t);
}

CString CTime::FormatGmt(LPCSTR pszFormat) const {
  struct tm t;
  if (!GetGmtTm(&t)) return CString();
  return AfxFormatTm(pszFormat, t);
}

// ---- strftime ---------------------------------------------------------------------------------
namespace {

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The locale of the names and pictures: the English tables while the C run-time locale is
// "English_United States", else the user's.
LCID CrtLocale() { return AfxCrtTimeLocaleId() == AFX_LCID_EN_US ? AFX_LCID_EN_US : LOCALE_USER_DEFAULT; }

std::string LocaleText(LCTYPE type) {
  char buf[80];
  // A failed query gives an empty string, so the field vanishes from the output and the rest is
  // still formatted.
  return GetLocaleInfoA(CrtLocale(), type, buf, sizeof buf) ? std::string(buf) : std::string();
}

SYSTEMTIME ToSystemTime(const struct tm& t) {
  SYSTEMTIME st = {};
  st.wYear = (WORD)(t.tm_year + 1900);
  st.wMonth = (WORD)(t.tm_mon + 1);
  st.wDay = (WORD)t.tm_mday;
  st.wDayOfWeek = (WORD)t.tm_wday;
  st.wHour = (WORD)t.tm_hour;
  st.wMinute = (WORD)t.tm_min;
  st.wSecond = (WORD)t.tm_sec;
  return st;
}

std::string LocaleDate(const struct tm& t, DWORD flags) {
  SYSTEMTIME st = ToSystemTime(t);
  char buf[128];
  return GetDateFormatA(CrtLocale(), flags, &st, nullptr, buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string LocaleTime(const struct tm& t) {
  SYSTEMTIME st = ToSystemTime(t);
  char buf[128];
  return GetTimeFormatA(CrtLocale(), 0, &st, nullptr, buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string Number(long long v, int width, bool noPad) {
  char buf[32];
  // With width 2, the value 7 prints as 07, or as 7 when noPad is set.
  std::snprintf(buf, sizeof buf, "%0*lld", noPad ? 1 : width, v);
  return buf;
}

}  // namespace

CString AfxFormatTm(LPCSTR pszFormat, const struct tm& t) {
  std::string out;
  if (!pszFormat) return CString();
  const bool user = AfxCrtTimeLocaleIsUser();
  // The double remainder brings out-of-range values back to 0 to 6, for example -1 to 6, so the
  // name tables are not read out of bounds. The month gets the same treatment.
  const int wday = ((t.tm_wday % 7) + 7) % 7;
  const int mon = ((t.tm_mon % 12) + 12) % 12;
  // Widened before adding, as tm_year near the int limit would overflow.
  const long long year = (long long)t.tm_year + 1900;
  for (const char* p = pszFormat; *p;) {
    if (*p != '%') {
      int n = MbcsCharLen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    // Remembers the percent sign so that an unknown or cut-off code can be copied as it was
    // written.
    const char* start = p++;
    bool alt = false;
    if (*p == '#') {
      alt = true;
      ++p;
    }
    char c = *p;
    if (!c) {
      out.append(start);
      break;
    }
    ++p;
    switch (c) {
      // The locale's day names start with Monday, so Sunday (0) maps to offset 6 and Monday (1) to
      // offset 0; the built-in table starts with Sunday and needs no shift.
      case 'a': out += user ? LocaleText(LOCALE_SABBREVDAYNAME1 + (wday + 6) % 7) : std::string(kDayNames[wday], 3); break;
      case 'A': out += user ? LocaleText(LOCALE_SDAYNAME1 + (wday + 6) % 7) : kDayNames[wday]; break;
      case 'b': out += user ? LocaleText(LOCALE_SABBREVMONTHNAME1 + mon) : std::string(kMonthNames[mon], 3); break;
      case 'B': out += user ? LocaleText(LOCALE_SMONTHNAME1 + mon) : kMonthNames[mon]; break;
      case 'c':
        // Outside the user locale the function calls itself with a fixed picture. Those pictures
        // contain no c, x or X, so the recursion stops after one level.
        if (user) out += LocaleDate(t, alt ? DATE_LONGDATE : DATE_SHORTDATE) + " " + LocaleTime(t);
        else out += AfxFormatTm(alt ? "%A, %B %#d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S", t).str();
        break;
      case 'x':
        if (user) out += LocaleDate(t, alt ? DATE_LONGDATE : DATE_SHORTDATE);
        else out += AfxFormatTm(alt ? "%A, %B %#d, %Y" : "%m/%d/%y", t).str();
        break;
      case 'X':
        if (user) out += LocaleTime(t);
        else out += AfxFormatTm("%H:%M:%S", t).str();
        break;
      case 'd': out += Number(t.tm_mday, 2, alt); break;
      case 'H': out += Number(t.tm_hour, 2, alt); break;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case 'I': out += Number(t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, 2, alt); break;
      case 'j': out += Number(t.tm_yday + 1, 3, alt); break;
      case 'm': out += Number(mon + 1, 2, alt); break;
      case 'M': out += Number(t.tm_min, 2, alt); break;
      case 'S': out += Number(t.tm_sec, 2, alt); break;
      case 'p':
        if (user) out += LocaleText(t.tm_hour < 12 ? LOCALE_S1159 : LOCALE_S2359);
        else out += t.tm_hour < 12 ? "AM" : "PM";
        break;
      // Days before the first Sunday are week 0. If 1 January is a Wednesday, it gives (0 + 7 - 3)
      // / 7 = 0, and Sunday the 5th gives (4 + 7 - 0) / 7 = 1.
      case 'U': out += Number((t.tm_yday + 7 - wday) / 7, 2, alt); break;
      // The same count with Monday as day 0: in that year Sunday the 5th is still in week 0, and
      // Monday the 6th begins week 1.
      case 'W': out += Number((t.tm_yday + 7 - (wday + 6) % 7) / 7, 2, alt); break;
      case 'w': out += Number(wday, 1, alt); break;
      // The second remainder keeps negative years within 0 to 99.
      case 'y': out += Number(((year % 100) + 100) % 100, 2, alt); break;
      case 'Y': out += Number(year, 1, alt); break;
      case 'z':
      case 'Z':
        // tzname is filled in by tzset, so it must run first. An unknown daylight saving state
        // (negative) gets the standard name.
        tzset();
        out += tzname[t.tm_isdst > 0 ? 1 : 0];
        break;
      case '%': out += '%'; break;
      default:
        if (IsDBCSLeadByte((BYTE)c) && *p) ++p;  // keep a double-byte character whole
        out.append(start, p - start);
        break;
    }
  }
  return CString(out);
}
