// The nets of the cylinder, cone and frustum cone: the cylinder's rectangle as long as the
// circumference times the percentage and as high as the side, at the top-right corner, over
// random sizes; the cone whose slant equals its base diameter unrolls to a half disc and the
// upside-down cone to the mirrored sector; the frustum's ring sector about the whole cone's
// apex, and its rectangle when the ends are equal; the net following a resized cylinder; a
// cone flattened to no slant leaves its net as it was; the nets of a cylinder and a cone
// scaled whole or turned on their rotation page are the nets made afresh on them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/solids/cone.h"
#include "objects/solids/frustumcone.h"
#include "objects/solids/spreadround.h"
#include "platform/core/mathconst.h"
#include "tests/objects/solids/spread_fixture.h"

namespace spreadround_test {

namespace {

using solidtest::NetOnSolid;

// A cylinder d wide and h high (its ellipses d / 4 high).
std::vector<POINT> CylinderPoints(int d, int h) {
  const int e = d / 4;
  return {{0, e}, {d, e}, {d, e + h}, {0, e + h}, {d / 2, e + h + e}};
}

double Len(POINT a, POINT b) { return Distance(a.x, a.y, b.x, b.y); }

// The turn counter-clockwise on the screen from c -> a to c -> b, in (0, 2pi].
double Turn(POINT c, POINT a, POINT b) {
  double t = AngleOfLine(c.x, c.y, b.x, b.y) - AngleOfLine(c.x, c.y, a.x, a.y);
  while (t <= 0) t += 2 * kPi;
  return t;
}

// The net a solid would get made afresh where it stands, by its points in document units.
template <class Net>
std::vector<POINT> FreshNet(NetOnSolid& t) {
  Net fresh;
  fresh.m_nLayoutMode = LAYOUT_IN_FRONT;
  t.engine.Place(&fresh, 0, 0);
  t.solid->LinkDependent(&fresh);
  fresh.m_nPercentage = t.net->m_nPercentage;
  fresh.Recompute();
  std::vector<POINT> out;
  for (int i = 0; i < fresh.m_nPointCount; ++i) out.push_back(NetOnSolid::Abs(fresh, i));
  fresh.RemoveParent(t.solid.get());
  t.solid->RemoveDependent(&fresh);
  return out;
}

struct RotationPage : CObject, CAnglePageRecord {};

}  // namespace

TEST(SpreadRoundTest, CylinderNetIsTheCircumferenceTimesThePercentageByTheSide) {
  struct Case {
    int d, h, nPercent;
  };
  std::vector<Case> cases = {{2000, 3000, 100}, {2000, 3000, 50}, {301, 300, 10}};
  std::mt19937 rng(860);
  for (int i = 0; i < 40; ++i)
    cases.push_back({std::uniform_int_distribution<int>(300, 20000)(rng),
                     std::uniform_int_distribution<int>(300, 30000)(rng),
                     std::uniform_int_distribution<int>(10, 100)(rng)});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << " x " << c.h << " at " << c.nPercent << "%");
    NetOnSolid t(new CDrawObject_Geometry_Solid_Cylinder, new CDrawObject_Geometry_Solid_Spread_Cylinder, c.nPercent);
    t.Reshape(CylinderPoints(c.d, c.h));
    const POINT n0 = t.Net(0), n2 = t.Net(2);
    EXPECT_TRUE(solidtest::Same(t.Solid(1), n0)) << "at the top-right corner";
    EXPECT_EQ((LONG)std::trunc(kPi * c.d * c.nPercent / 100.0), n2.x - n0.x);
    EXPECT_EQ(c.h, n2.y - n0.y);
    EXPECT_TRUE(solidtest::Same(POINT{n2.x, n0.y}, t.Net(1)));
    EXPECT_TRUE(solidtest::Same(POINT{n0.x, n2.y}, t.Net(3)));
  }
  NetOnSolid t(new CDrawObject_Geometry_Solid_Cylinder, new CDrawObject_Geometry_Solid_Spread_Cylinder, 50);
  t.Reshape(CylinderPoints(2000, 3000));
  EXPECT_EQ(3141, t.net->m_nWidth);
  EXPECT_EQ(3000, t.net->m_nHeight);
}

TEST(SpreadRoundTest, NetFollowsAResizedCylinderFromItsCorner) {
  NetOnSolid t(new CDrawObject_Geometry_Solid_Cylinder, new CDrawObject_Geometry_Solid_Spread_Cylinder, 80);
  t.Reshape(CylinderPoints(2000, 3000));
  // The right side dragged 30 pixels outwards and 20 down.
  t.Drag(t.solid.get(), 2, 30, 20);
  const POINT n0 = t.Net(0), n2 = t.Net(2);
  const double d = Len(t.Solid(0), t.Solid(1));
  EXPECT_GT(d, 2000);
  EXPECT_TRUE(solidtest::Same(t.Solid(1), n0));
  EXPECT_NEAR(kPi * d * 0.8, n2.x - n0.x, 1.0);
  EXPECT_NEAR(Len(t.Solid(1), t.Solid(2)), n2.y - n0.y, 1.0);
  EXPECT_EQ(n2.x - n0.x, t.net->m_nWidth) << "the frame follows the net";
}

// A net left on its solid stays the net of the solid whatever changes it: scaled whole (as
// while it is drawn out) or turned on its rotation page (the net, never turned, stays).
template <class Solid, class Net>
void ExpectNetFollowsTheSolidsChanges(const std::vector<POINT>& shape) {
  enum { kScaleUp, kScaleDown, kRotationPage };
  for (int nChange : {kScaleUp, kScaleDown, kRotationPage}) {
    SCOPED_TRACE(nChange);
    NetOnSolid t(new Solid, new Net, 70);
    t.Reshape(shape);
    const LONG w0 = t.solid->m_nWidth;
    if (nChange == kScaleUp) {
      t.Drag(t.solid.get(), DRAG_HANDLE_SCALE_ALL, 400, 300);
    } else if (nChange == kScaleDown) {
      t.Drag(t.solid.get(), DRAG_HANDLE_SCALE_ALL, 150, 500);
    } else {
      RotationPage page;
      page.m_dDegrees = 90;
      const int nPages = t.solid->GetPropertyPages(nullptr, nullptr);
      t.solid->SetPropertyData(nPages - 1, &page);
      EXPECT_NE(0, t.solid->GetRotation());
    }
    if (nChange != kRotationPage) {
      EXPECT_NE(w0, t.solid->m_nWidth) << "the solid changed";
    }
    const std::vector<POINT> fresh = FreshNet<Net>(t);
    ASSERT_EQ((size_t)t.net->m_nPointCount, fresh.size());
    // Of the same shape, where a fresh net would go (give or take the rounding of the turn,
    // as the net keeps its offset from the solid).
    const int nPlace = nChange == kRotationPage ? 5 : 2;
    EXPECT_NEAR(fresh[0].x, t.Net(0).x, nPlace);
    EXPECT_NEAR(fresh[0].y, t.Net(0).y, nPlace);
    for (int i = 1; i < t.net->m_nPointCount; ++i) {
      EXPECT_NEAR(fresh[i].x - fresh[0].x, t.Net(i).x - t.Net(0).x, 2) << i;
      EXPECT_NEAR(fresh[i].y - fresh[0].y, t.Net(i).y - t.Net(0).y, 2) << i;
    }
    CRect rc;
    t.net->GetRect(rc);
    t.net->MakeAbsolutePoints();
    CRect rcOutline;
    t.net->GetOutlineBounds(rcOutline);
    EXPECT_EQ(rcOutline, rc) << "the frame follows the net";
  }
}

TEST(SpreadRoundTest, NetsFollowACylinderAndAConeScaledWholeOrTurnedOnTheirPage) {
  ExpectNetFollowsTheSolidsChanges<CDrawObject_Geometry_Solid_Cylinder, CDrawObject_Geometry_Solid_Spread_Cylinder>(
      CylinderPoints(2000, 3000));
  ExpectNetFollowsTheSolidsChanges<CDrawObject_Geometry_Solid_Cone, CDrawObject_Geometry_Solid_Spread_Cone>(
      {{1500, 0}, {0, 4000}, {3000, 4000}, {1500, 4750}});
}

TEST(SpreadRoundTest, ConeWithSlantAsLongAsItsBaseUnrollsToAHalfDisc) {
  // Base 4000 wide, apex 3464 above it: each slant is 4000 long.
  NetOnSolid t(new CDrawObject_Geometry_Solid_Cone, new CDrawObject_Geometry_Solid_Spread_Cone);
  t.Reshape({{2000, 0}, {0, 3464}, {4000, 3464}, {2000, 4464}});
  const POINT n0 = t.Net(0), n1 = t.Net(1), n2 = t.Net(2);
  EXPECT_TRUE(solidtest::Same(t.Solid(0), n0)) << "about the apex";
  EXPECT_TRUE(solidtest::Same(t.Solid(2), n1)) << "from the base's right end";
  EXPECT_NEAR(kPi, Turn(n0, n1, n2), 0.002);
  EXPECT_NEAR(Len(n0, n1), Len(n0, n2), 1.5);
  // Every point of the outline lies on the disc's rim or centre, on one side of its diameter.
  const auto faces = t.Faces();
  for (const POINT& p : faces[0]) {
    const double r = Len(n0, p);
    EXPECT_TRUE(r < 1 || std::fabs(r - Len(n0, n1)) < 2) << p.x << "," << p.y;
  }
  // At 50 % a quarter disc.
  t.net->m_nPercentage = 50;
  t.net->MakeAbsolutePoints();
  t.net->MoveHandle(t.engine.m_drag, 0, 0);
  t.net->ApplyAbsolutePoints();
  EXPECT_NEAR(kPi / 2, Turn(t.Net(0), t.Net(1), t.Net(2)), 0.002);
}

TEST(SpreadRoundTest, UpsideDownConeUnrollsToTheMirroredSector) {
  const std::vector<POINT> upright = {{1500, 0}, {0, 4000}, {3000, 4000}, {1500, 4750}};
  std::vector<POINT> mirrored = upright;
  for (POINT& p : mirrored) p.y = 4750 - p.y;
  NetOnSolid a(new CDrawObject_Geometry_Solid_Cone, new CDrawObject_Geometry_Solid_Spread_Cone);
  a.Reshape(upright);
  NetOnSolid b(new CDrawObject_Geometry_Solid_Cone, new CDrawObject_Geometry_Solid_Spread_Cone);
  b.Reshape(mirrored);
  const auto fa = a.Faces()[0], fb = b.Faces()[0];
  EXPECT_NEAR((double)fa.size(), (double)fb.size(), 1.0) << "arcs of the same length";
  // The same sector turned over about the level line through the apex, walked the other way.
  const POINT ca = a.Net(0), cb = b.Net(0);
  EXPECT_NEAR(Turn(ca, a.Net(1), a.Net(2)), Turn(cb, b.Net(1), b.Net(2)), 0.002);
  EXPECT_NEAR(a.Net(1).x - ca.x, b.Net(2).x - cb.x, 1);
  EXPECT_NEAR(a.Net(1).y - ca.y, -(b.Net(2).y - cb.y), 1);
  EXPECT_NEAR(a.Net(2).x - ca.x, b.Net(1).x - cb.x, 2);
  EXPECT_NEAR(a.Net(2).y - ca.y, -(b.Net(1).y - cb.y), 2);
  // A point inside one sector hits, its mirror hits the other, and the apex's other side misses.
  const POINT mid = {(a.Net(1).x + a.Net(2).x + ca.x) / 3, (a.Net(1).y + a.Net(2).y + ca.y) / 3};
  EXPECT_TRUE(a.net->HitTest(mid.x / 10, mid.y / 10));
  EXPECT_TRUE(b.net->HitTest((mid.x - ca.x + cb.x) / 10, (cb.y - (mid.y - ca.y)) / 10));
  EXPECT_FALSE(a.net->HitTest((2 * ca.x - mid.x) / 10, (2 * ca.y - mid.y) / 10));
}

TEST(SpreadRoundTest, ConeWithoutSlantKeepsItsNet) {
  NetOnSolid t(new CDrawObject_Geometry_Solid_Cone, new CDrawObject_Geometry_Solid_Spread_Cone);
  std::vector<POINT> before;
  for (int i = 0; i < 3; ++i) before.push_back(t.Net(i));
  // The apex pulled onto the base's left end: no slant to unroll by.
  t.solid->m_pWorkPoints[0] = t.solid->m_pWorkPoints[1];
  t.net->MakeAbsolutePoints();
  t.net->MoveHandle(t.engine.m_drag, 0, 0);
  t.net->ApplyAbsolutePoints();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(solidtest::Same(before[i], t.Net(i))) << i;
}

TEST(SpreadRoundTest, FrustumConeUnrollsToARingSectorAboutTheWholeConesApex) {
  for (int nPercent : {100, 40}) {
    SCOPED_TRACE(nPercent);
    NetOnSolid t(new CDrawObject_Geometry_Solid_Frustum_Cone, new CDrawObject_Geometry_Solid_Spread_Frustum_Cone,
                 nPercent);
    // Top 2000 wide, bottom 4000, 3000 between them: the whole cone's apex 3000 above the top.
    t.Reshape({{1000, 500}, {3000, 500}, {4000, 3500}, {0, 3500}, {2000, 4500}});
    const POINT apex = t.Net(4);
    EXPECT_TRUE(solidtest::Same(POINT{t.Solid(0).x + 1000, t.Solid(0).y - 3000}, apex));
    EXPECT_TRUE(solidtest::Same(t.Solid(1), t.Net(0)));
    EXPECT_TRUE(solidtest::Same(t.Solid(2), t.Net(2)));
    const double r0 = Len(apex, t.Net(0)), r1 = Len(apex, t.Net(2));
    const double sweep = Turn(apex, t.Net(0), t.Net(1));
    EXPECT_NEAR(kPi * 2000 * nPercent / 100.0, r0 * sweep, 2.0) << "the top rim is the top's circumference";
    EXPECT_NEAR(sweep, Turn(apex, t.Net(2), t.Net(3)), 0.002);
    const auto faces = t.Faces();
    for (const POINT& p : faces[0]) {
      const double r = Len(apex, p);
      EXPECT_TRUE(std::fabs(r - r0) < 3 || std::fabs(r - r1) < 3) << p.x << "," << p.y;
    }
    // Inside the ring it hits (half way round, half way across); at the apex, inside the top
    // rim, it does not.
    const double dir = AngleOfLine(apex.x, apex.y, t.Net(0).x, t.Net(0).y) + sweep / 2, rm = (r0 + r1) / 2;
    const POINT mid = {apex.x + (LONG)(rm * std::cos(dir)), apex.y - (LONG)(rm * std::sin(dir))};
    EXPECT_TRUE(t.net->HitTest(mid.x / 10, mid.y / 10));
    EXPECT_FALSE(t.net->HitTest(apex.x / 10, apex.y / 10 + 5));
  }
}

TEST(SpreadRoundTest, FrustumConeWithEqualEndsIsARectangleAtItsSolid) {
  NetOnSolid t(new CDrawObject_Geometry_Solid_Frustum_Cone, new CDrawObject_Geometry_Solid_Spread_Frustum_Cone, 50);
  t.Reshape({{0, 500}, {3000, 500}, {3000, 3700}, {0, 3700}, {1500, 4200}});
  const POINT n0 = t.Net(0), n2 = t.Net(2);
  EXPECT_TRUE(solidtest::Same(t.Solid(1), n0)) << "placed at the solid like the other nets";
  EXPECT_EQ((LONG)std::trunc(3000 * kPi * 0.5), n2.x - n0.x);
  EXPECT_EQ(3200, n2.y - n0.y) << "as high as between the rims";
  ASSERT_EQ(1u, t.Faces().size());
  EXPECT_EQ(4u, t.Faces()[0].size());
  EXPECT_EQ(n2.x - n0.x, t.net->m_nWidth);
  EXPECT_TRUE(t.net->HitTest((n0.x + n2.x) / 20, (n0.y + n2.y) / 20));
  EXPECT_FALSE(t.net->HitTest(n2.x / 10 + 10, n2.y / 10 + 10));
}

}  // namespace spreadround_test
