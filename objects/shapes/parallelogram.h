// The parallelogram (type 102), whose drag moves a whole horizontal edge, and the tilted
// parallelogram (116), whose corners move freely while the opposite corner follows so that
// the diagonals keep bisecting each other.
#pragma once

#include "objects/shapes/purerect.h"

class CDrawObject_Basic_Parallelogram : public CDrawObject_Basic_PureRect {
  DECLARE_DYNCREATE(CDrawObject_Basic_Parallelogram)
 public:
  CDrawObject_Basic_Parallelogram();  // 4 points, 40 x 20 mm
  // Corners (w/4, 0), (w, 0), (3w/4, h), (0, h).
  CDrawObject_Basic_Parallelogram(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // Handles 0 and 1 move the top edge, 2 and 3 the bottom edge.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};

class CDrawObject_Basic_BiasParallelogram : public CDrawObject_Basic_Parallelogram {
  DECLARE_DYNCREATE(CDrawObject_Basic_BiasParallelogram)
 public:
  CDrawObject_Basic_BiasParallelogram();
  CDrawObject_Basic_BiasParallelogram(int nPointCount, int nWidth, int nHeight);

  int GetObjectType() const override;
  // The corner moves; corner 3 (corner 1 when corner 3 is dragged) is put where the figure
  // stays a parallelogram.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
};
