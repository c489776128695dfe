// Reference sheets of the looks: every element of a drawing group in its states, drawn by one
// visual manager onto a memory canvas, so that each look (base, Office XP, Office 2003,
// VS2005) can be written to a PNG and checked by eye side by side with the others. The sheet
// functions draw with the colours the global data holds at the time (the tests refresh the
// real ones first), leave the look's settings as they found them, and use their own stand-in
// controls.
#pragma once

#include <string>

#include "tests/support/platform/gdi/canvas_util.h"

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

// Draws the bars, controls and panes sheets (and with ribbon the ribbon, planner and grid
// sheet) in one look and writes them into the test output folder as prefix_bars.png,
// prefix_controls.png, prefix_panes.png (pixels doubled) and prefix_ribbon.png; a failed write
// or an empty ribbon sheet fails the running test.
void SaveLookSheets(CKitVisualManager* vm, const std::string& prefix, bool ribbon);

}  // namespace looksheets
