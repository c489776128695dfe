// CMacroSelection: an inserted (MACRO_KIND_ADDED) or deleted (MACRO_KIND_REMOVED) text range [min(pos, end),
// max(pos, end)) with its objects, kept in the range form.
#pragma once

#include "engine/undo.h"
#include "platform/core/file.h"

class CMacroSelection : public CMacroBase {
  DECLARE_DYNAMIC(CMacroSelection)
 public:
  CMacroSelection(CPaibanArea* pArea, LONG nPos, LONG nEnd, SHORT nKind, BYTE bGroupStart);
  ~CMacroSelection() override;
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;

  CMemFile m_Snapshot;
  LONG m_nEnd;
  tagMacroRuns m_Runs;  // the area's paragraph runs with the range in place
  CDWordArray m_arrLinks;  // (index, start, end) per hyperlink, deletions in paragraph areas
  tagMacroCell m_CellBefore;
  tagMacroCell m_CellAfter;
};
