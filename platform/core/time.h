// Calendar time: CTime (seconds since 1970 UTC, shown in the process's time zone, TZ),
// CTimeSpan, and the system clock calls (GetSystemTime, GetLocalTime, file times).
//
// Every "now" of the platform layer (GetSystemTime, GetLocalTime, CTime::GetCurrentTime,
// COleDateTime::GetCurrentTime, GetDateFormat without a date ...) reads one clock, which tests
// can replace with AfxSetClockForTesting or AfxSetFixedTimeForTesting.
#pragma once

#include <ctime>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// ---- Clock ----------------------------------------------------------------------------------
// The clock answers the current UTC time as a file time: 100-nanosecond units since
// 1601-01-01 00:00:00 UTC. Passing null restores the system clock.
typedef ULONGLONG (*AFX_CLOCK_FUNC)();
void AfxSetClockForTesting(AFX_CLOCK_FUNC pfnClock);
// Freezes the clock at the given UTC moment; null restores the system clock.
void AfxSetFixedTimeForTesting(const SYSTEMTIME* pUtcTime);

// ---- System time calls ------------------------------------------------------------------------
// File-time units per second and the file time of 1970-01-01 00:00:00 UTC.
#define AFX_FILETIME_PER_SECOND 10000000ull
#define AFX_FILETIME_UNIX_EPOCH 116444736000000000ull

void GetSystemTime(LPSYSTEMTIME lpSystemTime);  // UTC
void GetLocalTime(LPSYSTEMTIME lpSystemTime);   // in the process's time zone
void GetSystemTimeAsFileTime(LPFILETIME lpFileTime);
// FALSE (ERROR_INVALID_PARAMETER) for a field out of range; wDayOfWeek is ignored.
// Years 1601 to 30827, as the file time allows.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
// Fills every field, wDayOfWeek included (0 = Sunday). FALSE for times past year 30827.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
// UTC to local and back, with the time zone's offset at that moment.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);

// ---- Calendar arithmetic (proleptic Gregorian calendar) --------------------------------------
// Days since 1970-01-01 for a year, month (1-12) and day (1-31), and back.
LONGLONG AfxDaysFromCivil(LONGLONG nYear, int nMonth, int nDay);
void AfxCivilFromDays(LONGLONG nDays, LONGLONG& nYear, int& nMonth, int& nDay);
BOOL AfxIsLeapYear(LONGLONG nYear);
int AfxDaysInMonth(LONGLONG nYear, int nMonth);  // 0 for a month out of 1-12

// ---- CTimeSpan --------------------------------------------------------------------------------
class CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(time_t span) : m_span(span) {}
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : m_span(((time_t)lDays * 24 * 3600) + nHours * 3600 + nMins * 60 + nSecs) {}

  LONGLONG GetDays() const { return m_span / (24 * 3600); }
  LONGLONG GetTotalHours() const { return m_span / 3600; }
  LONG GetHours() const { return (LONG)(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_span / 60; }
  LONG GetMinutes() const { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_span; }
  LONG GetSeconds() const { return (LONG)(GetTotalSeconds() - GetTotalMinutes() * 60); }
  time_t GetTimeSpan() const { return m_span; }

  // %D total days, %H hours (00-23), %M minutes (00-59), %S seconds (00-59), %% a percent
  // sign; other characters are copied.
  CString Format(LPCSTR pszFormat) const;

  CTimeSpan operator+(CTimeSpan s) const { return CTimeSpan(m_span + s.m_span); }
  CTimeSpan operator-(CTimeSpan s) const { return CTimeSpan(m_span - s.m_span); }
  CTimeSpan& operator+=(CTimeSpan s) { m_span += s.m_span; return *this; }
  CTimeSpan& operator-=(CTimeSpan s) { m_span -= s.m_span; return *this; }
  friend bool operator==(CTimeSpan a, CTimeSpan b) { return a.m_span == b.m_span; }
  friend bool operator!=(CTimeSpan a, CTimeSpan b) { return a.m_span != b.m_span; }
  friend bool operator<(CTimeSpan a, CTimeSpan b) { return a.m_span < b.m_span; }
  friend bool operator>(CTimeSpan a, CTimeSpan b) { return a.m_span > b.m_span; }
  friend bool operator<=(CTimeSpan a, CTimeSpan b) { return a.m_span <= b.m_span; }
  friend bool operator>=(CTimeSpan a, CTimeSpan b) { return a.m_span >= b.m_span; }

 private:
  time_t m_span = 0;
};

// ---- CTime ------------------------------------------------------------------------------------
class CTime {
 public:
  CTime() = default;
  CTime(time_t t) : m_time(t) {}
  // A local time. nDST: 1 daylight saving time, 0 standard time, -1 let the system decide.
  // Year 1900 and later; a field out of range throws the invalid-argument exception.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
  CTime(const SYSTEMTIME& st, int nDST = -1);  // a local time
  CTime(const FILETIME& ft, int nDST = -1);    // a UTC file time

  static CTime GetCurrentTime();
  static BOOL IsValidFILETIME(const FILETIME& ft);

  time_t GetTime() const { return m_time; }
  struct tm* GetLocalTm(struct tm* ptm) const;  // null when the time cannot be shown
  struct tm* GetGmtTm(struct tm* ptm) const;
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;  // local time

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday

  // The class library's strftime codes in the C run-time locale of _tsetlocale (locale.h):
  // %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %z %Z %%, and the '#' flag
  // (%#d drops leading zeros, %#c and %#x give the long date).
  CString Format(LPCSTR pszFormat) const;
  CString FormatGmt(LPCSTR pszFormat) const;

  CTimeSpan operator-(CTime t) const { return CTimeSpan(m_time - t.m_time); }
  CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
  CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
  CTime& operator+=(CTimeSpan s) { m_time += s.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan s) { m_time -= s.GetTimeSpan(); return *this; }
  friend bool operator==(CTime a, CTime b) { return a.m_time == b.m_time; }
  friend bool operator!=(CTime a, CTime b) { return a.m_time != b.m_time; }
  friend bool operator<(CTime a, CTime b) { return a.m_time < b.m_time; }
  friend bool operator>(CTime a, CTime b) { return a.m_time > b.m_time; }
  friend bool operator<=(CTime a, CTime b) { return a.m_time <= b.m_time; }
  friend bool operator>=(CTime a, CTime b) { return a.m_time >= b.m_time; }

 private:
  time_t m_time = 0;
};

// strftime with the class library's codes (see CTime::Format) for a broken-down time whose
// tm_wday and tm_yday are filled; the names follow the C run-time locale of _tsetlocale.
// An unknown code is copied as it stands.
CString AfxFormatTm(LPCSTR pszFormat, const struct tm& t);
