// CFloatingObjectCycle (see floatingobjectcycle.h), and the test for a member of the engine's
// multi-selection group.
//
// Cycling works on the engine's selection and multi-selection group through the area
// editing services and the geometry services of the engine; an area without an engine has
// no selection, so nothing cycles there.
#include "model/floatingobjectcycle.h"

#include <algorithm>

#include "model/areaedit.h"
#include "model/geometry.h"
#include "model/paraarea.h"

namespace {

CDrawObject* ListObject(const CObArray& list, int i) { return static_cast<CDrawObject*>(list.GetAt(i)); }

int MemberIndex(const CGeometryObject* pGroup, const CDrawObject* pObject) {
  if (pGroup == nullptr || pObject == nullptr) return -1;
  for (int i = 0; i < pGroup->GetDependentCount(); ++i)
    if (static_cast<const CDrawObject*>(pGroup->GetDependent(i)) == pObject) return i;
  return -1;
}

// Whether two closed intervals share more than an end point; an interval of length 0 (a
// point, or a horizontal or vertical line) only has to touch the other one.
bool SpansOverlap(LONG a0, LONG a1, LONG b0, LONG b1) {
  const LONG nLow = std::max(a0, b0);
  const LONG nHigh = std::min(a1, b1);
  if (a0 == a1 || b0 == b1) return nLow <= nHigh;
  return nLow < nHigh;
}

bool RectsOverlap(CRect a, CRect b) {
  a.NormalizeRect();
  b.NormalizeRect();
  return SpansOverlap(a.left, a.right, b.left, b.right) && SpansOverlap(a.top, a.bottom, b.top, b.bottom);
}

// The member at the index leaves the group and the object takes its place: the old member
// loses the group from its construction parents and the group's hot joins that name it, the
// new one gets the group as a parent; the group's frame is recomputed.
void ReplaceMember(CGeometryObject* pGroup, int nIndex, CGeometryObject* pNew) {
  CGeometryObject* pOld = pGroup->GetDependent(nIndex);
  CFigureGroupServices* pFigure = GetFigureServices(pGroup);
  if (pOld != nullptr) {
    pOld->RemoveParent(pGroup);
    for (int j = pFigure != nullptr ? pFigure->GetHotJoinCount() - 1 : -1; j >= 0; --j) {
      const CHotJoin& join = pFigure->GetHotJoin(j);
      if (join.m_pFirst == pOld || join.m_pSecond == pOld) pFigure->RemoveHotJoin(j);
    }
  }
  pGroup->m_links.m_arrDependents.SetAt(nIndex, pNew);
  pNew->AppendParent(pGroup);
  if (pFigure != nullptr) pFigure->UpdateBounds();
}

}  // namespace

CDrawObject* CFloatingObjectCycle::s_pLastRemovedFromGroup = nullptr;

BOOL IsMultiSelectionMember(const CDrawObject* pEngine, const CDrawObject* pObject) {
  CGeometryEngineServices* g = GetGeometryEngineServices(pEngine);
  return g != nullptr && MemberIndex(g->GetMultiSelection(), pObject) >= 0;
}

CDrawObject* CFloatingObjectCycle::FindMatching(const CDrawObject* pObject) const {
  const CGeometryObject* pGiven = dynamic_cast<const CGeometryObject*>(pObject);
  if (pGiven == nullptr) return nullptr;
  const int nType = pObject->GetObjectType();
  int nCursor = 0;
  for (CDrawObject* p = m_area.NextFloatingObject(nCursor); p != nullptr; p = m_area.NextFloatingObject(nCursor)) {
    if (p == pObject || p->GetObjectType() != nType) continue;
    const CGeometryObject* pOther = dynamic_cast<const CGeometryObject*>(p);
    if (pOther != nullptr && pOther->IsSamePick(pGiven)) return p;
  }
  return nullptr;
}

CDrawObject* CFloatingObjectCycle::SelectNext() const {
  CDrawObject* pEngine = m_area.FindHostEngine();
  const tagAreaEditServices s = GetAreaEditServices(pEngine);
  if (!s) return nullptr;
  CDrawObject* pSelected = s.pSelection->GetSelectedObject();
  if (pSelected == nullptr) return nullptr;
  CGeometryEngineServices* g = GetGeometryEngineServices(pEngine);
  CGeometryObject* pGroup = g != nullptr ? g->GetMultiSelection() : nullptr;
  const int nMode = s.pSelection->GetMultiSelectMode();
  CRect rcSelected;
  pSelected->GetRect(rcSelected);

  auto isCandidate = [&](CDrawObject* p) {
    if (IsFigureGroup(p)) return false;
    CRect rc;
    p->GetRect(rc);
    if (!RectsOverlap(rc, rcSelected)) return false;
    if (nMode == MULTI_SELECT_ADD)
      // Members stay; only a geometry object can take a member's place.
      return MemberIndex(pGroup, p) < 0 && dynamic_cast<CGeometryObject*>(p) != nullptr;
    if (nMode == MULTI_SELECT_REMOVE) return MemberIndex(pGroup, p) >= 0;
    return true;
  };

  // The walk: in front, wrapped, behind, each list from its last object to its first.
  const CObArray* lists[3] = {&m_area.m_arrFrontObjects, &m_area.m_arrWrapObjects, &m_area.m_arrBehindObjects};
  CDrawObject* pFirst = nullptr;
  CDrawObject* pFound = nullptr;
  bool bPassed = false;
  for (const CObArray* pList : lists) {
    for (int i = pList->GetSize() - 1; i >= 0 && pFound == nullptr; --i) {
      CDrawObject* p = ListObject(*pList, i);
      if (p == nullptr) continue;
      if (isCandidate(p)) {
        if (pFirst == nullptr) pFirst = p;
        if (bPassed) pFound = p;
      }
      if (p == pSelected) bPassed = true;
    }
    if (pFound != nullptr) break;
  }
  if (pFound == nullptr) pFound = pFirst;  // wrap-around
  if (pFound == nullptr) return nullptr;

  if (nMode == MULTI_SELECT_ADD) {
    // The object found takes the old selection's place in the group.
    const int nIndex = MemberIndex(pGroup, pSelected);
    if (nIndex >= 0) ReplaceMember(pGroup, nIndex, static_cast<CGeometryObject*>(pFound));
    s.pSelection->SelectObject(pFound);
  } else if (nMode == MULTI_SELECT_REMOVE) {
    // The object found leaves the group; the one taken out last comes back at its index.
    // That one is used only while it still stands in this area as a geometry object
    // outside the group.
    CDrawObject* pBack = s_pLastRemovedFromGroup;
    bool bBackValid = false;
    if (pBack != nullptr && pBack != pFound) {
      for (const CObArray* pList : lists)
        for (int i = 0; i < pList->GetSize() && !bBackValid; ++i)
          if (ListObject(*pList, i) == pBack) bBackValid = true;
    }
    CGeometryObject* pBackGeometry = bBackValid ? dynamic_cast<CGeometryObject*>(pBack) : nullptr;
    if (pBackGeometry != nullptr && (IsFigureGroup(pBackGeometry) || MemberIndex(pGroup, pBackGeometry) >= 0))
      pBackGeometry = nullptr;
    if (pBackGeometry != nullptr) {
      ReplaceMember(pGroup, MemberIndex(pGroup, pFound), pBackGeometry);
    } else {
      // Nothing to put back: the member leaves the way a click takes it out (a group left
      // with one member is dissolved).
      s.pSelection->PickForMultiSelection(pFound, MULTI_SELECT_REMOVE);
    }
    s_pLastRemovedFromGroup = pFound;
    CGeometryObject* pNow = g != nullptr ? g->GetMultiSelection() : nullptr;
    if (pNow != nullptr && pNow->GetDependentCount() > 0) s.pSelection->SelectObject(pNow->GetDependent(0));
  } else {
    s.pSelection->SelectObject(pFound);
  }
  s.pView->InvalidateView();
  return s.pSelection->GetSelectedObject();
}
