// The formula editor of table cells through the engine's message entry points, with the
// formula dialog scripted: a double click in a formula cell opens it, a pick hides it and the
// button-up brings it back with the cell name or range (the cell names drawn meanwhile), OK
// stores and evaluates the formula as one undoable change, and the caret leaving an edited
// cell recomputes the formulas that name it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>

#include "editor/dialogs/tabledialogs.h"
#include "editor/editordialogs.h"
#include "engine/docfile.h"
#include "engine/pelmoratables.h"
#include "engine/tolvex.h"
#include "engine/uihooks.h"
#include "objects/table/exprcode.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/transexpr.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/model/area_body_util.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/controls/dialog_script_util.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace tableformula_test {
namespace {

using dlgtest::Script;

std::string Text(const CTablePaibanArea* pCell) { return std::string(pCell->m_strText.str()); }

class TableFormulaTest : public mousetest::MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    // The formula dialog comes through the editor's dialog hooks (the state guard puts the
    // hooks back after the test).
    CEditorDialogs::Install();
    SetText("a\rb\r");
    // Three rows of two cells after the first paragraph: A1 1, A2 2, A3 4.
    ASSERT_NE(nullptr, E().InsertTableRows(2, 2, 3, TRUE));
    E().LayoutLines(-1000000, 0);
    const char* values[3] = {"1", "2", "4"};
    for (int r = 0; r < 3; ++r) {
      Cell(r, 0)->SetCellText(values[r]);
      Row(r)->RelayoutCell(0);
    }
    E().LayoutLines(-1000000, 0);
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    if (m_engine) ExpectRoundTrip();
    MouseTest::TearDown();
  }

  // The table rows of the body in order (they are new objects after an undo).
  CTable* Row(int r) { return AsTable(E().GetTableRow(r)); }
  CTablePaibanArea* Cell(int r, int c) { return Row(r)->GetCell(c); }

  void GiveFormula(CTablePaibanArea* pCell, const char* pszFormula) {
    BYTE code[EXPR_CODE_BUFFER];
    CTransExpr trans(pszFormula, code);
    trans.m_nRow = (WORD)pCell->GetRowNumber();
    trans.m_nColumn = (WORD)pCell->GetColumnIndex();
    const WORD n = trans.Translate();
    ASSERT_GT(n, 0) << pszFormula;
    pCell->SetFormula(pszFormula, code, n);
    EvaluateCellFormula(pCell);
  }

  // The client point in the middle of a cell.
  CPoint CellPoint(int r, int c) {
    CRect rc;
    Row(r)->GetCellRect(rc, c);
    return ClientOf(rc.CenterPoint());
  }
  // A click that puts the caret into the cell (checked before a dialog is scripted: a script
  // left waiting for a dialog that never opens would wait for ever).
  bool ClickInto(int r, int c) {
    Click(CellPoint(r, c));
    return E().GetCaret().GetCurArea() == Cell(r, c);
  }
  // The second press of a double click and its release.
  void DoubleClickAgain(int r, int c) {
    const CPoint pt = CellPoint(r, c);
    E().OnLButtonDblClk(MK_LBUTTON, pt);
    E().OnLButtonUp(0, pt);
  }

  // The body saved, loaded into a new engine and saved again gives the same bytes.
  void ExpectRoundTrip() {
    const std::vector<BYTE> saved = areatest::SaveBody(E());
    enginetest::CCountingEngine other(nullptr, kWidth, kHeight);
    auto* pFont = new CFontDescr;
    pFont->m_lf.lfCharSet = 134;
    pFont->m_nSize = 210;
    other.GetStyles().Fonts().Add(pFont);
    other.GetStyles().Paras().Add(new CParaDescr);
    other.InitAfterInsert(nullptr);
    CMemFile f;
    f.Write(saved.data(), (UINT)saved.size());
    f.SeekToBegin();
    other.Load(&f);
    // The text and every table row store what they stored.
    EXPECT_EQ(std::string(E().m_strText.str()), std::string(other.m_strText.str()));
    for (int r = 0; E().GetTableRow(r) != nullptr; ++r) {
      ASSERT_NE(nullptr, other.GetTableRow(r));
      EXPECT_EQ(areatest::SaveBody(*E().GetTableRow(r)), areatest::SaveBody(*other.GetTableRow(r))) << r;
    }
  }
};

TEST_F(TableFormulaTest, ADoubleClickInAFormulaCellEditsItsFormulaAndUndoBringsTheOldTextBack) {
  GiveFormula(Cell(0, 1), "A1*2");
  ASSERT_EQ("2\r", Text(Cell(0, 1)));
  GiveFormula(Cell(1, 1), "B1+1");
  ASSERT_EQ("3\r", Text(Cell(1, 1)));
  ASSERT_TRUE(ClickInto(0, 1));
  std::string shown;
  Script({[&](HWND d) {
    char sz[256] = "";
    GetDlgItemTextA(d, IDC_FORMULA_TEXT, sz, sizeof sz);
    shown = sz;
    SetDlgItemTextA(d, IDC_FORMULA_TEXT, "=sum(A1:A3)");
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  DoubleClickAgain(0, 1);
  EXPECT_EQ("A1*2", shown) << "the dialog starts with the cell's formula";
  EXPECT_EQ("7\r", Text(Cell(0, 1)));
  EXPECT_STREQ("sum(A1:A3)", Cell(0, 1)->m_pszFormula);
  EXPECT_EQ("8\r", Text(Cell(1, 1))) << "the formula naming the cell follows it";
  EXPECT_EQ(nullptr, E().GetTables().GetPickCell());
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
  EXPECT_LE(1, E().nModified);
  // One undo brings back the old formula and text of both cells.
  E().UndoLastGroup();
  EXPECT_EQ("2\r", Text(Cell(0, 1)));
  EXPECT_STREQ("A1*2", Cell(0, 1)->m_pszFormula);
  EXPECT_EQ("3\r", Text(Cell(1, 1)));
  // The document with its table and formulas saved, opened and saved again gives the same
  // file; it seeds the document harness.
  const std::string first = testing::TempDir() + "tableformula-1.svf";
  const std::string second = testing::TempDir() + "tableformula-2.svf";
  ASSERT_TRUE(SaveDocumentFile(E(), first.c_str()));
  {
    CTolvex reread;
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(reread, first.c_str(), strError)) << strError.GetString();
    ASSERT_TRUE(SaveDocumentFile(reread, second.c_str()));
    ASSERT_NE(nullptr, AsTable(reread.GetTableRow(2)));
    EXPECT_STREQ("A1*2", AsTable(reread.GetTableRow(0))->GetCell(1)->m_pszFormula);
  }
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(first), read(second));
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "table-formulas.svf", read(first));
  // A double click in a cell without a formula opens nothing (a dialog would wait here for
  // ever) and leaves the caret in the cell.
  ASSERT_TRUE(ClickInto(2, 1));
  DoubleClickAgain(2, 1);
  EXPECT_EQ(Cell(2, 1), E().GetCaret().GetCurArea());
  EXPECT_EQ(nullptr, E().GetTables().GetPickCell());
}

TEST_F(TableFormulaTest, APickHidesTheDialogAndTheButtonUpBringsItBackWithTheCellName) {
  GiveFormula(Cell(0, 1), "A1");
  ASSERT_TRUE(ClickInto(0, 1));
  // The pick starts with the edit's caret at the end of "=A1+".
  Script({[&](HWND d) {
    SetDlgItemTextA(d, IDC_FORMULA_TEXT, "=A1+");
    SendDlgItemMessageA(d, IDC_FORMULA_TEXT, EM_SETSEL, 4, 4);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FORMULA_PICK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_FORMULA_PICK));
  }});
  DoubleClickAgain(0, 1);
  ASSERT_EQ(Cell(0, 1), E().GetTables().GetPickCell());
  ASSERT_NE(nullptr, E().GetTables().GetPickDialog());
  // While the dialog waits the table shows its cell names in red.
  {
    uitest::KitCanvas canvas(kWidth, kHeight, RGB(255, 255, 255));
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    E().DrawFormulaPick(&g);
    CRect rc;
    Row(2)->GetCellRect(rc, 0);
    const CPoint at = E().DocToCanvas(rc.TopLeft());
    int nRed = 0;
    for (int y = at.y; y < at.y + 20; ++y)
      for (int x = at.x; x < at.x + 30; ++x) {
        const COLORREF c = canvas.At(x, y);
        if (GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100) ++nRed;
      }
    EXPECT_GT(nRed, 0) << "the name A3 in red at the cell's top left";
  }
  // A click in A3: the button-up brings the dialog back with "A3" in place of the selection.
  std::string shown;
  Script({[&](HWND d) {
    char sz[256] = "";
    GetDlgItemTextA(d, IDC_FORMULA_TEXT, sz, sizeof sz);
    shown = sz;
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Click(CellPoint(2, 0));
  ASSERT_EQ("=A1+A3", shown);
  EXPECT_EQ("5\r", Text(Cell(0, 1)));
  EXPECT_EQ(nullptr, E().GetTables().GetPickCell());
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
}

TEST_F(TableFormulaTest, APickWhoseCellWasDeletedMeanwhileEndsWithoutTheDialog) {
  GiveFormula(Cell(0, 1), "A1");
  ASSERT_TRUE(ClickInto(0, 1));
  Script({[&](HWND d) {
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FORMULA_PICK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_FORMULA_PICK));
  }});
  DoubleClickAgain(0, 1);
  ASSERT_EQ(Cell(0, 1), E().GetTables().GetPickCell());
  ASSERT_NE(nullptr, E().GetTables().GetPickDialog());
  EXPECT_EQ(Cell(0, 1), E().GetTables().GetFormulaCell());
  // The row with the waiting cell is deleted while the dialog waits.
  E().SetCurrentArea(Cell(0, 1));
  E().DeleteTableRows();
  ASSERT_NE(nullptr, Row(0));
  EXPECT_EQ(nullptr, E().GetTables().GetFormulaCell()) << "the cell is no longer the document's";
  {
    // No cell names are drawn for a table that lost the cell.
    uitest::KitCanvas canvas(kWidth, kHeight, RGB(255, 255, 255));
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    E().DrawFormulaPick(&g);
    int nRed = 0;
    for (int y = 0; y < kHeight; y += 2)
      for (int x = 0; x < kWidth; x += 2) {
        const COLORREF c = canvas.At(x, y);
        if (GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100) ++nRed;
      }
    EXPECT_EQ(0, nRed);
  }
  // The button-up that would bring the dialog back ends the pick instead.
  E().ResumePickDialog();
  EXPECT_EQ(nullptr, E().GetTables().GetPickCell());
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
  EXPECT_EQ(nullptr, Row(2)) << "two rows are left";
}

TEST_F(TableFormulaTest, APickOverABlockOfCellsWritesTheCornerToCornerRange) {
  // A4 below the table holds the formula; the block is the three rows' two columns.
  GiveFormula(Cell(2, 1), "0");
  ASSERT_TRUE(ClickInto(2, 1));
  Script({[&](HWND d) {
    SetDlgItemTextA(d, IDC_FORMULA_TEXT, "=sum()");
    SendDlgItemMessageA(d, IDC_FORMULA_TEXT, EM_SETSEL, 5, 5);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FORMULA_PICK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_FORMULA_PICK));
  }});
  DoubleClickAgain(2, 1);
  ASSERT_NE(nullptr, E().GetTables().GetPickDialog());
  struct Case {
    int first, count;  // rows 0-2 select columns first .. first + count - 1
    int lastRow;
    const char* pick;
  } cases[] = {{0, 2, 2, "A1:B3"}, {1, 1, 0, "B1"}, {0, 1, 1, "A1:A2"}};
  for (const Case& c : cases) {
    for (int r = 0; r < 3; ++r) {
      Row(r)->m_nSelFirst = (BYTE)c.first;
      Row(r)->m_nSelCount = (BYTE)(r <= c.lastRow ? c.count : 0);
    }
    E().GetTables().SetSelectedTableRow(Row(0));
    std::string shown;
    Script({[&](HWND d) {
      char sz[256] = "";
      GetDlgItemTextA(d, IDC_FORMULA_TEXT, sz, sizeof sz);
      shown = sz;
      SendDlgItemMessageA(d, IDC_FORMULA_TEXT, EM_SETSEL, 5, (LPARAM)(5 + std::strlen(c.pick)));
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FORMULA_PICK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_FORMULA_PICK));
    }});
    E().ResumePickDialog();  // what the button-up that ends the pick does
    EXPECT_EQ(std::string("=sum(") + c.pick + ")", shown) << c.pick;
  }
  for (int r = 0; r < 3; ++r) Row(r)->m_nSelCount = 0;
  E().GetTables().SetSelectedTableRow(nullptr);
  // Cancel leaves formula mode and the cell as it was.
  Script({[&](HWND d) { SendMessageA(d, WM_COMMAND, IDCANCEL, 0); }});
  E().ResumePickDialog();
  EXPECT_EQ(nullptr, E().GetTables().GetPickCell());
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
  EXPECT_EQ("0\r", Text(Cell(2, 1)));
}

TEST_F(TableFormulaTest, ConfirmedTextReplacesAFormulaAndANewFormulaAlwaysShowsItsResult) {
  // A plain cell whose text is a number other than its new formula's result of 0.
  Cell(1, 1)->SetCellText("5");
  Script({[&](HWND d) {
    SetDlgItemTextA(d, IDC_FORMULA_TEXT, "=A1-1");
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Cell(1, 1)->EditFormula();
  EXPECT_EQ("0\r", Text(Cell(1, 1)));
  EXPECT_EQ(CELL_RESULT_NUMBER, Cell(1, 1)->m_nResultState);
  // Confirmed as plain text: the text stays as written and the formula goes.
  Script({[&](HWND d) {
    SetDlgItemTextA(d, IDC_FORMULA_TEXT, "=A1 abc");
    CheckDlgButton(d, IDC_FORMULA_AS_FORMULA, BST_UNCHECKED);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Cell(1, 1)->EditFormula();
  EXPECT_EQ("=A1 abc\r", Text(Cell(1, 1)));
  EXPECT_FALSE(Cell(1, 1)->HasFormula());
  EXPECT_EQ(nullptr, Cell(1, 1)->m_pszFormula);
}

TEST_F(TableFormulaTest, LeavingAnEditedCellThatAFormulaNamesRecomputesTheFormula) {
  GiveFormula(Cell(1, 1), "A1*10");
  ASSERT_EQ("10\r", Text(Cell(1, 1)));
  // No hooks installed: the engine asks the table formulas itself.
  CEngineUiHooks* pOld = SetEngineUiHooks(nullptr);
  E().SetCurrentArea(Cell(0, 0));
  E().UpdateCaret();
  Cell(0, 0)->SetCellText("3");
  Row(0)->RelayoutCell(0);
  E().SetCurrentArea(&E());
  E().UpdateCaret();
  EXPECT_EQ("30\r", Text(Cell(1, 1)));
  SetEngineUiHooks(pOld);
}

// Undoing and redoing a number typed into a cell recompute the formulas that name the cell,
// with the caret left in the cell and with it elsewhere, whether or not hooks are installed.
TEST_F(TableFormulaTest, UndoAndRedoOfACellsNumberRecomputeTheFormulasThatNameIt) {
  GiveFormula(Cell(1, 1), "A1*10");
  GiveFormula(Cell(2, 1), "B2+A3");
  ASSERT_EQ("14\r", Text(Cell(2, 1)));
  for (bool bHooks : {true, false}) {
    CEngineUiHooks* pOld = bHooks ? GetEngineUiHooks() : SetEngineUiHooks(nullptr);
    E().SetCurrentArea(Cell(0, 0));
    E().UpdateCaret();
    Cell(0, 0)->m_nCaret = 1;
    Cell(0, 0)->OnChar('5');
    ASSERT_EQ("15\r", Text(Cell(0, 0)));
    E().SetCurrentArea(&E());
    E().UpdateCaret();
    ASSERT_EQ("150\r", Text(Cell(1, 1)));
    ASSERT_EQ("154\r", Text(Cell(2, 1)));
    E().UndoLastGroup();
    ASSERT_EQ("1\r", Text(Cell(0, 0)));
    EXPECT_EQ("10\r", Text(Cell(1, 1))) << "hooks " << bHooks;
    EXPECT_EQ("14\r", Text(Cell(2, 1))) << "hooks " << bHooks;
    E().RedoNextGroup();
    EXPECT_EQ("150\r", Text(Cell(1, 1))) << "hooks " << bHooks;
    EXPECT_EQ("154\r", Text(Cell(2, 1))) << "hooks " << bHooks;
    // Undone again and the caret taken out of the cell: the sums stay those of its text.
    E().UndoLastGroup();
    E().SetCurrentArea(&E());
    E().UpdateCaret();
    EXPECT_EQ("10\r", Text(Cell(1, 1))) << "hooks " << bHooks;
    EXPECT_MODEL_VALID(E());
    if (!bHooks) SetEngineUiHooks(pOld);
  }
}

}  // namespace
}  // namespace tableformula_test
