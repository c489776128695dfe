// The incline with a block, CDrawObject_Physics_Mechanics_BevelBlock (3130): the slope from
// point 0 to point 1 closed into a right triangle under its higher end, and a block standing
// on it, point 2 the middle of its base on the slope and point 3 one of its top corners. The
// block slides on the slope by its handle 2 and stays whole on it; handle 3 reshapes it; the
// slope's ends carry the block along. It shows the line and fill pages and does not rotate.
#pragma once

#include "objects/shapes/lineshape.h"

class CDrawObject_Physics_Mechanics_BevelBlock : public CDrawObject_LineShapeObject_NoHotJoin {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_BevelBlock)
 public:
  CDrawObject_Physics_Mechanics_BevelBlock();  // a 20 x 10 mm slope rising to the right

  int GetObjectType() const override;
  // Inside the block or the slope's triangle.
  BOOL HitTest(int x, int y) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  BOOL CanRotate() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  // The block's corners from the points: point 3, its foot F on the slope, 2 p2 - F, and the
  // fourth corner; and the slope's triangle p0, p1 and the right-angle corner Q.
  static void Block(const POINT* p, POINT* pCorners);
  static POINT SlopeCorner(const POINT* p);
};
