// The matrix templates: multi-line cells (CFormulaLinePaibanArea, full size) in a grid of
// columns and rows, gaps of half the font size between them, each cell centred in its column
// and row. The fixed sizes 1701-1709 make their grid at once; 1710 asks for the rows, 1711
// for the columns and 1712 for both through the dimension dialog, and Cancel drops the
// insertion.
//
// Cells are stored row by row: column i of row j is slot i + j × columns. After the template
// body a second chunk list holds chunk 40001 with the column and row counts (two signed
// 16-bit values). Counts read from a file are checked against the cells loaded: a file
// whose counts do not fit its cells, or lie outside 1 to 24, is damaged. A file without the
// chunk keeps the counts of its kind, or derives the one asked count from the cells.
#pragma once

#include "objects/formula/formula.h"

enum : WORD { MATRIX_COUNTS_CHUNK = 40001 };
enum : int { MATRIX_MAX_COUNT = 24 };

class CDrawObject_Formula_JuZhen : public CDrawObject_Formula {
  DECLARE_DYNAMIC(CDrawObject_Formula_JuZhen)
 public:
  CDrawObject_Formula_JuZhen(short nColumns, short nRows);

  // Asks for the counts the kind leaves open (Cancel answers FALSE), then makes the cells.
  BOOL InitAfterInsert(const int* pFontSize) override;
  int Remeasure() override;
  void LayoutChildren() override;
  // One row: kind 3 on the cells' first baselines; several rows: kind 1, centred.
  int GetBaseline(int* pKind) const override;
  void CopyFrom(const CDrawObject* pSource) override;
  BOOL IsEqual(const CDrawObject* pOther) const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  BOOL HasValidSlots() const override;

  // The cell in column i of row j, null outside the grid.
  CPaibanArea* GetCell(int i, int j) const;

  short m_nColumns;  // -1: asked when inserted
  short m_nRows;     // -1: asked when inserted

 private:
  // c: the context font height of cell 0.
  int GetCellFontHeight() const;
  // Whether the counts are both in 1 to 24 and give the number of cells.
  BOOL CountsFitCells() const;
  // The widths of the columns and the heights of the rows (cells raised to their minimum).
  void MeasureGrid(int* pColumnWidths, int* pRowHeights);
  BOOL m_bLoading = FALSE;
};

#define FORMULA_MATRIX_CLASS(Name)                     \
  class Name : public CDrawObject_Formula_JuZhen {     \
    DECLARE_DYNCREATE(Name)                            \
   public:                                             \
    Name();                                            \
    int GetObjectType() const override;                \
  };

FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X2Y1)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X1Y2)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X2Y2)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X3Y1)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X1Y3)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X3Y3)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X4Y1)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X1Y4)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X4Y4)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_X1YN)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_XNY1)
FORMULA_MATRIX_CLASS(CDrawObject_Formula_JuZhen_XNYN)
#undef FORMULA_MATRIX_CLASS
