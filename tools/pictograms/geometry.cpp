// Pictograms of the geometry toolbar: segment, arc, triangle, circle, rectangle, cuboid,
// coordinate axes, a dimension, rectangular array copies, a block arrow and a process box.
#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

void Segment(Pen& p) {
  p.Line(2.5, 12.5, 13.5, 2.5, kBlue, 1.5);
  p.Disc(2.5, 12.5, 1.8, kInk, false);
  p.Disc(13.5, 2.5, 1.8, kInk, false);
}
void Arc(Pen& p) {
  p.Arc(8, 12, 7, 200, 340, kBlue, 1.5);
  // The discs sit on the arc's ends: at 200 degrees x = 8 + 7 cos 200 = 1.4 and y = 12 + 7 sin 200
  // = 9.6. A change to the arc means recomputing both.
  p.Disc(1.4, 9.6, 1.6, kInk, false);
  p.Disc(14.6, 9.6, 1.6, kInk, false);
}
void Triangle(Pen& p) { p.Polygon({{1.5, 13.5}, {8, 1.5}, {14.5, 13.5}}, kSky); }
void Circle(Pen& p) {
  p.Disc(8, 7.5, 6.5, kSky);
  p.Disc(8, 7.5, 1.2, kInk, false);
}
void Rectangle(Pen& p) { p.Box(1, 3, 15, 13, kSky); }
void Cuboid(Pen& p) {
  p.Polygon({{1.5, 5.5}, {5.5, 1.5}, {14.5, 1.5}, {14.5, 10.5}, {10.5, 14.5}, {1.5, 14.5}}, kSky);
  p.Polyline({{1.5, 5.5}, {10.5, 5.5}, {14.5, 1.5}});
  p.Line(10.5, 5.5, 10.5, 14.5);
  cairo_t* cr = p.cr();
  double d[] = {1, 1};
  // One unit on, one off, for the three hidden edges that meet at (5.5, 10.5).
  cairo_set_dash(cr, d, 2, 0);
  p.Polyline({{1.5, 14.5}, {5.5, 10.5}, {14.5, 10.5}});
  p.Line(5.5, 10.5, 5.5, 1.5);
  // The dash pattern is state of the cairo context, so without this reset it would carry over to
  // later strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
}
void Axes(Pen& p) {
  p.Line(1, 10.5, 13, 10.5, kInk);
  p.Head(15.5, 10.5, 0, 3.5, 2.5, kInk);
  p.Line(4.5, 15, 4.5, 3, kInk);
  // 270 degrees points up. The tip is at y = 0 and the length of 3.5 reaches past the line's end
  // at 3, leaving no gap.
  p.Head(4.5, 0, 270, 3.5, 2.5, kInk);
  p.Arc(9, 12, 4, 200, 340, kBlue, 1.2);
}
void Dimension(Pen& p) {
  p.Line(1.5, 3, 1.5, 13);
  p.Line(14.5, 3, 14.5, 13);
  p.Line(4, 8, 12, 8, kBlue);
  p.Head(2, 8, 180, 3.5, 2.5, kBlue);
  p.Head(14, 8, 0, 3.5, 2.5, kBlue);
}
void ArrayCopy(Pen& p) {
  // Cells are 6 by 6, stepped 8 across and 7 down; only the top left one, where r + c is 0, gets
  // kBlue.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) p.Box(1 + c * 8, 1 + r * 7, 7 + c * 8, 7 + r * 7, r + c == 0 ? kBlue : kSky);
}
void BlockArrow(Pen& p) {
  p.Polygon({{1.5, 4.5}, {8.5, 4.5}, {8.5, 1.5}, {14.5, 7.5}, {8.5, 13.5}, {8.5, 10.5}, {1.5, 10.5}}, kBlue);
}
void Process(Pen& p) { p.Box(1, 3, 15, 13, kYellow); }

}  // namespace

const std::vector<Entry>& GeometryToolbar() {
  static const std::vector<Entry> list = {
      {40002, Segment},   {40030, Arc},        {40006, Triangle},  {40004, Circle},
      {40012, Rectangle}, {40601, Cuboid},     {40501, Axes},      {40120, Dimension},
      {51421, ArrayCopy}, {42100, BlockArrow}, {42201, Process},
  };
  return list;
}

}  // namespace pictograms
