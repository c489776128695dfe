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

#include "model/gapbuffer.h"

class CGapWordArray : public CGapBuffer<CGapWordArray, WORD, 1024> {
 public:
  CGapWordArray() = default;

  WORD GetAt(int nIndex) const { return m_pData[Slot(nIndex)]; }
  void SetAt(int nIndex, WORD w) { m_pData[Slot(nIndex)] = w; }
  WORD& ElementAt(int nIndex) { return m_pData[Slot(nIndex)]; }
  WORD operator[](int nIndex) const { return m_pData[Slot(nIndex)]; }
  WORD& operator[](int nIndex) { return m_pData[Slot(nIndex)]; }

  // Inserts nCount words from pWords before nIndex (0 <= nIndex <= GetSize()).
  void InsertWords(int nIndex, const WORD* pWords, int nCount);
  void Copy(const CGapWordArray& src);
  void Copy(const CWordArray& src);
  // Writes the words into a plain array (dst is resized to match).
  void CopyTo(CWordArray& dst) const;

 private:
  friend class CGapBuffer<CGapWordArray, WORD, 1024>;
  // Words are stored as they are on both sides of the gap.
  void OnMovedBehind(WORD*, int) const {}
  void OnMovedBefore(WORD*, int) const {}
  void OnTailGone() const {}
};
