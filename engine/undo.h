// The undo history and its records.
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
//   CPelmora::ClearUndoHistory()             what a pushed CMacroEmpty does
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
// call ClearUndoHistory), so that older records never replay against a changed document.
//
// Areas (the model library, which does not link the engine) do not construct these
// records themselves. Typing, deleting and range edits reach the engine through its area
// editing services (model/areaedit.h: RecordCharEdit, RecordRangeEdit, RecordObjectDeletion),
// whose engine side pushes CMacroChar, CMacroSelection and CMacroDrawObject records (see
// the Record* functions below). Paragraph areas push a tagUndoRequest (model/paraarea.h)
// through PushUndoRecord, which the engine overrides:
//   UNDO_REQUEST_CHANGE_PARA     CMacroChangePara of [nStart, nEnd) (pushed before the change)
//   UNDO_REQUEST_TEXT_HYPERLINK  CMacroTextHyperLink of the removed link (kind 1, joins the
//                                group of the edit that removed it)
//   UNDO_REQUEST_EMPTY           CMacroEmpty
//   UNDO_REQUEST_DRAW_OBJECT     CMacroDrawObject: nFlag 1 an insertion (MACRO_KIND_ADDED),
//                                otherwise a deletion (MACRO_KIND_REMOVED), pushed before the
//                                object leaves the document; position nCaret, group start
// An area without an engine records the request instead (CParaPaibanArea's stand-in).
#pragma once

#include <vector>

#include "engine/itemdescr.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "platform/core/coll_array.h"
#include "platform/core/file.h"
#include "platform/core/object.h"

class CPelmora;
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

  // The record's area becomes the current area with its caret at the stored position, and
  // the position's line is scrolled into view. Nothing without an area.
  virtual void RestorePosition(CPelmora* pEngine);
  // After the record entered the history.
  virtual void OnAdded(CPelmora* pEngine);
  // The history refused the record (a replay runs); it is deleted right after.
  virtual void OnDiscarded();
  // Takes an addition back (or applies a change).
  virtual void Remove(CPelmora* pEngine) = 0;
  // Puts a removal back (or applies a change).
  virtual void Restore(CPelmora* pEngine) = 0;

  BOOL IsGroupStart() const { return m_bGroupStart != 0; }
  BOOL IsRemoval() const { return m_nKind == MACRO_KIND_REMOVED; }

  CPaibanArea* m_pArea;  // not owned; null for records not tied to a text position
  LONG m_nPos;           // caret in m_pArea before the change, -1 = none
  SHORT m_nKind;
  BYTE m_bGroupStart;
};

// Records whose Remove and Restore are one and the same exchange of two states.
class CMacroModifyBase : public CMacroBase {
  DECLARE_DYNAMIC(CMacroModifyBase)
 public:
  using CMacroBase::CMacroBase;
  void Restore(CPelmora* pEngine) override { Remove(pEngine); }
};

// ---- Text ----

// One typed (MACRO_KIND_ADDED) or deleted (MACRO_KIND_REMOVED) character at m_nPos.
class CMacroChar : public CMacroBase {
  DECLARE_DYNAMIC(CMacroChar)
 public:
  // For a deletion in a paragraph area the hyperlink that starts at the character, or ends
  // right after it, is looked up now.
  CMacroChar(CPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, BYTE nLead, BYTE nTrail);
  void Remove(CPelmora* pEngine) override;
  void Restore(CPelmora* pEngine) override;

  BYTE m_nLead;
  BYTE m_nTrail;      // 0 for a single-byte character
  LONG m_nLinkIndex;  // -1 none; i: link i starts here; ~i: link i ends right after it
  // The character's font word, so that it comes back in its own font, and the range the
  // link of m_nLinkIndex had before the deletion, which it gets back.
  WORD m_nFont;
  LONG m_nLinkStart;
  LONG m_nLinkEnd;
  // For a deleted paragraph end: the paragraph runs before the deletion.
  tagMacroRuns m_Runs;
};

// An inserted (MACRO_KIND_ADDED) or deleted (MACRO_KIND_REMOVED) text range [min(pos, end),
// max(pos, end)) with its objects, kept in the range form.
class CMacroSelection : public CMacroBase {
  DECLARE_DYNAMIC(CMacroSelection)
 public:
  CMacroSelection(CPaibanArea* pArea, LONG nPos, LONG nEnd, SHORT nKind, BYTE bGroupStart);
  ~CMacroSelection() override;
  void Remove(CPelmora* pEngine) override;
  void Restore(CPelmora* pEngine) override;

  CMemFile m_Snapshot;
  LONG m_nEnd;
  tagMacroRuns m_Runs;  // the area's paragraph runs with the range in place
  CDWordArray m_arrLinks;  // (index, start, end) per hyperlink, deletions in paragraph areas
  tagMacroCell m_CellBefore;
  tagMacroCell m_CellAfter;
};

// A formatting change of a selection whose length stays.
class CMacroModifySelection : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroModifySelection)
 public:
  CMacroModifySelection(CPaibanArea* pArea, LONG nPos, LONG nAnchor, BYTE bGroupStart);
  // The area's selection, before and after the change.
  void SaveBefore();
  void SaveAfter();
  void Remove(CPelmora* pEngine) override;

  CMemFile* m_pBefore;  // owned; exchanged with m_pAfter on every application
  CMemFile* m_pAfter;
  LONG m_nAnchor;
  tagMacroRuns m_RunsBefore;  // exchanged with the snapshots
  tagMacroRuns m_RunsAfter;
  ~CMacroModifySelection() override;
};

// A table operation's change of a range whose length may change.
class CMacroModifyTableSelection : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroModifyTableSelection)
 public:
  CMacroModifyTableSelection(CPaibanArea* pArea, LONG nPos, LONG nSel1, LONG nSel2, LONG nRangeStart,
                             LONG nBeforeEnd, LONG nAfterEnd, BYTE bGroupStart);
  ~CMacroModifyTableSelection() override;
  // Remembers the engine's current area (or its table cell) and writes the range.
  void SaveBefore(CPelmora* pEngine);
  void SaveAfter(CPelmora* pEngine);
  void Remove(CPelmora* pEngine) override;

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

// ---- Drawing objects ----

// An inserted (MACRO_KIND_ADDED) or deleted (MACRO_KIND_REMOVED) drawing object.
class CMacroDrawObject : public CMacroBase {
  DECLARE_DYNAMIC(CMacroDrawObject)
 public:
  // A deletion is constructed before the object leaves the document: a geometry object's
  // dependents and the hot joins of its figure that concern them are saved now.
  CMacroDrawObject(CPaibanArea* pArea, LONG nPos, SHORT nKind, CDrawObject* pObject, BYTE bGroupStart = 1);
  ~CMacroDrawObject() override;
  void RestorePosition(CPelmora* pEngine) override;
  void OnDiscarded() override;
  void Remove(CPelmora* pEngine) override;
  void Restore(CPelmora* pEngine) override;

  CDrawObject* m_pObject;
  BYTE m_bOwns;  // 1 while the object is out of the document (the record frees it)
  CArray<CGeometryObject*, CGeometryObject*> m_arrDependents;
  CArray<CHotJoin, const CHotJoin&> m_arrHotJoins;
  // Position of an inline object's placeholder when the record was made (-1 none): the
  // object comes back there. Places of the object and of each saved dependent in their
  // layout lists (-1 inline or none): they come back at their places, so that undo keeps
  // the stacking order.
  LONG m_nPlaceholder;
  LONG m_nListIndex;
  CArray<LONG, LONG> m_arrDependentIndexes;
};

// A change of an object's properties, geometry or layout mode: m_pCopy holds the other state.
class CMacroModifyDrawObject : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroModifyDrawObject)
 public:
  // The absolute points of one object that follows the changed one (a dependent such as a
  // point's label, or a hot-joined partner).
  struct tagLinkedPoints {
    CGeometryObject* pObject;
    std::vector<POINT> points;
  };
  // Takes ownership of the copy; the area is the engine's current area.
  CMacroModifyDrawObject(CPelmora* pEngine, CDrawObject* pCopy, CDrawObject* pObject, BYTE bGroupStart = 1);
  ~CMacroModifyDrawObject() override;
  void RestorePosition(CPelmora* pEngine) override;
  void Remove(CPelmora* pEngine) override;
  // The stored points of the objects that follow pObject, taken while a drag of it is still
  // uncommitted (their working points keep the drag); given to the record with
  // m_arrLinked, they are put back with the object.
  static std::vector<tagLinkedPoints> TakeLinkedPoints(CGeometryObject* pObject);

  CDrawObject* m_pCopy;  // owned
  CDrawObject* m_pObject;
  std::vector<tagLinkedPoints> m_arrLinked;  // exchanged with their objects' points by Remove
};

// ---- Formats ----

// The typing font without a selection: joins the group before it.
class CMacroChangeFont : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroChangeFont)
 public:
  CMacroChangeFont(CPaibanArea* pArea, WORD nOldFont, WORD nNewFont);
  void Remove(CPelmora* pEngine) override;

  WORD m_nFontA;
  WORD m_nFontB;
};

// Paragraph formats of an area: the whole run tables are kept.
class CMacroChangePara : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroChangePara)
 public:
  CMacroChangePara(CParaPaibanArea* pArea, LONG nStart, LONG nEnd);
  void Remove(CPelmora* pEngine) override;

  CWordArray m_arrWords;
  CArray<LONG, LONG> m_arrEnds;
  LONG m_nStart;
  LONG m_nEnd;
};

// The document's numbering records (the numbering item table and the heading-level and
// contents-level records): the whole set is kept and exchanged, and the body is laid out
// again for the labels. A command that changes records and paragraph formats pushes it after
// the paragraph record, in the same group.
class CMacroNumberingRecords : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroNumberingRecords)
 public:
  // Keeps the engine's records as they are now.
  CMacroNumberingRecords(CPelmora* pEngine, BYTE bGroupStart);
  void Remove(CPelmora* pEngine) override;
  // Whether the engine's records are still those kept.
  BOOL IsUnchanged(const CPelmora* pEngine) const;

  CArray<CItemDescr, const CItemDescr&> m_arrItems;
  CItemDescr m_LevelItems[ENGINE_LEVEL_COUNT];
  CContentDescr m_ContentItems[ENGINE_LEVEL_COUNT];
};

// An object's layout mode (no area).
class CMacroObjectTextRelation : public CMacroBase {
  DECLARE_DYNAMIC(CMacroObjectTextRelation)
 public:
  CMacroObjectTextRelation(CDrawObject* pObject, BYTE nOldMode, BYTE nNewMode);
  void Remove(CPelmora* pEngine) override;
  void Restore(CPelmora* pEngine) override;

  CDrawObject* m_pObject;
  BYTE m_nOldMode;
  BYTE m_nNewMode;
};

// An object's place in its layout list (z-order; no area).
class CMacroObjectOrder : public CMacroBase {
  DECLARE_DYNAMIC(CMacroObjectOrder)
 public:
  CMacroObjectOrder(CDrawObject* pObject, LONG nOldIndex, LONG nNewIndex);
  void Remove(CPelmora* pEngine) override;
  void Restore(CPelmora* pEngine) override;

  CDrawObject* m_pObject;
  LONG m_nOldIndex;
  LONG m_nNewIndex;
};

// A page setup change (no area).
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

// A change of a paragraph area's hyperlink list: kind 0 the link was added, 1 removed,
// 2 changed (the fields hold the other values).
class CMacroTextHyperLink : public CMacroBase {
  DECLARE_DYNAMIC(CMacroTextHyperLink)
 public:
  CMacroTextHyperLink(CParaPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, int nIndex, BYTE nType,
                      LONG nStart, LONG nEnd, const CString& strPath, const CString& strText);
  void Remove(CPelmora* pEngine) override;
  void Restore(CPelmora* pEngine) override;

  LONG m_nIndex;
  BYTE m_nType;
  LONG m_nStart;
  LONG m_nEnd;
  CString m_strPath;
  CString m_strText;
};

// Clears the history when pushed; changes nothing itself.
class CMacroEmpty : public CMacroBase {
  DECLARE_DYNAMIC(CMacroEmpty)
 public:
  CMacroEmpty();
  void Remove(CPelmora*) override {}
  void Restore(CPelmora*) override {}
};

// ---- Records of the areas' edits ----

// What the engine's area editing services push (model/areaedit.h): one typed or deleted
// character (a deletion before the character goes, a typed one after it was inserted), a
// range [nPos, nEnd) (a deletion before anything changes, an insertion after it), an object
// deletion (before the object is taken out). FALSE when the history refused the record.
BOOL RecordCharEdit(CPelmora* pEngine, CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                    BOOL bGroupStart);
BOOL RecordRangeEdit(CPelmora* pEngine, CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart);
BOOL RecordObjectDeletion(CPelmora* pEngine, CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart);
