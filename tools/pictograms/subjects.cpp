// Pictograms of the subject toolbars: symbols, physics, chemistry and the liberal arts. The
// symbols are drawn as strokes in the ink; the subject objects in the palette colours.
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// ---- Symbols -----------------------------------------------------------------------------
void Less(Pen& p) { p.Polyline({{12.5, 2.5}, {3.5, 7.5}, {12.5, 12.5}}, kInk, 1.5); }
void PlusSign(Pen& p) {
  p.Solid(2, 7, 14, 9, kInk);
  p.Solid(7, 2, 9, 14, kInk);
}
void RightArrow(Pen& p) {
  p.Line(1, 7.5, 11, 7.5, kInk, 1.5);
  p.Head(15, 7.5, 0, 5, 3.5, kInk);
}
void Element(Pen& p) {
  p.Arc(9, 7.5, 5.5, 90, 270, kInk, 1.5);
  p.Line(9, 2, 14, 2, kInk, 1.5);
  p.Line(9, 13, 14, 13, kInk, 1.5);
  p.Line(4, 7.5, 13, 7.5, kInk, 1.5);
}
void Degree(Pen& p) {
  p.Circle(5, 4.5, 2.5, kInk, 1.5);
  p.Arc(11, 9, 4, 30, 330, kBlue, 1.5);
}
void Alpha(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, 14, 3);
  cairo_curve_to(cr, 11, 8, 10, 13, 6.5, 13);
  cairo_curve_to(cr, 1, 13, 1, 3, 6.5, 3);
  cairo_curve_to(cr, 10, 3, 11, 8, 14, 13);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// ---- Physics -----------------------------------------------------------------------------
void Spring(Pen& p) {
  p.Line(0, 7.5, 2, 7.5, kInk);
  for (int i = 0; i < 4; ++i) p.Arc(3.5 + i * 3, 7.5, 3, 200, 520, kBlue, 1.2);
  p.Line(14, 7.5, 16, 7.5, kInk);
}
void Battery(Pen& p) {
  p.Line(0, 7.5, 6, 7.5);
  p.Solid(6, 2, 7, 14, kInk);
  p.Solid(9, 5, 11, 11, kInk);
  p.Line(11, 7.5, 16, 7.5);
  p.Solid(2, 3, 5, 4, kRed);
  p.Solid(3, 2, 4, 5, kRed);
}
void FieldInward(Pen& p) {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      double x = 4 + c * 8, y = 4 + r * 7;
      p.Line(x - 2.5, y - 2.5, x + 2.5, y + 2.5, kBlue, 1.3);
      p.Line(x - 2.5, y + 2.5, x + 2.5, y - 2.5, kBlue, 1.3);
    }
}
void Sun(Pen& p) {
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    p.Line(8 + 4.5 * std::cos(a), 7.5 + 4.5 * std::sin(a), 8 + 7 * std::cos(a), 7.5 + 7 * std::sin(a), kYellow, 1.5);
  }
  p.Disc(8, 7.5, 3.5, kYellow);
}
void Lamp(Pen& p) {
  p.Line(0, 7.5, 3, 7.5);
  p.Line(13, 7.5, 16, 7.5);
  p.Disc(8, 7.5, 5, Tint(kYellow, 0.4));
  p.Line(4.5, 4, 11.5, 11, kInk);
  p.Line(4.5, 11, 11.5, 4, kInk);
}

// ---- Chemistry ---------------------------------------------------------------------------
void Beaker(Pen& p) {
  p.Polygon({{3, 8}, {13, 8}, {13, 14.5}, {3, 14.5}}, kSky, false);
  p.Polyline({{2, 1.5}, {3.5, 1.5}, {3.5, 14.5}, {12.5, 14.5}, {12.5, 1.5}});
  p.TextLines(10, 12, {4, 7, 10});
}
void ElectronTransfer(Pen& p) {
  p.Disc(3, 11, 2.5, kRed);
  p.Disc(13, 11, 2.5, kBlue);
  p.Arc(8, 11, 5, 200, 330, kInk);
  p.Head(13, 8, 60, 3, 2, kInk);
  p.Solid(5, 2, 11, 3, kGreen);
}
void SingleBond(Pen& p) {
  p.Line(4, 7.5, 12, 7.5, kInk, 1.5);
  p.Disc(3.5, 7.5, 3, kRed);
  p.Disc(12.5, 7.5, 3, kSky);
}
void Oxygen(Pen& p) {
  p.Polygon({{3, 2}, {13, 8}, {11.5, 10.5}, {1.5, 4.5}}, kPaper);
  p.Polygon({{7, 5.5}, {13, 8}, {11.5, 10.5}, {6, 7.5}}, kSky, false);
  p.Line(10, 14.5, 14, 14.5, kInk);
  p.Polygon({{12, 14}, {10.5, 11.5}, {12, 9.5}, {13.5, 11.5}}, kRed, false);
}

// ---- Liberal arts ------------------------------------------------------------------------
void StrokeAnimation(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, 1, 4);
  cairo_curve_to(cr, 4, 2, 7, 5, 11, 3);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  p.Line(6, 4, 5, 13, kInk, 2);
  p.Polygon({{9, 8}, {15, 11.5}, {9, 15}}, kGreen, false);
}
void ToneA(Pen& p) {
  p.Solid(4, 1, 12, 2, kRed);
  p.Circle(7.5, 9.5, 3.5, kInk, 1.5);
  p.Line(11.5, 5.5, 11.5, 14, kInk, 1.5);
}

}  // namespace

const std::vector<Entry>& SubjectToolbars() {
  static const std::vector<Entry> list = {
      {37001, Less},   {37201, PlusSign}, {37301, RightArrow}, {37401, Element},  {37601, Degree},
      {37701, Alpha},  {41103, Spring},   {41501, Battery},    {41701, FieldInward}, {41301, Sun},
      {41800, Lamp},   {43001, Beaker},   {36902, ElectronTransfer}, {43801, SingleBond}, {43901, Oxygen},
      {40906, StrokeAnimation}, {37901, ToneA},
  };
  return list;
}

}  // namespace pictograms
