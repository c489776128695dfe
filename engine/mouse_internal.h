// Pieces the engine's mouse sources share (engine/mouse.cpp, engine/mouse_drag.cpp).
#pragma once

#include "engine/ownerwnd.h"
#include "model/geometry.h"

class CPelmora;

class CWnd;

namespace mouse_detail {

// Client pixels plus the scroll offsets.
CPoint ClientToCanvas(const CPelmora* pEngine, CPoint point);
BOOL IsKeyHeld(int nVirtKey);
// The program's cursor of the resource id, the arrow when there is none.
HCURSOR ProgramCursor(UINT nId);
// Whether the object is of the named class (or derives from it); FALSE while that class is
// not part of the program.
BOOL IsObjectOfClass(const CObject* pObject, LPCSTR pszClassName);
// A text box or graph box: the frames that take objects dropped into them.
BOOL IsTextBox(const CDrawObject* pObject);

// Step 2 of the press: the pending object is placed at the canvas point.
void PlacePendingAtPress(CPelmora* pEngine, CPoint c);
// Step 2 for a press with Ctrl held or in the vertex-or-edge pick mode on the selected object:
// a pick point on the vertex at the press, else a pick line on the edge there, is placed as
// a construction on it (an equal pick already made is selected instead). FALSE when nothing
// was in reach: the press goes on as any other.
BOOL PickOnSelectedObject(CPelmora* pEngine, CPoint c);
// Button up: the pending object follows the pointer (canvas point).
void FollowPendingObject(CPelmora* pEngine, CPoint c);
// Button down with a selected object: the drag follows the canvas point.
void DragSelectedObject(CPelmora* pEngine, CPoint c);
// The band from the drag start to the point (canvas), drawn onto the window.
void DrawBandFeedback(CPelmora* pEngine, CPoint ptFrom, CPoint ptTo);
// The eraser at the canvas point wipes out the points of the floating freehand curves under
// it (engine/curveeraser.cpp); TRUE when it wiped out any.
BOOL TrackCurveEraser(CPelmora* pEngine, CPoint c);

}  // namespace mouse_detail

// The screenshot band (document units) saved as a picture (engine/pictureexport.cpp).
void SaveRectAsPicture(CPelmora* pEngine, const CRect& rcDoc);
