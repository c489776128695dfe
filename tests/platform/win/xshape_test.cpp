// The shapes given to desktop windows: the pixels of a window that are not its key colour, as
// rectangles (rows of the same runs merged), and the overlap of two rectangle lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/xshape.h"

namespace xshape_test {

namespace {

// A picture from rows of characters: '.' the key colour, anything else another colour.
std::vector<uint32_t> Picture(const std::vector<const char*>& rows, int width) {
  std::vector<uint32_t> pixels;
  for (const char* row : rows)
    for (int x = 0; x < width; ++x) pixels.push_back(row[x] == '.' ? 0xFF00FFu : 0x102030u);
  return pixels;
}

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
      return false;
  return true;
}

TEST(XShape, OpaqueRunsLeaveOutTheKeyColourAndMergeEqualRows) {
  struct Case {
    const char* name;
    std::vector<const char*> rows;
    std::vector<RECT> expected;
  } cases[] = {
      {"all opaque", {"####", "####"}, {{0, 0, 4, 2}}},
      {"all key", {"....", "...."}, {}},
      {"cut corners", {".##.", "####", "####", ".##."}, {{1, 0, 3, 1}, {0, 1, 4, 3}, {1, 3, 3, 4}}},
      {"two runs a row", {"#..#", "#..#", "####"}, {{0, 0, 1, 2}, {3, 0, 4, 2}, {0, 2, 4, 3}}},
  };
  for (const Case& c : cases) {
    const int width = 4, height = int(c.rows.size());
    std::vector<uint32_t> pixels = Picture(c.rows, width);
    // The high byte is not part of the colour.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    const std::vector<RECT> runs = win::OpaqueRuns(reinterpret_cast<const unsigned char*>(pixels.data()), width, height,
                                                   width * 4, RGB(255, 0, 255));
    EXPECT_TRUE(Same(runs, c.expected)) << c.name << ": " << runs.size() << " rectangles";
  }
}

TEST(XShape, IntersectionKeepsOnlyWhatBothListsCover) {
  const std::vector<RECT> a{{0, 0, 10, 10}, {20, 0, 30, 10}};
  const std::vector<RECT> b{{5, 5, 25, 8}};
  EXPECT_TRUE(Same(win::IntersectRects(a, b), {{5, 5, 10, 8}, {20, 5, 25, 8}}));
  EXPECT_TRUE(win::IntersectRects(a, {{10, 0, 20, 10}}).empty());
  EXPECT_TRUE(win::IntersectRects({}, b).empty());
}

}  // namespace

}  // namespace xshape_test
