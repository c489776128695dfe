// Pieces the undo records share (engine/undo.cpp defines the functions; each record's source
// uses them).
#pragma once

#include "engine/undo.h"

class CUndoReplayContext;
class CPaibanArea;
class CMemFile;
class CDrawObject;

namespace undo_detail {

// Layout stop value: lay out until the first stable line.
constexpr int LAYOUT_UNTIL_STABLE = -1;
// Whole area, no early stop.
constexpr int LAYOUT_WHOLE_AREA = -1000000;

// Drops the selected object (the Esc key's deselection): selection cleared, window
// invalidated, drag handle reset.
void DeselectObject(CUndoReplayContext& context);
// The position kept within the area's caret positions (0 .. before its final "\r").
LONG ClampPosition(const CPaibanArea* pArea, LONG nPos);
// The cell area a remembered table cell names, null when its row or cell no longer exists.
CPaibanArea* FindCellArea(CPaibanArea* pArea, const tagMacroCell& cell);
// Whether pInner is pObject or lies inside it (through its parents).
BOOL LiesIn(const CDrawObject* pInner, const CDrawObject* pObject);
// Whether a recorded object is pObject, lies inside it, or has it for a construction parent
// (an undone insertion puts its object back among its parents' dependents).
BOOL RecordedObjectIn(const CDrawObject* pRecorded, const CDrawObject* pObject);
// Index of a floating object in its layout list, -1 for an inline object or one not listed.
LONG LayoutListIndex(CDrawObject* pObject);
// Moves a floating object listed in its layout list to index nIndex of the list (clamped).
void MoveToListPlace(CDrawObject* pObject, LONG nIndex);
// Reads a range form into a fresh paragraph area and inserts it at the area's caret
// (floating objects the form carries are dropped).
void InsertSnapshot(CPaibanArea* pArea, CMemFile& snapshot);
// The range [nStart, nEnd) of the area written into the file in place of what it held.
void WriteRange(CPaibanArea* pArea, CMemFile& file, LONG nStart, LONG nEnd, BOOL bAnchored);

}  // namespace undo_detail
