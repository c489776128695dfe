/*
 * Takes one hot join out of a figure or puts it back, finding it by value because the record
 * stores a copy of the join and no index.
 */
#include "engine/macrohotjoin.h"
#include "engine/undo_internal.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroHotJoin, CMacroBase)

CMacroHotJoin::CMacroHotJoin(CGeometryObject* pFigure, const CHotJoin& join, BYTE bGroupStart)
    : CMacroBase(nullptr, -1, MACRO_KIND_REMOVED, bGroupStart), m_pFigure(pFigure), m_Join(join) {}

void CMacroHotJoin::Remove(CUndoReplayContext&) {
  CFigureGroupServices* pFigure = GetFigureServices(m_pFigure);
  if (pFigure == nullptr) return;
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CHotJoin& join = pFigure->GetHotJoin(j);
    if (join.m_pFirst == m_Join.m_pFirst && join.m_pSecond == m_Join.m_pSecond &&
        join.m_nFirstIndex == m_Join.m_nFirstIndex && join.m_nSecondIndex == m_Join.m_nSecondIndex) {
      pFigure->RemoveHotJoin(j);
      // Stopping at the first match leaves a second, equal join in place and avoids using indexes
      // shifted by the removal.
      return;
    }
  }
}

void CMacroHotJoin::Restore(CUndoReplayContext&) {
  // With no index stored, the join is appended rather than returned to its former slot.
  if (CFigureGroupServices* pFigure = GetFigureServices(m_pFigure)) pFigure->AppendHotJoin(m_Join);
}

BOOL CMacroHotJoin::Names(const CDrawObject* pObject) const {
  return CMacroBase::Names(pObject) || LiesIn(m_pFigure, pObject);
}
