#include "engine/macroobjecttextrelation.h"

#include "engine/pelmora.h"
#include "engine/undo_internal.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroObjectTextRelation, CMacroBase)

CMacroObjectTextRelation::CMacroObjectTextRelation(CDrawObject* pObject, BYTE nOldMode, BYTE nNewMode)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1), m_pObject(pObject), m_nOldMode(nOldMode), m_nNewMode(nNewMode) {}

// The object is selected and takes the mode through the text-wrap command's own path (the
// history refuses the record that command pushes while it replays).
void CMacroObjectTextRelation::Remove(CPelmora* pEngine) {
  if (m_pObject == nullptr) return;
  pEngine->GetSelection().SetSelected(m_pObject);
  pEngine->SetObjectTextRelation(m_nOldMode);
}

void CMacroObjectTextRelation::Restore(CPelmora* pEngine) {
  if (m_pObject == nullptr) return;
  pEngine->GetSelection().SetSelected(m_pObject);
  pEngine->SetObjectTextRelation(m_nNewMode);
}

BOOL CMacroObjectTextRelation::Names(const CDrawObject* pObject) const {
  return CMacroBase::Names(pObject) || LiesIn(m_pObject, pObject);
}
