// How the engine places objects that edit others (model/placementedit.h): the states of the
// objects selected for them are kept before their set-up runs, and once the edit is done the
// changes are recorded in one undo group with the insertion, a one-shot edit leaves the
// document, and the object the edit names is selected.
#pragma once

#include <vector>

#include "model/geometry.h"
#include "platform/core/types.h"

class CPelmora;
class CParaPaibanArea;
class CDrawObject;
class CGeometryObject;

// Whether the object is a one-shot edit.
BOOL IsOneShotPlacementEdit(const CDrawObject* pObject);
// Before the set-up of a new object that edits others: copies of the objects of the selection
// (the members of a figure, or the object itself) are kept for it. Nothing for other objects.
void KeepPlacementEditStates(CDrawObject* pObject, CDrawObject* pSelection);
// A one-shot edit is built on the members of the selected figure alone: it takes no part in
// the figure, which stays as it was.
void LinkOneShotSources(CGeometryObject* pObject, CDrawObject* pSelection);
// After the placement of an object that edits others (in the document, computed): runs its
// Materialize, records its insertion (unless it is a one-shot edit, which then leaves the
// document) with a change of every kept object the edit changed and the hot join it took out,
// selects the object the edit names and shows its message. Returns the object selected
// afterwards; the object itself when it edits nothing (the caller records it as usual),
// which the caller tells by *pHandled being FALSE.
CDrawObject* FinishPlacementEdit(CPelmora* pEngine, CDrawObject* pObject, BOOL* pHandled);
// An object that its set-up placed itself goes into its parent area where it stands and is
// finished as above; FALSE for any other object.
BOOL PlaceEditBySetUp(CPelmora* pEngine, CDrawObject* pObject);

// The floating objects of an area and the figure each geometry object belonged to, and each
// figure's members, joins and place in its list, taken before a placed object is materialised.
struct tagPlacementSnapshot {
  struct tagFigure {
    CGeometryObject* pFigure;
    std::vector<CGeometryObject*> members;
    std::vector<CHotJoin> joins;
    LONG nListIndex;
  };
  std::vector<CDrawObject*> objects;
  std::vector<CGeometryObject*> figures;  // per object, null for none
  std::vector<tagFigure> figureStates;
};
tagPlacementSnapshot TakePlacementSnapshot(CParaPaibanArea* pArea);
// A placed object that left the document while it was materialised (a ring that became bonds)
// is recorded by what it added, as one undo group: the figures it made, the figures of the
// snapshot it merged into others (merged, kept out of the document by the engine: the record
// takes them; figures made and merged away within the placement are deleted), the objects
// already there that became members of a figure, and every new object with the hot joins it
// was given (each join with the last of its two objects to come back on redo).
void RecordPlacementReplacement(CPelmora* pEngine, CParaPaibanArea* pArea, const tagPlacementSnapshot& before,
                                const std::vector<CGeometryObject*>& merged);
