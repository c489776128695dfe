/*
 * A line that draws, drags and saves as its base class does, but offers no anchor points.
 */
#include "objects/shapes/linenohotactor.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Line_NoHotActor, CDrawObject_Basic_Line)

CDrawObject_Basic_Line_NoHotActor::CDrawObject_Basic_Line_NoHotActor()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

CDrawObject_Basic_Line_NoHotActor::CDrawObject_Basic_Line_NoHotActor(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Line(nPointCount, nWidth, nHeight) {}

// Leaves the output arguments untouched; callers must go by the count of 0.
int CDrawObject_Basic_Line_NoHotActor::GetAnchorPoint(POINT*, int, int*, const POINT*) { return 0; }
