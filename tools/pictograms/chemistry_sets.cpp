// Pictograms of the palette of whole apparatus: where the gas is made at the left (a test
// tube or a flask, over a flame when it is heated) and where it goes at the right (collected
// over water, in a jar, bubbled through a test tube, burnt at a jet), joined by the delivery
// tube. The collecting set-ups alone fill the button.
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

enum Maker {
  kNone,         // a collector alone
  kHeatedTube,   // a test tube sloping over a flame
  kTube,         // a test tube of liquid, not heated
  kFlask,        // a flask with a funnel, not heated
  kHeatedFlask,  // a flask on a flame
  kLongTube,     // a horizontal tube of powder over a flame, the gas coming in from the left
};
enum Collector {
  kOverWater,      // a jar upside down in a trough of water
  kJarUp,          // a jar standing, the tube reaching down into it
  kJarDown,        // a jar upside down, the tube reaching up into it
  kTestTube,       // a test tube of liquid the gas bubbles through
  kTestTubeAbove,  // a test tube of liquid, the tube ending just above it
  kBeaker,         // a beaker of liquid
  kBurner,         // the gas burnt at the end of the tube
  kCondenser,      // a sloping condenser into a flask
  kTubeDown,       // a test tube upside down, the tube reaching up into it
  kTubeOverWater,  // a test tube upside down in a trough of water
  kJarAndBeaker,   // a standing jar with a beaker beside it
};

void FlameAt(Pen& p, double x, double y) {
  p.Area(
      [x, y](cairo_t* cr) {
        cairo_move_to(cr, x, y - 3);
        cairo_curve_to(cr, x + 1.8, y - 1, x + 1.5, y + 1, x, y + 1);
        cairo_curve_to(cr, x - 1.5, y + 1, x - 1.8, y - 1, x, y - 3);
      },
      kYellow, false);
}
// A glass outline (open at the top unless the path closes it) with liquid below `level`.
void Glass(Pen& p, std::initializer_list<Pt> pts, double level, bool closed = false) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  for (const Pt& q : pts) cairo_line_to(cr, q.first, q.second);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  p.Solid(0, level, 16, 15, kSky);
  cairo_restore(cr);
  p.Polyline(pts, kInk, 1, closed);
}
// The delivery tube along the points: grey, to tell it from the vessels' outlines.
void Pipe(Pen& p, std::initializer_list<Pt> pts) { p.Polyline(pts, kGrey, 1.5); }

// Draws the maker; returns where its tube leaves it.
Pt DrawMaker(Pen& p, Maker m) {
  switch (m) {
    case kHeatedTube:
      Glass(p, {{7.5, 4.5}, {0.5, 5.5}, {0.5, 9.5}, {7.5, 8.5}}, 15);
      p.Solid(1, 7, 3, 9, kInk);
      FlameAt(p, 3, 13.5);
      return {7.5, 6.5};
    case kTube: Glass(p, {{2.5, 3}, {2.5, 13.5}, {6.5, 13.5}, {6.5, 3}}, 9); return {4.5, 3};
    case kFlask:
      Glass(p, {{3, 5}, {3, 7}, {0.5, 14.5}, {7.5, 14.5}, {5, 7}, {5, 5}}, 11);
      Pipe(p, {{3.5, 1}, {3.5, 12}});
      return {4.5, 5};
    case kHeatedFlask:
      Glass(p, {{3, 2}, {3, 5}, {1, 7}, {1, 10}, {3, 11.5}, {5, 11.5}, {7, 10}, {7, 7}, {5, 5}, {5, 2}}, 8);
      FlameAt(p, 4, 14.5);
      return {4, 2};
    case kLongTube:
      Pipe(p, {{0, 8}, {2, 8}});
      p.Box(2, 6, 11, 10, kPaper);
      p.Solid(5, 8, 8, 9, kInk);
      FlameAt(p, 6.5, 14);
      return {10.5, 8};
    case kNone: break;
  }
  return {0, 2};
}

// Draws the collector from the x where it starts, its tube coming from `from`: over the top
// and down into a vessel that stands open, or down its left side and up into the mouth of
// one that stands upside down.
void DrawCollector(Pen& p, Collector c, double x, Pt from) {
  double fx = from.first, fy = from.second;
  auto down = [&](double tx, double ty) { Pipe(p, {{fx, fy}, {fx, 1.5}, {tx, 1.5}, {tx, ty}}); };
  auto under = [&](double tx, double ty) { Pipe(p, {{fx, fy}, {x + 1, fy}, {x + 1, 13.5}, {tx, 13.5}, {tx, ty}}); };
  auto trough = [&]() { Glass(p, {{x, 7}, {x, 14.5}, {15.5, 14.5}, {15.5, 7}}, 9); };
  switch (c) {
    case kOverWater:
      trough();
      Glass(p, {{x + 3, 12}, {x + 3, 2.5}, {15, 2.5}, {15, 12}}, 8);
      under(x + 5, 10);
      break;
    case kJarUp:
      Glass(p, {{x + 2, 3}, {x + 2, 14.5}, {15, 14.5}, {15, 3}}, 15);
      p.Solid(x + 1, 2, 16, 3, kGrey);
      down(x + 5, 13);
      break;
    case kJarDown:
      Glass(p, {{x + 3, 12}, {x + 3, 2.5}, {15, 2.5}, {15, 12}}, 15);
      under(x + 6, 4);
      break;
    case kTestTube:
    case kTestTubeAbove:
      Glass(p, {{x + 2, 3}, {x + 2, 14.5}, {x + 6, 14.5}, {x + 6, 3}}, 9);
      down(x + 4, c == kTestTube ? 13 : 7.5);
      break;
    case kBeaker:
      Glass(p, {{x, 5}, {x, 14.5}, {15.5, 14.5}, {15.5, 5}}, 9);
      down(x + 3.5, 13);
      break;
    case kBurner:
      Pipe(p, {{fx, fy}, {13, fy}, {13, 5}});
      FlameAt(p, 13, 3.5);
      break;
    case kCondenser:
      p.Polygon({{fx, fy - 1}, {12, 6}, {12, 9}, {fx, fy + 1}}, kSky);
      Glass(p, {{12, 8}, {11.5, 14.5}, {15.5, 14.5}, {15, 8}}, 12);
      break;
    case kTubeDown:
      Glass(p, {{x + 4, 12}, {x + 4, 2.5}, {x + 8, 2.5}, {x + 8, 12}}, 15);
      under(x + 6, 4);
      break;
    case kTubeOverWater:
      trough();
      Glass(p, {{x + 4, 12}, {x + 4, 2}, {x + 8, 2}, {x + 8, 12}}, 8);
      under(x + 6, 10);
      break;
    case kJarAndBeaker:
      Glass(p, {{x + 1, 3}, {x + 1, 14.5}, {x + 7, 14.5}, {x + 7, 3}}, 15);
      p.Solid(x, 2, x + 8, 3, kGrey);
      Glass(p, {{x + 9, 8}, {x + 9, 14.5}, {15.5, 14.5}, {15.5, 8}}, 11);
      down(x + 3, 13);
      break;
  }
}

DrawFn Setup(Maker m, Collector c) {
  return [m, c](Pen& p) {
    Pt out = DrawMaker(p, m);
    DrawCollector(p, c, m == kNone ? 1 : 8, m == kNone ? Pt{0, 1.5} : out);
  };
}

}  // namespace

const std::vector<Entry>& ApparatusSetsPalette() {
  static const std::vector<Entry> list = {
      // (palette 20004; making oxygen is on the chemistry toolbar)
      {43902, Setup(kTube, kOverWater)},
      {43903, Setup(kTube, kJarDown)},
      {43904, Setup(kLongTube, kTestTube)},
      {43905, Setup(kFlask, kJarUp)},
      {43906, Setup(kLongTube, kBurner)},
      {43911, Setup(kTube, kTestTube)},
      {43912, Setup(kHeatedTube, kBeaker)},
      {43913, Setup(kHeatedTube, kTestTube)},
      {43914, Setup(kHeatedFlask, kJarUp)},
      {43921, Setup(kLongTube, kBeaker)},
      {43922, Setup(kHeatedFlask, kOverWater)},
      {43923, Setup(kHeatedFlask, kCondenser)},
      {43924, Setup(kHeatedTube, kTestTubeAbove)},
      {43931, Setup(kNone, kJarUp)},
      {43932, Setup(kNone, kJarDown)},
      {43933, Setup(kNone, kJarAndBeaker)},
      {43934, Setup(kNone, kTubeDown)},
      {43935, Setup(kNone, kTestTube)},
      {43936, Setup(kNone, kBeaker)},
      {43937, Setup(kNone, kTubeOverWater)},
      {43938, Setup(kNone, kOverWater)},
  };
  return list;
}

}  // namespace pictograms
