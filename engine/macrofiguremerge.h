// CMacroFigureMerge: a figure that an insertion merged into another (a ring whose bonds join two
// figures): its members and joins went over to the other figure and it left its area. Undo puts
// it back at its place in its area with its members (in their order) and joins, taken out of the
// figure that took them; redo merges it again. It goes into the group of the insertion after
// the figures the insertion made and before the objects it added, so that it is undone once
// those objects are out and redone before they come back.
#pragma once

#include <vector>

#include "engine/undo.h"
#include "model/geometry.h"

class CMacroFigureMerge : public CMacroBase {
  DECLARE_DYNAMIC(CMacroFigureMerge)
 public:
  // pFigure is out of its area (the record owns it from now on); members and joins are those
  // it had before the merge, bAlsoInto per member whether it was a member of pInto already;
  // nListIndex its place in its layout list.
  CMacroFigureMerge(CGeometryObject* pFigure, CGeometryObject* pInto, std::vector<CGeometryObject*> members,
                    std::vector<bool> alsoInto, std::vector<CHotJoin> joins, LONG nListIndex, BYTE bGroupStart);
  ~CMacroFigureMerge() override;
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;

  CGeometryObject* m_pFigure;  // owned while merged away
  CGeometryObject* m_pInto;    // not owned
  std::vector<CGeometryObject*> m_members;
  std::vector<bool> m_alsoInto;
  std::vector<CHotJoin> m_joins;
  LONG m_nListIndex;
  BYTE m_bOwns;  // 1 while the figure is merged away (out of the document)
};
