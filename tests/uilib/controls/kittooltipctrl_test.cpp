// The library tooltip: its size from label, icon and description, its place on the work area
// near the bottom and right edges, tabs in the label, rounded corners, the balloon hand-over,
// the look's parameters, what a pop forgets, and pictures of a plain and a balloon tip.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "tests/support/platform/controls/tracked_tip_util.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kittooltipctrl.h"

namespace kittooltipctrl_test {
namespace {

// A tip that shows a 16 x 16 square as its icon, as a toolbar button's image would.
class CIconTip : public CKitToolTipCtrl {
 public:
  using CKitToolTipCtrl::CKitToolTipCtrl;
  // The size tests count on this: an icon adds 16 pixels and a gap of 4 to the width, and the
  // label line is at least 16 high.
  CSize MeasureIcon() override { return CSize(16, 16); }
  BOOL PaintTipIcon(CDC* pDC, CRect rect) override {
    pDC->FillSolidRect(rect, RGB(40, 110, 200));
    pDC->FillSolidRect(rect.left + 4, rect.top + 4, 8, 8, RGB(250, 200, 40));
    return TRUE;
  }
};

// A look whose tooltip parameters ask for rounded corners and a gradient.
class CTipLook : public CKitVisualManager {
  // SetDefaultManager is given a runtime class, so the look must be creatable from it.
  DECLARE_DYNCREATE(CTipLook)
 public:
  BOOL GetToolTipParams(CKitToolTipParams& params, UINT nType) override {
    // The base fills in all it knows first; the lines below then replace single fields. In the
    // other order the base could overwrite them.
    CKitVisualManager::GetToolTipParams(params, nType);
    params.bRoundedCorners = TRUE;
    params.clrFill = RGB(255, 255, 255);
    params.clrFillGradient = RGB(200, 215, 240);
    // Cleared on purpose: the tip that asks for the look must keep its own flag set, which
    // LookParametersAreTakenAtEveryShow checks.
    params.bVisualManagerTheme = FALSE;
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(CTipLook, CKitVisualManager)

class KitToolTipCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), "提示", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    owner.DestroyWindow();
    // The default look is shared by the whole process, so one set by a test would otherwise carry
    // over into the next.
    CKitVisualManager::SetDefaultManager(nullptr);
    HeadlessRunUntilIdle();
  }
  // Creates the tip and shows a tracked tool with the text at (x, y) with the cursor at cursor.
  void Show(CKitToolTipCtrl& tip, const char* text, CPoint at, CPoint cursor, LPCSTR descr = nullptr) {
    // A test may create the tip itself when it has to call something on the window before the
    // first show, as FixedPositionIsKept does.
    if (tip.GetSafeHwnd() == nullptr) {
      ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
    }
    // The description must be there before the tip is shown, because the size is worked out at the
    // show and a pop clears the description again.
    if (descr != nullptr) tip.SetDetailText(descr);
    // The tool information stays in the fixture so that a test can hide the same tool and show it
    // again without adding it twice.
    ti = tiptest::AddTrackedTool(tip.m_hWnd, owner.m_hWnd, 7, text);
    // The cursor moves before the tip appears, since the place near a screen edge depends on where
    // the cursor is.
    HeadlessMouseMove(cursor.x, cursor.y);
    HeadlessRunUntilIdle();
    tiptest::TrackTipAt(tip.m_hWnd, ti, at.x, at.y);
    HeadlessRunUntilIdle();
    ASSERT_TRUE(tip.IsWindowVisible());
  }
  static CRect WindowRect(CWnd& w) {
    CRect r;
    w.GetWindowRect(r);
    return r;
  }
  static CSize TextSize(CFont& font, const char* text) {
    // Without a window this is the DC of the whole screen. The old font goes back in before the DC
    // is released.
    CClientDC dc(nullptr);
    CFont* pOld = dc.SelectObject(&font);
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(pOld);
    return size;
  }
  static void SavePng(CWnd& w, const char* name) {
    // Pending paint messages are handled first, so the picture shows the finished tip. Only the
    // writing is checked, not the pixels.
    HeadlessRunUntilIdle();
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + name;
    EXPECT_TRUE(HeadlessSaveWindowPng(w.m_hWnd, path.c_str())) << path;
  }
  CWnd owner;
  TOOLINFOA ti{};
};

TEST_F(KitToolTipCtrlTest, SizeFollowsLabelIconAndDescription) {
  const CSize label = TextSize(g_KitGlobalData.fontTooltip, "保存");
  const CSize bold = TextSize(g_KitGlobalData.fontBold, "保存");
  struct Case {
    const char* name;
    bool icon;
    LPCSTR descr;
  };
  const Case cases[] = {{"label", false, nullptr}, {"icon", true, nullptr}, {"description", false, "把文档写进文件"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitToolTipCtrl plain;
    CIconTip withIcon;
    // Both tips are constructed, but only the chosen one gets a window.
    CKitToolTipCtrl& tip = c.icon ? withIcon : plain;
    Show(tip, "保存", CPoint(300, 300), CPoint(300, 280), c.descr);
    EXPECT_EQ(tip.GetTextMargins(), CPoint(4, 2));
    const CRect r = WindowRect(tip);
    // With a description the label becomes a heading in the bold font, so its size is measured
    // with that font.
    CSize want = c.descr ? bold : label;
    if (c.descr) {
      CClientDC dc(nullptr);
      CFont* pOld = dc.SelectObject(&g_KitGlobalData.fontTooltip);
      CRect rectDescr(0, 0, 200, 0);
      // DT_CALCRECT draws nothing; the return value is the height of the text wrapped at 200
      // pixels.
      const int nDescr = dc.DrawText(c.descr, -1, rectDescr, DT_WORDBREAK | DT_CALCRECT);
      dc.SelectObject(pOld);
      want.cy += nDescr + 2 * 2;
      // 200 is the least width of a tip with a description; a wider label still widens it.
      want.cx = std::max<int>(want.cx, 200);
    }
    if (c.icon) {
      // The icon stands beside the label: heights take the larger value, widths add up. A label of
      // 30 x 15 with an icon gives 50 x 16, and the margins on both sides make the window 58 x 20.
      want.cy = std::max<int>(want.cy, 16);
      want.cx += 16 + 4;
    }
    EXPECT_EQ(r.Size(), CSize(want.cx + 8, want.cy + 4));
    // Not near an edge: the tip stays where the system put it.
    EXPECT_EQ(r.TopLeft(), CPoint(300, 300));
  }
}

TEST_F(KitToolTipCtrlTest, StaysOnTheWorkAreaNearTheBottomAndRightEdges) {
  // The screen size serves as the limit, so the expected places hold where the work area covers
  // the whole screen.
  const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
  const int nCursor = ::GetSystemMetrics(SM_CYCURSOR);
  struct Case {
    const char* name;
    CPoint cursor;
    bool above, left;
  };
  const Case cases[] = {
      {"middle", CPoint(400, 400), false, false},
      {"bottom", CPoint(400, cy - nCursor / 2), true, false},
      {"right", CPoint(cx - 5, 400), false, true},
      {"bottom right", CPoint(cx - 5, cy - nCursor / 2), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitToolTipCtrl tip;
    // The description makes the tip at least 200 pixels wide, so at 5 pixels from the right edge
    // it cannot fit where it is asked for.
    Show(tip, "一个相当长的提示文字", CPoint(c.cursor.x, c.cursor.y + 20), c.cursor, "说明");
    const CRect r = WindowRect(tip);
    if (c.above) {
      EXPECT_EQ(r.bottom, c.cursor.y - 1);
    } else {
      EXPECT_EQ(r.top, c.cursor.y + 20);
    }
    if (c.left && c.above) {
      // Once above, the tip may not slide back over the cursor. On a screen 1024 wide the cursor
      // is at 1019 and the right edge ends at 1018, against 1023 in the case without the upward
      // move.
      EXPECT_EQ(r.right, c.cursor.x - 1);  // already moved up: left of the cursor
    } else if (c.left) {
      EXPECT_EQ(r.right, cx - 1);  // one pixel inside the work area
    }
    EXPECT_LE(r.right, cx);
    EXPECT_LE(r.bottom, cy);
  }
}

TEST_F(KitToolTipCtrlTest, FixedPositionIsKept) {
  CKitToolTipCtrl tip;
  // The window is made here, ahead of FixPosition; Show then skips its own creation.
  tip.Create(&owner, TTS_ALWAYSTIP);
  tip.FixPosition(50, 60);
  Show(tip, "位置", CPoint(300, 300), CPoint(290, 280));
  EXPECT_EQ(WindowRect(tip).TopLeft(), CPoint(50, 60));
  // A pop forgets the fixed position and the description.
  tip.SetDetailText("说明");
  ::SendMessageA(tip.m_hWnd, TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(tip.GetDescription().IsEmpty());
  // The tool is still registered, so tracking it again is enough. This time the asked place
  // counts, as the fixed one applied to a single show.
  tiptest::TrackTipAt(tip.m_hWnd, ti, 300, 300);
  HeadlessRunUntilIdle();
  EXPECT_EQ(WindowRect(tip).TopLeft(), CPoint(300, 300));
}

TEST_F(KitToolTipCtrlTest, TabsInLabelAndDescriptionBecomeFourBlanks) {
  CKitToolTipCtrl tip;
  Show(tip, "剪切\tCtrl+X", CPoint(300, 300), CPoint(300, 280), "a\tb");
  // A tab turns into exactly four blanks wherever it stands; it does not advance to a tab stop.
  EXPECT_STREQ((LPCSTR)tip.GetLabel(), "剪切    Ctrl+X");
  EXPECT_STREQ((LPCSTR)tip.GetDescription(), "a    b");
  EXPECT_EQ(WindowRect(tip).Width(), std::max<int>(TextSize(g_KitGlobalData.fontBold, "剪切    Ctrl+X").cx, 200) + 8);
}

TEST_F(KitToolTipCtrlTest, RoundedCornersWidenMarginsAndClipTheWindow) {
  CKitToolTipParams params = CKitToolTipCtrl::DefaultParams();
  params.bRoundedCorners = TRUE;
  CKitToolTipCtrl tip(&params);
  Show(tip, "圆角", CPoint(300, 300), CPoint(300, 280));
  // Rounding adds 2 to each margin, from (4, 2) to (6, 4). As margins count on both sides, a label
  // of 30 x 15 gives a window of 42 x 23.
  EXPECT_EQ(tip.GetTextMargins(), CPoint(6, 4));
  const CSize label = TextSize(g_KitGlobalData.fontTooltip, "圆角");
  const CRect r = WindowRect(tip);
  EXPECT_EQ(r.Size(), CSize(label.cx + 12, label.cy + 8));
  CRgn rgn;
  // GetWindowRgn copies into a region that must already exist, so an empty one is made first. It
  // returns ERROR when the window has no region.
  rgn.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(tip.m_hWnd, (HRGN)rgn.GetSafeHandle()), ERROR);
  EXPECT_FALSE(rgn.PtInRegion(0, 0));
  // The region counts from the window's own corner, not the screen's, hence half the width and
  // height instead of a point of r.
  EXPECT_TRUE(rgn.PtInRegion(r.Width() / 2, r.Height() / 2));
}

TEST_F(KitToolTipCtrlTest, BalloonLeavesEverythingToTheSystem) {
  CKitToolTipParams params = CKitToolTipCtrl::DefaultParams();
  params.bBalloonTooltip = TRUE;
  CKitToolTipCtrl tip(&params);
  Show(tip, "气球", CPoint(300, 300), CPoint(300, 280));
  EXPECT_TRUE(tip.GetStyle() & TTS_BALLOON);
  // The balloon has its own outline, so a window border would add a rectangle around it.
  EXPECT_FALSE(tip.GetStyle() & WS_BORDER);
  EXPECT_EQ(tip.GetTextMargins(), CPoint(0, 0));  // no size was computed
  SavePng(tip, "kittooltip_balloon.png");
}

TEST_F(KitToolTipCtrlTest, LookParametersAreTakenAtEveryShow) {
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CTipLook));
  CKitToolTipParams params = CKitToolTipCtrl::DefaultParams();
  // The tip itself asks only for the look's parameters; rounding is not set here and can come only
  // from CTipLook at the show.
  params.bVisualManagerTheme = TRUE;
  CIconTip tip(&params);
  Show(tip, "保存\tCtrl+S", CPoint(300, 300), CPoint(300, 280), "把当前文档写进它的文件；没有文件名时先问文件名。");
  EXPECT_TRUE(tip.GetParams().bRoundedCorners);
  // The look hands back FALSE for this flag. Taking that over would stop later shows from asking
  // the look.
  EXPECT_TRUE(tip.GetParams().bVisualManagerTheme);  // the flag stays on
  EXPECT_EQ(tip.GetTextMargins(), CPoint(6, 4));
  SavePng(tip, "kittooltip_look.png");
}

TEST_F(KitToolTipCtrlTest, PlainTipWithIconAndDescription) {
  CIconTip tip;
  Show(tip, "打开\tCtrl+O", CPoint(300, 300), CPoint(300, 280), "打开一个已有的文档。");
  SavePng(tip, "kittooltip_plain.png");
}

}  // namespace
}  // namespace kittooltipctrl_test
