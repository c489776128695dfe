#include "engine/macroempty.h"

#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo_internal.h"
#include "model/areaedit.h"
#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"
#include "platform/app/cmdtarget.h"
#include "platform/app/wnd.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroEmpty, CMacroBase)

CMacroEmpty::CMacroEmpty() : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1) {}
