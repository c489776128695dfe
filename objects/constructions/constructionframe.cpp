// Parents' points, the nearest vertex and the first computation's frame of the constructions
// built on shape classes.
#include "objects/constructions/constructionframe.h"

#include <algorithm>

#include "model/geomath.h"
#include "model/paibanarea.h"

// Returns false, with pOut untouched, for a null parent, an index outside 0 to m_nPointCount - 1,
// or a parent without defined points.
bool GetParentPoint(const CGeometryObject* pParent, int nIndex, bool bWorking, POINT* pOut) {
  if (pParent == nullptr || nIndex < 0 || nIndex >= pParent->m_nPointCount || !pParent->HasDefinedPoints())
    return false;
  if (bWorking) {
    // No fallback to the stored point here: a caller that asks for working points would otherwise
    // mix the places before and during a drag.
    if (pParent->m_pWorkPoints == nullptr) return false;
    *pOut = pParent->m_pWorkPoints[nIndex];
    return true;
  }
  CRect rc;
  pParent->GetRect(rc);
  // The sum is formed in long long and clamped, so a rectangle near the end of the LONG range
  // cannot overflow.
  pOut->x = ClampGeometryCoord((long long)rc.left + pParent->m_pPoints[nIndex].x);
  pOut->y = ClampGeometryCoord((long long)rc.top + pParent->m_pPoints[nIndex].y);
  return true;
}

int NearestOfThree(const POINT* pVertices, int x, int y) {
  int nBest = 0;
  double dBest = Distance(x, y, pVertices[0].x, pVertices[0].y);
  for (int i = 1; i < 3; ++i) {
    const double d = Distance(x, y, pVertices[i].x, pVertices[i].y);
    if (d < dBest) {
      dBest = d;
      nBest = i;
    }
  }
  return nBest;
}

void PlaceInParentFrame(CGeometryObject* pObject, const CGeometryObject* pParent, const POINT* pAbsolute) {
  const int n = pObject->m_nPointCount;
  if (n == 0 || pObject->m_pPoints == nullptr || pObject->m_pWorkPoints == nullptr) return;
  std::copy(pAbsolute, pAbsolute + n, pObject->m_pWorkPoints);
  // The bounding box of the points, whatever the class draws around them.
  CRect box;
  pObject->CGeometryObject::GetOutlineBounds(box);
  // Absolute points (120, 80) and (100, 95) have their box at (100, 80) and are stored as (20, 0)
  // and (0, 15).
  for (int i = 0; i < n; ++i) pObject->m_pPoints[i] = POINT{pAbsolute[i].x - box.left, pAbsolute[i].y - box.top};
  pObject->m_nWidth = box.Width();
  pObject->m_nHeight = box.Height();
  AnchorInParentFrame(pObject, pParent, box.left, box.top);
}

void AnchorInParentFrame(CGeometryObject* pObject, const CGeometryObject* pParent, LONG l, LONG t) {
  // Without a parent, area, anchor line and position stay as they are.
  if (pParent == nullptr) return;
  CRect rcParent;
  pParent->GetRect(rcParent);
  pObject->m_pParent = pParent->GetParentArea();
  pObject->m_nAnchorLine = pParent->m_nAnchorLine;
  // With the parent's m_x 30, its rectangle's left 500 and l 520, the object's m_x becomes 50.
  pObject->m_x = ClampGeometryCoord((long long)pParent->m_x + ((long long)l - rcParent.left));
  pObject->m_y = ClampGeometryCoord((long long)pParent->m_y + ((long long)t - rcParent.top));
}
