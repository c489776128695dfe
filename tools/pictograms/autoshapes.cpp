// Pictograms of the block arrow and flowchart palettes: each shape as it is inserted, block
// arrows in blue, flowchart symbols in yellow like the process box of the geometry toolbar,
// the other outlines in light blue.
#include <cmath>
#include <vector>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

using PathFn = std::function<void(cairo_t*)>;

// Shapes that overlap drawn as one: every part's outline is stroked two pixels wide and then
// every part filled over it, so that only the outline around the whole is left.
void Merged(Pen& p, const std::vector<PathFn>& parts, const Color& fill) {
  cairo_t* cr = p.cr();
  double x0 = 16, y0 = 15, x1 = 0, y1 = 0;
  for (const PathFn& f : parts) {
    f(cr);
    double a, b, c, d;
    cairo_path_extents(cr, &a, &b, &c, &d);
    x0 = std::fmin(x0, a), y0 = std::fmin(y0, b), x1 = std::fmax(x1, c), y1 = std::fmax(y1, d);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
  }
  for (const PathFn& f : parts) {
    f(cr);
    p.Shade(fill, x0, y0, x1, y1);
    cairo_fill(cr);
  }
}

// ---- Block arrows ------------------------------------------------------------------------
// The proportions of a block arrow's arm, in pixels of the 16 x 15 grid.
struct Arm {
  double shaft = 2;   // half the width of the shaft
  double head = 4.5;  // half the width of the head
  double headLen = 5;
};

// An arm from (cx, cy) out along the angle (degrees, 0 = right, 90 = down) to the tip at
// `to` pixels, its shaft starting at `from`; `notch` cuts a swallow's tail into the start.
PathFn ArmPath(double cx, double cy, double angle, double from, double to, Arm a = {}, double notch = 0) {
  return [=](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle * M_PI / 180);
    double neck = to - a.headLen;
    cairo_move_to(cr, from, -a.shaft);
    cairo_line_to(cr, neck, -a.shaft);
    cairo_line_to(cr, neck, -a.head);
    cairo_line_to(cr, to, 0);
    cairo_line_to(cr, neck, a.head);
    cairo_line_to(cr, neck, a.shaft);
    cairo_line_to(cr, from, a.shaft);
    if (notch) cairo_line_to(cr, from + notch, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
}
PathFn RectPath(double x0, double y0, double x1, double y1) {
  return [=](cairo_t* cr) { cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0); };
}

// Arms from the middle of the button in the given directions.
DrawFn Arms(std::vector<double> angles, double len = 7.5, Arm a = {}) {
  return [angles, len, a](Pen& p) {
    std::vector<PathFn> parts;
    for (double ang : angles) parts.push_back(ArmPath(8, 7.5, ang, 0, len, a));
    Merged(p, parts, kBlue);
  };
}
// One arrow across the button along an angle; `notch` for a swallow's tail; `both` with a
// head at each end.
DrawFn Straight(double angle, double notch = 0, bool both = false) {
  return [angle, notch, both](Pen& p) {
    bool diagonal = std::fmod(std::fabs(angle), 90) != 0;
    double r = diagonal ? 8.5 : (std::fabs(std::sin(angle * M_PI / 180)) > 0.5 ? 7 : 7.5);
    if (both)
      Merged(p, {ArmPath(8, 7.5, angle, 0, r), ArmPath(8, 7.5, angle + 180, 0, r)}, kBlue);
    else
      Merged(p, {ArmPath(8, 7.5, angle, -r, r, {}, notch)}, kBlue);
  };
}
// A box (its text goes there) with arrows out of it along the angles; the box is at the
// middle when there is more than one arrow, else at the start of the arrow.
DrawFn BoxWithArrows(std::vector<double> angles) {
  return [angles](Pen& p) {
    Arm a{1.5, 3.5, 3.5};
    std::vector<PathFn> parts;
    if (angles.size() == 1) {
      double ang = angles[0] * M_PI / 180, dx = std::cos(ang), dy = std::sin(ang);
      // The box sits opposite the arrow.
      double bx = 8 - 4 * dx, by = 7.5 - 4 * dy;
      parts.push_back(RectPath(bx - (dx ? 3.5 : 6.5), by - (dy ? 3 : 5.5), bx + (dx ? 3.5 : 6.5), by + (dy ? 3 : 5.5)));
      parts.push_back(ArmPath(bx, by, angles[0], 0, 11.5, a));
    } else {
      parts.push_back(RectPath(4, 4, 12, 11));
      for (double ang : angles)
        parts.push_back(ArmPath(8, 7.5, ang, 0, std::fabs(std::sin(ang * M_PI / 180)) > 0.5 ? 7.5 : 8, a));
    }
    Merged(p, parts, kBlue);
  };
}
// A box at the left with an arrow that leaves its right side and turns up or down.
DrawFn BoxThenTurn(bool up) {
  return [up](Pen& p) {
    Arm a{1.5, 3.5, 3.5};
    double y = up ? 10 : 5;
    Merged(p,
           {RectPath(0, up ? 6 : 1, 7, up ? 14 : 9), RectPath(6, y - 1.5, 12, y + 1.5),
            ArmPath(10.5, y, up ? -90 : 90, -1.5, up ? 10 : 9.5, a)},
           kBlue);
  };
}
// An L-shaped arrow with heads at both ends, left and up.
void LeftUp(Pen& p) {
  Arm a{1.5, 3.5, 3.5};
  Merged(p, {ArmPath(12, 11.5, 180, -1.5, 11.5, a), ArmPath(12, 11.5, -90, -1.5, 11, a)}, kBlue);
}
// A block arrow that runs right and turns up by 45 degrees; `both` puts a head on its tail
// too, `notch` cuts a swallow's tail into it.
DrawFn Bent45(bool both, double notch) {
  return [both, notch](Pen& p) {
    Arm a{1.5, 3.5, 3.5};
    PathFn tail = both ? ArmPath(6, 10.5, 180, -1, 6, a) : ArmPath(6, 10.5, 0, -6, 1.5, {1.5, 1.5, 0.01}, notch);
    Merged(p, {tail, ArmPath(6, 10.5, -45, -1, 11, a)}, kBlue);
  };
}
// A chevron.
void Chevron(Pen& p) { p.Polygon({{1.5, 2.5}, {9.5, 2.5}, {14.5, 7.5}, {9.5, 12.5}, {1.5, 12.5}, {6.5, 7.5}}, kBlue); }
// A right arrow with stripes at its tail.
void StripedTail(Pen& p) {
  Merged(p, {ArmPath(8, 7.5, 0, -2, 7.5)}, kBlue);
  p.Box(0, 5, 2, 10, kBlue);
  p.Box(3, 5, 5, 10, kBlue);
}
// A curved arrow: a broad band bending a quarter turn, ending in a head that points up (or,
// mirrored, down) at the right.
DrawFn CurvedArrow(bool up) {
  return [up](Pen& p) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    if (!up) {
      cairo_translate(cr, 0, 15);
      cairo_scale(cr, 1, -1);
    }
    p.Arc(14, 14, 9.5, 180, 270, kInk, 5);
    p.Arc(14, 14, 9.5, 180, 270, kBlue, 3);
    p.Polygon({{10, 0.5}, {15.5, 4.5}, {10, 8.5}}, kBlue);
    cairo_restore(cr);
  };
}
// An arrow that goes up and turns right.
void TurnRight(Pen& p) {
  Arm a{1.5, 3.5, 3.5};
  Merged(p, {RectPath(2, 5, 5, 15), ArmPath(3.5, 5, 0, -1.5, 12, a)}, kBlue);
}
// One arrow splitting into two.
void Diverging(Pen& p) {
  Arm a{1.5, 3.5, 4};
  Merged(p, {ArmPath(4, 7.5, 0, -4, 3, {1.5, 1.5, 0.1}), ArmPath(5, 7.5, -40, 0, 11, a), ArmPath(5, 7.5, 40, 0, 11, a)},
         kBlue);
}
// A U-turn arrow.
void UTurn(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 1, 15);
        cairo_arc(cr, 7, 7, 6, M_PI, 0);
        cairo_line_to(cr, 15.5, 8);
        cairo_line_to(cr, 11, 14);
        cairo_line_to(cr, 6.5, 8);
        cairo_line_to(cr, 10, 8);
        cairo_arc_negative(cr, 7, 7, 3, 0, M_PI);
        cairo_line_to(cr, 4, 15);
        cairo_close_path(cr);
      },
      kBlue);
}

// ---- Flowchart ---------------------------------------------------------------------------
DrawFn Flow(PathFn outline, const Color& fill = kYellow) {
  return [outline, fill](Pen& p) { p.Area(outline, fill); };
}
PathFn Poly(std::vector<Pt> pts) {
  return [pts](cairo_t* cr) {
    for (const Pt& q : pts) cairo_line_to(cr, q.first, q.second);
    cairo_close_path(cr);
  };
}
PathFn Rounded(double x0, double y0, double x1, double y1, double r) {
  return [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
  };
}
PathFn Wavy(double x0, double y0, double x1, double y1, bool top) {
  return [=](cairo_t* cr) {
    if (top) {
      cairo_move_to(cr, x0, y0);
      cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 - 2.5, x0 + (x1 - x0) * 2 / 3, y0 + 2.5, x1, y0);
    } else {
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y0);
    }
    cairo_line_to(cr, x1, y1);
    cairo_curve_to(cr, x0 + (x1 - x0) * 2 / 3, y1 - 2.5, x0 + (x1 - x0) / 3, y1 + 2.5, x0, y1);
    cairo_close_path(cr);
  };
}
PathFn CirclePath(double cx, double cy, double r) {
  return [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  };
}

void Document(Pen& p) { p.Area(Wavy(1.5, 2.5, 14.5, 11.5, false), kYellow); }
void MultiDocument(Pen& p) {
  p.Box(5, 0, 16, 9, kYellow);
  p.Box(3, 2, 14, 11, kYellow);
  p.Area(Wavy(1.5, 4.5, 12.5, 12.5, false), kYellow);
}
void PunchedTape(Pen& p) { p.Area(Wavy(1.5, 3.5, 14.5, 11.5, true), kYellow); }
void PredefinedProcess(Pen& p) {
  p.Box(1, 3, 15, 13, kYellow);
  p.Line(3.5, 4, 3.5, 12);
  p.Line(12.5, 4, 12.5, 12);
}
void InternalStorage(Pen& p) {
  p.Box(1, 2, 15, 13, kYellow);
  p.Line(4.5, 3, 4.5, 12, kInk);
  p.Line(2, 5.5, 14, 5.5, kInk);
}
// A circle with a cross (summing junction) or a plus (or).
DrawFn CircleMark(bool diagonal) {
  return [diagonal](Pen& p) {
    p.Disc(8, 7.5, 6.5, kYellow);
    double r = 6.5 * (diagonal ? std::sqrt(0.5) : 1);
    for (int s : {-1, 1})
      if (diagonal)
        p.Line(8 - r, 7.5 - s * r, 8 + r, 7.5 + s * r, kInk);
      else
        p.Line(s < 0 ? 8 - r : 8, s < 0 ? 7.5 : 7.5 - r, s < 0 ? 8 + r : 8, s < 0 ? 7.5 : 7.5 + r, kInk);
  };
}
void Sort(Pen& p) {
  p.Polygon({{8, 0.5}, {15.5, 7.5}, {8, 14.5}, {0.5, 7.5}}, kYellow);
  p.Line(1.5, 7.5, 14.5, 7.5, kInk);
}
void StoredData(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 4.5, 2.5);
        cairo_line_to(cr, 15.5, 2.5);
        cairo_curve_to(cr, 12, 4, 12, 11, 15.5, 12.5);
        cairo_line_to(cr, 4.5, 12.5);
        cairo_curve_to(cr, 0, 11, 0, 4, 4.5, 2.5);
        cairo_close_path(cr);
      },
      kYellow);
}
void Delay(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 1.5, 2.5);
        cairo_line_to(cr, 9, 2.5);
        cairo_arc(cr, 9, 7.5, 5, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, 1.5, 12.5);
        cairo_close_path(cr);
      },
      kYellow);
}
void SequentialStorage(Pen& p) {
  p.Disc(8, 7.5, 6.5, kYellow);
  p.Line(8, 14, 15.5, 14, kInk);
}
// A drum: upright (a disk) or lying (direct access storage).
DrawFn Drum(bool lying) {
  return [lying](Pen& p) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    if (lying) {
      cairo_translate(cr, 16, 0);
      cairo_rotate(cr, M_PI / 2);
      cairo_translate(cr, 0.5, 0);
      cairo_scale(cr, 15 / 16.0, 16 / 15.0);
    }
    p.Area(
        [](cairo_t* cr) {
          cairo_save(cr);
          cairo_translate(cr, 8, 3.5);
          cairo_scale(cr, 6.5, 2);
          cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
          cairo_restore(cr);
          cairo_line_to(cr, 14.5, 11.5);
          cairo_save(cr);
          cairo_translate(cr, 8, 11.5);
          cairo_scale(cr, 6.5, 2);
          cairo_arc(cr, 0, 0, 1, 0, M_PI);
          cairo_restore(cr);
          cairo_close_path(cr);
        },
        kYellow);
    p.Curve([](double t) { return Pt{8 + 6.5 * std::cos(t), 3.5 + 2 * std::sin(t)}; }, 0, M_PI, kInk, 1);
    cairo_restore(cr);
  };
}
void Display(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 0.5, 7.5);
        cairo_line_to(cr, 4.5, 2.5);
        cairo_line_to(cr, 11.5, 2.5);
        cairo_curve_to(cr, 16.5, 4, 16.5, 11, 11.5, 12.5);
        cairo_line_to(cr, 4.5, 12.5);
        cairo_close_path(cr);
      },
      kYellow);
}
void Collate(Pen& p) { p.Polygon({{2.5, 1.5}, {13.5, 1.5}, {2.5, 13.5}, {13.5, 13.5}}, kYellow); }

// ---- Outlines and brackets ---------------------------------------------------------------
// clang-format off
const std::vector<Pt> kTShape = {{0.5, 1.5}, {15.5, 1.5}, {15.5, 6.5}, {10.5, 6.5}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 6.5}, {0.5, 6.5}};
const std::vector<Pt> kLShape = {{2.5, 0.5}, {7.5, 0.5}, {7.5, 9.5}, {14.5, 9.5}, {14.5, 14.5}, {2.5, 14.5}};
const std::vector<Pt> kUShape = {{1.5, 1.5}, {5.5, 1.5}, {5.5, 9.5}, {10.5, 9.5}, {10.5, 1.5}, {14.5, 1.5}, {14.5, 13.5}, {1.5, 13.5}};
const std::vector<Pt> kCrossShape = {{5.5, 0.5}, {10.5, 0.5}, {10.5, 5.5}, {15.5, 5.5}, {15.5, 10.5}, {10.5, 10.5},
                                     {10.5, 14.5}, {5.5, 14.5}, {5.5, 10.5}, {0.5, 10.5}, {0.5, 5.5}, {5.5, 5.5}};
// clang-format on
// A box with its corners rounded inwards.
void Plaque(cairo_t* cr) {
  cairo_arc_negative(cr, 0.5, 2.5, 3, M_PI / 2, 0);
  cairo_arc_negative(cr, 15.5, 2.5, 3, M_PI, M_PI / 2);
  cairo_arc_negative(cr, 15.5, 12.5, 3, 3 * M_PI / 2, M_PI);
  cairo_arc_negative(cr, 0.5, 12.5, 3, 0, -M_PI / 2);
  cairo_close_path(cr);
}

// A pair of brackets, or one of them, drawn as the outline shape.
DrawFn BracketShape(const char8_t* left, const char8_t* right) {
  return [left, right](Pen& p) {
    if (*left) p.SymbolIn(reinterpret_cast<const char*>(left), 1, 0, 6, 15, true);
    if (*right) p.SymbolIn(reinterpret_cast<const char*>(right), 10, 0, 15, 15, true);
  };
}

}  // namespace

const std::vector<Entry>& AutoShapePalettes() {
  static const std::vector<Entry> list = {
      // Block arrows (palette 501; the right arrow is on the geometry toolbar)
      {42101, Straight(180)},
      {42102, Straight(-90)},
      {42103, Straight(90)},
      {42104, Straight(0, 0, true)},
      {42105, Straight(90, 0, true)},
      {42106, Arms({0, 90, 180, 270}, 7.5, {1, 3, 3})},
      {42107, Arms({-90, -18, 54, 126, 198}, 7.5, {1, 2.5, 3})},
      {42108, Straight(0, 3)},
      {42109, BoxWithArrows({0})},
      {42110, BoxWithArrows({180})},
      {42111, BoxWithArrows({-90})},
      {42112, BoxWithArrows({90})},
      {42113, BoxWithArrows({0, 180})},
      {42114, BoxWithArrows({-90, 90})},
      {42115, BoxThenTurn(true)},
      {42116, BoxThenTurn(false)},
      {42117, LeftUp},
      {42118, Chevron},
      {42119, Arms({0, 180, -90}, 7.5, {1, 3, 3})},
      {42120, BoxWithArrows({0, 90, 180, 270})},
      {42121, StripedTail},
      {42122, CurvedArrow(true)},
      {42123, CurvedArrow(false)},
      {42124, Straight(-45)},
      {42125, Straight(45)},
      {42131, Bent45(false, 0)},
      {42132, Bent45(true, 0)},
      {42133, Bent45(false, 2)},
      {42134, Diverging},
      {42135, TurnRight},
      {42136, UTurn},
      // Flowchart (palette 142; the process box is on the geometry toolbar)
      {42202, Flow(Rounded(1.5, 2.5, 14.5, 12.5, 3))},
      {42203, Flow(Poly({{8, 0.5}, {15.5, 7.5}, {8, 14.5}, {0.5, 7.5}}))},
      {42204, Flow(Poly({{4.5, 2.5}, {15.5, 2.5}, {11.5, 12.5}, {0.5, 12.5}}))},
      {42205, PredefinedProcess},
      {42206, InternalStorage},
      {42207, Document},
      {42208, MultiDocument},
      {42209, Flow(Rounded(0.5, 3.5, 15.5, 11.5, 4))},
      {42210, Flow(Poly({{0.5, 7.5}, {4.5, 2.5}, {11.5, 2.5}, {15.5, 7.5}, {11.5, 12.5}, {4.5, 12.5}}))},
      {42211, Flow(Poly({{1.5, 6.5}, {14.5, 2.5}, {14.5, 12.5}, {1.5, 12.5}}))},
      {42212, Flow(Poly({{0.5, 2.5}, {15.5, 2.5}, {12.5, 12.5}, {3.5, 12.5}}))},
      {42213, Flow(CirclePath(8, 7.5, 6.5))},
      {42214, Flow(Poly({{2.5, 1.5}, {13.5, 1.5}, {13.5, 9.5}, {8, 14}, {2.5, 9.5}}))},
      {42215, Flow(Poly({{5.5, 2.5}, {14.5, 2.5}, {14.5, 12.5}, {1.5, 12.5}, {1.5, 6.5}}))},
      {42216, PunchedTape},
      {42217, CircleMark(true)},
      {42218, CircleMark(false)},
      {42219, Collate},
      {42220, Sort},
      {42221, Flow(Poly({{8, 1.5}, {14.5, 13.5}, {1.5, 13.5}}))},
      {42222, Flow(Poly({{1.5, 1.5}, {14.5, 1.5}, {8, 13.5}}))},
      {42223, StoredData},
      {42224, Delay},
      {42225, SequentialStorage},
      {42226, Drum(false)},
      {42227, Drum(true)},
      {42228, Display},
      // Outlines and brackets
      {42001, Flow(Poly(kTShape), kSky)},
      {42002, Flow(Poly(kLShape), kSky)},
      {42003, Flow(Poly(kUShape), kSky)},
      {42004, Flow(Poly(kCrossShape), kSky)},
      {42005, Flow(Rounded(0.5, 2.5, 15.5, 12.5, 3), kSky)},
      {42006, Flow(Plaque, kSky)},
      {42280, BracketShape(u8"{", u8"}")},
      {42281, BracketShape(u8"{", u8"")},
      {42282, BracketShape(u8"", u8"}")},
      {42283, BracketShape(u8"(", u8")")},
      {42284, BracketShape(u8"(", u8"")},
      {42285, BracketShape(u8"", u8")")},
  };
  return list;
}

}  // namespace pictograms
