// CMacroTextHyperLink: a change of a paragraph area's hyperlink list: kind 0 the link was added, 1 removed,
// 2 changed (the fields hold the other values).
#pragma once

#include "engine/undo.h"
#include "platform/core/cstring.h"

class CMacroTextHyperLink : public CMacroBase {
  DECLARE_DYNAMIC(CMacroTextHyperLink)
 public:
  CMacroTextHyperLink(CParaPaibanArea* pArea, LONG nPos, SHORT nKind, BYTE bGroupStart, int nIndex, BYTE nType,
                      LONG nStart, LONG nEnd, const CString& strPath, const CString& strText);
  void Remove(CUndoReplayContext& context) override;
  void Restore(CUndoReplayContext& context) override;

  LONG m_nIndex;
  BYTE m_nType;
  LONG m_nStart;
  LONG m_nEnd;
  CString m_strPath;
  CString m_strText;
};
