// The cylinder CDrawObject_Geometry_Solid_Cylinder (type 830), the base of the frustum cone.
//
// Five stored points, P0 to P3 the rectangle of the side view (top-left,
// top-right, bottom-right, bottom-left; P0P1 the top ellipse's horizontal diameter, P3P2 the
// bottom one's) and P4 the near end of the bottom ellipse's vertical axis. Both ellipses have
// the horizontal semi-axis |P1.x - P0.x| / 2 and the signed vertical semi-axis
// g = P4.y - P3.y: positive shows the ends from above. The end turned towards the reader is
// filled with the top fill, the one turned away with the bottom fill; the far half of the
// far end is hidden.
//
// Rotation is carried in the points; the cylinder reports the direction of P0 -> P1 as its
// angle.
#pragma once

#include "objects/shapes/purerect.h"
#include "objects/solids/solidstyles.h"

enum : int { CYLINDER_POINT_COUNT = 5 };

class CDrawObject_Geometry_Solid_Cylinder : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Cylinder)
 public:
  CDrawObject_Geometry_Solid_Cylinder();  // diameter 20 mm, height 30 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // P0 to P3, the top centre and the bottom centre (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Corners by the rectangle rule, the ellipses keeping their proportion; handle 4 tilts
  // the ellipses, at most to circles.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  int GetOutlinePointCount() const override;
  // The side (0, 3) or (1, 2) nearer to the point.
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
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

  // ---- Geometry of five points in any one frame (upright for the sizes) ----

  // The centres of the top (P0P1) and bottom (P3P2) ellipses.
  static POINT TopCentre(const POINT* p);
  static POINT BottomCentre(const POINT* p);
  // Half the top width |P1.x - P0.x| / 2 and half the bottom width |P2.x - P3.x| / 2 (equal
  // for a cylinder).
  static double TopRadius(const POINT* p);
  static double BottomRadius(const POINT* p);
  // The signed height P3.y - P0.y (positive: the top above the bottom).
  static LONG Height(const POINT* p);
  // The signed vertical semi-axis of the bottom ellipse, P4.y - P3.y (positive: seen from
  // above); for a cylinder the top ellipse's too.
  static LONG EllipseHeight(const POINT* p);

  tagLineStyle m_HiddenLine;
  tagFillStyle m_TopFill;
  tagFillStyle m_BottomFill;

 protected:
  CDrawObject_Geometry_Solid_Cylinder(int nWidth, int nHeight, int nTopInset);

 private:
  CSolidStyleList ChunkRecords();
  CSolidStyleList Pages();
};
