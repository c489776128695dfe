/*
 * Exchanges the typing font with a stored one, so each Remove call leaves the record ready for the
 * opposite change.
 */
#include "engine/macrochangefont.h"

#include "engine/pelmoratyping.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroChangeFont, CMacroModifyBase)

CMacroChangeFont::CMacroChangeFont(CPaibanArea* pArea, WORD nOldFont, WORD nNewFont)
    : CMacroModifyBase(pArea, pArea != nullptr ? pArea->m_nCaret : -1, MACRO_KIND_CHANGED, 0),
      m_nFontA(nOldFont),
      m_nFontB(nNewFont) {}

void CMacroChangeFont::Remove(CUndoReplayContext& context) {
  // With A=3 and B=5, this sets 3 and leaves A=5, B=3.
  context.typing.SetTypingFont(m_nFontA);
  m_nFontA = m_nFontB;
  m_nFontB = context.typing.GetTypingFont();
}
