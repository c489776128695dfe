// CStrokeDataSet: the stroke data set the build turns into the stroke outline file: a folder of
// one JSON file per character (named by the character in UTF-8, "啊.json"), whose "strokes"
// are the strokes in writing order as closed SVG path outlines (absolute moves, lines,
// quadratic and cubic curves, a close) on a 1024-unit square, y growing upward.
#pragma once

#include <string>
#include <vector>

#include "objects/formula/strokeoutlinefile.h"

class CStrokeDataSet {
 public:
  explicit CStrokeDataSet(std::string strFolder) : m_strFolder(std::move(strFolder)) {}

  // The strokes of a character (its two GBK bytes). FALSE when the set has no file for it; a
  // file that cannot be understood is an error, said in strError.
  BOOL ReadCharacter(const BYTE* pChar, std::vector<StrokeSegments>& strokes, std::string& strError) const;

  // The "strokes" texts of a character's JSON file; FALSE when there is no such array of texts.
  static BOOL ParseStrokeTexts(const std::string& strJson, std::vector<std::string>& texts);
  // One stroke's SVG path: a move, then lines and curves, closed; points rounded to whole
  // units. FALSE for anything else (another command, a second move, a number missing).
  static BOOL ParsePath(const std::string& strPath, StrokeSegments& segments);

 private:
  std::string m_strFolder;
};
