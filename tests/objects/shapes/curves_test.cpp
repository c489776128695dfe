// The curves: what the type table creates, the Bezier hanging below its chord, the parabola's
// vertex kept on the bisector and at its height, the half parabolas' and sine wave's shapes and
// hit areas, the freehand stroke recorded and thinned, the eraser's runs, curves loaded with
// more points than the drawing routines take, and pictures of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/typetable.h"
#include "objects/shapes/curve.h"
#include "objects/shapes/curves.h"
#include "platform/core/file.h"
#include "platform/core/thread.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

namespace curves_test {

namespace {

using Bytes = std::vector<BYTE>;
constexpr COLORREF WHITE = RGB(255, 255, 255);

Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

void LoadBody(CDrawObject& o, const Bytes& b) {
  CMemFile f;
  f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  o.Load(&f);
}

template <class T = CGeometryObject>
std::unique_ptr<T> Create(int nType) {
  std::unique_ptr<T> p(dynamic_cast<T*>(CreateObjectByTypeId(nType)));
  if (p) p->m_nLayoutMode = LAYOUT_IN_FRONT;
  return p;
}

void Render(uitest::KitCanvas& canvas, CGeometryObject& o) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  o.Render(&g);
}

// Non-white pixels of the canvas inside r.
int Ink(const uitest::KitCanvas& canvas, const CRect& r) { return r.Width() * r.Height() - canvas.Count(r, WHITE); }

// Moves handle h of the working points and commits, as a drag does.
void DragHandle(CGeometryObject& o, int h, int dx, int dy) {
  o.MakeAbsolutePoints();
  CDragState drag;
  drag.m_nHandle = h;
  o.MoveHandle(drag, dx, dy);
  o.ApplyAbsolutePoints();
}

POINT Abs(const CGeometryObject& o, int i) {
  CRect rc;
  o.GetRect(rc);
  return POINT{o.m_pPoints[i].x + rc.left, o.m_pPoints[i].y + rc.top};
}

struct CreateCase {
  int nType;
  const char* pszClass;
  std::vector<POINT> points;
  int w, h;
};

TEST(CurvesTest, TheTypeTableCreatesEachKindWithItsPoints) {
  const CreateCase kCases[] = {
      {150, "CDrawObject_Basic_Bezier", {{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}}, 4000, 2000},
      {152, "CDrawObject_Basic_Parabola", {{0, 0}, {2000, 0}, {1000, 2000}}, 2000, 2000},
      {153, "CDrawObject_Basic_ParabolaHHalf", {{0, 0}, {2000, 2000}}, 2000, 2000},
      {154, "CDrawObject_Basic_ParabolaVHalf", {{0, 0}, {2000, 2000}}, 2000, 2000},
      {155, "CDrawObject_Basic_Sin", {{0, 1000}, {4000, 1000}, {1000, 0}}, 4000, 2000},
      {161, "CDrawObject_Basic_Curve", {{0, 0}, {4000, 0}}, 4000, 0},
  };
  for (const CreateCase& c : kCases) {
    SCOPED_TRACE(c.pszClass);
    auto p = Create(c.nType);
    ASSERT_TRUE(p);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, c.pszClass);
    EXPECT_EQ(p->GetObjectType(), c.nType);
    ASSERT_EQ(p->GetPointCount(), (int)c.points.size());
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(p->m_pPoints[i].x, c.points[i].x) << i;
      EXPECT_EQ(p->m_pPoints[i].y, c.points[i].y) << i;
    }
    CRect rc;
    p->GetRect(rc);
    EXPECT_EQ(rc.Width(), c.w);
    EXPECT_EQ(rc.Height(), c.h);
    // The line page only.
    UINT captions[4] = {};
    CRuntimeClass* pages[4] = {};
    EXPECT_EQ(p->GetPropertyPages(pages, captions), 1);
    EXPECT_EQ(captions[0], 9801u);
  }
}

// At 10 pixels a millimetre, placed at (10, 10).
struct Drawn {
  geomtest::CGeomTestEngine engine{0.1, 10, 10};
  std::unique_ptr<CGeometryObject> shape;
  uitest::KitCanvas canvas{460, 260, WHITE};
  explicit Drawn(int nType) : shape(Create(nType)) { engine.Place(shape.get(), 0, 0); }
  void Draw() { Render(canvas, *shape); }
};

TEST(CurvesTest, TheDefaultBezierHangsBelowItsChordTowardsTheBottomCorners) {
  Drawn d(SHAPE_TYPE_BEZIER);
  d.Draw();
  // Starts and ends on the top edge, nothing above it, the middle of the chord left empty.
  EXPECT_GT(Ink(d.canvas, CRect(8, 8, 13, 13)), 0);
  EXPECT_GT(Ink(d.canvas, CRect(407, 8, 412, 13)), 0);
  EXPECT_EQ(Ink(d.canvas, CRect(0, 0, 460, 8)), 0);
  EXPECT_EQ(Ink(d.canvas, CRect(100, 8, 320, 60)), 0);
  // Its lowest point lies at three quarters of the height (150 of 200 pixels), in the middle.
  EXPECT_GT(Ink(d.canvas, CRect(200, 155, 220, 165)), 0);
  EXPECT_EQ(Ink(d.canvas, CRect(0, 170, 460, 260)), 0);
  // It leans into the bottom corners: at a quarter of the width it is already far down.
  EXPECT_GT(Ink(d.canvas, CRect(110, 135, 130, 165)), 0);
  // Hit inside its control polygon.
  EXPECT_TRUE(d.shape->HitTest(200, 100));
  EXPECT_FALSE(d.shape->HitTest(440, 100));
}

TEST(CurvesTest, AParabolasVertexReturnsToTheBisectorAndKeepsItsHeightWhenAnEndMoves) {
  auto p = Create(SHAPE_TYPE_PARABOLA);
  // The vertex dragged sideways comes back over the chord's middle.
  DragHandle(*p, 2, 700, 300);
  POINT v = Abs(*p, 2), a = Abs(*p, 0), b = Abs(*p, 1);
  EXPECT_EQ(v.x, (a.x + b.x) / 2);
  EXPECT_EQ(v.y - a.y, 2300);
  // An end moved: the vertex keeps its height above the chord and sits over its middle.
  DragHandle(*p, 1, 2000, 1000);
  a = Abs(*p, 0);
  b = Abs(*p, 1);
  v = Abs(*p, 2);
  const double L = Distance(a.x, a.y, b.x, b.y);
  EXPECT_NEAR(DistanceToLine(v.x, v.y, a.x, a.y, b.x, b.y), 2300, 2);
  EXPECT_NEAR(Distance(v.x, v.y, a.x, a.y), Distance(v.x, v.y, b.x, b.y), 2);
  EXPECT_GT(L, 4000);
  // The hit area is the band between the chord and the vertex.
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  auto q = Create(SHAPE_TYPE_PARABOLA);
  engine.Place(q.get(), 0, 0);
  EXPECT_TRUE(q->HitTest(100, 150));
  EXPECT_TRUE(q->HitTest(20, 190));
  EXPECT_FALSE(q->HitTest(100, 230));
}

TEST(CurvesTest, ASineWithItsCrestOnTheAxisIsAStraightSegment) {
  struct Case {
    const char* name;
    POINT crest;
  } kCases[] = {{"crest on the axis", {1000, 1000}}, {"quarter period 0", {0, 0}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Drawn d(SHAPE_TYPE_SIN);
    d.shape->m_pPoints[2] = c.crest;
    d.shape->MakeAbsolutePoints();
    d.Draw();
    // Only the axis row at y = 10 + 100 carries ink.
    EXPECT_GT(Ink(d.canvas, CRect(10, 109, 410, 112)), 380);
    EXPECT_EQ(Ink(d.canvas, CRect(0, 0, 460, 105)), 0);
    EXPECT_EQ(Ink(d.canvas, CRect(0, 115, 460, 260)), 0);
  }
  // The default wave: crest up at a quarter, trough down at three quarters, and its hit band
  // covers the height of the wave.
  Drawn d(SHAPE_TYPE_SIN);
  d.Draw();
  EXPECT_GT(Ink(d.canvas, CRect(100, 8, 121, 14)), 0);
  EXPECT_GT(Ink(d.canvas, CRect(300, 206, 321, 213)), 0);
  EXPECT_EQ(Ink(d.canvas, CRect(300, 8, 321, 14)), 0);
  EXPECT_TRUE(d.shape->HitTest(110, 30));
}

TEST(CurvesTest, ASineEndDragKeepsTheCrestWhereItWasOnTheAxis) {
  auto s = Create(SHAPE_TYPE_SIN);
  DragHandle(*s, 1, 0, -4000);  // the axis turns to 45 degrees
  const POINT a = Abs(*s, 0), b = Abs(*s, 1), c = Abs(*s, 2);
  // The crest is 1000 along the axis and 1000 beside it, as before.
  EXPECT_NEAR(Distance(a.x, a.y, c.x, c.y), std::hypot(1000, 1000), 3);
  EXPECT_NEAR(DistanceToLine(c.x, c.y, a.x, a.y, b.x, b.y), 1000, 3);
}

TEST(CurvesTest, HalfParabolasBendTowardsTheirAxis) {
  // 153 leaves its vertex along the vertical, reaching the end's x late; 154 the other way.
  for (int nType : {SHAPE_TYPE_PARABOLA_HHALF, SHAPE_TYPE_PARABOLA_VHALF}) {
    SCOPED_TRACE(nType);
    Drawn d(nType);
    d.Draw();
    const bool bV = nType == SHAPE_TYPE_PARABOLA_VHALF;
    // Halfway along the free side the other side is at a quarter: (x, y) = (50, 100) for 153.
    const CPoint quarter = bV ? CPoint(10 + 100, 10 + 50) : CPoint(10 + 50, 10 + 100);
    EXPECT_GT(Ink(d.canvas, CRect(quarter.x - 2, quarter.y - 2, quarter.x + 3, quarter.y + 3)), 0);
    // The hit triangle lies on the axis's side of the chord.
    EXPECT_EQ(d.shape->HitTest(bV ? 200 : 20, bV ? 20 : 200), TRUE);
    EXPECT_EQ(d.shape->HitTest(bV ? 20 : 200, bV ? 200 : 20), FALSE);
  }
}

// Records the offsets as the engine does during the freehand drag, then ends the stroke.
void RecordStroke(CDrawObject_Basic_Curve& c, const std::vector<POINT>& offsets) {
  c.MakeAbsolutePoints();
  CDragState drag;
  drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
  for (const POINT& p : offsets) c.ResizeTo(drag, p.x, p.y);
  c.Recompute();
}

TEST(CurvesTest, AStrokeBecomesTheCurvesPointsThinnedToTheLimit) {
  struct Case {
    int nRecorded, nPoints;
  } kCases[] = {{1, 2}, {3, 3}, {8190, 8190}, {8191, 4095}, {20000, 6666}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.nRecorded);
    geomtest::CGeomTestEngine engine;
    auto curve = Create<CDrawObject_Basic_Curve>(SHAPE_TYPE_CURVE);
    engine.Place(curve.get(), 5000, 6000);
    std::vector<POINT> offsets;
    for (int i = 1; i <= c.nRecorded; ++i) offsets.push_back(POINT{i, -(i % 100)});
    RecordStroke(*curve, offsets);
    EXPECT_TRUE(GetCurveStroke().empty());
    ASSERT_EQ(curve->GetPointCount(), c.nPoints);
    EXPECT_EQ(Abs(*curve, 0).x, 5000);
    EXPECT_EQ(Abs(*curve, 0).y, 6000);
    EXPECT_EQ(Abs(*curve, 1).x, 5000 + c.nRecorded);
    // Every step-th offset: the second stored point is the first one taken.
    const int step = c.nRecorded > 8190 ? c.nRecorded / 8191 + 1 : 1;
    if (c.nPoints > 2) {
      EXPECT_EQ(Abs(*curve, 2).x, 5000 + step + 1);
    }
    CRect rc;
    curve->GetRect(rc);
    EXPECT_EQ(rc.top, 6000 - std::min(c.nRecorded, 99));
  }
  // A repeated position is recorded once; an idle Recompute changes nothing.
  auto curve = Create<CDrawObject_Basic_Curve>(SHAPE_TYPE_CURVE);
  RecordStroke(*curve, {{10, 10}, {10, 10}, {20, 0}, {20, 0}, {30, 10}});
  EXPECT_EQ(curve->GetPointCount(), 3);
  const Bytes body = SavedBody(*curve);
  curve->Recompute();
  EXPECT_EQ(SavedBody(*curve), body);
}

TEST(CurvesTest, WhileRecordedTheStrokeSoFarIsDrawnFromTheStart) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  auto curve = Create<CDrawObject_Basic_Curve>(SHAPE_TYPE_CURVE);
  engine.Place(curve.get(), 1000, 1000);
  engine.m_pSelected = curve.get();
  curve->MakeAbsolutePoints();
  engine.m_drag.m_nHandle = DRAG_HANDLE_SCALE_ALL;
  // Down 2 mm, then right 3 mm.
  for (POINT p : {POINT{0, 100}, POINT{0, 200}, POINT{100, 200}, POINT{300, 200}})
    curve->ResizeTo(engine.m_drag, p.x, p.y);
  uitest::KitCanvas canvas(200, 200, WHITE);
  Render(canvas, *curve);
  engine.m_pSelected = nullptr;
  EXPECT_GT(Ink(canvas, CRect(99, 112, 102, 118)), 0);   // on the way down
  EXPECT_GT(Ink(canvas, CRect(112, 119, 128, 122)), 0);  // on the way right
  EXPECT_EQ(Ink(canvas, CRect(112, 100, 140, 115)), 0);  // not the chord to the end
  curve->Recompute();
  EXPECT_EQ(curve->GetPointCount(), 4);
}

TEST(CurvesTest, StrokeOrderRunsFromTheStartThroughTheMiddleToTheEnd) {
  auto curve = Create<CDrawObject_Basic_Curve>(SHAPE_TYPE_CURVE);
  RecordStroke(*curve, {{100, 0}, {200, 100}, {300, 0}, {400, 100}});
  const int n = curve->GetPointCount();
  ASSERT_EQ(n, 4);
  std::vector<POINT> out(n);
  ASSERT_EQ(curve->GetStrokeOrder(curve->m_pPoints, out.data()), 4);
  const int xs[4] = {0, 200, 300, 400};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i].x - out[0].x, xs[i]) << i;
  // Two handles, the ends.
  CArray<CPoint, CPoint> handles;
  EXPECT_EQ(curve->GetHandlePoints(&handles), 2);
}

struct EraseCase {
  const char* name;
  std::vector<int> erased;  // indexes wiped out of 8 points
  std::vector<BYTE> marks;
};

TEST(CurvesTest, ErasedPointsAndPointsLeftAloneAreLeftOut) {
  const EraseCase kCases[] = {
      {"nothing", {}, {0, 0, 0, 0, 0, 0, 0, 0}},           {"the middle", {3, 4}, {0, 0, 0, 1, 1, 0, 0, 0}},
      {"lone points", {1, 3}, {1, 1, 1, 1, 0, 0, 0, 0}},   {"the first", {0}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"next to the last", {6}, {0, 0, 0, 0, 0, 0, 1, 1}},
  };
  for (const EraseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<tagCurveEraserRow> record(2);
    for (int i = 0; i < 8; ++i) record[1].m_arrPoints.push_back(POINT{i * 10, 0});
    for (int i : c.erased) record[1].m_arrPoints[i].y = CURVE_ERASED;
    std::vector<BYTE> marks;
    int nCount = 0;
    for (BYTE m : c.marks) nCount += m;
    EXPECT_EQ(CountErasedCurvePoints(record, &marks, 1), nCount);
    EXPECT_EQ(marks, c.marks);
  }
  std::vector<BYTE> marks{1};
  EXPECT_EQ(CountErasedCurvePoints({}, &marks, 0), 0);
  EXPECT_TRUE(marks.empty());
}

TEST(CurvesTest, AnEraserPassThroughTheMiddleLeavesTwoPolylines) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  auto curve = Create<CDrawObject_Basic_Curve>(SHAPE_TYPE_CURVE);
  engine.Place(curve.get(), 1000, 1000);
  std::vector<POINT> offsets;
  for (int i = 1; i <= 40; ++i) offsets.push_back(POINT{i * 100, 0});
  RecordStroke(*curve, offsets);
  curve->m_LineStyle.m_nWidth = 30;
  // The eraser's record: the canvas points in drawing order, those from 18 to 22 mm wiped.
  tagCurveEraserRow row;
  row.m_pCurve = curve.get();
  std::vector<POINT> dev(curve->GetPointCount());
  for (int i = 0; i < curve->GetPointCount(); ++i) dev[i] = engine.ToCanvas(Abs(*curve, i).x, Abs(*curve, i).y);
  row.m_arrPoints.resize(dev.size());
  curve->GetStrokeOrder(dev.data(), row.m_arrPoints.data());
  for (POINT& p : row.m_arrPoints)
    if (p.x >= 280 && p.x <= 320) p.x = p.y = CURVE_ERASED;
  g_CurveEraserRecord.push_back(row);
  engine.m_drag.m_nHandle = DRAG_HANDLE_CURVE_ERASER;
  uitest::KitCanvas canvas(560, 200, WHITE);
  Render(canvas, *curve);
  canvas.Save("shapes/curve_erased.png");
  g_CurveEraserRecord.clear();
  // Ink from 100 to 270 and from 330 to 500 on the row y = 100, none in the gap.
  EXPECT_GT(Ink(canvas, CRect(105, 98, 265, 103)), 100);
  EXPECT_GT(Ink(canvas, CRect(335, 98, 495, 103)), 100);
  EXPECT_EQ(Ink(canvas, CRect(275, 90, 325, 110)), 0);
  // Without the eraser the whole stroke is drawn.
  uitest::KitCanvas whole(560, 200, WHITE);
  Render(whole, *curve);
  EXPECT_GT(Ink(whole, CRect(275, 98, 325, 103)), 0);
  // A curve that goes away leaves the record.
  g_CurveEraserRecord.push_back(row);
  curve.reset();
  EXPECT_TRUE(g_CurveEraserRecord.empty());
}

TEST(CurvesTest, AFreehandCurveHitsInsideItsClosedOutline) {
  geomtest::CGeomTestEngine engine(0.1, 0, 0);
  auto curve = Create<CDrawObject_Basic_Curve>(SHAPE_TYPE_CURVE);
  engine.Place(curve.get(), 0, 0);
  // A U: down, across, up.
  RecordStroke(*curve, {{0, 1000}, {0, 2000}, {1000, 2000}, {2000, 2000}, {2000, 1000}, {2000, 0}});
  EXPECT_TRUE(curve->HitTest(100, 100));
  EXPECT_FALSE(curve->HitTest(300, 100));
}

// A body of a curve kind with a point list of nPoints points, as a damaged or foreign file may
// hold: the stored count is written as it is.
Bytes BodyWithPoints(int nType, int nPoints) {
  auto p = Create(nType);
  p->SetPointCount(nPoints);
  for (int i = 0; i < nPoints; ++i) p->m_pPoints[i] = p->m_pWorkPoints[i] = POINT{(i * 37) % 4000, (i * 53) % 3000};
  return SavedBody(*p);
}

TEST(CurvesTest, CurvesWithPointListsOfAnyLengthLoadDrawAndHitWithinBounds) {
  const int kTypes[] = {150, 152, 153, 154, 155, 161};
  for (const int& nType : kTypes) {
    for (int nPoints : {1, 2, 3, 9000}) {
      SCOPED_TRACE(std::to_string(nType) + " with " + std::to_string(nPoints));
      const Bytes body = BodyWithPoints(nType, nPoints);
      geomtest::CGeomTestEngine engine(0.05, 0, 0);
      auto p = Create(nType);
      LoadBody(*p, body);
      engine.Place(p.get(), 0, 0);
      uitest::KitCanvas canvas(220, 160, WHITE);
      Render(canvas, *p);
      p->HitTest(50, 50);
      if (auto* c = dynamic_cast<CDrawObject_Basic_Curve*>(p.get())) {
        std::vector<POINT> out(GEOMETRY_MAX_POINTS);
        EXPECT_LE(c->GetStrokeOrder(c->m_pPoints, out.data()), (int)GEOMETRY_MAX_POINTS);
      }
      EXPECT_EQ(SavedBody(*p), body);
      if (nPoints <= 3) {
        // Behind the harness's byte choosing the kind (2 and up the curves, in this order).
        Bytes seed{(BYTE)(2 + (&nType - kTypes))};
        seed.insert(seed.end(), body.begin(), body.end());
        testsupport::KeepFuzzSeed("fuzz_curves_grids_seeds",
                                  "curve_" + std::to_string(nType) + "_" + std::to_string(nPoints), seed);
      }
    }
  }
}

// A curve from a file may be far larger than any window: what lies far outside it is not
// stroked, so a dashed curve a million pixels long draws as fast as one the window holds (the
// fuzz harness found a dashed half parabola that took seconds), and the part in the window is
// drawn as before.
TEST(CurvesTest, ACurveFarLargerThanTheWindowDrawsOnlyWhatShows) {
  for (int nType : {SHAPE_TYPE_PARABOLA_HHALF, SHAPE_TYPE_PARABOLA, SHAPE_TYPE_SIN}) {
    SCOPED_TRACE(nType);
    geomtest::CGeomTestEngine engine(0.1, 10, 10);
    auto p = Create(nType);
    const int n = p->GetPointCount();
    for (int i = 0; i < n; ++i) {
      p->m_pPoints[i].x = p->m_pPoints[i].x * 5000;
      p->m_pPoints[i].y = p->m_pPoints[i].y * 5000;
    }
    CRect rc;
    p->GetRect(rc);
    p->m_nWidth = rc.Width() * 5000;
    p->m_nHeight = rc.Height() * 5000;
    p->m_LineStyle.m_nDash = LINE_DASH_DASH;
    p->m_LineStyle.m_nCap = 1;
    engine.Place(p.get(), 0, 0);
    uitest::KitCanvas canvas(100, 100, WHITE);
    const DWORD t0 = GetTickCount();
    Render(canvas, *p);
    EXPECT_LT(GetTickCount() - t0, 2000u);
  }
  // The half parabola leaves its vertex at (10, 10) downwards: its first dashes are in the window.
  geomtest::CGeomTestEngine engine(0.1, 10, 10);
  auto p = Create(SHAPE_TYPE_PARABOLA_HHALF);
  p->m_pPoints[1] = POINT{100000000, 100000000};
  p->m_nWidth = p->m_nHeight = 100000000;
  engine.Place(p.get(), 0, 0);
  uitest::KitCanvas canvas(100, 100, WHITE);
  Render(canvas, *p);
  EXPECT_GT(Ink(canvas, CRect(8, 10, 13, 100)), 0);
}

TEST(CurvesTest, EveryCurveKindDrawn) {
  geomtest::CGeomTestEngine engine(0.04, 10, 10);
  const int kTypes[] = {150, 152, 153, 154, 155, 161};
  std::vector<std::unique_ptr<CGeometryObject>> shapes;
  for (int i = 0; i < 6; ++i) {
    shapes.push_back(Create(kTypes[i]));
    engine.Place(shapes.back().get(), 500 + (i % 3) * 5000, 1500 + (i / 3) * 3500);
  }
  // A turned parabola, a dashed red sine, and a freehand loop.
  DragHandle(*shapes[1], 1, 1000, -1000);
  shapes[4]->m_LineStyle.m_crColor = 0xFFC02020;
  shapes[4]->m_LineStyle.m_nDash = LINE_DASH_DASH;
  shapes[0]->m_LineStyle.m_nWidth = 50;
  auto* curve = dynamic_cast<CDrawObject_Basic_Curve*>(shapes[5].get());
  std::vector<POINT> loop;
  for (int i = 1; i <= 120; ++i) {
    const double t = i * 0.06;
    loop.push_back(POINT{(LONG)(i * 30 + 600 * std::sin(t)), (LONG)(1000 - 900 * std::cos(t))});
  }
  RecordStroke(*curve, loop);
  curve->m_LineStyle.m_crColor = 0xFF2040C0;
  curve->m_LineStyle.m_nWidth = 40;
  uitest::KitCanvas canvas(620, 340, WHITE);
  for (auto& s : shapes) Render(canvas, *s);
  canvas.Save("shapes/curves.png");
  EXPECT_GT(Ink(canvas, CRect(0, 0, 620, 340)), 500);
}

}  // namespace

}  // namespace curves_test
