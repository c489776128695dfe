// The ball of mechanics diagrams, CDrawObject_Physics_Mechanics_Globule (3106): a circle of
// the circle shapes (point 0 the centre, point 1 the rightmost point) with a highlight arc in
// its second line style. It does not rotate; its size page sets the radius about the centre.
#pragma once

#include "objects/shapes/purecircle.h"

class CDrawObject_Physics_Mechanics_Globule : public CDrawObject_Basic_CircleShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Globule)
 public:
  CDrawObject_Physics_Mechanics_Globule();  // 10 mm across

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // "轮廓线", "立体线", "背景", "自定义" (the radius).
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2700 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The disc, the highlight (not in drag feedback), the circle.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  BOOL CanRotate() const override;

  tagLineStyle m_SecondLine;  // the highlight
};
