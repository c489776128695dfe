/*
 * Turns a cell name into a zero-based row and column, reading the letters as base-26 digits that
 * run from 1 to 26.
 */
#include "model/cellname.h"

#include "platform/core/types.h"

namespace {
bool IsCellLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsCellDigit(BYTE c) { return c >= '0' && c <= '9'; }
int UpperCellLetter(BYTE c) { return c >= 'a' ? c - 'a' : c - 'A'; }
}  // namespace

int ParseCellName(const char* pszText, int* pRow, int* pColumn) {
  if (pszText == nullptr || !IsCellLetter((BYTE)pszText[0])) return 0;
  // For AB12, A gives 1 and B gives 1 * 26 + 2 = 28, so the column is 27 and the row 11.
  int i = 0, nCol = 0;
  while (IsCellLetter((BYTE)pszText[i]) && i < 2) nCol = nCol * 26 + UpperCellLetter((BYTE)pszText[i]) + 1, ++i;
  // Nine digits at most, so the number fits a 32-bit long.
  long nNumber = 0;
  int nDigits = 0;
  while (IsCellDigit((BYTE)pszText[i]) && nDigits < 9) nNumber = nNumber * 10 + (pszText[i] - '0'), ++i, ++nDigits;
  // Catches both a missing number and row 0, leaving the outputs unset.
  if (nNumber == 0) return 0;
  *pRow = (int)nNumber - 1;
  *pColumn = nCol - 1;
  return 1;
}
