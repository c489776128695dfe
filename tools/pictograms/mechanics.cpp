// Pictograms of the mechanics and heat palette and the optics palette: each apparatus as a
// teacher draws it on the board: wood brown, metal grey, glass light blue, forces as blue
// arrows, surfaces with grey hatching under them.
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// A fixed surface from (x0, y) to (x1, y) with hatching below it (or above it, `above`).
void Ground(Pen& p, double x0, double x1, double y, bool above = false) {
  for (double x = x0 + 1; x < x1; x += 3) p.Line(x, y + (above ? -0.5 : 0.5), x - 2.5, y + (above ? -3 : 3), kGrey);
  p.Line(x0, y, x1, y, kInk, 1);
}
void Rope(Pen& p, double x0, double y0, double x1, double y1) { p.Line(x0, y0, x1, y1, kBrown, 1); }
void Force(Pen& p, double x0, double y0, double x1, double y1, const Color& c = kBlue) {
  double a = std::atan2(y1 - y0, x1 - x0), len = std::hypot(x1 - x0, y1 - y0);
  p.Line(x0, y0, x0 + (len - 2.5) * std::cos(a), y0 + (len - 2.5) * std::sin(a), c, 1.2);
  p.Head(x1, y1, a * 180 / M_PI, 3.5, 2, c);
}

// ---- Springs -----------------------------------------------------------------------------
void ZigzagSpring(Pen& p) {
  p.Solid(0, 3, 1, 12, kInk);
  p.Polyline({{1, 7.5}, {3, 7.5}, {4, 4}, {6, 11}, {8, 4}, {10, 11}, {12, 4}, {13, 7.5}, {16, 7.5}}, kBlue, 1.2);
}
void BentSpring(Pen& p) {
  p.Curve(
      [](double t) {
        double a = M_PI * (1 - t / 2), R = 10;
        return Pt{14 + R * std::cos(a) + 2 * std::cos(a) * std::cos(t * 36),
                  14 - R * std::sin(a) - 2 * std::sin(t * 36)};
      },
      0, 1, kBlue, 1);
}

// ---- Bodies --------------------------------------------------------------------------------
void Floor(Pen& p) { Ground(p, 0, 16, 6.5); }
void Block(Pen& p) {
  p.Box(2, 3, 14, 12, kBrown);
  p.Line(4, 6.5, 12, 6.5, Tint(kBrown, 0.5));
  p.Line(4, 9.5, 10, 9.5, Tint(kBrown, 0.5));
}
void Ball(Pen& p) {
  p.Disc(8, 7.5, 6, kBlue);
  p.Disc(6, 5.5, 1.5, Tint(kBlue, 0.8), false);
}
void Cart(Pen& p) {
  p.Box(1, 3, 15, 10, kBlue);
  p.Disc(4.5, 12, 2.5, kGrey);
  p.Disc(11.5, 12, 2.5, kGrey);
}
// A weight: a trapezoid block hanging by its ring, or a slotted mass on a hanger.
void Weight(Pen& p) {
  p.Circle(8, 2.5, 2, kInk);
  p.Polygon({{4.5, 4.5}, {11.5, 4.5}, {14.5, 14.5}, {1.5, 14.5}}, kGrey);
}
void Mass(Pen& p) {
  p.Box(6, 0, 10, 4, kGrey);
  p.Box(3, 3, 13, 14, kYellow);
}
void HangingMasses(Pen& p) {
  p.Arc(8, 3, 2, 180, 360, kInk);
  p.Line(8, 3, 8, 6, kInk);
  for (int i = 0; i < 3; ++i) p.Box(3, 5 + i * 3, 13, 9 + i * 3, kGrey);
}
void Hook(Pen& p) {
  p.Line(8, 0, 8, 9, kInk, 1.5);
  p.Arc(5, 9, 3, 0, 180, kInk, 1.5);
  p.Line(2, 9, 2, 6, kInk, 1.5);
  Ground(p, 2, 14, 0.5, true);
}
// A scale with marks every other pixel and longer ones every five.
void Ruler(Pen& p) {
  p.Box(0, 5, 16, 12, Tint(kYellow, 0.3));
  for (int i = 0; i < 7; ++i) p.Line(1.5 + i * 2, 5.5, 1.5 + i * 2, i % 5 == 0 ? 9.5 : 7.5, kInk);
}
void Micrometer(Pen& p) {
  p.Polyline({{4.5, 3.5}, {1.5, 3.5}, {1.5, 12.5}, {8.5, 12.5}, {8.5, 9}}, kGrey, 2);
  p.Box(4, 6, 9, 9, kGrey);
  p.Box(9, 5, 15, 10, kSky);
  for (double x : {10.5, 12.5}) p.Line(x, 5.5, x, 9.5, kInk);
}
void Caliper(Pen& p) {
  p.Box(0, 4, 16, 7, kGrey);
  p.Polygon({{0.5, 4.5}, {3.5, 4.5}, {3.5, 13.5}, {0.5, 11.5}}, kGrey);
  p.Box(6, 3, 10, 8, kSky);
  p.Polygon({{6.5, 7.5}, {9.5, 7.5}, {6.5, 13.5}}, kSky);
  for (double x : {11.5, 13.5, 15.5}) p.Line(x, 4.5, x, 5.5, kInk);
}
// A ground curved up at the ends (`fillet`: at one end only, like the foot of a ramp).
DrawFn CurvedGround(bool fillet) {
  return [fillet](Pen& p) {
    if (fillet) {
      p.Arc(0, 1, 11, 0, 90, kInk, 1.2);
      Ground(p, 0, 16, 12);
      p.Line(11, 0, 11, 1, kInk);
      return;
    }
    p.Arc(8, -5, 14.5, 40, 140, kInk, 1.2);
    for (double x = 2; x < 15; x += 3) p.Line(x, 13.5 - std::fabs(x - 8) * 0.5, x - 2, 15, kGrey);
  };
}

// ---- Force diagrams ----------------------------------------------------------------------
// Two forces from a point and their resultant: 0 at right angles with a dashed rectangle,
// 1 a parallelogram, 2 a parallelogram with dashed sides, 3 head to tail in a triangle.
DrawFn ForceDiagram(int kind) {
  return [kind](Pen& p) {
    Pt o{1.5, 13.5};
    Pt a = kind == 0 ? Pt{12, 13.5} : Pt{10, 13.5}, b = kind == 0 ? Pt{1.5, 3} : Pt{5.5, 3};
    Pt r{a.first + b.first - o.first, a.second + b.second - o.second};
    if (kind == 3) {
      Force(p, o.first, o.second, a.first, a.second);
      Force(p, a.first, a.second, r.first, r.second);
    } else {
      Force(p, o.first, o.second, a.first, a.second);
      Force(p, o.first, o.second, b.first, b.second);
      if (kind == 1)
        p.Polyline({a, r, b}, kGrey);
      else
        p.Dashed({a, r, b}, kGrey);
    }
    Force(p, o.first, o.second, r.first, r.second, kRed);
  };
}

// ---- Apparatus -----------------------------------------------------------------------------
void Incline(Pen& p) {
  p.Polygon({{0.5, 13.5}, {15.5, 13.5}, {15.5, 3.5}}, kBrown);
  p.Polygon({{7, 6}, {11, 3.3}, {13, 6.3}, {9, 9}}, kBlue);
}
void SpringScale(Pen& p) {
  p.Line(8, 0, 8, 2, kInk);
  p.Box(5, 2, 11, 11, kGrey);
  p.Solid(7, 3, 9, 10, kPaper);
  for (int i = 0; i < 4; ++i) p.Line(7, 3.5 + i * 2, 8, 3.5 + i * 2, kInk);
  p.Line(8, 11, 8, 13, kInk);
  p.Arc(7, 13, 1.5, 0, 180, kInk);
}
void Pulley(Pen& p, double cx, double cy, double r) {
  p.Disc(cx, cy, r, kGrey);
  p.Dot(cx, cy);
}
void OnePulley(Pen& p) {
  Ground(p, 3, 13, 0.5, true);
  p.Line(8, 1, 8, 5, kInk);
  Pulley(p, 8, 5.5, 3.5);
  Rope(p, 4.5, 5.5, 4.5, 15);
  Rope(p, 11.5, 5.5, 11.5, 10);
  p.Box(9, 10, 14, 14, kBrown);
}
void PulleyBlock(Pen& p) {
  Ground(p, 1, 15, 0.5, true);
  p.Line(5, 1, 5, 3, kInk);
  Pulley(p, 5, 4, 3);
  Rope(p, 2, 4, 2, 15);
  Rope(p, 8, 4, 8, 10);
  Rope(p, 14, 1, 14, 10);
  Pulley(p, 11, 10, 3);
  p.Box(8, 12, 14, 15, kBrown);
}
void Pendulum(Pen& p) {
  Ground(p, 3, 13, 0.5, true);
  p.Dashed({{8, 1}, {8, 12}}, kGrey);
  p.Arc(8, 1, 11.5, 60, 120, kGrey);
  Rope(p, 8, 1, 12.5, 10.5);
  p.Disc(12.5, 11, 2.5, kBlue);
}
// A block with a groove cut into its top: 0 half an ellipse, 1 a quarter circle at the left,
// 2 at the right.
DrawFn Groove(int kind) {
  return [kind](Pen& p) {
    p.Area(
        [kind](cairo_t* cr) {
          cairo_move_to(cr, 0.5, 2.5);
          if (kind == 0) {
            cairo_save(cr);
            cairo_translate(cr, 8, 2.5);
            cairo_scale(cr, 7.5, 7.5);
            cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
            cairo_restore(cr);
          } else if (kind == 1) {
            cairo_arc_negative(cr, 0.5, 2.5, 9, M_PI / 2, 0);
            cairo_line_to(cr, 15.5, 2.5);
          } else {
            cairo_line_to(cr, 6.5, 2.5);
            cairo_arc_negative(cr, 15.5, 2.5, 9, M_PI, M_PI / 2);
          }
          cairo_line_to(cr, 15.5, 14.5);
          cairo_line_to(cr, 0.5, 14.5);
          cairo_close_path(cr);
        },
        kBrown);
  };
}
// A table; `half` leaves out the left part and leg (a bench end at the edge of the button).
DrawFn TableOf(bool half) {
  return [half](Pen& p) {
    p.Box(half ? 0 : 1, 4, 15, 7, kBrown);
    if (!half) p.Box(2, 7, 4, 15, kBrown);
    p.Box(12, 7, 14, 15, kBrown);
  };
}
// A hinge on a wall, with a rod turning about it when `rod`.
DrawFn Hinge(bool rod) {
  return [rod](Pen& p) {
    for (double y = 2; y < 15; y += 3) p.Line(2, y, 0, y + 2, kGrey);
    p.Line(2.5, 0, 2.5, 15, kInk);
    p.Polygon({{2.5, 4.5}, {6, 7.5}, {2.5, 10.5}}, kGrey);
    if (rod) p.Line(6, 7.5, 15, 2, kBrown, 2);
    p.Disc(6, 7.5, 1.8, kPaper);
  };
}
void PaperTape(Pen& p) {
  p.Box(0, 4, 16, 11, kPaper);
  double x = 1.5;
  for (int i = 0; i < 5; ++i, x += 1 + i) p.Dot(x, 7.5);
}

// ---- Heat: tubes ------------------------------------------------------------------------
void TestTube(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 5.5, 0);
        cairo_line_to(cr, 5.5, 11);
        cairo_arc_negative(cr, 8, 11, 2.5, M_PI, 0);
        cairo_line_to(cr, 10.5, 0);
      },
      kSky);
  p.Solid(6, 7, 10, 11, kBlue);
}
// A U tube with the liquid's level in each arm (pixel rows); `closed` closes the right arm.
DrawFn UTube(double left, double right, bool closed) {
  return [left, right, closed](Pen& p) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 16, 15);
    cairo_clip(cr);
    cairo_move_to(cr, 4, 0);
    cairo_line_to(cr, 4, 9.5);
    cairo_arc_negative(cr, 8, 9.5, 4, M_PI, 0);
    cairo_line_to(cr, 12, closed ? 1 : 0);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, kPaper.r, kPaper.g, kPaper.b);
    cairo_stroke(cr);
    cairo_restore(cr);
    p.Solid(3, left, 5, 10, kBlue);
    p.Solid(11, right, 13, 10, kBlue);
    p.Arc(8, 9.5, 4, 0, 180, kBlue, 2);
    if (closed) p.Line(10, 0.5, 14, 0.5, kInk);
  };
}

// ---- Optics -------------------------------------------------------------------------------
// A curved mirror: its reflecting side faces left; hatching behind it.
DrawFn CurvedMirror(bool convex) {
  return [convex](Pen& p) {
    double cx = convex ? -6 : 22;
    double from = convex ? -33 : 147, to = convex ? 33 : 213;
    p.Arc(cx, 7.5, 14, from, to, kInk, 1.5);
    for (double y = 2; y < 14; y += 3) {
      double x = cx + (convex ? 1 : -1) * std::sqrt(196 - (y - 7.5) * (y - 7.5)) + 0.8;
      p.Line(x, y, x + 2.5, y - 2, kGrey);
    }
  };
}
// A lens across the axis; `marks` adds the axis and its two focal points.
DrawFn Lens(bool convex, bool marks) {
  return [convex, marks](Pen& p) {
    if (marks) {
      p.Line(0, 7.5, 16, 7.5, kGrey);
      p.Dot(2, 7.5, kRed);
      p.Dot(14, 7.5, kRed);
    }
    p.Area(
        [convex](cairo_t* cr) {
          if (convex) {
            cairo_arc(cr, -3, 7.5, 13, -0.56, 0.56);
            cairo_arc(cr, 19, 7.5, 13, M_PI - 0.56, M_PI + 0.56);
          } else {
            // Each side is an arc of radius 13.25 bowing two pixels in.
            cairo_move_to(cr, 5, 0.5);
            cairo_line_to(cr, 11, 0.5);
            cairo_arc_negative(cr, 22.25, 7.5, 13.25, M_PI + 0.556, M_PI - 0.556);
            cairo_line_to(cr, 5, 14.5);
            cairo_arc_negative(cr, -6.25, 7.5, 13.25, 0.556, -0.556);
          }
          cairo_close_path(cr);
        },
        kSky);
  };
}
void SoundWave(Pen& p) {
  p.Disc(2.5, 7.5, 2, kInk, false);
  for (int i = 1; i <= 3; ++i) p.Arc(2.5, 7.5, 3.5 * i, -45, 45, kBlue, 1.2);
}
void TuningFork(Pen& p) {
  p.Polyline({{5.5, 0}, {5.5, 7}, {8, 9.5}, {10.5, 7}, {10.5, 0}}, kGrey, 2);
  p.Line(8, 9.5, 8, 15, kGrey, 2);
  p.Arc(8, 3, 6, -30, 30, kBlue);
  p.Arc(8, 3, 6, 150, 210, kBlue);
}

}  // namespace

const std::vector<Entry>& MechanicsPalettes() {
  static const std::vector<Entry> list = {
      // Mechanics and heat (palette 164; the round spring is on the physics toolbar)
      {41101, ZigzagSpring},
      {41102, BentSpring},
      {41104, Floor},
      {41105, Block},
      {41106, Ball},
      {41107, Cart},
      {41108, Weight},
      {41109, Mass},
      {41110, Ruler},
      {41111, Micrometer},
      {41112, Caliper},
      {41113, CurvedGround(false)},
      {41114, CurvedGround(true)},
      {41115, HangingMasses},
      {41116, Hook},
      {41120, ForceDiagram(0)},
      {41121, ForceDiagram(1)},
      {41122, ForceDiagram(2)},
      {41123, ForceDiagram(3)},
      {41130, Incline},
      {41131, SpringScale},
      {41132, OnePulley},
      {41133, PulleyBlock},
      {41134, Pendulum},
      {41135, Groove(0)},
      {41136, Groove(1)},
      {41137, Groove(2)},
      {41138, TableOf(false)},
      {41139, TableOf(true)},
      {41140, Hinge(false)},
      {41141, Hinge(true)},
      {41142, PaperTape},
      {41201, TestTube},
      {41202, UTube(4, 4, false)},
      {41203, UTube(2, 7, false)},
      {41204, UTube(6, 3, true)},
      // Optics (palette 166; the sun is on the physics toolbar)
      {41302, CurvedMirror(true)},
      {41303, CurvedMirror(false)},
      {41304, Lens(true, true)},
      {41305, Lens(false, true)},
      {41306, Lens(true, false)},
      {41307, Lens(false, false)},
      {41401, SoundWave},
      {41402, TuningFork},
  };
  return list;
}

}  // namespace pictograms
