// The five triangles: the free triangle CDrawObject_Basic_Triangle (type 110) and the kinds that
// keep their shape while a vertex is dragged: equilateral (111), isosceles (112), right-angled
// at C (113) and isosceles right-angled at A (114). Points 0, 1 and 2 are the vertices A, B
// and C. A triangle shows its interior angles in the status bar and, while it is resized or
// selected (as the drawing options say), its angles and side lengths beside it; outside a
// figure it offers the triangle page, which can rebuild it from given sides and angles.
#pragma once

#include "objects/shapes/puretriangle.h"

// Type ids of the triangles and the angle.
enum : int {
  SHAPE_TYPE_TRIANGLE = 110,
  SHAPE_TYPE_TRIANGLE_EQUILATERAL = 111,
  SHAPE_TYPE_TRIANGLE_ISOCELES = 112,
  SHAPE_TYPE_TRIANGLE_RIGHTANGLED = 113,
  SHAPE_TYPE_TRIANGLE_ISOCELES_RIGHTANGLED = 114,
  SHAPE_TYPE_ANGLE = 131,
};

// "内角角度：%.1f°，%.1f°，%.1f°": the interior angles at A, B and C.
enum : UINT { IDS_TRIANGLE_ANGLES_STATUS = 59156 };

// Page indexes of a triangle outside a figure: line, fill, the triangle page, rotation.
enum : int { TRIANGLE_PAGE_USER_DEFINE = 2, TRIANGLE_PAGE_ROTATE = 3 };

// The angle in degrees, 0 to 180, between the rays from the vertex to a and to b.
double AngleAtVertex(const POINT& vertex, const POINT& a, const POINT& b);

class CDrawObject_Basic_Triangle : public CDrawObject_Basic_PureTriangle {
  DECLARE_DYNCREATE(CDrawObject_Basic_Triangle)
 public:
  CDrawObject_Basic_Triangle();  // 40 x 20 mm
  CDrawObject_Basic_Triangle(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // Line, fill, the triangle page (string 9880) unless the triangle is a figure member, then
  // rotation when it can turn.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // The triangle page gets the vertices to measure; given back with its rebuild box on, the
  // triangle is rebuilt from the sides a, c and the angle B, keeping its top-left corner.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void GetStatusText(CString& str) const override;
  int GetOutlinePointCount() const override;
  // The polygon, then the measurement labels when they are asked for.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The vertex (0, 1 or 2) nearest to the document point; the lower index on a tie.
  virtual int NearestVertex(int x, int y) const;

  // The interior angles at A, B and C in degrees, of the working points with bWork, else of
  // the stored points.
  void GetInteriorAngles(double* pAngles, BOOL bWork) const;

 protected:
  // Whether the angles and sides are drawn beside the triangle now.
  BOOL ShowsMeasurements() const;
  void DrawMeasurements(Gdiplus::Graphics* pGraphics, const POINT* pPoints) const;
  // Rebuilds the vertices from BC = a, AB = c (0.01 mm) and the angle B (degrees) so that
  // the bounding rectangle keeps its top-left corner; commits them.
  BOOL RebuildFromSides(double dSideA, double dSideC, double dAngleB);
};

class CDrawObject_Basic_Triangle_Equilateral : public CDrawObject_Basic_Triangle {
  DECLARE_DYNCREATE(CDrawObject_Basic_Triangle_Equilateral)
 public:
  CDrawObject_Basic_Triangle_Equilateral();  // side 30 mm
  CDrawObject_Basic_Triangle_Equilateral(int nPointCount, int nSide);

  int GetObjectType() const override;
  BOOL KeepsProportions() const override;
  // The centre of the vertices; the angle is the direction B -> C.
  double GetRotationCentre(POINT* pCentre) const override;
  // Each vertex drag keeps the triangle equilateral on a horizontal base BC.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Basic_Triangle_Isoceles : public CDrawObject_Basic_Triangle {
  DECLARE_DYNCREATE(CDrawObject_Basic_Triangle_Isoceles)
 public:
  CDrawObject_Basic_Triangle_Isoceles();  // 30 x 40 mm
  CDrawObject_Basic_Triangle_Isoceles(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // The centre of the vertices; the angle is the direction B -> C.
  double GetRotationCentre(POINT* pCentre) const override;
  // The apex moves up and down; a base vertex takes the other one along mirrored.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Basic_Triangle_RightAngled : public CDrawObject_Basic_Triangle {
  DECLARE_DYNCREATE(CDrawObject_Basic_Triangle_RightAngled)
 public:
  CDrawObject_Basic_Triangle_RightAngled();  // 30 x 40 mm
  CDrawObject_Basic_Triangle_RightAngled(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // The centre of the vertices; the angle is the direction C -> B.
  double GetRotationCentre(POINT* pCentre) const override;
  // A and B slide along their legs; dragging C carries both legs along, keeping the shape.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Basic_Triangle_Isoceles_RightAngled : public CDrawObject_Basic_Triangle {
  DECLARE_DYNCREATE(CDrawObject_Basic_Triangle_Isoceles_RightAngled)
 public:
  CDrawObject_Basic_Triangle_Isoceles_RightAngled();  // 40 x 20 mm
  CDrawObject_Basic_Triangle_Isoceles_RightAngled(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  BOOL KeepsProportions() const override;
  // The centre of the vertices; the angle is the direction C -> B.
  double GetRotationCentre(POINT* pCentre) const override;
  // Every drag scales the triangle about its right angle at A, keeping it isosceles.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
