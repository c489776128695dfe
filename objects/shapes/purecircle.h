// CDrawObject_Basic_PureCircle: a circle of two points, 0 the centre and 1 a point on the
// circle level with it. The whole disc is hit, filled or not; handle 0 moves the circle and
// any other handle sets the radius.
#pragma once

#include "model/geometry.h"

enum : UINT { IDS_CIRCLE_STATUS = 59159 };

class CDrawObject_Basic_PureCircle : public CGeometryObject {
  DECLARE_DYNAMIC(CDrawObject_Basic_PureCircle)
 public:
  // Centre (d/2, d/2), radius point (d, d/2); the object is d x d.
  CDrawObject_Basic_PureCircle(int nPointCount, int nDiameter);

  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Nothing inside a figure, else the centre.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  BOOL CanRotate() const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  BOOL IsClosedShape() const override;
  BOOL KeepsProportions() const override;
  BOOL IsRoundShape() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // "圆心：x,y　半径：r" (string 59159): the centre in document millimetres and the radius,
  // from the working points while a handle is dragged.
  void GetStatusText(CString& str) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // ---- Operations the base adds ----

  virtual BOOL IsInFigure() const;

  // The radius, distance(0, 1), in 0.01 mm (from the working points while a handle is dragged).
  double GetRadius(BOOL bWorkPoints) const;
};

// Circles drawn as part of physics objects.
class CDrawObject_Basic_CircleShapeObject : public CDrawObject_Basic_PureCircle {
  DECLARE_DYNAMIC(CDrawObject_Basic_CircleShapeObject)
 public:
  CDrawObject_Basic_CircleShapeObject(int nPointCount, int nDiameter);
};
