// CTableMouseHost: what the tables' mouse and keyboard handling asks of the document engine
// beyond the area editing services (model/areaedit.h) and the formula host
// (objects/table/tableformulahost.h): the row a drag started on, the row that carries the
// table cell selection, the caret's remembered x, and the canvas the window shows. The engine
// implements it; the tables find it through GetTableHost (objects/table/tablehost.h).
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CTable;

class CTableMouseHost {
 public:
  virtual ~CTableMouseHost() = default;

  // The row the button press started a table drag on; null when none.
  virtual CTable* GetDragRow() const = 0;
  virtual void SetDragRow(CTable* pRow) = 0;
  // The row that stands for the table cell selection (every row of its table with selected
  // columns belongs to it); null when there is no cell selection. Setting it does not touch
  // the rows' selected columns.
  virtual CTable* GetSelectedTableRow() const = 0;
  virtual void SetSelectedTableRow(CTable* pRow) = 0;
  // The x the caret keeps on vertical moves, in canvas pixels.
  virtual int GetCaretCanvasX() const = 0;
  virtual void SetCaretCanvasX(int x) = 0;
  // Canvas pixels to document units (pages and gaps included).
  virtual CPoint CanvasToDocument(CPoint pt) const = 0;
  // The window's client area in canvas pixels (empty without a window).
  virtual CRect GetVisibleCanvasRect() const = 0;
};

// The host of the object's engine, null outside an engine that offers it.
CTableMouseHost* GetTableMouseHost(const class CDrawObject* pObject);
