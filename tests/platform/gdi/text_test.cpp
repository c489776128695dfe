// GDI text functions on memory DCs: measuring agrees with drawing, ABC widths, double-byte
// characters, rotated text, symbol faces, ExtTextOut options, DrawText layout, glyph
// outlines and font enumeration. Sample pictures go to the test output folder.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/fontnames.h"
#include "platform/gdi/text.h"

#include "tests/support/platform/gdi/text_canvas.h"

namespace text_test {

namespace {

// The records of a metafile DC, closed: each record's type and its bytes (type and size
// included). None when the metafile could not be closed.
struct MetafileRecord {
  DWORD type;
  std::vector<BYTE> data;
};
std::vector<MetafileRecord> CloseMetafileRecords(HDC emf) {
  HENHMETAFILE h = CloseEnhMetaFile(emf);
  if (h == nullptr) return {};
  std::vector<BYTE> bytes(GetEnhMetaFileBits(h, 0, nullptr));
  GetEnhMetaFileBits(h, (UINT)bytes.size(), bytes.data());
  DeleteEnhMetaFile(h);
  std::vector<MetafileRecord> records;
  for (size_t off = 0; off + 8 <= bytes.size();) {
    DWORD type, size;
    std::memcpy(&type, &bytes[off], 4);
    std::memcpy(&size, &bytes[off + 4], 4);
    if (size < 8 || size > bytes.size() - off) break;
    records.push_back({type, std::vector<BYTE>(bytes.begin() + (std::ptrdiff_t)off, bytes.begin() + (std::ptrdiff_t)(off + size))});
    off += size;
  }
  return records;
}

using textcanvas::Canvas;


int Extent(HDC dc, const char* s) {
  SIZE sz{};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, s, (int)strlen(s), &sz));
  return sz.cx;
}

TEST(TextMeasure, ExtentIsTheSumOfAbcWidths) {
  Canvas c(64, 64);
  c.Use("宋体", -16);  // 12 pt at 96 DPI
  const char* text = "宋体abc";
  SIZE sz{};
  ASSERT_TRUE(GetTextExtentPoint32A(c.dc, text, (int)strlen(text), &sz));
  const UINT codes[] = {0xCBCE, 0xCCE5, 'a', 'b', 'c'};
  int sum = 0, widths = 0;
  for (UINT code : codes) {
    ABC abc{};
    ASSERT_TRUE(GetCharABCWidthsA(c.dc, code, code, &abc));
    sum += abc.abcA + (int)abc.abcB + abc.abcC;
    INT w = 0;
    ASSERT_TRUE(GetCharWidth32A(c.dc, code, code, &w));
    widths += w;
  }
  EXPECT_EQ(sz.cx, sum);
  EXPECT_EQ(sz.cx, widths);
  EXPECT_EQ(sz.cx, 16 + 16 + 8 + 8 + 8);
  EXPECT_EQ(sz.cy, 16);
  // A range that spans several codes fills one entry per code.
  ABC range[3];
  ASSERT_TRUE(GetCharABCWidthsA(c.dc, 'a', 'c', range));
  EXPECT_EQ(range[2].abcA + (int)range[2].abcB + range[2].abcC, 8);
  EXPECT_FALSE(GetCharABCWidthsA(c.dc, 'c', 'a', range));
}

TEST(TextMeasure, DoubleByteCharacterIsOneGlyph) {
  Canvas c(64, 64);
  c.Use("宋体", -16);
  EXPECT_EQ(Extent(c.dc, "中"), 16);  // one full-width glyph, not two half-width boxes
  INT w = 0;
  ASSERT_TRUE(GetCharWidth32A(c.dc, 0xD6D0, 0xD6D0, &w));
  EXPECT_EQ(w, 16);
  // In a symbol face every byte is a character of its own.
  c.Use("Symbol", -16);
  SIZE two{}, one{};
  GetTextExtentPoint32A(c.dc, "\xB4\xB4", 2, &two);
  GetTextExtentPoint32A(c.dc, "\xB4", 1, &one);
  EXPECT_EQ(two.cx, 2 * one.cx);
}

TEST(TextMeasure, MetricsCharExtraAndErrors) {
  Canvas c(64, 64);
  c.Use("宋体", -16);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(c.dc, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmInternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(tm.tmCharSet, GB2312_CHARSET);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
  c.Use("Times New Roman", -16);
  ASSERT_TRUE(GetTextMetricsA(c.dc, &tm));
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set = variable pitch
  EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
  char face[LF_FACESIZE];
  EXPECT_EQ(GetTextFaceA(c.dc, sizeof face, face), 16);
  EXPECT_STREQ(face, "Times New Roman");
  EXPECT_EQ(GetTextFaceA(c.dc, 6, face), 6);
  EXPECT_STREQ(face, "Times");
  c.Use("No Such Face", -16);  // an unknown name reports the face it fell back to
  GetTextFaceA(c.dc, sizeof face, face);
  EXPECT_STREQ(face, "宋体");
  c.Use("Times New Roman", -16);
  // The character extra is added once per character.
  int plain = Extent(c.dc, "abc");
  SetTextCharacterExtra(c.dc, 2);
  EXPECT_EQ(Extent(c.dc, "abc"), plain + 6);
  SetTextCharacterExtra(c.dc, 0);
  SIZE sz{};
  EXPECT_FALSE(GetTextExtentPoint32A(c.dc, "abc", -1, &sz));
  EXPECT_FALSE(GetTextExtentPoint32A(c.dc, nullptr, 3, &sz));
  EXPECT_TRUE(GetTextExtentPoint32A(c.dc, "", 0, &sz));
  EXPECT_EQ(sz.cx, 0);
  EXPECT_FALSE(GetTextExtentPoint32A((HDC)&sz, "a", 1, &sz));
  // A fresh DC measures with the system font, a GB2312 face.
  HDC fresh = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetTextCharsetInfo(fresh, nullptr, 0), GB2312_CHARSET);
  DeleteDC(fresh);
}

TEST(TextDraw, TextOutAdvancesByTheMeasuredWidths) {
  const char* text = "ab中c文W";
  Canvas whole(200, 40), pieces(200, 40);
  whole.Use("宋体", -16);
  pieces.Use("宋体", -16);
  ASSERT_TRUE(TextOutA(whole.dc, 10, 10, text, (int)strlen(text)));
  int x = 10;
  for (const char* p = text; *p;) {
    int n = ((BYTE)*p >= 0x81) ? 2 : 1;
    ASSERT_TRUE(TextOutA(pieces.dc, x, 10, p, n));
    SIZE sz{};
    GetTextExtentPoint32A(pieces.dc, p, n, &sz);
    x += sz.cx;
    p += n;
  }
  EXPECT_EQ(whole.Pixels(), pieces.Pixels());
  EXPECT_EQ(x - 10, Extent(whole.dc, text));
  // TA_UPDATECP moves the current position by the extent.
  SetTextAlign(whole.dc, TA_UPDATECP);
  MoveToEx(whole.dc, 5, 20, nullptr);
  TextOutA(whole.dc, 0, 0, text, (int)strlen(text));
  POINT cp{};
  MoveToEx(whole.dc, 0, 0, &cp);
  EXPECT_EQ(cp.x, 5 + Extent(whole.dc, text));
  EXPECT_EQ(cp.y, 20);
}

TEST(TextMeasure, SyntheticBoldMeasuresAlikeAtEveryResolution) {
  // Text measured in screen units on a device three and a bit times finer (a printed page)
  // grows by what it grows on screen when made bold: a pixel per character.
  const char* text = "中国字体测试 Bold";
  const int n = 11;  // characters
  for (int size : {12, 14, 16}) {
    Canvas c(10, 10);
    int grow[2] = {};
    for (int fine : {0, 1}) {
      if (fine) {
        SetMapMode(c.dc, MM_ANISOTROPIC);
        SetWindowExtEx(c.dc, 96, 96, nullptr);
        SetViewportExtEx(c.dc, 300, 300, nullptr);
      }
      c.Use("宋体", -size, 0, FW_BOLD);
      const int bold = Extent(c.dc, text);
      c.Use("宋体", -size);
      grow[fine] = bold - Extent(c.dc, text);
    }
    EXPECT_EQ(grow[0], n) << size;
    EXPECT_NEAR(grow[1], n, 2) << size;
  }
}

TEST(TextDraw, AlignmentAndAlphaByte) {
  Canvas c(200, 60);
  c.Use("宋体", -16);
  SetTextColor(c.dc, RGB(0, 0, 0));
  const struct {
    UINT align;
    int left, top;  // expected cell position for reference (100, 30)
  } cases[] = {
      {TA_LEFT | TA_TOP, 100, 30},
      {TA_RIGHT | TA_TOP, 100 - 16, 30},
      {TA_CENTER | TA_TOP, 100 - 8, 30},
      {TA_LEFT | TA_BASELINE, 100, 30 - 14},
      {TA_LEFT | TA_BOTTOM, 100, 30 - 16},
  };
  for (const auto& k : cases) {
    c.Clear();
    SetTextAlign(c.dc, k.align);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(255, 0, 0));
    TextOutA(c.dc, 100, 30, "中", 2);
    // In OPAQUE mode the whole cell is filled: its box is the cell.
    RECT ink = c.Ink();
    EXPECT_EQ(ink.left, k.left) << k.align;
    EXPECT_EQ(ink.top, k.top) << k.align;
    EXPECT_EQ(ink.right - ink.left, 16) << k.align;
    EXPECT_EQ(ink.bottom - ink.top, 16) << k.align;
    // Touched pixels have the alpha byte 0, as GDI leaves them.
    EXPECT_EQ(c.Px(ink.left, ink.top) >> 24, 0u);
  }
}

TEST(TextDraw, RotatedTextRunsAlongItsEscapement) {
  Canvas c(200, 200);
  const char* text = "Rotated 旋转";
  c.Use("宋体", -16);
  int len = Extent(c.dc, text);
  c.Use("宋体", -16, 900);  // 90 degrees counter-clockwise: the text reads upwards
  SetTextAlign(c.dc, TA_LEFT | TA_BASELINE);
  TextOutA(c.dc, 100, 180, text, (int)strlen(text));
  RECT ink = c.Ink();
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
  EXPECT_LE(ink.bottom, 181);
  EXPECT_GE(ink.top, 180 - len - 1);
  EXPECT_LT(ink.top, 180 - len + 16);
  EXPECT_LT(ink.left, 100);  // the glyph tops point left of the baseline
  EXPECT_LE(ink.right, 100 + 4);
  // 270 degrees: downwards, tops to the right.
  c.Clear();
  c.Use("宋体", -16, 2700);
  TextOutA(c.dc, 100, 10, text, (int)strlen(text));
  ink = c.Ink();
  EXPECT_GE(ink.top, 9);
  EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
  EXPECT_GE(ink.left, 96);
}

TEST(TextDraw, SymbolCodesDrawTheirMappedGlyphs) {
  // Each symbol byte must ink exactly like the Unicode character drawn from the same family
  // (reached through its GBK code in the installed face).
  const struct {
    const char* face;
    const char* bytes;
    const char* gbk;  // the same character in GBK
  } cases[] = {
      {"Symbol", "a", "α"},
      {"Symbol", "\xB4", "×"},
      {"Symbol", "\xD5", "∏"},
      {"Symbol", "p", "π"},
      {"Quorlen Extra", "$", "∫"},
      {"MT Extra", "U", "∪"},  // compared below only for ink presence
  };
  for (const auto& k : cases) {
    Canvas sym(80, 80), uni(80, 80);
    sym.Use(k.face, -40);
    uni.Use("STIXGeneral", -40);
    SetTextAlign(sym.dc, TA_BASELINE);
    SetTextAlign(uni.dc, TA_BASELINE);
    TextOutA(sym.dc, 20, 55, k.bytes, (int)strlen(k.bytes));
    TextOutA(uni.dc, 20, 55, k.gbk, (int)strlen(k.gbk));
    RECT ink = sym.Ink();
    EXPECT_LT(ink.left, ink.right) << k.face << " " << k.gbk;
    if (std::string(k.face) != "MT Extra") {
      EXPECT_EQ(sym.Pixels(), uni.Pixels()) << k.face << " " << k.gbk;
    }
  }
  // The big union is taller than the small one.
  Canvas big(80, 80), small(80, 80);
  big.Use("MT Extra", -40);
  small.Use("STIXGeneral", -40);
  TextOutA(big.dc, 10, 10, "U", 1);
  TextOutA(small.dc, 10, 10, "∪", 2);
  EXPECT_GT(big.Ink().bottom - big.Ink().top, small.Ink().bottom - small.Ink().top);
}

TEST(TextDraw, ExtTextOutOptions) {
  Canvas c(100, 40);
  c.Use("宋体", -16);
  // ETO_OPAQUE without text fills the rectangle with the background colour.
  SetBkColor(c.dc, RGB(10, 20, 30));
  RECT r{5, 5, 25, 15};
  ASSERT_TRUE(ExtTextOutA(c.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(c.Px(5, 5), 0x000A141Eu);
  EXPECT_EQ(c.Px(24, 14), 0x000A141Eu);
  EXPECT_EQ(c.Px(25, 14), 0x00FFFFFFu);
  EXPECT_EQ(c.Px(24, 15), 0x00FFFFFFu);
  // ETO_CLIPPED keeps the ink inside the rectangle.
  c.Clear();
  RECT clip{10, 0, 20, 40};
  ExtTextOutA(c.dc, 0, 10, ETO_CLIPPED, &clip, "WWWWWWWW", 8, nullptr);
  RECT ink = c.Ink();
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 20);
  // dx: one entry per byte; a double-byte character advances by the sum of its two.
  Canvas a(100, 40), b(100, 40);
  a.Use("宋体", -16);
  b.Use("宋体", -16);
  const INT dx[] = {12, 13, 5};
  ExtTextOutA(a.dc, 0, 0, 0, nullptr, "中a", 3, dx);
  TextOutA(b.dc, 0, 0, "中", 2);
  TextOutA(b.dc, 25, 0, "a", 1);
  EXPECT_EQ(a.Pixels(), b.Pixels());
}

TEST(TextDraw, UnderlineAndStrikeOut) {
  Canvas plain(60, 30), lined(60, 30);
  plain.Use("宋体", -16);
  LOGFONTA lf{};
  lf.lfHeight = -16;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  std::strcpy(lf.lfFaceName, "宋体");
  HFONT f = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(lined.dc, f);
  TextOutA(plain.dc, 2, 2, "    ", 4);
  TextOutA(lined.dc, 2, 2, "    ", 4);
  EXPECT_FALSE(plain.Ink().left < plain.Ink().right);
  RECT ink = lined.Ink();
  EXPECT_EQ(ink.left, 2);
  EXPECT_EQ(ink.right, 2 + 32);
  SelectObject(lined.dc, old);
  DeleteObject(f);
}

// ---- DrawText ---------------------------------------------------------------------------------
int CalcHeight(HDC dc, const char* s, int width, UINT flags, RECT* out = nullptr) {
  RECT r{0, 0, width, 0};
  int h = DrawTextA(dc, s, -1, &r, flags | DT_CALCRECT);
  EXPECT_EQ(h, r.bottom - r.top);
  if (out) *out = r;
  return h;
}

TEST(TextDrawText, WordBreaking) {
  Canvas c(10, 10);
  c.Use("宋体", -16);  // ASCII 8 px, Chinese 16 px, line 16 px
  const struct {
    const char* text;
    int width;
    UINT flags;
    int lines;
    int right;
  } cases[] = {
      {"aaa bbb ccc", 60, DT_WORDBREAK, 2, 56},         // "aaa bbb" / "ccc"
      {"aaa bbb ccc", 200, DT_WORDBREAK, 1, 88},
      {"中文测试文字", 40, DT_WORDBREAK, 3, 32},        // two characters per line
      {"ab中文", 40, DT_WORDBREAK, 2, 32},              // "ab中" / "文"
      {"abcdefghij", 40, DT_WORDBREAK, 1, 80},          // a long word stays whole
      {"abcdefghij", 40, DT_WORDBREAK | DT_EDITCONTROL, 2, 40},
      {"one\r\ntwo\nthree", 200, 0, 3, 40},             // explicit line breaks
      {"one\r\ntwo", 200, DT_SINGLELINE, 1, 48},        // breaks ignored on one line
      {"", 100, DT_WORDBREAK, 1, 0},
      {"a\tb", 200, DT_EXPANDTABS, 1, 72},              // tab stops every 8 average widths
  };
  for (const auto& k : cases) {
    RECT r;
    int h = CalcHeight(c.dc, k.text, k.width, k.flags, &r);
    EXPECT_EQ(h, 16 * k.lines) << k.text << " " << k.width;
    EXPECT_EQ(r.right, k.right) << k.text << " " << k.width;
  }
}

TEST(TextDrawText, PrefixesEllipsisAndReturnValue) {
  Canvas c(200, 40);
  c.Use("宋体", -16);
  RECT r;
  CalcHeight(c.dc, "&File", 200, 0, &r);
  EXPECT_EQ(r.right, 32);  // the '&' takes no room
  CalcHeight(c.dc, "a&&b", 200, 0, &r);
  EXPECT_EQ(r.right, 24);  // "a&b"
  CalcHeight(c.dc, "&File", 200, DT_NOPREFIX, &r);
  EXPECT_EQ(r.right, 40);

  // End ellipsis with DT_MODIFYSTRING: "ab..." is 40 pixels.
  char buf[32] = "abcdefghij";
  RECT box{0, 0, 40, 16};
  DrawTextA(c.dc, buf, -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ(buf, "ab...");
  char path[64] = "c:\\dir\\sub\\file.txt";
  RECT pbox{0, 0, 120, 16};  // 15 characters fit
  DrawTextA(c.dc, path, -1, &pbox, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ(path, "c:\\...\\file.txt");
  char words[64] = "alpha beta gamma";
  RECT wbox{0, 0, 104, 16};  // "alpha beta..." is 13 characters
  DrawTextA(c.dc, words, -1, &wbox, DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ(words, "alpha beta...");
  // The written text never grows past the original bytes.
  char tiny[4] = "abc";
  RECT tbox{0, 0, 10, 16};
  DrawTextA(c.dc, tiny, 3, &tbox, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_EQ(tiny[3], '\0');

  // Vertical centring returns the offset of the text's bottom from the rectangle's top.
  RECT vc{0, 0, 100, 40};
  EXPECT_EQ(DrawTextA(c.dc, "x", 1, &vc, DT_SINGLELINE | DT_VCENTER), 12 + 16);
  RECT bt{0, 0, 100, 40};
  EXPECT_EQ(DrawTextA(c.dc, "x", 1, &bt, DT_SINGLELINE | DT_BOTTOM), 40);
  RECT top{0, 0, 100, 40};
  EXPECT_EQ(DrawTextA(c.dc, "x\ny", -1, &top, 0), 32);
  EXPECT_EQ(DrawTextA(c.dc, "x", 1, nullptr, 0), 0);
}

TEST(TextDrawText, PrefixUnderlineIsDrawnUnlessHidden) {
  Canvas shown(60, 30), hidden(60, 30), plain(60, 30);
  for (Canvas* k : {&shown, &hidden, &plain}) k->Use("宋体", -16);
  RECT r{0, 0, 60, 30};
  DrawTextA(shown.dc, "&a", -1, &r, DT_SINGLELINE);
  DrawTextA(hidden.dc, "&a", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  DrawTextA(plain.dc, "a", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(hidden.Pixels(), plain.Pixels());
  EXPECT_NE(shown.Pixels(), plain.Pixels());
  // The underline lies below the baseline (14) under the character.
  RECT ink = shown.Ink();
  EXPECT_GE(ink.bottom, 15);
  EXPECT_LE(ink.right, 8);
}

TEST(TextDrawText, AlignmentAndClipping) {
  Canvas c(100, 40);
  c.Use("宋体", -16);
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, RGB(0, 0, 0));
  RECT r{0, 0, 100, 40};
  DrawTextA(c.dc, "ab", 2, &r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  RECT ink = c.Ink();
  EXPECT_EQ(ink.right, 100);
  EXPECT_EQ(ink.left, 84);
  EXPECT_EQ(ink.top, 12);
  c.Clear();
  DrawTextA(c.dc, "ab", 2, &r, DT_SINGLELINE | DT_CENTER);
  ink = c.Ink();
  EXPECT_EQ(ink.left, 42);
  c.Clear();
  RECT small{10, 10, 20, 20};
  DrawTextA(c.dc, "WWWW", 4, &small, DT_SINGLELINE);
  ink = c.Ink();
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.right, 20);
  EXPECT_EQ(ink.bottom, 20);
  c.Clear();
  DrawTextA(c.dc, "WWWW", 4, &small, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_EQ(c.Ink().right, 42);
}

// Box `b` of a frame whose origin is the top-left corner of a w x h layout, turned by a
// quarter turn into the rectangle `r` the way a turned font lays out its lines.
RECT TurnBox(const RECT& b, const RECT& r, int escapement) {
  switch (escapement) {
    case 900:  // lines run upwards from the bottom, following one another to the right
      return RECT{r.left + b.top, r.bottom - b.right, r.left + b.bottom, r.bottom - b.left};
    case 1800: return RECT{r.right - b.right, r.bottom - b.bottom, r.right - b.left, r.bottom - b.top};
    default:  // 2700: downwards from the top, following one another to the left
      return RECT{r.right - b.bottom, r.top + b.left, r.right - b.top, r.top + b.right};
  }
}

TEST(TextDrawText, TurnedFontLaysLinesAlongItsEscapement) {
  // Opaque cells make each line's box exact: the turned layout must be the upright one turned.
  const struct {
    const char* text;
    UINT flags;
  } cases[] = {
      {"ab\ncde", 0},
      {"ab\ncde", DT_CENTER},
      {"ab\ncde", DT_RIGHT},
      {"aaa bbb ccc", DT_WORDBREAK},
      {"中文测试文字", DT_WORDBREAK | DT_CENTER},
      {"abc", DT_SINGLELINE | DT_VCENTER | DT_CENTER},
      {"abc", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT},
      {"abcdefghijklmn", DT_SINGLELINE | DT_END_ELLIPSIS},
  };
  const int kAlong = 60, kAcross = 50;  // the layout's width and height in the text's frame
  for (const auto& k : cases) {
    Canvas upright(200, 200);
    upright.Use("宋体", -16);
    SetBkMode(upright.dc, OPAQUE);
    SetBkColor(upright.dc, RGB(0, 0, 0));
    RECT ur{0, 0, kAlong, kAcross};
    const int uh = DrawTextA(upright.dc, k.text, -1, &ur, k.flags);
    const RECT want = upright.Ink();
    ASSERT_LT(want.left, want.right) << k.text;
    for (int esc : {900, 1800, 2700}) {
      Canvas c(200, 200);
      c.Use("宋体", -16, esc);
      SetBkMode(c.dc, OPAQUE);
      SetBkColor(c.dc, RGB(0, 0, 0));
      RECT r = esc == 1800 ? RECT{30, 40, 30 + kAlong, 40 + kAcross} : RECT{30, 40, 30 + kAcross, 40 + kAlong};
      EXPECT_EQ(DrawTextA(c.dc, k.text, -1, &r, k.flags), uh) << k.text << " " << esc;
      const RECT got = c.Ink(), turned = TurnBox(want, r, esc);
      EXPECT_EQ(got.left, turned.left) << k.text << " " << esc;
      EXPECT_EQ(got.top, turned.top) << k.text << " " << esc;
      EXPECT_EQ(got.right, turned.right) << k.text << " " << esc;
      EXPECT_EQ(got.bottom, turned.bottom) << k.text << " " << esc;
    }
  }
  // Measuring stays in the text's own frame: the length of the line by the line height.
  Canvas c(10, 10);
  c.Use("宋体", -16, 900);
  RECT calc{0, 0, 200, 0};
  EXPECT_EQ(DrawTextA(c.dc, "abc", 3, &calc, DT_CALCRECT | DT_SINGLELINE), 16);
  EXPECT_EQ(calc.right, 24);
  EXPECT_EQ(calc.bottom, 16);
}

TEST(TextDrawText, MetafileRecordsTurnedLinesAtTheirTurnedStarts) {
  LOGFONTA lf{};
  lf.lfHeight = -16;
  lf.lfEscapement = lf.lfOrientation = 900;
  std::strcpy(lf.lfFaceName, "宋体");
  HFONT f = CreateFontIndirectA(&lf);
  HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(emf, nullptr);
  HGDIOBJ old = SelectObject(emf, f);
  // Lines of 100 pixels upwards, centred: "ab" starts 42 above the bottom (120) of the first
  // column (x 30), "cde" 38 above it in the next column (x 46).
  RECT r{30, 20, 80, 120};
  DrawTextA(emf, "ab\ncde", -1, &r, DT_CENTER);
  SelectObject(emf, old);
  const std::vector<MetafileRecord> records = CloseMetafileRecords(emf);
  DeleteObject(f);
  ASSERT_FALSE(records.empty());
  std::vector<std::pair<LONG, LONG>> starts;
  for (const MetafileRecord& rec : records)
    if (rec.type == EMR_EXTTEXTOUTW && rec.data.size() >= 44) {
      LONG x, y;  // the reference point follows the bounds, graphics mode and scales
      std::memcpy(&x, &rec.data[36], 4);
      std::memcpy(&y, &rec.data[40], 4);
      starts.push_back({x, y});
    }
  const std::vector<std::pair<LONG, LONG>> want = {{30, 78}, {46, 82}};
  EXPECT_EQ(starts, want);
}

TEST(TextDrawText, MetafileDcRecordsEachLineAsTextOut) {
  HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(emf, nullptr);
  LOGFONTA lf{};
  lf.lfHeight = -16;
  std::strcpy(lf.lfFaceName, "宋体");
  HFONT f = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(emf, f);
  RECT r{0, 0, 200, 100};
  EXPECT_EQ(DrawTextA(emf, "one\n中文", -1, &r, 0), 32);
  TextOutA(emf, 0, 50, "x", 1);
  SelectObject(emf, old);
  const std::vector<MetafileRecord> records = CloseMetafileRecords(emf);
  DeleteObject(f);
  ASSERT_FALSE(records.empty());
  int texts = 0;
  for (const MetafileRecord& rec : records) texts += rec.type == EMR_EXTTEXTOUTW;
  EXPECT_EQ(texts, 3);
}

// ---- Outlines ---------------------------------------------------------------------------------
struct ParsedOutline {
  int contours = 0;
  std::set<int> types;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  bool ok = true;
};

double Fx(const FIXED& f) { return f.value + f.fract / 65536.0; }

ParsedOutline Parse(const std::vector<BYTE>& buf) {
  ParsedOutline p;
  auto add = [&](const POINTFX& pt) {
    p.minX = std::min(p.minX, Fx(pt.x));
    p.maxX = std::max(p.maxX, Fx(pt.x));
    p.minY = std::min(p.minY, Fx(pt.y));
    p.maxY = std::max(p.maxY, Fx(pt.y));
  };
  size_t off = 0;
  while (off < buf.size()) {
    if (off + sizeof(TTPOLYGONHEADER) > buf.size()) return p.ok = false, p;
    TTPOLYGONHEADER h;
    std::memcpy(&h, buf.data() + off, sizeof h);
    if (h.dwType != TT_POLYGON_TYPE || h.cb < sizeof h || off + h.cb > buf.size()) return p.ok = false, p;
    add(h.pfxStart);
    size_t pos = off + sizeof h;
    while (pos < off + h.cb) {
      WORD type, n;
      std::memcpy(&type, buf.data() + pos, 2);
      std::memcpy(&n, buf.data() + pos + 2, 2);
      p.types.insert(type);
      if (n == 0) return p.ok = false, p;
      for (WORD i = 0; i < n; ++i) {
        POINTFX pt;
        std::memcpy(&pt, buf.data() + pos + 4 + i * sizeof(POINTFX), sizeof pt);
        add(pt);
      }
      pos += 4 + n * sizeof(POINTFX);
    }
    if (pos != off + h.cb) return p.ok = false, p;
    ++p.contours;
    off += h.cb;
  }
  return p;
}

TEST(TextOutline, NativeAndBezierOutlinesOfAChineseCharacter) {
  Canvas c(10, 10);
  c.Use("楷体_GB2312", 200);
  MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  const UINT yong = 0xD3C0;  // "永"
  DWORD need = GetGlyphOutlineA(c.dc, yong, GGO_NATIVE, &gm, 0, nullptr, &identity);
  ASSERT_NE(need, GDI_ERROR);
  ASSERT_GT(need, 0u);
  std::vector<BYTE> buf(need);
  EXPECT_EQ(GetGlyphOutlineA(c.dc, yong, GGO_NATIVE, &gm, need, buf.data(), &identity), need);
  ParsedOutline p = Parse(buf);
  EXPECT_TRUE(p.ok);
  EXPECT_GE(p.contours, 1);
  for (int t : p.types) EXPECT_TRUE(t == TT_PRIM_LINE || t == TT_PRIM_QSPLINE) << t;
  // The black box and origin enclose the points (y up from the baseline).
  EXPECT_GE(p.minX, gm.gmptGlyphOrigin.x - 0.01);
  EXPECT_LE(p.maxX, gm.gmptGlyphOrigin.x + (double)gm.gmBlackBoxX + 0.01);
  EXPECT_LE(p.maxY, gm.gmptGlyphOrigin.y + 0.01);
  EXPECT_GE(p.minY, gm.gmptGlyphOrigin.y - (double)gm.gmBlackBoxY - 0.01);
  EXPECT_GT(gm.gmBlackBoxX, 100u);
  EXPECT_GT(gm.gmCellIncX, 150);
  // Too small a buffer fails without writing past it.
  std::vector<BYTE> small(need / 2, 0xAB);
  EXPECT_EQ(GetGlyphOutlineA(c.dc, yong, GGO_NATIVE, &gm, (DWORD)small.size(), small.data(), &identity), GDI_ERROR);
  // Bezier form: lines and cubic records only, same contours.
  DWORD bneed = GetGlyphOutlineA(c.dc, yong, GGO_BEZIER, &gm, 0, nullptr, &identity);
  ASSERT_NE(bneed, GDI_ERROR);
  std::vector<BYTE> bbuf(bneed);
  GetGlyphOutlineA(c.dc, yong, GGO_BEZIER, &gm, bneed, bbuf.data(), &identity);
  ParsedOutline b = Parse(bbuf);
  EXPECT_TRUE(b.ok);
  EXPECT_EQ(b.contours, p.contours);
  for (int t : b.types) EXPECT_TRUE(t == TT_PRIM_LINE || t == TT_PRIM_CSPLINE) << t;
  // Metrics only, and the errors.
  EXPECT_EQ(GetGlyphOutlineA(c.dc, yong, GGO_METRICS, &gm, 0, nullptr, &identity), 0u);
  EXPECT_EQ(GetGlyphOutlineA(c.dc, yong, GGO_NATIVE, &gm, 0, nullptr, nullptr), GDI_ERROR);
  // A mirrored matrix mirrors the points.
  MAT2 mirror{{0, -1}, {0, 0}, {0, 0}, {0, 1}};
  GetGlyphOutlineA(c.dc, yong, GGO_NATIVE, &gm, need, buf.data(), &mirror);
  ParsedOutline m = Parse(buf);
  EXPECT_NEAR(m.maxX, -p.minX, 0.01);
}

// ---- Enumeration ------------------------------------------------------------------------------
struct EnumResult {
  std::vector<std::string> faces;
  std::vector<int> charsets;
  std::vector<DWORD> types;
  std::string stopAt;
};

int CALLBACK Collect(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM lp) {
  auto* r = (EnumResult*)lp;
  r->faces.push_back(lf->lfFaceName);
  r->charsets.push_back(lf->lfCharSet);
  r->types.push_back(type);
  return r->stopAt == lf->lfFaceName ? 0 : 1;
}

TEST(TextEnum, FamiliesIncludeSystemFacesAndInstalledOnes) {
  Canvas c(10, 10);
  EnumResult all;
  EXPECT_EQ(EnumFontFamiliesA(c.dc, nullptr, Collect, (LPARAM)&all), 1);
  auto has = [&](const char* n) { return std::find(all.faces.begin(), all.faces.end(), n) != all.faces.end(); };
  for (const char* n : {"宋体", "楷体_GB2312", "Times New Roman", "Symbol", "Segoe UI", "Tahoma", "Marlett",
                        "Liberation Serif"})
    EXPECT_TRUE(has(n)) << n;
  for (DWORD t : all.types) EXPECT_EQ(t, (DWORD)TRUETYPE_FONTTYPE);
  // Each family once.
  std::set<std::string> unique(all.faces.begin(), all.faces.end());
  EXPECT_EQ(unique.size(), all.faces.size());
  // A callback that stops at the wanted family ends the enumeration with 0.
  EnumResult stop;
  stop.stopAt = "Segoe UI";
  EXPECT_EQ(EnumFontFamiliesA(c.dc, "Segoe UI", Collect, (LPARAM)&stop), 0);
  EXPECT_EQ(stop.faces.size(), 1u);
  EnumResult none;
  EXPECT_EQ(EnumFontFamiliesA(c.dc, "No Such Family", Collect, (LPARAM)&none), 1);
  EXPECT_TRUE(none.faces.empty());
  // The Ex form lists every character set of a face for DEFAULT_CHARSET.
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "宋体");
  EnumResult song;
  EnumFontFamiliesExA(c.dc, &lf, Collect, (LPARAM)&song, 0);
  EXPECT_EQ(song.charsets, (std::vector<int>{GB2312_CHARSET, ANSI_CHARSET}));
  lf.lfCharSet = GB2312_CHARSET;
  EnumResult gb;
  EnumFontFamiliesExA(c.dc, &lf, Collect, (LPARAM)&gb, 0);
  EXPECT_EQ(gb.charsets, (std::vector<int>{GB2312_CHARSET}));
}

// The names-only enumeration (font lists) reports the fonts of the full one, in its order, with
// the same sets, scripts, pitches and types; an installed family's pitch, read without opening
// it, is the pitch of the font it resolves to.
struct EnumEntry {
  std::string face, script;
  int charset, pitch;
  DWORD type;
  LONG height;
  int tmPitch;
  bool operator==(const EnumEntry& o) const {
    return face == o.face && script == o.script && charset == o.charset && pitch == o.pitch && type == o.type;
  }
};
int CALLBACK CollectEntry(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM lp) {
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXA*>(lf);
  reinterpret_cast<std::vector<EnumEntry>*>(lp)->push_back(EnumEntry{lf->lfFaceName, (const char*)elf->elfScript,
                                                                     lf->lfCharSet, lf->lfPitchAndFamily, type,
                                                                     lf->lfHeight, tm->tmPitchAndFamily});
  return 1;
}

TEST(TextEnum, NamesOnlyListTheFontsOfTheFullEnumeration) {
  Canvas c(10, 10);
  for (BYTE charset : {(BYTE)DEFAULT_CHARSET, (BYTE)GB2312_CHARSET, (BYTE)ANSI_CHARSET, (BYTE)SYMBOL_CHARSET}) {
    for (const char* face : {"", "宋体", "Liberation Mono"}) {
      LOGFONTA lf{};
      lf.lfCharSet = charset;
      std::strcpy(lf.lfFaceName, face);
      std::vector<EnumEntry> full, names;
      EnumFontFamiliesExA(c.dc, &lf, CollectEntry, (LPARAM)&full, 0);
      EXPECT_EQ(EnumFontFamilyNamesA(&lf, CollectEntry, (LPARAM)&names), 1);
      EXPECT_EQ(names, full) << "set " << (int)charset << " face \"" << face << "\"";
      for (const EnumEntry& e : names) EXPECT_EQ(e.height, 0) << e.face << ": names only, no metrics";
      for (const EnumEntry& e : full) {
        // A fixed pitch is what the text metrics call not variable.
        EXPECT_EQ((e.pitch & 3) == FIXED_PITCH, (e.tmPitch & TMPF_FIXED_PITCH) == 0) << e.face;
      }
      if (*face == 0 && charset == DEFAULT_CHARSET) {
        ASSERT_GT(full.size(), 20u);
      }
    }
  }
  LOGFONTA fixed{};
  fixed.lfCharSet = ANSI_CHARSET;
  std::strcpy(fixed.lfFaceName, "Liberation Mono");
  std::vector<EnumEntry> mono;
  EnumFontFamilyNamesA(&fixed, CollectEntry, (LPARAM)&mono);
  ASSERT_EQ(mono.size(), 1u);
  EXPECT_EQ(mono[0].pitch & 3, FIXED_PITCH);
  EXPECT_EQ(EnumFontFamilyNamesA(nullptr, CollectEntry, 0), 0);
}

// ---- Pictures checked by eye --------------------------------------------------------------------
TEST(TextPictures, SampleText) {
  Canvas c(700, 300);
  SetTextColor(c.dc, RGB(0, 0, 0));
  auto out = [&](int x, int y, const char* s) { TextOutA(c.dc, x, y, s, (int)strlen(s)); };
  c.Use("宋体", -16);
  out(10, 10, "宋体 12 pt: 教学排版 Typesetting 123, 混排 mixed!");
  c.Use("楷体_GB2312", -24);
  TextOutA(c.dc, 10, 34, "楷体：永字八法 Kai 2024", 23);
  c.Use("黑体", -20);
  TextOutA(c.dc, 10, 66, "黑体：物理化学 Hei", 18);
  c.Use("Times New Roman", -20, 0, FW_BOLD, 1);
  TextOutA(c.dc, 10, 94, "Times bold italic: f(x) = ax + b", 32);
  c.Use("Symbol", -24);
  TextOutA(c.dc, 10, 124, "abgdpqW \xB4\xB9\xA3\xB3\xD5\xE5\xD6\xA5\xC6\xCE", 18);
  c.Use("Quorlen Extra", -32);
  TextOutA(c.dc, 10, 156, "$\xC0\xC1\xBC\xBD\xBE", 6);
  c.Use("MT Extra", -32);
  TextOutA(c.dc, 200, 156, "IUC", 3);
  c.Use("Euclid Fraktur", -24);
  TextOutA(c.dc, 300, 160, "ABC", 3);
  c.Use("Euclid Math Two", -24);
  TextOutA(c.dc, 380, 160, "NQR", 3);
  c.Use("Marlett", 13);
  TextOutA(c.dc, 10, 196, "0123456789abhinorsty", 20);
  c.Use("Marlett", 28);
  TextOutA(c.dc, 10, 262, "0123456789abhinoprstuvxy", 24);
  c.Use("宋体", -16, 0);
  LOGFONTA lf{};
  lf.lfHeight = -16;
  lf.lfUnderline = 1;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT u = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(c.dc, u);
  TextOutA(c.dc, 10, 230, "Arial underlined", 16);
  SelectObject(c.dc, old);
  DeleteObject(u);
  RECT r{250, 196, 470, 250};
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, RGB(255, 255, 200));
  DrawTextA(c.dc, "&File 文件 with a long line that wraps 自动换行", -1, &r, DT_WORDBREAK);
  c.Save("text_sample.png");

  Canvas rot(300, 300);
  for (int angle = 0; angle < 3600; angle += 450) {
    rot.Use("宋体", -16, angle);
    SetTextAlign(rot.dc, TA_BASELINE);
    TextOutA(rot.dc, 150, 150, "  旋转 rotated", 14);
  }
  rot.Save("text_rotated.png");
}

}  // namespace

}  // namespace text_test
