/*
 * Loads an object-group or picture file into a dialog's small engine and shows it as one scaled,
 * centred drawing. ShowFileInPreview chooses the loader by file name. Both loaders create the
 * object, set its parent and layout mode, read the file and only then add the object to the
 * engine, so a failed load just deletes an object the engine does not hold yet. ShowFileInPreview
 * does not remove what an earlier call left; ClearFilePreview does that and has to be called first
 * when only the new file should show.
 */
#include "editor/previewpelmora.h"

#include <algorithm>

#include "engine/dialogpelmora.h"
#include "engine/inserttables.h"
#include "model/drawobject.h"
#include "objects/geometry/objectgroupholder.h"
#include "objects/geometry/picture.h"
#include "platform/core/exceptions.h"

IMPLEMENT_DYNAMIC(CSvoPreviewPelmora, CDialogPelmora)
IMPLEMENT_DYNAMIC(CDiskResourcePreviewPelmora, CDialogPelmora)

BOOL CDiskResourcePreviewPelmora::ShowsParagraphMark(int) const { return FALSE; }

void CDiskResourcePreviewPelmora::UpdateCaret() {}

namespace {

// Deletes and forgets the objects of one floating list.
void DeleteObjects(CObArray& objects) {
  // RemoveAll only empties the array and does not destroy what its pointers refer to, so the
  // objects are deleted first.
  for (int i = 0; i < objects.GetSize(); ++i) delete objects[i];
  objects.RemoveAll();
}

// Places the object of the given size centred in the area, on anchor line 0.
void CentreInArea(CDrawObject* pObject, const CRect& rcArea, const CSize& size) {
  pObject->m_nAnchorLine = 0;
  // An area starting at 10 and 200 wide puts an object 100 wide at 10 + (200 - 100) / 2 = 60.
  pObject->m_x = rcArea.left + (rcArea.Width() - size.cx) / 2;
  pObject->m_y = rcArea.top + (rcArea.Height() - size.cy) / 2;
}

CDrawObject* LoadGroup(CPelmora& preview, LPCSTR pszPath, const CRect& rcArea) {
  CDrawObject* pHolder = CreateObjectGroupHolder();
  if (pHolder == nullptr) return nullptr;
  pHolder->m_pParent = &preview;
  pHolder->SetLayoutMode(LAYOUT_IN_FRONT);
  CObjectGroupHolder* pGroupHolder = AsObjectGroupHolder(pHolder);
  BOOL bLoaded = FALSE;
  try {
    bLoaded = pGroupHolder->LoadFile(pszPath);
  } catch (CException* e) {
    e->Delete();
  }
  // A load that threw has left bLoaded FALSE and ends here like one that returned FALSE.
  const CDrawObject* pGroup = bLoaded ? pGroupHolder->GetLoadedGroup() : nullptr;
  if (pGroup == nullptr) {
    delete pHolder;
    return nullptr;
  }
  preview.AddFloatingObject(pHolder);
  const CSize size = FitIntoPreview(pGroup->m_nWidth, pGroup->m_nHeight, rcArea.Width(), rcArea.Height());
  pGroupHolder->SetFrameSize(size.cx, size.cy);
  CentreInArea(pHolder, rcArea, size);
  // The group's objects take the holder's place, the group where the holder stands.
  CDrawObject* pLast = pGroupHolder->UnpackMembers();
  // Null leaves the holder itself as the shown object.
  if (pLast == nullptr) return pHolder;
  delete pHolder;
  return pLast;
}

CDrawObject* LoadPicture(CPelmora& preview, LPCSTR pszPath, const CRect& rcArea) {
  auto* pPicture = new CDrawObject_Geometry_Picture(4, PICTURE_NEW_WIDTH, PICTURE_NEW_HEIGHT);
  pPicture->m_pParent = &preview;
  pPicture->SetLayoutMode(LAYOUT_IN_FRONT);
  BOOL bLoaded = FALSE;
  try {
    bLoaded = pPicture->LoadFromFile(pszPath);
  } catch (CException* e) {
    e->Delete();
  }
  if (!bLoaded) {
    delete pPicture;
    return nullptr;
  }
  preview.AddFloatingObject(pPicture);
  const CSize size = FitIntoPreview(pPicture->m_nWidth, pPicture->m_nHeight, rcArea.Width(), rcArea.Height());
  pPicture->SetFrameSize(size.cx, size.cy);
  CentreInArea(pPicture, rcArea, size);
  return pPicture;
}

}  // namespace

CSize FitIntoPreview(int nWidth, int nHeight, int nAreaWidth, int nAreaHeight) {
  if (nWidth <= 0 || nHeight <= 0) return CSize(std::max(nWidth, 0), std::max(nHeight, 0));
  // 400 x 200 in an area of 100 x 100 gives min(1, 0.25, 0.5) = 0.25 and so 100 x 50. The check
  // above keeps zero out of both divisions.
  const double dScale = std::min({1.0, (double)nAreaWidth / nWidth, (double)nAreaHeight / nHeight});
  return CSize((int)(nWidth * dScale), (int)(nHeight * dScale));
}

void ClearFilePreview(CPelmora& preview) {
  // The selection is dropped before the lists are emptied, so that it does not keep a pointer to a
  // deleted object.
  preview.GetSelection().SetSelected(nullptr);
  preview.GetSelection().SetPending(nullptr);
  DeleteObjects(preview.m_arrFrontObjects);
  DeleteObjects(preview.m_arrBehindObjects);
  DeleteObjects(preview.m_arrWrapObjects);
}

CDrawObject* ShowFileInPreview(CPelmora& preview, LPCSTR pszPath) {
  CRect rcArea = preview.GetView().GetClientRect();
  rcArea.DeflateRect(10, 10);
  // The margin is taken off while the rectangle is still in client pixels; the loaders need it in
  // document coordinates.
  preview.CanvasRectToDoc(rcArea);
  CDrawObject* pObject = nullptr;
  if (IsObjectGroupFileName(pszPath))
    pObject = LoadGroup(preview, pszPath, rcArea);
  else if (IsPictureFileName(pszPath))
    pObject = LoadPicture(preview, pszPath, rcArea);
  preview.GetSelection().SetSelected(nullptr);
  preview.GetSelection().SetPending(nullptr);
  return pObject;
}
