// Line shapes: objects drawn along a line between two end points.
//
// CDrawObject_LineShapeObject is a line with the geometry object's pages (line and fill: a
// line shape does not turn); the _NoHotJoin class marks, by its class, the line kinds whose
// ends figures never hot-join, and adds nothing else.
//
// CDrawObject_LineShapeRectObject is a band along its axis: points 0 and 1 are the axis ends,
// 2 and 3 the band's edges above and below the axis middle. Its outline is built with the axis
// turned horizontal (GetAxisOutline, the plain band in this class; subclasses draw arrows and
// other figures along the axis the same way) and turned back to the axis direction.
#pragma once

#include "objects/shapes/pureline.h"

namespace Gdiplus {
class GraphicsPath;
}  // namespace Gdiplus

class CDrawObject_LineShapeObject : public CDrawObject_Basic_PureLine {
  DECLARE_DYNAMIC(CDrawObject_LineShapeObject)
 public:
  CDrawObject_LineShapeObject(int nPointCount, int nWidth, int nHeight);

  // The geometry object's list and exchange: line and fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
};

class CDrawObject_LineShapeObject_NoHotJoin : public CDrawObject_Basic_PureLine_NoHotJoin {
  DECLARE_DYNAMIC(CDrawObject_LineShapeObject_NoHotJoin)
 public:
  CDrawObject_LineShapeObject_NoHotJoin(int nPointCount, int nWidth, int nHeight);
};

// Outlines of line shapes have at most this many vertices.
enum : int { LINE_SHAPE_MAX_OUTLINE = 8192 };

class CDrawObject_LineShapeRectObject : public CDrawObject_LineShapeObject {
  DECLARE_DYNAMIC(CDrawObject_LineShapeRectObject)
 public:
  // Axis (0, h/2) to (w, h/2), band edges (w/2, 0) above and (w/2, h) below.
  CDrawObject_LineShapeRectObject(int nPointCount, int nWidth, int nHeight);

  // Inside the outline (device points, canvas pixels).
  BOOL HitTest(int x, int y) const override;
  // The outline filled with the fill style and stroked with the line style.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_LineShapeObject::Draw;
  // The points' bounds (working points during feedback) grown to the outline's vertices.
  CRect& GetOutlineBounds(CRect& rc) const override;
  // Axis ends (0, 1): moved, snapped like a line's ends, and the band follows at its width,
  // centred on the axis. Band edges (2, 3): kept on the axis's perpendicular bisector on their
  // own side, the other edge mirrored through the axis middle. Other handles: the line's.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  // ---- Operations the band adds ----

  // Appends the outline of the points (device or document) to the path as one polyline.
  virtual void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
  // The outline of points lying with the axis horizontal: at most LINE_SHAPE_MAX_OUTLINE
  // vertices into pOut; answers their count. The band: A + v, B + v, B - v, A - v, A + v with
  // A, B the axis ends and v the band edge 2 less the axis middle.
  virtual int GetAxisOutline(const POINT* pPoints, POINT* pOut) const;
};
