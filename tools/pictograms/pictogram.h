// Pictograms of toolbar and palette buttons: one short drawing per command, grouped by
// toolbar (one file each), drawn in the shared style of pen.h. The build draws them into the
// toolbar strips that the resource script embeds (see main.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pictograms/pen.h"

namespace pictograms {

using DrawFn = void (*)(Pen&);

struct Entry {
  unsigned command;
  DrawFn draw;
};

// The drawings of each toolbar (standard.cpp, format.cpp, ...).
const std::vector<Entry>& StandardToolbar();
const std::vector<Entry>& FormatToolbar();
const std::vector<Entry>& TableToolbar();
const std::vector<Entry>& DrawingToolbar();
const std::vector<Entry>& GeometryToolbar();
const std::vector<Entry>& FormulaToolbar();
const std::vector<Entry>& SubjectToolbars();  // symbols, physics, chemistry, liberal arts

// The drawing of a command; null when it has none yet (its button keeps its old tile).
DrawFn Find(unsigned command);

// Draws a command's pictogram into a w x h ARGB32 (premultiplied, cairo's layout) buffer of
// `stride` bytes a row, scaled from the 16 x 15 grid by h / 15, on a transparent background.
// False when the command has no drawing.
bool Render(unsigned command, int w, int h, uint8_t* argb, int stride);

}  // namespace pictograms
