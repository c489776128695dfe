// Table rows in areas: finding rows by line and by number, paragraph queries on row lines,
// vertical merges kept consistent, and cell values for table formulas, on real table rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/descriptors.h"
#include "model/paraarea.h"
#include "model/typetable.h"
#include "objects/table/exprcode.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/core/exceptions.h"

namespace tablerows_test {

// Gives a row cells with the given boundaries and texts.
void SetCells(CTable* pRow, const std::vector<LONG>& bounds, const std::vector<const char*>& texts) {
  for (int i = 0; i < pRow->m_nCellCount && pRow->m_ppCells != nullptr; ++i) delete pRow->m_ppCells[i];
  delete[] pRow->m_ppCells;
  delete[] pRow->m_pBoundaries;
  pRow->m_nCellCount = (WORD)texts.size();
  pRow->m_pBoundaries = new LONG[bounds.size()];
  for (size_t i = 0; i < bounds.size(); ++i) pRow->m_pBoundaries[i] = bounds[i];
  pRow->m_ppCells = new CTablePaibanArea*[texts.size()];
  for (size_t i = 0; i < texts.size(); ++i) {
    CTablePaibanArea* pCell = new CTablePaibanArea(pRow);
    pCell->m_strText = texts[i];
    pCell->m_arrAttr.SetSize(pCell->m_strText.GetLength());
    pRow->m_ppCells[i] = pCell;
  }
}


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
  SetCells(m_rows[0], {0, 1000, 2000, 3000, 4000, 5000}, {"12.5\r", "12.5 x\r", "\r", "-3e2\r", "1e\r"});
  SetCells(m_rows[1], {0, 1000, 2000, 3000, 4000}, {"9\r", "9\r", "9\r", "9\r"});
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
    CTablePaibanArea& cell = *m_rows[1]->GetCell(0);
    const BYTE code[1] = {EXPR_OP_END};
    cell.SetFormula("x", code, 1);
    cell.m_nResultState = (BYTE)f.state;
    cell.m_dValue = 4.5;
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
  for (CTable* r : m_rows) SetCells(r, bounds, {"\r", "\r", "\r"});
  // The first row's last column is cut in two, so that nothing stands above column 2 below.
  SetCells(m_rows[0], {0, 2000, 4000, 5000, 6000}, {"\r", "\r", "\r", "\r"});
  // Column 1: a merge of three rows whose last covered row was deleted (stale count).
  m_rows[0]->SetCellRowSpan(1, 3);
  m_rows[1]->SetCellRowSpan(1, -1);
  m_rows[2]->SetCellRowSpan(1, -1);
  // Column 0: a merge head on the last row of the table spans nothing.
  m_rows[2]->SetCellRowSpan(0, 1);
  // Column 2: a covered cell with no cell of its columns above it: it heads nothing.
  m_rows[1]->SetCellRowSpan(2, -2);
  // The row of the next table keeps its value.
  m_rows[3]->SetCellRowSpan(0, -1);

  m_area->UpdateTableMerges(2);  // any line of the table
  EXPECT_EQ((std::vector<SHORT>{2, -1, -2, 0}), Spans(1));
  EXPECT_EQ((std::vector<SHORT>{0, 0, 0, -1}), Spans(0));
  EXPECT_EQ((std::vector<SHORT>{0, 0, 0, 0}), Spans(2));

  // A line below the table finds it above.
  m_rows[0]->SetCellRowSpan(1, 5);
  m_area->UpdateTableMerges(4);
  EXPECT_EQ((std::vector<SHORT>{2, -1, -2, 0}), Spans(1));
}

}  // namespace
}  // namespace tablerows_test
