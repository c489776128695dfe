// Provisional bodies of engine operations that later work provides: the caret and status
// bar (keyboard and caret code) and the formula-pick overlay of table cells (table code).
// Each is defined weak: the real definition, wherever it is linked, replaces it. Until then
// the engine does nothing here, so that engines can be made, laid out, painted and tested.
#include "engine/pelmora.h"

#define ENGINE_PROVISIONAL __attribute__((weak))

ENGINE_PROVISIONAL void CPelmora::UpdateCaret() {}
ENGINE_PROVISIONAL void CPelmora::UpdateStatusBar() {}
ENGINE_PROVISIONAL void CPelmora::DrawFormulaPick(Gdiplus::Graphics*) {}
