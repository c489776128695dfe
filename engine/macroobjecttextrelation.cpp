#include "engine/macroobjecttextrelation.h"

#include "engine/pelmoraselection.h"
#include "engine/textwrap.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroObjectTextRelation, CMacroBase)

CMacroObjectTextRelation::CMacroObjectTextRelation(CDrawObject* pObject, BYTE nOldMode, BYTE nNewMode)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1), m_pObject(pObject), m_nOldMode(nOldMode), m_nNewMode(nNewMode) {}

// The object is selected and takes the mode through the text-wrap command's own path (the
// history refuses the record that command pushes while it replays).
void CMacroObjectTextRelation::Remove(CUndoReplayContext& context) {
  if (m_pObject == nullptr) return;
  context.selection.SetSelected(m_pObject);
  SetSelectedTextRelation(context.selection, m_nOldMode, context.view, context.undo, context.window);
  // A figure's members had modes of their own.
  if (!m_arrMemberModes.empty()) RestoreFigureMemberModes(m_pObject, m_arrMemberModes, context.view);
}

void CMacroObjectTextRelation::Restore(CUndoReplayContext& context) {
  if (m_pObject == nullptr) return;
  context.selection.SetSelected(m_pObject);
  SetSelectedTextRelation(context.selection, m_nNewMode, context.view, context.undo, context.window);
}

BOOL CMacroObjectTextRelation::Names(const CDrawObject* pObject) const {
  return CMacroBase::Names(pObject) || LiesIn(m_pObject, pObject);
}
