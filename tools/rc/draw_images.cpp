// Draws lettered button strips of resources/images from a list, the palettes' strips (not
// part of the build; run by hand when buttons change, see resources/README; the toolbars'
// pictograms are drawn by tools/pictograms at build time):
//   g++ -std=c++20 tools/rc/draw_images.cpp $(pkg-config --cflags --libs cairo) -o draw_images
//   ./draw_images < list
// Each list line: OUTPUT.png WIDTH HEIGHT ALPHA(0|1) then per button "GLYPH RRGGBB" (the
// glyph is one or a few UTF-8 characters without spaces). A button is a rounded tile of its
// colour with the glyph in white, shrunk to fit, in the first face that has all its
// characters (a glyph no face covers is reported and drawn in the first face). ALPHA 1 keeps a transparent background; 0 fills it with button-face grey
// (192, 192, 192), 2 with magenta (255, 0, 255) for images drawn with that transparent colour.
#include <cairo.h>

#include <cstdio>
#include <vector>
#include <iostream>
#include <sstream>
#include <string>

// True when the face has every character of text.
bool Covers(cairo_t* cr, const char* face, const std::string& text) {
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int n = 0;
  if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, text.c_str(), int(text.size()), &glyphs, &n, nullptr, nullptr,
                                       nullptr) != CAIRO_STATUS_SUCCESS)
    return false;
  bool all = n > 0;
  for (int i = 0; i < n; ++i)
    if (glyphs[i].index == 0) all = false;
  cairo_glyph_free(glyphs);
  return all;
}

void SelectFace(cairo_t* cr, const std::string& text) {
  static const char* faces[] = {"Noto Sans CJK SC", "DejaVu Sans", "DejaVu Math TeX Gyre", "STIXGeneral", "STIX", "STIX Math"};
  for (const char* f : faces)
    if (Covers(cr, f, text)) return;
  std::cerr << "no face has all of " << text << "\n";
  cairo_select_font_face(cr, faces[0], CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string out;
    int w = 0, h = 0, alpha = 0;
    if (!(in >> out >> w >> h >> alpha)) continue;
    std::string glyph, colour;
    int n = 0;
    std::string rest;
    std::getline(in, rest);
    std::istringstream items(rest);
    while (items >> glyph >> colour) ++n;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * n, h);
    cairo_t* cr = cairo_create(s);
    if (alpha == 0) {
      cairo_set_source_rgb(cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
      cairo_paint(cr);
    } else if (alpha == 2) {
      cairo_set_source_rgb(cr, 1, 0, 1);
      cairo_paint(cr);
    }
    std::istringstream again(rest);
    for (int i = 0; again >> glyph >> colour; ++i) {
      unsigned v = std::stoul(colour, nullptr, 16);
      double r = ((v >> 16) & 255) / 255.0, g = ((v >> 8) & 255) / 255.0, b = (v & 255) / 255.0;
      double x = i * w + 0.5, y = 0.5, ww = w - 1.0, hh = h - 1.0, rad = 3;
      cairo_new_path(cr);
      cairo_arc(cr, x + ww - rad, y + rad, rad, -1.5708, 0);
      cairo_arc(cr, x + ww - rad, y + hh - rad, rad, 0, 1.5708);
      cairo_arc(cr, x + rad, y + hh - rad, rad, 1.5708, 3.14159);
      cairo_arc(cr, x + rad, y + rad, rad, 3.14159, 4.71239);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, r, g, b);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, r * 0.6, g * 0.6, b * 0.6);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      cairo_set_font_size(cr, h - 4);
      SelectFace(cr, glyph);
      cairo_text_extents_t e;
      cairo_text_extents(cr, glyph.c_str(), &e);
      for (double size = h - 5; (e.width > w - 3 || e.height > h - 3) && size >= 5; size -= 1) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, glyph.c_str(), &e);
      }
      cairo_move_to(cr, i * w + (w - e.width) / 2 - e.x_bearing, (h - e.height) / 2 - e.y_bearing);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_show_text(cr, glyph.c_str());
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(s, out.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::cerr << "cannot write " << out << "\n";
      return 1;
    }
    cairo_surface_destroy(s);
  }
  return 0;
}
