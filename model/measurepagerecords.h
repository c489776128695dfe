// The records of the pages that set up measuring marks and instruments: the dimension mark's
// text placing, the magnetic fields' kind and symbol spacing, the arc meter's two scales and the
// dial meter's angles. Each record carries the conversions its objects make between what they
// keep (hundredths of a millimetre or of a degree, bytes, points) and what the page shows, so
// that every object of a kind converts alike. Lengths typed in millimetres are kept rounded to
// the nearest hundredth (HundredthsOf).
#pragma once

#include "model/propertypagerecords.h"
#include "platform/core/types.h"

// ---- Dimension marks ---------------------------------------------------------------------------

// The four distances a dimension mark keeps, in 0.01 mm.
enum : int { DIMENSION_GAP = 0, DIMENSION_END_BLANK = 1, DIMENSION_TEXT_DISTANCE = 2, DIMENSION_TEXT_BLANK = 3 };

// The dimension page: whether the text stands outside the extension lines, its place in the
// list of the inside or the outside kind, and four distances in millimetres.
class CDimensionPageRecord {
 public:
  virtual ~CDimensionPageRecord() = default;
  double m_dGap = 0;
  double m_dEndBlank = 0;
  int m_nOutside = 0;
  int m_nInsidePosition = 0;
  int m_nOutsidePosition = 0;
  double m_dTextDistance = 0;
  double m_dTextBlank = 0;

  // From the mark: the position byte goes to the list of the mark's kind, the other list opens
  // on its first entry.
  void FillFromMark(BYTE bOutside, BYTE nPosition, const WORD arrDistances[4]);
  // Back to the mark; true when the kind or the position changed, so that the mark re-lays
  // itself out.
  bool TakeToMark(BYTE& bOutside, BYTE& nPosition, WORD arrDistances[4]) const;
};

// ---- Magnetic fields ---------------------------------------------------------------------------

// Field kinds: into and out of the page, and field lines pointing up, down, left, right.
enum : int { MAGNETIC_IN = 0, MAGNETIC_OUT = 1, MAGNETIC_UP = 2, MAGNETIC_DOWN = 3, MAGNETIC_LEFT = 4, MAGNETIC_RIGHT = 5 };

// The magnetic field pages: the kind (-1 until the field fills it) and the symbol size and
// spacing in millimetres.
class CMagneticFieldPageRecord {
 public:
  virtual ~CMagneticFieldPageRecord() = default;
  int m_nKind = -1;
  double m_dSize = 0;
  double m_dSpacing = 0;

  void FillFromField(BYTE nKind, WORD nSize, WORD nSpacing);
  void TakeToField(BYTE& nKind, WORD& nSize, WORD& nSpacing) const;
};

// ---- Meters ------------------------------------------------------------------------------------

// One scale of the arc meter as the meter keeps it.
struct tagMeterScale {
  BYTE bOn = 0;
  float fStart = 0;
  WORD nMajorCount = 0;
  WORD nMajorHeight = 0;  // 0.01 mm
  float fIncrement = 0;
  BYTE nMiddleCount = 0;
  BYTE nMinorCount = 0;
  BYTE nDecimals = 0;
  BYTE nLabelSize = 0;  // twice the size in points; 0: no labels
};

// The arc meter's outer and inner scales and what lies between them, as the meter keeps them.
struct tagMeterArcScales {
  tagMeterScale scales[2];  // METER_OUTER, METER_INNER
  WORD nGap = 0;            // 0.01 mm
  BYTE nLinesBetween = 0;   // METER_LINES_*
  BYTE bPointer = 0;
};
enum : int { METER_OUTER = 0, METER_INNER = 1 };
enum : int {
  METER_LINES_NONE = 0,
  METER_LINES_CLOSED_ENDS = 1,
  METER_LINES_MAJOR = 2,
  METER_LINES_MIDDLE = 3,
  METER_LINES_MINOR = 4,
};

// The arc meter's scale page: the two scales side by side (index METER_OUTER / METER_INNER).
// Label sizes are kept as the meter keeps them, twice the points; the page shows their names.
class CMeterArcPageRecord {
 public:
  virtual ~CMeterArcPageRecord() = default;
  int m_bScale[2] = {0, 0};
  float m_fStart[2] = {0, 0};
  int m_nMajorCount[2] = {0, 0};
  float m_fMajorHeight[2] = {0, 0};
  float m_fIncrement[2] = {0, 0};
  int m_nMiddleCount[2] = {0, 0};
  int m_nMinorCount[2] = {0, 0};
  int m_nDecimals[2] = {0, 0};
  int m_nLabelSize[2] = {0, 0};
  float m_fGap = 0;
  int m_nLinesBetween = 0;
  int m_bPointer = 0;

  void FillFromMeter(const tagMeterArcScales& meter);
  void TakeToMeter(tagMeterArcScales& meter) const;
};

// The dial meter's page: its flags, the start and end directions in degrees (counter-clockwise
// from the positive x axis, y upwards) and the angular step in degrees.
class CMeterDialPageRecord {
 public:
  virtual ~CMeterDialPageRecord() = default;
  int m_bOutline = 0;
  int m_bNumbers = 0;
  double m_dEndAngle = 0;
  double m_dStartAngle = 0;
  double m_dStep = 0;

  // The dial's points: its centre, the end of its arc (second point) and its start (third);
  // document coordinates, y downwards. Directions are rounded to 0.01 degree, 0 to 360.
  void FillFromDial(BYTE bOutline, BYTE bNumbers, WORD nStep, POINT ptCentre, POINT ptEnd, POINT ptStart);
  // Places the end and start points again at the end point's distance from the centre; a
  // point whose direction the page left as it was stays where it is.
  void TakeToDial(BYTE& bOutline, BYTE& bNumbers, WORD& nStep, POINT ptCentre, POINT& ptEnd, POINT& ptStart) const;

  // The direction from one point to another in degrees, 0 to under 360, to 0.01 degree.
  static double DirectionOf(POINT ptFrom, POINT ptTo);
};
