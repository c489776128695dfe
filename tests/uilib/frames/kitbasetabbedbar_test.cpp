// The tabbed bar base: a tabbed bar emptied into another, the last tab removed (the bar goes,
// or only hides its tab window when it may not be destroyed when empty), the bar shown and
// hidden with its visible tabs, the caption following the active tab, and the sibling ids
// written only for a bar with tabs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "uilib/controls/kittabwnd.h"
#include "uilib/docking/kitbasetabbedbar.h"

namespace kitbasetabbedbar_test {

using namespace bartest;

namespace {

// A tabbed bar with a tab window of its own, as the concrete tabbed bars make one.
class TabbedBar : public CKitBaseTabbedBar {
 public:
  TabbedBar() : CKitBaseTabbedBar(TRUE) {}
  // Asked through CanDestroyWhenEmpty, so a test can change it after the bar has been created.
  BOOL bDestroyWhenEmpty = TRUE;
  BOOL CanDestroyWhenEmpty() const override { return bDestroyWhenEmpty; }
  // The cast holds because WindowProc below puts a CKitTabWnd there; until WM_CREATE has been
  // handled there is no tab window to return.
  CKitTabWnd* Tabs() { return static_cast<CKitTabWnd*>(m_pTabWnd); }

 protected:
  // The base class handles WM_CREATE first, and the tab window is then made as a child of the bar,
  // whose handle exists by that time. Returning -1 from WM_CREATE makes the bar's own creation
  // fail, so a bar without a tab window never reaches a test.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      const LRESULT lResult = CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
      auto* pTabs = new CKitTabWnd;
      m_pTabWnd = pTabs;
      if (!pTabs->Create(CKitTabWnd::STYLE_3D, CRect(0, 0, 10, 10), this, 101)) return -1;
      return lResult;
    }
    return CKitBaseTabbedBar::WindowProc(message, wParam, lParam);
  }
};

class Pane : public CKitDockingControlBar {
 public:
  // Left empty so that a pane outlives its window: the fixture owns the panes through unique_ptr,
  // and deleting one here would delete it twice.
  void PostNcDestroy() override {}
};

class TabbedBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  // The panes' windows go before the frame that is their first parent. Panes that went with a
  // tabbed bar have no window left and are passed over.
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
    // Each pane has its own allocation, so references to earlier panes stay good as the list
    // grows. The tests also count on the order: panes[2] is the third pane made.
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
  // The source bar deletes itself with its window, so its handle is noted now; after the merge
  // pSource must not be used.
  const HWND hSource = pSource->GetSafeHwnd();

  // The result is FALSE although the tabs were taken over: the source bar itself does not become a
  // tab. Its three tabs follow "Output" in their old order and keep their hidden and fixed states.
  EXPECT_FALSE(pTarget->AddTab(pSource));
  EXPECT_FALSE(::IsWindow(hSource));
  EXPECT_EQ(Describe(*pTarget),
            (std::vector<std::string>{"Output", "Watch", "Locals (hidden)", "Calls (fixed)"}));
  for (int i = 0; i < pTarget->GetTabsNum(); ++i)
    EXPECT_EQ(pTarget->FindBarByTabNumber(i)->GetParent(), pTarget->GetUnderlyingTabWnd());
  // A hidden tab is found by its id as well.
  EXPECT_EQ(pTarget->FindBarByID(0xE822), panes[2].get());
  // The four tabs have the numbers 0 to 3, so 4 and -1 are the nearest ones outside and give null.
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
    // Kept because the bar may delete itself when its last tab goes; the handle can still be
    // tested then, pBar cannot.
    const HWND hBar = pBar->GetSafeHwnd();
    EXPECT_FALSE(pBar->RemoveControlBar(&stranger)) << "not one of its tabs";
    EXPECT_TRUE(pBar->RemoveControlBar(&first));
    EXPECT_EQ(pBar->GetTabsNum(), 1);
    // Removing the last tab returns FALSE when the bar was destroyed with it and TRUE when the bar
    // is still there, so a caller can tell whether its pointer is still good.
    EXPECT_EQ(pBar->RemoveControlBar(&second), !bDestroy);
    EXPECT_EQ(::IsWindow(hBar) != FALSE, !bDestroy);
    if (!bDestroy) {
      EXPECT_FALSE(pBar->GetUnderlyingTabWnd()->IsWindowVisible());
      pBar->DestroyWindow();
    }
    // The second round makes panes with the same ids, so this round's must be gone from the frame
    // first.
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
  // Added neither visible nor active, so the bar has two tabs but counts one as visible.
  pBar->AddTab(&hidden, FALSE, FALSE);
  ASSERT_EQ(pBar->GetVisibleTabsNum(), 1);
  ASSERT_TRUE(pBar->IsWindowVisible());

  // The tab is hidden, not removed: the bar keeps both tabs and disappears because none is
  // visible.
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
  // Adding a tab makes it the active one unless told otherwise, so the last one added gives the
  // caption.
  EXPECT_EQ(caption(), "Watch");
  pBar->Tabs()->SetActiveTab(0);
  EXPECT_EQ(caption(), "Output");
  pBar->SetCaptionFromActiveTab(FALSE);
  pBar->Tabs()->SetActiveTab(1);
  // With the following switched off, the caption keeps the last text it was given, though "Watch"
  // is active again.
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
  // A bar without tabs writes nothing at all, not even a count of zero.
  EXPECT_EQ(empty.GetLength(), 0u);

  pBar->AddTab(&NewPane("Output", 0xE820));
  pBar->AddTab(&NewPane("Watch", 0xE82F));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    pBar->SaveSiblingBarIDs(ar);
    ar.Close();
  }
  // The two ids take 2 x 4 = 8 bytes, which leaves 4 for the rest of the record.
  EXPECT_EQ(file.GetLength(), 12u);
  // Writing left the position at the end of the file, so loading needs it back at the start.
  file.SeekToBegin();
  CList<UINT, UINT> ids;
  // An entry already in the list shows that loading appends: 7 must still be first, ahead of the
  // two ids.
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

}  // namespace kitbasetabbedbar_test
