// "请选择拼音" and "拼音设置": the reading lines and the first one selected, OK, double-click
// and Cancel; the modes, the prefix and suffix held to four bytes; the editor's answer to the
// lookup's reading choice.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/pinyinoptiondialog.h"
#include "editor/dialogs/selectpinyindialog.h"
#include "editor/editorformuladialogs.h"
#include "editor_dialog_test.h"
#include "editor_testapp.h"
#include "objects/formula/pinyinlookup.h"
#include "platform/core/msgbox.h"
#include "resources/resource.h"

namespace pinyindialogs_test {

using namespace editortest;
using dlgtest::Script;
using namespace dlgui;

class PinyinDialogTest : public EditorDialogTest {};

// Maps each index the lookup finds to its syllable text and keeps the order, so element i here is
// the reading the dialog shows in row i. The index buffer holds PINYIN_MAX_CHOICES entries, the
// same bound the lookup is given.
std::vector<CString> ReadingsOf(const char* pszChar) {
  int indexes[PINYIN_MAX_CHOICES];
  const int n = FindPinyinReadings(CString(pszChar), indexes, PINYIN_MAX_CHOICES);
  std::vector<CString> v;
  for (int i = 0; i < n; ++i) v.push_back(PinyinSyllableText(indexes[i]));
  return v;
}

TEST_F(PinyinDialogTest, TheChoiceListsEveryReadingWithTheCharacterAndTakesTheSelection) {
  const std::vector<CString> readings = ReadingsOf("啊");
  ASSERT_EQ(5u, readings.size());
  std::vector<std::string> items;
  int nSelected = -1;
  std::string caption;
  CSelectPinyinDialog dlg(CString("啊"), readings.data(), 5, app.Main());
  // Queued before DoModal, which blocks until the dialog closes. Items, selection and caption are
  // read before Choose moves the selection, so nSelected is the dialog's initial row.
  Script({[&](HWND d) {
    items = Items(d, IDC_PINYIN_LIST, true);
    nSelected = Selection(d, IDC_PINYIN_LIST, true);
    char sz[64] = "";
    GetWindowTextA(d, sz, sizeof(sz));
    caption = sz;
    Choose(d, IDC_PINYIN_LIST, 2, true);
    SavePicture(d, "select_pinyin");
    Click(d, IDOK);
  }});
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ("请选择拼音", caption);
  ASSERT_EQ(5u, items.size());
  // A row is the character in parentheses, two blanks and the reading; the first and last rows
  // together show that the order is kept.
  EXPECT_EQ("(啊)  " + std::string(readings[0].str()), items[0]);
  EXPECT_EQ("(啊)  " + std::string(readings[4].str()), items[4]);
  EXPECT_EQ(0, nSelected);
  EXPECT_EQ(2, dlg.m_nChosen);
}

TEST_F(PinyinDialogTest, ADoubleClickChoosesAndCancelGivesAnEmptyReading) {
  const std::vector<CString> readings = ReadingsOf("的");
  ASSERT_EQ(3u, readings.size());
  CSelectPinyinDialog dlg(CString("的"), readings.data(), 3, app.Main());
  Script({[&](HWND d) {
    HWND list = GetDlgItem(d, IDC_PINYIN_LIST);
    // LB_SETCURSEL sends the parent no notification, so the double-click is delivered by hand as
    // the WM_COMMAND a list box would send.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_PINYIN_LIST, LBN_DBLCLK), (LPARAM)list);
  }});
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, dlg.m_nChosen);
  // The editor answers the lookup through the dialog: Cancel, an empty reading.
  CFormulaDialogs* pPrevious = CEditorFormulaDialogs::Install();
  // LookupPinyin opens the dialog itself and waits for it, so the script has to be queued before
  // the call.
  Script({[&](HWND d) { Click(d, IDCANCEL); }});
  EXPECT_EQ(CString(), LookupPinyin(CString("的"), 1));
  Script({[&](HWND d) {
    Choose(d, IDC_PINYIN_LIST, 2, true);
    Click(d, IDOK);
  }});
  // Row 2 was chosen, so the lookup answers with readings[2], the text and not the index.
  EXPECT_EQ(readings[2], LookupPinyin(CString("的"), 1));
  // The checks since Install are EXPECTs, so a failed one still gets here and the previous dialogs
  // are put back for later tests.
  SetFormulaDialogs(pPrevious);
}

TEST_F(PinyinDialogTest, TheOptionsGiveTheModeAndAffixesOfAtMostFourBytes) {
  CPinyinOptionDialog dlg(app.Main());
  bool bFirstChecked = false;
  std::string caption;
  Script({[&](HWND d) {
            bFirstChecked = Checked(d, IDC_PINYIN_SHOW);
            char sz[64] = "";
            GetWindowTextA(d, sz, sizeof(sz));
            caption = sz;
            Click(d, IDC_PINYIN_SCREEN_ONLY);
            Type(d, IDC_PINYIN_PREFIX, "（（（");
            Type(d, IDC_PINYIN_SUFFIX, "）");
            SavePicture(d, "pinyin_options");
            Click(d, IDOK);
          }});
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ("拼音设置", caption);
  EXPECT_TRUE(bFirstChecked);
  // The modes are numbered from 0 in this check: the screen-only button gives 2.
  EXPECT_EQ(2, dlg.m_nMode);
  // Three characters are six bytes: the field takes four.
  EXPECT_EQ(CString("（（"), dlg.m_strPrefix);
  EXPECT_EQ(CString("）"), dlg.m_strSuffix);
}

}  // namespace pinyindialogs_test
