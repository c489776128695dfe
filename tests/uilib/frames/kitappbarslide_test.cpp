// The path of an auto-hiding application bar's slide without the window: where the window is put
// before it slides out, where its corner is along the way and when the slide is over.
#include "uilib/frames/kitappbarslide.h"

#include <gtest/gtest.h>

namespace kitappbarslide_test {
namespace {

constexpr UINT kDuration = 200;

// An 800 x 600 screen; a bar 60 pixels thick docked at the top or the bottom, and its 2-pixel
// strip when collapsed.
const CRect kTopDocked(0, 0, 800, 60);
const CRect kTopStrip(0, 0, 800, 2);
const CRect kBottomDocked(0, 540, 800, 600);
const CRect kBottomStrip(0, 598, 800, 600);
const CRect kLeftDocked(0, 0, 80, 600);
const CRect kLeftStrip(0, 0, 2, 600);

TEST(KitAppBarSlide, TheWindowSlidesFromWhereItStartsOntoItsTargetByTheClock) {
  struct Case {
    const char* what;
    CRect rectNow;
    CRect rectTarget;
    CRect rectStart;  // where the window is put before it slides
    CPoint ptQuarter;
    CPoint ptHalfway;
  };
  const Case cases[] = {
      // Collapsing, the window keeps its place and size and moves off the screen over the edge.
      {"top, in", kTopDocked, kTopStrip, kTopDocked, CPoint(0, -14), CPoint(0, -29)},
      {"bottom, in", kBottomDocked, kBottomStrip, kBottomDocked, CPoint(0, 554), CPoint(0, 569)},
      {"left, in", kLeftDocked, kLeftStrip, kLeftDocked, CPoint(-19, 0), CPoint(-39, 0)},
      // Sliding out, it takes its docked size outside the screen first and comes in over the edge.
      {"top, out", kTopStrip, kTopDocked, CRect(0, -58, 800, 2), CPoint(0, -44), CPoint(0, -29)},
      {"bottom, out", kBottomStrip, kBottomDocked, CRect(0, 598, 800, 658), CPoint(0, 584), CPoint(0, 569)},
      {"left, out", kLeftStrip, kLeftDocked, CRect(-78, 0, 2, 600), CPoint(-59, 0), CPoint(-39, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CRect rectStart = CKitAppBarSlide::StartRect(c.rectNow, c.rectTarget);
    EXPECT_EQ(rectStart, c.rectStart);
    CKitAppBarSlide slide(kDuration);
    slide.Begin(c.rectNow, rectStart, c.rectTarget, 1000);
    EXPECT_EQ(slide.GetTarget(), c.rectTarget);
    CPoint pt;
    ASSERT_TRUE(slide.TopLeftAt(1000, pt));
    EXPECT_EQ(pt, rectStart.TopLeft());
    ASSERT_TRUE(slide.TopLeftAt(1000 + kDuration / 4, pt));
    EXPECT_EQ(pt, c.ptQuarter);
    ASSERT_TRUE(slide.TopLeftAt(1000 + kDuration / 2, pt));
    EXPECT_EQ(pt, c.ptHalfway);
    // At the slide's time it is over: the window then takes the target.
    EXPECT_FALSE(slide.TopLeftAt(1000 + kDuration, pt));
    EXPECT_FALSE(slide.TopLeftAt(1000 + 10 * kDuration, pt));
  }
}

}  // namespace
}  // namespace kitappbarslide_test
