// The coordinate system's drawing on the recording graphics: the value labels (decimals, values
// per unit other than 1, unit numbers, multiples of π on the axis of a curve whose angles are in
// π), the 0 label only while the other axis is hidden, the names' sides and alignment, grids
// over the ticked range only; and chunk 2080 of an old file, whose colours the style readers
// convert.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticdefine.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace analyticdrawing_test {

namespace {

using System = CDrawObject_Geometry_Analytic_Coordinate;
using Define = CDrawObject_Geometry_Analytic_Define;

// The system drawn at the graphics' top-left corner, its points in device pixels.
struct Drawn {
  System s;
  gditest::RecordingGraphics g{400};
  POINT p[ANALYTIC_COORDINATE_POINT_COUNT] = {};
  void Draw() {
    g.Clear();
    for (int i = 0; i < ANALYTIC_COORDINATE_POINT_COUNT; ++i)
      p[i] = POINT{s.ToPixels(s.m_pPoints[i].x), s.ToPixels(s.m_pPoints[i].y)};
    s.Draw(&g, p);
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const gditest::DrawnText& t : g.Texts())
      if (t.text != (LPCSTR)s.m_strNameX && t.text != (LPCSTR)s.m_strNameY) out.push_back(t.text);
    return out;
  }
};

struct LabelCase {
  const char* name;
  std::function<void(System&)> set;
  std::vector<std::string> labels;  // x labels left to right, then y labels bottom to top
};

TEST(AnalyticDrawingTest, LabelsFollowModeDecimalsAndValuesPerUnit) {
  const LabelCase kCases[] = {
      {"default: no 0 while both axes show", [](System&) {}, {"-3", "-2", "-1", "1", "2", "3", "-2", "-1", "1", "2"}},
      {"decimals and a value per unit of 0.5",
       [](System& s) {
         s.m_nDecimalsX = 2;
         s.m_dValuePerUnitX = 0.5;
         s.m_nLabelModeY = 0;
       },
       {"-1.50", "-1.00", "-0.50", "0.50", "1.00", "1.50"}},
      {"no decimals truncate the value",
       [](System& s) {
         s.m_dValuePerUnitX = 0.5;
         s.m_nLabelModeY = 0;
       },
       {"-1", "-1", "0", "0", "1", "1"}},
      {"unit numbers whatever the value per unit",
       [](System& s) {
         s.m_nLabelModeX = 2;
         s.m_dValuePerUnitX = 0.5;
         s.m_nDecimalsX = 2;
         s.m_nLabelModeY = 0;
       },
       {"-3", "-2", "-1", "1", "2", "3"}},
      {"the y axis hidden: the x label 0 at the origin",
       [](System& s) { s.m_bShowY = 0; },
       {"-3", "-2", "-1", "0", "1", "2", "3"}},
      {"the x axis hidden: the y label 0", [](System& s) { s.m_bShowX = 0; }, {"-2", "-1", "0", "1", "2"}},
  };
  for (const LabelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Drawn d;
    c.set(d.s);
    d.Draw();
    EXPECT_EQ(d.Labels(), c.labels);
  }
}

// A curve whose angles are in multiples of π (the page's "角度以π为单位") is drawn against an
// axis that reads in π: sin x over 0 to 2 in π reaches 0 again at π, not at 1.
struct PiCase {
  const char* name;
  std::function<void(System&, std::vector<std::unique_ptr<Define>>&)> set;
  std::vector<std::string> labels;  // x labels left to right, then y labels bottom to top
};

template <class Curve, class Record>
Record* AddCurve(System& s, std::vector<std::unique_ptr<Define>>& curves, BYTE bPi) {
  curves.push_back(std::make_unique<Curve>());
  s.LinkDependent(curves.back().get());
  auto* r = dynamic_cast<Record*>(curves.back()->m_pArgu);
  r->m_bPi = bPi;
  return r;
}

TEST(AnalyticDrawingTest, AnAxisOfAnglesInMultiplesOfPiReadsInPi) {
  using SinCos = CDrawObject_Geometry_Analytic_Define_SinCos;
  using SinCosRecord = CAnalyticGeometryArgu_SinCos;
  using Arc = CDrawObject_Geometry_Analytic_Define_AsinAcos;
  using ArcRecord = CAnalyticGeometryArgu_ArcsinArccos;
  using Tan = CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg;
  using TanRecord = CAnalyticGeometryArgu_TgCtgArctgArcctg;
  const std::vector<std::string> kPlainX = {"-3", "-2", "-1", "1", "2", "3"};
  const std::vector<std::string> kPlainY = {"-2", "-1", "1", "2"};
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const PiCase kCases[] = {
      {"a sine in π: the x axis in π, the y axis in numbers",
       [](System& s, auto& c) { AddCurve<SinCos, SinCosRecord>(s, c, 1); },
       join({"-3π", "-2π", "-π", "π", "2π", "3π"}, kPlainY)},
      {"half a unit of π a unit: fractions of π",
       [](System& s, auto& c) {
         AddCurve<SinCos, SinCosRecord>(s, c, 1);
         s.m_dValuePerUnitX = 0.5;
         s.m_nLabelModeY = 0;
       },
       {"-3π/2", "-π", "-π/2", "π/2", "π", "3π/2"}},
      {"a value that is no small fraction: its decimals before π",
       [](System& s, auto& c) {
         AddCurve<SinCos, SinCosRecord>(s, c, 1);
         s.m_dValuePerUnitX = 0.3;
         s.m_nDecimalsX = 2;
         s.m_nLabelModeY = 0;
       },
       {"-0.90π", "-0.60π", "-0.30π", "0.30π", "0.60π", "0.90π"}},
      {"unit numbers stay numbers",
       [](System& s, auto& c) {
         AddCurve<SinCos, SinCosRecord>(s, c, 1);
         s.m_nLabelModeX = 2;
         s.m_nLabelModeY = 0;
       },
       kPlainX},
      {"the y axis hidden: 0 at the origin",
       [](System& s, auto& c) {
         AddCurve<SinCos, SinCosRecord>(s, c, 1);
         s.m_bShowY = 0;
       },
       {"-3π", "-2π", "-π", "0", "π", "2π", "3π"}},
      {"a sine in plain numbers", [](System& s, auto& c) { AddCurve<SinCos, SinCosRecord>(s, c, 0); },
       join(kPlainX, kPlainY)},
      {"one sine in π and one in numbers: numbers",
       [](System& s, auto& c) {
         AddCurve<SinCos, SinCosRecord>(s, c, 1);
         AddCurve<SinCos, SinCosRecord>(s, c, 0);
       },
       join(kPlainX, kPlainY)},
      {"an arcsine in π: its values, on the y axis, in π",
       [](System& s, auto& c) { AddCurve<Arc, ArcRecord>(s, c, 1); }, join(kPlainX, {"-2π", "-π", "π", "2π"})},
      {"a tangent in π: its angles on the x axis",
       [](System& s, auto& c) { AddCurve<Tan, TanRecord>(s, c, 1)->m_nKind = 1; },
       join({"-3π", "-2π", "-π", "π", "2π", "3π"}, kPlainY)},
      {"an arctangent in π: its angles on the y axis",
       [](System& s, auto& c) { AddCurve<Tan, TanRecord>(s, c, 1)->m_nKind = 2; },
       join(kPlainX, {"-2π", "-π", "π", "2π"})},
  };
  for (const PiCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Drawn d;
    std::vector<std::unique_ptr<Define>> curves;
    c.set(d.s, curves);
    d.Draw();
    // The recording graphics keeps the texts as UTF-8; the literals here are GBK.
    std::vector<std::string> want = c.labels;
    for (std::string& label : want)
      for (size_t at; (at = label.find("π")) != std::string::npos;) label.replace(at, std::strlen("π"), "\xCF\x80");
    EXPECT_EQ(d.Labels(), want);
    for (auto& curve : curves) curve->RemoveParent(&d.s);
    for (auto& curve : curves) d.s.RemoveDependent(curve.get());
  }
}

// The picture: sin x from 0 to 2π on a system whose x axis reads -3π to 3π, and cos x from -2π
// to 2π on one of half a π a unit (-3π/2 to 3π/2).
TEST(AnalyticDrawingTest, PictureOfCurvesInMultiplesOfPi) {
  geomtest::CGeomTestEngine engine(0.05, 10, 10);
  System left, right;
  CDrawObject_Geometry_Analytic_Define_SinCos sine, cosine;
  right.m_dValuePerUnitX = 0.5;
  auto* c = dynamic_cast<CAnalyticGeometryArgu_SinCos*>(cosine.m_pArgu);
  c->m_nKind = 1;
  c->m_dXLow = -2;
  c->m_dXHigh = 2;
  std::pair<System*, Define*> pairs[] = {{&left, &sine}, {&right, &cosine}};
  int x = 0;
  for (auto [system, curve] : pairs) {
    system->m_nLayoutMode = curve->m_nLayoutMode = LAYOUT_IN_FRONT;
    engine.Place(system, x, 0);
    engine.Place(curve, x, 0);
    system->LinkDependent(curve);
    curve->m_LineStyle.m_crColor = 0xFFC00000;
    x += 7600;
  }
  uitest::KitCanvas canvas(780, 270, RGB(255, 255, 255));
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (auto [system, curve] : pairs) {
      system->Render(&g);
      curve->Render(&g);
    }
  }
  canvas.Save("solids/curves-in-pi.png");
  for (auto [system, curve] : pairs) {
    curve->RemoveParent(system);
    system->RemoveDependent(curve);
  }
}

TEST(AnalyticDrawingTest, LabelsSitBelowTheXAxisAndLeftOfTheYAxis) {
  Drawn d;
  d.s.m_bShowY = 0;
  d.Draw();
  const gditest::DrawnText* zero = d.g.FindText("0");
  ASSERT_NE(zero, nullptr);
  EXPECT_NEAR(zero->box.X + zero->box.Width / 2, d.p[4].x, 1) << "centred on its tick";
  EXPECT_NEAR(zero->box.Y, d.p[4].y, 1) << "its top edge on the axis";
  d.s.m_bShowY = 1;
  d.s.m_nLabelPositionX = 1;
  d.Draw();
  const gditest::DrawnText* one = d.g.FindText("1");
  ASSERT_NE(one, nullptr);
  EXPECT_NEAR(one->box.Y + one->box.Height, d.p[4].y - d.s.ToPixels(d.s.m_nTickX), 1) << "above: bottom at the tick";
  // The y labels end left of the tick by the gap.
  d.s.m_nLabelModeX = 0;
  d.Draw();
  const gditest::DrawnText* two = d.g.FindText("2");
  ASSERT_NE(two, nullptr);
  EXPECT_NEAR(two->box.X + two->box.Width, d.p[4].x - d.s.ToPixels(50) - d.s.ToPixels(d.s.m_nTickY), 1);
}

struct NameCase {
  const char* name;
  SHORT nOffsetX, nOffsetY;
  bool bXTopAt;    // the x name's top edge at the offset (else its bottom edge)
  bool bYLeftAt;   // the y name's left edge at the offset (else its right edge)
  int nAtX, nAtY;  // the offsets in 0.01 mm the names are placed at
};

TEST(AnalyticDrawingTest, NamesOnTheNegativeSideAreRightAligned) {
  const NameCase kCases[] = {
      {"defaults: x below, y left by 1 mm", 100, -101, true, false, 100, -100},
      {"y right of its axis", 100, 40, true, true, 100, 40},
      {"y on its axis, negative side", 100, -1, true, false, 100, 0},
      {"x above by 2 mm", -201, 0, false, true, -200, 0},
  };
  for (const NameCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Drawn d;
    d.s.m_nLabelModeX = d.s.m_nLabelModeY = 0;
    d.s.m_nNameOffsetX = c.nOffsetX;
    d.s.m_nNameOffsetY = c.nOffsetY;
    d.Draw();
    const gditest::DrawnText* x = d.g.FindText("X");
    const gditest::DrawnText* y = d.g.FindText("Y");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_NEAR(x->box.X + x->box.Width, d.p[1].x, 1) << "the x name ends at the frame's right edge";
    const double yAt = d.p[4].y + d.s.ToPixels(c.nAtX);
    EXPECT_NEAR(c.bXTopAt ? x->box.Y : x->box.Y + x->box.Height, yAt, 1);
    EXPECT_NEAR(y->box.Y + y->box.Height / 2, d.p[1].y, 1) << "the y name centred on the frame's top";
    const double xAt = d.p[4].x + d.s.ToPixels(c.nAtY);
    EXPECT_NEAR(c.bYLeftAt ? y->box.X : y->box.X + y->box.Width, xAt, 1);
  }
  // A hidden axis draws no name.
  Drawn d;
  d.s.m_bShowX = 0;
  d.Draw();
  EXPECT_EQ(d.g.FindText("X"), nullptr);
  EXPECT_NE(d.g.FindText("Y"), nullptr);
}

TEST(AnalyticDrawingTest, GridsCoverTheTickedRangeOnly) {
  Drawn d;
  d.s.m_MajorGridX.m_nDash = LINE_DASH_SOLID;
  d.s.m_MajorGridX.m_crColor = 0xFF0000FF;
  d.s.m_MinorGridY.m_nDash = LINE_DASH_SOLID;
  d.s.m_MinorGridY.m_crColor = 0xFF00FF00;
  // Move the origin so that the ticked ranges differ on both sides.
  d.s.m_pPoints[4] = POINT{2000, 3000};
  d.s.m_pPoints[5] = POINT{300, 3000};
  d.s.m_pPoints[6] = POINT{6700, 3000};
  d.s.m_pPoints[7] = POINT{2000, 300};
  d.s.m_pPoints[8] = POINT{2000, 4700};
  d.Draw();
  std::vector<gditest::DrawnPath> vertical, horizontal;
  for (const gditest::DrawnPath& s : d.g.Strokes()) {
    if (s.color == 0xFF0000FFu) vertical.push_back(s);
    if (s.color == 0xFF00FF00u) horizontal.push_back(s);
  }
  // Whole units: 1 to the left of the origin (17 mm ticked), 4 to the right (47 mm).
  ASSERT_EQ(vertical.size(), 6u);
  // Over the ticked y range in whole steps of 2 mm: 26 mm up, 16 mm down.
  const int nTop = d.p[4].y - d.s.ToPixels(2600), nBottom = d.p[4].y + d.s.ToPixels(1600);
  for (const gditest::DrawnPath& s : vertical) {
    EXPECT_EQ(std::min(s.points[0].y, s.points[1].y), nTop) << s.Describe();
    EXPECT_EQ(std::max(s.points[0].y, s.points[1].y), nBottom) << s.Describe();
  }
  // Without a major y grid the minor one takes every subdivision, whole units too: 13 up, 8
  // down and the origin's.
  EXPECT_EQ(horizontal.size(), 13u + 8u + 1u);
  const int nLeft = d.p[4].x - d.s.ToPixels(1600), nRight = d.p[4].x + d.s.ToPixels(4600);
  for (const gditest::DrawnPath& s : horizontal) {
    EXPECT_EQ(std::min(s.points[0].x, s.points[1].x), nLeft) << s.Describe();
    EXPECT_EQ(std::max(s.points[0].x, s.points[1].x), nRight) << s.Describe();
  }
}

// Grids without a line stay undrawn while the system is drawn selected (when an object without
// a line shows its outline): the selected system strokes what it strokes unselected.
TEST(AnalyticDrawingTest, GridsWithoutALineStayUndrawnWhileSelected) {
  Drawn d;
  d.Draw();
  const size_t nPlain = d.g.Strokes().size();
  const BYTE bSaved = g_bDrawingSelected;
  g_bDrawingSelected = 1;
  d.Draw();
  g_bDrawingSelected = bSaved;
  EXPECT_EQ(d.g.Strokes().size(), nPlain);
}

// A chunk 2080 written by an old version: its colours stored as 0x00BBGGRR come back as ARGB.
TEST(AnalyticDrawingTest, AnOldFilesColoursAreConverted) {
  System s;
  s.m_MajorGridX.m_crColor = 0x000000FF;  // red, as an old file keeps it
  s.m_MinorGridY.m_crColor = 0x00FF0000;  // blue
  s.m_NameFont.m_crColor = 0x0000FF00;    // green
  CMemFile f;
  s.SaveProperties(&f);
  CChunkWriter::WriteEndTag(&f);
  f.SeekToBegin();
  const LONG nSaved = g_nFileVersion;
  g_nFileVersion = 5040000;
  System back;
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  bool bSeen = false;
  while (reader.NextChunk(&f, nTag, nLength)) {
    const ULONGLONG nEnd = f.GetPosition() + nLength;
    if (nTag == ANALYTIC_COORDINATE_CHUNK) {
      bSeen = true;
      EXPECT_TRUE(back.LoadProperty(&f, nTag, nLength));
    }
    f.Seek((LONGLONG)nEnd, CFile::begin);
  }
  g_nFileVersion = nSaved;
  ASSERT_TRUE(bSeen);
  EXPECT_EQ(back.m_MajorGridX.m_crColor, 0xFFFF0000u);
  EXPECT_EQ(back.m_MinorGridY.m_crColor, 0xFF0000FFu);
  EXPECT_EQ(back.m_NameFont.m_crColor, 0xFF00FF00u);
  EXPECT_EQ(back.m_nUnitX, s.m_nUnitX);
}

}  // namespace

}  // namespace analyticdrawing_test
