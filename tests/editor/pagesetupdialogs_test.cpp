// The page setup and paragraph dialogs: the paper list and the sizes it sets, the page checks
// with their messages and the field they put the focus on, and the paragraph lengths with
// their range; both as the editor's dialog hooks run them.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/pagesetupdlg.h"
#include "editor/dialogs/parapropertydialog.h"
#include "editor/editordialogs.h"
#include "editor_dialog_test.h"
#include "resources/resource.h"

namespace pagesetupdialogs_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

using PageSetupDialogTest = EditorDialogTest;

// The id of the dialog's control that has the focus (0 for none of its controls).
int FocusId(HWND d) {
  // GetFocus gives null when no window of this thread has the focus. The parent test accepts
  // direct children of the dialog; a window inside a control, such as the edit field of a combo
  // box, has that control as its parent and counts as 0.
  HWND f = GetFocus();
  return f != nullptr && GetParent(f) == d ? GetDlgCtrlID(f) : 0;
}

// Opens the dialog once per code and reads the paper list and the size fields. The size shown
// comes from the members even for a fixed paper: code 9 opens with the height of 297.05 given
// here, so opening a page does not round it to the paper's own size.
TEST_F(PageSetupDialogTest, APaperCodeOpensItsEntryAndUnknownOnesTheCustomSize) {
  // Entry 16 is the custom size. Code 0 stands for it, and the codes the list does not hold, 200
  // and -1, fall back to it; the size fields can be edited with that entry and are disabled with
  // the fixed papers.
  struct Case {
    int code;
    int entry;
    bool sizeOn;
  } cases[] = {{9, 0, false}, {255, 15, false}, {95, 14, false}, {0, 16, true}, {200, 16, true}, {-1, 16, true}};
  for (const Case& c : cases) {
    CPageSetupDlg dlg(app.Main());
    dlg.m_nPaperCode = c.code;
    // Lengths in the members are whole hundredths of a millimetre, while the fields show
    // millimetres without trailing zeros: 21000 reads "210" and 29705 reads "297.05".
    dlg.m_nWidth = 21000;
    dlg.m_nHeight = 29705;
    int entry = -1;
    bool widthOn = false, heightOn = false;
    std::string width, height;
    std::vector<std::string> papers;
    // The script works on the controls while DoModal runs, and they are gone once it returns. The
    // results are therefore copied into locals captured by reference, which have to outlive the
    // DoModal call.
    Script({[&](HWND d) {
      papers = Items(d, IDC_PAGE_PAPER);
      entry = Selection(d, IDC_PAGE_PAPER);
      widthOn = Enabled(d, IDC_PAGE_WIDTH) && Enabled(d, IDC_PAGE_WIDTH_SPIN);
      heightOn = Enabled(d, IDC_PAGE_HEIGHT) && Enabled(d, IDC_PAGE_HEIGHT_SPIN);
      width = Text(d, IDC_PAGE_WIDTH);
      height = Text(d, IDC_PAGE_HEIGHT);
      if (c.code == 200) SavePicture(d, "page_setup_custom");
      Click(d, IDCANCEL);
    }});
    dlg.DoModal();
    // The count is asserted, not just expected, because the next lines index the list up to entry
    // 16.
    ASSERT_EQ(papers.size(), 17u);
    EXPECT_EQ(papers[12], "16开");
    EXPECT_EQ(papers[16], "自定义大小");
    EXPECT_EQ(entry, c.entry) << c.code;
    EXPECT_EQ(widthOn, c.sizeOn) << c.code;
    EXPECT_EQ(heightOn, c.sizeOn) << c.code;
    EXPECT_EQ(width, "210");
    EXPECT_EQ(height, "297.05");
  }
}

// Walks through several papers in one session, reading the fields after each choice. The members
// are compared after DoModal has returned, since they take the values of the last choice when OK
// is accepted.
TEST_F(PageSetupDialogTest, ChoosingAPaperSetsItsSizeAndOkWritesItsCode) {
  CPageSetupDlg dlg(app.Main());
  dlg.m_nPaperCode = 9;
  dlg.m_nWidth = 21000;
  dlg.m_nHeight = 29700;
  dlg.m_nTopMargin = dlg.m_nBottomMargin = 2540;
  dlg.m_nLeftMargin = dlg.m_nRightMargin = 3175;
  dlg.m_bMirrorMargins = 1;
  std::string slideWidth, slideHeight, customWidth, customHeight, letterWidth;
  bool offOnSlide = true, onOnCustom = false;
  Script({[&](HWND d) {
    // Entry 15 is the one that code 255 opens. It fills the fields with 240 by 180 and disables
    // them.
    Choose(d, IDC_PAGE_PAPER, 15);
    slideWidth = Text(d, IDC_PAGE_WIDTH);
    slideHeight = Text(d, IDC_PAGE_HEIGHT);
    offOnSlide = !Enabled(d, IDC_PAGE_WIDTH);
    Choose(d, IDC_PAGE_PAPER, 5);
    letterWidth = Text(d, IDC_PAGE_WIDTH);
    // The custom size starts from the size shown, which passes the checks.
    Choose(d, IDC_PAGE_PAPER, 16);
    customWidth = Text(d, IDC_PAGE_WIDTH);
    customHeight = Text(d, IDC_PAGE_HEIGHT);
    onOnCustom = Enabled(d, IDC_PAGE_WIDTH) && Enabled(d, IDC_PAGE_HEIGHT);
    // Going back to a fixed paper replaces the custom size, so OK writes code 255 with 24000 by
    // 18000 and nothing of the 215.9 by 279.4 shown in between.
    Choose(d, IDC_PAGE_PAPER, 15);
    Click(d, IDC_PAGE_LANDSCAPE);
    SavePicture(d, "page_setup");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(slideWidth, "240");
  EXPECT_EQ(slideHeight, "180");
  EXPECT_TRUE(offOnSlide);
  EXPECT_EQ(letterWidth, "215.9");
  EXPECT_EQ(customWidth, "215.9");
  EXPECT_EQ(customHeight, "279.4");
  EXPECT_TRUE(onOnCustom);
  EXPECT_EQ(dlg.m_nPaperCode, 255);
  EXPECT_EQ(dlg.m_nWidth, 24000);
  EXPECT_EQ(dlg.m_nHeight, 18000);
  // The orientation does not swap the size; the mirror flag passes through.
  EXPECT_EQ(dlg.m_nOrientation, 1);
  EXPECT_EQ(dlg.m_bMirrorMargins, 1);
  EXPECT_EQ(dlg.m_nLeftMargin, 3175);
  EXPECT_EQ(dlg.m_nTopMargin, 2540);
}

// Each check at and just past its limit: the message, and the focus on the field to correct.
TEST_F(PageSetupDialogTest, PageChecksRefuseWithTheirMessageAndFocus) {
  // The messages are compared as whole texts, limits included, so a change to a limit in the
  // dialog has to be made here as well.
  const std::string kWidth = "页宽必须界于30毫米和3200毫米之间。";
  const std::string kHeight = "页高必须界于30毫米和4800毫米之间。";
  const std::string kHorz = "左/右页边距相对于纸的宽度过大。";
  const std::string kVert = "上/下页边距相对于纸的高度过大。";
  struct Case {
    int field;
    const char* text;
    std::string message;  // empty: accepted
    int focus;
    bool wideMargins = false;  // left and top margins of 100 mm
  } cases[] = {
      {IDC_PAGE_WIDTH, "3200", "", 0},
      {IDC_PAGE_WIDTH, "3200.01", kWidth, IDC_PAGE_WIDTH},
      {IDC_PAGE_WIDTH, "30", "", 0},
      {IDC_PAGE_WIDTH, "29.99", kWidth, IDC_PAGE_WIDTH},
      {IDC_PAGE_WIDTH, "-210", kWidth, IDC_PAGE_WIDTH},
      {IDC_PAGE_HEIGHT, "4800", "", 0},
      {IDC_PAGE_HEIGHT, "4800.01", kHeight, IDC_PAGE_HEIGHT},
      {IDC_PAGE_HEIGHT, "29.99", kHeight, IDC_PAGE_HEIGHT},
      // 210 mm wide with a left margin of 100 mm: the right margin may reach 99.99 mm.
      {IDC_PAGE_RIGHT, "99.99", "", 0, true},
      {IDC_PAGE_RIGHT, "100", kHorz, IDC_PAGE_LEFT, true},
      // 297 mm high with a top margin of 100 mm: the bottom margin may reach 186.99 mm.
      {IDC_PAGE_BOTTOM, "186.99", "", 0, true},
      {IDC_PAGE_BOTTOM, "187", kVert, IDC_PAGE_TOP, true},
      // A margin outside the paper is refused where it is typed.
      {IDC_PAGE_RIGHT, "-1", "请输入一个在 0 和 20000000 之间的数字。", IDC_PAGE_RIGHT},
      {IDC_PAGE_TOP, "abc", "请输入一个数。", IDC_PAGE_TOP},
  };
  // The message list belongs to the fixture and has to be emptied for each case. A message left
  // from the case before would make the script take an accepted page for a refused one and click
  // in a dialog that has already closed.
  for (const Case& c : cases) {
    boxes.clear();
    CPageSetupDlg dlg(app.Main());
    // Code 0 selects the custom size, whose width and height fields are enabled and can be typed
    // into.
    dlg.m_nPaperCode = 0;
    dlg.m_nWidth = 21000;
    dlg.m_nHeight = 29700;
    // With the wide margins, more than 10 mm must remain between the two sides: 210 - 100 - 99.99
    // leaves 10.01 and passes, 210 - 100 - 100 leaves exactly 10 and is refused. The height works
    // the same way, 297 - 100 - 186.99 against 297 - 100 - 187.
    dlg.m_nLeftMargin = c.wideMargins ? 10000 : 1000;
    dlg.m_nTopMargin = c.wideMargins ? 10000 : 1000;
    int focus = -1;
    Script({[&](HWND d) {
      Type(d, c.field, c.text);
      // Moves the focus away from the field just typed in, so that a focus found on a field after
      // OK was put there by the check.
      SetFocus(GetDlgItem(d, IDC_PAGE_PAPER));
      Click(d, IDOK);
      // A message means that OK was refused and the dialog is still open. The focus is read first,
      // then Cancel ends the dialog, as DoModal would not return otherwise. Without a message the
      // dialog has closed and its handle must not be used.
      if (!boxes.empty()) {
        focus = FocusId(d);
        Click(d, IDCANCEL);
      }
    }});
    const INT_PTR r = dlg.DoModal();
    if (c.message.empty()) {
      EXPECT_EQ(r, IDOK) << c.text;
      EXPECT_TRUE(boxes.empty()) << c.text << ": " << (boxes.empty() ? "" : boxes[0]);
      EXPECT_EQ(dlg.m_nPaperCode, 0);
    } else {
      EXPECT_EQ(r, IDCANCEL) << c.text;
      // Comparing with a list of one shows that the first failed check ends the checking and no
      // second message follows.
      EXPECT_EQ(boxes, std::vector<std::string>{c.message}) << c.text;
      // When a pair of margins is too large, the focus goes to the left or top field even though
      // the right or bottom one was typed.
      EXPECT_EQ(focus, c.focus) << c.text;
    }
  }
}

// Runs the dialog through the engine's hook, which gets the page by reference: OK returns true and
// writes the values back, Cancel returns false. Install hands back the hooks that were set before,
// and the end of the test restores them.
TEST_F(PageSetupDialogTest, TheHookCarriesThePageBothWays) {
  CEngineDialogs* pOld = CEditorDialogs::Install();
  tagPageSetupValues page;
  page.nPaperCode = 11;  // A5, on its side
  page.bLandscape = TRUE;
  page.nWidth = 21000;
  page.nHeight = 14800;
  page.nLeftMargin = 1500;
  bool landscape = false;
  std::string width;
  Script({[&](HWND d) {
    landscape = Checked(d, IDC_PAGE_LANDSCAPE);
    width = Text(d, IDC_PAGE_WIDTH);
    Click(d, IDC_PAGE_PORTRAIT);
    // Entry 1 brings its own code and size, 13 with 182 by 257 mm, in place of the A5 values
    // passed in.
    Choose(d, IDC_PAGE_PAPER, 1);
    // 12.345 mm would be 1234.5 hundredths, which the whole-number member cannot hold.
    Type(d, IDC_PAGE_LEFT, "12.345");
    Click(d, IDOK);
  }});
  ASSERT_TRUE(GetEngineDialogs()->RunPageSetupDialog(app.Main(), page));
  EXPECT_TRUE(landscape);
  EXPECT_EQ(width, "210");
  EXPECT_FALSE(page.bLandscape);
  EXPECT_EQ(page.nPaperCode, 13);
  EXPECT_EQ(page.nWidth, 18200);
  EXPECT_EQ(page.nHeight, 25700);
  EXPECT_EQ(page.nLeftMargin, 1234) << "the fraction of a hundredth is cut off";
  Script({[&](HWND d) { Click(d, IDCANCEL); }});
  const tagPageSetupValues kept = page;
  EXPECT_FALSE(GetEngineDialogs()->RunPageSetupDialog(app.Main(), page));
  EXPECT_EQ(page.nPaperCode, kept.nPaperCode);
  SetEngineDialogs(pOld);
}

// Sends one paragraph through the hook, first with a refused length and then with accepted ones,
// and afterwards through a cancelled run. Lengths convert as on the page: 1250 shows "12.5", 705
// shows "7.05".
TEST_F(PageSetupDialogTest, ParagraphLengthsAreMillimetresUpTo320) {
  CParaDescr para;
  para.m_nAlign = 3;
  para.m_nCharAlign = 2;
  para.m_nLeftIndent = 1250;
  para.m_nFirstIndent = 705;
  para.m_nLineSpacing = 500;
  para.m_strName = "正文";
  CEngineDialogs* pOld = CEditorDialogs::Install();
  std::vector<std::string> shown;
  int align = -1, charAlign = -1;
  std::vector<std::string> aligns;
  Script({[&](HWND d) {
    aligns = Items(d, IDC_PARA_ALIGN);
    align = Selection(d, IDC_PARA_ALIGN);
    charAlign = Selection(d, IDC_PARA_CHAR_ALIGN);
    // The space after is not set above, so its "0" shows how a default-constructed paragraph
    // appears.
    for (int id : {IDC_PARA_LEFT_INDENT, IDC_PARA_FIRST_INDENT, IDC_PARA_LINE_SPACING, IDC_PARA_SPACE_AFTER})
      shown.push_back(Text(d, id));
    Choose(d, IDC_PARA_ALIGN, 1);
    // 320.5 is past the upper limit, so this OK shows the message and leaves the dialog open. The
    // same script then goes on with 320, the largest accepted length, which is stored as 32000.
    Type(d, IDC_PARA_RIGHT_INDENT, "320.5");
    Click(d, IDOK);
    Type(d, IDC_PARA_RIGHT_INDENT, "320");
    Type(d, IDC_PARA_SPACE_BEFORE, "2.5");
    SavePicture(d, "paragraph");
    Click(d, IDOK);
  }});
  ASSERT_TRUE(GetEngineDialogs()->RunParagraphDialog(app.Main(), para));
  EXPECT_EQ(aligns, (std::vector<std::string>{"左对齐", "居中", "右对齐", "两端对齐", "分散对齐"}));
  EXPECT_EQ(align, 3);
  EXPECT_EQ(charAlign, 2);
  EXPECT_EQ(shown, (std::vector<std::string>{"12.5", "7.05", "5", "0"}));
  EXPECT_EQ(boxes, std::vector<std::string>{"请输入一个在 0 和 320 之间的数字。"});
  EXPECT_EQ(para.m_nAlign, 1);
  EXPECT_EQ(para.m_nRightIndent, 32000);
  EXPECT_EQ(para.m_nSpaceBefore, 250);
  EXPECT_EQ(para.m_nLeftIndent, 1250);
  EXPECT_EQ(para.m_strName, "正文") << "the style's name is not the dialog's";

  // A refused length changes nothing when the dialog is then cancelled.
  const CParaDescr before = para;
  Script({[&](HWND d) {
    Type(d, IDC_PARA_LEFT_INDENT, "-1");
    Click(d, IDOK);
    Click(d, IDCANCEL);
  }});
  EXPECT_FALSE(GetEngineDialogs()->RunParagraphDialog(app.Main(), para));
  EXPECT_TRUE(para.IsEqual(before));
  SetEngineDialogs(pOld);
}

}  // namespace
}  // namespace pagesetupdialogs_test
