// The circles of regular polygons of 3 to 64 sides (through the vertices; touching the first
// edge at its middle) and after the polygon is scaled; the region fill of two overlapping
// circles for a click in the lens, in one circle only and outside both, checked on a raster of
// points, with its flags stored and a moved circle moving the region; the path fill of three
// lines in any order and direction and of two lines and an arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "model/geomath.h"
#include "model/geomcombo.h"
#include "objects/constructions/polygoncircle.h"
#include "objects/constructions/regionfill.h"
#include "objects/shapes/arc.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/polygon.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/objects/constructions/construction_testbed.h"

namespace regionfill_test {

namespace {

// A regular polygon of n sides, as the side-count dialog would make it.
class Polygon : public CDrawObject_Basic_Polygon_Equilateral {
 public:
  explicit Polygon(int n) : m_n(n) {}
  int GetVertexCount() override { return m_n; }
  int m_n;
};

class RegionFillTest : public geomtest::ConstructionTestBed {
 protected:
  Polygon* RegularPolygon(int n, int x, int y) {
    auto* p = Own(new Polygon(n));
    EXPECT_TRUE(p->InitAfterInsert(nullptr));
    return m_engine.Place(p, x, y);
  }
  CDrawObject_Basic_Circle* Circle(POINT centre, int r) {
    auto* c = Own(new CDrawObject_Basic_Circle(4, 2 * r));
    return m_engine.Place(c, centre.x - r, centre.y - r);
  }
  template <class T>
  T* Segment(T* p, std::initializer_list<POINT> pts) {
    Own(p);
    LONG l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    for (const POINT& q : pts) {
      l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
    }
    p->m_nWidth = r - l;
    p->m_nHeight = b - t;
    int i = 0;
    for (const POINT& q : pts) p->m_pPoints[i++] = POINT{q.x - l, q.y - t};
    return m_engine.Place(p, l, t);
  }
  CDrawObject_Basic_Line* Line(POINT a, POINT b) { return Segment(new CDrawObject_Basic_Line, {a, b}); }
  CDrawObject_Basic_Arc* Arc(POINT a, POINT b, POINT through) {
    return Segment(new CDrawObject_Basic_Arc, {a, b, through});
  }
  // The shapes in a new figure whose frame is their bounds, as the editor groups them.
  void Figure(std::initializer_list<CGeometryObject*> shapes) {
    auto* figure = m_engine.Place(Own(new CGeometryCombo), 0, 0);
    for (CGeometryObject* p : shapes) figure->LinkDependent(p);
    GetFigureServices(figure)->UpdateBounds();
  }

  // Whether the fill's region holds each document point of a raster over [l, r] x [t, b] as
  // expected; points for which near() is true are left out.
  void ExpectRaster(const CGeometryObject& fill, CRect rc, const std::function<bool(POINT)>& inside,
                    const std::function<bool(POINT)>& near) {
    // The shape is built once for the raster.
    CRgn rgn;
    Gdiplus::GraphicsPath path;
    std::function<bool(CPoint)> hit;
    if (const auto* f = dynamic_cast<const CDrawObject_Geometry_Fill_Intersect*>(&fill)) {
      EXPECT_TRUE(f->CreateFillShape(rgn));
      hit = [&](CPoint q) { return rgn.PtInRegion(q.x, q.y) != FALSE; };
    } else {
      EXPECT_TRUE(dynamic_cast<const CDrawObject_Geometry_Path_Intersect&>(fill).CreateFillShape(path));
      hit = [&](CPoint q) { return path.IsVisible(q.x, q.y) != FALSE; };
    }
    int nChecked = 0, nInside = 0;
    for (LONG y = rc.top + 50; y < rc.bottom; y += 100) {
      for (LONG x = rc.left + 50; x < rc.right; x += 100) {
        const POINT p{x, y};
        if (near(p)) continue;
        const CPoint q = fill.DocToCanvasPoint(x, y);
        EXPECT_EQ(hit(q), inside(p)) << "at (" << x << ", " << y << ")";
        ++nChecked;
        nInside += inside(p) ? 1 : 0;
      }
    }
    EXPECT_GT(nInside, 10);
    EXPECT_GT(nChecked - nInside, 10);
  }
};

double DistanceTo(POINT p, POINT q) { return std::hypot((double)p.x - q.x, (double)p.y - q.y); }

TEST_F(RegionFillTest, PolygonCirclesPassThroughTheVerticesAndTouchTheFirstEdgeAtItsMiddle) {
  for (int n = 3; n <= 64; ++n) {
    SCOPED_TRACE(n);
    Polygon* p = RegularPolygon(n, 10000, 10000);
    auto* circum = Build<CDrawObject_Geometry_Polygon_Circum_Circle>({p}, 0, 0);
    auto* in = Build<CDrawObject_Geometry_Polygon_Inscribed_Circle>({p}, 0, 0);
    for (int nPass = 0; nPass < 2; ++nPass) {
      SCOPED_TRACE(nPass == 0 ? "as built" : "after the polygon was turned and scaled by a vertex");
      const POINT o = At(circum, 0);
      const double R = At(circum, 1).x - o.x;
      EXPECT_EQ(At(circum, 1).y, o.y);
      // Within the rounding of the circle and of the polygon's own vertices.
      for (int i = 0; i < n; ++i) EXPECT_NEAR(DistanceTo(o, At(p, i)), R, 4) << "vertex " << i;
      const POINT c = At(in, 0);
      const double r = At(in, 1).x - c.x;
      const POINT a = At(p, 0), b = At(p, 1);
      const POINT mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      EXPECT_NEAR(DistanceTo(c, mid), r, 3) << "the middle of the first edge on the circle";
      const double ex = (double)b.x - a.x, ey = (double)b.y - a.y;
      const double d = std::fabs(((double)c.x - a.x) * ey - ((double)c.y - a.y) * ex) / std::hypot(ex, ey);
      EXPECT_NEAR(d, r, 3) << "the first edge touches the circle";
      EXPECT_NEAR(DistanceTo(c, o), 0, 2) << "one centre";
      CRect rc;
      in->GetRect(rc);
      EXPECT_EQ(rc.Width(), 2 * (LONG)r);
      EXPECT_EQ(rc.left + (LONG)r, c.x);
      Drag(p, 1, 700, -300);
    }
  }
  // A regular hexagon of vertex distance 2000: radii 2000 and 2000 cos 30°.
  Polygon* h = RegularPolygon(6, 30000, 30000);
  auto* circum = Build<CDrawObject_Geometry_Polygon_Circum_Circle>({h}, 0, 0);
  auto* in = Build<CDrawObject_Geometry_Polygon_Inscribed_Circle>({h}, 0, 0);
  EXPECT_NEAR(At(circum, 1).x - At(circum, 0).x, 2000, 2);
  EXPECT_NEAR(At(in, 1).x - At(in, 0).x, 1732, 2);
  EXPECT_EQ(circum->GetHandlePoints(nullptr), 0) << "a whole circle has no handles";
}

struct LensCase {
  const char* name;
  POINT click;
  std::vector<BYTE> flags;
};

TEST_F(RegionFillTest, TheRegionOfTwoCirclesFollowsTheClick) {
  const POINT a{20000, 20000}, b{21500, 20000};
  const int r = 1000;
  const LensCase kCases[] = {
      {"in the lens", {20750, 20000}, {0, 0}},
      {"in the first circle only", {19500, 20000}, {0, 1}},
      {"outside both", {23000, 23000}, {1, 1}},
  };
  for (const LensCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto* c1 = Circle(a, r);
    auto* c2 = Circle(b, r);
    Figure({c1, c2});
    auto* fill = Build<CDrawObject_Geometry_Fill_Intersect>({c1, c2}, c.click.x, c.click.y);
    EXPECT_EQ(fill->m_arrOutside, c.flags);
    EXPECT_TRUE(fill->IsBackgroundFill());
    EXPECT_EQ(fill->GetHandlePoints(nullptr), 0);
    CRect rcFigure;
    fill->GetFigure()->GetRect(rcFigure);
    CRect rcFill;
    fill->GetRect(rcFill);
    EXPECT_EQ(rcFill, rcFigure) << "the fill takes the figure's frame";
    const auto inCircle = [&](POINT p, POINT o) { return DistanceTo(p, o) < r; };
    ExpectRaster(
        *fill, rcFigure,
        [&](POINT p) { return inCircle(p, a) == (c.flags[0] == 0) && inCircle(p, b) == (c.flags[1] == 0); },
        [&](POINT p) { return std::fabs(DistanceTo(p, a) - r) < 30 || std::fabs(DistanceTo(p, b) - r) < 30; });
    // The flags are stored.
    auto back = testsupport::Reloaded(*fill);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_arrOutside, c.flags);
  }
}

TEST_F(RegionFillTest, MovingACircleMovesTheFilledRegion) {
  auto* c1 = Circle({20000, 20000}, 1000);
  auto* c2 = Circle({21500, 20000}, 1000);
  Figure({c1, c2});
  auto* fill = Build<CDrawObject_Geometry_Fill_Intersect>({c1, c2}, 20750, 20000);
  const CPoint lensEdge = fill->DocToCanvasPoint(20600, 20000);
  EXPECT_TRUE(fill->HitTest(lensEdge.x, lensEdge.y));
  Drag(c2, 0, 400, 0);  // its centre: the whole circle
  EXPECT_FALSE(fill->HitTest(lensEdge.x, lensEdge.y)) << "the lens moved right with the circle";
  const CPoint moved = fill->DocToCanvasPoint(20950, 20000);
  EXPECT_TRUE(fill->HitTest(moved.x, moved.y));
}

TEST_F(RegionFillTest, ThreeLinesInAnyOrderAndDirectionFillTheirTriangle) {
  const POINT p[3] = {{10000, 10000}, {14000, 10000}, {12000, 13000}};
  const int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& order : kOrders) {
    for (int nReversed = -1; nReversed < 3; ++nReversed) {
      SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2] << ", reversed " << nReversed);
      std::vector<CGeometryObject*> lines;
      for (int k = 0; k < 3; ++k) {
        const int i = order[k];
        POINT s = p[i], e = p[(i + 1) % 3];
        if (k == nReversed) std::swap(s, e);
        lines.push_back(Line(s, e));
      }
      auto* fill = Build<CDrawObject_Geometry_Path_Intersect>(lines, 0, 0);
      // Inside: on the same side of each edge as the opposite vertex.
      const auto inside = [&](POINT q) {
        for (int i = 0; i < 3; ++i) {
          const POINT a = p[i], b = p[(i + 1) % 3], c = p[(i + 2) % 3];
          const double sq = ((double)b.x - a.x) * ((double)q.y - a.y) - ((double)b.y - a.y) * ((double)q.x - a.x);
          const double sc = ((double)b.x - a.x) * ((double)c.y - a.y) - ((double)b.y - a.y) * ((double)c.x - a.x);
          if (sq * sc < 0) return false;
        }
        return true;
      };
      const auto near = [&](POINT q) {
        for (int i = 0; i < 3; ++i) {
          const POINT a = p[i], b = p[(i + 1) % 3];
          const double d =
              std::fabs(((double)q.x - a.x) * (b.y - a.y) - ((double)q.y - a.y) * (b.x - a.x)) / DistanceTo(a, b);
          if (d < 30) return true;
        }
        return false;
      };
      ExpectRaster(*fill, CRect(9000, 9000, 15000, 14000), inside, near);
    }
  }
}

TEST_F(RegionFillTest, TwoLinesAndAnArcFillTheRegionTheyBound) {
  // A rectangle under the upper half of a circle about (2000, 2000) of radius 1000, shifted;
  // the arc runs against the chain and is turned round.
  const POINT o{22000, 22000};
  auto* left = Line({21000, 23000}, {21000, 22000});
  auto* arc = Arc({23000, 22000}, {21000, 22000}, {22000, 21000});
  auto* right = Line({23000, 22000}, {23000, 23000});
  auto* fill = Build<CDrawObject_Geometry_Path_Intersect>({left, arc, right}, 0, 0);
  ExpectRaster(
      *fill, CRect(20500, 20500, 23500, 23500),
      [&](POINT q) {
        if (q.x < 21000 || q.x > 23000 || q.y > 23000) return false;
        return q.y >= o.y || DistanceTo(q, o) < 1000;
      },
      [&](POINT q) {
        return std::abs(q.x - 21000) < 30 || std::abs(q.x - 23000) < 30 || std::abs(q.y - 23000) < 30 ||
               (q.y < o.y && std::fabs(DistanceTo(q, o) - 1000) < 30);
      });
}

}  // namespace

}  // namespace regionfill_test
