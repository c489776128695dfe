// What the ribbon tests share: a library MDI frame that records what reaches it (the demo's
// recorder), a ribbon bar at the top of its client area with a category of 16- and 32-pixel
// images, the demo's fixed fonts, and the image scale put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "../frames/bar_fixture.h"
#include "platform/app/winapp.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "tests/uilib/demo/demo_fonts.h"
#include "tests/uilib/demo/demo_recorder.h"
#include "uilib/base/kitglobal.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribboncategory.h"

namespace ribbontest {

class RecordingFrame : public CKitMDIFrameWnd {
 public:
  CDemoRecorder recorder;
  RecordingFrame() {
    recorder.Watch(KitRibbonHighlightListItemMessage(), "highlight");
    recorder.Watch(KitRibbonBeforeShowItemMenuMessage(), "before show");
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    recorder.Record(m_hWnd, message, wParam, lParam);
    if (message == WM_COMMAND) return 0;
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  // The frame's update handlers: TRUE when one handled the command.
  std::function<BOOL(UINT nID, CCmdUI* pCmdUI)> onUpdate;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == (int)CN_UPDATE_COMMAND_UI && onUpdate && onUpdate(nID, static_cast<CCmdUI*>(pExtra))) return TRUE;
    return CKitMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

class TestBar : public CKitRibbonBar {
 public:
  int paints = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) ++paints;
    return CKitRibbonBar::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}
};

class RibbonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessSetScreenSize(1024, 768);
    DemoPinFonts();
    frame = new RecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
    hFrame = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    ASSERT_TRUE(bar.CreateBar(frame, CRect(0, 0, 880, 160)));
    // Above the MDI client, which fills the frame's client area.
    bar.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    category = bar.AddCategory("Home");
    category->GetSmallImages().SetImageSize(CSize(16, 16));
    category->GetLargeImages().SetImageSize(CSize(32, 32));
    for (int large = 0; large < 2; ++large) {
      const int s = large ? 32 : 16;
      CWindowDC screen(nullptr);
      CBitmap strip;
      strip.CreateCompatibleBitmap(&screen, 4 * s, s);
      (large ? category->GetLargeImages() : category->GetSmallImages()).AddImage((HBITMAP)strip.GetSafeHandle());
    }
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    bar.DestroyWindow();
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
    g_KitGlobalData.imageScale = 1.0;
    g_KitGlobalData.scaleImages = TRUE;
  }
  // Places the element on the bar at pt in its own size (the bar owns it from then on).
  template <class T>
  T* Add(T* pElement, CPoint pt = CPoint(4, 4)) {
    pElement->SetParentCategory(category);
    bar.AddElement(pElement, pt);
    return pElement;
  }
  std::vector<DemoRecord>& Records() { return frame->recorder.records; }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  RecordingFrame* frame = nullptr;
  HWND hFrame = nullptr;
  TestBar bar;
  CKitRibbonCategory* category = nullptr;
};

}  // namespace ribbontest
