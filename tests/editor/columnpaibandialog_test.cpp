// "分栏": the computed layouts on A4 and Letter (equal columns fill the text width exactly; the
// left- and right-heavy pairs), the page's capacity, scrolling through unequal columns, typed
// widths and gaps (raised to the narrowest width, refused when they leave no room), OK refused
// while a column is too narrow, and the actions offered with and without a selection.
#include <numeric>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/columnpaibandialog.h"
#include "editor_dialog_test.h"
#include "editor_testapp.h"
#include "platform/core/msgbox.h"

namespace columnpaibandialog_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

struct Page {
  const char* name;
  int nWidth;
};
const Page kA4 = {"A4", 21000}, kLetter = {"Letter", 21590};

class ColumnsDialogTest : public EditorDialogTest {
 protected:
  void SetUp() override {
    EditorDialogTest::SetUp();
    NewDocumentWithEngine();
    TypeBytes(ViewOf(pDoc), "ab");
  }
  void SetPage(const Page& page) {
    e->GetPageSetup().SetPageWidth(page.nWidth);
    e->GetPageSetup().SetLeftMargin(3170);
    e->GetPageSetup().SetRightMargin(3170);
  }
  // Types a column count and leaves the field, as the user does before pressing OK.
  static void EnterCount(HWND d, const char* count) {
    Click(d, IDC_COLUMNS_COUNTED);
    Type(d, IDC_COLUMNS_COUNT, count);
    SetFocus(GetDlgItem(d, IDC_COLUMNS_EQUAL));
    HeadlessRunUntilIdle();
  }
  static void EnterValue(HWND d, int id, const char* mm) {
    Type(d, id, mm);
    SetFocus(GetDlgItem(d, IDC_COLUMNS_EQUAL));
    HeadlessRunUntilIdle();
  }
  static std::vector<int> Widths(const CColumnPaibanDialog& dlg) {
    std::vector<int> v;
    for (int i = 0; i < dlg.m_ColumnInfo.m_arrWidths.GetSize(); ++i) v.push_back(dlg.m_ColumnInfo.m_arrWidths[i]);
    return v;
  }
  static std::vector<int> Gaps(const CColumnPaibanDialog& dlg) {
    std::vector<int> v;
    for (int i = 0; i < dlg.m_ColumnInfo.m_arrGaps.GetSize(); ++i) v.push_back(dlg.m_ColumnInfo.m_arrGaps[i]);
    return v;
  }
};

TEST_F(ColumnsDialogTest, EqualColumnsFillTheTextWidthExactlyForEveryCount) {
  for (const Page& page : {kA4, kLetter}) {
    SetPage(page);
    const int T = page.nWidth - 2 * 3170;
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE(std::string(page.name) + " " + std::to_string(n));
      CColumnPaibanDialog dlg(e, app.Main());
      ASSERT_EQ(dlg.Capacity(), 10);
      Script({[&](HWND d) {
        EnterCount(d, std::to_string(n).c_str());
        Click(d, IDOK);
      }});
      ASSERT_EQ(dlg.DoModal(), IDOK);
      const std::vector<int> w = Widths(dlg), g = Gaps(dlg);
      ASSERT_EQ((int)w.size(), n);
      ASSERT_EQ((int)g.size(), n);
      EXPECT_EQ(g[0], 0);
      EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0) + std::accumulate(g.begin(), g.end(), 0), T);
      for (int i = 1; i < n; ++i) EXPECT_EQ(g[i], g[1]);
      for (int i = 1; i + 1 < n; ++i) EXPECT_EQ(w[i], w[0]);
      if (n > 1) {
        EXPECT_LE(w[n - 1] - w[0], n - 2);  // what division leaves over
      }
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ColumnsDialogTest, PresetsGiveTheirColumnsAndTheFirstRowShowsThem) {
  SetPage(kA4);
  struct Case {
    int nPreset;
    std::vector<int> widths;
    std::vector<int> gaps;
    const char* row1Width;
    const char* row1Gap;
  } cases[] = {
      {IDC_COLUMNS_ONE, {14660}, {0}, "146.6", ""},
      {IDC_COLUMNS_TWO, {7080, 7080}, {0, 500}, "70.8", "5"},
      {IDC_COLUMNS_THREE, {4616, 4616, 4616}, {0, 406, 406}, "46.16", "4.06"},
      {IDC_COLUMNS_LEFT, {9440, 4720}, {0, 500}, "94.4", "5"},
      {IDC_COLUMNS_RIGHT, {4720, 9440}, {0, 500}, "47.2", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPreset);
    CColumnPaibanDialog dlg(e, app.Main());
    std::string width, gap;
    bool equalEnabled = true;
    Script({[&](HWND d) {
      Click(d, c.nPreset);
      width = Text(d, kColumnRowWidths[0]);
      gap = Text(d, kColumnRowGaps[0]);
      equalEnabled = Enabled(d, IDC_COLUMNS_EQUAL);
      if (c.nPreset == IDC_COLUMNS_LEFT) SavePicture(d, "columns_left");
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Widths(dlg), c.widths);
    EXPECT_EQ(Gaps(dlg), c.gaps);
    EXPECT_EQ(width, c.row1Width);
    EXPECT_EQ(gap, c.row1Gap);
    EXPECT_EQ(equalEnabled, c.nPreset == IDC_COLUMNS_TWO || c.nPreset == IDC_COLUMNS_THREE);
  }
}

TEST_F(ColumnsDialogTest, ACountAboveThePagesCapacityIsCutToIt) {
  for (const Page& page : {kA4, kLetter}) {
    SetPage(page);
    CColumnPaibanDialog dlg(e, app.Main());
    std::string shown;
    Script({[&](HWND d) {
      EnterCount(d, "12");
      shown = Text(d, IDC_COLUMNS_COUNT);
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, "10") << page.name;
    EXPECT_EQ(dlg.m_ColumnInfo.GetColumnCount(), 10) << page.name;
  }
  // A count confirmed with Enter without leaving the field is laid out first.
  SetPage(kA4);
  CColumnPaibanDialog entered(e, app.Main());
  std::string shownAfterEnter;
  Script({[&](HWND d) {
            Click(d, IDC_COLUMNS_COUNTED);
            Type(d, IDC_COLUMNS_COUNT, "70");
            SendMessageA(d, WM_COMMAND, IDOK, 0);
          },
          [&](HWND d) {
            shownAfterEnter = Text(d, IDC_COLUMNS_COUNT);
            Click(d, IDOK);
          }});
  ASSERT_EQ(entered.DoModal(), IDOK);
  EXPECT_EQ(shownAfterEnter, "10");
  EXPECT_EQ(entered.m_ColumnInfo.GetColumnCount(), 10);
  // A page too narrow for two columns still holds one.
  e->GetPageSetup().SetPageWidth(9000);
  CColumnPaibanDialog narrow(e, app.Main());
  EXPECT_EQ(narrow.Capacity(), 1);
}

TEST_F(ColumnsDialogTest, UnequalColumnsScrollAndTheRowLabelsFollow) {
  SetPage(kA4);
  CColumnPaibanDialog dlg(e, app.Main());
  bool scrollWithEqual = true, scrollUnequal = false, row3Enabled = false, row3GapAtEnd = true;
  std::vector<std::string> labels;
  std::string row1Width;
  Script({[&](HWND d) {
    EnterCount(d, "6");
    scrollWithEqual = Visible(d, IDC_COLUMNS_SCROLL);
    Click(d, IDC_COLUMNS_EQUAL);
    scrollUnequal = Visible(d, IDC_COLUMNS_SCROLL);
    row3Enabled = Enabled(d, kColumnRowWidths[2]) && Enabled(d, kColumnRowGaps[2]);
    HWND hScroll = GetDlgItem(d, IDC_COLUMNS_SCROLL);
    for (int i = 0; i < 4; ++i) SendMessageA(d, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)hScroll);
    labels = {Text(d, kColumnRowLabels[0]), Text(d, kColumnRowLabels[1]), Text(d, kColumnRowLabels[2])};
    row1Width = Text(d, kColumnRowWidths[0]);
    row3GapAtEnd = Enabled(d, kColumnRowGaps[2]) || !Text(d, kColumnRowGaps[2]).empty();
    SavePicture(d, "columns_scrolled");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(scrollWithEqual);
  EXPECT_TRUE(scrollUnequal);
  EXPECT_TRUE(row3Enabled);
  // The fourth line-down stops at the last three columns.
  EXPECT_EQ(labels, (std::vector<std::string>{"4:", "5:", "6:"}));
  // Narrow columns: gaps of (2026 - 2000) / 10 + 150 = 152, widths (14660 - 5 x 152) / 6.
  EXPECT_EQ(row1Width, "23.16");
  EXPECT_FALSE(row3GapAtEnd);     // the last column has no gap after it
  EXPECT_EQ(dlg.m_ColumnInfo.GetColumnCount(), 6);
}

TEST_F(ColumnsDialogTest, TypedWidthsAndGapsKeepTheLayoutInsideTheTextWidth) {
  SetPage(kA4);
  const std::string tooWide = "栏宽或栏间距太大，各栏排不进版心宽度", tooNarrow = "栏宽不能小于13毫米";
  {
    // Equal widths: a gap follows a typed width; one that leaves no room for the gap is refused.
    CColumnPaibanDialog dlg(e, app.Main());
    std::string gapAfter70, widthAfterRefusal;
    Script({[&](HWND d) {
      EnterValue(d, kColumnRowWidths[0], "70");
      gapAfter70 = Text(d, kColumnRowGaps[0]);
      EnterValue(d, kColumnRowWidths[0], "80");
      widthAfterRefusal = Text(d, kColumnRowWidths[0]);
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(gapAfter70, "6.6");
    EXPECT_EQ(widthAfterRefusal, "70");
    EXPECT_EQ(Widths(dlg), (std::vector<int>{7000, 7000}));
    EXPECT_EQ(Gaps(dlg), (std::vector<int>{0, 660}));
    EXPECT_EQ(boxes, std::vector<std::string>{tooWide});
  }
  boxes.clear();
  {
    // Four unequal columns: a narrow width is raised to 13 mm, the difference goes to the last
    // column; a width reaching past the text width is refused; a wide one that squeezes the
    // last columns makes OK refuse until it is narrowed again.
    CColumnPaibanDialog dlg(e, app.Main());
    std::string raised;
    int nOpenAfterOk = 0;
    Script({[&](HWND d) {
              EnterCount(d, "4");
              Click(d, IDC_COLUMNS_EQUAL);
              EnterValue(d, kColumnRowWidths[0], "5");
              raised = Text(d, kColumnRowWidths[0]);
              EnterValue(d, kColumnRowWidths[1], "150");
              EnterValue(d, kColumnRowWidths[1], "100");
              Click(d, IDOK);
            },
            [&](HWND d) {
              nOpenAfterOk = IsWindow(d) ? 1 : 0;
              Click(d, IDCANCEL);
            }});
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(raised, "13");
    EXPECT_EQ(nOpenAfterOk, 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{tooWide, tooNarrow}));
    // The layout never reaches past the text width.
    int nEnd = 0;
    for (int i = 0; i < 4; ++i) nEnd += dlg.m_Widths[i] + (i < 3 ? dlg.m_Gaps[i] : 0);
    EXPECT_LE(nEnd, 14660);
    EXPECT_EQ(dlg.m_Widths[0], 1300);
    EXPECT_EQ(dlg.m_Widths[1], 10000);
  }
}

TEST_F(ColumnsDialogTest, TheActionsDependOnTheSelection) {
  SetPage(kA4);
  std::vector<std::string> withoutSelection, withSelection;
  for (bool bSelect : {false, true}) {
    e->GetTyping().SetEditAnchor(bSelect ? 0 : -1);
    CColumnPaibanDialog dlg(e, app.Main());
    Script({[&](HWND d) {
      (bSelect ? withSelection : withoutSelection) = Items(d, IDC_COLUMNS_ACTION);
      EXPECT_EQ(Selection(d, IDC_COLUMNS_ACTION), 0);
      EXPECT_TRUE(Checked(d, IDC_COLUMNS_TWO));
      if (!bSelect) SavePicture(d, "columns");
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nAction, 0);
  }
  EXPECT_EQ(withoutSelection, (std::vector<std::string>{"修改当前分栏的属性", "在当前点处插入新的分栏"}));
  EXPECT_EQ(withSelection, (std::vector<std::string>{"定义选中段落的分栏属性"}));
}

}  // namespace

}  // namespace columnpaibandialog_test
