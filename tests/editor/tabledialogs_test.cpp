// The table commands' dialogs run headless with scripted input: "插入表格" and "拆分单元格"
// accept and refuse at every boundary with their messages and focus, and "公式" translates what
// it is given, refuses what does not translate and ends with the pick answer on its button.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "editor/dialogs/tabledialogs.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace tabledialogs_test {
namespace {

using dlgtest::Script;

class TableDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HeadlessInit();
    InitCommonControls();
  }
  void SetUp() override {
    m_previous = AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR caption, UINT) {
      boxes.push_back(text);
      captions.push_back(caption != nullptr ? caption : "");
      return IDOK;
    });
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    AfxSetMessageBoxHook(m_previous);
  }

  // What happened when OK was pressed with the two edits holding the texts: whether the
  // dialog ended, the message shown (empty for none) and the control with the focus after it.
  struct Outcome {
    bool ended = false;
    std::string message;
    int focus = 0;
  };
  Outcome PressOk(CDialog& dlg, const char* columns, const char* rows) {
    Outcome o;
    boxes.clear();
    Script({[&](HWND d) {
      SetDlgItemTextA(d, IDC_TABLE_COLUMNS, columns);
      SetDlgItemTextA(d, IDC_TABLE_ROWS, rows);
      const size_t nBoxes = boxes.size();
      SendMessageA(d, WM_COMMAND, IDOK, 0);
      // A refusal shows a message and keeps the dialog.
      if (boxes.size() == nBoxes) return;
      o.focus = GetDlgCtrlID(GetFocus());
      SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }});
    o.ended = dlg.DoModal() == IDOK;
    if (!boxes.empty()) o.message = boxes.back();
    return o;
  }

  std::vector<std::string> boxes;
  std::vector<std::string> captions;
  MessageBoxHook m_previous;
};

TEST_F(TableDialogTest, InsertTableAcceptsAndRefusesAtEachBoundary) {
  const char* const kTooSmall = "表格的行数和列数不能都少于2。";
  const struct {
    const char* columns;
    const char* rows;
    bool ended;
    const char* message;
    int focus;
  } cases[] = {
      {"1", "1", false, kTooSmall, IDC_TABLE_ROWS},
      {"2", "1", true, "", 0},
      {"1", "2", true, "", 0},
      {"15", "63", true, "", 0},
      {"5", "64", false, "行数应小于64", IDC_TABLE_ROWS},
      {"16", "2", false, "列数应小于16", IDC_TABLE_COLUMNS},
      {"16", "64", false, "行数应小于64", IDC_TABLE_ROWS},
      // No columns or no rows: the range of the field, the focus on it.
      {"0", "5", false, "请输入一个在 1 和 15 之间的整数。", IDC_TABLE_COLUMNS},
      {"5", "0", false, "请输入一个在 1 和 63 之间的整数。", IDC_TABLE_ROWS},
      {"0", "0", false, "请输入一个在 1 和 15 之间的整数。", IDC_TABLE_COLUMNS},
      {"0", "1", false, "请输入一个在 1 和 15 之间的整数。", IDC_TABLE_COLUMNS},
  };
  for (const auto& c : cases) {
    CInsertTableDialog dlg;
    EXPECT_EQ(5u, dlg.m_nColumns);
    EXPECT_EQ(2u, dlg.m_nRows);
    const Outcome o = PressOk(dlg, c.columns, c.rows);
    EXPECT_EQ(c.ended, o.ended) << c.columns << " x " << c.rows;
    EXPECT_EQ(c.message, o.message) << c.columns << " x " << c.rows;
    if (!c.ended) {
      EXPECT_EQ(c.focus, o.focus) << c.columns << " x " << c.rows;
    } else {
      EXPECT_EQ((UINT)atoi(c.columns), dlg.m_nColumns);
      EXPECT_EQ((UINT)atoi(c.rows), dlg.m_nRows);
    }
  }
}

TEST_F(TableDialogTest, SplitCellAcceptsAndRefusesAtEachBoundary) {
  const char* const kOneByOne = "拆分的行数和列数不能都是1！";
  const struct {
    UINT span;
    const char* columns;
    const char* rows;
    bool ended;
    const char* message;  // null: the class library's range message
  } cases[] = {
      {1, "2", "1", true, ""},     {1, "1", "2", true, ""},      {1, "1", "1", false, kOneByOne},
      {1, "63", "63", true, ""},   {1, "64", "1", false, nullptr}, {1, "1", "64", false, nullptr},
      {1, "0", "2", false, nullptr},
      {6, "2", "1", true, ""},     {6, "2", "2", true, ""},      {6, "2", "3", true, ""},
      {6, "2", "6", true, ""},     {6, "2", "4", false, "行数必须是6的约数！"},
      {6, "2", "7", false, nullptr}, {6, "1", "1", false, kOneByOne},
  };
  for (const auto& c : cases) {
    CTableSplitCellDialog dlg;
    EXPECT_EQ(2u, dlg.m_nColumns);
    EXPECT_EQ(1u, dlg.m_nRows);
    dlg.m_nSpanLimit = c.span;
    const Outcome o = PressOk(dlg, c.columns, c.rows);
    const std::string what = std::to_string(c.span) + ": " + c.columns + " x " + c.rows;
    EXPECT_EQ(c.ended, o.ended) << what;
    if (c.message != nullptr) {
      EXPECT_EQ(c.message, o.message) << what;
    } else {
      EXPECT_FALSE(o.message.empty()) << what;
    }
  }
}

TEST_F(TableDialogTest, FormulaDialogTranslatesRefusesAndEndsWithAPick) {
  {
    CTableFormulaDialog dlg;
    dlg.m_strText = "  =sum(A1:B2) ";
    Script({[&](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("sum(A1:B2)", dlg.m_strSource);
    EXPECT_GT(dlg.m_nCodeLength, 0);
  }
  {
    // Text that does not translate: a message titled "语法错误", and the dialog stays.
    CTableFormulaDialog dlg;
    dlg.m_strText = "=1+";
    bool bStayed = false;
    Script({[&](HWND d) {
      SendMessageA(d, WM_COMMAND, IDOK, 0);
      bStayed = IsWindow(d) && IsWindowVisible(d);
      SendMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(bStayed);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back() == "语法错误" || captions.back() == "语法错误") << boxes.back();
  }
  {
    // Plain text is taken as it is.
    CTableFormulaDialog dlg;
    dlg.m_strText = "=1+";
    dlg.m_bAsFormula = FALSE;
    Script({[&](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); }});
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0, dlg.m_nCodeLength);
  }
  {
    // The pick button remembers the selection and ends with 1447; shown again, the pick text
    // replaces that selection.
    CTableFormulaDialog dlg;
    dlg.m_strText = "=A1+X";
    Script({[&](HWND d) {
      SendDlgItemMessageA(d, IDC_FORMULA_TEXT, EM_SETSEL, 4, 5);
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FORMULA_PICK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_FORMULA_PICK));
    }});
    EXPECT_EQ(FORMULA_DIALOG_PICK, dlg.DoModal());
    EXPECT_EQ(4, dlg.m_nSelStart);
    EXPECT_EQ(5, dlg.m_nSelEnd);
    dlg.m_strPick = "B3";
    Script({[&](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); }});
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("=A1+B3", dlg.m_strText);
    EXPECT_STREQ("A1+B3", dlg.m_strSource);
  }
}

}  // namespace
}  // namespace tabledialogs_test
