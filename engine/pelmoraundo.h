// CPelmoraUndo: the undo history of one document engine (the records are described in
// engine/undo.h). It owns the records, oldest first and at most UNDO_HISTORY_LIMIT of them,
// knows how far the user has undone, and carries the replay flag that keeps area code which a
// record reuses from recording again. Records act on the engine it was made for.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/types.h"

class CPelmora;
class CMacroBase;
struct tagUndoRequest;

class CPelmoraUndo {
 public:
  explicit CPelmoraUndo(CPelmora* pEngine);
  ~CPelmoraUndo();
  CPelmoraUndo(const CPelmoraUndo&) = delete;
  CPelmoraUndo& operator=(const CPelmoraUndo&) = delete;

  int GetCount() const { return m_arrUndo.GetSize(); }
  CMacroBase* GetRecord(int nIndex) const;
  // The next record to undo + 1; -1 while nothing is undone (the history's end).
  LONG GetPosition() const { return m_nUndoPos; }
  // Set while undo or redo runs, and while a command pauses recording.
  BOOL IsReplaying() const { return m_bReplaying != 0; }
  void SetReplaying(BOOL bReplaying) { m_bReplaying = bReplaying ? 1 : 0; }

  // Takes ownership of the record in every case; FALSE when it was refused (a replay runs).
  BOOL Push(CMacroBase* pRecord);
  // The areas' requests, turned into their records.
  BOOL Push(const tagUndoRequest& request);
  void UndoLastGroup();
  void RedoNextGroup();
  // Deletes every record, newest first (what a pushed CMacroEmpty does).
  void Clear();

 private:
  CPelmora* m_pEngine;  // not owned
  CObArray m_arrUndo;   // owned records (CMacroBase)
  LONG m_nUndoPos;      // next record to undo + 1; -1 = at the end
  BYTE m_bReplaying;    // set while undo or redo runs
};
