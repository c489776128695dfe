// The built-in functions of the expression language: the table of 100 functions by number,
// their evaluation, and the routines that write their failure messages.
#pragma once

#include "objects/table/exprcode.h"
#include "platform/core/types.h"

struct tagFormulaFunction {
  BYTE nMinArgs;
  BYTE nMaxArgs;
  BYTE aTypes[3];     // types of arguments 1 to 3: 0 number, 5 logical, 6 text, 255 any
  BYTE aReserved[3];
  const char* pszName;
};

#define EXPR_FUNCTION_COUNT 100
// Entries 1 to 100; entry 0 holds no function.
extern const tagFormulaFunction g_FormulaFunctions[EXPR_FUNCTION_COUNT + 1];

// Function numbers the interpreter treats specially.
enum : int { EXPR_FN_CHOOSE = 1, EXPR_FN_IFF = 29, EXPR_FN_LEFT = 61, EXPR_FN_POW10 = 66 };

// The number of the first function whose name, ignoring ASCII case, is the name or is followed
// in it by "_" or the byte 0xA0; 0 when none. Its argument counts go to the outputs.
int LookupFormulaFunction(const char* pszName, int* pMin, int* pMax);

// Where the call stands in the running code: the aggregates copy a condition's code from it.
struct tagExprCallSite {
  const BYTE* pCode;
  int nCallPos;  // position of the call instruction
};

// Computes function nFunction of the nCount values at pArgs (the first deepest; at least one
// entry even when nCount is 0). The result goes into pArgs[0] (its text may be kept, replaced
// or freed); choose and iff move the chosen argument, error number and text included, into
// it. Answers 0, or 1 with g_szExprMessage and g_szExprDetail written.
int CallFormulaFunction(const tagExprEnv* pEnv, int nFunction, int nCount, tagExprValue* pArgs,
                        const tagExprCallSite* pSite);

// The math error kind recorded since the last report (1 domain ... 6 partial loss), 0 none.
extern int g_nMathError;

// Message writers; argument numbers count from 1.
void ReportDomainError(const char* pszFunction, unsigned nArg, double dLow, double dHigh, double dValue);
void ReportArgumentTypeError(const char* pszFunction, unsigned nArg, int nExpected, int nActual);
void ReportArgumentCountError(const char* pszFunction, int nMin, int nMax, int nActual);
void ReportInvalidTime(const char* pszFunction, int nArg, unsigned long nValue);
void ReportInvalidDate(const char* pszFunction, int nArg, unsigned long nValue);
void ReportStringTooLong(const char* pszFunction);
void ReportMathError(const char* pszFunction, int nKind);
void ReportFunctionFailure(const char* pszFunction, int nArg);

// Double-byte aware text helpers of GBK texts.
// The byte offset of the first occurrence of pszWhat at or after nStart that begins on a
// character, -1 when none.
int FindTextMbcs(const char* pszText, const char* pszWhat, int nStart);
// Leading / trailing blanks and tabs removed, in place.
void TrimLeftBlanks(char* psz);
void TrimRightBlanks(char* psz);
// The byte at nPos is the second byte of a double-byte character.
bool IsTrailBytePosition(const char* pszText, int nPos);
