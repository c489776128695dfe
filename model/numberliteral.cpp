/*
 * Measures a number literal in one pass from the left, without converting it.
 */
#include "model/numberliteral.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int MatchNumberLiteral(const char* p) {
  if (p == nullptr) return 0;
  int i = 0;
  if (p[i] == '+' || p[i] == '-') ++i;
  int nDigits = 0;
  while (IsDigit(p[i])) ++i, ++nDigits;
  if (p[i] == '.') {
    ++i;
    while (IsDigit(p[i])) ++i, ++nDigits;
  }
  if (nDigits == 0) return 0;
  if (p[i] == 'e' || p[i] == 'E') {
    // Looks ahead with j, so that i stays before the "e" unless digits follow: "2em" gives 1.
    int j = i + 1;
    if (p[j] == '+' || p[j] == '-') ++j;
    if (IsDigit(p[j])) {
      while (IsDigit(p[j])) ++j;
      i = j;
    }
  }
  return i;
}
