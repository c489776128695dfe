// The storage shared by the area's gap arrays: entries [0, m_nGapStart) and
// [m_nGapEnd, m_nCapacity) of one block hold the array, and the gap between them stands at the
// last edit point, so an insertion or removal moves only the entries between the previous edit
// point and this one.
//
// Derived is the array class (CGapWordArray, CGapLongArray). It gives
// OnMovedBehind(pEntries, nCount) and OnMovedBefore(pEntries, nCount), called for entries that
// just crossed the gap, and OnTailGone(), called when nothing is left behind the gap: an array
// that stores the entries behind the gap in another form converts them there. Entries before
// the gap are always stored as they are.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/core/coll_array.h"
#include "platform/core/types.h"

template <class Derived, class T, int kMinGrow>
class CGapBuffer {
 public:
  CGapBuffer(const CGapBuffer&) = delete;
  CGapBuffer& operator=(const CGapBuffer&) = delete;

  int GetSize() const { return m_nCapacity - (m_nGapEnd - m_nGapStart); }
  int GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return GetSize() == 0; }

  int Add(T value) {
    const int nIndex = GetSize();
    InsertAt(nIndex, value, 1);
    return nIndex;
  }
  // nCount copies of the value before nIndex; an index past the end first pads with zeros.
  void InsertAt(int nIndex, T value, int nCount = 1) {
    if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
    if (nIndex > GetSize()) SetSize(nIndex);
    Reserve(nCount);
    MoveGap(nIndex);
    ++m_nEdits;
    std::fill(m_pData + m_nGapStart, m_pData + m_nGapStart + nCount, value);
    m_nGapStart += nCount;
  }
  void RemoveAt(int nIndex, int nCount = 1) {
    if (nIndex < 0 || nCount < 0 || (long long)nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
    MoveGap(nIndex);
    ++m_nEdits;
    m_nGapEnd += nCount;
    if (m_nGapEnd == m_nCapacity) Self().OnTailGone();
  }
  // Shrinks (dropping the tail) or grows with zeros.
  void SetSize(int nNewSize) {
    if (nNewSize < 0) AfxThrowInvalidArgException();
    const int nSize = GetSize();
    if (nNewSize == 0) {
      RemoveAll();
    } else if (nNewSize < nSize) {
      RemoveAt(nNewSize, nSize - nNewSize);
    } else if (nNewSize > nSize) {
      Reserve(nNewSize - nSize);
      MoveGap(nSize);
      ++m_nEdits;
      std::fill(m_pData + m_nGapStart, m_pData + m_nGapStart + (nNewSize - nSize), T(0));
      m_nGapStart += nNewSize - nSize;
    }
  }
  void RemoveAll() {
    AfxCollectionFree(m_pData);
    m_pData = nullptr;
    m_nGapStart = m_nGapEnd = m_nCapacity = 0;
    ++m_nEdits;
    Self().OnTailGone();
  }

  // The entries as one block of GetSize() entries (NULL when empty). Closes the gap.
  const T* GetData() const {
    if (m_pData == nullptr) return nullptr;
    MoveGap(GetSize());
    return m_pData;
  }
  T* GetData() {
    if (m_pData == nullptr) return nullptr;
    ++m_nEdits;
    MoveGap(GetSize());
    return m_pData;
  }

  // Where the gap stands (for tests of the storage).
  int GetGapPosition() const { return m_nGapStart; }
  // Counts the changes of entries: insertions, removals, writes (a long array's SetAt, the writable data;
  // not the word array's element references) and
  // replacements, but not a shift of the entries' values (ShiftFrom of a gap array that keeps
  // positions), which keeps them where they stand relative to the text they follow.
  unsigned long GetEditCount() const { return m_nEdits; }

 protected:
  CGapBuffer() = default;
  ~CGapBuffer() { AfxCollectionFree(m_pData); }

  int Slot(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return nIndex < m_nGapStart ? nIndex : nIndex + (m_nGapEnd - m_nGapStart);
  }

  void MoveGap(int nPos) const {
    if (nPos < m_nGapStart) {
      const int nMove = m_nGapStart - nPos;
      T* pTo = m_pData + m_nGapEnd - nMove;
      memmove(pTo, m_pData + nPos, (size_t)nMove * sizeof(T));
      Self().OnMovedBehind(pTo, nMove);
      m_nGapStart -= nMove;
      m_nGapEnd -= nMove;
    } else if (nPos > m_nGapStart) {
      const int nMove = nPos - m_nGapStart;
      T* pTo = m_pData + m_nGapStart;
      memmove(pTo, m_pData + m_nGapEnd, (size_t)nMove * sizeof(T));
      Self().OnMovedBefore(pTo, nMove);
      m_nGapStart += nMove;
      m_nGapEnd += nMove;
    }
    if (m_nGapEnd == m_nCapacity) Self().OnTailGone();
  }

  // Makes the gap at least nCount entries long (it stays where it is). The gap grows by an
  // eighth of the array at a time: a long run of typing or of new lines copies the whole array
  // once in many thousand entries.
  void Reserve(int nCount) {
    if (m_nGapEnd - m_nGapStart >= nCount) return;
    const long long nSize = GetSize();
    if (nSize + nCount > 0x7FFFFFFF) AfxThrowMemoryException();
    const long long nNewCapacity =
        std::min<long long>(0x7FFFFFFF, nSize + nCount + std::max<long long>(kMinGrow, nSize / 8));
    T* pNew = static_cast<T*>(AfxCollectionAlloc((size_t)nNewCapacity, sizeof(T)));
    const int nTail = m_nCapacity - m_nGapEnd;
    if (m_nGapStart > 0) memcpy(pNew, m_pData, (size_t)m_nGapStart * sizeof(T));
    if (nTail > 0) memcpy(pNew + nNewCapacity - nTail, m_pData + m_nGapEnd, (size_t)nTail * sizeof(T));
    AfxCollectionFree(m_pData);
    m_pData = pNew;
    m_nCapacity = (int)nNewCapacity;
    m_nGapEnd = m_nCapacity - nTail;
  }

  mutable T* m_pData = nullptr;
  mutable int m_nGapStart = 0;
  mutable int m_nGapEnd = 0;
  int m_nCapacity = 0;
  unsigned long m_nEdits = 0;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};
