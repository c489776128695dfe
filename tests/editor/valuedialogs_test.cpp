// The dialogs that ask one or two values: the hyperlink target, a polygon's side count, a
// rounded corner's radius with its spin button, and the texts and options of a replacement;
// and how they answer through the editor's dialog hooks.
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/hyperlinkdialog.h"
#include "editor/dialogs/polygonbordercountdialog.h"
#include "editor/dialogs/replacetextdialog.h"
#include "editor/dialogs/roundjoindialog.h"
#include "editor/editordialogs.h"
#include "editor_dialog_test.h"
#include "platform/controls/commctrl.h"
#include "resources/resource.h"

namespace valuedialogs_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

using ValueDialogTest = EditorDialogTest;

// The tests compare the recorded boxes with this text byte for byte, so a change of wording in the
// dialog's message must be made here too.
const char kNoLinkPath[] = "请指定超级链接的目标路径！";

// A click on an up-down button as the control reports it: iDelta -1 up, 1 down.
void Spin(HWND d, int nSpin, int nDelta) {
  // The notification is built by hand and sent straight to the dialog, so the dialog's own handler
  // has to change the edit. SendMessageA returns only after that handler has run, which lets a
  // script read the new text on its next line.
  NMUPDOWN nm{};
  nm.hdr.hwndFrom = GetDlgItem(d, nSpin);
  nm.hdr.idFrom = (UINT_PTR)nSpin;
  nm.hdr.code = UDN_DELTAPOS;
  nm.iDelta = nDelta;
  SendMessageA(d, WM_NOTIFY, (WPARAM)nSpin, (LPARAM)&nm);
}

TEST_F(ValueDialogTest, AnEnabledLinkNeedsAPathAndADisabledOneDoesNot) {
  const struct {
    bool enable;
    const char* path;
    bool accepted;
    const char* kept;
  } cases[] = {
      {true, "   ", false, ""}, {true, "", false, ""}, {true, "  a.svf ", true, "a.svf"}, {false, "", true, ""}};
  for (const auto& c : cases) {
    // The list of boxes belongs to the fixture and outlives one case, so a message from the
    // previous row would otherwise count for this one.
    boxes.clear();
    CHyperLinkDialog dlg(app.Main());
    dlg.m_bEnabled = c.enable ? 1 : 0;
    bool stayed = false;
    // Both handles are read while the dialog is open and compared after it has closed, when
    // GetDlgItem could no longer find the edit.
    HWND focus = nullptr, pathEdit = nullptr;
    Script({[&](HWND d) {
      Type(d, CHyperLinkDialog::IDC_LINK_PATH, c.path);
      Click(d, IDOK);
      stayed = IsWindow(d) && IsWindowVisible(d) && !boxes.empty();
      focus = GetFocus();
      pathEdit = GetDlgItem(d, CHyperLinkDialog::IDC_LINK_PATH);
      // A refused OK leaves the modal loop running, and DoModal returns only once Cancel ends it.
      // After an accepted OK there is no dialog left to click.
      if (stayed) Click(d, IDCANCEL);
    }});
    const INT_PTR r = dlg.DoModal();
    EXPECT_EQ(r, c.accepted ? IDOK : IDCANCEL) << "[" << c.path << "]";
    if (c.accepted) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(std::string(dlg.m_strPath), c.kept);
    } else {
      EXPECT_TRUE(stayed);
      EXPECT_EQ(boxes, std::vector<std::string>{kNoLinkPath});
      EXPECT_EQ(focus, pathEdit) << "the focus is on the path";
    }
  }
}

TEST_F(ValueDialogTest, ThePathAndEmbedControlsFollowTheCheckBox) {
  CHyperLinkDialog dlg(app.Main());
  std::vector<bool> states;
  Script({[&](HWND d) {
    SavePicture(d, "hyperlink_off");
    states.push_back(Enabled(d, CHyperLinkDialog::IDC_LINK_PATH));
    states.push_back(Enabled(d, CHyperLinkDialog::IDC_LINK_EMBEDDED));
    Click(d, CHyperLinkDialog::IDC_LINK_ENABLED);
    states.push_back(Enabled(d, CHyperLinkDialog::IDC_LINK_PATH));
    states.push_back(Enabled(d, CHyperLinkDialog::IDC_LINK_EMBEDDED));
    Click(d, CHyperLinkDialog::IDC_LINK_EMBEDDED);
    Type(d, CHyperLinkDialog::IDC_LINK_PATH, "课件.svf");
    SavePicture(d, "hyperlink_on");
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(states, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(dlg.m_bEnabled, 1);
  EXPECT_EQ(dlg.m_bEmbedded, 1);
  EXPECT_EQ(std::string(dlg.m_strPath), "课件.svf");
}

TEST_F(ValueDialogTest, TheHyperlinkHookCarriesTheLinkBothWays) {
  // Install hands back the dialogs that were active before; they are put back after the run so
  // that later tests do not find the editor's.
  CEngineDialogs* pOld = CEditorDialogs::Install();
  tagHyperLinkValues values;
  values.bEnabled = TRUE;
  values.strPath = "d:\\a.svf";
  values.bEmbedded = FALSE;
  values.strText = "第二段文字";
  std::string shown;
  // Starts as the opposite of the expected value, so a script that never ran fails the check
  // below.
  bool embedShown = true;
  Script({[&](HWND d) {
    shown = Text(d, CHyperLinkDialog::IDC_LINK_PATH);
    embedShown = Checked(d, CHyperLinkDialog::IDC_LINK_EMBEDDED);
    Click(d, CHyperLinkDialog::IDC_LINK_EMBEDDED);
    Click(d, IDOK);
  }});
  EXPECT_TRUE(GetEngineDialogs()->RunHyperlinkDialog(app.Main(), values));
  SetEngineDialogs(pOld);
  EXPECT_EQ(shown, "d:\\a.svf");
  EXPECT_FALSE(embedShown);
  EXPECT_TRUE(values.bEmbedded);
  // The script never touches this text, so it must come back as it went in.
  EXPECT_EQ(std::string(values.strText), "第二段文字");
}

TEST_F(ValueDialogTest, APolygonHasThreeToSixtyFourSides) {
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"2", false}, {"3", true}, {"64", true}, {"65", false}};
  for (const auto& c : cases) {
    boxes.clear();
    // Six is both the value the edit must show at first and the one that must survive a refusal:
    // typing 65 and cancelling leaves it at 6, typing 64 makes it 64.
    int sides = 6;
    std::string shown;
    Script({[&](HWND d) {
      shown = Text(d, CPolygonBorderCountDialog::IDC_SIDE_COUNT);
      Type(d, CPolygonBorderCountDialog::IDC_SIDE_COUNT, c.typed);
      Click(d, IDOK);
      if (!boxes.empty()) Click(d, IDCANCEL);
    }});
    EXPECT_EQ(CPolygonBorderCountDialog::AskSideCount(app.Main(), sides), c.accepted ? TRUE : FALSE) << c.typed;
    EXPECT_EQ(shown, "6");
    EXPECT_EQ(sides, c.accepted ? atoi(c.typed) : 6) << c.typed;
    if (!c.accepted) {
      EXPECT_EQ(boxes, std::vector<std::string>{"请输入一个在 3 和 64 之间的整数。"});
    }
  }
}

// The side count's arrows step it up and down within 3 to 64 (the up-down writes its edit
// itself: without a range of its own it would run from 100 down to 0, the upper arrow taking
// a side away).
TEST_F(ValueDialogTest, TheSideCountArrowsStepWithinThreeAndSixtyFour) {
  // A row with nullptr goes on from the text the last press left, giving 6, 7, 8, 7; the others
  // put their own text in first. At 64 up and at 3 down the text stays. The last row ends on 3,
  // which OK then returns in sides.
  const std::vector<CArrowPress> presses = {
      {nullptr, true, "7"}, {nullptr, true, "8"}, {nullptr, false, "7"},
      {"64", true, "64"},   {"3", false, "3"},    {"63", true, "64"},   {"4", false, "3"},
  };
  int sides = 6;
  std::vector<std::string> results;
  Script({[&](HWND d) {
    results = PressArrows(d, CPolygonBorderCountDialog::IDC_SIDE_COUNT, CPolygonBorderCountDialog::IDC_SIDE_COUNT_SPIN,
                          presses);
    Click(d, IDOK);
  }});
  EXPECT_TRUE(CPolygonBorderCountDialog::AskSideCount(app.Main(), sides));
  EXPECT_EQ(results, TextsAfter(presses));
  EXPECT_EQ(sides, 3);
}

TEST_F(ValueDialogTest, TheRadiusSpinStopsAtOneAndTheMaximum) {
  // A step that would leave the range is dropped, not cut to the limit: 1.5 down would be 0.5 and
  // 499.5 up would be 500.5, so both texts stay. 19 up with a maximum of 20 lands on the limit and
  // is taken.
  const struct {
    double max;
    const char* before;
    int delta;
    const char* after;
  } cases[] = {
      {500, "3", -1, "4"},     {500, "1.5", 1, "1.5"}, {500, "1", 1, "1"},   {500, "499.5", -1, "499.5"},
      {500, "500", -1, "500"}, {20, "19", -1, "20"},   {20, "20", -1, "20"}, {20, "2", 1, "1"},
  };
  for (const auto& c : cases) {
    CRoundJoinDialog dlg(app.Main());
    dlg.m_dMaxRadius = c.max;
    std::string after, initial;
    Script({[&](HWND d) {
      initial = Text(d, CRoundJoinDialog::IDC_RADIUS);
      SetDlgItemTextA(d, CRoundJoinDialog::IDC_RADIUS, c.before);
      Spin(d, CRoundJoinDialog::IDC_RADIUS_SPIN, c.delta);
      after = Text(d, CRoundJoinDialog::IDC_RADIUS);
      Click(d, IDCANCEL);
    }});
    dlg.DoModal();
    EXPECT_EQ(initial, "3");
    EXPECT_EQ(after, c.after) << c.before << " " << c.delta << " max " << c.max;
  }
}

TEST_F(ValueDialogTest, TheRadiusIsCheckedAgainstOneAndTheMaximum) {
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"0.9", false}, {"1", true}, {"80", true}, {"80.5", false}};
  for (const auto& c : cases) {
    boxes.clear();
    CRoundJoinDialog dlg(app.Main());
    // The maximum is set before the dialog runs. Both limits are allowed: 1 and 80 pass, 0.9 and
    // 80.5 bring a message.
    dlg.m_dMaxRadius = 80;
    Script({[&](HWND d) {
      Type(d, CRoundJoinDialog::IDC_RADIUS, c.typed);
      Click(d, IDOK);
      if (!boxes.empty()) Click(d, IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.typed;
    EXPECT_EQ(boxes.empty(), c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(dlg.m_dRadius, atof(c.typed));
    }
  }
}

TEST_F(ValueDialogTest, TheReplaceHookReturnsTextsAndOptions) {
  CEngineDialogs* pOld = CEditorDialogs::Install();
  tagReplaceValues values;
  bool downFirst = false;
  Script({[&](HWND d) {
    downFirst = Checked(d, CReplaceTextDialog::IDC_DOWN);
    Type(d, CReplaceTextDialog::IDC_FIND_TEXT, "三角形");
    Type(d, CReplaceTextDialog::IDC_REPLACE_TEXT, "Triangle");
    Click(d, CReplaceTextDialog::IDC_MATCH_CASE);
    Click(d, CReplaceTextDialog::IDC_MATCH_WIDTH);
    Click(d, CReplaceTextDialog::IDC_UP);
    SavePicture(d, "replace_text");
    Click(d, IDOK);
  }});
  EXPECT_TRUE(GetEngineDialogs()->RunReplaceDialog(app.Main(), values));
  // The second dialog needs its own script, set before it runs; this one only cancels, for which
  // the hook answers false.
  Script({[&](HWND d) { Click(d, IDCANCEL); }});
  tagReplaceValues cancelled;
  EXPECT_FALSE(GetEngineDialogs()->RunReplaceDialog(app.Main(), cancelled));
  SetEngineDialogs(pOld);
  EXPECT_TRUE(downFirst);
  EXPECT_EQ(std::string(values.strFind), "三角形");
  EXPECT_EQ(std::string(values.strReplace), "Triangle");
  EXPECT_TRUE(values.bMatchCase);
  EXPECT_FALSE(values.bWholeWord);
  EXPECT_TRUE(values.bMatchWidth);
  // Down was checked at the start, so the 1 comes from the click on Up.
  EXPECT_EQ(values.nDirection, 1);
}

}  // namespace
}  // namespace valuedialogs_test
