// The plain rectangle functions and the coordinate range's clamps on values at the ends of the
// int range: edges moved past an end stay there instead of wrapping.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/coordrange.h"
#include "platform/core/geometry.h"

namespace coordrange_test {

// Offsetting adds dx and dy to both corners; inflating subtracts them from left and top and adds
// them to right and bottom. Row one gives 1 - 10 = -9 and 3 + 10 = 13. In the last row 0 - INT_MIN
// is one above INT_MAX and is held there, which leaves left greater than right, and the call still
// succeeds.
TEST(CoordRangeTest, OffsetAndInflateHoldEdgesAtTheEndsOfTheIntRange) {
  struct Case {
    RECT rect;
    int dx, dy;
    RECT offset, inflated;
  } cases[] = {
      {{1, 2, 3, 4}, 10, 20, {11, 22, 13, 24}, {-9, -18, 13, 24}},
      {{INT_MAX - 5, INT_MIN + 5, INT_MAX, 0},
       10,
       -10,
       {INT_MAX, INT_MIN, INT_MAX, -10},
       {INT_MAX - 15, INT_MIN + 15, INT_MAX, -10}},
      {{1090519616, 1090519593, 1090519616, 1090519593},
       1090519616,
       1090519593,
       {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
       {0, 0, INT_MAX, INT_MAX}},
      {{0, 0, 0, 0}, INT_MIN, INT_MIN, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}},
  };
  for (const Case& c : cases) {
    RECT r = c.rect;
    ASSERT_TRUE(OffsetRect(&r, c.dx, c.dy));
    EXPECT_TRUE(EqualRect(&r, &c.offset)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    // OffsetRect changed r in place, so inflating starts again from the original.
    r = c.rect;
    ASSERT_TRUE(InflateRect(&r, c.dx, c.dy));
    EXPECT_TRUE(EqualRect(&r, &c.inflated)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

// An extent cannot be negative, so -5 stays a coordinate but becomes extent 0. The sums are
// widened to long long first, so they do not overflow themselves.
TEST(CoordRangeTest, ClampsBringValuesIntoTheCoordinateRange) {
  struct Case {
    long long v;
    int coord, extent;
  } cases[] = {{0, 0, 0},
               {-5, -5, 0},
               {kCoordLimit, kCoordLimit, kCoordLimit},
               {(long long)INT_MAX + INT_MAX, kCoordLimit, kCoordLimit},
               {(long long)INT_MIN + INT_MIN, -kCoordLimit, 0},
               {1090519616, kCoordLimit, kCoordLimit}};
  for (const Case& c : cases) {
    EXPECT_EQ(ClampCoord(c.v), c.coord) << c.v;
    EXPECT_EQ(ClampExtent(c.v), c.extent) << c.v;
  }
}

}  // namespace coordrange_test
