// A docking pane as a tabbed document of a library MDI frame with tab groups: the pane leaves
// its group for a document window of its own with its text and icon, the tab's menu gives it
// back to its recent place, and the saved tabs bring the document back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/winapp.h"
#include "platform/win/headless.h"
#include "uilib/docking/kitbasetabbedbar.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/docking/kitslider.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace kitmdichildwnd_test {

class DocChild : public CKitMDIChildWnd {
 public:
  CString m_strDoc;
  LPCSTR GetDocumentName(CObject** ppObj) override {
    if (ppObj != nullptr) *ppObj = nullptr;
    return m_strDoc;
  }
};

class PaneFrame : public CKitMDIFrameWnd {
 public:
  // Set: the frame answers that it shows full screen (its own answer is tested with the mode).
  bool fullScreen = false;
  BOOL IsFullScreenMDIFrame() const override { return fullScreen || CKitMDIFrameWnd::IsFullScreenMDIFrame(); }
  DocChild* NewDocument(const char* name) {
    auto* pChild = new DocChild;
    pChild->m_strDoc = name;
    if (!pChild->Create(nullptr, name, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, this))
      return nullptr;
    pChild->ActivateFrame();
    HeadlessRunUntilIdle();
    return pChild;
  }
  CMDIChildWnd* CreateDocumentWindow(LPCSTR lpszDocName, CObject*) override { return NewDocument(lpszDocName); }
  CMDIChildWnd* CreateNewWindow(LPCSTR lpszDocName, CObject*) override { return NewDocument(lpszDocName); }
};

class Pane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override {}
};

UINT g_nMenuAnswer = 0;
// The state of "&Tabbed Document" in the last docking menu shown.
UINT g_nTabbedDocumentState = 0;
UINT AnswerMenu(HMENU hMenu, int, int, CWnd*) {
  g_nTabbedDocumentState = ::GetMenuState(hMenu, (UINT)-106, MF_BYCOMMAND);
  return g_nMenuAnswer;
}

class TabbedDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    app.m_pMainWnd = frame;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableTabbedDocumentsFromBars(TRUE);
    ASSERT_NE(frame->NewDocument("a.tvx"), nullptr);
    frame->GetClientAreaWnd().EnableMDITabGroups(TRUE, MDITabsParams());
    ASSERT_TRUE(pane.CreateEx(0, "输出", frame, CRect(0, 0, 200, 300), TRUE, 0xEB00, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                              0x20, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
    icon = ::LoadIconA(nullptr, IDI_APPLICATION);
    pane.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    HeadlessRunUntilIdle();
    CKitControlBar::SetContextMenuTracker(AnswerMenu);
  }
  void TearDown() override {
    CKitControlBar::SetContextMenuTracker(nullptr);
    const HWND hFrame = frame->GetSafeHwnd();
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    HeadlessClearQueue();
    app.m_pMainWnd = nullptr;
  }
  CKitMDIChildWnd* PaneDocument() {
    return dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(::GetParent(pane.GetSafeHwnd())));
  }
  std::string ActiveLabel() {
    for (CKitTabWnd* pGroup : frame->GetClientAreaWnd().GetTabGroups()) {
      const int iTab = pGroup->GetTabFromHwnd(frame->MDIGetActive()->GetSafeHwnd());
      if (iTab < 0) continue;
      CString str;
      pGroup->GetTabLabel(iTab, str);
      return (LPCSTR)str;
    }
    return "";
  }
  // Where the pane stands in the frame's client area.
  CRect PanePlace() {
    CRect rect;
    pane.GetWindowRect(&rect);
    frame->ScreenToClient(&rect);
    return rect;
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  PaneFrame* frame = new PaneFrame;  // deletes itself with its window
  Pane pane;
  HICON icon = nullptr;
};

// A pane may become a document only of a frame that makes documents from bars and shows its
// documents as tabs or in tab groups; the docking menu offers it no more than that.
TEST_F(TabbedDocumentTest, APaneMayBecomeADocumentOnlyOfAFrameWithTabsThatMakesThem) {
  struct Case {
    const char* name;
    BOOL bFromBars, bGroups, bTabs;
    BOOL bMay;
  };
  const Case cases[] = {
      {"tab groups", TRUE, TRUE, FALSE, TRUE},
      {"documents from bars off", FALSE, TRUE, FALSE, FALSE},
      {"no tabs, no groups", TRUE, FALSE, FALSE, FALSE},
      {"MDI tabs", TRUE, FALSE, TRUE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->EnableTabbedDocumentsFromBars(c.bFromBars);
    frame->GetClientAreaWnd().EnableMDITabGroups(c.bGroups, MDITabsParams());
    if (!c.bGroups) frame->EnableMDITabs(c.bTabs);
    EXPECT_EQ(pane.CanConvertToTabbedDocument(), c.bMay);
  }
}

// A pane becomes no document while its frame shows full screen: the docking menu offers
// "&Tabbed Document" disabled then.
TEST_F(TabbedDocumentTest, TheDockingMenuOffersNoTabbedDocumentInFullScreen) {
  frame->EnableMDITabs(TRUE);
  ASSERT_TRUE(pane.CanConvertToTabbedDocument());
  g_nMenuAnswer = 0;
  for (const bool bFullScreen : {false, true}) {
    SCOPED_TRACE(bFullScreen ? "full screen" : "windowed");
    frame->fullScreen = bFullScreen;
    g_nTabbedDocumentState = (UINT)-1;
    EXPECT_TRUE(pane.OnShowControlBarMenu(CPoint(300, 300)));
    ASSERT_NE(g_nTabbedDocumentState, (UINT)-1);
    EXPECT_EQ((g_nTabbedDocumentState & MF_GRAYED) != 0, bFullScreen);
  }
  frame->fullScreen = false;
}

TEST_F(TabbedDocumentTest, APaneBecomesADocumentWithItsTextAndIconAndTheTabMenuGivesItBack) {
  const CRect rectDocked = PanePlace();
  CKitSlider* pSlider = pane.GetDefaultSlider();
  ASSERT_NE(pSlider, nullptr);
  ASSERT_GT(pane.GetCaptionHeight(), 0);

  pane.ConvertToTabbedDocument(TRUE);
  HeadlessRunUntilIdle();
  CKitMDIChildWnd* pChild = PaneDocument();
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetTabbedControlBar(), &pane);
  EXPECT_TRUE(pane.IsTabbedDocument());
  EXPECT_EQ(pane.GetCaptionHeight(), 0);
  EXPECT_EQ(pane.GetDefaultSlider(), nullptr);
  EXPECT_EQ(pChild->GetFrameIcon(), icon);
  EXPECT_EQ(frame->MDIGetActive(), pChild);
  EXPECT_EQ(ActiveLabel(), "输出");
  // The group it left is hidden, kept as the pane's recent one.
  EXPECT_TRUE(::IsWindow(pSlider->GetSafeHwnd()));
  EXPECT_FALSE(pSlider->IsWindowVisible());
  EXPECT_NE(frame->GetClientAreaWnd().GetTabGroupMenuItems() & 0x10, 0u);

  // Dismissing the tab's menu changes nothing; its item gives the pane back.
  g_nMenuAnswer = 0;
  EXPECT_TRUE(frame->ShowTabbedDocumentMenu(CPoint(300, 300), frame->GetClientAreaWnd().GetTabGroupMenuItems()));
  EXPECT_EQ(PaneDocument(), pChild);
  g_nMenuAnswer = (UINT)-106;
  const HWND hChild = pChild->GetSafeHwnd();
  EXPECT_TRUE(frame->ShowTabbedDocumentMenu(CPoint(300, 300), frame->GetClientAreaWnd().GetTabGroupMenuItems()));
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hChild));
  EXPECT_EQ(pane.GetParent(), frame);
  EXPECT_FALSE(pane.IsTabbedDocument());
  EXPECT_EQ(pane.GetDefaultSlider(), pSlider);
  EXPECT_TRUE(pane.IsWindowVisible());
  EXPECT_TRUE(pSlider->IsWindowVisible());
  EXPECT_GT(pane.GetCaptionHeight(), 0);
  EXPECT_EQ(PanePlace(), rectDocked);
}

// The pane's own menu on its document: "&Tabbed Document" stands checked, and choosing it gives
// the pane back to where it was docked.
TEST_F(TabbedDocumentTest, ThePanesMenuOnItsDocumentGivesItBack) {
  const CRect rectDocked = PanePlace();
  pane.ConvertToTabbedDocument(TRUE);
  HeadlessRunUntilIdle();
  CKitMDIChildWnd* pChild = PaneDocument();
  ASSERT_NE(pChild, nullptr);
  const HWND hChild = pChild->GetSafeHwnd();
  g_nMenuAnswer = (UINT)-106;
  EXPECT_TRUE(pane.OnShowControlBarMenu(CPoint(300, 300)));
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hChild));
  EXPECT_FALSE(pane.IsTabbedDocument());
  EXPECT_EQ(pane.GetParent(), frame);
  EXPECT_TRUE(pane.IsWindowVisible());
  EXPECT_GT(pane.GetCaptionHeight(), 0);
  EXPECT_EQ(PanePlace(), rectDocked);
}

TEST_F(TabbedDocumentTest, TheSavedTabsBringAPaneDocumentBack) {
  pane.ConvertToTabbedDocument(TRUE);
  HeadlessRunUntilIdle();
  ASSERT_NE(PaneDocument(), nullptr);
  ASSERT_TRUE(frame->SaveMDITabsState());
  ASSERT_TRUE(frame->ReturnBarFromTabbedDocument(PaneDocument()));
  HeadlessRunUntilIdle();
  ASSERT_EQ(PaneDocument(), nullptr);

  ASSERT_TRUE(frame->LoadMDITabsState());
  HeadlessRunUntilIdle();
  CKitMDIChildWnd* pChild = PaneDocument();
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetTabbedControlBar(), &pane);
  std::vector<std::string> labels;
  for (CKitTabWnd* pGroup : frame->GetClientAreaWnd().GetTabGroups())
    for (int i = 0; i < pGroup->GetTabsNum(); ++i) {
      CString str;
      pGroup->GetTabLabel(i, str);
      labels.push_back((LPCSTR)str);
    }
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "输出"), 1);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "a.tvx"), 1);
}

TEST_F(TabbedDocumentTest, ClosingThePaneDocumentKeepsThePaneHiddenAndRestorable) {
  pane.ConvertToTabbedDocument(TRUE);
  HeadlessRunUntilIdle();
  CKitMDIChildWnd* pChild = PaneDocument();
  ASSERT_NE(pChild, nullptr);
  pChild->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(::IsWindow(pane.GetSafeHwnd()));
  EXPECT_EQ(pane.GetParent(), frame);
  EXPECT_FALSE(pane.IsWindowVisible());
  EXPECT_FALSE(pane.IsTabbedDocument());
}

// A pane that deletes itself with its window.
class OwnedPane : public CKitDockingControlBar {
 public:
  void PostNcDestroy() override { delete this; }
};

TEST_F(TabbedDocumentTest, APaneDestroyedAsADocumentClosesItAndIsNotTouchedAfterItsEnd) {
  auto* pOwned = new OwnedPane;
  ASSERT_TRUE(pOwned->CreateEx(0, "日志", frame, CRect(0, 0, 200, 300), TRUE, 0xEB01,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
  ASSERT_TRUE(pOwned->DockToFrameWindow(CBRS_ALIGN_RIGHT));
  pOwned->ConvertToTabbedDocument(TRUE);
  HeadlessRunUntilIdle();
  auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(::GetParent(pOwned->GetSafeHwnd())));
  ASSERT_NE(pChild, nullptr);
  ASSERT_EQ(pChild->GetTabbedControlBar(), pOwned);
  const HWND hChild = pChild->GetSafeHwnd();
  pOwned->DestroyWindow();
  // The document no longer names the pane; laid out again, it reads nothing of it.
  EXPECT_EQ(pChild->GetTabbedControlBar(), nullptr);
  pChild->AdjustClientArea();
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hChild));
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
}

TEST_F(TabbedDocumentTest, AFloatingPaneDroppedOnTheDocumentsBecomesOneAndItsFrameGoes) {
  pane.SetBarStyle(pane.GetBarStyle() | CBRS_FLOAT_MULTI);
  pane.EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(pane.FloatControlBar(CRect(300, 200, 600, 500), KIT_DM_SHOW, true));
  HeadlessRunUntilIdle();
  CKitMiniFrameWnd* pMiniFrame = pane.GetParentMiniFrame(TRUE);
  ASSERT_NE(pMiniFrame, nullptr);
  const HWND hMiniFrame = pMiniFrame->GetSafeHwnd();
  // What the central marker's drop does.
  pMiniFrame->DockAsTabbedDocument();
  HeadlessRunUntilIdle();
  CKitMDIChildWnd* pChild = PaneDocument();
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetTabbedControlBar(), &pane);
  EXPECT_TRUE(pane.IsTabbedDocument());
  EXPECT_FALSE(::IsWindow(hMiniFrame));
}

// "&Tabbed Document" from the docking menu, on the tabbed pane or on a tab, makes the active tab a
// document; the tabbed pane's conversion of every tab makes each visible tab one (a hidden tab
// stays, and the pane, with nothing left to show, hides).
TEST_F(TabbedDocumentTest, TheMenuMakesTheActiveTabADocumentAndTheWholePaneItsVisibleTabs) {
  enum Where { kTabbedPane, kTab, kWholePane };
  struct Case {
    const char* name;
    Where where;
    bool documents[3];  // which of the three tabs end as documents
  } cases[] = {
      {"menu on the tabbed pane", kTabbedPane, {false, true, false}},
      {"menu on a tab", kTab, {false, true, false}},
      {"every visible tab", kWholePane, {true, true, false}},
  };
  UINT nID = 0xEB10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<Pane>> tabs;
    for (const char* name : {"大纲", "属性", "书签"}) {
      tabs.push_back(std::make_unique<Pane>());
      ASSERT_TRUE(tabs.back()->CreateEx(0, name, frame, CRect(0, 0, 200, 300), TRUE, nID++,
                                        WS_CHILD | WS_VISIBLE | CBRS_RIGHT, 0x20, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
      tabs.back()->EnableDocking(CBRS_ALIGN_ANY);
    }
    ASSERT_TRUE(tabs[0]->DockToFrameWindow(CBRS_ALIGN_RIGHT));
    CKitBaseTabbedBar* pTabbed = nullptr;
    ASSERT_NE(tabs[1]->AttachToTabWnd(tabs[0].get(), KIT_DM_MOUSE, TRUE, &pTabbed), nullptr);
    ASSERT_NE(tabs[2]->AttachToTabWnd(tabs[0].get(), KIT_DM_MOUSE, FALSE), nullptr);
    ASSERT_NE(pTabbed, nullptr);
    // The third tab hidden, the second active.
    pTabbed->ShowTab(tabs[2].get(), FALSE, FALSE, FALSE);
    pTabbed->GetUnderlyingTabWnd()->SetActiveTab(1);
    HeadlessRunUntilIdle();
    ASSERT_EQ(pTabbed->GetVisibleTabsNum(), 2);
    const HWND hTabbed = pTabbed->GetSafeHwnd();

    if (c.where == kWholePane) {
      pTabbed->ConvertToTabbedDocument(FALSE);
    } else {
      g_nMenuAnswer = (UINT)-106;
      CKitControlBar* pMenuBar = c.where == kTabbedPane ? static_cast<CKitControlBar*>(pTabbed) : tabs[1].get();
      EXPECT_TRUE(pMenuBar->OnShowControlBarMenu(CPoint(300, 300)));
    }
    HeadlessRunUntilIdle();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs[i]->IsTabbedDocument() != FALSE, c.documents[i]) << "tab " << i;
    ASSERT_TRUE(::IsWindow(hTabbed)) << "the hidden tab keeps its tabbed pane";
    EXPECT_EQ(tabs[2]->GetParentTabbedBar(), pTabbed);
    if (c.where == kWholePane) {
      EXPECT_EQ(pTabbed->GetTabsNum(), 1);
      EXPECT_FALSE(pTabbed->IsWindowVisible()) << "with no visible tab the tabbed pane hides";
    } else {
      EXPECT_EQ(pTabbed->GetTabsNum(), 2);
      EXPECT_EQ(tabs[0]->GetParentTabbedBar(), pTabbed);
      EXPECT_TRUE(pTabbed->IsWindowVisible());
    }
    for (auto& pTab : tabs) {
      if (!pTab->IsTabbedDocument()) continue;
      auto* pChild = dynamic_cast<CKitMDIChildWnd*>(CWnd::FromHandlePermanent(::GetParent(pTab->GetSafeHwnd())));
      ASSERT_NE(pChild, nullptr);
      EXPECT_EQ(pChild->GetTabbedControlBar(), pTab.get());
      frame->ReturnBarFromTabbedDocument(pChild);
      HeadlessRunUntilIdle();
    }
    if (::IsWindow(hTabbed)) ::DestroyWindow(hTabbed);
    for (auto& pTab : tabs)
      if (pTab->GetSafeHwnd() != nullptr) pTab->DestroyWindow();
    HeadlessRunUntilIdle();
  }
}

}  // namespace kitmdichildwnd_test
