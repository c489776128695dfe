#include "engine/macrochangepara.h"

#include <algorithm>

#include "engine/undo_internal.h"
#include "model/paraarea.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroChangePara, CMacroModifyBase)

CMacroChangePara::CMacroChangePara(CParaPaibanArea* pArea, LONG nStart, LONG nEnd)
    : CMacroModifyBase(pArea, pArea != nullptr ? pArea->m_nCaret : -1, MACRO_KIND_CHANGED, 1),
      m_nStart(nStart),
      m_nEnd(nEnd) {
  if (pArea == nullptr) return;
  m_arrWords.Copy(pArea->m_arrRunFormat);
  pArea->m_arrRunEnd.CopyTo(m_arrEnds);
}

void CMacroChangePara::Remove(CUndoReplayContext&) {
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_pArea);
  if (pPara == nullptr) return;
  CWordArray words;
  CArray<LONG, LONG> ends;
  words.Copy(pPara->m_arrRunFormat);
  pPara->m_arrRunEnd.CopyTo(ends);
  pPara->m_arrRunFormat.Copy(m_arrWords);
  pPara->m_arrRunEnd.Copy(m_arrEnds);
  m_arrWords.Copy(words);
  m_arrEnds.Copy(ends);
  // Every paragraph of the range took its word back: the layout goes on at least to the
  // range's last line (a line there ending where it ended before does not stop it).
  const int nLine = pPara->LineFromPosition(ClampPosition(pPara, m_nStart));
  const int nLastLine = pPara->LineFromPosition(ClampPosition(pPara, std::max<LONG>(m_nEnd - 1, m_nStart)));
  const int nStopY = pPara->GetLineTop(nLastLine);
  pPara->LayoutLines(std::max(0, nLine - 1), nLastLine > nLine && nStopY > 0 ? nStopY : LAYOUT_UNTIL_STABLE);
}
