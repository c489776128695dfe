// The smart-docking markers: their pictures and shapes, their places (each side marker stands 16
// pixels inside its edge of the dock site, centred on the other axis), the central group's
// diamond of five pictures, hit tests on the pictures' shapes (a hidden marker of the central
// group is never hit), and an application's own pictures shown faded until highlighted.
#include <gtest/gtest.h>

#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/docking/kitsmartdockingmanager.h"
#include "uilib/docking/kitsmartdockingmarker.h"

namespace kitsmartdockingmarker_test {

using namespace bartest;

namespace {

class MarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = CKitSmartDockingManager::GetParams();
    ASSERT_TRUE(frame->CreateForTest());
  }
  void TearDown() override {
    frame->DestroyWindow();
    HeadlessRunUntilIdle();
    CKitSmartDockingManager::SetParams(saved);
  }
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
  CKitSmartDockingParams saved;
};

TEST_F(MarkerTest, SideMarkersTakeTheirPicturesSizesAndStandSixteenPixelsInsideTheirEdge) {
  struct Case {
    CRect host;
  };
  // An even host, an odd one and one reaching left of and above the screen's origin.
  const Case cases[] = {{CRect(100, 50, 700, 450)}, {CRect(33, 21, 520, 383)}, {CRect(-301, -151, 300, 250)}};
  const CSize sizes[4] = {{31, 29}, {31, 29}, {29, 31}, {29, 31}};
  for (const Case& c : cases) {
    const int cx = (c.host.left + c.host.right) >> 1, cy = (c.host.top + c.host.bottom) >> 1;
    for (int nSide = 0; nSide < 4; ++nSide) {
      const CSize size = sizes[nSide];
      const CPoint expected[4] = {
          {c.host.left + 16, cy - (size.cy >> 1)},
          {c.host.right - 16 - size.cx, cy - (size.cy >> 1)},
          {cx - (size.cx >> 1), c.host.top + 16},
          {cx - (size.cx >> 1), c.host.bottom - 16 - size.cy},
      };
      CKitSmartDockingMarker marker;
      ASSERT_TRUE(marker.Create(nSide, frame));
      EXPECT_TRUE(marker.IsDefaultImage());
      EXPECT_EQ(marker.GetSize(), size) << "side " << nSide;
      marker.AdjustPos(c.host);
      EXPECT_EQ(marker.GetScreenRect(), CRect(expected[nSide], size))
          << "side " << nSide << " of " << c.host.left << "," << c.host.top;
      marker.Destroy();
    }
  }
  // The bottom marker of a 400 x 300 rectangle at the origin.
  CKitSmartDockingMarker bottom;
  ASSERT_TRUE(bottom.Create(KIT_SDM_BOTTOM, frame));
  bottom.AdjustPos(CRect(0, 0, 400, 300));
  EXPECT_EQ(bottom.GetScreenRect().TopLeft(), CPoint(186, 253));
}

TEST_F(MarkerTest, ASideMarkerIsHitOnItsPictureOnlyAndOnlyWhileShown) {
  for (BOOL bLayered : {TRUE, FALSE}) {
    SCOPED_TRACE(bLayered ? "layered" : "window region");
    auto pfnSaved = g_KitGlobalData.pfnSetLayeredWindowAttributes;
    if (!bLayered) g_KitGlobalData.pfnSetLayeredWindowAttributes = nullptr;
    CKitSmartDockingMarker marker;
    ASSERT_TRUE(marker.Create(KIT_SDM_LEFT, frame));
    g_KitGlobalData.pfnSetLayeredWindowAttributes = pfnSaved;
    EXPECT_EQ(marker.IsLayered(), bLayered);
    marker.AdjustPos(CRect(100, 100, 500, 400));
    const CRect rect = marker.GetScreenRect();
    EXPECT_FALSE(marker.IsPtIn(rect.CenterPoint()));  // hidden
    marker.Show(TRUE);
    EXPECT_TRUE(marker.IsShown());
    EXPECT_TRUE(marker.IsPtIn(rect.CenterPoint()));
    // The picture's transparent pixels are not part of the marker, its others are.
    int nTransparent = 0, nOpaque = 0;
    for (int y = 0; y < rect.Height(); ++y) {
      for (int x = 0; x < rect.Width(); ++x) {
        const BOOL bSeeThrough = marker.GetImages().GetPixel(x, y) == RGB(255, 0, 255);
        EXPECT_EQ(marker.IsPtIn(rect.TopLeft() + CPoint(x, y)), !bSeeThrough) << x << "," << y;
        (bSeeThrough ? nTransparent : nOpaque)++;
      }
    }
    EXPECT_GT(nTransparent, 0);
    EXPECT_GT(nOpaque, nTransparent);
    EXPECT_FALSE(marker.IsPtIn(rect.BottomRight()));
    marker.Show(FALSE);
    EXPECT_FALSE(marker.IsPtIn(rect.CenterPoint()));
  }
}

TEST_F(MarkerTest, BuiltInPicturesShrinkTheGroupToEightyEightAndItsMarkersSitOnItsSides) {
  CKitSmartDockingParams params;
  CKitSmartDockingManager::SetParams(params);
  CKitSDCentralGroup group;
  ASSERT_TRUE(group.Create(frame));
  EXPECT_EQ(CKitSmartDockingManager::GetParams().m_sizeTotal, CSize(88, 88));
  EXPECT_EQ(CKitSmartDockingManager::GetParams().m_nCentralGroupOffset, 9);
  // d = 88 - width, e = 88 - height of each picture.
  struct Case {
    int nNumber;
    CRect cell;
  } cases[] = {
      {4, CRect(CPoint(0, 29), CSize(31, 29))},  {5, CRect(CPoint(57, 29), CSize(31, 29))},
      {6, CRect(CPoint(29, 0), CSize(29, 31))},  {7, CRect(CPoint(29, 57), CSize(29, 31))},
      {8, CRect(CPoint(31, 31), CSize(25, 26))},
  };
  for (const Case& c : cases) EXPECT_EQ(group.GetMarker(c.nNumber)->GetCell(), c.cell) << c.nNumber;
  EXPECT_EQ(group.GetScreenRect().Size(), CSize(88, 88));
  // Centred on the host.
  EXPECT_TRUE(group.AdjustPos(CRect(200, 150, 601, 451), TRUE));
  EXPECT_EQ(group.GetScreenRect().TopLeft(), CPoint((200 + 601 - 88) >> 1, (150 + 451 - 88) >> 1));
  EXPECT_FALSE(group.AdjustPos(CRect(200, 150, 601, 451), TRUE));
  // The diamond lies inside the group, inset by 9.
  CRect rectDiamond;
  group.GetDiamond().GetRgnBox(&rectDiamond);
  EXPECT_EQ(rectDiamond.left, 9);
  EXPECT_EQ(rectDiamond.right, 79);
  EXPECT_LE(rectDiamond.top - 9, 1);
  EXPECT_EQ(rectDiamond.bottom, 79);
  group.Destroy();
  EXPECT_FALSE(group.IsCreated());
}

TEST_F(MarkerTest, HiddenGroupMarkersAreNeverHit) {
  CKitSDCentralGroup group;
  ASSERT_TRUE(group.Create(frame));
  group.AdjustPos(CRect(200, 150, 600, 450), TRUE);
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
}

TEST_F(MarkerTest, AnApplicationsPictureShowsFadedUntilHighlighted) {
  CKitSmartDockingParams params;
  // The application's picture: a 4-bit bitmap of the library's, which gets a faded copy (a
  // true-colour picture has none and always shows as it is).
  params.m_uiMarkerBmpResID[0] = 17032;
  CKitSmartDockingManager::SetParams(params);
  CKitSmartDockingMarker marker;
  ASSERT_TRUE(marker.Create(KIT_SDM_LEFT, frame));
  EXPECT_FALSE(marker.IsDefaultImage());
  ASSERT_NE(marker.GetImages().GetFadedWell(), nullptr);
  EXPECT_EQ(marker.GetWnd().GetBitmap(), marker.GetImages().GetFadedWell());
  marker.Highlight(TRUE);
  EXPECT_EQ(marker.GetWnd().GetBitmap(), marker.GetImages().GetImageWell());
  marker.Highlight(FALSE);
  EXPECT_EQ(marker.GetWnd().GetBitmap(), marker.GetImages().GetFadedWell());
  // A built-in picture keeps its bitmap and changes only its frame.
  CKitSmartDockingMarker right;
  ASSERT_TRUE(right.Create(KIT_SDM_RIGHT, frame));
  const HBITMAP hbmp = right.GetWnd().GetBitmap();
  right.Highlight(TRUE);
  EXPECT_EQ(right.GetWnd().GetBitmap(), hbmp);
  EXPECT_TRUE(right.GetWnd().IsHighlighted());
}

}  // namespace

}  // namespace kitsmartdockingmarker_test
