// The toolbar's layout without a window: buttons in a row and in a column, wrapping at a
// width and to a length, separators, buttons not shown, the size the bar asks for and the
// buttons that go into the chevron.
#include "uilib/toolbars/toolbar/kittoolbarlayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kittoolbarlayout_test {
namespace {

using Button = CKitToolBarLayout::Button;
constexpr int kGap = CKitToolBarLayout::kRowGap;

// A 23 x 22 button; a separator 8 across the bar and a cell along it; 'h' a button not shown.
Button B(char kind = 'b') {
  Button b;
  if (kind == 's') {
    b.bSeparator = TRUE;
    b.sizeHorz = CSize(8, 22);
    b.sizeVert = CSize(23, 8);
  } else {
    b.sizeHorz = b.sizeVert = CSize(23, 22);
  }
  b.bVisible = kind != 'h';
  return b;
}

// A layout of the buttons spelled by the kinds ("bbsb": three buttons and a separator) at
// the 23 x 22 cell.
CKitToolBarLayout Layout(const std::string& kinds, BOOL bHorz = TRUE) {
  CKitToolBarLayout layout;
  layout.SetHorizontal(bHorz);
  layout.SetCellSize(23, 22);
  for (char c : kinds) layout.Buttons().push_back(B(c));
  return layout;
}

// The indexes of the buttons a row ends after.
std::vector<int> Wraps(const CKitToolBarLayout& layout) {
  std::vector<int> wraps;
  for (size_t i = 0; i < layout.Buttons().size(); ++i)
    if (layout.Buttons()[i].bWrap) wraps.push_back((int)i);
  return wraps;
}

CRect RectOf(const CKitToolBarLayout& layout, int i) { return layout.Buttons()[i].rect; }

CKitToolBarLayout::Placing In(int nWidth, int nHeight) {
  CKitToolBarLayout::Placing placing;
  placing.rectClient.SetRect(0, 0, nWidth, nHeight);
  return placing;
}

struct LayoutCase {
  const char* name;
  std::function<void()> run;
};

TEST(ToolBarLayout, Cases) {
  const std::vector<LayoutCase> cases = {
      {"a horizontal bar lays its buttons from left to right after a pixel's lead",
       [] {
         CKitToolBarLayout layout = Layout("bbsb");
         EXPECT_EQ(1, layout.Wrap(1000));
         EXPECT_EQ(std::vector<int>{}, Wraps(layout));
         EXPECT_EQ(0, layout.Place(In(200, 22)));
         EXPECT_EQ(CRect(1, 0, 24, 22), RectOf(layout, 0));
         EXPECT_EQ(CRect(24, 0, 47, 22), RectOf(layout, 1));
         EXPECT_EQ(CRect(47, 0, 55, 22), RectOf(layout, 2)) << "the separator";
         EXPECT_EQ(CRect(55, 0, 78, 22), RectOf(layout, 3));
         EXPECT_EQ(CSize(78, 22), layout.CalcSize(FALSE));
       }},
      {"a vertical bar lays them in one column, separators across it",
       [] {
         CKitToolBarLayout layout = Layout("bsb", FALSE);
         layout.Place(In(23, 200));
         EXPECT_EQ(CRect(0, 1, 23, 23), RectOf(layout, 0));
         EXPECT_EQ(CRect(0, 23, 23, 31), RectOf(layout, 1));
         EXPECT_EQ(CRect(0, 31, 23, 53), RectOf(layout, 2));
         EXPECT_EQ(CSize(23, 53), layout.CalcSize(TRUE));
       }},
      {"rows wrap at the width and stand the gap apart",
       [] {
         CKitToolBarLayout layout = Layout("bbbbb");
         EXPECT_EQ(3, layout.Wrap(50));
         EXPECT_EQ((std::vector<int>{1, 3}), Wraps(layout));
         EXPECT_EQ(CSize(47, 22 + 2 * (22 + kGap)), layout.CalcSize(FALSE));
         layout.Place(In(50, 100));
         EXPECT_EQ(CRect(1, 0, 24, 22), RectOf(layout, 0));
         EXPECT_EQ(CRect(1, 22 + kGap, 24, 44 + kGap), RectOf(layout, 2));
         EXPECT_EQ(CRect(1, 44 + 2 * kGap, 24, 66 + 2 * kGap), RectOf(layout, 4));
         // Wide enough again: one row, the old wraps gone.
         EXPECT_EQ(1, layout.Wrap(115));
         EXPECT_EQ(std::vector<int>{}, Wraps(layout));
       }},
      {"a separator never starts a row and takes no room at a row's start",
       [] {
         // The separator would overflow the row: it stays on it, and the next button wraps.
         CKitToolBarLayout layout = Layout("bbsb");
         EXPECT_EQ(2, layout.Wrap(50));
         EXPECT_EQ(std::vector<int>{2}, Wraps(layout));
         layout.Place(In(50, 60));
         EXPECT_EQ(CRect(47, 0, 55, 22), RectOf(layout, 2));
         EXPECT_EQ(CRect(1, 22 + kGap, 24, 44 + kGap), RectOf(layout, 3));
         // A wrapped separator adds nothing to the size.
         EXPECT_EQ(CSize(47, 44 + kGap), layout.CalcSize(FALSE));
         // A leading separator, and one after another, take no room where placed.
         CKitToolBarLayout leading = Layout("sbssb");
         leading.Place(In(200, 22));
         EXPECT_EQ(0, RectOf(leading, 0).Width());
         EXPECT_EQ(CRect(1, 0, 24, 22), RectOf(leading, 1));
         EXPECT_EQ(8, RectOf(leading, 2).Width());
         EXPECT_EQ(0, RectOf(leading, 3).Width());
         EXPECT_EQ(CRect(32, 0, 55, 22), RectOf(leading, 4));
       }},
      {"a button not shown takes no room and never ends a row",
       [] {
         CKitToolBarLayout layout = Layout("bhbhb");
         EXPECT_EQ(2, layout.Wrap(50));
         EXPECT_EQ(std::vector<int>{2}, Wraps(layout)) << "the row ends after the last button shown";
         CKitToolBarLayout one = Layout("bhhb");
         EXPECT_EQ(1, one.Wrap(50));
         EXPECT_EQ(CSize(47, 22), one.CalcSize(FALSE));
         one.Place(In(60, 22));
         EXPECT_EQ(0, RectOf(one, 1).Width());
         EXPECT_EQ(CRect(24, 0, 47, 22), RectOf(one, 3));
         EXPECT_EQ(CSize(23, 45), Layout("bhb", FALSE).CalcSize(TRUE));
       }},
      {"wrapped to a length: the fewest rows it allows at the narrowest width",
       [] {
         CKitToolBarLayout layout = Layout("bbbbbb");
         layout.WrapToLength(100, FALSE, 23);
         EXPECT_EQ(std::vector<int>{2}, Wraps(layout)) << "two rows of three, not four and two";
         EXPECT_EQ(CSize(70, 44 + kGap), layout.CalcSize(FALSE));
         layout.WrapToLength(CKitToolBarLayout::kStretched, FALSE, 23);
         EXPECT_EQ(std::vector<int>{}, Wraps(layout));
         layout.WrapToLength(0, FALSE, 23);
         EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), Wraps(layout)) << "no length: one button a row";
       }},
      {"wrapped to a height: the narrowest width, in button steps, whose rows fit",
       [] {
         CKitToolBarLayout layout = Layout("bbbbbb");
         layout.WrapToLength(50, TRUE, 23);
         EXPECT_EQ(std::vector<int>{2}, Wraps(layout));
         EXPECT_LE(layout.CalcSize(FALSE).cy, 50);
         // A height one row fits stays one row.
         layout.WrapToLength(20, TRUE, 23);
         EXPECT_EQ(std::vector<int>{}, Wraps(layout));
       }},
      {"the size asked for: at least a cell, text labels making every button as high",
       [] {
         CKitToolBarLayout empty = Layout("");
         EXPECT_EQ(CSize(23, 22), empty.CalcSize(FALSE));
         EXPECT_EQ(CSize(23, 22), empty.CalcSize(TRUE));
         CKitToolBarLayout layout = Layout("bb");
         layout.Buttons()[1].sizeHorz = CSize(60, 40);
         EXPECT_EQ(CSize(84, 40), layout.CalcSize(FALSE));
         layout.SetLabelHeight(50);
         EXPECT_EQ(CSize(84, 50), layout.CalcSize(FALSE));
         EXPECT_EQ(CSize(23, 101), layout.CalcSize(TRUE));
       }},
      {"a docked bar wraps short of its chevron and counts it in its size",
       [] {
         CKitToolBarLayout layout = Layout("bbb");
         Button chevron;
         chevron.sizeHorz = chevron.sizeVert = CSize(12, 22);
         layout.SetChevron(&chevron);
         EXPECT_EQ(2, layout.Wrap(80)) << "three buttons and the chevron need 81";
         EXPECT_EQ(1, layout.Wrap(81));
         EXPECT_EQ(CSize(1 + 69 + 12, 22), layout.CalcSize(FALSE)) << "the chevron ends the row";
         layout.SetFloating(TRUE);
         EXPECT_EQ(1, layout.Wrap(70)) << "a floating bar has no chevron";
         EXPECT_EQ(CSize(70, 22), layout.CalcSize(FALSE));
       }},
      {"what does not fit goes into the chevron",
       [] {
         struct Fit {
           int width;
           BOOL command;
           std::vector<int> hidden;
           bool chevronShown;
         };
         // Four buttons of 23 from x = 1, a chevron 12 wide.
         const Fit fits[] = {
             {100, FALSE, {}, false},    // all fit: a chevron without command hides
             {94, FALSE, {}, false},     // the last button may use the chevron's room
             {93, FALSE, {}, false},     // to the last pixel
             {92, FALSE, {3}, true},     // it cannot: it goes, and the chevron shows
             {80, FALSE, {2, 3}, true},  // once one is hidden the chevron's room counts
             {104, TRUE, {3}, true},     // a chevron with a command keeps its room
         };
         for (const Fit& f : fits) {
           CKitToolBarLayout layout = Layout("bbbb");
           Button chevron;
           layout.SetChevron(&chevron);
           CKitToolBarLayout::Placing placing = In(f.width, 22);
           placing.bOverflow = TRUE;
           placing.sizeChevron = CSize(12, 22);
           placing.bChevronHasCommand = f.command;
           EXPECT_EQ((int)f.hidden.size(), layout.Place(placing)) << f.width;
           std::vector<int> hidden;
           for (int i = 0; i < 4; ++i)
             if (layout.Buttons()[i].bHidden) {
               hidden.push_back(i);
               EXPECT_TRUE(RectOf(layout, i).IsRectEmpty()) << f.width;
             }
           EXPECT_EQ(f.hidden, hidden) << f.width;
           EXPECT_EQ(f.chevronShown, !layout.IsChevronHidden()) << f.width;
           if (f.chevronShown) {
             EXPECT_EQ(CRect(placing.rectClient.right - 12, 0, placing.rectClient.right - 1, 22),
                       layout.GetChevronRect())
                 << f.width;
           }
           // Without the overflow (a floating bar) everything is placed and the chevron hidden.
           placing.bOverflow = FALSE;
           placing.bNoChevron = TRUE;
           EXPECT_EQ(0, layout.Place(placing));
           EXPECT_TRUE(layout.IsChevronHidden());
           EXPECT_TRUE(layout.GetChevronRect().IsRectEmpty());
         }
       }},
      {"a vertical bar's overflow is measured down its column",
       [] {
         CKitToolBarLayout layout = Layout("bbb", FALSE);
         Button chevron;
         layout.SetChevron(&chevron);
         CKitToolBarLayout::Placing placing = In(23, 50);
         placing.bOverflow = TRUE;
         placing.sizeChevron = CSize(23, 12);
         placing.bChevronHasCommand = TRUE;
         EXPECT_EQ(2, layout.Place(placing));
         EXPECT_EQ(CRect(0, 1, 23, 23), RectOf(layout, 0));
         EXPECT_EQ(CRect(0, 50 - 1 - 12, 23, 49), layout.GetChevronRect());
       }},
      {"the rows of a floating bar with labels are centred",
       [] {
         CKitToolBarLayout layout = Layout("bbb");
         layout.Buttons()[1].bWrap = TRUE;
         CKitToolBarLayout::Placing placing = In(101, 60);
         placing.bCenterRows = TRUE;
         layout.Place(placing);
         // Row one holds 46 of the 100 after the lead: shifted by 27; row two by 38.
         EXPECT_EQ(CRect(28, 0, 51, 22), RectOf(layout, 0));
         EXPECT_EQ(CRect(51, 0, 74, 22), RectOf(layout, 1));
         EXPECT_EQ(CRect(39, 22 + kGap, 62, 44 + kGap), RectOf(layout, 2));
       }},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

}  // namespace
}  // namespace kittoolbarlayout_test
