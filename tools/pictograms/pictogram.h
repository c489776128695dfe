// Pictograms of toolbar and palette buttons: one short drawing per command, grouped by
// toolbar (one file each), drawn in the shared style of pen.h. The build draws them into the
// toolbar strips that the resource script embeds (see main.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/pictograms/pen.h"

namespace pictograms {

using DrawFn = std::function<void(Pen&)>;

// A command's pictogram: its drawing, or for a button that inserts a symbol, the symbol
// itself (UTF-8), drawn in the ink from a math face.
struct Entry {
  unsigned command;
  DrawFn draw;
  const char* symbol = nullptr;
};

// The drawings of each toolbar (standard.cpp, format.cpp, ...) and palette.
const std::vector<Entry>& StandardToolbar();
const std::vector<Entry>& FormatToolbar();
const std::vector<Entry>& TableToolbar();
const std::vector<Entry>& DrawingToolbar();
const std::vector<Entry>& GeometryToolbar();
const std::vector<Entry>& FormulaToolbar();
const std::vector<Entry>& SubjectToolbars();          // symbols, physics, chemistry, liberal arts
const std::vector<Entry>& SymbolPalettes();           // relations, operators, arrows, sets, signs, Greek
const std::vector<Entry>& FormulaPalettes();          // the formula templates of the formula toolbar's palettes
const std::vector<Entry>& PinyinPalette();            // vowels with their tones
const std::vector<Entry>& PointsAndCurvesPalettes();  // points and lines, curves
const std::vector<Entry>& ShapePalettes();            // polygons, triangles, circles
const std::vector<Entry>& SolidsPalette();            // prisms, pyramids, round solids
const std::vector<Entry>& AnalyticPalettes();         // analytic geometry, dimensions, array copies
const std::vector<Entry>& AutoShapePalettes();        // block arrows, flowchart, outlines and brackets
const std::vector<Entry>& MechanicsPalettes();        // mechanics and heat, optics
const std::vector<Entry>& CircuitPalettes();          // electricity, electromagnetism
const std::vector<Entry>& PhysicsObjectsPalette();    // real objects and people
const std::vector<Entry>& ChemistryPalettes();        // apparatus, equations, organic chemistry
const std::vector<Entry>& ApparatusSetsPalette();     // whole apparatus

// The pictogram of a command; null when it has none yet (its button keeps its old tile).
const Entry* Find(unsigned command);

// The drawing of another command that inserts the same thing (a caliper on the physics
// palettes, a test tube on the physics and chemistry ones).
DrawFn Same(unsigned command);

// Draws a command's pictogram into a w x h ARGB32 (premultiplied, cairo's layout) buffer of
// `stride` bytes a row, scaled from the 16 x 15 grid by h / 15, on a transparent background.
// False when the command has no drawing.
bool Render(unsigned command, int w, int h, uint8_t* argb, int stride);

// Lets go of the faces the symbols were drawn with (cairo's and fontconfig's caches); called
// once when a program is done drawing pictograms, so that nothing is left allocated.
void ReleaseFaces();

}  // namespace pictograms
