// CGeometryLinks: the construction links of a geometry object (model/geometry.h) and what keeps
// them: its construction parents and dependents, the hot joins of the figure it belongs to as
// they concern it, the following of partners and dependents while it is dragged, snapping its
// key points to other objects' points and joining them there. Every geometry object holds one
// (CGeometryObject::m_links) and answers the same operations by handing them on.
//
// A construction lists the objects it is built on as its construction parents and each parent
// lists it among its dependents; a figure group's members are its dependents. Neither list owns
// its objects. Links may form cycles (a file can hold any link table): every walk over the links
// keeps track of the objects it has visited or is still working on, so that no walk loops.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/types.h"

class CDC;
class CDragState;
class CDrawObject;
class CGeometryCombo;
class CGeometryObject;

class CGeometryLinks {
 public:
  explicit CGeometryLinks(CGeometryObject* pOwner) : m_pOwner(pOwner) {}
  CGeometryLinks(const CGeometryLinks&) = delete;
  CGeometryLinks& operator=(const CGeometryLinks&) = delete;

  // ---- The link lists ----

  int GetParentCount() const { return m_arrParents.GetSize(); }
  CGeometryObject* GetParent(int i) const { return m_arrParents[i]; }
  int GetDependentCount() const { return m_arrDependents.GetSize(); }
  CGeometryObject* GetDependent(int i) const { return m_arrDependents[i]; }
  void AppendParent(CGeometryObject* pParent);
  void InsertParent(int nIndex, CGeometryObject* pParent);
  // Takes the first occurrence out; FALSE when absent.
  BOOL RemoveParent(CGeometryObject* pParent);
  // Puts pNew in place of every occurrence of pOld.
  void ReplaceParent(CGeometryObject* pOld, CGeometryObject* pNew);
  void AppendDependent(CGeometryObject* pDependent);
  BOOL RemoveDependent(CGeometryObject* pDependent);
  // Both directions: pDependent gets the owner as a parent, and the owner it as dependent.
  void LinkDependent(CGeometryObject* pDependent);

  // ---- Membership ----

  // The owner when it is a figure group other than the engine's multi-selection, else its
  // first such construction parent; null when none.
  CGeometryObject* GetComboObject() const;
  CGeometryCombo* GetCombo() const;
  BOOL IsComboMember() const;
  BOOL HasConstructionParent() const;
  BOOL IsInSelectedCombo() const;
  BOOL HasSelectedDependent() const;
  BOOL HasDependent(const CGeometryObject* pObject) const;
  BOOL IsSelectedOrMember() const;
  // The object the drag protocol treats as selected: while a parent is being changed, that
  // parent; otherwise the engine's selected object (null without an engine).
  CDrawObject* GetDragSubject() const;

  // ---- Registration and removal ----

  // Puts the owner into its layout list and among its parents' dependents.
  void RegisterWithParents();
  // The owner's removal after it left its area: out of its parents' dependents (a figure
  // forgets every join naming it), and every construction built on it removed with it.
  void RemoveFromParentsAndDependents();

  // ---- Collecting linked objects ----

  void CollectLinked(CArray<CGeometryObject*, CGeometryObject*>& list);
  void CollectDependents(CArray<CGeometryObject*, CGeometryObject*>& list);

  // ---- Following a drag ----

  // Drags the hot-joined partners onto the owner's points and the dependents by (dx, dy).
  void FollowHotJoins(CDragState& drag, int dx, int dy);
  // Makes what is linked to the owner follow its points as they stand, and commits it.
  void UpdateDependents(CDragState& drag);
  void DrawLinkedDragOutlines(CDragState& drag, CDC* pDC);

  // ---- Locked joins, snapping and joining ----

  BOOL IsHotJoinLocked(int nKeyPoint) const;
  BOOL GetLockedHandles(BYTE* pFlags, int* pCount) const;
  CGeometryObject* FindSnapPoint(CDragState& drag, int* pIndex, POINT* pPoint);
  void SnapToKeyPoint(CDragState& drag);
  // See CGeometryObject::HotJoinWith.
  void HotJoinWith(CGeometryObject* pOther, int nOtherIndex, int nOwnIndex, CGeometryObject** ppMerged);
  BOOL DrawSnapMark(CDragState& drag, CDC* pDC);

  // ---- Fields ----

  CGeometryObject* const m_pOwner;                             // the object holding the links
  CArray<CGeometryObject*, CGeometryObject*> m_arrParents;     // construction parents, not owned
  CArray<CGeometryObject*, CGeometryObject*> m_arrDependents;  // dependents, not owned
};
