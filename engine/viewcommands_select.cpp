// Command 51403, "select next object": among the floating objects that overlap the selected
// drawing, the next one becomes the selection (repeated use cycles through all of them). The
// paragraph area that holds the drawing does the cycling.
#include "engine/paint.h"
#include "engine/pelmoraselection.h"
#include "model/geometry.h"
#include "model/paraarea.h"

void SelectNextOverlappingObject(const CPelmoraSelection& selection) {
  CGeometryObject* pSelected = dynamic_cast<CGeometryObject*>(selection.GetSelected());
  if (pSelected == nullptr) return;
  CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(pSelected->GetParentArea());
  if (pArea == nullptr) return;
  pArea->SelectNextObject();
}
