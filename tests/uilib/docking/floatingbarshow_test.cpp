// A floating toolbar or pane goes and comes back with its floating frame, however it was hidden
// (the frame's toggle as the view menu's, the frame's close button, the bars menu, the pane's
// "&Hide"), with the layout saved and loaded in between or not; and a minimised frame takes the
// frames of its floating toolbars along.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/cmdtarget.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "tests/uilib/frames/layout_fixture.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/docking/kitminiframewnd.h"

namespace floatingbarshow_test {

using namespace bartest;

// Records the check an update handler gives.
class CheckRecorder : public CCmdUI {
 public:
  explicit CheckRecorder(UINT nID) { m_nID = nID; }
  void Enable(BOOL) override {}
  void SetCheck(int nCheck) override { nChecked = nCheck; }
  int nChecked = -1;
};

// The docking context menu answers with its "&Hide" item.
UINT ChooseHide(HMENU hMenu, int, int, CWnd*) {
  for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
    char text[64] = {};
    ::GetMenuStringA(hMenu, (UINT)i, text, sizeof text, MF_BYPOSITION);
    if (std::string(text) == "&Hide") return ::GetMenuItemID(hMenu, i);
  }
  return 0;
}

enum class Kind { kToolBar, kPane };
enum class Way { kViewMenu, kFrameClose, kBarsMenu, kPaneHide };

class FloatingBarShowTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    frame->dockManager.EnableBarsContextMenu(TRUE, FALSE);
    CKitControlBar::SetContextMenuTracker(ChooseHide);
  }
  void TearDown() override {
    CKitControlBar::SetContextMenuTracker(nullptr);
    for (auto& pPane : panes)
      if (pPane->GetSafeHwnd() != nullptr) pPane->DestroyWindow();
    LayoutTest::TearDown();
  }

  CKitControlBar* NewFloating(Kind kind, UINT nID) {
    if (kind == Kind::kToolBar) {
      FixedToolBar& bar = NewToolBar(nID, 120);
      frame->dockManager.DockControlBar(&bar, KIT_IDW_DOCKBAR_TOP);
      frame->RecalcLayout();
      EXPECT_TRUE(bar.FloatControlBar(CRect(420, 330, 540, 360), KIT_DM_UNKNOWN, true));
      HeadlessRunUntilIdle();
      return &bar;
    }
    TestPane& pane = NewPane(nID);
    EXPECT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_BOTTOM));
    EXPECT_TRUE(pane.FloatControlBar(CRect(500, 300, 590, 370), KIT_DM_SHOW, true));
    HeadlessRunUntilIdle();
    return &pane;
  }
  // A pane hidden until it is docked or floated.
  TestPane& NewPane(UINT nID) {
    panes.push_back(std::make_unique<TestPane>());
    TestPane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, "Pane", frame, CRect(0, 0, 160, 120), TRUE, nID, WS_CHILD | CBRS_LEFT, 0x20,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&pane);
    return pane;
  }
  // What the program's view menu does: the bar shown or hidden by its visibility, the frame
  // laid out again.
  void ToggleByViewMenu(CKitBaseControlBar* pBar) {
    frame->ShowControlBar(pBar, !pBar->IsWindowVisible(), FALSE, TRUE);
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  void ClickClose(CKitMiniFrameWnd* pMiniFrame) {
    CKitCaptionButton* pButton = pMiniFrame->FindCaptionButton(KIT_HT_CLOSE);
    ASSERT_NE(pButton, nullptr);
    CRect rectWindow;
    pMiniFrame->GetWindowRect(&rectWindow);
    CRect rect = pButton->GetRect();
    rect.OffsetRect(rectWindow.TopLeft());
    const CPoint pt = rect.CenterPoint();
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessMouseUp(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  void ChooseInBarsMenu(CKitBaseControlBar* pBar) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    EXPECT_TRUE(frame->dockManager.ProcessBarsMenuCommand((UINT)pBar->GetDlgCtrlID(), 0, nullptr, nullptr));
    HeadlessRunUntilIdle();
  }
  // The check the bars menu gives the bar's item.
  int BarsMenuCheck(CKitBaseControlBar* pBar) {
    CMenu menu;
    if (!menu.CreatePopupMenu()) return -1;
    frame->dockManager.BuildBarsMenu(menu, FALSE);
    CheckRecorder ui((UINT)pBar->GetDlgCtrlID());
    frame->dockManager.ProcessBarsMenuCommand(ui.m_nID, -1, &ui, nullptr);
    return ui.nChecked;
  }
  int VisibleMiniFrames() {
    int n = 0;
    const CObList& frames = frame->dockManager.GetMiniFrames();
    for (POSITION pos = frames.GetHeadPosition(); pos != nullptr;) {
      auto* pMiniFrame = static_cast<CWnd*>(frames.GetNext(pos));
      if (pMiniFrame->GetStyle() & WS_VISIBLE) ++n;
    }
    return n;
  }
  // What the workspace does at close and at the next start: the bars' and the manager's states
  // saved, a new frame with new bars of the same ids, the states loaded and applied.
  void SaveAndRestart(Kind kind, UINT nID) {
    for (auto& pBar : toolbars) pBar->SaveState(kLayoutProfile);
    ASSERT_TRUE(frame->dockManager.SaveState(kLayoutProfile, kLayoutFrameID));
    RegReloadStoreForTesting();
    for (auto& pPane : panes) pPane->DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    toolbars.clear();
    panes.clear();
    DockTest::SetUp();
    frame->ShowWindow(SW_SHOW);
    frame->dockManager.EnableBarsContextMenu(TRUE, FALSE);
    if (kind == Kind::kToolBar) {
      FixedToolBar& bar = NewToolBar(nID, 120);
      frame->dockManager.DockControlBar(&bar, KIT_IDW_DOCKBAR_TOP);
      bar.LoadState(kLayoutProfile);
    } else {
      NewPane(nID);
    }
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    ASSERT_TRUE(frame->dockManager.LoadState(kLayoutProfile, kLayoutFrameID));
    frame->dockManager.SetDockState();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  CKitControlBar* TheBar(Kind kind) {
    return kind == Kind::kToolBar ? static_cast<CKitControlBar*>(toolbars.back().get()) : panes.back().get();
  }
  // A new frame for the next case.
  void Fresh() {
    for (auto& pPane : panes) pPane->DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    toolbars.clear();
    panes.clear();
    DockTest::SetUp();
    frame->ShowWindow(SW_SHOW);
    frame->dockManager.EnableBarsContextMenu(TRUE, FALSE);
    HeadlessRunUntilIdle();
  }
};

TEST_F(FloatingBarShowTest, AHiddenFloatingBarTakesItsFrameAlongAndComesBackWithIt) {
  const struct {
    const char* name;
    Kind kind;
    Way way;
  } kCases[] = {
      {"toolbar, view menu", Kind::kToolBar, Way::kViewMenu},
      {"toolbar, frame's close button", Kind::kToolBar, Way::kFrameClose},
      {"toolbar, bars menu", Kind::kToolBar, Way::kBarsMenu},
      {"pane, view menu", Kind::kPane, Way::kViewMenu},
      {"pane, frame's close button", Kind::kPane, Way::kFrameClose},
      {"pane, bars menu", Kind::kPane, Way::kBarsMenu},
      {"pane, &Hide", Kind::kPane, Way::kPaneHide},
  };
  const UINT nID = 0xE950;
  for (const auto& c : kCases) {
    for (const bool bRestart : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bRestart ? ", saved and loaded hidden" : ""));
      Fresh();
      CKitControlBar* pBar = NewFloating(c.kind, nID);
      CKitMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
      ASSERT_NE(pMiniFrame, nullptr);
      ASSERT_TRUE(pMiniFrame->IsWindowVisible());
      ASSERT_EQ(BarsMenuCheck(pBar), 1);

      switch (c.way) {
        case Way::kViewMenu: ToggleByViewMenu(pBar); break;
        case Way::kFrameClose: ClickClose(pMiniFrame); break;
        case Way::kBarsMenu: ChooseInBarsMenu(pBar); break;
        case Way::kPaneHide: {
          CRect rect;
          pBar->GetWindowRect(&rect);
          EXPECT_TRUE(pBar->OnShowControlBarMenu(rect.CenterPoint()));
          HeadlessRunUntilIdle();
          break;
        }
      }
      EXPECT_FALSE(pBar->GetStyle() & WS_VISIBLE);
      EXPECT_EQ(VisibleMiniFrames(), 0) << "no empty floating frame stays on the screen";
      EXPECT_EQ(BarsMenuCheck(pBar), 0);

      if (bRestart) {
        SaveAndRestart(c.kind, nID);
        pBar = TheBar(c.kind);
        ASSERT_NE(pBar->GetParentMiniFrame(TRUE), nullptr) << "floating again";
        EXPECT_FALSE(pBar->GetStyle() & WS_VISIBLE);
        EXPECT_EQ(VisibleMiniFrames(), 0);
      }

      // Shown again from the view menu: the bar in its frame, both on the screen, checked.
      ToggleByViewMenu(pBar);
      pMiniFrame = pBar->GetParentMiniFrame(TRUE);
      ASSERT_NE(pMiniFrame, nullptr);
      EXPECT_TRUE(pMiniFrame->IsWindowVisible());
      EXPECT_TRUE(pBar->IsWindowVisible());
      EXPECT_EQ(BarsMenuCheck(pBar), 1);
      EXPECT_EQ(VisibleMiniFrames(), 1);
      // And hidden again by the same menu, with its frame.
      ToggleByViewMenu(pBar);
      EXPECT_FALSE(pBar->IsWindowVisible());
      EXPECT_EQ(VisibleMiniFrames(), 0);
      // The bars menu brings it back as well.
      ChooseInBarsMenu(pBar);
      EXPECT_TRUE(pBar->IsWindowVisible());
      EXPECT_EQ(VisibleMiniFrames(), 1);
    }
  }
}

// Minimised, the frame hides the floating frames of its toolbars (a pane's stays); restored, it
// shows them again, but not one whose toolbar the user had hidden before.
TEST_F(FloatingBarShowTest, AMinimisedFrameTakesTheFramesOfItsFloatingToolbarsAlong) {
  CKitControlBar* pShown = NewFloating(Kind::kToolBar, 0xE950);
  CKitControlBar* pHidden = NewFloating(Kind::kToolBar, 0xE951);
  CKitControlBar* pPane = NewFloating(Kind::kPane, 0xE952);
  ToggleByViewMenu(pHidden);
  ASSERT_FALSE(pHidden->GetParentMiniFrame(TRUE)->IsWindowVisible());
  CKitMiniFrameWnd* pShownFrame = pShown->GetParentMiniFrame(TRUE);
  CKitMiniFrameWnd* pPaneFrame = pPane->GetParentMiniFrame(TRUE);

  frame->ShowWindow(SW_MINIMIZE);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(pShownFrame->IsWindowVisible());
  EXPECT_TRUE(pPaneFrame->IsWindowVisible());

  frame->ShowWindow(SW_RESTORE);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(pShownFrame->IsWindowVisible());
  EXPECT_TRUE(pShown->IsWindowVisible());
  EXPECT_TRUE(pPaneFrame->IsWindowVisible());
  EXPECT_FALSE(pHidden->GetParentMiniFrame(TRUE)->IsWindowVisible());
  EXPECT_EQ(BarsMenuCheck(pHidden), 0);
}

}  // namespace floatingbarshow_test
