// Pictograms of the electricity and electromagnetism palettes: circuit symbols as they are
// drawn in a circuit diagram, on a wire across the button; field lines and currents in blue,
// positive charges red.
#include <cmath>
#include <vector>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

const double kWire = 7.5;  // the row the wire runs along

// The wire across the button, broken from x0 to x1 where the part sits.
void Wire(Pen& p, double x0, double x1) {
  p.Line(0, kWire, x0, kWire, kInk);
  p.Line(x1, kWire, 16, kWire, kInk);
}
// The arrow through a part that makes it adjustable.
void Adjustable(Pen& p) {
  p.Line(3, 13, 11.5, 3.5, kRed, 1);
  p.Head(13.5, 1.5, -45, 3.5, 2, kRed);
}

// ---- Parts on a wire (the lamp is the one of the physics toolbar)
// ----------------------------------------------------------------------- A resistor; `extra`: 0 none, 1 a sliding
// contact, 2 a turning contact, 3 adjustable, 4 a fuse (a wire through a thin box).
DrawFn Resistor(int extra) {
  return [extra](Pen& p) {
    Wire(p, 3, 13);
    p.Box(3, extra == 4 ? 5 : 4, 13, extra == 4 ? 10 : 11, kPaper);
    switch (extra) {
      case 1:
        p.Polyline({{14, 2.5}, {8, 2.5}}, kInk);
        p.Head(8, 4, 90, 3, 2, kRed);
        p.Line(14.5, 2.5, 14.5, kWire, kInk);
        break;
      case 2:
        p.Arc(8, kWire, 6, 200, 330, kRed, 1.2);
        p.Head(13.5, 4.5, 60, 3, 2, kRed);
        break;
      case 3: Adjustable(p); break;
      case 4: p.Line(3, kWire, 13, kWire, kInk); break;
      default: break;
    }
  };
}
// A capacitor; `kind`: 0 plain, 1 variable, 2 electrolytic (one plate filled, a plus).
DrawFn Capacitor(int kind) {
  return [kind](Pen& p) {
    Wire(p, 6.5, 9.5);
    p.Solid(6, 2, 7, 13, kInk);
    if (kind == 2) {
      p.Solid(9, 2, 11, 13, kInk);
      p.Solid(2, 3, 5, 4, kRed);
      p.Solid(3, 2, 4, 5, kRed);
    } else {
      p.Solid(9, 2, 10, 13, kInk);
    }
    if (kind == 1) Adjustable(p);
  };
}
void Diode(Pen& p) {
  Wire(p, 4, 12);
  p.Polygon({{4.5, 3.5}, {11, kWire}, {4.5, 11.5}}, kInk, false);
  p.Solid(11, 3, 12, 12, kInk);
}
// A transistor: the base from the left, collector and emitter on the right (the emitter's
// arrow outward); in its round case when `cased`.
DrawFn Transistor(bool cased) {
  return [cased](Pen& p) {
    if (cased) p.Circle(8.5, kWire, 6.5, kInk);
    p.Line(0, kWire, 6, kWire, kInk);
    p.Solid(6, 3, 7, 12, kInk);
    p.Line(7, 5.5, 11.5, 1.5, kInk);
    p.Line(7, 9.5, 11, 12.5, kInk);
    p.Head(12, 13.5, 40, 3.5, 2, kInk);
    p.Line(11.5, 1.5, 11.5, 0, kInk);
  };
}
// A switch; `throws` 1: closed or open (lever up); 2: a two-way switch with the lever on
// contact `to` (0 none, 1 the upper, 2 the lower).
DrawFn Switch(int throws, int to) {
  return [throws, to](Pen& p) {
    p.Line(0, kWire, 3, kWire, kInk);
    if (throws == 1) {
      p.Line(13, kWire, 16, kWire, kInk);
      p.Line(3, kWire, 13, to ? kWire : 2, kInk, 1.2);
      p.Disc(13, kWire, 1.4, kPaper);
    } else {
      p.Line(13, 3.5, 16, 3.5, kInk);
      p.Line(13, 11.5, 16, 11.5, kInk);
      double y = to == 1 ? 3.5 : to == 2 ? 11.5 : kWire;
      p.Line(3, kWire, 12, y, kInk, 1.2);
      p.Disc(13, 3.5, 1.4, kPaper);
      p.Disc(13, 11.5, 1.4, kPaper);
    }
    p.Disc(3, kWire, 1.4, kPaper);
  };
}
void Bell(Pen& p) {
  p.Area(
      [](cairo_t* cr) {
        cairo_arc(cr, 8, 9.5, 6, M_PI, 2 * M_PI);
        cairo_close_path(cr);
      },
      kYellow);
  p.Line(5.5, 10, 5.5, 15, kInk);
  p.Line(10.5, 10, 10.5, 15, kInk);
}
void Speaker(Pen& p) {
  p.Box(2, 5, 6, 11, kGrey);
  p.Polygon({{5.5, 5.5}, {11.5, 0.5}, {11.5, 14.5}, {5.5, 10.5}}, kGrey);
  p.Arc(9, 7.5, 6, -30, 30, kBlue);
}
void Earth(Pen& p) {
  p.Line(8, 0, 8, 7, kInk);
  p.Solid(2, 7, 14, 8, kInk);
  p.Solid(4, 10, 12, 11, kInk);
  p.Solid(6, 13, 10, 14, kInk);
}
void Antenna(Pen& p) {
  p.Line(8, 15, 8, 4, kInk);
  p.Polyline({{2, 1}, {8, 8}, {14, 1}}, kInk);
}
// A meter or motor: a circle on the wire with its letter.
DrawFn Meter(const char* letter) {
  return [letter](Pen& p) {
    Wire(p, 2, 14);
    p.Disc(8, kWire, 6, kPaper);
    p.SymbolIn(letter, 4.5, 4.5, 11.5, 10.5);
  };
}
// A meter's face: a round dial, or the arc-shaped scale of a demonstration meter.
DrawFn Dial(bool arc) {
  return [arc](Pen& p) {
    if (arc)
      p.Area(
          [](cairo_t* cr) {
            cairo_arc(cr, 8, 14, 13.5, M_PI * 1.22, M_PI * 1.78);
            cairo_arc_negative(cr, 8, 14, 3, M_PI * 1.78, M_PI * 1.22);
            cairo_close_path(cr);
          },
          kPaper);
    else
      p.Box(0, 1, 16, 15, kPaper);
    p.Arc(8, 14, 10.5, 225, 315, kInk);
    for (int i = 0; i <= 4; ++i) {
      double a = (225 + i * 22.5) * M_PI / 180;
      p.Line(8 + 9 * std::cos(a), 14 + 9 * std::sin(a), 8 + 10.5 * std::cos(a), 14 + 10.5 * std::sin(a), kInk);
    }
    p.Line(8, 14, 11, 4.5, kRed, 1.2);
  };
}

// ---- Connecting wires ----------------------------------------------------------------------
// A wire along the points, with terminals at its ends and a joint at `joint` (if any).
DrawFn Connection(std::vector<Pt> pts, std::vector<Pt> branch = {}) {
  return [pts, branch](Pen& p) {
    cairo_t* cr = p.cr();
    for (const auto* path : {&pts, &branch}) {
      if (path->empty()) continue;
      for (const Pt& q : *path) cairo_line_to(cr, q.first, q.second);
      cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      p.Dot(path->back().first, path->back().second, kBlue);
    }
    p.Dot(pts.front().first, pts.front().second, kBlue);
    if (!branch.empty()) p.Dot(branch.front().first, branch.front().second);
  };
}
void CurvedConnection(Pen& p) {
  p.Curve([](double t) { return Pt{1.5 + 13 * t, 12.5 - 10 * t + 5 * std::sin(t * 2 * M_PI)}; }, 0, 1, kInk, 1);
  p.Dot(1.5, 12.5, kBlue);
  p.Dot(14.5, 2.5, kBlue);
}
// A whole circuit round a loop: a cell at the top and a lamp at the right, or a resistor at
// the right and an open switch at the bottom.
DrawFn Circuit(bool resistor) {
  return [resistor](Pen& p) {
    p.Polyline(
        {{5.5, 1.5}, {1.5, 1.5}, {1.5, 13.5}, {resistor ? 4.5 : 12.5, 13.5}, {12.5, 13.5}, {12.5, 1.5}, {8.5, 1.5}},
        kInk);
    p.Solid(5, 0, 6, 4, kInk);
    p.Solid(8, 1, 9, 3, kInk);
    if (resistor) {
      p.Solid(5, 13, 9, 14, kPaper);
      p.Line(4.5, 13.5, 9, 10, kInk);
      p.Box(10, 4, 15, 11, kPaper);
    } else {
      p.Disc(12.5, 7.5, 3, Tint(kYellow, 0.4));
      p.Line(10.5, 5.5, 14.5, 9.5, kInk);
      p.Line(10.5, 9.5, 14.5, 5.5, kInk);
    }
  };
}

// ---- Electromagnetism --------------------------------------------------------------------
// A uniform field: dots (out of the page) or lines with arrows along the angle.
DrawFn Field(double angle, bool out) {
  return [angle, out](Pen& p) {
    if (out) {
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
          p.Circle(4 + c * 8, 4 + r * 7, 2.5, kBlue);
          p.Dot(4 + c * 8, 4 + r * 7, kBlue);
        }
      return;
    }
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 8, 7.5);
    cairo_rotate(cr, angle * M_PI / 180);
    for (double y : {-4.5, 0.5, 5.5}) {
      p.Line(-7, y, 4, y, kBlue);
      p.Head(7.5, y, 0, 4, 2.5, kBlue);
    }
    cairo_restore(cr);
  };
}
// A coil of wire wound round a core, with an arrow giving the direction of its field.
DrawFn Coil(double angle) {
  return [angle](Pen& p) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 8, 7.5);
    cairo_rotate(cr, angle * M_PI / 180);
    p.Box(-7, -3, 7, 2, kGrey);
    for (int i = 0; i < 5; ++i) p.Line(-6 + i * 2.7, -4.5, -4.5 + i * 2.7, 3.5, kBrown, 1.5);
    p.Line(-4, 6, 5, 6, kRed);
    p.Head(8, 6, 0, 3.5, 2, kRed);
    cairo_restore(cr);
  };
}
// A charge: + in red or - in blue.
DrawFn Charge(bool positive) {
  return [positive](Pen& p) {
    const Color& c = positive ? kRed : kBlue;
    p.Disc(8, 7.5, 6.5, Tint(c, 0.5));
    p.Solid(4, 7, 12, 9, kPaper);
    if (positive) p.Solid(7, 3.5, 9, 11.5, kPaper);
  };
}
// A wire's section with the current into the page (a cross) or out of it (a dot); with the
// circular field round it when `field`, turning clockwise for a current into the page.
DrawFn Current(bool in, bool field) {
  return [in, field](Pen& p) {
    if (field) {
      p.Circle(8, 7.5, 6.5, kBlue, 1);
      p.Head(in ? 10 : 6, 1, in ? 0 : 180, 3.5, 2, kBlue);
      p.Head(in ? 6 : 10, 14, in ? 180 : 0, 3.5, 2, kBlue);
    }
    double r = field ? 3 : 6;
    p.Disc(8, 7.5, r, kPaper);
    if (!in) {
      p.Disc(8, 7.5, r * 0.35, kInk, false);
      return;
    }
    p.Line(8 - r * 0.6, 7.5 - r * 0.6, 8 + r * 0.6, 7.5 + r * 0.6, kInk, 1.2);
    p.Line(8 - r * 0.6, 7.5 + r * 0.6, 8 + r * 0.6, 7.5 - r * 0.6, kInk, 1.2);
  };
}
// A helical coil seen from the side, wound right- or left-handed.
DrawFn Helix(bool right) {
  return [right](Pen& p) {
    p.Curve(
        [right](double t) {
          double a = t * 7 * M_PI;
          return Pt{1 + 14 * t + 2 * std::sin(a), 7.5 + (right ? 5 : -5) * std::cos(a)};
        },
        0, 1, kBrown, 1.2);
  };
}
// A round coil: turns seen face on, its current arrow clockwise or not; `half` a half ring.
DrawFn RoundCoil(bool clockwise, bool half) {
  return [clockwise, half](Pen& p) {
    if (half) {
      p.Arc(8, 11, 6.5, 180, 360, kBrown, 2);
      p.Line(1.5, 11, 1.5, 15, kBrown, 2);
      p.Line(14.5, 11, 14.5, 15, kBrown, 2);
      p.Head(9, 4.5, 0, 3.5, 2, kRed);
      return;
    }
    p.Circle(8, 7.5, 6, kBrown, 1.5);
    p.Circle(8, 7.5, 4, kBrown, 1.5);
    p.Head(clockwise ? 10 : 6, 1.5, clockwise ? 0 : 180, 3.5, 2.5, kRed);
  };
}

}  // namespace

const std::vector<Entry>& CircuitPalettes() {
  static const std::vector<Entry> list = {
      // Electricity (palette 168; the cell is on the physics toolbar)
      {41502, Same(41800)},
      {41503, Resistor(0)},
      {41504, Resistor(1)},
      {41505, Resistor(2)},
      {41506, Resistor(3)},
      {41507, Capacitor(0)},
      {41508, Capacitor(1)},
      {41509, Capacitor(2)},
      {41510, Diode},
      {41511, Transistor(true)},
      {41512, Transistor(false)},
      {41513, Switch(1, 0)},
      {41514, Switch(1, 1)},
      {41515, Switch(2, 0)},
      {41516, Switch(2, 1)},
      {41517, Switch(2, 2)},
      {41518, Resistor(4)},
      {41519, Bell},
      {41520, Speaker},
      {41521, Earth},
      {41522, Antenna},
      {41601, Meter("A")},
      {41602, Meter("mA")},
      {41603, Meter("\xce\xbc"
                    "A")},
      {41604, Meter("V")},
      {41605, Meter("M")},
      {41606, Dial(false)},
      {41607, Dial(true)},
      {41001, Connection({{1.5, 3.5}, {8.5, 3.5}, {8.5, 11.5}, {14.5, 11.5}})},
      {41002, Connection({{3.5, 1.5}, {3.5, 7.5}, {12.5, 7.5}, {12.5, 13.5}})},
      {41003, Connection({{1.5, 3.5}, {12.5, 3.5}, {12.5, 13.5}})},
      {41004, Connection({{3.5, 1.5}, {3.5, 11.5}, {14.5, 11.5}})},
      {41005, Connection({{1.5, 13.5}, {14.5, 1.5}})},
      {41006, CurvedConnection},
      {41010, Connection({{1.5, 3.5}, {14.5, 3.5}}, {{8.5, 3.5}, {8.5, 13.5}})},
      {41011, Connection({{2.5, 1.5}, {2.5, 12.5}, {13.5, 12.5}, {13.5, 1.5}})},
      {41012, Connection({{2.5, 13.5}, {2.5, 2.5}, {13.5, 2.5}, {13.5, 13.5}})},
      {41013, Connection({{2.5, 1.5}, {2.5, 12.5}, {13.5, 12.5}, {13.5, 1.5}}, {{8.5, 12.5}, {8.5, 1.5}})},
      {41014, Connection({{2.5, 13.5}, {2.5, 2.5}, {13.5, 2.5}, {13.5, 13.5}}, {{8.5, 2.5}, {8.5, 13.5}})},
      {41030, Circuit(false)},
      {41031, Circuit(true)},
      // Electromagnetism (palette 169; the field into the page is on the physics toolbar)
      {41702, Field(0, true)},
      {41703, Field(-90, false)},
      {41704, Field(90, false)},
      {41705, Field(180, false)},
      {41706, Field(0, false)},
      {41707, Coil(-90)},
      {41708, Coil(90)},
      {41709, Coil(180)},
      {41710, Coil(0)},
      {41711, Charge(true)},
      {41712, Charge(false)},
      {41713, Current(true, false)},
      {41714, Current(true, true)},
      {41715, Current(false, true)},
      {41720, Helix(true)},
      {41721, Helix(false)},
      {41722, RoundCoil(true, false)},
      {41723, RoundCoil(false, false)},
      {41724, RoundCoil(true, true)},
  };
  return list;
}

}  // namespace pictograms
