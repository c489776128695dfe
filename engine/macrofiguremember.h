// CMacroFigureMember: an object already in the document that an insertion made a member of a
// figure (a bond a new ring was joined to): undo takes it out of the figure again, redo puts it
// back. It joins the group of the insertion, after the figure's own record.
#pragma once

#include "engine/undo.h"
#include "model/geometry.h"

class CMacroFigureMember : public CMacroBase {
  DECLARE_DYNAMIC(CMacroFigureMember)
 public:
  CMacroFigureMember(CGeometryObject* pFigure, CGeometryObject* pMember, BYTE bGroupStart);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;

  CGeometryObject* m_pFigure;  // not owned
  CGeometryObject* m_pMember;  // not owned
};
