// CDrawObject_Chemistry_Ellipse (4910): the circle of aromatic rings, a plain ellipse in its
// box filled with its fill style and outlined with its line style. Dragged by a handle as the
// selected object it grows or shrinks symmetrically about its centre (top and bottom handles
// both vertical ends, left and right both horizontal ends; the centre moves it). All its points
// are key points. A benzene ring with an inner circle makes one built on its bonds' figure.
#pragma once

#include "model/objecttypeid.h"
#include "objects/shapes/pureellipse.h"

enum : int { RING_ELLIPSE_NEW_SIZE = 300 };

class CDrawObject_Chemistry_Ellipse : public CDrawObject_Basic_PureEllipse {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Ellipse)
 public:
  CDrawObject_Chemistry_Ellipse();  // 3 x 3 mm, five points (the fifth its centre)
  // A circle of the diameter (below 1: 3 mm) with the four points of its frame alone, as the
  // circle of a benzene ring is made.
  explicit CDrawObject_Chemistry_Ellipse(int nSize);

  int GetObjectType() const override;
};
