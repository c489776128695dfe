// Dialog data exchange: values to and from the controls, parsing and range messages, focus
// on failure, buttons and lists, control binding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ddx.h"
#include "platform/app/dialog.h"
#include "platform/core/exceptions.h"
#include "platform/core/strings_table.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/dlg_test_controls.h"

namespace ddx_test {

using namespace dlgtest;

namespace {

// Moves values between variables and the controls of a headless dialog and checks both directions.
// The fixture builds the dialog from an in-memory template, and Exchange runs a piece of exchange
// code with a CDataExchange for saving or loading, turning the exception of a failed exchange into
// false. Message boxes go to a recorder, so their texts can be compared. The DDV checks name no
// control: they concern the field of the DDX call before them, so the order of the two matters.
constexpr int kEdit = 200, kEdit2 = 201, kCheck = 210, kRadio1 = 220, kRadio2 = 221, kRadio3 = 222, kAfterRadios = 223,
              kCombo = 230, kList = 231;

// The order of the items matters: a radio group runs from a button with WS_GROUP to the next item
// with that style, in the order they are added here.
std::vector<BYTE> HostTemplate() {
  CDialogTemplateWriter w;
  w.SetDialog(WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 150, "交换", "MS Shell Dlg", 8);
  w.AddItem("TestEdit", kEdit, "", WS_TABSTOP | WS_VISIBLE, 5, 5, 60, 12);
  w.AddItem("TestEdit", kEdit2, "", WS_TABSTOP | WS_VISIBLE, 5, 20, 60, 12);
  w.AddItem("TestButton", kCheck, "检查", WS_TABSTOP | WS_VISIBLE | kBsAutoCheck, 5, 35, 60, 12);
  w.AddItem("TestButton", kRadio1, "一", WS_TABSTOP | WS_VISIBLE | WS_GROUP | kBsAutoRadio, 5, 50, 60, 12);
  w.AddItem("TestButton", kRadio2, "二", WS_VISIBLE | kBsAutoRadio, 5, 62, 60, 12);
  w.AddItem("TestEdit", kRadio2 + 50, "", WS_VISIBLE, 70, 62, 60, 12);  // not a radio: not counted
  w.AddItem("TestButton", kRadio3, "三", WS_VISIBLE | kBsAutoRadio, 5, 74, 60, 12);
  w.AddItem("TestButton", kAfterRadios, "下一组", WS_VISIBLE | WS_GROUP | kBsAutoRadio, 5, 86, 60, 12);
  w.AddItem("TestCombo", kCombo, "", WS_TABSTOP | WS_VISIBLE | WS_GROUP, 80, 5, 60, 50);
  w.AddItem("TestList", kList, "", WS_TABSTOP | WS_VISIBLE, 80, 60, 60, 50);
  return w.Build();
}

class DdxTest : public ::testing::Test {
 protected:
  // The control classes must be registered before the dialog is created, as its template names
  // them. The template bytes stay in a member because a later test creates a second dialog from
  // them.
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    RegisterTestControls();
    tmpl = HostTemplate();
    ASSERT_TRUE(dlg.CreateIndirect((LPCDLGTEMPLATE)tmpl.data(), nullptr));
    h = dlg.GetSafeHwnd();
    ASSERT_TRUE(h);
    recorder = std::make_unique<CMessageBoxRecorder>();
  }
  void TearDown() override {
    recorder.reset();
    // The dialog may be missing if SetUp stopped early at a failed assertion.
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  HWND Item(int id) { return GetDlgItem(h, id); }
  void SetText(int id, const char* s) { SetWindowTextA(Item(id), s); }
  // Runs one exchange; FALSE when it failed (CUserException).
  template <class F>
  bool Exchange(bool save, F body, CDataExchange** pOut = nullptr) {
    // Static, so the exchange outlives the call and a test can still read it through pOut. The
    // next call to the same instantiation destroys it.
    static std::unique_ptr<CDataExchange> last;
    last = std::make_unique<CDataExchange>(&dlg, save);
    // Set before the body runs, so that the caller has it after a failure too.
    if (pOut) *pOut = last.get();
    try {
      body(last.get());
      return true;
    } catch (CUserException* e) {
      // These exceptions are thrown as pointers, and whoever catches one has to release it. Other
      // kinds pass through to the test.
      e->Delete();
      return false;
    }
  }

  std::vector<BYTE> tmpl;
  CDialog dlg;
  HWND h = nullptr;
  std::unique_ptr<CMessageBoxRecorder> recorder;
};

}  // namespace

TEST_F(DdxTest, NumbersAndTextGoToTheControlsWithTheirUsualDigits) {
  // The values are chosen to show wrong conversions: 4000000000 would turn negative as an int, and
  // the byte 200 must appear as a number, not as a character.
  int i = -42;
  UINT u = 4000000000u;
  short s = -7;
  BYTE b = 200;
  double third = 1.0 / 3.0, tenth = 0.1, big = 1e20;
  float f = 1.0f / 3.0f;
  CString text = "中文 text";
  struct {
    std::function<void(CDataExchange*)> ddx;
    const char* shown;
  } cases[] = {
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, i); }, "-42"},
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, u); }, "4000000000"},
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, s); }, "-7"},
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, b); }, "200"},
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, third); }, "0.333333333333333"},  // 15 digits
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, tenth); }, "0.1"},
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, big); }, "1e+20"},
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, f); }, "0.333333"},  // 6 digits
      {[&](CDataExchange* p) { DDX_Text(p, kEdit, text); }, "中文 text"},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(Exchange(false, c.ddx));
    EXPECT_EQ(Text(Item(kEdit)), c.shown);
  }
  // Loading values into controls raises no message.
  EXPECT_EQ(recorder->Count(), 0u);
}

TEST_F(DdxTest, ValuesComeBackFromTheControls) {
  int i = 0;
  UINT u = 0;
  double d = 0;
  float f = 0;
  LONGLONG ll = 0;
  CString text;
  // The three characters take six bytes and the terminator one more. Five bytes of text would fit,
  // but the fifth is the first half of the third character, so only four are kept.
  char buf[6];
  // Blanks around a number are accepted.
  SetText(kEdit, "  -123 ");
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, i); }));
  EXPECT_EQ(i, -123);
  SetText(kEdit, "4294967295");
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, u); }));
  EXPECT_EQ(u, 4294967295u);
  SetText(kEdit, "-2.5e-3");
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, d); }));
  EXPECT_DOUBLE_EQ(d, -0.0025);
  SetText(kEdit, "0.333333");
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, f); }));
  EXPECT_FLOAT_EQ(f, 0.333333f);
  // Too large for 32 bits, so the value must be parsed at full width.
  SetText(kEdit, "9000000000");
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, ll); }));
  EXPECT_EQ(ll, 9000000000LL);
  SetText(kEdit, "中文字");
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, text); }));
  EXPECT_EQ(text, CString("中文字"));
  // A fixed buffer gets at most its size, never half a character.
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, buf, (int)sizeof buf); }));
  EXPECT_STREQ(buf, "中文");
  // A double survives the round trip through its 15 digits.
  double v = 123.456789012345;
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Text(p, kEdit, v); }));
  double back = 0;
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kEdit, back); }));
  // 123.456789012345 has exactly 15 significant digits, so nothing is lost in the text.
  EXPECT_DOUBLE_EQ(back, v);
}

TEST_F(DdxTest, UnreadableTextFailsWithTheFrameworkMessageAndFocusOnTheField) {
  // A number that does not fit its type fails like unreadable text: 3000000000 is above the int
  // limit of 2147483647, 40000 above 32767 for a short, and 1e40 above the float range. An empty
  // field is not read as 0 either. Only the byte case names its limits in the message.
  struct {
    const char* text;
    std::function<void(CDataExchange*)> ddx;
    const char* message;
  } cases[] = {
      {"abc", [](CDataExchange* p) { int v; DDX_Text(p, kEdit2, v); }, "请输入一个整数。"},
      {"", [](CDataExchange* p) { int v; DDX_Text(p, kEdit2, v); }, "请输入一个整数。"},
      {"12x", [](CDataExchange* p) { int v; DDX_Text(p, kEdit2, v); }, "请输入一个整数。"},
      {"3000000000", [](CDataExchange* p) { int v; DDX_Text(p, kEdit2, v); }, "请输入一个整数。"},
      {"40000", [](CDataExchange* p) { short v; DDX_Text(p, kEdit2, v); }, "请输入一个整数。"},
      {"-1", [](CDataExchange* p) { UINT v; DDX_Text(p, kEdit2, v); }, "请输入一个正整数。"},
      {"256", [](CDataExchange* p) { BYTE v; DDX_Text(p, kEdit2, v); }, "请输入一个在 0 和 255 之间的整数。"},
      {"1.5.2", [](CDataExchange* p) { double v; DDX_Text(p, kEdit2, v); }, "请输入一个数。"},
      {"nan", [](CDataExchange* p) { double v; DDX_Text(p, kEdit2, v); }, "请输入一个数。"},
      {"1e40", [](CDataExchange* p) { float v; DDX_Text(p, kEdit2, v); }, "请输入一个数。"},
  };
  for (auto& c : cases) {
    recorder->Clear();
    // The focus starts on the other edit, so finding it on the second one later shows that the
    // failure moved it.
    SetFocus(Item(kEdit));
    // -2 is neither of the values expected below, so an edit whose selection was never set would
    // be noticed.
    EditOf(Item(kEdit2))->selStart = -2;
    SetText(kEdit2, c.text);
    CDataExchange* pDX = nullptr;
    EXPECT_FALSE(Exchange(true, c.ddx, &pDX)) << c.text;
    ASSERT_EQ(recorder->Count(), 1u) << c.text;
    EXPECT_EQ(recorder->Last().text, c.message) << c.text;
    EXPECT_EQ(recorder->Last().type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
    EXPECT_EQ(GetFocus(), Item(kEdit2)) << c.text;
    // From 0 to -1 is how an edit control is told to select all its text.
    EXPECT_EQ(EditOf(Item(kEdit2))->selStart, 0) << c.text;  // its text selected
    EXPECT_EQ(EditOf(Item(kEdit2))->selEnd, -1) << c.text;
    // The exchange is still alive here because Exchange keeps the last one.
    EXPECT_EQ(pDX->m_idLastControl, (UINT)kEdit2);
  }
}

TEST_F(DdxTest, RangeChecksRefuseOnlyWhenSavingWithTheBoundsInTheMessage) {
  // Both bounds are allowed values: 16 passes for 1 to 16, and 320 for 0 to 320. DDV_MaxChars
  // counts bytes, so two Chinese characters are 4 and exceed a limit of 3, while one character
  // just fits a limit of 2.
  struct {
    std::function<void(CDataExchange*)> ddv;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {[](CDataExchange* p) { DDV_MinMaxInt(p, 17, 1, 16); }, "请输入一个在 1 和 16 之间的整数。"},
      {[](CDataExchange* p) { DDV_MinMaxInt(p, 16, 1, 16); }, nullptr},
      {[](CDataExchange* p) { DDV_MinMaxInt(p, -5, -4, 4); }, "请输入一个在 -4 和 4 之间的整数。"},
      {[](CDataExchange* p) { DDV_MinMaxUInt(p, 64, 1, 63); }, "请输入一个在 1 和 63 之间的整数。"},
      {[](CDataExchange* p) { DDV_MinMaxDWord(p, 0, 1, 4000000000u); }, "请输入一个在 1 和 4000000000 之间的整数。"},
      {[](CDataExchange* p) { DDV_MinMaxByte(p, 9, 10, 20); }, "请输入一个在 10 和 20 之间的整数。"},
      {[](CDataExchange* p) { DDV_MinMaxShort(p, -9, -8, 8); }, "请输入一个在 -8 和 8 之间的整数。"},
      {[](CDataExchange* p) { DDV_MinMaxLong(p, 3, 1, 2); }, "请输入一个在 1 和 2 之间的整数。"},
      {[](CDataExchange* p) { DDV_MinMaxDouble(p, 320.5, 0, 320); }, "请输入一个在 0 和 320 之间的数字。"},
      {[](CDataExchange* p) { DDV_MinMaxDouble(p, 320, 0, 320); }, nullptr},
      {[](CDataExchange* p) { DDV_MinMaxDouble(p, 0.5, 1, 50); }, "请输入一个在 1 和 50 之间的数字。"},
      {[](CDataExchange* p) { DDV_MinMaxFloat(p, 0.05f, 0.1f, 2.5f); }, "请输入一个在 0.1 和 2.5 之间的数字。"},
      {[](CDataExchange* p) { DDV_MaxChars(p, CString("中文"), 3); }, "请输入不多于 3 个的字符。"},
      {[](CDataExchange* p) { DDV_MaxChars(p, CString("中"), 2); }, nullptr},
  };
  for (auto& c : cases) {
    recorder->Clear();
    SetText(kEdit, "x");
    // The checks use the fixed values from the table, not the "x" in the edit; the DDX_Text call
    // serves only to name the field that gets the focus.
    bool ok = Exchange(true, [&](CDataExchange* p) {
      CString dummy;
      DDX_Text(p, kEdit, dummy);  // the field the check belongs to
      c.ddv(p);
    });
    EXPECT_EQ(ok, c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(recorder->Count(), 1u);
      EXPECT_EQ(recorder->Last().text, c.message);
      EXPECT_EQ(GetFocus(), Item(kEdit));
    } else {
      EXPECT_EQ(recorder->Count(), 0u);
    }
    // Loading never checks.
    recorder->Clear();
    EXPECT_TRUE(Exchange(false, [&](CDataExchange* p) {
      CString dummy;
      DDX_Text(p, kEdit, dummy);
      c.ddv(p);
    }));
    EXPECT_EQ(recorder->Count(), 0u);
  }
}

TEST_F(DdxTest, MaxCharsLimitsTheEditWhenLoading) {
  CString s = "abc";
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) {
    DDX_Text(p, kEdit, s);
    DDV_MaxChars(p, s, 12);
  }));
  // On loading, the check passes its maximum to the edit as an input limit: 12, whatever the
  // length of the present text.
  EXPECT_EQ(EditOf(Item(kEdit))->limit, 12);
}

TEST_F(DdxTest, ProgramStringTableOverridesTheBuiltInTexts) {
  // Static, so the table stays valid for as long as it is installed. %1 and %2 stand for the lower
  // and the upper bound.
  static const StringTableEntry table[] = {{AFX_IDP_PARSE_INT_RANGE, "范围：%1 到 %2"}};
  AfxSetStringTable(table, 1);
  SetText(kEdit, "1");
  EXPECT_FALSE(Exchange(true, [&](CDataExchange* p) {
    int v;
    DDX_Text(p, kEdit, v);
    DDV_MinMaxInt(p, v, 5, 9);
  }));
  // Remove the table before the assertions: a failed ASSERT leaves the test at once, and the
  // replaced text would stay for the tests that follow.
  AfxSetStringTable(nullptr, 0);
  ASSERT_EQ(recorder->Count(), 1u);
  EXPECT_EQ(recorder->Last().text, "范围：5 到 9");
}

TEST_F(DdxTest, CheckBoxesAndRadioGroups) {
  int check = 1;
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Check(p, kCheck, check); }));
  EXPECT_EQ(SendMessageA(Item(kCheck), kBmGetCheck, 0, 0), 1);
  check = 7;  // not a state: shown unchecked
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Check(p, kCheck, check); }));
  EXPECT_EQ(SendMessageA(Item(kCheck), kBmGetCheck, 0, 0), 0);
  // 2 is the third, indeterminate state of a check box; it is read back as it is, not reduced to
  // on or off.
  SendMessageA(Item(kCheck), kBmSetCheck, 2, 0);
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Check(p, kCheck, check); }));
  EXPECT_EQ(check, 2);

  // The group is the three radio buttons (the edit between them does not count, the
  // button with WS_GROUP starts the next group).
  int radio = 2;
  // The value is the position in the group counted from 0, so 2 checks the third button.
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Radio(p, kRadio1, radio); }));
  EXPECT_EQ(SendMessageA(Item(kRadio1), kBmGetCheck, 0, 0), 0);
  EXPECT_EQ(SendMessageA(Item(kRadio3), kBmGetCheck, 0, 0), 1);
  SendMessageA(Item(kRadio3), kBmSetCheck, 0, 0);
  SendMessageA(Item(kRadio2), kBmSetCheck, 1, 0);
  // A checked button in the next group must not influence the result: the value read is 1, for the
  // second button of the first group.
  SendMessageA(Item(kAfterRadios), kBmSetCheck, 1, 0);
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Radio(p, kRadio1, radio); }));
  EXPECT_EQ(radio, 1);
  SendMessageA(Item(kRadio2), kBmSetCheck, 0, 0);
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Radio(p, kRadio1, radio); }));
  // No button checked reads as -1, and loading -1 clears the whole group.
  EXPECT_EQ(radio, -1);
  radio = -1;
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Radio(p, kRadio1, radio); }));
  for (int id : {kRadio1, kRadio2, kRadio3}) EXPECT_EQ(SendMessageA(Item(id), kBmGetCheck, 0, 0), 0);
  EXPECT_EQ(SendMessageA(Item(kAfterRadios), kBmGetCheck, 0, 0), 1);  // the next group is untouched
}

TEST_F(DdxTest, ComboAndListBoxesByIndexAndByText) {
  // The first text is the beginning of the second, which lets the test tell prefix matches from
  // exact ones.
  for (const char* s : {"红", "红色", "绿色"}) {
    SendMessageA(Item(kCombo), kCbAdd, 0, (LPARAM)s);
    SendMessageA(Item(kList), kLbAdd, 0, (LPARAM)s);
  }
  int index = 2;
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) {
    DDX_CBIndex(p, kCombo, index);
    DDX_LBIndex(p, kList, index);
  }));
  EXPECT_EQ(ListOf(Item(kCombo))->cur, 2);
  EXPECT_EQ(ListOf(Item(kList))->cur, 2);
  // Both start at 0, so the 2 can only come from the controls.
  int a = 0, b = 0;
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) {
    DDX_CBIndex(p, kCombo, a);
    DDX_LBIndex(p, kList, b);
  }));
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);

  // By text: the prefix match picks the first item starting with it, the exact match the
  // item equal to it.
  CString text = "红";
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_CBString(p, kCombo, text); }));
  EXPECT_EQ(ListOf(Item(kCombo))->cur, 0);
  text = "红色";
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_CBStringExact(p, kCombo, text); }));
  EXPECT_EQ(ListOf(Item(kCombo))->cur, 1);
  CString got;
  // Saving gives the full text of the selected item, whichever way it was selected.
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_CBString(p, kCombo, got); }));
  EXPECT_EQ(got, CString("红色"));
  // A text that is no item is shown as the combo's text.
  text = "蓝色";
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_CBString(p, kCombo, text); }));
  EXPECT_EQ(Text(Item(kCombo)), "蓝色");

  // Only the beginning of the third item, so it is found by prefix and read back in full.
  text = "绿";
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_LBString(p, kList, text); }));
  EXPECT_EQ(ListOf(Item(kList))->cur, 2);
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_LBString(p, kList, got); }));
  EXPECT_EQ(got, CString("绿色"));
  text = "红";
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_LBStringExact(p, kList, text); }));
  EXPECT_EQ(ListOf(Item(kList))->cur, 0);
  text = "黑";
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_LBStringExact(p, kList, text); }));
  // Without a matching item the list loses its selection, and saving then empties the string,
  // which still held the text from before.
  EXPECT_EQ(ListOf(Item(kList))->cur, -1);
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_LBString(p, kList, got); }));
  EXPECT_EQ(got, CString(""));
}

TEST_F(DdxTest, ControlBindingSubclassesOnceAndUnknownIdsThrow) {
  CWnd edit;
  ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Control(p, kEdit, edit); }));
  EXPECT_EQ(edit.GetSafeHwnd(), Item(kEdit));
  // The permanent map returns this very object for the window, not a temporary wrapper.
  EXPECT_EQ(CWnd::FromHandlePermanent(Item(kEdit)), &edit);
  // A second exchange keeps the binding.
  ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Control(p, kEdit, edit); }));
  EXPECT_EQ(edit.GetSafeHwnd(), Item(kEdit));
  // The control still works through the object.
  edit.SetWindowText("经由对象");
  EXPECT_EQ(Text(Item(kEdit)), "经由对象");
  // The control lives until TearDown but the object only until the end of this test, so they have
  // to be separated first.
  edit.UnsubclassWindow();

  bool threw = false;
  try {
    // Built directly, because the Exchange helper catches only CUserException and an unknown
    // control id raises a different type.
    CDataExchange dx(&dlg, TRUE);
    int v;
    DDX_Text(&dx, 9999, v);
  } catch (CNotSupportedException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
}

TEST_F(DdxTest, UpdateDataReportsFailureAndSuccess) {
  // UpdateData creates the exchange and calls DoDataExchange with it, both for loading and for
  // saving. A failed check leaves the function by exception, so the fields after it are not
  // transferred.
  struct CHost : CDialog {
    int value = 5;
    double length = 2.25;
    void DoDataExchange(CDataExchange* pDX) override {
      DDX_Text(pDX, kEdit, value);
      DDV_MinMaxInt(pDX, value, 0, 10);
      DDX_Text(pDX, kEdit2, length);
    }
  } host;
  ASSERT_TRUE(host.CreateIndirect((LPCDLGTEMPLATE)tmpl.data(), nullptr));
  HWND hh = host.GetSafeHwnd();
  EXPECT_EQ(Text(GetDlgItem(hh, kEdit)), "5");  // OnInitDialog loaded the members
  EXPECT_EQ(Text(GetDlgItem(hh, kEdit2)), "2.25");
  SetWindowTextA(GetDlgItem(hh, kEdit), "11");
  EXPECT_FALSE(host.UpdateData(TRUE));
  EXPECT_EQ(host.value, 11);  // taken before the check refused it, as the exchange goes
  // Only the refused range is reported; UpdateData turns the exception into FALSE and adds no
  // message of its own.
  EXPECT_EQ(recorder->Count(), 1u);
  SetWindowTextA(GetDlgItem(hh, kEdit), "3");
  SetWindowTextA(GetDlgItem(hh, kEdit2), "1e-3");
  EXPECT_TRUE(host.UpdateData(TRUE));
  EXPECT_EQ(host.value, 3);
  EXPECT_DOUBLE_EQ(host.length, 0.001);
  // TearDown knows only the dialog of the fixture, so this one is destroyed here.
  host.DestroyWindow();
}

}  // namespace ddx_test
