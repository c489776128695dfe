// CDrawObject_Geometry_Line_Extend_Arc (type 331): the one-shot edit that takes the clicked end
// of a line (its first source) to a circle or three-point arc (its second source): an end
// inside the circle is lengthened to it, an end reaching beyond is cut back to it. The line
// counts as infinite where it meets the circle; a line that misses the circle stays as it was.
#pragma once

#include "objects/constructions/lineoneshotedit.h"

class CDrawObject_Geometry_Line_Extend_Arc : public CLineOneShotEdit {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Extend_Arc)
 public:
  int GetObjectType() const override;

 protected:
  bool ApplyEdit() override;
  LPCSTR GetFailureMessage() const override;
};

// The new ends of the segment a-b for the clicked point's foot f on it and the line's two
// crossings i1, i2 with the circle, all compared along x (or y, with bY): the end on the
// clicked side moves to the circle.
void ExtendSegmentToCircle(POINT* pA, POINT* pB, POINT i1, POINT i2, POINT f, bool bY);
