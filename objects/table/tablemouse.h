// The table under the mouse and the keyboard (tablemouse.cpp): the cursor of each zone of a cell
// and the drag it starts, the row drags (column boundary, row height, table move, selecting
// columns, rows or cells) with their XOR feedback, the arrow keys from cell to cell, a text
// selection dragged out of its cell, and typing into a cell. The row (CTable) and the cell
// (CTablePaibanArea) hand their operations of the same names to it. It keeps the state of the one
// drag of the process (start point, feedback point and limits) in its source. Each operation is
// described where the row or the cell declares it.
#pragma once

#include "objects/table/table.h"

class CTableMouse {
 public:
  static void BeginDrag(CTable& row, int x, int y);
  static void TrackDrag(CTable& row, int x, int y);
  static void EndDrag(CTable& row, int x, int y);
  static void DrawDragFeedback(CTable& row, int x, int y, int nMode);
  static CTablePaibanArea* GetCaretTargetArea(CTable& row, UINT nKey, CTablePaibanArea* pCurrent);
  static HCURSOR GetCursor(CTablePaibanArea& cell, int x, int y);
  static BOOL PassKeyToParent(CTablePaibanArea& cell, UINT nKey, BOOL bShift);
  static BOOL OnMouseMove(CTablePaibanArea& cell, int x, int y);
  static BOOL OnChar(CTablePaibanArea& cell, UINT nChar);
};
