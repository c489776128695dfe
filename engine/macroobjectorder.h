// CMacroObjectOrder: an object's place in its layout list (z-order; no area).
#pragma once

#include "engine/undo.h"

class CMacroObjectOrder : public CMacroBase {
  DECLARE_DYNAMIC(CMacroObjectOrder)
 public:
  CMacroObjectOrder(CDrawObject* pObject, LONG nOldIndex, LONG nNewIndex);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;

  CDrawObject* m_pObject;
  LONG m_nOldIndex;
  LONG m_nNewIndex;
};
