// The Outlook bar: which bars it lets dock onto it, its refusal to float its last page, the
// lone page without a button, its custom pages saved and made again by a second bar, and its
// pages kept in the frame's saved docking layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../frames/bar_fixture.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/outlook/kitoutlookbar.h"
#include "uilib/outlook/kitoutlookbardockingpane.h"
#include "uilib/outlook/kitoutlookpagesrecord.h"
#include "uilib/outlook/kitoutlookwnd.h"
#include "uilib/toolbars/toolbar/kitoutlookbarpane.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

namespace kitoutlookbar_test {

using namespace bartest;

namespace {

class TestBar : public CKitOutlookBar {
 public:
  void PostNcDestroy() override {}
  // A custom page as the bar would have made it.
  CKitOutlookBarPane* AddCustomPage(UINT nID, const char* label, DWORD dwLibraryStyle = 0) {
    auto* pPane = new CKitOutlookBarPane;
    if (!pPane->Create(this, 0x50402808, nID, dwLibraryStyle)) {
      delete pPane;
      return nullptr;
    }
    pPane->SetWindowText(label);
    m_CustomPages.push_back(pPane);
    m_pTabWnd->AddTab(pPane, label, (UINT)-1, TRUE);
    return pPane;
  }
};

// A look that records the font the page buttons and the caption are drawn with.
class CFontLook : public CKitVisualManager {
  DECLARE_DYNCREATE(CFontLook)
 public:
  static inline std::vector<HGDIOBJ> buttonFonts;
  static inline std::vector<HGDIOBJ> captionFonts;
  void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bHighlighted, BOOL bPressed,
                               COLORREF& clrText) override {
    buttonFonts.push_back(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
    CKitVisualManager::OnFillOutlookPageButton(pDC, rect, bHighlighted, bPressed, clrText);
  }
  void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) override {
    captionFonts.push_back(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
    CKitVisualManager::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
  }
};
IMPLEMENT_DYNCREATE(CFontLook, CKitVisualManager)

int ChildWidth(CWnd& wnd) {
  CRect rect;
  wnd.GetWindowRect(&rect);
  return rect.Width();
}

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

// Switched to the 2003 look, the bar lays out its caption and shows the active page's label
// there at once, not only after the next page switch.
TEST_F(OutlookBarTest, The2003LookShowsTheActivePagesLabelAtOnce) {
  TestBar& bar = NewBar(0xE936, 4);
  ASSERT_NE(bar.AddCustomPage(0xF012, "Mail"), nullptr);
  ASSERT_NE(bar.AddCustomPage(0xF013, "Notes"), nullptr);
  bar.SetCaptionFromActiveTab(FALSE);
  ASSERT_TRUE(bar.GetOutlookWnd()->SetActiveTab(1));
  bar.SetWindowText("Outlook");
  bar.SetMode2003(TRUE);
  CString strCaption;
  bar.GetWindowText(strCaption);
  EXPECT_STREQ(strCaption, "Notes");
  EXPECT_FALSE(bar.GetOutlookWnd()->GetCaptionRect().IsRectEmpty());
  bar.SetMode2003(FALSE);
  EXPECT_TRUE(bar.GetOutlookWnd()->GetCaptionRect().IsRectEmpty());
}

// The page buttons and the 2003 look's caption are drawn in the bar's page-button font when it
// has one, else in the regular UI font.
TEST_F(OutlookBarTest, PageButtonsAndCaptionAreDrawnInTheBarsButtonFont) {
  TestBar& bar = NewBar(0xE937, 4);
  ASSERT_NE(bar.AddCustomPage(0xF014, "Mail"), nullptr);
  ASSERT_NE(bar.AddCustomPage(0xF015, "Notes"), nullptr);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(140, "Arial"));
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CFontLook));
  struct Case {
    const char* name;
    CFont* pFont;
    BOOL b2003;
    HGDIOBJ hExpected;
  } cases[] = {{"own font", &font, FALSE, font.GetSafeHandle()},
               {"own font, 2003 look", &font, TRUE, font.GetSafeHandle()},
               {"regular font", nullptr, FALSE, KitGlobalData().fontRegular.GetSafeHandle()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.SetButtonsFont(c.pFont);
    bar.SetMode2003(c.b2003);
    CFontLook::buttonFonts.clear();
    CFontLook::captionFonts.clear();
    bar.GetOutlookWnd()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(CFontLook::buttonFonts.empty());
    for (HGDIOBJ hFont : CFontLook::buttonFonts) EXPECT_EQ(hFont, c.hExpected);
    EXPECT_EQ(CFontLook::captionFonts.size(), c.b2003 ? 1u : 0u);
    for (HGDIOBJ hFont : CFontLook::captionFonts) EXPECT_EQ(hFont, c.hExpected);
  }
  bar.SetButtonsFont(nullptr);
  bar.SetMode2003(FALSE);
  CKitVisualManager::SetDefaultManager(nullptr);
}

// A page-button font larger than the regular UI font gets page buttons, and in the 2003 look a
// caption, tall enough for its text: the text's extent fits inside the button's frame (the looks
// take up to two pixels on each side). Without a font of its own the bar keeps the buttons' height.
TEST_F(OutlookBarTest, PageButtonsAndCaptionFitTheTextOfALargeButtonFont) {
  TestBar& bar = NewBar(0xE938, 4);
  const char* labels[] = {"Mail", "Notes", "Tasks"};
  for (UINT i = 0; i < 3; ++i) ASSERT_NE(bar.AddCustomPage(0xF016 + i, labels[i]), nullptr);
  CKitOutlookWnd* pWnd = bar.GetOutlookWnd();
  ASSERT_NE(pWnd, nullptr);
  pWnd->RecalcLayout();
  const int nRegularHeight = pWnd->GetTabsHeight();
  CFont large, huge;
  ASSERT_TRUE(large.CreatePointFont(140, "Arial"));
  ASSERT_TRUE(huge.CreatePointFont(280, "Arial"));
  struct Case {
    const char* name;
    CFont* pFont;
    BOOL b2003;
  } cases[] = {{"regular font", nullptr, FALSE},       {"14 points", &large, FALSE},
               {"14 points, 2003 look", &large, TRUE}, {"28 points", &huge, FALSE},
               {"28 points, 2003 look", &huge, TRUE},  {"regular font again", nullptr, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.SetMode2003(c.b2003);
    bar.SetButtonsFont(c.pFont);
    CWindowDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(c.pFont != nullptr ? c.pFont : &g_KitGlobalData.fontRegular);
    int nButtons = 0;
    for (int i = 0; i < pWnd->GetTabsNum(); ++i) {
      const CRect rect = pWnd->GetTabInfo(i)->m_rect;
      if (rect.IsRectEmpty()) continue;
      ++nButtons;
      const CSize extent = dc.GetTextExtent(labels[i]);
      EXPECT_LE(extent.cy + 4, rect.Height()) << labels[i];
    }
    EXPECT_GT(nButtons, 0);
    if (c.b2003) {
      const int iActive = pWnd->GetActiveTab();
      ASSERT_GE(iActive, 0);
      EXPECT_LE(dc.GetTextExtent(labels[iActive]).cy, pWnd->GetCaptionRect().Height());
    }
    if (c.pFont == nullptr) {
      EXPECT_EQ(pWnd->GetTabsHeight(), nRegularHeight);
    }
    dc.SelectObject(pOldFont);
  }
  bar.SetMode2003(FALSE);
}

TEST_F(OutlookBarTest, AFloatingPaneDockedOntoAnOutlookBarBecomesItsLastActivePage) {
  TestBar& from = NewBar(0xE941, 4);
  TestBar& to = NewBar(0xE942, 4);
  ASSERT_NE(from.AddCustomPage(0xF020, "Mail"), nullptr);
  // A pane that may float.
  CKitOutlookBarPane* pNotes = from.AddCustomPage(0xF021, "Notes", KIT_CBRS_FLOAT);
  ASSERT_NE(pNotes, nullptr);
  pNotes->EnableDocking(CBRS_ALIGN_ANY);
  EXPECT_EQ(pNotes->GetEnabledAlignment(), (DWORD)(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
  ASSERT_NE(to.AddCustomPage(0xF022, "Tasks"), nullptr);
  // The test frame has no dock bars to dock the bars into: its dock manager only keeps them.
  for (TestBar* pBar : {&from, &to})
    if (frame->dockManager.FindBarByID(pBar->GetDlgCtrlID()) == nullptr) frame->dockManager.AddControlBar(pBar);
  HeadlessRunUntilIdle();
  CRect rectFrom, rectTo;
  from.GetOutlookWnd()->GetWindowRect(&rectFrom);
  to.GetWindowRect(&rectTo);
  const CPoint ptAway(rectTo.right + 200, rectTo.bottom - 10);

  // Dragged off, the pane floats only once the cursor has left its bar's page window; until
  // then, and always for a pane that may not float, it stays a page.
  CRect rectFloat(0, 0, 150, 200);
  HeadlessMouseMove(rectFrom.CenterPoint().x, rectFrom.CenterPoint().y);
  EXPECT_FALSE(pNotes->OnBeforeFloat(rectFloat, KIT_DM_MOUSE));
  EXPECT_FALSE(from.FloatTab(pNotes, 1, KIT_DM_MOUSE));
  EXPECT_FALSE(from.FloatTab(from.GetCustomPages()[0], 0, KIT_DM_UNKNOWN)) << "a pane that may not float";
  ASSERT_EQ(from.GetTabsNum(), 2);
  EXPECT_EQ(from.GetOutlookWnd()->GetTabWndNoWrapper(1), pNotes);
  EXPECT_EQ(from.GetOutlookWnd()->GetTabWndNoWrapper(0), from.GetCustomPages()[0]);
  HeadlessMouseMove(ptAway.x, ptAway.y);
  EXPECT_TRUE(pNotes->OnBeforeFloat(rectFloat, KIT_DM_MOUSE));
  ASSERT_TRUE(from.FloatTab(pNotes, 1, KIT_DM_UNKNOWN));
  HeadlessRunUntilIdle();
  CKitMiniFrameWnd* pMiniFrame = pNotes->GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
  EXPECT_EQ(from.GetTabsNum(), 1);

  // Only an Outlook bar under the cursor is a target.
  to.GetWindowRect(&rectTo);
  CKitBaseControlBar* pTarget = nullptr;
  EXPECT_EQ(pNotes->GetDockingStatus(rectTo.CenterPoint(), 15, pTarget), 1);
  EXPECT_EQ(pTarget, &to);
  EXPECT_EQ(pNotes->GetDockingStatus(ptAway, 15, pTarget), 0);
  EXPECT_EQ(pTarget, nullptr);
  CKitDockingControlBar plain;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, "Plain", WS_CHILD, CRect(0, 0, 50, 50), frame, 0xE943, KIT_CBRS_FLOAT));
  EXPECT_FALSE(pNotes->DockOntoBar(&plain, nullptr, KIT_DM_MOUSE)) << "no Outlook bar";
  EXPECT_FALSE(pNotes->DockOntoBar(&to, nullptr, KIT_DM_RECT)) << "neither a drag nor a double click";
  EXPECT_EQ(pNotes->GetParentMiniFrame(TRUE), pMiniFrame);

  // The floating frame moved over the other bar: the pane becomes its last, active page,
  // labelled with the pane's window text, and the emptied frame goes.
  pNotes->SetWindowText("Notes and more");
  const UINT nDelay = CKitDockManager::m_nTimeOutBeforeDockingBarDock;
  CKitDockManager::m_nTimeOutBeforeDockingBarDock = 0;
  HeadlessMouseMove(rectTo.CenterPoint().x, rectTo.CenterPoint().y);
  frame->dockManager.OnMoveMiniFrame(pMiniFrame);
  CKitDockManager::m_nTimeOutBeforeDockingBarDock = nDelay;
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hMiniFrame));
  EXPECT_EQ(pNotes->GetParentMiniFrame(TRUE), nullptr);
  ASSERT_EQ(to.GetTabsNum(), 2);
  EXPECT_EQ(to.GetOutlookWnd()->GetTabWndNoWrapper(1), pNotes);
  EXPECT_EQ(to.GetOutlookWnd()->GetActiveTab(), 1);
  CString strLabel;
  to.GetOutlookWnd()->GetTabLabel(1, strLabel);
  EXPECT_STREQ(strLabel, "Notes and more");
  EXPECT_TRUE(pNotes->IsWindowVisible());
  EXPECT_EQ(to.GetOutlookWnd()->GetPageArea().Width(), ChildWidth(*pNotes));

  // Floated off again, a double click on its floating frame's caption takes it back to the bar
  // it left, as its last, active page.
  HeadlessMouseMove(ptAway.x, ptAway.y);
  ASSERT_TRUE(to.FloatTab(pNotes, 1, KIT_DM_UNKNOWN));
  HeadlessRunUntilIdle();
  pMiniFrame = pNotes->GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  EXPECT_EQ(to.GetTabsNum(), 1);
  // The docking pane the page was wrapped in went with it: only the pages left keep theirs.
  int nWrappers = 0;
  for (CWnd* pChild = to.GetOutlookWnd()->GetWindow(GW_CHILD); pChild != nullptr;
       pChild = pChild->GetWindow(GW_HWNDNEXT))
    if (pChild->IsKindOf(RUNTIME_CLASS(CKitOutlookBarDockingPane))) ++nWrappers;
  EXPECT_EQ(nWrappers, 1);
  CRect rectCaption, rectMiniFrame;
  pMiniFrame->GetCaptionRect(rectCaption);
  pMiniFrame->GetWindowRect(&rectMiniFrame);
  rectCaption.OffsetRect(rectMiniFrame.TopLeft());
  const CPoint ptCaption(rectCaption.left + 6, rectCaption.CenterPoint().y);
  HeadlessMouseMove(ptCaption.x, ptCaption.y);
  HeadlessClick(ptCaption.x, ptCaption.y);
  HeadlessClick(ptCaption.x, ptCaption.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pNotes->GetParentMiniFrame(TRUE), nullptr);
  ASSERT_EQ(to.GetTabsNum(), 2);
  EXPECT_EQ(to.GetOutlookWnd()->GetTabWndNoWrapper(1), pNotes);
  EXPECT_EQ(to.GetOutlookWnd()->GetActiveTab(), 1);
  EXPECT_TRUE(pNotes->IsWindowVisible());
  EXPECT_EQ(to.GetOutlookWnd()->GetPageArea().Width(), ChildWidth(*pNotes));

  plain.DestroyWindow();
}

TEST_F(OutlookBarTest, OutlookButtonsDraggedToAnotherPageMoveOrWithCtrlAreCopied) {
  struct Case {
    const char* name;
    BOOL bCtrl;
    std::vector<std::string> first;
    std::vector<std::string> second;
  } cases[] = {
      {"moved", FALSE, {"Drafts"}, {"Inbox", "Notes"}},
      {"copied with Ctrl", TRUE, {"Inbox", "Drafts"}, {"Inbox", "Notes"}},
  };
  UINT nID = 0xE951;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBar& bar = NewBar(nID++, 4);
    CKitOutlookBarPane* pMail = bar.AddCustomPage(0xF030, "Mail");
    CKitOutlookBarPane* pNotes = bar.AddCustomPage(0xF031, "Notes");
    ASSERT_NE(pMail, nullptr);
    ASSERT_NE(pNotes, nullptr);
    for (CKitOutlookBarPane* pPane : {pMail, pNotes}) pPane->EnableTextLabels(TRUE);
    pMail->AddButton(-1, "Inbox", 0xE501);
    pMail->AddButton(-1, "Drafts", 0xE502);
    pNotes->AddButton(-1, "Notes", 0xE503);
    ASSERT_TRUE(bar.GetOutlookWnd()->SetActiveTab(0));
    // Over the frame's client area (the test frame docks nothing beside it).
    bar.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CKitToolBar::SetCustomizeMode(frame);
    HeadlessRunUntilIdle();

    // From the first button of the mail page over the notes page's button (which opens that
    // page) down into the notes page, under its button.
    const auto At = [](CWnd& wnd, CRect rect, int dy = 0) {
      CPoint pt = rect.CenterPoint();
      pt.y += dy;
      if (dy < 0) pt.x -= 4;
      wnd.ClientToScreen(&pt);
      return pt;
    };
    const CPoint ptStart = At(*pMail, pMail->GetButton(0)->Rect());
    const CPoint ptPage = At(*bar.GetOutlookWnd(), bar.GetOutlookWnd()->GetTabInfo(1)->m_rect);
    std::vector<std::function<void()>> steps;
    steps.push_back([ptStart] { HeadlessMouseDown(ptStart.x, ptStart.y); });
    steps.push_back([ptStart] { HeadlessMouseMove(ptStart.x, ptStart.y + 12); });
    steps.push_back([ptPage] { HeadlessMouseMove(ptPage.x, ptPage.y); });
    // Into the top left of the notes page's button once the page is open: before it.
    steps.push_back([pNotes, &At] {
      const CPoint pt = At(*pNotes, pNotes->GetButton(0)->Rect(), -(pNotes->GetButton(0)->Rect().Height() / 2 - 3));
      HeadlessMouseMove(pt.x, pt.y);
    });
    steps.push_back([pNotes, &At] {
      const CPoint pt = At(*pNotes, pNotes->GetButton(0)->Rect(), -(pNotes->GetButton(0)->Rect().Height() / 2 - 3));
      HeadlessMouseUp(pt.x, pt.y);
    });
    if (c.bCtrl) HeadlessKeyDown(VK_CONTROL);
    HeadlessRunSteps(steps);
    HeadlessReleaseAllKeys();
    CKitToolBar::SetCustomizeMode(nullptr);
    HeadlessRunUntilIdle();

    EXPECT_EQ(bar.GetOutlookWnd()->GetActiveTab(), 1) << "the page the button went to";
    const auto Labels = [](CKitOutlookBarPane& pane) {
      std::vector<std::string> labels;
      for (int i = 0; i < pane.GetCount(); ++i) {
        EXPECT_TRUE(pane.GetButton(i)->IsKindOf(RUNTIME_CLASS(CKitOutlookButton)));
        labels.push_back((LPCSTR)pane.GetButton(i)->m_strText);
      }
      return labels;
    };
    EXPECT_EQ(Labels(*pMail), c.first);
    EXPECT_EQ(Labels(*pNotes), c.second);
    bar.DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

// A page button pressed and dragged out of the bar floats its page, as a tab dragged off a
// tabbed pane does; in the 2003 look, whose pages are not detachable, the drag floats nothing.

// Presses a page button of the bar's window and drags it well away from the bar, as a hand does
// to float the page; FALSE when the bar has no such page.
static bool DragPageButtonOut(CKitOutlookWnd& wnd, int iTab) {
  CRect rectButton;
  if (!wnd.GetTabRect(iTab, rectButton)) return false;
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
  return true;
}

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
    ASSERT_TRUE(DragPageButtonOut(wnd, 0));
    CKitMiniFrameWnd* pMiniFrame = nullptr;
    for (CWnd* pParent = pFirst->GetParent(); pParent != nullptr && pMiniFrame == nullptr; pParent = pParent->GetParent())
      pMiniFrame = DYNAMIC_DOWNCAST(CKitMiniFrameWnd, pParent);
    EXPECT_EQ(pMiniFrame != nullptr, c.bFloats);
    EXPECT_EQ(bar.GetTabsNum(), c.bFloats ? 1 : 2);
    if (pMiniFrame != nullptr) pMiniFrame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

// A page, dragged out of the bar by its page button, floats in the docking pane it is wrapped
// in; a double click on the floating frame's caption brings it back to the same bar as its last,
// active page, whether the bar is docked in its frame or only kept by the frame's dock manager,
// and whether the page is a plain window or an Outlook pane, even one that may dock at no side of
// the frame (its home is the bar, not a side).
TEST_F(OutlookBarTest, AFloatedPageGoesBackToItsBarOnACaptionDoubleClick) {
  struct Case {
    const char* name;
    DWORD dwStyle;
    bool bPane;
    DWORD dwPaneAlignment;
  } cases[] = {{"docked bar", KIT_CBRS_FLOAT | KIT_CBRS_RESIZE, false, 0},
               {"kept bar", KIT_CBRS_FLOAT, false, 0},
               {"docked bar, Outlook pane", KIT_CBRS_FLOAT | KIT_CBRS_RESIZE, true, CBRS_ALIGN_ANY},
               {"docked bar, Outlook pane docking nowhere", KIT_CBRS_FLOAT | KIT_CBRS_RESIZE, true, 0},
               {"kept bar, Outlook pane docking nowhere", KIT_CBRS_FLOAT, true, 0}};
  UINT nID = 0xE951;
  ::ShowWindow(frame->m_hWndMDIClient, SW_HIDE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBar& bar = NewBar(nID++, c.dwStyle);
    if (frame->dockManager.FindBarByID(bar.GetDlgCtrlID()) == nullptr) frame->dockManager.AddControlBar(&bar);
    ASSERT_NE(bar.AddCustomPage(0xF030, "Mail"), nullptr);
    CWnd plainNote;
    CWnd* pNote = &plainNote;
    CKitOutlookWnd& wnd = *bar.GetOutlookWnd();
    std::unique_ptr<CKitOutlookBarPane> pane;
    if (c.bPane) {
      // A pane that may dock at the sides it is enabled for (its docking pane takes them over).
      pane = std::make_unique<CKitOutlookBarPane>();
      ASSERT_TRUE(pane->Create(&bar, 0x50402808, 0xF031, 0));
      pane->EnableDocking(c.dwPaneAlignment);
      pane->SetWindowText("Note");
      wnd.AddTab(pane.get(), "Note", (UINT)-1, TRUE);
      pNote = pane.get();
    } else {
      ASSERT_TRUE(
          plainNote.Create(AfxRegisterWndClass(0), "Note", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 80), &bar, 0xF031));
      wnd.AddTab(&plainNote, "Note", (UINT)-1, TRUE);
    }
    ASSERT_EQ(bar.GetTabsNum(), 2);
    auto* pWrapper = DYNAMIC_DOWNCAST(CKitOutlookBarDockingPane, wnd.GetTabWnd(1));
    ASSERT_NE(pWrapper, nullptr) << "the plain window is wrapped";
    if (c.bPane) {
      EXPECT_EQ((pWrapper->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0, c.dwPaneAlignment != 0);
    }
    frame->RecalcLayout();
    wnd.RecalcLayout();
    ASSERT_TRUE(wnd.SetActiveTab(1));
    HeadlessRunUntilIdle();

    // Out by its page button.
    ASSERT_TRUE(DragPageButtonOut(wnd, 1));
    CKitMiniFrameWnd* pMiniFrame = pWrapper->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, nullptr);
    ASSERT_EQ(bar.GetTabsNum(), 1);

    // Home by a double click on the caption.
    CRect rectCaption, rectMiniFrame;
    pMiniFrame->GetCaptionRect(rectCaption);
    pMiniFrame->GetWindowRect(&rectMiniFrame);
    rectCaption.OffsetRect(rectMiniFrame.TopLeft());
    const CPoint ptCaption(rectCaption.left + 6, rectCaption.CenterPoint().y);
    HeadlessMouseMove(ptCaption.x, ptCaption.y);
    HeadlessClick(ptCaption.x, ptCaption.y);
    HeadlessClick(ptCaption.x, ptCaption.y);
    HeadlessRunUntilIdle();
    EXPECT_EQ(pWrapper->GetParentMiniFrame(TRUE), nullptr);
    ASSERT_EQ(bar.GetTabsNum(), 2);
    EXPECT_EQ(wnd.GetTabWndNoWrapper(1), pNote);
    EXPECT_EQ(wnd.GetActiveTab(), 1);
    CString strLabel;
    wnd.GetTabLabel(1, strLabel);
    EXPECT_STREQ(strLabel, "Note");
    EXPECT_TRUE(pNote->IsWindowVisible());
    CRect rectNote;
    pNote->GetWindowRect(&rectNote);
    EXPECT_EQ(wnd.GetPageArea().Width(), rectNote.Width());
    HeadlessAdvanceClock(1000);
    bar.DestroyWindow();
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

// An Outlook bar the frame only keeps (it cannot float) keeps its pages in the frame's saved
// docking layout: a new frame at the next start, its bar made with the pages in their first
// order, gets back their order, labels, the hidden page and the active page.
TEST_F(OutlookBarTest, ItsPagesComeBackInTheSavedDockingLayoutAtTheNextStart) {
  constexpr UINT kBarID = 0xE925, kFrameID = 0x81;
  struct Page {
    UINT nID;
    const char* label;
  };
  const Page kPages[] = {{0xE931, "Mail"}, {0xE932, "Calendar"}, {0xE933, "Contacts"}};
  std::vector<std::unique_ptr<CKitOutlookBarPane>> pages;
  // The bar as the program makes it at every start.
  auto makeBar = [&]() -> TestBar& {
    // Neither floating nor resized: the frame's dock manager keeps it.
    TestBar& bar = NewBar(kBarID, 0);
    for (const Page& page : kPages) {
      pages.push_back(std::make_unique<CKitOutlookBarPane>());
      EXPECT_TRUE(pages.back()->Create(&bar, 0x50402808, page.nID, 0));
      bar.GetOutlookWnd()->AddTab(pages.back().get(), page.label, (UINT)-1, TRUE);
    }
    bar.GetOutlookWnd()->SetActiveTab(0);
    return bar;
  };
  auto describe = [](TestBar& bar) {
    std::string text;
    CKitOutlookWnd* pWnd = bar.GetOutlookWnd();
    for (int i = 0; i < pWnd->GetTabsNum(); ++i) {
      CString strLabel;
      pWnd->GetTabLabel(i, strLabel);
      text += std::to_string(pWnd->GetTabWnd(i)->GetDlgCtrlID()) + " " + (LPCSTR)strLabel +
              (pWnd->IsTabVisible(i) ? "" : " hidden") + (i == pWnd->GetActiveTab() ? " active" : "") + "; ";
    }
    return text;
  };
  // The pages' windows go with the bar's, their objects before the bar's; the frame of the next
  // start goes in TearDown.
  auto closeBars = [&]() {
    for (auto& bar : bars) bar->DestroyWindow();
    HeadlessRunUntilIdle();
    pages.clear();
    bars.clear();
  };

  TestBar& bar = makeBar();
  ASSERT_FALSE(bar.CanFloat());
  CKitOutlookWnd* pWnd = bar.GetOutlookWnd();
  pWnd->SetTabLabel(0, "Inbox");
  pWnd->MoveTab(0, 2);
  pWnd->ShowTab(0, FALSE);
  pWnd->SetActiveTab(1);
  const std::string before = describe(bar);
  ASSERT_EQ(before, "59698 Calendar hidden; 59699 Contacts active; 59697 Inbox; ");
  CKitDockManager* pManager = frame->GetDockManager();
  ASSERT_NE(pManager, nullptr);
  ASSERT_TRUE(pManager->SaveState("Outlook", kFrameID));
  closeBars();
  frame->DestroyWindow();
  HeadlessRunUntilIdle();
  RegReloadStoreForTesting();

  frame = new DockingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  TestBar& again = makeBar();
  ASSERT_NE(describe(again), before);
  ASSERT_TRUE(frame->GetDockManager()->LoadState("Outlook", kFrameID));
  frame->GetDockManager()->SetDockState();
  HeadlessRunUntilIdle();
  EXPECT_EQ(describe(again), before);
  EXPECT_TRUE(again.IsWindowVisible());
  closeBars();
}

}  // namespace kitoutlookbar_test
