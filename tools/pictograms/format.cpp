// Pictograms of the format toolbar: paragraph style, font, size, bold, italic, colour,
// underline and the four paragraph alignments. Letters are drawn as strokes, not set in a font.
#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// A capital A with its feet on row `base`, `h` tall, centred on x.
void LetterA(Pen& p, double x, double base, double h, const Color& c, double width) {
  double w = h * 0.42;
  p.Polyline({{x - w, base}, {x, base - h}, {x + w, base}}, c, width);
  p.Line(x - w * 0.55, base - h * 0.35, x + w * 0.55, base - h * 0.35, c, width * 0.8);
}

void Style(Pen& p) {  // the paragraph mark
  p.Disc(6.5, 5, 3.5, kInk, false);
  p.Solid(6, 1, 13, 2, kInk);
  p.Solid(8, 1, 10, 14, kInk);
  p.Solid(11, 1, 13, 14, kInk);
}

void Font(Pen& p) { LetterA(p, 8, 14, 13, kInk, 2); }

void Size(Pen& p) {
  LetterA(p, 5.5, 14, 13, kInk, 2);
  LetterA(p, 12.5, 14, 7, kBlue, 1.5);
}

void Bold(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, 3, 1);
  cairo_line_to(cr, 9, 1);
  cairo_curve_to(cr, 13.5, 1, 13.5, 7, 9.5, 7);
  cairo_curve_to(cr, 14.5, 7, 14.5, 14, 9.5, 14);
  cairo_line_to(cr, 3, 14);
  cairo_close_path(cr);
  cairo_move_to(cr, 6, 3.5);
  cairo_line_to(cr, 8.5, 3.5);
  cairo_curve_to(cr, 10.5, 3.5, 10.5, 5.5, 8.5, 5.5);
  cairo_line_to(cr, 6, 5.5);
  cairo_close_path(cr);
  cairo_move_to(cr, 6, 8.5);
  cairo_line_to(cr, 9, 8.5);
  cairo_curve_to(cr, 11.5, 8.5, 11.5, 11.5, 9, 11.5);
  cairo_line_to(cr, 6, 11.5);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Italic(Pen& p) {
  p.Line(10, 1.5, 6, 13.5, kInk, 2);
  p.Line(7, 1.5, 13, 1.5, kInk, 1);
  p.Line(3, 13.5, 9, 13.5, kInk, 1);
}

void Underline(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, 4.5, 1);
  cairo_line_to(cr, 4.5, 7.5);
  cairo_curve_to(cr, 4.5, 12, 11.5, 12, 11.5, 7.5);
  cairo_line_to(cr, 11.5, 1);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  p.Solid(2, 13, 14, 15, kBlue);
}

void Colour(Pen& p) {
  LetterA(p, 8, 10.5, 10, kInk, 2);
  p.Box(1, 12, 15, 15, kRed);
}

// Five lines of a paragraph, the short ones placed by the alignment (0 left, 1 centre,
// 2 right, 3 justified).
void Align(Pen& p, int how) {
  for (int i = 0; i < 5; ++i) {
    double len = how == 3 || i % 2 == 0 ? 14 : 9;
    double x0 = how == 0 || how == 3 ? 1 : how == 1 ? 3 : 15 - len;
    if (len == 14) x0 = 1;
    p.Solid(x0, 1 + i * 3, x0 + len, 2 + i * 3, kInk);
  }
}
void Left(Pen& p) { Align(p, 0); }
void Centre(Pen& p) { Align(p, 1); }
void Right(Pen& p) { Align(p, 2); }
void Justify(Pen& p) { Align(p, 3); }

}  // namespace

const std::vector<Entry>& FormatToolbar() {
  static const std::vector<Entry> list = {
      {5905, Style},      {5903, Font},       {5904, Size},   {20130, Bold},  {20131, Italic},   {20133, Underline},
      {20132, Colour},    {20134, Left},      {20135, Centre}, {20136, Right}, {20137, Justify},
  };
  return list;
}

}  // namespace pictograms
