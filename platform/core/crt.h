// C run-time behaviour the system's code relies on where the C library here differs from
// the one of its original platform: the classic random generator, number/text conversions,
// path splitting, double-byte aware case changes and the math-error hook.
//
// Code that needs the classic random sequence (or the classic atof) includes this header:
// after <cstdlib> it redefines RAND_MAX as 32767 and maps rand, srand and atof onto AfxRand,
// AfxSRand and AfxAtof, so `rand()` and `std::rand()` give the classic sequence there.
#pragma once

#include <cstdlib>

#include "platform/core/types.h"

// ---- Random numbers ----------------------------------------------------------------------
// The classic linear congruential generator: state = state * 214013 + 2531011, value =
// (state >> 16) & 0x7FFF. Each thread has its own state, seeded 1 until AfxSRand is called.
int AfxRand();
void AfxSRand(unsigned int seed);

// ---- Number conversions --------------------------------------------------------------------
// Decimal text to double as the original library reads it: blanks, a sign, digits with an
// optional point, an optional exponent introduced by e, E, d or D; the first other character
// ends the number. No hexadecimal, "inf" or "nan" forms: such a text reads as 0.
double AfxAtof(const char* s);
// Text to 64-bit integer: blanks, sign, decimal digits; values beyond the range saturate.
LONGLONG _atoi64(const char* s);

// Integer to text in radix 2 to 36 (lower-case letters). Only radix 10 writes a sign; other
// radixes write the two's-complement bits (_itoa(-1, b, 16) is "ffffffff"). An invalid radix
// gives the empty text. The buffer must hold 33 bytes (radix 2).
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(LONG value, char* buffer, int radix);
char* _ultoa(ULONG value, char* buffer, int radix);

// A double as text with `digits` significant digits (at least 1), the original way: fixed
// notation when the decimal exponent x satisfies -1 <= x < digits, else "d.ddde+xxx" with a
// three-digit exponent; trailing zeros are dropped but the decimal point stays ("1.",
// "0.", "-123456789012.", "1.5e-005"). The buffer must hold digits + 8 bytes.
char* _gcvt(double value, int digits, char* buffer);

int _finite(double x);  // non-zero when x is neither infinite nor NaN
int _isnan(double x);   // non-zero when x is NaN

// ---- Paths -------------------------------------------------------------------------------
// Splits "C:\dir\sub/name.ext" into "C:", "\dir\sub/", "name", ".ext". Both "\" and "/"
// separate; a trail byte of a double-byte character is never taken for one (or for the
// point). Each part is cut (at a whole character) to the size _MAX_DRIVE, _MAX_DIR,
// _MAX_FNAME or _MAX_EXT; any output may be nullptr.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Joins the parts: drive letter and ":", the directory with a "\" added unless it ends in
// "\" or "/", the name, and the extension with a "." added unless it has one. The result is
// cut (at a whole character) to _MAX_PATH - 1 bytes.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// ASCII letters changed in place; double-byte characters are left whole.
char* _strupr(char* s);
char* _strlwr(char* s);

// ---- Math errors -------------------------------------------------------------------------
// Kinds of math errors, numbered as on the original platform.
#define _DOMAIN 1     // argument outside the function's domain (sqrt(-1), asin(2))
#define _SING 2       // singularity (log(0), pow(0, -1))
#define _OVERFLOW 3   // result too large (exp(1000))
#define _UNDERFLOW 4  // result too small to represent (exp(-1000))
#define _TLOSS 5      // total loss of significance (sin of an argument of 2^63 or more)
#define _PLOSS 6      // partial loss of significance (never reported here)

struct _exception {
  int type;          // one of the kinds above
  const char* name;  // the function's name: "sqrt", "log", "log10", "pow" ...
  double arg1;
  double arg2;
  double retval;  // the value the function returns; the handler may change it
};
typedef int (*PFN_MATHERR)(struct _exception*);

// Installs the process-wide handler that the checked math functions below call on an error
// (nullptr removes it); returns the previous one. A handler returning 0 also sets errno
// (EDOM or ERANGE); the function returns the exception's retval in either case.
PFN_MATHERR AfxSetMathErrorHandler(PFN_MATHERR handler);

// Checked math functions: the C library's result, with an error reported to the handler.
// A NaN argument is no error (its result is NaN). atan2(0, 0) is 0 without an error.
double MathSqrt(double x);
double MathLog(double x);
double MathLog10(double x);
double MathExp(double x);
double MathPow(double x, double y);
double MathSin(double x);
double MathCos(double x);
double MathTan(double x);
double MathAsin(double x);
double MathAcos(double x);
double MathAtan(double x);
double MathAtan2(double y, double x);
double MathSinh(double x);
double MathCosh(double x);
double MathTanh(double x);

// ---- The classic behaviour under the usual names -------------------------------------------
#undef RAND_MAX
#define RAND_MAX 32767
#define rand AfxRand
#define srand AfxSRand
#define atof AfxAtof
// Library code that names std::rand etc. (included after this header) finds the mapped names.
namespace std {
using ::AfxAtof;
using ::AfxRand;
using ::AfxSRand;
}  // namespace std
