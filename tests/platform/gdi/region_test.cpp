// Regions: boolean combinations, shapes, hit tests that agree with fills, region data.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"

namespace region_test {

namespace {

// A 32-bit memory bitmap selected into its own DC, so a test can draw with GDI and read the pixels
// back directly. Nothing is painted at construction; the tests count on pixels starting out black.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int w, h;
  Canvas(int w_, int h_) : w(w_), h(h_) {
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, and 32-bit rows have no padding, so bits[y *
    // w + x] is the pixel at device point (x, y), the same coordinates PtInRegion takes.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = (uint32_t*)p;
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
  ~Canvas() {
    // The DC's first bitmap goes back in before the deletions, since a bitmap must not be deleted
    // while selected. Deleting bmp also frees the memory behind bits.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

// Every pixel the fill sets is a hit, and every hit is filled.
void ExpectHitTestMatchesFill(HRGN rgn, int w, int h) {
  Canvas c(w, h);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(FillRgn(c.dc, rgn, (HBRUSH)GetStockObject(WHITE_BRUSH)));
  int filled = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The mask drops the unused top byte of a BI_RGB pixel.
      bool f = (c.bits[y * w + x] & 0xFFFFFF) == 0xFFFFFF;
      filled += f;
      EXPECT_EQ(f, (bool)PtInRegion(rgn, x, y)) << x << "," << y;
    }
  // Without this, an empty region would pass, because every pixel would be unfilled and every hit
  // test false.
  EXPECT_GT(filled, 0);
}

}  // namespace

TEST(GdiRegion, CombineModesAndTheirResults) {
  // d only has to exist, as CombineRgn replaces the contents of a region it is given. a and b
  // overlap in the square from 5 to 10.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode;
    int kind;
    // For RGN_OR, (12,2) lies inside the bounding box but in the notch to the right of a, so a
    // result reduced to its box would fail.
    POINT in, out;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, {2, 2}, {12, 2}},
      {RGN_XOR, COMPLEXREGION, {12, 12}, {7, 7}},
      {RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, {7, 7}, {12, 12}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(CombineRgn(d, a, b, k.mode), k.kind) << k.mode;
    EXPECT_TRUE(PtInRegion(d, k.in.x, k.in.y)) << k.mode;
    EXPECT_FALSE(PtInRegion(d, k.out.x, k.out.y)) << k.mode;
  }
  HRGN far = CreateRectRgn(20, 20, 30, 30);
  EXPECT_EQ(CombineRgn(d, a, far, RGN_AND), NULLREGION);
  EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
  // Two touching rectangles make one simple rectangle.
  HRGN left = CreateRectRgn(0, 0, 5, 10), right = CreateRectRgn(5, 0, 10, 10);
  EXPECT_EQ(CombineRgn(d, left, right, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(d, a));
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_OR), ERROR);
  // The RGN_ modes run from 1 to 5, so 9 is not a mode.
  EXPECT_EQ(CombineRgn(d, a, b, 9), ERROR);
  EXPECT_EQ(CombineRgn((HRGN)(uintptr_t)0x99, a, b, RGN_OR), ERROR);
  for (HRGN r : {a, b, d, far, left, right}) DeleteObject(r);
}

TEST(GdiRegion, RectangleRuleAndQueries) {
  HRGN r = CreateRectRgn(10, 20, 2, 4);  // corners in any order
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.top, 4);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 20);
  EXPECT_TRUE(PtInRegion(r, 2, 4));
  EXPECT_TRUE(PtInRegion(r, 9, 19));
  EXPECT_FALSE(PtInRegion(r, 10, 19)) << "right edge excluded";
  EXPECT_FALSE(PtInRegion(r, 9, 20)) << "bottom edge excluded";
  // touch begins at x = 10, the excluded right edge, while over shares just the pixel (9,19) with
  // the region.
  RECT touch{10, 4, 12, 6}, over{9, 19, 12, 25};
  EXPECT_FALSE(RectInRegion(r, &touch));
  EXPECT_TRUE(RectInRegion(r, &over));
  EXPECT_EQ(OffsetRgn(r, -2, -4), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(r, 0, 0));
  // A rectangle of zero width is accepted and leaves the region empty.
  EXPECT_TRUE(SetRectRgn(r, 0, 0, 0, 5));
  EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
  DeleteObject(r);
}

TEST(GdiRegion, StarPolygonHitTestAgreesWithFill) {
  POINT star[5] = {{15, 0}, {24, 29}, {0, 11}, {30, 11}, {6, 29}};
  HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE);
  HRGN win = CreatePolygonRgn(star, 5, WINDING);
  ExpectHitTestMatchesFill(alt, 32, 32);
  ExpectHitTestMatchesFill(win, 32, 32);
  // The star is one self-crossing stroke that winds twice around its centre: an even count is a
  // hole under ALTERNATE, a nonzero one is inside under WINDING.
  EXPECT_FALSE(PtInRegion(alt, 15, 15));
  EXPECT_TRUE(PtInRegion(win, 15, 15));
  EXPECT_FALSE(EqualRgn(alt, win));
  DeleteObject(alt);
  DeleteObject(win);
}

TEST(GdiRegion, PolygonEdgesFollowTheTopLeftRule) {
  // Two triangles sharing the diagonal cover the square exactly once.
  POINT t1[3] = {{0, 0}, {8, 0}, {8, 8}}, t2[3] = {{0, 0}, {8, 8}, {0, 8}};
  HRGN a = CreatePolygonRgn(t1, 3, ALTERNATE), b = CreatePolygonRgn(t2, 3, ALTERNATE);
  HRGN both = CreateRectRgn(0, 0, 0, 0), sq = CreateRectRgn(0, 0, 8, 8);
  // An empty intersection shows that no pixel on the diagonal belongs to both triangles; the union
  // equal to the square shows that none is lost.
  EXPECT_EQ(CombineRgn(both, a, b, RGN_AND), NULLREGION);
  CombineRgn(both, a, b, RGN_OR);
  EXPECT_TRUE(EqualRgn(both, sq));
  EXPECT_EQ(CreatePolygonRgn(t1, 1, ALTERNATE), nullptr);
  EXPECT_EQ(CreatePolygonRgn(t1, 3, 7), nullptr);
  for (HRGN r : {a, b, both, sq}) DeleteObject(r);
}

TEST(GdiRegion, EllipseHitTestAgreesWithFillAndIsSymmetric) {
  HRGN e = CreateEllipticRgn(1, 2, 24, 17);
  ExpectHitTestMatchesFill(e, 26, 20);
  RECT box;
  GetRgnBox(e, &box);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 24);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.bottom, 17);
  for (int y = 2; y < 17; ++y)
    for (int x = 1; x < 24; ++x) {
      // Columns run from 1 to 23, so x = 1 pairs with 23; in the next check, row 2 pairs with 16.
      EXPECT_EQ(PtInRegion(e, x, y), PtInRegion(e, 24 - 1 - (x - 1), y)) << x << "," << y;
      EXPECT_EQ(PtInRegion(e, x, y), PtInRegion(e, x, 17 - 1 - (y - 2))) << x << "," << y;
    }
  HRGN rr = CreateRoundRectRgn(0, 0, 20, 10, 6, 6);
  ExpectHitTestMatchesFill(rr, 22, 12);
  // The 6 by 6 corner ellipse cuts off (0,0), while (10,0) and (0,5) lie on the straight parts of
  // the edges.
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 10, 0));
  EXPECT_TRUE(PtInRegion(rr, 0, 5));
  DeleteObject(e);
  DeleteObject(rr);
}

TEST(GdiRegion, RegionDataRoundTrip) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), u = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(u, a, b, RGN_OR);
  DWORD size = GetRegionData(u, 0, nullptr);
  // The union splits into three bands: y 0 to 5 with x 0 to 10, y 5 to 10 with x 0 to 15, and y 10
  // to 15 with x 5 to 15.
  ASSERT_EQ(size, sizeof(RGNDATAHEADER) + 3 * sizeof(RECT));
  std::vector<char> buf(size);
  auto* data = (RGNDATA*)buf.data();
  EXPECT_EQ(GetRegionData(u, size - 1, data), 0u) << "buffer too small";
  ASSERT_EQ(GetRegionData(u, size, data), size);
  EXPECT_EQ(data->rdh.iType, (DWORD)RDH_RECTANGLES);
  EXPECT_EQ(data->rdh.nCount, 3u);
  EXPECT_EQ(data->rdh.rcBound.right, 15);
  HRGN copy = ExtCreateRegion(nullptr, size, data);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(EqualRgn(copy, u));
  // A translation moves it.
  XFORM xf{1, 0, 0, 1, 3, 4};
  HRGN moved = ExtCreateRegion(&xf, size, data);
  // This shifts u itself, so the comparison with the untranslated copy has to come first.
  OffsetRgn(u, 3, 4);
  EXPECT_TRUE(EqualRgn(moved, u));
  // A header that claims more rectangles than the buffer holds is refused.
  data->rdh.nCount = 1000;
  EXPECT_EQ(ExtCreateRegion(nullptr, size, data), nullptr);
  for (HRGN r : {a, b, u, copy, moved}) DeleteObject(r);
}

TEST(GdiRegion, FrameAndInvertRegion) {
  Canvas c(8, 8);
  HRGN r = CreateRectRgn(1, 1, 7, 7);
  ASSERT_TRUE(FrameRgn(c.dc, r, (HBRUSH)GetStockObject(WHITE_BRUSH), 1, 1));
  // The frame is drawn inside the region, so its ring covers rows and columns 1 and 6; (2,2) is
  // interior and (0,0) outside.
  EXPECT_EQ(c.bits[1 * 8 + 1] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(c.bits[1 * 8 + 6] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(c.bits[2 * 8 + 2] & 0xFFFFFF, 0u);
  EXPECT_EQ(c.bits[0] & 0xFFFFFF, 0u);
  ASSERT_TRUE(InvertRgn(c.dc, r));
  // Inversion covers the whole region, turning the white ring black and the black interior white.
  EXPECT_EQ(c.bits[1 * 8 + 1] & 0xFFFFFF, 0u);
  EXPECT_EQ(c.bits[2 * 8 + 2] & 0xFFFFFF, 0xFFFFFFu);
  // The region is in logical coordinates of the DC.
  SetViewportOrgEx(c.dc, 1, 0, nullptr);
  HRGN dot = CreateRectRgn(0, 0, 1, 1);
  FillRgn(c.dc, dot, (HBRUSH)GetStockObject(GRAY_BRUSH));
  // With the origin moved by 1, logical (0,0) lands on device (1,0), which is index 1 and was
  // still black, being outside r.
  EXPECT_EQ(c.bits[1] & 0xFFFFFF, 0x808080u);
  DeleteObject(dot);
  DeleteObject(r);
}

}  // namespace region_test
