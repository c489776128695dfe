// Searching inside typesetting areas (model/areasearch.cpp): the text search (with embedded
// objects compared by IsEqual and asked to search their own text) and the search for an equal
// object in a list. The area's FindText, FindObject and FindObjectInList hand over to these.
#pragma once

#include "model/paibanarea.h"

// Searches the pattern area's text in the area from nStart, upward when the engine's find
// scope says so; a hit becomes the selection (or, inside an embedded object, the caret stands
// on the object).
BOOL FindAreaText(CPaibanArea& area, CPaibanArea* pPattern, int nStart);
// The nearest object of the list equal to the pattern below (or above) the selected object or
// the caret's line; it is selected when it is a drawing and brought into the window.
BOOL FindObjectInAreaList(CPaibanArea& area, CObArray* pList, CDrawObject* pPattern, BOOL bFromStart);
