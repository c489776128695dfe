// CDrawObject_Basic_PureLine: the base of every line-like object (lines, arrows, bonds, pipes,
// link lines, radii): two end points, 0 and 1, hit within the hit tolerance of the segment.
// With Shift held, a dragged end of the selected line snaps to the drawing options' angle
// step about the other end, keeping the length.
//
// CDrawObject_Basic_PureLine_NoHotJoin marks, by its class, the line kinds whose end points
// the figure code never hot-joins; it adds nothing else.
#pragma once

#include "model/geometry.h"

class CDrawObject_Basic_PureLine : public CGeometryObject {
  DECLARE_DYNAMIC(CDrawObject_Basic_PureLine)
 public:
  // End points (0, 0) and (w, h).
  CDrawObject_Basic_PureLine(int nPointCount, int nWidth, int nHeight);

  // Both end points (nIndex -1), or one; the kind is the index for 0 and 1, else -1.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // The rectangle grown by the hit tolerance on each side.
  CRect& GetDrawBounds(CRect& rc) const override;
  BOOL HitTest(int x, int y) const override;
  // The line page only.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // The line style (page 0); other pages are ignored.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  BOOL CanRotate() const override;
  // Lines win a click over every object under it but points.
  int GetHitPriority() const override;
  // Below the line through the end points (right of a vertical one), document coordinates.
  BOOL IsOutsideOutline(int x, int y) override;
  int GetResizeHandle() const override;
  int GetPlacementPointIndex() const override;
  int GetPlacementEndIndex() const override;
  // Handles 0 and 1 move their end and snap it (SnapDraggedEndpoint); any other point index
  // moves that point alone.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void MoveVertex(CDragState& drag, int dx, int dy) override;
  int GetOutlinePointCount() const override;
  // One segment from device point 0 to device point 1.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The part of the device rectangle (l, t, r, b) on one side of the line through the two
  // device end points: nSide 0 above the line (left of a vertical one), 1 below (right). FALSE,
  // with no region made, when the ends coincide or nothing of the rectangle is on that side.
  static BOOL CreateSideRegion(CRgn* pRgn, const POINT* pEnds, int l, int t, int r, int b, int nSide);

  // Only for the document's selected line while Shift is down: the working end nEnd (0 or 1)
  // is put at the nearest multiple of g_nShiftAngleStep about the other end, at the same
  // length (coordinates truncated), and the drag's last point follows it to the canvas.
  void SnapDraggedEndpoint(CDragState& drag, int nEnd);
};

class CDrawObject_Basic_PureLine_NoHotJoin : public CDrawObject_Basic_PureLine {
  DECLARE_DYNAMIC(CDrawObject_Basic_PureLine_NoHotJoin)
 public:
  CDrawObject_Basic_PureLine_NoHotJoin(int nPointCount, int nWidth, int nHeight);
};
