// The button image of a command that inserts a drawing object: the object itself. The command's
// type id comes from the insertion tables (engine/inserttables.h), the object is made through
// the type-id table in a sample document of its own, set up with its default settings as the
// command would set it up (model/samplesetup.h: nothing asks the user), and drawn scaled to
// fit the button, centred. A family therefore shows its objects on its palettes as soon as its
// classes are part of the program; a command whose class is not, or whose object cannot be
// made without asking the user (a picture needs its file), has no image here and its button
// keeps its drawn pictogram.
#pragma once

#include "platform/core/types.h"

// Type id of the object a palette or construction command inserts; 0 when the command inserts
// none or its type follows from the selection.
LONG GetCommandObjectType(UINT nCommand);

// Draws the object into cx x cy pixels: top-down rows of 0xAARRGGBB with the colour multiplied
// by alpha, transparent around the object. FALSE (the pixels left alone) when the command has
// no object image.
BOOL DrawCommandObjectImage(UINT nCommand, int cx, int cy, DWORD* pBits);
