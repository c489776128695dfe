// Where a button dropped on a toolbar goes, from the buttons' rectangles alone: rows found by
// their pitch, the left and right halves of a button, the end of a row and of the bar, hidden
// buttons, a vertical bar, the chevron kept last and the marker kept inside the client area.
#include "uilib/toolbars/toolbar/kittoolbardropplace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kittoolbardropplace_test {
namespace {

using Button = CKitToolBarDropPlace::tagButton;

// Buttons 23 x 22 side by side from x = 0; '|' starts a new row 24 below the last (a gap of
// 2), 'h' is a hidden button (empty rectangle at the row's end), 'b' a shown one.
std::vector<Button> Row(const std::string& kinds) {
  std::vector<Button> buttons;
  int x = 0, y = 0;
  for (char c : kinds) {
    if (c == '|') {
      x = 0;
      y += 24;
      continue;
    }
    if (c == 'h') {
      buttons.push_back({CRect(0, 0, 0, 0), TRUE});
      continue;
    }
    buttons.push_back({CRect(x, y, x + 23, y + 22), FALSE});
    x += 23;
  }
  return buttons;
}

// Buttons 23 x 22 one below the other from y = 0.
std::vector<Button> Column(int nCount) {
  std::vector<Button> buttons;
  for (int i = 0; i < nCount; ++i) buttons.push_back({CRect(0, i * 22, 23, i * 22 + 22), FALSE});
  return buttons;
}

struct Case {
  const char* name;
  std::vector<Button> buttons;
  BOOL bChevron;
  BOOL bHorz;
  CPoint point;
  int nIndex;
  CRect rectMarker;
};

TEST(KitToolBarDropPlace, FindsTheIndexAndTheMarker) {
  const CRect rectClient(0, 0, 200, 70);
  const std::vector<Case> cases = {
      {"empty bar: at the client's left edge", {}, FALSE, TRUE, CPoint(50, 5), 0, CRect(0, 0, 6, 70)},
      {"only the chevron", Row("b"), TRUE, TRUE, CPoint(50, 5), 0, CRect(0, 0, 6, 70)},
      {"left of the middle: before the button", Row("bbb"), FALSE, TRUE, CPoint(30, 5), 1, CRect(20, 0, 26, 22)},
      {"the middle itself: before the button", Row("bbb"), FALSE, TRUE, CPoint(34, 5), 1, CRect(20, 0, 26, 22)},
      {"right of the middle: after the button", Row("bbb"), FALSE, TRUE, CPoint(40, 5), 2, CRect(43, 0, 49, 22)},
      {"past the last button: the count", Row("bbb"), FALSE, TRUE, CPoint(150, 5), 3, CRect(66, 0, 72, 22)},
      {"a negative y counts as the first row", Row("bbb"), FALSE, TRUE, CPoint(30, -7), 1, CRect(20, 0, 26, 22)},
      {"the first button's marker stays inside", Row("bbb"), FALSE, TRUE, CPoint(2, 5), 0, CRect(0, 0, 6, 22)},
      {"a row below the last: none", Row("bbb"), FALSE, TRUE, CPoint(30, 50), -1, CRect(0, 0, 0, 0)},
      {"second row by the pitch", Row("bb|bb"), FALSE, TRUE, CPoint(30, 30), 3, CRect(20, 24, 26, 46)},
      {"past the end of the last row", Row("bb|bb"), FALSE, TRUE, CPoint(150, 30), 4, CRect(43, 24, 49, 46)},
      {"past the end of an earlier row: after its last", Row("bb|bb"), FALSE, TRUE, CPoint(150, 5), 2, CRect(43, 0, 49, 22)},
      {"hidden buttons keep their index", Row("bhb"), FALSE, TRUE, CPoint(30, 5), 2, CRect(20, 0, 26, 22)},
      {"past the end with the chevron: before it", Row("bbb"), TRUE, TRUE, CPoint(150, 5), 2, CRect(43, 0, 49, 22)},
      {"vertical: upper half", Column(3), FALSE, FALSE, CPoint(5, 25), 1, CRect(0, 19, 23, 25)},
      {"vertical: lower half", Column(3), FALSE, FALSE, CPoint(5, 40), 2, CRect(0, 41, 23, 47)},
      {"vertical: past the last button", Column(3), FALSE, FALSE, CPoint(5, 68), -1, CRect(0, 0, 0, 0)},
      {"vertical: the last marker stays inside", Column(3), FALSE, FALSE, CPoint(5, 65), 3, CRect(0, 63, 23, 69)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CRect rectClientOfCase = c.bHorz ? rectClient : CRect(0, 0, 23, 69);
    CRect rectMarker(-1, -1, -1, -1);
    const int nIndex =
        CKitToolBarDropPlace(c.buttons, c.bChevron, rectClientOfCase, c.bHorz, 22).Find(c.point, rectMarker);
    EXPECT_EQ(c.nIndex, nIndex);
    EXPECT_EQ(c.rectMarker, rectMarker);
  }
}

}  // namespace
}  // namespace kittoolbardropplace_test
