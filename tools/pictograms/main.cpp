// taverix_pictograms SCRIPT SOURCE_IMAGES OUTPUT_DIR: draws the toolbar button strips.
//
// Reads the TOOLBAR and BITMAP resources of the resource script; for every strip of a toolbar
// (and for the high-colour strips of the same buttons) whose buttons have drawings, writes
// OUTPUT_DIR/images/<the strip's file name> with each button's pictogram at 16 x 15. A button
// without a drawing yet keeps its tile from the strip of the same name in SOURCE_IMAGES. The
// resource compiler looks in OUTPUT_DIR first. OUTPUT_DIR/large/images/ gets the same strips
// at 32 x 30 per button, the large-icon size, always with alpha and named <strip>.png
// (toolbar110.24bpp.png becomes toolbar110.png): the resource script embeds them as PNG
// resources.
#include <cairo.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/pictograms/pictogram.h"

namespace {

struct Toolbar {
  int w = 16, h = 15;
  std::vector<unsigned> buttons;  // separators left out: they take no image
};

// High-colour strips that show the buttons of another toolbar.
const std::map<unsigned, unsigned> kSameButtons = {{277, 110}, {919, 160}, {920, 904}};

bool ParseScript(const std::string& path, std::map<unsigned, Toolbar>& toolbars,
                 std::map<unsigned, std::string>& bitmaps) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  Toolbar* open = nullptr;
  bool inBlock = false;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string a, b;
    ls >> a >> b;
    if (open) {
      if (a == "BEGIN") inBlock = true;
      else if (a == "END") open = nullptr, inBlock = false;
      else if (inBlock && a == "BUTTON") open->buttons.push_back((unsigned)std::stoul(b));
      continue;
    }
    if (a.empty() || !std::isdigit((unsigned char)a[0])) continue;
    if (b == "TOOLBAR") {
      open = &toolbars[(unsigned)std::stoul(a)];
      char comma = 0;
      ls >> open->w >> comma >> open->h;
    } else if (b == "BITMAP") {
      size_t q0 = line.find('"'), q1 = line.rfind('"');
      if (q0 != std::string::npos && q1 > q0) bitmaps[(unsigned)std::stoul(a)] = line.substr(q0 + 1, q1 - q0 - 1);
    }
  }
  return true;
}

void MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

// Draws one strip at `scale` times the toolbar's button size; buttons without a drawing take
// their tile from `old` (scaled up with the nearest pixel when larger). A strip without alpha
// (24 or 4 bits) is laid on the button-face grey, its colour key, so that the pictograms'
// smoothed edges blend into the face instead of being cut at half coverage.
bool DrawStrip(const Toolbar& tb, int scale, cairo_surface_t* old, const std::string& out, bool opaque) {
  int w = tb.w * scale, h = tb.h * scale;
  int n = (int)tb.buttons.size();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * n, h);
  cairo_t* cr = cairo_create(s);
  if (opaque) {
    cairo_set_source_rgb(cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
    cairo_paint(cr);
  }
  cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (int i = 0; i < n; ++i) {
    cairo_surface_flush(one);
    if (pictograms::Render(tb.buttons[i], w, h, cairo_image_surface_get_data(one), cairo_image_surface_get_stride(one))) {
      cairo_surface_mark_dirty(one);
      cairo_set_source_surface(cr, one, i * w, 0);
      cairo_paint(cr);
    } else if (old) {
      cairo_save(cr);
      cairo_rectangle(cr, i * w, 0, w, h);
      cairo_clip(cr);
      cairo_translate(cr, i * w, 0);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, old, -i * tb.w, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      std::cerr << out << ": button " << tb.buttons[i] << " has neither a drawing nor an old tile\n";
      return false;
    }
  }
  cairo_surface_destroy(one);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(s, out.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::cerr << "cannot write " << out << "\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: taverix_pictograms SCRIPT SOURCE_IMAGES OUTPUT_DIR\n";
    return 2;
  }
  std::string script = argv[1], source = argv[2], outDir = argv[3];
  std::map<unsigned, Toolbar> toolbars;
  std::map<unsigned, std::string> bitmaps;
  if (!ParseScript(script, toolbars, bitmaps)) {
    std::cerr << "cannot read " << script << "\n";
    return 1;
  }
  MakeDirs(outDir + "/images");
  MakeDirs(outDir + "/large/images");
  for (const auto& [id, file] : bitmaps) {
    auto same = kSameButtons.find(id);
    auto tb = toolbars.find(same != kSameButtons.end() ? same->second : id);
    if (tb == toolbars.end()) continue;
    bool any = false;
    for (unsigned b : tb->second.buttons) any = any || pictograms::Find(b);
    if (!any) continue;  // the strip stays as it is in the source images
    std::string rel = file.rfind("images/", 0) == 0 ? file.substr(7) : file;
    std::string oldPath = source + "/" + rel;
    cairo_surface_t* old = nullptr;
    if (FILE* f = std::fopen(oldPath.c_str(), "rb")) {
      std::fclose(f);
      old = cairo_image_surface_create_from_png(oldPath.c_str());
      if (cairo_surface_status(old) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(old);
        old = nullptr;
      }
    }
    bool opaque = rel.find(".32bpp.") == std::string::npos;
    // The large strips keep their alpha whatever the depth of the small one: the resource
    // script embeds them as PNG resources, which the toolbars load as 32-bit alpha strips.
    std::string large = rel;
    for (const char* depth : {".24bpp.png", ".32bpp.png", ".4bpp.png"})
      if (large.size() > std::strlen(depth) &&
          large.compare(large.size() - std::strlen(depth), std::string::npos, depth) == 0)
        large = large.substr(0, large.size() - std::strlen(depth)) + ".png";
    bool ok = DrawStrip(tb->second, 1, old, outDir + "/images/" + rel, opaque) &&
              DrawStrip(tb->second, 2, old, outDir + "/large/images/" + large, false);
    if (old) cairo_surface_destroy(old);
    if (!ok) return 1;
  }
  pictograms::ReleaseFaces();
  return 0;
}
