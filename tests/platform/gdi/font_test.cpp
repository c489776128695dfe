// Font engine: face resolution through the alias table, the height rules of LOGFONT, cell
// metrics, advances, the GBK and symbol code mappings and the replacement box.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gdi/fontengine.h"
#include "platform/gdi/text.h"

namespace font_test {

namespace {

LOGFONTA Font(const char* face, LONG height, LONG weight = FW_NORMAL, BYTE charset = DEFAULT_CHARSET) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

std::shared_ptr<const fontengine::Instance> Resolve(const char* face, LONG height, LONG weight = FW_NORMAL) {
  return fontengine::Resolve(Font(face, height, weight));
}

TEST(FontAlias, SystemFacesMapToInstalledFamilies) {
  const struct {
    const char* face;  // GBK (narrow literals are GBK)
    const char* family;
  } cases[] = {
      {"宋体", "AR PL UMing CN"},         {"SimSun", "AR PL UMing CN"},
      {"新宋体", "AR PL UMing CN"},       {"楷体_GB2312", "AR PL UKai CN"},
      {"KaiTi", "AR PL UKai CN"},         {"黑体", "WenQuanYi Zen Hei Mono"},
      {"仿宋_GB2312", "AR PL UMing CN"},  {"Times New Roman", "Liberation Serif"},
      {"times new roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},       {"Courier New", "Liberation Mono"},
      {"Tahoma", "WenQuanYi Zen Hei Sharp"}, {"MS Shell Dlg 2", "WenQuanYi Zen Hei Sharp"},
      {"Symbol", "STIXGeneral"},          {"Quorlen Extra", "STIXGeneral"},
      {"Marlett", "Marlett"},             {"NoSuchFace", "AR PL UMing CN"},
      {"", "AR PL UMing CN"},
  };
  for (const auto& c : cases) {
    auto inst = Resolve(c.face, -16);
    EXPECT_EQ(inst->realFamily(), c.family) << c.face;
  }
  EXPECT_TRUE(Resolve("Symbol", -16)->isSymbolMapped());
  EXPECT_TRUE(Resolve("MT Extra", -16)->isSymbolMapped());
  EXPECT_FALSE(Resolve("Euclid", -16)->isSymbolMapped());
  EXPECT_FALSE(Resolve("宋体", -16)->isSymbolMapped());
}

TEST(FontMetrics, HeightSignRules) {
  // Negative: the em. The Song face has the GB2312 cell (no internal leading).
  auto song = Resolve("宋体", -16)->metrics();
  EXPECT_EQ(song.em, 16);
  EXPECT_EQ(song.height, 16);
  EXPECT_EQ(song.ascent, 14);
  EXPECT_EQ(song.descent, 2);
  EXPECT_EQ(song.internalLeading, 0);
  // Times New Roman (Liberation Serif, Windows ascent 1825 / descent 443 of 2048).
  auto times = Resolve("Times New Roman", -16)->metrics();
  EXPECT_EQ(times.em, 16);
  EXPECT_EQ(times.ascent, 14);
  EXPECT_EQ(times.descent, 3);
  EXPECT_EQ(times.height, 17);
  EXPECT_EQ(times.internalLeading, 1);
  // Positive: the cell height, kept exactly; the em is the cell scaled by em / cell.
  auto cell = Resolve("Times New Roman", 100)->metrics();
  EXPECT_EQ(cell.height, 100);
  EXPECT_EQ(cell.em, 90);  // 100 * 2048 / 2268 = 90.3
  EXPECT_EQ(cell.internalLeading, 10);
  // Zero: the default size, 12 pixels at 96 DPI.
  EXPECT_EQ(Resolve("宋体", 0)->metrics().em, 12);
  EXPECT_EQ(fontengine::Resolve(Font("宋体", 0), 192)->metrics().em, 24);
}

TEST(FontMetrics, UnderlineStaysInsideTheCell) {
  // Below the cell it would be painted over by the background of the next line.
  for (const char* face : {"宋体", "楷体_GB2312", "黑体", "Times New Roman", "Arial", "Symbol"})
    for (LONG h : {-12, -16, -40}) {
      auto m = Resolve(face, h)->metrics();
      EXPECT_GE(m.underlinePos, 0) << face << h;
      EXPECT_LE(m.underlinePos + m.underlineSize, m.descent) << face << h;
    }
}

TEST(FontMetrics, AbsurdHeightsAreClampedNotFatal) {
  for (LONG h : {LONG(INT_MIN), LONG(INT_MAX), LONG(-100000), LONG(1)}) {
    auto inst = Resolve("宋体", h);
    EXPECT_GE(inst->metrics().em, 1) << h;
    EXPECT_LE(inst->metrics().em, 8192) << h;
    EXPECT_GE(inst->glyph(U'a').advance, 0) << h;
  }
}

TEST(FontMetrics, CjkFacesHaveHalfWidthAscii) {
  for (const char* face : {"宋体", "楷体_GB2312", "黑体"}) {
    auto inst = Resolve(face, -16);
    EXPECT_EQ(inst->glyph(U'a').advance, 8) << face;
    EXPECT_EQ(inst->glyph(U'W').advance, 8) << face;
    EXPECT_EQ(inst->glyph(U'中').advance, 16) << face;
    EXPECT_EQ(inst->metrics().aveCharWidth, 8) << face;
  }
}

TEST(FontMetrics, WidthWeightAndItalic) {
  // lfWidth scales horizontally: the average width becomes lfWidth.
  LOGFONTA lf = Font("宋体", -16);
  lf.lfWidth = 16;
  auto wide = fontengine::Resolve(lf);
  EXPECT_EQ(wide->metrics().aveCharWidth, 16);
  EXPECT_EQ(wide->glyph(U'a').advance, 16);
  EXPECT_EQ(wide->glyph(U'中').advance, 32);
  // A face without a bold design is emboldened: one more pixel per character at 16 px.
  auto bold = Resolve("宋体", -16, FW_BOLD);
  EXPECT_EQ(bold->glyph(U'中').advance, 17);
  EXPECT_EQ(bold->metrics().weight, FW_BOLD);
  auto boldInk = bold->glyph(U'中');
  auto regularInk = Resolve("宋体", -16)->glyph(U'中');
  EXPECT_GT(boldInk.inkRight - boldInk.inkLeft, regularInk.inkRight - regularInk.inkLeft);
  // Below 600 stays regular.
  EXPECT_EQ(Resolve("宋体", -16, 500)->glyph(U'中').advance, 16);
  // One pixel wider at the usual screen sizes, in proportion to the em above them (a page
  // printed at three times the screen's resolution widens by three pixels what the screen
  // widens by one).
  const struct { int em, extra; } widened[] = {{12, 1}, {14, 1}, {16, 1}, {22, 1}, {28, 2}, {44, 3}, {50, 3}, {100, 7}};
  for (const auto& k : widened)
    EXPECT_EQ(Resolve("宋体", -k.em, FW_BOLD)->glyph(U'中').advance - Resolve("宋体", -k.em)->glyph(U'中').advance,
              k.extra)
        << k.em;
  // A synthetic italic leans right: the top serif of 'I' moves right, its foot hardly.
  lf = Font("宋体", -32);
  lf.lfItalic = 1;
  auto italic = fontengine::Resolve(lf)->glyph(U'I');
  auto upright = Resolve("宋体", -32)->glyph(U'I');
  EXPECT_GT(italic.inkRight, upright.inkRight + 3);
  EXPECT_LT(italic.inkLeft, upright.inkLeft + 1);
  EXPECT_EQ(italic.advance, upright.advance);
}

TEST(FontChars, GbkSplitting) {
  // "中a" + a lone lead byte before a byte that is no trail byte: that byte stays itself.
  const char text[] = "中a\x81" "1";
  auto chars = fontengine::SplitGbk(text, (int)strlen(text));
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].code, 0xD6D0u);
  EXPECT_EQ(chars[0].bytes, 2);
  EXPECT_EQ(chars[0].uni, U'中');
  EXPECT_EQ(chars[1].uni, U'a');
  EXPECT_EQ(chars[2].bytes, 1);
  EXPECT_EQ(chars[2].uni, fontengine::kNoGlyph);
  EXPECT_EQ(chars[3].uni, U'1');
  // A lead byte at the very end stays one byte.
  auto tail = fontengine::SplitGbk("a\xD6", 2);
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_EQ(tail[1].bytes, 1);
  // The euro sign of code page 936.
  EXPECT_EQ(fontengine::SplitGbk("\x80", 1)[0].uni, U'€');
}

TEST(FontChars, SymbolCodeTables) {
  const struct {
    const char* face;
    BYTE code;
    char32_t uni;
  } cases[] = {
      {"Symbol", 'a', U'α'},          {"Symbol", 'p', U'π'},          {"Symbol", 'W', U'Ω'},
      {"Symbol", 0xB4, U'×'},         {"Symbol", 0xD5, U'∏'},         {"Symbol", 0xA3, U'≤'},
      {"Symbol", 0xE5, U'∑'},         {"Symbol", 0xF2, U'∫'},         {"Symbol", '1', U'1'},
      {"Euclid Symbol", 'f', U'φ'},   {"Euclid Extra", 'C', U'∐'},    {"MT Extra", 'I', U'⋂'},
      {"MT Extra", 'U', U'⋃'},        {"Quorlen Extra", '$', U'∫'},   {"Quorlen Extra", 0xC0, U'∬'},
      {"Quorlen Extra", 0xC1, U'∭'},  {"Quorlen Extra", 0xBC, U'∮'},  {"Quorlen Extra", 0xBD, U'∯'},
      {"Quorlen Extra", 0xBE, U'∰'},  {"Euclid Fraktur", 'A', U'𝔄'},  {"Euclid Fraktur", 'C', U'ℭ'},
      {"Euclid Math One", 'A', U'𝒜'}, {"Euclid Math One", 'B', U'ℬ'}, {"Euclid Math Two", 'R', U'ℝ'},
      {"Euclid Math Two", 'A', U'𝔸'},
  };
  for (const auto& c : cases) {
    auto inst = Resolve(c.face, -16);
    auto chars = inst->split((const char*)&c.code, 1);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].uni, c.uni) << c.face << " " << std::hex << (int)c.code;
  }
  // Bytes of a symbol face are single characters even where they look like GBK lead bytes.
  auto sym = Resolve("Symbol", -16)->split("\xB4\xB4", 2);
  EXPECT_EQ(sym.size(), 2u);
  // Undefined codes show the replacement box, not nothing.
  for (BYTE code : {BYTE(0x80), BYTE(0xFF), BYTE(0xF0)}) {
    auto inst = Resolve("Symbol", -16);
    auto ch = inst->split((const char*)&code, 1)[0];
    EXPECT_EQ(ch.uni, fontengine::kNoGlyph);
    EXPECT_TRUE(inst->glyph(ch.uni).hasInk);
    EXPECT_GT(inst->glyph(ch.uni).advance, 0);
  }
  EXPECT_EQ(fontengine::SymbolToUnicode(fontengine::kSymbolQuorlen, 'x'), fontengine::kNoGlyph);
}

TEST(FontChars, EveryMappedSymbolHasAGlyph) {
  // Every defined code of every symbol face is shown by some installed font (no box).
  for (const char* face : {"Symbol", "Euclid Extra", "MT Extra", "Euclid Fraktur", "Euclid Math One",
                           "Euclid Math Two", "Quorlen Extra"}) {
    auto inst = Resolve(face, -16);
    auto box = inst->glyph(fontengine::kNoGlyph);
    for (int code = 0x21; code <= 0xFF; ++code) {
      BYTE b = (BYTE)code;
      auto ch = inst->split((const char*)&b, 1)[0];
      if (ch.uni == fontengine::kNoGlyph) continue;
      auto g = inst->glyph(ch.uni);
      EXPECT_TRUE(g.hasInk) << face << " " << code;
      bool sameAsBox = g.advance == box.advance && g.inkLeft == box.inkLeft && g.inkTop == box.inkTop &&
                       g.inkRight == box.inkRight;
      EXPECT_FALSE(sameAsBox) << face << " " << code;
    }
  }
}

TEST(FontChars, CharactersMissingFromAFaceComeFromFallbacks) {
  // Chinese text in a Latin face is shown by the CJK face at the same em, as font linking does.
  auto times = Resolve("Times New Roman", -16);
  EXPECT_EQ(times->glyph(U'中').advance, 16);
  EXPECT_TRUE(times->glyph(U'中').hasInk);
  // Control characters take no room.
  EXPECT_EQ(times->glyph(U'\r').advance, 0);
  EXPECT_FALSE(times->glyph(U'\r').hasInk);
}

// A font takes up the first face of its chain at once and a further face only when a character
// the faces before it lack is asked for: menus and bars measured in a Latin face open none of
// the large Chinese faces behind it. What each character is drawn with stays as before.
TEST(FontChars, AFontTakesUpTheFacesOfItsChainOnlyAsItsCharactersAskForThem) {
  struct Case {
    const char* face;
    const char32_t* text;
    int faces;  // taken up after the text is measured
    const char* family;
  };
  const Case cases[] = {
      {"Arial", U"", 1, "Liberation Sans"},
      {"Arial", U"Ab 12,", 1, "Liberation Sans"},
      // Liberation Sans, DejaVu Sans, then the first fallback with Chinese characters.
      {"Arial", U"Ab中", 3, "Liberation Sans"},
      {"宋体", U"中文 Ab 12", 1, "AR PL UMing CN"},
      {"Times New Roman", U"x", 1, "Liberation Serif"},
  };
  // Sizes no other test measures with make instances of their own; the sizes go on from run to
  // run, so a repeated run makes new instances too.
  static LONG height = -41;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.faces));
    auto inst = fontengine::Resolve(Font(c.face, height--, 401));
    EXPECT_EQ(inst->realFamily(), c.family);
    EXPECT_EQ(inst->facesInUse(), 1) << "made";
    for (const char32_t* p = c.text; *p; ++p) EXPECT_TRUE(inst->glyph(*p).hasInk || *p == U' ');
    EXPECT_EQ(inst->facesInUse(), c.faces) << "measured";
    // A character no face has takes up the whole chain and is drawn as the box.
    const int box = inst->glyph(fontengine::kNoGlyph).advance;
    EXPECT_EQ(inst->glyph(U'\U0010FFFD').advance, box);
    EXPECT_GT(inst->facesInUse(), std::max(c.faces, 2));
  }
}

TEST(FontChars, AbcWidthsAddUpToTheAdvance) {
  for (const char* face : {"宋体", "Times New Roman", "Symbol", "Marlett"}) {
    LOGFONTA lf = Font(face, -24);
    lf.lfItalic = 1;
    auto inst = fontengine::Resolve(lf);
    for (char32_t u : {U'f', U'A', U'中', U' ', char32_t(0xF034)}) {
      auto g = inst->glyph(u);
      EXPECT_EQ(g.abcA + g.abcB + g.abcC, g.advance) << face << " " << (unsigned)u;
      if (g.hasInk) {
        EXPECT_LE(g.abcA, g.inkLeft);
        EXPECT_GE(g.abcA + g.abcB, g.inkRight - 1e-6);
      }
    }
  }
}

TEST(FontChars, MarlettGlyphsAreDrawnShapes) {
  auto m = Resolve("Marlett", 13);
  EXPECT_EQ(m->metrics().height, 13);
  for (char code : std::string("0123456789abhinoprstuvxy")) {
    auto ch = m->split(&code, 1)[0];
    auto g = m->glyph(ch.uni);
    EXPECT_TRUE(g.hasInk) << code;
    EXPECT_EQ(g.advance, m->metrics().em) << code;
  }
  // '4' (right arrow) points right: its ink's right part is narrower than the left.
  auto right = m->outline(m->split("4", 1)[0].uni);
  ASSERT_EQ(right.contours.size(), 1u);
  double maxX = -1;
  for (auto& p : right.contours[0]) maxX = std::max(maxX, p.x);
  int atMax = 0;
  for (auto& p : right.contours[0]) atMax += p.x == maxX;
  EXPECT_EQ(atMax, 1);
}

TEST(FontDecompose, ConicRunsExpandWithImpliedMidpoints) {
  struct Rec : fontengine::PathSink {
    std::string log;
    void Add(char op, double x, double y) {
      char buf[48];
      snprintf(buf, sizeof buf, "%c%d,%d", op, (int)x, (int)y);
      log += buf;
    }
    void moveTo(double x, double y) override { Add('M', x, y); }
    void lineTo(double x, double y) override { Add('L', x, y); }
    void quadTo(double, double, double x, double y) override { Add('Q', x, y); }
    void cubicTo(double, double, double, double, double x, double y) override { Add('C', x, y); }
    void closePath() override { log += "Z"; }
  };
  fontengine::Outline o;
  // A contour starting with a control: on (10,0), controls (20,0) and (20,20), on (0,20).
  o.contours.push_back({{0, 10, 'q'}, {10, 0, 'o'}, {20, 0, 'q'}, {20, 20, 'q'}, {0, 20, 'o'}});
  // Only controls: on points are the midpoints.
  o.contours.push_back({{0, 0, 'q'}, {40, 0, 'q'}, {40, 40, 'q'}, {0, 40, 'q'}});
  // A cubic segment.
  o.contours.push_back({{0, 0, 'o'}, {10, 10, 'c'}, {20, 10, 'c'}, {30, 0, 'o'}});
  Rec r;
  fontengine::Decompose(o, r);
  EXPECT_EQ(r.log,
            "M10,0Q20,10Q0,20Q10,0Z"
            "M0,20Q20,0Q40,20Q20,40Q0,20Z"
            "M0,0C30,0L0,0Z");
}

}  // namespace

}  // namespace font_test
