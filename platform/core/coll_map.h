// Hash maps of the class library: the CMap template and the typed maps CMapStringToPtr,
// CMapStringToString, CMapStringToOb, CMapPtrToPtr, CMapPtrToWord, CMapWordToPtr and
// CMapWordToOb.
//
// The table has 17 buckets unless InitHashTable says otherwise; a key goes to bucket
// HashKey(key) % size. A new key is put at the head of its bucket's chain, and iteration
// (GetStartPosition / GetNextAssoc) walks the buckets from 0 upward and each chain from its
// head. Archives store the entries in that order, so the order is part of the file format.
#pragma once

#include "platform/core/coll_array.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 protected:
  struct CAssoc {
    CAssoc* pNext;
    UINT nHashValue;  // the bucket index
    KEY key;
    VALUE value;
  };

 public:
  // The block size is kept for compatibility; entries are allocated one by one.
  explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CMap() override { RemoveAll(); }
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    UINT nBucket;
    CAssoc* pAssoc = GetAssocAt(key, nBucket);
    if (pAssoc == nullptr) return FALSE;
    rValue = pAssoc->value;
    return TRUE;
  }
  // The value of key, added with a zeroed default value when the key is new.
  VALUE& operator[](ARG_KEY key);
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key);
  void RemoveAll();

  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  // Sets the number of buckets (a prime is best). Entries already in the map are
  // redistributed. bAllocNow FALSE delays the table until the first entry.
  void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

  void Serialize(CArchive& ar) override;

 protected:
  CAssoc* GetAssocAt(ARG_KEY key, UINT& nBucket) const {
    nBucket = HashKey<ARG_KEY>(key) % m_nHashTableSize;
    if (m_pHashTable == nullptr) return nullptr;
    for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext)
      if (CompareElements(&pAssoc->key, &key)) return pAssoc;
    return nullptr;
  }
  void AllocTable(UINT nHashSize) {
    m_pHashTable = static_cast<CAssoc**>(AfxCollectionAlloc(nHashSize, sizeof(CAssoc*)));
    memset((void*)m_pHashTable, 0, (size_t)nHashSize * sizeof(CAssoc*));
  }
  // Walks the entries in iteration order.
  template <class FN>
  void ForEach(FN fn) const {
    if (m_pHashTable == nullptr) return;
    for (UINT nBucket = 0; nBucket < m_nHashTableSize; nBucket++)
      for (CAssoc* pAssoc = m_pHashTable[nBucket]; pAssoc != nullptr; pAssoc = pAssoc->pNext) fn(pAssoc);
  }

  CAssoc** m_pHashTable = nullptr;
  UINT m_nHashTableSize = 17;
  int m_nCount = 0;
  int m_nBlockSize;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key) {
  UINT nBucket;
  CAssoc* pAssoc = GetAssocAt(key, nBucket);
  if (pAssoc != nullptr) return pAssoc->value;
  if (m_pHashTable == nullptr) AllocTable(m_nHashTableSize);
  pAssoc = static_cast<CAssoc*>(AfxCollectionAlloc(1, sizeof(CAssoc)));
  try {
    ConstructElements<KEY>(&pAssoc->key, 1);
    try {
      pAssoc->key = key;
      ConstructElements<VALUE>(&pAssoc->value, 1);
    } catch (...) {
      DestructElements<KEY>(&pAssoc->key, 1);
      throw;
    }
  } catch (...) {
    AfxCollectionFree(pAssoc);
    throw;
  }
  pAssoc->nHashValue = nBucket;
  pAssoc->pNext = m_pHashTable[nBucket];
  m_pHashTable[nBucket] = pAssoc;
  m_nCount++;
  return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key) {
  if (m_pHashTable == nullptr) return FALSE;
  UINT nBucket = HashKey<ARG_KEY>(key) % m_nHashTableSize;
  CAssoc** ppAssocPrev = &m_pHashTable[nBucket];
  for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
    if (CompareElements(&pAssoc->key, &key)) {
      *ppAssocPrev = pAssoc->pNext;
      DestructElements<VALUE>(&pAssoc->value, 1);
      DestructElements<KEY>(&pAssoc->key, 1);
      AfxCollectionFree(pAssoc);
      m_nCount--;
      return TRUE;
    }
    ppAssocPrev = &pAssoc->pNext;
  }
  return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll() {
  if (m_pHashTable != nullptr) {
    for (UINT nBucket = 0; nBucket < m_nHashTableSize; nBucket++) {
      CAssoc* pAssoc = m_pHashTable[nBucket];
      while (pAssoc != nullptr) {
        CAssoc* pNext = pAssoc->pNext;
        DestructElements<VALUE>(&pAssoc->value, 1);
        DestructElements<KEY>(&pAssoc->key, 1);
        AfxCollectionFree(pAssoc);
        pAssoc = pNext;
      }
    }
    AfxCollectionFree(m_pHashTable);
    m_pHashTable = nullptr;
  }
  m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
  CAssoc* pAssocRet = reinterpret_cast<CAssoc*>(rNextPosition);
  if (pAssocRet == nullptr || m_pHashTable == nullptr) AfxThrowInvalidArgException();
  if (rNextPosition == BEFORE_START_POSITION) {
    pAssocRet = nullptr;
    for (UINT nBucket = 0; nBucket < m_nHashTableSize && pAssocRet == nullptr; nBucket++)
      pAssocRet = m_pHashTable[nBucket];
    if (pAssocRet == nullptr) AfxThrowInvalidArgException();
  }
  CAssoc* pAssocNext = pAssocRet->pNext;
  for (UINT nBucket = pAssocRet->nHashValue + 1; pAssocNext == nullptr && nBucket < m_nHashTableSize; nBucket++)
    pAssocNext = m_pHashTable[nBucket];
  rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
  rKey = pAssocRet->key;
  rValue = pAssocRet->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow) {
  if (nHashSize == 0) AfxThrowInvalidArgException();
  CAssoc** pOldTable = m_pHashTable;
  UINT nOldSize = m_nHashTableSize;
  m_pHashTable = nullptr;
  if (bAllocNow || m_nCount > 0) {
    try {
      AllocTable(nHashSize);
    } catch (...) {
      m_pHashTable = pOldTable;
      throw;
    }
  }
  m_nHashTableSize = nHashSize;
  if (pOldTable == nullptr) return;
  // Move the entries over in the old iteration order.
  for (UINT nBucket = 0; nBucket < nOldSize; nBucket++) {
    CAssoc* pAssoc = pOldTable[nBucket];
    while (pAssoc != nullptr) {
      CAssoc* pNext = pAssoc->pNext;
      UINT nNewBucket = HashKey<ARG_KEY>(pAssoc->key) % nHashSize;
      pAssoc->nHashValue = nNewBucket;
      pAssoc->pNext = m_pHashTable[nNewBucket];
      m_pHashTable[nNewBucket] = pAssoc;
      pAssoc = pNext;
    }
  }
  AfxCollectionFree(pOldTable);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_nCount);
    ForEach([&ar](CAssoc* pAssoc) {
      SerializeElements<KEY>(ar, &pAssoc->key, 1);
      SerializeElements<VALUE>(ar, &pAssoc->value, 1);
    });
  } else {
    // Entries are added to those already in the map.
    DWORD_PTR nNewCount = ar.ReadCount();
    while (nNewCount--) {
      KEY newKey = KEY();
      VALUE newValue = VALUE();
      SerializeElements<KEY>(ar, &newKey, 1);
      SerializeElements<VALUE>(ar, &newValue, 1);
      SetAt(newKey, newValue);
    }
  }
}

// ---- Typed maps -----------------------------------------------------------------------
// Maps holding raw pointers are not stored in archives (Serialize does nothing), as in the
// class library; maps with CObject values store them as object records.

class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
 public:
  explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

class CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR> {
  DECLARE_SERIAL(CMapStringToString)
 public:
  explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {
  DECLARE_SERIAL(CMapStringToOb)
 public:
  explicit CMapStringToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) override;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
 public:
  explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
  DECLARE_DYNAMIC(CMapPtrToWord)
 public:
  explicit CMapPtrToWord(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
 public:
  explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
  DECLARE_SERIAL(CMapWordToOb)
 public:
  explicit CMapWordToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) override;
};
