// The MDI client area's tab groups without windows: the order of the groups as they are made
// and taken out, the orientation and splitters that follow, the active mark, the share of the
// client's extent with the remainder carried between layouts, the splitter's range and the
// new-group zone of a dragged tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/cmnwrap.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/frames/kitmditabgroups.h"

namespace kitmditabgroups_test {

// The groups own the tab windows they hold (never made into windows here).
struct Groups {
  CKitMDITabGroups groups;
  CKitTabWnd* New() { return new CKitTabWnd; }
  CKitTabWnd* Add() {
    CKitTabWnd* pGroup = New();
    groups.Add(pGroup);
    return pGroup;
  }
  std::vector<CKitTabWnd*> Order() const { return groups.GetGroups(); }
};

TEST(MDITabGroupsTest, GroupsGoInAfterTheirTargetAndTheirNeighboursTakeTheirPlaceWhenTheyGo) {
  Groups g;
  CKitTabWnd* a = g.Add();
  CKitTabWnd* b = g.New();
  CKitTabWnd* c = g.New();
  CKitTabWnd* d = g.New();
  EXPECT_EQ(g.groups.GetAlignment(), CKitMDITabGroups::kNoAlignment);

  // A tab dragged to a's right edge: b beside it, the last group without a splitter.
  ASSERT_TRUE(g.groups.InsertAfter(a, b, TRUE));
  EXPECT_EQ(g.Order(), (std::vector<CKitTabWnd*>{a, b}));
  EXPECT_EQ(g.groups.GetAlignment(), CKitMDITabGroups::kSideBySide);
  EXPECT_EQ(a->GetResizeMode(), CKitTabWnd::RESIZE_VERT);
  EXPECT_EQ(b->GetResizeMode(), CKitTabWnd::RESIZE_NO);
  // c between a and b keeps its splitter, being no longer the last.
  ASSERT_TRUE(g.groups.InsertAfter(a, c, TRUE));
  EXPECT_EQ(g.Order(), (std::vector<CKitTabWnd*>{a, c, b}));
  EXPECT_EQ(c->GetResizeMode(), CKitTabWnd::RESIZE_VERT);
  // A target that is no group takes nothing.
  CKitTabWnd stray;
  EXPECT_FALSE(g.groups.InsertAfter(d, &stray, TRUE));
  EXPECT_FALSE(g.groups.Contains(&stray));
  ASSERT_TRUE(g.groups.InsertAfter(b, d, TRUE));
  EXPECT_EQ(g.Order(), (std::vector<CKitTabWnd*>{a, c, b, d}));

  // Next, and round the list both ways.
  EXPECT_EQ(g.groups.GetNext(a), c);
  EXPECT_EQ(g.groups.GetNext(d), nullptr);
  EXPECT_EQ(g.groups.GetRound(d, FALSE), a);
  EXPECT_EQ(g.groups.GetRound(a, TRUE), d);
  EXPECT_EQ(g.groups.GetRound(c, TRUE), a);
  EXPECT_EQ(g.groups.GetRound(&stray, FALSE), nullptr);

  // The active mark moves; the group taken out loses it.
  g.groups.SetActive(c);
  g.groups.SetActive(d);
  EXPECT_EQ(g.groups.FindActive(), d);
  EXPECT_FALSE(c->IsActiveInMDITabGroup());
  g.groups.MakeImages(d);
  ASSERT_NE(g.groups.FindImages(d), nullptr);

  // The last group goes: the one before takes its place and loses its splitter; its images go.
  BOOL bFound = FALSE;
  EXPECT_EQ(g.groups.Remove(d, &bFound), b);
  EXPECT_TRUE(bFound);
  EXPECT_FALSE(d->IsActiveInMDITabGroup());
  EXPECT_EQ(g.groups.FindActive(), nullptr);
  EXPECT_EQ(g.groups.FindImages(d), nullptr);
  EXPECT_EQ(b->GetResizeMode(), CKitTabWnd::RESIZE_NO);
  EXPECT_FALSE(g.groups.Contains(d));
  // The first group goes: the next takes its place.
  EXPECT_EQ(g.groups.Remove(a), c);
  EXPECT_EQ(g.Order(), (std::vector<CKitTabWnd*>{c, b}));
  EXPECT_EQ(g.groups.GetAlignment(), CKitMDITabGroups::kSideBySide);
  // A group that is none is found nowhere; one group alone has no orientation.
  EXPECT_EQ(g.groups.Remove(d, &bFound), nullptr);
  EXPECT_FALSE(bFound);
  EXPECT_EQ(g.groups.Remove(b), c);
  EXPECT_EQ(g.groups.GetAlignment(), CKitMDITabGroups::kNoAlignment);
  EXPECT_EQ(g.groups.Remove(c), nullptr);
  EXPECT_TRUE(g.groups.IsEmpty());
}

// Each step lays the groups out from the extents the last step gave them.
TEST(MDITabGroupsTest, GroupsShareTheClientsChangeAndCarryWhatDoesNotDivide) {
  struct Step {
    int nExtent;
    std::vector<int> offsets, sizes;
    int nRemainder;
  };
  struct Case {
    const char* name;
    std::vector<int> extents;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"growing by one pixel at a time",
       {100, 100, 100},
       {{301, {0, 100, 200}, {100, 100, 101}, 1},
        {302, {0, 100, 200}, {100, 100, 102}, 2},
        // The third pixel completes a share for every group: the last one gives back its two.
        {303, {0, 101, 202}, {101, 101, 101}, 0}}},
      {"shrinking carries a negative remainder",
       {101, 101, 101},
       {{301, {0, 101, 202}, {101, 101, 99}, -2}, {300, {0, 100, 200}, {100, 100, 100}, 0}}},
      {"a change that divides evenly leaves no remainder",
       {150, 250},
       {{500, {0, 200}, {200, 300}, 0}, {400, {0, 150}, {150, 250}, 0}}},
      {"groups laid out short of the edge: the last one reaches it",
       {120, 80, 40},
       {{250, {0, 123, 206}, {123, 83, 44}, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitMDITabGroups groups;
    std::vector<int> extents = c.extents;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      std::vector<int> offsets, sizes;
      groups.ShareExtent(extents, c.steps[i].nExtent, offsets, sizes);
      EXPECT_EQ(offsets, c.steps[i].offsets);
      EXPECT_EQ(sizes, c.steps[i].sizes);
      EXPECT_EQ(groups.GetSizeRemainder(), c.steps[i].nRemainder);
      EXPECT_EQ(offsets.back() + sizes.back(), c.steps[i].nExtent);
      extents = sizes;
    }
  }
}

TEST(MDITabGroupsTest, TheSplitterKeepsTheMarginAndADraggedTabFindsTheNewGroupZone) {
  CKitMDITabGroups groups;
  // Two groups side by side, then one above the other, with a margin of 40.
  groups.SetGeometry(CKitMDITabGroups::kSideBySide, 40, 40);
  EXPECT_EQ(groups.SplitterBounds(CRect(10, 20, 210, 320), CRect(210, 20, 410, 320)), CRect(50, 20, 370, 320));
  groups.SetGeometry(CKitMDITabGroups::kOneAboveTheOther, 40, 40);
  EXPECT_EQ(groups.SplitterBounds(CRect(10, 20, 410, 170), CRect(10, 170, 410, 320)), CRect(10, 60, 410, 280));

  struct Case {
    int nAlignment;
    CPoint point;
    BOOL bInZone;
    BOOL bVertical;
    CRect rectFeedback;
  };
  const CRect rectGroup(100, 50, 500, 350);
  const Case cases[] = {
      // Without an orientation the nearer of the right and bottom edges decides.
      {CKitMDITabGroups::kNoAlignment, CPoint(490, 100), TRUE, TRUE, CRect(300, 50, 500, 350)},
      {CKitMDITabGroups::kNoAlignment, CPoint(150, 340), TRUE, FALSE, CRect(100, 200, 500, 350)},
      {CKitMDITabGroups::kNoAlignment, CPoint(440, 200), FALSE, TRUE, CRect(300, 50, 500, 350)},
      {CKitMDITabGroups::kNoAlignment, CPoint(460, 311), TRUE, FALSE, CRect(100, 200, 500, 350)},
      // The zone's inner edge is in it; the group's right edge is not.
      {CKitMDITabGroups::kNoAlignment, CPoint(460, 100), TRUE, TRUE, CRect(300, 50, 500, 350)},
      {CKitMDITabGroups::kNoAlignment, CPoint(459, 100), FALSE, TRUE, CRect(300, 50, 500, 350)},
      {CKitMDITabGroups::kNoAlignment, CPoint(500, 100), FALSE, TRUE, CRect(300, 50, 500, 350)},
      // With an orientation only its edge makes a group, however near the other one is.
      {CKitMDITabGroups::kSideBySide, CPoint(150, 340), FALSE, TRUE, CRect(300, 50, 500, 350)},
      {CKitMDITabGroups::kOneAboveTheOther, CPoint(490, 100), FALSE, FALSE, CRect(100, 200, 500, 350)},
      {CKitMDITabGroups::kOneAboveTheOther, CPoint(490, 330), TRUE, FALSE, CRect(100, 200, 500, 350)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("alignment " + std::to_string(c.nAlignment) + " at " + std::to_string(c.point.x) + "," +
                 std::to_string(c.point.y));
    groups.SetGeometry(c.nAlignment, 40, 40);
    CRect rectFeedback;
    BOOL bVertical = -1;
    EXPECT_EQ(groups.NewGroupZone(rectGroup, c.point, rectFeedback, bVertical), c.bInZone);
    EXPECT_EQ(bVertical, c.bVertical);
    EXPECT_EQ(rectFeedback, c.rectFeedback);
  }
}

}  // namespace kitmditabgroups_test
