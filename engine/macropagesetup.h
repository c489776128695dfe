// CMacroPageSetup: a page setup change (no area).
#pragma once

#include "engine/undo.h"

class CMacroPageSetup : public CMacroBase {
  DECLARE_DYNAMIC(CMacroPageSetup)
 public:
  CMacroPageSetup(CPelmora* pEngine, const tagPageSetup& newSetup, const tagPageSetup& oldSetup);
  void Remove(CPelmora* pEngine) override;
  void Restore(CPelmora* pEngine) override;

  CPelmora* m_pEngine;
  // {new, old} of page width, page height, left, right, top, bottom margin.
  LONG m_nValues[6][2];
  // {new, old} of mirror margins, landscape, paper code.
  BYTE m_nFlags[3][2];
};
