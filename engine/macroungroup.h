// CMacroUngroup: a figure ungrouped. The members that depended on nothing but the figure left
// it, with every join that named them; when all of them left, the figure left its area too.
// Undo puts the figure back at its place in its area, with its members and joins in their old
// order; redo ungroups it again.
#pragma once

#include <vector>

#include "engine/undo.h"
#include "model/geometry.h"

class CPelmoraSelection;
class CPelmoraView;

class CMacroUngroup : public CMacroBase {
  DECLARE_DYNAMIC(CMacroUngroup)
 public:
  // Made before the ungrouping, from the figure as it stands: freed[i] tells whether its
  // member i leaves it. Restore (or Ungroup) then does the ungrouping.
  CMacroUngroup(CGeometryObject* pFigure, std::vector<bool> freed, BYTE bGroupStart);
  ~CMacroUngroup() override;
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  // The ungrouping itself: a figure that leaves its area is disposed of through the selection
  // (which forgets it) and kept by this record; the window shows the change.
  void Ungroup(CPelmoraSelection& selection, const CPelmoraView& view);
  BOOL Names(const CDrawObject* pObject) const override;

  // Whether the figure leaves its area (every member left it).
  bool Dissolves() const;

 private:
  CGeometryObject* m_pFigure;  // owned while it is out of the document
  std::vector<CGeometryObject*> m_members;
  std::vector<bool> m_freed;
  std::vector<CHotJoin> m_joins;
  LONG m_nListIndex;
  BYTE m_bOwns;  // 1 while the figure is out of its area
};
