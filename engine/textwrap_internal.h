// What the text-wrap command and the table boxes share: the kinds of layout mode, the list
// that holds a floating mode's objects, and where a layout after a mode change may stop.
#pragma once

#include <algorithm>

#include "model/paraarea.h"

inline BOOL IsInlineMode(BYTE nMode) { return nMode == LAYOUT_INLINE || nMode == LAYOUT_INLINE_BLOCK; }
inline BOOL IsWrapMode(BYTE nMode) {
  return nMode == LAYOUT_WRAP_LEFT || nMode == LAYOUT_WRAP_RIGHT || nMode == LAYOUT_WRAP_BOTH;
}

// The list of the area that holds objects of a floating mode.
inline CObArray& ListOfMode(CParaPaibanArea* pArea, BYTE nMode) {
  if (nMode == LAYOUT_IN_FRONT) return pArea->m_arrFrontObjects;
  if (nMode == LAYOUT_BEHIND) return pArea->m_arrBehindObjects;
  return pArea->m_arrWrapObjects;
}

// The bottom of the object's rectangle, where a layout after a wrap change may stop.
inline int BottomOf(CDrawObject* pObject) {
  CRect rc;
  pObject->GetRect(rc);
  return std::max<int>(1, rc.bottom);
}
