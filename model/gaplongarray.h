// An array of signed 32-bit values with a gap at the last edit point and a shift kept for
// everything behind the gap. The line tables and the paragraph runs of an area are such
// arrays: typing moves every line end and run end behind the caret by one, and a new line
// moves every line top below it by its height. ShiftFrom does that by moving the gap to the
// first entry concerned (past the entries between the previous edit point and this one) and
// adding to the shift, so a keystroke costs about the same whatever the document's length.
// Inserting or removing entries at the gap moves nothing either.
//
// It offers what the areas use of a value array: size, indexed reads and writes (an index
// outside the array throws CInvalidArgException, as the array classes do), Add, InsertAt,
// RemoveAt, SetAt, SetAtGrow, SetSize, RemoveAll and Copy. An indexed write goes through a
// small reference object that stores the value where it stands. GetData gives the values as
// one block; it closes the gap first (moving the entries behind it and applying the shift),
// so code that runs on every keystroke reads by index instead.
#pragma once

#include "model/gapbuffer.h"

class CGapLongArray : public CGapBuffer<CGapLongArray, LONG, 256> {
 public:
  // The entry an indexed write reaches: reads and writes go to the array at that index.
  class CEntry {
   public:
    CEntry(CGapLongArray& array, int nIndex) : m_array(array), m_nIndex(nIndex) {}
    operator LONG() const { return m_array.GetAt(m_nIndex); }
    CEntry& operator=(LONG nValue) {
      m_array.SetAt(m_nIndex, nValue);
      return *this;
    }
    CEntry& operator=(const CEntry& other) { return *this = static_cast<LONG>(other); }
    CEntry& operator+=(LONG nDelta) { return *this = static_cast<LONG>(*this) + nDelta; }
    CEntry& operator-=(LONG nDelta) { return *this = static_cast<LONG>(*this) - nDelta; }

   private:
    CGapLongArray& m_array;
    int m_nIndex;
  };

  CGapLongArray() = default;

  LONG GetAt(int nIndex) const {
    const int nSlot = Slot(nIndex);
    return nSlot < m_nGapStart ? m_pData[nSlot] : Unshifted(m_pData[nSlot]);
  }
  void SetAt(int nIndex, LONG nValue) {
    const int nSlot = Slot(nIndex);
    ++this->m_nEdits;
    m_pData[nSlot] = nSlot < m_nGapStart ? nValue : Shifted(nValue);
  }
  LONG operator[](int nIndex) const { return GetAt(nIndex); }
  CEntry operator[](int nIndex) { return CEntry(*this, nIndex); }

  // Writes the value at nIndex, growing the array with zeros when it is that short.
  void SetAtGrow(int nIndex, LONG nValue);
  void Copy(const CGapLongArray& src);
  void Copy(const CArray<LONG, LONG>& src);
  // Writes the values into a plain array (dst is resized to match).
  void CopyTo(CArray<LONG, LONG>& dst) const;

  // Adds nDelta to every entry from nIndex to the end (nothing when nIndex is at or past the
  // end). Costs the distance between nIndex and the previous edit point, not the entries
  // behind it.
  void ShiftFrom(int nIndex, LONG nDelta);
  // The first index whose value is greater than nValue, for values that rise; GetSize() when
  // there is none. Found by halving, without closing the gap.
  int UpperBound(LONG nValue) const;

 private:
  friend class CGapBuffer<CGapLongArray, LONG, 256>;
  // Stored values behind the gap are the values less the shift; the sums wrap as unsigned
  // numbers, so a value and its stored form always convert back exactly.
  LONG Unshifted(LONG nStored) const {
    return static_cast<LONG>(static_cast<ULONG>(nStored) + static_cast<ULONG>(m_nShift));
  }
  LONG Shifted(LONG nValue) const {
    return static_cast<LONG>(static_cast<ULONG>(nValue) - static_cast<ULONG>(m_nShift));
  }
  // Entries that come from before the gap to behind it are stored less the shift; those that
  // come from behind it take the shift into their values. With nothing behind the gap the
  // shift applies to nothing.
  void OnMovedBehind(LONG* pEntries, int nCount) const {
    for (int i = 0; i < nCount; ++i) pEntries[i] = Shifted(pEntries[i]);
  }
  void OnMovedBefore(LONG* pEntries, int nCount) const {
    for (int i = 0; i < nCount; ++i) pEntries[i] = Unshifted(pEntries[i]);
  }
  void OnTailGone() const { m_nShift = 0; }

  mutable LONG m_nShift = 0;  // added to every entry behind the gap when it is read
};
