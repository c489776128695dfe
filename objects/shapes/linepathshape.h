// The T, L, U and cross shapes (types 2801 to 2804): polygons in a four-corner frame whose bar
// widths are set by inner-corner handles and whose sides are pushed by side handles. Unlike
// the block arrows they offer their outline vertices to point picking (GetOutlinePointCount,
// GetAdjustHandlePos) and their edges to constructions (FindNearestEdge: edge i runs from
// vertex i to vertex i + 1, the last one back to vertex 0).
//
// Inner corners move by the drag and are then held inside the frame: x first and, only when x
// needed no limit, y. Side handles move one side of the frame (its two corners and the handle)
// and stop at the nearest inner corner. Corner handles resize the frame with every other point
// kept at its fraction of the frame. A frame of zero width or height has no outline.
#pragma once

#include "objects/shapes/pathrect.h"
#include "objects/shapes/presetframe.h"

enum : int {
  SHAPE_TYPE_TSHAPE = 2801,
  SHAPE_TYPE_LSHAPE = 2802,
  SHAPE_TYPE_USHAPE = 2803,
  SHAPE_TYPE_CROSSSHAPE = 2804,
};

class CDrawObject_Abstract_LinePathShape : public CDrawObject_Abstract_LinePathRect {
  DECLARE_DYNAMIC(CDrawObject_Abstract_LinePathShape)
 public:
  CDrawObject_Abstract_LinePathShape(int nPointCount, int nWidth, int nHeight);

  // Outline vertex nIndex of the points (the object's own when pPoints is null).
  void GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) override;
  // The outline edge nearest to (x, y) (document coordinates) as its two vertex indexes.
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
};

// The outline edge (vertex pFirsts[k] to pSeconds[k] of pVertices, relative to rc) nearest to
// the document point (x, y): the first edge whose foot of the perpendicular lies on it, else
// the edge nearest by its line; FALSE without vertices.
BOOL FindNearestOutlineEdgeOf(const POINT* pVertices, int nVertices, const int* pFirsts, const int* pSeconds,
                              int nEdges, const CRect& rc, int x, int y, int* pIndexes);

#define DECLARE_LINE_PATH_SHAPE(Name)                                        \
  class Name : public CDrawObject_Abstract_LinePathShape {                   \
    DECLARE_DYNCREATE(Name)                                                  \
   public:                                                                   \
    Name();                                                                  \
    int GetObjectType() const override;                                      \
    int GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const override; \
    int GetOutlinePointCount() const override;                               \
    void MoveHandle(CDragState& drag, int dx, int dy) override;              \
  };

// A T lying on its side: the cross bar along the left side from L to x4, the stem to the right
// between y4 and y5. Inner corners 4 and 5 share their x; side handles 6 (top), 7 (right),
// 8 (bottom), 9 (left).
DECLARE_LINE_PATH_SHAPE(CDrawObject_Basic_TShape)
// Inner corner 4; side handles 5 (top), 6 (right), 7 (bottom), 8 (left).
DECLARE_LINE_PATH_SHAPE(CDrawObject_Basic_LShape)
// Open at the top between x4 and x5 down to y4; inner corners 4 and 5 share their y; side
// handles 6 (top), 7 (right), 8 (bottom), 9 (left).
DECLARE_LINE_PATH_SHAPE(CDrawObject_Basic_UShape)
// A plus sign whose inner corners 4 to 7 stay the corners of one rectangle; side handles
// 8 (top), 9 (right), 10 (bottom), 11 (left).
DECLARE_LINE_PATH_SHAPE(CDrawObject_Basic_CrossShape)
#undef DECLARE_LINE_PATH_SHAPE
