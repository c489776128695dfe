// Floors, walls and ceilings of mechanics diagrams: a line with a band of hatching on one
// side. CDrawObject_Physics_Mechanics_Floor (3104) is straight, on the line shape;
// CDrawObject_Physics_Mechanics_Floor_Arc (3113) is the arc through three points, on the arc
// shape. Both keep their base's points, handles and hit test; the band is drawn from the
// device points, its depth converted from 0.01 mm at drawing time. The round join among the
// constructions derives from the arc floor.
//
// Pages: "墙面" (the line style), "阴影" (the hatch fill), "自定义" (the depth in millimetres
// and a box that moves the band to the other side once per confirmation).
#pragma once

#include "objects/shapes/arc.h"
#include "objects/shapes/line.h"

// The band's fields, shared by both floors.
struct MechanicsHatch {
  MechanicsHatch();

  BOOL IsDefault() const;
  // Chunk 2301 unless all three fields are at their defaults.
  void Save(CFile* pFile) const;
  // Tag 2301 (and, with bOld, the older 2300): reads it and answers 1; 0 otherwise.
  int Load(CFile* pFile, WORD nTag, BOOL bOld);
  // Pages 1 and 2 of the floors' list; FALSE for another index.
  BOOL GetPage(int nPageType, void* pPage) const;
  BOOL SetPage(int nPageType, void* pPage);

  tagFillStyle m_Fill;  // black hatch 19 on white
  WORD m_nDepth;        // 0.01 mm from the line, 200
  BYTE m_bOtherSide;    // 0: right-hand side of the direction point 0 -> point 1
};

// The floors' three pages.
int MechanicsFloorPages(CRuntimeClass** ppPages, UINT* pCaptionIds);

class CDrawObject_Physics_Mechanics_Floor : public CDrawObject_Basic_Line {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Floor)
 public:
  CDrawObject_Physics_Mechanics_Floor();  // 24 mm to the right

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunks 2301 and 2300; other tags go to the line's loader.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // Chunk 2301 only, and only when the band differs from its defaults.
  void SaveProperties(CFile* pFile) const override;
  // The band (not in drag feedback), then the line without heads.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  MechanicsHatch m_Hatch;
};

class CDrawObject_Physics_Mechanics_Floor_Arc : public CDrawObject_Basic_Arc {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Floor_Arc)
 public:
  CDrawObject_Physics_Mechanics_Floor_Arc();  // a quarter circle of radius 10 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2301 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The band between the arc and the arc of the radius grown (or, on the other side, shrunk,
  // to 1 pixel at least) by the depth; then the arc.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  MechanicsHatch m_Hatch;
};
