// The trapezoids: CDrawObject_Basic_Laddertype (type 104) and its isosceles (105) and two
// right-angled kinds (106 with the left side vertical, 107 with the right side vertical).
// Corners 0 and 1 form the top edge, 3 and 2 the bottom edge; a drag keeps both edges
// horizontal, at least 300 long and at least 300 apart.
#pragma once

#include "objects/shapes/purerect.h"

class CDrawObject_Basic_Laddertype : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Basic_Laddertype)
 public:
  CDrawObject_Basic_Laddertype();  // 4 points, 40 x 20 mm
  // Corners (w/8, 0), (3w/4, 0), (w, h), (0, h).
  CDrawObject_Basic_Laddertype(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 protected:
  // Sets the four corners (the constructors of the kinds).
  void SetCorners(POINT p0, POINT p1, POINT p2, POINT p3);
};

// The top edge stays centred over the bottom edge: a corner drag moves its partner on the
// same edge the opposite way.
class CDrawObject_Basic_Laddertype_Isoceles : public CDrawObject_Basic_Laddertype {
  DECLARE_DYNCREATE(CDrawObject_Basic_Laddertype_Isoceles)
 public:
  CDrawObject_Basic_Laddertype_Isoceles();
  // Corners (w/8, 0), (7w/8, 0), (w, h), (0, h).
  CDrawObject_Basic_Laddertype_Isoceles(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

// The left side (corners 0 and 3) stays vertical: those corners ignore horizontal movement.
class CDrawObject_Basic_Laddertype_RightAngled : public CDrawObject_Basic_Laddertype {
  DECLARE_DYNCREATE(CDrawObject_Basic_Laddertype_RightAngled)
 public:
  CDrawObject_Basic_Laddertype_RightAngled();
  // Corners (0, 0), (3w/4, 0), (w, h), (0, h).
  CDrawObject_Basic_Laddertype_RightAngled(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

// The right side (corners 1 and 2) stays vertical.
class CDrawObject_Basic_Laddertype_RightAngled2 : public CDrawObject_Basic_Laddertype_RightAngled {
  DECLARE_DYNCREATE(CDrawObject_Basic_Laddertype_RightAngled2)
 public:
  CDrawObject_Basic_Laddertype_RightAngled2();
  // Corners (w/4, 0), (w, 0), (w, h), (0, h).
  CDrawObject_Basic_Laddertype_RightAngled2(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
