// The frame caption drawn by the look: the looks of this system leave frames alone on a look
// change; a look that draws captions takes WS_BORDER off a main frame, gets three caption
// buttons laid out right to left, answers their hit codes and turns a click into the system
// command; going back to a system look gives the border back and drops the region.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bar_fixture.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/frames/kitframecaptionbutton.h"
#include "uilib/frames/kitframeimpl.h"

namespace kitframeimpl_caption_test {

// A look that draws frame captions: a dark blue border and caption band with the title in white,
// the caption buttons through the look's caption button drawing, rounded top corners.
class CaptionLook : public CKitVisualManager {
  DECLARE_DYNCREATE(CaptionLook)
 public:
  BOOL IsOwnerDrawCaption() override { return TRUE; }
  CSize GetNcBtnSize(BOOL) const override { return CSize(26, 18); }
  BOOL OnSetWindowRegion(CKitLookFrame* pFrame, CSize size) override {
    CRgn rgn;
    rgn.CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 12, 12);
    ::SetWindowRgn(pFrame->GetLookWnd()->GetSafeHwnd(), (HRGN)rgn.Detach(), TRUE);
    return TRUE;
  }
  BOOL OnNcActivate(CWnd*, BOOL) override { return TRUE; }
  BOOL OnNcPaint(CWnd* pFrame, const CObList& buttons, CRect rectCaption) override {
    CWindowDC dc(pFrame);
    CRect rectWindow;
    pFrame->GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    pFrame->ClientToScreen(&rectClient);
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    rectClient.OffsetRect(-rectFrame.TopLeft());
    dc.ExcludeClipRect(&rectClient);
    dc.FillSolidRect(&rectWindow, RGB(20, 40, 110));
    dc.FillSolidRect(&rectCaption, RGB(40, 80, 170));
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect rectText = rectCaption;
    rectText.left += rectCaption.Height() + 4;
    dc.DrawText(strTitle, &rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
      auto* pButton = static_cast<CKitFrameCaptionButton*>(buttons.GetNext(pos));
      OnDrawCaptionButton(&dc, pButton, TRUE, TRUE, pFrame->IsZoomed(), FALSE, -1);
    }
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(CaptionLook, CKitVisualManager)

using bartest::RecordingFrame;
using bartest::TempStore;

class CaptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CKitVisualManager::SetDefaultManager(nullptr);
    ASSERT_TRUE(frame->CreateForTest());
    frame->SetWindowText("Caption");
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    CKitVisualManager::SetDefaultManager(nullptr);
    if (::GetCapture()) ::ReleaseCapture();
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  CKitFrameImpl& Impl() { return frame->GetFrameImpl(); }
  CRect WindowRect() {
    CRect rect;
    frame->GetWindowRect(&rect);
    return rect;
  }
  BOOL HasRegion() {
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nType = ::GetWindowRgn(frame->GetSafeHwnd(), hRgn);
    ::DeleteObject(hRgn);
    return nType != ERROR;
  }
  // The screen point at the middle of a caption button.
  CPoint ButtonCentre(UINT nHit) {
    CKitFrameCaptionButton* pButton = Impl().FindCaptionButton(nHit);
    EXPECT_NE(pButton, nullptr);
    return pButton ? pButton->GetRect().CenterPoint() + WindowRect().TopLeft() : CPoint();
  }
  UINT HitTest(CPoint ptScreen) {
    return (UINT)frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
  }
  // Moves over the point, presses there and lets go at the release point; answers the system
  // command posted to the frame (0 none).
  UINT Click(CPoint ptPress, CPoint ptRelease) {
    frame->SendMessage(WM_NCMOUSEMOVE, HitTest(ptPress), MAKELPARAM(ptPress.x, ptPress.y));
    CPoint pt = ptPress;
    frame->ScreenToClient(&pt);
    frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pt = ptRelease;
    frame->ScreenToClient(&pt);
    frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    MSG msg;
    UINT nCommand = 0;
    while (::PeekMessage(&msg, frame->GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) nCommand = (UINT)msg.wParam;
    return nCommand;
  }

  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
};

TEST_F(CaptionTest, TheSystemLooksLeaveTheFrameAlone) {
  const DWORD dwStyle = frame->GetStyle();
  const CRect rect = WindowRect();
  for (CRuntimeClass* pLook : {RUNTIME_CLASS(CKitVisualManagerXP), RUNTIME_CLASS(CKitVisualManager2003),
                               RUNTIME_CLASS(CKitVisualManagerVS2005), (CRuntimeClass*)nullptr}) {
    SCOPED_TRACE(pLook ? pLook->m_lpszClassName : "base look");
    CKitVisualManager::SetDefaultManager(pLook);
    HeadlessRunUntilIdle();
    EXPECT_EQ(frame->GetStyle(), dwStyle);
    EXPECT_EQ(WindowRect(), rect);
    EXPECT_FALSE(HasRegion());
    EXPECT_FALSE(Impl().IsWindowRegionSet());
    EXPECT_TRUE(Impl().GetCaptionButtons().IsEmpty());
    EXPECT_EQ(HitTest(rect.TopLeft() + CPoint(400, 12)), (UINT)HTCAPTION);
  }
}

TEST_F(CaptionTest, ALookThatDrawsCaptionsGetsButtonsHitsAndCommands) {
  const CRect rect = WindowRect();
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CaptionLook));
  HeadlessRunUntilIdle();
  EXPECT_EQ(frame->GetStyle() & WS_BORDER, 0u);
  EXPECT_TRUE(HasRegion());
  EXPECT_TRUE(Impl().IsWindowRegionSet());

  // Close, maximise and minimise from the right edge leftwards, centred in the caption.
  const CObList& buttons = Impl().GetCaptionButtons();
  ASSERT_EQ(buttons.GetCount(), 3);
  const CRect rectCaption = Impl().GetCaptionRect();
  const UINT kOrder[] = {KIT_HT_FRAME_CLOSE, KIT_HT_FRAME_MAXBUTTON, KIT_HT_FRAME_MINBUTTON};
  // The look's 18 pixels, no taller than the caption less 2.
  const int cy = std::min(18, rectCaption.Height() - 2);
  const int nTop = rectCaption.top + std::max(0, (rectCaption.Height() - cy) / 2);
  int nRight = rectCaption.right;
  int i = 0;
  for (POSITION pos = buttons.GetHeadPosition(); pos; ++i) {
    auto* pButton = static_cast<CKitFrameCaptionButton*>(buttons.GetNext(pos));
    EXPECT_EQ(pButton->GetHitCode(), kOrder[i]);
    EXPECT_EQ(pButton->GetRect(), CRect(nRight - 26, nTop, nRight, nTop + cy));
    nRight -= 26;
  }

  // Hit codes: the buttons, the system-menu square at the left of the caption, the caption.
  for (UINT nHit : kOrder) EXPECT_EQ(HitTest(ButtonCentre(nHit)), nHit);
  const CPoint ptCaption = rect.TopLeft() + CPoint(rectCaption.left, rectCaption.CenterPoint().y);
  EXPECT_EQ(HitTest(ptCaption + CPoint(2, 0)), (UINT)HTSYSMENU);
  EXPECT_EQ(HitTest(ptCaption + CPoint(300, 0)), (UINT)HTCAPTION);

  // Clicks: each button's command; letting go off the button gives none.
  struct ClickCase {
    UINT nHit;
    UINT nCommand;
  };
  for (const ClickCase& c : {ClickCase{KIT_HT_FRAME_CLOSE, SC_CLOSE}, ClickCase{KIT_HT_FRAME_MAXBUTTON, SC_MAXIMIZE},
                             ClickCase{KIT_HT_FRAME_MINBUTTON, SC_MINIMIZE}}) {
    SCOPED_TRACE(c.nHit);
    EXPECT_EQ(Click(ButtonCentre(c.nHit), ButtonCentre(c.nHit)), c.nCommand);
    EXPECT_EQ(::GetCapture(), nullptr);
  }
  EXPECT_EQ(Click(ButtonCentre(KIT_HT_FRAME_CLOSE), ptCaption + CPoint(300, 0)), 0u);
  EXPECT_EQ(::GetCapture(), nullptr);

  // The drawn caption: border and band in blue, the title, three buttons at the right.
  frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/frame_owner_drawn_caption.png";
  EXPECT_TRUE(HeadlessSaveWindowPng(frame->GetSafeHwnd(), path.c_str()));

  // Back to a look of this system: the border returns and the region goes.
  CKitVisualManager::SetDefaultManager(nullptr);
  HeadlessRunUntilIdle();
  EXPECT_NE(frame->GetStyle() & WS_BORDER, 0u);
  EXPECT_FALSE(HasRegion());
  EXPECT_EQ(HitTest(ptCaption + CPoint(300, 0)), (UINT)HTCAPTION);
}

}  // namespace kitframeimpl_caption_test
