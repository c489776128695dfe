// Caption bar: text segments with bold odd ones, the truncation tooltip, alignments that never
// overlap and keep the margins, message-bar mode with its close button, and the button that
// acts on press with an arrow and on release without.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/frames/kitcaptionbar.h"

namespace kitcaptionbar_test {

using namespace bartest;

namespace {

// Creates a real caption bar inside a headless frame and checks it from outside, by the rectangles
// and texts it reports, the layouts it asks of the frame and the commands the frame records. A
// test calls Make first, then sets the contents, then calls Place, because the height and the
// rectangles follow from the contents. Mouse tests turn a client point into a screen point, send
// it through the headless input calls and run the message loop before they check. Frame and bar
// are shared by the steps of one test, so counters and recorded calls are reset before the step
// that is measured.
constexpr UINT kButtonCmd = 0x8123;

// A frame that counts its layouts.
class LayoutCountingFrame : public RecordingFrame {
 public:
  int layouts = 0;
  // Counts first and then passes the call on, so the frame still lays out its bars as usual while
  // the test watches.
  void RecalcLayout(BOOL bNotify = TRUE) override {
    ++layouts;
    RecordingFrame::RecalcLayout(bNotify);
  }
};

class TestCaptionBar : public CKitCaptionBar {
 public:
  // The bar is a member of the fixture, so nothing may delete the object when its window goes.
  // This also lets a test destroy the window and call Make again on the same object.
  void PostNcDestroy() override {}
};

// The caller owns the bitmap and must delete it. It is made from a screen DC because a fresh
// memory DC would give a monochrome one. Its pixels are not set; the tests using it look at its
// size only.
HBITMAP MakeBitmap(int cx, int cy) {
  CClientDC screen(nullptr);
  return ::CreateCompatibleBitmap(screen.GetSafeHdc(), cx, cy);
}

class CaptionBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(frame->CreateForTest());
    ::ShowWindow(frame->m_hWndMDIClient, SW_HIDE);
  }
  void TearDown() override {
    // The bar goes before its parent frame. The check covers a test that ended without a bar
    // window.
    if (bar.GetSafeHwnd()) bar.DestroyWindow();
    // The frame object dies with its window, so the pointer must not be used after this call.
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  void Make(BOOL messageBar = FALSE) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, frame, 11002, -1, messageBar));
  }
  // Places the bar at the top of the frame's client area, cx wide and as high as it asks.
  void Place(int cx) {
    // The height is asked anew on each call, so a test that changes the contents has to call Place
    // again before it reads rectangles.
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetWindowPos(nullptr, 0, 0, cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.RecalcLayout();
  }
  CRect Client() {
    CRect rect;
    bar.GetClientRect(&rect);
    return rect;
  }
  int commands() const {
    int n = 0;
    // The recorded entry holds the command in decimal, here "command 33059". The count covers
    // everything since the calls were last cleared.
    for (const std::string& c : frame->calls)
      if (c == "command " + std::to_string(kButtonCmd)) ++n;
    return n;
  }
  // Declared first, so it is constructed before the frame and the bar and destroyed after the bar.
  TempStore store;
  LayoutCountingFrame* frame = new LayoutCountingFrame;  // deletes itself with its window
  TestCaptionBar bar;
};

TEST_F(CaptionBarTest, TextSegmentsAlternateBoldAndTruncationTooltipJoinsThem) {
  Make();
  bar.SetText("A\bB\bC");
  // The 0x08 characters only separate the segments and belong to none of them. Counting from 0,
  // "B" is segment 1 and therefore bold.
  EXPECT_EQ(bar.GetTextSegments(), (std::vector<CString>{"A", "B", "C"}));
  EXPECT_STREQ(bar.GetTextToolTip(), "ABC");
  // Segment 0 of a text starting with 0x08 is empty: the first visible one is bold.
  bar.SetText("\b粗体\b常规");
  EXPECT_EQ(bar.GetTextSegments(), (std::vector<CString>{"", "粗体", "常规"}));

  // Measured with the bold font for the odd segments: wider than the plain text.
  const CString text = "WWWW\bWWWW\bWWWW";
  bar.SetText(text);
  Place(600);
  CClientDC dc(nullptr);
  // The same twelve letters in the regular font give the width to beat. The old font is selected
  // back before the DC is released.
  CFont* pOld = dc.SelectObject(&g_KitGlobalData.fontRegular);
  const int plain = dc.GetTextExtent("WWWWWWWWWWWW").cx;
  dc.SelectObject(pOld);
  EXPECT_GT(bar.GetTextRect().Width(), plain);
  EXPECT_FALSE(bar.IsTextTruncated());
  // Too narrow: cut at the margin, truncated.
  Place(60);
  EXPECT_TRUE(bar.IsTextTruncated());
  EXPECT_GE(bar.GetTextRect().left, Client().left + 4);
  EXPECT_LE(bar.GetTextRect().right, Client().right - 4);
  // The tooltip gives the whole text, not just the part that fits.
  EXPECT_STREQ(bar.GetTextToolTip(), "WWWWWWWWWWWW");
}

// Every combination of alignments keeps the elements apart and inside the margins.
TEST_F(CaptionBarTest, AlignmentsNeverOverlapAndKeepTheMargins) {
  Make();
  HBITMAP bmp = MakeBitmap(20, 16);
  const CaptionElementAlignment aligns[] = {KIT_CAPTION_LEFT, KIT_CAPTION_RIGHT, KIT_CAPTION_CENTER};
  // Three widths with 27 combinations each make 81 layouts, from roomy to too narrow for
  // everything.
  for (int cx : {500, 160, 90}) {
    for (auto text : aligns)
      for (auto image : aligns)
        for (auto button : aligns) {
          SCOPED_TRACE(::testing::Message() << "width " << cx << " text " << text << " image " << image
                                            << " button " << button);
          bar.SetBitmap(bmp, RGB(255, 0, 255), FALSE, image);
          bar.SetButton("选项", kButtonCmd, button, TRUE);
          bar.SetText("标题文字\b加粗\b尾部", text);
          Place(cx);
          const CRect client = Client();
          std::vector<CRect> shown;
          for (CRect r : {bar.GetTextRect(), bar.GetImageRect(), bar.GetButtonRect()}) {
            // An element without width is not shown and takes no part, so the indexes in the
            // failure message count only the shown ones.
            if (r.Width() <= 0) continue;
            EXPECT_GE(r.left, client.left + 4);
            EXPECT_LE(r.right, client.right - 4);
            shown.push_back(r);
          }
          for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
              // The right edge of a rectangle is exclusive, so two elements that touch still count
              // as apart.
              const bool apart = shown[i].right <= shown[j].left || shown[j].right <= shown[i].left;
              EXPECT_TRUE(apart) << "element " << i << " and " << j;
            }
        }
  }
  ::DeleteObject(bmp);
}

TEST_F(CaptionBarTest, EditorSettingsAndAnImageWiderThanTheBar) {
  Make();
  HBITMAP bmp = MakeBitmap(24, 16);
  bar.SetText("泰维思", KIT_CAPTION_RIGHT);
  bar.SetBitmap(bmp, RGB(255, 0, 255), FALSE, KIT_CAPTION_RIGHT);
  Place(400);
  const CRect client = Client();
  // With both at the right, the image takes the outer place and the text ends 4 pixels before it.
  // For a client edge at 400 the image ends at 396; drawn 24 wide it starts at 372, and the text
  // ends at 368.
  EXPECT_EQ(bar.GetImageRect().right, client.right - 4);
  EXPECT_EQ(bar.GetTextRect().right, bar.GetImageRect().left - 4);
  ::DeleteObject(bmp);
  HBITMAP wide = MakeBitmap(600, 16);
  bar.SetBitmap(wide, RGB(255, 0, 255), FALSE, KIT_CAPTION_LEFT);
  Place(300);
  EXPECT_TRUE(bar.GetImageRect().IsRectEmpty()) << "an image wider than the client is not drawn";
  ::DeleteObject(wide);
}

TEST_F(CaptionBarTest, FirstTextRelaysTheFrameLaterTextsOnlyTheBar) {
  Make();
  Place(400);
  // Making and placing the bar may already have caused layouts, so the count starts here.
  frame->layouts = 0;
  bar.SetText("第一");
  EXPECT_EQ(frame->layouts, 1) << "the first text may change the bar's height";
  bar.SetText("第二");
  EXPECT_EQ(frame->layouts, 1) << "no frame layout for a second text";
  bar.SetText("");
  bar.SetText("第三");
  EXPECT_EQ(frame->layouts, 3) << "emptied and set again: the frame lays out each time";
}

// The tooltip control asks for the texts of its four tools: the close button, the cut text
// (its segments joined), the image and the button.
TEST_F(CaptionBarTest, TooltipTextsAnswerTheNeedTextNotification) {
  Make(TRUE);
  bar.SetText("A\bB\bC");
  bar.SetButton("按钮", kButtonCmd);
  bar.SetButtonToolTip("按钮提示");
  bar.SetImageToolTip("图片提示");
  Place(400);
  ASSERT_NE(bar.GetToolTip(), nullptr);
  // Sends the bar the notification a tooltip control would send, without any hovering. The text
  // pointer starts as null, so "(none)" means that the bar left the request unanswered.
  auto ask = [&](UINT_PTR id, HWND from) {
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = from;
    info.hdr.idFrom = id;
    info.hdr.code = TTN_NEEDTEXTA;
    bar.SendMessage(WM_NOTIFY, id, (LPARAM)&info);
    return std::string(info.lpszText ? info.lpszText : "(none)");
  };
  const HWND tip = bar.GetToolTip()->GetSafeHwnd();
  EXPECT_EQ(ask(1, tip), "Close");
  EXPECT_EQ(ask(2, tip), "ABC");
  EXPECT_EQ(ask(3, tip), "图片提示");
  EXPECT_EQ(ask(4, tip), "按钮提示");
  EXPECT_EQ(ask(2, bar.GetSafeHwnd()), "(none)") << "only the bar's own tooltip is answered";
}

TEST_F(CaptionBarTest, MessageBarIsHigherHasNoBordersAndItsCloseButtonHidesIt) {
  Make(FALSE);
  bar.SetText("信息");
  const int normal = bar.CalcFixedLayout(FALSE, TRUE).cy;
  bar.DestroyWindow();
  Make(TRUE);
  bar.SetText("信息");
  const int message = bar.CalcFixedLayout(FALSE, TRUE).cy;
  // The net gain is 4 pixels: a normal height of 28 would give 28 - 4 + 8 = 32.
  EXPECT_EQ(message, normal - 4 + 8) << "8 higher, without the 4-pixel border";
  Place(400);
  CRect window;
  bar.GetWindowRect(&window);
  EXPECT_EQ(Client().Height(), window.Height()) << "no border strips";
  const CRect close = bar.GetCloseButtonRect();
  ASSERT_FALSE(close.IsRectEmpty());
  // Unlike text, image and button, the close button keeps no margin at the right edge.
  EXPECT_EQ(close.right, Client().right);
  EXPECT_EQ(close.top, 4);
  CPoint pt = close.CenterPoint();
  bar.ClientToScreen(&pt);
  // The move is handled before the click, so the bar has already seen the cursor over the button.
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(CaptionBarTest, ButtonWithArrowActsOnPressWithoutOnReleaseOverIt) {
  struct Case {
    const char* name;
    BOOL arrow;
    bool leaveBeforeRelease;
    // Both are totals since the calls were cleared. With an arrow the count is 1 after the press
    // and must still be 1 after the release, so the command is not sent twice.
    int afterDown, afterUp;
  };
  const Case cases[] = {
      {"arrow: on press", TRUE, false, 1, 1},
      {"no arrow: on release", FALSE, false, 0, 1},
      {"no arrow, released elsewhere: nothing", FALSE, true, 0, 0},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.SetButton("操作", kButtonCmd, KIT_CAPTION_LEFT, c.arrow);
    bar.SetText("说明");
    Place(400);
    // Pending messages run before the calls are cleared, so nothing from the setup or the previous
    // case is counted.
    HeadlessRunUntilIdle();
    frame->calls.clear();
    CPoint pt = bar.GetButtonRect().CenterPoint();
    bar.ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessRunUntilIdle();
    HeadlessMouseDown(pt.x, pt.y);
    HeadlessRunUntilIdle();
    EXPECT_EQ(commands(), c.afterDown);
    if (c.leaveBeforeRelease) {
      // Moves far enough right to leave the left-aligned button while the mouse button is still
      // down.
      HeadlessMouseMove(pt.x + 300, pt.y);
      HeadlessRunUntilIdle();
    }
    HeadlessMouseUp(c.leaveBeforeRelease ? pt.x + 300 : pt.x, pt.y);
    HeadlessRunUntilIdle();
    EXPECT_EQ(commands(), c.afterUp);
    // The pushed state must end with the release even when no command was sent.
    EXPECT_FALSE(bar.IsButtonPushed());
  }
}

// A caption bar with bold segments, an image at the right and a button with an arrow; and a
// message bar with its close button.
TEST_F(CaptionBarTest, PicturesInBothModes) {
  struct Case {
    const char* file;
    BOOL messageBar;
  };
  for (const Case& c : {Case{"caption_bar.png", FALSE}, Case{"caption_message_bar.png", TRUE}}) {
    SCOPED_TRACE(c.file);
    // The second round needs a new window, because the message-bar mode is chosen at creation.
    if (bar.GetSafeHwnd()) bar.DestroyWindow();
    Make(c.messageBar);
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap image;
    image.CreateCompatibleBitmap(&screen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&image);
    dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 255));
    // Leaves a rim 3 pixels wide in the very colour that is passed to SetBitmap below.
    dc.FillSolidRect(3, 3, 10, 10, RGB(200, 60, 40));
    // A bitmap can be selected into only one DC at a time, so it is released here before the bar
    // gets its handle.
    dc.SelectObject(pOld);
    bar.SetBitmap((HBITMAP)image.GetSafeHandle(), RGB(255, 0, 255), FALSE, KIT_CAPTION_RIGHT);
    bar.SetButton("选项", kButtonCmd, KIT_CAPTION_LEFT, TRUE);
    bar.SetText("试卷\b第一部分\b：选择题", KIT_CAPTION_LEFT);
    Place(480);
    HeadlessRunUntilIdle();
    // Paints borders and client at once, so the window is fully drawn before it is saved.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + c.file;
    // Checks that the picture could be written; its pixels are not compared with anything.
    EXPECT_TRUE(HeadlessSaveWindowPng(bar.m_hWnd, path.c_str())) << path;
  }
}

}  // namespace
}  // namespace kitcaptionbar_test
