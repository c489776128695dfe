// Status bar: pane layout with stretch, image, borderless and clipped panes and the size grip;
// repainting only on change; the idle update greying and raising panes; animation on the
// virtual clock; the text messages of the plain text pane; pane tooltips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/frames/kitstatusbar.h"

namespace kitstatusbar_test {

using namespace bartest;

namespace {

constexpr UINT kBlank1 = 59142;  // indicator strings of a single blank
constexpr UINT kBlank2 = 59144;
constexpr UINT kBlank3 = 59145;
constexpr UINT kCaps = 59137;  // "大写"

// A status bar that counts its paints.
class CountingStatusBar : public CKitStatusBar {
 public:
  int paints = 0;
  void DoPaint(CDC* pDC) override {
    ++paints;
    CKitStatusBar::DoPaint(pDC);
  }
  void PostNcDestroy() override {}
};

// A frame whose update handlers enable, check and label the panes the test names.
class UpdatingFrame : public RecordingFrame {
 public:
  UINT enableId = 0, checkId = 0, textId = 0;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
    if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra) {
      auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
      if (nID == enableId) {
        pCmdUI->Enable(TRUE);
        return TRUE;
      }
      if (nID == checkId) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
        return TRUE;
      }
      if (nID == textId) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetText("第3页");
        return TRUE;
      }
    }
    return RecordingFrame::OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
};

// A 16 x 16 bitmap of one colour, with a magenta border (the transparent colour) or without.
HBITMAP MakeBitmap(COLORREF colour, bool border = true) {
  CClientDC screen(nullptr);
  HDC dc = ::CreateCompatibleDC(screen.GetSafeHdc());
  HBITMAP bmp = ::CreateCompatibleBitmap(screen.GetSafeHdc(), 16, 16);
  HGDIOBJ old = ::SelectObject(dc, bmp);
  RECT all{0, 0, 16, 16}, inner{2, 2, 14, 14};
  if (!border) inner = all;
  HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255)), fill = ::CreateSolidBrush(colour);
  ::FillRect(dc, &all, magenta);
  ::FillRect(dc, &inner, fill);
  ::DeleteObject(magenta);
  ::DeleteObject(fill);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return bmp;
}

// The darkest grey level among the pixels of a client rectangle of a window.
int DarkestLevel(CWnd& wnd, CRect rect) {
  CRect window;
  wnd.GetWindowRect(&window);
  CPoint origin(0, 0);
  wnd.ClientToScreen(&origin);
  int darkest = 255;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const COLORREF c = HeadlessWindowPixel(wnd.m_hWnd, x + origin.x - window.left, y + origin.y - window.top);
      darkest = std::min(darkest, (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
    }
  return darkest;
}

COLORREF ClientPixel(CWnd& wnd, int x, int y) {
  CRect window;
  wnd.GetWindowRect(&window);
  CPoint pt(x, y);
  wnd.ClientToScreen(&pt);
  return HeadlessWindowPixel(wnd.m_hWnd, pt.x - window.left, pt.y - window.top);
}

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
    // The bar is placed by the test over the client area; the MDI client would paint over it.
    ::ShowWindow(frame->m_hWndMDIClient, SW_HIDE);
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR));
  }
  void TearDown() override {
    if (bar.GetSafeHwnd()) bar.DestroyWindow();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  // Places the bar at the bottom of the frame's client area, cx wide and 22 high.
  void Place(int cx) {
    bar.SetWindowPos(nullptr, 0, 300, cx, 22, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.RecalcLayout();
    HeadlessRunUntilIdle();
    bar.RedrawWindow();
  }
  TempStore store;
  UpdatingFrame* frame = new UpdatingFrame;  // deletes itself with its window
  CountingStatusBar bar;
};

TEST_F(StatusBarTest, CreationRegistersWithTheFrameAndDropsTheTopBorder) {
  EXPECT_NE(std::find(frame->calls.begin(), frame->calls.end(), "add"), frame->calls.end());
  EXPECT_EQ(bar.GetBarStyle() & (CBRS_BORDER_ANY | CBRS_BORDER_3D), 0u);
  EXPECT_NE(bar.GetStyle() & KIT_SBARS_SIZEGRIP, 0u) << "a sizable frame gets a grip";
  EXPECT_FALSE(bar.HideInPrintPreview());
  char name[64] = {};
  bar.GetClassName(name, sizeof name);
  EXPECT_EQ(std::string(name).rfind("KitStatusBar", 0), 0u) << name;
}

// Every rectangle of a table of pane sets, laid out in a bar 22 high (inside: top 2, bottom 22,
// left 4; gap 2; a pane is its content + 4 wide).
TEST_F(StatusBarTest, LayoutPlacesStretchImageBorderlessClippedPanesAndGrip) {
  const int sb = std::min(::GetSystemMetrics(SM_CXVSCROLL) + 1, 20);
  struct Pane {
    UINT id;
    int width;     // SetPaneWidth, -1: as SetIndicators made it
    UINT style;    // added to what SetIndicators gave
    bool image;    // a 16-pixel bitmap
  };
  struct Case {
    const char* name;
    std::vector<Pane> panes;
    int cx;
    bool grip;
    bool maximised;
    std::vector<CRect> expected;
    CRect grip_rect;
  };
  const Case cases[] = {
      {"fixed text panes around a stretch pane",
       {{kBlank1, 60, 0, false}, {kBlank2, 100, SBPS_STRETCH, false}, {kBlank3, 40, 0, false}},
       400, false, false,
       {CRect(4, 2, 68, 22), CRect(70, 2, 354, 22), CRect(356, 2, 400, 22)}, CRect()},
      {"image-only pane: 16 + 4 wide",
       {{kBlank1, 0, SBPS_NOBORDERS, true}, {kBlank2, 50, 0, false}},
       400, false, false,
       {CRect(4, 2, 24, 22), CRect(26, 2, 80, 22)}, CRect()},
      {"image and text pane",
       {{kBlank1, 56, 0, true}, {kBlank2, 10, 0, false}},
       400, false, false,
       {CRect(4, 2, 64, 22), CRect(66, 2, 80, 22)}, CRect()},
      {"zero-id panes: the first stretches without border",
       {{0, 50, 0, false}, {kBlank1, 30, 0, false}, {0, 70, 0, false}},
       400, false, false,
       {CRect(4, 2, 288, 22), CRect(290, 2, 324, 22), CRect(326, 2, 400, 22)}, CRect()},
      {"too narrow: the second is cut at the limit, the third empty",
       {{kBlank1, 60, 0, false}, {kBlank2, 60, 0, false}, {kBlank3, 60, 0, false}},
       100, false, false,
       {CRect(4, 2, 68, 22), CRect(70, 2, 101, 22), CRect()}, CRect()},
      {"grip at the right end",
       {{kBlank1, 60, SBPS_STRETCH, false}, {kBlank2, 40, 0, false}},
       400, true, false,
       {CRect(4, 2, 354 - sb, 22), CRect(356 - sb, 2, 400 - sb, 22)}, CRect(400 - sb, 2, 400, 22)},
      {"maximised frame: no grip, the last pane reaches the margin",
       {{kBlank1, 60, SBPS_STRETCH, false}, {kBlank2, 40, 0, false}},
       400, true, true,
       {CRect(4, 2, 354, 22), CRect(356, 2, 400, 22)}, CRect()},
  };
  HBITMAP bmp = MakeBitmap(RGB(0, 128, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->ShowWindow(c.maximised ? SW_MAXIMIZE : SW_RESTORE);
    bar.ModifyStyle(c.grip ? 0 : KIT_SBARS_SIZEGRIP, c.grip ? KIT_SBARS_SIZEGRIP : 0);
    std::vector<UINT> ids;
    for (const Pane& p : c.panes) ids.push_back(p.id);
    ASSERT_TRUE(bar.SetIndicators(ids.data(), (int)ids.size()));
    for (int i = 0; i < (int)c.panes.size(); ++i) {
      if (c.panes[i].image) bar.SetPaneIcon(i, bmp, RGB(255, 0, 255), FALSE);
      bar.SetPaneStyle(i, bar.GetPaneStyle(i) | c.panes[i].style);
      if (c.panes[i].width >= 0) bar.SetPaneWidth(i, c.panes[i].width);
    }
    Place(c.cx);
    for (int i = 0; i < (int)c.expected.size(); ++i) {
      SCOPED_TRACE(i);
      CRect rect;
      bar.GetItemRect(i, &rect);
      EXPECT_EQ(rect, c.expected[i]);
      if (rect.IsRectEmpty()) {
        // Not hit at the place it would have had after the pane before it.
        EXPECT_EQ(bar.HitTest(CPoint(c.expected[i - 1].right + 3, 10)), nullptr);
        continue;
      }
      EXPECT_EQ(bar.HitTest(rect.TopLeft()), bar.GetPane(i));
    }
    EXPECT_EQ(bar.GetGripRect(), c.grip_rect);
  }
  frame->ShowWindow(SW_RESTORE);
  ::DeleteObject(bmp);
}

TEST_F(StatusBarTest, ZeroIdPanesAndPaneLookup) {
  const UINT ids[] = {0, kCaps, 0};
  ASSERT_TRUE(bar.SetIndicators(ids, 3));
  EXPECT_EQ(bar.GetPaneStyle(0), (UINT)(SBPS_STRETCH | SBPS_NOBORDERS));
  EXPECT_EQ(bar.GetPaneStyle(2), 0u);
  EXPECT_EQ(bar.GetPane(2)->cxText, ::GetSystemMetrics(SM_CXSCREEN) / 4);
  EXPECT_STREQ(bar.GetPaneText(1), "大写");
  EXPECT_EQ(bar.GetPane(255), bar.GetPane(0)) << "255 is the stretch pane";
  EXPECT_EQ(bar.GetPane(3), nullptr);
  EXPECT_EQ(bar.GetPane(-1), nullptr);
  EXPECT_EQ(bar.CommandToIndex(kCaps), 1);
  EXPECT_EQ(bar.CommandToIndex(4711), -1);
  EXPECT_FALSE(bar.SetPaneText(7, "x"));

  // A missing string stops the building there; the later panes stay empty.
  const UINT bad[] = {kBlank1, 4711, kBlank2};
  EXPECT_FALSE(bar.SetIndicators(bad, 3));
  EXPECT_EQ(bar.GetItemID(0), kBlank1);
  EXPECT_EQ(bar.GetItemID(2), 0u);
  EXPECT_EQ(bar.GetPane(255), nullptr);
}

TEST_F(StatusBarTest, SameTextRepaintsNothing) {
  const UINT ids[] = {kBlank1, kBlank2};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  bar.SetPaneWidth(0, 80);
  Place(400);
  HeadlessRunUntilIdle();
  bar.paints = 0;
  EXPECT_TRUE(bar.SetPaneText(0, "第1页"));
  EXPECT_EQ(bar.paints, 1);
  EXPECT_TRUE(bar.SetPaneText(0, "第1页"));
  EXPECT_TRUE(bar.SetPaneText(1, " "));
  EXPECT_EQ(bar.paints, 1);
  EXPECT_TRUE(bar.SetPaneText(0, ""));
  EXPECT_EQ(bar.paints, 2);
  EXPECT_TRUE(bar.SetPaneText(0, nullptr)) << "an empty text on a pane without text";
  EXPECT_EQ(bar.paints, 2);
}

// The idle update asks the frame for every pane: a pane without handler is disabled and drawn
// grey, a checked one raised, a text handler's text shown.
TEST_F(StatusBarTest, IdleUpdateGreysRaisesAndLabelsPanes) {
  const UINT ids[] = {kCaps, kBlank1, kBlank2, kBlank3};
  ASSERT_TRUE(bar.SetIndicators(ids, 4));
  bar.SetPaneText(1, "没有处理");
  for (int i = 0; i < 4; ++i) bar.SetPaneWidth(i, 60);
  frame->enableId = kCaps;
  frame->checkId = kBlank2;
  frame->textId = kBlank3;
  Place(400);
  bar.OnUpdateCmdUI(frame, TRUE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(bar.GetPaneStyle(0) & SBPS_DISABLED, 0u);
  EXPECT_NE(bar.GetPaneStyle(1) & SBPS_DISABLED, 0u) << "no handler: disabled";
  EXPECT_NE(bar.GetPaneStyle(2) & SBPS_POPOUT, 0u);
  EXPECT_STREQ(bar.GetPaneText(3), "第3页");

  CRect enabled, disabled, checked;
  bar.GetItemRect(0, &enabled);
  bar.GetItemRect(1, &disabled);
  bar.GetItemRect(2, &checked);
  const int grey = (GetRValue(g_KitGlobalData.colorGrayText) + GetGValue(g_KitGlobalData.colorGrayText) +
                    GetBValue(g_KitGlobalData.colorGrayText)) / 3;
  enabled.DeflateRect(2, 2);
  disabled.DeflateRect(2, 2);
  EXPECT_LT(DarkestLevel(bar, enabled), grey - 40) << "enabled text is dark";
  EXPECT_GE(DarkestLevel(bar, disabled), grey - 8) << "disabled text is grey";
  // Raised: light top-left edge, dark bottom-right; a plain pane the other way round.
  EXPECT_EQ(ClientPixel(bar, checked.left, checked.top + 5), g_KitGlobalData.colorBarHighlight);
  EXPECT_EQ(ClientPixel(bar, checked.right - 1, checked.top + 5), g_KitGlobalData.colorBarShadow);
  EXPECT_EQ(ClientPixel(bar, enabled.left - 2, enabled.top + 5), g_KitGlobalData.colorBarShadow);

  // Enabled again by a later update.
  frame->enableId = kBlank1;
  bar.OnUpdateCmdUI(frame, TRUE);
  EXPECT_EQ(bar.GetPaneStyle(1) & SBPS_DISABLED, 0u);
}

TEST_F(StatusBarTest, AnimationCyclesOnTheClockAndStopsForAnIcon) {
  const UINT ids[] = {kBlank1, kBlank2};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  bar.SetPaneWidth(0, 0);
  Place(400);
  HIMAGELIST frames = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 3, 0);
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)};
  for (COLORREF c : colours) {
    HBITMAP b = MakeBitmap(c, false);
    ImageList_AddMasked(frames, b, RGB(255, 0, 255));
    ::DeleteObject(b);
  }
  bar.SetPaneAnimation(0, frames, 100);
  ImageList_Destroy(frames);  // the bar keeps its own copy
  HeadlessRunUntilIdle();
  const CRect pane = bar.GetPane(0)->rect;
  const int cy = (pane.Height() - 16) / 2;
  std::vector<int> seen;
  std::vector<COLORREF> shown;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(bar.GetPane(0)->nCurrFrame);
    // The image's last column: the repainted part must cover the whole image.
    shown.push_back(ClientPixel(bar, pane.left + 2 + 15, pane.top + 1 + cy + 8));
    HeadlessAdvanceAndRun(100);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(shown, (std::vector<COLORREF>{colours[0], colours[1], colours[2], colours[0]}))
      << "the repainted part covers the whole image";
  // An icon stops it; the image room stays.
  HBITMAP still = MakeBitmap(RGB(90, 90, 90));
  bar.SetPaneIcon(0, still, RGB(255, 0, 255));
  ::DeleteObject(still);
  const int frame_now = bar.GetPane(0)->nCurrFrame;
  HeadlessAdvanceAndRun(300);
  EXPECT_EQ(bar.GetPane(0)->nFrameCount, 0);
  EXPECT_EQ(bar.GetPane(0)->nCurrFrame, frame_now);
  bar.SetPaneIcon(0, (HBITMAP) nullptr, 0);
  EXPECT_EQ(bar.GetPane(0)->cxIcon, 16) << "removing the image keeps its room";
}

TEST_F(StatusBarTest, TextMessagesActOnTheZeroIdPane) {
  const UINT ids[] = {kBlank1, 0};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  EXPECT_EQ(bar.SendMessage(WM_SETTEXT, 0, (LPARAM) "就绪"), 0);
  EXPECT_STREQ(bar.GetPaneText(1), "就绪");
  EXPECT_EQ(bar.SendMessage(WM_GETTEXTLENGTH), 4);
  struct Case {
    int size;
    LRESULT copied;
    const char* text;
  };
  const Case cases[] = {{0, 0, "####"}, {1, 0, ""}, {3, 2, "就"}, {5, 4, "就绪"}, {64, 4, "就绪"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    buffer[63] = '\0';
    EXPECT_EQ(bar.SendMessage(WM_GETTEXT, (WPARAM)c.size, (LPARAM)buffer), c.copied);
    if (c.size == 0)
      EXPECT_EQ(std::string(buffer, 4), c.text);
    else
      EXPECT_STREQ(buffer, c.text);
    if (c.size < 63) {
      EXPECT_EQ(buffer[std::max(c.size, 5)], '#') << "nothing written past the buffer";
    }
  }
  // No zero-id pane: WM_SETTEXT fails, WM_GETTEXT copies nothing.
  const UINT none[] = {kBlank1};
  ASSERT_TRUE(bar.SetIndicators(none, 1));
  EXPECT_EQ(bar.SendMessage(WM_SETTEXT, 0, (LPARAM) "x"), -1);
  char buffer[8] = "abc";
  EXPECT_EQ(bar.SendMessage(WM_GETTEXT, 8, (LPARAM)buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(StatusBarTest, PaneTooltipAnswersTheHitTest) {
  const UINT ids[] = {kBlank1, kBlank2};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  bar.SetPaneWidth(0, 60);
  Place(400);
  bar.SetTipText(1, "页码");
  EXPECT_NE(bar.GetBarStyle() & CBRS_TOOLTIPS, 0u);
  const CRect pane = bar.GetPane(1)->rect;
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  EXPECT_EQ(bar.OnToolHitTest(pane.CenterPoint(), &ti), (INT_PTR)kBlank2);
  ASSERT_NE(ti.lpszText, nullptr);
  EXPECT_STREQ(ti.lpszText, "页码");
  EXPECT_EQ(CRect(ti.rect), pane);
  EXPECT_EQ(ti.hwnd, bar.m_hWnd);
  std::free(ti.lpszText);
  EXPECT_EQ(bar.OnToolHitTest(bar.GetPane(0)->rect.CenterPoint(), nullptr), -1) << "no tip on pane 0";
}

// The grip answers the hit test as the frame's bottom-right corner; without a grip (a maximised
// frame) a size command goes on to the frame.
TEST_F(StatusBarTest, GripHitTestAndSizeCommand) {
  const UINT ids[] = {kBlank1};
  ASSERT_TRUE(bar.SetIndicators(ids, 1));
  Place(400);
  CPoint corner(398, 20), inside(100, 10);
  bar.ClientToScreen(&corner);
  bar.ClientToScreen(&inside);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);
  bar.ModifyStyle(KIT_SBARS_SIZEGRIP, 0);
  bar.RecalcLayout();
  EXPECT_TRUE(bar.GetGripRect().IsRectEmpty());
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTCLIENT);
}

// With tooltips enabled at creation, pre-translation relays the mouse to the thread's tooltip
// control, which shows the tip of the pane under the cursor and follows it to another pane.
TEST_F(StatusBarTest, PaneTipsShowThroughTheThreadTooltip) {
  const UINT ids[] = {kBlank1, kBlank2, kBlank3};
  ASSERT_TRUE(bar.SetIndicators(ids, 3));
  for (int i = 0; i < 3; ++i) bar.SetPaneWidth(i, 80);
  Place(400);
  bar.SetTipText(0, "图标");
  bar.SetTipText(1, "页码");
  HeadlessMouseMove(5, 5);
  HeadlessRunUntilIdle();
  auto hover = [&](CPoint client) {
    CPoint screen = client;
    bar.ClientToScreen(&screen);
    HeadlessMouseMove(screen.x, screen.y);
    MSG msg{bar.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), 0, {screen.x, screen.y}};
    CWnd::WalkPreTranslateTree(nullptr, &msg);
    HeadlessRunUntilIdle();
  };
  auto shownText = [&]() {
    HWND tip = AfxGetThreadToolTip();
    if (!tip || !::IsWindowVisible(tip)) return std::string("(hidden)");
    char text[80] = {};
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = bar.m_hWnd;
    ti.uId = 0;
    ti.lpszText = text;
    ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, (LPARAM)&ti);
    return std::string(text);
  };
  hover(bar.GetPane(1)->rect.CenterPoint());
  HeadlessAdvanceAndRun(600);
  EXPECT_EQ(shownText(), "页码");
  hover(bar.GetPane(0)->rect.CenterPoint());
  HeadlessAdvanceAndRun(600);
  EXPECT_EQ(shownText(), "图标");
  hover(bar.GetPane(2)->rect.CenterPoint());
  HeadlessAdvanceAndRun(600);
  EXPECT_EQ(shownText(), "(hidden)") << "a pane without tip shows none";
}

// The editor's kind of bar: an image pane, text panes, a progress pane, the stretch pane and
// the indicators, with the grip at the right end.
TEST_F(StatusBarTest, PictureWithTextIconProgressAndGrip) {
  const UINT ids[] = {kBlank1, kBlank2, kBlank3, 59146, 59148, 59140, kCaps};
  ASSERT_TRUE(bar.SetIndicators(ids, 7));
  HBITMAP bmp = MakeBitmap(RGB(40, 110, 200));
  bar.SetPaneIcon(0, bmp, RGB(255, 0, 255), FALSE);
  ::DeleteObject(bmp);
  bar.SetPaneText(0, nullptr, FALSE);
  bar.SetPaneWidth(0, 0);
  bar.SetPaneStyle(0, SBPS_NOBORDERS);
  bar.SetPaneWidth(1, 60);
  bar.SetPaneWidth(2, 110);
  bar.SetPaneWidth(3, 90);
  bar.SetPaneStyle(3, SBPS_STRETCH | SBPS_NOBORDERS);
  bar.SetPaneText(1, "第1页");
  bar.SetPaneText(2, "第2节 第5行");
  bar.EnablePaneProgressBar(4, 100, TRUE);
  bar.SetPaneProgress(4, 40);
  bar.SetPaneWidth(4, 80);
  Place(560);
  HeadlessRunUntilIdle();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/status_bar.png";
  EXPECT_TRUE(HeadlessSaveWindowPng(bar.m_hWnd, path.c_str())) << path;
}

}  // namespace
}  // namespace kitstatusbar_test
