// CObject and CRuntimeClass: run-time class records with class name, object size, schema,
// a create function and the base-class chain, so that objects can be created by class
// record or by class name and asked what they are.
#pragma once

#include "platform/core/types.h"

class CObject;
class CArchive;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for classes that are not archive-serialisable
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;  // registration chain

  CObject* CreateObject() const;  // nullptr for classes without a create function
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Lookup among all registered classes (case-sensitive, as the class library does).
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);

  // Archive support: writes/reads the class record (schema, name length, name).
  void Store(CArchive& ar) const;
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Adds a class record to the registry of classes; used by the IMPLEMENT_ macros.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())
#define VERSIONABLE_SCHEMA (0x80000000u)

class CObject {
 public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;

  static CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass() { return &classCObject; }

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// The members may go unused in a class local to one file.
#define DECLARE_DYNAMIC(class_name)                      \
 public:                                                 \
  static CRuntimeClass class##class_name;                \
  [[maybe_unused]] static CRuntimeClass* GetThisClass(); \
  [[maybe_unused]] CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                               \
  CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class_name), (UINT)(wSchema),  \
                                                 pfnNew, RUNTIME_CLASS(base_class_name), nullptr};        \
  static AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                                \
  CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }                   \
  CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
  CObject* class_name::CreateObject() { return new class_name; }      \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                               \
  CObject* class_name::CreateObject() { return new class_name; }                             \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)     \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                     \
    pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name));                             \
    return ar;                                                                               \
  }

// Downcast checked by class record: nullptr when the object is null or not of that class.
// A function, so that the object is evaluated once and `this` may be passed.
template <class T, class P>
T* AfxDynamicDownCast(P* pObject) {
  return pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(T)) ? (T*)pObject : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) AfxDynamicDownCast<class_name>(object)
#define STATIC_DOWNCAST(class_name, object) ((class_name*)(object))

// Whether the object's class, or one of its bases, has the given name (false for null):
// lets code ask about a class it cannot include.
bool IsClassNamed(const CObject* pObject, const char* pszName);
