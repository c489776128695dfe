// Toolbar image strips: loading resources (colour mapping, alpha), the strip rules, every
// drawing state on a 32-bit surface (with a picture), files written and read back, copies,
// mirroring, graying, regions and the transparent copy.
#include "uilib/base/kittoolbarimages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/core/resource.h"
#include "platform/core/winfile.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/imagecodec.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "platform/win/loadimage.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"
#include "uilib/base/kitcommandimages.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"

namespace kittoolbarimages_test {

namespace {

const COLORREF kFace = RGB(212, 208, 200);  // the system's button face
using Canvas = uitest::CanvasOn<kFace>;

// Resource ids of the test strips.
constexpr WORD kIdStrip4 = 31001;    // four 16 x 15 images, 4 bits per pixel
constexpr WORD kIdStrip24 = 31002;   // the classic grays and black, 24 bits per pixel
constexpr WORD kIdAlphaPre = 31003;  // 32 bits, already premultiplied
constexpr WORD kIdAlphaRaw = 31004;  // 32 bits, straight alpha
constexpr WORD kIdStrip4b = 31005;   // one more 16 x 15 image

void Put16(std::vector<BYTE>& v, uint32_t x) {
  v.push_back(BYTE(x));
  v.push_back(BYTE(x >> 8));
}
void Put32(std::vector<BYTE>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}

// A packed DIB (bottom-up). pixel(x, y) answers a palette index for 8 bits or less, a COLORREF
// for 24 bits and 0xAARRGGBB for 32 bits.
std::vector<BYTE> MakeDib(int cx, int cy, int bpp, const std::vector<COLORREF>& palette,
                          const std::function<DWORD(int, int)>& pixel) {
  std::vector<BYTE> d;
  Put32(d, 40);
  Put32(d, uint32_t(cx));
  Put32(d, uint32_t(cy));
  Put16(d, 1);
  Put16(d, uint32_t(bpp));
  Put32(d, 0);
  Put32(d, 0);
  Put32(d, 0);
  Put32(d, 0);
  Put32(d, bpp <= 8 ? uint32_t(palette.size()) : 0);
  Put32(d, 0);
  if (bpp <= 8)
    for (COLORREF c : palette) Put32(d, uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c));
  const size_t stride = ((size_t(cx) * bpp + 31) / 32) * 4;
  for (int y = cy - 1; y >= 0; --y) {
    std::vector<BYTE> row(stride, 0);
    for (int x = 0; x < cx; ++x) {
      const DWORD p = pixel(x, y);
      if (bpp == 4) {
        row[size_t(x) / 2] |= BYTE(x % 2 ? p : p << 4);
      } else if (bpp == 8) {
        row[size_t(x)] = BYTE(p);
      } else if (bpp == 24) {
        row[size_t(x) * 3] = GetBValue(p);
        row[size_t(x) * 3 + 1] = GetGValue(p);
        row[size_t(x) * 3 + 2] = GetRValue(p);
      } else {
        for (int k = 0; k < 4; ++k) row[size_t(x) * 4 + k] = BYTE(p >> (8 * k));
      }
    }
    d.insert(d.end(), row.begin(), row.end());
  }
  return d;
}

// The four-image strip: a yellow box framed in black, a red diagonal, a blue disc with a
// white centre and a green cross, all on the classic gray.
const std::vector<COLORREF> kPalette = {RGB(0, 0, 0),       RGB(255, 0, 0),     RGB(0, 160, 0),
                                        RGB(0, 0, 255),     RGB(128, 128, 128), RGB(192, 192, 192),
                                        RGB(255, 255, 255), RGB(255, 255, 0)};
DWORD FourImages(int x, int y) {
  const int i = x / 16, u = x % 16;
  switch (i) {
    case 0:
      if (u >= 3 && u <= 12 && y >= 3 && y <= 11) return (u == 3 || u == 12 || y == 3 || y == 11) ? 0 : 7;
      break;
    case 1:
      if (u >= 2 && u <= 13 && (u - y == 0 || u - y == 1)) return 1;
      break;
    case 2: {
      const int dx = u - 8, dy = y - 7;
      if (dx * dx + dy * dy <= 2) return 6;
      if (dx * dx + dy * dy <= 26) return 3;
      break;
    }
    default:
      if ((u >= 7 && u <= 9 && y >= 2 && y <= 12) || (y >= 6 && y <= 8 && u >= 3 && u <= 13)) return 2;
  }
  return 5;
}

struct TestResources {
  std::vector<BYTE> strip4 = MakeDib(64, 15, 4, kPalette, FourImages);
  std::vector<BYTE> strip4b = MakeDib(16, 15, 4, kPalette, [](int x, int y) { return x == y ? 1u : 5u; });
  // Columns of black, 0x808080, 0xC0C0C0, white and a colour of its own (4 pixels each).
  std::vector<BYTE> strip24 = MakeDib(20, 4, 24, {}, [](int x, int) -> DWORD {
    const COLORREF c[] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 90, 200)};
    return c[x / 4];
  });
  // Alpha 128 with channels below it (premultiplied), and opaque pixels.
  std::vector<BYTE> alphaPre = MakeDib(16, 15, 32, {}, [](int x, int) -> DWORD {
    return x < 8 ? 0x80643214u : 0xFFC86432u;
  });
  std::vector<BYTE> alphaRaw = MakeDib(16, 15, 32, {}, [](int x, int) -> DWORD {
    return x < 8 ? 0x80C86432u : 0x00000000u;
  });
  std::vector<ResourceEntry> table;
  TestResources() {
    table = {{2, nullptr, kIdStrip4, nullptr, strip4.data(), DWORD(strip4.size())},
             {2, nullptr, kIdStrip24, nullptr, strip24.data(), DWORD(strip24.size())},
             {2, nullptr, kIdAlphaPre, nullptr, alphaPre.data(), DWORD(alphaPre.size())},
             {2, nullptr, kIdAlphaRaw, nullptr, alphaRaw.data(), DWORD(alphaRaw.size())},
             {2, nullptr, kIdStrip4b, nullptr, strip4b.data(), DWORD(strip4b.size())}};
  }
};

TestResources& Resources() {
  static TestResources* r = new TestResources;
  return *r;
}

std::string OutDir() {
  std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/strips";
  EXPECT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  return dir;
}

std::vector<BYTE> ReadFile(const std::string& path) {
  std::vector<BYTE> bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = fgetc(f)) != EOF) bytes.push_back(BYTE(c));
  fclose(f);
  return bytes;
}

uint32_t Rd32(const std::vector<BYTE>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

class ToolBarImagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    AfxRegisterResources(Resources().table.data(), Resources().table.size());
  }
  void TearDown() override { AfxUnregisterResources(Resources().table.data()); }

  // Draws one image in one pass.
  static BOOL DrawOne(CKitToolBarImages& strip, CDC& dc, int x, int y, int i, BOOL disabled = FALSE,
                      BOOL shadow = FALSE, BOOL fade = FALSE, BOOL inactive = FALSE, BOOL hilite = FALSE) {
    CKitDrawState ds;
    if (!strip.PrepareDrawImages(ds, CSize(0, 0), fade)) return FALSE;
    BOOL ok = strip.DrawImage(&dc, x, y, i, hilite, disabled, FALSE, shadow, inactive);
    strip.EndDrawImages(ds);
    return ok;
  }
};

// ---- Loading --------------------------------------------------------------------------------------

TEST_F(ToolBarImagesTest, StripRules) {
  CKitToolBarImages strip;
  EXPECT_EQ(strip.GetImageSize(), CSize(16, 15));
  EXPECT_EQ(strip.GetTransparentColor(), (COLORREF)-1);
  EXPECT_FALSE(strip.IsValid());
  EXPECT_EQ(strip.GetCount(), 0);

  // The same resource twice with the add flag: one copy.
  ASSERT_TRUE(strip.Load(kIdStrip4, nullptr, TRUE));
  EXPECT_EQ(strip.GetCount(), 4);
  EXPECT_TRUE(strip.Load(kIdStrip4, nullptr, TRUE));
  EXPECT_EQ(strip.GetCount(), 4);
  ASSERT_TRUE(strip.Load(kIdStrip4b, nullptr, TRUE));
  EXPECT_EQ(strip.GetCount(), 5);
  EXPECT_EQ(strip.GetResourceOffset(kIdStrip4), 0);
  EXPECT_EQ(strip.GetResourceOffset(kIdStrip4b), 4);
  EXPECT_EQ(strip.GetResourceOffset(kIdStrip24), -1);
  EXPECT_FALSE(strip.IsModified());  // resources are not the user's changes
  EXPECT_EQ(strip.GetBitsPerPixel(), 4);

  // Index -1 and index = count draw nothing and fail.
  for (int i : {-1, 5}) {
    Canvas canvas(20, 20);
    EXPECT_FALSE(DrawOne(strip, canvas.dc, 0, 0, i)) << i;
    EXPECT_TRUE(canvas.AllBack()) << i;
  }
  // Without the add flag the strip becomes the resource alone; a missing one fails.
  ASSERT_TRUE(strip.Load(kIdStrip4b));
  EXPECT_EQ(strip.GetCount(), 1);
  EXPECT_FALSE(strip.Load(31999));
  EXPECT_FALSE(strip.IsValid());
}

TEST_F(ToolBarImagesTest, TrueColourResourceMapsTheClassicColoursToTheSystemColours) {
  ASSERT_NE(::GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));  // else the mapping shows nothing
  struct Case {
    BOOL map;
    COLORREF expected[5];
  } cases[] = {
      {TRUE,
       {::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNFACE),
        ::GetSysColor(COLOR_BTNHIGHLIGHT), RGB(10, 90, 200)}},
      {FALSE, {RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 90, 200)}},
  };
  for (const Case& c : cases) {
    CKitToolBarImages strip;
    strip.SetImageSize(CSize(4, 4));
    strip.SetMapTo3DColors(c.map);
    ASSERT_TRUE(strip.Load(kIdStrip24));
    EXPECT_EQ(strip.GetBitsPerPixel(), 24);
    EXPECT_EQ(strip.GetCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(strip.GetPixel(i * 4 + 1, 2), c.expected[i]) << c.map << " " << i;

    // Drawn on a 32-bit surface, the pixels are those of the strip.
    Canvas canvas(20, 4, RGB(1, 2, 3));
    CKitDrawState ds;
    ASSERT_TRUE(strip.PrepareDrawImages(ds));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(strip.DrawImage(&canvas.dc, i * 4, 0, i));
    strip.EndDrawImages(ds);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(canvas.At(i * 4 + 2, 1), c.expected[i]) << c.map << " " << i;
    if (c.map) {
      OutDir();
      ASSERT_TRUE(canvas.Save("strips/strip_24bit_mapped.png", 8));
    }
  }
  // The mapping both ways.
  EXPECT_EQ(CKitToolBarImages::StandardToSystemColor(RGB(192, 192, 192), FALSE), kFace);
  EXPECT_EQ(CKitToolBarImages::SystemToStandardColor(kFace, FALSE), RGB(192, 192, 192));
  EXPECT_EQ(CKitToolBarImages::StandardToSystemColor(RGB(200, 208, 212), TRUE), RGB(200, 208, 212));
  EXPECT_EQ(CKitToolBarImages::SystemToStandardColor(RGB(200, 208, 212), TRUE), RGB(192, 192, 192));
}

TEST_F(ToolBarImagesTest, AlphaResourcesArePremultipliedOnce) {
  struct Case {
    WORD id;
    BOOL check;
    int r, g, b, a;  // the pixel at (2, 2) afterwards
  } cases[] = {
      {kIdAlphaPre, TRUE, 0x64, 0x32, 0x14, 0x80},   // bounded by its alpha: left alone
      {kIdAlphaPre, FALSE, 0x32, 0x19, 0x0A, 0x80},  // without the check: multiplied again
      {kIdAlphaRaw, TRUE, 0x64, 0x32, 0x19, 0x80},   // channels above alpha: multiplied
  };
  for (const Case& c : cases) {
    CKitToolBarImages strip;
    strip.SetCheckPremultiplied(c.check);
    ASSERT_TRUE(strip.Load(c.id));
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    EXPECT_EQ(strip.GetPixel(2, 2), RGB(c.r, c.g, c.b)) << c.id << " " << c.check;
    EXPECT_EQ(strip.GetAlpha(2, 2), c.a);
  }
  // Drawn through AlphaBlend: fully transparent pixels leave the surface alone.
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdAlphaRaw));
  Canvas canvas(16, 15);
  ASSERT_TRUE(DrawOne(strip, canvas.dc, 0, 0, 0));
  EXPECT_EQ(canvas.At(12, 5), kFace);
  EXPECT_NE(canvas.At(3, 5), kFace);
}

TEST_F(ToolBarImagesTest, ImagesWithAndWithoutAlphaInOneStripBothDraw) {
  // A strip of alpha images that gets one without alpha, and the other way round: every image
  // keeps its pixels, and the background of the one without alpha stays transparent.
  for (bool bAlphaFirst : {true, false}) {
    CKitToolBarImages strip;
    ASSERT_TRUE(strip.Load(bAlphaFirst ? kIdAlphaRaw : kIdStrip4b));
    ASSERT_TRUE(strip.Load(bAlphaFirst ? kIdStrip4b : kIdAlphaRaw, nullptr, TRUE));
    EXPECT_EQ(strip.GetBitsPerPixel(), 32);
    const int iPlain = bAlphaFirst ? 1 : 0, iAlpha = bAlphaFirst ? 0 : 1;
    Canvas plain(16, 15, RGB(1, 2, 3));
    ASSERT_TRUE(DrawOne(strip, plain.dc, 0, 0, iPlain));
    EXPECT_EQ(plain.At(3, 3), RGB(255, 0, 0)) << bAlphaFirst;    // the diagonal
    EXPECT_EQ(plain.At(3, 9), RGB(1, 2, 3)) << bAlphaFirst;      // the background
    Canvas alpha(16, 15);
    ASSERT_TRUE(DrawOne(strip, alpha.dc, 0, 0, iAlpha));
    EXPECT_EQ(alpha.At(12, 5), kFace) << bAlphaFirst;
    EXPECT_NE(alpha.At(3, 5), kFace) << bAlphaFirst;
  }
}

TEST_F(ToolBarImagesTest, EightBitDisplayOmitsShadowsAndDrawsFadedImagesNormally) {
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  g_KitGlobalData.bitsPerPixel = 8;
  Canvas shadow(16, 15), faded(16, 15), normal(16, 15);
  EXPECT_TRUE(DrawOne(strip, shadow.dc, 0, 0, 1, FALSE, TRUE));
  EXPECT_TRUE(shadow.AllBack());
  EXPECT_TRUE(DrawOne(strip, faded.dc, 0, 0, 1, FALSE, FALSE, TRUE, TRUE));
  EXPECT_TRUE(DrawOne(strip, normal.dc, 0, 0, 1));
  EXPECT_TRUE(faded.SameAs(normal));
  EXPECT_FALSE(normal.AllBack());
  EXPECT_EQ(strip.GetFadedWell(), nullptr);
}

// ---- Drawing states -------------------------------------------------------------------------------

TEST_F(ToolBarImagesTest, EveryStateOnAThirtyTwoBitSurface) {
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  ASSERT_EQ(strip.GetCount(), 4);
  // Rows: normal, disabled, highlighted, shadowed, faded (an inactive image in a fading pass).
  const int cell = 20;
  Canvas canvas(4 * cell + 4, 5 * cell + 4);
  auto origin = [&](int row, int i) { return CPoint(2 + i * cell, 2 + row * cell); };
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(DrawOne(strip, canvas.dc, origin(0, i).x, origin(0, i).y, i));
    ASSERT_TRUE(DrawOne(strip, canvas.dc, origin(1, i).x, origin(1, i).y, i, TRUE));
    ASSERT_TRUE(DrawOne(strip, canvas.dc, origin(2, i).x, origin(2, i).y, i, FALSE, FALSE, FALSE, FALSE, TRUE));
    ASSERT_TRUE(DrawOne(strip, canvas.dc, origin(3, i).x, origin(3, i).y, i, FALSE, TRUE));
    ASSERT_TRUE(DrawOne(strip, canvas.dc, origin(4, i).x, origin(4, i).y, i, FALSE, FALSE, TRUE, TRUE));
  }
  OutDir();
  ASSERT_TRUE(canvas.Save("strips/strip_states.png", 4));

  const COLORREF shadowColor = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF white = RGB(255, 255, 255);
  COLORREF light = 0;
  {
    Canvas probe(2, 2);
    probe.dc.FillRect(CRect(0, 0, 2, 2), &g_KitGlobalData.brushLight);
    light = probe.At(0, 0);
  }
  for (int i = 0; i < 4; ++i) {
    int ink = 0, embossed = 0, lighter = 0;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 16; ++x) {
        const COLORREF s = strip.GetPixel(i * 16 + x, y);
        const bool isInk = s != kFace && s != white;
        ink += isInk;
        auto at = [&](int row) { return canvas.At(origin(row, i).x + x, origin(row, i).y + y); };
        // Normal: the strip's own pixels, face included.
        ASSERT_EQ(at(0), s) << i << " " << x << "," << y;
        // Disabled: ink in the shadow colour; elsewhere face or the white embossed copy.
        if (isInk) {
          ASSERT_EQ(at(1), shadowColor) << i << " " << x << "," << y;
        } else {
          ASSERT_TRUE(at(1) == kFace || at(1) == white) << i << " " << x << "," << y;
        }
        embossed += at(1) == white;
        // Highlighted: the dither colour around the image, the surface kept under its ink.
        ASSERT_EQ(at(2), isInk ? kFace : light) << i << " " << x << "," << y;
        // Shadowed: the ink's silhouette in the shadow colour, nothing else.
        ASSERT_EQ(at(3), isInk ? shadowColor : kFace) << i << " " << x << "," << y;
        // Faded: ink lightened, the face left alone.
        const COLORREF f = at(4);
        if (!isInk) {
          ASSERT_EQ(f, s) << i << " " << x << "," << y;
        } else {
          ASSERT_GE(GetRValue(f), GetRValue(s));
          ASSERT_GE(GetGValue(f), GetGValue(s));
          ASSERT_GE(GetBValue(f), GetBValue(s));
          lighter += f != s;
        }
      }
    EXPECT_GT(ink, 10) << i;
    EXPECT_GT(embossed, 0) << i;
    EXPECT_GT(lighter, ink / 2) << i;
  }
  // Nothing drawn outside the cells' image areas (plus the embossed pixel).
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), canvas.Count(CRect(2, 2, 2 + 4 * cell, 2 + cell), RGB(255, 0, 0)));
}

TEST_F(ToolBarImagesTest, TransparentColourAndStretching) {
  CKitToolBarImages strip;
  strip.SetMapTo3DColors(FALSE);
  ASSERT_TRUE(strip.Load(kIdStrip4));
  EXPECT_EQ(strip.SetTransparentColor(RGB(192, 192, 192)), (COLORREF)-1);
  const COLORREF back = RGB(30, 60, 90);
  Canvas natural(16, 15, back), stretched(32, 30, back);
  ASSERT_TRUE(DrawOne(strip, natural.dc, 0, 0, 2));
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x) {
      const COLORREF s = strip.GetPixel(32 + x, y);
      ASSERT_EQ(natural.At(x, y), s == RGB(192, 192, 192) ? back : s) << x << "," << y;
    }
  CKitDrawState ds;
  ASSERT_TRUE(strip.PrepareDrawImages(ds, CSize(32, 30)));
  EXPECT_EQ(strip.GetImageSize(TRUE), CSize(32, 30));
  ASSERT_TRUE(strip.DrawImage(&stretched.dc, 0, 0, 2));
  EXPECT_EQ(strip.GetLastImageRect(), CRect(0, 0, 32, 30));
  strip.EndDrawImages(ds);
  EXPECT_EQ(strip.GetImageSize(TRUE), CSize(0, 0));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(stretched.At(x, y), natural.At(x / 2, y / 2)) << x << "," << y;
}

TEST_F(ToolBarImagesTest, RegionAndTransparentCopyLeaveTheTransparentColourOut) {
  CKitToolBarImages strip;
  strip.SetMapTo3DColors(FALSE);
  ASSERT_TRUE(strip.Load(kIdStrip4));
  HRGN hrgn = CKitToolBarImages::CreateRegionFromImage(strip.GetImageWell(), RGB(192, 192, 192));
  ASSERT_NE(hrgn, nullptr);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(::PtInRegion(hrgn, x, y) != FALSE, strip.GetPixel(x, y) != RGB(192, 192, 192)) << x << "," << y;
  ::DeleteObject(hrgn);

  // The copy without TransparentBlt (mirror switch on) matches the one with it.
  CDC src;
  src.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(src.GetSafeHdc(), strip.GetImageWell());
  Canvas a(64, 15, RGB(9, 9, 9)), b(64, 15, RGB(9, 9, 9));
  CKitToolBarImages::TransparentCopy(a.dc.GetSafeHdc(), 0, 0, 64, 15, src.GetSafeHdc(), 0, 0, RGB(192, 192, 192));
  CKitToolBarImages::SetMirrorImages(TRUE);
  CKitToolBarImages::TransparentCopy(b.dc.GetSafeHdc(), 0, 0, 64, 15, src.GetSafeHdc(), 0, 0, RGB(192, 192, 192));
  ::SelectObject(src.GetSafeHdc(), old);
  EXPECT_TRUE(a.SameAs(b));
  EXPECT_EQ(a.At(0, 0), RGB(9, 9, 9));
  EXPECT_EQ(a.At(32 + 8, 7), RGB(255, 255, 255));
}

// ---- Building, copies and colour changes ----------------------------------------------------------

TEST_F(ToolBarImagesTest, CopiesMirroringAndGraying) {
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  std::vector<COLORREF> original;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 64; ++x) original.push_back(strip.GetPixel(x, y));

  CKitToolBarImages copy, shared;
  ASSERT_TRUE(strip.CopyTo(copy));
  ASSERT_TRUE(strip.MakeSharedCopy(shared));
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_NE(copy.GetImageWell(), strip.GetImageWell());
  EXPECT_EQ(shared.GetImageWell(), strip.GetImageWell());
  EXPECT_TRUE(shared.IsShared());
  EXPECT_TRUE(shared.IsReadOnly());
  // A shared copy draws but never changes.
  EXPECT_FALSE(shared.Load(kIdStrip4b));
  EXPECT_EQ(shared.AddImage(copy.GetImageWell()), -1);
  EXPECT_FALSE(shared.Mirror());
  Canvas a(16, 15), b(16, 15);
  ASSERT_TRUE(DrawOne(shared, a.dc, 0, 0, 3));
  ASSERT_TRUE(DrawOne(strip, b.dc, 0, 0, 3));
  EXPECT_TRUE(a.SameAs(b));

  // Each image is mirrored within its own columns.
  ASSERT_TRUE(copy.Mirror());
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(copy.GetPixel(x, y), original[size_t(y) * 64 + (x / 16) * 16 + 15 - x % 16]) << x << "," << y;
  // Appending with the mirror switch on mirrors the new images.
  CKitToolBarImages::SetMirrorImages(TRUE);
  EXPECT_EQ(copy.AddImage(strip.GetImageWell()), 7);
  EXPECT_EQ(copy.GetPixel(64 + 16 + 2, 3), original[size_t(3) * 64 + 16 + 13]);
  EXPECT_TRUE(copy.IsModified());

  // Gray: every pixel a gray, the face kept.
  ASSERT_TRUE(strip.GrayImages(100));
  int grays = 0;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 64; ++x) {
      const COLORREF c = strip.GetPixel(x, y);
      if (original[size_t(y) * 64 + x] == kFace) {
        ASSERT_EQ(c, kFace);
      } else {
        ASSERT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << x << "," << y;
        ++grays;
      }
    }
  EXPECT_GT(grays, 40);
  // Clearing frees nothing of the shared copy's owner.
  shared.Clear();
  EXPECT_FALSE(shared.IsShared());
  EXPECT_TRUE(strip.IsValid());
}

// Re-toning adds the tone's difference from the base in hue, saturation and lightness to every
// pixel but the transparent face, clamping each at its ends.
// A 32-bit bitmap of cx x cy whose pixel (x, y) is RGB(seed, y, x).
HBITMAP NumberedBitmap(int cx, int cy, int seed) {
  std::vector<DWORD> bits(size_t(cx) * cy);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) bits[size_t(y) * cx + x] = 0xFF000000 | DWORD(seed) << 16 | DWORD(y) << 8 | DWORD(x);
  return ::CreateBitmap(cx, cy, 1, 32, bits.data());
}

// Every pixel and alpha of the strip bitmap, with its count and depth.
struct StripView {
  int count = 0, bpp = 0, cx = 0, cy = 0;
  std::vector<COLORREF> pixels;
  std::vector<int> alphas;
  bool operator==(const StripView&) const = default;
};
StripView ViewOf(CKitToolBarImages& strip) {
  StripView v;
  v.count = strip.GetCount();
  v.bpp = strip.GetBitsPerPixel();
  BITMAP bm{};
  if (::GetObject(strip.GetImageWell(), sizeof(bm), &bm)) v.cx = bm.bmWidth, v.cy = bm.bmHeight;
  for (int y = 0; y < v.cy; ++y)
    for (int x = 0; x < v.cx; ++x) {
      v.pixels.push_back(strip.GetPixel(x, y));
      v.alphas.push_back(strip.GetAlpha(x, y));
    }
  return v;
}

TEST_F(ToolBarImagesTest, ManyAppendsCopyEachPixelOnce) {
  // A start appends a hundred strips to the toolbars' shared strip: the strip bitmap must not
  // be copied whole at every append.
  constexpr int kAppends = 200;
  CKitToolBarImages strip;
  for (int i = 0; i < kAppends; ++i) {
    HBITMAP hbm = NumberedBitmap(32, 15, i % 200);
    ASSERT_EQ(strip.AddImage(hbm), 2 * i + 1);
    ::DeleteObject(hbm);
    ASSERT_TRUE(strip.IsValid());
  }
  EXPECT_EQ(strip.GetCount(), 2 * kAppends);
  EXPECT_EQ(strip.GetJoinedPixelCount(), 0u) << "nothing is joined before the strip is read";
  const StripView v = ViewOf(strip);
  EXPECT_EQ(v.cx, 32 * kAppends);
  EXPECT_EQ(v.cy, 15);
  EXPECT_EQ(strip.GetJoinedPixelCount(), size_t(32) * 15 * kAppends);
  EXPECT_EQ(strip.GetPixel(32 * 150 + 5, 7), RGB(150, 7, 5));
  // Appending after a read copies the strip once more, and then only the new images.
  HBITMAP hbm = NumberedBitmap(16, 15, 1);
  ASSERT_EQ(strip.AddImage(hbm), 2 * kAppends);
  ::DeleteObject(hbm);
  EXPECT_EQ(strip.GetPixel(32 * kAppends + 3, 2), RGB(1, 2, 3));
  EXPECT_EQ(strip.GetJoinedPixelCount(), size_t(32) * 15 * kAppends * 2 + 16 * 15);

  // Resources appended alike (of one depth, with the toolbar's command images noted): nothing
  // joined before the strip is read.
  CKitToolBarImages loaded;
  for (WORD id : {kIdStrip4, kIdStrip4b, kIdStrip24}) ASSERT_TRUE(loaded.Load(id, nullptr, TRUE)) << id;
  EXPECT_EQ(loaded.GetCount(), 4 + 1 + 1);
  EXPECT_EQ(loaded.GetJoinedPixelCount(), 0u);
  EXPECT_EQ(ViewOf(loaded).cx, 64 + 16 + 20);
}

TEST_F(ToolBarImagesTest, AStripReadBetweenAppendsOrOnlyAtTheEndIsTheSame) {
  // Each step appends a bitmap of the given height (16 wide) or loads a resource with the add
  // flag: heights and depths mixed, the strip as high as its last image.
  struct Step {
    int cy;        // a numbered 32-bit bitmap of this height, or 0
    WORD idLoad;   // else this resource, appended
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"equal heights", {{15, 0}, {15, 0}, {15, 0}}},
      {"lower then taller", {{15, 0}, {8, 0}, {30, 0}, {15, 0}}},
      {"taller then lower", {{30, 0}, {15, 0}, {12, 0}}},
      {"4-bit, alpha, 24-bit resources", {{0, kIdStrip4}, {0, kIdAlphaPre}, {0, kIdStrip24}}},
      {"24-bit resource then alpha bitmaps", {{0, kIdStrip24}, {15, 0}, {0, kIdAlphaRaw}, {20, 0}}},
      {"alpha resource then 4-bit", {{0, kIdAlphaRaw}, {0, kIdStrip4b}, {10, 0}, {0, kIdStrip4}}},
  };
  for (const Case& c : cases) {
    for (BOOL bMirror : {FALSE, TRUE}) {
      CKitToolBarImages::SetMirrorImages(bMirror);
      CKitToolBarImages stepwise, atOnce;
      int seed = 0;
      for (const Step& step : c.steps) {
        ++seed;
        for (CKitToolBarImages* s : {&stepwise, &atOnce}) {
          if (step.cy > 0) {
            HBITMAP hbm = NumberedBitmap(16, step.cy, seed);
            ASSERT_GE(s->AddImage(hbm), 0) << c.name;
            ::DeleteObject(hbm);
          } else {
            ASSERT_TRUE(s->Load(step.idLoad, nullptr, TRUE)) << c.name;
          }
        }
        EXPECT_EQ(stepwise.GetCount(), atOnce.GetCount()) << c.name;
        ViewOf(stepwise);  // read at every step: every append joined at once
      }
      CKitToolBarImages::SetMirrorImages(FALSE);
      const StripView a = ViewOf(stepwise), b = ViewOf(atOnce);
      EXPECT_GT(a.cx, 0) << c.name;
      EXPECT_EQ(a.count, a.cx / 16) << c.name;
      EXPECT_TRUE(a == b) << c.name << (bMirror ? " mirrored" : "") << ": " << a.cx << "x" << a.cy << " vs " << b.cx
                          << "x" << b.cy;
      // A copy and a drawing see the same images too.
      CKitToolBarImages copy;
      ASSERT_TRUE(atOnce.CopyTo(copy)) << c.name;
      EXPECT_TRUE(ViewOf(copy) == a) << c.name;
      Canvas da(16 * a.count, 30), db(16 * a.count, 30);
      for (int i = 0; i < a.count; ++i) {
        ASSERT_TRUE(DrawOne(stepwise, da.dc, 16 * i, 0, i)) << c.name;
        ASSERT_TRUE(DrawOne(atOnce, db.dc, 16 * i, 0, i)) << c.name;
      }
      EXPECT_TRUE(da.SameAs(db)) << c.name;
    }
  }
}

TEST_F(ToolBarImagesTest, ShiftedColoursMoveByTheToneAndKeepTheFace) {
  struct Case {
    const char* what;
    COLORREF base, tone;
    CPoint at;
    COLORREF expected;
  };
  const CPoint kYellow(5, 5), kBlack(3, 5), kRed(16 + 5, 5), kFaceAt(0, 0);
  const Case cases[] = {
      {"lighter: black", RGB(128, 128, 128), RGB(192, 192, 192), kBlack, RGB(64, 64, 64)},
      {"lighter: red", RGB(128, 128, 128), RGB(192, 192, 192), kRed, RGB(255, 128, 128)},
      {"lighter: yellow clamps at white", RGB(0, 0, 0), RGB(255, 255, 255), kYellow, RGB(255, 255, 255)},
      {"lighter: the face is kept", RGB(128, 128, 128), RGB(192, 192, 192), kFaceAt, kFace},
      {"red to green: red", RGB(255, 0, 0), RGB(0, 255, 0), kRed, RGB(0, 255, 0)},
      {"red to green: yellow turns cyan", RGB(255, 0, 0), RGB(0, 255, 0), kYellow, RGB(0, 255, 255)},
      {"red to green: black has no hue to show", RGB(255, 0, 0), RGB(0, 255, 0), kBlack, RGB(0, 0, 0)},
      {"green to red: the hue clamps at red", RGB(0, 255, 0), RGB(255, 0, 0), kRed, RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    CKitToolBarImages strip;
    ASSERT_TRUE(strip.Load(kIdStrip4));
    strip.ShiftImageColors(c.base, c.tone);
    const COLORREF got = strip.GetPixel(c.at.x, c.at.y);
    EXPECT_LE(uitest::ChannelDistance(got, c.expected), 2)
        << c.what << ": " << (int)GetRValue(got) << "," << (int)GetGValue(got) << "," << (int)GetBValue(got);
  }
}

TEST_F(ToolBarImagesTest, ReloadAfterAColourChangeKeepsTheResourcesAndTheGray) {
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4, nullptr, TRUE));
  ASSERT_TRUE(strip.Load(kIdStrip4b, nullptr, TRUE));
  ASSERT_TRUE(strip.GrayImages(100));
  const COLORREF gray = strip.GetPixel(16 + 5, 5);
  strip.ReloadImages();
  EXPECT_EQ(strip.GetCount(), 5);
  EXPECT_EQ(strip.GetResourceOffset(kIdStrip4b), 4);
  EXPECT_EQ(strip.GetPixel(16 + 5, 5), gray);
  // Mirrored once when the switch is on.
  CKitToolBarImages::SetMirrorImages(TRUE);
  strip.ReloadImages();
  EXPECT_EQ(strip.GetPixel(16 + 10, 5), gray);
}

TEST_F(ToolBarImagesTest, IconsAndExtraction) {
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  HICON hIcon = strip.ExtractIcon(1);
  ASSERT_NE(hIcon, nullptr);
  EXPECT_EQ(strip.ExtractIcon(4), nullptr);
  EXPECT_EQ(strip.ExtractIcon(-1), nullptr);
  EXPECT_EQ(strip.AddIcon(hIcon), 4);
  ::DestroyIcon(hIcon);
  // The icon's ink is the image's ink.
  int red = 0;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool ink = strip.GetPixel(16 + x, y) == RGB(255, 0, 0);
      red += ink;
      EXPECT_EQ(strip.GetPixel(64 + x, y) == RGB(255, 0, 0), ink) << x << "," << y;
    }
  EXPECT_GT(red, 10);
}

// ---- Files ----------------------------------------------------------------------------------------

class ToolBarImagesFileTest : public ToolBarImagesTest {
 protected:
  std::string dir;
  void SetUp() override {
    ToolBarImagesTest::SetUp();
    dir = OutDir();
  }
  // A strip file written from a resource strip.
  std::string WriteStripFile(const char* name, WORD id) {
    const std::vector<BYTE>& dib = id == kIdStrip4 ? Resources().strip4 : Resources().strip24;
    std::vector<BYTE> f;
    Put16(f, 0x4D42);
    Put32(f, uint32_t(dib.size() + 14));
    Put32(f, 0);
    Put32(f, uint32_t(14 + 40 + 4 * Rd32(dib, 32)));
    f.insert(f.end(), dib.begin(), dib.end());
    std::string path = dir + "/" + name;
    ::chmod(path.c_str(), 0644);
    FILE* out = fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    fwrite(f.data(), 1, f.size(), out);
    fclose(out);
    return path;
  }
};

TEST_F(ToolBarImagesFileTest, SavedFileReadsBackToTheSamePixels) {
  const std::string path = WriteStripFile("user_images.bmp", kIdStrip4);
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.LoadFromFile(path.c_str()));
  EXPECT_TRUE(strip.IsUserImagesList());
  EXPECT_FALSE(strip.IsReadOnly());
  EXPECT_EQ(strip.GetCount(), 4);
  // A user image replaced, then saved to another file.
  CKitToolBarImages other;
  ASSERT_TRUE(other.Load(kIdStrip4b));
  ASSERT_TRUE(strip.ReplaceImage(2, other.GetImageWell()));
  EXPECT_FALSE(strip.ReplaceImage(4, other.GetImageWell()));
  const std::string saved = dir + "/user_images_saved.bmp";
  std::remove(saved.c_str());
  ASSERT_TRUE(strip.SaveToFile(saved.c_str()));
  EXPECT_FALSE(strip.IsModified());

  const std::vector<BYTE> bytes = ReadFile(saved);
  ASSERT_GT(bytes.size(), 54u);
  testsupport::KeepFuzzSeed("fuzz_toolbar_images_seeds", "user_images_8bit.bmp", bytes);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(Rd32(bytes, 2), bytes.size());                       // packed DIB + 14
  const uint32_t colors = Rd32(bytes, 14 + 32);
  EXPECT_EQ(Rd32(bytes, 10), 14 + 40 + 4 * colors);               // pixel offset
  EXPECT_EQ(bytes[14 + 14], 8);                                   // a strip of 4 bits is kept as 8
  // The colour table holds the classic gray again, not the system's face.
  bool classic = false;
  for (uint32_t i = 0; i < colors; ++i) classic |= (Rd32(bytes, 54 + 4 * i) & 0xFFFFFF) == 0xC0C0C0;
  EXPECT_TRUE(classic);
  EXPECT_FALSE(::GetFileAttributesA((saved + ".new").c_str()) != INVALID_FILE_ATTRIBUTES);

  // The platform's picture loading reads the same pixels (classic colours mapped again).
  CKitToolBarImages back;
  ASSERT_TRUE(back.LoadFromFile(saved.c_str()));
  ASSERT_EQ(back.GetCount(), 4);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(back.GetPixel(x, y), strip.GetPixel(x, y)) << x << "," << y;
  EXPECT_EQ(back.GetPixel(32 + 5, 5), other.GetPixel(5, 5));
  DecodedImage img;
  ASSERT_EQ(DecodeImageFile(saved.c_str(), img), ImageStatus::Ok);
  EXPECT_EQ(img.width, 64);
  EXPECT_EQ(img.height, 15);
}

TEST_F(ToolBarImagesFileTest, UnmodifiedStripSavedToItsOwnPathWritesNothing) {
  const std::string path = WriteStripFile("own_path.bmp", kIdStrip24);
  CKitToolBarImages strip;
  strip.SetImageSize(CSize(4, 4));
  ASSERT_TRUE(strip.LoadFromFile(path.c_str()));
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_TRUE(strip.SaveToFile());
  EXPECT_EQ(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);  // nothing written
  // Modified, it is written (24 bits, the classic colours back in the pixels' own form).
  ASSERT_GE(strip.AddImage(strip.GetImageWell()), 0);
  EXPECT_TRUE(strip.SaveToFile());
  const std::vector<BYTE> bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 54u);
  testsupport::KeepFuzzSeed("fuzz_toolbar_images_seeds", "user_images_24bit.bmp", bytes);
  EXPECT_EQ(bytes[28], 24);
  EXPECT_EQ(Rd32(bytes, 10), 54u);
  CKitToolBarImages back;
  back.SetImageSize(CSize(4, 4));
  ASSERT_TRUE(back.LoadFromFile(path.c_str()));
  EXPECT_EQ(back.GetCount(), 10);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(back.GetPixel(x, 1), strip.GetPixel(x, 1)) << x;
}

TEST_F(ToolBarImagesFileTest, ReadOnlyAndDamagedFilesAreNeverWritten) {
  const std::string path = WriteStripFile("read_only.bmp", kIdStrip4);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::vector<BYTE> before = ReadFile(path);
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.LoadFromFile(path.c_str()));
  EXPECT_TRUE(strip.IsReadOnly());
  ASSERT_GE(strip.AddImage(strip.GetImageWell()), 0);
  EXPECT_FALSE(strip.SaveToFile());
  EXPECT_EQ(ReadFile(path), before);
  ::chmod(path.c_str(), 0644);

  // A file cut short, a wrong signature, a colour table past the end: the load fails, the strip
  // has no bitmap and the file stays as it was.
  std::vector<BYTE> good = ReadFile(WriteStripFile("damaged.bmp", kIdStrip4));
  std::vector<std::vector<BYTE>> damaged = {
      std::vector<BYTE>(good.begin(), good.begin() + 80),
      [&] {
        auto d = good;
        d[0] = 'X';
        return d;
      }(),
      [&] {
        auto d = good;
        d[14 + 32] = 0xFF;  // 255 colours claimed for a 4-bit bitmap...
        d[10] = 0x10;       // ...and the pixels said to start inside the colour table
        return d;
      }(),
      [&] {
        auto d = good;
        d[14 + 14] = 7;  // no such depth
        return d;
      }(),
  };
  const std::string damagedPath = dir + "/damaged.bmp";
  for (size_t i = 0; i < damaged.size(); ++i) {
    FILE* out = fopen(damagedPath.c_str(), "wb");
    fwrite(damaged[i].data(), 1, damaged[i].size(), out);
    fclose(out);
    CKitToolBarImages s;
    ASSERT_TRUE(s.Load(kIdStrip4));
    EXPECT_FALSE(s.LoadFromFile(damagedPath.c_str())) << i;
    EXPECT_FALSE(s.IsValid()) << i;
    EXPECT_FALSE(s.SaveToFile()) << i;
    EXPECT_EQ(ReadFile(damagedPath), damaged[i]) << i;
  }
}

TEST_F(ToolBarImagesFileTest, ABareNameIsLookedForInTheProgramFolder) {
  char self[MAX_PATH + 1] = {};
  ASSERT_GT(::GetModuleFileNameA(nullptr, self, MAX_PATH), 0u);
  std::string folder = self;
  folder = folder.substr(0, folder.find_last_of("\\/") + 1);
  const std::string written = WriteStripFile("bare_name.bmp", kIdStrip4);
  const std::string inProgramFolder = WinPathToHost((folder + "kit_bare_name.bmp").c_str());
  ASSERT_EQ(system(("cp '" + written + "' '" + inProgramFolder + "'").c_str()), 0);
  CKitToolBarImages strip;
  EXPECT_TRUE(strip.LoadFromFile("kit_bare_name.bmp"));
  EXPECT_EQ(strip.GetFileName(), CString((folder + "kit_bare_name.bmp").c_str()));
  std::remove(inProgramFolder.c_str());
  // A path with a folder is taken as it is (relative to the current folder).
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  CKitToolBarImages relative;
  EXPECT_TRUE(relative.LoadFromFile(".\\bare_name.bmp"));
  EXPECT_EQ(relative.GetFileName(), CString(".\\bare_name.bmp"));
  ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace

namespace {

TEST_F(ToolBarImagesTest, CopyImageToClipboardPutsTheImageOrSaysWhyNot) {
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  CMessageBoxRecorder boxes;
  ASSERT_TRUE(strip.CopyImageToClipboard(3));
  EXPECT_EQ(boxes.Count(), 0u);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HBITMAP hbm = (HBITMAP)::GetClipboardData(CF_BITMAP);
  ASSERT_NE(hbm, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbm);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(dc.GetPixel(x, y), strip.GetPixel(48 + x, y)) << x << "," << y;
  ::SelectObject(dc.GetSafeHdc(), old);
  ::CloseClipboard();

  // Another window holds the clipboard open: the user is told, nothing is copied.
  HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(::OpenClipboard(hwnd));
  EXPECT_FALSE(strip.CopyImageToClipboard(1));
  ::CloseClipboard();
  ::DestroyWindow(hwnd);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "Can't copy bitmap image into the clipboard!");
}

}  // namespace

namespace {

TEST_F(ToolBarImagesTest, AlphaImagesBlendDisabledAndFadedAndDropTheirShadow) {
  CKitToolBarImages strip;
  strip.SetCheckPremultiplied(TRUE);
  ASSERT_TRUE(strip.Load(kIdAlphaPre));
  const COLORREF opaque = RGB(0xC8, 0x64, 0x32);  // the right half, alpha 255
  auto blend = [](COLORREF src, COLORREF dst, int alpha) {
    auto ch = [&](int s, int d) { return (s * alpha + d * (255 - alpha)) / 255; };
    return RGB(ch(GetRValue(src), GetRValue(dst)), ch(GetGValue(src), GetGValue(dst)), ch(GetBValue(src), GetBValue(dst)));
  };
  struct Case {
    const char* what;
    BOOL disabled, shadow, fade, inactive;
    COLORREF expected;
  } cases[] = {
      {"normal", FALSE, FALSE, FALSE, FALSE, opaque},
      {"disabled", TRUE, FALSE, FALSE, FALSE, blend(opaque, kFace, 127)},
      {"faded", FALSE, FALSE, TRUE, TRUE, blend(opaque, kFace, 150)},
      {"active in a fading pass", FALSE, FALSE, TRUE, FALSE, opaque},
      {"shadow", FALSE, TRUE, FALSE, FALSE, kFace},
  };
  for (const Case& c : cases) {
    Canvas canvas(16, 15);
    ASSERT_TRUE(DrawOne(strip, canvas.dc, 0, 0, 0, c.disabled, c.shadow, c.fade, c.inactive)) << c.what;
    EXPECT_TRUE(uitest::Near(canvas.At(12, 7), c.expected, 2)) << c.what;
  }
}

}  // namespace

namespace {

TEST_F(ToolBarImagesTest, SharedResourcesAreBoundOnUseAndReleasedAtCleanUp) {
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  ASSERT_TRUE(CKitToolBarImages::IsAlphaBitmapSupported());
  EXPECT_NE(g_pfnKitAlphaBlend, nullptr);  // published for the draw manager
  CKitToolBarImages::ReleaseSharedResources();
  EXPECT_EQ(g_pfnKitAlphaBlend, nullptr);
  // The next pass binds them again.
  Canvas canvas(16, 15);
  EXPECT_TRUE(DrawOne(strip, canvas.dc, 0, 0, 1));
  EXPECT_NE(g_pfnKitAlphaBlend, nullptr);
  EXPECT_FALSE(canvas.AllBack());
}

}  // namespace

// ---- Images of commands drawn by the program ------------------------------------------------------

namespace {

// Draws a 6 x 6 square at the image's top left for its commands: opaque red in the inner 4 x 4,
// red at half coverage around it.
class SquareImages : public CKitCommandImages {
 public:
  explicit SquareImages(std::set<UINT> commands) : m_commands(std::move(commands)) {}
  BOOL DrawCommandImage(UINT nCommand, int cx, int, DWORD* pBits) override {
    m_asked.push_back(nCommand);
    if (!m_commands.count(nCommand)) return FALSE;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) pBits[y * cx + x] = (x == 0 || y == 0 || x == 5 || y == 5) ? 0x80800000 : 0xFFFF0000;
    return TRUE;
  }
  std::set<UINT> m_commands;
  std::vector<UINT> m_asked;
};

std::vector<BYTE> ToolbarResource(int cx, int cy, const std::vector<WORD>& items) {
  std::vector<BYTE> v;
  for (WORD w : {WORD(1), WORD(cx), WORD(cy), WORD(items.size())}) Put16(v, w);
  for (WORD id : items) Put16(v, id);
  return v;
}

// Toolbars of the four-image strip (a separator among its buttons) and of the alpha strip.
struct ToolbarResources {
  std::vector<BYTE> bar4 = ToolbarResource(16, 15, {101, 0, 102, 103, 104});
  std::vector<BYTE> barAlpha = ToolbarResource(16, 15, {201});
  std::vector<ResourceEntry> table = {{241, nullptr, kIdStrip4, nullptr, bar4.data(), DWORD(bar4.size())},
                                      {241, nullptr, kIdAlphaPre, nullptr, barAlpha.data(), DWORD(barAlpha.size())}};
};

ToolbarResources& Toolbars() {
  static ToolbarResources* r = new ToolbarResources;
  return *r;
}

class CommandImagesTest : public ToolBarImagesTest {
 protected:
  void SetUp() override {
    ToolBarImagesTest::SetUp();
    AfxRegisterResources(Toolbars().table.data(), Toolbars().table.size());
  }
  void TearDown() override {
    AfxUnregisterResources(Toolbars().table.data());
    ToolBarImagesTest::TearDown();
  }
};

std::vector<DWORD> Pixels(const CKitToolBarImages& strip) {
  std::vector<DWORD> px;
  BITMAP bm{};
  ::GetObject(strip.GetImageWell(), sizeof bm, &bm);
  for (int y = 0; y < bm.bmHeight; ++y)
    for (int x = 0; x < bm.bmWidth; ++x) px.push_back(DWORD(strip.GetAlpha(x, y)) << 24 | strip.GetPixel(x, y));
  return px;
}

// The pixels of a 32-bit bitmap; none without one.
std::vector<DWORD> Bits(HBITMAP hbm) {
  BITMAP bm{};
  if (hbm == nullptr || !::GetObject(hbm, sizeof bm, &bm) || bm.bmBits == nullptr) return {};
  const DWORD* p = static_cast<const DWORD*>(bm.bmBits);
  return std::vector<DWORD>(p, p + size_t(bm.bmWidth) * std::abs(bm.bmHeight));
}

}  // namespace

// A strip loaded from a resource that has a toolbar of the same id shows the source's images
// of its buttons (a separator takes no image), laid over the face colour in a strip without
// alpha; the buttons the source has nothing for keep their images.
TEST_F(CommandImagesTest, ToolbarStripShowsTheImagesTheSourceDraws) {
  CKitToolBarImages plain;
  ASSERT_TRUE(plain.Load(kIdStrip4));
  SquareImages source({102, 104});
  CKitCommandImages* pOld = KitSetCommandImages(&source);
  CKitToolBarImages strip;
  const BOOL bLoaded = strip.Load(kIdStrip4);
  KitSetCommandImages(pOld);
  ASSERT_TRUE(bLoaded);
  EXPECT_EQ(source.m_asked, (std::vector<UINT>{101, 102, 103, 104}));
  ASSERT_EQ(strip.GetCount(), 4);
  const COLORREF face = g_KitGlobalData.colorBtnFace;
  const COLORREF halfRed =
      RGB(std::min(255, 128 + GetRValue(face) * 127 / 255), GetGValue(face) * 127 / 255, GetBValue(face) * 127 / 255);
  for (int i = 0; i < 4; ++i) {
    const bool bDrawn = i == 1 || i == 3;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 16; ++x) {
        const int sx = i * 16 + x;
        COLORREF want = plain.GetPixel(sx, y);
        if (bDrawn) want = x > 5 || y > 5 ? face : (x == 0 || y == 0 || x == 5 || y == 5) ? halfRed : RGB(255, 0, 0);
        ASSERT_EQ(strip.GetPixel(sx, y), want) << "image " << i << " at " << x << ", " << y;
      }
  }
  // The images drawn in the face colour are transparent like the strip's own background.
  Canvas canvas(40, 20);
  ASSERT_TRUE(DrawOne(strip, canvas.dc, 2, 2, 1));
  EXPECT_EQ(canvas.At(2 + 10, 2 + 10), kFace);
  EXPECT_EQ(canvas.At(2 + 3, 2 + 3), RGB(255, 0, 0));
}

// An alpha strip keeps the source's coverage; without a source, or for a strip without a
// toolbar, nothing changes; a strip of another toolbar's buttons takes them when asked.
TEST_F(CommandImagesTest, AlphaStripsAndStripsOfAnotherToolbar) {
  SquareImages source({201, 103});
  CKitCommandImages* pOld = KitSetCommandImages(&source);
  CKitToolBarImages alpha, other;
  const BOOL bAlpha = alpha.Load(kIdAlphaPre);
  const BOOL bOther = other.Load(kIdAlphaRaw);
  KitSetCommandImages(pOld);
  ASSERT_TRUE(bAlpha && bOther);
  EXPECT_EQ(alpha.GetAlpha(0, 0), 0x80);
  EXPECT_EQ(alpha.GetPixel(0, 0), RGB(0x80, 0, 0));
  EXPECT_EQ(alpha.GetAlpha(2, 2), 0xFF);
  EXPECT_EQ(alpha.GetAlpha(10, 10), 0);
  // kIdAlphaRaw has no toolbar: its images stay as loaded.
  CKitToolBarImages rawPlain;
  ASSERT_TRUE(rawPlain.Load(kIdAlphaRaw));
  EXPECT_EQ(Pixels(other), Pixels(rawPlain));

  // Images 1 to 3 of the four-image strip hold the buttons 102, 103, 104 of some toolbar.
  CKitToolBarImages strip, plain;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  ASSERT_TRUE(plain.Load(kIdStrip4));
  const UINT buttons[] = {102, 103, 104};
  EXPECT_EQ(strip.ApplyCommandImages(1, buttons, 3), 0);  // no source installed
  pOld = KitSetCommandImages(&source);
  EXPECT_EQ(strip.ApplyCommandImages(2, buttons, 3), 0);  // past the strip's end
  EXPECT_EQ(strip.ApplyCommandImages(1, buttons, 3), 1);
  KitSetCommandImages(pOld);
  EXPECT_EQ(strip.GetPixel(2 * 16 + 3, 3), RGB(255, 0, 0));  // 103 is image 2
  for (int x : {0, 16, 48})
    for (int y = 0; y < 15; ++y) EXPECT_EQ(strip.GetPixel(x + 3, y), plain.GetPixel(x + 3, y));
}

// A toolbar without alpha added to a strip with alpha: the images drawn for its commands keep
// their coverage (opaque where the source inks fully, see-through elsewhere), so a button shows
// the image over whatever lies under it instead of a box in the face colour.
TEST_F(CommandImagesTest, CommandImagesOfAToolbarAddedToAnAlphaStripKeepTheirCoverage) {
  SquareImages source({102});
  CKitCommandImages* pOld = KitSetCommandImages(&source);
  CKitToolBarImages strip;
  const BOOL bLoaded = strip.Load(kIdAlphaRaw) && strip.Load(kIdStrip4, nullptr, TRUE);
  KitSetCommandImages(pOld);
  ASSERT_TRUE(bLoaded);
  ASSERT_EQ(strip.GetBitsPerPixel(), 32);
  const int x0 = 2 * 16;  // 102 is the second image of the added strip, after the alpha image
  EXPECT_EQ(strip.GetAlpha(x0 + 2, 2), 0xFF);
  EXPECT_EQ(strip.GetPixel(x0 + 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(strip.GetAlpha(x0, 0), 0x80);
  EXPECT_EQ(strip.GetAlpha(x0 + 10, 10), 0);
  Canvas canvas(40, 20, RGB(1, 2, 3));
  ASSERT_TRUE(DrawOne(strip, canvas.dc, 2, 2, 2));
  EXPECT_EQ(canvas.At(2 + 3, 2 + 3), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(2 + 10, 2 + 10), RGB(1, 2, 3));
}

// A strip asks the source for a command's image only when the image is first drawn, once; the
// images it has not drawn yet are all drawn when the whole strip is read.
TEST_F(CommandImagesTest, ACommandImageIsDrawnWhenItsImageIsFirstDrawn) {
  SquareImages source({102, 104});
  CKitCommandImages* pOld = KitSetCommandImages(&source);
  CKitToolBarImages strip;
  ASSERT_TRUE(strip.Load(kIdStrip4));
  EXPECT_TRUE(source.m_asked.empty());
  EXPECT_EQ(strip.GetPendingCommandImageCount(), 4);
  Canvas canvas(40, 20);
  ASSERT_TRUE(DrawOne(strip, canvas.dc, 2, 2, 1));
  ASSERT_TRUE(DrawOne(strip, canvas.dc, 2, 2, 1));
  EXPECT_EQ(source.m_asked, (std::vector<UINT>{102}));
  EXPECT_EQ(canvas.At(2 + 3, 2 + 3), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(2 + 10, 2 + 10), kFace);
  EXPECT_EQ(strip.GetPendingCommandImageCount(), 3);
  strip.GetImageWell();
  EXPECT_EQ(source.m_asked, (std::vector<UINT>{102, 101, 103, 104}));
  EXPECT_EQ(strip.GetPendingCommandImageCount(), 0);
  KitSetCommandImages(pOld);
}

// Whatever reads or changes the whole strip sees the images drawn as they would have been at
// the load: the strip after each operation is the same whether its images were drawn before it
// or were still waiting. A change of the source draws the waiting images with the old one.
TEST_F(CommandImagesTest, EveryWholeStripOperationSeesTheCommandImages) {
  struct Operation {
    const char* name;
    std::function<void(CKitToolBarImages&)> run;
  };
  const std::vector<Operation> operations = {
      {"nothing", [](CKitToolBarImages&) {}},
      {"gray", [](CKitToolBarImages& s) { s.GrayImages(80); }},
      {"mirror", [](CKitToolBarImages& s) { s.Mirror(); }},
      {"map colours", [](CKitToolBarImages& s) { s.MapImageColors(FALSE, RGB(255, 0, 0), RGB(0, 0, 255)); }},
      {"shift colours", [](CKitToolBarImages& s) { s.ShiftImageColors(RGB(128, 128, 128), RGB(40, 90, 200)); }},
      {"copy",
       [](CKitToolBarImages& s) {
         CKitToolBarImages copy;
         ASSERT_TRUE(s.CopyTo(copy));
         s.Clear();
         ASSERT_TRUE(copy.CopyTo(s));
       }},
      {"shared copy",
       [](CKitToolBarImages& s) {
         CKitToolBarImages shared;
         ASSERT_TRUE(s.MakeSharedCopy(shared));
         EXPECT_EQ(shared.GetPixel(16 + 3, 3), RGB(255, 0, 0));
       }},
      {"add a lower, then a taller bitmap",
       [](CKitToolBarImages& s) {
         CBitmap low, tall;
         ASSERT_TRUE(low.CreateBitmap(16, 8, 1, 32, nullptr));
         ASSERT_TRUE(tall.CreateBitmap(16, 30, 1, 32, nullptr));
         EXPECT_EQ(s.AddImage(low), 4);
         EXPECT_EQ(s.AddImage(tall), 5);
       }},
      {"add an alpha strip", [](CKitToolBarImages& s) { ASSERT_TRUE(s.Load(kIdAlphaRaw, nullptr, TRUE)); }},
      {"faded and shadow copies, then an image drawn",
       [](CKitToolBarImages& s) {
         s.SetFadeAllDepths(TRUE);
         s.SetTransparentColor(kFace);
         ASSERT_NE(s.GetFadedWell(), nullptr);
         ASSERT_NE(s.GetShadowWell(), nullptr);
         Canvas canvas(40, 20);
         ASSERT_TRUE(DrawOne(s, canvas.dc, 2, 2, 1, FALSE, FALSE, TRUE, TRUE));
         // Image 1's red, lightened by the faded copy it is drawn from.
         const COLORREF c = canvas.At(2 + 3, 2 + 3);
         EXPECT_TRUE(GetRValue(c) == 255 && GetGValue(c) == GetBValue(c) && GetGValue(c) < 128) << std::hex << c;
       }},
      {"change the source",
       [](CKitToolBarImages&) {
         SquareImages other({101, 102, 103, 104, 201});
         CKitCommandImages* pMine = KitSetCommandImages(&other);
         KitSetCommandImages(pMine);
         EXPECT_TRUE(other.m_asked.empty());
       }},
  };
  for (const Operation& op : operations) {
    SCOPED_TRACE(op.name);
    SquareImages source({102, 104});
    CKitCommandImages* pOld = KitSetCommandImages(&source);
    CKitToolBarImages drawnFirst, waiting;
    ASSERT_TRUE(drawnFirst.Load(kIdStrip4));
    ASSERT_TRUE(waiting.Load(kIdStrip4));
    drawnFirst.GetImageWell();
    ASSERT_EQ(drawnFirst.GetPendingCommandImageCount(), 0);
    ASSERT_GT(waiting.GetPendingCommandImageCount(), 0);
    op.run(drawnFirst);
    op.run(waiting);
    KitSetCommandImages(pOld);
    EXPECT_EQ(waiting.GetPendingCommandImageCount(), 0);
    EXPECT_EQ(waiting.GetCount(), drawnFirst.GetCount());
    EXPECT_EQ(Pixels(waiting), Pixels(drawnFirst));
    EXPECT_EQ(Bits(waiting.GetFadedWell()), Bits(drawnFirst.GetFadedWell()));
    EXPECT_EQ(Bits(waiting.GetShadowWell()), Bits(drawnFirst.GetShadowWell()));
  }
}

}  // namespace kittoolbarimages_test
