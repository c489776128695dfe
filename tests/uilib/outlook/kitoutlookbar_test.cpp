// The Outlook bar: which bars it lets dock onto it, its refusal to float its last page, the
// lone page without a button, and its custom pages saved and made again by a second bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../frames/bar_fixture.h"
#include "platform/win/headless.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/outlook/kitoutlookbar.h"
#include "uilib/outlook/kitoutlookbardockingpane.h"
#include "uilib/outlook/kitoutlookpagesrecord.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"

namespace kitoutlookbar_test {

using namespace bartest;

namespace {

class TestBar : public CKitOutlookBar {
 public:
  void PostNcDestroy() override {}
  // A custom page as the bar would have made it.
  CKitOutlookBarPane* AddCustomPage(UINT nID, const char* label) {
    auto* pPane = new CKitOutlookBarPane;
    if (!pPane->Create(this, 0x50402808, nID, 0)) {
      delete pPane;
      return nullptr;
    }
    m_CustomPages.push_back(pPane);
    m_pTabWnd->AddTab(pPane, label, (UINT)-1, TRUE);
    return pPane;
  }
};

class OutlookBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    for (auto& bar : bars)
      if (bar->GetSafeHwnd() != nullptr) bar->DestroyWindow();
    bars.clear();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    CKitOutlookPagesRecord::ClearPageIDs();
  }
  TestBar& NewBar(UINT nID, DWORD dwControlBarStyle) {
    bars.push_back(std::make_unique<TestBar>());
    EXPECT_TRUE(bars.back()->Create("Outlook", frame, CRect(0, 0, 200, 400), nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                                    dwControlBarStyle));
    // A bar that may float would delete itself with its window; here the test owns it.
    EXPECT_EQ(bars.back()->IsAutoDestroy(), (dwControlBarStyle & KIT_CBRS_FLOAT) != 0);
    bars.back()->SetAutoDestroy(FALSE);
    return *bars.back();
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  std::vector<std::unique_ptr<TestBar>> bars;
};

}  // namespace

TEST_F(OutlookBarTest, ABarThatMayNotFloatTakesOnlyOutlookBarsAndNoneIn2003) {
  TestBar& bar = NewBar(0xE901, 4);
  ASSERT_NE(bar.GetOutlookWnd(), nullptr);
  CString strName;
  bar.GetBarName(strName);
  EXPECT_STREQ(strName, "Outlook");
  TestBar& other = NewBar(0xE902, 4);
  CKitOutlookBarPane pane;
  ASSERT_TRUE(pane.Create(frame, WS_CHILD | CBRS_LEFT, 0xE903, 0));
  auto* pWrapper = new CKitOutlookBarDockingPane;
  ASSERT_TRUE(pWrapper->CreateEx(0, nullptr, "Wrapped", WS_CHILD, CRect(0, 0, 50, 50), frame, 0xE904, KIT_CBRS_FLOAT));
  CKitDockingControlBar plain;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, "Plain", WS_CHILD, CRect(0, 0, 50, 50), frame, 0xE905, KIT_CBRS_FLOAT));
  struct Case {
    const char* name;
    CKitBaseControlBar* pBar;
    BOOL bTaken;
  } cases[] = {{"pane", &pane, TRUE},
               {"wrapper", pWrapper, TRUE},
               {"outlook bar", &other, TRUE},
               {"plain pane", &plain, FALSE},
               {"nothing", nullptr, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.SetMode2003(FALSE);
    EXPECT_EQ(bar.CanAcceptBar(c.pBar), c.bTaken);
    bar.SetMode2003(TRUE);
    EXPECT_FALSE(bar.CanAcceptBar(c.pBar));
  }
  EXPECT_TRUE(bar.IsCaptionFromActiveTab()) << "in the 2003 look";
  bar.SetMode2003(FALSE);
  // The whole bar is its tab area.
  CRect top, bottom, rectWindow;
  bar.GetTabArea(top, bottom);
  bar.GetClientRect(&rectWindow);
  bar.ClientToScreen(&rectWindow);
  EXPECT_EQ(top, rectWindow);
  EXPECT_TRUE(bottom.IsRectEmpty());
  pWrapper->DestroyWindow();
  plain.DestroyWindow();
  pane.DestroyWindow();
}

TEST_F(OutlookBarTest, TheLastPageNeverFloatsOffAndALonePageHasNoButton) {
  TestBar& bar = NewBar(0xE911, 1 | 4);
  ASSERT_NE(bar.GetOutlookWnd(), nullptr);
  EXPECT_TRUE(bar.GetOutlookWnd()->IsHidingSingleTab()) << "a bar that may float";
  CKitOutlookBarPane* pPane = bar.AddCustomPage(0xF000, "Mail");
  ASSERT_NE(pPane, nullptr);
  EXPECT_FALSE(bar.FloatTab(pPane, 0, KIT_DM_MOUSE));
  EXPECT_EQ(bar.GetTabsNum(), 1);
  TestBar& fixed = NewBar(0xE912, 4);
  EXPECT_FALSE(fixed.GetOutlookWnd()->IsHidingSingleTab());
}

TEST_F(OutlookBarTest, TheCaptionFollowsTheActivePageInThe2003Look) {
  TestBar& bar = NewBar(0xE931, 4);
  ASSERT_NE(bar.AddCustomPage(0xF010, "Mail"), nullptr);
  ASSERT_NE(bar.AddCustomPage(0xF011, "Notes"), nullptr);
  bar.SetCaptionFromActiveTab(FALSE);
  bar.SetWindowText("Outlook");
  struct Case {
    BOOL b2003;
    int iPage;
    const char* caption;
  } cases[] = {{FALSE, 1, "Outlook"}, {TRUE, 0, "Mail"}, {TRUE, 1, "Notes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iPage);
    bar.SetMode2003(c.b2003);
    ASSERT_TRUE(bar.GetOutlookWnd()->SetActiveTab(c.iPage));
    CString strCaption;
    bar.GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, c.caption);
  }
}

// A page button pressed and dragged out of the bar floats its page, as a tab dragged off a
// tabbed pane does; in the 2003 look, whose pages are not detachable, the drag floats nothing.
TEST_F(OutlookBarTest, APageButtonDraggedOutOfTheBarFloatsItsPage) {
  struct Case {
    const char* name;
    BOOL b2003;
    bool bFloats;
  } cases[] = {{"base look", FALSE, true}, {"2003 look", TRUE, false}};
  UINT nID = 0xE941;
  // The documents' area of this frame is not laid out beside the bars: out of the mouse's way.
  ::ShowWindow(frame->m_hWndMDIClient, SW_HIDE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBar& bar = NewBar(nID++, KIT_CBRS_FLOAT | KIT_CBRS_RESIZE);
    CKitOutlookBarPane* pFirst = bar.AddCustomPage(0xF020, "Mail");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(bar.AddCustomPage(0xF021, "Notes"), nullptr);
    bar.SetMode2003(c.b2003);
    frame->RecalcLayout();
    CKitOutlookWnd& wnd = *bar.GetOutlookWnd();
    wnd.RecalcLayout();
    ASSERT_TRUE(wnd.SetActiveTab(0));
    HeadlessRunUntilIdle();
    CRect rectButton;
    ASSERT_TRUE(wnd.GetTabRect(0, rectButton));
    wnd.ClientToScreen(&rectButton);
    const CPoint pt = rectButton.CenterPoint();
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    for (int step = 1; step <= 6; ++step) {
      HeadlessMouseMove(pt.x + 60 * step, pt.y + 20 * step);
      HeadlessRunUntilIdle();
    }
    HeadlessMouseUp(pt.x + 360, pt.y + 120);
    HeadlessRunUntilIdle();
    CKitMiniFrameWnd* pMiniFrame = nullptr;
    for (CWnd* pParent = pFirst->GetParent(); pParent != nullptr && pMiniFrame == nullptr; pParent = pParent->GetParent())
      pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pParent);
    EXPECT_EQ(pMiniFrame != nullptr, c.bFloats);
    EXPECT_EQ(bar.GetTabsNum(), c.bFloats ? 1 : 2);
    if (pMiniFrame != nullptr) pMiniFrame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

TEST_F(OutlookBarTest, CustomPagesAreMadeAgainFromTheSavedState) {
  {
    TestBar& bar = NewBar(0xE921, 4);
    ASSERT_NE(bar.AddCustomPage(0xF001, "Mail"), nullptr);
    ASSERT_NE(bar.AddCustomPage(0xF007, "Notes"), nullptr);
    bar.GetOutlookWnd()->SetVisibleButtonsCount(1);
    EXPECT_TRUE(bar.SaveState("Outlook"));
    bar.DestroyWindow();
  }
  TestBar& again = NewBar(0xE921, 4);
  EXPECT_TRUE(again.LoadState("Outlook"));
  ASSERT_EQ(again.GetCustomPages().size(), 2u);
  EXPECT_EQ(again.GetCustomPages()[0]->GetDlgCtrlID(), 0xF001);
  EXPECT_EQ(again.GetCustomPages()[1]->GetDlgCtrlID(), 0xF007);
  std::vector<std::string> labels;
  for (int i = 0; i < again.GetTabsNum(); ++i) {
    CString strLabel;
    again.GetOutlookWnd()->GetTabLabel(i, strLabel);
    labels.push_back((LPCSTR)strLabel);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Mail", "Notes"}));
  EXPECT_TRUE(CKitOutlookPagesRecord::IsPageIDInUse(0xF007));
  // Another bar's id finds no record.
  TestBar& other = NewBar(0xE922, 4);
  EXPECT_FALSE(other.LoadState("Outlook"));
  EXPECT_TRUE(other.GetCustomPages().empty());
}

}  // namespace kitoutlookbar_test
