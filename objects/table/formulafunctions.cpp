/*
 * Carries out the built-in functions of the formula language. A name is looked up once to get its
 * number; at run time that number selects the code, either in the dispatcher at the end or in the
 * helper it calls for maths, rounding, aggregates, texts or dates. Arguments arrive in an array
 * whose first element also receives the result, so a helper must read what it needs before setting
 * it. Zero means success; one means failure, with a message and a detail left in shared buffers.
 * Text positions count bytes, and cuts are moved so that no double-byte character is split.
 */
#include "objects/table/formulafunctions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "objects/table/date.h"
#include "objects/table/exprhost.h"
#include "objects/table/transexpr.h"
#include "platform/app/wnd.h"
#include "platform/core/crt.h"
#include "platform/core/msgbox.h"
#include "platform/core/time.h"
#include "platform/win/winuser.h"

namespace {
constexpr BYTE N = EXPR_TYPE_NUMBER, L = EXPR_TYPE_LOGICAL, T = EXPR_TYPE_TEXT, A = EXPR_TYPE_ANY;
}  // namespace

// The index is the function's number, and the case labels below use the same numbers, so a row
// inserted in the middle would shift every later function onto the wrong code. Row 0 is a
// placeholder, which leaves 0 free to mean "no such function". Each row gives the least and
// greatest argument count, the types of the first three arguments and the name.
const tagFormulaFunction g_FormulaFunctions[EXPR_FUNCTION_COUNT + 1] = {
    {0, 0, {A, A, A}, {}, ""},
    {3, 255, {N, A, A}, {}, "choose"},
    {0, 0, {A, A, A}, {}, "err"},
    {1, 1, {N, A, A}, {}, "int"},
    {1, 1, {N, A, A}, {}, "abs"},
    {1, 1, {N, A, A}, {}, "sqrt"},
    {1, 1, {N, A, A}, {}, "log10"},
    {1, 1, {N, A, A}, {}, "ln"},
    {0, 0, {A, A, A}, {}, "pi"},
    {1, 1, {N, A, A}, {}, "sin"},
    {1, 1, {N, A, A}, {}, "cos"},  // 10
    {1, 1, {N, A, A}, {}, "tan"},
    {2, 2, {N, N, A}, {}, "atan2"},
    {1, 1, {N, A, A}, {}, "atan"},
    {1, 1, {N, A, A}, {}, "asin"},
    {1, 1, {N, A, A}, {}, "acos"},
    {1, 1, {N, A, A}, {}, "exp"},
    {2, 2, {N, N, A}, {}, "mod"},
    {1, 1, {N, A, A}, {}, "sign"},
    {1, 1, {N, A, A}, {}, "istime"},
    {1, 1, {N, A, A}, {}, "isdate"},  // 20
    {2, 2, {N, T, A}, {}, "timestring"},
    {2, 2, {N, T, A}, {}, "datestring"},
    {0, 0, {A, A, A}, {}, "rand"},
    {3, 3, {N, N, N}, {}, "date"},
    {0, 0, {A, A, A}, {}, "now"},
    {1, 1, {N, A, A}, {}, "rmbupper"},
    {1, 1, {N, A, A}, {}, "cnumber"},
    {1, 1, {N, A, A}, {}, "trunc"},
    {3, 3, {L, A, A}, {}, "iff"},
    {1, 1, {N, A, A}, {}, "day"},  // 30
    {1, 1, {N, A, A}, {}, "month"},
    {1, 1, {N, A, A}, {}, "year"},
    {2, 2, {N, N, A}, {}, "round"},
    {3, 3, {N, N, N}, {}, "time"},
    {1, 1, {N, A, A}, {}, "hour"},
    {1, 1, {N, A, A}, {}, "minute"},
    {1, 1, {N, A, A}, {}, "second"},
    {1, 1, {A, A, A}, {}, "isnumber"},
    {1, 1, {A, A, A}, {}, "isstring"},
    {1, 1, {T, A, A}, {}, "len"},  // 40
    {1, 1, {T, A, A}, {}, "value"},
    {1, 2, {N, N, A}, {}, "string"},
    {3, 3, {T, N, N}, {}, "mid"},
    {1, 1, {N, A, A}, {}, "char"},
    {1, 1, {T, A, A}, {}, "code"},
    {2, 3, {T, T, N}, {}, "find"},
    {0, 0, {A, A, A}, {}, "bell"},
    {1, 255, {A, A, A}, {}, "sum"},
    {1, 255, {A, A, A}, {}, "avg"},
    {1, 255, {A, A, A}, {}, "count"},  // 50
    {1, 255, {A, A, A}, {}, "min"},
    {1, 255, {A, A, A}, {}, "max"},
    {1, 255, {A, A, A}, {}, "var"},
    {1, 255, {A, A, A}, {}, "varp"},
    {1, 255, {A, A, A}, {}, "stdev"},
    {1, 255, {A, A, A}, {}, "stdevp"},
    {2, 2, {T, T, A}, {}, "exact"},
    {2, 2, {T, N, A}, {}, "rept"},
    {1, 1, {T, A, A}, {}, "upper"},
    {1, 1, {T, A, A}, {}, "lower"},  // 60
    {2, 2, {T, N, A}, {}, "left"},
    {2, 2, {T, N, A}, {}, "right"},
    {4, 4, {T, N, N}, {}, "replace"},
    {1, 1, {T, A, A}, {}, "trim"},
    {2, 2, {N, N, A}, {}, "pow"},
    {1, 1, {N, A, A}, {}, "pow10"},
    {1, 1, {N, A, A}, {}, "sinh"},
    {1, 1, {N, A, A}, {}, "cosh"},
    {1, 1, {N, A, A}, {}, "tanh"},
    {1, 1, {N, A, A}, {}, "asinh"},  // 70
    {1, 1, {N, A, A}, {}, "acosh"},
    {1, 1, {N, A, A}, {}, "atanh"},
    {1, 2, {N, N, A}, {}, "log"},
    {1, 1, {N, A, A}, {}, "getdate"},
    {1, 1, {N, A, A}, {}, "setdate"},
    {3, 26, {T, T, A}, {}, "sscanf"},
    {2, 255, {T, A, A}, {}, "sprintf"},
    {1, 1, {T, A, A}, {}, "asc"},
    {1, 1, {T, A, A}, {}, "gb"},
    {3, 4, {T, T, T}, {}, "substitute"},  // 80
    {1, 1, {T, A, A}, {}, "ltrim"},
    {1, 1, {T, A, A}, {}, "rtrim"},
    {2, 2, {N, N, A}, {}, "mround"},
    {2, 2, {N, N, A}, {}, "roundup"},
    {2, 2, {N, N, A}, {}, "rounddown"},
    {1, 1, {A, A, A}, {}, "isrange"},
    {1, 1, {N, A, A}, {}, "degrees"},
    {1, 1, {N, A, A}, {}, "radians"},
    {2, 2, {N, N, A}, {}, "floor"},
    {2, 2, {N, N, A}, {}, "ceiling"},  // 90
    {0, 0, {A, A, A}, {}, "today"},
    {1, 1, {A, A, A}, {}, "islogical"},
    {0, 0, {A, A, A}, {}, "quit"},
    {0, 0, {A, A, A}, {}, "version"},
    {2, 2, {N, N, A}, {}, "dateplus"},
    {2, 2, {N, N, A}, {}, "dateminus"},
    {2, 2, {N, N, A}, {}, "dateinteval"},
    {1, 1, {N, A, A}, {}, "weekday"},
    {1, 1, {N, A, A}, {}, "cweekday"},
    {1, 3, {T, T, N}, {}, "MessageBox"},  // 100
};

// Kind of the first error since the current math scope began, 0 for none. Both the runtime's error
// hook and the domain tests in CallMath write it.
int g_nMathError = 0;

// Ignores case and accepts a name that ends in a terminator, an underscore or byte 0xA0, so
// "SUM_x" finds sum. Returns 0 when nothing fits, and then leaves *pMin and *pMax as they were.
int LookupFormulaFunction(const char* pszName, int* pMin, int* pMax) {
  if (pszName == nullptr) return 0;
  for (int i = 1; i <= EXPR_FUNCTION_COUNT; ++i) {
    const char* pszEntry = g_FormulaFunctions[i].pszName;
    size_t k = 0;
    // Bytes from 0x80 up stop the match, so half of a double-byte character can't pass for a
    // letter under some locale.
    while (pszEntry[k] != '\0' && pszName[k] != '\0' &&
           std::tolower((unsigned char)pszEntry[k]) == std::tolower((unsigned char)pszName[k]) &&
           (unsigned char)pszName[k] < 0x80)
      ++k;
    // The entry has to be used up in full, and the next byte must then end the name. For "log10"
    // the entry "log" matches three letters but is refused because "1" follows.
    if (pszEntry[k] != '\0') continue;
    const unsigned char next = (unsigned char)pszName[k];
    if (next == '\0' || next == '_' || next == 0xA0) {
      if (pMin != nullptr) *pMin = g_FormulaFunctions[i].nMinArgs;
      if (pMax != nullptr) *pMax = g_FormulaFunctions[i].nMaxArgs;
      return i;
    }
  }
  return 0;
}

// ---- Messages ------------------------------------------------------------------------------------

namespace {

void SetMessage(const char* pszMessage, const char* pszDetail = "") {
  // The texts go through "%s", so a percent sign in them is printed and not read as a conversion.
  std::snprintf(g_szExprMessage, sizeof g_szExprMessage, "%s", pszMessage);
  std::snprintf(g_szExprDetail, sizeof g_szExprDetail, "%s", pszDetail);
}

// Writes a formatted message (and detail, when one is given) and answers failure.
__attribute__((format(printf, 1, 2))) int Fail(const char* pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  std::vsnprintf(g_szExprMessage, sizeof g_szExprMessage, pszFormat, ap);
  va_end(ap);
  // Clearing the detail here means Detail has to be called after Fail; in the other order its text
  // would be lost.
  g_szExprDetail[0] = '\0';
  return 1;
}

// Adds the second line and leaves the message alone. It returns 1 like Fail, so that "return
// Fail(...), Detail(...)" still reports failure.
__attribute__((format(printf, 1, 2))) int Detail(const char* pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  std::vsnprintf(g_szExprDetail, sizeof g_szExprDetail, pszFormat, ap);
  va_end(ap);
  return 1;
}

}  // namespace

// Like the other Report functions it returns nothing, which is why callers write "return
// Report...(...), 1".
void ReportDomainError(const char* pszFunction, unsigned nArg, double dLow, double dHigh, double dValue) {
  Fail("函数%s第%u个参数定义域错误", pszFunction, nArg);
  Detail("该值应在%.12g与%.12g之间,现在却是%.12g", dLow, dHigh, dValue);
}

void ReportArgumentTypeError(const char* pszFunction, unsigned nArg, int nExpected, int nActual) {
  char sz1[32], sz2[32];
  Fail("函数%s第%u个参数类型不匹配", pszFunction, nArg);
  Detail("应为%s,实为%s", ExprTypeName(nExpected, sz1), ExprTypeName(nActual, sz2));
}

void ReportArgumentCountError(const char* pszFunction, int nMin, int nMax, int nActual) {
  char szExpected[32];
  if (nMin == nMax) std::snprintf(szExpected, sizeof szExpected, "%d", nMin);
  else std::snprintf(szExpected, sizeof szExpected, "%d到%d", nMin, nMax);
  Fail("函数%s的参数", pszFunction);
  Detail("应为%s,实为%d个", szExpected, nActual);
}

void ReportInvalidTime(const char* pszFunction, int nArg, unsigned long nValue) {
  Fail("函数%s的第%d个参数", pszFunction, nArg);
  Detail("出现非法的时间值%lu", nValue);
}

void ReportInvalidDate(const char* pszFunction, int nArg, unsigned long nValue) {
  Fail("函数%s的第%d个参数", pszFunction, nArg);
  Detail("出现非法的日期值%lu", nValue);
}

void ReportStringTooLong(const char* pszFunction) {
  Fail("函数%s生成的字符串结果太长", pszFunction);
  Detail("字符串不能超过254字节");
}

// The texts stand in the order of the runtime's math error types 1 to 6, from domain error to
// partial loss of significance. Each needs exactly one %s, since the chosen text itself serves as
// the format.
void ReportMathError(const char* pszFunction, int nKind) {
  static const char* const aTexts[6] = {"数学函数%s定义域错误",   "数学函数%s参数异常",
                                        "数学函数%s数值上溢错误", "数学函数%s数值下溢错误",
                                        "数学函数%s数值有效位全部丢失", "数学函数%s数值有效位部分丢失"};
  // An unknown kind is shown as a domain error, which also keeps the index inside the array.
  if (nKind < 1 || nKind > 6) nKind = 1;
  std::snprintf(g_szExprMessage, sizeof g_szExprMessage, aTexts[nKind - 1], pszFunction);
  g_szExprDetail[0] = '\0';
  // Once reported, the error is cleared so that it isn't reported a second time.
  g_nMathError = 0;
}

void ReportFunctionFailure(const char* pszFunction, int nArg) {
  Fail("函数%s运行错误", pszFunction);
  Detail("第%d个参数的内容不能为空", nArg);
}

// ---- Double-byte texts -----------------------------------------------------------------------------

bool IsTrailBytePosition(const char* pszText, int nPos) {
  // A high byte may be either half of a character, so only a walk from the start can tell. For the
  // bytes B0 A1 B0 A2, position 1 is stepped over (0 to 2) and answers true, while position 2 is
  // landed on and answers false. nPos must not lie beyond the terminator.
  if (pszText == nullptr || nPos <= 0 || !((unsigned char)pszText[nPos] & 0x80)) return false;
  int i = 0;
  while (i < nPos) i += ((unsigned char)pszText[i] >= 0x80 && pszText[i + 1] != '\0') ? 2 : 1;
  return i > nPos;
}

// Returns the byte position of the first match at or after nStart, or -1. An empty pszWhat is
// never found, which also spares callers a loop that makes no progress.
int FindTextMbcs(const char* pszText, const char* pszWhat, int nStart) {
  if (pszText == nullptr || pszWhat == nullptr || *pszWhat == '\0') return -1;
  const size_t nWhat = std::strlen(pszWhat);
  // The walk begins at 0 even when nStart is larger, to stay in step with the characters. In B0 A1
  // A1 A2 a plain byte search for A1 A1 would hit position 1, across two characters; here only 0
  // and 2 are tried.
  int i = 0;
  while (pszText[i] != '\0') {
    if (i >= nStart && std::strncmp(pszText + i, pszWhat, nWhat) == 0) return i;
    i += ((unsigned char)pszText[i] >= 0x80 && pszText[i + 1] != '\0') ? 2 : 1;
  }
  return -1;
}

void TrimLeftBlanks(char* psz) {
  if (psz == nullptr) return;
  size_t i = 0;
  while (psz[i] == ' ' || psz[i] == '\t') ++i;
  // The ranges overlap, hence memmove; the extra byte carries the terminator along.
  if (i > 0) std::memmove(psz, psz + i, std::strlen(psz + i) + 1);
}

void TrimRightBlanks(char* psz) {
  if (psz == nullptr) return;
  // Scanning backward by bytes is enough here, because neither a space nor a tab occurs as the
  // second byte of a GB character.
  size_t n = std::strlen(psz);
  while (n > 0 && (psz[n - 1] == ' ' || psz[n - 1] == '\t')) --n;
  psz[n] = '\0';
}

// ---- Evaluation -----------------------------------------------------------------------------------

namespace {

// These three strings are indexed by twice the digit or position, so each character must take
// exactly two bytes in the compiled program, as in a GB code page and not in UTF-8.
const char* kDigitsUpper = "零壹贰叁肆伍陆柒捌玖";
// Indexed by decimal position: 0 is 元, 4 is 万, 8 is 亿. There are sixteen units, which is why
// CallRmbUpper stops below 1e16.
const char* kUnitsUpper = "元拾佰仟万拾佰仟亿拾佰仟万拾佰仟";
const char* kNumerals = "○一二三四五六七八九";

// A number that must be an integer, truncated toward zero into 32 bits (saturating).
int ToInt(double d) {
  // Only NaN differs from itself; it becomes 0. This test and the two limits must come before the
  // cast, which is undefined for values that don't fit.
  if (!(d == d)) return 0;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return (int)d;
}

// A date or time argument as an unsigned number; anything that is no such number becomes one
// that no calendar accepts.
DWORD ToUnsigned(double d) {
  // The negated form also catches NaN, for which every comparison is false.
  if (!(d >= 0 && d < 4294967296.0)) return 0xFFFFFFFFu;
  return (DWORD)d;
}

// A value without a text reads as empty. The pointer belongs to v and ends with the next Set call
// on it.
const char* Text(const tagExprValue& v) { return v.pszText != nullptr ? v.pszText : ""; }

void SetNumber(tagExprValue& v, double d) {
  // The old text goes first, so no pointer into it may be used afterwards. The error mark nError
  // is left alone, on which choose and iff rely.
  ExprFreeText(v.pszText);
  v.nType = EXPR_TYPE_NUMBER;
  v.dNumber = d;
}

void SetLogical(tagExprValue& v, bool b) {
  ExprFreeText(v.pszText);
  v.nType = EXPR_TYPE_LOGICAL;
  v.dNumber = b ? 1 : 0;
}

void SetText(tagExprValue& v, const char* p, int n = -1) {
  // The new text is made before the old one is freed, so p may point into v's own text.
  char* pNew = ExprNewText(p, n);
  ExprFreeText(v.pszText);
  v.pszText = pNew;
  v.nType = EXPR_TYPE_TEXT;
  v.dNumber = 0;
}

int HandleMathError(const char* pszName) {
  if (g_nMathError != 0) {
    ReportMathError(pszName, g_nMathError);
    return 1;
  }
  return 0;
}

int ExprMathErrorHandler(struct _exception* e) {
  // The first error is kept because later ones in the same formula are usually its consequences.
  // The nonzero return tells the runtime that the error has been dealt with.
  if (g_nMathError == 0) g_nMathError = e->type;
  return 1;
}

// The math error hook is ours while a built-in math function computes.
class CMathErrorScope {
 public:
  // Resetting the error here keeps one left by an earlier call from failing this one.
  CMathErrorScope() : m_pPrevious(AfxSetMathErrorHandler(ExprMathErrorHandler)) { g_nMathError = 0; }
  // Restoring in the destructor covers every way out of CallMath, including the early return on an
  // error.
  ~CMathErrorScope() { AfxSetMathErrorHandler(m_pPrevious); }

 private:
  PFN_MATHERR m_pPrevious;
};

int CallMath(int nFunction, const char* pszName, int nCount, tagExprValue* a) {
  CMathErrorScope scope;
  const double x = a[0].dNumber;
  // The second element is read only when it was passed, as log may be called with one argument.
  const double y = nCount > 1 ? a[1].dNumber : 0;
  double r = 0;
  switch (nFunction) {
    case 5: r = MathSqrt(x); break;
    case 6: r = MathLog10(x); break;
    case 7: r = MathLog(x); break;
    case 9: r = MathSin(x); break;
    case 10: r = MathCos(x); break;
    case 11: r = MathTan(x); break;
    case 12: r = MathAtan2(x, y); break;
    case 13: r = MathAtan(x); break;
    case 14: r = MathAsin(x); break;
    case 15: r = MathAcos(x); break;
    case 16: r = MathExp(x); break;
    case 65: r = MathPow(x, y); break;
    case 66: r = MathPow(10, x); break;
    case 67: r = MathSinh(x); break;
    case 68: r = MathCosh(x); break;
    case 69: r = MathTanh(x); break;
    // Inverse hyperbolic sine as ln(x + sqrt(x² + 1)); for 0 this is ln 1, which is 0.
    case 70: r = MathLog(x + MathSqrt(x * x + 1)); break;
    // Below 1 there is no real result. Setting the error by hand sends it through the same report
    // as an error from the runtime.
    case 71:
      if (x < 1) g_nMathError = _DOMAIN;
      else r = MathLog(x + MathSqrt(x * x - 1));
      break;
    // Both ends are excluded because they would divide by zero or take the logarithm of 0. For 0.5
    // the result is half of ln(1.5 / 0.5), about 0.549.
    case 72:
      if (!(x > -1 && x < 1)) g_nMathError = _DOMAIN;
      else r = 0.5 * MathLog((1 + x) / (1 - x));
      break;
    // The base is 10 unless given. Base 1 is refused because its logarithm, the divisor, is 0;
    // log(8, 2) is ln 8 / ln 2 = 3.
    case 73:
      if (nCount < 2) r = MathLog10(x);
      else if (y == 1) g_nMathError = _DOMAIN;
      else r = MathLog(x) / MathLog(y);
      break;
    default: break;
  }
  // Tested before the result is stored, so a failed call leaves a[0] as it was.
  if (HandleMathError(pszName)) return 1;
  SetNumber(a[0], r);
  return 0;
}

int CallRounding(int nFunction, const char* pszName, tagExprValue* a) {
  const double x = a[0].dNumber, y = a[1].dNumber;
  switch (nFunction) {
    case 17: {  // mod: the sign of the divisor
      if (y == 0) return Fail("函数mod第2个参数不能为0");
      if (x == 0) return SetNumber(a[0], 0), 0;
      double r = std::fmod(x, y);
      // fmod takes the sign of the dividend, so the divisor is added when the signs differ:
      // mod(-7, 3) goes from -1 to 2, and mod(7, -3) from 1 to -2.
      if (r != 0 && ((x < 0) != (y < 0))) r += y;
      SetNumber(a[0], r);
      return 0;
    }
    case 33:
    case 84:
    case 85: {
      const int n = ToInt(y);
      // A negative count rounds to the left of the decimal point: round(1234, -2) scales by 0.01
      // to 12.34, keeps 12 and gives 1200.
      if (n < -8 || n > 8) return ReportDomainError(pszName, 2, -8, 8, y), 1;
      const double p = std::pow(10.0, n);
      double r;
      if (nFunction == 33) {
        double i;
        // modf gives a whole part and a fraction of the same sign. The limit lies just under one
        // half because scaling can fall short: 1.005 * 100 comes out slightly below 100.5 and
        // should still give 1.01.
        const double f = std::modf(x * p, &i);
        if (f >= 0.49999999) r = (i + 1) / p;
        else if (f <= -0.49999999) r = (i - 1) / p;
        else r = i / p;
      } else {
        // Working on the magnitude makes roundup go away from zero and rounddown toward it: with
        // one decimal, -2.31 becomes -2.4 and -2.3.
        const double m = std::fabs(x) * p;
        r = (nFunction == 84 ? std::ceil(m) : std::floor(m)) / p;
        if (x < 0) r = -r;
      }
      SetNumber(a[0], r);
      return 0;
    }
    case 83:
    case 89:
    case 90: {
      if (y == 0) return Fail("函数%s第2个参数不能为0", pszName);
      // Zero has to be answered before the sign test, which counts it as positive and would refuse
      // it beside a negative step.
      if (x == 0) return SetNumber(a[0], 0), 0;
      if ((x < 0) != (y < 0)) {
        Fail("函数%s两个参数的正负符必须相同", pszName);
        return Detail("而现在第1个参数为%.12g,第2个参数为%.12g", x, y);
      }
      const double ax = std::fabs(x), ay = std::fabs(y);
      double r;
      // On magnitudes, 7 with step 3 gives 6 for mround and floor, and 9 for ceiling. A tie such
      // as 7.5 goes up to 9, so negative ties move away from zero. The sign is put back below.
      if (nFunction == 83) r = ay * std::floor(ax / ay + 0.5);
      else if (nFunction == 89) r = ay * std::floor(ax / ay);
      else r = ay * std::ceil(ax / ay);
      SetNumber(a[0], x < 0 ? -r : r);
      return 0;
    }
    default: return 0;
  }
}

// ---- Aggregates ----

int CallAggregate(const tagExprEnv* pEnv, int nFunction, const char* pszName, int nCount, tagExprValue* a,
                  const tagExprCallSite* pSite) {
  // The extremes start at the far ends of the number range, so the first value replaces both.
  double dTotal = 0, dSquares = 0, dMin = 1.797693e308, dMax = -1.797693e308;
  long n = 0, nCounted = 0;
  auto add = [&](double v, bool bTaken) {
    ++n;
    // Two counts are kept. For cells 0, 5 and 7, count answers 2 because a plain zero isn't
    // counted, while avg divides by all 3. Cells picked by a condition count even when they are
    // zero.
    if (v != 0 || bTaken) ++nCounted;
    dTotal += v;
    dSquares += v * v;
    dMin = std::min(dMin, v);
    dMax = std::max(dMax, v);
  };
  for (int i = 0; i < nCount; ++i) {
    const tagExprValue& arg = a[i];
    if (arg.nType == EXPR_TYPE_NUMBER || arg.nType == EXPR_TYPE_LOGICAL) {
      add(arg.dNumber, false);
      continue;
    }
    if (arg.nType != EXPR_TYPE_RANGE) {
      char sz[32];
      Fail("函数%s第%u个参数类型不匹配", pszName, (unsigned)(i + 1));
      return Detail("应为数字或表元区域,现在为%s", ExprTypeName(arg.nType, sz));
    }
    if (pEnv->pCell == nullptr) return Fail("公式不在表格中,不能引用表元");
    int r1, c1, r2, c2;
    // Relative references in the range are resolved from the cell that holds the formula.
    DecodeCellRange(arg.aItems, pEnv->nRow, pEnv->nColumn, &r1, &c1, &r2, &c2);
    // A logical argument right after a range is that range's condition. Its value isn't enough,
    // since it must be worked out anew for each cell, so the call site is needed to reach its
    // code.
    const bool bCondition = i + 1 < nCount && a[i + 1].nType == EXPR_TYPE_LOGICAL && pSite != nullptr;
    BYTE condition[EXPR_CODE_BUFFER];
    if (bCondition) {
      // The condition's code reaches from its own start to the start of the next argument, or to
      // the call itself when it is the last one.
      const int nFrom = a[i + 1].nCodeStart;
      const int nTo = i + 2 < nCount ? a[i + 2].nCodeStart : pSite->nCallPos;
      const int k = CopyExpressionCode(condition, pSite->pCode, nFrom, nTo);
      if (k == 0 || !ValidateExpressionCode(condition, k + 1)) return Fail("函数%s的条件无法计算", pszName);
    }
    int nRows = 0, nColumns = 0;
    pEnv->pCell->GetTableExtent(&nRows, &nColumns);
    // Only cells inside the table are visited: others give nothing whatever the condition.
    const int nLastRow = std::min(r2, nRows - 1), nLastColumn = std::min(c2, nColumns - 1);
    for (int r = std::max(r1, 0); r <= nLastRow; ++r) {
      for (int c = std::max(c1, 0); c <= nLastColumn; ++c) {
        if (bCondition) {
          // The condition's relative references follow the cell.
          tagExprEnv env = *pEnv;
          // The offset counts from r1, the range's own first row, even when the loop starts later.
          // With the formula in row 10 and a range from row 0, cell row 2 is tested as if from row
          // 12, so a reference to ten rows up reads row 2.
          env.nRow = (WORD)(pEnv->nRow + (r - r1));
          env.nColumn = (WORD)(pEnv->nColumn + (c - c1));
          tagVariableValue result{};
          const WORD nResult = RunExpressionCode(&env, condition, &result);
          // A text result belongs to this loop and has to be freed before the cell is skipped.
          if (nResult == EXPR_RESULT_TEXT) ExprFreeText(result.pszText);
          // Anything but a logical true leaves the cell out; a condition that fails for one cell
          // doesn't fail the whole function.
          if (nResult != EXPR_RESULT_LOGICAL || result.dNumber == 0) continue;
        }
        double d = 0;
        CString* pText = nullptr;
        const int nKind = pEnv->pCell->GetTableCellValue(&d, r, c, &pText);
        delete pText;
        // Only numbers and logicals take part. Texts, missing cells and cells whose own formula
        // failed are passed over without an error.
        if (nKind == 0 || nKind == 2) add(d, bCondition);
      }
    }
    // The condition is used up with its range; otherwise the next round would add its value as a
    // number.
    if (bCondition) ++i;
  }
  double r = 0;
  switch (nFunction) {
    case 48: r = dTotal; break;
    case 49:
      if (n < 1) return Fail("参与函数avg的数据个数不能为0"), Detail("否则计算过程中会出现除0错误");
      r = dTotal / n;
      break;
    case 50: r = nCounted; break;
    // With no data the result is 0 and not the starting extreme.
    case 51: r = n > 0 ? dMin : 0; break;
    case 52: r = n > 0 ? dMax : 0; break;
    case 53:
    case 55:
      if (n < 2) return Fail("参与函数%s的数据个数不能小于2", pszName), Detail("否则计算过程中会出现除0错误");
      // Sample variance from the running sums. For 2, 4 and 6 they are 12 and 56, so 56 / 2 - 144
      // / 6 = 4. The cast makes the product a double, so it can't overflow an integer with many
      // cells.
      r = dSquares / (n - 1) - dTotal * dTotal / ((double)(n - 1) * n);
      // Rounding can leave a variance of nearly equal values just under 0, which would make the
      // root NaN.
      if (nFunction == 55) r = std::sqrt(std::max(r, 0.0));
      break;
    default:
      if (n < 1) return Fail("参与函数%s的数据个数不能为0", pszName), Detail("否则计算过程中会出现除0错误");
      // Population variance, the mean of the squares less the square of the mean: for 2, 4 and 6
      // that is 56 / 3 - 16, about 2.67.
      r = dSquares / n - (dTotal / n) * (dTotal / n);
      if (nFunction == 56) r = std::sqrt(std::max(r, 0.0));
      break;
  }
  SetNumber(a[0], r);
  return 0;
}

// ---- Texts ----

// The text x with its length; a result longer than 254 bytes is refused.
int SetTextChecked(tagExprValue& v, const std::string& s, const char* pszName) {
  // On failure v keeps its old content.
  if (s.size() > 254) return ReportStringTooLong(pszName), 1;
  SetText(v, s.c_str(), (int)s.size());
  return 0;
}

// One piece of a sprintf format: a conversion at its start, formatted with the argument.
struct tagConversion {
  // The "l" is dropped because the arguments are passed as int, unsigned or double, and "%ld"
  // would make snprintf read a long.
  std::string spec;  // "%", flag, width, precision and letter, without "l"
  char letter = 0;
  bool bLong = false;
  int nWidth = 0, nPrecision = 0;
  size_t nEnd = 0;  // bytes of the conversion in the piece
};

// The piece must begin with "%". False means the text is no supported conversion, and the caller
// then copies it as it stands.
bool ParseConversion(const std::string& piece, tagConversion* pConv) {
  size_t i = 1;
  pConv->spec = "%";
  // strchr also finds the terminator of its list, hence the separate test for a zero byte. A
  // leading 0, as in "%05d", isn't taken as a flag here but goes through with the width digits.
  if (i < piece.size() && std::strchr("-+#", piece[i]) != nullptr && piece[i] != '\0') pConv->spec += piece[i++];
  auto digits = [&](int* pValue) {
    long v = 0;
    while (i < piece.size() && piece[i] >= '0' && piece[i] <= '9') {
      // The cap stops the value from overflowing on a long run of digits. The text in spec keeps
      // them all, so the caller has to check the width before using it.
      v = std::min(v * 10 + (piece[i] - '0'), 100000L);
      pConv->spec += piece[i++];
    }
    *pValue = (int)v;
  };
  digits(&pConv->nWidth);
  if (i < piece.size() && piece[i] == '.') {
    pConv->spec += piece[i++];
    digits(&pConv->nPrecision);
  }
  if (i < piece.size() && piece[i] == 'l') pConv->bLong = true, ++i;
  // Only letters with a matching argument type get through. "%n" and "%*d" fail here, so snprintf
  // is never asked for an argument that isn't passed.
  if (i >= piece.size() || piece[i] == '\0' || std::strchr("diouxXfegEGs", piece[i]) == nullptr) return false;
  pConv->letter = piece[i];
  pConv->spec += piece[i++];
  pConv->nEnd = i;
  return true;
}

int CallSprintf(const char* pszName, int nCount, tagExprValue* a) {
  const std::string format = Text(a[0]);
  if (format.empty()) return ReportFunctionFailure(pszName, 1), 1;
  // All types are checked before anything is formatted, even those of arguments the format doesn't
  // use.
  for (int i = 1; i < nCount; ++i) {
    const BYTE t = a[i].nType;
    if (t != EXPR_TYPE_NUMBER && t != EXPR_TYPE_LOGICAL && t != EXPR_TYPE_TEXT) {
      char sz[32];
      Fail("函数%s第%u个参数类型不匹配", pszName, (unsigned)(i + 1));
      return Detail("应为数字,文字或逻辑型,而现在是%s", ExprTypeName(t, sz));
    }
  }
  // Cut before every "%" followed neither by "%" nor by the end.
  std::string result;
  int nNextArg = 1;
  size_t nPieceStart = 0;
  // The loop goes one step past the last byte so that the final piece is flushed. "x=%d, y=%s" is
  // cut into "x=", "%d, y=" and "%s", so each piece holds at most one conversion, at its start.
  for (size_t i = 0; i <= format.size(); ++i) {
    const bool bCut = i == format.size() || (i > nPieceStart && format[i] == '%' && i + 1 < format.size() &&
                                              format[i + 1] != '%');
    if (!bCut) continue;
    const std::string piece = format.substr(nPieceStart, i - nPieceStart);
    nPieceStart = i;
    if (piece.empty()) continue;
    tagConversion conv;
    if (piece[0] != '%' || !ParseConversion(piece, &conv)) {
      result += piece;
    } else {
      const tagExprValue* pArg = nNextArg < nCount ? &a[nNextArg] : nullptr;
      // The argument is used up even when its type doesn't fit, so later conversions keep their
      // partners.
      ++nNextArg;
      const bool bText = conv.letter == 's';
      // A missing or unsuitable argument leaves the conversion in the result as written: "%d %s"
      // with 5 and 6 gives "5 %s".
      if (pArg == nullptr || (pArg->nType == EXPR_TYPE_TEXT) != bText) {
        result += piece;
      } else {
        if (conv.nWidth > 254 || conv.nPrecision > 254) return ReportStringTooLong(pszName), 1;
        char buffer[EXPR_CODE_BUFFER * 2];
        int n = 0;
        const double d = pArg->dNumber;
        switch (conv.letter) {
          case 's': n = std::snprintf(buffer, sizeof buffer, conv.spec.c_str(), Text(*pArg)); break;
          case 'd':
          case 'i': n = std::snprintf(buffer, sizeof buffer, conv.spec.c_str(), ToInt(d)); break;
          case 'o':
          case 'u':
          case 'x':
          case 'X': {
            // Going through 64 bits lets negative numbers wrap as in C, so -1 prints as
            // 4294967295; a direct cast from a negative double to unsigned is undefined. The
            // limits keep the first cast in range.
            const LONGLONG v = !(d == d) ? 0 : d >= 9.2e18 ? (LONGLONG)9.2e18 : d <= -9.2e18 ? -(LONGLONG)9.2e18 : (LONGLONG)d;
            n = std::snprintf(buffer, sizeof buffer, conv.spec.c_str(), (unsigned)(DWORD)v);
            break;
          }
          default: {
            // Without "l" the number is first rounded to a float: 0.1 with "%.10f" shows
            // 0.1000000015, with "%.10lf" 0.1000000000. NaN and values too large for a float stay
            // double.
            const double v = conv.bLong || !(std::fabs(d) < 3.4e38) ? d : (double)(float)d;
            n = std::snprintf(buffer, sizeof buffer, conv.spec.c_str(), v);
            break;
          }
        }
        if (n < 0 || n >= (int)sizeof buffer) return ReportStringTooLong(pszName), 1;
        result.append(buffer, (size_t)n);
        // The literal text after the conversion, as the C library writes it.
        for (size_t k = conv.nEnd; k < piece.size(); ++k) {
          result += piece[k];
          if (piece[k] == '%' && k + 1 < piece.size() && piece[k + 1] == '%') ++k;
        }
      }
    }
    // Checked after each piece, so the text can't grow far beyond the limit before it is refused.
    if (result.size() > 254) return ReportStringTooLong(pszName), 1;
  }
  return SetTextChecked(a[0], result, pszName);
}

int CallRmbUpper(tagExprValue* a) {
  const double x = a[0].dNumber;
  // The negated test refuses NaN too. The upper limit matches the last entry of the unit string.
  if (!(x >= 0 && x < 1e16)) {
    Fail("函数rmbupper的参数值应在0到1e16之间");
    return Detail("而现在是%.12g", x);
  }
  std::string s;
  if (x < 0.01) {
    s = "零元整";
  } else {
    const double v = x * 100;
    const unsigned long long nYuan = (unsigned long long)std::floor(v / 100);
    // Position of the leading digit, or -1 when the whole part is 0. The digit loop is then
    // skipped, so 0.25 is written as 贰角伍分 alone.
    int nHighest = -1;
    for (unsigned long long k = nYuan; k > 0; k /= 10) ++nHighest;
    // Position of the last digit written; 100 stands for none yet.
    int nLastNonZero = 100;
    unsigned long long nPower = 1;
    for (int i = 0; i < nHighest; ++i) nPower *= 10;
    for (int pos = nHighest; pos >= 0; --pos, nPower /= 10) {
      const int digit = (int)(nYuan / nPower % 10);
      if (digit != 0) {
        s.append(kDigitsUpper + 2 * digit, 2);
        s.append(kUnitsUpper + 2 * pos, 2);
        nLastNonZero = pos;
      } else if (pos % 4 == 0 && nLastNonZero - pos < 4) {
        // A zero digit writes nothing itself, but a group's unit is still due if one of its digits
        // was written. For 105000 the zero at position 4 follows 壹拾 and adds 万, giving 壹拾万伍仟元整. In
        // 200000000 the 万 group is all zero and is left out.
        s.append(kUnitsUpper + 2 * pos, 2);
      }
    }
    const double dYuan = (double)nYuan * 100;
    const double r = v - dYuan;
    if (r < 1) {
      s += "整";
    } else {
      // r is the rest in hundredths, 0 to 99, so its two digits are the 角 and the 分.
      const int nTenths = (int)(r / 10) % 10, nHundredths = (int)r % 10;
      if (nTenths != 0) s.append(kDigitsUpper + 2 * nTenths, 2), s += "角";
      if (nHundredths != 0) s.append(kDigitsUpper + 2 * nHundredths, 2), s += "分";
    }
  }
  SetText(a[0], s.c_str(), (int)s.size());
  return 0;
}

int CallText(int nFunction, const char* pszName, int nCount, tagExprValue* a) {
  // A copy is needed because p is still read after a[0] has given up its own text.
  const std::string text = Text(a[0]);
  const int nLen = (int)text.size();
  const char* p = text.c_str();
  switch (nFunction) {
    case 40: SetNumber(a[0], nLen); return 0;
    case 41: SetNumber(a[0], AfxAtof(p)); return 0;
    case 43: {  // mid
      const int nStart = ToInt(a[1].dNumber), nCount2 = ToInt(a[2].dNumber);
      if (nStart < 1) return Fail("函数mid第2个参数的值应大于0"), Detail("而现在是%d", nStart);
      if (nCount2 < 0) return Fail("函数mid第3个参数的值应大于0"), Detail("而现在是%d", nCount2);
      if (nLen == 0 || nStart - 1 >= nLen) return SetText(a[0], nullptr), 0;
      int nBegin = nStart - 1;
      // Start and count are in bytes, and both ends widen to whole characters. For B0 A1 B0 A2,
      // mid from 2 for 2 bytes moves its start back and gives the first character; from 1 for 3
      // bytes it moves its end on and gives both.
      if (IsTrailBytePosition(p, nBegin)) --nBegin;
      int nEnd = (int)std::min<long>((long)nBegin + nCount2, nLen);
      if (nEnd < nLen && IsTrailBytePosition(p, nEnd)) ++nEnd;
      SetText(a[0], p + nBegin, nEnd - nBegin);
      return 0;
    }
    case 45: {  // code
      const unsigned char b0 = (unsigned char)p[0], b1 = b0 != 0 ? (unsigned char)p[1] : 0;
      // A double-byte character gives both bytes as one number: B0 A1 becomes 176 * 256 + 161 =
      // 45217. Other texts give their first byte, and an empty text gives 0.
      SetNumber(a[0], b0 >= 0xA0 && b1 >= 0xA0 ? b0 * 256 + b1 : b0);
      return 0;
    }
    case 46: {  // find
      const std::string in = Text(a[1]);
      const int nStart = nCount > 2 ? ToInt(a[2].dNumber) : 0;
      // a[0] is sought in a[1]. An empty text on either side, or a start past the end, counts as
      // not found and gives 0.
      if (text.empty() || in.empty() || (long)in.size() <= (long)nStart - 1) return SetNumber(a[0], 0), 0;
      int nBegin = std::max(nStart - 1, 0);
      if (IsTrailBytePosition(in.c_str(), nBegin)) --nBegin;
      const int nFound = FindTextMbcs(in.c_str(), p, nBegin);
      // The answer counts from 1, which leaves 0 for "not found": "b" in "abcb" from position 3
      // gives 4.
      SetNumber(a[0], nFound < 0 ? 0 : nFound + 1);
      return 0;
    }
    case 57: SetLogical(a[0], text == Text(a[1])); return 0;
    case 58: {  // rept
      const int n = ToInt(a[1].dNumber);
      if (nLen == 0 || n <= 0) return SetText(a[0], nullptr), 0;
      // Multiplied in 64 bits and tested before the loop, so a huge count neither wraps around nor
      // builds a huge text.
      if ((long long)n * nLen >= 255) return ReportStringTooLong(pszName), 1;
      std::string s;
      for (int i = 0; i < n; ++i) s += text;
      SetText(a[0], s.c_str(), (int)s.size());
      return 0;
    }
    case 59:
    case 60: {
      std::string s = text;
      if (nFunction == 59) _strupr(s.data());
      else _strlwr(s.data());
      SetText(a[0], s.c_str(), nLen);
      return 0;
    }
    case 61:
    case 62: {  // left, right
      const int n = ToInt(a[1].dNumber);
      if (n < 1) return Fail("函数%s第2个参数的值应大于0", pszName), Detail("而现在是%d", n);
      if (n >= nLen) return SetText(a[0], p, nLen), 0;
      if (nFunction == 61) {
        // A cut inside a character takes the whole of it, so left may return one byte more than
        // asked; right does the same at its start.
        const int nTake = IsTrailBytePosition(p, n) ? n + 1 : n;
        SetText(a[0], p, nTake);
      } else {
        int nBegin = nLen - n;
        if (IsTrailBytePosition(p, nBegin)) --nBegin;
        SetText(a[0], p + nBegin, nLen - nBegin);
      }
      return 0;
    }
    case 63: {  // replace
      // The function table holds only three argument types, so the fourth is checked here.
      if (a[3].nType != EXPR_TYPE_TEXT) return ReportArgumentTypeError(pszName, 4, EXPR_TYPE_TEXT, a[3].nType), 1;
      const int nStart = ToInt(a[1].dNumber), nCount2 = ToInt(a[2].dNumber);
      if (nStart < 1) return Fail("函数replace第2个参数的值应大于0"), Detail("而现在是%d", nStart);
      if (nCount2 < 0) return Fail("函数replace第3个参数的值应大于等于0"), Detail("而现在是%d", nCount2);
      const std::string repl = Text(a[3]);
      std::string s;
      int nBegin = nStart - 1;
      if (nBegin >= nLen) {
        // A start beyond the end appends the new text and ignores the count.
        s = text + repl;
      } else {
        long nLength = nCount2;
        // When the start moves back, the length grows by one to keep the end in place. For B0 A1
        // B0 A2, start 2 and count 1 replace exactly the first character.
        if (IsTrailBytePosition(p, nBegin)) --nBegin, ++nLength;
        long nEnd = std::min<long>(nBegin + nLength, nLen);
        if (nEnd < nLen && IsTrailBytePosition(p, (int)nEnd)) ++nEnd;
        s = text.substr(0, (size_t)nBegin) + repl + text.substr((size_t)nEnd);
      }
      return SetTextChecked(a[0], s, pszName);
    }
    case 64:
    case 81:
    case 82: {
      std::string s = text;
      // 81 trims only the left side, 82 only the right, and 64 passes both tests.
      if (nFunction != 82) TrimLeftBlanks(s.data());
      if (nFunction != 81) TrimRightBlanks(s.data());
      // Trimming moved the terminator inside the buffer but not s.size(), so the size must not be
      // passed here.
      SetText(a[0], s.c_str());
      return 0;
    }
    case 78: {  // asc
      std::string s;
      for (int i = 0; i < nLen;) {
        const unsigned char b = (unsigned char)p[i];
        if (b >= 0x80 && i + 1 < nLen) {
          // Full-width forms in row A3 lie 0x80 above their ASCII codes: A3 C1 becomes 41, "A".
          // Other double-byte characters stay, and a lone high byte at the end is copied as it is.
          if (b == 0xA3) s += (char)(((unsigned char)p[i + 1] + 0x80) & 0xFF);
          else s.append(p + i, 2);
          i += 2;
        } else {
          s += (char)b;
          ++i;
        }
      }
      SetText(a[0], s.c_str(), (int)s.size());
      return 0;
    }
    case 79: {  // gb
      std::string s;
      for (int i = 0; i < nLen;) {
        const unsigned char b = (unsigned char)p[i];
        if (b >= 0x80 && i + 1 < nLen) {
          s.append(p + i, 2);
          i += 2;
          continue;
        }
        // The reverse of asc: "A" (41) becomes A3 C1, and a space becomes two spaces. The text can
        // double in length, hence the checked store below.
        if (b >= 0x21 && b <= 0x7F) s += (char)0xA3, s += (char)(b + 0x80);
        else if (b == ' ') s += "  ";
        else s += (char)b;
        ++i;
      }
      return SetTextChecked(a[0], s, pszName);
    }
    case 80: {  // substitute
      long n = 0;
      if (nCount > 3) {
        if (a[3].nType != EXPR_TYPE_NUMBER) return ReportArgumentTypeError(pszName, 4, EXPR_TYPE_NUMBER, a[3].nType), 1;
        n = ToInt(a[3].dNumber);
        if (n < 0) return Fail("函数substitue第4个参数不能小于0");
      }
      const std::string from = Text(a[1]), to = Text(a[2]);
      std::string s = text;
      if (!text.empty() && !from.empty()) {
        std::string out;
        int nSeen = 0, i = 0, nCopied = 0;
        // The search runs on in the source text behind each match, so a replacement that contains
        // the sought text isn't replaced again.
        for (int k = FindTextMbcs(p, from.c_str(), 0); k >= 0; k = FindTextMbcs(p, from.c_str(), i)) {
          ++nSeen;
          // n picks one occurrence, 0 means all. For "abab" with "ab", "x" and 2, the first match
          // is only counted; the second copies "ab" from the source and adds "x", giving "abx".
          if (n == 0 || nSeen == n) {
            out.append(p + nCopied, (size_t)(k - nCopied));
            out += to;
            nCopied = k + (int)from.size();
          }
          i = k + (int)from.size();
          if (n != 0 && nSeen == n) break;
        }
        out.append(p + nCopied);
        s = out;
      }
      if (s.size() >= 255) return ReportStringTooLong(pszName), 1;
      SetText(a[0], s.c_str(), (int)s.size());
      return 0;
    }
    default: return 0;
  }
}

// ---- Dates and times ----

int CallDate(int nFunction, const char* pszName, int nCount, tagExprValue* a) {
  const double x = a[0].dNumber;
  // Dates are packed as yyyymmdd and times as hhmmss. A negative or oversized argument becomes a
  // value that the validity tests below refuse.
  const DWORD v = ToUnsigned(x);
  switch (nFunction) {
    case 19: SetLogical(a[0], x >= 0 && IsValidTime(v)); return 0;
    // v has already lost any fraction, so the whole-number test has to look at x.
    case 20: SetLogical(a[0], x >= 0 && std::trunc(x) == x && CDate(v).IsValid()); return 0;
    case 21:
    case 22: {
      char sz[EXPR_CODE_BUFFER];
      if (nFunction == 21) {
        if (!IsValidTime(v)) return ReportInvalidTime(pszName, 1, v), 1;
        FormatChineseTime(v, sz, Text(a[1]));
      } else {
        if (!CDate(v).IsValid()) return ReportInvalidDate(pszName, 1, v), 1;
        FormatChineseDate(v, sz, Text(a[1]));
      }
      SetText(a[0], sz);
      return 0;
    }
    case 24: {
      const CDate date(ToInt(a[0].dNumber), ToInt(a[1].dNumber), ToInt(a[2].dNumber));
      if (!date.IsValid()) return Fail("函数date返回了非法的日期值%lu", (unsigned long)date.m_nDate);
      SetNumber(a[0], date.m_nDate);
      return 0;
    }
    case 34: {
      // Held in 64 bits, so that carrying between extreme arguments can't overflow.
      long long h = ToInt(a[0].dNumber), m = ToInt(a[1].dNumber), s = ToInt(a[2].dNumber);
      if (s < 0) {
        // Borrows enough minutes to lift the seconds to 0 or more. -1 borrows one and gives 59;
        // -60 borrows two and gives 60, which the next test carries back. That test must therefore
        // follow this one.
        const long long k = 1 - s / 60;
        s += 60 * k, m -= k;
      }
      if (s > 59) m += s / 60, s %= 60;
      if (m < 0) {
        const long long k = 1 - m / 60;
        m += 60 * k, h -= k;
      }
      if (m > 59) h += m / 60, m %= 60;
      // Hours wrap around the day. -24 becomes 24 here and 0 on the next line. time(0, 0, -1)
      // passes through 59 seconds, 59 minutes and hour 23 to give 235959.
      if (h < 0) h = h % 24 + 24;
      if (h > 23) h %= 24;
      const long long t = h * 10000 + m * 100 + s;
      if (t < 0 || t > 0xFFFFFFFFLL || !IsValidTime((DWORD)t)) return Fail("函数time返回了非法的时间值%lu", (unsigned long)t);
      SetNumber(a[0], (double)t);
      return 0;
    }
    case 35:
    case 36:
    case 37:
      if (x == 0) return SetNumber(a[0], 0), 0;
      if (!IsValidTime(v)) return ReportInvalidTime(pszName, 1, v), 1;
      // Splits hhmmss: 93015 gives 9, 30 and 15.
      SetNumber(a[0], nFunction == 35 ? v / 10000 : nFunction == 36 ? v % 10000 / 100 : v % 100);
      return 0;
    case 30:
    case 31:
    case 32:
      // Zero answers 0 and isn't reported as an invalid date.
      if (x == 0) return SetNumber(a[0], 0), 0;
      if (!CDate(v).IsValid()) return ReportInvalidDate(pszName, 1, v), 1;
      // Splits yyyymmdd: 20240315 gives day 15, month 3 and year 2024.
      SetNumber(a[0], nFunction == 30 ? v % 100 : nFunction == 31 ? v % 10000 / 100 : v / 10000);
      return 0;
    case 95:
    case 96:
    case 97: {
      if (x == 0) return SetNumber(a[0], 0), 0;
      if (!CDate(v).IsValid()) return ReportInvalidDate(pszName, 1, v), 1;
      if (nFunction == 97) {
        const double y = a[1].dNumber;
        if (y == 0) return SetNumber(a[0], 0), 0;
        const DWORD w = ToUnsigned(y);
        if (!CDate(w).IsValid()) return ReportInvalidDate(pszName, 2, w), 1;
        SetNumber(a[0], DaysBetween(v, w));
        return 0;
      }
      const int n = ToInt(a[1].dNumber);
      SetNumber(a[0], nFunction == 95 ? CDate(v).AddDays(n) : CDate(v).SubtractDays(n));
      return 0;
    }
    case 98:
    case 99: {
      int w = 7;
      if (x != 0) {
        if (!CDate(v).IsValid()) return ReportInvalidDate(pszName, 1, v), 1;
        // The shift makes Monday 1 and Saturday 6; Sunday comes out as 0 and is turned into 7. A
        // zero date keeps the 7 set above.
        w = (int)((DateToDayNumber(v) + 2) % 7);
        if (w == 0) w = 7;
      }
      if (nFunction == 98) return SetNumber(a[0], w), 0;
      // The numeral string begins with zero, so day 1 picks 一. Sunday has a word of its own and
      // doesn't use the numeral for 7.
      std::string s = "星期";
      if (w == 7) s += "日";
      else s.append(kNumerals + 2 * w, 2);
      SetText(a[0], s.c_str());
      return 0;
    }
    default: (void)nCount; return 0;
  }
}

}  // namespace

// a must have room for one value even when nCount is 0, since a[0] is read at once and takes the
// result. Argument counts and the types listed in the table aren't checked again here.
int CallFormulaFunction(const tagExprEnv* pEnv, int nFunction, int nCount, tagExprValue* a,
                        const tagExprCallSite* pSite) {
  if (nFunction < 1 || nFunction > EXPR_FUNCTION_COUNT) return Fail("出现本版本不支持的函数,代号#%x", (unsigned)nFunction);
  const char* pszName = g_FormulaFunctions[nFunction].pszName;
  const double x = a[0].dNumber;
  // choose and iff run on error arguments so that an argument they do not select has no
  // effect; an error in the selector itself is the result's.
  if ((nFunction == EXPR_FN_CHOOSE || nFunction == EXPR_FN_IFF) && a[0].nError != 0) {
    // SetNumber leaves nError as it is, so the selector's error goes on with the result although
    // the call itself succeeds.
    SetNumber(a[0], 0);
    return 0;
  }
  switch (nFunction) {
    case 1: {  // choose
      const int k = (SHORT)ToInt(x);
      // The selector counts from 1 and the choices stand at a[1] to a[nCount - 1], so k serves
      // directly as the index.
      if (k < 1 || k > nCount - 1) return ReportDomainError(pszName, 1, 1, nCount - 1, x), 1;
      tagExprValue& chosen = a[k];
      ExprFreeText(a[0].pszText);
      a[0].nType = chosen.nType, a[0].dNumber = chosen.dNumber, a[0].nError = chosen.nError;
      a[0].pszText = chosen.pszText;
      // The text changes owner; leaving the pointer in both elements would free it twice.
      chosen.pszText = nullptr;
      // The range items move too, so a chosen cell range can still be passed on to a function such
      // as sum.
      std::memcpy(a[0].aItems, chosen.aItems, sizeof a[0].aItems);
      return 0;
    }
    case 29: {  // iff
      tagExprValue& chosen = a[x != 0 ? 1 : 2];
      a[0].nType = chosen.nType, a[0].dNumber = chosen.dNumber, a[0].nError = chosen.nError;
      a[0].pszText = chosen.pszText;
      chosen.pszText = nullptr;
      std::memcpy(a[0].aItems, chosen.aItems, sizeof a[0].aItems);
      return 0;
    }
    case 2: return Fail("出现用户自己定义的错误");
    // Rounds down, unlike trunc below: -2.5 is cut to -2 and lowered to -3, while trunc gives -2.
    case 3: SetNumber(a[0], (std::trunc(x) != x && x < 0) ? std::trunc(x) - 1 : std::trunc(x)); return 0;
    case 4: SetNumber(a[0], std::fabs(x)); return 0;
    case 8: SetNumber(a[0], 3.141592653589793); return 0;
    case 18: SetNumber(a[0], x > 0 ? 1 : x < 0 ? -1 : 0); return 0;
    case 23: SetNumber(a[0], AfxRand() / 32767.0); return 0;
    case 25: {
      SYSTEMTIME st = {};
      GetLocalTime(&st);
      // Packed as hhmmss, the form the time functions take: 9:05:07 gives 90507.
      SetNumber(a[0], st.wHour * 10000.0 + st.wMinute * 100.0 + st.wSecond);
      return 0;
    }
    case 26: return CallRmbUpper(a);
    case 27: {
      if (!(x >= 0 && x <= 4294967295.0)) return ReportDomainError(pszName, 1, 0, 4294967295.0, x), 1;
      const std::string digits = std::to_string((unsigned long long)x);
      std::string s;
      // Written digit by digit without units: 105 becomes 一○五.
      for (char c : digits) s.append(kNumerals + 2 * (c - '0'), 2);
      SetText(a[0], s.c_str());
      return 0;
    }
    case 28: {
      double i;
      std::modf(x, &i);
      SetNumber(a[0], i);
      return 0;
    }
    // The type is compared before SetLogical overwrites it, as the argument is worked out first.
    case 38: SetLogical(a[0], a[0].nType == EXPR_TYPE_NUMBER); return 0;
    case 39: SetLogical(a[0], a[0].nType == EXPR_TYPE_TEXT); return 0;
    case 86: SetLogical(a[0], a[0].nType == EXPR_TYPE_RANGE); return 0;
    case 92: SetLogical(a[0], a[0].nType == EXPR_TYPE_LOGICAL); return 0;
    case 42: {  // string
      int n = nCount > 1 ? ToInt(a[1].dNumber) : 0;
      if (n < 0) return Fail("函数string第2个参数的值"), Detail("应大于或等于0,而现在是%d", n);
      if (n > 10) n = 10;
      // Large enough for the greatest double: 309 digits, a sign, the point and at most ten
      // decimals.
      char sz[400];
      std::snprintf(sz, sizeof sz, "%.*f", n, x);
      SetText(a[0], sz);
      return 0;
    }
    case 44: {  // char
      // The limit is 127 and not 126, so 126.5 passes and is cut to 126.
      if (!(x >= 32 && x < 127)) return ReportDomainError(pszName, 1, 32, 126, x), 1;
      const char sz[2] = {(char)ToInt(x), 0};
      SetText(a[0], sz);
      return 0;
    }
    case 47:
    case 93:
    case 100:
      // They act on the program: only a table formula may, never a curve drawn point by point.
      if (pEnv->pCell == nullptr) return Fail("函数%s只能在表格公式中使用", pszName);
      if (nFunction == 47) {
        MessageBeep(MB_OK);
        SetNumber(a[0], 0);
      } else if (nFunction == 93) {
        CWnd* pMain = AfxGetMainWnd();
        // Posting returns at once, so the evaluation can unwind before the window handles the
        // command.
        if (pMain != nullptr) pMain->PostMessage(WM_COMMAND, 57665, 0);
        // quit stops the formula by answering failure; the emptied texts keep an older error
        // message from being taken for its own.
        SetMessage("", "");
        return 1;
      } else if (nCount == 1) {
        AfxMessageBox(Text(a[0]));
      } else {
        MessageBoxA(nullptr, Text(a[0]), Text(a[1]), nCount > 2 ? (UINT)ToInt(a[2].dNumber) : 0);
      }
      // MessageBox leaves a[0] untouched, so its first text is also its result.
      return 0;
    case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: case 56:
      return CallAggregate(pEnv, nFunction, pszName, nCount, a, pSite);
    // These names are found by the lookup, but calling them fails with a message.
    case 74:
    case 75:
    case 76: return Fail("出现本版本不支持的函数,代号#%x", (unsigned)nFunction);
    case 77: return CallSprintf(pszName, nCount, a);
    case 87: SetNumber(a[0], x / 3.141592653589793 * 180); return 0;
    case 88: SetNumber(a[0], x / 180 * 3.141592653589793); return 0;
    case 91: {
      const CExprProgramInfo* pInfo = GetExprProgramInfo();
      SetNumber(a[0], pInfo != nullptr ? pInfo->GetTodayDate() : 0);
      return 0;
    }
    case 94: {
      const CExprProgramInfo* pInfo = GetExprProgramInfo();
      // Whole-number division keeps only the leading part: 5123456 gives 5.
      SetNumber(a[0], pInfo != nullptr ? pInfo->GetProgramVersion() / 1000000 : 0);
      return 0;
    }
    case 5: case 6: case 7: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
    case 65: case 66: case 67: case 68: case 69: case 70: case 71: case 72: case 73:
      return CallMath(nFunction, pszName, nCount, a);
    case 17: case 33: case 83: case 84: case 85: case 89: case 90:
      return CallRounding(nFunction, pszName, a);
    case 40: case 41: case 43: case 45: case 46: case 57: case 58: case 59: case 60: case 61: case 62:
    case 63: case 64: case 78: case 79: case 80: case 81: case 82:
      return CallText(nFunction, pszName, nCount, a);
    // Takes the date and time numbers. A number without a case there returns success with a[0]
    // unchanged, so a new function needs a case here or in the helper it is routed to.
    default:
      return CallDate(nFunction, pszName, nCount, a);
  }
}
