// The tabbed bar base: a tabbed bar emptied into another, the last tab removed (the bar goes,
// or only hides its tab window when it may not be destroyed when empty), the bar shown and
// hidden with its visible tabs, the caption following the active tab, and the sibling ids
// written only for a bar with tabs; a floating bar that loses its last tab leaves its frame,
// a tab floated by a double click goes back into the floating group, and the bar's icon.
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

}  // namespace kitbasetabbedbar_test
