// CMacroModifyTableSelection: a table operation's change of a range whose length may change.
#pragma once

#include "engine/undo.h"
#include "platform/core/file.h"

class CPelmoraCaret;

class CMacroModifyTableSelection : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroModifyTableSelection)
 public:
  CMacroModifyTableSelection(CPaibanArea* pArea, LONG nPos, LONG nSel1, LONG nSel2, LONG nRangeStart,
                             LONG nBeforeEnd, LONG nAfterEnd, BYTE bGroupStart);
  ~CMacroModifyTableSelection() override;
  // Remembers the caret's current area (or its table cell) and writes the range.
  void SaveBefore(const CPelmoraCaret& caret);
  void SaveAfter(const CPelmoraCaret& caret);
  void Remove(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;

  CMemFile* m_pBefore;
  CMemFile* m_pAfter;
  LONG m_nSel1;
  LONG m_nSel2;
  LONG m_nRangeStart;
  LONG m_nBeforeEnd;
  LONG m_nAfterEnd;
  CPaibanArea* m_pAreaBefore;  // null when the current area was a table cell
  CPaibanArea* m_pAreaAfter;
  tagMacroCell m_CellBefore;
  tagMacroCell m_CellAfter;
  tagMacroRuns m_RunsBefore;
  tagMacroRuns m_RunsAfter;
};
