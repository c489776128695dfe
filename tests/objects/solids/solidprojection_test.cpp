// The oblique view and the plane helpers of the solids: the projection of known points, the
// inverse over random vectors, the tangent points of random ellipses and the equilateral
// third vertex.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/geomath.h"
#include "objects/solids/solidprojection.h"
#include "platform/core/mathconst.h"

namespace solidprojection_test {

TEST(SolidProjectionTest, DepthTowardsTheReaderMovesDownAndToTheLeft) {
  const POINT near = ObliqueProject(0, 2000), far = ObliqueProject(0, -2000);
  EXPECT_EQ(-707, near.x);
  EXPECT_EQ(707, near.y);
  EXPECT_EQ(707, far.x);
  EXPECT_EQ(-707, far.y);
  const POINT flat = ObliqueProject(1234, 0);
  EXPECT_EQ(1234, flat.x);
  EXPECT_EQ(0, flat.y);
  // The other variant draws the depth down and to the right.
  const POINT right = ObliqueProjectAt(0, 2000, -kPi / 4);
  EXPECT_EQ(707, right.x);
  EXPECT_EQ(707, right.y);
}

TEST(SolidProjectionTest, UnprojectUndoesProjectWithinAUnit) {
  std::mt19937 rng(20201);
  std::uniform_int_distribution<int> d(-200000, 200000);
  for (int i = 0; i < 2000; ++i) {
    const int x = d(rng), depth = d(rng);
    const POINT v = ObliqueProject(x, depth);
    const POINT back = ObliqueUnproject(v.x, v.y);
    ASSERT_LE(std::abs(back.x - x), 1) << x << ", " << depth;
    ASSERT_LE(std::abs(back.y - depth), 3) << x << ", " << depth;
    // And the other way round, from a projected vector.
    const POINT u = ObliqueUnproject(x, depth);
    const POINT again = ObliqueProject(u.x, u.y);
    ASSERT_LE(std::abs(again.x - x), 1) << x << ", " << depth;
    ASSERT_LE(std::abs(again.y - depth), 1) << x << ", " << depth;
  }
}

TEST(SolidProjectionTest, TangentPointLiesOnTheEllipseAndItsTangentMeetsTheOuterPoint) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> axis(200, 20000), over(1.05, 6);
  for (int i = 0; i < 2000; ++i) {
    const double a = axis(rng), b = axis(rng) / 4, d = b * over(rng) * (i % 2 ? -1 : 1);
    POINT t;
    ASSERT_TRUE(EllipseTangentPoint(a, b, d, &t));
    // On the ellipse (within the truncation).
    const double e = (double)t.x * t.x / (a * a) + (double)t.y * t.y / (b * b);
    ASSERT_NEAR(1.0, e, 4.0 / std::min(a, b)) << a << " " << b << " " << d;
    // On the side of the outer point, and the tangent there passes through (0, d): the
    // tangent of x x0 / a^2 + y y0 / b^2 = 1 meets x = 0 at y = b^2 / y0.
    ASSERT_EQ(d > 0, t.y > 0);
    ASSERT_GE(t.x * (d > 0 ? 1 : -1), 0);
    const double y0 = b * b / d;
    ASSERT_NEAR(t.y, y0, 1.0);
  }
  POINT untouched = {5, 5};
  EXPECT_FALSE(EllipseTangentPoint(100, 50, 50, &untouched)) << "on the ellipse: no tangent from outside";
  EXPECT_FALSE(EllipseTangentPoint(100, 50, -20, &untouched)) << "inside";
  EXPECT_FALSE(EllipseTangentPoint(0, 50, 80, &untouched)) << "no width";
  EXPECT_FALSE(EllipseTangentPoint(100, 50, NAN, &untouched));
  EXPECT_EQ(5, untouched.x);
}

TEST(SolidProjectionTest, EquilateralThirdVertexTurnsClockwiseOnTheScreen) {
  const POINT p0 = {1000, 1000};
  const POINT t = EquilateralThirdVertex(p0, POINT{4000, 1000});
  EXPECT_EQ(2500, t.x);
  EXPECT_EQ(1000 + 2598, t.y) << "below the side on the screen";
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> d(-50000, 50000);
  for (int i = 0; i < 500; ++i) {
    const POINT q = {d(rng), d(rng)};
    const POINT r = EquilateralThirdVertex(p0, q);
    const double s = Distance(p0.x, p0.y, q.x, q.y);
    ASSERT_NEAR(s, Distance(p0.x, p0.y, r.x, r.y), 2.0);
    ASSERT_NEAR(s, Distance(q.x, q.y, r.x, r.y), 2.0);
  }
}

}  // namespace solidprojection_test
