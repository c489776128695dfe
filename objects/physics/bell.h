// CDrawObject_Physics_Electrics_Bell: the bell's dome (the upper half of the ellipse in its
// square frame, closed by its diameter, filled with the fill style) on two legs a third and
// two thirds across, whose feet on the bottom edge are its hot points.
#pragma once

#include "objects/shapes/rect.h"

class CDrawObject_Physics_Electrics_Bell : public CDrawObject_Basic_Square {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Bell)
 public:
  CDrawObject_Physics_Electrics_Bell();  // 6 x 6 mm

  int GetObjectType() const override;
  // The legs' feet, kind -1.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The line, fill and rotation pages.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // A stored frame of fewer than four points is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Page i is the geometry base's page type i: line style, fill style, rotation.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

 protected:
  // The hot points into pDest (nIndex -1: both) from the two points given.
  static int TwoTerminals(const POINT (&pts)[2], POINT* pDest, int nIndex, int* pKind);
};
