// The curves typed as formulas: y = f(x) or x = f(y), the polar curve r = f(w) or w = f(r), and
// the parametric curve x(t), y(t). Each record keeps the formula text and the code that the
// definition page compiled from it (the record never compiles), and runs the code once per
// value it is asked for, with the curve's single number variable bound to the argument. A
// result that is no finite number (a text, a failed run) counts as 0.
//
// The polar and the parametric curve give points, not values: YOfX answers (y, x) for a
// parameter, which the plotter steps through the whole parameter interval; neither is ever
// mirrored (IsXFunctionOfY is false for both).
//
// Code read from a document has not been compiled here: it is checked with
// ValidateExpressionCode as it is read, and code that fails (or is longer than any page
// compiles) is dropped while the text stays,
// so that the curve draws nothing of it until its page compiles the text again.
//
// Chunk 2010 (its length filled in after the fields):
//   function:   u8 x-of-y flag, short string text, u16 code length, code, f64 low, f64 high;
//   polar:      u8 form, short string text, u16 code length, code, f64 low, f64 high, u8 pi flag;
//   parametric: short strings x and y text, u16 x and y code length, x code, y code, f64 t low,
//               f64 t high.
#pragma once

#include "objects/analytic/analyticargu.h"
#include "platform/core/cstring.h"

// The value of compiled code with one number variable of that name holding v: FALSE (and 0)
// when there is no code or the run gives no finite number.
BOOL EvaluateCurveExpression(const BYTE* pCode, WORD nLength, LPCSTR pszVariable, double v, double* pValue);

// Compiled code owned with its length; copies duplicate the buffer.
class CCurveCode {
 public:
  CCurveCode() = default;
  CCurveCode(const CCurveCode& other);
  CCurveCode& operator=(const CCurveCode& other);
  ~CCurveCode();

  void Set(int nLength, const BYTE* pBytes);
  void Clear() { Set(0, nullptr); }
  BOOL IsEmpty() const { return m_nLength == 0; }
  // FALSE (and 0) when empty or failing: see EvaluateCurveExpression.
  BOOL Evaluate(LPCSTR pszVariable, double v, double* pValue) const;
  // Into a page's buffer of nSize bytes: the length, 0 when the code does not fit.
  WORD CopyTo(BYTE* pBuffer, int nSize) const;
  void Write(CFile* pFile) const;
  // The length then the bytes, and the bytes of a length read before: code that fails the
  // check is dropped.
  void ReadBytes(CFile* pFile, WORD nLength);

  WORD m_nLength = 0;
  BYTE* m_pCode = nullptr;
};

class CAnalyticGeometryArgu_DigitalCurve : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_DigitalCurve)
 public:
  CAnalyticGeometryArgu_DigitalCurve();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL IsXFunctionOfY() const override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int YOfX(double* pFirst, double* pSecond, double x) const override;
  DWORD GetChunkLength() const override;

  BYTE m_bXOfY;
  CString m_strText;
  CCurveCode m_Code;
  double m_dLow, m_dHigh;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};

class CAnalyticGeometryArgu_PolarCurve : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_PolarCurve)
 public:
  CAnalyticGeometryArgu_PolarCurve();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL UsesParameter() const override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int YOfX(double* pFirst, double* pSecond, double u) const override;
  DWORD GetChunkLength() const override;

  BYTE m_nForm;  // 0 r = f(w), 1 w = f(r)
  CString m_strText;
  CCurveCode m_Code;
  double m_dLow, m_dHigh;  // the angle (form 0) or the radius (form 1)
  BYTE m_bPi;              // the angle in multiples of π

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};

class CAnalyticGeometryArgu_EquationCurve : public CAnalyticGeometryArgu {
  DECLARE_DYNCREATE(CAnalyticGeometryArgu_EquationCurve)
 public:
  CAnalyticGeometryArgu_EquationCurve();
  void SetDefaults() override;
  void CopyFrom(const CAnalyticGeometryArgu* pOther) override;
  UINT GetOutOfAreaMessageId() const override;
  void ToPage(void* pPage) const override;
  void FromPage(void* pPage) override;
  BOOL UsesParameter() const override;
  BOOL GetXRangeForY(double* pLow, double* pHigh, double a, double b) const override;
  BOOL GetYRangeForX(double* pLow, double* pHigh, double a, double b) const override;
  int YOfX(double* pFirst, double* pSecond, double t) const override;
  DWORD GetChunkLength() const override;

  CString m_strX, m_strY;
  CCurveCode m_XCode, m_YCode;
  double m_dLow, m_dHigh;

 protected:
  void WriteFields(CFile* pFile) const override;
  void ReadFields(CFile* pFile) override;
};
