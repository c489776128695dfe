// Arrays of the class library: the CArray template, the element helpers shared by all
// collection templates (construction, copy, comparison, hashing and archive storage of
// elements) and the typed arrays CPtrArray, CObArray, CByteArray, CWordArray, CDWordArray,
// CUIntArray and CStringArray.
//
// An index outside the array (GetAt, SetAt, ElementAt, operator[], RemoveAt, a negative
// index to InsertAt or SetAtGrow) throws CInvalidArgException; the system's code relies on
// that as its bounds check. Running out of memory throws CMemoryException. Collections
// cannot be copied (use Copy/Append).
#pragma once

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/core/archive.h"
#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

// An iterator of lists and maps: an opaque pointer, NULL past the end.
struct tagPOSITION;
typedef tagPOSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)(INT_PTR)-1)

// Raw storage of collection elements: nCount * nElemSize bytes, or CMemoryException when
// the size overflows, exceeds what a 32-bit process could hold (2 GB), or cannot be had.
void* AfxCollectionAlloc(size_t nCount, size_t nElemSize);
void AfxCollectionFree(void* p);
// Loading a collection: the element count read must fit an int; otherwise the data is bad.
int AfxCheckLoadCount(CArchive& ar, DWORD_PTR nCount);

// ---- Element helpers (may be specialised for an element type) ---------------------------

// Zero-fills, then default-constructs (so plain structs and numbers start as 0).
template <class TYPE>
inline void ConstructElements(TYPE* pElements, int nCount) {
  if (nCount <= 0) return;
  memset((void*)pElements, 0, (size_t)nCount * sizeof(TYPE));
  for (; nCount--; pElements++) ::new ((void*)pElements) TYPE();
}

template <class TYPE>
inline void DestructElements(TYPE* pElements, int nCount) {
  for (; nCount-- > 0; pElements++) pElements->~TYPE();
}

template <class TYPE>
inline void CopyElements(TYPE* pDest, const TYPE* pSrc, int nCount) {
  while (nCount-- > 0) *pDest++ = *pSrc++;
}

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

namespace coll_detail {
template <class>
inline constexpr bool kAlwaysFalse = false;

inline UINT HashString(LPCSTR key) {
  // The class library's string hash; characters are signed, as that compiler's char is.
  UINT nHash = 0;
  if (key != nullptr)
    while (*key) nHash = (nHash << 5) + nHash + (UINT)(int)(signed char)*key++;
  return nHash;
}

// Reads exactly nBytes or raises the archive's end-of-file exception.
void ReadExact(CArchive& ar, void* p, size_t nBytes);
void WriteAll(CArchive& ar, const void* p, size_t nBytes);
}  // namespace coll_detail

// Bucket hash of a map key: integers, enumerations and pointers give (key >> 4) of their
// 32-bit value; strings the class library's string hash; types convertible to a number (a
// date) hash their whole part like an integer. Other key types need a specialisation.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using K = std::remove_cvref_t<ARG_KEY>;
  if constexpr (std::is_pointer_v<K>) {
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<K>>, char>)
      return coll_detail::HashString(key);
    else
      return (UINT)((UINT_PTR)key >> 4);
  } else if constexpr (std::is_same_v<K, CString>) {
    return coll_detail::HashString(key.GetString());
  } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    return ((UINT)(DWORD)key) >> 4;
  } else if constexpr (std::is_convertible_v<const K&, double>) {
    double d = (double)key;
    LONGLONG n = (d > -9.2e18 && d < 9.2e18) ? (LONGLONG)d : 0;
    return ((UINT)(DWORD)n) >> 4;
  } else {
    static_assert(coll_detail::kAlwaysFalse<K>, "no HashKey for this key type: specialise HashKey");
    return 0;
  }
}

// Archive storage of elements. Numbers are stored little-endian with their own width
// (bool 1 byte); CString in the string form; types with archive operators through them;
// other plain structs byte for byte. Pointers cannot be stored: CNotSupportedException.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, int nCount) {
  if (nCount <= 0) return;
  if constexpr (std::is_pointer_v<TYPE> || std::is_member_pointer_v<TYPE>) {
    (void)ar;
    (void)pElements;
    AfxThrowNotSupportedException();
  } else if constexpr (std::is_same_v<TYPE, bool>) {
    for (int i = 0; i < nCount; i++) {
      if (ar.IsStoring())
        ar << pElements[i];
      else
        ar >> pElements[i];
    }
  } else if constexpr (std::is_arithmetic_v<TYPE> || std::is_enum_v<TYPE>) {
    if (ar.IsStoring())
      coll_detail::WriteAll(ar, pElements, (size_t)nCount * sizeof(TYPE));
    else
      coll_detail::ReadExact(ar, pElements, (size_t)nCount * sizeof(TYPE));
  } else if constexpr (requires(CArchive& a, TYPE& t) {
                         a << t;
                         a >> t;
                       }) {
    for (int i = 0; i < nCount; i++) {
      if (ar.IsStoring())
        ar << pElements[i];
      else
        ar >> pElements[i];
    }
  } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
    if (ar.IsStoring())
      coll_detail::WriteAll(ar, pElements, (size_t)nCount * sizeof(TYPE));
    else
      coll_detail::ReadExact(ar, pElements, (size_t)nCount * sizeof(TYPE));
  } else {
    (void)ar;
    (void)pElements;
    AfxThrowNotSupportedException();
  }
}

// ---- CArray --------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  ~CArray() override { SetSize(0, -1); }
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;

  int GetSize() const { return m_nSize; }
  int GetCount() const { return m_nSize; }
  BOOL IsEmpty() const { return m_nSize == 0; }
  int GetUpperBound() const { return m_nSize - 1; }

  // Grows or shrinks to nNewSize elements (new ones zeroed and default-constructed).
  // nGrowBy >= 0 sets the growth step (0: automatic, an eighth of the size between 4 and
  // 1024 elements).
  void SetSize(int nNewSize, int nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { SetSize(0, -1); }

  const TYPE& GetAt(int nIndex) const { return m_pData[CheckIndex(nIndex)]; }
  TYPE& GetAt(int nIndex) { return m_pData[CheckIndex(nIndex)]; }
  void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
  const TYPE& ElementAt(int nIndex) const { return m_pData[CheckIndex(nIndex)]; }
  TYPE& ElementAt(int nIndex) { return m_pData[CheckIndex(nIndex)]; }
  const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  void SetAtGrow(int nIndex, ARG_TYPE newElement);
  int Add(ARG_TYPE newElement) {
    int nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  // Appends a copy of src (which may be this array); answers the index of its first element.
  int Append(const CArray& src);
  void Copy(const CArray& src);

  // Inserts nCount copies of newElement at nIndex (past the end: the array grows to it).
  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
  void RemoveAt(int nIndex, int nCount = 1);
  void InsertAt(int nStartIndex, const CArray* pNewArray);

  void Serialize(CArchive& ar) override;

 protected:
  int CheckIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return nIndex;
  }
  // Loads the element count and the elements, growing in steps so that a damaged count
  // cannot claim a huge block before the data runs out.
  template <class LOADONE>
  void LoadElements(CArchive& ar, LOADONE loadRange);

  TYPE* m_pData = nullptr;
  int m_nSize = 0;
  int m_nMaxSize = 0;
  int m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(int nNewSize, int nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;

  if (nNewSize == 0) {
    if (m_pData != nullptr) {
      DestructElements<TYPE>(m_pData, m_nSize);
      AfxCollectionFree(m_pData);
      m_pData = nullptr;
    }
    m_nSize = m_nMaxSize = 0;
    return;
  }
  if (m_pData == nullptr) {
    int nAlloc = max(nNewSize, m_nGrowBy);
    m_pData = static_cast<TYPE*>(AfxCollectionAlloc((size_t)nAlloc, sizeof(TYPE)));
    ConstructElements<TYPE>(m_pData, nNewSize);
    m_nSize = nNewSize;
    m_nMaxSize = nAlloc;
    return;
  }
  if (nNewSize <= m_nMaxSize) {
    if (nNewSize > m_nSize)
      ConstructElements<TYPE>(m_pData + m_nSize, nNewSize - m_nSize);
    else if (m_nSize > nNewSize)
      DestructElements<TYPE>(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
    return;
  }
  int nGrow = m_nGrowBy;
  if (nGrow == 0) nGrow = min(1024, max(4, m_nSize / 8));
  long long nNewMax = (long long)m_nMaxSize + nGrow;
  if (nNewMax < nNewSize) nNewMax = nNewSize;
  if (nNewMax > 0x7FFFFFFF) nNewMax = nNewSize;
  TYPE* pNewData = static_cast<TYPE*>(AfxCollectionAlloc((size_t)nNewMax, sizeof(TYPE)));
  if constexpr (std::is_trivially_copyable_v<TYPE>) {
    memcpy((void*)pNewData, (const void*)m_pData, (size_t)m_nSize * sizeof(TYPE));
  } else {
    for (int i = 0; i < m_nSize; i++) {
      ::new ((void*)(pNewData + i)) TYPE(std::move(m_pData[i]));
      m_pData[i].~TYPE();
    }
  }
  ConstructElements<TYPE>(pNewData + m_nSize, nNewSize - m_nSize);
  AfxCollectionFree(m_pData);
  m_pData = pNewData;
  m_nSize = nNewSize;
  m_nMaxSize = (int)nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
  if (m_nSize == m_nMaxSize) return;
  if (m_nSize == 0) {
    SetSize(0, -1);
    return;
  }
  TYPE* pNewData = static_cast<TYPE*>(AfxCollectionAlloc((size_t)m_nSize, sizeof(TYPE)));
  for (int i = 0; i < m_nSize; i++) {
    ::new ((void*)(pNewData + i)) TYPE(std::move(m_pData[i]));
    m_pData[i].~TYPE();
  }
  AfxCollectionFree(m_pData);
  m_pData = pNewData;
  m_nMaxSize = m_nSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex >= m_nSize) {
    // newElement may be an element of this array, which growing moves.
    TYPE temp(newElement);
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(temp);
  } else {
    m_pData[nIndex] = newElement;
  }
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
  int nOldSize = m_nSize;
  int nCount = src.m_nSize;
  if ((long long)nOldSize + nCount > 0x7FFFFFFF) AfxThrowMemoryException();
  SetSize(nOldSize + nCount, -1);
  // Read src's data after growing: when src is this array it has moved.
  CopyElements<TYPE>(m_pData + nOldSize, src.m_pData, nCount);
  return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
  if (this == &src) return;
  SetSize(src.m_nSize, -1);
  CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount) {
  if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
  TYPE temp(newElement);  // newElement may be an element of this array
  if (nIndex >= m_nSize) {
    if ((long long)nIndex + nCount > 0x7FFFFFFF) AfxThrowMemoryException();
    SetSize(nIndex + nCount, -1);
  } else {
    if ((long long)m_nSize + nCount > 0x7FFFFFFF) AfxThrowMemoryException();
    int nOldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    if constexpr (std::is_trivially_copyable_v<TYPE>) {
      memmove((void*)(m_pData + nIndex + nCount), (const void*)(m_pData + nIndex),
              (size_t)(nOldSize - nIndex) * sizeof(TYPE));
    } else {
      for (int i = nOldSize - 1; i >= nIndex; i--) m_pData[i + nCount] = std::move(m_pData[i]);
    }
  }
  for (int i = 0; i < nCount; i++) m_pData[nIndex + i] = temp;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount) {
  if (nIndex < 0 || nCount < 0 || (long long)nIndex + nCount > m_nSize) AfxThrowInvalidArgException();
  if (nCount == 0) return;
  int nMoveCount = m_nSize - (nIndex + nCount);
  if constexpr (std::is_trivially_copyable_v<TYPE>) {
    memmove((void*)(m_pData + nIndex), (const void*)(m_pData + nIndex + nCount), (size_t)nMoveCount * sizeof(TYPE));
  } else {
    for (int i = 0; i < nMoveCount; i++) m_pData[nIndex + i] = std::move(m_pData[nIndex + nCount + i]);
  }
  DestructElements<TYPE>(m_pData + m_nSize - nCount, nCount);
  m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nStartIndex, const CArray* pNewArray) {
  if (pNewArray == nullptr || nStartIndex < 0) AfxThrowInvalidArgException();
  int nCount = pNewArray->GetSize();
  if (nCount == 0) return;
  if (pNewArray == this) {
    CArray copy;
    copy.Copy(*this);
    InsertAt(nStartIndex, &copy);
    return;
  }
  InsertAt(nStartIndex, pNewArray->m_pData[0], nCount);
  CopyElements<TYPE>(m_pData + nStartIndex, pNewArray->m_pData, nCount);
}

template <class TYPE, class ARG_TYPE>
template <class LOADONE>
void CArray<TYPE, ARG_TYPE>::LoadElements(CArchive& ar, LOADONE loadRange) {
  int nCount = AfxCheckLoadCount(ar, ar.ReadCount());
  const int kStep = 64 * 1024;
  int nDone = 0;
  if (nCount <= kStep) SetSize(nCount, -1);
  while (nDone < nCount) {
    int nNext = min(nCount, nDone + kStep);
    if (m_nSize < nNext) SetSize(nNext, -1);
    loadRange(m_pData + nDone, nNext - nDone);
    nDone = nNext;
  }
  SetSize(nCount, -1);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_nSize);
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
  } else {
    LoadElements(ar, [&ar](TYPE* p, int n) { SerializeElements<TYPE>(ar, p, n); });
  }
}

// ---- Typed arrays ---------------------------------------------------------------------

// Pointers; not stored in archives (Serialize does nothing).
class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
 public:
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

// Object pointers (not owned); archived as object records.
class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
 public:
  void Serialize(CArchive& ar) override;
};

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
};

// Not stored in archives (Serialize does nothing), as in the class library.
class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
 public:
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
};
