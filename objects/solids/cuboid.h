// The cuboid CDrawObject_Geometry_Solid_Cuboid (type 801) and the cube
// CDrawObject_Geometry_Solid_Cube (800), a cuboid whose front face stays square.
//
// Five stored points: P0 to P3 the front face (top-left, top-right, bottom-right,
// bottom-left, sides parallel to the frame's axes while handles are dragged), P4 the back
// copy of P1. The depth vector D = P4 - P1 is free; P5 = P0 + D, P6 = P2 + D and P7 = P3 + D
// are derived. Which faces and edges face away follows from the signs of D: faces are
// filled back to front, and every back edge is stroked with exactly one of the line and
// hidden-line pens. Rotation is carried in the points.
#pragma once

#include "objects/shapes/rect.h"
#include "objects/solids/solidstyles.h"

enum : int { CUBOID_POINT_COUNT = 5, CUBOID_VERTEX_COUNT = 8, CUBOID_EDGE_COUNT = 12 };

class CDrawObject_Geometry_Solid_Cuboid : public CDrawObject_Basic_Square {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Cuboid)
 public:
  CDrawObject_Geometry_Solid_Cuboid();  // front face 30 x 20 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // P0 to P7 (kind -1); one of them for an index up to 7.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Corners by the rectangle rule, the depth vector kept; handle 4 moves P4 alone.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The silhouette hexagon chosen by the signs of D, on the canvas.
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  int GetOutlinePointCount() const override;
  void GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  BOOL NoMinimumWidth() const override;
  BOOL NoMinimumHeight() const override;
  BOOL StoresRotation() const override;
  BOOL IsClosedShape() const override;
  BOOL KeepsProportions() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // The eight vertices from the five stored points (any frame; pPoints holds five).
  static void ComputeVertices(const POINT* pPoints, POINT* pVertices);

  tagLineStyle m_HiddenLine;
  tagFillStyle m_BackFill;
  tagFillStyle m_LeftFill;
  tagFillStyle m_RightFill;
  tagFillStyle m_TopFill;
  tagFillStyle m_BottomFill;

 protected:
  CDrawObject_Geometry_Solid_Cuboid(int nWidth, int nHeight);
  // A corner drag step on the front face: the rectangle rule (the cube's square rule).
  virtual void MoveCorner(CDragState& drag, int dx, int dy);
  // The depth vector after a corner drag step, from the one before it.
  virtual POINT DepthAfterCornerDrag(POINT ptDepthBefore) const;

 private:
  CSolidStyleList ChunkRecords();
  CSolidStyleList Pages();
};

class CDrawObject_Geometry_Solid_Cube : public CDrawObject_Geometry_Solid_Cuboid {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Cube)
 public:
  CDrawObject_Geometry_Solid_Cube();  // front face 30 x 30 mm

  int GetObjectType() const override;

 protected:
  // Corners by the square rule; the depth vector scales with the face.
  void MoveCorner(CDragState& drag, int dx, int dy) override;
  POINT DepthAfterCornerDrag(POINT ptDepthBefore) const override;
};
