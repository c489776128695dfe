/*
 * Passes the plain ellipse base a point count and one size for both width and height, which makes
 * a circle; a requested diameter below 1 is replaced by RING_ELLIPSE_NEW_SIZE.
 */
#include "objects/chemistry/ringellipse.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Ellipse, CDrawObject_Basic_PureEllipse)

CDrawObject_Chemistry_Ellipse::CDrawObject_Chemistry_Ellipse()
    : CDrawObject_Basic_PureEllipse(5, RING_ELLIPSE_NEW_SIZE, RING_ELLIPSE_NEW_SIZE) {}

CDrawObject_Chemistry_Ellipse::CDrawObject_Chemistry_Ellipse(int nSize)
    : CDrawObject_Basic_PureEllipse(4, nSize >= 1 ? nSize : RING_ELLIPSE_NEW_SIZE,
                                    nSize >= 1 ? nSize : RING_ELLIPSE_NEW_SIZE) {}

int CDrawObject_Chemistry_Ellipse::GetObjectType() const { return ObjectTypeId::Chemistry_Ellipse; }
