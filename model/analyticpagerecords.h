// The records of the definition pages of analytic geometry: the coordinates of a point, the
// parameters, forms and limits of the fixed curves, and the formula texts and compiled code of
// the curves typed as formulas. The curve records of the coordinate system fill them and read
// them back; the pages show and check them.
#pragma once

#include "model/propertypagerecords.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The size of a page's buffer for one compiled formula.
enum : int { CURVE_CODE_BUFFER = 256 };

class CAnalyticPointPageRecord {
 public:
  virtual ~CAnalyticPointPageRecord() = default;
  bool operator==(const CAnalyticPointPageRecord&) const = default;
  double m_dX = 0;
  double m_dY = 0;
};

// Forms 0 general, 1 slope-intercept, 2 point-slope, 3 two-point, 4 intercept; the four
// parameters mean what the form says. At most one of the two limits is on.
class CAnalyticLinePageRecord {
 public:
  virtual ~CAnalyticLinePageRecord() = default;
  bool operator==(const CAnalyticLinePageRecord&) const = default;
  int m_bLimitX = 0;
  int m_bLimitY = 0;
  double m_dP1 = 0, m_dP2 = 0, m_dP3 = 0, m_dP4 = 0;
  double m_dXFrom = 0, m_dXTo = 0;
  double m_dYFrom = 0, m_dYTo = 0;
  int m_nForm = -1;
};

// Forms 0 y = ax² + bx + c, 1 x = ay² + by + c, 2 (x - h)² = 2p(y - k), 3 (y - k)² = 2p(x - h).
class CAnalyticParabolaPageRecord {
 public:
  virtual ~CAnalyticParabolaPageRecord() = default;
  bool operator==(const CAnalyticParabolaPageRecord&) const = default;
  double m_dP1 = 0, m_dP2 = 0, m_dP3 = 0;
  double m_dFrom = 0, m_dTo = 0;
  int m_nForm = -1;
};

class CAnalyticEllipsePageRecord {
 public:
  virtual ~CAnalyticEllipsePageRecord() = default;
  bool operator==(const CAnalyticEllipsePageRecord&) const = default;
  double m_dH = 0, m_dK = 0, m_dA = 0, m_dB = 0;
};

// Forms 0 opening left and right, 1 opening up and down.
class CAnalyticHyperbolaPageRecord {
 public:
  virtual ~CAnalyticHyperbolaPageRecord() = default;
  bool operator==(const CAnalyticHyperbolaPageRecord&) const = default;
  double m_dH = 0, m_dK = 0, m_dA = 0, m_dB = 0;
  double m_dFrom = 0, m_dTo = 0;
  int m_nForm = -1;
};

// Forms 0 y = A·a^(kx + b) + c, 1 y = A·logₐ(kx + b) + c.
class CAnalyticExpLogPageRecord {
 public:
  virtual ~CAnalyticExpLogPageRecord() = default;
  bool operator==(const CAnalyticExpLogPageRecord&) const = default;
  double m_dCoefficient = 0;  // A
  double m_dBase = 0;         // a
  double m_dK = 0, m_dB = 0, m_dC = 0;
  double m_dFrom = 0, m_dTo = 0;
  int m_nForm = -1;
};

// Forms 0 sine, 1 cosine: y = A sin(Fx + P) + D. The x range is in units of π while the flag
// is on.
class CAnalyticSinCosPageRecord {
 public:
  virtual ~CAnalyticSinCosPageRecord() = default;
  bool operator==(const CAnalyticSinCosPageRecord&) const = default;
  int m_bPiUnits = 0;
  double m_dA = 0, m_dF = 0, m_dP = 0, m_dD = 0;
  double m_dFrom = 0, m_dTo = 0;
  int m_nForm = -1;
};

// Forms 0 arcsine, 1 arccosine.
class CAnalyticArcsinArccosPageRecord {
 public:
  virtual ~CAnalyticArcsinArccosPageRecord() = default;
  bool operator==(const CAnalyticArcsinArccosPageRecord&) const = default;
  int m_bPiUnits = 0;
  int m_nForm = -1;
  double m_dFrom = 0, m_dTo = 0;
};

// Forms 0 tangent, 1 cotangent, 2 arctangent, 3 arccotangent; the periods limit the tangent
// and cotangent (in units of π while the flag is on).
class CAnalyticTgCtgPageRecord {
 public:
  virtual ~CAnalyticTgCtgPageRecord() = default;
  bool operator==(const CAnalyticTgCtgPageRecord&) const = default;
  int m_bPiUnits = 0;
  double m_dFrom = 0, m_dTo = 0;
  double m_dPeriodFrom = 0, m_dPeriodTo = 0;
  int m_nForm = -1;
};

// A curve typed as one formula: y = f(x) or x = f(y) (form 0 or 1), or in polar coordinates
// r = f(w) or w = f(r) with the angle in units of π while the flag is on. The code is the
// formula as the page compiled it when it was taken back (length 0: none).
class CAnalyticFormulaPageRecord {
 public:
  virtual ~CAnalyticFormulaPageRecord() = default;
  bool operator==(const CAnalyticFormulaPageRecord&) const = default;
  int m_nForm = -1;
  int m_bPiUnits = 0;
  CString m_strFormula;
  double m_dFrom = 0, m_dTo = 0;
  WORD m_nCodeLength = 0;
  BYTE m_arrCode[CURVE_CODE_BUFFER] = {};
};

// A parametric curve x(t), y(t): both formulas and their compiled code.
class CAnalyticParametricPageRecord {
 public:
  virtual ~CAnalyticParametricPageRecord() = default;
  bool operator==(const CAnalyticParametricPageRecord&) const = default;
  CString m_strX;
  CString m_strY;
  double m_dFrom = 0, m_dTo = 0;
  WORD m_nXCodeLength = 0;
  WORD m_nYCodeLength = 0;
  BYTE m_arrXCode[CURVE_CODE_BUFFER] = {};
  BYTE m_arrYCode[CURVE_CODE_BUFFER] = {};
};
