/*
 * Records an area's place as steps from the outermost area inwards and follows them again later.
 * Take climbs from the area through the objects that hold it, and Find walks down from m_pRoot,
 * letting ObjectAt look up each object. The steps are kept only when the whole climb succeeds;
 * otherwise they stay empty and Find returns the area given to Take.
 */
#include "engine/arealocator.h"

#include <algorithm>

#include "model/drawobject.h"
#include "model/paibanarea.h"
#include "model/paraarea.h"

namespace {

// Deeper nesting than any document holds; a longer parent chain is taken for a loop.
constexpr int MAX_DEPTH = 64;
// Indexes past this are taken for no area of the object.
constexpr int MAX_CHILD_AREAS = 4096;

int ChildIndex(const CDrawObject* pObject, const CPaibanArea* pArea) {
  // The first null ends the search, so an object's areas have to be numbered without gaps.
  for (int k = 0; k < MAX_CHILD_AREAS; ++k) {
    const CPaibanArea* pChild = pObject->GetChildArea(k);
    if (pChild == nullptr) return -1;
    if (pChild == pArea) return k;
  }
  return -1;
}

int ListIndexOf(const CObArray& list, const CDrawObject* pObject) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == pObject) return i;
  return -1;
}

}  // namespace

void CAreaLocator::Take(CPaibanArea* pArea) {
  m_steps.clear();
  m_pRoot = pArea;
  // Collected aside: an early return below then leaves m_steps empty and m_pRoot at the area
  // itself.
  std::vector<tagStep> steps;
  CPaibanArea* pInner = pArea;
  for (int nDepth = 0; pInner != nullptr && nDepth < MAX_DEPTH; ++nDepth) {
    CDrawObject* pObject = pInner->m_pParent;
    if (pObject == nullptr) break;
    const int nChild = ChildIndex(pObject, pInner);
    // An area its parent does not list among its areas stands on its own (a page's
    // header, say): the chain starts there.
    if (nChild < 0) break;
    CPaibanArea* pOuter = pObject->m_pParent != nullptr ? pObject->m_pParent->AsPaibanArea() : nullptr;
    if (pOuter == nullptr) return;  // held by another object: no chain
    tagStep step{PLACE_TEXT, pOuter->FindObjectPosition(pObject), nChild, pObject->GetRuntimeClass()};
    // No placeholder in the text: the object may float, and only a paragraph area has the lists
    // for that.
    if (step.nIndex < 0) {
      auto* pPara = dynamic_cast<CParaPaibanArea*>(pOuter);
      if (pPara == nullptr) return;
      const std::pair<BYTE, const CObArray*> lists[] = {{PLACE_FRONT, &pPara->m_arrFrontObjects},
                                                        {PLACE_BEHIND, &pPara->m_arrBehindObjects},
                                                        {PLACE_WRAP, &pPara->m_arrWrapObjects}};
      for (const auto& list : lists) {
        step.nIndex = ListIndexOf(*list.second, pObject);
        if (step.nIndex < 0) continue;
        step.nPlace = list.first;
        break;
      }
      if (step.nIndex < 0) return;
    }
    steps.push_back(step);
    pInner = pOuter;
  }
  // Reached with a listed parent still above only when the depth limit ended the climb; a partial
  // chain is dropped.
  if (pInner == nullptr || (pInner->m_pParent != nullptr && ChildIndex(pInner->m_pParent, pInner) >= 0)) return;
  // The climb collected the innermost step first, while Find needs the outermost first.
  std::reverse(steps.begin(), steps.end());
  m_steps = std::move(steps);
  m_pRoot = pInner;
}

CDrawObject* CAreaLocator::ObjectAt(CPaibanArea* pArea, const tagStep& step) {
  if (step.nPlace == PLACE_TEXT) return pArea->GetObjectAt(step.nIndex);
  auto* pPara = dynamic_cast<CParaPaibanArea*>(pArea);
  if (pPara == nullptr) return nullptr;
  const CObArray& list = step.nPlace == PLACE_FRONT    ? pPara->m_arrFrontObjects
                         : step.nPlace == PLACE_BEHIND ? pPara->m_arrBehindObjects
                                                       : pPara->m_arrWrapObjects;
  // The list may have become shorter since Take.
  if (step.nIndex < 0 || step.nIndex >= list.GetSize()) return nullptr;
  return static_cast<CDrawObject*>(list[step.nIndex]);
}

CPaibanArea* CAreaLocator::Find() const {
  CPaibanArea* pArea = m_pRoot;
  for (const tagStep& step : m_steps) {
    if (pArea == nullptr) return nullptr;
    CDrawObject* pObject = ObjectAt(pArea, step);
    // Another object may now stand at the recorded place; a different class shows that and ends
    // the walk.
    if (pObject == nullptr || pObject->GetRuntimeClass() != step.pClass) return nullptr;
    pArea = pObject->GetChildArea(step.nChild);
  }
  return pArea;
}
