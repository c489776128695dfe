// Pictograms of the solid geometry palette: prisms, pyramids, frustums and the round solids
// in a slanting view from above, hidden edges dashed; a section in red.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// A solid over a base of n corners (n = 0: a circle) in the oblique view of the school books:
// widths true, depths halved and drawn at 45 degrees. The base's corners lie on the circle of
// radius rx about (cx, base), its depth shortened to ry and sheared by `lean` to the right
// going back; the top is the base scaled by `top` about the axis and raised to `height`, its
// centre moved `shift` to the right (a slanting solid).
struct Solid {
  int n = 4;
  double top = 1, shift = 0, turn = M_PI / 4;  // turn: the angle of the first corner (radians)
  double cx = 7, base = 12, rx = 6, ry = 2.1, lean = 2.1, height = 8.5;
};

Pt BaseCorner(const Solid& s, double a) {
  return {s.cx + s.rx * std::cos(a) - s.lean * std::sin(a), s.base + s.ry * std::sin(a)};
}
Pt TopCorner(const Solid& s, double a) {
  return {s.cx + s.shift + s.top * (s.rx * std::cos(a) - s.lean * std::sin(a)),
          s.base - s.height + s.top * s.ry * std::sin(a)};
}
void Dash(Pen& p, Pt a, Pt b) { p.Dashed({a, b}, kInk); }
void Edge(Pen& p, Pt a, Pt b) { p.Line(a.first, a.second, b.first, b.second, kInk); }

// The outline around points (their convex hull), filled; returns its corners.
std::vector<Pt> Hull(Pen& p, std::vector<Pt> pts, const Color& fill) {
  std::sort(pts.begin(), pts.end());
  std::vector<Pt> h;
  auto cross = [](Pt o, Pt a, Pt b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  for (int pass = 0; pass < 2; ++pass) {
    size_t start = h.size();
    for (const Pt& q : pts) {
      while (h.size() >= start + 2 && cross(h[h.size() - 2], h.back(), q) <= 0) h.pop_back();
      h.push_back(q);
    }
    h.pop_back();
    std::reverse(pts.begin(), pts.end());
  }
  p.Area(
      [&h](cairo_t* cr) {
        for (const Pt& q : h) cairo_line_to(cr, q.first, q.second);
        cairo_close_path(cr);
      },
      fill, false);
  return h;
}

void EllipseArc(Pen& p, double cx, double cy, double rx, double ry, double from, double to, bool dashed) {
  auto at = [=](double t) { return Pt{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
  if (dashed) {
    double d[] = {1.5, 1};
    cairo_set_dash(p.cr(), d, 2, 0);
  }
  p.Curve(at, from, to, kInk, 1);
  cairo_set_dash(p.cr(), nullptr, 0, 0);
}

DrawFn Draw(Solid s) {
  return [s](Pen& p) {
    if (s.n == 0) {  // cylinder, cone, frustum of a cone
      std::vector<Pt> outline;
      for (int i = 0; i < 32; ++i) {
        double a = 2 * M_PI * i / 32;
        outline.push_back(BaseCorner(s, a));
        outline.push_back(TopCorner(s, a));
      }
      Hull(p, outline, kSky);
      EllipseArc(p, s.cx, s.base, s.rx, s.ry, 0, M_PI, false);
      EllipseArc(p, s.cx, s.base, s.rx, s.ry, M_PI, 2 * M_PI, true);
      if (s.top > 0) EllipseArc(p, s.cx + s.shift, s.base - s.height, s.top * s.rx, s.top * s.ry, 0, 2 * M_PI, false);
      for (double a : {0.0, M_PI}) Edge(p, BaseCorner(s, a), TopCorner(s, a));
      return;
    }
    std::vector<Pt> all;
    for (int i = 0; i < s.n; ++i) {
      double a = s.turn + 2 * M_PI * i / s.n;
      all.push_back(BaseCorner(s, a));
      all.push_back(TopCorner(s, a));
    }
    std::vector<Pt> hull = Hull(p, all, kSky);
    // Seen from above, a corner of the base at the back that is not on the outline is hidden,
    // and so is every edge that meets there.
    auto hidden = [&](double a) {
      Pt q = BaseCorner(s, a);
      return std::sin(a) < 0 && std::find(hull.begin(), hull.end(), q) == hull.end();
    };
    for (int i = 0; i < s.n; ++i) {
      double a = s.turn + 2 * M_PI * i / s.n, b = a + 2 * M_PI / s.n;
      (hidden(a) || hidden(b) ? Dash : Edge)(p, BaseCorner(s, a), BaseCorner(s, b));
      if (s.top > 0) Edge(p, TopCorner(s, a), TopCorner(s, b));
      (hidden(a) ? Dash : Edge)(p, BaseCorner(s, a), TopCorner(s, a));
    }
  };
}

Solid Prism(int n, double shift = 0) {
  Solid s;
  s.n = n;
  s.shift = shift;
  if (shift) s.cx -= shift / 2;
  return s;
}
Solid Pyramid(int n, double top = 0, double shift = 0) {
  Solid s = Prism(n, shift);
  s.top = top;
  s.height = top ? 8 : 10;
  return s;
}
Solid Round(double top) {
  Solid s = Pyramid(0, top);
  s.lean = 0;
  s.cx = 8;
  s.rx = 6;
  s.ry = 2;
  s.base = 12.5;
  s.height = top ? 10 : 11;
  return s;
}

// A sphere with its equator; `cap` keeps the part above a circle of latitude.
DrawFn Sphere(bool cap) {
  return [cap](Pen& p) {
    if (!cap) {
      p.Disc(8, 7.5, 6.8, kSky);
      EllipseArc(p, 8, 7.5, 6.8, 2, 0, M_PI, false);
      EllipseArc(p, 8, 7.5, 6.8, 2, M_PI, 2 * M_PI, true);
      return;
    }
    p.Area(
        [](cairo_t* cr) {
          cairo_arc(cr, 8, 12, 8, M_PI * 1.1, M_PI * 1.9);
          cairo_save(cr);
          cairo_translate(cr, 8, 12 - 8 * std::sin(M_PI * 0.1));
          cairo_scale(cr, 8 * std::cos(M_PI * 0.1), 2);
          cairo_arc(cr, 0, 0, 1, 0, M_PI);
          cairo_restore(cr);
          cairo_close_path(cr);
        },
        kSky);
    EllipseArc(p, 8, 12 - 8 * std::sin(M_PI * 0.1), 8 * std::cos(M_PI * 0.1), 2, M_PI, 2 * M_PI, true);
  };
}
// A plane as a parallelogram; `second` adds another plane crossing it.
DrawFn Plane(bool second) {
  return [second](Pen& p) {
    if (!second) {
      p.Polygon({{4.5, 3.5}, {15.5, 3.5}, {11.5, 12.5}, {0.5, 12.5}}, kSky);
      return;
    }
    p.Polygon({{4.5, 5.5}, {15.5, 5.5}, {11.5, 12.5}, {0.5, 12.5}}, kSky);
    p.Polygon({{5.5, 0.5}, {10.5, 0.5}, {10.5, 9.5}, {5.5, 9.5}}, Tint(kBlue, 0.3));
    p.Line(3.5, 9.5, 13.5, 9.5, kRed, 1.2);
  };
}
// The net of a cube: six squares in a cross.
void Net(Pen& p) {
  const int at[6][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2}};
  for (auto& c : at)
    p.Box(c[0] * 4, 1 + c[1] * 4.5, c[0] * 4 + 5, 1 + c[1] * 4.5 + 5, c[0] == 1 && c[1] == 1 ? kBlue : kSky);
}

}  // namespace

const std::vector<Entry>& SolidsPalette() {
  static const std::vector<Entry> list = {
      // (palette 188; the cuboid is on the geometry toolbar)
      {40600, Draw(Prism(4))},
      {40610, Draw(Prism(5))},
      {40611, Draw(Prism(4, 3))},
      {40612, Draw(Prism(6))},
      {40620, Draw(Pyramid(4, 0, 2))},
      {40621, Draw(Pyramid(4))},
      {40622, Draw(Pyramid(3))},
      {40623, Draw(Pyramid(4, 0.5, 1.5))},
      {40624, Draw(Pyramid(4, 0.5))},
      {40630, Draw(Round(1))},
      {40631, Draw(Round(0))},
      {40632, Draw(Round(0.5))},
      {40640, Sphere(false)},
      {40641, Sphere(true)},
      {40651, Plane(false)},
      {40652, Plane(true)},
      {40660, Net},
  };
  return list;
}

}  // namespace pictograms
