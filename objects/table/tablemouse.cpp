// Tables under the mouse and the keyboard: the cursor of each zone of a cell and the drag it
// starts (moving a column boundary, a row's height or the whole table, selecting columns,
// rows or cells), the XOR feedback of the moves, the arrow keys from cell to cell with Shift
// selecting cells, a text selection dragged out of its cell, and typing into a cell.
//
// Points are canvas pixels unless a name says otherwise; boundaries are document units
// relative to the row's left edge.
#include "objects/table/tablemouse.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "model/areaedit.h"
#include "model/drawcontext.h"
#include "model/geometry.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/tablehost.h"
#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

namespace {

// The drag's start point, the last feedback point and the feedback's limits (x for boundary
// drags, y for height drags), canvas pixels; whether feedback stands in the window.
POINT g_ptTableDragStart = {0, 0};
POINT g_ptTableFeedback = {0, 0};
int g_nTableDragLow = 0;
int g_nTableDragHigh = 0;
BOOL g_bFeedbackShown = FALSE;

// A press this close to a boundary or row edge, in pixels, grabs it.
enum : int { GRAB_PIXELS = 3, ROW_SELECT_PIXELS = 8 };
// The least column width and row height a drag leaves, 0.01 mm.
enum : int { DRAG_MIN_EXTENT = 500 };

BOOL IsBoundaryDrag(int nMode) { return nMode == TABLE_DRAG_BOUNDARY || nMode == TABLE_DRAG_BOUNDARY_ONE_ROW; }

int ToHimetric(const CDrawObject* pObject, int nPixels) {
  CDrawObject* pEngine = pObject->FindHostEngine();
  return pEngine != nullptr ? pEngine->PixelsToHimetric(nPixels) : CDrawObject::DefaultPixelsToHimetric(nPixels);
}

int ToPixels(const CDrawObject* pObject, int nHimetric) {
  CDrawObject* pEngine = pObject->FindHostEngine();
  return pEngine != nullptr ? pEngine->HimetricToPixels(nHimetric) : CDrawObject::DefaultHimetricToPixels(nHimetric);
}

CRect CanvasRect(const CDrawObject* pObject) {
  CRect rc;
  pObject->GetRect(rc);
  if (CDrawObject* pEngine = pObject->FindHostEngine())
    pEngine->DocRectToCanvas(rc);
  else
    rc.SetRect(CDrawObject::DefaultHimetricToPixels(rc.left), CDrawObject::DefaultHimetricToPixels(rc.top),
               CDrawObject::DefaultHimetricToPixels(rc.right), CDrawObject::DefaultHimetricToPixels(rc.bottom));
  return rc;
}

// Canvas x and y of document coordinates.
int CanvasX(const CDrawObject* pObject, int x) {
  CRect rc(x, 0, x, 0);
  if (CDrawObject* pEngine = pObject->FindHostEngine()) pEngine->DocRectToCanvas(rc);
  return rc.left;
}

int CanvasY(const CDrawObject* pObject, int y) {
  CRect rc(0, y, 0, y);
  if (CDrawObject* pEngine = pObject->FindHostEngine()) pEngine->DocRectToCanvas(rc);
  return rc.top;
}

CPoint ToDocument(const CDrawObject* pObject, CPoint pt) {
  if (CTableMouseHost* pHost = GetTableMouseHost(pObject)) return pHost->CanvasToDocument(pt);
  return CPoint(CDrawObject::DefaultPixelsToHimetric(pt.x), CDrawObject::DefaultPixelsToHimetric(pt.y));
}

CTableFormulaHost* FormulaHost(const CDrawObject* pObject) { return GetTableHost(pObject); }

void Redraw(const CDrawObject* pObject) {
  if (CTableFormulaHost* pHost = FormulaHost(pObject)) pHost->RedrawView(FALSE);
}

HCURSOR TableCursor(UINT nId) {
  HCURSOR h = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(nId));
  return h != nullptr ? h : ::LoadCursorA(nullptr, IDC_ARROW);
}

// The rows of the row's table, from its first row down.
template <class F>
void ForEachRow(const CTable* pRow, F f) {
  const CTable* pFirst = pRow->GetFirstTableRow();
  for (int nLine = pFirst->m_nAnchorLine; CTable* p = pFirst->GetRowAtLine(nLine); ++nLine) f(p);
}

// Lays the rows' area out again from the table's first row.
void LayOutTable(CTable* pRow) {
  CParaPaibanArea* pArea = pRow->GetArea();
  if (pArea == nullptr) return;
  const int nFirst = pRow->GetFirstTableRow()->m_nAnchorLine;
  pArea->LayoutLines(std::max(0, nFirst), 0x3FFFFFFF);
  for (int l = std::max(0, nFirst); l < pArea->GetLineCount(); ++l)
    if (CTable* p = AsTable(pArea->GetTableAtLine(l))) p->LayoutChildren();
}

// The undo record of a drag that may change the table: begun at the press, kept when the
// release changed something.
void BeginTableChange(CTable* pRow) {
  CTableFormulaHost* pHost = FormulaHost(pRow);
  CParaPaibanArea* pArea = pRow->GetArea();
  if (pHost == nullptr || pArea == nullptr) return;
  pHost->BeginTableRowsChange(pArea, pRow->GetFirstTableRow()->m_nAnchorLine, pRow->GetLastRow()->m_nAnchorLine);
}

void EndTableChange(CTable* pRow, BOOL bChanged) {
  CTableFormulaHost* pHost = FormulaHost(pRow);
  if (pHost == nullptr) return;
  if (bChanged) {
    pHost->EndTableRowsChange();
    pHost->SetDocumentModified();
  } else {
    // Nothing changed: the record begun at the press is dropped.
    pHost->BeginTableRowsChange(nullptr, 0, -1);
  }
}

// The drag of the engine the object is in: its handle is the table drag mode (TABLE_DRAG_*).
// Without an engine no drag runs: the mode reads as the text mode and is not kept.
int DragMode(const CDrawObject* pObject) {
  const CDragState* pDrag = GetEngineDragState(pObject->FindHostEngine());
  return pDrag != nullptr ? pDrag->m_nHandle : TABLE_DRAG_TEXT;
}

void SetDragMode(const CDrawObject* pObject, int nMode) {
  if (CDragState* pDrag = GetEngineDragState(pObject->FindHostEngine())) pDrag->m_nHandle = nMode;
}

}  // namespace

CTableMouseHost* GetTableMouseHost(const CDrawObject* pObject) { return GetTableHost(pObject); }

// ---- Cursor ----

HCURSOR CTableMouse::GetCursor(CTablePaibanArea& cell, int x, int y) {
  CTable* pCellRow = cell.GetTable();
  if (pCellRow == nullptr || pCellRow->m_pBoundaries == nullptr) return cell.CParaPaibanArea::GetCursor(x, y);
  // The row under the point: a cell spanning several rows stands for the rows below too.
  CTable* pRow = pCellRow->RowAtPoint(x, y);
  if (pRow == nullptr) pRow = pCellRow;
  CRect rc;
  pRow->GetRect(rc);
  const LONG* b = pRow->m_pBoundaries;
  const int p3 = ToHimetric(&cell, GRAB_PIXELS);
  const int p8 = ToHimetric(&cell, ROW_SELECT_PIXELS);
  const SHORT nSpan = pRow->GetCellRowSpan(pRow->ColumnAtX(x, FALSE));
  int nMode = 0;
  UINT nCursor = 0;
  if (y > rc.top + p3) {
    // The row's bottom edge, under a cell that ends in this row.
    if (y >= rc.top + pRow->m_nHeight - p3 && (nSpan == CELL_SPAN_NONE || nSpan == CELL_SPAN_COVERED_LAST)) {
      nMode = TABLE_DRAG_ROW_HEIGHT;
      nCursor = TABLE_CURSOR_ROW_HEIGHT;
    }
  } else if (x < rc.left + b[0] && !IsClassNamed(pRow->m_pParent, "CTableboxFloatPaibanArea")) {
    nMode = TABLE_DRAG_MOVE_TABLE;
    nCursor = TABLE_CURSOR_MOVE_TABLE;
  } else if (pRow->GetRowAbove() == nullptr) {
    nMode = TABLE_DRAG_SELECT_COLUMNS;
    nCursor = TABLE_CURSOR_SELECT_COLUMN;
  } else if (nSpan == CELL_SPAN_NONE) {
    nMode = TABLE_DRAG_ROW_HEIGHT;
    nCursor = TABLE_CURSOR_ROW_HEIGHT;
  }
  if (nMode == 0) {
    nMode = TABLE_DRAG_TEXT;
    if (x >= rc.left + b[0] - p8 && x < rc.left + b[0] - p3) {
      nMode = TABLE_DRAG_SELECT_ROWS;
      nCursor = TABLE_CURSOR_SELECT_ROW;
    } else {
      for (int i = 0; i <= pRow->m_nCellCount; ++i) {
        if (x < rc.left + b[i] - p3 || x > rc.left + b[i] + p3) continue;
        nMode = x <= rc.left + b[i] ? TABLE_DRAG_BOUNDARY : TABLE_DRAG_SELECT_CELLS;
        nCursor = x <= rc.left + b[i] ? TABLE_CURSOR_BOUNDARY : TABLE_CURSOR_SELECT_CELL;
        break;
      }
    }
  }
  SetDragMode(&cell, nMode);
  return nCursor != 0 ? TableCursor(nCursor) : ::LoadCursorA(nullptr, IDC_IBEAM);
}

// ---- Drags ----

void CTableMouse::BeginDrag(CTable& row, int x, int y) {
  CTableMouseHost* pHost = GetTableMouseHost(&row);
  const int nMode = DragMode(&row);
  CRect rc;
  row.GetRect(rc);
  if (nMode == TABLE_DRAG_ROW_HEIGHT) {
    // A press on the strip at the top of a row drags the bottom of the row above.
    const CPoint d = ToDocument(&row, CPoint(x, y));
    CTable* pAbove = row.GetRowAbove();
    if (pAbove != nullptr && d.y <= rc.top + ToHimetric(&row, GRAB_PIXELS)) {
      if (pHost != nullptr) pHost->SetDragRow(pAbove);
      pAbove->BeginDrag(x, y);
      return;
    }
  }
  g_ptTableDragStart = POINT{x, y};
  g_ptTableFeedback = POINT{x, y};
  g_bFeedbackShown = FALSE;
  const CRect rcVisible = pHost != nullptr ? pHost->GetVisibleCanvasRect() : CRect();
  switch (nMode) {
    case TABLE_DRAG_BOUNDARY:
    case TABLE_DRAG_BOUNDARY_ONE_ROW: {
      const int xd = ToDocument(&row, CPoint(x, y)).x;
      int g = row.m_nCellCount;
      for (int i = 0; i <= row.m_nCellCount; ++i)
        if (rc.left + row.m_pBoundaries[i] >= xd) {
          g = i;
          break;
        }
      g_nTableDragLow = CanvasX(&row, g > 0 ? rc.left + row.m_pBoundaries[g - 1] + DRAG_MIN_EXTENT : rc.left);
      if (g < row.m_nCellCount) {
        g_nTableDragHigh = CanvasX(&row, rc.left + row.m_pBoundaries[g + 1] - DRAG_MIN_EXTENT);
      } else {
        CRect rcArea;
        if (row.m_pParent != nullptr) row.m_pParent->GetRect(rcArea);
        g_nTableDragHigh = CanvasX(&row, row.m_pParent != nullptr ? rcArea.right : rc.right);
      }
      BeginTableChange(&row);
      row.DrawDragFeedback(x, y, FEEDBACK_DRAW);
      break;
    }
    case TABLE_DRAG_ROW_HEIGHT: {
      // The bottom may go up to 5 mm below the top of the row above (of this row on the
      // first); a row dragged above its own top keeps the height of its content.
      CRect rcTop = rc;
      if (CTable* pAbove = row.GetRowAbove()) pAbove->GetRect(rcTop);
      g_nTableDragLow = CanvasY(&row, rcTop.top + DRAG_MIN_EXTENT);
      g_nTableDragHigh = rcVisible.IsRectEmpty() ? INT_MAX : rcVisible.bottom;
      BeginTableChange(&row);
      row.DrawDragFeedback(x, y, FEEDBACK_DRAW);
      break;
    }
    case TABLE_DRAG_MOVE_TABLE: {
      ForEachRow(&row, [](CTable* p) {
        p->m_nSelFirst = 0;
        p->m_nSelCount = (BYTE)p->m_nCellCount;
      });
      // The table is selected as text too, from its first row's placeholder to the end of
      // its last row's line.
      CParaPaibanArea* pArea = row.GetArea();
      CTable* pLast = row.GetLastRow();
      if (pArea != nullptr) {
        if (CDrawObject* pEngine = row.FindHostEngine()) pEngine->SetCurrentArea(pArea);
        const int nPos = pArea->FindObjectPosition(row.GetFirstTableRow());
        if (nPos >= 0) pArea->m_nCaret = nPos;
        AreaSetAnchor(pArea, pArea->GetLineEnd(pLast->m_nAnchorLine));
      }
      if (pHost != nullptr) {
        pHost->SetDragRow(pLast);
        pHost->SetSelectedTableRow(&row);
      }
      Redraw(&row);
      BeginTableChange(&row);
      row.DrawDragFeedback(x, y, FEEDBACK_DRAW);
      break;
    }
    case TABLE_DRAG_SELECT_COLUMNS:
    case TABLE_DRAG_SELECT_ROWS:
    case TABLE_DRAG_SELECT_CELLS: {
      if (nMode == TABLE_DRAG_SELECT_COLUMNS) {
        ForEachRow(&row, [x](CTable* p) {
          p->m_nSelFirst = (BYTE)p->ColumnAtX(x, TRUE);
          p->m_nSelCount = 1;
        });
      } else if (nMode == TABLE_DRAG_SELECT_ROWS) {
        row.m_nSelFirst = 0;
        row.m_nSelCount = (BYTE)row.m_nCellCount;
      } else {
        row.m_nSelFirst = (BYTE)row.ColumnAtX(x, TRUE);
        row.m_nSelCount = 1;
      }
      if (CParaPaibanArea* pArea = row.GetArea()) AreaSetAnchor(pArea, -1);
      if (pHost != nullptr) pHost->SetSelectedTableRow(&row);
      Redraw(&row);
      break;
    }
    default:
      break;
  }
}

void CTableMouse::TrackDrag(CTable& row, int x, int y) {
  const int nMode = DragMode(&row);
  if (nMode == TABLE_DRAG_MOVE_TABLE || nMode == TABLE_DRAG_ROW_HEIGHT || IsBoundaryDrag(nMode)) {
    row.DrawDragFeedback(x, y, FEEDBACK_MOVE);
    return;
  }
  CTableMouseHost* pHost = GetTableMouseHost(&row);
  if (nMode == TABLE_DRAG_SELECT_FROM_TEXT) {
    // Back in the cell the text selection started in: a text selection again.
    CDrawObject* pEngine = row.FindHostEngine();
    CDrawObject* pCurrent = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
    if (pCurrent != nullptr && CanvasRect(pCurrent).PtInRect(CPoint(x, y))) {
      if (pHost != nullptr) pHost->SetDragRow(nullptr);
      if (const tagAreaEditServices s = GetAreaEditServices(pEngine)) s.pTables->ClearTableCellSelection();
      SetDragMode(&row, TABLE_DRAG_TEXT);
      if (CTableFormulaHost* pFormulaHost = FormulaHost(&row)) pFormulaHost->UpdateView();
      return;
    }
  }
  if (nMode != TABLE_DRAG_SELECT_ROWS && nMode != TABLE_DRAG_SELECT_COLUMNS && nMode != TABLE_DRAG_SELECT_CELLS &&
      nMode != TABLE_DRAG_SELECT_FROM_TEXT)
    return;
  g_ptTableFeedback = POINT{x, y};
  const CPoint a = ToDocument(&row, CPoint(g_ptTableDragStart));
  const CPoint b = ToDocument(&row, CPoint(x, y));
  const int x1 = std::min(a.x, b.x);
  const int x2 = std::max(a.x, b.x);
  const int y1 = std::min(a.y, b.y);
  const int y2 = std::max(a.y, b.y);
  BOOL bChanged = FALSE;
  ForEachRow(&row, [&](CTable* p) {
    const BYTE nOldFirst = p->m_nSelFirst;
    const BYTE nOldCount = p->m_nSelCount;
    CRect rc;
    p->GetRect(rc);
    const BOOL bMeets = y1 <= rc.bottom && y2 >= rc.top;
    if (nMode == TABLE_DRAG_SELECT_ROWS) {
      p->m_nSelFirst = 0;
      p->m_nSelCount = bMeets ? (BYTE)p->m_nCellCount : 0;
    } else if (nMode == TABLE_DRAG_SELECT_COLUMNS || bMeets) {
      p->SelectColumns(x1, x2);
    } else {
      p->m_nSelCount = 0;
    }
    bChanged |= nOldFirst != p->m_nSelFirst || nOldCount != p->m_nSelCount;
  });
  if (bChanged) Redraw(&row);
}

void CTableMouse::EndDrag(CTable& row, int x, int y) {
  const int nMode = DragMode(&row);
  CRect rc;
  row.GetRect(rc);
  BOOL bChanged = FALSE;
  if (nMode == TABLE_DRAG_ROW_HEIGHT || IsBoundaryDrag(nMode)) {
    row.DrawDragFeedback(x, y, FEEDBACK_ERASE);
    const CPoint last = ToDocument(&row, CPoint(g_ptTableFeedback));
    if (g_ptTableFeedback.x == g_ptTableDragStart.x && g_ptTableFeedback.y == g_ptTableDragStart.y) {
      // Released where it was pressed: nothing moves.
    } else if (nMode == TABLE_DRAG_ROW_HEIGHT) {
      CRect rcLine;
      if (CParaPaibanArea* pArea = row.GetArea()) pArea->GetLineRect(row.m_nAnchorLine, rcLine);
      const LONG nHeight = std::max<LONG>(last.y - rcLine.top, row.CalcRowHeight(FALSE));
      bChanged = nHeight != row.m_nHeight || nHeight != row.m_nMinHeight;
      row.m_nHeight = nHeight;
      row.m_nMinHeight = nHeight;
      row.UpdateLineHeight();
    } else {
      // The boundary lands at the release point (the rows keep their columns 5 mm wide).
      const int xStart = ToDocument(&row, CPoint(g_ptTableDragStart)).x;
      const int xRelease = ToDocument(&row, CPoint(x, y)).x;
      int i = -1;
      for (int k = 0; k <= row.m_nCellCount && i < 0; ++k)
        if (rc.left + row.m_pBoundaries[k] >= xStart) i = k;
      if (i >= 0) {
        const LONG nPosition = row.m_pBoundaries[i];
        const auto move = [&](CTable* p) {
          std::vector<LONG> before(p->m_pBoundaries, p->m_pBoundaries + p->m_nCellCount + 1);
          p->MoveColumnBoundary(nPosition, xRelease);
          bChanged |= !std::equal(before.begin(), before.end(), p->m_pBoundaries);
        };
        move(&row);
        if (nMode == TABLE_DRAG_BOUNDARY)
          ForEachRow(&row, [&](CTable* p) {
            if (p != &row) move(p);
          });
      }
    }
    if (bChanged) LayOutTable(&row);
  } else if (nMode == TABLE_DRAG_MOVE_TABLE) {
    row.DrawDragFeedback(x, y, FEEDBACK_ERASE);
    const int d = ToHimetric(&row, g_ptTableFeedback.x - g_ptTableDragStart.x);
    if (d != 0) {
      ForEachRow(&row, [d](CTable* p) {
        for (int k = 0; k <= p->m_nCellCount; ++k) p->m_pBoundaries[k] += d;
        for (int k = 0; k < p->m_nCellCount; ++k)
          if (CTablePaibanArea* pCell = p->GetCell(k)) pCell->m_x += d;
        p->m_nWidth = p->m_pBoundaries[p->m_nCellCount];
      });
      bChanged = TRUE;
      LayOutTable(&row);
    }
  } else {
    return;
  }
  EndTableChange(&row, bChanged);
  Redraw(&row);
}

void CTableMouse::DrawDragFeedback(CTable& row, int x, int y, int nMode) {
  const int nDrag = DragMode(&row);
  if (nDrag != TABLE_DRAG_MOVE_TABLE && nDrag != TABLE_DRAG_ROW_HEIGHT && !IsBoundaryDrag(nDrag)) return;
  if (IsBoundaryDrag(nDrag)) x = std::max(g_nTableDragLow, std::min(x, g_nTableDragHigh));
  if (nDrag == TABLE_DRAG_ROW_HEIGHT) y = std::max(g_nTableDragLow, std::min(y, g_nTableDragHigh));
  CDrawObject* pEngine = row.FindHostEngine();
  CTableMouseHost* pHost = GetTableMouseHost(&row);
  if (pEngine == nullptr || pHost == nullptr) return;
  const CRect rcVisible = pHost->GetVisibleCanvasRect();
  CDocumentDC dc(pEngine);
  CDC* pDC = dc.GetDC();
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  // A dotted line that inverts what it covers: drawn twice at one place it is gone. (An
  // exclusive-or with a black pen would leave every pixel as it is.)
  CPen pen(PS_DOT, 1, RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
  const int nOldRop = pDC->SetROP2(R2_NOTXORPEN);
  const int nOldBk = pDC->SetBkMode(TRANSPARENT);
  const auto shape = [&](POINT pt) {
    if (IsBoundaryDrag(nDrag)) {
      pDC->MoveTo(pt.x, rcVisible.top);
      pDC->LineTo(pt.x, rcVisible.bottom);
    } else if (nDrag == TABLE_DRAG_ROW_HEIGHT) {
      pDC->MoveTo(rcVisible.left, pt.y);
      pDC->LineTo(rcVisible.right, pt.y);
    } else {
      const CTable* pFirst = row.GetFirstTableRow();
      const CTable* pLast = row.GetLastRow();
      const CRect rcFirst = CanvasRect(pFirst);
      const CRect rcLast = CanvasRect(pLast);
      CRect rcFirstDoc;
      pFirst->GetRect(rcFirstDoc);
      const int nX = CanvasX(pFirst, rcFirstDoc.left + pFirst->m_pBoundaries[0]) + (pt.x - g_ptTableDragStart.x);
      const int nWidth = ToPixels(pFirst, pFirst->m_pBoundaries[pFirst->m_nCellCount] - pFirst->m_pBoundaries[0]);
      const int nBottom = std::min<int>(rcLast.bottom, rcVisible.bottom);
      pDC->Rectangle(nX, rcFirst.top, nX + nWidth, nBottom);
    }
  };
  if ((nMode == FEEDBACK_MOVE || nMode == FEEDBACK_ERASE) && g_bFeedbackShown) {
    shape(g_ptTableFeedback);
    g_bFeedbackShown = FALSE;
  }
  if (nMode == FEEDBACK_DRAW || nMode == FEEDBACK_MOVE) {
    g_ptTableFeedback = POINT{x, y};
    shape(g_ptTableFeedback);
    g_bFeedbackShown = TRUE;
  }
  pDC->SetBkMode(nOldBk);
  pDC->SetROP2(nOldRop);
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

// ---- Keys ----

CTablePaibanArea* CTableMouse::GetCaretTargetArea(CTable& row, UINT nKey, CTablePaibanArea* pCurrent) {
  CParaPaibanArea* pArea = row.GetArea();
  if (pArea != nullptr) {
    const int nPos = pArea->FindObjectPosition(&row);
    if (nPos >= 0) pArea->m_nCaret = nPos;
  }
  const auto step = [&](int d) {
    if (pArea != nullptr) pArea->m_nCaret = std::max<LONG>(0, pArea->m_nCaret + d);
  };
  const int nIndex = pCurrent != nullptr && pCurrent->GetTable() == &row ? row.IndexOfCell(pCurrent) : -1;
  CTablePaibanArea* pAnswer = nullptr;
  switch (nKey) {
    case VK_RIGHT:
      if (nIndex < 0) return row.GetCell(0);
      if (nIndex + 1 < row.m_nCellCount) {
        pAnswer = row.GetCell(nIndex + 1);
      } else {
        step(1);
        CTable* pBelow = row.GetRowBelow();
        pAnswer = pBelow != nullptr ? pBelow->GetCell(0) : nullptr;
      }
      break;
    case VK_LEFT:
      if (nIndex < 0) {
        pAnswer = row.GetCell(row.m_nCellCount - 1);
      } else if (nIndex > 0) {
        pAnswer = row.GetCell(nIndex - 1);
      } else {
        step(-1);
        CTable* pAbove = row.GetRowAbove();
        pAnswer = pAbove != nullptr ? pAbove->GetCell(pAbove->m_nCellCount - 1) : nullptr;
      }
      break;
    case VK_DOWN:
    case VK_UP: {
      CTable* pTarget = &row;
      if (nIndex >= 0) {
        pTarget = nKey == VK_DOWN ? row.GetRowBelow() : row.GetRowAbove();
        if (pTarget == nullptr) return nullptr;
        step(nKey == VK_DOWN ? 1 : -1);
      }
      CTableMouseHost* pHost = GetTableMouseHost(&row);
      const int xCaret = pHost != nullptr ? pHost->GetCaretCanvasX() : 0;
      pAnswer = pTarget->GetCell(pTarget->ColumnAtX(xCaret, TRUE));
      break;
    }
    default:
      return nullptr;
  }
  // A covered cell is passed over in the direction of the key.
  if (pAnswer != nullptr && pAnswer->m_nRowSpan < 0 && pAnswer != pCurrent) {
    CTable* pRow = pAnswer->GetTable();
    if (pRow != nullptr) return pRow->GetCaretTargetArea(nKey, pAnswer);
  }
  return pAnswer;
}

BOOL CTableMouse::PassKeyToParent(CTablePaibanArea& cell, UINT nKey, BOOL bShift) {
  CTable* pRow = cell.GetTable();
  const tagAreaEditServices s = GetAreaEditServices(cell.FindHostEngine());
  CTableMouseHost* pHost = GetTableMouseHost(&cell);
  const BOOL bCellSelection = s && s.pTables->HasTableCellSelection();
  if (pRow == nullptr || pHost == nullptr) return cell.CParaPaibanArea::PassKeyToParent(nKey, bShift);
  if (!bShift) {
    const BOOL bTaken = cell.CParaPaibanArea::PassKeyToParent(nKey, FALSE);
    // Right from the table's last cell: the caret goes on to the line after the row, not to
    // the paragraph end that follows the row's placeholder on its own line.
    CParaPaibanArea* pArea = pRow->GetArea();
    CDrawObject* pEngine = cell.FindHostEngine();
    if (bTaken && nKey == VK_RIGHT && pArea != nullptr && pEngine != nullptr && pEngine->GetCurrentArea() == pArea) {
      const int nLine = pArea->LineFromPosition(pArea->m_nCaret);
      if (pArea->GetTableAtLine(nLine) != nullptr && nLine + 1 < pArea->GetLineCount())
        pArea->m_nCaret = pArea->GetLineStart(nLine + 1);
    }
    return bTaken;
  }
  if (!bCellSelection) {
    CTablePaibanArea* pTarget = pRow->GetCaretTargetArea(nKey, &cell);
    if (pTarget == nullptr) return cell.CParaPaibanArea::PassKeyToParent(nKey, bShift);
    // A cell selection starts with the caret's cell.
    const int nColumn = pRow->IndexOfCell(&cell);
    if (nColumn < 0) return FALSE;
    AreaSetAnchor(&cell, -1);
    pRow->m_nSelFirst = (BYTE)nColumn;
    pRow->m_nSelCount = 1;
    pHost->SetSelectedTableRow(pRow);
    g_ptTableDragStart = POINT(CanvasRect(&cell).CenterPoint());
    Redraw(&cell);
    return TRUE;
  }
  // The moving corner of the block is the cell under the anchor point; the key moves it on.
  const CPoint ptAnchor = ToDocument(&cell, CPoint(g_ptTableDragStart));
  CTable* pAnchorRow = pRow->RowAtPoint(ptAnchor.x, ptAnchor.y);
  if (pAnchorRow == nullptr) return TRUE;
  CTablePaibanArea* pAnchor = dynamic_cast<CTablePaibanArea*>(
      pAnchorRow->ObjectFromPoint(g_ptTableDragStart.x, g_ptTableDragStart.y, 0));
  if (pAnchor == nullptr || pAnchor->GetTable() == nullptr) return TRUE;
  pHost->SetCaretCanvasX(CanvasRect(pAnchor).left);
  CTablePaibanArea* pTarget = pAnchor->GetTable()->GetCaretTargetArea(nKey, pAnchor);
  if (pTarget == nullptr || pTarget->GetTable() == nullptr) return TRUE;
  CRect rcCurrent, rcTarget;
  cell.GetRect(rcCurrent);
  pTarget->GetRect(rcTarget);
  const int x1 = std::min(rcCurrent.left, rcTarget.left);
  const int x2 = std::max(rcCurrent.right, rcTarget.right);
  const int nLine1 = std::min(pRow->m_nAnchorLine, pTarget->GetTable()->m_nAnchorLine);
  const int nLine2 = std::max(pRow->m_nAnchorLine, pTarget->GetTable()->m_nAnchorLine);
  ForEachRow(pRow, [&](CTable* p) {
    if (p->m_nAnchorLine < nLine1 || p->m_nAnchorLine > nLine2)
      p->m_nSelCount = 0;
    else
      p->SelectColumns(x1, x2);
  });
  Redraw(&cell);
  g_ptTableDragStart = POINT(CanvasRect(pTarget).CenterPoint());
  return TRUE;
}

// ---- Mouse move and typing ----

BOOL CTableMouse::OnMouseMove(CTablePaibanArea& cell, int x, int y) {
  const BOOL bInside = CanvasRect(&cell).PtInRect(CPoint(x, y));
  const tagAreaEditServices s = GetAreaEditServices(cell.FindHostEngine());
  if (!s || !s.pSelection->IsLeftButtonDown() || s.pTyping->GetEditAnchor() < 0 || s.pTables->HasTableCellSelection())
    return bInside;
  if (bInside) {
    cell.CParaPaibanArea::OnMouseMove(x, y);
    return TRUE;
  }
  // Dragged out of the cell: the text selection becomes a selection of cells.
  CTable* pRow = cell.GetTable();
  CTableMouseHost* pHost = GetTableMouseHost(&cell);
  const int nColumn = pRow != nullptr ? pRow->IndexOfCell(&cell) : -1;
  if (nColumn < 0 || pHost == nullptr) return FALSE;
  pHost->SetDragRow(pRow);
  pHost->SetSelectedTableRow(pRow);
  pRow->m_nSelFirst = (BYTE)nColumn;
  pRow->m_nSelCount = 1;
  g_ptTableDragStart = POINT(CanvasRect(&cell).CenterPoint());
  SetDragMode(&cell, TABLE_DRAG_SELECT_FROM_TEXT);
  Redraw(&cell);
  return FALSE;
}

BOOL CTableMouse::OnChar(CTablePaibanArea& cell, UINT nChar) {
  CTable* pRow = cell.GetTable();
  if (nChar == CHAR_ENTER && pRow != nullptr && pRow->m_nAnchorLine == 0 && pRow->IndexOfCell(&cell) == 0 &&
      cell.m_nCaret == 0) {
    // Enter at the start of a table that opens its area: an empty line above the table.
    CParaPaibanArea* pArea = pRow->GetArea();
    if (pArea != nullptr) {
      AreaSetAnchor(pArea, -1);
      pArea->m_nCaret = 0;
      if (!pArea->OnChar(CHAR_ENTER)) return FALSE;
      cell.OnKeyDown(VK_LEFT, FALSE);
      return TRUE;
    }
  }
  if (cell.m_pBiasHead != nullptr) return FALSE;
  if (cell.m_pszFormula != nullptr) {
    if (nChar == 27) return cell.CParaPaibanArea::OnChar(nChar);
    cell.EditFormula();
    return FALSE;
  }
  if (nChar == '=' && cell.m_nCaret == 0) {
    cell.EditFormula();
    return FALSE;
  }
  return cell.CParaPaibanArea::OnChar(nChar);
}
