// CNumberingCounter: running numbering counters of a paragraph area's runs.
#include "model/numberingcounter.h"

#include <algorithm>
#include <cstring>

int CNumberingCounter::CountMarks(int nFrom, int nTo) const { return m_area.CountParagraphMarks(nFrom, nTo); }

void CNumberingCounter::EnterRun(int r) {
  const WORD w = m_area.GetParaFormatWord(r);
  if (w < PARA_FORMAT_HEADING_BASE) return;
  // Every heading (and contents entry) restarts the item lists.
  // A level restarts the deeper levels of its own family only: the contents entries number
  // apart from the headings.
  const int f = w % 100;
  const int nFamily = LevelFamily(w);
  const bool bLevel = f < PARA_FORMAT_LEVEL_COUNT;
  for (auto it = m_state.counts.begin(); it != m_state.counts.end();) {
    const WORD c = it->first;
    const bool bRestart = c < PARA_FORMAT_HEADING_BASE || (bLevel && LevelFamily(c) == nFamily && c % 100 > f);
    it = bRestart ? m_state.counts.erase(it) : std::next(it);
  }
  if (!bLevel) return;
  int* pParas = m_state.nLevelParas[nFamily];
  m_state.bLevelSeen[nFamily][f] = true;
  ++pParas[f];  // the run's first paragraph; the others are counted when the run is left
  std::fill(pParas + f + 1, pParas + PARA_FORMAT_LEVEL_COUNT, 0);
}

void CNumberingCounter::LeaveRun(int r) {
  const WORD w = m_area.GetParaFormatWord(r);
  if (w < PARA_FORMAT_ITEM_BASE) return;
  const int nMarks = CountMarks(m_area.GetParagraphStart(r), m_area.GetParagraphEnd(r));
  if (nMarks > 0) m_state.counts[w] += nMarks;
  // Headings of one level in a row (contents entries above all) share a run.
  if (w >= PARA_FORMAT_HEADING_BASE && w % 100 < PARA_FORMAT_LEVEL_COUNT && nMarks > 1)
    m_state.nLevelParas[LevelFamily(w)][w % 100] += nMarks - 1;
}

bool CNumberingCounter::IsCurrent(const tagNumberingState& state) const {
  return state.nRun >= 0 && state.nRun < m_area.GetParagraphCount() &&
         m_area.GetParagraphStart(state.nRun) == state.nRunStart && m_area.GetParaFormatWord(state.nRun) == state.nRunWord;
}

void CNumberingCounter::MoveTo(int r) {
  std::vector<tagNumberingState>& kept = m_checkpoints.m_states;
  // The last kept state at or before r (kept states are every CHECKPOINT_RUNS runs without a
  // gap, so its index is known), when the counters stand after r or before that state.
  const size_t nIndex = static_cast<size_t>(std::max(r, 0) / CNumberingCheckpoints::CHECKPOINT_RUNS);
  const bool bBack = r < m_state.nRun;
  if (bBack || (!kept.empty() && kept[std::min(nIndex, kept.size() - 1)].nRun > m_state.nRun)) {
    m_state = tagNumberingState();
    while (!kept.empty()) {
      const tagNumberingState& state = kept[std::min(nIndex, kept.size() - 1)];
      if (IsCurrent(state)) {
        m_state = state;
        break;
      }
      // A kept state of another text: it goes, with those after it.
      m_checkpoints.ForgetFrom(state.nRun);
    }
  }
  while (m_state.nRun < r) {
    if (m_state.nRun >= 0) LeaveRun(m_state.nRun);
    ++m_state.nRun;
    EnterRun(m_state.nRun);
    if (m_state.nRun % CNumberingCheckpoints::CHECKPOINT_RUNS == 0 &&
        static_cast<size_t>(m_state.nRun / CNumberingCheckpoints::CHECKPOINT_RUNS) == kept.size()) {
      m_state.nRunStart = m_area.GetParagraphStart(m_state.nRun);
      m_state.nRunWord = m_area.GetParaFormatWord(m_state.nRun);
      kept.push_back(m_state);
    }
  }
}

int CNumberingCounter::Count(int nRun, WORD nWord, int nLineStart, int* pLevels) {
  MoveTo(nRun);
  const auto it = m_state.counts.find(nWord);
  int nCount = it != m_state.counts.end() ? it->second : 0;
  const int nBefore = CountMarks(m_area.GetParagraphStart(nRun), std::min<int>(m_area.GetParagraphEnd(nRun), nLineStart));
  nCount += nBefore;
  if (pLevels != nullptr) {
    std::fill(pLevels, pLevels + PARA_FORMAT_LEVEL_COUNT, -1);
    // Item lists stop at the heading before them: they see no level.
    if (nWord >= PARA_FORMAT_HEADING_BASE) {
      const int nFamily = LevelFamily(nWord);
      const WORD nBase = nFamily == 1 ? PARA_FORMAT_CONTENTS_BASE : PARA_FORMAT_HEADING_BASE;
      for (int f = 0; f < PARA_FORMAT_LEVEL_COUNT; ++f) {
        if (!m_state.bLevelSeen[nFamily][f]) continue;
        tagNumberingRecord level;
        const int nStart = m_area.GetNumberingRecord(static_cast<WORD>(nBase + f), &level) ? level.nStart : 1;
        // The paragraphs of the label's own run before it count at its level.
        const int nParas = m_state.nLevelParas[nFamily][f] + (f == nWord % 100 ? nBefore : 0);
        pLevels[f] = nStart + std::max(nParas, 1) - 1;
      }
    }
  }
  return nCount;
}
