// CAreaMouseHandler: the mouse in a typesetting area (model/areamousehandler.cpp): a canvas point
// becomes a text position through the pages, column sections, columns and lines of the area;
// clicks place the caret, select objects or enter the areas of embedded objects; drags extend
// the selection. The area's mouse operations (CPaibanArea::OnLButtonDown and the others of the
// same names) hand over to a handler made for the call; the handler calls the area's virtual
// operations through the area, so that the areas that override them answer as before.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CPaibanArea;

class CAreaMouseHandler {
 public:
  explicit CAreaMouseHandler(CPaibanArea& area) : m_area(area) {}

  // The point (canvas pixels) becomes the caret point of the position returned.
  int PositionFromPoint(CPoint& pt, int* pLine);
  BOOL OnLButtonDown(int x, int y);
  BOOL OnMouseMove(int x, int y);
  BOOL OnLButtonUp(int x, int y);

 private:
  CPaibanArea& m_area;
};
