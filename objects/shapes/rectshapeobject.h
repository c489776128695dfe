// CDrawObject_Basic_RectShapeObject: preset shapes, apparatus, flow-chart symbols and frames
// drawn inside a four-corner frame. They report no characteristic points and no pickable
// vertices, so no edge of theirs is ever found, and their frame keeps at least 300 x 300.
#pragma once

#include "objects/shapes/purerect.h"

class CDrawObject_Basic_RectShapeObject : public CDrawObject_Basic_PureRect {
  DECLARE_DYNAMIC(CDrawObject_Basic_RectShapeObject)
 public:
  CDrawObject_Basic_RectShapeObject(int nPointCount, int nWidth, int nHeight);

  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetOutlinePointCount() const override;
};
