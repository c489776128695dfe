// CTable (type id 9700): one row of a table. A table is the unbroken run of consecutive lines
// of a paragraph area that start with a row's placeholder; every such line holds exactly one
// row. The row owns its column boundaries and its cells (CTablePaibanArea).
//
// Formula row numbers count the rows of every table of the area (CountRowsAbove), so two
// tables of one area share one numbering; columns are cell indexes within the row.
//
// Stored form (after the drawing-object body):
//   3000  u16 cell count n, u16 reserved, u16 cell margin, i32 minimum row height,
//         n + 1 x i32 column boundaries, then per cell its record and its i16 row span
//   end tag
#pragma once

#include "model/objecttypeid.h"
#include "model/paraarea.h"

class CTablePaibanArea;
class CTableFramePageRecord;
struct tagCellBorder;

enum : LONG { TABLE_ROW_TYPE_ID = ObjectTypeId::Table };
enum : WORD { TABLE_CHUNK_ROW = 3000 };

// The narrowest column a boundary drag leaves, 5 mm.
enum : int { TABLE_MIN_COLUMN_WIDTH = 500 };

// Drag modes of the tables (values of the engine's drag handle, CDragState) and the text mode.
enum : int {
  TABLE_DRAG_TEXT = -1,
  TABLE_DRAG_MOVE_TABLE = -10,
  TABLE_DRAG_SELECT_COLUMNS = -11,
  TABLE_DRAG_SELECT_ROWS = -12,
  TABLE_DRAG_SELECT_CELLS = -13,
  TABLE_DRAG_SELECT_FROM_TEXT = -14,
  TABLE_DRAG_ROW_HEIGHT = -15,
  TABLE_DRAG_BOUNDARY = -16,
  TABLE_DRAG_BOUNDARY_ONE_ROW = -17,
  // The range the engine hands to the tables.
  TABLE_DRAG_FIRST = -20,
  TABLE_DRAG_LAST = -10,
};

// Modes of CTable::DrawDragFeedback.
enum : int { FEEDBACK_DRAW = 1, FEEDBACK_MOVE = 2, FEEDBACK_ERASE = 3 };

// Cursor resources of the table zones.
enum : UINT {
  TABLE_CURSOR_ROW_HEIGHT = 1150,
  TABLE_CURSOR_BOUNDARY = 1151,
  TABLE_CURSOR_SELECT_CELL = 5903,
  TABLE_CURSOR_SELECT_ROW = 1460,
  TABLE_CURSOR_SELECT_COLUMN = 1010,
  TABLE_CURSOR_MOVE_TABLE = 20220,
};

class CTable : public CDrawObject, public CTableRowAccess {
  DECLARE_DYNCREATE(CTable)
 public:
  CTable();
  ~CTable() override;

  // ---- Object operations ----

  int GetObjectType() const override { return TABLE_ROW_TYPE_ID; }
  void CopyFrom(const CDrawObject* pSource) override;
  // Boundaries and cells for the cell count; the row takes its line's width.
  BOOL InitAfterInsert(const int* pFontSize) override;
  void LayoutChildren() override;
  // The row stands at the top of its line.
  CRect& GetRect(CRect& rc) const override;
  BOOL HitTest(int x, int y) const override;
  CPaibanArea* GetChildArea(int nIndex) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // The borders (0), shading (1) and alignment (2) pages over the table cell selection, or
  // over the cell that holds the caret (the row's first cell when the caret is on the row
  // outside its cells). Shared edges stay consistent: a border set on a cell is set on the
  // neighbour that shares it.
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  // Entering: the first (last, going back) cell that is not covered. Leaving a cell: the
  // target of the key from the engine's current cell (see the other overload).
  CPaibanArea* GetCaretTargetArea(UINT nKey, BOOL bEntering) override;

  // ---- The row as the areas see it ----

  int GetCellCount() const override { return m_nCellCount; }
  LONG GetColumnX(int nBoundary) const override;
  CPaibanArea* GetCellArea(int nColumn) const override;
  SHORT GetCellRowSpan(int nColumn) const override;
  void SetCellRowSpan(int nColumn, SHORT nSpan) override;
  BOOL CellHasFormula(int nColumn) const override;
  int GetCellResultState(int nColumn) const override;
  double GetCellResultValue(int nColumn) const override;
  int ColumnAtX(int x, BOOL bPixels) const override;
  CDrawObject* GetFirstRow() const override;
  void SetCellCountForInsert(int nCount) override { m_nCellCount = (WORD)nCount; }

  // ---- Cells ----

  // A new default cell for column nIndex (its boundaries must exist), set up with the font size.
  CTablePaibanArea* CreateCell(int nIndex, const int* pFontSize);
  CTablePaibanArea* GetCell(int nIndex) const;
  // The cell's column in this row, -1 for a cell that is not one of this row's.
  int IndexOfCell(const CTablePaibanArea* pCell) const;
  // The cell when it is one of this row's, else null.
  CTablePaibanArea* FindCell(const CTablePaibanArea* pCell) const;
  CRect& GetCellRect(CRect& rc, int nIndex) const;

  // ---- Navigation (lines of the parent area) ----

  CParaPaibanArea* GetArea() const;
  CTable* GetRowAtLine(int nLine) const;
  CTable* GetRowAbove() const;
  CTable* GetRowBelow() const;
  CTable* GetFirstTableRow() const;
  CTable* GetLastRow() const;
  // Visits every other row of the table once; a walk starts with the cursor at the own line
  // and ends at the first null.
  CTable* NextRowOfTable(int& nCursor) const;
  int CountRowsAbove() const;
  int ColumnAtOffset(int x, BOOL bPixels) const;
  void SelectColumns(int x1, int x2);
  // The cell above that spans down over cell nIndex, with the heights of the rows it covers
  // above (its own included) and below; null for a cell that is not covered.
  CTablePaibanArea* FindSpanningCell(int nIndex, int* pHeightAbove, int* pHeightBelow) const;
  CTable* RowAtPoint(int x, int y) const;

  // ---- Layout (the table layout source) ----

  int CalcRowHeight(BOOL bWithMinimum) const;
  void UpdateLineHeight();
  void RelayoutCell(int nIndex);
  void MoveColumnBoundary(int nOldPosition, int nNewX);
  // Every non-covered cell of the tables on the row's page shows its formula name.
  void DrawCellNames(Gdiplus::Graphics* pGraphics);

  // ---- Mouse and keyboard (the table mouse source) ----

  // A press on the row (canvas pixels) in the drag mode of the engine's drag (TABLE_DRAG_*): the
  // feedback of a boundary, height or table move starts, or the cells under the press are
  // selected. The engine has dropped its text and cell selection and holds the row as its
  // drag row.
  void BeginDrag(int x, int y);
  // The pointer moved during the drag: the feedback follows, or the selection grows.
  void TrackDrag(int x, int y);
  // The release: a boundary, height or table move is applied (one undoable change).
  void EndDrag(int x, int y);
  // XOR feedback of the moves (nothing for the selecting modes): FEEDBACK_DRAW at the point,
  // FEEDBACK_MOVE erases the last drawing and draws at the point, FEEDBACK_ERASE only
  // erases. Drawing twice at one place leaves the window as it was.
  void DrawDragFeedback(int x, int y, int nMode);
  // The cell the caret goes to from pCurrent (null: entering the row) for an arrow key; the
  // area's caret is moved past the row's placeholder when the key leaves the row. Covered
  // cells are skipped in the key's direction. Null when the key leaves the table.
  CTablePaibanArea* GetCaretTargetArea(UINT nKey, CTablePaibanArea* pCurrent);

  // ---- Bias heads (the table bias head source) ----

  // Draws the bias head of cell nIndex: its lines through the graphics in the area's frame
  // (cell left, top, right and span bottom; nRowBottom the bottom of the cell's own row) and
  // its labels through the graphics' device context, moved by the area's canvas origin.
  void DrawBiasHead(Gdiplus::Graphics* pGraphics, int nIndex, int nLeft, int nTop, int nRight, int nSpanBottom,
                    int nRowBottom, POINT origin);
  // The label's n units (CountLabelUnits) along the line from (x1, y1) to (x2, y2), pixels:
  // one at the middle, else spread over the line, from its start to its end when they do not
  // fit side by side (e: the font size in pixels). Each unit's top-left corner is at its point.
  static void DrawLabelUnits(HDC hdc, double x1, double y1, double x2, double y2, LPCSTR pszText, double e, int n);
  // The lines a label of a region (left a, top b, right c, bottom d) is written along: above
  // or below the region's diagonal, under the line from the top-left corner to the right side
  // at depth f, beside the line from the top-left corner to the bottom side at x = a + f. A
  // region without width or height writes nothing.
  static void DrawLabelAboveDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e);
  static void DrawLabelBelowDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e);
  static void DrawLabelUnderRightLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e,
                                      double f);
  static void DrawLabelBesideBottomLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e,
                                        double f);

  // ---- Borders (the table property source) ----

  // The top or bottom border of the cells nFirst to nLast.
  void SetTopBorders(int nFirst, int nLast, const tagCellBorder& border);
  void SetBottomBorders(int nFirst, int nLast, const tagCellBorder& border);
  // The left, right and inner vertical borders of the cells nFirst to nLast from the page's
  // borders, the neighbours outside the range and the cells the range's merged cells cover
  // included. An empty range changes nothing.
  void SetSideBorders(int nFirst, int nLast, const CTableFramePageRecord& page);

  // ---- Editing operations ----

  // Shapes this new, empty row (parent set) like the source row.
  void CopyLayoutFrom(const CTable* pSource);
  // Splits cell k into n cells; answers the new row height.
  int SplitColumn(int k, int n);

  // ---- Fields ----

  WORD m_nCellCount;
  WORD m_nReserved;
  WORD m_nMargin;
  LONG m_nMinHeight;
  LONG* m_pBoundaries;             // owned, cell count + 1
  CTablePaibanArea** m_ppCells;    // owned, cell count
  BYTE m_nSelFirst;
  BYTE m_nSelCount;

 private:
  void DeleteCells();
  // The font size (twips) of the document font of the cell's paragraph end.
  int CellEndFontSize(const CTablePaibanArea* pCell) const;
};

// The table row an object is, null for anything else.
CTable* AsTable(CDrawObject* pObject);

// Labels of bias heads are written unit by unit: a GBK character (the blanks and control
// bytes after it belong to no unit), or a run of single-byte characters. A byte of 0x80 or
// above that starts no character is a unit of its own, so that every unit advances.
int CountLabelUnits(LPCSTR pszText);
// Byte length of the unit at the start of the text (0 at its end).
int LabelUnitLength(LPCSTR pszText);
