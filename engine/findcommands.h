// Find, find next and replace in a document engine (engine/findcommands.cpp describes the
// search). The engine's OnFind, FindNext and OnReplace hand the commands to these.
#pragma once

#include "platform/core/types.h"

class CPelmora;

// Command 57636: the find dialog on the search pattern; on OK the first search.
void FindWithDialog(CPelmora& engine);
// Command 51139 (F3) with bFirst 0, and the find dialog's first search: the object
// patterns, else the text pattern from the current area on, through the following child
// areas of its object and out to the parent areas up to the body. The hit is selected and
// brought into the window; nothing found shows 9490. Nothing before a first find.
void FindNextHit(CPelmora& engine, BOOL bFirst);
// Command 57641: the replace dialog. OK replaces every occurrence of the find text in the
// current area from the selection or the caret on in the dialog's direction (never in the
// protected range) as one undo step and closes the dialog; with no occurrence it shows 9490
// and the dialog stays open. Cancel runs FindNext (1) with the search pattern as it is.
void ReplaceWithDialog(CPelmora& engine);
