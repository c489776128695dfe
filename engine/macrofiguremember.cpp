/*
 * Undoes and redoes a figure membership by editing both sides of the link, the member's parents
 * and the figure's dependents, then recomputing the figure's bounds; changing one side alone would
 * leave the two lists disagreeing.
 */
#include "engine/macrofiguremember.h"
#include "engine/undo_internal.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroFigureMember, CMacroBase)

CMacroFigureMember::CMacroFigureMember(CGeometryObject* pFigure, CGeometryObject* pMember, BYTE bGroupStart)
    : CMacroBase(nullptr, -1, MACRO_KIND_ADDED, bGroupStart), m_pFigure(pFigure), m_pMember(pMember) {}

void CMacroFigureMember::Remove(CUndoReplayContext&) {
  if (m_pFigure == nullptr || m_pMember == nullptr) return;
  m_pMember->RemoveParent(m_pFigure);
  m_pFigure->RemoveDependent(m_pMember);
  if (CFigureGroupServices* pFigure = GetFigureServices(m_pFigure)) pFigure->UpdateBounds();
}

void CMacroFigureMember::Restore(CUndoReplayContext&) {
  if (m_pFigure == nullptr || m_pMember == nullptr) return;
  m_pMember->AppendParent(m_pFigure);
  m_pFigure->AppendDependent(m_pMember);
  if (CFigureGroupServices* pFigure = GetFigureServices(m_pFigure)) pFigure->UpdateBounds();
}

BOOL CMacroFigureMember::Names(const CDrawObject* pObject) const {
  // Either end counts, because replay dereferences the plain pointers to both the figure and its
  // member.
  return CMacroBase::Names(pObject) || LiesIn(m_pFigure, pObject) || LiesIn(m_pMember, pObject);
}
