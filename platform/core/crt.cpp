/*
 * Generates random numbers, converts between numbers and text, takes paths apart and joins them,
 * and wraps the math functions so that errors reach a handler. The groups are independent of one
 * another and keep just two pieces of state: a generator state per thread and one atomic handler
 * pointer for the process. A checked math function first computes the library result, then
 * classifies argument and result, and on an error passes both through Report, whose return value
 * becomes the function's own. Text results go into buffers the caller owns; only the path
 * functions cut what they write to a fixed size.
 */
#include "platform/core/crt.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/cstring.h"

// ---- Random numbers ----------------------------------------------------------------------

namespace {
thread_local uint32_t t_randState = 1;
}

int AfxRand() {
  // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on. From state 1 the new
  // state is 2745024, and shifting that right by 16 gives 41 as the first value.
  t_randState = t_randState * 214013u + 2531011u;
  return (int)((t_randState >> 16) & 0x7FFF);
}

void AfxSRand(unsigned int seed) { t_randState = seed; }

// ---- Number conversions --------------------------------------------------------------------

namespace {
inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Scans the text by its own rules and hands strtod only the accepted prefix, so forms that strtod
// alone would take, such as hexadecimal, never reach it. "-2.5D+3xyz" becomes "-2.5e+3" and yields
// -2500.
double AfxAtof(const char* s) {
  if (!s) return 0.0;
  while (IsBlank(*s)) ++s;
  // Copy the longest prefix that forms a number, with the exponent letter made "e".
  std::string num;
  const char* p = s;
  if (*p == '+' || *p == '-') num += *p++;
  size_t digits = 0;
  while (IsDigit(*p)) num += *p++, ++digits;
  if (*p == '.') {
    num += *p++;
    while (IsDigit(*p)) num += *p++, ++digits;
  }
  // Counts digits on both sides of the point, so ".5" and "5." are numbers while "." or a lone
  // sign gives 0.
  if (digits == 0) return 0.0;
  if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
    // Looks ahead before accepting the exponent: without a digit after the letter and optional
    // sign, the number ends before the letter, so "1e+" reads as 1.
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (IsDigit(*q)) {
      num += 'e';
      for (++p; p < q; ++p) num += *p;
      while (IsDigit(*p)) num += *p++;
    }
  }
  return strtod(num.c_str(), nullptr);
}

LONGLONG _atoi64(const char* s) {
  if (!s) return 0;
  while (IsBlank(*s)) ++s;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  unsigned long long v = 0;
  // The magnitude is gathered unsigned, and the negative side reaches one further: 2^63 against
  // 2^63 - 1.
  const unsigned long long limit = neg ? (unsigned long long)LLONG_MAX + 1 : (unsigned long long)LLONG_MAX;
  for (; IsDigit(*s); ++s) {
    unsigned d = *s - '0';
    // Tests v * 10 + d > limit without computing the product, which could wrap. The remaining
    // digits are ignored once the value has saturated.
    if (v > (limit - d) / 10) {
      v = limit;
      break;
    }
    v = v * 10 + d;
  }
  // 2^63 does not fit a LONGLONG, so it cannot be converted and then negated; the minimum is
  // returned directly.
  if (neg) return v == (unsigned long long)LLONG_MAX + 1 ? LLONG_MIN : -(LONGLONG)v;
  return (LONGLONG)v;
}

namespace {
// Produces the digits lowest first in tmp, then copies them out reversed. The 72 bytes cover the
// longest case, 64 binary digits, and the do loop makes 0 come out as "0" rather than empty text.
char* FormatUnsigned(unsigned long long v, bool negative, char* buffer, int radix) {
  if (!buffer) return buffer;
  if (radix < 2 || radix > 36) {
    buffer[0] = 0;
    return buffer;
  }
  char tmp[72];
  int n = 0;
  do {
    int d = (int)(v % radix);
    tmp[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
    v /= radix;
  } while (v);
  char* out = buffer;
  if (negative) *out++ = '-';
  while (n) *out++ = tmp[--n];
  *out = 0;
  return buffer;
}
}  // namespace

char* _itoa(int value, char* buffer, int radix) {
  // Widening before the negation keeps the smallest int valid, since its positive counterpart does
  // not fit an int.
  if (radix == 10 && value < 0) return FormatUnsigned((unsigned long long)(-(long long)value), true, buffer, radix);
  // The cast to unsigned comes before the widening to 64 bits, so a negative value keeps 32 bits
  // instead of being sign-extended to 64.
  return FormatUnsigned((unsigned)value, false, buffer, radix);
}
char* _ltoa(LONG value, char* buffer, int radix) { return _itoa((int)value, buffer, radix); }
char* _ultoa(ULONG value, char* buffer, int radix) { return FormatUnsigned(value, false, buffer, radix); }

namespace {
// Drops the zeros at the end of the fraction of a number text, keeping the point; adds a
// point when there is none.
void TrimFraction(std::string& s) {
  size_t dot = s.find('.');
  if (dot == std::string::npos) {
    s += '.';
    return;
  }
  size_t end = s.size();
  while (end > dot + 1 && s[end - 1] == '0') --end;
  s.resize(end);
}
}  // namespace

// Formats in exponent notation first to learn the decimal exponent after rounding, then chooses
// the notation. For 99.96 with 3 digits the first pass gives "1.00e+02", so x is 2 and the fixed
// form is "100", which TrimFraction turns into "100.". Taking the exponent from the unrounded
// value would give 1 and one digit too many.
char* _gcvt(double value, int digits, char* buffer) {
  if (!buffer) return buffer;
  if (digits < 1) digits = 1;
  // Keeps both 160-byte work buffers large enough for every finite value.
  if (digits > 100) digits = 100;
  std::string out;
  if (std::isinf(value)) {
    out = value < 0 ? "-1.#INF" : "1.#INF";
  } else if (std::isnan(value)) {
    out = std::signbit(value) ? "-1.#IND" : "1.#QNAN";
  } else {
    char e[160];
    snprintf(e, sizeof(e), "%.*e", digits - 1, value);
    const char* pe = strchr(e, 'e');
    int x = pe ? atoi(pe + 1) : 0;
    if (x < -1 || x > digits - 1) {
      out.assign(e, pe ? pe - e : strlen(e));
      TrimFraction(out);
      char ex[16];
      snprintf(ex, sizeof(ex), "e%c%03d", x < 0 ? '-' : '+', x < 0 ? -x : x);
      out += ex;
    } else {
      char f[160];
      // digits - 1 - x decimals leave the requested number of significant digits; x = -1 gives one
      // more decimal to make up for the leading zero.
      snprintf(f, sizeof(f), "%.*f", digits - 1 - x, value);
      out = f;
      TrimFraction(out);
    }
  }
  memcpy(buffer, out.c_str(), out.size() + 1);
  return buffer;
}

int _finite(double x) { return std::isfinite(x) ? 1 : 0; }
int _isnan(double x) { return std::isnan(x) ? 1 : 0; }

// ---- Paths -------------------------------------------------------------------------------

namespace {
// Copies at most size - 1 bytes of [b, e), never cutting a double-byte character.
void CopyPart(char* out, size_t size, const char* b, const char* e) {
  if (!out) return;
  const char* p = b;
  while (p < e) {
    size_t n = MbcsCharLen(p);
    // Stops before a character that would cross the end of the range or take the terminator's
    // place.
    if (p + n > e || (size_t)(p + n - b) > size - 1) break;
    p += n;
  }
  memcpy(out, b, p - b);
  out[p - b] = 0;
}
}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  if (!path) path = "";
  const char* p = path;
  if (p[0] && !IsDBCSLeadByte((BYTE)p[0]) && p[1] == ':') {
    CopyPart(drive, _MAX_DRIVE, p, p + 2);
    p += 2;
  } else if (drive) {
    drive[0] = 0;
  }
  const char* nameStart = p;
  const char* lastDot = nullptr;
  const char* q = p;
  for (; *q; q += MbcsCharLen(q)) {
    if (MbcsCharLen(q) != 1) continue;
    if (*q == '\\' || *q == '/') {
      nameStart = q + 1;
      // A point in a directory name is no extension: "a.b\c" gives the name "c" and an empty
      // extension. Within the name the last point counts, so "x.tar.gz" splits into "x.tar" and
      // ".gz".
      lastDot = nullptr;
    } else if (*q == '.') {
      lastDot = q;
    }
  }
  const char* end = q;
  CopyPart(dir, _MAX_DIR, p, nameStart);
  if (lastDot) {
    CopyPart(fname, _MAX_FNAME, nameStart, lastDot);
    CopyPart(ext, _MAX_EXT, lastDot, end);
  } else {
    CopyPart(fname, _MAX_FNAME, nameStart, end);
    if (ext) ext[0] = 0;
  }
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) return;
  // The result is built apart from the destination, so path may be the same buffer as one of the
  // inputs.
  std::string out;
  if (drive && *drive) {
    out += *drive;
    out += ':';
  }
  if (dir && *dir) {
    out += dir;
    // Steps back by a whole character, because the last byte alone could be a trail byte equal to
    // "\".
    const char* last = CharPrevA(dir, dir + strlen(dir));
    if (!(MbcsCharLen(last) == 1 && (*last == '\\' || *last == '/'))) out += '\\';
  }
  if (fname) out += fname;
  if (ext && *ext) {
    if (*ext != '.') out += '.';
    out += ext;
  }
  CopyPart(path, _MAX_PATH, out.c_str(), out.c_str() + out.size());
}

char* _strupr(char* s) {
  if (s) _mbsupr((unsigned char*)s);
  return s;
}
char* _strlwr(char* s) {
  if (s) _mbslwr((unsigned char*)s);
  return s;
}

// ---- Math errors -------------------------------------------------------------------------

namespace {

std::atomic<PFN_MATHERR> g_mathErrorHandler{nullptr};

// Gives the handler a record it may alter and returns the retval left in it. The pointer is loaded
// once, so a handler removed meanwhile by another thread cannot become null between the test and
// the call. This code sets errno only when there is no handler or it returns 0.
double Report(int type, const char* name, double a1, double a2, double result) {
  _exception e{type, name, a1, a2, result};
  PFN_MATHERR h = g_mathErrorHandler.load();
  if (!(h && h(&e))) errno = type == _DOMAIN ? EDOM : ERANGE;
  return e.retval;
}

inline bool IsTiny(double r) { return r == 0.0 || std::fpclassify(r) == FP_SUBNORMAL; }

// The argument of 2^63 and more from which the trigonometric functions lose every digit.
constexpr double kTrigLimit = 9223372036854775808.0;

double Trig(const char* name, double (*f)(double), double x) {
  double r = f(x);
  // Infinity also passes the magnitude test below, so it must be caught first to count as a domain
  // error. NaN fails both tests and is returned unreported.
  if (std::isinf(x)) return Report(_DOMAIN, name, x, 0, r);
  if (std::fabs(x) >= kTrigLimit) return Report(_TLOSS, name, x, 0, r);
  return r;
}

double Overflowing(const char* name, double (*f)(double), double x) {
  double r = f(x);
  // An infinite argument properly has an infinite result; only a finite one that yields infinity
  // is an overflow.
  if (std::isfinite(x) && std::isinf(r)) return Report(_OVERFLOW, name, x, 0, r);
  return r;
}

double Logarithm(const char* name, double (*f)(double), double x) {
  double r = f(x);
  // NaN fails both comparisons and passes through, while -0.0 equals 0 and is reported as a
  // singularity.
  if (x < 0) return Report(_DOMAIN, name, x, 0, r);
  if (x == 0) return Report(_SING, name, x, 0, r);
  return r;
}

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Ln(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Sinh(double x) { return std::sinh(x); }
double Cosh(double x) { return std::cosh(x); }

}  // namespace

PFN_MATHERR AfxSetMathErrorHandler(PFN_MATHERR handler) { return g_mathErrorHandler.exchange(handler); }

double MathSqrt(double x) {
  double r = std::sqrt(x);
  return x < 0 ? Report(_DOMAIN, "sqrt", x, 0, r) : r;
}
double MathLog(double x) { return Logarithm("log", Ln, x); }
double MathLog10(double x) { return Logarithm("log10", Log10, x); }
double MathExp(double x) {
  double r = std::exp(x);
  if (std::isfinite(x) && std::isinf(r)) return Report(_OVERFLOW, "exp", x, 0, r);
  // Subnormal results count as underflow as well as 0. The finite test keeps exp of minus
  // infinity, exactly 0, from being reported.
  if (std::isfinite(x) && IsTiny(r)) return Report(_UNDERFLOW, "exp", x, 0, r);
  return r;
}
double MathPow(double x, double y) {
  double r = std::pow(x, y);
  // The order of the tests decides the kind. NaN arguments leave first, so a NaN result further
  // down means a domain error, as for pow(-8, 0.5). A zero base with a negative exponent must be
  // caught before the overflow test, since its result is infinite too.
  if (std::isnan(x) || std::isnan(y)) return r;
  if (x == 0 && y < 0) return Report(_SING, "pow", x, y, r);
  if (std::isnan(r)) return Report(_DOMAIN, "pow", x, y, r);
  if (std::isfinite(x) && std::isfinite(y)) {
    if (std::isinf(r)) return Report(_OVERFLOW, "pow", x, y, r);
    // A zero base is excluded because pow(0, 2) is exactly 0, not an underflow.
    if (x != 0 && IsTiny(r)) return Report(_UNDERFLOW, "pow", x, y, r);
  }
  return r;
}
double MathSin(double x) { return Trig("sin", Sin, x); }
double MathCos(double x) { return Trig("cos", Cos, x); }
double MathTan(double x) { return Trig("tan", Tan, x); }
double MathAsin(double x) {
  double r = std::asin(x);
  return std::fabs(x) > 1 ? Report(_DOMAIN, "asin", x, 0, r) : r;
}
double MathAcos(double x) {
  double r = std::acos(x);
  return std::fabs(x) > 1 ? Report(_DOMAIN, "acos", x, 0, r) : r;
}
double MathAtan(double x) { return std::atan(x); }
double MathAtan2(double y, double x) { return std::atan2(y, x); }
double MathSinh(double x) { return Overflowing("sinh", Sinh, x); }
double MathCosh(double x) { return Overflowing("cosh", Cosh, x); }
double MathTanh(double x) { return std::tanh(x); }
