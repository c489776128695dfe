// Millimetre fields: text to 0.01 mm and back.
#include "engine/mmfield.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

BOOL MillimetreTextToHundredths(LPCSTR pszText, int nMin, int nMax, int* pValue) {
  if (pszText == nullptr) return FALSE;
  char* pEnd = nullptr;
  errno = 0;
  const double v = strtod(pszText, &pEnd);
  if (pEnd == pszText || errno == ERANGE || !std::isfinite(v)) return FALSE;
  while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
  if (*pEnd != '\0') return FALSE;
  const double h = std::round(v * 100.0);
  if (h < (double)nMin || h > (double)nMax) return FALSE;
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
