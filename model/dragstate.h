// The drag in progress: which handle of the selected object the mouse holds and the canvas
// points of the press that started the drag and of the last mouse event. The engine keeps one
// for the drag it runs (its selection owns it) and passes it to the objects' drag operations;
// the drawing reads it through the engine an object is drawn for, and sees no drag without one.
#pragma once

#include "platform/core/types.h"

class CDragState {
 public:
  // The handle being dragged: a handle index, or DRAG_HANDLE_NONE, DRAG_HANDLE_MOVE,
  // DRAG_HANDLE_ROTATE, DRAG_HANDLE_SCALE_ALL, DRAG_HANDLE_CURVE_ERASER or another mode of
  // the dragged object.
  int m_nHandle = -1;
  // Canvas point of the press that started the drag.
  POINT m_ptStart = {0, 0};
  // Canvas point of the last mouse event.
  POINT m_ptLast = {0, 0};
};
