// What the engine answers to geometry objects (pending object, multi-selection, rotate mode,
// button state, the selected object) and to the line layout engine (modified flag, view
// updates, window points, the text-only hit test of Ctrl clicks, contents page labels).
// The multi-selection itself is made and dissolved in engine/grouping.cpp.
#include "engine/inputmodes.h"
#include "engine/paint.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "model/areaedit.h"
#include "model/geomcombo.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

// The view commands switch these; they start off.
__attribute__((weak)) BOOL g_bContinuousDraw = FALSE;
__attribute__((weak)) BOOL g_bCtrlObjectPick = FALSE;

namespace {

}  // namespace

// The press of a double click, and its release: a double click on linked text follows the
// link when the button comes up.
BOOL CPelmora::IsReplayingDoubleClick() const {
  return GetSelection().GetDoubleClick() != 0 || GetSelection().GetDoubleClickHeld() != 0;
}

void CPelmora::EndButtonDown() { GetSelection().SetButtonDown(0); }

