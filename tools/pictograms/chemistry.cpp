// Pictograms of the chemistry palettes: the laboratory apparatus (glass outlined in the ink
// with its liquid light blue, iron grey, rubber red, flames yellow), the equation and
// electron formula templates, and the bonds, rings, atoms and groups of organic chemistry.
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

using PathFn = std::function<void(cairo_t*)>;

// A glass vessel: its outline (a closed or open path), filled with liquid below row `level`
// (none when level >= 15).
DrawFn Vessel(PathFn outline, double level) {
  return [outline, level](Pen& p) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // The outline runs twice, here for the clip and again for the stroke, because cairo_clip uses
    // up the path. For clipping, cairo closes an open path with a straight line, so the glass is
    // filled up to its rim, while the later stroke leaves the mouth open.
    outline(cr);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The liquid is a rectangle as wide as the button, cut to the vessel's shape by the clip. At
    // level 15 its height is zero and the vessel stays white.
    p.Solid(0, level, 16, 15, kSky);
    // The clip has to go before the stroke: the line is centred on the outline, so its outer half
    // would be cut off.
    cairo_restore(cr);
    outline(cr);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  };
}
// The outlines: a neck from row 0 down to `neckEnd` between x0 and x1, then the body.
PathFn ConicalFlask() {
  return [](cairo_t* cr) {
    cairo_move_to(cr, 6.5, 0);
    cairo_line_to(cr, 6.5, 5);
    cairo_line_to(cr, 1.5, 14.5);
    cairo_line_to(cr, 14.5, 14.5);
    cairo_line_to(cr, 9.5, 5);
    cairo_line_to(cr, 9.5, 0);
  };
}
// A round flask: a bulb of radius 5.5 under a neck, cut flat at the bottom when `flat`.
PathFn RoundFlask(bool flat) {
  return [flat](cairo_t* cr) {
    // `a` is half the angle that the neck takes out of the circle: asin(1.5 / 5.8) is about 15
    // degrees, so the circle passes through x = 6.5 and 9.5 at about row 3.2, where the neck's
    // walls end. The radius must stay above 1.5 for this to work.
    double cy = 8.8, r = 5.8, a = std::asin(1.5 / r);
    cairo_move_to(cr, 6.5, 0);
    cairo_line_to(cr, 6.5, cy - r * std::cos(a));
    if (flat) {
      // `b` is half the angle cut off by the flat base at row 14.5: acos(5.7 / 5.8) is about 10.6
      // degrees, which gives a base from about x = 6.9 to 9.1. The circle must reach row 14.5, or
      // acos has no result.
      double b = std::acos((14.5 - cy) / r);
      // Down the left side from the neck to the base; the second arc then climbs the right side
      // back to the neck.
      cairo_arc_negative(cr, 8, cy, r, -M_PI / 2 - a, M_PI / 2 + b);
      cairo_line_to(cr, 8 + r * std::sin(b), 14.5);
      cairo_arc_negative(cr, 8, cy, r, M_PI / 2 - b, -M_PI / 2 + a);
    } else {
      // The negative direction takes the long way round, 330 degrees through the bottom. cairo_arc
      // with the same angles would draw just the short piece across the neck.
      cairo_arc_negative(cr, 8, cy, r, -M_PI / 2 - a, -M_PI / 2 + a);
    }
    cairo_line_to(cr, 9.5, 0);
  };
}
// The walls begin at row 2, directly under the lid that GasJarWithLid adds.
PathFn GasJar() {
  return [](cairo_t* cr) {
    cairo_move_to(cr, 3.5, 2);
    cairo_line_to(cr, 3.5, 14.5);
    cairo_line_to(cr, 12.5, 14.5);
    cairo_line_to(cr, 12.5, 2);
  };
}
PathFn VolumetricFlask() {
  return [](cairo_t* cr) {
    cairo_move_to(cr, 7, 0);
    cairo_line_to(cr, 7, 7);
    cairo_curve_to(cr, 2, 8, 1.5, 12, 2.5, 14.5);
    cairo_line_to(cr, 13.5, 14.5);
    cairo_curve_to(cr, 14.5, 12, 14, 8, 9, 7);
    cairo_line_to(cr, 9, 0);
  };
}
// The tube ends at row 12.5 instead of the bottom of the grid, which leaves room for the foot that
// MeasuringCylinder draws.
PathFn Cylinder() {
  return [](cairo_t* cr) {
    cairo_move_to(cr, 5.5, 0);
    cairo_line_to(cr, 5.5, 12.5);
    cairo_line_to(cr, 10.5, 12.5);
    cairo_line_to(cr, 10.5, 0);
  };
}
// `mouth` is half the width of the neck: 2.5 gives a neck from 5.5 to 10.5. The body is fixed at
// 3.5 to 12.5, so values below 4.5 keep the shoulders sloping outwards. The neck starts at row 3
// to leave space for a stopper or cap.
PathFn Bottle(double mouth) {
  return [mouth](cairo_t* cr) {
    cairo_move_to(cr, 8 - mouth, 3);
    cairo_line_to(cr, 8 - mouth, 5);
    cairo_line_to(cr, 3.5, 7);
    cairo_line_to(cr, 3.5, 14.5);
    cairo_line_to(cr, 12.5, 14.5);
    cairo_line_to(cr, 12.5, 7);
    cairo_line_to(cr, 8 + mouth, 5);
    cairo_line_to(cr, 8 + mouth, 3);
  };
}
// `top` is the row of the rim, and the floor is fixed at 13.5. With top 4 and a liquid level of 7,
// three rows of wall stand above the liquid.
PathFn Trough(double top) {
  return [top](cairo_t* cr) {
    cairo_move_to(cr, 0.5, top);
    cairo_line_to(cr, 0.5, 13.5);
    cairo_line_to(cr, 15.5, 13.5);
    cairo_line_to(cr, 15.5, top);
  };
}
// `cone` is half the width of the rim and `stem` the row where the stem ends. The path is closed,
// so unlike the flasks the funnel has a line across its rim.
PathFn Funnel(double cone, double stem) {
  return [cone, stem](cairo_t* cr) {
    cairo_move_to(cr, 8 - cone, 1.5);
    cairo_line_to(cr, 7, 7.5);
    cairo_line_to(cr, 7, stem);
    cairo_line_to(cr, 9, stem);
    cairo_line_to(cr, 9, 7.5);
    cairo_line_to(cr, 8 + cone, 1.5);
    cairo_close_path(cr);
  };
}
PathFn Dish(double depth) {
  return [depth](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 8, 6);
    cairo_scale(cr, 7.5, depth);
    // The negative direction from pi to 0 runs through the bottom, giving the lower half of the
    // ellipse. The scale is undone before Vessel strokes the path; the path keeps its shape, and
    // the line keeps an even width.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
  };
}

// A vessel with what stands in or on it.
void Stopper(Pen& p, double x0, double x1, double y) {
  // The stopper tapers by one pixel on each side over its three rows: from 5 to 11 at the top it
  // narrows to 6 to 10.
  p.Polygon({{x0, y}, {x1, y}, {x1 - 1, y + 3}, {x0 + 1, y + 3}}, kRed);
}
void Marks(Pen& p, double x, double y0, double y1) {
  // A mark on every second row, `y1` itself excluded: 2 to 12 gives marks at 2.5, 4.5, 6.5, 8.5
  // and 10.5. The added half centres each line in its pixel row.
  for (double y = y0; y < y1; y += 2) p.Line(x, y + 0.5, x + 2, y + 0.5, kInk);
}
void DistillingFlask(Pen& p) {
  Vessel(RoundFlask(false), 10)(p);
  p.Line(9.5, 2.5, 15, 6, kInk, 1.2);
}
void GasJarWithLid(Pen& p) {
  Vessel(GasJar(), 15)(p);
  p.Solid(2, 1, 14, 2, kGrey);
}
void MeasuringCylinder(Pen& p) {
  Vessel(Cylinder(), 6)(p);
  // The foot comes after the cylinder so that it covers the tube's lower end.
  p.Solid(3, 13, 13, 15, kSky);
  p.Frame(3, 12, 13, 15, kInk);
  Marks(p, 6, 2, 12);
}
void ReagentBottle(Pen& p) {
  Vessel(Bottle(2.5), 9)(p);
  Stopper(p, 5, 11, 0.5);
}
void Dropper(Pen& p) {
  // The bulb ends at row 6, where the glass begins; the liquid from row 11 fills just the tip.
  p.RoundBox(5, 0, 11, 6, 2.5, kRed);
  Vessel(
      [](cairo_t* cr) {
        cairo_move_to(cr, 6.5, 6);
        cairo_line_to(cr, 6.5, 12);
        cairo_line_to(cr, 7.5, 15);
        cairo_line_to(cr, 8.5, 15);
        cairo_line_to(cr, 9.5, 12);
        cairo_line_to(cr, 9.5, 6);
      },
      11)(p);
}
void DropperBottle(Pen& p) {
  Vessel(Bottle(2), 10)(p);
  p.RoundBox(5, 0, 11, 4, 1.5, kRed);
  // The dropper's tube starts under the cap and dips two rows into the liquid, which begins at row
  // 10.
  p.Line(8, 4, 8, 12, kInk);
}
// A burette: a long marked tube with an acid's glass tap or a base's rubber tube and bead.
DrawFn Burette(bool acid) {
  return [acid](Pen& p) {
    Vessel(
        [](cairo_t* cr) {
          cairo_move_to(cr, 6.5, 0);
          cairo_line_to(cr, 6.5, 10);
          cairo_line_to(cr, 9.5, 10);
          cairo_line_to(cr, 9.5, 0);
        },
        4)(p);
    Marks(p, 6.5, 1, 10);
    if (acid) {
      p.Box(7, 10, 9, 15, kPaper);
      // Drawn after the outlet, so the tap lies across it.
      p.Solid(4, 11, 12, 13, kGrey);
    } else {
      p.Box(7, 10, 9, 13, kRed);
      // The bead's radius of 1.2 is more than half the tubing's width of 2, so it bulges slightly
      // at both sides.
      p.Disc(8, 11.5, 1.2, kPaper, false);
      p.Line(8, 13, 8, 15, kInk);
    }
  };
}
void DryingTube(Pen& p) {
  p.Disc(6, 7.5, 4.5, kPaper);
  for (double x : {4.0, 6.0, 8.0})
    for (double y : {6.0, 8.5}) p.Disc(x + (y > 7 ? 1 : 0), y, 0.8, kGrey, false);
  // The granules' lower row is shifted right by one pixel to stagger them, and the outermost, at x
  // = 9, still lies inside the bulb. The inlet is one thick line; the outlet is two thin walls.
  p.Line(0, 7.5, 1.5, 7.5, kInk, 2);
  p.Polyline({{10, 6.5}, {16, 6.5}}, kInk);
  p.Polyline({{10, 8.5}, {16, 8.5}}, kInk);
}
// Glass tubing: a jet (straight or bent), a rubber joint, a straight tube, bent tubes.
DrawFn Tube(int kind) {
  return [kind](Pen& p) {
    // Glass is drawn as a stroke three pixels wide in ink and then one pixel wide in the paper
    // colour along the same points, which leaves a wall of one pixel on each side. The order
    // matters, and a moved point has to be moved in both calls.
    switch (kind) {
      case 0:
        p.Polyline({{8, 0}, {8, 10}, {8, 15}}, kInk, 3);
        p.Polyline({{8, 0}, {8, 10}}, kPaper, 1);
        p.Polygon({{6.5, 10}, {9.5, 10}, {8.5, 15}, {7.5, 15}}, kPaper);
        break;
      case 1:
        p.Polyline({{2, 0}, {2, 8}, {11, 8}}, kInk, 3);
        p.Polyline({{2, 0}, {2, 8}, {11, 8}}, kPaper, 1);
        // The jet starts 3 pixels high, from 6.5 to 9.5, to match the tube's outer width, and
        // narrows to 1.
        p.Polygon({{11, 6.5}, {11, 9.5}, {15.5, 8.5}, {15.5, 7.5}}, kPaper);
        break;
      case 2:
        p.Line(0, 7.5, 16, 7.5, kInk, 3);
        p.Line(0, 7.5, 16, 7.5, kPaper, 1);
        // The joint is higher than the tube and drawn last, so it hides the glass running through
        // it.
        p.Box(5, 5, 11, 10, kRed);
        break;
      case 3:
        p.Line(8, 0, 8, 15, kInk, 3);
        p.Line(8, 0, 8, 15, kPaper, 1);
        break;
      case 4:
        p.Polyline({{3, 15}, {3, 3}, {14, 3}, {14, 8}}, kInk, 3);
        p.Polyline({{3, 15}, {3, 3}, {14, 3}, {14, 8}}, kPaper, 1);
        break;
      default:
        p.Polyline({{2, 15}, {2, 3}, {8, 3}, {8, 12}, {14, 12}, {14, 2}}, kInk, 3);
        p.Polyline({{2, 15}, {2, 3}, {8, 3}, {8, 12}, {14, 12}, {14, 2}}, kPaper, 1);
        break;
    }
  };
}
void SideArmTube(Pen& p) {
  // This is the drawing that entry 43101 shows, with a side arm added.
  Same(41201)(p);
  p.Line(10.5, 3, 15, 6, kInk, 1.2);
}
DrawFn FunnelWith(double cone, double stem, bool thistle) {
  return [cone, stem, thistle](Pen& p) {
    Vessel(Funnel(cone, stem), 15)(p);
    // The disc spans rows 0.5 to 7.5 and so covers the whole cone, leaving the stem below it.
    if (thistle) p.Disc(8, 4, 3.5, kPaper);
  };
}
void SeparatingFunnel(Pen& p) {
  Vessel(
      [](cairo_t* cr) {
        cairo_move_to(cr, 7, 0);
        cairo_line_to(cr, 7, 1.5);
        cairo_curve_to(cr, 1, 4, 3, 8, 7, 10);
        cairo_line_to(cr, 7, 15);
        cairo_move_to(cr, 9, 15);
        cairo_line_to(cr, 9, 10);
        cairo_curve_to(cr, 13, 8, 15, 4, 9, 1.5);
        cairo_line_to(cr, 9, 0);
      },
      6)(p);
  p.Solid(5, 11, 11, 12, kGrey);
}
void IronStand(Pen& p) {
  p.Box(1, 12, 15, 15, kGrey);
  p.Line(4, 0, 4, 12, kGrey, 2);
  p.Line(4, 4, 11, 4, kGrey, 1.5);
  p.Box(10, 2, 14, 6, kGrey);
}
void AlcoholLamp(Pen& p) {
  Vessel(
      [](cairo_t* cr) {
        cairo_move_to(cr, 6.5, 6.5);
        cairo_curve_to(cr, 1, 8, 1, 11, 2.5, 14.5);
        cairo_line_to(cr, 13.5, 14.5);
        cairo_curve_to(cr, 15, 11, 15, 8, 9.5, 6.5);
        cairo_close_path(cr);
      },
      10)(p);
  // The wick runs from inside the neck up to row 4; the flame, drawn afterwards, reaches down to
  // 4.5 and covers its end.
  p.Line(8, 4, 8, 7, kInk);
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 8, 0);
        cairo_curve_to(cr, 10, 2, 10, 4, 8, 4.5);
        cairo_curve_to(cr, 6, 4, 6, 2, 8, 0);
      },
      kYellow, false);
}
// A flame: a lamp's (one tongue), a larger one with its inner cone, or a blowtorch's.
DrawFn Flame(int kind) {
  return [kind](Pen& p) {
    // `w` is how far the curve's control points lie from the axis, not the flame's half width. The
    // curve reaches three quarters of it: 5 gives 3.75 pixels to each side, 3 gives 2.25.
    double w = kind == 2 ? 3 : 5;
    p.Area(
        [w](cairo_t* cr) {
          cairo_move_to(cr, 8, 0);
          cairo_curve_to(cr, 8 + w, 5, 8 + w, 13, 8, 14.5);
          cairo_curve_to(cr, 8 - w, 13, 8 - w, 5, 8, 0);
        },
        kYellow, false);
    if (kind >= 1)
      p.Area(
          [](cairo_t* cr) {
            cairo_move_to(cr, 8, 6);
            cairo_curve_to(cr, 10, 9, 10, 13, 8, 14.5);
            cairo_curve_to(cr, 6, 13, 6, 9, 8, 6);
          },
          kind == 2 ? kBlue : kRed, false);
  };
}
void Blowtorch(Pen& p) {
  p.Box(6, 6, 10, 15, kGrey);
  p.Box(3, 11, 13, 15, kGrey);
  Flame(2)(p);
  // The flame reaches down to row 14.5, so the body is drawn again over its lower part and the
  // flame seems to leave the nozzle at row 6.
  p.Box(6, 6, 10, 15, kGrey);
}
void DeliveryTube(Pen& p) {
  // The stopper comes first so that the tube is seen passing through it.
  Stopper(p, 1, 7, 10);
  p.Polyline({{4, 15}, {4, 3}, {13, 3}, {13, 15}}, kInk, 3);
  p.Polyline({{4, 15}, {4, 3}, {13, 3}, {13, 15}}, kPaper, 1);
}
void Adapter(Pen& p) {
  Vessel(
      [](cairo_t* cr) {
        cairo_move_to(cr, 1, 3);
        cairo_line_to(cr, 8, 6);
        cairo_line_to(cr, 10, 15);
        cairo_line_to(cr, 12, 15);
        cairo_line_to(cr, 11, 6);
        cairo_line_to(cr, 3, 0.5);
      },
      15)(p);
}
void Thermometer(Pen& p) {
  p.RoundBox(6, 0, 10, 12, 2, kPaper);
  p.Disc(8, 12.5, 2.5, kRed);
  // The column runs to row 11, one pixel past the top of the bulb, so that the two join.
  p.Solid(7.5, 5, 8.5, 11, kRed);
  Marks(p, 9, 2, 11);
}
void Clamp(Pen& p) {
  p.Line(0, 7.5, 8, 7.5, kGrey, 2);
  p.Polyline({{14, 3}, {9, 3}, {9, 12}, {14, 12}}, kGrey, 1.5);
  p.Box(11, 6, 14, 9, kRed);
}
void RingAndGauze(Pen& p) {
  p.Line(0, 9.5, 4, 9.5, kGrey, 2);
  p.Box(3, 7, 16, 9, kPaper);
  for (double x = 4; x < 16; x += 2) p.Line(x + 0.5, 7, x + 0.5, 9, kGrey);
  // The patch lies over the wires, so it has to follow the loop.
  p.Solid(7, 7, 12, 9, kGrey);
  p.Line(3, 10, 16, 10, kInk, 1.5);
}
void TubeHolder(Pen& p) {
  p.Line(0, 10, 10, 10, kBrown, 3);
  p.Polyline({{9, 7}, {15, 7}, {15, 13}, {9, 13}}, kGrey, 1.5);
  p.Circle(12, 10, 2, kInk);
}
void Pinchcock(Pen& p) {
  p.Line(0, 7.5, 16, 7.5, kRed, 3);
  // The tips reach rows 7 and 8, each one pixel into the tube, which covers 6 to 9, so the tube
  // looks squeezed.
  p.Polyline({{3, 2}, {8, 7}, {13, 2}}, kGrey, 1.5);
  p.Polyline({{3, 13}, {8, 8}, {13, 13}}, kGrey, 1.5);
}
void GlassRod(Pen& p) { p.Line(2, 14, 14, 1, kSky, 2.5); }
void Drop(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_move_to(cr, 8, 1);
        cairo_curve_to(cr, 9, 4, 13, 7, 13, 10);
        // The lower half circle joins (13, 10) to (3, 10) through row 15. The control points
        // beside these ends are straight above them, so the sides run into the arc without a
        // corner.
        cairo_arc(cr, 8, 10, 5, 0, M_PI);
        cairo_curve_to(cr, 3, 7, 7, 4, 8, 1);
      },
      kSky);
}
// A spoon on a long handle: a deflagrating spoon (its cup at the bottom of a rod) or a
// spatula.
DrawFn Spoon(bool deflagrating) {
  return [deflagrating](Pen& p) {
    if (deflagrating) {
      p.Line(8, 0, 8, 11, kGrey, 1.5);
      p.Solid(4, 3, 12, 4, kGrey);
      p.Area(
          [](cairo_t* cr) {
            // The negative direction gives the lower half of the circle, and closing the path
            // makes the cup's flat top.
            cairo_arc_negative(cr, 8, 11, 3, M_PI, 0);
            cairo_close_path(cr);
          },
          kGrey);
      return;
    }
    p.Line(1, 13, 10, 6, kGrey, 1.5);
    p.Disc(12, 4.5, 3, kGrey);
  };
}
void Atom(Pen& p) {
  p.Disc(3.5, 7.5, 3, kRed);
  // Two crossed bars make the plus sign of the nucleus.
  p.Solid(2, 7, 5, 8, kPaper);
  p.Solid(3, 6, 4, 9, kPaper);
  // The shells are arcs of 40 degrees either side of the horizontal, centred at x = 2, left of the
  // nucleus's own centre, and they cross row 7.5 at x = 8.5 and 12. The numbers stand next to
  // their upper ends.
  for (double r : {6.5, 10.0}) p.Arc(2, 7.5, r, -40, 40, kInk);
  p.SymbolIn("2", 7, 1, 9.5, 4.5);
  p.SymbolIn("8", 11, 1, 13.5, 4.5);
}

// ---- Equation and electron formula ----------------------------------------------------------
void ElectronFormula(Pen& p) {
  p.SymbolIn("O", 4, 3, 12, 12);
  // Eight dots in four pairs, one pair on each side of the symbol, the dots of a pair three pixels
  // apart.
  for (Pt d : {Pt{2, 6}, Pt{2, 9}, Pt{14, 6}, Pt{14, 9}, Pt{6.5, 1}, Pt{9.5, 1}, Pt{6.5, 14}, Pt{9.5, 14}})
    p.Disc(d.first, d.second, 0.9, kRed, false);
}
// The bracket-shaped arrow over an equation's text, from the atom that gives its electrons to
// the one that takes them.
void ElectronTransferArrow(Pen& p) {
  p.Slot(0, 10, 16, 15);
  // The left leg begins at row 9, just above the slot; the right one stops at row 6 to make way
  // for the arrowhead.
  p.Polyline({{3, 9}, {3, 3}, {13, 3}, {13, 6}}, kBlue, 1.2);
  p.Head(13, 9.5, 90, 3.5, 2, kBlue);
  p.Disc(8, 3, 1.3, kRed, false);
}
void Equation(Pen& p) {
  p.Slot(0, 5, 5, 10);
  p.Line(6, 7.5, 9, 7.5, kInk, 1.2);
  p.Head(11, 7.5, 0, 3, 2, kInk);
  p.Slot(11, 5, 16, 10);
}

// ---- Organic chemistry -----------------------------------------------------------------------
// Bonds: n lines between two atoms (n <= 3), or n bonds around a central atom.
DrawFn Bonds(int n) {
  return [n](Pen& p) {
    if (n <= 3) {
      for (int i = 0; i < n; ++i) {
        // Spreads the lines evenly about row 7.5: one lies at 7.5, two at 6.25 and 8.75, three at
        // 5, 7.5 and 10. Dividing by 2.0 is needed, since integer division would put two lines at
        // 7.5 and 10.
        double y = 7.5 + (i - (n - 1) / 2.0) * 2.5;
        p.Line(4, y, 12, y, kInk, 1.2);
      }
      p.Disc(3, 7.5, 2.5, kRed);
      p.Disc(13, 7.5, 2.5, kSky);
      return;
    }
    for (int i = 0; i < n; ++i) {
      // The first bond points straight up and the others follow clockwise in equal steps, 90
      // degrees for four and 72 for five. The central atom is drawn afterwards to cover the point
      // where they meet.
      double a = -M_PI / 2 + 2 * M_PI * i / n;
      p.Line(8, 7.5, 8 + 7 * std::cos(a), 7.5 + 7 * std::sin(a), kInk, 1.2);
    }
    p.Disc(8, 7.5, 2.5, kRed);
  };
}
// A ring of n carbon atoms (n = 0: a larger ring, drawn as eight); `benzene` 1 with its
// circle, 2 with alternate double bonds.
DrawFn Ring(int n, int benzene = 0) {
  return [n, benzene](Pen& p) {
    int k = n ? n : 8;
    double r = 6.8;
    cairo_t* cr = p.cr();
    // Runs to k inclusive so that the last point returns to the first and closes the ring. With no
    // current point, the first cairo_line_to acts as a move, so the path must be empty on entry.
    for (int i = 0; i <= k; ++i) {
      double a = -M_PI / 2 + 2 * M_PI * i / k;
      cairo_line_to(cr, 8 + r * std::cos(a), 7.5 + r * std::sin(a));
    }
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (benzene == 1) p.Circle(8, 7.5, 3.5, kInk);
    if (benzene == 2)
      for (int i = 0; i < k; i += 2) {
        // Each inner line runs parallel to side i, at radius 4.7 instead of 6.8. Six atoms give
        // lines at sides 0, 2 and 4. An odd count would put lines on two neighbouring sides, the
        // last and the first.
        double a = -M_PI / 2 + 2 * M_PI * i / k, b = a + 2 * M_PI / k, q = 4.7;
        p.Line(8 + q * std::cos(a), 7.5 + q * std::sin(a), 8 + q * std::cos(b), 7.5 + q * std::sin(b), kInk);
      }
  };
}
void EllipseRing(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, 8, 7.5);
  cairo_scale(cr, 7, 5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The scale is undone before the stroke; otherwise the line would be thickened seven times
  // across and five times down.
  cairo_restore(cr);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}
// An atom's symbol or a group's formula as it is set in the text.
DrawFn ChemicalFormula(const char8_t* text) {
  // Only the pointer is captured, so the text must outlive the returned function. The string
  // literals in the table do.
  return [text](Pen& p) { p.SymbolIn(reinterpret_cast<const char*>(text), 0.5, 2, 15.5, 13); };
}

}  // namespace

const std::vector<Entry>& ChemistryPalettes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The numbers do not rise throughout, for example 50000 comes before 43802, so a search
  // cannot rely on sorted order.
  static const std::vector<Entry> list = {
      // Apparatus (palette 173; the beaker is on the chemistry toolbar)
      {43002, Vessel(ConicalFlask(), 10)},
      {43003, Vessel(RoundFlask(false), 10)},
      {43004, Vessel(RoundFlask(true), 10)},
      {43005, DistillingFlask},
      {43006, GasJarWithLid},
      {43007, Vessel(VolumetricFlask(), 10)},
      {43008, MeasuringCylinder},
      {43009, ReagentBottle},
      {43010, Vessel(Trough(4), 7)},
      {43101, Same(41201)},
      {43102, Dropper},
      {43103, DropperBottle},
      {43104, Burette(true)},
      {43105, Burette(false)},
      {43106, DryingTube},
      {43107, Tube(0)},
      {43108, Tube(1)},
      {43109, Tube(2)},
      {43110, Tube(3)},
      {43111, Tube(4)},
      {43112, Tube(5)},
      {43113, SideArmTube},
      {43201, FunnelWith(6, 15, false)},
      {43202, FunnelWith(1.5, 15, true)},
      {43203, SeparatingFunnel},
      {43204, FunnelWith(7.5, 12, false)},
      {43301, IronStand},
      {43302, AlcoholLamp},
      {43303, Blowtorch},
      {43304, DeliveryTube},
      {43305, Adapter},
      {43306, Thermometer},
      {43307, Clamp},
      {43308, RingAndGauze},
      {43309, TubeHolder},
      {43310, Pinchcock},
      {43311, GlassRod},
      {43312, Flame(0)},
      {43313, Flame(1)},
      {43314, Flame(2)},
      {43315, Drop},
      {43401, Spoon(true)},
      {43402, Spoon(false)},
      {43403, Vessel(Trough(6), 9)},
      {43404, Vessel(Dish(6), 8)},
      {43405, Vessel(Dish(3), 15)},
      {43500, Atom},
      // Palette 196 (the electron-transfer equation is on the toolbar, the shell diagram above)
      {36900, ElectronFormula},
      {36901, Equation},
      {50000, ElectronTransferArrow},
      // Organic chemistry (palette 192; the single bond is on the chemistry toolbar)
      {43802, Bonds(2)},
      {43803, Bonds(3)},
      {43804, Bonds(4)},
      {43805, Bonds(5)},
      {43806, Bonds(6)},
      {43820, Ring(3)},
      {43821, Ring(4)},
      {43822, Ring(5)},
      {43823, Ring(6)},
      {43824, Ring(0)},
      {43830, EllipseRing},
      {43832, Ring(6, 1)},
      {43833, Ring(6, 2)},
      {43850, ChemicalFormula(u8"CₙHₘ")},
      {43851, ChemicalFormula(u8"C")},
      {43852, ChemicalFormula(u8"H")},
      {43853, ChemicalFormula(u8"O")},
      {43854, ChemicalFormula(u8"N")},
      {43855, ChemicalFormula(u8"Cl")},
      {43856, ChemicalFormula(u8"Br")},
      {43857, ChemicalFormula(u8"CH")},
      {43858, ChemicalFormula(u8"CH₂")},
      {43859, ChemicalFormula(u8"CH₃")},
      {43860, ChemicalFormula(u8"OH")},
      {43861, ChemicalFormula(u8"NO₂")},
      {43862, ChemicalFormula(u8"NH₂")},
      {43863, ChemicalFormula(u8"COOH")},
      {43864, ChemicalFormula(u8"SO₃H")},
      {43865, ChemicalFormula(u8"m")},
  };
  return list;
}

}  // namespace pictograms
