// CParaFormatEditor (see paraformateditor.h).
#include "model/paraformateditor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/paraarea.h"

bool CParaFormatEditor::FindRange(int& nStart, int& nEnd) const {
  const std::string& s = m_area.m_strText.str();
  const int nLength = (int)s.size();
  if (nLength == 0 || m_area.m_arrRunEnd.GetSize() == 0) return false;
  nStart = std::clamp<int>(m_area.m_nCaret, 0, nLength - 1);
  nEnd = nStart;
  const LONG nAnchor = m_area.GetSelectionAnchor();
  if (nAnchor >= 0 && nAnchor != m_area.m_nCaret) {
    nStart = std::clamp<int>(std::min<LONG>(nAnchor, m_area.m_nCaret), 0, nLength - 1);
    nEnd = std::clamp<int>(std::max<LONG>(nAnchor, m_area.m_nCaret), 0, nLength);
    if (s[(size_t)nStart] == '\r' && (nStart == 0 || s[(size_t)nStart - 1] != '\r') && nStart + 1 < nEnd) ++nStart;
    // The paragraph of the last selected byte ends the range.
    nEnd = std::max(nEnd - 1, nStart);
  }
  while (nStart > 0 && s[(size_t)nStart - 1] != '\r') --nStart;
  const size_t nMark = s.find('\r', (size_t)nEnd);
  nEnd = nMark == std::string::npos ? nLength : (int)nMark + 1;
  return true;
}

void CParaFormatEditor::RecordRange(int nStart, int nEnd) {
  const int nFirstRun = m_area.ParagraphFromPosition(nStart);
  const int nLastRun = m_area.ParagraphFromPosition(nEnd - 1);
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

void CParaFormatEditor::Relayout(int nFrom, int nTo) {
  const int nLastLine = m_area.LineFromPosition(std::max(nTo - 1, 0));
  m_area.LayoutLines(m_area.LineFromPosition(nFrom), std::max(0, m_area.GetLineTop(nLastLine)));
  m_area.ScrollCaretIntoView();
}

void CParaFormatEditor::SetRangeWords(int nStart, int nEnd, const std::function<WORD(WORD)>& newWord) {
  // The runs become: those before the range, the range's own parts with their new words and
  // those after it; a part of the range joins a neighbour with the same word (runs outside
  // the range stay as they were).
  std::vector<WORD> words;
  std::vector<LONG> ends;
  bool bLastInRange = false;
  auto add = [&](WORD w, LONG nRunEnd, bool bInRange) {
    if (!words.empty() && words.back() == w && (bInRange || bLastInRange)) {
      ends.back() = nRunEnd;
      bLastInRange = true;  // runs after the range with the same word join it one by one
    } else {
      words.push_back(w);
      ends.push_back(nRunEnd);
      bLastInRange = bInRange;
    }
  };
  for (int r = 0; r < m_area.m_arrRunEnd.GetSize(); ++r) {
    const LONG nRunStart = r == 0 ? 0 : m_area.m_arrRunEnd[r - 1];
    const LONG nRunEnd = m_area.m_arrRunEnd[r];
    const WORD w = m_area.m_arrRunFormat[r];
    if (nRunStart < nStart) add(w, std::min<LONG>(nRunEnd, nStart), false);
    if (nRunEnd > nStart && nRunStart < nEnd) add(newWord(w), std::min<LONG>(nRunEnd, nEnd), true);
    if (nRunEnd > nEnd) add(w, nRunEnd, false);
  }
  m_area.m_arrRunFormat.RemoveAll();
  m_area.m_arrRunEnd.RemoveAll();
  for (size_t i = 0; i < words.size(); ++i) {
    m_area.m_arrRunFormat.Add(words[i]);
    m_area.m_arrRunEnd.Add(ends[i]);
  }
}

void CParaFormatEditor::ApplyEach(const std::function<WORD(WORD)>& newWord) {
  int nStart = 0;
  int nEnd = 0;
  if (!FindRange(nStart, nEnd)) return;
  RecordRange(nStart, nEnd);
  SetRangeWords(nStart, nEnd, newWord);
  Relayout(nStart, nEnd);
}

void CParaFormatEditor::Apply(int nWord, BOOL bKeepList) {
  // 1. The range, widened to whole paragraphs.
  int nStart = 0;
  int nEnd = 0;
  if (!FindRange(nStart, nEnd)) return;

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
  RecordRange(nStart, nEnd);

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
  if (!bDone) SetRangeWords(nStart, nEnd, [nNew](WORD) { return nNew; });

  // 5. Lay out again from the earliest line that may change, and on to the last paragraph that
  //    took the word: a line there ending where it ended before does not stop the layout (its
  //    paragraph's indents or spacing changed too).
  Relayout(nRelayoutPos, nRelayoutEnd);
}
