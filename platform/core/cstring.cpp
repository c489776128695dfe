/*
 * Holds text as GBK bytes in one std::string, m_s, and provides the string operations on it,
 * together with C-style multibyte functions for NUL-terminated text. Positions and lengths count
 * bytes, but character-aware work walks forward from a known character start, because a trail byte
 * cannot be recognised by its value alone. ForEachChar and SpanChars do that walk over m_s;
 * MbcsCharLen does it over raw pointers. Formatting runs through AdaptFormat and FormatToString,
 * and m_s changes only once the result is complete. Direct writing takes two steps: get a buffer,
 * then call ReleaseBuffer to set the real length.
 */
#include "platform/core/cstring.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/exceptions.h"
#include "platform/core/gbk.h"
#include "platform/core/strings_table.h"

namespace {

inline bool IsLead(unsigned char c) { return IsDBCSLeadByte(c); }
// ASCII letters only, whatever the locale: 'A' (65) becomes 97, and bytes from 0x80 up pass
// through unchanged.
inline unsigned char FoldLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
inline unsigned char FoldUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// Calls f(index, length) for each character of s, stepping over double-byte pairs.
template <class F>
void ForEachChar(const std::string& s, F f) {
  for (size_t i = 0; i < s.size();) {
    // A lead byte in the last position has no partner and counts as a single byte, so i + n never
    // passes the end. n is taken before f runs, so f may overwrite a byte in place, but it must
    // not change the size of s.
    size_t n = (IsLead((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
    if (!f(i, n)) return;
    i += n;
  }
}

// Whether the character at c (n bytes) is one of the characters of set (NUL-terminated).
bool InCharSet(const char* set, const char* c, size_t n) {
  for (const char* p = set; *p; p = CharNextA(p)) {
    size_t m = MbcsCharLen(p);
    // Lengths are compared first, so a single byte never matches half of a pair: with the pair
    // 0x81 0x41 in the set, a plain 'A' (0x41) is not found.
    if (m == n && memcmp(p, c, n) == 0) return true;
  }
  return false;
}

// Byte length of the leading run of characters of s[from..] that are (or are not) in set.
size_t SpanChars(const std::string& s, size_t from, const char* set, bool inSet) {
  // from must be a character start; inside a pair, the trail byte would be read as a character of
  // its own.
  size_t i = from;
  while (i < s.size()) {
    size_t n = (IsLead((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
    // The set is NUL-terminated and cannot contain a NUL, so an embedded NUL ends the run in both
    // modes.
    if (s[i] == 0 || InCharSet(set, &s[i], n) != inSet) break;
    i += n;
  }
  return i - from;
}

}  // namespace

CString::CString(LPCSTR psz) {
  if (psz) m_s = psz;
}
CString::CString(LPCWSTR pwsz) {
  if (pwsz) {
    // Counts 16-bit units up to the first zero; a surrogate pair counts as two.
    size_t n = 0;
    while (pwsz[n]) ++n;
    m_s = Utf16ToGbk(std::u16string_view(pwsz, n));
  }
}
CString::CString(LPCSTR pch, int nLength) {
  // Copies exactly nLength bytes, embedded NULs included. A null pointer or a length of zero or
  // less leaves the string empty.
  if (pch && nLength > 0) m_s.assign(pch, nLength);
}
CString::CString(char ch, int nRepeat) {
  if (nRepeat > 0) m_s.assign(nRepeat, ch);
}
CString& CString::operator=(LPCSTR psz) {
  // Assigning the string's own c_str() changes nothing, so even bytes behind an embedded NUL
  // survive. NULL empties the string.
  if (psz != m_s.c_str()) m_s = psz ? psz : "";
  return *this;
}
CString& CString::operator=(char ch) {
  m_s.assign(1, ch);
  return *this;
}

char CString::GetAt(int nIndex) const {
  // An index equal to the length is out of range too, so the terminator cannot be read here.
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  return m_s[nIndex];
}
void CString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  m_s[nIndex] = ch;
}

int CString::Compare(LPCSTR psz) const {
  // Both sides are read only up to their first NUL, unlike == between two CStrings, which compares
  // all of m_s. NULL compares as the empty string.
  return _mbscmp((const unsigned char*)m_s.c_str(), (const unsigned char*)(psz ? psz : ""));
}
int CString::CompareNoCase(LPCSTR psz) const {
  return _mbsicmp((const unsigned char*)m_s.c_str(), (const unsigned char*)(psz ? psz : ""));
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }
CString CString::Mid(int nFirst, int nCount) const {
  if (nFirst < 0) nFirst = 0;
  if (nCount < 0) nCount = 0;
  int len = GetLength();
  if (nFirst > len) nFirst = len;
  // Written as a subtraction so that a huge nCount cannot overflow, as nFirst + nCount could.
  // Mid(3, 10) on "hello" has len - nFirst = 2 and returns "lo".
  if (nCount > len - nFirst) nCount = len - nFirst;
  return CString(m_s.data() + nFirst, nCount);
}
CString CString::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount > GetLength()) nCount = GetLength();
  return CString(m_s.data(), nCount);
}
CString CString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount > GetLength()) nCount = GetLength();
  return CString(m_s.data() + GetLength() - nCount, nCount);
}
// A null set acts as an empty one: SpanIncluding then returns nothing, and SpanExcluding returns
// everything up to the first NUL.
CString CString::SpanIncluding(LPCSTR set) const { return Left((int)SpanChars(m_s, 0, set ? set : "", true)); }
CString CString::SpanExcluding(LPCSTR set) const { return Left((int)SpanChars(m_s, 0, set ? set : "", false)); }

CString& CString::MakeUpper() {
  ForEachChar(m_s, [&](size_t i, size_t n) {
    // Only single-byte characters are folded. Writing during the walk works because the size of
    // m_s stays the same.
    if (n == 1) m_s[i] = (char)FoldUpper((unsigned char)m_s[i]);
    return true;
  });
  return *this;
}
CString& CString::MakeLower() {
  ForEachChar(m_s, [&](size_t i, size_t n) {
    if (n == 1) m_s[i] = (char)FoldLower((unsigned char)m_s[i]);
    return true;
  });
  return *this;
}
CString& CString::MakeReverse() {
  std::string r(m_s.size(), '\0');
  size_t end = m_s.size();
  ForEachChar(m_s, [&](size_t i, size_t n) {
    // Fills r from the back, one whole character at a time. For 'a', a pair, 'b' (4 bytes), 'a'
    // goes to 3, the pair to 1 and 'b' to 0.
    end -= n;
    r.replace(end, n, m_s, i, n);
    return true;
  });
  m_s.swap(r);
  return *this;
}

int CString::Replace(char chOld, char chNew) {
  int count = 0;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    if (n == 1 && m_s[i] == chOld) {
      m_s[i] = chNew;
      ++count;
    }
    return true;
  });
  return count;
}
int CString::Replace(LPCSTR pszOld, LPCSTR pszNew) {
  // An empty search text would match everywhere without advancing i, so it is refused here.
  if (!pszOld || !*pszOld) return 0;
  std::string oldS(pszOld), newS(pszNew ? pszNew : "");
  std::string out;
  int count = 0;
  size_t i = 0;
  while (i < m_s.size()) {
    // Tested only at character starts, and compare clamps at the end of the string, so a short
    // tail cannot match. Replaced text is not searched again: "aa" to "b" in "aaa" gives "ba" and
    // returns 1.
    if (m_s.compare(i, oldS.size(), oldS) == 0) {
      out += newS;
      i += oldS.size();
      ++count;
      continue;
    }
    size_t n = (IsLead((unsigned char)m_s[i]) && i + 1 < m_s.size()) ? 2 : 1;
    out.append(m_s, i, n);
    i += n;
  }
  if (count) m_s.swap(out);
  return count;
}
int CString::Remove(char ch) {
  std::string out;
  int count = 0;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    if (n == 1 && m_s[i] == ch)
      ++count;
    else
      out.append(m_s, i, n);
    return true;
  });
  m_s.swap(out);
  return count;
}
int CString::Insert(int nIndex, char ch) {
  if (nIndex < 0) nIndex = 0;
  // An index past the end appends, and a negative one inserts at the front.
  if (nIndex > GetLength()) nIndex = GetLength();
  m_s.insert(m_s.begin() + nIndex, ch);
  return GetLength();
}
int CString::Insert(int nIndex, LPCSTR psz) {
  if (nIndex < 0) nIndex = 0;
  if (nIndex > GetLength()) nIndex = GetLength();
  if (psz) m_s.insert(nIndex, psz);
  return GetLength();
}
int CString::Insert(int nIndex, LPCSTR pch, int nCount) {
  if (nIndex < 0) nIndex = 0;
  if (nIndex > GetLength()) nIndex = GetLength();
  if (pch != nullptr && nCount > 0) m_s.insert((size_t)nIndex, pch, (size_t)nCount);
  return GetLength();
}
int CString::Delete(int nIndex, int nCount) {
  if (nIndex < 0) nIndex = 0;
  // erase cuts nCount down to what remains. An index at or past the end deletes nothing.
  if (nCount > 0 && nIndex < GetLength()) m_s.erase(nIndex, nCount);
  return GetLength();
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && isspace((unsigned char)m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}
CString& CString::TrimRight() {
  // Only single-byte characters are trimmed; a trail byte is never taken for a blank.
  size_t keep = 0;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    // keep moves just past the last character that stays: "ab  " leaves 2, and a string of blanks
    // leaves 0.
    if (!(n == 1 && isspace((unsigned char)m_s[i]))) keep = i + n;
    return true;
  });
  m_s.resize(keep);
  return *this;
}
CString& CString::TrimLeft(char ch) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == ch) ++i;
  m_s.erase(0, i);
  return *this;
}
CString& CString::TrimRight(char ch) {
  size_t keep = 0;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    if (!(n == 1 && m_s[i] == ch)) keep = i + n;
    return true;
  });
  m_s.resize(keep);
  return *this;
}
CString& CString::TrimLeft(LPCSTR t) {
  if (!t) return *this;
  m_s.erase(0, SpanChars(m_s, 0, t, true));
  return *this;
}
CString& CString::TrimRight(LPCSTR t) {
  if (!t) return *this;
  size_t keep = 0;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    // NUL bytes are never trimmed, even though they sit at the end.
    if (!(m_s[i] && InCharSet(t, &m_s[i], n))) keep = i + n;
    return true;
  });
  m_s.resize(keep);
  return *this;
}

int CString::Find(char ch, int nStart) const {
  if (nStart < 0) nStart = 0;
  int found = -1;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    // The walk starts at 0 rather than at nStart, so character boundaries are known. If nStart
    // falls inside a pair, the search begins with the next character.
    if ((int)i >= nStart && n == 1 && m_s[i] == ch) {
      found = (int)i;
      return false;
    }
    return true;
  });
  return found;
}
int CString::Find(LPCSTR psz, int nStart) const {
  if (!psz) return -1;
  if (nStart < 0) nStart = 0;
  if (nStart > GetLength()) return -1;
  std::string sub(psz);
  // An empty search text is found at nStart itself, even when that is the end of the string.
  if (sub.empty()) return nStart <= GetLength() ? nStart : -1;
  int found = -1;
  ForEachChar(m_s, [&](size_t i, size_t) {
    if ((int)i >= nStart && m_s.compare(i, sub.size(), sub) == 0) {
      found = (int)i;
      return false;
    }
    return true;
  });
  return found;
}
int CString::ReverseFind(char ch) const {
  int found = -1;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    // Goes forward and keeps the last hit, since pairs cannot be told apart when walking
    // backwards.
    if (n == 1 && m_s[i] == ch) found = (int)i;
    return true;
  });
  return found;
}
int CString::FindOneOf(LPCSTR set) const {
  if (!set) return -1;
  int found = -1;
  ForEachChar(m_s, [&](size_t i, size_t n) {
    if (m_s[i] && InCharSet(set, &m_s[i], n)) {
      found = (int)i;
      return false;
    }
    return true;
  });
  return found;
}
// iStart is the cursor between calls, and -1 marks the end. With "a,,b" and ",", the first call
// returns "a" and sets 2, the second skips the comma, returns "b" and sets 5, and the third
// returns an empty string and sets -1. Callers should test iStart, as the last token still leaves
// it non-negative.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
  if (iStart < 0 || iStart >= GetLength()) {
    iStart = -1;
    return CString();
  }
  if (!pszTokens || !*pszTokens) {
    // No separators: the rest is one token, and the next call ends the walk.
    int from = iStart;
    iStart = GetLength();
    return Mid(from);
  }
  size_t b = iStart + SpanChars(m_s, iStart, pszTokens, true);
  if (b >= m_s.size()) {
    iStart = -1;
    return CString();
  }
  size_t e = b + SpanChars(m_s, b, pszTokens, false);
  // The next walk starts after the separator (one or two bytes) that ended this token.
  size_t sep = (e < m_s.size() && IsLead((unsigned char)m_s[e]) && e + 1 < m_s.size()) ? 2 : 1;
  iStart = (int)(e + sep);
  return CString(m_s.data() + b, (int)(e - b));
}

namespace {

// Rewrites a format written for the original platform into one for the C library here (see
// the header): integer "l", "I32" dropped, "I64", "q" and "L" become "ll", "I" becomes "z";
// floating "l" and "L" dropped; "%n" becomes "%.0s", which takes its pointer and writes
// nothing. Returns fmt itself when nothing needs changing.
const char* AdaptFormat(const char* fmt, std::string& buf) {
  bool changed = false;
  buf.clear();
  const char* p = fmt;
  while (*p) {
    if (*p != '%') {
      buf += *p++;
      continue;
    }
    if (p[1] == '%') {
      buf += "%%";
      p += 2;
      continue;
    }
    const char* start = p++;
    while (*p && strchr("-+ #0'", *p)) ++p;
    if (*p == '*') ++p;
    else while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') ++p;
      else while (*p >= '0' && *p <= '9') ++p;
    }
    const char* lenStart = p;
    // The length modifier as a view into the format (no copy: nothing to grow or overlap).
    std::string_view len;
    // Longer modifiers are tried first. Taking "I" alone from "%I64d" would leave '6' as the
    // conversion character.
    if (strncmp(p, "I64", 3) == 0 || strncmp(p, "I32", 3) == 0) {
      len = std::string_view(p, 3);
      p += 3;
    } else if ((p[0] == 'h' && p[1] == 'h') || (p[0] == 'l' && p[1] == 'l')) {
      len = std::string_view(p, 2);
      p += 2;
    } else if (*p && strchr("hlLIqjzt", *p)) {
      len = std::string_view(p, 1);
      ++p;
    }
    char conv = *p;
    std::string_view newLen = len;
    // strchr also finds the terminating NUL, so conv is tested first; otherwise a format that
    // stops after '%' would count as an integer conversion.
    if (conv && strchr("diouxX", conv)) {
      if (len == "l" || len == "I32") newLen = "";
      else if (len == "I64" || len == "q" || len == "L") newLen = "ll";
      else if (len == "I") newLen = "z";
    } else if (conv && strchr("eEfFgGaA", conv)) {
      if (len == "l" || len == "L") newLen = "";
    } else if (conv == 'n') {
      buf += "%.0s";
      changed = true;
      ++p;
      continue;
    }
    if (newLen != len) changed = true;
    // Copies '%', flags, width and precision unchanged; only the length modifier is swapped.
    buf.append(start, lenStart);
    buf += newLen;
    if (conv) buf += *p++;
  }
  return changed ? buf.c_str() : fmt;
}

// Formats into a fresh string, so the format and the arguments may point into the target.
std::string FormatToString(const char* fmt, va_list args) {
  if (!fmt) AfxThrowInvalidArgException();
  std::string adapted;
  fmt = AdaptFormat(fmt, adapted);
  char small[256];
  va_list copy;
  // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for the
  // second pass.
  va_copy(copy, args);
  int n = vsnprintf(small, sizeof(small), fmt, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n excludes the NUL, so up to 255 bytes fit in small. A result of 300 takes the second pass
  // with 301 bytes and is then cut back to 300. A formatting error gives an empty string.
  if ((size_t)n < sizeof(small)) return std::string(small, n);
  std::string out((size_t)n + 1, '\0');
  vsnprintf(&out[0], out.size(), fmt, args);
  out.resize(n);
  return out;
}

}  // namespace

void CString::FormatV(LPCSTR fmt, va_list args) { m_s = FormatToString(fmt, args); }
void CString::AppendFormatV(LPCSTR fmt, va_list args) { m_s += FormatToString(fmt, args); }
void CString::Format(LPCSTR fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  FormatV(fmt, ap);
  va_end(ap);
}
// The Format template for class arguments ends up here, after VarArg has turned each text object
// into a C string. It is declared without the printf attribute that Format carries.
void CString::FormatUnchecked(LPCSTR fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  FormatV(fmt, ap);
  va_end(ap);
}
void CString::AppendFormat(LPCSTR fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  AppendFormatV(fmt, ap);
  va_end(ap);
}
void CString::AppendFormatUnchecked(LPCSTR fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  AppendFormatV(fmt, ap);
  va_end(ap);
}
void CString::Format(UINT nFormatID, ...) {
  CString fmt;
  // Loads into a local, so m_s stays intact while arguments may still point into it. A missing ID
  // gives an empty format and therefore an empty result.
  fmt.LoadString(nFormatID);
  va_list ap;
  va_start(ap, nFormatID);
  FormatV(fmt, ap);
  va_end(ap);
}
BOOL CString::LoadString(UINT nID) {
  LPCSTR s = AfxLookupString(nID);
  m_s = s ? s : "";
  return s != nullptr;
}

LPSTR CString::GetBuffer(int nMinBufLength) {
  // Growing pads with NULs and changes GetLength at once: GetBuffer(10) on "abc" reports 10 until
  // ReleaseBuffer() finds the first NUL and restores 3. The pointer lasts only until the string is
  // next resized or reassigned.
  if (nMinBufLength > GetLength()) m_s.resize(nMinBufLength);
  return &m_s[0];
}
LPSTR CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  m_s.resize(nNewLength);
  return &m_s[0];
}
void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) nNewLength = (int)strnlen(m_s.c_str(), m_s.size());
  // Can only shorten: a length beyond the current size is cut down to it.
  if (nNewLength > (int)m_s.size()) nNewLength = (int)m_s.size();
  m_s.resize(nNewLength);
}
void CString::Truncate(int nNewLength) {
  if (nNewLength < 0 || nNewLength > GetLength()) AfxThrowInvalidArgException();
  m_s.resize(nNewLength);
}

// ---- Multibyte helpers ---------------------------------------------------------------------

BOOL IsDBCSLeadByteEx(UINT, BYTE b) { return IsDBCSLeadByte(b); }

// p[1] is read only when p[0] is a lead byte and so not the NUL, which keeps the read within the
// text.
int MbcsCharLen(LPCSTR p) { return (IsLead((unsigned char)p[0]) && p[1]) ? 2 : 1; }

LPCSTR CharNextA(LPCSTR p) {
  if (!*p) return p;
  return p + MbcsCharLen(p);
}
// Rescans from start, which must be a character start. If p equals start, the result is start.
LPCSTR CharPrevA(LPCSTR start, LPCSTR p) {
  LPCSTR prev = start;
  for (LPCSTR q = start; q < p && *q;) {
    prev = q;
    q += MbcsCharLen(q);
  }
  return prev;
}

int _mbscmp(const unsigned char* a, const unsigned char* b) {
  // strcmp compares as unsigned bytes; the result is narrowed to exactly -1, 0 or 1.
  int r = strcmp((const char*)a, (const char*)b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// limit counts bytes. Pairs are compared raw, so 0x81 0x41 and 0x81 0x61 differ although 0x41 and
// 0x61 are the same letter in two cases.
static int MbsICompare(const unsigned char* a, const unsigned char* b, size_t limit) {
  size_t i = 0;
  while (i < limit) {
    unsigned char ca = a[i], cb = b[i];
    if (IsLead(ca) && a[i + 1]) {
      // Compare the pair as one character, without folding the trail byte.
      if (ca != cb) return ca < cb ? -1 : 1;
      // The limit cuts this pair in half; the lead bytes already matched, so the compared parts
      // are equal.
      if (i + 1 >= limit) return 0;
      if (a[i + 1] != b[i + 1]) return a[i + 1] < b[i + 1] ? -1 : 1;
      i += 2;
      continue;
    }
    unsigned char la = FoldLower(ca), lb = FoldLower(cb);
    if (la != lb) return la < lb ? -1 : 1;
    // Both bytes are equal here, so a NUL in a is also the end of b.
    if (!ca) return 0;
    ++i;
  }
  return 0;
}
int _mbsicmp(const unsigned char* a, const unsigned char* b) { return MbsICompare(a, b, (size_t)-1); }
int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t n) { return MbsICompare(a, b, n); }

size_t _mbsspn(const unsigned char* str, const unsigned char* set) {
  const char* s = (const char*)str;
  const char* p = s;
  while (*p && InCharSet((const char*)set, p, MbcsCharLen(p))) p += MbcsCharLen(p);
  return p - s;
}
size_t _mbscspn(const unsigned char* str, const unsigned char* set) {
  const char* s = (const char*)str;
  const char* p = s;
  while (*p && !InCharSet((const char*)set, p, MbcsCharLen(p))) p += MbcsCharLen(p);
  return p - s;
}
const unsigned char* _mbspbrk(const unsigned char* str, const unsigned char* set) {
  const unsigned char* p = str + _mbscspn(str, set);
  // _mbscspn stops at the terminator when nothing matches, which becomes nullptr here.
  return *p ? p : nullptr;
}

const unsigned char* _mbsstr(const unsigned char* str, const unsigned char* sub) {
  size_t n = strlen((const char*)sub);
  if (n == 0) return str;
  // Stepping by characters keeps "A" from matching the trail byte in 0x81 0x41.
  for (const unsigned char* p = str; *p; p += MbcsCharLen((const char*)p))
    if (strncmp((const char*)p, (const char*)sub, n) == 0) return p;
  return nullptr;
}
const unsigned char* _mbschr(const unsigned char* str, unsigned int c) {
  const unsigned char* p = str;
  for (; *p; p += MbcsCharLen((const char*)p)) {
    if (IsLead(*p) && p[1]) {
      // A double-byte c is packed with the lead byte high: 0x81 0x41 is searched for as 0x8141.
      if (c == ((unsigned)p[0] << 8 | p[1])) return p;
    } else if (*p == c) {
      return p;
    }
  }
  return c == 0 ? p : nullptr;
}
const unsigned char* _mbsrchr(const unsigned char* str, unsigned int c) {
  const unsigned char* found = nullptr;
  const unsigned char* p = str;
  for (; *p; p += MbcsCharLen((const char*)p)) {
    if (IsLead(*p) && p[1]) {
      if (c == ((unsigned)p[0] << 8 | p[1])) found = p;
    } else if (*p == c) {
      found = p;
    }
  }
  // p has reached the terminator, which is the answer when searching for NUL.
  return c == 0 ? p : found;
}
unsigned char* _mbsupr(unsigned char* s) {
  for (unsigned char* p = s; *p; p += MbcsCharLen((const char*)p))
    if (!(IsLead(*p) && p[1])) *p = FoldUpper(*p);
  return s;
}
unsigned char* _mbslwr(unsigned char* s) {
  for (unsigned char* p = s; *p; p += MbcsCharLen((const char*)p))
    if (!(IsLead(*p) && p[1])) *p = FoldLower(*p);
  return s;
}
int _stricmp(const char* a, const char* b) { return _mbsicmp((const unsigned char*)a, (const unsigned char*)b); }
int _strnicmp(const char* a, const char* b, size_t n) {
  return _mbsnbicmp((const unsigned char*)a, (const unsigned char*)b, n);
}
int lstrcmpiA(LPCSTR a, LPCSTR b) { return _stricmp(a ? a : "", b ? b : ""); }
int lstrcmpA(LPCSTR a, LPCSTR b) {
  return _mbscmp((const unsigned char*)(a ? a : ""), (const unsigned char*)(b ? b : ""));
}
int lstrlenA(LPCSTR s) { return s ? (int)strlen(s) : 0; }
// d needs room for s and its NUL; a null s copies as the empty string.
LPSTR lstrcpyA(LPSTR d, LPCSTR s) { return strcpy(d, s ? s : ""); }
LPSTR lstrcpynA(LPSTR d, LPCSTR s, int n) {
  if (n <= 0) return d;
  int i = 0;
  // n includes the NUL: n = 4 with "hello" stores "hel". A null s stores an empty string, and n of
  // zero or less leaves d untouched.
  for (; i < n - 1 && s && s[i]; ++i) d[i] = s[i];
  d[i] = 0;
  return d;
}
LPSTR lstrcatA(LPSTR d, LPCSTR s) { return strcat(d, s ? s : ""); }
