// Command 51403, "select next object": among the floating objects that overlap the selected
// drawing, the next one becomes the selection (repeated use cycles through all of them). The
// paragraph area that holds the drawing does the cycling.
#include "engine/pelmora.h"
#include "model/geometry.h"
#include "model/paraarea.h"

void CPelmora::SelectNextObject() {
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(GetSelection().GetSelected());
  if (pSelected == nullptr) return;
  CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(pSelected->GetParentArea());
  if (pArea == nullptr) return;
  pArea->SelectNextObject();
}
