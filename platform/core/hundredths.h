// Millimetres and degrees typed in the program's fields, in the hundredths (0.01 mm, 0.01
// degree) that documents and objects keep. A field says which of the two conversions it takes:
// most cut the fraction off, a few round.
#pragma once

#include <cmath>

// Rounded to the nearest hundredth (half away from zero): 4.1 mm is 410 and 0.29 mm 29.
// Values beyond the long long range (and NaN) give 0.
inline long long HundredthsOf(double dValue) {
  const double d = dValue * 100.0;
  if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
  return std::llround(d);
}

// The fraction of a hundredth cut off toward zero: 12.349 mm is 1234 and 359.999 degrees
// 35999. A typed decimal is held as the binary double next to it, often just below it (4.1 × 100
// is 409.99999999999994), so a millionth of a hundredth is added to the magnitude before the
// cut: 4.1 stays 410, 0.29 stays 29 and 1.15 stays 115, while no fraction a user can type
// reaches the next hundredth. Negative values are cut like positive ones (-2.345 is -234).
// Values beyond the long long range (and NaN) give 0.
inline long long HundredthsCut(double dValue) {
  const double d = dValue * 100.0;
  if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return 0;
  const double dCut = std::trunc(std::fabs(d) + 1e-6);
  return (long long)(d < 0 ? -dCut : dCut);
}
