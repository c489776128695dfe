// The shared pictogram style: see pen.h.
#include "tools/pictograms/pen.h"

#include <cmath>

namespace pictograms {

const Color kInk{0.20, 0.24, 0.30};
const Color kPaper{1.0, 1.0, 1.0};
const Color kBlue{0.18, 0.44, 0.80};
const Color kYellow{0.93, 0.72, 0.20};
const Color kRed{0.82, 0.22, 0.18};
const Color kGreen{0.20, 0.58, 0.24};
const Color kGrey{0.55, 0.57, 0.60};
const Color kBrown{0.62, 0.42, 0.22};
const Color kSky{0.62, 0.80, 0.96};

// Moves each channel the fraction `a` of its way to white: 0 keeps the colour, 1 gives white. A
// red of 0.20 with `a` 0.5 becomes 0.20 + 0.80 * 0.5 = 0.60.
Color Tint(const Color& c, double a) { return {c.r + (1 - c.r) * a, c.g + (1 - c.g) * a, c.b + (1 - c.b) * a}; }

namespace {
void Source(cairo_t* cr, const Color& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }
}  // namespace

// Makes a gradient the current source, from a light tint at (x0, y0) to the full colour at (x1,
// y1). It paints nothing itself; the next fill uses it.
void Pen::Shade(const Color& c, double x0, double y0, double x1, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  Color light = Tint(c, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
  cairo_set_source(m_cr, p);
  // The context holds its own reference to the pattern, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

// Paints the path the caller has already built. The rectangle only places the gradient and doesn't
// clip or shape anything.
void Pen::FillAndOutline(const Color& fill, bool outline, double x0, double y0, double x1, double y1) {
  Shade(fill, x0, y0, x1, y1);
  cairo_fill_preserve(m_cr);
  if (outline) {
    Source(m_cr, kInk);
    cairo_set_line_width(m_cr, 1);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(m_cr);
  }
  // Without an outline the preserved path is still there and would join the next shape.
  cairo_new_path(m_cr);
}

void Pen::Box(double x0, double y0, double x1, double y1, const Color& fill, bool outline) {
  // Half a pixel in on each side, so that the one-unit outline fills whole pixels: a box from 2 to
  // 14 has its path from 2.5 to 13.5, and the stroke covers 2 to 14 again.
  cairo_rectangle(m_cr, x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1);
  if (!outline) {
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x0, y0, x1 - x0, y1 - y0);
  }
  FillAndOutline(fill, outline, x0, y0, x1, y1);
}

void Pen::Solid(double x0, double y0, double x1, double y1, const Color& c) {
  cairo_rectangle(m_cr, x0, y0, x1 - x0, y1 - y0);
  Source(m_cr, c);
  cairo_fill(m_cr);
}

void Pen::RoundBox(double x0, double y0, double x1, double y1, double r, const Color& fill, bool outline) {
  double a = x0 + 0.5, b = y0 + 0.5, c = x1 - 0.5, d = y1 - 0.5;
  // Keeps cairo_arc from drawing a line from an earlier current point. The straight sides are the
  // lines cairo adds between one arc and the next.
  cairo_new_sub_path(m_cr);
  cairo_arc(m_cr, c - r, b + r, r, -M_PI / 2, 0);
  cairo_arc(m_cr, c - r, d - r, r, 0, M_PI / 2);
  cairo_arc(m_cr, a + r, d - r, r, M_PI / 2, M_PI);
  cairo_arc(m_cr, a + r, b + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(m_cr);
  FillAndOutline(fill, outline, x0, y0, x1, y1);
}

void Pen::Polygon(std::initializer_list<Pt> pts, const Color& fill, bool outline) {
  double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
  for (const Pt& p : pts) {
    // On an empty path the first cairo_line_to acts as a move, so every shape has to leave the
    // path empty behind it.
    cairo_line_to(m_cr, p.first, p.second);
    l = std::fmin(l, p.first);
    r = std::fmax(r, p.first);
    t = std::fmin(t, p.second);
    b = std::fmax(b, p.second);
  }
  cairo_close_path(m_cr);
  FillAndOutline(fill, outline, l, t, r, b);
}

void Pen::Disc(double cx, double cy, double r, const Color& fill, bool outline) {
  cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
  FillAndOutline(fill, outline, cx - r, cy - r, cx + r, cy + r);
}

void Pen::Frame(double x0, double y0, double x1, double y1, const Color& c, bool dashed) {
  cairo_rectangle(m_cr, x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1);
  Source(m_cr, c);
  cairo_set_line_width(m_cr, 1);
  if (dashed) {
    double d[] = {2, 1};
    cairo_set_dash(m_cr, d, 2, 0);
  }
  cairo_stroke(m_cr);
  // The dash belongs to the context, not to the path; left set, it would break up later solid
  // strokes.
  cairo_set_dash(m_cr, nullptr, 0, 0);
}

void Pen::Line(double x0, double y0, double x1, double y1, const Color& c, double width) {
  Polyline({{x0, y0}, {x1, y1}}, c, width);
}

void Pen::Polyline(std::initializer_list<Pt> pts, const Color& c, double width, bool closed) {
  for (const Pt& p : pts) cairo_line_to(m_cr, p.first, p.second);
  if (closed) cairo_close_path(m_cr);
  Source(m_cr, c);
  cairo_set_line_width(m_cr, width);
  cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
  // Set on each call because Curve leaves round joins behind.
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(m_cr);
}

void Pen::Circle(double cx, double cy, double r, const Color& c, double width) { Arc(cx, cy, r, 0, 360, c, width); }

// With y pointing down, angles grow clockwise on the screen: 0 to 180 is the lower half of the
// circle, 180 to 360 the upper.
void Pen::Arc(double cx, double cy, double r, double fromDeg, double toDeg, const Color& c, double width) {
  cairo_new_sub_path(m_cr);
  cairo_arc(m_cr, cx, cy, r, fromDeg * M_PI / 180, toDeg * M_PI / 180);
  Source(m_cr, c);
  cairo_set_line_width(m_cr, width);
  cairo_stroke(m_cr);
}

// The tip is at (x, y) and the base lies `len` behind it, `half` to each side. At (12, 13.5) with
// angle 0, length 3.5 and half 2, the base corners are (8.5, 15.5) and (8.5, 11.5).
void Pen::Head(double x, double y, double angleDeg, double len, double half, const Color& c) {
  double a = angleDeg * M_PI / 180, ca = std::cos(a), sa = std::sin(a);
  double bx = x - len * ca, by = y - len * sa;
  cairo_move_to(m_cr, x, y);
  cairo_line_to(m_cr, bx - half * sa, by + half * ca);
  cairo_line_to(m_cr, bx + half * sa, by - half * ca);
  cairo_close_path(m_cr);
  Source(m_cr, c);
  cairo_fill(m_cr);
}

void Pen::Handle(double cx, double cy, const Color& fill) { Box(cx - 1.5, cy - 1.5, cx + 1.5, cy + 1.5, fill); }

void Pen::TextLines(double x0, double x1, std::initializer_list<double> rows, const Color& c) {
  // `rows` are pixel rows; the added half puts the line on the middle of the row.
  for (double y : rows) Line(x0, y + 0.5, x1, y + 0.5, c);
}

void Pen::Plus(double cx, double cy) {
  Solid(cx - 3, cy - 1, cx + 3, cy + 1, kGreen);
  Solid(cx - 1, cy - 3, cx + 1, cy + 3, kGreen);
}

void Pen::Minus(double cx, double cy) { Solid(cx - 3, cy - 1, cx + 3, cy + 1, kRed); }

void Pen::Cross(double cx, double cy) {
  Line(cx - 2.5, cy - 2.5, cx + 2.5, cy + 2.5, kRed, 1.6);
  Line(cx - 2.5, cy + 2.5, cx + 2.5, cy - 2.5, kRed, 1.6);
}

void Pen::Table(double x0, double y0, double x1, double y1, int rows, int cols) {
  Box(x0, y0, x1, y1, kPaper);
  for (int i = 1; i < rows; ++i) {
    // Rounded down to a pixel and then centred on it, so that dividers stay sharp when the rows
    // don't divide evenly: from 2 to 13 with three rows they fall at 5.5 and 9.5.
    double y = std::floor(y0 + (y1 - y0) * i / rows) + 0.5;
    Line(x0 + 1, y, x1 - 1, y, kInk);
  }
  for (int j = 1; j < cols; ++j) {
    double x = std::floor(x0 + (x1 - x0) * j / cols) + 0.5;
    Line(x, y0 + 1, x, y1 - 1, kInk);
  }
}

void Pen::Pointer(double x, double y) {
  Polygon({{x + 0.5, y + 0.5}, {x + 0.5, y + 10.5}, {x + 3, y + 8}, {x + 5, y + 12}, {x + 6.5, y + 11.5},
           {x + 4.5, y + 7.5}, {x + 7.5, y + 7.5}},
          kPaper);
}

namespace {
// True when the selected face has a glyph for every character of the text.
bool Covers(cairo_t* cr, const char* text) {
  cairo_glyph_t* glyphs = nullptr;
  int n = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, text, -1, &glyphs, &n, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS)
    return false;
  // A text without glyphs counts as not covered.
  bool all = n > 0;
  // Glyph index 0 is the font's missing-character glyph.
  for (int i = 0; i < n; ++i) all = all && glyphs[i].index != 0;
  cairo_glyph_free(glyphs);
  return all;
}
}  // namespace

void Pen::Symbol(const char* utf8) { SymbolIn(utf8, 1, 1, 15, 14); }

void Pen::SymbolIn(const char* utf8, double x0, double y0, double x1, double y1, bool stretch) {
  static const char* const kFaces[] = {"DejaVu Sans", "STIXGeneral", "STIX Two Math", "Noto Sans CJK SC"};
  cairo_save(m_cr);
  for (const char* face : kFaces) {
    cairo_select_font_face(m_cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // When no face covers the text, the last one tried stays selected.
    if (Covers(m_cr, utf8)) break;
  }
  cairo_set_font_size(m_cr, 16);
  cairo_text_extents_t e;
  cairo_text_extents(m_cr, utf8, &e);
  // The lower bound avoids a division by zero for text without ink, such as a space.
  double kx = (x1 - x0) / std::fmax(e.width, 1e-3), ky = (y1 - y0) / std::fmax(e.height, 1e-3);
  // Unstretched symbols keep their proportions and are only ever shrunk: ink of 20 x 10 in a box
  // of 14 x 13 gives 0.7 and 1.3, so both become 0.7.
  if (!stretch)
    kx = ky = std::fmin(1.0, std::fmin(kx, ky));
  else
    kx = std::fmin(kx, 0.8);  // taller, never wider than its own thin drawing
  // Puts the centre of the ink, not of the advance box, on the centre of the target. The offsets
  // are multiplied by the scale because the scaling is applied after this move.
  cairo_translate(m_cr, (x0 + x1) / 2 - (e.x_bearing + e.width / 2) * kx, (y0 + y1) / 2 - (e.y_bearing + e.height / 2) * ky);
  cairo_scale(m_cr, kx, ky);
  cairo_move_to(m_cr, 0, 0);
  cairo_text_path(m_cr, utf8);
  Source(m_cr, kInk);
  cairo_fill(m_cr);
  cairo_restore(m_cr);
}

void Pen::Slot(double x0, double y0, double x1, double y1) { Frame(x0, y0, x1, y1, kBlue, true); }

void Pen::Dot(double cx, double cy, const Color& c) { Disc(cx, cy, 1.6, c, false); }

void Pen::Dashed(std::initializer_list<Pt> pts, const Color& c, double width) {
  double d[] = {1.5, 1};
  // Polyline leaves the dash alone, so setting it beforehand is enough.
  cairo_set_dash(m_cr, d, 2, 0);
  Polyline(pts, c, width);
  cairo_set_dash(m_cr, nullptr, 0, 0);
}

void Pen::Curve(const std::function<Pt(double)>& at, double t0, double t1, const Color& c, double width) {
  const int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    // Both ends are sampled, giving 48 straight pieces. A curve with many turns gets few per turn:
    // BentSpring's 36 radians are about 5.7 turns, some 8 pieces each.
    Pt q = at(t0 + (t1 - t0) * i / kSteps);
    cairo_line_to(m_cr, q.first, q.second);
  }
  Source(m_cr, c);
  cairo_set_line_width(m_cr, width);
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(m_cr);
}

void Pen::Area(const std::function<void(cairo_t*)>& outline, const Color& fill, bool stroke) {
  // The callback only builds the path. It must undo any transform of its own, as Groove does,
  // because the extents and the gradient are taken in the coordinates in force afterwards;
  // cairo_restore keeps the path.
  outline(m_cr);
  double x0, y0, x1, y1;
  cairo_path_extents(m_cr, &x0, &y0, &x1, &y1);
  FillAndOutline(fill, stroke, x0, y0, x1, y1);
}

}  // namespace pictograms
