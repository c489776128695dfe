// Pictograms of the polygon, triangle and circle palettes: each shape as it is inserted (light
// blue with its outline); a construction on a shape adds its part in red.
#include <cmath>
#include <vector>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

const Color& kConstructed = kRed;

void Shape(Pen& p, const std::vector<Pt>& pts, const Color& fill = kSky) {
  p.Area(
      [&pts](cairo_t* cr) {
        for (const Pt& q : pts) cairo_line_to(cr, q.first, q.second);
        cairo_close_path(cr);
      },
      fill);
}
// The corners of a regular n-gon about (cx, cy), one corner at the top.
std::vector<Pt> Regular(int n, double cx, double cy, double r) {
  std::vector<Pt> v;
  for (int i = 0; i < n; ++i) {
    double a = -M_PI / 2 + 2 * M_PI * i / n;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return v;
}
std::vector<Pt> Scaled(const std::vector<Pt>& pts, double k, double dx, double dy) {
  std::vector<Pt> v;
  for (const Pt& q : pts) v.push_back({q.first * k + dx, q.second * k + dy});
  return v;
}

// ---- Polygons --------------------------------------------------------------------------------
DrawFn Polygon(std::vector<Pt> pts) {
  return [pts](Pen& p) { Shape(p, pts); };
}
// A right triangle with its right angle at the bottom left, its other corners at (x, 13.5)
// and (1.5, y).
DrawFn RightTriangle(double x, double y) {
  return [x, y](Pen& p) {
    Shape(p, {{1.5, y}, {1.5, 13.5}, {x, 13.5}});
    p.Polyline({{1.5, 10.5}, {4.5, 10.5}, {4.5, 13.5}}, kInk);
  };
}
// A right trapezoid with its right angles on the left or the right.
DrawFn RightTrapezoid(bool left) {
  return [left](Pen& p) {
    if (left) {
      Shape(p, {{1.5, 2.5}, {9.5, 2.5}, {14.5, 12.5}, {1.5, 12.5}});
      p.Polyline({{1.5, 9.5}, {4.5, 9.5}, {4.5, 12.5}}, kInk);
    } else {
      Shape(p, {{6.5, 2.5}, {14.5, 2.5}, {14.5, 12.5}, {1.5, 12.5}});
      p.Polyline({{14.5, 9.5}, {11.5, 9.5}, {11.5, 12.5}}, kInk);
    }
  };
}
// A grid: lines at a fixed spacing (a dimension shows it) or a fixed count of cells.
DrawFn Grid(bool fixedLength) {
  return [fixedLength](Pen& p) {
    p.Box(1, 1, 15, 14, kPaper);
    for (int i = 1; i < 4; ++i) {
      p.Line(1.5 + i * 3.25, 1.5, 1.5 + i * 3.25, 13.5, kGrey);
      p.Line(1.5, 1.5 + i * 3, 14.5, 1.5 + i * 3, kGrey);
    }
    p.Frame(1, 1, 15, 14, kInk);
    if (fixedLength) {
      p.Line(4.75, 8, 8, 8, kConstructed, 1.5);
    } else {
      p.Solid(5, 4, 8, 7, kConstructed);
      p.Solid(8, 7, 11, 10, kConstructed);
    }
  };
}
// A regular hexagon with its circumscribed or inscribed circle.
DrawFn RegularWithCircle(bool outside) {
  return [outside](Pen& p) {
    double r = outside ? 6 : 7;
    Shape(p, Regular(6, 8, 7.5, r));
    p.Circle(8, 7.5, outside ? 7 : r * std::cos(M_PI / 6), kConstructed, 1.2);
  };
}
// A shape and its copy: congruent (the same size) or similar (larger); a quadrilateral for
// any object, a triangle on the triangle palette.
DrawFn CopyOf(bool similar, bool triangle) {
  return [similar, triangle](Pen& p) {
    std::vector<Pt> shape =
        triangle ? std::vector<Pt>{{0, 6}, {2, 0}, {6, 6}} : std::vector<Pt>{{0, 6}, {1, 0}, {5, 1}, {6, 6}};
    Shape(p, Scaled(shape, 1, 1.5, 1.5));
    std::vector<Pt> copy = similar ? Scaled(shape, 1.5, 6.5, 4.5) : Scaled(shape, 1, 8.5, 7.5);
    Shape(p, copy, Tint(kConstructed, 0.55));
  };
}
// Filling by how regions relate (the overlap of two circles), or along a drawn path.
void FillLogic(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_arc(cr, 6, 7.5, 5, 0, 2 * M_PI);
  cairo_clip(cr);
  p.Disc(10, 7.5, 5, Tint(kConstructed, 0.4), false);
  cairo_restore(cr);
  p.Circle(6, 7.5, 5, kBlue, 1.2);
  p.Circle(10, 7.5, 5, kBlue, 1.2);
}
void FillPath(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 2, 12);
        cairo_curve_to(cr, 0, 3, 8, 0, 9, 5);
        cairo_curve_to(cr, 10, 9, 16, 3, 14, 11);
        cairo_curve_to(cr, 13, 14, 5, 15, 2, 12);
        cairo_close_path(cr);
      },
      Tint(kConstructed, 0.4), false);
  p.Curve([](double t) { return Pt{2 + t * 12, 12 - 9 * std::sin(t * M_PI) * (1 - 0.4 * t)}; }, 0, 1, kBlue, 1.2);
}
// The mirror image about a dashed vertical axis: 0 a point, 1 a line, 2 a polygon.
DrawFn Mirror(int what) {
  return [what](Pen& p) {
    p.Dashed({{8, 0}, {8, 15}}, kInk);
    switch (what) {
      case 0:
        p.Dashed({{3, 7.5}, {13, 7.5}}, kGrey);
        p.Dot(3, 7.5, kBlue);
        p.Disc(13, 7.5, 2, kConstructed, false);
        break;
      case 1:
        p.Line(1, 13, 6, 2, kBlue, 1.5);
        p.Line(15, 13, 10, 2, kConstructed, 1.5);
        break;
      default:
        Shape(p, {{1.5, 12.5}, {3.5, 2.5}, {6.5, 7.5}});
        Shape(p, {{14.5, 12.5}, {12.5, 2.5}, {9.5, 7.5}}, Tint(kConstructed, 0.55));
        break;
    }
  };
}

// ---- Triangles -----------------------------------------------------------------------------
// The triangle the constructions are drawn on, and its corners.
const Pt kA{1.5, 13.5}, kB{14.5, 13.5}, kC{5.5, 1.5};
void BaseTriangle(Pen& p) { Shape(p, {kA, kB, kC}); }
Pt Mid(Pt a, Pt b) { return {(a.first + b.first) / 2, (a.second + b.second) / 2}; }

// What a triangle construction draws: 0 the angle mark, 1 the bisector of the angle at the
// top, 2 the median to the base, 3 the altitude, 4 the midline, 5 the arc through the corners,
// 6 the circumscribed circle, 7 the inscribed circle.
DrawFn TriangleWith(int what) {
  return [what](Pen& p) {
    // The circles of the triangle: circumcentre and incentre of kA kB kC.
    auto len = [](Pt a, Pt b) { return std::hypot(a.first - b.first, a.second - b.second); };
    double a = len(kB, kC), b = len(kA, kC), c = len(kA, kB);
    Pt in{(a * kA.first + b * kB.first + c * kC.first) / (a + b + c),
          (a * kA.second + b * kB.second + c * kC.second) / (a + b + c)};
    double inR = std::sqrt((-a + b + c) * (a - b + c) * (a + b - c) / (a + b + c)) / 2;
    double cx = 8, cy = (kC.second * kC.second - kA.second * kA.second + (kC.first - 8) * (kC.first - 8) -
                         (kA.first - 8) * (kA.first - 8)) /
                        (2 * (kC.second - kA.second));
    double outR = len({cx, cy}, kA);
    if (what == 6) {
      // Drawn smaller to fit: the triangle scaled into its circle.
      cairo_t* cr = p.cr();
      cairo_save(cr);
      double k = 6.8 / outR;
      cairo_translate(cr, 8 - cx * k, 7.5 - cy * k);
      cairo_scale(cr, k, k);
      cairo_set_line_width(cr, 1 / k);
      Shape(p, {kA, kB, kC});
      p.Circle(cx, cy, outR, kConstructed, 1.2 / k);
      cairo_restore(cr);
      return;
    }
    BaseTriangle(p);
    switch (what) {
      case 0: p.Arc(kA.first, kA.second, 5, -71.6, 0, kConstructed, 1.5); break;
      case 1: {
        Pt d{kA.first + (kB.first - kA.first) * b / (a + b), kA.second};  // divides the base as b : a
        p.Line(kC.first, kC.second, d.first, d.second, kConstructed, 1.5);
        break;
      }
      case 2: p.Line(kC.first, kC.second, 8, 13.5, kConstructed, 1.5); break;
      case 3:
        p.Line(kC.first, kC.second, kC.first, 13, kConstructed, 1.5);
        p.Polyline({{kC.first, 10.5}, {kC.first + 2.5, 10.5}, {kC.first + 2.5, 13}}, kInk);
        break;
      case 4: {
        Pt m1 = Mid(kA, kC), m2 = Mid(kB, kC);
        p.Line(m1.first, m1.second, m2.first, m2.second, kConstructed, 1.5);
        break;
      }
      case 5: p.Arc(cx, cy, outR, 180 + 10, 360 - 10, kConstructed, 1.2); break;
      case 7: p.Circle(in.first, in.second, inR, kConstructed, 1.2); break;
      default: break;
    }
    if (what == 5)
      for (Pt q : {kA, kB, kC}) p.Dot(q.first, q.second);
  };
}

// ---- Circles -----------------------------------------------------------------------------
void Ellipse(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 8, 7.5);
        cairo_scale(cr, 7.5, 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
      },
      kSky);
}
// The circle the constructions are drawn on.
const double kCx = 8, kCy = 7.5, kR = 6;
Pt OnCircle(double deg, double r = kR, double cx = kCx, double cy = kCy) {
  return {cx + r * std::cos(deg * M_PI / 180), cy + r * std::sin(deg * M_PI / 180)};
}
// What a circle construction draws: 0 a point on it, 1 a radius, 2 a diameter, 3 a chord,
// 4 a circle touching it from outside, 5 one touching it inside, 6 the tangents from a point
// outside, 7 where a line meets it, 8 a tangent, 9 the tangent at a point on it.
DrawFn CircleWith(int what) {
  return [what](Pen& p) {
    double cx = what == 6 ? 6 : what == 4 ? 6 : kCx, r = what == 4 ? 5 : what == 6 ? 5 : kR;
    p.Disc(cx, kCy, r, kSky);
    switch (what) {
      case 0: {
        Pt q = OnCircle(-45);
        p.Disc(q.first, q.second, 2, kConstructed, false);
        break;
      }
      case 1: {
        Pt q = OnCircle(-30);
        p.Line(kCx, kCy, q.first, q.second, kConstructed, 1.5);
        p.Dot(kCx, kCy);
        break;
      }
      case 2: {
        Pt a = OnCircle(150), b = OnCircle(-30);
        p.Line(a.first, a.second, b.first, b.second, kConstructed, 1.5);
        p.Dot(kCx, kCy);
        break;
      }
      case 3: {
        Pt a = OnCircle(200), b = OnCircle(-40);
        p.Line(a.first, a.second, b.first, b.second, kConstructed, 1.5);
        break;
      }
      case 4: p.Circle(13, kCy, 2, kConstructed, 1.2); break;
      case 5: p.Circle(10, kCy, 3, kConstructed, 1.2); break;
      case 6: {
        // Tangents from (15, 7.5) to the circle about (6, 7.5) of radius 5.
        double d = 15 - cx, a = std::acos(r / d) * 180 / M_PI;
        Pt t1 = OnCircle(-a, r, cx), t2 = OnCircle(a, r, cx);
        p.Polyline({t1, {15, kCy}, t2}, kConstructed, 1.2);
        p.Dot(15, kCy);
        break;
      }
      case 7: {
        p.Line(0, 12, 16, 3, kBlue, 1.5);
        // Where y = 12 - 9x/16 meets the circle.
        double m = -9.0 / 16, b0 = 12 - kCy;
        double A = 1 + m * m, B = 2 * (m * b0 - kCx), C = kCx * kCx + b0 * b0 - kR * kR;
        for (int s : {-1, 1}) {
          double x = (-B + s * std::sqrt(B * B - 4 * A * C)) / (2 * A);
          p.Disc(x, kCy + m * x + b0, 1.8, kConstructed, false);
        }
        break;
      }
      case 8: p.Line(0, kCy + kR + 0.5, 16, kCy + kR + 0.5, kConstructed, 1.5); break;
      case 9: {
        Pt q = OnCircle(-45);
        p.Line(q.first - 6, q.second - 6, q.first + 6, q.second + 6, kConstructed, 1.5);
        p.Dot(q.first, q.second);
        break;
      }
      default: break;
    }
  };
}
// Two circles and what is found: 0 their crossing points, 1 the outer common tangents,
// 2 the inner ones.
DrawFn TwoCircles(int what) {
  return [what](Pen& p) {
    double r1 = what == 0 ? 5 : 4, r2 = what == 0 ? 4 : 3, x1 = what == 0 ? 5.5 : 4.5, x2 = what == 0 ? 11 : 12.5;
    p.Disc(x1, kCy, r1, kSky);
    p.Disc(x2, kCy, r2, kSky);
    if (what == 0) {
      double d = x2 - x1, a = (d * d + r1 * r1 - r2 * r2) / (2 * d), h = std::sqrt(r1 * r1 - a * a);
      p.Disc(x1 + a, kCy - h, 1.8, kConstructed, false);
      p.Disc(x1 + a, kCy + h, 1.8, kConstructed, false);
      return;
    }
    // A common tangent touches both circles where their radii along its normal n end:
    // n . (c2 - c1) = r1 - r2 for the outer ones and r1 + r2 for the inner ones.
    double d = x2 - x1, nx = (what == 1 ? r1 - r2 : r1 + r2) / d;
    for (int s : {-1, 1}) {
      double ny = s * std::sqrt(1 - nx * nx), k = what == 1 ? 1 : -1;
      Pt a{x1 + r1 * nx, kCy + r1 * ny}, b{x2 + k * r2 * nx, kCy + k * r2 * ny};
      double len = std::hypot(b.first - a.first, b.second - a.second), ux = (b.first - a.first) / len,
             uy = (b.second - a.second) / len;
      p.Line(a.first - 3 * ux, a.second - 3 * uy, b.first + 3 * ux, b.second + 3 * uy, kConstructed, 1.2);
    }
  };
}

}  // namespace

const std::vector<Entry>& ShapePalettes() {
  static const std::vector<Entry> list = {
      // Polygons (palette 152; the rectangle is on the geometry toolbar)
      {40011, Polygon({{1.5, 1.5}, {14.5, 1.5}, {14.5, 13.5}, {1.5, 13.5}})},
      {40013, Polygon({{5, 2.5}, {15, 2.5}, {11, 12.5}, {1, 12.5}})},
      {40014, Polygon({{8, 0.5}, {15, 7.5}, {8, 14.5}, {1, 7.5}})},
      {40015, Polygon({{3.5, 2.5}, {10.5, 2.5}, {14.5, 12.5}, {1.5, 12.5}})},
      {40016, Polygon({{4.5, 2.5}, {11.5, 2.5}, {14.5, 12.5}, {1.5, 12.5}})},
      {40017, RightTrapezoid(true)},
      {40018, RightTrapezoid(false)},
      {40019, Polygon(Regular(6, 8, 7.5, 7))},
      {40020, Polygon({{1.5, 9}, {4, 2}, {10, 4}, {14.5, 1.5}, {13, 13}, {6, 11}})},
      {40027, Grid(true)},
      {40028, Grid(false)},
      {40037, Polygon({{1, 9}, {9, 1}, {15, 7}, {7, 15}})},
      {40038, Polygon({{1, 11}, {11, 1}, {15, 4}, {5, 14}})},
      {40401, RegularWithCircle(true)},
      {40402, RegularWithCircle(false)},
      {40403, CopyOf(false, false)},
      {40404, CopyOf(true, false)},
      {40406, FillLogic},
      {40407, FillPath},
      {40410, Mirror(0)},
      {40411, Mirror(1)},
      {40412, Mirror(2)},
      // Triangles (palette 155; the plain triangle is on the geometry toolbar)
      {40007, Polygon(Regular(3, 8, 8.75, 7.5))},
      {40008, Polygon({{8, 0.5}, {12.5, 13.5}, {3.5, 13.5}})},
      {40009, RightTriangle(14.5, 5.5)},
      {40010, RightTriangle(13.5, 1.5)},
      {40201, TriangleWith(0)},
      {40202, TriangleWith(1)},
      {40203, TriangleWith(2)},
      {40204, TriangleWith(3)},
      {40205, TriangleWith(4)},
      {40206, TriangleWith(5)},
      {40207, TriangleWith(6)},
      {40208, TriangleWith(7)},
      {40209, CopyOf(false, true)},
      {40210, CopyOf(true, true)},
      // Circles (palette 157; the circle is on the geometry toolbar, the sine and the sector
      // on the curves palette)
      {40005, Ellipse},
      {40301, CircleWith(0)},
      {40302, CircleWith(1)},
      {40303, CircleWith(2)},
      {40304, CircleWith(3)},
      {40305, CircleWith(4)},
      {40306, CircleWith(5)},
      {40307, CircleWith(6)},
      {40308, CircleWith(7)},
      {40309, TwoCircles(0)},
      {40310, TwoCircles(1)},
      {40311, TwoCircles(2)},
      {40312, CircleWith(8)},
      {40313, CircleWith(9)},
  };
  return list;
}

}  // namespace pictograms
