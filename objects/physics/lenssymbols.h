// Schematic lens symbols of optics diagrams.
//   CDrawObject_Physics_Optics_Convex_Notation (3308) and _Concave_Notation (3309): a line
//   with an arrowhead at each end, pointing outwards (convex) or inwards (concave); the line
//   page only.
//   CDrawObject_Physics_Optics_Convex_Mirror_Notation (3304) and _Concave_Mirror_Notation
//   (3305): the same symbol upright through the axis point (point 4) of a frame, with the
//   principal axis drawn across the frame through it in a line style of its own (dashed by
//   default, chunk 2320). Pages "墙面", "中心线" and "旋转". No command inserts them; they come
//   from stored documents and the clipboard.
#pragma once

#include "objects/shapes/pureline.h"
#include "objects/shapes/rectshapeobject.h"

enum : WORD { LENS_AXIS_CHUNK = 2320 };

class CDrawObject_Physics_Optics_Convex_Notation : public CDrawObject_Basic_PureLine_NoHotJoin {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Convex_Notation)
 public:
  CDrawObject_Physics_Optics_Convex_Notation();  // 30 mm upright

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The line and its two heads, 1.5 mm, pointing outwards or (bInwards) inwards.
  void DrawSymbol(Gdiplus::Graphics* pGraphics, const POINT* pPoints, BOOL bInwards);
};

class CDrawObject_Physics_Optics_Concave_Notation : public CDrawObject_Physics_Optics_Convex_Notation {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Concave_Notation)
 public:
  CDrawObject_Physics_Optics_Concave_Notation();

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};

class CDrawObject_Physics_Optics_Convex_Mirror_Notation : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Convex_Mirror_Notation)
 public:
  CDrawObject_Physics_Optics_Convex_Mirror_Notation();  // 5 x 15 mm, the axis point in the middle

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2320 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // Chunk 2320, always.
  void SaveProperties(CFile* pFile) const override;
  // A stored body needs its axis point.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Handle 4 moves the axis point, kept 1.2 mm inside the frame; a corner moves the frame and
  // the axis point keeps its fractions of it.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  tagLineStyle m_AxisLine;

 protected:
  void DrawSymbol(Gdiplus::Graphics* pGraphics, const POINT* pPoints, BOOL bConcave);
};

class CDrawObject_Physics_Optics_Concave_Mirror_Notation : public CDrawObject_Physics_Optics_Convex_Mirror_Notation {
  DECLARE_DYNCREATE(CDrawObject_Physics_Optics_Concave_Mirror_Notation)
 public:
  CDrawObject_Physics_Optics_Concave_Mirror_Notation();

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
};
