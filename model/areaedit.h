// What typing, caret keys, range operations and the mouse handling of typesetting areas need of
// the document engine, in the parts its components answer: the typing state (selection
// anchor, typing font, pending GBK lead byte, find scope), the caret (the at-line-end flag, the
// remembered caret point), the selected objects, the tables' cell selection, the undo history
// and the view with its pages. An area whose owner chain ends without them edits its own text
// but records nothing, has no selection and scrolls nothing.
//
// The editing operations themselves are members of CPaibanArea (model/paibanarea.h).
#pragma once

#include <string>
#include <vector>

#include "model/paibanarea.h"

// Values of the pending-lead state: none, or "the next byte is one character whatever its
// value" (symbol insertion of a single-byte code); 2 and above are a GBK lead byte.
enum : BYTE {
  PENDING_LEAD_NONE = 0,
  PENDING_LEAD_SINGLE = 1,
};

// Control bytes typing accepts (the engine sends 14 for the Delete key).
enum : UINT {
  CHAR_BACKSPACE = 8,
  CHAR_PAGE_BREAK = 12,
  CHAR_ENTER = 13,
  CHAR_DELETE = 14,
};

// Multi-selection modes of the mouse.
enum : int {
  MULTI_SELECT_NONE = 0,
  MULTI_SELECT_ADD = 1,
  MULTI_SELECT_REMOVE = 0xFFFF,
};

// Search directions (the find scope).
enum : int {
  FIND_SCOPE_UP = 1,
  FIND_SCOPE_FROM_START = 2,
};

// The editing state every area of a document shares: the selection anchor, the typing font,
// the pending GBK lead byte and the find scope.
class CAreaTypingServices {
 public:
  virtual ~CAreaTypingServices() = default;
  // Selection anchor in the current area, -1 when there is no selection.
  virtual LONG GetEditAnchor() const = 0;
  virtual void SetEditAnchor(LONG nAnchor) = 0;
  // Font-table index the next typed character gets.
  virtual WORD GetTypingFont() const = 0;
  virtual void SetTypingFont(WORD nFont) = 0;
  virtual BYTE GetPendingLeadByte() const = 0;
  virtual void SetPendingLeadByte(BYTE nLead) = 0;
  // FIND_SCOPE_UP, FIND_SCOPE_FROM_START, or another value for downward.
  virtual int GetFindScope() const = 0;
};

// The caret of the document: where a position at a line start is shown, the point it was
// last placed at, hiding it and bringing it into view, keeping it off table rows.
class CAreaCaretServices {
 public:
  virtual ~CAreaCaretServices() = default;
  // 0: a caret at a line's start is shown at the end of the previous line.
  virtual BYTE GetAtLineEnd() const = 0;
  virtual void SetAtLineEnd(BYTE bAtLineEnd) = 0;
  // The caret point kept by the engine's caret update (document units); vertical moves
  // keep its x.
  virtual CPoint GetRememberedCaretPoint() const = 0;
  virtual void HideCaret() = 0;
  virtual BOOL ScrollToCaret() = 0;
  virtual void MoveCaretOffTable() = 0;
};

// The selected objects and the state of the mouse that picks them.
class CAreaSelectionServices {
 public:
  virtual ~CAreaSelectionServices() = default;
  virtual CDrawObject* GetSelectedObject() const = 0;
  // Makes the object the selected one (null: none); the window is invalidated.
  virtual void SelectObject(CDrawObject* pObject) = 0;
  virtual void DeselectObject() = 0;
  // The transient figure collecting a multiple selection, null when none; forgetting it
  // does not delete it.
  virtual CDrawObject* GetTransientCombo() const = 0;
  virtual void ForgetTransientCombo() = 0;
  // A click picked the object while Shift was held or a multi-selection mode is on: it
  // joins (or, picked again or in remove mode, leaves) the multi-selection.
  virtual void PickForMultiSelection(CDrawObject* pObject, int nMode) = 0;
  virtual int GetMultiSelectMode() const = 0;
  // Clears the multi-selection mode and the move mode.
  virtual void ClearSelectionModes() = 0;
  virtual BOOL IsLeftButtonDown() const = 0;
  virtual BOOL IsLabelEditing() const = 0;
};

// The cell selection of the document's tables.
class CAreaTableServices {
 public:
  virtual ~CAreaTableServices() = default;
  virtual BOOL HasTableCellSelection() const = 0;
  virtual void ClearTableCellSelection() = 0;
  // A table row is being deleted: when it is the table with the cell selection, that
  // selection is dropped.
  virtual void OnTableRowDeleted(CDrawObject* pRow) = 0;
};

// The undo history: the engine makes its records from these.
class CAreaUndoServices {
 public:
  virtual ~CAreaUndoServices() = default;
  // One typed (bDeletion 0) or deleted character at nPos; trail 0 for a single byte.
  virtual BOOL RecordCharEdit(CPaibanArea* pArea, LONG nPos, BYTE nLead, BYTE nTrail, BOOL bDeletion,
                              BOOL bGroupStart) = 0;
  // An inserted or deleted range [nPos, nEnd) of the area with its objects (for deletions
  // called before anything changes, so that the record can take its snapshot).
  virtual BOOL RecordRangeEdit(CPaibanArea* pArea, LONG nPos, LONG nEnd, BOOL bDeletion, BOOL bGroupStart) = 0;
  // An object deleted from the area (called before it is taken out).
  virtual BOOL RecordObjectDeletion(CPaibanArea* pArea, CDrawObject* pObject, BOOL bGroupStart) = 0;
};

// The view the document is shown in and its pages.
class CAreaViewServices {
 public:
  virtual ~CAreaViewServices() = default;
  // Drops the pending tool cursor.
  virtual void DropToolCursor() = 0;
  virtual void InvalidateView() = 0;
  // Canvas y of a document y and back (pages and gaps included).
  virtual int DocToCanvasY(int y) const = 0;
  virtual int CanvasToDocY(int y) const = 0;
  // Height of the client area in pixels, the canvas y at its top, scrolling to a canvas y
  // (TRUE when the view moved), the height of the horizontal ruler.
  virtual int GetClientHeight() const = 0;
  virtual int GetScrollY() const = 0;
  virtual BOOL ScrollViewTo(int nCanvasY) = 0;
  virtual int GetHorzRulerHeight() const = 0;
  // Pages of the document body: the page of a document y and the page height.
  virtual int GetPageOfDocY(int y) const = 0;
  virtual int GetPageHeight() const = 0;
  virtual BOOL IsSlidePaper() const = 0;
};

// The editing services of an engine: each part answered by the component of the engine that
// owns the state asked about. Either every part is there or none is.
struct tagAreaEditServices {
  CAreaTypingServices* pTyping = nullptr;
  CAreaCaretServices* pCaret = nullptr;
  CAreaSelectionServices* pSelection = nullptr;
  CAreaTableServices* pTables = nullptr;
  CAreaUndoServices* pUndo = nullptr;
  CAreaViewServices* pView = nullptr;

  // Whether the engine offers the services.
  explicit operator bool() const { return pTyping != nullptr; }
};

// The services of an engine (an object at the top of an owner chain), none when it offers
// none: what the installed finder returns for it, else the engine itself when it implements
// every part.
tagAreaEditServices GetAreaEditServices(const CDrawObject* pEngine);
// The document engine installs how its services are found (they are parts of it, not the
// engine object itself); returns the finder installed before.
typedef tagAreaEditServices (*PFN_FIND_AREA_EDIT_SERVICES)(CDrawObject* pEngine);
PFN_FIND_AREA_EDIT_SERVICES SetAreaEditServicesFinder(PFN_FIND_AREA_EDIT_SERVICES pfn);

// ---- Shared by the area editing sources: the editing state through the services, or the
//      area's own state when there are none ----

LONG AreaGetAnchor(const CPaibanArea* pArea);
void AreaSetAnchor(const CPaibanArea* pArea, LONG nAnchor);
BYTE AreaGetAtLineEnd(const CPaibanArea* pArea);
void AreaSetAtLineEnd(const CPaibanArea* pArea, BYTE bAtLineEnd);
void AreaInvalidate(const CPaibanArea* pArea);
void AreaScrollToCaret(const CPaibanArea* pArea);
// Inserts bytes with their attribute words at a position, or removes bytes with their words;
// the line, run and page tables are not moved (ShiftPositions does that). Both move only the
// bytes and words behind the position, once.
void AreaInsertBytes(CPaibanArea* pArea, int nPos, const std::string& bytes, const std::vector<WORD>& words);
void AreaRemoveBytes(CPaibanArea* pArea, int nPos, int nCount);
// Canvas x of a document x through the area's engine (or at 100 % without one).
int AreaDocToCanvasX(const CPaibanArea* pArea, int x);
