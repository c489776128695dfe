// CMacroModifyDrawObject: a change of an object's properties, geometry or layout mode: m_pCopy holds the other state.
#pragma once

#include <vector>

#include "engine/undo.h"
#include "model/geometry.h"

class CPelmoraCaret;

class CMacroModifyDrawObject : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroModifyDrawObject)
 public:
  // The absolute points of one object that follows the changed one (a dependent such as a
  // point's label, or a hot-joined partner).
  struct tagLinkedPoints {
    CGeometryObject* pObject;
    std::vector<POINT> points;
  };
  // Takes ownership of the copy; the area is the engine's current area.
  CMacroModifyDrawObject(CPelmora* pEngine, CDrawObject* pCopy, CDrawObject* pObject, BYTE bGroupStart = 1);
  // The same with the caret's current area.
  CMacroModifyDrawObject(const CPelmoraCaret& caret, CDrawObject* pCopy, CDrawObject* pObject, BYTE bGroupStart = 1);
  ~CMacroModifyDrawObject() override;
  void RestorePosition(CUndoReplayContext& context) override;
  void Remove(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;
  // The stored points of the objects that follow pObject, taken while a drag of it is still
  // uncommitted (their working points keep the drag); given to the record with
  // m_arrLinked, they are put back with the object.
  static std::vector<tagLinkedPoints> TakeLinkedPoints(CGeometryObject* pObject);

  CDrawObject* m_pCopy;  // owned
  CDrawObject* m_pObject;
  std::vector<tagLinkedPoints> m_arrLinked;  // exchanged with their objects' points by Remove
};
