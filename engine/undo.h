// The undo history's base records (each record kind is a class in a file of its own,
// engine/macro<kind>.h) and the areas' way in.
//
// Every change of a document that can be undone leaves a record in the engine's history
// (CPelmoraUndo, engine/pelmoraundo.h: at most UNDO_HISTORY_LIMIT records, oldest first). A
// record knows how to take its change back and where the caret was. Records are grouped: the first record of
// a user action is a group start, the records that action pushes after it are not, and undo
// and redo always act on a whole group.
//
// The history (engine operations, forwarded to the engine's CPelmoraUndo, engine/pelmoraundo.cpp):
//   CPelmora::PushUndoRecord(CMacroBase*)   takes ownership in every case; FALSE when refused
//                                           (while a record is being undone or redone)
//   CPelmora::PushUndoRecord(tagUndoRequest) the areas' way in (see below)
//   CPelmora::UndoLastGroup()                command 57643 (Ctrl+Z) and 30500
//   CPelmora::RedoNextGroup()                command 57644 (Ctrl+Y)
//                                           (both drop the object waiting to be placed first,
//                                           and do nothing while its set-up runs)
//   CPelmoraUndo::Clear() (GetUndo())        what a pushed CMacroEmpty does
//
// How a record is made: the caller constructs it (the constructor captures what the record
// needs: for a removal, before anything is removed; for an insertion, after it), performs the
// change when that comes after, and pushes it. Snapshot records (CMacroModifySelection,
// CMacroModifyTableSelection) are filled by SaveBefore and SaveAfter around the change.
//
// Ownership of drawing objects: a CMacroDrawObject owns its object exactly while the object
// is out of the document. A deletion is recorded with MACRO_KIND_REMOVED (the record owns the
// object once it is removed); an insertion is recorded with MACRO_KIND_ADDED (the document
// owns the object; the record owns it only while the insertion is undone). An insertion is
// never recorded with MACRO_KIND_REMOVED: the object would be freed twice.
//
// Commands that change the document without recording the change push a CMacroEmpty (or
// clear the history), so that older records never replay against a changed document.
//
// Areas (the model library, which does not link the engine) do not construct these
// records themselves. Typing, deleting and range edits reach the engine through its area
// editing services (model/areaedit.h: RecordCharEdit, RecordRangeEdit, RecordObjectDeletion),
// whose engine side pushes CMacroChar, CMacroSelection and CMacroDrawObject records (the
// Record* members of CPelmoraUndo, engine/pelmoraundo.h). Paragraph areas push a
// tagUndoRequest (model/paraarea.h) through PushUndoRecord, which the engine overrides:
//   UNDO_REQUEST_CHANGE_PARA     CMacroChangePara of [nStart, nEnd) (pushed before the change)
//   UNDO_REQUEST_TEXT_HYPERLINK  CMacroTextHyperLink of the removed link (kind 1, joins the
//                                group of the edit that removed it)
//   UNDO_REQUEST_EMPTY           CMacroEmpty
//   UNDO_REQUEST_DRAW_OBJECT     CMacroDrawObject: nFlag 1 an insertion (MACRO_KIND_ADDED),
//                                otherwise a deletion (MACRO_KIND_REMOVED), pushed before the
//                                object leaves the document; position nCaret, group start
// An area without an engine records the request instead (CParaPaibanArea's stand-in).
#pragma once

#include "engine/arealocator.h"
#include "engine/wrapframeplaces.h"
#include "platform/core/coll_array.h"
#include "platform/core/object.h"

class CPelmora;
class CUndoReplayContext;
class CDrawObject;
class CPaibanArea;
class CParaPaibanArea;
class CGeometryObject;
class CHotJoin;
struct tagPageSetup;

// Most records the history holds (whole groups beyond it are dropped, oldest first).
enum : int { UNDO_HISTORY_LIMIT = 128 };

// Record kinds (CMacroBase::m_nKind). Any value but MACRO_KIND_REMOVED acts as "added or
// changed"; CMacroTextHyperLink tells 0 (added), 1 (removed) and 2 (changed) apart.
enum : SHORT {
  MACRO_KIND_LINK_ADDED = 0,
  MACRO_KIND_REMOVED = 1,
  MACRO_KIND_ADDED = 2,
  MACRO_KIND_CHANGED = 2,
};

// A table cell as the selection records remember it: the line of its row in the area and
// the cell index; (-1, -1) = none.
struct tagMacroCell {
  LONG nRowLine = -1;
  LONG nCell = -1;
  BOOL IsSet() const { return nRowLine >= 0 && nCell >= 0; }
};

// The paragraph runs of a paragraph area (format words and run ends) with the text length
// they belong to. Text put back by a range record gets exactly the paragraph formats it had:
// inserting text alone would leave the paragraphs of a joined range in one format.
struct tagMacroRuns {
  CWordArray words;
  CArray<LONG, LONG> ends;
  LONG nTextLength = -1;  // -1: nothing kept (not a paragraph area)
  void Save(const CPaibanArea* pArea);
  // Puts the runs back when the area holds text of the kept length again.
  void Apply(CPaibanArea* pArea) const;
  void Swap(tagMacroRuns& other);
};

// ---- Base ----

class CMacroBase : public CObject {
  DECLARE_DYNAMIC(CMacroBase)
 public:
  CMacroBase();
  CMacroBase(CPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart);
  ~CMacroBase() override;
  CMacroBase(const CMacroBase&) = delete;
  CMacroBase& operator=(const CMacroBase&) = delete;

  // A replay reaches the document through the components the context holds, not through the
  // engine (engine/undoreplaycontext.h).
  //
  // The record's area becomes the current area with its caret at the stored position, and
  // the position's line is scrolled into view. Nothing without an area.
  virtual void RestorePosition(CUndoReplayContext& context);
  // After the record entered the history.
  virtual void OnAdded();
  // The history refused the record (a replay runs); it is deleted right after.
  virtual void OnDiscarded();
  // Takes an addition back (or applies a change).
  virtual void Remove(CUndoReplayContext& context) = 0;
  // Puts a removal back (or applies a change).
  virtual void Restore(CUndoReplayContext& context) = 0;

  // Whether the record refers to the object or to anything inside it: freeing the object
  // would leave the record pointing at freed memory. An area the record finds again through
  // its chain does not count.
  virtual BOOL Names(const CDrawObject* pObject) const;
  // Before a replay: the area is found again through its chain, since the objects holding
  // it may have been taken out and put back as copies since the record was made.
  void FindArea();

  BOOL IsGroupStart() const { return m_bGroupStart != 0; }
  BOOL IsRemoval() const { return m_nKind == MACRO_KIND_REMOVED; }

  CPaibanArea* m_pArea;  // not owned; null for records not tied to a text position
  LONG m_nPos;           // caret in m_pArea before the change, -1 = none
  SHORT m_nKind;
  BYTE m_bGroupStart;
  // A group's first record: where the body's wrapped frames stood before the action, which an
  // undo of the whole group puts them back to.
  CWrapFramePlaces m_framesBefore;

 private:
  CAreaLocator m_AreaChain;  // where m_pArea lay when the record was made
};

// Records whose Remove and Restore are one and the same exchange of two states.
class CMacroModifyBase : public CMacroBase {
  DECLARE_DYNAMIC(CMacroModifyBase)
 public:
  using CMacroBase::CMacroBase;
  void Restore(CUndoReplayContext& context) override { Remove(context); }
};
