// Typed millimetres and degrees in hundredths: the fields that cut the fraction off keep the
// hundredth the user typed although the binary double lies just below it; the fields that round
// go to the nearest.
#include "platform/core/hundredths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace hundredths_test {

namespace {

TEST(HundredthsTest, CutAndRounded) {
  struct Case {
    double dValue;
    long long nCut;
    long long nRounded;
  } cases[] = {
      {12.349, 1234, 1235},
      {2.345, 234, 235},
      {359.999, 35999, 36000},
      {4.1, 410, 410},   // 409.99999999999994
      {0.29, 29, 29},    // 28.999999999999996
      {1.15, 115, 115},  // 114.99999999999999
      {0.005, 0, 1},
      {320, 32000, 32000},
      {320.009, 32000, 32001},
      {0, 0, 0},
      {-2.345, -234, -235},
      {-4.1, -410, -410},
      {-0.29, -29, -29},
      {3200.01, 320001, 320001},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {std::numeric_limits<double>::infinity(), 0, 0},
      {1e300, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HundredthsCut(c.dValue), c.nCut) << c.dValue;
    EXPECT_EQ(HundredthsOf(c.dValue), c.nRounded) << c.dValue;
  }
}

// Every value of two decimals typed in a field, up to 655.35 (the largest a 16-bit field of
// hundredths holds), is kept exactly by the cut.
TEST(HundredthsTest, EveryTwoDecimalValueIsKept) {
  for (int n = 0; n <= 65535; ++n) {
    char sz[32];
    snprintf(sz, sizeof sz, "%d.%02d", n / 100, n % 100);
    ASSERT_EQ(HundredthsCut(strtod(sz, nullptr)), n) << sz;
  }
}

}  // namespace

}  // namespace hundredths_test
