// What the constructions built on a shape class share: reading their parents' points, the
// nearest of three vertices, and the frame of a first computation placed in a parent's frame.
#pragma once

#include "model/geometry.h"

// Point nIndex of the parent in document coordinates: its working point with bWorking, else
// its stored point plus its rectangle's top-left. False when the parent has no such point.
bool GetParentPoint(const CGeometryObject* pParent, int nIndex, bool bWorking, POINT* pOut);

// The index (0 to 2) of the vertex nearest to (x, y); the lower index on equal distances.
int NearestOfThree(const POINT* pVertices, int x, int y);

// The first computation's frame: the object's points become pAbsolute (its point count of
// them, document coordinates) counted from their bounding box, whose size becomes the
// object's, and the object is placed in the parent's frame (its area, its anchor line, and
// its x and y counted from the parent's rectangle). The working points become pAbsolute.
// Places the object whose rectangle's top-left is (left, top) in document coordinates in the
// parent's frame, as PlaceInParentFrame does.
void AnchorInParentFrame(CGeometryObject* pObject, const CGeometryObject* pParent, LONG left, LONG top);
void PlaceInParentFrame(CGeometryObject* pObject, const CGeometryObject* pParent, const POINT* pAbsolute);
