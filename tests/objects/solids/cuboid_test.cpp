// The cuboid and the cube: which faces are filled in which order and which edges are stroked
// with which pen for depth vectors in every quadrant, on the axes and zero; corner and depth
// drags; the silhouette hit test against the hull of the eight vertices; pick edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "objects/solids/cuboid.h"
#include "tests/objects/solids/solid_fixture.h"

namespace cuboid_test {

namespace {

using Cuboid = CDrawObject_Geometry_Solid_Cuboid;
using Cube = CDrawObject_Geometry_Solid_Cube;

// The colours differ in their low byte, so the recorded list of fill colours tells which face was
// painted and in what order.
constexpr DWORD kFront = 0xFF000001, kBack = 0xFF000002, kTop = 0xFF000003, kBottom = 0xFF000004, kLeft = 0xFF000005,
                kRight = 0xFF000006;

// Every face filled with a colour of its own.
void SetFills(Cuboid& c) {
  c.m_FillStyle = solidtest::SolidFill(kFront);
  c.m_BackFill = solidtest::SolidFill(kBack);
  c.m_TopFill = solidtest::SolidFill(kTop);
  c.m_BottomFill = solidtest::SolidFill(kBottom);
  c.m_LeftFill = solidtest::SolidFill(kLeft);
  c.m_RightFill = solidtest::SolidFill(kRight);
}

// A front face 40 x 30 at (100, 100) with depth vector (dx, dy), in device pixels.
std::vector<POINT> Points(int dx, int dy) {
  return {{100, 100}, {140, 100}, {140, 130}, {100, 130}, {140 + dx, 100 + dy}};
}

struct QuadrantCase {
  const char* name;
  int dx, dy;
  // The pairs must be spelled as in kEdges, because the lookup compares both numbers in order: {4,
  // 5} would never match the edge {5, 4}, which would then be expected with the visible pen.
  std::set<std::pair<int, int>> hidden;  // edges stroked with the hidden-line pen
  std::vector<DWORD> fills;
};

// With depth (10, -10) the back corner 7 lands at (110, 120), inside the front face of 100 to 140
// by 100 to 130, so the three edges that meet there are hidden. The fills run from the back face
// over the two covered sides and the two visible ones to the front. On an axis only one back edge
// crosses the front face, and two sides fold to a line and get no fill.
const QuadrantCase kQuadrants[] = {
    {"up and to the right", 10, -10, {{6, 7}, {5, 7}, {3, 7}}, {kBack, kBottom, kLeft, kTop, kRight, kFront}},
    {"down and to the right", 10, 10, {{5, 4}, {5, 7}, {0, 5}}, {kBack, kTop, kLeft, kBottom, kRight, kFront}},
    {"up and to the left", -10, -10, {{4, 6}, {6, 7}, {2, 6}}, {kBack, kBottom, kRight, kTop, kLeft, kFront}},
    {"down and to the left", -10, 10, {{5, 4}, {4, 6}, {1, 4}}, {kBack, kTop, kRight, kBottom, kLeft, kFront}},
    {"straight up", 0, -10, {{6, 7}}, {kBack, kBottom, kTop, kFront}},
    {"straight down", 0, 10, {{5, 4}}, {kBack, kTop, kBottom, kFront}},
    {"to the right", 10, 0, {{5, 7}}, {kBack, kLeft, kRight, kFront}},
    {"to the left", -10, 0, {{4, 6}}, {kBack, kRight, kLeft, kFront}},
    {"no depth", 0, 0, {}, {kBack, kFront}},
};

// Four front edges, four back edges, then the four that connect them. The back vertices do not
// follow the front order: 5, 4, 6 and 7 lie behind 0, 1, 2 and 3.
const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {5, 4}, {4, 6},
                           {6, 7}, {5, 7}, {0, 5}, {3, 7}, {1, 4}, {2, 6}};

}  // namespace

TEST(CuboidTest, FacesBackToFrontAndEveryEdgeWithOnePen) {
  for (const QuadrantCase& c : kQuadrants) {
    SCOPED_TRACE(c.name);
    Cuboid cuboid;
    solidtest::SetPens(cuboid);
    SetFills(cuboid);
    const std::vector<POINT> p = Points(c.dx, c.dy);
    POINT v[CUBOID_VERTEX_COUNT];
    Cuboid::ComputeVertices(p.data(), v);
    gditest::RecordingGraphics g(256);
    cuboid.Draw(&g, p.data());
    EXPECT_EQ(c.fills, solidtest::FillColors(g)) << g.Describe();
    // The total catches a hidden segment that belongs to none of the listed edges. It is also the
    // only edge check without depth, where no edge may be hidden.
    EXPECT_EQ(c.hidden.size(), solidtest::Segments(g, solidtest::kHiddenColor).size()) << g.Describe();
    if (c.dx == 0 && c.dy == 0) continue;  // the connecting edges have no length
    for (const auto& e : kEdges) {
      const bool bHidden = c.hidden.count({e[0], e[1]}) > 0;
      // One stroke with the right pen and none with the other: an edge drawn twice fails just like
      // one left out.
      EXPECT_EQ(bHidden ? 1 : 0, solidtest::CountSegment(g, solidtest::kHiddenColor, v[e[0]], v[e[1]]))
          << e[0] << "-" << e[1] << "\n"
          << g.Describe();
      EXPECT_EQ(bHidden ? 0 : 1, solidtest::CountSegment(g, solidtest::kLineColor, v[e[0]], v[e[1]]))
          << e[0] << "-" << e[1] << "\n"
          << g.Describe();
    }
  }
}

TEST(CuboidTest, HiddenLineWithoutPenHidesBackEdgesExceptInDragFeedback) {
  Cuboid cuboid;
  solidtest::SetPens(cuboid);
  cuboid.m_HiddenLine.m_nDash = LINE_DASH_NONE;
  SetFills(cuboid);
  const std::vector<POINT> p = Points(10, -10);
  gditest::RecordingGraphics g(256);
  cuboid.Draw(&g, p.data());
  EXPECT_EQ(9u, g.Strokes().size()) << "the three back edges are left out\n" << g.Describe();
  // Without this the 9 strokes and the fills of the first drawing would count in the second.
  g.Clear();
  solidtest::DragState feedback(DRAG_HANDLE_NONE, true);
  cuboid.Draw(&g, p.data());
  EXPECT_EQ(12u, g.Strokes().size()) << "every edge as a feedback line\n" << g.Describe();
  EXPECT_TRUE(solidtest::FillColors(g).empty()) << "no faces while dragged";
}

TEST(CuboidTest, CornerDragsKeepTheCuboidDepthAndScaleTheCubes) {
  {
    Cuboid cuboid;
    solidtest::ResetWorkPoints(cuboid);
    const POINT d = {cuboid.m_pPoints[4].x - cuboid.m_pPoints[1].x, cuboid.m_pPoints[4].y - cuboid.m_pPoints[1].y};
    // The work points are not reset between the corners, and the depth must still equal d, taken
    // before the first drag, after each of them.
    for (int h = 0; h < 4; ++h) {
      SCOPED_TRACE(h);
      solidtest::DragState drag(h);
      cuboid.MoveHandle(drag, 700, -400);
      const POINT* w = cuboid.m_pWorkPoints;
      EXPECT_EQ(d.x, w[4].x - w[1].x);
      EXPECT_EQ(d.y, w[4].y - w[1].y);
      EXPECT_EQ(w[0].y, w[1].y) << "the front face stays axis-parallel";
      EXPECT_EQ(w[1].x, w[2].x);
      EXPECT_GE(w[1].x - w[0].x, 300);
      EXPECT_GE(w[3].y - w[0].y, 300);
    }
    // The depth handle moves P4 alone.
    solidtest::DragState drag(4);
    const POINT before[4] = {cuboid.m_pWorkPoints[0], cuboid.m_pWorkPoints[1], cuboid.m_pWorkPoints[2],
                             cuboid.m_pWorkPoints[3]};
    const POINT p4 = cuboid.m_pWorkPoints[4];
    cuboid.MoveHandle(drag, -2500, 1800);
    EXPECT_EQ(p4.x - 2500, cuboid.m_pWorkPoints[4].x);
    EXPECT_EQ(p4.y + 1800, cuboid.m_pWorkPoints[4].y);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(solidtest::Same(before[i], cuboid.m_pWorkPoints[i]));
  }
  {
    Cube cube;
    solidtest::ResetWorkPoints(cube);
    const POINT* p = cube.m_pPoints;
    const POINT d = {p[4].x - p[1].x, p[4].y - p[1].y};
    solidtest::DragState drag(2);
    // The cube's face and depth grow by the same factor, here 2, where the cuboid above keeps its
    // depth whatever the corner does.
    cube.MoveHandle(drag, 3000, 3000);
    const POINT* w = cube.m_pWorkPoints;
    ASSERT_EQ(2 * (p[1].x - p[0].x), w[1].x - w[0].x) << "the face doubled";
    EXPECT_EQ(w[1].x - w[0].x, w[3].y - w[0].y) << "and stayed square";
    EXPECT_EQ(2 * d.x, w[4].x - w[1].x);
    EXPECT_EQ(2 * d.y, w[4].y - w[1].y);
  }
}

// The hit test is the silhouette: the hull of the eight vertices, for every quadrant.
TEST(CuboidTest, HitTestFollowsTheSilhouetteOfEachQuadrant) {
  for (const QuadrantCase& c : kQuadrants) {
    SCOPED_TRACE(c.name);
    Cuboid cuboid;
    // Without an engine document units are canvas units: a front face 4000 x 3000.
    const POINT pts[5] = {{0, 1000}, {4000, 1000}, {4000, 4000}, {0, 4000}, {4000 + 100 * c.dx, 1000 + 100 * c.dy}};
    std::copy(pts, pts + 5, cuboid.m_pPoints);
    cuboid.m_x = 2000;
    cuboid.m_y = 2000;
    POINT v[CUBOID_VERTEX_COUNT];
    Cuboid::ComputeVertices(pts, v);
    // The vertices' hull by the monotone chain, then points well inside and outside of it.
    std::vector<POINT> s(v, v + CUBOID_VERTEX_COUNT);
    std::sort(s.begin(), s.end(), [](POINT a, POINT b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto cross = [](POINT o, POINT a, POINT b) {
      return (double)(a.x - o.x) * (b.y - o.y) - (double)(a.y - o.y) * (b.x - o.x);
    };
    std::vector<POINT> hull;
    // The first pass builds one chain from the sorted points, the second the other from the
    // reversed ones. Popping at zero too drops collinear and doubled points, as when there is no
    // depth and each back vertex falls on a front one. The index start protects the first chain
    // from the second pass, and each pass drops its last point because the other chain begins
    // there.
    for (int pass = 0; pass < 2; ++pass) {
      const size_t start = hull.size();
      for (const POINT& q : s) {
        while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), q) <= 0) hull.pop_back();
        hull.push_back(q);
      }
      hull.pop_back();
      std::reverse(s.begin(), s.end());
    }
    // Signed distance to the hull: negative inside.
    auto outside = [&](int x, int y) {
      double d = -1e9;
      for (size_t i = 0; i < hull.size(); ++i) {
        const POINT a = hull[i], b = hull[(i + 1) % hull.size()];
        const double len = std::hypot((double)b.x - a.x, (double)b.y - a.y);
        if (len == 0) continue;
        // The hull turns so that cross is positive inside, and for an inner point the largest
        // value belongs to the nearest edge. For the edge (0, 1000) to (4000, 1000) and the point
        // (2000, 1500), cross is 2000000; divided by 4000 and negated, that gives -500.
        d = std::max(d, -cross(a, b, POINT{x, y}) / len);
      }
      return d;
    };
    int nInside = 0, nOutside = 0;
    for (int y = -1500; y <= 6500; y += 250) {
      for (int x = -1500; x <= 6500; x += 250) {
        const double d = outside(x, y);
        // Grid points such as (0, 1000) can lie right on the outline, where rounding decides, so a
        // band of 20 is left out.
        if (std::abs(d) < 20) continue;
        // The hit test takes document positions, so the object's place of 2000 is added to the
        // local point.
        const bool bHit = cuboid.HitTest(x + 2000, y + 2000);
        ASSERT_EQ(d < 0, bHit) << x << ", " << y << " at " << d;
        (d < 0 ? nInside : nOutside)++;
      }
    }
    // Keeps the sweep from passing with hardly a point on one side. Even without depth, 15 by 11 =
    // 165 grid points lie inside.
    EXPECT_GT(nInside, 100);
    EXPECT_GT(nOutside, 100);
  }
}

TEST(CuboidTest, OffersTwelveEdgesAndEightPoints) {
  Cuboid cuboid;
  cuboid.m_x = 1000;
  cuboid.m_y = 1000;
  POINT v[CUBOID_VERTEX_COUNT];
  int nKind = 0;
  ASSERT_EQ(8, cuboid.GetPoints(v, -1, &nKind, nullptr));
  EXPECT_EQ(-1, nKind);
  EXPECT_EQ(8, cuboid.GetOutlinePointCount());
  EXPECT_EQ(5, cuboid.GetHandlePoints(nullptr));
  for (const auto& e : kEdges) {
    SCOPED_TRACE(std::to_string(e[0]) + "-" + std::to_string(e[1]));
    POINT a, b;
    cuboid.GetAdjustHandlePos(&a, e[0], nullptr);
    cuboid.GetAdjustHandlePos(&b, e[1], nullptr);
    EXPECT_TRUE(solidtest::Same(a, v[e[0]]));
    int found[2] = {-1, -1};
    // A quarter along the edge: the hidden edges' middles lie on front edges.
    ASSERT_TRUE(cuboid.FindNearestEdge(1000 + a.x + (b.x - a.x) / 4, 1000 + a.y + (b.y - a.y) / 4, found));
    // An edge may be reported from either end, so the pairs are compared sorted.
    EXPECT_EQ(std::min(e[0], e[1]), std::min(found[0], found[1]));
    EXPECT_EQ(std::max(e[0], e[1]), std::max(found[0], found[1]));
  }
}

}  // namespace cuboid_test
