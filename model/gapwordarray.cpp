// A word array with a gap at the last edit point (see the header).
#include "model/gapwordarray.h"

#include <algorithm>
#include <cstring>

CGapWordArray::~CGapWordArray() { AfxCollectionFree(m_pData); }

void CGapWordArray::MoveGap(int nPos) const {
  if (nPos < m_nGapStart) {
    const int nMove = m_nGapStart - nPos;
    memmove(m_pData + m_nGapEnd - nMove, m_pData + nPos, (size_t)nMove * sizeof(WORD));
    m_nGapStart -= nMove;
    m_nGapEnd -= nMove;
  } else if (nPos > m_nGapStart) {
    const int nMove = nPos - m_nGapStart;
    memmove(m_pData + m_nGapStart, m_pData + m_nGapEnd, (size_t)nMove * sizeof(WORD));
    m_nGapStart += nMove;
    m_nGapEnd += nMove;
  }
}

void CGapWordArray::Reserve(int nCount) {
  if (m_nGapEnd - m_nGapStart >= nCount) return;
  const long long nSize = GetSize();
  if (nSize + nCount > 0x7FFFFFFF) AfxThrowMemoryException();
  // The gap grows by an eighth of the array at a time: a long run of typing copies the whole
  // array once in many thousand words.
  const long long nNewCapacity = std::min<long long>(0x7FFFFFFF, nSize + nCount + std::max<long long>(1024, nSize / 8));
  WORD* pNew = static_cast<WORD*>(AfxCollectionAlloc((size_t)nNewCapacity, sizeof(WORD)));
  const int nTail = m_nCapacity - m_nGapEnd;
  if (m_nGapStart > 0) memcpy(pNew, m_pData, (size_t)m_nGapStart * sizeof(WORD));
  if (nTail > 0) memcpy(pNew + nNewCapacity - nTail, m_pData + m_nGapEnd, (size_t)nTail * sizeof(WORD));
  AfxCollectionFree(m_pData);
  m_pData = pNew;
  m_nCapacity = (int)nNewCapacity;
  m_nGapEnd = m_nCapacity - nTail;
}

int CGapWordArray::Add(WORD w) {
  const int nIndex = GetSize();
  InsertAt(nIndex, w, 1);
  return nIndex;
}

void CGapWordArray::InsertAt(int nIndex, WORD w, int nCount) {
  if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
  if (nIndex > GetSize()) SetSize(nIndex);
  Reserve(nCount);
  MoveGap(nIndex);
  std::fill(m_pData + m_nGapStart, m_pData + m_nGapStart + nCount, w);
  m_nGapStart += nCount;
}

void CGapWordArray::InsertWords(int nIndex, const WORD* pWords, int nCount) {
  if (nIndex < 0 || nIndex > GetSize() || nCount < 0) AfxThrowInvalidArgException();
  if (nCount == 0) return;
  Reserve(nCount);
  MoveGap(nIndex);
  memcpy(m_pData + m_nGapStart, pWords, (size_t)nCount * sizeof(WORD));
  m_nGapStart += nCount;
}

void CGapWordArray::RemoveAt(int nIndex, int nCount) {
  if (nIndex < 0 || nCount < 0 || (long long)nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
  MoveGap(nIndex);
  m_nGapEnd += nCount;
}

void CGapWordArray::SetSize(int nNewSize) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  const int nSize = GetSize();
  if (nNewSize == 0) {
    RemoveAll();
  } else if (nNewSize < nSize) {
    RemoveAt(nNewSize, nSize - nNewSize);
  } else if (nNewSize > nSize) {
    Reserve(nNewSize - nSize);
    MoveGap(nSize);
    std::fill(m_pData + m_nGapStart, m_pData + m_nGapStart + (nNewSize - nSize), WORD(0));
    m_nGapStart += nNewSize - nSize;
  }
}

void CGapWordArray::RemoveAll() {
  AfxCollectionFree(m_pData);
  m_pData = nullptr;
  m_nGapStart = m_nGapEnd = m_nCapacity = 0;
}

void CGapWordArray::Copy(const CGapWordArray& src) {
  if (this == &src) return;
  RemoveAll();
  const int nSize = src.GetSize();
  if (nSize == 0) return;
  Reserve(nSize);
  // The source's two parts, read where they stand without closing its gap.
  const int nHead = src.m_nGapStart;
  memcpy(m_pData, src.m_pData, (size_t)nHead * sizeof(WORD));
  memcpy(m_pData + nHead, src.m_pData + src.m_nGapEnd, (size_t)(nSize - nHead) * sizeof(WORD));
  m_nGapStart = nSize;
}

void CGapWordArray::Copy(const CWordArray& src) {
  RemoveAll();
  InsertWords(0, src.GetData(), src.GetSize());
}

void CGapWordArray::CopyTo(CWordArray& dst) const {
  const int nSize = GetSize();
  dst.SetSize(nSize);
  for (int i = 0; i < nSize; ++i) dst[i] = (*this)[i];
}

const WORD* CGapWordArray::GetData() const {
  if (m_pData == nullptr) return nullptr;
  MoveGap(GetSize());
  return m_pData;
}

WORD* CGapWordArray::GetData() {
  if (m_pData == nullptr) return nullptr;
  MoveGap(GetSize());
  return m_pData;
}
