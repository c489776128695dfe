// The library edit's browse button: its width and place in the non-client area, the keys
// calculator mode refuses, Alt+Down, the file dialog of file mode, and an edit without a
// button that behaves as a plain edit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/commdlg.h"
#include "platform/win/headless.h"
#include "tests/support/platform/controls/dialog_script_util.h"
#include "uilib/controls/kitedit.h"

namespace kitedit_test {
namespace {

// These tests put edits into a popup parent in a headless session and give them a button mode.
// They then send window messages, call PreTranslateMessage directly, or run the browse action
// itself. The parent collects the notification codes its children send, so a test can tell whether
// a change was announced. For the file dialog a script is queued before the action starts, and the
// edit's text, modify flag and the parent's codes are read once the idle steps are drained.
class CRecordingParent : public CWnd {
 public:
  std::vector<UINT> codes;
  int Count(UINT code) const { return (int)std::count(codes.begin(), codes.end(), code); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    codes.push_back(HIWORD(wParam));
    return TRUE;
  }
};

class CCountingEdit : public CKitEdit {
 public:
  int actions = 0;
  // Counted before the base class acts, so the count shows that the key arrived whatever the mode
  // then does.
  void RunBrowseAction() override {
    ++actions;
    CKitEdit::RunBrowseAction();
  }
};

class KitEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "编辑", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                nullptr));
  }
  void TearDown() override {
    ::ReleaseCapture();
    parent.DestroyWindow();
    dlgtest::DrainIdleSteps();
  }
  void Make(CEdit& edit, UINT nID, int y = 10) {
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, y, 210, y + 24), &parent, nID));
  }
  // Hands the character to the filter without dispatching it, so an accepted one is not typed.
  // TRUE means the edit consumed it.
  BOOL Char(CKitEdit& edit, UINT ch) {
    MSG msg = {edit.GetSafeHwnd(), WM_CHAR, ch, 0, 0, {0, 0}};
    return edit.PreTranslateMessage(&msg);
  }
  CRecordingParent parent;
};

TEST_F(KitEditTest, TheButtonTakesItsWidthFromTheRightOfTheClientArea) {
  CEdit plain;
  Make(plain, 1, 10);
  CRect rectPlain;
  plain.GetClientRect(rectPlain);

  struct Case {
    int mode;
    int width;
  };
  const Case cases[] = {
      {CKitEdit::BrowseMode_Custom, 20}, {CKitEdit::BrowseMode_File, 24}, {CKitEdit::BrowseMode_Calculator, 24}};
  int y = 40;
  for (const Case& c : cases) {
    CKitEdit edit;
    Make(edit, 2, y);
    // The rows are 24 high, so a step of 30 keeps the edits apart: 40 to 64, 70 to 94, 100 to 124.
    y += 30;
    if (c.mode == CKitEdit::BrowseMode_Custom) edit.SetCustomBrowseButton(TRUE, "...");
    if (c.mode == CKitEdit::BrowseMode_File) edit.SetFileBrowseButton("svf", nullptr);
    if (c.mode == CKitEdit::BrowseMode_Calculator) edit.SetCalculatorButton();
    EXPECT_EQ(edit.GetButtonWidth(), c.width) << c.mode;
    CRect rectClient;
    edit.GetClientRect(rectClient);
    // Measured against a plain edit of the same size and styles, so the border's thickness cancels
    // out and only the button's width remains.
    EXPECT_EQ(rectClient.Width(), rectPlain.Width() - c.width) << c.mode;
    // The button lies right of the client area; the caption code marks it for the mouse.
    EXPECT_EQ(edit.GetButtonRect().left, rectClient.right) << c.mode;
    EXPECT_EQ(edit.GetButtonRect().Width(), c.width) << c.mode;
    CRect rectWindow;
    edit.GetWindowRect(rectWindow);
    // Half a button in from the right edge, 10 pixels for a width of 20 and 12 for 24.
    // WM_NCHITTEST takes screen coordinates, hence the window rectangle.
    const CPoint ptButton(rectWindow.right - c.width / 2, rectWindow.CenterPoint().y);
    EXPECT_EQ(edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptButton.x, ptButton.y)), HTCAPTION) << c.mode;
    // Switched off, the edit is a plain edit again.
    edit.SetCustomBrowseButton(FALSE);
    // The one call ends file and calculator mode too, as the loop makes it in all three cases.
    edit.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Width(), rectPlain.Width()) << c.mode;
    EXPECT_TRUE(edit.GetButtonRect().IsRectEmpty()) << c.mode;
  }
}

TEST_F(KitEditTest, AnEditWithoutAButtonHasNoNonClientChange) {
  CEdit plain;
  CKitEdit edit;
  Make(plain, 1, 10);
  Make(edit, 2, 40);
  CRect a, b;
  plain.GetClientRect(a);
  edit.GetClientRect(b);
  // The edits stand at different heights, but client rectangles start at 0,0 and so compare equal.
  EXPECT_EQ(a, b);
  CRect rectWindow;
  edit.GetWindowRect(rectWindow);
  // Five pixels in from the right, where a button of 20 or 24 would lie if there were one.
  const CPoint pt(rectWindow.right - 5, rectWindow.CenterPoint().y);
  EXPECT_EQ(edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTCLIENT);
  // Alt+Down is the edit's own key.
  MSG msg = {edit.GetSafeHwnd(), WM_SYSKEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_FALSE(edit.PreTranslateMessage(&msg));
  EXPECT_TRUE(edit.AcceptsCalculatorChar('x') == FALSE);  // the rule alone; no mode applies it
  EXPECT_FALSE(Char(edit, 'x'));
}

TEST_F(KitEditTest, CalculatorModeRefusesASecondSeparatorAndAMinusNotAtTheStart) {
  CKitEdit edit;
  Make(edit, 2);
  edit.SetCalculatorButton();
  struct Case {
    const char* text;
    int selStart;
    UINT ch;
    BOOL accepted;
  };
  // Comma and point count as the same separator: "1,5" refuses a point and "1.5" a comma. A minus
  // needs the caret at 0 and no minus there already, so "15" takes it and "-15" does not.
  // Backspace arrives as a character as well and must pass.
  const Case cases[] = {
      {"1", 1, '5', TRUE},    {"15", 2, '.', TRUE},   {"15", 2, ',', TRUE},  {"1,5", 3, '.', FALSE},
      {"1.5", 3, ',', FALSE}, {"1.5", 3, '.', FALSE}, {"15", 0, '-', TRUE},  {"15", 1, '-', FALSE},
      {"-15", 0, '-', FALSE}, {"15", 2, 'a', FALSE},  {"15", 2, ' ', FALSE}, {"15", 2, VK_BACK, TRUE},
      {"", 0, '-', TRUE},
  };
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    // Equal start and end set a bare caret, so no case here replaces selected text.
    edit.SetSel(c.selStart, c.selStart);
    EXPECT_EQ(edit.AcceptsCalculatorChar(c.ch), c.accepted) << c.text << " " << (char)c.ch;
    // A refused character is consumed before the edit sees it.
    EXPECT_EQ(Char(edit, c.ch), !c.accepted) << c.text << " " << (char)c.ch;
  }
}

TEST_F(KitEditTest, AltDownAndAltRightRunTheActionInEveryMode) {
  CCountingEdit edit;
  Make(edit, 2);
  edit.SetCustomBrowseButton(TRUE, "...");
  for (UINT vk : {VK_DOWN, VK_RIGHT, VK_UP}) {
    MSG msg = {edit.GetSafeHwnd(), WM_SYSKEYDOWN, vk, 0, 0, {0, 0}};
    // Up is left alone, so three keys give two actions.
    EXPECT_EQ(edit.PreTranslateMessage(&msg), vk != VK_UP);
  }
  EXPECT_EQ(edit.actions, 2);
  // A plain key typed is no action.
  EXPECT_FALSE(Char(edit, 'a'));
  EXPECT_EQ(edit.actions, 2);
}

class KitEditFileTest : public KitEditTest {
 protected:
  void SetUp() override {
    KitEditTest::SetUp();
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/taverix_kitedit_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    Make(edit, 7);
    edit.SetFileBrowseButton("svf", "文档(*.svf)|*.svf||");
  }
  void TearDown() override {
    // The base closes the windows and drains the idle steps before the folder is removed.
    KitEditTest::TearDown();
    std::string cmd = "rm -rf '" + dir + "'";
    (void)system(cmd.c_str());
  }
  // Runs the action; the script reads the dialog's name box, then types into it and presses
  // OK (or Cancel when typed is null).
  std::string Browse(const char* typed) {
    std::string seen;
    // Queued before the action, because the dialog is answered while RunBrowseAction is under way.
    // The script writes to a local through a reference, so it must have run before Browse returns.
    dlgtest::Script({[&, typed](HWND d) {
      char buf[512] = "";
      GetDlgItemTextA(d, edt1, buf, sizeof(buf));
      seen = buf;
      if (typed != nullptr) {
        SetDlgItemTextA(d, edt1, typed);
        dlgtest::ClickButton(d, IDOK);
      } else {
        dlgtest::ClickButton(d, IDCANCEL);
      }
    }});
    edit.RunBrowseAction();
    dlgtest::DrainIdleSteps();
    return seen;
  }
  CString Text() {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
  std::string dir;
  CKitEdit edit;
};

TEST_F(KitEditFileTest, BlankTextOpensTheDialogWithoutANameAndAChoiceIsTaken) {
  edit.SetWindowText("   ");
  dlgtest::DrainIdleSteps();
  // Setting the text of a single-line edit itself raises EN_UPDATE and EN_CHANGE, so those are
  // dropped before the browse is measured.
  parent.codes.clear();
  // No such file is created; the dialog has to accept a name that does not exist yet.
  const std::string path = dir + "/新.svf";
  EXPECT_EQ(Browse(path.c_str()), "");
  EXPECT_STREQ(Text(), path.c_str());
  // Setting a window's text clears the modify flag, so the control has to raise it again after
  // taking the choice.
  EXPECT_TRUE(edit.GetModify());
  EXPECT_GE(parent.Count(EN_CHANGE), 1);
  EXPECT_GE(parent.Count(EN_UPDATE), 1);
}

TEST_F(KitEditFileTest, TheSamePathChosenChangesNothing) {
  const std::string path = dir + "/a.svf";
  edit.SetWindowText(path.c_str());
  edit.SetModify(FALSE);
  dlgtest::DrainIdleSteps();
  parent.codes.clear();
  // The dialog starts in the text's folder with its name.
  EXPECT_EQ(Browse(path.c_str()), "a.svf");
  EXPECT_STREQ(Text(), path.c_str());
  EXPECT_FALSE(edit.GetModify());
  // Zero shows that the equal path is not written again, since even the same text would raise
  // EN_CHANGE.
  EXPECT_EQ(parent.Count(EN_CHANGE), 0);
  // Cancelled: nothing either.
  Browse(nullptr);
  EXPECT_STREQ(Text(), path.c_str());
  EXPECT_EQ(parent.Count(EN_CHANGE), 0);
}

}  // namespace
}  // namespace kitedit_test
