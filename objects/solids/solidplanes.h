// The plane CDrawObject_Geometry_Solid_Plane (type 851), a parallelogram that offers no
// characteristic points, and the two intersecting planes CDrawObject_Geometry_Solid_Intersect_Plane
// (852) that meet in a common line.
//
// The intersecting planes keep six points: P0 and P1 the common line, the first plane the
// parallelogram P0 P1 P2 P3 (P3P2 its far edge) lying in front, the second P0 P1 P5 P4 (P4P5
// its far edge) rising behind. Dragging an end of the common line (Shift snaps its direction
// to the angle step) carries both far edges along so that the planes stay parallelograms;
// dragging a far corner shifts its whole far edge. They never rotate.
#pragma once

#include "objects/shapes/parallelogram.h"
#include "objects/solids/solidstyles.h"

// Caption string ids of the intersecting planes' pages.
enum : UINT {
  IDS_SOLID_PAGE_INTERSECTION = 9872,  // "相交线条"
  IDS_SOLID_PAGE_PLANE_FILL1 = 9873,   // "平面填充1"
  IDS_SOLID_PAGE_PLANE_FILL2 = 9874,   // "平面填充2"
};

enum : int { SOLID_PLANE_POINT_COUNT = 4, SOLID_INTERSECT_PLANE_POINT_COUNT = 6 };

class CDrawObject_Geometry_Solid_Plane : public CDrawObject_Basic_Parallelogram {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Plane)
 public:
  CDrawObject_Geometry_Solid_Plane();  // corners (1000, 0), (4000, 0), (3000, 2000), (0, 2000)

  int GetObjectType() const override;
  // No characteristic points: constructions never attach to a plane (its corners and sides
  // still serve pick points and pick lines).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
};

class CDrawObject_Geometry_Solid_Intersect_Plane : public CGeometryObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Intersect_Plane)
 public:
  CDrawObject_Geometry_Solid_Intersect_Plane();  // a 4000 x 4000 frame

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Handle i is point i.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // Inside either plane.
  BOOL HitTest(int x, int y) const override;
  BOOL CanRotate() const override;
  BOOL IsClosedShape() const override;
  // The six points, and the seven edges between them, serve pick points and pick lines.
  int GetOutlinePointCount() const override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  // 0 for a page the planes do not have.
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  tagLineStyle m_IntersectLine;  // the common line; a copy of the line style at first
  tagFillStyle m_SecondFill;     // the plane behind

 private:
  CSolidStyleList ChunkRecords();
  CSolidStyleList Pages();
};
