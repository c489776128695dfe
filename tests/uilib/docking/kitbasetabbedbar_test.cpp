// The tabbed bar base: a tabbed bar emptied into another, the last tab removed (the bar goes,
// or only hides its tab window when it may not be destroyed when empty), the bar shown and
// hidden with its visible tabs, the caption following the active tab, and the sibling ids
// written only for a bar with tabs; a floating bar that loses its last tab leaves its frame,
// a tab floated by a double click goes back into the floating group, and the bar's icon. A pane
// on a tab answers as a tab (shown, hidden, floating and its icon with its tab); "&Floating"
// and a detach let only a tab go that may.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockingcbwrapper.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitmultiminiframewnd.h"

namespace kitbasetabbedbar_test {

using namespace bartest;

namespace {

// A tabbed bar with a tab window of its own, as the concrete tabbed bars make one.
class TabbedBar : public CKitBaseTabbedBar {
 public:
  TabbedBar() : CKitBaseTabbedBar(TRUE) {}
  BOOL bDestroyWhenEmpty = TRUE;
  BOOL CanDestroyWhenEmpty() const override { return bDestroyWhenEmpty; }
  CKitTabWnd* Tabs() { return static_cast<CKitTabWnd*>(m_pTabWnd); }
  BOOL Dragging() const { return m_bPrepareToFloat; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      const LRESULT lResult = CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
      auto* pTabs = new CKitTabWnd;
      m_pTabWnd = pTabs;
      if (!pTabs->Create(CKitTabWnd::STYLE_3D, CRect(0, 0, 10, 10), this, 101)) return -1;
      // The bars outlive their tabs.
      pTabs->SetAutoDestroyWindows(FALSE);
      return lResult;
    }
    return CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
  }
};

class Pane : public CKitDockingControlBar {
 public:
  // Whether the pane lets itself float now, and may join tabs again.
  BOOL bFloatsNow = TRUE;
  BOOL bAttachable = TRUE;
  BOOL OnBeforeFloat(CRect& rectFloat, KitDockMethod method) override {
    return bFloatsNow && CKitDockingControlBar::OnBeforeFloat(rectFloat, method);
  }
  BOOL CanBeAttached() override { return bAttachable && CKitDockingControlBar::CanBeAttached(); }
  void PostNcDestroy() override {}
};

class TabbedBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    for (auto& pane : panes)
      if (pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  // A tabbed bar (it deletes itself with its window) docked on the frame.
  TabbedBar* NewTabbedBar(UINT nID) {
    auto* pBar = new TabbedBar;
    if (!pBar->CreateEx(0, nullptr, "Tabbed", WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CRect(0, 0, 200, 300), frame,
                        nID, KIT_CBRS_FLOAT)) {
      return nullptr;
    }
    return pBar;
  }
  Pane& NewPane(const char* title, UINT nID) {
    panes.push_back(std::make_unique<Pane>());
    Pane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, nID,
                              KIT_CBRS_FLOAT));
    pane.SetWindowText(title);
    return pane;
  }
  // Each tab as "label" with "(hidden)" and "(fixed)" for hidden and non-detachable ones.
  static std::vector<std::string> Describe(CKitBaseTabbedBar& bar) {
    std::vector<std::string> tabs;
    CKitBaseTabWnd* pTabs = bar.GetUnderlyingTabWnd();
    for (int i = 0; i < bar.GetTabsNum(); ++i) {
      CString strLabel;
      pTabs->GetTabLabel(i, strLabel);
      std::string text = (LPCSTR)strLabel;
      if (!pTabs->IsTabVisible(i)) text += " (hidden)";
      if (!pTabs->IsTabDetachable(i)) text += " (fixed)";
      tabs.push_back(text);
    }
    return tabs;
  }

  TempStore store;
  DockingFrame* frame = new DockingFrame;  // deletes itself with its window
  std::vector<std::unique_ptr<Pane>> panes;
};

}  // namespace

TEST_F(TabbedBarTest, ATabbedBarAddedToAnotherHandsOverItsTabsAndGoes) {
  TabbedBar* pTarget = NewTabbedBar(0xE810);
  TabbedBar* pSource = NewTabbedBar(0xE811);
  ASSERT_TRUE(pTarget && pSource);
  ASSERT_TRUE(pTarget->AddTab(&NewPane("Output", 0xE820)));
  ASSERT_TRUE(pSource->AddTab(&NewPane("Watch", 0xE821)));
  ASSERT_TRUE(pSource->AddTab(&NewPane("Locals", 0xE822), FALSE, FALSE));
  ASSERT_TRUE(pSource->AddTab(&NewPane("Calls", 0xE823), TRUE, FALSE, FALSE));
  const HWND hSource = pSource->GetSafeHwnd();

  EXPECT_FALSE(pTarget->AddTab(pSource));
  EXPECT_FALSE(::IsWindow(hSource));
  EXPECT_EQ(Describe(*pTarget),
            (std::vector<std::string>{"Output", "Watch", "Locals (hidden)", "Calls (fixed)"}));
  for (int i = 0; i < pTarget->GetTabsNum(); ++i)
    EXPECT_EQ(pTarget->FindBarByTabNumber(i)->GetParent(), pTarget->GetUnderlyingTabWnd());
  EXPECT_EQ(pTarget->FindBarByID(0xE822), panes[2].get());
  EXPECT_EQ(pTarget->FindBarByTabNumber(4), nullptr);
  EXPECT_EQ(pTarget->FindBarByTabNumber(-1), nullptr);
  pTarget->DestroyWindow();
}

TEST_F(TabbedBarTest, RemovingTheLastTabDestroysTheBarOrOnlyHidesTheTabWindow) {
  for (BOOL bDestroy : {TRUE, FALSE}) {
    SCOPED_TRACE(bDestroy ? "may be destroyed when empty" : "kept when empty");
    TabbedBar* pBar = NewTabbedBar(0xE810);
    ASSERT_NE(pBar, nullptr);
    pBar->bDestroyWhenEmpty = bDestroy;
    Pane& first = NewPane("One", 0xE820);
    Pane& second = NewPane("Two", 0xE821);
    Pane& stranger = NewPane("Three", 0xE822);
    pBar->AddTab(&first);
    pBar->AddTab(&second);
    const HWND hBar = pBar->GetSafeHwnd();
    EXPECT_FALSE(pBar->RemoveControlBar(&stranger)) << "not one of its tabs";
    EXPECT_TRUE(pBar->RemoveControlBar(&first));
    EXPECT_TRUE(::IsWindow(first.GetSafeHwnd())) << "the bar outlives its tab";
    EXPECT_EQ(pBar->GetTabsNum(), 1);
    EXPECT_EQ(pBar->RemoveControlBar(&second), !bDestroy);
    EXPECT_EQ(::IsWindow(hBar) != FALSE, !bDestroy);
    if (!bDestroy) {
      EXPECT_FALSE(pBar->GetUnderlyingTabWnd()->IsWindowVisible());
      pBar->DestroyWindow();
    }
    for (auto& pane : panes) pane->DestroyWindow();
    panes.clear();
  }
}

TEST_F(TabbedBarTest, TheBarHidesWithItsLastVisibleTabAndShowsWithTheFirst) {
  TabbedBar* pBar = NewTabbedBar(0xE810);
  ASSERT_NE(pBar, nullptr);
  Pane& shown = NewPane("Shown", 0xE820);
  Pane& hidden = NewPane("Hidden", 0xE821);
  pBar->AddTab(&shown);
  pBar->AddTab(&hidden, FALSE, FALSE);
  ASSERT_EQ(pBar->GetVisibleTabsNum(), 1);
  ASSERT_TRUE(pBar->IsWindowVisible());

  pBar->ShowTab(&shown, FALSE, FALSE, FALSE);
  EXPECT_EQ(pBar->GetVisibleTabsNum(), 0);
  EXPECT_FALSE(pBar->IsWindowVisible());
  pBar->ShowTab(&hidden, TRUE, FALSE, FALSE);
  EXPECT_EQ(pBar->GetVisibleTabsNum(), 1);
  EXPECT_TRUE(pBar->IsWindowVisible());
  EXPECT_TRUE(pBar->GetUnderlyingTabWnd()->IsWindowVisible());
  pBar->DestroyWindow();
}

TEST_F(TabbedBarTest, TheCaptionFollowsTheActiveTab) {
  TabbedBar* pBar = NewTabbedBar(0xE810);
  ASSERT_NE(pBar, nullptr);
  pBar->AddTab(&NewPane("Output", 0xE820));
  pBar->AddTab(&NewPane("Watch", 0xE821));
  auto caption = [pBar] {
    CString str;
    pBar->GetWindowText(str);
    return std::string((LPCSTR)str);
  };
  EXPECT_EQ(caption(), "Watch");
  pBar->Tabs()->SetActiveTab(0);
  EXPECT_EQ(caption(), "Output");
  pBar->SetCaptionFromActiveTab(FALSE);
  pBar->Tabs()->SetActiveTab(1);
  EXPECT_EQ(caption(), "Output");
  pBar->DestroyWindow();
}

TEST_F(TabbedBarTest, SiblingIdsAreWrittenOnlyForABarWithTabsAndReadBack) {
  TabbedBar* pBar = NewTabbedBar(0xE810);
  ASSERT_NE(pBar, nullptr);
  CMemFile empty;
  {
    CArchive ar(&empty, CArchive::store);
    pBar->SaveSiblingBarIDs(ar);
    ar.Close();
  }
  EXPECT_EQ(empty.GetLength(), 0u);

  pBar->AddTab(&NewPane("Output", 0xE820));
  pBar->AddTab(&NewPane("Watch", 0xE82F));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    pBar->SaveSiblingBarIDs(ar);
    ar.Close();
  }
  EXPECT_EQ(file.GetLength(), 12u);
  file.SeekToBegin();
  CList<UINT, UINT> ids;
  ids.AddTail(7u);
  {
    CArchive ar(&file, CArchive::load);
    CKitBaseTabbedBar::LoadSiblingBarIDs(ar, ids);
  }
  std::vector<UINT> got;
  for (POSITION pos = ids.GetHeadPosition(); pos != nullptr;) got.push_back(ids.GetNext(pos));
  EXPECT_EQ(got, (std::vector<UINT>{7u, 0xE820, 0xE82F}));
  pBar->DestroyWindow();
}

namespace {

// A pane that floats in frames of several panes.
Pane& MakeMulti(Pane& pane) {
  pane.SetBarStyle(pane.GetBarStyle() | CBRS_FLOAT_MULTI);
  pane.EnableDocking(CBRS_ALIGN_ANY);
  return pane;
}

CKitMultiMiniFrameWnd* FloatGroup(Pane& pane) {
  pane.FloatControlBar(CRect(100, 100, 500, 400), KIT_DM_SHOW, true);
  CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame(TRUE);
  return pFrame != nullptr ? DYNAMIC_DOWNCAST(CKitMultiMiniFrameWnd, pFrame) : nullptr;
}

HICON MakeIcon() {
  std::vector<BYTE> maskBits(16 * 16 / 8, 0);
  HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, maskBits.data());
  HBITMAP color = ::CreateBitmap(16, 16, 1, 32, nullptr);
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON hIcon = ::CreateIconIndirect(&ii);
  ::DeleteObject(mask);
  ::DeleteObject(color);
  return hIcon;
}

}  // namespace

TEST_F(TabbedBarTest, AFloatingBarThatLosesItsLastTabLeavesItsFrameWhichThenGoes) {
  Pane& one = MakeMulti(NewPane("One", 0xE820));
  Pane& two = MakeMulti(NewPane("Two", 0xE821));
  CKitMultiMiniFrameWnd* pGroup = FloatGroup(one);
  ASSERT_NE(pGroup, nullptr);
  CKitBaseTabbedBar* pBar = pGroup->GetContainerManager().AttachAsTab(&two, &one);
  ASSERT_NE(pBar, nullptr);
  const HWND hBar = pBar->GetSafeHwnd(), hGroup = pGroup->GetSafeHwnd();
  ASSERT_EQ(pBar->GetParentMiniFrame(TRUE), pGroup);

  EXPECT_TRUE(pBar->RemoveControlBar(&one));
  EXPECT_FALSE(pBar->RemoveControlBar(&two));
  EXPECT_FALSE(::IsWindow(hBar));
  EXPECT_TRUE(pGroup->GetContainerManager().IsEmpty()) << "taken out of its frame first";
  EXPECT_TRUE(::IsWindow(hGroup));
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hGroup)) << "the emptied frame goes by its empty check";
}

TEST_F(TabbedBarTest, ATabFloatedByADoubleClickGoesBackIntoTheFloatingGroup) {
  Pane& one = MakeMulti(NewPane("One", 0xE820));
  Pane& two = MakeMulti(NewPane("Two", 0xE821));
  Pane& three = MakeMulti(NewPane("Three", 0xE822));
  CKitMultiMiniFrameWnd* pGroup = FloatGroup(one);
  ASSERT_NE(pGroup, nullptr);
  ASSERT_TRUE(pGroup->GetContainerManager().InsertControlBar(&two, &one, CBRS_ALIGN_RIGHT));
  CKitBaseTabbedBar* pBar = pGroup->GetContainerManager().AttachAsTab(&three, &two);
  ASSERT_NE(pBar, nullptr);

  EXPECT_TRUE(pBar->FloatTab(&three, 1, KIT_DM_DBL_CLICK));
  EXPECT_EQ(three.GetParent(), pGroup);
  EXPECT_TRUE(three.IsWindowVisible());
  EXPECT_EQ(pBar->GetTabsNum(), 1);
  EXPECT_EQ(pGroup->GetContainerManager().GetBarCount(), 3);
  EXPECT_EQ(three.GetRecentDockInfo().m_nRecentTabNumber, 1);
  pGroup->DestroyWindow();
}

TEST_F(TabbedBarTest, TheBarShowsItsOwnIconElseTheActiveTabs) {
  TabbedBar* pBar = NewTabbedBar(0xE810);
  ASSERT_NE(pBar, nullptr);
  Pane& pane = NewPane("Output", 0xE820);
  const HICON hTabIcon = MakeIcon(), hOwnIcon = MakeIcon();
  pane.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hTabIcon);
  EXPECT_EQ(pBar->GetBarIcon(FALSE), nullptr) << "no tab yet";
  pBar->AddTab(&pane);
  EXPECT_EQ(pBar->GetBarIcon(FALSE), hTabIcon);
  pBar->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hOwnIcon);
  EXPECT_EQ(pBar->GetBarIcon(FALSE), hOwnIcon);
  pBar->DestroyWindow();
  ::DestroyIcon(hTabIcon);
  ::DestroyIcon(hOwnIcon);
}

TEST_F(TabbedBarTest, APaneOnATabIsShownHiddenAndAskedAsATab) {
  TabbedBar* pBar = NewTabbedBar(0xE810);
  ASSERT_NE(pBar, nullptr);
  Pane& output = NewPane("Output", 0xE820);
  Pane& watch = NewPane("Watch", 0xE821);
  ASSERT_TRUE(pBar->AddTab(&output));
  ASSERT_TRUE(pBar->AddTab(&watch, TRUE, FALSE));
  CKitBaseTabWnd* pTabs = pBar->GetUnderlyingTabWnd();
  for (Pane* pPane : {&output, &watch}) {
    EXPECT_TRUE(pPane->IsTabbed());
    EXPECT_TRUE(pPane->CKitBaseControlBar::IsTabbed());
    HWND hTab = nullptr;
    EXPECT_EQ(pPane->GetParentTabWnd(hTab), pTabs);
    EXPECT_EQ(hTab, pPane->GetSafeHwnd());
    EXPECT_EQ(pPane->GetParentTabbedBar(), pBar);
  }
  EXPECT_FALSE(pBar->IsTabbed());

  // A tab floats while its tab may leave.
  EXPECT_TRUE(watch.CanFloat());
  pTabs->EnableTabDetach(1, FALSE);
  EXPECT_FALSE(watch.CanFloat());
  pTabs->EnableTabDetach(1, TRUE);

  // Hidden and shown with its tab; the tabbed bar hides with its last visible tab.
  EXPECT_TRUE(watch.IsVisible()) << "an inactive tab is visible";
  watch.ShowControlBar(FALSE, FALSE, FALSE);
  EXPECT_FALSE(pTabs->IsTabVisible(1));
  EXPECT_FALSE(watch.IsVisible());
  EXPECT_TRUE(pBar->IsWindowVisible());
  output.ShowControlBar(FALSE, FALSE, FALSE);
  EXPECT_FALSE(pTabs->IsTabVisible(0));
  EXPECT_FALSE(pBar->IsWindowVisible()) << "no visible tab left";
  watch.ShowControlBar(TRUE, FALSE, FALSE);
  EXPECT_TRUE(pTabs->IsTabVisible(1));
  EXPECT_TRUE(watch.IsVisible());
  EXPECT_TRUE(pBar->IsWindowVisible());
  EXPECT_EQ(pTabs->GetActiveTabIndex(), 1);

  // The bar's new icon goes to its tab.
  EXPECT_EQ(pTabs->GetTabHicon(1), nullptr);
  const HICON hIcon = MakeIcon();
  watch.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
  EXPECT_NE(pTabs->GetTabHicon(1), nullptr);
  EXPECT_EQ(pTabs->GetTabHicon(0), nullptr);

  // Floating with its tabbed bar: the tab's mini frame is the bar's, and as the one bar there
  // it floats.
  EXPECT_FALSE(watch.IsFloating());
  ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 200, 500, 400), KIT_DM_UNKNOWN, true));
  CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  EXPECT_EQ(watch.GetParentMiniFrame(TRUE), pMiniFrame);
  EXPECT_TRUE(watch.IsFloating());
  pMiniFrame->DestroyWindow();
  ::DestroyIcon(hIcon);
}

TEST_F(TabbedBarTest, ATabsNewTextRenamesItsTab) {
  TabbedBar* pBar = NewTabbedBar(0xE810);
  ASSERT_NE(pBar, nullptr);
  Pane& output = NewPane("Output", 0xE820);
  Pane& watch = NewPane("Watch", 0xE821);
  ASSERT_TRUE(pBar->AddTab(&output));
  ASSERT_TRUE(pBar->AddTab(&watch, TRUE, FALSE));
  watch.SetWindowText("Locals");
  EXPECT_EQ(Describe(*pBar), (std::vector<std::string>{"Output", "Locals"}));
  output.SetWindowText("Results");
  EXPECT_EQ(Describe(*pBar), (std::vector<std::string>{"Results", "Locals"}));
  pBar->DestroyWindow();
}

TEST_F(TabbedBarTest, EscOnATabCancelsTheDragOfItsTabbedBarOrTheMoveOfItsFrame) {
  for (BOOL bFloating : {FALSE, TRUE}) {
    SCOPED_TRACE(bFloating ? "the frame of the floating bar moves" : "the docked bar is dragged");
    TabbedBar* pBar = NewTabbedBar(0xE810);
    ASSERT_NE(pBar, nullptr);
    Pane& output = NewPane("Output", 0xE820 + 2 * (UINT)bFloating);
    Pane& watch = NewPane("Watch", 0xE821 + 2 * (UINT)bFloating);
    ASSERT_TRUE(pBar->AddTab(&output));
    ASSERT_TRUE(pBar->AddTab(&watch));
    CKitMiniFrameWnd* pMiniFrame = nullptr;
    if (bFloating) {
      ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 200, 500, 400), KIT_DM_UNKNOWN, true));
      pMiniFrame = pBar->GetParentMiniFrame(TRUE);
      ASSERT_NE(pMiniFrame, nullptr);
      pMiniFrame->EnterDragMode();
      ASSERT_TRUE(pMiniFrame->IsCapturing());
    } else {
      pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
      ASSERT_TRUE(pBar->Dragging());
    }
    MSG msg{watch.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(static_cast<CWnd&>(watch).PreTranslateMessage(&msg)) << "the key is used";
    HeadlessRunUntilIdle();
    if (bFloating) {
      EXPECT_FALSE(pMiniFrame->IsCapturing());
      EXPECT_EQ(pBar->GetParentMiniFrame(TRUE), pMiniFrame) << "the bar stays where the move left it";
      pMiniFrame->DestroyWindow();
    } else {
      EXPECT_FALSE(pBar->Dragging());
      EXPECT_FALSE(pBar->IsCaptured());
      pBar->DestroyWindow();
    }
    EXPECT_EQ(::GetCapture(), nullptr);
  }
}

// A plain window on a tab is wrapped in a docking wrapper; a bar inside the wrapper is a tab
// all the same, and the wrapper is the tab it shows and hides.
TEST_F(TabbedBarTest, ABarInsideADockingWrapperIsATab) {
  TabbedBar* pBar = NewTabbedBar(0xE810);
  ASSERT_NE(pBar, nullptr);
  CKitBaseTabWnd* pTabs = pBar->GetUnderlyingTabWnd();
  pTabs->SetDockSiteFrame(frame);
  ASSERT_TRUE(pBar->AddTab(&NewPane("Output", 0xE820)));
  TestBar inner;
  ASSERT_TRUE(inner.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame,
                             0xE830, KIT_CBRS_FLOAT));
  EXPECT_FALSE(inner.IsTabbed());
  ASSERT_GE(pTabs->AddTab(&inner, "Inner", (UINT)-1, TRUE), 0);
  auto* pWrapper = DYNAMIC_DOWNCAST(CKitDockingCBWrapper, inner.GetParent());
  ASSERT_NE(pWrapper, nullptr);
  EXPECT_TRUE(inner.IsTabbed());
  HWND hTab = nullptr;
  EXPECT_EQ(inner.GetParentTabWnd(hTab), pTabs);
  EXPECT_EQ(hTab, pWrapper->GetSafeHwnd());
  EXPECT_EQ(inner.GetParentTabbedBar(), pBar);
  inner.ShowControlBar(FALSE, FALSE, FALSE);
  EXPECT_FALSE(pTabs->IsTabVisible(1));
  EXPECT_FALSE(inner.IsVisible());
  pBar->DestroyWindow();
  delete pWrapper;  // a wrapper the tab window made is nobody's
  inner.DestroyWindow();
}

namespace {

// The docking menu answers the command it is given.
UINT g_nMenuCommand = 0;
UINT AnswerMenu(HMENU, int, int, CWnd*) { return g_nMenuCommand; }

}  // namespace

// "&Floating" on a tabbed bar or one of its tabs lets the active tab leave when it may; a tab
// that may not leave stays where it is (alone it would float away from its tab record).
TEST_F(TabbedBarTest, FloatingFromTheDockingMenuDetachesTheActiveTab) {
  struct Case {
    const char* name;
    bool bOnTab;           // the menu of the active tab, else of the tabbed bar
    bool bActiveDetaches;  // the active tab may leave
    bool bTabbedFloats;    // the tabbed bar may float
    int nTabsLeft;
    bool bActiveFloats;    // the active tab's pane floats
    bool bTabbedFloating;  // the tabbed bar floats itself
  };
  const Case cases[] = {
      {"menu of the tabbed bar", false, true, true, 1, true, false},
      {"menu of the active tab", true, true, true, 1, true, false},
      {"active tab fixed: the tabbed bar floats", false, false, true, 2, false, true},
      {"active tab fixed, menu of the tab: nothing moves", true, false, true, 2, false, false},
      {"the last visible tab of a bar that cannot float stays", true, true, false, 2, false, false},
  };
  CKitControlBar::SetContextMenuTracker(AnswerMenu);
  g_nMenuCommand = (UINT)-102;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TabbedBar* pBar = NewTabbedBar(0xE810);
    ASSERT_NE(pBar, nullptr);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    if (!c.bTabbedFloats) pBar->SetLibraryStyle(KIT_CBRS_RESIZE);
    Pane& first = NewPane("One", 0xE820);
    Pane& second = NewPane("Two", 0xE821);
    ASSERT_TRUE(pBar->AddTab(&first));
    // With a bar that cannot float, the other tab is hidden: the active one is the last shown.
    ASSERT_TRUE(pBar->AddTab(&second, c.bTabbedFloats, FALSE));
    CKitBaseTabWnd* pTabs = pBar->GetUnderlyingTabWnd();
    ASSERT_EQ(pTabs->GetActiveTabIndex(), 0);
    pTabs->EnableTabDetach(0, c.bActiveDetaches);
    first.EnableDocking(CBRS_ALIGN_ANY);
    first.GetRecentDockInfo().m_rectRecentFloatingRect = CRect(300, 200, 460, 320);

    CKitControlBar& menuBar = c.bOnTab ? static_cast<CKitControlBar&>(first) : *pBar;
    EXPECT_TRUE(menuBar.OnShowControlBarMenu(CPoint(10, 10)));
    EXPECT_EQ(pBar->GetTabsNum(), c.nTabsLeft);
    EXPECT_EQ(first.GetParentTabbedBar() == nullptr, c.bActiveFloats);
    EXPECT_EQ(first.GetParent() == pTabs, !c.bActiveFloats);
    if (c.bActiveFloats) {
      ASSERT_NE(first.GetParentMiniFrame(TRUE), nullptr);
      EXPECT_TRUE(first.GetParentMiniFrame(TRUE)->IsWindowVisible());
    }
    EXPECT_EQ(pBar->GetParentMiniFrame(TRUE) != nullptr, c.bTabbedFloating);
    EXPECT_EQ(pTabs->GetTabFromHwnd(first.GetSafeHwnd()) >= 0, !c.bActiveFloats)
        << "the tab record and its pane stay together";

    if (CKitMiniFrameWnd* pFrame = first.GetParentMiniFrame(TRUE); pFrame != nullptr && c.bActiveFloats)
      pFrame->DestroyWindow();
    if (CKitMiniFrameWnd* pFrame = pBar->GetParentMiniFrame(TRUE))
      pFrame->DestroyWindow();
    else
      pBar->DestroyWindow();
    HeadlessRunUntilIdle();
    for (auto& pane : panes)
      if (pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    panes.clear();
  }
  CKitControlBar::SetContextMenuTracker(nullptr);
}

// A tab leaves only when its bar may float now and join tabs again, and a tabbed bar that
// cannot float keeps its last visible tab; a refused detach leaves the tab as it was.
TEST_F(TabbedBarTest, ADetachedTabLeavesOnlyWhenEverythingLetsIt) {
  struct Case {
    const char* name;
    BOOL bFloatsNow, bAttachable, bTabbedFloats, bOtherVisible;
    BOOL bDetached;
  };
  const Case cases[] = {
      {"a tab that may go", TRUE, TRUE, TRUE, TRUE, TRUE},
      {"its bar will not float now", FALSE, TRUE, TRUE, TRUE, FALSE},
      {"its bar could not join tabs again", TRUE, FALSE, TRUE, TRUE, FALSE},
      {"the last visible tab of a bar that cannot float", TRUE, TRUE, FALSE, FALSE, FALSE},
      {"a tab of a bar that cannot float, another shown", TRUE, TRUE, FALSE, TRUE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TabbedBar* pBar = NewTabbedBar(0xE810);
    ASSERT_NE(pBar, nullptr);
    if (!c.bTabbedFloats) pBar->SetLibraryStyle(KIT_CBRS_RESIZE);
    Pane& first = NewPane("One", 0xE820);
    Pane& second = NewPane("Two", 0xE821);
    ASSERT_TRUE(pBar->AddTab(&first));
    ASSERT_TRUE(pBar->AddTab(&second, c.bOtherVisible, FALSE));
    first.bFloatsNow = c.bFloatsNow;
    first.bAttachable = c.bAttachable;
    first.GetRecentDockInfo().m_rectRecentFloatingRect = CRect(300, 200, 460, 320);
    CKitBaseTabWnd* pTabs = pBar->GetUnderlyingTabWnd();

    EXPECT_EQ(pTabs->DetachTab(KIT_DM_DBL_CLICK, 0, FALSE), c.bDetached);
    EXPECT_EQ(pBar->GetTabsNum(), c.bDetached ? 1 : 2);
    EXPECT_EQ(first.GetParent() == pTabs, !c.bDetached);
    EXPECT_EQ(pTabs->GetTabFromHwnd(first.GetSafeHwnd()), c.bDetached ? -1 : 0);
    EXPECT_EQ(first.GetParentMiniFrame(TRUE) != nullptr, c.bDetached != FALSE);

    if (CKitMiniFrameWnd* pFrame = first.GetParentMiniFrame(TRUE); pFrame != nullptr && c.bDetached)
      pFrame->DestroyWindow();
    pBar->DestroyWindow();
    HeadlessRunUntilIdle();
    for (auto& pane : panes)
      if (pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    panes.clear();
  }
}

}  // namespace kitbasetabbedbar_test
