// The dialogs' spin helpers: the number in the edit is pulled into the range, stepped up for
// a change value of 0 or less and down for 1 or more while the result stays in range, and
// written back in its text form.
#include "engine/spinedit.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/ctlwrap.h"
#include "platform/win/headless.h"

namespace spinedit_test {

namespace {

class SpinEditTest : public ::testing::Test {
 protected:
  CWnd parent;
  CEdit edit;
  void SetUp() override {
    HeadlessInit();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &parent, 1001));
  }
  void TearDown() override {
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  std::string Text() const {
    CString s;
    edit.GetWindowText(s);
    return std::string((LPCSTR)s);
  }
  static NMUPDOWN Delta(int nDelta) {
    NMUPDOWN n{};
    n.iDelta = nDelta;
    return n;
  }
};

TEST_F(SpinEditTest, IntegerSteps) {
  struct Case {
    const char* text;
    int nMin, nMax, nDelta, nStep;
    const char* expected;
  } cases[] = {
      {"", 1, 24, 0, 1, "2"},           // no number reads 0, pulled to 1, stepped up
      {"abc", 1, 24, 1, 1, "1"},        // pulled to 1; stepping down would leave the range
      {"5", 1, 24, -1, 1, "6"},         // an up click
      {"5", 1, 24, 1, 1, "4"},          // a down click
      {"24", 1, 24, 0, 1, "24"},        // at the maximum an up click stays
      {"99", 1, 24, 1, 1, "23"},        // typed above: pulled to 24, then stepped down
      {"-7", 1, 24, -1, 1, "2"},        // typed below: pulled to 1, then stepped up
      {"10", 1, 64, -1, 5, "15"},       // step size
      {"2147483647", INT_MIN, INT_MAX, -1, 1, "2147483647"},  // no overflow at the ends
      {"-2147483648", INT_MIN, INT_MAX, 1, 1, "-2147483648"},
  };
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    NMUPDOWN n = Delta(c.nDelta);
    LRESULT result = 77;
    SpinEditInt(&n, &edit, c.nMin, c.nMax, &result, c.nStep);
    EXPECT_EQ(Text(), c.expected) << "text '" << c.text << "' delta " << c.nDelta;
    EXPECT_EQ(result, 0);
  }
}

TEST_F(SpinEditTest, RealSteps) {
  struct Case {
    const char* text;
    int nDelta;
    const char* expected;
  } cases[] = {
      {"12.5", -1, "13.5"},
      {"12.5", 1, "11.5"},
      {"200", -1, "200"},
      {"1.5", 1, "1.5"},  // 0.5 is below the minimum: the value stays
      {"x", -1, "2"},
  };
  for (const Case& c : cases) {
    edit.SetWindowText(c.text);
    NMUPDOWN n = Delta(c.nDelta);
    LRESULT result = 77;
    SpinEditDouble(&n, &edit, 1.0, 200.0, &result, 1.0);
    EXPECT_EQ(Text(), c.expected) << "double, text '" << c.text << "'";
    EXPECT_EQ(result, 0);

    edit.SetWindowText(c.text);
    result = 77;
    SpinEditFloat(&n, &edit, 1.0f, 200.0f, &result, 1.0f);
    EXPECT_EQ(Text(), c.expected) << "float, text '" << c.text << "'";
    EXPECT_EQ(result, 0);
  }
}

}  // namespace

}  // namespace spinedit_test
