// Tables: recalculating a 60-row table whose formulas sum ranges of formula cells, and the
// height update after typing in a cell merged over ten rows (the cell's relayout and the row
// heights carried down to the last row of the merge), in a small laid-out document.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "objects/table/exprcode.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/transexpr.h"
#include "tests/support/model/layout_testdoc.h"

namespace {

// nRows rows of nColumns cells after the first paragraph, set up and laid out.
std::vector<CTable*> MakeTable(layout_testing::CTestDoc& doc, int nColumns, int nRows) {
  std::vector<CTable*> rows;
  for (int i = 0; i < nRows; ++i) {
    CTable* pRow = new CTable;
    pRow->m_nCellCount = (WORD)nColumns;
    doc.InsertTableRowAt(2 + 2 * i, pRow);
    rows.push_back(pRow);
  }
  doc.LayoutLines(-1000000, -1);
  for (CTable* pRow : rows) pRow->InitAfterInsert(nullptr);
  doc.LayoutLines(-1000000, -1);
  return rows;
}

void GiveFormula(CTablePaibanArea* pCell, const char* pszFormula) {
  BYTE code[EXPR_CODE_BUFFER];
  CTransExpr trans(pszFormula, code);
  trans.m_nRow = (WORD)pCell->GetRowNumber();
  trans.m_nColumn = (WORD)pCell->GetColumnIndex();
  const WORD n = trans.Translate();
  if (n == 0) abort();
  pCell->SetFormula(pszFormula, code, n);
  EvaluateCellFormula(pCell);
}

// 60 rows: A holds numbers, B1 = A1 and every further B the row's A plus the sum of the B
// cells above it, so that each formula's range covers formula cells. A1 changes and every
// formula of the table follows, wave by wave.
void BM_RecalcRangeSumsOverFormulaCells(benchmark::State& state) {
  layout_testing::CTestDoc doc;
  doc.SetText("a\rb\r");
  const int nRows = 60;
  std::vector<CTable*> rows = MakeTable(doc, 2, nRows);
  for (int r = 0; r < nRows; ++r) rows[(size_t)r]->GetCell(0)->SetCellText(std::to_string(r % 7).c_str());
  GiveFormula(rows[0]->GetCell(1), "A1");
  for (int r = 1; r < nRows; ++r) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "A%d+sum(B1:B%d)", r + 1, r);
    GiveFormula(rows[(size_t)r]->GetCell(1), sz);
  }
  CTablePaibanArea* pA1 = rows[0]->GetCell(0);
  int n = 0;
  for (auto _ : state) {
    pA1->SetCellText((++n & 1) != 0 ? "1" : "2");
    if (!RecalcDependentFormulas(pA1)) abort();
  }
}
BENCHMARK(BM_RecalcRangeSumsOverFormulaCells)->Unit(benchmark::kMicrosecond);

// Eleven rows whose first cell is one cell merged over them; each keystroke adds a character
// (and every fifth a line) to the merged cell, or takes the text back, and the cell is laid
// out again with the heights of the rows it covers.
void BM_TypeInACellMergedOverTenRows(benchmark::State& state) {
  layout_testing::CTestDoc doc;
  doc.SetText("a\rb\r");
  const int nRows = 11;
  std::vector<CTable*> rows = MakeTable(doc, 3, nRows);
  rows[0]->SetCellRowSpan(0, (SHORT)(nRows - 1));
  for (int r = 1; r < nRows; ++r)
    rows[(size_t)r]->SetCellRowSpan(0, r == nRows - 1 ? CELL_SPAN_COVERED_LAST : CELL_SPAN_COVERED);
  CTablePaibanArea* pCell = rows[0]->GetCell(0);
  std::string base;
  for (int i = 0; i < 30; ++i) base += "line " + std::to_string(i) + "\r";
  base.pop_back();
  pCell->SetCellText(base.c_str());
  rows[0]->RelayoutCell(0);
  std::string typed = base;
  for (auto _ : state) {
    typed += (typed.size() % 5 == 0) ? '\r' : 'x';
    if (typed.size() > base.size() + 40) typed = base;
    pCell->SetCellText(typed.c_str());
    rows[0]->RelayoutCell(0);
  }
  benchmark::DoNotOptimize(rows[(size_t)nRows - 1]->m_nHeight);
}
BENCHMARK(BM_TypeInACellMergedOverTenRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
