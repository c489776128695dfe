// Table rows: construction, cells, copying, navigation between the rows of a table, hit tests
// and the stored form.
#include "objects/table/table.h"

#include <algorithm>
#include <cstring>

#include "model/chunk.h"
#include "objects/table/tablebiashead.h"
#include "objects/table/tablecell.h"
#include "objects/table/tablelayout.h"
#include "objects/table/tablemouse.h"
#include "objects/table/tableproperties.h"
#include "platform/core/file.h"
#include "platform/win/winuser.h"

// Implements one row of a table as a drawn object that owns its cells and its column boundaries, n
// cells going with n + 1 boundaries measured from the row's left edge. A table is a run of such
// rows on adjacent lines of one text area, so neighbours are found by line number, starting from
// m_nAnchorLine. InitAfterInsert, CopyFrom and Load each rebuild both arrays after DeleteCells,
// and m_nCellCount must match the arrays whenever they exist. A negative row span marks a cell
// covered from above, which point lookup, caret entry and FindSpanningCell pass over in favour of
// another cell. Layout, mouse, bias head and property work is handed to helper classes.
IMPLEMENT_DYNCREATE(CTable, CDrawObject)

namespace {

// Captions of the row's property pages: borders, fill, alignment.
enum : UINT { IDS_TABLE_PAGE_BORDERS = 9897, IDS_TABLE_PAGE_FILL = 9898, IDS_TABLE_PAGE_ALIGN = 9899 };

// Pixels a row's hit rectangle reaches beyond the row.
enum : int { HIT_LEFT = 8, HIT_RIGHT = 3, HIT_BELOW = 3, HIT_TOP = 3 };

}  // namespace

// Gives null for a null pointer as well as for an object of another class, so callers can test the
// result alone.
CTable* AsTable(CDrawObject* pObject) { return dynamic_cast<CTable*>(pObject); }

// A new row has a cell count but no arrays yet. Until InitAfterInsert, CopyFrom or Load builds
// them, GetCell answers null and GetColumnX answers 0.
CTable::CTable()
    : CDrawObject(0, 0),
      m_nCellCount(5),
      m_nReserved(0),
      m_nMargin(50),
      m_nMinHeight(0),
      m_pBoundaries(nullptr),
      m_ppCells(nullptr),
      m_nSelFirst(0),
      m_nSelCount(0) {}

CTable::~CTable() { DeleteCells(); }

// Frees by m_nCellCount, so it must run before that count is changed. Slots still null, as in a
// row whose loading stopped halfway, are harmless to delete. Both pointers are cleared, so a
// second call does nothing.
void CTable::DeleteCells() {
  if (m_ppCells != nullptr) {
    for (int i = 0; i < m_nCellCount; ++i) delete m_ppCells[i];
  }
  delete[] m_ppCells;
  delete[] m_pBoundaries;
  m_ppCells = nullptr;
  m_pBoundaries = nullptr;
}

// ---- Cells ----

CTablePaibanArea* CTable::GetCell(int nIndex) const {
  // The checks let callers pass an index that was not found (-1), or ask a row without arrays, and
  // get null.
  if (m_ppCells == nullptr || nIndex < 0 || nIndex >= m_nCellCount) return nullptr;
  return m_ppCells[nIndex];
}

// Needs the boundaries in place, up to nIndex + 1. The cell is only returned, not stored: the
// caller puts it into m_ppCells, which then owns it.
CTablePaibanArea* CTable::CreateCell(int nIndex, const int* pFontSize) {
  CTablePaibanArea* pCell = new CTablePaibanArea(this);
  // No line yet; LayoutChildren later gives the cell the anchor line of its row.
  pCell->m_nAnchorLine = -1;
  pCell->m_x = m_nMargin + m_pBoundaries[nIndex];
  pCell->m_y = m_nMargin;
  // The margin is taken off on both sides: boundaries 333 and 666 with a margin of 50 give a cell
  // at x = 383 that is 233 wide.
  pCell->m_nWidth = m_pBoundaries[nIndex + 1] - m_pBoundaries[nIndex] - 2 * m_nMargin;
  pCell->InitAfterInsert(pFontSize);
  // The empty cell is laid out at its width and takes the height of its text.
  pCell->LayoutLines(-1000001, -1);
  // Measured only after the layout above, since the height depends on how the text breaks at this
  // width.
  pCell->m_nHeight = pCell->MeasureTextHeight();
  return pCell;
}

int CTable::IndexOfCell(const CTablePaibanArea* pCell) const {
  for (int i = 0; i < m_nCellCount; ++i)
    if (GetCell(i) == pCell) return i;
  // A cell of another row (one left over from an edit): no index, so that no caller acts on
  // this row's first cell in its place.
  return -1;
}

// Turns a const pointer into a usable one if the cell belongs to this row; a cell of another row
// has index -1, for which GetCell gives null.
CTablePaibanArea* CTable::FindCell(const CTablePaibanArea* pCell) const { return GetCell(IndexOfCell(pCell)); }

// Top and bottom stay those of this row, whatever the cell's row span; only the sides are narrowed
// to the column.
CRect& CTable::GetCellRect(CRect& rc, int nIndex) const {
  GetRect(rc);
  // Kept aside because rc.left is overwritten before the right side is worked out from it.
  const LONG nLeft = rc.left;
  rc.left = nLeft + GetColumnX(nIndex);
  rc.right = nLeft + GetColumnX(nIndex + 1);
  return rc;
}

int CTable::CellEndFontSize(const CTablePaibanArea* pCell) const {
  if (pCell == nullptr) return 0;
  const int nEnd = pCell->GetTextLength() - 1;
  // An empty text has no last character, so font index 0 is used for it. A size of 0 is the answer
  // when there is no cell, engine or font.
  const int nFont = nEnd >= 0 ? pCell->GetFontIndexAt(nEnd) : 0;
  CDrawObject* pEngine = FindHostEngine();
  const CFontDescr* pFont = pEngine != nullptr ? pEngine->GetFontDescr(nFont) : nullptr;
  return pFont != nullptr ? pFont->m_nSize : 0;
}

// ---- The row as the areas see it ----

LONG CTable::GetColumnX(int nBoundary) const {
  // nBoundary may equal m_nCellCount, which is the row's right edge. Anything outside that range
  // gives 0, the same value as a left edge at 0, so callers can't tell a bad index from the
  // result.
  if (m_pBoundaries == nullptr || nBoundary < 0 || nBoundary > m_nCellCount) return 0;
  return m_pBoundaries[nBoundary];
}

CPaibanArea* CTable::GetCellArea(int nColumn) const { return GetCell(nColumn); }

SHORT CTable::GetCellRowSpan(int nColumn) const {
  const CTablePaibanArea* pCell = GetCell(nColumn);
  return pCell != nullptr ? pCell->m_nRowSpan : 0;
}

void CTable::SetCellRowSpan(int nColumn, SHORT nSpan) {
  if (CTablePaibanArea* pCell = GetCell(nColumn)) pCell->m_nRowSpan = nSpan;
}

BOOL CTable::CellHasFormula(int nColumn) const {
  const CTablePaibanArea* pCell = GetCell(nColumn);
  return pCell != nullptr && pCell->HasFormula();
}

int CTable::GetCellResultState(int nColumn) const {
  const CTablePaibanArea* pCell = GetCell(nColumn);
  return pCell != nullptr ? pCell->m_nResultState : 0;
}

double CTable::GetCellResultValue(int nColumn) const {
  const CTablePaibanArea* pCell = GetCell(nColumn);
  return pCell != nullptr ? pCell->m_dValue : 0.0;
}

CDrawObject* CTable::GetFirstRow() const { return GetFirstTableRow(); }

// ---- Object operations ----

BOOL CTable::InitAfterInsert(const int* pFontSize) {
  DeleteCells();
  // At least one cell is needed, because the width is divided by the count below.
  if (m_nCellCount < 1) m_nCellCount = 1;
  const int n = m_nCellCount;
  m_pBoundaries = new LONG[(size_t)n + 1];
  // The slots start as null, so GetCell stays usable while the cells are being created one by one.
  m_ppCells = new CTablePaibanArea*[(size_t)n]();
  LONG nWidth = m_nWidth;
  // A row anchored in a text area takes the width of its line; otherwise it keeps the width it
  // already has.
  if (m_pParent != nullptr && m_nAnchorLine >= 0) {
    CRect rc;
    m_pParent->GetLineRect(m_nAnchorLine, rc);
    nWidth = rc.Width();
  }
  m_nWidth = nWidth;
  // Whole division, with the remainder going to the last cell: a width of 1000 in 3 cells gives
  // boundaries 0, 333, 666 and 1000, so the last cell is 334 wide.
  for (int i = 0; i < n; ++i) m_pBoundaries[i] = (LONG)(nWidth / n) * i;
  m_pBoundaries[n] = nWidth;
  // Runs after the boundaries are complete, since CreateCell reads both sides of its column from
  // them.
  for (int i = 0; i < n; ++i) m_ppCells[i] = CreateCell(i, pFontSize);
  // All the cells are new and empty, so the first one stands for the row's height, with the margin
  // added above and below.
  m_nHeight = m_ppCells[0]->m_nHeight + 2 * m_nMargin;
  return TRUE;
}

// Must run again whenever the row's own anchor line changes, as the cells hold a copy of it.
void CTable::LayoutChildren() {
  for (int i = 0; i < m_nCellCount; ++i)
    if (CTablePaibanArea* pCell = GetCell(i)) pCell->m_nAnchorLine = m_nAnchorLine;
}

CPaibanArea* CTable::GetChildArea(int nIndex) const { return GetCell(nIndex); }

void CTable::CopyFrom(const CDrawObject* pSource) {
  const CTable* pSrc = dynamic_cast<const CTable*>(pSource);
  // Copying a row onto itself must stop here: DeleteCells below would destroy the cells that are
  // to be copied.
  if (pSrc == nullptr || pSrc == this) return;
  CDrawObject::CopyFrom(pSource);
  DeleteCells();
  // Set only after DeleteCells, which still needed the old count.
  m_nCellCount = pSrc->m_nCellCount;
  m_nReserved = pSrc->m_nReserved;
  m_nMargin = pSrc->m_nMargin;
  m_nMinHeight = pSrc->m_nMinHeight;
  // A source that was never set up has no arrays, and the copy then stays without them too.
  if (pSrc->m_pBoundaries != nullptr && pSrc->m_ppCells != nullptr) {
    m_pBoundaries = new LONG[(size_t)m_nCellCount + 1];
    std::memcpy(m_pBoundaries, pSrc->m_pBoundaries, sizeof(LONG) * ((size_t)m_nCellCount + 1));
    m_ppCells = new CTablePaibanArea*[(size_t)m_nCellCount]();
    for (int i = 0; i < m_nCellCount; ++i) {
      // Each cell is created anew with this row as its table and then filled, so the two rows
      // share no cell.
      CTablePaibanArea* pCell = new CTablePaibanArea(this);
      m_ppCells[i] = pCell;
      pCell->m_x = m_nMargin + m_pBoundaries[i];
      pCell->m_y = m_nMargin;
      pCell->CopyCell(pSrc->m_ppCells[i]);
    }
  }
  m_nSelFirst = pSrc->m_nSelFirst;
  m_nSelCount = pSrc->m_nSelCount;
}

// Either output may be null to get just the count. Otherwise the arrays need room for three
// entries.
int CTable::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The page classes come with the table property pages; the captions are listed here.
  const UINT ids[3] = {IDS_TABLE_PAGE_BORDERS, IDS_TABLE_PAGE_FILL, IDS_TABLE_PAGE_ALIGN};
  const char* names[3] = {"CPropertyTableFrame", "CPropertyFill", "CPropertyTableAlign"};
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    CRuntimeClass* pClass = CRuntimeClass::FromName(names[i]);
    // A page class that is not registered is skipped and the entries close up: without the second,
    // the third page lands at index 1, still with its own caption id from ids[2].
    if (pClass == nullptr) continue;
    if (ppPages != nullptr) ppPages[n] = pClass;
    if (pCaptionIds != nullptr) pCaptionIds[n] = ids[i];
    ++n;
  }
  return n;
}

BOOL CTable::HitTest(int x, int y) const {
  CRect rc;
  GetRect(rc);
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine != nullptr) pEngine->DocRectToCanvas(rc);
  rc.left -= HIT_LEFT;
  rc.right += HIT_RIGHT;
  rc.bottom += HIT_BELOW;
  // Rows that touch share their border without overlap. With a border at canvas y = 120, the upper
  // row reaches through 122 and the lower one starts at 123. Only a row with none above it reaches
  // upwards instead.
  rc.top += GetRowAbove() == nullptr ? -HIT_TOP : HIT_TOP;
  return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// Only x counts, in canvas pixels. From a covered cell the search climbs row by row to the cell
// that spans it; if the rows run out first, the last covered cell found is returned.
CDrawObject* CTable::ObjectFromPoint(int x, int, int) {
  const CTable* pRow = this;
  int nColumn = ColumnAtX(x, TRUE);
  CTablePaibanArea* pCell = GetCell(nColumn);
  while (pCell != nullptr && pCell->m_nRowSpan < 0) {
    pRow = pRow->GetRowAbove();
    if (pRow == nullptr) break;
    // The column is looked up afresh in each row, because rows of one table may have different
    // boundaries.
    pCell = pRow->GetCell(pRow->ColumnAtX(x, TRUE));
  }
  return pCell;
}

CPaibanArea* CTable::GetCaretTargetArea(UINT nKey, BOOL bEntering) {
  if (m_nCellCount == 0) return nullptr;
  if (!bEntering) {
    // The caret leaves a cell of this row: the cell the key leads to from it.
    CDrawObject* pEngine = FindHostEngine();
    CTablePaibanArea* pCurrent = pEngine != nullptr ? dynamic_cast<CTablePaibanArea*>(pEngine->GetCurrentArea()) : nullptr;
    // A current cell in another row can't be left from here, so there is no target.
    if (pCurrent == nullptr || pCurrent->GetTable() != this) return nullptr;
    return GetCaretTargetArea(nKey, pCurrent);
  }
  // Backward keys enter at the last column and the others at the first: in a row of three cells
  // VK_LEFT tries 2, 1, 0. Covered cells are skipped, and a row with nothing but covered cells
  // gives null.
  const BOOL bBackward = nKey == VK_LEFT || nKey == VK_UP || nKey == VK_PRIOR || nKey == VK_HOME;
  for (int k = 0; k < m_nCellCount; ++k) {
    const int i = bBackward ? m_nCellCount - 1 - k : k;
    CTablePaibanArea* pCell = GetCell(i);
    if (pCell != nullptr && pCell->m_nRowSpan >= 0) return pCell;
  }
  return nullptr;
}

// ---- Navigation ----

CParaPaibanArea* CTable::GetArea() const { return dynamic_cast<CParaPaibanArea*>(m_pParent); }

CTable* CTable::GetRowAtLine(int nLine) const {
  const CParaPaibanArea* pArea = GetArea();
  if (pArea == nullptr) return nullptr;
  return AsTable(pArea->GetTableAtLine(nLine));
}

CTable* CTable::GetRowAbove() const { return m_nAnchorLine > 0 ? GetRowAtLine(m_nAnchorLine - 1) : nullptr; }
CTable* CTable::GetRowBelow() const { return GetRowAtLine(m_nAnchorLine + 1); }

// The walks go by line, from this row's line: while an edit has moved text and the lines are
// not laid out again, a row's own anchor line may name another line, and a walk from row to
// row by their anchor lines could go round for ever.
CTable* CTable::GetFirstTableRow() const {
  // Each row found on an adjacent line becomes the answer, and the first line without a table ends
  // the walk. With no row above, this row is the first.
  const CTable* pRow = this;
  for (int nLine = m_nAnchorLine - 1; nLine >= 0; --nLine) {
    CTable* pAbove = GetRowAtLine(nLine);
    if (pAbove == nullptr) break;
    pRow = pAbove;
  }
  return const_cast<CTable*>(pRow);
}

CTable* CTable::GetLastRow() const {
  const CTable* pRow = this;
  const CParaPaibanArea* pArea = GetArea();
  // Without a text area the count is 0, so the loop does not run and the row is its own last row.
  const int nLines = pArea != nullptr ? pArea->GetLineCount() : 0;
  for (int nLine = m_nAnchorLine + 1; nLine < nLines; ++nLine) {
    CTable* pBelow = GetRowAtLine(nLine);
    if (pBelow == nullptr) break;
    pRow = pBelow;
  }
  return const_cast<CTable*>(pRow);
}

CTable* CTable::NextRowOfTable(int& nCursor) const {
  if (nCursor <= m_nAnchorLine) {
    --nCursor;
    CTable* pRow = nCursor >= 0 ? GetRowAtLine(nCursor) : nullptr;
    if (pRow != nullptr) return pRow;
    // The upward walk has ended. A cursor beyond the anchor line marks the downward walk for the
    // calls that follow.
    nCursor = m_nAnchorLine + 1;
    return GetRowAtLine(nCursor);
  }
  ++nCursor;
  return GetRowAtLine(nCursor);
}

// Unlike GetFirstTableRow, this does not stop at a line without a table: every table line above
// this row in the area counts.
int CTable::CountRowsAbove() const {
  const CParaPaibanArea* pArea = GetArea();
  if (pArea == nullptr) return 0;
  int n = 0;
  for (int l = 0; l < m_nAnchorLine; ++l)
    if (pArea->GetTableAtLine(l) != nullptr) ++n;
  return n;
}

// x is measured from the row's left edge. Offsets left of the row fall into column 0 and those
// right of it into the last column, so the result is a valid column in a row with cells. A
// boundary belongs to the column on its right: with boundaries 0, 100, 300, x = 100 gives column
// 1.
int CTable::ColumnAtOffset(int x, BOOL bPixels) const {
  CDrawObject* pEngine = FindHostEngine();
  if (bPixels) x = pEngine != nullptr ? pEngine->PixelsToHimetric(x) : DefaultPixelsToHimetric(x);
  if (m_nCellCount < 2) return 0;
  for (int i = 0; i < m_nCellCount - 1; ++i)
    if (x < GetColumnX(i + 1)) return i;
  return m_nCellCount - 1;
}

int CTable::ColumnAtX(int x, BOOL bPixels) const {
  CRect rc;
  GetRect(rc);
  if (bPixels) {
    // The row's left edge in canvas pixels, so that the offset is converted alone.
    CRect rcCanvas = rc;
    // Only the left edge matters here, so without an engine only that is converted.
    if (CDrawObject* pEngine = FindHostEngine()) pEngine->DocRectToCanvas(rcCanvas);
    else rcCanvas.left = DefaultHimetricToPixels(rc.left);
    return ColumnAtOffset(x - rcCanvas.left, TRUE);
  }
  return ColumnAtOffset(x - rc.left, FALSE);
}

// Takes document positions. With the row at 0 and boundaries 0, 100, 200, 300, the range 50 to 150
// selects columns 0 and 1. A column that only begins at x2 is left out, and an x2 left of x1 still
// selects the column of x1.
void CTable::SelectColumns(int x1, int x2) {
  CRect rc;
  GetRect(rc);
  const int nFirst = ColumnAtX(x1, FALSE);
  int nLast = nFirst;
  while (nLast + 1 < m_nCellCount && rc.left + GetColumnX(nLast + 1) < x2) ++nLast;
  m_nSelFirst = (BYTE)nFirst;
  m_nSelCount = (BYTE)(nLast - nFirst + 1);
}

// Finds the cell that covers cell nIndex from a row above, or null if that cell is not covered or
// no such cell is found. The heights are added to what the outputs already hold, so the caller
// sets them first; they stay untouched when the result is null.
CTablePaibanArea* CTable::FindSpanningCell(int nIndex, int* pHeightAbove, int* pHeightBelow) const {
  const CTablePaibanArea* pCell = GetCell(nIndex);
  if (pCell == nullptr || pCell->m_nRowSpan >= 0) return nullptr;
  const CParaPaibanArea* pArea = GetArea();
  if (pArea == nullptr) return nullptr;
  // The other rows are searched by this left edge and not by index, since their columns may be
  // divided differently.
  const LONG nLeft = GetColumnX(nIndex);
  int nAbove = 0;
  CTablePaibanArea* pFound = nullptr;
  // By line, as the walks above (see GetFirstTableRow).
  for (int nLine = m_nAnchorLine - 1; nLine >= 0; --nLine) {
    const CTable* pRow = GetRowAtLine(nLine);
    if (pRow == nullptr) break;
    // Added before the test, so the height of the spanning cell's own row is included.
    nAbove += pArea->GetLineHeight(nLine);
    CTablePaibanArea* p = pRow->GetCell(pRow->ColumnAtOffset(nLeft, FALSE));
    if (p != nullptr && p->m_nRowSpan >= 0) {
      pFound = p;
      break;
    }
  }
  if (pFound == nullptr) return nullptr;
  if (pHeightAbove != nullptr) *pHeightAbove += nAbove;
  // Only a cell marked CELL_SPAN_COVERED has more of the span below it; with another negative span
  // nothing is added below.
  if (pHeightBelow != nullptr && pCell->m_nRowSpan == CELL_SPAN_COVERED) {
    for (int nLine = m_nAnchorLine + 1; nLine < pArea->GetLineCount(); ++nLine) {
      const CTable* pRow = GetRowAtLine(nLine);
      if (pRow == nullptr) break;
      *pHeightBelow += pArea->GetLineHeight(nLine);
      const CTablePaibanArea* p = pRow->GetCell(pRow->ColumnAtOffset(nLeft, FALSE));
      // The row that ends the walk has already been added, so the first row whose cell is not
      // CELL_SPAN_COVERED still counts towards the height.
      if (p == nullptr || p->m_nRowSpan != CELL_SPAN_COVERED) break;
    }
  }
  return pFound;
}

// Tries this row first, then the others in the order of NextRowOfTable. PtInRect leaves out the
// right and bottom edges, so a point on the border between two touching rows belongs to the lower
// one.
CTable* CTable::RowAtPoint(int x, int y) const {
  CRect rc;
  if (GetRect(rc).PtInRect(CPoint(x, y))) return const_cast<CTable*>(this);
  int nCursor = m_nAnchorLine;
  for (CTable* pRow = NextRowOfTable(nCursor); pRow != nullptr; pRow = NextRowOfTable(nCursor))
    if (pRow->GetRect(rc).PtInRect(CPoint(x, y))) return pRow;
  return nullptr;
}

// ---- Stored form ----

void CTable::Save(CFile* pFile) const {
  // The base part comes first, as Load reads it first. The row chunk then holds the count,
  // reserved word, margin, minimum height, count + 1 boundaries, and each cell followed by its row
  // span; Load reads these fields in the same order.
  CDrawObject::Save(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, TABLE_CHUNK_ROW, 0);
  // Both arrays are checked, since m_nCellCount alone is 5 even in a row that was never set up.
  if (m_ppCells == nullptr || m_pBoundaries == nullptr) {
    // A row never set up has no cells; it is stored as one empty cell over its width, which
    // the loader takes (a row of no cells would make the whole document unreadable).
    const LONG nWidth = std::max<LONG>(m_nWidth, 1);
    CChunkWriter::WriteU16(pFile, 1);
    CChunkWriter::WriteU16(pFile, m_nReserved);
    CChunkWriter::WriteU16(pFile, m_nMargin);
    CChunkWriter::WriteI32(pFile, m_nMinHeight);
    CChunkWriter::WriteI32(pFile, 0);
    CChunkWriter::WriteI32(pFile, nWidth);
    // A temporary cell that never enters m_ppCells, so saving leaves the row as it was.
    CTablePaibanArea cell(const_cast<CTable*>(this));
    cell.m_nAnchorLine = -1;
    cell.m_x = m_nMargin;
    cell.m_y = m_nMargin;
    // A row narrower than its two margins would give a negative width, so it stops at 0.
    cell.m_nWidth = std::max<LONG>(nWidth - 2 * m_nMargin, 0);
    cell.InitAfterInsert(nullptr);
    cell.Save(pFile);
    CChunkWriter::WriteI16(pFile, CELL_SPAN_NONE);
    chunk.EndChunk();
    CChunkWriter::WriteEndTag(pFile);
    return;
  }
  CChunkWriter::WriteU16(pFile, m_nCellCount);
  CChunkWriter::WriteU16(pFile, m_nReserved);
  CChunkWriter::WriteU16(pFile, m_nMargin);
  CChunkWriter::WriteI32(pFile, m_nMinHeight);
  for (int i = 0; i <= m_nCellCount; ++i) CChunkWriter::WriteI32(pFile, GetColumnX(i));
  for (int i = 0; i < m_nCellCount; ++i) {
    m_ppCells[i]->Save(pFile);
    CChunkWriter::WriteI16(pFile, m_ppCells[i]->m_nRowSpan);
  }
  chunk.EndChunk();
  CChunkWriter::WriteEndTag(pFile);
}

void CTable::Load(CFile* pFile) {
  DeleteCells();
  // Cleared after the old cells are freed and before anything is read, so a failure while reading
  // leaves a row that counts no cells.
  m_nCellCount = 0;
  CDrawObject::Load(pFile);
  CChunkReader reader;
  WORD nTag = 0;
  DWORD nLength = 0;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag != TABLE_CHUNK_ROW) {
      // Notes that the file holds a chunk not understood here, and goes on with the next one.
      g_bUnknownContent = 1;
      continue;
    }
    // A further row chunk replaces the row read before it.
    DeleteCells();
    m_nCellCount = 0;
    const WORD nCount = CChunkReader::ReadU16(pFile);
    const WORD nReserved = CChunkReader::ReadU16(pFile);
    const WORD nMargin = CChunkReader::ReadU16(pFile);
    const LONG nMinHeight = CChunkReader::ReadI32(pFile);
    // The boundaries must fit in what is left of the chunk before anything is allocated.
    if (nCount < 1 || CChunkReader::GetRemaining(pFile) < 4ull * ((ULONGLONG)nCount + 1))
      ThrowChunkFileError(FILE_ERROR_DAMAGED);
    // The fields are taken over only once the count has passed: 3 cells need 4 boundaries, so at
    // least 16 bytes must remain.
    m_nReserved = nReserved;
    m_nMargin = nMargin;
    // The minimum height becomes a line height: kept within what an object may measure.
    m_nMinHeight = std::max<LONG>(0, std::min<LONG>(nMinHeight, OBJECT_COORD_LIMIT));
    m_pBoundaries = new LONG[(size_t)nCount + 1];
    // The slots start as null and the count is set right after, so if a later read throws,
    // DeleteCells can free a partly loaded row.
    m_ppCells = new CTablePaibanArea*[(size_t)nCount]();
    m_nCellCount = nCount;
    for (int i = 0; i <= nCount; ++i) {
      m_pBoundaries[i] = CChunkReader::ReadI32(pFile);
      if (i > 0 && m_pBoundaries[i] <= m_pBoundaries[i - 1]) ThrowChunkFileError(FILE_ERROR_DAMAGED);
      if (m_pBoundaries[i] < -OBJECT_COORD_LIMIT || m_pBoundaries[i] > OBJECT_COORD_LIMIT)
        ThrowChunkFileError(FILE_ERROR_DAMAGED);
    }
    for (int i = 0; i < nCount; ++i) {
      CTablePaibanArea* pCell = new CTablePaibanArea(this);
      // Stored before the cell is loaded, so that the row already owns it if Load throws.
      m_ppCells[i] = pCell;
      pCell->Load(pFile);
      pCell->m_nRowSpan = CChunkReader::ReadI16(pFile);
      // A cell stands where its row's boundaries put it (what a copy of the row does as well).
      pCell->m_x = m_nMargin + m_pBoundaries[i];
      pCell->m_y = m_nMargin;
    }
  }
  // Reached with no cells when the stored object held no row chunk at all.
  if (m_nCellCount < 1 || m_ppCells == nullptr) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

// ---- Operations of the table's helper classes ----

// Layout.
int CTable::CalcRowHeight(BOOL bWithMinimum) const { return CTableLayout::CalcRowHeight(*this, bWithMinimum); }
void CTable::UpdateLineHeight() { CTableLayout::UpdateLineHeight(*this); }
void CTable::RelayoutCell(int nIndex) { CTableLayout::RelayoutCell(*this, nIndex); }
void CTable::MoveColumnBoundary(int nOldPosition, int nNewX) {
  CTableLayout::MoveColumnBoundary(*this, nOldPosition, nNewX);
}

// Mouse and keyboard.
void CTable::BeginDrag(int x, int y) { CTableMouse::BeginDrag(*this, x, y); }
void CTable::TrackDrag(int x, int y) { CTableMouse::TrackDrag(*this, x, y); }
void CTable::EndDrag(int x, int y) { CTableMouse::EndDrag(*this, x, y); }
void CTable::DrawDragFeedback(int x, int y, int nMode) { CTableMouse::DrawDragFeedback(*this, x, y, nMode); }
// The caret move out of a known cell. The overload with bEntering comes here once it has checked
// that the current cell belongs to this row.
CTablePaibanArea* CTable::GetCaretTargetArea(UINT nKey, CTablePaibanArea* pCurrent) {
  return CTableMouse::GetCaretTargetArea(*this, nKey, pCurrent);
}

// Bias heads.
void CTable::DrawLabelUnits(HDC hdc, double x1, double y1, double x2, double y2, LPCSTR pszText, double e, int n) {
  // Unlike DrawBiasHead, the label routines are not given the row, so its cells and boundaries
  // have no part in what they draw.
  CTableBiasHead::DrawLabelUnits(hdc, x1, y1, x2, y2, pszText, e, n);
}
void CTable::DrawLabelAboveDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e) {
  CTableBiasHead::DrawLabelAboveDiagonal(hdc, a, b, c, d, pszText, e);
}
void CTable::DrawLabelBelowDiagonal(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e) {
  CTableBiasHead::DrawLabelBelowDiagonal(hdc, a, b, c, d, pszText, e);
}
void CTable::DrawLabelUnderRightLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e,
                                     double f) {
  CTableBiasHead::DrawLabelUnderRightLine(hdc, a, b, c, d, pszText, e, f);
}
void CTable::DrawLabelBesideBottomLine(HDC hdc, double a, double b, double c, double d, LPCSTR pszText, double e,
                                       double f) {
  CTableBiasHead::DrawLabelBesideBottomLine(hdc, a, b, c, d, pszText, e, f);
}
void CTable::DrawBiasHead(Gdiplus::Graphics* pGraphics, int nIndex, int nLeft, int nTop, int nRight, int nSpanBottom,
                          int nRowBottom, POINT origin) {
  CTableBiasHead::DrawBiasHead(*this, pGraphics, nIndex, nLeft, nTop, nRight, nSpanBottom, nRowBottom, origin);
}

// Property pages and borders.
void CTable::SetTopBorders(int nFirst, int nLast, const tagCellBorder& border) {
  CTableProperties::SetTopBorders(*this, nFirst, nLast, border);
}
void CTable::SetBottomBorders(int nFirst, int nLast, const tagCellBorder& border) {
  CTableProperties::SetBottomBorders(*this, nFirst, nLast, border);
}
void CTable::SetSideBorders(int nFirst, int nLast, const CTableFramePageRecord& page) {
  CTableProperties::SetSideBorders(*this, nFirst, nLast, page);
}
void CTable::GetPropertyData(int nPage, void* pPage) { CTableProperties::GetPropertyData(*this, nPage, pPage); }
int CTable::SetPropertyData(int nPage, void* pPage) { return CTableProperties::SetPropertyData(*this, nPage, pPage); }
