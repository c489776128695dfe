// Find, find next, replace and automatic pinyin in the running editor, each from its command
// as the menus send it, with the real dialogs driven as a user drives them: the pattern typed
// into the find dialog is found and found again; the replace dialog replaces every occurrence
// in its direction, stays open when nothing is found, opens again with the last texts and
// finds with the last pattern on Cancel; the pinyin options put
// brackets around the label; undo takes the label back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "dialog_test_util.h"
#include "editor/dialogs/replacetextdialog.h"
#include "editor/pelmoraprogdoc.h"
#include "editor/pelmoraprogview.h"
#include "engine/findpattern.h"
#include "platform/app/cmdtarget.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"

namespace findpinyin_endtoend_test {

namespace {

using dlgtest::Script;
using editortest::AppTest;
using namespace dlgui;

class FindPinyinEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    AppTest::TearDown();
  }
  // Whether the command is offered now, as the menu's update asks.
  int Enabled(UINT nID) {
    struct CRecorder : CCmdUI {
      int enabled = -1;
      void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    } ui;
    ui.m_nID = nID;
    ui.DoUpdate(app->m_pMainWnd, FALSE);
    return ui.enabled;
  }
  void Select(LONG nFrom, LONG nTo) {
    Engine()->SetCurrentArea(Engine());
    Engine()->GetTyping().SetEditAnchor(nFrom);
    Engine()->m_nCaret = nTo;
  }
  std::pair<LONG, LONG> Selection() {
    const LONG a = Engine()->GetTyping().GetEditAnchor();
    const LONG c = Engine()->GetCaret().GetCurArea()->m_nCaret;
    return a < 0 ? std::pair<LONG, LONG>(-1, -1) : std::pair<LONG, LONG>(std::min(a, c), std::max(a, c));
  }
};

// The find dialog opens with the last pattern selected in its box, as an edit of a dialog
// opens: the new word typed replaces it and is found.
TEST_F(FindPinyinEndToEndTest, TheFindDialogOpensWithTheLastPatternSelected) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CMessageBoxRecorder boxes;
  Type("unforgettable kangaroo");
  Select(-1, 0);
  Script({[&](HWND) { HeadlessType("unforgettable"); }, [&](HWND d) { Click(d, IDOK); }});
  Command(ID_EDIT_FIND);
  ASSERT_EQ(editortest::BodyOf(&g_FindPattern), "unforgettable");
  EXPECT_EQ(Selection(), std::make_pair(0, 13));

  Select(-1, 0);
  bool bPatternFocused = false;
  Script({[&](HWND d) {
            bPatternFocused = GetFocus() == GetDlgItem(d, IDC_ENGINE_WINDOW);
            HeadlessType("kangaroo");
          },
          [&](HWND d) { Click(d, IDOK); }});
  Command(ID_EDIT_FIND);
  EXPECT_TRUE(bPatternFocused);
  EXPECT_EQ(editortest::BodyOf(&g_FindPattern), "kangaroo") << "typing replaced the last pattern";
  EXPECT_EQ(Selection(), std::make_pair(14, 22));
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_MODEL_VALID(*Engine());
  EXPECT_MODEL_VALID(g_FindPattern);
  ExpectRoundTrip(Engine(), "find_selected_pattern");
}

TEST_F(FindPinyinEndToEndTest, ReplaceFindNextAndAutomaticPinyinFromTheMenus) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CMessageBoxRecorder boxes;
  Type("abc 我 abc");
  Select(-1, 0);

  // 0. Find: the pattern typed into the find dialog, searched from the beginning; find next
  //    goes on from the caret, then finds no more.
  Select(-1, 9);
  Script({[&](HWND d) {
    HWND hPattern = GetDlgItem(d, IDC_ENGINE_WINDOW);
    for (char c : std::string("abc")) SendMessageA(hPattern, WM_CHAR, (BYTE)c, 1);
    Click(d, IDC_FIND_WHOLE);
    Click(d, IDOK);
  }});
  Command(ID_EDIT_FIND);
  EXPECT_EQ(editortest::BodyOf(&g_FindPattern), "abc");
  EXPECT_EQ(Selection(), std::make_pair(0, 3));
  EXPECT_EQ(Enabled(ID_FIND_NEXT), 1);
  Command(ID_FIND_NEXT);
  EXPECT_EQ(Selection(), std::make_pair(7, 10));
  Command(ID_FIND_NEXT);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "未找到符合条件的对象");
  boxes.Clear();
  Select(-1, 0);

  // 1. The replace dialog's OK replaces upward from the caret: the first "abc" only.
  Select(-1, 4);
  Script({[&](HWND d) {
    dlgui::Type(d, CReplaceTextDialog::IDC_FIND_TEXT, "abc");
    dlgui::Type(d, CReplaceTextDialog::IDC_REPLACE_TEXT, "X");
    Click(d, CReplaceTextDialog::IDC_UP);
    Click(d, IDOK);
  }});
  Command(ID_EDIT_REPLACE);
  EXPECT_EQ(editortest::BodyOf(Engine()), "X 我 abc");
  EXPECT_EQ(Selection(), std::make_pair(-1, -1));
  EXPECT_EQ(boxes.Count(), 0u);

  // 2. Opened again with the last texts, OK finds nothing more upward: the message, and the
  //    dialog stays until Cancel, which finds with the pattern of the find dialog from the
  //    beginning.
  std::string shown;
  bool bStayed = false;
  Script({[&](HWND d) {
            shown = Text(d, CReplaceTextDialog::IDC_FIND_TEXT);
            Click(d, IDOK);
          },
          [&](HWND d) {
            bStayed = Text(d, CReplaceTextDialog::IDC_FIND_TEXT) == "abc";
            Click(d, IDCANCEL);
          }});
  Command(ID_EDIT_REPLACE);
  EXPECT_EQ(shown, "abc");
  EXPECT_TRUE(bStayed);
  EXPECT_EQ(editortest::BodyOf(Engine()), "X 我 abc");
  EXPECT_EQ(Selection(), std::make_pair(5, 8));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "未找到符合条件的对象");
  boxes.Clear();

  // 3. Cancel finds with the search pattern of the find dialog ("abc", found before the
  //    caret only from the beginning: the first search of Cancel starts at 0).
  Select(-1, 0);
  Script({[&](HWND d) { Click(d, IDCANCEL); }});
  Command(ID_EDIT_REPLACE);
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_EQ(Selection(), std::make_pair(5, 8));
  EXPECT_EQ(g_bHasFindPattern, 2);
  EXPECT_EQ(editortest::BodyOf(Engine()), "X 我 abc");

  // 4. Automatic pinyin on the hanzi, in brackets.
  Select(2, 4);
  EXPECT_EQ(Enabled(ID_AUTO_PINYIN), 1);
  EXPECT_EQ(Enabled(ID_HANZI_TO_PINYIN), 1);
  Script({[&](HWND d) {
    dlgui::Type(d, IDC_PINYIN_PREFIX, "(");
    dlgui::Type(d, IDC_PINYIN_SUFFIX, ")");
    Click(d, IDOK);
  }});
  Command(ID_AUTO_PINYIN);
  EXPECT_EQ(editortest::BodyOf(Engine()), "X ( ) abc");
  EXPECT_EQ(Engine()->m_arrObjects.GetSize(), 1);
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "autopinyin");

  // 5. One undo takes the label back.
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(editortest::BodyOf(Engine()), "X 我 abc");
  EXPECT_EQ(Engine()->m_arrObjects.GetSize(), 0);
  EXPECT_MODEL_VALID(*Engine());
  ExpectRoundTrip(Engine(), "autopinyin_undone");
}

// The replace dialog as teachers use it: whatever is selected, one 确定 replaces every
// occurrence from the caret on and closes the dialog; when nothing is found the message shows
// and the dialog stays open for a corrected text. One undo takes the replacement back, and the
// saved document opens again with it.
TEST_F(FindPinyinEndToEndTest, OneConfirmReplacesEveryOccurrenceAndNothingFoundKeepsTheDialog) {
  struct Case {
    const char* name;
    std::string text;
    LONG nAnchor, nCaret;            // the selection when the dialog opens (-1: only the caret)
    std::vector<std::string> finds;  // typed before each 确定
    std::string replacement;
    std::string result;
    size_t nMessages;
  };
  const Case cases[] = {
      {"an occurrence selected", "the cat and the dog and the end", 0, 3, {"the"}, "a", "a cat and a dog and a end", 0},
      {"only the caret", "速度和加速度", -1, 0, {"速度"}, "速率", "速率和加速率", 0},
      {"nothing found, then corrected", "速度和加速度", -1, 0, {"速渡", "速度"}, "速率", "速率和加速率", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteDocument(std::string("replace_") + std::to_string(&c - cases) + ".svf", c.text);
    if (started) Stop();
    ASSERT_TRUE(Start({path}));
    ASSERT_NE(Engine(), nullptr);
    ASSERT_EQ(editortest::BodyOf(Engine()), c.text);
    CMessageBoxRecorder boxes;
    Select(c.nAnchor, c.nCaret);
    HWND hFirst = nullptr;
    // The messages shown before each 确定: one more after every 确定 that found nothing.
    std::vector<size_t> messagesBefore;
    bool bSameDialog = true;
    std::vector<std::function<void(HWND)>> steps;
    for (const std::string& find : c.finds)
      steps.push_back([&, find](HWND d) {
        if (hFirst == nullptr) hFirst = d;
        bSameDialog = bSameDialog && d == hFirst;
        messagesBefore.push_back(boxes.Count());
        dlgui::Type(d, CReplaceTextDialog::IDC_FIND_TEXT, find.c_str());
        dlgui::Type(d, CReplaceTextDialog::IDC_REPLACE_TEXT, c.replacement.c_str());
        Click(d, IDOK);
      });
    Script(steps);
    Command(ID_EDIT_REPLACE);
    std::vector<size_t> expected;
    for (size_t i = 0; i < c.finds.size(); ++i) expected.push_back(i);
    EXPECT_EQ(messagesBefore, expected) << "after the message the dialog was still open";
    EXPECT_TRUE(bSameDialog);
    EXPECT_FALSE(IsWindow(hFirst)) << "the last 确定 closed the dialog";
    ASSERT_EQ(boxes.Count(), c.nMessages);
    if (c.nMessages > 0) {
      EXPECT_EQ(boxes.Last().text, "未找到符合条件的对象");
    }
    EXPECT_EQ(editortest::BodyOf(Engine()), c.result);
    EXPECT_MODEL_VALID(*Engine());

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(editortest::BodyOf(Engine()), c.text) << "one undo step";
    Command(ID_EDIT_REDO);
    EXPECT_EQ(editortest::BodyOf(Engine()), c.result);
    EXPECT_MODEL_VALID(*Engine());
    ExpectRoundTrip(Engine(), std::string("replace_all_") + std::to_string(&c - cases));

    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
    Stop();
    ASSERT_TRUE(Start({path}));
    ASSERT_NE(Engine(), nullptr);
    EXPECT_EQ(editortest::BodyOf(Engine()), c.result) << "saved and opened again";
    EXPECT_MODEL_VALID(*Engine());
  }
}

}  // namespace

}  // namespace findpinyin_endtoend_test
