// The tangents from a point and the common tangents of circles, and the intersection points
// of a circle with a line and of two circles: their geometry over random inputs (touch points
// on the circles, tangents at a right angle to the radii, intersections on both curves), the
// cases where nothing exists, following the sources, the drawing choice and its chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/chunk.h"
#include "model/geomath.h"
#include "objects/constructions/circleintersection.h"
#include "objects/constructions/circlepointtangent.h"
#include "objects/constructions/lineoneshotedit.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"
#include "tests/support/objects/constructions/construction_testbed.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace tangentsintersections_test {

namespace {

double Dist(POINT a, POINT b) { return std::hypot((double)a.x - b.x, (double)a.y - b.y); }
// The distance of p from the infinite line through a and b.
double LineDist(POINT p, POINT a, POINT b) {
  const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
  return std::fabs(dx * ((double)p.y - a.y) - dy * ((double)p.x - a.x)) / std::hypot(dx, dy);
}

class TangentsTest : public geomtest::ConstructionTestBed {
 protected:
  // A circle about (cx, cy) of radius r.
  CDrawObject_Basic_Circle* Circle(int cx, int cy, int r) {
    return m_engine.Place(Own(new CDrawObject_Basic_Circle(4, 2 * r)), cx - r, cy - r);
  }
  CDrawObject_Basic_Point* Point(int cx, int cy) {
    auto* p = Own(new CDrawObject_Basic_Point);
    return m_engine.Place(p, cx - p->m_pPoints[0].x, cy - p->m_pPoints[0].y);
  }
  CDrawObject_Basic_Line* Line(POINT a, POINT b) {
    auto* p = m_engine.Place(Own(new CDrawObject_Basic_Line), a.x, a.y);
    SetLineEnds(p, a, b);
    return p;
  }
  static POINT Centre(const CGeometryObject* c) { return At(c, 0); }
  // Both ends of the line dragged by the same offset.
  void DragLine(CGeometryObject* l, int dx, int dy) {
    Drag(l, 0, dx, dy);
    Drag(l, 1, dx, dy);
  }
  static double Radius(const CGeometryObject* c) { return c->m_pPoints[1].x - c->m_pPoints[0].x; }
};

// ---- Tangents from a point ----

TEST_F(TangentsTest, TouchPointsLieOnTheCircleAtARightAngleToTheRadius) {
  std::mt19937 rng(20261214);
  std::uniform_int_distribution<int> pos(5000, 40000), rad(300, 8000), off(-20000, 20000), move(-6000, 6000);
  for (int k = 0; k < 80; ++k) {
    const int cx = pos(rng), cy = pos(rng), r = rad(rng);
    const POINT p{cx + off(rng), cy + off(rng)};
    SCOPED_TRACE(testing::Message() << "circle " << cx << "," << cy << " r " << r << " point " << p.x << "," << p.y);
    auto* c = Circle(cx, cy, r);
    auto* pt = Point(p.x, p.y);
    auto* t = Build<CDrawObject_Geometry_Circle_Point_Tangent>({c, pt}, 0, 0);
    for (int round = 0; round < 2; ++round) {
      const POINT o = Centre(c), q = At(pt, 0);
      const double rr = Radius(c);
      EXPECT_EQ(q.x, At(t, 0).x);
      EXPECT_EQ(q.y, At(t, 2).y);
      if (Dist(q, o) > rr) {
        for (int i : {1, 3}) {
          const POINT touch = At(t, i);
          EXPECT_NEAR(rr, Dist(touch, o), 2.0);
          // The tangent and the radius at the touch point are at a right angle.
          const double cosine =
              (((double)q.x - touch.x) * ((double)o.x - touch.x) + ((double)q.y - touch.y) * ((double)o.y - touch.y)) /
              (Dist(q, touch) * Dist(o, touch));
          EXPECT_NEAR(0.0, cosine, 3.0 / std::min(Dist(q, touch), rr) + 1e-3);
        }
      } else {
        EXPECT_EQ(0.0, Dist(At(t, 0), At(t, 1)));
        EXPECT_EQ(0.0, Dist(At(t, 2), At(t, 3)));
      }
      // The point moved, then the circle: the tangents follow.
      Drag(pt, 0, move(rng), move(rng));
      Drag(c, 0, move(rng), move(rng));
    }
  }
}

TEST_F(TangentsTest, WorkedCasesOfThePointTangents) {
  auto* c = Circle(10000, 10000, 2000);
  // At twice the radius: touch points 60 degrees either side of the point's direction.
  auto* far = Build<CDrawObject_Geometry_Circle_Point_Tangent>({c, Point(14000, 10000)}, 0, 0);
  EXPECT_NEAR(60.0, AngleOfLine(10000, 10000, At(far, 1).x, At(far, 1).y) * 180 / kPi, 0.1);
  EXPECT_NEAR(300.0, AngleOfLine(10000, 10000, At(far, 3).x, At(far, 3).y) * 180 / kPi, 0.1);
  // On the circle and inside it: both tangents have length 0 at the point.
  for (POINT p : {POINT{12000, 10000}, POINT{10500, 9000}}) {
    auto* t = Build<CDrawObject_Geometry_Circle_Point_Tangent>({c, Point(p.x, p.y)}, 0, 0);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p.x, At(t, i).x);
      EXPECT_EQ(p.y, At(t, i).y);
    }
  }
}

// ---- Common tangents ----

TEST_F(TangentsTest, CommonTangentsExistExactlyWhenTheCirclesAllowAndTouchBoth) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<int> pos(8000, 40000), rad(200, 7000);
  for (int k = 0; k < 120; ++k) {
    const int ax = pos(rng), ay = pos(rng), ra = rad(rng), bx = pos(rng), by = pos(rng), rb = rad(rng);
    SCOPED_TRACE(testing::Message() << ax << "," << ay << " r " << ra << " / " << bx << "," << by << " r " << rb);
    auto* a = Circle(ax, ay, ra);
    auto* b = Circle(bx, by, rb);
    auto* outer = Build<CDrawObject_Geometry_Circle2_Outer_Tangent>({a, b}, 0, 0);
    auto* inner = Build<CDrawObject_Geometry_Circle2_Inner_Tangent>({a, b}, 0, 0);
    const double d = Dist(Centre(a), Centre(b));
    const POINT big = ra >= rb ? Centre(a) : Centre(b), small = ra >= rb ? Centre(b) : Centre(a);
    const double rBig = std::max(ra, rb), rSmall = std::min(ra, rb);
    for (auto* t : {(CGeometryObject*)outer, (CGeometryObject*)inner}) {
      const bool bInner = t == inner;
      const bool bExists = bInner ? d > ra + rb : d > std::abs(ra - rb);
      for (int s = 0; s < 2; ++s) {
        const POINT p = At(t, 2 * s), q = At(t, 2 * s + 1);
        if (!bExists) {
          EXPECT_EQ(0.0, Dist(p, q));
          continue;
        }
        // From the larger circle to the smaller, touching each at its radius.
        EXPECT_NEAR(rBig, Dist(p, big), 2.0);
        EXPECT_NEAR(rSmall, Dist(q, small), 2.0);
        if (Dist(p, q) > 50) {
          EXPECT_NEAR(rBig, LineDist(big, p, q), 2.5);
          EXPECT_NEAR(rSmall, LineDist(small, p, q), 2.5 + 3 * rBig / Dist(p, q));
        }
      }
    }
  }
}

TEST_F(TangentsTest, WorkedCasesOfTheCommonTangents) {
  auto* a = Circle(10000, 10000, 1000);
  auto* b = Circle(12000, 10000, 500);
  auto* outer = Build<CDrawObject_Geometry_Circle2_Outer_Tangent>({b, a}, 0, 0);
  auto* inner = Build<CDrawObject_Geometry_Circle2_Inner_Tangent>({a, b}, 0, 0);
  EXPECT_GT(Dist(At(outer, 0), At(outer, 1)), 1000);
  EXPECT_GT(Dist(At(inner, 0), At(inner, 1)), 1000);
  // The larger circle comes first whatever the order of the sources.
  EXPECT_NEAR(1000, Dist(At(outer, 0), POINT{10000, 10000}), 2);
  // Centres 1500 apart: the inner tangents collapse (1500 is not more than 1000 + 500).
  Drag(b, 0, -500, 0);
  EXPECT_EQ(0.0, Dist(At(inner, 0), At(inner, 1)));
  EXPECT_GT(Dist(At(outer, 0), At(outer, 1)), 1000);
}

TEST_F(TangentsTest, TheChoiceDrawsOneTangentWhileBothAreHit) {
  auto* c = Circle(2000, 2000, 1000);
  auto* t = Build<CDrawObject_Geometry_Circle_Point_Tangent>({c, Point(6000, 2000)}, 0, 0);
  const POINT first = MidPoint(At(t, 0).x, At(t, 0).y, At(t, 1).x, At(t, 1).y);
  const POINT second = MidPoint(At(t, 2).x, At(t, 2).y, At(t, 3).x, At(t, 3).y);
  for (BYTE nChoice : {TANGENT_DRAW_FIRST, TANGENT_DRAW_SECOND, TANGENT_DRAW_BOTH}) {
    t->m_nChoice = nChoice;
    gditest::RecordingGraphics g(80);
    const POINT pts[4] = {At(t, 0), At(t, 1), At(t, 2), At(t, 3)};
    t->Draw(&g, pts);
    EXPECT_EQ((nChoice & 1) != 0, g.HasSegment(pts[0], pts[1])) << (int)nChoice;
    EXPECT_EQ((nChoice & 2) != 0, g.HasSegment(pts[2], pts[3])) << (int)nChoice;
    EXPECT_TRUE(t->HitTest(first.x, first.y));
    EXPECT_TRUE(t->HitTest(second.x, second.y));
  }
  EXPECT_FALSE(t->HitTest(2000, 2000));
}

TEST_F(TangentsTest, TheChoiceChunkRoundTripsAndIsTheOnlyOneKnown) {
  CDrawObject_Geometry_Circle2_Inner_Tangent t;
  t.m_nChoice = TANGENT_DRAW_SECOND;
  CMemFile f;
  t.SaveProperties(&f);
  // Tag 2120, length 1, the byte: nothing of the line's own chunks.
  ASSERT_EQ(7u, f.GetLength());
  f.SeekToBegin();
  BYTE bytes[7] = {};
  f.Read(bytes, 7);
  EXPECT_EQ(0x48, bytes[0]);
  EXPECT_EQ(0x08, bytes[1]);
  EXPECT_EQ(1, bytes[2]);
  EXPECT_EQ(TANGENT_DRAW_SECOND, bytes[6]);
  CDrawObject_Geometry_Circle2_Inner_Tangent u;
  f.Seek(6, CFile::begin);
  EXPECT_EQ(1, u.LoadProperty(&f, TANGENT_CHUNK_CHOICE, 1));
  EXPECT_EQ(TANGENT_DRAW_SECOND, u.m_nChoice);
  EXPECT_EQ(0, u.LoadProperty(&f, LINE_CHUNK_ARROWS, 0));
}

// ---- Intersections ----

TEST(CircleIntersectionRoutines, PointsLieOnTheLineAndTheCircle) {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> pos(-30000, 30000), rad(1, 15000);
  int nMet = 0;
  for (int k = 0; k < 2000; ++k) {
    const POINT a{pos(rng), pos(rng)}, b{pos(rng), pos(rng)}, c{pos(rng), pos(rng)};
    const int r = rad(rng);
    POINT p, q;
    const bool bMeets = IntersectLineCircle(a.x, a.y, b.x, b.y, c.x, c.y, r, &p, &q);
    if (a.x == b.x && a.y == b.y) {
      EXPECT_FALSE(bMeets);
      continue;
    }
    if (!bMeets) {
      EXPECT_EQ(NO_POINT_MARKER, p.x);
      EXPECT_EQ(NO_POINT_MARKER, q.y);
      EXPECT_GT(LineDist(c, a, b), r - 1.0) << k;
      continue;
    }
    ++nMet;
    for (POINT x : {p, q}) {
      EXPECT_NEAR(r, Dist(x, c), 2.5) << k;
      EXPECT_LE(LineDist(x, a, b), 2.0) << k;
    }
  }
  EXPECT_GT(nMet, 200);
}

TEST(CircleIntersectionRoutines, TwoCirclesMeetOnBothAndNotWhenApartOrConcentric) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> pos(-20000, 20000), rad(1, 20000);
  for (int k = 0; k < 2000; ++k) {
    const int a = pos(rng), b = pos(rng), c = pos(rng), d = k % 5 == 0 ? b : pos(rng), e = rad(rng), f = rad(rng);
    POINT p, q;
    const bool bMeets = CDrawObject_Geometry_Circle2_Point::IntersectCircles(a, b, c, d, e, f, &p, &q);
    SCOPED_TRACE(testing::Message() << a << "," << b << " r " << e << " / " << c << "," << d << " r " << f << " -> "
                                    << p.x << "," << p.y << " " << q.x << "," << q.y);
    const double dist = std::hypot((double)a - c, (double)b - d);
    if (dist > e + f + 2 || dist < std::abs(e - f) - 2) {
      EXPECT_FALSE(bMeets) << k;
    }
    if (dist < e + f - 2 && dist > std::abs(e - f) + 2) {
      EXPECT_TRUE(bMeets) << k;
    }
    if (!bMeets) continue;
    for (POINT x : {p, q}) {
      EXPECT_NEAR(e, Dist(x, POINT{a, b}), 2.5) << k;
      EXPECT_NEAR(f, Dist(x, POINT{c, d}), 2.5) << k;
    }
  }
  POINT p, q;
  EXPECT_FALSE(CDrawObject_Geometry_Circle2_Point::IntersectCircles(100, 100, 100, 100, 50, 50, &p, &q));
  EXPECT_EQ(NO_POINT_MARKER, p.x);
  // Equal circles side by side: on the vertical line halfway between the centres.
  ASSERT_TRUE(CDrawObject_Geometry_Circle2_Point::IntersectCircles(0, 0, 1000, 0, 800, 800, &p, &q));
  EXPECT_EQ(500, p.x);
  EXPECT_EQ(500, q.x);
  EXPECT_EQ(-p.y, q.y);
}

TEST(CircleIntersectionRoutines, ATouchingLineGivesOnePoint) {
  POINT p, q;
  ASSERT_TRUE(IntersectLineCircle(-500, 1000, 700, 1000, 0, 0, 1000, &p, &q));
  EXPECT_EQ(0, p.x);
  EXPECT_EQ(0, q.x);
  EXPECT_EQ(1000, p.y);
  EXPECT_FALSE(SolveLineCircle(0.5, 1e9, 0, 0, 100, &p, &q));
}

TEST_F(TangentsTest, TheIntersectionMarkVanishesWhileApartAndComesBack) {
  auto* c = Circle(10000, 10000, 2000);
  auto* l = Line(POINT{5000, 10000}, POINT{15000, 10500});
  auto* x = Build<CDrawObject_Geometry_Circle_Line_Point>({c, l}, 0, 0);
  ASSERT_TRUE(x->HasResult());
  for (int i : {0, 2}) {
    EXPECT_NEAR(2000, Dist(At(x, i), POINT{10000, 10000}), 2.5);
    EXPECT_LE(LineDist(At(x, i), POINT{5000, 10000}, POINT{15000, 10500}), 2.0);
  }
  // The line drawn off the circle: nothing drawn, nothing hit, no key points.
  DragLine(l, 0, 5000);
  EXPECT_FALSE(x->HasResult());
  EXPECT_EQ(0, x->GetPoints(nullptr, -1, nullptr, nullptr));
  const POINT kept = At(x, 0);
  EXPECT_FALSE(x->HitTest(kept.x, kept.y));
  // Back through the circle: the points on both again.
  DragLine(l, 0, -4000);
  ASSERT_TRUE(x->HasResult());
  const POINT a = At(l, 0), b = At(l, 1);
  for (int i : {0, 2}) {
    EXPECT_NEAR(2000, Dist(At(x, i), POINT{10000, 10000}), 2.5);
    EXPECT_LE(LineDist(At(x, i), a, b), 2.0);
  }
  EXPECT_EQ(2, x->GetPoints(nullptr, -1, nullptr, nullptr));
}

TEST_F(TangentsTest, ATouchingLineCentresTheMarkOnItsOnePoint) {
  auto* c = Circle(10000, 10000, 2000);
  auto* l = Line(POINT{6000, 8000}, POINT{14000, 8000});
  auto* x = Build<CDrawObject_Geometry_Circle_Line_Point>({c, l}, 0, 0);
  EXPECT_EQ(10000, At(x, 0).x);
  EXPECT_EQ(8000, At(x, 0).y);
  EXPECT_EQ(At(x, 0).x, At(x, 2).x);
  CRect rc;
  EXPECT_EQ(CRect(9950, 7950, 10050, 8050), x->GetRect(rc));
  EXPECT_EQ(At(x, 0).x + 50, At(x, 1).x);
}

TEST(CircleIntersectionMark, ALineLevelOnTheCanvasCountsAsVertical) {
  // At 0.08 pixels a unit the ends 2 units apart in x share a canvas x: the line is vertical
  // at the first end's x (else it would cross the circle's centre line at x 1001).
  geomtest::CGeomTestEngine coarse(0.08);
  CDrawObject_Geometry_Circle_Line_Point x;
  x.m_pParent = &coarse;
  ASSERT_EQ(x.DocToCanvasPoint(1000, 0).x, x.DocToCanvasPoint(1002, 2000).x);
  POINT p, q;
  ASSERT_TRUE(x.FindIntersections(POINT{1000, 1000}, 500, POINT{1000, 0}, POINT{1002, 2000}, &p, &q));
  EXPECT_EQ(1000, p.x);
  EXPECT_EQ(1000, q.x);
  EXPECT_EQ(500, p.y);
  EXPECT_EQ(1500, q.y);
  x.m_pParent = nullptr;
}

TEST_F(TangentsTest, TwoCirclesMarkBothIntersectionsInTheFirstCirclesFrame) {
  auto* a = Circle(10000, 10000, 1500);
  auto* b = Circle(12000, 10000, 1500);
  auto* x = Build<CDrawObject_Geometry_Circle2_Point>({a, b}, 0, 0);
  ASSERT_TRUE(x->HasResult());
  EXPECT_EQ(11000, At(x, 0).x);
  EXPECT_EQ(11000, At(x, 2).x);
  EXPECT_NEAR(20000, At(x, 0).y + At(x, 2).y, 1);
  Drag(b, 0, 5000, 0);
  EXPECT_FALSE(x->HasResult());
  Drag(b, 0, -5000, 1000);
  EXPECT_TRUE(x->HasResult());
  for (int i : {0, 2}) {
    EXPECT_NEAR(1500, Dist(At(x, i), Centre(a)), 2.5);
    EXPECT_NEAR(1500, Dist(At(x, i), Centre(b)), 2.5);
  }
}

}  // namespace

}  // namespace tangentsintersections_test
