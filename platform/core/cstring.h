// CString: a byte string in the GBK code page (the system's only text encoding).
// Double-byte characters are a lead byte 0x81-0xFE followed by a trail byte; searches,
// case changes and case-insensitive compares step over whole characters so that a trail
// byte that looks like an ASCII letter or a backslash is never taken for one.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>

#include "platform/core/resource.h"  // LoadString is a macro there: every source must see it before the class
#include "platform/core/types.h"

class CString;

namespace cstring_detail {
// Only numbers, pointers and C strings can travel through a C variable argument list. A text
// object is handed over as its C string; any other class object is a compile error.
template <class T>
inline constexpr bool kIsTextObject = std::is_base_of_v<CString, T> || std::is_same_v<T, std::string>;
template <class... A>
inline constexpr bool kAnyClassArg = (std::is_class_v<std::remove_cvref_t<A>> || ...);
template <class T>
inline constexpr bool kDependentFalse = false;
template <class T>
inline decltype(auto) VarArg(const T& v) {
  if constexpr (kIsTextObject<T>) {
    return static_cast<LPCSTR>(v.c_str());
  } else {
    static_assert(!std::is_class_v<T> || kDependentFalse<T>,
                  "only numbers, pointers and texts can be formatted");
    return v;
  }
}
}  // namespace cstring_detail

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCSTR psz);                 // NULL gives the empty string
  CString(std::nullptr_t) {}
  CString(LPCSTR pch, int nLength);
  CString(char ch, int nRepeat = 1);
  CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}
  explicit CString(const std::string& s) : m_s(s) {}
  explicit CString(std::string&& s) noexcept : m_s(std::move(s)) {}
  // From UTF-16: converted to GBK; characters GBK cannot hold become "?".
  explicit CString(LPCWSTR pwsz);

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCSTR psz);
  CString& operator=(char ch);

  int GetLength() const { return (int)m_s.size(); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  LPCSTR GetString() const { return m_s.c_str(); }
  operator LPCSTR() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }
  LPCSTR c_str() const { return m_s.c_str(); }

  // Out of range throws the invalid-argument exception.
  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  char operator[](int nIndex) const { return GetAt(nIndex); }

  CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
  CString& operator+=(LPCSTR psz) { if (psz) m_s += psz; return *this; }
  CString& operator+=(char ch) { m_s += ch; return *this; }
  void Append(LPCSTR psz) { *this += psz; }
  void Append(LPCSTR psz, int n) { if (psz && n > 0) m_s.append(psz, n); }
  void AppendChar(char ch) { m_s += ch; }

  friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
  friend CString operator+(const CString& a, LPCSTR b) { CString r(a); r += b; return r; }
  friend CString operator+(LPCSTR a, const CString& b) { CString r(a); r += b; return r; }
  friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
  friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

  int Compare(LPCSTR psz) const;           // byte order, as _mbscmp
  int CompareNoCase(LPCSTR psz) const;     // multibyte-aware, ASCII letters folded
  int Collate(LPCSTR psz) const { return Compare(psz); }
  int CollateNoCase(LPCSTR psz) const { return CompareNoCase(psz); }

  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCSTR pszCharSet) const;
  CString SpanExcluding(LPCSTR pszCharSet) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();  // reverses characters, keeping double-byte pairs intact
  int Replace(char chOld, char chNew);
  int Replace(LPCSTR pszOld, LPCSTR pszNew);
  int Remove(char ch);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, LPCSTR psz);
  // Inserts nCount bytes (NULs included) in place: one move of the bytes behind nIndex.
  int Insert(int nIndex, LPCSTR pch, int nCount);
  int Delete(int nIndex, int nCount = 1);
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim() { TrimRight(); return TrimLeft(); }
  CString& TrimLeft(char ch);
  CString& TrimRight(char ch);
  CString& Trim(char ch) { TrimRight(ch); return TrimLeft(ch); }
  CString& TrimLeft(LPCSTR pszTargets);
  CString& TrimRight(LPCSTR pszTargets);
  CString& Trim(LPCSTR pszTargets) { TrimRight(pszTargets); return TrimLeft(pszTargets); }

  // Searches step over double-byte characters: a byte is only found at a character start.
  int Find(char ch, int nStart = 0) const;
  int Find(LPCSTR psz, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR pszCharSet) const;
  CString Tokenize(LPCSTR pszTokens, int& iStart) const;

  // printf formatting, with the conventions of the system's original platform: "l" on an
  // integer conversion means 32 bits (long is 32 bits there, so "%ld" takes a LONG), "I64"
  // means 64 bits and "I" pointer size; "L" on a floating conversion means double; "%n"
  // writes nothing. The result may be formatted from the string's own text
  // (s.Format(s, ...), or an argument (LPCSTR)s).
  // Texts are passed as (LPCSTR)str; a CString or std::string passed directly is also
  // accepted (the overloads below hand its C string on), but those calls lose the compiler's
  // format check.
  void Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCSTR pszFormat, va_list args);
  void AppendFormat(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormatV(LPCSTR pszFormat, va_list args);
  BOOL LoadString(UINT nID);  // from the resource string table; FALSE and empty when absent
  // The format is the string table's string nFormatID (empty when absent).
  void Format(UINT nFormatID, ...);

  template <class... A>
    requires cstring_detail::kAnyClassArg<A...>
  void Format(LPCSTR pszFormat, const A&... args) {
    FormatUnchecked(pszFormat, cstring_detail::VarArg(args)...);
  }
  template <class... A>
    requires cstring_detail::kAnyClassArg<A...>
  void AppendFormat(LPCSTR pszFormat, const A&... args) {
    AppendFormatUnchecked(pszFormat, cstring_detail::VarArg(args)...);
  }
  template <class... A>
    requires cstring_detail::kAnyClassArg<A...>
  void Format(UINT nFormatID, const A&... args) {
    Format(nFormatID, cstring_detail::VarArg(args)...);
  }

  // Direct buffer access: the buffer holds at least nMinBufLength bytes plus a NUL.
  // ReleaseBuffer(-1) takes the length up to the first NUL.
  LPSTR GetBuffer(int nMinBufLength = 0);
  LPSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
  void Preallocate(int nLength) { if (nLength > 0) m_s.reserve(nLength); }
  void FreeExtra() { m_s.shrink_to_fit(); }
  int GetAllocLength() const { return (int)m_s.capacity(); }
  void Truncate(int nNewLength);
  void SetString(LPCSTR psz, int n) { m_s.assign(psz ? psz : "", psz ? n : 0); }

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
  friend bool operator!=(LPCSTR a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

 private:
  void FormatUnchecked(LPCSTR pszFormat, ...);
  void AppendFormatUnchecked(LPCSTR pszFormat, ...);

  std::string m_s;
};

typedef CString CStringA;

// ---- Multibyte (GBK) helpers --------------------------------------------------------------
// A lead byte of a double-byte character.
inline bool IsDBCSLeadByte(BYTE b) { return b >= 0x81 && b <= 0xFE; }
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE b);
// Byte length of the character starting at p (1 or 2; 1 for a lead byte before the NUL).
int MbcsCharLen(LPCSTR p);
// Pointer to the next character (never past the terminating NUL).
LPCSTR CharNextA(LPCSTR p);
// Pointer to the character before p, scanning from the string start.
LPCSTR CharPrevA(LPCSTR start, LPCSTR p);
// Byte compare of two strings (as unsigned bytes).
int _mbscmp(const unsigned char* a, const unsigned char* b);
// Case-insensitive compare that folds only single-byte ASCII letters.
int _mbsicmp(const unsigned char* a, const unsigned char* b);
int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t nBytes);
// Length of the leading run of characters that are (spn) or are not (cspn) in the set; a
// double-byte character matches only the same pair in the set.
size_t _mbsspn(const unsigned char* str, const unsigned char* set);
size_t _mbscspn(const unsigned char* str, const unsigned char* set);
// The first character of str that is in the set, or nullptr.
const unsigned char* _mbspbrk(const unsigned char* str, const unsigned char* set);
// Substring search that only matches at character starts.
const unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub);
const unsigned char* _mbschr(const unsigned char* str, unsigned int c);
const unsigned char* _mbsrchr(const unsigned char* str, unsigned int c);
unsigned char* _mbsupr(unsigned char* s);
unsigned char* _mbslwr(unsigned char* s);
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t n);
int lstrcmpiA(LPCSTR a, LPCSTR b);
int lstrcmpA(LPCSTR a, LPCSTR b);
int lstrlenA(LPCSTR s);
LPSTR lstrcpyA(LPSTR d, LPCSTR s);
LPSTR lstrcpynA(LPSTR d, LPCSTR s, int n);
LPSTR lstrcatA(LPSTR d, LPCSTR s);
#define lstrcmpi lstrcmpiA
#define lstrcmp lstrcmpA
#define lstrlen lstrlenA
#define lstrcpy lstrcpyA
#define lstrcpyn lstrcpynA
#define lstrcat lstrcatA
#define _tcslen strlen
#define _tcscpy strcpy
#define _tcsncpy strncpy
#define _tcscmp strcmp
#define _tcsicmp _stricmp
#define _tcsstr(a, b) ((char*)_mbsstr((const unsigned char*)(a), (const unsigned char*)(b)))
#define _tcschr(a, c) ((char*)_mbschr((const unsigned char*)(a), (c)))
#define _tcsrchr(a, c) ((char*)_mbsrchr((const unsigned char*)(a), (c)))
#define _ttoi atoi
#define _tstoi atoi
// Text to double the way the original library reads it (see AfxAtof in crt.h).
double AfxAtof(const char* s);
#define _tstof AfxAtof
#define _ttof AfxAtof
#define _stprintf sprintf
#define _tcsinc(p) ((char*)CharNextA(p))
#define _istdigit isdigit
#define _istspace isspace
#define _istalpha isalpha
