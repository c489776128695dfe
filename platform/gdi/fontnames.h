// The installed fonts by name, for lists that show names (the font boxes).
#pragma once

#include "platform/gdi/text.h"

// EnumFontFamiliesExA for lists that show names: the same fonts in the same order, with their
// names, character sets, scripts and pitches, but no text metrics (all 0, as the LOGFONTA's
// height and width), so that no face is opened: a list of every installed font fills at once.
int EnumFontFamilyNamesA(LPLOGFONTA lf, FONTENUMPROCA proc, LPARAM lParam);
