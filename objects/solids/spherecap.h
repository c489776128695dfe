// The spherical cap CDrawObject_Geometry_Solid_Sphere_Coronal (type 841): the part of a
// sphere that a plane cuts off.
//
// Four stored points: P0 the sphere's centre, P1 its top (R = P0.y - P1.y is the radius),
// P2 the centre of the cut circle on the axis and P3 the near end of the cut ellipse's
// vertical axis. The cut circle has the radius c = trunc(sqrt(R^2 - (P0.y - P2.y)^2)) and is
// seen as the ellipse about P2 with semi-axes c and e = P3.y - P2.y (positive: the cut seen
// from above). The outline is an arc of the sphere and an arc of the cut ellipse, joined by
// their common tangents; the half of the cut that faces away is hidden, and the cut face is
// filled when it faces the reader. Rotation is carried in the points; the cap reports the
// direction from its centre to its top, less a right angle, as its angle, and turns about
// the cut's centre.
#pragma once

#include "model/geometry.h"
#include "objects/solids/solidstyles.h"

enum : int { SPHERE_CAP_POINT_COUNT = 4, SPHERE_CAP_SIZE = 3000 };
// How close the cut's centre may come to the sphere's top or bottom (0.01 mm).
enum : int { SPHERE_CAP_MIN_CUT = 300 };

class CDrawObject_Geometry_Solid_Sphere_Coronal : public CGeometryObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Sphere_Coronal)
 public:
  CDrawObject_Geometry_Solid_Sphere_Coronal();  // sphere of 30 mm, cut a third of it down

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // P0, P2, the sphere's top, P3, the cut ellipse's far point and the cut's left and right
  // ends (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Handle 0 = P1 (the radius), 1 = P2 (the cut), 2 = P3 (the cut ellipse's tilt).
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  double GetRotationCentre(POINT* pCentre) const override;
  BOOL CanRotate() const override;
  BOOL StoresRotation() const override;
  BOOL IsClosedShape() const override;
  BOOL KeepsProportions() const override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // ---- Geometry of four upright cap points ----

  // The radius of the cut circle; 0 when the cut misses the sphere.
  static LONG CutRadius(const POINT* p);
  // Where the common tangents touch the cut ellipse (left, right) and the sphere's circle
  // (left, right). Without common tangents all four are the cut's ends.
  static void TangentPoints(const POINT* p, POINT* pCutLeft, POINT* pCutRight, POINT* pSphereLeft, POINT* pSphereRight);

  tagLineStyle m_HiddenLine;
  tagFillStyle m_CutFill;

 private:
  CSolidStyleList ChunkRecords();
  CSolidStyleList Pages();
};
