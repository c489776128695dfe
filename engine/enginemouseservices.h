// CEngineMouseServices: what the mouse input of a document engine (CPelmoraMouse) asks of the
// engine itself: the operations that act on the engine as a whole (following a link, resetting
// the edit state, the screenshot band's picture, starting the next insertion of a continuous
// drawing, the placement of objects that edit others) and the horizontal scroll, which the
// engine's subclasses decide. The engine implements it; everything else the mouse takes from
// the sibling components it is given and from the window services.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDrawObject;
class CGeometryObject;
class CParaPaibanArea;
struct tagHyperLink;
struct tagPlacementSnapshot;

class CEngineMouseServices {
 public:
  // Follows a link after asking the user; programs are refused.
  virtual BOOL OpenLinkTarget(tagHyperLink* pLink) = 0;
  // A horizontal scroll by the bar's code.
  virtual void OnHScroll(int nCode, int nPos) = 0;
  // The body gets the caret and every mode, selection and drag state is reset.
  virtual void ResetEditState() = 0;
  // The screenshot dialog, then the file dialog when a file was asked for, then the picture of
  // the rectangle (document units), or of the object alone.
  virtual void SaveAsPicture(const CRect& rcDoc, CDrawObject* pObject) = 0;
  // Creates an object of the type and starts its insertion (engine/inserttables.h); FALSE when
  // nothing was inserted or made pending.
  virtual BOOL BeginInsertObject(LONG nTypeId, BYTE nMode) = 0;
  // The end of the placement of an object that edits others, and the record of a placed object
  // that replaced itself with others (engine/placementedits.h).
  virtual CDrawObject* FinishPlacementEdit(CDrawObject* pObject, BOOL* pHandled) = 0;
  virtual void RecordPlacementReplacement(CParaPaibanArea* pArea, const tagPlacementSnapshot& before,
                                          const std::vector<CGeometryObject*>& merged) = 0;

 protected:
  virtual ~CEngineMouseServices() = default;
};
