// The regular prism CDrawObject_Geometry_Solid_Regular_Prism (type 812) and the regular
// frustum pyramid CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid (824), built on the
// regular pyramid's base geometry.
//
// Four stored points: P0, P1, P2 the first three vertices of the top polygon, P3 the bottom
// vertex below P1. The prism's bottom is the top moved by P3 - P1; the frustum's bottom is
// the top scaled about the axis so that its vertex below P1 is P3. Their characteristic
// points are the top T(0..n-1) and the bottom B(0..n-1). Neither ever rotates.
#pragma once

#include "objects/solids/regularpyramid.h"

class CDrawObject_Geometry_Solid_Regular_Prism : public CDrawObject_Geometry_Solid_Regular_Pyramid {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Regular_Prism)
 public:
  CDrawObject_Geometry_Solid_Regular_Prism();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  int GetOutlinePointCount() const override;
  BOOL CanRotate() const override;

  tagFillStyle m_TopFill;

 protected:
  void ComputeUprightOutline(const POINT* q, std::vector<POINT>& out) const override;
  int GetCharacteristicCount() const override;
  void GetEdges(std::vector<int>& firsts, std::vector<int>& seconds) const override;
  POINT GetCentreOffset(const POINT* q) const override;
  void BuildInitialShape() override;
  BOOL MoveUprightHandle(CDragState& drag, POINT* q, int dx, int dy) const override;
  void DrawUpright(CSolidStroker& s, const std::vector<POINT>& v, const POINT* q) override;
  void GetHitPolygons(const std::vector<POINT>& v, std::vector<std::vector<POINT>>& polygons) const override;
  CSolidStyleList ChunkRecords() override;
  CSolidStyleList Pages() override;

  // The prism's drawing of the top T and bottom B (v holds T then B), the bottom below the
  // top when bBottomBelow.
  void DrawPrism(CSolidStroker& s, const std::vector<POINT>& v, bool bBottomBelow);
};

class CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid : public CDrawObject_Geometry_Solid_Regular_Prism {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid)
 public:
  CDrawObject_Geometry_Solid_Regular_Frustum_Pyramid();

  int GetObjectType() const override;

 protected:
  void ComputeUprightOutline(const POINT* q, std::vector<POINT>& out) const override;
  void BuildInitialShape() override;
  BOOL MoveUprightHandle(CDragState& drag, POINT* q, int dx, int dy) const override;
  void DrawUpright(CSolidStroker& s, const std::vector<POINT>& v, const POINT* q) override;
};
