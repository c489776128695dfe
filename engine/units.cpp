// The rounding of every unit conversion of the engine, and the conversions between twips and
// 0.01 mm (the view converts at its zoom and resolution, engine/pelmoraview.cpp).
//
// Every conversion multiplies before it divides, in double precision, and rounds by adding
// 0.5 and truncating toward zero. Results beyond the 32-bit range are held at its ends.
#include <climits>
#include <cmath>

#include "engine/units.h"
#include "platform/gdi/printer.h"

int RoundHalfUp(double d) {
  const double r = std::trunc(d + 0.5);
  if (!(r >= (double)INT_MIN)) return d != d ? 0 : INT_MIN;  // NaN gives 0
  if (r > (double)INT_MAX) return INT_MAX;
  return (int)r;
}

int TwipsToHimetric(int nTwips) { return RoundHalfUp((double)nTwips * 2540.0 / 1440.0); }

double TwipsToHimetricF(double dTwips) { return dTwips * 2540.0 / 1440.0; }

int HimetricToTwips(int nHimetric) { return RoundHalfUp((double)nHimetric * 1440.0 / 2540.0); }
