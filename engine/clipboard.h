// Copy and paste of a document engine through the clipboard: the formats and what is pasted
// first are described in engine/clipboard.cpp. The engine's CopyToClipboard and
// PasteFromClipboard hand the commands to these.
#pragma once

#include "platform/core/types.h"

class CPelmora;

// Puts the selected text range, or the selected geometry object, on the clipboard in the
// program's exchange format (with the style tables) and as plain text. FALSE when nothing
// could be copied (the clipboard is then untouched) or the clipboard failed.
BOOL CopySelectionToClipboard(CPelmora& engine);
// Inserts the clipboard's content at the engine's caret: the exchange format, else plain
// text, else an enhanced metafile, else a bitmap.
void PasteClipboardContent(CPelmora& engine);
