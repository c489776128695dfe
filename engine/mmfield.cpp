// Millimetre fields: text to 0.01 mm and back.
#include "engine/mmfield.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/hundredths.h"

BOOL MillimetreTextToHundredths(LPCSTR pszText, int nMin, int nMax, int* pValue, BOOL bRound) {
  if (pszText == nullptr) return FALSE;
  char* pEnd = nullptr;
  errno = 0;
  const double v = strtod(pszText, &pEnd);
  if (pEnd == pszText || errno == ERANGE || !std::isfinite(v)) return FALSE;
  while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
  if (*pEnd != '\0') return FALSE;
  // The range holds for what was typed: 320.004 mm is refused by a field of 0 to 320 mm even
  // though it would be stored as 32000. A bound divided by 100 is the double nearest to it, as
  // the typed text is, so 0.29 passes a minimum of 29.
  if (v < nMin / 100.0 || v > nMax / 100.0) return FALSE;
  const long long h = bRound ? HundredthsOf(v) : HundredthsCut(v);
  if (h < nMin || h > nMax) return FALSE;
  if (pValue != nullptr) *pValue = (int)h;
  return TRUE;
}

CString HundredthsToMillimetreText(int nValue) {
  const long long v = nValue;
  const long long a = v < 0 ? -v : v;
  CString s;
  if (a % 100 == 0)
    s.Format("%s%lld", v < 0 ? "-" : "", a / 100);
  else if (a % 10 == 0)
    s.Format("%s%lld.%lld", v < 0 ? "-" : "", a / 100, a % 100 / 10);
  else
    s.Format("%s%lld.%02lld", v < 0 ? "-" : "", a / 100, a % 100);
  return s;
}
