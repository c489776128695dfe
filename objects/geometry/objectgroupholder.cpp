/*
 * Links callers to the holder class and the group reader at run time: the class is looked up by
 * its registered name, the reader through a stored function pointer.
 */
#include "objects/geometry/objectgroupholder.h"

#include <cstring>
#include "platform/core/cstring.h"

#include "model/drawobject.h"
#include "platform/core/object.h"

CDrawObject* CreateObjectGroupHolder() {
  CRuntimeClass* pClass = CRuntimeClass::FromName(OBJECT_GROUP_HOLDER_CLASS);
  if (pClass == nullptr) return nullptr;
  CObject* pObject = pClass->CreateObject();
  CDrawObject* pDrawObject = dynamic_cast<CDrawObject*>(pObject);
  // A null pObject also ends here, since the cast yields null and deleting null does nothing.
  if (pDrawObject == nullptr || AsObjectGroupHolder(pDrawObject) == nullptr) {
    delete pObject;
    return nullptr;
  }
  return pDrawObject;
}

CObjectGroupHolder* AsObjectGroupHolder(CDrawObject* pObject) { return dynamic_cast<CObjectGroupHolder*>(pObject); }

bool IsObjectGroupFileName(LPCSTR pszPath) {
  if (pszPath == nullptr) return false;
  const size_t n = std::strlen(pszPath);
  // The length test keeps the pointer inside the string; "a.svo" has 5 characters and is compared
  // from index 1.
  return n >= 4 && CString(pszPath + n - 4).CompareNoCase(".SVO") == 0;
}

namespace {
PFN_READ_OBJECT_GROUP g_pfnReadObjectGroup = nullptr;
}  // namespace

void SetObjectGroupReader(PFN_READ_OBJECT_GROUP pfn) { g_pfnReadObjectGroup = pfn; }

PFN_READ_OBJECT_GROUP GetObjectGroupReader() { return g_pfnReadObjectGroup; }
