// The drawing style every pictogram shares, and the small vocabulary the drawings are made
// of. A pictogram is drawn in a 16 x 15 grid of button pixels (the toolbar image size) and
// scaled whole to larger sizes, so that it stays on the pixel grid at both sizes.
//
// Style: a one-pixel outline in one dark ink; a small palette (paper, blue, yellow, red,
// green, grey, brown); light from the top left: every filled area runs from a lighter tint at
// its top left to its own colour at its bottom right. Strokes of one pixel lie on pixel
// centres (coordinates ending in .5); filled areas on pixel edges.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace pictograms {

struct Color {
  double r, g, b;
};

// The palette.
extern const Color kInk;     // outlines and letters
extern const Color kPaper;   // pages, frames, cells
extern const Color kBlue;    // the main colour of objects and arrows
extern const Color kYellow;  // folders, highlights
extern const Color kRed;     // deleting, marking
extern const Color kGreen;   // adding, nature
extern const Color kGrey;    // devices, metal
extern const Color kBrown;   // wood, handles
extern const Color kSky;     // light blue: glass, selected cells

using Pt = std::pair<double, double>;

class Pen {
 public:
  explicit Pen(cairo_t* cr) : m_cr(cr) {}
  cairo_t* cr() const { return m_cr; }

  // Filled shapes with the outline (outline false: fill only). Boxes cover whole pixels
  // [x0, x1) x [y0, y1).
  void Box(double x0, double y0, double x1, double y1, const Color& fill, bool outline = true);
  void RoundBox(double x0, double y0, double x1, double y1, double radius, const Color& fill, bool outline = true);
  void Polygon(std::initializer_list<Pt> pts, const Color& fill, bool outline = true);
  void Disc(double cx, double cy, double r, const Color& fill, bool outline = true);
  // A flat area of one colour (letters, bars, marks), whole pixels [x0, x1) x [y0, y1).
  void Solid(double x0, double y0, double x1, double y1, const Color& c);
  // The outline of a box only, one pixel wide (optionally dashed).
  void Frame(double x0, double y0, double x1, double y1, const Color& c = kInk, bool dashed = false);
  // Strokes: lines, polylines, circles and arcs of a width (pixels) and colour.
  void Line(double x0, double y0, double x1, double y1, const Color& c = kInk, double width = 1);
  void Polyline(std::initializer_list<Pt> pts, const Color& c = kInk, double width = 1, bool closed = false);
  void Circle(double cx, double cy, double r, const Color& c = kInk, double width = 1);
  void Arc(double cx, double cy, double r, double fromDeg, double toDeg, const Color& c = kInk, double width = 1);
  // An arrow head: a filled triangle with its tip at (x, y) pointing along the angle
  // (degrees, 0 = right, 90 = down), `len` long and `half` wide on each side.
  void Head(double x, double y, double angleDeg, double len, double half, const Color& c);
  // A small square handle centred on a pixel.
  void Handle(double cx, double cy, const Color& fill = kPaper);
  // Lines of text suggested by grey strokes from x0 to x1 at rows y (pixel rows).
  void TextLines(double x0, double x1, std::initializer_list<double> rows, const Color& c = kGrey);
  // Marks laid over a corner of a pictogram: a green plus, a red minus, a red cross.
  void Plus(double cx, double cy);
  void Minus(double cx, double cy);
  void Cross(double cx, double cy);
  // A table of rows x cols cells in [x0, x1) x [y0, y1).
  void Table(double x0, double y0, double x1, double y1, int rows, int cols);
  // The arrow pointer of selection tools with its tip at (x, y).
  void Pointer(double x, double y);
  // A symbol (UTF-8) in the ink, from the first math face that has it, as large as fits the
  // button with a pixel to spare, centred.
  void Symbol(const char* utf8);
  // A symbol fitted into the box [x0, x1) x [y0, y1): kept in proportion, or stretched to
  // fill the box (brackets that grow with what they hold).
  void SymbolIn(const char* utf8, double x0, double y0, double x1, double y1, bool stretch = false);
  // A slot of a formula template, where a part is typed: a small dashed box.
  void Slot(double x0, double y0, double x1, double y1);
  // A point of a figure: a small round dot without outline.
  void Dot(double cx, double cy, const Color& c = kInk);
  // A dashed stroke (hidden edges, construction and extension lines).
  void Dashed(std::initializer_list<Pt> pts, const Color& c = kInk, double width = 1);
  // A smooth stroke through the points of a curve given as a function of t in [t0, t1]
  // (sampled finely enough for the button sizes).
  void Curve(const std::function<Pt(double)>& at, double t0, double t1, const Color& c = kBlue, double width = 1.2);
  // A filled area of any outline: `outline` adds the path (cairo's current point and
  // subpaths); it is filled with the shaded colour within its box and stroked in the ink.
  void Area(const std::function<void(cairo_t*)>& outline, const Color& fill, bool stroke = true);

  // Fill source for an area: the colour with the light from the top left of the box.
  void Shade(const Color& c, double x0, double y0, double x1, double y1);

 private:
  void FillAndOutline(const Color& fill, bool outline, double x0, double y0, double x1, double y1);
  cairo_t* m_cr;
};

// A lighter tint of a colour (amount 0..1 towards white).
Color Tint(const Color& c, double amount);

}  // namespace pictograms
