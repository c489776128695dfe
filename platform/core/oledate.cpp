/*
 * Converts between OLE DATE numbers, calendar fields and text, and builds the arithmetic of
 * COleDateTime and COleDateTimeSpan on that. A DATE counts days from 1899-12-30, and below zero
 * its fraction still runs forward through the day, so -1.25 is 06:00 on 1899-12-29. Code that
 * compares, adds or splits dates therefore first takes DoubleFromDate, which gives an evenly
 * running time line. Compose makes a DATE from fields that ValidFields accepted, and BreakDown
 * goes the other way for the getters and formatters. Each object has a status beside its number;
 * in sums and differences null wins over invalid.
 */
#include "platform/core/oledate.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/com.h"
#include "platform/core/time.h"

namespace {

const LONGLONG kEpochDays = AfxDaysFromCivil(1899, 12, 30);  // days from 1970 to the OLE epoch

// A DATE broken down to whole seconds.
struct DateParts {
  int year, month, day, hour, minute, second;
  int dayOfWeek;  // 0 = Sunday
  int dayOfYear;  // 1 = 1 January
  LONGLONG days;  // whole days since the epoch
};

// Within 0100-01-01 00:00:00 .. 9999-12-31 23:59:59 (NaN is not).
bool InRange(DATE dt) {
  // The limits are compared on the even time line, because a raw negative DATE gets smaller as its
  // day goes on. NaN fails both comparisons.
  double lin = COleDateTime::DoubleFromDate(dt);
  return lin >= MIN_DATE && lin < MAX_DATE + AFX_OLE_DATETIME_HALFSECOND;
}

bool BreakDown(DATE dt, DateParts& p) {
  if (!InRange(dt)) return false;
  double lin = COleDateTime::DoubleFromDate(dt);
  // Rounding to seconds comes before the split into day and time, so 23:59:59.6 carries into the
  // next day instead of showing a 60th second.
  LONGLONG secs = std::llround(lin * 86400.0);
  // Division rounds down, also below zero, so that the second of the day is never negative. For
  // DATE -1.25, lin is -0.75 and secs -64800; days becomes -(151199 / 86400) = -1 and sod 21600,
  // which is 06:00.
  LONGLONG days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  LONGLONG sod = secs - days * 86400;
  LONGLONG y;
  int m, d;
  AfxCivilFromDays(days + kEpochDays, y, m, d);
  // p is written only after this last check, so a failed call leaves it untouched.
  if (y < 100 || y > 9999) return false;
  p.year = (int)y;
  p.month = m;
  p.day = d;
  p.hour = (int)(sod / 3600);
  p.minute = (int)(sod / 60 % 60);
  p.second = (int)(sod % 60);
  p.days = days;
  // The remainder of a negative number is negative in C++, hence the + 7 and second % 7. The epoch
  // itself gives (-25569 + 4) % 7 = -1, then 6, a Saturday.
  p.dayOfWeek = (int)(((days + kEpochDays + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  p.dayOfYear = (int)(days + kEpochDays - AfxDaysFromCivil(y, 1, 1)) + 1;
  return true;
}

bool ValidFields(int y, int mo, int d, int h, int mi, int s) {
  // The month is tested before the day, so AfxDaysInMonth is asked only about months 1 to 12. Hour
  // 24 and second 60 are refused.
  return y >= 100 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= AfxDaysInMonth(y, mo) && h >= 0 && h <= 23 &&
         mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// The DATE of valid fields.
DATE Compose(int y, int mo, int d, int h, int mi, int s) {
  LONGLONG days = AfxDaysFromCivil(y, mo, d) - kEpochDays;
  double frac = (h * 3600 + mi * 60 + s) / 86400.0;
  // Before the epoch the fraction is subtracted: 1899-12-29 06:00 has days -1 and frac 0.25 and
  // gives -1.25. Adding it would give -0.75, which reads as 18:00 on 1899-12-30.
  return days >= 0 ? (double)days + frac : (double)days - frac;
}

void FillSystemTime(const DateParts& p, SYSTEMTIME& st) {
  st.wYear = (WORD)p.year;
  st.wMonth = (WORD)p.month;
  st.wDay = (WORD)p.day;
  st.wDayOfWeek = (WORD)p.dayOfWeek;
  st.wHour = (WORD)p.hour;
  st.wMinute = (WORD)p.minute;
  st.wSecond = (WORD)p.second;
  st.wMilliseconds = 0;
}

const char kInvalidDateTime[] = "Invalid DateTime";

}  // namespace

// ---- Conversion calls -----------------------------------------------------------------------
int VariantTimeToSystemTime(DOUBLE vtime, LPSYSTEMTIME lpSystemTime) {
  DateParts p;
  // On failure the caller's structure keeps its contents.
  if (!lpSystemTime || !BreakDown(vtime, p)) return FALSE;
  FillSystemTime(p, *lpSystemTime);
  return TRUE;
}

int SystemTimeToVariantTime(LPSYSTEMTIME st, DOUBLE* pvtime) {
  // The weekday and milliseconds of the input are neither checked nor used.
  if (!st || !pvtime || !ValidFields(st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond))
    return FALSE;
  *pvtime = Compose(st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond);
  return TRUE;
}

HRESULT VarUdateFromDate(DATE dateIn, ULONG, UDATE* pudateOut) {
  DateParts p;
  if (!pudateOut) return E_INVALIDARG;
  if (!BreakDown(dateIn, p)) return E_INVALIDARG;
  FillSystemTime(p, pudateOut->st);
  pudateOut->wDayOfYear = (USHORT)p.dayOfYear;
  return S_OK;
}

HRESULT VarDateFromUdate(UDATE* pudateIn, ULONG dwFlags, DATE* pdateOut) {
  if (!pudateIn || !pdateOut) return E_INVALIDARG;
  const SYSTEMTIME& st = pudateIn->st;
  // All fields must be valid even if a flag then drops the date or the time. wDayOfYear is not
  // looked at.
  if (!ValidFields(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond)) return E_INVALIDARG;
  DATE d = Compose(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  if (dwFlags & VAR_TIMEVALUEONLY) d = Compose(1899, 12, 30, st.wHour, st.wMinute, st.wSecond);
  if (dwFlags & VAR_DATEVALUEONLY) d = Compose(st.wYear, st.wMonth, st.wDay, 0, 0, 0);
  *pdateOut = d;
  return S_OK;
}

HRESULT AfxFormatOleDate(DATE date, DWORD dwFlags, LCID lcid, CString& strOut) {
  strOut.Empty();
  if (!IsValidLocale(lcid, 0)) return DISP_E_UNKNOWNLCID;
  DateParts p;
  if (!BreakDown(date, p)) return E_INVALIDARG;
  SYSTEMTIME st;
  FillSystemTime(p, st);
  bool timeOnly = (dwFlags & VAR_TIMEVALUEONLY) != 0;
  bool dateOnly = !timeOnly && (dwFlags & VAR_DATEVALUEONLY) != 0;
  bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
  // Day zero stands for "no date", so its date is left out, and midnight is left out where a date
  // is shown. Without flags 0.5 gives the time alone, 2.0 the date alone, 2.5 both, and 0.0 the
  // time, so that the text is not empty.
  bool showDate = !timeOnly && (dateOnly || p.days != 0);
  bool showTime = !dateOnly && (timeOnly || !midnight || !showDate);
  char buf[128];
  if (showDate) {
    // A null picture string makes the call use the locale's own format.
    if (!GetDateFormatA(lcid, DATE_SHORTDATE, &st, nullptr, buf, sizeof buf)) return E_INVALIDARG;
    strOut += buf;
  }
  if (showTime) {
    if (!GetTimeFormatA(lcid, 0, &st, nullptr, buf, sizeof buf)) return E_INVALIDARG;
    if (showDate) strOut += ' ';
    strOut += buf;
  }
  return S_OK;
}

// ---- Parsing --------------------------------------------------------------------------------
namespace {

// One piece of the input text. value and digits matter only for kNumber, sep only for kSep; the
// digit count is kept because "0050" and "50" mean different years.
struct Token {
  enum Kind { kNumber, kSep, kAm, kPm } kind;
  int value;     // number
  int digits;    // number of digits
  char sep;      // '/', '-', '.', ':', ',', 'T', 'y' (年), 'm' (月), 'd' (日)
};

bool MatchAt(const char* p, const char* word) { return std::strncmp(p, word, std::strlen(word)) == 0; }

// Splits the text into tokens, dropping blanks, and returns false at the first character that fits
// none of the rules. Whether the order of the tokens makes sense is left to AfxParseOleDate.
bool Tokenize(LPCSTR psz, std::vector<Token>& out) {
  const char* p = psz;
  while (*p) {
    unsigned char c = (unsigned char)*p;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++p;
      continue;
    }
    if (MatchAt(p, "　")) {  // full-width blank
      // The step of 2 relies on string literals in a two-byte encoding such as GBK; in UTF-8 this
      // character takes three bytes.
      p += 2;
      continue;
    }
    if (std::isdigit(c)) {
      long long v = 0;
      int n = 0;
      while (std::isdigit((unsigned char)*p)) {
        // At most nine digits are added up, so the value fits an int; a longer number is skipped
        // to its end and then fails the whole text.
        if (n < 9) v = v * 10 + (*p - '0');
        ++n;
        ++p;
      }
      if (n > 9) return false;
      out.push_back({Token::kNumber, (int)v, n, 0});
      continue;
    }
    if (c == '/' || c == '-' || c == '.' || c == ':' || c == ',') {
      out.push_back({Token::kSep, 0, 0, (char)c});
      ++p;
      continue;
    }
    // T counts as a separator only directly before a digit and after a number, as in
    // 2024-01-02T10:30.
    if ((c == 'T' || c == 't') && !out.empty() && out.back().kind == Token::kNumber && std::isdigit((unsigned char)p[1])) {
      out.push_back({Token::kSep, 0, 0, 'T'});
      ++p;
      continue;
    }
    struct Word {
      const char* text;
      Token::Kind kind;
      char sep;
    };
    static const Word kWords[] = {{"上午", Token::kAm, 0}, {"下午", Token::kPm, 0}, {"年", Token::kSep, 'y'},
                                  {"月", Token::kSep, 'm'},  {"日", Token::kSep, 'd'},  {"号", Token::kSep, 'd'}};
    bool found = false;
    for (const Word& w : kWords) {
      if (MatchAt(p, w.text)) {
        out.push_back({w.kind, 0, 0, w.sep});
        p += std::strlen(w.text);
        found = true;
        break;
      }
    }
    if (found) continue;
    // AM / PM / A / P in any case, as a whole word.
    if (std::toupper(c) == 'A' || std::toupper(c) == 'P') {
      size_t n = std::toupper((unsigned char)p[1]) == 'M' ? 2 : 1;
      // A following letter means a longer word, so "PST" is refused while "p" and "PM" pass.
      if (!std::isalpha((unsigned char)p[n])) {
        out.push_back({std::toupper(c) == 'A' ? Token::kAm : Token::kPm, 0, 0, 0});
        p += n;
        continue;
      }
    }
    return false;
  }
  return true;
}

}  // namespace

HRESULT AfxParseOleDate(LPCSTR psz, DWORD dwFlags, LCID lcid, DATE* pdate) {
  if (!pdate) return E_INVALIDARG;
  if (!IsValidLocale(lcid, 0)) return DISP_E_UNKNOWNLCID;
  if (!psz) return DISP_E_TYPEMISMATCH;
  std::vector<Token> tok;
  if (!Tokenize(psz, tok) || tok.empty()) return DISP_E_TYPEMISMATCH;

  // Split: the time begins at the first number followed by ':'.
  std::vector<int> dateNums, dateDigits, timeNums;
  int marker = 0;  // 1 AM, 2 PM
  bool inTime = false, timeDone = false;
  // Sorts the tokens into date numbers, time numbers and at most one AM/PM marker, which may stand
  // before or after the time. For "2024-5-3 10:30" the date numbers are 2024, 5, 3; the ':' after
  // 10 switches to the time, and 30, with no ':' behind it, ends it.
  for (size_t i = 0; i < tok.size(); ++i) {
    const Token& t = tok[i];
    if (t.kind == Token::kAm || t.kind == Token::kPm) {
      if (marker) return DISP_E_TYPEMISMATCH;
      marker = t.kind == Token::kAm ? 1 : 2;
      if (inTime) timeDone = true;
      continue;
    }
    if (t.kind == Token::kNumber) {
      bool startsTime = i + 1 < tok.size() && tok[i + 1].kind == Token::kSep && tok[i + 1].sep == ':';
      if (!inTime && startsTime) {
        if (timeDone) return DISP_E_TYPEMISMATCH;
        inTime = true;
      }
      if (inTime) {
        // A fourth part such as 1:2:3:4 fails here, and so does a second time.
        if (timeDone || timeNums.size() >= 3) return DISP_E_TYPEMISMATCH;
        timeNums.push_back(t.value);
        // A '.' after the seconds introduces a fraction, which is skipped.
        if (timeNums.size() == 3 && i + 2 < tok.size() && tok[i + 1].kind == Token::kSep && tok[i + 1].sep == '.' &&
            tok[i + 2].kind == Token::kNumber)
          i += 2;
        bool more = i + 1 < tok.size() && tok[i + 1].kind == Token::kSep && tok[i + 1].sep == ':';
        if (!more) {
          inTime = false;
          timeDone = true;
        }
      } else {
        // Date numbers must come before the time; "10:30 2024-5-3" is refused.
        if (!timeNums.empty() || dateNums.size() >= 3) return DISP_E_TYPEMISMATCH;
        dateNums.push_back(t.value);
        dateDigits.push_back(t.digits);
      }
      continue;
    }
    // Separators: ':' only inside a time; the others only after a date number, and the
    // punctuation ones only before another number (年 月 日 may end the text).
    if (t.sep == ':') {
      if (!inTime) return DISP_E_TYPEMISMATCH;
      if (i + 1 >= tok.size() || tok[i + 1].kind != Token::kNumber) return DISP_E_TYPEMISMATCH;
      continue;
    }
    if (inTime || dateNums.empty()) return DISP_E_TYPEMISMATCH;
    bool numberNext = i + 1 < tok.size() && tok[i + 1].kind == Token::kNumber;
    if (std::strchr("/-.,T", t.sep) && !numberNext) return DISP_E_TYPEMISMATCH;
  }
  if (dateNums.empty() && timeNums.empty()) return DISP_E_TYPEMISMATCH;
  // A lone number could be a day, month or year, so it is refused, even with a time beside it.
  if (dateNums.size() == 1) return DISP_E_TYPEMISMATCH;

  // Text with a time only keeps day zero, so "6:00" becomes 0.25.
  int year = 1899, month = 12, day = 30;
  auto looksLikeYear = [&](size_t k) { return dateDigits[k] >= 3 || dateNums[k] > 31; };
  // Years typed with one or two digits fall in 1930 to 2029: 29 gives 2029 and 30 gives 1930.
  // "0050" has four digits, stays 50 and later ends in DISP_E_OVERFLOW.
  auto fullYear = [](int y, int digits) { return digits <= 2 ? (y < 30 ? 2000 + y : 1900 + y) : y; };
  if (dateNums.size() == 3) {
    // The year comes first unless only the last number looks like one: "03/04/05" is 2003-04-05,
    // while "3/4/2024" is 4 March 2024.
    if (looksLikeYear(0) || !looksLikeYear(2)) {
      year = fullYear(dateNums[0], dateDigits[0]);
      month = dateNums[1];
      day = dateNums[2];
    } else {
      year = fullYear(dateNums[2], dateDigits[2]);
      month = dateNums[0];
      day = dateNums[1];
    }
  } else if (dateNums.size() == 2) {
    // "2024/5" means 1 May 2024; "5/3" means 3 May of the current local year.
    if (looksLikeYear(0)) {
      year = fullYear(dateNums[0], dateDigits[0]);
      month = dateNums[1];
      day = 1;
    } else {
      SYSTEMTIME now;
      GetLocalTime(&now);
      year = now.wYear;
      month = dateNums[0];
      day = dateNums[1];
    }
  }
  int hour = 0, minute = 0, second = 0;
  if (!timeNums.empty()) {
    if (timeNums.size() < 2) return DISP_E_TYPEMISMATCH;
    hour = timeNums[0];
    minute = timeNums[1];
    second = timeNums.size() > 2 ? timeNums[2] : 0;
  }
  if (marker) {
    // A marker needs a 12-hour time, so "13:00 PM" is refused. 12 AM becomes 0, 12 PM stays 12 and
    // 3 PM becomes 15.
    if (timeNums.empty() || hour > 12 || hour < 0) return DISP_E_TYPEMISMATCH;
    if (marker == 1 && hour == 12) hour = 0;
    if (marker == 2 && hour < 12) hour += 12;
  }
  if (year < 100 || year > 9999) return DISP_E_OVERFLOW;
  if (!ValidFields(year, month, day, hour, minute, second)) return DISP_E_TYPEMISMATCH;
  // The flags act after validation, so a wrong time fails even a date-only parse.
  if (dwFlags & VAR_TIMEVALUEONLY) year = 1899, month = 12, day = 30;
  if (dwFlags & VAR_DATEVALUEONLY) hour = minute = second = 0;
  *pdate = Compose(year, month, day, hour, minute, second);
  return S_OK;
}

// ---- COleDateTime ---------------------------------------------------------------------------
double COleDateTime::DoubleFromDate(DATE dt) {
  if (dt >= 0) return dt;
  // trunc drops the fraction towards zero: for -1.25 whole is -1 and the result is -1 + 0.25 =
  // -0.75. -0.5 and 0.5 both give 0.5, the same moment of day zero.
  double whole = std::trunc(dt);
  return whole - (dt - whole);  // the whole days back, then the time of day forward
}

DATE COleDateTime::DateFromDouble(double d) {
  if (d >= 0) return d;
  // floor finds the day the moment lies in: -0.75 gives whole -1 and frac 0.25, so the DATE is
  // -1.25.
  double whole = std::floor(d);
  double frac = d - whole;
  return frac == 0 ? whole : whole - frac;
}

COleDateTime COleDateTime::GetCurrentTime() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return COleDateTime(st);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime) {
  // The date word holds years since 1980 in the top 7 bits, then 4 bits of month and 5 of day; the
  // time word holds 5 bits of hour, 6 of minute and 5 of two-second steps. 0x5822 is 2024-01-02. A
  // zero word has month 0 and gives an invalid date.
  SetDateTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11, (wDosTime >> 5) & 0x3F,
              (wDosTime & 0x1F) * 2);
}

COleDateTime& COleDateTime::operator=(DATE dtSrc) {
  // The number is taken without a range check; the getters and formatters find out in BreakDown
  // whether it can be shown.
  m_dt = dtSrc;
  m_status = valid;
  return *this;
}

COleDateTime& COleDateTime::operator=(time_t timeSrc) {
  struct tm t;
  if (localtime_r(&timeSrc, &t))
    SetDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  else
    m_status = invalid;
  return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) {
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& ft) {
  FILETIME local;
  SYSTEMTIME st;
  // A FILETIME is in UTC, so it is moved to local time before its fields are taken.
  if (FileTimeToLocalFileTime(&ft, &local) && FileTimeToSystemTime(&local, &st)) *this = st;
  else m_status = invalid;
  return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  if (ValidFields(nYear, nMonth, nDay, nHour, nMin, nSec)) {
    m_dt = Compose(nYear, nMonth, nDay, nHour, nMin, nSec);
    m_status = valid;
  } else {
    // Only the status changes; m_dt keeps its earlier number.
    m_status = invalid;
  }
  return m_status;
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
  DateParts p;
  if (m_status != valid || !BreakDown(m_dt, p)) return FALSE;
  FillSystemTime(p, st);
  return TRUE;
}

BOOL COleDateTime::GetAsUDATE(UDATE& udate) const {
  return m_status == valid && SUCCEEDED(VarUdateFromDate(m_dt, 0, &udate));
}

// Each getter breaks the whole date down anew and returns AFX_OLE_DATETIME_ERROR when the status
// is not valid or the number is out of range. GetDayOfWeek adds 1, so Sunday is 1.
#define OLEDATE_PART(name, field)                                           \
  int COleDateTime::name() const {                                          \
    DateParts p;                                                            \
    if (m_status != valid || !BreakDown(m_dt, p)) return AFX_OLE_DATETIME_ERROR; \
    return field;                                                           \
  }
OLEDATE_PART(GetYear, p.year)
OLEDATE_PART(GetMonth, p.month)
OLEDATE_PART(GetDay, p.day)
OLEDATE_PART(GetHour, p.hour)
OLEDATE_PART(GetMinute, p.minute)
OLEDATE_PART(GetSecond, p.second)
OLEDATE_PART(GetDayOfWeek, p.dayOfWeek + 1)
OLEDATE_PART(GetDayOfYear, p.dayOfYear)
#undef OLEDATE_PART

BOOL COleDateTime::ParseDateTime(LPCSTR lpszDate, DWORD dwFlags, LCID lcid) {
  DATE d = 0;
  if (FAILED(AfxParseOleDate(lpszDate, dwFlags, lcid, &d))) {
    // Unlike SetDateTime, a failed parse also clears the number.
    m_dt = 0;
    m_status = invalid;
    return FALSE;
  }
  m_dt = d;
  m_status = valid;
  return TRUE;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const {
  // A null date prints as empty text, while an invalid or out-of-range one prints
  // kInvalidDateTime.
  if (m_status == null) return CString();
  CString s;
  if (m_status != valid || FAILED(AfxFormatOleDate(m_dt, dwFlags, lcid, s))) return CString(kInvalidDateTime);
  return s;
}

CString COleDateTime::Format(LPCSTR lpszFormat) const {
  if (m_status == null) return CString();
  DateParts p;
  if (m_status != valid || !BreakDown(m_dt, p)) return CString(kInvalidDateTime);
  struct tm t = {};
  // struct tm counts years from 1900 and months and days of the year from 0. The -1 in tm_isdst
  // says that daylight saving is unknown.
  t.tm_year = p.year - 1900;
  t.tm_mon = p.month - 1;
  t.tm_mday = p.day;
  t.tm_hour = p.hour;
  t.tm_min = p.minute;
  t.tm_sec = p.second;
  t.tm_wday = p.dayOfWeek;
  t.tm_yday = p.dayOfYear - 1;
  t.tm_isdst = -1;
  return AfxFormatTm(lpszFormat, t);
}

bool COleDateTime::operator==(const COleDateTime& o) const {
  if (m_status != o.m_status) return false;
  // Two dates that are both null or both invalid are equal whatever their numbers.
  return m_status != valid || DoubleFromDate(m_dt) == DoubleFromDate(o.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& o) const {
  // Raw numbers would order the hours before the epoch backwards: -1.75 is 18:00 and -1.25 is
  // 06:00 of the same day. Unless both dates are valid, the status values decide.
  if (m_status == valid && o.m_status == valid) return DoubleFromDate(m_dt) < DoubleFromDate(o.m_dt);
  return m_status < o.m_status;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  COleDateTime r;
  if (m_status == null || span.m_status == COleDateTimeSpan::null) {
    r.m_status = null;
    return r;
  }
  if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
    r.m_status = invalid;
    return r;
  }
  // The sum is made on the even time line: -1.25 plus half a day is -0.75 + 0.5 = -0.25, which
  // turns back into -1.75, 18:00 of the same day.
  r.m_dt = DateFromDouble(DoubleFromDate(m_dt) + span.m_span);
  // Only failures set the status, so this relies on a default-constructed COleDateTime being
  // valid.
  if (!InRange(r.m_dt)) r.m_status = invalid;
  return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const {
  COleDateTimeSpan r;
  if (m_status == null || date.m_status == null) {
    r.m_status = COleDateTimeSpan::null;
    return r;
  }
  if (m_status != valid || date.m_status != valid) {
    r.m_status = COleDateTimeSpan::invalid;
    return r;
  }
  return COleDateTimeSpan(DoubleFromDate(m_dt) - DoubleFromDate(date.m_dt));
}

// ---- COleDateTimeSpan -----------------------------------------------------------------------
void COleDateTimeSpan::CheckRange() {
  // NaN fails both comparisons and so becomes invalid.
  m_status = (m_span >= -AFX_OLE_MAX_DAYS_IN_SPAN && m_span <= AFX_OLE_MAX_DAYS_IN_SPAN) ? valid : invalid;
}

namespace {
double Rounded(double span, double unitsPerDay) {
  // Half a second is added away from zero before cutting, so a span stored slightly short of a
  // full unit still counts it: 59 min 59.6 s gives 1 total hour.
  double half = span < 0 ? -AFX_OLE_DATETIME_HALFSECOND : AFX_OLE_DATETIME_HALFSECOND;
  return std::trunc((span + half) * unitsPerDay);
}
}  // namespace

double COleDateTimeSpan::GetTotalDays() const { return Rounded(m_span, 1); }
double COleDateTimeSpan::GetTotalHours() const { return Rounded(m_span, 24); }
double COleDateTimeSpan::GetTotalMinutes() const { return Rounded(m_span, 24 * 60); }
double COleDateTimeSpan::GetTotalSeconds() const { return Rounded(m_span, 24 * 60 * 60); }
// The parts are remainders of the totals and keep the span's sign: -1.5 days is -36 total hours,
// which leaves -12. A span of 90061 s has 25 hours, 1501 minutes and 90061 seconds in total,
// leaving 1 of each.
LONG COleDateTimeSpan::GetHours() const { return (LONG)std::fmod(GetTotalHours(), 24); }
LONG COleDateTimeSpan::GetMinutes() const { return (LONG)std::fmod(GetTotalMinutes(), 60); }
LONG COleDateTimeSpan::GetSeconds() const { return (LONG)std::fmod(GetTotalSeconds(), 60); }

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) {
  // Fields may exceed their usual limits or be negative; 36 hours simply make 1.5 days.
  m_span = (double)lDays + nHours / 24.0 + nMins / (24.0 * 60) + nSecs / (24.0 * 60 * 60);
  CheckRange();
}

CString COleDateTimeSpan::Format(LPCSTR pszFormat) const {
  CString out;
  if (m_status == null || !pszFormat) return out;
  if (m_status != valid) return CString(kInvalidDateTime);
  for (const char* p = pszFormat; *p;) {
    if (*p != '%') {
      // Text is copied a whole character at a time, so a two-byte character is never split.
      int n = MbcsCharLen(p);
      out.Append(p, n);
      p += n;
      continue;
    }
    char c = p[1];
    switch (c) {
      // Each field prints its own sign: for half a day below zero, %H:%M gives -12:00.
      case 'D': out.AppendFormat("%ld", (long)GetDays()); break;
      case 'H': out.AppendFormat("%02ld", (long)GetHours()); break;
      case 'M': out.AppendFormat("%02ld", (long)GetMinutes()); break;
      case 'S': out.AppendFormat("%02ld", (long)GetSeconds()); break;
      case '%': out += '%'; break;
      case '\0':
        // A '%' that ends the format is kept, and returning here stops the p += 2 below from
        // stepping past the terminator.
        out += '%';
        return out;
      default:
        // An unknown code is copied with its '%'. The step of length - 1 plus the 2 below moves
        // past the '%' and the whole character, 3 bytes if it has two.
        out += '%';
        out.Append(p + 1, MbcsCharLen(p + 1));
        p += MbcsCharLen(p + 1) - 1;
        break;
    }
    p += 2;
  }
  return out;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const {
  COleDateTimeSpan r;
  if (m_status == null || o.m_status == null) r.m_status = null;
  else if (m_status != valid || o.m_status != valid) r.m_status = invalid;
  else r = COleDateTimeSpan(m_span + o.m_span);
  return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const { return *this + (-o); }

COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan r(*this);
  // The allowed range is symmetric, so the copied status still fits and needs no new check.
  r.m_span = -m_span;
  return r;
}

COleDateTimeSpan COleDateTimeSpan::operator*(double d) const {
  // A null or invalid span passes through unchanged, whatever the factor.
  if (m_status != valid) return *this;
  return COleDateTimeSpan(m_span * d);
}

COleDateTimeSpan COleDateTimeSpan::operator/(double d) const {
  if (m_status != valid) return *this;
  // Division by zero gives an invalid span, not an infinite one.
  if (d == 0) {
    COleDateTimeSpan r;
    r.m_status = invalid;
    return r;
  }
  return COleDateTimeSpan(m_span / d);
}

// ---- Archive forms --------------------------------------------------------------------------
CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc) {
  // The status goes first, then the number; operator>> must read them in this same order.
  ar << (LONG)dateSrc.m_status;
  return ar << (double)dateSrc.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc) {
  LONG status = 0;
  double dt = 0;
  ar >> status;
  ar >> dt;
  dateSrc.m_dt = dt;
  // An unknown status from the archive becomes invalid, so no value outside the enum gets into the
  // object. The number is kept as read.
  dateSrc.m_status = (status == COleDateTime::valid || status == COleDateTime::null)
                         ? (COleDateTime::DateTimeStatus)status
                         : COleDateTime::invalid;
  return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc) {
  // Same layout as a date, status and then number, so the two forms cannot be told apart in the
  // archive.
  ar << (LONG)spanSrc.m_status;
  return ar << (double)spanSrc.m_span;
}

CArchive& operator>>(CArchive& ar, COleDateTimeSpan& spanSrc) {
  LONG status = 0;
  double span = 0;
  ar >> status;
  ar >> span;
  spanSrc.m_span = span;
  spanSrc.m_status = (status == COleDateTimeSpan::valid || status == COleDateTimeSpan::null)
                         ? (COleDateTimeSpan::DateTimeSpanStatus)status
                         : COleDateTimeSpan::invalid;
  return ar;
}
