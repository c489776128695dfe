// The springs of mechanics diagrams, two-terminal objects that keep the symbols' seven points,
// placement, hot joins, hit test, copy and kind chunk and replace the picture, the pages and
// two handle rules: CDrawObject_Physics_Mechanics_Spring_Line (3101, a zigzag),
// CDrawObject_Physics_Mechanics_Spring_Curve (3102, a sine wave) and
// CDrawObject_Physics_Mechanics_Spring_Circle (3103, a helix seen from the side).
//
// Points (0.01 mm; 2000 x 500 at creation): 0 and 1 the ends on the axis; 2 and 3 on the axis,
// their distance the coil pitch; 4 above 6, their distance the coil radius; 5 the base's.
// The pictures are measured in device pixels, so the coil count follows the zoom.
#pragma once

#include <vector>

#include "objects/physics/electricsource.h"

// The measures of a spring's picture from its device points: pitch b (a multiple of 4, at
// least 1), length L, radius A, coil count n, lead-in c (equal to the lead-out).
struct SpringMeasures {
  int b, L, A, n, c;
};
SpringMeasures MeasureSpring(const POINT* pDevice);

// The zigzag's polyline in the frame of the axis: x from point 0 towards point 1, y = y0 the
// axis and larger y the right-hand side; 2n + 3 points, 3 when n is 0.
std::vector<POINT> SpringZigzag(const SpringMeasures& m, int x0, int y0);

class CDrawObject_Physics_Mechanics_Spring_Line : public CDrawObject_Physics_Electrics_Source {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Spring_Line)
 public:
  CDrawObject_Physics_Mechanics_Spring_Line();

  int GetObjectType() const override;
  // The line page only.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The working points' bounds and both ends moved by plus and minus the radius vector.
  CRect& GetOutlineBounds(CRect& rc) const override;
  // The base tolerance, at least the coil radius in pixels across the axis.
  void GetHitTolerance(int* pTolX, int* pTolY) const override;
  BOOL CanRotate() const override;
  // Handle 6 (the centre) moves nothing; the others move as the symbol's.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The line style's coils, or the straight axis for a spring too long or too finely pitched
  // to draw coil by coil.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The coils of the measures with the pen: here the zigzag.
  virtual void DrawCoils(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const POINT* pPoints,
                         const SpringMeasures& m);
};

class CDrawObject_Physics_Mechanics_Spring_Curve : public CDrawObject_Physics_Mechanics_Spring_Line {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Spring_Curve)
 public:
  int GetObjectType() const override;

 protected:
  void DrawCoils(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const POINT* pPoints,
                 const SpringMeasures& m) override;
};

class CDrawObject_Physics_Mechanics_Spring_Circle : public CDrawObject_Physics_Mechanics_Spring_Line {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Spring_Circle)
 public:
  int GetObjectType() const override;

 protected:
  void DrawCoils(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const POINT* pPoints,
                 const SpringMeasures& m) override;
};
