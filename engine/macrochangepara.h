// CMacroChangePara: paragraph formats of an area: the whole run tables are kept.
#pragma once

#include "engine/undo.h"

class CMacroChangePara : public CMacroModifyBase {
  DECLARE_DYNAMIC(CMacroChangePara)
 public:
  CMacroChangePara(CParaPaibanArea* pArea, LONG nStart, LONG nEnd);
  void Remove(CUndoReplayContext& context) override;

  CWordArray m_arrWords;
  CArray<LONG, LONG> m_arrEnds;
  LONG m_nStart;
  LONG m_nEnd;
};
