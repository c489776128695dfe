#pragma once

#include <cmath>

// Millimetres or degrees typed in a page, in the hundredths the objects keep: rounded to the
// nearest hundredth, so that 4.1 mm is 410 and 0.29 mm 29 (cutting the fraction off would lose
// a hundredth to the binary double just below). Values beyond the long long range (and NaN)
// give 0.
inline long long HundredthsOf(double dValue) {
  const double d = dValue * 100.0;
  if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
  return std::llround(d);
}
