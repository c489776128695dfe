// CPelmoraTableHost: the document engine as the host of its tables. The tables' formula
// editing, drags and cell selection ask it for the engine's formula mode, cell selection,
// caret, view and undo record; it answers with the engine's own operations.
#include "engine/pelmora.h"
#include "objects/table/tablehost.h"

class CPelmoraTableHost : public CTableHost {
 public:
  explicit CPelmoraTableHost(CPelmora& engine) : m_engine(engine) {}

  CTablePaibanArea* GetFormulaCell() const override { return m_engine.GetFormulaCell(); }
  void SetFormulaCell(CTablePaibanArea* pCell) override { m_engine.SetFormulaCell(pCell); }
  BOOL IsFormulaDialogPending() const override { return m_engine.IsFormulaDialogPending(); }
  int RunFormulaDialog(tagTableFormulaValues& values) override { return m_engine.RunFormulaDialog(values); }
  CTable* GetSelectedRows(int* pLastLine) const override { return m_engine.GetSelectedRows(pLastLine); }
  CPaibanArea* GetCaretArea() const override { return m_engine.GetCaretArea(); }
  void ClearTextSelection() override { m_engine.ClearTextSelection(); }
  void RemoveCaret() override { m_engine.RemoveCaret(); }
  void RedrawView(BOOL bErase) override { m_engine.RedrawView(bErase); }
  void UpdateView() override { m_engine.UpdateView(); }
  CWnd* GetDialogParent() const override { return m_engine.GetDialogParent(); }
  void SetDocumentModified() override { m_engine.SetDocumentModified(); }
  void BeginTableRowsChange(CParaPaibanArea* pArea, int nFirstLine, int nLastLine) override {
    m_engine.BeginTableRowsChange(pArea, nFirstLine, nLastLine);
  }
  void EndTableRowsChange() override { m_engine.EndTableRowsChange(); }

  CTable* GetDragRow() const override { return m_engine.GetDragRow(); }
  void SetDragRow(CTable* pRow) override { m_engine.SetDragRow(pRow); }
  CTable* GetSelectedTableRow() const override { return m_engine.GetSelectedTableRow(); }
  void SetSelectedTableRow(CTable* pRow) override { m_engine.SetSelectedTableRow(pRow); }
  int GetCaretCanvasX() const override { return m_engine.GetCaretCanvasX(); }
  void SetCaretCanvasX(int x) override { m_engine.SetCaretCanvasX(x); }
  CPoint CanvasToDocument(CPoint pt) const override { return m_engine.CanvasToDocument(pt); }
  CRect GetVisibleCanvasRect() const override { return m_engine.GetVisibleCanvasRect(); }

 private:
  CPelmora& m_engine;
};

namespace {

CTableHost* FindPelmoraTableHost(CDrawObject* pEngine) {
  CPelmora* pPelmora = dynamic_cast<CPelmora*>(pEngine);
  if (pPelmora == nullptr) return nullptr;
  if (pPelmora->m_pTableHost == nullptr) pPelmora->m_pTableHost = std::make_shared<CPelmoraTableHost>(*pPelmora);
  return pPelmora->m_pTableHost.get();
}

// The tables find their engine's host through this from the program's start.
const bool g_bTableHostFinderInstalled = (SetTableHostFinder(&FindPelmoraTableHost), true);

}  // namespace
