// CDrawObject_Geometry_Solid_Spread: the base of the nets, the unrolled lateral surfaces of
// the solids. A net is made from the selected solid, which becomes its first construction
// parent; it is computed once where the solid stands and then follows it: whenever the solid
// is moved or reshaped, the net is computed afresh from the solid's points, turned so that
// the solid's reference edge is level (a net never turns), and moved by the offset it had
// from the solid, so a net left on its solid stays on it and a net dragged away keeps its
// distance. The net has no handles, moves by itself, never rotates, and stores no rotation.
//
// The percentage (10 to 100) scales the unrolled length of the net (the circumference of a
// round solid, the perimeter of a polyhedron), not its height. It is stored alone in chunk
// 2130 (one byte) and edited on the page "比例".
//
// Each kind builds its points N from the solid's level points and the factor, and gives its
// faces as polygons, which the drawing fills and outlines, the hit test tries and the bounds
// enclose. Arcs are laid out as polygons fine enough to be drawn as they are. A kind that
// cannot compute its points from a solid (a length of 0 it would divide by) keeps the points
// it had.
#pragma once

#include <vector>

#include "model/geometry.h"

// The property chunk of a net: its percentage as one byte.
enum : WORD { SOLID_SPREAD_CHUNK = 2130 };
// The percentage a net takes, and its range.
enum : int { SOLID_SPREAD_MIN_PERCENT = 10, SOLID_SPREAD_MAX_PERCENT = 100 };
// Caption string id of the percentage page.
enum : UINT { IDS_SOLID_PAGE_SPREAD_SCALE = 9909 };  // "比例"
// Page index of the percentage (after the line and fill pages).
enum : int { SOLID_SPREAD_PAGE_SCALE = 2 };

class CDrawObject_Geometry_Solid_Spread : public CGeometryObject {
  DECLARE_DYNAMIC(CDrawObject_Geometry_Solid_Spread)
 public:
  explicit CDrawObject_Geometry_Solid_Spread(int nPointCount);

  void CopyFrom(const CDrawObject* pSource) override;
  // The first computation: the net where its solid stands.
  void Recompute() override;
  // Follows the solid (the arguments are not used); nothing while a rotation is dragged.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // Moved by itself or with its solid: moved; when its solid is reshaped, scaled, turned on
  // its page or given back by undo: made again from it.
  void DragBy(CDragState& drag, int dx, int dy) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  BOOL CanMove() const override;
  BOOL CanRotate() const override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  // "线条", "填充" and "比例".
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  // The percentage page stores a value within 10 to 100 and recomputes the net from its solid.
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  // The solid: the first construction parent when it is of the kind's solid type, else null.
  CGeometryObject* GetSolid() const;
  // The faces of the net of points n (any unit: document points or canvas pixels).
  virtual void GetFaces(const POINT* n, std::vector<std::vector<POINT>>& faces) const = 0;

  BYTE m_nPercentage;

 protected:
  // Whether the net has the points of its kind, defined (a loaded net may have any count).
  BOOL HasNetPoints() const { return m_nPointCount == m_nNetPoints && HasDefinedPoints(); }

  // The type id of the solid the kind unrolls.
  virtual int GetSolidType() const = 0;
  // The solid's point N0 is made from.
  virtual int GetReferenceIndex(const CGeometryObject* pSolid) const = 0;
  // The net's points from the solid's points q (document coordinates, turned level), with the
  // factor k applied to the unrolled length; FALSE when the solid gives none.
  virtual BOOL ComputeNet(const CGeometryObject* pSolid, const POINT* q, double k, POINT* n) const = 0;
  // Lines drawn over the faces (the prism's folds), as pairs of points.
  virtual void GetFoldLines(const POINT* n, std::vector<POINT>& lines) const;

 private:
  // The net of the solid from its working points (bWorking) or its stored ones, and the
  // solid's reference point (stored, turned level the same way); FALSE when there is none.
  BOOL ComputeFromSolid(const CGeometryObject* pSolid, BOOL bWorking, std::vector<POINT>& n, POINT* pReference) const;
  static void FaceBounds(const std::vector<std::vector<POINT>>& faces, CRect& rc);

  const int m_nNetPoints;  // the kind's point count
};

// ---- Shared by the kinds ----

// The arc about c from p turning by dSweep (radians, counter-clockwise on the screen), as
// points after p up to its end, appended to out; steps of at most two degrees.
void AppendSpreadArc(POINT c, POINT p, double dSweep, std::vector<POINT>& out);
// The turn (radians) from the direction c -> a to the direction c -> b, counter-clockwise on
// the screen when bCounterClockwise, else clockwise (negative): in (0, 2pi] or [-2pi, 0).
double SpreadSweep(POINT c, POINT a, POINT b, bool bCounterClockwise);
// p turned about c by the angle (radians, counter-clockwise on the screen), held in range.
POINT SpreadRotate(POINT p, POINT c, double dAngle);
