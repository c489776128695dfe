// Reference sheet of the looks' ribbon, planner and grid elements: every element of that
// drawing group in its states, drawn by one visual manager onto a memory canvas, so that each
// look can be written to a PNG and checked by eye beside the others. The sheet draws with the
// colours the global data holds at the time, leaves the look's settings and the alpha-drawing
// flag as it found them, and uses its own stand-in ribbon elements, categories, panels,
// planner views and grids.
#pragma once

#include "tests/support/platform/gdi/canvas_util.h"

class CKitVisualManager;

namespace looksheets {

// A canvas of the sheet's size on the sheet's background colour.
uitest::KitCanvas* NewRibbonCanvas();

// Ribbon: caption line, category with active, highlighted and contextual tabs, panels with
// launch buttons, buttons in every state (split, menu rows, edit boxes, caption buttons),
// default images, separators, quick access toolbar, galleries and colour cells, zoom slider,
// ribbon status bar, key tips, check marks, the recent-files line and the progress caption.
// Planner: captions, caption texts, time bars, working hours, month headers, time line and
// all-day area. Grid: background, header, sort arrows, group row, selection, items, row
// headers, selection fills and expand boxes.
void DrawRibbonPlannerGridSheet(CDC* pDC, CKitVisualManager* vm);

}  // namespace looksheets
