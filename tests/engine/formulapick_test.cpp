// A table cell's formula dialog as the engine runs it through the dialog hooks: without the
// editor's hooks it answers Cancel and the cell stays as it was; a dialog kept for a pick
// belongs to the engine until it is handed back to the hooks with the picked cell, and it is
// deleted when the pick ends or the engine goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialoghooks.h"
#include "engine/pelmoratables.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/tableformulahost.h"
#include "platform/app/wnd.h"
#include "tests/support/engine/mouse_testengine.h"

namespace formulapick_test {
namespace {

int g_nKeptAlive = 0;

// Stands for the hidden formula dialog.
class CKeptDialog : public CWnd {
 public:
  CKeptDialog() { ++g_nKeptAlive; }
  ~CKeptDialog() override { --g_nKeptAlive; }
};

// Answers the formula dialog in turn from a script and records what each run was given.
class CScriptedFormulaDialogs : public CEngineDialogs {
 public:
  struct Run {
    CWnd* pKept;
    std::string text, pick;
    WORD nRow, nColumn;
  };
  std::vector<int> answers;
  std::vector<Run> runs;
  CWnd* pMade = nullptr;

  int RunTableFormulaDialog(CWnd*, CWnd* pKept, CWnd** ppDialog, tagTableFormulaValues& values) override {
    runs.push_back({pKept, values.strText.GetString(), values.strPick.GetString(), values.nRow, values.nColumn});
    if (pKept == nullptr) pMade = new CKeptDialog;
    *ppDialog = pKept != nullptr ? pKept : pMade;
    const int nAnswer = answers.at(runs.size() - 1);
    if (nAnswer == IDOK) {
      values.bAsFormula = FALSE;
      values.strText = "9";
    }
    return nAnswer;
  }
};

class FormulaPickTest : public mousetest::MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    g_nKeptAlive = 0;
    SetText("a\rb\r");
    // Two rows of two cells; B1 holds "7".
    ASSERT_NE(nullptr, E().InsertTableRows(2, 2, 2, TRUE));
    E().LayoutLines(-1000000, 0);
    Cell(0, 1)->SetCellText("7");
    Row(0)->RelayoutCell(1);
    E().LayoutLines(-1000000, 0);
  }

  CTable* Row(int r) { return AsTable(E().GetTableRow(r)); }
  CTablePaibanArea* Cell(int r, int c) { return Row(r)->GetCell(c); }
  std::string Text(int r, int c) { return std::string(Cell(r, c)->m_strText.str()); }
};

TEST_F(FormulaPickTest, WithoutTheEditorsHooksTheDialogAnswersCancelAndTheCellStays) {
  Cell(0, 1)->EditFormula();
  EXPECT_EQ("7\r", Text(0, 1));
  EXPECT_EQ(nullptr, E().GetTables().GetPickCell());
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
}

TEST_F(FormulaPickTest, AKeptDialogComesBackWithThePickedCellAndGoesWhenThePickEnds) {
  struct Case {
    int nAnswer;       // the answer when the dialog comes back
    const char* text;  // B1 afterwards
  } cases[] = {{IDOK, "9\r"}, {IDCANCEL, "7\r"}};
  for (const Case& c : cases) {
    Cell(0, 1)->SetCellText("7");
    Row(0)->RelayoutCell(1);
    CScriptedFormulaDialogs dialogs;
    dialogs.answers = {FORMULA_DIALOG_PICK, c.nAnswer};
    SetEngineDialogs(&dialogs);
    Cell(0, 1)->EditFormula();
    ASSERT_EQ(1u, dialogs.runs.size());
    EXPECT_EQ(nullptr, dialogs.runs[0].pKept);
    EXPECT_EQ(0, dialogs.runs[0].nRow);
    EXPECT_EQ(1, dialogs.runs[0].nColumn);
    // The dialog waits hidden, the engine's.
    EXPECT_EQ(dialogs.pMade, E().GetTables().GetPickDialog());
    EXPECT_EQ(Cell(0, 1), E().GetTables().GetPickCell());
    EXPECT_EQ(1, g_nKeptAlive);
    // The pick ends with the caret in A2: the same dialog comes back with its name.
    E().SetCurrentArea(Cell(1, 0));
    E().ResumePickDialog();
    ASSERT_EQ(2u, dialogs.runs.size());
    EXPECT_EQ(dialogs.pMade, dialogs.runs[1].pKept);
    EXPECT_EQ("A2", dialogs.runs[1].pick);
    EXPECT_EQ(c.text, Text(0, 1));
    EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
    EXPECT_EQ(nullptr, E().GetTables().GetPickCell());
    EXPECT_EQ(0, g_nKeptAlive) << c.nAnswer;
    SetEngineDialogs(nullptr);
  }
}

TEST_F(FormulaPickTest, ADialogStillWaitingGoesWithTheEngine) {
  CScriptedFormulaDialogs dialogs;
  dialogs.answers = {FORMULA_DIALOG_PICK};
  SetEngineDialogs(&dialogs);
  Cell(0, 1)->EditFormula();
  ASSERT_EQ(1, g_nKeptAlive);
  m_engine.reset();
  EXPECT_EQ(0, g_nKeptAlive);
}

}  // namespace
}  // namespace formulapick_test
