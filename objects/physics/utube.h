// U-tubes of heat diagrams: two arms joined by a half-round bend in a rectangle frame, point 4
// setting the bore (its x from the left edge), then a pair of level points a section along
// the liquid from the left arm through the bend up the right arm (5/6, 7/8, 9/10). Each arm
// ends flat, round or open. CDrawObject_Physics_Calorifics_U_Tube1 (3202) starts with a round
// left end; _U_Tube2 (3203) and _U_Tube3 (3204) with both ends flat. The liquid fields, chunk
// and pages are the tube's (calorifics.h), with the U-tube's type page.
#pragma once

#include "objects/physics/calorifics.h"

class CDrawObject_Physics_Calorifics_U_Tube1 : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Calorifics_U_Tube1)
 public:
  CDrawObject_Physics_Calorifics_U_Tube1();  // 24 x 25 mm, two sections

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2330 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored U-tube of other than 7, 9 or 11 points is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  // Page 0: surface, end shapes and section count (more sections re-place all levels).
  int SetPropertyData(int nPageType, void* pPage) override;
  double GetMaxAspectRatio() const override;  // 1.0
  // Corners move the frame, the bore and levels following it; handle 4 sets the bore (at most
  // 1 mm past the middle); a level moves along the U's centreline between its neighbours.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  CalorificsLiquid m_Liquid;
};

class CDrawObject_Physics_Calorifics_U_Tube2 : public CDrawObject_Physics_Calorifics_U_Tube1 {
  DECLARE_DYNCREATE(CDrawObject_Physics_Calorifics_U_Tube2)
 public:
  CDrawObject_Physics_Calorifics_U_Tube2();  // both ends flat
  int GetObjectType() const override;
};

class CDrawObject_Physics_Calorifics_U_Tube3 : public CDrawObject_Physics_Calorifics_U_Tube1 {
  DECLARE_DYNCREATE(CDrawObject_Physics_Calorifics_U_Tube3)
 public:
  CDrawObject_Physics_Calorifics_U_Tube3();  // both ends flat
  int GetObjectType() const override;
};
