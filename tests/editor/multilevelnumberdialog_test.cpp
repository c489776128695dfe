// "标题编号式样": the level list and its marks, the earlier-level group's enabling, the "#" parts
// rebuilt when a level is stored, OK writing the levels and the contents styles, and the
// heading-numbering command of the running editor changing the headings' labels.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/multilevelnumberdialog.h"
#include "editor/dialogs/numberingfields.h"
#include "editor/editordialogs.h"
#include "editor_dialog_test.h"
#include "editor_testapp.h"
#include "model/paraarea.h"
#include "platform/core/msgbox.h"

namespace multilevelnumberdialog_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

// Fixture for the heading-numbering tests. The base set-up runs first, then a document with its
// engine is made, so each test starts with a fresh `e` and `pDoc` to open the dialog on.
class HeadingDialogTest : public EditorDialogTest {
 protected:
  void SetUp() override {
    EditorDialogTest::SetUp();
    NewDocumentWithEngine();
  }
};

TEST_F(HeadingDialogTest, TheListMarksNumberedLevelsAndTheFirstLevelHasNoEarlierGroup) {
  CMultiLevelNumberDialog dlg(e, app.Main());
  std::vector<std::string> levels, earlierOfLevel3;
  // The first three flags start opposite to the values expected below, so a script that never ran
  // cannot pass as a success.
  bool groupAtLevel1 = true, groupAtLevel2 = false, groupAtLevel2Symbol = true, fieldsUnshown = true;
  std::string style, suffix;
  int nRoom = 0;
  // The script is only queued here and runs inside DoModal, which is why its results go into
  // captured locals and are checked after the dialog has closed. It has to end with a click that
  // closes the dialog.
  Script({[&](HWND d) {
    levels = Items(d, IDC_LEVEL_LIST, true);
    nRoom = LineRoomAboveText(GetDlgItem(d, IDC_LEVEL_LIST), " 1 √");
    EXPECT_TRUE(Checked(d, IDC_NUM_NUMBER_RADIO));
    // Joined with "or", so a single enabled control of the group is enough to fail the check.
    // Level 1 has no level above it to show.
    groupAtLevel1 = Enabled(d, IDC_EARLIER_LEVEL) || Enabled(d, IDC_EARLIER_SHOWN) || Enabled(d, IDC_EARLIER_GROUP);
    style = Text(d, IDC_NUM_STYLE);
    suffix = Text(d, IDC_NUM_SUFFIX);
    Choose(d, IDC_LEVEL_LIST, 1, true);
    groupAtLevel2 = Enabled(d, IDC_EARLIER_LEVEL) && Enabled(d, IDC_EARLIER_SHOWN);
    // Level 2 does not show level 1 in its label yet, so the fields describing that part stay
    // disabled although the group itself is enabled.
    fieldsUnshown = !Enabled(d, IDC_EARLIER_STYLE) && !Enabled(d, IDC_EARLIER_PREFIX);
    Click(d, IDC_NUM_SYMBOL_RADIO);
    groupAtLevel2Symbol = Enabled(d, IDC_EARLIER_LEVEL);
    // Back to a number before leaving level 2, so that the symbol choice is not what the level
    // keeps.
    Click(d, IDC_NUM_NUMBER_RADIO);
    Choose(d, IDC_LEVEL_LIST, 2, true);
    earlierOfLevel3 = Items(d, IDC_EARLIER_LEVEL);
    SavePicture(d, "heading_numbering");
    Click(d, IDCANCEL);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  // Must stop the test on failure, because the lines below index up to levels[31].
  ASSERT_EQ(levels.size(), 32u);
  EXPECT_EQ(levels[0], " 1 √");
  EXPECT_EQ(levels[2], " 3 √");
  EXPECT_EQ(levels[3], " 4");
  EXPECT_EQ(levels[31], "32");
  EXPECT_GE(nRoom, 4) << "the ticks of neighbouring lines do not touch";
  EXPECT_EQ(style, "一，二，三，…");
  EXPECT_EQ(suffix, "、");
  EXPECT_FALSE(groupAtLevel1);
  EXPECT_TRUE(groupAtLevel2);
  EXPECT_TRUE(fieldsUnshown);
  EXPECT_FALSE(groupAtLevel2Symbol);
  EXPECT_EQ(earlierOfLevel3, (std::vector<std::string>{" 1", " 2"}));
}

TEST_F(HeadingDialogTest, EarlierLevelPartsAreRebuiltWhenLevelsChangeAndOkKeepsContentsWithoutEntries) {
  CMultiLevelNumberDialog dlg(e, app.Main());
  std::vector<std::string> earlierAfterCheck, earlierWhenBack;
  std::string styleWhenBack, suffixWhenBack;
  bool hashRefused = false;
  Script({[&](HWND d) {
            Choose(d, IDC_LEVEL_LIST, 2, true);  // level 3: (1)
            Choose(d, IDC_EARLIER_LEVEL, 0);
            Click(d, IDC_EARLIER_SHOWN);
            Choose(d, IDC_EARLIER_STYLE, NUMBER_STYLE_CHINESE);
            Type(d, IDC_EARLIER_SUFFIX, "#");
            // "#" separates the parts of the stored text, so a suffix holding it would split one
            // part into two. The move is refused with one message box and the selection stays at
            // index 0.
            Choose(d, IDC_EARLIER_LEVEL, 1);  // refused: the level stays
            hashRefused = Selection(d, IDC_EARLIER_LEVEL) == 0 && boxes.size() == 1;
            Type(d, IDC_EARLIER_SUFFIX, "-");
            Choose(d, IDC_EARLIER_LEVEL, 1);
            Click(d, IDC_EARLIER_SHOWN);
            Type(d, IDC_EARLIER_PREFIX, "%");
            earlierAfterCheck = Items(d, IDC_EARLIER_LEVEL);
            Choose(d, IDC_LEVEL_LIST, 3, true);  // level 4: numbered from here on
            Click(d, IDC_LEVEL_NUMBERED);
            Click(d, IDC_NUM_NUMBER_RADIO);
            // Returning fills the fields from what was stored for level 3. The style and suffix
            // read below are those of level 1, "-" included.
            Choose(d, IDC_LEVEL_LIST, 2, true);  // back to level 3
            earlierWhenBack = Items(d, IDC_EARLIER_LEVEL);
            styleWhenBack = Text(d, IDC_EARLIER_STYLE);
            suffixWhenBack = Text(d, IDC_EARLIER_SUFFIX);
            Choose(d, IDC_LEVEL_LIST, 1, true);  // level 2 loses its numbering
            // The same click that switched level 4 on switches level 2 off, as level 2 was
            // numbered before.
            Click(d, IDC_LEVEL_NUMBERED);
            Click(d, IDOK);
          }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(hashRefused);
  EXPECT_EQ(earlierAfterCheck, (std::vector<std::string>{" 1 √", " 2 √"}));
  EXPECT_EQ(earlierWhenBack, (std::vector<std::string>{" 1 √", " 2 √"}));
  EXPECT_EQ(styleWhenBack, "一，二，三，…");
  EXPECT_EQ(suffixWhenBack, "-");
  // The level's own part comes first, then one part for each earlier level shown, as %style.level%
  // with the level counted from 0. "%5.0%-" is level 1 in the Chinese style with "-" after it;
  // "%%" is a literal percent sign before level 2's "%0.1%".
  EXPECT_EQ(e->GetStyles().LevelItems()[2].m_strText.str(), std::string("(%0%)#%5.0%-#%%%0.1%"));
  EXPECT_EQ(e->GetStyles().LevelItems()[1].m_nKind, ITEM_KIND_UNUSED);
  EXPECT_EQ(e->GetStyles().LevelItems()[3].m_nKind, ITEM_KIND_NUMBER);
  EXPECT_EQ(e->GetStyles().LevelItems()[3].m_strText.str(), std::string("%0%"));
  // Contents styles: levels 1 and 2 had entries and take the levels' records; level 3 and 4
  // had none and keep having none.
  EXPECT_EQ(e->GetStyles().ContentItems()[0].m_strText.str(), e->GetStyles().LevelItems()[0].m_strText.str());
  EXPECT_EQ(e->GetStyles().ContentItems()[1].m_nKind, ITEM_KIND_UNUSED);  // level 2 itself is not numbered now
  EXPECT_EQ(e->GetStyles().ContentItems()[2].m_nKind, ITEM_KIND_UNUSED);
  // The text is copied even where the contents level stays unused; only the kind keeps it without
  // numbering.
  EXPECT_EQ(e->GetStyles().ContentItems()[2].m_strText.str(), e->GetStyles().LevelItems()[2].m_strText.str());
  EXPECT_EQ(e->GetStyles().ContentItems()[3].m_nKind, ITEM_KIND_UNUSED);
  // The label of a level-3 item numbered 2 after level 1 number 3 and level 2 number 4.
  const int numbers[ENGINE_LEVEL_COUNT] = {3, 4, 2};
  // Earlier parts are put before the level's own: 3 gives "三-", 4 gives "%4", and the own number 2
  // gives "(2)". Level 2 still supplies its number although its own numbering is off.
  EXPECT_EQ(e->GetStyles().LevelItems()[2].FormatMultiLevelText(2, 2, numbers).str(), std::string("三-%4(2)"));
}

// The running editor: the headings' labels follow the scheme chosen in the dialog.
TEST_F(HeadingDialogTest, TheMenuCommandChangesTheHeadingsLabels) {
  // Install returns the dialogs that were set before; they are put back once the command has run,
  // so later tests are not affected.
  CEngineDialogs* pOld = CEditorDialogs::Install();
  CPelmoraProgView* pView = ViewOf(pDoc);
  TypeBytes(pView, "A\rB\rC");
  const WORD words[3] = {PARA_FORMAT_HEADING_BASE, PARA_FORMAT_HEADING_BASE + 1, PARA_FORMAT_HEADING_BASE + 1};
  for (int i = 0; i < 3; ++i) {
    e->GetTyping().SetEditAnchor(-1);
    // Each paragraph is one letter and a return, so paragraph i starts at position 2 * i: A at 0,
    // B at 2, C at 4.
    e->m_nCaret = 2 * i;
    e->ApplyParagraphStyle(words[i]);
  }
  auto labels = [&]() {
    std::vector<std::string> v;
    for (int i = 0; i < 3; ++i) {
      CString strLabel;
      int nOffset = 0;
      CSize size;
      // A paragraph without a label adds nothing, so a missing label shows up as a shorter list in
      // the comparison.
      if (e->BuildNumberingLabel(e->LineFromPosition(2 * i), strLabel, nOffset, size)) v.push_back(strLabel.str());
    }
    return v;
  };
  EXPECT_EQ(labels(), (std::vector<std::string>{"一、", "1.", "2."}));
  Script({[&](HWND d) {
    Choose(d, IDC_LEVEL_LIST, 1, true);
    Choose(d, IDC_NUM_STYLE, NUMBER_STYLE_LETTER_LOWER);
    Click(d, IDC_EARLIER_SHOWN);
    Choose(d, IDC_EARLIER_STYLE, NUMBER_STYLE_ROMAN_UPPER);
    Type(d, IDC_EARLIER_SUFFIX, ".");
    Click(d, IDOK);
  }});
  Command(pView, ID_HEADING_NUMBERING);
  SetEngineDialogs(pOld);
  // Level 1 keeps its own "一、"; the Roman style applies only where level 2 repeats that number,
  // giving "I." before "a." and "b.".
  EXPECT_EQ(labels(), (std::vector<std::string>{"一、", "I.a.", "I.b."}));
  EXPECT_TRUE(pDoc->IsModified());

  const std::string first = Path("headings.svf"), second = Path("headings2.svf");
  ASSERT_TRUE(pDoc->DoSave(first.c_str()));
  // The first document is closed before its file is opened again, so the levels checked below come
  // from the file. After this only pAgain is used.
  pDoc->OnCloseDocument();
  apptest::RunIdle();
  CPelmoraProgDoc* pAgain = OpenDocument(first);
  ASSERT_NE(nullptr, pAgain);
  EXPECT_EQ(EngineOf(pAgain)->GetStyles().LevelItems()[1].m_strText.str(), std::string("%4%.#%1.0%."));
  ASSERT_TRUE(pAgain->DoSave(second.c_str()));
  // Saving the reopened document under a second name and comparing bytes shows that reading lost
  // or altered nothing that the writer puts out.
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

}  // namespace

}  // namespace multilevelnumberdialog_test
