// Doubly linked lists of the class library: the CList template and the typed lists
// CPtrList, CObList and CStringList. A POSITION names one node; it stays valid until that
// node is removed. GetHead, GetTail, RemoveHead, RemoveTail on an empty list and a NULL
// POSITION given to GetNext, GetPrev, GetAt, SetAt or RemoveAt throw CInvalidArgException.
#pragma once

#include "platform/core/coll_array.h"

// Nodes are separate heap blocks chained both ways from m_pNodeHead to m_pNodeTail, and a POSITION
// is simply the node's address cast to another type. Insertions, the single-element AddHead and
// AddTail included, go through InsertBefore or InsertAfter, which obtain the node from NewNode and
// then relink the neighbours; removals unlink first and hand the node to FreeNode last. NewNode
// and FreeNode keep m_nCount in step. Since nodes don't move, changing one element leaves the
// positions of the others usable.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 protected:
  // The block comes from AfxCollectionAlloc as raw memory, so data is constructed and destroyed by
  // hand in NewNode and FreeNode.
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  // The block size is kept for compatibility; nodes are allocated one by one.
  explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CList() override { RemoveAll(); }
  // A member-wise copy would leave two lists freeing the same nodes, so copying is disabled.
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

  TYPE RemoveHead();
  TYPE RemoveTail();
  // On an empty list the head is NULL, so this passes a NULL position and InsertBefore takes its
  // at-the-head branch, which sets both ends.
  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pNodeHead), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pNodeTail), newElement); }
  // Adds the elements of another list (which may be this one), keeping their order.
  void AddHead(CList* pNewList);
  void AddTail(CList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
  POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
  // Moves rPosition on before returning the element, and past the tail it becomes NULL, which ends
  // the usual loop. To remove while iterating, save the position before the call and pass the
  // saved one to RemoveAt; rPosition already names the next node.
  TYPE& GetNext(POSITION& rPosition) {
    CNode* pNode = Node(rPosition);
    rPosition = Pos(pNode->pNext);
    return pNode->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* pNode = Node(rPosition);
    rPosition = Pos(pNode->pNext);
    return pNode->data;
  }
  // Mirror of GetNext: rPosition becomes NULL once the head has been returned.
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* pNode = Node(rPosition);
    rPosition = Pos(pNode->pPrev);
    return pNode->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* pNode = Node(rPosition);
    rPosition = Pos(pNode->pPrev);
    return pNode->data;
  }
  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  // Assigns over the existing element, so the node and its POSITION stay the same.
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position);

  // NULL position: at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

  // First element equal to searchValue after startAfter (from the head when NULL).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
  // The nIndex-th element from the head, NULL when out of range.
  POSITION FindIndex(int nIndex) const;

  void Serialize(CArchive& ar) override;

 protected:
  static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
  // Only NULL is detected here. A position from another list or of a removed node is cast and used
  // as it is, so callers must not pass one.
  static CNode* Node(POSITION pos) {
    if (pos == nullptr) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(pos);
  }
  static CNode* NonEmpty(CNode* p) {
    if (p == nullptr) AfxThrowInvalidArgException();
    return p;
  }
  // Fills in the new node's own links and counts it, but does not touch the neighbours or the list
  // ends; the caller must link those afterwards.
  CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value) {
    void* p = AfxCollectionAlloc(1, sizeof(CNode));
    CNode* pNode = static_cast<CNode*>(p);
    // If copying the element throws, the raw block is freed and neither the count nor any link has
    // changed, so the list is as it was before the insertion.
    try {
      ::new ((void*)&pNode->data) TYPE(value);
    } catch (...) {
      AfxCollectionFree(p);
      throw;
    }
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    m_nCount++;
    return pNode;
  }
  // The node must already be unlinked, because neighbours and list ends are not adjusted here.
  void FreeNode(CNode* pNode) {
    pNode->data.~TYPE();
    AfxCollectionFree(pNode);
    m_nCount--;
  }

  // Both ends are NULL exactly when the list is empty; with one element they point to the same
  // node.
  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  int m_nCount = 0;
  int m_nBlockSize;
};

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead() {
  CNode* pOldNode = NonEmpty(m_pNodeHead);
  // The element is moved out while the node is still linked, because FreeNode below destroys it.
  TYPE returnValue(std::move(pOldNode->data));
  m_pNodeHead = pOldNode->pNext;
  // Taking the only node leaves no head, and the tail must be cleared too or it would point to
  // freed memory.
  if (m_pNodeHead != nullptr)
    m_pNodeHead->pPrev = nullptr;
  else
    m_pNodeTail = nullptr;
  FreeNode(pOldNode);
  return returnValue;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail() {
  CNode* pOldNode = NonEmpty(m_pNodeTail);
  TYPE returnValue(std::move(pOldNode->data));
  m_pNodeTail = pOldNode->pPrev;
  if (m_pNodeTail != nullptr)
    m_pNodeTail->pNext = nullptr;
  else
    m_pNodeHead = nullptr;
  FreeNode(pOldNode);
  return returnValue;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList) {
  if (pNewList == nullptr) AfxThrowInvalidArgException();
  // Walk a fixed number of nodes: when the list is this one, it grows while we walk.
  int nCount = pNewList->m_nCount;
  // Goes from the tail backwards because each AddHead lands in front of the one before. With {3,
  // 4} here and {1, 2} in pNewList, 2 is added first, then 1, giving {1, 2, 3, 4}.
  CNode* pNode = pNewList->m_pNodeTail;
  for (int i = 0; i < nCount; i++) {
    AddHead(pNode->data);
    pNode = pNode->pPrev;
  }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList) {
  if (pNewList == nullptr) AfxThrowInvalidArgException();
  // The count is taken before anything is added. Appending {1, 2} to itself stops after two nodes
  // with {1, 2, 1, 2}; running until pNext is NULL would keep meeting the nodes just added.
  int nCount = pNewList->m_nCount;
  CNode* pNode = pNewList->m_pNodeHead;
  for (int i = 0; i < nCount; i++) {
    AddTail(pNode->data);
    pNode = pNode->pNext;
  }
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll() {
  CNode* pNode = m_pNodeHead;
  while (pNode != nullptr) {
    // The link has to be read before FreeNode releases the node that holds it.
    CNode* pNext = pNode->pNext;
    FreeNode(pNode);
    pNode = pNext;
  }
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
  CNode* pOldNode = Node(position);
  // The two ends are tested separately, so a sole node takes both first branches and leaves head
  // and tail NULL. For a head or tail node the missing neighbour is not dereferenced.
  if (pOldNode == m_pNodeHead)
    m_pNodeHead = pOldNode->pNext;
  else
    pOldNode->pPrev->pNext = pOldNode->pNext;
  if (pOldNode == m_pNodeTail)
    m_pNodeTail = pOldNode->pPrev;
  else
    pOldNode->pNext->pPrev = pOldNode->pPrev;
  FreeNode(pOldNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) {
    // At the head.
    CNode* pNewNode = NewNode(nullptr, m_pNodeHead, newElement);
    if (m_pNodeHead != nullptr)
      m_pNodeHead->pPrev = pNewNode;
    else
      m_pNodeTail = pNewNode;
    m_pNodeHead = pNewNode;
    return Pos(pNewNode);
  }
  CNode* pOldNode = Node(position);
  CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode, newElement);
  // The old pPrev is still needed here to reach the left neighbour, so it is overwritten only
  // after this step. Without a left neighbour the new node becomes the head.
  if (pOldNode->pPrev != nullptr)
    pOldNode->pPrev->pNext = pNewNode;
  else
    m_pNodeHead = pNewNode;
  pOldNode->pPrev = pNewNode;
  return Pos(pNewNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) {
    // At the tail.
    CNode* pNewNode = NewNode(m_pNodeTail, nullptr, newElement);
    if (m_pNodeTail != nullptr)
      m_pNodeTail->pNext = pNewNode;
    else
      m_pNodeHead = pNewNode;
    m_pNodeTail = pNewNode;
    return Pos(pNewNode);
  }
  CNode* pOldNode = Node(position);
  CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext, newElement);
  // As in InsertBefore, the right neighbour is relinked before pOldNode->pNext is replaced.
  if (pOldNode->pNext != nullptr)
    pOldNode->pNext->pPrev = pNewNode;
  else
    m_pNodeTail = pNewNode;
  pOldNode->pNext = pNewNode;
  return Pos(pNewNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
  // NULL is a legal startAfter, so the checking Node() is not used. Passing the last result back
  // finds duplicates: in {5, 7, 5}, Find(5) gives the first node and Find(5, thatPosition) the
  // third.
  CNode* pNode = startAfter == nullptr ? m_pNodeHead : reinterpret_cast<CNode*>(startAfter)->pNext;
  for (; pNode != nullptr; pNode = pNode->pNext)
    if (CompareElements(&pNode->data, &searchValue)) return Pos(pNode);
  return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(int nIndex) const {
  // This check lets the loop below follow links without testing for NULL. Index 2 follows two
  // links from the head, so the cost grows with the index.
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode* pNode = m_pNodeHead;
  while (nIndex--) pNode = pNode->pNext;
  return Pos(pNode);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)m_nCount);
    for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
      SerializeElements<TYPE>(ar, &pNode->data, 1);
  } else {
    DWORD_PTR nNewCount = ar.ReadCount();
    // Loaded elements are appended to whatever the list already holds: three archived elements
    // read into a list of two give five.
    while (nNewCount--) {
      TYPE newData = TYPE();
      SerializeElements<TYPE>(ar, &newData, 1);
      AddTail(newData);
    }
  }
}

// ---- Typed lists ----------------------------------------------------------------------

// Pointers; not stored in archives (Serialize does nothing).
class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) {}
  void Serialize(CArchive& ar) override { CObject::Serialize(ar); }
};

// Object pointers (not owned); archived as object records.
class CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
 public:
  explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
  void Serialize(CArchive& ar) override;
};

// Keeps the inherited Serialize, which passes the strings to SerializeElements one at a time.
class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)
 public:
  explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
};
