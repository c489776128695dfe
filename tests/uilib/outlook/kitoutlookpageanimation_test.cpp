// The steps of the page-switch animation: how far the old page shrinks, where the moving page
// buttons stand and which strip each step uncovers, down and up.
#include <gtest/gtest.h>

#include <vector>

#include "uilib/outlook/kitoutlookpageanimation.h"

namespace kitoutlookpageanimation_test {

TEST(KitOutlookPageAnimation, TheButtonsSlideOverTheOldPageThirtyPixelsAStep) {
  // A page from 40 to 160 (four steps) with two buttons of 20 above it (down) or below it (up).
  const CRect rectPage(1, 40, 199, 160);
  const struct Case {
    const char* name;
    BOOL bDown;
    std::vector<CRect> buttons;
    int n;
    CRect page;
    std::vector<CRect> moved;
    CRect uncovered;
  } cases[] = {
      {"down, first step", TRUE, {{1, 0, 200, 20}, {1, 20, 200, 40}}, 1,
       {1, 70, 199, 160}, {{1, 30, 200, 50}, {1, 50, 200, 70}}, {1, 0, 200, 30}},
      {"down, last step", TRUE, {{1, 0, 200, 20}, {1, 20, 200, 40}}, 4,
       {1, 160, 199, 160}, {{1, 120, 200, 140}, {1, 140, 200, 160}}, {1, 90, 200, 120}},
      {"up, first step", FALSE, {{1, 160, 200, 180}, {1, 180, 200, 200}}, 1,
       {1, 40, 199, 130}, {{1, 130, 200, 150}, {1, 150, 200, 170}}, {1, 170, 200, 200}},
      {"up, last step", FALSE, {{1, 160, 200, 180}, {1, 180, 200, 200}}, 4,
       {1, 40, 199, 40}, {{1, 40, 200, 60}, {1, 60, 200, 80}}, {1, 80, 200, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CKitOutlookPageAnimation animation(rectPage, c.buttons, c.bDown);
    EXPECT_EQ(animation.GetStepCount(), 4);
    const CKitOutlookPageAnimation::Step step = animation.GetStep(c.n);
    EXPECT_EQ(step.rectOldPage, c.page);
    EXPECT_EQ(step.buttons, c.moved);
    EXPECT_EQ(step.rectUncovered, c.uncovered);
  }
}

TEST(KitOutlookPageAnimation, APageShorterThanAStepTakesNoStep) {
  const CKitOutlookPageAnimation shortPage(CRect(0, 10, 100, 39), {CRect(0, 0, 100, 10)}, TRUE);
  EXPECT_EQ(shortPage.GetStepCount(), 0);
  const CKitOutlookPageAnimation tallPage(CRect(0, 10, 100, 101), {CRect(0, 0, 100, 10)}, FALSE);
  EXPECT_EQ(tallPage.GetStepCount(), 3) << "whole steps only";
}

}  // namespace kitoutlookpageanimation_test
