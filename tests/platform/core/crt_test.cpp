/*
 * Pins the C runtime replacements to exact results: random numbers, number and text conversion,
 * path splitting and joining, case mapping and math error reporting. Most tests run a table of
 * inputs against expected values and name the failing row. The math tests share a handler setting
 * and two counters, so they reset the counters before use and put the former handler back at the
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/crt.h"

namespace crt_test {

TEST(CrtTest, RandGivesTheClassicSequence) {
  static_assert(RAND_MAX == 32767);
  srand(1);
  int first[5];
  for (int& v : first) v = rand();
  const int want[5] = {41, 18467, 6334, 26500, 19169};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(first[i], want[i]) << i;
  // Seeding again restarts the sequence, and std::rand gives its first number too, so both
  // spellings draw on the same generator.
  srand(1);
  EXPECT_EQ(std::rand(), 41);
  AfxSRand(12345);
  int a = AfxRand();
  AfxSRand(12345);
  EXPECT_EQ(AfxRand(), a);
  for (int i = 0; i < 1000; ++i) {
    int v = rand();
    ASSERT_TRUE(v >= 0 && v <= RAND_MAX);
  }
}

// Reading stops at the first character that does not fit: "0x10" yields the 0 before the x, and
// "12,5" yields 12. An exponent mark without digits is ignored, so "1e+" is 1, while D works as an
// exponent mark like e.
TEST(CrtTest, AtofReadsOnlyThePlainDecimalForms) {
  struct {
    const char* in;
    double want;
  } cases[] = {
      {"3.5", 3.5},     {"  -2.25abc", -2.25}, {"1e3", 1000},    {"1.5D2", 150}, {".5", 0.5},
      {"5.", 5},        {"1e", 1},             {"1e+", 1},       {"0x10", 0},    {"inf", 0},
      {"nan", 0},       {"", 0},               {"+", 0},         {"-.", 0},      {"\t7", 7},
      {"12,5", 12},
  };
  for (auto& c : cases) EXPECT_DOUBLE_EQ(atof(c.in), c.want) << c.in;
  // Too large a number becomes infinity, and a null pointer reads as 0.
  EXPECT_TRUE(std::isinf(AfxAtof("1e999")));
  EXPECT_EQ(AfxAtof(nullptr), 0.0);
}

TEST(CrtTest, Atoi64SaturatesAndStopsAtTheFirstNonDigit) {
  // The lowest value has no positive counterpart in 64 bits, so it must come out right without
  // negating a parsed maximum. The 20-digit inputs exceed the range and stop at its ends.
  EXPECT_EQ(_atoi64("  -9223372036854775808"), std::numeric_limits<LONGLONG>::min());
  EXPECT_EQ(_atoi64("99999999999999999999"), std::numeric_limits<LONGLONG>::max());
  EXPECT_EQ(_atoi64("-99999999999999999999"), std::numeric_limits<LONGLONG>::min());
  EXPECT_EQ(_atoi64("1234567890123x"), 1234567890123LL);
  EXPECT_EQ(_atoi64("+42"), 42);
  EXPECT_EQ(_atoi64("abc"), 0);
}

TEST(CrtTest, IntegerToText) {
  // The longest result is 32 binary digits and a terminator, which fits in 40.
  char b[40];
  // Radix 10 writes a minus sign, whereas radix 16 shows the bit pattern, so -1 becomes
  // "ffffffff". Radix 1 and 37 lie outside 2 to 36 and give empty text.
  struct {
    int v;
    int radix;
    const char* want;
  } cases[] = {
      {-1, 10, "-1"},  {-1, 16, "ffffffff"},         {255, 2, "11111111"}, {35, 36, "z"},
      {0, 10, "0"},    {INT32_MIN, 10, "-2147483648"}, {10, 1, ""},          {10, 37, ""},
  };
  for (auto& c : cases) EXPECT_STREQ(_itoa(c.v, b, c.radix), c.want) << c.v << " radix " << c.radix;
  EXPECT_STREQ(_ltoa(-123, b, 10), "-123");
  EXPECT_STREQ(_ultoa(0xFFFFFFFFu, b, 10), "4294967295");
  EXPECT_STREQ(_ultoa(0xFFFFFFFFu, b, 2), "11111111111111111111111111111111");
}

TEST(CrtTest, GcvtWritesTheClassicForms) {
  char b[64];
  // With 12 digits, a number with 12 digits before the point stays plain and keeps its bare point;
  // one with 13 changes to an exponent of three digits. Small values change below 0.1. Rounding
  // comes first: 9.96 to two digits is "10.".
  struct {
    double v;
    int digits;
    const char* want;
  } cases[] = {
      {-1234567890.123, 12, "-1234567890.12"},
      {-12345678901.23, 12, "-12345678901.2"},
      {-123456789012.3, 12, "-123456789012."},
      {-1234567890123.0, 12, "-1.23456789012e+012"},
      {-0.123456789012, 12, "-0.123456789012"},
      {-0.0123456789012, 12, "-1.23456789012e-002"},
      {0.0, 10, "0."},
      {1.5, 10, "1.5"},
      {9.96, 2, "10."},
      {100000.0, 1, "1.e+005"},
      {1e300, 5, "1.e+300"},
  };
  for (auto& c : cases) EXPECT_STREQ(_gcvt(c.v, c.digits, b), c.want) << c.v;
  EXPECT_STREQ(_gcvt(INFINITY, 6, b), "1.#INF");
}

TEST(CrtTest, FiniteAndNan) {
  EXPECT_TRUE(_finite(1.0));
  EXPECT_FALSE(_finite(INFINITY));
  EXPECT_FALSE(_finite(NAN));
  EXPECT_TRUE(_isnan(NAN));
  EXPECT_FALSE(_isnan(INFINITY));
}

TEST(CrtTest, SplitPathHandlesBothSeparatorsAndTrailBytes) {
  // The drive keeps its colon, the directory its last separator and the extension its point, so
  // the four parts joined give the path again. The last point of the name counts, which leaves
  // ".profile" with an empty name.
  struct {
    const char* path;
    const char *drive, *dir, *fname, *ext;
  } cases[] = {
      {"C:\\dir\\sub/name.ext", "C:", "\\dir\\sub/", "name", ".ext"},
      {"誠.svf", "", "", "誠", ".svf"},           // D5 5C: the trail byte is no separator
      {"d:\\试卷\\誠", "d:", "\\试卷\\", "誠", ""},
      {"a.b\\c", "", "a.b\\", "c", ""},           // a point in a directory is no extension
      {"archive.tar.gz", "", "", "archive.tar", ".gz"},
      {".profile", "", "", "", ".profile"},
      {"", "", "", "", ""},
  };
  for (auto& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  char fname[_MAX_FNAME];
  // Parts that are not wanted may be null.
  _splitpath("x/y.z", nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ(fname, "y");
}

TEST(CrtTest, SplitPathCutsOverlongPartsAtWholeCharacters) {
  // A name of 300 bytes: "a" then double-byte characters, so byte 255 is a lead byte.
  std::string name = "a";
  while (name.size() < 300) name += "誠";
  std::string path = "c:\\" + name + ".svf";
  // The double-byte characters start at odd offsets, so a cut after 1 + 127 * 2 = 255 bytes falls
  // between two of them. The extension is still taken from the real end of the path.
  char fname[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath(path.c_str(), nullptr, nullptr, fname, ext);
  EXPECT_EQ(strlen(fname), 255u);  // "a" and 127 whole characters
  EXPECT_STREQ(ext, ".svf");
}

TEST(CrtTest, MakePathJoinsParts) {
  char p[_MAX_PATH];
  // A missing colon, separator or point is added and an existing one is not doubled. Nothing is
  // put between drive and directory, so "c:" and "dir/" stay relative as "c:dir/". Null and empty
  // parts add nothing.
  struct {
    const char *drive, *dir, *fname, *ext, *want;
  } cases[] = {
      {"C", "\\dir", "name", "ext", "C:\\dir\\name.ext"},
      {"c:", "dir/", "n", ".e", "c:dir/n.e"},
      {nullptr, "\\誠", "x", nullptr, "\\誠\\x"},  // the trail 0x5C is not a trailing separator
      {"", "", "name", "", "name"},
  };
  for (auto& c : cases) {
    _makepath(p, c.drive, c.dir, c.fname, c.ext);
    EXPECT_STREQ(p, c.want);
  }
  // Overlong results are cut so that the terminator still fits in the buffer.
  std::string longName(400, 'n');
  _makepath(p, "c", "\\d", longName.c_str(), "txt");
  EXPECT_EQ(strlen(p), (size_t)_MAX_PATH - 1);
}

TEST(CrtTest, UpperAndLowerKeepDoubleByteCharacters) {
  // Mapping byte by byte would raise the trail byte 61 of the first character to 41 and turn it
  // into the other one. The text is an array because both calls change it in place.
  char s[] = "誥a誂b";
  EXPECT_STREQ(_strupr(s), "誥A誂B");
  EXPECT_STREQ(_strlwr(s), "誥a誂b");
}

namespace {
// Zero stands for no error yet, so a test must clear this before each call it wants to look at.
int g_firstError = 0;
int g_calls = 0;
// Keeps the first kind but counts every call; the nonzero return reports the error as handled.
int RecordFirst(_exception* e) {
  ++g_calls;
  if (!g_firstError) g_firstError = e->type;
  return 1;
}
// Changes the result but returns 0, so the error still counts as unhandled and errno gets set.
int ReplaceResult(_exception* e) {
  e->retval = 42;
  return 0;
}
}  // namespace

TEST(CrtTest, MathErrorsReachTheHandlerWithTheirKind) {
  PFN_MATHERR old = AfxSetMathErrorHandler(RecordFirst);
  // The lambdas capture nothing and so convert to plain function pointers. The rows separate kinds
  // that lie close together: log(-1) is outside the domain, but log(0) is a singularity; 10^400 is
  // too large for a double, and 10^-400 too small.
  struct {
    const char* what;
    double (*call)();
    int kind;
  } cases[] = {
      {"sqrt(-1)", [] { return MathSqrt(-1); }, _DOMAIN},
      {"log(-1)", [] { return MathLog(-1); }, _DOMAIN},
      {"log(0)", [] { return MathLog(0); }, _SING},
      {"log10(0)", [] { return MathLog10(0); }, _SING},
      {"asin(2)", [] { return MathAsin(2); }, _DOMAIN},
      {"acos(-1.5)", [] { return MathAcos(-1.5); }, _DOMAIN},
      {"pow(-2,0.5)", [] { return MathPow(-2, 0.5); }, _DOMAIN},
      {"pow(0,-1)", [] { return MathPow(0, -1); }, _SING},
      {"pow(10,400)", [] { return MathPow(10, 400); }, _OVERFLOW},
      {"pow(10,-400)", [] { return MathPow(10, -400); }, _UNDERFLOW},
      {"exp(1000)", [] { return MathExp(1000); }, _OVERFLOW},
      {"exp(-1000)", [] { return MathExp(-1000); }, _UNDERFLOW},
      {"sinh(1000)", [] { return MathSinh(1000); }, _OVERFLOW},
      {"cosh(-1000)", [] { return MathCosh(-1000); }, _OVERFLOW},
      {"sin(1e19)", [] { return MathSin(1e19); }, _TLOSS},
      {"cos(inf)", [] { return MathCos(INFINITY); }, _DOMAIN},
      {"tan(-1e20)", [] { return MathTan(-1e20); }, _TLOSS},
  };
  for (auto& c : cases) {
    g_firstError = 0;
    g_calls = 0;
    c.call();
    EXPECT_EQ(g_firstError, c.kind) << c.what;
    // One faulty call must give exactly one report.
    EXPECT_EQ(g_calls, 1) << c.what;
  }
  AfxSetMathErrorHandler(old);
}

TEST(CrtTest, MathWithoutErrorsLeavesTheHandlerAlone) {
  PFN_MATHERR old = AfxSetMathErrorHandler(RecordFirst);
  g_calls = 0;
  // These lie next to error cases: asin(1) is the edge of the domain, sin(1e10) is large but still
  // precise enough, and tanh(1000) levels off at 1 where sinh overflows. A NaN argument passes
  // through without a report.
  EXPECT_DOUBLE_EQ(MathSqrt(4), 2);
  EXPECT_DOUBLE_EQ(MathLog10(1000), 3);
  EXPECT_DOUBLE_EQ(MathPow(2, 10), 1024);
  EXPECT_DOUBLE_EQ(MathPow(0, 0), 1);
  EXPECT_DOUBLE_EQ(MathAtan2(0, 0), 0);
  EXPECT_NEAR(MathSin(1e10), std::sin(1e10), 1e-12);
  EXPECT_DOUBLE_EQ(MathTanh(1000), 1);
  EXPECT_DOUBLE_EQ(MathAsin(1), std::asin(1.0));
  EXPECT_DOUBLE_EQ(MathExp(0), 1);
  EXPECT_TRUE(std::isnan(MathSqrt(NAN)));
  EXPECT_EQ(g_calls, 0);
  AfxSetMathErrorHandler(old);
}

TEST(CrtTest, MathHandlerMayReplaceTheResult) {
  PFN_MATHERR old = AfxSetMathErrorHandler(ReplaceResult);
  errno = 0;
  EXPECT_EQ(MathSqrt(-4), 42);
  EXPECT_EQ(errno, EDOM);  // the handler returned 0: errno is set
  // errno is cleared again, or the EDOM from the step before would remain.
  errno = 0;
  EXPECT_EQ(MathExp(1000), 42);
  EXPECT_EQ(errno, ERANGE);
  AfxSetMathErrorHandler(nullptr);
  EXPECT_TRUE(std::isinf(MathLog(0)));  // no handler: the library's result
  AfxSetMathErrorHandler(old);
}

}  // namespace crt_test
