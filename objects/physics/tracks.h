// Grooved tracks of mechanics diagrams, path shapes drawn as one closed outline in their frame
// and filled: the block with a half-elliptic groove CDrawObject_Physics_Mechanics_Ellipse_Flute
// (3135; point 4 the groove's left rim on the top edge, point 5's x its centre and y its
// bottom), the quarter-round track with a flat run-out
// CDrawObject_Physics_Mechanics_Quarter_Flute_Extra (3137; point 1 where the curve leaves the
// top edge, point 2 where it ends, point 3 the right edge's handle, 4 and 5 the bottom corners)
// and the quarter-round track whose curve ends on its right edge
// CDrawObject_Physics_Mechanics_Quarter_Flute (3136). Their adjust handles keep their
// fractions of the frame when a corner is dragged.
#pragma once

#include "objects/shapes/pathrect.h"

class CDrawObject_Physics_Mechanics_Ellipse_Flute : public CDrawObject_Abstract_PathRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Ellipse_Flute)
 public:
  CDrawObject_Physics_Mechanics_Ellipse_Flute();  // 30 x 20 mm

  int GetObjectType() const override;
  // Handle 4 slides the rim between 1.5 mm from the left edge and the middle; handle 5 sets the
  // depth between 1.5 mm from the top and from the bottom; the corners keep both in place.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const override;

  // The outline's corners: p0, p4, p5, the mirrored rim, p1, p2, p3, p0.
  static void OutlinePoints(const POINT* p, POINT* pOut);
};

class CDrawObject_Physics_Mechanics_Quarter_Flute_Extra : public CDrawObject_Abstract_PathRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Quarter_Flute_Extra)
 public:
  CDrawObject_Physics_Mechanics_Quarter_Flute_Extra();  // 30 x 20 mm

  int GetObjectType() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const override;
};

class CDrawObject_Physics_Mechanics_Quarter_Flute : public CDrawObject_Physics_Mechanics_Quarter_Flute_Extra {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Quarter_Flute)
 public:
  CDrawObject_Physics_Mechanics_Quarter_Flute();  // the curve down to the right edge

  int GetObjectType() const override;
  // Handles 2 and 3 keep the curve's end on the right edge.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

// The desk, CDrawObject_Physics_Mechanics_Desk (3138): a board on two legs with an apron
// between them, and the wall-mounted half desk, CDrawObject_Physics_Mechanics_HalfDesk (3139):
// a board on one leg, its wall side left open.
class CDrawObject_Physics_Mechanics_Desk : public CDrawObject_Abstract_LinePathRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_Desk)
 public:
  CDrawObject_Physics_Mechanics_Desk();  // 20 x 10 mm

  int GetObjectType() const override;
  // The outline filled and stroked, and the board's underside between the legs.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  int GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const override;
};

class CDrawObject_Physics_Mechanics_HalfDesk : public CDrawObject_Abstract_LinePathRect {
  DECLARE_DYNCREATE(CDrawObject_Physics_Mechanics_HalfDesk)
 public:
  CDrawObject_Physics_Mechanics_HalfDesk();  // 20 x 10 mm

  int GetObjectType() const override;
  // The outline filled; every side stroked but the wall side and the leg's foot.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  int GetOutlinePolygon(const POINT* pPoints, POINT* pOut) const override;
};
