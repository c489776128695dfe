// The typing state every area of a document shares, and the body's protected range.
#include "engine/pelmoratyping.h"

#include "engine/findpattern.h"

// ---- The protected range ----

BOOL CPelmoraTyping::IsClearOfProtectedRange(LONG nStart, LONG nEnd) const {
  if (m_nProtectStart < 0) return TRUE;
  // [nStart, nEnd) overlaps [protected start, protected end).
  return !(nStart < m_nProtectEnd && m_nProtectStart < nEnd);
}

void CPelmoraTyping::ShiftProtectedRange(LONG nDelta, LONG nAt) {
  if (m_nProtectStart < 0 || nAt >= m_nProtectStart) return;
  // Text inserted before the range pushes it along; text removed before it pulls it back,
  // but never by more than the distance to its start (the range itself is not removed
  // from in front).
  LONG nShift = nDelta;
  if (nShift < 0 && nShift < nAt - m_nProtectStart) nShift = nAt - m_nProtectStart;
  m_nProtectStart += nShift;
  m_nProtectEnd += nShift;
}

// ---- Search state ----

int CPelmoraTyping::GetFindScope() const { return g_nFindScope; }
