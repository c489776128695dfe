/*
 * Checks docking panes inside a frame on the headless platform: the caption band and its buttons,
 * hit testing, the close request, tip texts, the share a pane takes beside a slider, its archive
 * record and the pin. Tests build panes through one helper and turn hit codes into screen points,
 * so mouse tests do not depend on fixed pixel positions. The close tests swap the fixture's frame
 * for one that records and answers the request before the base set-up runs. The pin tests use a
 * pane that records the auto-hide call without carrying it out, so its place stays the same
 * between presses.
 */
#include "uilib/docking/kitdockingcontrolbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/docking/container_fixture.h"
#include "uilib/docking/kitautohidedockbar.h"
#include "uilib/docking/kitcaptionbutton.h"
#include "uilib/docking/kitmultiminiframewnd.h"
#include "uilib/docking/kitslider.h"

namespace kitdockingcontrolbar_test {

using containertest::ContainerTest;
using containertest::SmallPane;

constexpr DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT;

class PaneTest : public ContainerTest {
 protected:
  void TearDown() override {
    // The switch is a global shared by all tests in the program, so a value set in one test would
    // otherwise leak into the next.
    g_bKitDockingCaptionButtonsSwitch = m_bSavedSwitch;
    ContainerTest::TearDown();
  }
  // The reference stays valid while more panes are added, because the vector holds pointers and
  // the panes themselves do not move. EXPECT_TRUE is used since a fatal assertion cannot appear in
  // a function that returns a value.
  SmallPane& NewCaptionPane(UINT nID, DWORD dwLibraryStyle, BOOL bCaption = TRUE) {
    panes.push_back(std::make_unique<SmallPane>());
    SmallPane& pane = *panes.back();
    EXPECT_TRUE(
        pane.CreateEx(0, "大纲", frame, CRect(10, 10, 210, 310), bCaption, nID, kPaneStyle, 0x20, dwLibraryStyle));
    return pane;
  }
  // Screen point at the middle of a caption button (or of the caption band's left end).
  static CPoint ButtonPoint(SmallPane& pane, UINT nHit) {
    // Button rectangles are relative to the window's top left corner, so adding that corner gives
    // screen coordinates: a button centred at (187, 11) in a window at (110, 60) gives (297, 71).
    // The pane must own a button with this hit code, as the lookup result is used directly.
    CRect rectWindow;
    pane.GetWindowRect(&rectWindow);
    CRect rect = pane.FindButtonByHit(nHit)->GetRect();
    rect.OffsetRect(rectWindow.TopLeft());
    return rect.CenterPoint();
  }
  // Codes come out in the order of the pane's button array, so comparing two results checks the
  // order as well as the set.
  static std::vector<UINT> ShownButtons(SmallPane& pane) {
    std::vector<UINT> shown;
    for (int i = 0; i < pane.GetCaptionButtons().GetSize(); ++i)
      if (!pane.GetCaptionButtons()[i]->m_bHidden) shown.push_back(pane.GetCaptionButtons()[i]->GetHitCode());
    return shown;
  }
  // Read when the fixture object is constructed, before the test body can change the switch.
  BOOL m_bSavedSwitch = g_bKitDockingCaptionButtonsSwitch;
};

TEST_F(PaneTest, APaneWithoutCaptionHasNoCaptionButtonsAndNeverAnswersTheCaption) {
  SmallPane& pane = NewCaptionPane(0xEA00, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE, FALSE);
  EXPECT_EQ(pane.GetCaptionHeight(), 0);
  EXPECT_TRUE(ShownButtons(pane).empty());
  CRect rectWindow;
  pane.GetWindowRect(&rectWindow);
  // Probes the strip where a caption would lie, on rows 0, 3 and so on up to 27 below the top
  // edge, across the full width.
  for (int y = rectWindow.top; y < rectWindow.top + 30; y += 3)
    for (int x = rectWindow.left; x < rectWindow.right; x += 7)
      EXPECT_NE(pane.HitTest(CPoint(x, y), TRUE), HTCAPTION) << x << "," << y;

  // With a caption the band answers the caption when asked, the client otherwise.
  SmallPane& captioned = NewCaptionPane(0xEA01, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE);
  ASSERT_GT(captioned.GetCaptionHeight(), 0);
  CRect rectCaptioned;
  captioned.GetWindowRect(&rectCaptioned);
  const CPoint ptBand(rectCaptioned.left + 5, rectCaptioned.top + 3);
  EXPECT_EQ(captioned.HitTest(ptBand, TRUE), HTCAPTION);
  EXPECT_EQ(captioned.HitTest(ptBand, FALSE), HTCLIENT);
  EXPECT_EQ(captioned.HitTest(CPoint(rectCaptioned.right + 5, rectCaptioned.top), TRUE), HTNOWHERE);
}

TEST_F(PaneTest, AFloatingPaneHidesItsButtonsAndLeavesItsFrameToDefaultHandling) {
  SmallPane& pane = NewCaptionPane(0xEA02, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE);
  pane.SetBarStyle(pane.GetBarStyle() | CBRS_FLOAT_MULTI);
  pane.EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_TRUE(pane.FloatControlBar(CRect(100, 100, 400, 400), KIT_DM_SHOW, true));
  ASSERT_NE(pane.GetParentMiniFrame(TRUE), nullptr);
  // The pane was created with a caption, yet the height is 0 while it floats: the value depends on
  // where the pane is, not just on the creation flag.
  EXPECT_EQ(pane.GetCaptionHeight(), 0);
  EXPECT_TRUE(ShownButtons(pane).empty());
  CRect rectWindow, rectClient;
  pane.GetWindowRect(&rectWindow);
  pane.GetClientRect(&rectClient);
  pane.ClientToScreen(&rectClient);
  EXPECT_EQ(pane.HitTest(rectClient.CenterPoint(), TRUE), HTCLIENT);
  // There is a non-client strip to probe when the window starts above its client area. Without
  // that strip the same point would lie in the client area and the expected value would not apply.
  if (rectWindow.top < rectClient.top) {
    EXPECT_EQ(pane.HitTest(CPoint(rectWindow.left + 2, rectWindow.top), TRUE), -2);
  }
}

TEST_F(PaneTest, InapplicableButtonsStayHiddenAndTheWindowPositionButtonBelongsToTheLook) {
  // The library style is the pane's own request and the second field is the value given to the
  // global switch; the expected codes are listed in button order.
  struct Case {
    DWORD dwLibraryStyle;
    BOOL bLookAsksForMenu;
    std::vector<UINT> shown;
  };
  const Case cases[] = {
      {KIT_CBRS_FLOAT | KIT_CBRS_CLOSE, FALSE, {KIT_HT_PANE_CLOSE}},
      {KIT_CBRS_FLOAT, FALSE, {}},
      {KIT_CBRS_FLOAT | KIT_CBRS_CLOSE, TRUE, {KIT_HT_PANE_CLOSE, KIT_HT_WINDOW_MENU}},
      // Auto-hide asked for, but the pane has no slider on a side that allows it.
      {KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE, TRUE, {KIT_HT_WINDOW_MENU}},
  };
  UINT nID = 0xEA10;
  for (const Case& c : cases) {
    SCOPED_TRACE(nID);
    // Set before the pane is created, so the switch holds both during creation and when the
    // buttons are read.
    g_bKitDockingCaptionButtonsSwitch = c.bLookAsksForMenu;
    SmallPane& pane = NewCaptionPane(nID++, c.dwLibraryStyle);
    EXPECT_EQ(ShownButtons(pane), c.shown);
  }
}

// A frame that answers the close request of its panes.
class CloseFrame : public bartest::DockingFrame {
 public:
  // Returned to the pane as the result of its close request: 0 lets it hide, 1 keeps it visible.
  LRESULT answer = 0;
  std::vector<LPARAM> asked;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitDockingControlBar::MsgPressCloseButton()) {
      asked.push_back(lParam);
      // Returns without calling the base class, so the pane gets exactly this answer.
      return answer;
    }
    return bartest::DockingFrame::WindowProc(message, wParam, lParam);
  }
};

class CloseTest : public PaneTest {
 protected:
  void SetUp() override {
    delete frame;  // a frame without a window yet
    // The swap comes before the base set-up, which then works on the new frame. Both pointers name
    // the same object; the second gives access to the recorded requests without a cast.
    frame = closeFrame = new CloseFrame;
    PaneTest::SetUp();
  }
  // Presses the left button over one button and releases it over another point.
  static void Click(SmallPane& pane, CPoint ptDown, CPoint ptUp) {
    // Non-client mouse messages carry screen coordinates, while the button and move messages below
    // carry client coordinates, hence the conversions that follow.
    pane.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptDown.x, ptDown.y));
    CPoint pt = ptDown;
    pane.ScreenToClient(&pt);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    CPoint ptMove = ptUp;
    pane.ScreenToClient(&ptMove);
    // A client coordinate can be negative, for instance above the client area. Its low 16 bits
    // keep the sign: -10 travels as 0xFFF6 and reads back as -10 when taken as a short.
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((WORD)(short)ptMove.x, (WORD)(short)ptMove.y));
    pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)ptMove.x, (WORD)(short)ptMove.y));
  }
  CloseFrame* closeFrame = nullptr;
};

TEST_F(CloseTest, OnlyAReleaseOverThePressedButtonActs) {
  // Needed for the window menu button, which serves below as the wrong place to release.
  g_bKitDockingCaptionButtonsSwitch = TRUE;
  SmallPane& pane = NewCaptionPane(0xEA20, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE);
  const CPoint ptClose = ButtonPoint(pane, KIT_HT_PANE_CLOSE);
  const CPoint ptMenu = ButtonPoint(pane, KIT_HT_WINDOW_MENU);
  CRect rectWindow;
  pane.GetWindowRect(&rectWindow);
  // One release lands on another button, the other near the bottom left corner of the pane.
  // Neither may ask the frame, hide the pane or leave the mouse captured.
  for (CPoint ptUp : {ptMenu, CPoint(rectWindow.left + 5, rectWindow.bottom - 5)}) {
    Click(pane, ptClose, ptUp);
    EXPECT_TRUE(closeFrame->asked.empty());
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
  }
  // Refused by the frame: the pane stays.
  closeFrame->answer = 1;
  Click(pane, ptClose, ptClose);
  // Fatal on purpose, since the next line reads the first element.
  ASSERT_EQ(closeFrame->asked.size(), 1u);
  EXPECT_EQ(closeFrame->asked[0], (LPARAM)&pane);
  EXPECT_TRUE(pane.IsWindowVisible());
  // Agreed: the pane hides.
  closeFrame->answer = 0;
  Click(pane, ptClose, ptClose);
  EXPECT_EQ(closeFrame->asked.size(), 2u);
  EXPECT_FALSE(pane.IsWindowVisible());
}

TEST_F(PaneTest, ThePinsTipSaysAutoHideAllWhileCtrlIsDownOnAPaneThatAllowsIt) {
  SmallPane& pane = NewCaptionPane(0xEA30, KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE | KIT_CBRS_CLOSE);
  struct Case {
    BOOL bCtrl;
    BOOL bAllowAll;
    const char* text;
  };
  for (const Case& c :
       {Case{FALSE, TRUE, "Auto Hide"}, Case{TRUE, TRUE, "Auto Hide All"}, Case{TRUE, FALSE, "Auto Hide"}}) {
    SCOPED_TRACE(c.text);
    pane.EnableAutoHideAll(c.bAllowAll);
    if (c.bCtrl) {
      HeadlessKeyDown(VK_CONTROL);
      // Lets the key press be processed before the tip is asked for.
      HeadlessRunUntilIdle();
    }
    EXPECT_EQ(std::string((LPCSTR)pane.GetCaptionButtonTipText(2)), c.text);
    if (c.bCtrl) {
      HeadlessKeyUp(VK_CONTROL);
      HeadlessRunUntilIdle();
    }
  }
  EXPECT_EQ(std::string((LPCSTR)pane.GetCaptionButtonTipText(1)), "Close");
  EXPECT_EQ(std::string((LPCSTR)pane.GetCaptionButtonTipText(3)), "Window Position");
}

TEST_F(PaneTest, ShowingADockedPaneGivesItHalfItsGroupAtMost) {
  SmallPane& pane = NewCaptionPane(0xEA40, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE);
  auto* pSlider = new CKitSlider(TRUE, frame);
  pSlider->SetBarAlignment(CBRS_ALIGN_LEFT);
  ASSERT_TRUE(pSlider->CreateEx(0, CKitSlider::SS_VERT | WS_VISIBLE, CRect(200, 0, 204, 400), frame, 0xEA41));
  frame->dockManager.AddControlBar(pSlider);
  frame->dockManager.AddControlBar(&pane);
  ASSERT_TRUE(pSlider->AddControlBar(&pane));
  pane.SetDefaultSlider(pSlider->GetSafeHwnd());
  // The expected values follow min(nBefore + 1, 50): 30 becomes 31, 49 becomes 50, while 50 and
  // 100 would give 51 and 101 and are held at 50.
  struct Case {
    int nBefore, nAfter;
  };
  for (const Case& c : {Case{100, 50}, Case{30, 31}, Case{49, 50}, Case{50, 50}}) {
    SCOPED_TRACE(c.nBefore);
    // Hiding comes first so that the later call really shows the pane, and the percentage is set
    // in between so that showing is the step that adjusts it.
    pane.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(pSlider->IsWindowVisible());  // the group shows nothing
    pane.SetLastPercentInContainer(c.nBefore);
    pane.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(pane.GetLastPercentInContainer(), c.nAfter);
    EXPECT_TRUE(pSlider->IsWindowVisible());
  }
}

TEST_F(PaneTest, APaneRecordKeepsItsRecentRectanglesAndACutOneEndsEarly) {
  SmallPane& pane = NewCaptionPane(0xEA50, KIT_CBRS_FLOAT | KIT_CBRS_CLOSE);
  // Written straight into the record, so the pane need not float first; it differs from the docked
  // place, which keeps the two rectangles distinguishable.
  pane.GetRecentDockInfo().m_rectRecentFloatingRect = CRect(50, 60, 350, 260);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    pane.Serialize(ar);
    // The archive buffers its output, so the file length is read after closing it.
    ar.Close();
  }
  const UINT nLength = (UINT)file.GetLength();
  std::vector<BYTE> bytes(nLength);
  file.SeekToBegin();
  file.Read(bytes.data(), nLength);

  SmallPane& loaded = NewCaptionPane(0xEA51, KIT_CBRS_FLOAT);
  {
    // The file works directly on the vector's memory, which therefore has to outlive it.
    CMemFile in(bytes.data(), nLength);
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(in.GetPosition(), in.GetLength());
  }
  EXPECT_EQ(loaded.GetRecentDockInfo().m_rectRecentFloatingRect, CRect(50, 60, 350, 260));
  EXPECT_EQ(loaded.GetRecentDockInfo().GetRecentDockedRect(TRUE), Place(pane));
  EXPECT_EQ(loaded.GetSavedDockedRect(), Place(pane));

  // Twelve bytes are dropped from the end, so loading starts on valid data and then runs out.
  CMemFile in(bytes.data(), nLength - 12);
  CArchive ar(&in, CArchive::load);
  try {
    loaded.Serialize(ar);
    ADD_FAILURE() << "a cut record was read";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    // MFC exceptions are thrown as pointers, and the handler that ends one has to free it this
    // way.
    e->Delete();
  }
}


// A pane that records the auto-hide switches asked of it.
class PinPane : public CKitDockingControlBar {
 public:
  // The defaulted comparison lets whole call lists be checked with EXPECT_EQ.
  struct Call {
    BOOL bMode;
    DWORD dwAlignment;
    BOOL bUseTimer;
    bool operator==(const Call&) const = default;
  };
  // Left empty so that destroying the window does not delete the object, which belongs to a
  // unique_ptr.
  void PostNcDestroy() override {}
  CKitAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment, CKitAutoHideToolBar* /*pBar*/,
                                       BOOL bUseTimer) override {
    calls.push_back({bMode, dwAlignment, bUseTimer});
    // The base class is not called, so the pane stays docked and the next press starts from the
    // same state.
    return nullptr;
  }
  std::vector<Call> calls;
};

TEST_F(PaneTest, ThePinSwitchesItsPaneAndWithCtrlEveryPaneOfTheGroupThatAllowsIt) {
  frame->ResizeTo(800, 600);
  CKitDockBar* pAutoHideBar = nullptr;
  ASSERT_TRUE(frame->dockManager.AddDockBar(CBRS_ALIGN_LEFT, RUNTIME_CLASS(CKitAutoHideDockBar), &pAutoHideBar));
  std::vector<std::unique_ptr<PinPane>> group;
  for (UINT nID : {0xEA70u, 0xEA71u, 0xEA72u, 0xEA73u}) {
    group.push_back(std::make_unique<PinPane>());
    ASSERT_TRUE(group.back()->CreateEx(0, "pin", frame, CRect(0, 0, 200, 200), TRUE, nID, kPaneStyle, 0x20,
                                       KIT_CBRS_FLOAT | KIT_CBRS_AUTOHIDE | KIT_CBRS_CLOSE));
    frame->dockManager.AddControlBar(group.back().get());
  }
  PinPane &a = *group[0], &b = *group[1], &c = *group[2], &alone = *group[3];
  // The order counts: b docks to a and c docks to b, so each target must already be in place.
  ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT));
  ASSERT_TRUE(b.DockToWindow(&a, CBRS_ALIGN_BOTTOM));
  ASSERT_TRUE(c.DockToWindow(&b, CBRS_ALIGN_BOTTOM));
  c.EnableAutoHideAll(FALSE);
  // The right side has no auto-hide dock bar.
  ASSERT_TRUE(alone.DockToFrameWindow(CBRS_ALIGN_RIGHT));

  // The two expected calls differ in the timer flag: a pane switched alone uses the timer, panes
  // switched together do not.
  const PinPane::Call animated{TRUE, CBRS_ALIGN_LEFT, TRUE}, atOnce{TRUE, CBRS_ALIGN_LEFT, FALSE};
  b.OnPinButton(FALSE);
  EXPECT_EQ(b.calls, std::vector<PinPane::Call>{animated});
  EXPECT_TRUE(a.calls.empty() && c.calls.empty());
  b.calls.clear();

  // The request reaches a as well as b, which was pressed, once each; c has opted out above.
  b.OnPinButton(TRUE);
  EXPECT_EQ(a.calls, std::vector<PinPane::Call>{atOnce});
  EXPECT_EQ(b.calls, std::vector<PinPane::Call>{atOnce});
  EXPECT_TRUE(c.calls.empty());
  // Ctrl on a pane that stays out of auto-hide-all switches it alone.
  a.calls.clear();
  b.calls.clear();
  c.OnPinButton(TRUE);
  EXPECT_EQ(c.calls, std::vector<PinPane::Call>{animated});
  EXPECT_TRUE(a.calls.empty() && b.calls.empty());

  alone.OnPinButton(FALSE);
  alone.OnPinButton(TRUE);
  EXPECT_TRUE(alone.calls.empty());
  // The group is local and is gone before TearDown runs, so the windows are destroyed here while
  // their objects still exist.
  for (auto& pPane : group) pPane->DestroyWindow();
}

}  // namespace kitdockingcontrolbar_test
