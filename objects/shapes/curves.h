// The drawn curves of the line family: the cubic Bezier curve (type 150), the parabola through
// two end points and its vertex (152), the half parabolas with a horizontal (153) or vertical
// (154) axis and the sine wave (155). Points 0 and 1 are the end points, as for every line;
// the further points shape the curve. None adds stored data: the points are the curve.
#pragma once

#include "objects/shapes/pureline.h"

enum : int {
  SHAPE_TYPE_BEZIER = 150,
  SHAPE_TYPE_PARABOLA = 152,
  SHAPE_TYPE_PARABOLA_HHALF = 153,
  SHAPE_TYPE_PARABOLA_VHALF = 154,
  SHAPE_TYPE_SIN = 155,
};

// Most samples a parabola or sine wave draws: one a device pixel up to this length.
enum : int { CURVE_MAX_SAMPLES = 65536 };

// Points 0 start and 1 end, 2 the control point of the end, 3 that of the start.
class CDrawObject_Basic_Bezier : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Basic_Bezier)
 public:
  CDrawObject_Basic_Bezier();  // 40 x 20 mm, hanging below its chord

  int GetObjectType() const override;
  // Inside the polygon of the four points.
  BOOL HitTest(int x, int y) const override;
  // The closed path of the curve as a region; RGN_DIFF when bFlag is set, else RGN_AND.
  int CreateFillRegion(CRgn* pRgn, const POINT* pPoints, BOOL bFlag) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_PureLine::Draw;
};

// Point 2 is the vertex; it always lies on the perpendicular bisector of the chord 0-1.
class CDrawObject_Basic_Parabola : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Basic_Parabola)
 public:
  CDrawObject_Basic_Parabola();  // 20 x 20 mm, the vertex below the chord

  int GetObjectType() const override;
  // The parallelogram swept by the chord moved to the vertex.
  BOOL HitTest(int x, int y) const override;
  // An end keeps the vertex's height above the chord; the vertex is dropped onto the bisector.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_PureLine::Draw;
};

// Point 0 is the vertex, point 1 the end; the axis runs horizontally through the vertex.
class CDrawObject_Basic_ParabolaHHalf : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Basic_ParabolaHHalf)
 public:
  CDrawObject_Basic_ParabolaHHalf();  // 20 x 20 mm

  int GetObjectType() const override;
  // The triangle of the two points and the corner between them on the axis's side.
  BOOL HitTest(int x, int y) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_PureLine::Draw;

 protected:
  // Whether the axis is vertical.
  virtual BOOL IsAxisVertical() const;
};

class CDrawObject_Basic_ParabolaVHalf : public CDrawObject_Basic_ParabolaHHalf {
  DECLARE_DYNCREATE(CDrawObject_Basic_ParabolaVHalf)
 public:
  CDrawObject_Basic_ParabolaVHalf();  // 20 x 20 mm

  int GetObjectType() const override;

 protected:
  BOOL IsAxisVertical() const override;
};

// Points 0 and 1 lie on the axis, point 2 is the first crest, a quarter period from point 0.
class CDrawObject_Basic_Sin : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Basic_Sin)
 public:
  CDrawObject_Basic_Sin();  // 40 x 20 mm, one period

  int GetObjectType() const override;
  // The vertical tolerance covers the wave's height, so the segment test takes the whole band.
  void GetHitTolerance(int* pTolX, int* pTolY) const override;
  // An end keeps the crest where it was relative to point 0 and the axis; the crest moves freely.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // A crest on the axis, or a quarter period of 0, draws the straight segment 0-1.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_PureLine::Draw;
};
