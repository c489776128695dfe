// Direct construction links between two geometry objects, as the figure edits test them: a
// figure lists its members among its dependents, and each member names the figure among its
// parents.
#pragma once

#include "model/geometry.h"

inline bool ListsDependent(const CGeometryObject* pObject, const CGeometryObject* pDependent) {
  for (int i = 0; i < pObject->GetDependentCount(); ++i)
    if (pObject->GetDependent(i) == pDependent) return true;
  return false;
}

inline bool ListsParent(const CGeometryObject* pObject, const CGeometryObject* pParent) {
  for (int i = 0; i < pObject->GetParentCount(); ++i)
    if (pObject->GetParent(i) == pParent) return true;
  return false;
}
