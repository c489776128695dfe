// CNumberingCounter: the running numbering counters of a paragraph area, walked forward over
// its runs as the layout walks its lines. A numbered paragraph's label shows how many
// paragraphs of its format word came before it since its list restarted (an item list at
// every heading, a heading level at every heading of a higher level) and, for headings, the
// counters of the levels above. Counting those by scanning back from every numbered line makes
// a layout grow with the square of the document; the counter keeps them per word and level
// and moves them along run by run, so each run is read once.
//
// The counter reads the runs and the text as they are when it is asked: it serves one layout,
// during which neither changes. The states it passes every few dozen runs are kept in the area
// (CNumberingCheckpoints) from one layout to the next: a question about a run starts from the
// last kept state at or before it, so a layout after a keystroke on page 3,000 counts no more
// runs than one on page 3. An edit forgets the kept states from its run on (the text edits
// through ShiftPositions, a layout from the run of its first line, a whole layout all of them).
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/paraarea.h"

// The counters as they stand at the start of a run, before its own marks are counted.
struct tagNumberingState {
  // The run the counters stand in (-1: none yet); its marks are not counted yet.
  int nRun = -1;
  // Start position and format word of that run when the state was taken: a kept state whose
  // run no longer starts there, or has another word, belongs to another text.
  LONG nRunStart = 0;
  WORD nRunWord = 0;
  // Marks counted per format word since its list restarted.
  std::unordered_map<WORD, int> counts;
  // Per family (0 the headings, 1 the contents entries, which number apart from the headings
  // they list) and level: whether one was met, and how many paragraphs of that level came
  // since the last one of a higher level of the family.
  bool bLevelSeen[2][PARA_FORMAT_LEVEL_COUNT] = {};
  int nLevelParas[2][PARA_FORMAT_LEVEL_COUNT] = {};
};

// The numbering family of a heading or contents-entry format word: 0 headings, 1 entries.
inline int LevelFamily(WORD nWord) { return nWord >= PARA_FORMAT_CONTENTS_BASE ? 1 : 0; }

// The states an area's counters passed, one every CHECKPOINT_RUNS runs from run 0 on without a
// gap, kept between layouts.
class CNumberingCheckpoints {
 public:
  enum { CHECKPOINT_RUNS = 64 };
  // Drops the states of run nRun and later (they count runs before them that changed).
  void ForgetFrom(int nRun) {
    while (!m_states.empty() && m_states.back().nRun >= nRun) m_states.pop_back();
  }
  void Clear() { m_states.clear(); }

  std::vector<tagNumberingState> m_states;
};

class CNumberingCounter {
 public:
  explicit CNumberingCounter(const CParaPaibanArea& area)
      : m_area(area), m_checkpoints(area.GetNumberingCheckpoints()) {}

  // The counter of a label of format word nWord in run nRun whose line starts at nLineStart:
  // the paragraph marks of runs of that word since its list restarted, those of run nRun only
  // before nLineStart (the record's start number is not included). With
  // pLevels (PARA_FORMAT_LEVEL_COUNT entries): the heading levels' counters as the label
  // formatter takes them, -1 for a level without a heading so far.
  int Count(int nRun, WORD nWord, int nLineStart, int* pLevels);

  // The size of a label text in a font: measured by measure() the first time, then kept (the
  // zoom and the fonts do not change during a layout, and most labels repeat).
  template <class Measure>
  CSize MeasureLabel(const CString& strText, WORD nFont, Measure measure) {
    auto key = std::make_pair(std::string(static_cast<LPCSTR>(strText), static_cast<size_t>(strText.GetLength())), nFont);
    const auto it = m_labelSizes.find(key);
    if (it != m_labelSizes.end()) return it->second;
    const CSize size = measure();
    m_labelSizes.emplace(std::move(key), size);
    return size;
  }

 private:
  // Paragraph marks in the text range that the numbering counts (table rows are no paragraphs).
  int CountMarks(int nFrom, int nTo) const;
  // Moves to run r: the runs before it counted, run r's own restart applied.
  void MoveTo(int r);
  // Whether a kept state still describes the area's runs.
  bool IsCurrent(const tagNumberingState& state) const;
  // What run r does to the counters before its own marks are counted: a heading restarts the
  // item lists and the deeper heading levels and counts on its level.
  void EnterRun(int r);
  // Adds run r's marks to its word.
  void LeaveRun(int r);

  const CParaPaibanArea& m_area;
  tagNumberingState m_state;
  CNumberingCheckpoints& m_checkpoints;
  std::map<std::pair<std::string, WORD>, CSize> m_labelSizes;
};
