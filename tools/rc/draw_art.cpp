// Draws the cursors, icons, menu glyph strips and the other small pictures of
// resources/images, and the desktop's program and document icons of resources/desktop/icons
// (not part of the build; run by hand from the repository root when a picture changes, see
// resources/README):
//   g++ -std=c++20 tools/rc/draw_art.cpp $(pkg-config --cflags --libs cairo) -o draw_art
//   ./draw_art resources/images resources/desktop/icons
// Cursors are 32 x 32 with a transparent background: a white shape with a black outline (or,
// while a button is held, a black shape with a white outline); their hotspots are given in
// the script. Icons come at 16 x 16 and 32 x 32; the program and document icons are drawn again
// at the desktop's sizes 16, 32, 48 and 256 (the same drawings, so the small ones are the
// resource's pixels). Strips with a magenta background use it as
// their transparent colour; pictures for 4-bit or 1-bit bitmaps are drawn without
// anti-aliasing so that they keep their shapes in few colours.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string g_dir;
std::string g_desktopDir;  // "" when the desktop icons are not wanted
constexpr double kPi = 3.14159265358979;

struct Canvas {
  cairo_surface_t* s;
  cairo_t* cr;
  Canvas(int w, int h) {
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(s);
  }
  void Save(const std::string& name) {
    cairo_surface_flush(s);
    std::string path = g_dir + "/" + name;
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
};

void Rgb(cairo_t* cr, unsigned v, double a = 1) {
  cairo_set_source_rgba(cr, ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a);
}
void Fill(cairo_t* cr, unsigned v) {
  Rgb(cr, v);
  cairo_paint(cr);
}
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_path(cr);
  auto it = xy.begin();
  cairo_move_to(cr, it[0], it[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, it[i], it[i + 1]);
  cairo_close_path(cr);
}
// Fills the current path with `fill` and outlines it with `line`.
void Shape(cairo_t* cr, unsigned fill, unsigned line, double width = 1) {
  Rgb(cr, fill);
  cairo_fill_preserve(cr);
  Rgb(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned c, double w = 1) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Rgb(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}
void Rect(cairo_t* cr, double x, double y, double w, double h, unsigned fill, unsigned line) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  Shape(cr, fill, line);
}
void Text(cairo_t* cr, const char* t, double cx, double cy, double size, unsigned c, bool bold = true) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, t, &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  Rgb(cr, c);
  cairo_show_text(cr, t);
}

// ---- Cursors ------------------------------------------------------------------------------

const unsigned kWhite = 0xFFFFFF, kBlack = 0x000000;

// The standard arrow pointer with its tip at (x, y), s = 1 for the full size; mirrored when
// dir is -1.
void Arrow(cairo_t* cr, double x, double y, double s = 1, int dir = 1, unsigned fill = kWhite, unsigned line = kBlack) {
  const double pts[] = {0, 0, 0, 16, 4, 12, 7, 18.5, 9.5, 17.5, 6.5, 11.5, 11.5, 11.5};
  cairo_new_path(cr);
  for (int i = 0; i < 7; ++i) {
    double px = x + 0.5 + dir * pts[2 * i] * s, py = y + 0.5 + pts[2 * i + 1] * s;
    if (i == 0) cairo_move_to(cr, px, py);
    else cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  Shape(cr, fill, line);
}

// A double-headed arrow through the centre at angle a (0: left-right), half length r.
void DoubleArrow(cairo_t* cr, double a, double r, unsigned fill, unsigned line, bool bars = false) {
  cairo_save(cr);
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, a);
  cairo_new_path(cr);
  const double head = 5, shaft = 1.5;
  cairo_move_to(cr, -r, 0);
  cairo_line_to(cr, -r + head, -head);
  cairo_line_to(cr, -r + head, -shaft);
  cairo_line_to(cr, r - head, -shaft);
  cairo_line_to(cr, r - head, -head);
  cairo_line_to(cr, r, 0);
  cairo_line_to(cr, r - head, head);
  cairo_line_to(cr, r - head, shaft);
  cairo_line_to(cr, -r + head, shaft);
  cairo_line_to(cr, -r + head, head);
  cairo_close_path(cr);
  Shape(cr, fill, line);
  if (bars) {
    Rect(cr, -3, -9, 2, 18, line, line);
    Rect(cr, 1, -9, 2, 18, line, line);
  }
  cairo_restore(cr);
}

void FourWay(cairo_t* cr, unsigned fill, unsigned line) {
  cairo_save(cr);
  cairo_translate(cr, 16, 16);
  cairo_new_path(cr);
  const double r = 13, head = 4.5, shaft = 1.5;
  for (int k = 0; k < 4; ++k) {
    double c = std::cos(k * kPi / 2), s = std::sin(k * kPi / 2);
    auto P = [&](double x, double y) { return std::pair<double, double>{x * c - y * s, x * s + y * c}; };
    std::pair<double, double> seq[] = {P(shaft, shaft), P(r - head, shaft), P(r - head, head), P(r, 0),
                                       P(r - head, -head), P(r - head, -shaft)};
    for (int i = 0; i < 6; ++i) {
      if (k == 0 && i == 0) cairo_move_to(cr, seq[i].first, seq[i].second);
      else cairo_line_to(cr, seq[i].first, seq[i].second);
    }
  }
  cairo_close_path(cr);
  Shape(cr, fill, line);
  cairo_restore(cr);
}

void Cross(cairo_t* cr, double cx, double cy, double r) {
  Line(cr, cx + 0.5, cy - r, cx + 0.5, cy + r + 1, kWhite, 3);
  Line(cr, cx - r, cy + 0.5, cx + r + 1, cy + 0.5, kWhite, 3);
  Line(cr, cx + 0.5, cy - r, cx + 0.5, cy + r + 1, kBlack, 1);
  Line(cr, cx - r, cy + 0.5, cx + r + 1, cy + 0.5, kBlack, 1);
}

void Hand(cairo_t* cr) {
  // A pointing hand: the index finger up, the fist below, tip near (9, 1).
  cairo_new_path(cr);
  cairo_move_to(cr, 7.5, 3.5);
  cairo_arc(cr, 9.5, 3.5, 2, kPi, 0);
  cairo_line_to(cr, 11.5, 11.5);
  cairo_arc(cr, 13.5, 11.5, 2, kPi, 0);
  cairo_arc(cr, 17.5, 12.5, 2, kPi, 0);
  cairo_arc(cr, 21.5, 13.5, 2, kPi, 0);
  cairo_line_to(cr, 23.5, 21.5);
  cairo_line_to(cr, 20.5, 27.5);
  cairo_line_to(cr, 11.5, 27.5);
  cairo_line_to(cr, 4.5, 19.5);
  cairo_arc(cr, 5.5, 16.5, 1.8, kPi * 0.6, kPi * 1.6);
  cairo_line_to(cr, 7.5, 17.5);
  cairo_close_path(cr);
  Shape(cr, kWhite, kBlack);
  Line(cr, 11.5, 12, 11.5, 16, kBlack);
  Line(cr, 15.5, 12.5, 15.5, 16, kBlack);
  Line(cr, 19.5, 13.5, 19.5, 16, kBlack);
}

void Cursor(const std::string& name, const std::function<void(cairo_t*)>& draw) {
  Canvas c(32, 32);
  cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_MITER);
  draw(c.cr);
  c.Save(name);
}

void Badge(cairo_t* cr, const char* kind) {
  // A small square at the lower right of an arrow, marking what a drag does.
  Rect(cr, 15.5, 19.5, 10, 10, kWhite, kBlack);
  std::string k = kind;
  if (k == "plus") {
    Line(cr, 20.5, 21.5, 20.5, 28, kBlack, 2);
    Line(cr, 17.5, 24.5, 24, 24.5, kBlack, 2);
  } else if (k == "cross") {
    Line(cr, 17.5, 21.5, 23.5, 27.5, kBlack, 2);
    Line(cr, 23.5, 21.5, 17.5, 27.5, kBlack, 2);
  } else if (k == "tab") {
    Rect(cr, 17.5, 22.5, 6, 5, 0x3A6EA5, kBlack);
  } else if (k == "window") {
    Rect(cr, 17.5, 21.5, 6, 6, kWhite, kBlack);
    Line(cr, 17.5, 22.5, 23.5, 22.5, 0x0A246A, 2);
  }
}

void DrawCursors() {
  auto resize = [](double a, bool held) {
    return [a, held](cairo_t* cr) { DoubleArrow(cr, a, 12, held ? kBlack : kWhite, held ? kWhite : kBlack); };
  };
  // Resizing handles of the selected object, and the same while the button is held.
  Cursor("cursor20221_ns.png", resize(kPi / 2, false));
  Cursor("cursor20222_nesw.png", resize(-kPi / 4, false));
  Cursor("cursor20223_nwse.png", resize(kPi / 4, false));
  Cursor("cursor20224_we.png", resize(0, false));
  Cursor("cursor297_ns_held.png", resize(kPi / 2, true));
  Cursor("cursor295_nesw_held.png", resize(-kPi / 4, true));
  Cursor("cursor293_nwse_held.png", resize(kPi / 4, true));
  Cursor("cursor291_we_held.png", resize(0, true));
  // Link (hand), move the selected object, the object cursor.
  Cursor("cursor5900_link.png", Hand);
  Cursor("cursor16919_hand.png", Hand);
  Cursor("cursor5902_move.png", [](cairo_t* cr) { FourWay(cr, kWhite, kBlack); });
  Cursor("cursor5905_object.png", [](cairo_t* cr) {
    Arrow(cr, 1, 1);
    Rect(cr, 14.5, 18.5, 11, 9, 0xD0E4FF, kBlack);
    Rect(cr, 13.5, 17.5, 2, 2, kBlack, kBlack);
    Rect(cr, 24.5, 26.5, 2, 2, kBlack, kBlack);
  });
  // A handle of another selected object (open square), and while it is dragged (filled).
  Cursor("cursor5908_handle.png", [](cairo_t* cr) {
    Cross(cr, 16, 16, 11);
    Rect(cr, 12.5, 12.5, 7, 7, kWhite, kBlack);
  });
  Cursor("cursor1040_handle_held.png", [](cairo_t* cr) {
    Cross(cr, 16, 16, 11);
    Rect(cr, 12.5, 12.5, 7, 7, kBlack, kWhite);
  });
  // Rotation: a circular arrow round the hotspot.
  Cursor("cursor146_rotate.png", [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 16, 16, 10, -kPi * 0.35, kPi * 1.25);
    cairo_set_line_width(cr, 5);
    Rgb(cr, kBlack);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    Rgb(cr, kWhite);
    cairo_stroke(cr);
    Poly(cr, {20, 2, 29, 7, 21, 13});
    Shape(cr, kWhite, kBlack);
    Rect(cr, 14.5, 14.5, 3, 3, kBlack, kBlack);
  });
  // Rubber band and screenshot: a cross with a dashed frame.
  Cursor("cursor160_band.png", [](cairo_t* cr) {
    Cross(cr, 8, 8, 7);
    double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    Rect(cr, 13.5, 13.5, 15, 12, 0, kBlack);
    cairo_set_dash(cr, nullptr, 0, 0);
  });
  // Table borders and selections.
  Cursor("cursor1150_rowborder.png", [](cairo_t* cr) {
    cairo_save(cr);
    DoubleArrow(cr, kPi / 2, 12, kWhite, kBlack, true);
    cairo_restore(cr);
  });
  Cursor("cursor1151_colborder.png", [](cairo_t* cr) { DoubleArrow(cr, 0, 12, kWhite, kBlack, true); });
  Cursor("cursor5903_colborder.png", [](cairo_t* cr) { DoubleArrow(cr, 0, 12, kWhite, kBlack, true); });
  Cursor("cursor1010_selcol.png", [](cairo_t* cr) {
    Poly(cr, {13.5, 2.5, 18.5, 2.5, 18.5, 14.5, 23.5, 14.5, 16, 24.5, 8.5, 14.5, 13.5, 14.5});
    Shape(cr, kBlack, kWhite);
  });
  Cursor("cursor1460_selrow.png", [](cairo_t* cr) {
    Poly(cr, {2.5, 13.5, 14.5, 13.5, 14.5, 8.5, 24.5, 16, 14.5, 23.5, 14.5, 18.5, 2.5, 18.5});
    Shape(cr, kBlack, kWhite);
  });
  Cursor("cursor20220_seltable.png", [](cairo_t* cr) {
    Poly(cr, {3.5, 3.5, 17.5, 3.5, 13.5, 7.5, 24.5, 18.5, 18.5, 24.5, 7.5, 13.5, 3.5, 17.5});
    Shape(cr, kBlack, kWhite);
  });
  // Drag and drop of toolbar buttons: copy, remove, move.
  Cursor("cursor16004_copy.png", [](cairo_t* cr) {
    Arrow(cr, 1, 1);
    Badge(cr, "plus");
  });
  Cursor("cursor16133_remove.png", [](cairo_t* cr) {
    Arrow(cr, 1, 1);
    Badge(cr, "cross");
  });
  Cursor("cursor16146_move.png", [](cairo_t* cr) {
    Arrow(cr, 1, 1);
    double dash[] = {2, 1};
    cairo_set_dash(cr, dash, 2, 0);
    Rect(cr, 15.5, 19.5, 10, 10, kWhite, kBlack);
    cairo_set_dash(cr, nullptr, 0, 0);
  });
  // Image editor tools: the hotspot is where the tool paints.
  Cursor("cursor16140_rect.png", [](cairo_t* cr) {
    Cross(cr, 7, 7, 6);
    Rect(cr, 15.5, 15.5, 12, 9, kWhite, kBlack);
  });
  Cursor("cursor16141_ellipse.png", [](cairo_t* cr) {
    Cross(cr, 7, 7, 6);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 22, 20);
    cairo_scale(cr, 1.4, 1);
    cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
    cairo_restore(cr);
    Shape(cr, kWhite, kBlack);
  });
  Cursor("cursor16142_fill.png", [](cairo_t* cr) {
    // A tipped paint bucket pouring at the lower left.
    Poly(cr, {8.5, 14.5, 18.5, 4.5, 28.5, 14.5, 18.5, 24.5});
    Shape(cr, kWhite, kBlack);
    Line(cr, 18.5, 4.5, 14, 0.5, kBlack);
    Poly(cr, {8.5, 14.5, 3.5, 19.5, 2.5, 24.5, 5.5, 22.5, 9.5, 17.5});
    Shape(cr, 0x3A6EA5, kBlack);
  });
  Cursor("cursor16143_line.png", [](cairo_t* cr) {
    Cross(cr, 7, 7, 6);
    Line(cr, 15, 27, 28, 14, kBlack, 1.5);
  });
  Cursor("cursor16144_pencil.png", [](cairo_t* cr) {
    Poly(cr, {1.5, 29.5, 3.5, 22.5, 22.5, 3.5, 27.5, 8.5, 8.5, 27.5});
    Shape(cr, 0xFFE080, kBlack);
    Line(cr, 3.5, 22.5, 8.5, 27.5, kBlack);
    Poly(cr, {1.5, 29.5, 2.5, 26, 5, 28.5});
    Shape(cr, kBlack, kBlack);
  });
  Cursor("cursor16145_pick.png", [](cairo_t* cr) {
    // An eyedropper with its tip at the lower left.
    Poly(cr, {1.5, 29.5, 3.5, 23.5, 15.5, 11.5, 19.5, 15.5, 7.5, 27.5});
    Shape(cr, kWhite, kBlack);
    Poly(cr, {15.5, 8.5, 23.5, 16.5, 25.5, 14.5, 22.5, 11.5, 27.5, 6.5, 24.5, 3.5, 19.5, 8.5, 17.5, 6.5});
    Shape(cr, kBlack, kBlack);
  });
  // Tab dragging inside and outside the MDI client area.
  Cursor("cursor17047_tabdrag.png", [](cairo_t* cr) {
    Arrow(cr, 1, 1);
    Badge(cr, "tab");
  });
  Cursor("cursor17048_tabout.png", [](cairo_t* cr) {
    Arrow(cr, 1, 1);
    Badge(cr, "window");
  });
  // The calendar's arrow pointing up and to the right.
  Cursor("cursor17066_mirror.png", [](cairo_t* cr) { Arrow(cr, 30, 1, 1, -1); });
  // Split bars: stretch left-right and up-down.
  Cursor("cursor30980_splith.png", [](cairo_t* cr) { DoubleArrow(cr, 0, 13, kWhite, kBlack, true); });
  Cursor("cursor30981_splitv.png", [](cairo_t* cr) { DoubleArrow(cr, kPi / 2, 13, kWhite, kBlack, true); });
}

// ---- Icons ----------------------------------------------------------------------------------

void Page(cairo_t* cr, double s, bool fold) {
  // A sheet of paper filling most of an s x s square.
  double l = s * 0.16, t = s * 0.06, r = s * 0.84, b = s * 0.94, f = s * 0.22;
  cairo_new_path(cr);
  cairo_move_to(cr, l + 0.5, t + 0.5);
  cairo_line_to(cr, fold ? r - f + 0.5 : r + 0.5, t + 0.5);
  if (fold) cairo_line_to(cr, r + 0.5, t + f + 0.5);
  cairo_line_to(cr, r + 0.5, b + 0.5);
  cairo_line_to(cr, l + 0.5, b + 0.5);
  cairo_close_path(cr);
  Shape(cr, kWhite, 0x404040);
  if (fold) {
    Poly(cr, {r - f + 0.5, t + 0.5, r - f + 0.5, t + f + 0.5, r + 0.5, t + f + 0.5});
    Shape(cr, 0xD8D8D8, 0x404040);
  }
}

// The resource's icon at 16 and 32; with a desktop name also "<desktop name>-<size>.png" in
// the desktop icon folder at the hicolor theme's sizes.
void Icon(const std::string& base, const std::function<void(cairo_t*, double)>& draw,
          const std::string& desktopName = std::string()) {
  for (int s : {16, 32}) {
    Canvas c(s, s);
    draw(c.cr, s);
    c.Save(base + std::to_string(s) + ".png");
  }
  if (desktopName.empty() || g_desktopDir.empty()) return;
  const std::string dir = g_dir;
  g_dir = g_desktopDir;
  for (int s : {16, 32, 48, 256}) {
    Canvas c(s, s);
    draw(c.cr, s);
    c.Save(desktopName + "-" + std::to_string(s) + ".png");
  }
  g_dir = dir;
}

void DrawIcons() {
  // The program: a blue book-like square with a white T and a red pen stroke.
  Icon("icon110_app", [](cairo_t* cr, double s) {
    cairo_new_path(cr);
    double r = s / 6;
    cairo_arc(cr, s - r - 0.5, r + 0.5, r, -kPi / 2, 0);
    cairo_arc(cr, s - r - 0.5, s - r - 0.5, r, 0, kPi / 2);
    cairo_arc(cr, r + 0.5, s - r - 0.5, r, kPi / 2, kPi);
    cairo_arc(cr, r + 0.5, r + 0.5, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
    Shape(cr, 0x1F5AA6, 0x0A2A5A);
    Text(cr, "T", s / 2, s / 2, s * 0.8, kWhite);
    Line(cr, s * 0.2, s * 0.85, s * 0.8, s * 0.85, 0xE03030, s / 10);
  }, "taverix");
  // A document: a page with text lines and the program's T.
  Icon("icon111_doc", [](cairo_t* cr, double s) {
    Page(cr, s, true);
    for (int i = 0; i < 3; ++i) Line(cr, s * 0.28, s * (0.5 + 0.13 * i) + 0.5, s * 0.72, s * (0.5 + 0.13 * i) + 0.5, 0x808080, s / 16);
    Text(cr, "T", s * 0.42, s * 0.3, s * 0.36, 0x1F5AA6);
  }, "application-x-taverix-document");
  // The default user tool: a wrench.
  Icon("icon16931_tool", [](cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_scale(cr, s / 16, s / 16);
    Poly(cr, {2, 12.5, 9.5, 5, 9, 2.5, 11.5, 0.8, 13.5, 1.5, 11.5, 3.5, 12.5, 4.5, 14.5, 2.5, 15.2, 4.5, 13.5, 7, 11, 6.5, 3.5, 14});
    cairo_restore(cr);
    Shape(cr, 0xB0B8C0, 0x303840, s / 16);
  });
  // The colour button's small icon: a palette with colour dots.
  Icon("icon17105_colors", [](cairo_t* cr, double s) {
    cairo_new_path(cr);
    cairo_arc(cr, s / 2, s / 2, s * 0.45, 0, 2 * kPi);
    Shape(cr, 0xF0E0C0, 0x806040, s / 16);
    const unsigned c[] = {0xE03030, 0x30A030, 0x3060E0, 0xE0C020};
    for (int i = 0; i < 4; ++i) {
      cairo_new_path(cr);
      cairo_arc(cr, s / 2 + s * 0.22 * std::cos(i * kPi / 2 + 0.6), s / 2 + s * 0.22 * std::sin(i * kPi / 2 + 0.6), s * 0.1, 0, 2 * kPi);
      Rgb(cr, c[i]);
      cairo_fill(cr);
    }
  });
}

// ---- Menu glyphs ----------------------------------------------------------------------------

// The 36 glyphs of 9 x 9 pixels, black on magenta, drawn pixel by pixel (no anti-aliasing).
void DrawMenuGlyphs() {
  for (const char* name : {"menuglyphs16129.4bpp.png", "menuglyphs17080.24bpp.png"}) {
    Canvas c(324, 9);
    cairo_t* cr = c.cr;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    Fill(cr, 0xFF00FF);
    Rgb(cr, kBlack);
    auto px = [&](int g, int x, int y) { cairo_rectangle(cr, g * 9 + x, y, 1, 1); };
    auto hline = [&](int g, int x0, int x1, int y) { for (int x = x0; x <= x1; ++x) px(g, x, y); };
    auto vline = [&](int g, int x, int y0, int y1) { for (int y = y0; y <= y1; ++y) px(g, x, y); };
    auto tri = [&](int g, int dir, int cx, int cy, int n) {  // dir 0 down, 1 right, 2 up, 3 left
      for (int i = 0; i < n; ++i) {
        int a = n - 1 - i;  // half width at this row
        if (dir == 0) hline(g, cx - a, cx + a, cy + i);
        if (dir == 2) hline(g, cx - a, cx + a, cy - i);
        if (dir == 1) vline(g, cx + i, cy - a, cy + a);
        if (dir == 3) vline(g, cx - i, cy - a, cy + a);
      }
    };
    auto outline_tri = [&](int g, int dir) {
      for (int i = 0; i < 5; ++i) {
        int a = 4 - i;
        int x = dir == 1 ? 2 + i : 6 - i;
        px(g, x, 4 - a);
        px(g, x, 4 + a);
      }
      vline(g, dir == 1 ? 2 : 6, 0, 8);
    };
    auto cross = [&](int g, int lo, int hi, int thick) {
      for (int i = lo; i <= hi; ++i)
        for (int t = 0; t < thick; ++t) {
          px(g, i + t, i);
          px(g, hi + lo - i + t, i);
        }
    };
    tri(0, 0, 4, 3, 3);                                   // small down arrow
    tri(1, 1, 3, 4, 3);                                   // small right arrow
    for (int i = 0; i < 3; ++i) { px(2, 1 + i, 4 + i); px(2, 1 + i, 5 + i); }
    for (int i = 0; i < 4; ++i) { px(2, 4 + i, 5 - i); px(2, 4 + i, 6 - i); }  // check mark
    hline(3, 1, 6, 6); hline(3, 1, 6, 7);                 // minimize
    hline(4, 3, 7, 1); hline(4, 3, 7, 2); vline(4, 7, 1, 5); px(4, 3, 3);  // restore: back window
    hline(4, 1, 5, 3); hline(4, 1, 5, 4); vline(4, 1, 3, 7); vline(4, 5, 3, 7); hline(4, 1, 5, 7);
    cross(5, 1, 7, 2);                                    // close
    hline(6, 0, 8, 0); hline(6, 0, 8, 1); vline(6, 0, 0, 8); vline(6, 8, 0, 8); hline(6, 0, 8, 8);  // maximize
    tri(7, 2, 4, 5, 3);                                   // small up arrow
    tri(8, 0, 4, 1, 3); tri(8, 0, 4, 5, 3);               // double down chevron
    tri(9, 3, 5, 4, 3);                                   // small left arrow
    cross(10, 2, 6, 1);                                   // small cross
    tri(11, 1, 1, 4, 4); tri(11, 1, 5, 4, 4);             // double right chevron
    hline(12, 3, 5, 2); hline(12, 2, 6, 3); hline(12, 2, 6, 4); hline(12, 2, 6, 5); hline(12, 3, 5, 6);  // radio dot
    tri(13, 0, 4, 2, 5);                                  // large down triangle
    tri(14, 1, 2, 4, 5);                                  // large right triangle
    hline(15, 0, 2, 4); vline(15, 3, 1, 7); hline(15, 3, 7, 2); hline(15, 3, 7, 6); vline(15, 7, 2, 6); hline(15, 3, 7, 5);  // pin, horizontal
    vline(16, 4, 6, 8); hline(16, 1, 7, 5); vline(16, 2, 0, 5); vline(16, 6, 0, 5); hline(16, 2, 6, 0); vline(16, 5, 0, 5);  // pin, vertical
    tri(17, 3, 6, 4, 5);                                  // left triangle
    vline(18, 1, 0, 8); tri(18, 1, 3, 4, 5);              // bar and right triangle
    tri(19, 1, 2, 4, 5); vline(19, 7, 0, 8);              // right triangle and bar
    tri(20, 1, 0, 4, 5); tri(20, 1, 4, 4, 5);             // full-height right triangle (wide)
    tri(21, 3, 8, 4, 5); tri(21, 3, 4, 4, 5);             // full-height left triangle
    outline_tri(22, 1);                                   // outlined right triangle
    outline_tri(23, 3);                                   // outlined left triangle
    tri(24, 2, 4, 6, 5);                                  // large up triangle
    tri(25, 3, 5, 4, 5); vline(25, 7, 0, 8);              // left triangle and bar
    vline(26, 2, 2, 6); tri(26, 1, 4, 4, 3);              // bar and small right triangle
    hline(27, 2, 8, 4); tri(27, 3, 4, 4, 5);              // large left arrow
    hline(28, 0, 6, 4); tri(28, 1, 4, 4, 5);              // large right arrow
    hline(29, 1, 7, 1); hline(29, 1, 7, 2); tri(29, 0, 4, 4, 4);  // bar over down triangle
    vline(30, 1, 1, 7); tri(30, 1, 3, 4, 4);              // bar and small right triangle
    tri(31, 1, 1, 4, 3); tri(31, 1, 5, 4, 3);             // small double right arrow
    tri(32, 0, 2, 3, 3); tri(32, 0, 6, 3, 3);             // two small down triangles
    hline(33, 1, 7, 0); hline(33, 1, 7, 2); tri(33, 0, 4, 4, 4);  // two bars over a down triangle
    cross(34, 0, 7, 2);                                   // large bold cross
    hline(35, 0, 6, 2); vline(35, 0, 2, 8); hline(35, 0, 6, 8); vline(35, 6, 5, 8);  // window with an arrow
    hline(35, 5, 8, 0); vline(35, 8, 0, 3); px(35, 7, 1); px(35, 6, 2); px(35, 5, 3); px(35, 4, 4);
    cairo_fill(cr);
    c.Save(name);
  }
}

// ---- Other pictures -------------------------------------------------------------------------

// A strip of n images of w x h; draw(cr, i) paints image i with the origin at its corner.
void Strip(const std::string& name, int w, int h, int n, unsigned background, bool antialias,
           const std::function<void(cairo_t*, int)>& draw) {
  Canvas c(w * n, h);
  if (!antialias) cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
  if (background != 0xFFFFFFFF) Fill(c.cr, background);
  for (int i = 0; i < n; ++i) {
    cairo_save(c.cr);
    cairo_translate(c.cr, i * w, 0);
    cairo_rectangle(c.cr, 0, 0, w, h);
    cairo_clip(c.cr);
    draw(c.cr, i);
    cairo_restore(c.cr);
  }
  c.Save(name);
}

const unsigned kGrey = 0xC0C0C0, kMagenta = 0xFF00FF;

// Small 16 x 15 tool pictures shared by several strips.
void ToolPicture(cairo_t* cr, const std::string& what) {
  if (what == "pencil") {
    Poly(cr, {2.5, 13.5, 3.5, 10.5, 11.5, 2.5, 13.5, 4.5, 5.5, 12.5});
    Shape(cr, 0xFFD040, kBlack);
  } else if (what == "fill") {
    Poly(cr, {3.5, 7.5, 8.5, 2.5, 13.5, 7.5, 8.5, 12.5});
    Shape(cr, kWhite, kBlack);
    Rect(cr, 1.5, 9.5, 2, 4, 0x2050D0, 0x2050D0);
  } else if (what == "pick") {
    Poly(cr, {2.5, 13.5, 3.5, 10.5, 9.5, 4.5, 11.5, 6.5, 5.5, 12.5});
    Shape(cr, kWhite, kBlack);
    Rect(cr, 9.5, 1.5, 4, 4, kBlack, kBlack);
  } else if (what == "line") {
    Line(cr, 2, 13, 14, 2, kBlack, 1.5);
  } else if (what == "rect") {
    Rect(cr, 2.5, 3.5, 11, 8, kWhite, kBlack);
  } else if (what == "ellipse") {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 8, 7.5);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, 4.6, 0, 2 * kPi);
    cairo_restore(cr);
    Shape(cr, kWhite, kBlack);
  } else if (what == "copy") {
    Rect(cr, 1.5, 1.5, 8, 9, kWhite, kBlack);
    Rect(cr, 6.5, 4.5, 8, 9, kWhite, kBlack);
  } else if (what == "paste") {
    Rect(cr, 2.5, 2.5, 9, 11, 0xC08040, kBlack);
    Rect(cr, 5.5, 1.5, 3, 2, kGrey, kBlack);
    Rect(cr, 7.5, 6.5, 7, 7, kWhite, kBlack);
  } else if (what == "clear") {
    Rect(cr, 2.5, 2.5, 11, 10, kWhite, kBlack);
    Line(cr, 4, 4, 12, 11, 0xD02020, 2);
    Line(cr, 12, 4, 4, 11, 0xD02020, 2);
  } else if (what == "print") {
    Rect(cr, 4.5, 1.5, 7, 5, kWhite, kBlack);
    Rect(cr, 1.5, 6.5, 13, 5, 0xA0A0A0, kBlack);
    Rect(cr, 4.5, 10.5, 7, 3, kWhite, kBlack);
  } else if (what == "next" || what == "prev") {
    Rect(cr, 3.5, 1.5, 9, 12, kWhite, kBlack);
    bool n = what == "next";
    Poly(cr, {n ? 6.0 : 10.0, 4.5, n ? 10.0 : 6.0, 7.5, n ? 6.0 : 10.0, 10.5});
    Shape(cr, 0x2050D0, 0x2050D0);
  } else if (what == "twopages") {
    Rect(cr, 1.5, 2.5, 6, 10, kWhite, kBlack);
    Rect(cr, 8.5, 2.5, 6, 10, kWhite, kBlack);
  } else if (what == "zoomin" || what == "zoomout") {
    cairo_new_path(cr);
    cairo_arc(cr, 6.5, 6.5, 4.5, 0, 2 * kPi);
    Shape(cr, 0xE0F0FF, kBlack);
    Line(cr, 10, 10, 14, 14, kBlack, 2);
    Line(cr, 4.5, 6.5, 8.5, 6.5, kBlack);
    if (what == "zoomin") Line(cr, 6.5, 4.5, 6.5, 8.5, kBlack);
  } else if (what == "close") {
    Line(cr, 4, 4, 12, 12, kBlack, 2);
    Line(cr, 12, 4, 4, 12, kBlack, 2);
  } else if (what == "up") {
    Rect(cr, 1.5, 4.5, 13, 9, 0xF0D060, 0x806020);
    Poly(cr, {8, 1.5, 12, 5.5, 9.5, 5.5, 9.5, 10.5, 6.5, 10.5, 6.5, 5.5, 4, 5.5});
    Shape(cr, 0x20A020, 0x105010);
  } else if (what == "newfolder") {
    Rect(cr, 1.5, 4.5, 12, 9, 0xF0D060, 0x806020);
    Rect(cr, 1.5, 3.5, 5, 1, 0xF0D060, 0x806020);
    Line(cr, 12.5, 0, 12.5, 6, 0xE0A000, 1);
    Line(cr, 9.5, 3, 15.5, 3, 0xE0A000, 1);
  } else if (what == "delete") {
    Line(cr, 4, 3, 12, 12, 0xD02020, 2.5);
    Line(cr, 12, 3, 4, 12, 0xD02020, 2.5);
  } else if (what == "cellpick") {
    for (int i = 0; i < 3; ++i) {
      Line(cr, 1.5, 2.5 + 4 * i, 13.5, 2.5 + 4 * i, 0x404040);
      Line(cr, 1.5 + 4 * i, 2.5, 1.5 + 4 * i, 10.5, 0x404040);
    }
    Line(cr, 13.5, 2.5, 13.5, 10.5, 0x404040);
    Rect(cr, 5.5, 6.5, 4, 4, 0x3060E0, 0x3060E0);
    Poly(cr, {9.5, 8.5, 9.5, 14.5, 11, 13, 12.5, 15, 13.5, 14.5, 12.5, 12.5, 14.5, 12.5});
    Shape(cr, kWhite, kBlack);
  } else if (what == "screenpick") {
    cairo_new_path(cr);
    cairo_arc(cr, 8, 7.5, 5, 0, 2 * kPi);
    Shape(cr, kWhite, kBlack);
    Line(cr, 8.5, 0, 8.5, 15, kBlack);
    Line(cr, 1, 7.5, 16, 7.5, kBlack);
  } else if (what == "new" || what == "delete2" || what == "moveup" || what == "movedown" || what == "browse") {
    if (what == "new") {
      Rect(cr, 3.5, 1.5, 9, 12, kWhite, kBlack);
      Line(cr, 11.5, 0, 11.5, 6, 0xE0A000, 1.5);
      Line(cr, 8.5, 3, 14.5, 3, 0xE0A000, 1.5);
    } else if (what == "delete2") {
      Line(cr, 4, 3, 12, 12, 0xD02020, 2);
      Line(cr, 12, 3, 4, 12, 0xD02020, 2);
    } else if (what == "browse") {
      Text(cr, "...", 8, 9, 10, kBlack);
    } else {
      bool up = what == "moveup";
      Poly(cr, {8, up ? 2.5 : 12.5, 13, up ? 8.5 : 6.5, 3, up ? 8.5 : 6.5});
      Shape(cr, 0x2050D0, 0x2050D0);
      Rect(cr, 6.5, up ? 8.5 : 2.5, 3, 4, 0x2050D0, 0x2050D0);
    }
  }
}

void Tools(const std::string& name, int w, int h, unsigned bg, bool aa, const std::vector<std::string>& items) {
  Strip(name, w, h, int(items.size()), bg, aa, [&](cairo_t* cr, int i) {
    if (w != 16) cairo_scale(cr, w / 16.0, h / 15.0);
    ToolPicture(cr, items[size_t(i)]);
  });
}

// A page with n columns of text lines (widths as fractions); the five preset layouts.
void ColumnsPicture(cairo_t* cr, const std::vector<double>& cols) {
  Rect(cr, 2.5, 1.5, 31, 39, kWhite, 0x404040);
  double x = 6, total = 24 - 2 * (cols.size() - 1);
  for (double f : cols) {
    double w = total * f;
    for (int y = 6; y < 37; y += 3) Line(cr, x, y + 0.5, x + w, y + 0.5, 0x707070);
    x += w + 2;
  }
}

void TrianglePicture(cairo_t* cr, int mode) {
  Fill(cr, kWhite);
  Poly(cr, {6.5, 38.5, 54.5, 38.5, 20.5, 6.5});
  Shape(cr, 0xFFFFFF, kBlack);
  Text(cr, "A", 20, 4, 7, kBlack, false);
  Text(cr, "B", 4, 42, 7, kBlack, false);
  Text(cr, "C", 57, 42, 7, kBlack, false);
  auto side = [&](double x0, double y0, double x1, double y1) { Line(cr, x0, y0, x1, y1, 0xD02020, 2); };
  auto angle = [&](double cx, double cy, double a0, double a1) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 7, a0, a1);
    Rgb(cr, 0x2050D0);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  };
  if (mode == 0) {  // three sides
    side(6.5, 38.5, 54.5, 38.5);
    side(54.5, 38.5, 20.5, 6.5);
    side(6.5, 38.5, 20.5, 6.5);
  } else if (mode == 1) {  // two sides and the angle between them (at B)
    side(6.5, 38.5, 54.5, 38.5);
    side(6.5, 38.5, 20.5, 6.5);
    angle(6.5, 38.5, -1.16, 0);
  } else {  // one side and the two angles on it
    side(6.5, 38.5, 54.5, 38.5);
    angle(6.5, 38.5, -1.16, 0);
    angle(54.5, 38.5, kPi, kPi + 0.75);
  }
}

// The chart type previews, 80 x 80: axes with a line chart, bars, stacked bars and a pie.
void ChartPicture(cairo_t* cr, int kind) {
  Fill(cr, kWhite);
  const double values[5] = {30, 10, 40, 20, 50};
  const double upper[5] = {15, 25, 10, 20, 12};
  const unsigned colours[5] = {0x3060C0, 0xD04040, 0x40A040, 0xE0A020, 0x8050B0};
  if (kind == 3) {
    double total = 0;
    for (double v : values) total += v;
    double a = -kPi / 2;
    for (int i = 0; i < 5; ++i) {
      const double b = a + 2 * kPi * values[i] / total;
      cairo_new_path(cr);
      cairo_move_to(cr, 40, 40);
      cairo_arc(cr, 40, 40, 30, a, b);
      cairo_close_path(cr);
      Shape(cr, colours[i], kBlack);
      a = b;
    }
    return;
  }
  Line(cr, 10.5, 8, 10.5, 70.5, kBlack);
  Line(cr, 10, 70.5, 74, 70.5, kBlack);
  for (int i = 0; i < 5; ++i) {
    const double x = 14 + i * 12, h = values[i] * 1.1;
    if (kind == 0) {
      if (i > 0) Line(cr, x - 12 + 4, 70 - values[i - 1] * 1.1, x + 4, 70 - h, 0x3060C0, 2);
      Rect(cr, x + 2.5, 70 - h - 1.5, 3, 3, 0x3060C0, 0x3060C0);
    } else if (kind == 1) {
      Rect(cr, x + 0.5, 70.5 - h, 8, h, colours[0], kBlack);
    } else {
      Rect(cr, x + 0.5, 70.5 - h * 0.6, 8, h * 0.6, colours[0], kBlack);
      Rect(cr, x + 0.5, 70.5 - h * 0.6 - upper[i], 8, upper[i], colours[1], kBlack);
    }
  }
}

// Clock faces of 15 x 15, 1 bit: face 2h shows the hour hand of hour h at minute 0..24
// (pointing at the hour), face 2h + 1 at minute 25..59 (half-way on). The afternoon's faces
// (hours 12 to 23) are dark dials with light marks. The minute hands: twelve dark ones for the
// morning, put on a face with AND, and twelve light ones on black for the afternoon, put on a
// face with OR, so that each shows on its dial.
void DrawClocks() {
  auto dial = [](cairo_t* cr, bool dark) {
    cairo_new_path(cr);
    cairo_arc(cr, 7.5, 7.5, 6.5, 0, 2 * kPi);
    Rgb(cr, kBlack);
    if (dark) {
      cairo_fill_preserve(cr);
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int k = 0; k < 12; k += 3) {
      double a = k * kPi / 6;
      cairo_rectangle(cr, std::floor(7 + 5 * std::sin(a)), std::floor(7 - 5 * std::cos(a)), 1, 1);
    }
    Rgb(cr, dark ? kWhite : kBlack);
    cairo_fill(cr);
  };
  auto hand = [](cairo_t* cr, double turns, double len, unsigned colour) {
    double a = turns * 2 * kPi;
    Line(cr, 7.5, 7.5, 7.5 + len * std::sin(a), 7.5 - len * std::cos(a), colour, 1.2);
  };
  Strip("clockfaces17060.1bpp.png", 15, 15, 48, kWhite, false, [&](cairo_t* cr, int i) {
    const bool afternoon = i / 2 >= 12;
    dial(cr, afternoon);
    hand(cr, ((i / 2) % 12 + (i % 2) * 0.5) / 12.0, 3.5, afternoon ? kWhite : kBlack);
  });
  Strip("clockhands17061.1bpp.png", 15, 15, 24, kWhite, false, [&](cairo_t* cr, int i) {
    if (i >= 12) Fill(cr, kBlack);
    hand(cr, (i % 12) / 12.0, 5.5, i >= 12 ? kWhite : kBlack);
  });
}

// The smart-docking markers a dragged pane is dropped on: an arrow towards the side (left,
// right, top, bottom) beside a small window, and the centre's window with a tab. Drawn without
// smoothing on magenta, the markers' transparent colour, so that no edge pixel is half magenta;
// the corners are left out so that the markers look rounded.
void DrawDockingMarkers() {
  const unsigned kFace = 0xF4F6FA, kEdge = 0x8A98B0, kArrow = 0x2F67BE, kPane = 0xFFFFFF;
  auto marker = [&](const std::string& name, int w, int h, int side) {
    Strip(name, w, h, 1, kMagenta, false, [&](cairo_t* cr, int) {
      Poly(cr, {1.5, 0, w - 1.5, 0, double(w), 1.5, double(w), h - 1.5, w - 1.5, double(h), 1.5, double(h), 0, h - 1.5,
                0, 1.5});
      Rgb(cr, kFace);
      cairo_fill(cr);
      // The window the pane goes beside, and the arrow pointing from it to the side.
      const bool across = side < 2;  // left or right
      const double cx = w / 2.0, cy = h / 2.0;
      double px = across ? (side == 0 ? w - 13.5 : 3.5) : cx - 5, py = across ? cy - 5 : (side == 2 ? h - 13.5 : 3.5);
      Rect(cr, px, py, 10, 10, kPane, kEdge);
      Rect(cr, px, py, 10, 3, kArrow, kEdge);
      switch (side) {
        case 0: Poly(cr, {3, cy, 11, cy - 7, 11, cy + 7}); break;
        case 1: Poly(cr, {w - 3.0, cy, w - 11.0, cy - 7, w - 11.0, cy + 7}); break;
        case 2: Poly(cr, {cx, 3, cx - 7, 11, cx + 7, 11}); break;
        default: Poly(cr, {cx, h - 3.0, cx - 7, h - 11.0, cx + 7, h - 11.0}); break;
      }
      Shape(cr, kArrow, kArrow);
    });
  };
  marker("dockleft17035.24bpp.png", 31, 29, 0);
  marker("dockright17037.24bpp.png", 31, 29, 1);
  marker("docktop17033.24bpp.png", 29, 31, 2);
  marker("dockbottom17034.24bpp.png", 29, 31, 3);
  // The centre: the pane becomes a tab of the window under it.
  Strip("dockcentre17036.24bpp.png", 25, 26, 1, kMagenta, false, [&](cairo_t* cr, int) {
    Poly(cr, {1.5, 0, 23.5, 0, 25, 1.5, 25, 24.5, 23.5, 26, 1.5, 26, 0, 24.5, 0, 1.5});
    Rgb(cr, kFace);
    cairo_fill(cr);
    Rect(cr, 4.5, 4.5, 16, 13, kPane, kEdge);
    Rect(cr, 4.5, 4.5, 16, 3, kArrow, kEdge);
    Rect(cr, 4.5, 17.5, 8, 4, kArrow, kEdge);
  });
}

void DrawPictures() {
  // Image editor toolbar (16138) and its hot images (16139).
  const std::vector<std::string> editor = {"pencil", "fill", "pick", "line", "rect", "ellipse", "copy", "paste", "clear"};
  Tools("imageedit16138.4bpp.png", 16, 15, kGrey, false, editor);
  Tools("imageedit16139.24bpp.png", 16, 15, kGrey, true, editor);
  // Print preview toolbar (16960) and its high-colour images (16957).
  const std::vector<std::string> preview = {"print", "next", "prev", "twopages", "zoomin", "zoomout", "close", "twopages"};
  Tools("preview16960.4bpp.png", 16, 16, kGrey, false, preview);
  Tools("preview16957.24bpp.png", 16, 16, kGrey, true, preview);
  // The property sheet's help button.
  for (const char* name : {"help16131.4bpp.png", "help17067.24bpp.png"}) {
    bool aa = std::string(name).find("24bpp") != std::string::npos;
    Strip(name, 16, 16, 1, kGrey, aa, [](cairo_t* cr, int) {
      cairo_new_path(cr);
      cairo_arc(cr, 8, 8, 7, 0, 2 * kPi);
      Shape(cr, 0x2050D0, 0x102870);
      Text(cr, "?", 8, 8, 11, kWhite);
    });
  }
  // Font types of the font combo: device font (a printer) and TrueType ("TT"), white transparent.
  Strip("fonttypes17000.24bpp.png", 16, 16, 2, kWhite, true, [](cairo_t* cr, int i) {
    if (i == 0) {
      ToolPicture(cr, "print");
    } else {
      Text(cr, "T", 6, 7, 11, 0x808080);
      Text(cr, "T", 10, 10, 11, kBlack);
    }
  });
  // The edit box's browse images: custom, file, calculator.
  auto browse = [](cairo_t* cr, int i) {
    if (i == 0) {
      Text(cr, "...", 8, 9, 10, kBlack);
    } else if (i == 1) {
      Page(cr, 16, true);
    } else {
      Rect(cr, 2.5, 0.5, 11, 15, 0xD0D0D0, kBlack);
      Rect(cr, 4.5, 2.5, 7, 3, 0xC0E0C0, kBlack);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) Rect(cr, 4.5 + x * 2.5, 7.5 + y * 2.5, 1, 1, kBlack, kBlack);
    }
  };
  Strip("browse17049.24bpp.png", 16, 16, 3, kMagenta, true, browse);
  Strip("browse17032.4bpp.png", 16, 16, 3, kMagenta, false, browse);
  // Pick a colour from the screen.
  Tools("screenpick17046.24bpp.png", 16, 16, kGrey, true, {"screenpick"});
  // The editable list's buttons: new, delete, up, down (low colour 16929-16932, high colour
  // 17053-17056), and browse (17057).
  const char* listButtons[] = {"new", "delete2", "moveup", "movedown"};
  for (int i = 0; i < 4; ++i) {
    Tools("listbutton" + std::to_string(16929 + i) + ".4bpp.png", 16, 16, kGrey, false, {listButtons[i]});
    Tools("listbutton" + std::to_string(17053 + i) + ".24bpp.png", 16, 16, kGrey, true, {listButtons[i]});
  }
  Tools("listbutton17057.24bpp.png", 16, 16, kGrey, true, {"browse"});
  // The file dialog's tool buttons and the table's cell pick.
  Tools("folderup20012.24bpp.png", 16, 15, kGrey, true, {"up"});
  Tools("newfolder20011.24bpp.png", 16, 15, kGrey, true, {"newfolder"});
  Tools("delete383.24bpp.png", 16, 15, kGrey, true, {"delete"});
  Tools("cellpick267.24bpp.png", 16, 15, kGrey, true, {"cellpick"});
  // The five preset column layouts: one, two, three, left narrow, right narrow.
  const std::vector<std::vector<double>> layouts = {{1}, {0.5, 0.5}, {1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.33, 0.67}, {0.67, 0.33}};
  for (int i = 0; i < 5; ++i)
    Strip("columns" + std::to_string(355 + i) + ".24bpp.png", 36, 42, 1, kGrey, true,
          [&](cairo_t* cr, int) { ColumnsPicture(cr, layouts[size_t(i)]); });
  // The table borders page's buttons: none (263), outer frame (907), inner lines (908), and
  // the sides top (909), inner horizontal (910), bottom (911), left (912), right (913) and
  // inner vertical (914): the lines a button sets black over the others dotted grey.
  const std::pair<int, std::vector<int>> borderButtons[] = {
      {263, {}}, {907, {0, 2, 3, 5}}, {908, {1, 4}}, {909, {0}}, {910, {1}},
      {911, {2}}, {912, {3}}, {913, {5}}, {914, {4}},
  };
  for (const auto& [id, black] : borderButtons)
    Strip("tableborder" + std::to_string(id) + ".24bpp.png", 20, 20, 1, kGrey, false, [&](cairo_t* cr, int) {
      Rect(cr, 2, 2, 16, 16, kWhite, kWhite);
      // Lines 0 top, 1 middle horizontal, 2 bottom, 3 left, 4 middle vertical, 5 right.
      const double at[6][4] = {{3, 3.5, 17, 3.5}, {3, 10.5, 17, 10.5}, {3, 16.5, 17, 16.5},
                               {3.5, 3, 3.5, 17}, {10.5, 3, 10.5, 17}, {16.5, 3, 16.5, 17}};
      for (int k = 0; k < 6; ++k) {
        const bool on = std::find(black.begin(), black.end(), k) != black.end();
        if (on) {
          Line(cr, at[k][0], at[k][1], at[k][2], at[k][3], kBlack);
        } else {
          const bool horizontal = at[k][1] == at[k][3];
          for (double t = 3; t < 17; t += 2)
            horizontal ? Line(cr, t, at[k][1], t + 1, at[k][1], 0x808080) : Line(cr, at[k][0], t, at[k][0], t + 1, 0x808080);
        }
      }
    });
  // The five kinds of diagonal table head (20360 to 20364): a cell with the lines of its kind.
  for (int kind = 0; kind < 5; ++kind)
    Strip("biashead" + std::to_string(20360 + kind) + ".24bpp.png", 40, 28, 1, kGrey, true, [&](cairo_t* cr, int) {
      const double L = 2.5, T = 2.5, R = 37.5, B = 25.5;
      Rect(cr, L, T, R - L, B - T, kWhite, kBlack);
      if (kind == 1) {
        Line(cr, L, (T + B) / 2, R, B, kBlack);
        Line(cr, R, B, (L + R) / 2, T, kBlack);
        return;
      }
      Line(cr, L, T, R, B, kBlack);
      if (kind == 2 || kind == 4) Line(cr, L, T, R, (T + B) / 2, kBlack);
      if (kind == 3 || kind == 4) Line(cr, L, T, (L + R) / 2, B, kBlack);
    });
  // The triangle dialog's three modes.
  const int triangles[] = {215, 374, 375};
  for (int i = 0; i < 3; ++i)
    Strip("triangle" + std::to_string(triangles[i]) + ".24bpp.png", 60, 45, 1, kWhite, true,
          [&](cairo_t* cr, int) { TrianglePicture(cr, i); });
  // The chart type page's previews: line, bars, stacked bars, pie.
  const int charts[] = {210, 360, 363, 361};
  for (int i = 0; i < 4; ++i)
    Strip("chart" + std::to_string(charts[i]) + ".24bpp.png", 80, 80, 1, kWhite, true,
          [&](cairo_t* cr, int) { ChartPicture(cr, i); });
  // The navigation toolbar of a pane: back and forward (16 and 12 pixels).
  auto nav = [](cairo_t* cr, int i) {
    Poly(cr, {i ? 4.5 : 11.5, 2.5, i ? 11.5 : 4.5, 8, i ? 4.5 : 11.5, 13.5});
    Shape(cr, 0x20A020, 0x105010);
  };
  Strip("navigate17052.24bpp.png", 16, 16, 2, kGrey, true, nav);
  Strip("navigate17019.4bpp.png", 12, 12, 2, kGrey, false, [&](cairo_t* cr, int i) {
    cairo_scale(cr, 0.75, 0.75);
    nav(cr, i);
  });
  // The planner: more above / more below, and the six appointment images.
  Strip("moreupdown17059.24bpp.png", 16, 16, 2, kMagenta, true, [](cairo_t* cr, int i) {
    Poly(cr, {3, i ? 5.5 : 10.5, 13, i ? 5.5 : 10.5, 8, i ? 11.5 : 4.5});
    Shape(cr, kBlack, kBlack);
  });
  Strip("planner17062.24bpp.png", 16, 15, 6, kMagenta, true, [](cairo_t* cr, int i) {
    switch (i) {
      case 0:  // recurring: two circling arrows
      case 1:  // recurrence exception: the same, crossed out
        cairo_new_path(cr);
        cairo_arc(cr, 8, 7.5, 5, 0.3, kPi * 1.7);
        Rgb(cr, 0x2050D0);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Poly(cr, {11, 1, 15, 5, 10, 6});
        Shape(cr, 0x2050D0, 0x2050D0);
        if (i == 1) Line(cr, 2, 14, 14, 1, 0xD02020, 2);
        break;
      case 2:  // reminder: a bell
        Poly(cr, {3.5, 11.5, 5, 9, 5, 5, 8, 2.5, 11, 5, 11, 9, 12.5, 11.5});
        Shape(cr, 0xF0D040, kBlack);
        Rect(cr, 7, 12, 2, 2, kBlack, kBlack);
        break;
      case 3:  // private: a key
        cairo_new_path(cr);
        cairo_arc(cr, 5, 7.5, 3, 0, 2 * kPi);
        Shape(cr, 0xF0D040, kBlack);
        Line(cr, 8, 7.5, 14, 7.5, kBlack, 1.5);
        Line(cr, 12.5, 7.5, 12.5, 10, kBlack, 1.5);
        break;
      case 4:  // meeting: two heads
        for (int k = 0; k < 2; ++k) {
          cairo_new_path(cr);
          cairo_arc(cr, 5 + 6 * k, 5, 2.5, 0, 2 * kPi);
          Shape(cr, 0xF0C090, kBlack);
          Rect(cr, 2.5 + 6 * k, 8.5, 5, 5, 0x2050D0, kBlack);
        }
        break;
      default:  // tentative: a question mark
        Text(cr, "?", 8, 7.5, 12, 0x2050D0);
    }
  });
  DrawClocks();
  DrawDockingMarkers();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: draw_art OUTPUT_FOLDER [DESKTOP_ICON_FOLDER]\n");
    return 2;
  }
  g_dir = argv[1];
  if (argc == 3) g_desktopDir = argv[2];
  DrawCursors();
  DrawIcons();
  DrawMenuGlyphs();
  DrawPictures();
  return 0;
}
