// Pen and brush drawing: exact pixels on small memory bitmaps.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"

namespace draw_test {

namespace {

// A memory DC on a top-down 32-bit DIB section, so that tests read the pixels directly.
struct Canvas {
  // The DC and the bitmap belong to this object and are released in the destructor. There is no
  // guard against copying, so pass a Canvas by reference or pointer: a copy would release the same
  // handles twice.
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  // The bitmap the DC held when it was created. It has to go back into the DC before `bmp` can be
  // deleted.
  HGDIOBJ old = nullptr;
  // Points into the memory of the DIB section, so it is valid only as long as `bmp` exists. Pixels
  // are words of the form 0x00RRGGBB, and a 32-bit row needs no padding, so row y starts at index
  // y * w.
  uint32_t* bits = nullptr;
  int w, h;
  Canvas(int w_, int h_, COLORREF fill = RGB(255, 255, 255)) : w(w_), h(h_) {
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down: bits[0] is the top left pixel and y grows
    // downwards, as in the DC's own coordinates.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = (uint32_t*)p;
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    Fill(fill);
  }
  ~Canvas() {
    // The order matters: a bitmap that is still selected into a DC cannot be deleted, so the old
    // one goes back first, then the DC goes, then the bitmap.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  // Writes the memory directly, without the DC, so the raster operation, pens and brushes play no
  // part and stay as they were. A COLORREF keeps red in its low byte while the pixel word keeps it
  // in bits 16 to 23, hence the reordering: RGB(255, 0, 0) is 0x000000FF and is stored as
  // 0x00FF0000.
  void Fill(COLORREF c) {
    for (int i = 0; i < w * h; ++i) bits[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  // The inverse of Fill for one pixel. The top byte of the word is dropped, so tests that care
  // about alpha read `bits` instead. Coordinates are not checked; the caller keeps them inside w
  // and h.
  COLORREF At(int x, int y) const {
    uint32_t p = bits[y * w + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Rows of '#' (pixel is `ink`) and '.'.
  std::string Mask(COLORREF ink) const {
    // A row takes w + 1 characters because of its line break, so pixel (x, y) is at index y * (w +
    // 1) + x. Tests that cut out part of a row depend on this.
    std::string s;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s += At(x, y) == ink ? '#' : '.';
      s += '\n';
    }
    return s;
  }
  // Copies the whole words, top byte included, so comparing two snapshots is stricter than
  // comparing colours through At.
  std::vector<uint32_t> Snapshot() const { return std::vector<uint32_t>(bits, bits + w * h); }
  void Save(const char* name) const {
    std::filesystem::create_directories(TAVERIX_TEST_OUTPUT);
    // The surface borrows `bits` rather than copying them, and destroying it leaves the canvas
    // memory alone. CAIRO_FORMAT_RGB24 ignores the top byte, which matches the layout used here.
    cairo_surface_t* s =
        cairo_image_surface_create_for_data((unsigned char*)bits, CAIRO_FORMAT_RGB24, w, h, w * 4);
    cairo_surface_write_to_png(s, (std::string(TAVERIX_TEST_OUTPUT) + "/" + name).c_str());
    cairo_surface_destroy(s);
  }
};

// Lists the matching pixels row by row, and from left to right within a row. Expected lists have
// to be sorted the same way before the two are compared index by index.
std::vector<POINT> Plotted(const Canvas& c, COLORREF ink) {
  std::vector<POINT> v;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.At(x, y) == ink) v.push_back({x, y});
  return v;
}

}  // namespace

// The line advances along x and rounds y = x * 2 / 5: x = 0 to 4 gives 0, 0.4, 0.8, 1.2 and 1.6,
// hence rows 0, 0, 1, 1, 2. The end point (5, 2) is not drawn.
TEST(GdiDraw, LineFromOriginToFiveTwoSetsGdisPixels) {
  Canvas c(8, 4);
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 5, 2);
  EXPECT_EQ(c.Mask(0),
            "##......\n"
            "..##....\n"
            "....#...\n"
            "........\n");
  // The current position moves to the end point even though its pixel was left out, so a following
  // LineTo would start there and fill it in.
  POINT cur;
  GetCurrentPositionEx(c.dc, &cur);
  EXPECT_EQ(cur.x, 5);
  EXPECT_EQ(cur.y, 2);
}

// Covers horizontal, vertical and diagonal lines, one steep line, and a line of zero length, which
// sets no pixel because its start is also its excluded end. The points of a case are listed in
// drawing order.
TEST(GdiDraw, LinesExcludeTheLastPointInEveryDirection) {
  struct Case {
    POINT a, b;
    std::vector<POINT> px;
  } cases[] = {
      {{1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}}},
      {{4, 1}, {1, 1}, {{4, 1}, {3, 1}, {2, 1}}},
      {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
      {{0, 4}, {2, 0}, {{0, 4}, {1, 3}, {1, 2}, {2, 1}}},  // halves round away from the start
      {{2, 2}, {2, 2}, {}},
  };
  for (const Case& k : cases) {
    Canvas c(6, 6);
    MoveToEx(c.dc, k.a.x, k.a.y, nullptr);
    LineTo(c.dc, k.b.x, k.b.y);
    std::vector<POINT> got = Plotted(c, 0);
    std::vector<POINT> want = k.px;
    // The order in which Plotted scans the canvas: by y first, then by x. Without this sort, lines
    // drawn leftwards or upwards would fail although their pixels are right.
    auto less = [](POINT p, POINT q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
    std::sort(want.begin(), want.end(), less);
    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // size of `got`.
    ASSERT_EQ(got.size(), want.size()) << k.a.x << "," << k.a.y << " -> " << k.b.x << "," << k.b.y;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, want[i].x);
      EXPECT_EQ(got[i].y, want[i].y);
    }
  }
}

// With a pen, the box (1, 1, 6, 5) covers columns 1 to 5 and rows 1 to 4. The one pixel outline
// takes the border of that area and leaves columns 2 to 4 and rows 2 to 3 to the brush.
TEST(GdiDraw, RectangleCoversLeftTopInclusiveRightBottomExclusive) {
  Canvas c(7, 6);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ ob = SelectObject(c.dc, red);
  Rectangle(c.dc, 1, 1, 6, 5);
  EXPECT_EQ(c.Mask(0),
            ".......\n"
            ".#####.\n"
            ".#...#.\n"
            ".#...#.\n"
            ".#####.\n"
            ".......\n");
  EXPECT_EQ(c.Mask(RGB(255, 0, 0)),
            ".......\n"
            ".......\n"
            "..###..\n"
            "..###..\n"
            ".......\n"
            ".......\n");
  // With the null pen the filled figure is one pixel smaller in width and height.
  c.Fill(RGB(255, 255, 255));
  HGDIOBJ op = SelectObject(c.dc, GetStockObject(NULL_PEN));
  Rectangle(c.dc, 1, 1, 6, 5);
  EXPECT_EQ(c.Mask(RGB(255, 0, 0)),
            ".......\n"
            ".####..\n"
            ".####..\n"
            ".####..\n"
            ".......\n"
            ".......\n");
  // The old pen and brush go back first, since an object should not be deleted while a DC still
  // has it selected.
  SelectObject(c.dc, op);
  SelectObject(c.dc, ob);
  DeleteObject(red);
}

TEST(GdiDraw, EllipseIsSymmetricAndInsideItsBox) {
  Canvas c(12, 10);
  // The default pen is black too, so the mask shows outline and interior as one shape. The box (1,
  // 1, 11, 9) allows columns 1 to 10 and rows 1 to 8, and the shape touches all four sides.
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  Ellipse(c.dc, 1, 1, 11, 9);
  std::string m = c.Mask(0);
  EXPECT_EQ(m,
            "............\n"
            "....####....\n"
            "..########..\n"
            ".##########.\n"
            ".##########.\n"
            ".##########.\n"
            ".##########.\n"
            "..########..\n"
            "....####....\n"
            "............\n");
}

// The three operations undo themselves: D ^ P ^ P is D, ~~D is D, and ~(~(D ^ P) ^ P) is D.
// Figures may overlap within a pass, because the second pass repeats the same changes and they
// cancel in pairs. This holds only if a figure touches the same pixels with the same colours both
// times.
TEST(GdiDraw, XorDrawingTwiceRestoresTheImage) {
  for (int rop : {R2_XORPEN, R2_NOT, R2_NOTXORPEN}) {
    Canvas c(24, 20);
    // A background that is not uniform.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) c.bits[y * c.w + x] = (uint32_t)(x * 10) << 16 | (uint32_t)(y * 12) << 8 | 0x40;
    std::vector<uint32_t> before = c.Snapshot();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 200, 100));
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
    SelectObject(c.dc, pen);
    SelectObject(c.dc, brush);
    SetROP2(c.dc, rop);
    POINT star[5] = {{12, 1}, {16, 18}, {2, 7}, {22, 7}, {8, 18}};
    // Both passes have to issue identical calls from identical DC state. A call added for one pass
    // only, or a selection that leaks into the next pass, would leave pixels changed.
    for (int pass = 0; pass < 2; ++pass) {
      Rectangle(c.dc, 2, 2, 15, 12);
      Ellipse(c.dc, 5, 4, 22, 19);
      SetPolyFillMode(c.dc, WINDING);
      Polygon(c.dc, star, 5);
      Polyline(c.dc, star, 5);
      RoundRect(c.dc, 0, 0, 20, 16, 6, 6);
      Pie(c.dc, 1, 1, 23, 19, 20, 2, 2, 10);
      SelectObject(c.dc, wide);
      MoveToEx(c.dc, 0, 19, nullptr);
      LineTo(c.dc, 23, 0);
      // Puts the thin pen back so that the second pass starts like the first. It also takes `wide`
      // out of the DC, which the DeleteObject below needs.
      SelectObject(c.dc, pen);
      // Checks that the first pass changed something; otherwise the final comparison would also
      // succeed if nothing had been drawn at all.
      if (pass == 0) {
        EXPECT_NE(c.Snapshot(), before) << "rop " << rop;
      }
    }
    EXPECT_EQ(c.Snapshot(), before) << "rop " << rop;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(wide);
    DeleteObject(brush);
  }
}

TEST(GdiDraw, AllSixteenBinaryRasterOperations) {
  // Pen 0x00F0CC (P) over destination 0x0AAA0F (D) per R2_ code, compared with the formula.
  const uint32_t P = 0xF0CC00u, D = 0x0FAA0Au;  // pixel words 0x00RRGGBB
  auto f = [&](int rop) -> uint32_t {
    switch (rop) {
      case R2_BLACK: return 0;
      case R2_NOTMERGEPEN: return ~(P | D);
      case R2_MASKNOTPEN: return ~P & D;
      case R2_NOTCOPYPEN: return ~P;
      case R2_MASKPENNOT: return P & ~D;
      case R2_NOT: return ~D;
      case R2_XORPEN: return P ^ D;
      case R2_NOTMASKPEN: return ~(P & D);
      case R2_MASKPEN: return P & D;
      case R2_NOTXORPEN: return ~(P ^ D);
      case R2_NOP: return D;
      case R2_MERGENOTPEN: return ~P | D;
      case R2_COPYPEN: return P;
      case R2_MERGEPENNOT: return P | ~D;
      case R2_MERGEPEN: return P | D;
      // R2_WHITE ends up here: the other fifteen codes have their own case, and white is all ones.
      default: return 0xFFFFFFFFu;
    }
  };
  // The R2_ codes are consecutive, from R2_BLACK = 1 to R2_WHITE = 16, so a plain loop reaches all
  // of them.
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    Canvas c(3, 1);
    c.bits[0] = c.bits[1] = c.bits[2] = D;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xF0, 0xCC, 0x00));
    SelectObject(c.dc, pen);
    SetROP2(c.dc, rop);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 2, 0);
    // The formulas with ~ also set the top byte, which holds no colour, so both sides are cut to
    // 24 bits.
    EXPECT_EQ(c.bits[0] & 0xFFFFFF, f(rop) & 0xFFFFFF) << "R2 " << rop;
    EXPECT_EQ(c.bits[2] & 0xFFFFFF, D) << "last point untouched, R2 " << rop;
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

TEST(GdiDraw, PolygonFillModesDifferOnAStar) {
  // The corners are listed in the order that joins each one to a corner further round, so the
  // edges cross and enclose the centre twice.
  POINT star[5] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  Canvas alt(21, 20), win(21, 20);
  for (Canvas* c : {&alt, &win}) {
    // Without a pen there is no outline, so the pixels tested below come from the fill rule alone.
    SelectObject(c->dc, GetStockObject(NULL_PEN));
    SelectObject(c->dc, GetStockObject(BLACK_BRUSH));
    // ALTERNATE fills points with an odd number of edge crossings, WINDING those with a non-zero
    // winding number. The centre is wound round twice, which is even but not zero, so the modes
    // differ there; the tips are wound round once and are filled by both.
    SetPolyFillMode(c->dc, c == &alt ? ALTERNATE : WINDING);
    Polygon(c->dc, star, 5);
  }
  // The centre pentagon is outside with ALTERNATE and inside with WINDING; the points agree.
  EXPECT_EQ(alt.At(10, 10), RGB(255, 255, 255));
  EXPECT_EQ(win.At(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(alt.At(10, 3), RGB(0, 0, 0));
  EXPECT_EQ(win.At(10, 3), RGB(0, 0, 0));
  // Right and bottom edges are outside: the bottom points' row 19 is not filled.
  for (int x = 0; x < 21; ++x) EXPECT_EQ(win.At(x, 19), RGB(255, 255, 255));
  alt.Save("star_alternate.png");
  win.Save("star_winding.png");
}

// The canvas is exactly one 8x8 tile with the brush origin at (0, 0), so the mask is the pattern
// itself. The table is indexed by the HS_ code, which runs from 0 to 5, so its order must not
// change.
TEST(GdiDraw, TheSixHatchPatterns) {
  const char* want[6] = {
      // HS_HORIZONTAL
      "........\n........\n........\n########\n........\n........\n........\n........\n",
      // HS_VERTICAL
      "....#...\n....#...\n....#...\n....#...\n....#...\n....#...\n....#...\n....#...\n",
      // HS_FDIAGONAL
      "#.......\n.#......\n..#.....\n...#....\n....#...\n.....#..\n......#.\n.......#\n",
      // HS_BDIAGONAL
      ".......#\n......#.\n.....#..\n....#...\n...#....\n..#.....\n.#......\n#.......\n",
      // HS_CROSS
      "....#...\n....#...\n....#...\n########\n....#...\n....#...\n....#...\n....#...\n",
      // HS_DIAGCROSS
      "#......#\n.#....#.\n..#..#..\n...##...\n...##...\n..#..#..\n.#....#.\n#......#\n",
  };
  for (int hs = HS_HORIZONTAL; hs <= HS_DIAGCROSS; ++hs) {
    // Green is neither the hatch nor the background colour, so a pixel that the fill missed is
    // caught by the check on the two allowed colours.
    Canvas c(8, 8, RGB(0, 255, 0));
    HBRUSH b = CreateHatchBrush(hs, RGB(0, 0, 255));
    SetBkColor(c.dc, RGB(255, 255, 0));
    RECT r{0, 0, 8, 8};
    FillRect(c.dc, &r, b);
    EXPECT_EQ(c.Mask(RGB(0, 0, 255)), want[hs]) << "hatch " << hs;
    // The background of an opaque fill is the background colour.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(c.At(x, y) == RGB(0, 0, 255) || c.At(x, y) == RGB(255, 255, 0));
    // The brush was handed to FillRect and never selected into the DC, so it can be deleted
    // without putting another one in its place.
    DeleteObject(b);
  }
}

TEST(GdiDraw, HatchedShapesLeaveTheBackgroundInTransparentMode) {
  Canvas c(8, 8, RGB(0, 255, 0));
  HBRUSH b = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 255));
  SelectObject(c.dc, b);
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  SetBkMode(c.dc, TRANSPARENT);
  // With the null pen the figure is one pixel smaller, so 9 instead of 8 is needed to cover
  // columns and rows 0 to 7. The mask looks for the green canvas: '#' is an untouched pixel and
  // row 3 is the hatch line.
  Rectangle(c.dc, 0, 0, 9, 9);
  EXPECT_EQ(c.Mask(RGB(0, 255, 0)),
            "########\n########\n########\n........\n########\n########\n########\n########\n");
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(b);
}

TEST(GdiDraw, MonochromePatternBrushUsesTextAndBackgroundColours) {
  BYTE rows[16] = {};  // rows of 16 bits, most significant bit first
  // Bitmap rows are padded to 16 bits, so a row of eight pixels takes two bytes and only the first
  // carries pixels. Even rows are 0xF0, with the left four bits set, and odd rows 0x0F, with the
  // right four set.
  for (int i = 0; i < 8; ++i) rows[2 * i] = i % 2 ? 0x0F : 0xF0;
  HBITMAP bm = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH b = CreatePatternBrush(bm);
  Canvas c(8, 2);
  SetTextColor(c.dc, RGB(255, 0, 0));  // 0 bits
  SetBkColor(c.dc, RGB(0, 0, 255));    // 1 bits
  RECT r{0, 0, 8, 2};
  FillRect(c.dc, &r, b);
  EXPECT_EQ(c.Mask(RGB(0, 0, 255)), "####....\n....####\n");
  EXPECT_EQ(c.Mask(RGB(255, 0, 0)), "....####\n####....\n");
  // The brush origin shifts the pattern.
  SetBrushOrgEx(c.dc, 2, 0, nullptr);
  // With the origin at x = 2, pixel x takes pattern column (x - 2) mod 8. In row 1 the set columns
  // 4 to 7 land on x = 6, 7, 0 and 1, which gives "##....##".
  FillRect(c.dc, &r, b);
  EXPECT_EQ(c.Mask(RGB(0, 0, 255)), "..####..\n##....##\n");
  DeleteObject(b);
  DeleteObject(bm);
}

// The dot pen repeats three pixels on and three off. Row 0 is drawn in transparent mode and row 1
// in opaque mode, where the gaps are painted in the background colour; the same positions must be
// dots in both.
TEST(GdiDraw, StyledPensCountTheirPatternInPixels) {
  Canvas c(30, 2);
  HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(c.dc, dot);
  SetBkColor(c.dc, RGB(255, 0, 0));
  SetBkMode(c.dc, TRANSPARENT);
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 15, 0);
  SetBkMode(c.dc, OPAQUE);
  MoveToEx(c.dc, 0, 1, nullptr);
  LineTo(c.dc, 15, 1);
  EXPECT_EQ(c.Mask(0).substr(0, 15), "###...###...###");
  // Row 0 takes 30 characters and a line break, so row 1 starts at index 31.
  EXPECT_EQ(c.Mask(RGB(255, 0, 0)).substr(31, 15), "...###...###...");
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

// Lengths of the runs of `ink` and other pixels along row y (or column x when `down`), from
// the first ink on, without the last two (the blank after the line and the run its end cuts).
std::vector<int> Runs(const Canvas& c, COLORREF ink, int at, bool down) {
  std::vector<int> runs;
  const int n = down ? c.h : c.w;
  bool started = false, on = false;
  for (int i = 0; i < n; ++i) {
    const bool d = (down ? c.At(at, i) : c.At(i, at)) == ink;
    if (!started) {
      if (!d) continue;
      // Both flags are set together with an empty first run, so the change test below does not
      // fire on the first ink pixel and that pixel is counted in run 0.
      started = on = true;
      runs.push_back(0);
    }
    if (d != on) {
      runs.push_back(0);
      on = d;
    }
    ++runs.back();
  }
  // For the row "..###..##...." the runs are 3, 2, 2, 4. Dropping the last two leaves 3, 2, which
  // are complete. With fewer than two runs nothing is left, and the size is never reduced below
  // zero.
  runs.resize(runs.size() >= 2 ? runs.size() - 2 : 0);
  return runs;
}

TEST(GdiDraw, GeometricDashesKeepTheirGapsWhateverTheirEnds) {
  // Patterns in thirds of the pen width. Round and square ends stay inside the dashes: a
  // dash is as long as with flat ends and the gaps are not closed.
  const struct {
    DWORD style;
    std::vector<int> thirds;
  } styles[] = {{PS_DASH, {18, 6}}, {PS_DOT, {3, 3}}, {PS_DASHDOT, {9, 6, 3, 6}}, {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}}};
  for (const auto& k : styles)
    for (DWORD caps : {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT})
      for (int w : {1, 2, 3, 5, 8})
        for (bool down : {false, true}) {
          // The line runs from 20 to 380 on a canvas 400 long, so blank pixels follow its end and
          // form the last run that Runs drops. The patterns add up to at most 24 thirds, or 64
          // pixels at width 8, so the 360 pixels hold several repeats.
          Canvas c(down ? 40 : 400, down ? 400 : 40);
          LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
          HPEN pen = ExtCreatePen(PS_GEOMETRIC | k.style | caps, w, &lb, 0, nullptr);
          HGDIOBJ old = SelectObject(c.dc, pen);
          MoveToEx(c.dc, 20, 20, nullptr);
          if (down)
            LineTo(c.dc, 20, 380);
          else
            LineTo(c.dc, 380, 20);
          SelectObject(c.dc, old);
          DeleteObject(pen);
          const std::vector<int> runs = Runs(c, RGB(0, 0, 0), 20, down);
          // A line drawn without gaps, or not drawn at all, yields too few runs. Without this
          // check the loop below could pass without comparing anything.
          ASSERT_GE(runs.size(), k.thirds.size()) << k.style << " " << caps << " " << w;
          // The pattern repeats, so run i belongs to entry i modulo its length. For PS_DASH at
          // width 5 the dash is 18 * 5 / 3 = 30 pixels and the gap 6 * 5 / 3 = 10. One pixel
          // either way is allowed.
          for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_NEAR(runs[i], k.thirds[i % k.thirds.size()] * w / 3.0, 1.0)
                << k.style << " caps " << caps << " w " << w << (down ? " down" : " across") << " run " << i;
        }
}

TEST(GdiDraw, WidePensAreCentredAndInsideFrameStaysInside) {
  Canvas c(20, 20);
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
  SelectObject(c.dc, wide);
  MoveToEx(c.dc, 4, 10, nullptr);
  LineTo(c.dc, 15, 10);
  // Centred: rows 8..12 around the line's row 10 in the middle of the segment.
  for (int y = 0; y < 20; ++y) EXPECT_EQ(c.At(10, y) == 0, y >= 8 && y <= 12) << y;
  // Clears only the pixels. The pen selected above stays in the DC until the next SelectObject
  // replaces it.
  c.Fill(RGB(255, 255, 255));
  HPEN inside = CreatePen(PS_INSIDEFRAME, 5, RGB(0, 0, 0));
  SelectObject(c.dc, inside);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  Rectangle(c.dc, 3, 3, 17, 17);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (x < 3 || y < 3 || x >= 17 || y >= 17) {
        EXPECT_NE(c.At(x, y), 0u) << x << "," << y;
      }
  // The frame grows inwards from the box: its left side covers columns 3 to 7, five pixels, so 3
  // and 7 are ink while column 10 is already inside, where the null brush paints nothing.
  EXPECT_EQ(c.At(3, 10), 0u);
  EXPECT_EQ(c.At(7, 10), 0u);
  EXPECT_NE(c.At(10, 10), 0u);
  // Selecting `inside` had already taken `wide` out of the DC, so replacing the current pen is
  // enough for both to be deleted.
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  DeleteObject(inside);
}

TEST(GdiDraw, FocusRectIsDottedAndUndoneByASecondCall) {
  Canvas c(6, 5);
  std::vector<uint32_t> before = c.Snapshot();
  RECT r{0, 0, 6, 5};
  // The frame is drawn by inverting pixels, so white becomes black here and a second call brings
  // the first image back.
  DrawFocusRect(c.dc, &r);
  // A checkerboard on the frame: pixels with x + y even are inverted.
  EXPECT_EQ(c.Mask(0),
            "#.#.#.\n"
            ".....#\n"
            "#.....\n"
            ".....#\n"
            "#.#.#.\n");
  DrawFocusRect(c.dc, &r);
  EXPECT_EQ(c.Snapshot(), before);
}

TEST(GdiDraw, FillRectAcceptsSystemColourIndexes) {
  Canvas c(4, 4);
  RECT r{1, 1, 3, 3};
  // A system colour index plus one may stand in for a brush handle; the offset keeps index 0 from
  // looking like a null handle. No brush is created, so there is nothing to delete.
  EXPECT_TRUE(FillRect(c.dc, &r, (HBRUSH)(COLOR_3DSHADOW + 1)));
  EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(c.At(3, 3), RGB(255, 255, 255));
}

TEST(GdiDraw, FrameAndInvertRect) {
  Canvas c(5, 4);
  RECT r{0, 0, 5, 4};
  FrameRect(c.dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(c.Mask(0), "#####\n#...#\n#...#\n#####\n");
  // The whole rectangle is inverted, so the black frame turns white and the white inside turns
  // black: the second mask is the first with its signs swapped.
  InvertRect(c.dc, &r);
  EXPECT_EQ(c.Mask(0), ".....\n.###.\n.###.\n.....\n");
}

TEST(GdiDraw, SunkenEdgeUsesTheClassicColours) {
  Canvas c(6, 6);
  RECT r{0, 0, 6, 6};
  // The edge is two rings, each one pixel wide: shadow and highlight outside, dark shadow and
  // light inside. BF_ADJUST then shrinks `r` by both, from (0, 0, 6, 6) to (2, 2, 4, 4). Without
  // BF_MIDDLE the inside is not painted, so (2, 2) stays white.
  DrawEdge(c.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(c.At(5, 0), GetSysColor(COLOR_3DHILIGHT));  // top-right corner belongs to the bottom-right colour
  EXPECT_EQ(c.At(5, 5), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(c.At(4, 4), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(c.At(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 4);
  EXPECT_EQ(r.bottom, 4);
}

TEST(GdiDraw, FloodFillStopsAtTheBorderColour) {
  Canvas c(8, 8);
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  Rectangle(c.dc, 1, 1, 7, 7);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc, red);
  // Spreads from (3, 3) until it meets black, whatever the colours in between, and so fills
  // columns and rows 2 to 5 inside the frame. The surface fill further down works the other way
  // round: it spreads only over the colour given.
  EXPECT_TRUE(FloodFill(c.dc, 3, 3, RGB(0, 0, 0)));
  EXPECT_EQ(c.Mask(RGB(255, 0, 0)),
            "........\n........\n..####..\n..####..\n..####..\n..####..\n........\n........\n");
  // Surface fill: the white outside becomes red.
  EXPECT_TRUE(ExtFloodFill(c.dc, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
  EXPECT_EQ(c.At(7, 7), RGB(255, 0, 0));
  EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

// Draws the same triangle on two canvases, once as a polygon and once as a path, and expects
// identical pixels. The null pen matters because Polygon would otherwise add an outline that
// FillPath does not draw.
TEST(GdiDraw, FillPathMatchesPolygonFill) {
  POINT tri[3] = {{1, 1}, {14, 4}, {5, 12}};
  Canvas a(16, 14), b(16, 14);
  for (Canvas* c : {&a, &b}) {
    SelectObject(c->dc, GetStockObject(NULL_PEN));
    SelectObject(c->dc, GetStockObject(BLACK_BRUSH));
  }
  Polygon(a.dc, tri, 3);
  BeginPath(b.dc);
  MoveToEx(b.dc, tri[0].x, tri[0].y, nullptr);
  // Starts at the current position, which MoveToEx set to tri[0], so only the remaining two points
  // are passed.
  PolylineTo(b.dc, tri + 1, 2);
  CloseFigure(b.dc);
  EndPath(b.dc);
  EXPECT_TRUE(FillPath(b.dc));
  EXPECT_EQ(a.Snapshot(), b.Snapshot());
  EXPECT_FALSE(FillPath(b.dc)) << "the path is used up";
}

TEST(GdiDraw, PathToRegionAndSetPixelGetPixel) {
  Canvas c(10, 10);
  BeginPath(c.dc);
  Rectangle(c.dc, 2, 2, 8, 8);
  EndPath(c.dc);
  HRGN r = PathToRegion(c.dc);
  ASSERT_NE(r, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  // The rectangle enters the path with its right edge at 8 - 1 = 7, as it would be drawn with a
  // pen, and the region excludes that edge.
  EXPECT_EQ(box.right, 7);
  DeleteObject(r);
  EXPECT_EQ(SetPixel(c.dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(c.dc, 3, 4), RGB(1, 2, 3));
  // Points outside the bitmap report CLR_INVALID from both calls, which keeps them apart from real
  // colours: black is 0.
  EXPECT_EQ(GetPixel(c.dc, 30, 4), CLR_INVALID);
  EXPECT_EQ(SetPixel(c.dc, -1, 0, 0), CLR_INVALID);
}

TEST(GdiDraw, IconsDrawThroughMaskAndColour) {
  // 4x4 icon: mask 1 (transparent) on the left half; colour red on the right half.
  BYTE maskRows[8] = {0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0};
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, maskRows);
  Canvas col(4, 4, RGB(0, 0, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) SetPixel(col.dc, x, y, RGB(255, 0, 0));
  // The bitmap of `col` has to stay selected in its own DC, so the pixels are copied into a
  // separate bitmap that can be handed to the icon.
  HBITMAP color = CreateCompatibleBitmap(col.dc, 4, 4);
  HDC tmp = CreateCompatibleDC(nullptr);
  HGDIOBJ o = SelectObject(tmp, color);
  BitBlt(tmp, 0, 0, 4, 4, col.dc, 0, 0, SRCCOPY);
  // Takes `color` out of the temporary DC before that DC is deleted and the bitmap is used for the
  // icon.
  SelectObject(tmp, o);
  DeleteDC(tmp);
  // TRUE asks for an icon rather than a cursor. The bitmaps remain the test's property and are
  // deleted at its end.
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(icon, nullptr);
  Canvas c(4, 4, RGB(0, 255, 0));
  // A width and height of 0 without DI_DEFAULTSIZE mean the icon's own size, here 4x4.
  EXPECT_TRUE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(c.Mask(RGB(0, 255, 0)), "##..\n##..\n##..\n##..\n");
  EXPECT_EQ(c.Mask(RGB(255, 0, 0)), "..##\n..##\n..##\n..##\n");
  // Stretched to 8x8.
  Canvas big(8, 8, RGB(0, 255, 0));
  // Doubling maps target column x to icon column x / 2, so column 3 comes from the transparent
  // column 1 and column 4 from the red column 2.
  DrawIconEx(big.dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(big.At(3, 7), RGB(0, 255, 0));
  EXPECT_EQ(big.At(4, 7), RGB(255, 0, 0));
  // GetIconInfo creates new bitmaps for the caller, so both are deleted here in addition to the
  // originals.
  ICONINFO out{};
  ASSERT_TRUE(GetIconInfo(icon, &out));
  BITMAP bm;
  GetObject(out.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  DeleteObject(out.hbmColor);
  DeleteObject(out.hbmMask);
  // The copy has to outlive the original: after the first DestroyIcon the old handle is refused
  // for drawing and for a second destroy, while the copy still draws.
  HICON copy = CopyIcon(icon);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIconEx(c.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_TRUE(DrawIconEx(c.dc, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
  DestroyIcon(copy);
  DeleteObject(mask);
  DeleteObject(color);
}

// An icon with alpha blends into a 32-bit bitmap and leaves the alpha it gives there (the
// blend's coverage), so that a bitmap an icon was drawn into can itself be drawn with its alpha.
TEST(GdiDraw, AnIconWithAlphaLeavesItsCoverageInTheTarget) {
  struct Case {
    const char* name;
    uint32_t icon;    // the icon's pixel, alpha in the top byte
    uint32_t target;  // the target's pixel before
    // The icon's colour is scaled by its alpha and added to what the target keeps. Half over
    // nothing gives 0xFF * 0x80 / 0xFF = 0x80 in red and 0x80 in alpha, so 0x80800000: the stored
    // colour is already multiplied by its alpha.
    uint32_t after;
  } cases[] = {{"opaque over nothing", 0xFFFF0000, 0x00000000, 0xFFFF0000},
               {"transparent over nothing", 0x00FF0000, 0x00000000, 0x00000000},
               {"half over nothing", 0x80FF0000, 0x00000000, 0x80800000},
               {"opaque over opaque", 0xFF00FF00, 0xFF0000FF, 0xFF00FF00},
               {"transparent over opaque", 0x0000FF00, 0xFF0000FF, 0xFF0000FF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    // The second pixel keeps some alpha: the icon counts as one with alpha.
    ((uint32_t*)p)[0] = c.icon;
    ((uint32_t*)p)[1] = 0xFF000000;
    // A mask of zeros marks no pixel as transparent, so the result depends on the alpha values
    // alone.
    BYTE maskRows[2] = {0, 0};
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, maskRows);
    ICONINFO ii{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&ii);
    ASSERT_NE(icon, nullptr);
    Canvas target(2, 1);
    // Replaces the white with a zero top byte that Canvas starts with, since the case needs its
    // own target alpha.
    target.bits[0] = c.target;
    EXPECT_TRUE(DrawIconEx(target.dc, 0, 0, icon, 2, 1, 0, nullptr, DI_NORMAL));
    // Reads the word itself, because At would drop the alpha byte that this test is about.
    EXPECT_EQ(target.bits[0], c.after);
    DestroyIcon(icon);
    DeleteObject(mask);
    DeleteObject(color);
  }
}

TEST(GdiDraw, DrawStateDisabledEmbossesTheShape) {
  // A bitmap with one black pixel at (1, 1) on white.
  Canvas src(4, 4);
  SetPixel(src.dc, 1, 1, RGB(0, 0, 0));
  HBITMAP bm = CreateCompatibleBitmap(src.dc, 4, 4);
  HDC tmp = CreateCompatibleDC(nullptr);
  HGDIOBJ o = SelectObject(tmp, bm);
  BitBlt(tmp, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
  SelectObject(tmp, o);
  DeleteDC(tmp);
  Canvas c(6, 6, RGB(0, 128, 0));
  // Zero width and height take the size from the bitmap. Drawn at (1, 1), the black source pixel
  // (1, 1) lands on (2, 2) in the shadow colour, and its highlight one pixel further down and to
  // the right on (3, 3).
  EXPECT_TRUE(DrawState(c.dc, nullptr, nullptr, (LPARAM)bm, 0, 1, 1, 0, 0, DST_BITMAP | DSS_DISABLED));
  EXPECT_EQ(c.At(2, 2), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(c.At(3, 3), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(c.At(4, 4), RGB(0, 128, 0));  // white background pixels are left alone
  // The counterpart without DSS_DISABLED: the bitmap is copied as it is, so its white pixels cover
  // the green.
  Canvas n(6, 6, RGB(0, 128, 0));
  DrawState(n.dc, nullptr, nullptr, (LPARAM)bm, 0, 1, 1, 0, 0, DST_BITMAP);
  EXPECT_EQ(n.At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(n.At(4, 4), RGB(255, 255, 255));
  DeleteObject(bm);
}

TEST(GdiDraw, FrameControlsDrawTheirGlyphs) {
  Canvas c(64, 16);
  RECT check{0, 0, 16, 16}, close{16, 0, 32, 16}, menu{32, 0, 48, 16}, arrow{48, 0, 64, 16};
  EXPECT_TRUE(DrawFrameControl(c.dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
  EXPECT_TRUE(DrawFrameControl(c.dc, &close, DFC_CAPTION, DFCS_CAPTIONCLOSE));
  EXPECT_TRUE(DrawFrameControl(c.dc, &menu, DFC_MENU, DFCS_MENUCHECK));
  EXPECT_TRUE(DrawFrameControl(c.dc, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN));
  c.Save("frame_controls.png");
  // The check box has a sunken frame, white inside and a check mark in the button text colour.
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_3DSHADOW));
  // Counts text-coloured pixels inside the two pixel frame. A lower limit is used rather than an
  // exact mask, so small changes to the shape of the mark are accepted.
  int ink = 0;
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) ink += c.At(x, y) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_GE(ink, 10);
  // The close glyph's centre is ink, the caption button's face is 3-D face colour.
  EXPECT_EQ(c.At(23, 7), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(c.At(18, 13), GetSysColor(COLOR_3DFACE));
  // Menu glyphs are black on white.
  EXPECT_EQ(c.At(33, 1), RGB(255, 255, 255));
  // 99 is not a known control type, and the call has to report that by returning FALSE.
  RECT bad{0, 0, 4, 4};
  EXPECT_FALSE(DrawFrameControl(c.dc, &bad, 99, 0));
}

TEST(GdiDraw, ArcsFollowTheArcDirection) {
  Canvas ccw(21, 21), cw(21, 21);
  // Only `cw` is changed; the other DC keeps the default direction, counter-clockwise. Both then
  // get the same Arc call, so the difference comes from the direction alone.
  SetArcDirection(cw.dc, AD_CLOCKWISE);
  for (Canvas* c : {&ccw, &cw}) Arc(c->dc, 0, 0, 21, 21, 20, 10, 10, 0);  // from 3 o'clock to 12 o'clock
  // Counter-clockwise goes through the upper right quarter; clockwise the other three.
  EXPECT_EQ(ccw.At(17, 3), 0u);
  EXPECT_NE(ccw.At(3, 17), 0u);
  EXPECT_NE(cw.At(17, 3), 0u);
  EXPECT_EQ(cw.At(3, 17), 0u);
}

TEST(GdiDraw, CdcWrappersDrawAndKeepTheirState) {
  Canvas c(10, 10);
  CDC* pDC = CDC::FromHandle(c.dc);
  ASSERT_EQ(pDC->GetSafeHdc(), c.dc);
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* old = pDC->SelectObject(&pen);
  ASSERT_NE(old, nullptr);
  // A new DC starts with the stock black pen, and the wrapper returned for it has to carry that
  // very handle.
  EXPECT_EQ(old->m_hObject, GetStockObject(BLACK_PEN));
  pDC->MoveTo(0, 0);
  pDC->LineTo(3, 0);
  EXPECT_EQ(c.At(2, 0), RGB(255, 0, 0));
  // The pen has to leave the DC before the CPen object goes out of scope and deletes its handle.
  pDC->SelectObject(old);
  pDC->FillSolidRect(5, 5, 2, 2, RGB(0, 0, 255));
  EXPECT_EQ(c.At(6, 6), RGB(0, 0, 255));
  EXPECT_EQ(GetBkColor(c.dc), RGB(0, 0, 255)) << "the fill colour stays the background colour";
  EXPECT_EQ(c.At(7, 7), RGB(255, 255, 255));
  // The last arguments are a width and a height, so the frame covers columns 0 to 3 and rows 2 to
  // 5. The top right and bottom left corners take the second colour, and the inside is not
  // painted.
  pDC->Draw3dRect(0, 2, 4, 4, RGB(1, 1, 1), RGB(2, 2, 2));
  EXPECT_EQ(c.At(0, 2), RGB(1, 1, 1));
  EXPECT_EQ(c.At(3, 2), RGB(2, 2, 2));
  EXPECT_EQ(c.At(0, 5), RGB(2, 2, 2));
  EXPECT_EQ(c.At(3, 5), RGB(2, 2, 2));
  EXPECT_EQ(c.At(1, 3), RGB(255, 255, 255));
  EXPECT_EQ(CDC::FromHandle(c.dc), pDC);
  // From here on `pDC` and `old` must not be used, since the temporary wrappers they point to are
  // gone. The check below goes through the raw handle.
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  EXPECT_EQ(GetObjectType(c.dc), (DWORD)OBJ_MEMDC) << "a temporary wrapper does not delete the DC";
}

// A picture of the primitives, written out for a look by eye; its checks are the properties
// that must hold whatever the picture looks like.
TEST(GdiDraw, GalleryPicture) {
  Canvas c(240, 160, RGB(255, 255, 255));
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
  HPEN thick = CreatePen(PS_SOLID, 6, RGB(200, 60, 0));
  LOGBRUSH lb{BS_SOLID, RGB(0, 128, 0), 0};
  // Lengths for PS_USERSTYLE, alternating between dash and gap: 8 on, 3 off, 2 on, 3 off.
  DWORD dash[4] = {8, 3, 2, 3};
  HPEN styled = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &lb, 4, dash);
  HBRUSH yellow = CreateSolidBrush(RGB(255, 220, 0));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
  SelectObject(c.dc, thin);
  SelectObject(c.dc, yellow);
  Rectangle(c.dc, 5, 5, 55, 45);
  Ellipse(c.dc, 60, 5, 120, 45);
  RoundRect(c.dc, 125, 5, 185, 45, 16, 16);
  Pie(c.dc, 190, 5, 235, 50, 235, 27, 212, 5);
  SelectObject(c.dc, hatch);
  Chord(c.dc, 5, 50, 55, 100, 55, 75, 5, 75);
  POINT star[5] = {{90, 50}, {108, 100}, {62, 68}, {118, 68}, {72, 100}};
  SetPolyFillMode(c.dc, WINDING);
  Polygon(c.dc, star, 5);
  SelectObject(c.dc, thick);
  MoveToEx(c.dc, 130, 60, nullptr);
  LineTo(c.dc, 230, 95);
  SelectObject(c.dc, styled);
  POINT zig[4] = {{130, 140}, {160, 110}, {190, 140}, {230, 110}};
  Polyline(c.dc, zig, 4);
  SelectObject(c.dc, thin);
  POINT bez[4] = {{10, 150}, {40, 100}, {80, 160}, {110, 110}};
  PolyBezier(c.dc, bez, 4);
  RECT edge{125, 52, 165, 80};
  DrawEdge(c.dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  RECT fc{170, 100, 186, 116};
  DrawFrameControl(c.dc, &fc, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  c.Save("gallery.png");
  // The rectangle's outline and fill, the ellipse's centre, the thick line's middle.
  EXPECT_EQ(c.At(5, 5), RGB(0, 0, 128));
  EXPECT_EQ(c.At(30, 25), RGB(255, 220, 0));
  EXPECT_EQ(c.At(90, 25), RGB(255, 220, 0));
  // The line runs from (130, 60) to (230, 95), so its middle is at (180, 77.5), well inside the
  // six pixel pen.
  EXPECT_EQ(c.At(180, 77), RGB(200, 60, 0));
  // The hatch repeats every 8 pixels and is ink where x and y have equal remainders or remainders
  // adding up to 7. (88, 72) gives 0 and 0, which is ink; (90, 75) gives 2 and 3, which is
  // background.
  EXPECT_EQ(c.At(88, 72), RGB(0, 0, 255)) << "a hatch line inside the star";
  EXPECT_EQ(c.At(90, 75), RGB(255, 255, 255)) << "opaque hatch background";
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  // Deleting doubles as a check that the handles are still valid; the two stock objects selected
  // above have released the last of them from the DC.
  for (HGDIOBJ o : {(HGDIOBJ)thin, (HGDIOBJ)thick, (HGDIOBJ)styled, (HGDIOBJ)yellow, (HGDIOBJ)hatch})
    EXPECT_TRUE(DeleteObject(o));
}

TEST(GdiDraw, HugeCoordinatesCostOnlyTheVisibleArea) {
  Canvas c(16, 16);
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  // A giant ellipse covers the canvas; its outline lies far outside.
  EXPECT_TRUE(Ellipse(c.dc, -1000000000, -1000000000, 1000000000, 1000000000));
  // No '.' anywhere means that all 256 pixels are black.
  EXPECT_EQ(c.Mask(0).find('.'), std::string::npos);
  SelectObject(c.dc, wide);
  // From -2000000000 to 2000000000 is 4000000000, more than a signed 32-bit integer holds, so this
  // and the following shapes fail if a width is computed in 32 bits.
  EXPECT_TRUE(RoundRect(c.dc, -2000000000, -5, 2000000000, 8, 4000, 4000));
  POINT tri[3] = {{-2000000000, 0}, {2000000000, 0}, {0, 2000000000}};
  EXPECT_TRUE(Polygon(c.dc, tri, 3));
  MoveToEx(c.dc, -2000000000, 10, nullptr);
  EXPECT_TRUE(LineTo(c.dc, 2000000000, 10));
  EXPECT_EQ(c.At(8, 10), RGB(255, 0, 0));
  HRGN r = CreateEllipticRgn(-2000000000, -2000000000, 2000000000, 2000000000);
  EXPECT_TRUE(PtInRegion(r, 0, 0));
  DeleteObject(r);
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  // A rectangle whose bottom edge lies far below the canvas: its top and sides are drawn, and
  // the pixels of the edge out of sight are never gathered.
  Canvas tall(16, 8);
  SelectObject(tall.dc, GetStockObject(BLACK_PEN));
  SelectObject(tall.dc, GetStockObject(WHITE_BRUSH));
  // The bottom edge would be at row 1999999999. The canvas shows the top edge in row 4, columns 2
  // to 11, and the two sides below it.
  EXPECT_TRUE(Rectangle(tall.dc, 2, 4, 12, 2000000000));
  EXPECT_EQ(tall.Mask(0),
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "..##########....\n"
            "..#........#....\n"
            "..#........#....\n"
            "..#........#....\n");
}

TEST(GdiDraw, StylePhaseCountsTheInvisiblePartOfALine) {
  Canvas c(12, 1);
  HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(c.dc, dot);
  SetBkMode(c.dc, TRANSPARENT);
  MoveToEx(c.dc, -3, 0, nullptr);  // three "on" pixels fall left of the canvas
  // The pattern counts from x = -3: on for -3 to -1, off for 0 to 2, on for 3 to 5, off for 6 to
  // 8, on for 9 to 11. Starting it at the canvas edge instead would swap dots and gaps.
  LineTo(c.dc, 12, 0);
  EXPECT_EQ(c.Mask(0), "...###...###\n");
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

TEST(GdiDraw, DrawStateDisabledText) {
  Canvas c(60, 24, RGB(255, 255, 255));
  SelectObject(c.dc, GetStockObject(DEFAULT_GUI_FONT));
  // For DST_TEXT the argument after the string is its length, here 4, and zero sizes let the call
  // measure the text itself.
  ASSERT_TRUE(DrawState(c.dc, nullptr, nullptr, (LPARAM) "Edit", 4, 2, 2, 0, 0, DST_TEXT | DSS_DISABLED));
  int shadow = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) shadow += c.At(x, y) == GetSysColor(COLOR_3DSHADOW);
  // A lower limit, because the exact number of glyph pixels depends on the font in use.
  EXPECT_GT(shadow, 10) << "the glyphs in the shadow colour";
  EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));
}

}  // namespace draw_test
