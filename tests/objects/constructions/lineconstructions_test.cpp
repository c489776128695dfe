// The constructions of a new line on one line: the worked examples of the extension, the
// perpendicular from a point and the perpendicular bisector, then over random lines the
// extension on the clicked side stopping at the line's ends, the perpendicular at a right
// angle with its mark on the point's side and in each of the four angles, the parallel
// through its point scaling with the line, the bisector through the midpoint, and lines of
// no length that would divide by nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/geomath.h"
#include "objects/constructions/lineextend.h"
#include "objects/constructions/linepoints.h"
#include "objects/constructions/lineparallel.h"
#include "objects/constructions/lineupright.h"
#include "tests/support/objects/constructions/line_testbed.h"
#include "tests/support/platform/gdi/recording_graphics.h"

namespace lineconstructions_test {

namespace {

using geomtest::Cosine;
using geomtest::Dist;
using geomtest::FromLine;

class LineConstructionsTest : public geomtest::LineTestBed {
 protected:
  static bool Finite(const CGeometryObject* p) {
    for (int i = 0; i < p->m_nPointCount; ++i)
      if (std::abs(At(p, i).x) > 100000000 || std::abs(At(p, i).y) > 100000000) return false;
    return true;
  }
};

// ---- Worked examples ----

TEST_F(LineConstructionsTest, TheExtensionGoesBeyondTheEndOnTheClickedSide) {
  struct Case {
    POINT click, e0, e1;
  };
  const Case cases[] = {
      {{-1500, 300}, {-1500, 0}, {4000, 0}},  // the foot beyond A: to the foot
      {{1000, 300}, {-2000, 0}, {4000, 0}},   // nearer A, inside: half the length beyond A
      {{2000, 300}, {0, 0}, {6000, 0}},       // the middle: beyond B
      {{5000, -700}, {0, 0}, {5000, 0}},      // the foot beyond B
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "click " << k.click.x << "," << k.click.y);
    CDrawObject_Basic_Line* l = Line({0, 0}, {4000, 0});
    auto* e = Build<CDrawObject_Geometry_Line_Extend>({l}, k.click.x, k.click.y);
    EXPECT_EQ(CPoint(k.e0), CPoint(At(e, 0)));
    EXPECT_EQ(CPoint(k.e1), CPoint(At(e, 1)));
    EXPECT_EQ(CPoint(0, 0), CPoint(At(e, 2)));
    EXPECT_EQ(CPoint(4000, 0), CPoint(At(e, 3)));
    EXPECT_EQ(0x32000000u, e->m_LineStyle.m_nDash);
  }
}

TEST_F(LineConstructionsTest, TheExtensionDrawsTwoPiecesOutsideTheLine) {
  CDrawObject_Basic_Line* l = Line({0, 0}, {40, 0});
  auto* e = Build<CDrawObject_Geometry_Line_Extend>({l}, -15, 3);
  gditest::RecordingGraphics g(64);
  e->Draw(&g, 0u);
  EXPECT_FALSE(g.Strokes().empty());
  for (const gditest::DrawnPath& s : g.Strokes())
    for (const POINT& p : s.points) EXPECT_FALSE(p.x > 0 && p.x < 40) << g.Describe();
}

TEST_F(LineConstructionsTest, ThePerpendicularFromAPoint) {
  CDrawObject_Basic_Line* l = Line({0, 0}, {4000, 0});
  // Far from the line: from the point to its foot, the mark a 2 mm square below the line.
  auto* u = Build<CDrawObject_Geometry_Point_Line_Upright>({l, Point({2000, 1500})}, 0, 0);
  EXPECT_EQ(CPoint(2000, 0), CPoint(At(u, 0)));
  EXPECT_EQ(CPoint(2000, 1500), CPoint(At(u, 1)));
  EXPECT_EQ(CPoint(2000, 0), CPoint(At(u, 2)));
  EXPECT_EQ(CPoint(2200, 200), CPoint(At(u, 3)));
  // Within 3 mm of the foot: the 20 mm segment centred on the foot.
  auto* v = Build<CDrawObject_Geometry_Point_Line_Upright>({l, Point({2000, 200})}, 0, 0);
  const POINT e0 = At(v, 0), e1 = At(v, 1);
  EXPECT_EQ(2000, e0.x);
  EXPECT_EQ(2000, e1.x);
  EXPECT_EQ(2000, std::abs(e0.y - e1.y));
  EXPECT_EQ(0, e0.y + e1.y);
  // The point above the line: the mark above it.
  auto* w = Build<CDrawObject_Geometry_Point_Line_Upright>({l, Point({1000, -2500})}, 0, 0);
  EXPECT_EQ(CPoint(1000, -2500), CPoint(At(w, 0)));
  EXPECT_EQ(-200, At(w, 3).y);
}

TEST_F(LineConstructionsTest, ThePerpendicularBisectorOfAHorizontalLine) {
  CDrawObject_Basic_Line* l = Line({0, 0}, {4000, 0});
  auto* b = Build<CDrawObject_Geometry_Line_Upright_Deuce>({l}, 0, 0);
  EXPECT_EQ(CPoint(2000, -2000), CPoint(At(b, 0)));
  EXPECT_EQ(CPoint(2000, 2000), CPoint(At(b, 1)));
}

// ---- Over random lines ----

struct Case {
  POINT a, b;
  POINT p;     // a point off the line
  int dx, dy;  // a move of the line's end B
};

std::vector<Case> Cases(unsigned nSeed) {
  std::mt19937 rng(nSeed);
  std::uniform_int_distribution<int> pos(10000, 40000), off(-5000, 5000);
  std::vector<Case> out;
  while (out.size() < 40) {
    Case k{{pos(rng), pos(rng)}, {pos(rng), pos(rng)}, {pos(rng), pos(rng)}, off(rng), off(rng)};
    if (geomtest::Dist(k.a, k.b) < 4000 || geomtest::FromLine(k.p, k.a, k.b) < 1000) continue;
    if (geomtest::Dist(k.a, POINT{k.b.x + k.dx, k.b.y + k.dy}) < 4000) continue;
    out.push_back(k);
  }
  return out;
}

TEST_F(LineConstructionsTest, TheExtensionStartsOnTheClickedSideAndItsEndsStopAtTheLine) {
  for (const Case& k : Cases(310)) {
    SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y << " - " << k.b.x << "," << k.b.y);
    CDrawObject_Basic_Line* l = Line(k.a, k.b);
    // Clicked beside the line a quarter of the way from A: it extends beyond A.
    const POINT click{k.a.x + (k.b.x - k.a.x) / 4 + 150, k.a.y + (k.b.y - k.a.y) / 4 - 150};
    auto* e = Build<CDrawObject_Geometry_Line_Extend>({l}, click.x, click.y);
    EXPECT_EQ(CPoint(k.b), CPoint(At(e, 1)));
    EXPECT_NEAR(Dist(k.a, k.b) * 1.5, Dist(At(e, 0), k.b), 2.0);
    EXPECT_LE(FromLine(At(e, 0), k.a, k.b), 1.5);
    // Its end dragged inward past A stops at A; dragged outward it stays on the line.
    Drag(e, 0, 2 * (k.b.x - k.a.x), 2 * (k.b.y - k.a.y));
    EXPECT_EQ(CPoint(k.a), CPoint(At(e, 0)));
    Drag(e, 0, (k.a.x - k.b.x) / 2, (k.a.y - k.b.y) / 2);
    EXPECT_LE(FromLine(At(e, 0), k.a, k.b), 2.0);
    EXPECT_GT(Dist(At(e, 0), k.b), Dist(k.a, k.b));
    // The line's end moved: the extension's ends keep their ratios on the line.
    const double r = Dist(At(e, 0), k.a) / Dist(k.a, k.b);
    Drag(l, 1, k.dx, k.dy);
    const POINT b2{k.b.x + k.dx, k.b.y + k.dy};
    EXPECT_EQ(CPoint(b2), CPoint(At(e, 3)));
    EXPECT_LE(FromLine(At(e, 0), k.a, b2), 2.0);
    EXPECT_NEAR(r, Dist(At(e, 0), k.a) / Dist(k.a, b2), 0.01);
  }
}

TEST_F(LineConstructionsTest, ThePerpendicularMeetsTheLineAtARightAngleWithItsMarkOnThePointsSide) {
  for (const Case& k : Cases(311)) {
    SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y << " - " << k.b.x << "," << k.b.y << " p " << k.p.x << ","
                                    << k.p.y);
    CDrawObject_Basic_Line* l = Line(k.a, k.b);
    CDrawObject_Basic_Point* p = Point(k.p);
    // Selected point first: the line is still the line.
    auto* u = Build<CDrawObject_Geometry_Point_Line_Upright>({p, l}, 0, 0);
    const auto check = [&](POINT a, POINT b, POINT pt) {
      const POINT f = At(u, 2), d = At(u, 3);
      EXPECT_LE(FromLine(f, a, b), 1.5);
      EXPECT_LT(Cosine(f, pt, a, b), 0.003);
      EXPECT_TRUE((CPoint(At(u, 0)) == pt && CPoint(At(u, 1)) == f) ||
                  (CPoint(At(u, 1)) == pt && CPoint(At(u, 0)) == f));
      // The mark: 2 mm along the line and 2 mm towards the point.
      const double vx = (double)d.x - f.x, vy = (double)d.y - f.y;
      EXPECT_NEAR(282.8, std::hypot(vx, vy), 5.0);
      EXPECT_GT(vx * (pt.x - f.x) + vy * (pt.y - f.y), 0);
      EXPECT_NEAR(0.7071, Cosine(f, d, a, b), 0.01);
    };
    check(k.a, k.b, k.p);
    Drag(l, 1, k.dx, k.dy);
    const POINT b2{k.b.x + k.dx, k.b.y + k.dy};
    if (FromLine(k.p, k.a, b2) > 400) check(k.a, b2, k.p);
    Drag(p, 0, -k.dy / 2, k.dx / 2);
    const POINT p2 = At(p, 0);
    if (FromLine(p2, k.a, b2) > 400) check(k.a, b2, p2);
  }
}

TEST_F(LineConstructionsTest, ThePerpendicularsMarkMovesIntoEachOfTheFourAngles) {
  CDrawObject_Basic_Line* l = Line({10000, 20000}, {30000, 8000});
  auto* u = Build<CDrawObject_Geometry_Point_Line_Upright>({l, Point({22000, 25000})}, 0, 0);
  const POINT f = At(u, 2);
  const double t = AngleOfLine(10000, 20000, 30000, 8000);
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    const double a = t + (2 * q + 1) * 3.14159265358979323846 / 4;
    const POINT to{f.x + (LONG)(600 * std::cos(a)), f.y - (LONG)(600 * std::sin(a))};
    const POINT d = At(u, 3);
    Drag(u, 2, to.x - d.x, to.y - d.y);
    const POINT d2 = At(u, 3);
    EXPECT_NEAR(0.0, NormalizeAngle(AngleOfLine(f.x, f.y, d2.x, d2.y) - a, 0), 0.01);
    EXPECT_NEAR(0.7071, Cosine(f, d2, At(l, 0), At(l, 1)), 0.01);
  }
}

TEST_F(LineConstructionsTest, TheParallelStaysParallelThroughItsPointAndScalesWithTheLine) {
  for (const Case& k : Cases(312)) {
    SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y << " - " << k.b.x << "," << k.b.y);
    CDrawObject_Basic_Line* l = Line(k.a, k.b);
    CDrawObject_Basic_Point* p = Point(k.p);
    auto* q = Build<CDrawObject_Geometry_Point_Line_Parallel>({l, p}, 0, 0);
    EXPECT_LE(Dist(MidPoint(At(q, 0).x, At(q, 0).y, At(q, 1).x, At(q, 1).y), k.p), 1.5);
    EXPECT_NEAR(1.0, Cosine(At(q, 0), At(q, 1), k.a, k.b), 1e-6);
    Drag(l, 1, k.dx, k.dy);
    const POINT b2{k.b.x + k.dx, k.b.y + k.dy};
    EXPECT_NEAR(1.0, Cosine(At(q, 0), At(q, 1), k.a, b2), 1e-4);
    EXPECT_LE(FromLine(k.p, At(q, 0), At(q, 1)), 2.0);
    EXPECT_NEAR(Dist(k.a, b2), Dist(At(q, 0), At(q, 1)), 3.0);
    Drag(p, 0, k.dy / 3, -k.dx / 3);
    EXPECT_LE(FromLine(At(p, 0), At(q, 0), At(q, 1)), 2.0);
    EXPECT_NEAR(1.0, Cosine(At(q, 0), At(q, 1), k.a, b2), 1e-4);
  }
}

TEST_F(LineConstructionsTest, TheBisectorPassesThroughTheMidpointAndIsAsLongAsTheLine) {
  for (const Case& k : Cases(342)) {
    CDrawObject_Basic_Line* l = Line(k.a, k.b);
    auto* b = Build<CDrawObject_Geometry_Line_Upright_Deuce>({l}, 0, 0);
    const auto check = [&](POINT a, POINT e) {
      const POINT m = MidPoint(At(b, 0).x, At(b, 0).y, At(b, 1).x, At(b, 1).y);
      EXPECT_LE(Dist(m, MidPoint(a.x, a.y, e.x, e.y)), 3.0);
      EXPECT_NEAR(Dist(a, e), Dist(At(b, 0), At(b, 1)), 3.0);
      EXPECT_LT(Cosine(At(b, 0), At(b, 1), a, e), 0.001);
    };
    check(k.a, k.b);
    Drag(l, 1, k.dx, k.dy);
    check(k.a, POINT{k.b.x + k.dx, k.b.y + k.dy});
    // Dragged as a whole it stays.
    const POINT e0 = At(b, 0);
    Drag(b, DRAG_HANDLE_MOVE, 500, 500);
    EXPECT_EQ(CPoint(e0), CPoint(At(b, 0)));
  }
}

TEST_F(LineConstructionsTest, PlacedPerpendicularAndParallelFollowTheLineAndMoveAsAWhole) {
  CDrawObject_Basic_Line* l = Line({10000, 10000}, {20000, 10000});
  auto* u = Build<CDrawObject_Geometry_Line_Upright>({l}, 14000, 13000);
  EXPECT_EQ(CPoint(14000, 10000), CPoint(At(u, 0)));
  EXPECT_EQ(CPoint(14000, 13000), CPoint(At(u, 1)));
  auto* q = Build<CDrawObject_Geometry_Line_Parallel>({l}, 15000, 16000);
  EXPECT_EQ(CPoint(10000, 16000), CPoint(At(q, 0)));
  EXPECT_EQ(CPoint(20000, 16000), CPoint(At(q, 1)));
  // The line turned about A: the foot end stays on the line; the parallel turns about its
  // first end and keeps its length.
  Drag(l, 1, 0, -10000);
  EXPECT_LE(FromLine(At(u, 0), POINT{10000, 10000}, POINT{20000, 0}), 1.5);
  EXPECT_EQ(CPoint(14000, 13000), CPoint(At(u, 1)));
  EXPECT_EQ(CPoint(10000, 16000), CPoint(At(q, 0)));
  EXPECT_NEAR(1.0, Cosine(At(q, 0), At(q, 1), POINT{10000, 10000}, POINT{20000, 0}), 1e-6);
  EXPECT_NEAR(10000, Dist(At(q, 0), At(q, 1)), 2.0);
  // Both may be moved as a whole.
  const POINT q0 = At(q, 0);
  Drag(q, DRAG_HANDLE_MOVE, 300, 400);
  EXPECT_EQ(CPoint(q0.x + 300, q0.y + 400), CPoint(At(q, 0)));
  // An end dragged slides along the perpendicular through the other end's foot.
  Drag(u, 1, 500, 2000);
  EXPECT_LT(Cosine(At(u, 0), At(u, 1), POINT{10000, 10000}, POINT{20000, 0}), 0.001);
}

// A parallel that counts how often it is computed while following.
int g_nParallelFollows = 0;
class CountingParallel : public CDrawObject_Geometry_Point_Line_Parallel {
 public:
  void MoveHandle(CDragState& drag, int dx, int dy) override {
    if (GetDragSubject() != this) ++g_nParallelFollows;
    CDrawObject_Geometry_Point_Line_Parallel::MoveHandle(drag, dx, dy);
  }
};

TEST_F(LineConstructionsTest, AChainOfParallelsFollowsOnceAStep) {
  // Each parallel is built on the line before and on a point of that line: it is reached from
  // both, and everything after it as well.
  constexpr int kLinks = 16;
  CDrawObject_Basic_Line* first = Line({10000, 10000}, {16000, 10000});
  CGeometryObject* line = first;
  std::vector<CGeometryObject*> mids;
  for (int i = 0; i < kLinks; ++i) {
    CRect rc;
    line->GetRect(rc);
    auto* p = Build<CDrawObject_Geometry_Line_Point>({line}, rc.left + rc.Width() / 3, rc.top + 500);
    line = Build<CountingParallel>({line, p}, 0, 0);
    mids.push_back(Build<CDrawObject_Geometry_Line_Center>({line}, 0, 0));
  }
  g_nParallelFollows = 0;
  Drag(first, 1, 0, -3000);
  EXPECT_EQ(kLinks, g_nParallelFollows);
  // The last link followed: parallel to the turned line, its midpoint on it.
  EXPECT_NEAR(1.0, Cosine(At(line, 0), At(line, 1), POINT{10000, 10000}, POINT{16000, 7000}), 1e-3);
  EXPECT_LE(FromLine(At(mids.back(), 0), At(line, 0), At(line, 1)), 2.0);
}

TEST_F(LineConstructionsTest, ALineOfNoLengthLeavesEveryConstructionFinite) {
  CDrawObject_Basic_Line* l = Line({10000, 10000}, {14000, 10000});
  CDrawObject_Basic_Point* p = Point({12000, 15000});
  std::vector<CGeometryObject*> all = {
      Build<CDrawObject_Geometry_Line_Extend>({l}, 9000, 10500),
      Build<CDrawObject_Geometry_Point_Line_Upright>({l, p}, 0, 0),
      Build<CDrawObject_Geometry_Point_Line_Parallel>({l, p}, 0, 0),
      Build<CDrawObject_Geometry_Line_Upright>({l}, 11000, 12000),
      Build<CDrawObject_Geometry_Line_Parallel>({l}, 11000, 12000),
      Build<CDrawObject_Geometry_Line_Upright_Deuce>({l}, 0, 0),
  };
  // B onto A, then away again, then the point onto the line.
  Drag(l, 1, -4000, 0);
  for (CGeometryObject* c : all) EXPECT_TRUE(Finite(c)) << c->GetObjectType();
  Drag(l, 1, 3000, 3000);
  for (CGeometryObject* c : all) EXPECT_TRUE(Finite(c)) << c->GetObjectType();
  Drag(p, 0, -2000, -5000);
  for (CGeometryObject* c : all) EXPECT_TRUE(Finite(c)) << c->GetObjectType();
}

}  // namespace

}  // namespace lineconstructions_test
