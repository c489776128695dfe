// The wooden block of mechanics diagrams, CDrawObject_Physics_Mechanics_Block (3105): a
// rectangle of the framed shapes (corner handles, minimum size, rotation) drawn with eight
// grain curves in its second line style. The size page sets its length and height with the
// top-left corner kept.
#pragma once

#include "objects/shapes/rectshapeobject.h"

class CDrawObject_Physics_Mechanics_Block : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Block)
 public:
  CDrawObject_Physics_Mechanics_Block();  // 12 x 10 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // "轮廓线", "立体线", "背景", "自定义" (length and height), "旋转".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2700 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The fill, the grain (not in drag feedback), the outline.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  tagLineStyle m_SecondLine;  // the grain
};
