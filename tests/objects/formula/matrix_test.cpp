// Matrices: the dimension question of the asked kinds (Cancel inserts nothing), the grid of
// every kind at two font sizes, cells centred in their column and row, the baseline by row
// count, the counts kept through files and copies, and damaged counts refused.
#include "tests/objects/formula/formula_testdoc.h"

#include <algorithm>

#include "model/samplesetup.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/matrix.h"

namespace matrix_test {

using namespace formulatest;

namespace {

// Dimension dialogs answered from a script: the counts the dialog was opened with are kept,
// and OK gives the scripted counts (Cancel when bOk is false).
class ScriptedFormulaDialogs : public CFormulaDialogs {
 public:
  ScriptedFormulaDialogs() : m_pPrevious(SetFormulaDialogs(this)) {}
  ~ScriptedFormulaDialogs() override { SetFormulaDialogs(m_pPrevious); }
  BOOL RunDimensionDialog(CWnd*, short& nColumns, short& nRows) override {
    ++m_nRuns;
    m_nAskedColumns = nColumns;
    m_nAskedRows = nRows;
    if (!m_bOk) return FALSE;
    nColumns = m_nColumns;
    nRows = m_nRows;
    return TRUE;
  }
  CFormulaDialogs* m_pPrevious;
  BOOL m_bOk = TRUE;
  short m_nColumns = 1;
  short m_nRows = 1;
  int m_nRuns = 0;
  short m_nAskedColumns = -1;
  short m_nAskedRows = -1;
};

auto* AsMatrix(CDrawObject* p) { return dynamic_cast<CDrawObject_Formula_JuZhen*>(p); }

// The grid computed again from the cells: column widths, row heights, places and size.
void ExpectGrid(const CDrawObject_Formula_JuZhen* m, const std::string& what) {
  const int cols = m->m_nColumns;
  const int rows = m->m_nRows;
  ASSERT_EQ(cols * rows, m->GetSlotCount()) << what;
  const int c = m->GetSlot(0)->GetContextFontHeight();
  const int g = c / 2;
  std::vector<int> widths(cols, 0), heights(rows, 0);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const CPaibanArea* p = m->GetCell(i, j);
      ASSERT_EQ(m->GetSlot(i + j * cols), p) << what;
      EXPECT_EQ(FORMULA_LINE_AREA_TYPE_ID, p->GetObjectType()) << what;
      EXPECT_GE(p->m_nWidth, g) << what;
      EXPECT_GE(p->m_nHeight, c) << what;
      widths[i] = std::max<int>(widths[i], p->m_nWidth);
      heights[j] = std::max<int>(heights[j], p->m_nHeight);
    }
  int w = (cols - 1) * g, h = (rows - 1) * g;
  for (int x : widths) w += x;
  for (int y : heights) h += y;
  EXPECT_EQ(w, m->m_nWidth) << what;
  EXPECT_EQ(h, m->m_nHeight) << what;
  int y = 0;
  for (int j = 0; j < rows; ++j) {
    int x = 0;
    for (int i = 0; i < cols; ++i) {
      const CPaibanArea* p = m->GetCell(i, j);
      EXPECT_EQ(x + (widths[i] - p->m_nWidth) / 2, p->m_x - m->m_x) << what << " cell " << i << "," << j;
      EXPECT_EQ(y + (heights[j] - p->m_nHeight) / 2, p->m_y - m->m_y) << what << " cell " << i << "," << j;
      x += widths[i] + g;
    }
    y += heights[j] + g;
  }
  int nKind = 0;
  const int nBase = m->GetBaseline(&nKind);
  if (rows > 1) {
    EXPECT_EQ(1, nKind) << what;
    EXPECT_EQ(m->m_nHeight / 2, nBase) << what;
  } else {
    EXPECT_EQ(3, nKind) << what;
    int best = 0;
    for (int i = 0; i < cols; ++i) {
      const CPaibanArea* p = m->GetCell(i, 0);
      best = std::max<int>(best, p->GetLineCount() > 1 ? p->m_nHeight / 2 : p->GetLineAscent(0));
    }
    EXPECT_EQ(best, nBase) << what;
  }
}

TEST_F(FormulaTest, EveryMatrixLaysOutItsGridAtTwoSizes) {
  ScriptedFormulaDialogs dialogs;
  dialogs.m_nColumns = 3;
  dialogs.m_nRows = 2;
  const struct {
    LONG id;
    int cols, rows;
  } kinds[] = {{1701, 2, 1}, {1702, 1, 2}, {1703, 2, 2}, {1704, 3, 1}, {1705, 1, 3}, {1706, 3, 3},
               {1707, 4, 1}, {1708, 1, 4}, {1709, 4, 4}, {1710, 1, 2}, {1711, 3, 1}, {1712, 3, 2}};
  for (WORD nFont : {FONT_12, FONT_24}) {
    for (const auto& k : kinds) {
      m_e = MakeDocument();
      E().GetTyping().SetTypingFont(nFont);
      auto* m = AsMatrix(Insert(E(), k.id));
      ASSERT_NE(nullptr, m) << k.id;
      const std::string what = std::to_string(k.id) + " at font " + std::to_string(nFont);
      EXPECT_EQ(k.cols, m->m_nColumns) << what;
      EXPECT_EQ(k.rows, m->m_nRows) << what;
      ExpectGrid(m, what + " empty");
      for (int i = 0; i < m->GetSlotCount(); ++i) {
        E().SetCurrentArea(m->GetSlot(i));
        Type(E(), std::string(1 + (i * 7) % 5, 'a' + i % 26));
      }
      ExpectGrid(m, what + " typed");
      CheckTemplates(m_e.get());
    }
  }
}

TEST_F(FormulaTest, AnEmpty3By3MatrixAt12Points) {
  auto* m = AsMatrix(Insert(E(), 1706));
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(3 * 211 + 2 * 211, m->m_nWidth);
  for (int i = 0; i < 9; ++i) EXPECT_GE(m->GetSlot(i)->m_nHeight, 423) << i;
}

TEST_F(FormulaTest, TheAskedKindsOpenTheDimensionDialog) {
  ScriptedFormulaDialogs dialogs;
  // One row, columns asked: the rows field fixed, 5 columns give five cells in a row.
  dialogs.m_nColumns = 5;
  dialogs.m_nRows = 1;
  auto* m = AsMatrix(Insert(E(), 1711));
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(1, dialogs.m_nRuns);
  EXPECT_EQ(1, dialogs.m_nAskedColumns) << "asked";
  EXPECT_EQ(0, dialogs.m_nAskedRows) << "fixed: shown as 1 and disabled";
  EXPECT_EQ(5, m->m_nColumns);
  EXPECT_EQ(1, m->m_nRows);
  EXPECT_EQ(5, m->GetSlotCount());
  // One column, rows asked.
  E().SetCurrentArea(&E());
  dialogs.m_nColumns = 1;
  dialogs.m_nRows = 4;
  m = AsMatrix(Insert(E(), 1710));
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(0, dialogs.m_nAskedColumns);
  EXPECT_EQ(1, dialogs.m_nAskedRows);
  EXPECT_EQ(4, m->GetSlotCount());
  // Both asked.
  E().SetCurrentArea(&E());
  dialogs.m_nColumns = 2;
  dialogs.m_nRows = 3;
  m = AsMatrix(Insert(E(), 1712));
  ASSERT_NE(nullptr, m);
  EXPECT_EQ(1, dialogs.m_nAskedColumns);
  EXPECT_EQ(1, dialogs.m_nAskedRows);
  EXPECT_EQ(6, m->GetSlotCount());
  // The fixed kinds ask nothing.
  E().SetCurrentArea(&E());
  ASSERT_NE(nullptr, Insert(E(), 1703));
  EXPECT_EQ(3, dialogs.m_nRuns);
  RoundTrip(E(), "asked-matrices.svf");
}

TEST_F(FormulaTest, CancellingTheDimensionDialogInsertsNothing) {
  const Bytes before = SaveBytes(E());
  {
    ScriptedFormulaDialogs dialogs;
    dialogs.m_bOk = FALSE;
    for (LONG id : {1710L, 1711L, 1712L}) {
      EXPECT_FALSE(BeginInsertObject(&E(), id, LAYOUT_INLINE)) << id;
      EXPECT_EQ(0, E().m_arrObjects.GetSize()) << id;
    }
    // Counts outside the grid's limits make no matrix either.
    dialogs.m_bOk = TRUE;
    dialogs.m_nColumns = 25;
    EXPECT_FALSE(BeginInsertObject(&E(), 1711, LAYOUT_INLINE));
    dialogs.m_nColumns = 0;
    EXPECT_FALSE(BeginInsertObject(&E(), 1712, LAYOUT_INLINE));
    EXPECT_EQ(0, E().m_arrObjects.GetSize());
  }
  // A sample (a palette button's picture) never asks: the asked kinds make none.
  {
    ScriptedFormulaDialogs dialogs;
    CSampleSetupScope sample;
    EXPECT_FALSE(BeginInsertObject(&E(), 1711, LAYOUT_INLINE));
    EXPECT_EQ(0, dialogs.m_nRuns);
  }
  // Without the editor's dialog the answer is Cancel.
  EXPECT_FALSE(BeginInsertObject(&E(), 1712, LAYOUT_INLINE));
  EXPECT_EQ(0, E().m_arrObjects.GetSize());
  EXPECT_EQ(&E(), E().GetCaret().GetCurArea());
  EXPECT_EQ(before, SaveBytes(E()));
}

TEST_F(FormulaTest, ATallOrWideCellCentresItsNeighbours) {
  auto* m = AsMatrix(Insert(E(), 1703));
  ASSERT_NE(nullptr, m);
  // Three lines in the top-left cell: the top-right cell is centred against it.
  Type(E(), "a\rb\rc");
  ASSERT_EQ(3, m->GetCell(0, 0)->GetLineCount());
  const CPaibanArea* tl = m->GetCell(0, 0);
  const CPaibanArea* tr = m->GetCell(1, 0);
  EXPECT_EQ(tl->m_y + (tl->m_nHeight - tr->m_nHeight) / 2, tr->m_y);
  EXPECT_GT(tr->m_y, tl->m_y);
  // A wide bottom-right cell: the top-right cell is centred above it.
  E().SetCurrentArea(m->GetCell(1, 1));
  Type(E(), "x+y+z+w");
  const CPaibanArea* br = m->GetCell(1, 1);
  EXPECT_EQ(br->m_x + (br->m_nWidth - tr->m_nWidth) / 2, tr->m_x);
  EXPECT_GT(tr->m_x, br->m_x);
  ExpectGrid(m, "after typing");
  RoundTrip(E(), "matrix-centred.svf");
}

TEST_F(FormulaTest, MatrixCountsSurviveFilesAndCopies) {
  ScriptedFormulaDialogs dialogs;
  dialogs.m_nColumns = 4;
  dialogs.m_nRows = 3;
  auto* m = AsMatrix(Insert(E(), 1712));
  ASSERT_NE(nullptr, m);
  Type(E(), "1");
  auto reread = RoundTrip(E(), "matrix-counts.svf");
  auto* r = AsMatrix(static_cast<CDrawObject*>(reread->m_arrObjects[0]));
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(4, r->m_nColumns);
  EXPECT_EQ(3, r->m_nRows);
  EXPECT_TRUE(r->IsEqual(m));
  ExpectGrid(r, "reread");
  std::unique_ptr<CDrawObject> copy(CreateObjectCopy(m));
  ASSERT_NE(nullptr, copy);
  copy->CopyFrom(m);
  auto* c = AsMatrix(copy.get());
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(4, c->m_nColumns);
  EXPECT_EQ(3, c->m_nRows);
  EXPECT_EQ(12, c->GetSlotCount());
  EXPECT_TRUE(c->IsEqual(m));
  CheckTemplates(reread.get());
}

// A matrix body with its counts chunk changed or taken out.
class MatrixBodyTest : public TemplateBodyTest {
 protected:
  // The body of a new matrix of the kind (asked counts answered), split into the template
  // part and the trailing counts list (chunk 40001 and its end tag: 12 bytes).
  Bytes Body(LONG nTypeId, short nColumns = 2, short nRows = 2) {
    ScriptedFormulaDialogs dialogs;
    dialogs.m_nColumns = nColumns;
    dialogs.m_nRows = nRows;
    E().SetCurrentArea(&E());
    CDrawObject_Formula* m = Insert(E(), nTypeId);
    EXPECT_NE(nullptr, m);
    return m != nullptr ? SaveBody(m) : Bytes();
  }
  static Bytes WithCounts(Bytes b, int nColumns, int nRows) {
    const size_t at = b.size() - 6;
    b[at] = BYTE(nColumns & 0xFF), b[at + 1] = BYTE((nColumns >> 8) & 0xFF);
    b[at + 2] = BYTE(nRows & 0xFF), b[at + 3] = BYTE((nRows >> 8) & 0xFF);
    return b;
  }
  static Bytes WithoutCounts(const Bytes& b) {
    Bytes out(b.begin(), b.end() - 12);
    out.push_back(0);
    out.push_back(0);
    return out;
  }
  // Loads and answers the cause and, when it loaded, the counts.
  int Load(LONG nTypeId, const Bytes& b, short* pColumns = nullptr, short* pRows = nullptr) {
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(nTypeId));
    p->m_pParent = &E();
    CMemFile file;
    file.Write(b.data(), static_cast<UINT>(b.size()));
    file.SeekToBegin();
    try {
      p->Load(&file);
    } catch (CFileException* e) {
      const int n = e->m_cause;
      e->Delete();
      return n;
    }
    if (pColumns != nullptr) *pColumns = AsMatrix(p.get())->m_nColumns;
    if (pRows != nullptr) *pRows = AsMatrix(p.get())->m_nRows;
    // A loaded matrix lays out without reaching past its cells.
    p->Remeasure();
    p->LayoutChildren();
    return 0;
  }
};

TEST_F(MatrixBodyTest, CountsThatDoNotFitTheCellsAreRefused) {
  const Bytes b = Body(1703);  // 2 × 2
  ASSERT_EQ(40001 & 0xFF, b[b.size() - 12]);
  short c = 0, r = 0;
  EXPECT_EQ(0, Load(1703, b, &c, &r));
  EXPECT_EQ(2, c);
  EXPECT_EQ(2, r);
  // The file's counts are what count: a 2 × 2 body loads as one row of four or one column.
  EXPECT_EQ(0, Load(1703, WithCounts(b, 4, 1), &c, &r));
  EXPECT_EQ(4, c);
  EXPECT_EQ(1, r);
  EXPECT_EQ(0, Load(1712, WithCounts(b, 1, 4), &c, &r));
  EXPECT_EQ(1, c);
  EXPECT_EQ(4, r);
  const int bad[][2] = {{3, 2}, {2, 3}, {0, 4}, {4, 0}, {-1, -4}, {25, 1}, {1, 25}, {8, 8}, {-2, -2}, {32767, 2}};
  for (const auto& k : bad)
    EXPECT_EQ(FILE_ERROR_DAMAGED, Load(1703, WithCounts(b, k[0], k[1]))) << k[0] << " x " << k[1];
  // A counts chunk too short for both counts.
  Bytes shortChunk = b;
  shortChunk[b.size() - 10] = 2;
  EXPECT_EQ(FILE_ERROR_DAMAGED, Load(1703, shortChunk));
}

TEST_F(MatrixBodyTest, FilesWithoutTheCountsKeepOrDeriveThem) {
  short c = 0, r = 0;
  // A fixed kind keeps its counts when they fit the cells.
  const Bytes fixed = WithoutCounts(Body(1703));
  EXPECT_EQ(0, Load(1703, fixed, &c, &r));
  EXPECT_EQ(2, c);
  EXPECT_EQ(2, r);
  EXPECT_EQ(FILE_ERROR_DAMAGED, Load(1706, fixed)) << "four cells are no 3 × 3 matrix";
  // One asked count follows from the cells.
  const Bytes row = WithoutCounts(Body(1711, 5, 1));
  EXPECT_EQ(0, Load(1711, row, &c, &r));
  EXPECT_EQ(5, c);
  EXPECT_EQ(1, r);
  EXPECT_EQ(0, Load(1710, row, &c, &r));
  EXPECT_EQ(1, c);
  EXPECT_EQ(5, r);
  // Both asked: nothing to derive them from.
  EXPECT_EQ(FILE_ERROR_DAMAGED, Load(1712, row));
  // Unknown chunks in the counts list are skipped and noted.
  Bytes extra(row.begin(), row.end() - 2);
  for (BYTE x : {0x34, 0x12, 0x01, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00}) extra.push_back(x);
  g_bUnknownContent = 0;
  EXPECT_EQ(0, Load(1711, extra, &c, &r));
  EXPECT_EQ(5, c);
  EXPECT_EQ(1, g_bUnknownContent);
  g_bUnknownContent = 0;
}

TEST_F(TemplateBodyTest, MatrixBodiesWithOneLineCellsAreRefused) {
  CDrawObject_Formula* frac = Insert(E(), 1001);
  ASSERT_NE(nullptr, frac);
  // A fraction's body (two one-line slots) with the counts of one row of two after it.
  Bytes b = SaveBody(frac);
  for (BYTE x : {0x41, 0x9C, 0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00}) b.push_back(x);
  EXPECT_EQ(FILE_ERROR_DAMAGED, LoadCause(1701, b));
}

}  // namespace

}  // namespace matrix_test
