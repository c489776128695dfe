/*
 * Builds the three kinds of box on one shared base and moves covered floating objects from the
 * area that holds a box into the box's own area. The concrete classes differ in the area object
 * their constructors create, their type id and whether they host a band selection; the move itself
 * is written once, in the base. Materialize works on the live lists of both areas, so the box must
 * already stand in its holding area when it is called.
 */
#include "objects/geometry/floatbox.h"

#include "model/geometry.h"
#include "model/paraarea.h"

IMPLEMENT_DYNAMIC(CDrawObject_Geometry_AbstractFloatBox, CDrawObject_Geometry_AbstractFloatPaibanFrame)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Textbox, CDrawObject_Geometry_AbstractFloatBox)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_TableBox, CDrawObject_Geometry_AbstractFloatBox)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Graphbox, CDrawObject_Geometry_AbstractFloatBox)

namespace {

// Whether the object's rectangle lies wholly inside the box's (right and bottom edges out).
bool IsCovered(CDrawObject* pObject, const CRect& rcBox) {
  // Since PtInRect leaves out the right and bottom edges, an object exactly as large as the box is
  // not covered: with a box from 0 to 3000, a right edge at 2999 passes and one at 3000 fails.
  CRect rc;
  pObject->GetRect(rc);
  return rcBox.PtInRect(rc.TopLeft()) && rcBox.PtInRect(rc.BottomRight());
}

bool IsFigure(CDrawObject* pObject) { return IsClassNamed(pObject, "CGeometryCombo"); }

}  // namespace

CDrawObject_Geometry_AbstractFloatBox::CDrawObject_Geometry_AbstractFloatBox(int nWidth, int nHeight,
                                                                             CFloatPaibanArea* pArea)
    : CDrawObject_Geometry_AbstractFloatPaibanFrame(nWidth, nHeight, pArea) {}

BOOL CDrawObject_Geometry_AbstractFloatBox::SupportsTextWrap() const { return TRUE; }

void CDrawObject_Geometry_AbstractFloatBox::Materialize() {
  CParaPaibanArea* pHolder = dynamic_cast<CParaPaibanArea*>(GetParentArea());
  CParaPaibanArea* pBoxArea = m_pArea;
  // With the same area on both sides, takeIn would append to the list it is reading and never
  // reach its end.
  if (pHolder == nullptr || pHolder == pBoxArea) return;
  CRect rcBox;
  GetRect(rcBox);
  // One pass over a list: the figures or the other objects that the box covers.
  auto takeIn = [&](CObArray& from, CObArray& to, bool bFigures, bool bCheckParent) {
    // The index advances only past objects that stay, because RemoveAt shifts the next one into
    // slot i: after B leaves A, B, C at index 1, C is read at index 1.
    for (int i = 0; i < from.GetSize();) {
      CDrawObject* pObject = static_cast<CDrawObject*>(from[i]);
      if (pObject == this || pObject == nullptr || pObject->IsInline() || pObject->IsTextWrapped() ||
          IsFigure(pObject) != bFigures || !IsCovered(pObject, rcBox)) {
        ++i;
        continue;
      }
      // An object without a parent, or one that is no CGeometryObject, passes this test.
      if (bCheckParent) {
        CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(pObject);
        CGeometryObject* pParent =
            pGeometry != nullptr && pGeometry->GetParentCount() > 0 ? pGeometry->GetParent(0) : nullptr;
        if (pParent != nullptr && pParent->GetParentArea() != pBoxArea) {
          ++i;
          continue;
        }
      }
      // The position is read before the move and handed to AnchorObjectAt once m_pParent names the
      // new area. Only the pointer changes lists; nothing is copied or deleted.
      CRect rc;
      pObject->GetRect(rc);
      from.RemoveAt(i);
      to.Add(pObject);
      pObject->m_pParent = pBoxArea;
      pBoxArea->AnchorObjectAt(rc.left, rc.top, pObject);
    }
  };
  takeIn(pHolder->m_arrFrontObjects, pBoxArea->m_arrFrontObjects, true, false);
  takeIn(pHolder->m_arrFrontObjects, pBoxArea->m_arrFrontObjects, false, true);
  takeIn(pHolder->m_arrBehindObjects, pBoxArea->m_arrBehindObjects, true, false);
  takeIn(pHolder->m_arrBehindObjects, pBoxArea->m_arrBehindObjects, false, false);
}

// ---- The boxes ----

CDrawObject_Geometry_Textbox::CDrawObject_Geometry_Textbox()
    : CDrawObject_Geometry_AbstractFloatBox(FLOAT_BOX_NEW_WIDTH, FLOAT_BOX_NEW_HEIGHT, new CFixsizeFloatPaibanArea) {}
int CDrawObject_Geometry_Textbox::GetObjectType() const { return TEXTBOX_TYPE_ID; }
BOOL CDrawObject_Geometry_Textbox::HostsBandSelection() const { return TRUE; }

CDrawObject_Geometry_TableBox::CDrawObject_Geometry_TableBox()
    : CDrawObject_Geometry_AbstractFloatBox(FLOAT_BOX_NEW_WIDTH, FLOAT_BOX_NEW_HEIGHT, new CTableboxFloatPaibanArea) {}
// The caller's size replaces the default one, while the area is of the same kind.
CDrawObject_Geometry_TableBox::CDrawObject_Geometry_TableBox(int nWidth, int nHeight)
    : CDrawObject_Geometry_AbstractFloatBox(nWidth, nHeight, new CTableboxFloatPaibanArea) {}
int CDrawObject_Geometry_TableBox::GetObjectType() const { return TABLEBOX_TYPE_ID; }

CDrawObject_Geometry_Graphbox::CDrawObject_Geometry_Graphbox()
    : CDrawObject_Geometry_AbstractFloatBox(FLOAT_BOX_NEW_WIDTH, FLOAT_BOX_NEW_HEIGHT, new CGraphboxFloatPaibanArea) {}
int CDrawObject_Geometry_Graphbox::GetObjectType() const { return GRAPHBOX_TYPE_ID; }
BOOL CDrawObject_Geometry_Graphbox::HostsBandSelection() const { return TRUE; }
