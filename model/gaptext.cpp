// The text of an area with a gap at the last edit point (see the header).
#include "model/gaptext.h"

#include <algorithm>
#include <cstring>

#include "platform/core/exceptions.h"

// Keeps the text in one string with an unused stretch, the gap, that is carried to each edit
// position: Insert fills it from the front and Delete widens it over the bytes to drop. Reserve
// enlarges the gap when an insertion would not fit, and MoveGap shifts only the bytes between the
// old and new positions. Const readers such as GetRange and GetText may move or close the gap, so
// a pointer into the text does not outlast the next such call.
CGapText& CGapText::operator=(const CGapText& src) {
  if (this != &src) *this = src.GetText();
  return *this;
}

CGapText& CGapText::operator=(const CString& s) {
  m_s = s;
  ++m_nMarkEdits;
  m_nGapStart = m_nGapEnd = m_s.GetLength();
  return *this;
}

CGapText& CGapText::operator=(CString&& s) {
  m_s = std::move(s);
  ++m_nMarkEdits;
  m_nGapStart = m_nGapEnd = m_s.GetLength();
  return *this;
}

CGapText& CGapText::operator=(LPCSTR psz) { return *this = CString(psz); }

void CGapText::Empty() {
  m_s.Empty();
  ++m_nMarkEdits;
  m_nGapStart = m_nGapEnd = 0;
}

void CGapText::SetAt(int nIndex, char ch) {
  const int nSlot = Slot(nIndex);
  char& c = m_s.GetBuffer()[nSlot];
  // The old byte is tested before it is overwritten, so losing a mark counts as well as gaining
  // one.
  if (c == '\r' || ch == '\r') ++m_nMarkEdits;
  c = ch;
}

void CGapText::MoveGap(int nPos) const {
  if (nPos == m_nGapStart) return;
  char* p = m_s.GetBuffer();
  if (nPos < m_nGapStart) {
    const int nMove = m_nGapStart - nPos;
    // The bytes slide to the gap's far end: with the gap at [5, 8) and nPos 2, bytes 2 to 4 go to
    // 5 to 7 and the gap becomes [2, 5). The two ranges overlap when nMove exceeds the gap's
    // width, hence memmove.
    memmove(p + m_nGapEnd - nMove, p + nPos, (size_t)nMove);
    m_nGapStart -= nMove;
    m_nGapEnd -= nMove;
  } else {
    const int nMove = nPos - m_nGapStart;
    memmove(p + m_nGapStart, p + m_nGapEnd, (size_t)nMove);
    m_nGapStart += nMove;
    m_nGapEnd += nMove;
  }
}

void CGapText::Reserve(int nCount) {
  if (m_nGapEnd - m_nGapStart >= nCount) return;
  const long long nLength = GetLength();
  if (nLength + nCount > 0x7FFFFFFF) AfxThrowMemoryException();
  // The gap grows by an eighth of the text at a time, at the text's end: a long run of typing
  // moves the bytes behind the edit point once in many thousand keystrokes.
  const int nPos = m_nGapStart;
  // With the gap last, lengthening the string simply widens it, and no text has to be copied
  // around the new bytes.
  MoveGap((int)nLength);
  const long long nSize = std::min<long long>(0x7FFFFFFF, nLength + nCount + std::max<long long>(1024, nLength / 8));
  m_s.GetBufferSetLength((int)nSize);
  m_nGapStart = (int)nLength;
  m_nGapEnd = (int)nSize;
  MoveGap(nPos);
}

int CGapText::Insert(int nIndex, LPCSTR psz) {
  return psz != nullptr ? Insert(nIndex, psz, (int)strlen(psz)) : GetLength();
}

int CGapText::Insert(int nIndex, LPCSTR pch, int nCount) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  if (pch == nullptr || nCount <= 0) return GetLength();
  // The bytes may be this text's own; take them before the gap moves.
  const std::string bytes(pch, (size_t)nCount);
  if (std::memchr(bytes.data(), '\r', bytes.size()) != nullptr) ++m_nMarkEdits;
  Reserve(nCount);
  MoveGap(nIndex);
  memcpy(m_s.GetBuffer() + m_nGapStart, bytes.data(), (size_t)nCount);
  m_nGapStart += nCount;
  return GetLength();
}

int CGapText::Delete(int nIndex, int nCount) {
  if (nIndex < 0) nIndex = 0;
  const int nLength = GetLength();
  if (nCount > 0 && nIndex < nLength) {
    nCount = std::min(nCount, nLength - nIndex);
    // The marks are counted while the bytes still belong to the text; widening the gap below takes
    // them out of Count's reach.
    if (Count('\r', nIndex, nIndex + nCount) > 0) ++m_nMarkEdits;
    MoveGap(nIndex);
    m_nGapEnd += nCount;
  }
  return GetLength();
}

int CGapText::Count(char ch, int nFrom, int nTo) const {
  return CountIf(ch, nFrom, nTo, [](int) { return true; });
}

LPCSTR CGapText::GetRange(int nStart, int nEnd) const {
  if (nStart < 0 || nEnd < nStart || nEnd > GetLength()) AfxThrowInvalidArgException();
  // A gap at either end of the range does not split it, so nothing moves then.
  if (nStart < m_nGapStart && m_nGapStart < nEnd) MoveGap(nEnd);
  return m_s.GetString() +
         (nStart < m_nGapStart || m_nGapStart == m_nGapEnd ? nStart : nStart + (m_nGapEnd - m_nGapStart));
}

const CString& CGapText::GetText() const {
  if (m_nGapEnd != m_nGapStart) {
    const int nLength = GetLength();
    // Once the gap is the string's tail, Truncate removes it. The spare room goes with it, so the
    // next insertion has to reserve again.
    MoveGap(nLength);
    m_s.Truncate(nLength);
    m_nGapStart = m_nGapEnd = nLength;
  }
  return m_s;
}
