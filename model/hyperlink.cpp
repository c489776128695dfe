/*
 * Copies link records and leaves the shifting of their text ranges to the paragraph area's rule.
 */
#include "model/hyperlink.h"

#include "model/paibanarea.h"

void tagHyperLink::CopyFrom(const tagHyperLink& other) {
  m_nType = other.m_nType;
  m_nStart = other.m_nStart;
  m_nEnd = other.m_nEnd;
  m_strPath = other.m_strPath;
  m_strText = other.m_strText;
}

void tagHyperLink::ShiftRange(int nPos, int nDelta) {
  // The fields are LONG, so int copies receive the shifted positions and are written back.
  int s = m_nStart;
  int e = m_nEnd;
  CPaibanArea::ShiftTextRange(nPos, nDelta, s, e);
  m_nStart = s;
  m_nEnd = e;
}
