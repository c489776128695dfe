// The regular pyramid CDrawObject_Geometry_Solid_Regular_Pyramid (type 821), the base of the
// solids with a regular polygonal base (the prism and the frustum pyramid derive from it).
//
// The side count n (3 to 64) is asked when the solid is inserted. Four points are stored:
// P0, P1, P2 the first three vertices of the projected base (P0P1 its front edge, drawn
// level in the solid's own frame) and P3 the apex. The other vertices, the apex foot and the
// visibility of every edge are rebuilt from them each time: the base is the regular n-gon on
// the far side of P0P1 in the oblique view. Rotation is carried in the points: the solid
// reports the direction of P0P1 as its angle, and works on its points turned back about P0.
// It draws in document units, converting each vertex to the canvas itself.
#pragma once

#include <vector>

#include "objects/shapes/polygonbase.h"
#include "objects/solids/solidstyles.h"

class CSolidStroker;

enum : int { REGULAR_SOLID_POINT_COUNT = 4 };
// The shortest front edge and the least height the handles leave (0.01 mm).
enum : int { REGULAR_SOLID_MIN_EDGE = 300, REGULAR_SOLID_MIN_HEIGHT = 300 };
// Circumradius of the base and height of a new solid (0.01 mm).
enum : int { REGULAR_SOLID_NEW_RADIUS = 2000, REGULAR_SOLID_NEW_HEIGHT = 3000 };

class CDrawObject_Geometry_Solid_Regular_Pyramid : public CDrawObject_Basic_Polygon_Base {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Solid_Regular_Pyramid)
 public:
  CDrawObject_Geometry_Solid_Regular_Pyramid();  // a hexagonal pyramid until a count is chosen

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // Asks the side count; Cancel refuses the solid, OK builds its first shape.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The outline points and, for the pyramid, the apex foot (kind -1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Handle 0 = P1 (the front edge), handle 1 = P3.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  double GetRotationCentre(POINT* pCentre) const override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  int GetOutlinePointCount() const override;
  void GetAdjustHandlePos(POINT* pOut, int nIndex, const POINT* pPoints) override;
  BOOL FindNearestEdge(int x, int y, int* pIndexes) override;
  BOOL DrawsInDocumentUnits() const override;
  BOOL StoresRotation() const override;
  BOOL IsClosedShape() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // ---- Geometry of the regular base (points in the solid's upright frame) ----

  // The side count, held within 3 to 64.
  int GetSideCount() const;
  // Sets the count (held within 3 to 64) and builds the first shape for it.
  void SetSideCount(int n);
  // The projected centre of the regular n-gon whose front edge runs from (x0, y0) to (x1, y1).
  POINT ProjectedBaseCentre(int x0, int y0, int x1, int y1) const;
  // The n base vertices: P0, P1, P2 as given, the others computed.
  void ComputeBaseVertices(POINT p0, POINT p1, POINT p2, std::vector<POINT>& out) const;
  // The centre of the frustum's bottom polygon: the point of the vertical through the base
  // centre that the line through P3 parallel to centre -> P1 meets. FALSE when that line is
  // vertical (no such point).
  BOOL ProjectedAxisPoint(POINT p0, POINT p1, POINT p3, POINT* pOut) const;
  // The frustum's bottom polygon (n points). Where the axis point or the ratio of the bottom
  // to the top does not exist, the top moved by P3 - P1.
  void ComputeFrustumBottom(POINT p0, POINT p1, POINT p2, POINT p3, std::vector<POINT>& out) const;
  // Every characteristic point of the stored points q as they stand (turned like them).
  void ComputeOutline(const POINT* q, std::vector<POINT>& out) const;

  SHORT m_nSides;
  tagLineStyle m_HiddenLine;
  tagFillStyle m_BottomFill;

 protected:
  // ---- What each kind supplies, on points in the upright frame ----

  // The characteristic points (the pyramid: the base, the apex, the apex foot).
  virtual void ComputeUprightOutline(const POINT* q, std::vector<POINT>& out) const;
  virtual int GetCharacteristicCount() const;
  // The edges offered to pick lines.
  virtual void GetEdges(std::vector<int>& firsts, std::vector<int>& seconds) const;
  // The rotation centre's offset from the frame origin, from the stored points.
  virtual POINT GetCentreOffset(const POINT* q) const;
  // The first shape for the side count: points and frame size.
  virtual void BuildInitialShape();
  // One drag step of the dragged handle on upright points; FALSE leaves the points as
  // they were before the step.
  virtual BOOL MoveUprightHandle(CDragState& drag, POINT* q, int dx, int dy) const;
  // The drawing from the outline on the canvas (relative to the rotation centre) and the
  // upright document points.
  virtual void DrawUpright(CSolidStroker& s, const std::vector<POINT>& v, const POINT* q);
  // The filled outlines hit tests run against, as canvas polygons, from the outline.
  virtual void GetHitPolygons(const std::vector<POINT>& v, std::vector<std::vector<POINT>>& polygons) const;
  virtual CSolidStyleList ChunkRecords();
  virtual CSolidStyleList Pages();

  // The regular n-gon of the new shape, projected: n points around the origin.
  void NewBasePolygon(std::vector<POINT>& v) const;
  // The front edge moved to P1.x + dx (at least the shortest edge) and P2 rebuilt on it.
  void MoveFrontEdge(POINT* q, int dx) const;
  // The stored points turned so that P0P1 is level (about P0) or back again.
  double UprightAngle(const POINT* q) const;
  static void TurnPoints(POINT* q, int nCount, POINT centre, double dAngle);
};
