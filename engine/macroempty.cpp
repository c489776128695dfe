/*
 * Carries no area and position -1, so replay has no target.
 */
#include "engine/macroempty.h"

IMPLEMENT_DYNAMIC(CMacroEmpty, CMacroBase)

CMacroEmpty::CMacroEmpty() : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1) {}
