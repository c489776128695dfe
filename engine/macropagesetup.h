// CMacroPageSetup: a page setup change (no area).
#pragma once

#include "engine/undo.h"

class CMacroPageSetup : public CMacroBase {
  DECLARE_DYNAMIC(CMacroPageSetup)
 public:
  CMacroPageSetup(const tagPageSetup& newSetup, const tagPageSetup& oldSetup);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;

  // {new, old} of page width, page height, left, right, top, bottom margin.
  LONG m_nValues[6][2];
  // {new, old} of mirror margins, landscape, paper code.
  BYTE m_nFlags[3][2];
};
