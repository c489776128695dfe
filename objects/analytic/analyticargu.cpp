/*
 * Holds the parameters of nine kinds of analytic curve, from point and line through the conics to
 * exponential, logarithm and the trigonometric families, and answers questions about them: the
 * values at an argument, the arguments at a value, and the interval one coordinate covers while
 * the other runs through a given interval. YOfX and XOfY return a count of results, and many range
 * queries evaluate both interval ends through them, then add an extreme lying between the ends or
 * cut the result to the curve's own limits. Parameters travel to and from property pages by ToPage
 * and FromPage. The base's Save and Load frame the chunk and leave its content to each kind's
 * WriteFields and ReadFields, which must agree on order and size.
 */
#include "objects/analytic/analyticargu.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "model/analyticpagerecords.h"
#include "model/chunk.h"
#include "model/propertypagerecords.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"

// The base is registered without dynamic creation; the nine kinds can be created through their
// run-time class, which uses their default constructors and so yields the SetDefaults curve.
IMPLEMENT_DYNAMIC(CAnalyticGeometryArgu, CObject)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_Point, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_Line, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_Parabola, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_Ellipse, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_Hyperbola, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_ExpLog, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_SinCos, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_ArcsinArccos, CAnalyticGeometryArgu)
IMPLEMENT_DYNCREATE(CAnalyticGeometryArgu_TgCtgArctgArcctg, CAnalyticGeometryArgu)

namespace {

// Stands for infinity in arguments, values and interval ends, so that minimum, maximum and
// comparison keep working without special cases.
constexpr double kUnbounded = ANALYTIC_UNBOUNDED;

// Either sign counts, and so does a real floating-point infinity; a NaN fails the comparison and
// is treated as an ordinary number.
bool IsUnbounded(double v) { return std::fabs(v) >= kUnbounded; }

// One value stored as the smaller first; the count.
int OneValue(double* pFirst, double v) {
  *pFirst = v;
  // The count tells callers how many outputs to read: with 1 the second output has not been
  // written.
  return 1;
}

// Sorts its two results, so callers may pass the roots in either order and readers may take the
// first as the lower end and the second as the upper.
int TwoValues(double* pFirst, double* pSecond, double a, double b) {
  *pFirst = std::min(a, b);
  *pSecond = std::max(a, b);
  return 2;
}

// [*pLow, *pHigh] cut to [lo, hi]; FALSE when nothing is left.
BOOL ClipInterval(double* pLow, double* pHigh, double lo, double hi) {
  *pLow = std::max(*pLow, lo);
  *pHigh = std::min(*pHigh, hi);
  // The outputs are overwritten even when the result is FALSE, and are then crossed (low above
  // high). A NaN end also compares as FALSE.
  return *pLow <= *pHigh;
}

BOOL SetInterval(double* pLow, double* pHigh, double lo, double hi) {
  *pLow = lo;
  *pHigh = hi;
  // Limits entered in the wrong order, such as 5 to -5, are stored as given but reported as an
  // empty interval.
  return lo <= hi;
}

// Brings a page's check-box value to exactly 0 or 1 before it is kept in a one-byte field.
BYTE Flag(int n) { return n != 0 ? 1 : 0; }

// Zero and NaN both give 0, so a product with kUnbounded yields 0 rather than an infinite end in
// those cases.
double Sign(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

// Writes the values in list order, eight bytes each; that order is the file format, so the
// matching ReadFields has to list the same members in the same sequence.
void WriteF64s(CFile* pFile, std::initializer_list<double> values) {
  for (double v : values) CChunkWriter::WriteF64(pFile, v);
}

}  // namespace

// ---- The base ----

void CAnalyticGeometryArgu::Load(CFile* pFile) {
  // Members that no ANALYTIC_ARGU_CHUNK supplies keep the values they had before the call.
  CChunkReader reader;
  reader.Reset();
  WORD nTag = 0;
  DWORD nLength = 0;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag == ANALYTIC_ARGU_CHUNK) {
      ReadFields(pFile);
    } else {
      // A tag this code does not know is not an error: the global flag records that the file held
      // more than was understood, and reading goes on.
      g_bUnknownContent = 1;
    }
  }
}

void CAnalyticGeometryArgu::Save(CFile* pFile) const {
  CChunkWriter chunk;
  // A non-zero length is a promise made before the fields are written; 0 means the length is
  // unknown until the fields are out, and EndChunk settles it.
  const DWORD nLength = GetChunkLength();
  chunk.BeginChunk(pFile, ANALYTIC_ARGU_CHUNK, nLength);
  // Used by the assertion alone, hence the attribute for builds in which assert expands to
  // nothing.
  [[maybe_unused]] const ULONGLONG nStart = pFile->GetPosition();
  WriteFields(pFile);
  // A kind whose fields vary in length (texts, compiled code) has its length filled in.
  if (nLength == 0) chunk.EndChunk();
  // Catches a WriteFields that was changed without its GetChunkLength: the chunk header would then
  // announce a wrong size to the reader.
  assert(nLength == 0 || pFile->GetPosition() - nStart == nLength);
  // The end tag closes the chunk list that NextChunk walks in Load.
  CChunkWriter::WriteEndTag(pFile);
}

// These defaults describe a plain, continuous y = f(x); a kind overrides those that do not hold
// for it.
BOOL CAnalyticGeometryArgu::IsXFunctionOfY() const { return FALSE; }
BOOL CAnalyticGeometryArgu::UsesParameter() const { return FALSE; }
BOOL CAnalyticGeometryArgu::IsDiscontinuous(double, double) const { return FALSE; }
// A negative count means "cannot be solved for x", which differs from 0, "no such x". The endpoint
// rule answers the first with the whole axis and the second with nothing.
int CAnalyticGeometryArgu::XOfY(double*, double*, double) const { return -1; }

// Reduces the result to one number: the smaller of two values, or 0 when there is none. Since 0
// may also be a real value, a caller that must tell the two apart needs YOfX itself.
double CAnalyticGeometryArgu::FirstYOfX(double x) const {
  double a = 0, b = 0;
  return YOfX(&a, &b, x) > 0 ? a : 0;
}

// The counterpart of FirstYOfX; the negative count of a kind without an inverse also ends up as 0.
double CAnalyticGeometryArgu::FirstXOfY(double v) const {
  double a = 0, b = 0;
  return XOfY(&a, &b, v) > 0 ? a : 0;
}

namespace {

// The endpoint rule over [a, b] with the counts and results of f at both ends.
template <class F>
BOOL EndpointRule(double* pLow, double* pHigh, double a, double b, F f) {
  // Written as a negation so that a NaN end is refused along with a reversed interval.
  if (!(a <= b)) return FALSE;
  double fa[2] = {0, 0}, fb[2] = {0, 0};
  const int na = f(&fa[0], &fa[1], a), nb = f(&fb[0], &fb[1], b);
  // A function that cannot be evaluated puts no bound on the result, so the whole axis is returned
  // and the caller has to narrow it.
  if (na < 0 || nb < 0) return SetInterval(pLow, pHigh, -kUnbounded, kUnbounded);
  // No result at either end is taken as no curve in the interval. A caller whose curve could still
  // lie wholly between the ends must clip the interval to the curve's extent first, as the ellipse
  // does.
  if (na == 0 && nb == 0) return FALSE;
  // Starts as a reversed interval, so the first result found replaces both ends.
  double lo = kUnbounded, hi = -kUnbounded;
  // An end without results is left out and the other decides alone. For v = u² solved over the
  // values [-3, 4], -3 has no argument and 4 has -2 and 2, giving [-2, 2].
  for (const auto& [n, v] : {std::pair<int, const double*>{na, fa}, {nb, fb}}) {
    if (n <= 0) continue;
    lo = std::min(lo, v[0]);
    // The second slot holds a result with a count of 2; with 1 it still has its initial 0, which
    // would wrongly widen the interval.
    hi = std::max(hi, v[n == 2 ? 1 : 0]);
  }
  return SetInterval(pLow, pHigh, lo, hi);
}

}  // namespace

// Exact for a function that is monotone over [a, b]. A kind with a turning point inside must add
// that extreme itself, as the parabola and the ellipse do afterwards.
BOOL CAnalyticGeometryArgu::ValuesAtEnds(double* pLow, double* pHigh, double a, double b) const {
  return EndpointRule(pLow, pHigh, a, b, [this](double* p, double* q, double x) { return YOfX(p, q, x); });
}

// The same rule with the roles exchanged: a and b are values, and the outputs bound the arguments
// that reach them.
BOOL CAnalyticGeometryArgu::ArgumentsAtEnds(double* pLow, double* pHigh, double a, double b) const {
  return EndpointRule(pLow, pHigh, a, b, [this](double* p, double* q, double v) { return XOfY(p, q, v); });
}

// ---- Point ----

CAnalyticGeometryArgu_Point::CAnalyticGeometryArgu_Point() { SetDefaults(); }

// Shared by the constructor and available for resetting an existing object; each kind has such a
// set of drawable start values.
void CAnalyticGeometryArgu_Point::SetDefaults() {
  m_dX = 1.0;
  m_dY = 2.0;
}

// A source of another kind, or a null one, makes the cast fail and leaves this object as it was.
// The other kinds copy by the same rule.
void CAnalyticGeometryArgu_Point::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_Point*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_Point::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_POINT; }

void CAnalyticGeometryArgu_Point::ToPage(void* pPage) const {
  // Nothing is transferred when no record of this type comes back for the page; the parameters
  // then stay untouched in FromPage too.
  if (auto* r = PropertyPageRecord<CAnalyticPointPageRecord>(pPage)) {
    r->m_dX = m_dX;
    r->m_dY = m_dY;
  }
}

void CAnalyticGeometryArgu_Point::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticPointPageRecord>(pPage)) {
    m_dX = r->m_dX;
    m_dY = r->m_dY;
  }
}

BOOL CAnalyticGeometryArgu_Point::GetXRangeForY(double* pLow, double* pHigh, double a, double b) const {
  return ArgumentsAtEnds(pLow, pHigh, a, b);
}

BOOL CAnalyticGeometryArgu_Point::GetYRangeForX(double* pLow, double* pHigh, double a, double b) const {
  return ValuesAtEnds(pLow, pHigh, a, b);
}

// The argument is ignored, so both ends of an ordered interval give the same coordinate, and the
// ranges of a point collapse to a single number.
int CAnalyticGeometryArgu_Point::XOfY(double* pFirst, double*, double) const { return OneValue(pFirst, m_dX); }
int CAnalyticGeometryArgu_Point::YOfX(double* pFirst, double*, double) const { return OneValue(pFirst, m_dY); }
// Two 8-byte doubles. Each fixed length in these kinds is the byte sum of its WriteFields.
DWORD CAnalyticGeometryArgu_Point::GetChunkLength() const { return 16; }

void CAnalyticGeometryArgu_Point::WriteFields(CFile* pFile) const { WriteF64s(pFile, {m_dX, m_dY}); }

void CAnalyticGeometryArgu_Point::ReadFields(CFile* pFile) {
  m_dX = CChunkReader::ReadF64(pFile);
  m_dY = CChunkReader::ReadF64(pFile);
}

// ---- Line ----

CAnalyticGeometryArgu_Line::CAnalyticGeometryArgu_Line() { SetDefaults(); }

// The default line is x + y = 0 in general form, with both limits switched off; the stored -5 to 5
// takes effect once a limit is switched on.
void CAnalyticGeometryArgu_Line::SetDefaults() {
  m_nForm = 0;
  m_dP1 = 1;
  m_dP2 = 1;
  m_dP3 = 0;
  m_dP4 = 0;
  m_bLimitX = 0;
  m_bLimitY = 0;
  m_dXLow = -5;
  m_dXHigh = 5;
  m_dYLow = -5;
  m_dYHigh = 5;
}

void CAnalyticGeometryArgu_Line::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_Line*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_Line::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_LINE; }

void CAnalyticGeometryArgu_Line::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticLinePageRecord>(pPage)) {
    r->m_nForm = m_nForm;
    r->m_dP1 = m_dP1;
    r->m_dP2 = m_dP2;
    r->m_dP3 = m_dP3;
    r->m_dP4 = m_dP4;
    r->m_bLimitX = m_bLimitX != 0;
    r->m_bLimitY = m_bLimitY != 0;
    r->m_dXFrom = m_dXLow;
    r->m_dXTo = m_dXHigh;
    r->m_dYFrom = m_dYLow;
    r->m_dYTo = m_dYHigh;
  }
}

void CAnalyticGeometryArgu_Line::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticLinePageRecord>(pPage)) {
    // A negative form number, as when nothing is selected, keeps the present form; the parameters
    // are taken over all the same.
    if (r->m_nForm >= 0) m_nForm = (BYTE)r->m_nForm;
    m_dP1 = r->m_dP1;
    m_dP2 = r->m_dP2;
    m_dP3 = r->m_dP3;
    m_dP4 = r->m_dP4;
    m_bLimitX = Flag(r->m_bLimitX);
    m_bLimitY = Flag(r->m_bLimitY);
    m_dXLow = r->m_dXFrom;
    m_dXHigh = r->m_dXTo;
    m_dYLow = r->m_dYFrom;
    m_dYHigh = r->m_dYTo;
  }
}

// Brings each way of entering a line to A x + B y + C = 0, so that the queries below need a single
// set of formulas. A and B both 0 describe no line, for instance two identical points in form 3;
// each caller tests for that before dividing.
void CAnalyticGeometryArgu_Line::GetGeneralForm(double* pA, double* pB, double* pC) const {
  switch (m_nForm) {
    // Slope and intercept: y = p1 x + p2.
    case 1: *pA = m_dP1, *pB = -1, *pC = m_dP2; break;
    // Slope p1 through the point (p2, p3).
    case 2: *pA = m_dP1, *pB = -1, *pC = m_dP3 - m_dP2 * m_dP1; break;
    // Two points (p1, p2) and (p3, p4). For (0, 1) and (2, 5): A = 4, B = -2, C = 2, which is y =
    // 2x + 1.
    case 3:
      *pA = m_dP4 - m_dP2;
      *pB = m_dP1 - m_dP3;
      *pC = (m_dP3 - m_dP1) * m_dP2 - m_dP1 * (m_dP4 - m_dP2);
      break;
    // Intercepts p1 on the x axis and p2 on the y axis; multiplying out x/p1 + y/p2 = 1 avoids a
    // division by an intercept of 0.
    case 4: *pA = m_dP2, *pB = m_dP1, *pC = -(m_dP2 * m_dP1); break;
    // Form 0, and any unknown form number read from a file, takes p1 to p3 directly as A, B and C.
    default: *pA = m_dP1, *pB = m_dP2, *pC = m_dP3; break;
  }
}

int CAnalyticGeometryArgu_Line::YOfX(double* pFirst, double* pSecond, double x) const {
  double A, B, C;
  GetGeneralForm(&A, &B, &C);
  if (A == 0 && B == 0) return 0;
  // A vertical line has no single y. At its own x it reports a count of 2 with both values 0,
  // elsewhere none; the comparison is exact, with no tolerance.
  if (B == 0) {
    if (x != -C / A) return 0;
    *pFirst = *pSecond = 0;
    return 2;
  }
  // For a sloping line the infinite end is carried over with the sign of the slope -A/B, keeping
  // the magnitude at exactly the marker instead of scaling it.
  if (IsUnbounded(x)) return OneValue(pFirst, A / B > 0 ? -x : x);
  return OneValue(pFirst, (-A * x - C) / B);
}

int CAnalyticGeometryArgu_Line::XOfY(double* pFirst, double* pSecond, double y) const {
  double A, B, C;
  GetGeneralForm(&A, &B, &C);
  if (A == 0 && B == 0) return 0;
  if (A == 0) {
    if (y != -C / B) return 0;
    *pFirst = *pSecond = 0;
    return 2;
  }
  if (IsUnbounded(y)) return OneValue(pFirst, B / A > 0 ? -y : y);
  return OneValue(pFirst, (-B * y - C) / A);
}

// The x limits narrow the incoming interval before evaluation and the y limits cut the result
// afterwards, so a segment limited in both directions yields just the part inside both.
BOOL CAnalyticGeometryArgu_Line::GetYRangeForX(double* pLow, double* pHigh, double a, double b) const {
  double A, B, C;
  GetGeneralForm(&A, &B, &C);
  if ((A == 0 && B == 0) || !(a <= b)) return FALSE;
  // a and b are by-value parameters, so clipping them in place does not reach the caller.
  if (m_bLimitX != 0 && !ClipInterval(&a, &b, m_dXLow, m_dXHigh)) return FALSE;
  if (A == 0) {
    const double y0 = -C / B;
    // A horizontal line has one value, so the y limits either accept it or remove the line
    // altogether.
    if (m_bLimitY != 0 && !(y0 >= m_dYLow && y0 <= m_dYHigh)) return FALSE;
    return SetInterval(pLow, pHigh, y0, y0);
  }
  if (B == 0) {
    const double x0 = -C / A;
    // A vertical line is met only if its x lies in the clipped interval; its y then runs over the
    // y limits, or the whole axis without them.
    if (!(x0 >= a && x0 <= b)) return FALSE;
    if (m_bLimitY != 0) return SetInterval(pLow, pHigh, m_dYLow, m_dYHigh);
    return SetInterval(pLow, pHigh, -kUnbounded, kUnbounded);
  }
  // A sloping line is monotone, so its two end values bound it; which one is smaller depends on
  // the slope.
  const double y1 = (-A * a - C) / B, y2 = (-A * b - C) / B;
  *pLow = std::min(y1, y2);
  *pHigh = std::max(y1, y2);
  if (m_bLimitY != 0) return ClipInterval(pLow, pHigh, m_dYLow, m_dYHigh);
  return *pLow <= *pHigh;
}

// Mirrors GetYRangeForX with x and y exchanged: here the horizontal line gives the full width and
// the vertical one a single number.
BOOL CAnalyticGeometryArgu_Line::GetXRangeForY(double* pLow, double* pHigh, double a, double b) const {
  double A, B, C;
  GetGeneralForm(&A, &B, &C);
  if ((A == 0 && B == 0) || !(a <= b)) return FALSE;
  if (m_bLimitY != 0 && !ClipInterval(&a, &b, m_dYLow, m_dYHigh)) return FALSE;
  if (A == 0) {
    const double y0 = -C / B;
    if (!(y0 >= a && y0 <= b)) return FALSE;
    if (m_bLimitX != 0) return SetInterval(pLow, pHigh, m_dXLow, m_dXHigh);
    return SetInterval(pLow, pHigh, -kUnbounded, kUnbounded);
  }
  if (B == 0) {
    const double x0 = -C / A;
    if (m_bLimitX != 0 && !(x0 >= m_dXLow && x0 <= m_dXHigh)) return FALSE;
    return SetInterval(pLow, pHigh, x0, x0);
  }
  const double x1 = (-B * a - C) / A, x2 = (-B * b - C) / A;
  *pLow = std::min(x1, x2);
  *pHigh = std::max(x1, x2);
  if (m_bLimitX != 0) return ClipInterval(pLow, pHigh, m_dXLow, m_dXHigh);
  return *pLow <= *pHigh;
}

// 1 form byte + 4 doubles + 2 flag bytes + 4 doubles = 1 + 32 + 2 + 32.
DWORD CAnalyticGeometryArgu_Line::GetChunkLength() const { return 67; }

void CAnalyticGeometryArgu_Line::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nForm);
  WriteF64s(pFile, {m_dP1, m_dP2, m_dP3, m_dP4});
  CChunkWriter::WriteU8(pFile, m_bLimitX);
  CChunkWriter::WriteU8(pFile, m_bLimitY);
  WriteF64s(pFile, {m_dXLow, m_dXHigh, m_dYLow, m_dYHigh});
}

void CAnalyticGeometryArgu_Line::ReadFields(CFile* pFile) {
  m_nForm = CChunkReader::ReadU8(pFile);
  for (double* p : {&m_dP1, &m_dP2, &m_dP3, &m_dP4}) *p = CChunkReader::ReadF64(pFile);
  m_bLimitX = CChunkReader::ReadU8(pFile);
  m_bLimitY = CChunkReader::ReadU8(pFile);
  for (double* p : {&m_dXLow, &m_dXHigh, &m_dYLow, &m_dYHigh}) *p = CChunkReader::ReadF64(pFile);
}

// ---- Parabola ----

CAnalyticGeometryArgu_Parabola::CAnalyticGeometryArgu_Parabola() { SetDefaults(); }

// The default is v = u² for u from -5 to 5.
void CAnalyticGeometryArgu_Parabola::SetDefaults() {
  m_nKind = 0;
  m_dP1 = 1;
  m_dP2 = 0;
  m_dP3 = 0;
  m_dLow = -5;
  m_dHigh = 5;
}

void CAnalyticGeometryArgu_Parabola::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_Parabola*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_Parabola::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_PARABOLA; }

void CAnalyticGeometryArgu_Parabola::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticParabolaPageRecord>(pPage)) {
    r->m_nForm = m_nKind;
    r->m_dP1 = m_dP1;
    r->m_dP2 = m_dP2;
    r->m_dP3 = m_dP3;
    r->m_dFrom = m_dLow;
    r->m_dTo = m_dHigh;
  }
}

void CAnalyticGeometryArgu_Parabola::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticParabolaPageRecord>(pPage)) {
    if (r->m_nForm >= 0) m_nKind = (BYTE)r->m_nForm;
    m_dP1 = r->m_dP1;
    m_dP2 = r->m_dP2;
    m_dP3 = r->m_dP3;
    m_dLow = r->m_dFrom;
    m_dHigh = r->m_dTo;
  }
}

// Kinds 1 and 3 are the sideways forms of 0 and 2. The formulas of this class work in the curve's
// own argument u and value v for all four kinds and do not exchange the axes themselves.
BOOL CAnalyticGeometryArgu_Parabola::IsXFunctionOfY() const { return m_nKind == 1 || m_nKind == 3; }

// 1 when the curve opens towards larger v, -1 towards smaller v, 0 when it has degenerated. Kinds
// 2 and 3 take the sign from p3, the others from the square's coefficient p1.
int CAnalyticGeometryArgu_Parabola::OpeningSign() const {
  if (m_nKind >= 2) return (int)Sign(m_dP3);
  return m_dP1 != 0 ? (int)Sign(m_dP1) : 0;
}

// Kinds 0 and 1 are v = p1 u² + p2 u + p3; kinds 2 and 3 are (u - p1)² = 2 p3 (v - p2) with vertex
// (p1, p2). With p1 = 1, p2 = 0, p3 = 2, the argument 5 gives 16 / 4 = 4.
int CAnalyticGeometryArgu_Parabola::YOfX(double* pFirst, double*, double u) const {
  if (m_nKind >= 2) {
    // p = 0 leaves (u - h)² = 0, the line u = h, which has no single value at an argument.
    if (m_dP3 == 0) return 0;
    if (IsUnbounded(u)) return OneValue(pFirst, kUnbounded * Sign(m_dP3));
    return OneValue(pFirst, (u - m_dP1) * (u - m_dP1) / (2 * m_dP3) + m_dP2);
  }
  // The infinite argument is answered from the signs alone: the square decides if present, and
  // then both ends of the u axis lead to the same infinity.
  if (IsUnbounded(u)) {
    // Without the square the parabola is its line v = p2 u + p3.
    if (m_dP1 != 0) return OneValue(pFirst, kUnbounded * Sign(m_dP1));
    // Left with a line, the result follows the sign of the slope and of u, or is the constant p3
    // when the slope is 0 as well.
    return OneValue(pFirst, m_dP2 != 0 ? kUnbounded * Sign(u) * Sign(m_dP2) : m_dP3);
  }
  return OneValue(pFirst, m_dP1 * u * u + m_dP2 * u + m_dP3);
}

int CAnalyticGeometryArgu_Parabola::XOfY(double* pFirst, double* pSecond, double v) const {
  const int nOpening = OpeningSign();
  if (IsUnbounded(v)) {
    // A constant never reaches an infinite value, while a sloping line reaches it at one end of
    // its axis.
    if (m_nKind < 2 && m_dP1 == 0) {
      if (m_dP2 == 0) return 0;
      return OneValue(pFirst, kUnbounded * Sign(v) * Sign(m_dP2));
    }
    // A real parabola reaches infinity on the side it opens to, with both arms; on the other side
    // there is no argument.
    if (nOpening == Sign(v)) return TwoValues(pFirst, pSecond, -kUnbounded, kUnbounded);
    return 0;
  }
  if (m_nKind >= 2) {
    // Solves (u - p1)² = D. For p1 = 1, p2 = 0, p3 = 2 and v = 4, D is 16 and the arguments are -3
    // and 5; D = 0 is the vertex, reported once.
    const double D = (v - m_dP2) * m_dP3 * 2;
    if (D < 0) return 0;
    if (D == 0) return OneValue(pFirst, m_dP1);
    const double r = std::sqrt(D);
    return TwoValues(pFirst, pSecond, m_dP1 - r, m_dP1 + r);
  }
  if (m_dP1 == 0) {
    if (m_dP2 == 0) return 0;
    return OneValue(pFirst, (v - m_dP3) / m_dP2);
  }
  // The discriminant of p1 u² + p2 u + (p3 - v) = 0. For v = u² at v = 4 it is 16, giving -2 and
  // 2.
  const double D = (v - m_dP3) * m_dP1 * 4 + m_dP2 * m_dP2;
  if (D < 0) return 0;
  double r = std::sqrt(D);
  if (m_dP1 > 0) r = -r;
  if (D == 0) return OneValue(pFirst, (r - m_dP2) / (2 * m_dP1));
  return TwoValues(pFirst, pSecond, (r - m_dP2) / (2 * m_dP1), (-r - m_dP2) / (2 * m_dP1));
}

BOOL CAnalyticGeometryArgu_Parabola::GetXRangeForY(double* pLow, double* pHigh, double a, double b) const {
  if (!(a <= b)) return FALSE;
  // Needs its own branch because XOfY has no answer for a constant, and the endpoint rule would
  // report the line as missing.
  if (m_nKind < 2 && m_dP1 == 0 && m_dP2 == 0) {
    // The horizontal line v = p3: every argument of the interval, or none.
    if (!(m_dP3 >= a && m_dP3 <= b)) return FALSE;
    return SetInterval(pLow, pHigh, m_dLow, m_dHigh);
  }
  // The vertex needs no extra step here: the arguments spread out as v moves away from it, so the
  // farther end of [a, b] supplies the extremes.
  if (!ArgumentsAtEnds(pLow, pHigh, a, b)) return FALSE;
  return ClipInterval(pLow, pHigh, m_dLow, m_dHigh);
}

BOOL CAnalyticGeometryArgu_Parabola::GetYRangeForX(double* pLow, double* pHigh, double a, double b) const {
  // The curve's limits are applied to u first, so the vertex test below looks at the drawn part
  // alone.
  if (!(a <= b) || !ClipInterval(&a, &b, m_dLow, m_dHigh)) return FALSE;
  if (!ValuesAtEnds(pLow, pHigh, a, b)) return FALSE;
  double u = 0, v = 0;
  // Finds the vertex: given directly in kinds 2 and 3, derived from the coefficients in the
  // others. Without a square the curve is a line, and its end values are already the extremes.
  if (m_nKind >= 2) {
    u = m_dP1;
    v = m_dP2;
  } else if (m_dP1 != 0) {
    u = -m_dP2 / (2 * m_dP1);
    v = (4 * m_dP1 * m_dP3 - m_dP2 * m_dP2) / (4 * m_dP1);
  } else {
    return TRUE;
  }
  // A vertex inside the interval is the lowest or highest value, which the ends miss. For v = u²
  // over [-1, 3] the ends give [1, 9] and the vertex lowers this to [0, 9].
  if (u >= a && u <= b) {
    if (OpeningSign() > 0) {
      *pLow = v;
    } else {
      *pHigh = v;
    }
  }
  return *pLow <= *pHigh;
}

DWORD CAnalyticGeometryArgu_Parabola::GetChunkLength() const { return 41; }

void CAnalyticGeometryArgu_Parabola::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nKind);
  WriteF64s(pFile, {m_dP1, m_dP2, m_dP3, m_dLow, m_dHigh});
}

void CAnalyticGeometryArgu_Parabola::ReadFields(CFile* pFile) {
  m_nKind = CChunkReader::ReadU8(pFile);
  for (double* p : {&m_dP1, &m_dP2, &m_dP3, &m_dLow, &m_dHigh}) *p = CChunkReader::ReadF64(pFile);
}

// ---- Ellipse ----

namespace {

// The values at an argument of the ellipse (u - cu)²/a² + (v - cv)²/b² = 1.
int EllipseValues(double* pFirst, double* pSecond, double u, double cu, double cv, double a, double b) {
  // Works with magnitudes, so half axes entered as negative numbers give the same ellipse.
  const double d = std::fabs(u - cu), r = std::fabs(a);
  if (!(d <= r)) return 0;
  // The extreme point is reported once. This return also keeps a half axis of 0 away from the
  // division below, since d can then be nothing but 0.
  if (d == r) return OneValue(pFirst, cv);
  // The maximum with 0 guards the square root against a tiny negative rounding result close to the
  // rim.
  const double s = std::sqrt(std::max(0.0, (1 - (u - cu) * (u - cu) / (a * a)) * b * b));
  return TwoValues(pFirst, pSecond, cv - s, cv + s);
}

}  // namespace

CAnalyticGeometryArgu_Ellipse::CAnalyticGeometryArgu_Ellipse() { SetDefaults(); }

void CAnalyticGeometryArgu_Ellipse::SetDefaults() {
  m_dCentreX = 0;
  m_dCentreY = 0;
  m_dA = 4;
  m_dB = 2;
}

void CAnalyticGeometryArgu_Ellipse::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_Ellipse*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_Ellipse::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_ELLIPSE; }

void CAnalyticGeometryArgu_Ellipse::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticEllipsePageRecord>(pPage)) {
    r->m_dH = m_dCentreX;
    r->m_dK = m_dCentreY;
    r->m_dA = m_dA;
    r->m_dB = m_dB;
  }
}

void CAnalyticGeometryArgu_Ellipse::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticEllipsePageRecord>(pPage)) {
    m_dCentreX = r->m_dH;
    m_dCentreY = r->m_dK;
    m_dA = r->m_dA;
    m_dB = r->m_dB;
  }
}

// XOfY uses the same helper with centres and half axes exchanged, since the equation is symmetric
// in the two coordinates.
int CAnalyticGeometryArgu_Ellipse::YOfX(double* pFirst, double* pSecond, double x) const {
  return EllipseValues(pFirst, pSecond, x, m_dCentreX, m_dCentreY, m_dA, m_dB);
}

int CAnalyticGeometryArgu_Ellipse::XOfY(double* pFirst, double* pSecond, double y) const {
  return EllipseValues(pFirst, pSecond, y, m_dCentreY, m_dCentreX, m_dB, m_dA);
}

BOOL CAnalyticGeometryArgu_Ellipse::GetYRangeForX(double* pLow, double* pHigh, double a, double b) const {
  // Clipping to the ellipse's extent is required, not a shortcut: over [-10, 10] both ends would
  // lie outside the default ellipse and the endpoint rule would find no curve.
  if (!(a <= b) || !ClipInterval(&a, &b, m_dCentreX - std::fabs(m_dA), m_dCentreX + std::fabs(m_dA))) return FALSE;
  if (!ValuesAtEnds(pLow, pHigh, a, b)) return FALSE;
  // With the centre inside, the full half axis is reached between the ends. For a = 4, b = 2 over
  // [-1, 1] the ends give about ±1.94, the true range is ±2.
  if (m_dCentreX >= a && m_dCentreX <= b) {
    return SetInterval(pLow, pHigh, m_dCentreY - std::fabs(m_dB), m_dCentreY + std::fabs(m_dB));
  }
  return TRUE;
}

BOOL CAnalyticGeometryArgu_Ellipse::GetXRangeForY(double* pLow, double* pHigh, double a, double b) const {
  if (!(a <= b) || !ClipInterval(&a, &b, m_dCentreY - std::fabs(m_dB), m_dCentreY + std::fabs(m_dB))) return FALSE;
  if (!ArgumentsAtEnds(pLow, pHigh, a, b)) return FALSE;
  if (m_dCentreY >= a && m_dCentreY <= b) {
    return SetInterval(pLow, pHigh, m_dCentreX - std::fabs(m_dA), m_dCentreX + std::fabs(m_dA));
  }
  return TRUE;
}

DWORD CAnalyticGeometryArgu_Ellipse::GetChunkLength() const { return 32; }

void CAnalyticGeometryArgu_Ellipse::WriteFields(CFile* pFile) const {
  WriteF64s(pFile, {m_dCentreX, m_dCentreY, m_dA, m_dB});
}

void CAnalyticGeometryArgu_Ellipse::ReadFields(CFile* pFile) {
  for (double* p : {&m_dCentreX, &m_dCentreY, &m_dA, &m_dB}) *p = CChunkReader::ReadF64(pFile);
}

// ---- Hyperbola ----

CAnalyticGeometryArgu_Hyperbola::CAnalyticGeometryArgu_Hyperbola() { SetDefaults(); }

// The default is u² - v² = 1, limited to u from -5 to 5.
void CAnalyticGeometryArgu_Hyperbola::SetDefaults() {
  m_nKind = 0;
  m_dCentreU = 0;
  m_dCentreV = 0;
  m_dA = 1;
  m_dB = 1;
  m_dLow = -5;
  m_dHigh = 5;
}

void CAnalyticGeometryArgu_Hyperbola::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_Hyperbola*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_Hyperbola::GetOutOfAreaMessageId() const { return IDS_ANALYTIC_OUT_HYPERBOLA; }

void CAnalyticGeometryArgu_Hyperbola::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticHyperbolaPageRecord>(pPage)) {
    r->m_nForm = m_nKind;
    r->m_dH = m_dCentreU;
    r->m_dK = m_dCentreV;
    r->m_dA = m_dA;
    r->m_dB = m_dB;
    r->m_dFrom = m_dLow;
    r->m_dTo = m_dHigh;
  }
}

void CAnalyticGeometryArgu_Hyperbola::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticHyperbolaPageRecord>(pPage)) {
    if (r->m_nForm >= 0) m_nKind = (BYTE)r->m_nForm;
    m_dCentreU = r->m_dH;
    m_dCentreV = r->m_dK;
    m_dA = r->m_dA;
    m_dB = r->m_dB;
    m_dLow = r->m_dFrom;
    m_dHigh = r->m_dTo;
  }
}

// As with the parabola, u and v are the curve's own axes, and kind 1 is the one in which u runs
// along y.
BOOL CAnalyticGeometryArgu_Hyperbola::IsXFunctionOfY() const { return m_nKind == 1; }

int CAnalyticGeometryArgu_Hyperbola::YOfX(double* pFirst, double* pSecond, double u) const {
  // a or b 0 describes no curve.
  if (m_dA == 0 || m_dB == 0) return 0;
  if (IsUnbounded(u)) return TwoValues(pFirst, pSecond, -kUnbounded, kUnbounded);
  const double d = std::fabs(u - m_dCentreU), r = std::fabs(m_dA);
  // Between the two branches there is no curve; exactly at a vertex there is one value. With a = b
  // = 1, u = 0.5 gives none, 1 gives one and 2 gives about ±1.73.
  if (d < r) return 0;
  if (d == r) return OneValue(pFirst, m_dCentreV);
  const double s = std::sqrt(std::max(0.0, ((u - m_dCentreU) * (u - m_dCentreU) / (m_dA * m_dA) - 1) * m_dB * m_dB));
  return TwoValues(pFirst, pSecond, m_dCentreV - s, m_dCentreV + s);
}

int CAnalyticGeometryArgu_Hyperbola::XOfY(double* pFirst, double* pSecond, double v) const {
  if (m_dA == 0 || m_dB == 0) return 0;
  if (IsUnbounded(v)) return TwoValues(pFirst, pSecond, -kUnbounded, kUnbounded);
  // The root is at least 1, so each v has two arguments, one on each branch.
  const double s = std::fabs(m_dA) * std::sqrt(1 + (v - m_dCentreV) * (v - m_dCentreV) / (m_dB * m_dB));
  return TwoValues(pFirst, pSecond, m_dCentreU - s, m_dCentreU + s);
}

// The result is one interval from the left branch to the right one, including the empty gap
// between them, before the limits cut it.
BOOL CAnalyticGeometryArgu_Hyperbola::GetXRangeForY(double* pLow, double* pHigh, double a, double b) const {
  if (!ArgumentsAtEnds(pLow, pHigh, a, b)) return FALSE;
  return ClipInterval(pLow, pHigh, m_dLow, m_dHigh);
}

BOOL CAnalyticGeometryArgu_Hyperbola::GetYRangeForX(double* pLow, double* pHigh, double a, double b) const {
  if (!(a <= b) || !ClipInterval(&a, &b, m_dLow, m_dHigh)) return FALSE;
  // The end values suffice because the branches widen away from the gap. Over [0, 3] with a = b =
  // 1, 0 has no value and 3 gives about ±2.83, which is the range.
  return ValuesAtEnds(pLow, pHigh, a, b);
}

DWORD CAnalyticGeometryArgu_Hyperbola::GetChunkLength() const { return 49; }

void CAnalyticGeometryArgu_Hyperbola::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nKind);
  WriteF64s(pFile, {m_dCentreU, m_dCentreV, m_dA, m_dB, m_dLow, m_dHigh});
}

void CAnalyticGeometryArgu_Hyperbola::ReadFields(CFile* pFile) {
  m_nKind = CChunkReader::ReadU8(pFile);
  for (double* p : {&m_dCentreU, &m_dCentreV, &m_dA, &m_dB, &m_dLow, &m_dHigh}) *p = CChunkReader::ReadF64(pFile);
}

// ---- Exponential and logarithm ----

CAnalyticGeometryArgu_ExpLog::CAnalyticGeometryArgu_ExpLog() { SetDefaults(); }

// The default is y = e^x for x from -2 to 2.
void CAnalyticGeometryArgu_ExpLog::SetDefaults() {
  m_nKind = 0;
  m_dA = 1;
  m_dBase = 2.718281828459045;
  m_dB = 1;
  m_dC = 0;
  m_dD = 0;
  m_dXLow = -2;
  m_dXHigh = 2;
}

void CAnalyticGeometryArgu_ExpLog::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_ExpLog*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_ExpLog::GetOutOfAreaMessageId() const {
  // The exponential and logarithm messages have consecutive ids.
  return IDS_ANALYTIC_OUT_EXPONENTIAL + (m_nKind != 0 ? 1 : 0);
}

// The page writes y = A·a^(kx + b) + c: its k, b and c are the record's B, C and D.
void CAnalyticGeometryArgu_ExpLog::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticExpLogPageRecord>(pPage)) {
    r->m_nForm = m_nKind;
    r->m_dCoefficient = m_dA;
    r->m_dBase = m_dBase;
    r->m_dK = m_dB;
    r->m_dB = m_dC;
    r->m_dC = m_dD;
    r->m_dFrom = m_dXLow;
    r->m_dTo = m_dXHigh;
  }
}

void CAnalyticGeometryArgu_ExpLog::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticExpLogPageRecord>(pPage)) {
    if (r->m_nForm >= 0) m_nKind = (BYTE)r->m_nForm;
    m_dA = r->m_dCoefficient;
    m_dBase = r->m_dBase;
    m_dB = r->m_dK;
    m_dC = r->m_dB;
    m_dD = r->m_dC;
    m_dXLow = r->m_dFrom;
    m_dXHigh = r->m_dTo;
  }
}

// Both kinds divide by the logarithm of the base or raise the base to real powers; a base of 1
// would make that logarithm 0, and one of 0 or below has none.
bool CAnalyticGeometryArgu_ExpLog::HasBase() const { return m_dBase > 0 && m_dBase != 1 && std::isfinite(m_dBase); }

int CAnalyticGeometryArgu_ExpLog::YOfX(double* pFirst, double*, double x) const {
  if (!HasBase()) return 0;
  // A zero coefficient leaves the constant D, whatever the argument.
  if (m_dA == 0) return OneValue(pFirst, m_dD);
  const double w = m_dB * x + m_dC;
  double y;
  if (m_nKind == 0) {
    y = m_dA * std::pow(m_dBase, w) + m_dD;
  } else {
    // Outside the logarithm's domain there is no value; the negated test also refuses a NaN.
    if (!(w >= 0)) return 0;
    // At the edge of the domain the logarithm runs off to the end its sign points to.
    if (w == 0) return OneValue(pFirst, m_dA / std::log(m_dBase) > 0 ? -kUnbounded : kUnbounded);
    y = m_dA * std::log(w) / std::log(m_dBase) + m_dD;
  }
  // An overflowing power passes as an infinity, which counts as unbounded; NaN results are
  // dropped.
  if (std::isnan(y)) return 0;
  return OneValue(pFirst, y);
}

int CAnalyticGeometryArgu_ExpLog::XOfY(double* pFirst, double*, double y) const {
  if (!HasBase() || m_dA == 0 || m_dB == 0) return 0;
  double x;
  if (m_nKind == 0) {
    // Undoes coefficient and offset, leaving the bare power, which cannot be negative. With A = 1,
    // base 2, B = 1, C = D = 0, y = 8 leads to log 8 / log 2 = 3.
    const double t = (y - m_dD) / m_dA;
    if (!(t >= 0)) return 0;
    // The function tends to D at the end where B x + C runs towards the side that makes the
    // power vanish.
    if (t == 0) return OneValue(pFirst, std::log(m_dBase) * m_dB > 0 ? -kUnbounded : kUnbounded);
    x = (std::log(t) / std::log(m_dBase) - m_dC) / m_dB;
  } else {
    x = (std::pow(m_dBase, (y - m_dD) / m_dA) - m_dC) / m_dB;
  }
  if (std::isnan(x)) return 0;
  return OneValue(pFirst, x);
}

BOOL CAnalyticGeometryArgu_ExpLog::GetXRangeForY(double* pLow, double* pHigh, double a, double b) const {
  if (m_nKind == 0) {
    // The exponential stays on one side of D, so an end beyond D would have no argument and drop
    // out of the endpoint rule. Moved to D it yields an infinite argument, which the limits then
    // cut: for y = 2^x limited to -2 to 2, the values [-1, 2] become [0, 2] and give x from -2 to
    // 1.
    if (m_dA > 0) a = std::max(a, m_dD);
    if (m_dA < 0) b = std::min(b, m_dD);
  }
  if (!ArgumentsAtEnds(pLow, pHigh, a, b)) return FALSE;
  return ClipInterval(pLow, pHigh, m_dXLow, m_dXHigh);
}

BOOL CAnalyticGeometryArgu_ExpLog::GetYRangeForX(double* pLow, double* pHigh, double a, double b) const {
  if (!(a <= b) || !ClipInterval(&a, &b, m_dXLow, m_dXHigh)) return FALSE;
  // Without this step an end outside the domain would yield no value, and the infinite run at the
  // domain's edge would be lost from the range.
  if (m_nKind != 0) {
    // The logarithm's own domain, B x + C >= 0.
    if (m_dB > 0) {
      // With B = 2 and C = -4 the domain starts at x = 2.
      a = std::max(a, -m_dC / m_dB);
    } else if (m_dB < 0) {
      b = std::min(b, -m_dC / m_dB);
    } else if (!(m_dC > 0)) {
      // With B = 0 the logarithm's argument is the constant C, which must be positive.
      return FALSE;
    }
    if (!(a <= b)) return FALSE;
  }
  // Both functions are monotone, so no extreme can hide between the ends.
  return ValuesAtEnds(pLow, pHigh, a, b);
}

DWORD CAnalyticGeometryArgu_ExpLog::GetChunkLength() const { return 57; }

void CAnalyticGeometryArgu_ExpLog::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nKind);
  WriteF64s(pFile, {m_dA, m_dBase, m_dB, m_dC, m_dD, m_dXLow, m_dXHigh});
}

void CAnalyticGeometryArgu_ExpLog::ReadFields(CFile* pFile) {
  m_nKind = CChunkReader::ReadU8(pFile);
  for (double* p : {&m_dA, &m_dBase, &m_dB, &m_dC, &m_dD, &m_dXLow, &m_dXHigh}) *p = CChunkReader::ReadF64(pFile);
}

// ---- Sine and cosine ----

CAnalyticGeometryArgu_SinCos::CAnalyticGeometryArgu_SinCos() { SetDefaults(); }

// The default is y = sin(πx) for x from 0 to 2, one full period.
void CAnalyticGeometryArgu_SinCos::SetDefaults() {
  m_nKind = 0;
  m_dA = 1;
  m_dW = 1;
  m_dPhase = 0;
  m_dK = 0;
  m_bPi = 1;
  m_dXLow = 0;
  m_dXHigh = 2;
}

void CAnalyticGeometryArgu_SinCos::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_SinCos*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_SinCos::GetOutOfAreaMessageId() const {
  return IDS_ANALYTIC_OUT_SINE + (m_nKind != 0 ? 1 : 0);
}

void CAnalyticGeometryArgu_SinCos::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticSinCosPageRecord>(pPage)) {
    r->m_nForm = m_nKind;
    r->m_dA = m_dA;
    r->m_dF = m_dW;
    r->m_dP = m_dPhase;
    r->m_dD = m_dK;
    r->m_bPiUnits = m_bPi != 0;
    r->m_dFrom = m_dXLow;
    r->m_dTo = m_dXHigh;
  }
}

void CAnalyticGeometryArgu_SinCos::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticSinCosPageRecord>(pPage)) {
    if (r->m_nForm >= 0) m_nKind = (BYTE)r->m_nForm;
    m_dA = r->m_dA;
    m_dW = r->m_dF;
    m_dPhase = r->m_dP;
    m_dK = r->m_dD;
    m_bPi = Flag(r->m_bPiUnits);
    m_dXLow = r->m_dFrom;
    m_dXHigh = r->m_dTo;
  }
}

int CAnalyticGeometryArgu_SinCos::YOfX(double* pFirst, double*, double x) const {
  // With m_bPi set, x and the phase are counted in multiples of π: x = 0.5 with W = 1 and no phase
  // is the angle π/2.
  const double t = (m_bPi != 0 ? kPi : 1.0) * (m_dW * x + m_dPhase);
  if (!std::isfinite(t)) return 0;
  const double y = m_dA * (m_nKind == 0 ? std::sin(t) : std::cos(t)) + m_dK;
  if (std::isnan(y)) return 0;
  return OneValue(pFirst, y);
}

// Ignores the requested values and returns the curve's own x limits. These are stored in multiples
// of π either way, so without m_bPi they are converted: 0 to 2 becomes 0 to about 6.28.
BOOL CAnalyticGeometryArgu_SinCos::GetXRangeForY(double* pLow, double* pHigh, double, double) const {
  if (m_bPi != 0) return SetInterval(pLow, pHigh, m_dXLow, m_dXHigh);
  return SetInterval(pLow, pHigh, m_dXLow * kPi, m_dXHigh * kPi);
}

// Returns the full swing around K whatever part of the curve is asked for; a short interval may
// use less of it.
BOOL CAnalyticGeometryArgu_SinCos::GetYRangeForX(double* pLow, double* pHigh, double, double) const {
  return SetInterval(pLow, pHigh, m_dK - std::fabs(m_dA), m_dK + std::fabs(m_dA));
}

DWORD CAnalyticGeometryArgu_SinCos::GetChunkLength() const { return 50; }

void CAnalyticGeometryArgu_SinCos::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nKind);
  WriteF64s(pFile, {m_dA, m_dW, m_dPhase, m_dK});
  CChunkWriter::WriteU8(pFile, m_bPi);
  WriteF64s(pFile, {m_dXLow, m_dXHigh});
}

void CAnalyticGeometryArgu_SinCos::ReadFields(CFile* pFile) {
  m_nKind = CChunkReader::ReadU8(pFile);
  for (double* p : {&m_dA, &m_dW, &m_dPhase, &m_dK}) *p = CChunkReader::ReadF64(pFile);
  m_bPi = CChunkReader::ReadU8(pFile);
  m_dXLow = CChunkReader::ReadF64(pFile);
  m_dXHigh = CChunkReader::ReadF64(pFile);
}

// ---- Arcsine and arccosine ----

CAnalyticGeometryArgu_ArcsinArccos::CAnalyticGeometryArgu_ArcsinArccos() { SetDefaults(); }

void CAnalyticGeometryArgu_ArcsinArccos::SetDefaults() {
  m_nKind = 0;
  m_bPi = 1;
  m_dXLow = -1;
  m_dXHigh = 1;
}

void CAnalyticGeometryArgu_ArcsinArccos::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_ArcsinArccos*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_ArcsinArccos::GetOutOfAreaMessageId() const {
  return IDS_ANALYTIC_OUT_ARCSINE + (m_nKind != 0 ? 1 : 0);
}

void CAnalyticGeometryArgu_ArcsinArccos::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticArcsinArccosPageRecord>(pPage)) {
    r->m_nForm = m_nKind;
    r->m_bPiUnits = m_bPi != 0;
    r->m_dFrom = m_dXLow;
    r->m_dTo = m_dXHigh;
  }
}

void CAnalyticGeometryArgu_ArcsinArccos::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticArcsinArccosPageRecord>(pPage)) {
    if (r->m_nForm >= 0) m_nKind = (BYTE)r->m_nForm;
    m_bPi = Flag(r->m_bPiUnits);
    m_dXLow = r->m_dFrom;
    m_dXHigh = r->m_dTo;
  }
}

// The user's limits cut to [-1, 1], where the two functions exist; FALSE when nothing remains,
// such as limits 2 to 3.
BOOL CAnalyticGeometryArgu_ArcsinArccos::Domain(double* pLow, double* pHigh) const {
  return SetInterval(pLow, pHigh, std::max(m_dXLow, -1.0), std::min(m_dXHigh, 1.0));
}

int CAnalyticGeometryArgu_ArcsinArccos::YOfX(double* pFirst, double*, double x) const {
  double lo, hi;
  if (!Domain(&lo, &hi) || !(x >= lo && x <= hi)) return 0;
  const double y = m_nKind == 0 ? std::asin(x) : std::acos(x);
  // With m_bPi set the angle is given in multiples of π, so asin(1) is 0.5. Here the flag scales
  // the result, while in the sine kinds it scales the argument.
  return OneValue(pFirst, m_bPi != 0 ? y / kPi : y);
}

BOOL CAnalyticGeometryArgu_ArcsinArccos::GetXRangeForY(double* pLow, double* pHigh, double, double) const {
  return Domain(pLow, pHigh);
}

BOOL CAnalyticGeometryArgu_ArcsinArccos::GetYRangeForX(double* pLow, double* pHigh, double, double) const {
  double lo, hi;
  if (!Domain(&lo, &hi)) return FALSE;
  // Arcsine rises and arccosine falls throughout, so the domain's ends give the extremes, in an
  // order that depends on the kind. The requested interval plays no part.
  const double ylo = FirstYOfX(lo), yhi = FirstYOfX(hi);
  return SetInterval(pLow, pHigh, std::min(ylo, yhi), std::max(ylo, yhi));
}

DWORD CAnalyticGeometryArgu_ArcsinArccos::GetChunkLength() const { return 18; }

void CAnalyticGeometryArgu_ArcsinArccos::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nKind);
  CChunkWriter::WriteU8(pFile, m_bPi);
  WriteF64s(pFile, {m_dXLow, m_dXHigh});
}

void CAnalyticGeometryArgu_ArcsinArccos::ReadFields(CFile* pFile) {
  m_nKind = CChunkReader::ReadU8(pFile);
  m_bPi = CChunkReader::ReadU8(pFile);
  m_dXLow = CChunkReader::ReadF64(pFile);
  m_dXHigh = CChunkReader::ReadF64(pFile);
}

// ---- Tangent family ----

CAnalyticGeometryArgu_TgCtgArctgArcctg::CAnalyticGeometryArgu_TgCtgArctgArcctg() { SetDefaults(); }

// The default is y = tan(πx) on the branch between the poles at -0.5 and 0.5. Two pairs of limits
// are kept, one for plain numbers and one for angles, and the kind decides which belongs to x and
// which to y.
void CAnalyticGeometryArgu_TgCtgArctgArcctg::SetDefaults() {
  m_nKind = 0;
  m_bPi = 1;
  m_dNumberLow = -5;
  m_dNumberHigh = 5;
  m_dAngleLow = -0.5;
  m_dAngleHigh = 0.5;
}

void CAnalyticGeometryArgu_TgCtgArctgArcctg::CopyFrom(const CAnalyticGeometryArgu* pOther) {
  if (const auto* p = dynamic_cast<const CAnalyticGeometryArgu_TgCtgArctgArcctg*>(pOther)) *this = *p;
}

UINT CAnalyticGeometryArgu_TgCtgArctgArcctg::GetOutOfAreaMessageId() const {
  // The four messages have consecutive ids; a larger kind number is held at the last one.
  return IDS_ANALYTIC_OUT_TANGENT + std::min<UINT>(m_nKind, 3);
}

// The page's range is that of the plain numbers, its period row that of the angles.
void CAnalyticGeometryArgu_TgCtgArctgArcctg::ToPage(void* pPage) const {
  if (auto* r = PropertyPageRecord<CAnalyticTgCtgPageRecord>(pPage)) {
    r->m_nForm = m_nKind;
    r->m_bPiUnits = m_bPi != 0;
    r->m_dFrom = m_dNumberLow;
    r->m_dTo = m_dNumberHigh;
    r->m_dPeriodFrom = m_dAngleLow;
    r->m_dPeriodTo = m_dAngleHigh;
  }
}

void CAnalyticGeometryArgu_TgCtgArctgArcctg::FromPage(void* pPage) {
  if (auto* r = PropertyPageRecord<CAnalyticTgCtgPageRecord>(pPage)) {
    if (r->m_nForm >= 0) m_nKind = (BYTE)r->m_nForm;
    m_bPi = Flag(r->m_bPiUnits);
    m_dNumberLow = r->m_dFrom;
    m_dNumberHigh = r->m_dTo;
    m_dAngleLow = r->m_dPeriodFrom;
    m_dAngleHigh = r->m_dPeriodTo;
  }
}

// Tells whether a pole lies between a and b, so that the two points must not be joined. Expects a
// to be no larger than b; the two inverse functions have no poles.
BOOL CAnalyticGeometryArgu_TgCtgArctgArcctg::IsDiscontinuous(double a, double b) const {
  if (m_nKind >= 2) return FALSE;
  if (m_bPi == 0) {
    a /= kPi;
    b /= kPi;
  }
  // Brought to multiples of π, the cotangent's poles are the whole numbers; the shift by 0.5 puts
  // the tangent's poles there as well. For the tangent 0.4 and 0.6 become 0.9 and 1.1, on either
  // side of 1.
  if (m_nKind == 0) {
    a += 0.5;
    b += 0.5;
  }
  // Truncation maps both -0.3 and 0.3 to 0, so the pole at 0 needs the separate sign test.
  return (a < 0 && b > 0) || std::trunc(a) != std::trunc(b);
}

// For tangent and cotangent x is an angle and y a number, for the inverses the other way round;
// both range queries return the stored limits without looking at the requested interval.
BOOL CAnalyticGeometryArgu_TgCtgArctgArcctg::GetXRangeForY(double* pLow, double* pHigh, double, double) const {
  if (m_nKind < 2) return SetInterval(pLow, pHigh, m_dAngleLow, m_dAngleHigh);
  return SetInterval(pLow, pHigh, m_dNumberLow, m_dNumberHigh);
}

BOOL CAnalyticGeometryArgu_TgCtgArctgArcctg::GetYRangeForX(double* pLow, double* pHigh, double, double) const {
  if (m_nKind < 2) return SetInterval(pLow, pHigh, m_dNumberLow, m_dNumberHigh);
  return SetInterval(pLow, pHigh, m_dAngleLow, m_dAngleHigh);
}

int CAnalyticGeometryArgu_TgCtgArctgArcctg::YOfX(double* pFirst, double*, double x) const {
  const double m = m_bPi != 0 ? kPi : 1.0;
  double y;
  if (m_nKind < 2) {
    // The angle limits are compared in the unit x is given in; the factor π is applied afterwards,
    // for the tangent itself.
    if (!(x >= m_dAngleLow && x <= m_dAngleHigh) || !std::isfinite(m * x)) return 0;
    const double t = std::tan(m * x);
    if (m_nKind == 0) {
      y = t;
    } else {
      // The cotangent is formed as a reciprocal, so a zero tangent marks its pole and has no
      // value.
      if (t == 0) return 0;
      y = 1 / t;
    }
  } else {
    if (!(x >= m_dNumberLow && x <= m_dNumberHigh)) return 0;
    // The arccotangent is taken as π/2 - atan(x), which falls from π to 0 without a jump at x = 0.
    y = m_nKind == 2 ? std::atan(x) : kPi / 2 - std::atan(x);
    if (m_bPi != 0) y /= kPi;
  }
  // Values beyond the number limits are still returned; these limits restrict x for the inverse
  // functions but not y for the tangent and cotangent.
  if (!std::isfinite(y)) return 0;
  return OneValue(pFirst, y);
}

// 2 single bytes + 4 doubles = 34; a field added to WriteFields has to be added here and, at the
// same place, in ReadFields.
DWORD CAnalyticGeometryArgu_TgCtgArctgArcctg::GetChunkLength() const { return 34; }

void CAnalyticGeometryArgu_TgCtgArctgArcctg::WriteFields(CFile* pFile) const {
  CChunkWriter::WriteU8(pFile, m_nKind);
  CChunkWriter::WriteU8(pFile, m_bPi);
  WriteF64s(pFile, {m_dNumberLow, m_dNumberHigh, m_dAngleLow, m_dAngleHigh});
}

void CAnalyticGeometryArgu_TgCtgArctgArcctg::ReadFields(CFile* pFile) {
  m_nKind = CChunkReader::ReadU8(pFile);
  m_bPi = CChunkReader::ReadU8(pFile);
  for (double* p : {&m_dNumberLow, &m_dNumberHigh, &m_dAngleLow, &m_dAngleHigh}) *p = CChunkReader::ReadF64(pFile);
}
