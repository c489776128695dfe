// Floating frames placed in a test document as the engine places a new one.
#pragma once

#include "engine/pelmora.h"
#include "objects/geometry/picture.h"

namespace floatframetest {

// A new object of the frame class, placed floating in front of the document's text at (x, y)
// and set up as the engine sets up a new object.
template <class T>
T* AddFrame(CPelmora& doc, int x, int y) {
  T* p = new T;
  p->m_pParent = &doc;
  p->m_nAnchorLine = 0;
  p->m_x = x;
  p->m_y = y;
  doc.m_arrFrontObjects.Add(p);
  p->InitAfterInsert(nullptr);
  p->LayoutChildren();
  return p;
}

// A floating picture frame (no picture bytes) at a document point in the layout mode given, the
// text flowing around it in the wrap modes.
inline void AddPictureFrame(CPelmora& doc, int x, int y, int w, int h, BYTE nMode) {
  auto* p = new CDrawObject_Geometry_Picture(4, w, h);
  p->SetLayoutMode(nMode);
  p->m_pParent = &doc;
  doc.AddFloatingObject(p);
  doc.AnchorObjectAt(x, y, p);
  p->MakeAbsolutePoints();
  doc.UpdateAroundBlocks(p, 0);
}

}  // namespace floatframetest
