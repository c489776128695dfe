// CNumberingCounter: the running numbering counters of a paragraph area, walked forward over
// its runs as the layout walks its lines. A numbered paragraph's label shows how many
// paragraphs of its format word came before it since its list restarted (an item list at
// every heading, a heading level at every heading of a higher level) and, for headings, the
// counters of the levels above. Counting those by scanning back from every numbered line makes
// a layout grow with the square of the document; the counter keeps them per word and level
// and moves them along run by run, so each run is read once.
//
// The counter reads the runs and the text as they are when it is asked: it serves one layout,
// during which neither changes. A question about a run before the one it stands on starts
// again from the last state it kept before that run (one every few hundred runs).
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/paraarea.h"

class CNumberingCounter {
 public:
  explicit CNumberingCounter(const CParaPaibanArea& area) : m_area(area) {}

  // The counter of a label of format word nWord in run nRun whose line's text ends at
  // nTextEnd: the paragraph marks of runs of that word since its list restarted, those of
  // run nRun only before nTextEnd (the record's start number is not included). With
  // pLevels (PARA_FORMAT_LEVEL_COUNT entries): the heading levels' counters as the label
  // formatter takes them, -1 for a level without a heading so far.
  int Count(int nRun, WORD nWord, int nTextEnd, int* pLevels);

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
  // Paragraph marks in the text range.
  int CountMarks(int nFrom, int nTo) const;
  // Moves to run r: the runs before it counted, run r's own restart applied.
  void MoveTo(int r);
  // What run r does to the counters before its own marks are counted: a heading restarts the
  // item lists and the deeper heading levels and counts on its level.
  void EnterRun(int r);
  // Adds run r's marks to its word.
  void LeaveRun(int r);

  struct tagState {
    // The run the counters stand in (-1: none yet); its marks are not counted yet.
    int nRun = -1;
    // Marks counted per format word since its list restarted.
    std::unordered_map<WORD, int> counts;
    // Per heading level: whether one was met, and how many since the last higher level.
    bool bLevelSeen[PARA_FORMAT_LEVEL_COUNT] = {};
    int nLevelRuns[PARA_FORMAT_LEVEL_COUNT] = {};
  };
  // Runs between two kept states: a layout that goes back a little (a second pass over a
  // wrap block) starts again from the last kept state before it, not from the first run.
  enum { CHECKPOINT_RUNS = 256 };

  const CParaPaibanArea& m_area;
  tagState m_state;
  std::vector<tagState> m_checkpoints;
  std::map<std::pair<std::string, WORD>, CSize> m_labelSizes;
};
