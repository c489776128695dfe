// The sphere CDrawObject_Geometry_Solid_Sphere (type 840): a circle with an equator ellipse
// whose far half is hidden.
//
// The circle's two points: P0 the centre and P1 a point of the circle level with it
// (r = P1.x - P0.x, signed). The equator is the ellipse about P0 with semi-axes |r| and
// |r / 3|. The hidden line and the equator line keep their defaults: neither a page nor the
// file reaches them. The sphere keeps its proportions and cannot be turned.
#pragma once

#include "objects/shapes/purecircle.h"
#include "objects/solids/solidstyles.h"
#include "platform/gdi/gdiplus.h"

enum : int { SPHERE_POINT_COUNT = 2, SPHERE_DIAMETER = 3000 };

class CDrawObject_Geometry_Solid_Sphere : public CDrawObject_Basic_PureCircle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Sphere)
 public:
  CDrawObject_Geometry_Solid_Sphere();  // diameter 30 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The centre (kind 0), P1, the circle's left, top and bottom points, and the far and near
  // ends of the equator's vertical axis (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  BOOL StoresRotation() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The equator's rectangle for the two points.
  static Gdiplus::RectF EquatorRect(const POINT* p);

  tagLineStyle m_HiddenLine;
  tagLineStyle m_EquatorLine;
};
