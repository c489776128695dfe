// What the combo box uses of its list ("ComboLBox") beyond the LB_ messages.
#pragma once

#include "platform/core/types.h"

// Row of the list under a screen point; *inside tells whether the point is over a row.
int CtlListItemFromScreen(HWND list, POINT screen, bool* inside);
// Draws row `index` of the list into dc at rc (the combo's selection field uses it).
void CtlListDrawItemInto(HWND list, HDC dc, int index, const RECT& rc, bool selected, bool focus, bool comboEdit);
// Height of the first maxItems rows (one row's height when the list is empty).
int CtlListTotalHeight(HWND list, int maxItems);
// Shows or hides the focus rectangle of the list's caret row (a dropped list looks focused).
void CtlListSetFocusLook(HWND list, bool focus);
