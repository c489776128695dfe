// Millimetre fields of the dialogs. Lengths are stored in 0.01 mm; a field shows them in
// millimetres. The dialogs convert through these two functions: typed millimetres lose the
// fraction of a hundredth (12.349 mm is 1234; see HundredthsCut, which keeps 4.1 mm at 410),
// or, for the fields that round, go to the nearest hundredth; a stored length shows exactly.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The text as a length in 0.01 mm, the fraction cut off (bRound: rounded to the nearest). FALSE
// (and *pValue untouched) when the text is not a number (blanks around it are allowed) or the
// millimetres typed lie outside nMin / 100 to nMax / 100.
BOOL MillimetreTextToHundredths(LPCSTR pszText, int nMin, int nMax, int* pValue, BOOL bRound = FALSE);
// A length in 0.01 mm as millimetres, without trailing zeros: 410 "4.1", 1300 "13", -5 "-0.05".
CString HundredthsToMillimetreText(int nValue);
