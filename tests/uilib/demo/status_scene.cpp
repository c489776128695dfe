// The demo's "status" scene: a library frame with the editor's status bar (the image pane, the
// page and position panes, the stretch pane, a progress pane and the indicators, with the size
// grip), a caption bar with the product title and its image at the right and a button at the
// left, and a message bar with its close button. The headless run checks the bars' places,
// animates the image pane, clicks the message bar's close button and saves two pictures.
#include "scene_table.h"

#include <cstdio>
#include <memory>
#include <string>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/frames/kitcaptionbar.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitstatusbar.h"

namespace {

int g_failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

constexpr UINT kCaptionBarId = 11002;
constexpr UINT kMessageBarId = 11003;
constexpr UINT kMessageButtonCmd = 0x8200;

template <class Base>
class CPlain : public Base {
 public:
  void PostNcDestroy() override {}
};

class CStatusDemoFrame : public CKitMDIFrameWnd {
 public:
  CPlain<CKitStatusBar> status;
  CPlain<CKitCaptionBar> caption;
  CPlain<CKitCaptionBar> message;
  int buttonCommands = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kMessageButtonCmd) {
      ++buttonCommands;
      return TRUE;
    }
    return CKitMDIFrameWnd::OnCommand(wParam, lParam);
  }
};

// A 16 x 16 frame of the image pane's animation: a disc in one colour on magenta.
HBITMAP MakeFrame(COLORREF colour) {
  CClientDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 16, 16);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 255));
  CBrush brush(colour);
  CBrush* pOldBrush = dc.SelectObject(&brush);
  dc.Ellipse(2, 2, 14, 14);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOld);
  return (HBITMAP)bmp.Detach();
}

CStatusDemoFrame* Start() {
  auto* pFrame = new CStatusDemoFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 状态栏演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(10, 20, 1010, 500)))
    return nullptr;
  // The status bar as the editor makes it.
  Check(CreateDemoStatusBar(pFrame, pFrame->status), "the status bar is made");
  if (!pFrame->status.GetSafeHwnd()) return nullptr;

  // The caption bar: the product title and its image at the right, a button at the left.
  CKitCaptionBar& caption = pFrame->caption;
  if (!caption.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, pFrame, kCaptionBarId, -1, FALSE)) return nullptr;
  CBitmap bmpCaption;
  Check(bmpCaption.LoadBitmap(119) != FALSE, "bitmap 119 loads");
  caption.SetBitmap((HBITMAP)bmpCaption.GetSafeHandle(), RGB(255, 0, 255), FALSE, KIT_CAPTION_RIGHT);
  caption.SetText("TAVERIX \b教学排版系统", KIT_CAPTION_RIGHT);
  caption.SetButton("模板", kMessageButtonCmd, KIT_CAPTION_LEFT, TRUE);
  caption.SetFlatBorder(TRUE);

  // The message bar.
  CKitCaptionBar& message = pFrame->message;
  if (!message.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, pFrame, kMessageBarId, -1, TRUE)) return nullptr;
  message.SetText("本文档由旧版本保存。\b转换\b后可使用全部功能。", KIT_CAPTION_LEFT);
  message.SetButton("转换...", kMessageButtonCmd, KIT_CAPTION_LEFT, FALSE);
  message.SetButtonToolTip("把文档转换为新格式");

  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

CRect RectInFrame(CWnd& frame, CWnd& bar) {
  CRect rect;
  bar.GetWindowRect(&rect);
  frame.ScreenToClient(&rect);
  return rect;
}

void Redraw(CWnd& frame) {
  frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
}

}  // namespace

int RunStatusSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(1024, 520);
  CStatusDemoFrame* pFrame = Start();
  Check(pFrame != nullptr, "the frame could be made");
  if (!pFrame) return 1;
  HeadlessRunUntilIdle();
  Redraw(*pFrame);

  CRect client;
  pFrame->GetClientRect(&client);
  const CRect status = RectInFrame(*pFrame, pFrame->status);
  const CRect caption = RectInFrame(*pFrame, pFrame->caption);
  const CRect message = RectInFrame(*pFrame, pFrame->message);
  Check(status.bottom == client.bottom && status.Width() == client.Width(), "the status bar spans the bottom");
  Check(caption.top == client.top && caption.Width() == client.Width(), "the caption bar spans the top");
  Check(message.top == caption.bottom, "the message bar lies below the caption bar");
  Check(!pFrame->status.GetGripRect().IsRectEmpty(), "the sizable frame shows a grip");
  CRect stretch = pFrame->status.GetPane(255)->rect;
  Check(stretch.Width() > 84, "the stretch pane takes the free width");

  // The image pane animates on the clock: three discs.
  HIMAGELIST frames = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 3, 0);
  for (COLORREF c : {RGB(220, 40, 40), RGB(40, 160, 60), RGB(40, 80, 220)}) {
    HBITMAP b = MakeFrame(c);
    ImageList_AddMasked(frames, b, RGB(255, 0, 255));
    ::DeleteObject(b);
  }
  pFrame->status.SetPaneAnimation(0, frames, 200);
  ImageList_Destroy(frames);
  HeadlessAdvanceAndRun(400);
  Check(pFrame->status.GetPane(0)->nCurrFrame == 2, "the animation moved two frames on");
  Redraw(*pFrame);
  Check(HeadlessSaveWindowPng(pFrame->m_hWnd, (outDir + "/uilib-demo-status.png").c_str()) != FALSE,
        "the picture was written");

  // The message bar's button sends its command on release; its close button hides the bar and
  // the frame gives the room back.
  CPoint pt = pFrame->message.GetButtonRect().CenterPoint();
  pFrame->message.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  Check(pFrame->buttonCommands == 1, "the message bar's button sends its command");
  pt = pFrame->message.GetCloseButtonRect().CenterPoint();
  pFrame->message.ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  pFrame->RecalcLayout();
  Redraw(*pFrame);
  Check(!pFrame->message.IsWindowVisible(), "the close button hides the message bar");
  Check(pFrame->message.GetSafeHwnd() != nullptr, "and keeps it");
  Check(HeadlessSaveWindowPng(pFrame->m_hWnd, (outDir + "/uilib-demo-status-closed.png").c_str()) != FALSE,
        "the second picture was written");

  pFrame->DestroyWindow();
  HeadlessRunUntilIdle();
  printf("%s\n", g_failures ? "uilib demo status: FAILED" : "uilib demo status: all checks passed");
  return g_failures ? 1 : 0;
}

int RunStatusSceneDesktop(int seconds, const std::string& shot) {
  CStatusDemoFrame* pFrame = Start();
  if (!pFrame) return 1;
  const int result = RunDesktopSeconds(seconds, shot);
  if (::IsWindow(pFrame->m_hWnd)) pFrame->DestroyWindow();
  return result;
}

DEMO_SCENE(status, RunStatusSceneHeadless, RunStatusSceneDesktop);
