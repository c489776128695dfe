// The palette buttons of the subject toolbars: one drop-down button per group of insert
// commands, opening the group's commands as a grid that can be torn off.
#pragma once

#include "platform/core/types.h"

class CKitToolBar;

// Puts the palette of the menu resource (its first item's popup, titled by the item) on the
// toolbar in place of the placeholder that carries the palette's first command; a toolbar
// without that placeholder is left unchanged.
void AddPaletteMenuButton(CKitToolBar* pToolBar, UINT nMenuID, int nRows);
// Adds the palettes of the toolbar resource to the toolbar (the formula, symbol, liberal-arts,
// geometry, physics and chemistry toolbars and their short layouts 504 and 503); nothing for
// other resources.
void AddPaletteButtons(CKitToolBar* pToolBar, UINT nResourceID);
