// CMacroEmpty: clears the history when pushed; changes nothing itself.
#pragma once

#include "engine/undo.h"

class CMacroEmpty : public CMacroBase {
  DECLARE_DYNAMIC(CMacroEmpty)
 public:
  CMacroEmpty();
  void Remove(CUndoReplayContext&) override {}
  void Restore(CUndoReplayContext&) override {}
};
