// CFloatingObjectCycle: the selection cycling among the floating objects of a paragraph area
// that overlap the selected object (the "select next object" command), and the lookup of a
// floating object that a new one duplicates (a construction point placed where the same one
// exists already). It reads the area's floating lists; the only state it keeps is the object
// a click last took out of the engine's multi-selection, which the cycling in remove mode
// puts back.
#pragma once

class CDrawObject;
class CParaPaibanArea;

class CFloatingObjectCycle {
 public:
  explicit CFloatingObjectCycle(const CParaPaibanArea& area) : m_area(area) {}

  // The first other floating object of the area (CParaPaibanArea::NextFloatingObject order)
  // with the same type id whose IsSamePick accepts the given object; null when none, or when
  // the given object is no geometry object.
  CDrawObject* FindMatching(const CDrawObject* pObject) const;
  // Makes the next overlapping candidate the selection (see
  // CParaPaibanArea::SelectNextObject); answers the new selection, null when nothing changed.
  CDrawObject* SelectNext() const;

  // The object a click last took out of the engine's multi-selection. Process-wide like the
  // multi-selection mode it belongs to; only an address, never dereferenced before it has been
  // found again in an area's lists.
  static void NoteRemovedFromGroup(CDrawObject* pObject) { s_pLastRemovedFromGroup = pObject; }
  static CDrawObject* GetLastRemovedFromGroup() { return s_pLastRemovedFromGroup; }

 private:
  const CParaPaibanArea& m_area;
  static CDrawObject* s_pLastRemovedFromGroup;
};
