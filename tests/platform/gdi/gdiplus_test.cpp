// Vector graphics classes: geometry, pens, brushes, paths, regions, text and pictures.
// Reference pictures are written to the test output folder (gdiplus_*.png) for viewing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/com.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"

namespace gdiplus_test {

namespace {

// The encoder for a MIME type, found in the encoder list the way the system's code does.
int EncoderClsid(const WCHAR* mime, CLSID* clsid) {
  UINT num = 0, size = 0;
  if (GetImageEncodersSize(&num, &size) != Ok || size == 0) return -1;
  std::vector<uint8_t> buf(size);
  auto* info = (ImageCodecInfo*)buf.data();
  if (GetImageEncoders(num, size, info) != Ok) return -1;
  for (UINT i = 0; i < num; ++i) {
    if (std::u16string(info[i].MimeType) == mime) {
      *clsid = info[i].Clsid;
      return (int)i;
    }
  }
  return -1;
}

std::u16string OutPath(const char* name) {
  std::filesystem::create_directories(TAVERIX_TEST_OUTPUT);
  std::string p = std::string(TAVERIX_TEST_OUTPUT) + "/" + name;
  return std::u16string(p.begin(), p.end());
}

void SavePng(Bitmap& b, const char* name) {
  CLSID png;
  ASSERT_GE(EncoderClsid(u"image/png", &png), 0);
  ASSERT_EQ(b.Save(OutPath(name).c_str(), &png), Ok);
}

ARGB Px(Bitmap& b, int x, int y) {
  Color c;
  b.GetPixel(x, y, &c);
  return c.GetValue();
}

bool Dark(Bitmap& b, int x, int y) {
  Color c;
  b.GetPixel(x, y, &c);
  return c.GetR() < 128 && c.GetG() < 128 && c.GetB() < 128;
}

// A memory DC on a top-down 32-bit DIB section.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int w, h;
  Canvas(int w_, int h_) : w(w_), h(h_) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = (uint32_t*)p;
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    for (int i = 0; i < w * h; ++i) bits[i] = 0xFFFFFF;
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  uint32_t At(int x, int y) const {
    GdiFlush();
    return bits[y * w + x] & 0xFFFFFF;
  }
};

class GdiplusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput in;
    ASSERT_EQ(GdiplusStartup(&token_, &in, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }
  ULONG_PTR token_ = 0;
};

// ---- Start-up, colours, rectangles ------------------------------------------------------------------
TEST_F(GdiplusTest, StartupRefusesOtherVersions) {
  GdiplusStartupInput in;
  in.GdiplusVersion = 2;
  ULONG_PTR t = 0;
  EXPECT_EQ(GdiplusStartup(&t, &in, nullptr), UnsupportedGdiplusVersion);
  EXPECT_EQ(GdiplusStartup(nullptr, &in, nullptr), InvalidParameter);
}

TEST_F(GdiplusTest, ColorAndRectangles) {
  Color c = Color::FromCOLORREF(0x00332211);
  EXPECT_EQ(c.GetValue(), 0xFF112233u);
  EXPECT_EQ(c.ToCOLORREF(), 0x00332211u);
  EXPECT_EQ(Color(10, 20, 30, 40).GetA(), 10);
  RectF a(0, 0, 10, 10), b(5, 5, 10, 10), c2;
  EXPECT_TRUE(RectF::Intersect(c2, a, b));
  EXPECT_TRUE(c2.Equals(RectF(5, 5, 5, 5)));
  RectF::Union(c2, a, b);
  EXPECT_TRUE(c2.Equals(RectF(0, 0, 15, 15)));
  EXPECT_FALSE(RectF::Intersect(c2, a, RectF(20, 20, 1, 1)));
  Rect r(1, 1, 4, 4);
  EXPECT_TRUE(r.Contains(1, 1));
  EXPECT_FALSE(r.Contains(5, 1));  // right edge excluded
  r.Inflate(1, 2);
  EXPECT_TRUE(r.Equals(Rect(0, -1, 6, 8)));
  EXPECT_TRUE(Rect(0, 0, 0, 5).IsEmptyArea());
}

// ---- Matrix ----------------------------------------------------------------------------------------
TEST_F(GdiplusTest, MatrixOrderPrependAndAppend) {
  // Prepend: the new operation applies first. Translate then (prepended) scale: (1,1) is scaled
  // to (2,2) and then moved to (12,2).
  Matrix m;
  m.Translate(10, 0);
  m.Scale(2, 2);  // prepend
  PointF p(1, 1);
  m.TransformPoints(&p);
  EXPECT_FLOAT_EQ(p.X, 12);
  EXPECT_FLOAT_EQ(p.Y, 2);
  Matrix n;
  n.Translate(10, 0);
  n.Scale(2, 2, MatrixOrderAppend);  // moved, then scaled
  p = PointF(1, 1);
  n.TransformPoints(&p);
  EXPECT_FLOAT_EQ(p.X, 22);
  EXPECT_FLOAT_EQ(p.Y, 2);
  // Rotation by 90 degrees is clockwise on the y-down page: +x goes to +y.
  Matrix r;
  r.Rotate(90);
  p = PointF(1, 0);
  r.TransformPoints(&p);
  EXPECT_NEAR(p.X, 0, 1e-6);
  EXPECT_NEAR(p.Y, 1, 1e-6);
  Matrix ra;
  ra.RotateAt(180, PointF(5, 5));
  Point q(6, 5);
  ra.TransformPoints(&q);
  EXPECT_EQ(q.X, 4);
  EXPECT_EQ(q.Y, 5);
  PointF v(1, 0);
  Matrix t(1, 0, 0, 1, 50, 50);
  t.TransformVectors(&v);  // vectors ignore the translation
  EXPECT_FLOAT_EQ(v.X, 1);
  EXPECT_FLOAT_EQ(v.Y, 0);
}

TEST_F(GdiplusTest, MatrixInvertAndSingular) {
  Matrix m(2, 0, 0, 4, 6, 8);
  ASSERT_EQ(m.Invert(), Ok);
  PointF p(8, 12);
  m.TransformPoints(&p);
  EXPECT_FLOAT_EQ(p.X, 1);
  EXPECT_FLOAT_EQ(p.Y, 1);
  Matrix s(1, 2, 2, 4, 0, 0);
  EXPECT_FALSE(s.IsInvertible());
  EXPECT_EQ(s.Invert(), InvalidParameter);
  REAL e[6];
  s.GetElements(e);
  EXPECT_EQ(e[1], 2);  // unchanged after the failure
  Matrix id;
  EXPECT_TRUE(id.IsIdentity());
  Matrix* c = m.Clone();
  EXPECT_TRUE(c->Equals(&m));
  delete c;
}

// On a DC whose mapping scales (a printed page drawn in the screen's units), shapes keep their
// size in the DC's logical units; physical units keep their physical size.
TEST_F(GdiplusTest, GraphicsOnADcFollowsItsMappingScale) {
  Canvas cv(400, 400);
  SetMapMode(cv.dc, MM_ANISOTROPIC);
  SetWindowExtEx(cv.dc, 96, 96, nullptr);
  SetViewportExtEx(cv.dc, 300, 300, nullptr);
  SetViewportOrgEx(cv.dc, 5, 7, nullptr);
  {
    Graphics g(cv.dc);
    SolidBrush black(Color(255, 0, 0, 0));
    g.FillRectangle(&black, 10, 10, 20, 20);  // logical 10..30: device 5 + 31.25 .. 5 + 93.75
    g.SetPageUnit(UnitMillimeter);
    g.FillRectangle(&black, 80.0f, 0.0f, 10.0f, 10.0f);
  }
  EXPECT_EQ(cv.At(5 + 33, 7 + 33), 0x000000u);
  EXPECT_EQ(cv.At(5 + 92, 7 + 92), 0x000000u);
  EXPECT_EQ(cv.At(5 + 29, 7 + 60), 0xFFFFFFu);
  EXPECT_EQ(cv.At(5 + 96, 7 + 60), 0xFFFFFFu);
  // 96 device pixels per inch on a memory DC: the logical inch is 96 / 3.125 pixels, so
  // millimetres stay device millimetres: 80 mm = 302 px, 10 mm = 38 px.
  EXPECT_EQ(cv.At(5 + 305, 7 + 20), 0x000000u);
  EXPECT_EQ(cv.At(5 + 335, 7 + 20), 0x000000u);
  EXPECT_EQ(cv.At(5 + 345, 7 + 20), 0xFFFFFFu);
}

TEST_F(GdiplusTest, GraphicsTransformsPrependAppend) {
  Bitmap b(10, 10);
  Graphics g(&b);
  g.TranslateTransform(100, 0);
  g.RotateTransform(90);  // prepended: rotate first, then translate
  PointF p(10, 0);
  g.TransformPoints(&p, 1);
  EXPECT_NEAR(p.X, 100, 1e-4);
  EXPECT_NEAR(p.Y, 10, 1e-4);
  g.ResetTransform();
  g.TranslateTransform(100, 0);
  g.RotateTransform(90, MatrixOrderAppend);  // translate first, then rotate
  p = PointF(10, 0);
  g.TransformPoints(&p, 1);
  EXPECT_NEAR(p.X, 0, 1e-4);
  EXPECT_NEAR(p.Y, 110, 1e-4);
  // The page unit scales after the world transform.
  g.ResetTransform();
  ASSERT_EQ(g.SetPageUnit(UnitInch), Ok);
  p = PointF(1, 1);
  g.TransformPoints(&p, 1);
  EXPECT_NEAR(p.X, g.GetDpiX(), 1e-3);
  EXPECT_EQ(g.SetPageUnit(UnitWorld), InvalidParameter);
  // Save / Restore bring back transform and page unit.
  GraphicsState st = g.Save();
  g.SetPageUnit(UnitPixel);
  g.ScaleTransform(3, 3);
  g.Restore(st);
  EXPECT_EQ(g.GetPageUnit(), UnitInch);
  Matrix m;
  g.GetTransform(&m);
  EXPECT_TRUE(m.IsIdentity());
}

// ---- Arcs and curves ----------------------------------------------------------------------------------
TEST_F(GdiplusTest, ArcEndsLieOnRaysAtGeometricAngles) {
  // A wide ellipse: geometric and parametric angles differ a lot there.
  const REAL x = 20, y = 40, w = 300, h = 100;
  const double cx = x + w / 2, cy = y + h / 2;
  struct Case {
    REAL start, sweep;
  } cases[] = {{0, 90}, {30, 60}, {45, 90}, {-30, -100}, {200, 120}, {10, 400}};
  for (const Case& c : cases) {
    GraphicsPath p;
    ASSERT_EQ(p.AddArc(x, y, w, h, c.start, c.sweep), Ok);
    std::vector<PointF> pts(p.GetPointCount());
    p.GetPathPoints(pts.data(), (INT)pts.size());
    double sweep = std::clamp<double>(c.sweep, -360, 360);
    for (auto [pt, ang] : {std::pair{pts.front(), (double)c.start}, std::pair{pts.back(), c.start + sweep}}) {
      double a = atan2(pt.Y - cy, pt.X - cx) * 180 / M_PI;
      double d = fmod(fabs(a - ang) + 720, 360);
      EXPECT_TRUE(d < 0.01 || d > 359.99) << "start " << c.start << " sweep " << c.sweep << " got " << a;
      double e = pow((pt.X - cx) / (w / 2), 2) + pow((pt.Y - cy) / (h / 2), 2);
      EXPECT_NEAR(e, 1.0, 1e-4);
    }
  }
  // Picture: arcs at several angles with the rays they end on.
  Bitmap b(340, 180);
  Graphics g(&b);
  g.Clear(Color::White);
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  Pen ray(Color(255, 200, 200, 200), 1);
  Pen arc(Color::Blue, 3);
  for (int i = 0; i < 6; ++i) {
    double a = (i * 60 + 20) * M_PI / 180;
    g.DrawLine(&ray, REAL(cx), REAL(cy), REAL(cx + 200 * cos(a)), REAL(cy + 200 * sin(a)));
  }
  g.DrawArc(&arc, x, y, w, h, 20, 40);
  g.DrawArc(&arc, x, y, w, h, 140, 40);
  g.DrawArc(&arc, x, y, w, h, 260, 60);
  SavePng(b, "gdiplus_arcs.png");
  // The arc from 20 to 60 degrees passes through the ray at 40 degrees on the ellipse.
  double px, py;
  double t = 40 * M_PI / 180, phi = atan2(w / 2 * sin(t), h / 2 * cos(t));
  px = cx + w / 2 * cos(phi);
  py = cy + h / 2 * sin(phi);
  Color k;
  b.GetPixel((int)px, (int)py, &k);
  EXPECT_GT(k.GetB(), 200);
  EXPECT_LT(k.GetR(), 120);
}

TEST_F(GdiplusTest, CardinalSplinePassesThroughItsPoints) {
  PointF pts[] = {{20, 150}, {80, 30}, {150, 120}, {220, 40}, {290, 160}};
  GraphicsPath p;
  ASSERT_EQ(p.AddCurve(pts, 5), Ok);
  ASSERT_EQ(p.GetPointCount(), 13);  // start + 4 Bezier segments of 3 points
  std::vector<PointF> q(13);
  std::vector<BYTE> t(13);
  p.GetPathPoints(q.data(), 13);
  p.GetPathTypes(t.data(), 13);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(q[i * 3].X, pts[i].X);
    EXPECT_FLOAT_EQ(q[i * 3].Y, pts[i].Y);
  }
  // Control points: p[i] + tension/3 (p[i+1] - p[i-1]) with the default tension 0.5.
  EXPECT_NEAR(q[4].X, 80 + 0.5 / 3 * (150 - 20), 1e-4);
  EXPECT_NEAR(q[4].Y, 30 + 0.5 / 3 * (120 - 150), 1e-4);
  EXPECT_EQ(t[0], PathPointTypeStart);
  EXPECT_EQ(t[1], PathPointTypeBezier);
  // Drawn: ink at every point.
  Bitmap b(310, 180);
  Graphics g(&b);
  g.Clear(Color::White);
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  Pen pen(Color::Black, 3);
  g.DrawCurve(&pen, pts, 5);
  SolidBrush red(Color::Red);
  for (auto& pt : pts) g.FillEllipse(&red, pt.X - 2, pt.Y - 2, 4.0f, 4.0f);
  PointF closed[] = {{40, 20}, {120, 60}, {60, 100}};
  Pen blue(Color::Blue, 1);
  g.DrawClosedCurve(&blue, closed, 3);
  SavePng(b, "gdiplus_curve.png");
  Bitmap c(310, 180);
  Graphics g2(&c);
  g2.Clear(Color::White);
  g2.DrawCurve(&pen, pts, 5);
  for (auto& pt : pts) EXPECT_TRUE(Dark(c, (int)pt.X, (int)pt.Y)) << pt.X;
  EXPECT_EQ(p.AddCurve(pts, 1), InvalidParameter);
}

// ---- Pens -------------------------------------------------------------------------------------------
TEST_F(GdiplusTest, DashLengthsAreInPenWidths) {
  struct Case {
    DashStyle style;
    std::vector<int> runs;  // on, off, ... in pen widths
  } cases[] = {{DashStyleDash, {3, 1}}, {DashStyleDot, {1, 1}}, {DashStyleDashDot, {3, 1, 1, 1}},
               {DashStyleDashDotDot, {3, 1, 1, 1, 1, 1}}};
  const int w = 4;
  for (const Case& c : cases) {
    Bitmap b(200, 20);
    Graphics g(&b);
    g.Clear(Color::White);
    Pen pen(Color::Black, REAL(w));
    pen.SetDashStyle(c.style);
    g.DrawLine(&pen, 0.0f, 10.0f, 200.0f, 10.0f);
    // Walk the row and compare the runs with the pattern (one period).
    std::vector<int> runs;
    bool on = true;
    int len = 0;
    for (int x = 0; x < 200; ++x) {
      bool d = Dark(b, x, 10);
      if (d == on) { ++len; continue; }
      runs.push_back(len);
      on = d;
      len = 1;
    }
    ASSERT_GE(runs.size(), c.runs.size());
    for (size_t i = 0; i < c.runs.size(); ++i) EXPECT_NEAR(runs[i], c.runs[i] * w, 1) << c.style << " run " << i;
  }
  // Round and triangle dash caps stay inside the dash: a dot becomes a disc or a diamond
  // one pen width across, with the gap between dots kept.
  for (DashCap cap : {DashCapRound, DashCapTriangle}) {
    Bitmap b(64, 20);
    Graphics g(&b);
    g.Clear(Color::White);
    Pen pen(Color::Black, 8);
    pen.SetDashStyle(DashStyleDot);
    pen.SetDashCap(cap);
    g.DrawLine(&pen, 0.0f, 10.0f, 64.0f, 10.0f);
    EXPECT_TRUE(Dark(b, 4, 10)) << cap;   // centre of the first dot (0..8)
    EXPECT_TRUE(Dark(b, 4, 7)) << cap;
    EXPECT_FALSE(Dark(b, 1, 7)) << cap;   // the corner is cut away
    EXPECT_FALSE(Dark(b, 12, 10)) << cap; // gap 8..16
    EXPECT_TRUE(Dark(b, 20, 10)) << cap;  // next dot
  }
  Pen custom(Color::Black, 2);
  REAL pat[] = {5, 2};
  ASSERT_EQ(custom.SetDashPattern(pat, 2), Ok);
  EXPECT_EQ(custom.GetDashStyle(), DashStyleCustom);
  REAL bad[] = {1, 0};
  EXPECT_EQ(custom.SetDashPattern(bad, 2), InvalidParameter);
}

// Round and pointed dash ends stay inside their dashes at every width: on thin pens, where
// they cannot show, the dashes are flat, so no gap is closed and no dot is lost.
TEST_F(GdiplusTest, DashEndsNeverCloseTheGaps) {
  const struct {
    DashStyle style;
    std::vector<int> runs;  // in pen widths
  } styles[] = {{DashStyleDash, {3, 1}},
                {DashStyleDot, {1, 1}},
                {DashStyleDashDot, {3, 1, 1, 1}},
                {DashStyleDashDotDot, {3, 1, 1, 1, 1, 1}}};
  for (const auto& k : styles)
    for (DashCap cap : {DashCapRound, DashCapTriangle})
      for (REAL w : {1.0f, 1.5f, 1.8f, 2.0f, 3.0f, 4.0f, 6.0f})
        for (REAL y : {20.0f, 20.5f}) {
          Bitmap b(300, 40);
          Graphics g(&b);
          g.Clear(Color::White);
          Pen pen(Color::Black, w);
          pen.SetDashStyle(k.style);
          pen.SetDashCap(cap);
          g.DrawLine(&pen, 10.0f, y, 290.0f, y);
          // The runs of a row through the line from its first dash on, without the one its
          // end cuts.
          std::vector<int> runs;
          bool on = false;
          for (int x = 10; x < 280; ++x) {
            const bool d = Dark(b, x, (int)y);
            if (runs.empty() && !d) continue;
            if (runs.empty() || d != on) runs.push_back(0);
            on = d;
            ++runs.back();
          }
          if (!runs.empty()) runs.pop_back();
          const std::string what = std::to_string(k.style) + " cap " + std::to_string(cap) + " w " + std::to_string(w) +
                                   " y " + std::to_string(y);
          ASSERT_GE(runs.size(), 2 * k.runs.size()) << what;
          const double unit = std::max(1.0, std::floor(w * 2.0) / 2);
          for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_NEAR(runs[i], k.runs[i % k.runs.size()] * w, unit) << what << " run " << i;
        }
}

// A triangle-capped dotted line far longer than the surface (a size read from a file) costs
// what its visible part costs: four hundred million two-pixel dots are not cut one by one.
TEST_F(GdiplusTest, TriangleDashesOfAVeryLongLineAreCutOnlyWhereTheyShow) {
  Bitmap b(64, 40);
  Graphics g(&b);
  g.Clear(Color::White);
  Pen pen(Color::Black, 2);
  pen.SetDashStyle(DashStyleDot);
  pen.SetDashCap(DashCapTriangle);
  const std::clock_t t0 = std::clock();
  g.DrawLine(&pen, -4.0e8f, 10.0f, 4.0e8f, 10.0f);
  g.DrawLine(&pen, 30.0f, -4.0e8f, 30.0f, 4.0e8f);
  EXPECT_LT((double)(std::clock() - t0) / CLOCKS_PER_SEC, 1.0);
  // The dots show where the lines cross the surface: dark and light pixels alternate.
  int nDark = 0, nLight = 0;
  for (int x = 0; x < 64; ++x) (Dark(b, x, 10) ? nDark : nLight) += 1;
  EXPECT_GT(nDark, 10);
  EXPECT_GT(nLight, 10);
  nDark = nLight = 0;
  for (int y = 0; y < 40; ++y) (Dark(b, 30, y) ? nDark : nLight) += 1;
  EXPECT_GT(nDark, 10);
  EXPECT_GT(nLight, 10);
}

TEST_F(GdiplusTest, PenWidthZeroAndThinPensDrawOnePixel) {
  for (REAL width : {0.0f, 0.3f, 1.0f}) {
    Bitmap b(20, 20);
    Graphics g(&b);
    g.Clear(Color::White);
    Pen pen(Color::Black, width);
    g.DrawLine(&pen, 2.0f, 10.0f, 18.0f, 10.0f);
    EXPECT_TRUE(Dark(b, 10, 10)) << width;
    EXPECT_FALSE(Dark(b, 10, 9)) << width;
    EXPECT_FALSE(Dark(b, 10, 11)) << width;
  }
  // A scaled world keeps a zero-width pen one pixel wide.
  Bitmap b(40, 40);
  Graphics g(&b);
  g.Clear(Color::White);
  g.ScaleTransform(4, 4);
  Pen pen(Color::Black, 0);
  g.DrawLine(&pen, 1.0f, 5.0f, 9.0f, 5.0f);
  EXPECT_TRUE(Dark(b, 20, 20));
  EXPECT_FALSE(Dark(b, 20, 21));
  EXPECT_FALSE(Dark(b, 20, 19));
}

TEST_F(GdiplusTest, CapsJoinsAndDashesPicture) {
  Bitmap b(420, 330);
  Graphics g(&b);
  g.Clear(Color::White);
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  Pen thin(Color(255, 255, 0, 0), 1);
  const DashStyle styles[] = {DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot};
  const DashCap dcaps[] = {DashCapFlat, DashCapRound, DashCapTriangle};
  int y = 15;
  for (DashCap dc : dcaps)
    for (DashStyle s : styles) {
      Pen p(Color::Black, 6);
      p.SetDashStyle(s);
      p.SetDashCap(dc);
      g.DrawLine(&p, 20.0f, REAL(y), 200.0f, REAL(y));
      y += 14;
    }
  const LineCap caps[] = {LineCapFlat, LineCapSquare, LineCapRound, LineCapTriangle, LineCapSquareAnchor,
                          LineCapRoundAnchor, LineCapDiamondAnchor, LineCapArrowAnchor};
  y = 20;
  for (LineCap c : caps) {
    Pen p(Color(255, 0, 0, 160), 8);
    p.SetStartCap(c);
    p.SetEndCap(c);
    g.DrawLine(&p, 250.0f, REAL(y), 380.0f, REAL(y));
    g.DrawLine(&thin, 250.0f, REAL(y - 12), 250.0f, REAL(y + 12));
    g.DrawLine(&thin, 380.0f, REAL(y - 12), 380.0f, REAL(y + 12));
    y += 30;
  }
  const LineJoin joins[] = {LineJoinMiter, LineJoinBevel, LineJoinRound, LineJoinMiterClipped};
  for (int i = 0; i < 4; ++i) {
    Pen p(Color(255, 0, 120, 0), 12);
    p.SetLineJoin(joins[i]);
    PointF pts[] = {{REAL(30 + i * 55), 310}, {REAL(50 + i * 55), 250}, {REAL(70 + i * 55), 310}};
    g.DrawLines(&p, pts, 3);
  }
  SavePng(b, "gdiplus_pens.png");
  // Square caps reach half a pen width past the end; flat caps stop at it.
  Bitmap c(60, 20);
  Graphics g2(&c);
  g2.Clear(Color::White);
  Pen sq(Color::Black, 8);
  sq.SetLineCap(LineCapSquare, LineCapFlat, DashCapFlat);
  g2.DrawLine(&sq, 20.0f, 10.0f, 40.0f, 10.0f);
  EXPECT_TRUE(Dark(c, 17, 10));
  EXPECT_FALSE(Dark(c, 42, 10));
}

TEST_F(GdiplusTest, InsetPenStaysInside) {
  Bitmap b(40, 40);
  Graphics g(&b);
  g.Clear(Color::White);
  Pen p(Color::Black, 6);
  p.SetAlignment(PenAlignmentInset);
  g.DrawRectangle(&p, 10, 10, 20, 20);
  EXPECT_FALSE(Dark(b, 8, 20));  // nothing outside
  EXPECT_TRUE(Dark(b, 11, 20));
  EXPECT_TRUE(Dark(b, 15, 20));
  EXPECT_FALSE(Dark(b, 20, 20));
}

// ---- Brushes ---------------------------------------------------------------------------------------
TEST_F(GdiplusTest, AllHatchStylesDistinctAndAnchoredToDevice) {
  // 53 styles, each a distinct 8x8 pattern.
  std::vector<std::string> seen;
  for (int s = HatchStyleMin; s <= HatchStyleMax; ++s) {
    std::string bits;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bits += HatchBrush::PatternBit((HatchStyle)s, x, y) ? '1' : '0';
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NE(seen[i], bits) << "styles " << i << " and " << s;
    seen.push_back(bits);
  }
  EXPECT_EQ(seen.size(), 53u);
  // Denser percent patterns contain the lighter ones.
  for (int s = HatchStyle05Percent; s < HatchStyle90Percent; ++s)
    for (int i = 0; i < 64; ++i)
      if (HatchBrush::PatternBit((HatchStyle)s, i % 8, i / 8)) {
        EXPECT_TRUE(HatchBrush::PatternBit((HatchStyle)(s + 1), i % 8, i / 8));
      }
  // The pattern follows device pixels whatever the world transform and the shape's position.
  Bitmap b(64, 64);
  Graphics g(&b);
  g.Clear(Color::White);
  g.TranslateTransform(3.0f, 5.0f);
  HatchBrush hb(HatchStyleDiagonalBrick, Color::Black, Color::White);
  g.FillRectangle(&hb, 0, 0, 50, 50);
  for (int y = 5; y < 55; ++y)
    for (int x = 3; x < 53; ++x)
      ASSERT_EQ(Dark(b, x, y), HatchBrush::PatternBit(HatchStyleDiagonalBrick, x, y)) << x << "," << y;
  HatchBrush bad((HatchStyle)53, Color::Black);
  EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
}

TEST_F(GdiplusTest, HatchGridPicture) {
  // The style picker's grid: 8 columns by 7 rows.
  const int w = 48, h = 36;
  Bitmap b(8 * w + 4, 7 * h + 4);
  Graphics g(&b);
  g.Clear(Color::White);
  Pen frame(Color(255, 0x7F, 0x9D, 0xB9), 1);
  for (int i = 0; i < 53; ++i) {
    int x = w * (i % 8) + 2, y = h * (i / 8) + 2;
    HatchBrush hb((HatchStyle)i, Color::Black, Color(255, 255, 255, 224));
    g.FillRectangle(&hb, x, y, w - 4, h - 4);
    g.DrawRectangle(&frame, x, y, w - 4, h - 4);
  }
  SavePng(b, "gdiplus_hatches.png");
}

TEST_F(GdiplusTest, SolidTextureAndGradientBrushes) {
  Bitmap b(100, 20);
  Graphics g(&b);
  LinearGradientBrush lg(PointF(0, 0), PointF(100, 0), Color::Black, Color::White);
  g.FillRectangle(&lg, 0, 0, 100, 20);
  Color c0, c1;
  b.GetPixel(2, 10, &c0);
  b.GetPixel(97, 10, &c1);
  EXPECT_LT(c0.GetR(), 20);
  EXPECT_GT(c1.GetR(), 235);
  Color mid;
  b.GetPixel(50, 10, &mid);
  EXPECT_NEAR(mid.GetR(), 128, 10);
  // Texture: a 2x2 checker tiled.
  Bitmap tex(2, 2);
  tex.SetPixel(0, 0, Color::Red);
  tex.SetPixel(1, 1, Color::Red);
  tex.SetPixel(1, 0, Color::Blue);
  tex.SetPixel(0, 1, Color::Blue);
  TextureBrush tb(&tex);
  Bitmap t(10, 10);
  Graphics gt(&t);
  gt.SetPixelOffsetMode(PixelOffsetModeHalf);
  gt.FillRectangle(&tb, 0, 0, 10, 10);
  EXPECT_EQ(Px(t, 4, 4), (ARGB)Color::Red);
  EXPECT_EQ(Px(t, 5, 4), (ARGB)Color::Blue);
  // Semi-transparent solid fill blends.
  Bitmap s(4, 4);
  Graphics gs(&s);
  gs.Clear(Color::White);
  SolidBrush half(Color(128, 0, 0, 0));
  gs.FillRectangle(&half, 0, 0, 4, 4);
  Color k;
  s.GetPixel(1, 1, &k);
  EXPECT_NEAR(k.GetR(), 127, 2);
  EXPECT_EQ(k.GetA(), 255);
}

// ---- Paths and hit tests ---------------------------------------------------------------------------------
TEST_F(GdiplusTest, PathIsVisibleAgreesWithFill) {
  GraphicsPath p(FillModeAlternate);
  PointF star[] = {{50, 5}, {79, 95}, {2, 40}, {98, 40}, {21, 95}};
  p.AddPolygon(star, 5);
  p.AddEllipse(110.0f, 10.0f, 60.0f, 80.0f);
  p.AddArc(180.0f, 10.0f, 60.0f, 60.0f, 30, 200);
  for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
    p.SetFillMode(mode);
    Bitmap b(250, 100);
    Graphics g(&b);
    g.Clear(Color::White);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);  // pixel centres at .5 as the hit test sees them
    SolidBrush br(Color::Black);
    g.FillPath(&br, &p);
    int mismatches = 0, inside = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 250; ++x) {
        bool vis = p.IsVisible(x + 0.5f, y + 0.5f);
        inside += vis;
        if (vis != Dark(b, x, y)) ++mismatches;
      }
    EXPECT_GT(inside, 3000);
    EXPECT_LE(mismatches, 40) << "mode " << mode;  // only on the boundary
  }
  // The pentagon in the star's middle is a hole with alternate filling only.
  p.SetFillMode(FillModeAlternate);
  EXPECT_FALSE(p.IsVisible(50.0f, 50.0f));
  p.SetFillMode(FillModeWinding);
  EXPECT_TRUE(p.IsVisible(50.0f, 50.0f));
}

TEST_F(GdiplusTest, PathIsOutlineVisibleAgreesWithStroke) {
  GraphicsPath p;
  p.AddBezier(10.0f, 80.0f, 40.0f, 0.0f, 90.0f, 120.0f, 140.0f, 20.0f);
  p.AddLine(140.0f, 20.0f, 180.0f, 80.0f);
  Pen pen(Color::Black, 7);
  Bitmap b(200, 110);
  Graphics g(&b);
  g.Clear(Color::White);
  g.SetPixelOffsetMode(PixelOffsetModeHalf);
  g.DrawPath(&pen, &p);
  int mismatches = 0, on = 0;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 200; ++x) {
      bool vis = p.IsOutlineVisible(x + 0.5f, y + 0.5f, &pen);
      on += vis;
      if (vis != Dark(b, x, y)) ++mismatches;
    }
  EXPECT_GT(on, 800);
  EXPECT_LE(mismatches, 40);
  EXPECT_FALSE(p.IsOutlineVisible(100.0f, 100.0f, &pen));
  RectF bounds, wide;
  p.GetBounds(&bounds);
  p.GetBounds(&wide, nullptr, &pen);
  EXPECT_LT(wide.X, bounds.X);
  EXPECT_GT(wide.Width, bounds.Width);
}

TEST_F(GdiplusTest, PathFiguresReverseFlattenAndString) {
  GraphicsPath p;
  p.AddLine(0, 0, 10, 0);
  p.AddLine(10, 0, 10, 10);  // joins the figure: the shared point is not repeated
  EXPECT_EQ(p.GetPointCount(), 3);
  p.CloseFigure();
  p.AddRectangle(RectF(20, 20, 5, 5));
  EXPECT_EQ(p.GetPointCount(), 7);
  std::vector<BYTE> t(7);
  p.GetPathTypes(t.data(), 7);
  EXPECT_EQ(t[2], PathPointTypeLine | PathPointTypeCloseSubpath);
  EXPECT_EQ(t[3], PathPointTypeStart);
  GraphicsPath r(p);
  r.Reverse();
  std::vector<PointF> q(7);
  r.GetPathPoints(q.data(), 7);
  EXPECT_FLOAT_EQ(q[0].X, 20);  // last figure first, from its last point
  EXPECT_FLOAT_EQ(q[0].Y, 25);
  EXPECT_FLOAT_EQ(q[6].X, 0);
  GraphicsPath e;
  e.AddEllipse(0.0f, 0.0f, 100.0f, 50.0f);
  e.Flatten();
  std::vector<BYTE> et(e.GetPointCount());
  e.GetPathTypes(et.data(), (INT)et.size());
  for (size_t i = 1; i < et.size(); ++i) EXPECT_EQ(et[i] & PathPointTypePathTypeMask, PathPointTypeLine);
  RectF bb;
  e.GetBounds(&bb);
  EXPECT_NEAR(bb.Width, 100, 0.5);
  GraphicsPath s;
  FontFamily fam(u"Arial");
  ASSERT_EQ(s.AddString(u"Hi", -1, &fam, FontStyleRegular, 40, PointF(0, 0), nullptr), Ok);
  EXPECT_GT(s.GetPointCount(), 8);
  s.GetBounds(&bb);
  EXPECT_GT(bb.Height, 20);
  EXPECT_LT(bb.Height, 45);
}

// ---- Regions and clips ----------------------------------------------------------------------------------
TEST_F(GdiplusTest, RegionOperations) {
  struct Case {
    CombineMode mode;
    bool inA, inB, inBoth;  // (5,5) only in A, (25,5) only in B, (15,5) in both
  } cases[] = {{CombineModeIntersect, false, false, true}, {CombineModeUnion, true, true, true},
               {CombineModeXor, true, true, false},        {CombineModeExclude, true, false, false},
               {CombineModeComplement, false, true, false}};
  for (const Case& c : cases) {
    Region r(RectF(0, 0, 20, 10));
    RectF b(10, 0, 20, 10);
    switch (c.mode) {
      case CombineModeIntersect: r.Intersect(b); break;
      case CombineModeUnion: r.Union(b); break;
      case CombineModeXor: r.Xor(b); break;
      case CombineModeExclude: r.Exclude(b); break;
      default: r.Complement(b); break;
    }
    EXPECT_EQ(!!r.IsVisible(5.0f, 5.0f), c.inA) << c.mode;
    EXPECT_EQ(!!r.IsVisible(25.0f, 5.0f), c.inB) << c.mode;
    EXPECT_EQ(!!r.IsVisible(15.0f, 5.0f), c.inBoth) << c.mode;
  }
  Region inf;
  EXPECT_TRUE(inf.IsInfinite(nullptr));
  EXPECT_EQ(inf.GetHRGN(nullptr), nullptr);
  inf.MakeEmpty();
  EXPECT_TRUE(inf.IsEmpty(nullptr));
  // GDI regions both ways.
  Region x(RectF(0, 0, 20, 10));
  x.Xor(RectF(10, 5, 20, 10));
  HRGN h = x.GetHRGN(nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(PtInRegion(h, 5, 2));
  EXPECT_FALSE(PtInRegion(h, 15, 7));
  EXPECT_TRUE(PtInRegion(h, 25, 12));
  Region* back = Region::FromHRGN(h);
  EXPECT_TRUE(back->IsVisible(5, 2));
  EXPECT_FALSE(back->IsVisible(15, 7));
  EXPECT_TRUE(back->Equals(&x, nullptr));
  delete back;
  DeleteObject(h);
  Region t(RectF(0, 0, 10, 10));
  t.Translate(5.0f, 5.0f);
  EXPECT_TRUE(t.IsVisible(14.0f, 14.0f));
  EXPECT_FALSE(t.IsVisible(2.0f, 2.0f));
}

// A clip combined from whole-pixel rectangles leaves the pixels that the same clip given as
// rectangular paths leaves (clipped by other means), for every way of combining: fills alike, the
// edges of antialiased strokes within the rounding of their compositing (the pictures'
// tolerance).
TEST_F(GdiplusTest, ClipsOfRectanglesLeaveThePixelsOfTheSameClipAsPaths) {
  struct Case {
    CombineMode mode;
    Rect first, second;
  };
  const Case cases[] = {
      {CombineModeExclude, Rect(4, 4, 50, 40), Rect(20, 10, 12, 8)},
      {CombineModeExclude, Rect(-10, -10, 200, 200), Rect(30, 0, 10, 70)},
      {CombineModeUnion, Rect(4, 4, 20, 20), Rect(15, 15, 30, 30)},
      {CombineModeXor, Rect(4, 4, 40, 30), Rect(20, 20, 30, 30)},
      {CombineModeComplement, Rect(10, 10, 20, 20), Rect(0, 0, 50, 50)},
  };
  for (const Case& c : cases) {
    for (const bool bStroke : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.mode << (bStroke ? " stroke" : " fill"));
      std::vector<Color> pixels[2];
      for (int k = 0; k < 2; ++k) {
        Bitmap b(64, 56);
        Graphics g(&b);
        g.Clear(Color::White);
        if (k == 0) {
          g.SetClip(c.first);
          Region second(c.second);
          g.SetClip(&second, c.mode);
        } else {
          GraphicsPath p1, p2;
          p1.AddRectangle(c.first);
          p2.AddRectangle(c.second);
          Region r1(&p1), r2(&p2);
          g.SetClip(&r1);
          g.SetClip(&r2, c.mode);
        }
        SolidBrush br(Color(255, 200, 0, 0));
        g.FillEllipse(&br, 2, 2, 60, 50);
        if (bStroke) {
          g.SetSmoothingMode(SmoothingModeAntiAlias);
          Pen pen(Color(255, 0, 0, 160), 3.0f);
          g.DrawLine(&pen, 0, 50, 63, 3);
        }
        for (int y = 0; y < 56; ++y)
          for (int x = 0; x < 64; ++x) {
            Color px;
            b.GetPixel(x, y, &px);
            pixels[k].push_back(px);
          }
      }
      int nWorst = 0;
      for (size_t i = 0; i < pixels[0].size(); ++i) {
        const Color &a = pixels[0][i], &d = pixels[1][i];
        nWorst = std::max({nWorst, std::abs(a.GetR() - d.GetR()), std::abs(a.GetG() - d.GetG()),
                           std::abs(a.GetB() - d.GetB()), std::abs(a.GetA() - d.GetA())});
      }
      EXPECT_LE(nWorst, bStroke ? 8 : 0);
    }
  }
}

TEST_F(GdiplusTest, ClipRectRegionAndExclude) {
  Bitmap b(40, 40);
  Graphics g(&b);
  g.Clear(Color::White);
  g.SetClip(RectF(10, 10, 20, 20));
  g.ExcludeClip(Rect(15, 15, 5, 5));
  g.TranslateTransform(100, 100);  // moving the world does not move the clip
  SolidBrush br(Color::Black);
  g.FillRectangle(&br, -100, -100, 40, 40);
  EXPECT_FALSE(Dark(b, 5, 5));
  EXPECT_TRUE(Dark(b, 12, 12));
  EXPECT_FALSE(Dark(b, 17, 17));
  EXPECT_TRUE(Dark(b, 25, 25));
  EXPECT_FALSE(Dark(b, 32, 32));
  RectF cb;
  g.GetClipBounds(&cb);
  EXPECT_NEAR(cb.X, -90, 1e-3);  // in world coordinates
  EXPECT_FALSE(g.IsVisible(-98, -98));
  EXPECT_TRUE(g.IsVisible(-88, -88));
  g.ResetClip();
  g.ResetTransform();
  g.FillRectangle(&br, 0, 0, 5, 5);
  EXPECT_TRUE(Dark(b, 2, 2));
  // Region fill of a combined region.
  Bitmap c(40, 40);
  Graphics gc(&c);
  gc.Clear(Color::White);
  Region r(RectF(0, 0, 30, 30));
  r.Exclude(RectF(10, 10, 10, 10));
  gc.FillRegion(&br, &r);
  EXPECT_TRUE(Dark(c, 5, 5));
  EXPECT_FALSE(Dark(c, 15, 15));
  EXPECT_FALSE(Dark(c, 35, 35));
}

// ---- GDI and vector drawing on one DC -------------------------------------------------------------------
TEST_F(GdiplusTest, GetHdcInterleavesGdiAndVectorDrawing) {
  Canvas cv(60, 40);
  {
    Graphics g(cv.dc);
    SolidBrush red(Color::Red);
    g.FillRectangle(&red, 0, 0, 20, 20);
    HDC h = g.GetHDC();
    ASSERT_EQ(h, cv.dc);
    EXPECT_EQ(g.FillRectangle(&red, 0, 0, 5, 5), ObjectBusy);  // not while GDI holds the DC
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT rc{10, 10, 30, 30};
    FillRect(h, &rc, blue);
    DeleteObject(blue);
    g.ReleaseHDC(h);
    SolidBrush green(Color(255, 0, 255, 0));
    g.FillRectangle(&green, 25, 25, 20, 10);
  }
  EXPECT_EQ(cv.At(5, 5), 0xFF0000u);
  EXPECT_EQ(cv.At(15, 15), 0x0000FFu);
  EXPECT_EQ(cv.At(27, 27), 0x00FF00u);
  EXPECT_EQ(cv.At(50, 5), 0xFFFFFFu);
  // The DC's viewport origin moves vector drawing as it moves GDI drawing.
  SetViewportOrgEx(cv.dc, 40, 0, nullptr);
  {
    Graphics g(cv.dc);
    SolidBrush black(Color::Black);
    g.FillRectangle(&black, 0, 30, 4, 4);
  }
  EXPECT_EQ(cv.At(41, 31), 0x000000u);
  // On a bitmap: GDI drawing through GetHDC lands in the bitmap.
  Bitmap b(20, 20);
  Graphics gb(&b);
  gb.Clear(Color(0, 0, 0, 0));
  HDC h = gb.GetHDC();
  ASSERT_NE(h, nullptr);
  HBRUSH br = CreateSolidBrush(RGB(0, 128, 0));
  RECT rc{0, 0, 10, 10};
  FillRect(h, &rc, br);
  DeleteObject(br);
  gb.ReleaseHDC(h);
  EXPECT_EQ(Px(b, 5, 5), 0xFF008000u);
  EXPECT_EQ(Px(b, 15, 15), 0x00000000u);  // untouched pixels keep their alpha
}

// ---- Text -----------------------------------------------------------------------------------------------
TEST_F(GdiplusTest, MeasureStringBoundsTheInk) {
  FontFamily fam(u"宋体");
  ASSERT_TRUE(fam.IsAvailable());
  EXPECT_GT(fam.GetCellAscent(FontStyleRegular), fam.GetCellDescent(FontStyleRegular));
  Font font(&fam, 24, FontStyleRegular, UnitPixel);
  const WCHAR* texts[] = {u"汉字Typeset", u"jy|gQ", u"两行\n第二行文字"};
  Bitmap b(400, 200);
  Graphics g(&b);
  for (const WCHAR* text : texts) {
    for (bool typo : {false, true}) {
      g.Clear(Color::White);
      const StringFormat* fmt = typo ? StringFormat::GenericTypographic() : nullptr;
      PointF at(30, 40);
      RectF box;
      ASSERT_EQ(g.MeasureString(text, -1, &font, at, fmt, &box), Ok);
      SolidBrush black(Color::Black);
      ASSERT_EQ(g.DrawString(text, -1, &font, at, fmt, &black), Ok);
      int ink = 0, outside = 0;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
          Color c;
          b.GetPixel(x, y, &c);
          if (c.GetR() > 200) continue;
          ++ink;
          if (x < box.X - 1 || x > box.X + box.Width + 1 || y < box.Y - 1 || y > box.Y + box.Height + 1) ++outside;
        }
      EXPECT_GT(ink, 50);
      EXPECT_EQ(outside, 0) << "typographic " << typo;
      EXPECT_FLOAT_EQ(box.X, 30);
      EXPECT_FLOAT_EQ(box.Y, 40);
    }
  }
  // Padding: one sixth of the em on each side unless typographic.
  RectF plain, typo;
  g.MeasureString(u"ab", -1, &font, PointF(0, 0), &plain);
  g.MeasureString(u"ab", -1, &font, PointF(0, 0), StringFormat::GenericTypographic(), &typo);
  EXPECT_NEAR(plain.Width - typo.Width, 2 * 24 / 6.0, 0.01);
  // Two lines are twice as tall as one.
  RectF one, two;
  g.MeasureString(u"汉", -1, &font, PointF(0, 0), &one);
  g.MeasureString(u"汉\n汉", -1, &font, PointF(0, 0), &two);
  EXPECT_NEAR(two.Height, 2 * one.Height, 0.01);
  EXPECT_NEAR(one.Height, font.GetHeight(&g), 0.01);
}

TEST_F(GdiplusTest, StringLayoutAlignmentWrapAndPicture) {
  FontFamily fam("宋体");  // narrow GBK name as the system keeps it
  ASSERT_TRUE(fam.IsAvailable());
  Font font(&fam, 16, FontStyleBold, UnitPixel);
  Bitmap b(300, 160);
  Graphics g(&b);
  g.Clear(Color::White);
  g.SetTextRenderingHint(TextRenderingHintAntiAlias);
  StringFormat fmt;
  fmt.SetAlignment(StringAlignmentCenter);
  fmt.SetLineAlignment(StringAlignmentCenter);
  RectF layout(10, 10, 120, 140);
  Pen frame(Color::Gray, 1);
  g.DrawRectangle(&frame, layout);
  SolidBrush black(Color::Black);
  const WCHAR* text = u"教师排版系统：中文与 English 混排，自动换行。";
  ASSERT_EQ(g.DrawString(text, -1, &font, layout, &fmt, &black), Ok);
  RectF box;
  INT lines = 0;
  g.MeasureString(text, -1, &font, layout, &fmt, &box, nullptr, &lines);
  EXPECT_GT(lines, 2);
  EXPECT_LE(box.Width, layout.Width + 0.01);
  EXPECT_NEAR(box.X + box.Width / 2, layout.X + layout.Width / 2, 8);
  EXPECT_NEAR(box.Y + box.Height / 2, layout.Y + layout.Height / 2, 0.5);
  StringFormat nowrap(StringFormatFlagsNoWrap);
  INT one = 0;
  g.MeasureString(text, -1, &font, layout, &nowrap, &box, nullptr, &one);
  EXPECT_EQ(one, 1);
  Font under(&fam, 20, FontStyleUnderline | FontStyleItalic, UnitPixel);
  g.DrawString(u"下划线 Italic", -1, &under, PointF(140, 20), &black);
  Font pt(&fam, 12, FontStyleRegular, UnitPoint);  // 12 pt = 16 px at 96 dpi
  EXPECT_NEAR(pt.EmPixels(96), 16, 1e-4);
  g.DrawString(u"12 磅", -1, &pt, PointF(140, 60), &black);
  SavePng(b, "gdiplus_text.png");
  // Rotated text (drawn from outlines rather than cached glyph masks) lands where the
  // transform puts it.
  Bitmap rb(100, 100);
  Graphics rg(&rb);
  rg.Clear(Color::White);
  rg.TranslateTransform(50, 50);
  rg.RotateTransform(90);
  Font big(&fam, 40, FontStyleRegular, UnitPixel);
  ASSERT_EQ(rg.DrawString(u"一", -1, &big, PointF(0, -20), StringFormat::GenericTypographic(), &black), Ok);
  SavePng(rb, "gdiplus_rotated_text.png");
  int l = 100, t = 100, r = -1, btm = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      Color k;
      rb.GetPixel(x, y, &k);
      if (k.GetR() < 200) { l = std::min(l, x); r = std::max(r, x); t = std::min(t, y); btm = std::max(btm, y); }
    }
  EXPECT_GT(btm - t, 25);  // the horizontal stroke now runs down the page
  EXPECT_LT(r - l, 10);
  EXPECT_GE(t, 48);        // below and right of the rotation centre
  EXPECT_GE(l, 45);
  FontFamily missing(u"No Such Face");
  EXPECT_FALSE(missing.IsAvailable());
  EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
  Font bad(&missing, 10);
  EXPECT_EQ(g.DrawString(u"x", -1, &bad, PointF(0, 0), &black), FontFamilyNotFound);
  LOGFONTA lf;
  ASSERT_EQ(font.GetLogFontA(&g, &lf), Ok);
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, 700);
}

// ---- Pictures -------------------------------------------------------------------------------------------
TEST_F(GdiplusTest, EncoderListHasExactlyTheFiveMimeTypes) {
  CLSID c;
  EXPECT_EQ(EncoderClsid(u"image/bmp", &c), 0);
  EXPECT_GE(EncoderClsid(u"image/jpeg", &c), 0);
  EXPECT_GE(EncoderClsid(u"image/gif", &c), 0);
  EXPECT_GE(EncoderClsid(u"image/tiff", &c), 0);
  EXPECT_GE(EncoderClsid(u"image/png", &c), 0);
  EXPECT_EQ(EncoderClsid(u"image/x-icon", &c), -1);
  EXPECT_EQ(EncoderClsid(u"image/PNG", &c), -1);  // exact comparison
  UINT num, size;
  GetImageEncodersSize(&num, &size);
  EXPECT_EQ(num, 5u);
  std::vector<uint8_t> small(size - 1);
  EXPECT_NE(GetImageEncoders(num, size - 1, (ImageCodecInfo*)small.data()), Ok);
}

TEST_F(GdiplusTest, SaveAndLoadRoundTrips) {
  Bitmap src(33, 17, PixelFormat32bppARGB);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 33; ++x) src.SetPixel(x, y, Color(255, BYTE(x * 7), BYTE(y * 15), BYTE((x + y) * 3)));
  src.SetResolution(150, 150);
  struct Case {
    const WCHAR* mime;
    const char* file;
    int tolerance;
    GUID raw;
  } cases[] = {{u"image/bmp", "gdiplus_rt.bmp", 0, ImageFormatBMP},
               {u"image/png", "gdiplus_rt.png", 0, ImageFormatPNG},
               {u"image/tiff", "gdiplus_rt.tif", 0, ImageFormatTIFF},
               {u"image/gif", "gdiplus_rt.gif", 32, ImageFormatGIF},  // 561 colours: quantised
               {u"image/jpeg", "gdiplus_rt.jpg", 40, ImageFormatJPEG}};
  for (const Case& c : cases) {
    CLSID clsid;
    ASSERT_GE(EncoderClsid(c.mime, &clsid), 0);
    std::u16string path = OutPath(c.file);
    ULONG quality = 95;
    EncoderParameters params{};
    params.Count = 1;
    params.Parameter[0] = {EncoderQuality, 1, EncoderParameterValueTypeLong, &quality};
    ASSERT_EQ(src.Save(path.c_str(), &clsid, &params), Ok) << c.file;
    Bitmap* back = Bitmap::FromFile(path.c_str());
    ASSERT_EQ(back->GetLastStatus(), Ok) << c.file;
    ASSERT_EQ(back->GetWidth(), 33u);
    ASSERT_EQ(back->GetHeight(), 17u);
    GUID raw;
    back->GetRawFormat(&raw);
    EXPECT_EQ(memcmp(&raw, &c.raw, sizeof raw), 0) << c.file;
    int worst = 0;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 33; ++x) {
        Color a, b;
        src.GetPixel(x, y, &a);
        back->GetPixel(x, y, &b);
        worst = std::max({worst, abs(a.GetR() - b.GetR()), abs(a.GetG() - b.GetG()), abs(a.GetB() - b.GetB())});
      }
    EXPECT_LE(worst, c.tolerance) << c.file;
    if (c.raw == ImageFormatPNG) {
      EXPECT_NEAR(back->GetHorizontalResolution(), 150, 0.5);
    }
    delete back;
  }
  // Through a memory stream.
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  CLSID png;
  EncoderClsid(u"image/png", &png);
  ASSERT_EQ(src.Save(stream, &png), Ok);
  Image* img = Image::FromStream(stream);  // the stream is left at its end after writing
  EXPECT_EQ(img->GetLastStatus(), Ok);
  EXPECT_EQ(img->GetWidth(), 33u);
  EXPECT_EQ(img->GetType(), ImageTypeBitmap);
  delete img;
  stream->Release();
  // JPEG quality outside 0..100 is refused.
  CLSID jpg;
  EncoderClsid(u"image/jpeg", &jpg);
  ULONG q = 101;
  EncoderParameters bad{};
  bad.Count = 1;
  bad.Parameter[0] = {EncoderQuality, 1, EncoderParameterValueTypeLong, &q};
  EXPECT_EQ(src.Save(OutPath("gdiplus_bad.jpg").c_str(), &jpg, &bad), InvalidParameter);
  CLSID none{};
  EXPECT_NE(src.Save(OutPath("gdiplus_none.bin").c_str(), &none), Ok);
}

TEST_F(GdiplusTest, DamagedOrMissingPicturesGiveErrors) {
  // A PNG cut in the middle, garbage, and a missing file.
  Bitmap src(20, 20);
  IStream* s = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &s);
  CLSID png;
  EncoderClsid(u"image/png", &png);
  src.Save(s, &png);
  HGLOBAL hg = nullptr;
  GetHGlobalFromStream(s, &hg);
  std::vector<uint8_t> bytes((uint8_t*)GlobalLock(hg), (uint8_t*)GlobalLock(hg) + GlobalSize(hg));
  GlobalUnlock(hg);
  GlobalUnlock(hg);
  s->Release();
  std::vector<std::vector<uint8_t>> damaged = {
      std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),
      std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 2},
      std::vector<uint8_t>(100, 0x5A),
  };
  for (auto& d : damaged) {
    IStream* ds = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &ds);
    ULONG w = 0;
    ds->Write(d.data(), (ULONG)d.size(), &w);
    Image* img = Image::FromStream(ds);
    EXPECT_NE(img->GetLastStatus(), Ok);
    EXPECT_EQ(img->GetWidth(), 0u);
    EXPECT_EQ(img->GetHeight(), 0u);
    Bitmap target(4, 4);
    Graphics g(&target);
    EXPECT_NE(g.DrawImage(img, 0, 0), Ok);
    delete img;
    ds->Release();
  }
  Image* missing = Image::FromFile(u"/no/such/dir/picture.png");
  EXPECT_EQ(missing->GetLastStatus(), FileNotFound);
  delete missing;
}

// The bytes of a small EMF recorded with GDI: a 20 x 10 mm frame whose upper left part (40 x 20
// units) is filled red. Empty when it could not be recorded.
std::vector<BYTE> RedBoxEmf() {
  RECT frame{0, 0, 2000, 1000};
  HDC mdc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  if (mdc == nullptr) return {};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT rc{0, 0, 40, 20};
  FillRect(mdc, &rc, red);
  DeleteObject(red);
  HENHMETAFILE emf = CloseEnhMetaFile(mdc);
  if (emf == nullptr) return {};
  std::vector<BYTE> data(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, (UINT)data.size(), data.data());
  DeleteEnhMetaFile(emf);
  return data;
}

TEST_F(GdiplusTest, MetafilePictureFromStream) {
  // A small EMF recorded with GDI, loaded as a picture and drawn scaled.
  const std::vector<BYTE> data = RedBoxEmf();
  ASSERT_FALSE(data.empty());
  const UINT n = (UINT)data.size();
  IStream* s = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &s);
  ULONG w = 0;
  s->Write(data.data(), n, &w);
  Image* img = Image::FromStream(s);
  s->Release();
  ASSERT_EQ(img->GetLastStatus(), Ok);
  EXPECT_EQ(img->GetType(), ImageTypeMetafile);
  GUID raw;
  img->GetRawFormat(&raw);
  EXPECT_TRUE(raw == ImageFormatEMF);
  EXPECT_GT(img->GetWidth(), 0u);
  Bitmap b(100, 60);
  Graphics g(&b);
  g.Clear(Color::White);
  ASSERT_EQ(g.DrawImage(img, 0, 0, 100, 50), Ok);
  Color c;
  b.GetPixel(10, 10, &c);
  EXPECT_EQ(c.GetR(), 255);
  EXPECT_LT(c.GetG(), 30);
  delete img;
}

TEST_F(GdiplusTest, MetafilePicturePixelsDrawnWhenFirstAskedFor) {
  // A picture's pixels are drawn from its records only when something asks for them; a copy
  // made before that, and the picture itself, then show the records' pixels.
  const std::vector<BYTE> data = RedBoxEmf();
  ASSERT_FALSE(data.empty());
  auto load = [](const std::vector<BYTE>& bytes) {
    IStream* s = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &s);
    ULONG nWritten = 0;
    s->Write(bytes.data(), (ULONG)bytes.size(), &nWritten);
    Image* img = Image::FromStream(s);
    s->Release();
    return img;
  };
  Image* img = load(data);
  ASSERT_EQ(img->GetLastStatus(), Ok);
  Image* copy = img->Clone();
  const INT w = (INT)img->GetWidth(), h = (INT)img->GetHeight();
  ASSERT_GT(w, 30);
  ASSERT_GT(h, 20);
  ASSERT_EQ((INT)copy->GetWidth(), w);
  for (Image* pic : {img, copy}) {
    Bitmap b(w, h);
    Graphics g(&b);
    g.Clear(Color::White);
    // At its own size the picture is drawn from its pixels.
    ASSERT_EQ(g.DrawImage(pic, 0, 0, w, h), Ok);
    EXPECT_EQ(Px(b, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(Px(b, w - 2, h - 2), 0xFFFFFFFFu);
  }
  // Pixels turned: the red corner goes from the top left to the top right.
  ASSERT_EQ(copy->RotateFlip(RotateNoneFlipX), Ok);
  Bitmap b(w, h);
  Graphics g(&b);
  g.Clear(Color::White);
  ASSERT_EQ(g.DrawImage(copy, 0, 0, w, h), Ok);
  EXPECT_EQ(Px(b, w - 5, 5), 0xFFFF0000u);
  EXPECT_EQ(Px(b, 5, h - 2), 0xFFFFFFFFu);
  delete copy;
  delete img;
  // Bytes the records cannot be read from are refused when loaded, not when first drawn.
  std::vector<BYTE> broken(data.begin(), data.begin() + 100);
  Image* bad = load(broken);
  EXPECT_NE(bad->GetLastStatus(), Ok);
  delete bad;
}

TEST_F(GdiplusTest, PixelsStraightAlphaLockBitsAndRotateFlip) {
  Bitmap b(3, 2, PixelFormat32bppARGB);
  b.SetPixel(0, 0, Color(1, 200, 100, 50));  // low alpha keeps its colour exactly
  b.SetPixel(2, 1, Color(255, 10, 20, 30));
  {
    Graphics g(&b);  // drawing elsewhere does not disturb untouched pixels
    SolidBrush br(Color::Black);
    g.FillRectangle(&br, 1, 0, 1, 1);
  }
  EXPECT_EQ(Px(b, 0, 0), Color::MakeARGB(1, 200, 100, 50));
  EXPECT_EQ(Px(b, 1, 0), 0xFF000000u);
  BitmapData bd;
  Rect r(0, 0, 3, 2);
  ASSERT_EQ(b.LockBits(&r, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB, &bd), Ok);
  EXPECT_EQ(bd.Stride, 12);  // 9 bytes rounded up to 4
  BYTE* p = (BYTE*)bd.Scan0;
  EXPECT_EQ(p[12 + 6], 30);  // (2, 1): blue, green, red
  EXPECT_EQ(p[12 + 8], 10);
  p[0] = 0;
  p[1] = 0;
  p[2] = 255;
  EXPECT_EQ(b.LockBits(&r, ImageLockModeRead, PixelFormat32bppARGB, &bd), WrongState);
  ASSERT_EQ(b.UnlockBits(&bd), Ok);
  EXPECT_EQ(Px(b, 0, 0), 0xFFFF0000u);
  // Rotations and flips: where the marked corner (2, 1) goes in a 3 x 2 picture.
  struct Case {
    RotateFlipType t;
    int w, h, x, y;
  } cases[] = {{RotateNoneFlipNone, 3, 2, 2, 1}, {Rotate90FlipNone, 2, 3, 0, 2}, {Rotate180FlipNone, 3, 2, 0, 0},
               {Rotate270FlipNone, 2, 3, 1, 0},  {RotateNoneFlipX, 3, 2, 0, 1},  {RotateNoneFlipY, 3, 2, 2, 0},
               {Rotate90FlipX, 2, 3, 1, 2},      {Rotate270FlipX, 2, 3, 0, 0}};
  for (const Case& c : cases) {
    Bitmap* k = static_cast<Bitmap*>(b.Clone());
    ASSERT_EQ(k->RotateFlip(c.t), Ok);
    EXPECT_EQ((int)k->GetWidth(), c.w) << c.t;
    EXPECT_EQ((int)k->GetHeight(), c.h) << c.t;
    EXPECT_EQ(Px(*k, c.x, c.y), 0xFF0A141Eu) << c.t;
    delete k;
  }
  Color out;
  EXPECT_EQ(b.GetPixel(3, 0, &out), InvalidParameter);
}

TEST_F(GdiplusTest, HbitmapExchangeAndDrawImageMirrored) {
  Bitmap b(4, 2, PixelFormat32bppARGB);
  b.SetPixel(0, 0, Color(255, 255, 0, 0));
  b.SetPixel(1, 0, Color(0, 0, 0, 0));
  HBITMAP h = nullptr;
  ASSERT_EQ(b.GetHBITMAP(Color(255, 0, 0, 255), &h), Ok);
  Bitmap* back = Bitmap::FromHBITMAP(h, nullptr);
  EXPECT_EQ(Px(*back, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Px(*back, 1, 0), 0xFF0000FFu);  // transparent pixels show the background
  EXPECT_EQ(back->GetPixelFormat(), PixelFormat32bppRGB);
  delete back;
  DeleteObject(h);
  // A negative width draws mirrored.
  Bitmap src(4, 1, PixelFormat32bppARGB);
  src.SetPixel(0, 0, Color::Red);
  src.SetPixel(1, 0, Color::Lime);
  src.SetPixel(2, 0, Color::Blue);
  src.SetPixel(3, 0, Color::Black);
  Bitmap dst(4, 1, PixelFormat32bppARGB);
  Graphics g(&dst);
  g.SetInterpolationMode(InterpolationModeNearestNeighbor);
  ASSERT_EQ(g.DrawImage(&src, 4.0f, 0.0f, -4.0f, 1.0f), Ok);
  EXPECT_EQ(Px(dst, 0, 0), (ARGB)Color::Black);
  EXPECT_EQ(Px(dst, 3, 0), (ARGB)Color::Red);
  // A parallelogram of three points: the image turned a quarter clockwise.
  Bitmap dst3(1, 4, PixelFormat32bppARGB);
  Graphics g3(&dst3);
  g3.SetInterpolationMode(InterpolationModeNearestNeighbor);
  PointF plg[] = {{1, 0}, {1, 4}, {0, 0}};  // top edge runs down, left edge runs left
  ASSERT_EQ(g3.DrawImage(&src, plg, 3), Ok);
  EXPECT_EQ(Px(dst3, 0, 0), (ARGB)Color::Red);
  EXPECT_EQ(Px(dst3, 0, 3), (ARGB)Color::Black);
  // A source rectangle with a colour key.
  Bitmap dst2(2, 1, PixelFormat32bppARGB);
  Graphics g2(&dst2);
  g2.Clear(Color::White);
  g2.SetInterpolationMode(InterpolationModeNearestNeighbor);
  ImageAttributes attr;
  attr.SetColorKey(Color(0, 0, 200, 0), Color(0, 0, 255, 0));
  g2.DrawImage(&src, Rect(0, 0, 2, 1), 0, 0, 2, 1, UnitPixel, &attr);
  EXPECT_EQ(Px(dst2, 0, 0), (ARGB)Color::Red);
  EXPECT_EQ(Px(dst2, 1, 0), (ARGB)Color::White);  // the green pixel was keyed out
}

}  // namespace

}  // namespace gdiplus_test
