// "斜线表头": the label captions and edits shown for each kind and hidden without a head, the
// labels a kind does not show emptied on OK, and the editor's hook carrying the head both ways.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/tablebiasheaddialog.h"
#include "editor/editordialogs.h"
#include "editor_dialog_test.h"
#include "objects/table/tablecell.h"

namespace tablebiasheaddialog_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

using BiasHeadDialogTest = EditorDialogTest;

// The captions shown, in label order ("-" for a hidden label).
std::vector<std::string> Shown(HWND d) {
  // A label's caption and edit share an index in the two id arrays and must be shown or hidden
  // together. The index is also the label's place in m_strText.
  std::vector<std::string> v;
  for (int i = 0; i < 4; ++i) {
    const bool bCaption = Visible(d, CTableBiasHeadDialog::kCaptionIds[i]);
    const bool bEdit = Visible(d, CTableBiasHeadDialog::kEditIds[i]);
    EXPECT_EQ(bCaption, bEdit) << i;
    v.push_back(bCaption ? Text(d, CTableBiasHeadDialog::kCaptionIds[i]) : "-");
  }
  return v;
}

TEST_F(BiasHeadDialogTest, EachKindShowsItsLabelsAndOkEmptiesTheOthers) {
  CTableBiasHeadDialog dlg(nullptr, app.Main());
  std::vector<std::vector<std::string>> shown;
  bool bDefineAtStart = false;
  Script({[&](HWND d) {
    // Read before any click, so that it records the state the dialog opens in.
    bDefineAtStart = Checked(d, IDC_BIAS_DEFINE) && Checked(d, IDC_BIAS_KIND_FIRST);
    shown.push_back(Shown(d));
    // The first kind is already recorded, so the loop starts at the second. Five kinds and the
    // cleared check box make the six rows of expected, in this order.
    for (int id = IDC_BIAS_KIND_FIRST + 1; id <= IDC_BIAS_KIND_LAST; ++id) {
      Click(d, id);
      shown.push_back(Shown(d));
    }
    Click(d, IDC_BIAS_DEFINE);
    shown.push_back(Shown(d));
    // The second click brings the head back. The last kind clicked shows four labels, so all four
    // edits can be filled.
    Click(d, IDC_BIAS_DEFINE);
    Type(d, 1004, "科目");
    Type(d, 1006, "姓名");
    Type(d, 1008, "成绩");
    Type(d, 1011, "日期");
    SavePicture(d, "table_bias_head");
    // The second kind shows only three labels, so on OK the third text must survive and the fourth
    // be emptied.
    Click(d, IDC_BIAS_KIND_FIRST + 1);
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(bDefineAtStart) << "a new dialog defines a head of the first kind";
  const std::vector<std::vector<std::string>> expected = {
      {"行标题", "列标题", "-", "-"},
      {"行标题", "列标题", "数据标题", "-"},
      {"行标题一", "行标题二", "列标题", "-"},
      {"行标题", "列标题一", "列标题二", "-"},
      {"行标题一", "行标题二", "列标题一", "列标题二"},
      {"-", "-", "-", "-"},
  };
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(dlg.m_bDefine);
  EXPECT_EQ(dlg.m_nKind, 1);
  EXPECT_EQ(std::string(dlg.m_strText[2]), "成绩");
  EXPECT_EQ(std::string(dlg.m_strText[3]), "") << "the second kind shows three labels";
}

TEST_F(BiasHeadDialogTest, TheHookStartsFromTheCellsHeadAndCanReleaseIt) {
  // The hooks are global to the process: the previous ones are kept and put back at the end, so
  // that later tests don't run with these.
  CEngineDialogs* pOld = CEditorDialogs::Install();
  tagBiasHead head;
  // Kind 4 shows all four labels, so the fourth text can be read back from its edit.
  head.m_nKind = 4;
  head.m_strText[3] = "四";
  head.m_line.m_nWidth = 50;
  BOOL bOn = TRUE;
  int nKindShown = -1;
  std::string strFourth;
  Script({[&](HWND d) {
    // nKindShown stays -1 if no kind is checked, which would fail the comparison with 4.
    for (int id = IDC_BIAS_KIND_FIRST; id <= IDC_BIAS_KIND_LAST; ++id)
      if (Checked(d, id)) nKindShown = id - IDC_BIAS_KIND_FIRST;
    strFourth = Text(d, 1011);
    Click(d, IDC_BIAS_DEFINE);
    Click(d, IDOK);
  }});
  // Releasing the head still counts as OK, so the call returns true and the release is reported
  // through bOn alone.
  EXPECT_TRUE(GetEngineDialogs()->RunBiasHeadDialog(app.Main(), bOn, head));
  EXPECT_EQ(nKindShown, 4);
  EXPECT_EQ(strFourth, "四");
  EXPECT_FALSE(bOn) << "the check box cleared: the head goes";
  EXPECT_EQ(head.m_line.m_nWidth, 50u) << "the pen is kept";
  SetEngineDialogs(pOld);
}

}  // namespace
}  // namespace tablebiasheaddialog_test
