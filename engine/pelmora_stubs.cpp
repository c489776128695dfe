// Provisional body of an engine operation that later work provides: the formula-pick overlay
// of table cells (table code). It is defined weak: the real definition, wherever it is linked,
// replaces it. Until then the engine draws no overlay, so that engines can be made, laid out,
// painted and tested.
#include "engine/pelmora.h"

#define ENGINE_PROVISIONAL __attribute__((weak))

ENGINE_PROVISIONAL void CPelmora::DrawFormulaPick(Gdiplus::Graphics*) {}
