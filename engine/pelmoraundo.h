// CPelmoraUndo: the undo history of one document engine (the records are described in
// engine/undo.h). It owns the records, oldest first and at most UNDO_HISTORY_LIMIT of them,
// knows how far the user has undone, and carries the replay flag that keeps area code which a
// record reuses from recording again. Undo and redo replay the records against the components of
// the engine that asks for them, the one they were made for (engine/undoreplaycontext.h). It
// makes the records the areas ask for (CAreaUndoServices).
#pragma once

#include "model/areaedit.h"
#include "platform/core/coll_array.h"
#include "platform/core/types.h"

class CPelmoraCaret;
class CEngineWindowServices;
class CDrawObject;
class CMacroBase;
class CUndoReplayContext;
struct tagUndoRequest;

class CPelmoraUndo final : public CAreaUndoServices {
 public:
  // The body is the document's root area (the area of a request that names none), the caret
  // the engine's (it forgets areas a deletion frees), the window the one showing the document.
  CPelmoraUndo(CPaibanArea& body, CPelmoraCaret& caret, CEngineWindowServices& window);
  ~CPelmoraUndo() override;
  CPelmoraUndo(const CPelmoraUndo&) = delete;
  CPelmoraUndo& operator=(const CPelmoraUndo&) = delete;

  int GetCount() const { return m_arrUndo.GetSize(); }
  CMacroBase* GetRecord(int nIndex) const;
  // The next record to undo + 1; -1 while nothing is undone (the history's end).
  LONG GetPosition() const { return m_nUndoPos; }
  // Set while undo or redo runs, and while a command pauses recording.
  BOOL IsReplaying() const { return m_bReplaying != 0; }
  void SetReplaying(BOOL bReplaying);

  // Whether a record refers to the object or to anything inside it.
  BOOL Names(const CDrawObject* pObject) const;
  // The object is about to be freed while records are not being made (an undo or redo
  // runs, or a command paused recording). Records that still name it could never be
  // replayed: when the replay's group is done (or the pause ends) the history gives them up,
  // with the part of the history that cannot do without them.
  void NoteFreeing(const CDrawObject* pObject);

  // Takes ownership of the record in every case; FALSE when it was refused (a replay runs).
  BOOL Push(CMacroBase* pRecord);
  // The areas' requests, turned into their records.
  BOOL Push(const tagUndoRequest& request);
  // The records of the group act on the engine's components the context holds.
  void UndoLastGroup(CUndoReplayContext& context);
  void RedoNextGroup(CUndoReplayContext& context);
  // Deletes every record, newest first (what a pushed CMacroEmpty does).
  void Clear();

  // ---- The areas' records (CAreaUndoServices) ----
  //
  // One typed or deleted character (a deletion before the character goes, a typed one after
  // it was inserted), a range [nPos, nEnd) (a deletion before anything changes, an insertion
  // after it), an object deletion (before the object is taken out). FALSE when the history
  // refused the record.

  BOOL RecordCharEdit(CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                      BOOL bGroupStart) override;
  BOOL RecordRangeEdit(CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart) override;
  BOOL RecordObjectDeletion(CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart) override;

 private:
  CPaibanArea& m_body;
  CPelmoraCaret& m_caret;
  CEngineWindowServices& m_window;
  CObArray m_arrUndo;   // owned records (CMacroBase)
  LONG m_nUndoPos;      // next record to undo + 1; -1 = at the end
  BYTE m_bReplaying;    // set while undo or redo runs
  // While undo or redo runs: the record being replayed; -1 otherwise.
  int m_nReplayIndex;
  BOOL m_bReplayingRedo;  // the replayed record is being redone
  // Outside undo and redo (a command paused recording), a record names a freed object: the
  // history is cleared when the pause ends.
  BOOL m_bNamedWhilePaused;
  // The last record before the replayed one, and the first after it, that name a freed
  // object; -1 none.
  int m_nNamedBefore;
  int m_nNamedAfter;

  // Replays one record (its area found again, its position, then the change).
  void Replay(CUndoReplayContext& context, int nIndex, BOOL bUndo);
  // Deletes the records from nFirst on.
  void DropFrom(int nFirst);
  // Deletes the records before nEnd: nothing older can be undone.
  void DropBefore(int nEnd);
  int GroupStartOf(int nIndex) const;
};
