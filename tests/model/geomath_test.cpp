// Plane geometry: distances, feet of perpendiculars, angles, rotations, normalisation, turn
// deltas, the circle through three points, the order of an arc's ends and the angle mark's
// points, each on a table of cases or on random angles.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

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
      {5, 7, 0, 0, 10, 0, 5, 0, 7.0},  // horizontal line
      {5, 7, 0, 0, 0, 10, 0, 7, 5.0},  // vertical line
      {0, 10, 0, 0, 10, 10, 5, 5, std::sqrt(50.0)},
      {-1, -2, 0, 0, 2, 1, -1, 0, 2.0},  // foot (-1.6, -0.8) truncates towards zero
      {3, 9, 4, 4, 4, 4, 3, 4, 5.0},     // two equal points: taken as horizontal
      {5000, 300, 0, 0, 10000, 0, 5000, 0, 300.0},
      {5000, 300, 100, 0, 100, 900, 100, 300, 4900.0},
      {1000, 0, 0, 0, 1000, 1000, 500, 500, std::sqrt(500000.0)},
      // Feet that lie exactly on whole coordinates stay there (a projection in doubles lands
      // a hair short and truncates one unit away).
      {-63, 53, 475, -1066, 1875, -891, 83, -1115, std::hypot(146.0, 1168.0)},
      {-1069, 851, -651, -559, 241, 333, -155, -63, std::hypot(914.0, 914.0)},
  };
  for (const Case& c : cases) {
    POINT foot{-99, -99};
    FootOfPerpendicular(&foot, c.px, c.py, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(foot.x, c.fx) << c.px << "," << c.py;
    EXPECT_EQ(foot.y, c.fy) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(DistanceToLine(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.dist) << c.px << "," << c.py;
  }
}

TEST(GeoMath, FootOfPerpendicularInDoublesIsNotRounded) {
  struct Case {
    double px, py, x1, y1, x2, y2, fx, fy;
  } cases[] = {
      {5, 7.5, 0, 0, 10, 0, 5, 0},  {5.5, 7, 0, 0, 0, 10, 0, 7}, {-1, -2, 0, 0, 2, 1, -1.6, -0.8},
      {1, 0, 0, 0, 1, 1, 0.5, 0.5}, {3, 9, 4, 4, 4, 4, 3, 4},
  };
  for (const Case& c : cases) {
    DPOINT foot{-99, -99};
    FootOfPerpendicularD(&foot, c.px, c.py, c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(foot.x, c.fx, 1e-12) << c.px << "," << c.py;
    EXPECT_NEAR(foot.y, c.fy, 1e-12) << c.px << "," << c.py;
  }
}

TEST(GeoMath, TruncToCoordRefusesWhatIsNoCoordinate) {
  struct Case {
    double d;
    bool ok;
    LONG v;
  } cases[] = {
      {12.7, true, 12},
      {-12.7, true, -12},
      {-0.5, true, 0},
      {2147483647.9, true, 2147483647},
      {-2147483647.0, true, -2147483647},
      {-2147483648.0, false, 0},  // the no-point marker itself
      {2147483648.0, false, 0},
      {std::numeric_limits<double>::quiet_NaN(), false, 0},
      {std::numeric_limits<double>::infinity(), false, 0},
      {-std::numeric_limits<double>::infinity(), false, 0},
  };
  for (const Case& c : cases) {
    LONG v = 77;
    EXPECT_EQ(TruncToCoord(c.d, &v), c.ok) << c.d;
    EXPECT_EQ(v, c.ok ? c.v : 77) << c.d;
  }
}

TEST(GeoMath, IntersectLines) {
  constexpr LONG M = NO_POINT_MARKER;
  struct Case {
    int x1, y1, x2, y2, x3, y3, x4, y4;
    bool ok;
    LONG x, y;
  } cases[] = {
      {0, 0, 1000, 0, 500, -100, 500, 100, true, 500, 0},    // horizontal and vertical
      {500, -100, 500, 100, 0, 0, 1000, 0, true, 500, 0},    // vertical first
      {0, 0, 1000, 1000, 0, 1000, 1000, 0, true, 500, 500},  // diagonals
      {0, 0, 10, 0, -127, -10, -127, 10, true, -127, 0},
      {0, 0, 10, 10, 0, 37, 1, 41, true, -12, -12},  // x = y = -12.333: toward zero
      {0, 0, 100, 50, 0, -20, 100, -20, true, -40, -20},
      {0, -10, 0, 10, 7, -10, 7, 10, false, M, M},             // two vertical lines
      {0, 0, 1000, 500, 0, 100, 1000, 600, false, M, M},       // equal slopes
      {0, 0, 1000, 500, 2000, 1000, 4000, 2000, false, M, M},  // coinciding lines
      {0, 0, 0, 0, 0, 0, 0, 5, false, M, M},                   // a point counts as vertical
      // Nearly parallel lines meeting far beyond the coordinate range: no point.
      {0, 0, 1000000000, 1, 0, 1, 1000000001, 2, false, M, M},
  };
  for (const Case& c : cases) {
    POINT pt{1, 1};
    EXPECT_EQ(IntersectLines(&pt, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.ok) << c.x1 << "," << c.y1;
    EXPECT_EQ(pt.x, c.x) << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3;
    EXPECT_EQ(pt.y, c.y) << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3;
  }
}

TEST(GeoMath, PickAngleRegionChoosesTheAngleOfTheReference) {
  const double P = kPi;
  struct Case {
    double a, b, r;     // in
    double ra, rb, rr;  // out: the two sides and the bisector
  } cases[] = {
      // Lines at 0 and pi/2: one reference in each of the four angles.
      {0, P / 2, P / 4, P / 2, 0, P / 4},              // between them: sides exchanged
      {0, P / 2, 3 * P / 4, P, P / 2, 3 * P / 4},      // beyond b
      {0, P / 2, 5 * P / 4, 3 * P / 2, P, 5 * P / 4},  // far side, between
      {0, P / 2, 7 * P / 4, 0, 3 * P / 2, -P / 4},     // far side beyond b: below 0
      // Directions given on the far half and in the other order reduce to the same lines.
      {3 * P / 2, P, P / 4, P / 2, 0, P / 4},
      // Lines at pi/4 and 3pi/4: the angle across 0 from either half.
      {P / 4, 3 * P / 4, P / 8, P / 4, 7 * P / 4, 0},          // a >= r
      {P / 4, 3 * P / 4, 15 * P / 8, P / 4, 7 * P / 4, 0},     // far side, beyond b
      {P / 4, 3 * P / 4, 9 * P / 8, 5 * P / 4, 3 * P / 4, P},  // far side, a >= r
      {P / 4, 3 * P / 4, 7 * P / 8, 5 * P / 4, 3 * P / 4, P},  // beyond b
  };
  for (const Case& c : cases) {
    double a = c.a, b = c.b, r = c.r;
    PickAngleRegion(&a, &b, &r);
    EXPECT_NEAR(a, c.ra, 1e-12) << c.a << " " << c.b << " " << c.r;
    EXPECT_NEAR(b, c.rb, 1e-12) << c.a << " " << c.b << " " << c.r;
    EXPECT_NEAR(r, c.rr, 1e-12) << c.a << " " << c.b << " " << c.r;
  }
}

TEST(GeoMath, SlidePointAlongLine) {
  struct Case {
    LONG px, py;
    int x1, y1, x2, y2, dx, dy;
    LONG rx, ry;
  } cases[] = {
      {0, 0, 0, 0, 1000, 0, 250, 99, 250, 0},            // horizontal: dy ignored
      {0, 0, 0, 0, 0, 1000, 99, -250, 0, -250},          // vertical: dx ignored
      {0, 0, 0, 0, 1000, 500, 101, 0, 101, 50},          // flat: y = 50.5 truncated
      {0, 0, 0, 0, 1000, -500, 101, 0, 101, -50},        // y = -50.5 toward zero
      {0, 0, 0, 0, 300, 1000, 0, 101, 30, 101},          // steep: x = 30.3
      {0, 0, 0, 0, -300, 1000, 0, 101, -30, 101},        // x = -30.3 toward zero
      {1000, 1000, 0, 0, 1000, 1000, -10, 3, 990, 990},  // diagonal counts as flat
      {40, 70, 5, 6, 5, 6, 100, 100, 5, 6},              // zero length: the line's point
  };
  for (const Case& c : cases) {
    POINT pt{c.px, c.py};
    SlidePointAlongLine(&pt, c.x1, c.y1, c.x2, c.y2, c.dx, c.dy);
    EXPECT_EQ(pt.x, c.rx) << c.x2 << "," << c.y2 << " by " << c.dx << "," << c.dy;
    EXPECT_EQ(pt.y, c.ry) << c.x2 << "," << c.y2 << " by " << c.dx << "," << c.dy;
  }
}

TEST(GeoMath, PointOnLineByAxis) {
  struct Case {
    int x, y, x1, y1, x2, y2;
    LONG rx, ry;
  } cases[] = {
      {250, 777, 0, 0, 1000, 0, 250, 0},     // horizontal: keeps x
      {777, 250, 0, 0, 0, 1000, 0, 250},     // vertical: keeps y
      {101, 0, 0, 0, 1000, 500, 101, 50},    // flat: y = 50.5 truncated
      {101, 0, 0, 0, 1000, -500, 101, -50},  // toward zero
      {0, 101, 0, 0, 300, 1000, 30, 101},    // steep: x = 30.3
      {0, 101, 0, 0, -300, 1000, -30, 101},
      {0, 0, 0, 0, 300, 1000, 0, 0},            // at the first point's y
      {9, 1000, 0, 0, 300, 1000, 300, 1000},    // at the second point's y
      {1000, 5, 0, 0, 1000, 1000, 1000, 1000},  // diagonal counts as flat
      {40, 70, 5, 6, 5, 6, 5, 6},               // zero length: the line's point
  };
  for (const Case& c : cases) {
    POINT pt{-1, -1};
    PointOnLineByAxis(&pt, c.x, c.y, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(pt.x, c.rx) << c.x << "," << c.y << " on " << c.x2 << "," << c.y2;
    EXPECT_EQ(pt.y, c.ry) << c.x << "," << c.y << " on " << c.x2 << "," << c.y2;
  }
}

TEST(GeoMath, SwapDoublePoints) {
  DPOINT a{1.5, -2}, b{3, 4.25};
  SwapDoublePoints(&a, &b);
  EXPECT_EQ(a.x, 3);
  EXPECT_EQ(a.y, 4.25);
  EXPECT_EQ(b.x, 1.5);
  EXPECT_EQ(b.y, -2);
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

// The angle at vertex v between the rays towards p and q, in radians (0 to pi).
double AngleBetween(const POINT& v, const POINT& p, const POINT& q) {
  const double a = std::atan2((double)p.y - v.y, (double)p.x - v.x);
  const double b = std::atan2((double)q.y - v.y, (double)q.x - v.x);
  double d = std::fabs(a - b);
  return d > kPi ? 2 * kPi - d : d;
}

TEST(GeoMath, AngleMarkOnARightAngle) {
  POINT out[3];
  // Sides to the right and up the screen: the mid-arc point at 45 degrees, 300 out.
  MarkAngleArc(POINT{1000, 1000}, POINT{2000, 1000}, POINT{1000, 0}, 300.0, out);
  EXPECT_EQ(1212, out[0].x);
  EXPECT_EQ(788, out[0].y);
  EXPECT_EQ(1300, out[1].x + out[2].x - 1000);
  EXPECT_EQ(700, out[1].y + out[2].y - 1000);
}

TEST(GeoMath, AngleMarkSitsOnTheBisectorOfTheInteriorAngle) {
  std::mt19937 rng(20261214);
  std::uniform_int_distribution<int> coord(-20000, 20000);
  std::uniform_real_distribution<double> radius(50.0, 5000.0);
  for (int n = 0; n < 500; ++n) {
    const POINT a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng), coord(rng)};
    const double opening = AngleBetween(a, b, c);
    // Sides too short to give directions to a unit, or nearly one line, are no angle to mark.
    if (Distance(a.x, a.y, b.x, b.y) < 100 || Distance(a.x, a.y, c.x, c.y) < 100 || opening < 0.05 ||
        opening > kPi - 0.05)
      continue;
    const double r = radius(rng);
    POINT out[3];
    MarkAngleArc(a, b, c, r, out);
    for (const POINT& p : out) EXPECT_NEAR(r, Distance(a.x, a.y, p.x, p.y), 1.5);
    const double tol = 2.5 / r;
    // The mid-arc point halves the interior angle BAC.
    EXPECT_NEAR(opening / 2, AngleBetween(a, b, out[0]), tol) << n;
    EXPECT_NEAR(opening / 2, AngleBetween(a, c, out[0]), tol) << n;
    // The side points lie on the rays towards B and C.
    const bool bFirstOnB = AngleBetween(a, b, out[1]) < AngleBetween(a, c, out[1]);
    EXPECT_NEAR(0, AngleBetween(a, bFirstOnB ? b : c, out[1]), tol) << n;
    EXPECT_NEAR(0, AngleBetween(a, bFirstOnB ? c : b, out[2]), tol) << n;
    // The arc drawn counter-clockwise from the first side point to the second passes the
    // mid-arc point.
    POINT p = out[1], q = out[2];
    EXPECT_EQ(1, OrderArcEndpointsInt(a, out[0], &p, &q)) << n;
  }
}

}  // namespace

}  // namespace geomath_test
