// A test double of the object link hooks the geometry objects install: test objects keep their
// construction parents and dependents in plain lists (CLinkedState), figures their hot joins
// as stored member indexes and the members they resolve to (CFigureState). Objects that derive
// from neither answer that they have no links. The model's tests and the area fuzz harness
// install it.
#pragma once

#include <vector>

#include "model/drawobject.h"
#include "model/paibanarea.h"

namespace linktest {

// The construction links of a test object.
struct CLinkedState {
  std::vector<CDrawObject*> m_parents;
  std::vector<CDrawObject*> m_dependents;
};

// A hot join of a figure: the member indexes as stored, the members once resolved.
struct tagTestJoin {
  int a, b;
  CDrawObject* pA = nullptr;
  CDrawObject* pB = nullptr;
};

// The joins of a test figure, and whether it is the transient figure a document save leaves out.
struct CFigureState {
  std::vector<tagTestJoin> m_joins;
  bool m_bTransient = false;
};

inline CLinkedState* LinkedState(const CDrawObject* p) {
  return dynamic_cast<CLinkedState*>(const_cast<CDrawObject*>(p));
}
inline CFigureState* FigureState(const CDrawObject* p) {
  return dynamic_cast<CFigureState*>(const_cast<CDrawObject*>(p));
}

// Installs the hooks over the test objects' lists.
inline void InstallLinkHooks() {
  tagObjectLinkHooks h{};
  h.pfnGetDependentCount = [](const CDrawObject* p) {
    return LinkedState(p) ? (int)LinkedState(p)->m_dependents.size() : 0;
  };
  h.pfnGetDependent = [](const CDrawObject* p, int i) { return LinkedState(p)->m_dependents.at((size_t)i); };
  h.pfnAppendDependent = [](CDrawObject* p, CDrawObject* d) {
    if (LinkedState(p)) LinkedState(p)->m_dependents.push_back(d);
  };
  h.pfnGetParentCount = [](const CDrawObject* p) { return LinkedState(p) ? (int)LinkedState(p)->m_parents.size() : 0; };
  h.pfnGetParent = [](const CDrawObject* p, int i) { return LinkedState(p)->m_parents.at((size_t)i); };
  h.pfnInsertParent = [](CDrawObject* p, int i, CDrawObject* parent) {
    if (LinkedState(p)) LinkedState(p)->m_parents.insert(LinkedState(p)->m_parents.begin() + i, parent);
  };
  h.pfnIsFigure = [](const CDrawObject* p) -> BOOL { return FigureState(p) != nullptr; };
  h.pfnGetJoinCount = [](const CDrawObject* p) { return (int)FigureState(p)->m_joins.size(); };
  h.pfnGetJoinIndexes = [](const CDrawObject* p, int j, int* a, int* b) {
    *a = FigureState(p)->m_joins.at((size_t)j).a;
    *b = FigureState(p)->m_joins.at((size_t)j).b;
  };
  h.pfnSetJoinMembers = [](CDrawObject* p, int j, CDrawObject* a, CDrawObject* b) {
    FigureState(p)->m_joins.at((size_t)j).pA = a;
    FigureState(p)->m_joins.at((size_t)j).pB = b;
  };
  h.pfnRemoveJoin = [](CDrawObject* p, int j) { FigureState(p)->m_joins.erase(FigureState(p)->m_joins.begin() + j); };
  h.pfnIsTransientFigure = [](const CDrawObject* p) -> BOOL { return FigureState(p) && FigureState(p)->m_bTransient; };
  SetObjectLinkHooks(&h);
}

}  // namespace linktest
