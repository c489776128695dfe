// An array of words with a gap at the last edit point: inserting or removing words moves only
// the words between the previous edit point and this one, not everything behind the edit.
// Typing in a long document edits near one place over and over, so each keystroke costs about
// the same whatever the document's length.
//
// It offers what the areas use of a word array: size, indexed reads and writes (an index
// outside the array throws CInvalidArgException, as the array classes do), Add, InsertAt,
// RemoveAt, SetSize, RemoveAll and Copy. Indexed access never moves words. GetData gives the
// words as one block; it closes the gap first (moving the words behind it), so code that runs
// on every keystroke reads by index instead.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/types.h"

class CGapWordArray {
 public:
  CGapWordArray() = default;
  ~CGapWordArray();
  CGapWordArray(const CGapWordArray&) = delete;
  CGapWordArray& operator=(const CGapWordArray&) = delete;

  int GetSize() const { return m_nCapacity - (m_nGapEnd - m_nGapStart); }
  int GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return GetSize() == 0; }

  WORD GetAt(int nIndex) const { return m_pData[Slot(nIndex)]; }
  void SetAt(int nIndex, WORD w) { m_pData[Slot(nIndex)] = w; }
  WORD& ElementAt(int nIndex) { return m_pData[Slot(nIndex)]; }
  WORD operator[](int nIndex) const { return m_pData[Slot(nIndex)]; }
  WORD& operator[](int nIndex) { return m_pData[Slot(nIndex)]; }

  int Add(WORD w);
  // nCount copies of w before nIndex; an index past the end first pads with zeros.
  void InsertAt(int nIndex, WORD w, int nCount = 1);
  // Inserts nCount words from pWords before nIndex (0 <= nIndex <= GetSize()).
  void InsertWords(int nIndex, const WORD* pWords, int nCount);
  void RemoveAt(int nIndex, int nCount = 1);
  // Shrinks (dropping the tail) or grows with zeros.
  void SetSize(int nNewSize);
  void RemoveAll();
  void Copy(const CGapWordArray& src);
  void Copy(const CWordArray& src);
  // Writes the words into a plain array (dst is resized to match).
  void CopyTo(CWordArray& dst) const;

  // The words as one block of GetSize() words (NULL when empty). Closes the gap.
  const WORD* GetData() const;
  WORD* GetData();

  // Where the gap stands (for tests of the storage).
  int GetGapPosition() const { return m_nGapStart; }

 private:
  int Slot(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return nIndex < m_nGapStart ? nIndex : nIndex + (m_nGapEnd - m_nGapStart);
  }
  void MoveGap(int nPos) const;
  // Makes the gap at least nCount words long (it stays where it is).
  void Reserve(int nCount);

  // Words [0, m_nGapStart) and [m_nGapEnd, m_nCapacity) of m_pData hold the array.
  mutable WORD* m_pData = nullptr;
  mutable int m_nGapStart = 0;
  mutable int m_nGapEnd = 0;
  int m_nCapacity = 0;
};
