// The one-time set-up both programs (the editor and the slide player) run at start, before
// any window exists: the engine's process-wide data, then the settings of the UI library.
#pragma once

// The UI library's settings: the VS2005 look (named by its class, so that the look is chosen
// wherever it is linked), themed buttons, font names drawn in their own faces and the names
// of the engine's 40 standard colours in the colour bars; the engine draws the images of the
// toolbar buttons that insert drawing objects (the objects themselves) as their strips load.
void InitUiLibrarySettings();
// InitEngineGlobals, then InitUiLibrarySettings.
void InitProgram();
