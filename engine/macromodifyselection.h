// CMacroModifySelection: a formatting change of a selection whose length stays.
#pragma once

#include "engine/undo.h"
#include "platform/core/file.h"

class CMacroModifySelection : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroModifySelection)
 public:
  CMacroModifySelection(CPaibanArea* pArea, LONG nPos, LONG nAnchor, BYTE bGroupStart);
  // The area's selection, before and after the change.
  void SaveBefore();
  void SaveAfter();
  void Remove(CUndoReplayContext& context) override;

  CMemFile* m_pBefore;  // owned; exchanged with m_pAfter on every application
  CMemFile* m_pAfter;
  LONG m_nAnchor;
  tagMacroRuns m_RunsBefore;  // exchanged with the snapshots
  tagMacroRuns m_RunsAfter;
  ~CMacroModifySelection() override;
};
