// Reference sheets of the looks: every element of a drawing group in its states, drawn by one
// visual manager onto a memory canvas, so that each look (base, Office XP, Office 2003,
// VS2005) can be written to a PNG and checked by eye side by side with the others. The sheet
// functions draw with the colours the global data holds at the time (the tests refresh the
// real ones first), leave the look's settings as they found them, and use their own stand-in
// controls.
#pragma once

#include "canvas_util.h"

class CKitVisualManager;

namespace looksheets {

// Bars, grippers, separators, toolbar buttons, menu system buttons, mini frame borders, popup
// menu parts, menu checks and the customization list.
uitest::KitCanvas* NewBarsCanvas();
void DrawBarsSheet(CDC* pDC, CKitVisualManager* vm);

// Combo and edit borders, check boxes, header items, browse and spin buttons, button groups,
// expand boxes and splitters, the calculator, the editable list and the alpha-drawing variants.
uitest::KitCanvas* NewControlsCanvas();
void DrawControlsSheet(CDC* pDC, CKitVisualManager* vm);

// Docking captions and caption buttons, tabs of every style, tab buttons, status bar, caption
// bar, Outlook bar, sliders, auto-hide buttons, tasks pane and application bar.
uitest::KitCanvas* NewPanesCanvas();
void DrawPanesSheet(CDC* pDC, CKitVisualManager* vm);

// Writes the canvas as a PNG named name into the test output folder, each pixel scaled to a
// scale x scale block so that single pixels can be told apart.
bool SaveSheet(const uitest::KitCanvas& canvas, const char* name, int scale = 1);

}  // namespace looksheets
