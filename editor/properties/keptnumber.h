// The exchange of a number that a page shows rounded while the object gave it exact.
//
// A page shows a measured length as 12.3 when the object measured 12.34 mm. Were the shown text
// taken back as it stands, pressing OK after changing some other field would shorten the shape.
// So the text shown is remembered: while the edit still holds it, the exact value the object
// gave is handed back, and only text the user changed is read (and range-checked) anew.
#pragma once

#include "platform/app/ddx.h"
#include "platform/core/cstring.h"

// Loading: shows the value rounded to the nearest multiple of dStep (not rounded when dStep
// is 0) and remembers the text in strShown. Saving: reads the edit into value unless its text
// is still strShown; then remembers the text now shown.
void DDX_TextKept(CDataExchange* pDX, int nIDC, double& value, double dStep, CString& strShown);
