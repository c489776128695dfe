// Raster operations on pixel buffers: ternary ROP codes, monochrome conversions, stretching,
// transparent and alpha blits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"

namespace raster_test {

namespace {

struct Canvas {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int w, h;
  Canvas(int w_, int h_, uint32_t fill = 0xFFFFFF) : w(w_), h(h_) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = (uint32_t*)p;
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    for (int i = 0; i < w * h; ++i) bits[i] = fill;
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  uint32_t& P(int x, int y) { return bits[y * w + x]; }
  std::vector<uint32_t> Snapshot() const { return std::vector<uint32_t>(bits, bits + w * h); }
};

// A monochrome memory DC whose pixels are set from rows of '#' (1 = white) and '.' (0 = black).
struct Mono {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  Mono(int w, int h, const char* rows) {
    std::vector<WORD> data((size_t)h * ((w + 15) / 16), 0);
    int wpr = (w + 15) / 16;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (rows[y * (w + 1) + x] == '#') {
          // Rows are bytes, most significant bit first; a WORD holds two bytes in memory order.
          auto* bytes = (uint8_t*)&data[(size_t)y * wpr];
          bytes[x / 8] |= (uint8_t)(0x80 >> (x % 8));
        }
    bmp = CreateBitmap(w, h, 1, 1, data.data());
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
  }
  ~Mono() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

}  // namespace

TEST(GdiRaster, PatInvertAndDstInvert) {
  Canvas c(4, 2, 0x123456);
  HBRUSH b = CreateSolidBrush(RGB(0xFF, 0x00, 0x0F));  // pixel 0xFF000F... in 0x00RRGGBB: 0xFF000F
  SelectObject(c.dc, b);
  EXPECT_TRUE(PatBlt(c.dc, 0, 0, 2, 2, PATINVERT));
  EXPECT_EQ(c.P(0, 0), 0x123456u ^ 0xFF000Fu);
  EXPECT_EQ(c.P(2, 0), 0x123456u);
  EXPECT_TRUE(PatBlt(c.dc, 0, 0, 2, 2, PATINVERT));
  EXPECT_EQ(c.P(1, 1), 0x123456u);
  EXPECT_TRUE(PatBlt(c.dc, 1, 0, 2, 1, DSTINVERT));
  EXPECT_EQ(c.P(1, 0) & 0xFFFFFF, 0xEDCBA9u);
  EXPECT_EQ(c.P(0, 0), 0x123456u);
  EXPECT_EQ(c.P(1, 1), 0x123456u);
  // A source ROP is refused by PatBlt; negative extents cover the rectangle to the left.
  EXPECT_FALSE(PatBlt(c.dc, 0, 0, 1, 1, SRCCOPY));
  EXPECT_TRUE(PatBlt(c.dc, 4, 2, -1, -1, BLACKNESS));
  EXPECT_EQ(c.P(3, 1) & 0xFFFFFF, 0u);
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(b);
}

TEST(GdiRaster, EveryTernaryRopFollowsItsTruthTable) {
  // P, S and D chosen so that all 8 bit combinations occur in every byte.
  const uint32_t P = 0xF0F0F0u, S = 0xCCCCCCu, D = 0xAAAAAAu;
  Canvas src(1, 1, S);
  HBRUSH b = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  for (int op = 0; op < 256; ++op) {
    Canvas dst(1, 1, D);
    SelectObject(dst.dc, b);
    DWORD rop = (DWORD)op << 16;  // the low word only helps drivers; the truth table is the op
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, rop)) << op;
    // Bit i of op is the result for P = bit 2, S = bit 1, D = bit 0 of i: for these inputs
    // the byte 0xF0/0xCC/0xAA layout makes the result byte equal to op itself.
    uint32_t want = (uint32_t)op * 0x010101u;
    EXPECT_EQ(dst.P(0, 0) & 0xFFFFFF, want) << "op " << op;
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
  }
  (void)P;
  DeleteObject(b);
}

TEST(GdiRaster, NamedRopCodes) {
  const uint32_t S = 0x0F0FF0u, D = 0x3355AAu, P = 0x00FF00u;
  struct Case {
    DWORD rop;
    uint32_t want;
  } cases[] = {
      {SRCCOPY, S},           {SRCAND, S & D},        {SRCPAINT, S | D},          {SRCINVERT, S ^ D},
      {SRCERASE, S & ~D},     {NOTSRCCOPY, ~S},       {NOTSRCERASE, ~(S | D)},    {MERGECOPY, P & S},
      {MERGEPAINT, ~S | D},   {PATCOPY, P},           {PATPAINT, P | ~S | D},     {PATINVERT, P ^ D},
      {DSTINVERT, ~D},        {BLACKNESS, 0},         {WHITENESS, 0xFFFFFF},
      {0x00B8074A, (D & S) | (P & ~S)},  // PSDPxax: where S is 1 take D, else P
  };
  Canvas src(1, 1, S);
  HBRUSH b = CreateSolidBrush(RGB(0, 0xFF, 0));
  for (const Case& k : cases) {
    Canvas dst(1, 1, D);
    SelectObject(dst.dc, b);
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, k.rop));
    EXPECT_EQ(dst.P(0, 0) & 0xFFFFFF, k.want & 0xFFFFFF) << std::hex << k.rop;
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
  }
  DeleteObject(b);
}

TEST(GdiRaster, MonochromeToColourUsesTextAndBackgroundColours) {
  Mono m(4, 2,
         "#..#\n"
         ".##.\n");
  Canvas c(4, 2, 0x00FF00);
  SetTextColor(c.dc, RGB(255, 0, 0));  // 0 bits
  SetBkColor(c.dc, RGB(0, 0, 255));    // 1 bits
  ASSERT_TRUE(BitBlt(c.dc, 0, 0, 4, 2, m.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(c.P(0, 0), 0x0000FFu);
  EXPECT_EQ(c.P(1, 0), 0xFF0000u);
  EXPECT_EQ(c.P(3, 0), 0x0000FFu);
  EXPECT_EQ(c.P(0, 1), 0xFF0000u);
  EXPECT_EQ(c.P(1, 1), 0x0000FFu);
}

TEST(GdiRaster, ColourToMonochromeMarksTheBackgroundColour) {
  Canvas c(3, 1);
  c.P(0, 0) = 0x112233;
  c.P(1, 0) = 0xFFFFFF;
  c.P(2, 0) = 0x000000;
  SetBkColor(c.dc, RGB(0x11, 0x22, 0x33));
  Mono m(3, 1, "...\n");
  ASSERT_TRUE(BitBlt(m.dc, 0, 0, 3, 1, c.dc, 0, 0, SRCCOPY));
  BYTE row[2] = {0, 0};
  GetBitmapBits(m.bmp, 2, row);
  EXPECT_EQ(row[0] & 0xE0, 0x80) << "only the background-coloured pixel becomes 1";
  // A mask made this way drives the classic transparent blit (AND mask, then OR the image).
  Canvas dst(3, 1, 0x445566);
  Canvas img(3, 1, 0x000000);
  img.P(1, 0) = 0x808080;
  img.P(2, 0) = 0x010203;
  SetBkColor(dst.dc, RGB(255, 255, 255));
  SetTextColor(dst.dc, RGB(0, 0, 0));
  BitBlt(dst.dc, 0, 0, 3, 1, m.dc, 0, 0, SRCAND);
  BitBlt(dst.dc, 0, 0, 3, 1, img.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(dst.P(0, 0) & 0xFFFFFF, 0x445566u);
  EXPECT_EQ(dst.P(1, 0) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(dst.P(2, 0) & 0xFFFFFF, 0x010203u);
}

TEST(GdiRaster, DrawingIntoAMonochromeBitmapKeepsBlackAndWhite) {
  Mono m(4, 1, "....\n");
  HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
  RECT r{0, 0, 2, 1};
  FillRect(m.dc, &r, light);
  EXPECT_EQ(GetPixel(m.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(m.dc, 3, 0), RGB(0, 0, 0));
  HBITMAP compat = CreateCompatibleBitmap(m.dc, 5, 5);
  BITMAP bm;
  GetObject(compat, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1) << "compatible with a DC holding a monochrome bitmap";
  DeleteObject(compat);
  DeleteObject(light);
}

TEST(GdiRaster, StretchBltNearestAndMirror) {
  Canvas src(2, 1);
  src.P(0, 0) = 0x111111;
  src.P(1, 0) = 0x222222;
  Canvas dst(4, 2, 0);
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dst.P(0, 0), 0x111111u);
  EXPECT_EQ(dst.P(1, 1), 0x111111u);
  EXPECT_EQ(dst.P(2, 0), 0x222222u);
  EXPECT_EQ(dst.P(3, 1), 0x222222u);
  // A negative destination width mirrors.
  ASSERT_TRUE(StretchBlt(dst.dc, 4, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dst.P(0, 0), 0x222222u);
  EXPECT_EQ(dst.P(3, 0), 0x111111u);
  // Shrinking with HALFTONE averages.
  Canvas one(1, 1, 0);
  SetStretchBltMode(one.dc, HALFTONE);
  StretchBlt(one.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(one.P(0, 0) & 0xFFFFFF, 0x1A1A1Au);
}

TEST(GdiRaster, OverlappingBlitScrollsCorrectly) {
  Canvas c(5, 1);
  for (int i = 0; i < 5; ++i) c.P(i, 0) = (uint32_t)i + 1;
  BitBlt(c.dc, 1, 0, 4, 1, c.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(c.Snapshot(), (std::vector<uint32_t>{1, 1, 2, 3, 4}));
}

TEST(GdiRaster, BlitsHonourTheClipRegion) {
  Canvas src(4, 4, 0);
  Canvas dst(4, 4, 0xFFFFFF);
  IntersectClipRect(dst.dc, 1, 1, 3, 3);
  BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.P(0, 0), 0xFFFFFFu);
  EXPECT_EQ(dst.P(1, 1), 0u);
  EXPECT_EQ(dst.P(3, 3), 0xFFFFFFu);
}

TEST(GdiRaster, TransparentBltSkipsTheKeyColour) {
  Canvas src(2, 2, 0xFF00FF);
  src.P(1, 1) = 0x123456;
  Canvas dst(4, 4, 0x000000);
  ASSERT_TRUE(TransparentBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, RGB(255, 0, 255)));
  EXPECT_EQ(dst.P(0, 0), 0u);
  EXPECT_EQ(dst.P(1, 1), 0u);
  EXPECT_EQ(dst.P(2, 2) & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(dst.P(3, 3) & 0xFFFFFF, 0x123456u);
}

TEST(GdiRaster, AlphaBlendConstantAndPerPixel) {
  Canvas src(2, 1);
  src.P(0, 0) = 0x80800000;  // premultiplied: half-transparent red at alpha 0x80
  src.P(1, 0) = 0x00000000;  // fully transparent
  Canvas dst(2, 1, 0x0000FF);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 2, 1, bf));
  EXPECT_EQ(dst.P(0, 0) & 0xFFFFFF, 0x80007Fu);
  EXPECT_EQ(dst.P(1, 0) & 0xFFFFFF, 0x0000FFu);
  // Constant alpha without per-pixel alpha.
  Canvas s2(1, 1, 0xFFFFFF), d2(1, 1, 0x000000);
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(AlphaBlend(d2.dc, 0, 0, 1, 1, s2.dc, 0, 0, 1, 1, half));
  EXPECT_EQ(d2.P(0, 0) & 0xFFFFFF, 0x808080u);
  // A source rectangle beyond the source fails and draws nothing.
  EXPECT_FALSE(AlphaBlend(d2.dc, 0, 0, 1, 1, s2.dc, 0, 0, 2, 1, half));
  EXPECT_EQ(d2.P(0, 0) & 0xFFFFFF, 0x808080u);
}

TEST(GdiRaster, Msimg32EntryPointsAreRegistered) {
  HMODULE m = LoadLibraryA("msimg32.dll");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ((void*)GetProcAddress(m, "AlphaBlend"), (void*)&AlphaBlend);
  EXPECT_EQ((void*)GetProcAddress(m, "TransparentBlt"), (void*)&TransparentBlt);
  FreeLibrary(m);
}

TEST(GdiRaster, DrawDragRectMovesTheFrameAndRestores) {
  Canvas c(20, 20, 0x336699);
  std::vector<uint32_t> before = c.Snapshot();
  CDC* pDC = CDC::FromHandle(c.dc);
  CRect a(2, 2, 12, 12), b(5, 4, 17, 15);
  CSize sz(2, 2);
  pDC->DrawDragRect(&a, sz, nullptr, sz);
  // The frame is a 50 % checker of inverted pixels.
  EXPECT_NE(c.P(2, 2) != 0x336699u, c.P(3, 2) != 0x336699u);
  EXPECT_EQ(c.P(6, 6), 0x336699u) << "inside the frame";
  pDC->DrawDragRect(&b, sz, &a, sz);
  EXPECT_EQ(c.P(2, 2), 0x336699u) << "the old frame is gone";
  EXPECT_EQ(c.P(3, 2), 0x336699u);
  EXPECT_NE(c.P(5, 4) != 0x336699u, c.P(6, 4) != 0x336699u);
  pDC->DrawDragRect(&b, sz, nullptr, sz);
  EXPECT_EQ(c.Snapshot(), before);
  CDC::DeleteTempMap();
}

TEST(GdiRaster, GradientFillRectangles) {
  Canvas c(5, 2, 0);
  TRIVERTEX v[2] = {{0, 0, 0x0000, 0, 0, 0}, {5, 2, 0xFF00, 0, 0, 0}};
  GRADIENT_RECT g{0, 1};
  ASSERT_TRUE(GradientFill(c.dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(c.P(0, 0) >> 16 & 0xFF, 0u);
  EXPECT_EQ(c.P(4, 1) >> 16 & 0xFF, 0xFFu);
  EXPECT_LT(c.P(1, 0) >> 16 & 0xFF, c.P(3, 0) >> 16 & 0xFF);
}

TEST(GdiRaster, MaskBltChoosesTheRopByMaskBit) {
  Canvas src(4, 1, 0x0000FF);
  Canvas dst(4, 1, 0xFF0000);
  BYTE maskRow[2] = {0xA0, 0};  // 1 0 1 0
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskRow);
  // Foreground (mask 1) SRCCOPY, background (mask 0) keeps the destination.
  ASSERT_TRUE(MaskBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
  EXPECT_EQ(dst.Snapshot(), (std::vector<uint32_t>{0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000}));
  DeleteObject(mask);
}

TEST(GdiRaster, StretchDibitsCountsSourceRowsFromTheBottom) {
  // A bottom-up 1x2 DIB: stored row 0 (the bottom) red, row 1 (the top) green.
  uint32_t px[2] = {0xFF0000, 0x00FF00};
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  Canvas c(1, 2, 0);
  ASSERT_EQ(StretchDIBits(c.dc, 0, 0, 1, 2, 0, 0, 1, 2, px, &bi, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(c.P(0, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(c.P(0, 1) & 0xFFFFFF, 0xFF0000u);
  // Source y 0 with height 1 is the bottom row.
  Canvas one(1, 1, 0);
  StretchDIBits(one.dc, 0, 0, 1, 1, 0, 0, 1, 1, px, &bi, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(one.P(0, 0) & 0xFFFFFF, 0xFF0000u);
  Canvas d(1, 2, 0);
  EXPECT_EQ(SetDIBitsToDevice(d.dc, 0, 0, 1, 2, 0, 0, 0, 2, px, &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(d.P(0, 0) & 0xFFFFFF, 0x00FF00u);
}

}  // namespace raster_test
