// Vector diagrams for composing forces, each vector a line ending in a head made from one
// arrow style: the parallelogram rule CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram
// (3120, on the tilted parallelogram: sides 0-1 and 0-3 the components, diagonal 0-2 the
// resultant), the same with its closing sides as auxiliary lines
// CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram (3121), its right-angled variant
// CDrawObject_Physics_Mechanics_ForceGraph_AuxRect (3122, with the slanted rectangle's corner
// rule), and the triangle rule CDrawObject_Physics_Mechanics_ForceGraph_Triangle (3123: 0-1
// and 1-2 head to tail, 0-2 the resultant). None of them rotates.
//
// Chunks, written on every save: 2040 the arrow style, 2140 the auxiliary line style.
#pragma once

#include "objects/shapes/parallelogram.h"
#include "objects/shapes/puretriangle.h"

enum : WORD { FORCEGRAPH_CHUNK_ARROW = 2040, FORCEGRAPH_CHUNK_AUX = 2140 };

class CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram : public CDrawObject_Basic_BiasParallelogram {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram)
 public:
  CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram();  // 40 x 25 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // "线条", "箭头".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Sides 1-2, 3-2, 0-1, 0-3 and the diagonal 0-2, each with a head at its end unless the
  // arrow has no shape or a drag outline is drawn.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  BOOL CanRotate() const override;

  tagArrowStyle m_Arrow;  // a filled triangle 3 x 3 mm
};

class CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram
    : public CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram)
 public:
  CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // "线条", "辅助线", "箭头".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The closing sides 1-2 and 3-2 plain in the auxiliary style, the three forces with heads;
  // without heads all five as the parallelogram draws them.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;

  tagLineStyle m_AuxLine;  // dashed (code 0x32000000)
};

class CDrawObject_Physics_Mechanics_ForceGraph_AuxRect
    : public CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_AuxRect)
 public:
  CDrawObject_Physics_Mechanics_ForceGraph_AuxRect();  // a 40 x 25 mm rectangle

  int GetObjectType() const override;
  // The slanted rectangle's corners: every corner stays a right angle.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Physics_Mechanics_ForceGraph_Triangle : public CDrawObject_Basic_PureTriangle {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_Triangle)
 public:
  CDrawObject_Physics_Mechanics_ForceGraph_Triangle();  // 40 x 25 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // "线条", "箭头".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Sides 1-2, 0-1 and 0-2 with heads at their ends (plain without an arrow shape or in a drag
  // outline).
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  BOOL CanRotate() const override;

  tagArrowStyle m_Arrow;
};
