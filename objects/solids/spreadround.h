// The nets of the round solids: the cylinder's net CDrawObject_Geometry_Solid_Spread_Cylinder
// (type 860), the rectangle N0 N1 N2 N3 as long as the circumference and as high as the side;
// the cone's CDrawObject_Geometry_Solid_Spread_Cone (861), the sector about the apex N0 from N1
// counter-clockwise to N2, whose radius is the slant height; and the frustum cone's
// CDrawObject_Geometry_Solid_Spread_Frustum_Cone (862), the ring sector about the apex N4 of
// the whole cone, its top rim from N0 to N1 and its bottom rim from N3 back to N2. A frustum
// cone whose ends are equal unrolls to the rectangle N0 N1 N2 N3 like a cylinder, marked by N4
// lying on N0.
#pragma once

#include "objects/solids/solidspread.h"

class CDrawObject_Geometry_Solid_Spread_Cylinder : public CDrawObject_Geometry_Solid_Spread {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Cylinder)
 public:
  CDrawObject_Geometry_Solid_Spread_Cylinder();

  int GetObjectType() const override;
  void GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const override;

 protected:
  int GetSolidType() const override;
  int GetReferenceIndex(const CGeometryObject* pSolid) const override;
  BOOL ComputeNet(const CGeometryObject* pSolid, const POINT* q, double k, POINT* n) const override;
};

class CDrawObject_Geometry_Solid_Spread_Cone : public CDrawObject_Geometry_Solid_Spread {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Cone)
 public:
  CDrawObject_Geometry_Solid_Spread_Cone();

  int GetObjectType() const override;
  void GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const override;

 protected:
  int GetSolidType() const override;
  int GetReferenceIndex(const CGeometryObject* pSolid) const override;
  BOOL ComputeNet(const CGeometryObject* pSolid, const POINT* q, double k, POINT* n) const override;
};

class CDrawObject_Geometry_Solid_Spread_Frustum_Cone : public CDrawObject_Geometry_Solid_Spread {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Spread_Frustum_Cone)
 public:
  CDrawObject_Geometry_Solid_Spread_Frustum_Cone();

  int GetObjectType() const override;
  void GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const override;

 protected:
  int GetSolidType() const override;
  int GetReferenceIndex(const CGeometryObject* pSolid) const override;
  BOOL ComputeNet(const CGeometryObject* pSolid, const POINT* q, double k, POINT* n) const override;
};
