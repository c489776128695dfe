// The non-client area of bars: border and gripper widths, the gripper's place, and docked bars
// drawn by the VS2005 look (written to vs2005_docked_bars.png for checking by eye).
#include <gtest/gtest.h>

#include <memory>

#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/docking/kitcontrolbarimpl.h"
#include "uilib/docking/kitglobalutils.h"

namespace kitcontrolbarimpl_test {

using namespace bartest;

namespace {

char g_dockBarToken;  // stands for the dock bar holding a docked test bar (never used as one)

// A docked bar that takes its non-client area through the companion object.
class NcBar : public TestBar {
 public:
  NcBar() : impl(this) {}
  CKitControlBarImpl impl;
  CKitDockBar* GetParentDockBar() override { return reinterpret_cast<CKitDockBar*>(&g_dockBarToken); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCCALCSIZE) {
      CRect rect = reinterpret_cast<RECT*>(lParam)[0];
      impl.CalcNonClientSize(rect);
      reinterpret_cast<RECT*>(lParam)[0] = rect;
      return 0;
    }
    if (message == WM_NCPAINT) {
      impl.DrawNcArea((HRGN)wParam);
      return 0;
    }
    return TestBar::WindowProc(message, wParam, lParam);
  }
};

class NonClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
  }
  void TearDown() override { frame->DestroyWindow(); }
  void Make(NcBar& bar, DWORD style, CRect rect, DWORD exStyle = 0) {
    ASSERT_TRUE(bar.CreateEx(exStyle, nullptr, nullptr, WS_CHILD | WS_VISIBLE | style, rect, frame, 0xE880,
                             KIT_CBRS_FLOAT));
    bar.CWnd::SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
  static CRect ClientInWindow(CWnd& bar) {
    CRect wnd, client;
    bar.GetWindowRect(&wnd);
    bar.GetClientRect(&client);
    bar.ClientToScreen(&client);
    client.OffsetRect(-wnd.left, -wnd.top);
    return client;
  }
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
};

TEST_F(NonClientTest, ClientAreaAndGripperPlaces) {
  struct Case {
    const char* name;
    DWORD style;
    DWORD exStyle;
    CRect client;   // in window coordinates of a 100 x 100 bar
    CRect gripper;  // window coordinates
  };
  const Case cases[] = {
      {"horizontal, gripper", CBRS_ALIGN_TOP | CBRS_GRIPPER, 0, CRect(13, 2, 94, 98), CRect(0, 0, 12, 100)},
      {"horizontal, gripper, bottom border", CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM, 0,
       CRect(13, 2, 94, 97), CRect(0, 0, 12, 100)},
      {"vertical, gripper", CBRS_ALIGN_LEFT | CBRS_GRIPPER, 0, CRect(2, 13, 98, 94), CRect(0, 0, 100, 12)},
      {"vertical, gripper, top border", CBRS_ALIGN_LEFT | CBRS_GRIPPER | CBRS_BORDER_TOP, 0, CRect(2, 14, 98, 94),
       CRect(0, 0, 100, 13)},
      {"right to left, gripper at the right", CBRS_ALIGN_TOP | CBRS_GRIPPER, WS_EX_LAYOUTRTL, CRect(6, 2, 87, 98),
       CRect(88, 0, 100, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NcBar bar;
    Make(bar, c.style, CRect(10, 10, 110, 110), c.exStyle);
    EXPECT_EQ(ClientInWindow(bar), c.client);
    CRect gripper;
    bar.impl.GetGripperRect(gripper, FALSE);
    EXPECT_EQ(gripper, c.gripper);
    CRect inClient;
    bar.impl.GetGripperRect(inClient, TRUE);
    EXPECT_EQ(inClient, CRect(c.gripper.left - c.client.left, c.gripper.top - c.client.top,
                              c.gripper.right - c.client.left, c.gripper.bottom - c.client.top));
    bar.DestroyWindow();
  }
  // A bar outside a dock bar has no gripper.
  TestBar loose;
  ASSERT_TRUE(loose.CreateEx(0, nullptr, nullptr, WS_CHILD | CBRS_ALIGN_TOP | CBRS_GRIPPER, CRect(0, 0, 50, 20),
                             frame, 0xE881, KIT_CBRS_FLOAT));
  CKitControlBarImpl impl(&loose);
  CRect gripper(1, 1, 2, 2);
  impl.GetGripperRect(gripper);
  EXPECT_TRUE(gripper.IsRectEmpty());
  loose.DestroyWindow();
}

TEST_F(NonClientTest, DockedBarsInTheVS2005Look) {
  CKitVisualManager::DestroyInstance(FALSE);
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerVS2005));
  g_KitGlobalData.UpdateSysColors();
  CKitVisualManager::GetInstance()->OnUpdateSystemColors();

  struct Sheet {
    DWORD style;
    CRect rect;  // on the sheet (and in the frame)
  };
  const DWORD kMenuBar = CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM;
  const DWORD kAll = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
  const Sheet bars[] = {
      {kMenuBar, CRect(4, 4, 244, 30)},
      {CBRS_ALIGN_TOP | CBRS_GRIPPER | kAll, CRect(4, 36, 244, 62)},
      {CBRS_ALIGN_TOP | kAll, CRect(4, 68, 244, 94)},
      {CBRS_ALIGN_LEFT | CBRS_GRIPPER, CRect(252, 4, 278, 200)},
      {CBRS_ALIGN_LEFT | CBRS_GRIPPER | kAll, CRect(286, 4, 312, 200)},
  };
  const COLORREF kBack = RGB(255, 0, 255);
  uitest::KitCanvas sheet(320, 208, kBack);
  for (const Sheet& s : bars) {
    NcBar bar;
    Make(bar, s.style, s.rect);
    CPoint old = sheet.dc.SetViewportOrg(s.rect.left, s.rect.top);
    bar.impl.PaintNcArea(&sheet.dc);
    CRect client = ClientInWindow(bar);
    CKitVisualManager::GetInstance()->OnFillBarBackground(&sheet.dc, &bar, client, client, FALSE);
    sheet.dc.SetViewportOrg(old);
    // The whole bar is painted (the look leaves the corner pixel of a bottom border without a
    // right border to what lies beneath); the gripper differs from the background beside it.
    CRect inner = s.rect;
    inner.DeflateRect(1, 1);
    EXPECT_EQ(sheet.Count(inner, kBack), 0);
    CRect gripper;
    bar.impl.GetGripperRect(gripper);
    if (s.style & CBRS_GRIPPER) {
      gripper.OffsetRect(s.rect.TopLeft());
      COLORREF face = sheet.At(s.rect.left + client.CenterPoint().x, s.rect.top + client.CenterPoint().y);
      EXPECT_LT(sheet.Count(gripper, face), gripper.Width() * gripper.Height());
    }
    bar.DestroyWindow();
  }
  EXPECT_TRUE(sheet.Save("vs2005_docked_bars.png", 3));

  CKitVisualManager::DestroyInstance(FALSE);
  CKitVisualManager::SetDefaultManager(nullptr);
}

}  // namespace

}  // namespace kitcontrolbarimpl_test
