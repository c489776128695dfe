// A word array with a gap at the last edit point (see the header).
#include "model/gapwordarray.h"

#include <cstring>

void CGapWordArray::InsertWords(int nIndex, const WORD* pWords, int nCount) {
  if (nIndex < 0 || nIndex > GetSize() || nCount < 0) AfxThrowInvalidArgException();
  if (nCount == 0) return;
  Reserve(nCount);
  MoveGap(nIndex);
  memcpy(m_pData + m_nGapStart, pWords, (size_t)nCount * sizeof(WORD));
  m_nGapStart += nCount;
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
