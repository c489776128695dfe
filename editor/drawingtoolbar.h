// The drawing toolbar's selection-dependent tail: after its 25 fixed buttons, a separator and
// one button for every geometric construction that applies to the selected object. The tail is
// rebuilt when the selection changes and cut off before the layout is saved.
#pragma once

#include "platform/core/types.h"

class CDrawObject;
class CKitToolBar;
class CPelmora;

enum : int {
  DRAWING_TOOLBAR_FIXED_BUTTONS = 25,
  CONSTRUCTION_COMMAND_COUNT = 86,
};

// The construction commands in the order of their buttons.
extern const WORD g_ConstructionCommands[CONSTRUCTION_COMMAND_COUNT];

// The drawing toolbar (set by the main frame) and the selection the tail was last built for.
extern CKitToolBar* g_pDrawingToolBar;
extern CDrawObject* g_pLastSelectedObject;

// Keeps the tail of the toolbar (nFixed fixed buttons) in step with the engine's selection; a
// null engine removes the tail.
void RebuildDrawingToolbarButtons(CPelmora* pEngine, CKitToolBar* pToolBar, int nFixed);
// The rebuild with the active document's engine and the drawing toolbar.
void UpdateDrawingToolBar();
// Removes the tail (before the layout is saved).
void TrimDrawingToolBar();
