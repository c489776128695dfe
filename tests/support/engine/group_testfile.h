// Object groups for the tests of group files: rectangles floating in front of a document's
// text, grouped in a figure, as a selection saved as ".svo" holds them.
#pragma once

#include <initializer_list>

#include "engine/pelmora.h"
#include "model/geomcombo.h"
#include "objects/shapes/rect.h"

namespace enginetest {

// Adds a w x h rectangle at each top-left corner, in front of the text on the first line,
// and after them a figure grouping them; the figure.
inline CGeometryCombo* AddRectangleGroup(CPelmora& doc, std::initializer_list<POINT> corners, int w, int h) {
  auto* pGroup = new CGeometryCombo;
  for (const POINT& at : corners) {
    auto* pRect = new CDrawObject_Basic_Rect(4, w, h);
    pRect->SetLayoutMode(LAYOUT_IN_FRONT);
    pRect->m_pParent = &doc;
    doc.AddFloatingObject(pRect);
    pRect->m_nAnchorLine = 0;
    pRect->m_x = at.x;
    pRect->m_y = at.y;
    pGroup->LinkDependent(pRect);
  }
  pGroup->m_pParent = &doc;
  pGroup->UpdateBounds();
  doc.AddFloatingObject(pGroup);
  return pGroup;
}

}  // namespace enginetest
