// CPelmoraMouse: the mouse input of a document engine: what a press, a drag and a release mean
// (placing the pending object, dragging, resizing or rotating the selected object, the rubber
// band and the screenshot band, following an object's hyperlink, or a click in the text that
// the area under it handles), the cursor for every situation and the context menus. The
// engine's message handlers hand the window's mouse messages to it.
//
// It keeps no state of its own: the objects in hand, the button's press flags and the drag in
// progress (CDragState) are the selection's, the table drags the tables'. It works on the
// engine's body (the document's root area, which handles a click in the text as every area
// does), view, page set-up, undo history, typing state, selection, caret and tables; it asks
// the window showing the document for the caret, the cursor, the rulers, the vertical scroll
// and the modified flag (CEngineWindowServices), and the engine for the operations that act on
// it as a whole (CEngineMouseServices).
//
// The press, the moves, the cursor and the context menu are in engine/pelmoramouse.cpp; the
// pending object's placement, the drag of the selected object and the release that ends both
// in engine/mouse_drag.cpp.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CColumnPaibanArea;
class CDrawObject;
class CEngineMouseServices;
class CEngineWindowServices;
class CGeometryObject;
class CObjectGroupHolder;
class CPaibanArea;
class CPelmoraCaret;
class CPelmoraPageSetup;
class CPelmoraSelection;
class CPelmoraTables;
class CPelmoraTyping;
class CPelmoraUndo;
class CPelmoraView;
class CWnd;

class CPelmoraMouse final {
 public:
  // The body is the document's root area; the other parts are the engine's.
  CPelmoraMouse(CColumnPaibanArea& body, CPelmoraView& view, const CPelmoraPageSetup& pageSetup, CPelmoraUndo& undo,
                CPelmoraTyping& typing, CPelmoraSelection& selection, CPelmoraCaret& caret, CPelmoraTables& tables,
                CEngineWindowServices& window, CEngineMouseServices& services)
      : m_body(body),
        m_view(view),
        m_pageSetup(pageSetup),
        m_undo(undo),
        m_typing(typing),
        m_selection(selection),
        m_caret(caret),
        m_tables(tables),
        m_window(window),
        m_services(services) {}
  CPelmoraMouse(const CPelmoraMouse&) = delete;
  CPelmoraMouse& operator=(const CPelmoraMouse&) = delete;

  // ---- The window's mouse messages, with their key flags and client point ----

  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  // Only while the left button is held: a press at the point with the right-click flag.
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonDblClk(UINT nFlags, CPoint point);
  // WM_CONTEXTMENU: menu 532 with a selected object, 907 in a table, else 112, at the
  // screen point. Nothing while the button is held.
  void OnContextMenu(CWnd* pWnd, CPoint ptScreen);
  // Sets the cursor for the mouse position and mode; nonzero when it set one.
  BOOL UpdateCursor();

  // ---- What the paragraph areas read when a click may follow a text link ----

  // While a double click replays its press, and until its release.
  BOOL IsReplayingDoubleClick() const;
  // Clears the button-down state (the capture is released by the caller).
  void EndButtonDown();

 private:
  // ---- The press (engine/mouse_drag.cpp) ----

  // Step 2 of the press: the pending object is placed at the canvas point.
  void PlacePendingAtPress(CPoint c);
  // Step 2 for a press with Ctrl held or in the vertex-or-edge pick mode on the selected object:
  // a pick point on the vertex at the press, else a pick line on the edge there, is placed as
  // a construction on it (an equal pick already made is selected instead). FALSE when nothing
  // was in reach: the press goes on as any other.
  BOOL PickOnSelectedObject(CPoint c);
  // Step 2.2 of the press: a construction placed while objects are selected is built on them.
  void LinkConstructionParents(CGeometryObject* pNew, CGeometryObject* pSelected);

  // ---- The moves (engine/mouse_drag.cpp) ----

  // Button up: the pending object follows the pointer (canvas point).
  void FollowPendingObject(CPoint c);
  // Button down with a selected object: the drag follows the canvas point.
  void DragSelectedObject(CPoint c);
  // The band from the drag start to the point (canvas), drawn onto the window.
  void DrawBandFeedback(CPoint ptFrom, CPoint ptTo);
  // Draws the drag outline of the selected object (and of what is linked to it) onto the
  // window, over the document restored from the back buffer.
  void DrawDragFeedback(CGeometryObject* pObject);
  // Applies the drag to the selected object, or draws out the pending one.
  void ApplyDragOrDrawOut(CGeometryObject* pObject);
  // A new object drawn out to the pointer's document point.
  void DrawOutPending(CGeometryObject* pObject);

  // ---- The release (engine/mouse_drag.cpp) ----

  // The end of a placement (release with a pending object).
  void FinishPlacement(CDrawObject* pObject, CPoint c);
  // The end of the placement of an object-group holder.
  void FinishGroupPlacement(CDrawObject* pHolder, CObjectGroupHolder* pGroupHolder);
  // Records the insertion of an object the mouse placed.
  void RecordInsertion(CDrawObject* pObject);
  // The end of a drag of the selected geometry object.
  void FinishDrag(CGeometryObject* pObject, CPoint c);

  // ---- Text boxes (engine/mouse_drag.cpp) ----

  // The area a pending object placed at (x, y) (document units) goes into: its figure's
  // area, the text area of a text box or graph box holding the point, else the body. The
  // object's parent becomes that area.
  CPaibanArea* FindTextBoxAt(CDrawObject* pObject, int x, int y);
  // Moves a dragged object (with its dependents) into a text box or graph box that holds
  // it entirely; returns the area that holds it afterwards.
  CPaibanArea* MoveIntoContainingBox(CDrawObject* pObject);

  CColumnPaibanArea& m_body;
  CPelmoraView& m_view;
  const CPelmoraPageSetup& m_pageSetup;
  CPelmoraUndo& m_undo;
  CPelmoraTyping& m_typing;
  CPelmoraSelection& m_selection;
  CPelmoraCaret& m_caret;
  CPelmoraTables& m_tables;
  CEngineWindowServices& m_window;
  CEngineMouseServices& m_services;
};
