// The regular tetrahedron CDrawObject_Geometry_Solid_Tetrahedron (type 822).
//
// Four stored points: P0 and P1 the back edge of the base (left and right), P2 the base's
// front vertex and P3 the apex over the base's centroid. The base lies in the oblique view;
// its front vertex takes one of two variants, the depth drawn down and to the left or down
// and to the right. Handle 0 (P1) lengthens the back edge, Shift snapping its direction;
// handle 1 (P2) does not follow the mouse but switches the variant. The back edge is always
// hidden.
#pragma once

#include "objects/shapes/puretriangle.h"
#include "objects/solids/solidstyles.h"

enum : int { TETRAHEDRON_POINT_COUNT = 4, TETRAHEDRON_EDGE = 3000 };
// The drag step to the right that switches the front vertex to its right variant.
enum : int { TETRAHEDRON_FLIP_STEP = 300 };

class CDrawObject_Geometry_Solid_Tetrahedron : public CDrawObject_Basic_PureTriangle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Tetrahedron)
 public:
  CDrawObject_Geometry_Solid_Tetrahedron();  // edge 30 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // P1 and P2.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The base's default centre; the angle of the back edge P0 -> P1.
  double GetRotationCentre(POINT* pCentre) const override;
  // The quadrilateral P0, P3, P1, P2 on the canvas.
  BOOL HitTest(int x, int y) const override;
  int GetOutlinePointCount() const override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  BOOL StoresRotation() const override;
  BOOL KeepsProportions() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // The front vertex laid flat for the back edge p0 -> p1: the back edge unprojected, and
  // the third vertex of the equilateral triangle on it.
  static POINT FlatFrontVertex(POINT p0, POINT p1);
  // P0 plus the flat vector t - P0 in the left (depth down and to the left) or right variant.
  static POINT FrontVertexVariant(POINT p0, POINT t, bool bRight);
  // The apex over the centroid of the base at the height of the regular tetrahedron.
  static POINT Apex(const POINT* pPoints);

  tagLineStyle m_HiddenLine;
  tagFillStyle m_BottomFill;

 private:
  CSolidStyleList ChunkRecords();
  CSolidStyleList Pages();
};
