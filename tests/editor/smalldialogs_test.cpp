// The small count, array-copy, screenshot, slide-transition and zoom dialogs: their defaults,
// the checks that keep them open, the controls they enable, and the engine and formula
// commands that reach them through the editor's dialog hooks.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/arraydialogs.h"
#include "editor/dialogs/copyrectpicturedialog.h"
#include "editor/dialogs/countdialogs.h"
#include "editor/dialogs/slideswitchdialog.h"
#include "editor/dialogs/zoomdialog.h"
#include "platform/controls/commctrl.h"
#include "editor/editordialogs.h"
#include "editor/editorformuladialogs.h"
#include "editor_dialog_test.h"
#include "editor_testapp.h"
#include "engine/inserttables.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/matrix.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"

namespace smalldialogs_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

using SmallDialogTest = EditorDialogTest;

const char* kCircuitSum = "左、右个数总和不能小于3";
const char* kGapsTooSmall = "横向间隔和纵向间隔不能都小于1毫米";

// The smallest refused and accepted sums are 1 + 1 = 2 and 1 + 2 = 3; 32 + 32 checks that large
// counts pass as well.
TEST_F(SmallDialogTest, CircuitLinkCountsMustSumToThree) {
  struct Case {
    const char* left;
    const char* right;
    bool accepted;
  } cases[] = {{"1", "1", false}, {"1", "2", true}, {"32", "32", true}};
  for (const Case& c : cases) {
    // Messages gather in the fixture's list. One left from an earlier case would make this case
    // look refused, since that is how the script below decides whether to cancel.
    boxes.clear();
    CCircuitLinkCountDialog dlg(app.Main());
    std::string left, right;
    bool stayed = false;
    // The script is set up before DoModal and acts on the open dialog, so the variables it
    // captures by reference hold results only after DoModal returns.
    Script({[&](HWND d) {
      left = Text(d, IDC_COUNT_FIRST);
      right = Text(d, IDC_COUNT_SECOND);
      Type(d, IDC_COUNT_FIRST, c.left);
      Type(d, IDC_COUNT_SECOND, c.right);
      Click(d, IDOK);
      // A refusal keeps the dialog open after its message.
      stayed = !boxes.empty();
      // A refused dialog is still modal; without this click DoModal would not return.
      if (stayed) Click(d, IDCANCEL);
    }});
    const INT_PTR r = dlg.DoModal();
    // These are the dialog's own defaults, read before the script typed over them.
    EXPECT_EQ(left, "2");
    EXPECT_EQ(right, "3");
    EXPECT_EQ(r, c.accepted ? IDOK : IDCANCEL) << c.left << "+" << c.right;
    EXPECT_EQ(stayed, !c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(dlg.m_nLeft, atoi(c.left));
      EXPECT_EQ(dlg.m_nRight, atoi(c.right));
    } else {
      EXPECT_EQ(boxes, std::vector<std::string>{kCircuitSum});
    }
  }
}

TEST_F(SmallDialogTest, CountsPastTheirRangeKeepTheDialogOpen) {
  CCircuitLinkUMCountDialog dlg(app.Main());
  std::string initial;
  // One dialog takes both attempts: 33 is one past the upper limit and brings the message, then 7
  // is accepted. Two presses of OK must therefore leave exactly one message.
  Script({[&](HWND d) {
    initial = Text(d, IDC_COUNT_FIRST);
    Type(d, IDC_COUNT_FIRST, "33");
    Click(d, IDOK);
    Type(d, IDC_COUNT_FIRST, "7");
    Click(d, IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(initial, "3");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "请输入一个在 2 和 32 之间的整数。");
  EXPECT_EQ(dlg.m_nCount, 7);
}

// The refusal needs both gaps to be too small. 0.5 with 0.5 fails, while 0 with 1 passes because
// one gap reaches the limit, and 20 with 0 passes the same way.
TEST_F(SmallDialogTest, ALineArrayRefusesTwoGapsBelowOneMillimetre) {
  struct Case {
    const char* horz;
    const char* vert;
    bool accepted;
  } cases[] = {{"0.5", "0.5", false}, {"0", "1", true}, {"20", "0", true}};
  for (const Case& c : cases) {
    boxes.clear();
    CDrawObjectArrayLineDialog dlg(app.Main());
    std::string count;
    Script({[&](HWND d) {
      count = Text(d, IDC_ARRAY_COUNT);
      Type(d, IDC_ARRAY_HORZ_GAP, c.horz);
      Type(d, IDC_ARRAY_VERT_GAP, c.vert);
      Click(d, IDOK);
      if (!boxes.empty()) Click(d, IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.horz << " " << c.vert;
    EXPECT_EQ(count, "5");
    if (!c.accepted) {
      EXPECT_EQ(boxes, std::vector<std::string>{kGapsTooSmall});
    }
  }
}

TEST_F(SmallDialogTest, ScreenshotResolutionBecomesDotsPerInch) {
  std::vector<std::string> items;
  // Both start as the opposite of what is expected, so a script that never ran cannot pass the
  // checks.
  bool clip = false, file = true;
  int shown = -1;
  CCopyRectPictureDialog dlg(app.Main());
  Script({[&](HWND d) {
    items = Items(d, IDC_COPYRECT_RESOLUTION);
    shown = Selection(d, IDC_COPYRECT_RESOLUTION);
    clip = Checked(d, IDC_COPYRECT_TO_CLIPBOARD);
    file = Checked(d, IDC_COPYRECT_TO_FILE);
    // Index 2 is the third entry of the list, 150, which the dialog must hand back as the
    // resolution itself and not as the index.
    Choose(d, IDC_COPYRECT_RESOLUTION, 2);
    SavePicture(d, "screenshot");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"72", "96", "150", "200", "300", "600", "1200", "2400"}));
  // The entry selected on opening is index 4, which is 300.
  EXPECT_EQ(shown, 4);
  EXPECT_TRUE(clip);
  EXPECT_FALSE(file);
  EXPECT_EQ(dlg.m_nResolution, 150);
  // Index 0 is 72 in its own right; -1 and 8 lie just outside the eight entries and fall back to
  // the same value.
  for (int i : {-1, 0, 8}) EXPECT_EQ(CCopyRectPictureDialog::ResolutionOfIndex(i), 72) << i;
  EXPECT_EQ(CCopyRectPictureDialog::ResolutionOfIndex(7), 2400);
}

// Mode 5 checks the whole page although its factor is 1.0. In the other cases the button matches
// the factor, and 1.25 goes to the percentage choice, the one case here where the edit and its
// arrows are enabled. The edit shows the factor times 100 in each case, even while disabled.
TEST_F(SmallDialogTest, ZoomChoiceFollowsTheModeOrTheFactor) {
  struct Case {
    int mode;
    double zoom;
    int checked;
    const char* percent;
    bool percentOn;
  } cases[] = {
      {0, 1.5, IDC_ZOOM_150, "150", false},       {2, 1.25, IDC_ZOOM_PERCENT_MODE, "125", true},
      {5, 1.0, IDC_ZOOM_WHOLE_PAGE, "100", false}, {1, 0.75, IDC_ZOOM_75, "75", false},
      {3, 2.0, IDC_ZOOM_200, "200", false},
  };
  for (const Case& c : cases) {
    CZoomDialog dlg(c.mode, c.zoom, app.Main());
    bool checked = false, on = false;
    std::string percent;
    Script({[&](HWND d) {
      checked = Checked(d, c.checked);
      percent = Text(d, IDC_ZOOM_PERCENT);
      on = Enabled(d, IDC_ZOOM_PERCENT) && Enabled(d, IDC_ZOOM_PERCENT_SPIN);
      Click(d, IDCANCEL);
    }});
    dlg.DoModal();
    EXPECT_TRUE(checked) << c.zoom;
    EXPECT_EQ(percent, c.percent);
    EXPECT_EQ(on, c.percentOn) << c.zoom;
  }
}

TEST_F(SmallDialogTest, ZoomPercentIsCheckedOnlyWhenItIsTheChoice) {
  // A view zoomed past what the field accepts can still be set to page width.
  CZoomDialog far(7, 10.0, app.Main());
  // The factor 10.0 means 1000 %, above the field's limit of 600. OK must still pass without a
  // message, because page width is the choice and the percentage is then not checked.
  Script({[&](HWND d) {
    Click(d, IDC_ZOOM_PAGE_WIDTH);
    Click(d, IDOK);
  }});
  ASSERT_EQ(far.DoModal(), IDOK);
  EXPECT_EQ(far.m_nMode, 4);
  EXPECT_TRUE(boxes.empty());

  CZoomDialog dlg(2, 1.0, app.Main());
  bool onAfterClick = false;
  // With the percentage chosen, the range does apply: 700 is refused and the dialog stays, then
  // 130 is accepted. The dialog was opened in mode 2 but returns mode 7 with the percentage.
  Script({[&](HWND d) {
    Click(d, IDC_ZOOM_PERCENT_MODE);
    onAfterClick = Enabled(d, IDC_ZOOM_PERCENT);
    Type(d, IDC_ZOOM_PERCENT, "700");
    Click(d, IDOK);
    Type(d, IDC_ZOOM_PERCENT, "130");
    SavePicture(d, "zoom");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(onAfterClick);
  EXPECT_EQ(boxes, std::vector<std::string>{"请输入一个在 10 和 600 之间的整数。"});
  EXPECT_EQ(dlg.m_nMode, 7);
  EXPECT_EQ(dlg.m_nPercent, 130);
}

// The expected results fit one rule: bring the entry into 25 to 600, step by one against the sign
// of the delta, then limit again. An empty entry counts as 25, so stepping up gives 26; 10 becomes
// 25, and stepping down stays there. A leading blank or a trailing percent sign does not stop the
// number from being read.
TEST_F(SmallDialogTest, ZoomUpDownStepsThePercentageWithin25And600) {
  const struct {
    const char* before;
    int nDelta;  // 0 or less: the upper arrow
    const char* after;
  } cases[] = {
      {"10", 1, "25"},  {"", -1, "26"},   {"600", -1, "600"}, {"25", 1, "25"},
      {"120%", -1, "121"}, {"130", 1, "129"}, {" 77", -1, "78"},
  };
  CZoomDialog dlg(7, 1.3, app.Main());
  std::vector<std::string> results;
  Script({[&](HWND d) {
    for (const auto& c : cases) {
      SetDlgItemTextA(d, IDC_ZOOM_PERCENT, c.before);
      NMUPDOWN nm{};
      // The notification is built by hand and sent straight to the dialog, so this tests its
      // handler without the up-down control taking part. SendMessage returns after the handling,
      // so the edit can be read at once.
      nm.hdr.hwndFrom = GetDlgItem(d, IDC_ZOOM_PERCENT_SPIN);
      nm.hdr.idFrom = (UINT_PTR)IDC_ZOOM_PERCENT_SPIN;
      nm.hdr.code = UDN_DELTAPOS;
      nm.iDelta = c.nDelta;
      SendMessageA(d, WM_NOTIFY, (WPARAM)IDC_ZOOM_PERCENT_SPIN, (LPARAM)&nm);
      results.push_back(Text(d, IDC_ZOOM_PERCENT));
    }
    Click(d, IDCANCEL);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back(c.after);
  EXPECT_EQ(results, expected);
}

// The arrows pressed on the up-down itself: the dialog alone writes the edit, at both ends and
// after an empty or out-of-range entry as in mid-range (an up-down that wrote its own position
// into the edit turned the ends over and jumped back to where it last stood).
TEST_F(SmallDialogTest, ZoomArrowsPressedOnTheUpDownStepTheEditAlone) {
  // The flag is true for the upper arrow, and a null text keeps what the previous press left: 300
  // goes to 301, 302 and back to 301. The two 700 entries show that the limit comes before the
  // step: up gives 600, down gives 599.
  const std::vector<CArrowPress> presses = {
      {"300", true, "301"},  {nullptr, true, "302"}, {nullptr, false, "301"}, {"600", true, "600"},
      {"25", false, "25"},   {"", true, "26"},       {"", false, "25"},       {"700", true, "600"},
      {"700", false, "599"}, {"10", false, "25"},    {"120", false, "119"},   {nullptr, true, "120"},
  };
  CZoomDialog dlg(7, 1.3, app.Main());
  std::vector<std::string> results;
  Script({[&](HWND d) {
    results = PressArrows(d, IDC_ZOOM_PERCENT, IDC_ZOOM_PERCENT_SPIN, presses);
    // The arrow keys in the edit step it the same way.
    SetDlgItemTextA(d, IDC_ZOOM_PERCENT, "600");
    // The keys go to the edit's own window, not to the dialog. At 600 the up key changes nothing
    // and the down key then gives 599.
    SendMessageA(GetDlgItem(d, IDC_ZOOM_PERCENT), WM_KEYDOWN, VK_UP, 0);
    SendMessageA(GetDlgItem(d, IDC_ZOOM_PERCENT), WM_KEYUP, VK_UP, 0);
    results.push_back(Text(d, IDC_ZOOM_PERCENT));
    SendMessageA(GetDlgItem(d, IDC_ZOOM_PERCENT), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(GetDlgItem(d, IDC_ZOOM_PERCENT), WM_KEYUP, VK_DOWN, 0);
    results.push_back(Text(d, IDC_ZOOM_PERCENT));
    Click(d, IDCANCEL);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  // The two results of the arrow keys follow those of the presses, in the order the script
  // collected them.
  std::vector<std::string> expected = TextsAfter(presses);
  expected.push_back("600");
  expected.push_back("599");
  EXPECT_EQ(results, expected);
}

// The steps build on each other: the timing controls start enabled on the current page, ticking
// the default check disables them, and moving to the default page enables them again while
// disabling the check itself, although it was ticked.
TEST_F(SmallDialogTest, SlideTimingFollowsTheDefaultCheckAndTheDefaultPage) {
  CSlideSwitchDialog dlg(app.Main());
  std::vector<std::string> pages;
  int page = -1;
  bool timingAtStart = false, timingWithDefault = true, defaultOnDefaultPage = true, timingOnDefaultPage = false;
  Script({[&](HWND d) {
    pages = Items(d, IDC_SLIDE_APPLY_TO);
    page = Selection(d, IDC_SLIDE_APPLY_TO);
    timingAtStart = Enabled(d, IDC_SLIDE_ON_CLICK) && Enabled(d, IDC_SLIDE_SECONDS);
    Click(d, IDC_SLIDE_USE_DEFAULT);
    // Joined with "or" so that a single control left enabled fails the later EXPECT_FALSE; the
    // checks for enabled controls use "and" for the matching reason.
    timingWithDefault = Enabled(d, IDC_SLIDE_EVERY) || Enabled(d, IDC_SLIDE_SECONDS_SPIN) ||
                        Enabled(d, IDC_SLIDE_SECONDS_LABEL);
    Choose(d, IDC_SLIDE_APPLY_TO, 1);
    defaultOnDefaultPage = Enabled(d, IDC_SLIDE_USE_DEFAULT);
    timingOnDefaultPage = Enabled(d, IDC_SLIDE_ON_CLICK) && Enabled(d, IDC_SLIDE_SECONDS) &&
                          Enabled(d, IDC_SLIDE_SECONDS_LABEL);
    // Done while the default page is selected, so the values returned belong to list index 1.
    Click(d, IDC_SLIDE_EVERY);
    Type(d, IDC_SLIDE_SECONDS, "12");
    SavePicture(d, "slide_switch");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(pages, (std::vector<std::string>{"全部页面", "缺省页面", "当前页面"}));
  EXPECT_EQ(page, 2);
  EXPECT_TRUE(timingAtStart);
  EXPECT_FALSE(timingWithDefault);
  EXPECT_FALSE(defaultOnDefaultPage);
  EXPECT_TRUE(timingOnDefaultPage);
  EXPECT_EQ(dlg.m_nApplyTo, 1);
  EXPECT_EQ(dlg.m_bEvery, 1);
  EXPECT_EQ(dlg.m_nSeconds, 12);
}

TEST_F(SmallDialogTest, ArrayCopiesAskThroughTheEditorsHooksWithTheirDefaults) {
  // The previous hooks are kept and put back at the end, so that later tests do not run with the
  // editor's dialogs. The checks in between are EXPECTs, so a failed one does not skip the
  // restoring.
  CEngineDialogs* pOld = CEditorDialogs::Install();
  std::vector<std::string> shown;
  // Appends to one list across the dialogs, which is compared once at the end; the order of the
  // ids in each call therefore fixes the order expected there.
  auto read = [&](HWND d, std::initializer_list<int> ids) {
    for (int id : ids) shown.push_back(Text(d, id));
  };
  tagArrayRectValues rect;
  Script({[&](HWND d) {
    read(d, {IDC_ARRAY_HORZ_COUNT, IDC_ARRAY_VERT_COUNT, IDC_ARRAY_HORZ_GAP, IDC_ARRAY_VERT_GAP});
    // The vertical count is the number of rows, so this 4 must come back as nRows.
    Type(d, IDC_ARRAY_VERT_COUNT, "4");
    SavePicture(d, "array_rect");
    Click(d, IDOK);
  }});
  EXPECT_TRUE(GetEngineDialogs()->RunArrayRectDialog(app.Main(), rect));
  EXPECT_EQ(rect.nRows, 4);
  tagArrayCircleValues circle;
  Script({[&](HWND d) {
    read(d, {IDC_ARRAY_COUNT, IDC_ARRAY_RADIUS});
    Type(d, IDC_ARRAY_RADIUS, "12.5");
    Click(d, IDOK);
  }});
  EXPECT_TRUE(GetEngineDialogs()->RunArrayCircleDialog(app.Main(), circle));
  EXPECT_DOUBLE_EQ(circle.dRadius, 12.5);
  tagArrayOnLineValues onLine;
  bool start = false, end = false;
  Script({[&](HWND d) {
    read(d, {IDC_ARRAY_COUNT});
    start = Checked(d, IDC_ARRAY_AT_START);
    end = Checked(d, IDC_ARRAY_AT_END);
    // Both boxes start ticked, so this click clears the end one: bAtStart stays true and bAtEnd
    // becomes false.
    Click(d, IDC_ARRAY_AT_END);
    Click(d, IDOK);
  }});
  EXPECT_TRUE(GetEngineDialogs()->RunArrayOnLineDialog(app.Main(), onLine));
  EXPECT_TRUE(start && end);
  EXPECT_TRUE(onLine.bAtStart);
  EXPECT_FALSE(onLine.bAtEnd);
  tagArrayLineValues line;
  Script({[&](HWND d) { Click(d, IDCANCEL); }});
  EXPECT_FALSE(GetEngineDialogs()->RunArrayLineDialog(app.Main(), line));
  // In order: 3, 2, 20 and 10 from the rectangular array, 6 and 50 from the circular one, 5 from
  // the one on a line. The cancelled dialog adds nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "20", "10", "6", "50", "5"}));
  SetEngineDialogs(pOld);
}

TEST_F(SmallDialogTest, AMatrixRowAsksOnlyForItsColumns) {
  NewDocumentWithEngine();
  CFormulaDialogs* pOld = CEditorFormulaDialogs::Install();
  std::string rows, columns;
  bool rowsOff = false, columnsOn = false;
  CPaibanArea* pArea = e->GetCaret().GetCurArea();
  // Serves both as the count to compare with and as the index at which the new object is expected.
  const int nBefore = pArea->m_arrObjects.GetSize();
  Script({[&](HWND d) {
    // The second field holds the rows and the first the columns. The row field shows 1 and is
    // disabled, so only the columns can be typed.
    rows = Text(d, IDC_COUNT_SECOND);
    columns = Text(d, IDC_COUNT_FIRST);
    rowsOff = !Enabled(d, IDC_COUNT_SECOND);
    columnsOn = Enabled(d, IDC_COUNT_FIRST);
    Type(d, IDC_COUNT_FIRST, "5");
    SavePicture(d, "dimension");
    Click(d, IDOK);
  }});
  // 1711: a one-row matrix.
  ASSERT_TRUE(BeginInsertObject(e, 1711, LAYOUT_INLINE));
  EXPECT_EQ(rows, "1");
  EXPECT_TRUE(rowsOff);
  EXPECT_TRUE(columnsOn);
  ASSERT_EQ(pArea->m_arrObjects.GetSize(), nBefore + 1);
  auto* m = dynamic_cast<CDrawObject_Formula_JuZhen*>(static_cast<CDrawObject*>(pArea->m_arrObjects[nBefore]));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_nColumns, 5);
  EXPECT_EQ(m->m_nRows, 1);
  // One slot for each cell: 1 row by 5 columns.
  EXPECT_EQ(m->GetSlotCount(), 5);
  // Cancel inserts nothing.
  Script({[&](HWND d) { Click(d, IDCANCEL); }});
  EXPECT_FALSE(BeginInsertObject(e, 1711, LAYOUT_INLINE));
  // Still one more than at the start: that one is the matrix from the first, accepted dialog.
  EXPECT_EQ(pArea->m_arrObjects.GetSize(), nBefore + 1);
  EXPECT_MODEL_VALID(*e);
  SetFormulaDialogs(pOld);
}

}  // namespace
}  // namespace smalldialogs_test
