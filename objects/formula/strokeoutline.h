// CStrokeOutline: the strokes of one character. A character of the stroke outline file
// (CStrokeOutlineFile) has its strokes from there, one contour each in writing order, scaled
// to the font height as the face's glyph would be (the file's square is the font's cell). Any
// other character has them from the Kai face, read from the glyph's native outline. The face
// merges touching strokes into one contour and cuts counters out as contours of the opposite
// winding, so a stroke there is an outer contour together with the holes it encloses, filled
// as one path (alternate fill keeps the counters open). Holes are never strokes of their own;
// strokes are numbered by their outer contours in outline order. Drawing, counting, the
// stroke-order dialog and the stroke-order file's generator all use this one routine, so their
// stroke numbers always agree.
#pragma once

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/text.h"

class CStrokeOutlineFile;

class CStrokeOutline {
 public:
  // One closed contour as Bezier points in glyph pixels (y up from the baseline): the start
  // point, then three points (two controls and the end) per piece. Straight pieces are
  // cubics with their controls on the line, so the path is exact.
  struct tagContour {
    std::vector<Gdiplus::PointF> points;
    double dArea = 0;  // signed area of the control polygon (positive counter-clockwise, y up)
    double dLeft = 0, dBottom = 0, dRight = 0, dTop = 0;  // bounds of the points
  };
  struct tagStroke {
    int nOuter = 0;              // contour index of the outer contour
    std::vector<int> holes;      // contour indexes of the holes it encloses
  };

  // Fetches the native outline of the character (code b1 * 256 + b2) from the font selected
  // into the DC and groups its contours. FALSE (and no strokes) when the outline cannot be
  // had: no glyph, a single-byte code, an empty position or a damaged answer.
  BOOL Load(HDC hdc, UINT nChar);
  // Decodes a native outline buffer (polygon headers and line, quadratic B-spline and cubic
  // records, 16.16 points) and groups its contours; FALSE and nothing for a damaged buffer.
  BOOL Parse(const BYTE* pData, DWORD nSize);
  void Clear();

  int GetStrokeCount() const { return (int)m_Strokes.size(); }
  const tagStroke& GetStroke(int i) const { return m_Strokes[i]; }
  int GetContourCount() const { return (int)m_Contours.size(); }
  const tagContour& GetContour(int i) const { return m_Contours[i]; }
  // Adds stroke i (the outer contour and its holes) to the path, a glyph point (px, py)
  // going to the device point (px + fOffX, fOffY - py).
  void AddStrokeToPath(int i, Gdiplus::GraphicsPath& path, float fOffX, float fOffY) const;

  GLYPHMETRICS m_Metrics{};

  // The font the strokes are taken from: the Kai face "楷体_GB2312" (GB2312 character set,
  // weight 400, outline precision) at a cell height in pixels. Drawing and the stroke-order
  // file's generator both make it here, so that their stroke indexes come from one face.
  static HFONT CreateStrokeFont(int nHeight);
  // The strokes of a character (its two GBK bytes) at that height: from the stroke outline file
  // (the program folder's, or the one given) when it holds the character, else from that face
  // through a memory DC of its own; FALSE when the outline cannot be had.
  BOOL LoadCharacter(const BYTE* pChar, int nHeight);
  BOOL LoadCharacter(const BYTE* pChar, int nHeight, const CStrokeOutlineFile& file);
  // The strokes of a character of the stroke outline file at a font height: each stroke one
  // contour, points in glyph pixels (y up from the baseline), the metrics those of its black
  // box. FALSE (and no strokes) when the file lacks the character.
  BOOL LoadFromOutlineFile(const CStrokeOutlineFile& file, UINT nChar, int nHeight);
  // Whether the strokes came from the stroke outline file (the writing order is theirs).
  BOOL IsFromOutlineFile() const { return m_bFromFile; }

 private:
  void Group();
  // Areas and bounds of the contours.
  void Measure();

  std::vector<tagContour> m_Contours;
  std::vector<tagStroke> m_Strokes;
  BOOL m_bFromFile = FALSE;
};
