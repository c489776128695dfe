// The curve parameter records: values and arguments of every fixed kind at interval ends,
// unbounded ends and domain edges, the visibility ranges on a default coordinate system, the
// degenerate coefficients that must never give NaN, and chunk 2010 of each kind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/seedcorpus.h"

namespace analyticargu_test {

namespace {

// Checks curve parameter records in three ways: as functions of x or y, as curves cut to a
// coordinate system's visible area, and as saved byte chunks. The first two run tables of named
// cases, where a factory builds a default record, a setter changes a few fields, and the loop
// compares counts and numbers. Chunk tests go through Saved, which turns a record into bytes that
// can be altered, loaded again and compared. U stands for an infinite end both as an input and as
// an expected result, so limits such as a falling line's -U are compared like ordinary numbers.
constexpr double U = ANALYTIC_UNBOUNDED;
using Define = CDrawObject_Geometry_Analytic_Define;

// One row of the YOfX table. Where nCount is below 2, the unused numbers are plain zeros that the
// loop skips, so a 0 there says nothing about the curve.
struct ValueCase {
  const char* name;
  std::function<CAnalyticGeometryArgu*()> make;
  double x;
  int nCount;  // of YOfX
  double first, second;
};

// T has to be named by the caller. That fixes the parameter as a function taking T&, which lets a
// generic lambda with auto& convert to it and see the fields of the concrete kind.
template <class T>
std::function<CAnalyticGeometryArgu*()> Make(std::function<void(T&)> set) {
  // The setter is captured by value because the factory is stored in a table and runs long after
  // Make has returned.
  return [set] {
    // Every call allocates a fresh record with default fields, so changes made for one case can't
    // leak into the next. The caller owns the result and has to delete it.
    auto* p = new T;
    set(*p);
    return p;
  };
}

TEST(AnalyticArguTest, ValuesAtArgumentsOfEveryKind) {
  // Worked rows: the vertex parabola has vertex (1, 2) and p = 0.5, so at x = 3 it gives 2 + (3 -
  // 1)² / (2 · 0.5) = 6. In units of pi, the tangent at 0.25 is tan(pi/4) = 1, and the arcsine of
  // 1 is returned as 0.5. Degenerate coefficients such as a = 0, p = 0 or base 1 expect a count of
  // 0 rather than a number.
  const ValueCase kCases[] = {
      {"point", Make<CAnalyticGeometryArgu_Point>([](auto&) {}), 7, 1, 2, 0},
      {"line form 4 at 0", Make<CAnalyticGeometryArgu_Line>([](auto& r) { r.m_nForm = 4, r.m_dP1 = 2, r.m_dP2 = 3; }),
       0, 1, 3, 0},
      {"falling line at +unbounded", Make<CAnalyticGeometryArgu_Line>([](auto&) {}), U, 1, -U, 0},
      {"rising line at +unbounded",
       Make<CAnalyticGeometryArgu_Line>([](auto& r) { r.m_nForm = 1, r.m_dP1 = 2, r.m_dP2 = 0; }), U, 1, U, 0},
      {"vertical line on it", Make<CAnalyticGeometryArgu_Line>([](auto& r) { r.m_dP2 = 0, r.m_dP3 = -2; }), 2, 2, 0, 0},
      {"vertical line beside it", Make<CAnalyticGeometryArgu_Line>([](auto& r) { r.m_dP2 = 0, r.m_dP3 = -2; }), 1, 0, 0,
       0},
      {"line A = B = 0", Make<CAnalyticGeometryArgu_Line>([](auto& r) { r.m_dP1 = r.m_dP2 = 0; }), 1, 0, 0, 0},
      {"parabola", Make<CAnalyticGeometryArgu_Parabola>([](auto&) {}), -3, 1, 9, 0},
      {"parabola at -unbounded", Make<CAnalyticGeometryArgu_Parabola>([](auto&) {}), -U, 1, U, 0},
      {"parabola leading 0 is its line",
       Make<CAnalyticGeometryArgu_Parabola>([](auto& r) { r.m_dP1 = 0, r.m_dP2 = -1, r.m_dP3 = 1; }), U, 1, -U, 0},
      {"vertex parabola",
       Make<CAnalyticGeometryArgu_Parabola>([](auto& r) { r.m_nKind = 2, r.m_dP1 = 1, r.m_dP2 = 2, r.m_dP3 = 0.5; }), 3,
       1, 6, 0},
      {"vertex parabola p = 0", Make<CAnalyticGeometryArgu_Parabola>([](auto& r) { r.m_nKind = 2, r.m_dP3 = 0; }), 3, 0,
       0, 0},
      {"ellipse inside", Make<CAnalyticGeometryArgu_Ellipse>([](auto&) {}), 0, 2, -2, 2},
      {"ellipse at its end", Make<CAnalyticGeometryArgu_Ellipse>([](auto&) {}), -4, 1, 0, 0},
      {"ellipse outside", Make<CAnalyticGeometryArgu_Ellipse>([](auto&) {}), 4.5, 0, 0, 0},
      {"ellipse a = 0", Make<CAnalyticGeometryArgu_Ellipse>([](auto& r) { r.m_dA = 0; }), 1, 0, 0, 0},
      {"hyperbola between branches", Make<CAnalyticGeometryArgu_Hyperbola>([](auto&) {}), 0.5, 0, 0, 0},
      {"hyperbola vertex", Make<CAnalyticGeometryArgu_Hyperbola>([](auto&) {}), -1, 1, 0, 0},
      {"hyperbola branch", Make<CAnalyticGeometryArgu_Hyperbola>([](auto&) {}), std::sqrt(2.0), 2, -1, 1},
      {"hyperbola unbounded", Make<CAnalyticGeometryArgu_Hyperbola>([](auto&) {}), U, 2, -U, U},
      {"hyperbola a = 0", Make<CAnalyticGeometryArgu_Hyperbola>([](auto& r) { r.m_dA = 0; }), 2, 0, 0, 0},
      {"exponential", Make<CAnalyticGeometryArgu_ExpLog>([](auto&) {}), 0, 1, 1, 0},
      {"exponential base 1", Make<CAnalyticGeometryArgu_ExpLog>([](auto& r) { r.m_dBase = 1; }), 0, 0, 0, 0},
      {"exponential base -2", Make<CAnalyticGeometryArgu_ExpLog>([](auto& r) { r.m_dBase = -2; }), 0, 0, 0, 0},
      {"logarithm", Make<CAnalyticGeometryArgu_ExpLog>([](auto& r) { r.m_nKind = 1, r.m_dBase = 2; }), 8, 1, 3, 0},
      {"logarithm at its edge", Make<CAnalyticGeometryArgu_ExpLog>([](auto& r) { r.m_nKind = 1; }), 0, 1, -U, 0},
      {"logarithm outside", Make<CAnalyticGeometryArgu_ExpLog>([](auto& r) { r.m_nKind = 1; }), -1, 0, 0, 0},
      {"sine in units of pi", Make<CAnalyticGeometryArgu_SinCos>([](auto&) {}), 0.5, 1, 1, 0},
      {"cosine plain", Make<CAnalyticGeometryArgu_SinCos>([](auto& r) { r.m_nKind = 1, r.m_bPi = 0; }), 0, 1, 1, 0},
      {"sine at unbounded", Make<CAnalyticGeometryArgu_SinCos>([](auto&) {}), U, 0, 0, 0},
      {"arcsine", Make<CAnalyticGeometryArgu_ArcsinArccos>([](auto&) {}), 1, 1, 0.5, 0},
      {"arccosine outside", Make<CAnalyticGeometryArgu_ArcsinArccos>([](auto& r) { r.m_nKind = 1; }), 1.5, 0, 0, 0},
      {"tangent", Make<CAnalyticGeometryArgu_TgCtgArctgArcctg>([](auto&) {}), 0.25, 1, 1, 0},
      {"tangent outside its angles", Make<CAnalyticGeometryArgu_TgCtgArctgArcctg>([](auto&) {}), 0.6, 0, 0, 0},
      {"cotangent at its pole", Make<CAnalyticGeometryArgu_TgCtgArctgArcctg>([](auto& r) { r.m_nKind = 1; }), 0, 0, 0,
       0},
      {"arccotangent", Make<CAnalyticGeometryArgu_TgCtgArctgArcctg>([](auto& r) { r.m_nKind = 3; }), 0, 1, 0.5, 0},
  };
  for (const ValueCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CAnalyticGeometryArgu> r(c.make());
    // Both outputs start at a value that no row expects. If YOfX reported a count but left an
    // output unwritten, a leftover 0 would pass in the many rows that expect 0.
    double a = 12345, b = 12345;
    const int n = r->YOfX(&a, &b, c.x);
    // A wrong count ends the whole test here, since the checks below choose which outputs to read
    // by n.
    ASSERT_EQ(n, c.nCount);
    if (n >= 1) {
      // The tolerance grows with the expected size: about 6e-9 for an expected 6, and in
      // proportion for U. The floor of 1 keeps it at 1e-9 for an expected 0, where a purely
      // relative tolerance would demand exact equality.
      EXPECT_NEAR(a, c.first, 1e-9 * std::max(1.0, std::fabs(c.first)));
    }
    if (n == 2) {
      EXPECT_NEAR(b, c.second, 1e-9 * std::max(1.0, std::fabs(c.second)));
    }
  }
}

// Exercises the inverse direction, where the return value is again the number of solutions. With
// two solutions the smaller argument comes first: y = 4 on y = x² gives -2, then 2.
TEST(AnalyticArguTest, ArgumentsOfValues) {
  CAnalyticGeometryArgu_Parabola parabola;
  double a = 0, b = 0;
  EXPECT_EQ(parabola.XOfY(&a, &b, 4), 2);
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(parabola.XOfY(&a, &b, -1), 0);
  // Both arms of the parabola reach the upper unbounded end, so two arguments are counted there,
  // while the lower end has none.
  EXPECT_EQ(parabola.XOfY(&a, &b, U), 2) << "opening upwards";
  EXPECT_EQ(parabola.XOfY(&a, &b, -U), 0);
  CAnalyticGeometryArgu_ExpLog exp;
  EXPECT_EQ(exp.XOfY(&a, &b, 0), 1);
  EXPECT_EQ(a, -U) << "e^x tends to 0 on the left";
  EXPECT_EQ(exp.XOfY(&a, &b, -1), 0);
  CAnalyticGeometryArgu_Hyperbola hyperbola;
  // At y = 0 the hyperbola x² - y² = 1 meets the axis at its two vertices. The count is asserted
  // first because a and b still hold results of earlier calls.
  ASSERT_EQ(hyperbola.XOfY(&a, &b, 0), 2);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, 1);
  CAnalyticGeometryArgu_SinCos sine;
  // A result of -1 differs from 0: the kind offers no inverse at all, whereas 0 means that no
  // argument has this value.
  EXPECT_EQ(sine.XOfY(&a, &b, 0), -1) << "not available";
}

// The ranges a default coordinate system (x -3.2 to 3.2, y -2.2 to 2.2) gives a curve.
struct VisibleCase {
  const char* name;
  std::function<CAnalyticGeometryArgu*()> make;
  bool bVisible;
  double argLow = 0, argHigh = 0, valueLow = 0, valueHigh = 0;  // checked when visible
};

TEST(AnalyticArguTest, VisibilityOnADefaultSystem) {
  // The argument at which x² - y² = 1 reaches the upper edge y = 2.2: sqrt(1 + 4.84), about 2.417.
  // This lies inside x = 3.2, so the top and bottom edges cut the curve, not the sides.
  const double r242 = std::sqrt(1 + 2.2 * 2.2);
  const VisibleCase kCases[] = {
      {"point (1, 2)", Make<CAnalyticGeometryArgu_Point>([](auto&) {}), true, 1, 1, 2, 2},
      {"point (1, 3)", Make<CAnalyticGeometryArgu_Point>([](auto& r) { r.m_dY = 3; }), false, 0, 0, 0, 0},
      {"point (10, 0)", Make<CAnalyticGeometryArgu_Point>([](auto& r) { r.m_dX = 10, r.m_dY = 0; }), false, 0, 0, 0, 0},
      {"vertical x = 0 limited to [1, 4]",
       Make<CAnalyticGeometryArgu_Line>([](auto& r) { r.m_dP2 = 0, r.m_bLimitY = 1, r.m_dYLow = 1, r.m_dYHigh = 4; }),
       true, 0, 0, 1, 2.2},
      {"y = x^2", Make<CAnalyticGeometryArgu_Parabola>([](auto&) {}), true, -std::sqrt(2.2), std::sqrt(2.2), 0, 2.2},
      {"y = x^2 + 5", Make<CAnalyticGeometryArgu_Parabola>([](auto& r) { r.m_dP3 = 5; }), false, 0, 0, 0, 0},
      {"x^2 - y^2 = 1", Make<CAnalyticGeometryArgu_Hyperbola>([](auto&) {}), true, -r242, r242, -2.2, 2.2},
      {"hyperbola b = 5", Make<CAnalyticGeometryArgu_Hyperbola>([](auto& r) { r.m_dB = 5; }), true,
       -std::sqrt(1 + 2.2 * 2.2 / 25), std::sqrt(1 + 2.2 * 2.2 / 25), -2.2, 2.2},
      {"sine in units of pi", Make<CAnalyticGeometryArgu_SinCos>([](auto&) {}), true, 0, 2, -1, 1},
      {"sine in plain units", Make<CAnalyticGeometryArgu_SinCos>([](auto& r) { r.m_bPi = 0; }), true, 0, 3.2, -1, 1},
      {"arcsine from -3", Make<CAnalyticGeometryArgu_ArcsinArccos>([](auto& r) { r.m_dXLow = -3; }), true, -1, 1, -0.5,
       0.5},
      {"ellipse", Make<CAnalyticGeometryArgu_Ellipse>([](auto&) {}), true, -3.2, 3.2, -2, 2},
      {"ellipse b = 0", Make<CAnalyticGeometryArgu_Ellipse>([](auto& r) { r.m_dB = 0; }), true, -3.2, 3.2, 0, 0},
      {"exponential", Make<CAnalyticGeometryArgu_ExpLog>([](auto&) {}), true, -2, std::log(2.2), std::exp(-2), 2.2},
      {"exponential base 1", Make<CAnalyticGeometryArgu_ExpLog>([](auto& r) { r.m_dBase = 1; }), false, 0, 0, 0, 0},
      {"line A = B = 0", Make<CAnalyticGeometryArgu_Line>([](auto& r) { r.m_dP1 = r.m_dP2 = 0; }), false, 0, 0, 0, 0},
  };
  // The rows share this one system, so they stay independent only as long as clipping leaves it
  // unchanged.
  CDrawObject_Geometry_Analytic_Coordinate system;
  for (const VisibleCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CAnalyticGeometryArgu> r(c.make());
    double a = 0, b = 0, v0 = 0, v1 = 0;
    const BOOL bVisible = Define::ClipCurveToCoordinateArea(r.get(), &a, &b, &v0, &v1, &system);
    // Comparing with FALSE first turns the BOOL into a bool, so a nonzero result other than 1
    // still counts as visible.
    ASSERT_EQ(bVisible != FALSE, c.bVisible);
    if (!c.bVisible) continue;
    // Argument ends are compared more loosely than the value ends below, 1e-4 against 1e-9.
    EXPECT_NEAR(a, c.argLow, 1e-4);
    EXPECT_NEAR(b, c.argHigh, 1e-4);
    // The value range isn't narrowed to the cut arguments. The plain sine is cut at 3.2, where it
    // has only fallen to about -0.058, yet its expected low value stays -1.
    EXPECT_NEAR(v0, c.valueLow, 1e-9);
    EXPECT_NEAR(v1, c.valueHigh, 1e-9);
  }
}

TEST(AnalyticArguTest, TheLineFormsAndTheTangentsPoles) {
  CAnalyticGeometryArgu_Line line;
  line.m_nForm = 4;
  line.m_dP1 = 2;
  line.m_dP2 = 3;
  double A, B, C;
  // Form 4 holds the two axis intercepts, so x/2 + y/3 = 1 becomes 3x + 2y - 6 = 0 after
  // multiplying by 6.
  line.GetGeneralForm(&A, &B, &C);
  EXPECT_EQ(A, 3);
  EXPECT_EQ(B, 2);
  EXPECT_EQ(C, -6);
  line.m_nForm = 3;  // through (1, 2) and (3, 6): y = 2x
  line.m_dP1 = 1, line.m_dP2 = 2, line.m_dP3 = 3, line.m_dP4 = 6;
  EXPECT_DOUBLE_EQ(line.FirstYOfX(5), 10);

  CAnalyticGeometryArgu_TgCtgArctgArcctg tangent;
  // With the default units of pi the tangent's pole lies at 0.5, between these two arguments. The
  // interval from 0.2 to 0.3 contains none, and the negative side mirrors the positive one.
  EXPECT_TRUE(tangent.IsDiscontinuous(0.49, 0.51));
  EXPECT_FALSE(tangent.IsDiscontinuous(0.2, 0.3));
  EXPECT_TRUE(tangent.IsDiscontinuous(-0.51, -0.49));
  // Arguments are now plain radians, so the same pole moves from 0.5 to pi/2, about 1.571.
  tangent.m_bPi = 0;
  EXPECT_TRUE(tangent.IsDiscontinuous(kPi / 2 - 0.01, kPi / 2 + 0.01));
  tangent.m_nKind = 1;  // cotangent: poles at multiples of pi
  EXPECT_TRUE(tangent.IsDiscontinuous(-0.01, 0.01));
  // The interval is the one that just held the cotangent's pole at 0, so only the change of kind
  // can turn the answer to false.
  tangent.m_nKind = 2;
  EXPECT_FALSE(tangent.IsDiscontinuous(-0.01, 0.01)) << "the arc functions have no poles";
}

// One class serves several functions, so the message id has to depend on m_nKind as well as on the
// class: the same sine record gives 6009, then 6010 once it becomes a cosine.
TEST(AnalyticArguTest, MessageIdsFollowTheKind) {
  CAnalyticGeometryArgu_SinCos sine;
  EXPECT_EQ(sine.GetOutOfAreaMessageId(), 6009u);
  sine.m_nKind = 1;
  EXPECT_EQ(sine.GetOutOfAreaMessageId(), 6010u);
  CAnalyticGeometryArgu_TgCtgArctgArcctg tangent;
  tangent.m_nKind = 3;
  EXPECT_EQ(tangent.GetOutOfAreaMessageId(), 6016u);
  CAnalyticGeometryArgu_ExpLog log;
  log.m_nKind = 1;
  EXPECT_EQ(log.GetOutOfAreaMessageId(), 6008u);
}

// Returns the complete chunk as bytes: a 2-byte tag, a 4-byte length, the fields and a 2-byte end
// mark, with the numbers stored low byte first.
std::vector<BYTE> Saved(const CAnalyticGeometryArgu& r) {
  CMemFile f;
  r.Save(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  // Saving leaves the position at the end of the data, so without this step the read would return
  // nothing and the vector would stay zeroed.
  f.SeekToBegin();
  f.Read(b.data(), (UINT)b.size());
  return b;
}

TEST(AnalyticArguTest, EachKindWritesItsFixedLengthAndReadsItBack) {
  const struct {
    CRuntimeClass* pClass;
    DWORD nLength;
  } kKinds[] = {
      {RUNTIME_CLASS(CAnalyticGeometryArgu_Point), 16},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_Line), 67},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_Parabola), 41},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_Ellipse), 32},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_Hyperbola), 49},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_ExpLog), 57},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_SinCos), 50},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_ArcsinArccos), 18},
      {RUNTIME_CLASS(CAnalyticGeometryArgu_TgCtgArctgArcctg), 34},
  };
  // Seeds of fuzz_analytic: the kind's index, the length of a coordinate-system body, the body
  // (a system with its y axis hidden and units of its own, or none) and the record.
  CDrawObject_Geometry_Analytic_Coordinate system;
  system.m_bShowY = 0;
  system.m_nUnitX = 700;
  system.m_dValuePerUnitY = 0.5;
  const std::vector<BYTE> body = testsupport::SavedBody(system);
  // Numbers the kinds by their place in kKinds. Reordering the table would change which kind a
  // seed's first byte refers to.
  BYTE nKind = 0;
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.pClass->m_lpszClassName);
    // CreateObject returns a base object that the caller owns. The cast yields null for a class
    // outside this hierarchy, and the next line dereferences it unchecked.
    std::unique_ptr<CAnalyticGeometryArgu> r(dynamic_cast<CAnalyticGeometryArgu*>(k.pClass->CreateObject()));
    std::vector<BYTE> b = Saved(*r);
    // The two zeros are a body length of 0, so the record follows directly.
    std::vector<BYTE> seed = {nKind, 0, 0};
    seed.insert(seed.end(), b.begin(), b.end());
    testsupport::KeepFuzzSeed("fuzz_analytic_seeds", std::string("record_") + std::to_string(nKind), seed);
    // The body length goes low byte first into two bytes: 300 would be stored as 0x2C, 0x01. A
    // body of 65536 bytes or more wouldn't fit.
    seed = {nKind, (BYTE)(body.size() & 0xFF), (BYTE)(body.size() >> 8)};
    seed.insert(seed.end(), body.begin(), body.end());
    seed.insert(seed.end(), b.begin(), b.end());
    testsupport::KeepFuzzSeed("fuzz_analytic_seeds", std::string("system_record_") + std::to_string(nKind), seed);
    ++nKind;
    // Every byte of the fields other than the defaults: each double is changed by a different
    // amount, each byte set to 1.
    ASSERT_EQ(b.size(), 2 + 4 + k.nLength + 2);
    EXPECT_EQ(b[0] | (b[1] << 8), 2010);
    EXPECT_EQ((DWORD)(b[2] | (b[3] << 8) | (b[4] << 16) | (b[5] << 24)), k.nLength);
    // Flips bits only in the fields, leaving tag, length and end mark readable. The mask differs
    // from byte to byte, 43 at i = 6, and would first wrap to 0 at i = 73. The longest record ends
    // at i = 72, so every field byte really changes; a longer record would need another formula.
    for (size_t i = 6; i < 6 + k.nLength; ++i) b[i] = (BYTE)(b[i] ^ (i * 7 + 1));
    CMemFile f;
    f.Write(b.data(), (UINT)b.size());
    f.SeekToBegin();
    std::unique_ptr<CAnalyticGeometryArgu> back(dynamic_cast<CAnalyticGeometryArgu*>(k.pClass->CreateObject()));
    back->Load(&f);
    // Comparing saved bytes covers every stored field without naming it, and requires loading to
    // keep even odd values unaltered.
    EXPECT_EQ(Saved(*back), b);
    std::unique_ptr<CAnalyticGeometryArgu> copy(dynamic_cast<CAnalyticGeometryArgu*>(k.pClass->CreateObject()));
    // The target starts with defaults, and the source differs from them in every byte, so a field
    // forgotten by CopyFrom shows up as a mismatch.
    copy->CopyFrom(back.get());
    EXPECT_EQ(Saved(*copy), b);
  }
}

TEST(AnalyticArguTest, AnUnknownTagBesideTheFieldsIsMarkedAndSkipped) {
  CAnalyticGeometryArgu_Point point;
  point.m_dX = -4;
  std::vector<BYTE> b = Saved(point);
  // Removes the 2-byte end mark, so that the extra tag lands inside the chunk, before the new end
  // mark.
  b.pop_back();
  b.pop_back();
  for (BYTE x : {0x39, 0x30, 3, 0, 0, 0, 1, 2, 3, 0, 0}) b.push_back(x);  // tag 12345, 3 bytes, end
  CMemFile f;
  f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  // The flag is global and may still be set from earlier loads; clearing it means the 1 expected
  // below can come only from this one.
  g_bUnknownContent = 0;
  CAnalyticGeometryArgu_Point back;
  back.Load(&f);
  // The known fields must survive the foreign tag: -4 was saved explicitly, and 2 is the untouched
  // default.
  EXPECT_EQ(back.m_dX, -4);
  EXPECT_EQ(back.m_dY, 2);
  EXPECT_EQ(g_bUnknownContent, 1);
  // Cleared again so that later tests in the same process don't see this test's mark.
  g_bUnknownContent = 0;
}

}  // namespace

}  // namespace analyticargu_test
