#include "engine/macrochangefont.h"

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

IMPLEMENT_DYNAMIC(CMacroChangeFont, CMacroModifyBase)

CMacroChangeFont::CMacroChangeFont(CPaibanArea* pArea, WORD nOldFont, WORD nNewFont)
    : CMacroModifyBase(pArea, pArea != nullptr ? pArea->m_nCaret : -1, MACRO_KIND_CHANGED, 0),
      m_nFontA(nOldFont),
      m_nFontB(nNewFont) {}

void CMacroChangeFont::Remove(CPelmora* pEngine) {
  pEngine->GetTyping().SetTypingFont(m_nFontA);
  m_nFontA = m_nFontB;
  m_nFontB = pEngine->GetTyping().GetTypingFont();
}
