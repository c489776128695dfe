// The cart of mechanics diagrams, CDrawObject_Physics_Mechanics_Dolly (3107): a body
// rectangle on two wheels. Points 0 to 3 are the body's corners; 4 and 5 the lowest points of
// the left and right wheels, which hang perpendicular below anchors a fifth in from either
// end of the bottom edge. Both wheels have the size of the left one.
//
// Chunk 2700 holds a spare line style (kept for older files, never drawn), the wheel line
// style and the wheel fill style, written unless all three are at their defaults.
#pragma once

#include "objects/shapes/rectshapeobject.h"

class CDrawObject_Physics_Mechanics_Dolly : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Dolly)
 public:
  CDrawObject_Physics_Mechanics_Dolly();  // 12 x 8 mm, wheels 2 mm deep

  int GetObjectType() const override;
  // "车厢线条", "轮子线条", "车厢填充", "轮子填充", "旋转".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The working points' bounds grown by both wheels.
  CRect& GetOutlineBounds(CRect& rc) const override;
  // Handles 4 and 5 set the wheels' depth below the bottom edge (unsigned: a wheel dragged
  // above the edge still hangs below it); the corners move the body and the wheels with it.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void CopyFrom(const CDrawObject* pSource) override;

  // The wheels' centres and their radius from the points: the left wheel's anchor is
  // (p2 + 4 p3) / 5, the right one's (p3 + 4 p2) / 5.
  static void Wheels(const POINT* p, POINT* pLeft, POINT* pRight, int* pRadius);

  tagLineStyle m_SpareLine;
  tagLineStyle m_WheelLine;
  tagFillStyle m_WheelFill;
};
