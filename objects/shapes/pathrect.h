// Framed shapes whose outline is a path: CDrawObject_Abstract_PathRect builds its outline with
// AddOutlineToPath (the frame's four corners unless a subclass draws another figure) and is hit
// and drawn through that path; CDrawObject_Abstract_LinePathRect builds it as one polyline of
// the vertices GetOutlinePolygon gives.
//
// The hit test builds the outline in the shape's unturned frame (the turn is held in the
// points) and turns the tested point back instead, so subclasses only ever lay out an upright
// figure.
#pragma once

#include "objects/shapes/rectshapeobject.h"

namespace Gdiplus {
class GraphicsPath;
}  // namespace Gdiplus

// Outlines of path shapes have at most this many vertices.
enum : int { PATH_SHAPE_MAX_OUTLINE = 8192 };

class CDrawObject_Abstract_PathRect : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNAMIC(CDrawObject_Abstract_PathRect)
 public:
  CDrawObject_Abstract_PathRect(int nPointCount, int nWidth, int nHeight);

  BOOL HitTest(int x, int y) const override;
  // The path filled with the fill style and stroked with the line style.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_RectShapeObject::Draw;

  // ---- Operations the base adds ----

  // Appends the closed outline of the points (device pixels) to the path: here the polygon of
  // the four corners.
  virtual void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
};

class CDrawObject_Abstract_LinePathRect : public CDrawObject_Abstract_PathRect {
  DECLARE_DYNAMIC(CDrawObject_Abstract_LinePathRect)
 public:
  CDrawObject_Abstract_LinePathRect(int nPointCount, int nWidth, int nHeight);

  // The vertices of GetOutlinePolygon as one polyline.
  void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const override;

  // ---- Operations the base adds ----

  // The outline's vertices (at most PATH_SHAPE_MAX_OUTLINE, the closing vertex included) into
  // pOut; answers their count. Here the four corners and corner 0 again.
  virtual int GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const;
};
