// CTolvex: the engine of an open document of the editor.
#include "engine/tolvex.h"

IMPLEMENT_DYNAMIC(CTolvex, CPelmora)

CTolvex::CTolvex(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom)
    : CPelmora(pOwner, nLeft, nTop, nRight, nBottom) {}

CTolvex::~CTolvex() = default;
