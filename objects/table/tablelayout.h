// The table's layout (tablelayout.cpp): row heights from the cells' text heights, the margin, the
// minimum height and vertical merges; the row's line height; a cell laid out again; column
// boundary moves. The row (CTable) hands its layout operations of the same names to it. Each
// operation is described where the row declares it.
#pragma once

#include "objects/table/table.h"

class CTableLayout {
 public:
  static int CalcRowHeight(const CTable& row, BOOL bWithMinimum);
  static void UpdateLineHeight(CTable& row);
  static void RelayoutCell(CTable& row, int nIndex);
  static void MoveColumnBoundary(CTable& row, int nOldPosition, int nNewX);
};
