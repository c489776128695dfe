// The calculator: a table of key sequences and the display they leave, keys by character and
// by virtual key, the error state, and the popup under a library edit (Esc, Enter, the button
// opening and closing it, the edit going away while it is open).
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/win/headless.h"
#include "uilib/controls/kitedit.h"
#include "uilib/toolbars/menu/calculatorbutton.h"
#include "uilib/toolbars/menu/kitcalculator.h"
#include "uilib/toolbars/menu/kitcalculatorpopup.h"

namespace kitcalculator_test {

using namespace menutest;

namespace {

class TestCalculator : public CKitCalculator {
 public:
  TestCalculator() = default;
  void PostNcDestroy() override {}
  UINT lastExtra = 0;
  void OnExtraCommand(UINT uiCmd) override { lastExtra = uiCmd; }
  BOOL MemoryMark() const {
    auto* p = dynamic_cast<CCalculatorDisplay*>(GetButton(0));
    return p != nullptr && p->m_bMemory;
  }
  CString ShownText() const {
    auto* p = dynamic_cast<CCalculatorDisplay*>(GetButton(0));
    return p != nullptr ? p->m_strText : CString();
  }
};

// Records the edit notifications its edits post.
class EditParent : public CWnd {
 public:
  std::vector<UINT> codes;
  BOOL Make(CWnd* pParent) {
    return Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(20, 120, 420, 320), pParent, 0x4400);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    codes.push_back(HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
  void PostNcDestroy() override {}
};

class CalculatorTest : public MenuTest {
 public:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_TRUE(calc.Create(frame, WS_CHILD | WS_VISIBLE, 0xE960));
    const CSize size = calc.CalcSize(FALSE);
    calc.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void TearDown() override {
    calc.DestroyWindow();
    MenuTest::TearDown();
  }
  // Presses the keys named by their texts, separated by blanks.
  void Press(const std::string& keys) {
    std::istringstream in(keys);
    std::string key;
    while (in >> key) ASSERT_TRUE(calc.PressKey(key.c_str())) << key;
  }
  TestCalculator calc;
};

TEST_F(CalculatorTest, KeySequencesLeaveTheDisplay) {
  struct Case {
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {"2 + 3 =", "5"},
      {"2 + 3 = =", "8"},                     // the stored 3 added again
      {"1 0 - 4 = =", "2"},                   // 6, then 6 - 4
      {"1 2 / 3 = =", "1.3333333333333333"},  // 4, then 4 / 3
      {"1 0 - 4 = 7 =", "3"},                 // a number typed after "=" is the left side again
      {"1 0 - 4 = 7 = =", "-1"},
      {"1 2 / 3 = 8 =", "2.6666666666666665"},
      {"1 0 - 4 = CE 7 =", "3"},
      {"2 + 3 = + 4 =", "9"},  // a new operation ends the repetition
      {"2 + 3 * 4 =", "20"},   // chained left to right
      {"2 * 3 - 1 =", "5"},
      {"5 0 + 1 0 %", "5"},
      {"5 0 + 1 0 % =", "55"},
      {"5 +/-", "-5"},
      {"5 +/- <-", "-5"},  // a result is no entry: backspace leaves it
      {"1 2 3 <-", "12"},
      {"7 <-", "0"},
      {"1 . 5 . 2", "1.52"},  // a second point is ignored
      {". 5", "0.5"},
      {"0 5", "5"},  // a leading zero is replaced
      {"0 0 0", "0"},
      {"9 Sqrt", "3"},
      {"4 1/x", "0.25"},
      {"4 +/- Sqrt", "Error"},
      {"1 / 0 =", "Error"},
      {"0 1/x", "Error"},
      {"1 / 0 = 5 + Sqrt MR", "Error"},  // only C and CE leave the error state
      {"1 / 0 = C", "0"},
      {"4 +/- Sqrt CE 7", "7"},
      {"1 0 0 0 0 0 0 0 0 0 0 0 * 1 0 0 0 0 0 0 0 0 0 0 0 =", "10000000000000000000000"},
      {"1 0 0 0 0 0 0 0 0 0 0 0 * 1 0 0 0 0 0 0 0 0 0 0 0 * 1 0 =", "1.000000e+23"},
      {". 1 + . 2 =", "0.3"},  // the binary rounding does not show
      {"1 / 3 =", "0.3333333333333333"},
      {"5 M+ C MR", "5"},
      {"2 + 3 M+ =", "5"},  // M+ completed the sum: "=" does not add again
      {"2 + 3 M+ MR", "5"},
  };
  for (const Case& c : cases) {
    calc.PressKey("C");
    calc.PressKey("MC");
    Press(c.keys);
    EXPECT_STREQ(calc.GetDisplayText(), c.shown) << c.keys;
    EXPECT_STREQ(calc.ShownText(), c.shown) << c.keys;
  }
}

TEST_F(CalculatorTest, MemoryKeysAndTheMemoryMark) {
  Press("2 + 3 M+");
  EXPECT_EQ(calc.GetMemory(), 5.0);
  EXPECT_TRUE(calc.MemoryMark());
  Press("C 4 M+ C MR");
  EXPECT_STREQ(calc.GetDisplayText(), "9");
  Press("MC");
  EXPECT_EQ(calc.GetMemory(), 0.0);
  EXPECT_FALSE(calc.MemoryMark());
  EXPECT_STREQ(calc.GetDisplayText(), "9");
}

TEST_F(CalculatorTest, ResultsWithoutANumberEnterTheErrorState) {
  calc.SetDisplayValue(1e300);
  Press("* =");
  EXPECT_TRUE(calc.IsError());
  EXPECT_STREQ(calc.GetDisplayText(), "Error");
  Press("CE");
  EXPECT_FALSE(calc.IsError());
}

TEST_F(CalculatorTest, KeysByCharacterAndByVirtualKey) {
  struct Key {
    UINT code;
    BOOL vk;
  };
  const Key keys[] = {{'1', FALSE}, {',', FALSE}, {'5', FALSE}, {'*', FALSE}, {'4', FALSE}, {VK_RETURN, TRUE}};
  for (const Key& k : keys) EXPECT_TRUE(calc.HandleKey(k.code, k.vk));
  EXPECT_STREQ(calc.GetDisplayText(), "6");
  EXPECT_TRUE(calc.HandleKey('@', FALSE));  // square root
  EXPECT_STREQ(calc.GetDisplayText(), "2.4494897427831779");
  EXPECT_TRUE(calc.HandleKey(VK_F9, TRUE));  // +/-
  EXPECT_TRUE(calc.HandleKey('r', FALSE));   // 1/x
  EXPECT_TRUE(calc.HandleKey(VK_DELETE, TRUE));
  EXPECT_STREQ(calc.GetDisplayText(), "0");
  // The memory keys want Ctrl; a character is no virtual key and the other way round.
  EXPECT_FALSE(calc.HandleKey('P', TRUE));
  EXPECT_FALSE(calc.HandleKey(VK_RETURN, FALSE));
  EXPECT_FALSE(calc.HandleKey('x', FALSE));
  // Outside a popup Esc is "C".
  Press("3 +");
  EXPECT_TRUE(calc.HandleKey(VK_ESCAPE, TRUE));
  Press("4 =");
  EXPECT_STREQ(calc.GetDisplayText(), "4");
}

TEST_F(CalculatorTest, ExtraCommandsFollowTheStandardKeys) {
  CStringList extra;
  extra.AddTail("&Tax");
  extra.AddTail("Net");
  calc.SetExtraCommands(extra);
  const CSize size = calc.CalcSize(FALSE);
  calc.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(calc.GetCount(), 2 + 25 + 2);
  EXPECT_EQ(calc.GetRows(), 6);
  Press("2 + 3");
  EXPECT_TRUE(calc.HandleKey('T', FALSE));
  EXPECT_EQ(calc.lastExtra, 100u);
  EXPECT_STREQ(calc.GetDisplayText(), "5");
  // The command completed the sum: "=" does not add again.
  Press("=");
  EXPECT_STREQ(calc.GetDisplayText(), "5");
  Press("Net");
  EXPECT_EQ(calc.lastExtra, 101u);
  // Every key lies inside the bar, none over another.
  CRect rectClient;
  calc.GetClientRect(rectClient);
  for (int i = 0; i < calc.GetCount(); ++i) {
    const CRect r = calc.GetButton(i)->Rect();
    EXPECT_FALSE(r.IsRectEmpty()) << i;
    EXPECT_TRUE(CRect().IntersectRect(r, rectClient)) << i;
    for (int j = 0; j < i; ++j) EXPECT_FALSE(CRect().IntersectRect(r, calc.GetButton(j)->Rect())) << i << " " << j;
  }
}

// ---- Under an edit ---------------------------------------------------------------------------------

class EditCalculatorTest : public MenuTest {
 public:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_TRUE(parent.Make(frame));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 160, 34), &parent, 0x4401));
    edit.SetCalculatorButton();
    edit.SetWindowText("12");
    HeadlessRunUntilIdle();
    parent.codes.clear();
  }
  int Count(UINT code) const { return (int)std::count(parent.codes.begin(), parent.codes.end(), code); }
  void TearDown() override {
    if (edit.GetSafeHwnd()) edit.DestroyWindow();
    parent.DestroyWindow();
    MenuTest::TearDown();
  }
  CKitCalculator* Calculator() {
    auto* p = dynamic_cast<CKitCalculatorPopup*>(edit.GetCalculatorPopup());
    return p != nullptr ? p->GetCalculator() : nullptr;
  }
  // A key as the message loop routes it: the focused calculator's filter first.
  BOOL Key(UINT message, UINT code) {
    CKitCalculator* pCalc = Calculator();
    if (pCalc == nullptr) return FALSE;
    MSG msg = {pCalc->GetSafeHwnd(), message, code, 0, 0, {0, 0}};
    const BOOL b = pCalc->PreTranslateMessage(&msg);
    HeadlessRunUntilIdle();
    return b;
  }
  EditParent parent;
  CKitEdit edit;
};

TEST_F(EditCalculatorTest, EscClosesThePopupWithoutTouchingTheEdit) {
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
  ASSERT_NE(Calculator(), nullptr);
  EXPECT_STREQ(Calculator()->GetDisplayText(), "12");
  Key(WM_CHAR, '+');
  Key(WM_CHAR, '5');
  EXPECT_TRUE(Key(WM_KEYDOWN, VK_ESCAPE));
  EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "12");
  EXPECT_EQ(Count(EN_CHANGE), 0);
}

TEST_F(EditCalculatorTest, EnterWritesTheResultAndClosesThePopup) {
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
  ASSERT_NE(Calculator(), nullptr);
  Key(WM_CHAR, '+');
  Key(WM_CHAR, '3');
  Key(WM_CHAR, '.');
  Key(WM_CHAR, '5');
  Key(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "15.5");
  // The text set, then the change told again for the owner as the user's own.
  EXPECT_EQ(Count(EN_CHANGE), 2);
  EXPECT_EQ(Count(EN_UPDATE), 2);
  EXPECT_EQ(CWnd::GetFocus(), &edit);
}

TEST_F(EditCalculatorTest, TheButtonOpensAndClosesThePopupAndAltDownOpensIt) {
  // A comma reads as a point.
  edit.SetWindowText("2,5");
  CRect rectWindow;
  edit.GetWindowRect(rectWindow);
  // A press and release on the button (client coordinates right of the text area).
  const CPoint pt = edit.GetButtonRect().CenterPoint();
  ASSERT_FALSE(edit.GetButtonRect().IsRectEmpty());
  edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  EXPECT_TRUE(edit.IsButtonPressed());
  edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  HeadlessRunUntilIdle();
  ASSERT_NE(Calculator(), nullptr);
  EXPECT_STREQ(Calculator()->GetDisplayText(), "2.5");
  // The popup lies under the edit's left edge.
  CRect rectPopup;
  edit.GetCalculatorPopup()->GetWindowRect(rectPopup);
  EXPECT_EQ(rectPopup.left, rectWindow.left);
  EXPECT_EQ(rectPopup.top, rectWindow.bottom);
  // The second click closes it.
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
  EXPECT_EQ(edit.GetCalculatorPopup(), nullptr);
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);

  MSG msg = {edit.GetSafeHwnd(), WM_SYSKEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_TRUE(edit.PreTranslateMessage(&msg));
  HeadlessRunUntilIdle();
  EXPECT_NE(edit.GetCalculatorPopup(), nullptr);
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
}

TEST_F(EditCalculatorTest, AnEditDestroyedWhileThePopupIsOpenClosesIt) {
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
  ASSERT_NE(Calculator(), nullptr);
  {
    CKitEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 50, 160, 74), &parent, 0x4402));
    other.SetCalculatorButton();
    edit.RunBrowseAction();  // closes the first popup
    HeadlessRunUntilIdle();
    other.RunBrowseAction();
    HeadlessRunUntilIdle();
    ASSERT_NE(other.GetCalculatorPopup(), nullptr);
  }
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(EditCalculatorTest, ATornOffCalculatorKeepsItsStateAndWorksAlone) {
  CStringList extra;
  extra.AddTail("&Tax");
  edit.SetCalculatorButton(&extra);
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
  ASSERT_NE(Calculator(), nullptr);
  Key(WM_CHAR, '+');
  Key(WM_CHAR, '3');
  Calculator()->PressKey("M+");
  Key(WM_CHAR, '4');
  auto* pPopup = dynamic_cast<CKitCalculatorPopup*>(edit.GetCalculatorPopup());
  auto* pBar = dynamic_cast<CKitCalculator*>(pPopup->CreateTearOffBar(frame, 0xE970, "计算器"));
  ASSERT_NE(pBar, nullptr);
  EXPECT_STREQ(pBar->GetDisplayText(), "4");
  EXPECT_EQ(pBar->GetMemory(), 15.0);
  EXPECT_EQ(pBar->GetExtraCommands().GetCount(), 1);
  EXPECT_EQ(pBar->GetCount(), 2 + 25 + 1);
  CString caption;
  pBar->GetWindowText(caption);
  EXPECT_STREQ(caption, "计算器");
  // Alone, Esc clears it and "=" writes nowhere.
  EXPECT_TRUE(pBar->HandleKey(VK_ESCAPE, TRUE));
  EXPECT_TRUE(pBar->HandleKey('7', FALSE));
  EXPECT_TRUE(pBar->HandleKey(VK_RETURN, TRUE));
  EXPECT_STREQ(pBar->GetDisplayText(), "7");
  EXPECT_NE(pBar->GetSafeHwnd(), nullptr);
  // The bar belongs to whoever asked for it (a frame's list of torn-off bars).
  pBar->DestroyWindow();
  delete pBar;
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
}

TEST_F(EditCalculatorTest, PictureOfThePopupUnderTheEdit) {
  CStringList extra;
  extra.AddTail("&Tax");
  edit.SetCalculatorButton(&extra);
  edit.SetWindowText("12.5");
  edit.RunBrowseAction();
  HeadlessRunUntilIdle();
  ASSERT_NE(Calculator(), nullptr);
  Key(WM_CHAR, '*');
  Key(WM_CHAR, '2');
  Calculator()->PressKey("M+");
  HeadlessRunUntilIdle();
  CRect rectEdit, rectPopup;
  edit.GetWindowRect(rectEdit);
  edit.GetCalculatorPopup()->GetWindowRect(rectPopup);
  // The crop of the reference picture: the edit and the popup under it.
  EXPECT_EQ(rectEdit.TopLeft(), CPoint(34, 153)) << "move the crop of uilib/calculator_popup.png";
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/uilib/calculator_popup.png";
  std::filesystem::create_directories(std::string(TAVERIX_TEST_OUTPUT) + "/uilib");
  EXPECT_TRUE(HeadlessSaveScreenPng(path.c_str())) << path;
}

}  // namespace
}  // namespace kitcalculator_test
