/*
 * Clamps a page's bond length, then converts it to hundredths.
 */
#include "model/chemistrypagerecords.h"

DWORD BondLengthFromPage(double dValue) {
  // The negated test also turns NaN into 0.
  if (!(dValue > 0)) return 0;
  if (dValue > kBondMaxLength) dValue = kBondMaxLength;
  return (DWORD)HundredthsCut(dValue);
}
