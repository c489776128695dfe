/*
 * Arranges formula slots in a grid whose column and row counts are either fixed by the kind or,
 * when negative, asked at insertion. The cells are plain slots stored row by row, so the two
 * counts alone give them their places and must multiply to the slot count. CountsFitCells checks
 * this before measuring, layout and the one-row baseline. Remeasure and LayoutChildren both rely
 * on MeasureGrid, which may enlarge cells as it goes. In a file the counts follow the cells, so
 * Load relaxes the check until it has read them.
 */
#include "objects/formula/matrix.h"

#include <algorithm>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/paibanarea.h"
#include "objects/formula/formuladialogs.h"
#include "platform/core/file.h"

IMPLEMENT_DYNAMIC(CDrawObject_Formula_JuZhen, CDrawObject_Formula)

namespace {

int MatrixSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }

BOOL InRange(int n) { return n >= 1 && n <= MATRIX_MAX_COUNT; }

}  // namespace

CDrawObject_Formula_JuZhen::CDrawObject_Formula_JuZhen(short nColumns, short nRows)
    : m_nColumns(nColumns), m_nRows(nRows) {}

// Column i, row j: with 3 columns, cell (1, 2) is slot 1 + 2 * 3 = 7. Null outside the grid.
CPaibanArea* CDrawObject_Formula_JuZhen::GetCell(int i, int j) const {
  if (i < 0 || j < 0 || i >= m_nColumns || j >= m_nRows) return nullptr;
  return GetSlot(i + j * m_nColumns);
}

// The range tests are needed beside the product: two counts still at -1 would multiply to 1 and
// pass for a grid of one cell.
BOOL CDrawObject_Formula_JuZhen::CountsFitCells() const {
  return InRange(m_nColumns) && InRange(m_nRows) && m_nColumns * m_nRows == GetSlotCount();
}

BOOL CDrawObject_Formula_JuZhen::HasValidSlots() const {
  if (GetSlotCount() < 1) return FALSE;
  for (int i = 0; i < GetSlotCount(); ++i)
    if (!IsLineSlot(i)) return FALSE;
  // While a file is read the counts come after the cells and are checked then.
  return m_bLoading || CountsFitCells();
}

// The first cell speaks for the whole grid: gaps and smallest cell sizes follow its font height,
// whatever the other cells use.
int CDrawObject_Formula_JuZhen::GetCellFontHeight() const {
  const CPaibanArea* p = GetSlot(0);
  return p != nullptr ? p->GetContextFontHeight() : DEFAULT_CONTEXT_FONT_HEIGHT;
}

BOOL CDrawObject_Formula_JuZhen::InitAfterInsert(const int* pFontSize) {
  if (m_nColumns < 0 || m_nRows < 0) {
    // Asked counts start at 1; a fixed count is shown as 1 and cannot be changed.
    short nColumns = m_nColumns < 0 ? 1 : 0;
    // A 0 marks the count as fixed for the dialog, so what comes back for it is replaced below by
    // the kind's own.
    short nRows = m_nRows < 0 ? 1 : 0;
    const CDrawEngineServices* pServices = GetDrawEngineServices(FindHostEngine());
    CWnd* pOwner = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
    if (!GetFormulaDialogs()->RunDimensionDialog(pOwner, nColumns, nRows)) return FALSE;
    if (m_nColumns >= 0) nColumns = m_nColumns;
    if (m_nRows >= 0) nRows = m_nRows;
    // A dialog that answered counts outside the grid's limits made no matrix.
    if (!InRange(nColumns) || !InRange(nRows)) return FALSE;
    // Stored only after both tests, so a cancelled or refused dialog leaves the counts negative
    // and still to be asked.
    m_nColumns = nColumns;
    m_nRows = nRows;
  }
  const int nSize = MatrixSizeOf(pFontSize);
  for (int j = 0; j < m_nRows; ++j)
    for (int i = 0; i < m_nColumns; ++i) AddSlot(FALSE, nSize);
  // The cells are new and made alike, so the first one's size times the counts, plus the gaps,
  // gives the grid's size without a call to MeasureGrid.
  const CPaibanArea* p0 = GetSlot(0);
  const int g = GetCellFontHeight() / 2;
  m_nWidth = m_nColumns * p0->m_nWidth + (m_nColumns - 1) * g;
  m_nHeight = m_nRows * p0->m_nHeight + (m_nRows - 1) * g;
  return TRUE;
}

// Fills in the widest cell of each column and the highest of each row. The arrays must hold
// m_nColumns and m_nRows entries, and callers check CountsFitCells first because the cells are
// used without a null test.
void CDrawObject_Formula_JuZhen::MeasureGrid(int* pColumnWidths, int* pRowHeights) {
  const int c = GetCellFontHeight();
  const int g = c / 2;
  for (int i = 0; i < m_nColumns; ++i) pColumnWidths[i] = 0;
  for (int j = 0; j < m_nRows; ++j) pRowHeights[j] = 0;
  for (int j = 0; j < m_nRows; ++j) {
    for (int i = 0; i < m_nColumns; ++i) {
      CPaibanArea* p = GetCell(i, j);
      // An empty or narrow cell is itself enlarged to half the font height in width and the full
      // font height in height, so it keeps a visible place and centring uses the new size.
      if (p->m_nWidth < g) p->m_nWidth = g;
      if (p->m_nHeight < c) p->m_nHeight = c;
      pColumnWidths[i] = std::max<int>(pColumnWidths[i], p->m_nWidth);
      pRowHeights[j] = std::max<int>(pRowHeights[j], p->m_nHeight);
    }
  }
}

int CDrawObject_Formula_JuZhen::Remeasure() {
  if (!CountsFitCells()) return 0;
  std::vector<int> widths(m_nColumns);
  std::vector<int> heights(m_nRows);
  MeasureGrid(widths.data(), heights.data());
  const int g = GetCellFontHeight() / 2;
  // Gaps lie only between cells: columns of 300 and 200 with a font height of 400 give 200 + 500 =
  // 700.
  LONG nWidth = (m_nColumns - 1) * g;
  LONG nHeight = (m_nRows - 1) * g;
  for (int w : widths) nWidth += w;
  for (int h : heights) nHeight += h;
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_JuZhen::LayoutChildren() {
  // Layout reaches only cells that exist: counts that do not fit the cells lay out nothing.
  if (!CountsFitCells()) return;
  std::vector<int> widths(m_nColumns);
  std::vector<int> heights(m_nRows);
  MeasureGrid(widths.data(), heights.data());
  const int g = GetCellFontHeight() / 2;
  int y = 0;
  for (int j = 0; j < m_nRows; ++j) {
    int x = 0;
    for (int i = 0; i < m_nColumns; ++i) {
      CPaibanArea* p = GetCell(i, j);
      // Each cell is centred in its column and row, so a cell 200 wide in a column of 300 is moved
      // 50 to the right.
      PlaceSlot(p, x + (widths[i] - p->m_nWidth) / 2, y + (heights[j] - p->m_nHeight) / 2);
      x += widths[i] + g;
    }
    y += heights[j] + g;
  }
}

int CDrawObject_Formula_JuZhen::GetBaseline(int* pKind) const {
  // Several rows have no common text line, so half the height is given, as kind 1. Counts that do
  // not fit go the same way, which keeps GetCell below from returning null.
  if (m_nRows != 1 || !CountsFitCells()) {
    if (pKind != nullptr) *pKind = 1;
    return m_nHeight / 2;
  }
  if (pKind != nullptr) *pKind = 3;
  int nBaseline = 0;
  for (int i = 0; i < m_nColumns; ++i) {
    const CPaibanArea* p = GetCell(i, 0);
    // A cell with one line counts with its ascent, one with more lines with half its height, and
    // the largest wins: an ascent of 300 beside a two-line cell 800 high gives 400.
    nBaseline = std::max<int>(nBaseline, p->GetLineCount() > 1 ? p->m_nHeight / 2 : p->GetLineAscent(0));
  }
  return nBaseline;
}

void CDrawObject_Formula_JuZhen::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Formula::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Formula_JuZhen*>(pSource)) {
    m_nColumns = p->m_nColumns;
    m_nRows = p->m_nRows;
  }
}

BOOL CDrawObject_Formula_JuZhen::IsEqual(const CDrawObject* pOther) const {
  const auto* p = dynamic_cast<const CDrawObject_Formula_JuZhen*>(pOther);
  return p != nullptr && p->m_nColumns == m_nColumns && p->m_nRows == m_nRows && CDrawObject_Formula::IsEqual(pOther);
}

// The counts are written for the fixed kinds too, as a second chunk list after the template body:
// two 16-bit values, columns first, in the order Load reads them.
void CDrawObject_Formula_JuZhen::Save(CFile* pFile) const {
  CDrawObject_Formula::Save(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MATRIX_COUNTS_CHUNK, 4);
  CChunkWriter::WriteI16(pFile, m_nColumns);
  CChunkWriter::WriteI16(pFile, m_nRows);
  chunk.EndChunk();
  CChunkWriter::WriteEndTag(pFile);
}

void CDrawObject_Formula_JuZhen::Load(CFile* pFile) {
  const short nKindColumns = m_nColumns;
  const short nKindRows = m_nRows;
  // Lets HasValidSlots accept cells whose counts are not yet known. The flag is cleared on failure
  // as well, or the object would go on passing the check with counts that do not fit.
  m_bLoading = TRUE;
  try {
    CDrawObject_Formula::Load(pFile);
  } catch (...) {
    m_bLoading = FALSE;
    throw;
  }
  m_bLoading = FALSE;
  BOOL bCounts = FALSE;
  CChunkReader reader;
  WORD nTag = 0;
  DWORD nLength = 0;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag == MATRIX_COUNTS_CHUNK) {
      if (nLength < 4) ThrowChunkFileError(FILE_ERROR_DAMAGED);
      m_nColumns = CChunkReader::ReadI16(pFile);
      m_nRows = CChunkReader::ReadI16(pFile);
      bCounts = TRUE;
    } else {
      g_bUnknownContent = 1;
    }
  }
  if (!bCounts) {
    // Without the counts the kind's own stand; one asked count follows from the cells, two
    // cannot.
    const int nCells = GetSlotCount();
    m_nColumns = nKindColumns;
    m_nRows = nKindRows;
    // A kind with one fixed row and 5 cells gets 5 columns. A remainder, or two open counts,
    // leaves a negative count, and the check below then reports the file as damaged.
    if (m_nColumns < 0 && m_nRows > 0 && nCells % m_nRows == 0) m_nColumns = static_cast<short>(nCells / m_nRows);
    if (m_nRows < 0 && m_nColumns > 0 && nCells % m_nColumns == 0) m_nRows = static_cast<short>(nCells / m_nColumns);
  }
  if (!CountsFitCells()) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

// Defines one kind: its runtime class, a constructor passing on its counts, and its type number. A
// count of -1 is asked at insertion.
#define FORMULA_MATRIX_IMPL(Name, Id, Columns, Rows)              \
  IMPLEMENT_DYNCREATE(Name, CDrawObject_Formula_JuZhen)           \
  Name::Name() : CDrawObject_Formula_JuZhen(Columns, Rows) {}     \
  int Name::GetObjectType() const { return Id; }

FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X2Y1, 1701, 2, 1)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X1Y2, 1702, 1, 2)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X2Y2, 1703, 2, 2)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X3Y1, 1704, 3, 1)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X1Y3, 1705, 1, 3)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X3Y3, 1706, 3, 3)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X4Y1, 1707, 4, 1)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X1Y4, 1708, 1, 4)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X4Y4, 1709, 4, 4)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_X1YN, 1710, 1, -1)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_XNY1, 1711, -1, 1)
FORMULA_MATRIX_IMPL(CDrawObject_Formula_JuZhen_XNYN, 1712, -1, -1)
#undef FORMULA_MATRIX_IMPL
