// CAreaKeyHandler: the caret keys of a typesetting area (model/areakeyhandler.cpp): moving the
// caret by characters, lines and window heights, extending the selection with Shift, and moving
// the caret into and out of the areas of embedded objects (formula slots, table cells). The area's
// key operations (CPaibanArea::OnKeyDown and the others of the same names) hand over to a handler
// made for the call; the handler calls the area's virtual operations through the area, so that
// the areas that override them (a table cell's PassKeyToParent) answer as before.
#pragma once

#include "platform/core/types.h"

class CPaibanArea;

class CAreaKeyHandler {
 public:
  explicit CAreaKeyHandler(CPaibanArea& area) : m_area(area) {}

  // Drops the selection; nDirection < 0 leaves the caret at its start, > 0 at its end.
  void CollapseSelection(int nDirection);
  void ScrollToLine(int nLine, BOOL bFlag);
  BOOL EnterChildArea(UINT nKey, BOOL bShift, BOOL bFromCaret);
  // Moves the caret out of a child area at its edge; TRUE when the key was taken.
  BOOL PassKeyToParent(UINT nKey, BOOL bShift);
  BOOL OnKeyDown(UINT nKey, BOOL bNoEnter);

 private:
  CPaibanArea& m_area;
};
