// The tasks pane's layout without a window: captions and task rectangles from the metrics, the
// folded group, the animated group held at its edge, the bottom group, the scroll range and its
// buttons, and the steps of the collapse animation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../frames/bar_fixture.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/outlook/kittaskgroup.h"
#include "uilib/outlook/kittaskslayout.h"

namespace kittaskslayout_test {

namespace {

using L = CKitTasksLayout;

// The base look's metrics: vertical and horizontal margin 12, group offset 15, caption height
// 25, caption text offsets 13 and 7, tasks inset 12, icon gap 5, task spacing 4.
L::Metrics BaseMetrics() {
  L::Metrics m;
  const int values[] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
  for (int i = 0; i < L::MetricCount; ++i) m.n[i] = values[i];
  return m;
}

class LayoutTest : public ::testing::Test {
 protected:
  CKitTaskGroup* Group(const char* name) {
    groups.push_back(std::make_unique<CKitTaskGroup>(nullptr, nullptr, name));
    return groups.back().get();
  }
  CKitTaskItem* Task(CKitTaskGroup* g, const char* name, UINT cmd = 100) {
    return g->AddTask(std::make_unique<CKitTaskItem>(g, name, -1, cmd));
  }
  CKitTaskItem* Window(CKitTaskGroup* g, HWND hwnd, int height) {
    return g->AddTask(std::make_unique<CKitTaskItem>(g, "", -1, 0, 0, hwnd, height));
  }
  std::vector<CKitTaskGroup*> List() const {
    std::vector<CKitTaskGroup*> v;
    for (auto& g : groups) v.push_back(g.get());
    return v;
  }
  L::Input Input() const {
    L::Input in;
    in.rectTasks = CRect(0, 0, 200, 400);
    in.metrics = BaseMetrics();
    in.sizeIcon = CSize(16, 16);
    in.nFontHeight = 14;
    in.nCaptionTextHeight = 13;
    // Every line of text is 14 high; wrapped text 14 per 50 pixels of text.
    in.measure = [](const CKitTaskItem& task, int nWidth, BOOL bWrap) {
      if (!bWrap || nWidth <= 0) return 14;
      const int nChars = task.m_strName.GetLength() * 7;
      return 14 * ((nChars + nWidth - 1) / nWidth);
    };
    return in;
  }
  std::vector<std::unique_ptr<CKitTaskGroup>> groups;
};

}  // namespace

TEST_F(LayoutTest, CaptionsAndTasksFollowTheMetrics) {
  CKitTaskGroup* a = Group("Files");
  CKitTaskItem* t1 = Task(a, "Open");
  CKitTaskItem* t2 = Task(a, "Save");
  CKitTaskGroup* b = Group("");
  CKitTaskItem* t3 = Task(b, "Help");
  const L::Result res = L::ReposTasks(List(), Input(), FALSE);

  // Row height: the icon (16) is taller than the font (14).
  EXPECT_EQ(res.nRowHeight, 16);
  // Named caption: max(25, 13 + 7) = 25 high from the work area's top (12) across the work
  // width (12..188).
  EXPECT_EQ(a->m_rect, CRect(12, 12, 188, 37));
  // Tasks: 4 down, inset 12, icon-high (16) rows 4 apart.
  EXPECT_EQ(t1->m_rect, CRect(24, 41, 176, 57));
  EXPECT_EQ(t2->m_rect, CRect(24, 61, 176, 77));
  EXPECT_EQ(a->m_rectGroup, CRect(12, 37, 188, 81));
  // The unnamed group has no caption: 15 below the first group's area.
  EXPECT_EQ(b->m_rect, CRect(12, 96, 188, 96));
  EXPECT_TRUE(b->m_rect.IsRectEmpty());
  EXPECT_EQ(t3->m_rect, CRect(24, 100, 176, 116));
  // Content: margin 12 + the last y (136) - group offset 15.
  EXPECT_EQ(res.nContentHeight, 12 + 135 - 15);
}

TEST_F(LayoutTest, ScrollingMovesEverythingUpByRows) {
  CKitTaskGroup* a = Group("Files");
  CKitTaskItem* t1 = Task(a, "Open");
  L::Input in = Input();
  const int nContent = L::ReposTasks(List(), in, FALSE).nContentHeight;
  const CRect rectAtTop = t1->m_rect;
  in.nScrollPos = 2;
  const L::Result res = L::ReposTasks(List(), in, FALSE);
  EXPECT_EQ(t1->m_rect, rectAtTop - CPoint(0, 32));
  // The content height does not depend on the position.
  EXPECT_EQ(res.nContentHeight, nContent);
}

TEST_F(LayoutTest, AFoldedGroupKeepsItsCaptionAndHidesItsWindows) {
  CKitTaskGroup* a = Group("Search");
  CKitTaskItem* t1 = Task(a, "Find");
  CKitTaskItem* w = Window(a, (HWND)0x1234, 20);
  CKitTaskGroup* b = Group("Tools");
  Task(b, "Options");
  a->m_bIsCollapsed = TRUE;
  L::Input in = Input();
  L::Result res = L::ReposTasks(List(), in, FALSE);
  EXPECT_EQ(a->m_rect, CRect(12, 12, 188, 37));
  EXPECT_TRUE(a->m_rectGroup.IsRectEmpty());
  EXPECT_TRUE(t1->m_rect.IsRectEmpty());
  // The next caption follows the folded one after the group offset.
  EXPECT_EQ(b->m_rect.top, 37 + 15);
  ASSERT_EQ(res.windows.size(), 1u);
  EXPECT_EQ(res.windows[0].hwnd, (HWND)0x1234);
  EXPECT_FALSE(res.windows[0].bShow);

  // Open, the window shows in the work width inset by the tasks offset, 4 below the task.
  a->m_bIsCollapsed = FALSE;
  res = L::ReposTasks(List(), in, FALSE);
  ASSERT_EQ(res.windows.size(), 1u);
  EXPECT_TRUE(res.windows[0].bShow);
  // No spacing before a window that follows a text task.
  EXPECT_EQ(w->m_rect, CRect(24, 61, 176, 81));
  EXPECT_EQ(res.windows[0].rect, w->m_rect);

  // A pane that does not let groups collapse shows the group open whatever its flag says.
  a->m_bIsCollapsed = TRUE;
  in.bCanCollapse = FALSE;
  res = L::ReposTasks(List(), in, FALSE);
  EXPECT_TRUE(res.windows[0].bShow);
  EXPECT_FALSE(t1->m_rect.IsRectEmpty());
}

TEST_F(LayoutTest, AnUnnamedGroupNeverFolds) {
  CKitTaskGroup* a = Group("");
  CKitTaskItem* t1 = Task(a, "Find");
  a->m_bIsCollapsed = TRUE;
  L::ReposTasks(List(), Input(), FALSE);
  EXPECT_FALSE(t1->m_rect.IsRectEmpty());
}

TEST_F(LayoutTest, TheAnimatedGroupIsCutAtItsHeldEdge) {
  CKitTaskGroup* a = Group("Files");
  for (const char* name : {"One", "Two", "Three", "Four"}) Task(a, name);
  L::Input in = Input();
  L::ReposTasks(List(), in, FALSE);
  const int nFullArea = a->m_rectGroup.Height();  // 4 + 4 x (16 + 4) = 84

  // Expanding from closed: held 30 pixels below the caption.
  a->m_bIsCollapsed = FALSE;
  in.pAnimatedGroup = a;
  in.nAnimationOffset = 30;
  const L::Result res = L::ReposTasks(List(), in, FALSE);
  EXPECT_EQ(a->m_rectGroup.Height(), 30);
  for (auto& t : a->m_Tasks)
    if (!t->m_rect.IsRectEmpty()) {
      EXPECT_LE(t->m_rect.bottom, a->m_rectGroup.top + 29);
    }
  EXPECT_TRUE(a->m_Tasks[3]->m_rect.IsRectEmpty());
  // What was cut off is the hidden height: the whole group less what shows.
  int nShown = 0;
  for (auto& t : a->m_Tasks) nShown += t->m_rect.Height();
  EXPECT_EQ(res.nHiddenHeight, 4 * 16 - nShown);
  EXPECT_GT(res.nHiddenHeight, 0);

  // Measuring alone lays the group out at rest.
  const L::Result calc = L::ReposTasks(List(), in, TRUE);
  in.pAnimatedGroup = nullptr;
  const L::Result rest = L::ReposTasks(List(), in, FALSE);
  EXPECT_EQ(calc.nContentHeight, rest.nContentHeight);
  EXPECT_EQ(a->m_rectGroup.Height(), nFullArea);
}

TEST_F(LayoutTest, TheBottomGroupSitsAtTheBottomUnlessThePaneScrolls) {
  Task(Group("Files"), "Open");
  CKitTaskGroup* b = Group("Details");
  CKitTaskItem* t = Task(b, "Size");
  b->m_bIsBottom = TRUE;
  L::Input in = Input();
  L::ReposTasks(List(), in, FALSE);
  EXPECT_EQ(b->m_rectGroup.bottom, 400 - 12);
  EXPECT_EQ(t->m_rect.bottom, b->m_rectGroup.bottom - 4);
  in.bScrollable = TRUE;
  L::ReposTasks(List(), in, FALSE);
  EXPECT_LT(b->m_rectGroup.bottom, 200);
  // Without a visible task it stays where it is.
  in.bScrollable = FALSE;
  t->m_bVisible = FALSE;
  L::ReposTasks(List(), in, FALSE);
  EXPECT_LT(b->m_rectGroup.bottom, 200);
  EXPECT_TRUE(t->m_rect.IsRectEmpty());
}

TEST_F(LayoutTest, WrappedTasksTakeTheirLinesAndSeparatorsAtLeastTen) {
  CKitTaskGroup* a = Group("Files");
  CKitTaskItem* pLong = Task(a, "A task whose name takes several lines");
  CKitTaskItem* pLabel = Task(a, "A label whose name takes several lines", 0);
  CKitTaskItem* pSep = Task(a, "", 0);
  pSep->m_bIsSeparator = TRUE;
  L::Input in = Input();
  in.sizeIcon = CSize(0, 0);
  in.nFontHeight = 14;
  in.bWrapTasks = TRUE;
  L::ReposTasks(List(), in, FALSE);
  // Text width 200 - 24 - 24 - 5 = 147: 38 characters x 7 = 266 pixels, two lines.
  EXPECT_EQ(pLong->m_rect.Height(), 28);
  EXPECT_EQ(pLabel->m_rect.Height(), 14);
  EXPECT_EQ(pSep->m_rect.Height(), 14);
  in.measure = [](const CKitTaskItem&, int, BOOL) { return 3; };
  L::ReposTasks(List(), in, FALSE);
  EXPECT_EQ(pSep->m_rect.Height(), 10);
}

TEST(TasksLayoutScroll, ContentThatFitsHasNoRange) {
  struct Case {
    int nVisible, nRow, nContent, nPos;
    int nExpPos, nExpMax, nExpPage;
  } cases[] = {
      {300, 16, 300, 5, 0, 0, 0},     // fits exactly
      {300, 16, 120, 3, 0, 0, 0},     // fits
      {300, 16, 400, 0, 0, 24, 17},   // 400/16 - 1, 300/16 - 1
      {300, 16, 400, 99, 8, 24, 17},  // kept within max - page + 1
      {300, 16, 400, -3, 0, 24, 17},
  };
  for (const Case& c : cases) {
    const L::Scroll s = L::ScrollRange(c.nVisible, c.nRow, c.nContent, c.nPos);
    EXPECT_EQ(s.nPos, c.nExpPos) << c.nContent << " " << c.nPos;
    EXPECT_EQ(s.nMax, c.nExpMax) << c.nContent;
    EXPECT_EQ(s.nPage, c.nExpPage) << c.nContent;
  }
}

TEST(TasksLayoutScroll, TheUpButtonShowsOnlyWhenScrolledDown) {
  L::Scroll s;
  s.nMax = 24;
  s.nPage = 17;
  CRect area(0, 0, 200, 300), up, down;
  L::ScrollButtons(s, 12, area, up, down);
  EXPECT_TRUE(up.IsRectEmpty());
  EXPECT_EQ(down, CRect(0, 288, 200, 300));
  EXPECT_EQ(area, CRect(0, 0, 200, 287));
  s.nPos = 1;
  area = CRect(0, 0, 200, 300);
  L::ScrollButtons(s, 12, area, up, down);
  EXPECT_EQ(up, CRect(0, 1, 200, 13));
  EXPECT_FALSE(down.IsRectEmpty());
  EXPECT_EQ(area, CRect(0, 13, 200, 287));
  // At the end no down button.
  s.nPos = 8;
  area = CRect(0, 0, 200, 300);
  L::ScrollButtons(s, 12, area, up, down);
  EXPECT_TRUE(down.IsRectEmpty());
  // Nothing to scroll: no buttons.
  area = CRect(0, 0, 200, 300);
  L::ScrollButtons(L::Scroll{}, 12, area, up, down);
  EXPECT_TRUE(up.IsRectEmpty());
  EXPECT_TRUE(down.IsRectEmpty());
  EXPECT_EQ(area, CRect(0, 0, 200, 300));
}

TEST(TasksLayoutAnimation, LargerGroupsMoveInLargerSteps) {
  struct Case {
    int nElapsed, nOffset, nHidden, nRow, nStep;
  } cases[] = {
      {30, 64, 0, 16, 1},    // 4 rows: one row a tick
      {60, 64, 0, 16, 2},    // two ticks
      {45, 64, 0, 16, 2},    // 1.5 ticks round to 2
      {30, 144, 0, 16, 1},   // 9 rows is still small
      {30, 160, 0, 16, 2},   // 10 rows: 1 x 10 / 9 + 1
      {30, 80, 80, 16, 2},   // hidden rows count too
      {30, 320, 0, 16, 3},   // 20 rows: 20 / 9 + 1
      {60, 320, 0, 16, 5},   // 40 / 9 + 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(L::AnimationStep(c.nElapsed, c.nOffset, c.nHidden, c.nRow), c.nStep)
        << c.nElapsed << " " << c.nOffset << " " << c.nHidden;
}

TEST(TasksLayoutMetrics, OwnValuesWinAndAToolboxHasItsOwnCaptionDefaults) {
  L::Metrics own;
  own.n[L::HorzMargin] = 3;
  L::Metrics look = BaseMetrics();
  look.n[L::GroupCaptionVertOffset] = 0;
  L::Metrics m = L::Resolve(own, look, FALSE);
  EXPECT_EQ(m[L::HorzMargin], 3);
  EXPECT_EQ(m[L::VertMargin], 12);
  EXPECT_EQ(m[L::GroupCaptionHeight], 25);
  EXPECT_EQ(m[L::GroupCaptionVertOffset], 0);
  m = L::Resolve(own, look, TRUE);
  EXPECT_EQ(m[L::GroupCaptionHeight], 18);
  EXPECT_EQ(m[L::GroupCaptionVertOffset], 5);
  own.n[L::GroupCaptionHeight] = 30;
  EXPECT_EQ(L::Resolve(own, look, TRUE)[L::GroupCaptionHeight], 30);
}

TEST_F(LayoutTest, MetricsOutOfAllMeasureKeepTheLayoutInRange) {
  // Values read from a damaged record: the layout's sums must not overflow.
  L::Metrics own;
  for (int& n : own.n) n = 0x44444444;
  own.n[L::HorzMargin] = -7;
  const L::Metrics m = L::Resolve(own, BaseMetrics(), FALSE);
  EXPECT_EQ(m[L::VertMargin], L::kMaxMetric);
  EXPECT_EQ(m[L::HorzMargin], 0);
  CKitTaskGroup* a = Group("Files");
  Task(a, "Open");
  L::Input in = Input();
  in.metrics = m;
  in.nScrollPos = 1000;
  const L::Result res = L::ReposTasks(List(), in, FALSE);
  EXPECT_GT(res.nContentHeight, 0);
}

TEST(TasksLayoutMetrics, EachLookGivesItsNineValues) {
  const CKitVisualManager base(TRUE);
  const CKitVisualManagerXP xp(TRUE);
  const CKitVisualManager2003 look2003(TRUE);
  const CKitVisualManagerVS2005 vs2005(TRUE);
  struct Case {
    const CKitVisualManager* pLook;
    int expected[L::MetricCount];
  } cases[] = {
      {&base, {12, 12, 15, 25, 13, 7, 12, 5, 4}},
      {&xp, {4, 4, 4, 0, 0, 0, 12, 5, 4}},
      {&look2003, {8, 8, 8, 18, 3, 3, 8, 5, 4}},
      {&vs2005, {8, 8, 8, 18, 3, 3, 8, 5, 4}},
  };
  for (const Case& c : cases) {
    const L::Metrics m = L::LookMetrics(*c.pLook);
    for (int i = 0; i < L::MetricCount; ++i) EXPECT_EQ(m.n[i], c.expected[i]) << &c - cases << " " << i;
  }
}

}  // namespace kittaskslayout_test
