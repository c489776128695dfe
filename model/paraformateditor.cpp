// CParaFormatEditor (see paraformateditor.h).
#include "model/paraformateditor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/paraarea.h"

void CParaFormatEditor::Apply(int nWord, BOOL bKeepList) {
  const std::string& s = m_area.m_strText.str();
  const int nLength = (int)s.size();
  if (nLength == 0 || m_area.m_arrRunEnd.GetSize() == 0) return;

  // 1. The range, widened to whole paragraphs.
  int nStart = std::clamp<int>(m_area.m_nCaret, 0, nLength - 1);
  int nEnd = nStart;
  const LONG nAnchor = m_area.GetSelectionAnchor();
  if (nAnchor >= 0 && nAnchor != m_area.m_nCaret) {
    nStart = std::clamp<int>(std::min<LONG>(nAnchor, m_area.m_nCaret), 0, nLength - 1);
    nEnd = std::clamp<int>(std::max<LONG>(nAnchor, m_area.m_nCaret), 0, nLength);
    if (s[(size_t)nStart] == '\r' && (nStart == 0 || s[(size_t)nStart - 1] != '\r') && nStart + 1 < nEnd) ++nStart;
    // The paragraph of the last selected byte ends the range.
    nEnd = std::max(nEnd - 1, nStart);
  }
  while (nStart > 0 && s[(size_t)nStart - 1] != '\r') --nStart;
  {
    const size_t nMark = s.find('\r', (size_t)nEnd);
    nEnd = nMark == std::string::npos ? nLength : (int)nMark + 1;
  }

  const int nFirstRun = m_area.ParagraphFromPosition(nStart);
  const int nLastRun = m_area.ParagraphFromPosition(nEnd - 1);
  if (nWord < 0) {
    // The plain paragraph descriptor of the format in effect at the range start.
    const WORD w = m_area.m_arrRunFormat[nFirstRun];
    nWord = w;
    if (w >= PARA_FORMAT_ITEM_BASE) {
      tagNumberingRecord record;
      nWord = m_area.GetNumberingRecord(w, &record) ? record.nParaDescr : 0;
    }
  }
  const WORD nNew = (WORD)nWord;

  // 2. The undo record of the range, with the formats it had.
  {
    tagUndoRequest request;
    request.nKind = UNDO_REQUEST_CHANGE_PARA;
    request.pArea = &m_area;
    request.nStart = nStart;
    request.nEnd = nEnd;
    request.nCaret = m_area.m_nCaret;
    for (int r = nFirstRun; r <= nLastRun; ++r) {
      request.arrOldWords.Add(m_area.m_arrRunFormat[r]);
      request.arrOldEnds.Add(std::min<LONG>(m_area.m_arrRunEnd[r], nEnd) - nStart);
    }
    m_area.PushUndoRecord(request);
  }

  // Where numbering may change: the first run that already had the new word.
  int nRelayoutPos = m_area.GetParagraphStart(nFirstRun);
  // The end of the last paragraph that takes the word.
  int nRelayoutEnd = nEnd;
  for (int r = 0; r < m_area.m_arrRunFormat.GetSize(); ++r) {
    if (m_area.m_arrRunFormat[r] == nNew) {
      nRelayoutPos = std::min(nRelayoutPos, m_area.GetParagraphStart(r));
      break;
    }
  }

  // 3. A numbered word changes a whole list unless the list is kept.
  bool bDone = false;
  if (nNew >= PARA_FORMAT_ITEM_BASE) {
    int nListWord = -1;
    bool bMixed = false;
    for (int r = nFirstRun; r <= nLastRun; ++r) {
      const WORD w = m_area.m_arrRunFormat[r];
      if (w < PARA_FORMAT_ITEM_BASE) continue;
      if (nListWord >= 0 && nListWord != w) bMixed = true;
      nListWord = w;
    }
    if (bMixed) return;  // two lists in the range: nothing changes
    if (nListWord >= 0 && !bKeepList) {
      for (int r = 0; r < m_area.m_arrRunFormat.GetSize(); ++r) {
        if (m_area.m_arrRunFormat[r] != nListWord) continue;
        m_area.m_arrRunFormat[r] = nNew;
        nRelayoutPos = std::min(nRelayoutPos, m_area.GetParagraphStart(r));
        nRelayoutEnd = std::max<int>(nRelayoutEnd, m_area.m_arrRunEnd[r]);
      }
      bDone = true;
    }
  }

  // 4. Exactly the paragraphs of the range take the word.
  if (!bDone) {
    std::vector<WORD> beforeWords;
    std::vector<LONG> beforeEnds;
    std::vector<WORD> afterWords;
    std::vector<LONG> afterEnds;
    for (int r = 0; r < m_area.m_arrRunEnd.GetSize(); ++r) {
      const LONG nRunStart = r == 0 ? 0 : m_area.m_arrRunEnd[r - 1];
      const LONG nRunEnd = m_area.m_arrRunEnd[r];
      if (nRunStart < nStart) {
        beforeWords.push_back(m_area.m_arrRunFormat[r]);
        beforeEnds.push_back(std::min<LONG>(nRunEnd, nStart));
      }
      if (nRunEnd > nEnd) {
        afterWords.push_back(m_area.m_arrRunFormat[r]);
        afterEnds.push_back(nRunEnd);
      }
    }
    LONG nRangeEnd = nEnd;
    if (!beforeWords.empty() && beforeWords.back() == nNew) {
      beforeWords.pop_back();
      beforeEnds.pop_back();
    }
    size_t nAfter = 0;
    while (nAfter < afterWords.size() && afterWords[nAfter] == nNew) nRangeEnd = afterEnds[nAfter++];
    m_area.m_arrRunFormat.RemoveAll();
    m_area.m_arrRunEnd.RemoveAll();
    for (size_t i = 0; i < beforeWords.size(); ++i) {
      m_area.m_arrRunFormat.Add(beforeWords[i]);
      m_area.m_arrRunEnd.Add(beforeEnds[i]);
    }
    m_area.m_arrRunFormat.Add(nNew);
    m_area.m_arrRunEnd.Add(nRangeEnd);
    for (size_t i = nAfter; i < afterWords.size(); ++i) {
      m_area.m_arrRunFormat.Add(afterWords[i]);
      m_area.m_arrRunEnd.Add(afterEnds[i]);
    }
  }

  // 5. Lay out again from the earliest line that may change, and on to the last paragraph that
  //    took the word: a line there ending where it ended before does not stop the layout (its
  //    paragraph's indents or spacing changed too).
  const int nLastLine = m_area.LineFromPosition(std::max(nRelayoutEnd - 1, 0));
  m_area.LayoutLines(m_area.LineFromPosition(nRelayoutPos), std::max(0, m_area.GetLineTop(nLastLine)));
  m_area.ScrollCaretIntoView();
}
