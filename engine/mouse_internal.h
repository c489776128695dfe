// Pieces the engine's mouse sources share (engine/pelmoramouse.cpp, engine/mouse_drag.cpp,
// engine/curveeraser.cpp).
#pragma once

#include "engine/ownerwnd.h"
#include "model/geometry.h"

class CColumnPaibanArea;
class CPelmoraView;

class CWnd;

namespace mouse_detail {

// Client pixels plus the scroll offsets.
CPoint ClientToCanvas(const CPelmoraView& view, CPoint point);
BOOL IsKeyHeld(int nVirtKey);
// The program's cursor of the resource id, the arrow when there is none.
HCURSOR ProgramCursor(UINT nId);
// Whether the object is of the named class (or derives from it); FALSE while that class is
// not part of the program.
BOOL IsObjectOfClass(const CObject* pObject, LPCSTR pszClassName);
// A text box or graph box: the frames that take objects dropped into them.
BOOL IsTextBox(const CDrawObject* pObject);

// The eraser at the canvas point wipes out the points of the floating freehand curves of the
// body under it (engine/curveeraser.cpp); TRUE when it wiped out any.
BOOL TrackCurveEraser(CColumnPaibanArea& body, CPoint c);

}  // namespace mouse_detail
