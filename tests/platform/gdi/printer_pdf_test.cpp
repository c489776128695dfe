// What the PDF printer writes: text stays text in embedded subset fonts (pdftotext gives the
// characters back, Chinese included), shapes are paths rather than a picture of the page,
// and pictures are images of their own size.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/printer.h"
#include "platform/gdi/text.h"

namespace printer_pdf_test {

namespace {

bool HaveProgram(const char* name) {
  return system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The output of a command.
std::string Output(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string WithoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\n' && c != '\t' && c != '\f' && c != '\r') out += c;
  return out;
}

HFONT Font(int height, LPCSTR face, BYTE charSet) {
  LOGFONTA lf{};
  lf.lfHeight = -height;
  lf.lfCharSet = charSet;
  strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

class PrinterPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/printer_pdf_test_XXXXXX";
    dir_ = mkdtemp(tmpl);
    gdi::PrintQueues none;
    gdi::SetPrintQueuesForTesting(&none);
  }
  void TearDown() override {
    system(("rm -rf '" + dir_ + "'").c_str());
  }
  // A one-page document drawn by `draw` into `name` under the test folder.
  template <class F>
  std::string Print(const char* name, F draw) {
    HDC dc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, nullptr, false);
    EXPECT_NE(dc, nullptr);
    std::string out = dir_ + "/" + name;
    DOCINFOA di{sizeof(DOCINFOA), name, out.c_str(), nullptr, 0};
    EXPECT_GT(StartDocA(dc, &di), 0);
    EXPECT_GT(StartPage(dc), 0);
    draw(dc);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    return out;
  }
  // The page of `pdf` rendered in grey by pdftoppm at `dpi` into `stem` under the test folder:
  // its size and its pixels row by row (none when it could not be rendered or read).
  struct GreyPage {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
  };
  GreyPage Render(const std::string& pdf, const char* stem, int dpi) {
    GreyPage page;
    const std::string out = dir_ + "/" + stem;
    const std::string command = "pdftoppm -gray -r " + std::to_string(dpi) + " -singlefile '" + pdf + "' '" + out + "'";
    EXPECT_EQ(0, system(command.c_str()));
    FILE* f = fopen((out + ".pgm").c_str(), "rb");
    if (f == nullptr) return page;
    int maxv = 0;
    if (fscanf(f, "P5 %d %d %d", &page.w, &page.h, &maxv) == 3 && page.w > 0 && page.h > 0) {
      fgetc(f);
      page.px.resize((size_t)page.w * page.h);
      if (fread(page.px.data(), 1, page.px.size(), f) != page.px.size()) page.px.clear();
    }
    fclose(f);
    return page;
  }
  std::string dir_;
};

TEST_F(PrinterPdfTest, TextComesBackFromThePdfInEmbeddedSubsetFonts) {
  struct Case {
    const char* face;
    BYTE charSet;
    const char* gbk;       // what is drawn
    const char8_t* expected;  // what the PDF must give back
  };
  const Case cases[] = {
      {"宋体", GB2312_CHARSET, "教师排版试卷", u8"教师排版试卷"},
      {"Times New Roman", ANSI_CHARSET, "Typesetting 2026", u8"Typesetting2026"},
      {"宋体", GB2312_CHARSET, "中文English混排", u8"中文English混排"},
      {"宋体", GB2312_CHARSET, "，。：；“引号”（括号）", u8"，。：；“引号”（括号）"},
      {"宋体", GB2312_CHARSET, "ＡＢＣ１２３", u8"ＡＢＣ１２３"},
      {"宋体", GB2312_CHARSET, "≤≥≠±×÷√∞", u8"≤≥≠±×÷√∞"},
      {"楷体_GB2312", GB2312_CHARSET, "楷体的答案", u8"楷体的答案"},
      {"Symbol", SYMBOL_CHARSET, "abg", u8"αβγ"},
  };
  const std::string pdf = Print("text.pdf", [&](HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    int y = 200;
    for (const Case& c : cases) {
      HFONT f = Font(60, c.face, c.charSet);
      HGDIOBJ old = SelectObject(dc, f);
      TextOutA(dc, 200, y, c.gbk, (int)strlen(c.gbk));
      SelectObject(dc, old);
      DeleteObject(f);
      y += 150;
    }
    // Text drawn through the graphics library is text too.
    Gdiplus::Graphics g(dc);
    Gdiplus::Font font("宋体", 40.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0, 0));
    const std::u16string s = u"图形里的文字";
    g.DrawString(reinterpret_cast<const WCHAR*>(s.c_str()), (INT)s.size(), &font, Gdiplus::PointF(200, (float)y),
                 &brush);
  });
  if (!HaveProgram("pdftotext") || !HaveProgram("pdffonts")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = WithoutBlanks(Output("pdftotext -enc UTF-8 '" + pdf + "' -"));
  EXPECT_NE(text.find(reinterpret_cast<const char*>(u8"图形里的文字")), std::string::npos) << text;
  for (const Case& c : cases) {
    const std::string expected(reinterpret_cast<const char*>(c.expected));
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
  }
  // Every font is embedded as a subset; none is a bitmap font made of pictures.
  const std::string fonts = Output("pdffonts '" + pdf + "'");
  int nFonts = 0;
  size_t at = fonts.find("\n---");
  ASSERT_NE(at, std::string::npos) << fonts;
  at = fonts.find('\n', at + 1);
  while (at != std::string::npos && at + 1 < fonts.size()) {
    size_t end = fonts.find('\n', at + 1);
    std::string line = fonts.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    at = end;
    if (line.empty()) continue;
    ++nFonts;
    EXPECT_NE(line.find('+'), std::string::npos) << "a subset's name carries a tag: " << line;
    EXPECT_NE(line.find("yes yes"), std::string::npos) << "embedded subset: " << line;
    EXPECT_EQ(line.find("Type 3"), std::string::npos) << line;
  }
  EXPECT_GE(nFonts, 3) << fonts;
}

TEST_F(PrinterPdfTest, ShapesArePathsAndPicturesKeepTheirOwnSize) {
  const std::string shapes = Print("shapes.pdf", [](HDC dc) {
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(dc, hatch);
    Rectangle(dc, 100, 100, 900, 600);
    Ellipse(dc, 1000, 100, 1800, 600);
    SelectObject(dc, oldBrush);
    DeleteObject(hatch);
    HPEN thick = CreatePen(PS_SOLID, 20, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, thick);
    MoveToEx(dc, 100, 800, nullptr);
    LineTo(dc, 2000, 1400);  // through (1000, 1084)
    SelectObject(dc, oldPen);
    DeleteObject(thick);
    // Feedback drawn by inverting what is there has no place on paper.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SetROP2(dc, R2_XORPEN);
    Rectangle(dc, 1900, 1900, 2300, 2300);
    SetROP2(dc, R2_COPYPEN);
  });
  // A 40 x 30 picture stretched over a large part of the page.
  const std::string picture = Print("picture.pdf", [](HDC dc) {
    std::vector<uint32_t> bits(40 * 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) bits[(size_t)y * 40 + x] = ((x / 5 + y / 5) % 2) ? 0x00FF0000u : 0x000000FFu;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 40;
    bmi.bmiHeader.biHeight = -30;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    StretchDIBits(dc, 100, 100, 2000, 1500, 0, 0, 40, 30, bits.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    // And a 50 x 20 one through the graphics library.
    Gdiplus::Bitmap small(50, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 50; ++x) small.SetPixel(x, y, Gdiplus::Color(255, (BYTE)(x * 5), 0, (BYTE)(y * 12)));
    Gdiplus::Graphics g(dc);
    g.DrawImage(&small, 100.0f, 1800.0f, 1500.0f, 600.0f);
  });
  if (!HaveProgram("pdfimages") || !HaveProgram("pdftoppm")) GTEST_SKIP() << "poppler-utils are not installed";
  // The header of the list and its rule, then one line per image.
  auto images = [](const std::string& pdf) {
    std::vector<std::string> lines;
    std::string list = Output("pdfimages -list '" + pdf + "'");
    size_t at = 0;
    for (int n = 0; at != std::string::npos; ++n) {
      size_t end = list.find('\n', at);
      std::string line = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (n >= 2 && !line.empty()) lines.push_back(line);
      at = end == std::string::npos ? end : end + 1;
    }
    return lines;
  };
  EXPECT_TRUE(images(shapes).empty()) << "no picture of the page";
  const std::vector<std::string> pics = images(picture);
  ASSERT_EQ(2u, pics.size());
  EXPECT_NE(pics[0].find("   40    30 "), std::string::npos) << pics[0];
  EXPECT_NE(pics[1].find("   50    20 "), std::string::npos) << pics[1];
  // Shapes and hatch show on the rendered page where they were drawn.
  const GreyPage rendered = Render(shapes, "shapes", 30);
  ASSERT_FALSE(rendered.px.empty());
  auto at = [&](int x, int y) { return (int)rendered.px[(size_t)y * rendered.w + x]; };
  // 10 printer pixels per rendered pixel: the rectangle's outline at x = 10, its hatched inside.
  EXPECT_LT(at(10, 35), 100);
  int nInk = 0;
  for (int y = 15; y < 55; ++y)
    for (int x = 15; x < 85; ++x) nInk += at(x, y) < 230;
  EXPECT_GT(nInk, 200) << "hatch lines inside the rectangle";
  EXPECT_GT(at(95, 35), 230) << "nothing right of the rectangle";
  EXPECT_LT(at(100, 108), 128) << "the line";
  EXPECT_GT(at(210, 210), 230) << "no XOR rectangle";
}

// A stroke kept off a label (a clip with rectangles and shapes cut out of it) prints as a path
// under a vector clip: no picture of the page, and the cut-out parts stay blank on paper.
TEST_F(PrinterPdfTest, StrokesUnderACutOutClipStayPaths) {
  const std::string pdf = Print("cutout.pdf", [](HDC dc) {
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.ExcludeClip(Gdiplus::Rect(900, 0, 300, 2000));
    Gdiplus::GraphicsPath round;
    round.AddEllipse(Gdiplus::RectF(1500.0f, 0.0f, 300.0f, 2000.0f));
    g.SetClip(&round, Gdiplus::CombineModeExclude);
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 40.0f);
    g.DrawLine(&pen, 100.0f, 1000.0f, 2100.0f, 1000.0f);
  });
  ASSERT_TRUE(HaveProgram("pdfimages") && HaveProgram("pdftoppm")) << "poppler-utils are not installed";
  const std::string list = Output("pdfimages -list '" + pdf + "'");
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2) << "no image on the page:\n" << list;
  const GreyPage page = Render(pdf, "cutout", 30);
  ASSERT_FALSE(page.px.empty());
  auto at = [&](int x, int y) { return (int)page.px[(size_t)y * page.w + x]; };
  // 10 printer pixels per rendered pixel: the line at y = 100.
  EXPECT_LT(at(50, 100), 128) << "the line left of the cut-outs";
  EXPECT_GT(at(105, 100), 230) << "the rectangle cut out";
  EXPECT_LT(at(130, 100), 128) << "the line between the cut-outs";
  EXPECT_GT(at(165, 100), 230) << "the ellipse cut out";
  EXPECT_LT(at(200, 100), 128) << "the line right of the cut-outs";
}

// A hatched fill (a floor's band, a mirror's backing) prints as a pattern of paths: no image
// in the PDF, not even the hatch's tile inside a pattern, and the hatch shows on paper with
// its lines eight printer pixels apart over the background colour.
TEST_F(PrinterPdfTest, HatchedFillsPrintAsPaths) {
  const std::string pdf = Print("hatch.pdf", [](HDC dc) {
    Gdiplus::Graphics g(dc);
    Gdiplus::HatchBrush hatch(Gdiplus::HatchStyleHorizontal, Gdiplus::Color(255, 0, 0, 0),
                              Gdiplus::Color(255, 255, 255, 255));
    g.FillRectangle(&hatch, 400, 400, 1600, 800);
    Gdiplus::Pen pen(&hatch, 80.0f);
    g.DrawLine(&pen, 400.0f, 1600.0f, 2000.0f, 1600.0f);
  });
  FILE* f = fopen(pdf.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  fclose(f);
  int nImages = 0;
  for (size_t at = bytes.find("/Subtype /Image"); at != std::string::npos; at = bytes.find("/Subtype /Image", at + 1))
    ++nImages;
  EXPECT_EQ(nImages, 0) << "the hatch's tile went in as an image";
  ASSERT_TRUE(HaveProgram("pdftoppm")) << "poppler-utils are not installed";
  // Rendered at the printer's resolution: each row of the fill and of the thick line is all
  // ink or all background, one row in eight inked.
  const GreyPage page = Render(pdf, "hatch", 300);
  ASSERT_FALSE(page.px.empty());
  auto at = [&](int x, int y) { return (int)page.px[(size_t)y * page.w + x]; };
  for (int top : {400, 1560}) {
    SCOPED_TRACE(top);
    int nInked = 0;
    for (int y = top + 8; y < top + 72; ++y) {
      const bool bInked = at(1000, y) < 128;
      EXPECT_EQ(bInked, at(1300, y) < 128) << "row " << y;
      nInked += bInked ? 1 : 0;
    }
    EXPECT_EQ(nInked, 8);
  }
  EXPECT_GT(at(300, 600), 230) << "nothing left of the fill";
}

// Dashed lines print as the screen shows them: the standard patterns scale with the pen's
// width and round or square ends stay inside the dashes, so the gaps show on paper too.
TEST_F(PrinterPdfTest, DashedLinesPrintWithTheScreensPattern) {
  const struct {
    DWORD style;
    int on, off;  // printer pixels of a 12-pixel pen
  } lines[] = {{PS_DOT | PS_ENDCAP_ROUND, 12, 12},
               {PS_DASH | PS_ENDCAP_SQUARE, 72, 24},
               {PS_DASHDOTDOT | PS_ENDCAP_FLAT, 36, 12}};
  const std::string pdf = Print("dashes.pdf", [&](HDC dc) {
    int y = 300;
    for (const auto& l : lines) {
      LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
      HPEN pen = ExtCreatePen(PS_GEOMETRIC | l.style, 12, &lb, 0, nullptr);
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, 300, y, nullptr);
      LineTo(dc, 1500, y);
      SelectObject(dc, old);
      DeleteObject(pen);
      y += 200;
    }
  });
  if (!HaveProgram("pdftoppm")) GTEST_SKIP() << "poppler-utils are not installed";
  // Rendered at the printer's resolution: one printer pixel per rendered pixel.
  const GreyPage rendered = Render(pdf, "dashes", 300);
  ASSERT_FALSE(rendered.px.empty());
  const int w = rendered.w, h = rendered.h;
  const std::vector<unsigned char>& px = rendered.px;
  for (size_t i = 0; i < std::size(lines); ++i) {
    // The darkest row near where the line was drawn (the page may sit off the sheet's corner).
    int row = -1, most = 0;
    for (int y = 200 + 200 * (int)i; y < 400 + 200 * (int)i && y < h; ++y) {
      int n = 0;
      for (int x = 0; x < w; ++x) n += px[(size_t)y * w + x] < 128;
      if (n > most) most = n, row = y;
    }
    ASSERT_GE(row, 0) << i;
    std::vector<int> runs;
    bool on = false;
    for (int x = 0; x < w; ++x) {
      const bool d = px[(size_t)row * w + x] < 128;
      if (runs.empty() && !d) continue;
      if (runs.empty() || d != on) runs.push_back(0);
      on = d;
      ++runs.back();
    }
    ASSERT_GE(runs.size(), 6u) << i;
    EXPECT_NEAR(runs[0], lines[i].on, 2) << i;
    EXPECT_NEAR(runs[1], lines[i].off, 2) << i;
    EXPECT_NEAR(runs[2], lines[i].style == (PS_DASHDOTDOT | PS_ENDCAP_FLAT) ? 12 : lines[i].on, 2) << i;
  }
}

// Made-up bold prints as the screen draws it: strokes thickened sideways by what the advance
// grows (a screen pixel at 14 pixels: three printer pixels at 300 dpi), as text.
TEST_F(PrinterPdfTest, MadeUpBoldPrintsAsTheScreenThickensIt) {
  const std::string pdf = Print("bold.pdf", [&](HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);  // screen units on the printer, as pages are printed
    SetWindowExtEx(dc, 96, 96, nullptr);
    SetViewportExtEx(dc, 300, 300, nullptr);
    for (int weight : {FW_NORMAL, FW_BOLD}) {
      LOGFONTA lf{};
      lf.lfHeight = -14;
      lf.lfWeight = weight;
      lf.lfCharSet = GB2312_CHARSET;
      strcpy(lf.lfFaceName, "宋体");
      HFONT f = CreateFontIndirectA(&lf);
      HGDIOBJ old = SelectObject(dc, f);
      TextOutA(dc, 40, weight == FW_BOLD ? 80 : 40, "一", 2);
      SelectObject(dc, old);
      DeleteObject(f);
    }
  });
  if (!HaveProgram("pdftoppm") || !HaveProgram("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  EXPECT_EQ(WithoutBlanks(Output("pdftotext '" + pdf + "' -")), reinterpret_cast<const char*>(u8"一一"));
  const GreyPage rendered = Render(pdf, "bold", 300);
  ASSERT_FALSE(rendered.px.empty());
  const int w = rendered.w, h = rendered.h;
  const std::vector<unsigned char>& px = rendered.px;
  // The ink of each stroke (the regular one in the upper half of the text area).
  auto ink = [&](int y0, int y1) {
    RECT r{w, h, 0, 0};
    for (int y = y0; y < y1 && y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[(size_t)y * w + x] < 128) {
          r.left = std::min<LONG>(r.left, x);
          r.right = std::max<LONG>(r.right, x + 1);
          r.top = std::min<LONG>(r.top, y);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  };
  const RECT regular = ink(0, 230), bold = ink(230, 400);
  ASSERT_LT(regular.left, regular.right);
  ASSERT_LT(bold.left, bold.right);
  EXPECT_NEAR((bold.right - bold.left) - (regular.right - regular.left), 3, 1);
  EXPECT_NEAR(bold.bottom - bold.top, regular.bottom - regular.top, 1);
}

// Text that waits to go out shares a drawing context with the text before it while the clip
// stays: each run keeps its own clip (the left part of the first line, the right part of the
// second, none on the third).
TEST_F(PrinterPdfTest, TextRunsKeepTheirOwnClips) {
  const std::string pdf = Print("clips.pdf", [&](HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    HFONT f = Font(200, "Times New Roman", ANSI_CHARSET);
    HGDIOBJ old = SelectObject(dc, f);
    const char* text = "HHHHHHHHHH";
    const RECT clips[] = {{200, 0, 700, 3000}, {1000, 0, 1500, 3000}};
    for (int row = 0; row < 3; ++row) {
      SaveDC(dc);
      if (row < 2) IntersectClipRect(dc, clips[row].left, clips[row].top, clips[row].right, clips[row].bottom);
      TextOutA(dc, 200, 300 + 400 * row, text, (int)strlen(text));
      RestoreDC(dc, -1);
    }
    SelectObject(dc, old);
    DeleteObject(f);
  });
  if (!HaveProgram("pdftoppm")) GTEST_SKIP() << "poppler-utils are not installed";
  const GreyPage rendered = Render(pdf, "clips", 300);
  ASSERT_FALSE(rendered.px.empty());
  // The columns with ink in each line's band of rows.
  auto inked = [&](int y0, int y1) {
    std::pair<int, int> r{rendered.w, 0};
    for (int y = y0; y < y1 && y < rendered.h; ++y)
      for (int x = 0; x < rendered.w; ++x)
        if (rendered.px[(size_t)y * rendered.w + x] < 128) {
          r.first = std::min(r.first, x);
          r.second = std::max(r.second, x + 1);
        }
    return r;
  };
  const auto left = inked(0, 650), right = inked(650, 1050), whole = inked(1050, 1500);
  ASSERT_LT(left.first, left.second);
  ASSERT_LT(right.first, right.second);
  ASSERT_LT(whole.first, whole.second);
  EXPECT_LE(left.second - left.first, 500);
  EXPECT_LE(right.second - right.first, 500);
  EXPECT_LT(left.second, right.first);  // the clips do not overlap, nor does their ink
  EXPECT_LE(whole.first, left.first);
  EXPECT_GE(whole.second, right.second);
}

}  // namespace

}  // namespace printer_pdf_test
