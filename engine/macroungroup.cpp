/*
 * Undoes and redoes the release of members from a figure. The constructor notes the members, the
 * joins and the figure's place in its list, so it must run before anything is released. Ungroup
 * does the release, and Restore repeats it; Remove builds the figure up again from the notes. When
 * every member is freed, the figure leaves its area and belongs to this record until Remove puts
 * it back.
 */
#include "engine/macroungroup.h"

#include <algorithm>
#include <utility>

#include "engine/ownerwnd.h"
#include "engine/pelmoraselection.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroUngroup, CMacroBase)

CMacroUngroup::CMacroUngroup(CGeometryObject* pFigure, std::vector<bool> freed, BYTE bGroupStart)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, bGroupStart),
      m_pFigure(pFigure),
      m_freed(std::move(freed)),
      m_nListIndex(-1),
      m_bOwns(0) {
  for (int i = 0; i < pFigure->GetDependentCount(); ++i) m_members.push_back(pFigure->GetDependent(i));
  // The flags run parallel to m_members; a member without a flag counts as not freed.
  m_freed.resize(m_members.size(), false);
  if (CFigureGroupServices* pServices = GetFigureServices(pFigure))
    for (int j = 0; j < pServices->GetHotJoinCount(); ++j) m_joins.push_back(pServices->GetHotJoin(j));
  m_nListIndex = LayoutListIndex(pFigure);
}

CMacroUngroup::~CMacroUngroup() {
  // The figure is deleted only while it is out of its area; otherwise it is still in use there.
  if (m_bOwns != 0) delete m_pFigure;
}

bool CMacroUngroup::Dissolves() const {
  // This is also true for a figure without members, as all_of holds for an empty range.
  return std::all_of(m_freed.begin(), m_freed.end(), [](bool b) { return b; });
}

void CMacroUngroup::Remove(CUndoReplayContext& context) {
  CFigureGroupServices* pFigure = GetFigureServices(m_pFigure);
  if (pFigure == nullptr) return;
  if (m_bOwns != 0) {
    // The figure back in its area, at its place in the list.
    m_pFigure->RegisterWithParent();
    MoveToListPlace(m_pFigure, m_nListIndex);
    m_bOwns = 0;
  }
  // Its members and joins as they were, in their order.
  m_pFigure->m_links.m_arrDependents.RemoveAll();
  for (size_t i = 0; i < m_members.size(); ++i) {
    // Only freed members lost their link to the figure, so only they get it back; the others would
    // have it twice. The figure's own list was emptied and takes them all: if B of A, B, C was
    // freed, it goes from A, C to A, B, C.
    if (m_freed[i]) m_members[i]->AppendParent(m_pFigure);
    m_pFigure->AppendDependent(m_members[i]);
  }
  while (pFigure->GetHotJoinCount() > 0) pFigure->RemoveHotJoin(pFigure->GetHotJoinCount() - 1);
  for (const CHotJoin& join : m_joins) pFigure->AppendHotJoin(join);
  pFigure->UpdateBounds();
  InvalidateOwner(context.view, FALSE);
}

void CMacroUngroup::Restore(CUndoReplayContext& context) { Ungroup(context.selection, context.view); }

void CMacroUngroup::Ungroup(CPelmoraSelection& selection, const CPelmoraView& view) {
  CFigureGroupServices* pFigure = GetFigureServices(m_pFigure);
  // A figure this record already owns has been dissolved and must not be disposed of again.
  if (pFigure == nullptr || m_bOwns != 0) return;
  for (size_t i = 0; i < m_members.size(); ++i) {
    if (!m_freed[i]) continue;
    CGeometryObject* pMember = m_members[i];
    pMember->RemoveParent(m_pFigure);
    m_pFigure->RemoveDependent(pMember);
    // Joins that name a freed member have nothing to hold any more.
    for (int j = pFigure->GetHotJoinCount() - 1; j >= 0; --j) {
      const CHotJoin& join = pFigure->GetHotJoin(j);
      // The loop counts down, so removing a join does not shift those still to be looked at.
      if (join.m_pFirst == pMember || join.m_pSecond == pMember) pFigure->RemoveHotJoin(j);
    }
  }
  if (Dissolves()) {
    // Out of its area: the selection forgets it, and this record keeps it.
    std::vector<CGeometryObject*> kept;
    // While the collector is set, the disposed figure is handed over instead of deleted. It has to
    // be reset to null before the local vector goes out of scope.
    selection.KeepDisposedFigures(&kept);
    selection.DisposeFigure(m_pFigure);
    selection.KeepDisposedFigures(nullptr);
    m_bOwns = 1;
  } else {
    pFigure->UpdateBounds();
  }
  InvalidateOwner(view, FALSE);
}

BOOL CMacroUngroup::Names(const CDrawObject* pObject) const {
  if (CMacroBase::Names(pObject) || LiesIn(m_pFigure, pObject)) return TRUE;
  // Members are checked one by one, because a freed member no longer lies in the figure.
  for (const CGeometryObject* pMember : m_members)
    if (LiesIn(pMember, pObject)) return TRUE;
  return FALSE;
}
