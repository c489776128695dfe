// Pictograms of the points-and-lines and curves palettes. A construction shows what is
// given in blue with its points in the ink, and what the command makes in red.
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

const Color& kMade = kRed;  // what a construction adds

// ---- Plain objects -----------------------------------------------------------------------
void Point(Pen& p) {
  p.Line(8, 2, 8, 5, kGrey);
  p.Line(8, 10, 8, 13, kGrey);
  p.Line(2, 7.5, 5, 7.5, kGrey);
  p.Line(11, 7.5, 14, 7.5, kGrey);
  p.Disc(8, 7.5, 2, kInk, false);
}
void Angle(Pen& p) {
  p.Polyline({{14, 2}, {2.5, 12.5}, {15, 12.5}}, kBlue, 1.5);
  p.Arc(2.5, 12.5, 6, -42, 0, kInk);
}
void Polyline(Pen& p) { p.Polyline({{1.5, 12.5}, {4.5, 3.5}, {9.5, 10.5}, {14.5, 2.5}}, kBlue, 1.5); }
void Bezier(Pen& p) {
  cairo_t* cr = p.cr();
  p.Line(2, 13, 4, 2, kGrey);
  p.Line(12, 13, 14, 2, kGrey);
  cairo_move_to(cr, 2, 13);
  cairo_curve_to(cr, 4, 2, 12, 13, 14, 2);
  cairo_set_source_rgb(cr, kBlue.r, kBlue.g, kBlue.b);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  p.Handle(4, 2, kPaper);
  p.Handle(12, 13, kPaper);
}
void Freehand(Pen& p) {
  p.Curve([](double t) { return Pt{1.5 + 13 * t, 8 - 4 * std::sin(t * 9) * (1 - t * 0.4) + 2 * t}; }, 0, 1, kBlue, 1.5);
}
void Arrow(Pen& p) {
  p.Line(1.5, 13.5, 11, 4, kBlue, 1.5);
  p.Head(14.5, 0.5, -45, 5, 3, kBlue);
}
void ArrowOnSegment(Pen& p) {
  p.Line(1.5, 12.5, 14.5, 2.5, kBlue, 1.5);
  p.Head(10, 6, -37.6, 5, 3, kBlue);
  p.Dot(1.5, 12.5);
  p.Dot(14.5, 2.5);
}
void PlainAxes(Pen& p) {
  p.Line(0, 10.5, 13, 10.5, kInk);
  p.Head(16, 10.5, 0, 4, 2.5, kInk);
  p.Line(4.5, 15, 4.5, 3, kInk);
  p.Head(4.5, 0, 270, 4, 2.5, kInk);
}

// ---- Constructions from points -------------------------------------------------------------
void Ray(Pen& p) {
  p.Line(3, 11.5, 12, 4.5, kMade, 1.5);
  p.Head(15.5, 2, -38, 4, 2.5, kMade);
  p.Dot(2.5, 12);
}
// A circle about a centre; `through` marks the point it passes through and its radius.
DrawFn CircleAbout(bool through) {
  return [through](Pen& p) {
    p.Circle(8, 7.5, 6, kMade, 1.2);
    p.Dot(8, 7.5);
    if (through) {
      p.Dashed({{8, 7.5}, {12.2, 3.3}}, kInk);
      p.Dot(12.2, 3.3, kBlue);
    }
  };
}
void SegmentThrough(Pen& p) {
  p.Line(2.5, 11.5, 13.5, 3.5, kMade, 1.5);
  p.Dot(2.5, 11.5, kBlue);
  p.Dot(13.5, 3.5, kBlue);
}
void EllipseThrough(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, 8, 7.5);
  cairo_scale(cr, 7, 4.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, kMade.r, kMade.g, kMade.b);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  p.Dot(1, 7.5, kBlue);
  p.Dot(15, 7.5, kBlue);
}
void ArcThrough(Pen& p) {
  p.Arc(8, 13, 7, 190, 350, kMade, 1.5);
  p.Dot(1.1, 11.8, kBlue);
  p.Dot(8, 6, kBlue);
  p.Dot(14.9, 11.8, kBlue);
}
void FillPoints(Pen& p) {
  p.Polygon({{2, 12}, {5, 2.5}, {13.5, 4}, {14, 12.5}}, kSky, false);
  for (Pt q : {Pt{2, 12}, Pt{5, 2.5}, Pt{13.5, 4}, Pt{14, 12.5}}) p.Dot(q.first, q.second);
}
void TriangleThrough(Pen& p) {
  p.Polygon({{2.5, 12.5}, {6.5, 2.5}, {13.5, 11.5}}, Tint(kMade, 0.7), false);
  p.Polyline({{2.5, 12.5}, {6.5, 2.5}, {13.5, 11.5}}, kMade, 1.2, true);
  p.Dot(2.5, 12.5, kBlue);
  p.Dot(6.5, 2.5, kBlue);
  p.Dot(13.5, 11.5, kBlue);
}

// ---- Constructions on lines ------------------------------------------------------------------
// The given line of the line constructions: across the lower part of the button.
void GivenLine(Pen& p) { p.Line(0, 11.5, 16, 11.5, kBlue, 1.5); }
void RightMark(Pen& p, double x, double y) { p.Polyline({{x, y - 3}, {x + 3, y - 3}, {x + 3, y}}, kInk); }

void PointOnLine(Pen& p) {
  p.Line(1, 12, 15, 3, kBlue, 1.5);
  p.Disc(8, 7.5, 2, kMade, false);
}
void Midpoint(Pen& p) {
  p.Line(1.5, 7.5, 14.5, 7.5, kBlue, 1.5);
  p.Dot(1.5, 7.5);
  p.Dot(14.5, 7.5);
  p.Line(4.5, 5, 4.5, 10, kInk);
  p.Line(11.5, 5, 11.5, 10, kInk);
  p.Disc(8, 7.5, 2, kMade, false);
}
void Extension(Pen& p) {
  p.Line(1.5, 12.5, 8, 7.5, kBlue, 1.5);
  p.Dot(1.5, 12.5);
  p.Dot(8, 7.5);
  p.Dashed({{8, 7.5}, {15.5, 1.5}}, kMade, 1.5);
}
// A perpendicular to the given line, through a point above it when `point`.
DrawFn Perpendicular(bool point) {
  return [point](Pen& p) {
    GivenLine(p);
    p.Line(7.5, 0, 7.5, 11, kMade, 1.5);
    RightMark(p, 8, 11);
    if (point) p.Dot(7.5, 3);
  };
}
// A parallel to the given line, through a point when `point`.
DrawFn Parallel(bool point) {
  return [point](Pen& p) {
    GivenLine(p);
    p.Line(0, 4.5, 16, 4.5, kMade, 1.5);
    if (point) p.Dot(8, 4.5);
  };
}
void PerpendicularBisector(Pen& p) {
  p.Line(1.5, 11.5, 14.5, 11.5, kBlue, 1.5);
  p.Dot(1.5, 11.5);
  p.Dot(14.5, 11.5);
  p.Line(8.5, 0, 8.5, 15, kMade, 1.5);
  RightMark(p, 9, 11);
  p.Line(4.5, 10, 4.5, 13, kInk);
  p.Line(12.5, 10, 12.5, 13, kInk);
}
// Two lines from a vertex at the bottom left, and what marks the angle between them:
// 0 an arc, 1 an arc with a second one (the size in radians), 2 the bisector.
DrawFn AngleMark(int what) {
  return [what](Pen& p) {
    p.Polyline({{15, 1.5}, {1.5, 13.5}, {16, 13.5}}, kBlue, 1.5);
    p.Arc(1.5, 13.5, 7, -41, 0, kMade, 1.2);
    if (what == 1) p.Arc(1.5, 13.5, 9.5, -41, 0, kMade, 1);
    if (what == 2) p.Line(1.5, 13.5, 15.5, 7.7, kMade, 1.5);
  };
}
// Two lines crossing, and what is found or marked where they cross: 0 the point, 1 the
// angle, 2 the right angle.
DrawFn Crossing(int what) {
  return [what](Pen& p) {
    if (what == 2) {
      p.Line(0, 9.5, 16, 9.5, kBlue, 1.5);
      p.Line(6.5, 0, 6.5, 15, kBlue, 1.5);
      p.Polyline({{7, 5.5}, {10.5, 5.5}, {10.5, 9}}, kMade, 1.2);
      return;
    }
    p.Line(1, 13, 15, 2, kBlue, 1.5);
    p.Line(1, 3, 15, 12, kBlue, 1.5);
    if (what == 0) p.Disc(8, 7.5, 2.2, kMade, false);
    if (what == 1) p.Arc(8, 7.5, 5, -38, 33, kMade, 1.5);
  };
}
// A segment extended up to something: 0 another line, 1 an arc.
DrawFn ExtendTo(int what) {
  return [what](Pen& p) {
    if (what == 0)
      p.Line(13.5, 0, 13.5, 15, kBlue, 1.5);
    else
      p.Arc(2, 7.5, 12, -50, 50, kBlue, 1.5);
    p.Line(1, 7.5, 7, 7.5, kBlue, 1.5);
    p.Dot(1.5, 7.5);
    p.Dashed({{7, 7.5}, {what == 0 ? 13 : 13.5, 7.5}}, kMade, 1.5);
    p.Dot(what == 0 ? 13.5 : 14, 7.5, kMade);
  };
}
void ExtendBoth(Pen& p) {
  p.Line(1, 13.5, 5, 7.5, kBlue, 1.5);
  p.Line(15, 13.5, 11, 7.5, kBlue, 1.5);
  p.Dashed({{5, 7.5}, {8, 3}}, kMade, 1.5);
  p.Dashed({{11, 7.5}, {8, 3}}, kMade, 1.5);
  p.Dot(8, 2.5, kMade);
}
void TrimCrossing(Pen& p) {
  p.Dashed({{6, 4}, {2, 0}}, kGrey);
  p.Dashed({{10, 4}, {14, 0}}, kGrey);
  p.Polyline({{1, 14}, {8, 6}, {15, 14}}, kBlue, 1.5);
  p.Cross(8, 2.5);
}
void Fillet(Pen& p) {
  p.Dashed({{2.5, 12.5}, {2.5, 2.5}, {12.5, 2.5}}, kGrey);
  p.Line(2.5, 15, 2.5, 8.5, kBlue, 1.5);
  p.Line(8.5, 2.5, 15, 2.5, kBlue, 1.5);
  p.Arc(8.5, 8.5, 6, 180, 270, kMade, 1.5);
}
void BreakLine(Pen& p) {
  p.Line(1, 10.5, 6.5, 7, kBlue, 1.5);
  p.Line(9.5, 5, 15, 1.5, kBlue, 1.5);
  p.Dot(6.5, 7, kMade);
  p.Dot(9.5, 5, kMade);
}

// ---- Curves ----------------------------------------------------------------------------------
// A curve as the button shows it: x(t), y(t) over t in [t0, t1], with the axis it rests on.
void Parabola(Pen& p) {
  p.Curve([](double t) { return Pt{8 + 6.5 * t, 13 - 11 * t * t}; }, -1, 1, kBlue, 1.5);
}
void HalfParabola(Pen& p, bool lying) {
  if (lying)
    p.Curve([](double t) { return Pt{2 + 13 * t * t, 12.5 - 10 * t}; }, 0, 1, kBlue, 1.5);
  else
    p.Curve([](double t) { return Pt{2 + 12.5 * t, 13 - 11 * t * t}; }, 0, 1, kBlue, 1.5);
  p.Dot(2, lying ? 12.5 : 13);
}
void HalfParabolaLying(Pen& p) { HalfParabola(p, true); }
void HalfParabolaStanding(Pen& p) { HalfParabola(p, false); }
void Sine(Pen& p) {
  p.Line(0, 7.5, 16, 7.5, kGrey);
  p.Curve([](double t) { return Pt{1 + 14 * t, 7.5 - 5.5 * std::sin(t * 2 * M_PI)}; }, 0, 1, kBlue, 1.5);
}
void Sector(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 2.5, 12.5);
        cairo_arc(cr, 2.5, 12.5, 12, -70 * M_PI / 180, 0);
        cairo_close_path(cr);
      },
      kSky);
}
void EllipticArc(Pen& p) {
  auto at = [](double t) { return Pt{8 + 7 * std::cos(t), 7.5 + 4 * std::sin(t)}; };
  p.Curve(at, M_PI * 0.2, M_PI * 0.9, kGrey, 1);
  p.Curve(at, M_PI * 0.9, M_PI * 2.2, kBlue, 1.5);
  p.Dot(at(M_PI * 0.9).first, at(M_PI * 0.9).second);
  p.Dot(at(M_PI * 2.2).first, at(M_PI * 2.2).second);
}

}  // namespace

const std::vector<Entry>& PointsAndCurvesPalettes() {
  static const std::vector<Entry> list = {
      // Points and lines (palette 189; the segment is on the geometry toolbar)
      {40001, Point},
      {40003, Angle},
      {40021, Polyline},
      {40022, Bezier},
      {40023, Freehand},
      {40024, Arrow},
      {40025, ArrowOnSegment},
      {40026, PlainAxes},
      {40101, Ray},
      {40102, CircleAbout(false)},
      {40103, SegmentThrough},
      {40104, EllipseThrough},
      {40105, CircleAbout(true)},
      {40106, ArcThrough},
      {40107, FillPoints},
      {40108, PointOnLine},
      {40109, Midpoint},
      {40110, Extension},
      {40111, Perpendicular(true)},
      {40112, Parallel(true)},
      {40113, AngleMark(1)},
      {40114, Crossing(0)},
      {40115, Crossing(1)},
      {40116, TriangleThrough},
      {40117, Crossing(2)},
      {40130, ExtendTo(0)},
      {40131, ExtendTo(1)},
      {40132, ExtendBoth},
      {40133, TrimCrossing},
      {40134, Fillet},
      {40136, BreakLine},
      {40140, Perpendicular(false)},
      {40141, Parallel(false)},
      {40142, PerpendicularBisector},
      {40143, AngleMark(2)},
      // Curves (palette 391; the arc is on the geometry toolbar)
      {40031, Parabola},
      {40032, HalfParabolaLying},
      {40033, HalfParabolaStanding},
      {40034, Sine},
      {40035, Sector},
      {40036, EllipticArc},
  };
  return list;
}

}  // namespace pictograms
