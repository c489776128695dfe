// The weights of mechanics diagrams, rectangles of the framed shapes with shading lines in
// their second line style: CDrawObject_Physics_Mechanics_Heavy (3108, a hook at both ends),
// CDrawObject_Physics_Mechanics_Heavy2 (3115, a hook on top) and
// CDrawObject_Physics_Mechanics_Weight (3109, a slotted weight with a knob). The pictures use
// the frame's absolute width and height.
#pragma once

#include "objects/shapes/rectshapeobject.h"

class CDrawObject_Physics_Mechanics_Heavy : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Heavy)
 public:
  CDrawObject_Physics_Mechanics_Heavy();  // 10 x 10 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // "轮廓线", "立体线", "背景", "旋转".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2700 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  tagLineStyle m_SecondLine;  // the shading

 protected:
  CDrawObject_Physics_Mechanics_Heavy(int nWidth, int nHeight);
};

class CDrawObject_Physics_Mechanics_Heavy2 : public CDrawObject_Physics_Mechanics_Heavy {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Heavy2)
 public:
  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};

class CDrawObject_Physics_Mechanics_Weight : public CDrawObject_Physics_Mechanics_Heavy {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Weight)
 public:
  CDrawObject_Physics_Mechanics_Weight();  // 8 x 12 mm

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
