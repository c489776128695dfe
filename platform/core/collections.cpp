/*
 * Supplies the memory and bulk transfer helpers under the collection templates, the run-time class
 * records of the typed collections, and Serialize for those that hold CObject pointers. The
 * Serialize methods share one pattern: the base class first, then the element count, then the
 * elements through the archive's << and >> operators. Loading must read in exactly the order
 * storing wrote. The allocation and count helpers report failure by throwing, so their callers get
 * no error value to test.
 */
#include "platform/core/collections.h"

#include <cstdlib>

// Returns uninitialised memory or throws, but does not return NULL.
void* AfxCollectionAlloc(size_t nCount, size_t nElemSize) {
  // A 32-bit process could never hold more than 2 GB; larger requests are failures.
  if (nElemSize != 0 && nCount > (size_t)0x7FFFFFFF / nElemSize) AfxThrowMemoryException();
  size_t nBytes = nCount * nElemSize;
  // malloc(0) may return NULL, which would look like a failure, so an empty request takes one
  // byte.
  void* p = malloc(nBytes != 0 ? nBytes : 1);
  if (p == nullptr) AfxThrowMemoryException();
  return p;
}

void AfxCollectionFree(void* p) { free(p); }

int AfxCheckLoadCount(CArchive& ar, DWORD_PTR nCount) {
  // Counts in the collections are int, so a larger value from the archive would not survive the
  // cast below.
  if (nCount > 0x7FFFFFFF) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return (int)nCount;
}

namespace coll_detail {
// Large blocks go through the archive in chunks, as its byte counts are 32-bit.
constexpr size_t kChunk = 1u << 30;

void ReadExact(CArchive& ar, void* p, size_t nBytes) {
  BYTE* pb = static_cast<BYTE*>(p);
  while (nBytes > 0) {
    UINT n = (UINT)(nBytes < kChunk ? nBytes : kChunk);
    // A short read means the archive ended inside the data. A block of 1.5 GiB is read as 1 GiB
    // and then 512 MiB.
    if (ar.Read(pb, n) != n) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    pb += n;
    nBytes -= n;
  }
}

void WriteAll(CArchive& ar, const void* p, size_t nBytes) {
  const BYTE* pb = static_cast<const BYTE*>(p);
  while (nBytes > 0) {
    UINT n = (UINT)(nBytes < kChunk ? nBytes : kChunk);
    ar.Write(pb, n);
    pb += n;
    nBytes -= n;
  }
}
}  // namespace coll_detail

// ---- Class records -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

// ---- Object collections: elements are object records ------------------------------------

void CObArray::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_nSize);
    for (int i = 0; i < m_nSize; i++) ar << m_pData[i];
  } else {
    LoadElements(ar, [&ar](CObject** p, int n) {
      for (int i = 0; i < n; i++) ar >> p[i];
    });
  }
}

void CObList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_nCount);
    // Writes through the archive's object operator, unlike the template, which calls
    // SerializeElements.
    for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext) ar << pNode->data;
  } else {
    DWORD_PTR nNewCount = ar.ReadCount();
    while (nNewCount--) {
      CObject* newData;
      ar >> newData;
      // Appends to the existing elements; the list stores the pointer without owning the object.
      AddTail(newData);
    }
  }
}

void CMapStringToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_nCount);
    // The key goes before its value, and the loading branch relies on that order.
    ForEach([&ar](CAssoc* pAssoc) {
      ar << pAssoc->key;
      ar << pAssoc->value;
    });
  } else {
    DWORD_PTR nNewCount = ar.ReadCount();
    while (nNewCount--) {
      CString newKey;
      CObject* newValue;
      ar >> newKey;
      ar >> newValue;
      // A key already in the map gets the loaded value in place of its old one; other existing
      // entries stay.
      SetAt(newKey, newValue);
    }
  }
}

void CMapWordToOb::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_nCount);
    ForEach([&ar](CAssoc* pAssoc) {
      ar << pAssoc->key;
      ar << pAssoc->value;
    });
  } else {
    DWORD_PTR nNewCount = ar.ReadCount();
    while (nNewCount--) {
      WORD newKey;
      CObject* newValue;
      ar >> newKey;
      ar >> newValue;
      // The map stores just the object pointer, and a repeated key replaces the earlier pointer.
      SetAt(newKey, newValue);
    }
  }
}
