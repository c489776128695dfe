// "项目符号与编号": the action list each kind of paragraph is offered, the fields' enabling, the
// item written on OK (templates, the alignment's space, millimetres), refused input, and the
// bullets command of the running editor numbering a paragraph.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/itemsymbolornumberdialog.h"
#include "editor/dialogs/numberingfields.h"
#include "editor/editordialogs.h"
#include "editor_dialog_test.h"
#include "editor_testapp.h"
#include "model/paraarea.h"
#include "platform/controls/commctrl.h"
#include "platform/core/msgbox.h"

namespace itemsymbolornumberdialog_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

using BulletsDialogTest = EditorDialogTest;

// Runs the numbering dialog modally while a script works its controls as a user would. Each test
// hands over its script before the call that opens the dialog, because that call returns only once
// the script has closed the window. The script copies what the controls show into locals captured
// by reference, and the checks follow after the return, together with those on m_nAction and
// m_Item. The last test enters through the editor's menu command instead, so its dialog is opened
// by the engine through the installed dialog hooks, and the result is read from the engine's style
// table and from saved files.
std::string Gbk(const char* s) { return s; }

TEST_F(BulletsDialogTest, EachModeOffersItsActionsAndPreselectsOne) {
  const std::string change = "修改当前项目符号和编号", related = "修改相关的项目符号和编号",
                    startNew = "开始新的项目符号和编号", previous = "续接前段项目符号和编号",
                    remove = "取消项目符号和编号", create = "创建新的项目符号和编号",
                    above = "续接上文项目符号和编号", toItem = "将当前段落修改为普通的项目符号和编号",
                    levelToItem = "将相关段落修改为普通的项目符号和编号";
  // nSelected is an index into the row's own list, while nActionOnOk is a code independent of that
  // index: entry 0 yields 2 in mode 0, 1 in mode 2 and 0 in mode 10, where the first entry removes
  // the numbering.
  struct Case {
    int nMode;
    std::vector<std::string> actions;
    int nSelected;
    int nActionOnOk;
  } cases[] = {
      {0, {change, related, startNew, remove}, 0, 2},
      {1, {change, related, previous, remove}, 0, 2},
      {4, {change, related, previous, remove}, 0, 2},
      {2, {create}, 0, 1},
      {3, {create, above}, 1, 4},  // a plain paragraph after a list continues it
      {10, {remove, toItem, levelToItem}, 0, 0},
  };
  CItemDescr item;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMode);
    CItemSymbolOrNumberDialog dlg(&item, c.nMode, app.Main());
    std::vector<std::string> actions;
    // No row expects -2, so a script that did not run cannot pass for a list with a selection.
    int nSelected = -2;
    Script({[&](HWND d) {
      actions = Items(d, IDC_NUM_ACTION);
      nSelected = Selection(d, IDC_NUM_ACTION);
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(nSelected, c.nSelected);
    EXPECT_EQ(dlg.m_nAction, c.nActionOnOk);
  }
}

TEST_F(BulletsDialogTest, RemovingDisablesEveryFieldButTheActionAndFixedLengthsEnableTheLength) {
  CItemDescr number;
  number.m_nKind = ITEM_KIND_NUMBER;
  number.m_strText = "%0%.";
  CItemSymbolOrNumberDialog dlg(&number, 0, app.Main());
  // The action list and OK are left out on purpose: they must stay usable while removing and are
  // read separately below.
  const int fields[] = {IDC_NUM_SYMBOL_RADIO, IDC_NUM_NUMBER_RADIO, IDC_NUM_STYLE_LABEL, IDC_NUM_STYLE, IDC_NUM_PREFIX, IDC_NUM_SUFFIX,
                        IDC_NUM_START,        IDC_NUM_ALIGN,        IDC_NUM_INDENT, IDC_NUM_HANG, IDC_NUM_LENGTH,
                        IDC_NUM_SYMBOL,       IDC_NUM_FONT,         IDC_NUM_PARAGRAPH};
  std::vector<int> enabledWhenRemoving;
  bool actionEnabled = false, okEnabled = false;
  std::vector<bool> lengthByAlign;
  // Each flag starts as the opposite of what is expected, so a reading that was never taken fails
  // its check.
  bool symbolWithNumber = true, styleWithNumber = false, symbolWithSymbol = false, styleWithSymbol = true;
  Script({[&](HWND d) {
            styleWithNumber = Enabled(d, IDC_NUM_STYLE);
            symbolWithNumber = Enabled(d, IDC_NUM_SYMBOL);
            // Reads the length for each of the eight alignments. The edit and its spin button must
            // both be enabled to count as true, which entries 3 to 7 give. The loop leaves entry 7
            // chosen, so the length is enabled before the action is changed further down.
            for (int a = 0; a < 8; ++a) {
              Choose(d, IDC_NUM_ALIGN, a);
              lengthByAlign.push_back(Enabled(d, IDC_NUM_LENGTH) && Enabled(d, IDC_NUM_LENGTH_SPIN));
            }
            // The dialog opened on a number item, so the readings above are the number state. This
            // click swaps the two groups: the symbol becomes available and the number style does
            // not.
            Click(d, IDC_NUM_SYMBOL_RADIO);
            symbolWithSymbol = Enabled(d, IDC_NUM_SYMBOL);
            styleWithSymbol = Enabled(d, IDC_NUM_STYLE);
            Choose(d, IDC_NUM_ACTION, 3);  // 取消项目符号和编号
            // Collects the ids instead of a single flag, so that a failure names the fields that
            // stayed enabled.
            for (int id : fields)
              if (Enabled(d, id)) enabledWhenRemoving.push_back(id);
            actionEnabled = Enabled(d, IDC_NUM_ACTION);
            okEnabled = Enabled(d, IDOK);
            SavePicture(d, "bullets_removing");
            Click(d, IDCANCEL);
          }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(styleWithNumber);
  EXPECT_FALSE(symbolWithNumber);
  EXPECT_TRUE(symbolWithSymbol);
  EXPECT_FALSE(styleWithSymbol);
  EXPECT_EQ(lengthByAlign, (std::vector<bool>{false, false, false, true, true, true, true, true}));
  EXPECT_EQ(enabledWhenRemoving, std::vector<int>{});
  EXPECT_TRUE(actionEnabled);
  EXPECT_TRUE(okEnabled);
}

// The action list's entries passed with the arrow keys while it is open change nothing; the
// entry chosen with Enter does, as does the one the list shows when Escape closes it, and a
// step of the closed list.
TEST_F(BulletsDialogTest, OnlyAChosenActionChangesTheFields) {
  CItemDescr number;
  number.m_nKind = ITEM_KIND_NUMBER;
  number.m_strText = "%0%.";
  CItemSymbolOrNumberDialog dlg(&number, 0, app.Main());
  std::vector<bool> prefixEnabled;
  std::vector<int> selected;
  Script({[&](HWND d) {
    HWND actions = GetDlgItem(d, IDC_NUM_ACTION);
    // Sends one batch of keys straight to the action list, then records the prefix field's state
    // and the list's selection once. Both vectors thus hold one entry per call, in the order of
    // the calls below.
    auto keys = [&](std::initializer_list<UINT> vks) {
      for (UINT vk : vks) SendMessageA(actions, WM_KEYDOWN, vk, 0);
      prefixEnabled.push_back(Enabled(d, IDC_NUM_PREFIX));
      selected.push_back(Selection(d, IDC_NUM_ACTION));
    };
    // An empty batch records the opening state: entry 0, prefix enabled.
    keys({});
    keys({VK_F4, VK_DOWN, VK_DOWN, VK_DOWN});  // to 取消项目符号和编号, the list open
    keys({VK_ESCAPE});
    // Going back up shows entry 0 again, but the prefix stays disabled from the removal taken by
    // Escape. Only Enter in the next batch enables it.
    keys({VK_F4, VK_UP, VK_UP, VK_UP});
    keys({VK_RETURN});
    keys({VK_END});  // the list closed: the step is the choice
    Click(d, IDCANCEL);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  // Entries 1 and 3 are the batches with the list open: the selection has moved, to 3 and then to
  // 0, while the prefix state at the same index is still the one before.
  EXPECT_EQ(selected, (std::vector<int>{0, 3, 3, 0, 0, 3}));
  EXPECT_EQ(prefixEnabled, (std::vector<bool>{true, true, false, false, true, false}));
}

TEST_F(BulletsDialogTest, OkWritesTheTemplateTheChosenSpaceAndMillimetresWithoutTheFraction) {
  // The template is the prefix, the style code between percent signs, and the suffix. A percent
  // sign typed by the user is doubled: "50%" with style 0 gives "50%%" then "%0%", and "(" with
  // style 9 and "%)" gives "(%9%" then "%%)".
  struct Case {
    const char* prefix;
    int nStyle;
    const char* suffix;
    const char* text;
  } cases[] = {
      {"第", 5, "章", "第%5%章"},
      {"50%", 0, "", "50%%%0%"},
      {"(", 9, "%)", "(%9%%%)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CItemSymbolOrNumberDialog dlg(nullptr, 2, app.Main());
    std::string shown;
    Script({[&](HWND d) {
      // Without an item the dialog opens on the symbol kind, as the loop at the end of this test
      // shows, and the style is disabled there. The number kind therefore has to be chosen first.
      Click(d, IDC_NUM_NUMBER_RADIO);
      Choose(d, IDC_NUM_STYLE, c.nStyle);
      Type(d, IDC_NUM_PREFIX, c.prefix);
      Type(d, IDC_NUM_SUFFIX, c.suffix);
      Type(d, IDC_NUM_START, "3");
      // Entry 3 is the first alignment that enables the length, so it is chosen before the length
      // is typed.
      Choose(d, IDC_NUM_ALIGN, 3);
      Type(d, IDC_NUM_LENGTH, "4.1");
      Type(d, IDC_NUM_INDENT, "12.345");
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nAction, 1);
    EXPECT_EQ(dlg.m_Item.m_nKind, ITEM_KIND_NUMBER);
    EXPECT_EQ(dlg.m_Item.m_strText.str(), std::string(c.text));
    EXPECT_EQ(dlg.m_Item.m_nStart, 3);
    EXPECT_EQ(dlg.m_Item.m_nAlign, 3);
    // Lengths are stored in hundredths of a millimetre. In doubles 4.1 * 100 falls just below 410,
    // so cutting that product off directly would give 409.
    EXPECT_EQ(dlg.m_Item.m_nLabelLength, 410);
    // 12.345 mm is 1234.5 hundredths; the half is dropped, not rounded up to 1235.
    EXPECT_EQ(dlg.m_Item.m_nTextIndent, 1234);
    // What was typed reads back from the template unchanged.
    CString strPrefix, strSuffix;
    // Parsing has to undo the doubling: "50%%%0%" must come apart as the prefix "50%", style 0 and
    // an empty suffix.
    EXPECT_EQ(dlg.m_Item.ParseNumberTemplate(dlg.m_Item.m_strText, strPrefix, strSuffix), c.nStyle);
    EXPECT_EQ(strPrefix.str(), std::string(c.prefix));
    EXPECT_EQ(strSuffix.str(), std::string(c.suffix));
  }
  // The first two entries of the alignment list: the space picked is the space drawn (stored
  // code 0 draws a full-width space, code 1 a blank).
  for (int nEntry : {0, 1}) {
    CItemSymbolOrNumberDialog dlg(nullptr, 2, app.Main());
    Script({[&](HWND d) {
      Choose(d, IDC_NUM_ALIGN, nEntry);
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The first two entries are stored crosswise, entry 0 as 1 and entry 1 as 0, whereas entry 3
    // above is stored as 3.
    EXPECT_EQ(dlg.m_Item.m_nAlign, nEntry == 0 ? 1 : 0) << nEntry;
    EXPECT_EQ(dlg.m_Item.m_strText.str(), std::string("※"));
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BulletsDialogTest, UnreadableFieldsKeepTheDialogOpenWithTheFocusOnThem) {
  // The numbers lie just past their limits: 32001 is one above 32000, and 320.01 is one hundredth
  // above 320.
  struct Case {
    int nField;
    const char* text;
    const char* message;
  } cases[] = {
      {IDC_NUM_START, "32001", "请输入一个在 0 和 32000 之间的整数。"},
      {IDC_NUM_INDENT, "320.01", "请输入一个在 0 和 320 之间的数字。"},
      {IDC_NUM_INDENT, "abc", "请输入一个数。"},
      {IDC_NUM_PREFIX, "第#", "编号的前缀和后缀中不能含有字符“#”"},
      {IDC_NUM_SUFFIX, "#", "编号的前缀和后缀中不能含有字符“#”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The count of boxes below must cover this row's dialog alone.
    boxes.clear();
    CItemSymbolOrNumberDialog dlg(nullptr, 2, app.Main());
    bool focused = false;
    // The first step ends in a refused OK. The focus is read in a second step, which can only run
    // because the dialog is still open.
    Script({[&](HWND d) {
              Click(d, IDC_NUM_NUMBER_RADIO);
              Type(d, c.nField, c.text);
              Click(d, IDOK);
            },
            [&](HWND d) {
              focused = GetFocus() == GetDlgItem(d, c.nField);
              // Puts in a text that the field in question accepts, so that the second OK closes
              // the dialog without another message.
              Type(d, c.nField, c.nField == IDC_NUM_START ? "1" : c.nField == IDC_NUM_INDENT ? "0" : "x");
              Click(d, IDOK);
            }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Gbk(c.message));
    EXPECT_TRUE(focused);
  }
}

// The up-down buttons step the numbers written in their edits within the fields' ranges.
TEST_F(BulletsDialogTest, UpDownButtonsStepTheirFieldsWithinTheRanges) {
  // A negative delta adds one, a positive delta takes one away. 320.5 going up is held at 320, and
  // unreadable text counts as 0, so "abc" becomes 1. 0.5 going down would fall below 0 and is left
  // as it was.
  struct Case {
    int nSpin;
    int nEdit;
    const char* before;
    int nDelta;  // 0 or less: the upper arrow
    const char* after;
  } cases[] = {
      {IDC_NUM_START_SPIN, IDC_NUM_START, "32000", -1, "32000"}, {IDC_NUM_START_SPIN, IDC_NUM_START, "abc", -1, "1"},
      {IDC_NUM_START_SPIN, IDC_NUM_START, "0", 1, "0"},          {IDC_NUM_LENGTH_SPIN, IDC_NUM_LENGTH, "2.5", -1, "3.5"},
      {IDC_NUM_LENGTH_SPIN, IDC_NUM_LENGTH, "320.5", -1, "320"}, {IDC_NUM_INDENT_SPIN, IDC_NUM_INDENT, "0.5", 1, "0.5"},
  };
  // One dialog serves all the rows; each writes its own starting text first, so no result depends
  // on the row before.
  CItemSymbolOrNumberDialog dlg(nullptr, 2, app.Main());
  std::vector<std::string> results;
  Script({[&](HWND d) {
    for (const Case& c : cases) {
      SetDlgItemTextA(d, c.nEdit, c.before);
      // Builds the notification that the up-down control sends its parent. The position in it
      // stays 0, so the new number can only come from the edit's text. SendMessage returns after
      // the handler is done, and the edit can be read at once.
      NMUPDOWN nm{};
      nm.hdr.hwndFrom = GetDlgItem(d, c.nSpin);
      nm.hdr.idFrom = (UINT_PTR)c.nSpin;
      nm.hdr.code = UDN_DELTAPOS;
      nm.iDelta = c.nDelta;
      SendMessageA(d, WM_NOTIFY, (WPARAM)c.nSpin, (LPARAM)&nm);
      results.push_back(Text(d, c.nEdit));
    }
    Click(d, IDCANCEL);
  }});
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.after);
  EXPECT_EQ(results, expected);
}

// The running editor: the bullets command on a paragraph numbers it in the chosen style; the
// label shows it; the document survives saving and opening again.
TEST_F(BulletsDialogTest, TheMenuCommandNumbersTheParagraphInItsStyle) {
  CEngineDialogs* pOld = CEditorDialogs::Install();
  CPelmoraProgDoc* pDoc = NewDocument();
  ASSERT_NE(nullptr, pDoc);
  CPelmoraProgView* pView = ViewOf(pDoc);
  CPelmora* e = EngineOf(pDoc);
  TypeBytes(pView, "ab");
  Script({[&](HWND d) {
    SavePicture(d, "bullets_dialog");
    Click(d, IDC_NUM_NUMBER_RADIO);
    Choose(d, IDC_NUM_STYLE, NUMBER_STYLE_CHINESE);
    Type(d, IDC_NUM_PREFIX, "第");
    Type(d, IDC_NUM_SUFFIX, "条");
    Choose(d, IDC_NUM_ALIGN, 2);
    Click(d, IDOK);
  }});
  Command(pView, ID_BULLETS_NUMBERING);
  // The previous hooks go back as soon as the command has returned, ahead of the checks below.
  SetEngineDialogs(pOld);
  ASSERT_EQ(e->GetStyles().Items().GetSize(), 1);
  EXPECT_EQ(e->GetStyles().Items()[0]->m_strText.str(), std::string("第%5%条"));
  // The only item sits at index 0 of the table, and the paragraph's format word is then the base
  // value itself.
  EXPECT_EQ(e->GetParaFormatWord(0), PARA_FORMAT_ITEM_BASE);
  CString strLabel;
  int nOffset = 0;
  CSize size;
  ASSERT_TRUE(e->BuildNumberingLabel(0, strLabel, nOffset, size));
  EXPECT_EQ(strLabel.str(), std::string("第一条"));
  EXPECT_TRUE(pDoc->IsModified());

  const std::string first = Path("bullets.svf"), second = Path("bullets2.svf");
  ASSERT_TRUE(pDoc->DoSave(first.c_str()));
  // Closing ends the use of pDoc, pView and e; from here on the checks go through the pointers of
  // the reopened document.
  pDoc->OnCloseDocument();
  apptest::RunIdle();
  CPelmoraProgDoc* pAgain = OpenDocument(first);
  ASSERT_NE(nullptr, pAgain);
  CPelmora* e2 = EngineOf(pAgain);
  ASSERT_EQ(e2->GetStyles().Items().GetSize(), 1);
  EXPECT_TRUE(e2->GetStyles().Items()[0]->IsEqual(CItemDescr(*e2->GetStyles().Items()[0])));
  EXPECT_EQ(e2->GetStyles().Items()[0]->m_strText.str(), std::string("第%5%条"));
  ASSERT_TRUE(pAgain->DoSave(second.c_str()));
  // Equal bytes show that loading and saving again changed nothing in what the file holds.
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

}  // namespace

}  // namespace itemsymbolornumberdialog_test
