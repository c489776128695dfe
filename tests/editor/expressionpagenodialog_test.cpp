// "页码格式": the heading levels offered, the level a field keeps when it is opened again, the
// start-number mode, the width written into both widths, and a document without numbered
// headings. The page-number field is represented by the values the dialog writes into it.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/expressionpagenodialog.h"
#include "editor_dialog_test.h"
#include "editor_testapp.h"
#include "platform/core/msgbox.h"

namespace expressionpagenodialog_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

// Every test starts with exactly two numbered headings, at indexes 0 and 2 of the level items. The
// gap between them makes a position in the dialog's list differ from the level it stands for.
class PagenoDialogTest : public EditorDialogTest {
 protected:
  void SetUp() override {
    EditorDialogTest::SetUp();
    NewDocumentWithEngine();
    // Levels 1 (a symbol) and 3 (a number) are numbered headings.
    for (CItemDescr& level : e->GetStyles().LevelItems()) level.m_nKind = ITEM_KIND_UNUSED;
    e->GetStyles().LevelItems()[0].m_nKind = ITEM_KIND_SYMBOL;
    e->GetStyles().LevelItems()[2].m_nKind = ITEM_KIND_NUMBER;
  }
};

// The script is queued before DoModal, which does not return until the dialog closes. What the
// controls show is copied into locals while the dialog is open and compared afterwards.
TEST_F(PagenoDialogTest, LevelsAreListedByKindAndTheChosenEntryStoresItsLevel) {
  tagPagenoFieldValues field;
  CExpressionPagenoDialog dlg(e, field, app.Main());
  std::vector<std::string> levels, aligns;
  int nStyles = 0;
  bool levelOffAtStart = false, startOffInChapter = false;
  Script({[&](HWND d) {
    levels = Items(d, IDC_PAGENO_LEVEL);
    aligns = Items(d, IDC_PAGENO_ALIGN);
    nStyles = (int)Items(d, IDC_PAGENO_STYLE).size();
    // A field with default values opens in start-number mode, where the level list is disabled;
    // choosing the chapter mode swaps which of the two controls is enabled.
    levelOffAtStart = Checked(d, IDC_PAGENO_FROM_START) && !Enabled(d, IDC_PAGENO_LEVEL);
    Click(d, IDC_PAGENO_IN_CHAPTER);
    startOffInChapter = !Enabled(d, IDC_PAGENO_START) && Enabled(d, IDC_PAGENO_LEVEL);
    Choose(d, IDC_PAGENO_LEVEL, 1);
    Choose(d, IDC_PAGENO_STYLE, NUMBER_STYLE_ROMAN_LOWER);
    Choose(d, IDC_PAGENO_ALIGN, 2);
    Type(d, IDC_PAGENO_WIDTH, "4.1");
    SavePicture(d, "page_number");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(levels, (std::vector<std::string>{"第1级标题", "第3级标题"}));
  EXPECT_EQ(aligns, (std::vector<std::string>{"居左", "居中", "居右"}));
  EXPECT_EQ(nStyles, NUMBER_STYLE_COUNT);
  EXPECT_TRUE(levelOffAtStart);
  EXPECT_TRUE(startOffInChapter);
  // List entry 1 is the heading at index 2, so the stored level is 2 and not the list position.
  EXPECT_EQ(field.nLevel, 2);
  EXPECT_EQ(field.nStyle, NUMBER_STYLE_ROMAN_LOWER);
  EXPECT_EQ(field.nAlign, 2);
  // The box's number is stored times 100, rounded: 4.1 * 100 in doubles falls just below 410, and
  // truncating it would store 409.
  EXPECT_EQ(field.nNumberWidth, 410);
  EXPECT_EQ(field.nObjectWidth, 410);
}

// Both dialogs work on the same field, so the second opens with the level 2 that the first one's
// OK kept, and has a level to clear.
TEST_F(PagenoDialogTest, AReopenedFieldKeepsItsLevelAndTheStartModeStoresNoLevel) {
  tagPagenoFieldValues field;
  field.nLevel = 2;
  field.nStart = 5;
  field.nNumberWidth = 1250;
  {
    CExpressionPagenoDialog dlg(e, field, app.Main());
    std::string level, width;
    bool chapter = false;
    Script({[&](HWND d) {
      level = Text(d, IDC_PAGENO_LEVEL);
      width = Text(d, IDC_PAGENO_WIDTH);
      chapter = Checked(d, IDC_PAGENO_IN_CHAPTER);
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(level, "第3级标题");
    // 1250 is shown as 12.5, without a trailing zero, and OK turns it back into 1250.
    EXPECT_EQ(width, "12.5");
    EXPECT_TRUE(chapter);
    EXPECT_EQ(field.nLevel, 2);
    EXPECT_EQ(field.nNumberWidth, 1250);
  }
  {
    CExpressionPagenoDialog dlg(e, field, app.Main());
    Script({[&](HWND d) {
      Click(d, IDC_PAGENO_FROM_START);
      Type(d, IDC_PAGENO_START, "-3");
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(field.nLevel, -1);
    // The level -1 must also read as 0xFF when only its low byte is kept.
    EXPECT_EQ((BYTE)field.nLevel, 0xFF);
    EXPECT_EQ(field.nStart, -3);
  }
  // No message appeared in either run, so the start number -3 was accepted without complaint.
  EXPECT_TRUE(boxes.empty());
}

// With no heading to count from, the dialog falls back to the start number even though the field
// names level 4, and OK replaces that stale level with -1.
TEST_F(PagenoDialogTest, WithoutNumberedHeadingsOnlyTheStartNumberIsOffered) {
  for (CItemDescr& level : e->GetStyles().LevelItems()) level.m_nKind = ITEM_KIND_UNUSED;
  tagPagenoFieldValues field;
  field.nLevel = 4;  // a field from a document that had that level
  CExpressionPagenoDialog dlg(e, field, app.Main());
  bool chapterOff = false, startOn = false;
  Script({[&](HWND d) {
    chapterOff = !Enabled(d, IDC_PAGENO_IN_CHAPTER) && !Checked(d, IDC_PAGENO_IN_CHAPTER);
    startOn = Checked(d, IDC_PAGENO_FROM_START) && Enabled(d, IDC_PAGENO_START);
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(chapterOff);
  EXPECT_TRUE(startOn);
  EXPECT_EQ(field.nLevel, -1);
}

// The second step can run only because the refused OK left the dialog open. 320.5 lies just over
// the upper limit of 320; one message is shown, the focus is in the width box, and after Cancel
// the field still holds 700.
TEST_F(PagenoDialogTest, AWidthOutsideTheRangeKeepsTheDialogOpen) {
  tagPagenoFieldValues field;
  field.nNumberWidth = 700;
  CExpressionPagenoDialog dlg(e, field, app.Main());
  bool focused = false;
  Script({[&](HWND d) {
            Type(d, IDC_PAGENO_WIDTH, "320.5");
            Click(d, IDOK);
          },
          [&](HWND d) {
            focused = GetFocus() == GetDlgItem(d, IDC_PAGENO_WIDTH);
            Click(d, IDCANCEL);
          }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(focused);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::string("请输入一个在 0 和 320 之间的数字。"));
  EXPECT_EQ(field.nNumberWidth, 700);
}

}  // namespace

}  // namespace expressionpagenodialog_test
