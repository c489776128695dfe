// CStrokeOutlineFile: the characters' strokes as outlines, one closed contour per stroke in
// writing order, from the file "strokeoutline.dat" beside "stroke.dat" in the program folder.
// The build makes it from a stroke data set (tools/strokeorder/); a character the file lacks
// is drawn from the Kai face's own contours instead (CStrokeOutline).
//
// The file, little-endian, every field written on its own:
//   "TXSO", u16 version (1), u16 units of the square the outlines are drawn on (1024; y grows
//   upward, the baseline at 0, the top at 900), u16 character count N;
//   N index entries in ascending code order: u16 GBK code, u32 offset of the character's body
//   from the start of the file, u32 length of the body;
//   a body: u8 stroke count (1 to 30), then per stroke a u16 segment count, the segments' kinds
//   two bits each (STROKE_SEGMENT_*, four to a byte, the lowest bits first), then the points of
//   the segments in turn (a move and a line one, a quadratic two, a cubic three), each as two
//   zigzag varints (x then y, at most three bytes each) giving its distance from the point
//   before it, the first from (0, 0). A stroke starts with its one move and is closed back to
//   it; its body ends where the entry's length says.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

enum : BYTE {
  STROKE_SEGMENT_MOVE = 0,
  STROKE_SEGMENT_LINE = 1,
  STROKE_SEGMENT_QUADRATIC = 2,
  STROKE_SEGMENT_CUBIC = 3
};
constexpr int STROKE_OUTLINE_VERSION = 1;
constexpr int STROKE_OUTLINE_UNITS = 1024;
constexpr int STROKE_OUTLINE_MAX_STROKES = 30;     // the stroke-order record's limit
constexpr int STROKE_OUTLINE_MAX_SEGMENTS = 4096;  // per stroke
constexpr int STROKE_OUTLINE_MAX_COORD = 8192;     // points lie within +-this many units

// One segment of a stroke's outline, in units of the square: kind and its 1 to 3 points
// (controls first, the end last).
struct tagStrokeSegment {
  BYTE nKind = STROKE_SEGMENT_MOVE;
  short x[3] = {0, 0, 0};
  short y[3] = {0, 0, 0};
};
using StrokeSegments = std::vector<tagStrokeSegment>;

class CStrokeOutlineFile {
 public:
  // Takes the file's bytes: FALSE (and no characters) when the header or the index is damaged.
  // The bodies are checked when a character is read.
  BOOL Parse(std::vector<BYTE> bytes);
  BOOL Open(const std::string& strPath);
  void Clear();

  int GetCharacterCount() const { return (int)m_Index.size(); }
  UINT GetCode(int i) const { return m_Index[i].nCode; }
  BOOL HasCharacter(UINT nCode) const { return Find(nCode) >= 0; }
  // The strokes of the character (its code b1 * 256 + b2) in writing order; FALSE (and none)
  // when the file lacks the character or its body is damaged.
  BOOL GetStrokes(UINT nCode, std::vector<StrokeSegments>& strokes) const;

  // Points of a segment of that kind.
  static int PointCount(BYTE nKind) {
    return nKind == STROKE_SEGMENT_QUADRATIC ? 2 : nKind == STROKE_SEGMENT_CUBIC ? 3 : 1;
  }

  // The program folder's file, read again only when another file stands there.
  static const CStrokeOutlineFile& Installed();
  static std::string GetInstalledPath();

 private:
  struct tagEntry {
    UINT nCode;
    DWORD nOffset, nLength;
  };
  int Find(UINT nCode) const;

  std::vector<BYTE> m_Bytes;
  std::vector<tagEntry> m_Index;
};
