// Dates of the expression language: yyyymmdd numbers with the calendar of 1901 to 2099 (every
// fourth year a leap year), day numbers from 1901-01-01, carries, and Chinese numerals for
// dates and hhmmss times.
#pragma once

#include "platform/core/object.h"
#include "platform/core/types.h"

class CDate : public CObject {
 public:
  CDate() : m_nDate(0) {}
  explicit CDate(DWORD nDate) : m_nDate(nDate) {}
  // A date with carries: months outside 1 to 12 move the year, days outside the month move the
  // month; when even the month's first day is no date, the date holds the arguments as given.
  CDate(int nYear, int nMonth, int nDay);

  int GetYear() const { return (int)(m_nDate / 10000); }
  int GetMonth() const { return (int)(m_nDate / 100 % 100); }
  int GetDay() const { return (int)(m_nDate % 100); }
  bool IsLeapYear() const { return GetYear() % 4 == 0; }

  bool IsValid() const;
  // Zero-based day of the year.
  int DayOfYear() const;
  // Month and day of a zero-based day of this date's year.
  void DayOfYearToMonthDay(int nDayOfYear, int* pMonth, int* pDay) const;
  // The date n days later, never after 20991231 (and, for negative n, never before 19010101).
  DWORD AddDays(long n) const;
  // The date n days earlier, never before 19010101 (nor, for negative n, after 20991231).
  DWORD SubtractDays(long n) const;

  DWORD m_nDate;
};

// Days since 1901-01-01 (day 0) of a valid date, and back.
long DateToDayNumber(DWORD nDate);
DWORD DayNumberToDate(long n);
long DaysBetween(DWORD nDateA, DWORD nDateB);
bool IsValidTime(DWORD nTime);

#define EXPR_DATE_FIRST 19010101u
#define EXPR_DATE_LAST 20991231u
#define EXPR_DAY_NUMBER_LAST 72683

// The date or time written by the format's letters (YY, Y, M, D, yy, y, m, d for dates; H, M,
// S, h, m, s for times); other characters are copied whole. At most 240 bytes are written,
// then a NUL: pszOut must hold 241. Answers the length.
int FormatChineseDate(DWORD nDate, char* pszOut, const char* pszFormat);
int FormatChineseTime(DWORD nTime, char* pszOut, const char* pszFormat);
