// The text of an area (GBK bytes) with a gap at the last edit point: inserting or removing
// bytes moves only the bytes between the previous edit point and this one, so typing costs
// about the same on the last page of a long document as on the first.
//
// Indexed reads and writes (GetAt, operator[], SetAt; outside the text they throw
// CInvalidArgException, as the string does), GetLength, Insert, Delete and GetRange never
// close the gap. Everything that needs the text as one string (str, GetString, the LPCSTR and
// CString conversions, the string's own searches through GetText) closes it first, moving the
// bytes behind it; code that runs on every keystroke reads by index or by range instead.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CGapText {
 public:
  CGapText() = default;
  CGapText(const CGapText&) = delete;
  CGapText& operator=(const CGapText& src);
  CGapText& operator=(const CString& s);
  CGapText& operator=(CString&& s);
  CGapText& operator=(LPCSTR psz);

  int GetLength() const { return m_s.GetLength() - (m_nGapEnd - m_nGapStart); }
  bool IsEmpty() const { return GetLength() == 0; }
  void Empty();

  char GetAt(int nIndex) const { return m_s.str()[(size_t)Slot(nIndex)]; }
  char operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, char ch);

  // As the string's: a position outside the text is taken as its nearer end.
  int Insert(int nIndex, char ch) { return Insert(nIndex, &ch, 1); }
  int Insert(int nIndex, LPCSTR psz);
  int Insert(int nIndex, LPCSTR pch, int nCount);
  int Delete(int nIndex, int nCount = 1);
  CGapText& operator+=(LPCSTR psz) {
    Insert(GetLength(), psz);
    return *this;
  }
  CGapText& operator+=(const CString& s) {
    Insert(GetLength(), s.GetString(), s.GetLength());
    return *this;
  }
  CGapText& operator+=(char ch) {
    Insert(GetLength(), ch);
    return *this;
  }

  // The bytes [nStart, nEnd) as one block (0 <= nStart <= nEnd <= GetLength()): when the gap
  // lies inside the range it moves to the range's end, which moves only the range's bytes.
  LPCSTR GetRange(int nStart, int nEnd) const;

  // How often ch stands in [nFrom, nTo) (taken within the text); reads both sides of the gap
  // where they stand, so counting never moves it.
  int Count(char ch, int nFrom, int nTo) const;
  // The same, counting only the places (text positions) that counts(position) accepts.
  template <class Counts>
  int CountIf(char ch, int nFrom, int nTo, Counts counts) const;

  // The whole text as one string; closes the gap.
  const CString& GetText() const;
  operator const CString&() const { return GetText(); }
  const std::string& str() const { return GetText().str(); }
  LPCSTR GetString() const { return GetText().GetString(); }
  explicit operator LPCSTR() const { return GetText().GetString(); }
  CString Mid(int nFirst, int nCount) const { return GetText().Mid(nFirst, nCount); }
  CString Left(int nCount) const { return GetText().Left(nCount); }
  friend bool operator==(const CGapText& a, const CString& b) { return a.GetText() == b; }
  friend bool operator!=(const CGapText& a, const CString& b) { return a.GetText() != b; }
  friend bool operator==(const CGapText& a, LPCSTR b) { return a.GetText() == b; }
  friend bool operator!=(const CGapText& a, LPCSTR b) { return a.GetText() != b; }

  // Where the gap stands (for tests of the storage).
  int GetGapPosition() const { return m_nGapStart; }
  // Counts the edits that put in, took out or overwrote a paragraph mark ('\r'), and every
  // replacement of the whole text: where it has not moved, every mark stands where it stood
  // relative to the bytes around it.
  unsigned long GetMarkEdits() const { return m_nMarkEdits; }

 private:
  int Slot(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
    return nIndex < m_nGapStart ? nIndex : nIndex + (m_nGapEnd - m_nGapStart);
  }
  void MoveGap(int nPos) const;
  // Makes the gap at least nCount bytes long.
  void Reserve(int nCount);

  // Bytes [0, m_nGapStart) and [m_nGapEnd, end) of m_s are the text; the gap's bytes are
  // unused.
  mutable CString m_s;
  mutable int m_nGapStart = 0;
  mutable int m_nGapEnd = 0;
  unsigned long m_nMarkEdits = 0;
};

template <class Counts>
int CGapText::CountIf(char ch, int nFrom, int nTo, Counts counts) const {
  nFrom = std::max(nFrom, 0);
  nTo = std::min(nTo, GetLength());
  if (nFrom >= nTo) return 0;
  const char* p = m_s.GetString();
  const int nGap = m_nGapEnd - m_nGapStart;
  int n = 0;
  // The part before the gap, then the part after it, each as one block of bytes; nShift takes
  // a block's places back to text positions.
  const auto count = [&](int nStart, int nEnd, int nShift) {
    for (const char* q = p + nStart; q < p + nEnd;) {
      const void* pHit = std::memchr(q, ch, static_cast<size_t>(p + nEnd - q));
      if (pHit == nullptr) break;
      q = static_cast<const char*>(pHit);
      if (counts(static_cast<int>(q - p) - nShift)) ++n;
      ++q;
    }
  };
  if (nFrom < m_nGapStart) count(nFrom, std::min(nTo, m_nGapStart), 0);
  if (nTo > m_nGapStart) count(std::max(nFrom, m_nGapStart) + nGap, nTo + nGap, nGap);
  return n;
}
