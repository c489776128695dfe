// CKitRegistry: the UI library's access to the registry. One object serves one key: it is
// created, opens or creates a key below its root (HKEY_CURRENT_USER, or HKEY_LOCAL_MACHINE for
// the administrator flag), reads or writes typed values there and is destroyed, which closes
// the key. Typed values: integers (REG_DWORD), strings (REG_SZ with the terminating zero),
// raw bytes, rectangles (16 bytes), points (the archive image of a five-entry 32-bit array),
// 16-bit arrays (32-bit count, then the items) and the archive image of any serialisable
// object or collection (REG_BINARY).
//
// A read-only object opens keys with query, enumerate and notify rights only and refuses every
// write, CreateKey and DeleteKey without touching the registry.
//
// Everything read back is treated as input that may be damaged: a value shorter than its form
// needs, a count larger than the bytes that follow, or an object of a class the program does
// not know makes the read fail with FALSE; nothing read half-way is left behind or leaked.
//
// CKitRegistryPtr holds one registry object, made on demand and deleted with the holder.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

class CKitRegistry : public CObject {
  DECLARE_DYNCREATE(CKitRegistry)
 public:
  CKitRegistry();
  CKitRegistry(BOOL bAdmin, BOOL bReadOnly);
  ~CKitRegistry() override;
  CKitRegistry(const CKitRegistry&) = delete;
  CKitRegistry& operator=(const CKitRegistry&) = delete;

  // Names of every value of the current key, appended in enumeration order; FALSE when the
  // key has no value (or the first step of the enumeration fails).
  virtual BOOL ReadKeyValues(CStringArray& values);
  // Whether the path opens from the current key with this object's access.
  virtual BOOL VerifyKey(LPCSTR lpszPath);
  virtual BOOL VerifyValue(LPCSTR lpszValue);
  // Creates (or opens) the path below the current key and makes it current; refused when
  // read-only. On failure the current key stays.
  virtual BOOL CreateKey(LPCSTR lpszPath);
  // Opens the path below the current key and makes it current; on failure the current key
  // stays.
  virtual BOOL Open(LPCSTR lpszPath);
  virtual void Close();
  virtual BOOL DeleteValue(LPCSTR lpszValue);
  // Deletes the path below HKEY_LOCAL_MACHINE (bAdmin) or HKEY_CURRENT_USER with everything
  // below it, sub-keys first; refused when read-only; FALSE when the key does not exist.
  virtual BOOL DeleteKey(LPCSTR lpszPath, BOOL bAdmin = FALSE);

  virtual BOOL WriteObjectPtr(LPCSTR lpszKey, CObject* pObj);
  virtual BOOL WriteSerializable(LPCSTR lpszKey, CObject& obj);
  virtual BOOL Write(LPCSTR lpszKey, CObList& list);
  virtual BOOL WriteBinary(LPCSTR lpszKey, const BYTE* pData, UINT nBytes);
  virtual BOOL WritePoint(LPCSTR lpszKey, const CPoint& pt);
  virtual BOOL WriteRect(LPCSTR lpszKey, const CRect& rect);
  virtual BOOL WriteWordArray(LPCSTR lpszKey, const CWordArray& wcArray);
  virtual BOOL Write(LPCSTR lpszKey, CByteArray& bcArray);
  virtual BOOL Write(LPCSTR lpszKey, CDWordArray& dwcArray);
  virtual BOOL Write(LPCSTR lpszKey, CStringArray& scArray);
  virtual BOOL Write(LPCSTR lpszKey, CStringList& scStringList);
  virtual BOOL WriteString(LPCSTR lpszKey, LPCSTR lpszVal);
  virtual BOOL WriteDword(LPCSTR lpszKey, DWORD dwVal);
  virtual BOOL WriteInt(LPCSTR lpszKey, int iVal);

  // Creates the stored object (of the class stored with it); *ppObj is null on failure.
  virtual BOOL ReadObjectPtr(LPCSTR lpszKey, CObject*& pObj);
  // The same for an object that must be of pRequired (or derived from it): a stored object of
  // any other class is refused before it is made.
  BOOL ReadObjectOfClass(LPCSTR lpszKey, CObject*& pObj, const CRuntimeClass* pRequired);
  virtual BOOL ReadSerializable(LPCSTR lpszKey, CObject& obj);
  // Deletes every object of the list, then reads it. With pElementClass only objects of that
  // class (or derived from it) are accepted. On failure the list is empty again.
  virtual BOOL ReadObList(LPCSTR lpszKey, CObList& list, const CRuntimeClass* pElementClass = nullptr);
  // The bytes come in a new buffer the caller frees with delete[]; null and 0 on failure.
  virtual BOOL ReadBinary(LPCSTR lpszKey, BYTE*& pData, UINT& nBytes);
  virtual BOOL ReadRect(LPCSTR lpszKey, CRect& rect);
  virtual BOOL ReadPoint(LPCSTR lpszKey, CPoint& pt);
  virtual BOOL ReadByteArray(LPCSTR lpszKey, CByteArray& bcArray);
  virtual BOOL ReadWordArray(LPCSTR lpszKey, CWordArray& wcArray);
  virtual BOOL ReadDWordArray(LPCSTR lpszKey, CDWordArray& dwcArray);
  virtual BOOL ReadStringArray(LPCSTR lpszKey, CStringArray& scArray);
  virtual BOOL ReadStringList(LPCSTR lpszKey, CStringList& scStringList);
  virtual BOOL ReadString(LPCSTR lpszKey, CString& strVal);
  // At most 4 bytes of the value, whatever its type; FALSE when it is missing or longer.
  virtual BOOL Read(LPCSTR lpszKey, int& iVal);
  virtual BOOL Read(LPCSTR lpszKey, DWORD& dwVal);
  // Names of every sub-key of the current key, appended; FALSE only when there is none.
  virtual BOOL ReadSubKeys(CStringArray& subKeys);

  BOOL IsReadOnly() const { return m_bReadOnly; }
  BOOL IsAdmin() const { return m_bAdmin; }
  HKEY GetCurrentKey() const { return m_hKey; }
  const CString& GetPath() const { return m_strPath; }
  LONG GetLastResult() const { return m_nLastResult; }

  // Set by CKitRegistryPtr::Create: the flags and the root key of the administrator flag.
  void SetFlags(BOOL bAdmin, BOOL bReadOnly);

 protected:
  REGSAM Access() const;
  // Makes hKey current, closing the key that was current unless it is a root.
  void SetCurrentKey(HKEY hKey);
  // Reads the value into an archive and lets pfnLoad read from it; FALSE on any failure.
  template <class LOAD>
  BOOL LoadFromValue(LPCSTR lpszKey, LOAD load);
  template <class STORE>
  BOOL StoreToValue(LPCSTR lpszKey, STORE store);

  LONG m_nLastResult = 0;
  DWORD m_dwLastType = 0;
  DWORD m_dwLastSize = 0;
  HKEY m_hKey = nullptr;
  BOOL m_bAdmin = FALSE;
  CString m_strPath;
  BOOL m_bReadOnly = FALSE;
};

class CKitRegistryPtr {
 public:
  CKitRegistryPtr() = default;
  ~CKitRegistryPtr() { delete m_pRegistry; }
  CKitRegistryPtr(const CKitRegistryPtr&) = delete;
  CKitRegistryPtr& operator=(const CKitRegistryPtr&) = delete;

  // The first call makes the object with the flags; later calls answer it unchanged.
  CKitRegistry& Create(BOOL bAdmin, BOOL bReadOnly);
  CKitRegistry* operator->() const { return m_pRegistry; }

 private:
  CKitRegistry* m_pRegistry = nullptr;
};

// The key path of a piece of UI state: the profile name itself when it is given and not
// empty; otherwise "SOFTWARE\" + the application's registry key + "\" (when it has one) + the
// application's profile name + "\" + the postfix + "\".
CString BuildRegistryPath(LPCSTR lpszPostFix, LPCSTR lpszProfileName);
