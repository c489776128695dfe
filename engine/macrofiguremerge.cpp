/*
 * Moves a merged figure's members and hot joins between it and the figure that took them over.
 * Remove rebuilds the figure from the stored members and joins, while Restore merges whatever the
 * figure holds at that moment. m_bOwns ties the two together: each runs only in the state the
 * other leaves behind, and the flag also decides who frees the figure.
 */
#include "engine/macrofiguremerge.h"

#include <algorithm>
#include <utility>

#include "engine/figurelinks.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoraselection.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroFigureMerge, CMacroBase)

namespace {

// Order matters: a join of X to Y does not equal one of Y to X.
bool SameJoin(const CHotJoin& a, const CHotJoin& b) {
  return a.m_pFirst == b.m_pFirst && a.m_pSecond == b.m_pSecond && a.m_nFirstIndex == b.m_nFirstIndex &&
         a.m_nSecondIndex == b.m_nSecondIndex;
}

}  // namespace

CMacroFigureMerge::CMacroFigureMerge(CGeometryObject* pFigure, CGeometryObject* pInto,
                                     std::vector<CGeometryObject*> members, std::vector<bool> alsoInto,
                                     std::vector<CHotJoin> joins, LONG nListIndex, BYTE bGroupStart)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, bGroupStart),
      m_pFigure(pFigure),
      m_pInto(pInto),
      m_members(std::move(members)),
      m_alsoInto(std::move(alsoInto)),
      m_joins(std::move(joins)),
      m_nListIndex(nListIndex),
      m_bOwns(1) {
  // Remove indexes both vectors with the same i, so missing flags are filled with false and
  // surplus ones dropped.
  m_alsoInto.resize(m_members.size(), false);
}

CMacroFigureMerge::~CMacroFigureMerge() {
  // Once Remove has put the figure back, the document holds it, and deleting it here would leave
  // dangling pointers.
  if (m_bOwns != 0) delete m_pFigure;
}

void CMacroFigureMerge::Remove(CUndoReplayContext& context) {
  CFigureGroupServices* pInto = GetFigureServices(m_pInto);
  CFigureGroupServices* pFigure = GetFigureServices(m_pFigure);
  if (m_bOwns == 0 || pInto == nullptr || pFigure == nullptr) return;
  // The figure back in its area, at its place in the list.
  m_pFigure->RegisterWithParent();
  // Registering must come first: only a listed figure can be moved to its old index.
  MoveToListPlace(m_pFigure, m_nListIndex);
  // Its members leave the other figure (those that were not members of it before) and come back
  // in their order.
  m_pFigure->m_links.m_arrDependents.RemoveAll();
  for (size_t i = 0; i < m_members.size(); ++i) {
    CGeometryObject* pMember = m_members[i];
    // A member that belonged to both figures before the merge just regains this parent; one that
    // came over through the merge has its parent exchanged and leaves m_pInto.
    if (m_alsoInto[i] || !ListsParent(pMember, m_pInto)) {
      pMember->AppendParent(m_pFigure);
    } else {
      pMember->ReplaceParent(m_pInto, m_pFigure);
      m_pInto->RemoveDependent(pMember);
    }
    m_pFigure->AppendDependent(pMember);
  }
  // Its joins go back to it.
  for (const CHotJoin& join : m_joins) {
    // Only the first equal join is taken out per stored join, so duplicates are removed one for
    // one.
    for (int j = 0; j < pInto->GetHotJoinCount(); ++j)
      if (SameJoin(pInto->GetHotJoin(j), join)) {
        pInto->RemoveHotJoin(j);
        break;
      }
    pFigure->AppendHotJoin(join);
  }
  pInto->UpdateBounds();
  pFigure->UpdateBounds();
  m_bOwns = 0;
  InvalidateOwner(context.view, FALSE);
}

void CMacroFigureMerge::Restore(CUndoReplayContext& context) {
  CFigureGroupServices* pInto = GetFigureServices(m_pInto);
  CFigureGroupServices* pFigure = GetFigureServices(m_pFigure);
  if (m_bOwns != 0 || pInto == nullptr || pFigure == nullptr) return;
  // As the join merged it: the members over to the other figure, then the joins; the figure
  // leaves its area.
  for (int i = 0; i < m_pFigure->GetDependentCount(); ++i) {
    CGeometryObject* pMember = m_pFigure->GetDependent(i);
    if (pMember == nullptr) continue;
    // A member already under m_pInto only drops this parent, since replacing it would list m_pInto
    // twice.
    if (ListsParent(pMember, m_pInto))
      pMember->RemoveParent(m_pFigure);
    else
      pMember->ReplaceParent(m_pFigure, m_pInto);
    if (!ListsDependent(m_pInto, pMember)) m_pInto->AppendDependent(pMember);
  }
  // Joins are copied before the originals are removed, and removal runs from the end so that the
  // remaining indexes stay valid.
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) pInto->AppendHotJoin(pFigure->GetHotJoin(j));
  while (pFigure->GetHotJoinCount() > 0) pFigure->RemoveHotJoin(pFigure->GetHotJoinCount() - 1);
  m_pFigure->m_links.m_arrDependents.RemoveAll();
  if (CDrawObject* pArea = m_pFigure->FindHostArea()) pArea->RemoveObject(m_pFigure);
  // The selection must not keep pointing at a figure that the record may later delete.
  if (context.selection.GetSelected() == m_pFigure) context.selection.SetSelected(nullptr);
  pInto->UpdateBounds();
  m_bOwns = 1;
  InvalidateOwner(context.view, FALSE);
}

BOOL CMacroFigureMerge::Names(const CDrawObject* pObject) const {
  if (CMacroBase::Names(pObject) || LiesIn(m_pFigure, pObject) || LiesIn(m_pInto, pObject)) return TRUE;
  for (const CGeometryObject* pMember : m_members)
    if (LiesIn(pMember, pObject)) return TRUE;
  return FALSE;
}
