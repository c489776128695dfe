// A value array with a gap at the last edit point and a shift behind it (see the header).
#include "model/gaplongarray.h"

#include <algorithm>
#include <cstring>

CGapLongArray::~CGapLongArray() { AfxCollectionFree(m_pData); }

void CGapLongArray::MoveGap(int nPos) const {
  if (nPos < m_nGapStart) {
    // Entries come from before the gap to behind it: they are stored less the shift.
    const int nMove = m_nGapStart - nPos;
    LONG* pTo = m_pData + m_nGapEnd - nMove;
    memmove(pTo, m_pData + nPos, (size_t)nMove * sizeof(LONG));
    for (int i = 0; i < nMove; ++i) pTo[i] = Shifted(pTo[i]);
    m_nGapStart -= nMove;
    m_nGapEnd -= nMove;
  } else if (nPos > m_nGapStart) {
    // Entries come from behind the gap to before it: they take the shift into their values.
    const int nMove = nPos - m_nGapStart;
    LONG* pTo = m_pData + m_nGapStart;
    memmove(pTo, m_pData + m_nGapEnd, (size_t)nMove * sizeof(LONG));
    for (int i = 0; i < nMove; ++i) pTo[i] = Unshifted(pTo[i]);
    m_nGapStart += nMove;
    m_nGapEnd += nMove;
  }
  // With nothing behind the gap the shift applies to nothing.
  if (m_nGapEnd == m_nCapacity) m_nShift = 0;
}

void CGapLongArray::Reserve(int nCount) {
  if (m_nGapEnd - m_nGapStart >= nCount) return;
  const long long nSize = GetSize();
  if (nSize + nCount > 0x7FFFFFFF) AfxThrowMemoryException();
  // The gap grows by an eighth of the array at a time: a long run of new lines copies the
  // whole array once in many thousand lines.
  const long long nNewCapacity = std::min<long long>(0x7FFFFFFF, nSize + nCount + std::max<long long>(256, nSize / 8));
  LONG* pNew = static_cast<LONG*>(AfxCollectionAlloc((size_t)nNewCapacity, sizeof(LONG)));
  const int nTail = m_nCapacity - m_nGapEnd;
  if (m_nGapStart > 0) memcpy(pNew, m_pData, (size_t)m_nGapStart * sizeof(LONG));
  if (nTail > 0) memcpy(pNew + nNewCapacity - nTail, m_pData + m_nGapEnd, (size_t)nTail * sizeof(LONG));
  AfxCollectionFree(m_pData);
  m_pData = pNew;
  m_nCapacity = (int)nNewCapacity;
  m_nGapEnd = m_nCapacity - nTail;
}

int CGapLongArray::Add(LONG nValue) {
  const int nIndex = GetSize();
  InsertAt(nIndex, nValue, 1);
  return nIndex;
}

void CGapLongArray::InsertAt(int nIndex, LONG nValue, int nCount) {
  if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
  if (nIndex > GetSize()) SetSize(nIndex);
  Reserve(nCount);
  MoveGap(nIndex);
  // Before the gap values are stored as they are.
  std::fill(m_pData + m_nGapStart, m_pData + m_nGapStart + nCount, nValue);
  m_nGapStart += nCount;
}

void CGapLongArray::RemoveAt(int nIndex, int nCount) {
  if (nIndex < 0 || nCount < 0 || (long long)nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
  MoveGap(nIndex);
  m_nGapEnd += nCount;
  if (m_nGapEnd == m_nCapacity) m_nShift = 0;
}

void CGapLongArray::SetAtGrow(int nIndex, LONG nValue) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex >= GetSize()) SetSize(nIndex + 1);
  SetAt(nIndex, nValue);
}

void CGapLongArray::SetSize(int nNewSize) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  const int nSize = GetSize();
  if (nNewSize == 0) {
    RemoveAll();
  } else if (nNewSize < nSize) {
    RemoveAt(nNewSize, nSize - nNewSize);
  } else if (nNewSize > nSize) {
    Reserve(nNewSize - nSize);
    MoveGap(nSize);
    std::fill(m_pData + m_nGapStart, m_pData + m_nGapStart + (nNewSize - nSize), LONG(0));
    m_nGapStart += nNewSize - nSize;
  }
}

void CGapLongArray::RemoveAll() {
  AfxCollectionFree(m_pData);
  m_pData = nullptr;
  m_nGapStart = m_nGapEnd = m_nCapacity = 0;
  m_nShift = 0;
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

const LONG* CGapLongArray::GetData() const {
  if (m_pData == nullptr) return nullptr;
  MoveGap(GetSize());
  return m_pData;
}

LONG* CGapLongArray::GetData() {
  if (m_pData == nullptr) return nullptr;
  MoveGap(GetSize());
  return m_pData;
}
