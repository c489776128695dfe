// Feeds arbitrary bytes to the table row loader: the row chunk with its column boundaries and
// cells, and each cell's paragraph body with its formula (code and text), borders, bias head
// and fill chunks. Damage must surface as the damaged-file error, never as a crash, a hang or
// a read outside the data. A row that loads is saved, loaded again and saved again to the
// same bytes; then it joins a document's area, its formulas are evaluated there (stored code
// runs only after the language's check) and the area's merges are checked as after loading.
//
// Seeds: the table tests write saved rows to <build>/test-output/fuzz_table_seeds/; copy
// them into the corpus folder (build/fuzz/corpus/fuzz_table/) before a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/chunk.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/model/layout_testdoc.h"
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;

// A row loaded from the bytes under the document; null when the reader raised the file error.
CTable* LoadRow(CDrawObject* pParent, const BYTE* data, size_t size) {
  CMemFile f(const_cast<BYTE*>(data), (UINT)size);
  CTable* pRow = new CTable;
  pRow->m_pParent = pParent;
  try {
    pRow->Load(&f);
  } catch (CFileException* e) {
    Check(e->m_cause == FILE_ERROR_DAMAGED || e->m_cause == FILE_ERROR_NEWER_VERSION);
    e->Delete();
    delete pRow;
    return nullptr;
  }
  return pRow;
}

// What every loaded row holds: at least one cell, strictly increasing boundaries, a cell
// for each column whose parent is the row.
void CheckRow(const CTable& row) {
  Check(row.GetCellCount() >= 1);
  for (int i = 0; i < row.GetCellCount(); ++i) {
    Check(row.GetColumnX(i) < row.GetColumnX(i + 1));
    const CTablePaibanArea* pCell = row.GetCell(i);
    Check(pCell != nullptr && pCell->m_pParent == &row);
    const int n = pCell->GetTextLength();
    Check(n >= 1 && pCell->m_arrAttr.GetSize() == n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  layout_testing::CTestDoc doc;
  doc.SetText("a\rb\r");
  std::vector<BYTE> input(data, data + size);
  CTable* pRow = LoadRow(&doc, input.data(), input.size());
  if (pRow == nullptr) return 0;
  CheckRow(*pRow);
  const std::vector<BYTE> first = SaveBytes(*pRow);
  CTable* pAgain = LoadRow(&doc, first.data(), first.size());
  Check(pAgain != nullptr);
  Check(SaveBytes(*pAgain) == first);
  // A copy stores what its source stores.
  CTable copy;
  copy.CopyFrom(pAgain);
  const std::vector<BYTE> copied = SaveBytes(copy);
  if (copied != first) {
    size_t i = 0;
    while (i < copied.size() && i < first.size() && copied[i] == first[i]) ++i;
    std::fprintf(stderr, "copy: %zu bytes, source %zu, first difference at %zu\n", copied.size(), first.size(), i);
    for (size_t k = i > 16 ? i - 16 : 0; k < i + 16 && k < first.size(); ++k) std::fprintf(stderr, "%02x ", first[k]);
    std::fprintf(stderr, "\n");
    for (size_t k = i > 16 ? i - 16 : 0; k < i + 16 && k < copied.size(); ++k) std::fprintf(stderr, "%02x ", copied[k]);
    std::fprintf(stderr, "\n");
    for (int c = 0; c < copy.GetCellCount(); ++c) {
      const CTablePaibanArea* a = pAgain->GetCell(c);
      const CTablePaibanArea* b = copy.GetCell(c);
      if (SaveBytes(*a) == SaveBytes(*b)) continue;
      std::fprintf(stderr, "cell %d: anchor %d/%d x %d/%d y %d/%d w %d/%d h %d/%d text %d/%d\n", c, (int)a->m_nAnchorLine,
                   (int)b->m_nAnchorLine, (int)a->m_x, (int)b->m_x, (int)a->m_y, (int)b->m_y, (int)a->m_nWidth,
                   (int)b->m_nWidth, (int)a->m_nHeight, (int)b->m_nHeight, a->GetTextLength(), b->GetTextLength());
    }
  }
  Check(copied == first);
  delete pAgain;

  // The row in a document, twice in one table: its formulas run against real rows.
  CTable* pSecond = new CTable;
  pSecond->CopyFrom(pRow);
  doc.InsertTableRowAt(2, pRow);
  doc.InsertTableRowAt(4, pSecond);
  doc.LayoutLines(-1000000, -1);
  doc.UpdateTableMerges(pRow->m_nAnchorLine);
  RecalcAllFormulas(&doc);
  for (int i = 0; i < pRow->GetCellCount(); ++i) RecalcDependentFormulas(pRow->GetCell(i));
  doc.LayoutLines(-1000000, -1);
  return 0;
}
