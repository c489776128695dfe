// The planner's clock pictures: which picture a time draws, which face it starts from, the
// lazy composition, and a picture of all 288 to look at.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/planner/kitplannerclockicons.h"

namespace kitplannerclockicons_test {

TEST(PlannerClockIcons, IndexAndFaceRules) {
  EXPECT_EQ(CKitPlannerClockIcons::GetIconIndex(0, 0), 0);
  EXPECT_EQ(CKitPlannerClockIcons::GetIconIndex(23, 59), 287);
  EXPECT_EQ(CKitPlannerClockIcons::GetIconIndex(13, 7), 157);
  // 10:24 is step 4, the first face of hour 10; 10:25 is step 5, its second face.
  EXPECT_EQ(CKitPlannerClockIcons::GetFaceIndex(10, 24 / 5), 20);
  EXPECT_EQ(CKitPlannerClockIcons::GetFaceIndex(10, 25 / 5), 21);
}

class ClockWindow : public CWnd {
 public:
  void PostNcDestroy() override {}
};

class PlannerClockIconsDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessSetScreenSize(1024, 768);
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "clocks", WS_POPUP | WS_VISIBLE,
                             CRect(0, 0, 24 * 17 + 2, 12 * 17 + 2), nullptr, 0));
  }
  void TearDown() override {
    if (wnd.GetSafeHwnd() != nullptr) wnd.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  ClockWindow wnd;
};

TEST_F(PlannerClockIconsDraw, SizeIsBuiltOnDemandAndHour24DrawsNothing) {
  CKitPlannerClockIcons icons;
  EXPECT_FALSE(icons.IsInitialized());
  EXPECT_EQ(icons.GetIconSize(), CSize(15, 15));
  EXPECT_TRUE(icons.IsInitialized());
  EXPECT_EQ(icons.GetImageCount(), CKitPlannerClockIcons::kPictureCount);

  HeadlessRunUntilIdle();
  CClientDC dc(&wnd);
  dc.FillSolidRect(CRect(0, 0, 40, 20), RGB(255, 255, 255));
  icons.DrawIcon(&dc, CPoint(0, 0), 24, 0);
  icons.DrawIcon(&dc, CPoint(20, 0), -1, 30);
  for (int y = 0; y < 15; y++)
    for (int x = 0; x < 35; x++) ASSERT_EQ(dc.GetPixel(x, y), RGB(255, 255, 255)) << x << "," << y;
  icons.DrawIcon(&dc, CPoint(0, 0), 23, 55);
  int dark = 0;
  for (int y = 0; y < 15; y++)
    for (int x = 0; x < 15; x++) dark += dc.GetPixel(x, y) != RGB(255, 255, 255);
  EXPECT_GT(dark, 10);
}

// Hours down (24 rows would be too tall: two columns of twelve), steps across.
TEST_F(PlannerClockIconsDraw, AllPictures) {
  CKitPlannerClockIcons icons;
  HeadlessRunUntilIdle();
  CClientDC dc(&wnd);
  CRect client;
  wnd.GetClientRect(client);
  dc.FillSolidRect(client, RGB(255, 255, 255));
  for (int hour = 0; hour < 24; hour++)
    for (int step = 0; step < 12; step++) {
      const int column = (hour / 12) * 12 + step;
      icons.DrawIcon(&dc, CPoint(1 + column * 17, 1 + (hour % 12) * 17), hour, step * 5);
    }
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/planner_clock_icons.png";
  EXPECT_TRUE(HeadlessSaveWindowPng(wnd.m_hWnd, path.c_str()));
}

}  // namespace kitplannerclockicons_test
