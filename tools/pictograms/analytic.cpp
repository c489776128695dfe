// Pictograms of the analytic geometry, dimension and array-copy palettes. A curve on
// coordinate axes is drawn in blue when it is defined by an equation, and in red with a
// pencil when it is drawn by hand on the axes.
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// The axes cross at (kOx, kOy); one unit is kU pixels.
const double kOx = 7.5, kOy = 8.5, kU = 2.2;

void DrawAxes(Pen& p) {
  p.Line(0, kOy, 14, kOy, kGrey);
  p.Head(16, kOy, 0, 3, 2, kGrey);
  p.Line(kOx, 15, kOx, 2, kGrey);
  p.Head(kOx, 0, 270, 3, 2, kGrey);
}
Pt At(double x, double y) { return {kOx + x * kU, kOy - y * kU}; }

// A curve on the axes given in units by (x(t), y(t)) for t in [t0, t1]; `mirror` draws it
// again mirrored (1: through the origin, 2: about the y axis) for curves of two branches.
struct Graph {
  std::function<Pt(double)> at;
  double t0, t1;
  int mirror = 0;
};

DrawFn OnAxes(Graph g, bool defined) {
  return [g, defined](Pen& p) {
    DrawAxes(p);
    const Color& c = defined ? kBlue : kRed;
    auto screen = [&g](double t, int m) {
      Pt q = g.at(t);
      if (m == 1) q = {-q.first, -q.second};
      if (m == 2) q = {-q.first, q.second};
      return At(q.first, q.second);
    };
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 16, 15);
    cairo_clip(cr);
    p.Curve([&](double t) { return screen(t, 0); }, g.t0, g.t1, c, 1.5);
    if (g.mirror) p.Curve([&](double t) { return screen(t, g.mirror); }, g.t0, g.t1, c, 1.5);
    cairo_restore(cr);
    if (!defined) p.Line(11, 14.5, 15.5, 10, kBrown, 2);  // the pencil that draws it
  };
}
// A point on the axes with its dashed projections.
DrawFn PointOnAxes(bool defined) {
  return [defined](Pen& p) {
    DrawAxes(p);
    Pt q = At(2.5, 2.5);
    p.Dashed({{kOx, q.second}, q, {q.first, kOy}}, kGrey);
    p.Disc(q.first, q.second, 2, defined ? kBlue : kRed, false);
  };
}

Graph Line() {
  return {[](double t) { return Pt{t, 0.6 * t + 0.8}; }, -4, 4};
}
Graph ParabolaGraph(bool lying) {
  if (lying) return {[](double t) { return Pt{t * t * 0.8 - 2.5, t}; }, -3.5, 3.5};
  return {[](double t) { return Pt{t, t * t * 0.8 - 2.5}; }, -3.5, 3.5};
}
Graph EllipseGraph() {
  return {[](double t) { return Pt{3 * std::cos(t), 2 * std::sin(t)}; }, 0, 2 * M_PI};
}
Graph Hyperbola(bool upright) {
  if (upright) return {[](double t) { return Pt{1.5 * std::sinh(t), 1.2 * std::cosh(t)}; }, -1.6, 1.6, 1};
  return {[](double t) { return Pt{1.2 * std::cosh(t), 1.5 * std::sinh(t)}; }, -1.6, 1.6, 1};
}
Graph Exponential() {
  return {[](double t) { return Pt{t, std::exp(t * 0.7) - 0.3}; }, -4, 2.8};
}
Graph SineCosine() {
  return {[](double t) { return Pt{t, 1.8 * std::sin(t * 1.4)}; }, -4, 4};
}
Graph ArcSine() {
  return {[](double t) { return Pt{2 * std::sin(t), t * 1.6}; }, -M_PI / 2, M_PI / 2};
}
Graph Tangent() {
  return {[](double t) { return Pt{t, std::tan(t * 0.7) * 0.9}; }, -1.9, 1.9};
}
Graph Data() {
  return {[](double t) { return Pt{t, 1.3 * std::sin(t * 2.1) + 0.3 * t + 0.6 * std::cos(t * 4.7)}; }, -3.3, 3.5};
}
Graph Polar() {
  return {[](double t) {
            double r = 2.6 * std::fabs(std::cos(2 * t));
            return Pt{r * std::cos(t), r * std::sin(t)};
          },
          0, 2 * M_PI};
}
Graph Parametric() {
  return {[](double t) { return Pt{2.8 * std::sin(2 * t), 2.2 * std::sin(3 * t)}; }, 0, 2 * M_PI};
}

// ---- Dimensions ----------------------------------------------------------------------------
// A dimension line between two extension lines at an angle (degrees; 0 horizontal), over a
// shape edge when `onShape`.
DrawFn DimensionMark(double angle, bool onShape) {
  return [angle, onShape](Pen& p) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 8, 7.5);
    cairo_rotate(cr, angle * M_PI / 180);
    double len = std::fabs(std::sin(angle * M_PI / 180)) > 0.1 && std::fabs(std::cos(angle * M_PI / 180)) > 0.1 ? 8 : 7;
    if (onShape) p.Box(-len + 1, 1.5, len - 1, 7, kSky);
    p.Line(-len + 0.5, onShape ? 1.5 : 5, -len + 0.5, -5.5, kInk);
    p.Line(len - 0.5, onShape ? 1.5 : 5, len - 0.5, -5.5, kInk);
    p.Line(-len + 4, -2.5, len - 4, -2.5, kBlue);
    p.Head(-len + 1, -2.5, 180, 3.5, 2, kBlue);
    p.Head(len - 1, -2.5, 0, 3.5, 2, kBlue);
    cairo_restore(cr);
  };
}
void AngleDimension(Pen& p) {
  p.Polyline({{14, 1}, {1.5, 13.5}, {15.5, 13.5}}, kInk);
  p.Arc(1.5, 13.5, 9, -45, 0, kBlue);
  p.Head(1.5 + 9 * std::cos(M_PI / 4) + 0.3, 13.5 - 9 * std::sin(M_PI / 4) + 0.3, 225, 3, 2, kBlue);
  p.Head(10.5, 13, 90, 3, 2, kBlue);
}
// A radius or a diameter with an arrow at the circle.
DrawFn RoundDimension(bool diameter) {
  return [diameter](Pen& p) {
    p.Disc(8, 7.5, 6.5, kSky);
    double a = -M_PI / 4, ex = 8 + 6 * std::cos(a), ey = 7.5 + 6 * std::sin(a);
    double sx = diameter ? 8 - 4 * std::cos(a) : 8, sy = diameter ? 7.5 - 4 * std::sin(a) : 7.5;
    p.Line(sx, sy, ex - 2, ey + 2, kBlue, 1.2);
    p.Head(ex, ey, -45, 3.5, 2, kBlue);
    if (diameter)
      p.Head(8 - 6 * std::cos(a), 7.5 - 6 * std::sin(a), 135, 3.5, 2, kBlue);
    else
      p.Dot(8, 7.5);
  };
}

// ---- Array copies --------------------------------------------------------------------------
// Copies of a small square: 0 along a line, 1 filling a frame, 2 round a circle, 3 along a
// given line; the first in blue, the copies light.
DrawFn Array(int kind) {
  return [kind](Pen& p) {
    auto cell = [&p](double x, double y, bool first) { p.Box(x - 2, y - 2, x + 2, y + 2, first ? kBlue : kSky); };
    switch (kind) {
      case 0:
        for (int i = 0; i < 4; ++i) cell(2.5 + i * 3.7, 10.5 - i * 2.5, i == 0);
        break;
      case 1:
        p.Frame(0, 0, 16, 15, kInk, true);
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) cell(3 + c * 5, 3 + r * 4.5, r + c == 0);
        break;
      case 2:
        p.Circle(8, 7.5, 5, kGrey);
        for (int i = 0; i < 6; ++i)
          cell(8 + 5 * std::cos(i * M_PI / 3 - M_PI / 2), 7.5 + 5 * std::sin(i * M_PI / 3 - M_PI / 2), i == 0);
        break;
      default:
        p.Line(0, 13.5, 16, 3.5, kInk);
        for (int i = 0; i < 3; ++i) cell(3 + i * 5, 9.5 - i * 3.1, i == 0);
        break;
    }
  };
}

}  // namespace

const std::vector<Entry>& AnalyticPalettes() {
  static const std::vector<Entry> list = {
      // Analytic geometry (palette 162; the axes are on the geometry toolbar)
      {40502, PointOnAxes(true)},
      {40503, OnAxes(Line(), true)},
      {40504, OnAxes(ParabolaGraph(false), true)},
      {40505, OnAxes(EllipseGraph(), true)},
      {40506, OnAxes(Hyperbola(false), true)},
      {40507, OnAxes(Exponential(), true)},
      {40508, OnAxes(SineCosine(), true)},
      {40509, OnAxes(ArcSine(), true)},
      {40510, OnAxes(Tangent(), true)},
      {40511, OnAxes(Data(), true)},
      {40512, OnAxes(Polar(), true)},
      {40513, OnAxes(Parametric(), true)},
      {40514, PointOnAxes(false)},
      {40515, OnAxes(Line(), false)},
      {40516, OnAxes(EllipseGraph(), false)},
      {40517, OnAxes(ParabolaGraph(false), false)},
      {40518, OnAxes(ParabolaGraph(true), false)},
      {40519, OnAxes(Hyperbola(false), false)},
      {40520, OnAxes(Hyperbola(true), false)},
      // Dimensions (palette 380; the horizontal dimension is on the geometry toolbar)
      {40121, DimensionMark(90, false)},
      {40122, DimensionMark(-35, false)},
      {40123, DimensionMark(0, true)},
      {40124, DimensionMark(90, true)},
      {40125, DimensionMark(-35, true)},
      {40126, AngleDimension},
      {40127, RoundDimension(true)},
      {40128, RoundDimension(false)},
      // Array copies (palette 390; the rectangular array is on the geometry toolbar)
      {51423, Array(0)},
      {51422, Array(1)},
      {51424, Array(2)},
      {51425, Array(3)},
  };
  return list;
}

}  // namespace pictograms
