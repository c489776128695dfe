// Rectangles, points and lengths read from a stored layout, brought into the screen's range:
// the virtual screen widened by its own extent on every side, lengths up to three screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/core/geometry.h"
#include "platform/gdi/storedgeometry.h"
#include "platform/gdi/sysmetrics.h"

namespace storedgeometry_test {

TEST(StoredGeometryTest, StoredValuesAreBroughtIntoTheScreensRange) {
  const int cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  ASSERT_EQ(::GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
  ASSERT_EQ(::GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
  struct Case {
    RECT stored, read;
  } cases[] = {
      // A place on the screen or beside it stays; an empty or inverted rectangle stays so.
      {{10, 20, 300, 200}, {10, 20, 300, 200}},
      {{-cx, -cy, 2 * cx, 2 * cy}, {-cx, -cy, 2 * cx, 2 * cy}},
      {{500, 400, 100, 50}, {500, 400, 100, 50}},
      {{1090519616, 1090519593, 1090519616 + 140, 1090519593 + 300}, {2 * cx, 2 * cy, 2 * cx, 2 * cy}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-cx, -cy, 2 * cx, 2 * cy}},
      {{INT_MAX, 5, INT_MIN, 6}, {2 * cx, 5, -cx, 6}},
  };
  for (const Case& c : cases) {
    const RECT read = ClampStoredRect(c.stored);
    EXPECT_TRUE(EqualRect(&read, &c.read)) << read.left << "," << read.top << "," << read.right << "," << read.bottom;
    const POINT pt = ClampStoredPoint(POINT{c.stored.left, c.stored.top});
    EXPECT_EQ(pt.x, c.read.left);
    EXPECT_EQ(pt.y, c.read.top);
  }
  const int nLongest = std::max(cx, cy);
  for (auto [stored, read] : {std::pair<long long, int>{0, 0},
                              {640, 640},
                              {-1, 0},
                              {INT_MAX, 3 * nLongest},
                              {(long long)UINT_MAX, 3 * nLongest}})
    EXPECT_EQ(ClampStoredLength(stored), read) << stored;
}

}  // namespace storedgeometry_test
