// The perpendiculars of a line:
// - CDrawObject_Geometry_Point_Line_Upright (type 311), from a selected point to its foot on
//   the line (the 20 mm segment centred on the foot when the point lies within 3 mm of it),
//   with a 2 mm right-angle mark at the foot on the point's side. Points: the ends 0 and 1,
//   the foot 2 and the mark's far corner 3. Its handles are the ends, which slide along the
//   perpendicular, and the mark's corner, which can be moved into any of the four angles.
// - CDrawObject_Geometry_Line_Upright (340), the same placed by a click, without the mark; it
//   may be moved as a whole, and an end that stands on the line stays on it.
// - CDrawObject_Geometry_Line_Upright_Deuce (342), the perpendicular bisector, as long as the
//   line; it moves only with the line.
#pragma once

#include "objects/shapes/linenohotactor.h"

class CDrawObject_Geometry_Point_Line_Upright : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Point_Line_Upright)
 public:
  CDrawObject_Geometry_Point_Line_Upright();  // 4 points, 40 mm to the right

  int GetObjectType() const override;
  void Recompute() override;
  // The two ends and the mark's corner.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  using CGeometryObject::Draw;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // The line, or inside the right-angle mark.
  BOOL HitTest(int x, int y) const override;

  // The corners of the mark between the foot f and the far corner d (any units).
  static void MarkCorners(const POINT& f, const POINT& d, bool bUpright, POINT* pFirst, POINT* pSecond);
};

class CDrawObject_Geometry_Line_Upright : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Upright)
 public:
  CDrawObject_Geometry_Line_Upright();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  // Moved as a whole even as a member of a figure.
  BOOL CanMove() const override;
  void Recompute() override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Geometry_Line_Upright_Deuce : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Upright_Deuce)
 public:
  CDrawObject_Geometry_Line_Upright_Deuce();  // 2 points, 40 mm to the right

  int GetObjectType() const override;
  void Recompute() override;
  // A drag of the bisector as a whole is ignored; it moves with its line.
  void DragBy(CDragState& drag, int dx, int dy) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
