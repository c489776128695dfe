// CMacroNumberingRecords: the document's numbering records (the numbering item table and the heading-level and
// contents-level records): the whole set is kept and exchanged, and the body is laid out
// again for the labels. A command that changes records and paragraph formats pushes it after
// the paragraph record, in the same group.
#pragma once

#include "engine/itemdescr.h"
#include "engine/undo.h"

class CMacroNumberingRecords : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroNumberingRecords)
 public:
  // Keeps the engine's records as they are now.
  CMacroNumberingRecords(CPelmora* pEngine, BYTE bGroupStart);
  void Remove(CUndoReplayContext& context) override;
  // Whether the engine's records are still those kept.
  BOOL IsUnchanged(const CPelmora* pEngine) const;

  CArray<CItemDescr, const CItemDescr&> m_arrItems;
  CItemDescr m_LevelItems[ENGINE_LEVEL_COUNT];
  CContentDescr m_ContentItems[ENGINE_LEVEL_COUNT];
};
