#include "engine/macrochar.h"

#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratyping.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/areaedit.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroChar, CMacroBase)

CMacroChar::CMacroChar(CPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, BYTE nLead, BYTE nTrail)
    : CMacroBase(pArea, nPos, nKind, bGroupStart),
      m_nLead(nLead),
      m_nTrail(nTrail),
      m_nLinkIndex(-1),
      m_nFont(0),
      m_nLinkStart(-1),
      m_nLinkEnd(-1) {
  if (pArea == nullptr) return;
  // The font of the character: read now, before a deletion takes it, after a typing put it.
  if (nPos >= 0 && nPos < pArea->GetTextLength()) {
    const WORD w = pArea->GetCharAttribute(nPos);
    if (w < ATTR_TRAIL_BYTE) m_nFont = w;
  }
  if (nKind != MACRO_KIND_REMOVED) return;
  // A deleted paragraph end joined two paragraphs: typing it again splits them, and the
  // kept runs give the second its own format back.
  if (nLead == '\r') m_Runs.Save(pArea);
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  if (pPara == nullptr) return;
  const LONG nLength = nTrail != 0 ? 2 : 1;
  for (int i = 0; i < pPara->GetHyperLinkCount(); ++i) {
    const tagHyperLink* pLink = pPara->GetHyperLink(i);
    if (pLink->m_nStart == nPos || pLink->m_nEnd == nPos + nLength) {
      m_nLinkIndex = pLink->m_nStart == nPos ? i : ~i;
      m_nLinkStart = pLink->m_nStart;
      m_nLinkEnd = pLink->m_nEnd;
      break;
    }
  }
}

void CMacroChar::Remove(CUndoReplayContext& context) {
  if (m_pArea == nullptr) return;
  DeselectObject(context);
  // A multi-selection would be what the key deletes (out of the document and out of the
  // history, its members with it): it is dissolved first.
  context.selection.ClearMultiSelection();
  // The character at the caret, not a selection and not a waiting lead byte.
  context.typing.SetEditAnchor(-1);
  context.typing.SetPendingLeadByte(0);
  m_pArea->OnChar(CHAR_DELETE);
}

void CMacroChar::Restore(CUndoReplayContext& context) {
  if (m_pArea == nullptr) return;
  DeselectObject(context);
  context.typing.SetEditAnchor(-1);
  // The character comes back in its own font, byte for byte: a double-byte character as a
  // pair (its lead byte marked as waiting), a single byte of 0x80 and above as one byte.
  const WORD nTypingFont = context.typing.GetTypingFont();
  context.typing.SetTypingFont(m_nFont);
  if (m_nTrail != 0) {
    context.typing.SetPendingLeadByte(m_nLead);
    m_pArea->OnChar(m_nTrail);
  } else {
    context.typing.SetPendingLeadByte(m_nLead >= 0x80 ? PENDING_LEAD_SINGLE : PENDING_LEAD_NONE);
    m_pArea->OnChar(m_nLead);
  }
  context.typing.SetPendingLeadByte(0);
  context.typing.SetTypingFont(nTypingFont);
  if (m_Runs.nTextLength >= 0) {
    m_Runs.Apply(m_pArea);
    m_pArea->LayoutLines(std::max(0, m_pArea->LineFromPosition(ClampPosition(m_pArea, m_nPos)) - 1),
                         LAYOUT_UNTIL_STABLE);
  }

  if (m_nLinkIndex != -1) {
    CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
    const int nIndex = m_nLinkIndex >= 0 ? m_nLinkIndex : ~m_nLinkIndex;
    if (pPara != nullptr && nIndex < pPara->GetHyperLinkCount()) {
      // The link gets the range it had before the deletion.
      tagHyperLink* pLink = pPara->GetHyperLink(nIndex);
      pLink->m_nStart = m_nLinkStart;
      pLink->m_nEnd = m_nLinkEnd;
    }
  }
  RedrawOwner(context.view, FALSE);
}
