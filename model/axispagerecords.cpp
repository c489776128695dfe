/*
 * Carries one axis's settings between the coordinate system's compact form, which keeps lengths as
 * 16-bit hundredths of a millimetre, and the page's form in millimetres. Filling the page divides
 * by 100; taking it back converts the three lengths first and touches the axis only when they all
 * fit. The caption's side and offset share one short, whose sign carries the side.
 */
#include "model/axispagerecords.h"

#include <algorithm>

#include "model/propertypagerecords.h"

namespace {

// Hundredths of the millimetres, the fraction cut off, or -1 when an unsigned 16-bit field
// cannot hold them.
long long WordHundredths(double dMillimetres) {
  const long long n = HundredthsCut(dMillimetres);
  return n >= 0 && n <= 0xFFFF ? n : -1;
}

}  // namespace

void CCoordinateAxisPageRecord::FillFromAxis(int nAxis, const tagAnalyticAxisScale& axis) {
  if (nAxis < 0 || nAxis > 1) return;
  m_bShow[nAxis] = axis.bShow != 0;
  m_nMinorCount[nAxis] = axis.nMinorCount;
  m_nLabelMode[nAxis] = axis.nLabelMode;
  m_nLabelPosition[nAxis] = axis.nLabelPosition;
  m_nLabelSize[nAxis] = axis.nLabelSize;
  m_nDecimals[nAxis] = axis.nDecimals;
  m_strAxisCaption[nAxis] = axis.strCaption;
  m_dInterval[nAxis] = axis.nInterval / 100.0;
  m_dTickHeight[nAxis] = axis.nTickHeight / 100.0;
  m_dIncrement[nAxis] = axis.dIncrement;
  DecodeCaption(axis.nCaption, &m_nCaptionSide[nAxis], &m_dCaptionOffset[nAxis]);
}

BOOL CCoordinateAxisPageRecord::TakeToAxis(int nAxis, tagAnalyticAxisScale& axis) const {
  if (nAxis < 0 || nAxis > 1) return FALSE;
  const long long nInterval = WordHundredths(m_dInterval[nAxis]);
  const long long nHeight = WordHundredths(m_dTickHeight[nAxis]);
  const long long nOffset = HundredthsCut(m_dCaptionOffset[nAxis]);
  // The offset has one bit less than the other two lengths, because its sign bit holds the side:
  // 400 mm gives 40000, which passes as an interval but is refused as an offset.
  if (nInterval < 0 || nHeight < 0 || nOffset < 0 || nOffset > 0x7FFF) return FALSE;
  axis.bShow = m_bShow[nAxis] != 0;
  axis.nMinorCount = m_nMinorCount[nAxis];
  axis.nLabelMode = (BYTE)m_nLabelMode[nAxis];
  axis.nLabelPosition = (BYTE)m_nLabelPosition[nAxis];
  // The cast alone would keep the low byte only, turning 300 into 44; clamped, it becomes 255.
  axis.nLabelSize = (BYTE)std::clamp(m_nLabelSize[nAxis], 0, 255);
  axis.nDecimals = (BYTE)m_nDecimals[nAxis];
  axis.strCaption = m_strAxisCaption[nAxis];
  axis.nInterval = (WORD)nInterval;
  axis.nTickHeight = (WORD)nHeight;
  axis.dIncrement = m_dIncrement[nAxis];
  axis.nCaption = EncodeCaption(m_nCaptionSide[nAxis], m_dCaptionOffset[nAxis]);
  return TRUE;
}

short CCoordinateAxisPageRecord::EncodeCaption(int nSide, double dOffset) {
  const short n = (short)std::clamp(HundredthsCut(dOffset), 0LL, 0x7FFFLL);
  // An offset of 5 mm is stored as 500 for side 0 and as -501 for side 1. Plain negation would
  // lose the side at offset 0, which inversion keeps apart as 0 and -1.
  return nSide != 0 ? (short)~n : n;
}

void CCoordinateAxisPageRecord::DecodeCaption(short nCaption, int* pSide, double* pOffset) {
  *pSide = nCaption < 0 ? 1 : 0;
  *pOffset = (nCaption < 0 ? ~nCaption : nCaption) / 100.0;
}
