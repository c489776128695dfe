// The cone CDrawObject_Geometry_Solid_Cone (type 831).
//
// Four stored points: P0 the apex, P1 and P2 the left and right ends of the base ellipse's
// horizontal diameter (P1.y = P2.y is the base line), P3 the near end of the base ellipse's
// vertical axis (its x the base centre). The base ellipse has the horizontal semi-axis
// a = |P2.x - P1.x| / 2 and the vertical semi-axis b = |P3.y - P1.y|; P3 below the base line
// shows the base from above. The silhouette lines run from the apex to the points where
// they touch the ellipse; the half of the ellipse behind them is hidden unless the base
// faces the reader. Rotation is carried in the points; the cone reports the direction of
// P1 -> P2 as its angle.
#pragma once

#include "objects/shapes/puretriangle.h"
#include "objects/solids/solidstyles.h"

enum : int { CONE_POINT_COUNT = 4 };
// Half the narrowest base the handles leave (0.01 mm).
enum : int { CONE_MIN_HALF_BASE = 150 };

class CDrawObject_Geometry_Solid_Cone : public CDrawObject_Basic_PureTriangle {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Cone)
 public:
  CDrawObject_Geometry_Solid_Cone();  // base 30 mm, height 40 mm

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // P0, P1, P2 and the base centre (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Handle 0 moves the apex up and down, 1 and 2 widen the base symmetrically (at least
  // 3 mm), 3 tilts the base ellipse up to a circle.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The frame origin plus the integer average of P0, P1, P2; the angle of P1 -> P2.
  double GetRotationCentre(POINT* pCentre) const override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  int GetOutlinePointCount() const override;
  // The slant edge (0, 1) or (0, 2) nearer to the point.
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  BOOL StoresRotation() const override;
  BOOL IsClosedShape() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // ---- Geometry of four cone points in any one frame (upright for the sizes) ----

  // The centre of the base ellipse ((P1.x + P2.x) / 2, P1.y).
  static POINT BaseCentre(const POINT* p);
  // Half the base width |P2.x - P1.x| / 2.
  static double BaseRadius(const POINT* p);
  // The signed vertical semi-axis P3.y - P1.y (positive: the base seen from above).
  static LONG EllipseHeight(const POINT* p);
  // The signed apex height P1.y - P0.y (positive: the apex above the base line).
  static LONG Height(const POINT* p);
  // The points where the silhouette lines touch the base ellipse, left and right; FALSE
  // when the apex lies within the ellipse's height (or the base is flat), outputs untouched.
  static BOOL SilhouettePoints(const POINT* p, POINT* pLeft, POINT* pRight);

  tagLineStyle m_HiddenLine;
  tagFillStyle m_BottomFill;

 private:
  CSolidStyleList ChunkRecords();
  CSolidStyleList Pages();
};
