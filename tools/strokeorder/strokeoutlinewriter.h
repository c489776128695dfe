// CStrokeOutlineWriter: writes the stroke outline file (format in
// objects/formula/strokeoutlinefile.h) from the characters' strokes, field by field.
#pragma once

#include <vector>

#include "objects/formula/strokeoutlinefile.h"

class CStrokeOutlineWriter {
 public:
  // Adds a character (code b1 * 256 + b2; added in ascending code order) and its strokes (1 to
  // 30, each a move followed by lines and curves). FALSE, and nothing added, otherwise.
  BOOL Add(UINT nCode, const std::vector<StrokeSegments>& strokes);
  int GetCharacterCount() const { return (int)m_Characters.size(); }
  // The whole file.
  std::vector<BYTE> GetBytes() const;

 private:
  struct tagCharacter {
    UINT nCode;
    std::vector<BYTE> body;
  };
  std::vector<tagCharacter> m_Characters;
};
