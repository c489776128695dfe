// National language support for the locale the system runs in: Chinese (PRC), code page 936.
// Locale texts are GBK. The user and the system default locale are both zh-CN;
// LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT, LOCALE_NEUTRAL and 0x0804 name it. A second
// locale, English (United States, 0x0409), answers GetLocaleInfoA, GetDateFormatA,
// GetTimeFormatA and GetNumberFormatA, and a test may make it the user's
// (AfxSetUserDefaultLocale); any other locale id fails with ERROR_INVALID_PARAMETER.
//
// Besides the Windows calls this header offers _tsetlocale, the C run-time locale switch with
// Windows locale names ("Chinese_People's Republic of China", "chs", ".936", "" for the
// user's locale, "English_United States", "C"). It only governs the names and pictures of the class library's date
// formatting (CTime::Format, COleDateTime::Format: %a %A %b %B %p %c %x %X); the host C
// library's own locale is left alone, so printf and strtod keep their "C" behaviour.
#pragma once

#include "platform/core/types.h"

typedef DWORD LCTYPE;

// ---- Locale and language ids ----------------------------------------------------------------
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)
#define MAKELCID(lgid, srtid) ((DWORD)((((DWORD)((WORD)(srtid))) << 16) | ((DWORD)((WORD)(lgid)))))
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))
#define SORTIDFROMLCID(lcid) ((WORD)((((DWORD)(lcid)) >> 16) & 0xf))
#define LANG_NEUTRAL 0x00
#define LANG_INVARIANT 0x7f
#define LANG_CHINESE 0x04
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_CHINESE_SIMPLIFIED 0x02
#define SORT_DEFAULT 0x0
#define LANG_SYSTEM_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT)
#define LANG_USER_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)
#define LOCALE_SYSTEM_DEFAULT MAKELCID(LANG_SYSTEM_DEFAULT, SORT_DEFAULT)
#define LOCALE_USER_DEFAULT MAKELCID(LANG_USER_DEFAULT, SORT_DEFAULT)
#define LOCALE_NEUTRAL MAKELCID(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), SORT_DEFAULT)
#define LOCALE_INVARIANT MAKELCID(MAKELANGID(LANG_INVARIANT, SUBLANG_NEUTRAL), SORT_DEFAULT)
#define AFX_LCID_ZH_CN 0x0804
#define AFX_LCID_EN_US 0x0409

LCID GetUserDefaultLCID();    // 0x0804
LCID GetSystemDefaultLCID();  // 0x0804
LCID GetThreadLocale();       // 0x0804
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultUILanguage();
// GetACP and GetOEMCP (936) are with the code page conversions in gbk.h.
BOOL IsValidLocale(LCID Locale, DWORD dwFlags);
// Chooses the locale that the user's default ids (LOCALE_USER_DEFAULT, LOCALE_NEUTRAL, 0) name:
// zh-CN, the user's locale on every machine of the system, or en-US (a 12-hour clock with
// AM/PM after the time, weeks from Sunday), which tests choose to see the other clock style.
// FALSE, with nothing changed, for any other locale. The system default stays zh-CN.
BOOL AfxSetUserDefaultLocale(LCID lcid);
#define LCID_INSTALLED 0x1
#define LCID_SUPPORTED 0x2

// ---- GetLocaleInfoA ---------------------------------------------------------------------------
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_USE_CP_ACP 0x40000000u
#define LOCALE_RETURN_NUMBER 0x20000000u

#define LOCALE_ILANGUAGE 0x0001
#define LOCALE_SLANGUAGE 0x0002
#define LOCALE_SABBREVLANGNAME 0x0003
#define LOCALE_SNATIVELANGNAME 0x0004
#define LOCALE_ICOUNTRY 0x0005
#define LOCALE_SCOUNTRY 0x0006
#define LOCALE_SABBREVCTRYNAME 0x0007
#define LOCALE_SNATIVECTRYNAME 0x0008
#define LOCALE_IDEFAULTLANGUAGE 0x0009
#define LOCALE_IDEFAULTCOUNTRY 0x000A
#define LOCALE_IDEFAULTCODEPAGE 0x000B
#define LOCALE_SLIST 0x000C
#define LOCALE_IMEASURE 0x000D
#define LOCALE_SDECIMAL 0x000E
#define LOCALE_STHOUSAND 0x000F
#define LOCALE_SGROUPING 0x0010
#define LOCALE_IDIGITS 0x0011
#define LOCALE_ILZERO 0x0012
#define LOCALE_SNATIVEDIGITS 0x0013
#define LOCALE_SCURRENCY 0x0014
#define LOCALE_SINTLSYMBOL 0x0015
#define LOCALE_SMONDECIMALSEP 0x0016
#define LOCALE_SMONTHOUSANDSEP 0x0017
#define LOCALE_SMONGROUPING 0x0018
#define LOCALE_ICURRDIGITS 0x0019
#define LOCALE_IINTLCURRDIGITS 0x001A
#define LOCALE_ICURRENCY 0x001B
#define LOCALE_INEGCURR 0x001C
#define LOCALE_SDATE 0x001D
#define LOCALE_STIME 0x001E
#define LOCALE_SSHORTDATE 0x001F
#define LOCALE_SLONGDATE 0x0020
#define LOCALE_IDATE 0x0021
#define LOCALE_ILDATE 0x0022
#define LOCALE_ITIME 0x0023
#define LOCALE_ICENTURY 0x0024
#define LOCALE_ITLZERO 0x0025
#define LOCALE_IDAYLZERO 0x0026
#define LOCALE_IMONLZERO 0x0027
#define LOCALE_S1159 0x0028
#define LOCALE_S2359 0x0029
#define LOCALE_SDAYNAME1 0x002A  // Monday; ...7 is Sunday
#define LOCALE_SDAYNAME2 0x002B
#define LOCALE_SDAYNAME3 0x002C
#define LOCALE_SDAYNAME4 0x002D
#define LOCALE_SDAYNAME5 0x002E
#define LOCALE_SDAYNAME6 0x002F
#define LOCALE_SDAYNAME7 0x0030
#define LOCALE_SABBREVDAYNAME1 0x0031
#define LOCALE_SABBREVDAYNAME2 0x0032
#define LOCALE_SABBREVDAYNAME3 0x0033
#define LOCALE_SABBREVDAYNAME4 0x0034
#define LOCALE_SABBREVDAYNAME5 0x0035
#define LOCALE_SABBREVDAYNAME6 0x0036
#define LOCALE_SABBREVDAYNAME7 0x0037
#define LOCALE_SMONTHNAME1 0x0038
#define LOCALE_SMONTHNAME2 0x0039
#define LOCALE_SMONTHNAME3 0x003A
#define LOCALE_SMONTHNAME4 0x003B
#define LOCALE_SMONTHNAME5 0x003C
#define LOCALE_SMONTHNAME6 0x003D
#define LOCALE_SMONTHNAME7 0x003E
#define LOCALE_SMONTHNAME8 0x003F
#define LOCALE_SMONTHNAME9 0x0040
#define LOCALE_SMONTHNAME10 0x0041
#define LOCALE_SMONTHNAME11 0x0042
#define LOCALE_SMONTHNAME12 0x0043
#define LOCALE_SABBREVMONTHNAME1 0x0044
#define LOCALE_SABBREVMONTHNAME2 0x0045
#define LOCALE_SABBREVMONTHNAME3 0x0046
#define LOCALE_SABBREVMONTHNAME4 0x0047
#define LOCALE_SABBREVMONTHNAME5 0x0048
#define LOCALE_SABBREVMONTHNAME6 0x0049
#define LOCALE_SABBREVMONTHNAME7 0x004A
#define LOCALE_SABBREVMONTHNAME8 0x004B
#define LOCALE_SABBREVMONTHNAME9 0x004C
#define LOCALE_SABBREVMONTHNAME10 0x004D
#define LOCALE_SABBREVMONTHNAME11 0x004E
#define LOCALE_SABBREVMONTHNAME12 0x004F
#define LOCALE_SPOSITIVESIGN 0x0050
#define LOCALE_SNEGATIVESIGN 0x0051
#define LOCALE_SISO639LANGNAME 0x0059
#define LOCALE_SISO3166CTRYNAME 0x005A
#define LOCALE_SENGLANGUAGE 0x1001
#define LOCALE_SENGCOUNTRY 0x1002
#define LOCALE_STIMEFORMAT 0x1003
#define LOCALE_IDEFAULTANSICODEPAGE 0x1004
#define LOCALE_ITIMEMARKPOSN 0x1005
#define LOCALE_SYEARMONTH 0x1006
#define LOCALE_ICALENDARTYPE 0x1009
#define LOCALE_IFIRSTDAYOFWEEK 0x100C  // 0 = Monday ... 6 = Sunday
#define LOCALE_IFIRSTWEEKOFYEAR 0x100D
#define LOCALE_INEGNUMBER 0x1010

// Copies the locale's value (with its NUL) and returns the byte count including the NUL.
// cchData 0 asks for that count only. 0 on failure: ERROR_INVALID_PARAMETER for an unknown
// locale or item or a null buffer, ERROR_INSUFFICIENT_BUFFER when the value does not fit.
// With LOCALE_RETURN_NUMBER a numeric item is written as a DWORD (the result is then 4).
int GetLocaleInfoA(LCID Locale, LCTYPE LCType, LPSTR lpLCData, int cchData);
#define GetLocaleInfo GetLocaleInfoA

// ---- Date and time formatting ---------------------------------------------------------------
#define DATE_SHORTDATE 0x00000001u
#define DATE_LONGDATE 0x00000002u
#define DATE_USE_ALT_CALENDAR 0x00000004u
#define DATE_YEARMONTH 0x00000008u
#define DATE_LTRREADING 0x00000010u
#define DATE_RTLREADING 0x00000020u
#define TIME_NOMINUTESORSECONDS 0x00000001u
#define TIME_NOSECONDS 0x00000002u
#define TIME_NOTIMEMARKER 0x00000004u
#define TIME_FORCE24HOURFORMAT 0x00000008u
#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif

// Date pictures: d dd (day), ddd dddd (abbreviated and full day name), M MM (month), MMM MMMM
// (abbreviated and full month name), y yy (two-digit year), yyyy (year), g gg (era),
// 'quoted text' ('' is a quote); other characters are copied. With no picture the flags
// choose the locale's short (default), long or year-month picture; a picture together with
// DATE_SHORTDATE / DATE_LONGDATE / DATE_YEARMONTH fails with ERROR_INVALID_FLAGS.
// lpDate null means today. An impossible date fails with ERROR_INVALID_PARAMETER; the day of
// the week is computed, never taken from the record. Returns the count with the NUL (cchDate 0
// asks for it), 0 on failure.
int GetDateFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCSTR lpFormat, LPSTR lpDateStr,
                   int cchDate);
// Time pictures: h hh (12-hour), H HH (24-hour), m mm, s ss, t (first character of the time
// marker) tt (the marker), quoted text. With no picture the locale's time picture is used.
// TIME_NOMINUTESORSECONDS / TIME_NOSECONDS drop those fields with the separator text before
// them, TIME_NOTIMEMARKER drops the marker, TIME_FORCE24HOURFORMAT turns h into H and drops
// the marker. Only the time fields of lpTime are looked at (lpTime null means now).
int GetTimeFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCSTR lpFormat, LPSTR lpTimeStr,
                   int cchTime);
#define GetDateFormat GetDateFormatA
#define GetTimeFormat GetTimeFormatA

// ---- Number formatting ----------------------------------------------------------------------
struct _numberfmtA {
  UINT NumDigits;
  UINT LeadingZero;
  UINT Grouping;  // 3: groups of three; 32: three then twos; 0: none
  LPSTR lpDecimalSep;
  LPSTR lpThousandSep;
  UINT NegativeOrder;  // 0 (1.1), 1 -1.1, 2 - 1.1, 3 1.1-, 4 1.1 -
};
typedef _numberfmtA NUMBERFMTA;
typedef NUMBERFMTA NUMBERFMT;

// lpValue: an optional '-', digits, optionally '.' and digits (anything else fails with
// ERROR_INVALID_PARAMETER). The value is rounded half up to the number of fraction digits,
// grouped and signed as the locale (or lpFormat) says.
int GetNumberFormatA(LCID Locale, DWORD dwFlags, LPCSTR lpValue, const NUMBERFMTA* lpFormat, LPSTR lpNumberStr,
                     int cchNumber);
#define GetNumberFormat GetNumberFormatA

// ---- Comparison ---------------------------------------------------------------------------
#define NORM_IGNORECASE 0x00000001u
#define NORM_IGNORENONSPACE 0x00000002u
#define NORM_IGNORESYMBOLS 0x00000004u
#define NORM_IGNOREKANATYPE 0x00010000u
#define NORM_IGNOREWIDTH 0x00020000u
#define SORT_STRINGSORT 0x00001000u
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// Linguistic comparison: letters compare alphabetically without regard to case first (with
// NORM_IGNORECASE that is all); otherwise, for strings equal so far, a lower-case letter
// sorts before its capital. Double-byte characters compare by their GBK codes (the first
// level of GBK is in pinyin order). NORM_IGNORESYMBOLS skips punctuation and blanks.
// cch -1 means NUL-terminated. 0 (ERROR_INVALID_PARAMETER) for a null string.
int CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1, LPCSTR lpString2, int cchCount2);
#define CompareString CompareStringA

// ---- C run-time locale ------------------------------------------------------------------------
// setlocale with Windows locale names; see the comment at the top. Returns the locale's full
// name ("C" or "Chinese_People's Republic of China.936"), or null (no change) for a name it
// does not know. A null name only asks. The categories are the C library's LC_* values.
char* _tsetlocale(int category, const char* locale);
// TRUE while the time category of that locale is a named locale rather than "C".
BOOL AfxCrtTimeLocaleIsUser();
// The locale whose tables name days and months for the time category: 0x0804 for the
// Chinese names, 0x0409 for "English_United States", 0 for "C".
LCID AfxCrtTimeLocaleId();
