// Draw manager: colour maths and the pixel operations on memory canvases, with and without
// AlphaBlend, plus a picture of every effect for checking by eye.
#include "uilib/base/kitdrawmanager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/imagecodec.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"

namespace kitdrawmanager_test {

namespace {

constexpr COLORREF kNone = (COLORREF)-1;

// A top-down 32-bit DIB selected into a memory DC, filled with one colour.
struct Canvas {
  CDC dc;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  COLORREF* bits = nullptr;
  int w, h;
  Canvas(int cx, int cy, COLORREF bg) : w(cx), h(cy) {
    dc.CreateCompatibleDC(nullptr);
    bmp = CKitDrawManager::CreateDIB32(CSize(cx, -cy), &bits);
    old = ::SelectObject(dc.m_hDC, bmp);
    Fill(CRect(0, 0, cx, cy), bg);
  }
  ~Canvas() {
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(bmp);
  }
  void Fill(const CRect& r, COLORREF c) {
    CBrush b(c);
    dc.FillRect(r, &b);
  }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  DWORD Raw(int x, int y) const { return reinterpret_cast<const DWORD*>(bits)[y * w + x]; }
  void Set(int x, int y, COLORREF c) { dc.SetPixel(x, y, c); }
  // Every pixel of r has colour c.
  bool All(const CRect& r, COLORREF c) const {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (At(x, y) != c) return false;
    return true;
  }
  int Count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += At(x, y) == c;
    return n;
  }
};

// Sets the global values the draw manager reads.
class DrawManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    g_KitGlobalData.colorBtnHighlight = RGB(255, 255, 255);
    g_KitGlobalData.bitsPerPixel = 32;
    g_pfnKitAlphaBlend = nullptr;
    g_bKitAlphaDrawing = FALSE;
  }
  static void UseAlphaBlend(bool on) { g_pfnKitAlphaBlend = on ? &::AlphaBlend : nullptr; }
};

// ---- Colour functions --------------------------------------------------------------------------

TEST(KitDrawColors, PercentRatioAndBlend) {
  EXPECT_EQ(CKitDrawManager::ColorPercent(RGB(100, 200, 50), 50), RGB(50, 100, 25));
  EXPECT_EQ(CKitDrawManager::ColorPercent(RGB(100, 200, 50), 150), RGB(150, 255, 75));  // capped
  EXPECT_EQ(CKitDrawManager::ColorPercent(RGB(3, 3, 3), 50), RGB(1, 1, 1));             // integer division

  struct {
    int value;
    double ratio;
    int expected;
  } ratios[] = {{100, 1.3, 130}, {100, 0.5, 50},  {101, 0.5, 51},
                {200, 2.0, 255}, {0, 1.5, 128},  // a dark channel brightens from (ratio - 1) * 255
                {0, 0.5, 0},     {255, 1.0, 255}, {10, -1.0, 0}};
  for (auto& c : ratios)
    EXPECT_EQ(CKitDrawManager::ChannelByRatio(c.value, c.ratio), c.expected) << c.value << " x " << c.ratio;
  EXPECT_EQ(CKitDrawManager::ColorByRatio(RGB(100, 0, 200), 1.0, 1.5, 0.5), RGB(100, 128, 100));

  EXPECT_EQ(CKitDrawManager::BlendColors(RGB(200, 0, 100), RGB(0, 200, 100), 25), RGB(50, 150, 100));
  EXPECT_EQ(CKitDrawManager::BlendColors(RGB(255, 255, 255), RGB(0, 0, 0), 100), RGB(255, 255, 255));
  // Outside 0..100 percent the channels are clamped instead of wrapping around.
  EXPECT_EQ(CKitDrawManager::BlendColors(RGB(255, 0, 128), RGB(0, 255, 128), 150), RGB(255, 0, 128));
}

TEST(KitDrawColors, HsvOfBlackGrayAndPrimaries) {
  struct {
    COLORREF c;
    double h, s, v;
  } cases[] = {{RGB(0, 0, 0), -1, 0, 0},                  // black has no hue
               {RGB(128, 128, 128), 60, 0, 128 / 255.0},  // a gray that is not black gets hue 60
               {RGB(255, 0, 0), 0, 1, 1},
               {RGB(0, 255, 0), 120, 1, 1},
               {RGB(0, 0, 255), 240, 1, 1},
               {RGB(255, 0, 255), 300, 1, 1},
               {RGB(255, 128, 0), 60 * 128 / 255.0, 1, 1}};
  for (auto& c : cases) {
    double h, s, v;
    CKitDrawManager::RGBtoHSV(c.c, &h, &s, &v);
    EXPECT_NEAR(h, c.h, 1e-9) << std::hex << c.c;
    EXPECT_NEAR(s, c.s, 1e-9) << std::hex << c.c;
    EXPECT_NEAR(v, c.v, 1e-9) << std::hex << c.c;
  }
  for (COLORREF c : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(12, 200, 99), RGB(250, 250, 3),
                     RGB(128, 128, 128), RGB(1, 2, 3)}) {
    double h, s, v;
    CKitDrawManager::RGBtoHSV(c, &h, &s, &v);
    EXPECT_EQ(CKitDrawManager::HSVtoRGB(h, s, v), c) << std::hex << c;
  }
  // A full turn is red again.
  EXPECT_EQ(CKitDrawManager::HSVtoRGB(360, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(CKitDrawManager::HSVtoRGB(300, 1, 1), RGB(255, 0, 255));
}

TEST(KitDrawColors, HlsBothWays) {
  double h, s, l;
  CKitDrawManager::RGBtoHSL(RGB(255, 0, 0), &h, &s, &l);
  EXPECT_DOUBLE_EQ(h, 0);
  EXPECT_DOUBLE_EQ(s, 1);
  EXPECT_DOUBLE_EQ(l, 0.5);
  CKitDrawManager::RGBtoHSL(RGB(0, 0, 255), &h, &s, &l);
  EXPECT_NEAR(h, 2.0 / 3.0, 1e-12);
  CKitDrawManager::RGBtoHSL(RGB(255, 0, 128), &h, &s, &l);  // red maximum with negative hue wraps
  EXPECT_GT(h, 0.8);
  EXPECT_LT(h, 1.0);
  CKitDrawManager::RGBtoHSL(RGB(100, 100, 100), &h, &s, &l);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(h, 0);

  // Gray shortcut truncates L * 255.
  EXPECT_EQ(CKitDrawManager::HLStoRGB(0.3, 0.5, 0), RGB(127, 127, 127));
  EXPECT_EQ(CKitDrawManager::HLStoRGBDegrees(100, 0.5, 0), RGB(127, 127, 127));
  EXPECT_EQ(CKitDrawManager::HLStoRGB(0, 0.5, 1), RGB(255, 0, 0));
  EXPECT_EQ(CKitDrawManager::HLStoRGB(1.0 / 3.0, 0.5, 1), RGB(0, 255, 0));
  EXPECT_EQ(CKitDrawManager::HLStoRGBDegrees(0, 0.5, 1), RGB(255, 0, 0));
  EXPECT_EQ(CKitDrawManager::HLStoRGBDegrees(240, 0.5, 1), RGB(0, 0, 255));
  EXPECT_EQ(CKitDrawManager::HueToComponentDegrees(0.0f, 1.0f, 30.0f), 127);
  EXPECT_EQ(CKitDrawManager::HueToComponentDegrees(0.0f, 1.0f, 390.0f), 127);  // wraps by 360
  EXPECT_DOUBLE_EQ(CKitDrawManager::HueToComponent(0, 1, 0.75), 0);
  EXPECT_DOUBLE_EQ(CKitDrawManager::HueToComponent(0, 1, 1.25), 1);  // wraps to 0.25

  // Round trip through HSL loses at most the truncation.
  for (COLORREF c : {RGB(12, 200, 99), RGB(250, 250, 3), RGB(30, 60, 90), RGB(200, 10, 150)}) {
    CKitDrawManager::RGBtoHSL(c, &h, &s, &l);
    COLORREF back = CKitDrawManager::HLStoRGB(h, l, s);
    EXPECT_LE(std::abs((int)GetRValue(back) - (int)GetRValue(c)), 1) << std::hex << c;
    EXPECT_LE(std::abs((int)GetGValue(back) - (int)GetGValue(c)), 1) << std::hex << c;
    EXPECT_LE(std::abs((int)GetBValue(back) - (int)GetBValue(c)), 1) << std::hex << c;
    COLORREF deg = CKitDrawManager::HLStoRGBDegrees(h * 360, l, s);
    EXPECT_LE(std::abs((int)GetGValue(deg) - (int)GetGValue(c)), 2) << std::hex << c;
  }
}

TEST(KitDrawColors, SmartMix) {
  EXPECT_EQ(CKitDrawManager::SmartMixColors(RGB(200, 100, 50), RGB(10, 20, 30), 1.0, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(CKitDrawManager::SmartMixColors(RGB(200, 100, 50), RGB(10, 20, 30), 1.5, 3, -3), RGB(0, 0, 0));
  // A colour mixed with itself stays (up to rounding).
  COLORREF c = RGB(40, 120, 200);
  COLORREF same = CKitDrawManager::SmartMixColors(c, c, 1.0, 1, 1);
  EXPECT_NEAR(GetRValue(same), 40, 1);
  EXPECT_NEAR(GetGValue(same), 120, 1);
  EXPECT_NEAR(GetBValue(same), 200, 1);
  // The value comes from the second colour: mixing toward black gives black.
  EXPECT_EQ(CKitDrawManager::SmartMixColors(RGB(255, 0, 0), RGB(0, 0, 0), 1.0, 1, 1), RGB(0, 0, 0));
  // Hue of the mix, value of the second colour: red and white give a pale red at full value.
  COLORREF pale = CKitDrawManager::SmartMixColors(RGB(255, 0, 0), RGB(255, 255, 255), 1.0, 1, 1);
  EXPECT_EQ(GetRValue(pale), 255);
  EXPECT_EQ(GetGValue(pale), GetBValue(pale));
  EXPECT_LT(GetGValue(pale), 255);
  // A ratio scales the lightness.
  double h, s, l1, l2;
  CKitDrawManager::RGBtoHSL(CKitDrawManager::SmartMixColors(c, c, 1.0, 1, 1), &h, &s, &l1);
  CKitDrawManager::RGBtoHSL(CKitDrawManager::SmartMixColors(c, c, 1.3, 1, 1), &h, &s, &l2);
  EXPECT_NEAR(l2, std::min(1.0, l1 * 1.3), 0.01);
}

TEST(KitDrawColors, DibHelpers) {
  COLORREF* bits = reinterpret_cast<COLORREF*>(1);
  EXPECT_EQ(CKitDrawManager::CreateDIB32(CSize(0, 5), &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  bits = reinterpret_cast<COLORREF*>(1);
  EXPECT_EQ(CKitDrawManager::CreateDIB32(CSize(5, 0), &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  HBITMAP hbm = CKitDrawManager::CreateDIB32(CSize(4, 3), &bits);
  ASSERT_NE(hbm, nullptr);
  ASSERT_NE(bits, nullptr);
  BITMAP bm{};
  ASSERT_NE(::GetObject(hbm, sizeof(bm), &bm), 0);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmBitsPixel, 32);

  // Row y counts from 1 at the top of the bottom-up array; red and blue are exchanged.
  CKitDrawManager::SetDIBPixel(bits, 4, 3, 1, 1, RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(reinterpret_cast<DWORD*>(bits)[2 * 4 + 1], 0x00112233u);
  CKitDrawManager::SetDIBPixel(bits, 4, 3, 3, 3, RGB(1, 2, 3));
  EXPECT_EQ(reinterpret_cast<DWORD*>(bits)[3], 0x00010203u);
  // Positions outside the array are ignored.
  for (POINT p : {POINT{-1, 1}, POINT{4, 1}, POINT{0, 0}, POINT{0, 4}})
    CKitDrawManager::SetDIBPixel(bits, 4, 3, p.x, p.y, 0xFFFFFF);
  int nonzero = 0;
  for (int i = 0; i < 12; ++i) nonzero += reinterpret_cast<DWORD*>(bits)[i] != 0;
  EXPECT_EQ(nonzero, 2);
  ::DeleteObject(hbm);
}

// ---- Highlight and gray ------------------------------------------------------------------------

TEST_F(DrawManagerTest, HighlightWithDefaultPercentMixesAThirdOfTheHighlightColour) {
  for (COLORREF hl : {RGB(255, 255, 255), RGB(90, 150, 210)}) {
    g_KitGlobalData.colorBtnHighlight = hl;
    Canvas cv(8, 8, RGB(0, 0, 0));
    CKitDrawManager dm(cv.dc);
    EXPECT_TRUE(dm.HighlightRect(CRect(2, 2, 6, 6)));
    EXPECT_EQ(cv.At(3, 3), RGB(GetRValue(hl) / 3, GetGValue(hl) / 3, GetBValue(hl) / 3));
    EXPECT_EQ(cv.At(1, 1), RGB(0, 0, 0));  // outside the rectangle
    EXPECT_EQ(cv.At(6, 6), RGB(0, 0, 0));
  }
  // (2 * channel + highlight) / 3 on a coloured pixel.
  g_KitGlobalData.colorBtnHighlight = RGB(255, 255, 255);
  Canvas cv(4, 4, RGB(30, 60, 90));
  CKitDrawManager dm(cv.dc);
  dm.HighlightRect(CRect(0, 0, 4, 4));
  EXPECT_EQ(cv.At(0, 0), RGB((60 + 255) / 3, (120 + 255) / 3, (180 + 255) / 3));
}

TEST_F(DrawManagerTest, HighlightPercentagesBlendAndRefusals) {
  struct {
    int percent;
    COLORREF blend;
    COLORREF from, to;
    BOOL result;
  } cases[] = {
      {100, kNone, RGB(10, 20, 30), RGB(10, 20, 30), TRUE},      // unchanged
      {150, kNone, RGB(100, 20, 200), RGB(150, 30, 255), TRUE},  // scaled, capped
      {50, kNone, RGB(100, 0, 201), RGB(50, 0, 101), TRUE},
      {50, RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128), TRUE},  // half way toward the blend colour
      {25, RGB(0, 0, 255), RGB(200, 0, 0), RGB(150, 0, 64), TRUE},
      {150, RGB(255, 255, 255), RGB(10, 20, 30), RGB(10, 20, 30), FALSE},  // blend beyond 100: refused
  };
  for (auto& c : cases) {
    Canvas cv(4, 4, c.from);
    CKitDrawManager dm(cv.dc);
    EXPECT_EQ(dm.HighlightRect(CRect(0, 0, 4, 4), c.percent, kNone, 0, c.blend), c.result) << c.percent;
    EXPECT_EQ(cv.At(2, 2), c.to) << c.percent << " " << std::hex << c.blend;
  }
  Canvas cv(4, 4, RGB(0, 0, 0));
  CKitDrawManager dm(cv.dc);
  EXPECT_TRUE(dm.HighlightRect(CRect(2, 2, 2, 4)));  // empty
  EXPECT_TRUE(dm.HighlightRect(CRect(3, 3, 1, 1)));
  EXPECT_TRUE(cv.All(CRect(0, 0, 4, 4), RGB(0, 0, 0)));
}

TEST_F(DrawManagerTest, HighlightLeavesTransparentPixels) {
  Canvas cv(6, 1, RGB(0, 0, 0));
  cv.Set(0, 0, RGB(255, 0, 255));
  cv.Set(1, 0, RGB(250, 5, 250));
  cv.Set(2, 0, RGB(240, 0, 255));
  CKitDrawManager dm(cv.dc);
  // Exact match without a tolerance.
  dm.HighlightRect(CRect(0, 0, 6, 1), -1, RGB(255, 0, 255));
  EXPECT_EQ(cv.At(0, 0), RGB(255, 0, 255));
  EXPECT_NE(cv.At(1, 0), RGB(250, 5, 250));
  EXPECT_EQ(cv.At(3, 0), RGB(85, 85, 85));

  // With a tolerance every channel must lie closer than it.
  Canvas cv2(3, 1, RGB(0, 0, 0));
  cv2.Set(0, 0, RGB(255, 0, 255));
  cv2.Set(1, 0, RGB(250, 5, 250));
  cv2.Set(2, 0, RGB(240, 0, 255));
  CKitDrawManager dm2(cv2.dc);
  dm2.HighlightRect(CRect(0, 0, 3, 1), 50, RGB(255, 0, 255), 10);
  EXPECT_EQ(cv2.At(0, 0), RGB(255, 0, 255));
  EXPECT_EQ(cv2.At(1, 0), RGB(250, 5, 250));
  EXPECT_EQ(cv2.At(2, 0), RGB(120, 0, 128));  // 15 away in red: not transparent

  // With a tolerance, -1 stands for white.
  Canvas cv3(2, 1, RGB(255, 255, 255));
  cv3.Set(1, 0, RGB(200, 200, 200));
  CKitDrawManager dm3(cv3.dc);
  dm3.HighlightRect(CRect(0, 0, 2, 1), 50, kNone, 3);
  EXPECT_EQ(cv3.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(cv3.At(1, 0), RGB(100, 100, 100));
}

TEST_F(DrawManagerTest, LowColourDisplaysGetTheDitheredFill) {
  Canvas ref(4, 4, RGB(0, 0, 0));
  ref.dc.FillRect(CRect(1, 1, 3, 3), &g_KitGlobalData.brushLight);
  g_KitGlobalData.bitsPerPixel = 8;
  Canvas a(4, 4, RGB(0, 0, 0)), b(4, 4, RGB(0, 0, 0));
  CKitDrawManager da(a.dc), db(b.dc);
  EXPECT_TRUE(da.HighlightRect(CRect(1, 1, 3, 3)));
  EXPECT_TRUE(db.GrayRect(CRect(1, 1, 3, 3)));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(a.At(x, y), ref.At(x, y)) << x << "," << y;
      EXPECT_EQ(b.At(x, y), ref.At(x, y)) << x << "," << y;
    }
}

TEST_F(DrawManagerTest, GrayRect) {
  struct {
    int percent;
    COLORREF disabled;
    COLORREF from, to;
  } cases[] = {
      {-1, kNone, RGB(255, 0, 0), RGB(191, 191, 191)},      // gray 127 halfway to white
      {-1, RGB(0, 0, 0), RGB(255, 0, 0), RGB(64, 64, 64)},  // 127 + (0 - 127) / 2
      {-1, RGB(255, 0, 100), RGB(0, 0, 255), RGB(191, 64, 114)},
      {100, kNone, RGB(255, 0, 0), RGB(127, 127, 127)},
      {50, kNone, RGB(255, 0, 0), RGB(64, 64, 64)},
      {200, kNone, RGB(200, 100, 100), RGB(255, 255, 255)},
  };
  for (auto& c : cases) {
    Canvas cv(3, 3, c.from);
    CKitDrawManager dm(cv.dc);
    EXPECT_TRUE(dm.GrayRect(CRect(0, 0, 3, 3), c.percent, kNone, c.disabled));
    EXPECT_EQ(cv.At(1, 1), c.to) << c.percent << " " << std::hex << c.from;
  }
  // The transparent colour is kept.
  Canvas cv(3, 1, RGB(255, 0, 0));
  cv.Set(1, 0, RGB(0, 255, 0));
  CKitDrawManager dm(cv.dc);
  dm.GrayRect(CRect(0, 0, 3, 1), 100, RGB(0, 255, 0));
  EXPECT_EQ(cv.At(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(cv.At(0, 0), RGB(127, 127, 127));
  EXPECT_TRUE(dm.GrayRect(CRect(1, 1, 1, 1)));
}

// ---- Flip --------------------------------------------------------------------------------------

TEST_F(DrawManagerTest, FlipRectMirrors) {
  const COLORREF a = RGB(255, 0, 0), b = RGB(0, 255, 0), c = RGB(0, 0, 255), d = RGB(255, 255, 0), e = RGB(0, 255, 255);
  {
    Canvas cv(6, 1, RGB(9, 9, 9));
    COLORREF row[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) cv.Set(1 + i, 0, row[i]);
    CKitDrawManager dm(cv.dc);
    EXPECT_TRUE(dm.FlipRect(CRect(1, 0, 5, 1), TRUE));
    EXPECT_EQ(cv.At(1, 0), d);
    EXPECT_EQ(cv.At(2, 0), c);
    EXPECT_EQ(cv.At(3, 0), b);
    EXPECT_EQ(cv.At(4, 0), a);
    EXPECT_EQ(cv.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(cv.At(5, 0), RGB(9, 9, 9));
  }
  {
    // Odd height, vertical: the middle row stays.
    Canvas cv(2, 3, RGB(0, 0, 0));
    cv.Set(0, 0, a);
    cv.Set(0, 1, e);
    cv.Set(0, 2, c);
    cv.Set(1, 2, b);
    CKitDrawManager dm(cv.dc);
    EXPECT_TRUE(dm.FlipRect(CRect(0, 0, 2, 3), FALSE));
    EXPECT_EQ(cv.At(0, 0), c);
    EXPECT_EQ(cv.At(1, 0), b);
    EXPECT_EQ(cv.At(0, 1), e);
    EXPECT_EQ(cv.At(0, 2), a);
    EXPECT_EQ(cv.At(1, 2), RGB(0, 0, 0));
  }
  {
    // Not inside the clip box: nothing is drawn.
    Canvas cv(4, 1, RGB(0, 0, 0));
    cv.Set(0, 0, a);
    CKitDrawManager dm(cv.dc);
    EXPECT_FALSE(dm.FlipRect(CRect(0, 0, 5, 1), TRUE));
    EXPECT_EQ(cv.At(0, 0), a);
    cv.dc.IntersectClipRect(0, 0, 2, 1);
    EXPECT_FALSE(dm.FlipRect(CRect(0, 0, 4, 1), TRUE));
    EXPECT_EQ(cv.At(0, 0), a);
    EXPECT_TRUE(dm.FlipRect(CRect(0, 0, 2, 1), TRUE));
    EXPECT_EQ(cv.At(1, 0), a);
  }
}

// ---- Gradients ---------------------------------------------------------------------------------

TEST_F(DrawManagerTest, GradientDirections) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  for (bool alpha : {false, true}) {
    g_bKitAlphaDrawing = alpha;
    Canvas cv(64, 64, RGB(0, 255, 0));
    CKitDrawManager dm(cv.dc);
    EXPECT_TRUE(dm.FillGradient(CRect(0, 0, 64, 64), red, blue, TRUE));
    EXPECT_EQ(cv.At(10, 63), red) << alpha;            // start at the bottom
    EXPECT_EQ(cv.At(10, 0), RGB(3, 0, 251)) << alpha;  // band 63 at the top
    EXPECT_EQ(cv.At(40, 31), RGB(127, 0, 127)) << alpha;
    for (int y = 1; y < 64; ++y) EXPECT_GE(GetRValue(cv.At(5, y)), GetRValue(cv.At(5, y - 1)));
    // Drawn through the work bitmap, every pixel carries opaque alpha.
    EXPECT_EQ(cv.Raw(3, 3) >> 24, alpha ? 0xFFu : 0u);

    Canvas cv2(64, 8, RGB(0, 255, 0));
    CKitDrawManager dm2(cv2.dc);
    EXPECT_TRUE(dm2.FillGradient(CRect(0, 0, 64, 8), red, blue, FALSE));
    EXPECT_EQ(cv2.At(0, 4), red);  // start at the left
    EXPECT_EQ(cv2.At(63, 4), RGB(3, 0, 251));
  }
  // Alpha mode normalises the rectangle.
  g_bKitAlphaDrawing = TRUE;
  Canvas cv(8, 8, RGB(0, 255, 0));
  CKitDrawManager dm(cv.dc);
  EXPECT_TRUE(dm.FillGradient(CRect(8, 8, 0, 0), red, red));
  EXPECT_TRUE(cv.All(CRect(0, 0, 8, 8), red));
}

TEST_F(DrawManagerTest, GradientFlatParts) {
  const COLORREF s = RGB(200, 0, 0), f = RGB(0, 0, 200), bg = RGB(0, 255, 0);
  {
    // Equal colours: one solid fill.
    Canvas cv(10, 10, bg);
    CKitDrawManager dm(cv.dc);
    dm.FillGradientBands(CRect(2, 2, 8, 8), s, s, TRUE, 0, 0);
    EXPECT_TRUE(cv.All(CRect(2, 2, 8, 8), s));
    EXPECT_EQ(cv.At(1, 1), bg);
  }
  {
    // 60 + 50 percent: only the two flat parts, the top 60 % in the finish colour, then 50 %
    // of the remaining 40 % at the bottom in the start colour.
    Canvas cv(4, 100, bg);
    CKitDrawManager dm(cv.dc);
    dm.FillGradientBands(CRect(0, 0, 4, 100), s, f, TRUE, 60, 50);
    EXPECT_TRUE(cv.All(CRect(0, 0, 4, 60), f));
    EXPECT_TRUE(cv.All(CRect(0, 60, 4, 80), bg));
    EXPECT_TRUE(cv.All(CRect(0, 80, 4, 100), s));
  }
  {
    // Vertical with flats: start colour at the left, finish at the right, bands between.
    Canvas cv(100, 2, bg);
    CKitDrawManager dm(cv.dc);
    dm.FillGradientBands(CRect(0, 0, 100, 2), s, f, FALSE, 20, 25);
    EXPECT_TRUE(cv.All(CRect(0, 0, 20, 2), s));
    EXPECT_TRUE(cv.All(CRect(80, 0, 100, 2), f));
    EXPECT_EQ(cv.Count(bg), 0);
    // 60 pixels in 64 bands: the first band is empty, the second (196, 0, 3) begins the ramp.
    EXPECT_EQ(cv.At(20, 0), RGB(196, 0, 3));
    EXPECT_EQ(cv.At(79, 0), RGB(3, 0, 196));
    for (int x = 21; x < 80; ++x) EXPECT_LE(GetRValue(cv.At(x, 0)), GetRValue(cv.At(x - 1, 0))) << x;
  }
}

TEST_F(DrawManagerTest, AngledGradients) {
  const COLORREF s = RGB(255, 0, 0), f = RGB(0, 0, 255);
  auto same = [](const Canvas& a, const Canvas& b) {
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x)
        if (a.At(x, y) != b.At(x, y)) return false;
    return true;
  };
  struct {
    int angle;
    COLORREF a, b;
    BOOL horz;
  } rightAngles[] = {{0, s, f, FALSE}, {360, s, f, FALSE}, {90, s, f, TRUE}, {180, f, s, FALSE}, {270, f, s, TRUE}};
  for (auto& c : rightAngles) {
    Canvas got(32, 20, 0), want(32, 20, 0);
    CKitDrawManager(got.dc).FillAngledGradient(CRect(0, 0, 32, 20), s, f, c.angle);
    CKitDrawManager(want.dc).FillGradient(CRect(0, 0, 32, 20), c.a, c.b, c.horz);
    EXPECT_TRUE(same(got, want)) << c.angle;
  }
  // Any other angle covers the whole rectangle with band colours, start and finish at opposite corners.
  for (int angle : {45, 135, 30, -60}) {
    Canvas cv(40, 30, RGB(0, 255, 0));
    CKitDrawManager dm(cv.dc);
    EXPECT_TRUE(dm.FillAngledGradient(CRect(5, 5, 35, 25), s, f, angle));
    EXPECT_TRUE(cv.All(CRect(0, 0, 40, 5), RGB(0, 255, 0))) << angle;
    EXPECT_EQ(cv.Count(RGB(0, 255, 0)), 40 * 30 - 30 * 20) << angle;
    int minRed = 255, maxRed = 0;
    for (POINT p : {POINT{5, 5}, POINT{34, 5}, POINT{5, 24}, POINT{34, 24}}) {
      minRed = std::min<int>(minRed, GetRValue(cv.At(p.x, p.y)));
      maxRed = std::max<int>(maxRed, GetRValue(cv.At(p.x, p.y)));
    }
    EXPECT_GT(maxRed - minRed, 150) << angle;
  }
  Canvas cv(4, 4, 0);
  EXPECT_TRUE(CKitDrawManager(cv.dc).FillAngledGradient(CRect(0, 0, 4, 4), s, s, 45));
  EXPECT_TRUE(cv.All(CRect(0, 0, 4, 4), s));
}

// ---- Shadows -----------------------------------------------------------------------------------

TEST_F(DrawManagerTest, ShadowLayersAndFades) {
  const COLORREF white = RGB(255, 255, 255);
  Canvas cv(60, 60, white);
  CKitDrawManager dm(cv.dc);
  EXPECT_TRUE(dm.DrawShadow(CRect(10, 10, 40, 40), 0, 100, 65));
  EXPECT_TRUE(dm.DrawShadow(CRect(10, 10, 10, 40), 6, 100, 65));
  EXPECT_EQ(cv.Count(white), 60 * 60);

  // The popup menu's shadow: edge layers 65..90 % from the inside out.
  EXPECT_TRUE(dm.DrawShadow(CRect(10, 10, 40, 40), 6, 100, 65));
  const int edge[] = {65, 70, 75, 80, 85, 90};
  for (int k = 0; k < 6; ++k) {
    BYTE v = (BYTE)(255 * edge[k] / 100);
    EXPECT_EQ(cv.At(40 + k, 25), RGB(v, v, v)) << "side layer " << k;
    EXPECT_EQ(cv.At(25, 39 + k), RGB(v, v, v)) << "bottom layer " << k;
  }
  EXPECT_EQ(cv.At(46, 25), white);  // beyond the shadow
  EXPECT_EQ(cv.At(25, 46), white);
  EXPECT_EQ(cv.At(9, 25), white);   // nothing on the left
  EXPECT_EQ(cv.At(41, 10), white);  // the top-right fade starts lower
  EXPECT_EQ(cv.At(20, 20), white);  // inside the rectangle
  // The fades are lighter than the edges next to them.
  EXPECT_GT(GetRValue(cv.At(40, 16)), GetRValue(cv.At(40, 25)));
  EXPECT_GT(GetRValue(cv.At(16, 39)), GetRValue(cv.At(25, 39)));
}

TEST_F(DrawManagerTest, ShadowBaseColourAndLeftHand) {
  Canvas cv(60, 40, RGB(200, 200, 200));
  CKitDrawManager dm(cv.dc);
  EXPECT_TRUE(dm.DrawShadow(CRect(20, 5, 50, 30), 4, 100, 60, nullptr, nullptr, RGB(0, 0, 255), FALSE));
  // Left-hand: the layers are counted from the rectangle's left column outward (60, 70, 80,
  // 90 %), each tinted a quarter toward the base colour; nothing on the right.
  const int layer[] = {60, 70, 80, 90};
  for (int k = 0; k < 4; ++k) {
    int v = 200 * layer[k] / 100;
    EXPECT_EQ(cv.At(20 - k, 15), RGB(3 * v / 4, 3 * v / 4, (3 * v + 255) / 4)) << k;
  }
  EXPECT_EQ(cv.At(50, 15), RGB(200, 200, 200));
  EXPECT_EQ(cv.At(52, 15), RGB(200, 200, 200));
  EXPECT_LT(GetRValue(cv.At(19, 15)), GetRValue(cv.At(16, 15)));
}

TEST_F(DrawManagerTest, ShadowStripsAreSavedAndReplayed) {
  const COLORREF bg = RGB(220, 230, 240);
  CBitmap bottom, side;
  Canvas first(80, 80, bg);
  EXPECT_TRUE(CKitDrawManager(first.dc).DrawShadow(CRect(10, 10, 50, 60), 6, 100, 65, &bottom, &side));
  ASSERT_NE(bottom.GetSafeHandle(), nullptr);
  ASSERT_NE(side.GetSafeHandle(), nullptr);
  BITMAP bm{};
  bottom.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 46);
  EXPECT_EQ(bm.bmHeight, 7);
  side.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 7);
  EXPECT_EQ(bm.bmHeight, 56);

  // A fresh target with only the strips drawn matches the computed shadow around the rectangle.
  Canvas second(80, 80, bg);
  EXPECT_TRUE(CKitDrawManager(second.dc).DrawShadow(CRect(10, 10, 50, 60), 6, 100, 65, &bottom, &side));
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      bool inStrips = (x >= 50 && x < 56 && y >= 10 && y < 66) || (x >= 10 && x < 56 && y >= 60 && y < 66);
      if (inStrips) {
        EXPECT_EQ(second.At(x, y), first.At(x, y)) << x << "," << y;
      } else if (x >= 50 || y >= 60) {
        EXPECT_EQ(second.At(x, y), bg) << x << "," << y;
      }
    }
  // Only one strip given: computed, and that strip saved.
  CBitmap onlySide;
  Canvas third(80, 80, bg);
  EXPECT_TRUE(CKitDrawManager(third.dc).DrawShadow(CRect(10, 10, 50, 60), 6, 100, 65, nullptr, &onlySide));
  EXPECT_NE(onlySide.GetSafeHandle(), nullptr);
  EXPECT_EQ(third.At(50, 30), first.At(50, 30));
}

TEST_F(DrawManagerTest, ShadowOfASmallRectangleStaysInsideItsBitmap) {
  // The fade loops reach beyond a rectangle smaller than the depth; nothing may be written
  // outside the shadow bitmap (the sanitizers watch this).
  for (CSize sz : {CSize(1, 1), CSize(2, 30), CSize(30, 2), CSize(5, 5)}) {
    for (BOOL right : {TRUE, FALSE}) {
      Canvas cv(50, 50, RGB(255, 255, 255));
      CRect r(CPoint(20, 20), sz);
      EXPECT_TRUE(CKitDrawManager(cv.dc).DrawShadow(r, 8, 100, 50, nullptr, nullptr, kNone, right));
      CRect area(right ? r.left : r.left - 8, r.top, (right ? r.right + 8 : r.right), r.bottom + 8);
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
          if (!area.PtInRect(CPoint(x, y))) {
            ASSERT_EQ(cv.At(x, y), RGB(255, 255, 255)) << x << "," << y;
          }
    }
  }
}

// ---- Shaded ring -------------------------------------------------------------------------------

TEST_F(DrawManagerTest, ShadedRing) {
  Canvas cv(60, 60, RGB(255, 255, 255));
  CKitDrawManager dm(cv.dc);
  EXPECT_FALSE(dm.DrawShadedRing(CRect(0, 0, 4, 40), RGB(0, 0, 0), RGB(255, 0, 0)));
  EXPECT_FALSE(dm.DrawShadedRing(CRect(0, 0, 40, 4), RGB(0, 0, 0), RGB(255, 0, 0)));
  EXPECT_EQ(cv.Count(RGB(255, 255, 255)), 3600);

  // A circle with a border ring, a shaded ring and a face.
  const COLORREF border = RGB(10, 20, 30), face = RGB(0, 200, 0);
  EXPECT_TRUE(dm.DrawShadedRing(CRect(10, 10, 50, 50), RGB(0, 0, 0), RGB(200, 0, 0), border, 0, 2, face));
  EXPECT_EQ(cv.At(30, 30), face);  // centre
  EXPECT_EQ(cv.At(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(cv.At(11, 11), RGB(255, 255, 255));  // corner outside the circle
  EXPECT_GT(cv.Count(border), 80);
  // The second ring runs from the start colour (at the start angle, the right) to the finish
  // colour (opposite, the left).
  COLORREF right = cv.At(48, 30), left = cv.At(12, 30);
  EXPECT_LT(GetRValue(right), 20);
  EXPECT_GT(GetRValue(left), 180);
  EXPECT_EQ(GetGValue(left), 0);
}

TEST_F(DrawManagerTest, ShadedRingCapsules) {
  // Wider than high: circles at the ends joined by straight rows.
  Canvas wide(100, 40, RGB(255, 255, 255));
  EXPECT_TRUE(
      CKitDrawManager(wide.dc).DrawShadedRing(CRect(10, 5, 90, 35), RGB(0, 0, 255), RGB(0, 0, 255), kNone, 45, 1));
  for (int x = 30; x < 70; ++x) {
    bool top = false, bottom = false;
    for (int y = 4; y < 10; ++y) top |= wide.At(x, y) == RGB(0, 0, 255);
    for (int y = 30; y < 36; ++y) bottom |= wide.At(x, y) == RGB(0, 0, 255);
    EXPECT_TRUE(top) << x;
    EXPECT_TRUE(bottom) << x;
  }
  EXPECT_EQ(wide.At(50, 20), RGB(255, 255, 255));
  // Taller than wide: straight columns on the sides.
  Canvas tall(40, 100, RGB(255, 255, 255));
  EXPECT_TRUE(CKitDrawManager(tall.dc).DrawShadedRing(CRect(5, 10, 35, 90), RGB(0, 0, 255), RGB(0, 0, 255), kNone, 45,
                                                      1, RGB(255, 0, 0)));
  for (int y = 30; y < 70; ++y) {
    bool l = false, r = false;
    for (int x = 4; x < 10; ++x) l |= tall.At(x, y) == RGB(0, 0, 255);
    for (int x = 30; x < 36; ++x) r |= tall.At(x, y) == RGB(0, 0, 255);
    EXPECT_TRUE(l) << y;
    EXPECT_TRUE(r) << y;
    EXPECT_EQ(tall.At(20, y), RGB(255, 0, 0)) << y;  // face
  }
}

// ---- Alpha shapes ------------------------------------------------------------------------------

TEST_F(DrawManagerTest, LinePixels) {
  for (bool alpha : {false, true}) {
    UseAlphaBlend(alpha);
    Canvas cv(10, 10, RGB(255, 255, 255));
    CKitDrawManager dm(cv.dc);
    EXPECT_FALSE(dm.DrawLine(0, 0, 5, 2, kNone));
    EXPECT_TRUE(dm.DrawLine(3, 3, 3, 3, RGB(0, 0, 0)));
    EXPECT_EQ(cv.Count(RGB(0, 0, 0)), 0);

    EXPECT_TRUE(dm.DrawLine(0, 0, 5, 2, RGB(0, 0, 0)));
    EXPECT_EQ(cv.Count(RGB(0, 0, 0)), 6) << alpha;
    EXPECT_EQ(cv.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(cv.At(5, 2), RGB(0, 0, 0));
    // Every column of the line holds one pixel; the rest of the bounding box keeps the background.
    for (int x = 0; x <= 5; ++x) {
      int n = 0;
      for (int y = 0; y <= 2; ++y) n += cv.At(x, y) == RGB(0, 0, 0);
      EXPECT_EQ(n, 1) << x;
    }
  }
  // Steep and reversed lines: one pixel per row, from end to end.
  UseAlphaBlend(true);
  Canvas cv(10, 10, RGB(255, 255, 255));
  CKitDrawManager dm(cv.dc);
  EXPECT_TRUE(dm.DrawLine(7, 9, 4, 1, RGB(255, 0, 0)));
  EXPECT_EQ(cv.Count(RGB(255, 0, 0)), 9);
  EXPECT_EQ(cv.At(7, 9), RGB(255, 0, 0));
  EXPECT_EQ(cv.At(4, 1), RGB(255, 0, 0));
}

TEST_F(DrawManagerTest, RectFrameAndFill) {
  const COLORREF bg = RGB(50, 60, 70), line = RGB(255, 0, 0), fill = RGB(0, 0, 255);
  for (bool alpha : {false, true}) {
    UseAlphaBlend(alpha);
    Canvas cv(12, 12, bg);
    CKitDrawManager dm(cv.dc);
    EXPECT_FALSE(dm.DrawRect(CRect(1, 1, 9, 9), kNone, kNone));
    EXPECT_TRUE(dm.DrawRect(CRect(9, 9, 1, 1), kNone, line));  // normalised
    EXPECT_TRUE(cv.All(CRect(2, 2, 8, 8), bg)) << alpha;       // interior left alone
    EXPECT_TRUE(cv.All(CRect(1, 1, 9, 2), line));
    EXPECT_TRUE(cv.All(CRect(1, 8, 9, 9), line));
    EXPECT_TRUE(cv.All(CRect(1, 1, 2, 9), line));
    EXPECT_TRUE(cv.All(CRect(8, 1, 9, 9), line));
    EXPECT_EQ(cv.At(9, 9), bg);

    Canvas cv2(12, 12, bg);
    CKitDrawManager dm2(cv2.dc);
    EXPECT_TRUE(dm2.DrawRect(CRect(2, 2, 10, 10), fill, kNone));
    EXPECT_TRUE(cv2.All(CRect(2, 2, 10, 10), fill));
    EXPECT_EQ(cv2.Raw(5, 5) >> 24, 0xFFu);  // opaque alpha written
    EXPECT_TRUE(dm2.DrawRect(CRect(0, 0, 4, 4), fill, line));
    EXPECT_EQ(cv2.At(0, 0), line);
    EXPECT_EQ(cv2.At(2, 2), fill);
    EXPECT_TRUE(dm2.DrawRect(CRect(5, 5, 5, 9), fill, line));  // empty
  }
}

TEST_F(DrawManagerTest, EllipseFillAndOutline) {
  const COLORREF bg = RGB(255, 255, 255), fill = RGB(0, 160, 0), line = RGB(0, 0, 0);
  for (bool alpha : {false, true}) {
    UseAlphaBlend(alpha);
    Canvas cv(50, 40, bg);
    CKitDrawManager dm(cv.dc);
    EXPECT_FALSE(dm.DrawEllipse(CRect(0, 0, 10, 10), kNone, kNone));
    EXPECT_TRUE(dm.DrawEllipse(CRect(5, 5, 45, 35), fill, line));
    EXPECT_EQ(cv.At(25, 20), fill) << alpha;
    EXPECT_EQ(cv.At(5, 5), bg);  // corners stay
    EXPECT_EQ(cv.At(44, 34), bg);
    EXPECT_EQ(cv.At(4, 20), bg);
    // The outline darkens the pixels where the curve crosses the axes.
    EXPECT_LT(GetGValue(cv.At(5, 20)), 100) << alpha;
    EXPECT_LT(GetGValue(cv.At(25, 5)), 100) << alpha;
    EXPECT_LT(GetGValue(cv.At(44, 20)), 100) << alpha;

    // Outline only: the inside keeps the background, the outline blends with it.
    Canvas cv2(50, 40, bg);
    CKitDrawManager dm2(cv2.dc);
    EXPECT_TRUE(dm2.DrawEllipse(CRect(5, 5, 45, 35), kNone, line));
    EXPECT_EQ(cv2.At(25, 20), bg);
    EXPECT_LT(GetRValue(cv2.At(5, 20)), 100);
    int partial = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x) {
        int r = GetRValue(cv2.At(x, y));
        partial += r > 20 && r < 235;
      }
    EXPECT_GT(partial, 10) << "anti-aliased pixels, " << alpha;
    // A line colour of -1 takes the fill colour; one-pixel-thin boxes work.
    EXPECT_TRUE(dm2.DrawEllipse(CRect(0, 0, 1, 10), RGB(9, 9, 9), kNone));
    EXPECT_TRUE(cv2.All(CRect(0, 0, 1, 10), RGB(9, 9, 9)));
    EXPECT_TRUE(dm2.DrawEllipse(CRect(20, 20, 20, 30), fill, line));
  }
}

TEST_F(DrawManagerTest, BlitWithAlphaFallsBackToCopies) {
  Canvas src(4, 4, RGB(10, 20, 30));
  Canvas dst(8, 8, RGB(200, 200, 200));
  EXPECT_TRUE(CKitDrawManager::BlitWithAlpha(dst.dc, CRect(0, 0, 4, 4), src.dc, CRect(0, 0, 4, 4)));
  EXPECT_EQ(dst.At(3, 3), RGB(10, 20, 30));
  EXPECT_TRUE(CKitDrawManager::BlitWithAlpha(dst.dc, CRect(0, 0, 8, 8), src.dc, CRect(0, 0, 4, 4)));  // stretched
  EXPECT_EQ(dst.At(7, 7), RGB(10, 20, 30));
  // With AlphaBlend, fully transparent source pixels leave the target alone.
  UseAlphaBlend(true);
  Canvas clear(4, 4, 0);
  std::fill(reinterpret_cast<DWORD*>(clear.bits), reinterpret_cast<DWORD*>(clear.bits) + 16, 0u);
  Canvas dst2(4, 4, RGB(200, 200, 200));
  EXPECT_TRUE(CKitDrawManager::BlitWithAlpha(dst2.dc, CRect(0, 0, 4, 4), clear.dc, CRect(0, 0, 4, 4)));
  EXPECT_EQ(dst2.At(1, 1), RGB(200, 200, 200));
}

// ---- Picture -----------------------------------------------------------------------------------

TEST_F(DrawManagerTest, PictureOfTheEffects) {
  UseAlphaBlend(true);
  const COLORREF face = RGB(236, 233, 216);
  Canvas cv(480, 300, face);
  CKitDrawManager dm(cv.dc);
  // Row 1: gradients.
  dm.FillGradient(CRect(10, 10, 90, 90), RGB(255, 0, 0), RGB(0, 0, 255), TRUE);
  dm.FillGradient(CRect(100, 10, 180, 90), RGB(255, 0, 0), RGB(0, 0, 255), FALSE);
  dm.FillGradient(CRect(190, 10, 270, 90), RGB(255, 255, 255), RGB(0, 80, 160), TRUE, 20, 20);
  dm.FillAngledGradient(CRect(280, 10, 360, 90), RGB(255, 200, 0), RGB(0, 120, 0), 45);
  dm.FillAngledGradient(CRect(370, 10, 470, 90), RGB(255, 200, 0), RGB(0, 120, 0), 135);
  // Row 2: shadows and shaded rings.
  cv.Fill(CRect(10, 110, 90, 180), RGB(255, 255, 255));
  dm.DrawShadow(CRect(10, 110, 90, 180), 6, 100, 65);
  cv.Fill(CRect(120, 110, 190, 180), RGB(255, 255, 255));
  dm.DrawShadow(CRect(120, 110, 190, 180), 5, 100, 75, nullptr, nullptr, RGB(0, 0, 255), FALSE);
  dm.DrawShadedRing(CRect(210, 105, 280, 175), RGB(40, 40, 40), RGB(230, 230, 230), RGB(0, 0, 0), 45, 4,
                    RGB(250, 250, 200));
  dm.DrawShadedRing(CRect(290, 115, 470, 165), RGB(0, 60, 160), RGB(180, 220, 255), kNone, 90, 3);
  // Row 3: highlight and gray over a coloured sample, alpha shapes.
  for (int i = 0; i < 4; ++i) {
    static const COLORREF sample[] = {RGB(200, 30, 30), RGB(30, 160, 30), RGB(30, 60, 200), RGB(40, 40, 40)};
    cv.Fill(CRect(10 + i * 20, 200, 30 + i * 20, 290), sample[i]);
  }
  dm.HighlightRect(CRect(10, 200, 90, 230));
  dm.GrayRect(CRect(10, 260, 90, 290), -1);
  dm.DrawEllipse(CRect(110, 200, 200, 290), RGB(120, 180, 255), RGB(0, 0, 128));
  dm.DrawEllipse(CRect(210, 210, 330, 280), kNone, RGB(160, 0, 0));
  dm.DrawRect(CRect(340, 200, 400, 290), RGB(255, 230, 150), RGB(120, 80, 0));
  dm.DrawRect(CRect(410, 200, 470, 290), kNone, RGB(0, 0, 0));
  for (int i = 0; i < 6; ++i) dm.DrawLine(415, 205 + i * 14, 465, 285 - i * 14, RGB(0, 100 + i * 25, 0));

  std::string dir = TAVERIX_TEST_OUTPUT;
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  // Writes the canvas part `part`, each pixel `zoom` times, as a PNG.
  auto save = [&](const CRect& part, int zoom, const char* name) {
    DecodedImage img;
    ASSERT_TRUE(img.Allocate(part.Width() * zoom, part.Height() * zoom));
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        COLORREF c = cv.At(part.left + x / zoom, part.top + y / zoom);
        uint8_t* p = img.Row(y) + x * 4;
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
        p[3] = 255;
      }
    EXPECT_EQ(EncodeImageFile(img, "image/png", (dir + "/" + name).c_str()), ImageStatus::Ok);
  };
  save(CRect(0, 0, cv.w, cv.h), 1, "kitdrawmanager_effects.png");
  save(CRect(100, 100, 340, 300), 4, "kitdrawmanager_effects_zoom.png");
}

}  // namespace

}  // namespace kitdrawmanager_test
