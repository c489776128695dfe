// The lasting marks at the crossing X of two lines (the first two sources), each placed by a
// click C in one of the four angles the lines make and kept in that angle:
// - CDrawObject_Geometry_Line2_Radian (type 315): the arc of the angle about X, of radius |XC|;
// - CDrawObject_Geometry_Line2_Radian_Upright (317): the right-angle mark, two segments from
//   the handle on the bisector to its feet on both lines;
// - CDrawObject_Geometry_Line2_Angle_Bisector (343): the bisector of the angle, a line from X
//   as long as |XC|.
// Point 0 is X and point 1 the handle on the bisector of the angle; the arc keeps its ends on
// the sides as points 2 and 3, the right-angle mark its feet. Dragging the handle across a
// line moves the mark into the neighbouring angle; when the lines move, X follows their
// crossing and the handle keeps its offset from X before it snaps to the bisector again.
// While the lines are parallel a mark draws nothing until they cross again. The arc and the
// right-angle mark are marks at the crossing as its point is, with points of their own.
#pragma once

#include "objects/constructions/constructionresult.h"
#include "objects/constructions/linepoints.h"
#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Line2_Radian : public CDrawObject_Geometry_Line2_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Radian)
 public:
  CDrawObject_Geometry_Line2_Radian();  // 4 points, half size 300

  int GetObjectType() const override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The handle on the bisector.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void SyncAuxiliaryPoints(int n1, int n2, int n3, int n4, int n5, int n6, int n7) override;
  // The arc from the first side to the second.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // Whether points 2 and 3 are the handle's feet on the lines (else the ends of the arc).
  virtual bool MarksFeet() const;
  // A mark on no lines (a sample drawn for a button) as it stands; one on lines while they
  // cross.
  bool IsShown() const override;
};

class CDrawObject_Geometry_Line2_Radian_Upright : public CDrawObject_Geometry_Line2_Radian {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Radian_Upright)
 public:
  int GetObjectType() const override;
  // The box of its working points.
  CRect& GetOutlineBounds(CRect& rc) const override;
  BOOL HitTest(int x, int y) const override;
  // The two segments from the handle to its feet.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  bool MarksFeet() const override;
};

class CDrawObject_Geometry_Line2_Angle_Bisector : public TConstructionResult<CDrawObject_Basic_Line_NoHotActor> {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Angle_Bisector)
 public:
  CDrawObject_Geometry_Line2_Angle_Bisector();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  void Recompute() override;
  // Either end moves the far end along the bisector.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

// A mark's points at the crossing of two lines: pLines holds the ends of both lines (four
// points), pPoints the nCount points of the mark, point 0 at the crossing and point 1 its
// handle. The handle is taken onto the bisector of the angle it lies in, at its distance from
// the crossing; points 2 and 3 (when there are four) go onto the angle's sides at that
// distance, or with bFeet to the handle's feet on the lines.
void SnapLinePairMark(const POINT* pLines, POINT* pPoints, int nCount, bool bFeet);
