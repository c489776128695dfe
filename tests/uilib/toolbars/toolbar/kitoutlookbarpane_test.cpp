// The Outlook bar pane: its column of large buttons, the scroll buttons that appear when the
// column does not fit, the scrolling back when the pane grows, the drops it refuses and its
// background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/afxgdi.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

namespace kitoutlookbarpane_test {

using namespace tbtest;

namespace {

// Drives one Outlook bar pane: fills it with buttons of known ids, sizes it, scrolls it or drags
// over it, then reads back the button rectangles, the scroll offset, the first visible index and
// the arrow windows. The images are shared by the panes, so the fixture empties them before and
// after each test. Two scroll tests first measure one button's height and size the pane in
// multiples of it. The drag tests switch on the global customize mode and switch it off again at
// their end.
class TestPane : public CKitOutlookBarPane {
 public:
  std::vector<UINT> sent;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override {
    sent.push_back(pButton->m_nID);
    return TRUE;
  }
  // Does nothing, because the pane is a member of the fixture and must not delete itself when its
  // window goes.
  void PostNcDestroy() override {}
};

class OutlookPaneTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    // Images left from an earlier pane would shift imageIndex away from 0 and keep their own image
    // size.
    CKitOutlookBarPane::CleanUpSharedImages();
    CClientDC dcScreen(nullptr);
    image.CreateCompatibleBitmap(&dcScreen, 32, 32);
    ASSERT_EQ(CKitOutlookBarPane::SharedImages().GetCount(), 0);
    imageIndex = pane.AddImage((HBITMAP)image.GetSafeHandle());
    ASSERT_TRUE(pane.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0xE971));
  }
  void TearDown() override {
    // The pane is a child of the frame, so it is destroyed before the base fixture is torn down.
    pane.DestroyWindow();
    CKitOutlookBarPane::CleanUpSharedImages();
    ToolbarTest::TearDown();
  }
  // Ids count up from 0xE200, so a test can tell the buttons apart by id. A failed assertion here
  // leaves only this helper, not the test that called it.
  void Fill(int nButtons) {
    for (int i = 0; i < nButtons; ++i) ASSERT_TRUE(pane.AddButton(imageIndex, "Page", 0xE200 + i));
  }
  void Size(int cx, int cy) { pane.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE); }
  // Where the column ends, the last button's bottom.
  int Bottom() const { return pane.GetButton(pane.GetCount() - 1)->Rect().bottom; }
  // IsWindowVisible is also FALSE while a parent window is hidden, so these two helpers rely on a
  // visible pane and frame.
  BOOL UpShown() { return pane.GetUpButton().IsWindowVisible(); }
  BOOL DownShown() { return pane.GetDownButton().IsWindowVisible(); }

  CBitmap image;
  int imageIndex = -1;
  TestPane pane;
};

}  // namespace

TEST_F(OutlookPaneTest, TheFirstImageGivesEveryPaneItsImageSize) {
  EXPECT_EQ(imageIndex, 0);
  EXPECT_EQ(CKitOutlookBarPane::SharedImageSize(), CSize(32, 32));
  CBitmap other;
  CClientDC dcScreen(nullptr);
  other.CreateCompatibleBitmap(&dcScreen, 32, 32);
  EXPECT_EQ(pane.AddImage((HBITMAP)other.GetSafeHandle()), 1);
  EXPECT_EQ(CKitOutlookBarPane::SharedImageSize(), CSize(32, 32));
}

TEST_F(OutlookPaneTest, ButtonsStandCentredInOneColumnInTheirOrder) {
  Size(120, 400);
  Fill(3);
  // The last argument is the position: 0 puts this button before the three that Fill appended.
  ASSERT_TRUE(pane.AddButton(imageIndex, "First", 0xE100, 0));
  ASSERT_EQ(pane.GetCount(), 4);
  EXPECT_EQ(pane.GetButton(0)->m_nID, 0xE100u);
  EXPECT_EQ(pane.ButtonToIndex(pane.GetButton(2)), 2);
  CRect rectClient;
  pane.GetClientRect(&rectClient);
  int y = rectClient.top;
  for (int i = 0; i < pane.GetCount(); ++i) {
    const CRect rect = pane.GetButton(i)->Rect();
    SCOPED_TRACE(i);
    EXPECT_TRUE(dynamic_cast<CKitOutlookButton*>(pane.GetButton(i)) != nullptr);
    EXPECT_EQ(rect.top, y) << "one under the other";
    // For a client area 120 wide the expected centre is (120 - 1) / 2 = 59; the tolerance of 1
    // takes up the rounding of the halves.
    EXPECT_NEAR(rect.left + rect.Width() / 2, (rectClient.Width() - 1) / 2, 1) << "centred";
    EXPECT_LE(rect.Width(), rectClient.Width() - 1);
    CRect rectItem;
    pane.GetItemRect(i, &rectItem);
    EXPECT_EQ(CRect(rectItem), rect);
    // The next button must start exactly where this one ends, so a gap fails as well as an
    // overlap.
    y = rect.bottom;
  }
}

TEST_F(OutlookPaneTest, TextLabelsMakeTheButtonsTaller) {
  Size(120, 400);
  Fill(1);
  const int nPlain = pane.GetButton(0)->Rect().Height();
  pane.SetTextLabels(TRUE);
  pane.AdjustLocations();
  EXPECT_TRUE(pane.GetButton(0)->m_bText);
  EXPECT_GT(pane.GetButton(0)->Rect().Height(), nPlain);
}

TEST_F(OutlookPaneTest, ScrollButtonsFollowWhatTheColumnHides) {
  Size(120, 600);
  Fill(6);
  const int nButton = pane.GetButton(0)->Rect().Height();
  ASSERT_GT(nButton, 0);
  ASSERT_LT(Bottom(), 600);
  EXPECT_FALSE(UpShown());
  EXPECT_FALSE(DownShown()) << "a column that fits";

  // Room for three of the six buttons, so the lower half of the column is hidden.
  Size(120, nButton * 3);
  EXPECT_FALSE(UpShown());
  EXPECT_TRUE(DownShown()) << "shrunk below the column";
  EXPECT_TRUE(pane.IsScrollDownAvailable());

  pane.ScrollDown();
  EXPECT_EQ(pane.GetFirstVisibleButton(), 1);
  // The offset is in pixels while the first visible button is an index; one step moves the column
  // by a whole button, which puts button 1 at the top.
  EXPECT_EQ(pane.GetScrollOffset(), nButton);
  EXPECT_EQ(pane.GetButton(1)->Rect().top, 0);
  EXPECT_TRUE(UpShown()) << "one scroll shows the up button";

  // Down to the end: the last step stops once the column's end is in the pane.
  for (int i = 0; i < 10; ++i) pane.ScrollDown();
  // Ten steps are more than six buttons can need, so the surplus ones must do nothing. With n for
  // one height, the bottom is 6n less the offset, so a bound of 4n asks for an offset of at least
  // 2n.
  EXPECT_LE(Bottom(), nButton * 3 + nButton);
  EXPECT_LT(pane.GetFirstVisibleButton(), pane.GetCount());
  EXPECT_FALSE(DownShown());

  // The first visible index is below 6, so six steps up are enough from any position, and a
  // surplus one must stop at 0.
  pane.ScrollUp();
  pane.ScrollUp();
  pane.ScrollUp();
  pane.ScrollUp();
  pane.ScrollUp();
  pane.ScrollUp();
  EXPECT_EQ(pane.GetScrollOffset(), 0);
  EXPECT_EQ(pane.GetFirstVisibleButton(), 0);
  EXPECT_FALSE(UpShown());
}

TEST_F(OutlookPaneTest, EnlargingAScrolledPaneScrollsItBack) {
  Fill(6);
  Size(120, 600);
  const int nButton = pane.GetButton(0)->Rect().Height();
  Size(120, nButton * 3);
  pane.ScrollDown();
  pane.ScrollDown();
  pane.ScrollDown();
  // Three steps of height n leave the column's bottom at 6n - 3n = 3n, exactly the pane's height.
  ASSERT_EQ(pane.GetFirstVisibleButton(), 3);
  // Room for one button more than is shown: one step back.
  Size(120, nButton * 4);
  // At a height of 4n the old offset would leave n empty under the column; one step back gives an
  // offset of 2n and a bottom of 4n.
  EXPECT_EQ(pane.GetFirstVisibleButton(), 2);
  EXPECT_GE(Bottom(), nButton * 4) << "no empty space under the column";
  // Higher than the whole column, so the remaining two steps are undone together and neither arrow
  // is needed.
  Size(120, 600);
  EXPECT_EQ(pane.GetScrollOffset(), 0);
  EXPECT_EQ(pane.GetFirstVisibleButton(), 0);
  EXPECT_EQ(pane.GetButton(0)->Rect().top, 0);
  EXPECT_FALSE(UpShown());
  EXPECT_FALSE(DownShown());
}

TEST_F(OutlookPaneTest, APaneTooSmallForAScrollButtonShowsNone) {
  Fill(6);
  CRect rectScroll;
  pane.GetDownButton().GetWindowRect(&rectScroll);
  const int nScroll = rectScroll.Width();
  ASSERT_GT(nScroll, 0);
  // The limit lies between 4 and 5 pixels more than the arrow's own width; both sides of it are
  // tried, then an ordinary width.
  struct Case {
    int cx;
    BOOL bShown;
  } cases[] = {{nScroll + 4, FALSE}, {nScroll + 5, TRUE}, {120, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    Size(c.cx, 60);
    // The column can still scroll when the pane is too narrow for an arrow; only the arrow stays
    // hidden.
    ASSERT_TRUE(pane.IsScrollDownAvailable());
    EXPECT_EQ(DownShown(), c.bShown);
    pane.ScrollDown();
    EXPECT_EQ(UpShown(), c.bShown);
    // Back to the top, so that the next width starts with an unscrolled column.
    pane.ScrollUp();
  }
}

TEST_F(OutlookPaneTest, APressOnTheDownArrowScrollsAndAReleaseStopsTheRepeat) {
  Fill(6);
  Size(120, 100);
  ASSERT_TRUE(DownShown());
  CRect rect;
  pane.GetDownButton().GetWindowRect(&rect);
  // The window rectangle is in screen coordinates, while the mouse message carries the pane's
  // client coordinates.
  pane.ScreenToClient(&rect);
  MSG msg{};
  msg.hwnd = pane.GetSafeHwnd();
  msg.message = WM_LBUTTONDOWN;
  msg.wParam = MK_LBUTTON;
  msg.lParam = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
  // Handed straight to the pane with the pane's own handle, without the message queue. The press
  // itself makes the first step, so index 1 is expected at once.
  pane.PreTranslateMessage(&msg);
  EXPECT_EQ(pane.GetFirstVisibleButton(), 1);
  msg.message = WM_LBUTTONUP;
  msg.wParam = 0;
  pane.PreTranslateMessage(&msg);
  EXPECT_EQ(pane.GetFirstVisibleButton(), 1);
  // A press elsewhere scrolls nothing.
  msg.message = WM_LBUTTONDOWN;
  msg.lParam = MAKELPARAM(2, 2);
  pane.PreTranslateMessage(&msg);
  EXPECT_EQ(pane.GetFirstVisibleButton(), 1);
}

TEST_F(OutlookPaneTest, RemovingEveryButtonForgetsTheScroll) {
  Fill(6);
  Size(120, 100);
  pane.ScrollDown();
  // Makes sure there is a scroll to forget; otherwise the zero checks below would prove nothing.
  ASSERT_GT(pane.GetScrollOffset(), 0);
  pane.RemoveAllButtons();
  EXPECT_EQ(pane.GetScrollOffset(), 0);
  EXPECT_EQ(pane.GetFirstVisibleButton(), 0);
  EXPECT_FALSE(UpShown());
  EXPECT_FALSE(DownShown());
}

TEST_F(OutlookPaneTest, OnlyOutlookButtonsAreDropped) {
  Size(120, 300);
  Fill(2);
  CKitToolbarButton plain(0xE300, -1);
  CKitOutlookButton outlook;
  outlook.m_nID = 0xE301;
  struct Case {
    CKitToolbarButton* pButton;
    bool bDropped;
  } cases[] = {{&plain, false}, {&outlook, true}};
  // The flag is global, so it has to be off again before the next test runs.
  g_bKitToolbarCustomizeMode = TRUE;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pButton->m_nID);
    COleDataSource source;
    ASSERT_TRUE(c.pButton->PrepareDrag(source));
    COleDataObject data;
    // FALSE keeps the data object from releasing the interface, which still belongs to source;
    // source is declared first and so outlives data.
    data.Attach(source.GetDataObject(), FALSE);
    EXPECT_EQ(pane.OnDragOver(&data, 0, CPoint(20, 20)) != DROPEFFECT_NONE, c.bDropped);
    // The caller owns the button made from the data. It is not inserted into the pane, so the
    // count stays at 2 after both cases.
    std::unique_ptr<CKitToolbarButton> pDropped(pane.CreateDroppedButton(&data));
    EXPECT_EQ(pDropped != nullptr, c.bDropped);
    pane.OnDragLeave();
  }
  g_bKitToolbarCustomizeMode = FALSE;
  EXPECT_EQ(pane.GetCount(), 2);
}

// The buttons stand in one column whatever the bar's alignment (the Outlook bar makes its
// custom pages aligned to the top): a drop in a button's upper half goes before it, in its lower
// half after it.
TEST_F(OutlookPaneTest, ADropLandsInTheColumnWhateverTheAlignment) {
  Size(120, 300);
  struct Case {
    const char* name;
    int iButton;  // the button under the drop
    bool bLowerHalf;
    std::vector<UINT> ids;
  } cases[] = {{"upper half of the first", 0, false, {0xE301, 0xE200, 0xE201, 0xE202}},
               {"lower half of the second", 1, true, {0xE200, 0xE201, 0xE301, 0xE202}},
               {"lower half of the last", 2, true, {0xE200, 0xE201, 0xE202, 0xE301}}};
  CKitOutlookButton outlook;
  outlook.m_nID = 0xE301;
  COleDataSource source;
  ASSERT_TRUE(outlook.PrepareDrag(source));
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  g_bKitToolbarCustomizeMode = TRUE;
  for (DWORD dwAlign : {(DWORD)CBRS_ALIGN_LEFT, (DWORD)CBRS_ALIGN_TOP}) {
    // Replaces only the alignment bits and keeps the rest of the bar's style.
    pane.SetBarStyle((pane.GetBarStyle() & ~CBRS_ALIGN_ANY) | dwAlign);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dwAlign == CBRS_ALIGN_TOP ? ", aligned to the top" : ", aligned left"));
      // The drop of the case before left a fourth button, so each case starts from a fresh column
      // of three.
      pane.RemoveAllButtons();
      Fill(3);
      const CRect rect = pane.GetButton(c.iButton)->Rect();
      // Three pixels inside the upper or lower edge, well away from the middle where the side
      // changes.
      const CPoint point(rect.CenterPoint().x, c.bLowerHalf ? rect.bottom - 3 : rect.top + 3);
      EXPECT_EQ(pane.OnDragOver(&data, 0, point), DROPEFFECT_MOVE);
      EXPECT_TRUE(pane.OnDrop(&data, DROPEFFECT_MOVE, point));
      std::vector<UINT> ids;
      for (int i = 0; i < pane.GetCount(); ++i) ids.push_back(pane.GetButton(i)->m_nID);
      EXPECT_EQ(ids, c.ids);
    }
  }
  g_bKitToolbarCustomizeMode = FALSE;
}

TEST_F(OutlookPaneTest, AnOutlookButtonDraggedOverAScrollArrowScrollsThePane) {
  Fill(6);
  Size(120, 100);
  ASSERT_TRUE(DownShown());
  CRect rect;
  pane.GetDownButton().GetWindowRect(&rect);
  pane.ScreenToClient(&rect);
  CKitOutlookButton outlook;
  outlook.m_nID = 0xE310;
  COleDataSource source;
  ASSERT_TRUE(outlook.PrepareDrag(source));
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  g_bKitToolbarCustomizeMode = TRUE;
  // Refusing the drop and scrolling go together: the same call returns no effect and moves the
  // column one step.
  EXPECT_EQ(pane.OnDragOver(&data, 0, rect.CenterPoint()), DROPEFFECT_NONE) << "no drop on the arrow";
  EXPECT_EQ(pane.GetFirstVisibleButton(), 1);
  // The step down has given the column something to scroll back to, so the up arrow is now in use.
  pane.GetUpButton().GetWindowRect(&rect);
  pane.ScreenToClient(&rect);
  EXPECT_EQ(pane.OnDragOver(&data, 0, rect.CenterPoint()), DROPEFFECT_NONE);
  EXPECT_EQ(pane.GetFirstVisibleButton(), 0);
  pane.OnDragLeave();
  g_bKitToolbarCustomizeMode = FALSE;
}

TEST_F(OutlookPaneTest, TheBackgroundIsTheShadowColourOrTheGivenOne) {
  CClientDC dcScreen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&dcScreen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dcScreen, 10, 10);
  CBitmap* pOld = dc.SelectObject(&bmp);
  EXPECT_EQ(pane.GetBackColor(), KitGlobalData().colorBtnShadow);
  // Called directly with a memory DC, so the colour can be read back from the bitmap without
  // painting the window.
  pane.OnEraseWorkArea(&dc, CRect(0, 0, 10, 10));
  EXPECT_EQ(dc.GetPixel(5, 5), KitGlobalData().colorBtnShadow);
  pane.SetBackColor(RGB(10, 200, 30));
  pane.OnEraseWorkArea(&dc, CRect(0, 0, 10, 10));
  EXPECT_EQ(dc.GetPixel(9, 9), RGB(10, 200, 30));
  // The bitmap must be out of the DC before it is deleted at the end of the test.
  dc.SelectObject(pOld);
}

}  // namespace kitoutlookbarpane_test
