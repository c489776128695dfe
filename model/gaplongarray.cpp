// A value array with a gap at the last edit point and a shift behind it (see the header).
#include "model/gaplongarray.h"

#include <algorithm>
#include <cstring>

void CGapLongArray::SetAtGrow(int nIndex, LONG nValue) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex >= GetSize()) SetSize(nIndex + 1);
  SetAt(nIndex, nValue);
}

void CGapLongArray::Copy(const CGapLongArray& src) {
  if (this == &src) return;
  RemoveAll();
  const int nSize = src.GetSize();
  if (nSize == 0) return;
  Reserve(nSize);
  // The source's values read where they stand, without closing its gap.
  for (int i = 0; i < nSize; ++i) m_pData[i] = src.GetAt(i);
  m_nGapStart = nSize;
}

void CGapLongArray::Copy(const CArray<LONG, LONG>& src) {
  RemoveAll();
  const int nSize = static_cast<int>(src.GetSize());
  if (nSize == 0) return;
  Reserve(nSize);
  memcpy(m_pData, src.GetData(), (size_t)nSize * sizeof(LONG));
  m_nGapStart = nSize;
}

void CGapLongArray::CopyTo(CArray<LONG, LONG>& dst) const {
  const int nSize = GetSize();
  dst.SetSize(nSize);
  for (int i = 0; i < nSize; ++i) dst[i] = GetAt(i);
}

void CGapLongArray::ShiftFrom(int nIndex, LONG nDelta) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nDelta == 0 || nIndex >= GetSize()) return;
  MoveGap(nIndex);
  m_nShift = static_cast<LONG>(static_cast<ULONG>(m_nShift) + static_cast<ULONG>(nDelta));
}

int CGapLongArray::UpperBound(LONG nValue) const {
  // Before the gap the stored values are the values; behind it each is compared with its
  // shift added.
  const LONG* pData = m_pData;
  const LONG* pHeadEnd = pData + m_nGapStart;
  if (m_nGapStart > 0 && pHeadEnd[-1] > nValue)
    return static_cast<int>(std::upper_bound(pData, pHeadEnd, nValue) - pData);
  int nLow = m_nGapStart;
  int nHigh = GetSize();
  const int nGapLength = m_nGapEnd - m_nGapStart;
  while (nLow < nHigh) {
    const int nMid = nLow + (nHigh - nLow) / 2;
    if (Unshifted(m_pData[nMid + nGapLength]) > nValue)
      nHigh = nMid;
    else
      nLow = nMid + 1;
  }
  return nLow;
}
