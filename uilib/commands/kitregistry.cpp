/*
 * Gives typed access to registry values through one current key. An object starts at a root, Open
 * or CreateKey moves it to a sub-key, and the value methods then work on that key. Numbers,
 * rectangles and word arrays are laid out byte by byte, while points, objects and collections pass
 * through an archive over a memory file, in StoreToValue on the way out and LoadFromValue on the
 * way in. Writing and deleting are refused on a read-only object, and m_nLastResult keeps the code
 * of the latest registry call for the caller to look at.
 */
#include "uilib/commands/kitregistry.h"

#include <cstring>
#include <memory>
#include <unordered_set>

#include "platform/app/winapp.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/storedgeometry.h"

IMPLEMENT_DYNCREATE(CKitRegistry, CObject)

namespace {

// Query, enumerate and notify: what a read-only object asks for.
constexpr REGSAM kReadOnlyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr DWORD kMaxName = 1024;

// These predefined handles are not opened by this class, so SetCurrentKey and Close must not close
// them.
bool IsRootKey(HKEY h) { return h == HKEY_CURRENT_USER || h == HKEY_LOCAL_MACHINE || h == HKEY_CLASSES_ROOT; }

// The path without one trailing backslash.
CString TrimPath(LPCSTR lpszPath) {
  // BuildRegistryPath ends the paths it composes with a backslash, which is cut here before they
  // reach the registry calls. Null becomes the empty path.
  CString str = lpszPath ? lpszPath : "";
  int n = str.GetLength();
  if (n > 0 && str[n - 1] == '\\') str = str.Left(n - 1);
  return str;
}

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void WriteLE32(BYTE* p, DWORD v) {
  p[0] = (BYTE)v;
  p[1] = (BYTE)(v >> 8);
  p[2] = (BYTE)(v >> 16);
  p[3] = (BYTE)(v >> 24);
}

// Each byte is widened to DWORD before the shift; as a plain int, a top byte of 0x80 or more would
// be shifted into the sign bit.
DWORD ReadLE32(const BYTE* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24); }

}  // namespace

CKitRegistry::CKitRegistry() : m_hKey(HKEY_CURRENT_USER) {}

CKitRegistry::CKitRegistry(BOOL bAdmin, BOOL bReadOnly) { SetFlags(bAdmin, bReadOnly); }

CKitRegistry::~CKitRegistry() { Close(); }

void CKitRegistry::SetFlags(BOOL bAdmin, BOOL bReadOnly) {
  // Goes back to the root, closing a sub-key that was open. The new access rights count for keys
  // opened from now on, so a path has to be opened again after this call.
  SetCurrentKey(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
  m_bAdmin = bAdmin;
  m_bReadOnly = bReadOnly;
}

REGSAM CKitRegistry::Access() const { return m_bReadOnly ? kReadOnlyAccess : KEY_ALL_ACCESS; }

// The object owns the handle passed in, unless it is a root. Setting the handle it already has
// closes nothing, otherwise it would keep a dead one.
void CKitRegistry::SetCurrentKey(HKEY hKey) {
  // One object serves one key; the key it leaves is closed so that no handle is lost.
  if (m_hKey != nullptr && m_hKey != hKey && !IsRootKey(m_hKey)) ::RegCloseKey(m_hKey);
  m_hKey = hKey;
}

void CKitRegistry::Close() {
  if (m_hKey != nullptr) {
    if (!IsRootKey(m_hKey)) ::RegCloseKey(m_hKey);
    // Null makes a second Close, such as the destructor's, do nothing, and makes the methods that
    // use the current key answer FALSE until SetFlags sets a root again.
    m_hKey = nullptr;
  }
}

// ---- Keys --------------------------------------------------------------------------------

BOOL CKitRegistry::VerifyKey(LPCSTR lpszPath) {
  if (m_hKey == nullptr) return FALSE;
  CString str = TrimPath(lpszPath);
  HKEY hKey = nullptr;
  // Opens the key with the object's own access rights, so a key that exists but denies them counts
  // as absent. The current key does not change.
  m_nLastResult = ::RegOpenKeyExA(m_hKey, str, 0, Access(), &hKey);
  if (m_nLastResult != ERROR_SUCCESS) return FALSE;
  ::RegCloseKey(hKey);
  return TRUE;
}

BOOL CKitRegistry::VerifyValue(LPCSTR lpszValue) {
  if (m_hKey == nullptr) return FALSE;
  // Without a data buffer the call only reports type and size. ReadPoint relies on the type left
  // in m_dwLastType.
  m_nLastResult = ::RegQueryValueExA(m_hKey, lpszValue, nullptr, &m_dwLastType, nullptr, &m_dwLastSize);
  return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::CreateKey(LPCSTR lpszPath) {
  if (m_bReadOnly || m_hKey == nullptr) return FALSE;
  CString str = TrimPath(lpszPath);
  HKEY hKey = nullptr;
  DWORD dwDisposition = 0;
  // Opens the key if it exists and otherwise creates it together with the missing levels above it.
  // On failure the current key stays as it was.
  m_nLastResult = ::RegCreateKeyExA(m_hKey, str, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                                    &dwDisposition);
  if (m_nLastResult != ERROR_SUCCESS) return FALSE;
  SetCurrentKey(hKey);
  return TRUE;
}

BOOL CKitRegistry::Open(LPCSTR lpszPath) {
  if (m_hKey == nullptr) return FALSE;
  m_strPath = TrimPath(lpszPath);
  HKEY hKey = nullptr;
  // The path is relative to the current key, not to the root: opening A and then B on the same
  // object reaches A\B. SetFlags leads back to the root.
  m_nLastResult = ::RegOpenKeyExA(m_hKey, m_strPath, 0, Access(), &hKey);
  if (m_nLastResult != ERROR_SUCCESS) return FALSE;
  SetCurrentKey(hKey);
  return TRUE;
}

BOOL CKitRegistry::DeleteValue(LPCSTR lpszValue) {
  if (m_bReadOnly || m_hKey == nullptr) return FALSE;
  m_nLastResult = ::RegDeleteValueA(m_hKey, lpszValue);
  return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::DeleteKey(LPCSTR lpszPath, BOOL bAdmin) {
  if (m_bReadOnly) return FALSE;
  CString strPath = TrimPath(lpszPath);
  if (strPath.IsEmpty()) return FALSE;  // never the root itself
  // The path counts from the root chosen by bAdmin; neither the current key nor the object's own
  // admin flag plays a part.
  HKEY hRoot = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  HKEY hKey = nullptr;
  m_nLastResult = ::RegOpenKeyExA(hRoot, strPath, 0, KEY_ALL_ACCESS, &hKey);
  if (m_nLastResult != ERROR_SUCCESS) return FALSE;
  // RegDeleteKey refuses a key that still has sub-keys, so these go first, each by a recursive
  // call. Index 0 is right every time because the rest move up: with X and Y, the first round
  // deletes X and the second finds Y at 0. A failure ends the loop, and sub-keys deleted before it
  // stay deleted.
  for (;;) {
    DWORD nSubKeys = 0, nMaxLen = 0;
    m_nLastResult =
        ::RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, &nSubKeys, &nMaxLen, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
    if (m_nLastResult != ERROR_SUCCESS) {
      ::RegCloseKey(hKey);
      return FALSE;
    }
    if (nSubKeys == 0) break;
    CString strName;
    // The reported maximum leaves out the terminating zero, hence one more. It is asked again in
    // each round, together with the count.
    DWORD cch = nMaxLen + 1;
    LPSTR buf = strName.GetBuffer((int)cch);
    m_nLastResult = ::RegEnumKeyExA(hKey, 0, buf, &cch, nullptr, nullptr, nullptr, nullptr);
    strName.ReleaseBuffer();
    if (m_nLastResult != ERROR_SUCCESS || !DeleteKey(strPath + "\\" + strName, bAdmin)) {
      ::RegCloseKey(hKey);
      return FALSE;
    }
  }
  ::RegCloseKey(hKey);
  m_nLastResult = ::RegDeleteKeyA(hRoot, strPath);
  return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::ReadKeyValues(CStringArray& values) {
  if (m_hKey == nullptr) return FALSE;
  for (DWORD i = 0;; i++) {
    char szName[kMaxName + 1];
    // Has to be set again for each name, because the call replaces it with the length of the name
    // it returned.
    DWORD cch = kMaxName;
    m_nLastResult = ::RegEnumValueA(m_hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr);
    // The end of the list and a real error both stop here; the result only says whether a name was
    // found. Names are appended to what the array already held.
    if (m_nLastResult != ERROR_SUCCESS) return i > 0;
    values.Add(CString(szName, (int)cch));
  }
}

BOOL CKitRegistry::ReadSubKeys(CStringArray& subKeys) {
  if (m_hKey == nullptr) return FALSE;
  for (DWORD i = 0;; i++) {
    char szName[kMaxName + 1];
    DWORD cch = kMaxName;
    m_nLastResult = ::RegEnumKeyExA(m_hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr);
    if (m_nLastResult != ERROR_SUCCESS) {
      // Only a key without any sub-key answers FALSE.
      return !(i == 0 && m_nLastResult == ERROR_NO_MORE_ITEMS);
    }
    subKeys.Add(CString(szName, (int)cch));
  }
}

// ---- Writing -------------------------------------------------------------------------------

BOOL CKitRegistry::WriteBinary(LPCSTR lpszKey, const BYTE* pData, UINT nBytes) {
  if (m_bReadOnly || m_hKey == nullptr) return FALSE;
  m_nLastResult = ::RegSetValueExA(m_hKey, lpszKey, 0, REG_BINARY, pData, nBytes);
  return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::WriteString(LPCSTR lpszKey, LPCSTR lpszVal) {
  if (m_bReadOnly || m_hKey == nullptr) return FALSE;
  if (lpszVal == nullptr) lpszVal = "";
  // The terminating zero is stored as well, so "abc" takes 4 bytes. A null text is stored as an
  // empty one.
  m_nLastResult = ::RegSetValueExA(m_hKey, lpszKey, 0, REG_SZ, (const BYTE*)lpszVal, (DWORD)strlen(lpszVal) + 1);
  return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::WriteDword(LPCSTR lpszKey, DWORD dwVal) {
  if (m_bReadOnly || m_hKey == nullptr) return FALSE;
  BYTE b[4];
  WriteLE32(b, dwVal);
  m_nLastResult = ::RegSetValueExA(m_hKey, lpszKey, 0, REG_DWORD, b, 4);
  return m_nLastResult == ERROR_SUCCESS;
}

// The cast keeps the bit pattern: -1 is stored as 0xFFFFFFFF, and the int form of Read turns it
// back into -1.
BOOL CKitRegistry::WriteInt(LPCSTR lpszKey, int iVal) { return WriteDword(lpszKey, (DWORD)iVal); }

BOOL CKitRegistry::WriteRect(LPCSTR lpszKey, const CRect& rect) {
  if (m_bReadOnly) return FALSE;
  // ReadRect takes these bytes back as four LONGs in the same order, left, top, right, bottom, so
  // the two must change together.
  BYTE b[16];
  WriteLE32(b, (DWORD)rect.left);
  WriteLE32(b + 4, (DWORD)rect.top);
  WriteLE32(b + 8, (DWORD)rect.right);
  WriteLE32(b + 12, (DWORD)rect.bottom);
  return WriteBinary(lpszKey, b, 16);
}

BOOL CKitRegistry::WriteWordArray(LPCSTR lpszKey, const CWordArray& wcArray) {
  if (m_bReadOnly) return FALSE;
  INT_PTR n = wcArray.GetSize();
  // A 4-byte count followed by 2 bytes for each entry, low byte first: three entries take 10
  // bytes. An empty array still writes its count, which matters because ReadBinary refuses a value
  // without bytes.
  std::unique_ptr<BYTE[]> buf(new BYTE[4 + (size_t)n * 2]);
  WriteLE32(buf.get(), (DWORD)n);
  for (INT_PTR i = 0; i < n; i++) {
    WORD w = wcArray[i];
    buf[4 + i * 2] = (BYTE)w;
    buf[5 + i * 2] = (BYTE)(w >> 8);
  }
  return WriteBinary(lpszKey, buf.get(), (UINT)(4 + n * 2));
}

template <class STORE>
BOOL CKitRegistry::StoreToValue(LPCSTR lpszKey, STORE store) {
  if (m_bReadOnly) return FALSE;
  // Everything is first collected in memory. If storing throws, the registry has not been touched
  // yet and the old value remains.
  try {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      store(ar);
      ar.Close();
    }
    UINT nBytes = (UINT)file.GetLength();
    // GetData points into the memory file, so the value is written while the file still exists.
    return WriteBinary(lpszKey, file.GetData(), nBytes);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CKitRegistry::WritePoint(LPCSTR lpszKey, const CPoint& pt) {
  return StoreToValue(lpszKey, [&pt](CArchive& ar) {
    CDWordArray dw;
    // The value has five entries, of which ReadPoint uses the first two. Negative coordinates
    // survive the casts: -5 becomes 0xFFFFFFFB and is cast back to -5.
    dw.SetSize(5);
    dw[0] = (DWORD)pt.x;
    dw[1] = (DWORD)pt.y;
    dw.Serialize(ar);
  });
}

BOOL CKitRegistry::WriteObjectPtr(LPCSTR lpszKey, CObject* pObj) {
  // The insertion operator records the object's class along with its contents, which lets
  // ReadObjectPtr create the object by itself.
  return StoreToValue(lpszKey, [pObj](CArchive& ar) { ar << pObj; });
}

BOOL CKitRegistry::WriteSerializable(LPCSTR lpszKey, CObject& obj) {
  // Only the contents are stored, without a class, so ReadSerializable needs an existing object of
  // the matching type to fill.
  return StoreToValue(lpszKey, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CKitRegistry::Write(LPCSTR lpszKey, CObList& list) { return WriteSerializable(lpszKey, list); }
BOOL CKitRegistry::Write(LPCSTR lpszKey, CByteArray& bcArray) { return WriteSerializable(lpszKey, bcArray); }
BOOL CKitRegistry::Write(LPCSTR lpszKey, CDWordArray& dwcArray) { return WriteSerializable(lpszKey, dwcArray); }
BOOL CKitRegistry::Write(LPCSTR lpszKey, CStringArray& scArray) { return WriteSerializable(lpszKey, scArray); }
BOOL CKitRegistry::Write(LPCSTR lpszKey, CStringList& scStringList) {
  return WriteSerializable(lpszKey, scStringList);
}

// ---- Reading -------------------------------------------------------------------------------

BOOL CKitRegistry::ReadBinary(LPCSTR lpszKey, BYTE*& pData, UINT& nBytes) {
  pData = nullptr;
  nBytes = 0;
  if (m_hKey == nullptr) return FALSE;
  DWORD cb = 0;
  // The first call asks for the size only. A value that exists but is empty counts as a failure
  // here, unlike in ReadString.
  m_nLastResult = ::RegQueryValueExA(m_hKey, lpszKey, nullptr, &m_dwLastType, nullptr, &cb);
  if (m_nLastResult != ERROR_SUCCESS || cb == 0) return FALSE;
  BYTE* p = new BYTE[cb];
  DWORD cbRead = cb;
  // The value may have changed since its size was asked. If it grew, the call fails and the buffer
  // is freed; if it shrank, cbRead gives the true length.
  m_nLastResult = ::RegQueryValueExA(m_hKey, lpszKey, nullptr, &m_dwLastType, p, &cbRead);
  if (m_nLastResult != ERROR_SUCCESS) {
    delete[] p;
    return FALSE;
  }
  m_dwLastSize = cbRead;
  // The caller now owns the array and must release it with delete[].
  pData = p;
  nBytes = cbRead;
  return TRUE;
}

template <class LOAD>
BOOL CKitRegistry::LoadFromValue(LPCSTR lpszKey, LOAD load) {
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!ReadBinary(lpszKey, pData, nBytes)) return FALSE;
  std::unique_ptr<BYTE[]> hold(pData);
  try {
    CMemFile file(pData, nBytes);
    CArchive ar(&file, CArchive::load);
    // The loader gets the byte count so that it can check counts found in the data against it.
    // Whatever it changed before an exception stays changed, which is why the readers below use
    // local variables or clear their result.
    BOOL bOk = load(ar, nBytes);
    ar.Close();
    return bOk;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CKitRegistry::ReadRect(LPCSTR lpszKey, CRect& rect) {
  return LoadFromValue(lpszKey, [&rect](CArchive& ar, UINT) {
    // All four numbers are read before the rectangle is touched. A value of 12 bytes throws at the
    // fourth, and the caller's rectangle keeps its content.
    LONG v[4];
    for (LONG& x : v) ar >> x;
    // Stored rectangles are places of windows: they are brought into the screen's range.
    rect = ClampStoredRect(CRect(v[0], v[1], v[2], v[3]));
    return TRUE;
  });
}

BOOL CKitRegistry::ReadPoint(LPCSTR lpszKey, CPoint& pt) {
  // VerifyValue runs first because it sets the type that is compared here.
  if (!VerifyValue(lpszKey) || m_dwLastType != REG_BINARY) return FALSE;
  return LoadFromValue(lpszKey, [&pt](CArchive& ar, UINT) {
    CDWordArray dw;
    dw.Serialize(ar);
    if (dw.GetSize() < 2) return FALSE;
    pt = ClampStoredPoint(CPoint((LONG)dw[0], (LONG)dw[1]));
    return TRUE;
  });
}

BOOL CKitRegistry::ReadWordArray(LPCSTR lpszKey, CWordArray& wcArray) {
  wcArray.RemoveAll();
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!ReadBinary(lpszKey, pData, nBytes)) return FALSE;
  std::unique_ptr<BYTE[]> hold(pData);
  // Has to come before the subtraction below, which is unsigned and would wrap to a huge number.
  // With 10 bytes the count may be at most (10 - 4) / 2 = 3; halving the bytes instead of doubling
  // the count rules out an overflow.
  if (nBytes < 4) return FALSE;
  DWORD n = ReadLE32(pData);
  // The count must be covered by the bytes that follow before anything is sized from it.
  if (n > (nBytes - 4) / 2) return FALSE;
  wcArray.SetSize((INT_PTR)n);
  for (DWORD i = 0; i < n; i++) wcArray[(INT_PTR)i] = (WORD)(pData[4 + i * 2] | (pData[5 + i * 2] << 8));
  return TRUE;
}

BOOL CKitRegistry::ReadSerializable(LPCSTR lpszKey, CObject& obj) {
  return LoadFromValue(lpszKey, [&obj](CArchive& ar, UINT) {
    obj.Serialize(ar);
    return TRUE;
  });
}

BOOL CKitRegistry::ReadObjectPtr(LPCSTR lpszKey, CObject*& pObj) {
  pObj = nullptr;
  CObject* pRead = nullptr;
  BOOL bOk = LoadFromValue(lpszKey, [&pRead](CArchive& ar, UINT) {
    ar >> pRead;
    return TRUE;
  });
  if (bOk) pObj = pRead;
  // A stored null pointer reads without error but still gives FALSE, so TRUE always comes with an
  // object.
  return bOk && pObj != nullptr;
}

BOOL CKitRegistry::ReadObjectOfClass(LPCSTR lpszKey, CObject*& pObj, const CRuntimeClass* pRequired) {
  pObj = nullptr;
  CObject* pRead = nullptr;
  BOOL bOk = LoadFromValue(lpszKey, [&pRead, pRequired](CArchive& ar, UINT) {
    // An object of a class not derived from the required one raises an archive exception, which
    // LoadFromValue turns into FALSE.
    pRead = ar.ReadObject(pRequired);
    return TRUE;
  });
  if (bOk) pObj = pRead;
  return bOk && pObj != nullptr;
}

namespace {
// Deletes each distinct object of the list once (an archive may refer to one object twice).
void DeleteListObjects(CObList& list) {
  std::unordered_set<CObject*> seen;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CObject* p = list.GetNext(pos);
    if (p != nullptr && seen.insert(p).second) delete p;
  }
  list.RemoveAll();
}
}  // namespace

BOOL CKitRegistry::ReadObList(LPCSTR lpszKey, CObList& list, const CRuntimeClass* pElementClass) {
  // The objects already in the list are deleted even if the read then fails, so the caller must
  // hold no other pointers to them.
  DeleteListObjects(list);
  CObList read;
  BOOL bOk = LoadFromValue(lpszKey, [&read, pElementClass](CArchive& ar, UINT nBytes) {
    // Follows the form CObList writes, a count and then the objects, but step by step so that the
    // count, class and uniqueness of the entries can be checked.
    DWORD_PTR n = ar.ReadCount();
    // Every object takes at least two bytes (a class tag or a reference).
    if (n > nBytes / 2) AfxThrowArchiveException(CArchiveException::endOfFile);
    std::unordered_set<CObject*> seen;
    while (n--) {
      CObject* p = ar.ReadObject(pElementClass);
      // The list owns its objects: a null entry or a second reference to one object would be
      // deleted twice later, so such data is refused.
      if (p == nullptr || !seen.insert(p).second) AfxThrowArchiveException(CArchiveException::badIndex);
      read.AddTail(p);
    }
    return TRUE;
  });
  if (!bOk) {
    // CObList does not delete its elements, so the objects read before the failure are released
    // here.
    DeleteListObjects(read);
    return FALSE;
  }
  // Only the pointers are copied. The local list drops its nodes and not the objects when it goes,
  // so these now belong to the caller's list.
  list.AddTail(&read);
  return TRUE;
}

BOOL CKitRegistry::ReadByteArray(LPCSTR lpszKey, CByteArray& bcArray) {
  bcArray.RemoveAll();
  BOOL bOk = ReadSerializable(lpszKey, bcArray);
  // A damaged value may have filled part of the array before the exception; clearing it makes
  // FALSE always come with an empty result. The three readers below do the same.
  if (!bOk) bcArray.RemoveAll();
  return bOk;
}

BOOL CKitRegistry::ReadDWordArray(LPCSTR lpszKey, CDWordArray& dwcArray) {
  dwcArray.RemoveAll();
  BOOL bOk = ReadSerializable(lpszKey, dwcArray);
  if (!bOk) dwcArray.RemoveAll();
  return bOk;
}

BOOL CKitRegistry::ReadStringArray(LPCSTR lpszKey, CStringArray& scArray) {
  scArray.RemoveAll();
  BOOL bOk = ReadSerializable(lpszKey, scArray);
  if (!bOk) scArray.RemoveAll();
  return bOk;
}

BOOL CKitRegistry::ReadStringList(LPCSTR lpszKey, CStringList& scStringList) {
  scStringList.RemoveAll();
  BOOL bOk = ReadSerializable(lpszKey, scStringList);
  if (!bOk) scStringList.RemoveAll();
  return bOk;
}

BOOL CKitRegistry::ReadString(LPCSTR lpszKey, CString& strVal) {
  strVal.Empty();
  if (m_hKey == nullptr) return FALSE;
  DWORD cb = 0;
  m_nLastResult = ::RegQueryValueExA(m_hKey, lpszKey, nullptr, &m_dwLastType, nullptr, &cb);
  if (m_nLastResult != ERROR_SUCCESS) return FALSE;
  if (cb == 0) return TRUE;
  // Stored text need not end with a zero, so one byte is added for the terminator set below.
  std::unique_ptr<char[]> buf(new char[cb + 1]);
  DWORD cbRead = cb;
  m_nLastResult = ::RegQueryValueExA(m_hKey, lpszKey, nullptr, &m_dwLastType, (BYTE*)buf.get(), &cbRead);
  if (m_nLastResult == ERROR_SUCCESS && cbRead > 0) {
    buf[cbRead] = 0;
    // Stops at the first zero: "abc" stored with its terminator has 4 bytes and gives a text of
    // length 3.
    strVal = CString(buf.get(), (int)strnlen(buf.get(), cbRead));
  }
  return m_nLastResult == ERROR_SUCCESS;
}

BOOL CKitRegistry::Read(LPCSTR lpszKey, DWORD& dwVal) {
  if (m_hKey == nullptr) return FALSE;
  // A value longer than four bytes makes the call fail and leaves dwVal alone. A shorter one is
  // filled up with these zeros, so a single byte 7 reads as 7.
  BYTE b[4] = {0, 0, 0, 0};
  DWORD cb = 4;
  m_nLastResult = ::RegQueryValueExA(m_hKey, lpszKey, nullptr, &m_dwLastType, b, &cb);
  if (m_nLastResult != ERROR_SUCCESS) return FALSE;
  dwVal = ReadLE32(b);
  return TRUE;
}

BOOL CKitRegistry::Read(LPCSTR lpszKey, int& iVal) {
  DWORD dw = 0;
  if (!Read(lpszKey, dw)) return FALSE;
  iVal = (int)dw;
  return TRUE;
}

// ---- Holder and paths ------------------------------------------------------------------------

CKitRegistry& CKitRegistryPtr::Create(BOOL bAdmin, BOOL bReadOnly) {
  // The flags count only in the call that creates the object. Later calls return the same object
  // with whatever key it has open and ignore their arguments.
  if (m_pRegistry == nullptr) {
    m_pRegistry = new CKitRegistry;
    m_pRegistry->SetFlags(bAdmin, bReadOnly);
  }
  return *m_pRegistry;
}

CString BuildRegistryPath(LPCSTR lpszPostFix, LPCSTR lpszProfileName) {
  // A given profile name is the whole path: neither the application's part nor the postfix is
  // added to it.
  if (lpszProfileName != nullptr && *lpszProfileName != 0) return lpszProfileName;
  CString str = "SOFTWARE\\";
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr) {
    if (pApp->m_pszRegistryKey != nullptr && *pApp->m_pszRegistryKey != 0) {
      str += pApp->m_pszRegistryKey;
      str += "\\";
    }
    if (pApp->m_pszProfileName != nullptr) str += pApp->m_pszProfileName;
  }
  str += "\\";
  str += lpszPostFix ? lpszPostFix : "";
  str += "\\";
  return str;
}
