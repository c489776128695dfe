// What the status bar says while a construction waits for the click that places it: the
// command's own prompt from the string table, and what the click is to choose.
#pragma once

#include "platform/core/cstring.h"

class CDrawObject;

// The prompt for the pending object, e.g. "作三角形一边的高：单击三角形的一个顶点"; empty when
// there is none or it is placed some other way (at once, or by dragging).
CString GetPickPrompt(const CDrawObject* pPending);
