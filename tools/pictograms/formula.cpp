// Pictograms of the formula toolbar: each template shows its shape with dashed slots where
// the parts are typed (brackets, fractions, a column addition, a mapping box, scripts, an arc
// over a slot, a labelled arrow, big operators and a matrix).
#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

void Slot(Pen& p, double x0, double y0, double x1, double y1) { p.Slot(x0, y0, x1, y1); }

// Angles are in degrees with y growing downwards: 140 to 220 bows left, -40 to 40 bows right.
// Radius 6.5 takes the arcs out to x = 0.5 and x = 15.5.
void Parentheses(Pen& p) {
  p.Arc(7, 7.5, 6.5, 140, 220, kInk, 1.5);
  p.Arc(9, 7.5, 6.5, -40, 40, kInk, 1.5);
  Slot(p, 5, 4, 11, 11);
}
void Fraction(Pen& p) {
  Slot(p, 4, 0, 12, 6);
  p.Solid(1, 7, 15, 8, kInk);
  Slot(p, 4, 9, 12, 15);
}
void ColumnAddition(Pen& p) {
  Slot(p, 6, 0, 14, 4);
  Slot(p, 6, 5, 14, 9);
  // The plus sign is two crossing bars, each 3 long and 1 thick, centred on (3.5, 6.5).
  p.Solid(2, 6, 5, 7, kInk);
  p.Solid(3, 5, 4, 8, kInk);
  p.Solid(1, 10, 15, 11, kInk);
  Slot(p, 6, 11, 14, 15);
}
void MappingBox(Pen& p) {
  p.Frame(1, 2, 15, 13, kInk);
  Slot(p, 3, 5, 7, 10);
  p.Line(8, 7.5, 11, 7.5, kInk);
  p.Head(13.5, 7.5, 0, 2.5, 2, kInk);
}
void Superscript(Pen& p) {
  Slot(p, 1, 5, 9, 15);
  Slot(p, 10, 0, 15, 5);
}
void TopArc(Pen& p) {
  // The arc peaks at y = 9 - 7 = 2 and its ends come down to about y = 5, just clear of the slot's
  // top at 6.
  p.Arc(8, 9, 7, 215, 325, kInk, 1.2);
  Slot(p, 3, 6, 13, 14);
}
void LabelledArrow(Pen& p) {
  Slot(p, 4, 0, 12, 5);
  p.Line(1, 9.5, 12, 9.5, kInk, 1.2);
  p.Head(15.5, 9.5, 0, 4, 2.5, kInk);
}
void Sum(Pen& p) {
  p.Polyline({{11.5, 2.5}, {2.5, 2.5}, {7, 7.5}, {2.5, 12.5}, {11.5, 12.5}}, kInk, 1.5);
  Slot(p, 12, 5, 16, 10);
}
void Integral(Pen& p) {
  cairo_t* cr = p.cr();
  // Both hooks and the stem are one path and so one stroke; the control points at x = 6.5 let the
  // hooks run into the stem without a kink.
  cairo_move_to(cr, 10, 2);
  cairo_curve_to(cr, 8, 0, 6.5, 2, 6.5, 5);
  cairo_line_to(cr, 6.5, 10);
  cairo_curve_to(cr, 6.5, 13, 5, 15, 3, 13);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Slot(p, 10, 5, 15, 10);
}
void Product(Pen& p) {
  p.Solid(1, 2, 12, 4, kInk);
  p.Solid(3, 2, 5, 13, kInk);
  p.Solid(8, 2, 10, 13, kInk);
  Slot(p, 12, 6, 16, 11);
}
void Matrix(Pen& p) {
  p.Polyline({{3, 1.5}, {1.5, 1.5}, {1.5, 13.5}, {3, 13.5}}, kInk);
  p.Polyline({{13, 1.5}, {14.5, 1.5}, {14.5, 13.5}, {13, 13.5}}, kInk);
  Slot(p, 3, 5, 8, 10);
  Slot(p, 8, 5, 13, 10);
}

}  // namespace

const std::vector<Entry>& FormulaToolbar() {
  // Built once, on the first call; later calls return the same list, so the reference stays valid.
  static const std::vector<Entry> list = {
      {36101, Parentheses}, {36001, Fraction}, {36031, ColumnAddition}, {36060, MappingBox},
      {36213, Superscript}, {36410, TopArc},   {36602, LabelledArrow},  {36300, Sum},
      {36310, Integral},    {36500, Product},  {36701, Matrix},
  };
  return list;
}

}  // namespace pictograms
