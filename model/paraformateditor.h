// CParaFormatEditor: gives the paragraphs of a paragraph area's selection (or of its caret) a
// new format word, as CParaPaibanArea::ApplyParaFormat tells: the range widened to whole
// paragraphs, its old formats handed to the undo history, a numbered list changed whole
// unless it is kept, the runs made again and the area laid out from the first line that may
// change. It keeps no state of its own; it edits the area's runs.
#pragma once

#include <functional>

#include "platform/core/types.h"

class CParaPaibanArea;

class CParaFormatEditor {
 public:
  explicit CParaFormatEditor(CParaPaibanArea& area) : m_area(area) {}

  // nWord -1 removes the numbering; with bKeepList 0 a whole numbered list changes with it.
  void Apply(int nWord, BOOL bKeepList);
  // Each paragraph of the range keeps a format of its own: its word becomes what newWord makes
  // of it (one undo record for the range, as Apply).
  void ApplyEach(const std::function<WORD(WORD)>& newWord);
  // The paragraphs of [nStart, nEnd) (whole paragraphs) take newWord of their word; the runs
  // outside keep theirs. No undo record, no layout: the caller's edit does both.
  void SetRangeWords(int nStart, int nEnd, const std::function<WORD(WORD)>& newWord);

 private:
  // The selection (or the caret) widened to whole paragraphs; false for an area without text.
  bool FindRange(int& nStart, int& nEnd) const;
  // Hands the formats the range has to the undo history.
  void RecordRange(int nStart, int nEnd);
  // Lays the area out again from nFrom's line, on to the paragraph that ends at nTo.
  void Relayout(int nFrom, int nTo);

  CParaPaibanArea& m_area;
};
