// Tab control and header control: tab selection by mouse and keyboard with TCN_SELCHANGING
// (refusable) and TCN_SELCHANGE, item data and rectangles, the display rectangle; header
// items, layout, clicks and divider tracking with its notifications.
#include <string>
#include <vector>

#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_tab_header_test {

using namespace cctest;

namespace {

// Checks a tab control and a header control through their messages, synthetic input and the
// notifications that reach the parent. Both fixtures create the control, insert items with known
// text and data, and then clear the recorder, so that what a test reads from it was caused by the
// test itself. Handlers in Rec().answer can look at the control in the middle of a change or
// refuse it with TRUE. Positions come from the control's own rectangles or from the fixed item
// widths of the header.
class TabTest : public CommctlTest {
 protected:
  HWND tab = nullptr;
  void SetUp() override {
    CommctlTest::SetUp();
    tab = Make(WC_TABCONTROLA, 0, 700, 10, 10, 360, 200);
    const char* names[] = {"常规", "布局", "颜色"};
    for (int i = 0; i < 3; ++i) {
      TCITEMA it{};
      it.mask = TCIF_TEXT | TCIF_PARAM;
      it.pszText = const_cast<LPSTR>(names[i]);
      it.lParam = 100 + i;
      ASSERT_EQ(SendMessageA(tab, TCM_INSERTITEMA, (WPARAM)i, (LPARAM)&it), i);
    }
    Rec().Clear();
  }
  // Asks for the rectangle at each call, because deleting a tab moves those after it.
  POINT TabCenter(int i) {
    RECT r{};
    SendMessageA(tab, TCM_GETITEMRECT, (WPARAM)i, (LPARAM)&r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(TabTest, ClickNotifiesChangingThenChange) {
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
  // -2 is a value the control does not return, as -1 already means no selection. It shows whether
  // the handler ran.
  int curDuringChanging = -2;
  Rec().answer[TCN_SELCHANGING] = [&](NMHDR*) {
    curDuringChanging = (int)SendMessageA(tab, TCM_GETCURSEL, 0, 0);
    return (LRESULT)0;
  };
  POINT p = TabCenter(2);
  Click(tab, p.x, p.y);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(curDuringChanging, 0);  // asked while the old tab is still current
  // A click also raises other notifications, so the recorded codes are reduced to the two whose
  // order matters.
  std::vector<UINT> codes;
  for (UINT c : Rec().Codes())
    if (c == TCN_SELCHANGING || c == TCN_SELCHANGE) codes.push_back(c);
  EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  EXPECT_EQ(Rec().Of(TCN_SELCHANGE)[0].id, 700);
}

TEST_F(TabTest, RefusedChangeKeepsTheTab) {
  Rec().answer[TCN_SELCHANGING] = [](NMHDR*) { return (LRESULT)TRUE; };
  POINT p = TabCenter(1);
  Click(tab, p.x, p.y);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(Rec().Of(TCN_SELCHANGE).empty());
}

TEST_F(TabTest, ArrowKeysMoveTheSelection) {
  SetFocus(tab);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  // The third Right finds the last tab current and changes nothing. The selection goes 0, 1, 2, 2
  // and then 1 after Left, which makes three changes.
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 2);
  Key(VK_LEFT);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Rec().Of(TCN_SELCHANGE).size(), 3u);
}

TEST_F(TabTest, SetCurSelIsSilentAndItemsKeepData) {
  // The reply is the previously selected tab, 0. An index out of range gives -1 and leaves tab 1
  // current.
  EXPECT_EQ(SendMessageA(tab, TCM_SETCURSEL, 1, 0), 0);
  EXPECT_EQ(SendMessageA(tab, TCM_SETCURSEL, 9, 0), -1);
  EXPECT_TRUE(Rec().Codes().empty());
  TCITEMA it{};
  char buf[16] = {};
  it.mask = TCIF_TEXT | TCIF_PARAM;
  it.pszText = buf;
  it.cchTextMax = sizeof buf;
  EXPECT_TRUE(SendMessageA(tab, TCM_GETITEMA, 2, (LPARAM)&it));
  EXPECT_STREQ(buf, "颜色");
  EXPECT_EQ(it.lParam, 102);
  EXPECT_TRUE(SendMessageA(tab, TCM_DELETEITEM, 0, 0));
  EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);  // the current tab moved down with its item
  TCHITTESTINFO ht{};
  // Measured after the deletion, so index 1 now means the tab that was inserted third.
  ht.pt = TabCenter(1);
  EXPECT_EQ(SendMessageA(tab, TCM_HITTEST, 0, (LPARAM)&ht), 1);
  EXPECT_EQ(ht.flags, (UINT)TCHT_ONITEM);
}

TEST_F(TabTest, AdjustRectConvertsBothWays) {
  RECT rc;
  GetClientRect(tab, &rc);
  RECT page = rc;
  // FALSE turns the control's rectangle into the page area below the tabs; TRUE further down does
  // the reverse, and the round trip must not lose a pixel.
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, (LPARAM)&page);
  RECT tabRect{};
  SendMessageA(tab, TCM_GETITEMRECT, 0, (LPARAM)&tabRect);
  EXPECT_GE(page.top, tabRect.bottom);
  EXPECT_LT(page.bottom, rc.bottom);
  RECT back = page;
  SendMessageA(tab, TCM_ADJUSTRECT, TRUE, (LPARAM)&back);
  EXPECT_EQ(back.left, rc.left);
  EXPECT_EQ(back.top, rc.top);
  EXPECT_EQ(back.right, rc.right);
  EXPECT_EQ(back.bottom, rc.bottom);
}

// Fixture for a header of two items, each 100 wide, so item 0 covers x 0 to 100 and item 1 covers
// 100 to 200.
class HeaderTest : public CommctlTest {
 protected:
  HWND hdr = nullptr;
  void SetUp() override {
    CommctlTest::SetUp();
    hdr = Make(WC_HEADERA, HDS_BUTTONS | HDS_HORZ, 800, 0, 0, 10, 10);
    RECT rc{0, 0, 400, 300};
    WINDOWPOS wp{};
    // The structure holds pointers: the control writes its own place into wp and moves the top of
    // rc down. It does not move itself, hence the SetWindowPos that follows.
    HDLAYOUT lay{&rc, &wp};
    ASSERT_TRUE(SendMessageA(hdr, HDM_LAYOUT, 0, (LPARAM)&lay));
    EXPECT_GT(wp.cy, 10);
    EXPECT_EQ(rc.top, wp.cy);  // the rest of the area starts below the header
    SetWindowPos(hdr, nullptr, wp.x, wp.y, wp.cx, wp.cy, SWP_NOZORDER);
    const char* names[] = {"名称", "大小"};
    for (int i = 0; i < 2; ++i) {
      HDITEMA it{};
      it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
      it.pszText = const_cast<LPSTR>(names[i]);
      it.cxy = 100;
      it.fmt = HDF_STRING | (i ? HDF_RIGHT : HDF_LEFT);
      it.lParam = i + 1;
      SendMessageA(hdr, HDM_INSERTITEMA, (WPARAM)i, (LPARAM)&it);
    }
    Rec().Clear();
  }
  int Width(int i) {
    HDITEMA it{};
    it.mask = HDI_WIDTH;
    SendMessageA(hdr, HDM_GETITEMA, (WPARAM)i, (LPARAM)&it);
    return it.cxy;
  }
};

TEST_F(HeaderTest, ItemsRectanglesAndHitTest) {
  EXPECT_EQ(SendMessageA(hdr, HDM_GETITEMCOUNT, 0, 0), 2);
  RECT r{};
  EXPECT_TRUE(SendMessageA(hdr, HDM_GETITEMRECT, 1, (LPARAM)&r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 200);
  HDHITTESTINFO ht{};
  ht.pt = POINT{150, 5};
  EXPECT_EQ(SendMessageA(hdr, HDM_HITTEST, 0, (LPARAM)&ht), 1);
  EXPECT_EQ(ht.flags, (UINT)HHT_ONHEADER);
  // x 101 is inside item 1 but within grabbing distance of the line at 100, and a divider belongs
  // to the item on its left, so the hit names item 0.
  ht.pt = POINT{101, 5};
  SendMessageA(hdr, HDM_HITTEST, 0, (LPARAM)&ht);
  EXPECT_EQ(ht.flags, (UINT)HHT_ONDIVIDER);
  EXPECT_EQ(ht.iItem, 0);
  // x 300 is within the 400 wide header but past the last item, which ends at 200.
  ht.pt = POINT{300, 5};
  EXPECT_EQ(SendMessageA(hdr, HDM_HITTEST, 0, (LPARAM)&ht), -1);
  EXPECT_EQ(ht.flags, (UINT)HHT_NOWHERE);
}

TEST_F(HeaderTest, ClickReportsItemClick) {
  Click(hdr, 150, 5);
  auto clicks = Rec().Of(HDN_ITEMCLICKA);
  ASSERT_EQ(clicks.size(), 1u);
}

TEST_F(HeaderTest, DraggingADividerTracksAndChangesTheWidth) {
  std::vector<int> tracked;
  Rec().answer[HDN_TRACKA] = [&](NMHDR* h) {
    tracked.push_back(((NMHEADERA*)h)->pitem->cxy);
    return (LRESULT)0;
  };
  // The press lands exactly on the divider at 100, so moving 40 pixels makes the width 140.
  POINT a = Screen(hdr, 100, 5), b = Screen(hdr, 140, 5);
  HeadlessMouseDown(a.x, a.y);
  HeadlessRunUntilIdle();
  HeadlessMouseMove(b.x, b.y);
  HeadlessRunUntilIdle();
  HeadlessMouseUp(b.x, b.y);
  HeadlessRunUntilIdle();
  // The new width is in place after the release. The expected order below shows the item change
  // coming after the end of tracking.
  EXPECT_EQ(Width(0), 140);
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked.back(), 140);
  std::vector<UINT> want = {HDN_BEGINTRACKA, HDN_TRACKA, HDN_ENDTRACKA, HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA};
  std::vector<UINT> got;
  // Repainting during the drag raises custom draw requests whose number is not fixed, so they are
  // left out of the comparison.
  for (UINT c : Rec().Codes())
    if (c != (UINT)NM_CUSTOMDRAW) got.push_back(c);
  EXPECT_EQ(got, want);
}

TEST_F(HeaderTest, RefusedTrackOrChangeKeepsTheWidth) {
  Rec().answer[HDN_BEGINTRACKA] = [](NMHDR*) { return (LRESULT)TRUE; };
  POINT a = Screen(hdr, 100, 5), b = Screen(hdr, 160, 5);
  HeadlessMouseDown(a.x, a.y);
  HeadlessMouseMove(b.x, b.y);
  HeadlessMouseUp(b.x, b.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Width(0), 100);
  // Drops the first refusal so that the second part tests the change notification alone, this time
  // for a width set by message.
  Rec().answer.clear();
  Rec().answer[HDN_ITEMCHANGINGA] = [](NMHDR*) { return (LRESULT)TRUE; };
  HDITEMA it{};
  it.mask = HDI_WIDTH;
  it.cxy = 10;
  EXPECT_FALSE(SendMessageA(hdr, HDM_SETITEMA, 0, (LPARAM)&it));
  EXPECT_EQ(Width(0), 100);
}

TEST_F(HeaderTest, OrderArrayReordersTheItems) {
  // The array is indexed by position and holds item indexes: {1, 0} shows item 1 first, so its
  // left edge is 0.
  int order[2] = {1, 0};
  EXPECT_TRUE(SendMessageA(hdr, HDM_SETORDERARRAY, 2, (LPARAM)order));
  RECT r{};
  SendMessageA(hdr, HDM_GETITEMRECT, 1, (LPARAM)&r);
  EXPECT_EQ(r.left, 0);
  // Naming item 1 twice leaves item 0 without a place, so the array is not a permutation and is
  // refused.
  int bad[2] = {1, 1};
  EXPECT_FALSE(SendMessageA(hdr, HDM_SETORDERARRAY, 2, (LPARAM)bad));
  EXPECT_TRUE(SendMessageA(hdr, HDM_DELETEITEM, 0, 0));
  EXPECT_EQ(SendMessageA(hdr, HDM_GETITEMCOUNT, 0, 0), 1);
}

}  // namespace

}  // namespace commctl_tab_header_test
