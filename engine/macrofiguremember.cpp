#include "engine/macrofiguremember.h"

IMPLEMENT_DYNAMIC(CMacroFigureMember, CMacroBase)

CMacroFigureMember::CMacroFigureMember(CGeometryObject* pFigure, CGeometryObject* pMember, BYTE bGroupStart)
    : CMacroBase(nullptr, -1, MACRO_KIND_ADDED, bGroupStart), m_pFigure(pFigure), m_pMember(pMember) {}

void CMacroFigureMember::Remove(CPelmora*) {
  if (m_pFigure == nullptr || m_pMember == nullptr) return;
  m_pMember->RemoveParent(m_pFigure);
  m_pFigure->RemoveDependent(m_pMember);
  if (CFigureGroupServices* pFigure = GetFigureServices(m_pFigure)) pFigure->UpdateBounds();
}

void CMacroFigureMember::Restore(CPelmora*) {
  if (m_pFigure == nullptr || m_pMember == nullptr) return;
  m_pMember->AppendParent(m_pFigure);
  m_pFigure->AppendDependent(m_pMember);
  if (CFigureGroupServices* pFigure = GetFigureServices(m_pFigure)) pFigure->UpdateBounds();
}
