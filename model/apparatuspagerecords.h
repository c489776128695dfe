// The records of the apparatus pages (stopper, rubber tubes of the straight and bent glass
// pipes, pipe sizes, the side-arm test tube's stopper and side opening), with the conversion of
// the side opening's ratios. The pages carry these records; the objects fill and read them
// through PropertyPageRecord (model/propertypagerecords.h).
#pragma once

#include "model/propertypagerecords.h"

// A vessel's stopper: 1 drawn.
class CPlugPageRecord {
 public:
  virtual ~CPlugPageRecord() = default;
  int m_bStopper = 0;
};

// The straight glass pipe's rubber tubes at its start and end.
class CRubberPageRecord {
 public:
  virtual ~CRubberPageRecord() = default;
  int m_bStart = 0;
  int m_bEnd = 0;
};

// The bent glass pipe's rubber tubes at its start, middle and end.
class CRubber2PageRecord {
 public:
  virtual ~CRubber2PageRecord() = default;
  int m_bStart = 0;
  int m_bMiddle = 0;
  int m_bEnd = 0;
};

// A glass pipe's proportions: the pipe's radius, the rubber tube's radius and length, in the
// pipe's own drawing units (any number is handed on).
class CPipeSizePageRecord {
 public:
  virtual ~CPipeSizePageRecord() = default;
  double m_dPipeRadius = 0;
  double m_dRubberRadius = 0;
  double m_dRubberLength = 0;
};

// The side-arm test tube: its stopper, and the side opening's length and radius relative to
// the tube's width.
class CSideJawsPageRecord {
 public:
  virtual ~CSideJawsPageRecord() = default;
  int m_bStopper = 0;
  double m_dLengthRatio = 1.0;
  double m_dRadiusRatio = 0.1;
};

// The tube keeps each ratio in one byte in hundredths (10 to 250 and 1 to 100), taken back
// rounded half up; a value that is no number gives 0.
inline double SideJawsRatioToPage(BYTE nHundredths) { return nHundredths / 100.0; }
inline BYTE SideJawsRatioFromPage(double dRatio) {
  const double d = dRatio * 100 + 0.5;
  return (BYTE)(!(d >= 0) ? 0 : d > 255 ? 255 : (int)d);
}
