// CMacroObjectTextRelation: an object's layout mode (no area).
#pragma once

#include <vector>

#include "engine/undo.h"

class CMacroObjectTextRelation : public CMacroBase {
  DECLARE_DYNAMIC(CMacroObjectTextRelation)
 public:
  CMacroObjectTextRelation(CDrawObject* pObject, BYTE nOldMode, BYTE nNewMode);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;

  CDrawObject* m_pObject;
  BYTE m_nOldMode;
  BYTE m_nNewMode;
  // For a figure: its members' modes before the change, in member order.
  std::vector<BYTE> m_arrMemberModes;
};
