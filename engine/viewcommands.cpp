// View and drawing-mode commands of the engine: the drawing-mode switches, the click
// multi-selection modes, rotate mode and the picture transformations (mirrors and quarter turns
// of a selected picture, undoable).
#include <algorithm>

#include "engine/inputmodes.h"
#include "engine/macroempty.h"
#include "engine/macromodifydrawobject.h"
#include "engine/ownerwnd.h"
#include "engine/paint.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "model/typetable.h"
#include "objects/geometry/picture.h"
#include "platform/core/msgbox.h"

namespace {

// 1 or more sets, 0 clears, a negative value toggles.
template <class T>
void SwitchFlag(T& flag, int nValue) {
  if (nValue < 0)
    flag = flag ? 0 : 1;
  else
    flag = nValue > 0 ? 1 : 0;
}

// Picture transformation codes of commands 51637 to 51641: the rotations are the image
// library's rotate-flip codes.
enum : int {
  TRANSFORM_ROTATE_90 = 1,
  TRANSFORM_ROTATE_180 = 2,
  TRANSFORM_ROTATE_270 = 3,
  TRANSFORM_FLIP_HORIZONTAL = 4,
  TRANSFORM_FLIP_VERTICAL = 6,
};

CRect RectOf(const CDrawObject* pObject) {
  CRect rc;
  pObject->GetRect(rc);
  return rc;
}

}  // namespace

// ---- Drawing-mode switches ----

void EnableHotJoin(int nValue) { SwitchFlag(g_bHotJoin, nValue); }
void EnableKeyPointJoin(int nValue) { SwitchFlag(g_bKeyPointJoin, nValue); }
void EnableCtrlObjectPick(int nValue) { SwitchFlag(g_bCtrlObjectPick, nValue); }
void EnableContinuousDraw(int nValue) { SwitchFlag(g_bContinuousDraw, nValue); }

int ToggleMultiSelectAdd() {
  g_nMultiSelectMode = g_nMultiSelectMode == MULTI_SELECT_ADD ? MULTI_SELECT_NONE : MULTI_SELECT_ADD;
  return g_nMultiSelectMode;
}

int ToggleMultiSelectRemove() {
  g_nMultiSelectMode = g_nMultiSelectMode == MULTI_SELECT_REMOVE ? MULTI_SELECT_NONE : MULTI_SELECT_REMOVE;
  return g_nMultiSelectMode;
}

// ---- Rotate mode ----

void SwitchRotateMode(CPelmoraSelection& selection) {
  CDrawObject* pObject = selection.GetSelected();
  if (pObject != nullptr && pObject->CanRotate()) {
    selection.SetRotateMode(selection.GetRotateMode() ? 0 : 1);
    // The rotate handle turns the object about its own centre, starting from its angle.
    if (selection.GetRotateMode())
      if (CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject))
        g_dRotateAngle = pGeometry->GetRotationCentre(&g_ptRotateCentre);
  } else {
    selection.SetRotateMode(0);
  }
}

// ---- Picture transformations ----

void TransformSelectedPicture(CPelmora& engine, int nType) {
  CDrawObject_Geometry_Picture* pPicture =
      dynamic_cast<CDrawObject_Geometry_Picture*>(engine.GetSelection().GetSelected());
  if (pPicture == nullptr) return;
  const bool bFlip = nType == TRANSFORM_FLIP_HORIZONTAL || nType == TRANSFORM_FLIP_VERTICAL;
  const bool bRotate = nType >= TRANSFORM_ROTATE_90 && nType <= TRANSFORM_ROTATE_270;
  if (!bFlip && !bRotate) return;

  // The state before the change (bytes, frame, mirror flags), so that undo brings it back.
  CDrawObject* pSnapshot = CreateObjectCopy(pPicture);
  if (pSnapshot != nullptr) pSnapshot->CopyFrom(pPicture);

  if (bFlip) {
    if (nType == TRANSFORM_FLIP_HORIZONTAL)
      pPicture->SetMirrorHorizontally(!pPicture->IsMirroredHorizontally());
    else
      pPicture->SetMirrorVertically(!pPicture->IsMirroredVertically());
  } else {
    const CRect rcOld = RectOf(pPicture);
    if (!pPicture->RotateFlip(nType)) {
      delete pSnapshot;
      AfxMessageBox("选定图片的格式不支持本操作！");
      return;
    }
    // A picture in the text flow moves the text by its new size.
    ReflowAroundObject(pPicture, rcOld, pPicture->IsTextWrapped());
  }

  // Without a snapshot the change cannot be recorded: older records must not replay against
  // it.
  if (pSnapshot != nullptr)
    engine.PushUndoRecord(new CMacroModifyDrawObject(&engine, pSnapshot, pPicture, 1));
  else
    engine.PushUndoRecord(new CMacroEmpty);
  // In rotate mode the handle turns about the centre of the new frame.
  if (engine.GetSelection().GetRotateMode()) g_dRotateAngle = pPicture->GetRotationCentre(&g_ptRotateCentre);
  RedrawOwner(&engine, FALSE);
}
