// The smart-docking markers' places and hit tests: each side marker stands 16 pixels inside its
// edge of the dock site, centred on the other axis, and a hidden marker of the central group is
// never hit.
#include <gtest/gtest.h>

#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/docking/kitsmartdockingmarker.h"

namespace kitsmartdockingmarker_test {

using namespace bartest;

namespace {

class MarkerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(frame->CreateForTest()); }
  void TearDown() override {
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
  }
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
};

TEST_F(MarkerTest, SideMarkersStandSixteenPixelsInsideTheirEdge) {
  const CSize size = CKitSmartDockingMarker::MarkerSize();
  ASSERT_GT(size.cx, 0);
  struct Case {
    CRect host;
  };
  // An even host, an odd one and one reaching left of and above the screen's origin.
  const Case cases[] = {{CRect(100, 50, 700, 450)}, {CRect(33, 21, 520, 383)}, {CRect(-301, -151, 300, 250)}};
  for (const Case& c : cases) {
    const int cx = (c.host.left + c.host.right) >> 1, cy = (c.host.top + c.host.bottom) >> 1;
    const CPoint expected[4] = {
        {c.host.left + 16, cy - (size.cy >> 1)},
        {c.host.right - 16 - size.cx, cy - (size.cy >> 1)},
        {cx - (size.cx >> 1), c.host.top + 16},
        {cx - (size.cx >> 1), c.host.bottom - 16 - size.cy},
    };
    for (int nSide = 0; nSide < 4; ++nSide) {
      CKitSmartDockingMarker marker;
      ASSERT_TRUE(marker.Create(nSide, frame));
      marker.AdjustPos(c.host);
      EXPECT_EQ(marker.GetScreenRect(), CRect(expected[nSide], size))
          << "side " << nSide << " of " << c.host.left << "," << c.host.top;
      CRect rectWindow;
      marker.GetWindowRect(&rectWindow);
      EXPECT_EQ(rectWindow.TopLeft(), expected[nSide]) << "side " << nSide;
      marker.DestroyWindow();
    }
  }
}

TEST_F(MarkerTest, HiddenGroupMarkersAreNeverHit) {
  CKitSDCentralGroup group;
  ASSERT_TRUE(group.Create(frame));
  group.AdjustPos(CRect(200, 150, 600, 450), -1);
  group.Show(TRUE);
  // Only the left and top markers and the centre show.
  group.ShowMarkers(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP, TRUE);
  const CPoint origin = group.GetScreenRect().TopLeft();
  struct Case {
    int nNumber;
    BOOL bHit;
  };
  const Case cases[] = {{4, TRUE}, {5, FALSE}, {6, TRUE}, {7, FALSE}, {8, TRUE}};
  for (const Case& c : cases) {
    CKitSDCentralGroupMarker* pMarker = group.GetMarker(c.nNumber);
    ASSERT_NE(pMarker, nullptr);
    const CPoint pt = pMarker->GetCell().CenterPoint() + origin;
    EXPECT_EQ(pMarker->IsPtIn(pt), c.bHit) << "marker " << c.nNumber;
  }
  // A hidden group answers for none of them.
  group.Show(FALSE);
  for (const Case& c : cases) {
    CKitSDCentralGroupMarker* pMarker = group.GetMarker(c.nNumber);
    EXPECT_FALSE(pMarker->IsPtIn(pMarker->GetCell().CenterPoint() + origin)) << "marker " << c.nNumber;
  }
  group.DestroyWindow();
}

}  // namespace

}  // namespace kitsmartdockingmarker_test
