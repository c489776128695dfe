// CTablePaibanArea: one cell of a table row. A paragraph area of its own (the cell's text)
// that also carries the cell's formula, its vertical merge, its four border lines, an optional
// diagonal header (bias head) and its background fill.
//
// The cell's parent is its row (CTable); its x is the cell margin plus its left column
// boundary, its y the cell margin, its width the column width less twice the margin, all
// relative to the row.
//
// Stored form of a cell (inside chunk 3000 of its row):
//   the paragraph area body (CPaibanArea::Save)
//   3010  formula: u16 code length L, L code bytes, u16 T, T text bytes with the NUL,
//         f64 cached value, u8 result state       (only when the cell has a formula)
//   3020  borders: left, right, top, bottom: u32 dash code, u32 colour, u16 width
//                                               (only when a border is not the default)
//   3030  bias head: u8 kind, four texts (u8 n, n bytes with the NUL), font record, line
//         style record                          (only when the cell has one)
//   3040  background: fill record              (only when it is not the default)
//   end tag
#pragma once

#include "model/descriptors.h"
#include "model/paraarea.h"
#include "model/styles.h"

class CTable;

enum : WORD {
  CELL_CHUNK_FORMULA = 3010,
  CELL_CHUNK_BORDERS = 3020,
  CELL_CHUNK_BIAS_HEAD = 3030,
  CELL_CHUNK_BACKGROUND = 3040,
};

// Result states of a cell formula.
enum : BYTE {
  CELL_RESULT_NUMBER = 0,
  CELL_RESULT_TEXT = 1,
  CELL_RESULT_LOGICAL = 2,
  CELL_RESULT_FAILED = 3,
  CELL_RESULT_CIRCULAR = 4,
  CELL_RESULT_BAD_REFERENCE = 5,
  // A formula set but not evaluated yet (never stored: setting a formula evaluates it).
  CELL_RESULT_NONE = 0xFF,
};

// Row span values besides a positive count of rows below.
enum : SHORT { CELL_SPAN_NONE = 0, CELL_SPAN_COVERED = -1, CELL_SPAN_COVERED_LAST = -2 };

// One border line of a cell.
struct tagCellBorder {
  DWORD m_nDash = 0;             // dash code as in tagLineStyle
  DWORD m_crColor = 0xFF000000;  // ARGB
  DWORD m_nWidth = 25;           // 0.01 mm
  BOOL IsEqual(const tagCellBorder& other) const {
    return m_nDash == other.m_nDash && m_crColor == other.m_crColor && m_nWidth == other.m_nWidth;
  }
  BOOL IsDefault() const { return IsEqual(tagCellBorder{}); }
  // The pen's line style: the border's dash, colour and width, the other fields default.
  tagLineStyle ToLineStyle() const;
};

// The diagonal header of a cell: its kind, four labels, their font and the pen of the lines.
struct tagBiasHead {
  BYTE m_nKind = 0;
  CString m_strText[4];
  CFontDescr m_font;
  tagLineStyle m_line;
  void CopyFrom(const tagBiasHead& other);
};

class CTablePaibanArea : public CParaPaibanArea {
  DECLARE_DYNAMIC(CTablePaibanArea)
 public:
  explicit CTablePaibanArea(CDrawObject* pRow = nullptr);
  ~CTablePaibanArea() override;

  // ---- Operations that differ from the paragraph area's ----

  BYTE GetLayoutMode() const override { return LAYOUT_IN_FRONT; }
  // The paragraph area's copy and the formula; the cell keeps its own parent, x and y.
  void CopyFrom(const CDrawObject* pSource) override;
  // The row's rectangle offset by the cell's x and y.
  CRect& GetRect(CRect& rc) const override;
  // The height of the cell's text; the rows that carry it follow (see the table layout).
  int Remeasure() override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  BOOL LimitsObjectSize() const override { return TRUE; }
  // The sum of the measured heights of the cell's lines and their spacing.
  int MeasureTextHeight() const;

  // ---- Alignment (the table property source) ----

  // Vertical alignment v; every paragraph with a paragraph format of its own takes one with
  // the horizontal alignment h (found or added in the document's table). Numbered paragraphs
  // keep their format; a cell whose first paragraph is numbered changes only its vertical
  // alignment.
  void SetAlignment(int h, int v);
  // The horizontal alignment of the cell's first paragraph (its numbering item's paragraph
  // format for a numbered one).
  int GetHorzAlignment() const;

  // ---- Mouse and keyboard (the table mouse source) ----

  // The cursor of the zone under the document point; sets the engine's drag handle to the mode a
  // press there starts (TABLE_DRAG_TEXT over the text).
  HCURSOR GetCursor(int x, int y) override;
  // Arrow keys at the cell's edge go to the neighbouring cell; with Shift they select cells.
  BOOL PassKeyToParent(UINT nKey, BOOL bShift) override;
  // While a text selection is dragged, leaving the cell turns it into a cell selection.
  BOOL OnMouseMove(int x, int y) override;
  // Enter at the start of a table that opens its area opens a line above it; a cell with a
  // bias head takes no typing; "=" at the start (or any key in a formula cell) opens the
  // formula editor.
  BOOL OnChar(UINT nChar) override;

  // ---- Copying ----

  // CopyFrom, the cell attributes and an independent copy of the bias head.
  void CopyCell(const CTablePaibanArea* pSource);
  // Row span, borders and fill; the cell's own bias head is released.
  void CopyCellAttributes(const CTablePaibanArea* pSource);

  // ---- Navigation ----

  CTable* GetTable() const;

  // ---- Formulas (the table formula source) ----

  BOOL HasFormula() const { return m_nCodeLength != 0 && m_pCode != nullptr; }
  // 0 fine, 4 circular reference, 5 invalid reference. pVisiting holds the cells whose check
  // is running (the path); pClean, when given, the cells already found free of circles in this
  // check, which are not walked again.
  int DetectFormulaCycle(CPtrArray& visiting, CPtrArray* pClean = nullptr);
  // Whether the cell's formula names the cell (row number, column index), alone or in a range.
  BOOL RefersToCell(int nRow, int nColumn) const;
  // Whether any formula of the table rows of the cell's area names this cell.
  BOOL IsReferencedByFormula() const;
  // After the text was replaced: one attribute word per byte, a single line, caret at 0.
  void ResetLinesToText();
  // Sets the formula's text and code (code null or length 0 removes the formula); the state
  // becomes CELL_RESULT_NONE until the formula is evaluated.
  void SetFormula(LPCSTR pszText, const BYTE* pCode, int nLength);
  // The cell's text before its paragraph end.
  CString GetCellText() const;
  // Replaces the text by the given one (plus the paragraph end) in the cell's first font.
  void SetCellText(LPCSTR pszText);
  // The formula editor: the formula dialog for this cell, with the pick of cells in the
  // document while it waits hidden (the engine's formula mode, through its CTableFormulaHost);
  // on OK the cell's formula or text is stored, evaluated, and its dependents recomputed, as
  // one undoable change of the rows concerned. Does nothing outside an engine.
  void EditFormula();
  // Row number and column index of the cell for formulas (-1 when it is in no row).
  int GetRowNumber() const;
  int GetColumnIndex() const;

  // ---- Fields ----

  WORD m_nCodeLength;
  BYTE* m_pCode;          // owned compiled formula
  char* m_pszFormula;     // owned formula text, or null
  double m_dValue;        // cached numeric or logical result
  BYTE m_nResultState;    // CELL_RESULT_*
  SHORT m_nRowSpan;
  tagCellBorder m_border[4];  // left, right, top, bottom
  tagBiasHead* m_pBiasHead;   // owned, or null
  tagFillStyle m_fill;

  enum { BORDER_LEFT = 0, BORDER_RIGHT = 1, BORDER_TOP = 2, BORDER_BOTTOM = 3 };

 private:
  void ReleaseFormula();
  void LoadCellChunks(CFile* pFile);
};

// Evaluates the cell's formula and writes its result into the cell's text; 1 when the text,
// value or state changed.
int EvaluateCellFormula(CTablePaibanArea* pCell);
// Recomputes, wave by wave, the formulas that depend on the changed cell; TRUE when a result
// changed.
BOOL RecalcDependentFormulas(CTablePaibanArea* pCell);
// Evaluates every formula of the table rows of the area (after rows or columns changed);
// TRUE when a result changed.
BOOL RecalcAllFormulas(CParaPaibanArea* pArea);
