/*
 * Answers both point queries with zero and leaves the output buffers unwritten, so a caller must
 * go by the count, not the buffers.
 */
#include "objects/shapes/rectshapeobject.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_RectShapeObject, CDrawObject_Basic_PureRect)

CDrawObject_Basic_RectShapeObject::CDrawObject_Basic_RectShapeObject(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureRect(nPointCount, nWidth, nHeight) {}

int CDrawObject_Basic_RectShapeObject::GetPoints(POINT*, int, int*, const POINT*) { return 0; }

int CDrawObject_Basic_RectShapeObject::GetOutlinePointCount() const { return 0; }
