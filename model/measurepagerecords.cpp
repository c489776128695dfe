/*
 * Converts between the integer units that marks, fields and meters store and the values their
 * property pages edit. The Fill methods divide stored hundredths by 100 and copy flags and counts.
 * The Take methods go back through Hundredths16 and Byte, which clamp to the range of the stored
 * type, and write into the caller's variables. The dial is the exception: its angles are derived
 * from points through DirectionOf, so TakeToDial needs the points as they stood when the page was
 * filled.
 */
#include "model/measurepagerecords.h"

#include <cmath>
#include <numbers>

namespace {

// Millimetres or degrees in the hundredths a 16-bit field keeps, held inside its range (the
// pages refuse values beyond it before they come here).
WORD Hundredths16(double d) {
  // Clamped while still wide, because the cast alone would wrap: 700 mm is 70000 hundredths and is
  // kept as 65535, not as 4464.
  const long long n = HundredthsOf(d);
  return (WORD)(n < 0 ? 0 : n > 65535 ? 65535 : n);
}

BYTE Byte(int n) { return (BYTE)(n < 0 ? 0 : n > 255 ? 255 : n); }

}  // namespace

void CDimensionPageRecord::FillFromMark(BYTE bOutside, BYTE nPosition, const WORD arrDistances[4]) {
  m_nOutside = bOutside != 0 ? 1 : 0;
  m_nInsidePosition = m_nOutside ? 0 : nPosition;
  m_nOutsidePosition = m_nOutside ? nPosition : 0;
  m_dGap = arrDistances[DIMENSION_GAP] / 100.0;
  m_dEndBlank = arrDistances[DIMENSION_END_BLANK] / 100.0;
  m_dTextDistance = arrDistances[DIMENSION_TEXT_DISTANCE] / 100.0;
  m_dTextBlank = arrDistances[DIMENSION_TEXT_BLANK] / 100.0;
}

bool CDimensionPageRecord::TakeToMark(BYTE& bOutside, BYTE& nPosition, WORD arrDistances[4]) const {
  const BYTE bNewOutside = m_nOutside != 0 ? 1 : 0;
  // Only the list of the chosen kind is read; the position left in the other list has no effect.
  const BYTE nNewPosition = Byte(bNewOutside ? m_nOutsidePosition : m_nInsidePosition);
  // Compared before the references are overwritten below. A change of the distances alone does not
  // count as a relayout.
  const bool bRelayout = bNewOutside != bOutside || nNewPosition != nPosition;
  bOutside = bNewOutside;
  nPosition = nNewPosition;
  arrDistances[DIMENSION_GAP] = Hundredths16(m_dGap);
  arrDistances[DIMENSION_END_BLANK] = Hundredths16(m_dEndBlank);
  arrDistances[DIMENSION_TEXT_DISTANCE] = Hundredths16(m_dTextDistance);
  arrDistances[DIMENSION_TEXT_BLANK] = Hundredths16(m_dTextBlank);
  return bRelayout;
}

void CMagneticFieldPageRecord::FillFromField(BYTE nKind, WORD nSize, WORD nSpacing) {
  m_nKind = nKind;
  m_dSize = nSize / 100.0;
  m_dSpacing = nSpacing / 100.0;
}

void CMagneticFieldPageRecord::TakeToField(BYTE& nKind, WORD& nSize, WORD& nSpacing) const {
  // A kind still at -1 leaves the field's own kind standing; Byte would turn it into 0, which is
  // MAGNETIC_IN.
  if (m_nKind >= 0) nKind = Byte(m_nKind);
  nSize = Hundredths16(m_dSize);
  nSpacing = Hundredths16(m_dSpacing);
}

void CMeterArcPageRecord::FillFromMeter(const tagMeterArcScales& meter) {
  for (int i = 0; i < 2; ++i) {
    const tagMeterScale& s = meter.scales[i];
    m_bScale[i] = s.bOn != 0 ? 1 : 0;
    m_fStart[i] = s.fStart;
    m_nMajorCount[i] = s.nMajorCount;
    // A float is fine enough here: over the whole 16-bit range its error stays far below half a
    // hundredth, so rounding on the way back gives the same number.
    m_fMajorHeight[i] = (float)(s.nMajorHeight / 100.0);
    m_fIncrement[i] = s.fIncrement;
    m_nMiddleCount[i] = s.nMiddleCount;
    m_nMinorCount[i] = s.nMinorCount;
    m_nDecimals[i] = s.nDecimals;
    m_nLabelSize[i] = s.nLabelSize;
  }
  m_fGap = (float)(meter.nGap / 100.0);
  m_nLinesBetween = meter.nLinesBetween;
  m_bPointer = meter.bPointer;
}

void CMeterArcPageRecord::TakeToMeter(tagMeterArcScales& meter) const {
  for (int i = 0; i < 2; ++i) {
    tagMeterScale& s = meter.scales[i];
    s.bOn = m_bScale[i] != 0 ? 1 : 0;
    s.fStart = m_fStart[i];
    // A plain count, so it gets the 16-bit clamp without the scaling by 100 that Hundredths16
    // applies.
    s.nMajorCount = (WORD)(m_nMajorCount[i] < 0 ? 0 : m_nMajorCount[i] > 65535 ? 65535 : m_nMajorCount[i]);
    s.nMajorHeight = Hundredths16(m_fMajorHeight[i]);
    s.fIncrement = m_fIncrement[i];
    s.nMiddleCount = Byte(m_nMiddleCount[i]);
    s.nMinorCount = Byte(m_nMinorCount[i]);
    s.nDecimals = Byte(m_nDecimals[i]);
    s.nLabelSize = Byte(m_nLabelSize[i]);
  }
  meter.nGap = Hundredths16(m_fGap);
  meter.nLinesBetween = Byte(m_nLinesBetween);
  meter.bPointer = m_bPointer != 0 ? 1 : 0;
}

double CMeterDialPageRecord::DirectionOf(POINT ptFrom, POINT ptTo) {
  const double dx = ptTo.x - ptFrom.x;
  const double dy = ptFrom.y - ptTo.y;  // y upwards
  // Coinciding points have no direction; 0 stands for it.
  if (dx == 0 && dy == 0) return 0;
  double d = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  // Rounded before the wrap, so that an angle just below the axis, such as -0.004, becomes 0 and
  // not 360.
  d = std::round(d * 100.0) / 100.0;
  if (d < 0) d += 360.0;
  if (d >= 360.0) d -= 360.0;
  return d;
}

void CMeterDialPageRecord::FillFromDial(BYTE bOutline, BYTE bNumbers, WORD nStep, POINT ptCentre, POINT ptEnd,
                                        POINT ptStart) {
  m_bOutline = bOutline != 0 ? 1 : 0;
  m_bNumbers = bNumbers != 0 ? 1 : 0;
  m_dStep = nStep / 100.0;
  m_dStartAngle = DirectionOf(ptCentre, ptStart);
  m_dEndAngle = DirectionOf(ptCentre, ptEnd);
}

void CMeterDialPageRecord::TakeToDial(BYTE& bOutline, BYTE& bNumbers, WORD& nStep, POINT ptCentre, POINT& ptEnd,
                                      POINT& ptStart) const {
  bOutline = m_bOutline != 0 ? 1 : 0;
  bNumbers = m_bNumbers != 0 ? 1 : 0;
  nStep = Hundredths16(m_dStep);
  // Taken before the end point moves; the start point is placed with this radius too.
  const double dRadius = std::hypot((double)(ptEnd.x - ptCentre.x), (double)(ptEnd.y - ptCentre.y));
  auto place = [&](double dDegrees) {
    const double a = dDegrees * std::numbers::pi / 180.0;
    // Minus, since y grows downwards: 90 degrees at radius 50 around (100, 100) gives (100, 50).
    return POINT{(LONG)std::lround(ptCentre.x + dRadius * std::cos(a)),
                 (LONG)std::lround(ptCentre.y - dRadius * std::sin(a))};
  };
  // A direction the page hands back as it showed it leaves its point where it was: placing it
  // again from the rounded angle would move it a little on every OK.
  if (DirectionOf(ptCentre, ptEnd) != m_dEndAngle) ptEnd = place(m_dEndAngle);
  if (DirectionOf(ptCentre, ptStart) != m_dStartAngle) ptStart = place(m_dStartAngle);
}
