// CAnalyticGeometryArgu: the definition of one analytic curve in the numbers typed on its
// definition page (the kind, the coefficients, the interval), with what the plotter and the
// visibility check need of it: the values at an argument, the arguments of a value, and the
// intervals of values and arguments that the curve covers over an interval. A record
// describes value = f(argument); the argument lies on the x axis, or on the y axis when
// IsXFunctionOfY is true. A defined curve owns one record and never looks inside it.
//
// Where a formula would divide by zero (a or b of an ellipse or hyperbola 0, a parabola's
// leading coefficient 0, A and B of a line both 0, an exponential or logarithm base of 1 or
// not above 0) the record answers as the degenerate curve it describes when that is defined
// (such a parabola is its line) and gives no value otherwise: never NaN.
//
// Stored form (inside the curve's property chunk): a chunk list of one chunk, tag 2010, of a
// fixed length per kind (the formula kinds fill theirs in after the fields), holding the
// fields in declaration order (bytes as bytes, doubles as 8-byte little-endian IEEE), then the
// end tag.
#pragma once

#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile;

// An unbounded end of an interval (slightly below the largest double); its negation is the
// unbounded low end.
constexpr double ANALYTIC_UNBOUNDED = 1.797693e308;

enum : WORD { ANALYTIC_ARGU_CHUNK = 2010 };

// String ids of the messages that name a curve lying outside the visible area.
enum : UINT {
  IDS_ANALYTIC_OUT_POINT = 6001,
  IDS_ANALYTIC_OUT_LINE = 6002,
  IDS_ANALYTIC_OUT_PARABOLA = 6003,
  IDS_ANALYTIC_OUT_ELLIPSE = 6005,
  IDS_ANALYTIC_OUT_HYPERBOLA = 6006,
  IDS_ANALYTIC_OUT_EXPONENTIAL = 6007,  // 6008 the logarithm
  IDS_ANALYTIC_OUT_SINE = 6009,         // 6010 the cosine
  IDS_ANALYTIC_OUT_ARCSINE = 6011,      // 6012 the arccosine
  IDS_ANALYTIC_OUT_TANGENT = 6013,      // 6014 to 6016 cotangent, arctangent, arccotangent
  IDS_ANALYTIC_OUT_FUNCTION = 6017,
};

class CAnalyticGeometryArgu : public CObject {
  DECLARE_DYNAMIC(CAnalyticGeometryArgu)
 public:
  ~CAnalyticGeometryArgu() override = default;

  virtual void SetDefaults() = 0;
  // Every field of another record of the same class (a record of another class is ignored).
  virtual void CopyFrom(const CAnalyticGeometryArgu* pOther) = 0;
  virtual UINT GetOutOfAreaMessageId() const = 0;
  // The fields into the kind's definition-page record, and back; a page of another kind is
  // left alone.
  virtual void ToPage(void* pPage) const = 0;
  virtual void FromPage(void* pPage) = 0;
  // The chunk list described in the file comment. Load marks an unknown tag in the
  // document's unknown-content flag and skips it.
  virtual void Load(CFile* pFile);
  virtual void Save(CFile* pFile) const;
  virtual BOOL IsXFunctionOfY() const;
  // Parametric records return (y, x) from YOfX.
  virtual BOOL UsesParameter() const;
  // Whether the curve has a pole between the two arguments.
  virtual BOOL IsDiscontinuous(double a, double b) const;
  // The arguments whose values lie in [a, b], and the values taken over the arguments [a, b];
  // FALSE when there are none.
  virtual BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const = 0;
  virtual BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const = 0;
  // The arguments of a value (0, 1 or 2, the smaller first); -1 when not available.
  virtual int XOfY(double* pFirst, double* pSecond, double v) const;
  // The values at an argument (0, 1 or 2, the smaller first).
  virtual int YOfX(double* pFirst, double* pSecond, double x) const = 0;

  // The first value at an argument, 0 when there is none; the same for the arguments.
  double FirstYOfX(double x) const;
  double FirstXOfY(double v) const;

  // The fixed length of the kind's chunk 2010; the writer asserts that it wrote as much. 0:
  // the length varies and is filled in after the fields.
  virtual DWORD GetChunkLength() const = 0;

 protected:
  virtual void WriteFields(CFile* pFile) const = 0;
  virtual void ReadFields(CFile* pFile) = 0;

  // The values over the arguments [a, b] from the values at both ends (an end without values
  // takes no part; a negative count makes the interval unbounded); FALSE when a > b or
  // neither end has a value.
  BOOL ValuesAtEnds(double* pLow, double* pHigh, double a, double b) const;
  // The same with the arguments of the values a and b.
  BOOL ArgumentsAtEnds(double* pLow, double* pHigh, double a, double b) const;
};

// A point (x, y).
class CAnalyticGeometryArgu_Point : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_Point)
 public:
  CAnalyticGeometryArgu_Point();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int XOfY(double* pFirst, double* pSecond, double v) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  double m_dX, m_dY;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};

// A line A x + B y + C = 0 given in one of five forms, optionally limited in x or in y.
class CAnalyticGeometryArgu_Line : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_Line)
 public:
  CAnalyticGeometryArgu_Line();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int XOfY(double* pFirst, double* pSecond, double v) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  // A, B and C of the form.
  void GetGeneralForm(double* pA, double* pB, double* pC) const;

  BYTE m_nForm;  // 0 general, 1 slope-intercept, 2 point-slope, 3 two points, 4 intercepts
  double m_dP1, m_dP2, m_dP3, m_dP4;
  BYTE m_bLimitX, m_bLimitY;
  double m_dXLow, m_dXHigh, m_dYLow, m_dYHigh;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};

// Kinds 0 and 1: v = p1 u² + p2 u + p3; kinds 2 and 3: (u - p1)² = 2 p3 (v - p2). Kinds 1 and
// 3 have their argument on the y axis.
class CAnalyticGeometryArgu_Parabola : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_Parabola)
 public:
  CAnalyticGeometryArgu_Parabola();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL IsXFunctionOfY() const override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int XOfY(double* pFirst, double* pSecond, double v) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  BYTE m_nKind;
  double m_dP1, m_dP2, m_dP3;
  double m_dLow, m_dHigh;  // the argument interval

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;

 private:
  // +1 when the parabola opens towards large values, -1 towards small ones, 0 for a
  // horizontal line (leading coefficient 0 and no slope).
  int OpeningSign() const;
};

// (x - centre x)² / a² + (y - centre y)² / b² = 1.
class CAnalyticGeometryArgu_Ellipse : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_Ellipse)
 public:
  CAnalyticGeometryArgu_Ellipse();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int XOfY(double* pFirst, double* pSecond, double v) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  double m_dCentreX, m_dCentreY, m_dA, m_dB;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};

// (u - c1)² / a² - (v - c2)² / b² = 1; kind 1 has its argument on the y axis.
class CAnalyticGeometryArgu_Hyperbola : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_Hyperbola)
 public:
  CAnalyticGeometryArgu_Hyperbola();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL IsXFunctionOfY() const override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int XOfY(double* pFirst, double* pSecond, double v) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  BYTE m_nKind;
  double m_dCentreU, m_dCentreV, m_dA, m_dB;
  double m_dLow, m_dHigh;  // the argument interval

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};

// Kind 0: y = A · base^(B x + C) + D; kind 1: y = A · log_base(B x + C) + D.
class CAnalyticGeometryArgu_ExpLog : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_ExpLog)
 public:
  CAnalyticGeometryArgu_ExpLog();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int XOfY(double* pFirst, double* pSecond, double v) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  BYTE m_nKind;
  double m_dA, m_dBase, m_dB, m_dC, m_dD;
  double m_dXLow, m_dXHigh;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;

 private:
  // A base that has a logarithm other than 0.
  bool HasBase() const;
};

// y = A · f(m (w x + phase)) + k, f = sin (kind 0) or cos (kind 1), m = π with the pi flag.
class CAnalyticGeometryArgu_SinCos : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_SinCos)
 public:
  CAnalyticGeometryArgu_SinCos();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  BYTE m_nKind;
  double m_dA, m_dW, m_dPhase, m_dK;
  BYTE m_bPi;
  double m_dXLow, m_dXHigh;  // in multiples of π

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};

// y = asin x (kind 0) or acos x (kind 1), in multiples of π with the pi flag.
class CAnalyticGeometryArgu_ArcsinArccos : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_ArcsinArccos)
 public:
  CAnalyticGeometryArgu_ArcsinArccos();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  BYTE m_nKind;
  BYTE m_bPi;
  double m_dXLow, m_dXHigh;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;

 private:
  BOOL Domain(double* pLow, double* pHigh) const;
};

// Kinds 0 tangent, 1 cotangent (their argument an angle), 2 arctangent, 3 arccotangent
// (their argument a number); the number interval lies on the side of plain numbers, the angle
// interval on the side of angles.
class CAnalyticGeometryArgu_TgCtgArctgArcctg : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_TgCtgArctgArcctg)
 public:
  CAnalyticGeometryArgu_TgCtgArctgArcctg();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL IsDiscontinuous(double a, double b) const override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  BYTE m_nKind;
  BYTE m_bPi;
  double m_dNumberLow, m_dNumberHigh;
  double m_dAngleLow, m_dAngleHigh;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};
