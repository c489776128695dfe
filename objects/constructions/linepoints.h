// The point marks built on lines: CDrawObject_Geometry_Line_Point (type 308), a point of a
// line placed by a click, which slides along the line when dragged and keeps the ratio in
// which it divides the line when the line changes; CDrawObject_Geometry_Line_Center (309),
// the midpoint of a line; and CDrawObject_Geometry_Line2_Point (314), the crossing of two
// lines. Point 0 is the mark's centre; point 1 keeps its offset from it.
//
// The crossing of two parallel lines does not exist: the mark then keeps its last valid
// rectangle and points, and neither moves nor commits until the lines cross again; it is
// drawn and hit only while the lines, as they stand, cross (also in a document read back or
// after an undo, whatever the last drag left).
#pragma once

#include "objects/constructions/constructionresult.h"
#include "objects/shapes/point.h"

class CDrawObject_Geometry_Line_Point : public CDrawObject_Basic_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Point)
 public:
  CDrawObject_Geometry_Line_Point();  // a round dot 1 mm wide (2 points)

  int GetObjectType() const override;
  // None: nothing is anchored on the point by snapping.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // On the line, keeping the click's x (a line flatter than 45 degrees) or y (a steeper one).
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Line_Center : public CDrawObject_Basic_Point {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Center)
 public:
  CDrawObject_Geometry_Line_Center();  // a round dot 1 mm wide (2 points)

  int GetObjectType() const override;
  void Recompute() override;
  // Dragged itself nothing moves; the line changed, it is the midpoint again.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Line2_Point : public TConstructionResult<CDrawObject_Basic_Point> {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line2_Point)
 public:
  CDrawObject_Geometry_Line2_Point();  // a round dot 1 mm wide (2 points)

  int GetObjectType() const override;
  void Recompute() override;
  // Dragged itself nothing moves; a line changed, it is the crossing again, or none.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void Render(Gdiplus::Graphics* pGraphics) override;
  using CGeometryObject::Draw;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  BOOL HitTest(int x, int y) const override;
  int HitTestHandle(int x, int y) override;

 protected:
  // The marks at the crossing, with their own points and size.
  CDrawObject_Geometry_Line2_Point(int nPointCount, int nSize);
  // Whether the mark is drawn and hit: while the lines as they stand cross.
  virtual bool IsShown() const;

 private:
  // The crossing of the lines' stored or working ends; false for parallel lines.
  bool Crossing(bool bWorking, POINT* pOut) const;
};
