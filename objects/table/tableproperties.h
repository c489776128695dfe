// The table's property pages (tableproperties.cpp): borders over a block of cells or one cell with
// the shared edges of neighbouring cells and rows kept consistent, the shading, and the cell
// alignment. The row (CTable) hands its property and border operations of the same names to it.
// Each operation is described where the row declares it.
#pragma once

#include "objects/table/table.h"

class CTableProperties {
 public:
  static void SetTopBorders(CTable& row, int nFirst, int nLast, const tagCellBorder& border);
  static void SetBottomBorders(CTable& row, int nFirst, int nLast, const tagCellBorder& border);
  static void SetSideBorders(CTable& row, int nFirst, int nLast, const CTableFramePageRecord& page);
  static void GetPropertyData(CTable& row, int nPage, void* pPage);
  static int SetPropertyData(CTable& row, int nPage, void* pPage);
};
