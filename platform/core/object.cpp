#include "platform/core/object.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {
// Head of the chain of registered classes; static initialisers push onto it.
CRuntimeClass* g_pFirstClass = nullptr;
int g_nRegisteredClasses = 0;

// The registered classes by name, made at the first lookup and again after more classes
// registered: the programs look classes up by name often (every object made by its type id),
// and the chain holds over a thousand. Where two classes share a name, the later registered
// one, which the chain meets first, is found.
struct RuntimeClassIndex {
  int nClasses = -1;
  std::unordered_map<std::string_view, CRuntimeClass*> byName;
};

RuntimeClassIndex& ClassIndex() {
  static RuntimeClassIndex index;
  if (index.nClasses != g_nRegisteredClasses) {
    index.byName.clear();
    for (CRuntimeClass* p = g_pFirstClass; p; p = p->m_pNextClass)
      if (p->m_lpszClassName) index.byName.emplace(p->m_lpszClassName, p);
    index.nClasses = g_nRegisteredClasses;
  }
  return index;
}
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT _init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
  pNewClass->m_pNextClass = g_pFirstClass;
  g_pFirstClass = pNewClass;
  ++g_nRegisteredClasses;
}

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  const RuntimeClassIndex& index = ClassIndex();
  auto it = index.byName.find(lpszClassName);
  return it != index.byName.end() ? it->second : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

bool IsClassNamed(const CObject* pObject, const char* pszName) {
  if (pObject == nullptr || pszName == nullptr) return false;
  for (const CRuntimeClass* p = pObject->GetRuntimeClass(); p != nullptr; p = p->m_pBaseClass)
    if (p->m_lpszClassName != nullptr && std::strcmp(p->m_lpszClassName, pszName) == 0) return true;
  return false;
}
