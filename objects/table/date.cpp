/*
 * Converts dates between packed yyyymmdd numbers and day numbers counted from 1901-01-01, and
 * writes dates and times through format strings. Arithmetic goes through the day number:
 * DateToDayNumber, an addition, then DayNumberToDate, with results outside the calendar cut to its
 * first or last day. Both formatters append through COut, which refuses a piece that would pass
 * 240 bytes, and they stop at the first refusal.
 */
#include "objects/table/date.h"

#include <cstdio>
#include <cstring>

namespace {

const int g_aDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// "○一二三四五六七八九十": two bytes each.
const char g_szNumerals[] = "○一二三四五六七八九十";

// Appends text to the output unless that would pass 240 bytes.
struct COut {
  char* p;
  int n = 0;
  bool Put(const char* s, int len) {
    if (n + len > 240) return false;
    std::memcpy(p + n, s, (size_t)len);
    n += len;
    return true;
  }
  bool Numeral(int i) { return Put(g_szNumerals + 2 * i, 2); }
  bool Decimal(int v) {
    char sz[16];
    return Put(sz, std::snprintf(sz, sizeof sz, "%d", v));
  }
  // 1 to 9 one numeral; 10 to 19 "十" and the units; from 20 the tens, "十" and the units; a
  // units digit of 0 after "十" writes nothing.
  bool Tens(int v) {
    // For example 14 writes the numerals 10 and 4, 20 writes 2 and 10, and 25 writes 2, 10 and 5.
    if (v < 10) return Numeral(v);
    if (v >= 20 && !Numeral(v / 10)) return false;
    if (!Numeral(10)) return false;
    return v % 10 == 0 || Numeral(v % 10);
  }
};

bool IsLead(char c) { return (unsigned char)c >= 0x80; }

}  // namespace

CDate::CDate(int nYear, int nMonth, int nDay) {
  long y = nYear, m = nMonth;
  // Month 0 gives k = 1, December of the year before; month -12 gives k = 2, December two years
  // before; month 25 gives k = 2, January two years later.
  if (m <= 0) {
    const long k = 1 - m / 12;
    m += 12 * k, y -= k;
  } else if (m >= 13) {
    const long k = (m - 13) / 12 + 1;
    m -= 12 * k, y += k;
  }
  const CDate first(y >= 0 && y < 400000 ? (DWORD)(y * 10000 + m * 100 + 1) : 0);
  if (first.IsValid()) {
    // The day counts from the first of the month, so day 0 is the last day of the month before:
    // 2024, 3, 0 gives 20240229.
    const long n = DateToDayNumber(first.m_nDate) + (long)nDay - 1;
    if (n >= 0 && n <= EXPR_DAY_NUMBER_LAST) {
      m_nDate = DayNumberToDate(n);
      return;
    }
  }
  m_nDate = (DWORD)((long long)nYear * 10000 + (long long)nMonth * 100 + nDay);
}

bool CDate::IsValid() const {
  const int y = GetYear(), m = GetMonth(), d = GetDay();
  if (y < 1901 || y > 2099 || m < 1 || m > 12 || d < 1) return false;
  int nDays = 31;
  // Division by 4 is enough here, because 2000 is a leap year and 1900 and 2100 lie outside the
  // accepted years.
  if (m == 2) nDays = y % 4 == 0 ? 29 : 28;
  else if (m == 4 || m == 6 || m == 9 || m == 11) nDays = 30;
  return d <= nDays;
}

int CDate::DayOfYear() const {
  // The index maps months 1 to 12 to 0 to 11, and a month of 0 still falls inside the table.
  // 20240301 gives 59 + 1 - 1 = 59, and the leap day makes it 60.
  int d = g_aDaysBefore[(GetMonth() + 11) % 12] + GetDay() - 1;
  if (IsLeapYear() && GetMonth() >= 3) ++d;
  return d;
}

void CDate::DayOfYearToMonthDay(int d, int* pMonth, int* pDay) const {
  if (d <= 30) {
    *pMonth = 1, *pDay = d + 1;
    return;
  }
  if (d <= 58) {
    *pMonth = 2, *pDay = d - 30;
    return;
  }
  if (IsLeapYear()) {
    if (d == 59) {
      *pMonth = 2, *pDay = 29;
      return;
    }
    // With the leap day passed, the day is moved back to common-year numbering for the tables
    // below: day 60 of 2024 becomes 59, March 1.
    --d;
  }
  static const int aLast[] = {89, 119, 150, 180, 211, 242, 272, 303, 333};
  int m = 3;
  for (int last : aLast) {
    if (d <= last) break;
    ++m;
  }
  *pMonth = m;
  *pDay = d - g_aDaysBefore[m - 1] + 1;
}

long DateToDayNumber(DWORD nDate) {
  const CDate date(nDate);
  const long y = date.GetYear() - 1901;
  return date.DayOfYear() + y * 365 + y / 4;
}

DWORD DayNumberToDate(long n) {
  long year = 1901 + 4 * (n / 1461);
  const long r = n % 1461;
  long c = r / 365;
  // The leap year is the last of each four-year block of 1461 days, so its final day would count
  // as a fifth year. Day 1460 has c = 4, is put back to 3 and gives 19041231.
  if (c == 4) c = 3;
  year += c;
  const CDate first((DWORD)(year * 10000 + 101));
  int m = 1, d = 1;
  first.DayOfYearToMonthDay((int)(r - 365 * c), &m, &d);
  return (DWORD)(year * 10000 + m * 100 + d);
}

DWORD CDate::AddDays(long n) const {
  // 74000 exceeds the whole calendar, so a larger n is answered at once and cannot overflow the
  // sum below.
  if (n > 74000) return EXPR_DATE_LAST;
  const long k = DateToDayNumber(m_nDate) + n;
  if (k > EXPR_DAY_NUMBER_LAST) return EXPR_DATE_LAST;
  if (k < 0) return EXPR_DATE_FIRST;
  return DayNumberToDate(k);
}

DWORD CDate::SubtractDays(long n) const {
  const long nDay = DateToDayNumber(m_nDate);
  if (n > 0 && n > nDay) return EXPR_DATE_FIRST;
  if (n < -74000) return EXPR_DATE_LAST;
  const long k = nDay - n;
  if (k > EXPR_DAY_NUMBER_LAST) return EXPR_DATE_LAST;
  return DayNumberToDate(k);
}

long DaysBetween(DWORD nDateA, DWORD nDateB) { return DateToDayNumber(nDateA) - DateToDayNumber(nDateB); }

// Each pair of digits is tested by a remainder: 126000 fails because 126000 % 10000 is 6000, a
// minute of 60.
bool IsValidTime(DWORD t) { return t < 235960 && t % 10000 < 6000 && t % 100 < 60; }

int FormatChineseDate(DWORD nDate, char* pszOut, const char* pszFormat) {
  COut out{pszOut};
  const CDate date(nDate);
  const int y = date.GetYear();
  for (const char* p = pszFormat; p != nullptr && *p != '\0';) {
    bool bOk = true;
    // The doubled letter must be tested before the single one, or YY would be read as two short
    // years.
    if (p[0] == 'Y' && p[1] == 'Y') {
      bOk = out.Numeral(y / 1000 % 10) && out.Numeral(y / 100 % 10) && out.Numeral(y / 10 % 10) &&
            out.Numeral(y % 10);
      p += 2;
    } else if (p[0] == 'Y') {
      bOk = out.Numeral(y / 10 % 10) && out.Numeral(y % 10);
      ++p;
    } else if (p[0] == 'M') {
      const int m = date.GetMonth();
      bOk = m <= 10 ? out.Numeral(m) : out.Numeral(10) && out.Numeral(m - 10);
      ++p;
    } else if (p[0] == 'D') {
      bOk = out.Tens(date.GetDay());
      ++p;
    } else if (p[0] == 'y' && p[1] == 'y') {
      bOk = out.Decimal(y);
      p += 2;
    } else if (p[0] == 'y') {
      bOk = out.Decimal(y % 100);
      ++p;
    } else if (p[0] == 'm' || p[0] == 'd') {
      bOk = out.Decimal(p[0] == 'm' ? date.GetMonth() : date.GetDay());
      ++p;
    } else {
      // A double-byte character is copied whole: its second byte may look like a letter.
      const int n = IsLead(p[0]) && p[1] != '\0' ? 2 : 1;
      bOk = out.Put(p, n);
      p += n;
    }
    if (!bOk) break;
  }
  pszOut[out.n] = '\0';
  return out.n;
}

int FormatChineseTime(DWORD nTime, char* pszOut, const char* pszFormat) {
  COut out{pszOut};
  const int aParts[3] = {(int)(nTime / 10000), (int)(nTime / 100 % 100), (int)(nTime % 100)};
  for (const char* p = pszFormat; p != nullptr && *p != '\0';) {
    bool bOk = true;
    static const char kLetters[] = "HMShms";
    const char* pLetter = std::strchr(kLetters, p[0]);
    if (pLetter != nullptr) {
      const int i = (int)(pLetter - kLetters);
      // The first three letters write numerals and the last three decimals of the same parts,
      // without leading zeros: 90507 under h:m:s gives 9:5:7.
      bOk = i < 3 ? out.Tens(aParts[i]) : out.Decimal(aParts[i - 3]);
      ++p;
    } else {
      const int n = IsLead(p[0]) && p[1] != '\0' ? 2 : 1;
      bOk = out.Put(p, n);
      p += n;
    }
    if (!bOk) break;
  }
  pszOut[out.n] = '\0';
  return out.n;
}
