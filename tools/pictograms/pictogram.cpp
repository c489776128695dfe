// The table of all pictograms and their rendering at a size.
#include "tools/pictograms/pictogram.h"

#include <fontconfig/fontconfig.h>

#include <map>

namespace pictograms {

// The map is built once, at the first call. emplace keeps the entry already there, so the earlier
// list wins for a repeated command; toolbars must stay ahead of palettes.
const Entry* Find(unsigned command) {
  static const std::map<unsigned, const Entry*> all = [] {
    std::map<unsigned, const Entry*> m;
    // A command on a toolbar and on a palette has one pictogram: the toolbar's drawing.
    for (const auto* list :
         {&StandardToolbar(), &FormatToolbar(), &TableToolbar(), &DrawingToolbar(), &GeometryToolbar(),
          &FormulaToolbar(), &SubjectToolbars(), &SymbolPalettes(), &FormulaPalettes(), &PinyinPalette(),
          &PointsAndCurvesPalettes(), &ShapePalettes(), &SolidsPalette(), &AnalyticPalettes(), &AutoShapePalettes(),
          &MechanicsPalettes(), &CircuitPalettes(), &PhysicsObjectsPalette(), &ChemistryPalettes(),
          &ApparatusSetsPalette()})
      for (const Entry& e : *list) m.emplace(e.command, &e);
    return m;
  }();
  auto it = all.find(command);
  return it == all.end() ? nullptr : it->second;
}

DrawFn Same(unsigned command) {
  // The lookup waits until drawing: Find builds its map from the lists that call Same, so looking
  // up here would re-enter their construction.
  return [command](Pen& p) {
    const Entry* e = Find(command);
    if (e && e->draw) e->draw(p);
  };
}

bool Render(unsigned command, int w, int h, uint8_t* argb, int stride) {
  const Entry* e = Find(command);
  if (!e) return false;
  // The surface draws straight into the caller's buffer, without a copy.
  cairo_surface_t* s = cairo_image_surface_create_for_data(argb, CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  double k = h / 15.0;
  // Centres the grid in device pixels, hence before the scale: for 40 x 30, k = 2 and the offset
  // is (40 - 32) / 2 = 4.
  cairo_translate(cr, (w - 16 * k) / 2, 0);
  cairo_scale(cr, k, k);
  Pen pen(cr);
  if (e->draw)
    e->draw(pen);
  else
    pen.Symbol(e->symbol);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  return true;
}

void ReleaseFaces() {
  // Cairo goes first, as its font caches hold fontconfig objects.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace pictograms
