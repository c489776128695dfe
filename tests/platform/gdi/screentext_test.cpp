// Small text on screen DCs: stems of Chinese and Latin glyphs reach black at interface and
// body sizes, the string drawn at once equals its characters drawn at the measured steps,
// the interface faces share one family with a real bold, and text recorded for another
// device keeps its outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/fontengine.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/gdi/vectordc.h"

#include "tests/support/platform/gdi/text_canvas.h"

namespace screentext_test {

namespace {

using textcanvas::Canvas;

// The darkest pixel of the vertical stem of a glyph: the column with the most ink, and in it
// the pixel with the lowest brightest channel.
int DarkestStemPixel(const Canvas& c) {
  int bestCol = -1, bestInk = 0;
  for (int x = 0; x < c.w; ++x) {
    int ink = 0;
    for (int y = 0; y < c.h; ++y) ink += 255 - c.Dark(x, y);
    if (ink > bestInk) bestInk = ink, bestCol = x;
  }
  if (bestCol < 0) return 255;
  int darkest = 255;
  for (int y = 0; y < c.h; ++y) darkest = std::min(darkest, c.Dark(bestCol, y));
  return darkest;
}

struct StemCase {
  const char* face;
  int px;
  LONG weight;
  const char* text;  // one glyph with a vertical stem
};

class ScreenStem : public ::testing::TestWithParam<StemCase> {};

TEST_P(ScreenStem, ReachesBlack) {
  const StemCase& k = GetParam();
  Canvas c(40, 40);
  c.Use(k.face, -k.px, 0, k.weight);
  TextOutA(c.dc, 10, 8, k.text, (int)std::strlen(k.text));
  EXPECT_LE(DarkestStemPixel(c), 20) << k.face << " " << k.px << " px " << k.text;
}

INSTANTIATE_TEST_SUITE_P(
    SongAndInterface, ScreenStem,
    ::testing::Values(StemCase{"宋体", 12, FW_NORMAL, "十"}, StemCase{"宋体", 16, FW_NORMAL, "十"},
                      StemCase{"宋体", 14, FW_NORMAL, "l"}, StemCase{"宋体", 12, FW_BOLD, "十"},
                      StemCase{"MS Shell Dlg", 12, FW_NORMAL, "十"}, StemCase{"MS Shell Dlg", 16, FW_NORMAL, "十"},
                      StemCase{"Tahoma", 12, FW_NORMAL, "l"}, StemCase{"MS Shell Dlg", 12, FW_BOLD, "十"},
                      StemCase{"MS Shell Dlg", 16, FW_BOLD, "H"}, StemCase{"Times New Roman", 12, FW_NORMAL, "l"},
                      StemCase{"Times New Roman", 16, FW_NORMAL, "H"}, StemCase{"Arial", 13, FW_NORMAL, "l"},
                      StemCase{"MS Shell Dlg", 11, FW_NORMAL, "十"}));

// Large text keeps its smooth outline: a stem of a 40-pixel glyph has grey edges.
TEST(ScreenText, LargeTextStaysOutlined) {
  Canvas c(80, 80);
  c.Use("宋体", -40);
  TextOutA(c.dc, 10, 10, "十", 2);
  int grey = 0;
  for (int i = 0; i < c.w * c.h; ++i) {
    int d = c.Dark(i % c.w, i / c.w);
    grey += d > 30 && d < 225;
  }
  EXPECT_GT(grey, 0);
}

// A mixed string drawn at once equals its characters drawn one by one at the measured steps,
// and no ink lies outside the measured cell.
TEST(ScreenText, DrawnAtOnceEqualsDrawnAtMeasuredSteps) {
  const std::string text = "文件(F) 编辑 File Edit 确定";
  for (const char* face : {"宋体", "MS Shell Dlg", "Times New Roman"})
    for (int px : {11, 12, 14, 16}) {
      Canvas whole(400, 30), parts(400, 30);
      whole.Use(face, -px);
      parts.Use(face, -px);
      TextOutA(whole.dc, 5, 5, text.data(), (int)text.size());
      SIZE all{};
      GetTextExtentPoint32A(whole.dc, text.data(), (int)text.size(), &all);
      for (size_t i = 0; i < text.size();) {
        int n = (unsigned char)text[i] >= 0x81 ? 2 : 1;
        SIZE before{};
        GetTextExtentPoint32A(parts.dc, text.data(), (int)i, &before);
        TextOutA(parts.dc, 5 + before.cx, 5, text.data() + i, n);
        i += n;
      }
      EXPECT_EQ(0, std::memcmp(whole.bits, parts.bits, sizeof(uint32_t) * whole.w * whole.h)) << face << " " << px;
      for (int y = 0; y < whole.h; ++y)
        for (int x = 0; x < whole.w; ++x)
          if (whole.Dark(x, y) < 255) {
            EXPECT_GE(x, 5 - 1) << face << " " << px;
            EXPECT_LT(x, 5 + all.cx + 1) << face << " " << px;
          }
    }
}

// Every classic interface name gives one family; bold takes a real bold face.
TEST(ScreenText, OneInterfaceFaceWithRealBold) {
  auto make = [](const char* face, LONG weight) {
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return fontengine::Resolve(lf);
  };
  std::string family = make("MS Shell Dlg", FW_NORMAL)->realFamily();
  for (const char* face : {"Tahoma", "Segoe UI", "MS Sans Serif", "MS Shell Dlg 2", "System"})
    EXPECT_EQ(make(face, FW_NORMAL)->realFamily(), family) << face;
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof ncm;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  for (const LOGFONTA* lf : {&ncm.lfMenuFont, &ncm.lfCaptionFont, &ncm.lfStatusFont, &ncm.lfMessageFont})
    EXPECT_EQ(fontengine::Resolve(*lf)->realFamily(), lf->lfWeight >= FW_SEMIBOLD
                                                          ? make("MS Shell Dlg", FW_BOLD)->realFamily()
                                                          : family);
  auto bold = make("MS Shell Dlg", FW_BOLD);
  EXPECT_NE(bold->realFamily(), family);  // its own bold face, not the regular one widened
  EXPECT_EQ(bold->metrics().height, make("MS Shell Dlg", FW_NORMAL)->metrics().height);
  // Documents keep the faces they name.
  EXPECT_EQ(make("宋体", FW_NORMAL)->realFamily(), "AR PL UMing CN");
}

// A glyph's screen form does not depend on what was drawn before it: text turned on a page
// (a vector DC's glyphs, drawn from the same face files) leaves the forms that screen text
// builds afterwards as they are before it. Each drawing uses a font of its own (a weight no
// other test asks for), so that its forms are built at that moment rather than taken from
// an earlier drawing.
TEST(ScreenText, TurnedTextOnAPageLeavesLaterScreenFormsAlone) {
  const struct {
    const char* name;  // for the messages (the face names are GBK)
    const char* face;
    int px;
    const char* text;
  } cases[] = {{"Song", "宋体", 12, "中文8"},          {"Song", "宋体", 16, "中文8"}, {"Song", "宋体", 14, "第8行"},
               {"Times", "Times New Roman", 12, "8g"}, {"Arial", "Arial", 13, "8H"},  {"Hei", "黑体", 14, "中8"}};
  LONG weight = 401;
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " " + std::to_string(k.px) + " px");
    const int n = (int)std::strlen(k.text);
    Canvas before(120, 40);
    before.Use(k.face, -k.px, 0, weight++);
    TextOutA(before.dc, 5, 10, k.text, n);
    ASSERT_LT(before.Ink().left, before.Ink().right);

    // The same text turned by a third of a right angle and at an odd size, as a page in a
    // vector DC shows it.
    LOGFONTA lf{};
    lf.lfHeight = -3 * k.px - 1;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, k.face, LF_FACESIZE - 1);
    std::vector<gdi::VectorTextGlyph> glyphs;
    const auto page = fontengine::Resolve(lf);
    double x = 10;
    for (const fontengine::TextChar& c : page->split(k.text, n)) {
      glyphs.push_back({x, 60, c.uni});
      x += page->glyph(c.uni).advance;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
    cairo_t* cr = cairo_create(surface);
    cairo_rotate(cr, -M_PI / 6);
    gdi::VectorShowGlyphs(cr, page, glyphs, 1.0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    Canvas after(120, 40);
    after.Use(k.face, -k.px, 0, weight++);
    TextOutA(after.dc, 5, 10, k.text, n);
    int differ = 0;
    for (int y = 0; y < before.h; ++y)
      for (int x = 0; x < before.w; ++x) differ += before.Px(x, y) != after.Px(x, y);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace

}  // namespace screentext_test
