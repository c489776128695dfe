// The exchange of a value that a page shows otherwise than the object gave it.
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
// The same for a float, shown with 6 significant digits and not rounded further.
void DDX_TextKept(CDataExchange* pDX, int nIDC, float& value, CString& strShown);

// The same for a list the page opens on an item of its own choosing (a first item, or the name
// of a size that several byte values share). Loading: selects item nShown. Saving: when the
// selection is no longer nShown, value becomes the selection, else value stays as the object
// gave it; then nShown is the selection.
void DDX_CBIndexKept(CDataExchange* pDX, int nIDC, int& value, int& nShown);
// A list exchanged as text. Loading: shows value and remembers the text in strShown. Saving:
// reads the text into value and answers whether the user changed it from strShown; then
// remembers it.
BOOL DDX_CBStringKept(CDataExchange* pDX, int nIDC, CString& value, CString& strShown);
