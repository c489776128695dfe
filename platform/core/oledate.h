// OLE dates: COleDateTime and COleDateTimeSpan.
//
// A DATE is a double counting days since 1899-12-30 00:00; the fraction is the time of day.
// Before the epoch the whole part counts days back and the fraction still runs forward from
// midnight: -1.25 is 1899-12-29 06:00 (not 1899-12-28 18:00). All arithmetic therefore goes
// through a linear day count and back. Valid dates lie between 0100-01-01 and
// 9999-12-31 23:59:59. Broken-down values are rounded to the nearest second.
#pragma once

#include <ctime>

#include "platform/core/cstring.h"
#include "platform/core/locale.h"
#include "platform/core/types.h"

typedef double DATE;

struct UDATE {
  SYSTEMTIME st;
  USHORT wDayOfYear;
};

#define MIN_DATE (-657434.0)  // 0100-01-01
#define MAX_DATE 2958465.999988426  // 9999-12-31 23:59:59
#define AFX_OLE_DATETIME_ERROR (-1)
#define AFX_OLE_DATETIME_HALFSECOND (1.0 / (2.0 * 60.0 * 60.0 * 24.0))
#define AFX_OLE_MAX_DAYS_IN_SPAN 3615897L

// Conversion flags of the date calls and COleDateTime::Format / ParseDateTime.
#define VAR_TIMEVALUEONLY 0x00000001u
#define VAR_DATEVALUEONLY 0x00000002u
#define VAR_VALIDDATE 0x00000004u
#define VAR_CALENDAR_HIJRI 0x00000008u
#define VAR_FOURDIGITYEARS 0x00000040u

// TRUE/FALSE. Rounds to the nearest second (milliseconds are 0); fails outside the valid range.
int VariantTimeToSystemTime(DOUBLE vtime, LPSYSTEMTIME lpSystemTime);
// Milliseconds are ignored; fails for fields out of range or years outside 100-9999.
int SystemTimeToVariantTime(LPSYSTEMTIME lpSystemTime, DOUBLE* pvtime);
// E_INVALIDARG outside the valid range; wDayOfYear counts from 1.
HRESULT VarUdateFromDate(DATE dateIn, ULONG dwFlags, UDATE* pudateOut);
HRESULT VarDateFromUdate(UDATE* pudateIn, ULONG dwFlags, DATE* pdateOut);

// Date text in the locale (zh-CN: "2024/3/5 14:07:09"): the short date unless the day part is
// 0, the time unless it is midnight of a day other than the epoch; VAR_DATEVALUEONLY and
// VAR_TIMEVALUEONLY pick one. E_INVALIDARG outside the valid range, DISP_E_UNKNOWNLCID for
// a locale other than zh-CN.
HRESULT AfxFormatOleDate(DATE date, DWORD dwFlags, LCID lcid, CString& strOut);
// Reads a date and/or time written as the locale does ("2024/3/5", "2024-03-05 14:07",
// "2024年3月5日", "14:07:09", "下午 2:07", "2:07 PM", "2024-03-05T14:07:09"); two numbers are a
// month and a day of this year. DISP_E_TYPEMISMATCH for anything else, DISP_E_OVERFLOW for
// a date outside the valid range.
HRESULT AfxParseOleDate(LPCSTR psz, DWORD dwFlags, LCID lcid, DATE* pdate);

class COleDateTimeSpan;

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  static COleDateTime GetCurrentTime();  // local time, whole seconds

  COleDateTime() = default;  // 0.0, valid
  COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}  // valid, whatever the value
  COleDateTime(time_t timeSrc) { *this = timeSrc; }
  COleDateTime(const SYSTEMTIME& st) { *this = st; }
  COleDateTime(const FILETIME& ft) { *this = ft; }
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
  }
  COleDateTime(WORD wDosDate, WORD wDosTime);

  COleDateTime& operator=(DATE dtSrc);
  COleDateTime& operator=(time_t timeSrc);  // converted to local time
  COleDateTime& operator=(const SYSTEMTIME& st);  // a local time
  COleDateTime& operator=(const FILETIME& ft);    // a UTC file time, converted to local time

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }

  BOOL GetAsSystemTime(SYSTEMTIME& st) const;
  BOOL GetAsUDATE(UDATE& udate) const;

  // AFX_OLE_DATETIME_ERROR (-1) when the date is not valid.
  int GetYear() const;
  int GetMonth() const;      // 1-12
  int GetDay() const;        // 1-31
  int GetHour() const;       // 0-23
  int GetMinute() const;     // 0-59
  int GetSecond() const;     // 0-59
  int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
  int GetDayOfYear() const;  // 1 = 1 January

  // The status becomes valid, or invalid (value unchanged) for a field out of range: year
  // 100-9999, month 1-12, day within the month, hour 0-23, minute and second 0-59.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  // FALSE and an invalid date (value 0.0) for a text that is not a date; see AfxParseOleDate.
  BOOL ParseDateTime(LPCSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

  // Empty for a null date, "Invalid DateTime" for an invalid one.
  CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
  // CTime::Format codes. (A format by string-table id cannot be offered: DWORD and UINT are
  // the same type here, so it would clash with the flags form; load the string first.)
  CString Format(LPCSTR lpszFormat) const;

  // Dates compare by the moment they mean. Equality: same status and, for valid dates, the
  // same moment. Ordering of valid dates by moment; a date that is not valid orders by status.
  bool operator==(const COleDateTime& o) const;
  bool operator!=(const COleDateTime& o) const { return !(*this == o); }
  bool operator<(const COleDateTime& o) const;
  bool operator>(const COleDateTime& o) const { return o < *this; }
  bool operator<=(const COleDateTime& o) const { return !(o < *this); }
  bool operator>=(const COleDateTime& o) const { return !(*this < o); }

  // A null operand gives a null result, otherwise an invalid operand an invalid one; a
  // result outside the valid range is invalid.
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
  COleDateTimeSpan operator-(const COleDateTime& date) const;

  // The date as a day count that grows steadily through the epoch, and back.
  static double DoubleFromDate(DATE dt);
  static DATE DateFromDouble(double d);

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;
};

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  // Invalid beyond AFX_OLE_MAX_DAYS_IN_SPAN days either way.
  COleDateTimeSpan(double dblSpanSrc) : m_span(dblSpanSrc) { CheckRange(); }
  COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) { SetDateTimeSpan(lDays, nHours, nMins, nSecs); }

  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }
  operator double() const { return m_span; }

  // Whole units of the span rounded to the nearest second (half a second toward the span's
  // sign, then truncated).
  double GetTotalDays() const;
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;
  LONG GetDays() const { return (LONG)GetTotalDays(); }
  LONG GetHours() const;    // -23 .. 23
  LONG GetMinutes() const;  // -59 .. 59
  LONG GetSeconds() const;  // -59 .. 59

  void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

  // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent sign.
  CString Format(LPCSTR pszFormat) const;

  COleDateTimeSpan operator+(const COleDateTimeSpan& o) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& o) const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& o) { return *this = *this + o; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& o) { return *this = *this - o; }
  COleDateTimeSpan operator-() const;
  COleDateTimeSpan operator*(double d) const;
  COleDateTimeSpan operator/(double d) const;

  bool operator==(const COleDateTimeSpan& o) const {
    return m_status == o.m_status && (m_status != valid || m_span == o.m_span);
  }
  bool operator!=(const COleDateTimeSpan& o) const { return !(*this == o); }
  bool operator<(const COleDateTimeSpan& o) const { return m_span < o.m_span; }
  bool operator>(const COleDateTimeSpan& o) const { return m_span > o.m_span; }
  bool operator<=(const COleDateTimeSpan& o) const { return m_span <= o.m_span; }
  bool operator>=(const COleDateTimeSpan& o) const { return m_span >= o.m_span; }

  double m_span = 0.0;
  DateTimeSpanStatus m_status = valid;

 private:
  void CheckRange();
};

// Archive forms: the status as a 32-bit integer, then the 64-bit double. A status value
// that is none of the three reads back as invalid.
class CArchive;
CArchive& operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& operator>>(CArchive& ar, COleDateTime& dateSrc);
CArchive& operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc);
CArchive& operator>>(CArchive& ar, COleDateTimeSpan& spanSrc);
