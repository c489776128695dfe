// CMacroHotJoin: a hot join taken out of a figure (MACRO_KIND_REMOVED): undo puts it back,
// redo takes it out again. It joins the group of the change that took the join out.
#pragma once

#include "engine/undo.h"
#include "model/geometry.h"

class CMacroHotJoin : public CMacroBase {
  DECLARE_DYNAMIC(CMacroHotJoin)
 public:
  CMacroHotJoin(CGeometryObject* pFigure, const CHotJoin& join, BYTE bGroupStart);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;
  BOOL Names(const CDrawObject* pObject) const override;

  CGeometryObject* m_pFigure;  // not owned
  CHotJoin m_Join;
};
