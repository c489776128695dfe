// The nets of the solids with a regular base: the regular prism's net
// CDrawObject_Geometry_Solid_Spread_Regular_Prism (type 863), a rectangle N0 N1 N2 N3 of n equal
// faces; the regular pyramid's CDrawObject_Geometry_Solid_Spread_Regular_Pyramid (864), a fan
// of n triangles about the apex N0 (N1 N2 the first face's base); and the frustum pyramid's
// CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid (865), a fan of n trapezia about
// the apex N4 of the whole pyramid (N0 N1 the first face's top side, N3 N2 its bottom). A
// frustum whose top and bottom are equal unrolls to the rectangle N0 N1 N2 N3 like a prism,
// marked by N4 lying on N0.
#pragma once

#include "objects/solids/solidspread.h"

class CDrawObject_Geometry_Solid_Spread_Regular_Prism : public CDrawObject_Geometry_Solid_Spread {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Regular_Prism)
 public:
  CDrawObject_Geometry_Solid_Spread_Regular_Prism();

  int GetObjectType() const override;
  void GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const override;
  // The side count of the solid the net was made from (6 without one).
  int GetSideCount() const;

 protected:
  int GetSolidType() const override;
  int GetReferenceIndex(const CGeometryObject* pSolid) const override;
  BOOL ComputeNet(const CGeometryObject* pSolid, const POINT* q, double k, POINT* n) const override;
  // The n - 1 folds between the faces.
  void GetFoldLines(const POINT* n, std::vector<POINT>& lines) const override;
};

class CDrawObject_Geometry_Solid_Spread_Regular_Pyramid : public CDrawObject_Geometry_Solid_Spread {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Regular_Pyramid)
 public:
  CDrawObject_Geometry_Solid_Spread_Regular_Pyramid();

  int GetObjectType() const override;
  void GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const override;

 protected:
  int GetSolidType() const override;
  int GetReferenceIndex(const CGeometryObject* pSolid) const override;
  BOOL ComputeNet(const CGeometryObject* pSolid, const POINT* q, double k, POINT* n) const override;
};

class CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid : public CDrawObject_Geometry_Solid_Spread {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid)
 public:
  CDrawObject_Geometry_Solid_Spread_Regular_Frustum_Pyramid();

  int GetObjectType() const override;
  void GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const override;

 protected:
  int GetSolidType() const override;
  int GetReferenceIndex(const CGeometryObject* pSolid) const override;
  BOOL ComputeNet(const CGeometryObject* pSolid, const POINT* q, double k, POINT* n) const override;
  // The folds of the rectangle of a frustum with equal ends.
  void GetFoldLines(const POINT* n, std::vector<POINT>& lines) const override;
};
