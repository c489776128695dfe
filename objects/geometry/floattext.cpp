/*
 * Sizes a frame by its text: Recompute takes the area's width and height, adds margins and pen,
 * and rebuilds the corner points from the sum, the reverse of the base frame's rule. The label
 * adds a link to another geometry object in two steps: InitAfterInsert notes the selected object,
 * and Materialize later makes it the label's parent. From then on MoveHandle can shift the label
 * along with that parent.
 */
#include "objects/geometry/floattext.h"

#include <algorithm>
#include <cmath>

#include "model/drawcontext.h"
#include "model/samplesetup.h"

IMPLEMENT_DYNAMIC(CDrawObject_Geometry_AbstractFloatText, CDrawObject_Geometry_AbstractFloatPaibanFrame)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_FloatText, CDrawObject_Geometry_AbstractFloatText)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_FloatTextVert, CDrawObject_Geometry_FloatText)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Label, CDrawObject_Geometry_FloatText)

// ---- The text family ----

CDrawObject_Geometry_AbstractFloatText::CDrawObject_Geometry_AbstractFloatText(int nWidth, int nHeight,
                                                                               CFloatPaibanArea* pArea)
    : CDrawObject_Geometry_AbstractFloatPaibanFrame(nWidth, nHeight, pArea) {}

CPaibanArea* CDrawObject_Geometry_AbstractFloatText::GetEditArea() const { return m_pArea; }

void CDrawObject_Geometry_AbstractFloatText::Recompute() {
  // The minimum is applied first because the frame's width is built from the area's.
  if (m_pArea->m_nWidth < FLOAT_AREA_MIN_WIDTH) m_pArea->m_nWidth = FLOAT_AREA_MIN_WIDTH;
  const LONG nPen = m_LineStyle.m_nWidth;
  // Example: an area of 400 by 150 with margins of 20 and pen 5 makes a frame of 445 by 195.
  const LONG nWidth = m_nLeftMargin + m_nRightMargin + m_pArea->m_nWidth + nPen;
  const LONG nHeight = m_nTopMargin + m_nBottomMargin + m_pArea->m_nHeight + nPen;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  if (m_nPointCount >= 4) {
    // The corners are relative to the frame's x and y and run from top left to top right, bottom
    // right and bottom left. Drawing depends on this order, and any points after the fourth are
    // left alone.
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{nWidth, 0};
    m_pPoints[2] = POINT{nWidth, nHeight};
    m_pPoints[3] = POINT{0, nHeight};
  }
  PlaceArea();
}

int CDrawObject_Geometry_AbstractFloatText::Remeasure() {
  Recompute();
  return TRUE;
}

int CDrawObject_Geometry_AbstractFloatText::GetHandlePoints(CArray<CPoint, CPoint>*) { return 0; }
BOOL CDrawObject_Geometry_AbstractFloatText::CanMove() const { return TRUE; }
BOOL CDrawObject_Geometry_AbstractFloatText::IsFixedSize() const { return TRUE; }

// ---- Text frame ----

CDrawObject_Geometry_FloatText::CDrawObject_Geometry_FloatText()
    : CDrawObject_Geometry_AbstractFloatText(FLOAT_TEXT_NEW_SIZE, FLOAT_TEXT_NEW_SIZE, new CLabelFloatPaibanArea) {}

int CDrawObject_Geometry_FloatText::GetObjectType() const { return FLOAT_TEXT_TYPE_ID; }

BOOL CDrawObject_Geometry_FloatText::KeepsTextOnOnePage() const { return TRUE; }

// Only objects directly in this area's list are checked, not those held by areas further inside.
BOOL CDrawObject_Geometry_FloatText::CanRotate() const {
  // An electron-transfer equation draws its arrows upright: a frame holding one stays so.
  for (int i = 0; i < m_pArea->m_arrObjects.GetSize(); ++i)
    if (IsClassNamed(m_pArea->m_arrObjects[i], "CDrawObject_Chemistry_Electron_Transfer_Equation")) return FALSE;
  return TRUE;
}

// ---- Vertical text frame ----

CDrawObject_Geometry_FloatTextVert::CDrawObject_Geometry_FloatTextVert() { m_nRotation = FLOAT_TEXT_VERT_ROTATION; }

int CDrawObject_Geometry_FloatTextVert::GetObjectType() const { return FLOAT_TEXT_VERT_TYPE_ID; }

// ---- Label ----

CDrawObject_Geometry_Label::CDrawObject_Geometry_Label() = default;

// A null object fails the first cast and gives FALSE, so callers may pass an empty selection.
// Labels are text frames too, so one label cannot annotate another.
BOOL CDrawObject_Geometry_Label::CanAnnotate(const CDrawObject* pObject) {
  return dynamic_cast<const CGeometryObject*>(pObject) != nullptr &&
         dynamic_cast<const CDrawObject_Geometry_AbstractFloatPaibanFrame*>(pObject) == nullptr;
}

int CDrawObject_Geometry_Label::GetObjectType() const { return LABEL_TYPE_ID; }

BOOL CDrawObject_Geometry_Label::InitAfterInsert(const int* pFontSize) {
  CDrawEngineServices* pServices = GetEngineServices();
  CDrawObject* pSelected = pServices != nullptr ? pServices->GetSelectedObject() : nullptr;
  // A sample for a palette image annotates nothing.
  const BOOL bAnnotates = CanAnnotate(pSelected);
  if (!bAnnotates && !IsSampleSetup()) return FALSE;
  if (!CDrawObject_Geometry_FloatText::InitAfterInsert(pFontSize)) return FALSE;
  // Set only after the frame's own set-up has succeeded. The cast needs no check, as CanAnnotate
  // has already established the type.
  m_pAnnotated = bAnnotates ? static_cast<CGeometryObject*>(pSelected) : nullptr;
  return TRUE;
}

void CDrawObject_Geometry_Label::Materialize() {
  CGeometryObject* pAnnotated = m_pAnnotated;
  // The note is cleared before the tests, so a second call links nothing. A label that already has
  // a parent keeps it.
  m_pAnnotated = nullptr;
  if (pAnnotated == nullptr || pAnnotated == this || GetParentCount() > 0) return;
  pAnnotated->LinkDependent(this);
}

BOOL CDrawObject_Geometry_Label::CanRotate() const { return FALSE; }

void CDrawObject_Geometry_Label::MoveHandle(CDragState&, int dx, int dy) {
  if (IsSelectedObject() || GetParentCount() == 0 || GetParent(0) == nullptr) {
    OffsetPoints(dx, dy);
    return;
  }
  CGeometryObject* pParent = GetParent(0);
  const int nCount = std::min<int>(pParent->GetPointCount(), GEOMETRY_MAX_POINTS);
  // Without the parent's working points there is no displacement to follow, and the centre below
  // needs the label's corners 0 and 2.
  if (nCount == 0 || pParent->m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  CRect rcParent, rcOwn;
  pParent->GetRect(rcParent);
  GetRect(rcOwn);
  const int cx = rcOwn.left + (m_pPoints[0].x + m_pPoints[2].x) / 2;
  const int cy = rcOwn.top + (m_pPoints[0].y + m_pPoints[2].y) / 2;
  int nNearest = 0;
  long long nBest = -1;
  for (int i = 0; i < nCount; ++i) {
    // The conversion to double comes before the sum, so large coordinates cannot overflow an int.
    const double ddx = (double)pParent->m_pPoints[i].x + rcParent.left - cx;
    const double ddy = (double)pParent->m_pPoints[i].y + rcParent.top - cy;
    // The distance is cut to a whole number and only a smaller one wins: with 10.2 and 10.9 both
    // become 10 and the earlier point is kept.
    const long long d = (long long)std::sqrt(ddx * ddx + ddy * ddy);
    if (nBest < 0 || d < nBest) {
      nBest = d;
      nNearest = i;
    }
  }
  // Working points are absolute, stored ones relative. A parent point at 100 in a rectangle
  // starting at 1000 rests at 1100; if its working point is at 1150, the label moves by 50.
  const int mx = pParent->m_pWorkPoints[nNearest].x - (pParent->m_pPoints[nNearest].x + rcParent.left);
  const int my = pParent->m_pWorkPoints[nNearest].y - (pParent->m_pPoints[nNearest].y + rcParent.top);
  // The displacement counts from the rest position, so that the many small steps of one drag
  // never add up to more than the parent's own move.
  for (int i = 0; i < m_nPointCount; ++i)
    m_pWorkPoints[i] = POINT{m_pPoints[i].x + rcOwn.left + mx, m_pPoints[i].y + rcOwn.top + my};
}
