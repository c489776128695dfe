// Full-screen mode on a docking frame with the sample toolbars: the frame rectangle, the bars
// hidden and given back exactly, the mode's own toolbar, Esc, closing in the mode, user
// toolbars, and a toolbar that cannot be made.
#include <gtest/gtest.h>

#include "layout_fixture.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitfullscreenimpl.h"

namespace kitfullscreenimpl_test {

using namespace bartest;

constexpr UINT kFullScreenCmd = 51022;
constexpr const char* kBase = "TaverixTest\\FullScreen";

class FullScreenTest : public LayoutTest {
 public:
  void SetUp() override {
    LayoutTest::SetUp();
    workspace = std::make_unique<CKitWorkspace>();
    workspace->SetRegistryBase(kBase);
    Impl().m_nIDDefaultResource = kLayoutFrameID;
    Impl().GetFullScreen().SetCommandID(kFullScreenCmd);
    Impl().SetUserToolbarIdRange(nullptr, kLayoutUserFirst, kLayoutUserLast);
    BuildSample();
    ASSERT_NE(Impl().CreateNewToolBar("Mine"), nullptr);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    LayoutTest::TearDown();
    workspace.reset();
  }
  CKitFrameImpl& Impl() { return frame->GetFrameImpl(); }
  CKitFullScreenImpl& FullScreen() { return Impl().GetFullScreen(); }
  CRect FrameRect() {
    CRect rect;
    frame->GetWindowRect(&rect);
    return rect;
  }
  int VisibleMiniFrames() {
    int n = 0;
    for (POSITION pos = frame->dockManager.GetMiniFrames().GetHeadPosition(); pos;)
      n += (static_cast<CWnd*>(frame->dockManager.GetMiniFrames().GetNext(pos))->GetStyle() & WS_VISIBLE) != 0;
    return n;
  }

  std::unique_ptr<CKitWorkspace> workspace;
};

TEST_F(FullScreenTest, EnteringAndLeavingGivesBackTheLayout) {
  const std::string before = Dump();
  const CRect rectBefore = FrameRect();

  EXPECT_FALSE(frame->IsFullScreenMDIFrame());
  FullScreen().ShowFullScreen(frame);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(FullScreen().IsFullScreen());
  // The frame tells its panes (they become no tabbed documents in the mode).
  EXPECT_TRUE(frame->IsFullScreenMDIFrame());
  // The client area (no document is open) covers the monitor; caption and borders lie off it.
  CRect rectClient;
  frame->GetClientRect(&rectClient);
  frame->ClientToScreen(&rectClient);
  EXPECT_EQ(rectClient, CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(FrameRect(), FullScreen().GetFullScreenRect());
  EXPECT_STREQ(workspace->GetRegistryBase(), CKitFullScreenImpl::kSection);
  for (auto& pBar : toolbars) EXPECT_FALSE(pBar->GetStyle() & WS_VISIBLE) << std::hex << pBar->GetDlgCtrlID();
  // Only the mode's own toolbar floats in sight, and it cannot be closed.
  CKitControlBar* pBar = FullScreen().GetToolbar();
  ASSERT_NE(pBar, nullptr);
  EXPECT_FALSE(pBar->CanBeClosed());
  EXPECT_NE(pBar->GetParentMiniFrame(TRUE), nullptr);
  EXPECT_EQ(VisibleMiniFrames(), 1);
  EXPECT_EQ(frame->dockManager.FindBarByID((UINT)pBar->GetDlgCtrlID(), TRUE), pBar);
  for (auto& pOther : toolbars) EXPECT_NE(pOther->GetDlgCtrlID(), pBar->GetDlgCtrlID());
  MINMAXINFO mmi{};
  FullScreen().OnGetMinMaxInfo(&mmi);
  EXPECT_EQ(mmi.ptMaxTrackSize.x, FullScreen().GetFullScreenRect().Width());

  FullScreen().RestoreState(frame);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(FullScreen().IsFullScreen());
  EXPECT_FALSE(frame->IsFullScreenMDIFrame());
  EXPECT_EQ(FullScreen().GetToolbar(), nullptr);
  EXPECT_EQ(FrameRect(), rectBefore);
  EXPECT_STREQ(workspace->GetRegistryBase(), kBase);
  EXPECT_EQ(Dump(), before);
  // The floating sample bar and the user toolbar; the user toolbar exists once.
  EXPECT_EQ(VisibleMiniFrames(), 2);
  EXPECT_EQ(Impl().GetUserToolbars().GetCount(), 1);
  CheckInvariants();
}

TEST_F(FullScreenTest, EscAndClosingLeaveTheModeFirst) {
  const std::string before = Dump();
  FullScreen().ShowFullScreen(frame);
  ASSERT_TRUE(FullScreen().IsFullScreen());
  EXPECT_TRUE(Impl().ProcessKeyboard(VK_ESCAPE));
  EXPECT_FALSE(FullScreen().IsFullScreen());
  EXPECT_EQ(Dump(), before);

  // Closing in the mode saves the normal layout under the normal section.
  FullScreen().ShowFullScreen(frame);
  ASSERT_TRUE(FullScreen().IsFullScreen());
  Impl().OnCloseFrame();
  EXPECT_FALSE(FullScreen().IsFullScreen());
  EXPECT_STREQ(workspace->GetRegistryBase(), kBase);
  EXPECT_EQ(Dump(), before);
}

TEST_F(FullScreenTest, WithoutItsToolbarTheModeDoesNotStartAndTheBarsComeBack) {
  const std::string before = Dump();
  const CRect rectBefore = FrameRect();
  auto* pfnOld = g_KitUserToolbarHooks.pfnCreateFullScreenToolbar;
  g_KitUserToolbarHooks.pfnCreateFullScreenToolbar = [](CFrameWnd*, UINT, UINT) -> CKitControlBar* { return nullptr; };
  FullScreen().ShowFullScreen(frame);
  g_KitUserToolbarHooks.pfnCreateFullScreenToolbar = pfnOld;
  HeadlessRunUntilIdle();
  EXPECT_FALSE(FullScreen().IsFullScreen());
  EXPECT_EQ(FrameRect(), rectBefore);
  EXPECT_EQ(Dump(), before);
  EXPECT_STREQ(workspace->GetRegistryBase(), kBase);
}

TEST_F(FullScreenTest, DisabledWithoutCommand) {
  FullScreen().SetCommandID((UINT)-1);
  const std::string before = Dump();
  FullScreen().ToggleFullScreen();
  EXPECT_FALSE(FullScreen().IsFullScreen());
  EXPECT_EQ(Dump(), before);
}

}  // namespace kitfullscreenimpl_test
