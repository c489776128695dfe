// Millimetre fields of the dialogs and property pages. Lengths are stored in 0.01 mm; a field
// shows them in millimetres. Every dialog converts through these two functions so that one rule
// holds program-wide: typed millimetres are rounded to the nearest 0.01 mm (4.1 mm is 410, not
// the 409 a truncation of 409.999... would give), and a stored length shows exactly.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The text as a length in 0.01 mm. FALSE (and *pValue untouched) when the text is not a number
// (blanks around it are allowed) or lies outside [nMin, nMax] after rounding.
BOOL MillimetreTextToHundredths(LPCSTR pszText, int nMin, int nMax, int* pValue);
// A length in 0.01 mm as millimetres, without trailing zeros: 410 "4.1", 1300 "13", -5 "-0.05".
CString HundredthsToMillimetreText(int nValue);
