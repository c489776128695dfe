// CMacroChangeFont: the typing font without a selection: joins the group before it.
#pragma once

#include "engine/undo.h"

class CMacroChangeFont : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroChangeFont)
 public:
  CMacroChangeFont(CPaibanArea* pArea, WORD nOldFont, WORD nNewFont);
  void Remove(CUndoReplayContext& context) override;

  WORD m_nFontA;
  WORD m_nFontB;
};
