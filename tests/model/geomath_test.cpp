// Plane geometry: distances, feet of perpendiculars, angles, rotations, normalisation, turn
// deltas, the circle through three points and the order of an arc's ends, each on a table of
// cases.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "model/geomath.h"

namespace geomath_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(GeoMath, Distances) {
  EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5.0);
  EXPECT_DOUBLE_EQ(Distance(-3, -4, 0, 0), 5.0);
  EXPECT_DOUBLE_EQ(Distance(7, 7, 7, 7), 0.0);
  EXPECT_DOUBLE_EQ(DistanceF(1.5, 0.0, 0.0, 2.0), 2.5);
  // Far-apart coordinates must not overflow in integer arithmetic.
  EXPECT_DOUBLE_EQ(Distance(INT_MIN, 0, INT_MAX, 0), 4294967295.0);
}

TEST(GeoMath, FootOfPerpendicularAndDistanceToLine) {
  struct Case {
    int px, py, x1, y1, x2, y2;
    int fx, fy;
    double dist;
  } cases[] = {
      {5, 7, 0, 0, 10, 0, 5, 0, 7.0},          // horizontal line
      {5, 7, 0, 0, 0, 10, 0, 7, 5.0},          // vertical line
      {0, 10, 0, 0, 10, 10, 5, 5, std::sqrt(50.0)},
      {-1, -2, 0, 0, 2, 1, -1, 0, 2.0},        // foot (-1.6, -0.8) truncates towards zero
      {3, 9, 4, 4, 4, 4, 3, 4, 5.0},           // two equal points: taken as horizontal
  };
  for (const Case& c : cases) {
    POINT foot{-99, -99};
    FootOfPerpendicular(&foot, c.px, c.py, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(foot.x, c.fx) << c.px << "," << c.py;
    EXPECT_EQ(foot.y, c.fy) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(DistanceToLine(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.dist) << c.px << "," << c.py;
  }
}

TEST(GeoMath, AngleOfVectorCoversEveryQuadrant) {
  struct Case {
    double dx, dy, angle;
  } cases[] = {
      {0, 0, 0},           {0, 5, kPi / 2},       {0, -5, 3 * kPi / 2}, {1, 0, 0},
      {-1, 0, kPi},        {1, 1, kPi / 4},       {-1, 1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4},
      {1, -1, 7 * kPi / 4}, {1, -1e-9, 2 * kPi - 1e-9},
  };
  for (const Case& c : cases) {
    const double a = AngleOfVector(c.dx, c.dy);
    EXPECT_NEAR(a, c.angle, 1e-12) << c.dx << "," << c.dy;
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
  }
}

TEST(GeoMath, AngleOfLineTurnsScreenYUp) {
  struct Case {
    int x1, y1, x2, y2;
    double angle;
  } cases[] = {
      {0, 0, 10, -10, kPi / 4},      // above and to the right on the screen
      {0, 0, 10, 10, 7 * kPi / 4},   // below and to the right
      {5, 5, 5, 0, kPi / 2},         // straight up
      {5, 5, 0, 5, kPi},             // to the left
      {5, 5, 5, 5, 0},               // no direction
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AngleOfLine(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-12);
    EXPECT_NEAR(AngleOfLineF(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-12);
  }
}

TEST(GeoMath, MidPointTruncatesTowardsZero) {
  struct Case {
    int x1, y1, x2, y2, mx, my;
  } cases[] = {
      {1, 1, 4, 6, 2, 3},
      {-3, -3, 0, 0, -1, -1},  // -1.5 becomes -1, not -2
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, 0, INT_MAX, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const POINT p = MidPoint(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(p.x, c.mx);
    EXPECT_EQ(p.y, c.my);
  }
}

TEST(GeoMath, Rotations) {
  struct Case {
    int x, y, cx, cy;
    double angle;
    int rx, ry;
  } cases[] = {
      {10, 0, 0, 0, kPi / 2, 0, -10},   // a quarter turn counter-clockwise on the screen
      {10, 0, 0, 0, kPi, -10, 0},
      {10, 0, 0, 0, -kPi / 2, 0, 10},
      {7, 3, 7, 3, 1.0, 7, 3},           // the centre itself
      {13, 4, 2, 2, 0.0, 13, 4},         // angle 0: the point itself
      {110, 100, 100, 100, kPi / 2, 100, 90},
  };
  for (const Case& c : cases) {
    const POINT p = RotatePoint(c.x, c.y, c.cx, c.cy, c.angle);
    EXPECT_EQ(p.x, c.rx) << c.x << "," << c.y << " by " << c.angle;
    EXPECT_EQ(p.y, c.ry) << c.x << "," << c.y << " by " << c.angle;
    double fx = 0, fy = 0;
    RotatePointF(c.x, c.y, c.cx, c.cy, c.angle, &fx, &fy);
    EXPECT_DOUBLE_EQ(fx, c.rx);
    EXPECT_DOUBLE_EQ(fy, c.ry);
  }
  // The floating variant makes only the offsets whole: the centre keeps its fraction.
  double fx = 0, fy = 0;
  RotatePointF(10.5, 0.25, 0.5, 0.25, kPi / 2, &fx, &fy);
  EXPECT_DOUBLE_EQ(fx, 0.5);
  EXPECT_DOUBLE_EQ(fy, -9.75);
  // Truncation towards zero: 45 degrees of a 10-unit arm gives 7.07 -> 7 on both axes.
  const POINT p = RotatePoint(10, 0, 0, 0, kPi / 4);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, -7);
}

TEST(GeoMath, RotateEndPointTurnsAboutTheStart) {
  struct Case {
    int x1, y1, x2, y2;
    double angle;
    int rx, ry;
  } cases[] = {
      {0, 0, 10, 0, 0.0, 10, 0},
      {0, 0, 10, 0, kPi / 2, 0, -10},
      {5, 5, 5, -5, kPi / 2, -5, 5},     // up, turned left
      {0, 0, 0, 10, kPi, 0, -10},        // down, turned half round
  };
  for (const Case& c : cases) {
    const POINT p = RotateEndPoint(c.x1, c.y1, c.x2, c.y2, c.angle);
    EXPECT_EQ(p.x, c.rx);
    EXPECT_EQ(p.y, c.ry);
  }
}

TEST(GeoMath, NormalizeAngleRanges) {
  struct Case {
    double angle;
    int mode;
    double result;
  } cases[] = {
      {3 * kPi / 2, 0, -kPi / 2}, {0, -1, 0},       {0, 0, 0},           {0, 1, 0},
      {2 * kPi, 1, 0},            {-kPi / 2, 1, 3 * kPi / 2},            {kPi, 0, kPi},
      {-kPi, 0, kPi},             {kPi / 2, -1, -3 * kPi / 2},           {-2 * kPi, -1, 0},
      {7 * kPi, 1, kPi},          {-7 * kPi, 5, kPi},                    {9 * kPi / 2, -3, -3 * kPi / 2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(NormalizeAngle(c.angle, c.mode), c.result, 1e-9) << c.angle << " mode " << c.mode;

  // Far-off and non-finite values end (in range, or given back) instead of looping.
  for (int mode : {-1, 0, 1}) {
    const double a = NormalizeAngle(1e12, mode);
    const double lo = mode < 0 ? -2 * kPi : (mode == 0 ? -kPi : 0.0);
    const double hi = mode < 0 ? 0.0 : (mode == 0 ? kPi : 2 * kPi);
    EXPECT_GE(a, lo);
    EXPECT_LE(a, hi);
    EXPECT_TRUE(std::isinf(NormalizeAngle(std::numeric_limits<double>::infinity(), mode)));
  }
}

TEST(GeoMath, AngleDeltaByDirection) {
  struct Case {
    double a, b;
    int dir;
    double d;
  } cases[] = {
      {30, 30, 1, 360}, {30, 30, 0, -360}, {10, 30, 1, 20},   {30, 10, 1, 340},
      {10, 30, 0, -340}, {30, 10, 0, -20}, {350, 10, 1, 20},  {10, 350, -5, -20},
      {30, 10, 7, 340},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(AngleDelta(c.a, c.b, c.dir), c.d) << c.a << "->" << c.b << " dir " << c.dir;
    EXPECT_FLOAT_EQ(AngleDeltaF((float)c.a, (float)c.b, c.dir), (float)c.d);
  }
}

TEST(GeoMath, CircleThroughThreePoints) {
  struct Case {
    const char* name;
    DPOINT p0, p1, p2;
    DPOINT centre;
    double radius;
  } cases[] = {
      {"right triangle: the centre halves the hypotenuse", {0, 0}, {600, 0}, {0, 800}, {300, 400}, 500},
      {"the same points in the other turn", {0, 0}, {0, 800}, {600, 0}, {300, 400}, 500},
      {"three points of the unit circle about (100, 100)", {200, 100}, {100, 0}, {0, 100}, {100, 100}, 100},
      // Points on one line, whichever of them comes first, and coinciding points: no circle.
      {"collinear, P0 first", {0, 0}, {100, 100}, {300, 300}, {0, 0}, 0},
      {"collinear, P0 between", {100, 100}, {0, 0}, {300, 300}, {100, 100}, 0},
      {"collinear, P0 last", {300, 300}, {0, 0}, {100, 100}, {300, 300}, 0},
      {"nearly collinear", {0, 0}, {1000, 1}, {2000, 0}, {0, 0}, 0},
      {"P1 on P0", {5, 5}, {5, 5}, {30, 0}, {5, 5}, 0},
      {"P1 on P2", {5, 5}, {30, 0}, {30, 0}, {5, 5}, 0},
  };
  for (const Case& c : cases) {
    DPOINT centre{-1, -1};
    double r = -1;
    CalcArcThroughPoints(c.p0, c.p1, c.p2, &centre, &r);
    EXPECT_NEAR(r, c.radius, 1e-9) << c.name;
    EXPECT_NEAR(centre.x, c.centre.x, 1e-9) << c.name;
    EXPECT_NEAR(centre.y, c.centre.y, 1e-9) << c.name;
  }
}

TEST(GeoMath, ArcEndsAreOrderedToPassTheReference) {
  // About the origin, y down: (100, 0) is at 0 degrees, (0, -100) at 90, (-100, 0) at 180 and
  // (0, 100) at 270.
  struct Case {
    const char* name;
    POINT p, q, reference;
    int inOrder;
  } cases[] = {
      {"0 to 180 passes 90", {100, 0}, {-100, 0}, {0, -100}, 1},
      {"0 to 180 does not pass 270", {100, 0}, {-100, 0}, {0, 100}, 0},
      {"270 to 90 passes 0 across the wrap", {0, 100}, {0, -100}, {100, 0}, 1},
      {"270 to 90 does not pass 180", {0, 100}, {0, -100}, {-100, 0}, 0},
      {"a reference at an end counts as passed", {100, 0}, {-100, 0}, {-100, 0}, 1},
  };
  for (const Case& c : cases) {
    DPOINT p{(double)c.p.x, (double)c.p.y}, q{(double)c.q.x, (double)c.q.y};
    EXPECT_EQ(OrderArcEndpoints(DPOINT{0, 0}, DPOINT{(double)c.reference.x, (double)c.reference.y}, &p, &q), c.inOrder)
        << c.name;
    const POINT& first = c.inOrder ? c.p : c.q;
    EXPECT_EQ(p.x, first.x) << c.name;
    EXPECT_EQ(p.y, first.y) << c.name;
    POINT ip = c.p, iq = c.q;
    EXPECT_EQ(OrderArcEndpointsInt(POINT{0, 0}, c.reference, &ip, &iq), c.inOrder) << c.name;
    EXPECT_EQ(ip.x, first.x) << c.name;
    EXPECT_EQ(ip.y, first.y) << c.name;
  }
}

}  // namespace

}  // namespace geomath_test
