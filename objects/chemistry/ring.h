// Rings of structural formulas: placement tools that turn into bonds. A ring is placed like a
// regular polygon with 6 mm edges, optionally onto an existing bond (it then lies on the bond's
// edge, on the side of the mouse); when its placement ends it makes one bond per edge, reusing a
// bond that already lies on an edge, joins the bonds at the vertices into one figure and leaves
// the document.
//
//   CDrawObject_Chemistry_Ring3      4900  triangle
//   CDrawObject_Chemistry_Ring4      4901  square
//   CDrawObject_Chemistry_Ring5      4902  pentagon
//   CDrawObject_Chemistry_Ring6      4903  hexagon
//   CDrawObject_Chemistry_RingN      4904  the side count asked (Cancel inserts nothing)
//   CDrawObject_Chemistry_Benzene    4906  hexagon, double bonds on edges 0, 2 and 4 inside it
//   CDrawObject_Chemistry_Benzene2   4907  hexagon with an inner circle that follows the bonds
//
// A ring that is never turned into bonds (one read from a file) draws, moves and saves as its
// polygon. Rings have no property chunk of their own.
#pragma once

#include "model/objecttypeid.h"
#include "objects/shapes/polygon.h"

class CDrawObject_Chemistry_Bond;

enum : int {
  RING_EDGE_LENGTH = 600,      // a new ring's edge, the length of a new bond
  RING_MIN_FREE_RADIUS = 150,  // smallest radius of a ring sized by a Shift drag
  RING_REUSE_TOLERANCE = 100,  // a bond whose ends lie closer than this to an edge's is reused
  RING_SNAP_PEN_WIDTH = 3,     // pixels of the line that marks the bond under the mouse
};

class CDrawObject_Chemistry_Ring : public CDrawObject_Basic_Polygon {
  DECLARE_DYNAMIC(CDrawObject_Chemistry_Ring)
 public:
  CDrawObject_Chemistry_Ring();

  // No key points: nothing joins a ring.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Vertex 0, where the press places the ring.
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  // The regular polygon of GetVertexCount vertices with 6 mm edges, vertex 0 on top and the
  // others clockwise; FALSE (nothing inserted) when the count is refused.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The ring becomes its bonds (see above) and leaves the document; their figure is selected.
  void Materialize() override;
  int GetResizeHandle() const override;
  BOOL IsClosedShape() const override;
  int GetPlacementPointIndex() const override;
  // While the ring is placed: onto the attached bond on the mouse's side, or turned about
  // vertex 0 towards the drag (with Shift also sized by it). Otherwise the whole ring moves.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void MoveVertex(CDragState& drag, int dx, int dy) override;
  void HotJoinWith(CGeometryObject* pOther, int nOtherIndex, int nOwnIndex,
                   CGeometryObject** ppMerged = nullptr) override;
  // pPoint is the mouse in canvas pixels; nFlag set: only the mark of the bond found before is
  // taken away (drawn again in XOR); clear: the bond under the mouse is marked and attached.
  void SnapDuringPlacement(POINT* pPoint, int nFlag, int nExtra) override;
  BOOL AllowsHotJoin() const override;

  // The style of the bond made on edge i (vertex i to vertex i + 1): single by default.
  virtual BYTE GetEdgeBondStyle(int nEdge) const;

  // The bond the ring is being placed onto, null when none.
  CDrawObject_Chemistry_Bond* GetAttachedBond() const { return m_pAttached; }

 protected:
  // Turns the ring into its bonds; answers the figure they form (null when hot joins are off).
  CGeometryObject* MakeBonds();
  // The ring leaves the document (freed) and the figure becomes the selected object.
  void LeaveDocument(CGeometryObject* pFigure);
  // The working points as a regular polygon of edge length from vertex 0 (absolute).
  void BuildFromVertex0(double dRadius);
  // The bonds of the ring's parent area, in front of the text first.
  template <class F>
  void ForEachBond(F f) const;

 private:
  void PlaceOnAttachedBond(const CDragState& drag);
  void MarkBond(const CDrawObject_Chemistry_Bond* pBond) const;

  CDrawObject_Chemistry_Bond* m_pAttached = nullptr;  // not stored, not copied
};

#define RING_CLASS(Name, Base, Count)                \
  class CDrawObject_Chemistry_##Name : public Base { \
    DECLARE_DYNCREATE(CDrawObject_Chemistry_##Name)  \
   public:                                           \
    int GetObjectType() const override;              \
    int GetVertexCount() override { return Count; }  \
  };
RING_CLASS(Ring3, CDrawObject_Chemistry_Ring, 3)
RING_CLASS(Ring4, CDrawObject_Chemistry_Ring, 4)
RING_CLASS(Ring5, CDrawObject_Chemistry_Ring, 5)
RING_CLASS(Ring6, CDrawObject_Chemistry_Ring, 6)
#undef RING_CLASS

// The side count from the polygon's side-count question (6 offered; -1 on Cancel).
class CDrawObject_Chemistry_RingN : public CDrawObject_Chemistry_Ring {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_RingN)
 public:
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Benzene : public CDrawObject_Chemistry_Ring6 {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Benzene)
 public:
  int GetObjectType() const override;
  // Double bonds on the even edges.
  BYTE GetEdgeBondStyle(int nEdge) const override;
};

class CDrawObject_Chemistry_Benzene2 : public CDrawObject_Chemistry_Ring6 {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Benzene2)
 public:
  int GetObjectType() const override;
  // The hexagon and its inner circle of half the inscribed radius.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // The bonds, and the inner circle as a ring ellipse built on their figure.
  void Materialize() override;
};
