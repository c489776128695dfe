// Table rows in areas: finding rows by line and by number, paragraph queries on row lines,
// vertical merges kept consistent, and cell values for table formulas. The rows are a small
// table-row class of this test registered under the table row's type id 9700.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/descriptors.h"
#include "model/paraarea.h"
#include "model/typetable.h"
#include "platform/core/exceptions.h"

namespace tablerows_test {

// A table row: cells with boundaries, text areas, merge values and formula results.
class CTable : public CDrawObject, public CTableRowAccess {
  DECLARE_DYNCREATE(CTable)
 public:
  struct Cell {
    std::unique_ptr<CParaPaibanArea> area;
    SHORT span = 0;
    bool formula = false;
    int state = 0;
    double value = 0.0;
  };

  CTable() : CDrawObject(10000, 600) {}
  int GetObjectType() const override { return 9700; }
  BYTE GetLayoutMode() const override { return LAYOUT_INLINE; }
  BOOL IsInline() const override { return TRUE; }

  int GetCellCount() const override { return (int)m_cells.size(); }
  LONG GetColumnX(int n) const override { return m_bounds.at((size_t)n); }
  CPaibanArea* GetCellArea(int n) const override { return m_cells.at((size_t)n).area.get(); }
  SHORT GetCellRowSpan(int n) const override { return m_cells.at((size_t)n).span; }
  void SetCellRowSpan(int n, SHORT s) override { m_cells.at((size_t)n).span = s; }
  BOOL CellHasFormula(int n) const override { return m_cells.at((size_t)n).formula; }
  int GetCellResultState(int n) const override { return m_cells.at((size_t)n).state; }
  double GetCellResultValue(int n) const override { return m_cells.at((size_t)n).value; }
  int ColumnAtX(int x, BOOL) const override {
    if (m_cells.size() < 2) return 0;
    for (size_t i = 0; i + 1 < m_bounds.size(); ++i)
      if (x >= m_bounds[i] && x < m_bounds[i + 1]) return (int)i;
    return (int)m_cells.size() - 1;
  }
  CDrawObject* GetFirstRow() const override {
    // Rows of one table stand on consecutive lines.
    CPaibanArea* pArea = m_pParent != nullptr ? m_pParent->AsPaibanArea() : nullptr;
    if (pArea == nullptr) return const_cast<CTable*>(this);
    int nLine = m_nAnchorLine;
    while (nLine > 0 && pArea->GetTableAtLine(nLine - 1) != nullptr) --nLine;
    return pArea->GetTableAtLine(nLine);
  }

  // Cells with the given boundaries and texts (null text: no text area).
  void SetCells(const std::vector<LONG>& bounds, const std::vector<const char*>& texts) {
    m_bounds = bounds;
    m_cells.clear();
    m_cells.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i] == nullptr) continue;
      m_cells[i].area = std::make_unique<CParaPaibanArea>(this);
      m_cells[i].area->m_strText = texts[i];
      m_cells[i].area->m_arrAttr.SetSize(m_cells[i].area->m_strText.GetLength());
    }
  }

  std::vector<LONG> m_bounds;
  std::vector<Cell> m_cells;
};
IMPLEMENT_DYNCREATE(CTable, CDrawObject)

namespace {

class CRowTestEngine : public CParaPaibanArea {
 public:
  CRowTestEngine() {
    m_fonts.emplace_back();
    m_paras.resize(2);
  }
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override { return i == 0 ? &m_fonts[0] : nullptr; }
  int GetParaDescrCount() const override { return (int)m_paras.size(); }
  CParaDescr* GetParaDescr(int i) const override {
    return i >= 0 && i < (int)m_paras.size() ? const_cast<CParaDescr*>(&m_paras[(size_t)i]) : nullptr;
  }
  std::vector<CFontDescr> m_fonts;
  std::vector<CParaDescr> m_paras;
};

// Another inline object, which is no table row.
class CNotARow : public CDrawObject {
 public:
  CNotARow() : CDrawObject(100, 100) {}
  int GetObjectType() const override { return 1; }
  BOOL IsInline() const override { return TRUE; }
};

class TableRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_area = std::make_unique<CParaPaibanArea>(&m_engine);
    m_area->m_nAnchorLine = -1;
    m_area->m_nWidth = 10000;
    m_area->InitAfterInsert(nullptr);
  }
  // Lines of the area: 'T' a table row, 'O' another inline object, anything else text. Each
  // line is one paragraph.
  void Build(const std::string& kinds) {
    std::string text;
    CParaPaibanArea& a = *m_area;
    a.m_arrAttr.RemoveAll();
    a.m_arrLineEnd.RemoveAll();
    a.m_arrLineTop.RemoveAll();
    a.m_arrLineHeight.RemoveAll();
    a.m_arrLineAscent.RemoveAll();
    m_rows.clear();
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == 'T' || kinds[i] == 'O') {
        CDrawObject* p = kinds[i] == 'T' ? static_cast<CDrawObject*>(new CTable) : new CNotARow;
        p->m_pParent = &a;
        p->m_nAnchorLine = (LONG)i;
        a.m_arrAttr.Add((WORD)(ATTR_OBJECT + a.m_arrObjects.Add(p)));
        text += ' ';
        if (kinds[i] == 'T') m_rows.push_back(static_cast<CTable*>(p));
      } else {
        text += 'x';
        a.m_arrAttr.Add(0);
      }
      text += '\r';
      a.m_arrAttr.Add(0);
      a.m_arrLineEnd.Add((LONG)text.size());
      a.m_arrLineTop.Add(150 + 700 * (LONG)i);
      a.m_arrLineHeight.Add(600);
      a.m_arrLineAscent.Add(400);
    }
    a.m_strText = CString(text);
    a.m_arrRunFormat.RemoveAll();
    a.m_arrRunEnd.RemoveAll();
    a.m_arrRunFormat.Add(1);
    a.m_arrRunEnd.Add((LONG)text.size());
    a.m_arrWrapSegment.SetSize((int)kinds.size());
  }
  std::vector<SHORT> Spans(int nColumn) {
    std::vector<SHORT> v;
    for (CTable* r : m_rows) v.push_back(r->GetCellRowSpan(nColumn));
    return v;
  }

  CRowTestEngine m_engine;
  std::unique_ptr<CParaPaibanArea> m_area;
  std::vector<CTable*> m_rows;
};

TEST_F(TableRowsTest, TheTableRowClassResolvesThroughTheTypeTable) {
  CRuntimeClass* pClass = LookupObjectClass(9700);
  ASSERT_NE(nullptr, pClass);
  std::unique_ptr<CObject> p(pClass->CreateObject());
  EXPECT_NE(nullptr, AsTableRow(static_cast<CDrawObject*>(p.get())));
}

TEST_F(TableRowsTest, RowsByLineAndByNumber) {
  Build("xTTOxTx");
  const struct {
    int line;
    int row;  // index into m_rows, -1 none
  } lines[] = {{-1, -1}, {0, -1}, {1, 0}, {2, 1}, {3, -1}, {4, -1}, {5, 2}, {6, -1}, {7, -1}};
  for (const auto& l : lines) {
    CDrawObject* pExpected = l.row >= 0 ? m_rows[(size_t)l.row] : nullptr;
    EXPECT_EQ(pExpected, m_area->GetTableAtLine(l.line)) << l.line;
  }
  // Row 0 is the first line that starts with a row, wherever it stands.
  EXPECT_EQ(m_rows[0], m_area->GetTableRow(0));
  EXPECT_EQ(m_rows[2], m_area->GetTableRow(2));
  EXPECT_EQ(nullptr, m_area->GetTableRow(3));
  EXPECT_EQ(nullptr, m_area->GetTableRow(-1));
}

TEST_F(TableRowsTest, RowLinesHaveNoParagraphFormatOrMark) {
  Build("xT");
  CParaDescr* pPara = &m_engine.m_paras[0];
  tagNumberingRecord record;
  int nRun = -7;
  EXPECT_EQ(-1, m_area->GetParaFormat(1, &pPara, &record, &nRun));
  EXPECT_EQ(nullptr, pPara);
  EXPECT_EQ(-7, nRun) << "nothing else is output";
  EXPECT_EQ(1, m_area->GetParaFormat(0, &pPara, &record, &nRun));
  const BOOL bMarks = g_bShowParagraphMarks;
  g_bShowParagraphMarks = TRUE;
  EXPECT_TRUE(m_area->ShowsParagraphMark(0));
  EXPECT_FALSE(m_area->ShowsParagraphMark(1));
  g_bShowParagraphMarks = bMarks;
}

TEST_F(TableRowsTest, CellValues) {
  Build("xTT");
  m_rows[0]->SetCells({0, 1000, 2000, 3000, 4000, 5000, 6000},
                      {"12.5\r", "12.5 x\r", "\r", "-3e2\r", "1e\r", nullptr});
  m_rows[1]->SetCells({0, 1000, 2000, 3000, 4000}, {"9\r", "9\r", "9\r", "9\r"});
  const double kSentinel = -99.0;
  struct Case {
    int row, column;
    int kind;
    double value;
    const char* text;
  } cases[] = {
      {0, 0, 0, 12.5, nullptr},     {0, 1, 1, 0.0, "12.5 x"}, {0, 2, 0, 0.0, nullptr},
      {0, 3, 0, -300.0, nullptr},   {0, 4, 1, 0.0, "1e"},     {0, 5, 4, 0.0, nullptr},
      {0, 6, 4, 0.0, nullptr},      {0, -1, 4, 0.0, nullptr}, {2, 0, 4, 0.0, nullptr},
  };
  for (const Case& c : cases) {
    double value = kSentinel;
    CString* pText = nullptr;
    EXPECT_EQ(c.kind, m_area->GetTableCellValue(&value, c.row, c.column, &pText)) << c.row << "," << c.column;
    EXPECT_DOUBLE_EQ(c.value, value) << c.row << "," << c.column;
    if (c.text != nullptr) {
      ASSERT_NE(nullptr, pText);
      EXPECT_STREQ(c.text, *pText);
    } else {
      EXPECT_EQ(nullptr, pText);
    }
    delete pText;
  }
  // Formula cells answer by their result state.
  struct Formula {
    int state;
    int kind;
    double value;
  } formulas[] = {{0, 0, 4.5}, {1, 1, 0.0}, {2, 2, 4.5}, {3, 3, 0.0}, {9, 3, 0.0}};
  for (const Formula& f : formulas) {
    CTable::Cell& cell = m_rows[1]->m_cells[0];
    cell.formula = true;
    cell.state = f.state;
    cell.value = 4.5;
    double value = kSentinel;
    CString* pText = nullptr;
    EXPECT_EQ(f.kind, m_area->GetTableCellValue(&value, 1, 0, &pText)) << f.state;
    EXPECT_DOUBLE_EQ(f.value, value) << f.state;
    EXPECT_EQ(f.kind == 1, pText != nullptr) << f.state;
    delete pText;
  }
}

TEST_F(TableRowsTest, MergesShrinkAndEndAtTheTablesEnd) {
  Build("xTTTxT");
  const std::vector<LONG> bounds = {0, 2000, 4000, 6000};
  for (CTable* r : m_rows) r->SetCells(bounds, {"\r", "\r", "\r"});
  // Column 1: a merge of three rows whose last covered row was deleted (stale count).
  m_rows[0]->m_cells[1].span = 3;
  m_rows[1]->m_cells[1].span = -1;
  m_rows[2]->m_cells[1].span = -1;
  // Column 0: a merge head on the last row of the table spans nothing.
  m_rows[2]->m_cells[0].span = 1;
  // Column 2: a covered cell with no cell of its columns above it: it heads nothing.
  m_rows[1]->m_cells[2].span = -2;
  m_rows[0]->m_bounds = {0, 2000, 4000, 5000, 6000};
  m_rows[0]->m_cells.emplace_back();
  // The row of the next table keeps its value.
  m_rows[3]->m_cells[0].span = -1;

  m_area->UpdateTableMerges(2);  // any line of the table
  EXPECT_EQ((std::vector<SHORT>{2, -1, -2, 0}), Spans(1));
  EXPECT_EQ((std::vector<SHORT>{0, 0, 0, -1}), Spans(0));
  EXPECT_EQ((std::vector<SHORT>{0, 0, 0, 0}), Spans(2));

  // A line below the table finds it above.
  m_rows[0]->m_cells[1].span = 5;
  m_area->UpdateTableMerges(4);
  EXPECT_EQ((std::vector<SHORT>{2, -1, -2, 0}), Spans(1));
}

}  // namespace

}  // namespace tablerows_test
