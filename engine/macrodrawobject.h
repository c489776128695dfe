// CMacroDrawObject: an inserted (MACRO_KIND_ADDED) or deleted (MACRO_KIND_REMOVED) drawing object.
#pragma once

#include "engine/undo.h"
#include "model/geometry.h"

class CMacroDrawObject : public CMacroBase {
  DECLARE_DYNAMIC(CMacroDrawObject)
 public:
  // A deletion is constructed before the object leaves the document: a geometry object's
  // dependents and the hot joins of its figure that concern them are saved now.
  CMacroDrawObject(CPaibanArea* pArea, LONG nPos, SHORT nKind, CDrawObject* pObject, BYTE bGroupStart = 1);
  ~CMacroDrawObject() override;
  void RestorePosition(CUndoReplayContext& context) override;
  void OnDiscarded() override;
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;

  CDrawObject* m_pObject;
  BYTE m_bOwns;  // 1 while the object is out of the document (the record frees it)
  CArray<CGeometryObject*, CGeometryObject*> m_arrDependents;
  CArray<CHotJoin, const CHotJoin&> m_arrHotJoins;
  // Position of an inline object's placeholder when the record was made (-1 none): the
  // object comes back there. Places of the object and of each saved dependent in their
  // layout lists (-1 inline or none): they come back at their places, so that undo keeps
  // the stacking order.
  LONG m_nPlaceholder;
  LONG m_nListIndex;
  CArray<LONG, LONG> m_arrDependentIndexes;

 private:
  // An inserted inline object without construction links is found again on its placeholder
  // (see CAreaLocator): deleting a range that holds it and undoing that puts a copy there.
  BOOL FindsObjectOnPlaceholder() const;
  CAreaLocator m_PlaceholderArea;               // the area of the placeholder
  const CRuntimeClass* m_pObjectClass = nullptr;  // checked when the object is found again
};
