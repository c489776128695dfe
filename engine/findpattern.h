// The search pattern that find, replace, find next and find in files share: a small document
// of its own, edited in the find dialog with the same engine as any document (formatted text
// and drawing objects), kept for the whole run.
#pragma once

#include "engine/dialoghooks.h"
#include "engine/dialogpelmora.h"
#include "platform/core/types.h"

class CDialogPelmora;

// The pattern engine, constructed before main. Its client rectangle stays empty until the
// find dialog first shows it; every opening of that dialog binds it to its own window.
extern CDialogPelmora& g_FindPattern;
// 1 once a pattern was confirmed in the find dialog (find next may run).
extern BYTE g_bHasFindPattern;
// The find dialog's direction: 0 forward, 1 backward, 2 the whole document. Find in files
// sets 0.
extern BYTE g_nFindScope;
// The texts and options of the last replace: the replace dialog opens with them again.
extern tagReplaceValues g_ReplaceValues;
