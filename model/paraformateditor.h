// CParaFormatEditor: gives the paragraphs of a paragraph area's selection (or of its caret) a
// new format word, as CParaPaibanArea::ApplyParaFormat tells: the range widened to whole
// paragraphs, its old formats handed to the undo history, a numbered list changed whole
// unless it is kept, the runs made again and the area laid out from the first line that may
// change. It keeps no state of its own; it edits the area's runs.
#pragma once

#include "platform/core/types.h"

class CParaPaibanArea;

class CParaFormatEditor {
 public:
  explicit CParaFormatEditor(CParaPaibanArea& area) : m_area(area) {}

  // nWord -1 removes the numbering; with bKeepList 0 a whole numbered list changes with it.
  void Apply(int nWord, BOOL bKeepList);

 private:
  CParaPaibanArea& m_area;
};
