// Pictograms of the physics palette of real objects: instruments, everyday things and people
// in motion (stick figures in a pose, with what they lift, throw or push).
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// A terminal screw on top of an instrument: red for plus, ink for minus.
void Terminal(Pen& p, double x, double y, const Color& c) { p.Disc(x, y, 1.5, c); }

// ---- Electrical instruments ---------------------------------------------------------------
void Bulb(Pen& p) {
  p.Disc(8, 5.5, 5, Tint(kYellow, 0.5));
  p.Polyline({{6.5, 9}, {7, 5}, {8, 6.5}, {9, 5}, {9.5, 9}}, kInk);
  // The base goes on after the glass and hides its lowest half pixel: the disc reaches y = 5.5 + 5
  // = 10.5, while the base starts at 10.
  p.Box(5, 10, 11, 15, kGrey);
  p.Line(5, 12.5, 11, 12.5, kInk);
}
void PowerSupply(Pen& p) {
  p.Box(0, 4, 16, 14, kGrey);
  p.Box(2, 6, 9, 11, kInk);
  p.Solid(3, 7, 8, 10, kGreen);
  Terminal(p, 11.5, 8.5, kRed);
  Terminal(p, 14, 11, kInk);
}
void DryCell(Pen& p) {
  p.Box(3, 1, 13, 15, kBlue);
  // The cap ends at y = 2, one row inside the body, so that its bottom outline falls on the body's
  // top outline instead of doubling it.
  p.Box(6, 0, 10, 2, kGrey);
  p.Solid(4, 6, 12, 9, kPaper);
  p.Solid(7, 6, 9, 9, kRed);
}
void KnifeSwitch(Pen& p) {
  p.Box(0, 10, 16, 14, kBrown);
  p.Box(2, 7, 5, 11, kGrey);
  p.Box(11, 7, 14, 11, kGrey);
  // The blade rises from the left jaw and ends at (12, 2), five pixels above the right jaw's top
  // at y = 7, so the switch reads as open.
  p.Line(3.5, 8, 12, 2, kGrey, 2);
  p.Disc(12.5, 2, 1.5, kInk, false);
}
void SlideRheostat(Pen& p) {
  p.Box(1, 7, 15, 13, kBrown);
  // x takes 3, 5, ..., 13; the added 0.5 puts the six one-pixel windings on pixel centres, 3.5 to
  // 13.5.
  for (double x = 3; x < 14; x += 2) p.Line(x + 0.5, 7.5, x + 0.5, 12.5, Tint(kBrown, 0.5));
  p.Solid(0, 3, 16, 4, kGrey);
  p.Box(8, 2, 11, 8, kGrey);
}
void ResistanceBox(Pen& p) {
  p.Box(0, 3, 16, 14, kBrown);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      // i is the row and j the column: the dials sit at x = 4.5 and 11.5, y = 6.5 and 11. The
      // pointer goes 1.3 right and 1.3 up, a length of about 1.84, so it stays within the dial's
      // radius of 2.
      p.Disc(4.5 + j * 7, 6.5 + i * 4.5, 2, kInk);
      p.Line(4.5 + j * 7, 6.5 + i * 4.5, 4.5 + j * 7 + 1.3, 6.5 + i * 4.5 - 1.3, kPaper);
    }
}
// A meter in its case: the scale and needle in the window, the unit's letter below it and
// the terminals on top.
DrawFn MeterBox(const char* letter) {
  // Only the pointer is captured, not the text, so the string has to live as long as the returned
  // drawing; the literals in the table below do.
  return [letter](Pen& p) {
    p.Box(0, 2, 16, 15, kGrey);
    p.Box(2, 4, 14, 13, kPaper);
    p.Arc(8, 13, 7, 220, 320, kInk);
    p.Line(8, 12, 11, 6, kRed);
    p.SymbolIn(letter, 6, 9.5, 10, 12.5);
    Terminal(p, 3, 1.5, kRed);
    Terminal(p, 13, 1.5, kInk);
  };
}
void EnergyMeter(Pen& p) {
  p.Box(2, 0, 14, 15, kGrey);
  p.Box(4, 2, 12, 6, kPaper);
  for (double x : {5.5, 7.5, 9.5}) p.Line(x, 3, x, 5, kInk);
  p.Line(4, 9.5, 12, 9.5, kInk);
  p.Solid(5, 9, 9, 10, kRed);
  p.Box(4, 12, 12, 15, kInk);
}
void Multimeter(Pen& p) {
  p.RoundBox(2, 0, 14, 15, 1.5, kYellow);
  p.Box(4, 2, 12, 6, kPaper);
  p.Line(5, 5.5, 10, 3, kRed);
  p.Disc(8, 10, 2.5, kInk);
  p.Line(8, 10, 8, 7.5, kPaper);
}
void DemoMeter(Pen& p) {
  p.Box(1, 0, 15, 13, kPaper);
  p.Arc(8, 12, 9, 215, 325, kInk);
  for (int i = 0; i <= 4; ++i) {
    // Five ticks, 27.5 degrees apart, run from 215 to 325, the two ends of the arc. As y grows
    // downwards, 270 degrees is straight up: i = 2 gives the tick from (8, 4.5) to (8, 3).
    double a = (215 + i * 27.5) * M_PI / 180;
    p.Line(8 + 7.5 * std::cos(a), 12 + 7.5 * std::sin(a), 8 + 9 * std::cos(a), 12 + 9 * std::sin(a), kInk);
  }
  p.Line(8, 12, 6, 4, kRed, 1.2);
  // Drawn last, so that the base covers the foot of the case (y 12 to 13) and the needle's pivot
  // at y = 12.
  p.Box(0, 12, 16, 15, kBrown);
}
void InductionCoil(Pen& p) {
  p.Box(0, 12, 16, 15, kBrown);
  p.Box(3, 2, 13, 12, kBrown);
  for (double x = 4; x < 13; x += 2) p.Line(x + 0.5, 2.5, x + 0.5, 11.5, Tint(kBrown, 0.3));
  p.Box(6, 0, 10, 3, kGrey);
}
// A conductor on an insulating stand: a ball, a half ball or a hollow cylinder.
DrawFn OnStand(int kind) {
  return [kind](Pen& p) {
    // The stand comes first, so that the conductor meets or covers the rod's upper end at y = 8:
    // the ball reaches down to 9.5, the half ball to 8 and the cylinder to 9.
    p.Box(4, 13, 12, 15, kBrown);
    p.Line(8, 8, 8, 13, kGrey, 1.5);
    switch (kind) {
      case 0: p.Disc(8, 5, 4.5, kGrey); break;
      case 1:
        p.Area(
            [](cairo_t* cr) {
              // Running backwards from pi to 0 with y downwards, the arc passes through the
              // bottom: (2, 2), (8, 8), (14, 2). Closing the path adds the flat top. cairo_arc
              // with the same angles would go over the top instead.
              cairo_arc_negative(cr, 8, 2, 6, M_PI, 0);
              cairo_close_path(cr);
            },
            kGrey);
        break;
      default:
        p.Box(3, 0, 13, 9, kGrey);
        p.Solid(5, 0, 11, 2, kInk);
        break;
    }
  };
}
void Electroscope(Pen& p) {
  p.Disc(8, 1.5, 1.5, kGrey);
  p.Line(8, 3, 8, 8, kGrey, 1.2);
  p.Box(2, 5, 14, 15, kSky);
  // The leaves have to follow the case, whose fill would otherwise cover them.
  p.Line(8, 8, 5.5, 12.5, kYellow, 1.5);
  p.Line(8, 8, 10.5, 12.5, kYellow, 1.5);
}
void TickerTimer(Pen& p) {
  p.Box(3, 3, 13, 12, kBlue);
  p.Box(0, 7, 16, 10, kPaper);
  for (double x : {1.5, 4.5, 9.5, 14.5}) p.Dot(x, 8.5, kInk);
  p.Solid(6, 0, 10, 3, kGrey);
}
void Stopwatch(Pen& p) {
  p.Box(7, 0, 10, 3, kGrey);
  p.Disc(8.5, 9, 5.8, kPaper);
  p.Line(8.5, 9, 8.5, 5, kRed, 1.2);
  p.Line(8.5, 9, 11, 9, kInk, 1.2);
}
void Balance(Pen& p) {
  p.Box(3, 13, 13, 15, kBrown);
  p.Line(8, 3, 8, 13, kGrey, 1.5);
  p.Line(1, 3.5, 15, 3.5, kGrey, 1.5);
  // The pans hang at x = 3 and 13, equally far from the post at 8, by strings from the beam at y =
  // 3.5. The half circle from 0 to 180 degrees is the lower one, so each pan bows down to y = 8.5
  // + 2.5 = 11.
  for (double x : {3.0, 13.0}) {
    p.Polyline({{x - 2, 9.5}, {x, 3.5}, {x + 2, 9.5}}, kInk);
    p.Arc(x, 8.5, 2.5, 0, 180, kInk, 1.5);
  }
  p.Head(8, 2.5, 270, 3, 2, kRed);
}
// A plane mirror from the side (a line with hatching behind) or from above (a pane).
DrawFn PlaneMirror(bool above) {
  return [above](Pen& p) {
    if (above) {
      p.Box(1, 1, 15, 14, kSky);
      p.Line(4, 11, 11, 4, kPaper, 1.5);
      return;
    }
    p.Line(2, 10.5, 14, 10.5, kInk, 1.5);
    // Four strokes (x = 3, 6, 9, 12) slant down to the left below the mirror line, which leaves
    // the upper side as the reflecting one.
    for (double x = 3; x < 15; x += 3) p.Line(x, 11.5, x - 2, 14, kGrey);
  };
}
void Steelyard(Pen& p) {
  // The cord at x = 4 is the pivot: the pan hangs 2 pixels to its left and the weight 8 to its
  // right, the unequal arms that tell this from the balance. Moving one of these x values changes
  // the arms.
  p.Line(1, 4.5, 15, 4.5, kBrown, 2);
  p.Line(4, 0, 4, 3.5, kInk);
  p.Line(2, 5, 2, 10, kInk);
  p.Polyline({{0, 10.5}, {4, 10.5}}, kInk, 1.5);
  p.Line(12, 5, 12, 8, kInk);
  p.Box(10, 8, 14, 13, kGrey);
}
void HookedMass(Pen& p) {
  p.Arc(8, 2.5, 2, 180, 360, kInk);
  p.Line(8, 2.5, 8, 5, kInk);
  p.Box(4, 5, 12, 15, kGrey);
  p.Line(5, 7.5, 11, 7.5, Tint(kGrey, 0.6));
}

// ---- Everyday things -----------------------------------------------------------------------
void Rocket(Pen& p) {
  p.Polygon({{8, 0.5}, {11, 4.5}, {11, 11.5}, {5, 11.5}, {5, 4.5}}, kPaper);
  p.Polygon({{5, 8}, {2, 12.5}, {5, 11}}, kRed);
  p.Polygon({{11, 8}, {14, 12.5}, {11, 11}}, kRed);
  p.Polygon({{6, 12}, {8, 15}, {10, 12}}, kYellow, false);
  p.Disc(8, 6, 1.3, kBlue, false);
}
void Scissors(Pen& p) {
  // The blades mirror each other about x = 8 and cross there near y = 6.7, so the blade from the
  // upper left leads to the right ring and the other to the left one.
  p.Line(4, 1, 10, 9.5, kGrey, 1.5);
  p.Line(12, 1, 6, 9.5, kGrey, 1.5);
  p.Circle(4.5, 12, 2.5, kRed, 1.5);
  p.Circle(11.5, 12, 2.5, kRed, 1.5);
}
void Car(Pen& p) {
  p.Polygon({{0.5, 6.5}, {4, 6.5}, {6, 2.5}, {11, 2.5}, {13, 6.5}, {15.5, 7}, {15.5, 11.5}, {0.5, 11.5}}, kRed);
  p.Polygon({{6.5, 3.5}, {10.5, 3.5}, {12, 6.5}, {5, 6.5}}, kSky, false);
  p.Disc(4, 11.5, 2.3, kInk, false);
  p.Disc(12, 11.5, 2.3, kInk, false);
}
void Bus(Pen& p) {
  p.RoundBox(0, 2, 16, 12, 1, kYellow);
  for (double x : {1.5, 5.5, 9.5}) p.Box(x, 4, x + 3.5, 7, kSky);
  p.Disc(3.5, 12, 2, kInk, false);
  p.Disc(12.5, 12, 2, kInk, false);
}
void Candle(Pen& p) {
  p.Box(5, 6, 11, 15, kPaper);
  p.Line(8, 4, 8, 6, kInk);
  p.Area(
      [](cairo_t* cr) {
        // The outline goes down the right side to (8, 5) and back up the left to its start. It is
        // filled after the wick is drawn and so hides the wick's top pixel, y 4 to 5.
        cairo_move_to(cr, 8, 0);
        cairo_curve_to(cr, 11, 3, 10, 5, 8, 5);
        cairo_curve_to(cr, 6, 5, 5, 3, 8, 0);
      },
      kYellow, false);
}
void Hammer(Pen& p) {
  p.Line(4, 14, 10, 5, kBrown, 2);
  // The head follows the handle, to cover the handle's end at (10, 5), which lies inside it.
  p.Polygon({{5, 3}, {9, 0.5}, {15, 8}, {11, 10.5}}, kGrey);
}
void Bolt(Pen& p) {
  p.Box(3, 1, 13, 5, kGrey);
  p.Box(6, 5, 10, 15, kGrey);
  // Threads at y = 7, 9, 11 and 13, each climbing one pixel from left to right, as from (6, 7.5)
  // to (10, 6.5).
  for (double y = 7; y < 14; y += 2) p.Line(6, y + 0.5, 10, y - 0.5, kInk);
}
void Propeller(Pen& p) {
  for (int i = 0; i < 3; ++i) {
    cairo_t* cr = p.cr();
    // Area draws through this same context, so the transform set here applies to the blade. Saving
    // and restoring around each blade keeps the turns at 0, 120 and 240 degrees; without it each
    // move and turn would add to the ones before.
    cairo_save(cr);
    cairo_translate(cr, 8, 7.5);
    cairo_rotate(cr, i * 2 * M_PI / 3);
    p.Area(
        [](cairo_t* cr) {
          // The unit circle becomes an ellipse 4 wide and 8 long with its lower end on the hub.
          // The inner restore undoes the scale but keeps the path, as cairo does not save the path
          // with its state; the outline is then stroked at an even width.
          cairo_save(cr);
          cairo_translate(cr, 0, -4);
          cairo_scale(cr, 2, 4);
          cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
          cairo_restore(cr);
        },
        kBlue);
    cairo_restore(cr);
  }
  // The hub goes on last, over the point where the three blades meet.
  p.Disc(8, 7.5, 1.8, kGrey);
}
void Submarine(Pen& p) {
  p.RoundBox(0, 6, 15, 13, 3.5, kGrey);
  p.Box(6, 2, 10, 7, kGrey);
  p.Line(8, 0, 8, 2, kInk);
  for (double x : {3.5, 11.5}) p.Disc(x, 9.5, 1, kSky, false);
  p.Polyline({{15, 8}, {16, 7}, {16, 12}, {15, 11}}, kInk);
}
void Flashlight(Pen& p) {
  p.Box(0, 5, 10, 10, kGrey);
  p.Polygon({{9.5, 4.5}, {13.5, 2.5}, {13.5, 12.5}, {9.5, 10.5}}, kGrey);
  p.Solid(14, 3, 16, 12, kYellow);
  p.Solid(4, 4, 6, 5, kRed);
}
// A wheel: an iron wheel with spokes, a rubber tyre, or a spool of wire.
DrawFn Wheel(int kind) {
  return [kind](Pen& p) {
    switch (kind) {
      case 0:
        p.Disc(8, 7.5, 6.8, kGrey);
        p.Disc(8, 7.5, 5, Tint(kGrey, 0.6), false);
        // Each line is a whole diameter, so three of them at 0, 60 and 120 degrees make six
        // spokes. Their half length of 5 is the radius of the lighter disc, so they end at the
        // rim.
        for (int i = 0; i < 3; ++i) {
          double a = i * M_PI / 3;
          p.Line(8 - 5 * std::cos(a), 7.5 - 5 * std::sin(a), 8 + 5 * std::cos(a), 7.5 + 5 * std::sin(a), kGrey, 1.2);
        }
        p.Disc(8, 7.5, 1.5, kInk, false);
        break;
      case 1:
        p.Disc(8, 7.5, 6.8, kInk);
        p.Disc(8, 7.5, 3.5, kGrey);
        p.Dot(8, 7.5);
        break;
      // Any kind other than 0 and 1 gives the spool: the wire fills the space between the two
      // flanges, with its turns at y = 4.5, 6.5, 8.5 and 10.5.
      default:
        p.Box(1, 1, 4, 14, kBrown);
        p.Box(12, 1, 15, 14, kBrown);
        p.Box(4, 3, 12, 12, kRed);
        for (double y = 4; y < 12; y += 2) p.Line(4, y + 0.5, 12, y + 0.5, Tint(kRed, 0.4));
        break;
    }
  };
}
void ClothesIron(Pen& p) {
  p.Polygon({{1.5, 12.5}, {4, 6.5}, {15.5, 6.5}, {15.5, 12.5}}, kBlue);
  p.Polyline({{6, 6.5}, {7, 2.5}, {14, 2.5}, {14, 6.5}}, kInk, 1.5);
  p.Solid(2, 12, 16, 14, kGrey);
}
void HandCart(Pen& p) {
  p.Box(1, 4, 12, 10, kBrown);
  p.Line(12, 5, 16, 1, kBrown, 1.5);
  p.Disc(6.5, 11.5, 3, kGrey);
  p.Dot(6.5, 11.5);
}
void Bomb(Pen& p) {
  p.Disc(7, 9, 5.5, kInk);
  p.Box(5, 2, 9, 5, kGrey);
  p.Polyline({{7, 2}, {9, 0.5}, {12, 1.5}}, kBrown);
  p.Disc(13, 1.5, 1.5, kYellow, false);
  p.Disc(5, 7, 1.2, kGrey, false);
}
void Bullet(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 1.5, 4.5);
        cairo_line_to(cr, 9, 4.5);
        // The two curves meet at the tip (15.5, 7.5) with their control points straight above and
        // below it, at y = 6 and 9, which makes the nose round there and not pointed.
        cairo_curve_to(cr, 13, 4.5, 15.5, 6, 15.5, 7.5);
        cairo_curve_to(cr, 15.5, 9, 13, 10.5, 9, 10.5);
        cairo_line_to(cr, 1.5, 10.5);
        cairo_close_path(cr);
      },
      kYellow);
  p.Line(9.5, 5, 9.5, 10, kInk);
}
void Football(Pen& p) {
  p.Disc(8, 7.5, 6.8, kPaper);
  p.Polygon({{8, 5}, {10.4, 6.7}, {9.5, 9.5}, {6.5, 9.5}, {5.6, 6.7}}, kInk, false);
  // The angles are 72 degrees apart, starting straight up, and point at the pentagon's corners:
  // -90 gives the seam from (8, 4.5) to (8, 1), just outside the corner (8, 5). Ending at radius
  // 6.5 keeps the seams within the ball's 6.8.
  for (double a : {-90.0, -18.0, 54.0, 126.0, 198.0}) {
    double r = a * M_PI / 180;
    p.Line(8 + 3 * std::cos(r), 7.5 + 3 * std::sin(r), 8 + 6.5 * std::cos(r), 7.5 + 6.5 * std::sin(r), kInk);
  }
}
// Magnets: a bar (north half red, south half blue), a U, one pole, a compass needle.
void BarMagnet(Pen& p) {
  // The halves overlap in the column x 8 to 9, so that their outlines share one pixel at the
  // joint; boxes that only touched would show a line two pixels wide.
  p.Box(0, 4, 9, 11, kRed);
  p.Box(8, 4, 16, 11, kBlue);
  p.SymbolIn("N", 2, 5.5, 6, 9.5);
  p.SymbolIn("S", 10, 5.5, 14, 9.5);
}
void UMagnet(Pen& p) {
  // A stroke 4 wide on radius 5 covers radii 3 to 7, which at y = 6 is x 1 to 5 and 11 to 15:
  // exactly the widths of the two poles below. Change the three together.
  p.Arc(8, 6, 5, 0, 180, kGrey, 4);
  p.Solid(1, 0, 5, 6, kRed);
  p.Solid(11, 0, 15, 6, kBlue);
}
void Pole(Pen& p) {
  p.Box(4, 0, 12, 10, kRed);
  p.SymbolIn("N", 6, 2, 10, 7);
  for (double x : {3.0, 8.0, 13.0}) {
    p.Line(x, 10, x, 13, kBlue);
    // The head is 2.5 long with its tip at y = 15, so it begins at 12.5 and overlaps the shaft,
    // which ends at 13, leaving no gap.
    p.Head(x, 15, 90, 2.5, 1.5, kBlue);
  }
}
void CompassNeedle(Pen& p) {
  p.Circle(8, 7.5, 6.8, kGrey);
  p.Polygon({{8, 1.5}, {10, 7.5}, {6, 7.5}}, kRed, false);
  p.Polygon({{8, 13.5}, {10, 7.5}, {6, 7.5}}, kBlue, false);
  p.Dot(8, 7.5, kPaper);
}

// ---- People --------------------------------------------------------------------------------
// A stick figure: head, neck, hip, elbows and hands, knees and feet (left then right), with
// what it handles drawn by `prop`.
struct Pose {
  // The poses fill these fields by position and they all have one type, so a changed order would
  // compile and bend the figures wrongly.
  Pt head, neck, hip, le, lh, re, rh, lk, lf, rk, rf;
};
DrawFn Person(const Pose& s, void (*prop)(Pen&) = nullptr) {
  // The pose is copied because the drawing outlives this call. The prop is drawn first, so the
  // figure's hands and limbs lie over it.
  return [s, prop](Pen& p) {
    if (prop) prop(p);
    const Color& c = kInk;
    // One stroke runs from hand to hand through the neck and another from foot to foot through the
    // hip, so the limbs stay joined to the body whatever the pose.
    p.Polyline({s.lh, s.le, s.neck, s.re, s.rh}, c, 1.5);
    p.Polyline({s.lf, s.lk, s.hip, s.rk, s.rf}, c, 1.5);
    p.Line(s.neck.first, s.neck.second, s.hip.first, s.hip.second, c, 2);
    p.Disc(s.head.first, s.head.second, 2, kBlue, false);
  };
}

// The poses: head, neck, hip, left elbow and hand, right elbow and hand, left knee and foot,
// right knee and foot.
// clang-format off
const Pose kLift  = {{8, 4},   {8, 6.5},  {8, 10.5}, {4.5, 4.5}, {3.5, 1.5}, {11.5, 4.5}, {12.5, 1.5}, {6, 12.5},   {5, 15},    {10, 12.5},   {11, 15}};
// The hands are matched to the prop: the rope in BoxOnRope starts at the left hand, (10, 8). Move
// both together.
const Pose kPull  = {{5, 3},   {6, 5.5},  {8, 10},   {8, 7},     {10, 8},    {8.5, 6.5},  {10.5, 7.5}, {7, 12.5},   {4, 14.5},  {9.5, 12.5},  {8, 15}};
const Pose kThrow = {{6, 3.5}, {6.5, 6},  {7, 10.5}, {4, 7},     {2, 9},     {9, 4},      {11, 2},     {5, 13},     {3.5, 15},  {9, 12.5},    {11, 15}};
const Pose kRun   = {{9, 2.5}, {8.5, 5},  {7, 9.5},  {6, 7},     {4, 5.5},   {11, 7},     {12.5, 5},   {10, 11.5},  {12, 14.5}, {5, 12},      {2, 13}};
const Pose kJumpUp= {{8, 2},   {8, 4.5},  {8, 9},    {5, 3},     {4, 0.5},   {11, 3},     {12, 0.5},   {5.5, 11},   {6.5, 13.5},{10.5, 11},   {9.5, 13.5}};
const Pose kLeap  = {{11, 3},  {10, 5.5}, {7, 8.5},  {11, 8},    {14, 7},    {12, 6},     {15, 4},     {4.5, 7},    {1.5, 9},   {6, 11.5},    {3, 13}};
// Both hands are at x = 11, the left edge of PushedBox.
const Pose kPush  = {{6, 3},   {7, 5.5},  {5, 10},   {9, 6},     {11, 6},    {9.5, 7},    {11, 7.5},   {4, 12.5},   {1.5, 14.5},{6.5, 12.5},  {5, 15}};
const Pose kSpike = {{7, 4},   {7, 6.5},  {7, 10.5}, {4, 8},     {3, 5.5},   {9, 4},      {10.5, 1.5}, {5.5, 12.5}, {5, 15},    {9, 12.5},    {9.5, 15}};
const Pose kWalk  = {{8, 2.5}, {8, 5},    {8, 9.5},  {6.5, 7.5}, {6, 10},    {9.5, 7.5},  {10, 10},    {6.5, 12},   {5.5, 15},  {9.5, 12},    {10.5, 15}};
const Pose kSit   = {{6, 2.5}, {6, 5},    {6, 10},   {8, 7},     {10.5, 7.5},{8.5, 7.5},  {11, 8},     {10, 10},    {10, 15},   {10.5, 10.5}, {10.5, 15}};
// clang-format on

// What the people handle.
void Barbell(Pen& p) {
  // The bar lies at y = 1.5, the height of both hands in kLift.
  p.Line(0, 1.5, 16, 1.5, kGrey, 1.5);
  p.Solid(0, 0, 2, 3, kInk);
  p.Solid(14, 0, 16, 3, kInk);
}
void BoxOnRope(Pen& p) {
  p.Line(10, 8, 13, 9.5, kBrown);
  p.Box(12, 9, 16, 15, kBrown);
}
// The ball's left edge, 13.5 - 1.8 = 11.7, is just past the right hand of kThrow at x = 11, so it
// looks newly released.
void ThrownBall(Pen& p) { p.Disc(13.5, 1.8, 1.8, kRed, false); }
// The floor lies below the lowest feet of both jumping poses (13.5 in kJumpUp, 13 in kLeap); that
// gap shows them in the air.
void FloorLine(Pen& p) { p.Line(0, 14.5, 16, 14.5, kGrey); }
void PushedBox(Pen& p) { p.Box(11, 3, 16, 15, kBrown); }
void Volleyball(Pen& p) { p.Disc(13, 2, 2, kYellow); }
void Chair(Pen& p) {
  // The seat at y = 10.5 is half a pixel under the hip of kSit at y = 10.
  p.Polyline({{3.5, 0}, {3.5, 10.5}, {12, 10.5}}, kBrown, 1.5);
  p.Line(4, 11, 4, 15, kBrown, 1.5);
  p.Line(12, 11, 12, 15, kBrown, 1.5);
}

}  // namespace

// The list is built at the first call and not changed afterwards, so pointers to its entries,
// which Find keeps, stay valid.
const std::vector<Entry>& PhysicsObjectsPalette() {
  static const std::vector<Entry> list = {
      // (palette 20003; the lamp is on the physics toolbar)
      {41801, Bulb},
      {41802, PowerSupply},
      {41803, DryCell},
      {41804, KnifeSwitch},
      {41805, SlideRheostat},
      {41806, ResistanceBox},
      {41807, MeterBox("A")},
      {41808, MeterBox("mA")},
      {41809, MeterBox("V")},
      {41810, EnergyMeter},
      {41811, Multimeter},
      {41812, DemoMeter},
      {41813, InductionCoil},
      {41814, OnStand(0)},
      {41815, OnStand(1)},
      {41816, OnStand(2)},
      {41817, Electroscope},
      {41818, TickerTimer},
      {41819, Stopwatch},
      {41820, Balance},
      {41821, Same(41112)},
      {41822, Same(41131)},
      {41830, Same(41109)},
      {41831, PlaneMirror(false)},
      {41832, PlaneMirror(true)},
      {41833, Steelyard},
      {41834, HookedMass},
      {41835, Same(41115)},
      {41836, Rocket},
      {41837, Scissors},
      {41838, Car},
      {41839, MeterBox("G")},
      {41840, Candle},
      {41841, Hammer},
      {41842, Bolt},
      {41843, Propeller},
      {41844, Bus},
      {41845, Submarine},
      {41846, Flashlight},
      {41847, Wheel(0)},
      {41848, ClothesIron},
      {41849, Wheel(2)},
      {41850, Wheel(1)},
      {41851, HandCart},
      {41852, Same(41402)},
      {41853, Bomb},
      {41854, Bullet},
      {41855, Football},
      {41856, BarMagnet},
      {41857, UMagnet},
      {41858, Pole},
      {41859, CompassNeedle},
      {41880, Person(kLift, Barbell)},
      {41881, Person(kPull, BoxOnRope)},
      {41882, Person(kThrow, ThrownBall)},
      {41883, Person(kRun)},
      {41884, Person(kJumpUp, FloorLine)},
      {41885, Person(kLeap, FloorLine)},
      {41886, Person(kPush, PushedBox)},
      {41887, Person(kSpike, Volleyball)},
      {41888, Person(kWalk)},
      {41889, Person(kSit, Chair)},
  };
  return list;
}

}  // namespace pictograms
