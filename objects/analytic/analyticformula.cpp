/*
 * Holds the formula curves of the coordinate system: a function of x or of y, a polar curve, and a
 * parametric pair. Every one of them keeps its formula text beside the compiled code, together
 * with the interval of its variable. FromPage takes text and code from a property page and ToPage
 * hands them back, while WriteFields and ReadFields carry both through the file. YOfX yields a
 * position by running the code with the variable set to one number, through CCurveCode and
 * EvaluateCurveExpression. Text without code marks a curve that yields no positions, so text and
 * code have to be changed together.
 */
#include "objects/analytic/analyticformula.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "model/analyticpagerecords.h"
#include "model/chunk.h"
#include "model/shortstring.h"
#include "objects/table/exprcode.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"

// Creation by runtime class runs the default constructors, which call SetDefaults, so an object
// made this way is a complete curve before ReadFields or FromPage fills it.
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_DigitalCurve, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_PolarCurve, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_EquationCurve, CAnalyticGeometryArgu)

namespace {

constexpr double kFormulaDefaultLow = -5, kFormulaDefaultHigh = 5;

// Both ends belong to the interval. A NaN in any argument fails the comparisons and counts as
// outside.
bool InInterval(double u, double lo, double hi) { return u >= lo && u <= hi; }

// A formula whose code was dropped as it was read: the curve shows nothing until its page
// compiles the text again (an empty formula, by contrast, is the constant 0).
bool LostCode(const CString& strText, const CCurveCode& code) { return !strText.IsEmpty() && code.IsEmpty(); }

// The outputs are set even when the result is FALSE, which means reversed or NaN limits. Equal
// limits are accepted: 2 to 2 is an interval of one value.
BOOL FormulaInterval(double* pLow, double* pHigh, double lo, double hi) {
  *pLow = lo;
  *pHigh = hi;
  return lo <= hi;
}

void WriteFormulaF64s(CFile* pFile, double a, double b) {
  CChunkWriter::WriteF64(pFile, a);
  CChunkWriter::WriteF64(pFile, b);
}

}  // namespace

// Runs compiled code with a single numeric variable. *pValue is set to 0 first and changes only on
// success, so callers that ignore the result work with 0 after a failure.
BOOL EvaluateCurveExpression(const BYTE* pCode, WORD nLength, LPCSTR pszVariable, double v, double* pValue) {
  *pValue = 0;
  if (pCode == nullptr || nLength == 0) return FALSE;
  CVariableArray variables;
  CVariable variable(pszVariable, CVariable::typeNumber);
  variable.m_value.dNumber = v;
  variables.Add(variable);
  tagExprEnv env;
  env.Clear();
  // The environment only points at the local array, so both have to live until RunExpressionCode
  // returns.
  env.pVariables = &variables;
  tagVariableValue result = {};
  const WORD nType = RunExpressionCode(&env, pCode, &result);
  if (nType == EXPR_RESULT_TEXT) {
    // A text result is memory handed to the caller. It is freed here because a curve has no use
    // for it, and leaving without this would leak it on every sample.
    ExprFreeText(result.pszText);
    return FALSE;
  }
  // A logical result is accepted too and is read through the same dNumber field as a number.
  if (nType != EXPR_RESULT_NUMBER && nType != EXPR_RESULT_LOGICAL) return FALSE;
  // A value beyond every double maps to no position: it counts as a failure.
  if (!std::isfinite(result.dNumber)) return FALSE;
  *pValue = result.dNumber;
  return TRUE;
}

// ---- Compiled code ----

CCurveCode::CCurveCode(const CCurveCode& other) { Set(other.m_nLength, other.m_pCode); }

CCurveCode& CCurveCode::operator=(const CCurveCode& other) {
  // Assigning an object to itself is skipped, so Set is never given the object's own buffer as its
  // source.
  if (this != &other) Set(other.m_nLength, other.m_pCode);
  return *this;
}

CCurveCode::~CCurveCode() { Clear(); }

// The length is limited to 0xFFFF because it is kept in a WORD: 0x10000 would otherwise wrap to 0.
// A null pointer counts as length 0.
void CCurveCode::Set(int nLength, const BYTE* pBytes) {
  StoreCompiledExpression(m_nLength, m_pCode, pBytes != nullptr ? std::clamp(nLength, 0, 0xFFFF) : 0, pBytes);
}

BOOL CCurveCode::Evaluate(LPCSTR pszVariable, double v, double* pValue) const {
  return EvaluateCurveExpression(m_pCode, m_nLength, pszVariable, v, pValue);
}

// Copies all of the code or none of it. Code longer than the buffer gives 0 and leaves the buffer
// untouched, since a cut-off program could not be run.
WORD CCurveCode::CopyTo(BYTE* pBuffer, int nSize) const {
  if (m_nLength == 0 || m_nLength > nSize) return 0;
  std::memcpy(pBuffer, m_pCode, m_nLength);
  return m_nLength;
}

void CCurveCode::Write(CFile* pFile) const {
  if (m_nLength != 0) CChunkWriter::WriteBytes(pFile, m_pCode, m_nLength);
}

// The object is emptied first, so every early return, and an error raised while reading, leaves it
// without code. The bytes are consumed even when the code is then dropped, which keeps the fields
// after it at their right place in the file.
void CCurveCode::ReadBytes(CFile* pFile, WORD nLength) {
  Clear();
  if (nLength == 0) return;
  // At most 64 KiB: read whole first, a length beyond the chunk raises the damaged-file error.
  std::unique_ptr<BYTE[]> pBytes(new BYTE[nLength]);
  CChunkReader::ReadBytes(pFile, pBytes.get(), nLength);
  // Longer code than a page compiles was not compiled from a formula: it is dropped like code
  // that fails the check, and no sample runs through thousands of instructions.
  if (nLength > CURVE_CODE_BUFFER || !ValidateExpressionCode(pBytes.get(), nLength)) return;
  // Ownership passes from the local pointer to the object only after the checks have passed.
  m_pCode = pBytes.release();
  m_nLength = nLength;
}

// ---- y = f(x), x = f(y) ----

CAnalyticGeometryArgu_DigitalCurve::CAnalyticGeometryArgu_DigitalCurve() { SetDefaults(); }

// Empty text with empty code is the constant 0, so a new curve is y = 0 for x from -5 to 5.
void CAnalyticGeometryArgu_DigitalCurve::SetDefaults() {
  m_bXOfY = 0;
  m_strText.Empty();
  m_Code.Clear();
  m_dLow = kFormulaDefaultLow;
  m_dHigh = kFormulaDefaultHigh;
}

// An object of another class, or null, is ignored. The assignment copies the code through
// CCurveCode's own operator, so the two objects share no buffer.
void CAnalyticGeometryArgu_DigitalCurve::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_DigitalCurve*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_DigitalCurve::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_FUNCTION; }

void CAnalyticGeometryArgu_DigitalCurve::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticFormulaPageRecord>(pPage)) {
    r->m_nForm = m_bXOfY != 0 ? 1 : 0;
    r->m_strFormula = m_strText;
    r->m_dFrom = m_dLow;
    r->m_dTo = m_dHigh;
    r->m_nCodeLength = m_Code.CopyTo(r->m_arrCode, CURVE_CODE_BUFFER);
  }
}

void CAnalyticGeometryArgu_DigitalCurve::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticFormulaPageRecord>(pPage)) {
    // A negative form from the page means no choice was made, and the present form stays.
    if (r->m_nForm >= 0) m_bXOfY = r->m_nForm != 0 ? 1 : 0;
    m_strText = r->m_strFormula;
    m_dLow = r->m_dFrom;
    m_dHigh = r->m_dTo;
    // The length from the page is cut to the array's size so that Set cannot read past its end.
    m_Code.Set(std::min<int>(r->m_nCodeLength, CURVE_CODE_BUFFER), r->m_arrCode);
  }
}

BOOL CAnalyticGeometryArgu_DigitalCurve::IsXFunctionOfY() const { return m_bXOfY != 0; }

// The limits returned are those of the formula's own variable, which is y when m_bXOfY is set. The
// two range arguments passed in are not used.
BOOL CAnalyticGeometryArgu_DigitalCurve::GetXRangeForY(double* pLow, double* pHigh, double, double) const {
  if (LostCode(m_strText, m_Code)) return FALSE;
  return FormulaInterval(pLow, pHigh, m_dLow, m_dHigh);
}

BOOL CAnalyticGeometryArgu_DigitalCurve::GetYRangeForX(double* pLow, double* pHigh, double, double) const {
  return FormulaInterval(pLow, pHigh, -ANALYTIC_UNBOUNDED, ANALYTIC_UNBOUNDED);
}

// The argument is the independent variable of either form, and only its name in the formula
// differs. *pSecond is left alone. Evaluate's result is ignored: an empty formula, or one that
// fails at this value, gives 0 and still counts as one position.
int CAnalyticGeometryArgu_DigitalCurve::YOfX(double* pFirst, double*, double x) const {
  if (!InInterval(x, m_dLow, m_dHigh) || LostCode(m_strText, m_Code)) return 0;
  m_Code.Evaluate(m_bXOfY != 0 ? "y" : "x", x, pFirst);
  return 1;
}

DWORD CAnalyticGeometryArgu_DigitalCurve::GetChunkLength() const { return 0; }

// ReadFields has to take the fields in exactly this order. The code's length stands before its
// bytes because the reader needs it to know how much to take.
void CAnalyticGeometryArgu_DigitalCurve::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_bXOfY);
  WriteShortString(m_strText, pFile);
  CChunkWriter::WriteU16(pFile, m_Code.m_nLength);
  m_Code.Write(pFile);
  WriteFormulaF64s(pFile, m_dLow, m_dHigh);
}

void CAnalyticGeometryArgu_DigitalCurve::ReadFields(CFile* pFile) {
  m_bXOfY = CChunkReader::ReadU8(pFile);
  ReadShortString(m_strText, pFile);
  m_Code.ReadBytes(pFile, CChunkReader::ReadU16(pFile));
  m_dLow = CChunkReader::ReadF64(pFile);
  m_dHigh = CChunkReader::ReadF64(pFile);
}

// ---- Polar ----

CAnalyticGeometryArgu_PolarCurve::CAnalyticGeometryArgu_PolarCurve() { SetDefaults(); }

// With m_bPi set the limits are multiples of pi, so the default interval runs from -5 pi to 5 pi.
void CAnalyticGeometryArgu_PolarCurve::SetDefaults() {
  m_nForm = 0;
  m_strText.Empty();
  m_Code.Clear();
  m_dLow = kFormulaDefaultLow;
  m_dHigh = kFormulaDefaultHigh;
  m_bPi = 1;
}

void CAnalyticGeometryArgu_PolarCurve::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_PolarCurve*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_PolarCurve::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_FUNCTION; }

void CAnalyticGeometryArgu_PolarCurve::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticFormulaPageRecord>(pPage)) {
    r->m_nForm = m_nForm != 0 ? 1 : 0;
    r->m_bPiUnits = m_bPi != 0;
    r->m_strFormula = m_strText;
    r->m_dFrom = m_dLow;
    r->m_dTo = m_dHigh;
    r->m_nCodeLength = m_Code.CopyTo(r->m_arrCode, CURVE_CODE_BUFFER);
  }
}

void CAnalyticGeometryArgu_PolarCurve::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticFormulaPageRecord>(pPage)) {
    if (r->m_nForm >= 0) m_nForm = r->m_nForm != 0 ? 1 : 0;
    m_bPi = r->m_bPiUnits != 0 ? 1 : 0;
    m_strText = r->m_strFormula;
    m_dLow = r->m_dFrom;
    m_dHigh = r->m_dTo;
    m_Code.Set(std::min<int>(r->m_nCodeLength, CURVE_CODE_BUFFER), r->m_arrCode);
  }
}

BOOL CAnalyticGeometryArgu_PolarCurve::UsesParameter() const { return TRUE; }

BOOL CAnalyticGeometryArgu_PolarCurve::GetXRangeForY(double* pLow, double* pHigh, double, double) const {
  if (LostCode(m_strText, m_Code)) return FALSE;
  return FormulaInterval(pLow, pHigh, m_dLow, m_dHigh);
}

BOOL CAnalyticGeometryArgu_PolarCurve::GetYRangeForX(double* pLow, double* pHigh, double, double) const {
  return FormulaInterval(pLow, pHigh, -ANALYTIC_UNBOUNDED, ANALYTIC_UNBOUNDED);
}

// Turns one parameter value into a position, y in *pFirst and x in *pSecond. With form 0, pi units
// and u = 0.5, the angle is pi/2; a formula giving 2 there yields y = 2 and x = 0 up to rounding.
// A negative radius lands on the opposite side of the origin.
int CAnalyticGeometryArgu_PolarCurve::YOfX(double* pFirst, double* pSecond, double u) const {
  if (!InInterval(u, m_dLow, m_dHigh) || LostCode(m_strText, m_Code)) return 0;
  *pFirst = *pSecond = 0;
  if (m_Code.IsEmpty()) return 1;
  const double m = m_bPi != 0 ? kPi : 1.0;
  double r = 0, w = 0;
  if (m_nForm == 0) {
    // The formula sees the angle in radians, already multiplied by pi, whereas the interval test
    // above used the plain u.
    w = u * m;
    // A failed evaluation still counts as a position, the origin set above.
    if (!m_Code.Evaluate("w", w, &r)) return 1;
  } else {
    r = u;
    if (!m_Code.Evaluate("r", r, &w)) return 1;
    // In the other form the radius is the parameter and the formula's result is the angle, so the
    // pi factor applies to the result: 0.5 becomes pi/2.
    w *= m;
  }
  *pFirst = r * std::sin(w);
  *pSecond = r * std::cos(w);
  return 1;
}

DWORD CAnalyticGeometryArgu_PolarCurve::GetChunkLength() const { return 0; }

void CAnalyticGeometryArgu_PolarCurve::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nForm);
  WriteShortString(m_strText, pFile);
  CChunkWriter::WriteU16(pFile, m_Code.m_nLength);
  m_Code.Write(pFile);
  WriteFormulaF64s(pFile, m_dLow, m_dHigh);
  // The unit flag comes last, after the limits, and ReadFields expects it there.
  CChunkWriter::WriteU8(pFile, m_bPi);
}

void CAnalyticGeometryArgu_PolarCurve::ReadFields(CFile* pFile) {
  m_nForm = CChunkReader::ReadU8(pFile);
  ReadShortString(m_strText, pFile);
  m_Code.ReadBytes(pFile, CChunkReader::ReadU16(pFile));
  m_dLow = CChunkReader::ReadF64(pFile);
  m_dHigh = CChunkReader::ReadF64(pFile);
  m_bPi = CChunkReader::ReadU8(pFile);
}

// ---- Parametric ----

CAnalyticGeometryArgu_EquationCurve::CAnalyticGeometryArgu_EquationCurve() { SetDefaults(); }

void CAnalyticGeometryArgu_EquationCurve::SetDefaults() {
  m_strX.Empty();
  m_strY.Empty();
  m_XCode.Clear();
  m_YCode.Clear();
  m_dLow = kFormulaDefaultLow;
  m_dHigh = kFormulaDefaultHigh;
}

void CAnalyticGeometryArgu_EquationCurve::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_EquationCurve*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_EquationCurve::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_FUNCTION; }

void CAnalyticGeometryArgu_EquationCurve::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticParametricPageRecord>(pPage)) {
    r->m_strX = m_strX;
    r->m_strY = m_strY;
    r->m_dFrom = m_dLow;
    r->m_dTo = m_dHigh;
    r->m_nXCodeLength = m_XCode.CopyTo(r->m_arrXCode, CURVE_CODE_BUFFER);
    r->m_nYCodeLength = m_YCode.CopyTo(r->m_arrYCode, CURVE_CODE_BUFFER);
  }
}

void CAnalyticGeometryArgu_EquationCurve::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticParametricPageRecord>(pPage)) {
    m_strX = r->m_strX;
    m_strY = r->m_strY;
    m_dLow = r->m_dFrom;
    m_dHigh = r->m_dTo;
    m_XCode.Set(std::min<int>(r->m_nXCodeLength, CURVE_CODE_BUFFER), r->m_arrXCode);
    m_YCode.Set(std::min<int>(r->m_nYCodeLength, CURVE_CODE_BUFFER), r->m_arrYCode);
  }
}

BOOL CAnalyticGeometryArgu_EquationCurve::UsesParameter() const { return TRUE; }

BOOL CAnalyticGeometryArgu_EquationCurve::GetXRangeForY(double* pLow, double* pHigh, double, double) const {
  // Losing either code disables the whole curve, since one coordinate alone gives no position.
  if (LostCode(m_strX, m_XCode) || LostCode(m_strY, m_YCode)) return FALSE;
  return FormulaInterval(pLow, pHigh, m_dLow, m_dHigh);
}

BOOL CAnalyticGeometryArgu_EquationCurve::GetYRangeForX(double* pLow, double* pHigh, double, double) const {
  return FormulaInterval(pLow, pHigh, -ANALYTIC_UNBOUNDED, ANALYTIC_UNBOUNDED);
}

// x goes to *pSecond and y to *pFirst, as in the polar curve. The two formulas are evaluated
// independently, so one that is empty or fails leaves its own coordinate at 0 and the other still
// counts.
int CAnalyticGeometryArgu_EquationCurve::YOfX(double* pFirst, double* pSecond, double t) const {
  if (!InInterval(t, m_dLow, m_dHigh) || LostCode(m_strX, m_XCode) || LostCode(m_strY, m_YCode)) return 0;
  *pFirst = *pSecond = 0;
  m_XCode.Evaluate("t", t, pSecond);
  m_YCode.Evaluate("t", t, pFirst);
  return 1;
}

DWORD CAnalyticGeometryArgu_EquationCurve::GetChunkLength() const { return 0; }

void CAnalyticGeometryArgu_EquationCurve::WriteFields(CFile* pFile) const {
  WriteShortString(m_strX, pFile);
  WriteShortString(m_strY, pFile);
  // Both lengths come before both blocks of code, unlike the single-formula curves, where the code
  // directly follows its length.
  CChunkWriter::WriteU16(pFile, m_XCode.m_nLength);
  CChunkWriter::WriteU16(pFile, m_YCode.m_nLength);
  m_XCode.Write(pFile);
  m_YCode.Write(pFile);
  WriteFormulaF64s(pFile, m_dLow, m_dHigh);
}

void CAnalyticGeometryArgu_EquationCurve::ReadFields(CFile* pFile) {
  ReadShortString(m_strX, pFile);
  ReadShortString(m_strY, pFile);
  // The two lengths are read in the order written, x first, and both before any code bytes are
  // taken.
  const WORD nX = CChunkReader::ReadU16(pFile), nY = CChunkReader::ReadU16(pFile);
  m_XCode.ReadBytes(pFile, nX);
  m_YCode.ReadBytes(pFile, nY);
  m_dLow = CChunkReader::ReadF64(pFile);
  m_dHigh = CChunkReader::ReadF64(pFile);
}
