// The sphere and the spherical cap: the sphere's equator whatever the sign of its radius and
// its styles that never reach the file; the cap's common tangents (the default's points, and
// touching both outlines over random sizes, for caps smaller and larger than a hemisphere),
// the full circle of a cut seen face-on, the handles' limits, turning and chunk 2020.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "objects/solids/sphere.h"
#include "objects/solids/spherecap.h"
#include "tests/objects/solids/solid_fixture.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/object_bytes.h"

namespace spheres_test {

namespace {

using Sphere = CDrawObject_Geometry_Solid_Sphere;
using Cap = CDrawObject_Geometry_Solid_Sphere_Coronal;

constexpr DWORD kEquatorColor = 0xFF10A010;
constexpr DWORD kSphereColor = 0xFFE0C080;
constexpr DWORD kCutColor = 0xFF4060E0;

// The distance of the line through p and q from the ellipse's centre as its unit circle sees
// it (1 for a tangent), and how far p lies off the ellipse.
double LineDistance(double cx, double cy, double a, double b, POINT p, POINT q) {
  const double x1 = (p.x - cx) / a, y1 = (p.y - cy) / b, x2 = (q.x - cx) / a, y2 = (q.y - cy) / b;
  return std::fabs(x1 * y2 - x2 * y1) / std::hypot(x2 - x1, y2 - y1);
}
double Off(double cx, double cy, double a, double b, POINT p) { return std::hypot((p.x - cx) / a, (p.y - cy) / b) - 1; }

std::vector<POINT> CurvePoints(const gditest::RecordingGraphics& g, DWORD crColor) {
  std::vector<POINT> out;
  for (const gditest::DrawnPath& p : g.Strokes())
    if (p.color == crColor && p.points.size() > 2) out.insert(out.end(), p.points.begin(), p.points.end());
  return out;
}

std::unique_ptr<Cap> MakeCap(std::initializer_list<POINT> pts) {
  auto o = std::make_unique<Cap>();
  int i = 0;
  for (POINT p : pts) o->m_pPoints[i++] = p;
  solidtest::ResetWorkPoints(*o);
  solidtest::SetPens(*o);
  return o;
}

}  // namespace

// ---- Sphere ----

TEST(SpheresTest, SphereDrawsTheSameEquatorWhicheverSideItsRadiusPointLies) {
  for (LONG x1 : {3000, 0}) {
    SCOPED_TRACE(x1);
    Sphere s;
    s.m_pPoints[1].x = x1;
    solidtest::SetPens(s);
    s.m_EquatorLine.m_crColor = kEquatorColor;
    const Gdiplus::RectF e = Sphere::EquatorRect(s.m_pPoints);
    EXPECT_EQ(0, e.X);
    EXPECT_EQ(1000, e.Y);
    EXPECT_EQ(3000, e.Width);
    EXPECT_EQ(1000, e.Height);
    gditest::RecordingGraphics g(64);
    s.Draw(&g, s.m_pPoints);
    const std::vector<POINT> back = CurvePoints(g, solidtest::kHiddenColor), front = CurvePoints(g, kEquatorColor);
    ASSERT_FALSE(back.empty()) << g.Describe();
    ASSERT_FALSE(front.empty()) << g.Describe();
    for (POINT p : back) EXPECT_LE(p.y, 1501);
    for (POINT p : front) EXPECT_GE(p.y, 1499);
    EXPECT_TRUE(std::any_of(front.begin(), front.end(), [](POINT p) { return p.y >= 1999; }));
  }
}

TEST(SpheresTest, SphereKeepsItsHiddenAndEquatorLinesOutOfTheFile) {
  Sphere s;
  s.m_HiddenLine.m_crColor = 0xFF123456;
  s.m_EquatorLine.m_nWidth = 80;
  EXPECT_TRUE(testsupport::PropertyTags(s).empty());
  Sphere copy;
  copy.CopyFrom(&s);
  EXPECT_EQ(0xFF123456u, copy.m_HiddenLine.m_crColor);
  std::unique_ptr<Sphere> back = testsupport::Reloaded(copy);
  ASSERT_NE(nullptr, back);
  EXPECT_TRUE(back->m_HiddenLine.IsEqual(MakeHiddenLineStyle()));
  EXPECT_TRUE(back->m_EquatorLine.IsEqual(tagLineStyle()));
  CRuntimeClass* pages[8];
  UINT captions[8];
  EXPECT_EQ(2, s.GetPropertyPages(pages, captions)) << "the line and fill pages only";
  EXPECT_FALSE(s.CanRotate());
}

// ---- Spherical cap ----

TEST(SpheresTest, DefaultCapTouchesItsCutAndItsSphereAtTheGivenPoints) {
  Cap c;
  EXPECT_EQ(1118, Cap::CutRadius(c.m_pPoints));
  POINT cl, cr, sl, sr;
  Cap::TangentPoints(c.m_pPoints, &cl, &cr, &sl, &sr);
  EXPECT_TRUE(solidtest::Same(POINT{429, 429}, cl)) << cl.x << "," << cl.y;
  EXPECT_TRUE(solidtest::Same(POINT{2571, 429}, cr)) << cr.x << "," << cr.y;
  EXPECT_TRUE(solidtest::Same(POINT{600, 301}, sl)) << sl.x << "," << sl.y;
  EXPECT_TRUE(solidtest::Same(POINT{2400, 301}, sr)) << sr.x << "," << sr.y;
  // Seen from above: the cut's far half hidden, its near half part of the outline.
  solidtest::SetPens(c);
  gditest::RecordingGraphics g(64);
  c.Draw(&g, c.m_pPoints);
  const std::vector<POINT> hidden = CurvePoints(g, solidtest::kHiddenColor);
  ASSERT_FALSE(hidden.empty()) << g.Describe();
  for (POINT p : hidden) EXPECT_LE(p.y, 430);
}

TEST(SpheresTest, CapTangentsTouchTheCutAndTheSphereOverRandomSizes) {
  std::mt19937 rng(20241);
  int nLarge = 0, nSmall = 0;
  for (int k = 0; k < 500; ++k) {
    const int R = std::uniform_int_distribution<int>(1000, 30000)(rng);
    const int d = std::uniform_int_distribution<int>(-R + 300, R - 300)(rng);  // cut below the centre when > 0
    const double c0 = std::sqrt((double)R * R - (double)d * d);
    const int m = R - std::abs(d);
    const int e = std::uniform_int_distribution<int>(-m, m)(rng);
    if (std::abs(e) < 200 || d == 0) continue;
    const POINT p[4] = {{50000, 50000}, {50000, 50000 - R}, {50000, 50000 + d}, {50000, 50000 + d + e}};
    const double c = Cap::CutRadius(p);
    EXPECT_NEAR(c0, c, 1.0);
    if (std::abs(e) + std::abs(d) >= R || c < 300) continue;
    POINT cl, cr, sl, sr;
    Cap::TangentPoints(p, &cl, &cr, &sl, &sr);
    if (solidtest::Same(cl, sl)) continue;  // no common tangent
    (d > 0 ? nLarge : nSmall)++;
    SCOPED_TRACE(testing::Message() << "R " << R << " d " << d << " e " << e);
    const double tolCut = 0.01 + 3.0 / std::abs(e);
    for (POINT t : {cl, cr}) EXPECT_NEAR(0.0, Off(50000, 50000.0 + d, c, std::abs(e), t), tolCut);
    for (POINT t : {sl, sr}) EXPECT_NEAR(0.0, Off(50000, 50000, R, R, t), 0.01);
    for (auto [a, b] : {std::pair{cl, sl}, std::pair{cr, sr}}) {
      EXPECT_NEAR(1.0, LineDistance(50000, 50000.0 + d, c, std::abs(e), a, b), tolCut);
      EXPECT_NEAR(1.0, LineDistance(50000, 50000, R, R, a, b), 0.01);
    }
    EXPECT_LT(sl.x, sr.x);
  }
  EXPECT_GT(nLarge, 50);
  EXPECT_GT(nSmall, 50);
}

TEST(SpheresTest, CapLargerThanAHemisphereTakesItsFarTangentPoints) {
  // The cut 5 mm below the centre, seen from above.
  const POINT p[4] = {{1500, 1500}, {1500, 0}, {1500, 2000}, {1500, 2300}};
  POINT cl, cr, sl, sr;
  Cap::TangentPoints(p, &cl, &cr, &sl, &sr);
  // Below the centre, wider than the cut, touching the cut's near half.
  EXPECT_GT(sl.y, 1500);
  EXPECT_GT(cl.y, 2000);
  EXPECT_LT(sl.x, cl.x);
  EXPECT_GT(sr.x, cr.x);
  // The outline reaches the sphere's full width and its bounds take it in.
  auto cap = MakeCap({p[0], p[1], p[2], p[3]});
  CRect b;
  cap->GetOutlineBounds(b);
  EXPECT_EQ(0, b.left);
  EXPECT_EQ(3000, b.right);
  EXPECT_EQ(0, b.top);
}

TEST(SpheresTest, CapWhoseCutIsAFullCircleDrawsAFilledCircleOnly) {
  auto cap = MakeCap({{1500, 1500}, {1500, 0}, {1500, 500}, {1500, 500 - 1118}});
  cap->m_FillStyle = solidtest::SolidFill(kSphereColor);
  cap->m_CutFill = solidtest::SolidFill(kCutColor);
  gditest::RecordingGraphics g(64);
  cap->Draw(&g, cap->m_pPoints);
  ASSERT_EQ(2u, g.Paths().size()) << g.Describe();
  EXPECT_FALSE(g.Paths()[0].bStroke);
  EXPECT_EQ(kCutColor, g.Paths()[0].color) << "the cut faces the reader";
  EXPECT_TRUE(g.Paths()[1].bStroke);
  EXPECT_EQ(solidtest::kLineColor, g.Paths()[1].color);
}

TEST(SpheresTest, CapHandlesStopShortOfTheSpheresEnds) {
  struct Case {
    const char* name;
    int nHandle, dy;
    std::vector<POINT> expected;
  };
  const Case cases[] = {
      {"cut up to 3 mm below the top", 1, -5000, {{1500, 1500}, {1500, 0}, {1500, 300}, {1500, 300 + 250 * 300 / 500}}},
      {"cut down to 3 mm above the bottom", 1, 5000, {{1500, 1500}, {1500, 0}, {1500, 2700}, {1500, 2850}}},
      {"cut ellipse at most a circle", 2, 5000, {{1500, 1500}, {1500, 0}, {1500, 500}, {1500, 1000}}},
      {"cut ellipse at most a circle, from below", 2, -5000, {{1500, 1500}, {1500, 0}, {1500, 500}, {1500, 0}}},
      {"radius scales the cap about the centre", 0, -300, {{1500, 1500}, {1500, -300}, {1500, 300}, {1500, 600}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cap cap;
    solidtest::DragState drag(c.nHandle);
    cap.MoveHandle(drag, 0, c.dy);
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_TRUE(solidtest::Same(c.expected[i], cap.m_pWorkPoints[i]))
          << i << ": " << cap.m_pWorkPoints[i].x << "," << cap.m_pWorkPoints[i].y;
  }
}

// A cap of no radius, or one too small for the cut's 3 mm, stays as it is.
TEST(SpheresTest, CapWithoutRoomForItsCutKeepsItsPoints) {
  for (LONG nTop : {1500L, 1300L}) {
    SCOPED_TRACE(nTop);
    auto cap = MakeCap({{1500, 1500}, {1500, nTop}, {1500, 1450}, {1500, 1460}});
    // The radius handle of a sphere that has a radius does scale it.
    for (int h : {0, 1, 2}) {
      if (h == 0 && nTop != 1500) continue;
      solidtest::DragState drag(h);
      cap->MoveHandle(drag, 0, 120);
    }
    EXPECT_TRUE(solidtest::Same(POINT{1500, 1450}, cap->m_pWorkPoints[2]));
    for (int i = 0; i < 4; ++i) EXPECT_LT(std::abs(cap->m_pWorkPoints[i].y), 10000) << i;
    gditest::RecordingGraphics g(64);
    cap->Draw(&g, cap->m_pWorkPoints);
  }
}

TEST(SpheresTest, CapTurnsAboutItsCutAndIsHitWhereItLies) {
  geomtest::CGeomTestEngine engine(0.05);
  Cap cap;
  cap.m_nLayoutMode = LAYOUT_IN_FRONT;
  engine.Place(&cap, 10000, 10000);
  EXPECT_TRUE(cap.CanRotate());
  const CPoint top = engine.ToCanvas(11500, 10100), below = engine.ToCanvas(11500, 11400);
  EXPECT_TRUE(cap.HitTest(top.x, top.y));
  EXPECT_FALSE(cap.HitTest(below.x, below.y)) << "under the cut's ellipse";
  POINT before;
  cap.GetRotationCentre(&before);
  cap.SetRotation(18000);
  POINT centre;
  EXPECT_NEAR(180.0, cap.GetRotationCentre(&centre) * 180.0 / 3.14159265358979, 0.5);
  EXPECT_NEAR(before.x, centre.x, 2);
  EXPECT_NEAR(before.y, centre.y, 2);
  // Upside down: the sphere's part now lies below the cut, its top 5 mm under it.
  EXPECT_FALSE(cap.HitTest(top.x, top.y));
  const CPoint turned = engine.ToCanvas(11500, 10500 + 400);
  EXPECT_TRUE(cap.HitTest(turned.x, turned.y));
}

TEST(SpheresTest, CapChunkHoldsItsHiddenLineAndCutFill) {
  Cap cap;
  cap.m_HiddenLine.m_crColor = 0xFF3060A0;
  cap.m_CutFill = solidtest::SolidFill(kCutColor);
  EXPECT_EQ(std::vector<WORD>{SOLID_CHUNK}, testsupport::PropertyTags(cap));
  const std::vector<BYTE> body = testsupport::SavedBody(cap);
  const BYTE head[4] = {0xE4, 0x07, 36, 0};
  EXPECT_NE(body.end(), std::search(body.begin(), body.end(), head, head + 4));
  std::unique_ptr<Cap> back = testsupport::Reloaded(cap);
  ASSERT_NE(nullptr, back);
  EXPECT_TRUE(back->m_CutFill.IsEqual(cap.m_CutFill));
  EXPECT_TRUE(back->m_HiddenLine.IsEqual(cap.m_HiddenLine));
  CRuntimeClass* pages[8];
  UINT captions[8];
  ASSERT_EQ(5, cap.GetPropertyPages(pages, captions));
  const UINT expected[5] = {9801, 9857, 9858, 9875, 9803};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], captions[i]) << i;
}

}  // namespace spheres_test
