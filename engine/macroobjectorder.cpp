/*
 * Undoes and redoes the move of an object within its layout list. Remove and Restore share one
 * helper and pass it the two indices in opposite order, so the record itself does not change.
 */
#include "engine/macroobjectorder.h"

#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "model/paraarea.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroObjectOrder, CMacroBase)

CMacroObjectOrder::CMacroObjectOrder(CDrawObject* pObject, LONG nOldIndex, LONG nNewIndex)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1), m_pObject(pObject), m_nOldIndex(nOldIndex), m_nNewIndex(nNewIndex) {}

namespace {

// Moves the object from one index of its layout list to another; nothing when the list no
// longer holds it at the first index.
void MoveInLayoutList(const CPelmoraView& view, CDrawObject* pObject, LONG nFrom, LONG nTo) {
  if (pObject == nullptr) return;
  CObArray* pList = pObject->GetLayoutList();
  if (pList == nullptr || nFrom < 0 || nFrom >= pList->GetSize() || (*pList)[nFrom] != pObject) return;
  pList->RemoveAt(nFrom);
  // The target index counts in the list without the object, and the clamp uses that shorter size.
  // In a list of 4, a move from 0 to 3 leaves 3 entries, and inserting at 3 puts the object last.
  pList->InsertAt(std::max<LONG>(0, std::min<LONG>(nTo, pList->GetSize())), pObject);
  RedrawOwner(view, FALSE);
}

}  // namespace

void CMacroObjectOrder::Remove(CUndoReplayContext& context) {
  MoveInLayoutList(context.view, m_pObject, m_nNewIndex, m_nOldIndex);
}
void CMacroObjectOrder::Restore(CUndoReplayContext& context) {
  MoveInLayoutList(context.view, m_pObject, m_nOldIndex, m_nNewIndex);
}

BOOL CMacroObjectOrder::Names(const CDrawObject* pObject) const {
  return CMacroBase::Names(pObject) || LiesIn(m_pObject, pObject);
}
