// The frustum cone CDrawObject_Geometry_Solid_Frustum_Cone (type 832), a cylinder whose two
// ends differ.
//
// Five stored points in the cylinder's layout: P0 and P1 the ends of the top diameter, P2
// and P3 the right and left ends of the bottom one, P4 the near end of the bottom ellipse's
// vertical axis; the top ellipse is similar to the bottom one. The silhouette lines are the
// common tangents of the two ellipses; ends that admit none are drawn without them.
//
// Rotation is carried in the points; the frustum cone reports the direction of P0 -> P1 as
// its angle.
#pragma once

#include "objects/solids/cylinder.h"

// The narrowest end and the least height the handles leave (0.01 mm).
enum : int { FRUSTUM_CONE_MIN_SIZE = 300 };

class CDrawObject_Geometry_Solid_Frustum_Cone : public CDrawObject_Geometry_Solid_Cylinder {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Frustum_Cone)
 public:
  CDrawObject_Geometry_Solid_Frustum_Cone();  // bottom 30 mm, top 22.5 mm, height 20 mm

  int GetObjectType() const override;
  // Handles 0 and 1 resize the top, 2 and 3 the bottom, both symmetrically, each end at
  // least 3 mm wide and the height at least 3 mm; handle 4 tilts the ellipses.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  // No edge is offered to pick lines.
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // The signed vertical semi-axis of the top ellipse, similar to the bottom one; 0 when the
  // bottom has no width.
  static LONG TopEllipseHeight(const POINT* p);
  // Where the silhouette lines touch the ellipses: top-left, top-right, bottom-right,
  // bottom-left. FALSE, the outputs untouched, when the ends admit no common tangent.
  static BOOL SilhouettePoints(const POINT* p, POINT* pTopLeft, POINT* pTopRight, POINT* pBottomRight,
                               POINT* pBottomLeft);
  // Whether the side is drawn with silhouette lines: the far end is not enclosed by the near
  // one's outline. (The common tangents may still be missing.)
  static BOOL HasSilhouette(const POINT* p);
};
