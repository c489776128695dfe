// CMacroPageSetup: a page setup change (no area).
#pragma once

#include "engine/undo.h"

class CMacroPageSetup : public CMacroBase {
  DECLARE_DYNAMIC(CMacroPageSetup)
 public:
  CMacroPageSetup(const tagPageSetup& newSetup, const tagPageSetup& oldSetup);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  // The page setup takes the values, as the command and its undo and redo give them: the body
  // is laid out again, the canvas with it, and the caret scrolled into view (else the window
  // redrawn).
  static void Apply(CUndoReplayContext& context, const tagPageSetup& setup);

  // {new, old} of page width, page height, left, right, top, bottom margin.
  LONG m_nValues[6][2];
  // {new, old} of mirror margins, landscape, paper code.
  BYTE m_nFlags[3][2];
};
