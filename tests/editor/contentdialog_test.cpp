// "目录": the levels listed (only numbered heading levels, marked when they are in the table of
// contents), storing a level's entry, leader and lengths, a level that cannot be left while a
// field is unreadable, and the enabling of the page-number fields.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/contentdialog.h"
#include "editor/dialogs/numberingfields.h"
#include "editor_dialog_test.h"
#include "editor_testapp.h"
#include "platform/core/msgbox.h"

namespace contentdialog_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

class ContentsDialogTest : public EditorDialogTest {
 protected:
  void SetUp() override {
    EditorDialogTest::SetUp();
    NewDocumentWithEngine();
    // Heading levels 1, 2 and 5 exist; levels 1 and 5 are in the table of contents.
    for (int k = 0; k < ENGINE_LEVEL_COUNT; ++k) {
      e->GetStyles().LevelItems()[k].m_nKind = ITEM_KIND_UNUSED;
      e->GetStyles().ContentItems()[k].m_nKind = ITEM_KIND_UNUSED;
    }
    for (int k : {0, 1, 4}) {
      e->GetStyles().LevelItems()[k].m_nKind = ITEM_KIND_NUMBER;
      e->GetStyles().LevelItems()[k].m_strText = "%0%.";
    }
    for (int k : {0, 4}) e->GetStyles().ContentItems()[k].m_nKind = ITEM_KIND_NUMBER;
    // Level 2's style as a document without its entry reads it: the defaults.
    e->GetStyles().ContentItems()[1] = CContentDescr();
    e->GetStyles().ContentItems()[1].m_nKind = ITEM_KIND_UNUSED;
    e->GetStyles().ContentItems()[4].m_strLeader = "…";
    e->GetStyles().ContentItems()[4].m_bAlignPageNumber = 1;
    e->GetStyles().ContentItems()[4].m_nPageNumberWidth = 1250;
    e->GetStyles().ContentItems()[4].m_nReserved = 7;
    e->GetStyles().ContentItems()[4].m_nLastPageIndex = 9;
  }
};

TEST_F(ContentsDialogTest, OnlyExistingLevelsAreListedAndEachLineEditsItsLevel) {
  CContentDialog dlg(e, app.Main());
  std::vector<std::string> lines;
  std::string width, leader;
  bool leaderOn = false, hasEntry = true;
  int nLevelOfThird = -1, nRoom = 0;
  Script({[&](HWND d) {
    lines = Items(d, IDC_CONTENTS_LEVELS, true);
    nRoom = LineRoomAboveText(GetDlgItem(d, IDC_CONTENTS_LEVELS), " 1 √");
    hasEntry = Checked(d, IDC_CONTENTS_HAS_ENTRY);
    Choose(d, IDC_CONTENTS_LEVELS, 2, true);
    nLevelOfThird = dlg.m_nLevel;
    width = Text(d, IDC_CONTENTS_PAGE_WIDTH);
    leader = Text(d, IDC_CONTENTS_LEADER);
    leaderOn = Checked(d, IDC_CONTENTS_LEADER_ON);
    SavePicture(d, "contents");
    Click(d, IDCANCEL);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(lines, (std::vector<std::string>{" 1 √", " 2", " 5 √"}));
  EXPECT_GE(nRoom, 4) << "the ticks of neighbouring lines do not touch";
  EXPECT_TRUE(hasEntry);
  EXPECT_EQ(nLevelOfThird, 4);
  EXPECT_EQ(width, "12.5");
  EXPECT_EQ(leader, "…");
  EXPECT_TRUE(leaderOn);
}

TEST_F(ContentsDialogTest, OkStoresEntriesLeadersAndLengthsOfEveryVisitedLevel) {
  CContentDialog dlg(e, app.Main());
  std::string secondLine;
  Script({[&](HWND d) {
    // Level 1 leaves the table of contents.
    Click(d, IDC_CONTENTS_HAS_ENTRY);
    // Level 2 joins it, indented 4.1 mm.
    Choose(d, IDC_CONTENTS_LEVELS, 1, true);
    Click(d, IDC_CONTENTS_HAS_ENTRY);
    secondLine = Items(d, IDC_CONTENTS_LEVELS, true)[1];
    Type(d, IDC_NUM_INDENT, "4.1");
    // Level 5: the leader turned off although "…" stays selected; a right-aligned page number
    // 9.99 mm wide after "第", before "页"; the length of a fixed-length alignment.
    Choose(d, IDC_CONTENTS_LEVELS, 2, true);
    Click(d, IDC_CONTENTS_LEADER_ON);
    Type(d, IDC_CONTENTS_PAGE_WIDTH, "9.99");
    Type(d, IDC_CONTENTS_PAGE_PREFIX, "第");
    Type(d, IDC_CONTENTS_PAGE_SUFFIX, "页");
    Choose(d, IDC_NUM_ALIGN, 5);
    Type(d, IDC_NUM_LENGTH, "20");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(secondLine, " 2 √");
  EXPECT_EQ(e->GetStyles().ContentItems()[0].m_nKind, ITEM_KIND_UNUSED);
  EXPECT_EQ(e->GetStyles().ContentItems()[1].m_nKind, ITEM_KIND_NUMBER);
  EXPECT_EQ(e->GetStyles().ContentItems()[1].m_nTextIndent, 410);
  // The new entry is numbered as its heading level.
  EXPECT_EQ(e->GetStyles().ContentItems()[1].m_strText.str(), std::string("%0%."));
  const CContentDescr& five = e->GetStyles().ContentItems()[4];
  EXPECT_EQ(five.m_nKind, ITEM_KIND_NUMBER);
  EXPECT_EQ(five.m_strLeader.str(), std::string());
  EXPECT_EQ(five.m_nPageNumberWidth, 999);
  EXPECT_EQ(five.m_strPagePrefix.str(), std::string("第"));
  EXPECT_EQ(five.m_strPageSuffix.str(), std::string("页"));
  EXPECT_EQ(five.m_nAlign, 5);
  EXPECT_EQ(five.m_nLabelLength, 2000);
  EXPECT_EQ(five.m_nReserved, 7);
  EXPECT_EQ(five.m_nLastPageIndex, 9u);
  EXPECT_TRUE(boxes.empty());

  // The styles are part of the document: saved, opened and saved again, the same bytes.
  const std::string first = Path("contents.svf"), second = Path("contents2.svf");
  ASSERT_TRUE(pDoc->DoSave(first.c_str()));
  std::vector<CContentDescr> saved(e->GetStyles().ContentItems(), e->GetStyles().ContentItems() + ENGINE_LEVEL_COUNT);
  pDoc->OnCloseDocument();
  apptest::RunIdle();
  CPelmoraProgDoc* pAgain = OpenDocument(first);
  ASSERT_NE(nullptr, pAgain);
  CPelmora* e2 = EngineOf(pAgain);
  for (int k = 0; k < ENGINE_LEVEL_COUNT; ++k) {
    const CContentDescr &a = e2->GetStyles().ContentItems()[k], &b = saved[k];
    // A style without an entry is stored as such, nothing more.
    if (b.m_nKind == ITEM_KIND_UNUSED) {
      EXPECT_EQ(a.m_nKind, ITEM_KIND_UNUSED) << k;
      continue;
    }
    EXPECT_TRUE(a.IsEqual(b) && a.m_strLeader == b.m_strLeader && a.m_nPageNumberWidth == b.m_nPageNumberWidth &&
                a.m_strPagePrefix == b.m_strPagePrefix)
        << k;
  }
  ASSERT_TRUE(pAgain->DoSave(second.c_str()));
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

TEST_F(ContentsDialogTest, AnUnreadableLengthKeepsTheLevelSelected) {
  CContentDialog dlg(e, app.Main());
  int nSelected = -1, nLevel = -1;
  bool focused = false;
  Script({[&](HWND d) {
            Type(d, IDC_NUM_INDENT, "4,1mm");
            Choose(d, IDC_CONTENTS_LEVELS, 2, true);
          },
          [&](HWND d) {
            nSelected = Selection(d, IDC_CONTENTS_LEVELS, true);
            nLevel = dlg.m_nLevel;
            focused = GetFocus() == GetDlgItem(d, IDC_NUM_INDENT);
            Click(d, IDCANCEL);
          }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(nSelected, 0);
  EXPECT_EQ(nLevel, 0);
  EXPECT_TRUE(focused);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], std::string("请输入一个数。"));
}

TEST_F(ContentsDialogTest, FieldsAreEnabledByTheChecksAboveThem) {
  CContentDialog dlg(e, app.Main());
  std::vector<bool> lengthByAlign;
  bool widthWithRight = false, widthWithoutRight = true, leaderComboOff = true, allOff = true;
  Script({[&](HWND d) {
    Choose(d, IDC_CONTENTS_LEVELS, 2, true);
    for (int a = 0; a < 8; ++a) {
      Choose(d, IDC_NUM_ALIGN, a);
      lengthByAlign.push_back(Enabled(d, IDC_NUM_LENGTH));
    }
    widthWithRight = Enabled(d, IDC_CONTENTS_PAGE_WIDTH) && Enabled(d, IDC_CONTENTS_LEADER);
    Click(d, IDC_CONTENTS_LEADER_ON);
    leaderComboOff = !Enabled(d, IDC_CONTENTS_LEADER) && Enabled(d, IDC_CONTENTS_PAGE_WIDTH);
    Click(d, IDC_CONTENTS_PAGE_RIGHT);
    widthWithoutRight = Enabled(d, IDC_CONTENTS_PAGE_WIDTH) || Enabled(d, IDC_CONTENTS_LEADER_ON);
    Click(d, IDC_CONTENTS_HAS_ENTRY);
    allOff = !Enabled(d, IDC_NUM_ALIGN) && !Enabled(d, IDC_NUM_INDENT) && !Enabled(d, IDC_CONTENTS_SHOW_PAGE) &&
             !Enabled(d, IDC_CONTENTS_PAGE_PREFIX) && Enabled(d, IDC_CONTENTS_LEVELS);
    Click(d, IDCANCEL);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(lengthByAlign, (std::vector<bool>{false, false, false, true, true, true, true, true}));
  EXPECT_TRUE(widthWithRight);
  EXPECT_TRUE(leaderComboOff);
  EXPECT_FALSE(widthWithoutRight);
  EXPECT_TRUE(allOff);
}

}  // namespace

}  // namespace contentdialog_test
