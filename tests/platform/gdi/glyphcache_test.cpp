// The glyph cache of the text functions must never change a pixel: every case is drawn with
// the cache off (glyphs filled one by one with cairo, as ever) and with it on (first filling
// the cache, then drawing from it) into separate bitmaps whose bytes must be equal. A small
// cache that keeps evicting must draw the same too.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/glyphcache.h"
#include "platform/gdi/text.h"

namespace glyphcache_test {

namespace gc = gdi::glyphcache;

namespace {

// A memory DC on a 32-bit DIB (or a monochrome bitmap), filled with a light colour so that
// blending shows.
struct Canvas {
  static constexpr int W = 320, H = 240;
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ oldBmp = nullptr;
  std::vector<HGDIOBJ> made;  // fonts and regions to delete
  HGDIOBJ oldFont = nullptr;
  bool mono;

  explicit Canvas(bool monoBitmap = false) : mono(monoBitmap) {
    dc = CreateCompatibleDC(nullptr);
    if (mono) {
      bmp = CreateBitmap(W, H, 1, 1, nullptr);
    } else {
      BITMAPINFO bi{};
      bi.bmiHeader = {sizeof(BITMAPINFOHEADER), W, -H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* bits = nullptr;
      bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    oldBmp = SelectObject(dc, bmp);
    RECT all{0, 0, W, H};
    HBRUSH b = CreateSolidBrush(RGB(250, 240, 220));
    FillRect(dc, &all, b);
    DeleteObject(b);
    SetBkMode(dc, TRANSPARENT);
  }
  ~Canvas() {
    SelectClipRgn(dc, nullptr);
    if (oldFont) SelectObject(dc, oldFont);
    SelectObject(dc, oldBmp);
    for (HGDIOBJ o : made) DeleteObject(o);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  void Font(const char* face, LONG height, LONG escapement = 0, LONG weight = FW_NORMAL, BYTE italic = 0,
            BYTE underline = 0, BYTE strike = 0, BYTE quality = DEFAULT_QUALITY) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfEscapement = lf.lfOrientation = escapement;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strike;
    lf.lfQuality = quality;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HFONT f = CreateFontIndirectA(&lf);
    made.push_back(f);
    HGDIOBJ old = SelectObject(dc, f);
    if (!oldFont) oldFont = old;
  }
  void Clip(HRGN r) {
    made.push_back(r);
    SelectClipRgn(dc, r);
  }
  std::vector<uint8_t> Bytes() const {
    GdiFlush();
    BITMAP bm{};
    GetObjectA(bmp, sizeof bm, &bm);
    std::vector<uint8_t> v((size_t)bm.bmWidthBytes * bm.bmHeight);
    GetBitmapBits(bmp, (LONG)v.size(), v.data());
    return v;
  }
};

const char* const kSong = "宋体";
const char* const kHei = "黑体";
const char kChinese[] = "教师排版系统，数学公式：x+y＝ｒ。";
const char kLatin[] = "Quick brown fox, jumps! (gjpqy) 0123";

// One character per TextOut along a line, as the document engine draws.
void PerChar(HDC dc, int x, int y, const char* s, int step) {
  for (size_t i = 0; s[i];) {
    int n = (unsigned char)s[i] >= 0x81 && s[i + 1] ? 2 : 1;
    TextOutA(dc, x, y, s + i, n);
    x += step;
    i += n;
  }
}

struct Case {
  const char* name;
  bool monoBitmap;
  std::function<void(Canvas&)> draw;
};

const Case kCases[] = {
    {"latin", false,
     [](Canvas& c) {
       c.Font("Arial", -17);
       TextOutA(c.dc, 4, 4, kLatin, (int)strlen(kLatin));
     }},
    {"chinese one per call, baseline", false,
     [](Canvas& c) {
       c.Font(kSong, -17);  // above the sizes drawn from screen forms
       SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
       SetTextColor(c.dc, RGB(0, 0, 0));
       for (int line = 0; line < 6; ++line) PerChar(c.dc, 3, 20 + line * 21, kChinese, 17);
     }},
    {"chinese run in one call, coloured", false,
     [](Canvas& c) {
       c.Font(kHei, -21);
       SetTextColor(c.dc, RGB(200, 30, 90));
       TextOutA(c.dc, 2, 30, kChinese, (int)strlen(kChinese));
     }},
    {"bold italic overlapping neighbours", false,
     [](Canvas& c) {
       c.Font("Times New Roman", -26, 0, FW_BOLD, 1);
       SetTextCharacterExtra(c.dc, -4);
       TextOutA(c.dc, 2, 10, "fffVAWAVjjj", 11);
       c.Font(kSong, -22, 0, FW_BOLD, 1);
       TextOutA(c.dc, 2, 60, kChinese, (int)strlen(kChinese));
       SetTextCharacterExtra(c.dc, 0);
     }},
    {"underline and strike-out", false,
     [](Canvas& c) {
       c.Font(kSong, -17, 0, FW_NORMAL, 0, 1, 1);
       TextOutA(c.dc, 5, 5, kChinese, (int)strlen(kChinese));
       PerChar(c.dc, 5, 40, "下划线abc", 13);
     }},
    {"opaque background, each alignment", false,
     [](Canvas& c) {
       c.Font(kSong, -15);
       SetBkMode(c.dc, OPAQUE);
       SetBkColor(c.dc, RGB(180, 220, 255));
       SetTextAlign(c.dc, TA_LEFT | TA_TOP);
       TextOutA(c.dc, 10, 10, kChinese, (int)strlen(kChinese));
       SetTextAlign(c.dc, TA_RIGHT | TA_BASELINE);
       TextOutA(c.dc, 300, 60, "右对齐 text", 11);
       SetTextAlign(c.dc, TA_CENTER | TA_BOTTOM);
       TextOutA(c.dc, 160, 100, "居中x", 5);
       PerChar(c.dc, 40, 140, "逐字背景", 15);
     }},
    {"ExtTextOut opaque, clipped, dx", false,
     [](Canvas& c) {
       c.Font(kSong, -18);
       SetBkColor(c.dc, RGB(255, 255, 0));
       RECT r{12, 14, 170, 30};  // cuts through the glyphs
       INT dx[64];
       for (int i = 0; i < 64; ++i) dx[i] = i % 2 ? 0 : 15 + i % 5;
       ExtTextOutA(c.dc, 8, 8, ETO_OPAQUE | ETO_CLIPPED, &r, kChinese, (UINT)strlen(kChinese), dx);
       RECT r2{40, 60, 41, 61};
       ExtTextOutA(c.dc, 10, 50, ETO_OPAQUE, &r2, kLatin, (UINT)strlen(kLatin), nullptr);
       SetBkMode(c.dc, OPAQUE);  // a cell running backwards
       INT back[8] = {-20, 0, -20, 0, -20, 0, -20, 0};
       ExtTextOutA(c.dc, 200, 100, 0, nullptr, "排版系统", 8, back);
     }},
    {"quarter turns", false,
     [](Canvas& c) {
       c.Font(kSong, -16, 900);
       TextOutA(c.dc, 30, 220, kChinese, 16);
       c.Font(kSong, -16, 2700);
       TextOutA(c.dc, 60, 10, kChinese, 16);
       c.Font("Arial", -16, 1800, FW_BOLD);
       TextOutA(c.dc, 300, 200, kLatin, 20);
       c.Font(kSong, -16, -900, FW_NORMAL, 0, 1);
       SetBkMode(c.dc, OPAQUE);
       PerChar(c.dc, 120, 10, "竖排文字", 16);
     }},
    {"slanted escapement", false,
     [](Canvas& c) {
       c.Font(kSong, -16, 450);
       TextOutA(c.dc, 20, 200, kChinese, (int)strlen(kChinese));
       c.Font("Arial", -15, 300, FW_NORMAL, 0, 1);
       SetBkMode(c.dc, OPAQUE);
       TextOutA(c.dc, 120, 220, kLatin, (int)strlen(kLatin));
     }},
    {"half-pixel pens through a world transform", false,
     [](Canvas& c) {
       SetGraphicsMode(c.dc, GM_ADVANCED);
       XFORM xf{1.5f, 0, 0, 1.5f, 0.5f, 0};
       SetWorldTransform(c.dc, &xf);
       c.Font(kSong, -11);
       INT dx[64];
       for (int i = 0; i < 64; ++i) dx[i] = i % 2 ? 0 : 11 + i % 3;  // device steps of x.5
       ExtTextOutA(c.dc, 3, 5, 0, nullptr, kChinese, (UINT)strlen(kChinese), dx);
       c.Font("Arial", -11, 0, FW_BOLD, 1, 1);
       for (int i = 0; i < 64; ++i) dx[i] = 5 + i % 4;
       ExtTextOutA(c.dc, 3, 40, 0, nullptr, kLatin, (UINT)strlen(kLatin), dx);
       RECT r{3, 70, 200, 140};
       DrawTextA(c.dc, "&Menu 菜单(&M) wraps here", -1, &r, DT_WORDBREAK);
       ModifyWorldTransform(c.dc, nullptr, MWT_IDENTITY);
       SetGraphicsMode(c.dc, GM_COMPATIBLE);
     }},
    {"pens off the 1/64 grid", false,
     [](Canvas& c) {
       SetMapMode(c.dc, MM_ANISOTROPIC);
       SetWindowExtEx(c.dc, 30, 30, nullptr);
       SetViewportExtEx(c.dc, 37, 37, nullptr);
       c.Font(kSong, -12);
       INT dx[64];
       for (int i = 0; i < 64; ++i) dx[i] = i % 2 ? 0 : 13;
       ExtTextOutA(c.dc, 3, 5, 0, nullptr, kChinese, (UINT)strlen(kChinese), dx);
       SetMapMode(c.dc, MM_TEXT);
     }},
    {"non-antialiased quality", false,
     [](Canvas& c) {
       c.Font(kSong, -15, 0, FW_NORMAL, 0, 0, 0, NONANTIALIASED_QUALITY);
       TextOutA(c.dc, 4, 4, kChinese, (int)strlen(kChinese));
       c.Font("Arial", -15, 900, FW_NORMAL, 1, 0, 0, NONANTIALIASED_QUALITY);
       TextOutA(c.dc, 20, 230, kLatin, (int)strlen(kLatin));
     }},
    {"clip region through the glyphs", false,
     [](Canvas& c) {
       c.Clip(CreateEllipticRgn(20, 8, 260, 60));
       c.Font(kSong, -24);
       SetBkMode(c.dc, OPAQUE);
       TextOutA(c.dc, 0, 0, kChinese, (int)strlen(kChinese));
       SetBkMode(c.dc, TRANSPARENT);
       PerChar(c.dc, 0, 28, kChinese, 24);
     }},
    {"monochrome bitmap", true,
     [](Canvas& c) {
       c.Font(kSong, -16);
       SetBkMode(c.dc, OPAQUE);
       TextOutA(c.dc, 3, 3, kChinese, (int)strlen(kChinese));
       c.Font("Arial", -14, 0, FW_BOLD, 1, 1);
       PerChar(c.dc, 3, 40, kLatin, 9);
     }},
    {"DrawText with prefixes", false,
     [](Canvas& c) {
       c.Font(kSong, -14);
       RECT r{10, 10, 300, 100};
       DrawTextA(c.dc, "文件(&F)  编辑(&E)\r\n&Open a long line that wraps", -1, &r, DT_CENTER | DT_WORDBREAK);
     }},
    {"symbol faces, missing glyphs, large size", false,
     [](Canvas& c) {
       c.Font("Marlett", -20);
       TextOutA(c.dc, 4, 4, "0123rsab", 8);
       c.Font("Symbol", -18);
       TextOutA(c.dc, 4, 40, "abgdp\xB4\xD5", 7);
       c.Font(kSong, -16);
       TextOutA(c.dc, 4, 80, "\x81\x30\x01\x7F|", 5);  // bytes with no glyph
       c.Font(kHei, -90);
       TextOutA(c.dc, 100, 110, "排版", 4);
     }},
};

std::vector<uint8_t> Draw(const Case& k) {
  Canvas c(k.monoBitmap);
  k.draw(c);
  return c.Bytes();
}

class GlyphCacheTest : public ::testing::Test {};

TEST_F(GlyphCacheTest, EveryCaseDrawsTheSameBytesWithAndWithoutTheCache) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    gc::SetEnabled(false);
    std::vector<uint8_t> direct = Draw(k);
    gc::SetEnabled(true);
    gc::Clear();
    std::vector<uint8_t> filling = Draw(k);
    uint64_t hitsBefore = gc::GetStats().hits;
    std::vector<uint8_t> fromCache = Draw(k);
    ASSERT_EQ(direct.size(), filling.size());
    EXPECT_TRUE(direct == filling) << "first drawing (cache being filled) differs";
    EXPECT_TRUE(direct == fromCache) << "second drawing (from the cache) differs";
    if (std::string(k.name) != "slanted escapement") {
      EXPECT_GT(gc::GetStats().hits, hitsBefore) << "the second drawing should come from the cache";
    }
  }
}

TEST_F(GlyphCacheTest, WhatTheCacheServes) {
  // Turns that are not quarter turns are drawn directly.
  for (const Case& k : kCases) {
    std::string n = k.name;
    if (n != "slanted escapement") continue;
    gc::Clear();
    Draw(k);
    EXPECT_EQ(gc::GetStats().entries, 0u);
  }
  // Steps off the 1/64 grid: only the first glyph of the run (at the reference point) can
  // come from the cache. Half-pixel steps: the glyph is kept at both pen fractions.
  for (int viewport : {37, 45}) {
    gc::Clear();
    Canvas c;
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExtEx(c.dc, 30, 30, nullptr);
    SetViewportExtEx(c.dc, viewport, viewport, nullptr);
    c.Font(kSong, -14);  // 17 or 21 device pixels: drawn from outlines, not screen forms
    INT dx[4] = {13, 0, 13, 0};  // 16.03 or 19.5 device pixels
    ExtTextOutA(c.dc, 4, 4, 0, nullptr, "排排", 4, dx);
    EXPECT_EQ(gc::GetStats().entries, viewport == 37 ? 1u : 2u) << viewport;
    SetMapMode(c.dc, MM_TEXT);
  }
  // A glyph larger than the cache keeps (here mostly outside the bitmap) is drawn directly.
  {
    gc::Clear();
    Case huge{"huge", false, [](Canvas& c) {
                c.Font(kHei, -2000);
                TextOutA(c.dc, -900, -700, "排", 2);
              }};
    gc::SetEnabled(false);
    std::vector<uint8_t> direct = Draw(huge);
    gc::SetEnabled(true);
    EXPECT_TRUE(direct == Draw(huge));
    EXPECT_LT(gc::GetStats().bytes, 1000u);
  }
  // Glyphs built from arbitrary polygons (off the grid) are remembered as refused, and drawn
  // directly each time.
  gc::Clear();
  Canvas c;
  c.Font("Marlett", -20);
  TextOutA(c.dc, 4, 4, "r", 1);
  gc::Stats s = gc::GetStats();
  TextOutA(c.dc, 4, 4, "r", 1);
  EXPECT_EQ(gc::GetStats().entries, s.entries);
  EXPECT_EQ(gc::GetStats().hits, s.hits + 1);
}

TEST_F(GlyphCacheTest, ASmallCacheEvictsAndStillDrawsTheSame) {
  // Many distinct characters and sizes through a cache far smaller than their masks.
  auto page = [](Canvas& c) {
    const char* text = "天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳云腾致雨露结为霜";
    SetTextAlign(c.dc, TA_BASELINE | TA_LEFT);
    for (int size = 12; size <= 30; size += 6) {
      c.Font(kSong, -size);
      for (int line = 0; line < 2; ++line) PerChar(c.dc, 2, 10 + size * 3 + line * size, text, size - 1);
    }
  };
  Case k{"page", false, page};
  gc::SetEnabled(false);
  std::vector<uint8_t> direct = Draw(k);
  gc::SetEnabled(true);
  gc::Clear();
  gc::SetLimit(4096);
  gc::Stats before = gc::GetStats();
  std::vector<uint8_t> small1 = Draw(k);
  std::vector<uint8_t> small2 = Draw(k);
  gc::Stats after = gc::GetStats();
  EXPECT_TRUE(direct == small1);
  EXPECT_TRUE(direct == small2);
  EXPECT_GT(after.evictions, before.evictions);
  EXPECT_LE(after.bytes, 4096u);
  EXPECT_GT(after.entries, 0u);

  // Shrinking the limit drops masks at once; a generous one keeps every mask.
  gc::SetLimit(1 << 22);
  Draw(k);
  size_t full = gc::GetStats().entries;
  EXPECT_GT(full, 40u);
  gc::SetLimit(gc::GetStats().bytes / 2);
  EXPECT_LT(gc::GetStats().entries, full);
  EXPECT_LE(gc::GetStats().bytes, gc::Limit());
}

TEST_F(GlyphCacheTest, SwitchingOffEmptiesTheCache) {
  Case k = kCases[1];
  gc::Clear();
  Draw(k);
  EXPECT_GT(gc::GetStats().entries, 0u);
  gc::SetEnabled(false);
  EXPECT_EQ(gc::GetStats().entries, 0u);
  EXPECT_FALSE(gc::Enabled());
  Draw(k);
  EXPECT_EQ(gc::GetStats().entries, 0u);
}

TEST_F(GlyphCacheTest, AnotherThreadDrawsWithItsOwnMasks) {
  const Case& k = kCases[2];
  gc::SetEnabled(false);
  std::vector<uint8_t> direct = Draw(k);
  gc::SetEnabled(true);
  gc::Clear();
  std::vector<uint8_t> first, second;
  size_t entries = 0;
  std::thread t([&] {
    first = Draw(k);
    second = Draw(k);
    entries = gc::GetStats().entries;
  });
  t.join();
  EXPECT_TRUE(direct == first);
  EXPECT_TRUE(direct == second);
  EXPECT_GT(entries, 0u);
  EXPECT_EQ(gc::GetStats().entries, 0u);  // this thread's masks are untouched
}

TEST_F(GlyphCacheTest, FontsMadeLaterDoNotReuseMasksOfFreedOnes) {
  // The font engine drops its instances after a few hundred fonts; a new instance may then
  // sit where a freed one was. Masks of the freed fonts must not be taken for the new ones.
  auto sizes = [](int from) {
    return [from](Canvas& c) {
      for (int i = 0; i < 30; ++i) {
        c.Font(kSong, -(from + i));
        TextOutA(c.dc, (i * 37) % 280, (i * 53) % 200, "字", 2);
      }
    };
  };
  Case first{"first", false, sizes(8)}, later{"later", false, sizes(40)};
  gc::SetEnabled(false);
  std::vector<uint8_t> direct = Draw(later);
  gc::SetEnabled(true);
  gc::Clear();
  Draw(first);
  {
    Canvas churn;
    SIZE sz;
    for (int w = 1; w <= 600; ++w) {  // enough distinct fonts to make the engine start afresh
      LOGFONTA lf{};
      lf.lfHeight = -9;
      lf.lfWidth = w;
      std::strncpy(lf.lfFaceName, kSong, LF_FACESIZE - 1);
      HFONT f = CreateFontIndirectA(&lf);
      HGDIOBJ old = SelectObject(churn.dc, f);
      GetTextExtentPoint32A(churn.dc, "a", 1, &sz);
      SelectObject(churn.dc, old);
      DeleteObject(f);
    }
  }
  EXPECT_TRUE(direct == Draw(later));
}

}  // namespace

}  // namespace glyphcache_test
