// The floating mini frame: its non-client geometry and hit test, sizing (toolbars in steps of
// their wrapping, the work area, roll-up), the caption drag in the immediate and standard modes
// with Esc and the double click, the caption buttons and their tooltips and menu, its lifetime,
// its record in the docking layout, and the modal move loop of a torn-off palette.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/menu.h"
#include "platform/controls/cmnwrap.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/menu.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/uilib/frames/dock_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/docking/kitdockingcontrolbar.h"
#include "uilib/docking/kitdragframeimpl.h"
#include "uilib/docking/kitminiframewnd.h"
#include "uilib/toolbars/toolbar/kittabbedtoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace kitminiframewnd_test {

using namespace bartest;

// A toolbar of n buttons of 23 x 22 laid out in rows of a chosen number of columns; it answers
// the queries a floating frame asks of toolbars (closing, the customize button, its size for a
// length) without loading anything.
class GridToolBar : public CKitToolBar {
 public:
  // Both counts may be changed by a test, but nColumns is also rewritten by CalcSizeForLength. A
  // test that sizes the bar several times has to set it back first.
  int nButtons = 6;
  int nColumns = 6;
  BOOL bCustomize = TRUE;
  BOOL bClosable = TRUE;
  static constexpr int kCx = 23, kCy = 22;
  // Rows are rounded up, so a part-filled last row counts as a full one: 6 buttons in 4 columns
  // give (6 + 3) / 4 = 2 rows and a size of 92 x 44. The column count must not be 0.
  CSize Grid() const { return CSize(nColumns * kCx, ((nButtons + nColumns - 1) / nColumns) * kCy); }
  CSize CalcFixedLayout(BOOL, BOOL) override { return Grid(); }
  CSize CalcSize(BOOL) override { return Grid(); }
  // Snaps a length to whole buttons and remembers the wrapping. A height of 47 holds 47 / 22 = 2
  // rows, which need 3 columns, so the size becomes 69 x 44. A width of 73 holds 3 columns and
  // gives the same. The count is kept between 1 and nButtons, so a very small length still gives a
  // valid grid.
  void CalcSizeForLength(CSize& size, int nLength, BOOL bLengthIsHeight) override {
    if (bLengthIsHeight) {
      const int nRows = std::max(1, std::min(nButtons, nLength / kCy));
      nColumns = (nButtons + nRows - 1) / nRows;
    } else {
      nColumns = std::max(1, std::min(nButtons, nLength / kCx));
    }
    size = Grid();
  }
  BOOL CanBeClosed() override { return bClosable; }
  // When it refuses, the command and the label are left untouched, so the caller must look at the
  // result first. The caption button test shows that the floating frame has its menu button only
  // when this answers TRUE.
  BOOL GetEnabledCustomizeButton(UINT& nCommand, CString& strLabel) override {
    if (!bCustomize) return FALSE;
    nCommand = 0xE8F0;
    strLabel = "&Customize...";
    return TRUE;
  }
  // Left empty so that the object outlives its window; the fixture owns it through a unique_ptr.
  void PostNcDestroy() override {}
};

// A docking pane of a fixed size.
class TestPane : public CKitDockingControlBar {
 public:
  // Both arguments are ignored, so the client area of a frame that hosts this pane is expected to
  // be 90 x 70 in the geometry test.
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(90, 70); }
  void PostNcDestroy() override {}
};

// Records the caption menu it is asked to show.
struct ShownMenu {
  int nShown = 0;
  std::vector<std::string> items;  // "text" per item, "  text" for the submenu's
  CPoint pt;
};
// Global because the menu shower is a plain function and has no other way to hand its findings to
// the test. SetUp resets it for each test.
ShownMenu g_shown;

// Stands in for showing the menu: it copies the texts out and returns at once, so no menu loop
// runs and the test goes on. The items are those of the latest call, while nShown keeps counting.
UINT RecordCaptionMenu(CMenu* pMenu, CPoint pt, CKitMiniFrameWnd*) {
  ++g_shown.nShown;
  g_shown.pt = pt;
  g_shown.items.clear();
  char sz[128];
  for (int i = 0; i < (int)pMenu->GetMenuItemCount(); ++i) {
    pMenu->GetMenuString(i, sz, sizeof(sz), MF_BYPOSITION);
    g_shown.items.push_back(sz);
    // Submenus are read one level deep, and their texts are indented by two spaces so that the
    // flat list still shows where they belong.
    if (CMenu* pSub = pMenu->GetSubMenu(i)) {
      for (int j = 0; j < (int)pSub->GetMenuItemCount(); ++j) {
        pSub->GetMenuString(j, sz, sizeof(sz), MF_BYPOSITION);
        g_shown.items.push_back(std::string("  ") + sz);
      }
    }
  }
  return 0;
}

class MiniFrameTest : public DockTest {
 public:
  void SetUp() override {
    DockTest::SetUp();
    // The frame is shown and laid out, and the messages this causes are handled, before a test
    // starts. The tests compare screen positions, and a late layout would move the dock bars under
    // them.
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    g_shown = ShownMenu();
    CKitMiniFrameWnd::SetCaptionMenuShower(RecordCaptionMenu);
  }
  void TearDown() override {
    CKitMiniFrameWnd::SetCaptionMenuShower(nullptr);
    // A test that failed in the middle of a drag may have left the capture behind, and that would
    // disturb the next one.
    if (::GetCapture()) ::ReleaseCapture();
    // The order matters: the windows go first, then the pending messages run while the bar objects
    // still exist, and only then are the objects freed. Clearing the vectors earlier could leave a
    // message to be handled by a freed bar.
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame = nullptr;
    HeadlessRunUntilIdle();
    toolbars.clear();
    panes.clear();
    DockTest::TearDown();
  }

  // A toolbar docked at the top, then floated at the rectangle.
  GridToolBar& NewFloatingToolBar(CRect rect = CRect(300, 300, 400, 340), UINT nID = 0) {
    // The vector holds pointers, so the reference returned stays valid when more bars are added.
    // Of the rectangle only the top-left corner decides the result: the frame takes its size from
    // the bar, so the default of 100 x 40 ends as a client area of 138 x 22.
    toolbars.push_back(std::make_unique<GridToolBar>());
    GridToolBar& bar = *toolbars.back();
    EXPECT_TRUE(bar.CreateEx(frame, 0x0800, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                             nID ? nID : nextID++));
    bar.SetWindowText("Drawing");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    // Docking first gives the bar a recent docked place at the top. The tests for the double click
    // and for Esc rely on the bar going back there.
    frame->dockManager.DockControlBar(&bar, KIT_IDW_DOCKBAR_TOP);
    EXPECT_TRUE(bar.FloatControlBar(rect, KIT_DM_UNKNOWN, true));
    HeadlessRunUntilIdle();
    return bar;
  }
  // Unlike the toolbar, the pane is only registered with the dock manager and never docked before
  // it floats. Each pane starts at 500, 300, so a test that needs two of them side by side has to
  // move them.
  TestPane& NewFloatingPane() {
    panes.push_back(std::make_unique<TestPane>());
    TestPane& pane = *panes.back();
    EXPECT_TRUE(pane.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 70), frame, nextID++,
                              KIT_CBRS_FLOAT | KIT_CBRS_CLOSE));
    pane.SetWindowText("Pane");
    pane.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.AddControlBar(&pane);
    EXPECT_TRUE(pane.FloatControlBar(CRect(500, 300, 590, 370), KIT_DM_UNKNOWN, true));
    HeadlessRunUntilIdle();
    return pane;
  }
  static CRect WindowRect(CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
  }
  // Converts the client rectangle to screen coordinates, so that it can be compared directly with
  // window rectangles.
  static CRect ClientRectOnScreen(CWnd* pWnd) {
    CRect rect;
    pWnd->GetClientRect(&rect);
    pWnd->ClientToScreen(&rect);
    return rect;
  }
  static CRect WorkArea() {
    CRect rect;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
  }
  // A point on the caption, clear of the buttons.
  static CPoint CaptionPoint(CKitMiniFrameWnd* pFrame) {
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    // The frame gives its caption and button rectangles relative to the window's top-left corner,
    // not to the client area, so the window position is added to get a screen point.
    rectCaption.OffsetRect(WindowRect(pFrame).TopLeft());
    return CPoint(rectCaption.left + 6, rectCaption.CenterPoint().y);
  }
  static CPoint ButtonCentre(CKitMiniFrameWnd* pFrame, UINT nHit) {
    CKitCaptionButton* pButton = pFrame->FindCaptionButton(nHit);
    // A missing button is recorded as a failure and the centre falls back to 0, 0, so the test
    // carries on without following a null pointer.
    EXPECT_NE(pButton, nullptr);
    if (!pButton) return CPoint();
    CRect rect = pButton->GetRect();
    rect.OffsetRect(WindowRect(pFrame).TopLeft());
    return rect.CenterPoint();
  }
  // This and the next two helpers handle all waiting messages after the input, so the effect of a
  // step can be checked on the next line.
  static void MoveTo(CPoint pt) {
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  static void Down(CPoint pt) {
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  static void Up(CPoint pt) {
    HeadlessMouseUp(pt.x, pt.y);
    HeadlessRunUntilIdle();
  }
  static CPoint Middle(CWnd* pWnd) { return WindowRect(pWnd).CenterPoint(); }
  // No capture, no drag flag of the frame or its bar.
  static void ExpectNoDrag(CKitMiniFrameWnd* pFrame, CKitControlBar* pBar) {
    // Pass null for the frame when the drag has docked the bar: the frame object may already be
    // freed then, and even asking it for its handle would be wrong.
    EXPECT_EQ(::GetCapture(), nullptr);
    if (pFrame && ::IsWindow(pFrame->GetSafeHwnd())) {
      EXPECT_FALSE(pFrame->IsCapturing());
    }
    EXPECT_FALSE(pBar->IsInDragState());
    EXPECT_FALSE(pBar->IsCaptured());
  }

  std::vector<std::unique_ptr<GridToolBar>> toolbars;
  std::vector<std::unique_ptr<TestPane>> panes;
};

// ---- Geometry ---------------------------------------------------------------------------------

TEST_F(MiniFrameTest, BordersCaptionTextCountsAndTheClientAreaByHostedBar) {
  // The caption height is the system's small caption plus what the current visual manager adds for
  // its buttons. It is computed here on its own, so the frame's answer is compared with something
  // other than itself.
  const int nCaption = ::GetSystemMetrics(SM_CYSMCAPTION) +
                       (int)CKitVisualManager::GetInstance()->GetCaptionButtonExtraBorder().cy;
  auto* pEmpty = new CKitMiniFrameWnd;
  ASSERT_TRUE(pEmpty->Create("", WS_POPUP, CRect(100, 100, 200, 180), frame));
  GridToolBar& toolbar = NewFloatingToolBar();
  TestPane& pane = NewFloatingPane();
  struct Case {
    const char* name;
    CKitMiniFrameWnd* pFrame;
    int nBorder;
    const char* text;
    int nCount;
    CSize sizeClient;
  };
  // The border depends on what the frame hosts: 3 pixels for a toolbar or for no bar, 4 for a
  // pane. The frame without a bar has its own size, so its client size is not compared.
  const Case cases[] = {
      {"no bar", pEmpty, 3, "", 0, CSize(0, 0)},
      {"toolbar", toolbar.GetParentMiniFrame(), 3, "Drawing", 1, CSize(6 * 23, 22)},
      {"pane", pane.GetParentMiniFrame(), 4, "Pane", 1, CSize(90, 70)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.pFrame, nullptr);
    CRect rectBorder;
    c.pFrame->CalcBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(c.nBorder, c.nBorder, c.nBorder, c.nBorder));
    EXPECT_EQ(c.pFrame->GetCaptionHeight(), nCaption);
    EXPECT_EQ(std::string(c.pFrame->GetCaptionText()), c.text);
    EXPECT_EQ(c.pFrame->GetControlBarCount(), c.nCount);
    EXPECT_EQ(c.pFrame->GetVisibleBarCount(), c.nCount);
    const CRect rectWnd = WindowRect(c.pFrame);
    const CRect rectClient = ClientRectOnScreen(c.pFrame);
    // The caption sits between the top border and the client area, so it counts in the offset at
    // the top only. A toolbar frame is thus 138 + 6 = 144 wide, and 22 + 6 plus the caption high.
    EXPECT_EQ(rectClient.TopLeft() - rectWnd.TopLeft(), CSize(c.nBorder, c.nBorder + nCaption));
    EXPECT_EQ(rectWnd.BottomRight() - rectClient.BottomRight(), CSize(c.nBorder, c.nBorder));
    if (c.nCount) {
      EXPECT_EQ(rectClient.Size(), c.sizeClient);
      CKitBaseControlBar* pBar = c.pFrame->GetControlBar();
      EXPECT_EQ(WindowRect(pBar), rectClient);
      EXPECT_EQ(CKitMiniFrameWnd::FindFloatingBarById((UINT)pBar->GetDlgCtrlID()), pBar);
    }
  }
  pEmpty->DestroyWindow();
  CheckInvariants();
}

// A bar floating alone that lays itself out has its frame lay it out: it fills the frame's
// client area again.
TEST_F(MiniFrameTest, AFloatingBarLaidOutFillsItsFramesClientArea) {
  TestPane& pane = NewFloatingPane();
  CKitMiniFrameWnd* pMiniFrame = pane.GetParentMiniFrame();
  ASSERT_NE(pMiniFrame, nullptr);
  const CRect rectClient = ClientRectOnScreen(pMiniFrame);
  // Moves and shrinks the pane behind the frame's back, so that it no longer fills the client area
  // and the layout has something to put right.
  pane.SetWindowPos(nullptr, 3, 5, 40, 30, SWP_NOZORDER | SWP_NOACTIVATE);
  pane.RecalcLayout();
  EXPECT_EQ(WindowRect(&pane), rectClient);
  EXPECT_EQ(ClientRectOnScreen(pMiniFrame), rectClient) << "the frame keeps its size";
}

// The screen is compared pixel by pixel with a caption drawn here by the same steps. This covers
// the font, the colour, the margins and the place of the ellipsis together, and it holds for any
// visual manager.
TEST_F(MiniFrameTest, TheCaptionWritesTheBarsNameInBoldAndCutsItLeftOfTheButtons) {
  // A frame as wide as its bar: two buttons leave room for a part of the name, six for all.
  struct Case {
    int nButtons;
    const char* name;
  };
  for (const Case& c : {Case{2, "MyBar"}, Case{6, "MyBar"}}) {
    GridToolBar& bar = NewFloatingToolBar();
    // All buttons stand in one row, so the button count sets the width: 2 buttons give 46 + 6 = 52
    // pixels, 6 give 144.
    bar.nButtons = bar.nColumns = c.nButtons;
    bar.bCustomize = FALSE;
    bar.SetWindowText(c.name);
    CKitMiniFrameWnd* pFrame = bar.GetParentMiniFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetCaptionButtons(KIT_SCB_CLOSE);
    pFrame->SizeToContent();
    // RDW_UPDATENOW paints the non-client area before the call returns. Without it the screen
    // could still show the caption from before the resize.
    pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    HeadlessRunUntilIdle();
    const CRect rectWnd = WindowRect(pFrame);
    EXPECT_EQ(rectWnd.Width(), bar.Grid().cx + 6) << c.nButtons;

    // The caption as the frame should write it: its fill, then the name in bold between the
    // border and the close button, two pixels in on each side, with an end ellipsis.
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    CRect rectText = rectCaption;
    rectText.right = pFrame->FindCaptionButton(KIT_HT_CLOSE)->GetRect().left;
    rectText.DeflateRect(2, 0);
    // The canvas starts in magenta, so a pixel that the expected drawing misses stands out as a
    // difference.
    uitest::KitCanvas want(rectWnd.Width(), rectWnd.Height(), RGB(255, 0, 255));
    // The fill also returns the colour for the text, so it has to run before the text is drawn.
    const COLORREF clrText =
        CKitVisualManager::GetInstance()->OnFillMiniFrameCaption(&want.dc, rectCaption, pFrame, pFrame->IsActive());
    want.dc.SetBkMode(TRANSPARENT);
    want.dc.SetTextColor(clrText);
    CFont* pOldFont = want.dc.SelectObject(&g_KitGlobalData.fontBold);
    want.dc.DrawText(CString(c.name), &rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    want.dc.SelectObject(pOldFont);

    // The pixels are read from the screen, so the window's position is added to the coordinates,
    // which are relative to the frame. The loops cover the text area only and leave out the close
    // button.
    HDC hScreen = ::GetDC(nullptr);
    int nDiffer = 0;
    for (int y = rectText.top; y < rectText.bottom; ++y)
      for (int x = rectText.left; x < rectText.right; ++x)
        if (::GetPixel(hScreen, rectWnd.left + x, rectWnd.top + y) != want.At(x, y)) ++nDiffer;
    ::ReleaseDC(nullptr, hScreen);
    EXPECT_EQ(nDiffer, 0) << c.nButtons << " buttons";
  }
}

TEST_F(MiniFrameTest, HitTestFindsClientCaptionBandsAndCornersAndNothingDuringCustomization) {
  GridToolBar& toolbar = NewFloatingToolBar();
  TestPane& pane = NewFloatingPane();
  CKitMiniFrameWnd* pToolFrame = toolbar.GetParentMiniFrame();
  CKitMiniFrameWnd* pPaneFrame = pane.GetParentMiniFrame();
  const CRect t = WindowRect(pToolFrame);
  const CRect p = WindowRect(pPaneFrame);
  struct Case {
    const char* name;
    CKitMiniFrameWnd* pFrame;
    CPoint pt;
    BOOL bDetectCaption;
    UINT nHit;
  };
  // The caption is reported as client area unless the caller asks for it. Toolbar frames have no
  // corner zones, so their top-left pixel counts as the top band. On a pane frame the corners
  // reach along the bands: a point 10 pixels below the top on the left band is still HTTOPLEFT.
  const Case cases[] = {
      {"toolbar client", pToolFrame, ClientRectOnScreen(pToolFrame).CenterPoint(), FALSE, HTCLIENT},
      {"toolbar caption", pToolFrame, CaptionPoint(pToolFrame), FALSE, HTCLIENT},
      {"toolbar caption detected", pToolFrame, CaptionPoint(pToolFrame), TRUE, HTCAPTION},
      {"toolbar close button", pToolFrame, ButtonCentre(pToolFrame, KIT_HT_CLOSE), FALSE, KIT_HT_CLOSE},
      {"toolbar top-left has no corner", pToolFrame, t.TopLeft(), FALSE, HTTOP},
      {"toolbar left band", pToolFrame, CPoint(t.left + 1, t.bottom - 2), FALSE, HTLEFT},
      {"toolbar bottom band", pToolFrame, CPoint(t.CenterPoint().x, t.bottom - 1), FALSE, HTBOTTOM},
      {"toolbar right band", pToolFrame, CPoint(t.right - 1, t.CenterPoint().y), FALSE, HTRIGHT},
      {"outside", pToolFrame, CPoint(t.right + 5, t.top), FALSE, HTNOWHERE},
      {"pane top-left corner", pPaneFrame, CPoint(p.left + 1, p.top + 1), FALSE, HTTOPLEFT},
      {"pane left band beside the top corner", pPaneFrame, CPoint(p.left + 1, p.top + 10), FALSE, HTTOPLEFT},
      {"pane top band", pPaneFrame, CPoint(p.CenterPoint().x, p.top + 1), FALSE, HTTOP},
      {"pane bottom-right corner", pPaneFrame, CPoint(p.right - 1, p.bottom - 1), FALSE, HTBOTTOMRIGHT},
      {"pane bottom-left corner", pPaneFrame, CPoint(p.left + 1, p.bottom - 1), FALSE, HTBOTTOMLEFT},
      {"pane right band", pPaneFrame, CPoint(p.right - 1, p.CenterPoint().y), FALSE, HTRIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pFrame->HitTest(c.pt, c.bDetectCaption), c.nHit);
  }
  // During customization a frame that hosts no toolbar is not there for the mouse.
  g_bKitToolbarCustomizeMode = TRUE;
  EXPECT_EQ(pPaneFrame->HitTest(ClientRectOnScreen(pPaneFrame).CenterPoint(), FALSE), (UINT)HTNOWHERE);
  EXPECT_EQ(pToolFrame->HitTest(ClientRectOnScreen(pToolFrame).CenterPoint(), FALSE), (UINT)HTCLIENT);
  // The flag is global and would change the hit test in the tests that follow, so it is cleared
  // again.
  g_bKitToolbarCustomizeMode = FALSE;
}

// ---- Sizing -------------------------------------------------------------------------------------

TEST_F(MiniFrameTest, AToolbarIsSizedInStepsOfItsWrapping) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  const CRect rectWnd = WindowRect(pFrame);
  struct Case {
    const char* name;
    UINT nSide;
    CRect proposed;
    CRect expected;
  };
  const int w = rectWnd.Width();
  // The frame is 144 wide. The second case proposes 6 + 69 + 4 = 79, which leaves 73 for the bar
  // and so 3 columns; the last 4 pixels are dropped and the width becomes 75. Six buttons then
  // need two rows, hence 22 more in height. The edge opposite the dragged one must not move.
  const Case cases[] = {
      // Wider by less than a button keeps the six buttons in one row: nothing changes.
      {"same wrapping", WMSZ_RIGHT, CRect(rectWnd.left, rectWnd.top, rectWnd.right + 20, rectWnd.bottom), rectWnd},
      // Room for three columns and a bit: the window loses three buttons' width and gains a row.
      {"three columns from the right", WMSZ_RIGHT,
       CRect(rectWnd.left, rectWnd.top, rectWnd.right - w + 6 + 3 * 23 + 4, rectWnd.bottom),
       CRect(rectWnd.left, rectWnd.top, rectWnd.right - 3 * 23, rectWnd.bottom + 22)},
      {"three columns from the left", WMSZ_LEFT,
       CRect(rectWnd.right - 6 - 3 * 23 - 4, rectWnd.top, rectWnd.right, rectWnd.bottom),
       CRect(rectWnd.left + 3 * 23, rectWnd.top, rectWnd.right, rectWnd.bottom + 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its wrapping in the bar, so each case starts again from one row of
    // six.
    toolbar.nColumns = 6;
    CRect rect = c.proposed;
    // WM_SIZING carries a pointer to the proposed rectangle, and the frame answers by changing it.
    // The window itself is not resized here, so rectWnd stays valid for each case.
    pFrame->SendMessage(WM_SIZING, c.nSide, (LPARAM)&rect);
    EXPECT_EQ(rect, c.expected);
  }
  // Taller from the bottom: two rows of three, the width given up at the left edge.
  toolbar.nColumns = 6;
  // The client area would be 22 + 25 = 47 high, room for two rows. Two rows take 44, so only 22 of
  // the 25 pixels remain.
  CRect rect(rectWnd.left, rectWnd.top, rectWnd.right, rectWnd.bottom + 25);
  pFrame->SendMessage(WM_SIZING, WMSZ_BOTTOM, (LPARAM)&rect);
  EXPECT_EQ(rect, CRect(rectWnd.left + 3 * 23, rectWnd.top, rectWnd.right, rectWnd.bottom + 22));
}

TEST_F(MiniFrameTest, ATabbedToolbarAndARolledUpFrameAreNotResized) {
  // The toolbar lives on the stack, so it must not be deleted when its window goes.
  struct TabbedToolbar : CKitTabbedToolbar {
    void PostNcDestroy() override {}
  } tabbed;
  ASSERT_TRUE(tabbed.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nextID++, KIT_CBRS_FLOAT));
  tabbed.EnableDocking(CBRS_ALIGN_ANY);
  frame->dockManager.DockControlBar(&tabbed, KIT_IDW_DOCKBAR_TOP);
  ASSERT_TRUE(tabbed.FloatControlBar(CRect(300, 300, 420, 340), KIT_DM_UNKNOWN, true));
  CKitMiniFrameWnd* pFrame = tabbed.GetParentMiniFrame();
  ASSERT_NE(pFrame, nullptr);
  const CRect rectWnd = WindowRect(pFrame);
  CRect rect(rectWnd.left, rectWnd.top, rectWnd.right + 50, rectWnd.bottom);
  pFrame->SendMessage(WM_SIZING, WMSZ_RIGHT, (LPARAM)&rect);
  // The frame writes its present rectangle over the proposed one, so dragging the border has no
  // effect.
  EXPECT_EQ(rect, rectWnd);
  // The window is destroyed while the local object is still alive, and the messages that follow
  // let the emptied frame go too.
  tabbed.DestroyWindow();
  HeadlessRunUntilIdle();
}

// The limit is applied inside SetWindowPos, so it holds for moves made by code as well as for
// drags. At least a caption's height of the frame stays on the work area in both directions, which
// leaves the user something to take hold of.
TEST_F(MiniFrameTest, AFrameMovedOrSizedOffTheWorkAreaKeepsACaptionHeightOnIt) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  const int n = pFrame->GetCaptionHeight();
  const CRect work = WorkArea();
  const CSize size = WindowRect(pFrame).Size();
  struct Case {
    const char* name;
    CPoint pt;
  };
  // The last case leaves only 2 pixels on the work area. It shows that a frame not quite outside
  // is pulled back as well.
  const Case cases[] = {
      {"far left and up", CPoint(work.left - 5000, work.top - 5000)},
      {"far right and down", CPoint(work.right + 5000, work.bottom + 5000)},
      {"just off the left", CPoint(work.left - size.cx + 2, work.top + 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pFrame->SetWindowPos(nullptr, c.pt.x, c.pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect = WindowRect(pFrame);
    EXPECT_GE(rect.right, work.left + n);
    EXPECT_GE(rect.bottom, work.top + n);
    EXPECT_LE(rect.left, work.right - n);
    EXPECT_LE(rect.top, work.bottom - n);
  }
  // Moved and sized at once.
  pFrame->SetWindowPos(nullptr, work.right + 100, work.top + 40, 300, 80, SWP_NOZORDER | SWP_NOACTIVATE);
  // Here the exact place is known: the left edge stops one caption height short of the right
  // border of the work area, although the size changed in the same call.
  EXPECT_EQ(WindowRect(pFrame).left, work.right - n);
}

// ---- Dragging by the caption --------------------------------------------------------------------------------

TEST_F(MiniFrameTest, APressAndReleaseOnTheCaptionMovesAndDocksNothing) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  const CRect rectBefore = WindowRect(pFrame);
  const std::string layout = Layout();
  const CPoint pt = CaptionPoint(pFrame);
  // The cursor is brought to the caption before the press, as a real mouse would be, so the press
  // comes with no movement of its own.
  MoveTo(pt);
  Down(pt);
  EXPECT_TRUE(pFrame->IsCapturing());
  EXPECT_TRUE(toolbar.IsInDragState());
  MoveTo(pt);
  Up(pt);
  // Lets half a second pass on the headless clock, so that a docking delayed by a timer would show
  // up before the checks.
  HeadlessAdvanceAndRun(500);
  EXPECT_EQ(toolbar.GetParentMiniFrame(), pFrame);
  EXPECT_EQ(WindowRect(pFrame), rectBefore);
  EXPECT_EQ(Layout(), layout);
  ExpectNoDrag(pFrame, &toolbar);
}

// The pass with Ctrl comes first and leaves its toolbar floating; the plain pass then makes a new
// one. Both follow the same path to the left dock bar, so Ctrl alone makes the difference.
TEST_F(MiniFrameTest, DraggingAToolbarNextToADockBarDocksItButNotWithCtrlHeld) {
  for (BOOL bCtrl : {TRUE, FALSE}) {
    SCOPED_TRACE(bCtrl ? "Ctrl held" : "plain");
    GridToolBar& toolbar = NewFloatingToolBar();
    CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
    // The handle is kept because the frame object must not be used once the bar has docked;
    // IsWindow can still be asked about the handle.
    HWND hFrame = pFrame->GetSafeHwnd();
    const CPoint pt = CaptionPoint(pFrame);
    MoveTo(pt);
    Down(pt);
    if (bCtrl) HeadlessKeyDown(VK_CONTROL);
    HeadlessRunUntilIdle();
    // Along the way the frame follows the cursor.
    MoveTo(pt + CPoint(-40, -30));
    EXPECT_EQ(CaptionPoint(pFrame), pt + CPoint(-40, -30));
    const CPoint ptLeft = Middle(left);
    MoveTo(ptLeft);
    // In this mode the bar docks while the mouse button is still down. The clock is moved on
    // first, so the check does not depend on the docking happening within the mouse move itself.
    HeadlessAdvanceAndRun(400);
    if (bCtrl) {
      EXPECT_EQ(toolbar.GetParentMiniFrame(), pFrame);
      EXPECT_TRUE(pFrame->IsCapturing());
      // Ctrl is let go before the mouse button, and the bar still floats in the end: letting go of
      // the key without a further move docks nothing.
      HeadlessKeyUp(VK_CONTROL);
      Up(ptLeft);
      ExpectNoDrag(pFrame, &toolbar);
      continue;
    }
    EXPECT_EQ(toolbar.GetParentDockBar(), left);
    // The drag goes on with the docked bar; the release ends it and the frame is gone.
    Up(ptLeft);
    HeadlessRunUntilIdle();
    EXPECT_FALSE(::IsWindow(hFrame));
    ExpectNoDrag(nullptr, &toolbar);
  }
  ExpectRoundTrip();
}

TEST_F(MiniFrameTest, ADoubleClickOnTheCaptionDocksAtTheRecentPlaceButNotOnAButton) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  const CPoint ptButton = ButtonCentre(pFrame, KIT_HT_MENU);
  MoveTo(ptButton);
  // Two clicks on the menu button must count as two presses of the button and not as a double
  // click on the caption, which would dock the bar.
  HeadlessClick(ptButton.x, ptButton.y);
  HeadlessClick(ptButton.x, ptButton.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(toolbar.GetParentMiniFrame(), pFrame);
  // Moves the cursor off the frame, so that tracking of the hot button ends and the capture is
  // given up before the check.
  MoveTo(CPoint(10, 500));
  ExpectNoDrag(pFrame, &toolbar);

  const CPoint pt = CaptionPoint(pFrame);
  MoveTo(pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  // Top is the place where NewFloatingToolBar docked the bar before floating it.
  EXPECT_EQ(toolbar.GetParentDockBar(), top);
  EXPECT_TRUE(frame->dockManager.GetMiniFrames().IsEmpty());
  ExpectNoDrag(nullptr, &toolbar);
  ExpectRoundTrip();
}

TEST_F(MiniFrameTest, AFloatingBarDestroyedTakesItsEmptyFrameAway) {
  GridToolBar& toolbar = NewFloatingToolBar();
  TestPane& pane = NewFloatingPane();
  for (CKitControlBar* pBar : {static_cast<CKitControlBar*>(&toolbar), static_cast<CKitControlBar*>(&pane)}) {
    SCOPED_TRACE(pBar == &toolbar ? "toolbar" : "pane");
    CKitMiniFrameWnd* pFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pFrame, nullptr);
    // The handle and the ID are read while the bar and its frame still exist; after DestroyWindow
    // neither could be asked for them.
    const HWND hFrame = pFrame->GetSafeHwnd();
    const UINT nID = (UINT)pBar->GetDlgCtrlID();
    pBar->DestroyWindow();
    HeadlessRunUntilIdle();
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(CKitMiniFrameWnd::FindFloatingBarById(nID), nullptr);
  }
  EXPECT_TRUE(frame->dockManager.GetMiniFrames().IsEmpty());
}

TEST_F(MiniFrameTest, EscapeDuringADragDocksTheToolbarBack) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  const CPoint pt = CaptionPoint(pFrame);
  MoveTo(pt);
  Down(pt);
  // The drag moves the frame away from 300, 300 first. The recent floating place checked below
  // must still be that corner, so a cancelled drag does not overwrite it with the place reached on
  // the way.
  MoveTo(pt + CPoint(30, 40));
  // Key messages go to the window with the focus, so the frame needs it for Esc to arrive.
  pFrame->SetFocus();
  HeadlessKeyPress(VK_ESCAPE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(toolbar.GetParentDockBar(), top);
  ExpectNoDrag(nullptr, &toolbar);
  // The frame it floated in last is where it would float again.
  EXPECT_EQ(toolbar.GetRecentDockInfo().m_rectRecentFloatingRect.TopLeft(), CPoint(300, 300));
  // The mouse button is still down for the headless input, although the drag is over. The release
  // must do nothing to the docked bar.
  Up(pt + CPoint(30, 40));
  ExpectRoundTrip();
}

TEST_F(MiniFrameTest, AStandardDragMovesTheFrameToTheOutlineAndCancelModeEndsItWhole) {
  TestPane& pane = NewFloatingPane();
  // The mode belongs to the bar, not to the frame, and is set before the press that starts the
  // drag.
  pane.SetDockMode(KIT_DT_STANDARD);
  CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
  const CRect rectBefore = WindowRect(pFrame);
  CPoint pt = CaptionPoint(pFrame);
  MoveTo(pt);
  Down(pt);
  MoveTo(pt + CPoint(-60, 50));
  // The frame stays until the release; the outline moves.
  EXPECT_EQ(WindowRect(pFrame), rectBefore);
  EXPECT_TRUE(pFrame->GetDragFrame().IsDrawn());
  Up(pt + CPoint(-60, 50));
  // The frame makes the whole move in one step at the release, by the same -60, 50 that the cursor
  // travelled.
  EXPECT_EQ(WindowRect(pFrame).TopLeft(), rectBefore.TopLeft() + CSize(-60, 50));
  EXPECT_FALSE(pFrame->GetDragFrame().IsDrawn());
  ExpectNoDrag(pFrame, &pane);

  pt = CaptionPoint(pFrame);
  Down(pt);
  MoveTo(pt + CPoint(20, 20));
  // WM_CANCELMODE has to undo everything the press began: the outline, the capture and the drag
  // flags of both the frame and the bar. The release that follows then finds no drag to finish.
  pFrame->SendMessage(WM_CANCELMODE);
  EXPECT_FALSE(pFrame->GetDragFrame().IsDrawn());
  ExpectNoDrag(pFrame, &pane);
  Up(pt + CPoint(20, 20));
}

// A test bar that floats for real (in a mini frame).
class FloatingBar : public TestBar {
 public:
  // The qualified call goes straight to CKitControlBar and passes over TestBar, so the docking
  // code gets an answer that follows the bar's real parent.
  BOOL IsDocked() override { return CKitControlBar::IsDocked(); }
};

// The counterpart of the immediate drag: here the bar docks on the release, and until then only
// the outline shows where it would go.
TEST_F(MiniFrameTest, AStandardDragReleasedOverAFrameSideDocksTheBarThere) {
  bars.push_back(std::make_unique<FloatingBar>());
  TestBar& bar = *bars.back();
  bar.fullSize = CSize(100, 24);
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame,
                           nextID++, KIT_CBRS_FLOAT));
  bar.EnableDocking(CBRS_ALIGN_ANY);
  bar.SetDockMode(KIT_DT_STANDARD);
  DockAt(bar, top, 0, 0);
  ASSERT_TRUE(bar.FloatControlBar(CRect(400, 300, 500, 324), KIT_DM_UNKNOWN, true));
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CKitMiniFrameWnd* pFrame = bar.GetParentMiniFrame();
  ASSERT_NE(pFrame, nullptr);
  HWND hFrame = pFrame->GetSafeHwnd();
  // The bounds come in the frame's client coordinates, while the mouse input needs screen
  // coordinates.
  CRect rectClient = frame->dockManager.GetClientAreaBounds();
  frame->ClientToScreen(&rectClient);
  const CPoint ptLeft(rectClient.left + 5, rectClient.CenterPoint().y);
  CPoint pt = CaptionPoint(pFrame);
  MoveTo(pt);
  Down(pt);
  // The drag passes through the middle first, far from any side, and then goes to 5 pixels inside
  // the left edge. The docked outline must come from that last point.
  MoveTo(rectClient.CenterPoint());
  MoveTo(ptLeft);
  // A filled docked rectangle shows that the left side was recognised while the mouse button was
  // still down.
  EXPECT_FALSE(pFrame->GetDragFrame().GetDockedRect().IsRectEmpty());
  Up(ptLeft);
  HeadlessRunUntilIdle();
  EXPECT_EQ(bar.GetParentDockBar(), left);
  EXPECT_FALSE(::IsWindow(hFrame));
  ExpectNoDrag(nullptr, &bar);
  ExpectRoundTrip();
}

// ---- Caption buttons ----------------------------------------------------------------------------

TEST_F(MiniFrameTest, CaptionButtonsByFlagsAndBarsLaidOutFromTheRight) {
  const int cx = GetCaptionButtonSize().cx;
  struct Case {
    const char* name;
    BOOL bClosable;
    BOOL bCustomize;
    DWORD dwFlags;  // 0: as the frame chose when the bar came
    std::vector<UINT> expected;
  };
  // The order of the buttons is fixed and does not follow the flags: menu, second pin, pin, close.
  // A close button is dropped when the bar cannot be closed, even if the flags ask for it, so
  // close and pin together leave the pin alone.
  const Case cases[] = {
      {"toolbar with its customize button", TRUE, TRUE, 0, {KIT_HT_MENU, KIT_HT_CLOSE}},
      {"toolbar without", TRUE, FALSE, 0, {KIT_HT_CLOSE}},
      {"toolbar that cannot be closed", FALSE, TRUE, 0, {}},
      {"close asked of a bar that cannot be closed", FALSE, TRUE, KIT_SCB_CLOSE | KIT_SCB_PIN, {KIT_HT_PIN}},
      {"all four", TRUE, TRUE, KIT_SCB_CLOSE | KIT_SCB_PIN | KIT_SCB_PIN2 | KIT_SCB_MENU,
       {KIT_HT_MENU, KIT_HT_PIN2, KIT_HT_PIN, KIT_HT_CLOSE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toolbars.push_back(std::make_unique<GridToolBar>());
    GridToolBar& bar = *toolbars.back();
    // Both answers are set before the bar floats, because the frame picks its buttons when the bar
    // is added.
    bar.bClosable = c.bClosable;
    bar.bCustomize = c.bCustomize;
    ASSERT_TRUE(bar.CreateEx(frame, 0x0800, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), nextID++));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.DockControlBar(&bar, KIT_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(bar.FloatControlBar(CRect(300, 300, 400, 340), KIT_DM_UNKNOWN, true));
    CKitMiniFrameWnd* pFrame = bar.GetParentMiniFrame();
    if (c.dwFlags) pFrame->SetCaptionButtons(c.dwFlags);
    std::vector<UINT> hits;
    for (POSITION pos = pFrame->GetCaptionButtons().GetHeadPosition(); pos;) {
      hits.push_back(static_cast<CKitCaptionButton*>(pFrame->GetCaptionButtons().GetNext(pos))->GetHitCode());
    }
    EXPECT_EQ(hits, c.expected);
    // Each button has one tooltip tool, so the two counts must change together.
    EXPECT_EQ(pFrame->GetToolTip()->GetToolCount(), (int)hits.size());
    // From the right edge leftwards, 4 pixels apart, in list order.
    CRect rectCaption;
    pFrame->GetCaptionRect(rectCaption);
    // The first button of the list stands at the far right. The next one ends 4 pixels left of it,
    // so with a button width of cx its right edge is at rectCaption.right - cx - 4.
    int nRight = rectCaption.right;
    for (UINT nHit : hits) {
      CRect rect = pFrame->FindCaptionButton(nHit)->GetRect();
      EXPECT_EQ(rect.right, nRight);
      EXPECT_EQ(rect.Width(), cx);
      nRight = rect.left - 4;
    }
  }
}

TEST_F(MiniFrameTest, ButtonsPileUpAtTheLeftOfANarrowCaptionAndTooltipsFollowTheButtons) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  pFrame->SetCaptionButtons(KIT_SCB_CLOSE | KIT_SCB_PIN | KIT_SCB_MENU);
  EXPECT_EQ(pFrame->GetToolTip()->GetToolCount(), 3);
  // Tool n names the n-th button of the list.
  const char* texts[] = {"Toolbar Options", "Auto Hide", "Close"};
  for (int n = 1; n <= 3; ++n) {
    // The request is built by hand in the form the tooltip control sends it, with the tool's
    // number in idFrom. Numbers start at 1, so button n of the list is texts[n - 1].
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = pFrame->GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = (UINT_PTR)n;
    info.hdr.code = TTN_NEEDTEXTA;
    pFrame->SendMessage(WM_NOTIFY, (WPARAM)n, (LPARAM)&info);
    EXPECT_STREQ(info.lpszText, texts[n - 1]);
  }
  const CRect rectWnd = WindowRect(pFrame);
  // At 30 pixels the caption has only 24 between the borders, too little for three buttons. The
  // menu button takes the right end, and the other two stop at the caption's left edge instead of
  // running out over the border.
  pFrame->SetWindowPos(nullptr, 0, 0, 30, rectWnd.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect rectCaption;
  pFrame->GetCaptionRect(rectCaption);
  for (UINT nHit : {KIT_HT_PIN, KIT_HT_CLOSE}) {
    EXPECT_EQ(pFrame->FindCaptionButton(nHit)->GetRect().left, rectCaption.left);
  }
  // From three buttons to one: one tool, id 1, at the button.
  pFrame->SetCaptionButtons(KIT_SCB_MENU);
  CToolTipCtrl* pTip = pFrame->GetToolTip();
  // The tools of the removed buttons must go too; otherwise a tooltip could name a button that is
  // no longer there.
  ASSERT_EQ(pTip->GetToolCount(), 1);
  TOOLINFOA info{};
  info.cbSize = sizeof(info);
  EXPECT_TRUE(pTip->GetToolInfo(info, pFrame, 1));
  EXPECT_FALSE(pTip->GetToolInfo(info, pFrame, 2));
}

TEST_F(MiniFrameTest, ButtonsActOnReleaseOverThemAndOnlyPinAndCloseDuringCustomization) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  pFrame->SetCaptionButtons(KIT_SCB_CLOSE | KIT_SCB_PIN | KIT_SCB_MENU);
  // Presses a button and releases at a point of the caller's choice, checking the hot and pressed
  // states on the way. The pressed state must be cleared wherever the release falls. The last move
  // takes the cursor away, so that each call starts with no hot button.
  auto press = [&](UINT nHit, CPoint ptRelease) {
    const CPoint pt = ButtonCentre(pFrame, nHit);
    MoveTo(pt);
    EXPECT_EQ(pFrame->GetHotButton(), nHit);
    Down(pt);
    EXPECT_EQ(pFrame->GetPressedButton(), nHit);
    EXPECT_TRUE(pFrame->FindCaptionButton(nHit)->IsPushed());
    MoveTo(ptRelease);
    Up(ptRelease);
    EXPECT_EQ(pFrame->GetPressedButton(), 0u);
    MoveTo(CPoint(5, 900));
  };
  // Released off the button: nothing.
  press(KIT_HT_CLOSE, CPoint(5, 900));
  EXPECT_TRUE(pFrame->IsWindowVisible());
  // The release is still on the caption but not on the button. It must neither open the menu nor
  // start a drag.
  press(KIT_HT_MENU, CaptionPoint(pFrame));
  EXPECT_EQ(g_shown.nShown, 0);
  EXPECT_EQ(::GetCapture(), nullptr);

  // The menu button shows the caption menu of the toolbar.
  press(KIT_HT_MENU, ButtonCentre(pFrame, KIT_HT_MENU));
  ASSERT_EQ(g_shown.nShown, 1);
  // The first entry is a submenu; the two indented lines are its items, the toolbar's own name and
  // the label from GetEnabledCustomizeButton.
  const std::vector<std::string> items = {"&Add or Remove Buttons", "  Drawing", "  &Customize..."};
  EXPECT_EQ(g_shown.items, items);
  CRect rectMenu = pFrame->FindCaptionButton(KIT_HT_MENU)->GetRect();
  CPoint ptMenu = rectMenu.TopLeft();
  pFrame->ClientToScreen(&ptMenu);
  EXPECT_EQ(g_shown.pt, ptMenu + CPoint(-2, -9));
  EXPECT_FALSE(pFrame->FindCaptionButton(KIT_HT_MENU)->IsPushed());

  // During customization the menu does nothing, pin and close act.
  g_bKitToolbarCustomizeMode = TRUE;
  press(KIT_HT_MENU, ButtonCentre(pFrame, KIT_HT_MENU));
  // The count is still 1 from the menu shown before, so this press opened none.
  EXPECT_EQ(g_shown.nShown, 1);
  press(KIT_HT_PIN, ButtonCentre(pFrame, KIT_HT_PIN));
  EXPECT_TRUE(pFrame->IsPinned());
  press(KIT_HT_CLOSE, ButtonCentre(pFrame, KIT_HT_CLOSE));
  // Closing hides the frame and its bar and destroys neither, so the bar can be shown again later.
  EXPECT_FALSE(pFrame->IsWindowVisible());
  EXPECT_FALSE(toolbar.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(MiniFrameTest, AnOpenPopupMenuFreezesTheButtonsAndAPressOnTheFrameClosesIt) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  // Static because the hook below is a plain function pointer, and a lambda that captures cannot
  // be converted to one.
  static CWnd* s_pMenu;
  CWnd menu;
  ASSERT_TRUE(menu.CreateEx(0, "STATIC", "menu", WS_POPUP | WS_VISIBLE, CRect(700, 100, 750, 150), frame, 0));
  s_pMenu = &menu;
  const auto pfnOld = g_KitDialogMenuServices.pfnGetActiveMenu;
  // Looks at the handle each time, so the hook reports no menu as soon as the press on the frame
  // has destroyed the window.
  g_KitDialogMenuServices.pfnGetActiveMenu = []() -> CWnd* { return s_pMenu->GetSafeHwnd() ? s_pMenu : nullptr; };
  MoveTo(ButtonCentre(pFrame, KIT_HT_CLOSE));
  EXPECT_EQ(pFrame->GetHotButton(), 0u);
  EXPECT_EQ(::GetCapture(), nullptr);
  const CPoint pt = CaptionPoint(pFrame);
  MoveTo(pt);
  // This press only closes the menu. It must not begin a drag as well, which is checked after the
  // release.
  Down(pt);
  EXPECT_FALSE(::IsWindow(menu.GetSafeHwnd()));
  Up(pt);
  ExpectNoDrag(pFrame, &toolbar);
  // With the menu gone the buttons track the cursor again.
  MoveTo(ButtonCentre(pFrame, KIT_HT_CLOSE));
  EXPECT_EQ(pFrame->GetHotButton(), (UINT)KIT_HT_CLOSE);
  MoveTo(CPoint(5, 900));
  // The hook is global and reaches a local window through the static pointer, so it must not
  // outlast this test.
  g_KitDialogMenuServices.pfnGetActiveMenu = pfnOld;
}

TEST_F(MiniFrameTest, AFrameThatMayNotShowItsFloatingFramesKeepsThemOnClose) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  // Both ways of closing, the message and the button, have to ask the owner frame first. When it
  // refuses, the frame and its bar stay visible.
  frame->bCanShowMiniFrames = FALSE;
  pFrame->SendMessage(WM_CLOSE);
  const CPoint pt = ButtonCentre(pFrame, KIT_HT_CLOSE);
  MoveTo(pt);
  Down(pt);
  Up(pt);
  EXPECT_TRUE(pFrame->IsWindowVisible());
  EXPECT_TRUE(toolbar.IsWindowVisible());
  frame->bCanShowMiniFrames = TRUE;
  // The same message now works, which shows that the refusal came from the owner and not from a
  // frame that ignores WM_CLOSE.
  pFrame->SendMessage(WM_CLOSE);
  EXPECT_FALSE(pFrame->IsWindowVisible());
  EXPECT_FALSE(toolbar.IsWindowVisible());
}

// ---- Activation with the owner frame ------------------------------------------------------------------

TEST_F(MiniFrameTest, TheCaptionLooksActiveWithTheFocusInsideAndGoesInactiveWithTheOwner) {
  TestPane& pane = NewFloatingPane();
  CKitMiniFrameWnd* pFrame = pane.GetParentMiniFrame();
  // The frame synchronises with its owner.
  EXPECT_EQ(pFrame->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE, 0), 1);

  // The owner's activation reaches the frame: active only with the focus inside it.
  frame->SetFocus();
  // The notice says that the owner became active, yet the focus is in the owner itself, so the
  // caption stays inactive. With the focus in the pane the same notice makes it active.
  frame->NotifyFloatingWindows(FS_ACTIVATE);
  EXPECT_FALSE(pFrame->IsActive());
  pane.SetFocus();
  // A condition for the next check: if the focus had not reached the pane, the look of the caption
  // would prove nothing.
  ASSERT_TRUE(::IsChild(pFrame->GetSafeHwnd(), ::GetFocus()) || ::GetFocus() == pFrame->GetSafeHwnd());
  frame->NotifyFloatingWindows(FS_ACTIVATE);
  EXPECT_TRUE(pFrame->IsActive());

  // The frame's own activation messages leave the look alone.
  EXPECT_TRUE(pFrame->SendMessage(WM_NCACTIVATE, FALSE, 0));
  EXPECT_TRUE(pFrame->IsActive());

  // The owner going inactive takes the frame's active look along; the frame keeps synchronising.
  frame->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  EXPECT_FALSE(pFrame->IsActive());
  EXPECT_EQ(pFrame->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE, 0), 1);

  // Hidden and shown with the owner, without being activated.
  pFrame->SendMessage(WM_FLOATSTATUS, FS_HIDE, 0);
  EXPECT_FALSE(pFrame->IsWindowVisible());
  pFrame->SendMessage(WM_FLOATSTATUS, FS_SHOW, 0);
  EXPECT_TRUE(pFrame->IsWindowVisible());
  // Showing the frame along with its owner must not take the activation away from the window that
  // has it.
  EXPECT_NE(::GetActiveWindow(), pFrame->GetSafeHwnd());
}

// ---- The dock manager's list of frames ----------------------------------------------------------------

TEST_F(MiniFrameTest, StartingADragPutsTheListOfFramesInZOrder) {
  GridToolBar& first = NewFloatingToolBar(CRect(100, 300, 200, 340));
  GridToolBar& second = NewFloatingToolBar(CRect(400, 300, 500, 340));
  CKitMiniFrameWnd* pFirst = first.GetParentMiniFrame();
  CKitMiniFrameWnd* pSecond = second.GetParentMiniFrame();
  // Copies the list into a vector from head to tail, so that the whole order can be compared at
  // once.
  auto listed = [&] {
    std::vector<CObject*> frames;
    const CObList& list = frame->dockManager.GetMiniFrames();
    for (POSITION pos = list.GetHeadPosition(); pos;) frames.push_back(list.GetNext(pos));
    return frames;
  };
  // Three passes change the top frame each time, so the list has to be put in a new order by at
  // least two of the drags, whatever order it began in.
  for (CKitMiniFrameWnd* pTop : {pFirst, pSecond, pFirst}) {
    pTop->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CKitMiniFrameWnd* pOther = pTop == pFirst ? pSecond : pFirst;
    // A drag of the frame below starts.
    pOther->EnterDragMode();
    EXPECT_TRUE(pOther->IsCapturing());
    EXPECT_EQ(listed(), (std::vector<CObject*>{pTop, pOther}));
    // Ends the drag before the next pass; otherwise two frames would both believe they hold the
    // mouse.
    pOther->SendMessage(WM_CANCELMODE);
    ExpectNoDrag(pOther, pOther == pFirst ? &first : &second);
  }
}

TEST_F(MiniFrameTest, ABarAskingForRollUpShrinksToItsCaptionAwayFromTheCursorUnlessPinned) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  // A frame gets no pin button by itself. Starting the roll-up timer adds it, so that the user can
  // keep the frame open.
  EXPECT_EQ(pFrame->FindCaptionButton(KIT_HT_PIN), nullptr);
  toolbar.SetLibraryStyle(toolbar.GetLibraryStyle() | 0x10);
  pFrame->SetRollUpTimer();
  ASSERT_NE(pFrame->FindCaptionButton(KIT_HT_PIN), nullptr);
  const CRect rectFull = WindowRect(pFrame);
  const int nClient = ClientRectOnScreen(pFrame).Height();

  // With the cursor over the frame, the timer runs without effect. Only when the cursor is away
  // does the same waiting time roll the frame up.
  MoveTo(ClientRectOnScreen(pFrame).CenterPoint());
  HeadlessAdvanceAndRun(300);
  EXPECT_FALSE(pFrame->IsRolledUp());
  MoveTo(CPoint(5, 900));
  HeadlessAdvanceAndRun(300);
  ASSERT_TRUE(pFrame->IsRolledUp());
  // Just the client area is taken away: the caption and both borders remain.
  EXPECT_EQ(WindowRect(pFrame).Height(), rectFull.Height() - nClient);
  // Rolled up it ignores sizing, and its record keeps the unrolled height.
  CRect rect = WindowRect(pFrame);
  rect.right += 80;
  const CRect rectRolled = WindowRect(pFrame);
  pFrame->SendMessage(WM_SIZING, WMSZ_RIGHT, (LPARAM)&rect);
  // The proposed rectangle comes back unchanged, 80 pixels wider. This differs from the tabbed
  // toolbar above, whose frame writes its present rectangle into it.
  EXPECT_EQ(rect.right, rectRolled.right + 80);
  {
    CMemFile file;
    {
      // The inner block ends the archive before the file is rewound. Its destructor flushes the
      // buffer, and without that the file could still be empty when it is read.
      CArchive ar(&file, CArchive::store);
      pFrame->Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    DWORD dwStyle = 0;
    int l = 0, t = 0, r = 0, b = 0;
    // A record starts with the window style and then the left, top, right and bottom edges, four
    // bytes each. The tests for damaged records use these offsets.
    ar >> dwStyle >> l >> t >> r >> b;
    EXPECT_EQ(CRect(l, t, r, b), rectFull);
  }
  // Back over the frame it rolls down.
  MoveTo(CaptionPoint(pFrame));
  HeadlessAdvanceAndRun(300);
  EXPECT_FALSE(pFrame->IsRolledUp());
  EXPECT_EQ(WindowRect(pFrame), rectFull);
  // Pinned, it stays.
  const CPoint ptPin = ButtonCentre(pFrame, KIT_HT_PIN);
  MoveTo(ptPin);
  HeadlessClick(ptPin.x, ptPin.y);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pFrame->IsPinned());
  MoveTo(CPoint(5, 900));
  HeadlessAdvanceAndRun(600);
  EXPECT_FALSE(pFrame->IsRolledUp());
  EXPECT_EQ(WindowRect(pFrame), rectFull);
}

// ---- Pictures ------------------------------------------------------------------------------------------------

// The floating frames in the VS2005 look: a toolbar with its menu and close buttons, the close
// button hot and pressed, a pane frame active and inactive (checked by eye in
// miniframe/vs2005_frames.png, pixels doubled).
TEST_F(MiniFrameTest, FramesInTheVS2005Look) {
  // The new manager needs fresh system colours before anything is drawn, so the global data is
  // updated first and then the manager that draws from it.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  g_KitGlobalData.UpdateSysColors();
  CKitVisualManager::GetInstance()->OnUpdateSystemColors();
  GridToolBar& plain = NewFloatingToolBar(CRect(100, 500, 200, 540));
  GridToolBar& hot = NewFloatingToolBar(CRect(300, 500, 400, 540));
  GridToolBar& pressed = NewFloatingToolBar(CRect(500, 500, 600, 540));
  TestPane& active = NewFloatingPane();
  TestPane& inactive = NewFloatingPane();
  // Both panes float at the same place at first. The picture is copied from the screen, so a frame
  // lying under another would show the wrong pixels.
  active.GetParentMiniFrame()->SetWindowPos(nullptr, 100, 620, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  inactive.GetParentMiniFrame()->SetWindowPos(nullptr, 300, 620, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (CKitMiniFrameWnd* pFrame : {active.GetParentMiniFrame(), inactive.GetParentMiniFrame()}) {
    pFrame->SetCaptionButtons(KIT_SCB_CLOSE | KIT_SCB_PIN | KIT_SCB_MENU);
  }
  active.SetFocus();
  for (CKitMiniFrameWnd* pFrame : {active.GetParentMiniFrame(), inactive.GetParentMiniFrame()}) {
    // The frames bring their active look up to date on the idle message, so it is sent here
    // instead of waiting for an idle pass.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  }
  EXPECT_TRUE(active.GetParentMiniFrame()->IsActive());
  EXPECT_FALSE(inactive.GetParentMiniFrame()->IsActive());
  CKitMiniFrameWnd::RedrawAll();
  HeadlessRunUntilIdle();
  const CPoint ptPressed = ButtonCentre(pressed.GetParentMiniFrame(), KIT_HT_CLOSE);
  MoveTo(ptPressed);
  // The button is held down until the picture has been taken, so that its pressed look is in it.
  Down(ptPressed);
  EXPECT_EQ(pressed.GetParentMiniFrame()->GetPressedButton(), (UINT)KIT_HT_CLOSE);
  // The other frame's button is made hot as the cursor would (it takes the capture meanwhile).
  hot.GetParentMiniFrame()->TrackCaptionButtons(ButtonCentre(hot.GetParentMiniFrame(), KIT_HT_CLOSE));
  HeadlessRunUntilIdle();
  EXPECT_EQ(hot.GetParentMiniFrame()->GetHotButton(), (UINT)KIT_HT_CLOSE);

  CKitMiniFrameWnd* frames[] = {plain.GetParentMiniFrame(), hot.GetParentMiniFrame(), pressed.GetParentMiniFrame(),
                                active.GetParentMiniFrame(), inactive.GetParentMiniFrame()};
  // The canvas is a grid of cells 170 x 110, three to a row, with each frame 10 pixels in from the
  // corner of its cell. The fourth frame, i = 3, goes to column 0 of row 1, at 10, 120. A toolbar
  // frame is 144 wide and fits.
  uitest::KitCanvas canvas(3 * 170, 2 * 110, RGB(255, 255, 255));
  HDC hScreen = ::GetDC(nullptr);
  for (int i = 0; i < 5; ++i) {
    const CRect rect = WindowRect(frames[i]);
    ::BitBlt(canvas.dc.GetSafeHdc(), (i % 3) * 170 + 10, (i / 3) * 110 + 10, rect.Width(), rect.Height(), hScreen,
             rect.left, rect.top, SRCCOPY);
  }
  ::ReleaseDC(nullptr, hScreen);
  EXPECT_TRUE(canvas.Save("miniframe/vs2005_frames.png", 2));
  // The active pane's caption is not drawn like the inactive one's.
  EXPECT_NE(canvas.At(10 + 8, 110 + 10 + 10), canvas.At(170 + 10 + 8, 110 + 10 + 10));
  // Tracking is stopped on both frames before the mouse button comes up, so the release does not
  // act as a click on the close button.
  hot.GetParentMiniFrame()->StopCaptionButtonsTracking();
  pressed.GetParentMiniFrame()->StopCaptionButtonsTracking();
  Up(CPoint(5, 900));
  EXPECT_TRUE(pressed.GetParentMiniFrame()->IsWindowVisible());
  EXPECT_EQ(::GetCapture(), nullptr);
  // The default manager is shared by all tests, so the previous look has to be brought back.
  CKitVisualManager::SetDefaultManager(nullptr);
}

// ---- Lifetime and state ---------------------------------------------------------------------------

TEST_F(MiniFrameTest, AnEmptiedFrameGoesAtThePostedCheckUnlessABarCameMeanwhile) {
  GridToolBar& toolbar = NewFloatingToolBar();
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  HWND hFrame = pFrame->GetSafeHwnd();
  // Taking the bar out only posts a check for an empty frame, so the window is still there
  // afterwards. The ID lookup, in contrast, forgets the bar at once.
  pFrame->RemoveControlBar(&toolbar, FALSE, FALSE);
  EXPECT_TRUE(::IsWindow(hFrame));
  EXPECT_EQ(CKitMiniFrameWnd::FindFloatingBarById((UINT)toolbar.GetDlgCtrlID()), nullptr);
  // The bar returns before the posted check is handled. The check then finds the frame in use and
  // leaves it alone.
  pFrame->AddControlBar(&toolbar);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(::IsWindow(hFrame));
  EXPECT_EQ(pFrame->GetControlBar(), &toolbar);

  // Without a bar at the check the frame is destroyed, or only hidden when asked.
  pFrame->RemoveControlBar(&toolbar, FALSE, TRUE);
  // The last argument was TRUE this time, so the check hides the empty frame and does not destroy
  // it.
  HeadlessRunUntilIdle();
  ASSERT_TRUE(::IsWindow(hFrame));
  EXPECT_FALSE(pFrame->IsWindowVisible());
  // The toolbar's window is moved out first. As a child of the mini frame it would be destroyed
  // along with it.
  toolbar.SetParent(frame);
  pFrame->RemoveControlBar(&toolbar, FALSE, FALSE);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(::IsWindow(hFrame));
  EXPECT_FALSE(frame->dockManager.GetMiniFrames().Find(pFrame));
}

TEST_F(MiniFrameTest, AFloatingBarSavesTheFramesRectangleAsItsRecentFloatingPlace) {
  GridToolBar& toolbar = NewFloatingToolBar(CRect(320, 280, 420, 320));
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  pFrame->SetWindowPos(nullptr, 350, 290, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const CRect rectFrame = WindowRect(pFrame);
  ASSERT_TRUE(pFrame->SaveState("MiniFrameTest"));
  // The second bar has the same control ID, so it finds the state saved for the toolbar. That it
  // was never floating itself shows that the values come from the record.
  TestBar other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame, (UINT)toolbar.GetDlgCtrlID(),
                             KIT_CBRS_FLOAT));
  // The qualified call loads the state through CKitControlBar itself, passing over any override in
  // the test bar.
  ASSERT_TRUE(other.CKitControlBar::LoadState("MiniFrameTest"));
  EXPECT_EQ(other.GetRecentDockInfo().m_rectRecentFloatingRect, rectFrame);
  EXPECT_TRUE(other.GetSavedFloatingState());
  other.DestroyWindow();
}

namespace {

// Returns the frame's record as raw bytes, which may include zeros, so a string serves here as a
// byte buffer that can be cut and compared. The archive is closed in its own block so that
// everything has reached the file.
std::string Record(CKitMiniFrameWnd* pFrame) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    pFrame->Serialize(ar);
  }
  const ULONGLONG n = file.GetLength();
  std::string bytes((size_t)n, '\0');
  file.SeekToBegin();
  file.Read(bytes.data(), (UINT)n);
  return bytes;
}

// A frame read back from a record (null when reading throws).
CKitMiniFrameWnd* ReadRecord(const std::string& bytes, CWnd* pParent) {
  // The file reads straight from the string's buffer and makes no copy, so the string has to live
  // until the reading is done. The cast drops const, but loading does not write to it.
  CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  auto* pFrame = new CKitMiniFrameWnd;
  // Serialize creates the window and has no argument for the parent, so the parent is passed
  // through this static member. It is cleared at the end, on the failing path too.
  CKitMiniFrameWnd::m_pWndRecentParent = pParent;
  try {
    pFrame->Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    // How the frame is freed depends on how far the reading got. Without a window it has to be
    // deleted here; with one, destroying the window also frees the object, and a delete as well
    // would free it twice.
    if (!pFrame->GetSafeHwnd()) delete pFrame;
    else pFrame->DestroyWindow();
    pFrame = nullptr;
  }
  CKitMiniFrameWnd::m_pWndRecentParent = nullptr;
  return pFrame;
}

}  // namespace

TEST_F(MiniFrameTest, TheLayoutRecordRoundTripsForPlainPinnedAndRolledUpFrames) {
  for (int nKind = 0; nKind < 3; ++nKind) {
    SCOPED_TRACE(nKind == 0 ? "plain" : nKind == 1 ? "pinned" : "rolled up");
    GridToolBar& toolbar = NewFloatingToolBar(CRect(300 + 40 * nKind, 300, 400, 340));
    CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
    if (nKind == 1) pFrame->SetPinState(TRUE);
    if (nKind == 2) {
      toolbar.SetLibraryStyle(toolbar.GetLibraryStyle() | 0x10);
      pFrame->SetRollUpTimer();
      MoveTo(CPoint(5, 900));
      HeadlessAdvanceAndRun(300);
      ASSERT_TRUE(pFrame->IsRolledUp());
      // The timer is stopped so that the frame stays rolled up while its record is taken and
      // compared.
      pFrame->KillRollUpTimer();
    }
    const DWORD dwButtons = pFrame->GetCaptionButtonFlags();
    // The record holds the height from before the roll-up, so that is the height the new frame
    // must open with.
    const CRect rectUnrolled(WindowRect(pFrame).TopLeft(),
                             CSize(WindowRect(pFrame).Width(), nKind == 2 ? pFrame->GetHeightBeforeRollUp()
                                                                          : WindowRect(pFrame).Height()));
    const std::string bytes = Record(pFrame);

    // The layout is read back into a new frame, which takes the bar from the old one.
    CKitMiniFrameWnd* pNew = ReadRecord(bytes, frame);
    ASSERT_NE(pNew, nullptr);
    // At this point the new frame knows its bar only by ID. The bar itself still floats in the old
    // frame until ReattachRecentBar brings it over.
    EXPECT_EQ(pNew->GetRestoredBarID(), (UINT)toolbar.GetDlgCtrlID());
    EXPECT_EQ(pNew->IsPinned(), nKind == 1);
    EXPECT_EQ(WindowRect(pNew), rectUnrolled);
    EXPECT_EQ(pNew->GetOwnerFrameHwnd(), frame->GetSafeHwnd());
    // The bars read their own state before the frames take them back.
    ASSERT_TRUE(toolbar.SaveState("MiniFrameTest"));
    ASSERT_TRUE(toolbar.LoadState("MiniFrameTest"));
    pNew->ReattachRecentBar(&frame->dockManager);
    HeadlessRunUntilIdle();
    EXPECT_EQ(toolbar.GetParentMiniFrame(), pNew);
    EXPECT_EQ(pNew->GetCaptionButtonFlags(), dwButtons);
    EXPECT_EQ(WindowRect(pNew).TopLeft(), rectUnrolled.TopLeft());
    // The first four bytes hold the window style and are left out of the comparison; everything
    // after them must match byte for byte.
    EXPECT_EQ(Record(pNew).substr(4), bytes.substr(4));
  }
}

TEST_F(MiniFrameTest, DamagedRecordsAreMendedOrRefused) {
  GridToolBar& toolbar = NewFloatingToolBar();
  std::string bytes = Record(toolbar.GetParentMiniFrame());
  // Overwrites four bytes with the lowest byte first, the order in which the archive stores an
  // int.
  auto putInt = [&bytes](size_t at, int v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = (char)((v >> (8 * i)) & 0xFF);
  };
  // Inverted and larger than the virtual screen.
  putInt(4, 5000);
  // Together the four values make a rectangle from left 5000, top 400 to right -20000, bottom 100,
  // so the width is -25000 and the height -300. The frame must still open with a usable size.
  putInt(8, 400);
  putInt(12, -20000);
  putInt(16, 100);
  CKitMiniFrameWnd* pFrame = ReadRecord(bytes, frame);
  ASSERT_NE(pFrame, nullptr);
  const CRect rect = WindowRect(pFrame);
  EXPECT_LE(rect.Width(), ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_GE(rect.Height(), 0);
  // It takes its bar from the frame the bar floats in, which goes.
  HWND hOld = toolbar.GetParentMiniFrame()->GetSafeHwnd();
  pFrame->ReattachRecentBar(&frame->dockManager);
  HeadlessRunUntilIdle();
  EXPECT_EQ(toolbar.GetParentMiniFrame(), pFrame);
  EXPECT_FALSE(::IsWindow(hOld));
  // A short record and a record of another class are refused.
  EXPECT_EQ(ReadRecord(bytes.substr(0, 10), frame), nullptr);
  {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      // A serialisable object that is not a mini frame. The archive stores its class with it,
      // which lets the reading side notice the mismatch.
      CKitToolbarButton button(0xE123, 0);
      ar.WriteObject(&button);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CKitMiniFrameWnd* pRead = nullptr;
    bool bThrown = false;
    try {
      // The typed operator compares the stored class with the one wanted and throws if they do not
      // fit, so pRead keeps its null.
      ar >> pRead;
    } catch (CException* e) {
      e->Delete();
      bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(pRead, nullptr);
  }
}

TEST_F(MiniFrameTest, ReattachingDestroysAFrameWhoseBarIsGone) {
  GridToolBar& toolbar = NewFloatingToolBar();
  const std::string bytes = Record(toolbar.GetParentMiniFrame());
  CKitMiniFrameWnd* pNew = ReadRecord(bytes, frame);
  ASSERT_NE(pNew, nullptr);
  HWND hNew = pNew->GetSafeHwnd();
  // The toolbar's window is a child of this frame and goes with it, so no bar with the recorded ID
  // is left.
  toolbar.GetParentMiniFrame()->DestroyWindow();
  HeadlessRunUntilIdle();
  // No messages are handled before the next check: the frame has to destroy itself within this
  // call and not through a posted one.
  pNew->ReattachRecentBar(&frame->dockManager);
  EXPECT_FALSE(::IsWindow(hNew));
  EXPECT_TRUE(frame->dockManager.GetMiniFrames().IsEmpty());
}

// ---- The tear-off move loop ---------------------------------------------------------------------------

// A window that keeps the union of the areas it was asked to paint.
class PaintedBar : public CWnd {
 public:
  CRect painted;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // BeginPaint has to be called even though nothing is drawn, because it clears the update area;
    // otherwise WM_PAINT would keep coming. UnionRect ignores an empty rectangle, so the first
    // area painted is taken as it is.
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      ::BeginPaint(m_hWnd, &ps);
      painted.UnionRect(&painted, &ps.rcPaint);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(MiniFrameTest, TheTearOffLoopKeepsThePaletteOnALeftReleaseAndRemovesItOtherwise) {
  struct Case {
    const char* name;
    std::function<void(CPoint)> input;
    BOOL bKeep;
  };
  // Each input ends the loop in its own way. Only the left release keeps the palette; it comes
  // after a move of 40, 30, which the frame's final position must show.
  const Case cases[] = {
      {"left release",
       [](CPoint pt) {
         HeadlessMouseMove(pt.x + 40, pt.y + 30);
         HeadlessMouseUp(pt.x + 40, pt.y + 30);
       },
       TRUE},
      {"right click", [](CPoint pt) { HeadlessMouseDown(pt.x, pt.y, 1); }, FALSE},
      {"escape", [](CPoint) { HeadlessKeyDown(VK_ESCAPE); }, FALSE},
  };
  // The toolbar whose menu button opened the menu: it records the areas it repaints.
  static PaintedBar* s_pButtonBar;
  PaintedBar buttonBar;
  ASSERT_TRUE(buttonBar.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), frame, 0));
  s_pButtonBar = &buttonBar;
  const auto pfnOldGetParentButton = g_KitDialogMenuServices.pfnGetParentButton;
  // The hook tells the loop which bar and which button opened the menu, in the coordinates of that
  // bar. The button is 23 x 22 and leaves room around it inside the 200 x 30 bar.
  g_KitDialogMenuServices.pfnGetParentButton = [](CWnd*, CWnd** ppBar, CRect* pRect) -> BOOL {
    *ppBar = s_pButtonBar;
    *pRect = CRect(40, 4, 63, 26);
    return TRUE;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridToolBar& toolbar = NewFloatingToolBar(CRect(200, 200, 300, 240));
    CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
    HWND hFrame = pFrame->GetSafeHwnd();
    HWND hBar = toolbar.GetSafeHwnd();
    CWnd menu;
    ASSERT_TRUE(menu.CreateEx(0, "STATIC", "menu", WS_POPUP | WS_VISIBLE, CRect(100, 100, 150, 150), frame, 0));
    HWND hMenu = menu.GetSafeHwnd();
    const CPoint ptTop(WindowRect(pFrame).CenterPoint().x, WindowRect(pFrame).top + 5);
    // MoveTearOffFrame does not return until its loop ends, so the input is queued beforehand and
    // given when the loop runs idle. The lambda refers to variables of this pass.
    HeadlessOnIdle([&](int) { c.input(ptTop); });
    // Clears what the bar painted when it was created, so that only areas repainted during the
    // loop are counted.
    buttonBar.painted.SetRectEmpty();
    frame->forgottenTearOffs.clear();
    const BOOL bKept = pFrame->MoveTearOffFrame(&menu);
    EXPECT_EQ(bKept, c.bKeep);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The menu button's pressed look went at once.
    EXPECT_EQ(buttonBar.painted, CRect(36, 0, 67, 30));
    if (c.bKeep) {
      EXPECT_TRUE(::IsWindow(hFrame));
      // The frame started at 200, 200 and has moved by exactly the 40, 30 of the cursor. The menu
      // it was torn from has closed.
      EXPECT_EQ(WindowRect(pFrame).TopLeft(), CPoint(200 + 40, 200 + 30));
      EXPECT_FALSE(::IsWindow(hMenu));
      EXPECT_TRUE(frame->forgottenTearOffs.empty());
    } else {
      // A palette that is given up is destroyed with its toolbar, and the owner frame is told once
      // to forget it. The menu stays open, so the test closes it.
      EXPECT_FALSE(::IsWindow(hFrame));
      EXPECT_FALSE(::IsWindow(hBar));
      EXPECT_EQ(frame->forgottenTearOffs.size(), 1u);
      EXPECT_TRUE(::IsWindowVisible(hMenu));
      menu.DestroyWindow();
    }
    // Idle callbacks that are still waiting must run before this pass ends, since they refer to
    // its local variables.
    HeadlessRunUntilIdle();
    while (HeadlessPendingIdleCallbacks()) HeadlessRunUntilIdle();
  }
  // The old hook is put back before the bar it points to is destroyed.
  g_KitDialogMenuServices.pfnGetParentButton = pfnOldGetParentButton;
  buttonBar.DestroyWindow();

  // Another window holding the mouse: the loop gives up and the palette stays where it is.
  GridToolBar& toolbar = NewFloatingToolBar(CRect(200, 200, 300, 240));
  CKitMiniFrameWnd* pFrame = toolbar.GetParentMiniFrame();
  const CRect rect = WindowRect(pFrame);
  // The frame takes the mouse first. The loop must neither wait for input that goes elsewhere nor
  // take the capture from its holder.
  frame->SetCapture();
  EXPECT_FALSE(pFrame->MoveTearOffFrame(nullptr));
  EXPECT_EQ(WindowRect(pFrame), rect);
  EXPECT_EQ(::GetCapture(), frame->GetSafeHwnd());
  ::ReleaseCapture();
}

}  // namespace kitminiframewnd_test
