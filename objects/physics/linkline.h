// The link lines: the wires of circuit and apparatus diagrams, running between their two ends
// P0 and P1 along a fixed route. A control point P2 shapes the route of the two-bend lines
// (HVH, VHV), the S-shaped Curve, the T junction (the stem's end, a hot point of its own) and
// the U bracket (its depth); the multi-branch U lines keep their branch points P3 ... on the
// line of the ends. They store nothing beyond the geometry body and show the line page only.
//
// When an end is dragged, by the user or through a hot join of its figure group, the control
// and branch points follow by the class's own rule (MoveHandle).
#pragma once

#include "objects/shapes/pureline.h"

enum : int {
  LINK_TYPE_HVH = 3001,
  LINK_TYPE_VHV = 3002,
  LINK_TYPE_HV = 3003,
  LINK_TYPE_VH = 3004,
  LINK_TYPE_LINE = 3005,
  LINK_TYPE_CURVE = 3006,
  LINK_TYPE_T = 3010,
  LINK_TYPE_U = 3011,
  LINK_TYPE_U2 = 3012,
  LINK_TYPE_UM = 3013,
  LINK_TYPE_UM2 = 3014,
};

// Branch points keep at least 1.5 mm from their neighbours along the wire.
enum : int { LINK_BRANCH_SPACING = 150 };

// The straight wire from P0 to P1.
class CDrawObject_Physics_LinkLine_Line : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_Line)
 public:
  CDrawObject_Physics_LinkLine_Line();  // (0, 0) to (1800, 1200)
  CDrawObject_Physics_LinkLine_Line(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // A line with a control point read with fewer than three points is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

 protected:
  // The route's polyline of device points into pOut (room for 4); the count.
  virtual int GetRoute(const POINT* p, POINT* pOut) const;
  // Whether the canvas point lies near one of the route's segments (stored points).
  BOOL HitTestRoute(int x, int y) const;
  // The stored points in canvas pixels (room for nCount).
  void StoredToCanvas(POINT* pOut, int nCount) const;

  // Points the route needs: fewer in a stored line are damage.
  int m_nRoutePoints;
};

// Horizontal, vertical at P2's x, horizontal.
class CDrawObject_Physics_LinkLine_HVH : public CDrawObject_Physics_LinkLine_Line {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_HVH)
 public:
  CDrawObject_Physics_LinkLine_HVH();  // P2 at the midpoint

  int GetObjectType() const override;
  BOOL HitTest(int x, int y) const override;
  // Scaling all points keeps the route's shape.
  int GetResizeHandle() const override;
  // P2 moves across only; an end keeps the vertical run at its fraction between the ends.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 protected:
  int GetRoute(const POINT* p, POINT* pOut) const override;
};

// Vertical, horizontal at P2's y, vertical.
class CDrawObject_Physics_LinkLine_VHV : public CDrawObject_Physics_LinkLine_HVH {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_VHV)
 public:
  CDrawObject_Physics_LinkLine_VHV();

  int GetObjectType() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 protected:
  int GetRoute(const POINT* p, POINT* pOut) const override;
};

// One bend: horizontal then vertical.
class CDrawObject_Physics_LinkLine_HV : public CDrawObject_Physics_LinkLine_Line {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_HV)
 public:
  CDrawObject_Physics_LinkLine_HV();

  int GetObjectType() const override;
  BOOL HitTest(int x, int y) const override;

 protected:
  int GetRoute(const POINT* p, POINT* pOut) const override;
};

// One bend: vertical then horizontal.
class CDrawObject_Physics_LinkLine_VH : public CDrawObject_Physics_LinkLine_HV {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_VH)
 public:
  CDrawObject_Physics_LinkLine_VH();

  int GetObjectType() const override;

 protected:
  int GetRoute(const POINT* p, POINT* pOut) const override;
};

// Two quarter-ellipse arcs meeting at P2; hit as the HVH route.
class CDrawObject_Physics_LinkLine_Curve : public CDrawObject_Physics_LinkLine_HVH {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_Curve)
 public:
  CDrawObject_Physics_LinkLine_Curve();

  int GetObjectType() const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  // One piece of the curve: a straight line (nothing in the arc fields) or the arc of the
  // axis-parallel ellipse centred (cx, cy) with semi-axes (rx, ry) from the start angle
  // through the sweep (degrees, clockwise on screen).
  struct Piece {
    bool bLine;
    POINT a, b;
    int cx, cy, rx, ry;
    float fStart, fSweep;
  };
  // The pieces of the curve for device points P0, P1, P2 (one or two).
  static int GetPieces(const POINT* p, Piece* pOut);
};

// The line P0-P1 and a stem from P2 square onto that line.
class CDrawObject_Physics_LinkLine_T : public CDrawObject_Physics_LinkLine_Line {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_T)
 public:
  CDrawObject_Physics_LinkLine_T();  // (0, 0) to (1800, 0), stem end (900, 1200)

  int GetObjectType() const override;
  // Three hot points, kinds 0, 1 and 2.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override;
  BOOL HitTest(int x, int y) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // The dragged point alone moves, unsnapped.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 protected:
  int GetRoute(const POINT* p, POINT* pOut) const override;
};

// The foot of the T's stem: P2 dropped square onto the line through P0 and P1 (beyond the
// segment too).
POINT LinkStemFoot(const POINT* p);

// A bracket: P0, P0 + c, P1 + c, P1 with c the offset of P2 from the ends' midpoint; each
// branch point adds a line square to the bracket's back.
class CDrawObject_Physics_LinkLine_U : public CDrawObject_Physics_LinkLine_Line {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_U)
 public:
  CDrawObject_Physics_LinkLine_U();  // 9 x 24 mm, opening to the right

  int GetObjectType() const override;
  // Every point; only the ends are hot points (kinds 0 and 1).
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // Takes AskPointCount's number of points, spreading the branch points evenly between the
  // ends; FALSE (no insertion) below three.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // The bracket's quadrilateral, inside included.
  BOOL HitTest(int x, int y) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  // The number of points the new line takes: 3 (no branches); -1 cancels.
  virtual int AskPointCount();

 protected:
  CDrawObject_Physics_LinkLine_U(int nOpenSide);

 private:
  void RespaceBranches();
  void MoveBranch(int nIndex, int dx, int dy);
};

// The bracket opening to the left.
class CDrawObject_Physics_LinkLine_U2 : public CDrawObject_Physics_LinkLine_U {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_U2)
 public:
  CDrawObject_Physics_LinkLine_U2();

  int GetObjectType() const override;
};

// The brackets with branches: their count (2 to 32 lines led out) comes from the branch-count
// dialog.
class CDrawObject_Physics_LinkLine_UM : public CDrawObject_Physics_LinkLine_U {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_UM)
 public:
  CDrawObject_Physics_LinkLine_UM();

  int GetObjectType() const override;
  int AskPointCount() override;
};

class CDrawObject_Physics_LinkLine_UM2 : public CDrawObject_Physics_LinkLine_U2 {
  DECLARE_DYNCREATE(CDrawObject_Physics_LinkLine_UM2)
 public:
  CDrawObject_Physics_LinkLine_UM2();

  int GetObjectType() const override;
  int AskPointCount() override;
};

// The branch-count question of the multi-branch lines, through the shapes' dialogs: the
// entered count plus one, or -1 on Cancel.
int AskLinkBranchPointCount(CGeometryObject* pLine);
